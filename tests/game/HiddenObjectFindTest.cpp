#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/ZanLogEngine.h"
#include "game/GameStates.h"
#include "game/MainGame.h"
#include "interface/ZanForm.h"
#include "support/HiddenObjectPlayFixture.h"
#include "support/HintStarsEffect.h"
#include "support/LogCapture.h"

namespace {

using FindWorld = HiddenObjectPlayFixture;

std::string Zone(const char* id, const char* flags) {
  return std::string("<Zones><Zone ItemsID=\"") + id + "\" ZonesID=\"" + id + "\" " + flags +
         " Poligon1=\"(0,0)(10,0)(10,10)(0,10)\"/></Zones>";
}

}  // namespace

// What a left click on the screen finds, or counts as a miss. A find is an act of the press:
// the second press of a double click on a thing used to count as a miss, or find what lay
// under it, since nothing told the shell that its run had found something already.
TEST(TGame_MouseDownInMiniGame, FindsTheFirstLayerHitOrCountsAMiss) {
  using F = FindWorld;
  struct Case {
    const char* Name;
    std::function<void(FindWorld&)> Arrange;
    TPoint At;
    int32_t Found;  // -1 none
    size_t Misses;
  };
  const Case cases[] = {
      {"a layer's middle", [](F&) {}, {50, 65}, F::Lamp, 0},
      {"its far corner, edges included", [](F&) {}, {60, 70}, F::Lamp, 0},
      {"just past it", [](F&) {}, {61, 70}, -1, 1},
      {"overlapping layers: the first in the table only", [](F& f) { f.Layer(F::VaseLayer).Left = 45, f.Layer(F::VaseLayer).Top = 62; },
       {50, 65}, F::Lamp, 0},
      {"the opaque half of the locked key, hit on its alpha", [](F&) {}, {402, 305}, F::Key, 0},
      {"the key's clear half, inside its rectangle", [](F&) {}, {407, 305}, -1, 1},
      {"a layer already clicked", [](F& f) { f.Layer(F::Lamp).Flying = true; }, {50, 65}, -1, 1},
      {"the hidden glasses button's rectangle over a layer",
       [](F& f) {
         f.Interface.SetObjectProperty("WGame_TFGlassesSmall", "Visible", "False");
         f.Layer(F::Lamp).Left = 750, f.Layer(F::Lamp).Top = 515;
       },
       {760, 520}, -1, 0},
      {"glasses on, a layer without sparkles", [](F& f) { f.Game.HOMode = 1; }, {50, 65}, -1, 1},
      {"glasses on, a layer with sparkles",
       [](F& f) { f.Game.HOMode = 1, f.Layer(F::Lamp).Sparkles = {{"StarOnHOItem_0_0", 50, 65}}; }, {50, 65}, F::Lamp,
       0},
      {"the message window on top", [](F& f) { f.Interface.ShowModal("WMessageWindow"); }, {50, 65}, -1, 0},
      {"the penalty running", [](F& f) { f.Game.MousePenaltyEnd = plat::Tick(T) + 100; }, {50, 65}, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    FindWorld f;
    c.Arrange(f);
    f.ClickAt(c.At);
    EXPECT_EQ(f.Found(), c.Found < 0 ? std::vector<int32_t>{} : std::vector<int32_t>{c.Found});
    EXPECT_EQ(f.Game.ClickTimes.size(), c.Misses);
    EXPECT_EQ(f.Sounds("FindHOItem"), c.Found < 0 ? 0 : 1);
    EXPECT_EQ(f.Game.PressActed, c.Found >= 0);
    EXPECT_EQ(f.Log.Log().ErrorsCount, 0);
  }
}

// The layer hides under its click effect for 600 ms, then flies 1500 ms to the middle of its
// goal; a label of a group is recounted, one of its own struck out, 1100 ms after the click.
TEST(TGame_ClickOnItemInHO, StartsTheClickEffectTheFlightAndTheGoalUpdate) {
  FindWorld f;
  TMiniGamePict& lamp = f.Layer(FindWorld::Lamp);
  lamp.Sparkles = {{"StarOnHOItem_0_0", 0, 0}, {"StarOnHOItem_0_1", 0, 0}};
  f.Effects.AddEffectToList("StarOnHOItem_0_0", "Game15_t1_ho", "efStarOnQuest.xml", T, 0, 0);
  f.Effects.AddEffectToList("StarOnHOItem_0_9", "Game15_t1_ho", "efStarOnQuest.xml", T, 0, 0);
  LogCapture log;
  f.ClickAt({50, 65});

  // The 30 x 24 fly picture starts centred on the 20 x 10 lamp at (40, 60).
  EXPECT_EQ(lamp.FromX, 35);
  EXPECT_EQ(lamp.FromY, 53);
  EXPECT_EQ(lamp.ToX, lamp.TargetX - 15);
  EXPECT_EQ(lamp.ToY, lamp.TargetY - 12);
  EXPECT_TRUE(lamp.Flying);
  EXPECT_EQ(lamp.ShowFrom, plat::Tick(T + 600));
  EXPECT_EQ(lamp.FlightStart, plat::Tick(T + 600));
  EXPECT_EQ(lamp.FlightEnd, plat::Tick(T + 2100));
  EXPECT_EQ(lamp.CrossOutStart, plat::Tick(T + 1100));
  EXPECT_TRUE(f.Game.GoalQueue.empty());
  const TZanParticleEffect* click = f.Instance("Click0", "Game2_t1_ho");
  ASSERT_NE(click, nullptr);
  EXPECT_EQ(click->X, 50);
  EXPECT_EQ(click->Y, 65);
  EXPECT_EQ(click->StartTime.Ms(), T.Ms());
  // Its own sparkles go; another layer's stay.
  EXPECT_EQ(f.Instance("StarOnHOItem_0_0", "Game15_t1_ho"), nullptr);
  EXPECT_NE(f.Instance("StarOnHOItem_0_9", "Game15_t1_ho"), nullptr);
  EXPECT_FALSE(log.Contains("DeleteEffectFromList"));

  f.ClickAt({204, 214}, T + 50);
  const TMiniGamePict& coin = f.Layer(FindWorld::Coin1);
  EXPECT_EQ(coin.FromX, 200);
  EXPECT_EQ(coin.FromY, 210);
  EXPECT_FALSE(coin.CrossOutStart.IsSet());
  ASSERT_EQ(f.Game.GoalQueue.size(), 1u);
  EXPECT_EQ(f.Game.GoalQueue[0].Due, plat::Tick(T + 1150));
  EXPECT_EQ(f.Game.GoalQueue[0].Layer, FindWorld::Coin1);
  EXPECT_FALSE(f.Game.HOCompleteAt.IsSet());
}

// Every piece under the pointer is taken, each with its sound and its completion check; the
// screen completes when every set is done.
TEST(TGame_MouseDownInMiniGame, TakesEveryPieceUnderThePointer) {
  FindWorld f;
  f.Game.StartMiniGame(FindWorld::PieFile, f.Pie, 2);
  f.Game.CurrentScene = f.Pie;
  std::vector<TMiniGamePictPie>& sets = f.Game.Level.HOPieSets;
  THOPiece& a = sets[0].Pieces[0];  // 10 x 10 at (100, 120)
  THOPiece& b = sets[0].Pieces[1];  // 12 x 8, hit on its opaque left half
  b.X = 102, b.Y = 122;
  f.ClickAt({110, 125});  // a's edge, b's clear half
  EXPECT_FALSE(a.ToFind);
  EXPECT_TRUE(b.ToFind);
  EXPECT_TRUE(f.Game.PressActed);
  f.ClickAt({104, 124}, T + 10);  // b's opaque half
  EXPECT_FALSE(b.ToFind);
  EXPECT_EQ(b.StampAt, plat::Tick(T + 10 + 1250));
  EXPECT_EQ(f.Sounds("FindHOItem"), 2);
  EXPECT_TRUE(f.Game.ClickTimes.empty());
  EXPECT_TRUE(sets[0].Done);
  EXPECT_FALSE(sets[1].Done);
  EXPECT_FALSE(f.Game.HOCompleteAt.IsSet());
  ASSERT_EQ(f.Shell.MoveEffects.size(), 2u);
  const FakeGameShell::MoveEffect& flight = f.Shell.MoveEffects[1];
  EXPECT_EQ(flight.Name, "Move0_1");
  EXPECT_EQ(f.Shell.MoveEffectCalls[1], "Move0_1 Game2_t1_pie efMoveItem.xml pieBPanel.png");
  EXPECT_EQ(flight.From, (TPoint{108, 126}));
  EXPECT_EQ(flight.To, (TPoint{sets[0].PanelOriginX + 45 + 2, sets[0].PanelOriginY + 27 + 2}));
  EXPECT_EQ(flight.Time, 700);
  EXPECT_EQ(flight.StartTime, plat::Tick(T + 10 + 600));
  EXPECT_EQ(flight.SizeFrom, 1.0);
  EXPECT_EQ(flight.SizeTo, 1.0);
  const TZanParticleEffect* click = f.Instance("Click0_1", "Game2_t1_pie");
  ASSERT_NE(click, nullptr);
  EXPECT_EQ(click->X, 108);

  // Two pieces lying on each other are taken by one click.
  THOPiece& c = sets[1].Pieces[0];
  c.X = 300, c.Y = 300;
  sets[1].Pieces.push_back(c);
  f.ClickAt({304, 304}, T + 20);
  EXPECT_FALSE(sets[1].Pieces[0].ToFind);
  EXPECT_FALSE(sets[1].Pieces[1].ToFind);
  EXPECT_EQ(f.Sounds("FindHOItem"), 4);
  EXPECT_TRUE(sets[1].Done);
  EXPECT_EQ(f.Game.HOCompleteAt, plat::Tick(T + 20 + 2000));
}

// Two layers the story holds back while their zone is there; a scene that lacks the zone is
// bad data: the click ends with its error and nothing is counted.
TEST(TGame_MouseDownInMiniGame, TheStoryHoldsTwoLayersBackByTheirZones) {
  struct Case {
    const char* Scene;
    const char16_t* Layer;
    std::string Zones;
    bool Found;
    size_t Misses;
    bool Error;
  };
  const Case cases[] = {
      {"s0_2_1", u"kruk", Zone("Zone_S0_2_1_Rak1", "Visible=\"True\""), false, 1, false},
      {"s0_2_1", u"kruk", Zone("Zone_S0_2_1_Rak1", "Visible=\"False\""), true, 0, false},
      {"s0_2_1", u"kruk", "", false, 0, true},
      {"s0_2_1", u"hook", "", true, 0, false},
      {"s1_1_2", u"postage stamp", Zone("Zone_S1_1_2_mail", "Enable=\"True\""), false, 1, false},
      {"s1_1_2", u"postage stamp", Zone("Zone_S1_1_2_mail", "Enable=\"False\""), true, 0, false},
      {"s1_1_2", u"postage stamp", "", false, 0, true},
      {"t2", u"kruk", "", true, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Scene) + " " + c.Zones);
    FindWorld f;
    f.SceneWithLayer(c.Scene, c.Layer, c.Zones);
    f.ClickAt({106, 106});
    EXPECT_EQ(f.Found().size(), c.Found ? 1u : 0u);
    EXPECT_EQ(f.Game.ClickTimes.size(), c.Misses);
    EXPECT_EQ(f.Log.Contains("TGame.MouseDownInMiniGame"), c.Error);
  }
}

// The tenth object found in the first hidden-object screen puts the glasses on, once.
TEST(TGame_ClickOnItemInHO, TheTenthFindOfTheFirstScreenTeachesTheGlasses) {
  struct Case {
    const char* Name;
    int32_t FoundBefore;
    uint8_t HintShown;
    bool Lesson;
  };
  const Case cases[] = {{"ninth", 8, 0, false}, {"tenth", 9, 0, true}, {"tenth, lesson given", 9, 1, false},
                        {"eleventh", 10, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    FindWorld f;
    const int32_t scene = f.SceneWithLayer("s0_2_1", u"cup", Zone("Zone_S0_2_1_Rak1", "Visible=\"False\""));
    for (int32_t k = 0; k < 12; ++k) {
      TMiniGamePict layer = f.Game.Level.HOPictures.back();
      layer.Left = 300 + 20 * k;
      layer.FlightStart = k < c.FoundBefore ? plat::DueTick(T + -100) : plat::DueTick();
      layer.SceneIndex = scene;
      f.Game.Level.HOPictures.push_back(layer);
    }
    f.Game.GlassesHintShown = c.HintShown;
    f.ClickAt({106, 106});
    EXPECT_EQ(f.Game.HONextMode, c.Lesson ? 1 : 0);
    EXPECT_EQ(f.Game.GlassesSwitchEnd, plat::DueTick::FromStored(c.Lesson ? (T + 1000).Ms() : 0u));
    EXPECT_EQ(f.Game.MessageKey, c.Lesson ? "Hint2" : "");
    EXPECT_EQ(f.Widget("WMessageWindow_LText", "Caption"), c.Lesson ? "Put the glasses on" : "");
    EXPECT_EQ(f.Game.GlassesHintShown, c.Lesson ? 1 : c.HintShown);
  }
}

// The oldest missed click is forgotten 2000 ms later (one a frame); the fifth remembered miss
// starts the penalty.
TEST(TGame_MouseDownInMiniGame, FiveMissesWithinTwoSecondsStartThePenalty) {
  struct Case {
    const char* Name;
    std::vector<uint32_t> Misses;  // after T
    bool Penalty;
  };
  const Case cases[] = {{"five within two seconds", {0, 400, 800, 1200, 1600}, true},
                        {"the fifth exactly two seconds after the first", {0, 500, 1000, 1500, 2000}, true},
                        {"four, a pause, one", {0, 100, 200, 300, 2500}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    FindWorld f;
    plat::Tick now = T;
    for (const uint32_t miss : c.Misses) {
      for (; plat::EarlierThan(now, T + miss); now += 100) {
        f.At(now);
        f.Game.TickMiniGame(now);
      }
      f.ClickAt({700, 300}, T + miss);
    }
    EXPECT_EQ(f.Game.MousePenaltyEnd, plat::DueTick::FromStored(c.Penalty ? (T + c.Misses.back() + 6000).Ms() : 0u));
    EXPECT_EQ(f.Shell.Warps.size(), c.Penalty ? 1u : 0u);
  }
}

// The pointer is thrown 300 pixels diagonally towards the middle of the screen, from where the
// system has it, under an effect of its quadrant.
TEST(TGame_AddPenalty, ThrowsThePointerTowardsTheMiddle) {
  struct Case {
    TPoint At;
    const char* Template;
    TPoint Throw;
  };
  const Case cases[] = {{{400, 300}, "efCrazyMouse_LT.xml", {300, 300}},
                        {{401, 300}, "efCrazyMouse_RT.xml", {-300, 300}},
                        {{400, 301}, "efCrazyMouse_LB.xml", {300, -300}},
                        {{401, 301}, "efCrazyMouse_RB.xml", {-300, -300}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Template);
    FindWorld f;
    f.Pointer = c.At;
    f.Shell.Cursor = {c.At.X + 1, c.At.Y + 2};  // the system's own reading
    f.Game.AddPenalty(c.At);
    const TPoint thrown{c.At.X + 1 + c.Throw.X, c.At.Y + 2 + c.Throw.Y};
    EXPECT_EQ(f.Game.MousePenaltyEnd, plat::Tick(T + 6000));
    EXPECT_EQ(f.PenaltyPos, thrown);
    EXPECT_EQ(f.Pointer, thrown);
    EXPECT_EQ(f.Shell.Warps, std::vector<TPoint>{thrown});
    const TZanParticleEffect* effect = f.Instance("MousePenalty", "Game2_t1_ho");
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->SourceName, c.Template);
    EXPECT_EQ(effect->X, c.At.X + 24);
    EXPECT_EQ(effect->Y, c.At.Y + 28);
  }
}

// A penalty is its search's alone. Every way off the screen (the way back, the title, a story, a
// scene the pause was opened over) leaves it behind; the windows that open over the search and
// hand it back (the pause, the book, the scroll) do not. Its end takes its effect off the list it
// was put on, whatever scene is current by then: through the scene current then it took it off
// another list ("Effect does not exists") and left the stars on the search's for the next visit.
TEST(TGame_MousePenalty, BelongsToItsSearchAndEndsOnTheListItWasPutOn) {
  struct Case {
    const char* Name;
    std::function<void(FindWorld&)> Leave;
    bool LeftBehind;
  };
  const auto over = [](uint8_t state) {
    return [state](FindWorld& f) { f.Game.PrevState = f.Game.State, f.Game.State = state; };
  };
  const Case cases[] = {
      {"still searching", [](FindWorld&) {}, false},
      {"the pause over it", over(game_state::Menu), false},
      {"the book over it", over(game_state::Book), false},
      {"the scroll over it", over(game_state::Tattoos), false},
      {"the way back", [](FindWorld& f) { f.Game.ShowScene(f.T1, false), f.Game.State = game_state::GamePlay; }, true},
      {"the title", [](FindWorld& f) { f.Game.State = game_state::Title; }, true},
      {"a story", [](FindWorld& f) { f.Game.State = game_state::History; }, true},
      {"the pause over the scene moved to",
       [](FindWorld& f) {
         f.Game.ShowScene(f.T1, false);
         f.Game.State = game_state::Menu, f.Game.PrevState = game_state::GamePlay;
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    FindWorld f;
    f.Game.State = game_state::MiniGame;
    f.Pointer = {200, 200};
    f.Game.AddPenalty(f.Pointer);
    ASSERT_NE(f.Instance("MousePenalty", "Game2_t1_ho"), nullptr);
    c.Leave(f);
    EXPECT_EQ(f.Game.MousePenaltyLeftBehind(), c.LeftBehind);
    LogCapture log;
    f.Game.EndMousePenalty();
    EXPECT_FALSE(f.Game.MousePenaltyEnd.IsSet());
    EXPECT_EQ(f.Instance("MousePenalty", "Game2_t1_ho"), nullptr);
    EXPECT_EQ(log.Log().WarningsCount + log.Log().ErrorsCount, 0) << ::testing::PrintToString(log.Messages());
    EXPECT_FALSE(f.Game.MousePenaltyLeftBehind()) << "ended, it is nowhere";
  }
}

// The last object found: the window is due 2000 ms later, and glasses that are on come off
// after 500 ms. The count screen completes on its twentieth find, whatever is left.
TEST(TGame_CheckCompleteMiniGame, TheLastFindArmsTheWindow) {
  struct Case {
    const char* Name;
    bool CountScreen;
    int32_t Mode;
    int32_t Left;  // layers left before the click, the clicked one included
    int32_t FoundCount;
    bool Complete;
  };
  const Case cases[] = {{"one of two left", false, 0, 2, 0, false},
                        {"the last one", false, 0, 1, 0, true},
                        {"the last one, glasses on", false, 1, 1, 0, true},
                        {"s2_9, the nineteenth", true, 0, 1, 18, false},
                        {"s2_9, the twentieth with more left", true, 0, 3, 19, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    FindWorld f;
    const int32_t spoon = c.CountScreen ? f.LayerIn(f.Count, u"spoon") : -1;
    if (!c.CountScreen) f.FindAllBut(FindWorld::VaseLayer);
    if (c.Left == 2) f.Layer(FindWorld::Lamp).FlightStart = {}, f.Layer(FindWorld::Lamp).Visible = true;
    for (int32_t k = 1; c.CountScreen && k < c.Left; ++k) f.Game.Level.HOPictures.push_back(f.Layer(spoon));
    f.Game.HOMode = c.Mode, f.Game.HONeeded = 2, f.Game.HOPlaced = 0;
    if (c.Mode == 1) f.Layer(FindWorld::VaseLayer).Sparkles = {{"none", 0, 0}};
    f.Game.FoundCount = c.FoundCount;
    f.ClickAt(c.CountScreen ? TPoint{106, 106} : TPoint{506, 106});
    EXPECT_EQ(f.Game.HOCompleteAt, plat::DueTick::FromStored(c.Complete ? (T + 2000).Ms() : 0u));
    EXPECT_EQ(f.Game.HOGlassesAt.ToStored(), c.Complete && c.Mode == 1 ? (T + 500).Ms() : 0u);
    EXPECT_EQ(f.Game.HOPlaced, c.Complete && !c.CountScreen ? 2 : 0);
    if (!c.CountScreen) continue;
    // Counted at once, without a flight.
    EXPECT_FALSE(f.Layer(spoon).Visible);
    EXPECT_FALSE(f.Layer(spoon).Flying);
    EXPECT_EQ(f.Game.FoundCount, c.FoundCount + 1);
    EXPECT_EQ(f.Widget("WGame_TFTools_TFHOItems_L13", "Caption"),
              "Find them all (" + std::to_string(c.FoundCount + 1) + "/20)");
  }
}

// A find whose flight started on tick 0 read as still to find, so the last find never armed the
// completion; glasses due to come off on tick 0 stayed on.
TEST(TGame_CheckCompleteMiniGame, AFindAndTheGlassesLandingOnTickZeroOrTheLastTickCount) {
  for (const uint32_t on : {0u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(on);
    FindWorld f;
    f.FindAllBut(FindWorld::VaseLayer);
    TMiniGamePict& lamp = f.Layer(FindWorld::Lamp);
    lamp.FlightStart = {}, lamp.Visible = true;
    f.ClickAt({50, 65}, plat::Tick(on - 600));  // its flight starts 600 ms later
    EXPECT_EQ(lamp.FlightStart, plat::DueTick(plat::Tick(on)));
    f.Game.HOMode = 1, f.Game.HONextMode = 1;
    f.Layer(FindWorld::VaseLayer).Sparkles = {{"none", 0, 0}};
    f.ClickAt({506, 106}, plat::Tick(on - 500));  // the glasses come off 500 ms later
    EXPECT_EQ(f.Game.HOCompleteAt, plat::DueTick(plat::Tick(on + 1500)));
    f.At(plat::Tick(on + 1));
    f.Game.TickMiniGame(plat::Tick(on + 1));
    EXPECT_FALSE(f.Game.HOGlassesAt.IsSet());
    EXPECT_TRUE(f.Game.GlassesSwitchEnd.IsSet()) << "the glasses are coming off";
  }
}

// The win was kept only as the window opened, two seconds after the last find: a program ended
// meanwhile started again with the whole search to do. Every kind of screen keeps it at its
// last find, showing nothing of it before the window; the window and its answer give nothing
// twice.
TEST(TGame_CheckCompleteMiniGame, TheLastFindKeepsAndSavesTheWin) {
  enum class Kind { List, Glasses, Count, Pieces };
  for (const Kind kind : {Kind::List, Kind::Glasses, Kind::Count, Kind::Pieces}) {
    SCOPED_TRACE(static_cast<int>(kind));
    FindWorld f;
    f.Interface.AddObject("WHOComplete", "", "TZanForm");
    int32_t scene = f.HO;
    TPoint last{506, 106};
    if (kind == Kind::Count) {
      scene = f.Count;
      f.LayerIn(f.Count, u"spoon");
      f.Game.FoundCount = 19;
      last = {106, 106};
    } else if (kind == Kind::Pieces) {
      f.Game.StartMiniGame(FindWorld::PieFile, f.Pie, 2);
      scene = f.Game.CurrentScene = f.Pie;
      THOPiece& c = f.Game.Level.HOPieSets[1].Pieces[0];
      c.X = 300, c.Y = 300;
      f.ClickAt({105, 125});
      f.ClickAt({302, 322});
      last = {304, 304};
    } else {
      f.FindAllBut(FindWorld::VaseLayer);
      if (kind == Kind::Glasses) f.Game.HOMode = 1, f.Layer(FindWorld::VaseLayer).Sparkles = {{"none", 0, 0}};
    }
    TScene& won = f.Game.Scenes[static_cast<size_t>(scene)];
    TLevelItem reward;
    reward.ItemsID = "Item_Reward";
    reward.Kind = 1;
    reward.PictureOnPanel = "reward.png";
    won.Items.push_back(reward);
    won.ShowAfterHOItems = {static_cast<int32_t>(won.Items.size() - 1)};
    const TLevelItem* given = &won.Items.back();
    ASSERT_TRUE(f.Shell.SavePlayerCalls.empty());

    f.ClickAt(last, T + 100);
    ASSERT_EQ(f.Game.HOCompleteAt, plat::DueTick(T + 2100));
    EXPECT_EQ(won.Complete, 1);
    EXPECT_EQ(f.Game.ScenesComplete, TIntegers{scene});
    ASSERT_EQ(f.Shell.SavePlayerCalls.size(), 1u) << "the win is not saved at its last find";
    EXPECT_FALSE(f.Shell.SavePlayerCalls[0].HeaderOnly);
    ASSERT_EQ(f.Game.Player.Items, std::vector<TLevelItem*>{const_cast<TLevelItem*>(given)});
    // Until the window, the screen looks as it did: the reward off the panel, the inventory
    // closed at the bottom edge.
    EXPECT_EQ(given->OnPanel, 0);
    EXPECT_EQ(f.Interface.GetTopModal(), nullptr);
    f.Pointer = {400, 597};
    f.Game.MouseMoveInMiniGame();
    EXPECT_FALSE(f.Game.PanelOpenStart.IsSet()) << "the inventory opens over the won screen";

    for (const plat::Tick now : {T + 2100, T + 2101}) {
      f.At(now);
      f.Game.TickMiniGame(now);
    }
    ASSERT_NE(f.Interface.GetTopModal(), nullptr);
    EXPECT_EQ(f.Interface.GetTopModal()->Name(), "WHOComplete");
    EXPECT_EQ(f.Shell.SavePlayerCalls.size(), 1u);
    f.Game.WHOComplete_BOk();
    EXPECT_EQ(f.Game.Player.Items.size(), 1u) << "the reward given twice";
    EXPECT_EQ(given->OnPanel, 1);
    EXPECT_EQ(f.Game.ScenesComplete, TIntegers{scene});
  }
}

// The completion window shows up to two rewards, each later flying from the middle of its
// label; two scenes are left for the story to complete.
TEST(TGame_CreateSceneComplete, OpensTheWindowWithItsRewards) {
  struct Case {
    const char* Scene;
    int32_t Rewards;
    std::vector<bool> Shown;  // LItem1 to LItem3
  };
  const Case cases[] = {{"t1_ho", 0, {true, true, true}},     {"t1_ho", 1, {true, false, false}},
                        {"t1_ho", 2, {false, true, true}},    {"t1_ho", 3, {true, true, true}},
                        {"s1_7_1", 1, {true, false, false}},  {"s4_11_1", 0, {true, true, true}},
                        {"s2_9", 0, {true, true, true}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Scene) + " " + std::to_string(c.Rewards));
    FindWorld f;
    f.Interface.AddObject("WHOComplete", "", "TZanForm");
    f.Place("WHOComplete", 100, 50, 400, 300);
    for (int32_t n = 1; n <= 3; ++n) {
      const std::string label = "WHOComplete_LItem" + std::to_string(n);
      f.Interface.AddObject(label, "", "TZanLabel");
      f.Place(label, 70 * n, 40, 64, 60);
      f.Interface.SetObjectProperty(label, "Visible", "True");
    }
    f.Interface.AddObject("WHOComplete_LItemsFound", "", "TZanLabel");
    const int32_t s1_7 = f.AddScene("s1_7", "<Perehods><Perehod ItemsID=\"s1_7-s1_7_1\" SceneID=\"s1_7_1\"/>"
                                            "<Perehod ItemsID=\"s1_7-s1_7_2\" SceneID=\"s1_7_2\" Visible=\"False\" "
                                            "Enable=\"False\"/></Perehods>");
    const std::string id = c.Scene;
    // What winning "s4_11_1" changes in the scene it opens from.
    if (id == "s4_11_1")
      f.AddScene("s4_11", "<Zones><Z ItemsID=\"Z\" ZonesID=\"Zone_S4_11_ForSafety\"/></Zones><Perehods>"
                          "<P ItemsID=\"s4_11-s4_11_1_2\"/><P ItemsID=\"s4_11-s4_11_1\"/></Perehods>");
    const int32_t scene = id == "t1_ho" ? f.HO : id == "s2_9" ? f.Count : f.AddScene(id, "");
    f.Game.CurrentScene = scene;
    TScene& s = f.Game.Scenes[static_cast<size_t>(scene)];
    s.AfterHOCaption = u"Well done";
    for (int32_t k = 0; k < c.Rewards; ++k) {
      TLevelItem reward;
      reward.ItemsID = "Item_" + std::to_string(k);
      reward.PictureOnPanel = "reward" + std::to_string(k) + ".png";
      reward.PictureSize = {20, 30};
      s.Items.push_back(reward);
      s.ShowAfterHOItems.push_back(static_cast<int32_t>(s.Items.size() - 1));
    }
    if (c.Scene == std::string("s2_9")) f.Effects.AddEffectToList("efS2_9_Loshka.xml", "Game2_s2_9", "efS2_9_Loshka.xml", T, 0, 0);
    f.Game.CreateSceneComplete();

    EXPECT_EQ(f.Interface.GetTopModal()->Name(), "WHOComplete");
    EXPECT_EQ(f.Widget("WHOComplete_LItemsFound", "Caption"), "Well done");
    EXPECT_EQ(f.Sounds("HOComplete"), 1);
    const bool byStory = c.Scene == std::string("s1_7_1") || c.Scene == std::string("s4_11_1");
    EXPECT_EQ(s.Complete, byStory ? 0 : 1);
    EXPECT_EQ(f.Game.ScenesComplete, byStory ? TIntegers{} : TIntegers{scene});
    for (int32_t n = 1; n <= 3; ++n)
      EXPECT_EQ(f.Widget("WHOComplete_LItem" + std::to_string(n), "Visible"), c.Shown[static_cast<size_t>(n - 1)] ? "True" : "False") << n;
    if (c.Rewards == 1 || c.Rewards == 2) {
      const int32_t first = c.Rewards == 1 ? 1 : 2;
      for (int32_t k = 0; k < c.Rewards; ++k) {
        const std::string label = "WHOComplete_LItem" + std::to_string(first + k);
        const TLevelItem& reward = s.Items[static_cast<size_t>(s.ShowAfterHOItems[static_cast<size_t>(k)])];
        EXPECT_EQ(f.Widget(label, "Picture"), reward.PictureOnPanel);
        EXPECT_EQ(f.Widget(label, "MouseDownPicture"), reward.PictureOnPanel);
        EXPECT_EQ(reward.PicturePos, (TPoint{100 + 70 * (first + k) + 32 - 10, 50 + 40 + 30 - 15}));
      }
    }
    TLevelItem* way1 = nullptr;
    TLevelItem* way2 = nullptr;
    f.Game.GetItemInScene(s1_7, "s1_7-s1_7_1", way1, 0);
    f.Game.GetItemInScene(s1_7, "s1_7-s1_7_2", way2, 0);
    const bool switched = c.Scene == std::string("s1_7_1");
    EXPECT_EQ(way1->Visible + way1->Enable, switched ? 0 : 2);
    EXPECT_EQ(way2->Visible + way2->Enable, switched ? 2 : 0);
    EXPECT_EQ(f.Instance("efS2_9_Loshka.xml", "Game2_s2_9"), nullptr);
    EXPECT_EQ(f.Log.Log().ErrorsCount, 0);
  }
}

// The tick opens the window once its time has passed.
TEST(TGame_CreateSceneComplete, RunsWhenTheTickPassesItsTime) {
  FindWorld f;
  f.Interface.AddObject("WHOComplete", "", "TZanForm");
  f.FindAllBut(FindWorld::VaseLayer);
  f.ClickAt({506, 106});
  for (const plat::Tick now : {T + 2000, T + 2001}) {
    f.At(now);
    f.Game.TickMiniGame(now);
  }
  EXPECT_FALSE(f.Game.HOCompleteAt.IsSet());
  EXPECT_EQ(f.Interface.GetTopModal()->Name(), "WHOComplete");
  EXPECT_EQ(f.Game.Scenes[static_cast<size_t>(f.HO)].Complete, 1);
  // The window holds further clicks back: not even a miss.
  f.ClickAt({50, 65}, T + 2100);
  EXPECT_TRUE(f.Game.ClickTimes.empty());
}

// The last find 2000 ms before the clock wrapped armed the window on the tick 0, which read as
// "none": the window never opened and nothing was left to click to arm it again.
TEST(TGame_CreateSceneComplete, OpensOnceOnItsFrameWhenItsTimeCrossesTheWrap) {
  constexpr uint32_t Delay = 2000;
  // Due on the last tick before the wrap, on 0 and on 1; and armed on the last tick itself.
  for (const uint32_t clicked : {0u - Delay - 1, 0u - Delay, 0u - Delay + 1, 0xFFFFFFFFu}) {
    SCOPED_TRACE(clicked);
    FindWorld f;
    f.Interface.AddObject("WHOComplete", "", "TZanForm");
    f.FindAllBut(FindWorld::VaseLayer);
    f.ClickAt({506, 106}, plat::Tick(clicked));
    const uint32_t due = clicked + Delay;
    ASSERT_EQ(f.Game.HOCompleteAt, plat::Tick(due));
    for (const uint32_t now : {clicked + 1, due - 1, due}) {
      f.At(plat::Tick(now));
      f.Game.TickMiniGame(plat::Tick(now));
      EXPECT_EQ(f.Sounds("HOComplete"), 0) << now;
    }
    for (const uint32_t now : {due + 1, due + 2}) {
      f.At(plat::Tick(now));
      f.Game.TickMiniGame(plat::Tick(now));
      EXPECT_EQ(f.Sounds("HOComplete"), 1) << now;
    }
    ASSERT_NE(f.Interface.GetTopModal(), nullptr) << "no completion window for the time due at " << due;
    EXPECT_EQ(f.Interface.GetTopModal()->Name(), "WHOComplete");
    EXPECT_EQ(f.Game.Scenes[static_cast<size_t>(f.HO)].Complete, 1);
  }
}


namespace {

// The screen played frame by frame as the main window plays it: the tick, the penalty's end,
// both drawing passes. Whether the goal line of the two coins is drawn, and its label's alpha,
// are read after every frame.
struct PlayedFrames {
  FindWorld f;
  plat::Tick now = T;

  PlayedFrames() {
    RegisterHintStars(f.Effects, "efHintStars.xml");
    f.RegisterEffect("efHintStars2.xml");
    f.Surfaces.CreateSurface("Target", 800, 600, "", 0, false, 0);
    for (const char* picture : {"HOQuestItemIcon.png", "Line_crossout.png"}) f.Shell.LoadSurfFromFileOrFileFolder(picture, "");
    f.Game.HOPanelTop = f.Game.HOPanelOpenTop;
    f.Game.HOPanelOpen = 1;
  }

  bool CoinsLineDrawn() const {
    const TMiniGamePict& coin = f.Game.Level.HOPictures[FindWorld::Coin1];
    const TZanSurface& target = *f.Surfaces.FindSurface("Target");
    const auto at = static_cast<size_t>((coin.TargetY - 2) * target.RowBytes() + (coin.TargetX - coin.GoalTextWidth / 2) * 3);
    return target.Pixels[at] != 255;
  }

  std::string CoinsAlpha() const { return f.Widget("WGame_TFTools_TFHOItems_L2", "Alpha"); }

  // Frames 16 ms apart up to ms after T; each frame checks what check says.
  void Until(uint32_t ms, const std::function<void()>& check = [] {}) {
    for (; plat::EarlierThan(now, T + ms); now += 16) {
      f.At(now);
      f.Game.TickMiniGame(now);
      if (f.Game.MousePenaltyEnd.IsDue(now)) f.Game.MousePenaltyEnd = {};
      f.Surfaces.FillSurfaceByValue("Target", 255);
      f.Game.DrawMiniGamePictures("Target", 0);
      f.Game.DrawMiniGamePictures("Target", 1);
      check();
    }
  }
};

}  // namespace

// Two coins of one goal taken 0.7 s apart (after six quick misses, the dizzy pointer and Hint)
// had the goal struck when the first landed, while the second was still on its way, and the
// label's fade started again when the second landed.
TEST(TGame_MouseDownInMiniGame, AGoalOfTwoIsStruckOnceWhenItsLastPieceHasLanded) {
  PlayedFrames p;
  FindWorld& f = p.f;
  for (uint32_t k = 0; k < 6; ++k) {
    p.Until(k * 150);
    f.ClickAt({700, 300}, p.now);
  }
  ASSERT_TRUE(f.Game.MousePenaltyEnd.IsSet());
  p.Until(7000);
  ASSERT_FALSE(f.Game.MousePenaltyEnd.IsSet());
  f.Game.PressHint();
  p.Until(7500);
  f.ClickAt({204, 214}, p.now);
  p.Until(8200);
  f.ClickAt({264, 224}, p.now);
  const TMiniGamePict& first = f.Layer(FindWorld::Coin1);
  const TMiniGamePict& second = f.Layer(FindWorld::Coin2);
  ASSERT_TRUE(second.Flying);
  // The first frame (ms after T) that struck the goal with a coin still drawn, and the first
  // that raised the label's fading alpha again; -1 for none.
  int64_t struckEarly = -1, fadeAgain = -1;
  int32_t lastAlpha = 255;
  bool struck = false;
  p.Until(14000, [&] {
    const int64_t at = plat::TimeSince(p.now, T);
    const int32_t alpha = std::stoi(p.CoinsAlpha());
    if (fadeAgain < 0 && alpha > lastAlpha) fadeAgain = at;
    lastAlpha = alpha;
    if (first.Visible || second.Visible) {
      if (struckEarly < 0 && (p.CoinsLineDrawn() || alpha != 255)) struckEarly = at;
      return;
    }
    struck = struck || p.CoinsLineDrawn();
  });
  EXPECT_EQ(struckEarly, -1) << "struck with a coin still drawn";
  EXPECT_EQ(fadeAgain, -1) << "the label's fade began again";
  EXPECT_TRUE(struck);
  EXPECT_TRUE(p.CoinsLineDrawn());
  EXPECT_EQ(p.CoinsAlpha(), "75");
  EXPECT_EQ(first.CrossOutStart.IsSet() + second.CrossOutStart.IsSet(), 1) << "the goal is struck once";
}

// A goal counts its pieces in its own screen: another screen's layer file numbers its groups
// from 1 as well, and its piece still to find kept this goal from ever being struck.
TEST(TGame_MouseDownInMiniGame, AGoalCountsOnlyThePiecesOfItsOwnScreen) {
  PlayedFrames p;
  FindWorld& f = p.f;
  const int32_t other = f.AddScene("t2_ho", "");
  TMiniGamePict stranger = f.Layer(FindWorld::Coin1);
  stranger.SceneIndex = other;
  stranger.GoalSlot = 7;
  f.Game.Level.HOPictures.insert(f.Game.Level.HOPictures.begin(), stranger);  // first in the table
  f.Game.FillGoalForItemsHO(f.HO);
  const int32_t coin1 = FindWorld::Coin1 + 1, coin2 = FindWorld::Coin2 + 1;
  EXPECT_EQ(f.Layer(coin2).GoalSlot, f.Layer(coin1).GoalSlot) << "the pair shares its first coin's label";
  EXPECT_EQ(f.Widget("WGame_TFTools_TFHOItems_L2", "Caption"), "two coins");
  f.ClickAt({204, 214}, p.now);
  p.Until(1500);
  EXPECT_EQ(f.Widget("WGame_TFTools_TFHOItems_L2", "Caption"), "Coin");
  f.ClickAt({264, 224}, p.now);
  p.Until(5000);
  EXPECT_TRUE(f.Layer(coin2).CrossOutStart.IsSet());
  EXPECT_EQ(f.Widget("WGame_TFTools_TFHOItems_L2", "Alpha"), "75");
}

// A pair found whole and the screen left and entered again: the goal's label came back empty,
// its strike over nothing; and left within the last coin's update, the goal was never struck.
TEST(TGame_StartMiniGame, AGoalFoundWholeKeepsItsWordsAndItsStrikeWhenTheScreenIsEnteredAgain) {
  struct Row {
    const char* Name;
    uint32_t LeftAt;  // ms after the first coin
  };
  const Row rows[] = {{"left once struck", 6000}, {"left before the last coin's update", 1200}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    PlayedFrames p;
    FindWorld& f = p.f;
    f.ClickAt({204, 214}, p.now);
    p.Until(300);
    f.ClickAt({264, 224}, p.now);
    p.Until(row.LeftAt);
    f.Game.StartMiniGame(FindWorld::HOFile, f.HO, 0);
    f.Game.CurrentScene = f.HO;
    p.Until(row.LeftAt + 4000);
    EXPECT_EQ(f.Widget("WGame_TFTools_TFHOItems_L2", "Caption"), "two coins");
    EXPECT_EQ(f.Layer(FindWorld::Coin1).CrossOutStart.IsSet() + f.Layer(FindWorld::Coin2).CrossOutStart.IsSet(), 1);
    EXPECT_TRUE(p.CoinsLineDrawn());
    EXPECT_EQ(p.CoinsAlpha(), "75");
  }
}
