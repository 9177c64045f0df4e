#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "game/GameStates.h"
#include "game/MainGame.h"
#include "core/ZanLogEngine.h"
#include "graphics/ZanSurfaceEngine.h"
#include "interface/ZanForm.h"
#include "interface/ZanInterfaceEngine.h"
#include "interface/ZanProgress.h"
#include "platform/Display.h"
#include "shell/MainUnit.h"
#include "shell/ZanGameEngine.h"
#include "support/FileBytes.h"
#include "support/LogCapture.h"
#include "support/PictureWriter.h"
#include "support/ShellHarness.h"

namespace {

// Saves the frame presented last beside the other test output and compares it byte for byte
// with the golden picture of that name.
void ExpectPresentedFrame(const ShellHarness& shell, const std::string& name) {
  const std::string actual = ::testing::TempDir() + name;
  ASSERT_TRUE(shell.SavePresentedFrame(actual));
  const std::string golden = ReadBytes(std::string(GLOAM_FIXTURES_DIR) + "/golden/" + name);
  ASSERT_FALSE(golden.empty()) << "no golden picture; this frame is " << actual;
  EXPECT_TRUE(ReadBytes(actual) == golden) << "see " << actual;
}

const uint8_t* PixelAt(const TZanSurface& surface, int32_t x, int32_t y) {
  return &surface.Pixels[(size_t(y) * size_t(surface.Width) + size_t(x)) * 3];
}

// The harness after the first activation: the display is open and frames run.
class ShellFrame : public ::testing::Test {
protected:
  void SetUp() override {
    Shell.Focus();
    ASSERT_NE(Game, nullptr);
    ASSERT_NE(Shell.Engine().SurfaceEngine->DisplayDevice(), nullptr);
  }
  // The frame after the next 16 ms, with every later frame's handler drawing a fill of colour.
  void FillEachFrame(uint8_t red, uint8_t green, uint8_t blue) {
    Shell.SetHandler("_DrawMemorySurface_GamePlay", [this, red, green, blue] {
      const TRect all{0, 0, 800, 600};
      Shell.Engine().SurfaceEngine->DrawRectangle("MemorySurface", &all, TColor(red | green << 8 | blue << 16), 255);
    });
  }

  ShellHarness Shell;
};

}  // namespace

TEST(ShellCursorTable, KindAndTimeChooseThePictureAndHotSpot) {
  struct Case {
    uint8_t Kind;
    uint32_t Now;
    bool GearsWithItem;
    const char* Picture;
    TPoint HotSpot;
  };
  const Case cases[] = {
      {0, 5000, false, "Cursor.png", {0, 0}},          {1, 0, false, "CursorHand1.png", {15, 14}},
      {1, 1199, false, "CursorHand12.png", {15, 14}},  {1, 1200, false, "CursorHand1.png", {15, 14}},
      {2, 779, false, "CursorGears6.png", {43, 24}},   {2, 130, true, "CursorGears2.png", {13, -6}},
      {3, 1550, false, "CursorLupa16.png", {20, 14}},  {4, 0, false, "CursorL0.png", {6, 26}},
      {5, 520, false, "CursorR13.png", {70, 26}},      {6, 560, false, "CursorU12.png", {18, 4}},
      {7, 1000, false, "CursorD1.png", {21, 56}},      {7, 1040, false, "CursorD0.png", {21, 56}},
      {8, 77, false, "s2_8_CursorOn.png", {15, 15}},   {9, 1119, false, "CursorFL0.png", {10, 3}},
      {10, 40, false, "CursorFR1.png", {40, 3}},       {11, 1120 + 80, false, "CursorD2.png", {21, 56}},
      {12, 3360, false, "CursorF0.png", {22, 3}}, {13, 0, false, "Cursor.png", {0, 0}},
      {255, 0, false, "Cursor.png", {0, 0}},
  };
  const TCursorTable table;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.Kind) + " at " + std::to_string(c.Now));
    const TCursorChoice choice = table.Choose(c.Kind, plat::Tick(c.Now), c.GearsWithItem);
    ASSERT_NE(choice.Picture, nullptr);
    EXPECT_EQ(*choice.Picture, c.Picture);
    EXPECT_EQ(choice.HotSpot, c.HotSpot);
  }
  // Frame 0 holds for three 40 ms steps of each swing: 1040, 1080 and the next cycle's 0.
  std::vector<int32_t> frames;
  for (uint32_t now = 0; now < 1120; now += 40) frames.push_back(TCursorTable::DirectionFrame(plat::Tick(now)));
  const std::vector<int32_t> swing = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13,
                                      12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 0};
  EXPECT_EQ(frames, swing);
}

TEST(ShellFadeVeil, ThinsLinearlyFromStartToEnd) {
  struct Case {
    uint32_t Now;
    uint8_t Opacity;
  };
  // 650 ms from 1000: just after the start nearly black, halfway 127 (v = 127.5 rounds to 128).
  const Case cases[] = {{999, 0}, {1000, 0}, {1001, 255}, {1325, 127}, {1649, 0}, {1650, 0}, {9000, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Now);
    EXPECT_EQ(FadeVeilOpacity(plat::Tick(1000), plat::Tick(1650), plat::Tick(c.Now)), c.Opacity);
  }
  // A fade that crosses the wrap of the tick, before and after it.
  const plat::Tick start(0xFFFFFF80u);
  EXPECT_EQ(FadeVeilOpacity(start, start + 200, start + 100), 127);
  EXPECT_EQ(FadeVeilOpacity(start, start + 200, start + 150), 64);
  EXPECT_EQ(FadeVeilOpacity(start, start + 200, start + 200), 0);
}

TEST_F(ShellFrame, AFadeShowsNoNewFrameAtItsStartThenThinsAndEnds) {
  FillEachFrame(200, 200, 200);
  Game->State = game_state::GamePlay;
  Shell.Frames(1);
  std::vector<uint8_t> rgb;
  int32_t width = 0, height = 0;
  ASSERT_TRUE(Shell.PresentedFrame(rgb, width, height));
  EXPECT_NEAR(rgb[0], 200, 1);

  FillEachFrame(0, 0, 250);
  // The fade starts 200 ms before the tick wraps and ends 450 ms after it.
  const uint32_t start = 0xFFFFFFFFu - 199;
  Shell.Clock().SetTick(start - ShellHarness::FrameMs);
  Game->Fading = 1;
  Game->FadeStart = plat::Tick(start);
  Game->FadeEnd = plat::Tick(start) + 650;
  Shell.Frames(1);  // now = FadeStart: the back buffer keeps the grey frame
  ASSERT_TRUE(Shell.PresentedFrame(rgb, width, height));
  EXPECT_NEAR(rgb[0], 200, 1);
  EXPECT_NEAR(rgb[2], 200, 1);
  Shell.Clock().SetTick(start + 325);
  Shell.Pass();  // halfway: the blue under a veil of 127
  ASSERT_TRUE(Shell.PresentedFrame(rgb, width, height));
  EXPECT_EQ(rgb[0], 0);
  EXPECT_NEAR(rgb[2], 250 * 128 / 255, 2);
  EXPECT_EQ(Game->Fading, 1);
  Shell.Clock().SetTick(start + 650);
  Shell.Pass();
  EXPECT_EQ(Game->Fading, 0);
  ASSERT_TRUE(Shell.PresentedFrame(rgb, width, height));
  EXPECT_NEAR(rgb[2], 250, 1);
}

TEST_F(ShellFrame, LoadingScreenSetsTheBarAndDrawsItsStepsOnce) {
  struct Case {
    int32_t Percent;
    int32_t Position;
    int32_t Steps;
  };
  const Case cases[] = {{10, 2, 2}, {30, 4, 5}, {50, 8, 8}, {95, 14, 15}, {100, 15, 16}};
  TZanGameEngine& engine = Shell.Engine();
  const auto* bar = dynamic_cast<const TZanLiteProgress*>(engine.InterfaceEngine->GetObjectByName("WLoading_LPLoading"));
  ASSERT_NE(bar, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Percent);
    engine.LoadSceneTimerProc(c.Percent);
    EXPECT_EQ(bar->Position, c.Position);
    EXPECT_FALSE(bar->Visible());
    const TZanSurface& memory = Shell.MemorySurface();
    int32_t steps = 0;
    for (int32_t i = 0; i < 20; ++i) steps += PixelAt(memory, 240 + 20 * i + 4, 522)[0] == 240 ? 1 : 0;
    EXPECT_EQ(steps, c.Steps);
    EXPECT_TRUE(Shell.LogContains("LoadSceneTimerProc(" + std::to_string(c.Percent) + ") "));
  }
  // The same percentage again draws nothing: what was drawn over stays.
  const TRect all{0, 0, 800, 600};
  engine.SurfaceEngine->DrawRectangle("MemorySurface", &all, 0, 255);
  engine.LoadSceneTimerProc(100);
  EXPECT_EQ(PixelAt(Shell.MemorySurface(), 244, 522)[0], 0);
}

// The loading bar's steps were held to the frames' pace on a display that paces its frames:
// a load of many short steps waited up to a frame's time at each one.
TEST(ShellLoadingBar, StepsAreShownAtOnceWhereFramesArePaced) {
  ShellHarnessOptions options;
  options.ShowsWindow = true;
  ShellHarness shell(options);
  plat::SetPresentWaitsForVsync(true);
  shell.Focus();
  plat::SetPresentWaitsForVsync(false);
  TZanGameEngine& engine = shell.Engine();
  const plat::Display* display = engine.SurfaceEngine->DisplayDevice();
  ASSERT_NE(display, nullptr);
  ASSERT_TRUE(display->PacesPresentations());
  const int32_t waitsBefore = display->PacedWaits();
  for (const int32_t percent : {10, 15, 30, 40, 50, 85, 90}) engine.LoadSceneTimerProc(percent);
  EXPECT_EQ(display->PacedWaits(), waitsBefore);
}

TEST_F(ShellFrame, GoldenLoadingScreenAtHalfWay) {
  Shell.Engine().LoadSceneTimerProc(50);
  ExpectPresentedFrame(Shell, "shell_loading_50.png");
}

TEST_F(ShellFrame, GoldenMidFadeWithTheHandCursor) {
  Shell.SetHandler("_DrawMemorySurface_GamePlay",
                   [this] { Shell.Engine().SurfaceEngine->MoveBits("WLoading.jpg", "MemorySurface"); });
  Game->State = game_state::GamePlay;
  Game->CursorKind = 1;
  Shell.Move(400, 300);
  const uint32_t start = Shell.Clock().TickMs() + ShellHarness::FrameMs;
  Game->Fading = 1;
  Game->FadeStart = plat::Tick(start);
  Game->FadeEnd = plat::Tick(start) + 650;
  Shell.Clock().SetTick(start + 400);
  Shell.Pass();
  ExpectPresentedFrame(Shell, "shell_fade_hand_cursor.png");
}

TEST_F(ShellFrame, TheSoftwareCursorFollowsStateKindAndPenalty) {
  FillEachFrame(0, 0, 0);
  Game->State = game_state::GamePlay;
  Game->CursorKind = 3;
  Shell.Move(100, 100);
  EXPECT_EQ(CursorPicture.rfind("CursorLupa", 0), 0u) << CursorPicture;
  EXPECT_EQ(CursorHotSpot, (TPoint{20, 14}));
  // The 8 x 8 cursor pictures are red with a clear top-left corner, drawn at the hot spot.
  EXPECT_EQ(PixelAt(Shell.MemorySurface(), 100 - 20 + 1, 100 - 14 + 1)[0], 200);
  EXPECT_EQ(PixelAt(Shell.MemorySurface(), 100 - 20, 100 - 14)[0], 0);

  // Outside the states with a cursor table the arrow stays, whatever the kind.
  Game->State = game_state::Menu;
  Shell.Frames(1);
  EXPECT_EQ(PixelAt(Shell.MemorySurface(), 101, 101)[0], 200);

  // While a penalty runs in its search no cursor is drawn; its end restores the pointer.
  Game->State = game_state::MiniGame;
  Game->MousePenaltyScene = Game->CurrentScene;
  Game->MousePenaltyEnd = plat::Tick(Shell.Clock().TickMs()) + 100;
  Shell.Frames(1);
  EXPECT_EQ(PixelAt(Shell.MemorySurface(), 101, 101)[0], 0);
  // The frame that ends it puts the pointer at the corner (the cursor is drawn there), then
  // gives the handlers their pointer back.
  Shell.Frames(6);
  EXPECT_FALSE(Game->MousePenaltyEnd.IsSet());
  EXPECT_EQ(MousePos, (TPoint{100, 100}));
  Game->State = game_state::GamePlay;
  Game->CursorKind = 3;  // the search's pointer moves set their own
  Shell.Frames(1);
  EXPECT_EQ(PixelAt(Shell.MemorySurface(), 100 - 20 + 1, 100 - 14 + 1)[0], 200);
}

namespace {

// Each pointer picture of the content in its own green, so a picture shows which file it came
// from; the one named broken is not a picture at all.
ShellHarnessOptions CursorsInTheirOwnColours(const std::string& broken) {
  ShellHarnessOptions options;
  const std::vector<std::string> names = ShellContent::CursorNames();
  for (size_t i = 0; i < names.size(); ++i) {
    std::vector<uint8_t> rgb(8 * 8 * 3, 0), alpha(8 * 8, 255);
    for (size_t p = 0; p < 64; ++p) rgb[p * 3 + 1] = uint8_t(i + 1);
    alpha[0] = 0;
    options.Content.PackedFiles.push_back({names[i], names[i] == broken ? "not a picture" : WriteRgbPng(8, 8, rgb, alpha)});
  }
  return options;
}

uint8_t GreenOf(const std::string& cursor) {
  const std::vector<std::string> names = ShellContent::CursorNames();
  return uint8_t(std::find(names.begin(), names.end(), cursor) - names.begin() + 1);
}

// The lines of the program's own log that name name.
size_t LinesNaming(const std::string& name) {
  const std::vector<std::string> messages = LogFileMessages(*LogEngine().CurrentLog);
  return size_t(std::count_if(messages.begin(), messages.end(),
                              [&](const std::string& m) { return m.find(name) != std::string::npos; }));
}

}  // namespace

// Start-up loads only the arrow of the pointer's pictures; each other one is loaded from its own
// file by the frame that first chooses it, and drawn that frame.
TEST(ShellCursorPictures, AreLoadedFromTheirOwnFilesByTheFrameThatFirstChoosesThem) {
  ShellHarness shell(CursorsInTheirOwnColours(""));
  shell.Focus();
  ASSERT_NE(Game, nullptr);
  TZanSurfaceEngine& surfaces = *shell.Engine().SurfaceEngine;
  for (const std::string& name : ShellContent::CursorNames())
    EXPECT_EQ(surfaces.GetSurfaceIndexByName(name) >= 0, name == "Cursor.png") << name;

  uint8_t kind = 0;
  shell.SetHandler("_DrawMemorySurface_GamePlay", [&] {
    surfaces.FillSurfaceByValue("MemorySurface", 0);
    Game->CursorKind = kind;
  });
  Game->State = game_state::GamePlay;
  shell.Move(300, 200);
  const std::vector<std::pair<uint8_t, std::string>> rows = {
      {1, "CursorHand"}, {2, "CursorGears"}, {3, "CursorLupa"}, {4, "CursorL"}, {5, "CursorR"}, {6, "CursorU"},
      {7, "CursorD"},    {9, "CursorFL"},    {10, "CursorFR"},  {12, "CursorF"}, {0, "Cursor.png"}};
  for (const auto& [rowKind, stem] : rows) {
    SCOPED_TRACE(stem);
    kind = rowKind;
    shell.Frames(1, 137);
    const std::string chosen = CursorPicture;
    ASSERT_EQ(chosen.rfind(stem, 0), 0u) << chosen;
    const TZanSurface* picture = surfaces.FindSurface(chosen);
    ASSERT_NE(picture, nullptr) << chosen;
    EXPECT_EQ(picture->Width, 8);
    EXPECT_EQ(picture->Height, 8);
    EXPECT_EQ(picture->Alpha[0], 0);
    EXPECT_EQ(picture->Pixels[(9 * 3) + 1], GreenOf(chosen)) << chosen;
    // Drawn at the hot spot the same frame: its second pixel of the second row.
    EXPECT_EQ(PixelAt(shell.MemorySurface(), 300 - CursorHotSpot.X + 1, 200 - CursorHotSpot.Y + 1)[1], GreenOf(chosen));
  }
}

// A pointer picture the content cannot give is looked for once and reported once, not on every
// frame that chooses it; the frame draws no pointer then.
TEST(ShellCursorPictures, OneTheContentCannotGiveIsLookedForOnce) {
  ShellHarness shell(CursorsInTheirOwnColours("CursorHand1.png"));
  shell.Focus();
  ASSERT_NE(Game, nullptr);
  shell.SetHandler("_DrawMemorySurface_GamePlay", [] { Game->CursorKind = 1; });
  Game->State = game_state::GamePlay;
  shell.Move(300, 200);
  size_t reported = 0;
  for (int frame = 0; frame < 3; ++frame) {
    SCOPED_TRACE(frame);
    // The first of the hand's twelve pictures shows in the first 100 ms of each 1200.
    shell.Frames(1, 1200 - shell.Clock().TickMs() % 1200 + 50);
    ASSERT_EQ(CursorPicture, "CursorHand1.png");
    if (frame == 0) reported = LinesNaming("CursorHand1.png");
    EXPECT_EQ(LinesNaming("CursorHand1.png"), reported);
  }
  EXPECT_GT(reported, 0u);
  EXPECT_EQ(shell.Engine().SurfaceEngine->GetSurfaceIndexByName("CursorHand1.png"), -1);
}

// The penalty's end was compared plainly with the frame tick: a penalty due just before the
// clock wrapped and still set on a frame after it stayed on for 49.7 days, with no cursor and
// no clicks or moves for the windows.
TEST_F(ShellFrame, APenaltyEndsOnTheFirstFrameAtItsEndAcrossTheWrap) {
  constexpr uint32_t Penalty = 6000;
  Game->State = game_state::MiniGame;
  Game->MousePenaltyScene = Game->CurrentScene;
  // Due on the last tick before the wrap, on 0 and on 1; and armed on the last tick itself.
  for (const uint32_t armed : {0u - Penalty - 1, 0u - Penalty, 0u - Penalty + 1, 0xFFFFFFFFu}) {
    const uint32_t end = armed + Penalty;
    // The frame on the end itself, and one that comes 304 ms late.
    for (const uint32_t late : {0u, 304u}) {
      SCOPED_TRACE(std::to_string(armed) + " + " + std::to_string(late));
      Game->MousePenaltyEnd = plat::Tick(armed) + Penalty;
      Shell.Clock().SetTick(end - 1);
      Shell.Pass();
      EXPECT_TRUE(Game->MousePenaltyEnd.IsSet());
      Shell.Clock().SetTick(end + late);
      Shell.Pass();
      EXPECT_FALSE(Game->MousePenaltyEnd.IsSet());
    }
  }
}

TEST_F(ShellFrame, APenaltyEndsWithoutASceneAndTheDragSignNeedsASelectedPiece) {
  Game->State = game_state::MiniGame;
  Game->CurrentScene = -1;
  Game->MousePenaltyEnd = plat::Tick(Shell.Clock().TickMs()) + ShellHarness::FrameMs;
  Game->HOMode = 1;
  Game->HOSelected = 2;  // past the list: nothing to draw
  Shell.Frames(1);
  EXPECT_FALSE(Game->MousePenaltyEnd.IsSet());
  for (const std::string& line : Shell.Log()) {
    EXPECT_EQ(line.find("Game2_"), std::string::npos) << line;
    EXPECT_EQ(line.find("TGame.DrawPlus"), std::string::npos) << line;
  }
  TMiniGameKontur piece;
  piece.X = 300;
  piece.Y = 200;
  piece.CentreX = 7;
  piece.CentreY = 9;
  Game->HOFindList = {piece, piece, piece};
  Shell.Frames(1);
  // The green plus in its black rim at the piece's centre of mass.
  const uint8_t* centre = PixelAt(Shell.MemorySurface(), 307, 209);
  EXPECT_EQ(centre[0], 0);
  EXPECT_GE(centre[1], 127);
  EXPECT_EQ(centre[2], 0);
  const uint8_t* rim = PixelAt(Shell.MemorySurface(), 298, 209);
  EXPECT_EQ((std::vector<uint8_t>{rim[0], rim[1], rim[2]}), (std::vector<uint8_t>{0, 0, 0}));
}

// With the glasses on, a silhouette piece in hand is the search's pointer. The pause opened over
// the search, and the title it leads to, drew no pointer at all while the piece was held.
TEST_F(ShellFrame, APieceInHandHidesThePointerInItsSearchAlone) {
  for (const char* state : {"MiniGame", "Menu", "Title"})
    Shell.SetHandler(std::string("_DrawMemorySurface_") + state, [this] {
      const TRect all{0, 0, 800, 600};
      Shell.Engine().SurfaceEngine->DrawRectangle("MemorySurface", &all, 0, 255);
    });
  Shell.Move(100, 100);
  Game->HOMode = 1;
  Game->HOSelected = 0;
  Game->HOFindList = {TMiniGameKontur{}};
  for (const uint8_t state : {game_state::MiniGame, game_state::Menu, game_state::Title}) {
    SCOPED_TRACE(int(state));
    Game->State = state;
    Shell.Frames(1);
    EXPECT_EQ(PixelAt(Shell.MemorySurface(), 101, 101)[0], state == game_state::MiniGame ? 0 : 200);
  }
}

TEST_F(ShellFrame, PlayDemoTicksTheStateBeforeTheWidgets) {
  TZanGameEngine& engine = Shell.Engine();
  bool formTickedFirst = false;
  const auto probe = [&] {
    const TZanForm* top = engine.InterfaceEngine->GetTopModal();
    formTickedFirst = top != nullptr && top->TickedSinceShown();
  };
  Shell.SetHandler("_TickTimer_PlayDemo", probe);
  Shell.SetHandler("_TickTimer_Title", probe);
  for (const uint8_t state : {game_state::PlayDemo, game_state::Title}) {
    SCOPED_TRACE(int(state));
    engine.InterfaceEngine->HideModalList();
    engine.InterfaceEngine->ShowModal("WLoading");
    Game->State = state;
    Shell.Frames(1);
    EXPECT_EQ(formTickedFirst, state != 8);
  }
}

// The pause was compared in 64 bits: a track that ended just before the clock wrapped left
// the playlist waiting for 49.7 days.
TEST_F(ShellFrame, PlaylistMovesOnAfterAPauseThatCrossesTheWrap) {
  Game->Playlist = {{"First.ogg", 1000}, {"Second.ogg", 0}};
  Game->PlaylistIndex = 0;
  const uint32_t ended = 0xFFFFFFFFu - 499;
  Game->PlaylistTrackStart = plat::Tick(ended);
  Shell.Clock().SetTick(ended + 1000);  // 500 after the wrap
  Shell.Pass();
  EXPECT_EQ(Game->PlaylistIndex, 0);
  Shell.Clock().SetTick(ended + 1001);
  Shell.Pass();
  EXPECT_EQ(Game->PlaylistIndex, 1);
  EXPECT_FALSE(Game->PlaylistTrackStart.IsSet());
}

TEST_F(ShellFrame, PlaylistMovesOnOnlyOnceTheTrackAndItsPauseAreOver) {
  TZanGameEngine& engine = Shell.Engine();
  Game->Playlist = {{"First.ogg", 1000}, {"Second.ogg", 0}};
  Game->PlaylistIndex = 0;
  const uint32_t ended = Shell.Clock().TickMs();
  Game->PlaylistTrackStart = plat::Tick(ended);
  Shell.Clock().SetTick(ended + 1000);
  Shell.Pass();
  EXPECT_EQ(Game->PlaylistIndex, 0);
  Shell.Clock().SetTick(ended + 1001);
  Shell.Pass();
  EXPECT_EQ(Game->PlaylistIndex, 1);
  EXPECT_FALSE(Game->PlaylistTrackStart.IsSet());
  // Past the last entry the list starts again; an index past it, or no list, is left alone.
  Game->PlaylistTrackStart = Shell.Clock().GetTick();
  Game->PlaylistPauseSkipped = true;
  Shell.Frames(1);
  EXPECT_EQ(Game->PlaylistIndex, 0);
  EXPECT_FALSE(Game->PlaylistPauseSkipped);
  Game->PlaylistIndex = 5;
  Game->PlaylistTrackStart = Shell.Clock().GetTick();
  Game->PlaylistPauseSkipped = true;
  Shell.Frames(1);
  EXPECT_EQ(Game->PlaylistIndex, 5);
  Game->Playlist.clear();
  Game->PlaylistIndex = 0;
  Shell.Frames(1);
  EXPECT_TRUE(Game->PlaylistPauseSkipped);
  EXPECT_EQ(engine.PrevFrameTime.Ms(), engine.FrameTime().Ms());
}

TEST_F(ShellFrame, TheDebugOverlayNeedsTheDebugCode) {
  FillEachFrame(0, 0, 0);
  Game->State = game_state::GamePlay;
  TZanGameEngine& engine = Shell.Engine();
  engine.DebugOverlay = true;
  Shell.Move(700, 500);
  std::vector<uint8_t> rgb;
  int32_t width = 0, height = 0;
  ASSERT_TRUE(Shell.PresentedFrame(rgb, width, height));
  EXPECT_TRUE(std::all_of(rgb.begin(), rgb.begin() + 800 * 3 * 80, [](uint8_t v) { return v == 0; }));
  engine.DebugMode = DebugModeCode;
  Shell.Frames(1);
  ASSERT_TRUE(Shell.PresentedFrame(rgb, width, height));
  EXPECT_TRUE(std::any_of(rgb.begin(), rgb.begin() + 800 * 3 * 80, [](uint8_t v) { return v == 255; }));
}
