// ScenePlayFixture with the caption widgets of the scene screen: the effect labels of the
// bubbles, the top caption, the story dialogs, the task list and the inventory hint, the top
// strip's frame, picture and box, and a fixed-width test font under the name "TimesNewRoman"
// (8 pixels a character). Header-only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/MemoryStream.h"
#include "effects/ZanFXParticles.h"
#include "graphics/ZanFontEngine.h"
#include "support/ScenePlayFixture.h"
#include "support/TestFont.h"

class CaptionFixture : public ScenePlayFixture {
public:
  static constexpr const char* Labels[] = {"WGame_Dialog1",     "WGame_Dialog1Top", "WDialog_LDialog1", "WGame_Dialog2",
                                           "WNotebook_Dialog1", "WGame_ELTasks",    "WGame_ELHint"};

  // The pictures the captions draw; a fixture that repacks adds its files to these.
  static std::vector<PackedEntry> Pictures() {
    return {{"p4.png", SolidPng(4, 4, 200, 40, 40)},
            {"p7x5.png", SolidPng(7, 5, 40, 200, 40)},
            {"p16.png", SolidPng(16, 16, 40, 40, 200)},
            {"HintWindow.png", SolidPng(30, 20, 90, 90, 90)},
            {"TalkBubbleLeft.png", SolidPng(30, 20, 90, 90, 90)},
            {"TalkBubbleRight.png", SolidPng(30, 20, 90, 90, 90)}};
  }

  CaptionFixture() {
    Repack(Pictures());
    TestFont::AddTo(Fonts, "TimesNewRoman");
    Interface.FontEngine = &Fonts;
    Game.Services.FontEngine = &Fonts;
    for (const char* label : Labels) {
      Interface.AddObject(label, "", "TZanEffectLabel");
      Interface.SetObjectProperty(label, "Height", "100");
      Interface.SetObjectProperty(label, "FontName", "TimesNewRoman");
    }
    Interface.AddObject("WGame_TFTopHint", "", "TZanForm");
    Interface.AddObject("WGame_LTopHint", "", "TZanLabel");
    Interface.AddObject("WGame_Figure1", "", "TZanFigure");
    for (const char* widget : {"WGame_BClose", "WGame_LAreaComplete", "WGame_TFTools_LMasha"})
      Interface.AddObject(widget, "", "TZanLabel");
  }

  // The labels go before the font they were laid out with.
  ~CaptionFixture() { Interface.Clear(); }

  // Registers an effect template whose piecewise function "FPath" a trail is steered by.
  void RegisterTrailEffect(const std::string& name) {
    TMemoryStream stream("<ParticleEffect Name=\"" + name +
                         "\"><Functions><Function Name=\"FPath\" Dim=\"2\" Type=\"piecewise\"><Script>Path (0,0) -- "
                         "(1,1);</Script></Function></Functions><Morphs/><Particles><Particle Name=\"P\"/></Particles>"
                         "<ParticleSystems><ParticleSystem Name=\"S\" Template=\"P\"><InitParticles>1</InitParticles>"
                         "<Resource>tSpark.png</Resource></ParticleSystem></ParticleSystems></ParticleEffect>");
    auto effect = std::make_unique<TZanParticleEffect>();
    effect->LoadFromStream(&stream);
    effect->KeyName = name;
    effect->SourceName = name;
    Effects.RegisterEffect(std::move(effect), name);
  }

  TZanFontEngine Fonts;
};
