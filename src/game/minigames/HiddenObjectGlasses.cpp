// The glasses of a hidden-object screen: the switch between finding and the silhouette mode,
// dragging the silhouette pieces home, placing a piece when the object over it is found, the
// sparkles that mark what the placed pieces uncovered, and the drag sign.
#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <stdexcept>
#include <string>

#include "core/Numbers.h"
#include "core/Random.h"
#include "core/SFunctions.h"
#include "core/TextConv.h"
#include "core/ZanLogEngine.h"
#include "effects/ZanEffectLists.h"
#include "effects/ZanFXParticles.h"
#include "game/MainGame.h"
#include "game/MainGameInternal.h"
#include "game/ScenePlayInternal.h"
#include "game/minigames/HiddenObjectInternal.h"
#include "game/minigames/MiniGameHelpers.h"
#include "graphics/ZanSurfaceEngine.h"
#include "interface/ZanInterfaceEngine.h"
#include "interface/ZanResourceStrings.h"
#include "sound/ZanSound.h"

using minigame::SetPathScript;
using play_internal::DeleteEffectIfPresent;
using play_internal::RequireEffects;
using play_internal::RequireSurfaces;

namespace {

constexpr const char* Mask = "HOShadow";
constexpr int32_t TintedRows = 530;
constexpr uint32_t SwitchMs = 1000;
constexpr uint32_t NewPieceEffectsDelayMs = 1100;
constexpr uint32_t GlassesOffAfterLastPieceMs = 1500;
constexpr int32_t PlaceDistance = 20;
constexpr uint8_t PieceAlpha = 50;  // a piece is held and covers where its picture's alpha is above this
constexpr uint8_t UncoveredAlpha = 81;  // the mask is open where its alpha is below this
constexpr int32_t PixelsPerSparkle = 200;
constexpr uint32_t SparklePhaseMs = 5000;
constexpr TColor Black = 0;
constexpr TColor Green = 32768;

std::string SceneID(const TGame& game) {
  if (game.CurrentScene < 0 || static_cast<size_t>(game.CurrentScene) >= game.Scenes.size())
    throw std::out_of_range("no current scene");
  return game.Scenes[static_cast<size_t>(game.CurrentScene)].ID;
}

TMiniGameKontur& PieceAt(TGame& game, int32_t index) { return game.HOFindList.at(static_cast<size_t>(index)); }

// The glasses frame shows the counts from "RSValues"; without it there is nothing to tell.
void ShowCount(const TGame& game, const char* key, int32_t value) {
  const TZanInterfaceEngine* ui = game.Services.InterfaceEngine;
  auto* values = ui != nullptr ? dynamic_cast<TZanResourceStrings*>(ui->GetObjectByName("RSValues")) : nullptr;
  if (values != nullptr) values->SetString(key, Utf8ToUtf16(IntToStr(value)));
}

// The switch effect shows the frame as it is, tinted as the glasses tint it.
void StartSwitchEffect(TGame& game, const char* effect, plat::Tick now) {
  const std::string list = "Game2_" + SceneID(game);
  TZanEffectLists& effects = RequireEffects(game);
  effects.AddEffectToList(effect, list, effect, now, 0, 0);
  TZanSurfaceEngine& surfaces = RequireSurfaces(game);
  surfaces.DrawFlat("MemorySurface", "MemorySurfaceTemp", 0, 0, nullptr, false, 0);
  surfaces.ChangeRGB("MemorySurfaceTemp", TintedRows, 1.0, 0.9, 0.7, Mask);
  effects.SetResourceForEffectFromList(effect, list, "Picture", "MemorySurfaceTemp");
}

// Where the piece is opaque the mask's alpha becomes 0, so the tint leaves that area.
void CutOutOfMask(TGame& game, const TMiniGameKontur& piece) {
  TZanSurfaceEngine& surfaces = RequireSurfaces(game);
  surfaces.SwapAlphaChannel(Mask);
  surfaces.Draw(piece.FileName, Mask, piece.HomeX, piece.HomeY, 255, Black, 255, nullptr, true, 1);
  surfaces.SwapAlphaChannel(Mask);
}

void DeletePieceEffects(TGame& game, const TMiniGameKontur& piece) {
  const std::string list = "Game2_" + SceneID(game);
  DeleteEffectIfPresent(game, piece.EffectName, list);
  DeleteEffectIfPresent(game, piece.BackEffectName, list);
}

// The piece goes home for good; true when it was one of the pieces on show.
bool PlaceHome(TGame& game, TMiniGameKontur& piece) {
  ++game.HOPlaced;
  ShowCount(game, "KonturComplete", game.HOPlaced);
  piece.X = piece.HomeX, piece.Y = piece.HomeY;
  CutOutOfMask(game, piece);
  piece.Placed = true;
  const bool wasShown = piece.Shown;
  piece.Shown = false;
  DeletePieceEffects(game, piece);
  return wasShown;
}

// Another piece out at a random place; -1 when none is left.
int32_t ShowAnotherPiece(TGame& game) {
  const int32_t next = game.GetRandomBlurUnderMouse();
  if (next < 0) return next;
  TMiniGameKontur& piece = PieceAt(game, next);
  piece.Shown = true;
  game.PlacePieceAtRandom(piece);
  return next;
}

// The new piece's outline comes flying in from the top of the screen to its place.
void AnnouncePiece(TGame& game, const TMiniGameKontur& piece, plat::Tick now) {
  const std::string list = "Game2_" + SceneID(game);
  const std::string name = piece.EffectName + "N";
  TZanEffectLists& effects = RequireEffects(game);
  effects.AddEffectToList(name, list, "efKonturPoyav.xml", now, 0, 0);
  effects.SetResourceForEffectFromList(name, list, "Picture", piece.FramePicture);
  const std::string x = IntToStr(RoundToInt32((piece.X + piece.Width / 2 - 384) * 0.9 + 400));
  const std::string y = IntToStr(RoundToInt32((piece.Y + piece.Height / 2 + 16) * 0.9));
  const std::string end = "(" + x + "," + y + ")";
  if (TZanParticleEffect* effect = effects.GetEffectFromList(name, list))
    SetPathScript(*effect, "FPath", "Path  (400,0) --\"1\" " + end + "; Ending Stop " + end + ";");
  game.AddKonturEffects(piece, now + NewPieceEffectsDelayMs, now + NewPieceEffectsDelayMs);
}

// Layers whose middle the placed pieces have uncovered get sparkles: only those can be found
// with the glasses on.
void SparkleUncovered(TGame& game) {
  for (size_t i = 0; i < game.Level.HOPictures.size(); ++i) {
    const TMiniGamePict& layer = game.Level.HOPictures[i];
    if (layer.SceneIndex != game.CurrentScene || !layer.Findable || !layer.Visible) continue;
    const TPoint centre{layer.Left + layer.PictureWidth / 2, layer.Top + layer.PictureHeight / 2};
    if (game.GetAlphaFromSurf(Mask, centre.X, centre.Y) < UncoveredAlpha)
      game.GenerateStartOnItemInHO(static_cast<int32_t>(i));
  }
}

void PlaceByHand(TGame& game, TMiniGameKontur& piece, plat::Tick now) {
  PlaceHome(game, piece);
  const std::string list = "Game2_" + SceneID(game);
  const std::string flash = piece.EffectName + "P";
  TZanEffectLists& effects = RequireEffects(game);
  effects.AddEffectToList(flash, list, "efKonturProzig.xml", now, piece.X + piece.Width / 2,
                          piece.Y + piece.Height / 2);
  effects.SetResourceForEffectFromList(flash, list, "Picture", piece.FileName);
  PlaySoundAt(game, "PlaceContour", SoundOptionVolume(game), plat::DueTick());
  game.HOSelected = -1;
  const int32_t next = ShowAnotherPiece(game);
  if (next >= 0) AnnouncePiece(game, PieceAt(game, next), now);
  SparkleUncovered(game);
  if (game.HOPlaced == game.HONeeded) game.HOGlassesAt = now + GlassesOffAfterLastPieceMs;
}

// A piece laid clear stays inside the play area the glasses tint: the screen's width, TintedRows
// high.
constexpr int32_t PlayRight = 800;

bool Overlap(const TRect& a, const TRect& b) {
  return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

// The piece lying at at covers no other piece's home nor another piece on show: a piece over
// a home hid the shape or the colour there (and a piece over another hid that one) until it was
// moved again.
bool ClearOfOthers(const TGame& game, const TMiniGameKontur& piece, TPoint at) {
  const TRect lying{at.X, at.Y, at.X + piece.Width, at.Y + piece.Height};
  return std::none_of(game.HOFindList.begin(), game.HOFindList.end(), [&](const TMiniGameKontur& other) {
    if (&other == &piece || other.SceneIndex != game.CurrentScene) return false;
    const TRect home{other.HomeX, other.HomeY, other.HomeX + other.Width, other.HomeY + other.Height};
    const TRect now{other.X, other.Y, other.X + other.Width, other.Y + other.Height};
    return Overlap(lying, home) || (other.Shown && !other.Placed && Overlap(lying, now));
  });
}

// The nearest place to from inside the play area where the piece is clear of the others; from
// itself when it is clear already, or when no place is.
TPoint ClearPlaceNear(const TGame& game, const TMiniGameKontur& piece, TPoint from) {
  if (ClearOfOthers(game, piece, from)) return from;
  const int32_t right = std::max(PlayRight - piece.Width, 0), bottom = std::max(TintedRows - piece.Height, 0);
  TPoint best = from;
  int64_t bestSquare = std::numeric_limits<int64_t>::max();
  const auto consider = [&](int32_t dx, int32_t dy) {
    const TPoint at{from.X + dx, from.Y + dy};
    const int64_t square = int64_t{dx} * dx + int64_t{dy} * dy;
    if (at.X < 0 || at.X > right || at.Y < 0 || at.Y > bottom || square >= bestSquare) return;
    if (ClearOfOthers(game, piece, at)) best = at, bestSquare = square;
  };
  // Ring by ring outwards, until no ring can hold a place nearer than the best one found.
  for (int32_t r = 1; r <= PlayRight && int64_t{r} * r < bestSquare; ++r)
    for (int32_t k = -r; k <= r; ++k) {
      consider(k, -r), consider(k, r);
      if (k != -r && k != r) consider(-r, k), consider(r, k);
    }
  return best;
}

// The piece lying at (x, y) is opaque at point: its opaque part is what the player grabs and
// what an object covers.
bool PieceOpaqueAt(TGame& game, const TMiniGameKontur& piece, int32_t x, int32_t y, TPoint point) {
  return PointInRect({x, y, x + piece.Width, y + piece.Height}, point) &&
         game.GetAlphaFromSurf(piece.FileName, point.X - x, point.Y - y) > PieceAlpha;
}

}  // namespace

namespace hidden_object {

bool ClickWithGlasses(TGame& game, TPoint at, plat::Tick now) {
  // A selection left from before any entry of a scene holds nothing.
  if (game.HOSelected >= 0 && static_cast<size_t>(game.HOSelected) >= game.HOFindList.size()) game.HOSelected = -1;
  if (game.HOSelected < 0) {
    for (size_t i = 0; i < game.HOFindList.size(); ++i) {
      const TMiniGameKontur& piece = game.HOFindList[i];
      if (piece.SceneIndex != game.CurrentScene || !piece.Shown || piece.Placed) continue;
      if (!PieceOpaqueAt(game, piece, piece.X, piece.Y, at)) continue;
      // The piece hangs on the pointer by its centre of mass.
      game.HOSelected = static_cast<int32_t>(i);
      game.DragOffsetX = piece.CentreX, game.DragOffsetY = piece.CentreY;
      return true;
    }
    return false;
  }
  TMiniGameKontur& piece = PieceAt(game, game.HOSelected);
  if (Distance({piece.X, piece.Y}, {piece.HomeX, piece.HomeY}) < PlaceDistance) {
    PlaceByHand(game, piece, now);
    return true;
  }
  // Dropped where it is, or beside it where it would cover another piece or another's home.
  game.HOSelected = -1;
  const TPoint lying = ClearPlaceNear(game, piece, {piece.X, piece.Y});
  piece.X = lying.X, piece.Y = lying.Y;
  // Its outline and background effects stay centred on it, plus the frame's margin.
  const std::string list = "Game2_" + SceneID(game);
  TZanEffectLists& effects = RequireEffects(game);
  for (const std::string& name : {piece.EffectName, piece.BackEffectName})
    effects.SetPositionForEffectFromList(name, list, piece.X + piece.Width / 2 + 16, piece.Y + piece.Height / 2 + 16);
  return true;
}

}  // namespace hidden_object

void TGame::ChangeHORezim() {
  try {
    const plat::Tick now = FrameNow(*this);
    HONextMode = HOMode + 1 > 1 ? 0 : HOMode + 1;
    HOPlaced = 0, HONeeded = 0;
    for (const TMiniGameKontur& piece : HOFindList) {
      if (piece.SceneIndex != CurrentScene) continue;
      ++HONeeded;
      if (piece.Placed) ++HOPlaced;
      if (HONextMode == 0 && piece.Shown) DeletePieceEffects(*this, piece);
    }
    ShowCount(*this, "KonturComplete", HOPlaced);
    ShowCount(*this, "KonturAll", HONeeded);
    if (HONextMode == 1) {
      StartSwitchEffect(*this, "efTakeOnGlasses.xml", now);
      GlassesSwitchEnd = now + SwitchMs;
      PlaySoundAt(*this, "ShitchToPuzzleMode", SoundOptionVolume(*this), plat::DueTick());
      if (SceneID(*this) == "s0_2_1" && GlassesHintShown == 0) {
        ShowMessageWindow(u"Hint2", 0);
        GlassesHintShown = 1;
      }
      return;
    }
    SetWidgetVisible(*this, "WGame_TFGlasses", false);
    SetWidgetVisible(*this, "WGame_TFGlassesSmall", true);
    StartSwitchEffect(*this, "efTakeOffGlasses.xml", now);
    GlassesSwitchEnd = now + SwitchMs;
    HOMode = 0;
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.ChangeHORezim");
  }
}

void TGame::CheckCompleteKontur(int32_t layerIndex) {
  try {
    const TMiniGamePict& found = Level.HOPictures.at(static_cast<size_t>(layerIndex));
    const TPoint centre{found.Left + found.PictureWidth / 2, found.Top + found.PictureHeight / 2};
    const auto under = std::find_if(HOFindList.begin(), HOFindList.end(), [&](const TMiniGameKontur& piece) {
      return piece.SceneIndex == CurrentScene && !piece.Placed && PieceOpaqueAt(*this, piece, piece.HomeX, piece.HomeY, centre);
    });
    if (under != HOFindList.end()) {
      HOSelected = static_cast<int32_t>(under - HOFindList.begin());
      // An open object still to find over the same piece keeps it in place; a locked one does not.
      bool covered = false;
      for (size_t i = 0; i < Level.HOPictures.size() && !covered; ++i) {
        const TMiniGamePict& other = Level.HOPictures[i];
        if (static_cast<int32_t>(i) == layerIndex || other.SceneIndex != CurrentScene || !other.Findable ||
            !other.Visible || other.FlightStart.IsSet())
          continue;
        covered = PieceOpaqueAt(*this, *under, under->HomeX, under->HomeY,
                                {other.Left + other.PictureWidth / 2, other.Top + other.PictureHeight / 2});
      }
      // New pieces come out without their effects; the next switch to the glasses adds them.
      if (!covered && PlaceHome(*this, *under)) ShowAnotherPiece(*this);
      HOSelected = -1;
    }
    if (HOPlaced == HONeeded) SetWidgetVisible(*this, "WGame_TFGlassesSmall", false);
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.CheckCompleteKontur(" + IntToStr(layerIndex) + ")");
  }
}

int32_t TGame::GetRandomBlurUnderMouse() {
  try {
    TIntegers free;
    for (size_t i = 0; i < HOFindList.size(); ++i) {
      const TMiniGameKontur& piece = HOFindList[i];
      if (piece.SceneIndex == CurrentScene && !piece.Shown && !piece.Placed) free.push_back(static_cast<int32_t>(i));
    }
    if (free.empty()) return -1;
    return free.at(static_cast<size_t>(Random(static_cast<int32_t>(free.size()))));
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.GetRandomBlurUnderMouse");
    return -1;
  }
}

void TGame::PlacePieceAtRandom(TMiniGameKontur& piece) {
  // A bound below 1 still draws its number (always 0), so the sequence stays the same.
  const auto below = [](int32_t bound) { return Random(std::max(bound, 1)); };
  piece.Y = below(500 - piece.Height) + 20;
  piece.X = below(780 - piece.Width) + 20;
  const TPoint at = ClearPlaceNear(*this, piece, {piece.X, piece.Y});
  piece.X = at.X, piece.Y = at.Y;
}

void TGame::GenerateStartOnItemInHO(int32_t index) {
  try {
    TMiniGamePict& layer = Level.HOPictures.at(static_cast<size_t>(index));
    const std::string list = "Game15_" + SceneID(*this);
    TZanEffectLists& effects = RequireEffects(*this);
    const int32_t count = std::max(layer.PictureWidth * layer.PictureHeight / PixelsPerSparkle, 1);
    const plat::Tick now(FrameNow(*this));
    layer.Sparkles.assign(static_cast<size_t>(count), THOSparkle{});
    for (int32_t k = 0; k < count; ++k) {
      TPoint point;
      point.Y = Random(layer.PictureHeight);
      point.X = Random(layer.PictureWidth);
      // The first sparkle always marks the middle; its numbers are drawn all the same.
      if (k == 0) point = {layer.PictureWidth / 2, layer.PictureHeight / 2};
      THOSparkle& sparkle = layer.Sparkles[static_cast<size_t>(k)];
      sparkle.Name = "StarOnHOItem_" + IntToStr(index) + "_" + IntToStr(k);
      sparkle.X = layer.Left + point.X, sparkle.Y = layer.Top + point.Y;
      // Started a while ago, each in its own phase: a start is a tick like any other, and one
      // near the tick 0 would lie ahead of the clock for half its range.
      effects.AddEffectToList(sparkle.Name, list, "efStarOnQuest.xml", now + -int64_t{Random(SparklePhaseMs)},
                              sparkle.X, sparkle.Y);
    }
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.GenerateStartOnItemInHO");
  }
}

void TGame::DrawPlus(const std::string& surface, TPoint point) {
  try {
    TZanSurfaceEngine& surfaces = RequireSurfaces(*this);
    const int32_t x = point.X, y = point.Y;
    const TRect rim[2] = {{x - 9, y - 3, x + 9, y + 2}, {x - 3, y - 9, x + 2, y + 9}};
    const TRect cross[2] = {{x - 8, y - 2, x + 8, y + 1}, {x - 2, y - 8, x + 1, y + 8}};
    for (const TRect& r : rim) surfaces.DrawRectangle(surface, &r, Black, 255);
    for (const TRect& r : cross) surfaces.DrawRectangle(surface, &r, Green, 255);
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.DrawPlus(" + surface + ")");
  }
}
