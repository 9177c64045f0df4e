// Puzzle2, the grid picture puzzle that opens the door of s2_7 (variant 0), the bridge of s0_2
// (variant 1) and the way on from s4_7 (variant 2): two halves of a piece join, a whole piece
// changes places, two halves of different pieces only nudge; solved when every cell holds its
// own whole piece.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>
#include <stdexcept>
#include <string>

#include "core/Numbers.h"
#include "core/ZanLogEngine.h"
#include "effects/ZanEffectLists.h"
#include "game/DueTime.h"
#include "game/GameStates.h"
#include "game/MainGame.h"
#include "game/MainGameInternal.h"
#include "game/minigames/MiniGameHelpers.h"
#include "game/minigames/Puzzle2Internal.h"
#include "graphics/ZanSurfaceEngine.h"
#include "interface/ZanInterfaceEngine.h"

using namespace minigame;
using puzzle2::CellPosition;
using puzzle2::GridCols;
using puzzle2::GridRows;
using puzzle2::PieceAt;
using puzzle2::PieceIsHome;

namespace {

constexpr uint32_t SlideMs = 300;
constexpr uint32_t FadeMs = 500;
constexpr uint32_t BumpMs = 500;
constexpr TColor Red = 255;

struct TVariantStart {
  const char* ScenePicture;
  TPoint Skip;
  int32_t Step;  // the opening words, 0 none
  uint32_t StepDelayMs;
};

constexpr TVariantStart Starts[] = {
    {"s2_7.jpg", {676, 5}, 2130, 300},
    {"s0_2_3.jpg", {341, 567}, 2137, 1300},
    {"s4_7_3_1.jpg", {341, 567}, 0, 0},
};

// The steps of the grid's own opening words, both variants' (the dialogue tables' range).
bool IsOpeningWordsStep(int32_t step) { return step >= 2130 && step <= 2138; }

TGridPie& Cell(TPuzzle2& p, int32_t c, int32_t r) { return p.Grid[static_cast<size_t>(c)][static_cast<size_t>(r)]; }


int32_t Round(double value) { return static_cast<int32_t>(std::nearbyint(value)); }

void RecreateList(TZanEffectLists& effects, const std::string& list) {
  if (effects.GetEffectListIndexByName(list) >= 0) effects.DeleteEffectList(list);
  effects.AddEffectList(list);
}

// The window over a run from the selection window: the grid of s2_7 on its own backdrop.
void ShowMenuWindow(TGame& game) {
  game.ShowGameWindow("WGame_TFAllClose");
  for (const char* hidden : {"WGame_TFTools_LAnna", "WGame_TFTools_TFItems_BUp", "WGame_TFTools_TFItems_BDown"})
    SetWidgetVisible(game, hidden, false);
  SetWidgetVisible(game, "WGame_TFTools_LVictor", true);
  TZanSurfaceEngine& s = RequireSurfaces(game);
  IGameShell& shell = RequireShell(game);
  for (const char* picture : {"s2_7.jpg", "s2_7_1_Back.png"}) {
    shell.LoadSurfFromFileOrFileFolder(picture, "");
    s.Draw(picture, "BackGround", 0, 0, 255, 0, 0, nullptr, false, 0);
  }
  game.PanelX = 130;
  game.PanelY = game.HOPanelTop = game.HO2PanelTop = 583;
  for (const char* panel : {"WGame_TFTools_TFHOItems", "WGame_TFTools_TFHO2", "WGame_TFTools_TFItems"})
    SetWidgetTop(game, panel, 583);
  for (const char* hidden : {"WGame_Dialog1", "WGame_Figure1", "WGame_LTopHint", "WGame_TFTopHint"})
    SetWidgetVisible(game, hidden, false);
  SetWidgetVisible(game, "WGame_TFTools", true);
  SetWidgetVisible(game, "WGame_TFTools_TFItems", true);
  SetWidgetVisible(game, "WGame_BClose", false);
}

// The surface a resting cell shows: a whole piece away from its home cell has the bordered copy.
const std::string* RestingPicture(const TPuzzle2& p, int32_t c, int32_t r, std::string& bordered) {
  const int32_t index = p.Grid[static_cast<size_t>(c)][static_cast<size_t>(r)].Piece;
  const TPuzzle2Piece* piece = PieceAt(p, index);
  if (piece == nullptr) return nullptr;
  const int32_t k = c * GridRows(p) + r, n = GridCols(p) * GridRows(p);
  if (piece->Kind != 0 || PieceIsHome(index, k, n)) return &piece->Name;
  bordered.assign(1, '_');
  bordered += piece->Name;
  return &bordered;
}

void DrawResting(TGame& game, TZanSurfaceEngine& s, const std::string& surface, plat::Tick now) {
  const TPuzzle2& p = game.Puzzle2;
  std::string bordered;  // short names stay within the string's own buffer
  for (int32_t c = 0; c < GridCols(p); ++c)
    for (int32_t r = 0; r < GridRows(p); ++r) {
      const TGridPie& cell = p.Grid[static_cast<size_t>(c)][static_cast<size_t>(r)];
      if (cell.Sliding != 0 || cell.Bumping != 0) continue;
      const std::string* picture = RestingPicture(p, c, r, bordered);
      if (picture == nullptr) continue;
      const uint8_t alpha = cell.FadeEnd.IsPending(now)
                                ? static_cast<uint8_t>(Round(255 * plat::Progress(cell.FadeStart, cell.FadeEnd.At(), now)))
                                : 255;
      const TPoint at = CellPosition(p, c, r);
      s.Draw(*picture, surface, at.X, at.Y, alpha, 0, 0, nullptr, false, 0);
    }
}

// True when a join ended this frame: the picture may have been finished by it.
bool DrawMoving(TGame& game, TZanSurfaceEngine& s, const std::string& surface, plat::Tick now) {
  TPuzzle2& p = game.Puzzle2;
  bool joined = false;
  const int32_t n = GridCols(p) * GridRows(p);
  for (int32_t c = 0; c < GridCols(p); ++c)
    for (int32_t r = 0; r < GridRows(p); ++r) {
      TGridPie& cell = Cell(p, c, r);
      if (cell.Sliding == 0 && cell.Bumping == 0) continue;
      TPoint at = CellPosition(p, c, r);
      if (cell.Joining != 0)
        if (const TPuzzle2Piece* own = PieceAt(p, cell.Piece))
          s.Draw(own->Name, surface, at.X, at.Y, 255, 0, 0, nullptr, false, 0);
      if (cell.Sliding != 0) {
        if (plat::EarlierThan(cell.SlideEnd, now)) {
          cell.Sliding = 0;
          // The join is done: the cell holds the whole piece and no longer waits for a half.
          if (cell.Joining != 0) {
            cell.Piece = (cell.Piece - n) / 2;
            joined = true;
          }
          cell.Joining = 0;
        } else {
          const double t = std::clamp(plat::Progress(cell.SlideStart, cell.SlideEnd, now), 0.0, 1.0);
          const double w = 1 - (0.5 + 0.5 * std::cos(std::numbers::pi * std::pow(1 - t, 1.2)));
          at.X += Round(w * (cell.FromCol - c) * p.CellWidth);
          at.Y += Round(w * (cell.FromRow - r) * p.CellHeight);
        }
      }
      if (cell.Bumping != 0) {
        if (plat::EarlierThan(cell.BumpEnd, now)) {
          cell.Bumping = 0;
        } else {
          double b = 2 * plat::Progress(cell.BumpStart, cell.BumpEnd, now);
          if (b >= 1) b = 2 - b;
          at.X += Round((cell.BumpCol - c) * b * p.CellWidth / 5);
          at.Y += Round((cell.BumpRow - r) * b * p.CellHeight / 5);
        }
      }
      s.Draw(cell.SlidePicture, surface, at.X, at.Y, 255, 0, 0, nullptr, false, 0);
    }
  return joined;
}

void DrawSelection(const TPuzzle2& p, TZanSurfaceEngine& s, const std::string& surface) {
  if (p.SelCol < 0 || p.SelRow < 0) return;
  const TPoint at = CellPosition(p, p.SelCol, p.SelRow);
  const int32_t w = p.CellWidth, h = p.CellHeight;
  const TRect edges[] = {{at.X, at.Y, at.X + w, at.Y + 5},
                         {at.X, at.Y + 5, at.X + 5, at.Y + h - 5},
                         {at.X + w - 5, at.Y + 5, at.X + w, at.Y + h - 5},
                         {at.X, at.Y + h - 5, at.X + w, at.Y + h}};
  for (const TRect& edge : edges) s.DrawRectangle(surface, &edge, Red, 255);
}

void StartSlide(TGridPie& cell, int32_t fromCol, int32_t fromRow, plat::Tick now, const std::string& picture,
                uint8_t joining) {
  cell.Sliding = 1;
  cell.FromCol = fromCol;
  cell.FromRow = fromRow;
  cell.SlideStart = now;
  cell.SlideEnd = cell.SlideStart + SlideMs;
  cell.SlidePicture = picture;
  cell.Joining = joining;
}

const std::string& NameOf(const TPuzzle2& p, int32_t index) {
  static const std::string none;
  const TPuzzle2Piece* piece = PieceAt(p, index);
  return piece != nullptr ? piece->Name : none;
}

// The clicked cell (c, r) against the selected one: join, swap or nudge.
void PairCells(TPuzzle2& p, int32_t c, int32_t r, plat::Tick now) {
  TGridPie& clicked = Cell(p, c, r);
  TGridPie& selected = Cell(p, p.SelCol, p.SelRow);
  const TPuzzle2Piece* P = PieceAt(p, clicked.Piece);
  const TPuzzle2Piece* S = PieceAt(p, selected.Piece);
  if (P == nullptr || S == nullptr) return;
  if (P->Kind != 0 && S->Kind != 0 && P->Group == S->Group) {
    StartSlide(clicked, p.SelCol, p.SelRow, now, S->Name, 1);
    selected.Piece = p.NextReserve++;
    selected.FadeStart = now;
    selected.FadeEnd = selected.FadeStart + FadeMs;
  } else if (P->Kind == 0 || S->Kind == 0) {
    std::swap(clicked.Piece, selected.Piece);
    StartSlide(clicked, p.SelCol, p.SelRow, now, NameOf(p, clicked.Piece), 0);
    StartSlide(selected, c, r, now, NameOf(p, selected.Piece), 0);
  } else {
    selected.Bumping = 1;
    selected.BumpCol = c;
    selected.BumpRow = r;
    selected.BumpStart = now;
    selected.BumpEnd = selected.BumpStart + BumpMs;
    selected.SlidePicture = S->Name;
  }
}

void SetVisibleFlipEnable(TGame& game, const std::string& scene, const std::string& id, uint8_t mode, int32_t visible,
                          plat::DueTick flipAt, int32_t enable) {
  TLevelItem* entry = nullptr;
  game.GetItemInSceneByID(scene, id, entry, mode);
  if (entry == nullptr) return;
  if (visible >= 0) entry->Visible = static_cast<uint8_t>(visible);
  if (flipAt.IsSet()) entry->VisibleToggleAt = flipAt;
  if (enable >= 0) entry->Enable = static_cast<uint8_t>(enable);
}

void DisablePanel(TGame& game, const std::string& scene, const std::string& id) {
  TLevelItem* entry = nullptr;
  game.GetItemInSceneByID(scene, id, entry, 0);
  if (entry == nullptr) return;
  entry->Enable = 0;
  for (const TStarEffect& sparkle : entry->StarEffects) DeleteEffectIfPresent(game, sparkle.EffectName, sparkle.ListName);
}

// The page is in the book at once; AddBookPages tells of it when the puzzle completes.
void KeepBookPage(TGame& game, int32_t page) {
  TIntegers& pages = game.Player.BookPages;
  if (std::find(pages.begin(), pages.end(), page) == pages.end()) pages.push_back(page);
}

// What the solved puzzle opens, its ways and the panels it closes, and the book's page: given
// as it is solved, and again as it completes (Skip completes it unsolved). doneAt, the
// completion, times the swaps that follow it, so that the second giving changes nothing.
void GiveWhatPuzzle2Opens(TGame& game, plat::Tick doneAt) {
  const int32_t v = game.Puzzle2.Variant;
  if (v == 0) {
    KeepBookPage(game, 15);
    SetVisibleFlipEnable(game, "s2_7", "Zone_S2_7_Door_8", 2, -1, doneAt + 2000, -1);
    SetVisibleFlipEnable(game, "s2_7", "s2_7-s2_8", 0, 1, {}, 1);
    SetVisibleFlipEnable(game, "s2_7", "Pict_S2_7_Puzzle2", 0, 1, {}, -1);
    SetVisibleFlipEnable(game, "s2_7", "s2_7-s2_7_1", 0, 1, doneAt + 100, 0);
    return;
  }
  const bool first = v == 1;
  const std::string scene = first ? "s0_2" : "s4_7";
  SetVisibleFlipEnable(game, scene, first ? "s0_2-s0_3" : "s4_7-s4_15", 0, 1, {}, 1);
  if (first) {
    DisablePanel(game, scene, "Pict_S0_Panel_open");
    DisablePanel(game, scene, "Pict_S0_Panel");
    KeepBookPage(game, -2);
  } else {
    DisablePanel(game, scene, "Pict_S4_7_Panel");
  }
}

// The completion's look per variant: its effects and the time until the event. What the
// puzzle opens is kept the moment it is solved: a program ended while the solved picture
// shows starts again with the puzzle solved.
void MarkSolved(TGame& game, plat::Tick now, uint32_t variant2DelayMs, bool withSound) {
  const int32_t v = game.Puzzle2.Variant;
  if (v == 1)
    for (const char* effect : {"efs0_2_3_1Blick.xml", "efs0_2_3_2Tattoo.xml", "efs0_2_3_3Flash.xml"})
      AddNamedEffect(game, effect, "Puzzle2", now, -2, -7);
  if (v == 2) AddNamedEffect(game, "efs4_7_3_1_Blick.xml", "Puzzle2", now, -2, -7);
  if (withSound) PlaySoundAt(game, "Quest1_OSStarted", SoundOptionVolume(game), now);
  game.Puzzle2DoneAt = now + (v == 0 ? 2000 : v == 1 ? 4000 : variant2DelayMs);
  // A run from the selection window changes nothing of the episode.
  if (game.Puzzle2Completed != 0 || game.FromExtrasMenu != 0) return;
  GiveWhatPuzzle2Opens(game, game.Puzzle2DoneAt.At());
  RequireShell(game).SavePlayer("0", false);
}

// The door's swap and the move back to s2_7 after the completion.
void OpenDoorOfS2_7(TGame& game, plat::Tick now) {
  game.AddBookPages("15");
  AddNamedEffect(game, "efDoor_s2_7.xml", "Game1_s2_7", now + 6000);
  AddNamedEffect(game, "efOpenDoor_s2_7.xml", "Game1_s2_7", now + 6000);
  AddNamedEffect(game, "efS2_7_Stones.xml", "Game1_s2_7", now + 2000);
  AddNamedEffect(game, "efS2_7_Dim.xml", "Game1_s2_7", now + 3000);
  game.SceneChangeTarget = "s2_7";
  game.SceneChangeAt = now + 500;
}

// The bridge of s0_2 (variant 1) or the way on from s4_7 (variant 2) opens over the scene.
void OpenTheWayOn(TGame& game, plat::Tick now) {
  const bool first = game.Puzzle2.Variant == 1;
  const std::string id = CurrentSceneID(game);
  AddNamedEffect(game, "efs0_2_Mostik.xml", first ? "Game1_s0_2" : "Game0_" + id, now + 1000);
  AddNamedEffect(game, "efOpenDoor_s0_2.xml", "Game1_" + id, now + 4000);
  AddNamedEffect(game, "efDoor_s0_2.xml", "Game1_" + id, now + 4000);
  PlaySoundAt(game, "Quest0_BridgeOpen", SoundOptionVolume(game), now);
  PlaySoundAt(game, "OpenNewDoor", SoundOptionVolume(game), now + 4000);
  game.ShowScene(game.CurrentScene, false);
  game.State = game_state::GamePlay;
  if (first) game.AddBookPages("-2");
}

}  // namespace

void TGame::StartPuzzle2(uint8_t fromMenu, int32_t variant) {
  try {
    if (variant < 0 || variant >= static_cast<int32_t>(std::size(Starts))) throw std::out_of_range("no such variant");
    const TVariantStart& start = Starts[variant];
    IGameShell& shell = RequireShell(*this);
    RecreateList(RequireEffects(*this), "Puzzle2");
    Puzzle2DoneAt = {};
    Puzzle2Completed = 0;
    ShowChargingSkipButton(start.Skip.X, start.Skip.Y, shell.FrameTime());
    EnterMiniGame(game_state::Puzzle2);
    FromExtrasMenu = fromMenu;
    shell.LoadSurfFromFileOrFileFolder(start.ScenePicture, "");
    if (fromMenu == 1) ShowMenuWindow(*this);
    if (variant == 0) CreatePicturesForPuzzle2(0);
    const plat::Tick now = shell.FrameTime();
    if (start.Step != 0) {
      SequenceStep = start.Step;
      SequenceDue = now + start.StepDelayMs;
    }
    if (variant == 0) return;
    TZanSurfaceEngine& s = RequireSurfaces(*this);
    if (s.GetSurfaceIndexByName("Puzzle2Pict") >= 0) s.DeleteSurface("Puzzle2Pict");
    DeleteEffectIfPresent(*this, "efs0_2_Panel2From.xml", "Game1_" + CurrentSceneID(*this));
  } catch (...) {
    LogEngine().AddError("TGame.StartPuzzle2");
  }
}

void TGame::DrawPuzzle2(const std::string& surface) {
  try {
    const plat::Tick now = FrameNow(*this);
    // Drawn under the pause menu too: only the running puzzle may end.
    if (State == game_state::Puzzle2 && Puzzle2DoneAt.HasPassed(now)) {
      Puzzle2DoneAt = {};
      CompletePuzzle2();
    }
    if (State == game_state::Puzzle2) TakePendingMove(now);
    TZanSurfaceEngine& s = RequireSurfaces(*this);
    const TPuzzle2& p = Puzzle2;
    s.Draw(p.Picture, surface, 400 - p.PictureWidth / 2, 295 - p.PictureHeight / 2, 255, 0, 0, nullptr, false, 0);
    DrawResting(*this, s, surface, now);
    // The press that started a join saw the half still on its way, so the join's end checks.
    if (DrawMoving(*this, s, surface, now) && !Puzzle2DoneAt.IsSet() && Puzzle2Completed == 0) CheckPuzzle2Complete();
    DrawSelection(p, s, surface);
  } catch (...) {
    LogEngine().AddError("TGame.DrawPuzzle2(" + surface + ")");
  }
}

void TGame::MouseDownInPuzzle2() {
  try {
    // A press that closes a message is not a press on the grid.
    if (Puzzle2DoneAt.IsSet() || TopModalWindowName(*this) == "WMessageWindow") return;
    const plat::Tick now = FrameNow(*this);
    if (SequenceStep >= 1) {
      if (PressReadsOnWords()) SequenceDue = now + 100;
      return;
    }
    if (SceneChangeAt.IsSet()) return;
    EndTopHintAtPress(*this, now);
    TPuzzle2& p = Puzzle2;
    if (p.CellWidth <= 0 || p.CellHeight <= 0) return;
    const TPoint corner = CellPosition(p, 0, 0), at = PointerPos(*this);
    // The right and bottom edge lines lie in no cell.
    if (at.X < corner.X || at.Y < corner.Y) return;
    const int32_t c = (at.X - corner.X) / p.CellWidth, r = (at.Y - corner.Y) / p.CellHeight;
    if (c >= GridCols(p) || r >= GridRows(p)) return;
    // A cell whose join is still sliding would lose the half on its way.
    if (Cell(p, c, r).Joining != 0) return;
    if (p.SelCol < 0) {
      p.SelCol = c;
      p.SelRow = r;
      CheckPuzzle2Complete();
      return;
    }
    if (p.SelCol == c && p.SelRow == r) {
      p.SelCol = p.SelRow = -1;
      return;
    }
    PairCells(p, c, r, now);
    p.SelCol = p.SelRow = -1;
    CheckPuzzle2Complete();
  } catch (...) {
    LogEngine().AddError("TGame.MouseDownInPuzzle2");
  }
}

void TGame::CheckPuzzle2Complete() {
  try {
    const TPuzzle2& p = Puzzle2;
    const int32_t n = GridCols(p) * GridRows(p);
    if (n == 0) return;
    for (int32_t c = 0; c < GridCols(p); ++c)
      for (int32_t r = 0; r < GridRows(p); ++r) {
        const int32_t k = c * GridRows(p) + r, index = p.Grid[static_cast<size_t>(c)][static_cast<size_t>(r)].Piece;
        const TPuzzle2Piece* piece = PieceAt(p, index);
        if (piece == nullptr || piece->Kind != 0) return;
        if (!PieceIsHome(index, k, n)) return;
      }
    MarkSolved(*this, FrameNow(*this), 2000, true);
  } catch (...) {
    LogEngine().AddError("TGame.CheckPuzzle2Complete");
  }
}

// Back in the scene nobody is talking. Another dialogue running there goes on to its end.
void TGame::EndPuzzle2Words() {
  if (!IsOpeningWordsStep(SequenceStep)) return;
  SequenceStep = 0;
  SequenceDue = {};
  HintBubbleEnd = FrameNow(*this);
}

void TGame::CompletePuzzle2() {
  try {
    // Once per start, whether Skip or the solved picture comes first.
    if (Puzzle2Completed != 0) return;
    Puzzle2Completed = 1;
    Puzzle2DoneAt = {};
    SetWidgetVisible(*this, "WGame_BSkip", false);
    IGameShell& shell = RequireShell(*this);
    EndPuzzle2Words();
    // A run from the selection window leaves the loaded episode untouched.
    if (FromExtrasMenu != 0) {
      shell.ShowTitle(false, false);
      return;
    }
    const plat::Tick now = shell.FrameTime();
    GiveWhatPuzzle2Opens(*this, now);
    if (Puzzle2.Variant == 0) OpenDoorOfS2_7(*this, now);
    NextMusicTrack();
    if (Puzzle2.Variant != 0) OpenTheWayOn(*this, now);
    shell.SavePlayer("0", false);
  } catch (...) {
    LogEngine().AddError("TGame.CompletePuzzle2");
  }
}

void TGame::KeyDounInPuzzle2() {
  try {
    MarkSolved(*this, FrameNow(*this), 4000, false);
  } catch (...) {
    LogEngine().AddError("TGame.KeyDounInPuzzle2");
  }
}
