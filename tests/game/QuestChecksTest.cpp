/*
 * Drives TGame's quest checks against small scenes built from markup strings, then asserts the
 * flags, flights, effects, sounds, scene changes and sequence steps each check leaves behind. The
 * helpers Entry, Zone and Scene assemble the Pictures, Items, Zones and Perehods sections, and
 * MirrorScenes and FinalScenes build the multi-scene setups. QuestGame extends ScenePlayFixture
 * with a lookup that throws on a missing entry, a smoke template whose MColorC morph can be read
 * back, and a log capture. Most tests are table-driven and build a fresh QuestGame per row, so no
 * state carries from row to row. Every expected tick is an offset from Now(), the shell's current
 * frame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/MemoryStream.h"
#include "core/Numbers.h"
#include "core/ZanLogEngine.h"
#include "effects/ZanFXMorph.h"
#include "effects/ZanFXParticles.h"
#include "game/MainGame.h"
#include "support/LogCapture.h"
#include "support/ScenePlayFixture.h"

namespace {

// Extra attributes are pasted verbatim before the closing slash, so callers pass whole quoted
// attributes; Entry("P", "X") gives <P ItemsID="X" Picture="p4.png" />.
std::string Entry(const char* tag, const std::string& id, const std::string& extra = "") {
  return std::string("<") + tag + " ItemsID=\"" + id + "\" Picture=\"p4.png\" " + extra + "/>";
}

// Every zone carries ItemsID "none" and a 10-unit square at the origin, so tests tell zones apart
// only by ZonesID.
std::string Zone(const std::string& zonesID, const std::string& extra = "") {
  return "<Z ItemsID=\"none\" ZonesID=\"" + zonesID + "\" Poligon1=\"" + EpisodeFixture::Square(0, 0, 10) + "\" " +
         extra + "/>";
}

// All four sections are always emitted in this order, empty when an argument is omitted.
std::string Scene(const std::string& pictures, const std::string& items = "", const std::string& zones = "",
                  const std::string& transitions = "") {
  return "<Pictures>" + pictures + "</Pictures><Items>" + items + "</Items><Zones>" + zones + "</Zones><Perehods>" +
         transitions + "</Perehods>";
}

}  // namespace

class QuestGame : public ScenePlayFixture {
public:
  // Gives the playlist a start tick of 77 before any check runs.
  QuestGame() { Game.PlaylistTrackStart = plat::Tick(77); }

  // The mode goes straight to GetItemInSceneByID, and tests pass 2 when looking up zones. Throwing
  // names the scene and ID in the failure instead of dereferencing null, and the returned
  // reference points into the game's own scene data, so writes through it change the game.
  TLevelItem& In(const std::string& scene, const std::string& id, uint8_t mode = 0) {
    TLevelItem* item = nullptr;
    Game.GetItemInSceneByID(scene, id, item, mode);
    if (item == nullptr) throw std::runtime_error("no entry " + id + " in " + scene);
    return *item;
  }

  // A template whose colour morph the smoke's recolouring sets.
  void RegisterSmoke(const std::string& name) {
    // One effect with a three-dimension morph named MColorC and one particle system, which is
    // enough for the smoke test to read the colour back.
    TMemoryStream stream(
        "<ParticleEffect Name=\"Dim\"><Functions/><Morphs><Morph Name=\"MColorC\" Dim=\"3\"/></Morphs><Particles>"
        "<Particle Name=\"P\"/></Particles><ParticleSystems><ParticleSystem Name=\"S\" Template=\"P\">"
        "<InitParticles>1</InitParticles><Resource>tSpark.png</Resource></ParticleSystem></ParticleSystems>"
        "</ParticleEffect>");
    auto effect = std::make_unique<TZanParticleEffect>();
    effect->LoadFromStream(&stream);
    // Both names are set before ownership moves into Effects, because effect is empty after
    // std::move.
    effect->KeyName = effect->SourceName = name;
    Effects.RegisterEffect(std::move(effect), name);
  }

  // Expected ticks in every test are computed as offsets from this frame.
  plat::Tick Now() const { return Shell.Frame; }

  LogCapture Log;
};

// Each row disables the first Fed feeding zones and runs CheckCat_s2_14. With one or two disabled,
// the first bowl smoke stays, coloured red or blue. With three disabled, and also with none, the
// smoke is removed, the bow and Leo are enabled, Leo's star starts at Now+1000, the dim picture is
// hidden and disabled, and the cats picture is disabled with a visibility toggle stored at
// Now+100.
TEST(QuestChecks, TheCatsTurnTheSmokeRedThenBlueAndAreSatisfiedByAllThree) {
  const struct {
    int32_t Fed;
    TVector Smoke;  // the colour the bowls' smoke takes; unused once satisfied
    bool Satisfied;
  } rows[] = {{1, {255, 0, 0}, false}, {2, {0, 0, 255}, false}, {3, {}, true}, {0, {}, true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Fed);
    QuestGame f;
    TGame& g = f.Game;
    std::string zones;
    int32_t i = 0;
    for (const char* zone : {"Zone_S2_Fish1", "Zone_S2_Rat1", "Zone_S2_Bird1"})
      zones += Zone(zone, i++ < row.Fed ? "Enable=\"False\"" : "");
    g.CurrentScene = f.AddScene(
        "s2_14", Scene(Entry("P", "Pict_S2_14_Dim") + Entry("P", "Pict_S2_14_Cats"),
                       Entry("I", "Item_S2_6_Bow", "Enable=\"False\"") +
                           Entry("I", "Item_S2_14_Leo", "Enable=\"False\" StarsEffect=\"True\" StarCount=\"1\""),
                       zones));
    // All three smokes are registered and listed under Game1_s2_14 at tick 1, but only efBowlDim1
    // is inspected.
    for (const char* smoke : {"efBowlDim1.xml", "efBowlDim2.xml", "efBowlDim3.xml"}) {
      f.RegisterSmoke(smoke);
      f.Effects.AddEffectToList(smoke, "Game1_s2_14", smoke, plat::Tick(1), 0, 0);
    }
    TLevelItem& leo = f.In("s2_14", "Item_S2_14_Leo");
    // The ASSERT guards the StarEffects[0] reads further down.
    ASSERT_EQ(leo.StarEffects.size(), 1u);
    g.CheckCat_s2_14(nullptr);

    const TZanParticleEffect* smoke = f.Effects.GetEffectFromList("efBowlDim1.xml", "Game1_s2_14");
    EXPECT_EQ(smoke == nullptr, row.Satisfied);
    if (!row.Satisfied) {
      // Reached only when the smoke still exists, since a satisfied row leaves smoke null.
      EXPECT_EQ(smoke->GetMorph(smoke->IndexOfMorph("MColorC"))->Position(), row.Smoke);
    }
    EXPECT_EQ(f.In("s2_14", "Item_S2_6_Bow").Enable, row.Satisfied ? 1 : 0);
    EXPECT_EQ(leo.Enable, row.Satisfied ? 1 : 0);
    const TZanParticleEffect* star = f.Effects.GetEffectFromList(leo.StarEffects[0].EffectName, leo.StarEffects[0].ListName);
    EXPECT_EQ(star != nullptr, row.Satisfied);
    if (star != nullptr) {
      EXPECT_EQ(star->StartTime.Ms(), (f.Now() + 1000).Ms());
    }
    const TLevelItem& dim = f.In("s2_14", "Pict_S2_14_Dim");
    // The sum is 2 only when both flags are 1, and 0 only when both are 0.
    EXPECT_EQ(dim.Visible + dim.Enable, row.Satisfied ? 0 : 2);
    const TLevelItem& cats = f.In("s2_14", "Pict_S2_14_Cats");
    EXPECT_EQ(cats.Enable, row.Satisfied ? 0 : 1);
    // A stored value of 0 means no toggle is scheduled.
    EXPECT_EQ(cats.VisibleToggleAt.ToStored(), row.Satisfied ? (f.Now() + 100).Ms() : 0u);
    EXPECT_EQ(f.Log.Log().ErrorsCount, 0);
  }
}

// With s2_0 as the only scene, CheckLeo_s2_0_1 is expected to hide transition 1 and show and
// enable transition 2. It also hides both Shiva pictures and shows Leo. The statue flies from its
// PicturePos between Now+1000 and Now+2000, a change to s2_0 is set for Now+500, and the playlist
// pause is skipped.
TEST(QuestChecks, LeoOnTheAltarShowsTheStatueAndMovesToS2_0) {
  QuestGame f;
  TGame& g = f.Game;
  f.AddScene("s2_0", Scene(Entry("P", "Pict_S2_0_Shiva") + Entry("P", "Pict_S2_0_Shiva_Art") +
                               Entry("P", "Pict_S2_0_Leo", "Visible=\"False\"") +
                               Entry("P", "Pict_S2_0_Shiva_complete", "Visible=\"False\" PicturePos=\"40,50\""),
                           "", "",
                           "<T ItemsID=\"s2_0-s2_0_1\" SceneID=\"s2_0_1\"/>"
                           "<T ItemsID=\"s2_0-s2_0_2\" SceneID=\"s2_0_2\" Enable=\"False\" Visible=\"False\"/>"));
  g.CheckLeo_s2_0_1(nullptr);  // s2_0_1 is missing: its step is left out
  const TLevelItem& way1 = f.In("s2_0", "s2_0-s2_0_1");
  const TLevelItem& way2 = f.In("s2_0", "s2_0-s2_0_2");
  EXPECT_EQ(way1.Visible + way1.Enable, 0);
  EXPECT_EQ(way2.Visible + way2.Enable, 2);
  EXPECT_EQ(f.In("s2_0", "Pict_S2_0_Shiva").Visible + f.In("s2_0", "Pict_S2_0_Shiva_Art").Visible, 0);
  EXPECT_EQ(f.In("s2_0", "Pict_S2_0_Leo").Visible, 1);
  const TLevelItem& statue = f.In("s2_0", "Pict_S2_0_Shiva_complete");
  EXPECT_EQ(statue.Visible, 1);
  EXPECT_EQ(statue.Flying, 1);
  // The flight starts from the PicturePos "40,50" given in the markup.
  EXPECT_EQ(statue.FlightFrom, TPoint({40, 50}));
  EXPECT_EQ(statue.FlightTo, TPoint({291, 314}));
  EXPECT_EQ(statue.FlightStart, plat::Tick(f.Now() + 1000));
  EXPECT_EQ(statue.FlightEnd, plat::Tick(f.Now() + 2000));
  EXPECT_EQ(g.SceneChangeTarget, "s2_0");
  EXPECT_EQ(g.SceneChangeAt, plat::Tick(f.Now() + 500));
  EXPECT_TRUE(g.PlaylistPauseSkipped);
  EXPECT_EQ(f.Log.Log().ErrorsCount, 0);
}

// The first laid letter zones are disabled, and only the row with all three disabled opens. In
// that row the slab flies 71 units left, the door transition is shown and enabled, efOpenDoor_s1_8
// joins list Game1_s1_8, and two sounds are queued. With two letters, none of this happens.
TEST(QuestChecks, TheThirdLetterSlidesTheSlabAndOpensTheDoor) {
  for (int32_t laid : {2, 3}) {
    SCOPED_TRACE(laid);
    QuestGame f;
    TGame& g = f.Game;
    std::string zones;
    int32_t i = 0;
    for (const char* letter : {"s1_8_L_aleph", "s1_8_L_mem", "s1_8_L_sameh"})
      zones += Zone(letter, i++ < laid ? "Enable=\"False\"" : "");
    f.RegisterEffect("efOpenDoor_s1_8.xml");
    f.AddScene("s1_8", Scene(Entry("P", "s1_8_plita", "PicturePos=\"271,363\""), "", zones,
                             "<T ItemsID=\"s1_8-s1_8_1\" SceneID=\"s1_8_1\" Enable=\"False\" Visible=\"False\"/>"));
    g.Check_s1_8(nullptr);
    const bool opens = laid == 3;
    const TLevelItem& slab = f.In("s1_8", "s1_8_plita");
    EXPECT_EQ(slab.Flying, opens ? 1 : 0);
    if (opens) {
      EXPECT_EQ(slab.FlightFrom, TPoint({271, 363}));
      EXPECT_EQ(slab.FlightTo, TPoint({200, 363}));
      EXPECT_EQ(slab.FlightStart, plat::Tick(f.Now() + 1000));
      EXPECT_EQ(slab.FlightEnd, plat::Tick(f.Now() + 2000));
    }
    const TLevelItem& door = f.In("s1_8", "s1_8-s1_8_1");
    EXPECT_EQ(door.Visible + door.Enable, opens ? 2 : 0);
    EXPECT_EQ(f.Effects.GetEffectFromList("efOpenDoor_s1_8.xml", "Game1_s1_8") != nullptr, opens);
    EXPECT_EQ(g.PlaylistPauseSkipped, opens);
    std::vector<std::pair<std::string, uint32_t>> sounds;
    // Sounds are compared as event and due-millisecond pairs in queue order, so PlitaMove at
    // Now+1000 must be queued before OpenNewDoor at Now.
    for (const TSoundEffect& s : f.Sound.Effects) sounds.emplace_back(s.Event, s.Due.Ms());
    using Sounds = std::vector<std::pair<std::string, uint32_t>>;
    const Sounds expected =
        opens ? Sounds{{"PlitaMove", (f.Now() + 1000).Ms()}, {"OpenNewDoor", f.Now().Ms()}} : Sounds{};
    EXPECT_EQ(sounds, expected);
  }
}

// Rows set what the player holds and which items are used. Sparkling stops with an empty
// inventory, or when a post is held together with its own used Quest item. It keeps going for a
// post alone, for an unused Quest item, and for Stolb2 paired with a used Stolb1Quest.
TEST(QuestChecks, ThePostZoneStopsSparklingOnceNoPostIsPending) {
  const struct {
    std::vector<const char*> Listed;
    std::vector<const char*> Used;
    bool Stops;
  } rows[] = {{{}, {}, true},
              {{"Item_S0_Stolb1"}, {}, false},
              {{"Item_S0_Stolb1", "Item_S0_Stolb1Quest"}, {}, false},
              {{"Item_S0_Stolb1", "Item_S0_Stolb1Quest"}, {"Item_S0_Stolb1Quest"}, true},
              {{"Item_S0_Stolb2", "Item_S0_Stolb1Quest"}, {"Item_S0_Stolb1Quest"}, false},
              {{"Item_S0_Stolb2", "Item_S0_Stolb2Quest"}, {"Item_S0_Stolb2Quest"}, true}};
  for (const auto& row : rows) {
    // Encodes the two list sizes as tens and units: 21 means two listed and one used.
    SCOPED_TRACE(row.Listed.size() * 10 + row.Used.size());
    QuestGame f;
    TGame& g = f.Game;
    std::string items;
    for (const char* id : {"Item_S0_Stolb1", "Item_S0_Stolb2", "Item_S0_Stolb1Quest", "Item_S0_Stolb2Quest"})
      items += Entry("I", id);
    g.CurrentScene = f.AddScene("s0_2", Scene("", items, Zone("Zone_S0_ForStolb2", "ZoneStar=\"True\" StarsEffect=\"True\" StarCount=\"2\"")));
    // The inventory holds pointers into scene storage, so these are the scene's own entries.
    for (const char* id : row.Listed) g.Player.Items.push_back(&f.In("s0_2", id));
    // Items named in Used get Kind 4.
    for (const char* id : row.Used) f.In("s0_2", id).Kind = 4;
    TLevelItem& zone = f.In("s0_2", "Zone_S0_ForStolb2", 2);
    // Starts the zone's sparkles first, so stopping them is observable; the ASSERT ensures at
    // least one exists.
    g.SetZoneStarsEffect("s0_2", "Zone_S0_ForStolb2", true, 0);
    ASSERT_FALSE(zone.StarEffects.empty());
    g.CheckStolb_s0_2();
    EXPECT_EQ(zone.ZoneStar, row.Stops ? 0 : 1);
    // Stopping means ZoneStar is cleared and the first star effect has left its list.
    EXPECT_EQ(f.Effects.GetEffectFromList(zone.StarEffects[0].EffectName, zone.StarEffects[0].ListName) == nullptr, row.Stops);
  }
}

namespace {

// The lamp, the two mirrors, the beams and the plate of episode 4, each shown as given.
struct MirrorScenes {
  // shown() adds no attribute for true and Visible="False" for false; beams and the off plate
  // picture always start visible, while the on plate picture and plate zone start hidden.
  explicit MirrorScenes(QuestGame& f, bool lamp, bool mirror1, bool mirror2) {
    const auto shown = [](bool on) { return on ? "" : "Visible=\"False\""; };
    f.AddScene("s4_12", Scene(Entry("P", "Pict_S4_12_Svet") + Entry("P", "Pict_S4_12_FonarOn", shown(lamp)) +
                              Entry("P", "Pict_S4_12_MirrorComplete", shown(mirror1))));
    f.AddScene("s4_7", Scene(Entry("P", "Pict_S4_7_Svet1") + Entry("P", "Pict_S4_7_Svet2") + Entry("P", "Pict_S4_7_Svet3") +
                             Entry("P", "Pict_S4_7_MirrorComplete", shown(mirror2))));
    std::string beams;
    // Adds the five beams Pict_S4_15_Svet1 to Svet5.
    for (int32_t i = 1; i <= 5; ++i) beams += Entry("P", "Pict_S4_15_Svet" + IntToStr(i));
    f.AddScene("s4_15", Scene(beams + Entry("P", "Pict_S4_15_PlateUpOff") + Entry("P", "Pict_S4_15_PlateUpOn", "Visible=\"False\""),
                              "", Zone("Zone_S4_15_Plate1", "Visible=\"False\" Enable=\"False\"")));
  }
};

}  // namespace

// Without the lamp, or without the first mirror, every beam is hidden. Without the second mirror,
// only s4_12's beam and s4_7's Svet1 remain. With everything in place, s4_7 shows Svet2 and Svet3
// instead of Svet1, and s4_15 shows only its first two beams.
TEST(QuestChecks, TheBeamRunsFromTheLampOverEachMirrorInPlace) {
  const struct {
    bool Lamp, Mirror1, Mirror2;
    std::vector<const char*> Lit;  // beams shown afterwards
  } rows[] = {{false, true, true, {}},
              {true, false, true, {}},
              {true, true, false, {"Pict_S4_12_Svet", "Pict_S4_7_Svet1"}},
              {true, true, true, {"Pict_S4_12_Svet", "Pict_S4_7_Svet2", "Pict_S4_7_Svet3", "Pict_S4_15_Svet1", "Pict_S4_15_Svet2"}}};
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.Lamp ? "lamp " : "") + (row.Mirror1 ? "mirror1 " : "") + (row.Mirror2 ? "mirror2" : ""));
    QuestGame f;
    MirrorScenes scenes(f, row.Lamp, row.Mirror1, row.Mirror2);
    f.Game.CheckMirror4();
    std::vector<std::string> lit;
    // Scenes are scanned first and entries second, in stored order, so each expected list follows
    // that order.
    for (const TScene& scene : f.Game.Scenes)
      for (const TLevelItem& e : scene.Items)
        if (e.ItemsID.find("_Svet") != std::string::npos && e.Visible != 0) lit.push_back(e.ItemsID);
    EXPECT_EQ(lit, std::vector<std::string>(row.Lit.begin(), row.Lit.end()));
    // Only the full row lights five beams, and only that row turns the plate on.
    const bool plateOn = row.Lit.size() == 5;
    const TLevelItem& plate = f.In("s4_15", "Zone_S4_15_Plate1", 2);
    EXPECT_EQ(plate.Visible + plate.Enable, plateOn ? 2 : 0);
    EXPECT_EQ(f.In("s4_15", "Pict_S4_15_PlateUpOff").Visible, plateOn ? 0 : 1);
    EXPECT_EQ(f.In("s4_15", "Pict_S4_15_PlateUpOn").Visible, plateOn ? 1 : 0);
    EXPECT_EQ(f.Log.Log().ErrorsCount, 0);
  }
}

// The mirrors' entries were read unchecked: a scene file without one made the check fail at an
// undefined access. Now the missing entry ends it, logged, with the beams hidden so far.
TEST(QuestChecks, AMissingMirrorEntryEndsTheBeamCheck) {
  QuestGame f;
  f.AddScene("s4_12", Scene(Entry("P", "Pict_S4_12_Svet") + Entry("P", "Pict_S4_12_FonarOn")));
  f.AddScene("s4_7", Scene(Entry("P", "Pict_S4_7_Svet1")));
  f.Game.CheckMirror4();
  EXPECT_TRUE(f.Log.Contains("CheckMirror4"));
  EXPECT_EQ(f.In("s4_12", "Pict_S4_12_Svet").Visible, 0);
  EXPECT_EQ(f.In("s4_7", "Pict_S4_7_Svet1").Visible, 0);
}

namespace {

// The group heads of s4_14 and what the final quest changes, with the heads' counts as given.
struct FinalScenes {
  // The five group heads start with the counts given, and the flower head gets GroupSize 15. The
  // first tools of the three tool heads get count 1 and the rest 0. Box1 starts disabled, the
  // sitting-man zone visible and s4_7's man zone hidden.
  FinalScenes(QuestGame& f, int32_t boxes, int32_t flowers, int32_t tools) {
    std::string heads;
    for (const char* id : {"Item_S4_14_5BoxQuest", "Item_S4_14_15FlowersQuest", "Item_S4_14_PestikQuest",
                           "Item_S4_14_FakelFireQuest", "Item_S4_14_BottleQuest"})
      heads += Entry("I", id, "GroupHead=\"True\"");
    f.AddScene("s4_14", Scene("", heads + Entry("I", "Item_S4_14_Box1", "Enable=\"False\""),
                              Zone("Zone_S4_14_sittingMan")));
    // Keeps s4_7's scene index so rows can make it current or rename it.
    s4_7 = f.AddScene("s4_7", Scene("", "", Zone("Zone_S4_7_Man", "Visible=\"False\"")));
    f.In("s4_14", "Item_S4_14_5BoxQuest").GroupCount = boxes;
    f.In("s4_14", "Item_S4_14_15FlowersQuest").GroupCount = flowers;
    f.In("s4_14", "Item_S4_14_15FlowersQuest").GroupSize = 15;
    const char* tools3[] = {"Item_S4_14_PestikQuest", "Item_S4_14_FakelFireQuest", "Item_S4_14_BottleQuest"};
    for (int32_t i = 0; i < 3; ++i) f.In("s4_14", tools3[i]).GroupCount = i < tools ? 1 : 0;
    f.Game.Player.Episode = 4;
  }
  int32_t s4_7 = -1;
};

}  // namespace

// The fifth box is freed only with four boxes, fifteen flowers, all three tools, episode 4 and a
// part ID from the rows' freeing set. Freeing enables Box1, hides the sitting man, shows s4_7's
// man and skips the playlist pause. Step 2260 is armed for Now+500 only when s4_7 is current.
TEST(QuestChecks, TheFinalQuestFreesTheFifthBoxOnceEverythingIsCollected) {
  const struct {
    const char* Name;
    int32_t Boxes, Flowers, Tools;
    std::function<void(QuestGame&, const FinalScenes&)> Arrange;
    const char* ItemID;
    bool Frees;
    bool Step;  // step 2260 armed
  } rows[] = {
      {"all", 4, 15, 3, nullptr, "Item_S4_8_F5", true, false},
      {"all, in s4_7", 4, 15, 3, [](QuestGame& f, const FinalScenes& s) { f.Game.CurrentScene = s.s4_7; }, "CheckIn_s4_7", true, true},
      {"three boxes", 3, 15, 3, nullptr, "Item_S4_8_F5", false, false},
      {"a flower short", 4, 14, 3, nullptr, "Item_S4_8_F5", false, false},
      {"pestle only", 4, 15, 1, nullptr, "Item_S4_8_F5", false, false},
      {"pestle and torch", 4, 15, 2, nullptr, "Item_S4_8_F5", false, false},
      {"fifth box collected", 5, 15, 3, nullptr, "Item_S4_8_F5", false, false},
      {"unlisted part", 4, 15, 3, nullptr, "Item_S4_8_F9", false, false},
      {"episode 3", 4, 15, 3, [](QuestGame& f, const FinalScenes&) { f.Game.Player.Episode = 3; }, "Item_S4_2_Box4", false, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    QuestGame f;
    const FinalScenes scenes(f, row.Boxes, row.Flowers, row.Tools);
    // Runs after FinalScenes, so it overrides the constructor's scene or episode.
    if (row.Arrange) row.Arrange(f, scenes);
    f.Game.CheckFinalQwest(row.ItemID);
    EXPECT_EQ(f.In("s4_14", "Item_S4_14_Box1").Enable, row.Frees ? 1 : 0);
    EXPECT_EQ(f.In("s4_14", "Zone_S4_14_sittingMan", 2).Visible, row.Frees ? 0 : 1);
    EXPECT_EQ(f.In("s4_7", "Zone_S4_7_Man", 2).Visible, row.Frees ? 1 : 0);
    EXPECT_EQ(f.Game.SequenceStep, row.Step ? 2260 : 0);
    // A stored value of 0 means no step is due.
    EXPECT_EQ(f.Game.SequenceDue, plat::DueTick::FromStored(row.Step ? (f.Now() + 500).Ms() : 0u));
    EXPECT_EQ(f.Game.PlaylistPauseSkipped, row.Frees);
    EXPECT_EQ(f.Log.Log().ErrorsCount, 0);
  }
}

// With s4_7 renamed, the check is expected to log its name and leave Box1 enabled, but not to skip
// the playlist pause.
TEST(QuestChecks, AMissingFinalQuestEntryEndsTheCheckThere) {
  QuestGame f;
  FinalScenes scenes(f, 4, 15, 3);
  // Renaming the scene makes lookups of "s4_7" miss, including the lookup of its man zone.
  f.Game.Scenes[static_cast<size_t>(scenes.s4_7)].ID = "s4_7_gone";
  f.Game.CheckFinalQwest("Item_S4_13_Box5");
  EXPECT_TRUE(f.Log.Contains("CheckFinalQwest"));
  EXPECT_EQ(f.In("s4_14", "Item_S4_14_Box1").Enable, 1);  // kept
  EXPECT_FALSE(f.Game.PlaylistPauseSkipped);
}

// A part landing in the inventory runs the final quest with its ID.
TEST(QuestChecks, ALandedPartRunsTheFinalQuest) {
  // A part whose flight has already ended sits in the inventory, and TickItems is expected to land
  // it and run the final quest with its ID. Box1 being enabled shows that the quest ran.
  QuestGame f;
  FinalScenes scenes(f, 4, 15, 3);
  f.AddScene("s4_8", Scene("", Entry("I", "Item_S4_8_F5", "Group=\"Item_S4_14_15FlowersQuest\"")));
  TLevelItem& part = f.In("s4_8", "Item_S4_8_F5");
  f.Game.Player.Items = {&part};
  part.Flying = 1;
  // The flight runs from 100 before Now to Now, so the tick at Now+1 falls past its end.
  part.FlightStart = f.Now() + -100;
  part.FlightEnd = plat::Tick(f.Now());
  f.Game.TickItems(f.Now() + 1);
  EXPECT_EQ(f.In("s4_14", "Item_S4_14_Box1").Enable, 1);
}

// With s2_0_1 current, the event is expected to start the snake shot there at Now+1000 and three
// effects in s2_0's list at Now+4500 and Now+5000. It also sets a change to s2_0 at Now+3000,
// queues one sound at Now+5000, skips the playlist pause, and hides and disables the door zone.
TEST(QuestChecks, TheShivaArtShowsTheSnakeAndOpensTheDoorOfS2_0) {
  QuestGame f;
  TGame& g = f.Game;
  for (const char* effect : {"efSnakeShot.xml", "efSnakeShotSmall.xml", "efDoor_s2_0.xml", "efOpenDoor_s2_0.xml"})
    f.RegisterEffect(effect);
  f.AddScene("s2_0", Scene("", "", Zone("s2_0-s2_4_Door2")));
  // An empty markup still creates the scene, and its index becomes the current scene.
  g.CurrentScene = f.AddScene("s2_0_1", "");
  g.EventAfterItem_S2_ShivaArt();
  const struct {
    const char* Name;
    const char* List;
    uint32_t In;
  } effects[] = {{"efSnakeShot.xml", "Game2_s2_0_1", 1000},
                 {"efSnakeShotSmall.xml", "Game2_s2_0", 4500},
                 {"efDoor_s2_0.xml", "Game2_s2_0", 5000},
                 {"efOpenDoor_s2_0.xml", "Game2_s2_0", 5000}};
  for (const auto& e : effects) {
    const TZanParticleEffect* effect = f.Effects.GetEffectFromList(e.Name, e.List);
    ASSERT_NE(effect, nullptr) << e.Name;
    EXPECT_EQ(effect->StartTime.Ms(), (f.Now() + e.In).Ms()) << e.Name;
  }
  EXPECT_EQ(g.SceneChangeTarget, "s2_0");
  EXPECT_EQ(g.SceneChangeAt, plat::Tick(f.Now() + 3000));
  ASSERT_EQ(f.Sound.Effects.size(), 1u);
  EXPECT_EQ(f.Sound.Effects[0].Event, "Quest2_ShivaShowDoor");
  EXPECT_EQ(f.Sound.Effects[0].Due, plat::Tick(f.Now() + 5000));
  EXPECT_TRUE(g.PlaylistPauseSkipped);
  const TLevelItem& door = f.In("s2_0", "s2_0-s2_4_Door2", 2);
  EXPECT_EQ(door.Visible + door.Enable, 0);
}
