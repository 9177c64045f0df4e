// A scene-play game ready for entering scenes: the three screen surfaces (8 x 8, as the
// fixture's backgrounds), a composed frame of its own colour, the widgets scene entry and the
// scene checks write, the effect templates they start and a log of the test's own. Header-only.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/ZanProperties.h"
#include "core/ZanPropertyHolder.h"
#include "effects/ZanFXParticles.h"
#include "support/LogCapture.h"
#include "support/ScenePlayFixture.h"

class SceneEntryFixture : public ScenePlayFixture {
public:
  static constexpr uint8_t FrameColour = 77;

  SceneEntryFixture() {
    for (const char* name : {"BackGround", "MemorySurface", "MemorySurfaceTemp", "Frame"})
      Surfaces.CreateSurface(name, 8, 8, "", 0, false, 0);
    Surfaces.FillSurfaceByValue("Frame", FrameColour);
    Shell.FramePicture = "Frame";
    for (const char* form : {"WMessageWindow", "WMap"}) Interface.AddObject(form, "", "TZanForm");
    for (const char* widget : {"WGame_LAreaComplete", "WGame_BSkip", "WGame_Dialog1", "WFreska_BSkip",
                               "WMessageWindow_LText", "WGame_TFGlassesSmall", "WMap_BPlay1", "WMap_BPlay2"})
      Interface.AddObject(widget, "", "TZanLabel");
    for (const char* effect : {"efAreaComplete.xml", "efs0_3_CloseDoor.xml", "efs1_6_Ghost1.xml", "efs1_6_Ghost2.xml",
                               "efs1_6_Ghost3.xml", "efs3_10_1_Blur.xml", "efBowlDim1.xml", "efFlaskSmall.xml",
                               "efs2_5_column.xml", "efs3_15_Ghost.xml", "efs3_15_Stars.xml", "efPanelScrollValyaetsa.xml",
                               "efs3_1_Ment.xml", "efSnakeShot.xml"})
      RegisterEffect(effect);
    Game.CurrentScene = -1;
    Players.AddProperty("ShowVideoFilm", ptInteger, "1");
    Players.AddState("Player");
  }

  plat::Tick Now() const { return Shell.Frame; }

  LogCapture Log;
  TZanPropertyHolder Players;  // one player; not the game's until a test hands it over

  const TZanParticleEffect* Instance(const std::string& name, const std::string& list) const {
    return Effects.GetEffectFromList(name, list);
  }

  // Every byte of the surface's pixels.
  std::vector<uint8_t> Pixels(const std::string& surface) const {
    const TZanSurface* s = Surfaces.FindSurface(surface);
    return s != nullptr ? s->Pixels : std::vector<uint8_t>();
  }

  // Gives the entry n sparkles "<id>_<j>" in list at (10 j, 10 j).
  static void GiveSparkles(TLevelItem& e, const std::string& list, int32_t n) {
    e.StarEffects.clear();
    e.StarPoints.clear();
    for (int32_t j = 0; j < n; ++j) {
      e.StarEffects.push_back({list, e.ItemsID + "_" + std::to_string(j)});
      e.StarPoints.push_back({10 * j, 10 * j});
    }
  }

  // The sparkles of the entry that run, in order.
  std::vector<const TZanParticleEffect*> RunningSparkles(const TLevelItem& e) const {
    std::vector<const TZanParticleEffect*> running;
    for (const TStarEffect& star : e.StarEffects)
      if (const TZanParticleEffect* effect = Instance(star.EffectName, star.ListName)) running.push_back(effect);
    return running;
  }
};
