// What the shipped scenes say on their own, by the clock rather than at a click: the timed hints
// and the captions a script queues for later. Each is read from the episodes the build
// generated, through the game's own loader, and played: none may speak of a step once that step
// is done.
#include <algorithm>
#include <string>
#include <vector>

#include "core/FileFolder.h"
#include "core/TextConv.h"
#include "core/ZanVariant.h"
#include "effects/ZanEffectLists.h"
#include "game/MainGame.h"
#include "tools/GameStartFixture.h"

namespace {

constexpr uint8_t HintKind = 5, TransitionKind = 3;
constexpr uint8_t ShowCaptionAction = 1;  // what a script's "ShowCaption" reads as

class TimedWords : public GameStart {
protected:
  // The episodes whose scene files the packed file holds, in order: "Level" + n + "_*.xml".
  std::vector<int32_t> Episodes() const {
    std::vector<int32_t> episodes;
    for (int32_t n = 0;; ++n) {
      const std::string prefix = "Level" + std::to_string(n) + "_";
      const auto& records = Window->FileFolder->Dir;
      if (std::none_of(records.begin(), records.end(), [&](const TDirRecord& r) { return r.Name.starts_with(prefix); }))
        return episodes;
      episodes.push_back(n);
    }
  }

  // The episode loaded as its start loads it, before any progress of a player.
  void LoadEpisode(int32_t episode) {
    Game->LoadResourcesInGame("ResourcesInGame.xml", "");
    Game->CheckEffects("ForLevel" + std::to_string(episode), "create");
    for (const char* list : {"Game", "GameHO", "GameAlwaysUpdate"}) Window->EffectLists->AddEffectList(list);
    Game->LoadAllSurfForScene(episode);
  }

  // Each entry of every scene of every episode, its episode loaded: visit(scene index, entry index).
  template <class Visit>
  void ForEachEntry(Visit visit) {
    for (const int32_t episode : Episodes()) {
      SCOPED_TRACE("episode " + std::to_string(episode));
      LoadEpisode(episode);
      for (size_t s = 0; s < Game->Scenes.size(); ++s)
        for (size_t i = 0; i < Game->Scenes[s].Items.size(); ++i) visit(s, i);
    }
  }

  // The text a hint or caption put on screen since the last call, whichever label its style
  // took; empty when nothing spoke.
  std::string Spoken() {
    std::string text;
    for (const char* label : {"WGame_Dialog1", "WGame_Dialog1Top", "WGame_Dialog2"}) {
      text += VarToStr(Window->InterfaceEngine->GetObjectValue(label, "Caption"));
      Window->InterfaceEngine->SetObjectProperty(label, "Caption", "");
    }
    return text;
  }

  // The hint, due, ticked in its own scene; true when it spoke.
  bool Speaks(int32_t scene, TLevelItem& hint, int32_t delay) {
    hint.HintTime = delay;
    Game->CurrentScene = scene;
    const plat::Tick now = Window->FrameTime();
    Game->SceneEnterTime = now + -int64_t{delay} + -1;
    Spoken();
    Game->TickCaption(now);
    EXPECT_EQ(hint.HintTime, 0) << "not due after its delay";
    return Spoken().find(Utf16ToUtf8(hint.CaptionText)) != std::string::npos;
  }
};

}  // namespace

// The jetty's nudge towards the boat spoke after the boat's search was won, when the search had
// been entered within its delay of arriving: nothing tied a timed hint to its step.
TEST_F(TimedWords, EveryTimedHintNamesTheWayItPointsAndFallsSilentOnceThatStepIsDone) {
  Start();
  int32_t hints = 0;
  ForEachEntry([&](size_t s, size_t i) {
    const TScene& scene = Game->Scenes[s];
    TLevelItem& hint = Game->Scenes[s].Items[i];
    if (hint.Kind != HintKind || hint.HintTime == 0) return;
    SCOPED_TRACE(scene.ID + " " + hint.ItemsID);
    ++hints;
    const int32_t delay = hint.HintTime;
    ASSERT_FALSE(hint.CaptionText.empty());
    // The step it speaks of is a way out of its scene, into a scene that can be finished.
    const int32_t step = Game->GetSceneByID(hint.SceneID);
    ASSERT_GE(step, 0) << "names no step, so it speaks whatever is done";
    EXPECT_TRUE(std::any_of(scene.Items.begin(), scene.Items.end(), [&](const TLevelItem& e) {
      return e.Kind == TransitionKind && e.SceneID == hint.SceneID;
    })) << hint.SceneID << " is no way out of " << scene.ID;
    TScene& target = Game->Scenes[static_cast<size_t>(step)];
    EXPECT_TRUE(target.SceneType != 1 || !target.ShowAfterHOItems.empty()) << hint.SceneID << " is no step";
    target.Complete = 0;
    EXPECT_TRUE(Speaks(static_cast<int32_t>(s), hint, delay)) << "silent with its step open";
    target.Complete = 1;
    EXPECT_FALSE(Speaks(static_cast<int32_t>(s), hint, delay)) << "spoke with its step done";
    target.Complete = 0;
  });
  EXPECT_GE(hints, 1) << "the check walked no hint";
}

// A caption a script queues for later speaks of the scene it was queued in: once the player has
// left for another, whatever it said about that scene may be done already.
TEST_F(TimedWords, EveryQueuedCaptionGoesWithTheSceneItWasQueuedIn) {
  Start();
  int32_t captions = 0;
  ForEachEntry([&](size_t s, size_t i) {
    const TLevelItem& entry = Game->Scenes[s].Items[i];
    const auto later = std::find_if(entry.Scripts.begin(), entry.Scripts.end(), [](const TScriptAction& a) {
      return a.Action == ShowCaptionAction && a.Time != 0;
    });
    if (later == entry.Scripts.end()) return;
    SCOPED_TRACE(Game->Scenes[s].ID + " " + entry.ItemsID);
    ++captions;
    const std::u16string text = later->CaptionText;
    const auto queued = [&] {
      return std::count_if(Game->DelayedCaptions.begin(), Game->DelayedCaptions.end(),
                           [&](const TDelayedCaption& c) { return c.Text == text; });
    };
    Game->ShowScene(static_cast<int32_t>(s), false);
    Game->RunItemsScripts(static_cast<int32_t>(s), static_cast<int32_t>(i));
    ASSERT_EQ(queued(), 1);
    // Any other scene will do: the caption is about the one left.
    const int32_t elsewhere = s == 0 ? 1 : 0;
    ASSERT_LT(static_cast<size_t>(elsewhere), Game->Scenes.size());
    Game->ShowScene(elsewhere, false);
    EXPECT_EQ(queued(), 0) << "outlives its scene";
  });
  EXPECT_GE(captions, 1) << "the check walked no queued caption";
}
