// What the game reaches outside itself. The shell, which sits above the game, owns the
// engines, fills TGameServices and implements IGameShell; tests use their own shell.
#pragma once

#include <cstdint>
#include <string>

#include "core/Geometry.h"
#include "platform/Clock.h"
#include "platform/Input.h"
#include "platform/Tick.h"

class TFileFolder;
class TZanEffectLists;
class TZanFontEngine;
class TZanInterfaceEngine;
class TZanPropertyHolder;
class TZanSound;
class TZanSurfaceEngine;

// The engines and settings the game works with; none is owned.
struct TGameServices {
  TZanSurfaceEngine* SurfaceEngine = nullptr;
  TZanFontEngine* FontEngine = nullptr;
  TZanEffectLists* EffectLists = nullptr;  // the surface engine's effect templates and lists
  TZanInterfaceEngine* InterfaceEngine = nullptr;
  TZanSound* SoundEngine = nullptr;
  TFileFolder* FileFolder = nullptr;  // the packed data file game.zxc
  TZanPropertyHolder* OptionsHolder = nullptr;  // options.cfg
  TZanPropertyHolder* PlayersHolder = nullptr;  // Players.dat
  const plat::Clock* Clock = &plat::SystemClock();
  // The shell's pointer, logical 800 x 600; null reads (0, 0). Writable because a click the game
  // makes itself moves the pointer for the dispatcher and puts it back.
  TPoint* MousePos = nullptr;
  // Where the click penalty threw the pointer, beside MousePos; null keeps it nowhere.
  TPoint* PenaltyCursorPos = nullptr;
  // The button of the last press; null reads the left one.
  const plat::TMouseButton* MouseButton = nullptr;
  std::string ExeDir;
  std::string CurrentPrefDir;
  std::string GameId;
  // The folder name of the language translations are fetched for, as "ENU".
  std::string LanguageFolder;
  bool FromFileFolder = false;  // content comes from the packed data file
  // The hint and skip meters' charge times from GameParams.xml (ms); 0 or less counts as 10000.
  int32_t HintRestorationTime = 10000;
  int32_t SkipRestorationTime = 10000;
  // The sound option (percent) the game queues sound events with; null reads 100.
  const int32_t* SoundVolume = nullptr;
  // The music option (percent); null reads 100.
  const int32_t* MusicVolume = nullptr;
  // The main window's debug overlay switch (outlines, the scene's ID); null reads off.
  const bool* DebugOverlay = nullptr;
};

// The operations of the main window that the game calls.
class IGameShell {
public:
  IGameShell() = default;
  IGameShell(const IGameShell&) = delete;
  IGameShell& operator=(const IGameShell&) = delete;
  virtual ~IGameShell() = default;

  // The millisecond tick taken once at the start of the frame: the game's "now".
  virtual plat::Tick FrameTime() const = 0;
  // Takes the frame time from the clock again, for an operation that may load for a while
  // before it stamps times.
  virtual void RefreshFrameTime() = 0;
  // Puts the frame time at tick, for the rest of the frame.
  virtual void SetFrameTime(plat::Tick tick) = 0;
  // Makes sure a surface exists; an empty surfaceName means fileName.
  virtual void LoadSurfFromFileOrFileFolder(const std::string& fileName, const std::string& surfaceName) = 0;
  // Composes one frame of the current state into "MemorySurface" at once, the pointer's
  // cursor only with drawCursor.
  virtual void DrawToMemorySurface(bool drawCursor) = 0;
  // Ends the run at the title screen ("WTitle" shown, state Title). The third argument is not read.
  virtual void ShowTitle(bool startMusicAtOnce, bool leaveMusic, int32_t unused = 0) = 0;
  // Writes the current player's progress and then Players.dat.
  virtual void SavePlayer(const std::string& text, bool headerOnly) = 0;
  // Reads the current player's progress into the game.
  virtual void LoadPlayer() = 0;
  // Resets the current player's record to a new game, keeping its identity, and reloads it.
  virtual void ClearGamePlayer() = 0;
  // The window that shows while an episode loads, and choosing another one.
  virtual std::string LoadingWindow() const = 0;
  virtual void SetLoadingWindow(const std::string& name) = 0;
  // A mouse move where the pointer already is, so that the widgets and the state update their
  // hover; the pointer itself is not moved.
  virtual void MouseMoveAtPointer() = 0;
  // What the player's buttons do, when the game itself decides it: continuing the saved game,
  // starting the card puzzle, closing the close-up, the items panel or the scroll.
  virtual void ContinueSavedGame() = 0;
  virtual void StartCardPuzzle() = 0;
  virtual void CloseCloseUp() = 0;
  virtual void CloseItemsPanel() = 0;
  virtual void CloseScroll() = 0;
  // The name of a game state, "" for a number that names none.
  virtual std::string StateName(uint8_t state) const = 0;
  // A time in ms as minutes, ":" and two-digit seconds.
  virtual std::string FormatMinutesSeconds(int32_t ms) const = 0;
  // The pointer as the system has it and moving it there, in the window's logical 800 x 600
  // coordinates, the same as MousePos.
  virtual TPoint CursorPos() const = 0;
  virtual void WarpCursor(TPoint point) = 0;
  // Flies picture along a straight line as the instance name of the template effectFile in the
  // list listName (made when missing): from (x1, y1) to (x2, y2) in time ms, starting at
  // startTime (unset: the frame time); sizeFrom to sizeTo scale it when the template is
  // "efMoveItem.xml".
  virtual void CreateMoveEffect(const std::string& name, const std::string& listName, const std::string& effectFile,
                                const std::string& picture, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                                int32_t time, plat::DueTick startTime, double sizeFrom, double sizeTo) = 0;
};
