/*
 * Checks how TZanParticleEffect reads its XML description: the exact message for each malformed
 * document, refusal of empty streams and missing files, and the values parsed from a particle
 * system's settings. It also checks how names that differ only in letter case merge into the first
 * object of that name. The helpers wrap a small fragment into a full document through EffectXml,
 * so each case varies one spot, and LoadError turns a failing load into its message text. The last
 * test writes a source effect over a running copy in place and looks its functions up by their new
 * names.
 */
#include <gtest/gtest.h>

#include <string>

#include "ErrorOf.h"
#include "ParticleEffectXml.h"
#include "core/MemoryStream.h"
#include "effects/ZanFXParticles.h"
#include "support/TempDir.h"

using fxtest::EffectXml;
using fxtest::ErrorOf;
using fxtest::LoadEffect;

namespace {

// One 2D morph whose function list names FOne, the function the property names below refer to.
const char* const Morphs = R"(<Morph Name="MOne" Dim="2"><Functions><Function Name="FOne"/></Functions></Morph>)";

std::string WithParticle(const std::string& particle) {
  // Adds one system S built on template P.
  return EffectXml("", Morphs, particle, R"(<ParticleSystem Name="S" Template="P"/>)");
}

std::string WithParameter(const std::string& parameter) {
  // Puts the given parameter inside particle P.
  return WithParticle(R"(<Particle Name="P">)" + parameter + "</Particle>");
}

std::string WithInit(const std::string& init) {
  // A 2D parameter Size driven by MOne, with the given content as its initial morph settings.
  return WithParameter(R"(<Parameter Name="Size" Dim="2" Morph="MOne"><InitMorphs>)" + init +
                       "</InitMorphs></Parameter>");
}

std::string WithProperty(const std::string& name, const std::string& value = "(1,1)") {
  // One InitMorph of MOne holding a single property, with (1,1) as its default value.
  return WithInit(R"(<InitMorph Name="MOne"><Property Name=")" + name + R"(">)" + value + "</Property></InitMorph>");
}

std::string WithSetting(const std::string& setting) {
  // Adds the given tags inside system S, whose template is an empty particle P.
  return EffectXml("", Morphs, R"(<Particle Name="P"/>)",
                   R"(<ParticleSystem Name="S" Template="P">)" + setting + "</ParticleSystem>");
}

std::string LoadError(const std::string& xml) {
  TMemoryStream stream(xml);
  TZanParticleEffect effect;
  // Loads the document from memory and returns the text ErrorOf reports for that load.
  return ErrorOf([&] { effect.LoadFromStream(&stream); });
}

// Prefixes carried by template and effect parsing errors.
const std::string Template = "[TZanParticleTemplate.AddParamTypeByTag]: ";
const std::string Analyze = "[TZanParticleEffect.AnalyzeXML]: ";

}  // namespace

TEST(TZanParticleEffect, RejectsMalformedFilesWithTheirMessages) {
  struct Case {
    std::string xml;
    std::string error;
  };
  // Dims outside 1..3 are refused. Property names need an existing function and parameter or a
  // valid property name. Settings are parsed as numbers first and then checked against 100000,
  // which is still accepted. Some messages carry no method prefix.
  const Case cases[] = {
      {"<Effect Name=\"Test\"/>",
       Analyze + "Effect \"ZanParticleEffect_Default\" XML description has no <ParticleEffect> tag"},
      {"<ParticleEffect><Functions/></ParticleEffect>", Analyze + "Tag <ParticleEffect> has no \"Name\" attribute"},
      {"<ParticleEffect Name=\"Test\"><Functions/><Morphs/><ParticleSystems/></ParticleEffect>",
       Analyze + "Effect \"Test\" XML description has no <Particles> tag"},
      {WithParticle("<Particle/>"), "<Particle> tag has no \"Name\" attribute"},
      {WithParticle("<Particle Name=\"P\"><Param/></Particle>"),
       Template + "<Particle> tag contains invalid tag \"Param\""},
      {WithParameter("<Parameter Name=\"Size\"/>"), Template + "<Parameter> tag has no \"Dim\" attribute"},
      {WithParameter("<Parameter Dim=\"2\"/>"), Template + "<Parameter> tag has no \"Name\" attribute"},
      {WithParameter("<Parameter Name=\"Size\" Dim=\"4\"/>"), Template + "Invalid \"Dim\" value \"4\""},
      {WithParameter("<Parameter Name=\"Size\" Dim=\"0\"/>"), Template + "Invalid \"Dim\" value \"0\""},
      {WithParameter("<Parameter Name=\"Size\" Dim=\"2\" Morph=\"MNone\"/>"),
       Template + "<Parameter> tag \"Morph\" attribute contains unknown Morph name \"MNone\""},
      {WithParameter("<Parameter Name=\"Size\" Dim=\"2\"><Live/></Parameter>"),
       Template + "<Parameter> tag contains invalid tag <Live>"},
      {WithInit("<Init Name=\"MOne\"/>"), Template + "<InitMorphs> tag contains invalid tag \"Init\""},
      {WithInit("<InitMorph/>"), Template + "<InitMorph> tag has no \"Name\" attribute"},
      {WithInit("<InitMorph Name=\"MNone\"/>"),
       Template + "<InitMorph> tag \"Name\" attribute contains unknown Morph name \"MNone\""},
      {WithInit("<InitMorph Name=\"MOne\"><Prop/></InitMorph>"),
       Template + "<InitMorph> tag contains invalid tag <Prop>"},
      {WithInit("<InitMorph Name=\"MOne\"><Property/></InitMorph>"),
       Template + "<Property> tag has no \"Name\" attribute"},
      {WithProperty(".x"), Template + "<Property> tag \"Name\" attribute has invalid value \".x\""},
      {WithProperty("Scale2"), Template + "<Property> tag \"Name\" attribute has invalid value \"Scale2\""},
      {WithProperty("FNone.Value"),
       Template + "<Property> tag \"Name\" attribute value \"FNone.Value\" contains unknown Function name"},
      {WithProperty("FOne.Weight"),
       Template + "<Property> tag \"Name\" attribute value \"FOne.Weight\" contains unknown parameter name"},
      {WithProperty("Position", "(1,2,3,4)"), "[StrToVect]: \"(1,2,3,4)\" string-to-vector convertation failed"},
      {WithParameter("<Parameter Name=\"Size\" Dim=\"2\"><LiveValue>(0,0) - (1,1)</LiveValue></Parameter>"),
       Template + "<LiveValue> tag value \"(0,0) - (1,1)\" has invalid syntax"},
      {WithSetting("<InitInterval> </InitInterval>"), "\"\" is not a valid number"},
      {WithSetting("<MaxParticles>many</MaxParticles>"), "\"many\" is not a valid integer"},
      // A negative count reads as billions of particles.
      {WithSetting("<InitParticles>-1</InitParticles>"),
       "[TZanParticleEffect.AddSystemByTag]: Invalid \"InitParticles\" value \"-1\" (at most 100000)"},
      {WithSetting("<ParticlesPerThrow>100001</ParticlesPerThrow>"),
       "[TZanParticleEffect.AddSystemByTag]: Invalid \"ParticlesPerThrow\" value \"100001\" (at most 100000)"},
      {EffectXml("", Morphs, "", "<ParticleSystem Template=\"P\"/>"), "<ParticleSystem> tag has no \"Name\" attribute"},
      {EffectXml("", Morphs, "", "<ParticleSystem Name=\"S\"/>"), "<ParticleSystem> tag has no \"Template\" attribute"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xml);
    EXPECT_EQ(LoadError(c.xml), c.error);
  }
}

TEST(TZanParticleEffect, RefusesAnEmptyStreamAndAMissingFile) {
  TZanParticleEffect effect;
  TMemoryStream empty;
  // An empty stream and a null one give the same message, which names the effect by its default
  // name.
  EXPECT_EQ(ErrorOf([&] { effect.LoadFromStream(&empty); }),
            "[TZanParticleEffect.LoadFromStream]: Invalid effect \"ZanParticleEffect_Default\" XML stream");
  EXPECT_EQ(ErrorOf([&] { effect.LoadFromStream(nullptr); }),
            "[TZanParticleEffect.LoadFromStream]: Invalid effect \"ZanParticleEffect_Default\" XML stream");
  TempDir dir;
  const std::string missing = dir / "efMissing.xml";
  // A path never written and an empty name both fail, and the message quotes the name as given.
  for (const std::string& name : {missing, std::string()}) {
    EXPECT_EQ(ErrorOf([&] { effect.LoadFromFile(name); }),
              "[TZanParticleEffect.LoadFromFile]: Invalid effect \"ZanParticleEffect_Default\" XML file name \"" +
                  name + "\"");
  }
}

TEST(TZanParticleEffect, LoadsAFileAndItsSettings) {
  TempDir dir;
  dir.WriteFile("efSparks.xml",
                EffectXml(R"( Lifetime="0.0025" MinParticles="3")", Morphs,
                          R"(<Particle Name="P"><Parameter Name="Glow" Dim="3" Morph="MOne"/></Particle>)",
                          R"(<ParticleSystem Name="S" Template="p">
                               <Position>(1,2,3)</Position><InitParticles>4</InitParticles>
                               <InitInterval> /8 </InitInterval><MinParticles>1</MinParticles>
                               <MaxParticles>50</MaxParticles><ThrowInterval>0.0015</ThrowInterval>
                               <ParticlesPerThrow>2</ParticlesPerThrow><EmissionInterval>0.0005</EmissionInterval>
                               <ThrowsPerEmission>3</ThrowsPerEmission><MaxLifetime>0.0035</MaxLifetime>
                               <FrameCount>16</FrameCount><OutputMode>-2</OutputMode>
                               <Resource>  %Picture;spark_with_a_very_long_texture_name.png </Resource>
                               <Unknown>ignored</Unknown>
                             </ParticleSystem>)"));
  TZanParticleEffect effect;
  // The system's Template "p" finds particle P regardless of case, and the Unknown tag is skipped
  // without an error.
  effect.LoadFromFile(dir / "efSparks.xml");
  EXPECT_EQ(effect.Name(), "Test");
  EXPECT_TRUE(effect.HasLifetime);
  EXPECT_EQ(effect.Lifetime, 2u);  // 2.5 ms to the even neighbour
  EXPECT_TRUE(effect.HasMinParticles);
  EXPECT_EQ(effect.MinParticles, 3u);
  const TZanParticleSystem& s = *effect.GetParticleSystem(0);
  EXPECT_EQ(s.Template, effect.GetTemplate(0));
  EXPECT_EQ(s.Template->GetParamType(6).Name, "Glow");
  EXPECT_EQ(s.Position, (TVector{1, 2, 3}));
  EXPECT_EQ(s.InitParticles, 4u);
  // " /8 " is trimmed and read as a division by 8.
  EXPECT_TRUE(s.InitIntervalDivided);
  EXPECT_EQ(s.InitIntervalDivisor, 8u);
  EXPECT_EQ(s.MinParticles, 1u);
  EXPECT_EQ(s.MaxParticles, 50u);
  // ThrowInterval 1.5 ms rounds to the even 2, EmissionInterval 0.5 ms to 0 and MaxLifetime 3.5 ms
  // to 4, as Lifetime does above.
  EXPECT_EQ(s.ThrowInterval, 2u);
  EXPECT_EQ(s.ParticlesPerThrow, 2u);
  EXPECT_EQ(s.EmissionInterval, 0u);
  EXPECT_EQ(s.ThrowsPerEmission, 3u);
  EXPECT_EQ(s.MaxLifetime, 4u);
  EXPECT_EQ(s.FrameCount, 16u);
  EXPECT_EQ(s.OutputMode, -2);
  // The resource is trimmed and kept to its first 32 characters.
  EXPECT_EQ(s.Resource, "%Picture;spark_with_a_very_long_");
}

TEST(TZanParticleEffect, NamesThatDifferOnlyInCaseMeanTheSameObject) {
  const auto effect = LoadEffect(EffectXml(
      "", Morphs,
      R"(<Particle Name="Dot"><Parameter Name="Size" Dim="2" Morph="MOne"/></Particle>
         <Particle Name="Ring"/>
         <Particle Name="DOT"><Parameter Name="size" Dim="1"/></Particle>)",
      R"(<ParticleSystem Name="Sys" Template="Dot"><InitParticles>2</InitParticles><FrameCount>4</FrameCount>
         </ParticleSystem>
         <ParticleSystem Name="SYS" Template="Ring"><InitParticles>5</InitParticles></ParticleSystem>)"));
  // DOT repeats Dot, so two templates remain, and Sys and SYS likewise leave one system.
  ASSERT_EQ(effect->Templates->Count(), 2);
  ASSERT_EQ(effect->GetParticleSystemCount(), 1);
  const TZanParticleSystem& s = *effect->GetParticleSystem(0);
  EXPECT_EQ(s.Template, effect->GetTemplate(0));
  // The second system's InitParticles 5 replaces 2 while FrameCount 4 from the first stays; the
  // template stays Dot although the second system names Ring.
  EXPECT_EQ(s.InitParticles, 5u);
  EXPECT_EQ(s.FrameCount, 4u);
  // DOT's parameter size takes over Size's slot, with Dim 1 and MorphIndex -1 because it names no
  // morph.
  const TZanParticleParamType& size = effect->GetTemplate(0)->GetParamType(5);
  EXPECT_EQ(size.Name, "size");
  EXPECT_EQ(size.Dim, 1);
  EXPECT_EQ(size.MorphIndex, -1);
}

// Functions and morphs are found through their libraries' indexes: the first of names equal in
// any letter case is the one kept and the one every later lookup finds.
TEST(TZanParticleEffect, FunctionsAndMorphsOfOneNameInAnyCaseAreTheFirstOnes) {
  auto effect = LoadEffect(
      "<ParticleEffect Name=\"Test\"><Functions>"
      R"(<Function Name="FTwo" Dim="2" Type="constant"><Value>(2,2)</Value></Function>
         <Function Name="FONE" Dim="2" Type="constant"><Value>(1,1)</Value></Function>
         <Function Name="ftwo" Dim="2" Type="constant"><Value>(9,9)</Value></Function>)"
      "</Functions><Morphs>"
      R"(<Morph Name="MTwo" Dim="2"><Functions><Function Name="fTWO"/></Functions></Morph>
         <Morph Name="mtwo" Dim="2"><Functions><Function Name="FOne"/></Functions></Morph>
         <Morph Name="MThree" Dim="2"><Functions><Function Name="fone"/></Functions></Morph>)"
      "</Morphs><Particles/><ParticleSystems/></ParticleEffect>");
  // ftwo repeats FTwo and mtwo repeats MTwo, so each library keeps two entries, and MThree becomes
  // morph 1.
  ASSERT_EQ(effect->Functions->Count(), 2);
  ASSERT_EQ(effect->Morphs->Count(), 2);
  const struct {
    const char* Name;
    int32_t Function;
    int32_t Morph;
  } cases[] = {{"ftwo", 0, -1}, {"FTWO", 0, -1}, {"fOnE", 1, -1}, {"MTWO", -1, 0}, {"mthree", -1, 1}, {"F", -1, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(effect->IndexOfFunction(c.Name), c.Function);
    EXPECT_EQ(effect->IndexOfMorph(c.Name), c.Morph);
  }
  const auto* two = dynamic_cast<const TZanConstantFunc*>(effect->GetFunction(0));
  ASSERT_NE(two, nullptr);
  // The kept FTwo has value (2,2), not ftwo's (9,9).
  EXPECT_FLOAT_EQ(two->Value.X, 2);
  // MTwo's fTWO resolves to function 0 and MThree's fone to function 1, in any letter case.
  EXPECT_EQ(effect->GetMorph(0)->GetFunc(0), effect->GetFunction(0));
  EXPECT_EQ(effect->GetMorph(1)->GetFunc(0), effect->GetFunction(1));
}

// A running copy written over in place takes its source's function names, which its index used
// to miss: the restarted copy found no function of the new name.
TEST(TZanParticleEffect, ACopyWrittenOverInPlaceFindsItsFunctionsByTheirNewNames) {
  const auto source = LoadEffect(EffectXml("", Morphs, R"(<Particle Name="P"/>)", ""));
  // StartCopy gives a running copy started at tick 1000 whose function 1 is FPath.
  auto running = fxtest::StartCopy(*source, plat::Tick(1000));
  ASSERT_EQ(running->IndexOfFunction("FPath"), 1);
  source->GetFunction(1)->SetName("FRoute");
  // The source's function 1 is renamed before the in-place assign, so the copy has to take the new
  // name.
  ASSERT_TRUE(running->AssignInPlace(*source));
  EXPECT_EQ(running->IndexOfFunction("froute"), 1);
  EXPECT_EQ(running->IndexOfFunction("FPath"), -1);
  // Names that did not change keep their slots.
  EXPECT_EQ(running->IndexOfFunction("FFade"), 2);
}
