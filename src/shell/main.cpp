// The program gloamcrest.
#include "shell/ShellEntry.h"

int main(int argc, char** argv) { return GameMain(argc, argv); }
