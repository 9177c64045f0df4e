#include "effects/Base.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

class TProbeItem : public TZanBaseObject {
public:
  TProbeItem() { SetDefaultName(); }
  const char* ClassName() const override { return "TProbeItem"; }
  std::unique_ptr<TZanBaseObject> NewSameClass() const override { return std::make_unique<TProbeItem>(); }
  bool Assign(const TZanBaseObject* source) override {
    if (!TZanBaseObject::Assign(source)) return false;
    const auto* other = dynamic_cast<const TProbeItem*>(source);
    if (other == nullptr || other->RefuseCopy) return false;
    Value = other->Value;
    InitResult = other->InitResult;
    return true;
  }
  bool Init() override {
    ++InitCalls;
    return InitResult;
  }

  int Value = 0;
  bool InitResult = true;
  bool RefuseCopy = false;
  int InitCalls = 0;
};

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

TProbeItem* ProbeAt(const TZanStaticCollection& c, int32_t i) { return dynamic_cast<TProbeItem*>(c.GetItem(i)); }

}  // namespace

TEST(TZanBaseObject, KeepsTheFirst32CharactersAndDefaultsToItsClassName) {
  TProbeItem item;
  EXPECT_EQ(item.Name(), "ProbeItem_Default");
  // A name taken from the object's own name, or from itself by Assign, is copied whole.
  item.SetName(std::string_view(item.Name()).substr(5));
  EXPECT_EQ(item.Name(), "Item_Default");
  EXPECT_TRUE(item.Assign(&item));
  EXPECT_EQ(item.Name(), "Item_Default");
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
  EXPECT_EQ(c.Add(nullptr), 0);
  EXPECT_EQ(c.Add(Probe("Spark")), 1);
  EXPECT_EQ(c.Add(Probe("SPARK")), 2);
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
  ASSERT_TRUE(copy.Assign(&source));
  EXPECT_EQ(copy.Name(), "Library");
  ASSERT_EQ(copy.Count(), 3);
  ASSERT_NE(ProbeAt(copy, 0), nullptr);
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
  EXPECT_FALSE(copy.Assign(&source));
  EXPECT_EQ(copy.Count(), 0);
  EXPECT_FALSE(copy.Assign(nullptr));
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
  EXPECT_FALSE(c.Init());
  EXPECT_EQ(ProbeAt(c, 0)->InitCalls, 1);
  EXPECT_EQ(ProbeAt(c, 2)->InitCalls, 1);
  EXPECT_EQ(ProbeAt(c, 3)->InitCalls, 0);
  EXPECT_TRUE(TZanStaticCollection().Init());
}

TEST(TZanStaticCollection, ForEachMayEmptyTheSlot) {
  TZanStaticCollection c;
  c.Add(Probe("A"));
  c.Add(Probe("B"));
  EXPECT_TRUE(c.ForEach([](std::unique_ptr<TZanBaseObject>& entry) {
    if (entry->Name() == "A") entry.reset();
    return true;
  }));
  EXPECT_EQ(c.GetItem(0), nullptr);
  EXPECT_EQ(c.IndexOf("b"), 1);
}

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
  EXPECT_EQ(CountChar("a,b,,c", ','), 3);
  EXPECT_EQ(CountChar("", ','), 0);
}
