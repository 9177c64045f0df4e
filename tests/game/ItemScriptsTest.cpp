/*
 * Runs lists of script actions through TGame::RunItemsScripts as the scripts of one owner entry,
 * in a two-scene fixture. Each test checks the entries, captions, effects, sounds, inventory and
 * due times the actions leave behind. Act builds one action. Run stores the list on Item_Owner and
 * passes that entry's index, so every action resolves its targets against the scenes the fixture
 * built. RunItemsScripts returns true only when the run stopped at a mini game it started.
 * Scheduled times are checked as Now() plus the action's delay.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/MemoryStream.h"
#include "core/Numbers.h"
#include "core/Random.h"
#include "effects/ZanFXParticles.h"
#include "effects/ZanFXPath.h"
#include "support/LogCapture.h"
#include "support/ScenePlayFixture.h"

namespace {

// The zone defaults to "s1_1", the first scene's name, so most actions look in that scene; Time 0
// means at once.
TScriptAction Act(uint8_t code, const std::string& item, const std::string& zone = "s1_1", const std::string& value = "",
                  int32_t time = 0) {
  TScriptAction a;
  a.Action = code;
  a.ItemID = item;
  a.ZoneID = zone;
  a.Value = value;
  a.Time = time;
  return a;
}

// The numeric codes RunItemsScripts switches on. The test that passes 0 shows that a code with no
// name here is passed over and the run goes on.
enum : uint8_t {
  ShowCaption = 1,
  ChangeVisible = 2,
  ChangeEnable = 4,
  StartMiniGame = 5,
  ShowScene = 6,
  RunEffect = 7,
  DropEffect = 8,
  ChangeItem = 9,
  SceneComplete = 10,
  MoveItem = 11,
  SetVisible = 12,
  SetEnable = 13,
  PlaySound = 14,
  MoveToPanel = 16,
  SaveGame = 17
};

// Two scenes: s1_1 with a hidden picture, an item with its centre sparkle, a zone taking it
// and the entry whose scripts run; s1_2 with an item of its own.
class ItemScripts : public ::testing::Test {
protected:
  ItemScripts() {
    First = f.AddScene("s1_1",
                       "<Pictures><Picture ItemsID=\"Pict_Lamp\" Picture=\"p4.png\" PicturePos=\"10,10\" Visible=\"False\"/>"
                       "</Pictures><Items><Item ItemsID=\"Item_Coin\" Picture=\"p16.png\" PicturePos=\"50,50\" StarsEffect=\"True\"/>"
                       "<Item ItemsID=\"Item_Owner\" Picture=\"p4.png\" PicturePos=\"300,300\"/></Items>"
                       "<Zones><Zone ItemsID=\"Item_Coin\" ZonesID=\"Zone_Box\" Poligon1=\"" +
                           EpisodeFixture::Square(500, 300, 80) + "\"/></Zones>");
    Second = f.AddScene("s1_2", "<Items><Item ItemsID=\"Item_Far\" Picture=\"p4.png\" PicturePos=\"60,60\"/></Items>");
    // The first scene is the current one, so actions that depend on the current scene act on s1_1
    // unless a test moves CurrentScene.
    f.Game.CurrentScene = First;
  }

  // Runs the actions as the owner entry's scripts.
  bool Run(std::vector<TScriptAction> actions) {
    TLevelItem& owner = f.Entry(First, "Item_Owner");
    owner.Scripts = std::move(actions);
    // The owner's own index is passed, so actions such as the butterfly start or an exchange can
    // change the owner entry itself.
    return f.Game.RunItemsScripts(First, owner.EntryIndex);
  }

  TLevelItem& Lamp() { return f.Entry(First, "Pict_Lamp"); }
  TLevelItem& Coin() { return f.Entry(First, "Item_Coin"); }
  TLevelItem& Box() {
    TLevelItem* zone = nullptr;
    // Zones are found by their ZonesID with 2 as the last argument, as every zone lookup here
    // does; a miss would leave zone null.
    f.Game.GetItemInScene(First, "Zone_Box", zone, 2);
    return *zone;
  }
  // True while any of the entry's star effects still has a live instance in its list.
  bool SparklesRun(const TLevelItem& e) const {
    for (const TStarEffect& star : e.StarEffects)
      if (f.Effects.GetEffectFromList(star.EffectName, star.ListName) != nullptr) return true;
    return false;
  }
  // The 2 is the owner's entry index in s1_1, the value Run passes.
  std::string RunError() const { return "TGame.RunItemsScripts(" + IntToStr(First) + ", 2)"; }
  uint32_t Now() const { return f.Shell.Frame.Ms(); }

  ScenePlayFixture f;
  int32_t First = -1;
  int32_t Second = -1;
};

TEST_F(ItemScripts, FindTargetsByIdThenBySecondNameAndNameTheMissingOnes) {
  LogCapture log;
  // Pict_Lamp starts hidden, so one ChangeVisible shows it; Zone_Box starts visible and enabled,
  // so its two changes clear both fields.
  Run({Act(ChangeVisible, "Pict_Lamp"), Act(ChangeVisible, "Zone_Box"), Act(ChangeEnable, "Zone_Box"),
       Act(ChangeVisible, "Nothing"), Act(ChangeEnable, "Nothing"), Act(SetVisible, "Nothing", "s1_1", "True"),
       Act(SetEnable, "Nothing", "s1_1", "True"), Act(MoveItem, "Nothing")});
  EXPECT_EQ(Lamp().Visible, 1);
  EXPECT_EQ(Box().Visible, 0);
  EXPECT_EQ(Box().Enable, 0);
  // Only ChangeVisible, ChangeEnable and MoveItem report a missing target, and MoveItem reports it
  // under the ChangeVisible name. The two Set actions miss without a word.
  EXPECT_EQ(log.Messages(), (std::vector<std::string>{"RunItemsScripts pzChangeVisible not found Nothing",
                                                      "RunItemsScripts pzChangeEnable not found Nothing",
                                                      "RunItemsScripts pzChangeVisible not found Nothing"}));
}

TEST_F(ItemScripts, ReadsValueAsTheSceneFileReadsABooleanAndEndsTheRunOnAnyOtherText) {
  struct Case {
    const char* Value;
    int32_t Enable;  // -1: the run ends with its error
  };
  // Any number reads as a boolean, so "-1" gives 1. Empty text or "yes" ends the run before the
  // lamp's toggle and logs RunError.
  const Case cases[] = {{"True", 1}, {"false", 0}, {"1", 1}, {"0", 0}, {"-1", 1}, {"", -1}, {"yes", -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Value);
    // 7 is a value no case writes, so an Enable left untouched is told apart from one set to 0 or
    // 1.
    Coin().Enable = 7;
    Lamp().Visible = 0;
    LogCapture log;
    // The run reports false in every case, since none of these actions starts a mini game.
    EXPECT_FALSE(Run({Act(SetEnable, "Item_Coin", "s1_1", c.Value), Act(ChangeVisible, "Pict_Lamp")}));
    EXPECT_EQ(Coin().Enable, c.Enable < 0 ? 7 : c.Enable);
    EXPECT_EQ(Lamp().Visible, c.Enable < 0 ? 0 : 1);
    EXPECT_EQ(log.Contains(RunError()), c.Enable < 0);
  }
}

TEST_F(ItemScripts, DelaysToggleTowardsTheValueAndIgnoresConditionalToggles) {
  TScriptAction conditional = Act(ChangeVisible, "Pict_Lamp");
  conditional.If = "Item_Coin";
  TScriptAction conditionalEnable = Act(ChangeEnable, "Pict_Lamp");
  conditionalEnable.If = "x";
  // Actions with an If are skipped here. Timed actions arm VisibleToggleAt for Now() plus Time and
  // leave Visible as it is. A Set action arms only when its value differs from the current one, so
  // the already visible coin gets nothing.
  Run({conditional, conditionalEnable, Act(SetVisible, "Item_Coin", "s1_1", "True", 300),
       Act(SetVisible, "Item_Far", "s1_2", "False", 300), Act(ChangeVisible, "Zone_Box", "s1_1", "", 900)});
  EXPECT_EQ(Lamp().Visible, 0);
  EXPECT_EQ(Lamp().Enable, 1);
  EXPECT_EQ(Coin().VisibleToggleAt.ToStored(), 0u);  // already visible: nothing to arm
  EXPECT_EQ(f.Entry(Second, "Item_Far").VisibleToggleAt.ToStored(), Now() + 300);
  EXPECT_EQ(Box().VisibleToggleAt.ToStored(), Now() + 900);
  EXPECT_EQ(Box().Visible, 1);
}

TEST_F(ItemScripts, SwitchesSparklesOnlyInCasual) {
  for (int32_t difficulty : {0, 1}) {
    SCOPED_TRACE(difficulty);
    // Difficulty 0 is the one that shows sparkles.
    f.Game.Player.Difficulty = difficulty;
    Coin().Visible = 0;
    Coin().Enable = 0;
    // Both flags are 0 beforehand, so each change turns one on; the coin is then visible and
    // enabled.
    Run({Act(ChangeVisible, "Item_Coin"), Act(ChangeEnable, "Item_Coin")});
    EXPECT_EQ(SparklesRun(Coin()), difficulty == 0);
    Run({Act(ChangeVisible, "Item_Coin")});  // hidden: the sparkles stay
    EXPECT_EQ(SparklesRun(Coin()), difficulty == 0);
    // Zone_Box was flipped off by the last pass of the loop or not at all; either way, disabling
    // the coin removes its sparkles and clears its polygon.
    Run({Act(ChangeEnable, "Zone_Box"), Act(ChangeEnable, "Item_Coin")});
    EXPECT_FALSE(SparklesRun(Coin()));
    EXPECT_TRUE(Coin().Poligon1.empty());
    EXPECT_FALSE(Box().Poligon1.empty());  // a zone found by its second name only flips
  }
}

TEST_F(ItemScripts, RunsOnAfterAMoveAndStopsAtAMiniGameStart) {
  // Changing scene, an unknown mini game, saving and code 0 all let the run reach the final
  // toggle, which shows the lamp.
  EXPECT_FALSE(Run({Act(ShowScene, "s1_2"), Act(StartMiniGame, "Chess"), Act(SaveGame, ""), Act(0, "Pict_Lamp"),
                    Act(ChangeVisible, "Pict_Lamp")}));
  EXPECT_EQ(Lamp().Visible, 1);
  for (const char* game : {"Freska", "Bells", "Puzzle3", "Butterfly"}) {
    SCOPED_TRACE(game);
    EXPECT_TRUE(Run({Act(StartMiniGame, game), Act(ChangeVisible, "Pict_Lamp")}));
    // Still 1: the toggle after the start would have hidden the lamp, so the run stopped at the
    // mini game.
    EXPECT_EQ(Lamp().Visible, 1);
  }
  EXPECT_EQ(f.Entry(First, "Item_Owner").Enable, 0);  // the butterfly takes the entry that started it
  // An empty list starts nothing and reports false.
  EXPECT_FALSE(Run({}));
}

// Each plate's turn is drawn also when the puzzle is solved, so a seeded game deals the same
// turns after it.
TEST_F(ItemScripts, DrawsEveryPlateTurnEvenWhenThePuzzleIsSolved) {
  f.Game.Puzzle3Plates.resize(3);
  for (int32_t complete : {0, 1}) {
    SCOPED_TRACE(complete);
    f.Game.Puzzle3Complete = complete;
    SetRandSeed(77);
    std::vector<int32_t> expected;
    // When the puzzle is solved, the comma expression still draws Random(24) for each plate but
    // expects step 0, keeping the draw count at three.
    for (int32_t i = 0; i < 3; ++i) expected.push_back(complete ? (Random(24), 0) : Random(24));
    const int32_t next = Random(1000);
    SetRandSeed(77);
    EXPECT_TRUE(Run({Act(StartMiniGame, "Puzzle3")}));
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(f.Game.Puzzle3Plates[i].Step, expected[i]);
    // Matching the fourth draw from seed 77 proves the run drew exactly three numbers.
    EXPECT_EQ(Random(1000), next);
    EXPECT_EQ(f.Game.Puzzle3StartAt, plat::Tick(Now() + 500));
  }
}

TEST_F(ItemScripts, CompletesTheNamedSceneOrRunsTheCurrentScenesOwnEvent) {
  // The scene comes from ZoneID. s1_2 is recorded both times, since duplicates are kept, and the
  // unknown s9_9 adds nothing.
  Run({Act(SceneComplete, "", "s1_2"), Act(SceneComplete, "", "s1_2"), Act(SceneComplete, "", "s9_9")});
  EXPECT_EQ(f.Game.Scenes[static_cast<size_t>(Second)].Complete, 1);
  EXPECT_EQ(f.Game.ScenesComplete, (TIntegers{Second, Second}));

  for (const char* scene : {"s1_3", "s2_11", "s0_2"}) {
    SCOPED_TRACE(scene);
    f.Game.CurrentScene = f.AddScene(scene, "");
    TLevelItem& held = Coin();
    held.Kind = 1;
    f.Game.ItemInHand = &held;
    f.Game.PlaylistTrackStart = plat::Tick(5);
    f.Game.PlaylistPauseSkipped = false;
    LogCapture log;
    // With one of these scenes current, SceneComplete runs that scene's own event instead of
    // recording s1_2, and the run ends there: the lamp stays hidden.
    EXPECT_FALSE(Run({Act(SceneComplete, "", "s1_2"), Act(ChangeVisible, "Pict_Lamp")}));
    EXPECT_EQ(Lamp().Visible, 0);
    EXPECT_EQ(f.Game.ScenesComplete.size(), 2u);
    const bool video = std::string(scene) == "s1_3";
    // Only s1_3 schedules a video, 3000 ms ahead; it also uses up the held item and empties the
    // hand.
    EXPECT_EQ(f.Game.ShowVideoAt, plat::DueTick::FromStored(video ? Now() + 3000 : 0u));
    EXPECT_EQ(held.Kind, video ? 4 : 1);
    EXPECT_EQ(f.Game.ItemInHand == nullptr, video);
    EXPECT_EQ(f.Game.PlaylistPauseSkipped, video);
    EXPECT_EQ(f.Game.PendingHistoryAt, plat::DueTick::FromStored(std::string(scene) == "s2_11" ? Now() + 3000 : 0u));
    EXPECT_EQ(f.Game.History != nullptr && f.Game.History->FileName == "Prolog2.txt", std::string(scene) == "s0_2");
    // Cleared so the next scene's checks start from unset times.
    f.Game.PendingHistoryAt = {}, f.Game.ShowVideoAt = {};
  }
}

TEST_F(ItemScripts, QueuesADelayedCaptionOrShowsItAtOnce) {
  TScriptAction later = Act(ShowCaption, "");
  later.CaptionText = u"Later";
  later.CaptionPos = {120, 40};
  later.CaptionType = 2;
  later.CaptionWidth = 280;
  later.Time = 1500;
  TScriptAction now = later;
  now.Time = 0;
  now.CaptionType = 0;
  now.CaptionText = u"Now \u00e9";
  Run({later, now});
  ASSERT_EQ(f.Game.DelayedCaptions.size(), 1u);
  const TDelayedCaption& caption = f.Game.DelayedCaptions[0];
  EXPECT_EQ(caption.DueAt, plat::Tick(Now() + 1500));
  EXPECT_EQ(caption.Duration, 5000);
  EXPECT_EQ(caption.X, 120);
  EXPECT_EQ(caption.Y, 40);
  EXPECT_EQ(caption.Text, u"Later");
  EXPECT_EQ(caption.Kind, 2);
  EXPECT_EQ(caption.Width, 280);
  // Only the immediate caption sets the bubble's end: 1000 ms plus 70 ms for each of the five
  // characters of "Now é", that is Now() + 1350. The delayed one waits in DelayedCaptions with its
  // own 5000 ms duration.
  EXPECT_EQ(f.Game.HintBubbleEnd, plat::DueTick(plat::Tick(Now() + 1000 + 70 * 5)));
}

// A caption with no words shows nothing and stamps nothing, yet after a bubble of the same press
// it gave that bubble an end of its own: a bubble's second cut the words short, another style's
// five seconds drew them out.
TEST_F(ItemScripts, ACaptionThatShowsNothingLeavesTheWordsUpTheirEnd) {
  for (const uint8_t type : {0, 4}) {
    SCOPED_TRACE(static_cast<int>(type));
    TScriptAction bubble = Act(ShowCaption, "");
    bubble.CaptionText = u"Mind";
    TScriptAction empty = Act(ShowCaption, "");
    empty.CaptionType = type;
    Run({bubble, empty});
    // The bubble's "Mind" gives 1000 + 70 * 4 = 1280 ms, and the empty caption after it leaves
    // that end as it is.
    EXPECT_EQ(f.Game.HintBubbleEnd, plat::DueTick(plat::Tick(Now() + 1000 + 70 * 4)));
  }
}

TEST_F(ItemScripts, PlaysDropsAndMovesAsTold) {
  f.RegisterEffect("efGlow.xml");
  TScriptAction effect = Act(RunEffect, "efGlow.xml");
  effect.ListNumber = 2;
  effect.Pos = {70, 80};
  TScriptAction move = Act(MoveItem, "Item_Far", "s1_2", "", 100);
  move.StartPos = {1, 2};
  move.EndPos = {3, 4};
  move.TimeMoving = 400;
  TScriptAction drop = Act(DropEffect, "efGlow.xml", "s1_1", "", 0);
  drop.ListNumber = 2;
  // ListNumber 2 and the scene s1_1 name the list Game2_s1_1. The move starts 100 ms ahead and
  // ends 400 ms after that, at Now() + 500. The sound is due 250 ms ahead.
  Run({effect, move, Act(PlaySound, "Click", "", "", 250)});
  const TZanParticleEffect* glow = f.Effects.GetEffectFromList("efGlow.xml", "Game2_s1_1");
  ASSERT_NE(glow, nullptr);
  EXPECT_EQ(glow->StartTime.Ms(), Now());
  const TLevelItem& far = f.Entry(Second, "Item_Far");
  EXPECT_EQ(far.FlightFrom, (TPoint{1, 2}));
  EXPECT_EQ(far.FlightTo, (TPoint{3, 4}));
  EXPECT_EQ(far.FlightStart, plat::Tick(Now() + 100));
  EXPECT_EQ(far.FlightEnd, plat::Tick(Now() + 500));
  EXPECT_EQ(far.Flying, 1);
  ASSERT_EQ(f.Sound.Effects.size(), 1u);
  EXPECT_EQ(f.Sound.Effects[0].Due, plat::Tick(Now()) + 250);
  Run({drop});
  // The drop names the same effect and list number, so it removes the instance the RunEffect made.
  EXPECT_EQ(f.Effects.GetEffectFromList("efGlow.xml", "Game2_s1_1"), nullptr);
}

// Effects whose path is written by the script: each compared with the path its text gives.
class ItemScriptPaths : public ItemScripts {
protected:
  // Each effect is registered under its name with two piecewise path functions, FPath and FPath2,
  // which a RunEffect action of that name overwrites with a path of its own.
  ItemScriptPaths() {
    for (const char* name : {"efs1_7_1_Kuvshin.xml", "efKatakomb_Butilka.xml"}) {
      TMemoryStream stream(PathEffect(name));
      auto effect = std::make_unique<TZanParticleEffect>();
      effect->LoadFromStream(&stream);
      effect->KeyName = name;
      effect->SourceName = name;
      f.Effects.RegisterEffect(std::move(effect), name);
    }
  }

  // Both functions start as the same placeholder path from (0,0) to (1,1), so any match with the
  // expected script comes from the action.
  static std::string PathEffect(const std::string& name) {
    const char* path = "<Script>Path (0,0) -- (1,1); Ending Stop (1,1);</Script>";
    return "<ParticleEffect Name=\"" + name + "\"><Functions><Function Name=\"FPath\" Dim=\"2\" Type=\"piecewise\">" +
           path + "</Function><Function Name=\"FPath2\" Dim=\"2\" Type=\"piecewise\">" + path +
           "</Function></Functions><Morphs/><Particles><Particle Name=\"P\"/></Particles><ParticleSystems/></ParticleEffect>";
  }

  void ExpectPath(const std::string& effect, const char* function, const std::string& script) {
    const TZanParticleEffect* instance = f.Effects.GetEffectFromList(effect, "Game0_s1_1");
    ASSERT_NE(instance, nullptr);
    const auto* actual = dynamic_cast<const TZanPiecewiseFunc*>(instance->GetFunction(instance->IndexOfFunction(function)));
    ASSERT_NE(actual, nullptr);
    TZanPiecewiseFunc expected;
    expected.SetScript(script);
    ASSERT_EQ(actual->Pieces.size(), expected.Pieces.size()) << script;
    // The sample times go past 1000 ms so that the part after the path and its Ending are compared
    // as well.
    for (uint32_t t : {0u, 250u, 500u, 900u, 1000u, 2000u, 3000u}) {
      SCOPED_TRACE(t);
      EXPECT_EQ(actual->GetValue(t, false).X, expected.GetValue(t, false).X);
      EXPECT_EQ(actual->GetValue(t, false).Y, expected.GetValue(t, false).Y);
    }
    EXPECT_EQ(actual->Ending.X, expected.Ending.X);
    EXPECT_EQ(actual->Ending.Y, expected.Ending.Y);
  }
};

TEST_F(ItemScriptPaths, TheJugsWaterFliesToTheJugsSlotWhenTheJugIsNotTheLastItem) {
  TLevelItem& jug = Coin();
  jug.ItemsID = "Item_S1_JugWaterQuest";
  jug.FlightTo = {208, 560};
  jug.PanelPictureSize = {31, 41};
  for (bool jugFirst : {false, true}) {
    SCOPED_TRACE(jugFirst);
    f.Game.Player.Items = jugFirst ? std::vector<TLevelItem*>{&jug, &Lamp()} : std::vector<TLevelItem*>{&Lamp(), &jug};
    Run({Act(RunEffect, "efs1_7_1_Kuvshin.xml")});
    // When the jug is not the last item, the water ends at the jug's FlightTo plus half its panel
    // picture: 208 + 31 / 2 = 223 and 560 + 41 / 2 = 580. When it is the last item, the water ends
    // at (500, 400).
    const std::string to = jugFirst ? "223,580" : "500,400";
    ExpectPath("efs1_7_1_Kuvshin.xml", "FPath", "Path (500,98) ..\"0.9\" (500,98) ..\"1\"(" + to + "); Ending Stop (" + to + ");");
    // Removed so that the next pass's RunEffect makes a fresh instance to compare.
    f.Effects.DeleteEffectFromList("efs1_7_1_Kuvshin.xml", "Game0_s1_1");
  }
}

TEST_F(ItemScriptPaths, TheBottleFliesFromThePointerToTheCornerAndOverTheTop) {
  f.Pointer = {321, 123};
  Run({Act(RunEffect, "efKatakomb_Butilka.xml")});
  // The path starts at the pointer's position, (321, 123).
  ExpectPath("efKatakomb_Butilka.xml", "FPath", "Path (321,123) --\"1\" (667,479); Ending Stop (667,479);");
  ExpectPath("efKatakomb_Butilka.xml", "FPath2",
             "Path (321,123) --\"1\" (667,479) --\"1\" (667,479) --\"1\" (537,-10); Ending Stop (537,-10);");
}

TEST_F(ItemScripts, ExchangesTheHeldItemOnlyWhenOneIsHeld) {
  TLevelItem& far = f.Entry(Second, "Item_Far");
  // Both the item and the zone are written as "scene;id" pairs.
  TScriptAction exchange = Act(ChangeItem, "s1_1;Item_Coin", "s1_2;Item_Far");
  Run({exchange});  // nothing held
  EXPECT_TRUE(f.Game.Player.Items.empty());
  // With nothing in hand the exchange leaves the inventory empty and does not disable the owner.
  EXPECT_EQ(f.Entry(First, "Item_Owner").Enable, 1);

  TLevelItem& held = Coin();
  held.HomePos = {207, 567};
  f.Game.Player.Items = {&held};
  f.Game.ItemInHand = &held;
  Run({exchange});
  EXPECT_EQ(f.Game.Player.Items.back(), &far);
  EXPECT_EQ(f.Game.ItemInHand, nullptr);  // given back: it flies from the pointer to its slot
  EXPECT_EQ(held.Kind, 4);
  EXPECT_EQ(held.Visible, 0);
  // The given item is hidden, parked at (1000, 1000) and marked with kind 4, while the new item
  // flies to its slot for 1900 ms and the panel stays open 2500 ms.
  EXPECT_EQ(held.PicturePos, (TPoint{1000, 1000}));
  EXPECT_EQ(f.Entry(First, "Item_Owner").Enable, 0);
  EXPECT_EQ(far.FlyingToSlot, 1);
  EXPECT_EQ(far.FlightEnd, far.FlightStart + 1900);
  EXPECT_EQ(f.Game.PanelKeepOpenUntil, plat::Tick(Now() + 2500));
}

// An entry of another scene used to be taken with the current scene's index.
TEST_F(ItemScripts, MovesAnEntryOfAnotherSceneIntoTheInventory) {
  TScriptAction move = Act(MoveToPanel, "Item_Far", "s1_2", "", 200);
  move.StartPos = {400, 300};
  // The second action names an entry that does not exist, and it adds nothing: the inventory holds
  // one item.
  Run({move, Act(MoveToPanel, "Nothing", "s1_2")});
  TLevelItem& far = f.Entry(Second, "Item_Far");
  ASSERT_EQ(f.Game.Player.Items.size(), 1u);
  EXPECT_EQ(f.Game.Player.Items[0], &far);
  EXPECT_EQ(far.Enable, 0);
  EXPECT_EQ(far.PicturePos, (TPoint{400, 300}));
  EXPECT_EQ(far.FlightStart, plat::Tick(Now() + 200));
  // The flight starts 200 ms ahead and lasts 1000 ms. The panel stays open until it lands and
  // holds 200 ms past that, at Now() + 1400.
  EXPECT_EQ(far.FlightEnd, plat::Tick(Now() + 1200));
  EXPECT_EQ(f.Game.PanelKeepOpenUntil, plat::Tick(Now() + 1200));
  EXPECT_EQ(f.Game.PanelHolds, std::vector<plat::Tick>{plat::Tick(Now() + 1400)});
  EXPECT_TRUE(f.Game.PanelOpenStart.IsSet());
}

}  // namespace
