// Replacing a file's content so that a crash or a failed write never leaves it half
// written: the bytes go to a temporary file beside it, which then takes its place.
#pragma once

#include <string>
#include <string_view>

namespace plat {

// Writes bytes to path + ".tmp", flushes it to the disk and renames it over path. On any
// failure the temporary file is removed, path keeps its old content and false is returned.
bool ReplaceFileContent(const std::string& path, std::string_view bytes);

}  // namespace plat
