#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ParticleEffectXml.h"
#include "effects/ZanFXParticles.h"

using fxtest::EffectXml;
using fxtest::LoadEffect;
using fxtest::StartCopy;

namespace {

constexpr plat::Tick Start{100000};

const char* const PathMorph = R"(<Morph Name="MPath" Dim="2"><Functions><Function Name="FPath"/></Functions></Morph>)";

// Four dots along a 2 s path, spread by the given InitInterval; the effect lives 2.5 s.
std::string PathEffect(const std::string& cloned, const std::string& interval) {
  return EffectXml(R"( Lifetime="2.5")", PathMorph,
                   R"(<Particle Name="Dot"><Parameter Name="Position" Dim="2" Morph="MPath" ClonedMorph=")" + cloned +
                       R"("/></Particle>)",
                   R"(<ParticleSystem Name="Sys" Template="Dot"><InitParticles>4</InitParticles><InitInterval>)" +
                       interval + R"(</InitInterval><Position>(10,20)</Position></ParticleSystem>)");
}

// Particles without morphs, thrown by one system with the given settings.
std::string SparkEffect(const std::string& settings, const std::string& attributes = "") {
  return EffectXml(attributes, "", R"(<Particle Name="Spark"/>)",
                   R"(<ParticleSystem Name="Sys" Template="Spark">)" + settings + "</ParticleSystem>");
}

std::vector<float> Xs(const TZanParticleSystem& system) {
  std::vector<float> xs;
  for (const auto& particle : system.Particles) xs.push_back(particle->GetPosition().X);
  return xs;
}

}  // namespace

TEST(TZanParticleSystem, SpreadsInitialParticlesAlongThePath) {
  struct Case {
    const char* cloned;
    const char* interval;
    std::vector<float> atStart;     // x of the four dots at the start tick
    std::vector<float> after1000;  // and 1000 ms later (the last one has reached the end)
  };
  const Case cases[] = {
      {"true", "/4", {10, 60, 110, 160}, {110, 160, 210, 210}},
      {"false", "/4", {10, 60, 110, 160}, {110, 160, 210, 210}},
      {"true", "0.25", {10, 35, 60, 85}, {110, 135, 160, 185}},
      {"true", "/0", {10, 10, 10, 10}, {110, 110, 110, 110}},  // no interval rather than a division by zero
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.cloned) + " " + c.interval);
    const auto loaded = LoadEffect(PathEffect(c.cloned, c.interval));
    ASSERT_EQ(loaded->GetParticleSystem(0)->GetParticleCount(), 0);
    const auto effect = StartCopy(*loaded, Start);
    TZanParticleSystem& system = *effect->GetParticleSystem(0);
    ASSERT_EQ(system.GetParticleCount(), 4);
    EXPECT_EQ(system.GetParticle(3)->Name(), "Dot3");
    EXPECT_EQ(system.GetParticle(1)->GetPosition().Y, 20.0f);
    EXPECT_EQ(Xs(system), c.atStart);
    effect->Update(Start + 1000);
    EXPECT_EQ(Xs(system), c.after1000);
  }
}

TEST(TZanParticleEffect, FinishesExactlyWhenItsLifetimeHasPassed) {
  const auto effect = StartCopy(*LoadEffect(PathEffect("true", "/4")), Start);
  EXPECT_EQ(effect->Lifetime, 2500u);
  effect->Update(Start + 2499);
  EXPECT_FALSE(effect->Finished);
  effect->Update(Start + 2500);
  EXPECT_TRUE(effect->Finished);
  EXPECT_EQ(effect->LiveCount, 4u);
}

TEST(TZanParticleEffect, IgnoresTicksBeforeItsStart) {
  const auto effect = StartCopy(*LoadEffect(PathEffect("true", "/4")), Start);
  effect->Update(Start + -1);
  EXPECT_EQ(effect->CurrentTime, Start);
  EXPECT_EQ(effect->GetParticleSystem(0)->GetParticle(0)->CurrentTime, Start);
}

// The ticks an effect is started on below: an ordinary one, the clock's first and last, and
// one inside the first second after the wrap.
constexpr plat::Tick StartTicks[] = {Start, plat::Tick(0), plat::Tick(500), plat::Tick(0xFFFFFFFFu)};

// The first emission waited for its interval to pass since the tick 0: an effect started in the
// first second after the clock wrapped did not emit until that second was over.
TEST(TZanParticleSystem, GroupsThrowsIntoEmissions) {
  const auto loaded = LoadEffect(SparkEffect("<ThrowInterval>0.1</ThrowInterval>"
                                             "<ParticlesPerThrow>3</ParticlesPerThrow>"
                                             "<EmissionInterval>1</EmissionInterval>"
                                             "<ThrowsPerEmission>2</ThrowsPerEmission>"));
  struct Step {
    uint32_t after;
    int32_t count;
    bool emitting;
  };
  const Step steps[] = {{50, 3, true},     {100, 6, false},   {200, 6, false},
                        {1099, 6, false},  {1100, 9, true},   {1150, 9, true},
                        {1200, 12, false}, {2199, 12, false}, {2200, 15, true}};
  for (const plat::Tick start : StartTicks) {
    SCOPED_TRACE(start.Ms());
    const auto effect = StartCopy(*loaded, start);
    TZanParticleSystem& system = *effect->GetParticleSystem(0);
    // The first update (inside StartCopy) began the emission and made its first throw.
    EXPECT_EQ(system.GetParticleCount(), 3);
    EXPECT_TRUE(system.Emitting);
    for (const Step& s : steps) {
      SCOPED_TRACE(s.after);
      effect->Update(start + s.after);
      EXPECT_EQ(system.GetParticleCount(), s.count);
      EXPECT_EQ(system.Emitting, s.emitting);
    }
  }
}

// Without initial particles the first throw waited for its interval to pass since the tick 0.
TEST(TZanParticleSystem, ThrowsAtItsFirstUpdateWithoutInitialParticlesWhateverTheClockReads) {
  const auto loaded =
      LoadEffect(SparkEffect("<ThrowInterval>0.1</ThrowInterval><ParticlesPerThrow>2</ParticlesPerThrow>"));
  for (const plat::Tick start : StartTicks) {
    SCOPED_TRACE(start.Ms());
    const auto effect = StartCopy(*loaded, start);
    TZanParticleSystem& system = *effect->GetParticleSystem(0);
    EXPECT_EQ(system.GetParticleCount(), 2);
    EXPECT_EQ(system.LastThrowTime, start);
    effect->Update(start + 99);
    EXPECT_EQ(system.GetParticleCount(), 2);
    effect->Update(start + 100);
    EXPECT_EQ(system.GetParticleCount(), 4);
  }
}

TEST(TZanParticleSystem, MakesNoThrowThatWouldPassMaxParticles) {
  const auto effect = StartCopy(*LoadEffect(SparkEffect("<InitParticles>9</InitParticles>"
                                                        "<MaxParticles>10</MaxParticles>"
                                                        "<ThrowInterval>0.1</ThrowInterval>"
                                                        "<ParticlesPerThrow>2</ParticlesPerThrow>")),
                                Start);
  TZanParticleSystem& system = *effect->GetParticleSystem(0);
  for (uint32_t after : {100u, 250u}) {
    effect->Update(Start + after);
    EXPECT_EQ(system.GetParticleCount(), 9);
    EXPECT_EQ(system.LastThrowTime, Start);
  }
  system.ClearParticles();
  effect->Update(Start + 260);
  EXPECT_EQ(system.GetParticleCount(), 2);
  EXPECT_EQ(system.LastThrowTime, Start + 260);
}

TEST(TZanParticleSystem, NeverHoldsMoreThanItsCountLimit) {
  constexpr int32_t Limit = TZanParticleSystem::ParticleCountLimit;
  const auto effect = StartCopy(*LoadEffect(SparkEffect("<ThrowInterval>0.001</ThrowInterval>"
                                                        "<ParticlesPerThrow>100000</ParticlesPerThrow>"
                                                        "<MaxParticles>-1</MaxParticles>")),
                                Start);
  // The first update threw the largest batch a file may ask for; no later throw fits.
  TZanParticleSystem& system = *effect->GetParticleSystem(0);
  EXPECT_EQ(system.GetParticleCount(), Limit);
  effect->Update(Start + 1);
  EXPECT_EQ(system.GetParticleCount(), Limit);
  EXPECT_EQ(system.LastThrowTime, Start);
  // Counts set in code are held to the limit too.
  system.ClearParticles();
  system.InitParticles = Limit + 3;
  ASSERT_TRUE(system.Init());
  EXPECT_EQ(system.GetParticleCount(), Limit);
}

// Many systems of a small file used to add up to millions of particles.
TEST(TZanParticleEffect, HoldsNoMoreThanTheCountLimitAcrossItsSystems) {
  constexpr uint64_t Limit = TZanParticleSystem::ParticleCountLimit;
  std::string systems;
  for (const char* name : {"A", "B", "C"})
    systems += std::string(R"(<ParticleSystem Name=")") + name + R"(" Template="Spark"><InitParticles>40000)" +
               "</InitParticles><ThrowInterval>0.001</ThrowInterval><ParticlesPerThrow>1</ParticlesPerThrow>"
               "</ParticleSystem>";
  const auto effect = StartCopy(*LoadEffect(EffectXml("", "", R"(<Particle Name="Spark"/>)", systems)), Start);
  EXPECT_EQ(effect->ParticleCount(), Limit);
  EXPECT_EQ(effect->GetParticleSystem(2)->GetParticleCount(), static_cast<int32_t>(Limit - 80000));
  effect->Update(Start + 5);
  EXPECT_EQ(effect->ParticleCount(), Limit);
}

TEST(TZanParticleTemplate, WeighsWhatEachParticleCopies) {
  const std::string morphs =
      R"(<Morph Name="MThree" Dim="2"><Functions><Function Name="FOne"/><Function Name="FOne"/>)"
      R"(<Function Name="FOne"/></Functions></Morph>)"
      R"(<Morph Name="MOwnPath" Dim="2"><Functions><Function Name="FPath" Clone="true"/></Functions></Morph>)"
      R"(<Morph Name="MBound" Dim="2"><Functions><Function Name="FOne"/></Functions>)"
      R"(<Properties><Property Name="Position">(0,0)..(1,1)</Property></Properties></Morph>)"
      R"(<Morph Name="MTurns" Dim="3"><Functions/>)"
      R"(<Properties><Property Name="RotationPattern">Y=0.5; X=0.5</Property></Properties></Morph>)";
  const auto param = [](const std::string& name, const char* morph, const char* cloned, const char* dim = "2") {
    return R"(<Parameter Name=")" + name + R"(" Dim=")" + dim + R"(" Morph=")" + morph + R"(" ClonedMorph=")" +
           cloned + R"("/>)";
  };
  std::string manyParams;
  for (int32_t i = 0; i < 20; ++i) manyParams += R"(<Parameter Name="Q)" + std::to_string(i) + R"(" Dim="1"/>)";
  struct Case {
    std::string params;
    uint64_t cost;
  };
  const Case cases[] = {
      // The six standard parameter slots weigh 2, three slots a unit.
      {"", 2},
      {param("Position", "MThree", "false"), 2},
      {param("Position", "MThree", "true"), 2 + 1 + 3},
      {param("Position", "MThree", "true") + param("Size", "MThree", "true"), 2 + 2 * (1 + 3)},
      {param("Position", "MOwnPath", "true"), 2 + 1 + 2},  // the copied path holds one piece
      {param("Position", "MBound", "true"), 2 + 1 + 1 + 1},
      {param("Turns", "MTurns", "true", "3"), 3 + 1 + 2},  // seven slots
      {manyParams, 9},  // 26 parameter slots
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.params);
    const auto effect = LoadEffect(EffectXml("", morphs, R"(<Particle Name="P">)" + c.params + "</Particle>",
                                             R"(<ParticleSystem Name="S" Template="P"/>)"));
    EXPECT_EQ(effect->GetTemplate(0)->ParticleCost(), c.cost);
    EXPECT_EQ(effect->GetParticleSystem(0)->ParticleCost, c.cost);
  }
  // A template edited after its system took it is weighed again when the system starts.
  const auto effect = LoadEffect(EffectXml("", morphs, R"(<Particle Name="P"/>)",
                                           R"(<ParticleSystem Name="S" Template="P"/>)"));
  TZanParticleParamType& position = effect->GetTemplate(0)->ParamTypes[TZanParticleTemplate::ParamPosition];
  position.MorphIndex = effect->IndexOfMorph("MThree");
  position.ClonedMorph = true;
  ASSERT_TRUE(effect->GetParticleSystem(0)->Init());
  EXPECT_EQ(effect->GetParticleSystem(0)->ParticleCost, 2u + 1 + 3);
}

// Files of a few kilobytes whose 100000 particles each copied many morphs took gigabytes and
// many seconds to start.
TEST(TZanParticleEffect, HoldsNoMoreThanTheCostLimit) {
  constexpr uint64_t Limit = TZanParticleSystem::ParticleCostLimit;
  struct Case {
    int32_t params;
    int32_t funcs;
    uint64_t cost;             // 1 per 3 parameter slots, 1 per morph copy and per function in it
    int32_t thrownAfterClear;  // a throw of 1000 that would pass the limit is not made at all
  };
  const Case cases[] = {{31, 2, 13 + 31 * 3, 1000}, {10, 60, 6 + 10 * 61, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.params);
    const auto effect = StartCopy(*LoadEffect(fxtest::ClonedMorphsEffect(c.params, c.funcs)), Start);
    TZanParticleSystem& system = *effect->GetParticleSystem(0);
    ASSERT_EQ(system.ParticleCost, c.cost);
    const auto most = static_cast<int32_t>(Limit / c.cost);
    EXPECT_EQ(system.GetParticleCount(), most);
    effect->Update(Start + 100);
    EXPECT_EQ(system.GetParticleCount(), most);
    EXPECT_EQ(system.LastThrowTime, Start);
    EXPECT_LE(effect->ParticleCost(), Limit);
    // Still running: every particle was brought to the frame's time.
    EXPECT_EQ(effect->LiveCount, static_cast<uint32_t>(most));
    EXPECT_EQ(system.GetParticle(most - 1)->CurrentTime, Start + 100);
    system.ClearParticles();
    effect->Update(Start + 200);
    EXPECT_EQ(system.GetParticleCount(), c.thrownAfterClear);
  }
}

TEST(TZanParticleSystem, KeepsOldParticlesWhileItHoldsNoMoreThanMinParticles) {
  const auto effect = StartCopy(*LoadEffect(SparkEffect("<InitParticles>5</InitParticles>"
                                                        "<MinParticles>5</MinParticles>"
                                                        "<MaxLifetime>0.1</MaxLifetime>"
                                                        "<ThrowInterval>1</ThrowInterval>"
                                                        "<ParticlesPerThrow>1</ParticlesPerThrow>")),
                                Start);
  TZanParticleSystem& system = *effect->GetParticleSystem(0);
  effect->Update(Start + 150);
  EXPECT_EQ(system.GetParticleCount(), 5);
  effect->Update(Start + 1000);
  ASSERT_EQ(system.GetParticleCount(), 6);
  effect->Update(Start + 1001);
  ASSERT_EQ(system.GetParticleCount(), 5);
  // The oldest went first; the others stay in creation order behind the new one.
  EXPECT_EQ(system.GetParticle(0)->Name(), "Spark1");
  EXPECT_EQ(system.GetParticle(4)->Name(), "Spark5");
  EXPECT_EQ(system.GetParticle(4)->BirthTime, Start + 1000);
}

TEST(TZanParticleEffect, FinishesOnTooFewParticlesOnlyWithAMinParticlesAttribute) {
  const std::string settings = "<InitParticles>2</InitParticles><MaxLifetime>0.1</MaxLifetime>";
  for (const char* attribute : {R"( MinParticles="0")", ""}) {
    SCOPED_TRACE(attribute);
    const auto effect = StartCopy(*LoadEffect(SparkEffect(settings, attribute)), Start);
    EXPECT_FALSE(effect->Finished);
    effect->Update(Start + 200);
    EXPECT_EQ(effect->LiveCount, 0u);
    EXPECT_EQ(effect->Finished, *attribute != '\0');
  }
}

TEST(TZanParticleEffect, CopiesLiveInTheirOwnLibraries) {
  const auto loaded = LoadEffect(PathEffect("true", "/4"));
  auto running = StartCopy(*loaded, Start);
  running->X = 5;
  running->ResourceTwin = loaded.get();
  running->SourceName = "efTest.xml";
  running->Update(Start + 700);

  TZanParticleEffect copy;
  ASSERT_TRUE(copy.Assign(running.get()));
  EXPECT_EQ(copy.X, 5.0f);
  EXPECT_EQ(copy.ResourceTwin, loaded.get());
  EXPECT_EQ(copy.SourceName, "");
  EXPECT_EQ(copy.CurrentTime, Start + 700);
  TZanParticleSystem& system = *copy.GetParticleSystem(0);
  ASSERT_EQ(system.GetParticleCount(), 4);
  EXPECT_EQ(system.Template->Effect, &copy);
  EXPECT_EQ(system.GetParticle(1)->GetParam(0).Morph->FuncLib, copy.Functions.get());
  // The copy outlives the effect it came from.
  running.reset();
  copy.Update(Start + 1000);
  EXPECT_EQ(Xs(system), (std::vector<float>{110, 160, 210, 210}));
}

TEST(TZanParticleEffect, RestartsAtANewStartTime) {
  const auto loaded = LoadEffect(PathEffect("true", "/4"));
  const auto first = StartCopy(*loaded, Start);
  first->Update(Start + 700);
  // A running copy of a running effect: copy, then the new start, then the initial particles.
  TZanParticleEffect again;
  again.Assign(first.get());
  again.SetStartTime(Start + 5000);
  again.GetParticleSystem(0)->ClearParticles();
  ASSERT_TRUE(again.Init());
  EXPECT_EQ(Xs(*again.GetParticleSystem(0)), (std::vector<float>{10, 60, 110, 160}));
  EXPECT_EQ(again.GetParticleSystem(0)->LastThrowTime, Start + 5000);
}

TEST(TZanParticleEffect, AddParticleSystemHandsItsEffectToTheTemplate) {
  TZanParticleEffect effect;
  const int32_t t = effect.AddTemplate("Dot");
  effect.GetTemplate(t)->Effect = nullptr;
  const int32_t s = effect.AddParticleSystem("Sys", "DOT");
  EXPECT_EQ(effect.GetParticleSystem(s)->Template, effect.GetTemplate(t));
  EXPECT_EQ(effect.GetTemplate(t)->Effect, &effect);
  EXPECT_EQ(effect.AddParticleSystem("sys", "Other"), s);
  EXPECT_EQ(effect.GetParticleSystem(effect.AddParticleSystem("Lone", "Missing"))->Template, nullptr);
}
