// Particle systems: initial particles, throws grouped into emissions, removal of dead and
// old particles.
#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <limits>
#include <utility>

#include "core/Numbers.h"
#include "effects/ZanFXParticles.h"
#include "effects/ZanFXPath.h"

TZanParticleSystem::TZanParticleSystem() { SetDefaultName(); }

TZanParticleSystem::~TZanParticleSystem() { ClearParticles(); }

void TZanParticleSystem::SetTemplate(TZanParticleTemplate* particleTemplate) {
  ClearParticles();
  Template = particleTemplate;
  if (Template != nullptr) Template->Effect = Effect;
  UpdateParticleCost();
}

// Capped just past the budget: such a particle never fits, and products with counts stay small.
void TZanParticleSystem::UpdateParticleCost() {
  ParticleCost = Template != nullptr ? std::min(Template->ParticleCost(), ParticleCostLimit + 1) : 1;
}

void TZanParticleSystem::ClearParticles() {
  Particles.clear();
  FSpares.clear();
}

void TZanParticleSystem::SpareParticles() {
  FSpares.reserve(FSpares.size() + Particles.size());
  for (auto& particle : Particles) FSpares.push_back(std::move(particle));
  Particles.clear();
}

std::unique_ptr<TZanParticle> TZanParticleSystem::NewParticle(plat::Tick birthTime) {
  if (FSpares.empty()) return CreateParticle(Template, birthTime, this);
  std::unique_ptr<TZanParticle> particle = std::move(FSpares.back());
  FSpares.pop_back();
  RenewParticle(*particle, Template, birthTime, FMorphTree);
  return particle;
}

TZanParticle* TZanParticleSystem::GetParticle(int32_t index) const {
  if (index < 0 || index >= GetParticleCount()) return nullptr;
  return Particles[static_cast<size_t>(index)].get();
}

plat::Tick TZanParticleSystem::EffectTime() const { return Effect != nullptr ? Effect->CurrentTime : plat::Tick(); }

namespace {

uint64_t Room(uint64_t held, uint64_t each, uint64_t limit) { return held < limit ? (limit - held) / each : 0; }

// At least ms since the stamp, or no stamp yet. A stamp always lies behind the update's tick,
// so its distance counts forward.
bool AtLeastSince(const plat::DueTick& stamp, plat::Tick now, uint32_t ms) {
  return !stamp.IsSet() || plat::ElapsedMs(now, stamp.At()) >= ms;
}

using TNameBuffer = std::array<char, TZanBaseObject::MaxNameLength + 24>;

// name followed by number, written into buffer: making a particle's name must not reach the heap.
std::string_view NumberedName(std::string_view name, size_t number, TNameBuffer& buffer) {
  const size_t length = std::min(name.size(), TZanBaseObject::MaxNameLength);
  std::copy_n(name.data(), length, buffer.data());
  const char* end = std::to_chars(buffer.data() + length, buffer.data() + buffer.size(), number).ptr;
  return std::string_view(buffer.data(), static_cast<size_t>(end - buffer.data()));
}

}  // namespace

void TZanParticleSystem::AddParticles(uint32_t count, bool spread) {
  const plat::Tick now = EffectTime();
  if (Template != nullptr) {
    const uint64_t room = std::min(Room(HeldParticles(), 1, ParticleCountLimit),
                                   Room(HeldCost(), ParticleCost, ParticleCostLimit));
    if (count > room) count = static_cast<uint32_t>(room);
    Particles.reserve(Particles.size() + count);
    TNameBuffer name;
    for (uint32_t k = 0; k < count; ++k) {
      const size_t position = Particles.size();
      std::unique_ptr<TZanParticle> particle = NewParticle(now);
      particle->SetName(NumberedName(Template->Name(), position, name));
      particle->SetSystem(this);
      // The shift is a tick difference: it wraps like the ticks it is added to.
      particle->SetTimeShift(static_cast<int32_t>(spread ? k * InitInterval : 0));
      particle->Update(now);
      Particles.push_back(std::move(particle));
    }
  }
  LastThrowTime = now;
}

// The first piecewise function of the Position parameter's effect morph gives the path's length.
void TZanParticleSystem::UseDividedInitInterval() {
  if (Template == nullptr || Template->Effect == nullptr || InitIntervalDivisor == 0) return;
  const int32_t index = Template->IndexOfParamType("Position");
  if (index < 0) return;
  const TZanMorph* morph = Template->Effect->GetMorph(Template->GetParamType(index).MorphIndex);
  if (morph == nullptr) return;
  for (const TZanMorphFunc* f : morph->Funcs()) {
    if (const auto* path = dynamic_cast<const TZanPiecewiseFunc*>(f)) {
      InitInterval = static_cast<uint32_t>(
          std::min<uint64_t>(path->TotalDuration / InitIntervalDivisor, std::numeric_limits<uint32_t>::max()));
      return;
    }
  }
}

bool TZanParticleSystem::Init() {
  const bool result = TZanBaseObject::Init();
  // The template may have been edited since it was set.
  UpdateParticleCost();
  if (!result || InitParticles == 0) return result;
  if (InitIntervalDivided) UseDividedInitInterval();
  AddParticles(InitParticles, InitInterval > 0);
  return result;
}

// One pass that keeps the order: a particle is removed only while the system holds more than
// MinParticles at that moment, as if each removal closed its gap at once.
void TZanParticleSystem::RemoveParticles(plat::Tick time) {
  size_t count = Particles.size();
  size_t kept = 0;
  for (size_t i = 0; i < Particles.size(); ++i) {
    TZanParticle& particle = *Particles[i];
    if (!particle.Dead) particle.Update(time);
    const bool expired = particle.Dead || (MaxLifetime > 0 && particle.GetAge() > MaxLifetime);
    if (expired && count > MinParticles) {
      FSpares.push_back(std::move(Particles[i]));
      --count;
      continue;
    }
    if (kept != i) Particles[kept] = std::move(Particles[i]);
    ++kept;
  }
  Particles.resize(kept);
}

// Counted in 64 bits: a huge ParticlesPerThrow must not wrap into a small sum. Throws stay
// whole: one that would pass a limit is not made, like one that would pass MaxParticles.
bool TZanParticleSystem::ThrowFits() const {
  return static_cast<uint64_t>(Particles.size()) + ParticlesPerThrow <= MaxParticles &&
         HeldParticles() + ParticlesPerThrow <= ParticleCountLimit &&
         HeldCost() + ParticlesPerThrow * ParticleCost <= ParticleCostLimit;
}

uint64_t TZanParticleSystem::HeldParticles() const {
  return Effect != nullptr ? Effect->ParticleCount() : Particles.size();
}

uint64_t TZanParticleSystem::HeldCost() const {
  return Effect != nullptr ? Effect->ParticleCost() : Particles.size() * ParticleCost;
}

void TZanParticleSystem::Emit(plat::Tick time) {
  if (EmissionInterval == 0) {
    if (ThrowInterval > 0 && AtLeastSince(LastThrowTime, time, ThrowInterval) && ThrowFits())
      AddParticles(ParticlesPerThrow, false);
    return;
  }
  if (!Emitting && AtLeastSince(LastEmissionEnd, time, EmissionInterval)) {
    Emitting = true;
    ThrowCount = 0;
  }
  if (!Emitting || ThrowInterval == 0 || !AtLeastSince(LastThrowTime, time, ThrowInterval) || !ThrowFits()) return;
  AddParticles(ParticlesPerThrow, false);
  ++ThrowCount;
  if (ThrowCount == ThrowsPerEmission) {
    Emitting = false;
    LastEmissionEnd = time;
  }
}

void TZanParticleSystem::Update(plat::Tick time) {
  RemoveParticles(time);
  Emit(time);
}

bool TZanParticleSystem::Assign(const TZanBaseObject* source) {
  if (source == this) return true;
  if (!TZanBaseObject::Assign(source)) return false;
  const auto* other = dynamic_cast<const TZanParticleSystem*>(source);
  if (other == nullptr) return false;
  AssignSettings(*other);
  ClearParticles();
  Particles.reserve(other->Particles.size());
  for (const auto& from : other->Particles) {
    auto particle = std::make_unique<TZanParticle>();
    particle->SetSystem(this);
    particle->Assign(from.get());
    Particles.push_back(std::move(particle));
  }
  return true;
}

void TZanParticleSystem::AssignKeepingParticles(const TZanParticleSystem& source) {
  TZanBaseObject::Assign(&source);
  AssignSettings(source);
  SpareParticles();
}

void TZanParticleSystem::AssignSettings(const TZanParticleSystem& other) {
  InitParticles = other.InitParticles;
  InitInterval = other.InitInterval;
  InitIntervalDivided = other.InitIntervalDivided;
  InitIntervalDivisor = other.InitIntervalDivisor;
  MinParticles = other.MinParticles;
  MaxParticles = other.MaxParticles;
  MaxLifetime = other.MaxLifetime;
  ThrowInterval = other.ThrowInterval;
  ParticlesPerThrow = other.ParticlesPerThrow;
  EmissionInterval = other.EmissionInterval;
  ThrowsPerEmission = other.ThrowsPerEmission;
  FrameCount = other.FrameCount;
  Resource = other.Resource;
  OutputMode = other.OutputMode;
  LastThrowTime = other.LastThrowTime;
  LastEmissionEnd = other.LastEmissionEnd;
  Emitting = other.Emitting;
  ThrowCount = other.ThrowCount;
  Position = other.Position;
}

bool TZanParticleSystemLib::Init() {
  for (const auto& item : Items()) {
    auto* system = dynamic_cast<TZanParticleSystem*>(item.get());
    if (system != nullptr && !system->Init()) return false;
  }
  return true;
}
