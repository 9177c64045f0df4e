/*
 * Evaluates and builds a path made of straight and cubic Bezier pieces, each with a duration in ms
 * and a length, laid end to end in time. FindPiece maps a play time onto a piece and a fraction of
 * it, applying the end mode past the total, and GetValue evaluates that piece there. Building
 * appends one piece per pair of consecutive script nodes, counts and numbers the distinct points,
 * smooths the handles around each point, and only then sets durations from the final lengths.
 * TotalDuration, TotalLength and PointCount are running sums that AppendPiece, UpdatePieceLength
 * and SetPieceDuration adjust piece by piece.
 */
#include "effects/ZanFXPath.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <unordered_map>
#include <vector>

#include "core/Numbers.h"
#include "core/TextUtils.h"
#include "effects/ZanFXErrors.h"

namespace {

// Converts the node angles, given in degrees, to the radians the smoothing rotates by.
constexpr double DegToRad = 3.14159265358979323846 / 180.0;

// Any non-zero Kind is evaluated as a cubic Bezier; only 0 is straight.
bool IsCurved(const TZanPiece& piece) { return piece.Kind != 0; }

// Reads control point k (0 start, 1 and 2 handles, 3 end) for all three components, whatever Dim
// is.
TVector Control(const TZanPiece& piece, int32_t k) { return {piece.At(0, k), piece.At(1, k), piece.At(2, k)}; }

// Writes only the first dim components, leaving the rest of control point k as it was.
void SetControl(TZanPiece& piece, int32_t k, const TVector& v, int32_t dim) {
  for (int32_t i = 0; i < dim; ++i) piece.At(i, k) = v[i];
}

// A duration in ms from a real: rounded halves to even, clamped to the tick range, NaN as 0.
uint32_t ToDurationMs(double ms) {
  // For example 1500.5 rounds to 1500 and -3 clamps to 0.
  const int64_t rounded = RoundHalfEven(ms);
  return static_cast<uint32_t>(std::clamp<int64_t>(rounded, 0, std::numeric_limits<uint32_t>::max()));
}

}  // namespace

bool TZanPiecewiseFunc::Assign(const TZanBaseObject* source) {
  // The morph function's own state is copied first; the path fields follow only when the source is
  // also a path.
  if (!TZanMorphFunc::Assign(source)) return false;
  const auto* other = dynamic_cast<const TZanPiecewiseFunc*>(source);
  if (other == nullptr) return false;
  EndMode = other->EndMode;
  PointCount = other->PointCount;
  TotalDuration = other->TotalDuration;
  TotalLength = other->TotalLength;
  Ending = other->Ending;
  Settings = other->Settings;
  Pieces = other->Pieces;
  return true;
}

// Keeps the running totals consistent with an empty piece list; end mode, ending and settings
// survive.
void TZanPiecewiseFunc::ClearPieces() {
  Pieces.clear();
  TotalDuration = 0;
  TotalLength = 0;
  PointCount = 0;
}

// Unlike ClearPieces, also returns end mode, ending value and script settings to their defaults.
void TZanPiecewiseFunc::Reset() {
  ClearPieces();
  EndMode = EndStop;
  Ending = {};
  Settings = {};
}

void TZanPiecewiseFunc::SetScript(std::string_view script) {
  // A blank script returns before parsing, so settings and end mode stay as they were too.
  if (Trim(script).empty()) return;
  BuildFromNodes(ParseScript(script));
}

TZanPiecewiseFunc::TPiecePosition TZanPiecewiseFunc::FindPiece(uint32_t time) const {
  TPiecePosition r;
  const uint64_t total = TotalDuration;
  uint64_t t = time;
  // Past the end, with pieces of 1000 and 1000 ms (total 2000) and t = 2500: loop plays 500,
  // reverse plays 1500 because odd laps run backward, reverse-stop plays 4000 - 2500 = 1500 and
  // finishes beyond 4000, and stop finishes at once. A time equal to the total is not past it and
  // plays the last piece's end.
  if (t > total) {
    // A path of no duration is held at its start rather than divided by zero.
    switch (EndMode) {
      case EndLoop: t = total == 0 ? 0 : t % total; break;
      case EndReverse: t = total == 0 ? 0 : ((t / total) % 2 == 1 ? total - t % total : t % total); break;
      case EndReverseStop:
        r.Finished = t > 2 * total;
        t = r.Finished ? t : 2 * total - t;
        break;
      default: r.Finished = true;
    }
    if (r.Finished) return r;
  }
  uint64_t start = 0;
  // Start times accumulate in piece order; because the test is end >= t, a time on a boundary
  // falls in the earlier piece at X = 1, so t = 1000 gives piece 0 at X = 1. A zero-duration piece
  // yields X = 0 instead of dividing by zero; with no pieces, Piece stays -1.
  for (size_t i = 0; i < Pieces.size(); ++i) {
    const uint64_t end = start + Pieces[i].Duration;
    if (end >= t) {
      r.Piece = static_cast<int32_t>(i);
      r.X = Pieces[i].Duration == 0 ? 0.0 : static_cast<double>(t - start) / Pieces[i].Duration;
      return r;
    }
    start = end;
  }
  return r;
}

TVector TZanPiecewiseFunc::GetValue(uint32_t time, bool derivative) const {
  const TPiecePosition pos = FindPiece(time);
  // Once finished the value holds at Ending and the derivative is zero.
  if (pos.Finished) return derivative ? TVector{} : Ending;
  TVector r;
  if (pos.Piece < 0) return r;
  const TZanPiece& piece = Pieces[static_cast<size_t>(pos.Piece)];
  const double x = pos.X, y = 1 - pos.X;
  // Components past UsedComponents(Dim) keep their default value.
  for (int32_t i = 0; i < UsedComponents(Dim); ++i) {
    const double p0 = piece.At(i, 0), p1 = piece.At(i, 1), p2 = piece.At(i, 2), p3 = piece.At(i, 3);
    double value = 0;
    // Straight pieces interpolate P0 to P3 linearly; cubic ones use the Bernstein form in x and y
    // = 1 - x. The derivative is with respect to the piece fraction x, not time: a straight piece
    // from 0 to 10 gives 10 at every x, whatever its duration.
    if (!IsCurved(piece)) value = derivative ? p3 - p0 : p0 + (p3 - p0) * x;
    else if (derivative) value = 3 * (y * y * (p1 - p0) + 2 * x * y * (p2 - p1) + x * x * (p3 - p2));
    else value = y * y * y * p0 + 3 * x * y * y * p1 + 3 * x * x * y * p2 + x * x * x * p3;
    r[i] = static_cast<float>(value);
  }
  return r;
}

// The points of a path by cells of 1e-5: two points the same to 1e-6 lie in one cell or in
// neighbouring ones, so a new point is compared with a few points instead of all of them.
class TZanPiecewiseFunc::TPointIndex {
public:
  // Keeps a reference to the path for SamePoint, and fixes the used component count at
  // construction, so the index must not outlive the path.
  explicit TPointIndex(const TZanPiecewiseFunc& path) : FPath(path), FUsed(UsedComponents(path.Dim)) {}

  // Duplicates are stored again; Contains needs only one match.
  void Add(const TVector& p) { FCells[CellOf(p)].push_back(p); }

  bool Contains(const TVector& p) const {
    // Recursively sets each used component of at to its own cell plus -1, 0 and +1, checking up to
    // 3^FUsed cells, 27 in three dimensions; components past FUsed stay 0, as CellOf left them
    // when Add stored the points.
    TCell cell = CellOf(p), at = cell;
    const auto visit = [&](const auto& self, int32_t component) -> bool {
      if (component == FUsed) {
        const auto found = FCells.find(at);
        if (found == FCells.end()) return false;
        return std::any_of(found->second.begin(), found->second.end(),
                           [&](const TVector& q) { return FPath.SamePoint(p, q); });
      }
      const auto i = static_cast<size_t>(component);
      for (int64_t d = -1; d <= 1; ++d) {
        at[i] = cell[i] + d;
        if (self(self, component + 1)) return true;
      }
      at[i] = cell[i];
      return false;
    };
    return visit(visit, 0);
  }

private:
  using TCell = std::array<int64_t, 3>;
  struct TCellHash {
    size_t operator()(const TCell& c) const {
      // Mixes the three cell coordinates with different multipliers so cells differing in one
      // coordinate do not all hash alike.
      return std::hash<int64_t>()(c[0]) ^ (std::hash<int64_t>()(c[1]) * 31) ^ (std::hash<int64_t>()(c[2]) * 1009);
    }
  };

  TCell CellOf(const TVector& p) const {
    TCell cell{};
    // Cells are 1e-5 wide: points within 1e-6 differ by under 0.1 scaled units per component, so
    // their cells differ by at most one. For example 0.123456 scales to 12345.6 and falls in cell
    // 12346.
    for (int32_t i = 0; i < FUsed; ++i) cell[static_cast<size_t>(i)] = RoundHalfEven(static_cast<double>(p[i]) * 1e5);
    return cell;
  }

  const TZanPiecewiseFunc& FPath;
  int32_t FUsed;
  std::unordered_map<TCell, std::vector<TVector>, TCellHash> FCells;
};

void TZanPiecewiseFunc::AddPiece(uint8_t kind, const TVector& start, const TVector& end) {
  AppendPiece(kind, start, end);
  CountPoint(start);
  CountPoint(end);
}

void TZanPiecewiseFunc::AppendPiece(uint8_t kind, const TVector& start, const TVector& end) {
  // Each new piece gets 1000 ms, which BuildFromNodes later replaces from its node's timing.
  TotalDuration += 1000;
  TZanPiece piece;
  piece.Kind = kind;
  piece.Duration = 1000;
  // Handles at one and two thirds of the chord make a cubic piece trace the straight line at even
  // speed until smoothing moves them; all three components are set, whatever Dim is.
  for (int32_t i = 0; i < 3; ++i) {
    const double s = start[i], e = end[i];
    piece.At(i, 0) = start[i];
    piece.At(i, 1) = static_cast<float>(s + (e - s) / 3);
    piece.At(i, 2) = static_cast<float>(s + 2 * (e - s) / 3);
    piece.At(i, 3) = end[i];
  }
  Pieces.push_back(piece);
  // The new piece's Length starts at 0, so this only adds its length to TotalLength.
  UpdatePieceLength(static_cast<int32_t>(Pieces.size()) - 1);
}

bool TZanPiecewiseFunc::SamePoint(const TVector& a, const TVector& b) const {
  // Euclidean distance over the first Dim components must be below 1e-6.
  return VectorLength(VectorSub(a, b, Dim), Dim) < 1e-6f;
}

TVector TZanPiecewiseFunc::PieceStart(int32_t piece) const { return Control(Pieces[static_cast<size_t>(piece)], 0); }

TVector TZanPiecewiseFunc::PieceEnd(int32_t piece) const { return Control(Pieces[static_cast<size_t>(piece)], 3); }

// The last piece is the one just added, so it is left out of the comparison.
void TZanPiecewiseFunc::CountPoint(const TVector& p) {
  const int32_t before = static_cast<int32_t>(Pieces.size()) - 1;
  for (int32_t i = 0; i < before; ++i) {
    if (SamePoint(p, PieceStart(i)) || SamePoint(p, PieceEnd(i))) return;
  }
  ++PointCount;
}

void TZanPiecewiseFunc::UpdatePieceLength(int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(Pieces.size())) return;
  TZanPiece& piece = Pieces[static_cast<size_t>(index)];
  // Subtracting the old length before adding the new one keeps TotalLength the sum of every
  // piece's length.
  TotalLength -= piece.Length;
  // Curves are measured by BezierLength to a tolerance of 1e-6 over the used components, straight
  // pieces by their chord.
  piece.Length = IsCurved(piece) ? BezierLength(piece.P, UsedComponents(Dim), 1e-6f)
                                 : VectorLength(VectorSub(Control(piece, 3), Control(piece, 0), Dim), Dim);
  TotalLength += piece.Length;
}

void TZanPiecewiseFunc::SetPieceDuration(int32_t index, uint32_t ms) {
  if (index < 0 || index >= static_cast<int32_t>(Pieces.size())) return;
  TZanPiece& piece = Pieces[static_cast<size_t>(index)];
  // Adjusting by the difference keeps TotalDuration the sum of all durations.
  TotalDuration = TotalDuration - piece.Duration + ms;
  piece.Duration = ms;
}

void TZanPiecewiseFunc::SetPieceSpeed(int32_t index, float speed) {
  if (index < 0 || index >= static_cast<int32_t>(Pieces.size())) return;
  // A speed at or below 1e-6, negative included, gives a duration of 0 rather than dividing by it.
  if (speed <= 1e-6f) return SetPieceDuration(index, 0);
  // Duration is length over speed in units per ms: a piece 100 units long at speed 0.02 takes 5000
  // ms.
  SetPieceDuration(index, ToDurationMs(static_cast<double>(Pieces[static_cast<size_t>(index)].Length) / speed));
}

bool TZanPiecewiseFunc::IsClosed() const {
  // Needs at least two pieces; a single piece returning to its start is not closed here.
  return Pieces.size() >= 2 && SamePoint(PieceStart(0), PieceEnd(static_cast<int32_t>(Pieces.size()) - 1));
}

template <typename Visit>
void TZanPiecewiseFunc::WalkPoints(Visit visit) const {
  // Pieces 0 to 1, 1 to 2 and 5 to 6 yield point 1 the start of piece 0, 2 a joint at piece 1, 3
  // the end of piece 1, 4 the start of piece 2, 5 the end of piece 2. A shared end and start count
  // once, as a joint, and on a closed path the final end is the first point and is not visited
  // again.
  const int32_t count = static_cast<int32_t>(Pieces.size());
  if (count == 0 || !visit(TPointRef{0, TPointRole::Start})) return;
  for (int32_t q = 1; q < count; ++q) {
    if (SamePoint(PieceStart(q), PieceEnd(q - 1))) {
      if (!visit(TPointRef{q, TPointRole::Joint})) return;
      continue;
    }
    if (!visit(TPointRef{q - 1, TPointRole::End}) || !visit(TPointRef{q, TPointRole::Start})) return;
  }
  if (!IsClosed()) visit(TPointRef{count - 1, TPointRole::End});
}

TZanPiecewiseFunc::TPointRef TZanPiecewiseFunc::FindPoint(int32_t n) const {
  TPointRef found;
  int32_t k = 0;
  // n counts from 1: the nth visit is captured and stops the walk; n of 0 or less, or beyond the
  // last point, leaves Piece at -1.
  if (n > 0) WalkPoints([&](const TPointRef& ref) {
      if (++k < n) return true;
      found = ref;
      return false;
    });
  return found;
}

int32_t TZanPiecewiseFunc::GetParamIdx(std::string_view name) const {
  // Only the text between the first '[' and the next ']' becomes the index; with no ']', an empty
  // text is passed on.
  const size_t open = name.find('[');
  if (open == std::string_view::npos) return TZanMorphFunc::GetParamIdx(name);
  const size_t close = name.find(']', open + 1);
  const std::string_view number =
      close == std::string_view::npos ? std::string_view{} : name.substr(open + 1, close - open - 1);
  return StrictStrToInt(number);
}

void TZanPiecewiseFunc::SetParam(int32_t index, std::span<const float> values) {
  // Index 0 or below, an empty path, or no values go to the base class's parameters.
  if (index <= 0 || Pieces.empty() || values.empty()) return TZanMorphFunc::SetParam(index, values);
  const TPointRef ref = FindPoint(index);
  // A point the path does not have is left alone: this runs during play and must not raise.
  if (ref.Piece < 0) return;
  TVector v;
  // Fewer values than used components move only the first ones; extra values are ignored.
  const int32_t count = std::min(UsedComponents(Dim), static_cast<int32_t>(values.size()));
  for (int32_t i = 0; i < count; ++i) v[i] = values[static_cast<size_t>(i)];
  const int32_t last = static_cast<int32_t>(Pieces.size()) - 1;
  // Unlike the point numbering, a single piece that ends where it starts counts as closed
  // here: its end follows its start.
  const bool closed = SamePoint(PieceStart(0), PieceEnd(last));
  const auto write = [&](int32_t piece, int32_t k) { SetControl(Pieces[static_cast<size_t>(piece)], k, v, count); };
  // A joint is the end of one piece and the start of the next, so both copies move to keep the
  // chain connected; on a closed path moving the first start also moves the last end.
  switch (ref.Role) {
    case TPointRole::Start:
      write(ref.Piece, 0);
      if (ref.Piece == 0 && closed) write(last, 3);
      break;
    case TPointRole::Joint:
      write(ref.Piece, 0);
      write(ref.Piece - 1, 3);
      break;
    case TPointRole::End: write(ref.Piece, 3); break;
  }
  // Re-smooths the moved point with tension 1 and no rotation, replacing the script's tensions and
  // angles there.
  SmoothPoint(index, 1, 1, 0, 0);
}

void TZanPiecewiseFunc::SmoothPoint(int32_t n, float tensionIn, float tensionOut, float angleIn, float angleOut) {
  SmoothAt(FindPoint(n), tensionIn, tensionOut, angleIn, angleOut);
}

void TZanPiecewiseFunc::SmoothAt(const TPointRef& ref, float tensionIn, float tensionOut, float angleIn,
                                 float angleOut) {
  if (ref.Piece < 0) return;
  int32_t previous = -1;
  // The start of piece 0 on a closed path is smoothed as the joint between the last piece and the
  // first.
  if (ref.Role == TPointRole::Joint) previous = ref.Piece - 1;
  if (ref.Role == TPointRole::Start && ref.Piece == 0 && IsClosed()) previous = static_cast<int32_t>(Pieces.size()) - 1;
  if (previous >= 0) return SmoothJoint(previous, ref.Piece, tensionIn, tensionOut, angleIn, angleOut);
  const bool atEnd = ref.Role == TPointRole::End;
  // A free end takes the incoming tension and angle at a path end, the outgoing ones at a start.
  SmoothFreeEnd(ref.Piece, atEnd, atEnd ? tensionIn : tensionOut, atEnd ? angleIn : angleOut);
}

void TZanPiecewiseFunc::SmoothJoint(int32_t p, int32_t q, float tensionIn, float tensionOut, float angleIn,
                                    float angleOut) {
  const int32_t dim = UsedComponents(Dim);
  TZanPiece& before = Pieces[static_cast<size_t>(p)];
  TZanPiece& after = Pieces[static_cast<size_t>(q)];
  // a points from the joint back along the piece before, b from the joint along the piece after; a
  // zero chord counts as length 1 so the ratios below never divide by zero.
  const TVector a = VectorSub(Control(before, 0), Control(before, 3), dim);
  const TVector b = VectorSub(Control(after, 3), Control(after, 0), dim);
  float aLength = VectorLength(a, dim), bLength = VectorLength(b, dim);
  if (aLength == 0) aLength = 1;
  if (bLength == 0) bLength = 1;
  const TVector axis = dim == 3 ? VectorNormalize(VectorCross(a, b), 3) : TVector{};
  const TVector unitA = VectorNormalize(a, dim), unitB = VectorNormalize(b, dim);
  TVector dirIn, dirOut;
  const bool setIn = IsCurved(before), setOut = IsCurved(after);
  // With both pieces curved, the shorter piece's chord direction is moved toward t, the direction
  // from before's start to after's end, by shorter over longer: equal chords give exactly t, a
  // much shorter side stays near its own chord. The two directions are opposite, so the handles
  // are collinear and the joint has no corner.
  if (setIn && setOut) {
    const TVector t = VectorNormalize(VectorSub(Control(after, 3), Control(before, 0), dim), dim);
    if (aLength >= bLength) {
      dirOut =
          VectorNormalize(VectorAdd(unitB, VectorScale(VectorSub(t, unitB, dim), dim, bLength / aLength), dim), dim);
      dirIn = VectorScale(dirOut, dim, -1);
    } else {
      const TVector minusT = VectorScale(t, dim, -1);
      dirIn = VectorNormalize(VectorAdd(unitA, VectorScale(VectorSub(minusT, unitA, dim), dim, aLength / bLength), dim),
                              dim);
      dirOut = VectorScale(dirIn, dim, -1);
    }
  } else if (setIn) {
    dirIn = VectorScale(unitB, dim, -1);
  } else if (setOut) {
    dirOut = VectorScale(unitA, dim, -1);
  }
  const auto handle = [&](const TVector& dir, float tension, float length, float angle) {
    // Handle length is 0.4 times tension times the piece's own chord: tension 1 on a 10-unit chord
    // gives 4 units.
    TVector h = VectorScale(dir, dim, static_cast<float>(static_cast<double>(tension) * length * 0.4));
    return std::fabs(angle) > 1e-6f ? RotateVector(h, axis, dim, angle) : h;
  };
  if (setIn) {
    // Only curved pieces get a new handle and length; a straight piece's control points are left
    // as they are.
    SetControl(before, 2, VectorAdd(Control(before, 3), handle(dirIn, tensionIn, aLength, angleIn), dim), dim);
    UpdatePieceLength(p);
  }
  if (setOut) {
    SetControl(after, 1, VectorAdd(Control(after, 0), handle(dirOut, tensionOut, bLength, angleOut), dim), dim);
    UpdatePieceLength(q);
  }
}

// Mirrors the handle at the other end across the chord's perpendicular, so the piece becomes
// symmetric.
void TZanPiecewiseFunc::SmoothFreeEnd(int32_t q, bool atEnd, float tension, float angle) {
  TZanPiece& piece = Pieces[static_cast<size_t>(q)];
  // A straight piece has no handles to shape.
  if (!IsCurved(piece)) return;
  const int32_t dim = UsedComponents(Dim);
  const int32_t here = atEnd ? 3 : 0, there = atEnd ? 0 : 3, farHandle = atEnd ? 1 : 2;
  const TVector chord = VectorSub(Control(piece, here), Control(piece, there), dim);
  const TVector h = VectorSub(Control(piece, farHandle), Control(piece, there), dim);
  const TVector c = VectorNormalize(chord, dim);
  // along is the far handle's projection on the chord, splitting it into hc along and hp across;
  // hp - hc is its mirror. Chord from (0,0) to (10,0) with far handle offset (3,2): hc = (3,0), hp
  // = (0,2), handle (-3,2), so at tension 1 the near handle lands at (7,2).
  const float along = VectorLength(h, dim) * VectorDot(c, VectorNormalize(h, dim), dim);
  const TVector hc = VectorScale(c, dim, along);
  const TVector hp = VectorSub(h, hc, dim);
  TVector handle = VectorScale(VectorSub(hp, hc, dim), dim, tension);
  if (std::fabs(angle) > 1e-6f) {
    const TVector axis = dim == 3 ? VectorNormalize(VectorCross(h, hc), 3) : TVector{};
    handle = RotateVector(handle, axis, dim, angle);
  }
  SetControl(piece, atEnd ? 2 : 1, VectorAdd(Control(piece, here), handle, dim), dim);
  UpdatePieceLength(q);
}

void TZanPiecewiseFunc::BuildFromNodes(const TParserNodes& nodes) {
  // Captured before anything is appended, so new points and pieces can be told from earlier ones.
  const int32_t firstPoint = PointCount;
  const size_t firstPiece = Pieces.size();
  // Fewer than two nodes make no piece.
  if (nodes.size() < 2) return;
  // Counting and numbering point by point would compare every point with all before it: a long
  // path took seconds to load.
  TPointIndex known(*this);
  // Seeding with existing endpoints keeps a new node on an old point from being counted again.
  for (const TZanPiece& piece : Pieces) {
    known.Add(Control(piece, 0));
    known.Add(Control(piece, 3));
  }
  for (size_t i = 0; i + 1 < nodes.size(); ++i) {
    const TParserNode& from = nodes[i];
    const TParserNode& to = nodes[i + 1];
    const TVector start{from.X, from.Y, from.Z}, end{to.X, to.Y, to.Z};
    // Node i gives the piece to node i + 1 its kind; each new endpoint not within 1e-6 of a known
    // one adds to PointCount.
    AppendPiece(from.Interpolation, start, end);
    PointCount += (known.Contains(start) ? 0 : 1) + (known.Contains(end) ? 0 : 1);
    known.Add(start);
    known.Add(end);
  }
  std::vector<TPointRef> points;
  // Numbering happens once all pieces exist, so smoothing sees the joints to later pieces.
  WalkPoints([&](const TPointRef& ref) {
    points.push_back(ref);
    return true;
  });
  // Smoothing moves only handles, never the points that number them.
  const auto smooth = [&](int32_t n, const TParserNode& node) {
    // n is 1-based; out of range gives a ref with Piece -1, which SmoothAt ignores.
    const TPointRef ref = n >= 1 && n <= static_cast<int32_t>(points.size()) ? points[static_cast<size_t>(n - 1)]
                                                                            : TPointRef{};
    SmoothAt(ref, node.PosCorrectionFirst, node.PosCorrectionSecond, static_cast<float>(node.FirstAngle * DegToRad),
             static_cast<float>(node.SecondAngle * DegToRad));
  };
  // The first point goes last: its free-end handle mirrors the one its neighbour's smoothing sets.
  for (int32_t n = firstPoint + 2; n <= PointCount; ++n) {
    const size_t node = static_cast<size_t>(n - firstPoint - 1);
    if (node >= nodes.size()) break;
    smooth(n, nodes[node]);
  }
  smooth(firstPoint + 1, nodes[0]);
  // Durations come after smoothing, so speeds use the final curve lengths.
  for (size_t j = firstPiece; j < Pieces.size(); ++j) {
    // Piece j uses the timing of the node it leaves: 1.5 becomes 1500 ms, while a negative timing
    // is read as a speed, -0.02 meaning 0.02 units per ms.
    const float timing = nodes[j - firstPiece].Timing;
    const auto index = static_cast<int32_t>(j);
    if (timing >= 0) SetPieceDuration(index, ToDurationMs(static_cast<double>(timing) * 1000));
    else SetPieceSpeed(index, -timing);
  }
}
