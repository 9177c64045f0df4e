/*
 * Reads a bitmap font's glyph table from its Metrics text, measures text with it, and draws text
 * by giving the drawing interface one source rectangle and one destination point for each glyph.
 * SetMetrics fills Glyphs and the 65,536-entry GlyphIndex that every lookup goes through, so
 * GetTextWidth and DrawText do nothing until Metrics has been set. DrawText builds its rectangles
 * in buffers held by the TZanFontEngine, and each call overwrites them.
 */
#include "graphics/ZanFont.h"

#include <algorithm>
#include <string>

#include "core/Numbers.h"
#include "core/TextUtils.h"
#include "core/ZanLogEngine.h"
#include "graphics/ZanFontEngine.h"

namespace {

constexpr size_t CharCodes = 65536;
// The glyph index holds 16 bits: a glyph past the last code would be found under another's.
constexpr size_t MaxGlyphs = CharCodes;

// Metrics come from files: sums of their fields are taken in 64 bits and held at the 32-bit
// limits, so an absurd description measures absurdly but never overflows.
int32_t Saturated(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

// Every separator starts a new piece, so "a,,b" gives "a", "", "b", and an empty text gives one
// empty piece; the pieces view the caller's text.
std::vector<std::string_view> SplitAt(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  size_t start = 0;
  for (size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, start)) {
    pieces.push_back(text.substr(start, at - start));
    start = at + 1;
  }
  pieces.push_back(text.substr(start));
  return pieces;
}

// Fields that are not given stay 0, so "65:0:0" reads as code 65 at x 0, y 0 with no width and no
// advance.
TCharDesc ParseGlyph(std::string_view item) {
  const std::vector<std::string_view> pieces = SplitAt(item, ':');
  int32_t fields[6] = {};
  for (size_t i = 0; i < std::min<size_t>(pieces.size(), 6); ++i) {
    // Leading blanks are allowed, so a list written as "65:...:1, 66:..." still loads; anything
    // else that is not a number fails.
    const std::optional<int32_t> value = ParseInt32(TrimLeft(pieces[i]));
    if (!value) throw EZanFontError("'" + std::string(pieces[i]) + "' is not a valid integer value");
    fields[i] = *value;
  }
  return {fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]};
}

bool IsBlankOrControl(char16_t ch) { return ch <= u' '; }

// How much of the text is left once blanks and control characters (everything up to ' ') are
// cut from both ends.
size_t TrimmedLength(std::u16string_view text) {
  const auto first = std::find_if_not(text.begin(), text.end(), IsBlankOrControl);
  if (first == text.end()) return 0;
  const auto last = std::find_if_not(text.rbegin(), text.rend(), IsBlankOrControl).base();
  return size_t(last - first);
}

// Runs during static initialization, so the class is in ClassReg before any code asks for it.
const bool FontClassRegistered = [] {
  ClassReg().Add(TZanFont::StaticClass());
  return true;
}();

}  // namespace

TZanFont::TZanFont() : GlyphIndex(CharCodes, 0) {}

const TZanClassInfo& TZanFont::StaticClass() {
  static const TZanClassInfo info("TZanFont", &TZanObject::StaticClass(), &CreateZanObject<TZanFont>,
                                  {
                                      Prop<TZanFont>("Height", TZanPropKind::Integer, &TZanFont::Height),
                                      Prop<TZanFont>("Picture", TZanPropKind::String, &TZanFont::Picture),
                                      Prop<TZanFont, std::string>("Metrics", TZanPropKind::String, nullptr,
                                                                  &TZanFont::SetMetrics),
                                  });
  return info;
}

void TZanFont::SetMetrics(const std::string& value) {
  (void)FontClassRegistered;
  // The count comes from commas alone and is checked before anything is parsed: "a,b" counts 2.
  // Since at most 65,536 items pass, every index j below fits GlyphIndex's uint16_t.
  const size_t items = size_t(std::count(value.begin(), value.end(), ',')) + 1;
  if (items > MaxGlyphs)
    throw EZanFontError("Metrics describe " + std::to_string(items) + " glyphs, more than the " +
                        std::to_string(MaxGlyphs) + " character codes");
  TCharDescs glyphs;
  // Every item is parsed before GlyphIndex or Glyphs change, so a throw leaves the previous
  // metrics whole.
  for (std::string_view item : SplitAt(value, ',')) glyphs.push_back(ParseGlyph(item));
  // A second description must not leave codes pointing at glyphs of the first.
  std::fill(GlyphIndex.begin(), GlyphIndex.end(), uint16_t(0));
  for (size_t j = 0; j < glyphs.size(); ++j) {
    const int32_t code = glyphs[j].Code;
    // An out-of-range glyph stays in Glyphs but gets no index entry; a repeated code points at its
    // last description.
    if (code < 0 || size_t(code) >= CharCodes) {
      LogEngine().AddError("TZanFont.SetMetrics(" + Name() + ") - Character code " + IntToStr(code) +
                           " is out of range!");
      continue;
    }
    GlyphIndex[size_t(code)] = uint16_t(j);
  }
  Glyphs = std::move(glyphs);
}

// Any char16_t is a valid index. Entry 0 also belongs to the first described glyph, so that
// glyph's own code tests false unless it is the blank.
bool TZanFont::HasChar(char16_t ch) const { return ch == u' ' || GlyphIndex[ch] != 0; }

bool TZanFont::HasFirstChar(const std::u16string& text) const { return !text.empty() && HasChar(text[0]); }

int32_t TZanFont::GetTextWidth(std::u16string_view text) const {
  // GlyphOf cannot index an empty Glyphs. Example: with Before 1, Width 8 and After 1 for each
  // glyph, "ab" measures 10 + 10 = 20.
  if (Glyphs.empty()) return 0;
  int32_t width = 0;
  for (char16_t ch : text) {
    const TCharDesc& g = GlyphOf(ch);
    width = Saturated(int64_t{width} + g.Before + g.Width + g.After);
  }
  return width;
}

void TZanFont::DrawText(int32_t x, int32_t y, TColor tintColour, uint8_t alpha, std::u16string_view text,
                        const std::string& target, int32_t maxWidth, uint8_t tintAmount, int32_t spacing) {
  auto* engine = dynamic_cast<TZanFontEngine*>(GetEngine());
  if (engine == nullptr || engine->Graphic == nullptr || Glyphs.empty()) return;
  const size_t trimmed = TrimmedLength(text);
  if (trimmed == 0) return;
  // A lone character without a glyph is not drawn; "0" always is.
  if (trimmed == 1 && !HasChar(text[0]) && text != u"0") return;

  // The engine's buffer only grows and is written from index 0, so entries past this text are
  // never read.
  TCharsRects& rects = engine->CharRects;
  if (rects.size() < text.size()) rects.resize(text.size());
  int32_t cursor = x;
  int32_t used = 0;
  size_t count = text.size();
  for (size_t p = 0; p < text.size(); ++p) {
    const TCharDesc& g = GlyphOf(text[p]);
    cursor = Saturated(int64_t{cursor} + g.Before);
    // Right and Bottom are inclusive: an 8-wide glyph at X 16 spans 16 to 23.
    const int32_t right = Saturated(int64_t{g.X} + g.Width - 1);
    const int32_t bottom = Saturated(int64_t{g.Y} + Height - 1);
    rects[p] = {g.X, g.Y, right, bottom, cursor, y, tintColour, tintAmount, alpha};
    cursor = Saturated(int64_t{cursor} + g.Width + g.After + spacing);
    if (maxWidth > 0) {
      // used adds the same sums as GetTextWidth, without spacing. With maxWidth 15 and 10-pixel
      // glyphs, used reaches 20 at glyph 1, so count becomes 1 and only glyph 0 is drawn.
      used = Saturated(int64_t{used} + g.Before + g.Width + g.After);
      if (used > maxWidth) {
        count = p;
        break;
      }
    }
  }
  engine->DrawRects.resize(count);
  engine->DrawPoints.resize(count);
  for (size_t i = 0; i < count; ++i) {
    engine->DrawRects[i] = {rects[i].Left, rects[i].Top, rects[i].Right, rects[i].Bottom};
    engine->DrawPoints[i] = {rects[i].X, rects[i].Y};
  }
  engine->Graphic->DrawChars(Picture, engine->DrawRects, engine->DrawPoints, target, tintColour, tintAmount, alpha);
}
