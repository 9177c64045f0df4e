// A story player for tests: CaptionFixture's game and engines, with the demo script's files
// (tests/fixtures/History/Demo) packed and loose in ExeDir/History/Demo, the strings object
// "RSDemo", the effect list "Dialog", an 800 x 600 target surface "Screen" and a player
// attached to it all. Header-only.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include "core/ZanLogEngine.h"
#include "game/story/ZanHistory.h"
#include "support/CaptionFixture.h"

class HistoryFixture : public ::testing::Test, public CaptionFixture {
public:
  static std::string DemoFile(const std::string& name) {
    std::ifstream file(std::string(GLOAM_FIXTURES_DIR) + "/History/Demo/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
  }

  HistoryFixture() {
    Repack({{"Demo.txt", DemoFile("Demo.txt")},
            {"Demo.png", DemoFile("Demo.png")},
            {"efDemo.xml", DemoFile("efDemo.xml")},
            {"Big.png", SolidPng(40, 20, 250, 250, 250)},
            {"p4.png", SolidPng(4, 4, 200, 40, 40)},
            {"p16.png", SolidPng(16, 16, 40, 40, 200)}});
    for (const char* file : {"Demo.txt", "Demo.png", "efDemo.xml", "RSDemo.txt"})
      Dir.WriteFile("Game/History/Demo/" + std::string(file), DemoFile(file));
    AddStrings("RSDemo", DemoFile("RSDemo.txt"));
    Effects.AddEffectList("Dialog");
    Surfaces.CreateSurface("Screen", 800, 600, "", 0, false, 0);
    Player.Attach(Game.Services, Shell);
    Begin = Shell.Frame;
  }

  // A script of these lines (LF) loaded from disk as ExeDir/History/T/T.txt.
  void Load(const std::string& lines) {
    Dir.WriteFile("Game/History/T/T.txt", lines);
    Player.LoadFromFile(ExeDir + "History\\T\\T.txt", false);
  }
  // The frame tick is Begin + ms.
  void At(uint32_t ms) { Shell.Frame = Begin + ms; }
  void TickAt(uint32_t ms) {
    At(ms);
    Player.Tick(plat::Tick(Shell.Frame));
  }
  // Loaded, then started and ticked at Begin.
  void Play(const std::string& lines) {
    Load(lines);
    Player.Start(Begin);
    TickAt(0);
  }
  const tPict& Pict(const std::string& name) const {
    for (const tPict& pict : Player.Pictures)
      if (pict.Name == name) return pict;
    throw std::runtime_error("no picture " + name);
  }
  // The red byte of "Screen" at (x, y).
  uint8_t Red(int32_t x, int32_t y) const {
    const TZanSurface* screen = Surfaces.FindSurface("Screen");
    return screen->Pixels[(static_cast<size_t>(y) * 800 + static_cast<size_t>(x)) * 3];
  }
  void ClearScreen() { Surfaces.FillSurfaceByValue("Screen", 0); }

  TZanHistory Player;
  plat::Tick Begin;
};
