/*
 * Builds and runs particles from a template whose parameter types each name an effect morph,
 * either shared by all particles or copied into every particle. At birth MakeParam gives each
 * parameter its morph: a copy is reused in place when HoldsContentsOf allows, otherwise made
 * afresh, then given the birth time and Init. After that the type's init morphs write their
 * properties into that morph's tree or into their own copies. Each frame Update evaluates every
 * parameter's morph at the current time and checks its live range. HoldsTypesOf must hold before
 * AssignKeepingTypes, which trusts the sizes to match.
 */
#include "effects/ZanFXParticles.h"

#include <algorithm>
#include <utility>

#include "core/Numbers.h"
#include "core/Random.h"
#include "core/TextUtils.h"
#include "effects/ZanFXErrors.h"
#include "effects/ZanFXParticlesInternal.h"

// The copy is bound to the effect's function and morph libraries, not to the source's, so its name
// lookups resolve in the effect that will use it. With no effect, both libraries are null.
std::unique_ptr<TZanMorph> CopyMorphInto(const TZanMorph& source, const TZanParticleEffect* effect) {
  auto copy = std::make_unique<TZanMorph>();
  copy->AssignWithLibs(&source, effect != nullptr ? effect->Functions.get() : nullptr,
                       effect != nullptr ? effect->Morphs.get() : nullptr);
  return copy;
}

// Used when a parameter type has no morph: alpha 1 in X, colour 255 in each channel, size 1. Every
// other position gets zero.
TVector DefaultParamValue(int32_t position) {
  switch (position) {
    case TZanParticleTemplate::ParamAlpha: return {1, 0, 0};
    case TZanParticleTemplate::ParamColor: return {255, 255, 255};
    case TZanParticleTemplate::ParamSize: return {1, 1, 1};
    default: return {};
  }
}

// The order fixes the positions that DefaultParamValue and the getters use. Position must be index
// 0, which UpdateParam and SetTimeShift treat specially. Alpha must be index 1, which GetAlpha
// reads directly.
TZanParticleTemplate::TZanParticleTemplate() {
  SetDefaultName();
  AddParamType("Position", 2);
  AddParamType("Alpha", 1);
  AddParamType("Color", 3);
  AddParamType("ColorValue", 1);
  AddParamType("Frame", 1);
  AddParamType("Size", 2);
}

TZanParticleTemplate::~TZanParticleTemplate() = default;

// The name is cut to MaxNameLength before the lookup, so names that agree in that prefix share one
// slot. Adding an existing name resets its settings but leaves its InitMorphs as they are.
int32_t TZanParticleTemplate::AddParamType(std::string_view name, uint8_t dim) {
  const std::string_view cut = name.substr(0, MaxNameLength);
  int32_t index = IndexOfParamType(cut);
  if (index < 0) {
    ParamTypes.emplace_back();
    index = GetParamTypeCount() - 1;
    FParamTypeIndex.emplace(cut, index);
  }
  TZanParticleParamType& type = ParamTypes[static_cast<size_t>(index)];
  type.Name = std::string(cut);
  type.Dim = dim;
  type.MorphIndex = -1;
  type.ClonedMorph = false;
  type.HasLiveValue = false;
  type.LiveMin = {};
  type.LiveMax = {};
  return index;
}

int32_t TZanParticleTemplate::IndexOfParamType(std::string_view name) const {
  const auto found = FParamTypeIndex.find(name);
  return found == FParamTypeIndex.end() ? -1 : found->second;
}

// Needed after ParamTypes is replaced as a whole, since the old entries give positions in the old
// list.
void TZanParticleTemplate::IndexParamTypes() {
  FParamTypeIndex.clear();
  for (int32_t i = 0; i < GetParamTypeCount(); ++i) FParamTypeIndex.emplace(ParamTypes[static_cast<size_t>(i)].Name, i);
}

// An index out of range gets a shared default-constructed type instead of a throw.
const TZanParticleParamType& TZanParticleTemplate::GetParamType(int32_t index) const {
  static const TZanParticleParamType empty;
  if (index < 0 || index >= GetParamTypeCount()) return empty;
  return ParamTypes[static_cast<size_t>(index)];
}

namespace {

// A parameter type's settings; its init morphs and their own morph copies are left to the caller,
// as a fresh copy makes them and a copy written over in place keeps them.
void CopySettings(const TZanParticleParamType& from, TZanParticleParamType& to) {
  to.Name = from.Name;
  to.Dim = from.Dim;
  to.MorphIndex = from.MorphIndex;
  to.ClonedMorph = from.ClonedMorph;
  to.HasLiveValue = from.HasLiveValue;
  to.LiveMin = from.LiveMin;
  to.LiveMax = from.LiveMax;
}

// An init morph's settings, without its own morph copy.
void CopySettings(const TMorphInit& from, TMorphInit& to) {
  to.MorphIndex = from.MorphIndex;
  to.InParamTree = from.InParamTree;
  to.Params = from.Params;
}

}  // namespace

// The copies are built in a local list and swapped in at the end. Their own morphs are tied to
// this template's Effect, not the source's. The base Assign has already run when the cast fails
// and false is returned.
bool TZanParticleTemplate::Assign(const TZanBaseObject* source) {
  if (source == this) return true;
  if (!TZanBaseObject::Assign(source)) return false;
  const auto* other = dynamic_cast<const TZanParticleTemplate*>(source);
  if (other == nullptr) return false;
  TZanParticleParamTypes copies(other->ParamTypes.size());
  for (size_t i = 0; i < copies.size(); ++i) {
    const TZanParticleParamType& from = other->ParamTypes[i];
    TZanParticleParamType& to = copies[i];
    CopySettings(from, to);
    to.InitMorphs.resize(from.InitMorphs.size());
    for (size_t k = 0; k < from.InitMorphs.size(); ++k) {
      const TMorphInit& init = from.InitMorphs[k];
      CopySettings(init, to.InitMorphs[k]);
      // An init slot without its own morph stays null in the copy.
      if (init.OwnMorph) to.InitMorphs[k].OwnMorph = CopyMorphInto(*init.OwnMorph, Effect);
    }
  }
  ParamTypes = std::move(copies);
  IndexParamTypes();
  return true;
}

// Holds only when both templates have the same count of types and, per type, of init slots. Own
// morphs must sit in the same slots, be bound to this Effect's libraries and hold the source's
// contents. Self and a template without Effect give false, so AssignKeepingTypes is never asked to
// copy onto itself.
bool TZanParticleTemplate::HoldsTypesOf(const TZanParticleTemplate& source) const {
  if (&source == this || Effect == nullptr || ParamTypes.size() != source.ParamTypes.size()) return false;
  for (size_t i = 0; i < ParamTypes.size(); ++i) {
    const TMorphInits& mine = ParamTypes[i].InitMorphs;
    const TMorphInits& theirs = source.ParamTypes[i].InitMorphs;
    if (mine.size() != theirs.size()) return false;
    for (size_t k = 0; k < mine.size(); ++k) {
      const TZanMorph* own = mine[k].OwnMorph.get();
      const TZanMorph* from = theirs[k].OwnMorph.get();
      if ((own == nullptr) != (from == nullptr)) return false;
      if (own != nullptr && (own->FuncLib != Effect->Functions.get() || own->MorphLib != Effect->Morphs.get() ||
                             !own->HoldsContentsOf(*from)))
        return false;
    }
  }
  return true;
}

// Gives the same result as Assign, but without freeing any morph. It indexes source by this
// template's sizes and dereferences own morphs unchecked, so it needs HoldsTypesOf(source) first.
void TZanParticleTemplate::AssignKeepingTypes(const TZanParticleTemplate& source) {
  TZanBaseObject::Assign(&source);
  for (size_t i = 0; i < ParamTypes.size(); ++i) {
    const TZanParticleParamType& from = source.ParamTypes[i];
    TZanParticleParamType& to = ParamTypes[i];
    CopySettings(from, to);
    for (size_t k = 0; k < from.InitMorphs.size(); ++k) {
      const TMorphInit& init = from.InitMorphs[k];
      CopySettings(init, to.InitMorphs[k]);
      if (init.OwnMorph) to.InitMorphs[k].OwnMorph->AssignKeepingContents(*init.OwnMorph);
    }
  }
  IndexParamTypes();
}

// Each own morph gets the effect's start time as origin before its Init draws its bindings. A
// default Tick is used when there is no effect. The first failing morph ends the loop, and later
// morphs stay un-initialised.
bool TZanParticleTemplate::Init() {
  if (!TZanBaseObject::Init()) return false;
  const plat::Tick origin = Effect != nullptr ? Effect->StartTime : plat::Tick();
  for (TZanParticleParamType& type : ParamTypes) {
    for (TMorphInit& init : type.InitMorphs) {
      if (!init.OwnMorph) continue;
      init.OwnMorph->SetTimeOrigin(origin);
      if (!init.OwnMorph->Init()) return false;
    }
  }
  return true;
}

namespace {

// Shared functions cost their slot; a cloned one is copied whole, as are the rotation items.
uint64_t MorphCopyCost(const TZanMorph& morph) {
  // Example: 2 bindings, 3 rotation items, one shared function and one private function of
  // CopyCost 4 give 1+2+3+1+4 = 11.
  uint64_t cost = 1 + static_cast<uint64_t>(morph.DynamicParamCount()) +
                  static_cast<uint64_t>(morph.Rotator().GetItemCount());
  for (const TZanMorphFunc* f : morph.Funcs()) cost += f->Owned == 1 ? f->CopyCost() : 1;
  return cost;
}

}  // namespace

uint64_t TZanParticleTemplate::ParticleCost() const {
  // A parameter slot is small next to a morph copy, but every particle's slots are set up at
  // its birth and walked in every frame: weighed by their memory alone (sixteen a unit), a file
  // of a thousand parameters ran about ten times as long as any other file at the limit.
  constexpr uint64_t SlotsPerUnit = 3;
  // Rounded up, with at least one unit: 6 types give (6+2)/3 = 2, and 0 types give 1.
  uint64_t cost = std::max<uint64_t>(1, (ParamTypes.size() + SlotsPerUnit - 1) / SlotsPerUnit);
  if (Effect == nullptr) return cost;
  for (const TZanParticleParamType& type : ParamTypes) {
    // Only cloned types add a morph cost, since a shared morph is not copied per particle. An
    // index that finds no morph adds nothing.
    const TZanMorph* morph = type.ClonedMorph ? Effect->GetMorph(type.MorphIndex) : nullptr;
    if (morph != nullptr) cost += MorphCopyCost(*morph);
  }
  return cost;
}

// A quicksort whose pivot is whatever element stands at the middle position at the time of each
// comparison. The precedence is partial, so another sort would order unrelated morphs otherwise;
// the init morphs run in this order, and the effect files are made for it.
namespace {

// References sourced from the tree do not count, as their indices number the collected morph list,
// not effect morphs.
bool Reads(const TMorphInit& a, const TMorphInit& b) {
  for (const TMorphInitProperty& p : a.Params)
    if (p.ValueKind == TMorphInitProperty::KindMorph && p.ValueSource != TMorphInitProperty::SourceTree &&
        p.ValueMorph == b.MorphIndex)
      return true;
  return false;
}

// Slots targeting the tree are ordered by index and come after own-morph slots. An own-morph slot
// precedes another unless it reads it, so a morph that is read moves ahead of its reader.
bool Precedes(const TMorphInit& a, const TMorphInit& b) {
  if (a.InParamTree && b.InParamTree) return a.MorphIndex < b.MorphIndex;
  if (!a.InParamTree && b.InParamTree) return true;
  return !a.InParamTree && !b.InParamTree && !Reads(a, b);
}

// The mirror of Precedes, taken from the right-hand scan. It keeps b where it is when b targets
// the tree and a does not.
bool Follows(const TMorphInit& b, const TMorphInit& a) {
  if (a.InParamTree && b.InParamTree) return a.MorphIndex < b.MorphIndex;
  if (b.InParamTree && !a.InParamTree) return true;
  return !a.InParamTree && !b.InParamTree && !Reads(a, b);
}

}  // namespace

// Invalid or one-element ranges return at once. Both scans stop at m, so neither passes the pivot
// position.
void TZanParticleTemplate::SortInitMorphs(TMorphInits& inits, int32_t l, int32_t r) {
  if (l < 0 || l >= r || r >= static_cast<int32_t>(inits.size())) return;
  const int32_t m = (l + r) / 2;
  int32_t i = l;
  int32_t j = r;
  do {
    while (i < m && Precedes(inits[static_cast<size_t>(i)], inits[static_cast<size_t>(m)])) ++i;
    while (m < j && Follows(inits[static_cast<size_t>(j)], inits[static_cast<size_t>(m)])) --j;
    if (i <= j) {
      if (i < j) std::swap(inits[static_cast<size_t>(i)], inits[static_cast<size_t>(j)]);
      ++i;
      --j;
    }
  } while (i <= j);
  // The left part is l..j and the right part is i..r. After the crossing they do not overlap.
  if (l < j) SortInitMorphs(inits, l, j);
  if (i < r) SortInitMorphs(inits, i, r);
}

// An effect morph reference in slot k is turned into the earliest earlier own-morph slot with the
// same MorphIndex. The property then reads the particle's own copy, already set up, instead of the
// shared morph. Example: slot 2 reads effect morph 5, and slot 1 owns morph 5, so the reference
// becomes ValueMorph 1 with SourceInitMorph. Slot 0 is skipped, and a matching slot after k is
// never found.
void TZanParticleTemplate::ResolveInitMorphs(TMorphInits& inits) {
  for (size_t k = 1; k < inits.size(); ++k) {
    for (TMorphInitProperty& p : inits[k].Params) {
      if (p.ValueKind != TMorphInitProperty::KindMorph || p.ValueSource != TMorphInitProperty::SourceEffect) continue;
      for (size_t j = 0; j < k; ++j) {
        if (!inits[j].InParamTree && inits[j].MorphIndex == p.ValueMorph) {
          p.ValueMorph = static_cast<int32_t>(j);
          p.ValueSource = TMorphInitProperty::SourceInitMorph;
          break;
        }
      }
    }
  }
}

namespace {

using TMorphList = std::vector<TZanMorph*>;

// Indices outside the collected list give null, which callers skip.
TZanMorph* TreeMorph(const TMorphList& tree, int32_t index) {
  return index >= 0 && index < static_cast<int32_t>(tree.size()) ? tree[static_cast<size_t>(index)] : nullptr;
}

// References a later redefinition of the parameter no longer matches resolve to nothing.
TZanMorph* InitSource(const TMorphInitProperty& p, const TMorphList& tree, const TZanParticleParamType& type,
                      const TZanParticleEffect& effect) {
  // The default case is SourceInitMorph: the index points into the type's init slots, and only
  // their own morphs are returned.
  switch (p.ValueSource) {
    case TMorphInitProperty::SourceTree: return TreeMorph(tree, p.ValueMorph);
    case TMorphInitProperty::SourceEffect: return effect.GetMorph(p.ValueMorph);
    default:
      if (p.ValueMorph < 0 || p.ValueMorph >= static_cast<int32_t>(type.InitMorphs.size())) return nullptr;
      return type.InitMorphs[static_cast<size_t>(p.ValueMorph)].OwnMorph.get();
  }
}

void ApplyInitProperty(const TMorphInitProperty& p, TZanMorph& target, const TMorphList& tree,
                       const TZanParticleParamType& type, const TZanParticleEffect& effect, plat::Tick birthTime) {
  if (p.AtBirth) {
    target.SetTimeOrigin(birthTime);
    return;
  }
  TVector v = p.ValueMin;
  if (p.ValueKind == TMorphInitProperty::KindMorph) {
    TZanMorph* source = InitSource(p, tree, type, effect);
    if (source == nullptr) return;
    v = source->GetValueByDim(birthTime);
  } else if (p.ValueKind == TMorphInitProperty::KindRange) {
    v = {};
    for (int32_t k = 0; k < UsedComponents(type.Dim); ++k) {
      const double lo = p.ValueMin[k];
      v[k] = static_cast<float>(lo + RandomReal() * (static_cast<double>(p.ValueMax[k]) - lo));
    }
  }
  target.SetPropertyVector(p.PropCode, v, p.FuncIndex, p.ParamIndex);
}

void ApplyInitMorphs(const TZanParticleParamType& type, const TMorphList& tree, const TZanParticleEffect& effect,
                     plat::Tick birthTime) {
  // Runs in list order, so a slot read by a later one has its properties written first.
  for (const TMorphInit& init : type.InitMorphs) {
    TZanMorph* target = init.InParamTree ? TreeMorph(tree, init.MorphIndex) : init.OwnMorph.get();
    if (target == nullptr) continue;
    for (const TMorphInitProperty& p : init.Params) ApplyInitProperty(p, *target, tree, type, effect, birthTime);
  }
}

// Writes the parameter a new particle gets for type into param, whose own morph copy, where it
// has one, is written over rather than made again.
void MakeParam(TZanParticleParam& param, const TZanParticleParamType& type, int32_t position,
               const TZanParticleEffect* effect, plat::Tick birthTime, TMorphList& tree) {
  // param may come from a dead particle, so its morph pointer and value are cleared first. Its own
  // copy is dropped unless this type still clones an existing morph.
  param.Morph = nullptr;
  param.Value = {};
  TZanMorph* shared = effect != nullptr && type.MorphIndex >= 0 ? effect->GetMorph(type.MorphIndex) : nullptr;
  if (shared == nullptr || !type.ClonedMorph) param.OwnedMorph.reset();
  if (shared == nullptr) {
    param.Value = DefaultParamValue(position);
    return;
  }
  // A copy is written over in place only when it uses this effect's libraries and holds the shared
  // morph's contents. The birth time and Init then redraw its random bindings, and Init's result
  // is not checked.
  if (type.ClonedMorph) {
    if (param.OwnedMorph && param.OwnedMorph->FuncLib == effect->Functions.get() &&
        param.OwnedMorph->MorphLib == effect->Morphs.get() && param.OwnedMorph->HoldsContentsOf(*shared))
      param.OwnedMorph->AssignKeepingContents(*shared);
    else
      param.OwnedMorph = CopyMorphInto(*shared, effect);
    param.OwnedMorph->SetTimeOrigin(birthTime);
    param.OwnedMorph->Init();
    param.Morph = param.OwnedMorph.get();
  } else {
    param.Morph = shared;
  }
  // The tree is rebuilt per type: descendants deepest first, then the morph itself, which is the
  // order that tree indices of init slots refer to. For a shared morph the tree holds the effect's
  // own morphs, so properties aimed at the tree change them for every particle.
  if (!type.InitMorphs.empty()) {
    tree.clear();
    TZanMorph::CollectMorphs(param.Morph, tree);
    ApplyInitMorphs(type, tree, *effect, birthTime);
  }
}

}  // namespace

// system is not read. tree is scratch space for MakeParam, which RenewParticle lets callers reuse.
std::unique_ptr<TZanParticle> CreateParticle(TZanParticleTemplate* particleTemplate, plat::Tick birthTime,
                                             [[maybe_unused]] TZanParticleSystem* system) {
  auto particle = std::make_unique<TZanParticle>();
  std::vector<TZanMorph*> tree;
  RenewParticle(*particle, particleTemplate, birthTime, tree);
  return particle;
}

// Reuses the particle and its parameter storage. Surplus parameters are dropped by the resize, and
// the others are written over by MakeParam.
void RenewParticle(TZanParticle& particle, TZanParticleTemplate* particleTemplate, plat::Tick birthTime,
                   std::vector<TZanMorph*>& tree) {
  // As a new particle: no system yet, so that the birth time below moves no morph.
  particle.System = nullptr;
  particle.TimeShift = 0;
  particle.Dead = false;
  if (particleTemplate == nullptr) {
    particle.Params.clear();
  } else {
    particle.Params.resize(particleTemplate->ParamTypes.size());
    for (int32_t i = 0; i < particleTemplate->GetParamTypeCount(); ++i)
      MakeParam(particle.Params[static_cast<size_t>(i)], particleTemplate->ParamTypes[static_cast<size_t>(i)], i,
                particleTemplate->Effect, birthTime, tree);
  }
  // With System null this only sets the times, as MakeParam has already set the origins of the
  // copies.
  particle.SetBirthTime(birthTime);
}

TZanParticle::TZanParticle() { SetDefaultName(); }

TZanParticle::~TZanParticle() = default;

int32_t TZanParticle::AddParam(TZanParticleParam param) {
  Params.push_back(std::move(param));
  return GetParamCount() - 1;
}

// An index out of range returns a shared empty parameter.
const TZanParticleParam& TZanParticle::GetParam(int32_t index) const {
  static const TZanParticleParam empty;
  if (index < 0 || index >= GetParamCount()) return empty;
  return Params[static_cast<size_t>(index)];
}

// The type comes from the current system's template, not from the template that made the particle,
// and is null without a system.
const TZanParticleParamType* TZanParticle::TypeAt(int32_t index) const {
  if (System == nullptr || System->Template == nullptr) return nullptr;
  if (index < 0 || index >= System->Template->GetParamTypeCount()) return nullptr;
  return &System->Template->ParamTypes[static_cast<size_t>(index)];
}

// Without a system the first lookup gives null and the search ends at -1.
int32_t TZanParticle::IndexOfParam(std::string_view name) const {
  for (int32_t i = 0; i < GetParamCount(); ++i) {
    const TZanParticleParamType* type = TypeAt(i);
    if (type == nullptr) return -1;
    if (SameText(type->Name, name)) return i;
  }
  return -1;
}

// Only the particle's own copies are moved. Shared morphs get BirthTime from UpdateParam in every
// frame, as many particles use them.
void TZanParticle::SetBirthTime(plat::Tick time) {
  BirthTime = time;
  CurrentTime = time;
  if (System == nullptr) return;
  for (TZanParticleParam& param : Params)
    if (param.OwnedMorph) param.OwnedMorph->SetTimeOrigin(time);
}

// Only the position parameter of a cloned type gets the shift here. A shared position morph gets
// it in UpdateParam.
void TZanParticle::SetTimeShift(int32_t shift) {
  TimeShift = shift;
  if (System == nullptr || Params.empty()) return;
  const TZanParticleParamType* type = TypeAt(0);
  if (type != nullptr && type->ClonedMorph && Params[0].Morph != nullptr) Params[0].Morph->SetTimeShift(shift);
}

TVector TZanParticle::ValueAt(int32_t index) const { return GetParam(index).Value; }
TVector TZanParticle::GetPosition() const { return ValueAt(TZanParticleTemplate::ParamPosition); }
// Index 1 is Alpha in the constructor's order. A particle with fewer than two parameters reads 0.
float TZanParticle::GetAlpha() const { return GetParamCount() < 2 ? 0.0f : Params[1].Value.X; }
void TZanParticle::SetAlpha(float value) {
  if (GetParamCount() >= 2) Params[1].Value.X = value;
}
TVector TZanParticle::GetColor() const { return ValueAt(TZanParticleTemplate::ParamColor); }
float TZanParticle::GetColorValue() const { return ValueAt(TZanParticleTemplate::ParamColorValue).X; }
// The frame value is rounded to the nearest integer.
int32_t TZanParticle::GetFrame() const { return RoundToInt32(ValueAt(TZanParticleTemplate::ParamFrame).X); }
TVector TZanParticle::GetSize() const { return ValueAt(TZanParticleTemplate::ParamSize); }

// False when the value left its live range: the particle is dead and the update ends.
bool TZanParticle::UpdateParam(int32_t index, const TZanParticleParamType& type) {
  // The shared morph is reset to this particle's birth time and shift before each evaluation,
  // because the last particle that evaluated it left its own values there.
  TZanParticleParam& param = Params[static_cast<size_t>(index)];
  TZanMorph& morph = *param.Morph;
  if (!type.ClonedMorph) {
    morph.SetTimeOrigin(BirthTime);
    if (index == 0) morph.SetTimeShift(TimeShift);
  }
  // A count set in code outside 1..3 evaluates nothing, and the loops below stop at Z.
  const int32_t dim = UsedComponents(type.Dim);
  if (type.Dim == 1) {
    param.Value.X = morph.GetValue1D(CurrentTime).X;
  } else if (type.Dim == 2) {
    // Two components from a three-component morph go through the screen projection instead of the
    // first two components.
    const TVector v = morph.Dim() == 3 ? morph.GetScreenPos(CurrentTime) : morph.GetValue2D(CurrentTime);
    param.Value.X = v.X;
    param.Value.Y = v.Y;
  } else if (type.Dim == 3) {
    param.Value = morph.GetValue3D(CurrentTime);
  }
  for (int32_t k = 0; k < dim; ++k) {
    // Dead is rewritten each round and stays false only if every used component is inside the
    // range. Example: a live range of (-10,-10)..(10,10) and a value of (5,12) fail on Y. The
    // check comes before the system offset, so ranges are in system-local units.
    Dead = type.HasLiveValue && (param.Value[k] < type.LiveMin[k] || param.Value[k] > type.LiveMax[k]);
    if (Dead) return false;
  }
  // Only the position parameter is moved by the system's position.
  if (index == 0)
    for (int32_t k = 0; k < dim; ++k) param.Value[k] += System->Position[k];
  return true;
}

// The first dead parameter ends the update, and later parameters keep last frame's values.
// Parameters without a morph keep their value.
void TZanParticle::Update(plat::Tick time) {
  CurrentTime = time;
  if (System == nullptr) return;
  for (int32_t i = 0; i < GetParamCount(); ++i) {
    if (Params[static_cast<size_t>(i)].Morph == nullptr) continue;
    const TZanParticleParamType* type = TypeAt(i);
    if (type == nullptr) continue;
    if (!UpdateParam(i, *type)) return;
  }
}

// Morphs are resolved through this particle's system and template. Without a system only the
// values and times are copied, and every parameter is left without a morph.
bool TZanParticle::Assign(const TZanBaseObject* source) {
  if (source == this) return true;
  if (!TZanBaseObject::Assign(source)) return false;
  const auto* other = dynamic_cast<const TZanParticle*>(source);
  if (other == nullptr) return false;
  BirthTime = other->BirthTime;
  CurrentTime = other->CurrentTime;
  TimeShift = other->TimeShift;
  Dead = other->Dead;
  const TZanParticleEffect* effect = System != nullptr ? System->Effect : nullptr;
  TZanParticleParams params(other->Params.size());
  for (int32_t i = 0; i < static_cast<int32_t>(params.size()); ++i) {
    const TZanParticleParam& from = other->Params[static_cast<size_t>(i)];
    TZanParticleParam& to = params[static_cast<size_t>(i)];
    to.Value = from.Value;
    const TZanParticleParamType* type = TypeAt(i);
    if (type == nullptr) continue;
    // The copy lives in this particle's effect: the source's effect may go first.
    if (type->ClonedMorph) {
      // A cloned type whose source has no morph leaves this parameter without one too.
      if (from.Morph == nullptr) continue;
      to.OwnedMorph = CopyMorphInto(*from.Morph, effect);
      to.Morph = to.OwnedMorph.get();
    } else if (effect != nullptr) {
      to.Morph = effect->GetMorph(type->MorphIndex);
    }
  }
  Params = std::move(params);
  return true;
}
