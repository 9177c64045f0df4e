// A scene-play game with a frame to draw into: "MemorySurface" of 800 x 600, black, pictures of
// one colour made in memory, scenes whose entries the test builds in code, and a reading of the
// frame's pixels. Header-only.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game/MainGame.h"
#include "graphics/ZanSurfaceEngine.h"
#include "support/ScenePlayFixture.h"

struct TRgb {
  uint8_t R = 0, G = 0, B = 0;
  friend bool operator==(const TRgb&, const TRgb&) = default;
};

class SceneDrawFixture : public ScenePlayFixture {
public:
  static constexpr const char* Frame = "MemorySurface";

  SceneDrawFixture() {
    Surfaces.CreateSurface(Frame, 800, 600, "", 0, false, 0);
    Game.Services.DebugOverlay = &DebugOverlay;
    Game.ItemInHand = nullptr;
    Game.PanelHoverSlot = -1;
  }

  // A picture of one colour and one alpha.
  void Picture(const std::string& name, int32_t width, int32_t height, TRgb colour, uint8_t alpha = 255) {
    if (Surfaces.GetSurfaceIndexByName(name) >= 0) Surfaces.DeleteSurface(name);
    Surfaces.CreateSurface(name, width, height, "", 0, true, alpha);
    TZanSurface& s = *Surfaces.FindSurface(name);
    for (size_t i = 0; i < s.Pixels.size(); i += 3) s.Pixels[i] = colour.R, s.Pixels[i + 1] = colour.G, s.Pixels[i + 2] = colour.B;
  }

  // An entry as the scene file gives one, visible and enabled, whose outline is the square of
  // 40 pixels at pos.
  static TLevelItem MakeEntry(uint8_t kind, const std::string& itemsID, TPoint pos = {380, 280},
                              const std::string& picture = "") {
    TLevelItem e;
    e.Kind = kind;
    e.ItemsID = itemsID;
    e.Picture = picture;
    e.PicturePos = pos;
    e.Visible = 1;
    e.Enable = 1;
    e.Poligon1 = {pos, {pos.X + 40, pos.Y}, {pos.X + 40, pos.Y + 40}, {pos.X, pos.Y + 40}};
    return e;
  }

  // Appends a scene of those entries and makes it the current one; returns its index.
  int32_t ShowEntries(const std::string& id, std::vector<TLevelItem> entries) {
    TScene scene;
    scene.ID = id;
    scene.Items = std::move(entries);
    Game.Scenes.push_back(std::move(scene));
    Game.CurrentScene = static_cast<int32_t>(Game.Scenes.size() - 1);
    return Game.CurrentScene;
  }

  TLevelItem& At(size_t index) { return Game.Scenes[static_cast<size_t>(Game.CurrentScene)].Items[index]; }

  TRgb Pixel(int32_t x, int32_t y, const std::string& surface = Frame) const {
    const TZanSurface& s = *Surfaces.FindSurface(surface);
    const size_t at = static_cast<size_t>(y * s.Width + x) * 3;
    return {s.Pixels[at], s.Pixels[at + 1], s.Pixels[at + 2]};
  }

  void ClearFrame() { Surfaces.FillSurfaceByValue(Frame, 0); }

  bool DebugOverlay = false;
};
