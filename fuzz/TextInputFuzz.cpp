// Key, typed byte, paste and mouse sequences replayed on an edit and a memo: the input is read
// as a list of operations. After each one every caret and selection index, and every laid-out
// line of the memo, must lie inside the text; nothing may crash or read out of bounds.
#include <cstdlib>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "core/ZanInterfaces.h"
#include "graphics/ZanFontEngine.h"
#include "interface/ZanEdit.h"
#include "interface/ZanForm.h"
#include "interface/ZanInterfaceEngine.h"
#include "interface/ZanMemo.h"
#include "platform/Clipboard.h"
#include "support/NullGraphic.h"
#include "support/TestFont.h"

namespace {

// The input, read a byte at a time; 0 once it is used up.
class TReader {
public:
  // Byte returns 0 once the input is used up, so an operation cut short reads 0 for its missing
  // bytes.
  explicit TReader(std::string_view input) : FInput(input) {}
  bool Done() const { return FAt >= FInput.size(); }
  uint8_t Byte() { return Done() ? 0 : static_cast<uint8_t>(FInput[FAt++]); }
  // The first byte mod 24 gives a length of 0 to 23: a byte of 26 asks for 2 characters, fewer if
  // the input ends first.
  std::string Text() {
    const size_t length = Byte() % 24;
    std::string text;
    for (size_t i = 0; i < length && !Done(); ++i) text += static_cast<char>(Byte());
    return text;
  }

private:
  std::string_view FInput;
  size_t FAt = 0;
};

// Aborts, so a broken invariant shows up as a crash.
void Require(bool condition) {
  if (!condition) std::abort();
}

// The edit's positions are 1-based: for "abc", end is 4, the cursor lies in 1..4, and anchor and
// selection end lie in 0..4.
void CheckEdit(const TZanEdit& edit) {
  const int32_t end = static_cast<int32_t>(edit.CaptionText().size()) + 1;
  Require(edit.Cursor() >= 1 && edit.Cursor() <= end);
  Require(edit.Anchor() >= 0 && edit.Anchor() <= end);
  Require(edit.SelEnd() >= 0 && edit.SelEnd() <= end);
}

// The memo's cursor is 0-based up to the text length; anchor and selection end may reach one past
// it.
void CheckMemo(const TZanMemo& memo) {
  const auto length = static_cast<int32_t>(memo.Text().size());
  Require(memo.CursorPosition() >= 0 && memo.CursorPosition() <= length);
  Require(memo.Anchor() >= 0 && memo.Anchor() <= length + 1);
  Require(memo.SelEnd() >= 0 && memo.SelEnd() <= length + 1);
  const TMemoStrings& lines = memo.Lines();
  // With no laid-out lines, line and column are not checked.
  if (lines.empty()) return;
  Require(memo.Line() >= 0 && static_cast<size_t>(memo.Line()) < lines.size());
  Require(memo.Column() >= 0 && static_cast<size_t>(memo.Column()) <= lines[static_cast<size_t>(memo.Line())].Text.size());
  for (const TMemoString& line : lines) {
    // Each line must lie inside the text and equal the text at its Start.
    Require(line.Start >= 0 && static_cast<size_t>(line.Start) + line.Text.size() <= memo.Text().size());
    Require(memo.Text().compare(static_cast<size_t>(line.Start), line.Text.size(), line.Text) == 0);
  }
}

// arg % 9 picks the key, and arg's high four bits give the shift state.
constexpr uint16_t Keys[] = {plat::VkBack, plat::VkReturn, plat::VkEnd,  plat::VkHome, plat::VkLeft,
                             plat::VkUp,   plat::VkRight,  plat::VkDown, plat::VkDelete};

// Bits 0 to 3 give Shift, Ctrl, left button and double click; higher bits are ignored. Example: 5
// gives Shift with left button.
plat::TShiftState ShiftOf(uint8_t bits) {
  plat::TShiftState shift;
  if (bits & 1) shift.Include(plat::ssShift);
  if (bits & 2) shift.Include(plat::ssCtrl);
  if (bits & 4) shift.Include(plat::ssLeft);
  if (bits & 8) shift.Include(plat::ssDouble);
  return shift;
}

template <class T>
T& Add(TZanInterfaceEngine& engine, const std::string& name, int32_t left, int32_t top, int32_t width, int32_t height) {
  auto created = std::make_unique<T>();
  T& widget = *created;
  engine.AddObject(std::move(created));
  widget.SetEngine(&engine);
  widget.SetName(name);
  widget.SetWidth(width);
  widget.SetHeight(height);
  widget.SetLeft(left);
  widget.SetTop(top);
  widget.SetVisible(true);
  return widget;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  // The clipboard keeps its text in SDL without a display.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  auto graphic = std::make_shared<NullGraphic>();
  TZanFontEngine fonts;
  fonts.Graphic = graphic;
  TestFont::AddTo(fonts);
  TZanHandlerTable handlers;
  TZanInterfaceEngine engine;
  engine.Graphic = graphic;
  engine.FontEngine = &fonts;
  engine.MainForm = &handlers;
  auto& edit = Add<TZanEdit>(engine, "E", 10, 10, 200, 20);
  edit.SetFontName(TestFont::Name);
  // Small limits are reached within a few operations: 12 characters or 90 pixels for the edit, 40
  // characters and 5 lines in 84 pixels for the memo.
  edit.MaxLength = 12;
  edit.MaxWidth = 90;
  auto& memo = Add<TZanMemo>(engine, "M", 10, 40, 84, 100);
  memo.SetFontName(TestFont::Name);
  memo.MaxCharsCount = 40;
  memo.MaxLinesCount = 5;
  // Both widgets hold focus at once, so each gets its own key operations.
  edit.SetFocused(true);
  memo.SetFocused(true);

  TReader in(fuzz::AsText(data, size));
  // Every operation takes two bytes, and op % 10 chooses it; 0 and 2 press a key on the edit or
  // the memo.
  while (!in.Done()) {
    const uint8_t op = in.Byte();
    const uint8_t arg = in.Byte();
    switch (op % 10) {
      case 0:
      case 2: {
        uint16_t key = Keys[arg % std::size(Keys)];
        if (op % 10 == 0) {
          edit.KeyDown(key, ShiftOf(arg >> 4));
        } else {
          memo.KeyDown(key, ShiftOf(arg >> 4));
        }
        break;
      }
      case 1: {
        char typed = static_cast<char>(arg);
        edit.KeyPress(typed);
        break;
      }
      case 3: {
        char typed = static_cast<char>(arg);
        memo.KeyPress(typed);
        break;
      }
      // Up to 23 bytes go onto the clipboard for later paste operations.
      case 4: plat::SetClipboardText(in.Text()); break;
      case 5:
      case 6:
      case 7: {
        // x and y range over 0..255, and both widgets get every mouse event, inside their bounds
        // or not.
        const int32_t x = in.Byte();
        const int32_t y = in.Byte();
        // arg's bit 0 picks the right button; the bits above it give the shift state.
        const plat::TMouseButton button = arg & 1 ? plat::TMouseButton::mbRight : plat::TMouseButton::mbLeft;
        for (TZanInterfaceObject* widget : {static_cast<TZanInterfaceObject*>(&edit), static_cast<TZanInterfaceObject*>(&memo)}) {
          if (op % 10 == 5) widget->MouseDown(button, ShiftOf(arg >> 1), x, y);
          if (op % 10 == 6) widget->MouseMove(ShiftOf(arg >> 1), x, y);
          if (op % 10 == 7) widget->MouseUp(button, ShiftOf(arg >> 1), x, y);
        }
        break;
      }
      case 8:
        if (arg & 1) {
          edit.SetCaption(in.Text());
        } else {
          memo.SetCaption(in.Text());
        }
        break;
      case 9:
        edit.SetInputMode(arg & 1 ? TInputMode::imNumbersOnly : TInputMode::imNormal);
        edit.SetForbiddenChars(arg & 2 ? "a;" : "");
        edit.PasswordChar = arg & 4 ? "*" : "";
        // MaxLength becomes 0..15 and MaxLinesCount 0..7, so limits can fall below the text
        // already there.
        edit.MaxLength = arg >> 4;
        memo.MaxLinesCount = arg >> 5;
        // A position of up to 255 can lie past the text; SyncCaret follows, and the checks below
        // see the result.
        memo.SetCursorPosition(arg);
        memo.SyncCaret();
        // arg & 8 turns focus on or off for both widgets at once.
        edit.SetFocused(arg & 8);
        memo.SetFocused(arg & 8);
        break;
    }
    CheckEdit(edit);
    CheckMemo(memo);
  }
  // Blink and Draw run once on the final state.
  edit.Blink(plat::Tick(0));
  memo.Blink(plat::Tick(0));
  edit.Draw("");
  memo.Draw("");
  return 0;
}
