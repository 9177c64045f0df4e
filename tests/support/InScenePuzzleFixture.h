// A game for the puzzles inside the scene screen: SceneEntryFixture with a drawing target of
// the screen's size, the close button, the effect templates the puzzles start, clicks at a point
// through the scene's dispatcher and a frame clock the test moves. Header-only.
#pragma once

#include <cstdint>
#include <string>

#include "support/SceneEntryFixture.h"

class InScenePuzzleFixture : public SceneEntryFixture {
public:
  static constexpr const char* Target = "T";

  InScenePuzzleFixture() {
    Surfaces.CreateSurface(Target, 800, 600, "", 0, false, 0);
    Interface.AddObject("WGame_BClose", "", "TZanLabel");
    for (const char* effect : {"efs2_8_Blum.xml", "efDoor_s2_6.xml", "efs2_6_Door.xml", "efMegaFire.xml",
                               "efMegaFireDim.xml", "efs3_9_Printer.xml", "efs3_2_TV.xml", "efs3_11_FireAlarm.xml"})
      RegisterEffect(effect);
    Start = Shell.Frame;
  }

  // Moves the frame clock to ms after the test's start.
  void At(uint32_t ms) { Shell.Frame = Start + ms; }

  bool Click(int32_t x, int32_t y) {
    Pointer = {x, y};
    return Game.MouseDownInGame();
  }

  // Makes the scene current as entering it would, without its entry rules.
  int32_t Current(int32_t scene) {
    Game.CurrentScene = scene;
    return scene;
  }

  // The red, green and blue of a pixel of a surface as 0xRRGGBB.
  uint32_t Rgb(int32_t x, int32_t y, const std::string& surface = Target) const {
    const TZanSurface& s = *Surfaces.FindSurface(surface);
    const size_t at = static_cast<size_t>(y * s.Width + x) * 3;
    return uint32_t{s.Pixels[at]} << 16 | uint32_t{s.Pixels[at + 1]} << 8 | s.Pixels[at + 2];
  }

  plat::Tick Start;
};
