// Particle effects as the effect files describe them, with their parameter templates, particles
// and emitting systems. An effect owns its four libraries (functions, morphs, templates, systems),
// a system its particles, a particle its morph copies, a template the copies of its init morphs.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/TextUtils.h"

#include "effects/Base.h"
#include "effects/ZanFXBase.h"
#include "effects/ZanFXLib.h"
#include "effects/ZanFXMorph.h"

class TMemoryStream;
class TZanParser;
class TZanXMLTag;
class TZanParticleEffect;
class TZanParticleSystem;

// One morph property set at each particle's birth. (The morph's own binding record is
// TZanDynamicParam; this one also says where a morph-valued init comes from.)
struct TMorphInitProperty {
  static constexpr uint8_t KindConstant = 0;
  static constexpr uint8_t KindRange = 1;
  static constexpr uint8_t KindMorph = 2;
  static constexpr uint8_t SourceTree = 0;       // the parameter's morph tree list
  static constexpr uint8_t SourceEffect = 1;     // the effect's morph library
  static constexpr uint8_t SourceInitMorph = 2;  // the OwnMorph of an earlier init morph

  int32_t PropCode = -1;  // as TZanMorph::SetPropertyVector takes it
  int32_t FuncIndex = -1;
  int32_t ParamIndex = -1;
  uint8_t ValueKind = KindConstant;
  TVector ValueMin;  // the constant, or the lower corner of the range
  TVector ValueMax;
  int32_t ValueMorph = -1;
  uint8_t ValueSource = SourceTree;
  bool AtBirth = false;  // StartTime written as "T": the target's clock starts at the birth
};
using TMorphInitProperties = std::vector<TMorphInitProperty>;

struct TMorphInit {
  // InParamTree: position in the parameter's morph tree list; else index in the effect's morphs.
  int32_t MorphIndex = -1;
  bool InParamTree = false;
  // Outside the tree: a copy of the named effect morph, shared by every particle of the template.
  std::unique_ptr<TZanMorph> OwnMorph;
  TMorphInitProperties Params;  // in file order
};
using TMorphInits = std::vector<TMorphInit>;

struct TZanParticleParamType {
  std::string Name;  // at most 32 characters; matched ignoring letter case
  uint8_t Dim = 1;   // 1 to 3
  int32_t MorphIndex = -1;  // in the effect's morphs; -1 keeps the position's default value
  bool ClonedMorph = false;
  TMorphInits InitMorphs;
  bool HasLiveValue = false;
  TVector LiveMin;
  TVector LiveMax;
};
using TZanParticleParamTypes = std::vector<TZanParticleParamType>;

class TZanParticleTemplate : public TZanBaseObject {
public:
  // Positions of the standard parameters, which drawing reads by position.
  static constexpr int32_t ParamPosition = 0;
  static constexpr int32_t ParamAlpha = 1;
  static constexpr int32_t ParamColor = 2;
  static constexpr int32_t ParamColorValue = 3;
  static constexpr int32_t ParamFrame = 4;
  static constexpr int32_t ParamSize = 5;

  TZanParticleTemplate();
  ~TZanParticleTemplate() override;

  const char* ClassName() const override { return "TZanParticleTemplate"; }
  std::unique_ptr<TZanBaseObject> NewSameClass() const override { return std::make_unique<TZanParticleTemplate>(); }
  // Init morph copies are made against this template's Effect, so set Effect first.
  bool Assign(const TZanBaseObject* source) override;
  // Whether Assign(source) would rebuild the types this template holds: as many, with as many
  // init morphs, whose copies hold the contents of the source's in this template's effect.
  bool HoldsTypesOf(const TZanParticleTemplate& source) const;
  // Assign for a template that HoldsTypesOf(source), writing over its types in place.
  void AssignKeepingTypes(const TZanParticleTemplate& source);
  // Starts every init morph copy at the effect's start time and draws its random values.
  bool Init() override;

  // (Re)sets everything of the named type but its init morphs; returns its index.
  int32_t AddParamType(std::string_view name, uint8_t dim);
  int32_t IndexOfParamType(std::string_view name) const;
  int32_t GetParamTypeCount() const { return static_cast<int32_t>(ParamTypes.size()); }
  // An index out of range gives an empty type without a morph.
  const TZanParticleParamType& GetParamType(int32_t index) const;
  // Reads one Parameter tag; throws EZanFXError on bad data.
  void AddParamTypeByTag(const TZanXMLTag* tag);

  // Copies outside the tree first, each after the copies it reads, then tree morphs in tree order.
  static void SortInitMorphs(TMorphInits& inits, int32_t l, int32_t r);
  // Values read from an effect morph that an earlier init morph copies are read from that copy.
  static void ResolveInitMorphs(TMorphInits& inits);

  // What one particle made now would weigh against TZanParticleSystem::ParticleCostLimit: 1 per
  // 16 parameters (at least 1), plus for each cloned morph the copy itself, its functions, its
  // bindings and its rotation items. Without Effect only the parameters count.
  uint64_t ParticleCost() const;

  TZanParticleEffect* Effect = nullptr;  // not owned
  // Names change only through AddParamType, Assign and AssignKeepingTypes, which keep the index.
  TZanParticleParamTypes ParamTypes;

private:
  void IndexParamTypes();

  // Each name's position in ParamTypes, the first of equal names.
  std::unordered_map<std::string, int32_t, SameTextHash, SameTextEqual> FParamTypeIndex;
};

struct TZanParticleParam {
  TZanMorph* Morph = nullptr;  // the particle's own copy or the effect's shared morph
  TVector Value;               // the first Dim components are meaningful
  std::unique_ptr<TZanMorph> OwnedMorph;  // set when Morph is the particle's own copy
};
using TZanParticleParams = std::vector<TZanParticleParam>;

class TZanParticle : public TZanBaseObject {
public:
  TZanParticle();
  ~TZanParticle() override;

  const char* ClassName() const override { return "TZanParticle"; }
  std::unique_ptr<TZanBaseObject> NewSameClass() const override { return std::make_unique<TZanParticle>(); }
  // Set System first: private copies are rebuilt in this particle's own effect.
  bool Assign(const TZanBaseObject* source) override;

  int32_t AddParam(TZanParticleParam param);
  int32_t GetParamCount() const { return static_cast<int32_t>(Params.size()); }
  // An index out of range gives an empty parameter.
  const TZanParticleParam& GetParam(int32_t index) const;
  int32_t IndexOfParam(std::string_view name) const;
  void SetSystem(TZanParticleSystem* system) { System = system; }
  void SetBirthTime(plat::Tick time);
  void SetTimeShift(int32_t shift);
  // Counted forward from the birth, as the clock wraps.
  uint32_t GetAge() const { return plat::ElapsedMs(CurrentTime, BirthTime); }

  // The standard parameters; a particle without them reads zeros.
  TVector GetPosition() const;
  float GetAlpha() const;
  void SetAlpha(float value);
  TVector GetColor() const;
  float GetColorValue() const;
  int32_t GetFrame() const;
  TVector GetSize() const;

  // Recomputes the values from the morphs; a value outside its live range kills the particle.
  void Update(plat::Tick time);

  TZanParticleSystem* System = nullptr;  // not owned
  TZanParticleParams Params;
  plat::Tick BirthTime;
  plat::Tick CurrentTime;
  int32_t TimeShift = 0;  // ms added to the Position morph's time
  bool Dead = false;

private:
  TVector ValueAt(int32_t index) const;
  const TZanParticleParamType* TypeAt(int32_t index) const;
  bool UpdateParam(int32_t index, const TZanParticleParamType& type);
};
using TZanParticles = std::vector<std::unique_ptr<TZanParticle>>;

// A new particle with one parameter per type of the template; its values are computed by its
// first Update. system is not stored: the caller names the particle and sets its system.
std::unique_ptr<TZanParticle> CreateParticle(TZanParticleTemplate* particleTemplate, plat::Tick birthTime,
                                             TZanParticleSystem* system);
// Makes particle what CreateParticle would make, keeping its parameter list and writing over
// the morph copies it already holds where they have the shape the template's copies need.
// tree is working room for the morph trees of the init morphs.
void RenewParticle(TZanParticle& particle, TZanParticleTemplate* particleTemplate, plat::Tick birthTime,
                   std::vector<TZanMorph*>& tree);

class TZanParticleSystem : public TZanBaseObject {
public:
  // No effect holds more particles than this across its systems, whatever their settings ask:
  // a count of billions, or thousands of systems, would exhaust memory and stall the frame.
  // Files asking for more per batch are refused.
  static constexpr uint32_t ParticleCountLimit = 100000;
  // The count alone does not bound memory: a particle owns a copy of every cloned morph, with
  // its cloned functions. No effect holds particles weighing more than this in all (see
  // TZanParticleTemplate::ParticleCost); a unit is at most about 600 bytes.
  static constexpr uint64_t ParticleCostLimit = 250000;

  TZanParticleSystem();
  ~TZanParticleSystem() override;

  const char* ClassName() const override { return "TZanParticleSystem"; }
  std::unique_ptr<TZanBaseObject> NewSameClass() const override { return std::make_unique<TZanParticleSystem>(); }
  // Settings and emission state; particles are copied one by one, Effect and Template stay.
  bool Assign(const TZanBaseObject* source) override;
  // Assign from a system without particles; this one's particles become spares.
  void AssignKeepingParticles(const TZanParticleSystem& source);
  // Makes the initial particles.
  bool Init() override;

  void SetTemplate(TZanParticleTemplate* particleTemplate);
  // Frees the particles, spares included.
  void ClearParticles();
  // The particles leave the system and wait, as spares, to be made new by later throws.
  void SpareParticles();
  int32_t GetParticleCount() const { return static_cast<int32_t>(Particles.size()); }
  TZanParticle* GetParticle(int32_t index) const;
  // With spread, the k-th new particle runs k x InitInterval ms ahead on its Position path.
  // Stops when the effect holds ParticleCountLimit particles, or the next would pass ParticleCostLimit.
  void AddParticles(uint32_t count, bool spread);
  // Updates and removes particles, then throws at most once.
  void Update(plat::Tick time);

  TZanParticleEffect* Effect = nullptr;               // not owned
  TZanParticleTemplate* Template = nullptr;           // owned by the effect's template library
  TZanParticles Particles;                            // in creation order
  uint32_t InitParticles = 0;
  uint32_t InitInterval = 0;  // ms
  bool InitIntervalDivided = false;  // the interval is the Position path's duration / divisor
  uint32_t InitIntervalDivisor = 0;
  uint32_t MinParticles = 0;
  uint32_t MaxParticles = 2147483647;
  uint32_t MaxLifetime = 0;       // ms; 0 = no limit
  uint32_t ThrowInterval = 0;     // ms; 0 = no throws
  uint32_t ParticlesPerThrow = 0;
  uint32_t EmissionInterval = 0;  // ms; 0 = throws are not grouped
  uint32_t ThrowsPerEmission = 0;
  uint32_t FrameCount = 0;
  std::string Resource;  // at most 32 characters
  // How the particles are drawn: DrawMode() is one of the modes below, any other value draws
  // nothing. Where stated, the whole OutputMode counts rather than its last two digits.
  int32_t OutputMode = 0;
  static constexpr int32_t ModeBlend = 0;      // Draw: alpha and tint
  static constexpr int32_t ModeAdd = 1;        // DrawAdd: alpha and tint
  static constexpr int32_t ModeShader = 2;     // DrawShader; whole value: its texture gets shader planes
  static constexpr int32_t ModeLine = 3;       // a line from the previous particle's centre
  static constexpr int32_t ModeLineAdd = 31;   // the same, added
  static constexpr int32_t ModeBump = 5;       // the texture's normal map lights the previous system
  // The particle's alpha goes into the next system's texture (whole value: the combining rule).
  static constexpr int32_t ModeMaskPunch = 7;   // the mask starts opaque, particles punch holes
  static constexpr int32_t ModeMaskInvert = 71;
  static constexpr int32_t ModeMaskStamp = 72;  // the mask starts clear, particles make it opaque
  static constexpr int32_t ModeMaskFill = 73;
  static constexpr int32_t ModeRealBlend = 10;  // DrawReal at the unrounded position
  static constexpr int32_t ModeRealAdd = 11;    // DrawRealAdd
  // OutputMode / 100 on an effect's last system: the other systems draw on a canvas (its
  // texture, in the rotation buffer) that the last system then draws.
  static constexpr int32_t CanvasHundreds = 9;
  int32_t DrawMode() const { return OutputMode % 100; }
  bool IsCanvas() const { return OutputMode / 100 == CanvasHundreds; }
  // The loaders make the next system's texture with a clear alpha plane for this one to write.
  bool NeedsClearedNextMask() const { return OutputMode == ModeMaskStamp || OutputMode == ModeMaskFill; }
  // Unset until the first throw and the first emission's end: with neither, the first update
  // throws and starts an emission, whatever the clock reads.
  plat::DueTick LastThrowTime;
  plat::DueTick LastEmissionEnd;
  bool Emitting = false;
  uint32_t ThrowCount = 0;
  TVector Position;  // added to every particle's Position
  // One particle's weight, taken from the template when it is set and at Init, not per throw.
  uint64_t ParticleCost = 1;

private:
  void AssignSettings(const TZanParticleSystem& other);
  // A new particle, made from a spare when there is one.
  std::unique_ptr<TZanParticle> NewParticle(plat::Tick birthTime);
  plat::Tick EffectTime() const;
  void RemoveParticles(plat::Tick time);
  void Emit(plat::Tick time);
  bool ThrowFits() const;
  // The particles counted against ParticleCountLimit: the whole effect's, or this system's alone.
  uint64_t HeldParticles() const;
  // The same for their weight.
  uint64_t HeldCost() const;
  void UpdateParticleCost();
  void UseDividedInitInterval();

  // Removed particles, kept with their morph copies so that a frame that throws or a restart
  // makes its particles without the heap. They never outnumber the most particles held at once.
  TZanParticles FSpares;
  std::vector<TZanMorph*> FMorphTree;  // working room of RenewParticle
};

class TZanParticleSystemLib : public TZanStaticCollection {
public:
  TZanParticleSystemLib() { SetDefaultName(); }
  const char* ClassName() const override { return "TZanParticleSystemLib"; }
  std::unique_ptr<TZanBaseObject> NewSameClass() const override { return std::make_unique<TZanParticleSystemLib>(); }
  bool Init() override;
};

class TZanParticleTemplateLib : public TZanStaticCollection {
public:
  TZanParticleTemplateLib() { SetDefaultName(); }
  const char* ClassName() const override { return "TZanParticleTemplateLib"; }
  std::unique_ptr<TZanBaseObject> NewSameClass() const override {
    return std::make_unique<TZanParticleTemplateLib>();
  }
};

class TZanParticleEffect : public TZanBaseObject {
public:
  static constexpr uint32_t NoLifetime = std::numeric_limits<uint32_t>::max();

  TZanParticleEffect();
  ~TZanParticleEffect() override;

  const char* ClassName() const override { return "TZanParticleEffect"; }
  std::unique_ptr<TZanBaseObject> NewSameClass() const override { return std::make_unique<TZanParticleEffect>(); }
  // A deep copy rebuilt inside this effect's own libraries; SourceName and KeyName stay. A
  // running copy is made by Assign, then SetStartTime, then Init.
  bool Assign(const TZanBaseObject* source) override;
  // Assign for an effect already shaped like source (what a restart of an effect copied from the
  // same source meets): the same result, its libraries, templates and systems written over in
  // place and its particles kept as spares for the new ones. False, with nothing changed, when
  // the shapes differ.
  bool AssignInPlace(const TZanParticleEffect& source);
  // Makes the initial particles of every system.
  bool Init() override;

  void SetStartTime(plat::Tick time);
  bool SetLifetime(uint32_t lifetime);
  uint32_t GetElapsed() const { return plat::ElapsedMs(CurrentTime, StartTime); }

  int32_t GetParticleSystemCount() const { return Systems->Count(); }
  // Particles of every system at this moment.
  uint64_t ParticleCount() const;
  // Their weight against TZanParticleSystem::ParticleCostLimit.
  uint64_t ParticleCost() const;
  TZanParticleSystem* GetParticleSystem(int32_t index) const;
  TZanParticleTemplate* GetTemplate(int32_t index) const;
  TZanMorphFunc* GetFunction(int32_t index) const;
  TZanMorph* GetMorph(int32_t index) const;
  int32_t IndexOfFunction(std::string_view name) const { return Functions->IndexOf(name); }
  int32_t IndexOfMorph(std::string_view name) const { return Morphs->IndexOf(name); }
  int32_t AddFunction(std::unique_ptr<TZanMorphFunc> func);
  int32_t AddMorph(std::unique_ptr<TZanMorph> morph);
  int32_t AddTemplate(std::string_view name);
  int32_t AddParticleSystem(std::string_view name, std::string_view templateName);

  // The readers of an effect file; all throw EZanFXError (or the file error of the reader).
  void AddTemplateByTag(const TZanXMLTag* tag);
  void AddSystemByTag(const TZanXMLTag* tag);
  void AnalyzeXML(const TZanParser* parser);
  void LoadFromFile(const std::string& fileName);
  // Reads from the stream's position.
  void LoadFromStream(TMemoryStream* stream);

  // Ticks before StartTime change nothing.
  void Update(plat::Tick time);

  plat::Tick StartTime;
  plat::Tick CurrentTime;
  uint32_t LiveCount = 0;
  bool HasLifetime = false;
  uint32_t Lifetime = NoLifetime;  // ms
  bool HasMinParticles = false;
  uint32_t MinParticles = 0;
  bool Finished = false;
  std::unique_ptr<TZanMorphFuncLib> Functions;
  std::unique_ptr<TZanMorphLib> Morphs;
  std::unique_ptr<TZanParticleTemplateLib> Templates;
  std::unique_ptr<TZanParticleSystemLib> Systems;
  float X = 0;  // drawing offset in pixels
  float Y = 0;
  TZanParticleEffect* ResourceTwin = nullptr;  // not owned
  std::string SourceName;
  std::string KeyName;

private:
  bool HasShapeOf(const TZanParticleEffect& source) const;
  void ReadSystemSettings(const TZanXMLTag& tag, TZanParticleSystem& system);
  void CopyLibraries(const TZanParticleEffect& source);
};
