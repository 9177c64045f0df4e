/*
 * Tests the fire-alarm monitor puzzle: a 5 x 5 grid of records in Game.FireCells, each with a home
 * cell, the cell it stands on, the part of SurfFire it shows and its screen bounds. StartFire
 * deals the records at random. A click on a loose monitor selects it, and a click on another loose
 * one swaps their cells with a half-second slide. DrawFireInS3_2 moves the slides on and, once
 * every record is home, sets FireCompleteAt one second later; when that passes, the scene changes
 * back and the room is completed. The Fire fixture builds every scene this touches and can replace
 * the random deal with a known one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/Random.h"
#include "game/MainGame.h"
#include "support/InScenePuzzleFixture.h"
#include "support/SavedPlayer.h"
#include "support/FrameGolden.h"
#include "support/TempDir.h"

namespace {

// "s3_2_1" (current) and the scenes its completion changes: "s3_2" with the way into the
// close-up, "s3_11" with the way on and "s3_3" with the lift's floor pictures. The frames are
// 114 x 102: white, black and (selection) green.
struct Fire : InScenePuzzleFixture {
  // Packs the lift picture and the three frame pictures, adds the scenes holding the items that
  // completion changes, and puts the TV and fire alarm effects in their lists so that their
  // removal can be checked; then it seeds the random source and deals.
  Fire() {
    Repack({{"p4.png", SolidPng(4, 4, 200, 40, 40)},
            {"s3_2_1_MonitorWhite.png", SolidPng(114, 102, 255, 255, 255)},
            {"s3_2_1_MonitorBlack.png", SolidPng(114, 102, 1, 1, 1)},
            {"s3_2_1_MonitorSelect.png", SolidPng(128, 116, 0, 255, 0)}});
    room = AddScene("s3_2", "<Perehods><P ItemsID=\"s3_2-s3_2_1\" SceneID=\"s3_2_1\" Poligon1=\"" + Square(0, 0, 9) +
                                "\"/></Perehods>");
    AddScene("s3_11", "<Perehods><P ItemsID=\"s3_11-s3_11_1\" SceneID=\"s3_11\" Enable=\"False\" Poligon1=\"" +
                          Square(0, 0, 9) + "\"/></Perehods>");
    lift = AddScene("s3_3", "<Pictures><P ItemsID=\"Item_S3_3_Layer-2\" Picture=\"p4.png\"/>"
                            "<P ItemsID=\"Item_S3_3_Layer-1\" Picture=\"p4.png\"/></Pictures>");
    // The lift starts with layer -2 shown and layer -1 hidden, the reverse of what completion
    // leaves.
    Entry(lift, "Item_S3_3_Layer-2").Visible = 1;
    Entry(lift, "Item_S3_3_Layer-1").Visible = 0;
    Entry(room, "s3_2-s3_2_1").Visible = 1, Entry(room, "s3_2-s3_2_1").Enable = 1;
    screen = Current(AddScene("s3_2_1", ""));
    Effects.AddEffectList("Game0_s3_2");
    Effects.AddEffectList("Game1_s3_11");
    Effects.AddEffectToList("efs3_2_TV.xml", "Game0_s3_2", "efs3_2_TV.xml", Now(), 0, 0);
    Effects.AddEffectToList("efs3_11_FireAlarm.xml", "Game1_s3_11", "efs3_11_FireAlarm.xml", Now(), 0, 0);
    // With the seed fixed, the deal that StartFire makes is the same on every run.
    SetRandSeed(Seed);
    Game.StartFire();
  }

  // Takes the 1-based grid indices of a record, so Cell(1, 1) is FireCells[0][0].
  TFireCell& Cell(int32_t i, int32_t j) { return Game.FireCells[static_cast<size_t>(i - 1)][static_cast<size_t>(j - 1)]; }

  // Top-left corner of the monitor on grid cell (X, Y): cell (1, 1) gives (110, 17) and cell (1,
  // 2) gives (110, 132). Each monitor box is 94 x 74 from there.
  static TPoint Corner(TPoint cell) { return {cell.X * 123 - 13, cell.Y * 115 - 98}; }

  // Every monitor home, but for the pairs whose cells are exchanged.
  void Deal(const std::vector<std::pair<TPoint, TPoint>>& swapped) {
    for (int32_t i = 1; i <= 5; ++i)
      for (int32_t j = 1; j <= 5; ++j) {
        TFireCell& c = Cell(i, j);
        c = TFireCell{};
        c.HomeCell = c.Cell = {i, j};
        // The source rectangle follows the home cell, as StartFire's deal is checked to do: record
        // (1, 1) shows (165, 85) to (259, 159).
        c.SourcePos = {i * 94 + 71, j * 74 + 11};
        c.SourceRect = {c.SourcePos.X, c.SourcePos.Y, c.SourcePos.X + 94, c.SourcePos.Y + 74};
        c.Placed = true;
      }
    // Each pair exchanges cells, so both records stand on the other's home and neither is placed.
    for (const auto& [a, b] : swapped) {
      std::swap(Cell(a.X, a.Y).Cell, Cell(b.X, b.Y).Cell);
      Cell(a.X, a.Y).Placed = Cell(b.X, b.Y).Placed = false;
    }
    // Bounds are set last, from the cell each record now stands on rather than from its home.
    for (auto& column : Game.FireCells)
      for (TFireCell& c : column) {
        const TPoint at = Corner(c.Cell);
        c.Bounds = {at.X, at.Y, at.X + 94, at.Y + 74};
      }
    Game.FireSelected = {0, 0};
    Game.FireCompleteAt = {};
  }

  // Clicks the middle of grid cell (c, r).
  void ClickCell(TPoint cell) {
    const TPoint at = Corner(cell);
    // The middle of the 94 x 74 box, for example (157, 169) for cell (1, 2).
    Click(at.X + 47, at.Y + 37);
  }

  void Draw() { Game.DrawFireInS3_2(Target); }

  int32_t room = 0, lift = 0, screen = 0;
};

}  // namespace

TEST(TGame_StartFire, DealsEveryHomeAndEveryPlaceOnceAndStartsTheFireOnce) {
  Fire f;
  // The second pass checks the deal made by the StartFire call at the end of the first pass, which
  // runs with a selection and a moving record left over.
  for (int32_t deal = 0; deal < 2; ++deal) {
    SCOPED_TRACE(deal);
    std::set<std::pair<int32_t, int32_t>> homes, places;
    for (int32_t i = 1; i <= 5; ++i)
      for (int32_t j = 1; j <= 5; ++j) {
        const TFireCell& c = f.Cell(i, j);
        homes.insert({c.HomeCell.X, c.HomeCell.Y});
        places.insert({c.Cell.X, c.Cell.Y});
        const TPoint at = Fire::Corner(c.Cell);
        EXPECT_EQ(c.Bounds, (TRect{at.X, at.Y, at.X + 94, at.Y + 74}));
        EXPECT_EQ(c.SourceRect, (TRect{c.HomeCell.X * 94 + 71, c.HomeCell.Y * 74 + 11, c.HomeCell.X * 94 + 165,
                                       c.HomeCell.Y * 74 + 85}));
        EXPECT_EQ(c.Placed, c.Cell == c.HomeCell);
        EXPECT_FALSE(c.Moving);
      }
    EXPECT_EQ(homes.size(), 25u);
    EXPECT_EQ(places.size(), 25u);
    EXPECT_EQ(f.Game.FireSelected, (TPoint{0, 0}));
    EXPECT_FALSE(f.Game.FireCompleteAt.IsSet());
    EXPECT_EQ(f.Effects.GetEffectsInList("s3_2_Fire"), (std::vector<std::string>{"efMegaFire.xml", "efMegaFireDim.xml"}));
    TPoint size;
    f.Surfaces.GetSurfaceSize("SurfFire", size);
    EXPECT_EQ(size, (TPoint{800, 600}));
    EXPECT_EQ(f.Widget("WGame_BSkip", "Visible"), "True");
    EXPECT_EQ(f.Widget("WGame_BSkip", "Enabled"), "False");
    EXPECT_EQ(f.Widget("WGame_BSkip", "Left"), "676");
    // The instructions are asked for; this fixture has no strings table to show them from.
    EXPECT_TRUE(f.Log.Contains("ShowMessageWindow(Game3_1)"));

    // Showing the scene again deals anew; a slide left running is dropped.
    std::vector<std::pair<int32_t, int32_t>> before;
    for (const auto& column : f.Game.FireCells)
      for (const TFireCell& c : column) before.push_back({c.HomeCell.X, c.HomeCell.Y});
    f.Cell(3, 3).Moving = true;
    f.Game.FireSelected = {2, 2};
    f.Game.StartFire();
    std::vector<std::pair<int32_t, int32_t>> after;
    for (const auto& column : f.Game.FireCells)
      for (const TFireCell& c : column) after.push_back({c.HomeCell.X, c.HomeCell.Y});
    // The random source runs on from the first deal, so the new deal is expected to differ from
    // it.
    EXPECT_NE(before, after);
  }
}

TEST(TGame_MouseDownInFire, SelectsThenSwapsAndEveryOtherSecondClickOnlyClearsTheSelection) {
  struct Case {
    const char* Name;
    TPoint Second;  // grid cell, or (0, 0) for beside every monitor
    bool Swaps;
  };
  // After the first click selects record (1, 1), only a click on another loose, resting monitor
  // swaps; every other second click just clears the selection.
  for (const Case& c : {Case{"the same monitor", {1, 2}, false}, Case{"a placed one", {3, 3}, false},
                        Case{"a moving one", {5, 5}, false}, Case{"beside all", {0, 0}, false},
                        Case{"another loose one", {1, 1}, true}}) {
    SCOPED_TRACE(c.Name);
    Fire f;
    f.Deal({{{1, 1}, {1, 2}}, {{5, 4}, {5, 5}}});
    f.Cell(5, 5).Moving = true;  // stands on cell (5, 4), drawn where its slide is
    f.Cell(5, 5).Bounds = {700, 500, 794, 574};
    f.ClickCell({1, 2});  // record (1, 1) stands on cell (1, 2)
    // FireSelected holds the indices of the record clicked, not of the cell it stands on, and (0,
    // 0) when nothing is selected.
    ASSERT_EQ(f.Game.FireSelected, (TPoint{1, 1}));
    if (c.Second == TPoint{0, 0}) {
      // (5, 5) lies above and to the left of every monitor; the nearest one, on cell (1, 1),
      // starts at (110, 17).
      f.Click(5, 5);
    } else if (c.Name == std::string("a moving one")) {
      // The middle of the bounds given to the moving record (5, 5) above, far from its own cell.
      f.Click(747, 537);
    } else {
      f.ClickCell(c.Second);
    }
    EXPECT_EQ(f.Game.FireSelected, (TPoint{0, 0}));
    EXPECT_EQ(f.Cell(1, 1).Moving, c.Swaps);
    EXPECT_EQ(f.Cell(1, 1).Cell, c.Swaps ? (TPoint{1, 1}) : (TPoint{1, 2}));
    if (!c.Swaps) continue;
    const TFireCell& s = f.Cell(1, 1);
    const TFireCell& h = f.Cell(1, 2);
    // Both records slide from the cell each stood on to its home.
    EXPECT_EQ(s.MoveFrom, Fire::Corner({1, 2}));
    EXPECT_EQ(s.MoveTo, Fire::Corner({1, 1}));
    EXPECT_EQ(h.MoveFrom, Fire::Corner({1, 1}));
    EXPECT_EQ(h.MoveTo, Fire::Corner({1, 2}));
    EXPECT_EQ(s.MoveEnd, plat::Tick(f.Now() + 500));
    // The frame around the cell that record (1, 1) left: the 114 x 102 picture placed 10 px left
    // of and 14 px above that cell's corner (110, 132).
    EXPECT_EQ(s.VacatedRect, (TRect{100, 118, 214, 220}));
    EXPECT_TRUE(s.Placed && h.Placed) << "home at the click";
  }
}

TEST(TGame_MouseDownInFire, OverlappingMonitorsGiveTheLastInIndexOrder) {
  Fire f;
  f.Deal({{{1, 1}, {1, 2}}, {{2, 1}, {2, 2}}});
  // Copying the bounds puts record (2, 1), which comes after (1, 1) in index order, under the same
  // click.
  f.Cell(2, 1).Bounds = f.Cell(1, 1).Bounds;  // both over cell (1, 2)
  f.ClickCell({1, 2});
  EXPECT_EQ(f.Game.FireSelected, (TPoint{2, 1}));
}

TEST(TGame_DrawFireInS3_2, SlidesOverHalfASecondOverABlackBoxAndTurnWhiteAfter) {
  Fire f;
  f.Deal({{{1, 1}, {1, 2}}});
  f.ClickCell({1, 2});
  f.ClickCell({1, 1});
  // Each frame first repaints the target with 200, so the checked pixels show only what this frame
  // drew.
  const auto frame = [&](uint32_t ms) {
    f.Surfaces.FillSurfaceByValue(Fire::Target, 200);
    f.At(ms);
    f.Draw();
    return f.Cell(1, 1).Bounds.Top;  // record (1, 1) slides from row 2 up to row 1
  };
  EXPECT_EQ(frame(0), 132);
  EXPECT_EQ(f.Rgb(101, 200), 0x010101u) << "a sliding monitor has the black frame";
  EXPECT_EQ(frame(250), 74) << "74.5, halves to even";
  EXPECT_EQ(f.Cell(1, 1).Bounds.Left, 110);
  EXPECT_EQ(f.Rgb(101, 200), 0u) << "the box it left, drawn black";
  EXPECT_EQ(f.Rgb(101, 70), 0x010101u);
  EXPECT_TRUE(f.Cell(1, 1).Moving);
  EXPECT_EQ(frame(500), 17);
  EXPECT_FALSE(f.Cell(1, 1).Moving);
  EXPECT_EQ(f.Rgb(101, 10), 0xFFFFFFu) << "home and resting: the white frame";
  // The slide ended at 500 ms, so completion is due at 1500 ms.
  EXPECT_EQ(f.Game.FireCompleteAt, plat::Tick(f.Now() + 1000));
}

// A completion due on the tick 0 read as none due: the fire puzzle, solved, never ended.
TEST(TGame_DrawFireInS3_2, CompletesOneAndAHalfSecondsAfterTheLastClick) {
  for (const uint32_t due : {0u, 0xFFFFFFFFu, 1u, 0x20000000u}) {
    SCOPED_TRACE(due);
    Fire f;
    // Start is set 1500 ms before due, so clicks at 0 ms put the completion exactly on due. For
    // due 0 and 1 the start lies just below the top of the tick range, and the sum wraps round to
    // due.
    f.Start = plat::Tick(due) + -1500;
    f.At(0);
    f.Deal({{{4, 4}, {4, 5}}});
    f.ClickCell({4, 5});
    f.ClickCell({4, 4});
    for (uint32_t ms : {500u, 1500u}) {
      f.At(ms);
      f.Draw();
    }
    EXPECT_EQ(f.Game.FireCompleteAt, plat::Tick(due));
    EXPECT_FALSE(f.Game.SceneChangeAt.IsSet()) << "due, not yet passed";
    f.At(1501);
    f.Draw();
    // Once the due tick has passed, the change back to s3_2 is set 100 ms ahead and the room is
    // completed.
    EXPECT_EQ(f.Game.SceneChangeAt, plat::Tick(f.Now() + 100));
    EXPECT_EQ(f.Game.SceneChangeTarget, "s3_2");
    EXPECT_FALSE(f.Game.FireCompleteAt.IsSet());
    EXPECT_EQ(f.Game.Scenes[static_cast<size_t>(f.room)].Complete, 1);
  }
}

TEST(TGame_DrawFireInS3_2, TheDebugOverlayFreezesTheSlides) {
  Fire f;
  bool debug = true;
  // While the flag this points at is true, a slide keeps its first position and stays Moving.
  f.Game.Services.DebugOverlay = &debug;
  f.Deal({{{1, 1}, {1, 2}}});
  f.ClickCell({1, 2});
  f.ClickCell({1, 1});
  f.At(250);
  f.Draw();
  EXPECT_EQ(f.Cell(1, 1).Bounds.Top, 132);
  EXPECT_TRUE(f.Cell(1, 1).Moving);
}

TEST(TGame_CreateCompleteIn_S3_2_1, OpensTheWayOnOnceOnly) {
  Fire f;
  f.At(30);
  f.Game.CreateCompleteIn_S3_2_1();
  const TLevelItem& way = f.Entry(f.room, "s3_2-s3_2_1");
  EXPECT_EQ(way.Visible + way.Enable, 0);
  EXPECT_EQ(f.Instance("efs3_2_TV.xml", "Game0_s3_2"), nullptr);
  EXPECT_EQ(f.Instance("efs3_11_FireAlarm.xml", "Game1_s3_11"), nullptr);
  EXPECT_EQ(f.Game.SceneChangeAt, plat::Tick(f.Now() + 100));
  TLevelItem* onward = nullptr;
  f.Game.GetItemInSceneByID("s3_11", "s3_11-s3_11_1", onward, 0);
  ASSERT_NE(onward, nullptr);
  EXPECT_EQ(onward->Visible + onward->Enable, 2);
  EXPECT_EQ(f.Game.ScenesComplete, TIntegers{f.room});
  EXPECT_EQ(f.Entry(f.lift, "Item_S3_3_Layer-2").Visible, 0);
  EXPECT_EQ(f.Entry(f.lift, "Item_S3_3_Layer-1").Visible, 1);
  EXPECT_EQ(f.Game.SequenceStep, 2265);
  EXPECT_EQ(f.Game.SequenceDue, plat::Tick(f.Now() + 1000));
  EXPECT_EQ(f.Widget("WGame_BSkip", "Visible"), "False");

  // A second Skip, or Skip after a played solution.
  f.Game.SequenceStep = 0;
  f.Interface.SetObjectProperty("WGame_BSkip", "Visible", "True");
  // With the room already in ScenesComplete, the call neither adds it again nor starts the
  // sequence, yet it still hides Skip.
  f.Game.CreateCompleteIn_S3_2_1();
  EXPECT_EQ(f.Game.ScenesComplete, TIntegers{f.room});
  EXPECT_EQ(f.Game.SequenceStep, 0);
  EXPECT_EQ(f.Widget("WGame_BSkip", "Visible"), "False");
}

// A Skip while the solved wall waited for its completion left the wait set for good, and the
// game menu, which is not opened during that wait, refused from then on.
TEST(TGame_CreateCompleteIn_S3_2_1, ASkipDuringTheWaitEndsIt) {
  Fire f;
  f.Deal({{{4, 4}, {4, 5}}});
  f.ClickCell({4, 5});
  f.ClickCell({4, 4});
  ASSERT_TRUE(f.Game.FireCompleteAt.IsSet());
  f.Game.BSkipMouseUp();
  EXPECT_EQ(f.Game.Scenes[static_cast<size_t>(f.room)].Complete, 1);
  EXPECT_FALSE(f.Game.FireCompleteAt.IsSet());
}

// What the solved monitors open was given and saved only by the completion a second after the
// last swap: a program ended meanwhile started again with the monitors to solve.
TEST(TGame_MouseDownInFire, TheSolvingSwapKeepsWhatItOpensAndTheCompletionOnlyShowsIt) {
  SavedPlayer player;
  Fire f;
  player.Attach(f, 3);
  f.Deal({{{4, 4}, {4, 5}}});
  f.ClickCell({4, 5});
  ASSERT_TRUE(f.Shell.SavePlayerCalls.empty());
  // The second click solves the wall, and what it opens is saved at once, before any drawing.
  f.ClickCell({4, 4});
  ASSERT_EQ(f.Shell.SavePlayerCalls.size(), 1u) << "the solve is not saved";
  EXPECT_FALSE(f.Shell.SavePlayerCalls[0].HeaderOnly);
  // The show waits for its second: no move out, no words yet.
  EXPECT_FALSE(f.Game.SceneChangeAt.IsSet());
  EXPECT_NE(f.Game.SequenceStep, 2265);
  EXPECT_NE(f.Instance("efs3_2_TV.xml", "Game0_s3_2"), nullptr);

  // A fresh fixture continued from that save already finds the room complete, the way on open and
  // the lift switched.
  Fire next;
  player.Continue(next, 3);
  EXPECT_EQ(next.Game.CurrentScene, next.room) << "continued inside the solved close-up";
  EXPECT_EQ(next.Game.ScenesComplete, TIntegers{next.room});
  const TLevelItem& way = next.Entry(next.room, "s3_2-s3_2_1");
  EXPECT_EQ(way.Visible + way.Enable, 0);
  TLevelItem* onward = nullptr;
  next.Game.GetItemInSceneByID("s3_11", "s3_11-s3_11_1", onward, 0);
  ASSERT_NE(onward, nullptr);
  EXPECT_EQ(onward->Visible + onward->Enable, 2);
  EXPECT_EQ(next.Entry(next.lift, "Item_S3_3_Layer-1").Visible, 1);

  // Only now, with the drawing past the due tick, does the show run: the scene change, the
  // sequence and the removal of the TV effect, with the room still listed once.
  for (const uint32_t ms : {500u, 1500u, 1501u}) {
    f.At(ms);
    f.Draw();
  }
  EXPECT_EQ(f.Game.SceneChangeAt, plat::Tick(f.Now() + 100));
  EXPECT_EQ(f.Game.SequenceStep, 2265);
  EXPECT_EQ(f.Instance("efs3_2_TV.xml", "Game0_s3_2"), nullptr);
  EXPECT_EQ(f.Game.ScenesComplete, TIntegers{f.room});
}

// The monitors as the puzzle deals them, one selected; then every one home, resting in white.
TEST(TGame_DrawFireInS3_2, GoldenFramesDealtWithOneSelectedAndSolved) {
  Fire f;
  TempDir out;
  // The click selects whichever record the seeded deal put on cell (1, 1), so the first golden
  // frame shows one selection.
  f.ClickCell({1, 1});
  ASSERT_NE(f.Game.FireSelected, (TPoint{0, 0}));
  // Filling with 60 marks every pixel that the drawing leaves untouched.
  f.Surfaces.FillSurfaceByValue(Fire::Target, 60);
  f.Draw();
  ExpectSurfaceGolden(f.Surfaces, Fire::Target, "fire_dealt_selected.png", out);
  f.Deal({});
  // At 2000 ms no slide runs, so every monitor rests in its white frame.
  f.At(2000);
  f.Surfaces.FillSurfaceByValue(Fire::Target, 60);
  f.Draw();
  ExpectSurfaceGolden(f.Surfaces, Fire::Target, "fire_solved.png", out);
}
