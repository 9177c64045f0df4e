/*
 * Exercises the morph layer of the effects code. TZanRotator turns a text pattern of axis items
 * into a matrix. TZanMorph sums weighted functions of local time, applies scale, rotation and
 * position in that order, and projects the result to the screen. The tests build morphs in
 * MorphFixture's own libraries so that names resolve there, and they set properties directly or
 * through dynamic bindings. Init's random draws are checked by replaying a fixed seed through
 * TRandSeedScope. Child bindings link morphs: time origins pass down, cycles are refused,
 * CollectMorphs orders a tree, and AssignWithLibs rebuilds a morph against other libraries.
 */
#include "effects/ZanFXMorph.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "core/Random.h"
#include "core/ZanLogEngine.h"
#include "effects/ZanFXErrors.h"
#include "effects/ZanFXLib.h"
#include "support/LogCapture.h"

namespace {

// Absolute error allowed on each vector component, since results such as cos(pi/3) are not exact
// in float.
constexpr float MorphTolerance = 1e-4f;

// Builds a constant function with the given name, dimension and value; the caller owns it until
// MorphFixture::AddFunc moves it into a library.
std::unique_ptr<TZanConstantFunc> Constant(const std::string& name, uint8_t dim, const TVector& value) {
  auto f = std::make_unique<TZanConstantFunc>();
  f->SetName(name);
  f->Dim = dim;
  f->Value = value;
  return f;
}

// p + v t + a t^2 with t in seconds: a velocity of 1 makes the value the local time in seconds.
std::unique_ptr<TZanParabolicFunc> Clock(const std::string& name, uint8_t dim) {
  auto f = std::make_unique<TZanParabolicFunc>();
  f->SetName(name);
  f->Dim = dim;
  // All three components get velocity 1, so each one equals local time: 500 ms of local time reads
  // back as 0.5 in X, Y and Z.
  f->StartVelocity = TVector{1.0f, 1.0f, 1.0f};
  return f;
}

// Z defaults to zero, so a two-argument check of a 2D result also requires Z to stay zero.
void ExpectVector(const TVector& actual, float x, float y, float z = 0.0f) {
  EXPECT_NEAR(actual.X, x, MorphTolerance);
  EXPECT_NEAR(actual.Y, y, MorphTolerance);
  EXPECT_NEAR(actual.Z, z, MorphTolerance);
}

// A morph with its own libraries, as an effect's morphs have.
struct MorphFixture {
  // Library that AddFuncByName and the clone variants search when a morph made by AddMorph looks
  // up a function name.
  TZanMorphFuncLib Funcs;
  // Library of the fixture's morphs; child bindings and AddChildMorph resolve names against it.
  TZanMorphLib Morphs;

  TZanMorph* AddMorph(const std::string& name, int32_t dim) {
    // The morph is built at tick 0, wired to both fixture libraries and added; the returned index
    // fetches back a pointer that the library keeps owning.
    const int32_t index = AddMorphToLib(&Morphs, CreateMorph(name, dim, plat::Tick(0), &Morphs, &Funcs, ""));
    return GetMorphFromLib(&Morphs, index);
  }
  TZanMorphFunc* AddFunc(std::unique_ptr<TZanMorphFunc> f) {
    // Ownership of the function moves into the library, and the index AddFuncToLib returns is
    // turned back into a pointer.
    return GetFuncFromLib(&Funcs, AddFuncToLib(&Funcs, std::move(f)));
  }
};

}  // namespace

// Items are split on ';' and blank items and whitespace are skipped. The axis letter keeps its
// case, '[n]' sets the parameter index (0 when absent) and '=v' sets a fixed angle (0 when
// absent).
TEST(TZanRotator, ReadsRotationPatterns) {
  struct Item {
    char Axis;
    int ParamIdx;
    float Angle;
    float TZ;
  };
  struct Case {
    const char* Pattern;
    std::vector<Item> Items;
  };
  // A '(x,y,z)' item sets a translation for the items after it only. In the third case both Y and
  // X carry Z translation 100; in the last case Y keeps 0 and only z gets 7.
  const Case cases[] = {
      {"", {}},
      {"Z[1]", {{'Z', 1, 0.0f, 0.0f}}},
      {"(0,0,100); Y[2]; X=0.5", {{'Y', 2, 0.0f, 100.0f}, {'X', 0, 0.5f, 100.0f}}},
      {" ;\tx[3]=0.25 ;;", {{'x', 3, 0.25f, 0.0f}}},
      {"Y[2]=1; (0,0,7)\r\n; z", {{'Y', 2, 1.0f, 0.0f}, {'z', 0, 0.0f, 7.0f}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Pattern);
    TZanRotator rotator;
    rotator.SetRotationPattern(c.Pattern);
    // ASSERT ends the case before the item loop could read past a shorter list.
    ASSERT_EQ(rotator.GetItemCount(), static_cast<int32_t>(c.Items.size()));
    for (size_t i = 0; i < c.Items.size(); ++i) {
      const TZanRotationItem& item = rotator.Items()[i];
      EXPECT_EQ(item.Axis, c.Items[i].Axis);
      EXPECT_EQ(item.ParamIdx, c.Items[i].ParamIdx);
      EXPECT_FLOAT_EQ(item.Angle, c.Items[i].Angle);
      // Element 14 of the item's matrix is where its Z translation is read back.
      EXPECT_FLOAT_EQ(item.Matrix[14], c.Items[i].TZ);
    }
  }
}

// Parameter indices outside 1..3, axis letters other than X, Y and Z, non-numeric index or angle
// text, and a four-component vector all throw EZanFXError.
TEST(TZanRotator, RefusesBadPatterns) {
  const std::pair<const char*, const char*> cases[] = {
      {"X[4]", "[TZanRotator.SetRotationPattern]: Invalid rotation pattern parameter index"},
      {"Y[0]", "[TZanRotator.SetRotationPattern]: Invalid rotation pattern parameter index"},
      {"W[1]", "[TZanRotator.AddItem]: Invalid base axis value \"W\""},
      {"X[one]", nullptr},
      {"X=half", nullptr},
      {"(1,2,3,4); X", "[StrToVect]: \"(1,2,3,4)\" string-to-vector convertation failed"},
  };
  for (const auto& [pattern, message] : cases) {
    SCOPED_TRACE(pattern);
    TZanRotator rotator;
    try {
      rotator.SetRotationPattern(pattern);
      // Reached only when SetRotationPattern returned without throwing.
      ADD_FAILURE() << "no exception";
    } catch (const EZanFXError& e) {
      // A null message means only the exception type is checked for that pattern.
      if (message != nullptr) {
        EXPECT_EQ(std::string(e.what()), message);
      }
    }
  }
}

TEST(TZanRotator, TurnsByTheFirstItemFirstAndTranslatesAfterEachItem) {
  TZanRotator rotator;
  // SetParams feeds parameters 1, 2 and 3, so Z[1] takes pi/2 and X[2] takes 0.
  rotator.SetRotationPattern("Z[1]; (5,0,0); X[2]");
  rotator.SetParams(std::numbers::pi_v<float> / 2, 0.0f, 0.0f);
  // Z first turns (1,0,0) into (0,1,0); the X item then adds its translation.
  ExpectVector(VectorMulMatrix4(TVector{1.0f, 0.0f, 0.0f}, rotator.Matrix()), 5.0f, 1.0f);

  // The copy takes the pattern through Assign. With every parameter zero, Z no longer turns
  // (1,0,0), and only the translation moves it, to (6,0,0).
  TZanRotator copy;
  ASSERT_TRUE(copy.Assign(&rotator));
  copy.SetParams(0.0f, 0.0f, 0.0f);  // the X item keeps its translation when its angle changes
  ExpectVector(VectorMulMatrix4(TVector{1.0f, 0.0f, 0.0f}, copy.Matrix()), 6.0f, 0.0f);
}

// A morph made without libraries points at the two global ones, has Dim 2 and holds no functions.
TEST(TZanMorph, StartsEmptyWithTheGlobalLibraries) {
  TZanMorph morph;
  EXPECT_EQ(morph.Name(), "ZanMorph_Default");
  EXPECT_EQ(morph.Dim(), 2);
  EXPECT_EQ(morph.GetFuncCount(), 0);
  EXPECT_EQ(morph.FuncLib, &GlobalFunctionsLibrary());
  EXPECT_EQ(morph.MorphLib, &GlobalMorphsLibrary());
  EXPECT_EQ(GlobalFunctionsLibrary().Name(), "GlobalFunctionsLibrary");
  EXPECT_EQ(GlobalMorphsLibrary().Name(), "GlobalMorphsLibrary");
  // With no functions the summed value is zero at any tick.
  ExpectVector(morph.GetValue2D(plat::Tick(123456)), 0.0f, 0.0f);
  // A zero value projects to (400, 300), the centre the screen tests below measure from.
  ExpectVector(morph.GetScreenPos(plat::Tick(0)), 400.0f, 300.0f);
}

TEST(TZanMorph, SetDimAcceptsOneToThreeAndGivesThreeTheAxisRotator) {
  // Dims 0, 5 and -1 are ignored and the default 2 stays; only 1 and 3 change it.
  const std::pair<int32_t, uint8_t> cases[] = {{0, 2}, {5, 2}, {-1, 2}, {1, 1}, {3, 3}};
  for (const auto& [dim, expected] : cases) {
    SCOPED_TRACE(dim);
    TZanMorph morph;
    morph.SetDim(dim);
    EXPECT_EQ(morph.Dim(), expected);
    // Only Dim 3 installs rotator items; 1 and 2 leave the rotator empty.
    EXPECT_EQ(morph.Rotator().GetItemCount(), expected == 3 ? 3 : 0);
  }
  TZanMorph morph;
  morph.SetDim(3);
  const char axes[] = {'X', 'Y', 'Z'};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(morph.Rotator().Items()[i].Axis, axes[i]);
    EXPECT_EQ(morph.Rotator().Items()[i].ParamIdx, i + 1);
  }
  // With all rotation parameters at zero the X[1]; Y[2]; Z[3] matrix is the identity, so (1,2,3)
  // comes back unchanged.
  ExpectVector(VectorMulMatrix4(TVector{1.0f, 2.0f, 3.0f}, morph.Matrix()), 1.0f, 2.0f, 3.0f);
}

TEST(TZanMorph, EvaluatesSumThenScaleThenRotationThenPosition) {
  MorphFixture fx;
  fx.AddFunc(Constant("A", 2, {0.25f, 0.0f, 0.0f}));
  fx.AddFunc(Constant("B", 2, {0.25f, 0.0f, 0.0f}));
  struct Case {
    bool Scale, Rotation, Position;
    float X, Y;
  };
  // Traced from the sum (1,0): scale 2 gives (2,0), the pi/2 rotation turns it to (0,-2), and
  // position adds 10 to X, giving (10,-2). Without scale, (1,0) turns to (0,-1) and becomes
  // (10,-1).
  const Case cases[] = {
      {false, false, false, 1.0f, 0.0f},  {true, false, false, 2.0f, 0.0f},
      {true, true, false, 0.0f, -2.0f},   {true, true, true, 10.0f, -2.0f},
      {false, true, true, 10.0f, -1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Scale << c.Rotation << c.Position);
    // The case's index in the array makes each morph name unique in the shared library.
    TZanMorph* morph = fx.AddMorph("M" + std::to_string(&c - cases), 2);
    morph->AddFuncByName("A");
    // The lowercase name still finds B, and the clone lands at index 1 after A.
    ASSERT_EQ(morph->AddFuncCloneByName("b"), 1);
    morph->GetFunc(1)->Weight = 3.0f;  // (0.25 + 3 * 0.25, 0) = (1, 0)
    if (c.Scale) morph->SetScale({2.0f, 2.0f, 0.0f});
    if (c.Rotation) morph->SetRotation({std::numbers::pi_v<float> / 2, 0.0f, 0.0f});
    if (c.Position) morph->SetPosition({10.0f, 0.0f, 0.0f});
    ExpectVector(morph->GetValue2D(plat::Tick(0)), c.X, c.Y);
  }
}

TEST(TZanMorph, RotatesEachDimensionItsOwnWay) {
  MorphFixture fx;
  fx.AddFunc(Constant("One", 1, {2.0f, 0.0f, 0.0f}));
  fx.AddFunc(Constant("Up", 3, {0.0f, 1.0f, 0.0f}));
  TZanMorph* line = fx.AddMorph("Line", 1);
  line->AddFuncByName("One");
  line->SetRotation({std::numbers::pi_v<float> / 3, 0.0f, 0.0f});
  EXPECT_NEAR(line->GetValue1D(plat::Tick(0)).X, 1.0f, MorphTolerance);  // 2 cos(pi/3)

  const float a = 0.7f;
  TZanMorph* space = fx.AddMorph("Space", 3);
  space->AddFuncByName("Up");
  // The default 3D rotator's X[1] item takes angle a, turning (0,1,0) about X to (0, cos a, sin
  // a).
  space->SetRotation({a, 0.0f, 0.0f});
  ExpectVector(space->GetValue3D(plat::Tick(0)), 0.0f, std::cos(a), std::sin(a));
  // A new pattern reaches the morph's matrix only at the next SetRotation.
  space->SetRotationPattern("Z=1.5707963");
  ExpectVector(space->GetValue3D(plat::Tick(0)), 0.0f, std::cos(a), std::sin(a));
  // Zero parameters leave the pattern's fixed Z angle of about pi/2, which turns (0,1,0) to
  // (-1,0,0).
  space->SetRotation({});
  ExpectVector(space->GetValue3D(plat::Tick(0)), -1.0f, 0.0f);
}

// Local time is tick minus origin, plus StartTime and TimeShift, all in ms; the clock function
// reads it in seconds.
TEST(TZanMorph, LocalTimeAddsStartTimeAndShiftToTheTimeSinceTheOrigin) {
  MorphFixture fx;
  fx.AddFunc(Clock("T", 1));
  TZanMorph* morph = fx.AddMorph("M", 1);
  morph->AddFuncByName("T");
  morph->SetTimeOrigin(plat::Tick(4000000000u));
  morph->SetStartTime(500);
  // At the origin itself only the 500 ms start time counts, giving 0.5 s.
  EXPECT_NEAR(morph->GetValue1D(plat::Tick(4000000000u)).X, 0.5f, MorphTolerance);
  morph->SetTimeShift(-250);
  // 1000 ms after the origin, plus 500 start and minus 250 shift, gives 1250 ms, read as 1.25.
  EXPECT_NEAR(morph->GetValue1D(plat::Tick(4000001000u)).X, 1.25f, MorphTolerance);
  // The tick wraps: 400 ms after the wrap is 294,967,696 ms after this origin.
  morph->SetTimeShift(0);
  morph->SetStartTime(0);
  // Near 294967 a float step is 1/32, so the tolerance is 0.05 rather than MorphTolerance.
  EXPECT_NEAR(morph->GetValue1D(plat::Tick(400u)).X, 294967.696f, 0.05f);
}

TEST(TZanMorph, ScreenPositionProjectsFromTheViewportCentre) {
  MorphFixture fx;
  struct Case {
    TVector Value;
    float X, Y;
  };
  // Projection scales by 720 / (720 + Z) around (400, 300) and subtracts Y. Z 720 halves X 100 to
  // 50, giving 450; Z -360 doubles Y 72 to 144, giving 300 - 144 = 156.
  const Case cases[] = {
      {{0.0f, 0.0f, 0.0f}, 400.0f, 300.0f},
      {{100.0f, 0.0f, 720.0f}, 450.0f, 300.0f},
      {{0.0f, 72.0f, -360.0f}, 400.0f, 156.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Value.Z);
    // Each case adds its own function and morph under names built from its index.
    const std::string name = "F" + std::to_string(&c - cases);
    fx.AddFunc(Constant(name, 3, c.Value));
    TZanMorph* morph = fx.AddMorph("M" + name, 3);
    morph->AddFuncByName(name);
    const TVector p = morph->GetScreenPos(plat::Tick(0));
    EXPECT_NEAR(p.X, c.X, MorphTolerance);
    EXPECT_NEAR(p.Y, c.Y, MorphTolerance);
  }
  // At the camera plane there is no finite screen point; callers test for it.
  fx.AddFunc(Constant("Eye", 3, {10.0f, 0.0f, -720.0f}));
  TZanMorph* morph = fx.AddMorph("AtEye", 3);
  morph->AddFuncByName("Eye");
  // Z -720 makes the divisor 720 + Z zero, so X is not finite.
  EXPECT_FALSE(std::isfinite(morph->GetScreenPos(plat::Tick(0)).X));
}

TEST(TZanMorph, SetPropertyVectorReachesPropertiesFunctionsAndBindingTargets) {
  MorphFixture fx;
  fx.AddFunc(Constant("Red", 3, {0.5f, 0.0f, 0.0f}));
  TZanMorph* morph = fx.AddMorph("MColorC", 3);
  morph->AddFuncByName("Red");
  // With -1 function and parameter indices the property code sets the morph's own position, moving
  // the function's (0.5,0,0) by (200,100,50).
  morph->SetPropertyVector(TZanMorph::PropPosition, {200.0f, 100.0f, 50.0f}, -1, -1);
  ExpectVector(morph->GetValue3D(plat::Tick(0)), 200.5f, 100.0f, 50.0f);

  morph->SetPropertyVector(TZanMorph::PropStartTime, {0.5f, 0.0f, 0.0f}, -1, -1);
  // The X component is read in seconds and stored as 500 ms.
  EXPECT_EQ(morph->StartTime(), 500);
  morph->SetPropertyVector(TZanMorph::PropFuncParam, {0.25f, 1.0f, 0.0f}, 0, 1);
  // Function 0's parameter 1 takes (0.25,1,0) as the constant's value, so the sum becomes
  // (200.25,101,50).
  ExpectVector(morph->GetValue3D(plat::Tick(0)), 200.25f, 101.0f, 50.0f);

  // A code from 0 drives the binding's target, not its source.
  const int32_t scale = morph->AddDynamicParam(TZanMorph::TypeScale, {1, 1, 1}, {2, 2, 2}, "", -1, -1);
  // The trailing 7, 7 name no function of this morph, yet the scale still applies: 2 doubles
  // (0.25,1,0) to (0.5,2,0) before the position adds (200,100,50).
  morph->SetPropertyVector(scale, {2.0f, 2.0f, 2.0f}, 7, 7);
  ExpectVector(morph->GetValue3D(plat::Tick(0)), 200.5f, 102.0f, 50.0f);
  // The binding's source keeps the maximum it was added with.
  ExpectVector(morph->DynamicParams()[scale].Source.Max, 2.0f, 2.0f, 2.0f);
}

// Codes and indices outside the lists used to index past them.
TEST(TZanMorph, SetPropertyVectorOutsideItsListsChangesNothing) {
  MorphFixture fx;
  fx.AddFunc(Constant("C", 2, {1.0f, 1.0f, 0.0f}));
  TZanMorph* morph = fx.AddMorph("M", 2);
  morph->AddFuncByName("C");
  // Each pair lies outside the morph's lists, so the call must leave position, scale, rotation and
  // the (1,1) value untouched.
  const std::pair<int32_t, int32_t> cases[] = {{0, -1}, {3, 0}, {-5, 1}, {-5, -1}, {-6, 0}, {INT32_MIN, 0}};
  for (const auto& [code, func] : cases) {
    SCOPED_TRACE(testing::Message() << code << "," << func);
    morph->SetPropertyVector(code, {9.0f, 9.0f, 9.0f}, func, 1);
    EXPECT_FALSE(morph->HasPosition() || morph->HasScale() || morph->HasRotation());
    // The same morph is reused, so a change made by any earlier pair would also show in a later
    // check.
    ExpectVector(morph->GetValue2D(plat::Tick(0)), 1.0f, 1.0f);
  }
}

TEST(TZanMorph, FunctionParameterErrorsDuringPlayAreLoggedNotThrown) {
  MorphFixture fx;
  fx.AddFunc(Constant("C", 2, {1.0f, 1.0f, 0.0f}));
  TZanMorph* morph = fx.AddMorph("M", 2);
  morph->AddFuncByName("C");
  LogCapture log;
  // The constant function has no parameter 5, and the failure is logged once rather than thrown.
  EXPECT_NO_THROW(morph->SetPropertyVector(TZanMorph::PropFuncParam, {1.0f, 0.0f, 0.0f}, 0, 5));
  EXPECT_EQ(log.Log().ErrorsCount, 1);
}

TEST(TZanMorph, AddFuncRefusesNilAndOtherDimensions) {
  MorphFixture fx;
  fx.AddFunc(Constant("Flat", 2, {}));
  fx.AddFunc(Constant("Deep", 3, {}));
  TZanMorph* morph = fx.AddMorph("M", 2);
  // Null functions, a Dim 3 function on this Dim 2 morph and an unknown name all give -1; name
  // lookups ignore letter case.
  EXPECT_EQ(morph->AddFunc(nullptr), -1);
  EXPECT_EQ(morph->AddFuncClone(nullptr), -1);
  EXPECT_EQ(morph->AddFuncByName("deep"), -1);
  EXPECT_EQ(morph->AddFuncCloneByName("Deep"), -1);
  EXPECT_EQ(morph->AddFuncByName("Missing"), -1);
  EXPECT_EQ(morph->AddFuncByName("FLAT"), 0);
  EXPECT_EQ(morph->AddFuncCloneByName("flat"), 1);
  EXPECT_EQ(morph->IndexOfFunc("fLaT"), 0);
  // One past the last index gives null rather than throwing.
  EXPECT_EQ(morph->GetFunc(2), nullptr);
  // Adding by name shares the library's object, while the clone is a separate object that the
  // morph marks as owned.
  EXPECT_EQ(morph->GetFunc(0), GetFuncFromLib(&fx.Funcs, 0));
  EXPECT_NE(morph->GetFunc(1), GetFuncFromLib(&fx.Funcs, 0));
  EXPECT_EQ(morph->GetFunc(1)->Owned, 1);
}

TEST(TZanMorph, BindingsKeepTheFirstForATargetAndTellConstantsFromRanges) {
  TZanMorph morph;
  // X and Y have equal minimum and maximum, and the differing Z lies beyond Dim 2, so the source
  // counts as a constant.
  const int32_t first = morph.AddDynamicParam(TZanMorph::TypePosition, {1, 2, 0}, {1, 2, 50}, "", -1, -1);
  EXPECT_EQ(morph.DynamicParams()[first].Source.Kind, TZanMorph::KindConstant);  // Z lies beyond Dim 2
  // A second binding for the same target returns the first one's index and adds nothing, as the
  // count of 2 below confirms.
  EXPECT_EQ(morph.AddDynamicParam(TZanMorph::TypePosition, {0, 0, 0}, {5, 5, 0}, "", -1, -1), first);
  // A gap of 0.001 in Y alone makes a range; function 0 and parameter 2 form the key that
  // FindDynamicParam matches.
  const int32_t range = morph.AddDynamicParam(TZanMorph::TypeFuncParam, {0, 0, 0}, {0, 0.001f, 0}, "", 0, 2);
  EXPECT_EQ(morph.DynamicParams()[range].Source.Kind, TZanMorph::KindRange);
  EXPECT_EQ(morph.FindDynamicParam(TZanMorph::TypeFuncParam, 0, 2), range);
  EXPECT_EQ(morph.FindDynamicParam(TZanMorph::TypeFuncParam, 0, 1), -1);
  EXPECT_EQ(morph.DynamicParamCount(), 2);
  // Bindings with an empty child name add no child slots.
  EXPECT_EQ(morph.ChildCount(), 0);
}

TEST(TZanMorph, InitDrawsRangesFromTheSharedGeneratorComponentByComponent) {
  TZanMorph morph;
  morph.AddDynamicParam(TZanMorph::TypePosition, {0, 0, 0}, {10, 20, 0}, "", -1, -1);
  morph.AddDynamicParam(TZanMorph::TypeScale, {3, 4, 0}, {3, 4, 0}, "", -1, -1);
  morph.AddDynamicParam(TZanMorph::TypeRotation, {-1, 0, 0}, {1, 0, 0}, "", -1, -1);
  for (uint32_t seed : {1u, 77u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(seed);
    double r[3];
    {
      // The first scope records the draws a fresh seed yields, and the second reseeds so Init sees
      // the same sequence.
      TRandSeedScope scope(seed);
      for (double& value : r) value = RandomReal();
    }
    TRandSeedScope scope(seed);
    ASSERT_TRUE(morph.Init());
    EXPECT_NEAR(morph.Position().X, 10 * r[0], 1e-5);
    EXPECT_NEAR(morph.Position().Y, 20 * r[1], 1e-5);
    // Three draws cover position X, position Y and rotation X in that order, so components whose
    // minimum equals maximum, such as every scale component here, take no draw.
    EXPECT_NEAR(morph.Rotation(), -1 + 2 * r[2], 1e-6);
    // These bounds show each drawn component staying within [min, max).
    EXPECT_GE(morph.Position().X, 0.0f);
    EXPECT_LT(morph.Position().Y, 20.0f);
    ExpectVector(morph.Scale(), 3.0f, 4.0f);
  }
}

TEST(TZanMorph, InitDrawsItsChildrensRangesBeforeItsOwn) {
  MorphFixture fx;
  TZanMorph* child = fx.AddMorph("Child", 1);
  // An empty minimum with maximum 1 in X makes a range, and the child's Dim 1 means only X is
  // drawn.
  child->AddDynamicParam(TZanMorph::TypePosition, {}, {1, 0, 0}, "", -1, -1);
  TZanMorph* parent = fx.AddMorph("Parent", 1);
  parent->AddDynamicParam(TZanMorph::TypeScale, {}, {1, 0, 0}, "", -1, -1);
  // A binding with a morph name and empty ranges takes its value from that child.
  parent->AddDynamicParam(TZanMorph::TypePosition, {}, {}, "Child", -1, -1);
  double r[2];
  {
    TRandSeedScope scope(9);
    for (double& value : r) value = RandomReal();
  }
  TRandSeedScope scope(9);
  ASSERT_TRUE(parent->Init());
  // The child's position is drawn first and takes r[0]; the parent's scale is drawn second.
  EXPECT_NEAR(child->Position().X, r[0], 1e-6);
  EXPECT_NEAR(parent->Scale().X, r[1], 1e-6);
  EXPECT_NEAR(parent->Position().X, r[0], 1e-6);  // the child's value: its own position
}

TEST(TZanMorph, ChildDrivenPropertiesFollowTheChildAtEveryEvaluation) {
  MorphFixture fx;
  fx.AddFunc(Clock("T", 2));
  fx.AddFunc(Constant("One", 2, {1.0f, 0.0f, 0.0f}));
  TZanMorph* child = fx.AddMorph("Child", 2);
  child->AddFuncByName("T");
  TZanMorph* parent = fx.AddMorph("Parent", 2);
  parent->AddFuncByName("One");
  // The child name matches in any letter case and adds one child slot.
  const int32_t binding = parent->AddDynamicParam(TZanMorph::TypePosition, {}, {}, "CHILD", -1, -1);
  EXPECT_EQ(parent->DynamicParams()[binding].Source.Kind, TZanMorph::KindChild);
  EXPECT_EQ(parent->ChildCount(), 1);
  EXPECT_EQ(parent->AddChildMorph("child"), 0);  // the existing slot
  EXPECT_EQ(parent->AddChildMorph("Nobody"), -1);
  // An empty name finds no morph.
  EXPECT_EQ(parent->AddChildMorph(""), -1);

  parent->SetTimeOrigin(plat::Tick(1000));
  // The parent's origin passes to the child, but its time shift stays with the parent.
  EXPECT_EQ(child->TimeOrigin(), plat::Tick(1000));
  parent->SetTimeShift(5000);
  EXPECT_EQ(child->TimeShift(), 0);
  // At tick 3000 the child's local time is 2000 ms, so it reads (2,2) as the parent's position,
  // and the parent's own (1,0) plus that is (3,2). The parent's 5000 ms shift does not reach the
  // child here.
  ExpectVector(parent->GetValue2D(plat::Tick(3000)), 1.0f + 2.0f, 2.0f);
  ASSERT_TRUE(parent->Init());  // the child is read at the parent's own local start: 5 s
  // Start 0 plus shift 5000 ms puts the parent's local start at 5 s, so the clock child reads
  // (5,5).
  ExpectVector(parent->Position(), 5.0f, 5.0f);
}

TEST(TZanMorph, RefusesAChildThatDependsOnIt) {
  MorphFixture fx;
  TZanMorph* a = fx.AddMorph("A", 2);
  TZanMorph* b = fx.AddMorph("B", 2);
  ASSERT_EQ(b->AddChildMorph("A"), 0);
  LogCapture log;
  // B already depends on A, so A taking B would close a loop, and A taking A names itself. Both
  // are refused, and each logs one error.
  EXPECT_EQ(a->AddChildMorph("B"), -1);
  EXPECT_EQ(a->AddChildMorph("A"), -1);
  EXPECT_EQ(log.Log().ErrorsCount, 2);
}

TEST(TZanMorph, CollectMorphsListsSubtreesThenChildrenThenTheMorph) {
  MorphFixture fx;
  for (const char* name : {"a1", "b1", "A", "B", "M"}) fx.AddMorph(name, 2);
  // Adds a child-driven binding of the given target type, with empty ranges, to the named parent.
  auto bind = [&](const char* parent, const char* child, int32_t type) {
    GetMorphFromLib(&fx.Morphs, fx.Morphs.IndexOf(parent))->AddDynamicParam(type, {}, {}, child, -1, -1);
  };
  bind("A", "a1", TZanMorph::TypePosition);
  bind("B", "b1", TZanMorph::TypePosition);
  bind("M", "A", TZanMorph::TypePosition);
  // B is bound through scale because a second position binding on M would return A's slot instead
  // of adding one.
  bind("M", "B", TZanMorph::TypeScale);
  std::vector<TZanMorph*> list;
  TZanMorph::CollectMorphs(GetMorphFromLib(&fx.Morphs, fx.Morphs.IndexOf("M")), list);
  std::vector<std::string> names;
  for (TZanMorph* m : list) names.push_back(m->Name());
  // Grandchildren a1 and b1 come first, then M's own children A and B, then M.
  EXPECT_EQ(names, (std::vector<std::string>{"a1", "b1", "A", "B", "M"}));
}

TEST(TZanMorph, AssignRebuildsFromTheTargetLibrariesKeepingClonesPrivate) {
  MorphFixture source;
  source.AddFunc(Constant("Shared", 3, {1.0f, 0.0f, 0.0f}));
  source.AddFunc(Constant("Private", 3, {0.0f, 1.0f, 0.0f}));
  source.AddMorph("Kid", 3);
  TZanMorph* original = source.AddMorph("Orig", 3);
  original->AddFuncByName("Shared");
  original->AddFuncCloneByName("Private");
  original->GetFunc(1)->Weight = 5.0f;  // lost on copy: the clone is made afresh
  original->AddDynamicParam(TZanMorph::TypeScale, {}, {}, "Kid", -1, -1);
  original->AddDynamicParam(TZanMorph::TypePosition, {0, 0, 0}, {1, 1, 1}, "", -1, -1);
  original->SetRotationPattern("Z[1]");
  original->SetStartTime(250);
  original->ViewportCX = 10;

  MorphFixture target;
  // Target names differ in case from the source's, so the copy must find them case-insensitively.
  target.AddFunc(Constant("shared", 3, {2.0f, 0.0f, 0.0f}));
  target.AddFunc(Constant("PRIVATE", 3, {0.0f, 2.0f, 0.0f}));
  target.AddMorph("kid", 3);
  TZanMorph copy;
  copy.AddDynamicParam(TZanMorph::TypeRotation, {1, 0, 0}, {1, 0, 0}, "", -1, -1);  // replaced, not kept
  // The copy resolves shared functions, clones and child names in the target libraries, and its
  // own earlier binding is dropped.
  ASSERT_TRUE(copy.AssignWithLibs(original, &target.Funcs, &target.Morphs));
  EXPECT_EQ(copy.Name(), "Orig");
  EXPECT_EQ(copy.Dim(), 3);
  EXPECT_EQ(copy.StartTime(), 250);
  EXPECT_EQ(copy.ViewportCX, 10);
  EXPECT_EQ(copy.Rotator().GetItemCount(), 1);
  ASSERT_EQ(copy.GetFuncCount(), 2);
  EXPECT_EQ(copy.GetFunc(0), GetFuncFromLib(&target.Funcs, 0));
  // Function 1 is a new clone of the target's PRIVATE with weight 1, not the source clone's 5.
  EXPECT_NE(copy.GetFunc(1), GetFuncFromLib(&target.Funcs, 1));
  EXPECT_EQ(copy.GetFunc(1)->Owned, 1);
  EXPECT_FLOAT_EQ(copy.GetFunc(1)->Weight, 1.0f);
  ASSERT_EQ(copy.DynamicParamCount(), 2);
  EXPECT_EQ(copy.ChildCount(), 1);
  // The Kid child resolves to the target's kid at index 0.
  EXPECT_EQ(copy.ChildMorphs()[0].Morph, GetMorphFromLib(&target.Morphs, 0));
  EXPECT_EQ(copy.DynamicParams()[1].Source.Kind, TZanMorph::KindRange);

  // A null source is refused, and the copy keeps the libraries from the previous call.
  EXPECT_FALSE(copy.AssignWithLibs(nullptr, nullptr, nullptr));
  EXPECT_EQ(copy.FuncLib, &target.Funcs);
  TZanRotator notAMorph;
  // A rotator is not a morph, so Assign returns false.
  EXPECT_FALSE(copy.Assign(&notAMorph));
}
