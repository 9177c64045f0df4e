// The game shell run headless: a program folder of ShellContent (with the loading screen), a
// temporary preference folder, a fake clock and a silent sound output. It starts the engine as
// the program does and drives the application loop pass by pass: focus, frames on the fake
// clock, mouse and keys as SDL would deliver them, handlers of the test's own, and it reads back
// "MemorySurface", the frame last presented (also as PNG) and the log.
//
//   ShellHarness shell;              // FormCreate, as the program does
//   shell.Focus();                   // the first activation runs RunGame: display, loading screen
//   shell.Frames(3);                 // three frames, 16 ms apart
//   shell.Click(400, 300);
//   shell.SavePresentedFrame("frame.png");
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Input.h"
#include "support/EnvironmentScope.h"
#include "support/FakeClock.h"
#include "support/ShellContent.h"
#include "support/TempDir.h"

class TLogFile;
namespace plat {
struct DisplaySurface;
}
class TZanGameEngine;
struct TZanSurface;

struct ShellHarnessOptions {
  ShellContentOptions Content;  // LoadingScreen is always on
  // A program folder that already exists (such as the one the build generates), ending in '/';
  // empty makes one of ShellContent. With it Content() is not available.
  std::string ProgramFolder;
  // The folder the preference folder lies under (the desktop's application-data folder), such
  // as the one a run before left its players in; empty makes a temporary one for this run.
  std::string PreferenceRoot;
  // Sound mixed into a loopback device instead of no output at all.
  bool LoopbackAudio = false;
  // The clock's first tick: high, as a machine's uptime is, and a frame's FrameTime is never 0.
  uint32_t StartTick = 100000000;
  // The desktop the window lies on; 600 stretches the pointer in a window.
  int32_t DesktopHeight = 1080;
  // The display the run starts with in place of what options.cfg says; unset, options.cfg's, as
  // the program reads it (a run started again on the preference folder of one before).
  std::optional<bool> FullScreen;
  std::optional<int32_t> BitsPerPixel;
  // The frames put on the window too, for a test that reads the screen rather than the frame
  // last presented.
  bool ShowsWindow = false;
};

class ShellHarness {
public:
  static constexpr uint32_t FrameMs = 16;
  // A desktop keyboard's usual timing: the first repeat half a second after the down, then about
  // thirty a second.
  static constexpr uint32_t KeyRepeatDelayMs = 500;
  static constexpr uint32_t KeyRepeatMs = 33;

  explicit ShellHarness(const ShellHarnessOptions& options = {});
  ~ShellHarness();
  ShellHarness(const ShellHarness&) = delete;
  ShellHarness& operator=(const ShellHarness&) = delete;

  TZanGameEngine& Engine() { return *FEngine; }
  FakeClock& Clock() { return FClock; }
  const ShellContent& Content() const;
  // The preference folder, ending in '/'.
  std::string PrefDir() const;

  // One pass of the loop: every waiting event, then one frame when frames run.
  void Pass();
  // Told the wall time each pass took, when set: how the soak finds a frame that takes too long.
  std::function<void(std::chrono::steady_clock::duration)> PassTimer;
  // count passes, the clock stepped by stepMs before each.
  void Frames(int32_t count, uint32_t stepMs = FrameMs);

  // Each pushes the event and runs one pass at the current tick.
  void Focus();
  void Blur();
  void Press(int32_t x, int32_t y, plat::TMouseButton button = plat::TMouseButton::mbLeft);
  void Release(int32_t x, int32_t y, plat::TMouseButton button = plat::TMouseButton::mbLeft);
  void Click(int32_t x, int32_t y, plat::TMouseButton button = plat::TMouseButton::mbLeft);
  void DoubleClick(int32_t x, int32_t y);
  // The second press of a double click and its release (SDL's clicks count 2), a moment after a
  // Click at the same point.
  void SecondClick(int32_t x, int32_t y);
  // True while the pass runs that carries a SecondClick, for checks that tell what the second
  // press did from what the first did.
  bool SendingSecondClick() const { return FSendingSecondClick; }
  // Called as a SecondClick begins, when set: what the first click left is read there, before
  // the second press changes anything.
  std::function<void()> OnSecondClick;
  void Move(int32_t x, int32_t y);
  void Wheel(int32_t notches);
  // Keys by USB usage id (SDL scancode numbers); modifiers are plat::Inject* bits.
  void KeyDown(int32_t scancode, uint16_t modifiers = 0);
  void KeyUp(int32_t scancode, uint16_t modifiers = 0);
  void Key(int32_t scancode, uint16_t modifiers = 0);
  // One press a keyboard sends again while its key is held (SDL's repeat flag set).
  void KeyRepeat(int32_t scancode, uint16_t modifiers = 0);
  // A key held as a keyboard holds it: its down, the keyboard's delay, repeats at the keyboard's
  // rate with the frames between them, and its up.
  void HoldKey(int32_t scancode, int32_t repeats, uint16_t modifiers = 0);
  // True while the passes run that carry a held key's repeats, for checks that tell what the
  // repeats did from what the press did.
  bool SendingRepeats() const { return FSendingRepeats; }
  void Type(const std::string& utf8);
  // Typed as a keyboard types: for each character its key down (with Shift for a capital), its
  // text and its key up, a pass each character.
  void TypeKeys(const std::string& utf8);
  void CloseWindow();
  // The process killed: the window goes without its own shutdown, nothing written on the way.
  void Abandon() { FAbandoned = true; }

  // A handler of the window found by name (a state handler such as "_TickTimer_Title", or one
  // the game calls by name); the per-state table is built again so the frame finds it.
  void SetHandler(const std::string& name, std::function<void()> handler);

  const TZanSurface& MemorySurface() const;
  // What the window shows after the last presentation, as red, green, blue rows.
  bool PresentedFrame(std::vector<uint8_t>& rgb, int32_t& width, int32_t& height) const;
  bool SavePresentedFrame(const std::string& fileName) const;
  // The messages of the preference log.
  std::vector<std::string> Log() const;
  bool LogContains(const std::string& text) const;
  // Links the game asked the desktop to open (none is opened).
  const std::vector<std::string>& OpenedLinks() const;
  // Message boxes shown, as caption + ": " + text.
  const std::vector<std::string>& Boxes() const { return FBoxes; }

private:
  const plat::DisplaySurface* Presented() const;

  std::unique_ptr<ShellContent> FContent;
  std::unique_ptr<TempDir> FPrefs;  // with a program folder of the test's own
  EnvironmentScope FEnvironment;
  FakeClock FClock;
  std::unique_ptr<TZanGameEngine> FEngine;
  std::vector<std::string> FBoxes;
  TLogFile* FPreviousLog = nullptr;
  bool FAbandoned = false;
  bool FSendingRepeats = false;
  bool FSendingSecondClick = false;
};
