// A game ready for the frescoes, the lanterns and the grid puzzle: the windows and buttons they
// write, the rules texts, the effect templates of their completions, and pictures made here
// (a colour a column or a cell, so a cut piece shows where it came from). Header-only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "interface/ZanForm.h"
#include "interface/ZanResourceStrings.h"
#include "support/SceneEntryFixture.h"

class PuzzleWindowsFixture : public SceneEntryFixture {
public:
  PuzzleWindowsFixture() {
    for (const char* form : {"WFreska", "WGame", "WHOComplete"}) Interface.AddObject(form, "", "TZanForm");
    for (int32_t i = 1; i <= 10; ++i)
      for (const std::string suffix : {"", "_In"})
        Interface.AddObject("WFreska_B" + std::to_string(i) + suffix, "", "TZanLabel");
    for (const char* widget : {"WFreska_BClose", "WGame_TFAllClose", "WGame_TFTools", "WGame_TFTools_LAnna",
                               "WGame_TFTools_LVictor", "WGame_BClose"})
      Interface.AddObject(widget, "", "TZanLabel");
    auto strings = std::make_unique<TZanResourceStrings>();
    strings->SetOrAddString("StartFreska: Line up the strips\r\nStartLantern: Put each lantern on its shelf");
    Interface.AddObject(std::move(strings));
    Interface.Objects.back()->SetEngine(&Interface);
    Interface.Objects.back()->SetName("RSGameConstants");
    for (const char* effect :
         {"efMosaikMove.xml", "efDoor_s2_4.xml", "efOpenDoor_s2_4.xml", "efs2_2_Scheme.xml", "efs0_2_3_1Blick.xml",
          "efs0_2_3_2Tattoo.xml", "efs0_2_3_3Flash.xml", "efs4_7_3_1_Blick.xml", "efDoor_s2_7.xml",
          "efOpenDoor_s2_7.xml", "efS2_7_Stones.xml", "efS2_7_Dim.xml", "efs0_2_Mostik.xml", "efOpenDoor_s0_2.xml",
          "efDoor_s0_2.xml", "efs0_2_Panel2From.xml"})
      RegisterEffect(effect);
    Surfaces.DeleteSurface("BackGround");
    Surfaces.CreateSurface("BackGround", 800, 600, "", 0, false, 0);
    Surfaces.CreateSurface("Target", 800, 600, "", 0, true, 255);
  }

  // width x height, column x in colour (x, 255 - x, 7) and alpha 255 (or the alpha given).
  static std::string ColumnPng(int32_t width, int32_t height, uint8_t alpha = 255) {
    std::vector<uint8_t> rgb(static_cast<size_t>(width * height) * 3);
    for (int32_t y = 0; y < height; ++y)
      for (int32_t x = 0; x < width; ++x) {
        uint8_t* p = &rgb[static_cast<size_t>(y * width + x) * 3];
        p[0] = static_cast<uint8_t>(x), p[1] = static_cast<uint8_t>(255 - x), p[2] = 7;
      }
    return WriteRgbPng(width, height, rgb, std::vector<uint8_t>(static_cast<size_t>(width * height), alpha));
  }

  // The pixel's colour as 0xRRGGBB, and its alpha; 0 outside the surface.
  uint32_t Colour(const std::string& surface, int32_t x, int32_t y) const {
    const TZanSurface* s = Surfaces.FindSurface(surface);
    if (s == nullptr || x < 0 || y < 0 || x >= s->Width || y >= s->Height) return 0;
    const uint8_t* p = &s->Pixels[static_cast<size_t>(y * s->Width + x) * 3];
    return uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2];
  }
  uint8_t AlphaAt(const std::string& surface, int32_t x, int32_t y) const {
    const TZanSurface* s = Surfaces.FindSurface(surface);
    if (s == nullptr || !s->HasAlpha() || x < 0 || y < 0 || x >= s->Width || y >= s->Height) return 0;
    return s->Alpha[static_cast<size_t>(y * s->Width + x) * 3];
  }

  std::string TopModal() const {
    const TZanForm* top = Interface.GetTopModal();
    return top != nullptr ? top->Name() : std::string();
  }

  std::vector<std::string> EffectsIn(const std::string& list) const { return Effects.GetEffectsInList(list); }

  void Press(int32_t x, int32_t y) { Pointer = {x, y}; }
  void At(plat::Tick frame) { Shell.Frame = frame; }
};
