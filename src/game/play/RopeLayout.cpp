// The ropes of "s2_8" laid out when the scene is entered: every rope joins two cannons with a
// curve, each end turned in one of its cannon's directions at random, and no amulet may lie on a
// rope at the start.
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "core/Numbers.h"
#include "core/Random.h"
#include "core/SFunctions.h"
#include "core/ZanLogEngine.h"
#include "game/MainGame.h"

namespace {

constexpr size_t RopeCount = 6;
constexpr int32_t MaxAttempts = 100;
constexpr int32_t CannonMouth = 12;  // the rope leaves a cannon this far into its picture
constexpr int64_t AmuletReach = 10;  // pixels
constexpr std::string_view AmuletPrefix = "Pict_S2_8_Amulet";

// The two cannon zones of each rope; a rope without both, or without directions for an end,
// stays empty.
struct TRopeCannons {
  const TLevelItem* A = nullptr;
  const TLevelItem* B = nullptr;
};

TPoint Mouth(const TLevelItem& cannon) { return {cannon.PicturePos.X + CannonMouth, cannon.PicturePos.Y + CannonMouth}; }

TPoint Handle(TPoint end, int32_t degrees, int32_t length) {
  const double a = degrees * std::numbers::pi / 180.0;
  return {RoundToInt32(std::cos(a) * length) + end.X, RoundToInt32(std::sin(a) * length) + end.Y};
}

const TLevelItem* UsableCannon(TGame& game, size_t number) {
  const std::string id = "Zone_S2_8_Cannon" + UIntToStr(number);
  TLevelItem* cannon = nullptr;
  game.GetItemInSceneByID("s2_8", id, cannon, 2);
  if (cannon != nullptr && !cannon->NodePoints.empty()) return cannon;
  LogEngine().AddError("TGame.LayOutRopes(" + id + ")");
  return nullptr;
}

// One end's directions, the one it starts in and the way a click steps through them.
void ChooseDirection(const TLevelItem& cannon, TIntegers& angles, int32_t& index, int32_t& dir) {
  angles = cannon.NodePoints;
  index = Random(static_cast<int32_t>(angles.size()));
  dir = 2 * Random(2) - 1;
}

}  // namespace

void TGame::LayOutRopes() {
  std::array<TRopeCannons, RopeCount> cannons;
  for (size_t n = 0; n < RopeCount; ++n) {
    cannons[n].A = UsableCannon(*this, 2 * n + 1);
    cannons[n].B = UsableCannon(*this, 2 * n + 2);
  }
  std::vector<TLevelItem*> amulets;
  if (CurrentScene >= 0 && static_cast<size_t>(CurrentScene) < Scenes.size()) {
    for (TLevelItem& e : Scenes[static_cast<size_t>(CurrentScene)].Items)
      if (e.ItemsID.starts_with(AmuletPrefix)) amulets.push_back(&e);
  }

  for (int32_t attempt = 0; attempt < MaxAttempts; ++attempt) {
    Nodes.clear();
    int32_t hits = 0;
    for (TLevelItem* amulet : amulets) amulet->Visible = 0;
    Nodes.resize(RopeCount);
    for (size_t n = 0; n < RopeCount; ++n) {
      if (cannons[n].A == nullptr || cannons[n].B == nullptr) continue;
      const TLevelItem& a = *cannons[n].A;
      const TLevelItem& b = *cannons[n].B;
      tNode& rope = Nodes[n];
      ChooseDirection(a, rope.AnglesA, rope.IndexA, rope.DirA);
      const TPoint p0 = Mouth(a);
      const TPoint p1 = Handle(p0, rope.AnglesA[static_cast<size_t>(rope.IndexA)], NodeLength);
      ChooseDirection(b, rope.AnglesB, rope.IndexB, rope.DirB);
      const TPoint p3 = Mouth(b);
      const TPoint p2 = Handle(p3, rope.AnglesB[static_cast<size_t>(rope.IndexB)], NodeLength);
      rope.Points = {p0, p1, p2, p3};
      rope.Samples = (Distance(p0, p3) + Distance(p0, p1) + Distance(p2, p3)) / 3;

      const double step = rope.Samples > 0 ? 1.0 / rope.Samples : 0.0;
      for (int32_t c = 0; c <= rope.Samples; ++c) {
        TPoint q;
        bezie(p0, p1, c * step, p2, p3, q);
        for (TLevelItem* amulet : amulets) {
          if (amulet->Visible != 0) continue;
          const int64_t dx = amulet->EffPos.X - int64_t{q.X}, dy = amulet->EffPos.Y - int64_t{q.Y};
          if (dx * dx + dy * dy >= AmuletReach * AmuletReach) continue;
          amulet->Visible = 1;
          ++hits;
        }
      }
    }
    if (hits == 0) return;
  }
}
