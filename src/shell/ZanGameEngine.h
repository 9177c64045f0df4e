// TZanGameEngine, the main window: it creates and owns the window, the packed data file, the
// surface, effect, font and interface engines and the per-state handler table, and is the
// game's shell. The program entry makes one; tests make their own over a folder and a clock.
#pragma once

#include <array>
#include <functional>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/Geometry.h"
#include "core/ZanInterfaces.h"
#include "game/GameServices.h"
#include "platform/LockFile.h"
#include "platform/Tick.h"
#include "platform/Input.h"
#include "sound/ZanSound.h"

class TFileFolder;
class TZanEffectLists;
class TZanFontEngine;
class TZanForm;
class TZanGrid;
class TZanInterfaceEngine;
class TZanPropertyHolder;
class TZanSurfaceEngine;
class TZanXMLTag;
namespace plat {
class Application;
class HttpClient;
class UrlOpener;
class Clock;
class Window;
struct AppEvent;
}  // namespace plat

// The codes options.cfg must hold for the debug overlay and keys, and for the testing mode.
constexpr int32_t DebugModeCode = 731;
constexpr int32_t TestingModeCode = 264;

// Exit codes of a start-up that stopped.
constexpr int ExitMissingPackedFile = 1;
constexpr int ExitStartupFailed = 2;
constexpr int ExitNoPreferenceFolder = 3;
// No display could be opened, in any mode.
constexpr int ExitNoDisplay = 4;
// Another copy of the game runs on the same preference folder.
constexpr int ExitAlreadyRunning = 5;

// Messages of the application's window: the two the window posts itself for activation and
// deactivation, and the system's that it looks at.
constexpr uint32_t WmClose = 16;
constexpr uint32_t WmQueryEndSession = 17;
constexpr uint32_t WmActivateApp = 28;
constexpr uint32_t WmDirectXActivate = 1224;
constexpr uint32_t WmDirectXDeactivate = 1225;

// The scrambling key of GameParams.xml and of Players.dat where the high-score table reads it.
// It hides the data from casual reading and guards nothing, so it is no secret.
constexpr const char* ShellScrambleKey = "Gl0amCr5";

// Handler kinds (rows of the table) and game states (columns).
enum class THandlerKind : uint8_t {
  DrawMemorySurface,
  TickTimer,
  DrawBackGroundInGame,
  DoPostChangeWindowMode,
  MouseDown,
  MouseMove,
  KeyDown,
  MouseWheel,
  MouseUp,
  FormDblClick,
  KeyUp
};
constexpr size_t KindCount = 11;
constexpr size_t StateCount = 40;
extern const std::array<const char*, KindCount> KindNames;
// Empty for the reserved states 23 and 24, which have no handlers.
extern const std::array<const char*, StateCount> StateNames;
constexpr const char* GameTitle = "Gloamcrest: Inkmire";

// One row of the players' list.
struct TPlayerInfo {
  std::string Name;
  std::string Progress;  // episode, and "-" + level + 1 when the record has a level
  std::string Score;
  std::string Coins;
};

// A news item on the title: pictures placed on it with a caption, each possibly a link.
struct TNewsElement {
  std::string Picture;      // a bare file name in the news folder, also the loaded picture's name
  std::string OverPicture;  // the tinted copy under the pointer, or Picture
  int32_t X = 0;
  int32_t Y = 0;
  int32_t W = 0;
  int32_t H = 0;
  int32_t PicW = 0;
  int32_t PicH = 0;
  std::u16string Text;
  std::string Font = "AvantGarde_18";
  uint8_t Alignment = 0;  // taLeft, taCenter, taRight, taJustify
  uint8_t Layout = 0;     // tlTop, tlCenter, tlBottom
  int32_t Color = 0;
  int32_t OverColor = 0;
  int32_t TintColor = 0;
  int32_t TintAmount = 0;
  std::string Link;  // empty: none
};
struct TNewsItem {
  int32_t I = 0;
  std::vector<TNewsElement> Elements;  // document order
  std::string FileName;  // in the news folder: the file it was read from or is stored in; empty until then
  bool Unread = false;   // its file stands but did not read: never written back over it
};

// One entry of a high-score table.
struct THighScore {
  std::string Name;  // UTF-8; a comment may follow between "<small>" and "</small>"
  int32_t Score = 0;
  std::string Caps;          // written empty, never read
  bool FromPlayers = false;  // merged from Players.dat or an online reply: never saved
  int32_t Ultimate = 0;      // the score table, 0 .. 18
  std::string Message;
  int32_t Id = -1;
  bool Submit = false;  // sent to the online service
};
using THighScores = std::vector<THighScore>;

// Ms as minutes, ":" and two-digit seconds: 125000 gives "2:05".
std::string FormatMinutesSeconds(int32_t ms);

// The version the title screen's build label is given.
constexpr const char* VersionText = "V 0.33b";

// The three-letter codes of the language files, by LanguageIndex - 1.
extern const std::array<const char*, 13> LanguageCodes;

// One splash screen of AddSplash.xml.
struct TSplash {
  std::string Picture;
  int32_t ColorShow = 0;
  int32_t ColorHide = 0;
  int32_t TimeStart = 0;  // ms
  int32_t TimeShow = 0;
  int32_t TimeHide = 0;
  bool StopOnMouseDown = false;
  bool StopOnKeyDown = false;
};

// The veil over a splash at elapsed ms after its start: the fade-in's colour thinning, none
// while it holds, then the fade-out's colour thickening. Opacity 0 draws nothing.
struct TSplashVeil {
  int32_t Colour = 0;
  uint8_t Opacity = 0;
};
TSplashVeil SplashVeilAt(const TSplash& splash, int64_t elapsed);

// A number with a blank before every complete group of three digits: 1234567 gives
// "1 234 567", 123456 gives " 123 456".
std::string GroupDigits(uint64_t value);

// http:// or https:// (letter case ignored) and no blank or control character.
bool IsWebLink(const std::string& url);
// A string value under the current user's registry key: there is no registry, so always empty.
std::string ReadRegistryString(const std::string& key, const std::string& valueName);

// The software cursor's picture and hot spot for a cursor kind at a frame tick. Kinds outside
// the table give the arrow; gearsWithItem is the mini-game's gears with an item in hand.
struct TCursorChoice {
  const std::string* Picture = nullptr;
  TPoint HotSpot;
  // One of the pointer pictures the window loads itself, the first time it is chosen; the
  // trigger's picture belongs to the game.
  bool OwnPicture = false;
};
class TCursorTable {
public:
  TCursorTable();
  TCursorChoice Choose(uint8_t kind, plat::Tick now, bool gearsWithItem) const;
  // The swinging frame of the direction cursors: 0, 1 .. 13, 12 .. 1, 0, 0 over 1120 ms.
  static int32_t DirectionFrame(plat::Tick now);

private:
  std::string FArrow;
  std::string FTrigger;
  std::vector<std::string> FHand, FGears, FLupa;
  std::array<std::vector<std::string>, 7> FDirections;  // L R U D FL FR F
};

// A frame rate as the log and the debug overlay show it: " 00.00".
std::string FormatFrameRate(double rate);

// The opacity of the black veil of a scene fade at now: 255 at FadeStart, 0 at FadeEnd.
uint8_t FadeVeilOpacity(plat::Tick fadeStart, plat::Tick fadeEnd, plat::Tick now);

// "-c" as the first parameter selects the scripted-scene viewer.
bool IsHistoryViewerCommandLine(const std::vector<std::string>& parameters);

// The folder options, players and the log are kept in, ending in '/', found in any letter case:
// see ZanGameEngine.cpp. Empty when none can be made; failedFolder then names the one that was
// tried last. Where it stands under several spellings, choice says which was taken and why.
using TEnvironmentLookup = const char* (*)(const char* name);
std::string ChoosePreferenceFolder(TEnvironmentLookup environment, const std::string& exeDir,
                                   const std::string& studio, const std::string& gameId, std::string& failedFolder,
                                   std::string* choice = nullptr);

class TZanGameEngine final : public IGameShell {
public:
  // exeDir ends in '/'; every path of the game is built from it.
  explicit TZanGameEngine(std::string exeDir, const plat::Clock& clock);
  ~TZanGameEngine() override;

  // Start-up and shutdown (ZanGameEngine.cpp, ZanGameEngineResources.cpp).
  void FormCreate();
  void FormDestroy();
  void CreateResources();
  void CreateMainSurfaces();
  void LoadGameParams(const std::string& fileName);
  void LoadMusicPattern(const std::string& fileName);
  void DestroyResources();
  // More than one running program of this program's name.
  bool AlredyRun() const;

  // The per-state handler table (ZanGameEngineStates.cpp).
  void FillArrayOfAdressMetods();
  void FreeArrayOfAdressMetods();
  void ExecMethod(THandlerKind kind);

  // Window style for the display mode (ZanGameEngineDisplay.cpp).
  void ChangeWindowAccordingDirectDrawMode();

  // Options file and content lookup (ZanGameEngineOptions.cpp, ZanGameEngineLookup.cpp).
  void LoadOptions(const std::string& folder);
  void SaveOptions();
  // A damaged options.cfg that could not be set aside: it is never written over in this run,
  // and the options live in memory only.
  bool OptionsFileKept = false;
  // The last write of options.cfg failed: the file is behind the options in memory, which are
  // then never read back from it (the display mode in force, a layout made anew).
  bool OptionsSaveFailed = false;
  // The options file this run reads and writes: the spelling it was found under, or options.cfg
  // itself where there was none or the one found was set aside. Empty until the first read or
  // save finds it.
  std::string OptionsPath;
  void LoadSurfFromFileOrFileFolder(const std::string& fileName, const std::string& surfaceName) override;
  bool FindFileInFolder(const std::string& folder, const std::string& fileName, std::string& path);
  void CreateFullPathStringList(std::vector<std::string>& list, const std::string& folder);
  std::string FindFileInList(const std::string& fileName) const;

  // Players (Players.cpp). text is not read.
  void LoadPlayer() override;
  void SavePlayer(const std::string& text, bool headerOnly) override;
  void ClearGamePlayer() override;
  void UpdateTitleForPlayer();
  void FillPlayersGrid();
  // Reads Players.dat into PlayersHolder; a file that does not load is kept aside first.
  void LoadPlayersFile();
  // An episode started from the extras window plays on the current player's record in memory
  // only: Players.dat is not written until the title reads it back, so a tester's replay never
  // costs the player the progress they had.
  bool PlayersFileHeld = false;
  // A damaged Players.dat that could not be set aside: never written over in this run.
  bool PlayersFileKept = false;
  // Writes PlayersHolder to Players.dat, unless the file is held or kept as it was found; true
  // when it was written.
  bool SavePlayersFile();
  // The players file this run reads and writes: the spelling it was found under, or Players.dat
  // itself where there was none or the one found was set aside with nothing kept. Empty until
  // the first read or save finds it.
  std::string PlayersFilePath;

  // The high-score table (HighScoreTable.cpp): HighScores.dat and the players' coins.
  void LoadHighScore(const std::string& fileName, THighScores& scores);
  void SaveHighScore(const std::string& fileName);
  // The entries of HighScores.dat, or the ones held since its last save failed.
  void ReadSavedHighScores(THighScores& scores);
  size_t AddHighScore(const std::string& name, const std::string& message, int32_t score, int32_t ultimate,
                      int32_t id, THighScores& scores, int32_t submit);
  void MakeHighScores();
  void ChangeHighScoreState();
  void SetHighScoresSubmit();
  std::string FormatMinutesSeconds(int32_t ms) const override { return ::FormatMinutesSeconds(ms); }
  // The high-score window (HighScoreWindow.cpp). place is not read.
  bool FillHighScores(int32_t table, bool reload, int32_t place);
  bool LoadGlobalHighScores(bool allTables, bool flag, bool submitAfter);

  // News on the title (News.cpp), kept in CurrentPrefDir + "NEWs/".
  void CreateNEWs();
  void LoadNEWs(const std::string& folder);
  void LoadOneNEW(const std::string& fileName, int32_t index);
  void LoadOneNEWFromTag(const TZanXMLTag& tag, int32_t index);
  void FromParserToNewsArray(const TZanXMLTag& parser);
  void SaveNews(const std::string& folder);
  void CreateLabelForNews();

  // The title screen (TitleScreen.cpp). The third argument is not read.
  void ShowTitle(bool startMusicAtOnce, bool leaveMusic, int32_t unused = 0) override;
  // Plays the sound name once.
  void PlaySound(const std::string& name);

  // Called by the sound engine when a music that does not loop has ended.
  void RestartMusicPlaylistTimer();

  // The frame (ZanGameEngineFrame.cpp): the idle handler draws one frame each call.
  void AppIdle(bool& done);
  void DrawToMemorySurface(bool drawCursor) override;
  void PresentMemorySurface();
  plat::Tick GetTickTime() const;
  // x and y are not read.
  void LoadSceneTimerProc(int32_t percent, int32_t x = 592, int32_t y = 352);

  // Input routing (ZanGameEngineInput.cpp).
  // clicks: the press's place in a run of quick presses on one spot (2: a double click's second).
  void FormMouseDown(plat::TMouseButton button, plat::TShiftState shift, int32_t x, int32_t y, uint8_t clicks = 1);
  void FormMouseUp(plat::TMouseButton button, plat::TShiftState shift, int32_t x, int32_t y);
  void FormMouseMove(plat::TShiftState shift, int32_t x, int32_t y);
  void PassMouseMove(plat::TShiftState shift, int32_t x, int32_t y);
  void FormMouseWheel(plat::TShiftState shift, int32_t wheelDelta, TPoint mousePoint, bool& handled);
  // repeat: sent again by the key held down.
  void FormKeyDown(uint16_t& key, plat::TShiftState shift, bool repeat = false);
  void FormKeyPress(char& key);
  void FormKeyUp(uint16_t& key, plat::TShiftState shift);
  // x, y: where the double click's second press lands.
  void FormDblClick(int32_t x, int32_t y);
  // More than 1000 ms since RunStartTime at this frame; see ZanGameEngineInput.cpp.
  bool HoldBackOver();

  // Activation and display mode (ZanGameEngineActivation.cpp).
  void FormActivate();
  void AppActivate();
  void AppDeactivate();
  void AppMessage(uint32_t message, intptr_t wParam);
  void WM_DIRECTX_ACTIVATEProc();
  void WM_DIRECTX_DE_ACTIVATEProc();
  void RunGame();
  void ChangeWindowMode();
  // The colour depth of full screen; the display opens again at it when full screen is in force.
  void ChangeColourDepth(int32_t bitsPerPixel);
  void PostChangeWindowMode();
  void OpenPauseMenuOnFocusLoss();
  // Once a switch of display mode has settled, a focus loss held back during it acts when the
  // window has not had the focus back; the frame calls it.
  void SettleModeSwitch();
  void WMMove();
  void FormPaint();
  // Splash screens and the rest of start-up after them (ZanGameEngineSplash.cpp).
  void LoadSplash(const std::string& fileName);
  void RunGameAfterSplash();
  void CreateSurfaceFromFileOrFileFolderByString(const std::string& names, bool showProgress);
  // The scene viewer's rows: one per plain folder of the program's "History" folder.
  void FillSelectHistory();

  // Language files (ZanGameEngineLanguage.cpp).
  void ChangeLanguage();
  void ReLoadSurfaceFromFolder();
  void ReLoadSurfaceByModificators(const std::string& fileName);
  void LoadTranslationFromServer();

  // Logos and links (ZanGameEngineLogos.cpp).
  void LoadAdditionalButtons(const std::string& fileName);
  void AddLogoMouseUp();
  void OpenUrl(const std::string& url);

  // Listings of the loaded pictures and sounds, in the preference folder (F9 in debug mode),
  // published under ListingsHandler.
  void WriteInfoCurrentSurfacesInLog();
  static constexpr const char* ListingsHandler = "WriteInfoCurrentSurfacesInLog";

  // The event pump (ZanGameEngineEvents.cpp): each application event to its handler.
  void DispatchEvent(const plat::AppEvent& event);

  plat::Tick FrameTime() const override { return FFrameTime; }
  void SetFrameTime(plat::Tick tick) override { FFrameTime = tick, FFrameTaken = true; }
  void RefreshFrameTime() override { FFrameTime = GetTickTime(), FFrameTaken = true; }
  std::string LoadingWindow() const override;
  void SetLoadingWindow(const std::string& name) override;
  void MouseMoveAtPointer() override;
  // What the game asks of the player's buttons (GameScreenButtons.cpp).
  void ContinueSavedGame() override;
  void StartCardPuzzle() override;
  void CloseCloseUp() override;
  void CloseItemsPanel() override;
  void CloseScroll() override;
  // Runs the handler of that name (letter case ignored); false when none exists.
  bool CallHandler(const std::string& name);
  std::string StateName(uint8_t state) const override;

  bool DebugModeOn() const { return DebugMode == DebugModeCode; }
  bool TestingModeOn() const { return TestingMode == TestingModeCode; }

  // Start-up stops, or the program ends: the loop stops, the entry frees what exists and ends
  // the process with exitCode.
  void Terminate(int exitCode);
  bool Terminated() const { return FTerminated; }
  int ExitCode() const { return FExitCode; }

  // The folder of loose game data beside the program.
  std::string DevTreeFolder() const { return ExeDir + "../GameFolder/"; }

  std::string GameId;
  std::string StudioFolder;
  std::string ExeDir;          // ends in '/'
  std::string CurrentPrefDir;  // ends in '/'
  int32_t NeedShow = 0;
  int32_t WindowLeft = 0;
  int32_t WindowTop = 0;
  bool FullScreenMode = false;
  int32_t BitsPerPixel = 32;
  int32_t DebugMode = 0;
  int32_t TestingMode = 0;
  bool FromFileFolder = false;  // game data from game.zxc rather than the development tree
  int32_t LoadingLevelIndex = -1;

  std::unique_ptr<plat::Window> Window;
  std::unique_ptr<plat::Application> Application;  // the window's event loop
  std::unique_ptr<TFileFolder> FileFolder;
  // The effect lists draw on the surface engine, so they are made after and freed before it.
  std::unique_ptr<TZanSurfaceEngine> SurfaceEngine;
  std::unique_ptr<TZanEffectLists> EffectLists;
  std::unique_ptr<TZanFontEngine> FontEngine;
  std::unique_ptr<TZanInterfaceEngine> InterfaceEngine;
  std::vector<std::string> DevTreeFiles;  // every file under the development tree, walking order
  std::vector<std::string> LogoPictures;
  TZanGrid* PlayersGrid = nullptr;  // owned by the interface engine
  TZanGrid* HistoryGrid = nullptr;
  TZanGrid* HighScoreGrid = nullptr;
  std::vector<TPlayerInfo> PlayerInfos;  // one per row of PlayersGrid
  std::vector<TNewsItem> News;
  THighScores HighScores;  // rebuilt by every fill of the high-score window
  // After a save of HighScores.dat that failed: the entries it should hold, which the table
  // reads in its stead until a save lands (a cleared table would come back from the file).
  std::optional<THighScores> HighScoresNotSaved;
  // The text of HighScores.dat whose dropped lines the log already holds.
  std::string HighScoresDropsLogged;
  // HighScores.dat stood but could not be read: it is never written over in this run, and the
  // table's saves stay in memory (HighScoresNotSaved).
  bool HighScoresFileKept = false;
  // Logs and tells the player, once, that the file named fileName cannot be read (cause) and is
  // kept as it is.
  void KeepHighScoresFile(const std::string& fileName, const std::string& cause);
  int32_t CurrentScoreTable = 0;
  // The volumes when the options window opened, for its Cancel.
  int32_t SavedMusicVolume = 0;
  int32_t SavedSoundVolume = 0;
  // The options window is open: the volumes in force are its sliders' trial, the saved ones the
  // player's last confirmed, which a save meanwhile (a display switch) writes.
  bool VolumesOnTrial = false;

  // The window's handlers by name ("published methods"): the per-state table and the script
  // command ExecMethod find them here. Each topic file registers its own.
  TZanHandlerTable Handlers;
  // KindCount rows of StateCount entries once filled; null where no handler exists.
  std::vector<std::vector<const TZanHandler*>> StateMethodTable;

  // How the sound engine opens the output; tests give a silent one.
  TAudioOpener AudioOpener;  // the default device unless a test sets its own

  // Display modes tests refuse, (full screen, bits per pixel) → false: opening one then fails
  // as a display that cannot be set up does. Unset, every mode is tried.
  std::function<bool(bool, int32_t)> DisplayModeAvailable;

  plat::Tick PrevFrameTime;
  bool DebugOverlay = false;
  plat::DueTick LastActivateTime;  // unset until the window first had the focus
  plat::DueTick LastDeactivateTime;
  // The last time the display was made again (a switch between window and full screen, a new
  // colour depth); a focus loss within its settling time is held back, to be asked about again
  // once it settled.
  plat::DueTick ModeSwitchTime;
  bool FocusLossHeld = false;
  // RunGame has run, or a mouse release came: presses and releases may reach the widgets.
  bool RunGameStarted = false;
  std::string LanguageCode;  // of the language files applied; "ENU" after the fallback
  std::vector<std::string> LogoURLs;  // by the position of AddLogo.xml's entries
  // Opens links; tests give one that records.
  std::unique_ptr<plat::UrlOpener> UrlOpener;
  // Posts the translation request; made from TranslationServer on first use, or a test's.
  std::unique_ptr<plat::HttpClient> TranslationClient;
  std::vector<TSplash> Splashes;
  int32_t SplashIndex = 0;
  plat::Tick SplashStart;

  // What the player is told about their own files (PlayerNotices.cpp): a file set aside, a
  // save that failed. Each text waits until play waits for the player on a bare screen, and is
  // shown there in the game's message window, one at a time; the frame asks before each tick.
  void TellPlayer(const std::string& text);
  void ShowPendingNotice();
  // The title, a scene, a mini-game, the map or the book, with no window open over it.
  bool PlayWaitsForPlayer() const;
  // Notices not yet shown, in one message box; the end of the run calls it.
  void TellWaitingNoticesAtExit();
  // A notice no longer on screen though the player did not close it goes back to the queue's
  // head, unless it stood long enough to be read.
  void TakeBackUnreadNotice();
  void WithdrawShownNotice();
  // Adds the time since the last frame to NoticeStoodMs while the notice is on top.
  void CountNoticeReading();
  // Closes the message window when it shows a notice (and opens the next); false otherwise.
  bool CloseNotice();
  // The message window is up with the notice last put in it: closed by anything else, or
  // holding the game's own message, it shows none.
  bool NoticeOnScreen() const;
  // The files the game writes for the player; a notice names what each keeps.
  enum class TSavedFile : uint8_t { Options, Players, HighScores };
  // Called after a save that failed: the first of a run for each file tells the player, the log
  // and standard error.
  void ReportSaveFailure(TSavedFile file, const std::string& fileName, const std::string& reason);
  std::vector<std::string> PendingNotices;
  // The notice last shown, until it is closed: as told, and as its window's label holds it (a
  // long folder in it shortened to fit).
  struct TShownNotice {
    std::string Told;
    std::string Caption;
  };
  std::optional<TShownNotice> ShownNotice;
  // How long the shown notice has stood on top on screen, in ms of frames drawn, and the frame
  // that last counted it.
  uint32_t NoticeStoodMs = 0;
  plat::DueTick NoticeCountedAt;
  std::array<bool, 3> SaveFailureReported{};  // by TSavedFile
  bool PlayersSaveFailed = false;
  // The last SavePlayer put the progress into the record and wrote Players.dat: false after a
  // failure of either, and while the file is held or kept as found, when nothing is written.
  bool LastSaveKeptProgress = false;
  // The "Main menu" question as the interface gives it, put back once a save keeps the progress.
  std::string ProgressKeptQuestion;

#include "shell/GamePlayMembers.inc"

private:
  void ReportEarly(uint8_t level, const std::string& text) const;
  // Once an end signal came (a logout, a shutdown), its line in the log and on standard error,
  // once a run.
  void TellEndSignal();
  void StartupFailed(const std::string& where, const std::string& reason);
  void OpenPreferenceLog();
  // False, the player told and the start stopped, when another copy holds the preference folder.
  bool TakePreferenceFolder(std::string& lockProblem);
  void SettleSaveLeftovers();
  bool OpenPackedFile();
  // Stops start-up as a missing game.zxc does: the log, a message box (and standard error)
  // with text, exit code 1. Returns false.
  bool RefuseContent(const std::string& text);
  bool LoadTemplate(TZanPropertyHolder& holder, const std::string& name);
  void CreateEngines();
  void LoadInterface();
  TZanGrid* FindGrid(const std::string& name) const;
  void LoadFonts();
  void LoadLooseFont(const std::string& fileName);
  void CreateSoundEngine();
  void ConnectGame();
  // The published handlers of each topic file, added to Handlers by the constructor.
  void RegisterTitleHandlers();
  void RegisterPlayersHandlers();
  void RegisterNewGameHandlers();
  void RegisterGameMenuHandlers();
  void RegisterOptionsHandlers();
  void RegisterHighScoreHandlers();
  void ReadOptionsFile(const std::string& dir);
  void MakeDefaultOptions();
  void CreateOptionsFile(const std::string& file);
  void SaveOptionsFile(const std::string& file);
  void SetOptionsFileAside(const std::string& dir);
  void KeepNextPlayerIdAhead();
  void SetPlayersFileAside(const std::string& path, const std::string& problem, const std::string& kept,
                           int32_t wholeCount, int32_t recordCount);
  bool SearchFolder(const std::string& folder, const std::string& fileName, std::string& path);
  void ListTree(std::vector<std::string>& list, const std::string& folder);
  void DestroyEngines();
  const TSplash* CurrentSplash() const;
  void DrawSplash();
  void TickSplash();
  void StopSplash(bool byMouse);
  void RegisterSplashHandlers();
  void LoadTitleMusic();
  void LoadAndPlayTitleMusic(bool onlyWhenNotStarted);
  void LoadSounds();
  void OpenHistoryViewer();
  std::string LanguageFolder() const;
  bool ApplyLanguageFiles(const std::string& folder);
  std::string LogoLink(const TZanXMLTag& url) const;
  void LoadLogoPicture(const std::string& text);
  void MakeLogo(const TZanXMLTag& entry, const std::string& name, const std::string& parent, int32_t x, int32_t y,
                bool withLink);
  bool OpenDisplay();
  bool OpenDisplayAt(int32_t bitsPerPixel);
  bool ReopenDisplay(const std::function<void()>& undo);
  bool UnderDemoRule() const;
  // Runs the state's key-down handler; false when it opened or closed a window.
  bool StateKeyDownKeepsWindows();
  // A key held down and where it went down.
  struct TKeyDown {
    uint16_t Key = 0;
    uint32_t StackChanges = 0;  // the interface's count when the key went down
    uint8_t State = 0;
    bool Elsewhere = false;  // first heard of by a repeat: it went down before the game had the keyboard
  };
  // The key's entry among the keys down, made the latest.
  void NoteKeyDown(const TKeyDown& down);
  void PressKey(uint16_t& key, plat::TShiftState shift);
  void RepeatKey(uint16_t& key, plat::TShiftState shift);
  // The key is down, and the window on top and the state are those it went down in.
  bool KeyInItsWindow(uint16_t key) const;
  // Where a run of clicks began: the interface's StackChanges count, the state and the panel
  // pressed inside the window (a notice shown over a table) at its first press. The run's later
  // presses belong there, and reach nothing once any of them changed. Once a press of the run
  // acted in play (TGame::PressActed), its later presses of the same button reach no state handler.
  struct TClickRun {
    uint32_t StackChanges = 0;
    uint8_t State = 0;
    const TZanForm* Panel = nullptr;  // compared only: it may be gone
    plat::TMouseButton Button = plat::TMouseButton::mbLeft;
    bool PlayActed = false;
  };
  TClickRun ClickRunAt(int32_t x, int32_t y) const;
  bool ClickRunInItsWindow(int32_t x, int32_t y) const;
  // Ends the click penalty once its search is left (the pointer kept); true when it did.
  bool DropMousePenaltyLeftBehind();
  // Each frame: that, or the penalty's end at its time (the pointer to the corner).
  void SettleMousePenalty();
  void ChooseCursor();
  void LoadCursorPicture(const std::string& name);
  void AdvancePlaylist();
  void DrawDebugOverlay();

  const plat::Clock& FClock;
  std::string FExeFolder;
  plat::Tick FFrameTime;
  bool FFrameTaken = false;  // a frame has read the clock; any tick, 0 too, is a frame's time
  int FExitCode = 0;
  bool FTerminated = false;
  // RunGame runs once, on the first activation; releases set RunGameStarted, not this.
  bool FRunGameDone = false;
  // RunGame installs the application's message hook and its activate and deactivate events.
  bool FAppHooksInstalled = false;
  bool FAfterSplashRun = false;
  // The hold-back, once over for a RunStartTime, stays over until the stamp changes.
  bool FHoldBackOver = false;
  plat::DueTick FHoldBackStamp;
  // Each key held down, the latest last: a key's repeats, the characters it types and its release
  // belong to the window and state it went down in, and reach no other.
  std::vector<TKeyDown> FKeysDown;
  // The latest key down or repeat, kept after its release (0: none): the key that types, whose
  // text may come after it is up.
  uint16_t FLastKeyDown = 0;
  TClickRun FClickRun;
  TCursorTable FCursors;
  std::unordered_set<std::string> FCursorsMissing;  // pointer pictures the content lacks
  bool FPreferenceLogOpen = false;
  bool FEndSignalTold = false;
  // Held from the choice of the preference folder to the window's end: one copy a folder.
  plat::LockFile FPreferenceLock;
  // Upper-cased file name to its first position in DevTreeFiles, for DevTreeFiles' size.
  mutable std::unordered_map<std::string, size_t> FDevTreeIndex;
  mutable size_t FDevTreeIndexed = SIZE_MAX;

#include "shell/StoryAndMiniGameMembers.inc"
};
