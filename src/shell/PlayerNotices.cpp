// Telling the player about their own files: a damaged one set aside, a save that could not be
// written. The texts wait for a moment the game's message window can take them; what is still
// waiting when the game ends goes into a message box.
#include <algorithm>
#include <cstdio>
#include <iterator>
#include <variant>
#include <vector>

#include "core/ZanLogEngine.h"
#include "game/GameStates.h"
#include "game/MainGame.h"
#include "interface/ZanForm.h"
#include "interface/ZanInterfaceEngine.h"
#include "platform/Display.h"
#include "platform/MessageBox.h"
#include "shell/MainUnit.h"
#include "shell/ShellHandlers.h"
#include "shell/ZanGameEngine.h"

namespace {

constexpr const char* MessageWindow = "WMessageWindow";
constexpr const char* MessageText = "WMessageWindow_LText";

// A slow reader's pace, about 17 characters a second, and never less than the floor: even the
// shortest notice takes a moment to notice, look at and take in.
constexpr uint32_t ReadingFloorMs = 2000;
constexpr uint32_t ReadingMsPerCharacter = 60;
// A longer gap between two frames means the frames stopped (the focus went elsewhere, the
// window was hidden): nobody read meanwhile.
constexpr uint32_t LongestFrameGapMs = 250;

std::string ShownText(TZanInterfaceEngine& widgets) {
  const TZanVariant caption = widgets.GetObjectValue(MessageText, "Caption");
  const std::string* text = std::get_if<std::string>(&caption);
  return text != nullptr ? *text : std::string();
}

// The screens that stand still until the player acts: the title, a scene, the hidden-object and
// puzzle screens, the map, the book and the scroll. A cut-scene, the splash screens and the
// story player run on by themselves and would run on under the notice.
bool PlayWaitsIn(uint8_t state) {
  using namespace game_state;
  constexpr uint8_t waiting[] = {Title,  GamePlay,  MiniGame,   Map,      Book,       Tattoos,  Puzzle3,
                                 Bells,  Puzzle2,   BrokenLift, CardGame, CardsField, Lanterns, Maneken,
                                 Puzzle, Butterfly, Flashlight, Notebook, Picture,    Fly,      Freska};
  return std::find(std::begin(waiting), std::end(waiting), state) != std::end(waiting);
}

uint32_t ReadingTimeMs(const std::string& text) {
  uint32_t characters = 0;
  for (const char byte : text) characters += (static_cast<uint8_t>(byte) & 0xC0) != 0x80;  // UTF-8 lead bytes
  return std::max(ReadingFloorMs, characters * ReadingMsPerCharacter);
}

// Each notice says what is at stake in its own file.
std::string SaveFailureNotice(TZanGameEngine::TSavedFile file, const std::string& folder, const std::string& reason) {
  const std::string where =
      " cannot be saved in " + folder + " (" + reason + "). Free some space or allow writing there, or ";
  switch (file) {
    case TZanGameEngine::TSavedFile::Options:
      return "Your options" + where + "the options you set will be lost when the game ends.";
    case TZanGameEngine::TSavedFile::Players:
      return "Your progress" + where + "this play will be lost when the game ends.";
    case TZanGameEngine::TSavedFile::HighScores:
      return "The high scores" + where + "the changes to the score tables will be lost when the game ends.";
  }
  return {};
}

}  // namespace

// Only queued: the save that fails runs inside a handler that goes on to close or change its
// windows, and would close the notice in their stead. The title's and the scene's ticks show it.
void TZanGameEngine::TellPlayer(const std::string& text) { PendingNotices.push_back(text); }

bool TZanGameEngine::NoticeOnScreen() const {
  return ShownNotice.has_value() && InterfaceEngine != nullptr && InterfaceEngine->OnStack(MessageWindow) &&
         ShownText(*InterfaceEngine) == *ShownNotice;
}

// Frame by frame, and only while the notice is the window on top: under a pause opened over it,
// or while frames stop, nobody reads it.
void TZanGameEngine::CountNoticeReading() {
  const bool onTop = NoticeOnScreen() && InterfaceEngine->TopModalName() == MessageWindow;
  const plat::Tick now = GetTickTime();
  if (onTop && NoticeCountedAt.IsSet())
    NoticeStoodMs += std::min(plat::ElapsedMs(now, NoticeCountedAt.At()), LongestFrameGapMs);
  NoticeCountedAt = onTop ? plat::DueTick(now) : plat::DueTick();
}

// Gone from the screen without the player's answer, the notice is told only when it stood long
// enough to be read; otherwise it waits its turn again, first.
void TZanGameEngine::WithdrawShownNotice() {
  if (!ShownNotice.has_value()) return;
  if (NoticeStoodMs < ReadingTimeMs(*ShownNotice))
    PendingNotices.insert(PendingNotices.begin(), std::move(*ShownNotice));
  ShownNotice.reset();
  NoticeCountedAt.Clear();
}

// Taken away by whatever closed windows after the save that raised it, or the game wrote its
// own message over it.
void TZanGameEngine::TakeBackUnreadNotice() {
  if (!ShownNotice.has_value() || NoticeOnScreen()) return;
  WithdrawShownNotice();
}

// The screen stands alone: nothing the player must answer first is open over it.
bool TZanGameEngine::PlayWaitsForPlayer() const {
  if (Game == nullptr || InterfaceEngine == nullptr || !PlayWaitsIn(Game->State)) return false;
  const std::vector<TZanForm*>& stack = InterfaceEngine->ModalList();
  if (stack.size() != 1) return false;
  const std::string& top = stack.front()->Name();
  return top != LoadingWindow() && top != "WLoading";
}

// Never over the loading screen, and never over the game's own message, whose text the
// window's one label holds.
void TZanGameEngine::ShowPendingNotice() {
  CountNoticeReading();
  TakeBackUnreadNotice();
  if (PendingNotices.empty() || ShownNotice.has_value() || InterfaceEngine == nullptr || !RunGameStarted) return;
  TZanInterfaceEngine& widgets = *InterfaceEngine;
  if (widgets.GetObjectByName(MessageWindow) == nullptr || widgets.OnStack(MessageWindow)) return;
  if (!PlayWaitsForPlayer()) return;
  widgets.SetObjectProperty(MessageText, "Caption", PendingNotices.front());
  PendingNotices.erase(PendingNotices.begin());
  widgets.ShowModal(MessageWindow);
  // As the label gives it back, so that the test above compares like with like.
  ShownNotice = ShownText(widgets);
  NoticeStoodMs = 0;
  NoticeCountedAt = GetTickTime();
}

bool TZanGameEngine::CloseNotice() {
  TakeBackUnreadNotice();
  if (!NoticeOnScreen() || InterfaceEngine->TopModalName() != MessageWindow) return false;
  InterfaceEngine->HideTopModal();
  ShownNotice.reset();
  ShowPendingNotice();
  return true;
}

// The old files stay whole (every save goes through a temporary file), but what changed since
// the last good save of a file is lost when the game ends: the player hears it once a run for
// each file, in words that say what that file keeps.
void TZanGameEngine::ReportSaveFailure(TSavedFile file, const std::string& fileName, const std::string& reason) {
  bool& reported = SaveFailureReported[static_cast<size_t>(file)];
  if (reported) return;
  reported = true;
  const std::string line = "Cannot save " + fileName + ": " + reason;
  LogEngine().AddError(line);
  std::fprintf(stderr, "%s: %s\n", GameTitle, line.c_str());
  std::fflush(stderr);
  TellPlayer(SaveFailureNotice(file, CurrentPrefDir, reason));
}

// A notice the player never saw (the game ended during a cut-scene, or right after the save
// that failed), or one on screen too briefly to be read, is the last thing said: the window goes
// first, so a full screen hides no box.
void TZanGameEngine::TellWaitingNoticesAtExit() {
  CountNoticeReading();
  WithdrawShownNotice();
  if (PendingNotices.empty()) return;
  std::string text;
  for (const std::string& notice : PendingNotices) text += (text.empty() ? "" : "\n\n") + notice;
  PendingNotices.clear();
  if (Window != nullptr) Window->Hide();
  plat::ShowMessageBox(GameId.empty() ? GameTitle : GameId, text);
}
