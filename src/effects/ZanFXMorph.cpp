/*
 * Evaluates a morph: the weighted sum of its morph functions at a local time, which is then
 * scaled, rotated and moved. A TZanRotator builds a 4x4 matrix as the product of per-axis items
 * read from a pattern, some with angles bound to rotation parameters 1 to 3. Dynamic params bind a
 * target (position, rotation, scale, start time or a function parameter) to a random range, a
 * constant or a child morph's value. Init applies them once, and GetValue applies the child-bound
 * ones again on every call. Functions and child morphs are found by name in FuncLib and MorphLib,
 * and the morph keeps plain pointers to the shared ones.
 */
#include "effects/ZanFXMorph.h"

#include <cmath>
#include <typeinfo>

#include "core/Numbers.h"
#include "core/Random.h"
#include "core/TextUtils.h"
#include "core/ZanLogEngine.h"
#include "core/ZanParser.h"
#include "effects/ZanFXErrors.h"
#include "effects/ZanFXLib.h"

namespace {

// Index 0 is X, 1 is Y and any other index is Z.
float& Component(TVector& v, int32_t i) { return i == 0 ? v.X : (i == 1 ? v.Y : v.Z); }
float Component(const TVector& v, int32_t i) { return i == 0 ? v.X : (i == 1 ? v.Y : v.Z); }

bool IsBaseAxis(char axis) {
  switch (axis) {
    case 'X': case 'x': case 'Y': case 'y': case 'Z': case 'z':
      return true;
    default:
      return false;
  }
}

// The local time of a morph counts forward from its origin and wraps like the tick it comes from.
uint32_t LocalTime(plat::Tick time, plat::Tick origin, int32_t startTime, int32_t timeShift) {
  // All terms are unsigned, so a negative start time or shift subtracts modulo 2^32. Example: 1500
  // ms elapsed, start time 500 and shift -200 give 1800.
  return plat::ElapsedMs(time, origin) + static_cast<uint32_t>(startTime) +
         static_cast<uint32_t>(timeShift);
}

// A range too short to draw from counts as a constant.
uint8_t KindOfRange(const TVector& min, const TVector& max, int32_t dim) {
  double distanceSqr = 0.0;
  for (int32_t i = 0; i < dim; ++i) {
    const double d = static_cast<double>(Component(max, i)) - Component(min, i);
    distanceSqr += d * d;
  }
  // The threshold is a distance of 1e-6. Example: min (0, 0) and max (0, 5e-7) give 2.5e-13, which
  // counts as a constant.
  return distanceSqr < 1e-12 ? TZanMorph::KindConstant : TZanMorph::KindRange;
}

}  // namespace

TZanRotator::TZanRotator() { SetDefaultName(); }

bool TZanRotator::Assign(const TZanBaseObject* source) {
  if (!TZanBaseObject::Assign(source)) return false;
  const auto* other = dynamic_cast<const TZanRotator*>(source);
  if (other == nullptr) return false;
  FItems = other->FItems;
  FMatrix = other->FMatrix;
  return true;
}

void TZanRotator::AddItem(char axis, uint8_t paramIdx, float angle, float x, float y, float z) {
  if (!IsBaseAxis(axis))
    throw EZanFXError("[TZanRotator.AddItem]: Invalid base axis value \"" + std::string(1, axis) + "\"");
  TZanRotationItem item;
  item.Axis = axis;
  item.Angle = angle;
  item.ParamIdx = paramIdx;
  item.Matrix = AxisRotationMatrix4(axis, angle, x, y, z);
  // Walks back over the items whose Next still holds the max value and points them at the new
  // item's index. Example: after X[1] and Y, adding Z[2] sets the Next of both X and Y to 2; an
  // item with no parameter links nothing.
  if (paramIdx != 0) {
    for (auto it = FItems.rbegin(); it != FItems.rend() && it->Next == std::numeric_limits<int32_t>::max(); ++it)
      it->Next = static_cast<int32_t>(FItems.size());
  }
  // The product grows by one factor, in the order UpdateMatrix multiplies: a long pattern
  // would otherwise cost the square of its length.
  FMatrix = FItems.empty() ? item.Matrix : MatrixMul4(FMatrix, item.Matrix);
  FItems.push_back(item);
}

// Only the items go. FMatrix keeps the old product until the next AddItem, which replaces it
// because the list is then empty.
void TZanRotator::Clear() { FItems.clear(); }

void TZanRotator::SetParams(float p1, float p2, float p3) {
  const float params[3] = {p1, p2, p3};
  bool changed = false;
  for (TZanRotationItem& item : FItems) {
    // Items with no parameter keep their fixed angle; the others take p1, p2 or p3 by ParamIdx.
    if (item.ParamIdx < 1 || item.ParamIdx > 3) continue;
    item.Angle = params[item.ParamIdx - 1];
    // The translation lives in the fourth row and survives the new angle.
    item.Matrix = AxisRotationMatrix4(item.Axis, item.Angle, item.Matrix[12], item.Matrix[13], item.Matrix[14]);
    changed = true;
  }
  // The whole product is rebuilt, since any factor may have changed.
  if (changed) UpdateMatrix();
}

void TZanRotator::UpdateMatrix() {
  if (FItems.empty()) return;
  // Multiplies left to right in item order, the same order AddItem builds in, so both give the
  // same matrix.
  TMatrix4 product = FItems.front().Matrix;
  for (size_t i = 1; i < FItems.size(); ++i) product = MatrixMul4(product, FItems[i].Matrix);
  FMatrix = product;
}

void TZanRotator::SetRotationPattern(std::string_view text) {
  Clear();
  if (text.empty()) return;
  TVector translation{};
  // Fields are split on ";". Example: "X[1]; Y=0.5" gives an X item bound to parameter 1 with
  // angle 0 and a Y item fixed at 0.5.
  for (const std::string& field : SplitString(LineBreaksToSpaces(text), ";", false)) {
    const std::string part(Trim(field));
    if (part.empty()) continue;
    // A bracketed field is not an item: it sets the translation that every later item gets, until
    // the next such field.
    if (part.find('(') != std::string::npos) {
      translation = StrToVect("(" + GetStrBetween(part, "(", ")") + ")");
      continue;
    }
    uint8_t paramIdx = 0;
    float angle = 0.0f;
    // The search starts at 1, so the axis letter at 0 is skipped.
    const size_t open = part.find('[', 1);
    if (open != std::string::npos) {
      const int32_t index = StrictStrToInt(GetStrBetween(part, "[", "]", static_cast<int32_t>(open) + 1));
      if (index < 1 || index > 3)
        throw EZanFXError("[TZanRotator.SetRotationPattern]: Invalid rotation pattern parameter index");
      paramIdx = static_cast<uint8_t>(index);
    }
    const size_t equals = part.find('=', 1);
    if (equals != std::string::npos) angle = static_cast<float>(StrictStrToFloat(part.substr(equals + 1)));
    // A bad axis letter throws from AddItem, and items added before the failing field stay in the
    // rotator.
    AddItem(part[0], paramIdx, angle, translation.X, translation.Y, translation.Z);
  }
}

// FuncLib and MorphLib start at the global libraries, and CreateMorph keeps them when it is given
// nullptr.
TZanMorph::TZanMorph()
    : FuncLib(&GlobalFunctionsLibrary()),
      MorphLib(&GlobalMorphsLibrary()),
      FMatrix(Matrix4Identity()),
      FRotator(std::make_unique<TZanRotator>()) {
  SetDefaultName();
}

TZanMorph::~TZanMorph() = default;

std::unique_ptr<TZanMorph> TZanMorph::CreateNamed(std::string_view name, int32_t dim) {
  auto morph = std::make_unique<TZanMorph>();
  morph->SetName(name);
  morph->SetDim(dim);
  return morph;
}

void TZanMorph::SetDim(int32_t dim) {
  // The same dim, or one outside 1 to 3, leaves everything as it was.
  if (dim == FDim || dim < 1 || dim > 3) return;
  FDim = static_cast<uint8_t>(dim);
  if (dim != 3) return;
  // Dim 3 resets the rotator to X, Y and Z items bound to parameters 1, 2 and 3, so SetRotation(v)
  // sets their angles from v.X, v.Y and v.Z.
  FRotator->Clear();
  FRotator->AddItem('X', 1, 0.0f, 0.0f, 0.0f, 0.0f);
  FRotator->AddItem('Y', 2, 0.0f, 0.0f, 0.0f, 0.0f);
  FRotator->AddItem('Z', 3, 0.0f, 0.0f, 0.0f, 0.0f);
  FMatrix = FRotator->Matrix();
}

void TZanMorph::SetTimeOrigin(plat::Tick origin) {
  FTimeOrigin = origin;
  // Children follow recursively; AddChildMorph keeps the graph free of cycles, so this ends.
  for (TChildMorph& child : FChildMorphs) child.Morph->SetTimeOrigin(origin);
}

void TZanMorph::SetStartTime(int32_t ms) {
  FStartTime = ms;
  for (TChildMorph& child : FChildMorphs) child.Morph->SetStartTime(ms);
}

void TZanMorph::SetRotationPattern(std::string_view text) {
  if (FDim != 3) return;
  FRotator->SetRotationPattern(text);
  // The flag is set only when the pattern gave items, so an empty pattern leaves it as it was.
  if (FRotator->GetItemCount() > 0) FHasRotation = 1;
}

void TZanMorph::SetPosition(const TVector& v) {
  FPosition = v;
  FHasPosition = 1;
}

void TZanMorph::SetScale(const TVector& v) {
  FScale = v;
  FHasScale = 1;
}

void TZanMorph::SetRotation(const TVector& v) {
  if (FDim == 3) {
    // The rotator's matrix is copied because GetValue multiplies by FMatrix.
    FRotator->SetParams(v.X, v.Y, v.Z);
    FMatrix = FRotator->Matrix();
  } else {
    // Below Dim 3 only v.X is used, as the plane angle.
    SetRotationAngle(v.X);
  }
  FHasRotation = 1;
}

void TZanMorph::SetRotationAngle(float angle) {
  FRotation = angle;
  // The cosine and sine are cached, so GetValue needs no trigonometry for Dim 1 and 2.
  FRotationCos = std::cos(static_cast<double>(angle));
  FRotationSin = std::sin(static_cast<double>(angle));
}

void TZanMorph::ApplyToTarget(int32_t type, int32_t funcIdx, int32_t paramIdx, const TVector& value) {
  switch (type) {
    case TypePosition: SetPosition(value); break;
    case TypeRotation: SetRotation(value); break;
    case TypeScale: SetScale(value); break;
    // The value's X is in seconds. Example: 1.25 becomes 1250 ms.
    case TypeStartTime: SetStartTime(RoundToInt32(static_cast<double>(value.X) * 1000.0)); break;
    case TypeFuncParam:
      // An unknown funcIdx is ignored; a bad paramIdx throws from the function's SetParam.
      if (TZanMorphFunc* f = GetFunc(funcIdx)) f->SetParam(paramIdx, VectorValues(value));
      break;
    default: break;
  }
}

void TZanMorph::ApplyDuringPlay(int32_t type, int32_t funcIdx, int32_t paramIdx, const TVector& value) noexcept {
  // Errors become log entries, so a bad binding skips only its own target and this call never
  // throws a std::exception.
  try {
    ApplyToTarget(type, funcIdx, paramIdx, value);
  } catch (const std::exception& e) {
    LogEngine().AddError(e.what());
  }
}

void TZanMorph::SetPropertyVector(int32_t propCode, const TVector& value, int32_t funcIdx, int32_t paramIdx) {
  if (propCode >= 0) {
    // A non-negative code is an index into the bindings and is applied with that binding's target;
    // indices past the end are ignored.
    if (propCode >= DynamicParamCount()) return;
    const TZanDynamicParam& binding = FDynamicParams[propCode];
    ApplyDuringPlay(binding.Type, binding.FuncIdx, binding.ParamIdx, value);
    return;
  }
  // Codes below PropFuncParam are ignored, so PropFuncParam is the lowest code accepted; funcIdx
  // and paramIdx only count for a function parameter.
  if (propCode < PropFuncParam) return;
  // -1..-5 map onto the binding types 0..4.
  ApplyDuringPlay(-propCode - 1, funcIdx, paramIdx, value);
}

int32_t TZanMorph::AddFunc(TZanMorphFunc* f) {
  // A function of another Dim is refused. No ownership is taken and duplicates are not checked, so
  // a function added twice counts twice in GetValue.
  if (f == nullptr || f->Dim != FDim) return -1;
  FFuncs.push_back(f);
  return GetFuncCount() - 1;
}

int32_t TZanMorph::AddFuncClone(const TZanMorphFunc* f) {
  if (f == nullptr) return -1;
  std::unique_ptr<TZanBaseObject> object = f->NewSameClass();
  auto* copy = dynamic_cast<TZanMorphFunc*>(object.get());
  // If the copy is not a morph function or Assign fails, the unique_ptr frees it on return.
  if (copy == nullptr || !copy->Assign(f)) return -1;
  copy->Owned = 1;
  const int32_t index = AddFunc(copy);
  if (index >= 0) {
    // Ownership moves to FOwnedFuncs only after AddFunc has accepted the copy; a copy refused for
    // its Dim is freed on return.
    object.release();
    FOwnedFuncs.emplace_back(copy);
  }
  return index;
}

int32_t TZanMorph::AddFuncByName(std::string_view name) {
  if (FuncLib == nullptr) return -1;
  // A missing name gives nullptr from the library lookup, and AddFunc turns that into -1.
  return AddFunc(GetFuncFromLib(FuncLib, FuncLib->IndexOf(name)));
}

int32_t TZanMorph::AddFuncCloneByName(std::string_view name) {
  if (FuncLib == nullptr) return -1;
  // The clone copies the library item, so later changes to its parameters stay in this morph.
  return AddFuncClone(GetFuncFromLib(FuncLib, FuncLib->IndexOf(name)));
}

TZanMorphFunc* TZanMorph::GetFunc(int32_t index) const {
  if (index < 0 || index >= GetFuncCount()) return nullptr;
  return FFuncs[index];
}

int32_t TZanMorph::IndexOfFunc(std::string_view name) const {
  for (int32_t i = 0; i < GetFuncCount(); ++i)
    if (SameText(FFuncs[i]->Name(), name)) return i;
  return -1;
}

// A morph that is its own descendant would recurse without end in every walk over children.
bool TZanMorph::Reaches(const TZanMorph* target) const {
  if (this == target) return true;
  for (const TChildMorph& child : FChildMorphs)
    if (child.Morph->Reaches(target)) return true;
  return false;
}

int32_t TZanMorph::AddChildMorph(std::string_view name) {
  if (name.empty()) return -1;
  // An existing slot of that name is shared, so several bindings can read one child.
  const int32_t existing = IndexOfChildMorph(name);
  if (existing >= 0) return existing;
  if (MorphLib == nullptr) return -1;
  TZanMorph* morph = GetMorphFromLib(MorphLib, MorphLib->IndexOf(name));
  if (morph == nullptr) return -1;
  // Reaches(this) is also true when morph is this morph itself, so a morph cannot follow itself.
  if (morph->Reaches(this)) {
    LogEngine().AddError("[TZanMorph.AddChildMorph]: Morph \"" + Name() + "\" cannot follow \"" + morph->Name() +
                         "\", which depends on it");
    return -1;
  }
  // The slot's Value starts as the default vector and is filled by Init or GetValue.
  FChildMorphs.push_back({morph, TVector{}});
  return static_cast<int32_t>(FChildMorphs.size()) - 1;
}

int32_t TZanMorph::IndexOfChildMorph(std::string_view name) const {
  for (size_t i = 0; i < FChildMorphs.size(); ++i)
    if (SameText(FChildMorphs[i].Morph->Name(), name)) return static_cast<int32_t>(i);
  return -1;
}

int32_t TZanMorph::AddDynamicParam(int32_t type, const TVector& min, const TVector& max, std::string_view childName,
                                   int32_t funcIdx, int32_t paramIdx) {
  // The key is (type, funcIdx, paramIdx): a second call with the same key returns the first
  // binding and ignores the new range and child.
  const int32_t existing = FindDynamicParam(type, funcIdx, paramIdx);
  if (existing >= 0) return existing;
  TZanDynamicParam binding;
  binding.Type = type;
  binding.FuncIdx = funcIdx;
  binding.ParamIdx = paramIdx;
  binding.Source.Min = min;
  binding.Source.Max = max;
  // The kind is judged over the first Dim components only.
  binding.Source.Kind = KindOfRange(min, max, FDim);
  if (!childName.empty()) {
    const int32_t slot = AddChildMorph(childName);
    // A child name that cannot be added leaves the binding on its range, with no error.
    if (slot >= 0) {
      binding.Source.Child = slot;
      binding.Source.Kind = KindChild;
      // FChildCount counts child-bound bindings, not slots; GetValue only tests it for zero.
      ++FChildCount;
    }
  }
  FDynamicParams.push_back(binding);
  return DynamicParamCount() - 1;
}

int32_t TZanMorph::FindDynamicParam(int32_t type, int32_t funcIdx, int32_t paramIdx) const {
  for (int32_t i = 0; i < DynamicParamCount(); ++i) {
    const TZanDynamicParam& b = FDynamicParams[i];
    if (b.Type == type && b.FuncIdx == funcIdx && b.ParamIdx == paramIdx) return i;
  }
  return -1;
}

TVector TZanMorph::ChildValueAt(TZanMorph& child, plat::Tick time, const TVector& previous) {
  const TVector v = child.GetValue(child.FDim, time, false);
  TVector result = previous;
  // Only the child's own Dim components replace those of previous. Example: a Dim 1 child at 4
  // over (1, 2, 3) gives (4, 2, 3).
  for (int32_t i = 0; i < child.FDim; ++i) Component(result, i) = Component(v, i);
  return result;
}

void TZanMorph::UpdateChildParams(plat::Tick time) {
  // Each slot is evaluated once per call however many bindings read it, and each child's GetValue
  // updates its own children first.
  for (TChildMorph& slot : FChildMorphs) slot.Value = ChildValueAt(*slot.Morph, time, slot.Value);
  for (const TZanDynamicParam& binding : FDynamicParams) {
    if (binding.Source.Child < 0 || binding.Source.Child >= static_cast<int32_t>(FChildMorphs.size())) continue;
    ApplyDuringPlay(binding.Type, binding.FuncIdx, binding.ParamIdx, FChildMorphs[binding.Source.Child].Value);
  }
}

TVector TZanMorph::GetValue(int32_t n, plat::Tick time, bool derivative) {
  // Children go first because their bindings can change this morph's start time or function
  // parameters, which the local time and the sums below read.
  if (FChildCount != 0) UpdateChildParams(time);
  const uint32_t t = LocalTime(time, FTimeOrigin, FStartTime, FTimeShift);
  TVector r{};
  for (const TZanMorphFunc* f : FFuncs) {
    const TVector v = f->GetValue(t, derivative);
    // Only the first n components are summed, each scaled by the function's Weight; the rest keep
    // r's initial value.
    for (int32_t i = 0; i < n; ++i) Component(r, i) += f->Weight * Component(v, i);
  }
  // Scale, then rotation, then position: scaling and turning act about the origin before the move.
  if (FHasScale != 0)
    for (int32_t i = 0; i < n; ++i) Component(r, i) *= Component(FScale, i);
  if (FHasRotation != 0) {
    if (n == 1) {
      // With one component the rotation can only scale X by the cosine.
      r.X = static_cast<float>(r.X * FRotationCos);
    } else if (n == 2) {
      const double x = r.X;
      const double y = r.Y;
      // Example: angle pi/2 takes (1, 0) to (0, -1).
      r.X = static_cast<float>(x * FRotationCos + y * FRotationSin);
      r.Y = static_cast<float>(-x * FRotationSin + y * FRotationCos);
    } else {
      // Three or more components use the matrix taken from the rotator.
      r = VectorMulMatrix4(r, FMatrix);
    }
  }
  if (FHasPosition != 0)
    for (int32_t i = 0; i < n; ++i) Component(r, i) += Component(FPosition, i);
  return r;
}

TVector TZanMorph::GetScreenPos(plat::Tick time, bool derivative) {
  // The 3D value is projected with CameraDistance and the viewport centre.
  return ProjectPoint(GetValue3D(time, derivative), CameraDistance, static_cast<float>(ViewportCX),
                      static_cast<float>(ViewportCY));
}

bool TZanMorph::Init() {
  if (!TZanBaseObject::Init()) return false;
  // The sum is done in 64 bits, so start time plus shift cannot overflow before it reaches the
  // tick.
  const plat::Tick at = FTimeOrigin + (int64_t{FStartTime} + FTimeShift);
  // Children are initialised and evaluated at this morph's start before any binding reads them,
  // and a failing child fails this Init.
  for (TChildMorph& slot : FChildMorphs) {
    if (!slot.Morph->Init()) return false;
    slot.Value = ChildValueAt(*slot.Morph, at, slot.Value);
  }
  for (const TZanDynamicParam& binding : FDynamicParams) {
    // A constant binding takes Min as it is.
    TVector v = binding.Source.Min;
    if (binding.Source.Kind == KindRange) {
      // Each of the first Dim components is drawn between Min and Max through RandomReal, and
      // later components keep Min.
      for (int32_t i = 0; i < FDim; ++i) {
        const double lo = Component(binding.Source.Min, i);
        Component(v, i) = static_cast<float>(lo + RandomReal() * (Component(binding.Source.Max, i) - lo));
      }
    } else if (binding.Source.Kind == KindChild) {
      // A binding whose child slot is out of range is skipped.
      if (binding.Source.Child < 0 || binding.Source.Child >= static_cast<int32_t>(FChildMorphs.size())) continue;
      v = FChildMorphs[binding.Source.Child].Value;
    }
    // Errors are logged, and the remaining bindings still apply.
    ApplyDuringPlay(binding.Type, binding.FuncIdx, binding.ParamIdx, v);
  }
  return true;
}

void TZanMorph::ClearContents() {
  // Settings such as position, rotation and scale are kept; Assign copies them separately.
  FFuncs.clear();
  FOwnedFuncs.clear();
  FDynamicParams.clear();
  FChildMorphs.clear();
  FChildCount = 0;
}

bool TZanMorph::Assign(const TZanBaseObject* source) {
  // The early return is needed because ClearContents below would otherwise empty the source too.
  if (source == this) return true;
  if (!TZanBaseObject::Assign(source)) return false;
  const auto* other = dynamic_cast<const TZanMorph*>(source);
  if (other == nullptr) return false;
  ClearContents();
  AssignSettings(*other);
  // Functions are looked up again by name in this morph's FuncLib. Shared ones are referenced,
  // owned ones are cloned from the library item rather than from the source's copy, and names that
  // are missing or of another Dim are dropped.
  for (const TZanMorphFunc* f : other->FFuncs) {
    if (f->Owned == 1)
      AddFuncCloneByName(f->Name());
    else
      AddFuncByName(f->Name());
  }
  for (const TZanDynamicParam& b : other->FDynamicParams) {
    const bool hasChild = b.Source.Child >= 0 && b.Source.Child < static_cast<int32_t>(other->FChildMorphs.size());
    // Child slots are rebuilt by name through MorphLib, in the order the bindings first name them.
    const std::string childName = hasChild ? other->FChildMorphs[b.Source.Child].Morph->Name() : std::string();
    // AddDynamicParam also works out Kind and FChildCount again.
    AddDynamicParam(b.Type, b.Source.Min, b.Source.Max, childName, b.FuncIdx, b.ParamIdx);
  }
  return true;
}

void TZanMorph::AssignSettings(const TZanMorph& source) {
  // FDim is copied directly, not through SetDim, so the rotator is not reset here; the source's
  // rotator items replace it below.
  FDim = source.FDim;
  FTimeOrigin = source.FTimeOrigin;
  FStartTime = source.FStartTime;
  FTimeShift = source.FTimeShift;
  ViewportCX = source.ViewportCX;
  ViewportCY = source.ViewportCY;
  CameraDistance = source.CameraDistance;
  FPosition = source.FPosition;
  FHasPosition = source.FHasPosition;
  // Set through SetRotationAngle so the cached cosine and sine match the angle.
  SetRotationAngle(source.FRotation);
  FMatrix = source.FMatrix;
  FRotator->Assign(source.FRotator.get());
  FHasRotation = source.FHasRotation;
  FScale = source.FScale;
  FHasScale = source.FHasScale;
}

// Follows Assign step by step: the functions it would find by name in this morph's library
// (those missing or of another Dim are left out), the bindings in order, and the child slots
// in the order the bindings first name them.
bool TZanMorph::HoldsContentsOf(const TZanMorph& source) const {
  // True means the same shape Assign would build from source. AssignKeepingContents relies on it
  // because it indexes FOwnedFuncs and FDynamicParams by position without checks.
  if (&source == this || FuncLib == nullptr || MorphLib == nullptr) return false;
  size_t at = 0;
  size_t owned = 0;
  for (const TZanMorphFunc* f : source.FFuncs) {
    const TZanMorphFunc* item = GetFuncFromLib(FuncLib, FuncLib->IndexOf(f->Name()));
    if (item == nullptr || item->Dim != source.FDim) continue;
    if (at >= FFuncs.size()) return false;
    const TZanMorphFunc* mine = FFuncs[at];
    if (f->Owned == 1) {
      // An owned copy must be the next entry in FOwnedFuncs and of the library item's class, as
      // AddFuncClone made it.
      if (owned >= FOwnedFuncs.size() || mine != FOwnedFuncs[owned].get() || typeid(*mine) != typeid(*item))
        return false;
      ++owned;
    } else if (mine != item) {
      return false;
    }
    ++at;
  }
  // Extra functions or extra owned copies here mean Assign would have built a different list.
  if (at != FFuncs.size() || owned != FOwnedFuncs.size()) return false;
  if (FDynamicParams.size() != source.FDynamicParams.size()) return false;
  int32_t nextSlot = 0;
  for (size_t i = 0; i < FDynamicParams.size(); ++i) {
    const TZanDynamicParam& mine = FDynamicParams[i];
    const TZanDynamicParam& theirs = source.FDynamicParams[i];
    if (mine.Type != theirs.Type || mine.FuncIdx != theirs.FuncIdx || mine.ParamIdx != theirs.ParamIdx ||
        !(mine.Source.Min == theirs.Source.Min) || !(mine.Source.Max == theirs.Source.Max))
      return false;
    const bool theirChild =
        theirs.Source.Child >= 0 && theirs.Source.Child < static_cast<int32_t>(source.FChildMorphs.size());
    if (!theirChild) {
      if (mine.Source.Child != -1) return false;
      continue;
    }
    // A binding may reuse an earlier slot or open the next one; a jump past nextSlot cannot come
    // from Assign.
    if (mine.Source.Child < 0 || mine.Source.Child > nextSlot) return false;
    if (mine.Source.Child == nextSlot) {
      if (static_cast<size_t>(nextSlot) >= FChildMorphs.size()) return false;
      const std::string& name = source.FChildMorphs[theirs.Source.Child].Morph->Name();
      // A new slot must hold the very morph that MorphLib gives for the source child's name.
      if (FChildMorphs[nextSlot].Morph != GetMorphFromLib(MorphLib, MorphLib->IndexOf(name))) return false;
      ++nextSlot;
    } else if (!SameText(FChildMorphs[mine.Source.Child].Morph->Name(),
                         source.FChildMorphs[theirs.Source.Child].Morph->Name())) {
      return false;
    }
  }
  // Every slot must have been opened by some binding.
  return static_cast<size_t>(nextSlot) == FChildMorphs.size();
}

void TZanMorph::AssignKeepingContents(const TZanMorph& source) {
  TZanBaseObject::Assign(&source);
  AssignSettings(source);
  size_t owned = 0;
  for (const TZanMorphFunc* f : source.FFuncs) {
    if (f->Owned != 1) continue;
    const TZanMorphFunc* item = GetFuncFromLib(FuncLib, FuncLib->IndexOf(f->Name()));
    if (item == nullptr || item->Dim != source.FDim) continue;
    // The n-th owned source function maps to the n-th entry of FOwnedFuncs, and the copy is reset
    // to the library item's values. Assign copies the item's Owned, so Owned is set back to 1.
    TZanMorphFunc& copy = *FOwnedFuncs[owned++];
    copy.Assign(item);
    copy.Owned = 1;
  }
  // FChildCount is recounted from the bindings, and the slots and child indices already in place
  // are kept.
  FChildCount = 0;
  for (size_t i = 0; i < FDynamicParams.size(); ++i) {
    TZanDynamicParam& binding = FDynamicParams[i];
    const TZanDynamicParam& from = source.FDynamicParams[i];
    binding.Source.Min = from.Source.Min;
    binding.Source.Max = from.Source.Max;
    binding.AtBirth = 0;
    if (binding.Source.Child >= 0) {
      binding.Source.Kind = KindChild;
      ++FChildCount;
    } else {
      binding.Source.Kind = KindOfRange(from.Source.Min, from.Source.Max, FDim);
    }
  }
  // Child values start again from the default vector, as after a fresh Assign.
  for (TChildMorph& child : FChildMorphs) child.Value = {};
}

bool TZanMorph::AssignWithLibs(const TZanMorph* source, TZanMorphFuncLib* funcLib, TZanMorphLib* morphLib) {
  if (source == nullptr) return false;
  // The libraries are set before Assign so its name lookups use them; a null library makes every
  // lookup in it fail, which leaves no functions or no children.
  FuncLib = funcLib;
  MorphLib = morphLib;
  return Assign(source);
}

namespace {

void CollectChildMorphs(TZanMorph* m, std::vector<TZanMorph*>& list) {
  // Stops at a morph whose ChildCount is 0.
  if (m->ChildCount() == 0) return;
  for (const TChildMorph& child : m->ChildMorphs()) CollectChildMorphs(child.Morph, list);
  // Descendants of all children come before the children themselves, so the list runs from the
  // leaves up; a morph reached through two parents appears twice.
  for (const TChildMorph& child : m->ChildMorphs()) list.push_back(child.Morph);
}

}  // namespace

void TZanMorph::CollectMorphs(TZanMorph* m, std::vector<TZanMorph*>& list) {
  if (m == nullptr) return;
  CollectChildMorphs(m, list);
  // Example: A with child B, and B with child C, gives C, B, A.
  list.push_back(m);
}
