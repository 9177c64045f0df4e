/*
 * Tests the class registry, the published-property tables and the engine that owns named objects.
 * Two test classes are described by static class-info records: a widget with one property of each
 * kind plus a write-only one, and a button derived from it. A namespace-scope initializer
 * registers both, and tests assert Registered before relying on it. The fixture adds widget W and
 * button B, whose parent name is W, as objects 0 and 1. Properties are set from text and read back
 * as TZanVariant, and bad input is reported by a false or null result and a log message.
 */
#include "core/ZanBaseClasses.h"

#include <gtest/gtest.h>

#include "core/Numbers.h"
#include "core/TextConv.h"
#include "core/ZanLogEngine.h"
#include "support/LogCapture.h"

namespace {

enum class TTestAlign : uint8_t { alLeft, alCenter, alRight };

// One published property of every kind, a write-only one and setters that record their calls.
class TTestWidget : public TZanObject {
public:
  // Returns a function-local static record built on first call, shared by ClassType and by the
  // registry.
  static const TZanClassInfo& StaticClass();
  const TZanClassInfo& ClassType() const override { return StaticClass(); }

  // Caption is stored as UTF-16 but published as UTF8String, so its getter and setter convert
  // between the two.
  std::string GetCaption() const { return Utf16ToUtf8(Caption); }
  // Each setter appends to Calls, so tests can see which setters ran and in what order. A value
  // rejected while parsing must leave Calls empty.
  void SetCaption(const std::string& utf8) {
    Caption = Utf8ToUtf16(utf8);
    Calls.push_back("Caption");
  }
  void SetLeft(int32_t value) {
    Left = value;
    Calls.push_back("Left");
  }

  // These defaults are what BadValuesAreLoggedAndChangeNothing expects to find untouched after
  // every rejected value.
  int32_t Left = 0;
  uint8_t Alpha = 255;
  uint32_t Color = 0;
  TTestAlign Align = TTestAlign::alLeft;
  bool Visible = true;
  std::string Text;
  std::u16string Caption;
  std::u16string Hint;
  float Scale = 1;
  double Angle = 0;
  std::string Password;
  std::vector<std::string> Calls;
};

// Its class info names TTestWidget's as parent, so widget properties such as Left also resolve on
// a button.
class TTestButton : public TTestWidget {
public:
  static const TZanClassInfo& StaticClass();
  const TZanClassInfo& ClassType() const override { return StaticClass(); }
  bool Down = false;
};

using W = TTestWidget;
using K = TZanPropKind;

// Each Prop ties a published name and kind to a field pointer or to a getter and setter. Left
// reads through a lambda and writes through SetLeft, Align lists its names in enum order, and
// Password has a null getter, which makes it write-only. Prop throws logic_error when the field's
// type does not fit the kind.
const TZanClassInfo& TTestWidget::StaticClass() {
  static const TZanClassInfo info(
      "TTestWidget", &TZanObject::StaticClass(), &CreateZanObject<TTestWidget>,
      {
          Prop<W>("Left", K::Integer, [](const W& w) { return w.Left; }, &W::SetLeft),
          Prop<W>("Alpha", K::Byte, &W::Alpha),
          Prop<W>("Color", K::Cardinal, &W::Color),
          Prop<W>("Align", K::Enumeration, &W::Align, {"alLeft", "alCenter", "alRight"}),
          Prop<W>("Visible", K::Boolean, &W::Visible),
          Prop<W>("Text", K::String, &W::Text),
          Prop<W>("Caption", K::UTF8String, &W::GetCaption, &W::SetCaption),
          Prop<W>("Hint", K::WideString, &W::Hint),
          Prop<W>("Scale", K::Float, &W::Scale),
          Prop<W>("Angle", K::Float, &W::Angle),
          Prop<W, std::string>("Password", K::String, nullptr, [](W& w, std::string v) { w.Password = v; }),
      });
  return info;
}

const TZanClassInfo& TTestButton::StaticClass() {
  static const TZanClassInfo info("TTestButton", &TTestWidget::StaticClass(), &CreateZanObject<TTestButton>,
                                  {Prop<TTestButton>("Down", K::Boolean, &TTestButton::Down)});
  return info;
}

// An immediately invoked lambda that registers both classes once, the widget before the button
// that names it as parent.
const bool Registered = [] {
  ClassReg().Add(TTestWidget::StaticClass());
  ClassReg().Add(TTestButton::StaticClass());
  return true;
}();

class TZanEngineFixture : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(Registered);
    // AddObject creates the object by its registered class name and returns its index in Objects.
    ASSERT_EQ(engine.AddObject("W", "", "TTestWidget"), 0);
    ASSERT_EQ(engine.AddObject("B", "W", "TTestButton"), 1);
  }
  // Index 0 is the TTestWidget added in SetUp, which is why the static_cast matches the object's
  // real type.
  W& Widget() { return static_cast<W&>(*engine.Objects[0]); }

  TZanEngine engine;
};

}  // namespace

TEST(TZanClassReg, FindsClassesByExactName) {
  ASSERT_TRUE(Registered);
  // The base class's info is first in the registry, ahead of the classes added here.
  EXPECT_EQ(ClassReg().Classes().front(), &TZanObject::StaticClass());
  EXPECT_EQ(ClassReg().GetClassByName("TTestButton"), &TTestButton::StaticClass());
  LogCapture log;
  // Lookup is case-sensitive. One letter in the wrong case gives null and a logged message naming
  // the class.
  EXPECT_EQ(ClassReg().GetClassByName("TTestbutton"), nullptr);
  EXPECT_TRUE(log.Contains("ZanObjectClass \"TTestbutton\" not found! [TZanClassReg.GetClassByName]"));
}

TEST(TZanClassReg, ExactClassAndIsATests) {
  ASSERT_TRUE(Registered);
  // Create builds a new object through the class's factory, and the unique_ptr owns it.
  const std::unique_ptr<TZanObject> button = ClassReg().GetClassByName("TTestButton")->Create();
  EXPECT_TRUE(button->IsClass(TTestButton::StaticClass()));
  // IsClass matches only the exact class, while InheritsFrom also accepts every ancestor up the
  // parent chain.
  EXPECT_FALSE(button->IsClass(TTestWidget::StaticClass()));
  EXPECT_TRUE(button->InheritsFrom(TTestWidget::StaticClass()));
  EXPECT_TRUE(button->InheritsFrom(TZanObject::StaticClass()));
  EXPECT_NE(dynamic_cast<TTestWidget*>(button.get()), nullptr);
  const TZanObject plain;
  EXPECT_FALSE(plain.InheritsFrom(TTestWidget::StaticClass()));
}

TEST(TZanClassReg, PropertyTypeMustFitItsKind) {
  // Alpha is uint8_t, which Integer rejects, and a std::string field does not fit WideString. An
  // enum field given no name list is still accepted.
  EXPECT_THROW(Prop<W>("Alpha", K::Integer, &W::Alpha), std::logic_error);
  EXPECT_THROW(Prop<W>("Text", K::WideString, &W::Text), std::logic_error);
  EXPECT_NO_THROW(Prop<W>("Align", K::Enumeration, &W::Align));
}

TEST_F(TZanEngineFixture, AddObjectByClassNameSetsEngineAndNames) {
  TZanObject& button = *engine.Objects[1];
  EXPECT_TRUE(button.IsClass(TTestButton::StaticClass()));
  EXPECT_EQ(button.GetEngine(), &engine);
  EXPECT_EQ(button.Name(), "B");
  EXPECT_EQ(button.ParentName, "W");
  LogCapture log;
  // A class name in the wrong case fails as it does in the registry: -1, a log message, and the
  // count stays at 2.
  EXPECT_EQ(engine.AddObject("X", "", "ttestwidget"), -1);
  EXPECT_TRUE(log.Contains("ZanObjectClass \"ttestwidget\" not found! [TZanClassReg.GetClassByName]"));
  EXPECT_EQ(engine.Count(), 2);
  // A null object gives -1 and an exception message in the log; nothing is thrown.
  EXPECT_EQ(engine.AddObject(nullptr), -1);
  EXPECT_TRUE(log.Contains("Exception error in [TZanEngine.AddObject]"));
}

TEST_F(TZanEngineFixture, DuplicateNamesWarnAndTheFirstIsFound) {
  LogCapture log;
  // The duplicate is still added, at index 2, with one warning. Lookup returns the first W in list
  // order, and "w" finds nothing because names are case-sensitive.
  EXPECT_EQ(engine.AddObject("W", "", "TZanObject"), 2);
  EXPECT_TRUE(log.Contains("The name \"W\" already exists! [TZanEngine.SetName]"));
  EXPECT_EQ(log.Log().WarningsCount, 1);
  EXPECT_EQ(engine.Objects[2]->Name(), "W");
  EXPECT_EQ(engine.GetObjectByName("W"), engine.Objects[0].get());
  EXPECT_EQ(engine.GetObjectIndexByName("w"), -1);
  engine.Objects[0]->SetName("W");  // its own name again: no warning
  EXPECT_EQ(log.Messages().size(), 1u);
}

// Names are found through an index: renaming, deleting and clearing must keep it exact, with
// the first object in list order answering for a name borne twice.
TEST_F(TZanEngineFixture, LookupsFollowRenamesDeletionsAndDuplicates) {
  engine.AddObject("C", "", "TZanObject");
  TZanObject* w = engine.Objects[0].get();
  TZanObject* b = engine.Objects[1].get();
  TZanObject* c = engine.Objects[2].get();
  // c takes "B" while b still holds it, so "B" keeps finding b, which comes first, and "C" is
  // gone. When b becomes X, "B" falls to c at index 2. When w at index 0 takes "B", it wins by
  // order, and deleting w hands "B" back to c.
  c->SetName("B");
  EXPECT_EQ(engine.GetObjectByName("B"), b);
  EXPECT_EQ(engine.GetObjectByName("C"), nullptr);
  b->SetName("X");
  EXPECT_EQ(engine.GetObjectByName("B"), c);
  EXPECT_EQ(engine.GetObjectIndexByName("B"), 2);
  w->SetName("B");
  EXPECT_EQ(engine.GetObjectByName("B"), w);
  engine.DeleteObject(0);
  EXPECT_EQ(engine.GetObjectByName("B"), c);
  EXPECT_EQ(engine.GetObjectByName("W"), nullptr);
  // An object given the engine without joining its list is not found by its name.
  TZanObject outside;
  outside.SetEngine(&engine);
  outside.SetName("Outside");
  EXPECT_EQ(engine.GetObjectByName("Outside"), nullptr);
  // Clear empties both the list and the name index, so the next object gets index 0.
  engine.Clear();
  EXPECT_EQ(engine.GetObjectByName("X"), nullptr);
  EXPECT_EQ(engine.AddObject("X", "", "TZanObject"), 0);
  EXPECT_EQ(engine.GetObjectIndexByName("X"), 0);
}

TEST_F(TZanEngineFixture, DeleteObjectShiftsAndIgnoresBadIndices) {
  engine.AddObject("C", "", "TZanObject");
  LogCapture log;
  // -1 and Count() are both out of range, and both are ignored without any log message.
  engine.DeleteObject(-1);
  engine.DeleteObject(engine.Count());
  EXPECT_EQ(engine.Count(), 3);
  EXPECT_EQ(log.Messages().size(), 0u);
  // Deleting B at index 1 shifts C down into index 1.
  engine.DeleteObjectByName("B");
  ASSERT_EQ(engine.Count(), 2);
  EXPECT_EQ(engine.Objects[1]->Name(), "C");
  engine.DeleteObjectByName("absent");
  EXPECT_EQ(engine.Count(), 2);
}

// A child resolved to a deleted parent must not keep pointing at freed memory.
TEST_F(TZanEngineFixture, DeletingAParentClearsTheChildsReference) {
  // SetParents resolves each ParentName to a pointer, so DeleteObject must also clear any Parent
  // that points at the object it frees.
  engine.SetParents();
  TZanObject* button = engine.Objects[1].get();
  EXPECT_EQ(button->Parent, engine.Objects[0].get());
  EXPECT_EQ(engine.Objects[0]->Parent, nullptr);  // ParentName "" and no object named ""
  engine.DeleteObject(0);
  EXPECT_EQ(button->Parent, nullptr);
}

// Every object without a parent name took the first unnamed object as its parent, and naming a
// second object "" warned of a name that already exists.
TEST_F(TZanEngineFixture, UnnamedObjectsAreNoParentsAndNoRepeatedName) {
  LogCapture log;
  // Objects 2 and 3 are both unnamed, one added that way and one renamed to "". Neither may warn
  // or serve as a parent.
  engine.AddObject("", "", "TZanObject");
  engine.AddObject("N", "", "TZanObject");
  engine.Objects[3]->SetName("");
  engine.SetParents();
  for (const auto& obj : engine.Objects) {
    SCOPED_TRACE(obj->Name());
    if (obj->ParentName.empty()) {
      EXPECT_EQ(obj->Parent, nullptr);
    }
  }
  EXPECT_EQ(engine.Objects[1]->Parent, engine.Objects[0].get());  // B's parent is still W
  EXPECT_EQ(log.Log().WarningsCount, 0);
}

// The operations by name took the first unnamed object for an empty name: a script that lost
// its object's name changed, read or deleted whichever unnamed object came first.
TEST_F(TZanEngineFixture, AnEmptyNameMatchesNoUnnamedObject) {
  // Two unnamed widgets sit at indices 2 and 3. Every by-name call with "" must miss them, leaving
  // Left at 0 and logging no error.
  engine.AddObject("", "", "TTestWidget");
  engine.AddObject("", "", "TTestWidget");
  LogCapture log;
  EXPECT_EQ(engine.GetObjectByName(""), nullptr);
  EXPECT_EQ(engine.GetObjectIndexByName(""), -1);
  EXPECT_FALSE(engine.SetObjectProperty("", "Left", "5"));
  EXPECT_TRUE(VarIsNull(engine.GetObjectValue("", "Left")));
  engine.DeleteObjectByName("");
  ASSERT_EQ(engine.Count(), 4);
  for (int32_t i = 2; i < 4; ++i) EXPECT_EQ(static_cast<W&>(*engine.Objects[i]).Left, 0) << i;
  EXPECT_EQ(log.Log().ErrorsCount, 0);
}

TEST_F(TZanEngineFixture, AssignCopiesTagAndEngineOnly) {
  Widget().Tag = 7;
  TZanObject copy;
  copy.SetName("copy");
  // Assign copies Tag and the engine pointer but keeps the target's own name.
  copy.Assign(&Widget());
  EXPECT_EQ(copy.Tag, 7);
  EXPECT_EQ(copy.GetEngine(), &engine);
  EXPECT_EQ(copy.Name(), "copy");
  LogCapture log;
  // A null source logs an exception message instead of throwing.
  copy.Assign(nullptr);
  EXPECT_TRUE(log.Contains("Exception error in [TZanObject.Assign]"));
}

TEST_F(TZanEngineFixture, PropertiesSetAndReadByName) {
  struct Case {
    std::string object, prop, text;
    TZanVariant read;
  };
  // Property names match in any case. Numbers are trimmed, but String text is kept exactly. A $
  // prefix reads hex, so $FFFFFFFF in the 32-bit Left reads back as -1. Enumeration and Boolean
  // values read back in their canonical spelling. Hint takes code-page text and reads back as
  // UTF-16. Scale is a float, so 0.1 reads back as that float widened to double. The Name case
  // renames W for the cases after it.
  const Case cases[] = {
      {"W", "Left", "-12", int64_t{-12}},
      {"W", "lEFT", " 7 ", int64_t{7}},
      {"W", "Left", "$FFFFFFFF", int64_t{-1}},
      {"W", "Alpha", "$fe", int64_t{254}},
      {"W", "Color", "4294967295", int64_t{4294967295}},
      {"W", "Align", "ALCENTER", std::string("alCenter")},
      {"W", "Visible", "false", std::string("False")},
      {"W", "Text", " as given ", std::string(" as given ")},
      {"W", "Caption", "\xD0\x9F\xD1\x80\xD0\xB8", std::string("\xD0\x9F\xD1\x80\xD0\xB8")},
      {"W", "Hint", "\xCF\xF0", std::u16string(u"\u041F\u0440")},
      {"W", "Scale", "0.1", double{0.1f}},
      {"W", "Angle", "-2.5E3", -2500.0},
      {"W", "Name", "Renamed", std::string("Renamed")},
      {"Renamed", "Tag", "3", int64_t{3}},
      {"B", "Down", "TRUE", std::string("True")},
      {"B", "left", "5", int64_t{5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prop + " = " + c.text);
    LogCapture log;
    ASSERT_TRUE(engine.SetObjectProperty(c.object, c.prop, c.text));
    // After the Name case, the object has to be addressed by its new name.
    const std::string object = c.prop == "Name" ? c.text : c.object;
    const TZanVariant read = engine.GetObjectValue(object, c.prop);
    EXPECT_EQ(read, c.read);
    // What is read back, set again as text, must give the same value.
    ASSERT_TRUE(engine.SetObjectProperty(object, c.prop, VarToStr(read)));
    EXPECT_EQ(engine.GetObjectValue(object, c.prop), c.read);
    EXPECT_EQ(log.Messages().size(), 0u);
  }
  // Caption was set from UTF-8 text and holds the same letters as UTF-16.
  EXPECT_EQ(Widget().Caption, u"\u041F\u0440\u0438");
}

TEST_F(TZanEngineFixture, BadValuesAreLoggedAndChangeNothing) {
  // Alpha accepts only 0 to 255 and Left only a 32-bit value with nothing trailing. Color takes no
  // sign, and Enumeration and Boolean accept only their names. Float rejects a comma decimal, a
  // value past float's range for Scale, and nan. An unknown property also fails.
  const std::pair<std::string, std::string> cases[] = {
      {"Alpha", "256"},         {"Alpha", "-1"},     {"Alpha", "$100"},    {"Left", "2147483648"},
      {"Left", "12abc"},        {"Left", "1.5"},     {"Left", "$"},        {"Left", "$123456789"},
      {"Left", ""},             {"Color", "-1"},     {"Align", "alMiddle"}, {"Align", "1"},
      {"Visible", "yes"},       {"Visible", "1"},    {"Scale", "1,5"},     {"Scale", "1e39"},
      {"Angle", "nan"},         {"NoSuchProp", "1"},
  };
  for (const auto& [prop, text] : cases) {
    SCOPED_TRACE(prop + " = " + text);
    LogCapture log;
    EXPECT_FALSE(engine.SetObjectProperty("W", prop, text));
    // Each failure logs exactly one error naming the object, the property and the raw value text.
    EXPECT_TRUE(log.Contains("Exception error in [TZanEngine.SetObjectProperty] Object Name: \"W\" Property: \"" +
                                   prop + "\" Value: " + text));
    EXPECT_EQ(log.Log().ErrorsCount, 1);
  }
  EXPECT_EQ(Widget().Alpha, 255);
  EXPECT_EQ(Widget().Left, 0);
  EXPECT_EQ(Widget().Color, 0u);
  EXPECT_EQ(Widget().Align, TTestAlign::alLeft);
  EXPECT_TRUE(Widget().Visible);
  EXPECT_EQ(Widget().Scale, 1.0f);
  EXPECT_TRUE(Widget().Calls.empty());
}

TEST_F(TZanEngineFixture, WriteOnlyAndMissingReads) {
  LogCapture log;
  // The setter is found despite the lowercase name. Reading back gives null and an error, since
  // Password has no getter.
  EXPECT_TRUE(engine.SetObjectProperty("W", "password", "secret"));
  EXPECT_EQ(Widget().Password, "secret");
  EXPECT_TRUE(VarIsNull(engine.GetObjectValue("W", "Password")));
  EXPECT_TRUE(log.Contains("Exception error in [TZanEngine.GetObjectValue] Object Name: \"W\" Property: \"Password"));
  EXPECT_TRUE(VarIsNull(engine.GetObjectValue("W", "Nope")));
  EXPECT_TRUE(log.Contains("Exception error in [TZanEngine.GetObjectValue] Object Name: \"W\" Property: \"Nope"));
  const size_t logged = log.Messages().size();
  // An unknown object gives null or false with nothing logged, unlike an unknown property.
  EXPECT_TRUE(VarIsNull(engine.GetObjectValue("Missing", "Left")));
  EXPECT_FALSE(engine.SetObjectProperty("Missing", "Left", "1"));
  EXPECT_EQ(log.Messages().size(), logged);
}

TEST_F(TZanEngineFixture, SettersRunInTheOrderGiven) {
  engine.SetObjectProperty("W", "Caption", "a");
  engine.SetObjectProperty("W", "Left", "1");
  engine.SetObjectProperty("W", "Caption", "b");
  EXPECT_EQ(Widget().Calls, (std::vector<std::string>{"Caption", "Left", "Caption"}));
}

// VarToStr writes booleans as True or False and UTF-16 through the code page. It writes doubles
// with enough digits that 0.1 + 0.2 parses back to the same value. The Or helpers return the
// fallback for a value past 32 bits, for null, or for text that is not a boolean. 2.5 converts to
// 2.
TEST(TZanVariant, ConversionsForCallers) {
  EXPECT_EQ(VarToStr(TZanVariant{}), "");
  EXPECT_EQ(VarToStr(true), "True");
  EXPECT_EQ(VarToStr(int64_t{-5}), "-5");
  EXPECT_EQ(VarToStr(0.5), "0.5");
  EXPECT_EQ(VarToStr(std::u16string(u"\u041F")), "\xCF");
  const double needs17 = 0.1 + 0.2;
  EXPECT_EQ(ParseFloat(VarToStr(needs17)), needs17);

  EXPECT_EQ(VarToInt32Or(std::string(" 42 "), -1), 42);
  EXPECT_EQ(VarToInt32Or(int64_t{1} << 40, -1), -1);
  EXPECT_EQ(VarToInt32Or(2.5, -1), 2);
  EXPECT_EQ(VarToInt32Or(TZanVariant{}, -1), -1);
  EXPECT_TRUE(VarToBoolOr(std::string("true"), false));
  EXPECT_FALSE(VarToBoolOr(std::string("False"), true));
  EXPECT_TRUE(VarToBoolOr(std::string("maybe"), true));
  EXPECT_DOUBLE_EQ(VarToFloatOr(std::string("1.25"), 0), 1.25);
}
