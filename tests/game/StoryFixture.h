// The story for game tests: SceneEntryFixture's game with the dialog window and its widgets, the
// game screen's windows, and packed scripts of the story's names (each a single Wait, so that
// it ends at its first ticks). Header-only.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/MainGame.h"
#include "graphics/ZanFontEngine.h"
#include "interface/ZanForm.h"
#include "support/SceneEntryFixture.h"

class StoryFixture : public SceneEntryFixture {
public:
  static constexpr const char* Scripts[] = {"Prolog1", "Prolog2", "PreHistory", "History2", "History2_2",
                                            "New-York", "Scotland1", "Scotland2", "Scotland3", "Scotland4",
                                            "Scotland5", "Final", "DialogAnna", "DialogJanna", "FinishAnna"};

  StoryFixture() {
    Interface.FontEngine = &Fonts;
    Game.Services.FontEngine = &Fonts;
    std::vector<PackedEntry> scripts;
    for (const char* name : Scripts) scripts.push_back({std::string(name) + ".txt", "Wait(0)\r\n"});
    scripts.push_back({"Bad.txt", "Wait(10)\r\nWait(ten)\r\nWait(20)\r\n"});
    scripts.push_back({"p4.png", SolidPng(4, 4, 200, 40, 40)});
    scripts.push_back({"p16.png", SolidPng(16, 16, 40, 40, 200)});
    Repack(scripts);
    for (const char* form : {"WDialog", "WGame", "WGameComplete", "WLoading", "WLoadingLevel", "WBook", "WTattoos"})
      Interface.AddObject(form, "", "TZanForm");
    Interface.AddObject("WDialog_LDialog1", "", "TZanEffectLabel");
    for (const char* widget : {"WDialog_BSkip", "WDialog_LMasha", "WDialog_LVictor", "WDialog_LDoctor", "WDialog_LDialog2",
                               "WLoadingLevel_LLoading", "WGame_BBook", "WGame_BScroll", "WBook_BPrev", "WBook_BNext",
                               "WGame_TFTools_LVictor", "WGame_TFTools_LMasha"})
      Interface.AddObject(widget, "", "TZanLabel");
  }

  // The labels go before their fonts.
  ~StoryFixture() { Interface.Clear(); }

  // The name of the top window, "" when none is shown.
  std::string Top() const {
    const TZanForm* top = Interface.GetTopModal();
    return top != nullptr ? top->Name() : "";
  }

  TZanFontEngine Fonts;
};
