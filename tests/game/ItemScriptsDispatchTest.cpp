/*
 * Drives a click with a held key on a zone whose scripts are written into the scene. It checks
 * that a zone starting a mini game leaves both key and zone in place, and that the mosaic zone
 * runs its scripts twice. ScriptedZone enters scene "z" with one item and one zone that takes it,
 * then puts the key in hand over the zone.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/SceneClickFixture.h"

namespace {

// A zone over (100, 100)-(150, 150) taking "Item_Key", with scripts.
struct ScriptedZone : SceneClickFixture {
  ScriptedZone(const std::string& zonesID, const std::string& scripts) {
    s = Enter("z", "<Items><I ItemsID=\"Item_Key\" PictureOnPanel=\"p4.png\"/></Items>"
                   "<Zones><Z ItemsID=\"Item_Key\" ZonesID=\"" + zonesID + "\" Poligon1=\"" + Square(100, 100, 50) +
                   "\"><Scripts>" + scripts + "</Scripts></Z></Zones>");
    Hold(Key());
    // The picture sits near the click at (120, 120), inside the square that starts at (100, 100)
    // with side 50.
    Key().PicturePos = {118, 118};
  }
  TLevelItem& Key() { return Entry(s, "Item_Key"); }
  // Relies on the zone being the scene's last entry, as the scene text declares it after the item.
  TLevelItem& Zone() { return Game.Scenes[static_cast<size_t>(s)].Items.back(); }
  int32_t s = 0;
};

TEST(TGame_RunItemsScripts, AMiniGameStartedByAZoneKeepsTheItemAndTheZone) {
  for (const char* zone : {"Zone_Box", "Zone_S2_Mosaik2"}) {
    SCOPED_TRACE(zone);
    ScriptedZone g(zone, "<A Action=\"StartMiniGame\" ItemID=\"Freska\"/>");
    EXPECT_TRUE(g.Click(120, 120));
    EXPECT_EQ(g.Key().Kind, 1);
    EXPECT_EQ(g.Zone().Enable, 1);
    EXPECT_EQ(g.Game.State, 39);  // the fresco window
  }
}

// The mosaic's scripts run before the use step decides, and again in it.
TEST(TGame_RunItemsScripts, TheMosaicRunsItsScriptsBeforeTheUseStep) {
  ScriptedZone g("Zone_S2_Mosaik2", "<A Action=\"ChangeVisible\" ItemID=\"Tile\" ZoneID=\"z\"/>");
  EXPECT_TRUE(g.Click(120, 120));
  EXPECT_EQ(g.Key().Kind, 4);
  int32_t runs = 0;
  // Tile is in no scene, so each pass over the scripts logs one miss; two matching lines mean two
  // passes.
  for (const std::string& line : g.Log.Messages()) runs += line == "RunItemsScripts pzChangeVisible not found Tile";
  EXPECT_EQ(runs, 2);
}

}  // namespace
