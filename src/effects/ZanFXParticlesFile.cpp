// The reader of effect files (ParticleEffect documents).
#include <cstdint>
#include <string>

#include "core/MemoryStream.h"
#include "core/Numbers.h"
#include "core/TextUtils.h"
#include "core/ZanParser.h"
#include "effects/ZanFXErrors.h"
#include "effects/ZanFXParticles.h"
#include "effects/ZanFXParticlesInternal.h"
#include "platform/Paths.h"

namespace {

// Files give durations in seconds; a tick count cannot be negative or pass 2^32 - 1.
uint32_t SecondsToMs(std::string_view text) {
  // For example, "1.5" gives 1500, "-2" gives 0, and "5000000" gives 5000000000, which is clamped
  // to 4294967295.
  const int64_t ms = RoundHalfEven(StrictStrToFloat(text) * 1000.0);
  if (ms < 0) return 0;
  if (ms > static_cast<int64_t>(UINT32_MAX)) return UINT32_MAX;
  return static_cast<uint32_t>(ms);
}

// Cardinal settings take the integer's bits, so a negative one reads as a very large value, which
// the limits that follow refuse.
uint32_t ToCardinal(std::string_view text) { return static_cast<uint32_t>(StrictStrToInt(text)); }

// A batch of particles made at once. A count past the limit (a negative one reads as billions)
// is refused here rather than cut, so a broken file shows in the log instead of playing wrong.
uint32_t ToParticleCount(std::string_view text, std::string_view tagName) {
  // For example, "-1" reads as 4294967295, lies above the limit and throws.
  const uint32_t count = ToCardinal(text);
  if (count > TZanParticleSystem::ParticleCountLimit) {
    throw EZanFXError("[TZanParticleEffect.AddSystemByTag]: Invalid " + Quoted(tagName) + " value " + Quoted(text) +
                      " (at most " + UIntToStr(TZanParticleSystem::ParticleCountLimit) + ")");
  }
  return count;
}

// Returns a reference into the tag, valid only while the tag lives. The prefix starts the error
// text, and the callers here pass it empty.
const std::string& RequiredAttribute(const TZanXMLTag& tag, std::string_view name, const std::string& prefix) {
  const TZanParserAttribute* attribute = tag.GetAttributeByName(name);
  if (attribute == nullptr)
    throw EZanFXError(prefix + "<" + tag.Name() + "> tag has no " + Quoted(name) + " attribute");
  return attribute->Value();
}

// "/4" selects divided mode with divisor 4, and Init later derives InitInterval from the path
// length. "0.25" sets 250 ms. Each branch leaves the other mode's value as it was.
void ReadInitInterval(std::string_view text, TZanParticleSystem& system) {
  const std::string_view trimmed = Trim(text);
  if (!trimmed.empty() && trimmed.front() == '/') {
    system.InitIntervalDivided = true;
    system.InitIntervalDivisor = ToCardinal(trimmed.substr(1));
  } else {
    system.InitIntervalDivided = false;
    system.InitInterval = SecondsToMs(trimmed);
  }
}

}  // namespace

// Tags of any other name are ignored without error. A second Particle tag with the same name reads
// its parameters into the same template.
void TZanParticleEffect::AddTemplateByTag(const TZanXMLTag* tag) {
  if (tag == nullptr || tag->Name() != "Particle") return;
  TZanParticleTemplate* particleTemplate = GetTemplate(AddTemplate(RequiredAttribute(*tag, "Name", "")));
  for (const auto& child : tag->Tags()) particleTemplate->AddParamTypeByTag(child.get());
}

// Both attributes are required. For an existing system of that name, only the settings present in
// the tag are overwritten.
void TZanParticleEffect::AddSystemByTag(const TZanXMLTag* tag) {
  if (tag == nullptr || tag->Name() != "ParticleSystem") return;
  const std::string& name = RequiredAttribute(*tag, "Name", "");
  const std::string& templateName = RequiredAttribute(*tag, "Template", "");
  ReadSystemSettings(*tag, *GetParticleSystem(AddParticleSystem(name, templateName)));
}

void TZanParticleEffect::ReadSystemSettings(const TZanXMLTag& tag, TZanParticleSystem& system) {
  auto text = [&tag](std::string_view name) -> const std::string* {
    const TZanXMLTag* child = tag.GetTagByName(name);
    return child != nullptr ? &child->Text() : nullptr;
  };
  if (const std::string* t = text("Position")) system.Position = StrToVect(*t);
  // Only InitParticles and ParticlesPerThrow are checked against ParticleCountLimit. A "-1"
  // MaxParticles reads as 4294967295, and the global limits then still bound throws.
  if (const std::string* t = text("InitParticles")) system.InitParticles = ToParticleCount(*t, "InitParticles");
  if (const std::string* t = text("InitInterval")) ReadInitInterval(*t, system);
  if (const std::string* t = text("MinParticles")) system.MinParticles = ToCardinal(*t);
  if (const std::string* t = text("MaxParticles")) system.MaxParticles = ToCardinal(*t);
  if (const std::string* t = text("ThrowInterval")) system.ThrowInterval = SecondsToMs(*t);
  if (const std::string* t = text("ParticlesPerThrow"))
    system.ParticlesPerThrow = ToParticleCount(*t, "ParticlesPerThrow");
  if (const std::string* t = text("EmissionInterval")) system.EmissionInterval = SecondsToMs(*t);
  if (const std::string* t = text("ThrowsPerEmission")) system.ThrowsPerEmission = ToCardinal(*t);
  if (const std::string* t = text("MaxLifetime")) system.MaxLifetime = SecondsToMs(*t);
  if (const std::string* t = text("FrameCount")) system.FrameCount = ToCardinal(*t);
  // The resource name is trimmed and cut to the same length limit as object names.
  if (const std::string* t = text("Resource")) system.Resource = std::string(Trim(*t).substr(0, MaxNameLength));
  if (const std::string* t = text("OutputMode")) system.OutputMode = StrictStrToInt(*t);
}

// The sections are read in dependency order: functions before morphs, which are built on the
// function library; morphs before particles, whose Parameter tags look up morphs; and particles
// before systems, which find templates by name.
void TZanParticleEffect::AnalyzeXML(const TZanParser* parser) {
  const std::string where = "[TZanParticleEffect.AnalyzeXML]: ";
  auto effectPrefix = [&] { return where + "Effect " + Quoted(Name()); };
  const TZanXMLTag* root = parser != nullptr ? parser->GetTagByName("ParticleEffect") : nullptr;
  if (root == nullptr) throw EZanFXError(effectPrefix() + " XML description has no <ParticleEffect> tag");
  const TZanParserAttribute* name = root->GetAttributeByName("Name");
  if (name == nullptr) throw EZanFXError(where + "Tag <ParticleEffect> has no \"Name\" attribute");
  SetName(name->Value());
  // Both rules are switched off first, so reloading a file without these attributes disables them.
  // Lifetime and MinParticles keep their stale values unused.
  HasLifetime = false;
  if (const TZanParserAttribute* lifetime = root->GetAttributeByName("Lifetime")) {
    HasLifetime = true;
    Lifetime = SecondsToMs(lifetime->Value());
  }
  HasMinParticles = false;
  if (const TZanParserAttribute* minParticles = root->GetAttributeByName("MinParticles")) {
    HasMinParticles = true;
    MinParticles = ToCardinal(minParticles->Value());
  }
  // All four sections are required. A missing later section throws after the earlier sections'
  // contents have already been added.
  auto section = [&](const char* name) -> const TZanXMLTag& {
    const TZanXMLTag* tag = root->GetTagByName(name);
    if (tag == nullptr) throw EZanFXError(effectPrefix() + " XML description has no <" + name + "> tag");
    return *tag;
  };
  for (const auto& tag : section("Functions").Tags()) AddFunction(CreateMorphFuncByTag(tag.get()));
  for (const auto& tag : section("Morphs").Tags())
    AddMorph(CreateMorphByTag(tag.get(), Functions.get(), Morphs.get()));
  for (const auto& tag : section("Particles").Tags()) AddTemplateByTag(tag.get());
  for (const auto& tag : section("ParticleSystems").Tags()) AddSystemByTag(tag.get());
}

void TZanParticleEffect::LoadFromFile(const std::string& fileName) {
  // An empty name or a missing file throws before any parsing, leaving the effect untouched.
  if (fileName.empty() || !plat::FileExists(plat::ResolvePath(fileName))) {
    throw EZanFXError("[TZanParticleEffect.LoadFromFile]: Invalid effect " + Quoted(Name()) + " XML file name " +
                      Quoted(fileName));
  }
  TZanParser parser;
  parser.LoadFromFile(fileName);
  AnalyzeXML(&parser);
}

void TZanParticleEffect::LoadFromStream(TMemoryStream* stream) {
  // A null or empty stream throws before parsing.
  if (stream == nullptr || stream->Size() == 0)
    throw EZanFXError("[TZanParticleEffect.LoadFromStream]: Invalid effect " + Quoted(Name()) + " XML stream");
  TZanParser parser;
  parser.LoadFromStream(*stream);
  AnalyzeXML(&parser);
}
