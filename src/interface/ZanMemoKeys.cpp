// The memo's keys: caret moves, editing and the control characters.
#include <algorithm>

#include "core/TextConv.h"
#include "graphics/ZanFont.h"
#include "interface/ZanMemo.h"
#include "interface/ZanTextInput.h"

void TZanMemo::CaretToLine(int32_t line) {
  // Keeps the caret's pixel column: behind the character whose right edge comes nearer to it
  // than its left edge.
  const std::u16string& text = FLines[static_cast<size_t>(line)].Text;
  int64_t right = 0;
  size_t walked = 0;
  while (right < FCaretX && walked < text.size()) right += ZanTextInput::CharWidth(FFont, text[walked++]);
  int32_t column = 0;
  if (walked > 0) {
    const int64_t leftEdge = right - ZanTextInput::CharWidth(FFont, text[walked - 1]);
    column = static_cast<int32_t>(right - FCaretX < FCaretX - leftEdge ? walked : walked - 1);
  }
  SetCaret(line, column);
}

void TZanMemo::MoveLeft() {
  if (FText.empty() || (FLine == 0 && FColumn == 0)) return;
  if (FColumn > 0) {
    SetCaret(FLine, FColumn - 1);
    return;
  }
  const TMemoString& above = FLines[static_cast<size_t>(FLine - 1)];
  const int32_t aboveLength = static_cast<int32_t>(above.Text.size());
  if (above.Text.empty() || MarkerAt(int64_t{FCursorPosition} - 2)) {
    // Over the marker: to the empty line's start, or to the end of the line before it.
    SetCaret(FLine - 1, aboveLength);
  } else {
    // The start of a wrapped line: before the last character of the line above.
    SetCaret(FLine - 1, aboveLength - 1);
  }
}

void TZanMemo::MoveRight() {
  const int32_t lastLine = static_cast<int32_t>(FLines.size()) - 1;
  const TMemoString& at = FLines[static_cast<size_t>(FLine)];
  const int32_t length = static_cast<int32_t>(at.Text.size());
  if (FLine == lastLine && FColumn >= length) return;
  if (!at.Text.empty() && !MarkerAt(FCursorPosition)) {
    if (FColumn < length) {
      SetCaret(FLine, FColumn + 1);
    } else {
      // The end of a wrapped line is the next line's start: step behind its first character.
      SetCaret(FLine + 1, 1);
    }
    return;
  }
  if (FLine < lastLine) SetCaret(FLine + 1, 0);
}

void TZanMemo::MoveByKey(uint16_t key, bool ctrl) {
  const int32_t lastLine = static_cast<int32_t>(FLines.size()) - 1;
  switch (key) {
    case plat::VkUp:
      if (FLine > 0) CaretToLine(FLine - 1);
      break;
    case plat::VkDown:
      if (FLine < lastLine) CaretToLine(FLine + 1);
      break;
    case plat::VkLeft: MoveLeft(); break;
    case plat::VkRight: MoveRight(); break;
    case plat::VkHome: ctrl ? SetCaret(0, 0) : SetCaret(FLine, 0); break;
    case plat::VkEnd:
      if (ctrl) {
        CaretToTextEnd();
      } else {
        SetCaret(FLine, static_cast<int32_t>(FLines[static_cast<size_t>(FLine)].Text.size()));
      }
      break;
    default: break;
  }
}

void TZanMemo::KeyDown(uint16_t& key, plat::TShiftState shift) {
  if (ReadOnly || !Focused()) return;
  KeepInText();
  switch (key) {
    case plat::VkBack: Backspace(); break;
    case plat::VkReturn: Enter(); break;
    case plat::VkDelete: DeleteAtCaret(); break;
    case plat::VkEnd:
    case plat::VkHome:
    case plat::VkLeft:
    case plat::VkUp:
    case plat::VkRight:
    case plat::VkDown:
      if (FLines.empty()) break;
      MoveByKey(key, shift.Contains(plat::ssCtrl));
      FSelEnd = FCursorPosition + 1;
      if (!shift.Contains(plat::ssShift)) FAnchor = FSelEnd;
      break;
    default: break;
  }
}

bool TZanMemo::TakesKey(uint16_t key) const {
  if (TZanTextInput::TakesKey(key)) return true;
  return !ReadOnly && Focused() && (key == plat::VkReturn || key == plat::VkUp || key == plat::VkDown);
}

void TZanMemo::Backspace() {
  if (FAnchor != FSelEnd) {
    DeleteSelection();
    return;
  }
  if (FCursorPosition == 0) return;
  FCursorPosition -= MarkerAt(int64_t{FCursorPosition} - 2) ? 2 : 1;
  FText.erase(static_cast<size_t>(FCursorPosition), MarkerAt(FCursorPosition) ? 2 : 1);
  Wrap();
  SyncCaret();
  KeepInText();
}

void TZanMemo::DeleteAtCaret() {
  if (FAnchor != FSelEnd) {
    DeleteSelection();
    return;
  }
  if (FCursorPosition >= Length()) return;
  FText.erase(static_cast<size_t>(FCursorPosition), MarkerAt(FCursorPosition) ? 2 : 1);
  Wrap();
  // The caret's line and column follow the new layout.
  SyncCaret();
  KeepInText();
}

// A break or a character that would give more lines than allowed is undone together with the
// deletion of the selection it replaced: an insert that puts nothing in takes nothing away.
void TZanMemo::Enter() {
  if (MaxCharsCount != 0 && int64_t{Length()} >= int64_t{MaxCharsCount} - 2) return;
  InsertOverSelection(u"%.");
}

void TZanMemo::TypeChar(char key) { InsertOverSelection(Cp1251ToUtf16(std::string_view(&key, 1))); }

void TZanMemo::InsertOverSelection(std::u16string_view text) {
  const TState before = State();
  DeleteSelection();
  FText.insert(static_cast<size_t>(FCursorPosition), text);
  Wrap();
  if (OverLineLimit()) {
    Restore(before);
    return;
  }
  FCursorPosition += static_cast<int32_t>(text.size());
  FAnchor = FSelEnd = FCursorPosition + 1;
  SyncCaret();
  KeepInText();
}

void TZanMemo::KeyPress(char& key) {
  if (ReadOnly || !Focused() || (MaxCharsCount != 0 && Length() >= MaxCharsCount)) return;
  KeepInText();
  if (ZanTextInput::HasGlyphForByte(FFont, key)) {
    TypeChar(key);
    return;
  }
  ControlKey(key);
}
