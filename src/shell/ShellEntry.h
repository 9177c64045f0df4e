// The program entry: the command line, the main window, the message loop and the exit code.
#pragma once

#include <string>

// Returns the process's exit code: 0 after a normal end, a start-up code of ZanGameEngine.h when
// start-up stopped. exeDir empty means the program's own folder.
int GameMain(int argc, char** argv, const std::string& exeDir = {});
