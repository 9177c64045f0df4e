/*
 * Holds the storage and start values of the variables the main window, its handlers and the game
 * share. It also provides the two teardown helpers the main window calls: FreeScriptPlayers, then
 * ResetMainUnitVariables once the objects are freed.
 */
#include "shell/MainUnit.h"

#include "core/InternetTranslate.h"
#include "core/ZanPropertyHolder.h"
#include "core/ZanTimer.h"
#include "game/MainGame.h"
#include "shell/OnlineScore.h"
#include "sound/ZanSound.h"

namespace {

// These defaults are used both where the variables are defined and in ResetMainUnitVariables, so a
// fresh start and a reset agree.
constexpr int32_t DefaultRestorationTime = 10000;
constexpr int32_t DefaultAutomaticHintTime = 60000;
constexpr uint8_t DefaultDetalizationMode = 2;

}  // namespace

bool HistoryViewerMode = false;
int32_t LanguageIndex = 2;

std::unique_ptr<TZanPropertyHolder> OptionsHolder;
std::unique_ptr<TZanPropertyHolder> PlayersHolder;
std::unique_ptr<TGame> GameInstance;
std::unique_ptr<TZanSound> SoundEngine;
std::unique_ptr<TZanTiming> FrameTiming;
std::unique_ptr<TOnlineScoreEx> OnlineScore;
std::unique_ptr<TInternetTranslate> InternetTranslate;

std::string TitleMusic;
std::string StartPattern;
uint8_t LogDetalizationMode = DefaultDetalizationMode;
int32_t HintRestorationTime = DefaultRestorationTime;
int32_t SkipRestorationTime = DefaultRestorationTime;
int32_t AutomaticHintRestorationTime = DefaultAutomaticHintTime;
std::string TranslationServer;

TMusicPatterns MusicPatterns;

int32_t MusicVolume = 0;
int32_t SoundVolume = 0;

TPoint MousePos;
plat::TMouseButton MouseButtonPressed = plat::TMouseButton::mbLeft;
uint16_t LastKey = 0;
TPoint PenaltyCursorPos;
plat::DueTick RunStartTime;

std::string CursorPicture = "Cursor.png";
TPoint CursorHotSpot;
std::string LoadingWindowName = "WLoading";
std::string LoadingBarName = "WLoading_LPLoading";
int32_t LastLoadingPercent = 0;

void FreeScriptPlayers(TGame* game) {
  // A null game is ignored; only the two script players are released, and the game itself stays
  // alive.
  if (game == nullptr) return;
  game->History.reset();
  game->PreHistory.reset();
}

void ResetMainUnitVariables() {
  LanguageIndex = 2;
  OptionsHolder.reset();
  PlayersHolder.reset();
  // The script players go before SoundEngine is reset.
  FreeScriptPlayers(GameInstance.get());
  SoundEngine.reset();
  // Game is cleared only when it points at the instance about to be freed, so it never outlives
  // that instance.
  if (Game == GameInstance.get()) Game = nullptr;
  GameInstance.reset();
  FrameTiming.reset();
  OnlineScore.reset();
  InternetTranslate.reset();
  TitleMusic.clear();
  StartPattern.clear();
  LogDetalizationMode = DefaultDetalizationMode;
  HintRestorationTime = DefaultRestorationTime;
  SkipRestorationTime = DefaultRestorationTime;
  AutomaticHintRestorationTime = DefaultAutomaticHintTime;
  TranslationServer.clear();
  MusicPatterns.clear();
  MusicVolume = 0;
  SoundVolume = 0;
  MousePos = {};
  MouseButtonPressed = plat::TMouseButton::mbLeft;
  LastKey = 0;
  PenaltyCursorPos = {};
  RunStartTime = {};
  CursorPicture = "Cursor.png";
  CursorHotSpot = {};
  LoadingWindowName = "WLoading";
  LoadingBarName = "WLoading_LPLoading";
  LastLoadingPercent = 0;
}
