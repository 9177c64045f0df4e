/*
 * Wraps a UTF-16 caption into lines with one bitmap font, positions those lines inside the label,
 * and draws them with a picture chosen by state (plain, mouse-over, pressed, disabled). Text flows
 * from SetCaption through LayoutText and AppendLine into FLines, then PlaceLines sets each line's
 * X and Y, and Draw renders them through DrawTextLine, DrawJustifiedLine or DrawSlantedLine. The
 * font is found by name through the engine's font engine. While FFont is null, layout and
 * placement only try that lookup and return, so a later call is needed to produce lines. The mouse
 * and key handlers share FPressed and the mouse-over flag, and Draw reads both to pick the
 * picture, colour and pressed text shift.
 */
#include "interface/ZanLabel.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <numbers>

#include "core/Numbers.h"
#include "core/TextConv.h"
#include "core/ZanLogEngine.h"
#include "graphics/ZanFont.h"
#include "graphics/ZanFontEngine.h"
#include "interface/ZanGrid.h"
#include "graphics/ZanGraphicInterface.h"
#include "interface/InterfaceInternal.h"
#include "interface/ZanForm.h"
#include "interface/ZanInterfaceEngine.h"

namespace {

using ZanInterfaceDetail::DecimalOf;
using ZanInterfaceDetail::JoinLines;
using ZanInterfaceDetail::Wrap;
using L = TZanLabel;

// Slanted text multiplies by tangents that grow without bound near 90 degrees: its positions
// are held at the Integer limits instead of wrapping back onto the screen.
int32_t Saturate(int64_t value) { return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX)); }

// Widened to 64 bits before abs, so even the most negative 32-bit result has a representable
// magnitude.
int64_t AbsRound(double value) { return std::abs(int64_t{RoundToInt32(value)}); }

// The property table given to the class info. Each entry has a name, a kind, a getter and, where
// given, a setter. Enumeration names are listed in the order of the enum's values.
std::vector<TZanPropInfo> Properties() {
  using K = TZanPropKind;
  return {
      Prop<L>("Floating", K::Boolean, &L::Floating, &L::SetFloating),
      Prop<L>("MouseOverPicture", K::String, &L::MouseOverPicture, &L::SetMouseOverPicture),
      Prop<L>("MouseDownPicture", K::String, &L::MouseDownPicture),
      Prop<L>("FontName", K::String, &L::FontName, &L::SetFontName),
      Prop<L>("Caption", K::UTF8String, &L::Caption, &L::SetCaption),
      Prop<L>("FormatCaption", K::UTF8String, &L::FormatCaption, &L::SetFormatCaption),
      Prop<L>("Alpha", K::Byte, &L::Alpha, &L::SetAlpha),
      Prop<L>("Color", K::Integer, &L::Color),
      Prop<L>("MouseOverColor", K::Integer, &L::MouseOverColor),
      Prop<L>("Alignment", K::Enumeration, &L::Alignment, &L::SetAlignment,
              {"taLeft", "taCenter", "taRight", "taJustify"}),
      Prop<L>("Layout", K::Enumeration, &L::Layout, &L::SetLayout, {"tlTop", "tlCenter", "tlBottom"}),
      Prop<L>("TextShiftLeft", K::Integer, &L::TextShiftLeft, &L::SetTextShiftLeft),
      Prop<L>("TextShiftTop", K::Integer, &L::TextShiftTop, &L::SetTextShiftTop),
      Prop<L>("LineSpace", K::Integer, &L::LineSpace, &L::SetLineSpace),
      Prop<L>("TextDownShiftLeft", K::Integer, &L::TextDownShiftLeft),
      Prop<L>("TextDownShiftTop", K::Integer, &L::TextDownShiftTop),
      Prop<L>("CharShiftAngle", K::Integer, &L::CharShiftAngle),
      Prop<L>("SourcesList", K::String, &L::SourcesList, &L::SetSourceName),
      Prop<L>("Enabled", K::Boolean, &L::Enabled, &L::SetEnabled),
      Prop<L>("DisabledColor", K::Integer, &L::DisabledColor),
      Prop<L>("DisabledPicture", K::String, &L::DisabledPicture),
      Prop<L>("Delimiter", K::UTF8String, &L::Delimiter, &L::SetDelimiter),
      Prop<L>("Hint", K::UTF8String, &L::HintText, &L::SetHintText),
      Prop<L>("ColorPower", K::Byte, &L::ColorPower),
      Prop<L>("LetterSpace", K::Integer, &L::LetterSpace, &L::SetLetterSpace),
      Prop<L>("Shadow", K::Boolean, &L::Shadow),
      Prop<L>("ShadowAlpha", K::Byte, &L::ShadowAlpha),
      Prop<L>("ShadowColor", K::Integer, &L::ShadowColor),
      Prop<L>("ShadowShiftY", K::Integer, &L::ShadowShiftY),
      Prop<L>("ShadowShiftX", K::Integer, &L::ShadowShiftX),
      Prop<L>("ClickableArea", K::String, &L::ClickableAreaText, &L::SetClickableAreaText),
  };
}

// The text the wrap walks: trailing blanks and control characters dropped, each CR LF pair and
// each TAB one blank.
std::u16string WrapSource(const std::u16string& caption) {
  const std::u16string trimmed = WideTrimRight(caption);
  std::u16string text;
  text.reserve(trimmed.size());
  // A lone CR or LF is not paired, so it is kept and later measured as a glyph. Example:
  // "a\r\nb\tc" becomes "a b c", one character shorter.
  for (size_t i = 0; i < trimmed.size(); ++i) {
    if (trimmed[i] == u'\r' && i + 1 < trimmed.size() && trimmed[i + 1] == u'\n') {
      text += u' ';
      ++i;
    } else {
      text += trimmed[i] == u'\t' ? u' ' : trimmed[i];
    }
  }
  return text;
}

// Before + Width + After of the character's glyph, as the font measures it.
int32_t CharWidth(const TZanFont& font, char16_t ch) {
  // A font without glyphs measures every character as 0, so the wrap never breaks.
  if (font.Glyphs.empty()) return 0;
  const TCharDesc& g = font.Glyphs[font.GlyphIndex[ch]];
  return Saturate(int64_t{g.Before} + g.Width + g.After);
}

}  // namespace

// During construction SetWidth resolves to this class's override, so it also runs LayoutText,
// which with no font yet only tries the font lookup.
TZanLabel::TZanLabel() {
  SetWidth(200);
  SetHeight(30);
}

// Built once on first call; registers the parent class, the factory and the property table.
const TZanClassInfo& TZanLabel::StaticClass() {
  static const TZanClassInfo info("TZanLabel", &TZanInterfaceObject::StaticClass(), &CreateZanObject<TZanLabel>,
                                  Properties());
  return info;
}

void TZanLabel::Assign(const TZanObject* source) {
  TZanInterfaceObject::Assign(source);
  const auto* from = dynamic_cast<const TZanLabel*>(source);
  // The base part is copied first, even when the source is not a label or is this object.
  if (from == nullptr || from == this) return;
  FPressed = from->FPressed;
  StoreMouseOver(from->MouseOver());
  FMouseOverPicture = from->FMouseOverPicture;
  MouseDownPicture = from->MouseDownPicture;
  Enabled = from->Enabled;
  // SetFontName lays out with the old caption, and the caption is set last so the final layout
  // uses the copied font, alignment and shifts. The copied caption is the source's shown text,
  // regrouped by this label's own Delimiter.
  SetFontName(from->FFontName);
  FAlpha = from->FAlpha;
  Color = from->Color;
  MouseOverColor = from->MouseOverColor;
  FAlignment = from->FAlignment;
  FLayout = from->FLayout;
  FTextShiftLeft = from->FTextShiftLeft;
  FTextShiftTop = from->FTextShiftTop;
  FLineSpace = from->FLineSpace;
  TextDownShiftLeft = from->TextDownShiftLeft;
  TextDownShiftTop = from->TextDownShiftTop;
  SetCaption(Utf16ToUtf8(from->FCaption));
}

void TZanLabel::SetWidth(int32_t value) {
  TZanInterfaceObject::SetWidth(value);
  // A new width changes the room, so the lines are rewrapped, not only moved.
  LayoutText();
  PlaceLines();
}

void TZanLabel::SetPicture(const std::string& value) {
  TZanInterfaceObject::SetPicture(value);
  // The picture's rectangle bounds the floating indent, so the text is rewrapped only when the
  // label has a size.
  if (Width() > 0 && Height() > 0) LayoutAndPlace();
}

void TZanLabel::PlacePicture() {
  const std::string& measured =
      !Picture().empty() ? Picture() : (!FMouseOverPicture.empty() ? FMouseOverPicture : MouseDownPicture);
  if (measured.empty()) return;
  int32_t width = 0;
  int32_t height = 0;
  LookUpSizeOf(measured, width, height);
  // An unmeasurable picture leaves both offsets as they were.
  if (width < 1 || height < 1) return;
  const TPoint offset = PictureOffsetFor(width, height);
  SetPictureOffset(offset);
  // The mouse-over picture takes the same offset, so switching state does not move the picture.
  FMouseOverPictureLeft = offset.X;
  FMouseOverPictureTop = offset.Y;
}

std::string TZanLabel::GetPictureNames() const {
  std::vector<std::string> names;
  // Order: normal, mouse-over, pressed, disabled, then the font's own picture; empty names are
  // skipped.
  for (const std::string* name : {&Picture(), &FMouseOverPicture, &MouseDownPicture, &DisabledPicture}) {
    if (!name->empty()) names.push_back(*name);
  }
  if (FFont != nullptr && !FFont->Picture.empty()) names.push_back(FFont->Picture);
  return JoinLines(names);
}

std::string TZanLabel::GetFontNames() const { return FFontName; }

void TZanLabel::Refresh() {
  TZanInterfaceObject::Refresh();
  LayoutText();
  PlaceLines();
  // Looking the font up again and relaying out lets a font that was missing for the first two
  // steps take effect.
  SetFontName(FFontName);
}

bool TZanLabel::TakesKey(uint16_t key) const {
  if (!Enabled) return false;
  const THotKeys& keys = HotKeys();
  // An entry with Key 0 matches any key.
  return std::any_of(keys.begin(), keys.end(), [key](const THotKey& k) { return k.Key == 0 || k.Key == key; });
}

void TZanLabel::KeyDown(uint16_t& key, plat::TShiftState) {
  if (!Enabled) return;
  const THotKeys& keys = HotKeys();
  // A catch-all entry (Key 0) wins over an exact match. The key argument itself is left unchanged.
  auto entry = std::find_if(keys.begin(), keys.end(), [](const THotKey& k) { return k.Key == 0; });
  if (entry == keys.end()) entry = std::find_if(keys.begin(), keys.end(), [key](const THotKey& k) { return k.Key == key; });
  if (entry != keys.end()) FireHotKey(*entry);
}

void TZanLabel::FireHotKey(const THotKey& entry) {
  // The same MouseUp event a completed mouse click queues, so a hot key acts as a click.
  QueueEvent(TZanEvent::MouseUp);
  // The form clears the flag itself once the key has passed every child.
  if (TZanForm* form = ParentForm(); form != nullptr && entry.Stop) form->ConsumeKey();
}

void TZanLabel::MouseDown(plat::TMouseButton button, plat::TShiftState, int32_t x, int32_t y) {
  // Only a left press inside the click region starts a press; others are ignored entirely.
  if (!Enabled || button != plat::TMouseButton::mbLeft || !InsideForClick(x, y)) return;
  QueueEvent(TZanEvent::MouseDown);
  FPressed = true;
}

void TZanLabel::MouseUp(plat::TMouseButton button, plat::TShiftState, int32_t x, int32_t y) {
  if (button != plat::TMouseButton::mbLeft || !FPressed) return;
  // The press ends on any left release, inside or not; a release outside gives no click.
  FPressed = false;
  // Greyed since the press, the button lets go of it and is not clicked.
  if (Enabled && InsideForClick(x, y)) QueueEvent(TZanEvent::MouseUp);
}

void TZanLabel::DropPress() { FPressed = false; }

void TZanLabel::SetEnabled(bool value) {
  // Greyed between a press and its release, the button is not clicked, though lit again before it.
  if (!value) DropPress();
  // The press is dropped before this test, so disabling an already disabled label still clears it.
  if (Enabled == value) return;
  Enabled = value;
  if (TZanInterfaceEngine* engine = GetEngine()) engine->MarkHoverStale();
}

void TZanLabel::MouseMove(plat::TShiftState shift, int32_t x, int32_t y) {
  // A disabled button is not lit: lit, it would come back lit wherever the pointer went.
  if (!Enabled) {
    StoreMouseOver(false);
    return;
  }
  if (!InsideForClick(x, y)) {
    if (!MouseOver()) return;
    StoreMouseOver(false);
    // Leaving runs OnMouseGetOut at once through the engine, while entering goes through
    // QueueEvent.
    if (TZanInterfaceEngine* engine = GetEngine()) engine->AddScript(Name(), OnMouseGetOut);
    ClearHoverOfSiblings();
    return;
  }
  // A press that began elsewhere and is dragged in does not light the label.
  if (shift.Contains(plat::ssLeft) && !FPressed) return;
  if (MouseOver()) return;
  QueueEvent(TZanEvent::MouseMove);
  StoreMouseOver(true);
}

void TZanLabel::ClearHoverOfSiblings() {
  TZanForm* form = ParentForm();
  if (form == nullptr) return;
  for (TZanInterfaceObject* child : form->Children) {
    // Only other labels of this class whose pressed text shift is exactly (1,1) are unlit.
    if (child == this || !child->IsClass(StaticClass())) continue;
    auto* label = static_cast<TZanLabel*>(child);
    if (label->TextDownShiftLeft == 1 && label->TextDownShiftTop == 1) label->StoreMouseOver(false);
  }
}

void TZanLabel::LookUpFont() {
  const TZanInterfaceEngine* engine = GetEngine();
  // Null when there is no engine, no font engine, or the named object is not a TZanFont.
  FFont = engine != nullptr && engine->FontEngine != nullptr
              ? dynamic_cast<TZanFont*>(engine->FontEngine->GetObjectByName(FFontName))
              : nullptr;
}

void TZanLabel::LayoutAndPlace() {
  LayoutText();
  PlaceLines();
}

void TZanLabel::LayoutText() {
  // Counted even when the call returns early without laying out.
  ++FLayoutCount;
  if (FFont == nullptr) {
    if (!FFontName.empty()) LookUpFont();
    return;
  }
  FLines.clear();
  int64_t pictureTop = 0;
  int64_t pictureBottom = 0;
  int64_t pictureWidth = 0;
  if (!Picture().empty()) {
    pictureTop = PictureTop();
    pictureBottom = pictureTop + PictureHeight();
    pictureWidth = PictureWidth();
  }
  // Reached after FLines is cleared, so an empty caption, an empty font name or a zero size leaves
  // no lines.
  if (FCaption.empty() || FFontName.empty() || Width() == 0 || Height() == 0) return;
  const std::u16string text = WrapSource(FCaption);
  const std::u16string_view view(text);
  const size_t n = text.size();
  const int64_t room = TextAreaWidth();
  const int64_t h = FFont->Height;
  // Line start, last blank and position, 0-based; width of the line so far and its indent.
  size_t s = 0;
  size_t b = 0;
  size_t p = 0;
  int64_t w = 0;
  int64_t f = 0;
  // w is the width of the line so far and is compared with the room less the indent f. After a
  // break w restarts at 0 and, except for the single-character case, the character at p is
  // measured again on the new line. Example: room 35, every glyph 10 wide, "ab cd": at "c" w
  // reaches 40, so "ab" is appended, the blank is skipped and the next line "cd" starts at 3.
  while (p < n) {
    w += int64_t{CharWidth(*FFont, text[p])} + FLetterSpace;
    if (room - f < w) {
      // A first character wider than the room leaves no lines at all; a later one gets a line of
      // its own.
      if (p == 0) return;
      if (p == s) {
        // A character wider than the room on its own: a line of its own, so the wrap goes on.
        AppendLine(view.substr(s, 1), f != 0);
        s = b = ++p;
      } else if (b == s) {
        // A word wider than the line, such as a folder path, breaks after its last "/" that
        // fits, where a reader expects it; a word without one is cut at the border.
        const size_t slash = view.substr(s + 1, p - s - 1).rfind(u'/');
        if (slash != std::u16string_view::npos) p = s + 1 + slash + 1;
        AppendLine(view.substr(s, p - s), f != 0);
        s = b = p;
      } else {
        AppendLine(view.substr(s, b - s), f != 0);
        // Blanks at the break are skipped, so no line starts with a blank.
        for (p = b; p < n && text[p] == u' ';) ++p;
        s = b = p;
      }
      w = 0;
    } else if (++p < n && text[p] == u' ') {
      b = p;
    }
    f = 0;
    if (FFloating) {
      const int64_t k = FLines.empty() ? 0 : static_cast<int64_t>(FLines.size()) - 1;
      if (h * k >= pictureTop - 2 * h && h * k < pictureBottom - h) f = pictureWidth;
    }
  }
  // The unbroken tail becomes the last line.
  if (s < n) AppendLine(view.substr(s), f != 0);
}

void TZanLabel::AppendLine(std::u16string_view text, bool floated) {
  TTextBlock& line = FLines.emplace_back();
  line.Text = text;
  line.Floated = floated;
  const size_t blanks = static_cast<size_t>(std::count(text.begin(), text.end(), u' '));
  // A final blank is not counted, so justification does not widen the line's end.
  line.SpaceCount = static_cast<int32_t>(blanks - (!text.empty() && text.back() == u' ' ? 1 : 0));
  // Letter spacing is added once per character, including the last.
  line.Width = Wrap(int64_t{FFont->GetTextWidth(line.Text)} + static_cast<int64_t>(text.size()) * FLetterSpace);
}

void TZanLabel::PlaceLines() {
  if (FFont == nullptr) {
    LookUpFont();
    // Without a font the lines keep their old positions until a later call.
    return;
  }
  const int64_t h = FFont->Height;
  const auto n = static_cast<int64_t>(FLines.size());
  const int64_t step = h + FLineSpace;
  // Example: font height 16, three lines, LineSpace 4: step 20, total 56. With tlCenter and Height
  // 100 the lines sit at Y 22, 42 and 62, plus TextShiftTop.
  const int64_t total = h * n + (n - 1) * FLineSpace;
  const int64_t area = TextAreaWidth();
  for (int64_t i = 0; i < n; ++i) {
    TTextBlock& line = FLines[static_cast<size_t>(i)];
    const int64_t v = int64_t{FFont->GetTextWidth(line.Text)} + static_cast<int64_t>(line.Text.size()) * FLetterSpace;
    switch (FAlignment) {
      case TTextAlignment::taCenter: line.X = Wrap((area - v) / 2 + FTextShiftLeft); break;
      case TTextAlignment::taRight: line.X = Wrap(area + FTextShiftLeft - v); break;
      default: {
        // Left and justified text is indented by the picture's width only on lines the wrap
        // floated and only when the picture is aligned left.
        const bool indent = FFloating && PictureHAlign() == TPictureHAlignType::phaLeft && line.Floated;
        line.X = Wrap(int64_t{FTextShiftLeft} + (indent ? PictureWidth() : 0));
      }
    }
    switch (FLayout) {
      case TTextLayout::tlTop: line.Y = Wrap(i * step + FTextShiftTop); break;
      case TTextLayout::tlCenter: line.Y = Wrap((Height() - total) / 2 + i * step + FTextShiftTop); break;
      case TTextLayout::tlBottom: line.Y = Wrap(Height() + i * step + FTextShiftTop - total); break;
    }
  }
}

void TZanLabel::ApplyTextColors() {
  // Copies the label's current colours, alpha and font name into every line; lines appended later
  // do not get them.
  for (TTextBlock& line : FLines) {
    line.Color = Color;
    line.MouseOverColor = MouseOverColor;
    line.Alpha = FAlpha;
    line.FontName = FFontName;
  }
}

void TZanLabel::SetAlpha(uint8_t value) { FAlpha = value; }

// Virtual so a subclass can narrow the room; the wrap, the placement and justification all use it.
int32_t TZanLabel::TextAreaWidth() const { return Width(); }

void TZanLabel::SetFontName(const std::string& value) {
  FFontName = value;
  LookUpFont();
  if (Width() > 0 && Height() > 0) LayoutAndPlace();
}

void TZanLabel::SetCaption(const std::string& value) {
  Utf8ToUtf16(value, FCaption);
  // FSourceText keeps the text as set; ApplyDelimiter rebuilds FCaption from it.
  FSourceText = FCaption;
  // An unsized label keeps the raw caption, neither laid out nor grouped.
  if (Width() <= 0 || Height() <= 0) return;
  LayoutAndPlace();
  ApplyDelimiter();
}

std::string TZanLabel::Caption() const { return Utf16ToUtf8(FDelimiter.empty() ? FCaption : FSourceText); }

void TZanLabel::ApplyDelimiter() {
  if (FDelimiter.empty() || FSourceText.empty()) return;
  // Only Delimiter's second byte is used; a Delimiter shorter than two bytes gives an empty
  // separator.
  const std::u16string separator = FDelimiter.size() >= 2 ? Utf8ToUtf16(FDelimiter.substr(1, 1)) : std::u16string();
  // Always rebuilt from FSourceText, so calling this again does not group already grouped text.
  FCaption = GroupDigits(FSourceText, separator);
  LayoutAndPlace();
}

void TZanLabel::SetFloating(bool value) {
  FFloating = value;
  // Floating changes the room of lines beside the picture, so the whole text is relaid out.
  Refresh();
}

void TZanLabel::SetMouseOverPicture(const std::string& value) {
  FMouseOverPicture = value;
  // An empty or unmeasurable picture leaves the previous mouse-over offset in place.
  if (value.empty()) return;
  int32_t width = 0;
  int32_t height = 0;
  LookUpSizeOf(value, width, height);
  if (width < 1 || height < 1) return;
  const TPoint offset = PictureOffsetFor(width, height);
  FMouseOverPictureLeft = offset.X;
  FMouseOverPictureTop = offset.Y;
}

void TZanLabel::SetAlignment(TTextAlignment value) {
  // Alignment, layout, shifts and line spacing only move lines, so these setters skip the wrap.
  FAlignment = value;
  PlaceLines();
}

void TZanLabel::SetLayout(TTextLayout value) {
  FLayout = value;
  PlaceLines();
}

void TZanLabel::SetTextShiftLeft(int32_t value) {
  FTextShiftLeft = value;
  PlaceLines();
}

void TZanLabel::SetTextShiftTop(int32_t value) {
  FTextShiftTop = value;
  PlaceLines();
}

void TZanLabel::SetLineSpace(int32_t value) {
  FLineSpace = value;
  PlaceLines();
}

void TZanLabel::SetLetterSpace(int32_t value) {
  FLetterSpace = value;
  // Letter spacing changes every width, so the text is rewrapped.
  LayoutAndPlace();
}

void TZanLabel::SetDelimiter(const std::string& value) {
  FDelimiter = value;
  ApplyDelimiter();
}

std::string TZanLabel::HintText() const { return Utf16ToUtf8(FHint); }

void TZanLabel::SetHintText(const std::string& value) { FHint = Utf8ToUtf16(value); }

std::string TZanLabel::ClickableAreaText() const {
  std::string text;
  for (const TPoint& point : FClickableArea) {
    // Example output: "(10,20) (30,40)".
    text += (text.empty() ? "(" : " (") + IntToStr(point.X) + "," + IntToStr(point.Y) + ")";
  }
  return text;
}

void TZanLabel::SetClickableAreaText(const std::string& value) {
  FClickableArea.clear();
  const std::string_view text(value);
  size_t from = 0;
  // Text before the first "(" and between a ")" and the next "(" is ignored. Example: "(10,20)
  // (30" gives (10,20) and then (30, default Y), and the loop stops because no ")" follows.
  for (size_t open = text.find('('); open != std::string_view::npos; open = text.find('(', from)) {
    // A number that does not convert, or is missing, counts as 0.
    const size_t comma = std::min(text.find(',', open + 1), text.size());
    const size_t close = std::min(text.find(')', std::min(comma + 1, text.size())), text.size());
    TPoint& point = FClickableArea.emplace_back();
    point.X = DecimalOf(text.substr(open + 1, comma - open - 1)).value_or(0);
    if (comma < text.size()) point.Y = DecimalOf(text.substr(comma + 1, close - comma - 1)).value_or(0);
    if (close >= text.size()) break;
    from = close + 1;
  }
}

bool TZanLabel::InClickableArea(int32_t x, int32_t y) const {
  // The point is tested by the low 16 bits of its coordinates, the width the area's test works
  // in; a point past that range wraps instead of missing.
  const int64_t px = static_cast<int16_t>(x);
  const int64_t py = static_cast<int16_t>(y);
  // Empty or single-point areas contain nothing: the loop finds no edge that is not horizontal.
  const size_t n = FClickableArea.size();
  size_t count = 0;
  for (size_t j = 0; j < n; ++j) {
    const TPoint& a = FClickableArea[j];
    const TPoint& c = FClickableArea[(j + 1) % n];
    // Horizontal edges never count as crossings.
    if (a.Y == c.Y) continue;
    const int64_t dx = int64_t{c.X} - a.X;
    int64_t dy = int64_t{c.Y} - a.Y;
    const int64_t ex = px - a.X;
    int64_t ey = py - a.Y;
    // A point level with a vertex has ey lowered or dy raised by one, so an edge meeting that
    // vertex is not counted twice.
    if (a.Y == py) --ey;
    if (c.Y == py) ++dy;
    if (dy == 0) dy = 1;
    const double u = static_cast<double>(ey) / static_cast<double>(dy);
    // Counts edges crossed to the right of the point, at the rounded x offset where the edge meets
    // its row. Example: square (0,0) (10,0) (10,10) (0,10), point (5,5): only the right edge gives
    // u 0.5 and -5 < 0, so the count is 1 and the point is inside.
    if (u >= 0 && u <= 1 && ex < RoundHalfEven(u * static_cast<double>(dx))) ++count;
  }
  return count % 2 == 1;
}

bool TZanLabel::InsideForClick(int32_t x, int32_t y) const {
  return FClickableArea.empty() ? Contains(x, y) : InClickableArea(x, y);
}

void TZanLabel::Draw(const std::string& target) {
  const std::string* picture = &Picture();
  TPoint offset{PictureLeft(), PictureTop()};
  int32_t colour = Color;
  TPoint shift;
  // Under the pointer the mouse-over offset and colour are used, and a press switches to the
  // pressed picture and text shift.
  if (MouseOver()) {
    offset = {FMouseOverPictureLeft, FMouseOverPictureTop};
    colour = MouseOverColor;
    picture = FPressed ? &MouseDownPicture : &FMouseOverPicture;
    if (FPressed) shift = {TextDownShiftLeft, TextDownShiftTop};
  }
  // Disabled wins over every other state; with no DisabledPicture the pressed picture is shown.
  if (!Enabled) {
    colour = DisabledColor;
    picture = DisabledPicture.empty() ? &MouseDownPicture : &DisabledPicture;
  }
  IZanGraphic* graphic = Graphic();
  // The picture is drawn before the text, so text lies on top.
  if (!picture->empty() && graphic != nullptr) {
    graphic->Draw(*picture, Wrap(int64_t{AbsLeft()} + offset.X), Wrap(int64_t{AbsTop()} + offset.Y), target,
                  PictureAlpha(), nullptr, 0, 0);
  }
  if (FFont == nullptr) return;
  const int32_t justifiedColour = MouseOver() ? MouseOverColor : Color;
  for (size_t i = 0; i < FLines.size(); ++i) {
    const TTextBlock& line = FLines[i];
    // The last line of justified text is drawn unstretched, like any other line.
    if (FAlignment == TTextAlignment::taJustify && i + 1 < FLines.size()) {
      const int32_t indent = FFloating && line.Floated ? PictureWidth() : 0;
      DrawJustifiedLine(line, Wrap(int64_t{TextAreaWidth()} - indent), justifiedColour, shift.X, shift.Y, target);
    } else if (CharShiftAngle != 0) {
      DrawSlantedLine(line, colour, shift.X, shift.Y, target);
    } else {
      const int64_t x = int64_t{AbsLeft()} + line.X + shift.X;
      const int64_t y = int64_t{AbsTop()} + line.Y + shift.Y;
      // The shadow is drawn first so the text covers it.
      if (Shadow) {
        DrawTextLine(line.Text, x + ShadowShiftX, y + ShadowShiftY, ShadowColor, ShadowAlpha, 255, FLetterSpace,
                     target);
      }
      DrawTextLine(line.Text, x, y, colour, FAlpha, ColorPower, FLetterSpace, target);
    }
  }
}

void TZanLabel::DrawTextLine(const std::u16string& text, int64_t x, int64_t y, int32_t colour, uint8_t alpha,
                             uint8_t tintAmount, int32_t spacing, const std::string& target) {
  // Coordinates are clamped to 32 bits here, the one place every text draw passes through.
  FFont->DrawText(Saturate(x), Saturate(y), static_cast<TColor>(colour), alpha, text, target, 0, tintAmount, spacing);
}

void TZanLabel::DrawJustifiedLine(const TTextBlock& line, int32_t width, int32_t colour, int32_t shiftLeft,
                                  int32_t shiftTop, const std::string& target) {
  if (FFont == nullptr) return;
  // Example: width 100, line.Width 90, 4 blanks: gap 10, extra 2, rest 2, widerBlank 2, so the
  // second blank gets 3 pixels and the others 2. A negative gap narrows the blanks.
  const int64_t gap = int64_t{width} - line.Width;
  const int64_t blanks = line.SpaceCount;
  int64_t extra = 0;
  int64_t widerBlank = 0;  // the running number of the blank that takes the remainder's pixel
  if (blanks > 0) {
    extra = gap / blanks;
    if (const int64_t rest = gap % blanks; rest > 0) widerBlank = RoundHalfEven(double(blanks) / double(rest));
  }
  const int64_t x = int64_t{AbsLeft()} + line.X + shiftLeft;
  const int64_t y = int64_t{AbsTop()} + line.Y + shiftTop;
  int64_t advance = 0;
  int64_t blank = 0;
  std::u16string one(1, u' ');
  for (const char16_t ch : line.Text) {
    int64_t e = 0;
    if (ch == u' ' && blanks > 0) e = extra + (++blank == widerBlank ? 1 : 0);
    one[0] = ch;
    // Characters are drawn one by one with spacing 0, because letter spacing is already added into
    // advance.
    DrawTextLine(one, x + advance + e, y, colour, FAlpha, ColorPower, 0, target);
    advance += int64_t{CharWidth(*FFont, ch)} + FLetterSpace + e;
  }
}

void TZanLabel::DrawSlantedLine(const TTextBlock& line, int32_t colour, int32_t shiftLeft, int32_t shiftTop,
                                const std::string& target) {
  const double tangent = std::tan(CharShiftAngle * std::numbers::pi / 180.0);
  // The rise for the line's X offset moves its start up (positive angle) or down (negative), so
  // lines with different X stay on one slant.
  const int64_t rise = AbsRound(tangent * line.X);
  const int64_t x = int64_t{AbsLeft()} + line.X + shiftLeft;
  const int64_t y = int64_t{AbsTop()} + line.Y + shiftTop + (CharShiftAngle < 0 ? rise : -rise);
  const std::u16string& text = line.Text;
  const int64_t firstRise = text.empty() ? 0 : AbsRound(CharWidth(*FFont, text[0]) * tangent);
  int64_t advance = 0;
  int64_t drop = 0;
  std::u16string one(1, u' ');
  for (size_t r = 0; r < text.size(); ++r) {
    one[0] = text[r];
    if (Shadow) {
      DrawTextLine(one, x + advance + ShadowShiftX, y + drop + ShadowShiftY, ShadowColor, ShadowAlpha, 255, 0, target);
    }
    DrawTextLine(one, x + advance, y + drop, colour, FAlpha, ColorPower, 0, target);
    advance += CharWidth(*FFont, text[r]);
    if (r + 1 == text.size()) break;
    if (CharShiftAngle < 0) {
      // Example, angle -45 with 10-pixel glyphs: tangent -1, so later characters drop 10, 20, …
      // pixels.
      drop = RoundToInt32(-tangent * static_cast<double>(advance));
    } else {
      // Example, angle 45 with 10-pixel glyphs: firstRise 10, so the second character sits 10
      // pixels higher and the third 20.
      drop = firstRise - AbsRound(static_cast<double>(advance + CharWidth(*FFont, text[r + 1])) * tangent);
    }
  }
}
