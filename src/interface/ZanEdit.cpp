/*
 * Implements the single-line edit. FCaption holds UTF-16 text, and FCursor and the inherited
 * FAnchor and FSelEnd count positions from 1; KeepInText clamps them after changes. KeyPress takes
 * code page bytes, filters them and inserts one only if the shown text still fits MaxWidth, while
 * KeyDown handles deletion and caret keys. Paste first removes the selection, then inserts what
 * fits MaxLength and MaxWidth, and restores the earlier state when nothing goes in. When a
 * character finds no room, Refuse queues the OnFull script. Draw lays out the picture, the text
 * with its selection and the caret picture.
 */
#include "interface/ZanEdit.h"

#include <algorithm>

#include "core/TextConv.h"
#include "graphics/ZanFont.h"
#include "graphics/ZanGraphicInterface.h"
#include "interface/InterfaceInternal.h"
#include "interface/ZanInterfaceEngine.h"
#include "interface/ZanTextInput.h"

namespace {

using ZanInterfaceDetail::Wrap;
using E = TZanEdit;

// Properties with a setter go through it, so loading InputMode or ForbiddenChars refilters a
// caption already set.
std::vector<TZanPropInfo> Properties() {
  using K = TZanPropKind;
  return {
      Prop<E>("Caption", K::UTF8String, &E::Caption, &E::SetCaption),
      Prop<E>("FontName", K::String, &E::FontName, &E::SetFontName),
      Prop<E, uint8_t>("Alpha", K::Byte, &E::Alpha),
      Prop<E, int32_t>("Color", K::Integer, &E::Color),
      Prop<E, int32_t>("SelectColor", K::Integer, &E::SelectColor),
      Prop<E, int32_t>("SelectBackColor", K::Integer, &E::SelectBackColor),
      Prop<E, int32_t>("TextShiftLeft", K::Integer, &E::TextShiftLeft),
      Prop<E, int32_t>("TextShiftTop", K::Integer, &E::TextShiftTop),
      Prop<E, std::string>("CursorPicture", K::String, &E::CursorPicture),
      Prop<E>("CursorShiftTop", K::Integer, &E::CursorShiftTop),
      Prop<E>("PasswordChar", K::String, &E::PasswordChar),
      Prop<E>("InputMode", K::Enumeration, &E::InputMode, &E::SetInputMode, {"imNormal", "imNumbersOnly"}),
      Prop<E>("ForbiddenChars", K::String, &E::ForbiddenChars, &E::SetForbiddenChars),
      Prop<E>("MaxLength", K::Integer, &E::MaxLength),
      Prop<E>("MaxWidth", K::Integer, &E::MaxWidth),
      Prop<E, bool>("ReadOnly", K::Boolean, &E::ReadOnly),
      Prop<E>("OnFull", K::String, &E::OnFull),
  };
}

// ASCII digits only; digits of other scripts are dropped in numbers-only mode.
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

}  // namespace

const TZanClassInfo& TZanEdit::StaticClass() {
  static const TZanClassInfo info("TZanEdit", &TZanFocusedObject::StaticClass(), &CreateZanObject<TZanEdit>,
                                  Properties());
  return info;
}

void TZanEdit::Assign(const TZanObject* source) {
  TZanTextInput::Assign(source);
  const auto* from = dynamic_cast<const TZanEdit*>(source);
  // A source of another class copies only the base part.
  if (from == nullptr || from == this) return;
  FCursor = from->FCursor;
  FCaption = from->FCaption;
  MaxLength = from->MaxLength;
  MaxWidth = from->MaxWidth;
  OnFull = from->OnFull;
  // The copied caret may lie past the copied caption; KeepInText clamps it and the selection.
  KeepInText();
}

std::string TZanEdit::Caption() const { return Utf16ToUtf8(FCaption); }

void TZanEdit::SetCaption(const std::string& value) { SetCaptionText(Utf8ToUtf16(value)); }

void TZanEdit::SetCaptionText(std::u16string_view value) {
  FCaption = Filter(value);
  // The caret goes after the last character: a filtered caption of 5 characters puts it at 6.
  FCursor = Length() + 1;
  KeepInText();
}

void TZanEdit::SetInputMode(TInputMode value) {
  FInputMode = value;
  // Refilters the current caption, so "a1b2" becomes "12" and the caret moves to the end.
  if (value == TInputMode::imNumbersOnly) SetCaptionText(std::u16string(FCaption));
}

void TZanEdit::SetForbiddenChars(const std::string& value) {
  FForbiddenChars = value;
  // An empty list refilters nothing; a new list drops the characters it now forbids.
  if (!value.empty()) SetCaptionText(std::u16string(FCaption));
}

std::u16string TZanEdit::Filter(std::u16string_view text) const {
  std::u16string kept;
  kept.reserve(text.size());
  for (char16_t c : text) {
    if (FInputMode == TInputMode::imNumbersOnly && !IsDigit(c)) continue;
    // Compared as code page bytes: a character the code page lacks is its "?".
    if (!FForbiddenChars.empty() &&
        FForbiddenChars.find(Utf16ToCp1251(std::u16string_view(&c, 1))) != std::string::npos) {
      continue;
    }
    kept += c;
  }
  return kept;
}

bool TZanEdit::Accepts(char16_t c) const {
  // Accepted when the font has a glyph for the character and Filter keeps it.
  return ZanTextInput::HasGlyphFor(FFont, c) && !Filter(std::u16string_view(&c, 1)).empty();
}

void TZanEdit::KeepInText() {
  // The caret stays within 1..Length+1, while the anchor and selection end may be 0; for 3
  // characters the caret lies in 1..4.
  const int32_t end = Length() + 1;
  FCursor = std::clamp(FCursor, 1, end);
  FAnchor = std::clamp(FAnchor, 0, end);
  FSelEnd = std::clamp(FSelEnd, 0, end);
}

void TZanEdit::SelectAll() {
  // Selects the whole text with the caret at its end.
  FAnchor = 1;
  FSelEnd = FCursor = Length() + 1;
}

void TZanEdit::DeleteSelection() {
  KeepInText();
  // The start is an index from 0, as erase uses it: Anchor 2 and SelEnd 5 give start 1 and count
  // 3.
  const auto [start, count] = SelectionSpan();
  if (count == 0) return;
  FCaption.erase(start, count);
  // Caret, anchor and selection end all land on the position of the first removed character.
  FCursor = FAnchor = FSelEnd = static_cast<int32_t>(start) + 1;
}

void TZanEdit::CopyToClipboard() {
  // Limits of zero or below turn the clipboard off, and a password field never copies.
  if (MaxLength <= 0 || MaxWidth <= 0 || !PasswordChar.empty()) return;
  const auto [start, count] = SelectionSpan();
  ZanTextInput::PutOnClipboard(std::u16string_view(FCaption).substr(start, count));
}

void TZanEdit::CutToClipboard() {
  if (MaxLength <= 0 || MaxWidth <= 0) return;
  KeepInText();
  const auto [start, count] = SelectionSpan();
  // Taken before DeleteSelection, which would leave nothing to copy.
  const std::u16string cut = FCaption.substr(start, count);
  DeleteSelection();
  // A password stays off the clipboard: the cut only deletes.
  if (PasswordChar.empty()) ZanTextInput::PutOnClipboard(cut);
}

std::u16string TZanEdit::FittingClipboardText(size_t& offered) const {
  // Characters MaxLength still allows; zero or negative once the caption reaches it.
  const int64_t room = int64_t{MaxLength} - Length();
  std::u16string text;
  // What could not be typed is not pasted either.
  for (char16_t c : ZanTextInput::ClipboardText()) {
    if (Accepts(c)) text += c;
  }
  offered = text.size();
  if (room <= 0) return {};
  // A caption of 8 under MaxLength 10 keeps the first 2 of the clipboard's characters.
  if (static_cast<int64_t>(text.size()) > room) text.resize(static_cast<size_t>(room));
  // Width left: MaxWidth less the caption's width and the left text shift.
  const int64_t space = int64_t{MaxWidth} - TextWidth(FCaption) - TextShiftLeft;
  if (TextWidth(text) > space) {
    // The longest prefix that fits, one character short of the room at most.
    size_t fits = 0;
    int64_t width = 0;
    // With room 3 the loop stops after two characters even when a third would fit.
    while (fits < text.size() && static_cast<int64_t>(fits) < room - 1) {
      width += ZanTextInput::CharWidth(FFont, text[fits]);
      // The character that crosses space is left out.
      if (width > space) break;
      ++fits;
    }
    text.resize(fits);
  }
  return text;
}

void TZanEdit::PasteFromClipboard() {
  if (!PasteAllowed()) return;
  KeepInText();
  // The room and width are those left once the selection is gone.
  const TState before = State();
  DeleteSelection();
  // If the caption without the selection already fills MaxLength, the saved state comes back
  // untouched.
  if (Length() >= MaxLength) {
    Restore(before);
    return;
  }
  size_t offered = 0;
  const std::u16string text = FittingClipboardText(offered);
  // Any cut by the limits runs OnFull, even when part of the text still goes in.
  if (text.size() < offered) Refuse();
  if (text.empty()) {
    Restore(before);
    return;
  }
  // The text goes in at index FCursor-1, and the caret ends just after it.
  FCaption.insert(static_cast<size_t>(FCursor - 1), text);
  FCursor += static_cast<int32_t>(text.size());
  Collapse();
}

void TZanEdit::Restore(TState state) {
  FCaption = std::move(state.Caption);
  FCursor = state.Cursor;
  FAnchor = state.Anchor;
  FSelEnd = state.SelEnd;
}

void TZanEdit::MoveCaret(int32_t cursor, bool extend) {
  FCursor = cursor;
  // With Shift the anchor stays and the selection end follows the caret; without it the selection
  // collapses onto the caret.
  if (extend) {
    FSelEnd = FCursor;
  } else {
    Collapse();
  }
}

void TZanEdit::KeyDown(uint16_t& key, plat::TShiftState shift) {
  // Read-only or unfocused edits ignore every key.
  if (ReadOnly || !Focused()) return;
  KeepInText();
  const bool extend = shift.Contains(plat::ssShift);
  switch (key) {
    case plat::VkBack:
      // With no selection, Backspace removes the character at index FCursor-2, just before the
      // caret; with one, only DeleteSelection acts.
      if (!HasSelection() && FCursor > 1) {
        FCaption.erase(static_cast<size_t>(FCursor - 2), 1);
        --FCursor;
      }
      DeleteSelection();
      break;
    case plat::VkDelete:
      // Delete removes the character at index FCursor-1 while one follows the caret.
      if (!HasSelection() && FCursor <= Length()) FCaption.erase(static_cast<size_t>(FCursor - 1), 1);
      DeleteSelection();
      break;
    case plat::VkEnd: MoveCaret(Length() + 1, extend); break;
    case plat::VkHome: MoveCaret(1, extend); break;
    case plat::VkLeft:
      if (FCursor > 1) MoveCaret(FCursor - 1, extend);
      break;
    case plat::VkRight:
      // At Length+1 no character lies to the right, so the key does nothing.
      if (FCursor <= Length()) MoveCaret(FCursor + 1, extend);
      break;
    // Other keys return before the clamp and change nothing.
    default: return;
  }
  KeepInText();
}

void TZanEdit::KeyPress(char& key) {
  if (ReadOnly || !Focused()) return;
  const bool letter = ZanTextInput::HasGlyphForByte(FFont, key);
  // At MaxLength nothing is inserted and control bytes are not passed on; OnFull runs only for a
  // drawable byte with no selection.
  if (Length() >= MaxLength) {
    if (letter && !HasSelection()) Refuse();
    return;
  }
  if (letter) {
    const std::u16string typed = Cp1251ToUtf16(std::string_view(&key, 1));
    // A byte that converts to nothing, or that Filter drops, ends the key quietly, without OnFull.
    if (typed.empty() || Filter(typed).empty()) return;
    // A character too wide even in place of the selection leaves the selection where it was.
    const TState before = State();
    DeleteSelection();
    std::u16string candidate = FCaption;
    candidate.insert(static_cast<size_t>(FCursor - 1), typed);
    // Measured as drawn and kept strictly narrower than MaxWidth less TextShiftLeft: with MaxWidth
    // 100 and shift 4, a width of 96 is refused.
    if (int64_t{TextWidth(Shown(candidate))} < int64_t{MaxWidth} - TextShiftLeft) {
      FCaption = std::move(candidate);
      ++FCursor;
      Collapse();
    } else {
      Restore(before);
      Refuse();
    }
    return;
  }
  ControlKey(key);
}

void TZanEdit::Refuse() {
  if (OnFull.empty()) return;
  // The engine gets the script under this edit's name; with no engine nothing runs.
  if (TZanInterfaceEngine* engine = GetEngine()) engine->AddScript(Name(), OnFull);
}

std::u16string TZanEdit::Shown(std::u16string_view text) const {
  if (PasswordChar.empty()) return std::u16string(text);
  const std::u16string mask = Cp1251ToUtf16(PasswordChar);
  std::u16string shown;
  shown.reserve(mask.size() * text.size());
  // Each character becomes the whole PasswordChar text: three characters under "*" show as "***".
  for (size_t i = 0; i < text.size(); ++i) shown += mask;
  return shown;
}

int32_t TZanEdit::TextWidth(std::u16string_view text) const {
  return FFont == nullptr ? 0 : FFont->GetTextWidth(text);
}

int32_t TZanEdit::PositionAt(int32_t x) const {
  // A password field is measured as it is drawn, so a press lands where the mask shows.
  const int32_t maskWidth = TextWidth(Cp1251ToUtf16(PasswordChar));
  // Measuring starts where the text is drawn, at AbsLeft plus TextShiftLeft.
  int64_t right = int64_t{AbsLeft()} + TextShiftLeft;
  for (int32_t i = 0; i < Length(); ++i) {
    right += PasswordChar.empty() ? ZanTextInput::CharWidth(FFont, FCaption[static_cast<size_t>(i)]) : maskWidth;
    // With 10 wide characters from 0, x 15 lies over the second one and gives position 2, before
    // it.
    if (right > x) return i + 1;
  }
  // A press right of all the text puts the caret at the end.
  return Length() + 1;
}

void TZanEdit::Draw(const std::string& target) {
  // DrawPicture returns the graphic interface; without one neither text nor caret is drawn.
  IZanGraphic* graphic = DrawPicture(target);
  if (graphic == nullptr) return;
  const int64_t left = TextLeft();
  const int64_t top = TextTop();
  if (FFont != nullptr) {
    // A password field shows the mask and no selection.
    const auto [start, count] = PasswordChar.empty() ? SelectionSpan() : std::pair<size_t, size_t>{0, 0};
    // A plain field draws its caption itself, so a frame builds no text.
    const std::u16string masked = PasswordChar.empty() ? std::u16string() : Shown(FCaption);
    ZanTextInput::DrawSelectedText(*graphic, *FFont, left, top, PasswordChar.empty() ? FCaption : masked, start,
                                   start + count, {Color, SelectColor, SelectBackColor, Alpha}, target);
  }
  if (!Focused() || FShownCursor.empty()) return;
  int32_t cursorWidth = 0;
  int32_t cursorHeight = 0;
  LookUpSizeOf(CursorPicture, cursorWidth, cursorHeight);
  // Clamped to 0..Length so substr stays inside the caption.
  const size_t beforeCaret = static_cast<size_t>(std::clamp(FCursor - 1, 0, Length()));
  const std::u16string_view beforeText = std::u16string_view(FCaption).substr(0, beforeCaret);
  const int32_t beforeWidth = PasswordChar.empty() ? TextWidth(beforeText) : TextWidth(Shown(beforeText));
  // The caret picture is centred on the boundary and moved one more pixel left: a 30 wide prefix
  // and a 4 wide cursor give 27.
  const int64_t caretX = int64_t{beforeWidth} - cursorWidth / 2 - 1;
  graphic->Draw(FShownCursor, Wrap(left + caretX), Wrap(top + CursorShiftTop), target, PictureAlpha(), nullptr, 0, 0);
}

