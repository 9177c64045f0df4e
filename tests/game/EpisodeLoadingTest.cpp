/*
 * Exercises how TGame loads an episode: which scene files LoadAllScenes takes from a folder or
 * from the packed file and in what order, what a clearing load resets, which mini-game layer files
 * LoadAllScenesHO picks, which effect templates belong to the episode, and the surfaces, puzzles
 * and unloading of LoadAllSurfForScene and ReLoadAllSurfForScene. Each test builds an
 * EpisodeFixture, whose folder, packed file and engines the game reads, drives one call or a pair
 * of calls, and checks the resulting scene list, surfaces, effect lists or captured log lines.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/TextConv.h"
#include "core/ZanLogEngine.h"
#include "support/EpisodeFixture.h"
#include "support/LayerFileWriter.h"
#include "support/LogCapture.h"

namespace {

// Scene file names in the order of Scenes, so a test compares the load order as one vector.
std::vector<std::string> FileNames(const TGame& game) {
  std::vector<std::string> names;
  for (const TScene& scene : game.Scenes) names.push_back(scene.FileName);
  return names;
}

// The lines that start with prefix, in order.
std::vector<std::string> MessagesStarting(const LogCapture& log, const std::string& prefix) {
  // The match is case-sensitive, and the tests compare the whole list, so both the count and the
  // order of the lines matter.
  std::vector<std::string> found;
  for (const std::string& text : log.Messages())
    if (text.starts_with(prefix)) found.push_back(text);
  return found;
}

// A minimal scene document; id and body are pasted in unescaped, so callers pass plain ids and
// ready-made XML.
std::string Scene(const std::string& id, const std::string& body = "") {
  return "<Scene ID=\"" + id + "\">" + body + "</Scene>";
}

// A folder of its own inside the fixture's, ending in '/'.
std::string MakeFolder(const EpisodeFixture& f, const std::string& name) {
  // The folder is created on disk before its path is returned; the trailing '/' lets callers
  // append a file name directly, as the folder + "Level1_d.xml" call below does.
  plat::ForceDirectories(f.Dir / name);
  return f.Dir / (name + "/");
}

// Every surface LoadAllSurfForScene(1) is expected to leave behind from
// EpisodeFixture::Episode1Pictures; the flashlight test looks each one up by name.
const std::vector<std::string> Episode1Surfaces = {"s1_8_papkaBig_leftHole.png",
                                                   "s1_8_papkaBig_leftHole2.png",
                                                   "Rope_Up.png",
                                                   "Rope_Down.png",
                                                   "Planks_black.png",
                                                   "kolodec_rope_d.png",
                                                   "kolodec_rope_u.png",
                                                   "Boards",
                                                   "s1_8_papkaBig.png",
                                                   "s1_8_papkaBig_empty.png",
                                                   "Flashlight4.png",
                                                   "Flashlight4.png_Copy",
                                                   "s1_5_l.jpg",
                                                   "N_s1_5.jpg",
                                                   "s1_5.jpg",
                                                   "L_s1_5.jpg",
                                                   "B_s1_5.jpg",
                                                   "B2_s1_5.jpg",
                                                   "L2_s1_5.jpg"};

}  // namespace

// The expected order follows the upper-cased names: LEVEL12.XML comes before LEVEL1A.XML because
// '2' is below 'A', and LEVEL1C.XML comes before LEVEL1_B.XML because 'C' is below '_'. Compared
// in lower case, '_' would come before 'a'. Level2_a.xml is left out of episode 1's load.
TEST(TGame_LoadAllScenes, ReadsTheFolderInTheOrderOfUpperCasedNamesSkippingFolders) {
  EpisodeFixture f;
  const std::string folder = MakeFolder(f, "Listing");
  for (const char* name : {"Level1_b.xml", "level1A.XML", "Level1c.xml", "Level12.xml", "Level2_a.xml"})
    f.Dir.WriteFile(std::string("Listing/") + name, Scene(name));
  // A folder named like a scene file, which the load must skip rather than try to read.
  plat::ForceDirectories(folder + "Level1_d.xml");
  LogCapture log;
  f.Game.LoadAllScenes(folder, 1, true);
  const std::vector<std::string> expected = {"Level12.xml", "level1A.XML", "Level1c.xml", "Level1_b.xml"};
  EXPECT_EQ(FileNames(f.Game), expected);
  // Scene(name) made each ID the file name, so index 1 holding level1A.XML shows each record was
  // read from its own file.
  EXPECT_EQ(f.Game.Scenes[1].ID, "level1A.XML");
  EXPECT_EQ(MessagesStarting(log, "Load Scene "),
            (std::vector<std::string>{"Load Scene Level12.xml", "Load Scene level1A.XML", "Load Scene Level1c.xml",
                                      "Load Scene Level1_b.xml"}));
  EXPECT_EQ(f.Game.ScenesEpisode, 1);
}

TEST(TGame_LoadAllScenes, WalksThePackedFileInItsOrderWithCaseSensitiveTests) {
  EpisodeFixture f;
  // Besides the fixture's own scenes, the packed file gets three matching names, two whose names
  // break the case-sensitive tests (level1_x.xml with a lower-case l and Level1_y.XML with an
  // upper-case extension), and one of episode 2; only the three matching ones are expected.
  f.Repack({{"Level1c.xml", Scene("c")},
            {"level1_x.xml", Scene("x")},
            {"Level1a.xml", Scene("a")},
            {"Level1_y.XML", Scene("y")},
            {"Level1b.xml", Scene("b")},
            {"Level2b.xml", Scene("2b")}});
  f.Game.LoadAllScenes(f.NoFolder(), 1, true);
  // The fixture's own packed scenes come first, then the added ones in the order they were packed,
  // not sorted by name.
  std::vector<std::string> expected(EpisodeFixture::PackedSceneOrder.begin(), EpisodeFixture::PackedSceneOrder.end());
  expected.insert(expected.end(), {"Level1c.xml", "Level1a.xml", "Level1b.xml"});
  EXPECT_EQ(FileNames(f.Game), expected);
}

TEST(TGame_LoadAllScenes, WithoutClearAppendsFromTheFolderAndIgnoresThePackedFile) {
  EpisodeFixture f;
  f.LoadEpisode(false);
  LogCapture log;
  // Without clear the packed file is not read: the three scenes LoadEpisode left stay, no Load
  // Scene line appears, and ScenesEpisode keeps 1.
  f.Game.LoadAllScenes(f.NoFolder(), 1, false);
  EXPECT_EQ(f.Game.Scenes.size(), 3u);
  EXPECT_TRUE(MessagesStarting(log, "Load Scene ").empty());
  EXPECT_EQ(f.Game.ScenesEpisode, 1);

  const std::string folder = MakeFolder(f, "Episode2");
  f.Dir.WriteFile("Episode2/Level2_a.xml", Scene("a"));
  // Appended to episode 1's scenes from episode 2's own folder, the new scene lands last.
  f.Game.LoadAllScenes(folder, 2, false);
  EXPECT_EQ(FileNames(f.Game).back(), "Level2_a.xml");
  EXPECT_EQ(f.Game.Scenes.size(), 4u);
  // The scenes now belong to two episodes, so progress lists must not be saved over them.
  EXPECT_EQ(f.Game.ScenesEpisode, -1);
}

// The hand, the folder item and the inventory used to keep pointing into the emptied scenes
// until the episode start cleared them, after it had already entered a scene.
TEST(TGame_LoadAllScenes, ClearEmptiesTheReferencesIntoTheOldScenesFirst) {
  EpisodeFixture f;
  f.LoadEpisode(false);
  TLevelItem* key = nullptr;
  // Found before the clear; the same pointer is then planted in the hand, in the folder item and
  // twice in the inventory, the duplicate included.
  ASSERT_GE(f.Game.GetItemInAnySceneByID("Item_t1_1_Key", key, 1), 0);
  f.Game.ItemInHand = key;
  f.Game.FolderItem = key;
  f.Game.Player.Items = {key, key};
  // This time the scenes come from the episode's folder, so the lookup below runs against freshly
  // read records.
  f.Game.LoadAllScenes(f.EpisodeFolder(), 1, true);
  EXPECT_EQ(f.Game.ItemInHand, nullptr);
  EXPECT_EQ(f.Game.FolderItem, nullptr);
  EXPECT_TRUE(f.Game.Player.Items.empty());
  // Read from the folder the lookups find the entry at its new place.
  ASSERT_EQ(f.Game.GetItemInAnySceneByID("Item_t1_1_Key", key, 1), 1);
  EXPECT_EQ(key->SceneIndex, 0);
}

TEST(TGame_LoadAllScenesHO, LoadsTheLayersOfEveryFoundTargetClearingOnTheFirstOfEachKind) {
  EpisodeFixture f;
  const std::string folder = MakeFolder(f, "HO");
  // Scene a leads on by five transitions: HO into b and c, HO into zz, which has no scene, HOPie
  // into c, and one whose kind is the lower-case "ho".
  f.Dir.WriteFile("HO/Level2_a.xml",
                  Scene("a", R"(<Perehods><P ItemsID="P1" ZonesID="b_HO.xml" SceneID="b" StartMiniGame="HO"/>)"
                             R"(<P ItemsID="P2" ZonesID="zz_HO.xml" SceneID="zz" StartMiniGame="HO"/>)"
                             R"(<P ItemsID="P3" ZonesID="c_Pie.xml" SceneID="c" StartMiniGame="HOPie"/>)"
                             R"(<P ItemsID="P4" ZonesID="c_HO.xml" SceneID="c" StartMiniGame="HO"/>)"
                             R"(<P ItemsID="P5" ZonesID="b_x.xml" SceneID="b" StartMiniGame="ho"/></Perehods>)"));
  f.Dir.WriteFile("HO/Level2_b.xml", Scene("b"));
  f.Dir.WriteFile("HO/Level2_c.xml", Scene("c"));
  std::vector<PackedEntry> sets;
  // Each HO file holds one Hidden set whose single child is named after the file, so a loaded
  // picture's OriginalName tells which file it came from.
  for (const char* file : {"b_HO.xml", "c_HO.xml", "zz_HO.xml", "b_x.xml"}) {
    LayerFile layers;
    layers.Sets.push_back(NamedLayerSet("Hidden", {LayerChild(LayerAttributes{{"FileName", "t1_2_vase.png"}, {"Name", file}})}));
    PlaceLayerFile(layers, file, LayerFilePlace::Packed, "", sets);
  }
  LayerFile pieces;
  // The pie file's set carries a PicturePanel attribute instead of a name.
  pieces.Sets.push_back(LayerSet({{"PicturePanel", "t1_2_vase.png"}}, {LayerChild(LayerAttributes{{"FileName", "t1_2_vase.png"}})}));
  PlaceLayerFile(pieces, "c_Pie.xml", LayerFilePlace::Packed, "", sets);
  f.Repack(sets);
  f.Game.LoadAllScenes(folder, 2, true);
  // Marks every scene complete so the assertion below sees the HO walk reset the flag to 0.
  for (TScene& scene : f.Game.Scenes) scene.Complete = 1;
  LogCapture log;
  // Loaded twice: the first file of each kind clears what the walk before loaded.
  for (int32_t walk = 0; walk < 2; ++walk) f.Game.LoadAllScenesHO();
  std::vector<std::string> layers;
  for (const TMiniGamePict& layer : f.Game.Level.HOPictures)
    layers.push_back(Utf16ToUtf8(layer.OriginalName) + " in " + std::to_string(layer.SceneIndex));
  // Only two of the four HO files are expected: zz has no scene and "ho" does not match HO. Scene
  // indices 1 and 2 are b and c, after a. A second copy of each would mean the second walk did not
  // clear the first.
  EXPECT_EQ(layers, (std::vector<std::string>{"b_HO.xml in 1", "c_HO.xml in 2"}));
  ASSERT_EQ(f.Game.Level.HOPieSets.size(), 1u);
  // The single pie set, from c_Pie.xml, is tied to scene c at index 2.
  EXPECT_EQ(f.Game.Level.HOPieSets[0].SceneIndex, 2);
  std::vector<int> types, complete;
  for (const TScene& scene : f.Game.Scenes) {
    types.push_back(scene.SceneType);
    complete.push_back(scene.Complete);
  }
  // The targets b and c take the type 25, while a, which only leads to them, has type 1.
  EXPECT_EQ(types, (std::vector<int>{1, 25, 25}));
  EXPECT_EQ(complete, (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(log.Log().ErrorsCount, 0);
}

// Only the templates of scene effects and "RunEffect" actions belong to the episode's
// effects; an entry's own effect is the scene loader's and the scene unloader's.
TEST(TGame_AllEffectsForEpisode, CreatesAndDeletesTheTemplatesOfSceneEffectsAndRunEffectActions) {
  EpisodeFixture f;
  f.LoadEpisode(false);
  // delete removes the template of a scene effect or RunEffect action (efTGlow.xml) but leaves
  // efTDoor.xml, an entry's own effect.
  f.Game.AllEffectsForEpisode("delete");
  EXPECT_LT(f.Effects.GetEffectIndexByName("efTGlow.xml"), 0);
  EXPECT_GE(f.Effects.GetEffectIndexByName("efTDoor.xml"), 0);
  // The operation name is matched case-sensitively: "Create" recreates nothing.
  f.Game.AllEffectsForEpisode("Create");
  EXPECT_LT(f.Effects.GetEffectIndexByName("efTGlow.xml"), 0);
  // Removing efTDoor.xml and the surface tSpark.png shows what a lower-case create remakes: the
  // glow template with its surface, but not the entry's own door template.
  f.Effects.DeleteEffect("efTDoor.xml");
  f.Surfaces.DeleteSurface("tSpark.png");
  f.Game.AllEffectsForEpisode("create");
  EXPECT_GE(f.Effects.GetEffectIndexByName("efTGlow.xml"), 0);
  EXPECT_NE(f.Surfaces.FindSurface("tSpark.png"), nullptr);
  EXPECT_LT(f.Effects.GetEffectIndexByName("efTDoor.xml"), 0);
}

TEST(TGame_LoadAllSurfForScene, MakesTheFlashlightSurfacesOfTheFirstEpisode) {
  EpisodeFixture f;
  f.Repack(EpisodeFixture::Episode1Pictures());
  f.Effects.AddEffectList("GameHO");
  f.Game.LoadAllSurfForScene(1);
  ASSERT_EQ(FileNames(f.Game),
            (std::vector<std::string>{EpisodeFixture::T1_1, EpisodeFixture::T1_1_1, EpisodeFixture::T1_2}));
  EXPECT_EQ(f.Game.ScenesEpisode, 1);
  EXPECT_EQ(f.Game.FlashlightBackground, "s1_5.jpg");
  for (const std::string& name : Episode1Surfaces) EXPECT_NE(f.Surfaces.FindSurface(name), nullptr) << name;

  // The picture's colours become its alpha; the copy is the picture as stored.
  const std::vector<uint8_t> rgb = EpisodeFixture::Flashlight4Rgb();
  const TZanSurface* light = f.Surfaces.FindSurface("Flashlight4.png");
  EXPECT_EQ(light->Pixels, rgb);
  EXPECT_EQ(light->Alpha, rgb);
  const TZanSurface* copy = f.Surfaces.FindSurface("Flashlight4.png_Copy");
  EXPECT_EQ(copy->Pixels, rgb);
  // Unlike the light's, the copy's alpha is one flat value in every byte.
  EXPECT_EQ(copy->Alpha, std::vector<uint8_t>(rgb.size(), 77));

  // A black mask whose alpha is the light picture, drawn in its top-left corner.
  const TZanSurface* mask = f.Surfaces.FindSurface("L2_s1_5.jpg");
  ASSERT_EQ(mask->Width, 253);
  ASSERT_EQ(mask->Height, 252);
  EXPECT_EQ(mask->Pixels, std::vector<uint8_t>(mask->Pixels.size(), 0));
  const std::vector<uint8_t> lightRgb = EpisodeFixture::Flashlight3Rgb();
  bool alphaMatches = true;
  for (int32_t y = 0; y < mask->Height; ++y)
    for (int32_t x = 0; x < mask->Width; ++x)
      for (int32_t c = 0; c < 3; ++c) {
        // The indexing treats the light picture as 4 by 4 pixels of three bytes, so only the
        // top-left 4x4 block carries its colours. For x=1, y=2, c=0 the wanted value is
        // lightRgb[(2*4+1)*3] = lightRgb[27], compared with mask->Alpha[(2*253+1)*3] =
        // Alpha[1521].
        const uint8_t wanted = x < 4 && y < 4 ? lightRgb[static_cast<size_t>((y * 4 + x) * 3 + c)] : 0;
        alphaMatches &= mask->Alpha[static_cast<size_t>((y * mask->Width + x) * 3 + c)] == wanted;
      }
  EXPECT_TRUE(alphaMatches);
  // The B_ surface starts as a copy of the background's pixels.
  EXPECT_EQ(f.Surfaces.FindSurface("B_s1_5.jpg")->Pixels, f.Surfaces.FindSurface("s1_5.jpg")->Pixels);
}

// Loading the episode over itself used to convert the kept normal map a second time.
TEST(TGame_LoadAllSurfForScene, LoadedTwiceMakesTheDerivedSurfacesAfresh) {
  EpisodeFixture f;
  f.Repack(EpisodeFixture::Episode1Pictures());
  f.Effects.AddEffectList("GameHO");
  f.Game.LoadAllSurfForScene(1);
  const std::vector<uint8_t> normals = f.Surfaces.FindSurface("N_s1_5.jpg")->Pixels;
  const std::vector<uint8_t> lightAlpha = f.Surfaces.FindSurface("Flashlight4.png")->Alpha;
  // Spoiling B_s1_5.jpg with 3s shows on the second load whether the copy is made again from
  // s1_5.jpg.
  f.Surfaces.FillSurfaceByValue("B_s1_5.jpg", 3);
  LogCapture log;
  f.Game.LoadAllSurfForScene(1);
  // The normal map and the light's alpha must match the first load's, so each is derived from its
  // stored picture, not from the kept result.
  EXPECT_EQ(f.Surfaces.FindSurface("N_s1_5.jpg")->Pixels, normals);
  EXPECT_EQ(f.Surfaces.FindSurface("Flashlight4.png")->Alpha, lightAlpha);
  EXPECT_EQ(f.Surfaces.FindSurface("B_s1_5.jpg")->Pixels, f.Surfaces.FindSurface("s1_5.jpg")->Pixels);
  // Remaking a surface that still exists must not log its already-existing message.
  for (const std::string& text : log.Messages()) EXPECT_EQ(text.find("Surface already exists"), std::string::npos);
  EXPECT_EQ(log.Log().ErrorsCount, 0);
}

TEST(TGame_LoadAllSurfForScene, LoadsThePuzzlesOfItsEpisodeAndUnloadsThem) {
  for (const int32_t episode : {1, 2, 3, 4}) {
    SCOPED_TRACE(episode);
    EpisodeFixture f;
    // Only the slide show's first still is packed; every other puzzle file is absent, which
    // episode 3 reports below.
    f.Repack({{"video_01.jpg", EpisodeFixture::Background()}});
    f.Effects.AddEffectList("GameHO");
    LogCapture loading;
    f.Game.LoadAllSurfForScene(episode);
    EXPECT_EQ(f.Surfaces.FindSurface("video_01.jpg") != nullptr, episode == 1);  // the slide show's stills
    // The plates and the bells of the last episode come with its pictures.
    EXPECT_EQ(f.Game.Puzzle3Plates.size(), episode == 4 ? 7u : 0u);
    EXPECT_EQ(f.Game.Bells.size(), episode == 4 ? 9u : 0u);
    // Episode 3 builds the safe's grid and looks for the wires and the magazine.
    EXPECT_EQ(f.Game.SafeCells.size(), episode == 3 ? 8u : 0u);
    // Episode 3 logs both missing files as not found, naming the operation that wanted each.
    EXPECT_EQ(loading.Contains("TGame.LoadBrokenLift (s3_3_1_Provoda.xml)  File not found in FileFolder"), episode == 3);
    EXPECT_EQ(loading.Contains("TGame.LoadManeken (S3_10_Book.xml)  File not found in FileFolder"), episode == 3);
    EXPECT_EQ(f.Game.Level.HOPictures.size(), episode == 1 ? 1u : 0u);  // t1_2's vase
    // Unloading the same episode removes the stills, the plates and the safe's cells it made.
    f.Game.ReLoadAllSurfForScene(episode);
    EXPECT_EQ(f.Surfaces.FindSurface("video_01.jpg"), nullptr);
    EXPECT_TRUE(f.Game.Puzzle3Plates.empty());
    EXPECT_TRUE(f.Game.SafeCells.empty());
  }
}

TEST(TGame_ReLoadAllSurfForScene, LeavesNoInstanceTemplateOrPictureAndKeepsTheRecords) {
  EpisodeFixture f;
  f.Repack(EpisodeFixture::Episode1Pictures());
  // A scene without entries that shares a template with t1_1.
  f.WriteTreeFile(
      "Level1_t1_3.xml",
      R"(<Scene ID="t1_3" Back="t1_2.jpg"><Effects><E FileName="efTGlow.xml" ListNumber="3"/></Effects></Scene>)");
  f.Effects.AddEffectList("GameHO");
  f.Game.LoadAllSurfForScene(1);
  ASSERT_EQ(f.Game.Scenes.size(), 4u);
  // GameHO holds one effect, and t1_3's effect with ListNumber 3 went into the list Game3_t1_3.
  ASSERT_EQ(f.Effects.GetEffectsInList("GameHO").size(), 1u);
  ASSERT_EQ(f.Effects.GetEffectsInList("Game3_t1_3").size(), 1u);
  LogCapture log;
  f.Game.ReLoadAllSurfForScene(1);
  EXPECT_EQ(log.Log().ErrorsCount, 0);
  EXPECT_EQ(log.Log().WarningsCount, 0);

  // No scene keeps a list under any of the five prefixes; GameHO itself survives but is empty, and
  // no effect template or surface is left.
  for (const TScene& scene : f.Game.Scenes)
    for (const char* prefix : {"Game0_", "Game1_", "Game15_", "Game2_", "Game3_"})
      EXPECT_LT(f.Effects.GetEffectListIndexByName(prefix + scene.ID), 0) << prefix << scene.ID;
  EXPECT_GE(f.Effects.GetEffectListIndexByName("GameHO"), 0);
  EXPECT_TRUE(f.Effects.GetEffectsInList("GameHO").empty());
  EXPECT_TRUE(f.Effects.EffectTemplates.empty());
  std::vector<std::string> left;
  for (const TZanSurface& surface : f.Surfaces.Surfaces) left.push_back(surface.Name);
  EXPECT_TRUE(left.empty()) << left.front();

  // The scene records and their entries stay, but every list an entry filled while loading is
  // emptied.
  ASSERT_EQ(f.Game.Scenes.size(), 4u);
  EXPECT_EQ(f.Game.Scenes[0].ID, "t1_1");
  ASSERT_EQ(f.Game.Scenes[0].Items.size(), 7u);
  for (const TScene& scene : f.Game.Scenes)
    for (const TLevelItem& e : scene.Items) {
      SCOPED_TRACE(e.ItemsID);
      EXPECT_TRUE(e.StarEffects.empty() && e.Scripts.empty() && e.StarPoints.empty() && e.Poligon1.empty() &&
                  e.Poligon2.empty() && e.PictureCorners.empty() && e.GroupParts.empty());
    }
}

TEST(TGame_LoadAllSurfForScene, EachOperationReportsItsOwnFailure) {
  struct Case {
    const char* Error;
    void (*Run)(TGame&);
  };
  // Each label is the one the call writes to the log, matched verbatim as part of the message.
  const Case cases[] = {
      {"TGame.LoadAllSurfForScene(2)", [](TGame& g) { g.LoadAllSurfForScene(2); }},
      {"TGame.AllEffectsForEpisodecreate)", [](TGame& g) { g.AllEffectsForEpisode("create"); }},
      {"TGame.AllEffectsForEpisodedelete)", [](TGame& g) { g.AllEffectsForEpisode("delete"); }},
      {"TGame.ReLoadAllSurfForScene(4)", [](TGame& g) { g.ReLoadAllSurfForScene(4); }},
      {"TGame.ReLoadAllScenesHO", [](TGame& g) { g.ReLoadAllScenesHO(); }},
      {"TGame.ReLoadAllScenes", [](TGame& g) { g.ReLoadAllScenes(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Error);
    TGame game;  // no engines
    LogCapture log;
    c.Run(game);
    EXPECT_TRUE(log.Contains(c.Error));
  }
}
