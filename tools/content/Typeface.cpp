/*
 * Wraps one SDL_ttf font opened at a fixed pixel size, with the TTF_Font kept behind the opaque
 * Face so callers never see SDL types. Single glyphs and whole UTF-8 lines are both rendered as
 * white blended text, and MaskOfSurface then turns each surface into a coverage mask that keeps
 * only alpha. Each constructor calls TTF_Init and is paired with TTF_Quit, either in the
 * destructor or on the failure path.
 */
#include "content/Typeface.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <stdexcept>

struct Typeface::Face {
  TTF_Font* Font = nullptr;
};

namespace {

// Takes ownership of rendered and frees it on every path. Converting to ARGB8888 puts alpha in the
// top byte, so shifting right by 24 reads it: alpha 128 gives 128/255, about 0.502.
Mask MaskOfSurface(SDL_Surface* rendered) {
  if (rendered == nullptr) throw std::runtime_error(std::string("cannot render text: ") + TTF_GetError());
  SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(rendered);
  if (surface == nullptr) throw std::runtime_error("cannot convert rendered text");
  Mask mask{surface->w, surface->h, std::vector<float>(static_cast<size_t>(surface->w) * surface->h)};
  SDL_LockSurface(surface);
  for (int32_t y = 0; y < surface->h; ++y) {
    // pitch is in bytes and may exceed w*4, so each row is found from the byte pointer before it
    // is read as 32-bit pixels.
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch);
    for (int32_t x = 0; x < surface->w; ++x) mask.Cover[static_cast<size_t>(y) * surface->w + x] = (row[x] >> 24) / 255.0f;
  }
  SDL_UnlockSurface(surface);
  SDL_FreeSurface(surface);
  return mask;
}

// The colour is white so the colour channels carry nothing; only alpha survives into the mask.
constexpr SDL_Color White = {255, 255, 255, 255};

}  // namespace

Typeface::Typeface(const std::string& fontFolder, const std::string& face, int pixelSize)
    : FFace(std::make_unique<Face>()) {
  if (TTF_Init() != 0) throw std::runtime_error(std::string("cannot start SDL_ttf: ") + TTF_GetError());
  const std::string path = fontFolder + "/" + face;
  FFace->Font = TTF_OpenFont(path.c_str(), pixelSize);
  if (FFace->Font == nullptr) {
    // The destructor does not run when the constructor throws, so the TTF_Init above is undone
    // here.
    TTF_Quit();
    throw std::runtime_error("cannot open the face " + path);
  }
  // Light hinting keeps stems crisp at small sizes without distorting the shapes.
  TTF_SetFontHinting(FFace->Font, TTF_HINTING_LIGHT);
}

Typeface::~Typeface() {
  TTF_CloseFont(FFace->Font);
  TTF_Quit();
}

int32_t Typeface::Height() const { return TTF_FontHeight(FFace->Font); }

bool Typeface::HasGlyph(uint16_t code) const { return TTF_GlyphIsProvided(FFace->Font, code) != 0; }

// Returns false before writing to glyph when the face lacks the code or its metrics fail. For
// example, minX -2 gives Before -2, while minX 1 gives 0.
bool Typeface::Glyph(uint16_t code, GlyphShape& glyph) const {
  int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
  if (!HasGlyph(code) || TTF_GlyphMetrics(FFace->Font, code, &minX, &maxX, &minY, &maxY, &advance) != 0) return false;
  glyph.Advance = advance;
  // The rendered cell starts at the pen, or at the glyph's left edge when that lies before it.
  glyph.Before = std::min(0, minX);
  SDL_Surface* rendered = TTF_RenderGlyph_Blended(FFace->Font, code, White);
  if (rendered == nullptr) {
    // Blanks and marks without ink (the soft hyphen): an empty cell of their advance.
    const int32_t width = std::max(1, advance);
    // An all-zero mask of the face's full height. Its width is at least 1, so an advance of 0
    // still gives a 1×Height cell.
    glyph.Ink = {width, Height(), std::vector<float>(static_cast<size_t>(width) * Height())};
    return true;
  }
  glyph.Ink = MaskOfSurface(rendered);
  return true;
}

Mask Typeface::Text(const std::string& utf8) const { return MaskOfSurface(TTF_RenderUTF8_Blended(FFace->Font, utf8.c_str(), White)); }
