// The colour and alpha kernels of the surface engine on looked-up records. Their scratch
// pictures are private planes, never surfaces of the store, so no record moves under them
// and no leftover of another size is ever reused.

#include <algorithm>
#include <utility>

#include "core/ZanLogEngine.h"
#include "graphics/BlendKernels.h"
#include "graphics/ColourKernels.h"
#include "graphics/ZanSurfaceEngine.h"

namespace {

// The multiplication is done in size_t, so large surfaces do not overflow 32 bits.
size_t PixelCount(const TZanSurface& s) { return size_t(s.Width) * size_t(s.Height); }

bool ColourComplete(const TZanSurface& s) {
  // Planes hold 3 bytes per pixel, row after row. An empty surface, or a plane of any other
  // length, is refused.
  return s.Width > 0 && s.Height > 0 && s.Pixels.size() == PixelCount(s) * 3;
}

// The alpha plane uses the same 3-byte layout as the colour plane.
bool AlphaComplete(const TZanSurface& s) { return ColourComplete(s) && s.Alpha.size() == s.Pixels.size(); }

// srcRect lies inside src and, placed at (x, y), inside dest.
bool RectPlaceable(const TZanSurface& src, const TZanSurface& dest, int32_t x, int32_t y, const TRect& r) {
  // The sizes are 64-bit, so x + width cannot wrap in the bounds test. The kernels are skipped
  // quietly when the rectangle falls outside either surface.
  const int64_t width = int64_t{r.Right} - r.Left;
  const int64_t height = int64_t{r.Bottom} - r.Top;
  return width >= 1 && height >= 1 && r.Left >= 0 && r.Top >= 0 && r.Right <= src.Width && r.Bottom <= src.Height &&
         x >= 0 && y >= 0 && x + width <= dest.Width && y + height <= dest.Height;
}

TConstPlaneRows RowsAt(const TSurfacePlane& plane, int32_t width, int32_t x, int32_t y) {
  // Example: width 10, x = 2, y = 1 gives a stride of 30 and a first byte at 36.
  const ptrdiff_t stride = ptrdiff_t{width} * 3;
  return {plane.data() + y * stride + ptrdiff_t{x} * 3, stride};
}

TPlaneRows RowsAt(TSurfacePlane& plane, int32_t width, int32_t x, int32_t y) {
  const ptrdiff_t stride = ptrdiff_t{width} * 3;
  return {plane.data() + y * stride + ptrdiff_t{x} * 3, stride};
}

// Alpha bytes v and the frame colour over the top-left width x height pixels of dest.
void PaintFrame(const TSurfacePlane& frame, const TSurfacePlane& from, int32_t frameWidth, TZanSurface& dest,
                int32_t width, int32_t height, const std::array<uint8_t, 256>& ramp, TColor colour, bool keepShape) {
  // The colour's low byte is red, the next is green and the third is blue.
  const uint8_t red = colour & 0xFF, green = (colour >> 8) & 0xFF, blue = (colour >> 16) & 0xFF;
  for (int32_t y = 0; y < height; ++y) {
    const uint8_t* f = RowsAt(frame, frameWidth, 0, y).First;
    const uint8_t* shape = RowsAt(from, frameWidth, 0, y).First;
    uint8_t* alpha = RowsAt(dest.Alpha, dest.Width, 0, y).First;
    uint8_t* pixel = RowsAt(dest.Pixels, dest.Width, 0, y).First;
    for (int32_t x = 0; x < width; ++x, f += 3, shape += 3, alpha += 3, pixel += 3) {
      // The ramp turns blurred alpha into frame strength. With keepShape, taking the maximum with
      // the unblurred shape stops the frame from thinning the picture's own alpha.
      const uint8_t v = keepShape ? std::max(ramp[*f], *shape) : ramp[*f];
      alpha[0] = alpha[1] = alpha[2] = v;
      pixel[0] = red;
      pixel[1] = green;
      // Every painted pixel gets the frame colour, so the picture can only reappear if it is drawn
      // over afterwards.
      pixel[2] = blue;
    }
  }
}

}  // namespace

void TZanSurfaceEngine::CopyAlphaRectToCanvas(const TZanSurface& src, TZanSurface& dest, int32_t x, int32_t y,
                                              const TRect& srcRect) {
  if (!AlphaComplete(src) || !AlphaComplete(dest) || !RectPlaceable(src, dest, x, y, srcRect)) return;
  // Row widths are given in bytes, 3 per pixel, so a 4-pixel-wide rectangle copies 12 bytes per
  // row.
  CopyAlphaRows(RowsAt(src.Alpha, src.Width, srcRect.Left, srcRect.Top), RowsAt(dest.Alpha, dest.Width, x, y),
                (srcRect.Right - srcRect.Left) * 3, srcRect.Bottom - srcRect.Top);
}

void TZanSurfaceEngine::CopyAlphaModeRectToCanvas(const TZanSurface& src, TZanSurface& dest, int32_t x, int32_t y,
                                                  const TRect& srcRect, int32_t mode) {
  if (!AlphaComplete(src) || !AlphaComplete(dest) || !RectPlaceable(src, dest, x, y, srcRect)) return;
  CopyAlphaModeRows(RowsAt(src.Alpha, src.Width, srcRect.Left, srcRect.Top), RowsAt(dest.Alpha, dest.Width, x, y),
                    (srcRect.Right - srcRect.Left) * 3, srcRect.Bottom - srcRect.Top, mode);
}

void TZanSurfaceEngine::BlurAlphaChannelToCanvas(const TZanSurface& src, TZanSurface& dest, int32_t count) {
  if (count < 1 || !AlphaComplete(src) || !AlphaComplete(dest)) return;
  // The plane is copied before blurring, so the blur never writes into a plane that is still being
  // read when src and dest are one surface.
  TSurfacePlane blurred = src.Alpha;  // src and dest may be one surface
  TSurfacePlane scratch;
  BlurAlphaPlane(blurred, src.Width, src.Height, count, scratch);
  // Only the top-left area common to both surfaces is copied.
  CopyAlphaRows(RowsAt(std::as_const(blurred), src.Width, 0, 0), RowsAt(dest.Alpha, dest.Width, 0, 0),
                std::min(src.Width, dest.Width) * 3, std::min(src.Height, dest.Height));
}

void TZanSurfaceEngine::BlackAndWhiteToCanvas(const TZanSurface& src, TZanSurface& dest) {
  if (!ColourComplete(src) || !ColourComplete(dest)) return;
  // The width here is passed in pixels, unlike the alpha row copies above, which take bytes.
  GreyRows(RowsAt(src.Pixels, src.Width, 0, 0), RowsAt(dest.Pixels, dest.Width, 0, 0), std::min(src.Width, dest.Width),
           std::min(src.Height, dest.Height));
}

void TZanSurfaceEngine::DrawFrameToCanvas(const TZanSurface& src, TZanSurface& dest, TColor colour, uint8_t blur,
                                          uint8_t low, uint8_t peak, uint8_t high, uint8_t amplitude,
                                          bool drawPicture) {
  if (!AlphaComplete(src) || !AlphaComplete(dest)) return;
  // Example: blur 4 gives border 5, so a 20 by 10 source makes a 30 by 20 frame of 1800 bytes. The
  // border leaves room for the blur to spread outward.
  const int32_t border = blur + 1;
  const int32_t frameWidth = src.Width + 2 * border;
  const int32_t frameHeight = src.Height + 2 * border;
  // The shape with a transparent border of blur + 1 pixels, then its blur.
  TSurfacePlane from(size_t(frameWidth) * size_t(frameHeight) * 3, 0);
  CopyAlphaRows(RowsAt(src.Alpha, src.Width, 0, 0), RowsAt(from, frameWidth, border, border), src.Width * 3,
                src.Height);
  // frame is blurred while from keeps the sharp shape that PaintFrame compares against.
  TSurfacePlane frame = from;
  TSurfacePlane scratch;
  if (blur > 0) BlurAlphaPlane(frame, frameWidth, frameHeight, blur, scratch);
  // The frame is painted at the destination's top-left and cut to the destination's size.
  PaintFrame(frame, from, frameWidth, dest, std::min(dest.Width, frameWidth), std::min(dest.Height, frameHeight),
             FrameRamp(low, peak, high, amplitude), colour, drawPicture);
  if (!drawPicture) return;
  TBlitClip clip;
  // The picture is drawn at (border, border), which lines it up with its shape inside the frame.
  if (ClipBlitRect(border, border, nullptr, src.Width, src.Height, dest.Width, dest.Height, clip))
    BlendKernels().DrawRectToCanvas(src, dest, clip.X, clip.Y, clip.Src);
}

void TZanSurfaceEngine::ChangeRGBToCanvas(TZanSurface& dest, int32_t lastRow, double /*redFactor*/,
                                          double /*greenFactor*/, double /*blueFactor*/, const TZanSurface* mask) {
  // The walk runs over whole rows of dest's width through both planes, so it stops where the
  // shorter of them ends.
  if (lastRow < 0 || mask == nullptr || !ColourComplete(dest)) return;
  // Example: lastRow 1 with width 100 asks for 200 pixels. A mask alpha plane of 450 bytes limits
  // the walk to 150 pixels.
  const int64_t wanted = (int64_t{lastRow} + 1) * dest.Width;
  const int64_t pixels = std::min<int64_t>({wanted, int64_t(PixelCount(dest)), int64_t(mask->Alpha.size() / 3)});
  ChangeRGBPixels(dest.Pixels.data(), mask->Alpha.data(), dest.Width, pixels);
}

void TZanSurfaceEngine::ChangeRGB(const std::string& destName, int32_t lastRow, double redFactor, double greenFactor,
                                  double blueFactor, const std::string& maskName) {
  TZanSurface* dest = FindSurface(destName);
  if (!dest) {
    LogEngine().AddWarning("TZanSurfaceEngine.ChangeRGB(" + destName + ") - Dest Surface does not exists!");
    return;
  }
  const TZanSurface* mask = FindSurface(maskName);
  // A missing mask and a mask without alpha share one warning. The destination is looked up first
  // and reported on its own.
  if (!mask || !mask->HasAlpha()) {
    LogEngine().AddWarning("TZanSurfaceEngine.ChangeRGB(" + destName + "," + maskName +
                           ") - Mask Surface does not exists or has no alpha channel!");
    return;
  }
  ChangeRGBToCanvas(*dest, lastRow, redFactor, greenFactor, blueFactor, mask);
}
