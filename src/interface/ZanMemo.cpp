/*
 * Keeps the memo's text, its wrapped layout and its caret in step. The text holds "%." markers as
 * hard breaks: Wrap splits the text at them into paragraphs, and WrapParagraph breaks each
 * paragraph at blanks into lines that remember where they start in the text. SyncCaret maps
 * CursorPosition to a line, a column and a pixel position through SetCaret. KeepInText clamps the
 * caret, the selection and the line to the text. Every edit changes the text, then lays it out,
 * then syncs the caret; an edit that must be undone is put back from a State snapshot by Restore.
 */
#include "interface/ZanMemo.h"

#include <algorithm>

#include "core/TextConv.h"
#include "core/ZanParser.h"
#include "graphics/ZanFont.h"
#include "graphics/ZanGraphicInterface.h"
#include "interface/InterfaceInternal.h"
#include "interface/ZanTextInput.h"

namespace {

// The memo's own Wrap lays text out; this one keeps sums inside 32 bits.
constexpr int32_t WrapTo32(int64_t value) { return ZanInterfaceDetail::Wrap(value); }
using M = TZanMemo;

// The two characters of a hard break; they belong to no line, so the line after a marker starts
// two indices further on.
constexpr std::u16string_view Marker = u"%.";

std::vector<TZanPropInfo> Properties() {
  using K = TZanPropKind;
  return {
      Prop<M>("Caption", K::UTF8String, &M::Caption, &M::SetCaption),
      Prop<M>("CursorPosition", K::Integer, &M::CursorPosition, &M::SetCursorPosition),
      Prop<M, std::string>("CursorPicture", K::String, &M::CursorPicture),
      Prop<M>("FontName", K::String, &M::FontName, &M::SetFontName),
      Prop<M, uint8_t>("Alpha", K::Byte, &M::Alpha),
      Prop<M, int32_t>("Color", K::Integer, &M::Color),
      Prop<M, int32_t>("SelectColor", K::Integer, &M::SelectColor),
      Prop<M, int32_t>("SelectBackColor", K::Integer, &M::SelectBackColor),
      Prop<M, int32_t>("TextShiftLeft", K::Integer, &M::TextShiftLeft),
      Prop<M, int32_t>("TextShiftTop", K::Integer, &M::TextShiftTop),
      Prop<M>("MaxCharsCount", K::Integer, &M::MaxCharsCount),
      Prop<M>("MaxLinesCount", K::Integer, &M::MaxLinesCount),
      Prop<M, bool>("ReadOnly", K::Boolean, &M::ReadOnly),
  };
}

}  // namespace

const TZanClassInfo& TZanMemo::StaticClass() {
  static const TZanClassInfo info("TZanMemo", &TZanFocusedObject::StaticClass(), &CreateZanObject<TZanMemo>,
                                  Properties());
  return info;
}

void TZanMemo::Assign(const TZanObject* source) {
  TZanTextInput::Assign(source);
  const auto* from = dynamic_cast<const TZanMemo*>(source);
  // A source of another class, or the memo itself, takes only the base part.
  if (from == nullptr || from == this) return;
  FCursorPosition = from->FCursorPosition;
  FText = from->FText;
  MaxCharsCount = from->MaxCharsCount;
  MaxLinesCount = from->MaxLinesCount;
  // The copied text is laid out with this memo's own font and size before the caret and selection
  // are clamped to it.
  Wrap();
  KeepInText();
}

std::string TZanMemo::GetCaption() const {
  std::u16string shown;
  shown.reserve(FText.size());
  for (size_t i = 0; i < FText.size(); ++i) {
    // At a marker the loop steps over both its characters, so u"ab%.cd" shows as "abcd".
    if (FText.compare(i, Marker.size(), Marker) == 0) {
      ++i;
    } else {
      shown += FText[i];
    }
  }
  return Utf16ToUtf8(shown);
}

void TZanMemo::SetCaption(const std::string& value) { SetCaptionText(Utf8ToUtf16(LineBreaksToSpaces(value))); }

void TZanMemo::SetCaptionText(std::u16string_view value) {
  // The layout shows CR LF pairs and TABs as one blank each; storing them so keeps every
  // index of the text an index of the layout. Other control characters show as blanks too.
  FText.assign(value);
  for (char16_t& c : FText) {
    if (c < 32) c = u' ';
  }
  // Wrap comes first because SyncCaret finds the caret's line in the new layout; KeepInText then
  // pulls a selection lying past a shorter text back inside it.
  Wrap();
  SyncCaret();
  KeepInText();
}

// The end of the text is a valid position: a 5-character text allows 0 to 5.
void TZanMemo::SetCursorPosition(int32_t value) { FCursorPosition = std::clamp(value, 0, Length()); }

int32_t TZanMemo::LineHeight() const { return FFont != nullptr ? FFont->Height : 0; }

bool TZanMemo::MarkerAt(int64_t index) const {
  // A negative index, such as CursorPosition - 2 near the text's start, is no marker; neither is a
  // lone "%" in the last place.
  return index >= 0 && static_cast<size_t>(index) + 1 < FText.size() &&
         FText.compare(static_cast<size_t>(index), Marker.size(), Marker) == 0;
}

int32_t TZanMemo::WidthOf(std::u16string_view text) const {
  return FFont == nullptr ? 0 : FFont->GetTextWidth(std::u16string(text));
}

void TZanMemo::Wrap() {
  // The font is looked up by name only while none is held; without one, the old lines stay as they
  // were.
  if (FFont == nullptr) FFont = ZanInterfaceDetail::FontNamed(GetEngine(), FFontName);
  if (FFont == nullptr) return;
  FLines.clear();
  // An empty text, a missing font name or a zero size leaves no lines, which SyncCaret and
  // KeepInText take as the caret at 0.
  if (FText.empty() || FFontName.empty() || Width() == 0 || Height() == 0) return;
  // Counted in 64 bits, so a shift wider than the widget gives a negative limit instead of
  // wrapping round.
  const int64_t limit = int64_t{Width()} - TextShiftLeft;
  size_t from = 0;
  while (true) {
    // The text after the last marker is a paragraph too, even when empty: u"ab%." gives the line
    // "ab" and an empty line starting at 4.
    const size_t marker = FText.find(Marker, from);
    WrapParagraph(from, marker == std::u16string::npos ? FText.size() : marker, limit);
    if (marker == std::u16string::npos) break;
    from = marker + Marker.size();
  }
}

void TZanMemo::WrapParagraph(size_t from, size_t to, int64_t limit) {
  const auto addLine = [this](size_t start, size_t end) {
    FLines.push_back({FText.substr(start, end - start), static_cast<int32_t>(start)});
  };
  size_t start = from;
  size_t breakAt = from;  // just behind the last blank met in this line
  size_t p = from;
  int64_t pen = 0;
  // Greedy fill: with 10-pixel characters and a limit of 30, u"ab cd" measures "ab " at 30 and
  // breaks when "c" makes 40, giving "ab " and "cd".
  while (p < to) {
    pen += ZanTextInput::CharWidth(FFont, FText[p]);
    if (pen <= limit) {
      ++p;
      if (p < to && FText[p] == u' ') breakAt = p + 1;
      continue;
    }
    if (breakAt == start) {
      // A character wider than the whole area takes a line of its own, so the layout moves on.
      if (p == start) ++p;
      addLine(start, p);
      start = breakAt = p;
    } else {
      // Breaks behind the last blank and measures again from there, so the characters after it are
      // walked a second time.
      addLine(start, breakAt);
      p = start = breakAt;
    }
    pen = 0;
  }
  // The last piece is added even when empty, so each paragraph gives at least one line.
  addLine(start, p);
}

void TZanMemo::KeepInText() {
  // Anchor and SelEnd count from 1, so Length() + 1 is the place behind the last character; the
  // caret's line is not moved to match CursorPosition here.
  FCursorPosition = std::clamp(FCursorPosition, 0, Length());
  FAnchor = std::clamp(FAnchor, 0, Length() + 1);
  FSelEnd = std::clamp(FSelEnd, 0, Length() + 1);
  if (FLines.empty()) {
    FLine = FColumn = 0;
    return;
  }
  FLine = std::clamp(FLine, 0, static_cast<int32_t>(FLines.size()) - 1);
  FColumn = std::clamp(FColumn, 0, static_cast<int32_t>(FLines[static_cast<size_t>(FLine)].Text.size()));
}

void TZanMemo::SetCaret(int32_t line, int32_t column) {
  // The line must index Lines; the column is clamped to it, and CursorPosition becomes the line's
  // Start plus the column.
  const TMemoString& at = FLines[static_cast<size_t>(line)];
  FLine = line;
  FColumn = std::clamp(column, 0, static_cast<int32_t>(at.Text.size()));
  FCursorPosition = at.Start + FColumn;
  FCaretX = WidthOf(std::u16string_view(at.Text).substr(0, static_cast<size_t>(FColumn)));
  FCaretY = WrapTo32(int64_t{FLine} * LineHeight());
}

void TZanMemo::CaretToTextEnd() {
  const int32_t last = static_cast<int32_t>(FLines.size()) - 1;
  SetCaret(last, static_cast<int32_t>(FLines.back().Text.size()));
  // Set from the text's length rather than from the line, whose Start and size may be stale when
  // Wrap found no font.
  FCursorPosition = Length();
}

void TZanMemo::SyncCaret() {
  if (FLines.empty()) {
    FCursorPosition = FLine = FColumn = FCaretX = FCaretY = 0;
    return;
  }
  FCursorPosition = std::max(FCursorPosition, 0);
  if (FCursorPosition >= Length()) {
    CaretToTextEnd();
    return;
  }
  // An empty line owns only the start of its marker: the position behind the marker belongs
  // to the line after it, where Enter leaves the caret.
  size_t line = 0;
  // Takes the first line whose end reaches the position, and the last line takes the rest: with
  // the lines "ab " at 0 and "cd" at 3, position 3 lands at the end of the first line, not at the
  // start of the second.
  while (line + 1 < FLines.size()) {
    const TMemoString& at = FLines[line];
    const int64_t end = int64_t{at.Start} + (at.Text.empty() ? 1 : static_cast<int64_t>(at.Text.size()));
    if (FCursorPosition <= end) break;
    ++line;
  }
  // SetCaret recomputes CursorPosition from the clamped column, so the position is saved and put
  // back; a position inside a marker stays as given.
  const int32_t position = FCursorPosition;
  SetCaret(static_cast<int32_t>(line), position - FLines[line].Start);
  FCursorPosition = position;
}

void TZanMemo::SelectAll() {
  // In the 1-based counting, 1 to Length() + 1 covers the whole text.
  FAnchor = 1;
  FSelEnd = Length() + 1;
  FCursorPosition = Length();
  SyncCaret();
}

void TZanMemo::DeleteSelection() {
  KeepInText();
  const auto [start, count] = SelectionSpan();
  if (count == 0) return;
  FText.erase(start, count);
  FCursorPosition = static_cast<int32_t>(start);
  // The selection collapses onto the caret: a caret at 4 gives Anchor and SelEnd 5.
  FAnchor = FSelEnd = FCursorPosition + 1;
  Wrap();
  SyncCaret();
}

void TZanMemo::CopyToClipboard() {
  // Copying, cutting and pasting all need both limits above 0, so a memo with either limit at 0
  // has no clipboard.
  if (!ClipboardAllowed()) return;
  const auto [start, count] = SelectionSpan();
  ZanTextInput::PutOnClipboard(std::u16string_view(FText).substr(start, count));
}

void TZanMemo::CutToClipboard() {
  if (!ClipboardAllowed()) return;
  const auto [start, count] = SelectionSpan();
  const std::u16string cut = FText.substr(start, count);
  DeleteSelection();
  ZanTextInput::PutOnClipboard(cut);
}

void TZanMemo::PasteFromClipboard() {
  if (!ClipboardAllowed()) return;
  KeepInText();
  // The text goes where the selection was; a paste that puts nothing in, or that more lines
  // than allowed undo as they undo typing, leaves the text and the selection as they were.
  const TState before = State();
  DeleteSelection();
  // Measured after the deletion, so the selected characters' place counts as room; a text already
  // over the limit gives a room below 0, which leaves nothing to insert.
  const int64_t room = int64_t{MaxCharsCount} - Length();
  std::u16string text;
  for (char16_t c : ZanTextInput::ClipboardText()) {
    if (ZanTextInput::HasGlyphFor(FFont, c)) text += c;
  }
  if (static_cast<int64_t>(text.size()) > room) text.resize(static_cast<size_t>(std::max<int64_t>(room, 0)));
  if (text.empty()) {
    Restore(before);
    return;
  }
  FText.insert(static_cast<size_t>(FCursorPosition), text);
  Wrap();
  // The line limit is checked on the new layout, and the whole paste, deletion included, is
  // undone.
  if (OverLineLimit()) {
    Restore(before);
    return;
  }
  FCursorPosition += static_cast<int32_t>(text.size());
  FAnchor = FSelEnd = FCursorPosition + 1;
  SyncCaret();
}

void TZanMemo::Restore(TState state) {
  FText = std::move(state.Text);
  FCursorPosition = state.CursorPosition;
  FAnchor = state.Anchor;
  FSelEnd = state.SelEnd;
  Wrap();
  SyncCaret();
  KeepInText();
}

void TZanMemo::PlaceCaret(int64_t x, int64_t y) {
  const int64_t height = LineHeight();
  size_t line = 0;
  while (line < FLines.size() && !(int64_t(line) * height <= y && y <= int64_t(line + 1) * height)) ++line;
  if (line == FLines.size()) return;
  const std::u16string& text = FLines[line].Text;
  int32_t column = -1;
  if (text.empty()) {
    column = 0;
  } else if (WidthOf(text) < x) {
    column = static_cast<int32_t>(text.size());
  } else {
    int64_t right = 0;
    for (size_t j = 0; j < text.size(); ++j) {
      const int64_t width = ZanTextInput::CharWidth(FFont, text[j]);
      right += width;
      if (right <= x) continue;
      // The caret goes before the character whose right edge first passes x when x is nearer that
      // character's left edge: with 10-pixel characters, x = 14 is 4 from the second character's
      // left edge and 6 from its right, so the column is 1.
      const bool before = j == 0 ? x < right / 2 : x - (right - width) < right - x;
      column = static_cast<int32_t>(before ? j : j + 1);
      break;
    }
  }
  // A press exactly on the text's right end finds no character: the caret stays.
  if (column >= 0) SetCaret(static_cast<int32_t>(line), column);
}

void TZanMemo::Draw(const std::string& target) {
  IZanGraphic* graphic = DrawPicture(target);
  if (graphic == nullptr) return;
  const int64_t left = TextLeft();
  const int64_t top = TextTop();
  if (FFont != nullptr) {
    // No scrolling: lines below the widget are drawn too.
    const auto [start, count] = SelectionSpan();
    const ZanTextInput::TTextLook look{Color, SelectColor, SelectBackColor, Alpha};
    for (size_t i = 0; i < FLines.size(); ++i) {
      const TMemoString& line = FLines[i];
      const int64_t lineStart = line.Start;
      const int64_t length = static_cast<int64_t>(line.Text.size());
      // Maps the text-wide selection onto this line, clamped to it: a line starting at 10 with 5
      // characters and a selection from 8 to 13 gets 0 to 3.
      const auto inLine = [&](int64_t index) { return static_cast<size_t>(std::clamp<int64_t>(index - lineStart, 0, length)); };
      ZanTextInput::DrawSelectedText(*graphic, *FFont, left, top + int64_t(i) * FFont->Height, line.Text,
                                     inLine(int64_t(start)), inLine(int64_t(start + count)), look, target);
    }
  }
  if (!Focused() || FShownCursor.empty()) return;
  // Drawn into a named surface (a form's effect picture) the caret is placed by Left and Top.
  const int64_t originX = target.empty() ? AbsLeft() : Left();
  const int64_t originY = target.empty() ? AbsTop() : Top();
  // The caret picture sits 2 pixels left of the caret's x, with both coordinates moved by the text
  // shifts.
  graphic->Draw(FShownCursor, WrapTo32(originX + FCaretX + TextShiftLeft - 2), WrapTo32(originY + FCaretY + TextShiftTop),
                target, PictureAlpha(), nullptr, 0, 0);
}

