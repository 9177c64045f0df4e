/*
 * Gives the program an SDL window and a frame drawn in memory. A Window wraps an SDL window that
 * starts hidden. A Display borrows that window's handle and owns a renderer, a streaming texture
 * and two CPU-side surfaces, the primary and the back buffer. The order of calls is Create, then
 * SetFullScreen or SetWindowed (these fix the pixel format), then CreatePrimary, then
 * CreateBackBuffer; Present copies back into primary, uploads primary to the texture and shows it.
 * Text is blended straight into a surface through SDL_ttf, loaded at run time, and surfaces can be
 * turned into RGB bytes or a PNG file.
 */
#include "platform/Display.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>

#include "platform/PngCodec.h"
#include "platform/SharedLibrary.h"
#include "platform/WindowSystemReports.h"

namespace plat {

namespace {

// Bold sans faces from Debian's font packages, first found wins.
constexpr const char* BoldFontFiles[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf",
    "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf",
};

// Largest side accepted for a primary or back buffer. At 32 bits a row is then 65536 bytes, so
// Pitch stays well inside int32_t.
constexpr int32_t MaxSurfaceSide = 16384;
// Where the renderer cannot wait for the retrace, presentations are spaced this far apart.
constexpr uint32_t PacedFrameMs = 16;

// Read only in Display::Create, so changing it affects displays created afterwards.
bool WaitForVsync = false;
// Copied into DisplayState::ShowsWindow at Create. When false, Present only copies back into
// primary and never uploads or presents.
bool PresentShowsWindow = true;

// Joins the failing call's name with SDL's last message, as in "SDL_CreateRenderer: " followed by
// SDL's text.
std::string SdlError(const char* what) { return std::string(what) + ": " + SDL_GetError(); }

// The frame is one 800 x 600 picture copied unscaled, which every renderer shows pixel for
// pixel alike; SDL's software renderer, drawing straight into the window, does it for a
// fraction of the processor time the OpenGL ones take without a graphics card, and without
// loading OpenGL or making the window again at start-up. SDL_RENDER_DRIVER and
// SDL_FRAMEBUFFER_ACCELERATION in the environment still choose otherwise.
void PreferSoftwareRendering() {
  // Called from both the Window constructor and Display::Create.
  SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_DEFAULT);
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
}

// Only 16 gives the 5-6-5 masks; any other depth falls back to 32-bit XRGB. SetFullScreen lets
// only 16 or 32 reach here.
DisplayPixelFormat FormatOfDepth(int32_t bitsPerPixel) {
  if (bitsPerPixel == 16) return {16, 0xF800, 0x07E0, 0x001F};
  return {32, 0x00FF0000, 0x0000FF00, 0x000000FF};
}

// Looks only at the bit count, which matches the masks FormatOfDepth builds.
uint32_t SdlFormatOf(const DisplayPixelFormat& format) {
  return format.RGBBitCount == 16 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_RGB888;
}

// A 16-bit frame widened to XRGB8888 by the display itself: SDL's general converter, which
// the renderer used for a 16-bit texture, took most of a 16-bit frame's time. Each channel
// becomes its value times 255 over its largest value, rounded down, as the renderer showed it.
class TWidener565 {
public:
  // Tables hold each channel already shifted into place. For example, green 32 becomes 32*255/63 =
  // 129, stored as 129 << 8.
  TWidener565() {
    for (uint32_t v = 0; v < 32; ++v) {
      Red[v] = (v * 255 / 31) << 16;
      Blue[v] = v * 255 / 31;
    }
    for (uint32_t v = 0; v < 64; ++v) Green[v] = (v * 255 / 63) << 8;
  }
  // Reads each source pixel low byte first. Bytes 0x1F, 0xF8 give 0xF81F, which is red 31, green 0
  // and blue 31, written as 0x00FF00FF. src must hold 2*count bytes and dest count words.
  void Row(const uint8_t* src, uint32_t* dest, int32_t count) const {
    for (int32_t i = 0; i < count; ++i) {
      const uint32_t v = uint32_t(src[2 * i]) | uint32_t(src[2 * i + 1]) << 8;
      dest[i] = Red[v >> 11] | Green[(v >> 5) & 63] | Blue[v & 31];
    }
  }

private:
  uint32_t Red[32] = {};
  uint32_t Green[64] = {};
  uint32_t Blue[32] = {};
};

// Built on first use and shared by every later upload.
const TWidener565& Widener565() {
  static const TWidener565 widener;
  return widener;
}

// Pitch rounds a row's bytes up to a multiple of 4: width 3 at 16 bits is 6 bytes, and (6+3)&~3
// gives 8. Pixels start zeroed, i.e. black.
std::unique_ptr<DisplaySurface> MakeSurface(int32_t width, int32_t height, const DisplayPixelFormat& format) {
  auto surface = std::make_unique<DisplaySurface>();
  surface->Width = width;
  surface->Height = height;
  surface->Format = format;
  surface->Pitch = (width * int32_t(format.RGBBitCount / 8) + 3) & ~3;
  surface->Pixels.assign(size_t(surface->Pitch) * size_t(height), 0);
  return surface;
}

// The zero test is there because __builtin_ctz is undefined for 0.
int LowestBit(uint32_t mask) { return mask == 0 ? 0 : __builtin_ctz(mask); }
int BitCount(uint32_t mask) { return __builtin_popcount(mask); }

// One channel of a packed pixel widened to 8 bits by repeating its top bits, so that full
// intensity stays 255.
uint8_t Channel(uint32_t pixel, uint32_t mask) {
  const int bits = BitCount(mask);
  if (bits == 0) return 0;
  uint32_t value = (pixel & mask) >> LowestBit(mask);
  if (bits >= 8) return uint8_t(value >> (bits - 8));
  uint32_t wide = 0;
  int filled = 0;
  for (; filled < 8; filled += bits) wide = (wide << bits) | value;
  return uint8_t(wide >> (filled - 8));
}

// Keeps the top bits, so a channel read by Channel packs back unchanged: 173 in 5 bits is 173>>3 =
// 21.
uint32_t Pack(uint8_t value, uint32_t mask) {
  const int bits = BitCount(mask);
  if (bits == 0) return 0;
  const uint32_t narrowed = bits >= 8 ? uint32_t(value) << (bits - 8) : uint32_t(value) >> (8 - bits);
  return (narrowed << LowestBit(mask)) & mask;
}

// x and y must lie inside the surface; callers clip before calling. The value comes back in host
// byte order.
uint32_t ReadPixel(const DisplaySurface& surface, int32_t x, int32_t y) {
  const uint8_t* at = surface.Pixels.data() + size_t(y) * size_t(surface.Pitch);
  if (surface.Format.RGBBitCount == 16) {
    uint16_t word = 0;
    std::memcpy(&word, at + size_t(x) * 2, 2);
    return word;
  }
  uint32_t value = 0;
  std::memcpy(&value, at + size_t(x) * 4, 4);
  return value;
}

// Same preconditions as ReadPixel; a 16-bit surface keeps only the low half of value.
void WritePixel(DisplaySurface& surface, int32_t x, int32_t y, uint32_t value) {
  uint8_t* at = surface.Pixels.data() + size_t(y) * size_t(surface.Pitch);
  if (surface.Format.RGBBitCount == 16) {
    const uint16_t word = uint16_t(value);
    std::memcpy(at + size_t(x) * 2, &word, 2);
  } else {
    std::memcpy(at + size_t(x) * 4, &value, 4);
  }
}

// Rounded alpha blend. Example: under 0, over 255, alpha 128 gives (32640+127)/255 = 128.
uint8_t Mix(uint8_t under, uint8_t over, uint32_t alpha) {
  return uint8_t((over * alpha + under * (255 - alpha) + 127) / 255);
}

// Lays a rendered ARGB8888 text picture over the surface, clipped to it.
void BlendText(DisplaySurface& surface, const SDL_Surface& text, int32_t x, int32_t y) {
  const DisplayPixelFormat& f = surface.Format;
  for (int32_t row = 0; row < text.h; ++row) {
    const int32_t dy = y + row;
    if (dy < 0 || dy >= surface.Height) continue;
    const auto* src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(text.pixels) + row * text.pitch);
    for (int32_t column = 0; column < text.w; ++column) {
      const int32_t dx = x + column;
      const uint32_t argb = src[column];
      const uint32_t alpha = argb >> 24;
      if (dx < 0 || dx >= surface.Width || alpha == 0) continue;
      const uint32_t under = ReadPixel(surface, dx, dy);
      const uint8_t r = Mix(Channel(under, f.RBitMask), uint8_t(argb >> 16), alpha);
      const uint8_t g = Mix(Channel(under, f.GBitMask), uint8_t(argb >> 8), alpha);
      const uint8_t b = Mix(Channel(under, f.BBitMask), uint8_t(argb), alpha);
      WritePixel(surface, dx, dy, Pack(r, f.RBitMask) | Pack(g, f.GBitMask) | Pack(b, f.BBitMask));
    }
  }
}

}  // namespace

// Held by Window. The style fields record what was last asked for, and the getters report these,
// not SDL's own state.
struct WindowState {
  SDL_Window* Handle = nullptr;
  // The style asked for: a video driver without window decorations (the dummy one) keeps none.
  bool Bordered = true;
  bool AlwaysOnTop = false;
  bool FixedSize = true;
  bool VideoStarted = false;
  std::string Error;
};

// On success the video subsystem is started once per Window and matched by the quit in the
// destructor. On failure Error is set and Handle stays null, after which every method returns
// early or reports defaults.
Window::Window(const std::string& title, int32_t width, int32_t height) : F(std::make_unique<WindowState>()) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    F->Error = SdlError("SDL_InitSubSystem");
    return;
  }
  F->VideoStarted = true;
  WatchWindowSystemReports();
  PreferSoftwareRendering();
  F->Handle = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_HIDDEN);
  if (F->Handle == nullptr) F->Error = SdlError("SDL_CreateWindow");
}

// The window is destroyed before the subsystem it lives in is released.
Window::~Window() {
  if (F->Handle != nullptr) SDL_DestroyWindow(F->Handle);
  if (F->VideoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::Valid() const { return F->Handle != nullptr; }

// Once a renderer exists it owns the window's pixels, so the surface fill is skipped.
void Window::Show() {
  if (F->Handle == nullptr) return;
  SDL_ShowWindow(F->Handle);
  if (SDL_GetRenderer(F->Handle) != nullptr) return;
  // Until a display draws in it, the window shows its own black rather than whatever the
  // screen held there.
  if (SDL_Surface* surface = SDL_GetWindowSurface(F->Handle)) {
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    SDL_UpdateWindowSurface(F->Handle);
  }
}

void Window::SetTitle(const std::string& title) {
  if (F->Handle != nullptr) SDL_SetWindowTitle(F->Handle, title.c_str());
}

// Recorded before the SDL call, so Bordered() returns the asked value even where the driver
// ignores it.
void Window::SetBordered(bool bordered) {
  if (F->Handle == nullptr) return;
  F->Bordered = bordered;
  SDL_SetWindowBordered(F->Handle, bordered ? SDL_TRUE : SDL_FALSE);
}

void Window::SetAlwaysOnTop(bool onTop) {
  if (F->Handle == nullptr) return;
  F->AlwaysOnTop = onTop;
  SDL_SetWindowAlwaysOnTop(F->Handle, onTop ? SDL_TRUE : SDL_FALSE);
}

void Window::SetFixedSize(bool fixed) {
  if (F->Handle == nullptr) return;
  F->FixedSize = fixed;
  SDL_SetWindowResizable(F->Handle, fixed ? SDL_FALSE : SDL_TRUE);
}

void Window::SetPosition(int32_t left, int32_t top) {
  if (F->Handle != nullptr) SDL_SetWindowPosition(F->Handle, left, top);
}

void Window::SetClientSize(int32_t width, int32_t height) {
  if (F->Handle != nullptr) SDL_SetWindowSize(F->Handle, width, height);
}

void Window::Hide() {
  if (F->Handle != nullptr) SDL_HideWindow(F->Handle);
}

void Window::Minimize() {
  if (F->Handle != nullptr) SDL_MinimizeWindow(F->Handle);
}

void Window::Restore() {
  if (F->Handle != nullptr) SDL_RestoreWindow(F->Handle);
}

void Window::Raise() {
  if (F->Handle != nullptr) SDL_RaiseWindow(F->Handle);
}

bool Window::Visible() const {
  return F->Handle != nullptr && (SDL_GetWindowFlags(F->Handle) & SDL_WINDOW_SHOWN) != 0;
}

uint32_t Window::Id() const { return F->Handle != nullptr ? SDL_GetWindowID(F->Handle) : 0; }

// Does nothing unless the renderer has a logical size, which only SetFullScreen sets; otherwise
// logical and window coordinates coincide. Example: scale 1.5, viewport x 10 and logical x 101
// give ceil(111*1.5) = 167; SDL maps 167 back to 167/1.5-10 = 101.33, truncated to 101.
void Window::LogicalToWindow(int32_t& x, int32_t& y) const {
  SDL_Renderer* renderer = F->Handle != nullptr ? SDL_GetRenderer(F->Handle) : nullptr;
  if (renderer == nullptr) return;
  int logicalWidth = 0, logicalHeight = 0;
  SDL_RenderGetLogicalSize(renderer, &logicalWidth, &logicalHeight);
  if (logicalWidth <= 0) return;
  // Rounded up, so that SDL's truncating way back lands on the same logical point.
  float scaleX = 1, scaleY = 1;
  SDL_RenderGetScale(renderer, &scaleX, &scaleY);
  SDL_Rect viewport{};
  SDL_RenderGetViewport(renderer, &viewport);
  x = static_cast<int32_t>(std::ceil((float(x) + float(viewport.x)) * scaleX));
  y = static_cast<int32_t>(std::ceil((float(y) + float(viewport.y)) * scaleY));
}

void Window::WarpMouse(int32_t x, int32_t y) {
  if (F->Handle == nullptr) return;
  LogicalToWindow(x, y);
  SDL_WarpMouseInWindow(F->Handle, x, y);
}

// Without a logical size the raw window position is returned; with one, SDL's mapping is rounded
// to the nearest point.
void Window::MousePosition(int32_t& x, int32_t& y) const {
  int windowX = 0, windowY = 0;
  SDL_GetMouseState(&windowX, &windowY);
  x = windowX, y = windowY;
  SDL_Renderer* renderer = F->Handle != nullptr ? SDL_GetRenderer(F->Handle) : nullptr;
  if (renderer == nullptr) return;
  int logicalWidth = 0, logicalHeight = 0;
  SDL_RenderGetLogicalSize(renderer, &logicalWidth, &logicalHeight);
  if (logicalWidth <= 0) return;
  float logicalX = 0, logicalY = 0;
  SDL_RenderWindowToLogical(renderer, windowX, windowY, &logicalX, &logicalY);
  x = static_cast<int32_t>(std::lround(logicalX)), y = static_cast<int32_t>(std::lround(logicalY));
}

// Uses the window's display, or display 0 when there is no window or SDL cannot tell; returns 0
// when the mode cannot be read.
int32_t Window::DesktopHeight() const {
  const int index = F->Handle != nullptr ? SDL_GetWindowDisplayIndex(F->Handle) : 0;
  SDL_DisplayMode mode{};
  if (SDL_GetDesktopDisplayMode(index < 0 ? 0 : index, &mode) != 0) return 0;
  return mode.h;
}

bool Window::Bordered() const { return F->Handle != nullptr && F->Bordered; }

bool Window::AlwaysOnTop() const { return F->Handle != nullptr && F->AlwaysOnTop; }

bool Window::FixedSize() const { return F->Handle != nullptr && F->FixedSize; }

std::string Window::Title() const { return F->Handle != nullptr ? SDL_GetWindowTitle(F->Handle) : std::string(); }

const std::string& Window::Error() const { return F->Error; }

// Right and Bottom lie one past the last pixel: an 800 x 600 window at (10, 20) gives {10, 20,
// 810, 620}.
DisplayRect Window::ClientRectOnScreen() const {
  if (F->Handle == nullptr) return {};
  int x = 0, y = 0, w = 0, h = 0;
  SDL_GetWindowPosition(F->Handle, &x, &y);
  SDL_GetWindowSize(F->Handle, &w, &h);
  return {x, y, x + w, y + h};
}

// Owned by Display. Texture and Renderer belong to this state, Fonts are closed in Display's
// destructor, and LastPresent is in SDL_GetTicks64 milliseconds.
struct DisplayState {
  SDL_Window* Window = nullptr;  // not owned
  SDL_Renderer* Renderer = nullptr;
  SDL_Texture* Texture = nullptr;
  bool Widened = false;  // the texture is 32-bit under a 16-bit primary
  bool FullScreen = false;
  DisplayPixelFormat Format = FormatOfDepth(32);
  std::unique_ptr<DisplaySurface> Primary;
  std::unique_ptr<DisplaySurface> Back;
  bool TtfStarted = false;
  std::map<int32_t, TTF_Font*> Fonts;  // by pixel height
  bool Paced = false;  // vsync asked for, and the renderer cannot wait for it
  int32_t PacedWaits = 0;
  bool ShowsWindow = true;
  uint64_t LastPresent = 0;

  // Leaving Texture null is what tells UploadPrimary to make it again.
  void DropTexture() {
    if (Texture != nullptr) SDL_DestroyTexture(Texture);
    Texture = nullptr;
  }
  TTF_Font* FontOfHeight(int32_t height);
};

namespace {

// SDL_ttf's functions, from the library opened at the first text drawn.
struct TtfFunctions {
  // Typed from the SDL_ttf header's declarations, so every call through them is checked against
  // those signatures.
  decltype(&TTF_Init) Init = nullptr;
  decltype(&TTF_Quit) Quit = nullptr;
  decltype(&TTF_OpenFont) OpenFont = nullptr;
  decltype(&TTF_CloseFont) CloseFont = nullptr;
  decltype(&TTF_FontHeight) FontHeight = nullptr;
  decltype(&TTF_SetFontSize) SetFontSize = nullptr;
  decltype(&TTF_RenderUTF8_Blended) RenderBlended = nullptr;
};

// nullptr when the library or one of its functions is missing: the text is then not drawn.
const TtfFunctions* Ttf() {
  // Runs once. The && chain stops at the first name not found, and the result, null or not, is
  // kept for the rest of the run; f is static so the returned pointer stays valid.
  static const TtfFunctions* const ttf = []() -> const TtfFunctions* {
    static TtfFunctions f;
    void* library = OpenSharedLibrary("libSDL2_ttf-2.0.so.0");
    const bool found = FindFunction(library, "TTF_Init", f.Init) && FindFunction(library, "TTF_Quit", f.Quit) &&
                       FindFunction(library, "TTF_OpenFont", f.OpenFont) &&
                       FindFunction(library, "TTF_CloseFont", f.CloseFont) &&
                       FindFunction(library, "TTF_FontHeight", f.FontHeight) &&
                       FindFunction(library, "TTF_SetFontSize", f.SetFontSize) &&
                       FindFunction(library, "TTF_RenderUTF8_Blended", f.RenderBlended);
    return found ? &f : nullptr;
  }();
  return ttf;
}

}  // namespace

// Fonts are cached by the height asked for. A failed lookup is not cached and is tried again on
// the next call. TTF_Init runs only on the first font actually needed.
TTF_Font* DisplayState::FontOfHeight(int32_t height) {
  if (height <= 0) return nullptr;
  if (const auto found = Fonts.find(height); found != Fonts.end()) return found->second;
  const TtfFunctions* ttf = Ttf();
  if (ttf == nullptr) return nullptr;
  if (!TtfStarted) {
    if (ttf->Init() != 0) return nullptr;
    TtfStarted = true;
  }
  TTF_Font* font = nullptr;
  for (const char* file : BoldFontFiles)
    if ((font = ttf->OpenFont(file, height)) != nullptr) break;
  if (font == nullptr) return nullptr;
  // The height asked for is the whole cell, as a GDI font's positive height is.
  const int cell = ttf->FontHeight(font);
  // Example: asked height 20 with a cell of 23 sets the size to 20*20/23 = 17.
  if (cell > height) ttf->SetFontSize(font, std::max(1, height * height / cell));
  Fonts[height] = font;
  return font;
}

// Keeps only the window's SDL handle, so the Window must outlive this Display. A null window makes
// Create fail.
Display::Display(Window* window) : F(std::make_unique<DisplayState>()) {
  if (window != nullptr) F->Window = window->F->Handle;
}

Display::~Display() {
  Release();
  // Fonts exist only where the library was found.
  for (auto& [height, font] : F->Fonts) Ttf()->CloseFont(font);
  if (F->TtfStarted) Ttf()->Quit();
}

// Releases first, so calling again rebuilds everything. It tries any renderer with the wanted
// vsync flag, then the software one. Paced is set when vsync was wanted but the renderer cannot
// wait for it.
bool Display::Create(std::string& error) {
  Release();
  if (F->Window == nullptr) {
    error = "DDERR_INVALIDPARAMS: no window";
    return false;
  }
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, WaitForVsync ? "1" : "0");
  PreferSoftwareRendering();
  const uint32_t vsync = WaitForVsync ? SDL_RENDERER_PRESENTVSYNC : 0;
  F->Renderer = SDL_CreateRenderer(F->Window, -1, vsync);
  if (F->Renderer == nullptr) F->Renderer = SDL_CreateRenderer(F->Window, -1, SDL_RENDERER_SOFTWARE);
  if (F->Renderer == nullptr) {
    error = SdlError("SDL_CreateRenderer");
    return false;
  }
  SDL_RendererInfo info{};
  F->ShowsWindow = PresentShowsWindow;
  // The software renderer reports vsync when asked for it but never waits: unpaced, the
  // program drew a thousand frames a second.
  const bool waits = SDL_GetRendererInfo(F->Renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 &&
                     (info.flags & SDL_RENDERER_SOFTWARE) == 0;
  F->Paced = WaitForVsync && !waits;
  return true;
}

bool Display::PacesPresentations() const { return F->Paced; }

int32_t Display::PacedWaits() const { return F->PacedWaits; }

// Uses desktop full screen and scales through a logical size instead of changing the screen mode.
// The new format only reaches surfaces created afterwards, so call this before CreatePrimary.
bool Display::SetFullScreen(int32_t width, int32_t height, int32_t bitsPerPixel, std::string& error) {
  if (F->Renderer == nullptr) {
    error = "DDERR_NOTINITIALIZED";
    return false;
  }
  if ((bitsPerPixel != 16 && bitsPerPixel != 32) || width <= 0 || height <= 0) {
    error = "DDERR_INVALIDMODE";
    return false;
  }
  if (SDL_SetWindowFullscreen(F->Window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
    error = SdlError("SDL_SetWindowFullscreen");
    return false;
  }
  F->FullScreen = true;
  F->Format = FormatOfDepth(bitsPerPixel);
  SDL_RenderSetLogicalSize(F->Renderer, width, height);
  SDL_ShowWindow(F->Window);
  return true;
}

// Clearing the logical size makes the texture map one to one onto window pixels again.
bool Display::SetWindowed(std::string& error) {
  if (F->Renderer == nullptr) {
    error = "DDERR_NOTINITIALIZED";
    return false;
  }
  if (F->FullScreen) SDL_SetWindowFullscreen(F->Window, 0);
  F->FullScreen = false;
  F->Format = FormatOfDepth(32);
  SDL_RenderSetLogicalSize(F->Renderer, 0, 0);
  SDL_ShowWindow(F->Window);
  return true;
}

// Replaces any earlier primary and its texture and leaves the back buffer alone. If the texture
// cannot be made, there is no primary afterwards.
DisplaySurface* Display::CreatePrimary(int32_t width, int32_t height, std::string& error) {
  if (F->Renderer == nullptr) {
    error = "DDERR_NOTINITIALIZED";
    return nullptr;
  }
  if (width <= 0 || height <= 0 || width > MaxSurfaceSide || height > MaxSurfaceSide) {
    error = "DDERR_INVALIDPARAMS";
    return nullptr;
  }
  F->DropTexture();
  F->Primary = MakeSurface(width, height, F->Format);
  if (!RecreateTexture()) {
    error = SdlError("SDL_CreateTexture");
    F->Primary.reset();
    return nullptr;
  }
  return F->Primary.get();
}

// Takes the current format. Its size may differ from the primary's; Present copies only the
// overlap.
DisplaySurface* Display::CreateBackBuffer(int32_t width, int32_t height, std::string& error) {
  if (F->Primary == nullptr) {
    error = "DDERR_NOTFOUND";
    return nullptr;
  }
  if (width <= 0 || height <= 0 || width > MaxSurfaceSide || height > MaxSurfaceSide) {
    error = "DDERR_INVALIDPARAMS";
    return nullptr;
  }
  F->Back = MakeSurface(width, height, F->Format);
  return F->Back.get();
}

DisplaySurface* Display::Primary() const { return F->Primary.get(); }

DisplaySurface* Display::BackBuffer() const { return F->Back.get(); }

// Textures go before the renderer that made them. Calling this twice does nothing more the second
// time.
void Display::Release() {
  F->Back.reset();
  F->Primary.reset();
  F->DropTexture();
  if (F->Renderer != nullptr) SDL_DestroyRenderer(F->Renderer);
  F->Renderer = nullptr;
  if (F->FullScreen && F->Window != nullptr) SDL_SetWindowFullscreen(F->Window, 0);
  F->FullScreen = false;
}

// The texture matches the primary's size and is streaming, so it can be refilled every frame.
bool Display::RecreateTexture() {
  F->DropTexture();
  if (F->Renderer == nullptr || F->Primary == nullptr) return false;
  // A 16-bit primary is widened into a 32-bit texture.
  F->Widened = F->Primary->Format.RGBBitCount == 16;
  const uint32_t format = F->Widened ? uint32_t(SDL_PIXELFORMAT_RGB888) : SdlFormatOf(F->Primary->Format);
  F->Texture =
      SDL_CreateTexture(F->Renderer, format, SDL_TEXTUREACCESS_STREAMING, F->Primary->Width, F->Primary->Height);
  return F->Texture != nullptr;
}

namespace {

// The locked pitch can differ from Width*4, so destination rows are stepped by pitch, not by
// width.
bool UploadWidened(SDL_Texture* texture, const DisplaySurface& primary) {
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return false;
  const TWidener565& widener = Widener565();
  for (int32_t y = 0; y < primary.Height; ++y)
    widener.Row(primary.Pixels.data() + size_t(y) * size_t(primary.Pitch),
                reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + size_t(y) * size_t(pitch)), primary.Width);
  SDL_UnlockTexture(texture);
  return true;
}

}  // namespace

// If a texture exists but will not take the pixels, it is dropped and made once more before giving
// up.
bool Display::UploadPrimary() {
  // After a lost device the old texture takes no pixels: make it again once.
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (F->Texture != nullptr || RecreateTexture()) {
      const bool uploaded = F->Widened ? UploadWidened(F->Texture, *F->Primary)
                                       : SDL_UpdateTexture(F->Texture, nullptr, F->Primary->Pixels.data(),
                                                           F->Primary->Pitch) == 0;
      if (uploaded) return true;
    }
    F->DropTexture();
  }
  return false;
}

// Copies the top-left overlap of back into primary, row by row. In windowed mode a destination
// sets only the drawn size, anchored at (0, 0). When paced, a Frame present 5 ms after the last
// one waits 11 ms. The result reports the copy, not SDL_RenderPresent.
bool Display::Present(const DisplayRect* destination, PresentPace pace) {
  DisplaySurface* primary = F->Primary.get();
  const DisplaySurface* back = F->Back.get();
  if (primary == nullptr || back == nullptr) return false;
  const size_t rowBytes = size_t(std::min(primary->Width, back->Width)) * (primary->Format.RGBBitCount / 8);
  for (int32_t y = 0; y < std::min(primary->Height, back->Height); ++y)
    std::memcpy(primary->Pixels.data() + size_t(y) * size_t(primary->Pitch),
                back->Pixels.data() + size_t(y) * size_t(back->Pitch), rowBytes);
  if (!F->ShowsWindow) return true;
  if (!UploadPrimary()) return false;
  SDL_Rect target{};
  const SDL_Rect* where = nullptr;
  if (!F->FullScreen && destination != nullptr) {
    target = {0, 0, destination->Right - destination->Left, destination->Bottom - destination->Top};
    where = &target;
  }
  SDL_RenderClear(F->Renderer);
  const bool copied = SDL_RenderCopy(F->Renderer, F->Texture, nullptr, where) == 0;
  if (F->Paced) {
    const uint64_t since = SDL_GetTicks64() - F->LastPresent;
    if (pace == PresentPace::Frame && since < PacedFrameMs) {
      SDL_Delay(uint32_t(PacedFrameMs - since));
      F->PacedWaits += 1;
    }
    F->LastPresent = SDL_GetTicks64();
  }
  SDL_RenderPresent(F->Renderer);
  return copied;
}

// Reads what the renderer last drew, at its output size, as tightly packed RGB24 rows of w*3
// bytes. width and height are left unchanged on failure.
bool Display::ReadScreen(std::vector<uint8_t>& rgb, int32_t& width, int32_t& height) const {
  int w = 0, h = 0;
  if (F->Renderer == nullptr || SDL_GetRendererOutputSize(F->Renderer, &w, &h) != 0 || w <= 0 || h <= 0)
    return false;
  rgb.assign(size_t(w) * size_t(h) * 3, 0);
  if (SDL_RenderReadPixels(F->Renderer, nullptr, SDL_PIXELFORMAT_RGB24, rgb.data(), w * 3) != 0) return false;
  width = w;
  height = h;
  return true;
}

// x and y place the top-left of the rendered text. An empty string returns true only once a font
// of that height is available. The conversion to ARGB8888 puts alpha in the top byte, where
// BlendText reads it.
bool Display::DrawText(DisplaySurface& surface, int32_t x, int32_t y, const std::string& utf8, int32_t height,
                       uint8_t red, uint8_t green, uint8_t blue) {
  if (surface.Format.RGBBitCount != 16 && surface.Format.RGBBitCount != 32) return false;
  TTF_Font* font = F->FontOfHeight(height);
  if (font == nullptr) return false;
  if (utf8.empty()) return true;
  SDL_Surface* text = Ttf()->RenderBlended(font, utf8.c_str(), SDL_Color{red, green, blue, 255});
  if (text == nullptr) return false;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(text, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(text);
  if (argb == nullptr) return false;
  BlendText(surface, *argb, x, y);
  SDL_FreeSurface(argb);
  return true;
}

// Both switches are read only by Display::Create, so set them before creating a display.
void SetPresentWaitsForVsync(bool wait) { WaitForVsync = wait; }
void SetPresentShowsWindow(bool show) { PresentShowsWindow = show; }

// Rows go top to bottom with 3 bytes per pixel, and row padding is dropped. Empty for other depths
// and for zero-sized surfaces.
std::vector<uint8_t> DisplaySurfaceToRgb(const DisplaySurface& surface) {
  const DisplayPixelFormat& f = surface.Format;
  if (f.RGBBitCount != 16 && f.RGBBitCount != 32) return {};
  std::vector<uint8_t> rgb;
  rgb.reserve(size_t(surface.Width) * size_t(surface.Height) * 3);
  for (int32_t y = 0; y < surface.Height; ++y)
    for (int32_t x = 0; x < surface.Width; ++x) {
      const uint32_t pixel = ReadPixel(surface, x, y);
      rgb.push_back(Channel(pixel, f.RBitMask));
      rgb.push_back(Channel(pixel, f.GBitMask));
      rgb.push_back(Channel(pixel, f.BBitMask));
    }
  return rgb;
}

// An empty conversion (odd depth or zero size) returns false before the file is touched. The file
// is truncated, and bool(file) reports whether the write got through.
bool SaveDisplaySurfacePng(const DisplaySurface& surface, const std::string& fileName) {
  const std::vector<uint8_t> rgb = DisplaySurfaceToRgb(surface);
  if (rgb.empty()) return false;
  std::vector<uint8_t> png;
  try {
    png = EncodePng(surface.Width, surface.Height, rgb.data());
  } catch (const PngError&) {
    return false;
  }
  std::ofstream file(fileName, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
  return bool(file);
}

}  // namespace plat
