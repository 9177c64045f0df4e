// gloam_content FOLDER: writes the game's content (game.zxc and the files beside the
// program) into FOLDER.
#include <iostream>

#include "content/Content.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: gloam_content FOLDER\n";
    return 2;
  }
  try {
    WriteGameContent(BuildGameContent(DefaultFontFolder()), argv[1]);
  } catch (const std::exception& e) {
    std::cerr << "gloam_content: " << e.what() << '\n';
    return 1;
  }
  return 0;
}
