// The root of every effect object (a short name, a make-same-class hook, Assign and Init) and
// the owning, name-searchable collection behind the effect libraries; plus two text helpers
// of the effect parsers. A collection owns its items.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/TextUtils.h"

class TZanStaticCollection;

class TZanBaseObject {
public:
  static constexpr size_t MaxNameLength = 32;

  TZanBaseObject() { SetDefaultName(); }
  TZanBaseObject(const TZanBaseObject&) = delete;
  TZanBaseObject& operator=(const TZanBaseObject&) = delete;
  virtual ~TZanBaseObject() = default;

  virtual const char* ClassName() const { return "TZanBaseObject"; }
  // Stands in for the virtual constructor: a fresh object of this object's own class.
  virtual std::unique_ptr<TZanBaseObject> NewSameClass() const { return std::make_unique<TZanBaseObject>(); }

  const std::string& Name() const { return FName; }
  // Tells the collection holding this object when the name changes, so its index stays true.
  void SetName(std::string_view name);
  virtual bool Assign(const TZanBaseObject* source);
  virtual bool Init() { return true; }

protected:
  // Every constructor ends with this call, so the name follows the most derived class built
  // so far: the class name without its first letter, then "_Default".
  void SetDefaultName();

private:
  friend class TZanStaticCollection;

  std::string FName;
  TZanStaticCollection* FHolder = nullptr;  // the collection that owns it, while one does
};

using TZanBaseObjects = std::vector<std::unique_ptr<TZanBaseObject>>;

class TZanStaticCollection : public TZanBaseObject {
public:
  // The callback gets the slot itself: it may free the item and leave the slot empty.
  using TForEachCallback = std::function<bool(std::unique_ptr<TZanBaseObject>& entry)>;

  TZanStaticCollection() { SetDefaultName(); }
  ~TZanStaticCollection() override { Clear(); }

  const char* ClassName() const override { return "TZanStaticCollection"; }
  std::unique_ptr<TZanBaseObject> NewSameClass() const override { return std::make_unique<TZanStaticCollection>(); }

  int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
  TZanBaseObject* GetItem(int32_t index) const;
  const TZanBaseObjects& Items() const { return FItems; }
  int32_t Add(std::unique_ptr<TZanBaseObject> item);  // empty items are accepted
  // ASCII case ignored; the first of equal names; -1 when absent.
  int32_t IndexOf(std::string_view name) const;
  void Clear();
  // Stops at the first call that returns false and returns the last call's result (true
  // when there was no call).
  bool ForEach(const TForEachCallback& callback);

  bool Assign(const TZanBaseObject* source) override;
  bool Init() override;

private:
  friend class TZanBaseObject;

  void Reindex() const;

  TZanBaseObjects FItems;
  // Each name's first position in FItems. Effect files hold thousands of names, each looked up
  // as it is added, so a scan per lookup made their loading quadratic. A held item's rename
  // marks the index stale and the next lookup rebuilds it.
  mutable std::unordered_map<std::string, int32_t, SameTextHash, SameTextEqual> FIndex;
  mutable bool FIndexStale = false;
};

int32_t CountChar(std::string_view text, char ch);
// Cuts text at every delim, empty fields included. With stripBrackets only the trimmed text
// between the first "(" and the last ")" is cut; without a ")" the last character is lost (the
// text is taken as closed by its last character, as every well-formed one is). An empty
// (reduced) text gives no fields.
std::vector<std::string> SplitString(std::string_view text, std::string_view delim, bool stripBrackets);
