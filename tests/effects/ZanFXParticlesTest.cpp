/*
 * Tests the templates and particles of the particle effects. It covers the six standard parameter
 * slots and finding a slot by name, the values a particle takes with or without morphs, and how
 * init-morph copies are read, sorted and resolved. Most tests build effect XML from the shared
 * Morphs list through small helpers, load it, start a copy at Start with StartCopy, and read the
 * first particle of system 0. The last test calls SortInitMorphs and ResolveInitMorphs directly on
 * hand-built lists.
 */
#include "effects/ZanFXParticles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ParticleEffectXml.h"
#include "core/Random.h"

using fxtest::EffectXml;
using fxtest::LoadEffect;
using fxtest::StartCopy;

namespace {

// Every copy starts on this tick, and each later Update is given as an offset from it, so the
// worked times below are counted in milliseconds after Start.
constexpr plat::Tick Start{100000};

// MSize is FOne scaled by its child MKid (also FOne): (1,1) plus whatever Position it is given.
const char* const Morphs = R"xml(
  <Morph Name="MKid" Dim="2"><Functions><Function Name="FOne"/></Functions></Morph>
  <Morph Name="MSize" Dim="2"><Functions><Function Name="FOne"/></Functions>
    <Properties><Property Name="Scale">MKid</Property></Properties></Morph>
  <Morph Name="MA" Dim="2"><Functions><Function Name="FOne"/></Functions></Morph>
  <Morph Name="MB" Dim="2"><Functions><Function Name="FOne"/></Functions></Morph>
  <Morph Name="(5,5)" Dim="2"><Functions><Function Name="FOne"/></Functions></Morph>
  <Morph Name="MPath" Dim="2"><Functions><Function Name="FPath"/></Functions></Morph>
  <Morph Name="MFade" Dim="1"><Functions><Function Name="FFade"/></Functions></Morph>)xml";

// Builds an effect with one template "P" that holds the given parameter XML and one system "S"
// starting one particle; any extra system settings go inside the system element after
// InitParticles.
std::string OneParticle(const std::string& parameters, const std::string& system = "") {
  return EffectXml("", Morphs, "<Particle Name=\"P\">" + parameters + "</Particle>",
                   "<ParticleSystem Name=\"S\" Template=\"P\"><InitParticles>1</InitParticles>" + system +
                       "</ParticleSystem>");
}

// Puts Size (slot 5) on MSize, cloned per particle or not as the text says, with the given
// InitMorph elements as its init list.
std::string SizeWithInits(const std::string& cloned, const std::string& inits) {
  return OneParticle(R"(<Parameter Name="Size" Dim="2" Morph="MSize" ClonedMorph=")" + cloned +
                     R"("><InitMorphs>)" + inits + "</InitMorphs></Parameter>");
}

// Builds one InitMorph element that sets a single property of the named morph to the given value
// text.
std::string InitMorph(const std::string& name, const std::string& property, const std::string& value) {
  return R"(<InitMorph Name=")" + name + R"("><Property Name=")" + property + R"(">)" + value +
         "</Property></InitMorph>";
}

// Expects the effect to have a system 0 holding at least one particle; nothing here checks that.
const TZanParticle& FirstParticle(const TZanParticleEffect& effect) {
  return *effect.GetParticleSystem(0)->GetParticle(0);
}

// Z defaults to 0, so two-component values such as Position and Size are also checked for a zero
// Z.
void ExpectVector(const TVector& actual, float x, float y, float z = 0) {
  EXPECT_FLOAT_EQ(actual.X, x);
  EXPECT_FLOAT_EQ(actual.Y, y);
  EXPECT_FLOAT_EQ(actual.Z, z);
}

}  // namespace

TEST(TZanParticleTemplate, RedefiningAStandardParameterKeepsItsPlaceAndInitMorphs) {
  TZanParticleTemplate t;
  const char* const names[] = {"Position", "Alpha", "Color", "ColorValue", "Frame", "Size"};
  const uint8_t dims[] = {2, 1, 3, 1, 1, 2};
  // A fresh template already holds the six standard slots, in this order and with these counts,
  // and none has a morph.
  ASSERT_EQ(t.GetParamTypeCount(), 6);
  for (int32_t i = 0; i < 6; ++i) {
    EXPECT_EQ(t.GetParamType(i).Name, names[i]);
    EXPECT_EQ(t.GetParamType(i).Dim, dims[i]);
    EXPECT_EQ(t.GetParamType(i).MorphIndex, -1);
  }
  // Marks the Alpha slot so the checks below can show what redefining it resets and what it keeps.
  t.ParamTypes[1].MorphIndex = 4;
  t.ParamTypes[1].HasLiveValue = true;
  t.ParamTypes[1].InitMorphs.emplace_back();
  // The name matches Alpha without regard to case, so the slot keeps index 1 but takes the new
  // spelling and count; its morph and live value are reset while its init morphs stay.
  EXPECT_EQ(t.AddParamType("ALPHA", 2), 1);
  EXPECT_EQ(t.GetParamType(1).Name, "ALPHA");
  EXPECT_EQ(t.GetParamType(1).Dim, 2);
  EXPECT_EQ(t.GetParamType(1).MorphIndex, -1);
  EXPECT_FALSE(t.GetParamType(1).HasLiveValue);
  EXPECT_EQ(t.GetParamType(1).InitMorphs.size(), 1u);
  // A new name goes to the next slot, 6, and is cut to 32 characters when stored.
  EXPECT_EQ(t.AddParamType(std::string(40, 'x'), 1), 6);
  EXPECT_EQ(t.GetParamType(6).Name, std::string(32, 'x'));
}

// Names are found through an index: a name added again keeps its first place, and a copy or a
// copy written over in place finds the names it holds now, not the ones it held.
TEST(TZanParticleTemplate, FindsEachParameterByTheNameItHoldsNow) {
  TZanParticleTemplate t;
  t.AddParamType("Rotation", 1);
  t.AddParamType("Wind", 2);
  // "ROTATION" redefines slot 6 with three components, so the slot list ends Rotation, Wind, then
  // the long name at 8.
  t.AddParamType("ROTATION", 3);
  t.AddParamType(std::string(40, 'x'), 1);
  TZanParticleTemplate copy;
  copy.Assign(&t);
  TZanParticleTemplate overwritten;
  for (const char* name : {"Gust", "Spin", "Tail"}) overwritten.AddParamType(name, 1);
  // The slots Gust, Spin and Tail are replaced by t's slots, so the cases below expect those names
  // to be gone.
  overwritten.AssignKeepingTypes(t);
  struct Case {
    const char* name;
    int32_t index;
  };
  // Lookup ignores case but nothing else: an empty name or a trailing space finds no slot.
  const Case cases[] = {{"rotation", 6}, {"WIND", 7}, {"Position", 0}, {"size", 5}, {"Gust", -1}, {"Spin", -1},
                        {"Tail", -1}, {"", -1}, {"Rotation ", -1}};
  for (const TZanParticleTemplate* held : {&t, &copy, &overwritten}) {
    EXPECT_EQ(held->GetParamTypeCount(), 9);
    EXPECT_EQ(held->GetParamType(6).Dim, 3);
    // The stored 32-character name is found even when it is asked for in upper case.
    EXPECT_EQ(held->IndexOfParamType(std::string(32, 'X')), 8);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      EXPECT_EQ(held->IndexOfParamType(c.name), c.index);
    }
  }
}

TEST(TZanParticle, ParametersWithoutMorphsKeepTheirPositionsDefaults) {
  const auto effect = StartCopy(*LoadEffect(OneParticle("")), Start);
  const TZanParticle& p = FirstParticle(*effect);
  // With no morphs, the values are position (0,0), full alpha, white colour, colour value and
  // frame 0, and a size of one on every axis.
  ExpectVector(p.GetPosition(), 0, 0);
  EXPECT_EQ(p.GetAlpha(), 1.0f);
  ExpectVector(p.GetColor(), 255, 255, 255);
  EXPECT_EQ(p.GetColorValue(), 0.0f);
  EXPECT_EQ(p.GetFrame(), 0);
  ExpectVector(p.GetSize(), 1, 1, 1);
  EXPECT_EQ(p.IndexOfParam("size"), 5);
  EXPECT_EQ(p.IndexOfParam("FramePerLine"), -1);
  // A particle made without a template has no parameter names, and its alpha reads 0 rather than
  // the template default of 1.
  TZanParticle alone;
  EXPECT_EQ(alone.IndexOfParam("Size"), -1);
  EXPECT_EQ(alone.GetAlpha(), 0.0f);
}

TEST(TZanParticleTemplate, ReadsInitMorphCopiesBeforeTheMorphsThatReadThem) {
  // Listed in the wrong order on purpose: MSize reads MA's copy, which reads MB's copy.
  const auto loaded = LoadEffect(SizeWithInits(
      "true", InitMorph("msize", "Position", "MA") + InitMorph("MA", "Position", "MB") +
                  InitMorph("MB", "Position", "(3,4)")));
  const TZanParticleParamType& type = loaded->GetTemplate(0)->GetParamType(5);
  ASSERT_EQ(type.InitMorphs.size(), 3u);
  EXPECT_EQ(type.InitMorphs[0].MorphIndex, loaded->IndexOfMorph("MB"));
  EXPECT_EQ(type.InitMorphs[1].MorphIndex, loaded->IndexOfMorph("MA"));
  EXPECT_TRUE(type.InitMorphs[2].InParamTree);
  // Sorting puts MB first, MA second and MSize last, so each copy is made before the copy that
  // reads it.
  EXPECT_EQ(type.InitMorphs[2].MorphIndex, 1);  // the tree list is MKid, MSize
  const TMorphInitProperty& readsMb = type.InitMorphs[1].Params[0];
  EXPECT_EQ(readsMb.ValueSource, TMorphInitProperty::SourceInitMorph);
  // MA's Position now reads init copy 0 (MB), and MSize reads copy 1 (MA), instead of the effect's
  // own morphs.
  EXPECT_EQ(readsMb.ValueMorph, 0);
  EXPECT_EQ(type.InitMorphs[2].Params[0].ValueMorph, 1);
  // MB's copy is (1,1)+(3,4); MA's copy takes that; MSize's particle copy takes MA's.
  const auto effect = StartCopy(*loaded, Start);
  // Worked through: MB gives (1,1)+(3,4)=(4,5), MA gives (1,1)+(4,5)=(5,6), and Size gives
  // (1,1)+(5,6)=(6,7).
  ExpectVector(FirstParticle(*effect).GetSize(), 6, 7);
}

TEST(TZanParticleTemplate, DrawsInitRangesFromTheSharedGenerator) {
  const auto loaded = LoadEffect(SizeWithInits("false", InitMorph("MSize", "Position", "(10,20)..(20,40)")));
  double r1 = 0;
  double r2 = 0;
  {
    // Records the first two draws after seeding with 12345; they are the ones the particle's range
    // should use for X and then Y.
    TRandSeedScope seed(12345);
    r1 = RandomReal();
    r2 = RandomReal();
  }
  // The same seed stays active while StartCopy runs, so the range draws r1 and r2 again: X = 1 +
  // 10 + r1·(20−10) and Y = 1 + 20 + r2·(40−20).
  TRandSeedScope seed(12345);
  const auto effect = StartCopy(*loaded, Start);
  ExpectVector(FirstParticle(*effect).GetSize(), static_cast<float>(1 + 10 + r1 * 10),
               static_cast<float>(1 + 20 + r2 * 20));
}

TEST(TZanParticleTemplate, TakesInitValuesFromTreeAndEffectMorphs) {
  struct Case {
    std::string inits;
    float x;  // of the particle's Size
    float y;
  };
  // The first two cases both read a morph that gives (1,1), so Size is (2,2). The text "..(7,8)"
  // adds (7,8), which gives (8,9).
  const Case cases[] = {
      {InitMorph("MSize", "Position", "MKid"), 2, 2},
      {InitMorph("MSize", "Position", "(5,5)"), 2, 2},  // the morph named "(5,5)", not the vector
      {InitMorph("MSize", "Position", "..(7,8)"), 8, 9},
      // MPath's copy starts at the birth ("T") and is read there, or has long ended at (200,0).
      {InitMorph("MPath", "StartTime", "T") + InitMorph("MSize", "Position", "MPath"), 1, 1},
      {InitMorph("MPath", "StartTime", "(0)") + InitMorph("MSize", "Position", "MPath"), 201, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.inits);
    // Each case is a separate effect, so the init copies of one case never carry over into the
    // next.
    const auto effect = StartCopy(*LoadEffect(SizeWithInits("true", c.inits)), Start);
    ExpectVector(FirstParticle(*effect).GetSize(), c.x, c.y);
  }
}

TEST(TZanParticleTemplate, ReadsInitPropertyNamesAndValues) {
  struct Case {
    const char* property;
    const char* value;
    int32_t propCode;
    int32_t funcIndex;
    int32_t paramIndex;
    uint8_t kind;
    TVector min;
    TVector max;
  };
  const Case cases[] = {
      {"Scale", "(2,3)", 0, -1, -1, TMorphInitProperty::KindConstant, {2, 3, 0}, {}},  // MSize's Scale binding
      {"Rotation", "(0,0,0)..(10,20,0)", -2, -1, -1, TMorphInitProperty::KindRange, {0, 0, 0}, {10, 20, 0}},
      {"FOne.Value", "(4)", -5, 0, 1, TMorphInitProperty::KindConstant, {4, 0, 0}, {}},
      {"StartTime", " T ", -4, -1, -1, TMorphInitProperty::KindConstant, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.property);
    // Each case sets a single property of MSize, so the parsed entry is always Params[0] of init
    // morph 0.
    const auto loaded = LoadEffect(SizeWithInits("true", InitMorph("MSize", c.property, c.value)));
    const TMorphInitProperty& p = loaded->GetTemplate(0)->GetParamType(5).InitMorphs[0].Params[0];
    EXPECT_EQ(p.PropCode, c.propCode);
    EXPECT_EQ(p.FuncIndex, c.funcIndex);
    EXPECT_EQ(p.ParamIndex, c.paramIndex);
    EXPECT_EQ(p.ValueKind, c.kind);
    EXPECT_EQ(p.ValueMin, c.min);
    EXPECT_EQ(p.ValueMax, c.max);
    // Only the StartTime property, whose value is "T" with spaces around it here, is marked to be
    // set at the particle's birth.
    EXPECT_EQ(p.AtBirth, std::string(c.property) == "StartTime");
  }
}

TEST(TZanParticleTemplate, OnlyTheExactWordTrueClonesTheMorph) {
  // The value is compared after its spaces are trimmed, and case counts: " true " clones, while
  // "True" and "1" do not.
  for (const auto& [text, cloned] : {std::pair{"true", true}, {" true ", true}, {"True", false}, {"1", false}}) {
    SCOPED_TRACE(text);
    const auto loaded =
        LoadEffect(OneParticle(std::string(R"(<Parameter Name="Size" Dim="2" Morph="MSize" ClonedMorph=")") + text +
                               R"("/>)"));
    EXPECT_EQ(loaded->GetTemplate(0)->GetParamType(5).ClonedMorph, cloned);
    const auto effect = StartCopy(*loaded, Start);
    const TZanParticleParam& param = FirstParticle(*effect).GetParam(5);
    // A parameter that is not cloned points at the effect's own MSize; a cloned one holds a morph
    // of its own.
    EXPECT_EQ(param.Morph == effect->GetMorph(effect->IndexOfMorph("MSize")), !cloned);
  }
}

TEST(TZanParticle, DiesWhenAValueLeavesItsLiveRange) {
  // Alpha fades from 0.5 to -0.5 over a second; Size follows the 2 s path.
  const auto effect = StartCopy(
      *LoadEffect(OneParticle(R"(<Parameter Name="Alpha" Dim="1" Morph="MFade">
                                   <LiveValue>(0,0,0)-(1,0,0)</LiveValue></Parameter>
                                 <Parameter Name="Size" Dim="2" Morph="MPath"/>)",
                              "<MinParticles>1</MinParticles>")),
      Start);
  const TZanParticle& p = FirstParticle(*effect);
  struct Step {
    uint32_t after;
    bool dead;
    float alpha;
    float sizeX;
    plat::Tick currentTime;
  };
  // At 600 ms Alpha drops to −0.1 and leaves its live range. That frame still sets Alpha and
  // CurrentTime, but Size stays at its 500 ms value of 50 instead of 60. From then on the dead
  // particle stays in the system and is not advanced, so 700 ms changes nothing.
  const Step steps[] = {{500, false, 0.0f, 50, Start + 500},
                        {600, true, -0.1f, 50, Start + 600},
                        {700, true, -0.1f, 50, Start + 600}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.after);
    effect->Update(Start + s.after);
    ASSERT_EQ(effect->GetParticleSystem(0)->GetParticleCount(), 1);
    EXPECT_EQ(p.Dead, s.dead);
    EXPECT_NEAR(p.GetAlpha(), s.alpha, 1e-5);
    EXPECT_FLOAT_EQ(p.GetSize().X, s.sizeX);
    EXPECT_EQ(p.CurrentTime, s.currentTime);
  }
}

TEST(TZanParticle, EvaluatesNothingForACountOutsideOneToThree) {
  const auto loaded = LoadEffect(OneParticle(R"(<Parameter Name="Size" Dim="2" Morph="MSize"/>)"));
  for (const uint8_t dim : {uint8_t{0}, uint8_t{4}, uint8_t{255}}) {
    SCOPED_TRACE(static_cast<int>(dim));
    // The dimension is changed on the loaded template before each copy starts, so every new copy
    // takes the edited count.
    loaded->GetTemplate(0)->ParamTypes[5].Dim = dim;  // only code can set such a count
    const auto effect = StartCopy(*loaded, Start);
    // With an out-of-range count, Size keeps (0,0) instead of MSize's (1,1).
    ExpectVector(FirstParticle(*effect).GetSize(), 0, 0);
  }
}

// The order is the one the quicksort gives, not a full ordering by who reads whom: in the chain
// of five, d reads e and still comes before it, so d reads the effect's morph and not e's copy.
TEST(TZanParticleTemplate, SortsAndResolvesInitMorphsAsTheQuicksortLeavesThem) {
  struct Item {
    char name;
    bool inTree;
    int32_t morphIndex;
    int32_t reads;  // effect morph index read through a copy, -1 none
  };
  struct Case {
    const char* title;
    std::vector<Item> items;
    std::string sorted;
    std::string sources;  // per sorted item: '-' reads nothing, 'e' the effect's morph, a digit that copy
  };
  const Case cases[] = {
      {"tree reversed", {{'3', true, 3, -1}, {'1', true, 1, -1}, {'2', true, 2, -1}, {'0', true, 0, -1}},
       "0123", "----"},
      {"mixed", {{'t', true, 2, -1}, {'e', false, 5, -1}, {'u', true, 0, -1}, {'f', false, 7, 5}}, "efut", "-0--"},
      {"chain of three", {{'a', false, 1, 2}, {'b', false, 2, 3}, {'c', false, 3, -1}}, "cba", "-01"},
      {"chain of five",
       {{'a', false, 1, 2}, {'b', false, 2, 3}, {'c', false, 3, 4}, {'d', false, 4, 5}, {'e', false, 5, -1}},
       "adcbe", "ee12-"},
      {"two readers", {{'x', false, 1, 3}, {'y', false, 2, 3}, {'z', false, 3, -1}, {'t', true, 0, -1}},
       "zxyt", "-00-"},
      // The pivot moves with the swaps: one taken once would leave "adcb".
      {"one tree morph twice", {{'a', false, 10, -1}, {'b', true, 5, -1}, {'c', true, 5, -1}, {'d', false, 13, -1}},
       "adbc", "----"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    // Init lists are built by hand here, so the sort and the resolve are checked apart from XML
    // loading.
    TMorphInits inits(c.items.size());
    for (size_t i = 0; i < c.items.size(); ++i) {
      inits[i].InParamTree = c.items[i].inTree;
      inits[i].MorphIndex = c.items[i].morphIndex;
      // The name rides in FuncIndex of a property; a constant reads nothing.
      TMorphInitProperty p;
      p.FuncIndex = c.items[i].name;
      if (c.items[i].reads >= 0) {
        p.ValueKind = TMorphInitProperty::KindMorph;
        p.ValueSource = TMorphInitProperty::SourceEffect;
        p.ValueMorph = c.items[i].reads;
      }
      inits[i].Params.push_back(p);
    }
    // The bounds are inclusive, so the last index is the size minus one.
    TZanParticleTemplate::SortInitMorphs(inits, 0, static_cast<int32_t>(inits.size()) - 1);
    // Resolving rewrites each read of an effect morph that has an earlier copy in the list into a
    // read of that copy, given by its position. In the chain of three, sorted as c, b, a: b reads
    // morph 3, which is c's copy at 0, and a reads morph 2, which is b's copy at 1, giving "-01".
    TZanParticleTemplate::ResolveInitMorphs(inits);
    std::string sorted;
    std::string sources;
    for (const TMorphInit& init : inits) {
      const TMorphInitProperty& p = init.Params[0];
      sorted += static_cast<char>(p.FuncIndex);
      if (p.ValueKind != TMorphInitProperty::KindMorph)
        sources += '-';
      else
        sources += p.ValueSource == TMorphInitProperty::SourceEffect ? 'e' : static_cast<char>('0' + p.ValueMorph);
    }
    EXPECT_EQ(sorted, c.sorted);
    EXPECT_EQ(sources, c.sources);
  }
}
