/*
 * Morph functions that map a time in milliseconds to a vector: a base that holds the weight, a
 * constant, and a parabola. Each class turns parameter names into indices and hands any name or
 * index it does not know to the base, so unknown ones throw from the base. SetParam writes at most
 * Dim components, and each Assign copies the base fields before the class's own.
 */
#include <algorithm>

#include "core/Numbers.h"
#include "effects/ZanFXBase.h"
#include "effects/ZanFXErrors.h"

namespace {

// The first Dim components of values, as far as there are values.
void SetComponents(TVector& target, uint8_t dim, std::span<const float> values) {
  // Example: Dim 2 with three values writes X and Y; one value writes only X and leaves Y as it
  // was.
  const int32_t count = std::min(UsedComponents(dim), static_cast<int32_t>(values.size()));
  for (int32_t i = 0; i < count; ++i) target[i] = values[static_cast<size_t>(i)];
}

}  // namespace

bool TZanMorphFunc::Assign(const TZanBaseObject* source) {
  if (!TZanBaseObject::Assign(source)) return false;
  const auto* other = dynamic_cast<const TZanMorphFunc*>(source);
  // A source that is not a morph function fails the copy after the base fields have already been
  // taken.
  if (other == nullptr) return false;
  Dim = other->Dim;
  Owned = other->Owned;
  Weight = other->Weight;
  return true;
}

int32_t TZanMorphFunc::GetParamIdx(std::string_view name) const {
  if (name == "Weight") return 0;
  throw EZanFXError(std::string("[TZanMorphFunc.GetParamIdx]: Invalid ") + ClassName() + " function \"" + Name() +
                    "\" parameter \"" + std::string(name) + "\"");
}

void TZanMorphFunc::SetParam(int32_t index, std::span<const float> values) {
  // Empty values throw here too, so a derived SetParam that hands over its empty case reports it
  // as a bad index instead of writing nothing.
  if (index != 0 || values.empty()) RaiseBadParamIndex(index);
  Weight = values[0];
}

void TZanMorphFunc::RaiseBadParamIndex(int32_t index) const {
  throw EZanFXError(std::string("[TZanMorpFunc.SetParam]: Invalid ") + ClassName() + " function \"" + Name() +
                    "\" parameter index " + IntToStr(index));
}

void TZanMorphFunc::SetParamByName(std::string_view name, std::span<const float> values) {
  // An unknown name throws from GetParamIdx before any value is written.
  SetParam(GetParamIdx(name), values);
}

bool TZanConstantFunc::Assign(const TZanBaseObject* source) {
  if (!TZanMorphFunc::Assign(source)) return false;
  const auto* other = dynamic_cast<const TZanConstantFunc*>(source);
  if (other == nullptr) return false;
  Value = other->Value;
  return true;
}

int32_t TZanConstantFunc::GetParamIdx(std::string_view name) const {
  return name == "Value" ? 1 : TZanMorphFunc::GetParamIdx(name);
}

void TZanConstantFunc::SetParam(int32_t index, std::span<const float> values) {
  // Index 0 (Weight), any other index and empty values all go to the base, which sets the weight
  // or throws.
  if (index != 1 || values.empty()) return TZanMorphFunc::SetParam(index, values);
  SetComponents(Value, Dim, values);
}

// The time is ignored, and the derivative of a constant is the default vector.
TVector TZanConstantFunc::GetValue(uint32_t, bool derivative) const { return derivative ? TVector{} : Value; }

bool TZanParabolicFunc::Assign(const TZanBaseObject* source) {
  if (!TZanMorphFunc::Assign(source)) return false;
  const auto* other = dynamic_cast<const TZanParabolicFunc*>(source);
  if (other == nullptr) return false;
  StartPosition = other->StartPosition;
  StartVelocity = other->StartVelocity;
  Acceleration = other->Acceleration;
  return true;
}

int32_t TZanParabolicFunc::GetParamIdx(std::string_view name) const {
  if (name == "StartPosition") return 1;
  if (name == "StartVelocity") return 2;
  if (name == "Acceleration") return 3;
  return TZanMorphFunc::GetParamIdx(name);
}

void TZanParabolicFunc::SetParam(int32_t index, std::span<const float> values) {
  TVector* const targets[] = {&StartPosition, &StartVelocity, &Acceleration};
  if (index < 1 || index > 3 || values.empty()) return TZanMorphFunc::SetParam(index, values);
  // Indices 1 to 3 pick StartPosition, StartVelocity and Acceleration in the order GetParamIdx
  // gives them.
  SetComponents(*targets[index - 1], Dim, values);
}

TVector TZanParabolicFunc::GetValue(uint32_t time, bool derivative) const {
  // Milliseconds to seconds. Example: time 2000, StartPosition 1, StartVelocity 3, Acceleration
  // 0.5 give t 2, value 1 + 6 + 2 = 9 and derivative 3 + 2 = 5. Acceleration multiplies t squared
  // with no half, and the derivative matches that; components past Dim keep r's default.
  const double t = time * 0.001;
  TVector r;
  for (int32_t i = 0; i < UsedComponents(Dim); ++i) {
    const double value = derivative ? StartVelocity[i] + 2.0 * Acceleration[i] * t
                                    : StartPosition[i] + StartVelocity[i] * t + Acceleration[i] * t * t;
    r[i] = static_cast<float>(value);
  }
  return r;
}
