/*
 * Checks that LoadResourcesInGame reads known groups from ResourcesInGame.xml into ResourceGroups,
 * and that CheckEffects loads or frees a group's effect templates and pictures according to a mode
 * string. Before each test, the fixture repacks that file from ResourcesXml and loads it.
 * HasTemplate and HasSurface query the effect and surface registries by name.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/ZanLogEngine.h"
#include "support/EpisodeFixture.h"
#include "support/LogCapture.h"

namespace {

using TNames = std::optional<std::vector<std::string>>;

// A repeated and an unknown group, an empty-text child, a group with pictures only and one
// with neither section.
constexpr const char* ResourcesXml =
    "<Resources>"
    "<ForLevel1><Pictures><P>t1_1_key.png</P></Pictures></ForLevel1>"
    "<ForAllGame><Effects><E>efTGlow.xml</E><E></E></Effects>"
    "<Pictures><Big>t1_1_lamp.png</Big><Empty></Empty></Pictures></ForAllGame>"
    "<ForAllGame><Effects><E>efTDoor.xml</E></Effects></ForAllGame>"
    "<ForEver><Effects><E>efTDoor.xml</E></Effects></ForEver>"
    "<ForTitle></ForTitle>"
    "</Resources>";

struct ResourceGroupsTest : testing::Test {
  ResourceGroupsTest() {
    // The file has to be repacked before it is loaded, because loading reads it from the fixture's
    // packed files.
    f.Repack({{"ResourcesInGame.xml", ResourcesXml}});
    f.Game.LoadResourcesInGame("ResourcesInGame.xml", "");
  }
  bool HasTemplate(const char* name) const { return f.Effects.GetEffectIndexByName(name) >= 0; }
  bool HasSurface(const char* name) const { return f.Surfaces.GetSurfaceIndexByName(name) >= 0; }
  EpisodeFixture f;
};

}  // namespace

// Groups come out as ForAllGame, ForTitle, ForLevel1, not in document order. ForEver and the
// second ForAllGame are not read, and each section keeps only its first child. A missing section
// gives nullopt.
TEST_F(ResourceGroupsTest, ReadsTheFirstChildOfEachKnownGroupInFixedOrder) {
  const std::vector<TResourcesInGame>& groups = f.Game.ResourceGroups;
  ASSERT_EQ(groups.size(), 3u);
  EXPECT_EQ(groups[0].Name, "ForAllGame");
  EXPECT_EQ(groups[0].Effects, TNames(std::vector<std::string>{"efTGlow.xml"}));
  EXPECT_EQ(groups[0].Pictures, TNames(std::vector<std::string>{"t1_1_lamp.png"}));
  EXPECT_EQ(groups[1].Name, "ForTitle");
  EXPECT_EQ(groups[1].Effects, std::nullopt);
  EXPECT_EQ(groups[1].Pictures, std::nullopt);
  EXPECT_EQ(groups[2].Name, "ForLevel1");
  EXPECT_EQ(groups[2].Effects, std::nullopt);
  EXPECT_EQ(groups[2].Pictures, TNames(std::vector<std::string>{"t1_1_key.png"}));
}

// "check" loads only the pictures, while "create" loads the template and a tSpark.png surface with
// it; a second create keeps the same template pointer. "delete" removes all three, and a repeated
// delete logs no error.
TEST_F(ResourceGroupsTest, CheckLoadsPicturesOnlyCreateBothDeleteFreesBoth) {
  LogCapture log;
  f.Game.CheckEffects("ForAllGame", "check");
  EXPECT_TRUE(HasSurface("t1_1_lamp.png"));
  EXPECT_FALSE(HasTemplate("efTGlow.xml"));

  f.Game.CheckEffects("ForAllGame", "create");
  ASSERT_TRUE(HasTemplate("efTGlow.xml"));
  EXPECT_TRUE(HasSurface("tSpark.png"));
  const TZanParticleEffect* loaded = f.Effects.GetEffectTemplate("efTGlow.xml");
  f.Game.CheckEffects("ForAllGame", "create");
  EXPECT_EQ(f.Effects.GetEffectTemplate("efTGlow.xml"), loaded) << "a loaded template is not loaded again";

  f.Game.CheckEffects("ForAllGame", "delete");
  EXPECT_FALSE(HasTemplate("efTGlow.xml"));
  EXPECT_FALSE(HasSurface("tSpark.png"));
  EXPECT_FALSE(HasSurface("t1_1_lamp.png"));
  f.Game.CheckEffects("ForAllGame", "delete");
  EXPECT_EQ(log.Log().ErrorsCount, 0) << "deleting what is not loaded is quiet";
}

// Modes and group names match case-sensitively, and ForEver is not a group CheckEffects acts on,
// so none of these calls loads anything.
TEST_F(ResourceGroupsTest, UnknownModesAndGroupsDoNothing) {
  LogCapture log;
  for (const char* mode : {"Create", "", "load"}) f.Game.CheckEffects("ForAllGame", mode);
  f.Game.CheckEffects("ForEver", "create");
  f.Game.CheckEffects("forallgame", "create");
  EXPECT_FALSE(HasTemplate("efTGlow.xml"));
  EXPECT_FALSE(HasTemplate("efTDoor.xml"));
  EXPECT_FALSE(HasSurface("t1_1_lamp.png"));
  EXPECT_EQ(log.Log().ErrorsCount, 0);
}

TEST_F(ResourceGroupsTest, AGroupWithoutEffectsStillLoadsItsPictures) {
  LogCapture log;
  f.Game.CheckEffects("ForLevel1", "create");
  EXPECT_TRUE(HasSurface("t1_1_key.png"));
  f.Game.CheckEffects("ForLevel1", "delete");
  EXPECT_FALSE(HasSurface("t1_1_key.png"));
  EXPECT_EQ(log.Log().ErrorsCount, 0);
}

// Without the file, an error naming it is logged, no groups are read, and a later create loads
// nothing.
TEST(TGame_LoadResourcesInGame, AMissingFileLogsAndLeavesNoGroups) {
  EpisodeFixture f;
  LogCapture log;
  f.Game.LoadResourcesInGame("ResourcesInGame.xml", "");
  EXPECT_TRUE(log.Contains("TGame.LoadResourcesInGame (ResourcesInGame.xml)  File not found in FileFolder"));
  EXPECT_TRUE(f.Game.ResourceGroups.empty());
  f.Game.CheckEffects("ForAllGame", "create");
  EXPECT_EQ(f.Effects.GetEffectIndexByName("efTGlow.xml"), -1);
}
