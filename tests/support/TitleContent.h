// A program folder for the title, player, new-game and menu windows: ShellContent whose
// interface holds those windows, with a players template of the keys they read, the next
// player id in the options, a title picture and chapter pictures.
#pragma once

#include "support/ShellContent.h"

ShellContentOptions TitleContentOptions();
