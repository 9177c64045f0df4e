/*
 * Tests for the card puzzle mini-game in TGame. They cover laying out the pieces, reading the
 * puzzle XML, dragging pieces so that they join or snap, the completion check, and drawing the
 * rotation, the label, flights and highlights. Each test builds its own CardPuzzleFixture, usually
 * calls Start, then drives the game through Press, Move and DrawFrame. Time is set explicitly with
 * Shell.Frame relative to g.now, so the tick arithmetic in each check is exact, including around
 * the 32-bit wrap.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/ZanLogEngine.h"
#include "effects/ZanFXParticles.h"
#include "effects/ZanFXPath.h"
#include "game/GameStates.h"
#include "game/MainGame.h"
#include "interface/ZanInterfaceEngine.h"
#include "support/CardPuzzleFixture.h"
#include "support/FrameGolden.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

// Packs a card's X and Y into one TPoint so that a position is checked in a single comparison.
TPoint At(const TMiniGameCard& card) { return {card.X, card.Y}; }

}  // namespace

// Twenty pieces means ten cards of two halves each. Piece 2n and piece 2n+1 are the two halves of
// card n: 0 and 1 start joined at the field origin, and the others lie at their scattered layout
// places.
TEST(TGame_StartPuzzle, LaysOutTwentyPiecesAndThePuzzleWindow) {
  CardPuzzleFixture g;
  g.Start();
  TGame& game = g.Game;
  ASSERT_EQ(game.CardPuzzle.Cards.size(), 20u);
  EXPECT_EQ(game.State, game_state::Puzzle);
  EXPECT_EQ(game.CloseUpKind, 5);
  EXPECT_EQ(game.CloseUpRect, TRect({374, 277, 424, 307}));
  EXPECT_EQ(g.Widget("WGame_BClose", "Left"), "360");
  EXPECT_EQ(g.Widget("WGame_BClose", "Top"), "295");
  EXPECT_EQ(game.CardPuzzle.Order.size(), 20u);
  EXPECT_EQ(game.CardPuzzle.Order.front(), 0);
  EXPECT_EQ(game.CardPuzzle.Order.back(), 19);
  EXPECT_EQ(TPoint({game.CardPuzzle.FieldX, game.CardPuzzle.FieldY}), TPoint({20, 320}));  // whatever FieldPos says
  EXPECT_EQ(TPoint({game.CardPuzzle.FieldWidth, game.CardPuzzle.FieldHeight}), TPoint({8, 8}));
  EXPECT_EQ(At(g.Piece(0)), TPoint({20, 320}));
  EXPECT_EQ(At(g.Piece(1)), TPoint({20, 320}));
  EXPECT_EQ(g.Piece(0).Joined, TIntegers{1});
  EXPECT_EQ(g.Piece(1).Joined, TIntegers{0});
  EXPECT_EQ(At(g.Piece(2)), TPoint({305, 231}));
  EXPECT_EQ(At(g.Piece(19)), TPoint({471, 390}));
  EXPECT_EQ(TPoint({g.Piece(13).HomeX, g.Piece(13).HomeY}), TPoint({85, 123}));
  EXPECT_EQ(g.Piece(7).Partners, TIntegers{6});
  EXPECT_EQ(g.Piece(7).Surface, "p7");
  // The piece is the card seen through its mask.
  const TRgb colour = g.Pixel(3, 3, "p0");
  EXPECT_EQ(colour, CardColour);
  EXPECT_EQ(g.Game.GetAlphaFromSurf("p0", 3, 3), 255);
  EXPECT_EQ(g.Game.GetAlphaFromSurf("p0", 15, 3), 0);
  EXPECT_EQ(g.Game.GetAlphaFromSurf("p1", 15, 3), 255);
  // The puzzle frame and a disabled Skip are up, while the tools and the close-up controls stay
  // hidden until the cards rotate.
  for (const char* shown : {"WGame_TFPuzzle", "WGame_TFPuzzle_LEnigma", "WGame_BSkip"}) EXPECT_EQ(g.Shown(shown), "True") << shown;
  for (const char* hidden : {"WGame_TFTools", "WGame_BClose", "WGame_ELHint", "WGame_BHint"})
    EXPECT_EQ(g.Shown(hidden), "False") << hidden;
  EXPECT_EQ(g.Widget("WGame_BSkip", "Left"), "685");
  EXPECT_EQ(g.Widget("WGame_BSkip", "Top"), "568");
  EXPECT_EQ(g.Widget("WGame_BSkip", "Enabled"), "False");
  // Skip's charge timer starts from the tick on which the puzzle started.
  EXPECT_EQ(game.SkipChargeStart, plat::DueTick(plat::Tick(g.now)));
  EXPECT_TRUE(g.Interface.IsModal("WGame"));
  EXPECT_EQ(g.Effects.GetEffectListIndexByName("Game1") >= 0, true);
}

// The piece count is twice the number of card names read. An empty name between two semicolons
// still counts as a card (3 cards, 6 pieces), but a final semicolon adds none. Eleven names load
// only the first ten (20 pieces) and log an error.
TEST(TGame_LoadMiniGamePuzzle, ReadsOneToTenCardsAndSaysWhatItLeavesOut) {
  const struct {
    const char* Name;
    std::string File;
    size_t Pieces;
    std::string Error;  // after "TGame.LoadMiniGamePuzzle (MiniGamePuzzle1.xml"
  } rows[] = {
      {"two names, no last ;", CardPuzzleFixture::PuzzleFile("c0.png;c1.png"), 4, ""},
      {"an empty name between two ;", CardPuzzleFixture::PuzzleFile("c0.png;;c1.png;"), 6, ""},
      {"eleven names", CardPuzzleFixture::PuzzleFile(CardPuzzleFixture::TenCards() + "c10.png;"), 20, ", F) 11 cards, 1 to 10 are played"},
      {"no name", CardPuzzleFixture::PuzzleFile(""), 0, ", F) 0 cards, 1 to 10 are played"},
      {"no Pies", "<Puzzle FieldPicture=\"ScreenWindow.jpg\"/>", 0, ""},
      {"malformed text", "<Puzzle FieldPos=\"5,6\"><Pies Cards=\"c0.png;c1.png", 0, ""},
      // A field out of any screen's reach used to load.
      {"a field out of reach", "<Puzzle FieldPos=\"2147483000,6\"><Pies Cards=\"c0.png;c1.png\"/></Puzzle>", 0, ", F)"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    CardPuzzleFixture g;
    // The folder keeps its trailing slash, and the expected error text quotes it verbatim.
    const std::string folder = g.Dir / "F/";
    g.Dir.WriteFile("F/MiniGamePuzzle1.xml", row.File);
    LogCapture log;
    g.Game.LoadMiniGamePuzzle("MiniGamePuzzle1.xml", folder);
    EXPECT_EQ(g.Game.CardPuzzle.Cards.size(), row.Pieces);
    // The first 'F' in each expected error is a placeholder, replaced by the real folder path. For
    // example ", F)" becomes ", <dir>/F/)".
    if (!row.Error.empty()) {
      std::string error = row.Error;
      error.replace(error.find('F'), 1, folder);
      EXPECT_TRUE(log.Contains("TGame.LoadMiniGamePuzzle (MiniGamePuzzle1.xml" + error)) << error;
    } else {
      // Rows without an expected error must log no error at all, even those that load no pieces,
      // such as a file with no Pies or malformed text.
      EXPECT_EQ(log.Log().ErrorsCount, 0);
    }
  }
}

// A failed load leaves the pieces from Start in place. The error names the folder unless
// Services.FromFileFolder is set, in which case it says the file was not found in the FileFolder.
TEST(TGame_LoadMiniGamePuzzle, AMissingFileKeepsThePieces) {
  CardPuzzleFixture g;
  g.Start();
  LogCapture log;
  g.Game.LoadMiniGamePuzzle("None.xml", "/nowhere/");
  EXPECT_TRUE(log.Contains("TGame.LoadMiniGamePuzzle (None.xml, /nowhere/)  File not found"));
  g.Game.Services.FromFileFolder = true;
  g.Game.LoadMiniGamePuzzle("None.xml", "/nowhere/");
  EXPECT_TRUE(log.Contains("TGame.LoadMiniGamePuzzle (None.xml)  File not found in FileFolder"));
  EXPECT_EQ(g.Game.CardPuzzle.Cards.size(), 20u);

  // From the packed data file, its name matched ignoring case.
  g.Repack({{"minigamepuzzle1.XML", CardPuzzleFixture::PuzzleFile("c0.png")}});
  g.Game.LoadMiniGamePuzzle("MiniGamePuzzle1.xml", "/nowhere/");
  EXPECT_EQ(g.Game.CardPuzzle.Cards.size(), 2u);
}

// Partner halves join when their origins are under 20 px apart. A piece snaps to a card cell when
// it is under 30 px from it.
TEST(TGame_MouseDownInPuzzle, HalvesJoinBelowTwentyPixelsAndCellsTakeThemBelowThirty) {
  const struct {
    const char* Name;
    int32_t Piece;
    TPoint To;
    TPoint Expected;
    bool Joined;
  } rows[] = {
      // Piece 3 lies at (692, 329); its partner 2 shares its cell offset, so origins differ as places do.
      {"origins 19 px apart join and align", 2, {692 - 19, 329}, {692, 329}, true},
      {"origins 20 px apart stay", 2, {692 - 20, 329}, {672, 329}, false},
      {"29 px from a cell snaps", 4, {190 + 29, 320}, {190, 320}, false},
      {"30 px from a cell stays", 4, {190 + 30, 320}, {220, 320}, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    CardPuzzleFixture g;
    g.Start();
    // Piece 3 is pinned at a known spot so that row 1's distances are exact: 692 − 673 = 19 px
    // joins, and 692 − 672 = 20 px does not.
    g.Piece(3).X = 692, g.Piece(3).Y = 329;
    g.Move(row.Piece, row.To);
    EXPECT_EQ(At(g.Piece(row.Piece)), row.Expected);
    // Each Move ends the drag, and the dropped piece becomes last in Order.
    EXPECT_EQ(g.Game.CardsDragged.empty(), true);
    EXPECT_EQ(g.Game.CardPuzzle.Order.back(), row.Piece);
    if (row.Joined) {
      EXPECT_EQ(g.Piece(2).Joined, TIntegers{3});
      EXPECT_EQ(g.Piece(3).Joined, TIntegers{2});
    } else {
      EXPECT_TRUE(g.Piece(row.Piece).Joined.empty());
    }
  }
}

// The cell at (190,320) already holds first half 6. First half 4, dropped 5 px off that cell,
// stays where it fell. Second half 9 dropped at the same spot snaps to (190,320), because the
// second-half place is still free.
TEST(TGame_MouseDownInPuzzle, ACellHoldsOneFirstHalfAndOneSecondHalf) {
  CardPuzzleFixture g;
  g.Start();
  g.Piece(6).X = 190, g.Piece(6).Y = 320;  // a first half already lies on the cell of card 2
  g.Move(4, {195, 325});
  EXPECT_EQ(At(g.Piece(4)), TPoint({195, 325}));
  g.Move(9, {195, 325});  // a second half whose partner lies far away
  EXPECT_EQ(At(g.Piece(9)), TPoint({190, 320}));
}

// Pressing at (22,322) grips piece 0 at offset (2,2) from its origin (20,320). Moving the pointer
// to (402,102) therefore carries both joined halves to (400,100), keeping the offset.
TEST(TGame_MouseDownInPuzzle, JoinedPiecesTravelTogether) {
  CardPuzzleFixture g;
  g.Start();
  g.Press({22, 322});
  EXPECT_EQ(g.Game.CardsDragged, (TIntegers{0, 1}));  // the piece under the pointer first
  g.Pointer = {402, 102};
  g.DrawFrame();
  EXPECT_EQ(At(g.Piece(0)), TPoint({400, 100}));
  EXPECT_EQ(At(g.Piece(1)), TPoint({400, 100}));
  // A second press drops the pieces where they are.
  g.Press(g.Pointer);
  EXPECT_TRUE(g.Game.CardsDragged.empty());
  EXPECT_EQ(At(g.Piece(0)), TPoint({400, 100}));
}

// The hint was shown 10 ms ago with a 5000 ms duration. A right click moves its shown time back to
// now − 5000 so that it has expired, and starts no drag.
TEST(TGame_MouseDownInPuzzle, TheRightButtonOnlyEndsTheTopHint) {
  CardPuzzleFixture g;
  g.Start();
  g.Game.TopHintShownAt = g.now + -10;
  g.Game.TopHintDuration = 5000;
  g.Press(g.Grip(2), plat::TMouseButton::mbRight);
  EXPECT_TRUE(g.Game.CardsDragged.empty());
  EXPECT_EQ(g.Game.TopHintShownAt, g.now + -5000);
  // A left press on the same grip then drags piece 2 on its own.
  g.Press(g.Grip(2));
  EXPECT_EQ(g.Game.CardsDragged, TIntegers{2});
}

// Pieces stay put once a rotation is scheduled, and also while BClose is visible (the label is
// up).
TEST(TGame_MouseDownInPuzzle, NothingMovesOnceTheCardsAreToRotate) {
  CardPuzzleFixture g;
  g.Start();
  g.Game.CardsRotateAt = plat::Tick(g.now + 500);
  g.Press(g.Grip(2));
  EXPECT_TRUE(g.Game.CardsDragged.empty());
  g.Game.CardsRotateAt = {};
  g.Interface.SetObjectProperty("WGame_BClose", "Visible", "True");  // the label is up
  g.Press(g.Grip(2));
  EXPECT_TRUE(g.Game.CardsDragged.empty());
}

// With every piece at home, swapping the X of pieces 2 and 4 leaves every cell full but the puzzle
// unsolved.
TEST(TGame_CheckCompletePuzzle, OnlyEveryPieceInItsOwnCellSolves) {
  CardPuzzleFixture g;
  g.Start();
  for (int32_t n = 0; n < 20; ++n) g.PutHome(n);
  // Two cards swapped: every cell full, the puzzle unsolved.
  g.Piece(2).X = g.Cell(4).X, g.Piece(4).X = g.Cell(2).X;
  g.Game.CheckCompletePuzzle();
  EXPECT_FALSE(g.Game.CardsRotateAt.IsSet());
  g.PutHome(4);
  // Piece 2 is lifted away and then dropped on its cell, so the check runs from the drop itself.
  g.Piece(2).X = 400, g.Piece(2).Y = 100;
  g.Move(2, g.Cell(2));
  // On solving, times are armed relative to now: rotation at +1000, SequenceDue at +3000 and
  // MiniGameDone at +5000. The completion sound is due at +500.
  EXPECT_EQ(g.Game.CardsRotateAt, plat::Tick(g.now + 1000));
  EXPECT_EQ(g.Game.MiniGameDone, plat::Tick(g.now + 5000));
  EXPECT_EQ(g.Game.SequenceStep, 2187);
  EXPECT_EQ(g.Game.SequenceDue, plat::Tick(g.now + 3000));
  ASSERT_EQ(g.Sound.Effects.size(), 3u);  // picked up, dropped, the completion
  EXPECT_EQ(g.Sound.Effects[2].Event, "Quest1_OSStarted");
  EXPECT_EQ(g.Sound.Effects[2].Due, plat::Tick(g.now) + 500);
}

// A hint after the completion used to arm the rotation, the label and step 2187 again.
TEST(TGame_CheckCompletePuzzle, ArmsNothingOnceSolvedOrRotated) {
  // With every piece at home, the check does nothing if a rotation is already armed or the slots
  // are already hidden. SequenceStep keeps its sentinel 7, and MiniGameDone stays unset.
  for (const bool rotated : {false, true}) {
    SCOPED_TRACE(rotated ? "rotated" : "solved");
    CardPuzzleFixture g;
    g.Start();
    for (int32_t n = 0; n < 20; ++n) g.PutHome(n);
    if (rotated)
      g.Game.CardSlotsShown = false;
    else
      g.Game.CardsRotateAt = g.now + -5;
    g.Game.SequenceStep = 7;
    g.Game.CheckCompletePuzzle();
    EXPECT_EQ(g.Game.SequenceStep, 7);
    EXPECT_FALSE(g.Game.MiniGameDone.IsSet());
  }
}

// A frame at exactly CardsRotateAt does not start the rotation; the next tick does. For example,
// with rotation at now+1000, the start is now+1001 and the label is due at now+1801.
TEST(TGame_DrawPuzzle, TheRotationStartsOnTheFrameAfterItsTimeAndTheLabelFollows) {
  CardPuzzleFixture g;
  g.Start();
  g.Game.CardsRotateAt = plat::Tick(g.now + 1000);
  g.Shell.Frame = g.now + 1000;
  g.DrawFrame();
  EXPECT_EQ(g.Game.CardsRotateAt, plat::Tick(g.now + 1000));
  const plat::Tick start = g.now + 1001;
  g.Shell.Frame = start;
  g.DrawFrame();
  EXPECT_FALSE(g.Game.CardsRotateAt.IsSet());
  EXPECT_EQ(g.Game.CardLabelAt, plat::Tick(start + 800));
  EXPECT_FALSE(g.Game.CardSlotsShown);
  EXPECT_EQ(g.Piece(5).HideAt, plat::Tick(start));
  // The effect is named after the start tick in milliseconds, so each rotation gets a distinct
  // name in list Game1.
  const std::string name = "efCardsRotate.xml" + std::to_string(start.Ms());
  EXPECT_EQ(g.Effects.GetEffectsInList("Game1"), std::vector<std::string>{name});
  const TZanParticleEffect* effect = g.Effects.GetEffectFromList(name, "Game1");
  ASSERT_NE(effect, nullptr);
  const auto* path = dynamic_cast<const TZanPiecewiseFunc*>(effect->GetFunction(effect->IndexOfFunction("FPosition")));
  ASSERT_NE(path, nullptr);
  TZanPiecewiseFunc expected;
  expected.SetScript("Path  (225,475)  --\"0.8\" (400,300); Ending Stop;");
  EXPECT_EQ(path->TotalDuration, expected.TotalDuration);
  // The path is sampled past its 0.8 duration (3000) too, where Ending Stop must hold the end
  // point.
  for (uint32_t t : {0u, 400u, 800u, 3000u}) EXPECT_EQ(path->GetValue(t, false), expected.GetValue(t, false)) << t;
  for (const char* shown : {"WGame_TFTools", "WGame_BHint"}) EXPECT_EQ(g.Shown(shown), "True") << shown;
  for (const char* hidden : {"WGame_TFPuzzle", "WGame_BSkip", "WGame_BClose"}) EXPECT_EQ(g.Shown(hidden), "False") << hidden;
  EXPECT_EQ(g.Widget("WGame_TFTools_TFItems", "Top"), "597");

  // The pieces are drawn on the rotation's frame for the last time.
  g.ClearFrame();
  g.Shell.Frame = start + 1;
  g.DrawFrame();
  EXPECT_EQ(g.Pixel(g.Piece(2).X + 2, g.Piece(2).Y + 2), TRgb{});
  // BClose appears only strictly after CardLabelAt: start+800 still hides it, and start+801 shows
  // it.
  g.Shell.Frame = start + 800;
  g.Game.DrawPuzzleBeoreIntervace(CardPuzzleFixture::Frame);
  EXPECT_EQ(g.Shown("WGame_BClose"), "False");
  g.Shell.Frame = start + 801;
  g.Game.DrawPuzzleBeoreIntervace(CardPuzzleFixture::Frame);
  EXPECT_EQ(g.Shown("WGame_BClose"), "True");
  // This pixel inside CloseUpRect must have the colour drawn for the label.
  EXPECT_EQ(g.Pixel(g.Game.CloseUpRect.Left + 10, g.Game.CloseUpRect.Top + 10), (TRgb{0, 0, 255}));
}

// A rotation or a label due on the tick 0 read as none due: the solved cards never turned, or
// their label and its Close never came.
TEST(TGame_DrawPuzzle, TheRotationAndTheLabelComeOnTheFrameAfterTheirTimeAroundTheWrap) {
  // The due ticks are 0, the last tick (whose next tick wraps to 0) and 0 − 801 (whose label falls
  // due on tick 0). Each must still count as set.
  for (const plat::Tick due : {plat::Tick(0u), plat::Tick(0xFFFFFFFFu), plat::Tick(0u - 801)}) {
    SCOPED_TRACE(due.Ms());
    CardPuzzleFixture g;
    g.Start();
    g.Game.CardsRotateAt = plat::Tick(due);
    g.Shell.Frame = due;
    g.DrawFrame();
    EXPECT_TRUE(g.Game.CardSlotsShown);
    g.Shell.Frame = due + 1;
    g.DrawFrame();
    EXPECT_FALSE(g.Game.CardsRotateAt.IsSet());
    EXPECT_FALSE(g.Game.CardSlotsShown);
    const plat::Tick label = due + 801;
    EXPECT_EQ(g.Game.CardLabelAt, plat::Tick(label));
    g.Shell.Frame = label;
    g.Game.DrawPuzzleBeoreIntervace(CardPuzzleFixture::Frame);
    EXPECT_EQ(g.Shown("WGame_BClose"), "False");
    g.Shell.Frame = label + 1;
    g.Game.DrawPuzzleBeoreIntervace(CardPuzzleFixture::Frame);
    EXPECT_EQ(g.Shown("WGame_BClose"), "True");
  }
}

// A flight that ended on the tick 0 read as one without an end: the piece hung in the air and
// never landed.
TEST(TGame_DrawPuzzle, APieceFliesHomeAndLandsAtTheBottomOfThePile) {
  // Flights are placed on a puzzle-start tick and around the 32-bit wrap. From 0xFFFFFFFF, for
  // instance, the midpoint tick wraps to 249.
  const struct {
    const char* Name;
    bool FromStart;  // from the tick the puzzle started on
    uint32_t From;
  } flights[] = {{"ordinary", true, 0},
                 {"ends on the tick 0", false, 0u - 500},
                 {"halfway on the tick 0", false, 0u - 250},
                 {"starts on the tick 0", false, 0},
                 {"starts on the last tick", false, 0xFFFFFFFFu}};
  for (const auto& flight : flights) {
    SCOPED_TRACE(flight.Name);
    CardPuzzleFixture g;
    g.Start();
    const plat::Tick from = flight.FromStart ? g.now : plat::Tick(flight.From);
    TMiniGameCard& card = g.Piece(4);
    card.FromX = 100, card.FromY = 100, card.ToX = 190, card.ToY = 320;
    card.FlightStart = plat::Tick(from), card.FlightEnd = plat::Tick(from + 500);
    card.Flying = true;
    card.Movable = false;
    g.Shell.Frame = from + 250;
    g.DrawFrame();
    // Halfway through, the position is interpolated linearly: (100+190)/2 = 145 and (100+320)/2 =
    // 210.
    EXPECT_EQ(At(card), TPoint({145, 210}));
    EXPECT_TRUE(card.Flying);
    // The end tick is inclusive, so the card still flies at from+500 and lands on from+501.
    g.Shell.Frame = from + 500;
    g.DrawFrame();
    EXPECT_TRUE(card.Flying);
    g.Shell.Frame = from + 501;
    g.DrawFrame();
    EXPECT_EQ(At(card), TPoint({190, 320}));
    EXPECT_FALSE(card.Flying);
    // A landed piece moves to the front of Order, the bottom of the pile.
    EXPECT_EQ(g.Game.CardPuzzle.Order.front(), 4);
  }
}

// CardHighlight lists the piece under an opaque pointer pixel first, then its partners. Empty
// field gives an empty list.
TEST(TGame_DrawPuzzle, ThePieceUnderThePointerAndItsPartnersLightUp) {
  CardPuzzleFixture g;
  g.Start();
  g.Pointer = {22, 322};
  g.DrawFrame();
  EXPECT_EQ(g.Game.CardHighlight, (TIntegers{0, 1}));
  g.Pointer = {35, 322};  // piece 1's opaque half, piece 0's transparent one
  g.DrawFrame();
  EXPECT_EQ(g.Game.CardHighlight, (TIntegers{1, 0}));
  g.Pointer = {5, 5};
  g.DrawFrame();
  EXPECT_TRUE(g.Game.CardHighlight.empty());
}

// The puzzle as it starts: the first card's halves joined on the field over its slots, the other
// halves where the layout scatters them, one picked up and carried off its place; then, the cards
// turned, the label in its frame.
TEST(TGame_DrawPuzzle, GoldenFramesAtTheStartAndAtTheLabel) {
  CardPuzzleFixture g;
  g.Start();
  TempDir out;
  // Renders one frame at a given tick: the background is copied in, then the layer before the
  // interface is drawn, then the whole frame.
  const auto frame = [&](plat::Tick at) {
    g.Shell.Frame = at;
    g.Surfaces.MoveBits("BackGround", g.Frame);
    g.Game.DrawPuzzleBeoreIntervace(g.Frame);
    g.DrawFrame();
  };
  // Piece 6 is gripped and the pointer moved by (+37,−23), so the start frame shows it carried off
  // its place.
  g.Press(g.Grip(6));
  g.Pointer = {g.Pointer.X + 37, g.Pointer.Y - 23};
  frame(g.now);
  ExpectSurfaceGolden(g.Surfaces, g.Frame, "cards_start.png", out);
  // The piece is dropped before the rotation is created directly, and the frame 900 ms later is
  // compared with the label golden.
  g.Press(g.Pointer);
  g.Game.CreateRotateCards();
  frame(g.now + 900);
  ExpectSurfaceGolden(g.Surfaces, g.Frame, "cards_label.png", out);
}
