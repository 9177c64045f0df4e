/*
 * Checks how pointer movement drives the bottom panel, the item held in hand and the dragged
 * silhouette piece in a hidden-object mini game. Each test sets the pointer and calls
 * MouseMoveInGame or MouseMoveInMiniGame, then reads the panel ticks, positions and effect frames;
 * time moves on when the shell's frame counter is raised.
 */
#include <gtest/gtest.h>

#include <string>

#include "effects/ZanFXParticles.h"
#include "game/GameStates.h"
#include "game/MainGame.h"
#include "support/SceneClickFixture.h"

namespace {

struct MoveGame : SceneClickFixture {
  MoveGame() { s = Enter("m", ""); }
  void MoveTo(int32_t x, int32_t y) {
    Pointer = {x, y};
    Game.MouseMoveInGame();
  }
  int32_t s = 0;
};

}  // namespace

TEST(TGame_MouseMoveInGame, TheBottomEdgeOpensThePanelAndLeavingItArmsTheClose) {
  MoveGame g;
  // The edge is probed from both sides: y 592 is still above it, x 100 lies outside its span, and
  // only (101, 593) starts the opening at the current tick.
  g.MoveTo(400, 592);
  EXPECT_FALSE(g.Game.PanelOpenStart.IsSet());
  g.MoveTo(100, 595);
  EXPECT_FALSE(g.Game.PanelOpenStart.IsSet());
  g.MoveTo(101, 593);
  EXPECT_EQ(g.Game.PanelOpenStart, plat::Tick(g.Now()));
  // Open, done sliding and without holds.
  g.Game.PanelOpenStart = {};
  g.Game.PanelOpen = 1;
  // With the panel open, y 520 still counts as over it and y 519 is the first row that arms the
  // close.
  g.MoveTo(400, 520);
  EXPECT_FALSE(g.Game.PanelLeftAt.IsSet());
  g.MoveTo(400, 519);
  EXPECT_EQ(g.Game.PanelLeftAt, plat::Tick(g.Now()));
  // Moving the frame on by 100 lets the next check show the armed tick is kept, not restamped: it
  // reads now minus 100.
  g.Shell.Frame += 100;
  g.MoveTo(400, 560);  // back over the panel, not at the edge: the close stays armed
  EXPECT_EQ(g.Game.PanelLeftAt, g.Now() + -100);
  g.MoveTo(400, 599);
  EXPECT_FALSE(g.Game.PanelLeftAt.IsSet());
  g.Game.PanelHolds = {plat::Tick(g.Now() + 1000)};
  g.MoveTo(90, 300);
  EXPECT_FALSE(g.Game.PanelLeftAt.IsSet());  // a hold keeps it
}

TEST(TGame_MouseMoveInGame, TheHeldItemFollowsThePointer) {
  MoveGame g;
  TLevelItem item;
  g.Game.ItemInHand = &item;
  g.Game.ItemInHandOffsetX = 8;
  g.Game.ItemInHandOffsetY = 6;
  // The corner is the pointer minus the grab offset: (300 - 8, 200 - 6) = (292, 194).
  g.MoveTo(300, 200);
  EXPECT_EQ(item.PicturePos, (TPoint{292, 194}));
  // Cleared so the game keeps no pointer to the local item once it leaves scope.
  g.Game.ItemInHand = nullptr;
}

TEST(TGame_MouseMoveInGame, TheFireMonitorKeepsThePanelShut) {
  SceneClickFixture g;
  g.Enter("s3_2_1", "");
  g.Pointer = {400, 595};
  g.Game.MouseMoveInGame();
  EXPECT_FALSE(g.Game.PanelOpenStart.IsSet());
}

TEST(TGame_MouseMoveInMiniGame, ACompleteSceneOpensAndClosesThePanelAtOnce) {
  MoveGame g;
  g.s = g.Enter("s1_7_1", "");  // the one hidden-object scene whose panel may close
  g.Game.State = game_state::MiniGame;
  g.Pointer = {400, 595};
  g.Game.MouseMoveInMiniGame();
  EXPECT_FALSE(g.Game.PanelOpenStart.IsSet());  // not complete
  g.Game.Scenes[static_cast<size_t>(g.s)].Complete = 1;
  g.Game.MouseMoveInMiniGame();
  EXPECT_EQ(g.Game.PanelOpenStart, plat::Tick(g.Now()));
  g.Game.PanelOpenStart = {};
  g.Game.PanelOpen = 1;
  g.Game.PanelKeepOpenUntil = {};
  g.Pointer = {400, 560};
  g.Game.MouseMoveInMiniGame();
  EXPECT_EQ(g.Game.PanelOpen, 1);
  // x 701 lies outside the panel's span, so the complete scene closes it on the same move.
  g.Pointer = {701, 560};
  g.Game.MouseMoveInMiniGame();
  EXPECT_EQ(g.Game.PanelOpen, 0);
}

TEST(TGame_MouseMoveInMiniGame, TheSelectedSilhouettePieceAndItsFramesFollowThePointer) {
  MoveGame g;
  g.Game.State = game_state::MiniGame;
  g.Game.HOMode = 1;
  g.Game.HOSelected = 1;
  TMiniGameKontur other;
  TMiniGameKontur piece;
  piece.FileName = "k.png";
  piece.Width = 20;
  piece.Height = 10;
  // HOSelected indexes this list, so only the second entry follows the pointer and the first stays
  // at 0.
  g.Game.HOFindList = {other, piece};
  g.Game.DragOffsetX = 5;
  g.Game.DragOffsetY = 4;
  g.Effects.AddEffectToList("Ek.png", "Game2_m", "efStarOnQuest.xml", g.Now(), 0, 0);
  g.Effects.AddEffectToList("E0k.png", "Game2_m", "efStarOnQuest.xml", g.Now(), 0, 0);
  g.Pointer = {300, 200};
  g.Game.MouseMoveInMiniGame();
  const TMiniGameKontur& moved = g.Game.HOFindList[1];
  EXPECT_EQ(moved.X, 295);
  EXPECT_EQ(moved.Y, 196);
  for (const char* name : {"Ek.png", "E0k.png"}) {
    SCOPED_TRACE(name);
    const TZanParticleEffect* frame = g.Effects.GetEffectFromList(name, "Game2_m");
    ASSERT_NE(frame, nullptr);
    // Each frame sits at the piece's centre plus 16: 295 + 20/2 + 16 and 196 + 10/2 + 16.
    EXPECT_EQ(frame->X, 295 + 10 + 16);
    EXPECT_EQ(frame->Y, 196 + 5 + 16);
  }
  EXPECT_EQ(g.Game.HOFindList[0].X, 0);
  g.Game.HOSelected = -1;
  g.Pointer = {100, 100};
  g.Game.MouseMoveInMiniGame();
  EXPECT_EQ(g.Game.HOFindList[1].X, 295);
}
