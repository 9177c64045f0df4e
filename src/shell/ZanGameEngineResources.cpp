// Creating the long-lived resources in the order later start-up steps rely on, and freeing
// them at shutdown.
#include <exception>

#include "core/FileFolder.h"
#include "core/InternetTranslate.h"
#include "core/MemoryStream.h"
#include "core/Numbers.h"
#include "core/SFunctions.h"
#include "core/TextUtils.h"
#include "core/ZanLogEngine.h"
#include "core/ZanParser.h"
#include "core/ZanPropertyHolder.h"
#include "core/ZanTimer.h"
#include "effects/ZanEffectLists.h"
#include "game/MainGame.h"
#include "graphics/ZanFontEngine.h"
#include "graphics/ZanInterfaceMethods.h"
#include "graphics/ZanSurfaceEngine.h"
#include "interface/ZanGrid.h"
#include "interface/ZanInterfaceEngine.h"
#include "platform/Application.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "shell/MainUnit.h"
#include "shell/OnlineScore.h"
#include "shell/ShellHandlers.h"
#include "shell/ZanGameEngine.h"

namespace {

constexpr const char* PreloadedPictures[] = {
    "MessageWindow.png", "LongButton.png", "LongButtonOn.png", "LongButtonDown.png", "Button.png",
    "ButtonOn.png",      "ButtonDown.png", "WMessage.png",     "BNormal.png",       "BNormalOn.png",
    "BNormalDown.png",   "AvantGarde_29.png", "AvantGarde_20.png", "AvantGarde_18.png"};

constexpr const char* ShellFonts[] = {"TahomaBold", "ZanImpact17"};

}  // namespace

// A blank, at least two whole digits and two decimals.
std::string FormatFrameRate(double rate) {
  std::string text = FormatFixed(rate, 2);
  if (text.find('.') == 1) text.insert(0, "0");
  return " " + text;
}

void TZanGameEngine::CreateResources() {
  TZanLogEngine& log = LogEngine();
  try {
    log.AddHint("TZanGameEngine.CreateResources - Start");
    OptionsHolder = std::make_unique<TZanPropertyHolder>();
    log.AddHint("Options Init - Done");
    if (!OpenPackedFile()) return;
    if (!LoadTemplate(*OptionsHolder, "OptionsTemplate.xml")) return;
    PlayersHolder = std::make_unique<TZanPropertyHolder>();
    if (!LoadTemplate(*PlayersHolder, "PlayersTemplate.xml")) return;
    // A request to end is heard between the steps, never inside one: each step leaves the
    // player's files whole, and the options and the next player id are saved by steps of
    // their own.
    if (shell_handlers::EndLoadOnQuitRequest(*this, "CreateResources")) return;
    LoadOptions("");
    SaveOptions();
    GameInstance = std::make_unique<TGame>();
    Game = GameInstance.get();
    Game->GameName = "Gloamcrest";
    Game->History.reset();
    ConnectGame();
    if (shell_handlers::EndLoadOnQuitRequest(*this, "CreateResources")) return;
    LoadPlayersFile();
    if (shell_handlers::EndLoadOnQuitRequest(*this, "CreateResources")) return;
    KeepNextPlayerIdAhead();
    LoadPlayer();
    DevTreeFiles.clear();
    CreateFullPathStringList(DevTreeFiles, DevTreeFolder());
    CreateEngines();
    LoadInterface();
    if (shell_handlers::EndLoadOnQuitRequest(*this, "CreateResources")) return;
    LoadingLevelIndex = InterfaceEngine->GetObjectIndexByName("WLoadingLevel");
    LoadFonts();
    InterfaceEngine->RefreshForms();
    for (const char* picture : PreloadedPictures) LoadSurfFromFileOrFileFolder(picture, "");
    if (SurfaceEngine->GetSurfaceIndexByName("BackGroundProc") >= 0) SurfaceEngine->DeleteSurface("BackGroundProc");
    SurfaceEngine->CreateSurface("BackGroundProc", 800, 600, "", 0, true, 255);
    FrameTiming = std::make_unique<TZanTiming>();
    CreateSoundEngine();
    LoadMusicPattern("MusicPattern.xml");
    if (shell_handlers::EndLoadOnQuitRequest(*this, "CreateResources")) return;
    InterfaceEngine->ScreenWidth = 800;
    InterfaceEngine->ScreenHeight = 600;
    InterfaceEngine->ReLayout();
    PlayersGrid = FindGrid("WChangePlayer_GPlayers");
    HistoryGrid = HistoryViewerMode ? FindGrid("WSelectHistory_GHistory") : nullptr;
    HighScoreGrid = FindGrid("WHighScores_GHighScores");
    ConnectGame();
    log.AddHint("TZanGameEngine.CreateResources - Done");
  } catch (const std::exception& error) {
    StartupFailed("TZanGameEngine.CreateResources", error.what());
  }
}

namespace shell_handlers {

bool EndLoadOnQuitRequest(TZanGameEngine& window, const char* where) {
  if (!plat::TakeQuitRequest()) return false;
  LogEngine().AddMessage(std::string("TZanGameEngine.") + where + " - asked to end while loading; the program ends here");
  window.Terminate(0);
  return true;
}

}  // namespace shell_handlers

// Without game.zxc, or with one that does not open as a packed file, nothing of the game can
// be read: start-up stops with exit code 1, saying what is wrong.
bool TZanGameEngine::OpenPackedFile() {
  const std::string fileName = ExeDir + "game.zxc";
  if (!plat::FileExists(plat::ResolvePath(fileName))) return RefuseContent(fileName + " - file not exist");
  FileFolder = std::make_unique<TFileFolder>(fileName);
  if (FileFolder->Count() == 0) {
    const std::string reason = FileFolder->OpenError().empty() ? "it holds no files" : FileFolder->OpenError();
    FileFolder.reset();
    return RefuseContent(fileName + " - file damaged: " + reason);
  }
  LogEngine().AddHint("GameFolder Create " + fileName);
  return true;
}

bool TZanGameEngine::RefuseContent(const std::string& text) {
  LogEngine().AddError(text);
  plat::ShowMessageBox(GameId, text);
  Terminate(ExitMissingPackedFile);
  return false;
}

// A loose template in the development tree wins over the packed one. A template that cannot
// be read stops start-up: the settings written from it would lose every value the player set.
bool TZanGameEngine::LoadTemplate(TZanPropertyHolder& holder, const std::string& name) {
  bool loaded = false;
  std::string where = ExeDir + "game.zxc";
  try {
    const std::string loose = plat::ResolvePath(DevTreeFolder() + "Data/Scripts/" + name);
    if (plat::FileExists(loose)) {
      where = loose;
      loaded = holder.SetByTemplateFromFile(loose);
    } else {
      loaded = holder.SetByTemplateFromFileFolder(*FileFolder, name);
    }
  } catch (...) {
    loaded = false;
  }
  loaded = loaded && holder.PropertyCount > 0;
  if (!loaded) RefuseContent(where + " - file damaged: " + name + " cannot be read");
  return loaded;
}

TZanGrid* TZanGameEngine::FindGrid(const std::string& name) const {
  return dynamic_cast<TZanGrid*>(InterfaceEngine->GetObjectByName(name));
}

void TZanGameEngine::CreateEngines() {
  TZanLogEngine& log = LogEngine();
  SurfaceEngine = std::make_unique<TZanSurfaceEngine>();
  EffectLists = std::make_unique<TZanEffectLists>(*SurfaceEngine);
  ChangeWindowAccordingDirectDrawMode();
  // The window shows, black, at once: the rest of the load and the display's first frame
  // take a moment.
  if (Application != nullptr) Application->Show();
  CreateMainSurfaces();
  log.AddHint("SurfaceEngine Init - Done");

  FontEngine = std::make_unique<TZanFontEngine>();
  InterfaceEngine = std::make_unique<TZanInterfaceEngine>();
  InterfaceEngine->FileFolder = FileFolder.get();
  FontEngine->Graphic = SurfaceEngine->GraphicInterface;
  InterfaceEngine->Graphic = SurfaceEngine->GraphicInterface;
  log.AddHint("Create Main Engine - Done");
  InterfaceEngine->MainForm = &Handlers;
  InterfaceEngine->FontEngine = FontEngine.get();
  InterfaceEngine->Clock = &FClock;
  SurfaceEngine->GraphicInterface->DefaultTarget = "MemorySurface";
}

void TZanGameEngine::LoadInterface() {
  const std::string fileName = GameId + ".li";
  if (FromFileFolder) {
    InterfaceEngine->LoadFromFileFolder(fileName, FileFolder.get());
  } else {
    InterfaceEngine->LoadFromFile(FindFileInList(fileName));
  }
  shell_handlers::KeepNameBoxesToTheRule(*InterfaceEngine);
  LogEngine().AddHint("LoadInterface - Done");
}

void TZanGameEngine::LoadFonts() {
  const std::string names = InterfaceEngine->GetFontNames();
  if (FromFileFolder) {
    FontEngine->LoadFontsFromFileFolder(names, *FileFolder);
  } else {
    for (const std::string& name : SplitLines(names))
      if (!name.empty()) LoadLooseFont(name + ".xml");
  }
  for (const char* font : ShellFonts) {
    const std::string description = std::string(font) + ".xml";
    if (FromFileFolder) {
      FontEngine->LoadFromFileFolder(description, *FileFolder);
    } else {
      LoadLooseFont(description);
    }
    LoadSurfFromFileOrFileFolder(std::string(font) + ".png", "");
  }
  LogEngine().AddHint("LoadFonts - Done");
}

// A loose font is found by its file name anywhere in the development tree.
void TZanGameEngine::LoadLooseFont(const std::string& fileName) {
  const std::string path = FindFileInList(fileName);
  try {
    if (path.empty()) throw std::runtime_error("not found");
    FontEngine->LoadFromFile(path);
  } catch (const std::exception&) {
    LogEngine().AddError("TZanGameEngine.LoadFonts (" + fileName + ") - Error loading font!");
  }
}

void TZanGameEngine::CreateSoundEngine() {
  SoundEngine = std::make_unique<TZanSound>(FClock, MusicVolume, SoundVolume, [this] { RestartMusicPlaylistTimer(); },
                                            AudioOpener);
  SoundEngine->Init(0, CurrentPrefDir);
  SoundEngine->FileFolder = FileFolder.get();
  SoundEngine->FromPackedFile = FromFileFolder;
  SoundEngine->SetVolumes(MusicVolume, SoundVolume, 0);
  InterfaceEngine->Music = &SoundEngine->MusicInterface();
}

void TZanGameEngine::ConnectGame() {
  if (Game == nullptr) return;
  TGameServices& services = Game->Services;
  services.SurfaceEngine = SurfaceEngine.get();
  services.FontEngine = FontEngine.get();
  services.EffectLists = EffectLists.get();
  services.InterfaceEngine = InterfaceEngine.get();
  services.SoundEngine = SoundEngine.get();
  services.FileFolder = FileFolder.get();
  services.OptionsHolder = OptionsHolder.get();
  services.PlayersHolder = PlayersHolder.get();
  services.Clock = &FClock;
  services.MousePos = &MousePos;
  services.PenaltyCursorPos = &PenaltyCursorPos;
  services.MouseButton = &MouseButtonPressed;
  services.ExeDir = ExeDir;
  services.CurrentPrefDir = CurrentPrefDir;
  services.GameId = GameId;
  services.FromFileFolder = FromFileFolder;
  services.HintRestorationTime = HintRestorationTime;
  services.SkipRestorationTime = SkipRestorationTime;
  services.SoundVolume = &SoundVolume;
  services.MusicVolume = &MusicVolume;
  services.DebugOverlay = &DebugOverlay;
  Game->Shell = this;
}

void TZanGameEngine::CreateMainSurfaces() {
  try {
    // The arrow is the title's pointer; the others load when first chosen, and the hint's
    // large ones are made by the scene that shows them.
    LoadSurfFromFileOrFileFolder("Cursor.png", "Cursor.png");
    SurfaceEngine->CreateSurface("BackGround", 800, 600, "", 0, false, 0);
    SurfaceEngine->CreateSurface("MemorySurface", 800, 600, "", 0, false, 0);
    SurfaceEngine->CreateSurface("Video", 100, 100, "", 0, true, 255);
    SurfaceEngine->CreateSurface("MemorySurfaceTemp", 800, 600, "", 0, false, 0);
    LogEngine().AddHint("TZanGameEngine.CreateMainSurfaces - Done");
  } catch (const std::exception&) {
    LogEngine().AddError("TZanGameEngine.CreateMainSurfaces");
  }
}

void TZanGameEngine::LoadMusicPattern(const std::string& fileName) {
  try {
    TZanParser document;
    if (FromFileFolder) {
      if (FileFolder->FindFile(fileName) < 0) return;
      TMemoryStream* stream = FileFolder->GetStream(fileName);
      if (stream == nullptr) return;
      TMemoryStream copy(stream->View());
      document.LoadFromStream(copy);
    } else {
      document.LoadFromFile(plat::ResolvePath(DevTreeFolder() + "Data/Music/" + fileName));
    }
    const TZanXMLTag* patterns = document.FindTagByName("MusicPattern");
    if (patterns == nullptr) return;
    for (const auto& child : patterns->Tags()) {
      const TZanParserAttribute* name = child->GetAttributeByName("Name");
      const TZanParserAttribute* id = child->GetAttributeByName("ID");
      MusicPatterns.push_back({name != nullptr ? name->Value() : "", id != nullptr ? id->Value() : ""});
    }
  } catch (const std::exception&) {
    LogEngine().AddError("TZanGameEngine.LoadMusicPattern (" + fileName + ")");
  }
}

// At an end the system asked for, the notices go to standard error alone, and the same end
// comes as after a close: nothing more is saved on the way than a close saves.
void TZanGameEngine::FormDestroy() {
  try {
    TellEndSignal();
    TellWaitingNoticesAtExit();
    // A signal that came while the notices' box waited for its answer.
    TellEndSignal();
    DestroyResources();
    FreeArrayOfAdressMetods();
  } catch (const std::exception&) {
    LogEngine().AddError(" TZanGameEngine.FormDestroy");
  }
}

// A start stopped before the preference folder's log opened (another copy holds the folder)
// ran no frame, and its line would make a log beside the program that nobody asked for.
void TZanGameEngine::DestroyResources() {
  try {
    if (FPreferenceLogOpen)
      LogEngine().AddMessage("EverageFPS " + FormatFrameRate(FrameTiming != nullptr ? FrameTiming->GetAverageFPS() : 0));
    DestroyEngines();
  } catch (const std::exception&) {
    LogEngine().AddError("TZanGameEngine.DestroyResources");
  }
}

// Sound streams may read the packed file, so the sound engine goes first; the effect lists
// draw on the surface engine, which goes last.
void TZanGameEngine::DestroyEngines() {
  if (SurfaceEngine != nullptr) SurfaceEngine->DDrawRelease();
  if (InterfaceEngine != nullptr) InterfaceEngine->Music = nullptr;
  FreeScriptPlayers(GameInstance.get());
  SoundEngine.reset();
  DevTreeFiles.clear();
  PlayersGrid = nullptr;
  HistoryGrid = nullptr;
  HighScoreGrid = nullptr;
  InterfaceEngine.reset();
  FontEngine.reset();
  FrameTiming.reset();
  FileFolder.reset();
  OptionsHolder.reset();
  PlayersHolder.reset();
  OnlineScore.reset();
  LogoPictures.clear();
  InternetTranslate.reset();
  if (Game == GameInstance.get()) Game = nullptr;
  GameInstance.reset();
  EffectLists.reset();
  SurfaceEngine.reset();
}
