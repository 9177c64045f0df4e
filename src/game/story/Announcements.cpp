// The game's announcements: the message and new-task windows and the list of current tasks.
#include <algorithm>
#include <exception>
#include <iterator>
#include <string>
#include <vector>

#include "core/TextConv.h"
#include "core/ZanLogEngine.h"
#include "game/GameStates.h"
#include "game/MainGame.h"
#include "game/MainGameInternal.h"
#include "interface/ZanEffectLabel.h"
#include "interface/ZanForm.h"
#include "interface/ZanInterfaceEngine.h"
#include "interface/ZanResourceStrings.h"

namespace {

constexpr uint8_t UsedItemKind = 4;
constexpr uint8_t NewTaskCaptionKind = 10;
constexpr int32_t TaskListBottom = 455;
constexpr const char* GameConstants = "RSGameConstants";
// A yellow bullet before each task; "•" in UTF-8.
constexpr const char* TaskBullet = "{$FFFF}\xE2\x80\xA2 {/$}";
constexpr const char* TaskSeparator = "{BR 30/}";

const TZanResourceStrings* StringsObject(const TGame& game, const std::string& name) {
  const TZanInterfaceEngine* ui = game.Services.InterfaceEngine;
  return ui != nullptr ? dynamic_cast<const TZanResourceStrings*>(ui->GetObjectByName(name)) : nullptr;
}

// The windows a message opens, bottom of the stack first when both are up.
constexpr const char* MessageWindows[] = {"WMessageWindow", "WNewTask"};

bool IsMessageWindow(const std::string& name) {
  return std::find(std::begin(MessageWindows), std::end(MessageWindows), name) != std::end(MessageWindows);
}

// The message windows on the stack over the window of that name, in stack order; all of them
// for "".
std::vector<std::string> MessagesOver(const TZanInterfaceEngine& ui, const std::string& window) {
  std::vector<std::string> names;
  bool over = window.empty();
  for (const TZanForm* form : ui.ModalList()) {
    if (over && IsMessageWindow(form->Name())) names.push_back(form->Name());
    over = over || form->Name() == window;
  }
  return names;
}

// The task shown when the player holds no quest, by episode.
const char* EpisodeTaskKey(int32_t episode) {
  static constexpr const char* Keys[] = {"Task1", "Task2", "Task3", "Task2", "Task5"};
  return episode >= 0 && episode < 5 ? Keys[episode] : nullptr;
}

}  // namespace

void TGame::ShowMessageWindow(const std::u16string& text, uint8_t mode, uint8_t boundTo) {
  try {
    TZanInterfaceEngine* ui = Services.InterfaceEngine;
    if (ui == nullptr || mode > 2) return;
    std::string caption;
    if (mode == 0) {
      const TZanResourceStrings* strings = StringsObject(*this, GameConstants);
      if (strings == nullptr) throw std::runtime_error("no RSGameConstants");
      caption = Utf16ToUtf8(strings->GetString(Utf16ToCp1251(text)));
    } else {
      caption = Utf16ToUtf8(text);
    }
    const std::string window = mode == 1 ? "WNewTask" : "WMessageWindow";
    ui->SetObjectProperty(window + "_LText", "Caption", caption);
    MessageKey = Utf16ToUtf8(text);
    if (mode != 1) MessageBoundTo = boundTo;
    ui->ShowModal(window);
    if (mode == 1 && Shell != nullptr) Shell->SavePlayer("0", false);
  } catch (const std::exception&) {
    LogEngine().AddError("ShowMessageWindow(" + Utf16ToUtf8(text) + ")");
  }
}

bool TGame::MessageWindowUp(uint8_t kind) const {
  const TZanInterfaceEngine* ui = Services.InterfaceEngine;
  return ui != nullptr && ui->OnStack(kind == NewTaskCaptionKind ? "WNewTask" : "WMessageWindow");
}

// The window's one label holds the message's text, so the message is not shown again but taken
// off the stack and put back on top, where the player answers it.
void TGame::ShowWindowUnderMessages(const std::string& window, bool alone) {
  TZanInterfaceEngine* ui = Services.InterfaceEngine;
  if (ui == nullptr) return;
  const std::vector<std::string> unanswered = MessagesOver(*ui, "");
  if (alone) {
    ui->HideModalList();
  } else if (!unanswered.empty()) {
    ui->HideModal(unanswered.front());
  }
  ui->ShowModal(window);
  for (const std::string& message : unanswered) ui->ShowModal(message);
}

void TGame::CloseWindowUnderMessages(const std::string& window, uint8_t state) {
  TZanInterfaceEngine* ui = Services.InterfaceEngine;
  if (ui == nullptr) return;
  std::vector<std::string> kept = MessagesOver(*ui, window);
  std::erase_if(kept, [&](const std::string& name) { return name == "WMessageWindow" && MessageBoundTo == state; });
  ui->HideModal(window);
  for (const std::string& message : kept) ui->ShowModal(message);
  if (!MessageWindowUp(0)) MessageBoundTo = 0;
}

bool TGame::FillTaskLabel() {
  try {
    if (TopModalWindowName(*this) == "WMessageWindow") return false;
    // In a hidden-object search the list would lie over the things to find (a pointer resting
    // on Hint brought it over the boat's thimble); the search lists its own at the foot.
    if (State == game_state::MiniGame) return false;
    std::vector<std::string> tasks;  // "strings object;key", first occurrence first
    for (const TLevelItem* item : Player.Items) {
      if (item == nullptr || item->GroupHead == 0 || item->Kind == UsedItemKind) continue;
      if (StringsObject(*this, item->QuestCaption1) == nullptr) continue;
      std::string task = item->QuestCaption1 + ";" + item->QuestCaption2;
      if (std::find(tasks.begin(), tasks.end(), task) == tasks.end()) tasks.push_back(std::move(task));
    }
    std::string text;
    for (const std::string& task : tasks) {
      const size_t split = task.find(';');
      const TZanResourceStrings* strings = StringsObject(*this, task.substr(0, split));
      if (!text.empty()) text += TaskSeparator;
      text += TaskBullet;
      text += Utf16ToUtf8(strings->GetString(std::string_view(task).substr(split + 1)));
    }
    if (text.empty()) {
      const TZanResourceStrings* constants = StringsObject(*this, GameConstants);
      const char* key = EpisodeTaskKey(Player.Episode);
      if (constants != nullptr && key != nullptr) text = Utf16ToUtf8(constants->GetString(key));
    }
    if (text.empty()) return false;
    const TZanInterfaceEngine* ui = Services.InterfaceEngine;
    const bool known = ui != nullptr && TaskListLabel >= 0 && TaskListLabel < ui->Count();
    auto* label = known ? dynamic_cast<TZanEffectLabel*>(ui->Objects[static_cast<size_t>(TaskListLabel)].get()) : nullptr;
    if (label == nullptr) throw std::runtime_error("no task label");
    label->SetCaption(text);
    // The list ends at the same line whatever its length.
    label->SetTop(TaskListBottom - label->AutoSizeHeight);
    return true;
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.FillTaskLabel");
    return false;
  }
}

bool TGame::NewTaskWill() {
  if (State == game_state::Butterfly && MiniGameDone.IsSet()) return true;
  if (HOCompleteAt.IsSet()) return true;
  try {
    const std::string top = TopModalWindowName(*this);
    if (top == "WGameComplete" || top == "WNewTask") return true;
  } catch (const std::exception&) {
    LogEngine().AddError("NewTaskWill");
    return false;
  }
  return std::any_of(DelayedCaptions.begin(), DelayedCaptions.end(),
                     [](const TDelayedCaption& caption) { return caption.Kind == NewTaskCaptionKind; });
}
