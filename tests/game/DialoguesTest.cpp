/*
 * Tests for the dialogue exchanges of the cut-scene sequence. Each exchange is walked from its
 * first step with CutSceneFixture::Play, and the test compares the caption keys shown, the total
 * time and the step left at the end. Further tests cover the bubble placement, the drawer step
 * 2114 with and without a scene, the hall door step 2207, Victor's leaving and return, and the
 * music moving on when a script starts. The Dialogues fixture sets the clock and frame to Begin
 * and gives the game a players holder with a "ShowVideoFilm" property and an "Anna" state, which
 * steps such as 2114 write to.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "CutSceneFixture.h"
#include "core/ZanLogEngine.h"
#include "core/ZanProperties.h"
#include "core/ZanPropertyHolder.h"
#include "game/GameStates.h"
#include "game/MainGame.h"
#include "support/LogCapture.h"

namespace {

struct Dialogues : CutSceneFixture {
  Dialogues() {
    At(Begin);
    Players.AddProperty("ShowVideoFilm", ptInteger, "0");
    Players.AddState("Anna");
    // The game keeps a pointer to the holder; as a member of the fixture, it lives as long as the
    // game does.
    Game.Services.PlayersHolder = &Players;
  }

  // The file name of the history script the game has loaded, or "" when no script is loaded.
  std::string Script() const { return Game.History != nullptr ? Game.History->FileName : ""; }

  const plat::Tick Begin{0x7FFF0000u};
  TZanPropertyHolder Players;
};

// A line of 24 characters waits 70 x 41 + 1000 ms; a pause 300.
constexpr uint32_t Line = 70 * 41 + 1000;
constexpr uint32_t Pause = 300;

// Each row names an exchange's first step, the caption keys expected in order, the time from the
// first step to the last, the step left when nothing more is due, and an optional extra check. A
// Final of -1 means the sequence ended.
TEST(TGame_Dialogues, EachExchangePlaysItsLinesToItsEnd) {
  using Check = std::function<void(Dialogues&)>;
  const struct {
    int32_t First;
    std::vector<std::string> Keys;
    uint32_t Length;  // from the first step to the last
    int32_t Final;
    Check Then;
  } cases[] = {
      {2130, {"L2_7_1_1", "L2_7_1_2", "L2_7_1_3"}, 3 * (Line + Pause), -1, nullptr},
      {2137, {"Victor6"}, Line + Pause, -1, nullptr},
      {2142, {"Victor2_6"}, Line + Pause, -1, nullptr},
      // The notebook's lines wait by their UTF-8 bytes: 10 and 14 of them.
      {2160, {"Ten chars.", "Zwölf Zeichen"}, 70 * 27 + 1000 + Pause + 70 * 31 + 1000 + 1000, 0,
       [](Dialogues& f) {
         // The notebook exchange stops at step 0 with nothing due and the map form on top: 2890 +
         // 300 + 3170 + 1000 = 7360 ms in all.
         EXPECT_FALSE(f.Game.SequenceDue.IsSet());
         EXPECT_EQ(f.Top(), "WMap");
       }},
      {2170, {"L8_1", "L8_2", "L8_3", "L8_4", "L8_5"}, 5 * (Line + Pause), -1,
       [](Dialogues& f) {
         // Exchange 2170 moves the player to episode 2: the game player is cleared once, saved
         // once with only its header, loaded once, and "History2.txt" becomes the script.
         EXPECT_EQ(f.Game.Player.Episode, 2);
         EXPECT_EQ(f.Shell.ClearGamePlayerCalls, 1);
         ASSERT_EQ(f.Shell.SavePlayerCalls.size(), 1u);
         EXPECT_TRUE(f.Shell.SavePlayerCalls[0].HeaderOnly);
         EXPECT_EQ(f.Shell.LoadPlayerCalls, 1);
         EXPECT_EQ(f.Script(), "History2.txt");
       }},
      {2187, {"Victor9"}, Line + Pause, -1, nullptr},
      {2190, {"Victor2_6_2", "Masha2_6_1", "Victor2_6_3", "Masha2_6_2"}, 4 * (Line + Pause), -1, nullptr},
      {2200, {"Victor_s2_0_2", "Masha_s2_0_2", "Victor_s2_0_3", "Masha_s2_0_3"}, 4 * (Line + Pause), -1, nullptr},
      {2215, {"MashaLift", "VictorLift"}, 2 * (Line + Pause), -1, nullptr},
      {2220, {"MashaEnd1", "VictorEnd1", "MashaEnd2", "VictorEnd2"}, 4 * (Line + Pause), -1,
       [](Dialogues& f) {
         // The final exchange leaves for the map with the loading screen on top and episode 4 set
         // to start 500 ms after the current frame.
         EXPECT_EQ(f.Game.State, game_state::Map);
         EXPECT_EQ(f.Top(), "WLoadingLevel");
         EXPECT_EQ(f.Widget("WLoadingLevel_LLoading", "Top"), "550");
         EXPECT_EQ(f.Game.EpisodeToStart, 4);
         EXPECT_EQ(f.Game.EpisodeStartAt, plat::Tick(f.Shell.Frame + 500));
         EXPECT_EQ(f.Game.Player.Episode, 4);
         EXPECT_EQ(f.Shell.ClearGamePlayerCalls, 1);
         ASSERT_EQ(f.Shell.SavePlayerCalls.size(), 1u);
         EXPECT_TRUE(f.Shell.SavePlayerCalls[0].HeaderOnly);
       }},
      {2229, {"Victor_s4_1_1", "Masha_s4_1_2", "Victor_s4_1_2"}, 3 * (Line + Pause), -1, nullptr},
      {2236, {}, 100, -1, [](Dialogues& f) { EXPECT_EQ(f.Script(), "Scotland2.txt"); }},
      {2239, {"Masha_s4_11_1"}, Line + Pause, -1, [](Dialogues& f) { EXPECT_EQ(f.Script(), "Scotland3.txt"); }},
      {2242, {"Masha_s4_2_1", "Masha_s4_2_2"}, 2 * (Line + Pause), -1, nullptr},
      {2247, {"Masha_s4_4"}, Line + Pause, -1, nullptr},
      {2251, {"Masha_s4_12_1"}, Line + Pause, -1, nullptr},
      {2260, {"Masha_s4_7", "Victor_s4_7"}, 2 * (Line + Pause), -1, nullptr},
      {2265, {"Victor_MonitorsComplte"}, Line + Pause, -1, nullptr},
      {2268, {}, 100, -1, [](Dialogues& f) { EXPECT_EQ(f.Script(), "Scotland4.txt"); }},
  };
  // Each row gets a fresh fixture and log capture, so its walk starts at Begin, and no row may log
  // an error.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.First);
    Dialogues f;
    LogCapture log;
    const CutSceneFixture::Walk walk = f.Play(c.First);
    EXPECT_EQ(walk.Keys, c.Keys);
    EXPECT_EQ(walk.Offsets.back(), c.Length);
    EXPECT_EQ(walk.Final, c.Final);
    if (c.Then) c.Then(f);
    EXPECT_EQ(log.Log().ErrorsCount, 0);
  }
}

// The right or left bubble picture and its top position are set by the step itself, and the step's
// start time is the clock at Begin.
TEST(TGame_Dialogues, TheBubblesStandBesideTheirSpeakers) {
  const struct {
    int32_t Step;
    const char* Bubble;
    const char* Top;
  } cases[] = {{2112, "TalkBubbleRight.png", "390"}, {2115, "TalkBubbleLeft.png", "390"}, {2130, "TalkBubbleLeft.png", "410"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Step);
    Dialogues f;
    f.Game.CreateHistory(c.Step);
    EXPECT_EQ(f.Widget("WGame_Dialog1", "Picture"), c.Bubble);
    EXPECT_EQ(f.Widget("WGame_Dialog1", "Top"), c.Top);
    EXPECT_EQ(f.Game.SequenceStepStart, plat::DueTick(plat::Tick(f.Begin)));
  }
}

// The drawer's click names only what it took: a click that takes nothing, or takes one item,
// must not give older inventory entries the new caption.
TEST(TGame_Dialogues, TheDrawerCaptionsOnlyWhatItsClickTook) {
  // The drawer is tested both empty and holding an item; either way the old inventory entry must
  // keep its own captions.
  for (const bool drawerHoldsItem : {false, true}) {
    SCOPED_TRACE(drawerHoldsItem);
    Dialogues f;
    const int32_t scene = f.AddScene(
        "s1_3", "<Items><I ItemsID=\"Item_Old\" Picture=\"p4.png\" PicturePos=\"10,10\"/>" +
                    std::string(drawerHoldsItem ? "<I ItemsID=\"Item_S1_Drawer\" PictureOnPanel=\"p4.png\" Poligon1=\"(320,330)(340,330)(340,350)(320,350)\"/>" : "") +
                    "</Items>");
    f.Game.CurrentScene = scene;
    f.Effects.AddEffectList("Game2_s1_3");
    TLevelItem& old = f.Entry(scene, "Item_Old");
    old.QuestCaption1 = "RSOld";
    old.QuestCaption2 = "Old";
    f.Game.Player.Items = {&old};
    f.Game.CreateHistory(2114);
    EXPECT_EQ(old.QuestCaption1, "RSOld");
    EXPECT_EQ(old.QuestCaption2, "Old");
    ASSERT_EQ(f.Game.Player.Items.size(), drawerHoldsItem ? 2u : 1u);
    if (drawerHoldsItem) {
      EXPECT_EQ(f.Game.Player.Items[1]->QuestCaption1, "RSLevel1Dialogs");
      EXPECT_EQ(f.Game.Player.Items[1]->QuestCaption2, "L7_8");
    }
    // The drawer step arms 2115 one second later and keeps the panel open for seven seconds.
    EXPECT_EQ(f.Game.SequenceStep, 2115);
    EXPECT_EQ(f.Game.SequenceDue, plat::Tick(f.Begin + 1000));
    EXPECT_EQ(f.Game.PanelKeepOpenUntil, plat::Tick(f.Begin + 7000));
    EXPECT_EQ(f.Game.Scenes[static_cast<size_t>(scene)].Complete, 1);
    EXPECT_EQ(f.Game.ScenesComplete, TIntegers{scene});
    // Step 2114 sets "ShowVideoFilm" to 1 in the players holder.
    EXPECT_EQ(f.Players.GetInteger("ShowVideoFilm", -1), 1);
    ASSERT_FALSE(f.Shell.SavePlayerCalls.empty());  // the click may have saved a completion of its own
    EXPECT_FALSE(f.Shell.SavePlayerCalls.back().HeaderOnly);
    EXPECT_EQ(f.Widget("WGame_LAreaComplete", "Visible"), "True");
    const std::vector<std::string> effects = f.Effects.GetEffectsInList("Game2_s1_3");
    EXPECT_NE(std::find(effects.begin(), effects.end(), "efAreaComplete.xml"), effects.end());
    // The step places the pointer at (400, 300).
    EXPECT_EQ(f.Pointer, (TPoint{400, 300}));
  }
}

// Without a current scene there is nothing to complete or to announce, and nothing fails.
TEST(TGame_Dialogues, TheDrawerStepWithoutASceneSkipsTheScene) {
  // Without a current scene nothing is completed or announced, but the sequence still moves on to
  // 2115 and the film flag is still set.
  Dialogues f;
  f.Game.CurrentScene = -1;
  LogCapture log;
  f.Game.CreateHistory(2114);
  EXPECT_EQ(f.Game.SequenceStep, 2115);
  EXPECT_TRUE(f.Game.ScenesComplete.empty());
  EXPECT_EQ(f.Players.GetInteger("ShowVideoFilm", -1), 1);
  EXPECT_EQ(f.Widget("WGame_LAreaComplete", "Visible"), "False");
  EXPECT_EQ(log.Log().ErrorsCount, 0);
}

TEST(TGame_Dialogues, TheHallDoorOfS2_0ClosesAndItsWayOnOpens) {
  Dialogues f;
  const int32_t hall = f.AddScene("s2_0",
                                  "<Zones><Z ItemsID=\"Door\" ZonesID=\"s2_0-s2_4_Door1\" ZoneStar=\"True\"/></Zones>"
                                  "<Perehods><P ItemsID=\"s2_0-s2_0_1\" SceneID=\"s2_0_1\" Enable=\"False\"/></Perehods>");
  // Step 2207 disables the door and clears its star, enables the way to "s2_0_1", schedules both
  // visibility toggles 100 ms ahead, saves once and arms 2208.
  f.Game.CreateHistory(2207);
  const TLevelItem& door = f.Entry(hall, "Door");
  EXPECT_EQ(door.Enable, 0);
  EXPECT_EQ(door.VisibleToggleAt.ToStored(), (f.Begin + 100).Ms());
  EXPECT_EQ(door.ZoneStar, 0);
  EXPECT_EQ(f.Entry(hall, "s2_0-s2_0_1").Enable, 1);
  EXPECT_EQ(f.Entry(hall, "s2_0-s2_0_1").VisibleToggleAt.ToStored(), (f.Begin + 100).Ms());
  EXPECT_EQ(f.Shell.SavePlayerCalls.size(), 1u);
  EXPECT_EQ(f.Game.SequenceStep, 2208);
}

// Victor leaves at the statue and comes back with the bird; each change is saved with it.
TEST(TGame_Dialogues, VictorLeavesAtTheStatueAndReturnsWithTheBird) {
  Dialogues f;
  const int32_t statue = f.AddScene("s4_1", "<Pictures><P ItemsID=\"Pict_S4_1_Box\"/></Pictures>");
  const int32_t door = f.AddScene("s4_6",
                                  "<Zones><Z ItemsID=\"Door\" ZonesID=\"Zone_S4_6_Door\" Visible=\"False\" Enable=\"False\"/></Zones>"
                                  "<Items><I ItemsID=\"Item_S4_6_KeyQuest\" Visible=\"False\" Enable=\"False\"/></Items>");
  const int32_t bird = f.AddScene("s4_8", "<Perehods><P ItemsID=\"s4_8-s4_8_1\" SceneID=\"s4_8_1\" Visible=\"False\" Enable=\"False\"/></Perehods>");
  f.Interface.SetObjectProperty("WGame_TFTools_LVictor", "Picture", "VictorInGame.png");
  // Step 2235 marks Victor gone, hides the box, clears Victor's tool picture, shows and enables
  // the door and key, saves once and ends the sequence.
  f.Game.CreateHistory(2235);
  EXPECT_EQ(f.Game.VictorDead, 1);
  EXPECT_EQ(f.Entry(statue, "Pict_S4_1_Box").Visible, 0);
  EXPECT_EQ(f.Widget("WGame_TFTools_LVictor", "Picture"), "");
  for (const char* id : {"Door", "Item_S4_6_KeyQuest"}) {
    EXPECT_EQ(f.Entry(door, id).Visible, 1) << id;
    EXPECT_EQ(f.Entry(door, id).Enable, 1) << id;
  }
  EXPECT_EQ(f.Shell.SavePlayerCalls.size(), 1u);
  EXPECT_EQ(f.Game.SequenceStep, -1);

  // Step 2269 clears both Victor flags, shows and enables the bird's way, saves a second time and
  // starts "Scotland4.txt".
  f.Game.MashaAfterVictorDead = 1;
  f.Game.CreateHistory(2269);  // a way on without sparkles: nothing to move
  EXPECT_EQ(f.Game.VictorDead, 0);
  EXPECT_EQ(f.Game.MashaAfterVictorDead, 0);
  EXPECT_EQ(f.Entry(bird, "s4_8-s4_8_1").Visible, 1);
  EXPECT_EQ(f.Entry(bird, "s4_8-s4_8_1").Enable, 1);
  EXPECT_EQ(f.Shell.SavePlayerCalls.size(), 2u);
  EXPECT_EQ(f.Script(), "Scotland4.txt");
}

TEST(TGame_Dialogues, AScriptStartedByAnExchangeMovesTheMusicOnOnlyWhileATrackPlays) {
  // For each script-starting step, the music pause is skipped only when a track start is stored
  // (non-zero). Either way the game enters the history state and the sequence ends.
  for (const int32_t step : {2238, 2241, 2269}) {
    for (const uint32_t track : {0u, 123456u}) {
      SCOPED_TRACE(std::to_string(step) + " track " + std::to_string(track));
      Dialogues f;
      f.Game.PlaylistTrackStart = plat::DueTick::FromStored(track);
      f.Game.CreateHistory(step);
      EXPECT_EQ(f.Game.PlaylistPauseSkipped, track != 0);
      EXPECT_EQ(f.Game.State, game_state::History);
      EXPECT_EQ(f.Game.SequenceStep, -1);
    }
  }
  Dialogues f;
  // Step 2241 also shows the s4_7 panel with its star and saves once.
  const int32_t hall = f.AddScene("s4_7", "<Pictures><P ItemsID=\"Pict_S4_7_Panel\" Visible=\"False\" Enable=\"False\"/></Pictures>");
  f.Game.CreateHistory(2241);
  EXPECT_EQ(f.Entry(hall, "Pict_S4_7_Panel").Visible, 1);
  EXPECT_EQ(f.Entry(hall, "Pict_S4_7_Panel").ZoneStar, 1);
  EXPECT_EQ(f.Shell.SavePlayerCalls.size(), 1u);
}

}  // namespace
