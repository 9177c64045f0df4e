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
#include "graphics/ZanFont.h"
#include "interface/ZanForm.h"
#include "interface/ZanInterfaceEngine.h"
#include "interface/ZanLabel.h"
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

// The notice's lines lie inside its label, top to bottom and side to side.
bool LinesFit(const TZanLabel& label) {
  const TZanFont* font = label.Font();
  if (font == nullptr) return true;
  for (const TTextBlock& line : label.Lines())
    if (line.Y < 0 || line.Y + font->Height > label.Height() || line.X < 0 || line.X + line.Width > label.Width())
      return false;
  return true;
}

// The offsets where the UTF-8 text's characters begin, then the text's length.
std::vector<size_t> CharacterStarts(const std::string& text) {
  std::vector<size_t> starts;
  for (size_t i = 0; i < text.size(); ++i)
    if ((static_cast<uint8_t>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
  starts.push_back(text.size());
  return starts;
}

// The first third of the kept characters and the rest from the end: the end names the game's
// own folder, the start whose it is.
std::string MiddleShortened(const std::string& path, const std::vector<size_t>& starts, size_t kept) {
  const size_t count = starts.size() - 1;
  const size_t head = kept / 3;
  return path.substr(0, starts[head]) + "..." + path.substr(starts[count - (kept - head)]);
}

// Puts the notice into the message window's label. A deep preference folder (a long user name, a
// deep XDG_DATA_HOME) ran its lines out of the box and down to the OK button: the folder it
// names is shortened in its middle, as little as lets the lines fit. A notice too long even so
// shows with the folder at its shortest; the log and standard error keep the whole path.
void FitNotice(TZanInterfaceEngine& widgets, const std::string& text, const std::string& folder) {
  widgets.SetObjectProperty(MessageText, "Caption", text);
  auto* label = dynamic_cast<TZanLabel*>(widgets.GetObjectByName(MessageText));
  const size_t at = folder.empty() ? std::string::npos : text.find(folder);
  if (label == nullptr || LinesFit(*label) || at == std::string::npos) return;
  constexpr size_t ShortestKept = 12;
  const std::vector<size_t> starts = CharacterStarts(folder);
  const size_t count = starts.size() - 1;
  if (count <= ShortestKept) return;
  const auto shownKeeping = [&](size_t kept) {
    widgets.SetObjectProperty(MessageText, "Caption",
                              text.substr(0, at) + MiddleShortened(folder, starts, kept) + text.substr(at + folder.size()));
    return LinesFit(*label);
  };
  // A shorter folder never makes more lines: the most kept that fits is searched by halves, a
  // few layouts however long the path.
  size_t best = ShortestKept;
  for (size_t low = ShortestKept + 1, high = count - 1; low <= high;) {
    const size_t kept = low + (high - low) / 2;
    if (shownKeeping(kept)) {
      best = kept;
      low = kept + 1;
    } else {
      high = kept - 1;
    }
  }
  shownKeeping(best);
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
         ShownText(*InterfaceEngine) == ShownNotice->Caption;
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
  if (NoticeStoodMs < ReadingTimeMs(ShownNotice->Caption))
    PendingNotices.insert(PendingNotices.begin(), std::move(ShownNotice->Told));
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
  std::string told = std::move(PendingNotices.front());
  PendingNotices.erase(PendingNotices.begin());
  FitNotice(widgets, told, CurrentPrefDir);
  widgets.ShowModal(MessageWindow);
  // As the label gives it back, so that the test above compares like with like.
  ShownNotice = TShownNotice{std::move(told), ShownText(widgets)};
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
