/*
 * Implements the vector, matrix, quaternion and Bezier helpers declared in the header, and the
 * parsing of a vector from text. Most arithmetic runs in double and is narrowed to float only in
 * the result, so sums of products lose less precision. Functions that take a component count pass
 * it through Used, and their result vectors start at zero. BezierLength converts the controls to
 * double and measures by recursive halving through SplitHalves, Distance and LengthOf.
 */
#include "effects/ZanFXBase.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "core/TextUtils.h"
#include "effects/ZanFXErrors.h"

namespace {

// Clamps the component count, so n = 5 uses three components and n = -1 uses none, which leaves a
// result at zero.
int32_t Used(int32_t n) { return std::clamp(n, 0, 3); }

// Each product is formed in double, so a component near the float maximum squares without
// overflowing before the caller narrows or takes the root.
double LengthSqr(const TVector& v, int32_t n) {
  double sum = 0;
  for (int32_t i = 0; i < Used(n); ++i) sum += static_cast<double>(v[i]) * v[i];
  return sum;
}

// Row-major indexing: entry (1, 2) of a 3x3 is element 5, and entry (3, 0) of a 4x4 is element 12,
// the start of the translation row.
float& At(TMatrix3& m, int r, int c) { return m[static_cast<size_t>(r * 3 + c)]; }
float At(const TMatrix3& m, int r, int c) { return m[static_cast<size_t>(r * 3 + c)]; }
float At(const TMatrix4& m, int r, int c) { return m[static_cast<size_t>(r * 4 + c)]; }

}  // namespace

TVector VectorInit(float x, float y, float z) { return {x, y, z}; }

float VectorLength(const TVector& v, int32_t n) { return static_cast<float>(std::sqrt(LengthSqr(v, n))); }

float VectorLengthSqr(const TVector& v, int32_t n) { return static_cast<float>(LengthSqr(v, n)); }

TVector VectorNormalize(const TVector& v, int32_t n) {
  TVector r;
  const double length = std::sqrt(LengthSqr(v, n));
  // Written as a negated comparison so that a NaN length also takes this branch. A zero, tiny or
  // NaN vector returns the zero vector instead of being divided.
  if (!(length >= 1e-6)) return r;
  const double k = 1.0 / length;
  for (int32_t i = 0; i < Used(n); ++i) r[i] = static_cast<float>(v[i] * k);
  return r;
}

TVector VectorAdd(const TVector& a, const TVector& b, int32_t n) {
  TVector r;
  for (int32_t i = 0; i < Used(n); ++i) r[i] = a[i] + b[i];
  return r;
}

TVector VectorSub(const TVector& a, const TVector& b, int32_t n) {
  TVector r;
  for (int32_t i = 0; i < Used(n); ++i) r[i] = a[i] - b[i];
  return r;
}

TVector VectorScale(const TVector& v, int32_t n, float f) {
  TVector r;
  for (int32_t i = 0; i < Used(n); ++i) r[i] = v[i] * f;
  return r;
}

float VectorDot(const TVector& a, const TVector& b, int32_t n) {
  double sum = 0;
  for (int32_t i = 0; i < Used(n); ++i) sum += static_cast<double>(a[i]) * b[i];
  return static_cast<float>(sum);
}

TVector VectorLerp(const TVector& a, const TVector& b, int32_t n, float f) {
  TVector r;
  // f = 0 gives a and f = 1 gives b, and values outside 0..1 extrapolate. For a = 2, b = 6 and f =
  // 0.25 the result is 2 + 0.25 * 4 = 3.
  for (int32_t i = 0; i < Used(n); ++i) r[i] = static_cast<float>(a[i] + static_cast<double>(f) * (b[i] - a[i]));
  return r;
}

// Always uses all three components, since it has no count parameter.
TVector VectorCross(const TVector& a, const TVector& b) {
  return {static_cast<float>(static_cast<double>(a.Y) * b.Z - static_cast<double>(a.Z) * b.Y),
          static_cast<float>(static_cast<double>(a.Z) * b.X - static_cast<double>(a.X) * b.Z),
          static_cast<float>(static_cast<double>(a.X) * b.Y - static_cast<double>(a.Y) * b.X)};
}

// Result i is the dot product of row i with v. For n = 2, only elements 0, 1, 3 and 4 of the
// matrix are read.
TVector VectorMulMatrix3(const TVector& v, const TMatrix3& m, int32_t n) {
  TVector r;
  for (int32_t i = 0; i < Used(n); ++i) {
    double sum = 0;
    for (int32_t j = 0; j < Used(n); ++j) sum += static_cast<double>(v[j]) * At(m, i, j);
    r[i] = static_cast<float>(sum);
  }
  return r;
}

// The missing fourth coordinate counts as 1, so the fourth row adds the translation. The fourth
// column is never read and nothing is divided by w.
TVector VectorMulMatrix4(const TVector& v, const TMatrix4& m) {
  TVector r;
  for (int c = 0; c < 3; ++c) {
    const double sum = static_cast<double>(v.X) * At(m, 0, c) + static_cast<double>(v.Y) * At(m, 1, c) +
                       static_cast<double>(v.Z) * At(m, 2, c) + At(m, 3, c);
    r[c] = static_cast<float>(sum);
  }
  return r;
}

// Row-by-column product. Under the row convention of VectorMulMatrix4, multiplying by the product
// a times b applies a first.
TMatrix4 MatrixMul4(const TMatrix4& a, const TMatrix4& b) {
  TMatrix4 r{};
  for (int row = 0; row < 4; ++row) {
    for (int c = 0; c < 4; ++c) {
      double sum = 0;
      for (int k = 0; k < 4; ++k) sum += static_cast<double>(At(a, row, k)) * At(b, k, c);
      r[static_cast<size_t>(row * 4 + c)] = static_cast<float>(sum);
    }
  }
  return r;
}

TMatrix3 Matrix3Identity() { return {1, 0, 0, 0, 1, 0, 0, 0, 1}; }

TMatrix4 Matrix4Identity() { return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; }

// For 'Z', first = 0 and second = 1, so m[0] = cos, m[1] = sin, m[3] = -sin and m[4] = cos. Any
// other letter leaves the identity.
TMatrix3 AxisRotationMatrix3(char axis, float angle) {
  TMatrix3 m = Matrix3Identity();
  const auto cosA = static_cast<float>(std::cos(static_cast<double>(angle)));
  const auto sinA = static_cast<float>(std::sin(static_cast<double>(angle)));
  int first = -1;  // the two rows and columns that turn, in the order the signs follow
  int second = -1;
  switch (axis) {
    case 'X': case 'x': first = 1; second = 2; break;
    case 'Y': case 'y': first = 2; second = 0; break;
    case 'Z': case 'z': first = 0; second = 1; break;
    default: return m;
  }
  At(m, first, first) = cosA;
  At(m, first, second) = sinA;
  At(m, second, first) = -sinA;
  At(m, second, second) = cosA;
  return m;
}

// The 3x3 rotation fills the upper-left block, and x, y, z go into elements 12 to 14, the row that
// VectorMulMatrix4 adds as translation.
TMatrix4 AxisRotationMatrix4(char axis, float angle, float x, float y, float z) {
  TMatrix4 r = Matrix4Identity();
  const TMatrix3 m = AxisRotationMatrix3(axis, angle);
  for (int row = 0; row < 3; ++row) {
    for (int c = 0; c < 3; ++c) r[static_cast<size_t>(row * 4 + c)] = At(m, row, c);
  }
  r[12] = x;
  r[13] = y;
  r[14] = z;
  return r;
}

// The axis is normalised first. A zero axis normalises to zero, giving (0, 0, 0, cos(angle/2)). An
// angle of pi about Z gives about (0, 0, 1, 0).
TQuaternion AxisAngleToQuaternion(const TVector& axis, float angle) {
  const TVector unit = VectorNormalize(axis, 3);
  const double half = static_cast<double>(angle) / 2;
  const double s = std::sin(half);
  return {static_cast<float>(unit.X * s), static_cast<float>(unit.Y * s), static_cast<float>(unit.Z * s),
          static_cast<float>(std::cos(half))};
}

// The terms are those for a unit quaternion, written in row-major order. The identity quaternion
// (0, 0, 0, 1) yields the identity matrix.
TMatrix3 QuaternionToMatrix(const TQuaternion& q) {
  const double x = q.X, y = q.Y, z = q.Z, w = q.W;
  const double m[9] = {1 - 2 * (y * y + z * z), 2 * (x * y - z * w),     2 * (x * z + y * w),
                       2 * (x * y + z * w),     1 - 2 * (x * x + z * z), 2 * (y * z - x * w),
                       2 * (x * z - y * w),     2 * (y * z + x * w),     1 - 2 * (x * x + y * y)};
  TMatrix3 r{};
  for (size_t i = 0; i < 9; ++i) r[i] = static_cast<float>(m[i]);
  return r;
}

// For n = 1, X is only scaled by cos. For n = 2, the axis is ignored and angle pi/2 turns (1, 0)
// into (0, -1). For n = 3, the quaternion matrix is used. A count of 0 or less gives zero.
TVector RotateVector(const TVector& v, const TVector& axis, int32_t n, float angle) {
  const double cosA = std::cos(static_cast<double>(angle));
  const double sinA = std::sin(static_cast<double>(angle));
  switch (Used(n)) {
    case 1: return {static_cast<float>(v.X * cosA), 0, 0};
    case 2: return {static_cast<float>(v.X * cosA + v.Y * sinA), static_cast<float>(-v.X * sinA + v.Y * cosA), 0};
    case 3: return VectorMulMatrix3(v, QuaternionToMatrix(AxisAngleToQuaternion(axis, angle)), 3);
    default: return {};
  }
}

// k = d / (d + Z), so d = 100 and Z = 100 halve the offsets from the centre. Y is subtracted from
// cy. A Z of -d makes the divisor zero.
TVector ProjectPoint(const TVector& v, float d, float cx, float cy) {
  const double k = static_cast<double>(d) / (static_cast<double>(d) + v.Z);
  return {static_cast<float>(cx + v.X * k), static_cast<float>(cy - v.Y * k), 0};
}

namespace {

// Halves each used cubic at t = 1/2 by repeated midpoints. For controls 0, 0, 1, 1 the left half
// is 0, 0, 0.25, 0.5 and the right half is 0.5, 0.75, 1, 1. Components beyond n in left and right
// are not written.
template <typename T>
void SplitHalves(const std::array<T, 12>& c, int32_t n, std::array<T, 12>& left, std::array<T, 12>& right) {
  for (int32_t i = 0; i < Used(n); ++i) {
    const size_t o = static_cast<size_t>(i) * 4;
    const T p01 = (c[o] + c[o + 1]) / 2, p12 = (c[o + 1] + c[o + 2]) / 2, p23 = (c[o + 2] + c[o + 3]) / 2;
    const T p012 = (p01 + p12) / 2, p123 = (p12 + p23) / 2;
    const T mid = (p012 + p123) / 2;
    left[o] = c[o];
    left[o + 1] = p01;
    left[o + 2] = p012;
    left[o + 3] = mid;
    right[o] = mid;
    right[o + 1] = p123;
    right[o + 2] = p23;
    right[o + 3] = c[o + 3];
  }
}

using TBezierD = std::array<double, 12>;

// Euclidean distance between control points `from` and `to`, taken over the used components.
double Distance(const TBezierD& c, int32_t n, size_t from, size_t to) {
  double sum = 0;
  for (int32_t i = 0; i < Used(n); ++i) {
    const double d = c[static_cast<size_t>(i) * 4 + to] - c[static_cast<size_t>(i) * 4 + from];
    sum += d * d;
  }
  return std::sqrt(sum);
}

// Depth 16 is far beyond what any curve of sane size needs at the tolerances used; the cap
// only stops curves with non-finite control values from splitting forever.
constexpr int MaxBezierDepth = 16;

// The true length lies between the chord and the control polygon. Once the two differ by at most
// the tolerance, the polygon is returned, so the result errs on the long side. Otherwise each half
// is measured and the two lengths are added.
double LengthOf(const TBezierD& c, int32_t n, double tolerance, int depth) {
  const double polygon = Distance(c, n, 0, 1) + Distance(c, n, 1, 2) + Distance(c, n, 2, 3);
  const double chord = Distance(c, n, 0, 3);
  if (polygon - chord <= tolerance || depth >= MaxBezierDepth || !std::isfinite(polygon)) return polygon;
  TBezierD left{}, right{};
  SplitHalves(c, n, left, right);
  return LengthOf(left, n, tolerance, depth + 1) + LengthOf(right, n, tolerance, depth + 1);
}

}  // namespace

// Both outputs are zeroed first, so components beyond n hold zero rather than what the caller
// passed in.
void BezierSplit(const TBezierControls& c, int32_t n, TBezierControls& left, TBezierControls& right) {
  left.fill(0);
  right.fill(0);
  SplitHalves(c, n, left, right);
}

// The copy to double keeps the repeated midpoints of deep splits from losing float precision.
float BezierLength(const TBezierControls& c, int32_t n, float tolerance) {
  TBezierD d{};
  for (size_t i = 0; i < d.size(); ++i) d[i] = c[i];
  return static_cast<float>(LengthOf(d, n, tolerance, 0));
}

// The trimmed text is split on commas. No fields or more than three fields raise the error. Fewer
// than three leave the rest at zero, so "1,2" gives (1, 2, 0).
TVector StrToVect(std::string_view text) {
  const auto failed = [text] {
    return EZanFXError("[StrToVect]: \"" + std::string(text) + "\" string-to-vector convertation failed");
  };
  TVector r;
  const auto fields = SplitString(Trim(text), ",", true);
  if (fields.empty() || fields.size() > 3) throw failed();
  for (size_t i = 0; i < fields.size(); ++i) {
    const double value = StrictStrToFloat(fields[i]);
    // A double beyond the float range has no float to become: such a number is refused.
    if (std::fabs(value) > std::numeric_limits<float>::max()) throw failed();
    r[static_cast<int32_t>(i)] = static_cast<float>(value);
  }
  return r;
}
