/*
 * Checks the piecewise path function: SetScript turns a script into pieces, each with a kind, a
 * duration in milliseconds and four Bezier control points read through At. GetValue and FindPiece
 * then map a time onto a piece and a fraction within it, and past the end the EndMode and Ending
 * decide the result. The file also checks point lookup and moving by number through FindPoint and
 * SetParam, copying with Assign, and clearing with Reset. The helpers build an owned path of a
 * chosen dimension from a script and compare three-component vectors with a relative tolerance.
 */
#include "effects/ZanFXPath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/ZanLogEngine.h"
#include "effects/ZanFXErrors.h"
#include "support/LogCapture.h"

namespace {

// Dim is set before SetScript, so the script is read with that many coordinates; the
// one-coordinate tests such as "(0) -- (1500)" pass 1.
std::unique_ptr<TZanPiecewiseFunc> Path(const char* script, uint8_t dim = 2) {
  auto f = std::make_unique<TZanPiecewiseFunc>();
  f->Dim = dim;
  f->SetScript(script);
  return f;
}

// The allowed error scales with the expected value but never drops below the bare tolerance:
// expected 100 allows 0.01, while expected 0 allows 1e-4. All three components are compared even
// on a 2-D path, so Z must match too.
void ExpectNear(const TVector& actual, const TVector& expected, double tolerance = 1e-4) {
  for (int32_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(actual[i], expected[i], tolerance * std::max(1.0, std::fabs(static_cast<double>(expected[i]))));
  }
}

// Control point k of the piece: 0 is its start point, 3 its end point, and 1 and 2 the handles
// between them.
TVector Handle(const TZanPiece& piece, int32_t k) { return {piece.At(0, k), piece.At(1, k), piece.At(2, k)}; }

constexpr uint8_t Stop = TZanPiecewiseFunc::EndStop;
constexpr uint8_t Loop = TZanPiecewiseFunc::EndLoop;
constexpr uint8_t ReverseStop = TZanPiecewiseFunc::EndReverseStop;
constexpr uint8_t Reverse = TZanPiecewiseFunc::EndReverse;

}  // namespace

// With no pieces, time 0 gives the zero vector, and time 1 already lies past the end, so the
// Ending value comes back. The derivative past the end is zero, and a script of only blanks and
// line breaks adds no piece.
TEST(TZanPiecewiseFunc, StartsEmptyAndEndsOnEnding) {
  TZanPiecewiseFunc f;
  EXPECT_EQ(f.Name(), "ZanPiecewiseFunc_Default");
  EXPECT_EQ(f.Settings.Timing, 1.0f);
  EXPECT_EQ(f.Settings.Interpolation, 1);
  EXPECT_EQ(f.GetValue(0, false), (TVector{}));
  f.Ending = {3, 4, 0};
  EXPECT_EQ(f.GetValue(1, false), (TVector{3, 4, 0}));
  EXPECT_EQ(f.GetValue(1, true), (TVector{}));
  f.SetScript("  \r\n ");
  EXPECT_TRUE(f.Pieces.empty());
}

// In these rows Timing is in seconds and durations are in milliseconds, so Timing 2 gives 2000.
// Linear pieces ("--" under Set Linear) have kind 0 and curved ones kind 1. A quoted number before
// a point sets that piece's duration, so "0.25" gives 250. Unknown statements and a Set with no
// value are skipped, and a statement lacking its closing semicolon builds nothing. A second Path
// continuing from the last point adds one piece, while one starting elsewhere adds a joining piece
// of kind 1. Huge durations saturate at the uint32 maximum, and a closing point equal to the first
// is not counted again.
TEST(TZanPiecewiseFunc, ScriptsBuildPieces) {
  const struct {
    const char* script;
    std::vector<uint8_t> kinds;
    std::vector<uint32_t> durations;
    int32_t points;
    uint8_t endMode;
    TVector ending;
  } cases[] = {
      {"Set Linear; Set Timing 2; Path  (0,0) -- (100,0); Ending Stop (100,0);", {0}, {2000}, 2, Stop, {100, 0, 0}},
      {"Set Linear; Path (0,0) -- \"+0.1\" (100,0);", {0}, {1000}, 2, Stop, {}},
      {"Set Timing -0.2;Set Linear;Path (0,0)--(100,0);", {0}, {500}, 2, Stop, {}},
      {"set timing +0.2; SET LINEAR; path (0,0)--(100,0);", {0}, {500}, 2, Stop, {}},
      {"Path (0,0) .. (100,0) --[90] (100,100);", {1, 0}, {1000, 1000}, 3, Stop, {}},
      {"Set Linear; Path (0,0) -- (10,0); Path (20,0);", {0, 0}, {1000, 1000}, 3, Stop, {}},
      {"Foo bar; Set Nonsense 5; Set Timing; Set\tLinear; Path (0,0) -- \"0.25\" (3,4);", {0}, {250}, 2, Stop, {}},
      {"Path (5,5);", {}, {}, 0, Stop, {}},
      {"Set Linear; Path (0,0) -- (1,0)", {}, {}, 0, Stop, {}},
      {"Ending Loop;", {}, {}, 0, Loop, {}},
      {"Ending Stop;", {}, {}, 0, Stop, {}},
      {"Ending reverse (1,2);", {}, {}, 0, Stop, {1, 2, 0}},
      {"Ending Reverse;", {}, {}, 0, Reverse, {}},
      {"Ending ReverseStop (7,8,9,10);", {}, {}, 0, ReverseStop, {7, 8, 9}},
      {"Ending Stop(1,2);", {}, {}, 0, Stop, {}},
      {"Path (0,0) -- (1,0) -- (1,1) -- (0,0);", {0, 0, 0}, {1000, 1000, 1000}, 3, Stop, {}},
      {"Path (0,0) -- (1,0); Path (5,5) -- (6,6);", {0, 1, 0}, {1000, 1000, 1000}, 4, Stop, {}},
      {"Set Timing 1e30; Path (0,0) -- (1,0);", {0}, {std::numeric_limits<uint32_t>::max()}, 2, Stop, {}},
      {"Set Timing -1e-30; Path (0,0) -- (1,0);", {0}, {0}, 2, Stop, {}},
      {"Set Timing -0.00001; Path (0,0) -- (1e9,0);", {0}, {std::numeric_limits<uint32_t>::max()}, 2, Stop, {}},
      // Points the same to a millionth are one point, also across the cells that find them.
      {"Set Linear; Path (0,0) -- (1,0) -- (0.0000001,0);", {0, 0}, {1000, 1000}, 2, Stop, {}},
      {"Set Linear; Path (0.0000145,0) -- (1,0); Path (0.000015,0) -- (2,0);", {0, 0, 0}, {1000, 1000, 1000}, 3,
       Stop, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    const auto f = Path(c.script);
    std::vector<uint8_t> kinds;
    std::vector<uint32_t> durations;
    // The sum is kept in 64 bits, so rows with a saturated 4294967295 ms piece are compared
    // without wrapping.
    uint64_t total = 0;
    for (const auto& piece : f->Pieces) {
      kinds.push_back(piece.Kind);
      durations.push_back(piece.Duration);
      total += piece.Duration;
    }
    EXPECT_EQ(kinds, c.kinds);
    EXPECT_EQ(durations, c.durations);
    EXPECT_EQ(f->TotalDuration, total);
    EXPECT_EQ(f->PointCount, c.points);
    EXPECT_EQ(f->EndMode, c.endMode);
    EXPECT_EQ(f->Ending, c.ending);
  }
}

// At 1000 of 2000 ms the fraction is 0.5, so x is 50. After 2000 ms the Stop ending (100,0) holds.
// The derivative is taken per unit of the fraction, so it equals the whole 100-unit run.
TEST(TZanPiecewiseFunc, FliesAnItemAlongAStraightPiece) {
  const auto f = Path("Set Linear; Set Timing 2; Path  (0,0) -- (100,0); Ending Stop (100,0);");
  EXPECT_EQ(f->GetValue(1000, false), (TVector{50, 0, 0}));
  EXPECT_EQ(f->GetValue(2000, false), (TVector{100, 0, 0}));
  EXPECT_EQ(f->GetValue(2001, false), (TVector{100, 0, 0}));
  EXPECT_EQ(f->GetValue(500, true), (TVector{100, 0, 0}));
  EXPECT_EQ(f->TotalLength, 100.0f);
}

// The second piece lasts 500 ms, so 1001 ms is 1/500 = 0.002 into it and y is 0.02. At exactly
// 1000 ms FindPiece stays on piece 0 at X 1 rather than moving to piece 1 at X 0. Only after the
// 1500 ms total does FindPiece report Finished.
TEST(TZanPiecewiseFunc, ATimeOnABoundaryBelongsToTheEarlierPiece) {
  const auto f = Path("Set Linear; Path (0,0) -- (10,0) -- \"0.5\" (10,10);");
  const struct {
    uint32_t time;
    int32_t piece;
    double x;
    TVector value;
  } cases[] = {
      {0, 0, 0, {0, 0, 0}},  {1000, 0, 1, {10, 0, 0}},   {1001, 1, 0.002, {10, 0.02f, 0}},
      {1250, 1, 0.5, {10, 5, 0}}, {1500, 1, 1, {10, 10, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.time);
    const auto pos = f->FindPiece(c.time);
    EXPECT_EQ(pos.Piece, c.piece);
    EXPECT_DOUBLE_EQ(pos.X, c.x);
    EXPECT_EQ(f->GetValue(c.time, false), c.value);
  }
  EXPECT_TRUE(f->FindPiece(1501).Finished);
}

// Trace of the rows: Loop maps 1750 to 1750 mod 1500 = 250. Reverse runs back on the second pass,
// so 1750 gives 1500 - 250 = 1250, and it runs forward again on the third, so 4500 gives 1500.
// ReverseStop runs forward, then back once, and then yields its ending: 2900 gives 100, 3000 gives
// 0 and 3001 gives -5. The maximum uint32 time loops to 4294967295 - 1500 × 2863311 = 795.
TEST(TZanPiecewiseFunc, EndModesMapTimesBackIntoThePath) {
  // One straight piece of 1500 ms from 0 to 1500: the value is the mapped time.
  const struct {
    const char* ending;
    uint32_t time;
    float value;
  } cases[] = {
      {"Ending Loop;", 1750, 250},        {"Ending Loop;", 3000, 0},       {"Ending Reverse;", 1750, 1250},
      {"Ending Reverse;", 3000, 0},       {"Ending Reverse;", 4500, 1500},    {"Ending ReverseStop (-5);", 2900, 100},
      {"Ending ReverseStop (-5);", 3000, 0}, {"Ending ReverseStop (-5);", 3001, -5}, {"Ending Stop (-7);", 1501, -7},
      {"Ending Loop;", 4294967295u, 795},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.ending) + " " + std::to_string(c.time));
    // Each 1-D path goes from 0 to 1500 in 1500 ms, so the value in units equals the mapped time
    // in milliseconds.
    const auto f = Path((std::string("Set Linear; Set Timing 1.5; Path (0) -- (1500); ") + c.ending).c_str(), 1);
    ASSERT_EQ(f->TotalDuration, 1500u);
    EXPECT_EQ(f->GetValue(c.time, false), (TVector{c.value, 0, 0}));
  }
}

// The total was kept modulo 2^32: three pieces of 2,000,000,000 ms summed to 1,705,032,704, and
// the path gave its end value in the middle of its first piece.
TEST(TZanPiecewiseFunc, DurationsAddUpPastTwoToThe32) {
  // Timing 2000000 s gives three 2,000,000,000 ms pieces and a 6,000,000,000 ms total. At 1.8e9 ms
  // the first piece is 0.9 done. 4294967295 ms falls 294967295 ms into the third piece, which runs
  // from 2 to 3, giving 2 + 0.1474836475.
  const auto f = Path("Set Linear; Set Timing 2000000; Path (0) -- (1) -- (2) -- (3); Ending Stop (-1);", 1);
  EXPECT_EQ(f->TotalDuration, 6000000000u);
  ExpectNear(f->GetValue(1800000000u, false), {0.9f, 0, 0});
  ExpectNear(f->GetValue(4294967295u, false), {2.147483647f, 0, 0});
}

// Points near the float limit made the smoothing's lengths infinite and every value NaN.
TEST(TZanPiecewiseFunc, NumbersTooLargeForAPathReadAsZeroAndAreLogged) {
  LogCapture log;
  // Five numbers are out of range here, so five warnings are expected: -3e38, 3e38 (which still
  // fits a float), the tension 1e30, the angle 2e9 and the ending 1e300. Each is read as 0, so the
  // first point becomes the origin and the second becomes (0,5). Times at the start, mid-piece, on
  // the boundary, at the end and past it are all checked for finite values and derivatives.
  const auto f = Path("Path (-3e38,0) .. (3e38,5) {1e30} .. (10,10) [2e9]; Ending Stop (1e300);");
  ASSERT_EQ(f->Pieces.size(), 2u);
  EXPECT_EQ(Handle(f->Pieces[0], 0), (TVector{}));
  EXPECT_EQ(Handle(f->Pieces[0], 3), (TVector{0, 5, 0}));
  for (const uint32_t time : {0u, 500u, 1500u, 2000u, 2001u})
    for (const bool derivative : {false, true}) {
      const TVector v = f->GetValue(time, derivative);
      EXPECT_TRUE(std::isfinite(v.X) && std::isfinite(v.Y)) << time << (derivative ? " derivative" : "");
    }
  EXPECT_EQ(f->Ending, (TVector{}));
  EXPECT_TRUE(log.Contains("TZanPiecewiseFunc.SetScript: the number -3e38 is too large for a path, read as 0"));
  EXPECT_EQ(log.Log().WarningsCount, 5);
}

// Looping or reversing a path of no duration divided by zero.
TEST(TZanPiecewiseFunc, APathOfNoDurationIsHeldAtItsStart) {
  // Every script here has a total duration of 0, so Loop and Reverse must hold the path's start at
  // any time instead of dividing by it.
  const char* scripts[] = {
      "Ending Loop;",
      "Ending Reverse;",
      "Path (7,7); Ending Loop;",
      "Set Timing 0; Path (4,2) -- (9,9); Ending Loop;",
      "Set Timing 0; Path (4,2) -- (9,9); Ending Reverse;",
  };
  for (const char* script : scripts) {
    SCOPED_TRACE(script);
    const auto f = Path(script);
    ASSERT_EQ(f->TotalDuration, 0u);
    // A single-point Path builds no piece, so "Path (7,7)" holds the zero vector rather than
    // (7,7). The two-point rows hold their first point (4,2).
    const TVector start = f->Pieces.empty() ? TVector{} : TVector{4, 2, 0};
    EXPECT_EQ(f->GetValue(0, false), start);
    EXPECT_EQ(f->GetValue(12345, false), start);
  }
  EXPECT_EQ(Path("Set Timing 0; Path (4,2) -- (9,9); Ending ReverseStop (1,1);")->GetValue(1, false),
            (TVector{1, 1, 0}));
}

// A point or ending with more than three numbers wrote past Z.
TEST(TZanPiecewiseFunc, FieldsAfterTheThirdAreIgnored) {
  // On a 3-D path, a point with five or four numbers keeps only its first three, and so does the
  // four-number ending.
  const auto f = Path("Set Linear; Path (1,2,3,4,5) -- (5,6,7,8); Ending Stop (1,1,1,1);", 3);
  ASSERT_EQ(f->Pieces.size(), 1u);
  EXPECT_EQ(Handle(f->Pieces[0], 0), (TVector{1, 2, 3}));
  EXPECT_EQ(Handle(f->Pieces[0], 3), (TVector{5, 6, 7}));
  EXPECT_EQ(f->Ending, (TVector{1, 1, 1}));
}

// At the curved joint (100,100), whose neighbours lie at equal height, the handles are horizontal
// with length h = 0.4 × the 100√2 chord, about 56.57. At the free ends the handle has the same
// length and points straight up. The two pieces mirror each other, so the total length is twice
// the first piece's.
TEST(TZanPiecewiseFunc, SmoothsCurvedJointsAndFreeEnds) {
  const auto f = Path("Path (0,0) .. (100,100) .. (200,0);");
  ASSERT_EQ(f->Pieces.size(), 2u);
  const double h = std::sqrt(2.0) * 100 * 0.4;
  ExpectNear(Handle(f->Pieces[0], 2), {static_cast<float>(100 - h), 100, 0});
  ExpectNear(Handle(f->Pieces[1], 1), {static_cast<float>(100 + h), 100, 0});
  ExpectNear(Handle(f->Pieces[1], 2), {200, static_cast<float>(h), 0});
  ExpectNear(Handle(f->Pieces[0], 1), {0, static_cast<float>(h), 0});
  EXPECT_EQ(f->GetValue(1000, false), (TVector{100, 100, 0}));
  EXPECT_NEAR(f->TotalLength, f->Pieces[0].Length * 2, 1e-3);
  const auto piece = f->Pieces[1];
  TBezierControls c = piece.P;
  // The stored length must agree with BezierLength over the same controls, in two dimensions at
  // precision 1e-6.
  EXPECT_NEAR(f->Pieces[1].Length, BezierLength(c, 2, 1e-6f), 1e-3);
  // The derivative is per unit of the piece's fraction.
  const double slope = (static_cast<double>(f->GetValue(1501, false).X) - f->GetValue(1499, false).X) / 0.002;
  EXPECT_NEAR(f->GetValue(1500, true).X, slope, 1e-2 * std::fabs(slope));
}

// An angle in brackets after a point turns both handles at that point, while "[,a]" turns only the
// handle leaving it. A tension in braces scales both arms. Each arm is measured as a vector from
// the joint, so a rotation about the origin is compared directly.
TEST(TZanPiecewiseFunc, AnglesAndTensionsShapeTheHandlesAtTheirPoint) {
  const auto plain = Path("Path (0,0) .. (100,100) .. (200,0);");
  const auto leaving = Path("Path (0,0) .. (100,100)[,30] .. (200,0);");
  const auto both = Path("Path (0,0) .. (100,100)[30] .. (200,0);");
  const auto longer = Path("Path (0,0) .. (100,100){2} .. (200,0);");
  const TVector joint{100, 100, 0};
  const auto arm = [&](const TZanPiecewiseFunc& f, int32_t piece, int32_t k) {
    return VectorSub(Handle(f.Pieces[static_cast<size_t>(piece)], k), joint, 2);
  };
  // Thirty degrees in radians, as RotateVector takes it.
  const float a = static_cast<float>(30 * 3.14159265358979323846 / 180);
  // Turning only the leaving handle must leave the arriving handle of piece 0 as it was.
  ExpectNear(arm(*leaving, 0, 2), arm(*plain, 0, 2));
  ExpectNear(arm(*leaving, 1, 1), RotateVector(arm(*plain, 1, 1), {}, 2, a));
  ExpectNear(arm(*both, 0, 2), RotateVector(arm(*plain, 0, 2), {}, 2, a));
  ExpectNear(arm(*longer, 0, 2), VectorScale(arm(*plain, 0, 2), 2, 2));
  ExpectNear(arm(*longer, 1, 1), VectorScale(arm(*plain, 1, 1), 2, 2));
}

// The quoted numbers give the pieces 900 and 1000 ms. The doubled point still counts as two of
// three points, but the first piece's handle is only 0.4 long, so for all 900 ms the item stays
// within 0.5 of (500,98). It then reaches (300,300) exactly at 1900 ms.
TEST(TZanPiecewiseFunc, ADoubledFirstPointHoldsStill) {
  const auto f = Path("Path (500,98) .. \"0.9\" (500,98) .. \"1\" (300,300);");
  ASSERT_EQ(f->Pieces.size(), 2u);
  EXPECT_EQ(f->PointCount, 3);
  EXPECT_EQ(f->Pieces[0].Duration, 900u);
  EXPECT_EQ(f->Pieces[1].Duration, 1000u);
  EXPECT_NEAR(VectorLength(VectorSub(Handle(f->Pieces[0], 2), {500, 98, 0}, 2), 2), 0.4, 1e-5);
  for (uint32_t t = 0; t <= 900; t += 50) {
    SCOPED_TRACE(t);
    EXPECT_LT(VectorLength(VectorSub(f->GetValue(t, false), {500, 98, 0}, 2), 2), 0.5f);
  }
  EXPECT_EQ(f->GetValue(1900, false), (TVector{300, 300, 0}));
}

// Points are numbered from 1. A point where one piece ends and the next begins is reported as a
// Joint of the piece starting there. A point with no piece after it is the End of its own piece.
// Number 0 and numbers past the count give piece -1. In the closed square the return to (0,0) is
// point 1, so only three points exist.
TEST(TZanPiecewiseFunc, FindsPointsByNumber) {
  using Role = TZanPiecewiseFunc::TPointRole;
  // A second script appends a path that does not start where the first one ended.
  const auto open = Path("Path (0,0) -- (1,0);");
  open->SetScript("Path (5,5) -- (6,6) -- (7,6);");
  EXPECT_EQ(open->PointCount, 5);
  const auto closed = Path("Path (0,0) -- (1,0) -- (1,1) -- (0,0);");
  const struct {
    const TZanPiecewiseFunc* f;
    int32_t n;
    int32_t piece;
    Role role;
  } cases[] = {
      {open.get(), 1, 0, Role::Start},  {open.get(), 2, 0, Role::End},    {open.get(), 3, 1, Role::Start},
      {open.get(), 4, 2, Role::Joint},  {open.get(), 5, 2, Role::End},    {open.get(), 6, -1, Role::Start},
      {open.get(), 0, -1, Role::Start}, {closed.get(), 1, 0, Role::Start},
      {closed.get(), 3, 2, Role::Joint}, {closed.get(), 4, -1, Role::Start},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    const auto ref = c.f->FindPoint(c.n);
    EXPECT_EQ(ref.Piece, c.piece);
    if (c.piece >= 0) {
      EXPECT_EQ(ref.Role, c.role);
    }
  }
}

// GetParamIdx reads "Point[n]" as n and "Weight" as 0, and it throws on a non-numeric or unclosed
// index. Moving point 1 of the closed square also moves the end of its last piece. Moving point 2
// moves both the end of piece 0 and the start of piece 1. Index 0 takes the first value as Weight.
// On this 2-D path the third value, 99, is not stored.
TEST(TZanPiecewiseFunc, SetParamMovesPointsByNumber) {
  auto f = Path("Set Linear; Path (0,0) -- (1,0) -- (1,1) -- (0,0);");
  EXPECT_EQ(f->GetParamIdx("Point[3]"), 3);
  EXPECT_EQ(f->GetParamIdx("Weight"), 0);
  EXPECT_THROW(f->GetParamIdx("Point[x]"), EZanFXError);
  EXPECT_THROW(f->GetParamIdx("Point[2"), EZanFXError);
  const float moved[] = {-3, -4, 99};
  f->SetParamByName("P[1]", moved);
  EXPECT_EQ(Handle(f->Pieces[0], 0), (TVector{-3, -4, 0}));
  EXPECT_EQ(Handle(f->Pieces[2], 3), (TVector{-3, -4, 0}));
  f->SetParam(2, moved);
  EXPECT_EQ(Handle(f->Pieces[0], 3), (TVector{-3, -4, 0}));
  EXPECT_EQ(Handle(f->Pieces[1], 0), (TVector{-3, -4, 0}));
  f->SetParam(0, moved);
  EXPECT_EQ(f->Weight, -3.0f);
  // One piece back to its start has two points, yet moving the first moves its end too.
  const auto single = Path("Set Linear; Path (2,2) -- (2,2);");
  single->SetParam(1, moved);
  EXPECT_EQ(Handle(single->Pieces[0], 3), (TVector{-3, -4, 0}));
  single->SetParam(2, std::span<const float>(moved).subspan(1));
  EXPECT_EQ(Handle(single->Pieces[0], 0), (TVector{-3, -4, 0}));
  EXPECT_EQ(Handle(single->Pieces[0], 3), (TVector{-4, 99, 0}));
  // A path with no points throws even for point 1.
  EXPECT_THROW(TZanPiecewiseFunc().SetParam(1, moved), EZanFXError);
}

// A point number beyond the last point had no defined answer; it changes nothing.
TEST(TZanPiecewiseFunc, SetParamBeyondTheLastPointChangesNothing) {
  // The path has three points, so 4 and 1000 lie beyond it. The control points are compared piece
  // by piece against a copy taken before the calls.
  auto f = Path("Path (0,0) .. (100,100) .. (200,0);");
  const TZanPieces before = f->Pieces;
  const float moved[] = {5, 5, 5};
  EXPECT_NO_THROW(f->SetParam(4, moved));
  EXPECT_NO_THROW(f->SetParam(1000, moved));
  ASSERT_EQ(f->Pieces.size(), before.size());
  for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(f->Pieces[i].P, before[i].P);
}

// Assign fills the empty instance from NewSameClass with the weight, end mode, totals, point count
// and settings, so both paths give the same value at 1500 ms; the 3-4 run gives a length of 5.
// Assign from a path into a TZanConstantFunc returns false. Reset empties the pieces and restores
// Interpolation 1 and the Stop ending.
TEST(TZanPiecewiseFunc, AssignCopiesThePath) {
  const auto source = Path("Set Linear; Set Timing 3; Path (0,0) -- (3,4); Ending Reverse;");
  source->Weight = 0.25f;
  const auto copy = source->NewSameClass();
  ASSERT_TRUE(copy->Assign(source.get()));
  const auto& path = dynamic_cast<const TZanPiecewiseFunc&>(*copy);
  EXPECT_EQ(path.Weight, 0.25f);
  EXPECT_EQ(path.EndMode, Reverse);
  EXPECT_EQ(path.TotalDuration, 3000u);
  EXPECT_EQ(path.TotalLength, 5.0f);
  EXPECT_EQ(path.PointCount, 2);
  EXPECT_EQ(path.Settings.Timing, 3.0f);
  EXPECT_EQ(path.GetValue(1500, false), source->GetValue(1500, false));
  EXPECT_FALSE(TZanConstantFunc().Assign(source.get()));
  source->Reset();
  EXPECT_TRUE(source->Pieces.empty());
  EXPECT_EQ(source->Settings.Interpolation, 1);
  EXPECT_EQ(source->EndMode, Stop);
}
