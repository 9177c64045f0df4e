/*
 * Runs the game shell headless for tests. The constructor picks the program folder and the
 * preference root, sets APPDATA, then builds the engine on the fake clock with a test audio opener
 * and a link recorder, runs FormCreate and shows the application. Each input method pushes
 * platform events into the engine's window and then runs one Pass, so the event is handled at the
 * current fake tick. Frames advances the clock before each pass. The readers look at the surface
 * engine, the display's primary and the log engine. The destructor restores the message box
 * handler and the previous log; Abandon makes it skip FormDestroy.
 */
#include "support/ShellHarness.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <stdexcept>

#include "core/TextConv.h"
#include "core/ZanLogEngine.h"
#include "graphics/ZanSurfaceEngine.h"
#include "platform/Application.h"
#include "platform/Audio.h"
#include "platform/Display.h"
#include "platform/EventInjection.h"
#include "platform/MessageBox.h"
#include "shell/ZanGameEngine.h"
#include "support/LogCapture.h"
#include "support/RecordingUrlOpener.h"

namespace {

// Hints are logged too, so a test can follow every step.
ShellContentOptions WithLoadingScreen(ShellContentOptions options) {
  // The loading screen is forced on. DetalizationMode 3 is supplied only when the test gave no
  // GameParams of its own.
  options.LoadingScreen = true;
  if (options.GameParams.empty())
    options.GameParams = "<GamePlayParams><DetalizationMode>3</DetalizationMode></GamePlayParams>";
  return options;
}

// Works from the lead byte alone: below 0xC0 is 1 byte, below 0xE0 is 2, below 0xF0 is 3,
// otherwise 4. A Cyrillic lead such as 0xD0 gives 2. A stray continuation byte (0x80 to 0xBF) is
// taken as one character by itself.
size_t Utf8Length(unsigned char lead) { return lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4; }

struct TKeyOfCharacter {
  int32_t Scancode = 0;  // 0: no key of its own (the text comes alone, as from an input method)
  // Either 0 or plat::InjectShift, as KeyOf sets it.
  uint16_t Modifiers = 0;
};

// The Russian layout's letters on the keys of the US one, in the keys' order: the row from Q,
// the row from A, the row from Z; then Ё on the grave key.
constexpr std::u16string_view CyrillicKeys = u"йцукенгшщзхъфывапролджэячсмитьбюё";
// Pairs index by index with the 33 letters of CyrillicKeys. 'й' at index 0 takes 20, which is 4 +
// ('q' - 'a'), the Q key. 'ё', the last, takes 53.
constexpr std::array<int32_t, 33> CyrillicScancodes = {20, 26, 8,  21, 23, 28, 24, 12, 18, 19, 47, 48, 4,  22, 7, 9, 10,
                                                       11, 13, 14, 15, 51, 52, 29, 27, 6,  25, 5,  17, 16, 54, 55, 53};

// The key a character is typed with (USB usage ids, as SDL numbers its scancodes).
TKeyOfCharacter KeyOf(const std::string& character) {
  // For one byte: letters count up from 4 at 'a', so 'c' gives 6, and capitals use the same key
  // with Shift. '1' to '9' count up from 30, '0' is 39 and space is 44. Any other byte gets
  // scancode 0, so only its text is sent.
  if (character.size() == 1) {
    const char c = character[0];
    if (c >= 'a' && c <= 'z') return {4 + (c - 'a'), 0};
    if (c >= 'A' && c <= 'Z') return {4 + (c - 'A'), plat::InjectShift};
    if (c >= '1' && c <= '9') return {30 + (c - '1'), 0};
    if (c == '0') return {39, 0};
    if (c == ' ') return {44, 0};
    return {};
  }
  // Anything that is not a single UTF-16 unit gets no key; a four-byte character, for example,
  // becomes a surrogate pair.
  const std::u16string unit = Utf8ToUtf16(character);
  if (unit.size() != 1) return {};
  // А to Я are lowered by adding 32, so Д (U+0414) becomes д (U+0434). Ё lies outside that range,
  // so it is mapped on its own. Shift is set exactly when lowering changed the character.
  const char16_t lower = unit[0] >= u'А' && unit[0] <= u'Я' ? char16_t(unit[0] + 32) : unit[0] == u'Ё' ? u'ё' : unit[0];
  const size_t at = CyrillicKeys.find(lower);
  if (at == std::u16string_view::npos) return {};
  return {CyrillicScancodes[at], lower != unit[0] ? plat::InjectShift : uint16_t{0}};
}

}  // namespace

ShellHarness::ShellHarness(const ShellHarnessOptions& options) : FClock(options.StartTick) {
  // Saved so the destructor can put it back after the engine has gone.
  FPreviousLog = LogEngine().CurrentLog;
  // Boxes are recorded, not shown. The lambda captures this, so the destructor clears the handler.
  plat::SetMessageBoxHandler(
      [this](const std::string& caption, const std::string& text) { FBoxes.push_back(caption + ": " + text); });
  std::string programFolder = options.ProgramFolder;
  // There are three cases. With no program folder, a ShellContent is built and its Root() +
  // "Prefs" is used. With a folder but no PreferenceRoot, a fresh TempDir is used. Otherwise the
  // given root is used.
  if (programFolder.empty()) {
    FContent = std::make_unique<ShellContent>(WithLoadingScreen(options.Content));
    FEnvironment.Set("APPDATA", (FContent->Root() + "Prefs").c_str());
    programFolder = FContent->ExeDir();
  } else if (options.PreferenceRoot.empty()) {
    FPrefs = std::make_unique<TempDir>();
    FEnvironment.Set("APPDATA", FPrefs->Path().c_str());
  } else {
    FEnvironment.Set("APPDATA", options.PreferenceRoot.c_str());
  }
  // APPDATA is set before the engine exists, so everything the engine reads at start sees the
  // chosen folder.
  FEngine = std::make_unique<TZanGameEngine>(programFolder, FClock);
  // Without loopback the opener returns null and fills in the error text.
  FEngine->AudioOpener = [loopback = options.LoopbackAudio](std::string& error) {
    if (loopback) return plat::Audio::OpenLoopback(error);
    error = "no output in tests";
    return std::unique_ptr<plat::Audio>();
  };
  FEngine->UrlOpener = std::make_unique<RecordingUrlOpener>();
  // Presenting does not wait for vsync, so a pass does not stall on the display.
  plat::SetPresentWaitsForVsync(false);
  plat::SetPresentShowsWindow(options.ShowsWindow);
  FEngine->FormCreate();
  if (FEngine->Terminated() || FEngine->Application == nullptr)
    throw std::runtime_error("the shell did not start: " + std::to_string(FEngine->ExitCode()));
  FEngine->Application->SetDesktopHeight(options.DesktopHeight);
  // These overrides replace what options.cfg gave, and they are applied before
  // ChangeWindowAccordingDirectDrawMode so the window takes them.
  if (options.FullScreen) FEngine->FullScreenMode = *options.FullScreen;
  if (options.BitsPerPixel) FEngine->BitsPerPixel = *options.BitsPerPixel;
  FEngine->ChangeWindowAccordingDirectDrawMode();
  FEngine->Application->Show();
}

ShellHarness::~ShellHarness() {
  // FormDestroy runs first, unless Abandon was called. The engine is then destroyed before the box
  // handler is cleared and the log is restored.
  if (!FAbandoned) FEngine->FormDestroy();
  FEngine.reset();
  plat::SetMessageBoxHandler(nullptr);
  LogEngine().CurrentLog = FPreviousLog;
}

const std::vector<std::string>& ShellHarness::OpenedLinks() const {
  // The cast relies on UrlOpener still being the RecordingUrlOpener set in the constructor.
  return static_cast<const RecordingUrlOpener&>(*FEngine->UrlOpener).Opened;
}

const ShellContent& ShellHarness::Content() const {
  // Throws when options.ProgramFolder was given, since no ShellContent was built then.
  if (FContent == nullptr) throw std::logic_error("the harness runs a program folder of the test's own");
  return *FContent;
}

std::string ShellHarness::PrefDir() const { return FEngine->CurrentPrefDir; }

void ShellHarness::Pass() {
  // Measures wall time around ProcessMessages; the fake clock is not involved.
  const auto started = std::chrono::steady_clock::now();
  FEngine->Application->ProcessMessages();
  if (PassTimer) PassTimer(std::chrono::steady_clock::now() - started);
}

void ShellHarness::Frames(int32_t count, uint32_t stepMs) {
  for (int32_t i = 0; i < count; ++i) {
    // The clock moves before each pass. Frames(3) from tick T runs passes at T+16, T+32 and T+48.
    FClock.Advance(stepMs);
    Pass();
  }
}

void ShellHarness::Focus() {
  plat::InjectWindowEvent(*FEngine->Window, plat::InjectedWindowEvent::FocusGained);
  Pass();
}

void ShellHarness::Blur() {
  plat::InjectWindowEvent(*FEngine->Window, plat::InjectedWindowEvent::FocusLost);
  Pass();
}

void ShellHarness::Press(int32_t x, int32_t y, plat::TMouseButton button) {
  plat::InjectMouseButton(*FEngine->Window, button, true, x, y);
  Pass();
}

void ShellHarness::Release(int32_t x, int32_t y, plat::TMouseButton button) {
  plat::InjectMouseButton(*FEngine->Window, button, false, x, y);
  Pass();
}

void ShellHarness::Click(int32_t x, int32_t y, plat::TMouseButton button) {
  // Down and up are both queued, so the whole click is handled in a single pass.
  plat::InjectMouseButton(*FEngine->Window, button, true, x, y);
  plat::InjectMouseButton(*FEngine->Window, button, false, x, y);
  Pass();
}

void ShellHarness::DoubleClick(int32_t x, int32_t y) {
  const plat::Window& window = *FEngine->Window;
  // Click counts 1 and then 2, the way SDL reports a double click, all handled in one pass.
  plat::InjectMouseButton(window, plat::TMouseButton::mbLeft, true, x, y, 1);
  plat::InjectMouseButton(window, plat::TMouseButton::mbLeft, false, x, y, 1);
  plat::InjectMouseButton(window, plat::TMouseButton::mbLeft, true, x, y, 2);
  plat::InjectMouseButton(window, plat::TMouseButton::mbLeft, false, x, y, 2);
  Pass();
}

void ShellHarness::SecondClick(int32_t x, int32_t y) {
  // Runs before anything is queued. The flag is true only during the pass that follows.
  if (OnSecondClick) OnSecondClick();
  const plat::Window& window = *FEngine->Window;
  plat::InjectMouseButton(window, plat::TMouseButton::mbLeft, true, x, y, 2);
  plat::InjectMouseButton(window, plat::TMouseButton::mbLeft, false, x, y, 2);
  FSendingSecondClick = true;
  Pass();
  FSendingSecondClick = false;
}

void ShellHarness::Move(int32_t x, int32_t y) {
  plat::InjectMouseMove(*FEngine->Window, x, y);
  Pass();
}

void ShellHarness::Wheel(int32_t notches) {
  plat::InjectWheel(*FEngine->Window, notches);
  Pass();
}

void ShellHarness::KeyDown(int32_t scancode, uint16_t modifiers) {
  plat::InjectKey(*FEngine->Window, scancode, true, modifiers);
  Pass();
}

void ShellHarness::KeyUp(int32_t scancode, uint16_t modifiers) {
  plat::InjectKey(*FEngine->Window, scancode, false, modifiers);
  Pass();
}

void ShellHarness::Key(int32_t scancode, uint16_t modifiers) {
  plat::InjectKey(*FEngine->Window, scancode, true, modifiers);
  plat::InjectKey(*FEngine->Window, scancode, false, modifiers);
  Pass();
}

void ShellHarness::KeyRepeat(int32_t scancode, uint16_t modifiers) {
  // The last argument sets SDL's repeat flag on this down.
  plat::InjectKey(*FEngine->Window, scancode, true, modifiers, true);
  FSendingRepeats = true;
  Pass();
  FSendingRepeats = false;
}

void ShellHarness::HoldKey(int32_t scancode, int32_t repeats, uint16_t modifiers) {
  KeyDown(scancode, modifiers);
  // 500 / 16 gives 31 passes, which is 496 ms of fake time. Each repeat then gets two passes of 33
  // / 2 = 16 ms. If the engine terminates, the repeats stop and no KeyUp is sent.
  Frames(int32_t(KeyRepeatDelayMs / FrameMs));
  for (int32_t k = 0; k < repeats && !FEngine->Terminated(); ++k) {
    plat::InjectKey(*FEngine->Window, scancode, true, modifiers, true);
    FSendingRepeats = true;
    Frames(2, KeyRepeatMs / 2);
    FSendingRepeats = false;
  }
  if (!FEngine->Terminated()) KeyUp(scancode, modifiers);
}

void ShellHarness::Type(const std::string& utf8) {
  plat::InjectText(*FEngine->Window, utf8);
  Pass();
}

void ShellHarness::TypeKeys(const std::string& utf8) {
  for (size_t at = 0; at < utf8.size();) {
    // Walks the string one UTF-8 character at a time. "Да" gives Shift with the Д key, then the а
    // key, with one pass each.
    const size_t length = Utf8Length(static_cast<unsigned char>(utf8[at]));
    const std::string character = utf8.substr(at, length);
    at += length;
    const TKeyOfCharacter key = KeyOf(character);
    // A character without a key sends only its text, as an input method does.
    if (key.Scancode != 0) plat::InjectKey(*FEngine->Window, key.Scancode, true, key.Modifiers);
    plat::InjectText(*FEngine->Window, character);
    if (key.Scancode != 0) plat::InjectKey(*FEngine->Window, key.Scancode, false, key.Modifiers);
    Pass();
  }
}

void ShellHarness::CloseWindow() {
  plat::InjectWindowEvent(*FEngine->Window, plat::InjectedWindowEvent::Close);
  Pass();
}

void ShellHarness::SetHandler(const std::string& name, std::function<void()> handler) {
  FEngine->Handlers.Add(name, std::move(handler));
  // Re-fills the per-state table so the handler just added is found.
  FEngine->FillArrayOfAdressMetods();
}

const TZanSurface& ShellHarness::MemorySurface() const {
  const TZanSurface* surface = FEngine->SurfaceEngine->FindSurface("MemorySurface");
  if (surface == nullptr) throw std::runtime_error("no MemorySurface");
  return *surface;
}

// The display's primary holds a copy of the back buffer as it was presented.
const plat::DisplaySurface* ShellHarness::Presented() const {
  const plat::Display* display = FEngine->SurfaceEngine->DisplayDevice();
  // Null while no display exists, which is the case before Focus starts the game.
  return display != nullptr ? display->Primary() : nullptr;
}

bool ShellHarness::PresentedFrame(std::vector<uint8_t>& rgb, int32_t& width, int32_t& height) const {
  const plat::DisplaySurface* primary = Presented();
  if (primary == nullptr) return false;
  rgb = plat::DisplaySurfaceToRgb(*primary);
  width = primary->Width;
  height = primary->Height;
  // Also false when the conversion produced no bytes.
  return !rgb.empty();
}

bool ShellHarness::SavePresentedFrame(const std::string& fileName) const {
  const plat::DisplaySurface* primary = Presented();
  return primary != nullptr && plat::SaveDisplaySurfacePng(*primary, fileName);
}

std::vector<std::string> ShellHarness::Log() const {
  const TLogFile* log = LogEngine().FindLogFile("Gloamcrest.log");
  // Returns an empty list when the log file is not registered.
  return log != nullptr ? LogFileMessages(*log) : std::vector<std::string>();
}

bool ShellHarness::LogContains(const std::string& text) const {
  const std::vector<std::string> messages = Log();
  // Needs an exact message match, not a substring.
  return std::find(messages.begin(), messages.end(), text) != messages.end();
}
