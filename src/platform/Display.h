// The display: an SDL window, its renderer and a streaming texture
// that receives a back buffer the engine fills itself in 16-bit (565) or 32-bit (XRGB) pixels.
// The window owns nothing of the display; the display owns its two surfaces and its fonts.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace plat {

// The surfaces' pixel layout: bits a pixel and where red, green and blue lie, which the
// engine needs to convert its frame into the back buffer.
struct DisplayPixelFormat {
  uint32_t RGBBitCount = 0;
  uint32_t RBitMask = 0;
  uint32_t GBitMask = 0;
  uint32_t BBitMask = 0;
};

// Pixels in the display's format, rows Pitch bytes apart. The back buffer is what the engine
// converts its frame into; the primary keeps a copy of the frame presented last, so a test
// (or anyone) can see what is on screen.
struct DisplaySurface {
  int32_t Width = 0;
  int32_t Height = 0;
  int32_t Pitch = 0;
  DisplayPixelFormat Format;
  std::vector<uint8_t> Pixels;  // Height x Pitch bytes
};

struct DisplayRect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;
};

struct WindowState;

// The application's one window. Created hidden; the display shows it.
class Window {
public:
  Window(const std::string& title, int32_t width, int32_t height);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // False when SDL could not make the window; Error() says why.
  bool Valid() const;
  const std::string& Error() const;
  // The client area in screen coordinates.
  DisplayRect ClientRectOnScreen() const;

  // The window's style; each does nothing on a window that failed. A window shown before a
  // display draws in it shows black.
  void Show();
  void SetTitle(const std::string& title);
  void SetBordered(bool bordered);
  void SetAlwaysOnTop(bool onTop);
  // A window of fixed size cannot be resized by the user.
  void SetFixedSize(bool fixed);
  void SetPosition(int32_t left, int32_t top);
  void SetClientSize(int32_t width, int32_t height);
  void Hide();
  void Minimize();
  void Restore();
  void Raise();
  // Shown, minimised or not.
  bool Visible() const;
  // SDL's id of the window, which its events carry; 0 for a window that failed.
  uint32_t Id() const;
  // Moves the pointer to a point of the logical screen the window's renderer shows.
  void WarpMouse(int32_t x, int32_t y);
  // The window's point that shows that point of the logical screen (the same point while the
  // renderer has no logical size).
  void LogicalToWindow(int32_t& x, int32_t& y) const;
  // Where the pointer is on that logical screen.
  void MousePosition(int32_t& x, int32_t& y) const;
  // Height in pixels of the desktop the window is on; 0 when unknown.
  int32_t DesktopHeight() const;
  // The style last asked for.
  bool Bordered() const;
  bool AlwaysOnTop() const;
  bool FixedSize() const;
  std::string Title() const;

private:
  friend class Display;
  std::unique_ptr<WindowState> F;
};

struct DisplayState;

// Whether a presentation is a frame of the loop, held to the display's pace, or a picture shown
// at once between steps of work.
enum class PresentPace { Frame, AtOnce };

// One display set-up on a window: made by Create, given its mode by SetFullScreen or
// SetWindowed, then its primary and back buffer. Every failing step returns false and a
// description that opens with a result name (DDERR_NOTINITIALIZED, DDERR_INVALIDMODE), which
// the surface engine logs as it is when its set-up fails.
class Display {
public:
  // A null window makes every set-up step fail. The window must outlive the display.
  explicit Display(Window* window);
  ~Display();
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  bool Create(std::string& error);
  // Exclusive full screen: the desktop mode with a logical size of width x height, so mouse
  // coordinates map to the logical screen. Only 16 and 32 bits per pixel exist.
  bool SetFullScreen(int32_t width, int32_t height, int32_t bitsPerPixel, std::string& error);
  bool SetWindowed(std::string& error);
  // The primary takes the mode's depth in full screen and 32 bits in a window.
  DisplaySurface* CreatePrimary(int32_t width, int32_t height, std::string& error);
  DisplaySurface* CreateBackBuffer(int32_t width, int32_t height, std::string& error);
  DisplaySurface* Primary() const;
  DisplaySurface* BackBuffer() const;
  // Leaves the full-screen mode and frees the surfaces and the renderer.
  void Release();

  // Copies the back buffer to the primary and shows it: stretched over destination in a
  // window, over the logical screen in full screen. A frame of the loop waits for vsync when
  // asked to; a picture shown in the middle of work (a loading bar's step) never waits.
  bool Present(const DisplayRect* destination, PresentPace pace = PresentPace::Frame);
  // What the window shows after the last presentation, as 8-bit red, green, blue rows of the
  // renderer's output size; false when the renderer cannot be read.
  bool ReadScreen(std::vector<uint8_t>& rgb, int32_t& width, int32_t& height) const;
  // Whether presentations are spaced by the clock, for a program that asked to wait for the
  // retrace on a renderer that cannot.
  bool PacesPresentations() const;
  // How many presentations have waited for the pace.
  int32_t PacedWaits() const;
  // After SDL reports a lost device, the texture is made again before the next frame.
  bool RecreateTexture();

  // Bold sans text of the given pixel height over a transparent background; utf8 text.
  bool DrawText(DisplaySurface& surface, int32_t x, int32_t y, const std::string& utf8, int32_t height,
                uint8_t red, uint8_t green, uint8_t blue);

private:
  bool UploadPrimary();

  std::unique_ptr<DisplayState> F;
};

// Whether displays made from now on wait for the vertical retrace when they present: the
// program does, so frames run back to back without spinning a core; tests do not.
void SetPresentWaitsForVsync(bool wait);

// Whether displays made from now on put their presented frames on the window: the program's do.
// A headless test's window shows nothing to anyone, and the test reads what was presented from
// the primary surface, so copying every frame on through the renderer is time spent for nothing.
void SetPresentShowsWindow(bool show);

// A surface's pixels as 8-bit red, green, blue rows, whatever its masks; empty when the bit
// count is neither 16 nor 32.
std::vector<uint8_t> DisplaySurfaceToRgb(const DisplaySurface& surface);
// Writes the surface as a PNG file; false when it cannot.
bool SaveDisplaySurfacePng(const DisplaySurface& surface, const std::string& fileName);

}  // namespace plat
