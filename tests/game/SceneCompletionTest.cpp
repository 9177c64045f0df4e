/*
 * Drives TGame's scene-completion, puzzle-check and hidden-object-win methods through
 * SceneEntryFixture, which builds scenes from XML-like bodies and lets each test reach scene
 * entries, interface widgets, effect instances and shell save calls. The completion test runs a
 * table of cases, building a fresh fixture for each: scene "s3_1_1" first, then the scene under
 * test, then a prepare step, then one CheckSceneComplete call. ChecksGame lays out the puzzle
 * scenes for the Check* methods, with named zones left open. WonGame stages a won hidden-object
 * screen for the reward, keep and forgo paths. LogCapture confirms that absent entries or services
 * are logged by name rather than stopping the call.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/MemoryStream.h"
#include "core/ZanLogEngine.h"
#include "effects/ZanFXMorph.h"
#include "game/GameStates.h"
#include "game/MainGame.h"
#include "support/LogCapture.h"
#include "support/SceneEntryFixture.h"

namespace {

// The scene id with body, after the scene "s3_1_1" that holds a group head.
struct CompletionCase {
  // Label shown in SCOPED_TRACE next to the scene id; names repeat across cases, so the pair is
  // what tells failures apart.
  const char* Name;
  // Id given to AddScene; the scene under test always gets index 1, after "s3_1_1" at index 0.
  const char* Scene;
  // Scene body; empty means a scene with no entries.
  std::string Body;
  // Runs after both scenes exist, with the index of the scene under test, to change entries or
  // player state before the check.
  std::function<void(SceneEntryFixture&, int32_t)> Prepare;
  // Expected result; it also decides the expected ScenesComplete list, label visibility and effect
  // instance.
  bool Complete;
};

}  // namespace

TEST(TGame_CheckSceneComplete, GeneralRuleExceptionsAndExtraConditions) {
  // Leaves the fixture exactly as AddScene built it.
  const auto none = [](SceneEntryFixture&, int32_t) {};
  // Builds a preparer that sets Visible to 0 on the named entry of the scene under test.
  const auto hide = [](const char* id) {
    return [id](SceneEntryFixture& f, int32_t s) { f.Entry(s, id).Visible = 0; };
  };
  // Builds a preparer that sets Enable to 0 on the named entry, leaving it visible.
  const auto disable = [](const char* id) {
    return [id](SceneEntryFixture& f, int32_t s) { f.Entry(s, id).Enable = 0; };
  };
  // One item left lying in the scene; under the general rule this alone keeps a scene incomplete
  // until the player carries it.
  const std::string lying = "<Items><I ItemsID=\"Item_A\"/></Items>";
  // By the cases: a lying item blocks completion unless it is in Player.Items; a group member
  // counts as done once its head in scene 0 has Kind 4; "s1_1" and "s3_3_1" stay incomplete even
  // when empty; "s0_2" follows only its way to "s0_3"; "s3_1" follows Scenes[0].Complete; "s4_12"
  // needs both named pictures visible but completes when neither exists; "s3_14_2" needs its door
  // hidden; "s2_5" fails with its lever hidden; "s3_10" fails only when its way to "s3_10_1" is
  // hidden, not when it is merely disabled.
  const CompletionCase cases[] = {
      {"no items", "a", "", none, true},
      {"an item lying", "a", lying, none, false},
      {"the item carried", "a", lying,
       [](SceneEntryFixture& f, int32_t s) { f.Game.Player.Items.push_back(&f.Entry(s, "Item_A")); }, true},
      {"a member whose head was used", "a", "<Items><I ItemsID=\"Item_M\" Group=\"Item_Head\"/></Items>",
       [](SceneEntryFixture& f, int32_t) { f.Entry(0, "Item_Head").Kind = 4; }, true},
      {"a member whose head is still held", "a", "<Items><I ItemsID=\"Item_M\" Group=\"Item_Head\"/></Items>", none,
       false},
      {"completed elsewhere", "s1_1", "", none, false},
      {"completed elsewhere", "s3_3_1", "", none, false},
      {"its way open", "s0_2", lying + "<Perehods><P ItemsID=\"s0_2-s0_3\"/></Perehods>", none, true},
      {"its way closed", "s0_2", "<Perehods><P ItemsID=\"s0_2-s0_3\" Enable=\"False\"/></Perehods>", none, false},
      {"no way: the general rule", "s2_7", lying, none, false},
      {"no way: the general rule", "s2_7", "", none, true},
      {"its close-up done", "s3_1", "",
       [](SceneEntryFixture& f, int32_t) { f.Game.Scenes[0].Complete = 1; }, true},
      {"its close-up open", "s3_1", "", none, false},
      {"mirror and light shown", "s4_12",
       "<Pictures><P ItemsID=\"Pict_S4_12_MirrorComplete\"/><P ItemsID=\"Pict_S4_12_Svet\"/></Pictures>", none, true},
      {"the light off", "s4_12",
       "<Pictures><P ItemsID=\"Pict_S4_12_MirrorComplete\"/><P ItemsID=\"Pict_S4_12_Svet\"/></Pictures>",
       hide("Pict_S4_12_Svet"), false},
      {"the named entries missing", "s4_12", "", none, true},
      {"the door still shown", "s3_14_2", "<Pictures><P ItemsID=\"Pict_S3_14_2_Door\"/></Pictures>", none, false},
      {"the door gone", "s3_14_2", "<Pictures><P ItemsID=\"Pict_S3_14_2_Door\"/></Pictures>",
       hide("Pict_S3_14_2_Door"), true},
      {"the lever hidden", "s2_5", "<Zones><Z ItemsID=\"Z\" ZonesID=\"Zone_S2_5_Lever2\"/></Zones>",
       [](SceneEntryFixture& f, int32_t s) { f.Entry(s, "Z").Visible = 0; }, false},
      {"a way to s3_10_1 hidden", "s3_10", "<Perehods><P ItemsID=\"s3_10-s3_10_1\" Visible=\"False\"/></Perehods>",
       none, false},
      {"a way to s3_10_1 closed but shown", "s3_10", "<Perehods><P ItemsID=\"s3_10-s3_10_1\"/></Perehods>",
       disable("s3_10-s3_10_1"), true},
  };
  // Each case gets its own fixture, so no flag, list or effect carries over between cases.
  for (const CompletionCase& c : cases) {
    SCOPED_TRACE(std::string(c.Scene) + ": " + c.Name);
    SceneEntryFixture f;
    // Added first so it sits at index 0, which the group-head and close-up preparers address
    // directly.
    f.AddScene("s3_1_1", "<Items><I ItemsID=\"Item_Head\" GroupHead=\"True\"/></Items>");
    // Index 1 here; ScenesComplete is expected to hold exactly this value on success.
    const int32_t s = f.AddScene(c.Scene, c.Body);
    c.Prepare(f, s);
    f.Game.CheckSceneComplete(s);
    // Completion shows four ways at once: the scene flag, the ScenesComplete list, the
    // WGame_LAreaComplete label and an efAreaComplete.xml instance keyed "Game2_" plus the scene
    // id. A failed check leaves all four off.
    EXPECT_EQ(f.Game.Scenes[static_cast<size_t>(s)].Complete, c.Complete ? 1 : 0);
    EXPECT_EQ(f.Game.ScenesComplete, c.Complete ? TIntegers{s} : TIntegers{});
    EXPECT_EQ(f.Widget("WGame_LAreaComplete", "Visible"), c.Complete ? "True" : "False");
    EXPECT_EQ(f.Instance("efAreaComplete.xml", "Game2_" + std::string(c.Scene)) != nullptr, c.Complete);
  }
}

// A hidden letter still in the scene lets the scene complete but suppresses the announcement.
TEST(TGame_CheckSceneComplete, ALetterLeftInTheSceneHoldsTheAnnouncementBack) {
  SceneEntryFixture f;
  const int32_t s = f.AddScene("a", "");
  TSceneLetter letter;
  letter.SceneIndex = s;
  letter.Hidden = 1;
  f.Game.SceneLetters.push_back(letter);
  // Set to True first, so the False expected afterwards shows the call turns the label off rather
  // than leaving a default.
  f.Interface.SetObjectProperty("WGame_LAreaComplete", "Visible", "True");
  // The scene is empty, so it completes; the letter only changes what is announced.
  f.Game.CheckSceneComplete(s);
  EXPECT_EQ(f.Game.Scenes[static_cast<size_t>(s)].Complete, 1);
  EXPECT_EQ(f.Widget("WGame_LAreaComplete", "Visible"), "False");
  EXPECT_EQ(f.Instance("efAreaComplete.xml", "Game2_a"), nullptr);

  // Complete already: nothing more happens.
  f.Game.CheckSceneComplete(s);
  // A second call on a complete scene does not append the index again.
  EXPECT_EQ(f.Game.ScenesComplete, TIntegers{s});

  // Only one scene exists, so index 5 is out of range; the call logs its name with that index
  // rather than failing.
  LogCapture log;
  f.Game.CheckSceneComplete(5);
  EXPECT_TRUE(log.Contains("TGame.CheckSceneComplete(5)"));
}

namespace {

// The scenes of the checks, each with its zones: the parts all placed except those named open.
struct ChecksGame : SceneEntryFixture {
  // Scenes are added in a fixed order, so their indices are s2_0 = 0, then s2_0_1, s3_10, s2_6,
  // s2_5, s2_4 and s4_14; ids in open name zones left enabled, meaning not yet placed.
  explicit ChecksGame(const std::vector<std::string>& open = {}) {
    // The way to s2_4 starts closed and hidden; a completed Shiva statue is expected to enable it.
    AddScene("s2_0", "<Perehods><P ItemsID=\"s2_0-s2_4\" Enable=\"False\" Visible=\"False\"/></Perehods>");
    // Four Shiva zones plus a hidden, disabled fifth niche with a zone star; the art item starts
    // hidden and disabled with panel pictures, and two plain items serve as what the player uses.
    s2_0_1 = AddScene("s2_0_1", "<Zones>" + Zones("Zone_S2_Shiva", 4, open) +
                                    "<Z ItemsID=\"Z5\" ZonesID=\"Zone_S2_Shiva5\" Enable=\"False\" "
                                    "Visible=\"False\" ZoneStar=\"True\"/></Zones>"
                                    "<Items><I ItemsID=\"Item_S2_ShivaArt\" Enable=\"False\" Visible=\"False\" Picture=\"p16.png\" "
                                    "PicturePos=\"442,172\" PictureOnPanel=\"p4.png\"/>" +
                                    Used({"Item_S2_Shiva_HeadQuest", "Item_S2_Shiva_SnakeQuest"}) + "</Items>");
    s3_10 = AddScene("s3_10", "<Zones>" + Zones("Zone_S3_10_ForDetal", 3, open) +  // the fourth is missing
                                  "</Zones><Pictures><P ItemsID=\"Pict_S3_10_Pult\" Enable=\"False\"/></Pictures><Items>" +
                                  Used({"Item_S3_10_Detal4Quest", "Item_Other"}) + "</Items>");
    s2_6 = AddScene("s2_6", "<Zones>" + Zones("Zone_S2_Kali", 3, open) +
                                "<Z ItemsID=\"K4\" ZonesID=\"Zone_S2_Kali4\" Enable=\"False\"/></Zones><Items>"
                                "<I ItemsID=\"Item_S2_6_MedalQuest\" Enable=\"False\" Visible=\"False\" Picture=\"p16.png\" "
                                "PicturePos=\"402,332\" PictureOnPanel=\"p4.png\"/>" +
                                Used({"Item_S2_6_BowQuest"}) + "</Items>");
    // Six lever zones; the flask starts hidden and disabled until all six are placed.
    s2_5 = AddScene("s2_5", "<Zones>" + Zones("Zone_S2_5_L", 6, open) +
                                "</Zones><Items><I ItemsID=\"Item_S2_5_Flask\" Enable=\"False\" Visible=\"False\"/></Items>");
    // M0 is the shown mosaic entry and M2 the hidden one; the jewel check swaps them.
    s2_4 = AddScene("s2_4", "<Zones><Z ItemsID=\"M0\" ZonesID=\"Zone_S2_Mosaik0\"/>"
                            "<Z ItemsID=\"M2\" ZonesID=\"Zone_S2_Mosaik2\" Enable=\"False\" Visible=\"False\"/></Zones>"
                            "<Items><I ItemsID=\"Item_S2_JewelAll\"/></Items>");
    // The door zone carries a picture at (300,200); the way to s4_14_1 starts closed and hidden.
    s4_14 = AddScene("s4_14", "<Zones><Z ItemsID=\"D\" ZonesID=\"Zone_S4_14_DoorMove\" Picture=\"p4.png\" "
                              "PicturePos=\"300,200\"/></Zones><Pictures><P ItemsID=\"Pict_S4_14_Tattoo1\"/></Pictures>"
                              "<Perehods><P ItemsID=\"s4_14-s4_14_1\" Enable=\"False\" Visible=\"False\" "
                              "EffPos=\"50,60\"/></Perehods>");
    // Shows s2_5 during construction; tests that work in another scene call ShowScene themselves.
    Game.ShowScene(s2_5, false);
  }

  // Zones prefix + 1 .. count, used (disabled) unless named in open.
  static std::string Zones(const std::string& prefix, int32_t count, const std::vector<std::string>& open) {
    // Example: Zones("Zone_S2_Kali", 3, {"Zone_S2_Kali1"}) gives Kali1 enabled and Kali2, Kali3
    // disabled. ItemsID equals ZonesID, so Entry can find a zone by its zone id.
    std::string body;
    for (int32_t i = 1; i <= count; ++i) {
      const std::string id = prefix + std::to_string(i);
      const bool isOpen = std::find(open.begin(), open.end(), id) != open.end();
      body += "<Z ItemsID=\"" + id + "\" ZonesID=\"" + id + "\" Enable=\"" + (isOpen ? "True" : "False") + "\"/>";
    }
    return body;
  }
  // Plain items with default attributes, passed to the checks as the item the player used.
  static std::string Used(const std::vector<std::string>& ids) {
    std::string body;
    for (const std::string& id : ids) body += "<I ItemsID=\"" + id + "\"/>";
    return body;
  }

  // Filled by AddScene in the constructor; s2_0 keeps no field because tests look it up with
  // GetSceneByID.
  int32_t s2_0_1 = 0, s3_10 = 0, s2_6 = 0, s2_5 = 0, s2_4 = 0, s4_14 = 0;
};

}  // namespace

TEST(TGame_SceneChecks, OpenTheNextStepOnceEveryPartIsPlacedWithTheRightItem) {
  struct Case {
    const char* Name;
    std::vector<std::string> Open;
    const char* UsedScene;
    const char* Used;
    bool Fires;
  };
  // The pult opens only with all three detail zones placed and Item_S3_10_Detal4Quest used from
  // s3_10; another item or none does nothing. The flask needs no item, only all six levers placed.
  const Case cases[] = {
      {"pult", {}, "s3_10", "Item_S3_10_Detal4Quest", true},
      {"pult", {"Zone_S3_10_ForDetal2"}, "s3_10", "Item_S3_10_Detal4Quest", false},
      {"pult", {}, "s3_10", "Item_Other", false},
      {"pult", {}, nullptr, nullptr, false},
      {"flask", {}, nullptr, nullptr, true},
      {"flask", {"Zone_S2_5_L6"}, nullptr, nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Name) + " " + (c.Used ? c.Used : "nil") + (c.Open.empty() ? "" : " one open"));
    ChecksGame f(c.Open);
    // Resolves the used item by scene id and item id; null models a check made without a used
    // item.
    TLevelItem* used = c.Used != nullptr ? &f.Entry(f.Game.GetSceneByID(c.UsedScene), c.Used) : nullptr;
    if (std::string(c.Name) == "pult") {
      f.Game.CheckPult(used);
      const TLevelItem& pult = f.Entry(f.s3_10, "Pict_S3_10_Pult");
      // The pult picture starts disabled, so Enable 1 can come only from the check.
      EXPECT_EQ(pult.Enable, c.Fires ? 1 : 0);
    } else {
      f.Game.CheckBriksIns2_5(used);
      const TLevelItem& flask = f.Entry(f.s2_5, "Item_S2_5_Flask");
      EXPECT_EQ(flask.Enable, c.Fires ? 1 : 0);
      // When fired, the flask's visibility toggle is due 1900 ms after now; a stored value of 0
      // means no toggle is pending.
      EXPECT_EQ(flask.VisibleToggleAt.ToStored(), c.Fires ? (f.Now() + 1900).Ms() : 0u);
      // Both effects start under the s2_5 key, 1000 ms after now, before the flask toggles at 1900
      // ms.
      for (const char* effect : {"efFlaskSmall.xml", "efs2_5_column.xml"}) {
        const TZanParticleEffect* e = f.Instance(effect, "Game2_s2_5");
        // ASSERT stops the iteration before dereferencing an absent effect; the effect name is
        // streamed to show which one failed.
        ASSERT_EQ(e != nullptr, c.Fires) << effect;
        if (e != nullptr) {
          EXPECT_EQ(e->StartTime.Ms(), (f.Now() + 1000).Ms());
        }
      }
    }
  }
}

TEST(TGame_SceneChecks, ShivaCollectsTheArtAndRestartsTheLastNichesSparklesInCasualOnly) {
  // Difficulty 0 and 1 should give the same collection, differing only in the niche's sparkles.
  for (const int32_t difficulty : {0, 1}) {
    SCOPED_TRACE(difficulty);
    ChecksGame f;
    f.Game.Player.Difficulty = difficulty;
    f.Game.ShowScene(f.s2_0_1, false);
    TLevelItem& niche = f.Entry(f.s2_0_1, "Z5");
    // Four sparkles are placed on the niche beforehand, so the test can see whether the check
    // restarts them.
    SceneEntryFixture::GiveSparkles(niche, "Game1_s2_0_1", 4);
    // The check simulates a click to collect the art; the pointer must be back at (1,2)
    // afterwards.
    f.Pointer = {1, 2};
    f.Game.CheckShiva(&f.Entry(f.s2_0_1, "Item_S2_Shiva_SnakeQuest"));
    EXPECT_EQ(f.Entry(f.Game.GetSceneByID("s2_0"), "s2_0-s2_4").Enable, 1);
    // The fifth niche, hidden and disabled at the start, is both enabled and shown.
    EXPECT_EQ(niche.Enable + niche.Visible, 2);
    const auto sparkles = f.RunningSparkles(niche);
    // Only difficulty 0 restarts the sparkles; difficulty 1 leaves none running.
    EXPECT_EQ(sparkles.size(), difficulty == 0 ? 4u : 0u);
    std::set<uint32_t> starts;
    for (const TZanParticleEffect* s : sparkles) {
      EXPECT_LT(plat::TimeSince(s->StartTime, f.Now()), 7000);
      starts.insert(s->StartTime.Ms());
    }
    // Each restarted sparkle has its own delay, so at least two distinct start times appear, all
    // within 7000 ms of now.
    EXPECT_EQ(starts.size() > 1, difficulty == 0);  // each its own delay
    // The art goes from hidden to collected in one call: off the panel, flying to its slot, named
    // as the pending item event and last in Player.Items.
    const TLevelItem& art = f.Entry(f.s2_0_1, "Item_S2_ShivaArt");  // opened, then taken by the click
    EXPECT_EQ(art.OnPanel, 0);
    EXPECT_EQ(art.FlyingToSlot, 1);
    EXPECT_EQ(f.Game.PendingItemEvent, "Item_S2_ShivaArt");
    ASSERT_FALSE(f.Game.Player.Items.empty());  // collected by the click
    EXPECT_EQ(f.Game.Player.Items.back(), &art);
    EXPECT_EQ(f.Pointer, (TPoint{1, 2}));
  }
  // The head alone is not a part that completes the statue.
  ChecksGame f;
  // With all four zones placed, using the head item still opens the art; completion rests on the
  // zones.
  f.Game.CheckShiva(&f.Entry(f.s2_0_1, "Item_S2_Shiva_HeadQuest"));
  EXPECT_EQ(f.Entry(f.s2_0_1, "Item_S2_ShivaArt").Enable, 1);
  // With one zone left open, the same use keeps the art closed.
  ChecksGame open({"Zone_S2_Shiva3"});
  open.Game.CheckShiva(&open.Entry(open.s2_0_1, "Item_S2_Shiva_HeadQuest"));
  EXPECT_EQ(open.Entry(open.s2_0_1, "Item_S2_ShivaArt").Enable, 0);
}

TEST(TGame_SceneChecks, KaliOpensTheMedalOrTakesIt) {
  ChecksGame f;
  f.Game.ShowScene(f.s2_6, false);
  f.Pointer = {7, 8};
  // The bow, with all three Kali zones placed, opens the fourth zone enabled but still hidden; its
  // visibility toggles 100 ms later.
  f.Game.CheckKali(&f.Entry(f.s2_6, "Item_S2_6_BowQuest"));
  const TLevelItem& fourth = f.Entry(f.s2_6, "K4");
  EXPECT_EQ(fourth.Enable, 1);
  EXPECT_EQ(fourth.Visible, 0);
  EXPECT_EQ(fourth.VisibleToggleAt.ToStored(), (f.Now() + 100).Ms());
  // The medal is opened and collected by the simulated click, with the pointer restored
  // afterwards.
  ASSERT_EQ(f.Game.Player.Items.size(), 1u);  // the medal, opened and taken by the click
  EXPECT_EQ(f.Game.Player.Items[0], &f.Entry(f.s2_6, "Item_S2_6_MedalQuest"));
  EXPECT_EQ(f.Pointer, (TPoint{7, 8}));

  ChecksGame medal;
  // Using the medal itself leaves the fourth zone closed.
  medal.Game.CheckKali(&medal.Entry(medal.s2_6, "Item_S2_6_MedalQuest"));
  EXPECT_EQ(medal.Entry(medal.s2_6, "K4").Enable, 0);  // only the click
  // One Kali zone left open blocks the bow as well.
  ChecksGame open({"Zone_S2_Kali1"});
  open.Game.CheckKali(&open.Entry(open.s2_6, "Item_S2_6_BowQuest"));
  EXPECT_EQ(open.Entry(open.s2_6, "K4").Enable, 0);
}

TEST(TGame_SceneChecks, JewelStartsTheMosaicWithItsCaptionUnchanged) {
  ChecksGame f;
  TLevelItem& mosaic = f.Entry(f.s2_4, "M2");
  // The caption is read from the mosaic entry; the label must show this text unchanged.
  mosaic.CaptionText = u"Мозаика движется";
  // Two strips, so the loop confirms that every strip's LastTime is reset, not just the first.
  f.Game.SmallFrescoStrips.resize(2);
  // The label is added here so the check has a widget to write the caption to.
  f.Interface.AddObject("WGame_Dialog1Top", "", "TZanLabel");
  f.Game.CheckJewel(&f.Entry(f.s2_4, "Item_S2_JewelAll"));
  EXPECT_EQ(f.Entry(f.s2_4, "M0").Enable + f.Entry(f.s2_4, "M0").Visible, 0);
  EXPECT_EQ(mosaic.Enable + mosaic.Visible, 2);
  // The caption is wrapped in center tags with the text itself unchanged.
  EXPECT_EQ(f.Widget("WGame_Dialog1Top", "Caption"), "{Center}Мозаика движется{/Center}");
  EXPECT_EQ(f.Game.SmallFresco, 1);
  for (const TFreskaStrip& strip : f.Game.SmallFrescoStrips) EXPECT_EQ(strip.LastTime, f.Now().Ms());
}

TEST(TGame_SceneChecks, TheTattooDoorOpensWhenBothTattoosAreShown) {
  ChecksGame f;
  const int32_t s = f.s4_14;
  // The only tattoo picture is visible, so the door opens with no item used.
  f.Game.Check_s4_14_Door(nullptr);
  TLevelItem& door = f.Entry(s, "D");
  EXPECT_EQ(door.Flying, 1);
  // The door zone flies from (300,200) to (800,200), arriving 1000 ms after now, and the way to
  // s4_14_1 is enabled and shown.
  EXPECT_EQ(door.FlightTo, (TPoint{800, 200}));
  EXPECT_EQ(door.FlightEnd, plat::Tick(f.Now() + 1000));
  TLevelItem& way = f.Entry(s, "s4_14-s4_14_1");
  EXPECT_EQ(way.Enable + way.Visible, 2);

  ChecksGame hidden;
  // With the tattoo hidden, the door does not move.
  hidden.Entry(hidden.s4_14, "Pict_S4_14_Tattoo1").Visible = 0;
  hidden.Game.Check_s4_14_Door(nullptr);
  EXPECT_EQ(hidden.Entry(hidden.s4_14, "D").Flying, 0);

  ChecksGame missing;
  // Changing the zone id means the door zone cannot be found; the call logs the id it searched for
  // and still opens the way.
  missing.Entry(missing.s4_14, "D").ZonesID = "Zone_Other";
  LogCapture log;
  missing.Game.Check_s4_14_Door(nullptr);
  EXPECT_TRUE(log.Contains("Check_s4_14_Door(Zone_S4_14_DoorMove)"));
  EXPECT_EQ(missing.Entry(missing.s4_14, "s4_14-s4_14_1").Enable, 1);
}

namespace {

// A won hidden-object scene "won" of two rewards, entered from "back".
struct WonGame : SceneEntryFixture {
  // Indices: s1_1 = 0, s1_8 = 1, s4_11 = 2, and the won scene = 3.
  explicit WonGame(const std::string& id, bool stay) {
    AddScene("s1_1", "<Items><I ItemsID=\"Item_S1_1_Papka2\"/></Items>");
    AddScene("s1_8", "");
    AddScene("s4_11", "<Zones><Z ItemsID=\"Z\" ZonesID=\"Zone_S4_11_ForSafety\"/></Zones><Perehods>"
                      "<P ItemsID=\"s4_11-s4_11_1_2\" Enable=\"False\" Visible=\"False\"/><P ItemsID=\"s4_11-s4_11_1\"/>"
                      "</Perehods>");
    // Cleared so that a star of 1 afterwards can come only from the win.
    Entry(0, "Item_S1_1_Papka2").ZoneStar = 0;
    won = AddScene(id, "<Items><I ItemsID=\"Item_R1\" PictureOnPanel=\"p4.png\"/>"
                       "<I ItemsID=\"Item_R2\" PictureOnPanel=\"p4.png\"/></Items>");
    TScene& scene = Game.Scenes[static_cast<size_t>(won)];
    // The rewards reach Player.Items in this order of entry indices, so entry 1 (Item_R2) comes
    // first.
    scene.ShowAfterHOItems = {1, 0};
    // Chooses between staying on the won screen and returning after the win.
    scene.StayAfterWin = stay ? 1 : 0;
    Game.CurrentScene = won;
    // The win paths run from the mini-game state on the won screen.
    Game.State = game_state::MiniGame;
  }
  int32_t won = 0;
};

}  // namespace

TEST(TGame_WHOComplete_BOk, HandsOutTheRewardsAndReturnsOrStays) {
  for (const bool stay : {false, true}) {
    SCOPED_TRACE(stay ? "stays" : "returns");
    WonGame f("s1_8_1", stay);
    // A reference fixture: its rewards are moved to the panel one by one, in the same order, so
    // the win's flight timings can be compared with the ordinary path.
    WonGame plain("s1_8_1", stay);  // the rewards laid out as any entries are
    for (const int32_t e : {1, 0}) plain.Game.MoveItemToPanel(plain.won, e, false);
    plain.Game.CheckPlayerItemsCount(-1);

    f.Game.WHOComplete_BOk();
    TGame& g = f.Game;
    ASSERT_EQ(g.Player.Items.size(), 2u);
    EXPECT_EQ(g.Player.Items[0], &f.Entry(f.won, "Item_R2"));
    for (size_t i = 0; i < 2; ++i) {
      // The win's flights end 800 ms later than the same items moved by hand.
      EXPECT_EQ(g.Player.Items[i]->FlightEnd, plain.Game.Player.Items[i]->FlightEnd + 800);
      // Each reward is on the panel, flying to its slot and visible at once.
      EXPECT_EQ(g.Player.Items[i]->OnPanel + g.Player.Items[i]->FlyingToSlot + g.Player.Items[i]->Visible, 3);
    }
    EXPECT_EQ(f.Widget("WGame_TFGlassesSmall", "Visible"), "False");
    EXPECT_EQ(g.PanelOpenStart, plat::Tick(f.Now()));
    // The panel opens now and stays open until 3500 ms later.
    EXPECT_EQ(g.PanelKeepOpenUntil, plat::Tick(f.Now() + 3500));
    // Staying sets state 1 and schedules no scene change (stored 0); returning sets state 25 with
    // the change due 2000 ms after now.
    EXPECT_EQ(g.State, stay ? 1 : 25);
    EXPECT_EQ(g.SceneChangeAt, plat::DueTick::FromStored(stay ? 0u : (f.Now() + 2000).Ms()));
    // Staying saves the player twice, returning once.
    EXPECT_EQ(f.Shell.SavePlayerCalls.size(), stay ? 2u : 1u);
    // The win restores the star on s1_1's folder and completes s1_8, index 1.
    EXPECT_EQ(f.Entry(0, "Item_S1_1_Papka2").ZoneStar, 1);
    EXPECT_EQ(g.Scenes[1].Complete, 1);
    // The screen itself and the scene its win completes.
    EXPECT_EQ(g.ScenesComplete, (TIntegers{f.won, 1}));
  }
}

// The won screen's gifts were given only at the window's OK: a program ended while the window
// stood started again before the search, its token lost.
TEST(TGame_WHOComplete_BOk, TheWinIsKeptAsTheWindowOpensAndTheAnswerGivesNothingTwice) {
  WonGame f("s1_8_1", false);
  TGame& g = f.Game;
  // Keeping the win before the window opens gives the rewards visible but off the panel, completes
  // both scenes and makes one full save rather than a header-only one.
  g.KeepHiddenObjectWin();
  ASSERT_EQ(g.Player.Items.size(), 2u);
  for (const TLevelItem* reward : g.Player.Items) {
    EXPECT_EQ(reward->Visible, 1) << reward->ItemsID;
    EXPECT_EQ(reward->OnPanel, 0) << reward->ItemsID << " is on the panel under the window";
  }
  EXPECT_EQ(f.Entry(0, "Item_S1_1_Papka2").ZoneStar, 1);
  EXPECT_EQ(g.ScenesComplete, (TIntegers{f.won, 1}));
  ASSERT_EQ(f.Shell.SavePlayerCalls.size(), 1u);
  EXPECT_FALSE(f.Shell.SavePlayerCalls[0].HeaderOnly);
  // Kept at the last find, the window's opening keeps nothing again.
  g.KeepHiddenObjectWin();
  EXPECT_EQ(g.Player.Items.size(), 2u);
  EXPECT_EQ(f.Shell.SavePlayerCalls.size(), 1u);

  // The OK after a kept win moves the same two rewards to the panel without adding them again.
  g.WHOComplete_BOk();
  ASSERT_EQ(g.Player.Items.size(), 2u) << "a reward given twice";
  for (const TLevelItem* reward : g.Player.Items) EXPECT_EQ(reward->OnPanel + reward->FlyingToSlot, 2) << reward->ItemsID;
  EXPECT_EQ(g.ScenesComplete, (TIntegers{f.won, 1}));
  // The testing key opens the window again after the answer: nothing more is given.
  g.KeepHiddenObjectWin();
  EXPECT_EQ(g.Player.Items.size(), 2u);
  EXPECT_EQ(g.SceneChangeAt, plat::DueTick(f.Now() + 2000));
}

// A screen left while the window its last find armed was still due (a move fell due first)
// never shows the window: the win it kept must still reach the panel, and only once.
TEST(TGame_WHOComplete_BOk, AWindowNeverShownSendsTheKeptRewardsToThePanel) {
  WonGame f("s1_8_1", false);
  TGame& g = f.Game;
  // Arms the window as though the last find had made it due in 2000 ms.
  g.HOCompleteAt = f.Now() + 2000;
  g.KeepHiddenObjectWin();
  // Forgoing a due window clears HOCompleteAt and sends the kept rewards to the panel, with no
  // extra save.
  g.ForgoHiddenObjectWindow();
  EXPECT_FALSE(g.HOCompleteAt.IsSet());
  ASSERT_EQ(g.Player.Items.size(), 2u);
  for (const TLevelItem* reward : g.Player.Items) EXPECT_EQ(reward->OnPanel + reward->FlyingToSlot, 2) << reward->ItemsID;
  EXPECT_EQ(f.Shell.SavePlayerCalls.size(), 1u);
  // Left with no window due, nothing is sent.
  for (TLevelItem* reward : g.Player.Items) reward->OnPanel = 0;
  // No window is due now, so the call sends nothing.
  g.ForgoHiddenObjectWindow();
  for (const TLevelItem* reward : g.Player.Items) EXPECT_EQ(reward->OnPanel, 0) << reward->ItemsID;
}

TEST(TGame_WHOComplete_BOk, ConsequencesChangeTheirEntriesAndNameTheMissingOnes) {
  WonGame f("s4_11_1", false);
  // Winning "s4_11_1" changes s4_11 (index 2): the zone gains its star, the way to s4_11_1_2 is
  // enabled, and the way to s4_11_1 is hidden.
  f.Game.WHOComplete_BOk();
  EXPECT_EQ(f.Entry(2, "Z").ZoneStar, 1);
  EXPECT_EQ(f.Entry(2, "s4_11-s4_11_1_2").Enable, 1);
  EXPECT_EQ(f.Entry(2, "s4_11-s4_11_1").Visible, 0);

  WonGame missing("s3_11_1", false);
  LogCapture log;
  // "s3_8_2" and "s3_11" are not built here; each is logged with its name, while the book page 25
  // is still added and one save is still made.
  missing.Game.WHOComplete_BOk();
  EXPECT_TRUE(log.Contains("TGame.WHOComplete_BOk(s3_8_2, Pict_S3_8_Safe)"));
  EXPECT_TRUE(log.Contains("TGame.WHOComplete_BOk(s3_11)"));
  EXPECT_EQ(missing.Game.Player.BookPages, std::vector<int32_t>{25});
  EXPECT_EQ(missing.Shell.SavePlayerCalls.size(), 1u);
}

TEST(TGame_ChangeDim, RecoloursTheSmokeThatHasAColourMorph) {
  SceneEntryFixture f;
  // A one-particle effect with a three-dimensional colour morph, registered under the key that
  // AddEffectToList asks for.
  const std::string withMorph =
      "<ParticleEffect Name=\"Dim\"><Functions/><Morphs><Morph Name=\"MColorC\" Dim=\"3\"/></Morphs><Particles>"
      "<Particle Name=\"P\"/></Particles><ParticleSystems><ParticleSystem Name=\"S\" Template=\"P\">"
      "<InitParticles>1</InitParticles><Resource>tSpark.png</Resource></ParticleSystem></ParticleSystems>"
      "</ParticleEffect>";
  TMemoryStream stream(withMorph);
  auto effect = std::make_unique<TZanParticleEffect>();
  effect->LoadFromStream(&stream);
  effect->KeyName = effect->SourceName = "efBowlDim2.xml";
  f.Effects.RegisterEffect(std::move(effect), "efBowlDim2.xml");
  f.AddScene("s2_14", "");
  // efBowlDim1 has no MColorC morph; it must be passed over without logging an error.
  f.Effects.AddEffectToList("efBowlDim1.xml", "Game1_s2_14", "efBowlDim1.xml", plat::Tick(1), 0, 0);  // no morph
  f.Effects.AddEffectToList("efBowlDim2.xml", "Game1_s2_14", "efBowlDim2.xml", plat::Tick(1), 0, 0);
  LogCapture log;
  f.Game.ChangeDim(0x0A141E);  // red 30, green 20, blue 10
  TZanParticleEffect* dim = f.Effects.GetEffectFromList("efBowlDim2.xml", "Game1_s2_14");
  ASSERT_NE(dim, nullptr);
  const TZanMorph* morph = dim->GetMorph(dim->IndexOfMorph("MColorC"));
  ASSERT_NE(morph, nullptr);
  // The morph takes the colour's bytes from lowest to highest: 0x1E = 30, 0x14 = 20, 0x0A = 10.
  EXPECT_EQ(morph->Position(), (TVector{30, 20, 10}));
  EXPECT_EQ(log.Log().ErrorsCount, 0);
}

TEST(TGame_ShowScene, S2_14TakesTheColourOfTheAnimalsGiven) {
  // None and all three given: white, and the bowls' smoke goes.
  for (const int32_t given : {0, 1, 3}) {
    SCOPED_TRACE(given);
    SceneEntryFixture f;
    std::string zones = "<Zones>";
    const char* ids[] = {"Zone_S2_Fish1", "Zone_S2_Rat1", "Zone_S2_Bird1"};
    // The first "given" animal zones are disabled, meaning placed; the rest stay enabled.
    for (int32_t i = 0; i < 3; ++i)
      zones += std::string("<Z ItemsID=\"Z") + std::to_string(i) + "\" ZonesID=\"" + ids[i] + "\" Enable=\"" +
               (i < given ? "False" : "True") + "\"/>";
    const int32_t s = f.AddScene("s2_14", zones + "</Zones>");
    f.Effects.AddEffectToList("efBowlDim1.xml", "Game1_s2_14", "efBowlDim1.xml", plat::Tick(1), 0, 0);
    f.Game.ShowScene(s, false);
    // The smoke instance stays only when exactly one animal has been given.
    EXPECT_EQ(f.Instance("efBowlDim1.xml", "Game1_s2_14") != nullptr, given == 1);
  }
}

// The map between episodes left the inventory hint under the pointer up, and play came back to it.
TEST(TGame_ShowMap, OpensTheMapAloneInTheMapState) {
  SceneEntryFixture f;
  // The hint is shown and a panel slot is hovered, so the test can see ShowMap clear both.
  f.Interface.AddObject("WGame_ELHint", "", "TZanLabel");
  f.Interface.SetObjectProperty("WGame_ELHint", "Visible", "True");
  f.Game.PanelHoverSlot = 0;
  f.Interface.AddObject("WGame", "", "TZanForm");
  // After ShowMap, WMap is the only modal, so the game window's modal is gone.
  f.Interface.ShowModal("WGame");  // play's window goes; a message not answered would stay
  f.Game.ShowMap();
  ASSERT_EQ(f.Interface.ModalList().size(), 1u);
  EXPECT_EQ(f.Interface.IsModal("WMap"), true);
  EXPECT_EQ(f.Game.State, game_state::Map);
  // In a fresh fixture the first play button is disabled and the second enabled.
  EXPECT_EQ(f.Widget("WMap_BPlay1", "Enabled"), "False");
  EXPECT_EQ(f.Widget("WMap_BPlay2", "Enabled"), "True");
  EXPECT_EQ(f.Widget("WGame_ELHint", "Visible"), "False");
  EXPECT_EQ(f.Game.PanelHoverSlot, -1);

  // With no interface engine, ShowMap logs its own name rather than failing.
  f.Game.Services.InterfaceEngine = nullptr;
  LogCapture log;
  f.Game.ShowMap();
  EXPECT_TRUE(log.Contains("TGame.ShowMap"));
}
