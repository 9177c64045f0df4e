// The particle effect: its clock, its end rules, its deep copy and the reader of effect files.
#include <cstdint>
#include <string>
#include <typeinfo>

#include "core/TextUtils.h"

#include "effects/ZanFXParticles.h"
#include "platform/Tick.h"

// Creates all four libraries up front, and CopyLibraries only ever swaps in new ones, so the
// getters and loops below use them without null checks.
TZanParticleEffect::TZanParticleEffect()
    : Functions(std::make_unique<TZanMorphFuncLib>()),
      Morphs(std::make_unique<TZanMorphLib>()),
      Templates(std::make_unique<TZanParticleTemplateLib>()),
      Systems(std::make_unique<TZanParticleSystemLib>()) {
  SetDefaultName();
}

// Particles and templates hold copies that point into the morph and function libraries.
TZanParticleEffect::~TZanParticleEffect() {
  // Members would otherwise be destroyed in reverse declaration order. The explicit resets fix the
  // order whatever the declaration order is.
  Systems.reset();
  Templates.reset();
  Morphs.reset();
  Functions.reset();
}

// Each morph takes the same tick as its time origin, so morph time counts from the effect's start.
// CurrentTime is reset with StartTime, and null morphs are skipped.
void TZanParticleEffect::SetStartTime(plat::Tick time) {
  StartTime = time;
  CurrentTime = time;
  for (int32_t i = 0; i < Morphs->Count(); ++i)
    if (TZanMorph* morph = GetMorph(i)) morph->SetTimeOrigin(time);
}

// NoLifetime switches the lifetime rule off but is still stored in Lifetime. The return value
// tells whether the rule is now active.
bool TZanParticleEffect::SetLifetime(uint32_t lifetime) {
  Lifetime = lifetime;
  HasLifetime = lifetime != NoLifetime;
  return HasLifetime;
}

// dynamic_cast gives null for an item that is not a system, and the loops in this file skip such
// nulls.
TZanParticleSystem* TZanParticleEffect::GetParticleSystem(int32_t index) const {
  return dynamic_cast<TZanParticleSystem*>(Systems->GetItem(index));
}

TZanParticleTemplate* TZanParticleEffect::GetTemplate(int32_t index) const {
  return dynamic_cast<TZanParticleTemplate*>(Templates->GetItem(index));
}

TZanMorphFunc* TZanParticleEffect::GetFunction(int32_t index) const { return GetFuncFromLib(Functions.get(), index); }

TZanMorph* TZanParticleEffect::GetMorph(int32_t index) const { return GetMorphFromLib(Morphs.get(), index); }

int32_t TZanParticleEffect::AddFunction(std::unique_ptr<TZanMorphFunc> func) {
  return AddFuncToLib(Functions.get(), std::move(func));
}

int32_t TZanParticleEffect::AddMorph(std::unique_ptr<TZanMorph> morph) {
  return AddMorphToLib(Morphs.get(), std::move(morph));
}

// The name is cut to MaxNameLength before the lookup, so names that agree up to that length share
// one template. An existing template is returned unchanged, not reported as a duplicate.
int32_t TZanParticleEffect::AddTemplate(std::string_view name) {
  const std::string_view cut = name.substr(0, MaxNameLength);
  const int32_t index = Templates->IndexOf(cut);
  if (index >= 0) return index;
  auto particleTemplate = std::make_unique<TZanParticleTemplate>();
  particleTemplate->SetName(cut);
  // The effect is set before the template is stored, because the template's Parameter tags later
  // look up this effect's morphs.
  particleTemplate->Effect = this;
  return Templates->Add(std::move(particleTemplate));
}

// An existing system of the same cut name is returned as it is and keeps its old template, even
// when templateName names another one.
int32_t TZanParticleEffect::AddParticleSystem(std::string_view name, std::string_view templateName) {
  const std::string_view cut = name.substr(0, MaxNameLength);
  const int32_t index = Systems->IndexOf(cut);
  if (index >= 0) return index;
  auto system = std::make_unique<TZanParticleSystem>();
  system->SetName(cut);
  // Effect first: SetTemplate hands the system's effect on to the template.
  system->Effect = this;
  // The template name is cut the same way AddTemplate cut it when storing, so a name longer than
  // the limit still finds its template.
  system->SetTemplate(GetTemplate(Templates->IndexOf(templateName.substr(0, MaxNameLength))));
  return Systems->Add(std::move(system));
}

// A tick earlier than StartTime is ignored entirely, so CurrentTime, LiveCount and Finished keep
// their old values.
void TZanParticleEffect::Update(plat::Tick time) {
  if (plat::EarlierThan(time, StartTime)) return;
  CurrentTime = time;
  // LiveCount is rebuilt from zero after each system has removed and emitted for this tick.
  LiveCount = 0;
  for (int32_t i = 0; i < Systems->Count(); ++i) {
    TZanParticleSystem* system = GetParticleSystem(i);
    if (system == nullptr) continue;
    system->Update(time);
    LiveCount += static_cast<uint32_t>(system->GetParticleCount());
  }
  // Finished is recomputed on every accepted update and never latched. For example, with
  // HasMinParticles and MinParticles 0, an update with every system empty sets it true, and a
  // later update with particles present sets it false again.
  Finished = (HasLifetime && GetElapsed() >= Lifetime) || (HasMinParticles && LiveCount <= MinParticles);
}

// Systems read this total through HeldParticles to hold the effect-wide ParticleCountLimit, so it
// spans all systems.
uint64_t TZanParticleEffect::ParticleCount() const {
  uint64_t count = 0;
  for (int32_t i = 0; i < Systems->Count(); ++i) {
    const TZanParticleSystem* system = GetParticleSystem(i);
    if (system != nullptr) count += system->Particles.size();
  }
  return count;
}

// Each system adds its count times its per-particle cost. For example, 10 particles costing 3 plus
// 4 costing 1 give 34. The sum is 64-bit, and each cost is capped in UpdateParticleCost.
uint64_t TZanParticleEffect::ParticleCost() const {
  uint64_t cost = 0;
  for (int32_t i = 0; i < Systems->Count(); ++i) {
    const TZanParticleSystem* system = GetParticleSystem(i);
    if (system != nullptr) cost += system->Particles.size() * system->ParticleCost;
  }
  return cost;
}

// Short-circuits: if the base Init fails, no system is initialised. The system library stops at
// the first system whose Init fails.
bool TZanParticleEffect::Init() { return TZanBaseObject::Init() && Systems->Init(); }

// Morphs are rebuilt one by one so that each finds the children copied before it.
void TZanParticleEffect::CopyLibraries(const TZanParticleEffect& source) {
  // Systems and templates are emptied first, because their contents point into the libraries
  // replaced below.
  Systems->Clear();
  Templates->Clear();
  // New libraries rather than cleared ones: each morph is recreated below against these new
  // pointers.
  Morphs = std::make_unique<TZanMorphLib>();
  Functions = std::make_unique<TZanMorphFuncLib>();
  Functions->Assign(source.Functions.get());
  for (int32_t i = 0; i < source.Morphs->Count(); ++i) {
    const TZanMorph* from = source.GetMorph(i);
    if (from == nullptr) continue;
    // Null source morphs are skipped, so later morphs land at lower indices than in the source.
    // CreateMorph builds the shell against this effect's libraries, and Assign copies the rest.
    const int32_t index =
        AddMorph(CreateMorph(from->Name(), from->Dim(), from->TimeOrigin(), Morphs.get(), Functions.get(), ""));
    if (TZanMorph* to = GetMorph(index)) to->Assign(from);
  }
}

bool TZanParticleEffect::Assign(const TZanBaseObject* source) {
  if (source == this) return true;
  if (!TZanBaseObject::Assign(source)) return false;
  const auto* other = dynamic_cast<const TZanParticleEffect*>(source);
  if (other == nullptr) return false;
  StartTime = other->StartTime;
  CurrentTime = other->StartTime + other->GetElapsed();
  LiveCount = other->LiveCount;
  HasLifetime = other->HasLifetime;
  Lifetime = other->Lifetime;
  HasMinParticles = other->HasMinParticles;
  MinParticles = other->MinParticles;
  Finished = other->Finished;
  X = other->X;
  Y = other->Y;
  ResourceTwin = other->ResourceTwin;
  // After CopyLibraries the template and system libraries are empty. Source templates whose cut
  // names agree collapse into one, and the later Assign wins.
  CopyLibraries(*other);
  for (int32_t i = 0; i < other->Templates->Count(); ++i) {
    const TZanParticleTemplate* from = other->GetTemplate(i);
    if (from == nullptr) continue;
    GetTemplate(AddTemplate(from->Name()))->Assign(from);
  }
  for (int32_t i = 0; i < other->GetParticleSystemCount(); ++i) {
    const TZanParticleSystem* from = other->GetParticleSystem(i);
    if (from == nullptr) continue;
    const std::string templateName = from->Template != nullptr ? from->Template->Name() : std::string();
    TZanParticleSystem* to = GetParticleSystem(AddParticleSystem(from->Name(), templateName));
    // A system without template stays without one even if a template has an empty name.
    if (from->Template == nullptr) to->SetTemplate(nullptr);
    // Copies the settings and every particle of the source system into new particles owned by this
    // system.
    to->Assign(from);
  }
  return true;
}

// Each check follows a step of Assign: what it would make must be what this effect holds.
bool TZanParticleEffect::HasShapeOf(const TZanParticleEffect& source) const {
  // Comparing with itself returns false, so AssignInPlace on the same effect does nothing.
  if (&source == this || Functions->Count() != source.Functions->Count() ||
      Morphs->Count() != source.Morphs->Count() || Templates->Count() != source.Templates->Count() ||
      GetParticleSystemCount() != source.GetParticleSystemCount())
    return false;
  for (int32_t i = 0; i < Functions->Count(); ++i) {
    const TZanBaseObject* mine = Functions->GetItem(i);
    const TZanBaseObject* theirs = source.Functions->GetItem(i);
    if ((mine == nullptr) != (theirs == nullptr)) return false;
    // Items are matched by dynamic type, so the per-item Assign in AssignInPlace pairs functions
    // of the same kind.
    if (mine != nullptr && typeid(*mine) != typeid(*theirs)) return false;
  }
  for (int32_t i = 0; i < Morphs->Count(); ++i) {
    const TZanMorph* mine = GetMorph(i);
    const TZanMorph* theirs = source.GetMorph(i);
    // Each morph must point into this effect's own libraries and already hold the source's
    // contents, because AssignKeepingContents keeps them.
    if (mine == nullptr || theirs == nullptr || !SameText(mine->Name(), theirs->Name()) ||
        mine->FuncLib != Functions.get() || mine->MorphLib != Morphs.get() || !mine->HoldsContentsOf(*theirs))
      return false;
    // A copy made afresh finds only the morphs copied before it.
    for (const TChildMorph& child : mine->ChildMorphs())
      if (Morphs->IndexOf(child.Morph->Name()) >= i) return false;
  }
  for (int32_t i = 0; i < Templates->Count(); ++i) {
    const TZanParticleTemplate* mine = GetTemplate(i);
    const TZanParticleTemplate* theirs = source.GetTemplate(i);
    if (mine == nullptr || theirs == nullptr || mine->Effect != this || !SameText(mine->Name(), theirs->Name()) ||
        !mine->HoldsTypesOf(*theirs))
      return false;
  }
  for (int32_t i = 0; i < GetParticleSystemCount(); ++i) {
    const TZanParticleSystem* mine = GetParticleSystem(i);
    const TZanParticleSystem* theirs = source.GetParticleSystem(i);
    // Source systems must be empty: Assign would copy their particles, while
    // AssignKeepingParticles only moves this system's particles to spares.
    if (mine == nullptr || theirs == nullptr || mine->Effect != this || !theirs->Particles.empty() ||
        !SameText(mine->Name(), theirs->Name()))
      return false;
    // The template is looked up by the same cut name AddParticleSystem uses. A source system
    // without a template must have none here.
    const TZanParticleTemplate* expected =
        theirs->Template == nullptr ? nullptr
                                    : GetTemplate(Templates->IndexOf(std::string_view(theirs->Template->Name()).substr(0, MaxNameLength)));
    if (mine->Template != expected) return false;
  }
  return true;
}

// Reuses the existing objects instead of rebuilding them, so pointers into the libraries and
// templates stay valid. When the shapes differ it returns false and nothing is changed.
bool TZanParticleEffect::AssignInPlace(const TZanParticleEffect& source) {
  if (!HasShapeOf(source)) return false;
  TZanBaseObject::Assign(&source);
  StartTime = source.StartTime;
  CurrentTime = source.StartTime + source.GetElapsed();
  LiveCount = source.LiveCount;
  HasLifetime = source.HasLifetime;
  Lifetime = source.Lifetime;
  HasMinParticles = source.HasMinParticles;
  MinParticles = source.MinParticles;
  Finished = source.Finished;
  X = source.X;
  Y = source.Y;
  ResourceTwin = source.ResourceTwin;
  Functions->SetName(source.Functions->Name());
  for (int32_t i = 0; i < Functions->Count(); ++i)
    if (TZanBaseObject* function = Functions->GetItem(i)) function->Assign(source.Functions->GetItem(i));
  // These unchecked dereferences rely on HasShapeOf having rejected null morphs, templates and
  // systems and any count mismatch.
  for (int32_t i = 0; i < Morphs->Count(); ++i) GetMorph(i)->AssignKeepingContents(*source.GetMorph(i));
  for (int32_t i = 0; i < Templates->Count(); ++i) GetTemplate(i)->AssignKeepingTypes(*source.GetTemplate(i));
  for (int32_t i = 0; i < GetParticleSystemCount(); ++i)
    GetParticleSystem(i)->AssignKeepingParticles(*source.GetParticleSystem(i));
  return true;
}
