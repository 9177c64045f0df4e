// The fire monitors of "s3_2_1": 25 monitors show one live fire picture in shuffled parts; two
// clicks swap two monitors, and once every monitor stands home the way on opens in "s3_2".
#include <array>
#include <cstdint>
#include <string>

#include "core/Random.h"
#include "core/SFunctions.h"
#include "core/ZanLogEngine.h"
#include "effects/ZanEffectLists.h"
#include "game/MainGame.h"
#include "game/MainGameInternal.h"
#include "game/ScenePlayInternal.h"
#include "game/minigames/MiniGameHelpers.h"
#include "graphics/ZanFont.h"
#include "graphics/ZanFontEngine.h"
#include "graphics/ZanSurfaceEngine.h"

using namespace minigame;

namespace {

constexpr int32_t GridSize = 5;
constexpr int32_t PartWidth = 94;
constexpr int32_t PartHeight = 74;
constexpr uint32_t SlideMs = 500;
// Names as strings once, so that a frame builds none.
const std::string FireList = "s3_2_Fire";
const std::string FireSurface = "SurfFire";
const std::string WhiteFrame = "s3_2_1_MonitorWhite.png";
const std::string BlackFrame = "s3_2_1_MonitorBlack.png";
const std::string SelectFrame = "s3_2_1_MonitorSelect.png";
constexpr TColor DebugBlue = 0xFF0000;
constexpr uint8_t Opaque = 255;

// The screen corner of grid cell (c, r).
TPoint CellCorner(TPoint cell) { return {cell.X * 123 - 13, cell.Y * 115 - 98}; }

TRect PartAt(TPoint corner) { return {corner.X, corner.Y, corner.X + PartWidth, corner.Y + PartHeight}; }

TRect Vacated(const TRect& bounds) { return {bounds.Left - 10, bounds.Top - 14, bounds.Right + 10, bounds.Bottom + 14}; }

template <typename Visit>
void ForEachCell(std::array<std::array<TFireCell, GridSize>, GridSize>& cells, Visit visit) {
  for (int32_t i = 0; i < GridSize; ++i)
    for (int32_t j = 0; j < GridSize; ++j) visit(cells[static_cast<size_t>(i)][static_cast<size_t>(j)], i + 1, j + 1);
}

// The 25 cells, column outer, row inner.
std::array<TPoint, GridSize * GridSize> AllCells() {
  std::array<TPoint, GridSize * GridSize> cells;
  size_t n = 0;
  for (int32_t c = 1; c <= GridSize; ++c)
    for (int32_t r = 1; r <= GridSize; ++r) cells[n++] = {c, r};
  return cells;
}

// Takes the point at a random index of the first count points of pool out of the list; the
// rest keep their order, so a seed deals the same monitors every time.
TPoint TakeRandom(std::array<TPoint, GridSize * GridSize>& pool, size_t& count) {
  const size_t k = static_cast<size_t>(Random(static_cast<int32_t>(count)));
  const TPoint taken = pool[k];
  for (size_t n = k; n + 1 < count; ++n) pool[n] = pool[n + 1];
  --count;
  return taken;
}

void DrawFrame(TZanSurfaceEngine& surfaces, const std::string& target, const TFireCell& cell, const std::string& frame) {
  surfaces.Draw(FireSurface, target, cell.Bounds.Left, cell.Bounds.Top, Opaque, 0, 0, &cell.SourceRect, true, 1);
  surfaces.Draw(frame, target, cell.Bounds.Left - 10, cell.Bounds.Top - 14, Opaque, 0, 0, nullptr, true, 1);
}

void WriteDebugNumbers(const TGame& game, const TFireCell& cell, int32_t i, int32_t j) {
  const TZanFontEngine* fonts = game.Services.FontEngine;
  auto* font = fonts != nullptr && !fonts->Objects.empty() ? dynamic_cast<TZanFont*>(fonts->Objects[0].get()) : nullptr;
  if (font == nullptr) return;
  const auto pair = [](int32_t a, int32_t b) { return Utf8ToUtf16(IntToStr(a) + "_" + IntToStr(b)); };
  const int32_t x = cell.Bounds.Left, y = cell.Bounds.Top;
  font->DrawText(x, y + 10, DebugBlue, 250, pair(i, j), "", 0, 255, 0);
  font->DrawText(x, y + 30, DebugBlue, 250, pair(cell.Cell.X, cell.Cell.Y), "", 0, 255, 0);
  font->DrawText(x, y + 50, DebugBlue, 250, pair(cell.HomeCell.X, cell.HomeCell.Y), "", 0, 255, 0);
}

// What the solved monitors change in the scenes: the way into the close-up shut, the way on
// from s3_11 open, s3_2 complete and the lift's picture of floor -1. None of it shows from the
// close-up, so the last swap keeps it at once; the completion gives it again, changing nothing.
void GiveWhatTheFireOpens(TGame& game, int32_t room) {
  ShowAndEnable(FindSceneEntry(game, "s3_2", "s3_2-s3_2_1"), false);
  ShowAndEnable(FindSceneEntry(game, "s3_11", "s3_11-s3_11_1"), true);
  if (game.Scenes[static_cast<size_t>(room)].Complete == 0) MarkSceneComplete(game, room);
  ShowEntry(FindSceneEntry(game, "s3_3", "Item_S3_3_Layer-2"), false);
  ShowEntry(FindSceneEntry(game, "s3_3", "Item_S3_3_Layer-1"), true);
}

// The solve kept and saved before the second of its show: a program ended meanwhile starts
// again past the monitors.
void KeepFireWin(TGame& game) {
  const int32_t room = game.GetSceneByID("s3_2");
  if (room < 0 || game.Scenes[static_cast<size_t>(room)].Complete != 0) return;
  GiveWhatTheFireOpens(game, room);
  RequireShell(game).SavePlayer("0", false);
}

}  // namespace

void TGame::StartFire() {
  try {
    const plat::Tick now = FrameNow(*this);
    TZanEffectLists& effects = play_internal::RequireEffects(*this);
    // A later showing finds the fire running and lets it run on.
    if (effects.GetEffectListIndexByName(FireList) < 0) effects.AddEffectList(FireList);
    for (const char* effect : {"efMegaFire.xml", "efMegaFireDim.xml"})
      if (effects.GetEffectFromList(effect, FireList) == nullptr) effects.AddEffectToList(effect, FireList, effect, now, 0, 0);
    if (Services.SurfaceEngine != nullptr && Services.SurfaceEngine->GetSurfaceIndexByName(FireSurface) < 0)
      Services.SurfaceEngine->CreateSurface(FireSurface, 800, 600, "", 0, true, 255);

    std::array<TPoint, GridSize * GridSize> homes = AllCells(), places = AllCells();
    size_t freeHomes = homes.size(), freePlaces = places.size();
    ForEachCell(FireCells, [&](TFireCell& cell, int32_t, int32_t) {
      cell.Placed = false;
      cell.HomeCell = TakeRandom(homes, freeHomes);
      cell.SourcePos = {cell.HomeCell.X * PartWidth + 71, cell.HomeCell.Y * PartHeight + 11};
      cell.SourceRect = PartAt(cell.SourcePos);
      cell.Cell = TakeRandom(places, freePlaces);
      cell.Bounds = PartAt(CellCorner(cell.Cell));
      // A slide left running would end at its old target, away from the new deal.
      cell.Moving = false;
    });
    CheckCompleteFire();
    FireCompleteAt.Clear();
    FireSelected = {0, 0};
    for (const std::string* picture : {&SelectFrame, &BlackFrame, &WhiteFrame}) LoadedPictureSize(*this, *picture);
    ShowChargingSkipButton(676, 5, now);
    ShowMessageWindow(u"Game3_1", 0);
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.StartFire");
  }
}

void TGame::DrawFireInS3_2(const std::string& surface) {
  try {
    const plat::Tick now = FrameNow(*this);
    TZanSurfaceEngine* surfaces = Services.SurfaceEngine;
    if (surfaces == nullptr) return;
    surfaces->FillSurfaceByValue(FireSurface, 0);
    TZanEffectLists* effects = Services.EffectLists;
    if (effects != nullptr && effects->GetEffectListIndexByName(FireList) >= 0) {
      effects->UpdateEffectList(FireList, now);
      effects->DrawEffectList(FireList, FireSurface, now, 0, 0);
    }
    const bool debug = DebugOverlayOn(*this);
    bool slideEnded = false;
    if (!debug) {
      ForEachCell(FireCells, [&](TFireCell& cell, int32_t, int32_t) {
        if (cell.Moving) {
          if (plat::EarlierThan(now, cell.MoveEnd)) {
            const double p = plat::Progress(cell.MoveStart, cell.MoveEnd, now);
            cell.Bounds.Left = RoundToInt32((cell.MoveTo.X - cell.MoveFrom.X) * p + cell.MoveFrom.X);
            cell.Bounds.Top = RoundToInt32((cell.MoveTo.Y - cell.MoveFrom.Y) * p + cell.MoveFrom.Y);
          } else {
            cell.Moving = false;
            cell.Bounds = PartAt(cell.MoveTo);
            slideEnded = true;
          }
        }
        if (cell.Moving) {
          surfaces->DrawRectangle(surface, &cell.VacatedRect, 0, Opaque);
        } else {
          DrawFrame(*surfaces, surface, cell, cell.Placed ? WhiteFrame : BlackFrame);
        }
      });
      ForEachCell(FireCells, [&](TFireCell& cell, int32_t, int32_t) {
        if (cell.Moving) DrawFrame(*surfaces, surface, cell, BlackFrame);
      });
    } else {
      ForEachCell(FireCells, [&](TFireCell& cell, int32_t i, int32_t j) { WriteDebugNumbers(*this, cell, i, j); });
    }
    if (slideEnded) CheckCompleteFire();
    if (FireSelected.X > 0) {
      const TFireCell& selected = FireCells[static_cast<size_t>(FireSelected.X - 1)][static_cast<size_t>(FireSelected.Y - 1)];
      surfaces->Draw(SelectFrame, surface, selected.Bounds.Left - 17, selected.Bounds.Top - 21, Opaque, 0, 0, nullptr, true, 1);
    }
    if (debug) surfaces->Draw(FireSurface, surface, 0, 0, 128, 0, 0, nullptr, true, 1);
    // The completion clears the wait itself: it reads it as the solve kept before its show.
    if (FireCompleteAt.HasPassed(now)) CompleteFireEvent();
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.DrawFireInS3_2(" + surface + ")");
  }
}

void TGame::MouseDownInFire() {
  try {
    const plat::Tick now = FrameNow(*this);
    const TPoint pointer = PointerPos(*this);
    TPoint hit{0, 0};
    ForEachCell(FireCells, [&](TFireCell& cell, int32_t i, int32_t j) {
      if (!cell.Moving && !cell.Placed && PointInRect(cell.Bounds, pointer)) hit = {i, j};
    });
    if (FireSelected.X <= 0) {
      if (hit.X > 0) FireSelected = hit;
      return;
    }
    if (hit.X > 0 && hit != FireSelected) {
      TFireCell& s = FireCells[static_cast<size_t>(FireSelected.X - 1)][static_cast<size_t>(FireSelected.Y - 1)];
      TFireCell& h = FireCells[static_cast<size_t>(hit.X - 1)][static_cast<size_t>(hit.Y - 1)];
      for (TFireCell* cell : {&s, &h}) {
        cell->Moving = true;
        cell->VacatedRect = Vacated(cell->Bounds);
        cell->MoveFrom = CellCorner(cell->Cell);
        cell->MoveTo = CellCorner((cell == &s ? h : s).Cell);
        cell->MoveStart = now;
        cell->MoveEnd = cell->MoveStart + SlideMs;
      }
      std::swap(s.Cell, h.Cell);
      CheckCompleteFire();
      if (FireCompleteAt.IsSet()) KeepFireWin(*this);
    }
    FireSelected = {0, 0};
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.MouseDownInFire");
  }
}

void TGame::CheckCompleteFire() {
  try {
    bool allPlaced = true;
    ForEachCell(FireCells, [&](TFireCell& cell, int32_t, int32_t) {
      if (cell.Cell == cell.HomeCell) cell.Placed = true;
      allPlaced = allPlaced && cell.Placed;
    });
    if (allPlaced) FireCompleteAt = FrameNow(*this) + 1000;
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.CheckCompleteFire");
  }
}

void TGame::CompleteFireEvent() {
  try {
    CreateCompleteIn_S3_2_1();
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.CompleteFireEvent");
  }
}

void TGame::CreateCompleteIn_S3_2_1() {
  try {
    // Come by the skip, it ends the wait after the last click too: nothing is left to complete.
    // The wait stands for a solve already kept, whose show is still to come.
    const bool kept = FireCompleteAt.IsSet();
    FireCompleteAt.Clear();
    SetWidgetVisible(*this, "WGame_BSkip", false);
    const int32_t room = GetSceneByID("s3_2");
    // Only this completes "s3_2": a second Skip, or Skip after a played solution, changes nothing.
    if (room < 0 || (Scenes[static_cast<size_t>(room)].Complete != 0 && !kept)) return;
    const plat::Tick now = FrameNow(*this);
    GiveWhatTheFireOpens(*this, room);
    play_internal::DeleteEffectIfPresent(*this, "efs3_2_TV.xml", "Game0_s3_2");
    SceneChangeTarget = "s3_2";
    SceneChangeAt = now + 100;
    play_internal::DeleteEffectIfPresent(*this, "efs3_11_FireAlarm.xml", "Game1_s3_11");
    SequenceStep = 2265;
    SequenceDue = now + 1000;
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.CreateCompleteIn_S3_2_1");
  }
}
