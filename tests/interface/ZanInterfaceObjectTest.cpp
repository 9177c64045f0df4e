/*
 * Exercises the base interface widget, its focusable subclass and two wide-string helpers with the
 * InterfaceTest fixture, whose engine, graphic stub and log every test shares. A test builds a
 * form and widgets with AddForm and AddWidget, calls Resolve to tie them together, then drives
 * setters or mouse and key calls. It then checks the resulting geometry, queued scripts, recorded
 * draw calls or logged errors. The graphic stub supplies picture sizes through Sizes and records
 * each drawing in Calls.
 */
#include "interface/ZanInterfaceObject.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/ZanLogEngine.h"
#include "core/ZanParser.h"
#include "core/ZanVariant.h"
#include "interface/InterfaceFixture.h"

namespace {

using TZanInterfaceObjectTest = InterfaceTest;

// Worked cases: centre gives (401 - 100) / 2 = 150 plus the shift 10, so 160. Right gives 300 - 50
// - 20 = 230. Left uses the shift alone. Justify ignores the shift and spans the whole 300. None
// leaves the Left of 33 given at creation.
TEST_F(TZanInterfaceObjectTest, AlignsInItsParentForm) {
  struct Case {
    const char* name;
    int32_t formWidth;
    THAlignType align;
    int32_t shift;
    int32_t width;
    int32_t left;
    int32_t resultWidth;
  };
  const Case cases[] = {
      {"centre, odd parent", 401, THAlignType::haCenter, 10, 100, 160, 100},
      {"right, negative shift", 300, THAlignType::haRight, -20, 50, 230, 50},
      {"left takes the shift", 300, THAlignType::haLeft, 7, 50, 7, 50},
      {"justify fills the parent", 300, THAlignType::haJustify, 7, 50, 0, 300},
      {"none keeps Left", 300, THAlignType::haNone, 7, 50, 33, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The engine is emptied each round so the same names F and W can be created again from
    // scratch.
    engine.Clear();
    AddForm("F", 0, 0, c.formWidth, 200);
    TZanInterfaceObject& w = AddWidget("W", "F", {33, 0, c.width, 20});
    Resolve();
    // The shift is written before the alignment so each expected Left already includes it.
    w.SetShiftLeft(c.shift);
    w.SetHAlign(c.align);
    EXPECT_EQ(w.Left(), c.left);
    EXPECT_EQ(w.Width(), c.resultWidth);
  }
}

// The form is 201 high and the widget 20, so centring gives (201 - 20) / 2 = 90 and bottom gives
// 201 - 20 = 181.
TEST_F(TZanInterfaceObjectTest, VerticalAlignmentAndJustifyWithAutoSize) {
  AddForm("F", 0, 0, 300, 201);
  graphic->Sizes["Pic"] = {40, 30};
  TZanInterfaceObject& w = AddWidget("W", "F", {0, 5, 40, 20});
  Resolve();
  w.SetVAlign(TVAlignType::vaCenter);
  EXPECT_EQ(w.Top(), 100 - 10);
  w.SetVAlign(TVAlignType::vaBottom);
  EXPECT_EQ(w.Top(), 181);
  // Justify with a picture-sized widget leaves place and size alone.
  w.SetAutoSize(TAutoSizeType::asPicture);
  w.SetPicture("Pic");
  // Alignment is turned off first because an aligned axis ignores SetLeft, as the next test shows.
  w.SetHAlign(THAlignType::haNone);
  w.SetLeft(12);
  w.SetHAlign(THAlignType::haJustify);
  EXPECT_EQ(w.Left(), 12);
  EXPECT_EQ(w.Width(), 40);
}

// The widget is created with no parent name, so a left or top alignment places it at 0 and later
// SetLeft or SetTop calls are dropped. Once the vertical axis is free again, MoveTo moves only
// Top, and AbsTop equals Top.
TEST_F(TZanInterfaceObjectTest, AlignedAxesIgnoreTheirWriters) {
  TZanInterfaceObject& w = AddWidget("W", "", {5, 6, 10, 10});
  w.SetHAlign(THAlignType::haLeft);
  w.SetLeft(50);
  EXPECT_EQ(w.Left(), 0);
  w.SetVAlign(TVAlignType::vaTop);
  w.SetTop(50);
  EXPECT_EQ(w.Top(), 0);
  // MoveTo moves along free axes only; with both aligned nothing changes.
  w.MoveTo(70, 80);
  EXPECT_EQ(w.Left(), 0);
  w.SetVAlign(TVAlignType::vaNone);
  w.MoveTo(70, 80);
  EXPECT_EQ(w.Left(), 0);
  EXPECT_EQ(w.Top(), 80);
  EXPECT_EQ(w.AbsTop(), 80);
}

TEST_F(TZanInterfaceObjectTest, BoundsAreAbsoluteWithRightAndBottomIncluded) {
  AddForm("F", 100, 50, 400, 300);
  TZanInterfaceObject& w = AddWidget("W", "F", {10, 20, 30, 40});
  Resolve();
  // Bounds are absolute and inclusive: left 100 + 10 = 110, top 50 + 20 = 70, right 110 + 30 - 1 =
  // 139, bottom 70 + 40 - 1 = 109.
  EXPECT_EQ(w.Bounds(), (TRect{110, 70, 139, 109}));
  // The hit test leaves the right and bottom edges out.
  w.MouseMove({}, 110 + 30, 80);
  EXPECT_FALSE(w.MouseOver());
  w.MouseMove({}, 139, 109);
  EXPECT_TRUE(w.MouseOver());
  w.MouseMove({}, 139, 110);
  EXPECT_FALSE(w.MouseOver());
}

// Under picture auto-size an unknown picture leaves the size as created and SetWidth is ignored;
// only a picture the graphic stub knows resizes the widget.
TEST_F(TZanInterfaceObjectTest, SizesToItsPictureOnlyWhenThePictureExists) {
  TZanInterfaceObject& w = AddWidget("W", "", {0, 0, 25, 35});
  w.SetAutoSize(TAutoSizeType::asPicture);
  w.SetPicture("Missing");
  EXPECT_EQ(w.Width(), 25);
  EXPECT_EQ(w.Height(), 35);
  w.SetWidth(90);
  EXPECT_EQ(w.Width(), 25);
  graphic->Sizes["Button"] = {64, 16};
  w.SetPicture("Button");
  EXPECT_EQ(w.Width(), 64);
  EXPECT_EQ(w.Height(), 16);
  EXPECT_EQ(w.PictureWidth(), 64);
}

TEST_F(TZanInterfaceObjectTest, PlacesItsPictureByItsOwnAlignment) {
  graphic->Sizes["Icon"] = {20, 10};
  TZanInterfaceObject& w = AddWidget("W", "", {100, 200, 61, 41});
  w.SetPicture("Icon");
  w.SetPictureShiftLeft(3);
  w.SetPictureShiftTop(-2);
  EXPECT_EQ(w.PictureLeft(), 3);
  EXPECT_EQ(w.PictureTop(), -2);
  w.SetPictureHAlign(TPictureHAlignType::phaCenter);
  w.SetPictureVAlign(TPictureVAlignType::pvaBottom);
  // Centre uses integer halves: 61 / 2 = 30, plus the shift 3, minus half the 20-wide icon. Bottom
  // is the height 41 plus the shift -2 minus the icon's height of 10.
  EXPECT_EQ(w.PictureLeft(), 30 + 3 - 10);
  EXPECT_EQ(w.PictureTop(), 41 - 2 - 10);
  w.SetPictureHAlign(TPictureHAlignType::phaRight);
  EXPECT_EQ(w.PictureLeft(), 61 + 3 - 20);
  // A missing picture keeps the last offset.
  w.SetPicture("Gone");
  w.SetPictureHAlign(TPictureHAlignType::phaLeft);
  EXPECT_EQ(w.PictureLeft(), 61 + 3 - 20);

  graphic->Calls.clear();
  w.SetPicture("Icon");
  w.SetPictureAlpha(128);
  w.Draw("Target");
  // The drawing is absolute: left alignment gives 100 + 3 = 103, and the still bottom-aligned
  // picture gives 200 + 41 - 2 - 10 = 229. The alpha and the target name pass through unchanged.
  EXPECT_EQ(graphic->Calls, std::vector<std::string>{"Draw Icon 103 229 'Target' 128"});
}

TEST_F(TZanInterfaceObjectTest, HotKeysReadAndWriteAsText) {
  struct Case {
    const char* text;
    bool ok;
    const char* readBack;
  };
  // Each number is closed by ';' or ','. An unclosed trailing number is dropped without an error.
  // A non-number, an empty entry, 70000 or -1 fails and keeps only the entries read before the
  // fault.
  const Case cases[] = {
      {"13;27,", true, "13;27,"},
      {"65", true, ""},
      {"65;32", true, "65;"},
      {"0;", true, "0;"},
      {"13;x;27;", false, "13;"},
      {"13;;", false, "13;"},
      {"70000;", false, ""},
      {"-1,", false, ""},
  };
  TZanInterfaceObject& w = AddWidget("W", "", {0, 0, 10, 10});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(w.SetOnMouseUpHotKey(c.text), c.ok);
    EXPECT_EQ(w.OnMouseUpHotKey(), c.readBack);
  }
  // Set by name, a malformed text is reported by the caller and what was read stays.
  EXPECT_FALSE(engine.SetObjectProperty("W", "OnMouseUpHotKey", "27;q;"));
  EXPECT_EQ(w.HotKeys(), (THotKeys{{27, true}}));
  EXPECT_EQ(log.Log().ErrorsCount, 1);
}

// Names are matched regardless of case, as halign shows, and an unknown enum text is refused.
// Values never set read back as vaNone and an empty script.
TEST_F(TZanInterfaceObjectTest, PublishesItsPropertiesByName) {
  TZanInterfaceObject& w = AddWidget("W", "", {0, 0, 10, 10});
  EXPECT_TRUE(engine.SetObjectProperty("W", "halign", "haRight"));
  EXPECT_TRUE(engine.SetObjectProperty("W", "SoundMouseUp", "Click"));
  EXPECT_TRUE(engine.SetObjectProperty("W", "PictureAlpha", "7"));
  EXPECT_TRUE(engine.SetObjectProperty("W", "Visible", "False"));
  EXPECT_FALSE(engine.SetObjectProperty("W", "AutoSize", "asWhatever"));
  EXPECT_EQ(w.HAlign(), THAlignType::haRight);
  EXPECT_EQ(w.SoundEvent[static_cast<size_t>(TZanEvent::MouseUp)], "Click");
  EXPECT_EQ(w.PictureAlpha(), 7);
  EXPECT_FALSE(w.Visible());
  EXPECT_EQ(VarToStr(engine.GetObjectValue("W", "VAlign")), "vaNone");
  EXPECT_EQ(VarToStr(engine.GetObjectValue("W", "OnKeyPress")), "");
}

// Assign copies size, place, picture, alignment, visibility and the OnEvent scripts. The name,
// Style, picture shift, OnDblClick and hot keys keep the target's own values.
TEST_F(TZanInterfaceObjectTest, AssignCopiesPlacementPictureAndScriptsButNotNamesOrHotKeys) {
  TZanInterfaceObject& from = AddWidget("From", "", {5, 6, 70, 80});
  from.Style = "S";
  from.SetPicture("P");
  from.SetPictureShiftLeft(9);
  from.SetHAlign(THAlignType::haCenter);
  from.OnEvent[static_cast<size_t>(TZanEvent::MouseUp)] = "ShowModal Form=\"X\";";
  from.OnDblClick = "D";
  from.SetOnMouseUpHotKey("13;");
  TZanInterfaceObject& to = Add<TZanInterfaceObject>("To");
  to.Assign(&from);
  EXPECT_EQ(to.Name(), "To");
  EXPECT_EQ(to.Width(), 70);
  EXPECT_EQ(to.Left(), from.Left());
  EXPECT_EQ(to.AbsLeft(), from.AbsLeft());
  EXPECT_EQ(to.Picture(), "P");
  EXPECT_EQ(to.HAlign(), THAlignType::haCenter);
  EXPECT_TRUE(to.Visible());
  EXPECT_EQ(to.OnEvent, from.OnEvent);
  EXPECT_EQ(to.Style, "");
  EXPECT_EQ(to.PictureShiftLeft(), 0);
  EXPECT_EQ(to.OnDblClick, "");
  EXPECT_TRUE(to.HotKeys().empty());
}

TEST_F(TZanInterfaceObjectTest, EventScriptPutsTheSoundFirst) {
  TZanInterfaceObject& w = AddWidget("W", "", {0, 0, 10, 10});
  w.SoundEvent[static_cast<size_t>(TZanEvent::MouseUp)] = "Click";
  // Only a sound is set for this event, so the single queued script holds just the one PlaySound
  // tag.
  w.QueueEvent(TZanEvent::MouseUp);
  ASSERT_EQ(engine.ScriptQueue->TagCount(), 1);
  const TZanXMLTag& script = *engine.ScriptQueue->GetTag(0);
  ASSERT_EQ(script.TagCount(), 1);
  EXPECT_EQ(script.GetTag(0)->Name(), "PlaySound");
  EXPECT_EQ(script.GetTag(0)->GetAttributeByName("Sound")->Value(), "Click");
  EXPECT_EQ(TZanInterfaceObject::EventScript("", "HideModal;"), "HideModal;");
  EXPECT_EQ(TZanInterfaceObject::EventScript("S", "HideModal;"), "PlaySound Sound=\"S\";HideModal;");
  // Neither text: nothing queued.
  w.QueueEvent(TZanEvent::KeyDown);
  EXPECT_EQ(engine.ScriptQueue->TagCount(), 1);
}

// Three focusable entries sit in form F at tops 0, 30 and 60, each 100 by 20, with stored tab
// orders 0, 1 and 2.
class TZanFocusedObjectTest : public InterfaceTest {
protected:
  void SetUp() override {
    AddForm("F", 0, 0, 400, 300);
    for (int i = 0; i < 3; ++i) {
      TZanFocusedObject& e = AddWidget<TZanFocusedObject>("E" + std::to_string(i), "F", {0, 30 * i, 100, 20});
      e.StoreTabOrder(i);
      edits[i] = &e;
    }
    Resolve();
  }
  TZanFocusedObject* edits[3] = {};
};

TEST_F(TZanFocusedObjectTest, TabOrderWriterMovesTheEntryAndRenumbers) {
  TZanForm& form = static_cast<TZanForm&>(*engine.GetObjectByName("F"));
  // A number past the end puts the entry last and renumbers every entry from 0; a negative one
  // puts it first.
  edits[0]->SetTabOrder(7);
  EXPECT_EQ(form.TabList, (std::vector<TZanFocusedObject*>{edits[1], edits[2], edits[0]}));
  EXPECT_EQ(edits[0]->TabOrder(), 2);
  EXPECT_EQ(edits[1]->TabOrder(), 0);
  EXPECT_EQ(edits[2]->TabOrder(), 1);
  edits[0]->SetTabOrder(-4);
  EXPECT_EQ(form.TabList, (std::vector<TZanFocusedObject*>{edits[0], edits[1], edits[2]}));
  // While a file's properties are read the number is only stored.
  engine.ReadingState = TZanInterfaceEngine::ReadingStateLoading;
  edits[1]->SetTabOrder(40);
  EXPECT_EQ(edits[1]->TabOrder(), 40);
  EXPECT_EQ(form.TabList[1], edits[1]);
}

TEST_F(TZanFocusedObjectTest, TabOrderWriterDoesNothingWithoutATabList) {
  TZanForm& form = static_cast<TZanForm&>(*engine.GetObjectByName("F"));
  form.TabList.clear();
  edits[2]->SetTabOrder(0);
  EXPECT_EQ(edits[2]->TabOrder(), 2);
  EXPECT_TRUE(form.TabList.empty());
}

TEST_F(TZanFocusedObjectTest, PressInsideTakesTheFocusFromTheFocusedEntry) {
  edits[0]->SetFocused(true);
  // Form F is at the origin, so (50, 70) lies inside E2, whose tops run 60 to 79, and (150, 40)
  // lies right of E1's 100-pixel width.
  edits[2]->MouseDown(plat::TMouseButton::mbLeft, {plat::ssLeft}, 50, 70);
  EXPECT_TRUE(edits[2]->Pressed());
  EXPECT_TRUE(edits[2]->Focused());
  EXPECT_FALSE(edits[0]->Focused());
  // A press outside changes no focus but clears the pressed flag.
  edits[1]->MouseDown(plat::TMouseButton::mbLeft, {plat::ssLeft}, 150, 40);
  EXPECT_FALSE(edits[1]->Pressed());
  EXPECT_FALSE(edits[1]->Focused());
  EXPECT_TRUE(edits[2]->Focused());
}

// A list's press outlived the release, and a field's its hiding: a list still counted as pressed
// after a click, and a field hidden mid-press, shown again, took a later drag begun elsewhere as
// its own. The release, wherever it lands, and the hiding each end the press.
TEST_F(TZanFocusedObjectTest, APressEndsWithTheReleaseAnywhereOrTheHiding) {
  // In the second lambda the comma operator runs both SetVisible calls in order inside one
  // expression.
  const std::pair<const char*, std::function<void()>> ends[] = {
      {"released elsewhere", [&] { edits[2]->MouseUp(plat::TMouseButton::mbLeft, {}, 300, 250); }},
      {"hidden and shown again", [&] { edits[2]->SetVisible(false), edits[2]->SetVisible(true); }},
  };
  for (const auto& [name, end] : ends) {
    SCOPED_TRACE(name);
    edits[2]->MouseDown(plat::TMouseButton::mbLeft, {plat::ssLeft}, 50, 70);
    ASSERT_TRUE(edits[2]->Pressed());
    end();
    EXPECT_FALSE(edits[2]->Pressed());
  }
}

// Trailing blanks, tabs, CR, LF and \x01 are trimmed, while a trailing \x7f stops the trim.
// WidePosEx counts from 1 and answers 0 when the character is absent, or when the start is 0 or
// past the end of abab.
TEST(WideTextRoutines, TrimRightAndPosition) {
  EXPECT_EQ(WideTrimRight(u"ab \t\r\n\x01"), u"ab");
  EXPECT_EQ(WideTrimRight(u" \x7f"), u" \x7f");
  EXPECT_EQ(WideTrimRight(u""), u"");
  struct Case {
    char16_t c;
    int32_t start;
    int32_t found;
  };
  const Case cases[] = {{u'b', 1, 2}, {u'b', 2, 2}, {u'b', 3, 4}, {u'b', 5, 0}, {u'b', 0, 0}, {u'z', 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    EXPECT_EQ(WidePosEx(c.c, u"abab", c.start), c.found);
  }
}

}  // namespace
