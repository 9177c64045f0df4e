// Bitmap fonts: glyph sheets rendered from the DejaVu faces, white glyphs whose alpha is
// their coverage, so the engine tints them to any colour. Each font holds a box for glyph 0
// (drawn for every character it lacks), then the printable Latin-1 characters and the rest of
// Windows-1251, the code page names are typed and stored in (Cyrillic, dashes, quotes).
#include <algorithm>

#include "content/Content.h"
#include "core/TextConv.h"
#include "content/ContentXml.h"
#include "content/Typeface.h"

namespace {

constexpr int32_t SheetWidth = 512;
constexpr int32_t Gap = 1;  // keeps a glyph's soft edge out of its neighbour's cell

struct Placed {
  uint16_t Code = 0;
  Typeface::GlyphShape Shape;
  int32_t X = 0, Y = 0;
};

std::vector<uint16_t> Codes() {
  std::vector<uint16_t> codes;
  for (uint16_t c = 32; c <= 126; ++c) codes.push_back(c);
  for (uint16_t c = 160; c <= 255; ++c) codes.push_back(c);
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    const std::u16string wide = Cp1251ToUtf16(std::string(1, char(byte)));
    const uint16_t code = wide.empty() ? 0xFFFD : uint16_t(wide[0]);
    // Appended after the Latin-1 ones, so their places on the sheet stay where they were.
    if (code != 0xFFFD && std::find(codes.begin(), codes.end(), code) == codes.end()) codes.push_back(code);
  }
  return codes;
}

Mask MissingBox(int32_t height) {
  const int32_t width = std::max(4, height / 2);
  Mask box{width, height, std::vector<float>(static_cast<size_t>(width) * height)};
  const int32_t top = height / 5, bottom = height - height / 5;
  for (int32_t y = top; y < bottom; ++y) {
    for (int32_t x = 1; x < width - 1; ++x) {
      const bool edge = y == top || y == bottom - 1 || x == 1 || x == width - 2;
      box.Cover[static_cast<size_t>(y) * width + x] = edge ? 1.0f : 0.0f;
    }
  }
  return box;
}

std::vector<Placed> RenderGlyphs(const Typeface& face) {
  std::vector<Placed> glyphs;
  const Mask box = MissingBox(face.Height());
  glyphs.push_back({0, {box, 0, box.Width + 2}});
  for (const uint16_t code : Codes()) {
    Placed glyph{code, {}};
    if (!face.Glyph(code, glyph.Shape)) continue;  // glyph 0 stands in for it
    glyphs.push_back(std::move(glyph));
  }
  return glyphs;
}

// Rows of glyphs left to right; returns the sheet's height.
int32_t Place(std::vector<Placed>& glyphs, int32_t lineHeight) {
  int32_t x = 0, y = 0;
  for (Placed& glyph : glyphs) {
    if (x + glyph.Shape.Ink.Width > SheetWidth) x = 0, y += lineHeight + Gap;
    glyph.X = x;
    glyph.Y = y;
    x += glyph.Shape.Ink.Width + Gap;
  }
  return y + lineHeight;
}

std::string Metrics(const std::vector<Placed>& glyphs) {
  std::string text;
  for (const Placed& g : glyphs) {
    if (!text.empty()) text += ',';
    const int32_t width = g.Shape.Ink.Width;
    text += std::to_string(g.Code) + ':' + std::to_string(g.X) + ':' + std::to_string(g.Y) + ':' +
            std::to_string(g.Shape.Before) + ':' + std::to_string(width) + ':' +
            std::to_string(g.Shape.Advance - g.Shape.Before - width);
  }
  return text;
}

}  // namespace

// The two fonts the shell loads by name, the three whose sheets it preloads and those the scene
// screen's widgets and the game's drawing name.
const std::vector<GameFont>& GameFonts() {
  static const std::vector<GameFont> fonts = {
      {"TahomaBold", "DejaVuSans-Bold.ttf", 13},     {"ZanImpact17", "DejaVuSans-Bold.ttf", 17},
      {"AvantGarde_29", "DejaVuSerif-Bold.ttf", 29}, {"AvantGarde_20", "DejaVuSerif.ttf", 20},
      {"AvantGarde_18", "DejaVuSerif.ttf", 18},
      // The scene screen's: the goal list, captions and hints, the story's words, the book's
      // numbers and the scroll's letters.
      {"ZanArial14", "DejaVuSans.ttf", 14},          {"TimesNewRoman", "DejaVuSerif.ttf", 16},
      {"ZanBookAntiqua23", "DejaVuSerif.ttf", 23},   {"ZanUnicode", "DejaVuSans.ttf", 18},
  };
  return fonts;
}

void AddFonts(ContentSet& content, const std::string& fontFolder) {
  for (const GameFont& font : GameFonts()) {
    const Typeface face(fontFolder, font.Face, font.PixelSize);
    std::vector<Placed> glyphs = RenderGlyphs(face);
    const int32_t height = face.Height();
    Canvas sheet(SheetWidth, Place(glyphs, height), {1, 1, 1, 0});
    for (const Placed& g : glyphs) {
      const Mask& ink = g.Shape.Ink;
      for (int32_t y = 0; y < ink.Height && y < height; ++y) {
        for (int32_t x = 0; x < ink.Width; ++x) sheet.At(g.X + x, g.Y + y).A = ink.Cover[static_cast<size_t>(y) * ink.Width + x];
      }
    }
    const std::string name = font.Name;
    content.Pack(name + ".png", sheet.ToPng(true));
    content.Pack(name + ".xml", XmlDocument("ZanFont", {{"Name", name},
                                                        {"Height", std::to_string(height)},
                                                        {"Picture", name + ".png"},
                                                        {"Metrics", Metrics(glyphs)}}));
  }
}
