// The graphics engine: a store of named 24-bit pictures with optional alpha planes, picture
// loading and saving, clipping and drawing primitives. The engine owns every surface's planes;
// callers hold names, never indices or plane pointers, across operations.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/CPUInfo.h"
#include "core/Geometry.h"
#include "core/ZanHash.h"
#include "graphics/Colour.h"
#include "platform/Display.h"

class TBlendKernels;
class TFileFolder;
class TMemoryStream;
class TZanInterfaceMethods;

// Width x Height pixels of three bytes, top row first. In an alpha plane each pixel's alpha
// is stored in all three bytes, so colour and alpha walk with one offset.
using TSurfacePlane = std::vector<uint8_t>;

struct TZanSurface {
  std::string Name;
  std::string SourceName;  // the file it was loaded from; empty for created surfaces and copies
  int32_t Width = 0;
  int32_t Height = 0;
  int32_t Kind = 0;  // -1 loaded from a picture, -2 a copy or the rotation buffer
  TSurfacePlane Pixels;         // red, green, blue; always present
  TSurfacePlane Alpha;          // empty when the surface has no alpha
  TSurfacePlane ShaderWeights;  // 27 bytes a pixel once the shader builds it, else empty
  TSurfacePlane ShaderAux;      // 3 bytes a pixel once the shader builds it, else empty

  bool HasAlpha() const { return !Alpha.empty(); }
  int32_t RowBytes() const { return Width * 3; }
};
using TZanSurfaces = std::vector<TZanSurface>;

constexpr const char* RotationBufferName = "__Rotation_Buffer@#__";

class TZanSurfaceEngine {
public:
  // Identifies the running processor for the kernels' vector rows.
  TZanSurfaceEngine();
  // Takes the processor's description as given: tests pass one without features to force
  // the plain kernels.
  explicit TZanSurfaceEngine(const TCPUInfo& cpu);
  TZanSurfaceEngine(const TZanSurfaceEngine&) = delete;
  TZanSurfaceEngine& operator=(const TZanSurfaceEngine&) = delete;
  ~TZanSurfaceEngine();

  // Display and presentation (ZanSurfaceEngineDisplay.cpp). FullScreen 1 is full screen, any
  // other value a window. The display surfaces belong to the display object, which the engine
  // owns; PrimarySurface and BackSurface point into it while a set-up holds.
  bool InitDirectDraw(plat::Window* wnd, int32_t width, int32_t height, int32_t bitsPerPixel,
                      int32_t fullScreen, std::string& errorText);
  void AnalyzePixelFormat();
  void DrawToDDrawSurface(const std::string& name, plat::DisplaySurface* surface, int32_t x, int32_t y,
                          const TRect* srcRect);
  void DrawToDDrawBack(const std::string& name, int32_t x, int32_t y, const TRect* srcRect);
  void ConvertToDDrawSurface(const TZanSurface& source, const TRect& rect, plat::DisplaySurface& surface,
                             int32_t x, int32_t y) const;
  void DDrawBackToPrimary(int32_t fullScreen, plat::PresentPace pace = plat::PresentPace::Frame);
  void UpdateWindowRect(plat::Window* wnd, int32_t fullScreen);
  void DDrawRelease();
  // text in the 8-bit code page
  void OutTextToDDrawSurface(plat::DisplaySurface* surface, int32_t x, int32_t y, const std::string& text,
                             int32_t height, TColor colour);
  void ClearCellMap();
  void FlagDirtyCells(const TRect& rect, uint8_t flag);
  // The display object, for the event pump's device reset; nullptr before a set-up.
  plat::Display* DisplayDevice() const { return FDisplay.get(); }

  plat::DisplaySurface* PrimarySurface = nullptr;
  plat::DisplaySurface* BackSurface = nullptr;
  plat::DisplayPixelFormat PixelFormat;
  int32_t RedShift = 0;
  int32_t GreenShift = 0;
  int32_t BlueShift = 0;
  uint8_t RedBits = 0;
  uint8_t GreenBits = 0;
  uint8_t BlueBits = 0;
  std::string PixelFormatText;
  int32_t BackWidth = 0;
  int32_t BackHeight = 0;
  TRect WindowRect;                // the window's client area on screen, target of the windowed copy
  std::array<uint8_t, 300> CellMap{};  // 20 x 15 cells of 40 x 40 pixels; stays zero

private:
  bool SetUpFullScreen(int32_t width, int32_t height, int32_t bitsPerPixel, std::string& errorText);
  bool SetUpWindowed(plat::Window* wnd, std::string& errorText);
  void ReleaseDisplayObjects();

  std::unique_ptr<plat::Display> FDisplay;

public:

  // The store.
  void AddSurfaceRecord(TZanSurface surface);
  int32_t GetSurfaceIndexByName(const std::string& name) const;
  // The record of a name, or nullptr; valid until the next operation that adds or deletes.
  TZanSurface* FindSurface(const std::string& name);
  const TZanSurface* FindSurface(const std::string& name) const;
  void CreateSurface(const std::string& name, int32_t width, int32_t height, const std::string& sourceName,
                     int32_t kind, bool withAlpha, uint8_t alphaFill);
  void CreateRotationBuffer(int32_t width, int32_t height);
  void CreateSurfaceAsCopy(const std::string& newName, const std::string& sourceName);
  void DeleteSurface(const std::string& name);
  // A new size for a surface whose bytes the caller rewrites next: the planes keep their memory
  // where it suffices, so a surface resized every frame stops allocating once it has been as
  // large as it gets. What the planes hold afterwards is unspecified; a shader built for the old
  // size is dropped. Logs and changes nothing for a missing name or a size CreateSurface refuses.
  void ResizeSurface(const std::string& name, int32_t width, int32_t height);
  // The surface left as DeleteSurface and CreateSurface (empty source, kind 0) would leave it:
  // that size, colour 0, the alpha plane filled with alphaFill or absent. A surface of that name
  // lends its planes' memory, so a buffer a frame makes and drops stops allocating once it has
  // been as large as it gets.
  void RecreateSurface(const std::string& name, int32_t width, int32_t height, bool withAlpha, uint8_t alphaFill);
  // The surface left as DeleteSurface and CreateSurfaceAsCopy would leave it, in the planes'
  // memory of a surface of that name, so a working copy made afresh each frame allocates nothing.
  void RecreateSurfaceAsCopy(const std::string& name, const std::string& sourceName);

  // Loading pictures. The format loaders do not test whether the name exists; the two
  // dispatchers refuse an existing name. A PNG decoding error (plat::PngError) is logged with the
  // file and passes to the caller; every other failure is logged and gives false.
  bool CreateSurfaceByPNGFromFile(const std::string& name, const std::string& fileName);
  bool CreateSurfaceByPNGFromFileFolder(const std::string& name, const std::string& fileName, TFileFolder& folder);
  bool CreateSurfaceByJPGFromFile(const std::string& name, const std::string& fileName);
  bool CreateSurfaceByJPGFromFileFolder(const std::string& name, const std::string& fileName, TFileFolder& folder);
  bool CreateSurfaceByJPGPNGFromFileFolder(const std::string& name, const std::string& jpgFileName,
                                           const std::string& pngFileName, TFileFolder& folder);
  bool CreateSurfaceByConvolveFromFileFolder(const std::string& name, const std::string& fileName,
                                             TFileFolder& folder);
  bool CreateSurfaceFromFile(const std::string& name, const std::string& fileName);
  bool CreateSurfaceFromFileFolder(const std::string& name, const std::string& fileName, TFileFolder& folder,
                                   const std::string& effName);

  // Saving pictures at the stream's current position.
  void SaveSurfaceAsPNGToStream(const std::string& name, TMemoryStream& stream);
  void SaveSurfaceAsJPGToStream(const std::string& name, TMemoryStream& stream);

  // Drawing primitives. Rectangles are half-open; a null rectangle draws nothing, except in
  // FillAlphaChannelByValue, where it means the whole plane.
  static bool RectsOverlap(const TRect& a, const TRect& b);
  static void IntersectRects(const TRect& a, const TRect& b, TRect& r);
  void DrawRectangle(const std::string& name, const TRect* rect, TColor colour, uint8_t alpha);
  void DrawRectangleAdd(const std::string& name, const TRect* rect, TColor colour, uint8_t alpha);
  // Anti-aliased lines between real end points (Wu); row 0 and column 0 never receive pixels.
  void DrawLine(const std::string& name, uint8_t alpha, double x1, double y1, double x2, double y2, TColor colour);
  void DrawLineAdd(const std::string& name, uint8_t alpha, double x1, double y1, double x2, double y2,
                   TColor colour);
  void DrawPoligon(const std::string& name, const TPoints& points, uint8_t alpha, TColor colour);
  void FillSurfaceByValue(const std::string& name, uint8_t value);
  void FillAlphaChannelByValue(const std::string& name, uint8_t value, const TRect* rect);
  // Leaves center unchanged (and logs) when nothing has alpha above 0.
  void GetCenterMass(const std::string& name, TPoint& center);

  // Rotation and zoom by inverse mapping in 16.16 fixed point. Angles are degrees and turn
  // the picture counter-clockwise on screen; a null source rectangle means the whole source.
  void RotateSurface(const std::string& src, const std::string& dest, double angle, bool smooth, bool canvas);
  void RotoZoomSurface(const std::string& src, const std::string& dest, double angle, double zoom, bool smooth,
                       bool canvas);
  // RotoZoomSurface writing only the destination pixels inside part (half-open; null for all),
  // with the bytes the whole call gives them: a caller that shows only some of the result
  // renders only that.
  void RotoZoomSurfacePart(const std::string& src, const std::string& dest, double angle, double zoom, bool smooth,
                           bool canvas, const TRect* part);
  void RotateSurfacePos(const std::string& src, const std::string& dest, int32_t x, int32_t y, double angle,
                        bool smooth, bool canvas, bool centered);
  void RotoZoomSurfacePos(const std::string& src, const std::string& dest, int32_t x, int32_t y, double angle,
                          double zoom, const TRect* srcRect, bool smooth, bool canvas, bool centered);
  void ZoomSurfaceXY(const std::string& src, const std::string& dest, double zoomX, double zoomY, bool smooth,
                     bool canvas);
  void ZoomSurfaceXYPos(const std::string& src, const std::string& dest, int32_t x, int32_t y, double zoomX,
                        double zoomY, const TRect* srcRect, bool smooth, bool canvas);

  // Shader and bump lighting. The kernels take an already clipped rectangle and log nothing.
  void CreateShaderOfSurface(const std::string& name);
  void ConvertSurfaceToNormalMap(const std::string& name);
  void DrawShader(const std::string& src, const std::string& dest, int32_t x, int32_t y, uint8_t alpha,
                  const TRect* srcRect, bool updateCells, uint8_t cellFlag);
  void DrawShaderRectToCanvas(TZanSurface& src, TZanSurface& dest, int32_t x, int32_t y, uint8_t alpha,
                              const TRect& r);
  void DrawBumpRectToCanvas(const TZanSurface& bump, const TZanSurface& light, TZanSurface& dest, int32_t x,
                            int32_t y, int32_t lightX, int32_t lightY, const TRect& r);
  void DrawBumpFlatRectToCanvas(const TZanSurface& bump, const TZanSurface& light, TZanSurface& dest, int32_t x,
                                int32_t y, int32_t lightX, int32_t lightY, const TRect& r);

  // Blits by surface name. A missing surface, or a missing alpha plane where one is read, is
  // logged as a warning and nothing is drawn. updateCells and cellFlag would name the drawn
  // area for the display's dirty-cell map, which keeps nothing, so they change nothing.
  void SwapAlphaChannel(const std::string& name);
  void GetSurfaceSize(const std::string& name, TPoint& size);
  void CopyAlphaChannel(const std::string& src, const std::string& dest, int32_t x, int32_t y, const TRect* srcRect);
  void CopyAlphaChannel(const std::string& src, const std::string& dest, int32_t x, int32_t y, const TRect* srcRect,
                        uint8_t mode);
  void MoveBits(const std::string& src, const std::string& dest);
  void Draw(const std::string& src, const std::string& dest, int32_t x, int32_t y, uint8_t alpha, TColor tintColour,
            uint8_t tintAmount, const TRect* srcRect, bool updateCells, uint8_t cellFlag);
  void DrawAdd(const std::string& src, const std::string& dest, int32_t x, int32_t y, uint8_t alpha,
               TColor tintColour, uint8_t tintAmount, const TRect* srcRect, bool updateCells, uint8_t cellFlag);
  void DrawReal(const std::string& src, const std::string& dest, double x, double y, uint8_t alpha,
                TColor tintColour, uint8_t tintAmount, const TRect* srcRect, bool updateCells, uint8_t cellFlag);
  void DrawRealAdd(const std::string& src, const std::string& dest, double x, double y, uint8_t alpha,
                   TColor tintColour, uint8_t tintAmount, const TRect* srcRect, bool updateCells, uint8_t cellFlag);
  void DrawFlat(const std::string& src, const std::string& dest, int32_t x, int32_t y, const TRect* srcRect,
                bool updateCells, uint8_t cellFlag);
  // Dest becomes src scrolled by (x, y) with wrap-around.
  void DrawFlatTile(const std::string& src, const std::string& dest, int32_t x, int32_t y, bool updateCells,
                    uint8_t cellFlag);
  // The four corners of src fill a width x height box; odd sizes fill one column or row less.
  void DrawCorners(const std::string& src, const std::string& dest, int32_t x, int32_t y, int32_t width,
                   int32_t height, uint8_t alpha, TColor tintColour, uint8_t tintAmount, bool updateCells,
                   uint8_t cellFlag);
  void DrawBump(const std::string& bump, const std::string& light, const std::string& dest, int32_t x, int32_t y,
                int32_t lightX, int32_t lightY, const TRect* srcRect, bool updateCells, uint8_t cellFlag);
  void DrawBumpFlat(const std::string& bump, const std::string& light, const std::string& dest, int32_t x,
                    int32_t y, int32_t lightX, int32_t lightY, const TRect* srcRect, bool updateCells,
                    uint8_t cellFlag);
  void BlurAlphaChannel(const std::string& src, const std::string& dest, int32_t count);
  void BlackAndWhite(const std::string& src, const std::string& dest);
  // A glow in colour around src's alpha shape, drawn from dest's top-left corner; only when
  // low <= peak <= high.
  void DrawFrame(const std::string& src, const std::string& dest, TColor colour, uint8_t blur, uint8_t low,
                 uint8_t peak, uint8_t high, uint8_t amplitude, bool drawPicture);
  // Recolours the top lastRow + 1 rows of destName to a warm grey where maskName is opaque;
  // the three factors do not change the result.
  void ChangeRGB(const std::string& destName, int32_t lastRow, double redFactor, double greenFactor,
                 double blueFactor, const std::string& maskName);

  // The colour and alpha kernels behind them, on records the caller looked up. They change
  // nothing in the store, so the records stay valid; they log nothing.
  void CopyAlphaRectToCanvas(const TZanSurface& src, TZanSurface& dest, int32_t x, int32_t y, const TRect& srcRect);
  void CopyAlphaModeRectToCanvas(const TZanSurface& src, TZanSurface& dest, int32_t x, int32_t y,
                                 const TRect& srcRect, int32_t mode);
  void BlurAlphaChannelToCanvas(const TZanSurface& src, TZanSurface& dest, int32_t count);
  void BlackAndWhiteToCanvas(const TZanSurface& src, TZanSurface& dest);
  void DrawFrameToCanvas(const TZanSurface& src, TZanSurface& dest, TColor colour, uint8_t blur, uint8_t low,
                         uint8_t peak, uint8_t high, uint8_t amplitude, bool drawPicture);
  // mask may be null: nothing under it counts as opaque.
  void ChangeRGBToCanvas(TZanSurface& dest, int32_t lastRow, double redFactor, double greenFactor,
                         double blueFactor, const TZanSurface* mask);
  // The blend kernels matching UseMMX and UseSSE2 as they are now.
  const TBlendKernels& BlendKernels() const;

  int32_t ScreenWidth = 800;
  int32_t ScreenHeight = 600;
  TZanSurfaces Surfaces;
  TZanHash SurfaceHash;  // surface name to its index in Surfaces
  TCPUInfo CPUInfo;
  std::string CPUFeatureText;
  bool UseMMX = false;   // the blend kernels take their vector rows
  bool UseSSE2 = false;  // read by the plain sub-pixel blend's vector row
  // The engine's IZanGraphic, made at creation; the font and interface engines share it.
  std::shared_ptr<TZanInterfaceMethods> GraphicInterface;
};

// What a blit draws after clipping: the source rectangle (half-open, source coordinates)
// and where its top-left pixel lands on the destination.
struct TBlitClip {
  TRect Src;
  int32_t X = 0;
  int32_t Y = 0;
};

// The same for sub-pixel blits: Xi, Yi the whole-pixel position, X2, Y2 the real position
// handed to the kernel, whose fractions become the bilinear weights.
struct TRealBlitClip {
  TRect Src;
  int32_t Xi = 0;
  int32_t Yi = 0;
  double X2 = 0;
  double Y2 = 0;
};

// Clips a blit of srcRect (null: the whole source) at (x, y); false when nothing is left.
bool ClipBlitRect(int32_t x, int32_t y, const TRect* srcRect, int32_t srcWidth, int32_t srcHeight, int32_t destWidth,
                  int32_t destHeight, TBlitClip& clip);
// The position test uses the logical screen's size, the limits the destination's. A
// position that is not finite or beyond a billion pixels draws nothing.
bool ClipBlitRectReal(double x, double y, const TRect* srcRect, int32_t srcWidth, int32_t srcHeight,
                      int32_t destWidth, int32_t destHeight, int32_t screenWidth, int32_t screenHeight,
                      TRealBlitClip& clip);

// The names (without folder) of folder's files matching any of the ';'-separated masks, each
// followed by CR LF: Windows wildcards, letter case ignored, "*.*" also matching names
// without a dot, directories skipped, each mask's matches sorted ignoring case.
void GetFileListByMask(const std::string& folder, const std::string& masks, std::string& list);
