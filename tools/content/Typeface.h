// One TrueType face at one size, rendered to coverage masks (SDL2_ttf behind it; the only
// file of the generator that sees that library).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "content/Canvas.h"

class Typeface {
public:
  // face is a file name in fontFolder, such as "DejaVuSerif-Bold.ttf". Raises
  // std::runtime_error when the face cannot be opened.
  Typeface(const std::string& fontFolder, const std::string& face, int pixelSize);
  ~Typeface();
  Typeface(const Typeface&) = delete;
  Typeface& operator=(const Typeface&) = delete;

  // Line height in pixels: every glyph mask has it.
  int32_t Height() const;
  bool HasGlyph(uint16_t code) const;
  // A glyph as the face places it on a line: its mask (the face's full height) starts Before
  // pixels from the pen (negative for a glyph that reaches back, such as "J"), and the pen
  // moves on by Advance.
  struct GlyphShape {
    Mask Ink;
    int32_t Before = 0;
    int32_t Advance = 0;
  };
  // False when the face has no glyph for code.
  bool Glyph(uint16_t code, GlyphShape& glyph) const;
  // A line of UTF-8 text.
  Mask Text(const std::string& utf8) const;

private:
  struct Face;
  std::unique_ptr<Face> FFace;
};
