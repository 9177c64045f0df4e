// Puzzle3, the rotating plates of s4_4: seven plates turned in steps of 15 degrees back into
// their places, then a panel that rises over the button which switches the laser off.
#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <string>

#include "core/Numbers.h"
#include "core/SFunctions.h"
#include "core/ZanLogEngine.h"
#include "effects/ZanEffectLists.h"
#include "game/ClickDispatchInternal.h"
#include "game/DueTime.h"
#include "game/GameStates.h"
#include "game/MainGame.h"
#include "game/MainGameInternal.h"
#include "game/ScenePlayInternal.h"
#include "game/minigames/MiniGameHelpers.h"
#include "graphics/ZanSurfaceEngine.h"

using namespace play_internal;
using click_internal::TableText;
using minigame::FlyPanelBack;
using minigame::QueueRulesMessage;
using minigame::RequireSurfaces;
using minigame::SceneEntry;

namespace {

// 24 steps of 15 degrees make a full turn. The modulo in MouseDownInPuzzle3 keeps Step in 0..23,
// and step 12 is upside down.
constexpr double StepDeg = 15;
constexpr int32_t Steps = 24;
constexpr int32_t PanelRise = 180;  // pixels; one per 3 ms
constexpr const char* Back = "s4_4_panel.jpg";
// The pictures a frame draws, made once: their names are too long for a string's own buffer.
const std::string Panel = "s4_4_4_1_panel.png";
const std::string ButtonOff = "S_4_4_4_1_knopkOff_320_162.png";
const std::string ButtonOn = "S_4_4_4_1_knopkaOn_320_162.png";
const std::string Hover = "s2_8_CursorOn.png";
constexpr const char* Snapshot = "s4_4_PanelBig.png";
constexpr const char* SceneList = "Game1_s4_4";
// This rectangle is used both to draw the button's picture at its top left and to test for a
// press.
constexpr TRect Button{320, 162, 461, 320};
// A press in this strip along the bottom closes the panel, and hovering over it sets the close
// cursor.
constexpr TRect CloseStrip{160, 520, 640, 600};

// One plate's picture and place, plus the fixed piece drawn over it. Entries are drawn in table
// order, so later plates lie on top.
struct TPlateData {
  const char* Picture;
  TPoint At;
  const char* Piece;
  TPoint PieceAt;
  TPoint HoverShift;  // the highlight's correction for the plate's drawn centre
};

constexpr std::array<TPlateData, 7> PlateTable = {{
    {"S_4_4_4_1_plast1_403_123.png", {403, 123}, "s4_4_Pie_01_503_223.png", {503, 223}, {-1, 2}},
    {"S_4_4_4_1_plast2_299_44.png", {299, 44}, "s4_4_Pie_02_393_136.png", {393, 136}, {0, 0}},
    {"S_4_4_4_1_plast3_408_11.png", {408, 11}, "s4_4_Pie_03_519_117.png", {519, 117}, {0, 0}},
    {"S_4_4_4_1_plast4_224_50.png", {224, 50}, "s4_4_Pie_04_306_131.png", {306, 131}, {1, 0}},
    {"S_4_4_4_1_plast5_175_94.png", {175, 94}, "s4_4_Pie_05_282_200.png", {282, 200}, {0, 0}},
    {"S_4_4_4_1_plast6_249_179.png", {249, 179}, "s4_4_Pie_06_322_254.png", {322, 254}, {0, 0}},
    {"S_4_4_4_1_plast7_213_42.png", {213, 42}, "s4_4_Pie_07_264_93.png", {264, 93}, {0, 0}},
}};

// Plate 1 is also in place upside down, plate 6 at every third of a turn.
bool PlateSolved(size_t index, int32_t step) {
  if (index == 1) return step == 0 || step == 12;
  if (index == 6) return step == 0 || step == 8 || step == 16;
  return step == 0;
}

}  // namespace

// Loads the shared pictures and builds Puzzle3Plates from PlateTable in the same order. Each plate
// then gets an empty square surface for its rotated image, centred on the plate.
void TGame::CreatePuzzle3Surfaces() {
  try {
    IGameShell& shell = RequireShell(*this);
    TZanSurfaceEngine& surfaces = RequireSurfaces(*this);
    for (const std::string& picture : {std::string(Back), Hover, ButtonOff, ButtonOn, Panel}) shell.LoadSurfFromFileOrFileFolder(picture, "");
    Puzzle3Plates.clear();
    for (const TPlateData& data : PlateTable) {
      TPuzzle3Plate plate;
      plate.Picture = data.Picture;
      plate.PiecePicture = data.Piece;
      plate.X = data.At.X, plate.Y = data.At.Y;
      plate.PieceX = data.PieceAt.X, plate.PieceY = data.PieceAt.Y;
      Puzzle3Plates.push_back(plate);
    }
    for (TPuzzle3Plate& plate : Puzzle3Plates) {
      shell.LoadSurfFromFileOrFileFolder(plate.Picture, "");
      shell.LoadSurfFromFileOrFileFolder(plate.PiecePicture, "");
      TPoint size;
      surfaces.GetSurfaceSize(plate.Picture, size);
      plate.Width = size.X, plate.Height = size.Y;
      // Every turn of the plate fits a square as wide as its diagonal.
      const int32_t d = RoundToInt32(std::sqrt(double(size.X) * size.X + double(size.Y) * size.Y));
      plate.RotatedName = "R" + plate.Picture;
      if (surfaces.GetSurfaceIndexByName(plate.RotatedName) >= 0) surfaces.DeleteSurface(plate.RotatedName);
      // max keeps the surface at least 1 pixel for a picture with no size. A 100 by 60 plate gets
      // d = 117, since its diagonal is about 116.6.
      surfaces.CreateSurface(plate.RotatedName, std::max(d, 1), std::max(d, 1), "", 0, true, 0);
      plate.RotatedWidth = plate.RotatedHeight = d;
      // RotatedX = X + Width / 2 - d / 2: for the plate above at X = 0, the square starts at 50 -
      // 58 = -8.
      plate.RotatedX = plate.X + plate.Width / 2 - d / 2;
      plate.RotatedY = plate.Y + plate.Height / 2 - d / 2;
      // Each plate starts at step 0, the solved angle for every plate.
      plate.Step = 0;
    }
  } catch (const std::exception&) {
    LogEngine().AddError("CreatePuzzle3Surfaces");
  }
}

// Deletes the shared pictures other than Hover, each plate's three surfaces, and the snapshot if
// it exists.
void TGame::DeletePuzzle3Surfaces() {
  try {
    TZanSurfaceEngine& surfaces = RequireSurfaces(*this);
    for (const std::string& picture : {std::string(Back), ButtonOff, ButtonOn, Panel}) surfaces.DeleteSurface(picture);
    for (const TPuzzle3Plate& plate : Puzzle3Plates) {
      surfaces.DeleteSurface(plate.Picture);
      surfaces.DeleteSurface(plate.RotatedName);
      surfaces.DeleteSurface(plate.PiecePicture);
    }
    Puzzle3Plates.clear();
    if (surfaces.GetSurfaceIndexByName(Snapshot) >= 0) surfaces.DeleteSurface(Snapshot);
  } catch (const std::exception&) {
    LogEngine().AddError("DeletePuzzle3Surfaces");
  }
}

// Colour and alpha are cleared first because the rotated plate covers only part of the square;
// otherwise the previous angle would show in the corners.
void TGame::RenderPuzzle3Plate(TPuzzle3Plate& plate) {
  TZanSurfaceEngine& surfaces = RequireSurfaces(*this);
  surfaces.FillSurfaceByValue(plate.RotatedName, 0);
  surfaces.FillAlphaChannelByValue(plate.RotatedName, 0, nullptr);
  surfaces.RotateSurface(plate.Picture, plate.RotatedName, plate.Step * StepDeg, true, true);
}

// Only a first play, marked by Puzzle3Complete 0, places and charges the skip button and queues
// the rules text. The effect list is deleted before it is added, so it never exists twice.
void TGame::StartPuzzle3() {
  try {
    const plat::Tick now = FrameNow(*this);
    if (Puzzle3Complete == 0) {
      PlaceSkipButton(676, 5);
      StartSkipCharge("WGame_BSkip", now);
      QueueRulesMessage(*this, "Game4_1", game_state::Puzzle3, now);
    }
    TZanEffectLists& effects = RequireEffects(*this);
    DeleteEffectIfPresent(*this, "efPictPanel4_4From.xml", SceneList);
    if (effects.GetEffectListIndexByName("Puzzle3") >= 0) effects.DeleteEffectList("Puzzle3");
    effects.AddEffectList("Puzzle3");
    EnterMiniGame(game_state::Puzzle3);
    // Clearing the done timer, the finished flag and the slide start means a reopened panel is not
    // mid-rise.
    MiniGameDone = {};
    MiniGameFinished = false;
    Puzzle3SlideStart.Clear();
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.StartPuzzle3");
  }
}

// A plate is hit when the pointer is inside its rotated square and the rotated image's alpha there
// is over 50. The square's transparent corners therefore pass the click to plates below.
bool TGame::CanClickInPuszzle3(int32_t index) {
  try {
    if (index < 0 || index >= static_cast<int32_t>(Puzzle3Plates.size())) return false;
    const TPuzzle3Plate& plate = Puzzle3Plates[static_cast<size_t>(index)];
    const TPoint p = PointerPos(*this);
    const TRect square{plate.RotatedX, plate.RotatedY, plate.RotatedX + plate.RotatedWidth,
                       plate.RotatedY + plate.RotatedHeight};
    return PointInRect(square, p) && GetAlphaFromSurf(plate.RotatedName, p.X - plate.RotatedX, p.Y - plate.RotatedY) > 50;
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.CanClickInPuszzle3(" + IntToStr(index) + ")");
    return false;
  }
}

namespace {

// The topmost plate under the pointer, -1 none.
int32_t PlateUnderPointer(TGame& game) {
  // The search runs from the last plate down, because DrawPuzzle3 draws the plates in vector order
  // and the last one drawn is on top.
  for (int32_t i = static_cast<int32_t>(game.Puzzle3Plates.size()) - 1; i >= 0; --i)
    if (game.CanClickInPuszzle3(i)) return i;
  return -1;
}

// The laser of s4_4 goes out and the way to s4_8 opens.
void PressButton(TGame& game, plat::Tick now) {
  // State 2 means the button is pressed; TickPuzzle3 closes the puzzle 500 ms later.
  game.Puzzle3Complete = 2;
  PlaySoundEvent(game, "Click");
  game.Puzzle3CloseAt = now + 500;
  // Hides and disables the panel's zone in s4_4, then makes the passage s4_4-s4_8 visible and
  // enabled.
  if (TLevelItem* zone = SceneEntry(game, "s4_4", "Zone_S4_4_PanelPuzzle3", 2, "TGame.MouseDownInPuzzle3")) zone->Visible = 0, zone->Enable = 0;
  if (TLevelItem* way = SceneEntry(game, "s4_4", "s4_4-s4_8", 0, "TGame.MouseDownInPuzzle3")) way->Visible = 1, way->Enable = 1;
  game.SetZoneStarsEffect("s4_4", "Zone_S4_4_PanelPuzzle3", false, 0);
  DeleteEffectIfPresent(game, "efs0_1_Laser.xml", "Game0_s4_4");
  // Hands the sequence on to step 2247, due one second from now.
  game.SequenceStep = 2247;
  game.SequenceDue = now + 1000;
  game.AddBookPages("30");
}

}  // namespace

// Draws onto surface, shifted by dx and dy, in this order: the button picture for the state, the
// panel, then each plate's shadow, plate and fixed piece, then the hover mark. dy is overridden
// whenever the panel has risen or is rising.
void TGame::DrawPuzzle3(const std::string& surface, int32_t dx, int32_t dy) {
  try {
    TZanSurfaceEngine& surfaces = RequireSurfaces(*this);
    const auto draw = [&](const std::string& picture, int32_t x, int32_t y) {
      surfaces.Draw(picture, surface, x, y, 255, 0, 0, nullptr, true, 1);
    };
    if (Puzzle3Complete == 1) draw(ButtonOff, Button.Left, Button.Top);
    if (Puzzle3Complete == 2) draw(ButtonOn, Button.Left, Button.Top);
    // When the puzzle is solved but neither a slide nor a done timer is running, the panel has
    // already risen, as when the puzzle is reopened after pressing. It is drawn 180 pixels up.
    if (Puzzle3Complete > 0 && !Puzzle3SlideStart.IsSet() && !MiniGameDone.IsSet()) dy = -PanelRise;
    if (Puzzle3SlideStart.IsSet()) {
      // The panel rises one pixel per 3 ms, capped at the full rise. It is 100 pixels up 300 ms
      // after the slide starts, and stays at 180 from 540 ms on.
      const int32_t risen = std::max(0, MsSince(Puzzle3SlideStart, FrameNow(*this))) / 3;
      dy = -std::min<int32_t>(risen, PanelRise);
    }
    draw(Panel, dx + 192, dy + 25);
    for (const TPuzzle3Plate& plate : Puzzle3Plates) {
      // The shadow is the same rotated image drawn 3 pixels right and down, with 125 passed as its
      // alpha, under the plate.
      surfaces.Draw(plate.RotatedName, surface, plate.RotatedX + dx + 3, plate.RotatedY + dy + 3, 125, 0, 255, nullptr,
                    true, 1);
      draw(plate.RotatedName, plate.RotatedX + dx, plate.RotatedY + dy);
      draw(plate.PiecePicture, plate.PieceX + dx, plate.PieceY + dy);
    }
    // The hover mark is drawn only while unsolved, 15 pixels up and left of the plate's centre
    // plus the table's shift.
    if (Puzzle3Complete == 0) {
      const int32_t hit = PlateUnderPointer(*this);
      if (hit >= 0) {
        const TPuzzle3Plate& plate = Puzzle3Plates[static_cast<size_t>(hit)];
        const TPoint shift = static_cast<size_t>(hit) < PlateTable.size() ? PlateTable[static_cast<size_t>(hit)].HoverShift
                                                                           : TPoint{};
        draw(Hover, plate.X + dx + plate.Width / 2 - 15 + shift.X, plate.Y + dy + plate.Height / 2 - 15 + shift.Y);
      }
    }
    // Set on every frame: cursor 7 over the close strip, 0 elsewhere.
    CursorKind = PointInRect(CloseStrip, PointerPos(*this)) ? 7 : 0;
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.DrawPuzzle3(" + surface + ")");
  }
}

// Checks in order: the button, only when solved; a plate turn, only while unsolved and not
// finishing; then the close strip, which works in every state.
void TGame::MouseDownInPuzzle3() {
  try {
    const plat::Tick now = FrameNow(*this);
    const TPoint p = PointerPos(*this);
    if (Puzzle3Complete == 1 && PointInRect(Button, p)) PressButton(*this, now);
    if (!MiniGameDone.IsSet() && !MiniGameFinished && Puzzle3Complete == 0) {
      const int32_t hit = PlateUnderPointer(*this);
      if (hit >= 0) {
        TPuzzle3Plate& plate = Puzzle3Plates[static_cast<size_t>(hit)];
        const plat::TMouseButton button = Services.MouseButton != nullptr ? *Services.MouseButton : plat::TMouseButton::mbLeft;
        // Left turns one step back and right one step on, so from step 0 left gives 23 and right
        // gives 1. Without a mouse-button source, a click counts as left.
        if (button == plat::TMouseButton::mbLeft) plate.Step = (plate.Step + Steps - 1) % Steps;
        if (button == plat::TMouseButton::mbRight) plate.Step = (plate.Step + 1) % Steps;
        RenderPuzzle3Plate(plate);
        // Each turn redraws only the clicked plate, then rechecks all plates.
        CheckPuzzle3Complete();
      }
    }
    if (PointInRect(CloseStrip, p)) ClosePuzzle3();
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.MouseDownInPuzzle3");
  }
}

// Solved when every plate is at a step that PlateSolved accepts; the first plate out of place ends
// the check.
void TGame::CheckPuzzle3Complete() {
  try {
    for (size_t i = 0; i < Puzzle3Plates.size(); ++i)
      if (!PlateSolved(i, Puzzle3Plates[i].Step)) return;
    CompletePuzzle3();
  } catch (const std::exception&) {
    LogEngine().AddError("CheckPuzzle3Complete");
  }
}

void TGame::CompletePuzzle3() {
  try {
    const plat::Tick now = FrameNow(*this);
    SetWidgetVisible(*this, "WGame_BSkip", false);
    // The finish waits one second. TickPuzzle3 then sets MiniGameFinished and starts the panel's
    // rise.
    MiniGameDone = now + 1000;
    // State 1 shows the button picture and lets MouseDownInPuzzle3 accept its press.
    Puzzle3Complete = 1;
    PlaySoundEvent(*this, "Quest1_OSStarted");
    NextMusicTrack();
  } catch (const std::exception&) {
    LogEngine().AddError("CompletePuzzle3");
  }
}

void TGame::TickPuzzle3(plat::Tick now) {
  try {
    TickHintButton(now);
    TickCaption(now);
    TickItems(now);
    // Once the done time passes it is cleared, so the slide start is set once per completion.
    if (MiniGameDone.HasPassed(now)) {
      MiniGameDone = {};
      MiniGameFinished = true;
      Puzzle3SlideStart = now;
    }
    // Closes the puzzle when the close time set by the button press falls due.
    if (TakeDue(Puzzle3CloseAt, now)) ClosePuzzle3();
  } catch (const std::exception&) {
    LogEngine().AddError("TickPuzzle3");
  }
}

void TGame::ClosePuzzle3() {
  try {
    // The lambda redraws the puzzle at no offset into the snapshot for the fly-back effect; the
    // player is saved afterwards.
    FlyPanelBack(*this, "efPictPanel4_4To.xml", SceneList, Back, Snapshot,
                 [this](const std::string& snapshot) { DrawPuzzle3(snapshot, 0, 0); });
    RequireShell(*this).SavePlayer("", false);
  } catch (const std::exception&) {
    LogEngine().AddError("ClosePuzzle3");
  }
}
