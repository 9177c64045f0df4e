// The readers of a Morph tag's function references and property bindings.
#include <string>

#include "core/ZanParser.h"
#include "effects/ZanFXErrors.h"
#include "effects/ZanFXLib.h"
#include "effects/ZanFXMorph.h"

namespace {

const std::string Q = "\"";

struct TBindableProperty {
  const char* Name;
  int32_t Type;
  int32_t PropCode;
};

constexpr TBindableProperty BindableProperties[] = {
    {"Position", TZanMorph::TypePosition, TZanMorph::PropPosition},
    {"Rotation", TZanMorph::TypeRotation, TZanMorph::PropRotation},
    {"Scale", TZanMorph::TypeScale, TZanMorph::PropScale},
    {"StartTime", TZanMorph::TypeStartTime, TZanMorph::PropStartTime},
};

}  // namespace

void TZanMorph::AddFuncByTag(const TZanXMLTag* tag) {
  if (tag == nullptr) return;
  if (tag->Name() != "Function")
    throw EZanFXError("[TZanMorph.AddFuncByTag]: <Functions> tag contains invalid child tag <" + tag->Name() + ">");
  const TZanParserAttribute* nameAttr = tag->GetAttributeByName("Name");
  if (nameAttr == nullptr)
    throw EZanFXError("[TZanMorph.AddFuncByTag]: <Function> tag has no " + Q + "Name" + Q + " attribute");
  const TZanParserAttribute* cloneAttr = tag->GetAttributeByName("Clone");
  const bool clone = cloneAttr != nullptr && cloneAttr->Value() == "true";
  const int32_t index = clone ? AddFuncCloneByName(nameAttr->Value()) : AddFuncByName(nameAttr->Value());
  if (index < 0) return;
  // For a shared reference this is the library function's weight, seen by every morph using it.
  if (const TZanParserAttribute* weightAttr = tag->GetAttributeByName("Weight"))
    FFuncs[index]->Weight = static_cast<float>(StrictStrToFloat(weightAttr->Value()));
}

void TZanMorph::AddParamByTag(const TZanXMLTag* tag) {
  if (tag == nullptr) return;
  if (tag->Name() != "Property")
    throw EZanFXError("[TZanMorph.AddParamByTag]: Morph + " + Q + Name() + Q +
                      " <Properties> tag contains invalid tag " + Q + tag->Name() + Q);
  const TZanParserAttribute* nameAttr = tag->GetAttributeByName("Name");
  if (nameAttr == nullptr)
    throw EZanFXError("[TZanMorph.AddParamByTag]: <Property> tag has no " + Q + "Name" + Q + " attribute");
  const std::string& name = nameAttr->Value();
  const std::string& text = tag->Text();
  for (const TBindableProperty& property : BindableProperties) {
    if (name == property.Name) {
      AddParam(property.Type, property.PropCode, -1, -1, text);
      return;
    }
  }
  if (name == "RotationPattern") {
    SetRotationPattern(text);
  } else if (name == "ViewportWidth") {
    ViewportCX = StrictStrToInt(text) / 2;
  } else if (name == "ViewportHeight") {
    ViewportCY = StrictStrToInt(text) / 2;
  } else if (name == "CameraDistance") {
    CameraDistance = static_cast<float>(StrictStrToFloat(text));
  } else {
    const size_t dot = name.find('.');
    if (dot == std::string::npos || dot == 0)
      throw EZanFXError("[TZanMorph.AddParamByTag]: <Property> tag " + Q + "Name" + Q +
                        " attribute has invalid value " + Q + name + Q);
    const std::string funcName = name.substr(0, std::min<size_t>(dot, 32));
    const int32_t funcIdx = IndexOfFunc(funcName);
    if (funcIdx < 0)
      throw EZanFXError("[TZanMorph.AddParamByTag]: <Property> tag " + Q + "Name" + Q +
                        " attribute value contains unknown Function name " + Q + funcName + Q);
    const int32_t paramIdx = FFuncs[funcIdx]->GetParamIdx(name.substr(dot + 1));
    AddParam(TypeFuncParam, PropFuncParam, funcIdx, paramIdx, text);
  }
}

void TZanMorph::AddParam(int32_t type, int32_t propCode, int32_t funcIdx, int32_t paramIdx, const std::string& text) {
  if (MorphLib != nullptr && MorphLib->IndexOf(text) >= 0) {
    AddDynamicParam(type, TVector{}, TVector{}, text, funcIdx, paramIdx);
    return;
  }
  const size_t range = text.find("..");
  if (range != std::string::npos && range >= 3) {
    AddDynamicParam(type, StrToVect(text.substr(0, range)), StrToVect(text.substr(range + 2)), {}, funcIdx, paramIdx);
    return;
  }
  const TVector v = StrToVect(text);
  const float components[3] = {v.X, v.Y, v.Z};
  double lengthSqr = 0.0;
  for (int32_t i = 0; i < FDim; ++i) lengthSqr += static_cast<double>(components[i]) * components[i];
  // A zero constant is ignored: it neither sets the value nor its flag.
  if (lengthSqr > 1e-12) ApplyToTarget(-propCode - 1, funcIdx, paramIdx, v);
}
