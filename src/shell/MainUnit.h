// The main unit's process-wide variables: what the main window, its handlers and the game share.
// The main window creates and frees the objects; FormCreate puts everything back to its start.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Geometry.h"
#include "platform/Input.h"
#include "platform/Tick.h"

class TGame;
class TInternetTranslate;
class TOnlineScoreEx;
class TZanPropertyHolder;
class TZanSound;
class TZanTiming;

struct TMusicPattern {
  std::string Name;
  std::string ID;
};
using TMusicPatterns = std::vector<TMusicPattern>;

// Set by the program entry from the command line ("-c" first), before the window exists.
extern bool HistoryViewerMode;
// 1-based into the language codes.
extern int32_t LanguageIndex;

extern std::unique_ptr<TZanPropertyHolder> OptionsHolder;  // options.cfg
extern std::unique_ptr<TZanPropertyHolder> PlayersHolder;  // Players.dat
extern std::unique_ptr<TGame> GameInstance;                // Game points at it while it lives
extern std::unique_ptr<TZanSound> SoundEngine;
extern std::unique_ptr<TZanTiming> FrameTiming;
extern std::unique_ptr<TOnlineScoreEx> OnlineScore;
extern std::unique_ptr<TInternetTranslate> InternetTranslate;

// GameParams.xml
extern std::string TitleMusic;
extern std::string StartPattern;  // kept, read by nothing
extern uint8_t LogDetalizationMode;
extern int32_t HintRestorationTime;           // ms
extern int32_t SkipRestorationTime;           // ms
extern int32_t AutomaticHintRestorationTime;  // ms
// "https://host[:port]" the translation download posts to; empty: no download.
extern std::string TranslationServer;

// MusicPattern.xml
extern TMusicPatterns MusicPatterns;

// Percent; the sound engine reads them where they are.
extern int32_t MusicVolume;
extern int32_t SoundVolume;

// Input as the last events left it, for the state handlers to read.
extern TPoint MousePos;  // logical 800 x 600 point of the pointer
extern plat::TMouseButton MouseButtonPressed;
extern uint16_t LastKey;
// Where the pointer stood when a click penalty began; the penalty's end does not read it.
extern TPoint PenaltyCursorPos;
// The tick at which the run after the splash screens started; unset before. Input reaches the
// widgets only once more than 1000 ms have passed since.
extern plat::DueTick RunStartTime;

// The software cursor of the frame, set again at the start of each frame.
extern std::string CursorPicture;
extern TPoint CursorHotSpot;
// The loading screen: its form, its progress widget and the percentage drawn last.
extern std::string LoadingWindowName;
extern std::string LoadingBarName;
extern int32_t LastLoadingPercent;

// A script player takes back the sounds it queued as it goes, so the game's players go before
// the sound engine.
void FreeScriptPlayers(TGame* game);
// Every variable but HistoryViewerMode back to its start value; the objects must be freed first.
void ResetMainUnitVariables();
