// Splash screens and the second half of start-up. Each splash of AddSplash.xml fades in from
// a colour, holds and fades out to a colour in the state Splash; after the last one the run
// after them loads languages, sounds, pictures, resource groups, logos and words while the
// loading bar advances, and shows the title.
#include <algorithm>
#include <exception>
#include <stdexcept>

#include "core/Numbers.h"
#include "core/SFunctions.h"
#include "core/TextUtils.h"
#include "core/ZanLogEngine.h"
#include "core/ZanParser.h"
#include "game/MainGame.h"
#include "graphics/ZanFontEngine.h"
#include "graphics/ZanSurfaceEngine.h"
#include "interface/ZanForm.h"
#include "interface/ZanInterfaceEngine.h"
#include "platform/Paths.h"
#include "shell/MainUnit.h"
#include "shell/ShellHandlers.h"
#include "shell/ZanGameEngine.h"
#include "sound/ZanSound.h"

namespace {

int32_t WholeNumber(const TZanXMLTag& tag, const char* name) {
  const TZanParserAttribute* attribute = tag.GetAttributeByName(name);
  if (attribute == nullptr) return 0;
  const TValResult result = ValToIntChecked(attribute->Value());
  if (result.Code != 0) throw std::runtime_error(std::string(name) + " is not a whole number: " + attribute->Value());
  return result.Value;
}

bool BooleanText(const TZanXMLTag& tag, const char* name) {
  const TZanParserAttribute* attribute = tag.GetAttributeByName(name);
  if (attribute == nullptr) return false;
  const std::string& text = attribute->Value();
  if (SameText(text, "True")) return true;
  if (SameText(text, "False")) return false;
  const TValResult result = ValToIntChecked(text);
  if (result.Code != 0) throw std::runtime_error(std::string(name) + " is not a Boolean text: " + text);
  return result.Value != 0;
}

// A splash's fade-in, hold or fade-out lasts at most a day: with more, a key's jump to the
// fade-out fell past what the clock can tell apart and put the splash back at its start.
constexpr int32_t LongestSplashPartMs = 24 * 60 * 60 * 1000;

int32_t SplashTime(const TZanXMLTag& tag, const char* name) {
  const int32_t value = WholeNumber(tag, name);
  const int32_t kept = std::clamp(value, 0, LongestSplashPartMs);
  if (kept != value)
    LogEngine().AddWarning("TZanGameEngine.LoadSplash " + std::string(name) + " " + IntToStr(value) + " read as " +
                           IntToStr(kept));
  return kept;
}

uint8_t Opacity(double value) { return uint8_t(std::clamp(RoundToInt32(value), 0, 255)); }

// Milliseconds since start, never below 0: a start stamped a little after the frame began
// counts as now.
int64_t SinceStart(plat::Tick start, plat::Tick now) { return std::max<int64_t>(0, plat::TimeSince(now, start)); }

}  // namespace

TSplashVeil SplashVeilAt(const TSplash& splash, int64_t elapsed) {
  const int64_t shown = int64_t(splash.TimeStart) + splash.TimeShow;
  if (elapsed < splash.TimeStart)
    return {splash.ColorShow, Opacity(255.0 - double(elapsed) * 255.0 / double(splash.TimeStart))};
  if (elapsed <= shown || splash.TimeHide <= 0) return {0, 0};
  return {splash.ColorHide, Opacity(double(elapsed - shown) * 255.0 / double(splash.TimeHide))};
}

void TZanGameEngine::LoadSplash(const std::string& fileName) {
  try {
    Splashes.clear();
    const std::string path = plat::ResolvePath(ExeDir + fileName);
    if (!plat::FileExists(path)) return;
    TZanParser document;
    document.LoadFromFile(path);
    const TZanXMLTag* list = document.FindTagByName("Splashs");
    if (list == nullptr) return;
    Splashes.resize(list->Tags().size());
    for (size_t i = 0; i < Splashes.size(); ++i) {
      const TZanXMLTag& entry = *list->Tags()[i];
      TSplash& splash = Splashes[i];
      // The name is the splash's either way; only its surface needs the file.
      if (const TZanXMLTag* picture = entry.GetTagByName("Picture")) {
        splash.Picture = picture->Text();
        std::string found;
        if (FindFileInFolder(ExeDir, picture->Text(), found)) SurfaceEngine->CreateSurfaceFromFile(splash.Picture, found);
      }
      if (const TZanXMLTag* colour = entry.GetTagByName("Color")) {
        splash.ColorShow = WholeNumber(*colour, "ColorShow");
        splash.ColorHide = WholeNumber(*colour, "ColorHide");
      }
      if (const TZanXMLTag* stop = entry.GetTagByName("Stop")) {
        splash.StopOnMouseDown = BooleanText(*stop, "MouseDown");
        splash.StopOnKeyDown = BooleanText(*stop, "KeyDown");
      }
      if (const TZanXMLTag* time = entry.GetTagByName("Time")) {
        splash.TimeStart = SplashTime(*time, "TimeStart");
        splash.TimeShow = SplashTime(*time, "TimeShow");
        splash.TimeHide = SplashTime(*time, "TimeHide");
      }
    }
    LogEngine().AddHint("TZanGameEngine.LoadSplash (" + fileName + ") - Done");
  } catch (const std::exception&) {
    LogEngine().AddError("TZanGameEngine.LoadSplash (" + fileName + ")");
  }
}

const TSplash* TZanGameEngine::CurrentSplash() const {
  return SplashIndex >= 0 && size_t(SplashIndex) < Splashes.size() ? &Splashes[size_t(SplashIndex)] : nullptr;
}

void TZanGameEngine::DrawSplash() {
  try {
    const TSplash* splash = CurrentSplash();
    if (splash == nullptr) return;
    // A picture whose file was missing has no surface: its veils run over what the frame holds.
    if (!splash->Picture.empty() && SurfaceEngine->GetSurfaceIndexByName(splash->Picture) >= 0)
      SurfaceEngine->Draw(splash->Picture, "MemorySurface", 0, 0, 255, 0, 0, nullptr, false, 0);
    const TSplashVeil veil = SplashVeilAt(*splash, SinceStart(SplashStart, FFrameTime));
    // The veil's rectangle ends, exclusive, at 799, 599 and leaves the last column and row: the
    // splash frames are fixed to the pixel, and a full veil would change them.
    const TRect area{0, 0, 799, 599};
    if (veil.Opacity != 0) SurfaceEngine->DrawRectangle("MemorySurface", &area, TColor(veil.Colour), veil.Opacity);
  } catch (const std::exception&) {
    LogEngine().AddError("TZanGameEngine._DrawMemorySurface_Splash");
  }
}

void TZanGameEngine::TickSplash() {
  try {
    const TSplash* splash = CurrentSplash();
    if (splash == nullptr) {
      InterfaceEngine->SetObjectProperty("WLoading_Label1", "Visible", "False");
      LoadSceneTimerProc(1);
      RunGameAfterSplash();
      return;
    }
    const int64_t length = int64_t(splash->TimeStart) + splash->TimeShow + splash->TimeHide;
    if (SinceStart(SplashStart, FFrameTime) > length) {
      SplashIndex += 1;
      SplashStart = GetTickTime();
    }
  } catch (const std::exception&) {
    LogEngine().AddError("TZanGameEngine._TickTimer_Splash");
  }
}

// A press the splash allows jumps to its fade-out, once.
void TZanGameEngine::StopSplash(bool byMouse) {
  try {
    if (SplashIndex < 0 || size_t(SplashIndex) >= Splashes.size()) return;
    TSplash& splash = Splashes[size_t(SplashIndex)];
    if (!(byMouse ? splash.StopOnMouseDown : splash.StopOnKeyDown)) return;
    SplashStart = GetTickTime() + (-int64_t{splash.TimeShow} - splash.TimeStart);
    splash.StopOnMouseDown = false;
    splash.StopOnKeyDown = false;
  } catch (const std::exception&) {
    LogEngine().AddError(byMouse ? "TZanGameEngine._MouseDown_Splash" : "TZanGameEngine._KeyDown_Splash");
  }
}

void TZanGameEngine::RegisterSplashHandlers() {
  Handlers.Add("_DrawMemorySurface_Splash", [this] { DrawSplash(); });
  Handlers.Add("_TickTimer_Splash", [this] { TickSplash(); });
  Handlers.Add("_MouseDown_Splash", [this] { StopSplash(true); });
  Handlers.Add("_KeyDown_Splash", [this] { StopSplash(false); });
}

// The title music is loaded once, from the packed file or the development tree.
void TZanGameEngine::LoadTitleMusic() {
  if (TitleMusic.empty() || SoundEngine == nullptr || SoundEngine->FindMusicByName(TitleMusic) >= 0) return;
  if (FromFileFolder) {
    SoundEngine->LoadSoundsOrMusicFromFolder(TitleMusic, *FileFolder);
  } else {
    SoundEngine->LoadSoundsOrMusicFromDir(TitleMusic, DevTreeFolder() + "Data/Music/");
  }
}

// Played unless it plays already.
void TZanGameEngine::LoadAndPlayTitleMusic(bool onlyWhenNotStarted) {
  if (TitleMusic.empty() || SoundEngine == nullptr) return;
  LoadTitleMusic();
  const int32_t index = SoundEngine->FindMusicByName(TitleMusic);
  if (onlyWhenNotStarted && (index < 0 || SoundEngine->StreamPosition(index) != 0)) return;
  SoundEngine->PlayMusic(TitleMusic, MusicVolume, SoundVolume, 1, true, 0, -1);
}

void TZanGameEngine::LoadSounds() {
  const std::string folder = ExeDir + "Sounds/";
  if (plat::FileExists(plat::ResolvePath(folder + "Sounds.xml"))) {
    SoundEngine->LoadSoundsEventsFromFile("Sounds.xml", folder, true);
    SoundEngine->LoadAllSoundsAndMusicFromDir(folder, true);
    SoundEngine->SoundsDir = folder;
  } else if (FromFileFolder) {
    SoundEngine->LoadSoundsEventsFromFileFolder("Sounds.xml", *FileFolder, true);
  }
  LogEngine().AddHint("Init Sounds - Done");
}

// Runs once: a failure part-way ends the program instead of starting the run again each tick.
void TZanGameEngine::RunGameAfterSplash() {
  if (FAfterSplashRun) return;
  FAfterSplashRun = true;
  try {
    if (Game == nullptr || SurfaceEngine == nullptr || InterfaceEngine == nullptr)
      throw std::runtime_error("the game and its engines are not there");
    for (const TSplash& splash : Splashes)
      if (!splash.Picture.empty() && SurfaceEngine->GetSurfaceIndexByName(splash.Picture) >= 0)
        SurfaceEngine->DeleteSurface(splash.Picture);
    ChangeLanguage();
    InterfaceEngine->SetObjectProperty("WLoading_Label1", "Visible", "True");
    LoadSceneTimerProc(10);
    LoadAndPlayTitleMusic(true);
    if (SoundEngine != nullptr) LoadSounds();
    if (shell_handlers::EndLoadOnQuitRequest(*this, "RunGameAfterSplash")) return;
    LoadSceneTimerProc(15);
    if (!HistoryViewerMode) CreateSurfaceFromFileOrFileFolderByString(InterfaceEngine->GetPictureNames(), true);
    if (Terminated()) return;
    InterfaceEngine->ScreenWidth = 800;
    InterfaceEngine->ScreenHeight = 600;
    InterfaceEngine->ReLayout();
    Game->LoadResourcesInGame("ResourcesInGame.xml", ExeDir);
    if (!HistoryViewerMode) {
      Game->CheckEffects("ForAllGame", "create");
      Game->CheckEffects("ForTitle", "create");
    }
    if (shell_handlers::EndLoadOnQuitRequest(*this, "RunGameAfterSplash")) return;
    LoadSceneTimerProc(85);
    LogoPictures.clear();
    LoadAdditionalButtons(ExeDir + "AddLogo.xml");
    Game->CreateWordPics();
    LoadSceneTimerProc(90);
    if (!HistoryViewerMode) ShowTitle(true, true, 0);
    Game->LoadItemsNames("WordsLNG.xml", ExeDir + "lng/");
    LoadSceneTimerProc(95);
    LoadSceneTimerProc(100);
    if (SurfaceEngine->GetSurfaceIndexByName("BackGroundProc") >= 0) SurfaceEngine->DeleteSurface("BackGroundProc");
    RunStartTime = GetTickTime();
    LogEngine().AddMessage("Run");
    SurfaceEngine->CreateSurfaceAsCopy("LoadingTemp", "MemorySurface");
    if (!FullScreenMode) WM_DIRECTX_ACTIVATEProc();
    InterfaceEngine->SetObjectProperty("WTitle_LBuild", "Caption", VersionText);
    InterfaceEngine->SetObjectProperty("WTitle_LBuild", "Visible", "False");
    if (HistoryViewerMode) OpenHistoryViewer();
  } catch (const std::exception& error) {
    StartupFailed("TZanGameEngine.RunGameAfterSplash", error.what());
  }
}

// The scripted-scene viewer of "-c" in place of the title.
void TZanGameEngine::OpenHistoryViewer() {
  std::string fontPictures;
  FontEngine->GetPictureList(fontPictures);
  CreateSurfaceFromFileOrFileFolderByString(fontPictures, false);
  ShowHistoryList();
  LoadSurfFromFileOrFileFolder("HintWindow.png", "");
  LoadSurfFromFileOrFileFolder("Title.jpg", "");
}

void TZanGameEngine::CreateSurfaceFromFileOrFileFolderByString(const std::string& names, bool showProgress) {
  try {
    if (Trim(names).empty()) return;
    const std::vector<std::string> lines = SplitLines(names);
    const size_t n = lines.size();
    for (size_t i = 0; i < n; ++i) {
      // The loading screen's pictures are the longest part of the start.
      if (showProgress && shell_handlers::EndLoadOnQuitRequest(*this, "RunGameAfterSplash")) return;
      const std::string& line = lines[i];
      if (FromFileFolder) {
        if (!line.empty()) LoadSurfFromFileOrFileFolder(line, line);
        // A blank line at a quarter mark still moves the bar on.
        if (showProgress) {
          if (i == n / 4) LoadSceneTimerProc(30);
          if (i == n * 2 / 4) LoadSceneTimerProc(40);
          if (i == n * 3 / 4) LoadSceneTimerProc(50);
        }
      } else if (!line.empty()) {
        const std::string path = FindFileInList(line);
        if (!path.empty() && plat::FileExists(path)) SurfaceEngine->CreateSurfaceFromFile(line, path);
      }
    }
  } catch (const std::exception&) {
    LogEngine().AddError("TZanGameEngine.CreateSurfaceFromFileOrFileFolderByString");
  }
}
