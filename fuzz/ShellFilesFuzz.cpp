// The shell's readers of files beside the program and in the preference folder: the input's
// first byte picks the reader (GameParams.xml, AddSplash.xml, the logos file, a high-score
// table, a news file, the music pattern file, options.cfg) and the rest is the file. The
// window is started once over a small program folder; each reader's leftovers are removed
// after the input so a long run does not grow.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "FuzzSupport.h"
#include "core/ZanLogEngine.h"
#include "graphics/ZanSurfaceEngine.h"
#include "interface/ZanInterfaceEngine.h"
#include "platform/Audio.h"
#include "platform/MessageBox.h"
#include "shell/MainUnit.h"
#include "shell/ZanGameEngine.h"
#include "support/FakeClock.h"
#include "support/RecordingUrlOpener.h"
#include "support/ShellContent.h"
#include "support/TempDir.h"

namespace {

// ReaderCount stays last, since the first byte is taken modulo it: byte 9 gives 9 % 7 = 2, which
// picks Logos.
enum TReader : uint8_t { GameParams, Splash, Logos, HighScores, NewsFile, MusicPattern, Options, ReaderCount };

// Built once as a static for the whole run. The environment is set before the window is made, so
// the window and its FormCreate see dummy drivers and a preference folder inside the content tree.
struct World {
  World() {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::setenv("APPDATA", (Content.Root() + "Prefs").c_str(), 1);
    // Every message box is answered by a handler that does nothing.
    plat::SetMessageBoxHandler([](const std::string&, const std::string&) {});
    Window = std::make_unique<TZanGameEngine>(Content.ExeDir(), Clock);
    Window->UrlOpener = std::make_unique<RecordingUrlOpener>();
    // Each audio open fails with this message and a null device.
    Window->AudioOpener = [](std::string& error) {
      error = "no output while fuzzing";
      return std::unique_ptr<plat::Audio>();
    };
    // The window makes its preference log current; the quiet log goes back in its place.
    TLogFile* quiet = LogEngine().CurrentLog;
    Window->FormCreate();
    // A window that terminated while starting would leave every later input with nothing to run
    // against, so the run stops here.
    if (Window->Terminated()) std::abort();
    LogEngine().CurrentLog = quiet;
  }
  // Declared before Content, so it is built first, as members are built in declaration order.
  ShellContentOptions Options = [] {
    ShellContentOptions options;
    options.DevTree = true;
    return options;
  }();
  ShellContent Content{Options};
  FakeClock Clock;
  std::unique_ptr<TZanGameEngine> Window;
};

// An empty name, or a picture the engine never made, is skipped.
void DeleteSurfaceIfThere(TZanGameEngine& window, const std::string& name) {
  if (!name.empty() && window.SurfaceEngine->GetSurfaceIndexByName(name) >= 0) window.SurfaceEngine->DeleteSurface(name);
}

// Each veil is sampled at 0, at TimeStart and just past the end. For example, TimeStart 500 and
// TimeShow 1000 give 0, 500 and 1501. The sums are done in int64_t, so two large int32 values
// cannot overflow.
void ReadSplashes(World& world, std::string_view file) {
  TZanGameEngine& window = *world.Window;
  world.Content.WriteBeside("AddSplash.xml", std::string(file));
  window.LoadSplash("AddSplash.xml");
  for (const TSplash& splash : window.Splashes) {
    for (int64_t elapsed : {int64_t{0}, int64_t{splash.TimeStart}, int64_t{splash.TimeStart} + splash.TimeShow + 1})
      SplashVeilAt(splash, elapsed);
    DeleteSurfaceIfThere(window, splash.Picture);
  }
  window.Splashes.clear();
}

// Objects named AddLogo0 up to AddLogo(N-1), where N is the number of URLs read, are deleted when
// present, so the next input can create them again.
void ReadLogos(TZanGameEngine& window, std::string_view file) {
  window.LoadAdditionalButtons(fuzz::WriteScratchFile("AddLogo.xml", file));
  for (size_t i = 0; i < window.LogoURLs.size(); ++i) {
    const std::string name = "AddLogo" + std::to_string(i);
    if (window.InterfaceEngine->GetObjectByName(name) != nullptr) window.InterfaceEngine->DeleteObjectByName(name);
  }
  for (const std::string& picture : window.LogoPictures) DeleteSurfaceIfThere(window, picture);
  window.LogoPictures.clear();
}

void ReadNews(TZanGameEngine& window, std::string_view file) {
  // LoadOneNEW fills index 0, so one empty item must exist first.
  window.News.assign(1, TNewsItem{});
  window.LoadOneNEW(fuzz::WriteScratchFile("News0.xml", file), 0);
  for (const TNewsElement& element : window.News[0].Elements) {
    DeleteSurfaceIfThere(window, element.OverPicture);
    DeleteSurfaceIfThere(window, element.Picture);
  }
  window.News.clear();
  std::error_code ignored;
  std::filesystem::remove_all(window.CurrentPrefDir + "News", ignored);
}

void ReadMusicPattern(World& world, std::string_view file) {
  TZanGameEngine& window = *world.Window;
  WriteFileBytes(window.DevTreeFolder() + "Data/Music/MusicPattern.xml", std::string(file));
  // MusicPatterns is cleared before the load, so only this input's patterns are read, and after
  // it, so none outlive the input. FromFileFolder is off for this load only.
  MusicPatterns.clear();
  window.FromFileFolder = false;
  window.LoadMusicPattern("MusicPattern.xml");
  window.FromFileFolder = true;
  MusicPatterns.clear();
}

void ReadOptions(TZanGameEngine& window, std::string_view file) {
  const std::string folder = fuzz::ScratchFolder() + "options/";
  WriteFileBytes(folder + "options.cfg", std::string(file));
  window.LoadOptions(folder);
  // The load may change these flags and queue notices. They are set to fixed values so each input
  // starts alike.
  window.FromFileFolder = true;
  window.OptionsFileKept = false;
  window.PendingNotices.clear();
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  static World world;
  // An empty input has no byte to pick a reader with.
  if (size == 0) return 0;
  TZanGameEngine& window = *world.Window;
  // The file is the input after its selector byte, and may be empty.
  const std::string_view file = fuzz::AsText(data + 1, size - 1);
  switch (data[0] % ReaderCount) {
    case GameParams: window.LoadGameParams(fuzz::WriteScratchFile("GameParams.xml", file)); break;
    case Splash: ReadSplashes(world, file); break;
    case Logos: ReadLogos(window, file); break;
    case HighScores: {
      THighScores scores;
      window.LoadHighScore(fuzz::WriteScratchFile("HighScores.dat", file), scores);
      break;
    }
    case NewsFile: ReadNews(window, file); break;
    case MusicPattern: ReadMusicPattern(world, file); break;
    case Options: ReadOptions(window, file); break;
    default: break;
  }
  return 0;
}
