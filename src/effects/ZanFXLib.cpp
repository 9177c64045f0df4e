/*
 * Builds morph functions and morphs from parsed effect tags, and keeps the libraries they are
 * looked up in. A Function tag's Type picks a factory from FuncKinds, its Name and Dim go to
 * CreateMorphFunc, and its child tags fill the new object's fields by class. A Morph tag becomes a
 * morph through CreateMorph, and then its Functions and Properties children are handed to that
 * morph in tag order. AddFuncToLib and AddMorphToLib keep the first item of each name.
 */
#include "effects/ZanFXLib.h"

#include <string>

#include "core/ZanParser.h"
#include "effects/ZanFXErrors.h"
#include "effects/ZanFXMorph.h"
#include "effects/ZanFXPath.h"

namespace {

const std::string Q = "\"";

struct TFuncKind {
  const char* TypeName;
  TZanMorphFuncClass FuncClass;
};

// Type values match exactly, letter case included.
constexpr TFuncKind FuncKinds[] = {
    {"constant", &MakeMorphFunc<TZanConstantFunc>},
    {"piecewise", &MakeMorphFunc<TZanPiecewiseFunc>},
    {"periodic", &MakeMorphFunc<TZanPeriodicFunc>},
    {"parabolic", &MakeMorphFunc<TZanParabolicFunc>},
};

// The pointer refers into the tag and is null when no child has that name.
const std::string* ChildText(const TZanXMLTag& tag, std::string_view name) {
  const TZanXMLTag* child = tag.GetTagByName(name);
  return child == nullptr ? nullptr : &child->Text();
}

void ReadVectorChild(const TZanXMLTag& tag, std::string_view name, TVector& target) {
  // An absent child leaves target as it was, with the class's default.
  if (const std::string* text = ChildText(tag, name)) target = StrToVect(*text);
}

// Child tags of another kind are ignored.
void ReadFuncChildren(const TZanXMLTag& tag, TZanMorphFunc& f) {
  if (auto* constant = dynamic_cast<TZanConstantFunc*>(&f)) {
    ReadVectorChild(tag, "Value", constant->Value);
  } else if (auto* path = dynamic_cast<TZanPiecewiseFunc*>(&f)) {
    if (const std::string* text = ChildText(tag, "Script")) path->SetScript(*text);
  } else if (auto* periodic = dynamic_cast<TZanPeriodicFunc*>(&f)) {
    // The three expressions go to components 0, 1 and 2 whatever the function's Dim.
    const char* names[3] = {"XParam", "YParam", "ZParam"};
    for (int32_t i = 0; i < 3; ++i)
      if (const std::string* text = ChildText(tag, names[i])) periodic->ParseExpression(i, *text);
  } else if (auto* parabolic = dynamic_cast<TZanParabolicFunc*>(&f)) {
    ReadVectorChild(tag, "StartPosition", parabolic->StartPosition);
    ReadVectorChild(tag, "StartVelocity", parabolic->StartVelocity);
    ReadVectorChild(tag, "Acceleration", parabolic->Acceleration);
  }
}

}  // namespace

TZanMorphFuncLib::TZanMorphFuncLib() { SetDefaultName(); }
TZanMorphLib::TZanMorphLib() { SetDefaultName(); }

TZanMorphFuncLib& GlobalFunctionsLibrary() {
  // The lambda runs once, so the name is set only on the first call, and later calls return the
  // same object.
  static TZanMorphFuncLib& library = *[] {
    static TZanMorphFuncLib lib;
    lib.SetName("GlobalFunctionsLibrary");
    return &lib;
  }();
  return library;
}

TZanMorphLib& GlobalMorphsLibrary() {
  // The function library is made first, so it is freed after this one.
  static TZanMorphLib& library = *[] {
    GlobalFunctionsLibrary();
    static TZanMorphLib lib;
    lib.SetName("GlobalMorphsLibrary");
    return &lib;
  }();
  return library;
}

TZanMorphFunc* GetFuncFromLib(const TZanMorphFuncLib* lib, int32_t index) {
  return lib == nullptr ? nullptr : dynamic_cast<TZanMorphFunc*>(lib->GetItem(index));
}

TZanMorph* GetMorphFromLib(const TZanMorphLib* lib, int32_t index) {
  return lib == nullptr ? nullptr : dynamic_cast<TZanMorph*>(lib->GetItem(index));
}

int32_t AddFuncToLib(TZanMorphFuncLib* lib, std::unique_ptr<TZanMorphFunc> f) {
  if (lib == nullptr) throw EZanFXError("[AddFuncToLib]: Library reference is invalid");
  if (f == nullptr) throw EZanFXError("[AddFuncToLib]: Function reference is invalid");
  // Names are matched through the library's IndexOf; on a match f goes out of scope here and is
  // freed.
  const int32_t existing = lib->IndexOf(f->Name());
  if (existing >= 0) return existing;
  // Owned 0 marks a shared library item, which TZanMorph::Assign references by name instead of
  // cloning, even when f was a morph's own clone.
  f->Owned = 0;
  return lib->Add(std::move(f));
}

int32_t AddMorphToLib(TZanMorphLib* lib, std::unique_ptr<TZanMorph> m) {
  if (lib == nullptr) throw EZanFXError("[AddMorphToLib]: Library reference is invalid");
  if (m == nullptr) throw EZanFXError("[AddMorphToLib]: Morph reference is invalid");
  const int32_t existing = lib->IndexOf(m->Name());
  // Same rule as AddFuncToLib, with no flag changed.
  if (existing >= 0) return existing;
  return lib->Add(std::move(m));
}

std::unique_ptr<TZanMorphFunc> CreateMorphFunc(TZanMorphFuncClass funcClass, std::string_view name, uint8_t dim) {
  // funcClass is called unchecked. Name and Dim are set after the constructor has run, so a
  // constructor only sees its class's default Dim.
  std::unique_ptr<TZanMorphFunc> f = funcClass();
  f->SetName(name);
  f->Dim = dim;
  return f;
}

std::unique_ptr<TZanMorphFunc> CreateMorphFuncByTag(const TZanXMLTag* tag) {
  if (tag == nullptr || tag->Name() != "Function") return nullptr;
  const TZanParserAttribute* nameAttr = tag->GetAttributeByName("Name");
  const TZanParserAttribute* dimAttr = tag->GetAttributeByName("Dim");
  // Dim is checked before Type, so a tag that lacks both reports the missing Dim.
  if (dimAttr == nullptr)
    throw EZanFXError("[CreateMorphFuncByTag]: <Function> tag has no " + Q + "Dim" + Q + " attribute");
  // A vector has three components: any other count would read and write past them.
  const uint8_t dim = StrictStrToDim(dimAttr->Value(), "CreateMorphFuncByTag");
  const TZanParserAttribute* typeAttr = tag->GetAttributeByName("Type");
  if (typeAttr == nullptr)
    throw EZanFXError("[CreateMorphFuncByTag]: <Function> tag has no " + Q + "Type" + Q + " attribute");
  TZanMorphFuncClass funcClass = nullptr;
  // There is no break, but the names in FuncKinds differ, so at most one can match.
  for (const TFuncKind& kind : FuncKinds)
    if (typeAttr->Value() == kind.TypeName) funcClass = kind.FuncClass;
  if (funcClass == nullptr)
    throw EZanFXError("[CreateMorphFuncByTag]: Invalid <Function> tag " + Q + "Type" + Q + " attribute value");
  std::unique_ptr<TZanMorphFunc> f =
      CreateMorphFunc(funcClass, nameAttr == nullptr ? std::string_view() : nameAttr->Value(), dim);
  // An exception from a child tag frees f, so nothing half-read is returned.
  ReadFuncChildren(*tag, *f);
  return f;
}

std::unique_ptr<TZanMorph> CreateMorph(std::string_view name, int32_t dim, plat::Tick timeOrigin,
                                       TZanMorphLib* morphLib, TZanMorphFuncLib* funcLib,
                                       std::string_view rotationPattern) {
  // CreateNamed ignores a dim outside 1 to 3 and keeps the morph's default.
  std::unique_ptr<TZanMorph> morph = TZanMorph::CreateNamed(name, dim);
  morph->SetTimeOrigin(timeOrigin);
  if (funcLib != nullptr) morph->FuncLib = funcLib;
  if (morphLib != nullptr) morph->MorphLib = morphLib;
  // The pattern only takes effect for Dim 3; TZanMorph::SetRotationPattern returns for any other
  // Dim.
  if (!rotationPattern.empty()) morph->SetRotationPattern(rotationPattern);
  return morph;
}

std::unique_ptr<TZanMorph> CreateMorphByTag(const TZanXMLTag* tag, TZanMorphFuncLib* funcLib, TZanMorphLib* morphLib) {
  if (tag == nullptr || tag->Name() != "Morph") return nullptr;
  const TZanParserAttribute* nameAttr = tag->GetAttributeByName("Name");
  if (nameAttr == nullptr)
    throw EZanFXError("[CreateMorphByTag]: <Morph> tag has no " + Q + "Name" + Q + " attribute");
  const TZanParserAttribute* dimAttr = tag->GetAttributeByName("Dim");
  if (dimAttr == nullptr)
    throw EZanFXError("[CreateMorphByTag]: <Morph> tag has no " + Q + "Dim" + Q + " attribute");
  // StrictStrToInt, not StrictStrToDim: an out-of-range value does not throw here, and SetDim
  // ignores it.
  const int32_t dim = StrictStrToInt(dimAttr->Value());
  const TZanParserAttribute* startAttr = tag->GetAttributeByName("StartTime");
  // Without a StartTime attribute the origin is 0.
  const plat::Tick timeOrigin(startAttr == nullptr ? 0 : static_cast<uint32_t>(StrictStrToInt(startAttr->Value())));
  // The libraries are set before the children are read, so function names and child morph names
  // resolve in them.
  std::unique_ptr<TZanMorph> morph = CreateMorph(nameAttr->Value(), dim, timeOrigin, morphLib, funcLib, "");
  // Children are read in tag order, and other tag names are skipped.
  for (const auto& child : tag->Tags()) {
    if (child->Name() == "Functions") {
      for (const auto& reference : child->Tags()) morph->AddFuncByTag(reference.get());
    } else if (child->Name() == "Properties") {
      for (const auto& property : child->Tags()) morph->AddParamByTag(property.get());
    }
  }
  return morph;
}
