// The hidden-object screen's frame: the tick fires its due times and recounts goal labels; the
// drawing paints the layers and pieces under the scene's entries (base pass) and the flights,
// locked-goal signs, strike-throughs and panel stamps over the widgets (overlay pass).
#include <algorithm>
#include <cmath>
#include <exception>
#include <numbers>
#include <stdexcept>
#include <string>

#include "core/Numbers.h"
#include "core/Random.h"
#include "core/TextConv.h"
#include "core/ZanLogEngine.h"
#include "effects/ZanEffectLists.h"
#include "game/DueTime.h"
#include "game/GameStates.h"
#include "game/MainGame.h"
#include "game/MainGameInternal.h"
#include "game/minigames/HiddenObjectInternal.h"
#include "graphics/ZanSurfaceEngine.h"
#include "interface/ZanLabel.h"

using namespace hidden_object;

namespace {

constexpr uint32_t ClickMemoryMs = 2000;
constexpr TColor White = 0xFFFFFF;
constexpr TColor OutlineColour = 255;  // red

bool OpensOverScreen(uint8_t state) { return state == game_state::Book || state == game_state::Tattoos; }

// Surface names the drawing uses every frame, made once.
const std::string& LockedGoalIcon() {
  static const std::string name = "HOQuestItemIcon.png";
  return name;
}
const std::string& CrossOutLine() {
  static const std::string name = "Line_crossout.png";
  return name;
}

bool DebugOverlay(const TGame& game) { return game.Services.DebugOverlay != nullptr && *game.Services.DebugOverlay; }

void Outline(TZanSurfaceEngine& surfaces, const std::string& target, int32_t x, int32_t y, int32_t width,
             int32_t height) {
  surfaces.DrawPoligon(target, {{x, y}, {x + width, y}, {x + width, y + height}, {x, y + height}}, 255, OutlineColour);
}

void Draw(TZanSurfaceEngine& surfaces, const std::string& picture, const std::string& target, int32_t x, int32_t y,
          uint8_t alpha, const TRect* part = nullptr) {
  surfaces.Draw(picture, target, x, y, alpha, 0, 0, part, true, 1);
}

// A shown piece's outline and background effects, centred on the piece plus the frame's margin.
TPoint PieceEffectPlace(const TMiniGameKontur& piece) {
  return {piece.X + piece.Width / 2 + 16, piece.Y + piece.Height / 2 + 16};
}

uint8_t ByteOf(double value) { return static_cast<uint8_t>(std::clamp(std::nearbyint(value), 0.0, 255.0)); }

// The eased flight of a found layer from its place to its goal label; the last tenth fades.
void Fly(TMiniGamePict& layer, plat::Tick now, uint8_t& alpha) {
  const plat::Tick start = layer.FlightStart.At();
  const double t = plat::Progress(start, layer.FlightEnd, now);
  const double k = 0.5 + 0.5 * std::cos(std::numbers::pi * std::pow(1 - t, 1.2));
  layer.Left = static_cast<int32_t>(std::nearbyint(layer.ToX * k + layer.FromX * (1 - k)));
  layer.Top = static_cast<int32_t>(std::nearbyint(layer.ToY * k + layer.FromY * (1 - k)));
  if (k >= 0.9) alpha = ByteOf((1 - k) * 255 * 10);
}

// The strike-through of a found goal: it grows over 300 ms, then line and label fade from
// 1500 ms to 2500 ms down to 75. At 2500 ms itself the fade is over too, not back at full strength.
void StrikeOut(TGame& game, TZanSurfaceEngine& surfaces, const std::string& target, const TMiniGamePict& layer,
               plat::Tick now) {
  const double elapsed = static_cast<double>(MsSince(layer.CrossOutStart, now));
  const double length = std::min(std::nearbyint(elapsed / 300 * 100), 100.0);
  if (length <= 0) return;
  double alpha = 255;
  if (elapsed > 1500 && elapsed < 2500) {
    const double p = std::nearbyint((elapsed - 1500) / 1000 * 100);
    alpha = 255 - std::nearbyint(p * 255 / 100);
  } else if (elapsed >= 2500) {
    alpha = 0;
  }
  const uint8_t a = ByteOf(std::max(alpha, 75.0));
  const TRect part{0, 0, static_cast<int32_t>(std::nearbyint(layer.GoalTextWidth * length / 100)), 4};
  const int32_t slide = game.HOPanelTop - game.HOPanelOpenTop;
  Draw(surfaces, CrossOutLine(), target, layer.TargetX - layer.GoalTextWidth / 2, layer.TargetY - 2 + slide, a, &part);
  if (auto* label = dynamic_cast<TZanLabel*>(Widget(game, GoalLabel(layer.GoalSlot)))) label->SetAlpha(a);
}

// Another piece of the layer's goal still waits for its own update. Every piece of a goal found
// within an update's delay of the first makes the count 0 at each of their updates; only the
// last strikes the goal, as it comes with the last piece's landing. An earlier one struck the
// goal while a piece was still on its way, and each struck it again on its own clock.
bool PieceOfGoalQueued(const TGame& game, const TMiniGamePict& layer) {
  return std::any_of(game.GoalQueue.begin(), game.GoalQueue.end(), [&](const THOGoalUpdate& update) {
    if (update.Layer < 0 || static_cast<size_t>(update.Layer) >= game.Level.HOPictures.size()) return false;
    const TMiniGamePict& other = game.Level.HOPictures[static_cast<size_t>(update.Layer)];
    return other.SceneIndex == layer.SceneIndex && other.Group == layer.Group;
  });
}

}  // namespace

void TGame::AddKonturEffects(const TMiniGameKontur& piece, plat::Tick backStart, plat::Tick frameStart) {
  if (Services.EffectLists == nullptr) throw std::logic_error("no effect lists");
  TZanEffectLists& effects = *Services.EffectLists;
  const std::string list = "Game2_" + CurrentSceneID(*this);
  const TPoint at = PieceEffectPlace(piece);
  effects.AddEffectToList(piece.BackEffectName, list, "efKontur0.xml", backStart, at.X, at.Y);
  effects.SetResourceForEffectFromList(piece.BackEffectName, list, "Picture", piece.BackPicture);
  effects.AddEffectToList(piece.EffectName, list, "efKontur.xml", frameStart, at.X, at.Y);
  effects.SetResourceForEffectFromList(piece.EffectName, list, "Picture", piece.FramePicture);
}

void TGame::CompleteGlassesSwitch() {
  GlassesSwitchEnd = {};
  HOMode = HONextMode;
  if (HOMode == 1) {
    const plat::Tick now(FrameNow(*this));
    for (const TMiniGameKontur& piece : HOFindList) {
      if (piece.SceneIndex != CurrentScene || !piece.Shown) continue;
      // Started up to 3 s ago, so they run at once, each in its own phase.
      const plat::Tick backStart = now + -int64_t{Random(3000)};
      AddKonturEffects(piece, backStart, now + -int64_t{Random(3000)});
    }
    SetWidgetVisible(*this, "WGame_TFGlasses", true);
    SetWidgetVisible(*this, "WGame_TFGlassesSmall", false);
  } else {
    SetWidgetVisible(*this, "WGame_TFGlasses", false);
    SetWidgetVisible(*this, "WGame_TFGlassesSmall", HOPlaced != HONeeded);
  }
}

void TGame::TickMiniGame(plat::Tick now) {
  try {
    // The glasses come off by themselves only while they are on and no switch runs; a toggle
    // here would put back on glasses the player took off.
    if (HOGlassesAt.HasPassed(now)) {
      HOGlassesAt.Clear();
      if (HOMode == 1 && !GlassesSwitchEnd.IsSet()) ChangeHORezim();
    }
    if (GlassesSwitchEnd.HasPassed(now)) CompleteGlassesSwitch();
    if (!ClickTimes.empty() && plat::EarlierThan(ClickTimes.front() + ClickMemoryMs, now))
      ClickTimes.erase(ClickTimes.begin());
    const bool onScreen = State == game_state::MiniGame;
    TickGame(now);
    // The scene tick may have left the screen (a pending move, a story, a puzzle falling due):
    // its window neither opens over what came next nor stays armed to take that state's clicks.
    // The book and the scroll open over the screen and go back to it, where the window is due.
    if (onScreen && State != game_state::MiniGame && !OpensOverScreen(State)) ForgoHiddenObjectWindow();
    if (Shell != nullptr && HOCompleteAt.HasPassed(Shell->FrameTime())) {
      HOCompleteAt = {};
      CreateSceneComplete();
    }
    const auto due = std::find_if(GoalQueue.begin(), GoalQueue.end(),
                                  [now](const THOGoalUpdate& update) { return plat::EarlierThan(update.Due, now); });
    if (due != GoalQueue.end()) {
      const int32_t index = due->Layer;
      GoalQueue.erase(due);
      if (index >= 0 && static_cast<size_t>(index) < Level.HOPictures.size()) {
        TMiniGamePict& layer = Level.HOPictures[static_cast<size_t>(index)];
        int32_t count = 0;
        std::u16string text;
        GetStrForGoal(index, count, text);
        if (count != 0)
          SetWidgetProperty(*this, GoalLabel(layer.GoalSlot), "Caption", Utf16ToUtf8(text));
        else if (!PieceOfGoalQueued(*this, layer))
          layer.CrossOutStart = (Shell != nullptr ? Shell->FrameTime() : now);
      }
    }
    TickBookAndTattosScroll(now);
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.TickMiniGame");
  }
}

void TGame::DrawMiniGamePictures(const std::string& surface, uint8_t pass) {
  try {
    if (CurrentScene < 0 || static_cast<size_t>(CurrentScene) >= Scenes.size()) return;
    if (Services.SurfaceEngine == nullptr || Shell == nullptr) throw std::logic_error("no surface engine or shell");
    TZanSurfaceEngine& surfaces = *Services.SurfaceEngine;
    const plat::Tick now = Shell->FrameTime();
    const bool debug = DebugOverlay(*this);
    if (pass == 0) {
      for (const TLevelItem& entry : Scenes[static_cast<size_t>(CurrentScene)].Items)
        if (entry.DrawAsBack != 0) Draw(surfaces, entry.Picture, surface, entry.PicturePos.X, entry.PicturePos.Y, 255);
      for (const TMiniGamePictPie& set : Level.HOPieSets) {
        if (set.SceneIndex != CurrentScene) continue;
        for (const THOPiece& piece : set.Pieces) {
          if (!piece.ToFind) continue;
          Draw(surfaces, piece.FileName, surface, piece.X, piece.Y, 255);
          if (debug) Outline(surfaces, surface, piece.X, piece.Y, piece.Width, piece.Height);
        }
      }
      for (const TMiniGamePict& layer : Level.HOPictures) {
        if (layer.SceneIndex != CurrentScene || layer.ShowFrom.IsPending(now) || layer.Flying || !layer.Visible)
          continue;
        Draw(surfaces, layer.FileName, surface, layer.Left, layer.Top, 255);
        if (debug) Outline(surfaces, surface, layer.Left, layer.Top, layer.PictureWidth, layer.PictureHeight);
      }
      if (debug) {
        for (const TMiniGameKontur& piece : HOFindList) {
          if (piece.SceneIndex != CurrentScene || !piece.Shown || piece.Placed) continue;
          Outline(surfaces, surface, piece.X, piece.Y, piece.Width, piece.Height);
          surfaces.Draw(piece.FileName, surface, piece.X, piece.Y, 100, White, 128, nullptr, true, 1);
        }
      }
      return;
    }
    // Found pieces land in their set's own copy of the panel picture, which the panel label shows.
    for (TMiniGamePictPie& set : Level.HOPieSets) {
      if (set.SceneIndex != CurrentScene) continue;
      for (THOPiece& piece : set.Pieces) {
        if (piece.ToFind || !TakeDue(piece.StampAt, now)) continue;
        Draw(surfaces, piece.PanelPicture, set.PanelPicture, piece.PanelX - set.PanelPosX, piece.PanelY - set.PanelPosY,
             255);
      }
    }
    const int32_t slide = HOPanelTop - HOPanelOpenTop;
    for (TMiniGamePict& layer : Level.HOPictures) {
      if (layer.SceneIndex != CurrentScene || layer.ShowFrom.IsPending(now)) continue;
      uint8_t alpha = 255;
      if (layer.Flying && layer.FlightStart.HasPassed(now) && plat::EarlierThan(now, layer.FlightEnd))
        Fly(layer, now, alpha);
      if (layer.Flying && plat::IsDue(now, layer.FlightEnd)) layer.Flying = false, layer.Visible = false;
      if (layer.Visible && layer.Flying) {
        Draw(surfaces, layer.FlyPicture, surface, layer.Left, layer.Top, alpha);
        if (debug) Outline(surfaces, surface, layer.Left, layer.Top, layer.PictureWidth, layer.PictureHeight);
      } else if (layer.Visible && !layer.Findable) {
        Draw(surfaces, LockedGoalIcon(), surface, layer.TargetX - layer.GoalTextWidth / 2 - 15, layer.TargetY - 8 + slide,
             255);
      } else if (!layer.Visible && layer.CrossOutStart.HasPassed(now) &&
                 HOPanelOpen != 0) {
        StrikeOut(*this, surfaces, surface, layer, now);
      }
    }
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.DrawMiniGamePictures (" + surface + ")");
  }
}
