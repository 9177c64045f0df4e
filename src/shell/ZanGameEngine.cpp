#include "shell/ZanGameEngine.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <utility>

#include "core/FileFolder.h"
#include "core/InternetTranslate.h"
#include "core/MemoryStream.h"
#include "core/Numbers.h"
#include "core/Random.h"
#include "core/SFunctions.h"
#include "core/TextUtils.h"
#include "core/ZanCrypt.h"
#include "core/ZanLogEngine.h"
#include "core/ZanParser.h"
#include "effects/ZanEffectLists.h"
#include "game/MainGame.h"
#include "graphics/ZanFontEngine.h"
#include "graphics/ZanSurfaceEngine.h"
#include "interface/ZanInterfaceEngine.h"
#include "platform/Application.h"
#include "platform/AtomicFile.h"
#include "platform/Audio.h"
#include "platform/Display.h"
#include "platform/EndSignals.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/SystemInfo.h"
#include "platform/HttpClient.h"
#include "platform/UrlOpener.h"
#include "platform/WindowSystemReports.h"
#include "shell/MainUnit.h"
#include "shell/OnlineScore.h"
#include "shell/SavedFiles.h"
#include "shell/ShellHandlers.h"

using shell_handlers::WithSlash;

namespace {

constexpr size_t MaxAppDataLength = 255;
constexpr uint32_t PreferenceFolderMode = 0700;

// What GameParams.xml gives, committed only when the whole file was read.
struct TGameParams {
  std::string TitleMusic;
  std::string StartPattern;
  uint8_t DetalizationMode = 2;
  int32_t HintRestorationTime = 10000;
  int32_t SkipRestorationTime = 10000;
  int32_t AutomaticHintRestorationTime = 60000;
  std::string TranslationServer;
};

// A restoration time: 0, a missing child or a text that is no number keep the default.
void ReadTime(const TZanXMLTag& root, const char* name, int32_t& value) {
  if (const TZanXMLTag* tag = root.GetTagByName(name)) {
    const int32_t read = ValToInt(tag->Text());
    if (read != 0) value = read;
  }
}

}  // namespace

bool IsHistoryViewerCommandLine(const std::vector<std::string>& parameters) {
  return !parameters.empty() && parameters.front() == "-c";
}

namespace {

// relative under base through the folders that stand, each in the case it stands in (the
// program's own spelling first), and the rest as written. Only folders are followed: a file or a
// link to nothing under another spelling is left where it is and the folder made beside it, where
// following its name would find no folder and send the game to the program's own.
std::string StandingFoldersUnder(const std::string& base, const std::string& relative) {
  std::string path = base;
  for (size_t start = 0; start < relative.size();) {
    const size_t end = std::min(relative.find('/', start), relative.size());
    const std::string component = relative.substr(start, end - start);
    start = end + 1;
    const std::vector<std::string> spellings = plat::FolderSpellings(path, component);
    const std::string own = path + component + "/";
    path = spellings.empty() || std::find(spellings.begin(), spellings.end(), own) != spellings.end() ? own
                                                                                                       : spellings.front();
  }
  return path;
}

// The folder of relative under base as it stands on disk, in any letter case: a folder copied
// from a disk that ignores case may come back as "corvidane/gloamcrest", and the players it
// holds are the player's own. Where several spellings stand, the one holding Players.dat is
// taken, then among equals the program's own spelling, then the first as ListFolder lists them;
// choice then says which and why. Where none stands the folders that do are followed, in the
// case they stand in, and the rest are made as written.
std::string PreferenceFolderUnder(const std::string& base, const std::string& relative, std::string& choice) {
  const std::string own = base + relative + "/";
  const std::vector<std::string> spellings = plat::FolderSpellings(base, relative);
  if (spellings.empty()) return StandingFoldersUnder(base, relative);
  std::vector<std::string> withPlayers;
  for (const std::string& folder : spellings)
    if (plat::FileExists(plat::ResolvePath(folder + "Players.dat"))) withPlayers.push_back(folder);
  const std::vector<std::string>& pool = withPlayers.empty() ? spellings : withPlayers;
  const auto ownSpelling = std::find(pool.begin(), pool.end(), own);
  const std::string chosen = ownSpelling != pool.end() ? *ownSpelling : pool.front();
  if (spellings.size() > 1) {
    const char* why = withPlayers.size() == 1     ? "the one holding Players.dat"
                      : ownSpelling != pool.end() ? "the program's own spelling"
                                                  : "the first as the folder lists them";
    std::string all;
    for (const std::string& folder : spellings) all += (all.empty() ? "" : ", ") + folder;
    choice = "the preference folder stands as " + all + "; " + chosen + " is taken, " + why;
  }
  return chosen;
}

}  // namespace

// APPDATA when it is set; else the XDG data folder, or ~/.local/share
// without one. When that folder cannot be made, the program's own folder if it may be written.
std::string ChoosePreferenceFolder(TEnvironmentLookup environment, const std::string& exeDir,
                                   const std::string& studio, const std::string& gameId, std::string& failedFolder,
                                   std::string* choice) {
  failedFolder.clear();
  std::string base;
  std::string relative = studio + "/" + gameId;
  const char* appData = environment("APPDATA");
  const char* dataHome = environment("XDG_DATA_HOME");
  const char* home = environment("HOME");
  if (appData != nullptr && appData[0] != '\0' && std::strlen(appData) <= MaxAppDataLength) {
    base = WithSlash(ReplaceAll(appData, "\\", "/"));
    relative = "My Games/" + relative;
  } else if (dataHome != nullptr && dataHome[0] == '/') {
    base = WithSlash(dataHome);
  } else if (home != nullptr && home[0] == '/') {
    base = WithSlash(home) + ".local/share/";
  }
  if (!base.empty()) {
    std::string taken;
    const std::string candidate = PreferenceFolderUnder(base, relative, taken);
    if (plat::ForceDirectories(candidate, PreferenceFolderMode)) {
      if (choice != nullptr) *choice = taken;
      return candidate;
    }
    failedFolder = candidate;
  }
  if (plat::IsWritableFolder(exeDir)) return exeDir;
  failedFolder = exeDir;
  return {};
}

TZanGameEngine::TZanGameEngine(std::string exeDir, const plat::Clock& clock)
    : AudioOpener(OpenDefaultAudio),
      UrlOpener(std::make_unique<plat::UrlOpener>()),
      FClock(clock),
      FExeFolder(WithSlash(std::move(exeDir))) {
  RegisterTitleHandlers();
  RegisterPlayersHandlers();
  RegisterNewGameHandlers();
  RegisterGameMenuHandlers();
  RegisterOptionsHandlers();
  RegisterHighScoreHandlers();
  RegisterGamePlayHandlers();
  RegisterGameScreenButtonHandlers();
  RegisterSplashHandlers();
  RegisterMiniGameScreenHandlers();
  RegisterExtrasHandlers();
  RegisterStoryHandlers();
  Handlers.Add("AddLogoMouseUp", [this] { AddLogoMouseUp(); });
  Handlers.Add(ListingsHandler, [this] { WriteInfoCurrentSurfacesInLog(); });
}

TZanGameEngine::~TZanGameEngine() {
  DestroyEngines();
  if (Game == GameInstance.get()) Game = nullptr;
}

void TZanGameEngine::Terminate(int exitCode) {
  if (!FTerminated) FExitCode = exitCode;
  FTerminated = true;
  if (Application != nullptr) Application->Terminate(FExitCode);
}

// Lines written before the preference log opens go to Log.txt beside the program, which a
// player rarely finds, so errors and warnings are repeated on standard error.
void TZanGameEngine::ReportEarly(uint8_t level, const std::string& text) const {
  if (level == 1) LogEngine().AddError(text);
  else LogEngine().AddWarning(text);
  if (!FPreferenceLogOpen) std::fprintf(stderr, "%s: %s\n", GameTitle, text.c_str());
}

void TZanGameEngine::TellEndSignal() {
  const int signal = plat::EndSignal();
  if (signal == 0 || FEndSignalTold) return;
  FEndSignalTold = true;
  const std::string line =
      "The system asked the game to end (" + plat::SignalName(signal) + "): it ends without showing any box";
  // Before the preference folder's log opened (another copy holds the folder), standard error alone.
  if (FPreferenceLogOpen) LogEngine().AddMessage("TZanGameEngine - " + line);
  std::fprintf(stderr, "%s: %s\n", GameTitle, line.c_str());
  std::fflush(stderr);
}

void TZanGameEngine::StartupFailed(const std::string& where, const std::string& reason) {
  LogEngine().AddError(where);
  plat::ShowMessageBox(GameId.empty() ? GameTitle : GameId, where + " - " + reason);
  Terminate(ExitStartupFailed);
}

void TZanGameEngine::FormCreate() {
  ResetMainUnitVariables();
  FExitCode = 0;
  FTerminated = false;
  FRunGameDone = false;
  FAppHooksInstalled = false;
  FAfterSplashRun = false;
  LanguageCode.clear();
  LogoURLs.clear();
  Splashes.clear();
  SplashIndex = 0;
  FPreferenceLogOpen = false;
  try {
    GameId = "Gloamcrest";
    StudioFolder = "Corvidane";
    LanguageIndex = 2;
    Application.reset();
    plat::SetWindowSystemReportHandler([](const std::string& text) { LogEngine().AddWarning(text); });
    plat::SetSaveReportHandler([](const std::string& text) { LogEngine().AddWarning("TZanGameEngine - " + text); });
    Window = std::make_unique<plat::Window>(GameTitle, 800, 600);
    if (Window->Valid()) {
      Application = std::make_unique<plat::Application>(*Window);
      Application->SetEventHandler([this](const plat::AppEvent& event) { DispatchEvent(event); });
    } else {
      ReportEarly(2, "TZanGameEngine.FormCreate - no window: " + Window->Error());
    }
    OnlineScore = std::make_unique<TOnlineScoreEx>();
    InternetTranslate = std::make_unique<TInternetTranslate>();
    NeedShow = 1;
    ExeDir = FExeFolder;
    std::string failedFolder;
    std::string folderChoice;
    CurrentPrefDir = ChoosePreferenceFolder([](const char* name) -> const char* { return std::getenv(name); },
                                            ExeDir, StudioFolder, GameId, failedFolder, &folderChoice);
    if (CurrentPrefDir.empty()) {
      const std::string text = "Cannot create the folder for options and saved games: " + failedFolder;
      LogEngine().AddError(text);
      plat::ShowMessageBox(GameId, text);
      Terminate(ExitNoPreferenceFolder);
      return;
    }
    std::string lockProblem;
    if (!TakePreferenceFolder(lockProblem)) return;
    if (!failedFolder.empty())
      ReportEarly(2, "Cannot create " + failedFolder + "; options and saved games are kept in " + CurrentPrefDir);
    LoadGameParams(ExeDir + "GameParams.xml");
    OpenPreferenceLog();
    if (!lockProblem.empty()) LogEngine().AddWarning("TZanGameEngine.FormCreate - " + lockProblem);
    SettleSaveLeftovers();
    if (!folderChoice.empty()) LogEngine().AddWarning("TZanGameEngine.FormCreate - " + folderChoice);
    FillArrayOfAdressMetods();
    WindowLeft = 100;
    WindowTop = 100;
    Randomize(FClock);
    CreateResources();
    if (Terminated()) return;
    UpdateTitleForPlayer();
    LogEngine().AddHint("TZanGameEngine.FormCreate - Done");
  } catch (const std::exception& error) {
    StartupFailed("TZanGameEngine.FormCreate", error.what());
  }
}

// A second copy on one preference folder would write its stale players and options over what the
// first saved since, and both would write one log: it ends before touching any of them, having
// written nothing but to standard error. A folder where no lock can be made still starts, as it
// always did, and its log says that a second copy would go unseen. In a folder the game can
// write, that is an odd entry standing under the lock's name (a folder, a link, a pipe), which
// the player can remove: they hear it too, once, as a failed save is told.
bool TZanGameEngine::TakePreferenceFolder(std::string& lockProblem) {
  const std::string lockName = GameId + ".lock";
  const std::string path = CurrentPrefDir + lockName;
  std::string error;
  int64_t holder = 0;
  switch (FPreferenceLock.Take(path, error, &holder)) {
    case plat::LockResult::Taken: return true;
    case plat::LockResult::Unavailable:
      lockProblem = "no lock can be made as " + path + " (" + error +
                    "): another copy of the game started on this folder would not be noticed";
      if (plat::IsWritableFolder(CurrentPrefDir)) {
        std::fprintf(stderr, "%s: %s\n", GameTitle, lockProblem.c_str());
        std::fflush(stderr);
        TellPlayer("A second copy of the game started on your saved games would not be noticed: " + lockName +
                   " in " + CurrentPrefDir + " cannot be used (" + error +
                   "). Remove it, or play one copy at a time.");
      }
      return true;
    case plat::LockResult::HeldElsewhere: break;
  }
  plat::ShowMessageBox(GameId, GameId + " is already running with the options and saved games in " + CurrentPrefDir +
                                   (holder > 0 ? " (process " + std::to_string(holder) + ")" : std::string()) +
                                   ". Only one copy can use them at a time: close it before starting another.");
  Terminate(ExitAlreadyRunning);
  return false;
}

namespace {

// The game's own files of the preference folder, by the name a temporary file was to become: the
// three saved files in any letter case they may be found and written under, and the files made
// again from what the game holds (the listings, a translation server's reply) by their names.
plat::LeftoverRule PreferenceFileRule(std::string_view name) {
  for (const char* saved : {saved_files::Options, saved_files::Players, saved_files::HighScores})
    if (SameText(name, saved)) return plat::LeftoverRule::TakeWhenAlone;
  if (name == saved_files::SurfacesListing || name == saved_files::SoundsListing) return plat::LeftoverRule::Remove;
  for (const char* code : LanguageCodes)
    if (name == std::string(saved_files::TranslationPrefix) + code + ".xml") return plat::LeftoverRule::Remove;
  return plat::LeftoverRule::NotOurs;
}

// The news folder holds the items, read and written back under any name ending in ".xml", and
// the pictures cached from them, which the start writes again from their items where missing.
plat::LeftoverRule NewsFileRule(std::string_view name) {
  if (shell_handlers::EndsWithNoCase(name, ".xml")) return plat::LeftoverRule::TakeWhenAlone;
  if (shell_handlers::IsNewsPictureName(name)) return plat::LeftoverRule::Remove;
  return plat::LeftoverRule::NotOurs;
}

// What a start did with the temporary file path of own, as its log tells it.
std::string SettledText(plat::LeftoverFate fate, const std::string& path, const std::string& own) {
  const std::string what = path + ", left by a save that did not end";
  const std::string unlocked = path + ", left by a save that did not end or by another copy's save under way, ";
  switch (fate) {
    case plat::LeftoverFate::Removed: return "removed " + what;
    case plat::LeftoverFate::RemovedEmpty:
      return "removed " + what + " before it wrote anything: it holds nothing to read, and " + own + " stays missing";
    case plat::LeftoverFate::Taken: return what + ", is taken as " + own + ", which was missing";
    case plat::LeftoverFate::Linked:
      return what + ", is taken as " + own + ", which was missing; without the folder's lock it keeps its own " +
             "name as well, in case another copy is still writing it";
    case plat::LeftoverFate::Left: return what + ", is left as it is beside " + own;
    case plat::LeftoverFate::LeftUnlocked:
      return unlocked + "is left as it is beside " + own + ": without the folder's lock nothing is removed";
    case plat::LeftoverFate::LeftEmpty:
      return unlocked + "holds nothing to read yet and is left as it is: without the folder's lock nothing is " +
             "removed, and " + own + " stays missing";
  }
  return what;
}

}  // namespace

// A save cut short by the end of the process (killed, the power gone) leaves its temporary file
// beside the file it was to replace, and nothing else ever removes it. Only the temporary files
// of the game's own files are touched, found by their names: where the file stands, it is whole
// and its temporary file goes; where it is missing, the temporary file may hold the only copy of
// what was saved and takes its place, for the file's own reading to check as it checks any, unless
// it holds nothing to read (a save cut before it wrote anything), which would only be told as a
// damaged file the player never had: it goes. The news folder is settled only when it is a folder
// of its own, never through a link to another. Without the folder's lock another copy may be in
// the middle of a save of its own: a missing file is still taken from its temporary file (the
// players it holds are read, where they would otherwise be lost to the first save), as a second
// name of it, and nothing is removed.
void TZanGameEngine::SettleSaveLeftovers() {
  const bool locked = FPreferenceLock.Held();
  // The preference folder is the game's however it is reached: its lock is taken there.
  std::error_code error;
  const std::filesystem::path real = std::filesystem::canonical(CurrentPrefDir, error);
  const std::string folder = error ? CurrentPrefDir : WithSlash(real.string());
  std::string news = plat::ResolvePath(shell_handlers::NewsPath(*this));
  while (!news.empty() && news.back() == '/') news.pop_back();
  news = news.substr(news.find_last_of('/') + 1);
  // Told by the folder's own name, as the player knows it.
  const auto shown = [&](const std::string& path) { return CurrentPrefDir + path.substr(folder.size()); };
  using Rule = plat::LeftoverRule (*)(std::string_view name);
  for (const auto& [where, rule] : {std::pair<std::string, Rule>{folder, PreferenceFileRule},
                                    std::pair<std::string, Rule>{folder + news + "/", NewsFileRule}}) {
    for (const plat::SettledLeftover& leftover : plat::SettleLeftoverTemporaries(where, rule, locked))
      LogEngine().AddWarning("TZanGameEngine.FormCreate - " +
                             SettledText(leftover.Fate, shown(leftover.Path), shown(leftover.Own)));
  }
}

void TZanGameEngine::OpenPreferenceLog() {
  TZanLogEngine& log = LogEngine();
  const std::string name = GameId + ".log";
  TLogFile* file = log.FindLogFile(name);
  // A second window in one process (tests) moves the log to its own folder.
  if (file != nullptr && file->Folder != CurrentPrefDir) {
    file->Close();
    file->Opened = false;
    file->Folder = CurrentPrefDir;
  }
  if (file == nullptr) file = log.AddLogFile(CurrentPrefDir + name);
  log.CurrentLog = file;
  file->DetalizationMode = LogDetalizationMode;
  FPreferenceLogOpen = true;
  log.AddHint("Start");
  log.AddHint("CurrentPrefDir=" + CurrentPrefDir);
  // The log swallows its own write errors; a player whose folder takes no files hears of it here.
  const std::string path = CurrentPrefDir + name;
  errno = 0;
  if (std::FILE* check = std::fopen(path.c_str(), "ab")) {
    std::fclose(check);
  } else {
    std::fprintf(stderr, "%s: cannot write the log %s: %s\n", GameTitle, path.c_str(), std::strerror(errno));
    std::fflush(stderr);
  }
}

void TZanGameEngine::LoadGameParams(const std::string& fileName) {
  const std::string path = plat::ResolvePath(fileName);
  if (!plat::FileExists(path)) return;
  const std::string label = "TZanGameEngine.LoadGameParams (" + fileName + ")";
  try {
    TMemoryStream raw;
    if (!raw.LoadFromFile(path)) throw std::runtime_error("unreadable");
    TMemoryStream plain;
    if (IsTextStream(raw)) {
      plain = std::move(raw);
    } else {
      CryptStream(raw, plain, ShellScrambleKey);
    }
    plain.SetPosition(0);
    TZanParser document;
    document.LoadFromStream(plain);
    const TZanXMLTag* root = document.GetTag(0);
    if (root == nullptr || root->Name() != "GamePlayParams") return;
    TGameParams params;
    if (const TZanXMLTag* music = root->GetTagByName("MusicInTitle")) {
      params.TitleMusic = music->Text();
      if (const TZanParserAttribute* pattern = music->GetAttributeByName("StartPattern"))
        params.StartPattern = pattern->Value();
    }
    if (const TZanXMLTag* detail = root->GetTagByName("DetalizationMode")) {
      const auto mode = ParseInt32(Trim(detail->Text()));
      if (mode && *mode >= 0 && *mode <= 255) {
        params.DetalizationMode = static_cast<uint8_t>(*mode);
      } else {
        ReportEarly(2, label + " - DetalizationMode is not a whole number from 0 to 255: " + detail->Text());
      }
    }
    ReadTime(*root, "HintRestorationTime", params.HintRestorationTime);
    ReadTime(*root, "SkipRestorationTime", params.SkipRestorationTime);
    ReadTime(*root, "AutomaticHintRestorationTime", params.AutomaticHintRestorationTime);
    if (const TZanXMLTag* server = root->GetTagByName("TranslationServer")) params.TranslationServer = std::string(Trim(server->Text()));
    TitleMusic = params.TitleMusic;
    StartPattern = params.StartPattern;
    LogDetalizationMode = params.DetalizationMode;
    HintRestorationTime = params.HintRestorationTime;
    SkipRestorationTime = params.SkipRestorationTime;
    AutomaticHintRestorationTime = params.AutomaticHintRestorationTime;
    TranslationServer = params.TranslationServer;
  } catch (const std::exception&) {
    ReportEarly(1, label);
  }
}

bool TZanGameEngine::AlredyRun() const {
  try {
    const std::string own = UpperCase(plat::OwnProgramName());
    int32_t count = 0;
    for (const std::string& name : plat::RunningProgramNames())
      if (UpperCase(name) == own) ++count;
    return count > 1;
  } catch (const std::exception&) {
    LogEngine().AddError("TZanGameEngine.AlredyRun:boolean");
    return false;
  }
}

void TZanGameEngine::RestartMusicPlaylistTimer() {
  if (Game != nullptr) Game->PlaylistTrackStart = FFrameTime;
}

bool TZanGameEngine::CallHandler(const std::string& name) {
  const TZanHandler* handler = Handlers.Find(name);
  if (handler == nullptr) return false;
  try {
    (*handler)();
  } catch (const std::exception&) {
    LogEngine().AddError("TZanGameEngine.CallHandler (" + name + ")");
  }
  return true;
}
