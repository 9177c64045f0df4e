/*
 * Tests the printer close-up puzzle, where word pictures from a layer file are dragged onto colour
 * lines. The Printer fixture builds the room s3_9 with its printer parts and transition, makes the
 * close-up s3_9_1 current, packs solid-colour word pictures and loads the layer file into
 * PhrasePieces through LoadFrazasPictures. MouseDown_s3_9_1 picks a piece up and drops it, and
 * between the two presses Draw_s3_9_1 moves the held piece after the pointer. Placing the last
 * piece completes the close-up and schedules the room's changes; CreateCompleteIn_S3_9_1 is the
 * skip that puts every piece home.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/ZanLogEngine.h"
#include "game/MainGame.h"
#include "support/InScenePuzzleFixture.h"
#include "support/LayerFileWriter.h"

namespace {

// "s3_9" with the printer's parts, its numbers and the way into the close-up, and "s3_9_1"
// (current). Word pictures: w30.png 30 x 10, w20.png 20 x 10, w40.png 40 x 12.
struct Printer : InScenePuzzleFixture {
  Printer() {
    room = AddScene("s3_9", "<Pictures><P ItemsID=\"Zone_S3_4_Printer0\" Picture=\"p4.png\"/>"
                            "<P ItemsID=\"Item_S3_4_Numbers\" Picture=\"p4.png\"/></Pictures>"
                            "<Zones><Z ItemsID=\"none\" ZonesID=\"Zone_S3_4_Printer1\" Poligon1=\"" + Square(0, 0, 9) + "\"/></Zones>"
                            "<Perehods><P ItemsID=\"s3_9-s3_9_1\" SceneID=\"s3_9_1\" Poligon1=\"" + Square(0, 0, 9) + "\"/></Perehods>");
    // Every room entry starts shown but disabled, so the completion test can see the numbers
    // become enabled.
    for (TLevelItem& e : Game.Scenes[static_cast<size_t>(room)].Items) e.Visible = 1, e.Enable = 0;
    closeUp = Current(AddScene("s3_9_1", ""));
    // Completion starts the printer's effect in this list.
    Effects.AddEffectList("Game2_s3_9");
  }

  // The phrase file under any root name, packed with the word pictures.
  void Load(std::vector<LayerSet> sets) {
    // Each word picture is one solid colour, so a single pixel tells which piece was drawn there;
    // w40 is blue (0, 0, 250).
    std::vector<PackedEntry> packed = {{"p4.png", SolidPng(4, 4, 200, 40, 40)}, {"w30.png", SolidPng(30, 10, 250, 0, 0)},
                                       {"w20.png", SolidPng(20, 10, 0, 250, 0)}, {"w40.png", SolidPng(40, 12, 0, 0, 250)}};
    LayerFile file;
    file.Root = "Printer";
    file.BeforeLayers = "<Note/>";
    file.Sets = std::move(sets);
    PlaceLayerFile(file, "s3_9_1.xml", LayerFilePlace::Packed, "", packed);
    Repack(packed);
    Game.LoadFrazasPictures("s3_9_1.xml", "");
  }

  static LayerChild Word(LayerAttributes attributes, const std::string& tag = "P") { return {std::move(attributes), tag}; }

  // The red line with w30 and w40, the blue one with w20; loose pieces lie apart.
  void LoadThree() {
    Load({NamedLayerSet("red", {Word({{"FileName", "w30.png"}, {"Left", "300"}, {"Top", "300"}}),
                                Word({{"FileName", "w40.png"}, {"Left", "400"}, {"Top", "300"}})}),
          NamedLayerSet("blue", {Word({{"FileName", "w20.png"}, {"Left", "500"}, {"Top", "300"}})})});
  }

  TPhrasePiece& Piece(const std::string& name) {
    for (TPhrasePiece& p : Game.PhrasePieces)
      if (p.FileName == name) return p;
    // Throws so a test naming a missing piece fails at once instead of reading a wrong entry.
    throw std::runtime_error("no piece " + name);
  }

  // Picks the piece up at its corner plus (dx, dy), draws it with the pointer at to and drops it.
  void Move(const std::string& name, TPoint to) {
    const TPhrasePiece& p = Piece(name);
    // Pressing one pixel inside the corner gives a grab offset of (1, 1), the pointer minus the
    // corner.
    Pointer = {p.X + 1, p.Y + 1};
    Game.MouseDown_s3_9_1();
    // With that offset, a pointer at to + 1 puts the corner exactly at to once Draw_s3_9_1 moves
    // the piece.
    Pointer = {to.X + 1, to.Y + 1};
    Game.Draw_s3_9_1(Target);
    // The second press drops the held piece where it lies.
    Game.MouseDown_s3_9_1();
  }

  int32_t room = 0, closeUp = 0;
};

}  // namespace

TEST(TGame_LoadFrazasPictures, LaysEachColourLineOutFromX190AndPlacesTheFirstPiece) {
  Printer f;
  // "Red" differs in case and the Set tag is not the named-set tag, so neither set loads; a child
  // tagged Q still becomes a piece.
  f.Load({NamedLayerSet("blue", {Printer::Word({{"FileName", "w20.png"}, {"Left", "300"}, {"Top", "400"}})}),
          NamedLayerSet("Red", {Printer::Word({{"FileName", "w30.png"}})}),
          LayerSet({{"Name", "red"}}, {Printer::Word({{"FileName", "w30.png"}})}, "Set"),
          NamedLayerSet("red", {Printer::Word({{"FileName", "w30.png"}, {"Left", "1"}, {"Top", "2"}}),
                                Printer::Word({{"FileName", "nothing.png"}, {"Left", "3"}, {"Top", "4"}}, "Q"),
                                Printer::Word({{"FileName", "w40.png"}, {"Left", "5"}, {"Top", "6"}})})});
  struct Expected {
    std::string File;
    int32_t Width, X, Y, HomeX, HomeY;
    bool Placed;
  };
  // Only the file's first piece starts placed, at its home, whatever its Left and Top; later
  // pieces keep Left and Top as their position. Home x runs along a line by the widths before it:
  // red starts at 190, nothing.png follows w30 at 190 + 30 = 220, and w40 follows the zero-width
  // nothing.png, also at 220.
  const std::vector<Expected> expected = {{"w20.png", 20, 190, 96, 190, 96, true},
                                          {"w30.png", 30, 1, 2, 190, 67, false},
                                          {"nothing.png", 0, 3, 4, 220, 67, false},
                                          {"w40.png", 40, 5, 6, 220, 67, false}};
  ASSERT_EQ(f.Game.PhrasePieces.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    const TPhrasePiece& p = f.Game.PhrasePieces[i];
    const Expected& e = expected[i];
    EXPECT_EQ(p.FileName, e.File);
    EXPECT_EQ(p.Width, e.Width);
    EXPECT_EQ((TPoint{p.X, p.Y}), (TPoint{e.X, e.Y}));
    EXPECT_EQ((TPoint{p.HomeX, p.HomeY}), (TPoint{e.HomeX, e.HomeY}));
    EXPECT_EQ(p.Placed, e.Placed);
  }
}

TEST(TGame_LoadFrazasPictures, BadFilesLogOneLineAndKeepWhatTheyMust) {
  struct Case {
    const char* Name;
    bool File;
    std::vector<LayerSet> Sets;
    const char* Error;
    size_t Pieces;
  };
  // Each case expects exactly one logged error, no placed piece and every coordinate within 1 <<
  // 20 = 1048576 of zero; Left -1048577 is one past that bound.
  const std::vector<Case> cases = {
      {"missing", false, {}, "TGame.LoadFrazasPictures (s3_9_1.xml)  File not found in FileFolder", 1},
      {"not a whole number", true,
       {NamedLayerSet("red", {Printer::Word({{"FileName", "w30.png"}, {"Top", "7"}}),
                              Printer::Word({{"FileName", "w20.png"}, {"Top", "x"}}),
                              Printer::Word({{"FileName", "w40.png"}})})},
       "TGame.LoadFrazasPictures", 2},
      // A piece out of any screen's reach used to load, and the drop's distance summed past 32 bits.
      {"Top out of reach", true,
       {NamedLayerSet("red", {Printer::Word({{"FileName", "w30.png"}, {"Top", "7"}}),
                              Printer::Word({{"FileName", "w20.png"}, {"Top", "2147483000"}}),
                              Printer::Word({{"FileName", "w40.png"}})})},
       "TGame.LoadFrazasPictures", 2},
      {"Left out of reach", true,
       {NamedLayerSet("red", {Printer::Word({{"FileName", "w30.png"}, {"Left", "-1048577"}})})},
       "TGame.LoadFrazasPictures", 1},
      {"no piece", true, {NamedLayerSet("red", {})}, "TGame.LoadFrazasPictures (s3_9_1.xml) Incorrect file", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Printer f;
    // The stale piece shows whether a failed load keeps the earlier list or replaces it.
    f.Game.PhrasePieces = {TPhrasePiece{"old.png", 1, 1, 0, 0, 0, 0, false}};
    if (c.File) {
      f.Load(c.Sets);
    } else {
      // No file is placed, so the load takes its file-not-found branch.
      f.Game.LoadFrazasPictures("s3_9_1.xml", "");
    }
    EXPECT_EQ(f.Game.PhrasePieces.size(), c.Pieces);
    EXPECT_TRUE(f.Log.Contains(c.Error));
    EXPECT_EQ(f.Log.Log().ErrorsCount, 1);
    for (const TPhrasePiece& p : f.Game.PhrasePieces) {
      EXPECT_FALSE(p.Placed);
      for (const int64_t value : {p.X, p.Y}) EXPECT_LE(std::abs(value), 1 << 20);
    }
  }
}

TEST(TGame_Draw_s3_9_1, TheHeldPieceFollowsThePointerInsideItsBox) {
  struct Case {
    TPoint Pointer;
    TPoint Corner;
  };
  // w40 (40 x 12) held at its corner: its right edge stops at 645, its bottom at 450.
  for (const Case& c : {Case{{10, 10}, {80, 55}}, Case{{81, 56}, {81, 56}}, Case{{605, 438}, {605, 438}},
                        Case{{606, 439}, {605, 438}}, Case{{790, 590}, {605, 438}}}) {
    SCOPED_TRACE(std::to_string(c.Pointer.X) + "," + std::to_string(c.Pointer.Y));
    Printer f;
    f.LoadThree();
    // Pressing (400, 300), the corner of w40, grabs it with offset (0, 0), so the corner tracks
    // the pointer until clamped to x 80 to 605 and y 55 to 438: (606, 439) stops at (605, 438).
    f.Pointer = {400, 300};
    f.Game.MouseDown_s3_9_1();
    ASSERT_EQ(f.Game.HeldPhrase, 1);
    f.Pointer = c.Pointer;
    f.Game.Draw_s3_9_1(Printer::Target);
    EXPECT_EQ((TPoint{f.Piece("w40.png").X, f.Piece("w40.png").Y}), c.Corner);
    // The pixel under the corner is w40's blue, so the piece is drawn where its position says.
    EXPECT_EQ(f.Rgb(c.Corner.X, c.Corner.Y), 0x0000FAu);
  }
}

TEST(TGame_MouseDown_s3_9_1, ADropCloserThan20PixelsSnapsAndTheLastDropLiesOnTop) {
  // 19 and 20 straddle the snap distance: at 19 the piece is placed with X back at HomeX, at 20 it
  // stays loose at HomeX + 20.
  for (const int32_t off : {19, 20}) {
    SCOPED_TRACE(off);
    Printer f;
    f.LoadThree();
    const TPhrasePiece& w40 = f.Piece("w40.png");
    f.Move("w40.png", {w40.HomeX + off, w40.HomeY});
    EXPECT_EQ(f.Game.HeldPhrase, -1);
    // The dropped piece moves to the end of the list, which is drawn last and so lies on top.
    EXPECT_EQ(f.Game.PhrasePieces.back().FileName, "w40.png");
    const TPhrasePiece& dropped = f.Game.PhrasePieces.back();
    EXPECT_EQ(dropped.Placed, off < 20);
    EXPECT_EQ(dropped.X, off < 20 ? dropped.HomeX : dropped.HomeX + off);
    // Pick-up and drop give two TakePlaceLetter events, snapped or not.
    EXPECT_EQ(f.SoundEvents(), (std::vector<std::string>{"TakePlaceLetter", "TakePlaceLetter"}));
  }
}

TEST(TGame_MouseDown_s3_9_1, OverlappingPiecesGiveTheTopOneAndPlacedOnesStay) {
  Printer f;
  f.LoadThree();
  // At x 410 w20 overlaps w40 (x 400 to 440), and as the later entry it is the one on top.
  f.Piece("w20.png").X = 410;  // over w40, drawn after it
  f.Pointer = {415, 305};
  f.Game.MouseDown_s3_9_1();
  ASSERT_GE(f.Game.HeldPhrase, 0);
  EXPECT_EQ(f.Game.PhrasePieces[static_cast<size_t>(f.Game.HeldPhrase)].FileName, "w20.png");
  // 415 - 410 = 5, the pointer minus the corner.
  EXPECT_EQ(f.Game.PhraseGrabX, 5);

  Printer g;
  g.LoadThree();
  const TPhrasePiece& first = g.Game.PhrasePieces[0];
  ASSERT_TRUE(first.Placed) << "the first piece of the file starts in its place";
  g.Pointer = {first.X + 2, first.Y + 2};
  g.Game.MouseDown_s3_9_1();
  EXPECT_EQ(g.Game.HeldPhrase, -1) << "a placed piece cannot be picked up";
}

TEST(TGame_MouseDown_s3_9_1, TheLastPlacedPiecePrintsTheNumbersOnce) {
  Printer f;
  f.LoadThree();
  f.Interface.SetObjectProperty("WGame_BSkip", "Visible", "True");
  for (const char* piece : {"w40.png", "w20.png"}) {
    const TPhrasePiece& p = f.Piece(piece);
    // Each drop lands 3 right and 4 up from home, a distance of 5, inside the snap range; with w30
    // already home this fills every line.
    f.Move(piece, {p.HomeX + 3, p.HomeY - 4});
  }
  EXPECT_EQ(f.Game.Scenes[static_cast<size_t>(f.closeUp)].Complete, 1);
  EXPECT_EQ(f.Game.ScenesComplete, TIntegers{f.closeUp});
  EXPECT_EQ(f.Widget("WGame_BSkip", "Visible"), "False");
  EXPECT_EQ(f.Game.SceneChangeTarget, "s3_9");
  EXPECT_EQ(f.Game.SceneChangeAt, f.Now() + 2000);
  // Completion times its changes from now: the scene change at 2000 ms, both printer entries at
  // 2500 and the numbers at 4500.
  EXPECT_EQ(f.Entry(f.room, "Zone_S3_4_Printer0").VisibleToggleAt.ToStored(), (f.Now() + 2500).Ms());
  TLevelItem* second = nullptr;
  f.Game.GetItemInScene(f.room, "Zone_S3_4_Printer1", second, 2);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->Visible, 0);
  EXPECT_EQ(second->VisibleToggleAt.ToStored(), (f.Now() + 2500).Ms());
  const TLevelItem& numbers = f.Entry(f.room, "Item_S3_4_Numbers");
  EXPECT_EQ(numbers.Visible, 0);
  EXPECT_EQ(numbers.Enable, 1);
  EXPECT_EQ(numbers.VisibleToggleAt.ToStored(), (f.Now() + 4500).Ms());
  EXPECT_NE(f.Instance("efs3_9_Printer.xml", "Game2_s3_9"), nullptr);
  const std::vector<std::string> sounds = f.SoundEvents();
  EXPECT_EQ(std::vector<std::string>(sounds.end() - 2, sounds.end()),
            (std::vector<std::string>{"Quest1_OSStarted", "Quest3_Print"}));
  // Completion also adds book page 22.
  EXPECT_EQ(f.Game.Player.BookPages, std::vector<int32_t>{22});

  // Skip after the played solution changes nothing more.
  f.Game.SceneChangeAt = {};
  f.Game.CreateCompleteIn_S3_9_1();
  EXPECT_EQ(f.Game.ScenesComplete, TIntegers{f.closeUp});
  EXPECT_FALSE(f.Game.SceneChangeAt.IsSet());
}

TEST(TGame_CreateCompleteIn_S3_9_1, PutsEveryPieceHomeAndDropsTheHeldOne) {
  Printer f;
  f.LoadThree();
  // A piece held beforehand shows the skip also releases it.
  f.Game.HeldPhrase = 2;
  f.Game.CreateCompleteIn_S3_9_1();
  EXPECT_EQ(f.Game.HeldPhrase, -1);
  for (const TPhrasePiece& p : f.Game.PhrasePieces) {
    EXPECT_TRUE(p.Placed);
    EXPECT_EQ((TPoint{p.X, p.Y}), (TPoint{p.HomeX, p.HomeY}));
  }
}

TEST(TGame_MouseDown_s3_9_1, TheScenesClickReachesThePiecesAfterItsTransitions) {
  Printer f;
  f.LoadThree();
  // Click takes the scene's whole click path; (405, 305) lies on w40, index 1.
  f.Click(405, 305);
  EXPECT_EQ(f.Game.HeldPhrase, 1);
}
