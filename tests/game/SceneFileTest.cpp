/*
 * Tests of TGame::LoadSceneLevel, run through EpisodeFixture, which writes scene documents into
 * its episode folder, loads them into scene slots and exposes the game, the effect engine and the
 * surfaces that a load fills. Each test builds a fresh fixture and most first register the
 * "GameHO" effect list. They then check the loaded scene's entries, its effect lists and the log
 * lines caught by LogCapture. The table-driven tests pair a small document with a check callback
 * or an expected message, so many cases go through one load path. Entries are checked by their
 * position in Items, so the order in which the loader reads the sections affects every check.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "effects/ZanFXParticles.h"
#include "support/EpisodeFixture.h"
#include "core/ZanLogEngine.h"
#include "support/LogCapture.h"

namespace {

// Reads one entry of a loaded scene. at() turns a bad entry index into an exception, which gtest
// reports as a failure, while the scene index is used unchecked.
const TLevelItem& Entry(const TGame& game, int32_t scene, size_t entry) {
  return game.Scenes[static_cast<size_t>(scene)].Items.at(entry);
}

// Collects each entry's Kind in load order, so one comparison checks both which section every
// entry came from and the order of the entries.
std::vector<uint8_t> Kinds(const TScene& scene) {
  std::vector<uint8_t> kinds;
  for (const TLevelItem& e : scene.Items) kinds.push_back(e.Kind);
  return kinds;
}

}  // namespace

// Loads the fixture scene T1_1 once and checks every section: background, scene effect, the seven
// entries and the scene's after-win fields.
TEST(TGame_LoadSceneLevel, ReadsEveryPartOfTheFixtureScene) {
  EpisodeFixture f;
  // The loader puts door effects into "GameHO", so the list must exist before the load. The "scene
  // effects" case below shows that adding to an absent list only logs an error.
  f.Effects.AddEffectList("GameHO");
  const int32_t s = f.LoadScene(EpisodeFixture::T1_1, f.EpisodeFolder());
  const TScene& scene = f.Game.Scenes[static_cast<size_t>(s)];
  EXPECT_EQ(scene.ID, "t1_1");
  EXPECT_EQ(scene.FileName, EpisodeFixture::T1_1);
  EXPECT_EQ(scene.Back, "t1_1.jpg");
  EXPECT_NE(f.Surfaces.FindSurface("t1_1.jpg"), nullptr);
  // Kinds 0,1,2,3,3,5,6 pin down both the number of entries per section and the order of the
  // sections.
  EXPECT_EQ(Kinds(scene), (std::vector<uint8_t>{0, 1, 2, 3, 3, 5, 6}));
  for (size_t i = 0; i < scene.Items.size(); ++i) {
    // Each entry records its own slot and its position, so these back-references must match the
    // loop index exactly.
    EXPECT_EQ(scene.Items[i].SceneIndex, s);
    EXPECT_EQ(scene.Items[i].EntryIndex, static_cast<int32_t>(i));
  }

  // The scene effect runs in its list from now + its delay; the lists are all there.
  ASSERT_EQ(scene.Effects.size(), 1u);
  // The fields are file, position, delay and list number. List number 0 puts the effect in
  // "Game0_t1_1", as the check below confirms.
  EXPECT_EQ(scene.Effects[0], (TSceneEffect{"efTGlow.xml", {100, 120}, 500, 0}));
  // The loader creates lists 0, 1, 15, 2 and 3 for the scene, each named Game<N>_<scene ID>.
  for (const char* list : {"Game0_t1_1", "Game1_t1_1", "Game15_t1_1", "Game2_t1_1", "Game3_t1_1"})
    EXPECT_GE(f.Effects.GetEffectListIndexByName(list), 0) << list;
  EXPECT_EQ(f.Effects.GetEffectsInList("Game0_t1_1"), std::vector<std::string>{"efTGlow.xml"});
  const TZanParticleEffect* glow = f.Effects.GetEffectFromList("efTGlow.xml", "Game0_t1_1");
  ASSERT_NE(glow, nullptr);
  // The effect instance takes its X from the scene effect's position, (100,120).
  EXPECT_EQ(glow->X, 100.0f);
  // efTDoor.xml is loaded as an effect even though it is in none of the scene lists; the
  // transition's Eff attribute refers to it.
  EXPECT_GE(f.Effects.GetEffectIndexByName("efTDoor.xml"), 0);
  EXPECT_NE(f.Surfaces.FindSurface("tSpark.png"), nullptr);

  const TLevelItem& lamp = Entry(f.Game, s, 0);
  EXPECT_EQ(lamp.PictureSize, (TPoint{20, 10}));
  EXPECT_EQ(lamp.PictureOnPanel, "t1_1_lamp.png");
  EXPECT_EQ(lamp.PanelPictureSize, (TPoint{20, 10}));
  // The corners are the picture's rectangle: from (40,50) with size 20x10 they run to (60,60),
  // clockwise from the top left.
  EXPECT_EQ(lamp.PictureCorners, (TPoints{{40, 50}, {60, 50}, {60, 60}, {40, 60}}));
  // "RSTest:Lamp" is split at the colon into object and key, and the text is then resolved to
  // CaptionText.
  EXPECT_EQ(lamp.CaptionID.ObjectName, "RSTest");
  EXPECT_EQ(lamp.CaptionID.Key, "Lamp");
  EXPECT_EQ(lamp.CaptionText, u"An old lamp");
  EXPECT_EQ(lamp.ClickOnAlpha, 1);
  EXPECT_EQ(lamp.ZoneStar, 1);
  EXPECT_EQ(lamp.StarInPictureRect, (TRect{0, 0, 800, 600}));
  EXPECT_EQ(lamp.DrawEffect, 0);
  EXPECT_EQ(lamp.DrawPicture, 1);

  // The group head has area sparkles; its script actions default to its own IDs.
  const TLevelItem& key = Entry(f.Game, s, 1);
  EXPECT_EQ(key.GroupHead, 1);
  EXPECT_EQ(key.StarPoints.size(), 3u);
  ASSERT_EQ(key.StarEffects.size(), 3u);
  // The sparkles go into the scene's list 1, each under its own generated name, and three
  // StarPoints give three StarEffects.
  EXPECT_EQ(key.StarEffects[2], (TStarEffect{"Game1_t1_1", "Star_1_2"}));
  ASSERT_EQ(key.Scripts.size(), 2u);
  EXPECT_EQ(key.Scripts[0].Action, 1);
  EXPECT_EQ(key.Scripts[0].ItemID, "Item_t1_1_Key");
  EXPECT_EQ(key.Scripts[0].CaptionType, 1);
  EXPECT_EQ(key.Scripts[0].CaptionWidth, 300);
  // The action's CaptionText is resolved from its reference just as the entry's own caption is.
  EXPECT_EQ(key.Scripts[0].CaptionText, u"An old lamp");
  EXPECT_EQ(key.HintText, u"Look under the rug");
  EXPECT_EQ(key.Scripts[1].Action, 12);
  EXPECT_EQ(key.Scripts[1].ItemID, "Pict_t1_1_Lamp");
  EXPECT_EQ(key.Scripts[1].Value, "False");

  const TLevelItem& zone = Entry(f.Game, s, 2);
  EXPECT_EQ(zone.ZoneStar, 0);
  // A zone has no picture, so its size stays 0x0 and no corners or panel picture are set.
  EXPECT_EQ(zone.PictureSize, (TPoint{0, 0}));
  EXPECT_TRUE(zone.PictureCorners.empty());
  EXPECT_TRUE(zone.PictureOnPanel.empty());
  std::vector<uint8_t> codes;
  for (const TScriptAction& a : zone.Scripts) codes.push_back(a.Action);
  // Action names in the file are stored as byte codes, kept in file order.
  EXPECT_EQ(codes, (std::vector<uint8_t>{2, 7, 14, 15, 10}));
  EXPECT_EQ(zone.Scripts[1].ListNumber, 2);
  EXPECT_EQ(zone.Scripts[3].ZoneID, "Perehod_t1_1_Lupa");
  EXPECT_EQ(zone.Scripts[0].ZoneID, "Zone_t1_1_Box");

  // The closed hidden-object transition: sparkles forced on, and its door at once in "GameHO".
  const TLevelItem& door = Entry(f.Game, s, 3);
  EXPECT_EQ(door.Enable, 0);
  EXPECT_EQ(door.CaptionText, u"The door is locked");
  EXPECT_EQ(door.StarsEffect, 1);
  EXPECT_EQ(door.DrawEffect, 1);
  // Door effect names carry the scene index and the entry index. This is scene slot 0, entry 3, so
  // the name is Door_0_3.
  EXPECT_EQ(door.StarEffects, (std::vector<TStarEffect>{{"GameHO", "Door_0_3"}}));
  const TZanParticleEffect* doorEffect = f.Effects.GetEffectFromList("Door_0_3", "GameHO");
  ASSERT_NE(doorEffect, nullptr);
  // The test expects the door effect at (1000,1000) and not at the entry's own place.
  EXPECT_EQ(doorEffect->X, 1000.0f);
  EXPECT_EQ(doorEffect->Y, 1000.0f);

  EXPECT_EQ(Entry(f.Game, s, 4).Cursor, 3);
  EXPECT_EQ(Entry(f.Game, s, 4).SceneID, "t1_1_1");
  const TLevelItem& hint = Entry(f.Game, s, 5);
  EXPECT_EQ(hint.HintTime, 3000);
  EXPECT_EQ(hint.HintTimeDur, 2000);
  EXPECT_EQ(hint.HintWidth, 200);
  EXPECT_EQ(hint.HintFormat, 1);
  EXPECT_NE(f.Surfaces.FindSurface("t1_1_hint.png"), nullptr);
  const TLevelItem& sound = Entry(f.Game, s, 6);
  EXPECT_EQ(sound.Sound, "Wind");
  EXPECT_EQ(sound.Periodic, 1);
  EXPECT_EQ(sound.PeriodicLength, 5000);
  EXPECT_EQ(sound.Volume, 80);

  // ShowAfterHOItems holds entry indices resolved from item IDs. Here it names the key, which is
  // entry 1.
  EXPECT_EQ(scene.ShowAfterHOItems, (TIntegers{1}));
  EXPECT_EQ(scene.StayAfterWin, 0);
  // The scene-level caption reference is split and resolved the same way as an entry's CaptionID.
  EXPECT_EQ(scene.ShowAfterHOCaptionID.ObjectName, "RSTest");
  EXPECT_EQ(scene.AfterHOCaption, u"An old lamp");
}

// Scene files come from the development tree or from the packed file; effects always from the
// packed file. Either way the records are the same.
TEST(TGame_LoadSceneLevel, TreeAndPackedFileGiveEqualRecords) {
  // "tree" reads scene files from the episode folder and "packed" reads them through NoFolder,
  // meaning from the packed file.
  EpisodeFixture tree;
  EpisodeFixture packed;
  // The fixtures share the one generator, so each load starts from the seed.
  for (EpisodeFixture* f : {&tree, &packed}) {
    f->Effects.AddEffectList("GameHO");
    // Resetting the seed before each fixture's loads makes anything drawn from the generator
    // repeat, so the whole scenes can be compared with operator==.
    SetRandSeed(EpisodeFixture::Seed);
    for (const char* file : EpisodeFixture::PackedSceneOrder)
      f->LoadScene(file, f == &tree ? f->EpisodeFolder() : f->NoFolder());
  }
  // PackedSceneOrder names three scenes, and each load fills the next slot.
  ASSERT_EQ(tree.Game.Scenes.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(EpisodeFixture::PackedSceneOrder[i]);
    EXPECT_FALSE(tree.Game.Scenes[i].ID.empty());
    // operator== compares the whole TScene, including every entry and its sparkle placements.
    EXPECT_TRUE(tree.Game.Scenes[i] == packed.Game.Scenes[i]);
  }
  // t1_1 lands in slot 1, so its door becomes Door_1_3 rather than the Door_0_3 of the
  // single-scene test.
  EXPECT_EQ(tree.Game.Scenes[1].ID, "t1_1");
  // Only t1_1 puts a door effect into "GameHO", and it does so whichever source it was read from.
  EXPECT_EQ(tree.Effects.GetEffectsInList("GameHO"), std::vector<std::string>{"Door_1_3"});
  EXPECT_EQ(packed.Effects.GetEffectsInList("GameHO"), std::vector<std::string>{"Door_1_3"});
}

namespace {

// Every small document is written under this name, and the expected log lines embed it.
constexpr const char* DocumentFile = "Level1_doc.xml";

// One table row: a label for SCOPED_TRACE, the document text, and a check run on the fixture, the
// loaded scene and the captured log.
struct DocumentCase {
  const char* Name;
  std::string Text;
  std::function<void(EpisodeFixture&, const TScene&, const LogCapture&)> Check;
};

// Wraps a body in a Scene root with ID "d", so the scene's lists are named Game0_d and so on. A
// non-empty rootAttributes must begin with a space.
std::string Doc(const std::string& rootAttributes, const std::string& body) {
  return "<Scene ID=\"d\"" + rootAttributes + ">" + body + "</Scene>";
}

// Collects ItemsID in load order, which shows where a stopped load ended.
std::vector<std::string> IDs(const TScene& scene) {
  std::vector<std::string> ids;
  for (const TLevelItem& e : scene.Items) ids.push_back(e.ItemsID);
  return ids;
}

}  // namespace

TEST(TGame_LoadSceneLevel, SmallDocuments) {
  // The prefix of the line logged when a load stops. The fixture's folder, ") - " and the reason
  // follow it.
  const std::string stopped = "TGame.LoadSceneLevel(" + std::string(DocumentFile) + " ";
  const std::vector<DocumentCase> cases = {
      {"only ID and Back", Doc(R"( Back="t1_1.jpg")", ""),
       [](EpisodeFixture& f, const TScene& s, const LogCapture&) {
         EXPECT_EQ(s.Back, "t1_1.jpg");
         EXPECT_TRUE(s.Effects.empty());
         EXPECT_TRUE(s.Items.empty());
         // The five lists are created even when the scene declares no effects, and they stay
         // empty.
         for (const char* list : {"Game0_d", "Game1_d", "Game15_d", "Game2_d", "Game3_d"}) {
           EXPECT_GE(f.Effects.GetEffectListIndexByName(list), 0) << list;
           EXPECT_TRUE(f.Effects.GetEffectsInList(list).empty()) << list;
         }
       }},
      {"ItemsID2 with and without ItemsID",
       Doc("", R"(<Pictures><P ItemsID2="B"/><P ItemsID="A" ItemsID2="B"/></Pictures>)"),
       [](EpisodeFixture& f, const TScene& s, const LogCapture&) {
         // ItemsID2 is appended after a ';'. Without ItemsID, the stored ID is ";B".
         EXPECT_EQ(IDs(s), (std::vector<std::string>{";B", "A;B"}));
         TLevelItem* item = nullptr;
         // Lookups by either half give -1, so the joined ID is not split when searching.
         EXPECT_EQ(f.Game.GetItemInSceneByID("d", "A", item, 0), -1);
         EXPECT_EQ(f.Game.GetItemInSceneByID("d", "B", item, 0), -1);
       }},
      {"hidden-object transitions",
       Doc("", R"(<Perehods><T ItemsID="HO" StartMiniGame="HO" StarsEffect="False" Eff="efTDoor.xml"/>)"
               R"(<T ItemsID="HOPie" StartMiniGame="HOPie"/><T ItemsID="HOX" StartMiniGame="HOX" Eff="efTDoor.xml"/>)"
               R"(<T ItemsID="HOY" StartMiniGame="HOY" StarsEffect="1" Eff="efTDoor.xml"/>)"
               R"(<T ItemsID="LupaCase" Cursor="lupa"/></Perehods>)"),
       [](EpisodeFixture& f, const TScene& s, const LogCapture&) {
         // StartMiniGame "HO" and "HOPie" force StarsEffect to 1, even over an explicit "False".
         // "HOX" does not, and "HOY" gets 1 only from its own attribute.
         EXPECT_EQ(s.Items[0].StarsEffect, 1);
         EXPECT_EQ(s.Items[1].StarsEffect, 1);
         EXPECT_EQ(s.Items[2].StarsEffect, 0);
         EXPECT_EQ(s.Items[3].StarsEffect, 1);
         // Only entries 0 and 3 have both sparkles and an Eff, and only they get a door, named
         // after their entry index.
         EXPECT_EQ(f.Effects.GetEffectsInList("GameHO"), (std::vector<std::string>{"Door_0_0", "Door_0_3"}));
         EXPECT_TRUE(s.Items[1].StarEffects.empty());  // no outline and no effect
         // The test expects cursor 0 for the name "lupa".
         EXPECT_EQ(s.Items[4].Cursor, 0);
       }},
      {"scene effects: a list the loader did not make, a duplicate",
       Doc("", R"(<Effects><E FileName="efTGlow.xml" ListNumber="7"/><E FileName="efTDoor.xml" Pos="1,2"/>)"
               R"(<E FileName="efTDoor.xml" Pos="3,4" Time="100"/></Effects>)"),
       [](EpisodeFixture& f, const TScene& s, const LogCapture& log) {
         // The effect whose list was not created is still recorded in the scene, so there are
         // three scene effects.
         ASSERT_EQ(s.Effects.size(), 3u);
         EXPECT_EQ(s.Effects[0].ListNumber, 7);
         // List 7 is not among those the loader creates. Adding to it only logs the engine's error
         // and does not create it.
         EXPECT_LT(f.Effects.GetEffectListIndexByName("Game7_d"), 0);
         EXPECT_TRUE(log.Contains("TZanSurfaceEngine.AddEffectToList(efTGlow.xml,Game7_d,efTGlow.xml,...)"
                                  " - Effect List does not exists!"));
         // The duplicate efTDoor.xml appears once in Game0_d, and the instance keeps the first
         // entry's position (1,2).
         EXPECT_EQ(f.Effects.GetEffectsInList("Game0_d"), std::vector<std::string>{"efTDoor.xml"});
         EXPECT_EQ(f.Effects.GetEffectFromList("efTDoor.xml", "Game0_d")->X, 1.0f);
       }},
      {"action names compare exactly",
       Doc("", R"(<Items><I ItemsID="I"><Scripts><A Action="SaveGame"/><A Action="saveGame"/><A Action="Jump"/>)"
               R"(<A ZoneID="Z" ListNumber="263" CaptionType="0"/></Scripts></I></Items>)"),
       [](EpisodeFixture&, const TScene& s, const LogCapture&) {
         const auto& a = s.Items[0].Scripts;
         ASSERT_EQ(a.size(), 4u);
         // "SaveGame" gives 17. Names compare case-sensitively, so "saveGame" and the unknown
         // "Jump" both give 0.
         EXPECT_EQ(a[0].Action, 17);
         EXPECT_EQ(a[1].Action, 0);
         EXPECT_EQ(a[2].Action, 0);
         // CaptionType defaults to 1 when it is absent and is kept when it is given as 0.
         EXPECT_EQ(a[0].CaptionType, 1);
         EXPECT_EQ(a[3].CaptionType, 0);
         // 263 is 256 + 7, so a value stored in a byte keeps only the 7.
         EXPECT_EQ(a[3].ListNumber, 7);  // the low 8 bits
         // ItemID defaults to the owning entry's ID, while an explicit ZoneID is kept.
         EXPECT_EQ(a[3].ItemID, "I");
         EXPECT_EQ(a[3].ZoneID, "Z");
       }},
      {"literal captions and hints only log",
       Doc(R"( ShowAfterHOCaption="Won")",
           R"(<Pictures><P Picture="t1_1_key.png" Caption="Hello" Hint="There"><Scripts><A Caption="Say"/></Scripts>)"
           R"(</P></Pictures>)"),
       [](EpisodeFixture&, const TScene& s, const LogCapture& log) {
         // Plain Caption, Hint and ShowAfterHOCaption attributes are not used as text. Each one
         // only logs an error line, and the load goes on.
         EXPECT_TRUE(log.Contains("Caption for t1_1_key.png error Hello"));
         EXPECT_TRUE(log.Contains("Hint for t1_1_key.png error There"));
         EXPECT_TRUE(log.Contains("Caption for scripts t1_1_key.png error Say"));
         EXPECT_TRUE(log.Contains("Caption ShowAfterHOCaption Won error"));
         EXPECT_TRUE(s.Items[0].CaptionText.empty());
         EXPECT_TRUE(s.Items[0].CaptionID.Key.empty());
         EXPECT_TRUE(s.Items[0].HintID.Key.empty());
       }},
      {"a bad integer in the third of four entries",
       Doc(R"( StayAfterWin="True" ShowAfterHOItems="A")",
           R"(<Effects><E FileName="efTGlow.xml"/></Effects><Pictures><P ItemsID="A"/><P ItemsID="B"/></Pictures>)"
           R"(<Items><P ItemsID="C" Picture="t1_1_key.png" CountUse="seven"/><P ItemsID="D"/></Items>)"),
       [stopped](EpisodeFixture& f, const TScene& s, const LogCapture& log) {
         // Pictures A and B are read, then C from Items stops the load, so D is never read.
         EXPECT_EQ(IDs(s), (std::vector<std::string>{"A", "B", "C"}));
         const TLevelItem& c = s.Items[2];
         // C stays in Items with its kind and indices, but its Picture is not set and Visible is
         // 0, unlike B's default of 1.
         EXPECT_EQ(c.Kind, 1);
         EXPECT_EQ(c.SceneIndex, 0);
         EXPECT_EQ(c.EntryIndex, 2);
         EXPECT_TRUE(c.Picture.empty());
         EXPECT_EQ(c.Visible, 0);
         EXPECT_EQ(s.Items[1].Visible, 1);
         // Root attributes are applied only after all entries, so a stopped load leaves
         // StayAfterWin and ShowAfterHOItems unset.
         EXPECT_EQ(s.StayAfterWin, 0);
         EXPECT_TRUE(s.ShowAfterHOItems.empty());
         // Scene effects are read before the entries, so the glow is already in its list when C
         // fails.
         EXPECT_EQ(f.Effects.GetEffectsInList("Game0_d"), std::vector<std::string>{"efTGlow.xml"});
         EXPECT_TRUE(log.Contains(stopped + f.EpisodeFolder() +
                                  ") - entry C: CountUse=\"seven\": 'seven' is not a valid integer value"));
       }},
      {"a bad boolean stops the load",
       Doc("", R"(<Pictures><P ItemsID="A" Visible="Yes"/><P ItemsID="B"/></Pictures>)"),
       [stopped](EpisodeFixture& f, const TScene& s, const LogCapture& log) {
         // An unrecognised boolean text stops the load inside A, so B is never read.
         EXPECT_EQ(IDs(s), std::vector<std::string>{"A"});
         EXPECT_TRUE(
             log.Contains(stopped + f.EpisodeFolder() + ") - entry A: Visible=\"Yes\": 'Yes' is not a valid boolean value"));
       }},
      {"booleans and bytes",
       Doc(R"( StayAfterWin="tRUE")",
           R"(<Pictures><P Visible="0" Enable="fAlse" ZoneStar="2" HintFormat="258" DrawPicture="False" Cell="-1"/>)"
           R"(</Pictures><Zones><Z/><Z ZoneStar="True" DrawEffect="1"/></Zones><Perehods><T DrawEffect="0"/><T/>)"
           R"(</Perehods>)"),
       [](EpisodeFixture&, const TScene& s, const LogCapture&) {
         // Boolean text is matched regardless of case.
         EXPECT_EQ(s.StayAfterWin, 1);
         const TLevelItem& p = s.Items[0];
         // ZoneStar "2" and Cell "-1" both read as 1. HintFormat 258 keeps its low byte: 258 - 256
         // = 2.
         EXPECT_EQ(std::vector<int>({p.Visible, p.Enable, p.ZoneStar, p.HintFormat, p.DrawPicture, p.Cell}),
                   std::vector<int>({0, 0, 1, 2, 0, 1}));
         // A zone's ZoneStar defaults to 0, and the explicit "True" gives 1.
         EXPECT_EQ(s.Items[1].ZoneStar, 0);
         EXPECT_EQ(s.Items[2].ZoneStar, 1);
         EXPECT_EQ(s.Items[2].DrawEffect, 1);
         // A transition's DrawEffect defaults to 1, and only the explicit "0" turns it off.
         EXPECT_EQ(s.Items[3].DrawEffect, 0);
         EXPECT_EQ(s.Items[4].DrawEffect, 1);
       }},
      {"values of points, rectangles and integer lists",
       Doc("", R"(<Pictures><P Picture="t1_1_lamp.png" StarInPicture="True" NodePoints="10 x	30" ShiftOnPanel="3,4"/>)"
               R"(<P PictureOnPanel="t1_1_key.png" StarInPictureRect="1,2,3,4" Poligon1="(1,2)(3,4)(5"/></Pictures>)"),
       [](EpisodeFixture&, const TScene& s, const LogCapture&) {
         // StarInPicture sets the rectangle to the picture's own size, 20x10 for the lamp.
         EXPECT_EQ(s.Items[0].StarInPictureRect, (TRect{0, 0, 20, 10}));
         // The numbers are split on spaces and tabs. The non-number "x" becomes 0, giving 10,0,30.
         EXPECT_EQ(s.Items[0].NodePoints, (TIntegers{10, 0, 30}));
         EXPECT_EQ(s.Items[0].ShiftOnPanel, (TPoint{3, 4}));
         EXPECT_EQ(s.Items[1].PictureSize, (TPoint{0, 0}));
         // With no Picture, PictureSize stays 0x0, while the panel picture gives PanelPictureSize
         // 8x8.
         EXPECT_EQ(s.Items[1].PanelPictureSize, (TPoint{8, 8}));
         EXPECT_EQ(s.Items[1].StarInPictureRect, (TRect{1, 2, 3, 4}));
         // The unfinished last pair "(5" is dropped, and the two complete points are kept.
         EXPECT_EQ(s.Items[1].Poligon1, (TPoints{{1, 2}, {3, 4}}));
       }},
      {"ShowAfterHOItems with and without the last ';', repeated and unknown",
       Doc(R"( ShowAfterHOItems="B;A;B;Z;")", R"(<Pictures><P ItemsID="A"/><P ItemsID="B"/></Pictures>)"),
       [](EpisodeFixture& f, const TScene& s, const LogCapture&) {
         // B→1, A→0, the repeated B is kept, and the unknown Z is dropped. The trailing ';' adds
         // nothing.
         EXPECT_EQ(s.ShowAfterHOItems, (TIntegers{1, 0, 1}));
         f.WriteTreeFile("Level1_doc2.xml",
                         Doc(R"( ShowAfterHOItems="B;A;B;Z")", R"(<Pictures><P ItemsID="A"/><P ItemsID="B"/></Pictures>)"));
         // This loads into a further slot of the same fixture, and the form without the trailing
         // ';' gives the same list.
         const int32_t other = f.LoadScene("Level1_doc2.xml", f.EpisodeFolder());
         EXPECT_EQ(f.Game.Scenes[static_cast<size_t>(other)].ShowAfterHOItems, (TIntegers{1, 0, 1}));
       }},
      {"no tags", "just some text",
       [](EpisodeFixture& f, const TScene& s, const LogCapture&) {
         // Even a document with no tags records FileName but leaves ID empty, and no "Game0_" list
         // is made for the empty ID.
         EXPECT_EQ(s.FileName, DocumentFile);
         EXPECT_TRUE(s.ID.empty());
         EXPECT_LT(f.Effects.GetEffectListIndexByName("Game0_"), 0);
       }},
      {"StarCount far too large",
       Doc("", R"x(<Zones><Z ItemsID="Big" StarsEffect="True" StarCount="2000000000" Poligon1="(0,0)(100,0)(100,100)(0,100)"/>)x"
               R"(</Zones>)"),
       [](EpisodeFixture&, const TScene& s, const LogCapture& log) {
         // A square polygon asking for 2000000000 sparkles gets 1000 points and 1000 effects.
         EXPECT_EQ(s.Items[0].StarPoints.size(), 1000u);
         EXPECT_EQ(s.Items[0].StarEffects.size(), 1000u);
         // This message goes through the name alone, without the folder, and the load continues.
         EXPECT_TRUE(log.Contains("TGame.LoadSceneLevel(Level1_doc.xml) - entry Big asks for 2000000000 sparkles; "
                                  "1000 are placed"));
       }},
  };
  for (const DocumentCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Each case gets a new fixture, so slots, lists and surfaces left by one case do not leak into
    // the next.
    EpisodeFixture f;
    f.Effects.AddEffectList("GameHO");
    f.WriteTreeFile(DocumentFile, c.Text);
    LogCapture log;
    const int32_t s = f.LoadScene(DocumentFile, f.EpisodeFolder());
    EXPECT_EQ(f.Game.Scenes[static_cast<size_t>(s)].FileName, DocumentFile);
    // The check receives the same slot that LoadScene returned.
    c.Check(f, f.Game.Scenes[static_cast<size_t>(s)], log);
  }
}

TEST(TGame_LoadSceneLevel, AMissingFileLeavesTheSlotAsItWas) {
  EpisodeFixture f;
  LogCapture log;
  const int32_t s = f.LoadScene("Level1_gone.xml", f.EpisodeFolder());
  // The expected text has two spaces before "File", and the message carries no folder.
  EXPECT_TRUE(log.Contains("TGame.LoadSceneLevel (Level1_gone.xml)  File not found in FileFolder"));
  // After a failed read the slot still equals a default TScene.
  EXPECT_TRUE(f.Game.Scenes[static_cast<size_t>(s)] == TScene{});
  // Because the slot's ID is empty, it is found by the empty ID.
  EXPECT_EQ(f.Game.GetSceneByID(""), s);
}

// Loading a slot again replaces its entries and restarts its lists instead of adding to them.
TEST(TGame_LoadSceneLevel, LoadingASlotAgainReplacesIt) {
  EpisodeFixture f;
  f.Effects.AddEffectList("GameHO");
  const int32_t s = f.LoadScene(EpisodeFixture::T1_1, f.EpisodeFolder());
  // The door is deleted from "GameHO" so that its return shows the reload adds it again.
  f.Effects.DeleteEffectFromList("Door_0_3", "GameHO");
  // Advancing the frame counter between the loads changes the current frame, which the scene
  // effects start from.
  f.Shell.Frame += 1000;
  // This loads into the same slot, this time from the packed file.
  f.Game.LoadSceneLevel(s, EpisodeFixture::T1_1, f.NoFolder());
  const TScene& scene = f.Game.Scenes[static_cast<size_t>(s)];
  // Seven entries and one effect, the same as after the first load, not twice as many.
  EXPECT_EQ(scene.Items.size(), 7u);
  EXPECT_EQ(scene.Effects.size(), 1u);
  // Reloading adds the key's index once more, giving {1,1}.
  EXPECT_EQ(scene.ShowAfterHOItems, (TIntegers{1, 1}));  // the list is not emptied first
  EXPECT_EQ(f.Effects.GetEffectsInList("Game0_t1_1"), std::vector<std::string>{"efTGlow.xml"});
  EXPECT_EQ(f.Effects.GetEffectsInList("GameHO"), std::vector<std::string>{"Door_0_3"});
}

// With two scenes of one ID, the after-win entries used to be looked up in the first of them,
// giving indices of another scene's entries.
TEST(TGame_LoadSceneLevel, AfterWinEntriesComeFromTheSceneItself) {
  EpisodeFixture f;
  f.WriteTreeFile("Level1_twin.xml", R"(<Scene ID="t1_1"><Pictures><P ItemsID="Item_t1_1_Key"/></Pictures></Scene>)");
  // The twin, with ID t1_1, takes slot 0 and holds Item_t1_1_Key at entry 0.
  f.LoadScene("Level1_twin.xml", f.EpisodeFolder());
  const int32_t s = f.LoadScene(EpisodeFixture::T1_1, f.EpisodeFolder());
  // The real t1_1 is in slot 1, and its after-win index is 1, its own key, not the twin's 0.
  EXPECT_EQ(f.Game.Scenes[static_cast<size_t>(s)].ShowAfterHOItems, (TIntegers{1}));
}

// Each place a text reference is read in has its own lines for a missing table and a missing
// text; the reference is kept and the load goes on either way.
TEST(TGame_LoadSceneLevel, TextReferenceMessages) {
  // Use labels the place, ObjectMissing is expected for an unknown table and TextEmpty for an
  // unknown key, and the reference is appended to each.
  struct Case {
    const char* Use;
    std::string Body;  // %V stands for the reference
    const char* ObjectMissing;
    const char* TextEmpty;
  };
  const Case cases[] = {
      {"entry caption", R"(<Pictures><P Picture="t1_1_key.png" CaptionID="%V"/></Pictures>)",
       "Caption ResString for t1_1_key.png error ", "Caption for t1_1_key.png empty error "},
      {"entry hint", R"(<Pictures><P Picture="t1_1_key.png" HintID="%V"/></Pictures>)",
       "Hint ResString for t1_1_key.png error ", "Caption Hint for t1_1_key.png empty error "},
      {"action caption", R"(<Pictures><P Picture="t1_1_key.png"><Scripts><A CaptionID="%V"/></Scripts></P></Pictures>)",
       "Caption scripts ResString for t1_1_key.png empty", "Caption scripts for t1_1_key.png empty error "},
      {"scene caption", R"(<Pictures/>)", "ShowAfterHOCaption empty", "ShowAfterHOCaption empty "},
  };
  for (const Case& c : cases) {
    // "RSGone:Lamp" names a table that does not exist, and "RSTest:Gone" names a key that table
    // lacks.
    for (const std::string reference : {"RSGone:Lamp", "RSTest:Gone"}) {
      SCOPED_TRACE(std::string(c.Use) + " " + reference);
      EpisodeFixture f;
      std::string body = c.Body;
      const size_t at = body.find("%V");
      if (at != std::string::npos) body.replace(at, 2, reference);
      // The scene-caption body has no %V, so the reference goes into the root's
      // ShowAfterHOCaptionID instead.
      const std::string root = at == std::string::npos ? " ShowAfterHOCaptionID=\"" + reference + "\"" : "";
      // The trailing sound entry "After" shows that the load went on past the bad reference.
      f.WriteTreeFile(DocumentFile, Doc(root, body + R"(<Sounds><S ItemsID="After"/></Sounds>)"));
      LogCapture log;
      const TScene& s = f.Game.Scenes[static_cast<size_t>(f.LoadScene(DocumentFile, f.EpisodeFolder()))];
      const char* expected = reference == "RSGone:Lamp" ? c.ObjectMissing : c.TextEmpty;
      EXPECT_TRUE(log.Contains(expected + reference)) << expected + reference;
      // Each bad reference counts as exactly one logged error.
      EXPECT_EQ(log.Log().ErrorsCount, 1);
      EXPECT_EQ(s.Items.back().ItemsID, "After");
    }
  }
}

TEST(TGame_LoadSceneLevel, TextReferenceParts) {
  EpisodeFixture f;
  f.WriteTreeFile(DocumentFile, Doc("", R"(<Pictures><P CaptionID="Lamp"/><P CaptionID="RSTest:a:b"/>)"
                                        R"(<P CaptionID="RSTest:Lamp"/></Pictures>)"));
  const TScene& s = f.Game.Scenes[static_cast<size_t>(f.LoadScene(DocumentFile, f.EpisodeFolder()))];
  // Without a colon the object name is empty and the whole text is the key.
  EXPECT_EQ(s.Items[0].CaptionID, (TResStringRef{"", "Lamp"}));
  // The split is at the first colon, so the key keeps "a:b".
  EXPECT_EQ(s.Items[1].CaptionID, (TResStringRef{"RSTest", "a:b"}));
  EXPECT_EQ(s.Items[2].CaptionText, u"An old lamp");
}

// A reference to an object that is not a string table is a broken file: the load stops there.
TEST(TGame_LoadSceneLevel, AReferenceToAnotherKindOfObjectStopsTheLoad) {
  EpisodeFixture f;
  // A plain TZanObject named "WGame" is registered with the interface engine, so the name exists
  // but is not a string table.
  auto widget = std::make_unique<TZanObject>();
  widget->SetEngine(&f.Interface);
  widget->SetName("WGame");
  f.Interface.AddObject(std::move(widget));
  f.WriteTreeFile(DocumentFile,
                  Doc(R"( StayAfterWin="1")", R"(<Pictures><P ItemsID="A"/><P ItemsID="B" CaptionID="WGame:Lamp"/>)"
                                              R"(<P ItemsID="C"/></Pictures>)"));
  LogCapture log;
  const TScene& s = f.Game.Scenes[static_cast<size_t>(f.LoadScene(DocumentFile, f.EpisodeFolder()))];
  // B is kept, with its reference object name, and C is never read.
  EXPECT_EQ(IDs(s), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(s.Items[1].CaptionID.ObjectName, "WGame");
  // Root attributes come after the entries, so the stopped load leaves StayAfterWin unset.
  EXPECT_EQ(s.StayAfterWin, 0);
  EXPECT_TRUE(log.Contains("TGame.LoadSceneLevel(" + std::string(DocumentFile) + " " + f.EpisodeFolder() +
                           ") - entry B: 'WGame' is not a string table"));
}

// An entry, script step or scene effect placed or sized out of any screen's reach used to load,
// and the hint and the sparkles summed such places with picture sizes past 32 bits. Refused, it
// stopped the load with a line that named neither the entry nor the value.
TEST(TGame_LoadSceneLevel, APlaceOrSizeOutOfReachStopsTheLoad) {
  // Tells whether the tested attribute sits on entry B, on one script step of B, or on the only
  // scene effect.
  enum Where { InEntry, InAction, InEffect };
  struct Case {
    Where At;
    const char* Attribute;
    const char* Value;
    bool Refused;
  };
  // The limit is 1048576 (1 << 20) either way: 1048576 and -1048576 load, while 1048577 and
  // -1048577 are refused, as are values near the 32-bit edge.
  const Case cases[] = {
      {InEntry, "PicturePos", "2147483000,10", true},
      {InEntry, "PicturePos", "1048576,-1048576", false},
      {InEntry, "ShiftOnPanel", "0,-1048577", true},
      {InEntry, "EffPos", "1048577,0", true},
      {InEntry, "CaptionPos", "5,2147483647", true},
      {InEntry, "Poligon1", "(0,0)(2147483000,5)(3,3)", true},
      {InEntry, "Poligon2", "(0,0)(1,-2000000)", true},
      {InEntry, "Poligon1", "(0,0)(1048576,-1048576)(3,3)", false},
      {InEntry, "StarInPictureRect", "0,0,4000000,10", true},
      {InEntry, "StarInPictureRect", "-1048577,0,10,10", true},
      {InEntry, "HintWidth", "2147483647", true},
      {InEntry, "HintWidth", "1048576", false},
      {InAction, "Pos", "2147483000,0", true},
      {InAction, "StartPos", "0,-2147483648", true},
      {InAction, "EndPos", "1048577,1", true},
      {InAction, "CaptionPos", "-1048577,1", true},
      {InAction, "CaptionWidth", "-2000000", true},
      {InAction, "EndPos", "1048576,1", false},
      {InEffect, "Pos", "2147483000,0", true},
      {InEffect, "Pos", "-1048576,1048576", false},
  };
  const std::string stopped = "TGame.LoadSceneLevel(" + std::string(DocumentFile) + " ";
  for (const Case& c : cases) {
    const std::string attribute = std::string(" ") + c.Attribute + "=\"" + c.Value + "\"";
    SCOPED_TRACE(attribute);
    // The effect element appears only in InEffect cases, and otherwise the Effects section is
    // empty.
    const std::string effect = c.At == InEffect ? "<E FileName=\"efTDoor.xml\"" + attribute + "/>" : "";
    const std::string second = c.At == InEntry    ? "<P ItemsID=\"B\"" + attribute + "/>"
                               : c.At == InAction ? "<P ItemsID=\"B\"><Scripts><A" + attribute + "/></Scripts></P>"
                                                  : "<P ItemsID=\"B\"/>";
    EpisodeFixture f;
    f.WriteTreeFile(DocumentFile, Doc("", "<Effects>" + effect + "</Effects><Pictures><P ItemsID=\"A\"/>" + second +
                                              "<P ItemsID=\"C\"/></Pictures>"));
    LogCapture log;
    const int32_t s = f.LoadScene(DocumentFile, f.EpisodeFolder());
    const TScene& scene = f.Game.Scenes[static_cast<size_t>(s)];
    // The line names the file, the entry and the value refused.
    const std::string where = c.At == InEffect ? "effect 1 efTDoor.xml: " : "entry B: ";
    bool named = false;
    for (const std::string& line : log.Messages())
      named |= line.starts_with(stopped + f.EpisodeFolder() + ") - " + where + c.Attribute + "=\"" + c.Value +
                                "\": a place out of reach: ");
    EXPECT_EQ(named, c.Refused);
    // The scene's effects are read before its entries; an entry stops the load in itself.
    const std::vector<std::string> read = !c.Refused          ? std::vector<std::string>{"A", "B", "C"}
                                          : c.At == InEffect ? std::vector<std::string>{}
                                                             : std::vector<std::string>{"A", "B"};
    EXPECT_EQ(IDs(scene), read);
    for (const TLevelItem& e : scene.Items) {
      // Whatever loaded must lie within 1 << 20, so a refused value is never kept.
      for (const int64_t value : {e.PicturePos.X, e.ShiftOnPanel.Y, e.EffPos.X, e.CaptionPos.Y, e.HintWidth,
                                  e.StarInPictureRect.Left, e.StarInPictureRect.Right})
        EXPECT_LE(std::abs(value), 1 << 20);
      for (const TScriptAction& a : e.Scripts)
        for (const int64_t value : {a.Pos.X, a.StartPos.Y, a.EndPos.X, a.CaptionPos.X, a.CaptionWidth})
          EXPECT_LE(std::abs(value), 1 << 20);
    }
  }
}
