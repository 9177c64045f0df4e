/*
 * Tests the Puzzle3 minigame over scene s4_4. The fixture packs single-colour pictures for the
 * plates, pieces, panel and button, registers the effects, adds the scene with its zone and closed
 * way, then creates and renders the plate surfaces before StartPuzzle3. Tests set plate steps,
 * place the pointer and press a mouse button through MouseDownInPuzzle3, or move the shell's frame
 * tick and call TickPuzzle3 or DrawPuzzle3. They then check the steps, the completion state, the
 * way opened, the closing, and the panel's height, which is read back from drawn pixels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "game/MainGame.h"
#include "platform/Input.h"
#include "support/LogCapture.h"
#include "support/ScenePlayFixture.h"

namespace {

// The loading test expects plate 6 to take the seventh name prefixed with "R", and to sit at 213
// and 42 as in that name.
constexpr const char* PlatePictures[] = {
    "S_4_4_4_1_plast1_403_123.png", "S_4_4_4_1_plast2_299_44.png", "S_4_4_4_1_plast3_408_11.png",
    "S_4_4_4_1_plast4_224_50.png",  "S_4_4_4_1_plast5_175_94.png", "S_4_4_4_1_plast6_249_179.png",
    "S_4_4_4_1_plast7_213_42.png"};
// Each piece is a 2 x 2 picture; the loading test expects plate 6's PieceX to be 264, as in the
// seventh name.
constexpr const char* PiecePictures[] = {"s4_4_Pie_01_503_223.png", "s4_4_Pie_02_393_136.png", "s4_4_Pie_03_519_117.png",
                                         "s4_4_Pie_04_306_131.png", "s4_4_Pie_05_282_200.png", "s4_4_Pie_06_322_254.png",
                                         "s4_4_Pie_07_264_93.png"};

// Puzzle3 over scene s4_4: plates of 20 x 10 (opaque), a red panel of 10 x 250 at (192, 25),
// the button and the laser in the scene. The plates keep the positions of the game's table,
// so plate 6's square overlaps plate 3.
class Puzzle3Test : public ::testing::Test {
protected:
  // Order matters: files are packed before the scene and surfaces are made, and each plate is
  // rendered before StartPuzzle3.
  Puzzle3Test() {
    std::vector<PackedEntry> files = {{"s4_4_panel.jpg", WriteJpeg(8, 8, std::vector<uint8_t>(8 * 8 * 3, 0))},
                                      {"s4_4_4_1_panel.png", ScenePlayFixture::SolidPng(10, 250, 255, 0, 0)},
                                      {"S_4_4_4_1_knopkOff_320_162.png", ScenePlayFixture::SolidPng(4, 4, 0, 255, 0)},
                                      {"S_4_4_4_1_knopkaOn_320_162.png", ScenePlayFixture::SolidPng(4, 4, 0, 0, 255)},
                                      {"s2_8_CursorOn.png", ScenePlayFixture::SolidPng(4, 4, 255, 255, 255)}};
    // Each plate is fully opaque at 20 x 10, so any point of its picture counts as a hit on it.
    for (const char* plate : PlatePictures) files.push_back({plate, ScenePlayFixture::SolidPng(20, 10, 200, 200, 0)});
    for (const char* piece : PiecePictures) files.push_back({piece, ScenePlayFixture::SolidPng(2, 2, 0, 200, 200)});
    F.Repack(files);
    for (const char* effect : {"efs0_1_Laser.xml", "efPictPanel4_4From.xml", "efPictPanel4_4To.xml"}) F.RegisterEffect(effect);
    Scene = F.AddScene("s4_4", R"xml(<Zones><Zone ZonesID="Zone_S4_4_PanelPuzzle3" Poligon1="(1,1)(9,1)(9,9)" Enable="True"/></Zones>
      <Perehods><Perehod ItemsID="s4_4-s4_8" SceneID="s4_8" Enable="False" Visible="False" Poligon1="(1,1)(9,1)(9,9)"/></Perehods>)xml");
    // An effect list is added only when the lookup returns a negative index, so a list that
    // already exists is not duplicated.
    for (const char* list : {"Game0_s4_4", "Game1_s4_4"})
      if (F.Effects.GetEffectListIndexByName(list) < 0) F.Effects.AddEffectList(list);
    // The 800 x 600 target that PanelRows clears and draws into.
    F.Surfaces.CreateSurface("Frame", 800, 600, "", 0, true, 255);
    F.Interface.AddObject("WGame_BSkip", "", "TZanLabel");
    // The game reads the button through this pointer, so Click only has to set Button before
    // pressing.
    G().Services.MouseButton = &Button;
    G().CreatePuzzle3Surfaces();
    for (TPuzzle3Plate& plate : G().Puzzle3Plates) G().RenderPuzzle3Plate(plate);  // as the launch does
    G().StartPuzzle3();
  }

  TGame& G() { return F.Game; }
  // True while WMessageWindow is among the open modal windows.
  bool MessageShown() const {
    const auto& open = F.Interface.ModalList();
    return std::any_of(open.begin(), open.end(), [](const auto* w) { return w->Name() == "WMessageWindow"; });
  }
  plat::Tick Now() const { return F.Shell.Frame; }
  // Times are offsets from the fixture's Start rather than from the current frame, so At(1001 +
  // ms) is absolute.
  void At(uint32_t ms) { F.Shell.Frame = Start + ms; }
  TPuzzle3Plate& Plate(size_t i) { return G().Puzzle3Plates.at(i); }
  void PointAtCentre(size_t i) { F.Pointer = {Plate(i).X + Plate(i).Width / 2, Plate(i).Y + Plate(i).Height / 2}; }
  void Click(plat::TMouseButton button) {
    Button = button;
    G().MouseDownInPuzzle3();
  }
  // The rows the red panel covers in column 200 of a fresh frame, as (first, last).
  std::pair<int32_t, int32_t> PanelRows() {
    F.Surfaces.FillSurfaceByValue("Frame", 0);
    G().DrawPuzzle3("Frame", 0, 0);
    const TZanSurface& frame = *F.Surfaces.FindSurface("Frame");
    int32_t first = -1, last = -1;
    for (int32_t y = 0; y < frame.Height; ++y) {
      // The row start is y times RowBytes, plus 3 bytes per pixel for the 200 columns before this
      // one.
      const uint8_t* p = &frame.Pixels[static_cast<size_t>(y * frame.RowBytes() + 200 * 3)];
      if (p[0] != 255) continue;
      if (first < 0) first = y;
      last = y;
    }
    return {first, last};
  }
  // Steps go to plates in order from plate 0, and plates past the list keep their steps.
  void SetSteps(std::initializer_list<int32_t> steps) {
    size_t i = 0;
    for (int32_t s : steps) Plate(i++).Step = s;
  }

  ScenePlayFixture F;
  int32_t Scene = -1;
  plat::TMouseButton Button = plat::TMouseButton::mbLeft;
  // Declared after F, so it captures F's starting frame.
  const plat::Tick Start = F.Shell.Frame;
};

TEST_F(Puzzle3Test, LoadingSizesEveryPlatesRotatedSquareAroundItsCentre) {
  ASSERT_EQ(G().Puzzle3Plates.size(), 7u);
  const TPuzzle3Plate& plate = Plate(6);
  EXPECT_EQ(plate.RotatedName, "RS_4_4_4_1_plast7_213_42.png");
  EXPECT_EQ(plate.RotatedWidth, 22);  // the diagonal of 20 x 10, 22.36
  EXPECT_EQ(plate.RotatedHeight, 22);
  // The 22-wide square is centred on the plate's centre (213 + 10, 42 + 5), so its corner lies 11
  // back from there.
  EXPECT_EQ(plate.RotatedX, 213 + 10 - 11);
  EXPECT_EQ(plate.RotatedY, 42 + 5 - 11);
  EXPECT_EQ(plate.PieceX, 264);
  // The game is in state 18 while the puzzle is open; the closing tests expect 1 afterwards.
  EXPECT_EQ(G().State, 18);
}

TEST_F(Puzzle3Test, ButtonsTurnTheTopmostOpaquePlateOneStep) {
  // A left press from 0 gives 23 and a right press from 23 gives 0, so steps wrap within 0 to 23;
  // a middle press keeps the step.
  const struct {
    plat::TMouseButton Button;
    int32_t From;
    int32_t To;
  } cases[] = {{plat::TMouseButton::mbLeft, 0, 23},
               {plat::TMouseButton::mbRight, 23, 0},
               {plat::TMouseButton::mbRight, 5, 6},
               {plat::TMouseButton::mbMiddle, 7, 7}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.From);
    // Every other plate is set to 9, so any change outside plate 0 shows up.
    SetSteps({9, 9, 9, 9, 9, 9, 9});
    Plate(0).Step = c.From;
    PointAtCentre(0);
    Click(c.Button);
    EXPECT_EQ(Plate(0).Step, c.To);
    for (size_t i = 1; i < 7; ++i) EXPECT_EQ(Plate(i).Step, 9);
  }
}

TEST_F(Puzzle3Test, ATransparentCornerOfAPlatesSquareReachesThePlateBelow) {
  // Inside plate 6's square, below its picture, on plate 3's picture.
  F.Pointer = {228, 55};
  EXPECT_FALSE(G().CanClickInPuszzle3(6));
  EXPECT_TRUE(G().CanClickInPuszzle3(3));
  // The right press turns plate 3 from 0 to 1 and leaves plate 6 at 0: it passed through plate 6's
  // empty corner.
  SetSteps({1, 1, 1, 0, 1, 1, 0});
  Click(plat::TMouseButton::mbRight);
  EXPECT_EQ(Plate(3).Step, 1);
  EXPECT_EQ(Plate(6).Step, 0);
  // Indices outside 0 to 6 are refused.
  EXPECT_FALSE(G().CanClickInPuszzle3(-1));
  EXPECT_FALSE(G().CanClickInPuszzle3(7));
}

TEST_F(Puzzle3Test, PlatesOneAndSixHaveMoreThanOneSolvedStep) {
  const struct {
    std::vector<int32_t> Steps;
    bool Solved;
  } cases[] = {{{0, 0, 0, 0, 0, 0, 0}, true},  {{0, 12, 0, 0, 0, 0, 8}, true}, {{0, 12, 0, 0, 0, 0, 16}, true},
               {{0, 6, 0, 0, 0, 0, 0}, false}, {{0, 0, 0, 0, 0, 0, 4}, false}, {{0, 0, 12, 0, 0, 0, 0}, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.Steps));
    // Each row starts unsolved. A solved row must arm MiniGameDone 1000 ms ahead, and an unsolved
    // one must leave it stored as 0.
    G().Puzzle3Complete = 0, G().MiniGameDone = {};
    for (size_t i = 0; i < 7; ++i) Plate(i).Step = c.Steps[i];
    G().CheckPuzzle3Complete();
    EXPECT_EQ(G().Puzzle3Complete, c.Solved ? 1 : 0);
    EXPECT_EQ(G().MiniGameDone, plat::DueTick::FromStored(c.Solved ? (Now() + 1000).Ms() : 0u));
  }
}

// A middle click re-renders the plate and tests, so a solved position completes.
TEST_F(Puzzle3Test, SolvingHidesSkipAndAfterTheirPauseThePanelRisesAndPlatesStopTurning) {
  // Plate 0 at step 1, turned once left, reaches 0 and completes the picture.
  SetSteps({1, 0, 0, 0, 0, 0, 0});
  PointAtCentre(0);
  Click(plat::TMouseButton::mbLeft);
  EXPECT_EQ(G().Puzzle3Complete, 1);
  EXPECT_EQ(F.Widget("WGame_BSkip", "Visible"), "False");
  const std::vector<std::string> sounds = F.SoundEvents();
  EXPECT_NE(std::find(sounds.begin(), sounds.end(), "Quest1_OSStarted"), sounds.end());
  EXPECT_EQ(PanelRows(), std::make_pair(25, 274));  // still down during the pause
  Click(plat::TMouseButton::mbLeft);
  EXPECT_EQ(Plate(0).Step, 0);  // refused during the pause
  // The pause ends at 1000 ms, so the tick at 1001 finishes the game and starts the slide on that
  // tick.
  At(1001);
  G().TickPuzzle3(Now());
  EXPECT_TRUE(G().MiniGameFinished);
  EXPECT_EQ(G().Puzzle3SlideStart, plat::Tick(Now()));
  // The panel rises 100 rows by 300 ms and 180 rows by 540 ms, then stops. Its top is clamped at
  // row 0, as the expectation's max shows.
  const std::pair<uint32_t, int32_t> rises[] = {{0, 0}, {300, -100}, {540, -180}, {600, -180}};
  for (const auto& [ms, dy] : rises) {
    SCOPED_TRACE(ms);
    At(1001 + ms);
    EXPECT_EQ(PanelRows(), std::make_pair(std::max(0, 25 + dy), 274 + dy));
  }
}

// A rise begun on the tick 0 read as none begun, so the panel jumped up at once; a close due on
// the tick 0 read as none due, so the puzzle stayed open.
TEST_F(Puzzle3Test, TheRiseAndTheCloseRunLikeAnyOtherAroundTheWrap) {
  // The ticks 0, 0xFFFFFFFF and 1 put the start and the due time on each side of the counter's
  // wrap.
  for (const plat::Tick at : {plat::Tick(0u), plat::Tick(0xFFFFFFFFu), plat::Tick(1u)}) {
    SCOPED_TRACE(at.Ms());
    G().Puzzle3Complete = 1;
    G().MiniGameFinished = false;
    G().Puzzle3SlideStart = {};
    // One tick before `at`, so the close is already due when TickPuzzle3 runs at `at`.
    G().MiniGameDone = at + -1;
    F.Shell.Frame = at;
    G().TickPuzzle3(at);
    EXPECT_EQ(G().Puzzle3SlideStart, plat::Tick(at));
    for (const auto& [ms, dy] : std::vector<std::pair<uint32_t, int32_t>>{{0, 0}, {300, -100}, {540, -180}}) {
      SCOPED_TRACE(ms);
      F.Shell.Frame = at + ms;
      EXPECT_EQ(PanelRows(), std::make_pair(std::max(0, 25 + dy), 274 + dy));
    }
    // A close due at `at` keeps state 18 on that tick and takes effect only on the tick after.
    G().State = 18;
    G().Puzzle3CloseAt = plat::Tick(at);
    G().TickPuzzle3(at);
    EXPECT_EQ(G().State, 18);
    G().TickPuzzle3(at + 1);
    EXPECT_EQ(G().State, 1);
    EXPECT_FALSE(G().Puzzle3CloseAt.IsSet());
  }
}

TEST_F(Puzzle3Test, TheButtonSwitchesTheLaserOffOpensTheWayAndClosesHalfASecondLater) {
  F.Effects.AddEffectToList("efs0_1_Laser.xml", "Game0_s4_4", "efs0_1_Laser.xml", Now(), 0, 0);
  G().Puzzle3Complete = 1;
  F.Pointer = {461, 320};  // the button's far corner
  LogCapture log;
  Click(plat::TMouseButton::mbLeft);
  // The button press moves the completion from 1 to 2, opens the way, disables the zone and
  // removes the laser effect.
  EXPECT_EQ(G().Puzzle3Complete, 2);
  EXPECT_EQ(F.Entry(Scene, "s4_4-s4_8").Enable, 1);
  EXPECT_EQ(F.Entry(Scene, "s4_4-s4_8").Visible, 1);
  TLevelItem* zone = nullptr;
  G().GetItemInScene(Scene, "Zone_S4_4_PanelPuzzle3", zone, 2);
  ASSERT_NE(zone, nullptr);
  EXPECT_EQ(zone->Enable, 0);
  EXPECT_EQ(zone->Visible, 0);
  EXPECT_EQ(F.Effects.GetEffectFromList("efs0_1_Laser.xml", "Game0_s4_4"), nullptr);
  EXPECT_EQ(G().SequenceStep, 2247);
  EXPECT_EQ(G().SequenceDue, plat::Tick(Now() + 1000));
  EXPECT_EQ(G().Player.BookPages, std::vector<int32_t>{30});
  EXPECT_EQ(G().Puzzle3CloseAt, plat::Tick(Now() + 500));
  At(500);
  G().TickPuzzle3(Now());
  EXPECT_EQ(G().State, 18);
  At(501);
  G().TickPuzzle3(Now());
  EXPECT_EQ(G().State, 1);
  EXPECT_FALSE(G().Puzzle3CloseAt.IsSet());
  EXPECT_EQ(F.Shell.SavePlayerCalls.size(), 1u);
  EXPECT_NE(F.Effects.GetEffectFromList("efPictPanel4_4To.xml", "Game1_s4_4"), nullptr);
}

// Left before its rules came up, the game left them to open over the scene it returned to; still
// in the game, they come up.
TEST_F(Puzzle3Test, RulesComeUpOnlyWhileTheGameRuns) {
  // A window object must exist so the rules can open as a modal.
  F.Interface.AddObject("WMessageWindow", "", "TZanForm");
  for (const bool left : {false, true}) {
    SCOPED_TRACE(left ? "left" : "staying");
    // Pressing the close strip at (400, 520) leaves the game before the delayed rules are due.
    if (left) {
      F.Interface.HideModal("WMessageWindow");
      G().StartPuzzle3();
      F.Pointer = {400, 520};
      Click(plat::TMouseButton::mbLeft);
      ASSERT_EQ(G().State, 1);
    }
    // At 1001 ms the delayed captions are consumed either way; the message opens only if the game
    // is still running.
    F.Shell.Frame = Now() + 1001;
    G().TickItems(Now());
    EXPECT_TRUE(G().DelayedCaptions.empty());
    EXPECT_EQ(MessageShown(), !left);
  }
}

TEST_F(Puzzle3Test, TheCloseStripClosesAtAnyTimeAndReopeningSolvedShowsNoSkip) {
  SetSteps({1, 0, 0, 0, 0, 0, 0});
  // Drawing with the pointer on the close strip sets cursor kind 7; a press there closes even
  // before solving.
  F.Pointer = {400, 520};
  G().DrawPuzzle3("Frame", 0, 0);
  EXPECT_EQ(G().CursorKind, 7);
  Click(plat::TMouseButton::mbLeft);
  EXPECT_EQ(G().State, 1);
  EXPECT_EQ(F.Shell.SavePlayerCalls.size(), 1u);
  G().Puzzle3Complete = 1;
  F.Interface.SetObjectProperty("WGame_BSkip", "Visible", "False");
  G().DelayedCaptions.clear();
  G().StartPuzzle3();
  EXPECT_EQ(G().State, 18);
  EXPECT_EQ(F.Widget("WGame_BSkip", "Visible"), "False");
  EXPECT_TRUE(G().DelayedCaptions.empty());
  // Reopened as solved, the panel is drawn 180 rows up at once: from 25 - 180 it would start above
  // the frame, so it shows rows 0 to 94.
  EXPECT_EQ(PanelRows(), std::make_pair(0, 94));  // slid up at once
}

}  // namespace
