#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "core/Numbers.h"
#include "core/ZanProperties.h"
#include "core/ZanPropertyHolder.h"
#include "core/ZanVariant.h"
#include "game/GameStates.h"
#include "interface/ZanForm.h"
#include "interface/ZanInterfaceEngine.h"
#include "support/EpisodeFixture.h"
#include "support/LogCapture.h"
#include "support/PlayPanels.h"
#include "support/PlayersTemplate.h"

namespace {

// Episodes of two tiny scenes each, with a timed hint in every scene, the widgets an episode
// start writes and a player record.
class EpisodeStartWorld {
public:
  EpisodeStartWorld() {
    for (const char* form : {"WTitle", "WGame", "WGame_TFTools_TFItems"}) f.Interface.AddObject(form, "", "TZanForm");
    for (int32_t i = 1; i <= 8; ++i) f.Interface.AddObject("WGame_TFTools_TFItems_L" + IntToStr(i), "", "TZanLabel");
    for (const char* label : {"WGame_BScroll", "WGame_BBook", "WGame_ELTasks", "WGame_TFTools_LMasha", "WGame_BClose"})
      f.Interface.AddObject(label, "", "TZanLabel");
    f.Interface.ShowModal("WTitle");
    AddPlayerTemplate(Players);
    Players.AddProperty("ShowVideoFilm", ptInteger, "0");
    Players.AddState("Anna");
    Players.SelectStateByName("Anna");
    f.Game.Services.PlayersHolder = &Players;
    f.Shell.OnLoadPlayer = [this] { f.Game.LoadPlayersProgress(); };
    f.Clock.SetTick(300000000);
    const std::string hint = "<Hints><Hint ItemsID=\"Hint\" HintTime=\"3000\" HintTimeDur=\"2000\"/></Hints>";
    for (const char* id : {"s0_1", "s0_2"}) AddScene(0, id, hint);
    for (const char* id : {"s1_4", "s1_5"}) AddScene(1, id, hint);
    AddScene(2, "s2_0",
             hint + "<Pictures><Picture ItemsID=\"Pict_S2_0_Girl\" Enable=\"False\"/></Pictures>"
                    "<Perehods><Perehod ItemsID=\"s2_0-s2_4\" SceneID=\"s2_3\" Enable=\"False\" Visible=\"True\"/></Perehods>");
    AddScene(2, "s2_3", hint);
    for (const char* id : {"s3_1", "s3_2"}) AddScene(3, id, hint);
    for (const char* id : {"s4_1", "s4_2"}) AddScene(4, id, hint);
  }

  void AddScene(int32_t episode, const std::string& id, const std::string& body) {
    const std::string n = IntToStr(episode);
    f.Dir.WriteFile("GameFolder/Data/GameLogic/Levels/Episode" + n + "/Level" + n + "_" + id + ".xml",
                    "<Scene ID=\"" + id + "\" Back=\"t1_2.jpg\">" + body + "</Scene>");
  }

  // The saved progress: the current scene ("" none) and visited scenes by index.
  void Save(int32_t episode, const std::string& scene, const TIntegers& visited, int32_t videoSeen = 1) {
    Players.SetInteger("CurrentEpisod", episode, -1);
    Players.SetString("CurrentScenes", scene, -1);
    Players.SetIntegerArray("ScenesVisit", visited);
    Players.SetInteger("ShowVideoFilm", videoSeen, -1);
  }

  // The scene the start entered.
  bool Entered(const std::string& id) const {
    const int32_t index = f.Game.GetSceneByID(id);
    return index >= 0 && f.Game.CurrentScene == index && IntegersContain(index, f.Game.ScenesEntered);
  }
  bool EnteredAny() const {
    for (const std::string& line : Log.Messages())
      if (line.starts_with("TGame.ShowScene(")) return true;
    return !f.Game.ScenesEntered.empty();
  }

  std::string Widget(const std::string& name, const std::string& property) const {
    return VarToStr(f.Interface.GetObjectValue(name, property));
  }

  std::vector<std::string> Tracks() const {
    std::vector<std::string> tracks;
    for (const TPlaylistItem& item : f.Game.Playlist) {
      EXPECT_EQ(item.PauseMs, 240000);
      tracks.push_back(item.FileName);
    }
    return tracks;
  }

  EpisodeFixture f;
  TZanPropertyHolder Players;
  LogCapture Log;
};

class StartGame : public ::testing::Test, public EpisodeStartWorld {};

TEST_F(StartGame, EntersTheSavedOrEntrySceneAndStartsTheOpeningScript) {
  struct Case {
    const char* Name;
    int32_t Episode;
    const char* Saved;
    int32_t VideoSeen;
    const char* Entered;  // "" none
    const char* History;  // "" none
    const char* Pages;
    std::vector<std::string> Tracks;
    const char* Scroll;
    uint8_t NoScrollCount;
  };
  const std::vector<Case> cases = {
      {"new prologue", 0, "", 1, "s0_1", "Prolog1", "", {"PreHistory.ogg"}, "False", 0},
      // A record moved on to the first chapter before its story played through owes the story.
      {"first episode, its story cut short", 1, "", 1, "", "PreHistory", "-3 -2 -1 0 1", {"Level1.ogg"}, "False", 0},
      {"first episode, its story seen", 1, "s1_4", 1, "s1_4", "", "-3 -2 -1 0 1", {"Level1.ogg"}, "True", 0},
      {"first episode saved", 1, "s1_5", 1, "s1_5", "", "-3 -2 -1 0 1", {"Level1.ogg"}, "False", 0},
      {"second episode, its story cut short", 2, "", 0, "", "History2", "-3 -2 -1 0 1 2 3 4 5 6 7 8",
       {"Level2_1.ogg", "Level2_2.ogg", "Level2_3.ogg"}, "True", 1},
      {"slide show not seen", 2, "s2_3", 0, "s2_0", "History2_2", "-3 -2 -1 0 1 2 3 4 5 6 7 8",
       {"Level2_1.ogg", "Level2_2.ogg", "Level2_3.ogg"}, "True", 1},
      {"slide show seen", 2, "s2_3", 1, "s2_3", "", "-3 -2 -1 0 1 2 3 4 5 6 7 8",
       {"Level2_1.ogg", "Level2_2.ogg", "Level2_3.ogg"}, "True", 1},
      {"third new", 3, "", 1, "", "New-York", "", {"Level3.ogg"}, "True", 1},
      {"third saved", 3, "s3_2", 1, "s3_2", "", "", {"Level3.ogg"}, "True", 1},
      {"fourth new", 4, "", 1, "", "Scotland1", "", {"Level4.ogg"}, "True", 1},
      {"fourth saved", 4, "s4_1", 1, "s4_1", "", "", {"Level4.ogg"}, "True", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EpisodeStartWorld t;
    t.Save(c.Episode, c.Saved, {}, c.VideoSeen);
    t.f.Sound.AddSoundEffect("19_hardrain.ogg", 100, {}, true, 0, 0, 0, 0, 0, -1);
    // A hidden-object screen won just before the last run left play: its window used to stay
    // armed into the episode, swallowing every click.
    t.f.Game.HOCompleteAt = plat::Tick(7);
    t.f.Game.StartGame(c.Episode);
    EXPECT_FALSE(t.f.Game.HOCompleteAt.IsSet());
    const bool rainStopped = std::none_of(t.f.Sound.Effects.begin(), t.f.Sound.Effects.end(),
                                          [](const TSoundEffect& e) { return e.Event == "19_hardrain"; });
    // The second episode's opening silences the title's rain; the flight's music, which the first
    // chapter's story starts, stops what plays too.
    EXPECT_EQ(rainStopped, (c.Episode == 1 || c.Episode == 2) && *c.History != '\0');
    if (*c.Entered != '\0') {
      EXPECT_TRUE(t.Entered(c.Entered));
    } else {
      EXPECT_FALSE(t.EnteredAny());
    }
    const bool story = *c.History != '\0';
    EXPECT_EQ(t.f.Game.History != nullptr ? t.f.Game.History->FileName : "", story ? std::string(c.History) + ".txt" : "");
    EXPECT_EQ(StrToIntegers(c.Pages), t.f.Game.Player.BookPages);
    EXPECT_EQ(t.Tracks(), c.Tracks);
    EXPECT_EQ(t.f.Sound.NextMusic, c.Tracks.front());
    EXPECT_EQ(t.Widget("WGame_BScroll", "Visible"), c.Scroll);
    EXPECT_EQ(t.f.Game.NoScrollCountMessage, c.NoScrollCount);
    EXPECT_TRUE(t.Log.Contains("StartGame"));
    EXPECT_EQ(t.f.Game.State, story ? 16 : 1);  // an opening script takes the screen
    if (story) continue;
    ASSERT_NE(t.f.Interface.GetTopModal(), nullptr);
    EXPECT_EQ(t.f.Interface.GetTopModal()->Name(), "WGame");
    EXPECT_EQ(t.f.Interface.ModalList().size(), 1u);
  }
}

// A film flag of 2 counted as seen, so the second episode went on without its slide show. The
// game writes 0 or 1: any other value is the film not seen yet, and told.
TEST_F(StartGame, AFilmFlagTheGameNeverWritesIsTheFilmNotSeenAndTold) {
  Save(2, "s2_3", {}, 2);
  f.Game.StartGame(2);
  EXPECT_TRUE(Entered("s2_0"));
  ASSERT_NE(f.Game.History, nullptr);
  EXPECT_EQ(f.Game.History->FileName, "History2_2.txt");
  EXPECT_TRUE(Log.Contains("TGame.StartGame - \"ShowVideoFilm\" lies outside 0..1, taken as 0: 2"));
}

TEST_F(StartGame, ANewPlayerInThePrologueHasNoVisitLeft) {
  Save(0, "", {});
  f.Game.StartGame(0);
  EXPECT_TRUE(f.Game.ScenesVisit.empty());
  EXPECT_EQ(f.Game.Puzzle2.Variant, 1);  // the panel puzzle of s0_2 is cut
  EXPECT_GE(f.Surfaces.GetSurfaceIndexByName("Puzzle2Pict"), 0);
  EXPECT_EQ(Widget("WGame_TFTools_LMasha", "Picture"), "");
}

TEST_F(StartGame, ShowsTheScrollButtonOfTheFirstEpisodeOnceItsEntrySceneWasVisited) {
  Save(1, "s1_5", {0});
  f.Game.StartGame(1);
  EXPECT_EQ(Widget("WGame_BScroll", "Visible"), "True");
}

// Arriving in the first episode's courtyard by play left the scroll button hidden: the start
// asked whether the courtyard had been seen before entering it, so only a later load showed it.
// Arriving shows what loading shows, but not while the scroll's own opening hides the button.
TEST_F(StartGame, ArrivingInTheCourtyardShowsTheScrollButtonAsLoadingDoes) {
  struct Case {
    const char* Name;
    const char* Saved;
    TIntegers Visited;
    bool WalksIn;  // into the courtyard after the start
    bool ScrollOpening;
    const char* Scroll;
  };
  const Case cases[] = {{"arriving fresh, the story seen", "s1_4", {}, false, false, "True"},
                        {"loading after the courtyard", "s1_5", {0, 1}, false, false, "True"},
                        {"loading before the courtyard", "s1_5", {1}, false, false, "False"},
                        {"walking into the courtyard", "s1_5", {1}, true, false, "True"},
                        {"walking in while the scroll opens", "s1_5", {1}, true, true, "False"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EpisodeStartWorld t;
    t.Save(1, c.Saved, c.Visited);
    t.f.Game.StartGame(1);
    if (c.ScrollOpening) t.f.Game.TattoosOpenAt = t.f.Shell.Frame + 650;
    if (c.WalksIn) t.f.Game.ShowScene(t.f.Game.GetSceneByID("s1_4"), false);
    EXPECT_EQ(t.Entered("s1_4"), std::string(c.Saved) == "s1_4" || c.WalksIn);
    EXPECT_EQ(t.Widget("WGame_BScroll", "Visible"), c.Scroll);
  }
}

// The book or the scroll opening or closing when the last run left play came back into the next
// episode: a scroll button in the prologue, or the book opening over its first scene.
TEST_F(StartGame, ABookOrScrollPendingFromTheLastRunStaysBehind) {
  Save(0, "", {});
  const plat::Tick soon = f.Shell.Frame + 300;
  f.Game.BookOpenAt = soon, f.Game.TattoosOpenAt = soon, f.Game.ScrollButtonAt = soon, f.Game.BookButtonAt = soon;
  f.Game.StartGame(0);
  for (const plat::DueTick* due : {&f.Game.BookOpenAt, &f.Game.TattoosOpenAt, &f.Game.ScrollButtonAt, &f.Game.BookButtonAt})
    EXPECT_FALSE(due->IsSet());
  EXPECT_EQ(Widget("WGame_BScroll", "Visible"), "False");
  EXPECT_EQ(Widget("WGame_BBook", "Visible"), "True");
}

TEST_F(StartGame, LaysOutTheSlotLabelsAndCountsTheSceneFromTheEndOfLoading) {
  Save(1, "s1_5", {});
  f.Game.StartGame(1);
  for (int32_t i = 1; i <= 8; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Widget("WGame_TFTools_TFItems_L" + IntToStr(i), "Left"), IntToStr(207 + 64 * (i - 1)));
  }
  EXPECT_EQ(Widget("WGame_TFTools_TFItems_L8", "Visible"), "False");
  // The fake clock's tick, not the frame time the shell gives.
  EXPECT_EQ(f.Game.SceneEnterTime, plat::DueTick(plat::Tick(300000000u)));
  EXPECT_NE(f.Game.SceneEnterTime, plat::DueTick(plat::Tick(f.Shell.FrameTime())));
  EXPECT_EQ(f.Game.TransitionFadeTime, 500);
  EXPECT_EQ(f.Game.CaptionLabel, -1);
  EXPECT_EQ(f.Game.PicturePuzzleOrder, (TIntegers{1, 9, 7, 6}));
  EXPECT_EQ(f.Game.TaskListLabel, f.Interface.GetObjectIndexByName("WGame_ELTasks"));
  EXPECT_EQ(Widget("WGame_ELTasks", "Visible"), "False");
  EXPECT_EQ(f.Game.PanelY, 597);
  EXPECT_EQ(Widget("WGame_TFTools_TFItems", "Top"), "597");
}

TEST_F(StartGame, SilencesTheHintsOfVisitedScenesExceptAFreshFirstSceneOfTheSecondEpisode) {
  struct Case {
    const char* Name;
    TIntegers Visited;
    bool GirlEnabled;
    bool DoorEnabled;
    int32_t FirstHint;  // s2_0's hint time after the start
  };
  const Case cases[] = {
      {"only s2_0, nothing done", {0}, false, false, 3000},
      {"only s2_0, the girl enabled", {0}, true, false, 0},
      {"only s2_0, the door open", {0}, false, true, 0},
      {"two scenes", {0, 1}, false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EpisodeStartWorld t;
    if (c.GirlEnabled) t.AddScene(2, "s2_0", "<Pictures><Picture ItemsID=\"Pict_S2_0_Girl\" Enable=\"True\"/></Pictures>"
                                             "<Hints><Hint ItemsID=\"Hint\" HintTime=\"3000\"/></Hints>");
    if (c.DoorEnabled) t.AddScene(2, "s2_0", "<Perehods><Perehod ItemsID=\"s2_0-s2_4\" SceneID=\"s2_3\" Enable=\"True\" "
                                             "Visible=\"True\"/></Perehods><Hints><Hint ItemsID=\"Hint\" HintTime=\"3000\"/></Hints>");
    t.Save(2, "s2_3", c.Visited);
    t.f.Game.StartGame(2);
    TLevelItem* hint = nullptr;
    t.f.Game.GetItemInSceneByID("s2_0", "Hint", hint, 0);
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->HintTime, c.FirstHint);
    t.f.Game.GetItemInSceneByID("s2_3", "Hint", hint, 0);
    EXPECT_EQ(hint->HintTime, IntegersContain(1, c.Visited) ? 0 : 3000);
  }
}

TEST_F(StartGame, ReadsTheStoryFlagsOfThePlayerRecord) {
  Save(3, "s3_1", {});
  Players.SetInteger("MashaDead", 1, -1);
  Players.SetInteger("Item_S3_8_Books_Page", 0, -1);
  Players.SetInteger("Item_s3_6_HatVisible", 2, -1);
  Players.SetInteger("CurrentLayer", 51, -1);
  f.Game.StartGame(3);
  EXPECT_EQ(f.Game.MashaDead, 1);
  EXPECT_EQ(f.Game.Item_s3_6_HatVisible, 0);  // only 1 sets a flag
  EXPECT_EQ(f.Game.Item_S3_8_Books_Page, 1);
  EXPECT_EQ(f.Game.CurrentLayer, 51);
  EXPECT_EQ(Widget("WGame_TFTools_LMasha", "Picture"), "");
}

// Any saved integer was taken as the lift's floor: the lowest one overflowed the next ride's sums.
TEST_F(StartGame, AFloorTheLiftNeverStandsAtStartsOnTheGroundFloor) {
  for (const int32_t floor : {std::numeric_limits<int32_t>::min(), 4, 52, std::numeric_limits<int32_t>::max()}) {
    SCOPED_TRACE(floor);
    Save(3, "s3_1", {});
    Players.SetInteger("CurrentLayer", floor, -1);
    f.Game.StartGame(3);
    EXPECT_EQ(f.Game.CurrentLayer, 0);
  }
}

// An episode read from a damaged record used to keep the last playlist, or none, and start
// music from it.
TEST_F(StartGame, RefusesAnEpisodeWithoutTablesAndChangesNothing) {
  f.Game.Playlist = {{"Title.ogg", 0}};
  f.Game.State = game_state::Title;
  f.Game.StartGame(5);
  f.Game.StartGame(-1);
  EXPECT_TRUE(Log.Contains("StartGame(5)"));
  EXPECT_TRUE(Log.Contains("StartGame(-1)"));
  EXPECT_EQ(f.Game.Playlist.size(), 1u);
  EXPECT_EQ(f.Game.State, game_state::Title);
  EXPECT_TRUE(f.Sound.NextMusic.empty());
  EXPECT_EQ(f.Interface.GetTopModal()->Name(), "WTitle");
}

// The hand and the folder item pointed into the last episode's scenes while they were freed.
TEST_F(StartGame, LeavesNoReferenceIntoTheScenesOfTheLastEpisode) {
  Save(1, "s1_4", {});
  f.Game.StartGame(1);
  f.Game.ItemInHand = &f.Game.Scenes[0].Items[0];
  f.Game.FolderItem = &f.Game.Scenes[0].Items[0];
  f.Game.Player.Items = {&f.Game.Scenes[1].Items[0]};
  Save(2, "s2_3", {});
  f.Game.StartGame(2);
  EXPECT_EQ(f.Game.ItemInHand, nullptr);
  EXPECT_EQ(f.Game.FolderItem, nullptr);
  EXPECT_TRUE(f.Game.Player.Items.empty());
  EXPECT_EQ(f.Game.Scenes.size(), 2u);
}

TEST_F(StartGame, ForgetsTheRopesOfAnEarlierRun) {
  Save(1, "s1_4", {});
  f.Game.Nodes.resize(6);
  f.Game.NodesComplete = 1;
  f.Game.NodesDoneAt = plat::Tick(5);
  f.Game.StartGame(1);
  EXPECT_TRUE(f.Game.Nodes.empty()) << "old ropes would light the amulets and complete the puzzle again";
  EXPECT_EQ(f.Game.NodesComplete, 0);
  EXPECT_FALSE(f.Game.NodesDoneAt.IsSet());
}

// A solved fire wall's wait left by an earlier run kept the game menu, which waits for it,
// refused in the next.
TEST_F(StartGame, ForgetsTheWaitOfAFireWallSolvedInAnEarlierRun) {
  Save(1, "s1_4", {});
  f.Game.FireCompleteAt = plat::Tick(5);
  f.Game.StartGame(1);
  EXPECT_FALSE(f.Game.FireCompleteAt.IsSet());
}

// A search left for the title as its goal panel slid in (Escape within its slide, then Main menu):
// the next game slid that panel up over its first scene, where it stayed until the next search.
// Left with the glasses on, their cross stood over the first scene and put the glasses' button
// there. The penalty of random clicks is the search's too: its stars go with it.
TEST_F(StartGame, ForgetsTheSearchItWasLeftFrom) {
  Save(1, "s1_4", {});
  TGame& g = f.Game;
  for (const char* panel : {"WGame_TFTools_TFHOItems", "WGame_TFTools_TFHO2", "WGame_TFGlasses"})
    f.Interface.AddObject(panel, "", "TZanLabel");
  f.Interface.SetObjectProperty("WGame_TFGlasses", "Visible", "True");
  g.HOMode = 1, g.HOSelected = 0, g.HOGlassesAt = f.Shell.Frame + 500;
  f.RegisterEffect("efCrazyMouse_LT.xml");
  f.Effects.AddEffectList("Game2_s0_2_1");
  f.Effects.AddEffectToList("MousePenalty", "Game2_s0_2_1", "efCrazyMouse_LT.xml", f.Shell.Frame, 0, 0);
  ASSERT_NE(f.Effects.GetEffectFromList("MousePenalty", "Game2_s0_2_1"), nullptr);
  g.MousePenaltyEnd = f.Shell.Frame + 6000, g.MousePenaltyList = "Game2_s0_2_1";
  g.HOPanelOpenStart = f.Shell.Frame, g.HO2PanelOpenStart = f.Shell.Frame, g.HOPanelOpen = 1;
  g.StartGame(1);
  ASSERT_TRUE(Entered("s1_4"));
  EXPECT_FALSE(g.MousePenaltyEnd.IsSet());
  EXPECT_EQ(f.Effects.GetEffectFromList("MousePenalty", "Game2_s0_2_1"), nullptr);
  for (int32_t frame = 0; frame < 40; ++frame) {
    f.Shell.Frame += 16;
    g.TickItemsPanel(f.Shell.Frame);
  }
  EXPECT_EQ(Widget("WGame_TFTools_TFHOItems", "Top"), "600");
  EXPECT_EQ(Widget("WGame_TFTools_TFHO2", "Top"), "600");
  EXPECT_EQ(g.HOPanelOpen, 0);
  EXPECT_EQ(Widget("WGame_TFGlasses", "Visible"), "False");
  EXPECT_EQ(g.HOMode, 0);
  EXPECT_EQ(g.HOSelected, -1);
  EXPECT_FALSE(g.HOGlassesAt.IsSet());
}

}  // namespace

// An episode begun from play (the map's way on, the story's end) kept the last episode's task
// list mid-slide, its inventory hint and its captions' times: the first scene showed them so.
TEST_F(StartGame, PutsAwayEveryPanelTheEpisodeBeforeLeftOverPlay) {
  Save(1, "s1_4", {});
  f.Game.State = game_state::GamePlay;
  play_panels::PutUp(f.Interface, f.Game, f.Shell.Frame);
  f.Game.StartGame(1);
  ASSERT_TRUE(Entered("s1_4"));
  play_panels::ExpectPutAway(f.Interface, f.Game);
}

// What of the story play had under way when it was left for the title (a script armed to start,
// a dialogue's step) was started by the title over its windows, or ran on in whichever game was
// started next, whose progress the script's end then carried off. It comes back only where it was
// left: the same player's game going on in the same scene, with the time it had left.
class HeldStoryWorld : public EpisodeStartWorld {
public:
  static constexpr int32_t Talk = 2142;  // a dialogue's step, not the grid's own words

  // Anna's game in s1_5 with a script due in 3 s and a step of talk due in 1.5 s, begun 200 ms
  // ago, left for the title a second later.
  void LeaveWithTheStoryUnderWay() {
    Save(1, "s1_5", {});
    f.Game.StartGame(1);
    const plat::Tick now = f.Shell.Frame;
    f.Game.PendingHistory = "FinishAnna";
    f.Game.PendingHistoryAt = now + 3000;
    f.Game.SequenceStep = Talk;
    f.Game.SequenceDue = now + 1500;
    f.Game.SequenceStepStart = now + -200;
    f.Game.HoldStoryUnderWay(now + 1000);
    EXPECT_FALSE(f.Game.PendingHistoryAt.IsSet()) << "the title would start it";
    EXPECT_EQ(f.Game.SequenceStep, 0) << "the next game would play it";
    f.Shell.Frame += 60000;
  }
  void StartAs(const char* player, int32_t episode, const char* scene) {
    if (Players.FindStateByName(player) < 0) Players.AddState(player);
    Players.SelectStateByName(player);
    Save(episode, scene, {});
    f.Game.StartGame(episode);
  }
  bool BackWithTheTimeItHadLeft() {
    const plat::Tick now = f.Shell.Frame;
    return f.Game.PendingHistory == "FinishAnna" && f.Game.PendingHistoryAt == plat::DueTick(now + 2000) &&
           f.Game.SequenceStep == Talk && f.Game.SequenceDue == plat::DueTick(now + 500) &&
           f.Game.SequenceStepStart == plat::DueTick(now + -1200);
  }
  bool NothingUnderWay() const { return !f.Game.PendingHistoryAt.IsSet() && f.Game.SequenceStep == 0; }
};

class HeldStory : public ::testing::Test, public HeldStoryWorld {};

TEST_F(HeldStory, ComesBackInTheSameGameGoingOnWhereItWasLeft) {
  LeaveWithTheStoryUnderWay();
  StartAs("Anna", 1, "s1_5");
  EXPECT_TRUE(BackWithTheTimeItHadLeft());
  EXPECT_FALSE(f.Game.HeldStory.has_value());
}

TEST_F(HeldStory, WaitsThroughAnotherPlayersGameForItsOwn) {
  LeaveWithTheStoryUnderWay();
  StartAs("Bea", 1, "s1_5");
  EXPECT_TRUE(NothingUnderWay());
  StartAs("Anna", 1, "s1_5");
  EXPECT_TRUE(BackWithTheTimeItHadLeft());
}

TEST_F(HeldStory, GoesWhenItsGameGoesOnElsewhere) {
  const struct {
    const char* Name;
    int32_t Episode;
    const char* Saved;
  } cases[] = {{"another scene", 1, "s1_4"}, {"a new game", 0, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    HeldStoryWorld t;
    t.LeaveWithTheStoryUnderWay();
    t.StartAs("Anna", c.Episode, c.Saved);
    EXPECT_TRUE(t.NothingUnderWay());
    EXPECT_FALSE(t.f.Game.HeldStory.has_value());
  }
}

// The grid's opening words, left with the grid for the title, were said again over the jetty
// once the game went on there.
TEST_F(HeldStory, TheGridsOwnWordsEndWithTheGrid) {
  Save(1, "s1_5", {});
  f.Game.StartGame(1);
  f.Game.SequenceStep = 2137;
  f.Game.SequenceDue = f.Shell.Frame + 1300;
  f.Game.HoldStoryUnderWay(f.Shell.Frame);
  EXPECT_EQ(f.Game.SequenceStep, 0);
  EXPECT_FALSE(f.Game.HeldStory.has_value());
  StartAs("Anna", 1, "s1_5");
  EXPECT_TRUE(NothingUnderWay());
}
