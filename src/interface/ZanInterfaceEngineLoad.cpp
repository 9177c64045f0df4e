// Loading the interface file and applying language overrides: the objects are created from
// the document's object tags, then their properties are set in file order.
#include <algorithm>
#include <stdexcept>
#include <unordered_map>

#include "core/FileFolder.h"
#include "core/MemoryStream.h"
#include "core/TextUtils.h"
#include "core/ZanLogEngine.h"
#include "core/ZanParser.h"
#include "graphics/ZanGraphicInterface.h"
#include "interface/InterfaceInternal.h"
#include "interface/ZanForm.h"
#include "interface/ZanInterfaceClasses.h"
#include "interface/ZanInterfaceEngine.h"

namespace {

// Object tags live under InterfaceSection, and language overrides live under ModificatorSection;
// SetPropByTag finds either section by its name.
constexpr const char* InterfaceSection = "ZanInterface";
constexpr const char* ModificatorSection = "ZanModificator";
constexpr const char* DefaultsClass = "TZanDefaults";
const std::string CreatePrefix = "[TZanInterfaceEngine.CreateInterfaceObjects] ";

// Every report in this file goes to the log as an error and throws nothing, so loading goes on
// after it.
void Report(const std::string& text) { LogEngine().AddError(text); }

// The value of an attribute the tag is known to have.
const std::string& FirstAttributeValue(const TZanXMLTag& tag) { return tag.GetAttribute(0)->Value(); }

// True only for a tag named p with exactly one attribute, named n; SetPropByTag stops at the first
// child that fails this.
bool IsPropertyTag(const TZanXMLTag& tag) {
  return tag.Name() == "p" && tag.AttributeCount() == 1 && tag.GetAttribute(0)->Name() == "n";
}

// The Text of the last property tag named n; empty when there is none.
std::string LastPropertyText(const TZanXMLTag& objectTag, std::string_view n) {
  // Each match overwrites the one before, so the last wins: Name tags holding "A" then "B" give
  // "B". Only the first attribute's value is compared, whatever that attribute's name.
  std::string text;
  for (const auto& property : objectTag.Tags()) {
    if (property->AttributeCount() > 0 && FirstAttributeValue(*property) == n) text = property->Text();
  }
  return text;
}

bool IsDefaultsTag(const TZanXMLTag& objectTag) {
  return objectTag.AttributeCount() > 0 && objectTag.GetAttribute(0)->Name() == "c" &&
         FirstAttributeValue(objectTag) == DefaultsClass;
}

// The reports of a property tag's shape; false when it has no attribute at all, which ends
// the object pass.
bool CheckPropertyTag(const TZanXMLTag& property, const std::string& prefix) {
  // Each fault is reported, but only a missing attribute returns false; a wrong tag name, a wrong
  // attribute name or extra attributes let the pass go on.
  if (property.Name() != "p") Report(prefix + "Tag <o> contains wrong subtag!");
  if (property.AttributeCount() != 1) Report(prefix + "Tag <p> has wrong number of attributes!");
  if (property.AttributeCount() == 0) return false;
  if (property.GetAttribute(0)->Name() != "n") Report(prefix + "Tag <p> does not has \"n\" attribute!");
  return true;
}

// Likewise for an object tag, without looking at its children.
bool CheckObjectTag(const TZanXMLTag& objectTag) {
  // Same rule as for properties: a wrong name, a wrong attribute or no children are only reported,
  // and just a tag with no attribute fails.
  if (objectTag.Name() != "o") Report(CreatePrefix + "ZanInterface XML file contains wrong tag!");
  if (objectTag.AttributeCount() != 1) Report(CreatePrefix + "Tag <o> has wrong number of attributes!");
  if (objectTag.AttributeCount() == 0) return false;
  if (objectTag.GetAttribute(0)->Name() != "c") Report(CreatePrefix + "Tag <o> does not has \"c\" attribute!");
  if (objectTag.TagCount() == 0) Report(CreatePrefix + "Tag <o> does not has subtags!");
  return true;
}

// The tag's place for reports: its position among the section's children and its Name.
std::string ObjectTagLabel(const TZanXMLTag& objectTag, size_t position) {
  // The position counts from one, so the section's first child reads "[Tag:1]"; the Name is the
  // last Name property, or empty.
  return "[Tag:" + std::to_string(position + 1) + "] [Name:" + LastPropertyText(objectTag, "Name") + "]";
}

// The current value of a property as the text that sets it again; false when it cannot be read.
bool ReadPropertyText(const TZanObject& obj, const TZanPropInfo& prop, std::string& text) {
  const TZanVariant value = GetPropValue(obj, prop);
  if (VarIsNull(value)) return false;
  text = VarToStr(value);
  return true;
}

// The names every form (tab forms included) lists through listOf, each once, CR LF joined.
std::string FormNames(const TZanObjects& objects, std::string (TZanForm::*listOf)() const) {
  std::vector<std::string> names;
  for (const std::unique_ptr<TZanObject>& obj : objects) {
    if (const auto* form = dynamic_cast<const TZanForm*>(obj.get())) {
      ZanInterfaceDetail::AddUniqueLines(names, (form->*listOf)());
    }
  }
  return ZanInterfaceDetail::JoinLines(names);
}

}  // namespace

// Any std::exception from loading or building, including the missing-graphic logic_error, is
// logged and turned into false.
bool TZanInterfaceEngine::LoadFromFile(const std::string& fileName) {
  try {
    Document->LoadFromFile(fileName);
    BuildLoadedInterface();
    return true;
  } catch (const std::exception&) {
    Report("Exception error in [TZanInterfaceEngine.LoadFromFile]");
    return false;
  }
}

bool TZanInterfaceEngine::LoadFromStream(TMemoryStream& stream) {
  try {
    Document->LoadFromStream(stream);
    BuildLoadedInterface();
    return true;
  } catch (const std::exception&) {
    Report("Exception error in [TZanInterfaceEngine.LoadFromStream]");
    return false;
  }
}

bool TZanInterfaceEngine::LoadFromFileFolder(const std::string& fileName, TFileFolder* folder) {
  const std::string prefix = "TZanInterfaceEngine.LoadFromFileFolder(" + fileName;
  // A null folder and a file the folder does not list get the same report, and nothing is loaded.
  if (folder == nullptr || folder->FindFile(fileName) < 0) {
    Report(prefix + ") - File do not exists in folder!");
    return false;
  }
  bool loaded = false;
  try {
    loaded = LoadFromStream(*folder->GetStream(fileName));
    // Runs even when LoadFromStream returned false, because that call catches its own exceptions;
    // after a good load BuildLoadedInterface has already cleared the document.
    ClearDocument();
  } catch (const std::exception&) {
    loaded = false;
  }
  if (!loaded) {
    Report(prefix + ") - Error loading file!");
    return false;
  }
  LogEngine().AddHint(prefix + ",..) - Done");
  return true;
}

void TZanInterfaceEngine::BuildLoadedInterface() {
  // Thrown before anything is created; the load methods catch it as a std::exception and return
  // false.
  if (Graphic == nullptr) throw std::logic_error("no drawing interface");
  SyncScreenSize();
  CreateInterfaceObjects();
  SetParents();
  CollectFormChildren();
  // ReadingState reads as loading only while the interface's own properties are set; modificator
  // loads run with it cleared.
  ReadingState = ReadingStateLoading;
  SetPropByTag(false);
  ReadingState.clear();
  BuildTabOrders();
  BuildFormsList();
  ClearDocument();
}

void TZanInterfaceEngine::SyncScreenSize() {
  if (Graphic == nullptr) return;
  // Starting from the stored size means a GetScreenSize that leaves the values untouched counts as
  // no change: stored 800x600 and reported 1024x768 stores the new size and relayouts, while
  // 800x600 returns early.
  int32_t width = ScreenWidth;
  int32_t height = ScreenHeight;
  Graphic->GetScreenSize(width, height);
  if (width == ScreenWidth && height == ScreenHeight) return;
  ScreenWidth = width;
  ScreenHeight = height;
  ReLayout();
}

void TZanInterfaceEngine::ReLayout() {
  // Forms are refreshed before surfaces are made, so each surface takes the form's current width
  // and height.
  RefreshForms();
  CreateFormSurfaces();
}

void TZanInterfaceEngine::RefreshForms() {
  // By index: a refresh may ask the engine for objects but never adds or frees one.
  for (size_t i = 0; i < Objects.size(); ++i) {
    if (Objects[i]->IsClass(TZanForm::StaticClass())) static_cast<TZanForm&>(*Objects[i]).Refresh();
  }
}

void TZanInterfaceEngine::CreateFormSurfaces() {
  if (Graphic == nullptr) return;
  for (const std::unique_ptr<TZanObject>& obj : Objects) {
    const auto* form = dynamic_cast<const TZanForm*>(obj.get());
    // Only forms with an opening effect name and a positive width and height get a surface, keyed
    // by the form's SurfaceName.
    if (form == nullptr || form->OpeningEffectName().empty() || form->Width() <= 0 || form->Height() <= 0) continue;
    Graphic->CreateSurface(form->SurfaceName(), form->Width(), form->Height(), form->SurfaceName(), 0, true, 0);
  }
}

std::string TZanInterfaceEngine::GetPictureNames() const { return FormNames(Objects, &TZanForm::GetPictureNames); }

std::string TZanInterfaceEngine::GetFontNames() const { return FormNames(Objects, &TZanForm::GetChildFontNames); }

bool TZanInterfaceEngine::DefLinePars(std::string_view line, std::string& className, std::string& propName,
                                      std::string& value) {
  // The line is split at its first two semicolons only: "TZanButton; Width ;120;x" gives class
  // "TZanButton", property "Width" and value "120;x".
  const size_t first = line.find(';');
  const size_t second = first == std::string_view::npos ? first : line.find(';', first + 1);
  if (first == std::string_view::npos) Report("[TZanInterfaceEngine.DefLinePars] \";\" not found!");
  // With no semicolon at all both checks fire, so the same report is logged twice.
  if (second == std::string_view::npos) Report("[TZanInterfaceEngine.DefLinePars] \";\" not found!");
  if (second == std::string_view::npos) return false;
  className = Trim(line.substr(0, first));
  propName = Trim(line.substr(first + 1, second - first - 1));
  // Unlike the class and property names, the value keeps its spaces.
  value = line.substr(second + 1);
  return true;
}

// The value is taken whole from the split: it may be empty or hold line breaks.
void TZanInterfaceEngine::ApplyDefaultLine(std::string_view line) {
  std::string className;
  std::string propName;
  std::string value;
  if (!DefLinePars(line, className, propName, value)) {
    Report("[TZanInterfaceEngine.ApplyDefaultLine] DefLine does not have 3 parameters!");
    return;
  }
  TZanXMLTag* section = Document->GetTag(0);
  if (section == nullptr) return;
  for (const auto& objectTag : section->Tags()) {
    if (objectTag->TagCount() == 0 || objectTag->AttributeCount() == 0) continue;
    const TZanParserAttribute* c = objectTag->GetAttribute(0);
    if (c->Name() != "c" || c->Value() != className) continue;
    // A property the object tag already names wins over the default, and a second DefLine for the
    // same class and property finds the first one's tag and is ignored.
    const bool given = std::any_of(objectTag->Tags().begin(), objectTag->Tags().end(), [&propName](const auto& p) {
      return p->AttributeCount() > 0 && p->GetAttribute(0)->Name() == "n" && FirstAttributeValue(*p) == propName;
    });
    // The default reaches every matching object tag, before or after the defaults tag, and is
    // appended last, so SetPropByTag sets it after the given properties.
    if (!given) objectTag->AddTag("p", value)->AddAttribute("n", propName);
  }
}

void TZanInterfaceEngine::CreateInterfaceObjects() {
  const TZanXMLTag* section = Document->GetTag(0);
  if (section == nullptr) {
    Report(CreatePrefix + "XML file does not has tags!");
    return;
  }
  // An empty section creates nothing and reports nothing.
  if (section->TagCount() == 0) return;
  if (section->Name() != InterfaceSection) Report(CreatePrefix + "XML file does not has \"ZanInterface\" tag!");
  // Defaults append property tags to object tags, never object tags to the section.
  const size_t count = section->Tags().size();
  for (size_t i = 0; i < count; ++i) {
    const TZanXMLTag& objectTag = *section->Tags()[i];
    // A tag without any attribute names no class or property: what follows it cannot be trusted
    // to be read as the author meant, so the pass stops there.
    if (!CheckObjectTag(objectTag)) {
      Report(CreatePrefix + ObjectTagLabel(objectTag, i) + " Tag <" + objectTag.Name() +
             "> has no attribute: it and the objects after it are not created!");
      return;
    }
    const std::string& className = FirstAttributeValue(objectTag);
    const std::string prefix = CreatePrefix + "[ClassName:" + className + "] ";
    for (const auto& property : objectTag.Tags()) {
      // Only a property with no attribute stops the pass; objects created before it stay.
      if (CheckPropertyTag(*property, prefix)) continue;
      Report(prefix + ObjectTagLabel(objectTag, i) + " Tag <" + property->Name() +
             "> has no attribute: it and the objects after it are not created!");
      return;
    }
    if (className == DefaultsClass) {
      // Counted once: a DefLine aimed at the defaults class itself appends to this very tag, and
      // the appended tags are not run as lines.
      const size_t defaults = objectTag.Tags().size();
      for (size_t j = 0; j < defaults; ++j) {
        const TZanXMLTag& property = *objectTag.Tags()[j];
        // A property with another n value is reported, but its text is still applied as a default
        // line.
        if (FirstAttributeValue(property) != "DefLine") Report(prefix + "Tag <p> has wrong \"n\" attribute value!");
        ApplyDefaultLine(property.Text());
      }
      continue;
    }
    const std::string name = LastPropertyText(objectTag, "Name");
    const std::string parentName = LastPropertyText(objectTag, "ParentName");
    // A missing name is reported, yet the object is still created with what was found.
    if (name.empty() || parentName.empty()) {
      Report(prefix + "Attribute <n> does not has Name: \"ParentName\" or \"Name\"!");
    }
    const TZanClassInfo* cls = ClassReg().GetClassByName(className);
    // A class name the registry does not know is skipped without a report.
    if (cls == nullptr) continue;
    if (!IsInterfaceClass(*cls)) {
      Report(prefix + "[Name:" + name + "] is no class of the interface: no object created!");
      continue;
    }
    AddObject(name, parentName, *cls);
  }
}

void TZanInterfaceEngine::SetPropByTag(bool modificator) {
  if (Document->TagCount() == 0) return;
  const TZanXMLTag* section = Document->GetTagByName(modificator ? ModificatorSection : InterfaceSection);
  if (section == nullptr) return;
  // The defaults create no object; a section whose first object is no defaults tag keeps it.
  const size_t start = !modificator && section->TagCount() > 0 && IsDefaultsTag(*section->GetTag(0)) ? 1 : 0;
  const std::string prefix = "[TZanInterfaceEngine.SetPropByTag] ";
  for (size_t i = start; i < section->Tags().size(); ++i) {
    const TZanXMLTag& objectTag = *section->Tags()[i];
    if (objectTag.Name() != "o" || objectTag.TagCount() == 0) continue;
    // One child that is not a single-attribute p tag ends the whole pass; objects before it keep
    // the properties already set.
    const auto malformed = std::find_if_not(objectTag.Tags().begin(), objectTag.Tags().end(),
                                            [](const auto& property) { return IsPropertyTag(*property); });
    if (malformed != objectTag.Tags().end()) {
      Report(prefix + ObjectTagLabel(objectTag, i) + " Tag <" + (*malformed)->Name() +
             "> is no property tag: no properties are set from here on!");
      return;
    }
    // A tag without a name names no object: the first unnamed one would gather every such tag.
    const std::string name = LastPropertyText(objectTag, "Name");
    TZanObject* obj = name.empty() ? nullptr : GetObjectByName(name);
    if (obj == nullptr) continue;
    // A copy: setting the Name property may rename the object, and reports and restore records
    // keep the name it was found by.
    const std::string objectName = obj->Name();
    for (const auto& property : objectTag.Tags()) {
      const std::string& propName = FirstAttributeValue(*property);
      bool ok = false;
      try {
        const TZanPropInfo* prop = obj->ClassType().FindProperty(propName);
        ok = prop != nullptr;
        // In modificator mode the old value is recorded before it is overwritten, except for Name;
        // a value that cannot be read leaves the property unset.
        if (ok && modificator && propName != "Name") {
          std::string oldValue;
          ok = ReadPropertyText(*obj, *prop, oldValue);
          if (ok) AddModProp(objectName, propName, oldValue);
        }
        // Skipped once an earlier step failed; each failing property gets its own report, and the
        // next one is still tried.
        ok = ok && SetPropFromText(*obj, *prop, property->Text());
      } catch (const std::exception&) {
        ok = false;
      }
      if (!ok) {
        Report("Exception error in " + prefix + "[Name:" + objectName + "] [Property:" + propName + "] [Value:" +
               property->Text() + "]");
      }
    }
  }
}

bool TZanInterfaceEngine::AddModProp(const std::string& objectName, const std::string& propName,
                                     const std::string& oldValue) {
  // Only the first record per object and property is kept: Caption "Start" overridden by "Begin",
  // then "Go", keeps "Start", so a restore goes back to the loaded value.
  for (const auto& record : ModProps->Tags()) {
    const TZanParserAttribute* object = record->GetAttributeByName("Object");
    const TZanParserAttribute* prop = record->GetAttributeByName("Prop");
    if (object != nullptr && prop != nullptr && object->Value() == objectName && prop->Value() == propName) return false;
  }
  // The old value becomes the record's text, with Object and Prop as the attributes that both
  // lookups match by.
  TZanXMLTag* record = ModProps->AddTag("ModProp", oldValue);
  record->AddAttribute("Object", objectName);
  record->AddAttribute("Prop", propName);
  return true;
}

void TZanInterfaceEngine::LoadModificatorFromFile(const std::string& fileName) {
  try {
    Document->LoadFromFile(fileName);
    // Only property values change: no objects are created, and tags naming unknown objects are
    // skipped.
    SetPropByTag(true);
  } catch (const std::exception&) {
    Report("Exception error in [TZanInterfaceEngine.LoadModificatorFromFile] " + fileName);
  }
}

void TZanInterfaceEngine::RestoreModifiedProperties() {
  if (ModProps->TagCount() == 0) return;
  // The records by object name, so that each object looks only at its own.
  std::unordered_map<std::string, std::vector<const TZanXMLTag*>> records;
  for (const auto& record : ModProps->Tags()) {
    if (const TZanParserAttribute* object = record->GetAttributeByName("Object")) {
      records[object->Value()].push_back(record.get());
    }
  }
  // Every object whose name has records gets them, so two objects sharing a name both receive the
  // values.
  for (size_t i = 0; i < Objects.size(); ++i) {
    TZanObject& obj = *Objects[i];
    const auto found = records.find(obj.Name());
    if (found == records.end()) continue;
    for (const TZanXMLTag* record : found->second) {
      const TZanParserAttribute* propAttribute = record->GetAttributeByName("Prop");
      const std::string propName = propAttribute != nullptr ? propAttribute->Value() : std::string();
      const TZanPropInfo* prop = obj.ClassType().FindProperty(propName);
      if (prop == nullptr || !SetPropFromText(obj, *prop, record->Text())) {
        Report("Exception error in [TZanInterfaceEngine.RestoreModifiedProperties] [Name:" + obj.Name() +
               "] [Property:" + propName + "] [Value:" + record->Text() + "]");
      }
    }
  }
}

void TZanInterfaceEngine::CollectFormChildren() {
  // The keys are views into each object's ParentName, valid while this method neither adds nor
  // renames objects.
  std::unordered_map<std::string_view, std::vector<TZanObject*>> byParent;
  for (const std::unique_ptr<TZanObject>& obj : Objects) byParent[obj->ParentName].push_back(obj.get());
  const std::vector<TZanObject*> none;
  for (const std::unique_ptr<TZanObject>& obj : Objects) {
    auto* form = dynamic_cast<TZanForm*>(obj.get());
    if (form == nullptr) continue;
    const auto found = byParent.find(form->Name());
    // Every form gets a call, with an empty list when no object names it as parent; children come
    // in Objects order.
    form->CollectChildren(found != byParent.end() ? found->second : none);
  }
}

void TZanInterfaceEngine::BuildTabOrders() {
  for (size_t i = 0; i < Objects.size(); ++i) {
    if (auto* form = dynamic_cast<TZanForm*>(Objects[i].get())) form->BuildTabOrder();
  }
}

void TZanInterfaceEngine::ClearDocument() {
  // Leaves an empty document named xml with version and encoding attributes, ready for the next
  // load.
  Document->ClearTags();
  Document->ClearAttributes();
  Document->ClearLines();
  Document->SetName("xml");
  Document->AddAttribute("version", "1.0");
  Document->AddAttribute("encoding", "UTF-8");
}
