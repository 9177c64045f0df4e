/*
 * Loads a hidden-object screen's layer file and its piece-set file through TGame, then checks what
 * lands in Level.HOPictures, HOFindList and Level.HOPieSets. The fixture packs its pictures and
 * both files into one data file. PackAlso builds that pack again with extra file variants beside
 * them. Each test then calls LoadMiniGamePictFromFile or LoadMiniGamePictPieFromFile with a file
 * name, a clear flag and a scene index. A failure is judged by the logged text, which names the
 * call and its arguments, and by how much of the failing record stays loaded.
 */
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/TextConv.h"
#include "core/ZanLogEngine.h"
#include "game/MainGame.h"
#include "support/HiddenObjectFixture.h"

namespace {

class HiddenObjectSets : public ::testing::Test, public HiddenObjectFixture {
public:
  // Packs these files beside the fixture's own.
  void PackAlso(const std::vector<PackedEntry>& files) {
    // The fixture's pictures go in first, then its layer file under HOFile and its piece file
    // under PieFile, so a test that repacks still finds the screen's own data beside its variants.
    std::vector<PackedEntry> packed = Pictures();
    PlaceLayerFile(LayerFileFor(Layers(), Discs()), HOFile, LayerFilePlace::Packed, "", packed);
    PlaceLayerFile(PieceFile(), PieFile, LayerFilePlace::Packed, "", packed);
    packed.insert(packed.end(), files.begin(), files.end());
    Repack(packed);
  }

  // A layer record with only a file and a name. The name becomes the caption unless the words
  // translate it, as they translate the vase's.
  static LayerChild Named(const std::string& fileName, const std::string& name) {
    return {{{"FileName", fileName}, {"Name", name}}};
  }
};

// Captions in load order, as UTF-8, so a whole load can be compared with one vector.
std::vector<std::string> Captions(const TGame& game) {
  std::vector<std::string> captions;
  for (const TMiniGamePict& layer : game.Level.HOPictures) captions.push_back(Utf16ToUtf8(layer.Caption));
  return captions;
}

}  // namespace

// The fixture's own file: five layers in file order, the two coins sharing group 1, the vase's
// caption translated while its original name stays, and every fly picture loaded as a surface.
TEST_F(HiddenObjectSets, LayersAndSilhouettesOfAFileAsItWritesThem) {
  LoadSets();
  ASSERT_EQ(Game.Level.HOPictures.size(), 5u);
  struct Row {
    const char* FileName;
    const char* FlyPicture;
    int32_t Width, Height, FlyWidth, FlyHeight, Left, Top, Group;
    bool ClickOnAlpha;
    const char* Caption;
    const char* OriginalName;
  };
  const Row rows[] = {
      {"hoLamp.png", "hoLampFly.png", 20, 10, 30, 24, 40, 60, 0, false, "lamp", "lamp"},
      {"hoCoin1.png", "hoCoin1.png", 8, 8, 8, 8, 200, 210, 1, false, "coin;two coins", "coin;two coins"},
      {"hoCoin2.png", "hoCoin2.png", 8, 8, 8, 8, 260, 220, 1, false, "coin;two coins", "coin;two coins"},
      {"hoKey.png", "hoKey.png", 10, 10, 10, 10, 400, 300, 0, true, "key", "key"},
      {"hoVase.png", "hoVase.png", 12, 12, 12, 12, 500, 100, 0, false, Vase, "vase"},
  };
  for (size_t i = 0; i < std::size(rows); ++i) {
    const Row& r = rows[i];
    const TMiniGamePict& layer = Game.Level.HOPictures[i];
    SCOPED_TRACE(r.FileName);
    EXPECT_EQ(layer.FileName, r.FileName);
    EXPECT_EQ(layer.FlyPicture, r.FlyPicture);
    EXPECT_EQ((std::vector<int32_t>{layer.PictureWidth, layer.PictureHeight, layer.FlyWidth, layer.FlyHeight,
                                    layer.Left, layer.Top, layer.Group}),
              (std::vector<int32_t>{r.Width, r.Height, r.FlyWidth, r.FlyHeight, r.Left, r.Top, r.Group}));
    EXPECT_EQ(layer.ClickOnAlpha, r.ClickOnAlpha);
    EXPECT_EQ(Utf16ToUtf8(layer.Caption), r.Caption);
    EXPECT_EQ(Utf16ToUtf8(layer.OriginalName), r.OriginalName);
    EXPECT_TRUE(layer.Visible);
    EXPECT_TRUE(layer.Findable);
    EXPECT_EQ(layer.SceneIndex, HO);
    EXPECT_EQ(layer.SetKind, 0);
    EXPECT_GE(Surfaces.GetSurfaceIndexByName(r.FlyPicture), 0);
  }
  // Two discs come from the silhouette set, and the second keeps its home as written.
  ASSERT_EQ(Game.HOFindList.size(), 2u);
  EXPECT_EQ(Game.HOFindList[1].FileName, "hoDisc2.png");
  EXPECT_EQ((TPoint{Game.HOFindList[1].HomeX, Game.HOFindList[1].HomeY}), (TPoint{420, 60}));
  EXPECT_EQ(Game.HOFindList[1].SceneIndex, HO);
  EXPECT_EQ(Game.HOFindList[1].Width, 0);  // filled when the scene is entered
  EXPECT_EQ(Log.Log().ErrorsCount, 0);
}

TEST_F(HiddenObjectSets, VariantsOfTheLayerFile) {
  struct Variant {
    const char* Name;
    LayerFile File;
    std::vector<std::string> Captions;
    size_t Silhouettes;
    const char* Error;
  };
  // Each variant changes one thing in a valid file: the case of the set name, the case of the tag,
  // which sets are present, or one unreadable value.
  LayerFile lowerSetName = LayerFileFor({Named("hoKey.png", "key")}, {});
  // The set name is matched without regard to case, so "hIDDEN" still yields the key.
  lowerSetName.Sets[0].Attributes[0].second = "hIDDEN";
  LayerFile lowerTag = LayerFileFor({Named("hoKey.png", "key")}, Discs());
  // With a lower-case tag no layer is read, yet the two silhouettes still load.
  lowerTag.Sets[0].Tag = "layerset";
  // Only the set named Hidden inside Layers counts, wherever it stands among the others. The
  // Hidden set inside another element is passed over, so the load yields the vase alone.
  LayerFile otherSets = LayerFileFor({}, {});
  otherSets.Sets = {NamedLayerSet("Shown", {Named("hoKey.png", "key")}), LayerSet{{}, {Named("hoKey.png", "key")}},
                    NamedLayerSet("Hidden", {Named("hoVase.png", "vase")})};
  otherSets.BeforeLayers = "<Other><Layers><LayerSet Name=\"Hidden\"><L FileName=\"hoKey.png\"/></LayerSet></Layers></Other>";
  // Left="abc" on the second layer cannot be read as a number.
  LayerFile badLeft = LayerFileFor({Named("hoKey.png", "key"), {{{"FileName", "hoVase.png"}, {"Left", "abc"}}}},
                                   Discs());
  const Variant variants[] = {
      {"lower.xml", lowerSetName, {"key"}, 0, nullptr},
      {"tag.xml", lowerTag, {}, 2, nullptr},
      {"other.xml", otherSets, {Vase}, 0, nullptr},
      {"bad.xml", badLeft, {"key", ""}, 0, "TGame.LoadMiniGamePictFromFile(bad.xml)"},
  };
  std::vector<PackedEntry> files;
  for (const Variant& v : variants) PlaceLayerFile(v.File, v.Name, LayerFilePlace::Packed, "", files);
  PackAlso(files);
  // The words of "other" are those of t1_ho, so the vase is translated there too.
  Game.WordsPacked = Parse(std::string("<L><W Name=\"other\"><Hidden><T Origin=\"vase\" Translation=\"") + Vase +
                           "\"/></Hidden></W></L>");
  for (const Variant& v : variants) {
    SCOPED_TRACE(v.Name);
    LogCapture log;
    // Clear is true and the scene index is 4, so each load replaces the layers and silhouettes of
    // the one before.
    Game.LoadMiniGamePictFromFile(v.Name, "", true, 4);
    EXPECT_EQ(Captions(Game), v.Captions);
    EXPECT_EQ(Game.HOFindList.size(), v.Silhouettes);
    // Where no error is expected, the log must not name the call at all.
    EXPECT_EQ(log.Contains(v.Error ? v.Error : "LoadMiniGamePictFromFile"), v.Error != nullptr);
  }
  // The bad value ends the load inside the second layer: what was read of it stays.
  const TMiniGamePict& partial = Game.Level.HOPictures.back();
  // The file name and the picture's width were read before the bad Left. Visible stays false
  // because the record never finished.
  EXPECT_EQ(partial.FileName, "hoVase.png");
  EXPECT_EQ(partial.PictureWidth, 12);
  EXPECT_FALSE(partial.Visible);
}

TEST_F(HiddenObjectSets, ClearFalseAppendsAndAMissingFileChangesNothing) {
  LoadSets();
  Game.Level.HOPictures[0].Sparkles.push_back({"StarOnHOItem_0_0", 1, 2});
  // With clear false, the same five layers and two silhouettes are added after the first ones and
  // tagged with the scene index given, here Count.
  Game.LoadMiniGamePictFromFile(HOFile, "", false, Count);
  ASSERT_EQ(Game.Level.HOPictures.size(), 10u);
  EXPECT_EQ(Game.Level.HOPictures[4].SceneIndex, HO);
  EXPECT_EQ(Game.Level.HOPictures[5].SceneIndex, Count);
  EXPECT_EQ(Game.HOFindList.size(), 4u);

  // A missing file logs its name and leaves everything as it was, even a layer's sparkles,
  // although clear is true.
  Game.LoadMiniGamePictFromFile("missing.xml", "", true, HO);
  EXPECT_TRUE(Log.Contains("TGame.LoadMiniGamePictFromFile (missing.xml)  File not found in FileFolder"));
  EXPECT_EQ(Game.Level.HOPictures.size(), 10u);
  EXPECT_EQ(Game.Level.HOPictures[0].Sparkles.size(), 1u);
}

TEST_F(HiddenObjectSets, AFileOnDiskComesBeforeThePackedOne) {
  std::vector<PackedEntry> unused;
  // A loose copy in ExeDir, with one layer captioned "from disk", is read in place of the packed
  // file when the folder argument is empty.
  PlaceLayerFile(LayerFileFor({Named("hoKey.png", "from disk")}, {}), HOFile, LayerFilePlace::Loose, ExeDir, unused);
  Game.LoadMiniGamePictFromFile(HOFile, "", true, HO);
  EXPECT_EQ(Captions(Game), std::vector<std::string>{"from disk"});
  // Another folder has no such file: the packed one is read.
  Game.LoadMiniGamePictFromFile(HOFile, Dir / "Elsewhere/", true, HO);
  // Five layers, which means the fixture's packed file was read.
  EXPECT_EQ(Game.Level.HOPictures.size(), 5u);
}

// Each set's panel picture is copied to a surface named with a trailing underscore, and found
// pieces are painted into that copy.
TEST_F(HiddenObjectSets, PieceSetsOnPrivatePanelsThatALoadRenews) {
  LoadSets();
  ASSERT_EQ(Game.Level.HOPieSets.size(), 2u);
  const TMiniGamePictPie& first = Game.Level.HOPieSets[0];
  EXPECT_EQ(first.PanelPicture, "pie1Panel.png_");
  EXPECT_EQ((std::vector<int32_t>{first.PanelWidth, first.PanelHeight, first.PanelPosX, first.PanelPosY, first.SceneIndex}),
            (std::vector<int32_t>{100, 50, 5, 7, Pie}));
  ASSERT_EQ(first.Pieces.size(), 2u);
  const THOPiece& b = first.Pieces[1];
  EXPECT_EQ((std::vector<int32_t>{b.Width, b.Height, b.PanelWidth, b.PanelHeight, b.X, b.Y, b.PanelX, b.PanelY}),
            (std::vector<int32_t>{12, 8, 4, 4, 300, 320, 45, 27}));
  EXPECT_TRUE(b.ToFind);
  EXPECT_TRUE(b.ClickOnAlpha);
  EXPECT_FALSE(first.Pieces[0].ClickOnAlpha);
  const TMiniGamePictPie& second = Game.Level.HOPieSets[1];
  EXPECT_EQ((std::vector<int32_t>{second.PanelWidth, second.PanelPosX, second.PanelPosY}),
            (std::vector<int32_t>{130, 0, 0}));
  EXPECT_EQ(second.Pieces[0].X, 0);

  // A found piece was painted into the panel; the next load starts from the empty panel again.
  const std::vector<uint8_t> empty = Pixels("pie1Panel.png_");
  Surfaces.FillSurfaceByValue("pie1Panel.png_", 9);
  // Clear false appends the two sets again, and the load restores the copied panel from the
  // picture.
  Game.LoadMiniGamePictPieFromFile(PieFile, false, Pie);
  EXPECT_EQ(Game.Level.HOPieSets.size(), 4u);
  EXPECT_EQ(Pixels("pie1Panel.png_"), empty);
  Game.LoadMiniGamePictPieFromFile(PieFile, true, Pie);
  EXPECT_EQ(Game.Level.HOPieSets.size(), 2u);
}

TEST_F(HiddenObjectSets, PieceSetFailuresNameTheCall) {
  LayerFile bad = PieceFile();
  // The last attribute of the first set's second piece becomes "maybe", which does not read.
  bad.Sets[0].Children[1].Attributes.back().second = "maybe";
  std::vector<PackedEntry> files;
  PlaceLayerFile(bad, "badPie.xml", LayerFilePlace::Packed, "", files);
  PackAlso(files);
  // On disk only: piece sets come from the packed data file alone.
  std::vector<PackedEntry> unused;
  PlaceLayerFile(PieceFile(), "diskPie.xml", LayerFilePlace::Loose, ExeDir, unused);

  Game.LoadMiniGamePictPieFromFile("diskPie.xml", true, Pie);
  EXPECT_TRUE(Log.Contains("TGame.LoadMiniGamePictPieFromFile (diskPie.xml)  File not found in FileFolder"));
  // The logged call shows the clear flag as 0 here and as -1 with true below, with the scene index
  // last.
  Game.LoadMiniGamePictPieFromFile("badPie.xml", false, 3);
  EXPECT_TRUE(Log.Contains("TGame.LoadMiniGamePictPieFromFile(badPie.xml, 0, 3)"));
  // The load ends inside the first set. That set stays, with its second piece partly read.
  ASSERT_EQ(Game.Level.HOPieSets.size(), 1u);
  EXPECT_EQ(Game.Level.HOPieSets[0].Pieces[1].PanelX, 45);  // read before the bad value
  Game.LoadMiniGamePictPieFromFile("badPie.xml", true, 3);
  EXPECT_TRUE(Log.Contains("TGame.LoadMiniGamePictPieFromFile(badPie.xml, -1, 3)"));
}

// A place out of any screen's reach used to load, and the hit test of a click summed past 32 bits.
TEST_F(HiddenObjectSets, APieceSetPlaceOutOfReachEndsTheLoad) {
  struct Case {
    const char* Set;
    const char* Piece;
    size_t Pieces;  // of the first set, the one it stopped in
  };
  // The first two cases put one coordinate of a piece's place past the reach, and the piece is
  // kept without it. The third case puts the set's place past the reach, and the set is kept with
  // no pieces.
  const Case cases[] = {{"5,7", "2147483647,320", 2}, {"5,7", "300,-1048577", 2}, {"1048577,7", "300,320", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Set) + " " + c.Piece);
    LayerFile far = PieceFile();
    far.Sets[0].Attributes.back().second = c.Set;
    far.Sets[0].Children[1].Attributes[2].second = c.Piece;
    std::vector<PackedEntry> files;
    PlaceLayerFile(far, "farPie.xml", LayerFilePlace::Packed, "", files);
    PackAlso(files);
    LogCapture log;
    Game.LoadMiniGamePictPieFromFile("farPie.xml", true, 3);
    EXPECT_TRUE(log.Contains("TGame.LoadMiniGamePictPieFromFile(farPie.xml, -1, 3)"));
    ASSERT_EQ(Game.Level.HOPieSets.size(), 1u);
    const TMiniGamePictPie& set = Game.Level.HOPieSets[0];
    // The set's place is not taken from the far value.
    EXPECT_LE(set.PanelPosX, 5);
    ASSERT_EQ(set.Pieces.size(), c.Pieces);
    // A refused coordinate is never stored, so no stored place comes near the far values.
    for (const THOPiece& piece : set.Pieces) EXPECT_LE(std::abs(piece.X) + std::abs(piece.Y), 420);
  }
}

// A layer or silhouette placed or sized out of any screen's reach used to load, and the hint
// summed its place and half its size past 32 bits.
TEST_F(HiddenObjectSets, ALayerPlaceOrSizeOutOfReachEndsTheLoad) {
  struct Case {
    const char* Set;  // "Hidden" or "Frames"
    const char* Attribute;
    const char* Value;
    bool Refused;
  };
  // A magnitude past 2^20 is refused and 2^20 itself loads, for Left, Top, Width and Height alike,
  // in layers and in silhouettes.
  const Case cases[] = {
      {"Hidden", "Left", "2147483000", true}, {"Hidden", "Top", "-1048577", true},
      {"Hidden", "Width", "4000000", true},   {"Hidden", "Height", "-2147483648", true},
      {"Hidden", "Left", "1048576", false},   {"Hidden", "Width", "-1048576", false},
      {"Frames", "Left", "1048577", true},    {"Frames", "Top", "-2147483000", true},
      {"Frames", "Top", "-1048576", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Set) + " " + c.Attribute + "=" + c.Value);
    // The far value goes on the vase record, the second in its set.
    const LayerChild second{{{"FileName", "hoVase.png"}, {c.Attribute, c.Value}}};
    const bool hidden = std::string(c.Set) == "Hidden";
    LayerFile far = hidden ? LayerFileFor({Named("hoKey.png", "key"), second}, Discs())
                           : LayerFileFor({}, {Discs()[0], second, Discs()[1]});
    std::vector<PackedEntry> files;
    PlaceLayerFile(far, "far.xml", LayerFilePlace::Packed, "", files);
    PackAlso(files);
    LogCapture log;
    Game.LoadMiniGamePictFromFile("far.xml", "", true, 4);
    EXPECT_EQ(log.Contains("TGame.LoadMiniGamePictFromFile(far.xml)"), c.Refused);
    // The load stops in the second record; the Frames set after the Hidden one is never reached.
    const size_t silhouettes = hidden ? (c.Refused ? 0u : 2u) : (c.Refused ? 2u : 3u);
    // The partly read second layer stays, as in the bad-Left variant. The Frames case has no layer
    // set at all.
    EXPECT_EQ(Game.Level.HOPictures.size(), hidden ? 2u : 0u);
    EXPECT_EQ(Game.HOFindList.size(), silhouettes);
    // Whatever was stored stays within 2^20, so a place plus half a size keeps inside 32 bits.
    for (const TMiniGamePict& layer : Game.Level.HOPictures)
      for (const int64_t value : {layer.Left, layer.Top, layer.Width, layer.Height}) EXPECT_LE(std::abs(value), 1 << 20);
    for (const TMiniGameKontur& piece : Game.HOFindList)
      for (const int64_t value : {piece.HomeX, piece.HomeY}) EXPECT_LE(std::abs(value), 1 << 20);
  }
}
