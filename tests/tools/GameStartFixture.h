// The program's main window created headless over the content the build generated, as the
// program creates it: its preferences in a folder of the test's own, sound on a loopback device.
#pragma once

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/FileFolder.h"
#include "graphics/ZanSurfaceEngine.h"
#include "interface/ZanForm.h"
#include "interface/ZanInterfaceEngine.h"
#include "interface/ZanLabel.h"
#include "shell/ShellTestSupport.h"
#include "support/TempDir.h"

inline const std::string GameFolder = GLOAM_GAME_FOLDER "/";

// The non-empty lines of a CR LF list, as the engines give names.
inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = std::min(text.find("\r\n", start), text.size());
    if (end > start) lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

class GameStart : public ShellTest {
protected:
  // The window created as the program does, over the game folder, its preferences kept in a
  // folder of the test's own.
  TZanGameEngine& Start() {
    Environment.Set("APPDATA", FPrefs.Path().c_str());
    Window = std::make_unique<TZanGameEngine>(GameFolder, Clock);
    Window->AudioOpener = [](std::string& error) { return plat::Audio::OpenLoopback(error); };
    Window->FormCreate();
    return *Window;
  }

  // The preference log (GameParams.xml sets it to keep messages, warnings and errors) must hold
  // no error and only the two warnings of a first start: no options and no players yet.
  void ExpectCleanLog() const {
    // The log the window opened (windows of earlier tests opened logs of that name too).
    const TLogFile* log = LogEngine().CurrentLog;
    ASSERT_NE(log, nullptr);
    std::ifstream file(log->Folder + log->FileName, std::ios::binary);
    std::vector<std::string> problems;
    for (std::string line; std::getline(file, line);) {
      if (line.find(log->ErrorLabel) != std::string::npos || line.find(log->WarningLabel) != std::string::npos) {
        problems.push_back(line);
      }
    }
    const std::string players = FPrefs.Path() + "My Games/Corvidane/Gloamcrest/Players.dat";
    const std::string firstStart[] = {"LoadOptions - create options.cfg",
                                      "TZanPropertyHolder.LoadFromFile (" + players + ") File not found"};
    ASSERT_EQ(problems.size(), std::size(firstStart)) << ::testing::PrintToString(problems);
    for (size_t i = 0; i < problems.size(); ++i) {
      EXPECT_NE(problems[i].find(firstStart[i]), std::string::npos) << problems[i];
    }
  }

  static bool IsForm(const TZanInterfaceEngine& engine, const std::string& name) {
    return dynamic_cast<const TZanForm*>(engine.GetObjectByName(name)) != nullptr;
  }

  static TZanLabel& Label(TZanInterfaceEngine& engine, const std::string& name) {
    auto* label = dynamic_cast<TZanLabel*>(engine.GetObjectByName(name));
    if (label == nullptr) throw std::runtime_error("no label " + name);
    return *label;
  }

  // A picture of the content, loaded from the packed file the first time it is asked for.
  const TZanSurface* PictureNamed(const std::string& name) {
    TZanSurfaceEngine& surfaces = *Window->SurfaceEngine;
    if (surfaces.FindSurface(name) == nullptr) surfaces.CreateSurfaceFromFileFolder(name, name, *Window->FileFolder, "");
    return surfaces.FindSurface(name);
  }

private:
  TempDir FPrefs;
};
