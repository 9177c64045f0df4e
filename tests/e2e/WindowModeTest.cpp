// The game on a real X server with a window manager, as a player's desktop runs it: the switch
// between a window and full screen, and the keys during the studio splash. This program starts
// its own server and window manager; it is the one test that does not use the dummy video driver.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/ZanVariant.h"
#include "game/GameStates.h"
#include "game/MainGame.h"
#include "graphics/ZanSurfaceEngine.h"
#include "interface/ZanInterfaceEngine.h"
#include "platform/Display.h"
#include "platform/EventInjection.h"
#include "shell/MainUnit.h"
#include "shell/ZanGameEngine.h"
#include "support/EnvironmentScope.h"
#include "support/ShellHarness.h"
#include "support/TempDir.h"
#include "support/VirtualScreen.h"

// Last: Xlib's macros (None, Bool, Status) would clash with the project's names.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

constexpr int32_t ScreenWidth = 1024, ScreenHeight = 768;
constexpr int32_t ScancodeReturn = 40;
// What the X server and the window manager do in answer to the game comes in its own time;
// a sound switch has settled long before this.
constexpr auto SettleLimit = std::chrono::seconds(20);

VirtualScreen& OwnScreen() {
  static VirtualScreen screen(ScreenWidth, ScreenHeight);
  return screen;
}

int IgnoreXError(Display*, XErrorEvent*) { return 0; }

// The game started from the program folder the build makes, on the virtual screen, with a
// fresh preference folder.
class OnXServer {
public:
  OnXServer() {
    FEnvironment.Set("SDL_VIDEODRIVER", "x11");
    FEnvironment.Set("SDL_AUDIODRIVER", "dummy");
    FEnvironment.Set("ALSOFT_DRIVERS", "null");
    ShellHarnessOptions options;
    options.ProgramFolder = GLOAM_GAME_FOLDER "/";
    options.PreferenceRoot = FPreferences.Path();
    options.ShowsWindow = true;  // the screen is what this test reads
    // Before the game's window: the game puts its own handler in front, and hands on to this one
    // what it does not handle itself.
    XSetErrorHandler(IgnoreXError);
    FShell = std::make_unique<ShellHarness>(options);
    FServer = XOpenDisplay(OwnScreen().DisplayName().c_str());
  }
  ~OnXServer() {
    if (FServer != nullptr) XCloseDisplay(FServer);
  }
  OnXServer(const OnXServer&) = delete;
  OnXServer& operator=(const OnXServer&) = delete;

  ShellHarness& Shell() { return *FShell; }
  TZanGameEngine& Engine() { return FShell->Engine(); }

  // The X window behind the game's window; 0 before the display exists.
  Window GameWindow() const {
    SDL_Window* window = SDL_GetWindowFromID(FShell->Engine().Window->Id());
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return 0;
    return info.info.x11.window;
  }

  // A window made and destroyed through the game's own connection to the server, and the server
  // asked where it lies through that connection; the window's id, which names nothing any more.
  Window AskAboutAGoneWindow() const {
    SDL_Window* window = SDL_GetWindowFromID(FShell->Engine().Window->Id());
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return 0;
    Display* connection = info.info.x11.display;
    const Window gone = XCreateSimpleWindow(connection, DefaultRootWindow(connection), 0, 0, 10, 10, 0, 0, 0);
    XDestroyWindow(connection, gone);
    int x = 0, y = 0;
    Window child = 0;
    XTranslateCoordinates(connection, gone, DefaultRootWindow(connection), 0, 0, &x, &y, &child);
    XSync(connection, False);
    return gone;
  }

  // The X server's own word: the window and all its parents are mapped.
  bool Mapped() const {
    XWindowAttributes attributes;
    const Window window = GameWindow();
    return window != 0 && XGetWindowAttributes(FServer, window, &attributes) != 0 &&
           attributes.map_state == IsViewable;
  }

  // The share of the window's pixels on the screen that are not black, 0 when it is unmapped.
  double LitShare() const {
    XWindowAttributes attributes;
    const Window window = GameWindow();
    if (window == 0 || XGetWindowAttributes(FServer, window, &attributes) == 0 || attributes.map_state != IsViewable)
      return 0;
    int x = 0, y = 0;
    Window child = 0;
    XTranslateCoordinates(FServer, window, DefaultRootWindow(FServer), 0, 0, &x, &y, &child);
    const int left = std::max(0, x), top = std::max(0, y);
    const int right = std::min(ScreenWidth, x + attributes.width), bottom = std::min(ScreenHeight, y + attributes.height);
    if (right <= left || bottom <= top) return 0;
    XImage* image = XGetImage(FServer, DefaultRootWindow(FServer), left, top, unsigned(right - left),
                              unsigned(bottom - top), AllPlanes, ZPixmap);
    if (image == nullptr) return 0;
    long lit = 0;
    for (int row = 0; row < image->height; ++row)
      for (int column = 0; column < image->width; ++column)
        if ((XGetPixel(image, column, row) & 0xFFFFFF) != 0) ++lit;
    const double share = double(lit) / (double(image->width) * image->height);
    XDestroyImage(image);
    return share;
  }

  // A key pressed and released on the server's keyboard, as a player presses it: the event
  // comes to the game through the X server and SDL, not pushed into SDL's queue.
  void PressOnKeyboard(KeySym key) {
    XRaiseWindow(FServer, GameWindow());
    XSetInputFocus(FServer, GameWindow(), RevertToParent, CurrentTime);
    const KeyCode code = XKeysymToKeycode(FServer, key);
    XTestFakeKeyEvent(FServer, code, True, CurrentTime);
    XTestFakeKeyEvent(FServer, code, False, CurrentTime);
    XSync(FServer, False);
  }

  // The presented frame of the game itself, not only what the server shows.
  bool PresentedFrameLit() const {
    std::vector<uint8_t> rgb;
    int32_t width = 0, height = 0;
    if (!FShell->PresentedFrame(rgb, width, height)) return false;
    size_t lit = 0;
    for (const uint8_t channel : rgb) lit += channel != 0;
    return lit > rgb.size() / 10;
  }

  // Frames until done holds, the server answered between each two; false after the limit.
  bool FramesUntil(const std::function<bool()>& done) {
    const auto limit = std::chrono::steady_clock::now() + SettleLimit;
    while (std::chrono::steady_clock::now() < limit) {
      FShell->Frames(1);
      XSync(FServer, False);
      if (done()) return true;
    }
    return false;
  }

  // The window stays as it is over more frames than the game needs to answer a focus change.
  bool StaysVisible() {
    for (int32_t frame = 0; frame < 120; ++frame) {
      FShell->Frames(1);
      XSync(FServer, False);
    }
    return Mapped() && LitShare() > 0.1 && PresentedFrameLit();
  }

private:
  EnvironmentScope FEnvironment;
  TempDir FPreferences;
  std::unique_ptr<ShellHarness> FShell;
  Display* FServer = nullptr;
};

bool Visible(OnXServer& game) { return game.Mapped() && game.LitShare() > 0.1 && game.PresentedFrameLit(); }

// The first activation, the splash played out and the game shown in its window.
bool ComesUpInAWindow(OnXServer& game) {
  game.Shell().Focus();
  return game.FramesUntil([&] { return Game->State != game_state::Splash && Visible(game); });
}

std::string Property(OnXServer& game, const std::string& widget, const char* property) {
  return VarToStr(game.Engine().InterfaceEngine->GetObjectValue(widget, property));
}

int32_t DisplayBits(OnXServer& game) {
  const plat::DisplaySurface* primary = game.Engine().SurfaceEngine->PrimarySurface;
  return primary != nullptr ? int32_t(primary->Format.RGBBitCount) : 0;
}

}  // namespace

// Going into full screen hid the window and nothing showed it again: the game ran on, unseen.
TEST(WindowMode, TheWindowStaysMappedAndLitThroughFiveSwitchesEachWay) {
  ASSERT_EQ(OwnScreen().Error(), "");
  OnXServer game;
  ASSERT_TRUE(ComesUpInAWindow(game)) << "the game did not come up in a window";
  for (int round = 1; round <= 5; ++round) {
    for (const bool fullScreen : {true, false}) {
      SCOPED_TRACE("round " + std::to_string(round) + (fullScreen ? ", into full screen" : ", back to a window"));
      game.Shell().Key(ScancodeReturn, plat::InjectAlt);
      ASSERT_EQ(game.Engine().FullScreenMode, fullScreen);
      EXPECT_TRUE(game.FramesUntil([&] { return Visible(game); }))
          << "mapped " << game.Mapped() << ", lit share " << game.LitShare();
      EXPECT_TRUE(game.StaysVisible()) << "mapped " << game.Mapped() << ", lit share " << game.LitShare();
    }
  }
}

// SDL, waiting for the switch to full screen to land, asked the server about the window manager's
// frame just after the manager had destroyed it, and Xlib's handler ended the game.
TEST(WindowMode, ARequestAboutAGoneWindowIsLoggedAndPlayGoesOn) {
  ASSERT_EQ(OwnScreen().Error(), "");
  OnXServer game;
  ASSERT_TRUE(ComesUpInAWindow(game)) << "the game did not come up in a window";
  game.Shell().Key(ScancodeReturn, plat::InjectAlt);
  ASSERT_TRUE(game.FramesUntil([&] { return Visible(game); })) << "the game did not come up in full screen";
  const Window gone = game.AskAboutAGoneWindow();
  ASSERT_NE(gone, Window(0));
  char goneId[24];
  std::snprintf(goneId, sizeof goneId, "0x%lx", gone);
  const std::vector<std::string> log = game.Shell().Log();
  EXPECT_TRUE(std::any_of(log.begin(), log.end(), [&](const std::string& line) {
    return line.find("X_TranslateCoords") != std::string::npos && line.find(goneId) != std::string::npos &&
           line.find("a window that is gone") != std::string::npos;
  })) << "no report of " << goneId;
  EXPECT_TRUE(game.StaysVisible()) << "mapped " << game.Mapped() << ", lit share " << game.LitShare();
}

// Alt+Enter with the options open was undone by their OK, and the depth unticked in full screen
// was dropped. The display made again at 16 bits comes back on the desktop, shown and lit.
TEST(WindowMode, TheOptionsKeepASwitchMadeWhileOpenAndTheDepthChosen) {
  ASSERT_EQ(OwnScreen().Error(), "");
  OnXServer game;
  ASSERT_TRUE(ComesUpInAWindow(game)) << "the game did not come up in a window";
  ASSERT_TRUE(game.FramesUntil([&] { return game.Engine().HoldBackOver(); })) << "keys never reached the windows";
  ASSERT_TRUE(game.Engine().CallHandler("WTitle_BOptions_MouseUp"));
  game.Shell().Key(ScancodeReturn, plat::InjectAlt);
  ASSERT_TRUE(game.Engine().FullScreenMode);
  EXPECT_EQ(Property(game, "WOptions_CBFullScreen", "Checked"), "True");
  EXPECT_EQ(Property(game, "WOptions_CB32bitColor", "Enabled"), "True");
  game.Shell().Key(ScancodeReturn);  // OK
  ASSERT_NE(game.Engine().InterfaceEngine->TopModalName(), "WOptions");
  EXPECT_TRUE(game.Engine().FullScreenMode) << "OK switched back";
  EXPECT_TRUE(game.FramesUntil([&] { return Visible(game); })) << "mapped " << game.Mapped();

  ASSERT_TRUE(game.Engine().CallHandler("WTitle_BOptions_MouseUp"));
  game.Engine().InterfaceEngine->SetObjectProperty("WOptions_CB32bitColor", "Checked", "False");
  ASSERT_TRUE(game.Engine().CallHandler("WOptions_CB32bitColor_MouseUp"));
  game.Shell().Key(ScancodeReturn);  // OK
  EXPECT_TRUE(game.Engine().FullScreenMode);
  EXPECT_EQ(game.Engine().BitsPerPixel, 16);
  EXPECT_EQ(DisplayBits(game), 16);
  EXPECT_TRUE(game.FramesUntil([&] { return Visible(game); })) << "mapped " << game.Mapped();
  EXPECT_TRUE(game.StaysVisible()) << "mapped " << game.Mapped() << ", lit share " << game.LitShare();
}

// Escape and Space went unanswered during the studio splash, which asks for a key to cut it short.
TEST(WindowMode, EscapeOrSpaceOnTheKeyboardCutsTheSplashShort) {
  ASSERT_EQ(OwnScreen().Error(), "");
  for (const KeySym key : {KeySym(XK_Escape), KeySym(XK_space)}) {
    SCOPED_TRACE(key == XK_Escape ? "Escape" : "Space");
    OnXServer game;
    game.Shell().Focus();
    ASSERT_TRUE(game.FramesUntil([&] { return game.Mapped(); }));
    ASSERT_EQ(Game->State, game_state::Splash);
    const TSplash& splash = game.Engine().Splashes.at(0);
    const plat::Tick fadeOutAt = game.Engine().SplashStart + (int64_t{splash.TimeStart} + splash.TimeShow);
    ASSERT_LT(plat::TimeSince(game.Shell().Clock().GetTick(), fadeOutAt), -500) << "the splash is nearly over already";
    game.PressOnKeyboard(key);
    ASSERT_TRUE(game.FramesUntil([&] { return LastKey == uint16_t(key == XK_Escape ? 27 : 32); }))
        << "the key did not reach the game";
    // The splash jumped to its fade-out at the key.
    EXPECT_GE(plat::TimeSince(game.Shell().Clock().GetTick(), game.Engine().SplashStart),
              splash.TimeStart + splash.TimeShow);
    game.Shell().Frames(int32_t(uint32_t(splash.TimeHide) / ShellHarness::FrameMs) + 4);
    EXPECT_NE(Game->State, game_state::Splash);
  }
}
