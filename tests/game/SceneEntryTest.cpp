/*
 * Tests TGame::ShowScene, which makes a scene current and prepares everything tied to entering it.
 * Each test builds a SceneEntryFixture, adds scenes from small XML bodies with AddScene or loads
 * an episode, and sets game or player fields. It then calls ShowScene and checks widgets, effect
 * lists, the sound queue, save calls, timers and the log. The cases cover an index outside the
 * scene list, the background copy and frame snapshot, and sparkles and glows started or removed by
 * entry state and difficulty. They also cover hidden-object doors, rules keyed by scene ID on
 * every entry and on a first visit, and the clean-up of captions and hint waits.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/SFunctions.h"
#include "core/ZanLogEngine.h"
#include "game/MainGame.h"
#include "interface/ZanResourceStrings.h"
#include "sound/ZanSound.h"
#include "support/LogCapture.h"
#include "support/SceneEntryFixture.h"

namespace {

// True only for a non-empty buffer of zeros, so a surface with no pixels cannot pass as cleared.
bool AllZero(const std::vector<uint8_t>& bytes) {
  return !bytes.empty() && std::all_of(bytes.begin(), bytes.end(), [](uint8_t b) { return b == 0; });
}

// An effect's position cut to whole pixels, or (-1, -1) when there is none, so a missing effect
// fails a position check instead of being dereferenced.
TPoint At(const TZanParticleEffect* effect) {
  return effect != nullptr ? TPoint{static_cast<int32_t>(effect->X), static_cast<int32_t>(effect->Y)} : TPoint{-1, -1};
}

}  // namespace

TEST(TGame_ShowScene, AnIndexOutsideTheScenesOnlyPreparesTheScreen) {
  struct Case {
    int32_t Index;  // 99: the number of scenes
    bool Fade;
  };
  // -1 with a fade, -2 without, and the count of scenes, one past the last index: all three only
  // prepare the screen.
  for (const Case c : {Case{-1, true}, Case{-2, false}, Case{99, false}}) {
    SCOPED_TRACE(std::to_string(c.Index) + (c.Fade ? " fade" : ""));
    SceneEntryFixture f;
    const int32_t scene = f.AddScene("a", "");
    TGame& g = f.Game;
    g.CurrentScene = scene;
    g.ScenesVisit = {scene};
    // Filled with 9, so AllZero shows that ShowScene cleared it.
    f.Surfaces.FillSurfaceByValue("BackGround", 9);
    // Timers and the drum flag are set beforehand, so the checks show that even an index outside
    // the scenes clears them.
    g.SceneChangeAt = g.HintCursorAt = plat::Tick(5);
    g.DrumOpen = 1;
    f.Interface.SetObjectProperty("WGame_BSkip", "Visible", "True");
    LogCapture log;
    g.ShowScene(c.Index == 99 ? static_cast<int32_t>(g.Scenes.size()) : c.Index, c.Fade);
    EXPECT_EQ(g.Fading, c.Fade ? 1 : 0);
    // A fade lasts 650 ms from its start.
    if (c.Fade) {
      EXPECT_EQ(g.FadeEnd, plat::Tick(g.FadeStart + 650));
    }
    // With a fade nothing is drawn now; without one, the screen is drawn once, with false.
    EXPECT_EQ(f.Shell.DrawCalls, c.Fade ? std::vector<bool>{} : std::vector<bool>{false});
    EXPECT_TRUE(AllZero(f.Pixels("BackGround")));
    // The skip button is hidden and moved to (676, 5) in every case.
    EXPECT_EQ(f.Widget("WGame_BSkip", "Visible"), "False");
    EXPECT_EQ(f.Widget("WGame_BSkip", "Left"), "676");
    EXPECT_EQ(f.Widget("WGame_BSkip", "Top"), "5");
    EXPECT_FALSE(g.SceneChangeAt.IsSet());
    EXPECT_FALSE(g.HintCursorAt.IsSet());
    EXPECT_EQ(g.DrumOpen, 0);
    // The current scene, the visit and entered lists and the saves stay as they were, and no error
    // is logged.
    EXPECT_EQ(g.CurrentScene, scene);
    EXPECT_EQ(g.ScenesVisit, TIntegers{scene});
    EXPECT_TRUE(g.ScenesEntered.empty());
    EXPECT_TRUE(f.Shell.SavePlayerCalls.empty());
    EXPECT_EQ(log.Log().ErrorsCount, 0);
  }
}

TEST(TGame_ShowScene, MakesTheSceneCurrentAndSnapshotsTheFrameLeft) {
  SceneEntryFixture f;
  f.LoadEpisode(false);
  TGame& g = f.Game;
  const int32_t t1_1 = g.GetSceneByID("t1_1"), t1_2 = g.GetSceneByID("t1_2");
  const std::vector<std::string> doors = f.Effects.GetEffectsInList("GameHO");
  ASSERT_FALSE(doors.empty());
  // Every GameHO door is parked at (5, 5) first, so finding each at (1000, 1000) afterwards shows
  // ShowScene moved all of them.
  for (const std::string& door : doors) f.Effects.SetPositionForEffectFromList(door, "GameHO", 5, 5);
  f.Effects.AddEffectList("Perehod");
  // A leftover effect in a Perehod list; ShowScene empties the list but keeps it.
  f.Effects.AddEffectToList("Old", "Perehod", "efStarOnQuest.xml", f.Now(), 0, 0);

  g.ShowScene(t1_2, false);
  EXPECT_EQ(g.CurrentScene, t1_2);
  // The background becomes a copy of the scene's Back picture, and MemorySurfaceTemp keeps the
  // frame as it was before the switch, filled with the fixture's frame colour.
  EXPECT_EQ(f.Pixels("BackGround"), f.Pixels(g.Scenes[static_cast<size_t>(t1_2)].Back));
  EXPECT_EQ(f.Pixels("MemorySurfaceTemp"), std::vector<uint8_t>(8 * 8 * 3, SceneEntryFixture::FrameColour));
  EXPECT_GE(f.Effects.GetEffectListIndexByName("Perehod"), 0);
  EXPECT_TRUE(f.Effects.GetEffectsInList("Perehod").empty());
  for (const std::string& door : doors) EXPECT_EQ(At(f.Instance(door, "GameHO")), (TPoint{1000, 1000})) << door;
  EXPECT_EQ(g.ScenesVisit, TIntegers{t1_2});
  EXPECT_EQ(g.ScenesEntered, TIntegers{t1_2});
  // The enter time is due at the current frame tick.
  EXPECT_EQ(g.SceneEnterTime, plat::DueTick(plat::Tick(f.Now())));
  // One full save, not header only, with the text "0".
  ASSERT_EQ(f.Shell.SavePlayerCalls.size(), 1u);
  EXPECT_EQ(f.Shell.SavePlayerCalls[0].Text, "0");
  EXPECT_FALSE(f.Shell.SavePlayerCalls[0].HeaderOnly);

  // t1_1 plays a wind that repeats; entering it again leaves the one still queued alone.
  g.ShowScene(t1_1, true);
  g.ShowScene(t1_1, true);
  const std::vector<std::string> sounds = f.SoundEvents();
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "Wind"), 1);
  // t1_1 is listed once in ScenesVisit after two entries, while each of the three ShowScene calls
  // saved, which makes 3.
  EXPECT_EQ(g.ScenesVisit, (TIntegers{t1_2, t1_1}));
  EXPECT_EQ(f.Shell.SavePlayerCalls.size(), 3u);
}

TEST(TGame_ShowScene, EntryRulesFollowTheEntriesState) {
  SceneEntryFixture f;
  TGame& g = f.Game;
  // An entry for the loop in scene s1_4; the check that Item_S1_Loop gets no glow in r depends on
  // it.
  const int32_t well = f.AddScene("s1_4", "<Items><I ItemsID=\"Item_S1_LoopInWell\"/></Items>");
  // Entries for each rule: a lying item with a glow at (10, 20), a carried one, the loop, a group
  // head, a hidden item, a sparkling picture, a used cell, and zones with and without ZoneStar.
  const int32_t r = f.AddScene(
      "r", "<Items>"
           "<I ItemsID=\"Item_Lying\" DrawEffect=\"True\" Eff=\"efTGlow.xml\" EffPos=\"10,20\"/>"
           "<I ItemsID=\"Item_Carried\" DrawEffect=\"True\" Eff=\"efTGlow.xml\"/>"
           "<I ItemsID=\"Item_S1_Loop\" DrawEffect=\"True\" Eff=\"efTGlow.xml\"/>"
           "<I ItemsID=\"Item_Head\" GroupHead=\"True\"/>"
           "<I ItemsID=\"Item_Hidden\" Visible=\"False\"/>"
           "</Items><Pictures>"
           "<P ItemsID=\"Pict_Star\"/><P ItemsID=\"Pict_Used\" Cell=\"True\"/>"
           "</Pictures><Zones>"
           "<Z ItemsID=\"Zone_On\" ZonesID=\"Zone_On\" ZoneStar=\"True\"/><Z ItemsID=\"Zone_Off\" ZonesID=\"Zone_Off\"/>"
           "</Zones>");
  // Two sparkles each and three for Zone_On, all in list Game1_r.
  for (const char* id : {"Item_Lying", "Item_Carried", "Item_S1_Loop", "Item_Head", "Item_Hidden", "Pict_Star",
                         "Pict_Used", "Zone_Off"})
    SceneEntryFixture::GiveSparkles(f.Entry(r, id), "Game1_r", 2);
  SceneEntryFixture::GiveSparkles(f.Entry(r, "Zone_On"), "Game1_r", 3);
  f.Entry(r, "Pict_Used").CellUsed = 1;
  // Item_Carried is in the inventory, so its glow does not start.
  g.Player.Items.push_back(&f.Entry(r, "Item_Carried"));
  // Sparkles that run already: a picture's are started again, a closed zone's go.
  for (const char* id : {"Pict_Star", "Pict_Used", "Zone_Off"})
    f.Effects.AddEffectToList(std::string(id) + "_0", "Game1_r", "efStarOnQuest.xml", plat::Tick(1), 0, 0);
  (void)well;

  g.ShowScene(r, false);
  const plat::Tick now = f.Now();
  // An item's effect is named after the entry's place in its scene.
  const auto glowOf = [&](const char* id) { return f.Instance(std::to_string(f.Entry(r, id).EntryIndex) + "_efTGlow.xml", "Game1_r"); };
  const TZanParticleEffect* glow = glowOf("Item_Lying");
  ASSERT_NE(glow, nullptr);
  // The glow of an item lying in the scene starts now, at its EffPos.
  EXPECT_EQ(glow->StartTime.Ms(), now.Ms());
  EXPECT_EQ(At(glow), (TPoint{10, 20}));
  EXPECT_EQ(glowOf("Item_Carried"), nullptr);
  EXPECT_EQ(glowOf("Item_S1_Loop"), nullptr);  // the loop lies in the well

  struct Expect {
    const char* Entry;
    size_t Running;
    const char* Template;
    uint32_t From, To;  // start ticks after now, To excluded
  };
  // The lying item and the group head each start two sparkles within 7 s, the item with the object
  // template. The picture restarts its two between 200 and 5200 ms. Hidden entries, used cells and
  // zones without ZoneStar end with none, even those that were running before.
  const Expect expects[] = {{"Item_Lying", 2, "efStarOnObjectQuest.xml", 0, 7000},
                            {"Item_Head", 2, "efStarOnQuest.xml", 0, 7000},
                            {"Item_Hidden", 0, "", 0, 0},
                            {"Pict_Star", 2, "efStarOnQuest.xml", 200, 5200},
                            {"Pict_Used", 0, "", 0, 0},
                            {"Zone_Off", 0, "", 0, 0}};
  for (const Expect& e : expects) {
    SCOPED_TRACE(e.Entry);
    const auto running = f.RunningSparkles(f.Entry(r, e.Entry));
    ASSERT_EQ(running.size(), e.Running);
    for (const TZanParticleEffect* sparkle : running) {
      EXPECT_EQ(sparkle->SourceName, e.Template);
      EXPECT_GE(plat::TimeSince(sparkle->StartTime, now), int64_t{e.From});
      EXPECT_LT(plat::TimeSince(sparkle->StartTime, now), int64_t{e.To});
    }
  }
  // The zone's three start one after another over 7 s.
  const auto zone = f.RunningSparkles(f.Entry(r, "Zone_On"));
  ASSERT_EQ(zone.size(), 3u);
  EXPECT_EQ(zone[0]->StartTime.Ms(), now.Ms());
  // The zone's sparkles start 1750 ms apart: now, now + 1750 and now + 3500.
  EXPECT_EQ(zone[1]->StartTime.Ms(), (now + 1750).Ms());
  EXPECT_EQ(zone[2]->StartTime.Ms(), (now + 3500).Ms());
}

TEST(TGame_ShowScene, ExpertCreatesNoSparklesAndStillRemoves) {
  SceneEntryFixture f;
  TGame& g = f.Game;
  // With Difficulty 1, ShowScene creates no sparkle or letter effect and still deletes the two
  // already running, so Game1_r ends empty.
  g.Player.Difficulty = 1;
  const int32_t r = f.AddScene("r", "<Items><I ItemsID=\"Item_A\"/></Items><Pictures><P ItemsID=\"Pict_A\"/></Pictures>"
                                    "<Zones><Z ItemsID=\"Zone_A\" ZonesID=\"Zone_A\" ZoneStar=\"True\"/>"
                                    "<Z ItemsID=\"Zone_B\" ZonesID=\"Zone_B\" Enable=\"False\" ZoneStar=\"True\"/></Zones>");
  for (const char* id : {"Item_A", "Pict_A", "Zone_A", "Zone_B"}) SceneEntryFixture::GiveSparkles(f.Entry(r, id), "Game1_r", 2);
  for (const char* id : {"Pict_A_0", "Zone_B_1"})
    f.Effects.AddEffectToList(id, "Game1_r", "efStarOnQuest.xml", plat::Tick(1), 0, 0);
  // A hidden letter lying in r, named Letter0, so the letter's sparkle can be looked for by that
  // name.
  TSceneLetter letterInScene;
  letterInScene.SceneIndex = r;
  letterInScene.Hidden = 1;
  letterInScene.EffectName = "Letter0";
  g.SceneLetters.push_back(letterInScene);
  g.ShowScene(r, false);
  EXPECT_TRUE(f.Effects.GetEffectsInList("Game1_r").empty());

  // In Casual the letter lying in the scene sparkles.
  g.Player.Difficulty = 0;
  g.SceneLetters[0].EffectPos = {30, 40};
  g.ShowScene(r, false);
  // With Difficulty 0, the letter's effect uses the object template and is placed at its
  // EffectPos, (30, 40).
  const TZanParticleEffect* letter = f.Instance("Letter0", "Game1_r");
  ASSERT_NE(letter, nullptr);
  EXPECT_EQ(letter->SourceName, "efStarOnObjectQuest.xml");
  EXPECT_EQ(At(letter), (TPoint{30, 40}));
}

TEST(TGame_ShowScene, HiddenObjectDoorsFollowTheirScene) {
  struct Case {
    const char* Target;
    bool TargetComplete;
    bool Enabled;
    bool OpenAfter;
    TPoint DoorAt;
  };
  // An enabled door to an incomplete hidden-object scene stays open and its effect moves to its
  // EffPos. A disabled door, or one whose scene is complete, ends closed with the effect parked at
  // (1000, 1000). A complete s1_7_1 keeps its door open, though its effect is still parked.
  const Case cases[] = {{"hoT", false, true, true, {700, 100}},
                        {"hoT", false, false, false, {1000, 1000}},
                        {"hoT", true, true, false, {1000, 1000}},
                        {"s1_7_1", true, true, true, {1000, 1000}}};  // its way stays
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Target) + (c.TargetComplete ? " complete" : "") + (c.Enabled ? " enabled" : ""));
    SceneEntryFixture f;
    const int32_t target = f.AddScene(c.Target, "");
    f.Game.Scenes[static_cast<size_t>(target)].Complete = c.TargetComplete ? 1 : 0;
    const int32_t r = f.AddScene("r", std::string("<Perehods><P ItemsID=\"Door\" StartMiniGame=\"HO\" SceneID=\"") +
                                          c.Target + "\" EffPos=\"700,100\" Enable=\"" + (c.Enabled ? "True" : "False") +
                                          "\"/></Perehods>");
    TLevelItem& door = f.Entry(r, "Door");
    f.Effects.AddEffectList("GameHO");
    // The door's effect D starts at (5, 5) and is tied to the door through StarEffects, so its
    // position after ShowScene shows what the door rule did.
    f.Effects.AddEffectToList("D", "GameHO", "efStarOnQuest.xml", plat::Tick(1), 5, 5);
    door.StarEffects = {{"GameHO", "D"}};
    f.Game.ShowScene(r, false);
    // Open means both enabled and visible.
    EXPECT_EQ(door.Enable != 0 && door.Visible != 0, c.OpenAfter);
    EXPECT_EQ(At(f.Instance("D", "GameHO")), c.DoorAt);
  }
}

TEST(TGame_ShowScene, FirstVisitRulesRunOnceAndTheFirstSceneIsNotSavedOnArrival) {
  SceneEntryFixture f;
  TGame& g = f.Game;
  const int32_t first = f.AddScene("s0_1", "");
  const int32_t ghost = f.AddScene("s1_6", "");
  // s1_4 is the third scene, index 2; the ghost scene's first visit changes its two ways.
  f.AddScene("s1_4", "<Perehods><P ItemsID=\"s1_4-s1_5\"/><P ItemsID=\"s1_4-s1_6\" Enable=\"False\" Visible=\"False\"/>"
                     "</Perehods>");
  // s0_1 is the first scene, and its first arrival makes no save.
  g.ShowScene(first, false);
  EXPECT_TRUE(f.Shell.SavePlayerCalls.empty());
  g.ShowScene(ghost, false);
  // Entering s1_6 and coming back to s0_1 each save, which makes 2.
  g.ShowScene(first, false);
  EXPECT_EQ(f.Shell.SavePlayerCalls.size(), 2u);
  const TZanParticleEffect* ghost1 = f.Instance("efs1_6_Ghost1.xml", "Game2_s1_6");
  ASSERT_NE(ghost1, nullptr);
  // The ghost scene's first visit starts its effect in Game2_s1_6 and queues one ghost sound due
  // 2000 ms later; it also closes s1_4-s1_5 and makes s1_4-s1_6 visible.
  EXPECT_EQ(f.SoundEvents(), std::vector<std::string>{"Level1_Ghost1"});
  EXPECT_EQ(f.Sound.Effects[0].Due, plat::Tick(f.Now() + 2000));
  EXPECT_EQ(f.Entry(2, "s1_4-s1_5").Enable, 0);
  EXPECT_EQ(f.Entry(2, "s1_4-s1_6").Visible, 1);

  // A second visit, as after a reload of the progress, leaves the ghosts alone.
  f.Effects.DeleteEffectFromList("efs1_6_Ghost1.xml", "Game2_s1_6");
  f.Sound.Effects.clear();
  g.ShowScene(ghost, false);
  EXPECT_EQ(f.Instance("efs1_6_Ghost1.xml", "Game2_s1_6"), nullptr);
  EXPECT_TRUE(f.SoundEvents().empty());
}

TEST(TGame_ShowScene, AnnouncesACompleteSceneButNotIn_s1_2_1) {
  for (const char* id : {"done", "s1_2_1"}) {
    SCOPED_TRACE(id);
    SceneEntryFixture f;
    const int32_t s = f.AddScene(id, "");
    f.Game.Scenes[static_cast<size_t>(s)].Complete = 1;
    f.Game.ShowScene(s, false);
    // In s1_2_1 the complete-scene label stays hidden and the enter time is set 2000 ms back;
    // elsewhere the label shows and the time is now.
    const bool late = std::string(id) == "s1_2_1";
    EXPECT_EQ(f.Widget("WGame_LAreaComplete", "Visible"), late ? "False" : "True");
    EXPECT_EQ(f.Game.SceneEnterTime, plat::DueTick(late ? f.Now() + -2000 : f.Now()));
  }
}

// The first visits of "s1_5" and "s2_11" click with empty hands: the item under the point is
// collected and the held one comes back. "s4_14" clicks with the item held, which a click on
// nothing sends back to the panel.
TEST(TGame_ShowScene, AutomaticClicksPutPointerAndHandBack) {
  struct Case {
    const char* Scene;
    TPoint Click;
  };
  for (const Case& c : {Case{"s1_5", {400, 300}}, Case{"s2_11", {460, 350}}, Case{"s4_14", {750, 250}}}) {
    SCOPED_TRACE(c.Scene);
    SceneEntryFixture f;
    const bool keepsHand = std::string(c.Scene) == "s4_14";
    // For the two scenes that collect, a 16 by 16 item is centred on the click; s4_14 gets none,
    // so its click meets nothing.
    const std::string target = keepsHand ? "" : "<I ItemsID=\"Item_Target\" Picture=\"p16.png\" PicturePos=\"" +
                                                    std::to_string(c.Click.X - 8) + "," + std::to_string(c.Click.Y - 8) +
                                                    "\" PictureOnPanel=\"p4.png\"/>";
    const int32_t s = f.AddScene(c.Scene, "<Items><I ItemsID=\"Item_Held\" PictureOnPanel=\"p4.png\"/>" + target + "</Items>");
    TLevelItem& held = f.Entry(s, "Item_Held");
    f.Game.Player.Items.push_back(&held);
    f.Game.ItemInHand = &held;
    // The pointer starts at (12, 34) and must be back there afterwards.
    f.Pointer = {12, 34};
    f.Game.ShowScene(s, false);
    EXPECT_EQ(f.Pointer, (TPoint{12, 34}));
    // In s1_5 and s2_11 the held item is back in hand and the target joins the inventory, making 2
    // items. In s4_14 the hand ends empty and the inventory keeps its one item.
    EXPECT_EQ(f.Game.ItemInHand, keepsHand ? nullptr : &held);
    EXPECT_EQ(f.Game.Player.Items.size(), keepsHand ? 1u : 2u);
  }
}

// A first visit whose automatic click took a way on queued the next scene's sounds twice: once
// by the scene change inside and once by the one around it.
TEST(TGame_ShowScene, AWayTakenByAFirstVisitsClickQueuesTheNextScenesSoundsOnce) {
  SceneEntryFixture f;
  // The next scene has a periodic rain sound, which entering it queues.
  const int32_t next = f.AddScene("n", "<Sounds><Sound ItemsID=\"Sound_Rain\" Sound=\"Rain\" Periodic=\"True\" "
                                       "PeriodicLength=\"3000\"/></Sounds>");
  // The way's polygon is Square(380, 280, 40), placed where s1_5's first-visit click lands, so
  // that click takes the way and ShowScene ends in n.
  const int32_t s = f.AddScene("s1_5", "<Perehods><T ItemsID=\"Way\" SceneID=\"n\" Poligon1=\"" +
                                           EpisodeFixture::Square(380, 280, 40) + "\"/></Perehods>");
  f.Game.ShowScene(s, false);
  ASSERT_EQ(f.Game.CurrentScene, next);
  std::vector<std::string> queued;
  for (const TSoundEffect& effect : f.Sound.Effects) queued.push_back(effect.Event);
  // Exactly one Rain is in the queue, from a single entry into n.
  EXPECT_EQ(queued, std::vector<std::string>{"Rain"});
}

// A row per scene of the rules on every entry, on a tiny scene of that ID.
TEST(TGame_ShowScene, SceneRulesOnEveryEntry) {
  struct Row {
    const char* Scene;
    std::string Body;
    // Prepare runs after the scene is added and before ShowScene, Check after it; captureless
    // lambdas convert to these plain function pointers.
    void (*Prepare)(SceneEntryFixture&, int32_t);
    void (*Check)(SceneEntryFixture&, int32_t);
  };
  const auto none = [](SceneEntryFixture&, int32_t) {};
  const Row rows[] = {
      {"s0_3", "", none,
       [](SceneEntryFixture& f, int32_t) {
         const TZanParticleEffect* door = f.Instance("efs0_3_CloseDoor.xml", "Game1_s0_3");
         ASSERT_NE(door, nullptr);
         // s0_3's door effect starts 500 ms after entry, and the Prolog2 history is due 4000 ms
         // after.
         EXPECT_EQ(door->StartTime.Ms(), (f.Now() + 500).Ms());
         EXPECT_EQ(f.Game.PendingHistory, "Prolog2");
         EXPECT_EQ(f.Game.PendingHistoryAt, plat::Tick(f.Now() + 4000));
       }},
      {"s2_0_1", "",
       [](SceneEntryFixture& f, int32_t) {
         // A snake shot left running in s2_0_1 is removed on entry.
         f.Effects.AddEffectToList("efSnakeShot.xml", "Game2_s2_0_1", "efSnakeShot.xml", plat::Tick(1), 0, 0);
       },
       [](SceneEntryFixture& f, int32_t) { EXPECT_EQ(f.Instance("efSnakeShot.xml", "Game2_s2_0_1"), nullptr); }},
      {"s1_3", "<Items><I ItemsID=\"Item_S1_DiskQuest\"/></Items>",
       [](SceneEntryFixture& f, int32_t s) {
         // Kind 4 on the disk entry, with ShowVideoFilm at 0 or 2, schedules the film 100 ms
         // later; with the entry's kind left unchanged nothing is scheduled.
         f.Entry(s, "Item_S1_DiskQuest").Kind = 4;
         f.Players.SetInteger("ShowVideoFilm", 0, -1);
       },
       [](SceneEntryFixture& f, int32_t) { EXPECT_EQ(f.Game.ShowVideoAt, plat::Tick(f.Now() + 100)); }},
      {"s1_3", "<Items><I ItemsID=\"Item_S1_DiskQuest\"/></Items>",  // a film flag the game never writes
       [](SceneEntryFixture& f, int32_t s) {
         f.Entry(s, "Item_S1_DiskQuest").Kind = 4;
         f.Players.SetInteger("ShowVideoFilm", 2, -1);
       },
       [](SceneEntryFixture& f, int32_t) { EXPECT_EQ(f.Game.ShowVideoAt, plat::Tick(f.Now() + 100)); }},
      {"s1_3", "<Items><I ItemsID=\"Item_S1_DiskQuest\"/></Items>",  // the disk not used yet
       [](SceneEntryFixture& f, int32_t) { f.Players.SetInteger("ShowVideoFilm", 0, -1); },
       [](SceneEntryFixture& f, int32_t) { EXPECT_FALSE(f.Game.ShowVideoAt.IsSet()); }},
      {"s2_4", "", none,
       [](SceneEntryFixture& f, int32_t) { EXPECT_EQ(f.Game.SmallFrescoPicture, "s2_Mosaik1_1.png"); }},
      {"s2_7_1", "", none,
       [](SceneEntryFixture& f, int32_t) {
         // Entering s2_7_1 shows the skip button and starts its charge now; s3_3_1 only shows the
         // button.
         EXPECT_EQ(f.Widget("WGame_BSkip", "Visible"), "True");
         EXPECT_EQ(f.Game.SkipChargeStart, plat::DueTick(plat::Tick(f.Now())));
       }},
      {"s3_3_1", "", none,
       [](SceneEntryFixture& f, int32_t) { EXPECT_EQ(f.Widget("WGame_BSkip", "Visible"), "True"); }},
      {"s3_10_1", "",
       [](SceneEntryFixture& f, int32_t) {
         // A blur already running in s3_10_1 is restarted now and placed at (0, 0).
         f.Effects.AddEffectToList("efs3_10_1_Blur.xml", "Game1_s3_10_1", "efs3_10_1_Blur.xml", plat::Tick(1), 5, 5);
       },
       [](SceneEntryFixture& f, int32_t) {
         const TZanParticleEffect* blur = f.Instance("efs3_10_1_Blur.xml", "Game1_s3_10_1");
         ASSERT_NE(blur, nullptr);
         EXPECT_EQ(blur->StartTime.Ms(), f.Now().Ms());
         EXPECT_EQ(At(blur), (TPoint{0, 0}));
       }},
      {"s3_9_1", "",
       [](SceneEntryFixture& f, int32_t s) {
         // A complete s3_9_1 entered with a piece held drops it (HeldPhrase -1), puts every piece
         // back at its home as placed, and hides the skip button.
         f.Game.Scenes[static_cast<size_t>(s)].Complete = 1;
         f.Game.HeldPhrase = 2;
         f.Game.PhrasePieces.resize(2);
         f.Game.PhrasePieces[0].HomeX = 190, f.Game.PhrasePieces[1].HomeX = 230;
         for (TPhrasePiece& piece : f.Game.PhrasePieces) piece.HomeY = 67;
       },
       [](SceneEntryFixture& f, int32_t) {
         EXPECT_EQ(f.Game.HeldPhrase, -1);
         for (const TPhrasePiece& piece : f.Game.PhrasePieces) {
           EXPECT_EQ(piece.X, piece.HomeX);
           EXPECT_EQ(piece.Y, piece.HomeY);
           EXPECT_TRUE(piece.Placed);
         }
         EXPECT_EQ(f.Widget("WGame_BSkip", "Visible"), "False");
       }},
      {"s3_9_1", "", [](SceneEntryFixture& f, int32_t) { f.Game.HeldPhrase = 2; },
       [](SceneEntryFixture& f, int32_t) {
         // Incomplete, the piece is still dropped, and the skip button shows disabled while its
         // charge starts now.
         EXPECT_EQ(f.Game.HeldPhrase, -1);
         EXPECT_EQ(f.Widget("WGame_BSkip", "Visible"), "True");
         EXPECT_EQ(f.Widget("WGame_BSkip", "Enabled"), "False");
         EXPECT_EQ(f.Game.SkipChargeStart, plat::DueTick(plat::Tick(f.Now())));
       }},
      // Episode 4 without the final quest's scenes: the check that showing s4_7 runs logs that it stopped.
      {"s4_7", "", [](SceneEntryFixture& f, int32_t) { f.Game.Player.Episode = 4; },
       [](SceneEntryFixture& f, int32_t) { EXPECT_TRUE(f.Log.Contains("CheckFinalQwest")); }},
      {"s3_2_1", "", [](SceneEntryFixture& f, int32_t s) { f.Game.ScenesVisit = {s}; },  // not the first visit
       [](SceneEntryFixture& f, int32_t) {
         // Coming back to s3_2_1 shows message Game3_1 and the skip button and fills FireCells.
         EXPECT_TRUE(f.Log.Contains("ShowMessageWindow(Game3_1)"));
         EXPECT_EQ(f.Widget("WGame_BSkip", "Visible"), "True");
         EXPECT_NE(f.Game.FireCells[0][0].Cell, TPoint{}) << "the monitors are dealt";
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Scene);
    SceneEntryFixture f;
    // PlayersHolder points at the fixture's Players, where the s1_3 rows store ShowVideoFilm.
    f.Game.Services.PlayersHolder = &f.Players;
    const int32_t s = f.AddScene(row.Scene, row.Body);
    row.Prepare(f, s);
    f.Game.ShowScene(s, false);
    row.Check(f, s);
  }
}

// A row per scene of the rules of a first visit; an entry a rule names may be missing.
TEST(TGame_ShowScene, SceneRulesOnTheFirstVisit) {
  struct Row {
    const char* Scene;
    std::string Body;
    void (*Check)(SceneEntryFixture&, int32_t);
  };
  const Row rows[] = {
      {"s0_2_1", "",
       [](SceneEntryFixture& f, int32_t) {
         // s0_2_1 opens the message window modally, with the Game0_0 text from RSGameConstants as
         // its caption and key.
         EXPECT_TRUE(f.Interface.IsModal("WMessageWindow"));
         EXPECT_EQ(f.Widget("WMessageWindow_LText", "Caption"), "Put the glasses on");
         EXPECT_EQ(f.Game.MessageKey, "Game0_0");
       }},
      {"s1_4", "",
       [](SceneEntryFixture& f, int32_t) {
         // s1_4's first visit starts its scroll effect in Game2_s1_4.
         EXPECT_NE(f.Instance("efPanelScrollValyaetsa.xml", "Game2_s1_4"), nullptr);
       }},
      {"s1_8", "",
       [](SceneEntryFixture& f, int32_t) {
         // s1_8 queues one ghost sound 3200 ms later and skips the playlist pause; s2_12 only
         // skips it.
         EXPECT_EQ(f.SoundEvents(), std::vector<std::string>{"Level1_Ghost2"});
         EXPECT_EQ(f.Sound.Effects[0].Due, plat::Tick(f.Now() + 3200));
         EXPECT_TRUE(f.Game.PlaylistPauseSkipped);
       }},
      {"s2_12", "", [](SceneEntryFixture& f, int32_t) { EXPECT_TRUE(f.Game.PlaylistPauseSkipped); }},
      {"s3_1",
       "<Zones><Z ItemsID=\"Z\" ZonesID=\"Zone_S3_1_PoliceBig\"/></Zones><Pictures><P ItemsID=\"Pict_S3_1_PoliceBig\"/>"
       "</Pictures>",  // the money is missing
       [](SceneEntryFixture& f, int32_t s) {
         const plat::Tick now{f.Clock.TickMs()};  // the clock's tick, not the frame's
         // s3_1 starts its effect and hides both entries, which toggle back 950 ms after the
         // clock's tick; the enter time follows the same tick.
         EXPECT_NE(f.Instance("efs3_1_Ment.xml", "Game0_s3_1"), nullptr);
         for (const char* id : {"Z", "Pict_S3_1_PoliceBig"}) {
           EXPECT_EQ(f.Entry(s, id).Visible, 0) << id;
           EXPECT_EQ(f.Entry(s, id).VisibleToggleAt.ToStored(), (now + 950).Ms()) << id;
         }
         EXPECT_EQ(f.Game.SceneEnterTime, plat::DueTick(plat::Tick(now)));
       }},
      {"s3_4", "<Pictures><P ItemsID=\"Pict_S3_4_Janna\"/></Pictures>",
       [](SceneEntryFixture& f, int32_t s) {
         // s3_4 loads the dialog file as History, toggles the picture entry 1000 ms later and
         // skips the playlist pause.
         ASSERT_NE(f.Game.History, nullptr);
         EXPECT_EQ(f.Game.History->FileName, "DialogJanna.txt");
         EXPECT_EQ(f.Entry(s, "Pict_S3_4_Janna").VisibleToggleAt.ToStored(), (f.Now() + 1000).Ms());
         EXPECT_TRUE(f.Game.PlaylistPauseSkipped);
       }},
      {"s3_10_1", "",
       [](SceneEntryFixture& f, int32_t) {
         // The first visit to s3_10_1 clears ZoneStar on the way into it, in s3_10 (scene 0), and
         // starts a ghost effect.
         EXPECT_EQ(f.Entry(0, "s3_10-s3_10_1").ZoneStar, 0);
         EXPECT_NE(f.Instance("efs1_6_Ghost3.xml", "Game2_s3_10_1"), nullptr);
       }},
      {"s3_15", "",
       [](SceneEntryFixture& f, int32_t) {
         // s3_15's stars start 32000 ms after entry.
         const TZanParticleEffect* stars = f.Instance("efs3_15_Stars.xml", "Game2_s3_15");
         ASSERT_NE(stars, nullptr);
         EXPECT_EQ(stars->StartTime.Ms(), (f.Now() + 32000).Ms());
       }},
      {"s3_14", "",
       [](SceneEntryFixture& f, int32_t) { EXPECT_EQ(f.Game.Player.BookPages, std::vector<int32_t>{20}); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Scene);
    SceneEntryFixture f;
    // Resource strings named RSGameConstants with the Game0_0 text, which the s0_2_1 message
    // reads.
    auto strings = std::make_unique<TZanResourceStrings>();
    strings->SetOrAddString("Game0_0: Put the glasses on");
    strings->SetName("RSGameConstants");
    f.Interface.AddObject(std::move(strings));
    // Only s3_4 needs the dialog file in the content.
    if (std::string(row.Scene) == "s3_4") f.Repack({{"DialogJanna.txt", "Wait(0)\r\n"}});
    // s3_10 is always added first, so scene 0 holds the way the s3_10_1 row checks.
    f.AddScene("s3_10", "<Perehods><P ItemsID=\"s3_10-s3_10_1\"/></Perehods>");
    // A playlist track is running, so the rows that skip the pause have one to skip.
    f.Game.PlaylistTrackStart = plat::Tick(5);
    // Moves the clock 7 ms apart from the frame tick, so a rule that reads the clock can be told
    // from one that reads the frame.
    f.Clock.Advance(7);
    const int32_t s = f.AddScene(row.Scene, row.Body);
    f.Game.ShowScene(s, false);
    row.Check(f, s);
    // Every row must run without logged errors, even where an entry its rule names is missing.
    EXPECT_EQ(f.Log.Log().ErrorsCount, 0);
  }
}

TEST(TGame_ShowScene, S4_12OpensTheSafeBoxWhileTheKeyIsCarriedAndTheLanternsBurn) {
  struct Case {
    const char* Name;
    bool SafetyCarried;
    bool LanternsOut;
    bool Opens;
  };
  // The box opens only with the key carried, the safety not carried and the lanterns on.
  const Case cases[] = {{"key carried", false, false, true},
                        {"safety carried too", true, false, false},
                        {"lanterns out", false, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    SceneEntryFixture f;
    const int32_t s = f.AddScene(
        "s4_12", "<Pictures><P ItemsID=\"Pict_S4_12_FonarOn\"/><P ItemsID=\"Pict_S4_12_FonarOff\"/></Pictures>"
                 "<Zones><Z ItemsID=\"On2\" ZonesID=\"Pict_S4_12_FonarOn2\"/><Z ItemsID=\"Box\" ZonesID=\"Zone_S4_12_BoxClose\" Enable=\"False\" Visible=\"False\"/></Zones>"
                 "<Items><I ItemsID=\"Item_S4_15_KeyQuest\"/><I ItemsID=\"Item_S4_12_SafetyQuest\" Enable=\"False\"/>"
                 "<I ItemsID=\"Item_S4_12_GloveQuest\" Visible=\"False\"/></Items>");
    f.Game.Player.Items.push_back(&f.Entry(s, "Item_S4_15_KeyQuest"));
    if (c.SafetyCarried) f.Game.Player.Items.push_back(&f.Entry(s, "Item_S4_12_SafetyQuest"));
    // Lanterns on means the FonarOn picture is visible.
    f.Entry(s, "Pict_S4_12_FonarOn").Visible = c.LanternsOut ? 0 : 1;
    f.Game.ShowScene(s, false);
    // When the box opens, the lantern pictures and On2 toggle 1500 ms after entry; otherwise their
    // toggle stays unset, stored as 0.
    const uint32_t toggle = c.Opens ? (f.Now() + 1500).Ms() : 0;
    for (const char* id : {"Pict_S4_12_FonarOn", "Pict_S4_12_FonarOff", "On2"}) EXPECT_EQ(f.Entry(s, id).VisibleToggleAt.ToStored(), toggle) << id;
    // Opening also sets sequence step 2251, due 2000 ms later; otherwise step and due time stay 0.
    EXPECT_EQ(f.Game.SequenceStep, c.Opens ? 2251 : 0);
    EXPECT_EQ(f.Game.SequenceDue, plat::DueTick::FromStored(c.Opens ? (f.Now() + 2000).Ms() : 0u));
    const TLevelItem& box = f.Entry(s, "Box");
    // Opened, the box becomes enabled, visible and starred (sum 3), and the safety and glove
    // entries both enabled and visible (sum 2); otherwise each keeps its one flag off, giving 1.
    EXPECT_EQ(box.Enable + box.Visible + box.ZoneStar, c.Opens ? 3 : 0);
    for (const char* id : {"Item_S4_12_SafetyQuest", "Item_S4_12_GloveQuest"})
      EXPECT_EQ(f.Entry(s, id).Enable + f.Entry(s, id).Visible, c.Opens ? 2 : 1) << id;
  }
}

// Entering a scene cleared the top caption's times but left its strip up, and with the times
// gone nothing ever took it away: a puzzle's caption stayed over the scene after the puzzle.
TEST(TGame_ShowScene, TakesARunningTopCaptionAway) {
  SceneEntryFixture f;
  const int32_t scene = f.AddScene("a", "");
  TGame& g = f.Game;
  f.Interface.AddObject("WGame_TFTopHint", "", "TZanForm");
  f.Interface.AddObject("WGame_LTopHint", "", "TZanLabel");
  f.Interface.SetObjectProperty("WGame_TFTopHint", "Visible", "True");
  f.Interface.SetObjectProperty("WGame_LTopHint", "Visible", "True");
  // A top caption started now for 3000 ms, with its form and label both visible.
  g.TopHintShownAt = g.TopHintSlideStart = plat::Tick(f.Now());
  g.TopHintDuration = 3000;
  g.ShowScene(scene, false);
  EXPECT_EQ(f.Widget("WGame_TFTopHint", "Visible"), "False");
  EXPECT_EQ(f.Widget("WGame_LTopHint", "Visible"), "False");
  EXPECT_FALSE(g.TopHintShownAt.IsSet());
  EXPECT_FALSE(g.TopHintSlideStart.IsSet());
}

// A timed hint counts from the last arrival: entered the search soon after arriving, the player
// comes back to the whole wait again, not to a hint long due; and a search won meanwhile
// leaves the hint that points into it nothing to say.
TEST(TGame_ShowScene, ComingBackFromASearchRestartsTheHintsWait) {
  for (const bool won : {false, true}) {
    SCOPED_TRACE(won ? "the search won" : "the search left unfinished");
    SceneEntryFixture f;
    f.LoadEpisode(false);
    TGame& g = f.Game;
    const int32_t room = g.GetSceneByID("t1_1"), search = g.GetSceneByID("t1_2");
    TLevelItem& hint = f.Entry(room, "Hint_t1_1");
    // The episode's hint waits 3000 ms; pointing it into t1_2 lets the won search leave it nothing
    // to say.
    ASSERT_EQ(hint.HintTime, 3000);
    hint.SceneID = "t1_2";
    hint.HintFormat = 0;
    const plat::Tick arrival = f.Now();
    // Moves the frame to the given ms after arrival and ticks the caption at that same time.
    const auto tick = [&](int64_t ms) {
      f.Shell.Frame = arrival + ms;
      g.TickCaption(arrival + ms);
    };
    g.ShowScene(room, false);
    tick(1000);
    g.ShowScene(search, false);
    tick(4000);  // the first wait ends while the player searches
    EXPECT_EQ(hint.HintTime, 3000);
    g.Scenes[static_cast<size_t>(search)].Complete = won ? 1 : 0;
    f.Shell.Frame = arrival + 5000;
    g.ShowScene(room, false);
    // Back at 5000 the wait restarts. 8000 is exactly 3000 ms on and still silent, and 8001
    // speaks, so the wait must be passed, not just reached.
    tick(5001);
    tick(8000);
    EXPECT_EQ(hint.HintTime, 3000) << "spoke before its whole wait from the return";
    EXPECT_EQ(f.Widget("WGame_Dialog1", "Caption"), "");
    tick(8001);
    // Speaking sets HintTime to 0; the caption stays empty when the search the hint points into
    // was won.
    EXPECT_EQ(hint.HintTime, 0);
    EXPECT_EQ(f.Widget("WGame_Dialog1", "Caption"), won ? "" : "{Center}Look under the rug{/Center}");
  }
}
