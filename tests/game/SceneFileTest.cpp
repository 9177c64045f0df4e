#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/ZanFXParticles.h"
#include "support/EpisodeFixture.h"
#include "support/LogCapture.h"

namespace {

const TLevelItem& Entry(const TGame& game, int32_t scene, size_t entry) {
  return game.Scenes[static_cast<size_t>(scene)].Items.at(entry);
}

std::vector<uint8_t> Kinds(const TScene& scene) {
  std::vector<uint8_t> kinds;
  for (const TLevelItem& e : scene.Items) kinds.push_back(e.Kind);
  return kinds;
}

}  // namespace

TEST(TGame_LoadSceneLevel, ReadsEveryPartOfTheFixtureScene) {
  EpisodeFixture f;
  f.Effects.AddEffectList("GameHO");
  const int32_t s = f.LoadScene(EpisodeFixture::T1_1, f.EpisodeFolder());
  const TScene& scene = f.Game.Scenes[static_cast<size_t>(s)];
  EXPECT_EQ(scene.ID, "t1_1");
  EXPECT_EQ(scene.FileName, EpisodeFixture::T1_1);
  EXPECT_EQ(scene.Back, "t1_1.jpg");
  EXPECT_NE(f.Surfaces.FindSurface("t1_1.jpg"), nullptr);
  EXPECT_EQ(Kinds(scene), (std::vector<uint8_t>{0, 1, 2, 3, 3, 5, 6}));
  for (size_t i = 0; i < scene.Items.size(); ++i) {
    EXPECT_EQ(scene.Items[i].SceneIndex, s);
    EXPECT_EQ(scene.Items[i].EntryIndex, static_cast<int32_t>(i));
  }

  // The scene effect runs in its list from now + its delay; the lists are all there.
  ASSERT_EQ(scene.Effects.size(), 1u);
  EXPECT_EQ(scene.Effects[0], (TSceneEffect{"efTGlow.xml", {100, 120}, 500, 0}));
  for (const char* list : {"Game0_t1_1", "Game1_t1_1", "Game15_t1_1", "Game2_t1_1", "Game3_t1_1"})
    EXPECT_GE(f.Effects.GetEffectListIndexByName(list), 0) << list;
  EXPECT_EQ(f.Effects.GetEffectsInList("Game0_t1_1"), std::vector<std::string>{"efTGlow.xml"});
  const TZanParticleEffect* glow = f.Effects.GetEffectFromList("efTGlow.xml", "Game0_t1_1");
  ASSERT_NE(glow, nullptr);
  EXPECT_EQ(glow->X, 100.0f);
  EXPECT_GE(f.Effects.GetEffectIndexByName("efTDoor.xml"), 0);
  EXPECT_NE(f.Surfaces.FindSurface("tSpark.png"), nullptr);

  const TLevelItem& lamp = Entry(f.Game, s, 0);
  EXPECT_EQ(lamp.PictureSize, (TPoint{20, 10}));
  EXPECT_EQ(lamp.PictureOnPanel, "t1_1_lamp.png");
  EXPECT_EQ(lamp.PanelPictureSize, (TPoint{20, 10}));
  EXPECT_EQ(lamp.PictureCorners, (TPoints{{40, 50}, {60, 50}, {60, 60}, {40, 60}}));
  EXPECT_EQ(lamp.CaptionID.ObjectName, "RSTest");
  EXPECT_EQ(lamp.CaptionID.Key, "Lamp");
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
  EXPECT_EQ(key.StarEffects[2], (TStarEffect{"Game1_t1_1", "Star_1_2"}));
  ASSERT_EQ(key.Scripts.size(), 2u);
  EXPECT_EQ(key.Scripts[0].Action, 1);
  EXPECT_EQ(key.Scripts[0].ItemID, "Item_t1_1_Key");
  EXPECT_EQ(key.Scripts[0].CaptionType, 1);
  EXPECT_EQ(key.Scripts[0].CaptionWidth, 300);
  EXPECT_EQ(key.Scripts[1].Action, 12);
  EXPECT_EQ(key.Scripts[1].ItemID, "Pict_t1_1_Lamp");
  EXPECT_EQ(key.Scripts[1].Value, "False");

  const TLevelItem& zone = Entry(f.Game, s, 2);
  EXPECT_EQ(zone.ZoneStar, 0);
  EXPECT_EQ(zone.PictureSize, (TPoint{0, 0}));
  EXPECT_TRUE(zone.PictureCorners.empty());
  EXPECT_TRUE(zone.PictureOnPanel.empty());
  std::vector<uint8_t> codes;
  for (const TScriptAction& a : zone.Scripts) codes.push_back(a.Action);
  EXPECT_EQ(codes, (std::vector<uint8_t>{2, 7, 14, 15, 10}));
  EXPECT_EQ(zone.Scripts[1].ListNumber, 2);
  EXPECT_EQ(zone.Scripts[3].ZoneID, "Perehod_t1_1_Lupa");
  EXPECT_EQ(zone.Scripts[0].ZoneID, "Zone_t1_1_Box");

  // The closed hidden-object transition: sparkles forced on, and its door at once in "GameHO".
  const TLevelItem& door = Entry(f.Game, s, 3);
  EXPECT_EQ(door.Enable, 0);
  EXPECT_EQ(door.StarsEffect, 1);
  EXPECT_EQ(door.DrawEffect, 1);
  EXPECT_EQ(door.StarEffects, (std::vector<TStarEffect>{{"GameHO", "Door_0_3"}}));
  const TZanParticleEffect* doorEffect = f.Effects.GetEffectFromList("Door_0_3", "GameHO");
  ASSERT_NE(doorEffect, nullptr);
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

  EXPECT_EQ(scene.ShowAfterHOItems, (TIntegers{1}));
  EXPECT_EQ(scene.StayAfterWin, 0);
}

// Scene files come from the development tree or from the packed file; effects always from the
// packed file. Either way the records are the same.
TEST(TGame_LoadSceneLevel, TreeAndPackedFileGiveEqualRecords) {
  EpisodeFixture tree;
  EpisodeFixture packed;
  // The fixtures share the one generator, so each load starts from the seed.
  SetRandSeed(EpisodeFixture::Seed);
  tree.LoadEpisode(true);
  SetRandSeed(EpisodeFixture::Seed);
  packed.LoadEpisode(false);
  ASSERT_EQ(tree.Game.Scenes.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(EpisodeFixture::PackedSceneOrder[i]);
    EXPECT_FALSE(tree.Game.Scenes[i].ID.empty());
    EXPECT_TRUE(tree.Game.Scenes[i] == packed.Game.Scenes[i]);
  }
  EXPECT_EQ(tree.Game.Scenes[1].ID, "t1_1");
  EXPECT_EQ(tree.Effects.GetEffectsInList("GameHO"), std::vector<std::string>{"Door_1_3"});
  EXPECT_EQ(packed.Effects.GetEffectsInList("GameHO"), std::vector<std::string>{"Door_1_3"});
}
