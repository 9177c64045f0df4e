/*
 * Presents the engine's 24-bit pictures on a display. Channel masks are read into shifts, bit
 * counts and a text such as "B8G8R8". A picture is clipped to a display surface and converted row
 * by row into 16- or 32-bit pixels, using a byte shuffle for the 0xRRGGBB layout and per-channel
 * lookup tables for other layouts. TZanSurfaceEngine builds on these: InitDirectDraw makes the
 * display, primary and back buffer, and AnalyzePixelFormat fills the shift and bit fields that
 * ConvertToDDrawSurface packs. DDrawBackToPrimary then presents the back buffer.
 */
#include "graphics/ZanSurfaceEngineDisplay.h"

#include <algorithm>
#include <cstring>
#include <exception>

#include <tmmintrin.h>

#include "core/TextConv.h"
#include "core/ZanLogEngine.h"
#include "graphics/ZanSurfaceEngine.h"

namespace {

// Index of the lowest set bit of mask among the bits below limit, or -1.
int32_t LowestBitBelow(uint32_t mask, int32_t limit) {
  // Bits from limit upward are never examined, so a 16-bit mask with its lowest set bit at 15 or
  // above yields -1.
  for (int32_t bit = 0; bit < limit; ++bit)
    if ((mask >> bit) & 1u) return bit;
  return -1;
}

// Shift becomes the mask's lowest set bit and is left unchanged when there is none below the
// limit. For a 16-bit format, bits counts the set bits of the low 16, so 0xF800 gives shift 11 and
// 5 bits, and 0x07E0 gives shift 5 and 6 bits. A 32-bit format always gets 8.
void AnalyzeChannel(uint32_t mask, bool sixteen, int32_t& shift, uint8_t& bits) {
  const int32_t lowest = LowestBitBelow(mask, sixteen ? 15 : 31);
  if (lowest >= 0) shift = lowest;
  bits = sixteen ? uint8_t(__builtin_popcount(mask & 0xFFFFu)) : 8;
}

// One channel's letter, shift and width, used to order the channels by shift in the format text.
struct TChannelName {
  char Letter;
  int32_t Shift;
  uint8_t Bits;
};

// The letter followed by the last decimal digit of the bit count, so green with 6 bits gives "G6".
std::string ChannelText(const TChannelName& c) { return std::string(1, c.Letter) + char('0' + c.Bits % 10); }

// Byte 0 lands in bits 16 to 23, byte 1 in bits 8 to 15 and byte 2 in bits 0 to 7.
uint32_t ReadRgbAsXrgb(const uint8_t* pixel) {
  return uint32_t(pixel[0]) << 16 | uint32_t(pixel[1]) << 8 | uint32_t(pixel[2]);
}

// The fixed path: one unaligned 32-bit load, byte-swapped, gives 0xRRGGBBxx; shifting out the
// neighbour's byte leaves exactly red shl 16 + green shl 8 + blue. The row's last pixel is
// read byte by byte so the load never passes the plane's end.
void ConvertRowXrgbPlain(const uint8_t* src, uint32_t* dest, int32_t count) {
  int32_t i = 0;
  for (; i + 1 < count; ++i) {
    uint32_t word;
    std::memcpy(&word, src + size_t(i) * 3, 4);
    // On x86 the bytes 11 22 33 44 load as 0x44332211, swap to 0x11223344, and shifting right by 8
    // gives 0x00112233.
    const uint32_t value = __builtin_bswap32(word) >> 8;
    std::memcpy(dest + i, &value, 4);
  }
  // This also covers a count of 1, where the loop never runs. A count of 0 or less writes nothing.
  if (i < count) {
    const uint32_t value = ReadRgbAsXrgb(src + size_t(i) * 3);
    std::memcpy(dest + i, &value, 4);
  }
}

// The same bytes 16 pixels at a time: three 16-byte loads hold exactly 16 pixels, and one
// byte shuffle turns each four of them into blue, green, red and a zero byte. The loads
// never pass the 48 bytes of the pixels converted, so the plane's end is never read past.
__attribute__((target("ssse3"))) void ConvertRowXrgbSsse3(const uint8_t* src, uint32_t* dest, int32_t count) {
  // Each output dword takes source bytes 2, 1 and 0 into its low three bytes, and -128 (high bit
  // set) zeroes the top byte. The result equals the plain path's byte0 shl 16 | byte1 shl 8 |
  // byte2.
  const __m128i order = _mm_setr_epi8(2, 1, 0, -128, 5, 4, 3, -128, 8, 7, 6, -128, 11, 10, 9, -128);
  int32_t i = 0;
  for (; i + 16 <= count; i += 16) {
    const uint8_t* in = src + size_t(i) * 3;
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 16));
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 32));
    __m128i* out = reinterpret_cast<__m128i*>(dest + i);
    _mm_storeu_si128(out, _mm_shuffle_epi8(a, order));
    // Pixels 4 to 7 start at byte 12 of a, pixels 8 to 11 at byte 8 of b, and pixels 12 to 15 at
    // byte 4 of c. Each alignr or shift brings those bytes to the bottom of the register.
    _mm_storeu_si128(out + 1, _mm_shuffle_epi8(_mm_alignr_epi8(b, a, 12), order));
    _mm_storeu_si128(out + 2, _mm_shuffle_epi8(_mm_alignr_epi8(c, b, 8), order));
    _mm_storeu_si128(out + 3, _mm_shuffle_epi8(_mm_srli_si128(c, 4), order));
  }
  // Fewer than 16 pixels remain, and the plain path converts them from where the vector loop
  // stopped.
  ConvertRowXrgbPlain(src + size_t(i) * 3, dest + i, count - i);
}

void ConvertRowXrgb(const uint8_t* src, uint32_t* dest, int32_t count) {
  // The CPU check runs once, on the first call, and its result is kept.
  static const bool ssse3 = __builtin_cpu_supports("ssse3");
  if (ssse3)
    ConvertRowXrgbSsse3(src, dest, count);
  else
    ConvertRowXrgbPlain(src, dest, count);
}

// Each channel's packed contribution for every byte value: the per-pixel formula becomes
// three loads and two ors. 16-bit values drop the low bits (no rounding, no dithering), so
// the banding of a 16-bit display stays.
struct TChannelTables {
  uint32_t Red[256];
  uint32_t Green[256];
  uint32_t Blue[256];
};

// For 16 bits, each byte keeps its top Bits bits: with 5 red bits at shift 11, the value 200
// becomes 200 >> 3 = 25, and 25 << 11 = 0xC800. For 32 bits, the whole byte is shifted into place.
void BuildTables(const TDisplayPacking& p, TChannelTables& t) {
  const bool sixteen = p.BitCount == 16;
  for (uint32_t v = 0; v < 256; ++v) {
    t.Red[v] = (sixteen ? v >> (8 - p.RedBits) : v) << p.RedShift;
    t.Green[v] = (sixteen ? v >> (8 - p.GreenBits) : v) << p.GreenShift;
    t.Blue[v] = (sixteen ? v >> (8 - p.BlueBits) : v) << p.BlueShift;
  }
}

// Source byte 0 indexes the red table, byte 1 green and byte 2 blue. The or is truncated to
// Pixel's width and stored with memcpy, so dest needs no alignment.
template <typename Pixel>
void ConvertRowByTables(const uint8_t* src, Pixel* dest, int32_t count, const TChannelTables& t) {
  for (int32_t i = 0; i < count; ++i, src += 3) {
    const Pixel value = Pixel(t.Red[src[0]] | t.Green[src[1]] | t.Blue[src[2]]);
    std::memcpy(dest + i, &value, sizeof(Pixel));
  }
}

}  // namespace

// Masks 0xF800, 0x07E0 and 0x001F give shifts 11, 5 and 0. Blue is lowest, then green, then red,
// so the text is "B5G6R5".
void AnalyzePixelMasks(const plat::DisplayPixelFormat& format, TPixelLayout& layout) {
  const bool sixteen = format.RGBBitCount == 16;
  AnalyzeChannel(format.RBitMask, sixteen, layout.RedShift, layout.RedBits);
  AnalyzeChannel(format.GBitMask, sixteen, layout.GreenShift, layout.GreenBits);
  AnalyzeChannel(format.BBitMask, sixteen, layout.BlueShift, layout.BlueBits);
  const TChannelName r{'R', layout.RedShift, layout.RedBits};
  const TChannelName g{'G', layout.GreenShift, layout.GreenBits};
  const TChannelName b{'B', layout.BlueShift, layout.BlueBits};
  // first is the channel with the lowest shift; the other two follow with the lower shift first.
  const auto ordered = [&](const TChannelName& first, const TChannelName& a, const TChannelName& c) {
    const bool aFirst = a.Shift < c.Shift;
    layout.PixelFormatText = ChannelText(first) + ChannelText(aFirst ? a : c) + ChannelText(aFirst ? c : a);
  };
  if (r.Shift < g.Shift && r.Shift < b.Shift)
    ordered(r, g, b);
  else if (g.Shift < r.Shift && g.Shift < b.Shift)
    ordered(g, r, b);
  else if (b.Shift < r.Shift && b.Shift < g.Shift)
    ordered(b, r, g);
}

bool ClipToDisplay(const TRect* srcRect, int32_t srcWidth, int32_t srcHeight, int32_t destWidth,
                   int32_t destHeight, int32_t& x, int32_t& y, TRect& rect) {
  // Without srcRect, the whole picture is the source rectangle.
  rect = srcRect != nullptr ? *srcRect : TRect{0, 0, srcWidth, srcHeight};
  // A rectangle reaching outside the picture would read outside its plane.
  // In 64 bits: a position near the 32-bit limits would wrap past the clip and write far outside the buffer.
  int64_t left = std::max(rect.Left, 0), top = std::max(rect.Top, 0);
  int64_t right = std::min(rect.Right, srcWidth), bottom = std::min(rect.Bottom, srcHeight);
  int64_t atX = x, atY = y;
  // A negative position moves the source start right by the same amount and pins the position at
  // 0: x = -10 with left 0 gives left 10 and x 0.
  if (atX < 0) {
    left -= atX;
    atX = 0;
  }
  if (atY < 0) {
    top -= atY;
    atY = 0;
  }
  if (left > right || top > bottom) return false;
  // With a 100-wide picture at x 50 on a 120-wide destination, right becomes 100 - (100 + 50 -
  // 120) = 70, so the 70 columns end at column 120.
  if (right - left + atX >= destWidth) right -= int64_t(srcWidth) + atX - destWidth;
  if (bottom - top + atY >= destHeight) bottom -= int64_t(srcHeight) + atY - destHeight;
  // On false, x and y are unchanged and rect holds the unclipped source rectangle.
  if (right <= left || bottom <= top) return false;
  // What is left lies inside both the picture and the destination, so it fits 32 bits again.
  rect = {int32_t(left), int32_t(top), int32_t(right), int32_t(bottom)};
  x = int32_t(atX);
  y = int32_t(atY);
  return true;
}

void ConvertToDisplay(const uint8_t* source, int32_t rowBytes, const TRect& rect, uint8_t* dest, int32_t pitch,
                      int32_t x, int32_t y, const TDisplayPacking& packing) {
  // Any other depth returns with nothing written.
  if (packing.BitCount != 16 && packing.BitCount != 32) return;
  const int32_t pixelBytes = int32_t(packing.BitCount / 8);
  // pixelBytes is 2 or 4, so masking rounds the pitch down to a multiple of it: a pitch of 642 at
  // 4 bytes gives 640.
  const size_t step = size_t(pitch) & ~size_t(pixelBytes - 1);
  const int32_t count = rect.Right - rect.Left;
  TChannelTables tables;
  // The tables are filled only when a table path will read them.
  if (!packing.Xrgb) BuildTables(packing, tables);
  for (int32_t row = rect.Top; row < rect.Bottom; ++row) {
    // Source pixels are 3 bytes each and source rows are rowBytes apart. Destination rows start at
    // y and advance one step per source row.
    const uint8_t* src = source + size_t(row) * size_t(rowBytes) + size_t(rect.Left) * 3;
    uint8_t* out = dest + size_t(y + row - rect.Top) * step + size_t(x) * size_t(pixelBytes);
    if (packing.BitCount == 16)
      ConvertRowByTables(src, reinterpret_cast<uint16_t*>(out), count, tables);
    else if (packing.Xrgb)
      ConvertRowXrgb(src, reinterpret_cast<uint32_t*>(out), count);
    else
      ConvertRowByTables(src, reinterpret_cast<uint32_t*>(out), count, tables);
  }
}

namespace {

// Logs the description, hands it to the caller's errorText and returns false, so each setup step
// can return its result directly.
bool FailedSetUp(const std::string& description, std::string& errorText) {
  LogEngine().AddError("TZanSurfaceEngine.InitDirectDraw - Failed : " + description);
  errorText = description;
  return false;
}

}  // namespace

// Only fullScreen == 1 selects full screen; any other value sets up a window.
bool TZanSurfaceEngine::InitDirectDraw(plat::Window* wnd, int32_t width, int32_t height, int32_t bitsPerPixel,
                                       int32_t fullScreen, std::string& errorText) {
  errorText.clear();
  try {
    // Any earlier display is dropped first, so the method can be called again.
    ReleaseDisplayObjects();
    FDisplay = std::make_unique<plat::Display>(wnd);
    const bool done = fullScreen == 1 ? SetUpFullScreen(width, height, bitsPerPixel, errorText)
                                      : SetUpWindowed(wnd, errorText);
    // On failure, or on an exception below, every display object is released and FDisplay ends up
    // null.
    if (!done) ReleaseDisplayObjects();
    return done;
  } catch (const std::exception&) {
    ReleaseDisplayObjects();
    LogEngine().AddError("TZanSurfaceEngine.InitDirectDraw - Failed");
    return false;
  }
}

// Each step needs the one before it: the display object, then the mode, then the primary at the
// requested size. The back buffer takes BackWidth x BackHeight, not width x height.
bool TZanSurfaceEngine::SetUpFullScreen(int32_t width, int32_t height, int32_t bitsPerPixel,
                                        std::string& errorText) {
  std::string description;
  if (!FDisplay->Create(description)) return FailedSetUp(description, errorText);
  if (!FDisplay->SetFullScreen(width, height, bitsPerPixel, description)) return FailedSetUp(description, errorText);
  PrimarySurface = FDisplay->CreatePrimary(width, height, description);
  if (PrimarySurface == nullptr) return FailedSetUp(description, errorText);
  // Going on without a back buffer would report success with nothing to draw on, and the
  // caller's retry at 16 bits per pixel would never run.
  BackSurface = FDisplay->CreateBackBuffer(BackWidth, BackHeight, description);
  if (BackSurface == nullptr) return FailedSetUp(description, errorText);
  LogEngine().AddHint("TZanSurfaceEngine.InitDirectDraw for full screen - Done");
  return true;
}

// Failures of the first two steps are only logged and leave errorText empty. Later failures fill
// errorText through FailedSetUp.
bool TZanSurfaceEngine::SetUpWindowed(plat::Window* wnd, std::string& errorText) {
  std::string description;
  if (!FDisplay->Create(description)) {
    LogEngine().AddError("TZanSurfaceEngine.InitDirectDraw - Direct Draw Create Failed");
    return false;
  }
  if (!FDisplay->SetWindowed(description)) {
    LogEngine().AddError("TZanSurfaceEngine.InitDirectDraw - Set Cooperative Level Failed");
    return false;
  }
  UpdateWindowRect(wnd, 0);
  PrimarySurface = FDisplay->CreatePrimary(BackWidth, BackHeight, description);
  if (PrimarySurface == nullptr) return FailedSetUp(description, errorText);
  BackSurface = FDisplay->CreateBackBuffer(BackWidth, BackHeight, description);
  if (BackSurface == nullptr) return FailedSetUp(description, errorText);
  // SDL clips the renderer's output to the window itself: there is no clipper to make.
  LogEngine().AddHint("TZanSurfaceEngine.InitDirectDraw for windowed mode - Done");
  return true;
}

// Both surface pointers are cleared first. When FDisplay is already null, nothing else happens.
void TZanSurfaceEngine::ReleaseDisplayObjects() {
  PrimarySurface = nullptr;
  BackSurface = nullptr;
  if (FDisplay != nullptr) FDisplay->Release();
  FDisplay.reset();
}

// Without a primary, an empty format is analysed. layout starts from the current fields, so a
// channel without a usable mask keeps its old shift, and an unordered result keeps the old text.
void TZanSurfaceEngine::AnalyzePixelFormat() {
  PixelFormat = {};
  if (PrimarySurface != nullptr) PixelFormat = PrimarySurface->Format;
  TPixelLayout layout{RedShift, GreenShift, BlueShift, RedBits, GreenBits, BlueBits, PixelFormatText};
  AnalyzePixelMasks(PixelFormat, layout);
  RedShift = layout.RedShift;
  GreenShift = layout.GreenShift;
  BlueShift = layout.BlueShift;
  RedBits = layout.RedBits;
  GreenBits = layout.GreenBits;
  BlueBits = layout.BlueBits;
  PixelFormatText = layout.PixelFormatText;
}

// Nothing is drawn for a null surface, a missing picture (which is logged) or a clip that leaves
// nothing. The clip moves x and y before conversion.
void TZanSurfaceEngine::DrawToDDrawSurface(const std::string& name, plat::DisplaySurface* surface, int32_t x,
                                           int32_t y, const TRect* srcRect) {
  if (surface == nullptr) return;
  const TZanSurface* source = FindSurface(name);
  if (source == nullptr) {
    LogEngine().AddWarning("TZanSurfaceEngine.DrawToDDrawSurface(" + name + ",..) - Surface does not exists!");
    return;
  }
  TRect rect;
  if (ClipToDisplay(srcRect, source->Width, source->Height, surface->Width, surface->Height, x, y, rect))
    ConvertToDDrawSurface(*source, rect, *surface, x, y);
}

void TZanSurfaceEngine::DrawToDDrawBack(const std::string& name, int32_t x, int32_t y, const TRect* srcRect) {
  try {
    DrawToDDrawSurface(name, BackSurface, x, y, srcRect);
  } catch (const std::exception&) {
    LogEngine().AddError("TZanSurfaceEngine.DrawToDDrawBack (" + name + ")");
  }
}

void TZanSurfaceEngine::ConvertToDDrawSurface(const TZanSurface& source, const TRect& rect,
                                              plat::DisplaySurface& surface, int32_t x, int32_t y) const {
  // The pixel size comes from the display's format; a surface of another depth would be
  // written past its rows.
  if (surface.Format.RGBBitCount != PixelFormat.RGBBitCount) return;
  TDisplayPacking packing;
  packing.BitCount = PixelFormat.RGBBitCount;
  // The shuffle path applies only to 32 bits with the text "B8G8R8": blue lowest, then green, then
  // red, which is the 0xRRGGBB layout it writes.
  packing.Xrgb = packing.BitCount == 32 && PixelFormatText == "B8G8R8";
  packing.RedShift = RedShift;
  packing.GreenShift = GreenShift;
  packing.BlueShift = BlueShift;
  // Capped at 8 so that BuildTables never shifts a byte right by a negative amount.
  packing.RedBits = std::min<uint8_t>(RedBits, 8);
  packing.GreenBits = std::min<uint8_t>(GreenBits, 8);
  packing.BlueBits = std::min<uint8_t>(BlueBits, 8);
  ConvertToDisplay(source.Pixels.data(), source.RowBytes(), rect, surface.Pixels.data(), surface.Pitch, x, y,
                   packing);
}

// Windowed presentation targets WindowRect, the client area on screen; full screen passes no
// target. Exceptions are logged and not passed on.
void TZanSurfaceEngine::DDrawBackToPrimary(int32_t fullScreen, plat::PresentPace pace) {
  if (FDisplay == nullptr) return;
  try {
    const plat::DisplayRect target{WindowRect.Left, WindowRect.Top, WindowRect.Right, WindowRect.Bottom};
    FDisplay->Present(fullScreen == 1 ? nullptr : &target, pace);
  } catch (const std::exception&) {
    LogEngine().AddError("TZanSurfaceEngine.DDrawBackToPrimary");
  }
}

// WindowRect keeps its last value in full screen or without a window.
void TZanSurfaceEngine::UpdateWindowRect(plat::Window* wnd, int32_t fullScreen) {
  if (fullScreen != 0 || wnd == nullptr) return;
  const plat::DisplayRect client = wnd->ClientRectOnScreen();
  WindowRect = {client.Left, client.Top, client.Right, client.Bottom};
}

void TZanSurfaceEngine::DDrawRelease() {
  ReleaseDisplayObjects();
  LogEngine().AddHint("TZanSurfaceEngine.DDrawRelease - Done");
}

void TZanSurfaceEngine::OutTextToDDrawSurface(plat::DisplaySurface* surface, int32_t x, int32_t y,
                                              const std::string& text, int32_t height, TColor colour) {
  // The low byte of colour is passed first, then bytes 1 and 2, and the text is converted from
  // CP1251 to UTF-8. A null surface or a missing display counts as a failure and is logged.
  const bool drawn = surface != nullptr && FDisplay != nullptr &&
                     FDisplay->DrawText(*surface, x, y, Cp1251ToUtf8(text), height, uint8_t(colour),
                                        uint8_t(colour >> 8), uint8_t(colour >> 16));
  if (!drawn) LogEngine().AddError("TZanSurfaceEngine.OutTextToDDrawSurface() - Error getting DC!");
}

// Sets every cell of CellMap to 0.
void TZanSurfaceEngine::ClearCellMap() { CellMap.fill(0); }

void TZanSurfaceEngine::FlagDirtyCells(const TRect&, uint8_t) {}
