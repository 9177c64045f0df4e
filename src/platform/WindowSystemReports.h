// The X window system's reports of requests it refused. Xlib's own handler prints a report and
// ends the program, and SDL's handler hands every report on to it; this one keeps the program
// alive through a report about a window that is gone, and hands every other report on as before.
#pragma once

#include <functional>
#include <string>

namespace plat {

using WindowSystemReportHandler = std::function<void(const std::string& text)>;

// Where the reports the program lives on after go; without a handler, to standard error.
void SetWindowSystemReportHandler(WindowSystemReportHandler handler);

// Puts the handler in front of SDL's once SDL's video runs on X; nothing on other video
// drivers. Each window does this as it is made: SDL installs its own as its video starts.
void WatchWindowSystemReports();

}  // namespace plat
