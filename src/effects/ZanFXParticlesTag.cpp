// The reader of a particle template's Parameter tags.
#include <array>
#include <string>
#include <vector>

#include "core/TextUtils.h"
#include "core/ZanParser.h"
#include "effects/ZanFXErrors.h"
#include "effects/ZanFXParticles.h"
#include "effects/ZanFXParticlesInternal.h"

namespace {

using TMorphList = std::vector<TZanMorph*>;

// Serves both as the error prefix and as the context passed to StrictStrToDim.
constexpr std::string_view Where = "TZanParticleTemplate.AddParamTypeByTag";

// Marked noreturn so that callers can go on as if each check passed.
[[noreturn]] void Raise(const std::string& text) { throw EZanFXError("[" + std::string(Where) + "]: " + text); }

const std::string& RequiredAttribute(const TZanXMLTag& tag, std::string_view name) {
  const TZanParserAttribute* attribute = tag.GetAttributeByName(name);
  if (attribute == nullptr) Raise("<" + tag.Name() + "> tag has no " + Quoted(name) + " attribute");
  return attribute->Value();
}

// Returns the first tree entry whose name matches by SameText, or -1 when none does.
int32_t IndexInTree(const TMorphList& tree, std::string_view name) {
  for (size_t i = 0; i < tree.size(); ++i)
    if (SameText(tree[i]->Name(), name)) return static_cast<int32_t>(i);
  return -1;
}

// Without an effect every name reads as unknown, so callers raise their "unknown Morph" errors.
int32_t IndexOfEffectMorph(const TZanParticleEffect* effect, std::string_view name) {
  return effect != nullptr ? effect->IndexOfMorph(name) : -1;
}

// The readers of one Parameter tag: the tree list of its morph and the effect it reads from.
class TParamTypeReader {
public:
  // FType refers into the template's ParamTypes vector. The reader lives only within one
  // AddParamTypeByTag call, during which no parameter type is added.
  TParamTypeReader(TZanParticleParamType& type, const TZanParticleEffect* effect) : FType(type), FEffect(effect) {}

  void ReadMorph(std::string_view name);
  void ReadInitMorphs(const TZanXMLTag& tag);
  void ReadLiveValue(const TZanXMLTag& tag);

private:
  void ReadInitMorph(const TZanXMLTag& tag);
  TMorphInitProperty ReadProperty(const TZanXMLTag& tag, TZanMorph& target) const;
  void ReadFunctionProperty(const std::string& name, TZanMorph& target, TMorphInitProperty& p) const;
  void ReadValue(const std::string& text, TMorphInitProperty& p) const;

  TZanParticleParamType& FType;
  const TZanParticleEffect* FEffect = nullptr;
  TMorphList FTree;
};

// The tree collected here is searched first by ReadInitMorph and ReadValue. Without a Morph
// attribute it stays empty, and every name resolves against the effect.
void TParamTypeReader::ReadMorph(std::string_view name) {
  FType.MorphIndex = IndexOfEffectMorph(FEffect, name);
  if (FType.MorphIndex < 0) Raise("<Parameter> tag \"Morph\" attribute contains unknown Morph name " + Quoted(name));
  TZanMorph::CollectMorphs(FEffect->GetMorph(FType.MorphIndex), FTree);
}

void TParamTypeReader::ReadInitMorphs(const TZanXMLTag& tag) {
  for (const auto& child : tag.Tags()) {
    if (child->Name() != "InitMorph") Raise("<InitMorphs> tag contains invalid tag " + Quoted(child->Name()));
    ReadInitMorph(*child);
  }
}

// A name found in the tree targets the shared tree morph by tree index. Otherwise the effect's
// morph is copied into OwnMorph, while target still points at the effect's morph and is used only
// to look up functions and dynamic parameters.
void TParamTypeReader::ReadInitMorph(const TZanXMLTag& tag) {
  const std::string& name = RequiredAttribute(tag, "Name");
  TMorphInit init;
  TZanMorph* target = nullptr;
  init.MorphIndex = IndexInTree(FTree, name);
  if (init.MorphIndex >= 0) {
    init.InParamTree = true;
    target = FTree[static_cast<size_t>(init.MorphIndex)];
  } else {
    init.MorphIndex = IndexOfEffectMorph(FEffect, name);
    if (init.MorphIndex < 0) Raise("<InitMorph> tag \"Name\" attribute contains unknown Morph name " + Quoted(name));
    target = FEffect->GetMorph(init.MorphIndex);
    init.OwnMorph = CopyMorphInto(*target, FEffect);
  }
  // The entry is stored before its properties are read, so an error in a later Property leaves it
  // holding the properties read so far.
  FType.InitMorphs.push_back(std::move(init));
  for (const auto& child : tag.Tags()) {
    TMorphInitProperty p = ReadProperty(*child, *target);
    FType.InitMorphs.back().Params.push_back(p);
  }
}

// The four fixed names map to kinds 0 to 3. Without a dynamic binding the code is -(kind + 1), so
// Position gives -1 and StartTime gives -4. AtBirth is set only when kind equals TypeStartTime and
// the trimmed text is "T".
TMorphInitProperty TParamTypeReader::ReadProperty(const TZanXMLTag& tag, TZanMorph& target) const {
  if (tag.Name() != "Property") Raise("<InitMorph> tag contains invalid tag <" + tag.Name() + ">");
  const std::string& name = RequiredAttribute(tag, "Name");
  static constexpr std::array<std::string_view, 4> Fixed = {"Position", "Rotation", "Scale", "StartTime"};
  TMorphInitProperty p;
  bool fixed = false;
  for (int32_t kind = 0; kind < static_cast<int32_t>(Fixed.size()); ++kind) {
    if (name != Fixed[static_cast<size_t>(kind)]) continue;
    const int32_t binding = target.FindDynamicParam(kind, -1, -1);
    p.PropCode = binding >= 0 ? binding : -(kind + 1);
    p.AtBirth = kind == TZanMorph::TypeStartTime && Trim(tag.Text()) == "T";
    fixed = true;
  }
  if (!fixed) ReadFunctionProperty(name, target, p);
  ReadValue(tag.Text(), p);
  return p;
}

// The name takes the form Function.Parameter; for example, "Wave.Amp" looks up function Wave in
// the target, then its parameter Amp. Parameter indices below 1 are refused.
void TParamTypeReader::ReadFunctionProperty(const std::string& name, TZanMorph& target, TMorphInitProperty& p) const {
  const size_t dot = name.find('.');
  if (dot == std::string::npos || dot == 0)
    Raise("<Property> tag \"Name\" attribute has invalid value " + Quoted(name));
  p.FuncIndex = target.IndexOfFunc(name.substr(0, dot));
  if (p.FuncIndex < 0)
    Raise("<Property> tag \"Name\" attribute value " + Quoted(name) + " contains unknown Function name");
  p.ParamIndex = target.GetFunc(p.FuncIndex)->GetParamIdx(name.substr(dot + 1));
  if (p.ParamIndex < 1)
    Raise("<Property> tag \"Name\" attribute value " + Quoted(name) + " contains unknown parameter name");
  const int32_t binding = target.FindDynamicParam(TZanMorph::TypeFuncParam, p.FuncIndex, p.ParamIndex);
  p.PropCode = binding >= 0 ? binding : TZanMorph::PropFuncParam;
}

// A morph name wins over a vector reading of the same text.
void TParamTypeReader::ReadValue(const std::string& text, TMorphInitProperty& p) const {
  p.ValueMorph = IndexInTree(FTree, text);
  if (p.ValueMorph >= 0) {
    p.ValueKind = TMorphInitProperty::KindMorph;
    p.ValueSource = TMorphInitProperty::SourceTree;
    return;
  }
  p.ValueMorph = IndexOfEffectMorph(FEffect, text);
  if (p.ValueMorph >= 0) {
    p.ValueKind = TMorphInitProperty::KindMorph;
    p.ValueSource = TMorphInitProperty::SourceEffect;
    return;
  }
  // A ".." among the first three characters cannot follow a lower corner.
  const size_t range = text.find("..");
  // For example, "(0,0)..(1,1)" has ".." at 5, giving min "(0,0)" and max "(1,1)". A StartTime "T"
  // property with no range leaves ValueKind as it was.
  if (range != std::string::npos && range >= 3) {
    p.ValueKind = TMorphInitProperty::KindRange;
    p.ValueMin = StrToVect(std::string_view(text).substr(0, range));
    p.ValueMax = StrToVect(std::string_view(text).substr(range + 2));
  } else if (!p.AtBirth) {
    p.ValueKind = TMorphInitProperty::KindConstant;
    p.ValueMin = StrToVect(text);
  }
}

// For example, "(0,0)-(1,1)" has ")-(" at 4. The min takes characters 0 to 4, "(0,0)", and the max
// starts at 6, "(1,1)".
void TParamTypeReader::ReadLiveValue(const TZanXMLTag& tag) {
  const std::string& text = tag.Text();
  const size_t joint = text.find(")-(");
  if (joint == std::string::npos || joint == 0)
    Raise("<LiveValue> tag value " + Quoted(text) + " has invalid syntax");
  FType.LiveMin = StrToVect(std::string_view(text).substr(0, joint + 1));
  FType.LiveMax = StrToVect(std::string_view(text).substr(joint + 2));
  FType.HasLiveValue = true;
}

}  // namespace

void TZanParticleTemplate::AddParamTypeByTag(const TZanXMLTag* tag) {
  if (tag == nullptr) return;
  if (tag->Name() != "Parameter") Raise("<Particle> tag contains invalid tag " + Quoted(tag->Name()));
  const std::string& name = RequiredAttribute(*tag, "Name");
  const std::string& dimText = RequiredAttribute(*tag, "Dim");
  // A count outside 1..3 would make the per-component loops run past the vector.
  const uint8_t dim = StrictStrToDim(dimText, Where);
  TZanParticleParamType& type = ParamTypes[static_cast<size_t>(AddParamType(name, dim))];
  TParamTypeReader reader(type, Effect);
  // The Morph attribute is read before the children, because the InitMorph and value lookups
  // depend on the tree it fills.
  if (const TZanParserAttribute* morph = tag->GetAttributeByName("Morph")) reader.ReadMorph(morph->Value());
  if (const TZanParserAttribute* cloned = tag->GetAttributeByName("ClonedMorph"))
    type.ClonedMorph = Trim(cloned->Value()) == "true";
  for (const auto& child : tag->Tags()) {
    if (child->Name() == "InitMorphs")
      reader.ReadInitMorphs(*child);
    else if (child->Name() == "LiveValue")
      reader.ReadLiveValue(*child);
    else
      Raise("<Parameter> tag contains invalid tag <" + child->Name() + ">");
  }
  // Sorting and resolution run only after every child has been read, so they see all of this
  // Parameter's InitMorph entries.
  SortInitMorphs(type.InitMorphs, 0, static_cast<int32_t>(type.InitMorphs.size()) - 1);
  ResolveInitMorphs(type.InitMorphs);
}
