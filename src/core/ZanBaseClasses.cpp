/*
 * An engine keeps its objects in a list plus a name index; the index counts how many listed
 * objects bear each name and holds the single bearer when there is exactly one. AddObject,
 * DeleteObject, Clear and SetName keep the index in step through IndexName and UnindexName.
 * FListedIn tells SetName which engine's index to update. Lookups by name use the index and scan
 * the list only for names borne more than once. Parents are resolved by name in a separate
 * SetParents pass. Failures are caught and logged instead of thrown.
 */
#include "core/ZanBaseClasses.h"

#include <algorithm>

#include "core/Numbers.h"
#include "core/ZanLogEngine.h"

namespace {

constexpr char Q = '"';

void LogException(const std::string& text) { LogEngine().AddError("Exception error in " + text); }

}  // namespace

const TZanClassInfo& TZanObject::StaticClass() {
  // Built once, on first call, as the root with no parent. Name is written through SetName, so
  // setting it as a property keeps the owning engine's index in step.
  static const TZanClassInfo info("TZanObject", nullptr, &CreateZanObject<TZanObject>,
                                  {
                                      Prop<TZanObject>("ParentName", TZanPropKind::String, &TZanObject::ParentName),
                                      Prop<TZanObject>("Name", TZanPropKind::String, &TZanObject::Name,
                                                       &TZanObject::SetName),
                                      Prop<TZanObject>("Tag", TZanPropKind::Integer, &TZanObject::Tag),
                                  });
  return info;
}

void TZanObject::Assign(const TZanObject* source) {
  if (source == nullptr) {
    LogException("[TZanObject.Assign]");
    return;
  }
  Tag = source->Tag;
  // FListedIn is not copied: which engine lists an object depends only on AddObject.
  FEngine = source->FEngine;
}

void TZanObject::SetName(const std::string& value) {
  try {
    // Unnamed objects are many and none is found by its name: theirs is never a repeated one.
    if (!value.empty() && value != FName && FEngine != nullptr && FEngine->GetObjectByName(value) != nullptr) {
      LogEngine().AddWarning("The name " + (Q + value + Q) + " already exists! [TZanEngine.SetName]");
    }
    // The entry must be removed under the old name before FName changes, because UnindexName looks
    // it up by the object's current name. Re-indexing comes after the change.
    if (FListedIn != nullptr) FListedIn->UnindexName(*this);
    FName = value;
    if (FListedIn != nullptr) FListedIn->IndexName(*this);
  } catch (...) {
    LogException("[TZanEngine.SetName] Object name: " + (Q + value));
  }
}

void TZanObject::SetParent() {
  // Cleared first, so a missing engine or an unknown parent name leaves null instead of a stale
  // pointer.
  Parent = nullptr;
  if (FEngine == nullptr) {
    LogException("[TZanObject.SetParent]");
    return;
  }
  // No parent name means no parent, not the first of the unnamed objects.
  if (!ParentName.empty()) Parent = FEngine->GetObjectByName(ParentName);
}

TZanClassReg::TZanClassReg() { Add(TZanObject::StaticClass()); }

const TZanClassInfo* TZanClassReg::GetClassByName(const std::string& className) const {
  try {
    for (const TZanClassInfo* cls : FClasses) {
      if (cls->ClassName() == className) return cls;
    }
    LogEngine().AddHint("ZanObjectClass " + (Q + className + Q) + " not found! [TZanClassReg.GetClassByName]");
  } catch (...) {
    LogException("[TZanClassReg.GetClassByName]");
  }
  return nullptr;
}

TZanClassReg& ClassReg() {
  // A function-local static: the one registry is built on the first call, with TZanObject
  // registered first.
  static TZanClassReg reg;
  return reg;
}

TZanEngine::~TZanEngine() { TZanEngine::Clear(); }

void TZanEngine::Clear() {
  try {
    FNameIndex.clear();
    // Detaching each object first means anything that renames it during destruction no longer
    // touches this engine's cleared index.
    for (const std::unique_ptr<TZanObject>& obj : Objects) obj->FListedIn = nullptr;
    Objects.clear();
  } catch (...) {
    LogException("[TZanEngine.Clear]");
  }
}

int32_t TZanEngine::AddObject(std::unique_ptr<TZanObject> obj) {
  try {
    if (obj == nullptr) throw std::invalid_argument("no object");
    obj->FListedIn = this;
    // The object is indexed under its current name, an empty one when it comes from the factory
    // overload below, and SetName later moves that entry.
    IndexName(*obj);
    Objects.push_back(std::move(obj));
    return Count() - 1;
  } catch (...) {
    LogException("[TZanEngine.AddObject]");
    return -1;
  }
}

int32_t TZanEngine::AddObject(const std::string& name, const std::string& parentName, const std::string& className) {
  const TZanClassInfo* cls = ClassReg().GetClassByName(className);
  return cls == nullptr ? -1 : AddObject(name, parentName, *cls);
}

int32_t TZanEngine::AddObject(const std::string& name, const std::string& parentName, const TZanClassInfo& cls) {
  int32_t index = -1;
  try {
    std::unique_ptr<TZanObject> created = cls.Create();
    TZanObject* obj = created.get();
    // The object is listed before it is named. This way SetName moves its index entry within this
    // engine, and its duplicate check does not find the object itself, whose name is still empty.
    index = AddObject(std::move(created));
    // obj stays valid here because the list now owns the object.
    if (index < 0) return index;
    obj->SetEngine(this);
    obj->ParentName = parentName;
    obj->SetName(name);
  } catch (...) {
    LogException("[TZanEngine.AddObject] Object name: " + (Q + name));
  }
  return index;
}

void TZanEngine::DeleteObject(int32_t index) {
  try {
    if (index < 0 || index >= Count()) return;
    TZanObject* deleted = Objects[index].get();
    // Unindexing while the object is still listed is fine, because UnindexName skips this object
    // when it searches for the remaining bearer.
    UnindexName(*deleted);
    deleted->FListedIn = nullptr;
    // Parents are resolved once, so a child can still point at the object going away.
    for (const std::unique_ptr<TZanObject>& obj : Objects) {
      if (obj->Parent == deleted) obj->Parent = nullptr;
    }
    // Erasing shifts every later object's index down by one.
    Objects.erase(Objects.begin() + index);
  } catch (...) {
    LogException("[TZanEngine.DeleteObject] Object Index: " + (Q + IntToStr(index)));
  }
}

void TZanEngine::DeleteObjectByName(const std::string& name) { DeleteObject(GetObjectIndexByName(name)); }

int32_t TZanEngine::GetObjectIndexByName(const std::string& name) const {
  const TZanObject* obj = GetObjectByName(name);
  if (obj == nullptr) return -1;
  const auto at = std::find_if(Objects.begin(), Objects.end(), [obj](const auto& listed) { return listed.get() == obj; });
  // The index only holds listed objects, so a found object is always in the list and the offset is
  // in range.
  return static_cast<int32_t>(at - Objects.begin());
}

TZanObject* TZanEngine::GetObjectByName(const std::string& name) const {
  // Many objects bear no name: an empty name picks none of them, so a script or call that lost
  // its name cannot show, change or delete whichever unnamed object came first.
  if (name.empty()) return nullptr;
  const auto found = FNameIndex.find(name);
  if (found == FNameIndex.end()) return nullptr;
  // A name with a single bearer is answered without scanning the list.
  if (found->second.Count == 1) return found->second.Only;
  // A name borne twice is a fault of the data: the first in list order answers.
  for (const std::unique_ptr<TZanObject>& obj : Objects) {
    if (obj->Name() == name) return obj.get();
  }
  return nullptr;
}

int32_t TZanEngine::NameCount(const std::string& name) const {
  const auto found = FNameIndex.find(name);
  return found == FNameIndex.end() ? 0 : found->second.Count;
}

void TZanEngine::IndexName(TZanObject& obj) {
  TNameEntry& entry = FNameIndex[obj.Name()];
  // The count rises and Only holds the bearer just while the count is 1. For example, adding two
  // "Panel" objects gives Count 1 with Only the first, then Count 2 with Only null.
  entry.Only = ++entry.Count == 1 ? &obj : nullptr;
}

void TZanEngine::UnindexName(const TZanObject& obj) {
  const auto found = FNameIndex.find(obj.Name());
  if (found == FNameIndex.end()) return;
  TNameEntry& entry = found->second;
  if (--entry.Count == 0) {
    FNameIndex.erase(found);
  } else if (entry.Count == 1) {
    entry.Only = nullptr;
    for (const std::unique_ptr<TZanObject>& other : Objects) {
      if (other.get() != &obj && other->Name() == obj.Name()) entry.Only = other.get();
    }
  }
}

void TZanEngine::SetParents() {
  try {
    for (const std::unique_ptr<TZanObject>& obj : Objects) obj->SetParent();
  } catch (...) {
    LogException("[TZanEngine.SetParents]");
  }
}

bool TZanEngine::SetObjectProperty(const std::string& objectName, const std::string& propName,
                                   const std::string& value) {
  TZanObject* obj = GetObjectByName(objectName);
  if (obj == nullptr) return false;
  bool ok = false;
  try {
    const TZanPropInfo* prop = obj->ClassType().FindProperty(propName);
    // A missing property and a text the property rejects both give false and the same log line.
    ok = prop != nullptr && SetPropFromText(*obj, *prop, value);
  } catch (...) {
    ok = false;
  }
  if (!ok) {
    LogException("[TZanEngine.SetObjectProperty] Object Name: " + (Q + obj->Name() + Q) + " Property: " +
                 (Q + propName + Q) + " Value: " + value);
  }
  return ok;
}

TZanVariant TZanEngine::GetObjectValue(const std::string& objectName, const std::string& propName) const {
  const TZanObject* obj = GetObjectByName(objectName);
  if (obj == nullptr) return {};
  TZanVariant value;
  try {
    if (const TZanPropInfo* prop = obj->ClassType().FindProperty(propName)) value = GetPropValue(*obj, *prop);
  } catch (...) {
    value = {};
  }
  // A missing or write-only property leaves the value null and is logged like a failed read.
  if (VarIsNull(value)) {
    LogException("[TZanEngine.GetObjectValue] Object Name: " + (Q + obj->Name() + Q) + " Property: " +
                 (Q + propName));
  }
  return value;
}
