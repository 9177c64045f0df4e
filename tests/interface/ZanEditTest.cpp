#include "interface/ZanEdit.h"

#include <gtest/gtest.h>

#include "interface/TextWidgetFixture.h"
#include "interface/ZanInterfaceClasses.h"
#include "platform/Clipboard.h"

namespace {

// An edit at (110, 70) on form "F", 200 x 20, its text 4 pixels in: the test font's characters
// are 8 pixels wide, so ten fit below MaxWidth 90.
class EditTest : public TextWidgetTest {
protected:
  EditTest() {
    edit.SetFontName(TestFont::Name);
    edit.Alpha = 255;
    edit.MaxLength = 10;
    edit.MaxWidth = 90;
    edit.TextShiftLeft = 4;
    edit.CursorPicture = "Caret";
    graphic->Sizes["Caret"] = {4, 14};
    Resolve();
  }

  // Tokens: "<Left>", "<S-Left>" (with Shift) and so on for the keys, "^A", "^C", "^V", "^X" for
  // the control characters; any other token is typed byte by byte.
  void Play(const std::vector<std::string>& tokens) {
    const std::vector<std::pair<std::string, uint16_t>> keys = {
        {"Back", plat::VkBack}, {"Del", plat::VkDelete}, {"Home", plat::VkHome},
        {"End", plat::VkEnd},   {"Left", plat::VkLeft},  {"Right", plat::VkRight}};
    for (const std::string& token : tokens) {
      if (token.size() == 2 && token[0] == '^') {
        char control = static_cast<char>(token[1] - 'A' + 1);
        edit.KeyPress(control);
        continue;
      }
      bool isKey = false;
      for (const auto& [name, code] : keys) {
        for (const bool shifted : {false, true}) {
          if (token == (shifted ? "<S-" : "<") + name + ">") {
            uint16_t key = code;
            edit.KeyDown(key, shifted ? plat::TShiftState{plat::ssShift} : plat::TShiftState{});
            isKey = true;
          }
        }
      }
      if (isKey) continue;
      for (char c : token) edit.KeyPress(c);
    }
  }

  TZanEdit& edit = AddWidget<TZanEdit>("E", "F", {10, 20, 200, 20});
};

TEST(TZanEditClass, PublishesItsPropertiesInOrderAndIsAnInterfaceClass) {
  const std::vector<std::string> names = {"Caption",        "FontName",      "Alpha",       "Color",
                                          "SelectColor",    "SelectBackColor", "TextShiftLeft", "TextShiftTop",
                                          "CursorPicture",  "CursorShiftTop", "PasswordChar", "InputMode",
                                          "ForbiddenChars", "MaxLength",     "MaxWidth",    "ReadOnly",
                                          "OnFull"};
  const std::vector<TZanPropInfo>& props = TZanEdit::StaticClass().Properties();
  ASSERT_GE(props.size(), names.size());
  std::vector<std::string> own;
  for (size_t i = props.size() - names.size(); i < props.size(); ++i) own.push_back(props[i].Name);
  EXPECT_EQ(own, names);
  RegisterInterfaceClasses();
  EXPECT_TRUE(IsInterfaceClass(TZanEdit::StaticClass()));
  ASSERT_NE(ChildHooksOf(TZanEdit::StaticClass()), nullptr);
  EXPECT_TRUE(ChildHooksOf(TZanEdit::StaticClass())->TickSecond);
}

TEST_F(EditTest, KeySequences) {
  const struct {
    const char* name;
    std::string caption;
    std::vector<std::string> tokens;
    std::string clipboardBefore;
    std::string text;
    int32_t cursor, anchor, selEnd;
    std::string clipboardAfter;
    std::function<void(TZanEdit&)> setUp = nullptr;
  } cases[] = {
      {"typing replaces the whole text selected by the focus", "old", {"ab"}, "", "ab", 3, 3, 3, ""},
      {"typing inserts before the caret", "acd", {"<Home>", "<Right>", "b"}, "", "abcd", 3, 3, 3, ""},
      {"shift extends, a plain arrow collapses", "abcd", {"<Home>", "<S-Right>", "<S-Right>"}, "", "abcd", 3, 1, 3, ""},
      {"backspace and delete take one character", "abcd", {"<End>", "<Back>", "<Home>", "<Del>"}, "", "bc", 1, 1, 1, ""},
      {"backspace takes a selection", "abcd", {"<Home>", "<S-Right>", "<S-Right>", "<Back>"}, "", "cd", 1, 1, 1, ""},
      {"backspace at the start does nothing", "ab", {"<Home>", "<Back>"}, "", "ab", 1, 1, 1, ""},
      {"delete at the end does nothing", "ab", {"<End>", "<Del>"}, "", "ab", 3, 3, 3, ""},
      {"copy from left to right", "abcdef", {"<Home>", "<Right>", "<S-Right>", "<S-Right>", "^C"}, "x", "abcdef", 4, 2, 4, "bc"},
      {"copy from right to left", "abcdef", {"<Home>", "<Right>", "<Right>", "<Right>", "<S-Left>", "<S-Left>", "^C"}, "x", "abcdef", 2, 4, 2, "bc"},
      {"cut from right to left", "abcdef", {"<End>", "<S-Left>", "<S-Left>", "^X"}, "x", "abcd", 5, 5, 5, "ef"},
      {"paste replaces the selection", "abc", {"<Home>", "<S-Right>", "^V"}, "XY", "XYbc", 3, 3, 3, "XY"},
      {"paste keeps to the room left", "abcdefg", {"<End>", "^V"}, "12345", "abcdefg123", 11, 11, 11, "12345"},
      {"ctrl+A selects all", "abc", {"<Home>", "^A"}, "", "abc", 4, 1, 4, ""},
      // The clipboard's line breaks and tabs become blanks; nothing is lost off its end.
      {"CR LF and TAB pasted", "", {"^V"}, "a\r\nb\tc", "a b c", 6, 6, 6, "a\r\nb\tc"},
      {"a full edit takes no key but the moves", "abcdefghij", {"<Home>", "x", "^A", "^X", "^V"}, "z", "abcdefghij", 1, 1, 1, "z"},
      // Eight characters are 64 pixels, no less than MaxWidth - TextShiftLeft, even with the
      // selection gone: the character stays out and the selection with it.
      {"too wide a character stays out and keeps the selection", "abcdefghi", {"<End>", "<S-Left>", "<S-Left>", "w"}, "", "abcdefghi", 8, 10, 8, "",
       [](TZanEdit& e) { e.MaxWidth = 60; }},
      {"numbers only refuses letters typed and pasted", "", {"a1b", "^V"}, "x2y3", "123", 4, 4, 4, "x2y3",
       [](TZanEdit& e) { e.SetInputMode(TInputMode::imNumbersOnly); }},
      {"forbidden characters stay out typed and pasted", "", {"a;b", "^V"}, "c;d", "abcd", 5, 5, 5, "c;d",
       [](TZanEdit& e) { e.SetForbiddenChars(";"); }},
      // A password never reaches the clipboard, by copy or by cut.
      {"password copy and cut", "secret", {"<Home>", "<S-End>", "^C", "<Home>", "<S-Right>", "^X"}, "x", "ecret", 1, 1, 1, "x",
       [](TZanEdit& e) { e.PasswordChar = "*"; }},
      // Read-only: nothing moves or changes.
      {"read only", "abc", {"<Home>", "x", "<Back>"}, "", "abc", 4, 1, 4, "", [](TZanEdit& e) { e.ReadOnly = true; }},
      {"no MaxLength, no clipboard", "abc", {"^A", "^C", "<End>", "^V"}, "x", "abc", 4, 4, 4, "x", [](TZanEdit& e) { e.MaxLength = 0; }},
      // A paste switched off used to delete the selection all the same.
      {"no MaxWidth: no paste, the selection stays", "abc", {"^V"}, "x", "abc", 4, 1, 4, "x", [](TZanEdit& e) { e.MaxWidth = 0; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    edit.SetFocused(false);
    edit.MaxWidth = 90;
    edit.ReadOnly = false;
    edit.PasswordChar.clear();
    edit.MaxLength = 10;
    edit.SetInputMode(TInputMode::imNormal);
    edit.SetForbiddenChars("");
    if (c.setUp) c.setUp(edit);
    edit.SetCaption(c.caption);
    edit.SetFocused(true);
    ASSERT_TRUE(plat::SetClipboardText(c.clipboardBefore));
    Play(c.tokens);
    EXPECT_EQ(edit.Caption(), c.text);
    EXPECT_EQ(edit.Cursor(), c.cursor);
    EXPECT_EQ(edit.Anchor(), c.anchor);
    EXPECT_EQ(edit.SelEnd(), c.selEnd);
    EXPECT_EQ(plat::GetClipboardText(), c.clipboardAfter);
  }
}

TEST_F(EditTest, PasteFillsTheRoomOrOneCharacterLessWhenTooWide) {
  const struct {
    int32_t maxWidth;
    std::string expected;
  } cases[] = {
      {200, "abcde12345"},  // five characters of room, all fit
      {80, "abcde1234"},    // 36 pixels left for the five: four fit
      {70, "abcde123"},     // 26 pixels: three
      {40, "abcde"},        // no room in width at all
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.maxWidth);
    edit.MaxWidth = c.maxWidth;
    edit.SetCaption("abcde");
    edit.SetFocused(true);
    ASSERT_TRUE(plat::SetClipboardText("1234567"));
    Play({"<End>", "^V"});
    EXPECT_EQ(edit.Caption(), c.expected);
    EXPECT_EQ(edit.Cursor(), static_cast<int32_t>(c.expected.size()) + 1);
  }
}

TEST_F(EditTest, CyrillicGoesThroughTheClipboardBothWays) {
  // Cyrillic capitals Pe and A, and the codes of their code page bytes (0xCF, 0xC0), which the
  // glyph test also asks of the font.
  edit.Font()->SetMetrics(TestFont::Metrics() + ",1055:8:0:0:8:0,1040:8:0:0:8:0,207:8:0:0:8:0,192:8:0:0:8:0");
  ASSERT_TRUE(plat::SetClipboardText("\xD0\x9F\xD0\x90-\xD0\xAF"));  // the last, Ya, has no glyph
  edit.SetFocused(true);
  Play({"^V"});
  EXPECT_EQ(edit.CaptionText(), u"\u041F\u0410-");
  char typed = static_cast<char>(0xC0);  // A, typed as its code page byte
  edit.KeyPress(typed);
  Play({"<Home>", "<S-Right>", "<S-Right>", "^C"});
  EXPECT_EQ(edit.CaptionText(), u"\u041F\u0410-\u0410");
  EXPECT_EQ(plat::GetClipboardText(), "\xD0\x9F\xD0\x90");
}

// Ctrl+V deleted the selection before it knew whether anything would come in, so a paste of
// nothing emptied a name selected by the focus.
TEST_F(EditTest, APasteThatInsertsNothingKeepsTheTextAndItsSelection) {
  edit.OnFull = "Call Name=\"Full\";";
  const struct {
    const char* what;
    std::vector<std::string> select;
    std::string clipboard;
    int32_t cursor, anchor, selEnd;
    size_t refused;
    std::function<void(TZanEdit&)> setUp = nullptr;
  } cases[] = {
      {"an empty clipboard over the focus's selection", {}, "", 4, 1, 4, 0},
      {"an empty clipboard over a selection by Ctrl+A", {"<Home>", "^A"}, "", 4, 1, 4, 0},
      {"an empty clipboard over a selection by Shift", {"<Home>", "<S-Right>"}, "", 2, 1, 2, 0},
      {"characters the font lacks", {}, "\xD0\xAF\xD0\xAF", 4, 1, 4, 0},
      // A letter the code page lacks cannot be typed: pasted, it went in where the font drew it.
      {"letters the code page lacks, though the font draws them", {}, "\xC3\xA9", 4, 1, 4, 0,
       [](TZanEdit& e) { e.Font()->SetMetrics(TestFont::Metrics() + ",233:8:0:0:8:0"); }},
      {"characters the field forbids", {}, ";;", 4, 1, 4, 0, [](TZanEdit& e) { e.SetForbiddenChars(";"); }},
      {"letters in a numbers-only field", {}, "xy", 4, 1, 4, 0, [](TZanEdit& e) { e.SetInputMode(TInputMode::imNumbersOnly); }},
      // Without the "2" the text is 16 pixels: 7 are left, too few for one character.
      {"no width left even without the selection", {"<Home>", "<Right>", "<S-Right>"}, "xy", 3, 2, 3, 1,
       [](TZanEdit& e) { e.MaxWidth = 27; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    edit.SetFocused(false);
    edit.MaxWidth = 90;
    edit.SetInputMode(TInputMode::imNormal);
    edit.SetForbiddenChars("");
    edit.SetCaption("123");
    if (c.setUp) c.setUp(edit);
    edit.SetFocused(true);
    Play(c.select);
    ASSERT_TRUE(plat::SetClipboardText(c.clipboard));
    Queued();
    Play({"^V"});
    EXPECT_EQ(edit.Caption(), "123");
    EXPECT_EQ(edit.Cursor(), c.cursor);
    EXPECT_EQ(edit.Anchor(), c.anchor);
    EXPECT_EQ(edit.SelEnd(), c.selEnd);
    EXPECT_EQ(Queued().size(), c.refused);
  }
}

// A caption longer than MaxLength used to leave a negative room for a paste.
TEST_F(EditTest, ACaptionLongerThanMaxLengthTakesNothingMore) {
  edit.MaxLength = 3;
  edit.SetCaption("abcdef");
  EXPECT_EQ(edit.Cursor(), 7);
  edit.SetFocused(true);
  ASSERT_TRUE(plat::SetClipboardText("xyz"));
  Play({"<End>", "^V", "q"});
  edit.PasteFromClipboard();
  EXPECT_EQ(edit.Caption(), "abcdef");
  Play({"<Back>"});
  EXPECT_EQ(edit.Caption(), "abcde");
}

// A letter past the edit's length or width was dropped without a sign: the player could not tell
// a full box from a missed key.
TEST_F(EditTest, ALetterWithoutRoomRunsTheFullScriptAndOthersDoNot) {
  edit.OnFull = "Call Name=\"Full\";";
  edit.SetFocused(true);
  const struct {
    const char* What;
    int32_t MaxLength, MaxWidth;
    std::vector<std::string> Keys;
    std::string Caption;
    size_t Refused;
  } cases[] = {
      {"room for all", 10, 90, {"abc"}, "abc", 0},
      {"past the length", 3, 90, {"abcde"}, "abc", 2},
      {"past the width", 10, 40, {"abcdef"}, "abcd", 2},
      {"a paste past the length", 4, 90, {"ab", "^V"}, "abxy", 1},
      {"keys that type nothing", 2, 90, {"ab", "<Back>", "<Left>", "c"}, "ca", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    edit.MaxLength = c.MaxLength;
    edit.MaxWidth = c.MaxWidth;
    edit.SetCaption("");
    ASSERT_TRUE(plat::SetClipboardText("xyz"));
    Queued();
    Play(c.Keys);
    EXPECT_EQ(edit.Caption(), c.Caption);
    EXPECT_EQ(Queued().size(), c.Refused);
  }
}

TEST_F(EditTest, FiltersKeepTheCaretsInsideTheText) {
  edit.SetCaption("a1b2c3d4");
  edit.SetFocused(true);  // everything selected: Anchor 1, SelEnd 9
  edit.SetInputMode(TInputMode::imNumbersOnly);
  EXPECT_EQ(edit.Caption(), "1234");
  EXPECT_EQ(edit.Cursor(), 5);
  EXPECT_EQ(edit.SelEnd(), 5);
  Play({"<Back>"});
  EXPECT_EQ(edit.Caption(), "");
}

TEST_F(EditTest, MousePlacesTheCaretAndDragsASelection) {
  edit.SetCaption("abcdef");
  // The text starts at 114; character i (from 1) ends at 114 + 8 i.
  form->MouseDown(plat::TMouseButton::mbLeft, {plat::ssLeft}, 131, 75);
  EXPECT_TRUE(edit.Focused());
  EXPECT_EQ(edit.Cursor(), 3);
  EXPECT_EQ(edit.Anchor(), 3);
  EXPECT_EQ(edit.SelEnd(), 3);
  form->MouseMove({plat::ssLeft}, 150, 75);
  EXPECT_EQ(edit.Cursor(), 5);
  EXPECT_EQ(edit.Anchor(), 3);
  form->MouseUp(plat::TMouseButton::mbLeft, {}, 150, 75);
  form->MouseMove({plat::ssLeft}, 300, 75);
  EXPECT_EQ(edit.SelEnd(), 5) << "no drag after the release";
  form->MouseDown(plat::TMouseButton::mbLeft, {plat::ssLeft, plat::ssShift}, 290, 75);
  EXPECT_EQ(edit.Anchor(), 1) << "a press restarts the anchor at 1; Shift keeps it there";
  EXPECT_EQ(edit.SelEnd(), 7);
  form->MouseDown(plat::TMouseButton::mbLeft, {plat::ssLeft, plat::ssDouble}, 120, 75);
  EXPECT_EQ(edit.Anchor(), 1);
  EXPECT_EQ(edit.SelEnd(), 7);
  EXPECT_TRUE(edit.DragSelect());
  form->MouseMove({plat::ssLeft}, 120, 75);
  EXPECT_EQ(edit.SelEnd(), 7) << "a double click's drag selects nothing more";
  // A press elsewhere on the form clears the selection and leaves the caret.
  form->MouseUp(plat::TMouseButton::mbLeft, {}, 120, 75);
  form->MouseDown(plat::TMouseButton::mbLeft, {plat::ssLeft}, 500, 300);
  EXPECT_EQ(edit.Anchor(), edit.SelEnd());
  EXPECT_EQ(edit.Cursor(), 7);
}

// A field whose window closed in the middle of a drag selection went on selecting when shown
// again: any drag begun elsewhere moved its caret. The hiding ends the drag.
TEST_F(EditTest, ADragItsWindowsHidingLetsGoOfMovesTheCaretNoMore) {
  edit.SetCaption("abcdef");
  form->MouseDown(plat::TMouseButton::mbLeft, {plat::ssLeft}, 131, 75);
  ASSERT_EQ(edit.Cursor(), 3);
  form->SetVisible(false);
  form->SetVisible(true);
  form->MouseMove({plat::ssLeft}, 150, 75);
  EXPECT_EQ(edit.Cursor(), 3);
  EXPECT_EQ(edit.SelEnd(), 3);
}

TEST_F(EditTest, CaretBlinksEveryHalfSecondWhileFocused) {
  edit.Blink(plat::Tick(0));
  EXPECT_EQ(edit.ShownCursor(), "") << "not focused";
  edit.SetFocused(true);
  const struct {
    uint32_t timeMs;
    const char* shown;
  } cases[] = {{0, "Caret"}, {499, "Caret"}, {500, ""}, {999, ""}, {1000, "Caret"}, {1500, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.timeMs);
    edit.Blink(plat::Tick(c.timeMs));
    EXPECT_EQ(edit.ShownCursor(), c.shown);
  }
  // The form's second tick pass blinks exactly this class.
  RegisterInterfaceClasses();
  form->TickObjects(plat::Tick(0));
  EXPECT_EQ(edit.ShownCursor(), "Caret");
}

TEST_F(EditTest, DrawsTheSelectionBoxesAndTheCaret) {
  edit.SetPicture("Field");
  edit.TextShiftTop = 3;
  edit.CursorShiftTop = -1;
  edit.SetCaption("abcd");
  edit.SetFocused(true);
  Play({"<Home>", "<Right>", "<S-Right>", "<S-Right>"});
  edit.Blink(plat::Tick(0));
  graphic->Calls.clear();
  edit.Draw("");
  const std::vector<std::string> expected = {
      "Draw Field 110 70 '' 255",
      "DrawChars TestFontPic 1 '' 255",        // a
      "DrawRect 122 73 130 85 filled '' 255",  // b
      "DrawRect 130 73 138 85 filled '' 255",  // c
      "DrawChars TestFontPic 2 '' 255",        // bc
      "DrawChars TestFontPic 1 '' 255",        // d
      "Draw Caret 135 72 '' 255",              // 114 + 24 - 4 / 2 - 1
  };
  EXPECT_EQ(graphic->Calls, expected);
  edit.PasswordChar = "*";
  graphic->Calls.clear();
  edit.Draw("");
  EXPECT_EQ(graphic->CallsStartingWith("DrawRect"), std::vector<std::string>{});
  EXPECT_EQ(graphic->CallsStartingWith("DrawChars"), std::vector<std::string>{"DrawChars TestFontPic 4 '' 255"});
}

TEST_F(EditTest, AssignAndPictureNames) {
  edit.SetPicture("Field");
  edit.SetCaption("abc");
  edit.PasswordChar = "*";
  TZanEdit& copy = AddWidget<TZanEdit>("E2", "F", {0, 0, 10, 10});
  copy.Assign(&edit);
  EXPECT_EQ(copy.Caption(), "abc");
  EXPECT_EQ(copy.MaxLength, 10);
  EXPECT_EQ(copy.FontName(), TestFont::Name);
  EXPECT_EQ(copy.PasswordChar, "");
  EXPECT_EQ(edit.GetPictureNames(), "Field\r\nCaret\r\nTestFontPic");
  EXPECT_EQ(edit.GetFontNames(), TestFont::Name);
}

}  // namespace

namespace {

// A focused edit that was hidden still took the letters typed at its window: what is typed
// reaches only the fields that are shown.
TEST_F(EditTest, AHiddenFieldIsNotTypedInto) {
  for (bool shown : {true, false}) {
    SCOPED_TRACE(shown);
    edit.SetCaption("");
    edit.SetFocused(true);
    edit.SetVisible(shown);
    char typed = 'a';
    form->KeyPress(typed);
    EXPECT_EQ(edit.Caption(), shown ? "a" : "");
  }
}

}  // namespace
