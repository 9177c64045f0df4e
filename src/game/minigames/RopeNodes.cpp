// The rope-and-nodes puzzle of "s2_8": six glowing ropes between cannons light the amulets
// they rest on; all nine lit at once solve it. The layout and the cannons' turns belong to
// entering and clicking the scene; this draws the ropes and completes the puzzle.
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <string_view>

#include "core/Numbers.h"
#include "core/Random.h"
#include "core/ZanLogEngine.h"
#include "effects/ZanEffectLists.h"
#include "game/DueTime.h"
#include "game/MainGame.h"
#include "game/MainGameInternal.h"
#include "game/ScenePlayInternal.h"
#include "game/minigames/MiniGameHelpers.h"
#include "graphics/ZanSurfaceEngine.h"

using namespace minigame;

namespace {

constexpr std::string_view AmuletPrefix = "Pict_S2_8_Amulet";
constexpr std::string_view CannonPrefix = "Zone_S2_8_Cannon";
// The slab's flight time in CreateAllNodesCompleteEvent.
constexpr uint32_t TurnMs = 500;
// After completion the glow fades over FadeMs, and after that it is no longer drawn.
constexpr uint32_t FadeMs = 1000;
constexpr int64_t AmuletReach = 5;  // pixels; a resting rope closer than this lights an amulet
// Nine amulets must be lit in the same frame to solve the puzzle.
constexpr int32_t AmuletCount = 9;
constexpr int32_t GlowIntensity = 64;
constexpr TColor Yellow = 0xFFFF, Green = 0x8000, White = 0xFFFFFF, Red = 0xFF;
constexpr uint8_t Opaque = 255;
constexpr uint8_t ZoneKind = 2;

// True when value is finite and rounds into int32, so RoundToInt32 is only given values that fit.
bool RoundsIntoInt32(double value) {
  if (!std::isfinite(value)) return false;
  const double rounded = std::nearbyint(value);
  return rounded >= INT32_MIN && rounded <= INT32_MAX;
}

// The point length pixels from end at the given degrees, where 0 points along +X. For example, 90
// degrees with length 40 from (100, 100) gives (100, 140).
TPoint HandleEnd(TPoint end, int32_t degrees, int32_t length) {
  const double a = degrees * std::numbers::pi / 180.0;
  return {RoundToInt32(std::cos(a) * length) + end.X, RoundToInt32(std::sin(a) * length) + end.Y};
}

// A rope the drawing can use: the layout gave it its four points and both ends' directions.
bool Drawable(const tNode& rope) {
  return rope.Points.size() == 4 && !rope.AnglesA.empty() && !rope.AnglesB.empty() && rope.IndexA >= 0 &&
         rope.IndexB >= 0 && static_cast<size_t>(rope.IndexA) < rope.AnglesA.size() &&
         static_cast<size_t>(rope.IndexB) < rope.AnglesB.size();
}

// One end's running turn, eased linearly from the direction it had to the chosen one; the
// handle follows the drawn direction.
void TurnEnd(uint8_t& moving, plat::Tick start, plat::Tick end, int32_t previous, int32_t target, int32_t& angle,
             TPoint from, TPoint& handle, int32_t length, plat::Tick now) {
  // A finished turn snaps to the target and clears moving. Otherwise f runs 0..1 across
  // start..end, so a turn from 0 to 90 degrees is drawn at 45 halfway through.
  if (moving == 0) return;
  if (plat::EarlierThan(end, now)) {
    moving = 0;
    angle = target;
  } else {
    const double f = plat::Progress(start, end, now);
    angle = RoundToInt32((1 - f) * previous + f * target);
  }
  // Recomputed on every frame of the turn, including the last, so the rope's control point follows
  // its end.
  handle = HandleEnd(from, angle, length);
}

// The glow's half-width runs 2..7..2 along the rope and moves on by one step every 100 ms.
int32_t GlowSize(int32_t sample, plat::Tick now) {
  // Every 5 samples share one phase, and the phase advances every 100 ms. For example, sample 12
  // at 350 ms has phase (2 + 3) % 10 = 5, giving a half-width of 7.
  const int32_t phase = static_cast<int32_t>((static_cast<uint32_t>(sample / 5) + (now.Ms() / 100) % 10) % 10);
  return phase < 5 ? phase + 2 : 12 - phase;
}

// 64-bit squares keep far-apart points from overflowing. With reach 5, only squared distances
// below 25 count.
bool Near(TPoint a, TPoint b, int64_t reach) {
  const int64_t dx = int64_t{a.X} - b.X, dy = int64_t{a.Y} - b.Y;
  return dx * dx + dy * dy < reach * reach;
}

// Debug view: one line for each allowed direction of an end, white for the chosen one and red for
// the others.
void DrawDirections(TZanSurfaceEngine& surfaces, const std::string& surface, TPoint from, const TIntegers& angles,
                    int32_t current, int32_t length) {
  for (size_t i = 0; i < angles.size(); ++i) {
    const TPoint to = HandleEnd(from, angles[i], length);
    surfaces.DrawLine(surface, Opaque, from.X, from.Y, to.X, to.Y, static_cast<int32_t>(i) == current ? White : Red);
  }
}

}  // namespace

void TGame::bezie(TPoint p0, TPoint p1, double t, TPoint p2, TPoint p3, TPoint& result) {
  result = TPoint{};
  const double s = 1 - t;
  const double w0 = s * s * s;
  const double w1 = 3 * t * s * s;
  const double w2 = 3 * t * t * s;
  const double w3 = t * t * t;
  const double x = w0 * p0.X + w1 * p1.X + w2 * p2.X + w3 * p3.X;
  const double y = w0 * p0.Y + w1 * p1.Y + w2 * p2.Y + w3 * p3.Y;
  if (!RoundsIntoInt32(x) || !RoundsIntoInt32(y)) {
    LogEngine().AddError("TGame.bezie(" + FormatFixed(t, 2) + ")");
    return;
  }
  result = TPoint{RoundToInt32(x), RoundToInt32(y)};
}

void TGame::DrawNodes(const std::string& surface) {
  try {
    const plat::Tick now = FrameNow(*this);
    // The ropes glow until completion and for FadeMs after it. Past that, neither the end turns
    // nor the glow are drawn.
    const bool glowing = !NodesDoneAt.IsSet() || MsSince(NodesDoneAt, now) < int32_t{FadeMs};
    if (glowing) {
      for (tNode& rope : Nodes) {
        if (!Drawable(rope)) continue;
        TurnEnd(rope.MovingA, rope.MoveStartA, rope.MoveEndA, rope.PrevAngleA,
                rope.AnglesA[static_cast<size_t>(rope.IndexA)], rope.AngleA, rope.Points[0], rope.Points[1], NodeLength,
                now);
        TurnEnd(rope.MovingB, rope.MoveStartB, rope.MoveEndB, rope.PrevAngleB,
                rope.AnglesB[static_cast<size_t>(rope.IndexB)], rope.AngleB, rope.Points[3], rope.Points[2], NodeLength,
                now);
      }
    }

    NodeAmulets.clear();  // keeps its capacity: no allocation after the first frame
    if (TScene* scene = SceneShown(*this)) {
      for (TLevelItem& entry : scene->Items)
        if (std::string_view(entry.ItemsID).starts_with(AmuletPrefix)) NodeAmulets.push_back(&entry);
    }
    // While unsolved, every amulet is hidden on each frame and relit below by resting ropes, so
    // lit counts only what the ropes touch in this frame.
    if (NodesComplete == 0 && !NodesDoneAt.IsSet())
      for (TLevelItem* amulet : NodeAmulets) amulet->Visible = 0;
    if (!glowing) return;

    TZanSurfaceEngine* surfaces = Services.SurfaceEngine;
    const bool debug = DebugOverlayOn(*this);
    int32_t lit = 0;
    for (const tNode& rope : Nodes) {
      if (!Drawable(rope)) continue;
      // After completion the intensity falls linearly from 64: it is 32 at 500 ms and 0 at 1000
      // ms.
      const uint8_t intensity = !NodesDoneAt.IsSet() ? GlowIntensity
          : static_cast<uint8_t>(std::max(0, RoundToInt32(GlowIntensity - MsSince(NodesDoneAt, now) * double{GlowIntensity} / FadeMs)));
      // Only a rope with both ends still can light amulets.
      const bool resting = rope.MovingA == 0 && rope.MovingB == 0;
      const TPoint p0 = rope.Points[0], p1 = rope.Points[1], p2 = rope.Points[2], p3 = rope.Points[3];
      // The loop takes Samples + 1 points from t = 0 to t = 1; with Samples 0 it draws a single
      // point at p0.
      const double step = rope.Samples > 0 ? 1.0 / rope.Samples : 0.0;
      for (int32_t s = 0; s <= rope.Samples; ++s) {
        TPoint b;
        bezie(p0, p1, s * step, p2, p3, b);
        if (surfaces != nullptr) {
          const int32_t size = GlowSize(s, now);
          const TRect glow{b.X - size, b.Y - size, b.X + size, b.Y + size};
          surfaces->DrawRectangleAdd(surface, &glow, Yellow, intensity);
        }
        if (!resting) continue;
        for (TLevelItem* amulet : NodeAmulets) {
          // An amulet that is already visible is skipped, so each amulet lights and counts at most
          // once per frame even if several samples reach it.
          if (amulet->Visible != 0 || !Near(amulet->EffPos, b, AmuletReach)) continue;
          amulet->Visible = 1;
          ++lit;
        }
      }
      // lit totals across all ropes, so the check after each rope fires as soon as the ninth
      // amulet lights.
      if (NodesComplete == 0 && lit == AmuletCount) CreateAllNodesCompleteEvent();
      if (debug && surfaces != nullptr) {
        DrawDirections(*surfaces, surface, p0, rope.AnglesA, rope.IndexA, NodeLength);
        DrawDirections(*surfaces, surface, p3, rope.AnglesB, rope.IndexB, NodeLength);
      }
    }
    if (debug && surfaces != nullptr) {
      for (const TLevelItem* amulet : NodeAmulets) {
        const TRect spot{amulet->EffPos.X - 3, amulet->EffPos.Y - 3, amulet->EffPos.X + 3, amulet->EffPos.Y + 3};
        surfaces->DrawRectangle(surface, &spot, Green, Opaque);
      }
    }
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.DrawNodes(s");
  }
}

// Starts the blossom effect, hides the skip button and marks the puzzle done, which starts the
// fade. It then disables the cannons, shows every amulet, flies the slab off to x = -30 and
// reveals the fish and the rat.
void TGame::CreateAllNodesCompleteEvent() {
  try {
    const plat::Tick now = FrameNow(*this);
    play_internal::RequireEffects(*this).AddEffectToList("efs2_8_Blum.xml", "Game1_s2_8", "efs2_8_Blum.xml", now, 0, 0);
    SetWidgetVisible(*this, "WGame_BSkip", false);
    NodesComplete = 1;
    NodesDoneAt = now;
    PlaySoundAt(*this, "Quest1_OSStarted", SoundOptionVolume(*this), now);
    if (TScene* scene = SceneShown(*this)) {
      for (TLevelItem& entry : scene->Items) {
        if (entry.Kind == ZoneKind && std::string_view(entry.ZonesID).starts_with(CannonPrefix)) ShowAndEnable(&entry, false);
        if (std::string_view(entry.ItemsID).starts_with(AmuletPrefix)) entry.Visible = 1;
      }
    }
    TLevelItem* slab = nullptr;
    GetItemInSceneByID("s2_8", "Pict_S2_8_Plita", slab, 0);
    // The slab keeps its Y and flies for TurnMs.
    if (slab != nullptr) play_internal::StartFlight(*slab, {-30, slab->PicturePos.Y}, now, TurnMs);
    for (const char* id : {"Item_S2_8_Fish", "Item_S2_8_Rat"}) {
      TLevelItem* animal = nullptr;
      const int32_t index = GetItemInSceneByID("s2_8", id, animal, 0);
      if (animal == nullptr) continue;
      ShowAndEnable(animal, true);
      // Star markers appear only on difficulty 0: one on each animal's first star point, started
      // after a delay drawn from Random(100).
      if (animal->StarPoints.empty() || Player.Difficulty != 0) continue;
      const TPoint star = animal->StarPoints.front();
      play_internal::RequireEffects(*this).AddEffectToList("Star_" + IntToStr(index) + "_0", "Game1_s2_8",
                                                           "efStarOnObjectQuest.xml",
                                                           now + static_cast<uint32_t>(Random(100)), star.X, star.Y);
    }
    // Saves the player once the completed state is set.
    if (Shell != nullptr) Shell->SavePlayer("0", false);
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.CreateAllNodesCompleteEvent");
  }
}
