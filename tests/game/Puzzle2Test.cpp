#include <gtest/gtest.h>

#include <algorithm>

#include "game/GameStates.h"
#include "game/minigames/Puzzle2Internal.h"
#include "support/PuzzleWindowsFixture.h"

namespace {

// A picture whose cells (from the grid's origin, cell wide) each have their own colour.
std::string CellJpeg(int32_t width, int32_t height, int32_t origin, int32_t cell) {
  std::vector<uint8_t> rgb(static_cast<size_t>(width * height) * 3);
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x) {
      const int32_t c = (x - origin) / cell, r = (y - origin) / cell;
      uint8_t* p = &rgb[static_cast<size_t>(y * width + x) * 3];
      p[0] = static_cast<uint8_t>(40 * c + 20), p[1] = static_cast<uint8_t>(40 * r + 20), p[2] = 200;
    }
  return WriteJpeg(width, height, rgb);
}

// Variant 0 on a 550 x 550 picture: cell (c, r) lies at (153 + 104 c, 48 + 104 r) on screen.
class Puzzle2 : public ::testing::Test, public PuzzleWindowsFixture {
protected:
  Puzzle2() {
    Repack({{"s2_7_1.jpg", CellJpeg(550, 550, 30, 104)},
            {"s2_7_1_Small.jpg", Background()},
            {"s2_7.jpg", Background()},
            {"s0_2_3_.jpg", CellJpeg(722, 467, 72, 130)},
            {"s0_2_3.jpg", WriteJpeg(722, 467, std::vector<uint8_t>(722 * 467 * 3, 120))},
            {"s4_7_3_1_.jpg", CellJpeg(722, 467, 72, 130)},
            {"s4_7_3_1.jpg", Background()}});
    S2_7 = AddScene("s2_7",
                    "<Pictures><P ItemsID=\"Pict_S2_7_Puzzle2\"/></Pictures>"
                    "<Zones><Z ItemsID=\"Item_X\" ZonesID=\"Zone_S2_7_Door_8\"/></Zones>"
                    "<Perehods><P ItemsID=\"s2_7-s2_8\" SceneID=\"s2_8\" Enable=\"False\"/>"
                    "<P ItemsID=\"s2_7-s2_7_1\" SceneID=\"s2_7_1\" StartMiniGame=\"Puzzle\"/></Perehods>");
    S2_7_1 = AddScene("s2_7_1", "<Perehods><P ItemsID=\"s2_7_1-s2_7\" SceneID=\"s2_7\" Poligon1=\"" + Square(0, 0, 20) +
                                    "\"/></Perehods>");
    S0_2 = AddScene("s0_2",
                    "<Pictures><P ItemsID=\"Pict_S0_Panel_open\" Enable=\"True\"/><P ItemsID=\"Pict_S0_Panel\" "
                    "Enable=\"True\"/></Pictures><Perehods><P ItemsID=\"s0_2-s0_3\" SceneID=\"s0_3\" Enable=\"False\" "
                    "Visible=\"False\"/></Perehods>");
    Game.CurrentScene = S2_7_1;
  }

  void Start(int32_t variant) {
    if (variant != 0) Game.CreatePuzzle2Pict(variant);
    Game.StartPuzzle2(0, variant);
    Game.SequenceStep = 0;  // the opening words are the story's
  }

  TPoint CellAt(int32_t c, int32_t r) const {
    const TPuzzle2& p = Game.Puzzle2;
    return {p.OriginX + c * p.CellWidth - p.PictureWidth / 2 + 398 + 5,
            p.OriginY + r * p.CellHeight - p.PictureHeight / 2 + 293 + 5};
  }
  void Click(int32_t c, int32_t r) {
    Pointer = CellAt(c, r);
    Game.MouseDownInPuzzle2();
  }
  TGridPie& Cell(int32_t c, int32_t r) { return Game.Puzzle2.Grid[static_cast<size_t>(c)][static_cast<size_t>(r)]; }
  // Every cell home but the first two, whose whole pieces change places.
  void NearlySolved() {
    const TPuzzle2& p = Game.Puzzle2;
    const int32_t n = p.Cols * p.Rows;
    for (int32_t c = 0; c < p.Cols; ++c)
      for (int32_t r = 0; r < p.Rows; ++r) Cell(c, r) = TGridPie{}, Cell(c, r).Piece = c * p.Rows + r;
    Cell(0, 0).Piece = 1, Cell(0, 1).Piece = 0;
    Cell(p.Cols - 1, p.Rows - 1).Piece = puzzle2::LastCellSecondEntry(n);
  }

  int32_t S2_7 = -1, S2_7_1 = -1, S0_2 = -1;
};

TEST_F(Puzzle2, TheCutMakesWholePiecesAndHalvesAndShufflesTheHalvesIntoTheGrid) {
  Game.StartPuzzle2(0, 0);
  const TPuzzle2& p = Game.Puzzle2;
  EXPECT_EQ(Game.State, game_state::Puzzle2);
  EXPECT_EQ(Game.SequenceStep, 2130);
  EXPECT_EQ(Game.SequenceDue, plat::Tick(Now() + 300));
  EXPECT_EQ(Widget("WGame_BSkip", "Left"), "676");
  EXPECT_EQ(Widget("WGame_BSkip", "Enabled"), "False");
  ASSERT_EQ(p.Pieces.size(), 75u);
  EXPECT_EQ(p.Pieces[0].Name, "0Puzzle_1_1");
  EXPECT_EQ(p.Pieces[7].Name, "0Puzzle_2_3");
  EXPECT_EQ(p.Pieces[25].Name, "1Puzzle_1_1");
  EXPECT_EQ(p.Pieces[26].Kind, 2);
  EXPECT_EQ(p.Pieces[73].Name, "0Puzzle_5_5");
  EXPECT_EQ(p.Pieces[73].Group, 24);
  EXPECT_TRUE(p.Pieces[74].Name.empty());
  EXPECT_EQ(p.NextReserve, 50);
  std::vector<int32_t> inGrid;
  for (const auto& column : p.Grid)
    for (const TGridPie& cell : column) {
      inGrid.push_back(cell.Piece);
      EXPECT_EQ(cell.FadeEnd, cell.FadeStart + 500);
    }
  std::sort(inGrid.begin(), inGrid.end());
  for (size_t i = 0; i < inGrid.size(); ++i) EXPECT_EQ(inGrid[i], 25 + static_cast<int32_t>(i));
  EXPECT_NE(p.Grid[0][0].Piece, 25);  // shuffled
  // A whole piece is its part of the picture; a hole has the same margin, 10 to 30, on
  // opposite sides.
  EXPECT_EQ(Colour("0Puzzle_2_3", 50, 50), Colour("Puzzle_s2_7_1.jpg", 30 + 104 + 50, 30 + 208 + 50));
  for (int32_t k = 0; k < 24; ++k) {
    SCOPED_TRACE(k);
    const std::string& centre = p.Pieces[static_cast<size_t>(25 + 2 * k + 1)].Name;
    int32_t left = 0, right = 0, top = 0, bottom = 0;
    while (AlphaAt(centre, left, 52) == 0) ++left;
    while (AlphaAt(centre, 103 - right, 52) == 0) ++right;
    while (AlphaAt(centre, 52, top) == 0) ++top;
    while (AlphaAt(centre, 52, 103 - bottom) == 0) ++bottom;
    EXPECT_GE(left, 10);
    EXPECT_LE(left, 30);
    EXPECT_EQ(left, right);
    EXPECT_GE(top, 10);
    EXPECT_LE(top, 30);
    EXPECT_EQ(top, bottom);
    EXPECT_EQ(AlphaAt(p.Pieces[static_cast<size_t>(25 + 2 * k)].Name, 52, 52), 0);
  }
  // The grid's place in the picture is empty: the pieces lie there.
  EXPECT_EQ(AlphaAt("Puzzle_s2_7_1.jpg", 28, 28), 0);
  EXPECT_EQ(AlphaAt("Puzzle_s2_7_1.jpg", 27, 27), 255);
}

TEST_F(Puzzle2, ThePanelPictureShowsTheShuffledPuzzleOnBlack) {
  Game.CreatePuzzle2Pict(1);
  const TPuzzle2& p = Game.Puzzle2;
  EXPECT_EQ(p.Cols, 5);
  EXPECT_EQ(p.Rows, 3);
  EXPECT_EQ(p.Pieces.size(), 45u);
  EXPECT_EQ(p.Pieces[43].Name, "0Puzzle_5_3");
  EXPECT_EQ(Colour("Puzzle2Pict", 5, 5), 0u);
  // A half shows the scene's empty panel where it has no picture.
  const TPoint at = CellAt(2, 1);
  const std::string& piece = p.Pieces[static_cast<size_t>(p.Grid[2][1].Piece)].Name;
  const bool opaque = AlphaAt(piece, 6, 6) == 255;
  EXPECT_EQ(Colour("Puzzle2Pict", at.X + 1, at.Y + 1), opaque ? Colour(piece, 6, 6) : Colour("s0_2_3.jpg", 4, 4));
  EXPECT_EQ(Colour("Puzzle_s0_2_3.jpg", 100, 100), Colour("s0_2_3.jpg", 100, 100));
}

TEST_F(Puzzle2, ClicksSelectJoinSwapAndNudge) {
  Start(0);
  TPuzzle2& p = Game.Puzzle2;
  Cell(0, 0).Piece = 25, Cell(0, 1).Piece = 26, Cell(0, 2).Piece = 27, Cell(0, 3).Piece = 7, Cell(1, 0).Piece = 29;

  Click(0, 0);
  EXPECT_EQ(p.SelCol, 0);
  Click(0, 0);
  EXPECT_EQ(p.SelCol, -1);

  // Join: the selected half slides onto its partner; the reserve fades into the emptied cell.
  Click(0, 0);
  Click(0, 1);
  EXPECT_EQ(p.SelCol, -1);
  EXPECT_EQ(Cell(0, 1).Sliding, 1);
  EXPECT_EQ(Cell(0, 1).Joining, 1);
  EXPECT_EQ(Cell(0, 1).SlidePicture, "1Puzzle_1_1");
  EXPECT_EQ(Cell(0, 1).SlideEnd, plat::Tick(Now() + 300));
  EXPECT_EQ(Cell(0, 0).Piece, 50);
  EXPECT_EQ(Cell(0, 0).FadeEnd, plat::Tick(Now() + 500));
  EXPECT_EQ(p.NextReserve, 51);
  // While the half slides its cell takes no press, so the join cannot be lost.
  Click(0, 1);
  EXPECT_EQ(p.SelCol, -1);
  At(Now() + 300);
  Game.DrawPuzzle2("Target");
  EXPECT_EQ(Cell(0, 1).Piece, 26);
  At(Now() + 1);
  Game.DrawPuzzle2("Target");
  EXPECT_EQ(Cell(0, 1).Sliding, 0);
  EXPECT_EQ(Cell(0, 1).Piece, 0);

  // Swap: a whole piece and a half change places.
  Click(0, 2);
  Click(0, 3);
  EXPECT_EQ(Cell(0, 3).Piece, 27);
  EXPECT_EQ(Cell(0, 2).Piece, 7);
  EXPECT_EQ(Cell(0, 2).SlidePicture, "0Puzzle_2_3");
  EXPECT_EQ(Cell(0, 2).FromRow, 3);
  EXPECT_EQ(Cell(0, 3).FromRow, 2);

  // Nudge: halves of two pieces stay where they are.
  Click(1, 0);
  Click(0, 3);
  EXPECT_EQ(Cell(1, 0).Piece, 29);
  EXPECT_EQ(Cell(0, 3).Piece, 27);
  EXPECT_EQ(Cell(1, 0).Bumping, 1);
  EXPECT_EQ(Cell(1, 0).BumpCol, 0);
  EXPECT_EQ(Cell(1, 0).BumpEnd, plat::Tick(Now() + 500));

  // The line just right of the grid lies in no cell.
  Pointer = {153 + 5 * 104, 60};
  Game.MouseDownInPuzzle2();
  EXPECT_EQ(p.SelCol, -1);
  Pointer = {153 + 5 * 104 - 1, 60};
  Game.MouseDownInPuzzle2();
  EXPECT_EQ(p.SelCol, 4);
}

// Two halves of different pieces: the first one clicked moves a fifth of a cell towards the
// other and back within half a second, the only sign that the pair does not fit.
TEST_F(Puzzle2, ANudgedHalfIsDrawnTowardsTheClickedCellAndBack) {
  Start(0);
  Cell(1, 0).Piece = 29, Cell(0, 0).Piece = 27;
  // The selected half drawn as a plain light square, so its drawn place is its left edge.
  const std::string half = Game.Puzzle2.Pieces[29].Name;
  Surfaces.DeleteSurface(half);
  Surfaces.CreateSurface(half, 104, 104, "", 0, true, 255);
  Surfaces.FillSurfaceByValue(half, 0xEE);
  const auto drawnLeft = [&] {
    Surfaces.FillSurfaceByValue("Target", 0);
    Game.DrawPuzzle2("Target");
    for (int32_t x = 153; x < 153 + 3 * 104; ++x)
      if (Colour("Target", x, 48 + 52) == 0xEEEEEEu) return x;
    return -1;
  };
  const plat::Tick pressed = Now();
  Click(1, 0);
  Click(0, 0);
  ASSERT_EQ(Cell(1, 0).Bumping, 1);
  const struct {
    uint32_t AfterMs;
    int32_t Left;
  } frames[] = {{0, 257}, {125, 247}, {250, 236}, {375, 247}, {500, 257}, {501, 257}};
  for (const auto& f : frames) {
    SCOPED_TRACE(f.AfterMs);
    At(pressed + f.AfterMs);
    EXPECT_EQ(drawnLeft(), f.Left);
  }
  EXPECT_EQ(Cell(1, 0).Bumping, 0);
}

// A picture finished by its last join was never recognised: the press saw the half still
// sliding and nothing checked again when it arrived.
TEST_F(Puzzle2, APictureFinishedByAJoinIsRecognisedWhenTheSlideEnds) {
  Start(0);
  TPuzzle2& p = Game.Puzzle2;
  for (int32_t c = 0; c < 5; ++c)
    for (int32_t r = 0; r < 5; ++r) Cell(c, r) = TGridPie{}, Cell(c, r).Piece = c * 5 + r;
  Cell(4, 3).Piece = 25 + 2 * 23 + 1;  // the centre of piece 23 lies home,
  Cell(4, 4).Piece = 25 + 2 * 23;      // its frame in the last cell
  p.NextReserve = 73;                  // the reserve's last entry, the last whole piece
  Click(4, 4);
  Click(4, 3);
  EXPECT_FALSE(Game.Puzzle2DoneAt.IsSet());  // the frame is still on its way
  const plat::Tick slideEnd = Cell(4, 3).SlideEnd;
  At(slideEnd);
  Game.DrawPuzzle2("Target");
  EXPECT_FALSE(Game.Puzzle2DoneAt.IsSet());
  At(slideEnd + 1);
  Game.DrawPuzzle2("Target");
  EXPECT_EQ(Cell(4, 3).Piece, 23);
  EXPECT_EQ(Cell(4, 4).Piece, 73);
  EXPECT_EQ(Game.Puzzle2DoneAt, plat::Tick(Now() + 2000));
  ASSERT_FALSE(SoundEvents().empty());
  EXPECT_EQ(SoundEvents().back(), "Quest1_OSStarted");
}

class Puzzle2JoinAroundTheWrap : public Puzzle2, public ::testing::WithParamInterface<uint32_t> {};

// A slide that ended on the tick 0 read as one without an end: the half slid on for good and the
// finished picture was never recognised.
TEST_P(Puzzle2JoinAroundTheWrap, TheLastJoinEndsOnTheFrameAfterItsSlide) {
  const plat::Tick end{GetParam()};
  Start(0);
  for (int32_t c = 0; c < 5; ++c)
    for (int32_t r = 0; r < 5; ++r) Cell(c, r) = TGridPie{}, Cell(c, r).Piece = c * 5 + r;
  Cell(4, 3).Piece = 25 + 2 * 23 + 1;
  Cell(4, 4).Piece = 25 + 2 * 23;
  Game.Puzzle2.NextReserve = 73;
  At(end + -300);
  Click(4, 4);
  Click(4, 3);
  EXPECT_EQ(Cell(4, 3).SlideEnd, plat::Tick(end));
  At(end);
  Game.DrawPuzzle2("Target");
  EXPECT_EQ(Cell(4, 3).Sliding, 1);
  At(end + 1);
  Game.DrawPuzzle2("Target");
  EXPECT_EQ(Cell(4, 3).Sliding, 0);
  EXPECT_EQ(Cell(4, 3).Piece, 23);
  EXPECT_EQ(Game.Puzzle2DoneAt, plat::Tick(end + 1 + 2000));
}

INSTANTIATE_TEST_SUITE_P(AroundTheWrap, Puzzle2JoinAroundTheWrap, ::testing::Values(0u, 0xFFFFFFFFu, 1u, 0x20000000u));

// A press that only selected a cell returned before the completion check.
TEST_F(Puzzle2, APressThatSelectsACellChecksTheCompletion) {
  Start(0);
  NearlySolved();
  std::swap(Cell(0, 0).Piece, Cell(0, 1).Piece);  // solved, yet nothing has checked it
  Click(2, 2);
  EXPECT_EQ(Game.Puzzle2DoneAt, plat::Tick(Now() + 2000));
}

TEST_F(Puzzle2, ClicksWaitForMessagesWordsAndTheEnd) {
  Start(0);
  Interface.ShowModal("WMessageWindow");
  Click(0, 0);
  EXPECT_EQ(Game.Puzzle2.SelCol, -1);
  Interface.HideTopModal();
  Game.SequenceStep = 2130;
  Click(0, 0);
  EXPECT_EQ(Game.SequenceDue, plat::Tick(Now() + 100));
  EXPECT_EQ(Game.Puzzle2.SelCol, -1);
  Game.SequenceStep = 0;
  Game.SceneChangeAt = plat::Tick(Now()) + 50;
  Click(0, 0);
  EXPECT_EQ(Game.Puzzle2.SelCol, -1);
  Game.SceneChangeAt = {};
  Game.TopHintShownAt = Now() + -10, Game.TopHintDuration = 4000;
  Click(0, 0);
  EXPECT_EQ(Game.TopHintShownAt, Now() + -4000);
  EXPECT_EQ(Game.Puzzle2.SelCol, 0);
}

// One solving route per variant: the last swap completes the picture, with the last cell
// holding the second entry of the last piece.
TEST_F(Puzzle2, TheLastSwapSolvesEachVariant) {
  const struct {
    int32_t Variant;
    uint32_t DelayMs;
    std::vector<std::string> Effects;
  } rows[] = {{0, 2000, {}},
              {1, 4000, {"efs0_2_3_1Blick.xml", "efs0_2_3_2Tattoo.xml", "efs0_2_3_3Flash.xml"}},
              {2, 2000, {"efs4_7_3_1_Blick.xml"}}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Variant);
    Start(row.Variant);
    NearlySolved();
    Click(0, 0);
    Click(0, 1);
    EXPECT_EQ(Game.Puzzle2DoneAt, plat::Tick(Now() + row.DelayMs));
    EXPECT_EQ(SoundEvents().back(), "Quest1_OSStarted");
    EXPECT_EQ(EffectsIn("Puzzle2"), row.Effects);
    for (const std::string& effect : row.Effects) {
      const TZanParticleEffect* instance = Effects.GetEffectFromList(effect, "Puzzle2");
      ASSERT_NE(instance, nullptr);
      EXPECT_EQ(instance->X, -2);
      EXPECT_EQ(instance->Y, -7);
    }
    Click(2, 2);  // no more presses once solved
    EXPECT_EQ(Game.Puzzle2.SelCol, -1);
    Game.Puzzle2DoneAt = {};
  }
}

TEST_F(Puzzle2, TheSolvedPuzzleOpensTheDoorOfS2_7AndLeavesForIt) {
  Start(0);
  NearlySolved();
  Click(0, 0);
  Click(0, 1);
  const plat::Tick due = Game.Puzzle2DoneAt.At();
  At(due);
  Game.DrawPuzzle2("Target");
  EXPECT_EQ(Game.Puzzle2DoneAt, plat::Tick(due));
  At(due + 1);
  const size_t saves = Shell.SavePlayerCalls.size();
  Game.DrawPuzzle2("Target");
  EXPECT_FALSE(Game.Puzzle2DoneAt.IsSet());
  EXPECT_EQ(Shell.SavePlayerCalls.size(), saves + 1);
  EXPECT_EQ(Widget("WGame_BSkip", "Visible"), "False");
  EXPECT_EQ(Entry(S2_7, "Item_X").VisibleToggleAt.ToStored(), (Now() + 2000).Ms());
  EXPECT_EQ(Entry(S2_7, "s2_7-s2_8").Enable, 1);
  EXPECT_EQ(Entry(S2_7, "s2_7-s2_7_1").Enable, 0);
  EXPECT_EQ(Entry(S2_7, "s2_7-s2_7_1").VisibleToggleAt.ToStored(), (Now() + 100).Ms());
  EXPECT_EQ(Entry(S2_7, "Pict_S2_7_Puzzle2").Visible, 1);
  EXPECT_EQ(EffectsIn("Game1_s2_7"), (std::vector<std::string>{"efDoor_s2_7.xml", "efOpenDoor_s2_7.xml",
                                                                 "efS2_7_Stones.xml", "efS2_7_Dim.xml"}));
  EXPECT_EQ(Game.Player.BookPages, std::vector<int32_t>{15});
  EXPECT_EQ(Game.SceneChangeAt, plat::Tick(Now() + 500));

  // Drawn under the pause menu the puzzle never leaves.
  Game.State = game_state::Menu;
  At(Now() + 500);
  Game.DrawPuzzle2("Target");
  EXPECT_EQ(Game.CurrentScene, S2_7_1);
  Game.State = game_state::Puzzle2;
  // Under a message the way out was refused and thrown away, leaving the solved puzzle up: it
  // waits for the message to close.
  Interface.ShowModal("WMessageWindow");
  Game.DrawPuzzle2("Target");
  EXPECT_EQ(Game.CurrentScene, S2_7_1);
  EXPECT_TRUE(Game.SceneChangeAt.IsSet());
  Interface.HideModal("WMessageWindow");
  Game.DrawPuzzle2("Target");
  EXPECT_EQ(Game.State, game_state::GamePlay);
  EXPECT_EQ(Game.CurrentScene, S2_7);
}

// What the solved puzzle opens was given and saved only once its picture had shown: a program
// ended meanwhile had the puzzle to solve again. Kept as it is solved, it is given once.
TEST_F(Puzzle2, WhatTheSolvedPuzzleOpensIsKeptAsItIsSolved) {
  const struct {
    int32_t Variant;
    const char* Way;
    int32_t Page;
  } rows[] = {{0, "s2_7-s2_8", 15}, {1, "s0_2-s0_3", -2}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Variant);
    Game.CurrentScene = row.Variant == 0 ? S2_7_1 : S0_2;
    Start(row.Variant);
    NearlySolved();
    const size_t saves = Shell.SavePlayerCalls.size();
    Click(0, 0);
    Click(0, 1);
    ASSERT_TRUE(Game.Puzzle2DoneAt.IsSet());
    const plat::Tick due = Game.Puzzle2DoneAt.At();
    ASSERT_EQ(Shell.SavePlayerCalls.size(), saves + 1);
    EXPECT_FALSE(Shell.SavePlayerCalls.back().HeaderOnly);
    const TLevelItem& way = Entry(row.Variant == 0 ? S2_7 : S0_2, row.Way);
    EXPECT_EQ(way.Visible + way.Enable, 2);
    const auto pages = [&] { return std::count(Game.Player.BookPages.begin(), Game.Player.BookPages.end(), row.Page); };
    EXPECT_EQ(pages(), 1);
    if (row.Variant == 0) {
      // The swaps keep their time after the completion.
      EXPECT_EQ(Entry(S2_7, "Item_X").VisibleToggleAt.ToStored(), (due + 2000).Ms());
      EXPECT_EQ(Entry(S2_7, "s2_7-s2_7_1").VisibleToggleAt.ToStored(), (due + 100).Ms());
      EXPECT_EQ(Entry(S2_7, "s2_7-s2_7_1").Enable, 0);
    } else {
      EXPECT_EQ(Entry(S0_2, "Pict_S0_Panel").Enable + Entry(S0_2, "Pict_S0_Panel_open").Enable, 0);
    }
    At(due + 1);
    Game.DrawPuzzle2("Target");
    ASSERT_FALSE(Game.Puzzle2DoneAt.IsSet());
    EXPECT_EQ(pages(), 1);
    EXPECT_EQ(way.Visible + way.Enable, 2);
    Game.SceneChangeAt.Clear();
  }
}

// Skip or a second completion repeats nothing; a run from the selection window ends at the
// title with the episode untouched; nor does the completion fire under the pause menu.
TEST_F(Puzzle2, TheCompletionRunsOncePerStartAndNotForTheSelectionWindow) {
  Start(0);
  Game.Puzzle2DoneAt = plat::Tick(Now()) + 10;
  const size_t saves = Shell.SavePlayerCalls.size();
  Game.CompletePuzzle2();
  Game.CompletePuzzle2();
  EXPECT_EQ(Shell.SavePlayerCalls.size(), saves + 1);
  EXPECT_FALSE(Game.Puzzle2DoneAt.IsSet());
  EXPECT_EQ(EffectsIn("Game1_s2_7").size(), 4u);

  Game.StartPuzzle2(1, 0);
  EXPECT_EQ(Game.FromExtrasMenu, 1);
  EXPECT_EQ(Widget("WGame_TFAllClose", "Visible"), "True");
  Game.Puzzle2DoneAt = plat::Tick(Now());
  Game.State = game_state::Menu;
  At(Now() + 1);
  Game.DrawPuzzle2("Target");
  EXPECT_EQ(Game.Puzzle2DoneAt, Now() + -1);
  Game.State = game_state::Puzzle2;
  Game.DrawPuzzle2("Target");
  ASSERT_EQ(Shell.TitleCalls.size(), 1u);
  EXPECT_EQ(Shell.SavePlayerCalls.size(), saves + 1);
  EXPECT_EQ(EffectsIn("Game1_s2_7").size(), 4u);
}

// Skipping the grid ended whatever words were running, not only its own opening words: a
// dialogue of the scene the panel lies in lost its remaining lines and its end.
TEST_F(Puzzle2, SkipEndsOnlyThePuzzlesOwnWords) {
  const struct {
    int32_t Step;
    bool Ends;
  } rows[] = {{2130, true}, {2135, true}, {2137, true}, {2138, true},
              {2129, false}, {2139, false}, {2142, false}, {2262, false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Step);
    Start(2);
    const plat::Tick due = Now() + 700, fades = Now() + 900;
    Game.SequenceStep = row.Step, Game.SequenceDue = due, Game.HintBubbleEnd = fades;
    Game.BSkipMouseUp();
    EXPECT_EQ(Game.State, game_state::GamePlay);
    EXPECT_EQ(Game.SequenceStep, row.Ends ? 0 : row.Step);
    EXPECT_EQ(Game.SequenceDue, row.Ends ? plat::DueTick() : plat::DueTick(due));
    EXPECT_EQ(Game.HintBubbleEnd, row.Ends ? plat::DueTick(Now()) : plat::DueTick(fades));
  }
}

TEST_F(Puzzle2, TheBridgeOfS0_2OpensInPlace) {
  Game.CurrentScene = S0_2;
  Start(1);
  Game.CompletePuzzle2();
  EXPECT_EQ(Game.State, game_state::GamePlay);
  EXPECT_EQ(Entry(S0_2, "s0_2-s0_3").Enable, 1);
  EXPECT_EQ(Entry(S0_2, "Pict_S0_Panel").Enable, 0);
  EXPECT_EQ(EffectsIn("Game1_s0_2"),
            (std::vector<std::string>{"efs0_2_Mostik.xml", "efOpenDoor_s0_2.xml", "efDoor_s0_2.xml"}));
  EXPECT_EQ(Game.Player.BookPages, std::vector<int32_t>{-2});
}

TEST_F(Puzzle2, TheTestingKeyArmsTheCompletion) {
  const struct {
    int32_t Variant;
    uint32_t DelayMs;
    size_t Effects;
  } rows[] = {{0, 2000, 0}, {1, 4000, 3}, {2, 4000, 1}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Variant);
    Start(row.Variant);
    const size_t sounds = SoundEvents().size();
    Game.KeyDounInPuzzle2();
    EXPECT_EQ(Game.Puzzle2DoneAt, plat::Tick(Now() + row.DelayMs));
    EXPECT_EQ(EffectsIn("Puzzle2").size(), row.Effects);
    EXPECT_EQ(SoundEvents().size(), sounds);
  }
}

}  // namespace
