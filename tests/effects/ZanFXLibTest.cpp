/*
 * Checks the function and morph libraries of an effect: adding items with case-insensitive name
 * de-duplication, building functions and morphs from XML tags, and morphs referring to library
 * functions. It also covers Property tags that set a static value, record a dynamic parameter
 * applied at Init, or fail with a given message. Xml loads a small document and returns its first
 * tag. Effect fills Funcs from a Functions section first and then reads Morph tags against both
 * libraries, storing each in Morphs. Functions must therefore be read before the morphs that name
 * them.
 */
#include "effects/ZanFXLib.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "ErrorOf.h"
#include "core/MemoryStream.h"
#include "core/Random.h"
#include "core/ZanParser.h"
#include "effects/ZanFXErrors.h"
#include "effects/ZanFXMorph.h"

using fxtest::ErrorOf;

namespace {

constexpr float Tolerance = 1e-4f;

// The first tag of a small document.
class Xml {
public:
  explicit Xml(std::string_view text) {
    TMemoryStream stream(text);
    // The whole text is parsed at construction; tests keep the Xml object alive while they use the
    // tag First returns.
    FParser.LoadFromStream(stream);
  }
  const TZanXMLTag* First() const { return FParser.GetTag(0); }

private:
  TZanParser FParser;
};

std::unique_ptr<TZanConstantFunc> Constant(const std::string& name, uint8_t dim) {
  auto f = std::make_unique<TZanConstantFunc>();
  f->SetName(name);
  f->Dim = dim;
  return f;
}

// An effect's two libraries, filled from Functions and Morphs sections as the effect reader does.
struct Effect {
  TZanMorphFuncLib Funcs;
  TZanMorphLib Morphs;

  explicit Effect(std::string_view functionsXml) {
    Xml xml(functionsXml);
    // Children are added in document order, so Flat, Wave and Deep get indexes 0, 1 and 2.
    for (const auto& tag : xml.First()->Tags()) AddFuncToLib(&Funcs, CreateMorphFuncByTag(tag.get()));
  }
  TZanMorph* Read(std::string_view morphXml) {
    Xml xml(morphXml);
    // The morph is added to Morphs, and the one stored at the returned index comes back, which for
    // a repeated name is the earlier morph.
    return GetMorphFromLib(&Morphs, AddMorphToLib(&Morphs, CreateMorphByTag(xml.First(), &Funcs, &Morphs)));
  }
};

// Flat and Wave have two components and Deep three, which lets a two-component morph refuse Deep.
const char* const EffectFunctions = R"(<Functions>
  <Function Name="Flat" Dim="2" Type="constant"><Value>(1,1)</Value></Function>
  <Function Name="Wave" Dim="2" Type="periodic"><XParam>sin(t)</XParam></Function>
  <Function Name="Deep" Dim="3" Type="constant"><Value>(1,1,1)</Value></Function>
</Functions>)";

}  // namespace

TEST(TZanMorphFuncLib, KeepsTheFirstFunctionOfANameAndFreesTheSecond) {
  TZanMorphFuncLib lib;
  EXPECT_EQ(lib.Name(), "ZanMorphFuncLib_Default");
  auto first = Constant("Wave", 2);
  TZanMorphFunc* kept = first.get();
  ASSERT_EQ(first->Owned, 1);
  // Adding transfers the object to the library and clears its Owned flag from 1 to 0.
  EXPECT_EQ(AddFuncToLib(&lib, std::move(first)), 0);
  EXPECT_EQ(kept->Owned, 0);
  // Names compare without case, so "WAVE" returns the index of the kept "Wave" and the new object
  // is freed; two empty names also count as equal, whatever their Dim.
  EXPECT_EQ(AddFuncToLib(&lib, Constant("WAVE", 2)), 0);
  EXPECT_EQ(AddFuncToLib(&lib, Constant("", 2)), 1);
  EXPECT_EQ(AddFuncToLib(&lib, Constant("", 1)), 1);
  EXPECT_EQ(lib.Count(), 2);
  EXPECT_EQ(GetFuncFromLib(&lib, 0), kept);
  // An index past the end gives nullptr rather than throwing.
  EXPECT_EQ(GetFuncFromLib(&lib, 2), nullptr);
  EXPECT_EQ(ErrorOf([] { AddFuncToLib(nullptr, Constant("A", 1)); }), "[AddFuncToLib]: Library reference is invalid");
  EXPECT_EQ(ErrorOf([&] { AddFuncToLib(&lib, nullptr); }), "[AddFuncToLib]: Function reference is invalid");
}

TEST(TZanMorphLib, KeepsTheFirstMorphOfANameAndFreesTheSecond) {
  TZanMorphLib lib;
  auto first = TZanMorph::CreateNamed("Fall", 3);
  TZanMorph* kept = first.get();
  EXPECT_EQ(AddMorphToLib(&lib, std::move(first)), 0);
  // The same rules hold for morphs: "fALL" matches "Fall", and index -1 gives nullptr.
  EXPECT_EQ(AddMorphToLib(&lib, TZanMorph::CreateNamed("fALL", 1)), 0);
  EXPECT_EQ(lib.Count(), 1);
  EXPECT_EQ(GetMorphFromLib(&lib, 0), kept);
  EXPECT_EQ(GetMorphFromLib(&lib, -1), nullptr);
  EXPECT_EQ(ErrorOf([] { AddMorphToLib(nullptr, std::make_unique<TZanMorph>()); }),
            "[AddMorphToLib]: Library reference is invalid");
  EXPECT_EQ(ErrorOf([&] { AddMorphToLib(&lib, nullptr); }), "[AddMorphToLib]: Morph reference is invalid");
}

TEST(TZanMorphFuncLib, CreateMorphFuncByTagReadsTheChildrenOfItsKind) {
  struct Case {
    const char* Tag;
    const char* Name;
    uint8_t Dim;
    uint32_t Time;
    TVector Value;
  };
  // Each kind reads only its own children: a constant ignores Script, and a parabolic ignores
  // Value. "(1,2)" under Dim 3 leaves Z at 0, and the parabolic gives X=1*2+1*4=6, Y=1*2=2 at 2000
  // ms. The linear piecewise path is halfway at 1000 ms, and a missing Name gives "".
  const Case cases[] = {
      {R"(<Function Name="C" Dim="3" Type="constant"><Value>(1,2)</Value><Script>Path (0,0) -- (9,9);</Script></Function>)",
       "C",
       3,
       0,
       {1, 2, 0}},
      {R"(<Function Name="P" Dim="2" Type="parabolic"><StartVelocity>(1,1)</StartVelocity><Acceleration>(1,0)</Acceleration>)"
       R"(<Value>(9,9)</Value></Function>)",
       "P",
       2,
       2000,
       {6, 2, 0}},
      {R"(<Function Name="S" Dim="1" Type="periodic"><XParam>2*sin(3*t+1)+5</XParam></Function>)",
       "S",
       1,
       0,
       {5 + 2 * std::sin(1.0f), 0, 0}},
      {R"(<Function Dim="2" Type="piecewise"><Script>Set Linear; Set Timing 2; Path (0,0) -- (100,0); Ending Stop (100,0);</Script></Function>)",
       "",
       2,
       1000,
       {50, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Tag);
    Xml xml(c.Tag);
    std::unique_ptr<TZanMorphFunc> f = CreateMorphFuncByTag(xml.First());
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Name(), c.Name);
    EXPECT_EQ(f->Dim, c.Dim);
    const TVector v = f->GetValue(c.Time, false);
    EXPECT_NEAR(v.X, c.Value.X, Tolerance);
    EXPECT_NEAR(v.Y, c.Value.Y, Tolerance);
    EXPECT_NEAR(v.Z, c.Value.Z, Tolerance);
  }
}

TEST(TZanMorphFuncLib, CreateMorphFuncByTagRefusesBadTags) {
  // The Type value is case-sensitive, Dim must be present and within 1..3, and errors from inner
  // parsers keep their own messages.
  const std::pair<const char*, const char*> cases[] = {
      {R"(<Function Name="X" Dim="1" Type="Constant"/>)",
       "[CreateMorphFuncByTag]: Invalid <Function> tag \"Type\" attribute value"},
      {R"(<Function Name="X" Type="constant"/>)", "[CreateMorphFuncByTag]: <Function> tag has no \"Dim\" attribute"},
      {R"(<Function Name="X" Dim="1"/>)", "[CreateMorphFuncByTag]: <Function> tag has no \"Type\" attribute"},
      {R"(<Function Name="X" Dim="4" Type="constant"/>)", "[CreateMorphFuncByTag]: Invalid \"Dim\" value \"4\""},
      {R"(<Function Name="X" Dim="-1" Type="periodic"/>)", "[CreateMorphFuncByTag]: Invalid \"Dim\" value \"-1\""},
      {R"(<Function Name="X" Dim="2" Type="constant"><Value>(1,2,3,4)</Value></Function>)",
       "[StrToVect]: \"(1,2,3,4)\" string-to-vector convertation failed"},
      {R"(<Function Name="X" Dim="2" Type="periodic"><YParam>sin(t</YParam></Function>)",
       "Mismatching brackets in expression \"sin(t\""},
  };
  for (const auto& [tag, message] : cases) {
    SCOPED_TRACE(tag);
    Xml xml(tag);
    EXPECT_EQ(ErrorOf([&] { CreateMorphFuncByTag(xml.First()); }), message);
  }
  Xml notAFunction(R"(<Func Name="X" Dim="1" Type="constant"/>)");
  // A tag with another name, or a null tag, yields nullptr instead of an error.
  EXPECT_EQ(CreateMorphFuncByTag(notAFunction.First()), nullptr);
  EXPECT_EQ(CreateMorphFuncByTag(nullptr), nullptr);
  Xml badNumber(R"(<Function Name="X" Dim="two" Type="constant"/>)");
  EXPECT_THROW(CreateMorphFuncByTag(badNumber.First()), EZanFXError);
}

TEST(TZanMorphLib, CreateMorphByTagReadsItsAttributes) {
  struct Case {
    const char* Tag;
    uint8_t Dim;
    uint32_t TimeOrigin;
  };
  // A Dim of 0 or 7 becomes 2, while 1 and 3 are kept; StartTime sets the time origin in
  // milliseconds, and unknown children such as Other are ignored.
  const Case cases[] = {
      {R"(<Morph Name="A" Dim="0"/>)", 2, 0},
      {R"(<Morph Name="A" Dim="7" StartTime="1500"/>)", 2, 1500},
      {R"(<Morph Name="A" Dim="3"/>)", 3, 0},
      {R"(<Morph Name="A" Dim="1"><Other/><Functions/></Morph>)", 1, 0},
  };
  TZanMorphFuncLib funcs;
  TZanMorphLib morphs;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Tag);
    Xml xml(c.Tag);
    std::unique_ptr<TZanMorph> morph = CreateMorphByTag(xml.First(), &funcs, &morphs);
    ASSERT_NE(morph, nullptr);
    EXPECT_EQ(morph->Name(), "A");
    EXPECT_EQ(morph->Dim(), c.Dim);
    EXPECT_EQ(morph->TimeOrigin().Ms(), c.TimeOrigin);
    EXPECT_EQ(morph->FuncLib, &funcs);
    EXPECT_EQ(morph->MorphLib, &morphs);
  }
  // Missing Name or Dim, a child of Functions other than Function, and a Function reference
  // without a Name all fail.
  const std::pair<const char*, const char*> errors[] = {
      {R"(<Morph Dim="2"/>)", "[CreateMorphByTag]: <Morph> tag has no \"Name\" attribute"},
      {R"(<Morph Name="A"/>)", "[CreateMorphByTag]: <Morph> tag has no \"Dim\" attribute"},
      {R"(<Morph Name="A" Dim="2"><Functions><Func Name="F"/></Functions></Morph>)",
       "[TZanMorph.AddFuncByTag]: <Functions> tag contains invalid child tag <Func>"},
      {R"(<Morph Name="A" Dim="2"><Functions><Function/></Functions></Morph>)",
       "[TZanMorph.AddFuncByTag]: <Function> tag has no \"Name\" attribute"},
  };
  for (const auto& [tag, message] : errors) {
    SCOPED_TRACE(tag);
    Xml xml(tag);
    EXPECT_EQ(ErrorOf([&] { CreateMorphByTag(xml.First(), &funcs, &morphs); }), message);
  }
  Xml notAMorph(R"(<Morphs Name="A" Dim="2"/>)");
  // A tag named other than Morph yields nullptr, while a non-numeric StartTime throws.
  EXPECT_EQ(CreateMorphByTag(notAMorph.First(), &funcs, &morphs), nullptr);
  Xml badStart(R"(<Morph Name="A" Dim="2" StartTime="soon"/>)");
  EXPECT_THROW(CreateMorphByTag(badStart.First(), &funcs, &morphs), EZanFXError);
}

TEST(TZanMorphLib, FunctionReferencesShareCloneAndWeigh) {
  Effect effect(EffectFunctions);
  TZanMorph* morph = effect.Read(R"(<Morph Name="M" Dim="2"><Functions>
      <Function Name="flat" Weight="2"/>
      <Function Name="Wave" Clone="True"/>
      <Function Name="Wave" Clone="true" Weight="0.5"/>
      <Function Name="Deep" Weight="7"/>
      <Function Name="Missing" Weight="x"/>
    </Functions></Morph>)");
  // Deep is left out because its three components do not fit the two-component morph, and
  // "Missing" is skipped without an error from its Weight "x", which leaves three functions.
  ASSERT_EQ(morph->GetFuncCount(), 3);
  TZanMorphFunc* flat = GetFuncFromLib(&effect.Funcs, 0);
  TZanMorphFunc* wave = GetFuncFromLib(&effect.Funcs, 1);
  EXPECT_EQ(morph->GetFunc(0), flat);
  // Without a clone the morph points at the library object, so its Weight of 2 is written on the
  // shared function.
  EXPECT_FLOAT_EQ(flat->Weight, 2.0f);  // the library function itself
  // Clone="True" still shares the library object; only the exact "true" makes a separate copy with
  // its own weight.
  EXPECT_EQ(morph->GetFunc(1), wave);
  EXPECT_NE(morph->GetFunc(2), wave);
  EXPECT_FLOAT_EQ(morph->GetFunc(2)->Weight, 0.5f);
  EXPECT_FLOAT_EQ(wave->Weight, 1.0f);
  EXPECT_FLOAT_EQ(GetFuncFromLib(&effect.Funcs, 2)->Weight, 1.0f);
}

TEST(TZanMorphLib, PropertiesBindApplyOrFail) {
  struct Case {
    const char* Property;
    std::function<void(const TZanMorph&)> Check;  // empty when Error is given
    const char* Error;
  };
  const Case cases[] = {
      {R"(<Property Name="Position">(3,4)</Property>)",
       [](const TZanMorph& m) {
         // A static value sets the position at once and records no dynamic parameter.
         EXPECT_TRUE(m.HasPosition());
         EXPECT_FLOAT_EQ(m.Position().Y, 4.0f);
         EXPECT_EQ(m.DynamicParamCount(), 0);
       }, nullptr},
      {R"(<Property Name="Position">(0,0,5)</Property>)",
       [](const TZanMorph& m) { EXPECT_FALSE(m.HasPosition()); }, nullptr},
      {R"(<Property Name="Position">(0,0)..(0,0)</Property>)",
       [](const TZanMorph& m) {
         ASSERT_EQ(m.DynamicParamCount(), 1);
         EXPECT_EQ(m.DynamicParams()[0].Type, TZanMorph::TypePosition);
         EXPECT_EQ(m.DynamicParams()[0].Source.Kind, TZanMorph::KindConstant);
         // Equal ends make a constant source, which is applied only when Init runs.
         EXPECT_FALSE(m.HasPosition());
         EXPECT_TRUE(const_cast<TZanMorph&>(m).Init());
         EXPECT_TRUE(m.HasPosition());
       }, nullptr},
      {R"(<Property Name="Scale">(0,0)..(10,20)</Property>)",
       [](const TZanMorph& m) {
         ASSERT_EQ(m.DynamicParamCount(), 1);
         EXPECT_EQ(m.DynamicParams()[0].Type, TZanMorph::TypeScale);
         EXPECT_EQ(m.DynamicParams()[0].Source.Kind, TZanMorph::KindRange);
         EXPECT_FLOAT_EQ(m.DynamicParams()[0].Source.Max.Y, 20.0f);
       }, nullptr},
      {R"(<Property Name="Position">(1)..(2)</Property>)",
       [](const TZanMorph& m) {
         ASSERT_EQ(m.DynamicParamCount(), 1);
         EXPECT_EQ(m.DynamicParams()[0].Source.Kind, TZanMorph::KindRange);
       }, nullptr},
      {R"(<Property Name="Position">..(1,2)</Property>)",
       [](const TZanMorph& m) {
         // With nothing before "..", the part after it is taken as a static value.
         EXPECT_EQ(m.DynamicParamCount(), 0);
         EXPECT_FLOAT_EQ(m.Position().Y, 2.0f);
       }, nullptr},
      {R"(<Property Name="Rotation">driver</Property>)",
       [](const TZanMorph& m) {
         ASSERT_EQ(m.DynamicParamCount(), 1);
         EXPECT_EQ(m.DynamicParams()[0].Type, TZanMorph::TypeRotation);
         // A bare name refers to a morph in the library, which becomes a child and the source of
         // the parameter.
         EXPECT_EQ(m.DynamicParams()[0].Source.Kind, TZanMorph::KindChild);
         EXPECT_EQ(m.ChildCount(), 1);
       }, nullptr},
      {R"(<Property Name="StartTime">(0.5)</Property>)",
       [](const TZanMorph& m) { EXPECT_EQ(m.StartTime(), 500); }, nullptr},
      {R"(<Property Name="Rotation">(1.5)</Property>)",
       [](const TZanMorph& m) { EXPECT_FLOAT_EQ(m.Rotation(), 1.5f); }, nullptr},
      {R"(<Property Name="Wave.a1">(2,3)</Property>)",
       [](const TZanMorph& m) {
         const TVector v = const_cast<TZanMorph&>(m).GetValue2D(plat::Tick(500));
         // At 500 ms the value is Flat's (1,1) plus Wave with a1 set to 2 and 3: 1+sin(2*0.5) and
         // 1+sin(3*0.5).
         EXPECT_NEAR(v.X, 1 + std::sin(1.0f), Tolerance);
         EXPECT_NEAR(v.Y, 1 + std::sin(1.5f), Tolerance);
       }, nullptr},
      {R"(<Property Name="wave.b1">(1,1)..(2,2)</Property>)",
       [](const TZanMorph& m) {
         ASSERT_EQ(m.DynamicParamCount(), 1);
         EXPECT_EQ(m.DynamicParams()[0].Type, TZanMorph::TypeFuncParam);
         // The function name matches without case; the Wave clone is the morph's function 1, and
         // b1 is periodic parameter 3.
         EXPECT_EQ(m.DynamicParams()[0].FuncIdx, 1);
         EXPECT_EQ(m.DynamicParams()[0].ParamIdx, 3);
       }, nullptr},
      {R"(<Property Name="ViewportWidth">801</Property>)",
       [](const TZanMorph& m) { EXPECT_EQ(m.ViewportCX, 400); }, nullptr},
      {R"(<Property Name="ViewportHeight">-5</Property>)",
       [](const TZanMorph& m) { EXPECT_EQ(m.ViewportCY, -2); }, nullptr},
      {R"(<Property Name="CameraDistance">500.5</Property>)",
       [](const TZanMorph& m) { EXPECT_FLOAT_EQ(m.CameraDistance, 500.5f); }, nullptr},
      {R"(<Property Name="RotationPattern">Z[1]</Property>)",
       [](const TZanMorph& m) { EXPECT_EQ(m.Rotator().GetItemCount(), 0); }, nullptr},
      {R"(<Property Name=".a1">(1)</Property>)", {},
       "[TZanMorph.AddParamByTag]: <Property> tag \"Name\" attribute has invalid value \".a1\""},
      {R"(<Property Name="Colour">(1)</Property>)", {},
       "[TZanMorph.AddParamByTag]: <Property> tag \"Name\" attribute has invalid value \"Colour\""},
      {R"(<Property Name="Deep.Value">(1)</Property>)", {},
       "[TZanMorph.AddParamByTag]: <Property> tag \"Name\" attribute value contains unknown Function name \"Deep\""},
      {R"(<Property Name="Position">Later</Property>)", {},
       "\"Late\" is not a valid number"},  // without brackets the last letter is lost
      {R"(<Prop Name="Position">(1,1)</Prop>)", {},
       "[TZanMorph.AddParamByTag]: Morph + \"M\" <Properties> tag contains invalid tag \"Prop\""},
      {R"(<Property>(1,1)</Property>)", {}, "[TZanMorph.AddParamByTag]: <Property> tag has no \"Name\" attribute"},
  };
  // Each case starts from a fresh effect that already holds a Driver morph, so a bare name can
  // refer to it. A failing morph must leave the count at 1, meaning it is not added.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Property);
    Effect effect(EffectFunctions);
    effect.Read(R"(<Morph Name="Driver" Dim="2"/>)");
    const std::string morphXml = std::string(R"(<Morph Name="M" Dim="2"><Functions><Function Name="Flat"/>)") +
                                 R"(<Function Name="Wave" Clone="true"/></Functions><Properties>)" + c.Property +
                                 "</Properties></Morph>";
    if (c.Error != nullptr) {
      EXPECT_EQ(ErrorOf([&] { effect.Read(morphXml); }), c.Error);
      EXPECT_EQ(effect.Morphs.Count(), 1);
    } else {
      c.Check(*effect.Read(morphXml));
    }
  }
}

TEST(TZanMorphLib, AThreeComponentMorphTakesARotationPatternFromItsProperties) {
  Effect effect(EffectFunctions);
  TZanMorph* morph = effect.Read(R"(<Morph Name="M" Dim="3"><Functions><Function Name="Deep"/></Functions>
      <Properties><Property Name="RotationPattern">(0,0,100); Y[2]; X=0.5</Property>
      <Property Name="Rotation">(0,0,0)..(0,1,0)</Property></Properties></Morph>)");
  // Of the three ';'-separated parts, two become rotator items; the Rotation range sets the
  // rotation and adds one dynamic parameter.
  EXPECT_EQ(morph->Rotator().GetItemCount(), 2);
  EXPECT_TRUE(morph->HasRotation());
  EXPECT_EQ(morph->DynamicParamCount(), 1);
}

TEST(TZanMorphLib, APathPointPropertyMovesThatPointAtEachInit) {
  Effect effect(R"(<Functions><Function Name="Fly" Dim="2" Type="piecewise">
      <Script>Set Linear; Path (0,0) -- (10,0) -- (10,10);</Script></Function></Functions>)");
  TZanMorph* morph = effect.Read(R"(<Morph Name="M" Dim="2"><Functions><Function Name="Fly"/></Functions>
      <Properties><Property Name="Fly.Point[2]">(20,0)..(30,0)</Property></Properties></Morph>)");
  // The second seed is above 2^31. The same seed is set twice, so r is the first random number
  // Init will draw for the moved point.
  for (uint32_t seed : {3u, 4000000000u}) {
    SCOPED_TRACE(seed);
    double r = 0;
    {
      TRandSeedScope scope(seed);
      r = RandomReal();
    }
    TRandSeedScope scope(seed);
    ASSERT_TRUE(morph->Init());
    const TVector joint = morph->GetValue2D(plat::Tick(1000));
    // Point 2 is moved to 20+10*r, which the linear path reaches at 1000 ms; at 2000 ms it is at
    // the end point, where Y=10.
    EXPECT_NEAR(joint.X, 20 + 10 * r, Tolerance);
    EXPECT_NEAR(joint.Y, 0.0f, Tolerance);
    EXPECT_NEAR(morph->GetValue2D(plat::Tick(2000)).Y, 10.0f, Tolerance);
  }
}
