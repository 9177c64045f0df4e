#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/ZanFXParticles.h"
#include "game/MainGame.h"
#include "support/EpisodeFixture.h"
#include "support/LogCapture.h"

namespace {

constexpr const char* StarTemplate = "efStarOnQuest.xml";

// Scene "q" (current) and scene "r"; every zone outline of 40 x 40 carries two sparkles.
struct SparkleGame {
  SparkleGame() {
    f.RegisterEffect(StarTemplate);
    q = f.AddScene("q", "<Zones>" + Zone("Item_A;Item_B", "Zone_AB", 0) + Zone("Item_C", "Zone_C", 100) +
                            Zone("Zone_C", "Zone_X", 200) + "</Zones>");
    // Entries come in the order of their kinds: the item, then the zone.
    r = f.AddScene("r", "<Items><I ItemsID=\"Item_B\" Picture=\"t1_1_key.png\" PicturePos=\"5,5\"/></Items><Zones>" +
                            Zone("Item_A", "Zone_R", 0) + "</Zones>");
    f.Game.CurrentScene = q;
  }
  static std::string Zone(const std::string& items, const std::string& zones, int32_t x) {
    return "<Z ItemsID=\"" + items + "\" ZonesID=\"" + zones + "\" StarsEffect=\"1\" Poligon1=\"" +
           EpisodeFixture::Square(x, 0, 40) + "\"/>";
  }
  TLevelItem& Entry(int32_t scene, size_t index) { return f.Game.Scenes[static_cast<size_t>(scene)].Items[index]; }
  // The start ticks of the entry's sparkles that run, in the order of its effects.
  std::vector<uint32_t> Starts(const TLevelItem& entry) const {
    std::vector<uint32_t> starts;
    for (const TStarEffect& star : entry.StarEffects) {
      if (const TZanParticleEffect* e = f.Effects.GetEffectFromList(star.EffectName, star.ListName)) starts.push_back(e->StartTime.Ms());
    }
    return starts;
  }
  size_t Running(const TLevelItem& entry) const { return Starts(entry).size(); }

  EpisodeFixture f;
  int32_t q = 0;
  int32_t r = 0;
};

// Every entry shown and enabled; the zones of scene "q" by their lists.
struct ShownSparkleGame : SparkleGame {
  ShownSparkleGame() {
    for (TScene& scene : f.Game.Scenes)
      for (TLevelItem& entry : scene.Items) entry.Visible = entry.Enable = 1;
  }
  TLevelItem& Ab = Entry(q, 0);      // "Item_A;Item_B"
  TLevelItem& C = Entry(q, 1);       // "Item_C"
  TLevelItem& ByName = Entry(q, 2);  // "Zone_C", a zone's name as the list
};

}  // namespace

TEST(TGame_DelOrStartStarEffect, SparklesFollowTheEntrysState) {
  SparkleGame g;
  TLevelItem& zone = g.Entry(g.q, 0);
  ASSERT_EQ(zone.StarEffects.size(), 2u);
  const plat::Tick now = g.f.Shell.Frame;
  constexpr uint32_t kept = 5;  // the start of a sparkle running before the call
  struct Case {
    uint8_t Visible, Enable, ZoneStar;
    int32_t Difficulty;
    size_t PresentBefore;
    size_t RunningAfter;
  };
  const Case cases[] = {
      {1, 1, 1, 0, 0, 2}, {1, 1, 1, 0, 1, 2},  // Casual: the missing ones start, the running one stays
      {1, 1, 1, 1, 0, 0}, {1, 1, 1, 1, 2, 2},  // Expert: none start, none stop
      {0, 1, 1, 0, 2, 0}, {1, 0, 1, 1, 2, 0}, {1, 1, 0, 0, 1, 0},  // hidden, disabled or unwanted: all stop
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.Visible) << int(c.Enable) << int(c.ZoneStar) << " difficulty "
                                    << c.Difficulty << " present " << c.PresentBefore);
    for (const TStarEffect& star : zone.StarEffects) g.f.Effects.DeleteEffectFromList(star.EffectName, star.ListName);
    for (size_t j = 0; j < c.PresentBefore; ++j)
      g.f.Effects.AddEffectToList(zone.StarEffects[j].EffectName, zone.StarEffects[j].ListName, StarTemplate,
                                  plat::Tick(kept), 0, 0);
    zone.Visible = c.Visible, zone.Enable = c.Enable, zone.ZoneStar = c.ZoneStar;
    g.f.Game.Player.Difficulty = c.Difficulty;

    g.f.Game.DelOrStartStarEffect(g.q, zone, 300);

    const std::vector<uint32_t> starts = g.Starts(zone);
    ASSERT_EQ(starts.size(), c.RunningAfter);
    for (size_t j = 0; j < starts.size(); ++j) {
      if (j < c.PresentBefore) {
        EXPECT_EQ(starts[j], kept);
      } else {
        EXPECT_GE(plat::TimeSince(plat::Tick(starts[j]), now), 300);
        EXPECT_LT(plat::TimeSince(plat::Tick(starts[j]), now), 300 + 7000);
      }
    }
  }
}

// Entries whose two lists differ in length used to be walked by the one list while indexing
// the other, reading past its end.
TEST(TGame_DelOrStartStarEffect, OnlyPairedSparklesStartAndEveryEffectStops) {
  SparkleGame g;
  TLevelItem& zone = g.Entry(g.q, 0);
  zone.Visible = zone.Enable = zone.ZoneStar = 1;
  zone.StarPoints.resize(1);  // one point beside two effects
  g.f.Game.DelOrStartStarEffect(g.q, zone, 0);
  EXPECT_EQ(g.Running(zone), 1u);

  zone.StarEffects.resize(1);
  zone.StarPoints = {{1, 1}, {2, 2}, {3, 3}};  // three points beside one effect
  g.f.Game.DelOrStartStarEffect(g.q, zone, 0);
  EXPECT_EQ(g.Running(zone), 1u);

  // A cleared zone keeps its effects without points: switching off still finds them all.
  TLevelItem& other = g.Entry(g.q, 1);
  other.Visible = other.Enable = other.ZoneStar = 1;
  g.f.Game.DelOrStartStarEffect(g.q, other, 0);
  ASSERT_EQ(g.Running(other), 2u);
  other.StarPoints.clear();
  other.Enable = 0;
  g.f.Game.DelOrStartStarEffect(g.q, other, 0);
  EXPECT_EQ(g.Running(other), 0u);
}

TEST(TGame_SetZoneStar, ReachesZonesByEitherNameOfTheirList) {
  ShownSparkleGame g;
  TLevelItem &ab = g.Ab, &c = g.C, &byName = g.ByName;
  TLevelItem& elsewhere = g.Entry(g.r, 1);
  TLevelItem& item = g.Entry(g.r, 0);
  item.ZoneStar = 0;

  g.f.Game.SetZoneStar("Item_A", true);
  EXPECT_EQ(ab.ZoneStar, 1);
  EXPECT_EQ(g.Running(ab), 2u);
  EXPECT_EQ(elsewhere.ZoneStar, 1);  // another scene: only the flag
  EXPECT_EQ(g.Running(elsewhere), 0u);

  g.f.Game.SetZoneStar("Item_B", true);
  EXPECT_EQ(item.ZoneStar, 0);  // items are not zones
  g.f.Game.SetZoneStar("Item", true);
  g.f.Game.SetZoneStar("item_c", true);
  EXPECT_EQ(c.ZoneStar, 0);
  g.f.Game.SetZoneStar("Zone_C", true);  // a zone's own name is not its list
  EXPECT_EQ(c.ZoneStar, 0);
  EXPECT_EQ(byName.ZoneStar, 1);

  g.f.Game.SetZoneStar("Item_B", false);
  EXPECT_EQ(ab.ZoneStar, 0);
  EXPECT_EQ(g.Running(ab), 0u);
}

TEST(TGame_SetZoneStarsEffect, MatchesTheWholeListOrTheZonesName) {
  ShownSparkleGame g;
  TLevelItem &ab = g.Ab, &c = g.C, &byName = g.ByName;
  struct Case {
    const char* Scene;
    const char* Zone;
    uint8_t Ab, C, ByName;
  };
  const Case cases[] = {{"q", "Item_A", 0, 0, 0},      {"q", "Item_A;Item_B", 1, 0, 0}, {"q", "Zone_AB", 1, 0, 0},
                        {"q", "Zone_C", 1, 1, 1},      {"Q", "Zone_X", 1, 1, 1},       {"nowhere", "Zone_X", 1, 1, 1},
                        {"q", "Zone_X", 1, 1, 1}};
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.Scene) + " " + k.Zone);
    g.f.Game.SetZoneStarsEffect(k.Scene, k.Zone, true, 1000);
    EXPECT_EQ(ab.ZoneStar, k.Ab);
    EXPECT_EQ(c.ZoneStar, k.C);
    EXPECT_EQ(byName.ZoneStar, k.ByName);
    EXPECT_EQ(g.Running(ab), k.Ab * 2u);
  }
  for (uint32_t start : g.Starts(c)) EXPECT_GE(plat::TimeSince(plat::Tick(start), g.f.Shell.Frame), 1000);

  // Another scene: the flag only; its sparkles come when it is entered.
  TLevelItem& elsewhere = g.Entry(g.r, 1);
  g.f.Game.SetZoneStarsEffect("r", "Zone_R", true, 0);
  EXPECT_EQ(elsewhere.ZoneStar, 1);
  EXPECT_EQ(g.Running(elsewhere), 0u);
  g.f.Game.SetZoneStarsEffect("q", "Zone_C", false, 0);
  EXPECT_EQ(g.Running(c), 0u);
  EXPECT_EQ(g.Running(byName), 0u);
}

TEST(TGame_DelOrStartStarEffect, FailuresAreLoggedWithTheScene) {
  SparkleGame g;
  LogCapture log;
  g.f.Game.Services.EffectLists = nullptr;
  g.f.Game.DelOrStartStarEffect(g.r, g.Entry(g.q, 0), 0);
  EXPECT_TRUE(log.Contains("TGame.DelOrStartStarEffect(r, Item_A;Item_B)"));
  g.f.Game.DelOrStartStarEffect(7, g.Entry(g.q, 1), 0);
  EXPECT_TRUE(log.Contains("TGame.DelOrStartStarEffect(, Item_C)"));
}

TEST(TGame_CompareItem, MatchesTheWholeListOrOneOfItsPieces) {
  struct Case {
    const char* Name;
    const char* List;
    bool Match;
  };
  const Case cases[] = {{"A", "A", true},    {"A", "A;B", true},   {"B", "A;B", true},   {"A", "A;", true},
                        {"", ";", true},     {"A", "AB;C", false}, {"a", "A;B", false},  {"A", "a", false},
                        {"B;", "A;B", false}, {"A;B", "A;B", true}, {"C", "A;B;C;", true}, {"A", "BA", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Name) + " in " + c.List);
    EXPECT_EQ(TGame::CompareItem(c.Name, c.List), c.Match);
  }
}
