// The cut-scenes for game tests: StoryFixture's game with the strings objects the steps read
// (each text is its key padded with "_" to 24 characters, so every caption waits alike and
// names its key), the effect templates the steps and the book's announcements start, the notebook's closing lines, and a
// walker that plays a chain of steps without clicks. Header-only.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game/MainGame.h"
#include "game/story/SequenceSteps.h"
#include "interface/ZanLabel.h"
#include "StoryFixture.h"

class CutSceneFixture : public StoryFixture {
public:
  static constexpr size_t TextLength = 24;

  CutSceneFixture() {
    const TSequenceTables tables = sequence_tables::GameTables();
    for (const std::span<const TSequenceStep> table : {tables.Prologue, tables.SlideShow, tables.Dialogue})
      for (const TSequenceStep& row : table)
        if (*row.Key != '\0') Keys[row.Strings] += std::string(row.Key) + ": " + Text(row.Key) + "\r\n";
    for (const auto& [strings, lines] : Keys) AddStrings(strings, lines);
    for (const char* effect : {"efDimSigaret1.xml", "efDimSigaret2.xml", "efDimSigaret3.xml", "efMayatnik.xml",
                               "efPreVictor0.xml", "efPreVictor1.xml", "efPreVictor.xml", "efPreVictor2.xml", "efMonik.xml",
                               "efNote.xml", "efNote2.xml", "efNote3.xml", "efPropeler.xml", "efPrePaper.xml",
                               "efPhoneLed.xml", "efLampLed.xml", "efAreaComplete.xml", "efPanelBookAction1.xml",
                               "efPanelBookAction2.xml", "efPanelBookAction3.xml"})
      RegisterEffect(effect);
    Effects.AddEffectList("Book");  // the book button's announcements of the pages a dialogue unlocks
    for (const char* form : {"WNotebook", "WMap"}) Interface.AddObject(form, "", "TZanForm");
    for (const char* label : {"WResources_TFDialogs_LNotebook3", "WResources_TFDialogs_LNotebook4"})
      Interface.AddObject(label, "", "TZanLabel");
    Interface.SetObjectProperty("WResources_TFDialogs_LNotebook3", "Caption", "Ten chars.");
    Interface.SetObjectProperty("WResources_TFDialogs_LNotebook4", "Caption", "Zwölf Zeichen");  // 13 letters, 14 bytes
    Shell.Clock = &Clock;
  }

  static std::string Text(const std::string& key) { return key + std::string(TextLength - key.size(), '_'); }

  // The clock and the frame both at tick.
  void At(plat::Tick tick) {
    Clock.SetTick(tick);
    Shell.Frame = tick;
  }

  struct Walk {
    std::vector<int32_t> Steps;  // in the order they ran
    std::vector<std::string> Keys;  // of the captions the steps showed
    std::vector<uint32_t> Offsets;  // of each step from the first, the waits summed
    int32_t Final = 0;  // the step left once nothing is due
  };

  // Runs first at once, then every step on the frame after it falls due, until nothing is due or
  // the sequence has ended; a step that arms -1 ends the walk without its empty run.
  Walk Play(int32_t first) {
    Walk walk;
    uint32_t offset = 0;
    plat::Tick ranAt = Clock.GetTick();
    Run(walk, first, offset);
    for (int guard = 0; guard < 200 && Game.SequenceDue.IsSet() && Game.SequenceStep >= 0; ++guard) {
      offset += static_cast<uint32_t>(plat::TimeSince(Game.SequenceDue.At(), ranAt));
      ranAt = Game.SequenceDue.At() + 1;
      At(ranAt);
      Run(walk, Game.SequenceStep, offset);
    }
    walk.Final = Game.SequenceStep;
    return walk;
  }

  // The key whose text the caption label shows, "" when it shows none.
  std::string ShownKey() const {
    const auto* label = Game.CaptionLabel > 0 ? dynamic_cast<const TZanLabel*>(Interface.Objects[static_cast<size_t>(Game.CaptionLabel)].get()) : nullptr;
    if (label == nullptr) return "";
    std::string text = label->Caption();
    const std::string open = "{Center}";
    const std::string close = "{/Center}";
    if (text.rfind(open, 0) == 0) text.erase(0, open.size());
    if (text.size() >= close.size() && text.compare(text.size() - close.size(), close.size(), close) == 0)
      text.erase(text.size() - close.size());
    return text;
  }

private:
  void Run(Walk& walk, int32_t step, uint32_t offset) {
    walk.Steps.push_back(step);
    walk.Offsets.push_back(offset);
    const plat::DueTick shownBefore = Game.CaptionShownAt;
    Game.SequenceDue = {};  // as the tick that fires it
    Game.CreateHistory(step);
    // A new showing time; a step that leaves the scene puts its caption away and clears it.
    if (Game.CaptionShownAt.IsSet() && Game.CaptionShownAt != shownBefore) walk.Keys.push_back(Untext(ShownKey()));
  }

  static std::string Untext(std::string text) {
    while (text.size() > 1 && text.back() == '_') text.pop_back();
    return text;
  }

  std::map<std::string, std::string> Keys;
};
