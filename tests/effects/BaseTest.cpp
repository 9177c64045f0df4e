/*
 * Tests for the named-object base, the collection that owns such objects and the string helpers
 * beside them. Two probe classes stand in as items: TProbeItem records Init calls and can refuse
 * to be copied or fail Init, while TOtherItem checks that a copy keeps each item's own class. The
 * collection tests build small mixes of named, empty and refusing slots, then check Add, IndexOf,
 * Assign, Init and ForEach, with most weight on name lookup staying right after items are renamed,
 * replaced, freed or taken out. The last test pins SplitString's exact output, odd fields
 * included.
 */
#include "effects/Base.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

class TProbeItem : public TZanBaseObject {
public:
  TProbeItem() { SetDefaultName(); }
  const char* ClassName() const override { return "TProbeItem"; }
  std::unique_ptr<TZanBaseObject> NewSameClass() const override { return std::make_unique<TProbeItem>(); }
  // The base Assign runs first, so the name is copied before the probe fields; a source of another
  // class, or one with RefuseCopy set, makes the copy fail after that.
  bool Assign(const TZanBaseObject* source) override {
    if (!TZanBaseObject::Assign(source)) return false;
    const auto* other = dynamic_cast<const TProbeItem*>(source);
    if (other == nullptr || other->RefuseCopy) return false;
    Value = other->Value;
    InitResult = other->InitResult;
    return true;
  }
  // Counts every call, so tests can see which items a collection reached before it stopped.
  bool Init() override {
    ++InitCalls;
    return InitResult;
  }

  int Value = 0;
  bool InitResult = true;
  bool RefuseCopy = false;
  int InitCalls = 0;
};

// Adds nothing to the base, so only its class, kept through NewSameClass, tells a copy apart from
// a probe.
class TOtherItem : public TZanBaseObject {
public:
  TOtherItem() { SetDefaultName(); }
  const char* ClassName() const override { return "TOtherItem"; }
  std::unique_ptr<TZanBaseObject> NewSameClass() const override { return std::make_unique<TOtherItem>(); }
};

std::unique_ptr<TProbeItem> Probe(const char* name, int value = 0) {
  auto item = std::make_unique<TProbeItem>();
  item->SetName(name);
  item->Value = value;
  return item;
}

// Gives null for an empty slot, an index out of range or an item of another class, so callers
// check before dereferencing.
TProbeItem* ProbeAt(const TZanStaticCollection& c, int32_t i) { return dynamic_cast<TProbeItem*>(c.GetItem(i)); }

}  // namespace

// Default names drop the class's leading T and add "_Default", as the three classes here show.
TEST(TZanBaseObject, KeepsTheFirst32CharactersAndDefaultsToItsClassName) {
  TProbeItem item;
  EXPECT_EQ(item.Name(), "ProbeItem_Default");
  // A name taken from the object's own name, or from itself by Assign, is copied whole.
  item.SetName(std::string_view(item.Name()).substr(5));
  EXPECT_EQ(item.Name(), "Item_Default");
  EXPECT_TRUE(item.Assign(&item));
  EXPECT_EQ(item.Name(), "Item_Default");
  // 32 'a' plus "bcdefghi" is 40 characters, and only the first 32 are kept.
  item.SetName(std::string(32, 'a') + "bcdefghi");
  EXPECT_EQ(item.Name(), std::string(32, 'a'));
  EXPECT_EQ(TZanBaseObject().Name(), "ZanBaseObject_Default");
  TZanStaticCollection collection;
  EXPECT_EQ(collection.Name(), "ZanStaticCollection_Default");
  EXPECT_EQ(collection.Count(), 0);
  EXPECT_FALSE(item.Assign(nullptr));
}

TEST(TZanStaticCollection, FindsNamesIgnoringCaseAndSkipsEmptyEntries) {
  TZanStaticCollection c;
  // Add gives back the slot's index, and an empty slot still takes one: null takes 0, so the first
  // probe lands at 1.
  EXPECT_EQ(c.Add(nullptr), 0);
  EXPECT_EQ(c.Add(Probe("Spark")), 1);
  EXPECT_EQ(c.Add(Probe("SPARK")), 2);
  // "Spark" and "SPARK" match alike, and the lower index, 1, wins.
  EXPECT_EQ(c.IndexOf("sPaRk"), 1);
  EXPECT_EQ(c.IndexOf("Smoke"), -1);
  EXPECT_EQ(c.GetItem(-1), nullptr);
  EXPECT_EQ(c.GetItem(3), nullptr);
  EXPECT_EQ(c.GetItem(0), nullptr);
}

TEST(TZanStaticCollection, AssignCopiesEachItemThroughItsOwnClass) {
  TZanStaticCollection source;
  source.SetName("Library");
  source.Add(Probe("A", 7));
  source.Add(nullptr);
  source.Add(std::make_unique<TOtherItem>());
  TZanStaticCollection copy;
  copy.Add(Probe("Old"));
  // The copy's old "Old" item is dropped; the result mirrors the source slot by slot, with the
  // empty slot kept empty.
  ASSERT_TRUE(copy.Assign(&source));
  EXPECT_EQ(copy.Name(), "Library");
  ASSERT_EQ(copy.Count(), 3);
  ASSERT_NE(ProbeAt(copy, 0), nullptr);
  // A new object, not a shared pointer, so the two collections can be changed apart.
  EXPECT_NE(copy.GetItem(0), source.GetItem(0));
  EXPECT_EQ(ProbeAt(copy, 0)->Value, 7);
  EXPECT_EQ(ProbeAt(copy, 0)->Name(), "A");
  EXPECT_EQ(copy.GetItem(1), nullptr);
  EXPECT_NE(dynamic_cast<TOtherItem*>(copy.GetItem(2)), nullptr);
}

TEST(TZanStaticCollection, FailedAssignLeavesItEmpty) {
  TZanStaticCollection source;
  source.Add(Probe("A"));
  auto refusing = Probe("B");
  refusing->RefuseCopy = true;
  source.Add(std::move(refusing));
  TZanStaticCollection copy;
  copy.Add(Probe("Old"));
  // The second item refuses, and the copy ends with no items at all, not with the first item alone
  // or the old one.
  EXPECT_FALSE(copy.Assign(&source));
  EXPECT_EQ(copy.Count(), 0);
  EXPECT_FALSE(copy.Assign(nullptr));
  // An item is not a collection, so assigning from it fails.
  EXPECT_FALSE(copy.Assign(source.GetItem(0)));
}

// Assigning a collection from itself used to clear it and report success.
TEST(TZanStaticCollection, AssignFromItselfChangesNothing) {
  TZanStaticCollection c;
  c.Add(Probe("A", 3));
  c.Add(nullptr);
  EXPECT_TRUE(c.Assign(&c));
  ASSERT_EQ(c.Count(), 2);
  ASSERT_NE(ProbeAt(c, 0), nullptr);
  EXPECT_EQ(ProbeAt(c, 0)->Value, 3);
}

TEST(TZanStaticCollection, InitStopsAtTheFirstFailure) {
  TZanStaticCollection c;
  c.Add(Probe("ok"));
  c.Add(nullptr);
  auto failing = Probe("failing");
  failing->InitResult = false;
  c.Add(std::move(failing));
  c.Add(Probe("late"));
  // The empty slot is skipped; the failing item at index 2 has been called, and "late" at 3 never
  // is.
  EXPECT_FALSE(c.Init());
  EXPECT_EQ(ProbeAt(c, 0)->InitCalls, 1);
  EXPECT_EQ(ProbeAt(c, 2)->InitCalls, 1);
  EXPECT_EQ(ProbeAt(c, 3)->InitCalls, 0);
  // With no items there is nothing to fail, so Init succeeds.
  EXPECT_TRUE(TZanStaticCollection().Init());
}

TEST(TZanStaticCollection, ForEachMayEmptyTheSlot) {
  TZanStaticCollection c;
  c.Add(Probe("A"));
  c.Add(Probe("B"));
  EXPECT_TRUE(c.ForEach([](std::unique_ptr<TZanBaseObject>& entry) {
    // The callback gets the owning pointer itself, so a reset here empties the slot in the
    // collection.
    if (entry->Name() == "A") entry.reset();
    return true;
  }));
  EXPECT_EQ(c.GetItem(0), nullptr);
  EXPECT_EQ(c.IndexOf("b"), 1);
}

// Names are found through an index: a rename of a held item, by SetName, Assign or inside
// ForEach (after a lookup there too), used to leave it pointing at the old name's place.
TEST(TZanStaticCollection, FindsTheFirstOfEqualNamesAfterEveryChangeOfItsItems) {
  using TChange = std::function<void(TZanStaticCollection&)>;
  // Stored names are cut to 32 characters, so the 40-character lookup finds nothing while 32 q's
  // find index 4.
  const std::string longName(40, 'q');
  const struct {
    const char* What;
    TChange Change;
    std::vector<std::pair<std::string, int32_t>> Finds;
  } cases[] = {
      {"nothing", [](TZanStaticCollection&) {},
       {{"spark", 1}, {"SMOKE", 3}, {"Ember", -1}, {std::string(32, 'q'), 4}, {longName, -1}}},
      {"the first of two renamed away", [](TZanStaticCollection& c) { c.GetItem(1)->SetName("Ember"); },
       {{"spark", 2}, {"ember", 1}}},
      {"a later one renamed to an earlier one's name", [](TZanStaticCollection& c) { c.GetItem(3)->SetName("spark"); },
       {{"Spark", 1}, {"Smoke", -1}}},
      {"one renamed to a new name", [](TZanStaticCollection& c) { c.GetItem(3)->SetName("Ash"); },
       {{"ASH", 3}, {"Smoke", -1}}},
      {"letter case changed", [](TZanStaticCollection& c) { c.GetItem(1)->SetName("sPARK"); }, {{"Spark", 1}}},
      {"renamed by Assign", [](TZanStaticCollection& c) { c.GetItem(1)->Assign(Probe("Cinder").get()); },
       {{"cinder", 1}, {"spark", 2}}},
      {"renamed, then one of its old name added",
       [](TZanStaticCollection& c) {
         c.GetItem(3)->SetName("Ember");
         c.Add(Probe("Smoke"));
         c.Add(Probe("EMBER"));
       },
       {{"smoke", 5}, {"ember", 3}}},
      {"the first of two freed in ForEach",
       [](TZanStaticCollection& c) {
         c.ForEach([](std::unique_ptr<TZanBaseObject>& entry) {
           if (entry->Name() == "Spark") entry.reset();
           return true;
         });
       },
       {{"spark", 2}}},
      {"renamed in ForEach",
       [](TZanStaticCollection& c) {
         c.ForEach([](std::unique_ptr<TZanBaseObject>& entry) {
           entry->SetName(entry->Name() + "X");
           return true;
         });
       },
       {{"sparkx", 1}, {"smokex", 3}, {"spark", -1}}},
      {"renamed in ForEach after a lookup there",
       [](TZanStaticCollection& c) {
         c.ForEach([&c](std::unique_ptr<TZanBaseObject>& entry) {
           // The lookup runs inside ForEach before any rename, so the index is already built when
           // "Smoke" becomes "Fog".
           if (c.IndexOf("spark") < 0 || entry->Name() != "Smoke") return true;
           entry->SetName("Fog");
           return false;
         });
       },
       {{"fog", 3}, {"smoke", -1}}},
      {"another put in the slot in ForEach",
       [](TZanStaticCollection& c) {
         c.ForEach([](std::unique_ptr<TZanBaseObject>& entry) {
           if (entry->Name() == "Smoke") entry = Probe("Fog");
           return true;
         });
         // The renamed object is the replacement, so the index must follow the object now in the
         // slot, not the one freed.
         c.GetItem(3)->SetName("Mist");
       },
       {{"mist", 3}, {"fog", -1}, {"smoke", -1}}},
      {"cleared and filled again",
       [](TZanStaticCollection& c) {
         c.Clear();
         c.Add(Probe("Smoke"));
       },
       {{"smoke", 0}, {"spark", -1}}},
      {"assigned from another",
       [](TZanStaticCollection& c) {
         TZanStaticCollection other;
         other.Add(Probe("Rain"));
         other.Add(Probe("rain", 2));
         c.Assign(&other);
       },
       {{"RAIN", 0}, {"spark", -1}}},
  };
  // Each case starts from the same fresh collection: null, "Spark", "SPARK", "Smoke" and the cut
  // long name at 0 to 4.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    TZanStaticCollection collection;
    collection.Add(nullptr);
    collection.Add(Probe("Spark"));
    collection.Add(Probe("SPARK"));
    collection.Add(Probe("Smoke"));
    collection.Add(Probe(longName.c_str()));
    EXPECT_EQ(collection.IndexOf("spark"), 1);  // looked up once before the change
    c.Change(collection);
    for (const auto& [name, index] : c.Finds) EXPECT_EQ(collection.IndexOf(name), index) << name;
  }
}

// An item taken out of a collection in ForEach answers to its new owner alone: renaming it
// must touch neither the collection's index nor, once the collection is gone, the collection.
TEST(TZanStaticCollection, AnItemTakenOutNoLongerTellsTheCollection) {
  // Declared outside the inner block, so it outlives the collection it is taken from.
  std::unique_ptr<TZanBaseObject> taken;
  TZanStaticCollection holder;
  {
    TZanStaticCollection c;
    c.Add(Probe("Spark"));
    c.Add(Probe("Smoke"));
    c.ForEach([&](std::unique_ptr<TZanBaseObject>& entry) {
      if (entry->Name() == "Smoke") taken = std::move(entry);
      return true;
    });
    ASSERT_NE(taken, nullptr);
    taken->SetName("Fog");
    EXPECT_EQ(c.IndexOf("fog"), -1);
    EXPECT_EQ(c.IndexOf("smoke"), -1);
  }
  // Renamed after its first collection is destroyed; this must not reach that collection.
  taken->SetName("Mist");
  holder.Add(std::move(taken));
  // Once added to holder, renames are tracked there again.
  holder.GetItem(0)->SetName("Ash");
  EXPECT_EQ(holder.IndexOf("ash"), 0);
}

// Without strip, empty text gives no fields and a trailing delimiter gives a trailing empty field.
// With strip, "(1, 2)" gives "1" and " 2", so the space inside the brackets stays.
TEST(Base, SplitsStringsWithTheirBracketQuirks) {
  const struct {
    const char* text;
    const char* delim;
    bool strip;
    std::vector<std::string> fields;
  } cases[] = {
      {"", ",", false, {}},
      {"a;;b;", ";", false, {"a", "", "b", ""}},
      {" x ; y", ";", false, {" x ", " y"}},
      {"(1, 2)", ",", true, {"1", " 2"}},
      {"  ( 1,2,3 ) tail", ",", true, {"1", "2", "3"}},
      {"1,2,3", ",", true, {"1", "2", ""}},  // no ")": the last character is lost
      {"(1,2", ",", true, {"1", ""}},
      {"5", ",", true, {}},
      {"()", ",", true, {}},
      {")(", ",", true, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(SplitString(c.text, c.delim, c.strip), c.fields);
  }
  // Counts every occurrence, even next to another: "a,b,,c" has three commas.
  EXPECT_EQ(CountChar("a,b,,c", ','), 3);
  EXPECT_EQ(CountChar("", ','), 0);
}
