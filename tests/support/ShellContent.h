// A program folder the game shell can start in: a temporary ExeDir whose game.zxc holds the two
// settings templates, a minimal interface file, two tiny fonts, 8 x 8 cursors and the pictures
// start-up preloads, MusicPattern.xml, and the sound, resource-group and word tables the run
// after the splash screens reads (ResourcesInGame.xml names Ornament.png for every scene and
// TitleLeaf.png for the title); beside it optionally GameParams.xml, and a loose
// development tree "../GameFolder/" with mixed letter case, a name at two depths and a link loop.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "support/TempDir.h"

struct ShellContentOptions {
  bool PackedFile = true;                 // game.zxc beside the program
  std::string GameParams;                 // GameParams.xml beside the program when not empty
  bool DevTree = false;                   // the loose tree "../GameFolder/"
  std::vector<std::string> ExtraPacked;   // more names of 8 x 8 pictures in game.zxc
  // Files of game.zxc given whole: each replaces the entry of its name or is added.
  std::vector<std::pair<std::string, std::string>> PackedFiles;
  // The loading screen: the form "WLoading" over WLoading.jpg with its two progress widgets,
  // and LoadingBar.png.
  bool LoadingScreen = false;
};

class ShellContent {
public:
  explicit ShellContent(const ShellContentOptions& options = {});

  // ExeDir (ending in '/'), inside the temporary folder so "../GameFolder/" stays inside too.
  const std::string& ExeDir() const { return FExeDir; }
  // The root of the temporary folder, for a preference folder beside the program's.
  const std::string& Root() const { return FDir.Path(); }
  std::string DevTree() const { return FDir.Path() + "GameFolder/"; }

  // The options template of game.zxc (there of version 1).
  static std::string OptionsTemplate(int version);
  // A GameParams.xml with this DetalizationMode and the other values at their defaults.
  static std::string GameParamsXml(const std::string& detalizationMode);
  // The 8 x 8 picture every cursor and preloaded picture is: opaque red with a clear corner.
  static std::string CursorPng();
  // The loading screen's pictures: an 800 x 600 JPEG shading from blue to teal, and a 16 x 12
  // amber bar step with a clear rim column.
  static std::string LoadingPictureJpeg();
  static std::string LoadingBarPng();
  // The names of the cursor pictures start-up loads, in its order.
  static std::vector<std::string> CursorNames();

  // A file beside the program (name may hold '/').
  void WriteBeside(const std::string& name, const std::string& bytes) const;

private:
  void WriteDevTree() const;

  TempDir FDir;
  std::string FExeDir;
};
