/*
 * Tests the memo widget: wrapping of its caption at "%." markers, blanks and the line width,
 * keyboard editing, the clipboard, the character and line limits, mouse placement, drawing, class
 * registration and Assign. MemoTest puts one memo on form F. Play turns tokens into KeyDown or
 * KeyPress calls, and Lines flattens the layout into text and start pairs that EXPECT_EQ can
 * compare. The table-driven tests reset focus, limits and ReadOnly before each case. Positions
 * count both marker characters, and in these cases Anchor and SelEnd read one more than the
 * position they mark.
 */
#include "interface/ZanMemo.h"

#include <gtest/gtest.h>

#include <functional>

#include "interface/TextWidgetFixture.h"
#include "interface/ZanInterfaceClasses.h"
#include "platform/Clipboard.h"

namespace {

// A memo at (110, 70) on form "F", 84 x 100, its text 4 pixels in: ten characters of the test
// font (8 x 12 pixels) fit on a line.
class MemoTest : public TextWidgetTest {
protected:
  MemoTest() {
    memo.SetFontName(TestFont::Name);
    memo.Alpha = 255;
    memo.TextShiftLeft = 4;
    // The picture named here is what Draw puts at the caret and what GetPictureNames lists first.
    memo.CursorPicture = "Caret";
    Resolve();
  }

  // Tokens as in the edit's tests, with "<Up>", "<Down>", "<Enter>" and "<C-Home>", "<C-End>".
  void Play(const std::vector<std::string>& tokens) {
    const std::vector<std::pair<std::string, uint16_t>> keys = {
        {"Back", plat::VkBack}, {"Del", plat::VkDelete}, {"Home", plat::VkHome}, {"End", plat::VkEnd},
        {"Left", plat::VkLeft}, {"Right", plat::VkRight}, {"Up", plat::VkUp},    {"Down", plat::VkDown},
        {"Enter", plat::VkReturn}};
    const std::vector<std::pair<std::string, plat::TShiftState>> prefixes = {
        {"<", {}}, {"<S-", {plat::ssShift}}, {"<C-", {plat::ssCtrl}}};
    for (const std::string& token : tokens) {
      if (token.size() == 2 && token[0] == '^') {
        // A caret token becomes its control character: "^V" gives 'V' - 'A' + 1 = 22, Ctrl+V, and
        // "^A" gives 1.
        char control = static_cast<char>(token[1] - 'A' + 1);
        memo.KeyPress(control);
        continue;
      }
      bool isKey = false;
      for (const auto& [name, code] : keys) {
        for (const auto& [prefix, shift] : prefixes) {
          // Only an exact match counts, so "<S-Right>" is "<S-" + "Right" + ">" and sends VkRight
          // with Shift.
          if (token != prefix + name + ">") continue;
          // The table entry is const, so KeyDown is given a local copy of the code.
          uint16_t key = code;
          memo.KeyDown(key, shift);
          isKey = true;
        }
      }
      if (isKey) continue;
      // A token that names no key is typed one character at a time, so "%." goes in as two typed
      // characters.
      for (char c : token) memo.KeyPress(c);
    }
  }

  std::vector<std::pair<std::u16string, int32_t>> Lines() const {
    std::vector<std::pair<std::u16string, int32_t>> lines;
    // Start is the line's offset in the whole text, counting the markers that the line's Text
    // leaves out.
    for (const TMemoString& line : memo.Lines()) lines.emplace_back(line.Text, line.Start);
    return lines;
  }

  // Member initialisers run before the constructor body, so the widget already exists on form F
  // when the constructor sets its font and picture.
  TZanMemo& memo = AddWidget<TZanMemo>("M", "F", {10, 20, 84, 100});
};

TEST(TZanMemoClass, PublishesItsPropertiesInOrder) {
  const std::vector<std::string> names = {"Caption",       "CursorPosition", "CursorPicture", "FontName",
                                          "Alpha",         "Color",          "SelectColor",   "SelectBackColor",
                                          "TextShiftLeft", "TextShiftTop",   "MaxCharsCount", "MaxLinesCount",
                                          "ReadOnly"};
  const std::vector<TZanPropInfo>& props = TZanMemo::StaticClass().Properties();
  ASSERT_GE(props.size(), names.size());
  std::vector<std::string> own;
  // Only the last names.size() properties are compared, so the properties listed before them are
  // not checked.
  for (size_t i = props.size() - names.size(); i < props.size(); ++i) own.push_back(props[i].Name);
  EXPECT_EQ(own, names);
  // Registration must come before IsInterfaceClass and ChildHooksOf are queried.
  RegisterInterfaceClasses();
  EXPECT_TRUE(IsInterfaceClass(TZanMemo::StaticClass()));
  ASSERT_NE(ChildHooksOf(TZanMemo::StaticClass()), nullptr);
  EXPECT_TRUE(ChildHooksOf(TZanMemo::StaticClass())->TickSecond);
}

TEST_F(MemoTest, WrapsAtMarkersAndBlanks) {
  // A snowman 100 pixels wide: wider than the whole line.
  memo.Font()->SetMetrics(TestFont::Metrics() + ",9731:0:0:0:100:0");
  // Each pair is a line's text and its start. In "Ab%.Cd" the marker takes offsets 2 and 3, so
  // "Cd" starts at 4. Ten characters of 8 pixels fill 80 pixels, which is why "aaaa bbbb " still
  // fits on one line.
  const struct {
    std::u16string caption;
    std::vector<std::pair<std::u16string, int32_t>> lines;
  } cases[] = {
      {u"Ab%.Cd", {{u"Ab", 0}, {u"Cd", 4}}},
      {u"", {}},
      {u"Ab%.", {{u"Ab", 0}, {u"", 4}}},
      {u"%.%.x", {{u"", 0}, {u"", 2}, {u"x", 4}}},
      {u"aaaa bbbb cccc", {{u"aaaa bbbb ", 0}, {u"cccc", 10}}},    // after the last blank that fits
      {u"abcdefghijklm", {{u"abcdefghij", 0}, {u"klm", 10}}},      // no blank: cut at the border
      {u"a\u2603b", {{u"a", 0}, {u"\u2603", 1}, {u"b", 2}}},       // too wide: a line of its own
      {u"a\tb\r\nc", {{u"a b  c", 0}}},                            // control characters are blanks
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.caption.begin(), c.caption.end()));
    memo.SetCaptionText(c.caption);
    EXPECT_EQ(Lines(), c.lines);
  }
  // Caption strips the markers when it is read, both through GetCaption and through the published
  // property.
  memo.SetCaption("Ab%.Cd");
  EXPECT_EQ(memo.GetCaption(), "AbCd");
  EXPECT_EQ(std::get<std::string>(GetPropValue(memo, *TZanMemo::StaticClass().FindProperty("Caption"))), "AbCd");
}

TEST_F(MemoTest, KeySequences) {
  // In the clipboard cases, copy and paste only happen when both MaxCharsCount and MaxLinesCount
  // are nonzero. A pasted CR LF becomes one blank, while in a caption each control character
  // becomes its own blank.
  const struct {
    const char* name;
    std::u16string caption;
    std::vector<std::string> tokens;
    std::string clipboardBefore;
    std::u16string text;
    int32_t position, line, column;
    std::string clipboardAfter;
    std::function<void(TZanMemo&)> setUp = nullptr;
  } cases[] = {
      {"a typed percent sign and full stop make a break", u"ab", {"<End>", "%.cd"}, "", u"ab%.cd", 6, 1, 2, ""},
      {"backspace over a marker joins the lines", u"ab%.cd", {"<C-Home>", "<Down>", "<Back>"}, "", u"abcd", 2, 0, 2, ""},
      {"delete on a marker joins the lines", u"ab%.cd", {"<C-Home>", "<End>", "<Del>"}, "", u"abcd", 2, 0, 2, ""},
      {"backspace deletes a trailing percent sign", u"ab%", {"<C-End>", "<Back>"}, "", u"ab", 2, 0, 2, ""},
      {"enter splits a line", u"abcd", {"<Home>", "<Right>", "<Right>", "<Enter>"}, "", u"ab%.cd", 4, 1, 0, ""},
      {"enter twice leaves an empty line", u"ab", {"<End>", "<Enter>", "<Enter>"}, "", u"ab%.%.", 6, 2, 0, ""},
      {"enter past MaxLinesCount changes nothing", u"ab%.cd", {"<C-End>", "<Enter>"}, "", u"ab%.cd", 6, 1, 2, "",
       [](TZanMemo& m) { m.MaxLinesCount = 2; }},
      {"typing past MaxLinesCount changes nothing", u"abcdefghij", {"<C-End>", "k"}, "", u"abcdefghij", 10, 0, 10, "",
       [](TZanMemo& m) { m.MaxLinesCount = 1; }},
      {"up onto a shorter line stops at its end", u"abcdef%.abcdefgh", {"<C-End>", "<Up>"}, "", u"abcdef%.abcdefgh", 6, 0, 6, ""},
      {"down keeps the pixel column", u"abcdef%.abcdefgh", {"<C-Home>", "<Right>", "<Right>", "<Right>", "<Down>"}, "", u"abcdef%.abcdefgh", 11, 1, 3, ""},
      {"down onto an empty line goes to its start", u"abc%.%.x", {"<C-Home>", "<Right>", "<Right>", "<Down>"}, "", u"abc%.%.x", 5, 1, 0, ""},
      {"left over a marker goes to the line end above", u"ab%.cd", {"<C-End>", "<Home>", "<Left>"}, "", u"ab%.cd", 2, 0, 2, ""},
      {"left at a wrapped line's start", u"aaaa bbbb cccc", {"<C-End>", "<Home>", "<Left>"}, "", u"aaaa bbbb cccc", 9, 0, 9, ""},
      {"right at a wrapped line's end", u"aaaa bbbb cccc", {"<C-Home>", "<End>", "<Right>"}, "", u"aaaa bbbb cccc", 11, 1, 1, ""},
      {"right over a marker", u"ab%.cd", {"<C-Home>", "<End>", "<Right>"}, "", u"ab%.cd", 4, 1, 0, ""},
      {"typing replaces a selection", u"abcd", {"<Home>", "<S-Right>", "<S-Right>", "x"}, "", u"xcd", 1, 0, 1, ""},
      {"no MaxCharsCount: typing without limit, no clipboard", u"ab", {"^A", "^C", "<End>", "xyz", "^V"}, "q", u"abxyz", 5, 0, 5, "q"},
      // The focus selects the whole text, and a paste switched off used to delete it all.
      {"no MaxCharsCount: no paste, the selection stays", u"ab", {"^V"}, "q", u"ab", 2, 0, 2, "q"},
      {"no MaxLinesCount: no paste, the selection stays", u"ab", {"^V"}, "q", u"ab", 2, 0, 2, "q",
       [](TZanMemo& m) { m.MaxCharsCount = 20; }},
      {"MaxCharsCount stops typing and enter", u"abc", {"<End>", "<Enter>", "de", "f"}, "", u"abcde", 5, 0, 5, "",
       [](TZanMemo& m) { m.MaxCharsCount = 5; m.MaxLinesCount = 9; }},
      {"cut and paste keep the markers", u"ab%.cd", {"^A", "^X", "xy", "^V"}, "", u"xyab%.cd", 8, 1, 2, "ab%.cd",
       [](TZanMemo& m) { m.MaxCharsCount = 20; m.MaxLinesCount = 3; }},
      {"a paste past MaxLinesCount is undone", u"ab%.cd", {"<C-End>", "^V"}, "x%.y", u"ab%.cd", 6, 1, 2, "x%.y",
       [](TZanMemo& m) { m.MaxCharsCount = 20; m.MaxLinesCount = 2; }},
      {"a paste keeps to the room left, CR LF as a blank", u"abcde", {"<C-End>", "^V"}, "1\r\n23", u"abcde1 2", 8, 0, 8, "1\r\n23",
       [](TZanMemo& m) { m.MaxCharsCount = 8; m.MaxLinesCount = 2; }},
      {"read only", u"ab", {"<Home>", "x", "<Enter>"}, "", u"ab", 2, 0, 2, "", [](TZanMemo& m) { m.ReadOnly = true; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Unfocusing first lets the later SetFocused(true) select the whole of the new caption, as
    // each case expects.
    memo.SetFocused(false);
    // Zero means no limit, which the "no MaxCharsCount" cases depend on.
    memo.MaxCharsCount = memo.MaxLinesCount = 0;
    memo.ReadOnly = false;
    // setUp runs after the reset, so a case's limits or ReadOnly never carry over into the next
    // case.
    if (c.setUp) c.setUp(memo);
    memo.SetCaptionText(c.caption);
    memo.SetFocused(true);
    // If the clipboard cannot be set, the case stops here instead of comparing against stale
    // clipboard text.
    ASSERT_TRUE(plat::SetClipboardText(c.clipboardBefore));
    Play(c.tokens);
    EXPECT_EQ(memo.Text(), c.text);
    EXPECT_EQ(memo.CursorPosition(), c.position);
    EXPECT_EQ(memo.Line(), c.line);
    EXPECT_EQ(memo.Column(), c.column);
    // The caret is measured from the text origin in whole cells. In "down keeps the pixel column"
    // the caret ends at column 3, so X is 3 * 8 = 24.
    EXPECT_EQ(memo.CaretX(), c.column * TestFont::Advance);
    EXPECT_EQ(memo.CaretY(), c.line * TestFont::Height);
    EXPECT_EQ(plat::GetClipboardText(), c.clipboardAfter);
  }
}

// Ctrl+V deleted the selection before it knew whether anything would come in, and an edit undone
// for its line count gave back the text without the selection.
TEST_F(MemoTest, AnInsertThatPutsNothingInKeepsTheTextAndItsSelection) {
  // In "a paste past the line count", C-End puts the caret at 6 and two S-Left steps bring it to
  // 4. The selection began at position 6, so Anchor is 7, and it ends at position 4, so SelEnd is
  // 5.
  const struct {
    const char* what;
    std::u16string caption;
    std::vector<std::string> keys;
    std::string clipboard;
    int32_t position, anchor, selEnd;
  } cases[] = {
      {"an empty clipboard over the focus's selection", u"ab%.cd", {"^V"}, "", 6, 1, 7},
      {"an empty clipboard over a selection by Ctrl+A", u"ab%.cd", {"<C-Home>", "^A", "^V"}, "", 6, 1, 7},
      {"characters the font lacks", u"ab%.cd", {"^V"}, "\xD0\xAF\xD0\xAF", 6, 1, 7},
      // A letter the code page lacks cannot be typed: pasted, it went in where the font drew it.
      {"letters the code page lacks, though the font draws them", u"ab%.cd", {"^V"}, "\xC3\xA9", 6, 1, 7},
      {"a paste past the line count", u"ab%.cd", {"<C-End>", "<S-Left>", "<S-Left>", "^V"}, "x%.y", 4, 7, 5},
      {"enter past the line count", u"ab%.cd", {"<C-End>", "<S-Left>", "<S-Left>", "<Enter>"}, "", 4, 7, 5},
      // Without the "b" the text fits two lines; a blank in its place breaks it into three.
      {"a character typed past the line count", u"abcdefghijklmno", {"<C-Home>", "<Right>", "<S-Right>", " "}, "", 2, 2, 3},
  };
  // Giving é a width of 8 lets the font draw it, so only the code page can be what refuses it.
  memo.Font()->SetMetrics(TestFont::Metrics() + ",233:8:0:0:8:0");  // é
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    memo.SetFocused(false);
    memo.MaxCharsCount = 20;
    memo.MaxLinesCount = 2;
    memo.SetCaptionText(c.caption);
    memo.SetFocused(true);
    ASSERT_TRUE(plat::SetClipboardText(c.clipboard));
    Play(c.keys);
    EXPECT_EQ(memo.Text(), c.caption);
    EXPECT_EQ(memo.CursorPosition(), c.position);
    EXPECT_EQ(memo.Anchor(), c.anchor);
    EXPECT_EQ(memo.SelEnd(), c.selEnd);
    // Every refused edit must leave the layout at two lines, the MaxLinesCount set above.
    EXPECT_EQ(memo.Lines().size(), 2u);
  }
}

TEST_F(MemoTest, TheMarkerAfterAnEmptyLineBelongsToTheNextLine) {
  memo.SetCaptionText(u"ab%.%.cd");
  const struct {
    int32_t position, line, column;
  } cases[] = {{2, 0, 2}, {4, 1, 0}, {6, 2, 0}, {7, 2, 1}, {8, 2, 2}, {99, 2, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.position);
    memo.SetCursorPosition(c.position);
    // SyncCaret is called after the direct SetCursorPosition and before Line and Column are read.
    memo.SyncCaret();
    EXPECT_EQ(memo.Line(), c.line);
    EXPECT_EQ(memo.Column(), c.column);
  }
}

TEST_F(MemoTest, ShiftedKeysSelectAndBackspaceDeletesTheSelection) {
  memo.SetCaptionText(u"ab%.cd");
  memo.SetFocused(true);
  // The focus selects the whole text: offsets 0 to 6 read as 1 and 7.
  EXPECT_EQ(memo.Anchor(), 1);
  EXPECT_EQ(memo.SelEnd(), 7);
  Play({"<C-Home>", "<S-Right>", "<S-Down>"});
  EXPECT_EQ(memo.Anchor(), 1);
  EXPECT_EQ(memo.SelEnd(), 6);
  // Back removes offsets 0 to 4, which is "ab%.c", and leaves "d".
  Play({"<Back>"});
  EXPECT_EQ(memo.Text(), u"d");
  EXPECT_EQ(memo.CursorPosition(), 0);
}

TEST_F(MemoTest, MousePlacesTheCaretOnTheLineUnderIt) {
  memo.SetCaptionText(u"ab%.cdef");
  // Text origin (114, 70); lines 12 pixels high.
  const struct {
    int32_t x, y;
    int32_t position;
  } cases[] = {
      {114 + 17, 70 + 14, 6},  // nearer the left edge of the third character of line 1
      {114 + 21, 70 + 14, 7},  // nearer its right edge
      {114 + 16, 70 + 5, 7},   // exactly on the right end of line 0's text: the caret stays
      {114 + 3, 70 + 5, 0},    // the first character: before it left of its middle
      {114 + 4, 70 + 5, 1},
      {114 + 70, 70 + 5, 2},   // beyond a line's end
      {114 + 5, 70 + 60, 2},   // below the lines: the caret stays
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    form->MouseDown(plat::TMouseButton::mbLeft, {plat::ssLeft}, c.x, c.y);
    form->MouseUp(plat::TMouseButton::mbLeft, {}, c.x, c.y);
    EXPECT_EQ(memo.CursorPosition(), c.position);
    EXPECT_EQ(memo.Anchor(), memo.SelEnd());
  }
  // The press at x 8 lands between "a" and "b", at position 1. Moving down one line at the same x
  // reaches "cdef" column 1, which is 4 + 1 = 5.
  form->MouseDown(plat::TMouseButton::mbLeft, {plat::ssLeft}, 114 + 8, 70 + 5);
  form->MouseMove({plat::ssLeft}, 114 + 8, 70 + 15);
  EXPECT_EQ(memo.Anchor(), 2);
  EXPECT_EQ(memo.SelEnd(), 6);
  EXPECT_EQ(memo.Line(), 1);
  // A press elsewhere on the form clears the selection and leaves the caret.
  form->MouseUp(plat::TMouseButton::mbLeft, {}, 0, 0);
  // The caret stays at 5, where the drag left it.
  form->MouseDown(plat::TMouseButton::mbLeft, {plat::ssLeft}, 500, 300);
  EXPECT_EQ(memo.Anchor(), memo.SelEnd());
  EXPECT_EQ(memo.CursorPosition(), 5);
  form->MouseDown(plat::TMouseButton::mbLeft, {plat::ssLeft, plat::ssDouble}, 114, 75);
  EXPECT_EQ(memo.SelEnd(), 9);
  EXPECT_TRUE(memo.DragSelect());
}

TEST_F(MemoTest, DrawsSelectedCharactersOnBoxesAndTheCaret) {
  memo.SetCaptionText(u"ab%.cd");
  memo.SetFocused(true);
  Play({"<C-Home>", "<Right>", "<S-Down>"});  // selects "b%.c"
  // After Blink at tick 0, Draw includes the caret, so it appears in the expected calls.
  memo.Blink(plat::Tick(0));
  // Clearing the recorded calls leaves only this Draw's calls to compare.
  graphic->Calls.clear();
  memo.Draw("");
  // A selected character gets a filled 8 x 12 box before its glyph. "b" is one cell right of the
  // origin, 114 + 8 = 122, and "c" is one line down, at 70 + 12 = 82.
  const std::vector<std::string> expected = {
      "DrawChars TestFontPic 1 '' 255",        // a
      "DrawRect 122 70 130 82 filled '' 255",  // b
      "DrawChars TestFontPic 1 '' 255",
      "DrawRect 114 82 122 94 filled '' 255",  // c
      "DrawChars TestFontPic 1 '' 255",
      "DrawChars TestFontPic 1 '' 255",        // d
      "Draw Caret 120 82 '' 255",              // 110 + 8 + 4 - 2, one line down
  };
  EXPECT_EQ(graphic->Calls, expected);
}

TEST_F(MemoTest, AssignCopiesTheTextAndLaysItOut) {
  memo.SetCaptionText(u"ab%.cd");
  memo.MaxLinesCount = 4;
  TZanMemo& copy = AddWidget<TZanMemo>("M2", "F", {0, 0, 84, 100});
  // Assign copies MaxLinesCount as well as the text, and the copy lays out its own two lines.
  copy.Assign(&memo);
  EXPECT_EQ(copy.Text(), u"ab%.cd");
  EXPECT_EQ(copy.Lines().size(), 2u);
  EXPECT_EQ(copy.MaxLinesCount, 4);
  // The caret picture comes first, then the font's picture, joined by CR LF.
  EXPECT_EQ(memo.GetPictureNames(), "Caret\r\nTestFontPic");
}

}  // namespace
