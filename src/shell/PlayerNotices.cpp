// Telling the player about their own files: a damaged one set aside, a save that could not be
// written. The texts wait for a moment the game's message window can take them.
#include <cstdio>

#include "core/ZanLogEngine.h"
#include "interface/ZanInterfaceEngine.h"
#include "shell/MainUnit.h"
#include "shell/ShellHandlers.h"
#include "shell/ZanGameEngine.h"

namespace {

constexpr const char* MessageWindow = "WMessageWindow";

}  // namespace

void TZanGameEngine::TellPlayer(const std::string& text) {
  PendingNotices.push_back(text);
  ShowPendingNotice();
}

// Never over the loading screen, and never over the game's own message, whose text the
// window's one label holds.
void TZanGameEngine::ShowPendingNotice() {
  if (PendingNotices.empty() || NoticeOnScreen || InterfaceEngine == nullptr || !RunGameStarted) return;
  if (InterfaceEngine->GetObjectByName(MessageWindow) == nullptr || InterfaceEngine->IsModal(MessageWindow)) return;
  const std::string top = InterfaceEngine->TopModalName();
  if (top.empty() || top == LoadingWindow() || top == "WLoading") return;
  InterfaceEngine->SetObjectProperty(std::string(MessageWindow) + "_LText", "Caption", PendingNotices.front());
  PendingNotices.erase(PendingNotices.begin());
  InterfaceEngine->ShowModal(MessageWindow);
  NoticeOnScreen = true;
}

bool TZanGameEngine::CloseNotice() {
  if (!NoticeOnScreen || InterfaceEngine->TopModalName() != MessageWindow) return false;
  InterfaceEngine->HideTopModal();
  NoticeOnScreen = false;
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
