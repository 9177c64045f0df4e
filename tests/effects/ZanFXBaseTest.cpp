/*
 * Checks the effect math helpers (vectors, 3x3 and 4x4 matrices, axis and quaternion rotations,
 * projection, Bezier split and length), the text parsers (StrToVect, ParseLinear,
 * ParsePeriodicExpression) and the constant, parabolic and periodic morph functions. Each test
 * builds inputs, calls one routine and compares its result exactly or within a tolerance. Failures
 * are checked either by the exact message ErrorOf returns or by an EZanFXError being thrown. The
 * tests share no state.
 */
#include "effects/ZanFXBase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "ErrorOf.h"
#include "effects/ZanFXErrors.h"

using fxtest::ErrorOf;

namespace {

constexpr double HalfPi = 1.5707963267948966;

// Compares all three components with a tolerance scaled by max(1, |expected|), so near-zero values
// get an absolute 1e-5 and large ones a relative one; for an expected 450 the allowed error is
// 4.5e-3.
void ExpectNear(const TVector& actual, const TVector& expected, double tolerance = 1e-5) {
  for (int32_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(actual[i], expected[i], tolerance * std::max(1.0, std::fabs(static_cast<double>(expected[i]))));
  }
}

}  // namespace

// The count argument limits which components take part: the length of {3,4,12} over two components
// is sqrt(9+16)=5, over three sqrt(169)=13. Result components past the count come back zero, and a
// vector too short to normalize gives the zero vector.
TEST(ZanFXBase, VectorRoutinesUseOnlyTheFirstNComponents) {
  const TVector v{3, 4, 12};
  EXPECT_EQ(VectorLength(v, 2), 5.0f);
  EXPECT_EQ(VectorLengthSqr(v, 3), 169.0f);
  ExpectNear(VectorNormalize(v, 2), {0.6f, 0.8f, 0});
  EXPECT_EQ(VectorNormalize({1e-7f, 0, 0}, 3), (TVector{}));
  EXPECT_EQ(VectorAdd(v, {1, 1, 1}, 2), (TVector{4, 5, 0}));
  EXPECT_EQ(VectorSub(v, {1, 1, 1}, 3), (TVector{2, 3, 11}));
  // The count comes before the factor here: one component scaled by 2 gives 3*2=6, and Y and Z are
  // zeroed.
  EXPECT_EQ(VectorScale(v, 1, 2), (TVector{6, 0, 0}));
  // Only X and Y are used: 3*1+4*2=11, and the 12*100 term is dropped.
  EXPECT_EQ(VectorDot(v, {1, 2, 100}, 2), 11.0f);
  // The count precedes t; at t=0.5 each component is the midpoint, e.g. (5+9)/2=7 for Z.
  EXPECT_EQ(VectorLerp({0, 10, 5}, {10, 20, 9}, 3, 0.5f), (TVector{5, 15, 7}));
  EXPECT_EQ(VectorCross({1, 0, 0}, {0, 1, 0}), (TVector{0, 0, 1}));
  EXPECT_EQ(VectorLength(v, 7), 13.0f);  // a count beyond three counts as three
}

TEST(ZanFXBase, Matrix3MultipliesFromTheRightAndMatrix4FromTheLeft) {
  const TMatrix3 m3 = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  // Output component i sums the input times m3[3i+j], so {1,0,0} picks elements 0, 3 and 6, giving
  // {1,4,7}.
  EXPECT_EQ(VectorMulMatrix3({1, 0, 0}, m3, 3), (TVector{1, 4, 7}));
  // With count 2 only X and Y are read and written: X=1+2=3, Y=4+5=9, Z stays 0.
  EXPECT_EQ(VectorMulMatrix3({1, 1, 1}, m3, 2), (TVector{3, 9, 0}));
  TMatrix4 m4 = Matrix4Identity();
  m4[1] = 2;  // row 0, column 1
  m4[12] = 10;
  // The vector multiplies from the left, and element 12 acts as an X offset: X=1*1+10=11,
  // Y=1*m4[1]=2.
  EXPECT_EQ(VectorMulMatrix4({1, 0, 0}, m4), (TVector{11, 2, 0}));
  const TMatrix4 moved = AxisRotationMatrix4('q', 0, 1, 2, 3);
  // An axis letter 'q' with angle 0 gives a matrix that, applied twice, moves the origin to
  // (2,4,6), twice the (1,2,3) offset.
  EXPECT_EQ(VectorMulMatrix4({0, 0, 0}, MatrixMul4(moved, moved)), (TVector{2, 4, 6}));
  EXPECT_EQ(MatrixMul4(m4, Matrix4Identity()), m4);
}

// Axis letters match in either case ('x', 'Y', 'Z'), and an unknown letter such as 'W' gives the
// identity matrix.
TEST(ZanFXBase, AxisRotationsFollowTheirSignTable) {
  const float a = 0.5f;
  const float c = static_cast<float>(std::cos(0.5)), s = static_cast<float>(std::sin(0.5));
  const struct {
    char axis;
    TMatrix3 m;
  } cases[] = {
      {'x', {1, 0, 0, 0, c, s, 0, -s, c}},
      {'Y', {c, 0, -s, 0, 1, 0, s, 0, c}},
      {'Z', {c, s, 0, -s, c, 0, 0, 0, 1}},
      {'W', Matrix3Identity()},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.axis);
    EXPECT_EQ(AxisRotationMatrix3(k.axis, a), k.m);
  }
  // The 4x4 form keeps the 3x3 rotation in its upper-left block (m4[1]=s, m4[4]=-s) and puts the
  // offset in row 3 (m4[13]=6), with m4[15]=1.
  const TMatrix4 m4 = AxisRotationMatrix4('Z', a, 5, 6, 7);
  EXPECT_EQ(m4[1], s);
  EXPECT_EQ(m4[4], -s);
  EXPECT_EQ(m4[13], 6.0f);
  EXPECT_EQ(m4[15], 1.0f);
}

TEST(ZanFXBase, RotatesByQuaternionAndInThePlane) {
  // The axis (0,0,5) is not unit length; the expected Z=W=sqrt(0.5) for a quarter turn shows that
  // it is normalized first.
  const TQuaternion q = AxisAngleToQuaternion({0, 0, 5}, static_cast<float>(HalfPi));
  EXPECT_NEAR(q.Z, std::sqrt(0.5), 1e-6);
  EXPECT_NEAR(q.W, std::sqrt(0.5), 1e-6);
  ExpectNear(VectorMulMatrix3({1, 0, 0}, QuaternionToMatrix(q), 3), {0, 1, 0});
  const float a = static_cast<float>(HalfPi);
  // Around Z, (1,0) turns to (0,1), and Z keeps its 9.
  ExpectNear(RotateVector({1, 0, 9}, {0, 0, 1}, 3, a), {0, 1, 9});
  // With count 2 the axis is ignored, the turn goes the other way, (1,0) to (0,-1), and Z is
  // zeroed.
  ExpectNear(RotateVector({1, 0, 9}, {}, 2, a), {0, -1, 0});
  // Count 1 keeps X unchanged and zeroes Y and Z.
  ExpectNear(RotateVector({2, 7, 9}, {}, 1, 0), {2, 0, 0});
  // At depth 720 with distance 720 the point lands halfway toward the centre: X=400+100/2=450. At
  // depth 0 a Y of 40 is subtracted from the centre: 300-40=260.
  EXPECT_EQ(ProjectPoint({100, 0, 720}, 720, 400, 300), (TVector{450, 300, 0}));
  EXPECT_EQ(ProjectPoint({0, 40, 0}, 720, 400, 300), (TVector{400, 260, 0}));
}

TEST(ZanFXBase, BezierSplitAndLength) {
  // x runs 0 -> 2 -> -1 -> 1, so the curve doubles back; y stays 0.
  const TBezierControls c = {0, 2, -1, 1, 0, 0, 0, 0, 0, 0, 0, 0};
  TBezierControls left{}, right{};
  BezierSplit(c, 1, left, right);
  // The midpoint at t=0.5 uses the weights 1/8, 3/8, 3/8, 1/8: 0+0.75-0.375+0.125=0.5.
  const float mid = 0.125f * 0 + 0.375f * 2 + 0.375f * -1 + 0.125f * 1;
  EXPECT_EQ(left[3], mid);
  EXPECT_EQ(right[0], mid);
  EXPECT_EQ(right[3], 1.0f);
  // Since y stays 0, the reference arc length is the total x travel summed over 200000 steps,
  // including the stretch where the curve runs back.
  double expected = 0, previous = 0;
  for (int i = 1; i <= 200000; ++i) {
    const double t = i / 200000.0, u = 1 - t;
    const double x = 3 * t * u * u * 2 + 3 * t * t * u * -1 + t * t * t;
    expected += std::fabs(x - previous);
    previous = x;
  }
  EXPECT_NEAR(BezierLength(c, 2, 1e-6f), expected, expected * 1e-5);
  // Controls evenly spaced on a line from (0,0) to (90,120) give exactly 150, the 3-4-5 distance.
  const TBezierControls line = {0, 30, 60, 90, 0, 40, 80, 120, 0, 0, 0, 0};
  EXPECT_EQ(BezierLength(line, 3, 1e-6f), 150.0f);
  const float inf = std::numeric_limits<float>::infinity();
  // An infinite control point gives a length that is not finite.
  EXPECT_FALSE(std::isfinite(BezierLength({0, inf, 0, 1}, 1, 1e-6f)));
}

// Brackets may have spaces around and inside them, one to three comma-separated numbers with
// exponents are accepted, and missing components become 0.
TEST(ZanFXBase, StrToVectReadsUpToThreeNumbersInBrackets) {
  const struct {
    const char* text;
    TVector v;
  } cases[] = {
      {"(1.5)", {1.5f, 0, 0}}, {" (100, 200) ", {100, 200, 0}}, {"(1,-2,3e1)", {1, -2, 30}}, {"(  4 ,5 )", {4, 5, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(StrToVect(c.text), c.v);
  }
  // Values at the edge of the float range are still accepted.
  EXPECT_EQ(StrToVect("(3.4e38,-3.4e38)"), (TVector{3.4e38f, -3.4e38f, 0}));
  // A number beyond the float range used to be converted unchecked.
  const char* failing[] = {"", "(1,2,3,4)", "(1,5,2,5)", "()", "(a)", "1,2,3", "(1e300,0)", "(0,-1e39)"};
  // Rejected inputs: an empty string, four numbers, empty brackets, a non-number, missing
  // brackets, and values beyond the float range.
  for (const char* text : failing) {
    SCOPED_TRACE(text);
    EXPECT_THROW(StrToVect(text), EZanFXError);
  }
  // The message quotes the input as given, leading space included.
  EXPECT_EQ(ErrorOf([] { StrToVect(" (1,2,3,4)"); }),
            "[StrToVect]: \" (1,2,3,4)\" string-to-vector convertation failed");
}

// The factor may stand before or after t, joined by '*', with an optional constant after it; "+t"
// and "-t" give K of 1 and -1, and an empty string gives K=0 and B=0.
TEST(ZanFXBase, ParseLinearReadsFactorAndConstant) {
  const struct {
    const char* text;
    double k, b;
  } cases[] = {
      {"3*t+1", 3, 1}, {"1-t", -1, 1}, {"t*2", 2, 0}, {"-t", -1, 0}, {"t", 1, 0}, {"2t", 1, 0}, {"3", 0, 0},
      {"-3", -3, 0},   {"", 0, 0},     {"2*t", 2, 0}, {"t-0.5", 1, -0.5}, {"+t", 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const TLinearTerm term = ParseLinear(c.text);
    EXPECT_EQ(term.K, c.k);
    EXPECT_EQ(term.B, c.b);
  }
  // A second t term is refused, and the message calls the text a sine argument.
  EXPECT_EQ(ErrorOf([] { ParseLinear("t+2*t"); }), "Invalid sine argument \"t+2*t\"");
  EXPECT_THROW(ParseLinear("3*2"), EZanFXError);
  EXPECT_THROW(ParseLinear("x*t+1"), EZanFXError);
}

// Each record holds two flags (product of sin and cos, nested sine) and then the amplitude,
// frequency and phase values, ending with the constant. A cosine is stored as a sine with phase
// HalfPi, so "-cos(t)" becomes amplitude -1, frequency 1, phase hp.
TEST(ZanFXBase, PeriodicExpressionsBecomeCoefficientRecords) {
  const float hp = static_cast<float>(HalfPi);
  const struct {
    const char* text;
    TPeriodicComponent r;
  } cases[] = {
      {"2*sin(3*t+1)+5", {0, 0, 2, 3, 1, 0, 0, 0, 0, 0, 5}},
      {"-cos(t)", {0, 0, -1, 1, hp, 0, 0, 0, 0, 0, 0}},
      {"sin(t)*cos(2*t)", {1, 0, 1, 1, 0, 2, hp, 0, 0, 0, 0}},
      {"0.5*sin(0.5*sin(2*t)+3*t)", {0, 1, 0.5f, 3, 0, 0, 0, 0.5f, 2, 0, 0}},
      {"0.5*sin(cos(2*t)+3*t)", {0, 1, 0.5f, 3, 0, 0, 0, 1, 2, hp, 0}},
      {"7", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7}},
      {"", {}},
      {" SIN( 2 *\tT )\r\n", {0, 0, 1, 2, 0, 0, 0, 0, 0, 0, 0}},
      {"sin(t)+2", {0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 2}},
      {"sin(3)", {0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"sin(-3)", {0, 0, 1, -3, 0, 0, 0, 0, 0, 0, 0}},
      {"cos(t)*sin(t)", {1, 0, 1, 1, hp, 1, 0, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    TPeriodicComponent r;
    // Setting c to 99 beforehand shows that the parser resets every field; the empty string must
    // give an all-default record.
    r.c = 99;
    ParsePeriodicExpression(c.text, r);
    EXPECT_EQ(r, c.r);
  }
  const struct {
    const char* text;
    const char* error;
  } failures[] = {
      {"sin(t", "Mismatching brackets in expression \"sin(t\""},
      {"Sin t", "Open bracket not found in expression \"sint\""},
      {"sin(t+2*t)", "Invalid sine argument \"t+2*t\""},
  };
  for (const auto& f : failures) {
    SCOPED_TRACE(f.text);
    TPeriodicComponent r;
    EXPECT_EQ(ErrorOf([&] { ParsePeriodicExpression(f.text, r); }), f.error);
  }
  // A nested sine in the second term, unknown letters before or after the expression, and plain
  // words all throw.
  const char* conversionFailures[] = {"sin(3*t+0.5*sin(2*t))", "x*sin(t)", "sin(t)+x", "abc"};
  for (const char* text : conversionFailures) {
    SCOPED_TRACE(text);
    TPeriodicComponent r;
    EXPECT_THROW(ParsePeriodicExpression(text, r), EZanFXError);
  }
}

TEST(TZanPeriodicFunc, EvaluatesItsComponentsAndDerivative) {
  TZanPeriodicFunc f;
  // A default function with Dim 3 gives sin(1) in X and Y and 0 in Z at 1000, which shows that
  // time is in milliseconds, 1000 ms being t=1.
  EXPECT_EQ(f.Name(), "ZanPeriodicFunc_Default");
  f.Dim = 3;
  ExpectNear(f.GetValue(1000, false), {static_cast<float>(std::sin(1.0)), static_cast<float>(std::sin(1.0)), 0});
  f.ParseExpression(0, "cos(t)");
  EXPECT_EQ(f.GetValue(0, false).X, 1.0f);
  f.ParseExpression(1, "2*sin(0.5*cos(3*t)+t+1)*cos(2*t-1)+4");
  const double t = 1.3;
  // The cosines of the expression are written as sines shifted by HalfPi, matching how the parser
  // stores them; 1300 ms is t=1.3.
  const double expected = 4 + 2 * std::sin(t + 0.5 * std::sin(3 * t + HalfPi) + 1) * std::sin(2 * t - 1 + HalfPi);
  EXPECT_NEAR(f.GetValue(1300, false).Y, expected, 1e-5 * std::fabs(expected));
  // The derivative is checked against a central difference over +/-1 ms, that is 0.002 s, so it is
  // per second.
  const double slope = (static_cast<double>(f.GetValue(1301, false).Y) - f.GetValue(1299, false).Y) / 0.002;
  EXPECT_NEAR(f.GetValue(1300, true).Y, slope, 2e-3 * std::max(1.0, std::fabs(slope)));
}

TEST(TZanParabolicFunc, HasNoHalfInTheSquareTerm) {
  TZanParabolicFunc f;
  f.Dim = 1;
  f.StartVelocity = {1, 1, 1};
  f.Acceleration = {1, 1, 1};
  // The value is v*t+a*t*t with no 1/2: at t=2, 1*2+1*4=6. The derivative v+2*a*t=1+4=5. With Dim
  // 1, Y and Z stay 0.
  EXPECT_EQ(f.GetValue(2000, false), (TVector{6, 0, 0}));
  EXPECT_EQ(f.GetValue(2000, true), (TVector{5, 0, 0}));
}

TEST(TZanMorphFunc, ParameterNamesPerKind) {
  TZanConstantFunc constant;
  TZanParabolicFunc parabolic;
  TZanPeriodicFunc periodic;
  const struct {
    const TZanMorphFunc* f;
    const char* name;
    int32_t index;
  } cases[] = {
      {&constant, "Weight", 0}, {&constant, "Value", 1},          {&parabolic, "StartPosition", 1},
      {&parabolic, "Acceleration", 3}, {&periodic, "Weight", 0}, {&periodic, "g1", 1},
      {&periodic, "a2", 4},     {&periodic, "c", 9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Parameter names are case-sensitive, and each kind numbers its parameters separately, e.g.
    // "c" is 9 for a periodic function.
    EXPECT_EQ(c.f->GetParamIdx(c.name), c.index);
  }
  constant.SetName("F");
  // The message names the function kind, its name and the requested parameter.
  EXPECT_EQ(ErrorOf([&] { constant.GetParamIdx("weight"); }),
            "[TZanMorphFunc.GetParamIdx]: Invalid TZanConstantFunc function \"F\" parameter \"weight\"");
  EXPECT_THROW(periodic.GetParamIdx("G1"), EZanFXError);
  EXPECT_THROW(parabolic.GetParamIdx("Value"), EZanFXError);
}

TEST(TZanMorphFunc, SetParamWritesTheFirstDimComponents) {
  TZanPeriodicFunc periodic;
  const float abc[] = {1, 2, 3};
  periodic.Components[2].a1 = 9;
  // A default periodic function writes only the first two components, so Components[2].a1 keeps
  // its 9.
  periodic.SetParamByName("a1", abc);
  EXPECT_EQ(periodic.Components[0].a1, 1.0f);
  EXPECT_EQ(periodic.Components[1].a1, 2.0f);
  EXPECT_EQ(periodic.Components[2].a1, 9.0f);
  periodic.SetParam(0, abc);
  EXPECT_EQ(periodic.Weight, 1.0f);
  TZanConstantFunc constant;
  constant.Dim = 3;
  constant.SetParam(1, abc);
  EXPECT_EQ(constant.GetValue(5, false), (TVector{1, 2, 3}));
  // A constant function's derivative is the zero vector.
  EXPECT_EQ(constant.GetValue(5, true), (TVector{}));
  TZanParabolicFunc parabolic;
  parabolic.Dim = 255;  // never reaches past Z
  parabolic.SetParam(2, abc);
  EXPECT_EQ(parabolic.StartVelocity, (TVector{1, 2, 3}));
  constant.SetName("C");
  EXPECT_EQ(ErrorOf([&] { constant.SetParam(2, abc); }),
            "[TZanMorpFunc.SetParam]: Invalid TZanConstantFunc function \"C\" parameter index 2");
  EXPECT_THROW(constant.SetParam(0, {}), EZanFXError);
  // Missing values and indexes out of range, 10 for periodic and -1, also throw.
  EXPECT_THROW(periodic.SetParam(10, abc), EZanFXError);
  EXPECT_THROW(parabolic.SetParam(-1, abc), EZanFXError);
}

TEST(TZanMorphFunc, AssignCopiesOnlyTheSameKind) {
  TZanConstantFunc source;
  source.SetName("Glow");
  source.Dim = 3;
  source.Owned = 0;
  source.Weight = 0.5f;
  source.Value = {1, 2, 3};
  // NewSameClass returns an object of the source's dynamic type, and Assign copies name, Dim,
  // Owned, Weight and Value into it.
  const auto copy = source.NewSameClass();
  ASSERT_TRUE(copy->Assign(&source));
  const auto* constant = dynamic_cast<const TZanConstantFunc*>(copy.get());
  ASSERT_NE(constant, nullptr);
  EXPECT_EQ(constant->Name(), "Glow");
  EXPECT_EQ(constant->Dim, 3);
  EXPECT_EQ(constant->Owned, 0);
  EXPECT_EQ(constant->Weight, 0.5f);
  EXPECT_EQ(constant->Value, source.Value);
  TZanPeriodicFunc periodic;
  // Assign between different kinds returns false; two periodic functions succeed.
  EXPECT_FALSE(periodic.Assign(&source));
  TZanParabolicFunc parabolic;
  EXPECT_FALSE(parabolic.Assign(&periodic));
  EXPECT_TRUE(TZanPeriodicFunc().Assign(&periodic));
}

// A component count outside 1..3 would index past the three floats of a vector.
TEST(ZanFXErrors, StrictConversionsAndDim) {
  // Leading and trailing spaces are allowed, but a comma decimal or a fractional integer throws.
  EXPECT_EQ(StrictStrToFloat(" 2.5 "), 2.5);
  EXPECT_EQ(StrictStrToInt(" -7"), -7);
  EXPECT_THROW(StrictStrToFloat("1,5"), EZanFXError);
  EXPECT_THROW(StrictStrToInt("1.0"), EZanFXError);
  // The second argument becomes the bracketed prefix of the error message, as the last check
  // shows.
  EXPECT_EQ(StrictStrToDim("3", "X"), 3);
  const char* bad[] = {"0", "4", "-1", "255", "two", ""};
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    EXPECT_THROW(StrictStrToDim(text, "CreateMorphFuncByTag"), EZanFXError);
  }
  EXPECT_EQ(ErrorOf([] { StrictStrToDim("-1", "CreateMorphFuncByTag"); }),
            "[CreateMorphFuncByTag]: Invalid \"Dim\" value \"-1\"");
}
