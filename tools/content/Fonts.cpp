// Bitmap fonts: glyph sheets rendered from the DejaVu faces, white glyphs whose alpha is
// their coverage, so the engine tints them to any colour. Each font holds a box for glyph 0
// (drawn for every character it lacks), then the printable Latin-1 characters.
#include <algorithm>

#include "content/Content.h"
#include "content/ContentXml.h"
#include "content/Typeface.h"

namespace {

struct FontSpec {
  const char* Name;  // also the name of its description and picture files
  const char* Face;
  int PixelSize;
};

// The two fonts the shell loads by name and the three whose sheets it preloads.
constexpr FontSpec Fonts[] = {
    {"TahomaBold", "DejaVuSans-Bold.ttf", 13},
    {"ZanImpact17", "DejaVuSans-Bold.ttf", 17},
    {"AvantGarde_29", "DejaVuSerif-Bold.ttf", 29},
    {"AvantGarde_20", "DejaVuSerif.ttf", 20},
    {"AvantGarde_18", "DejaVuSerif.ttf", 18},
};

constexpr int32_t SheetWidth = 512;
constexpr int32_t Gap = 1;  // keeps a glyph's soft edge out of its neighbour's cell

struct Placed {
  uint16_t Code = 0;
  Mask Shape;
  int32_t Advance = 0;
  int32_t X = 0, Y = 0;
};

std::vector<uint16_t> Codes() {
  std::vector<uint16_t> codes;
  for (uint16_t c = 32; c <= 126; ++c) codes.push_back(c);
  for (uint16_t c = 160; c <= 255; ++c) codes.push_back(c);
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
  glyphs.push_back({0, box, box.Width + 2});
  for (const uint16_t code : Codes()) {
    Placed glyph{code, {}, 0};
    if (!face.Glyph(code, glyph.Shape, glyph.Advance)) continue;  // glyph 0 stands in for it
    glyphs.push_back(std::move(glyph));
  }
  return glyphs;
}

// Rows of glyphs left to right; returns the sheet's height.
int32_t Place(std::vector<Placed>& glyphs, int32_t lineHeight) {
  int32_t x = 0, y = 0;
  for (Placed& glyph : glyphs) {
    if (x + glyph.Shape.Width > SheetWidth) x = 0, y += lineHeight + Gap;
    glyph.X = x;
    glyph.Y = y;
    x += glyph.Shape.Width + Gap;
  }
  return y + lineHeight;
}

std::string Metrics(const std::vector<Placed>& glyphs) {
  std::string text;
  for (const Placed& g : glyphs) {
    if (!text.empty()) text += ',';
    text += std::to_string(g.Code) + ':' + std::to_string(g.X) + ':' + std::to_string(g.Y) + ":0:" +
            std::to_string(g.Shape.Width) + ':' + std::to_string(g.Advance - g.Shape.Width);
  }
  return text;
}

}  // namespace

void AddFonts(ContentSet& content, const std::string& fontFolder) {
  for (const FontSpec& spec : Fonts) {
    const Typeface face(fontFolder, spec.Face, spec.PixelSize);
    std::vector<Placed> glyphs = RenderGlyphs(face);
    const int32_t height = face.Height();
    Canvas sheet(SheetWidth, Place(glyphs, height), {1, 1, 1, 0});
    for (const Placed& g : glyphs) {
      for (int32_t y = 0; y < g.Shape.Height && y < height; ++y) {
        for (int32_t x = 0; x < g.Shape.Width; ++x) {
          sheet.At(g.X + x, g.Y + y).A = g.Shape.Cover[static_cast<size_t>(y) * g.Shape.Width + x];
        }
      }
    }
    const std::string name = spec.Name;
    content.Pack(name + ".png", sheet.ToPng(true));
    content.Pack(name + ".xml", XmlDocument("ZanFont", {{"Name", name},
                                                        {"Height", std::to_string(height)},
                                                        {"Picture", name + ".png"},
                                                        {"Metrics", Metrics(glyphs)}}));
  }
}
