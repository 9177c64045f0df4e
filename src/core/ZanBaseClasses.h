// Named objects: TZanObject (a named object with published properties), TZanEngine (owns a
// flat list of them and sets and reads their properties by name) and TZanClassReg (the
// classes objects are created from by class name; one for the whole run, ClassReg()).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/ZanClassInfo.h"
#include "core/ZanVariant.h"

class TZanEngine;

// Every class that objects are created from by name describes itself like TZanObject: a
// static StaticClass() built with its parent's StaticClass(), and ClassType() overridden to
// return it.
class TZanObject {
public:
  TZanObject() = default;
  TZanObject(const TZanObject&) = delete;
  TZanObject& operator=(const TZanObject&) = delete;
  virtual ~TZanObject() = default;

  static const TZanClassInfo& StaticClass();
  virtual const TZanClassInfo& ClassType() const { return StaticClass(); }
  // Exactly that class.
  bool IsClass(const TZanClassInfo& cls) const { return &ClassType() == &cls; }
  // That class or a descendant (dynamic_cast answers the same for a C++ type).
  bool InheritsFrom(const TZanClassInfo& cls) const { return ClassType().InheritsFrom(cls); }

  // Copies Tag and Engine; Name, ParentName and Parent stay.
  virtual void Assign(const TZanObject* source);
  const std::string& Name() const { return FName; }
  // Warns when the engine already holds another object of that name; sets it anyway.
  virtual void SetName(const std::string& value);
  TZanEngine* GetEngine() const { return FEngine; }
  void SetEngine(TZanEngine* engine) { FEngine = engine; }
  // Parent := the engine's first object named ParentName; none for an empty ParentName.
  void SetParent();

  std::string ParentName;
  int32_t Tag = 0;
  TZanObject* Parent = nullptr;  // not owned; as fresh as the last SetParent

private:
  friend class TZanEngine;

  std::string FName;
  TZanEngine* FEngine = nullptr;  // not owned
  TZanEngine* FListedIn = nullptr;  // the engine whose object list holds this object
};

using TZanObjects = std::vector<std::unique_ptr<TZanObject>>;

class TZanClassReg {
public:
  TZanClassReg();  // TZanObject is registered first
  TZanClassReg(const TZanClassReg&) = delete;
  TZanClassReg& operator=(const TZanClassReg&) = delete;

  // No duplicate check: the first registration of a name wins the look-ups.
  void Add(const TZanClassInfo& cls) { FClasses.push_back(&cls); }
  // Exact, case-sensitive; nullptr (with a hint) when no class has that name.
  const TZanClassInfo* GetClassByName(const std::string& className) const;
  const std::vector<const TZanClassInfo*>& Classes() const { return FClasses; }

private:
  std::vector<const TZanClassInfo*> FClasses;
};

TZanClassReg& ClassReg();

// Every operation guards itself: failures are logged and give the neutral result.
class TZanEngine {
public:
  TZanEngine() = default;
  TZanEngine(const TZanEngine&) = delete;
  TZanEngine& operator=(const TZanEngine&) = delete;
  virtual ~TZanEngine();

  virtual void Clear();
  // Appends obj and returns its index; -1 for no object.
  int32_t AddObject(std::unique_ptr<TZanObject> obj);
  // Creates an object of a registered class and names it after it joined this engine.
  int32_t AddObject(const std::string& name, const std::string& parentName, const std::string& className);
  int32_t AddObject(const std::string& name, const std::string& parentName, const TZanClassInfo& cls);
  // Out-of-range indices do nothing.
  void DeleteObject(int32_t index);
  virtual void DeleteObjectByName(const std::string& name);
  // First exact (case-sensitive) match; -1 when none. An empty name matches nothing, and so
  // every operation by name does nothing with it.
  int32_t GetObjectIndexByName(const std::string& name) const;
  TZanObject* GetObjectByName(const std::string& name) const;
  // How many listed objects bear the name.
  int32_t NameCount(const std::string& name) const;
  void SetParents();

  // False when the object is missing (silently) or the property is missing or rejects the
  // text (logged).
  bool SetObjectProperty(const std::string& objectName, const std::string& propName, const std::string& value);
  // Null when the object is missing (silently) or the property cannot be read (logged).
  TZanVariant GetObjectValue(const std::string& objectName, const std::string& propName) const;

  int32_t Count() const { return static_cast<int32_t>(Objects.size()); }

  // Change it through AddObject, DeleteObject and Clear only: the name index follows them.
  TZanObjects Objects;

private:
  friend class TZanObject;

  // How many listed objects bear a name, and which one when there is just one: names are
  // looked up for every tag of an interface file, and a list of thousands is not scanned for each.
  struct TNameEntry {
    TZanObject* Only = nullptr;
    int32_t Count = 0;
  };
  void IndexName(TZanObject& obj);
  void UnindexName(const TZanObject& obj);

  std::unordered_map<std::string, TNameEntry> FNameIndex;
};
