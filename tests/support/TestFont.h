// A fixed-width bitmap font made in code for widget tests: every character is Advance pixels
// wide and Height high, so text positions are plain arithmetic. Its picture, for tests on the
// real surface engine, shows capitals, digits and common signs as 5 x 7 pixel letters (small
// letters borrow the capitals); other printable characters show a frame, and characters
// outside 32..126 the stand-in glyph, a filled block. Header-only, so only the tests that use it
// link graphics.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "graphics/ZanFont.h"
#include "graphics/ZanFontEngine.h"
#include "graphics/ZanSurfaceEngine.h"

namespace TestFont {

constexpr int32_t Advance = 8;  // before 0, width 8, after 0
constexpr int32_t Height = 12;
constexpr const char* Name = "TestFont";
constexpr const char* PictureName = "TestFontPic";
constexpr int32_t FirstCode = 32;
constexpr int32_t LastCode = 126;
// Glyph 0, first in the metrics, stands in for every character without a glyph of its own.
constexpr int32_t StandInCode = 127;
constexpr int32_t GlyphCount = LastCode - FirstCode + 2;

// Rows of the letters, top first, "#" a lit pixel.
inline std::string_view Shape(char c) {
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  switch (c) {
    case 'A': return ".###.|#...#|#...#|#####|#...#|#...#|#...#";
    case 'B': return "####.|#...#|#...#|####.|#...#|#...#|####.";
    case 'C': return ".###.|#...#|#....|#....|#....|#...#|.###.";
    case 'D': return "####.|#...#|#...#|#...#|#...#|#...#|####.";
    case 'E': return "#####|#....|#....|####.|#....|#....|#####";
    case 'F': return "#####|#....|#....|####.|#....|#....|#....";
    case 'G': return ".###.|#...#|#....|#.###|#...#|#...#|.####";
    case 'H': return "#...#|#...#|#...#|#####|#...#|#...#|#...#";
    case 'I': return ".###.|..#..|..#..|..#..|..#..|..#..|.###.";
    case 'J': return "..###|...#.|...#.|...#.|...#.|#..#.|.##..";
    case 'K': return "#...#|#..#.|#.#..|##...|#.#..|#..#.|#...#";
    case 'L': return "#....|#....|#....|#....|#....|#....|#####";
    case 'M': return "#...#|##.##|#.#.#|#.#.#|#...#|#...#|#...#";
    case 'N': return "#...#|##..#|#.#.#|#..##|#...#|#...#|#...#";
    case 'O': return ".###.|#...#|#...#|#...#|#...#|#...#|.###.";
    case 'P': return "####.|#...#|#...#|####.|#....|#....|#....";
    case 'Q': return ".###.|#...#|#...#|#...#|#.#.#|#..#.|.##.#";
    case 'R': return "####.|#...#|#...#|####.|#.#..|#..#.|#...#";
    case 'S': return ".####|#....|#....|.###.|....#|....#|####.";
    case 'T': return "#####|..#..|..#..|..#..|..#..|..#..|..#..";
    case 'U': return "#...#|#...#|#...#|#...#|#...#|#...#|.###.";
    case 'V': return "#...#|#...#|#...#|#...#|#...#|.#.#.|..#..";
    case 'W': return "#...#|#...#|#...#|#.#.#|#.#.#|#.#.#|.#.#.";
    case 'X': return "#...#|#...#|.#.#.|..#..|.#.#.|#...#|#...#";
    case 'Y': return "#...#|#...#|.#.#.|..#..|..#..|..#..|..#..";
    case 'Z': return "#####|....#|...#.|..#..|.#...|#....|#####";
    case '0': return ".###.|#...#|#..##|#.#.#|##..#|#...#|.###.";
    case '1': return "..#..|.##..|..#..|..#..|..#..|..#..|.###.";
    case '2': return ".###.|#...#|....#|...#.|..#..|.#...|#####";
    case '3': return "#####|...#.|..#..|...#.|....#|#...#|.###.";
    case '4': return "...#.|..##.|.#.#.|#..#.|#####|...#.|...#.";
    case '5': return "#####|#....|####.|....#|....#|#...#|.###.";
    case '6': return "..##.|.#...|#....|####.|#...#|#...#|.###.";
    case '7': return "#####|....#|...#.|..#..|.#...|.#...|.#...";
    case '8': return ".###.|#...#|#...#|.###.|#...#|#...#|.###.";
    case '9': return ".###.|#...#|#...#|.####|....#|...#.|.##..";
    case ' ': return ".....|.....|.....|.....|.....|.....|.....";
    case '.': return ".....|.....|.....|.....|.....|.##..|.##..";
    case ',': return ".....|.....|.....|.....|.##..|..#..|.#...";
    case ':': return ".....|.##..|.##..|.....|.##..|.##..|.....";
    case ';': return ".....|.##..|.##..|.....|.##..|..#..|.#...";
    case '!': return "..#..|..#..|..#..|..#..|..#..|.....|..#..";
    case '?': return ".###.|#...#|....#|...#.|..#..|.....|..#..";
    case '-': return ".....|.....|.....|#####|.....|.....|.....";
    case '+': return ".....|..#..|..#..|#####|..#..|..#..|.....";
    case '=': return ".....|.....|#####|.....|#####|.....|.....";
    case '(': return "...#.|..#..|.#...|.#...|.#...|..#..|...#.";
    case ')': return ".#...|..#..|...#.|...#.|...#.|..#..|.#...";
    case '[': return ".###.|.#...|.#...|.#...|.#...|.#...|.###.";
    case ']': return ".###.|...#.|...#.|...#.|...#.|...#.|.###.";
    case '/': return ".....|....#|...#.|..#..|.#...|#....|.....";
    case '\'': return "..#..|..#..|.#...|.....|.....|.....|.....";
    case '"': return ".#.#.|.#.#.|.#.#.|.....|.....|.....|.....";
    case '%': return "##...|##..#|...#.|..#..|.#...|#..##|...##";
    case '*': return ".....|..#..|#.#.#|.###.|#.#.#|..#..|.....";
    default: return "#####|#...#|#...#|#...#|#...#|#...#|#####";
  }
}

// "code:x:y:0:Advance:0" for the stand-in, then for every code from FirstCode to LastCode.
inline std::string Metrics() {
  std::string metrics = std::to_string(StandInCode) + ":0:0:0:" + std::to_string(Advance) + ":0";
  for (int32_t code = FirstCode; code <= LastCode; ++code) {
    metrics += "," + std::to_string(code) + ":" + std::to_string((code - FirstCode + 1) * Advance) + ":0:0:" +
               std::to_string(Advance) + ":0";
  }
  return metrics;
}

// Adds the font to fonts, which its drawing then goes through.
inline TZanFont& AddTo(TZanFontEngine& fonts, const std::string& name = Name) {
  auto created = std::make_unique<TZanFont>();
  TZanFont& font = *created;
  font.SetEngine(&fonts);
  font.SetName(name);
  font.Height = Height;
  font.Picture = PictureName;
  font.SetMetrics(Metrics());
  fonts.AddObject(std::move(created));
  return font;
}

// The glyph picture: white letters on full transparency, each in its Advance x Height cell one
// pixel in and two down.
inline void PaintPicture(TZanSurfaceEngine& surfaces) {
  const int32_t width = GlyphCount * Advance;
  surfaces.CreateSurface(PictureName, width, Height, "", 0, true, 0);
  TZanSurface& s = *surfaces.FindSurface(PictureName);
  for (int32_t glyph = 0; glyph < GlyphCount; ++glyph) {
    const std::string_view shape = glyph == 0 ? "#####|#####|#####|#####|#####|#####|#####"
                                              : Shape(static_cast<char>(FirstCode + glyph - 1));
    for (int32_t row = 0; row < 7; ++row) {
      for (int32_t column = 0; column < 5; ++column) {
        if (shape[static_cast<size_t>(row * 6 + column)] != '#') continue;
        const size_t at = static_cast<size_t>((row + 2) * width + glyph * Advance + column + 1) * 3;
        for (size_t k = 0; k < 3; ++k) s.Pixels[at + k] = s.Alpha[at + k] = 255;
      }
    }
  }
}

}  // namespace TestFont
