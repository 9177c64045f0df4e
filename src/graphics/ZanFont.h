// A bitmap font: a picture surface holding the glyphs side by side and the table saying where
// each character's glyph lies and how much room it takes. Fonts are named objects owned by
// the font engine (ZanFontEngine.h), which draws them through IZanGraphic.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/ZanBaseClasses.h"
#include "graphics/ZanGraphicInterface.h"

struct TCharDesc {
  int32_t Code = 0;
  int32_t X = 0;  // top-left of the glyph in the picture
  int32_t Y = 0;
  int32_t Before = 0;  // pixels advanced before the glyph
  int32_t Width = 0;
  int32_t After = 0;  // pixels advanced after it
};
using TCharDescs = std::vector<TCharDesc>;

class TZanFont : public TZanObject {
public:
  TZanFont();

  static const TZanClassInfo& StaticClass();
  const TZanClassInfo& ClassType() const override { return StaticClass(); }

  // One line of text at (x, y); an empty target is the drawing interface's default. A
  // maxWidth above 0 drops the glyphs from the first one that would pass it.
  void DrawText(int32_t x, int32_t y, TColor tintColour, uint8_t alpha, std::u16string_view text,
                const std::string& target, int32_t maxWidth, uint8_t tintAmount, int32_t spacing);
  // Before + Width + After of every character's glyph; spacing is the drawing's own.
  int32_t GetTextWidth(std::u16string_view text) const;
  // "code:x:y:before:width:after" items separated by ","; missing trailing fields are 0 and
  // fields past the sixth are ignored. Throws EZanFontError for an empty or non-numeric field.
  void SetMetrics(const std::string& value);
  // The blank, or a character with a glyph of its own (glyph 0 stands in for the others).
  bool HasChar(char16_t ch) const;
  bool HasFirstChar(const std::u16string& text) const;

  int32_t Height = 0;  // of every glyph, in pixels
  std::string Picture;  // name of the surface holding the glyphs
  TCharDescs Glyphs;    // in the order of the Metrics text
  std::vector<uint16_t> GlyphIndex;  // 65,536 entries: index into Glyphs, 0 when not described

private:
  // The glyph drawn for ch; Glyphs must not be empty.
  const TCharDesc& GlyphOf(char16_t ch) const { return Glyphs[GlyphIndex[ch]]; }
};
