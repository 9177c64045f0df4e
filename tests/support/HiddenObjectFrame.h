// A hidden-object fixture made ready to compose frames of its screen on the real surface engine
// for golden pictures: the screen's surfaces at 800 x 600 over a background of soft stripes,
// widgets and the goal font drawn through the surface engine, "WGame" covering the screen on the
// modal stack with the goal panel open across it at the panel's open top (its labels in the goal
// font, centred, where the goal list placed its targets), and the frame composed as the screen's
// handler composes it. Header-only.
#pragma once

#include <cstdint>
#include <string>

#include "game/MainGame.h"
#include "graphics/ZanInterfaceMethods.h"
#include "graphics/ZanSurfaceEngine.h"
#include "interface/ZanForm.h"
#include "support/HiddenObjectFixture.h"
#include "support/SceneFrame.h"
#include "support/TestFont.h"

namespace hidden_object_frame {

inline constexpr const char* GoalPanel = "WGame_TFTools_TFHOItems";

// Call after the widgets the test adds of its own, which then take their places in their forms.
inline void ReadyToDraw(HiddenObjectFixture& f) {
  for (const char* name : {"BackGround", "MemorySurface", "MemorySurfaceTemp"}) {
    f.Surfaces.DeleteSurface(name);
    f.Surfaces.CreateSurface(name, 800, 600, "", 0, false, 0);
  }
  TZanSurface& back = *f.Surfaces.FindSurface("BackGround");
  for (int32_t y = 0; y < 600; ++y)
    for (int32_t x = 0; x < 800; ++x) {
      uint8_t* p = &back.Pixels[static_cast<size_t>(y * 800 + x) * 3];
      p[0] = static_cast<uint8_t>(60 + y / 8), p[1] = static_cast<uint8_t>(70 + (x + y) / 40 % 2 * 20),
      p[2] = static_cast<uint8_t>(90 + x / 16);
    }
  TestFont::PaintPicture(f.Surfaces);
  f.Surfaces.GraphicInterface->DefaultTarget = scene_frame::Frame;
  f.Interface.Graphic = f.Surfaces.GraphicInterface;
  f.Interface.FontEngine = &f.Fonts;
  f.Fonts.Graphic = f.Surfaces.GraphicInterface;
  f.Interface.AddObject("WGame", "", "TZanForm");
  f.Place("WGame", 0, 0, 800, 600);
  f.Interface.GetObjectByName(GoalPanel)->ParentName = "WGame";
  f.Interface.SetObjectProperty(GoalPanel, "Visible", "True");
  for (int32_t n = 1; n <= 13; ++n) {
    const std::string label = std::string(GoalPanel) + "_L" + std::to_string(n);
    f.Interface.GetObjectByName(label)->ParentName = GoalPanel;
    f.Interface.SetObjectProperty(label, "FontName", "ZanArial14");
    f.Interface.SetObjectProperty(label, "Alignment", "taCenter");
  }
  f.Interface.SetParents();
  for (const auto& object : f.Interface.Objects)
    if (auto* form = dynamic_cast<TZanForm*>(object.get())) form->CollectChildren();
  // Every form placed again, now in its parent, takes its children along.
  f.Place(GoalPanel, 0, f.Game.HOPanelOpenTop, 800, 70);
  for (const auto& object : f.Interface.Objects)
    if (dynamic_cast<TZanForm*>(object.get()) != nullptr && object->Name() != GoalPanel)
      f.Interface.SetObjectProperty(object->Name(), "Top", f.Widget(object->Name(), "Top"));
  f.Interface.SetObjectProperty("WGame", "Visible", "True");
  f.Interface.ShowModal("WGame");
  f.Game.HOPanelTop = f.Game.HOPanelOpenTop;
  f.Game.HOPanelOpen = 1;
}

// The frame at the frame tick; twice, so that what the overlay pass sets on the widgets (the
// struck goals' fading) is drawn too.
inline void Compose(HiddenObjectFixture& f) {
  for (int32_t k = 0; k < 2; ++k) {
    f.Interface.UpDateObjects(f.Shell.Frame);
    scene_frame::ComposeMiniGame(f.Game, f.Shell.Frame);
  }
}

}  // namespace hidden_object_frame
