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

// Asked without the stack's own test, which logs every name it does not find as an error.
bool OnModalStack(const TZanInterfaceEngine& widgets, const std::string& name) {
  const std::vector<TZanForm*>& stack = widgets.ModalList();
  return std::any_of(stack.begin(), stack.end(), [&](const TZanForm* form) { return form->Name() == name; });
}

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

}  // namespace

// Only queued: the save that fails runs inside a handler that goes on to close or change its
// windows, and would close the notice in their stead. The title's and the scene's ticks show it.
void TZanGameEngine::TellPlayer(const std::string& text) { PendingNotices.push_back(text); }

bool TZanGameEngine::NoticeOnScreen() const {
  return ShownNotice.has_value() && InterfaceEngine != nullptr && OnModalStack(*InterfaceEngine, MessageWindow) &&
         ShownText(*InterfaceEngine) == *ShownNotice;
}

// A notice the player did not close was taken away by whatever closed windows after the save
// that raised it, or the game wrote its own message over it: it waits its turn again, first.
void TZanGameEngine::TakeBackUnreadNotice() {
  if (!ShownNotice.has_value() || NoticeOnScreen()) return;
  PendingNotices.insert(PendingNotices.begin(), std::move(*ShownNotice));
  ShownNotice.reset();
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
  TakeBackUnreadNotice();
  if (PendingNotices.empty() || ShownNotice.has_value() || InterfaceEngine == nullptr || !RunGameStarted) return;
  TZanInterfaceEngine& widgets = *InterfaceEngine;
  if (widgets.GetObjectByName(MessageWindow) == nullptr || OnModalStack(widgets, MessageWindow)) return;
  if (!PlayWaitsForPlayer()) return;
  widgets.SetObjectProperty(MessageText, "Caption", PendingNotices.front());
  PendingNotices.erase(PendingNotices.begin());
  widgets.ShowModal(MessageWindow);
  // As the label gives it back, so that the test above compares like with like.
  ShownNotice = ShownText(widgets);
}

bool TZanGameEngine::CloseNotice() {
  TakeBackUnreadNotice();
  if (!NoticeOnScreen() || InterfaceEngine->TopModalName() != MessageWindow) return false;
  InterfaceEngine->HideTopModal();
  ShownNotice.reset();
  ShowPendingNotice();
  return true;
}

// The old files stay whole (every save goes through a temporary file), but what was played
// since the last good save is lost when the game ends: the player hears it once a run.
void TZanGameEngine::ReportSaveFailure(const std::string& fileName, const std::string& reason) {
  if (SaveFailureReported) return;
  SaveFailureReported = true;
  const std::string line = "Cannot save " + fileName + ": " + reason;
  LogEngine().AddError(line);
  std::fprintf(stderr, "%s: %s\n", GameTitle, line.c_str());
  std::fflush(stderr);
  TellPlayer("Your progress cannot be saved in " + CurrentPrefDir + " (" + reason +
             "). Free some space or allow writing there, or this play will be lost when the game ends.");
}

// A notice the player never saw (the game ended during a cut-scene, or right after the save
// that failed) is the last thing said: the window goes first, so a full screen hides no box.
void TZanGameEngine::TellWaitingNoticesAtExit() {
  TakeBackUnreadNotice();
  if (PendingNotices.empty()) return;
  std::string text;
  for (const std::string& notice : PendingNotices) text += (text.empty() ? "" : "\n\n") + notice;
  PendingNotices.clear();
  if (Window != nullptr) Window->Hide();
  plat::ShowMessageBox(GameId.empty() ? GameTitle : GameId, text);
}
