// The story for game tests: CaptionFixture's game with the dialog window and its widgets, the
// game screen's windows, and packed scripts of the story's names (each a single Wait, so that
// it ends at its first ticks). Header-only.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/MainGame.h"
#include "interface/ZanForm.h"
#include "support/CaptionFixture.h"

class StoryFixture : public CaptionFixture {
public:
  static constexpr const char* Scripts[] = {"Prolog1", "Prolog2", "PreHistory", "History2", "History2_2",
                                            "New-York", "Scotland1", "Scotland2", "Scotland3", "Scotland4",
                                            "Scotland5", "Final", "DialogAnna", "DialogJanna", "FinishAnna"};

  // The packed files: the captions' pictures and the scripts; a test that repacks adds to these.
  static std::vector<PackedEntry> Files() {
    std::vector<PackedEntry> files = Pictures();
    for (const char* name : Scripts) files.push_back({std::string(name) + ".txt", "Wait(0)\r\n"});
    files.push_back({"Bad.txt", "Wait(10)\r\nWait(ten)\r\nWait(20)\r\n"});
    return files;
  }

  StoryFixture() {
    Repack(Files());
    for (const char* form : {"WDialog", "WGame", "WGameComplete", "WLoading", "WLoadingLevel", "WBook", "WTattoos"})
      Interface.AddObject(form, "", "TZanForm");
    for (const char* widget : {"WDialog_BSkip", "WDialog_LMasha", "WDialog_LVictor", "WDialog_LDoctor", "WDialog_LDialog2",
                               "WLoadingLevel_LLoading", "WGame_BBook", "WGame_BScroll", "WBook_BPrev", "WBook_BNext",
                               "WGame_TFTools_LVictor", "WGame_TFTools_LMasha"})
      Interface.AddObject(widget, "", "TZanLabel");
  }

  // The name of the top window, "" when none is shown.
  std::string Top() const {
    const TZanForm* top = Interface.GetTopModal();
    return top != nullptr ? top->Name() : "";
  }
};
