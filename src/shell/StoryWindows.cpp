// The story's screens: a scripted scene playing (History), the story book with its page turns
// (Book), the tattoo scroll (Tattoos), the cut-scene skip button, the OK buttons of the message
// and new-task windows, and the scripted-scene viewer that "-c" opens in place of the title.
#include <sys/stat.h>

#include <algorithm>
#include <string>

#include "core/Numbers.h"
#include "core/TextConv.h"
#include "core/TextUtils.h"
#include "core/ZanLogEngine.h"
#include "core/ZanParser.h"
#include "effects/ZanEffectLists.h"
#include "effects/ZanFXParticles.h"
#include "game/DueTime.h"
#include "game/GameStates.h"
#include "game/MainGame.h"
#include "graphics/ZanSurfaceEngine.h"
#include "interface/ZanForm.h"
#include "interface/ZanGrid.h"
#include "interface/ZanInterfaceEngine.h"
#include "interface/ZanResourceStrings.h"
#include "platform/Paths.h"
#include "shell/FrameSteps.h"
#include "shell/MainUnit.h"
#include "shell/ShellHandlers.h"

namespace shell_handlers {

namespace {

constexpr int32_t PrologueEnd = 1000;
constexpr int32_t SlideShowEnd = 2000;
constexpr uint32_t PageTurnMs = 750;
constexpr uint32_t PanelButtonBackMs = 1200;
constexpr uint32_t InPlayDialogueDelay = 500;
constexpr int32_t LastEpisode = 4;
constexpr size_t ResourceNameLimit = 32;

// The History handlers need a running script; without one the step is left out and said so.
TZanHistory* RunningScript(const char* handler) {
  if (Game->History == nullptr)
    LogEngine().AddWarning(std::string("TZanGameEngine.") + handler + " - no script is running");
  return Game->History.get();
}

// The current scene's background, opaque, as the backdrop of the book and the scroll.
void SceneBackdrop(TZanGameEngine& window) {
  const int32_t scene = Game->CurrentScene;
  if (CurrentSceneId() == nullptr) return;
  window.SurfaceEngine->DrawFlat(Game->Scenes[static_cast<size_t>(scene)].Back, FrameSurface, 0, 0, nullptr, false, 0);
}

void DrawMemorySurface_History(TZanGameEngine& window) {
  window.SurfaceEngine->FillSurfaceByValue(FrameSurface, 0);
  if (TZanHistory* script = RunningScript("_DrawMemorySurface_History")) script->Draw(FrameSurface);
  window.InterfaceEngine->Draw();
}

// Due story events first, then the script; a finished script hands over to the story (once,
// whatever its row does to the state), to the viewer's list or to the title.
void TickTimer_History(TZanGameEngine& window) {
  const plat::Tick now = window.FrameTime();
  StartDueScriptAndEpisode(now);
  TZanHistory* script = RunningScript("_TickTimer_History");
  if (script == nullptr) return;
  script->Tick(now);
  if (!script->Finished) return;
  if (Game->FromExtrasMenu == 0) {
    if (script->AfterDialogDone) return;
    // Set first: the row may replace the player.
    script->AfterDialogDone = true;
    Game->EventAfterDialog(script->FileName);
  } else if (HistoryViewerMode)
    window.ShowHistoryList();
  else
    window.ShowTitle(true, false);
}

void MouseDown_History(TZanGameEngine&) {
  if (TZanHistory* script = RunningScript("_MouseDown_History")) script->Click();
}

// The letter tiles lie above the scroll window and under a message over it ("Letters found"):
// the slots' faint hint letters would show inside the message.
void DrawMemorySurface_Tattoos(TZanGameEngine& window) {
  SceneBackdrop(window);
  TZanInterfaceEngine& widgets = *window.InterfaceEngine;
  if (widgets.TopModalName() == "WMessageWindow") {
    widgets.DrawBelowTop();
    Game->DrawScrollLetters(FrameSurface);
    widgets.DrawTop();
  } else {
    widgets.Draw();
    Game->DrawScrollLetters(FrameSurface);
  }
  RunList(window, "Scroll");
}

void TickTimer_Tattoos(TZanGameEngine& window) { Game->TickTattoos(window.FrameTime()); }
void MouseDown_Tattoos(TZanGameEngine&) { Game->MouseDownInTattoos(); }

// The episode's tattoo word counts as completed; the last episode has two.
void KeyDown_Tattoos(TZanGameEngine& window) {
  if (!window.TestingModeOn() || LastKey != plat::VkF1) return;
  const int32_t episode = Game->Player.Episode;
  Game->CreateCompleteScroll(static_cast<uint32_t>(episode));
  if (episode == LastEpisode) Game->CreateCompleteScroll(LastEpisode + 1);
}

void DrawMemorySurface_Book(TZanGameEngine& window) {
  SceneBackdrop(window);
  Game->DrawBook(FrameSurface);
  RunList(window, "Book");
  window.InterfaceEngine->Draw();
}

void TickTimer_Book(TZanGameEngine& window) { Game->TickBook(window.FrameTime()); }

// The prologue and the slide show jump to their ends; a script jumps to its last action.
void WDialog_BSkip_MouseUp(TZanGameEngine& window) {
  int32_t& step = Game->SequenceStep;
  if (step > 0) {
    if (step < PrologueEnd)
      step = PrologueEnd;
    else if (step < SlideShowEnd)
      step = SlideShowEnd;
    Game->SequenceDue = window.FrameTime();
  }
  if (Game->History != nullptr && Game->History->CurrentAction >= 0) Game->History->SkipToLast();
}

// An effect of the template's own name in the list from the frame time, its texture redirected.
void AddClosingEffect(TZanGameEngine& window, const std::string& effect, const std::string& list,
                      const std::string& texture) {
  TZanEffectLists& lists = *window.EffectLists;
  lists.AddEffectToList(effect, list, effect, window.FrameTime(), 0, 0);
  lists.SetResourceForEffectFromList(effect, list, "Picture", texture);
}

}  // namespace

// The scroll rolls shut in the scene and its panel button returns a little later. The game
// also runs this when the scroll closes by itself, when the letter count's message may lie over
// it: the scroll goes, and the message with it, not the message alone. A message of play's that
// lies over the scroll stays for the player to answer.
void WTattoos_BClose_MouseUp(TZanGameEngine& window) {
  Game->CloseWindowUnderMessages("WTattoos", game_state::Tattoos);
  Game->State = Game->PrevState;
  if (const std::string* list = SceneListName("Game2_")) {
    const std::string name = *list;
    AddClosingEffect(window, "efPanelCloseScroll.xml", name, "TatoosScroll.png");
    window.EffectLists->UpdateEffectList(name, window.GetTickTime());
  }
  Game->ScrollButtonAt = window.FrameTime() + PanelButtonBackMs;
}

namespace {

// The frame's tick names a turn's effect and picture; a second turn in the same frame takes a
// number after it, or it would overwrite the first one's picture and get no effect of its own.
std::string TurnStamp(plat::Tick frame) {
  const std::string base = UIntToStr(frame.Ms());
  std::string stamp = base;
  const auto queued = [&stamp](const TBookTurn& turn) { return turn.EffectName == "ChangePage_" + stamp; };
  for (int32_t k = 2; std::any_of(Game->PageTurns.begin(), Game->PageTurns.end(), queued); ++k)
    stamp = base + "_" + IntToStr(k);
  return stamp;
}

// A turn of two pages from the last queued turn's page: the new spread is drawn onto a copy of
// the frame, which the turning effect shows until the book's tick completes the turn.
void TurnPage(TZanGameEngine& window, bool forward) {
  const int32_t from = Game->PageTurns.empty() ? Game->BookPage : Game->PageTurns.back().TargetPage;
  const int32_t pages = static_cast<int32_t>(Game->Player.BookPages.size());
  if (forward ? pages - from <= 2 : from <= 0) return;
  const std::string stamp = TurnStamp(window.FrameTime());
  TBookTurn turn;
  turn.TargetPage = from + (forward ? 2 : -2);
  turn.EffectName = "ChangePage_" + stamp;
  turn.SurfaceName = "Book_Page" + stamp;
  turn.DueAt = window.GetTickTime() + PageTurnMs;
  Game->PageTurns.push_back(turn);

  TZanEffectLists& lists = *window.EffectLists;
  TZanSurfaceEngine& surfaces = *window.SurfaceEngine;
  lists.AddEffectToList(turn.EffectName, "Book", forward ? "efNextPage.xml" : "efPrevPage.xml", window.FrameTime(), 0, 0);
  const int32_t shown = Game->BookPage;
  Game->BookPage = turn.TargetPage;
  if (surfaces.GetSurfaceIndexByName(turn.SurfaceName) >= 0) surfaces.DeleteSurface(turn.SurfaceName);
  surfaces.CreateSurfaceAsCopy(turn.SurfaceName, FrameSurface);
  Game->DrawBook(turn.SurfaceName);
  // The frame has no alpha plane, so its copy gets one, opaque: the turning effect blends the
  // picture by it, and a faint plane would leave the turn unseen.
  if (TZanSurface* picture = surfaces.FindSurface(turn.SurfaceName); picture != nullptr && !picture->HasAlpha())
    picture->Alpha.resize(picture->Pixels.size());
  surfaces.FillAlphaChannelByValue(turn.SurfaceName, 255, nullptr);
  lists.SetResourceForEffectFromList(turn.EffectName, "Book", "Picture", turn.SurfaceName);
  Game->BookPage = shown;
  if (SoundEngine != nullptr) SoundEngine->AddSoundEffect("TurnPage", SoundVolume, {}, false, 0, 0, 0, 0, 0, -1);
}

void WBook_BPrev_MouseUp(TZanGameEngine& window) { TurnPage(window, false); }
void WBook_BNext_MouseUp(TZanGameEngine& window) { TurnPage(window, true); }

// After the game was completed the book leads to the title with the player reset; otherwise it
// closes onto the scene with its closing effect, and the panel button returns a little later.
void WBook_BClose_MouseUp(TZanGameEngine& window) {
  // The book's tick lands turns only while the book is open: a turn left queued would go on
  // sliding over the scene, whose screen runs the book's list too, and land over the spread the
  // next opening chooses.
  Game->FinishPageTurns();
  if (Game->GameCompleted != 0) {
    window.ClearGamePlayer();
    window.ShowTitle(true, false);
    return;
  }
  window.InterfaceEngine->HideModalList();
  window.InterfaceEngine->ShowModal("WGame");
  Game->State = Game->PrevState;
  TZanSurfaceEngine& surfaces = *window.SurfaceEngine;
  if (surfaces.GetSurfaceIndexByName("Book_Page") >= 0) surfaces.DeleteSurface("Book_Page");
  surfaces.CreateSurfaceAsCopy("Book_Page", "BookWindow.png");
  Game->DrawBook("Book_Page");
  AddClosingEffect(window, "efPanelCloseBook.xml", "Book", "Book_Page");
  Game->BookButtonAt = window.FrameTime() + PanelButtonBackMs;
}

// The tutorial's messages that lead on to another; "" for the others.
const char* NextTutorialMessage(const std::string& key) {
  if (key == "Game0_0") return "Hint1";
  if (key == "Hint2") return "Hint3";
  return "";
}

void WMessageWindow_BOK_MouseUp(TZanGameEngine& window) {
  if (window.CloseNotice()) return;
  TZanInterfaceEngine& widgets = *window.InterfaceEngine;
  widgets.HideTopModal();
  Game->MessageBoundTo = 0;
  if (Game->GameCompleted != 0) Game->StartHistory("Final", true);
  const std::string next = NextTutorialMessage(Game->MessageKey);
  if (!next.empty()) {
    widgets.ShowModal("WMessageWindow");
    std::string text;
    if (const auto* table = dynamic_cast<const TZanResourceStrings*>(widgets.GetObjectByName("RSGameConstants")))
      text = Utf16ToUtf8(table->GetString(next));
    widgets.SetObjectProperty("WMessageWindow_LText", "Caption", text);
    Game->MessageKey = next;
  } else if (Game->MessageKey == "Hint1") {
    Game->MessageKey.clear();
  }
}

// The window's closing effect shows the window's own picture.
void GiveNewTaskPictureToClosingEffect(TZanGameEngine& window) {
  TZanInterfaceEngine& widgets = *window.InterfaceEngine;
  TZanParticleEffect* closing = window.EffectLists->GetEffectTemplate("efCloseM.xml");
  if (widgets.GetObjectByName("WNewTask") == nullptr || closing == nullptr) return;
  TZanParticleSystem* system = closing->GetParticleSystemCount() > 0 ? closing->GetParticleSystem(0) : nullptr;
  if (system == nullptr) {
    LogEngine().AddWarning("TZanGameEngine.WNewTask_BOK_MouseUp - efCloseM.xml has no particle system");
    return;
  }
  const TZanVariant picture = widgets.GetObjectValue("WNewTask", "Picture");
  if (const std::string* name = std::get_if<std::string>(&picture)) system->Resource = name->substr(0, ResourceNameLimit);
}

// The item that opened the window gets its consequence now.
void WNewTask_BOK_MouseUp(TZanGameEngine& window) {
  window.InterfaceEngine->HideTopModal();
  const std::string& event = Game->PendingItemEvent;
  const auto dialogue = [&](int32_t step) {
    Game->SequenceStep = step;
    Game->SequenceDue = window.FrameTime() + InPlayDialogueDelay;
  };
  if (event == "Item_S2_ShivaArt")
    Game->EventAfterItem_S2_ShivaArt();
  else if (event == "Zone_S4_6_Door")
    dialogue(2236);
  else if (event == "Zone_S4_8_Bird")
    dialogue(2268);
  Game->PendingItemEvent.clear();
  GiveNewTaskPictureToClosingEffect(window);
}

// Under "-c" the program only lists and plays the scripts of the History folder.
void WSelectHistory_BPlay_MouseUp(TZanGameEngine& window) {
  Guarded("WSelectHistory_BPlay_MouseUp", [&] {
    if (window.HistoryGrid == nullptr) return;
    std::string name;
    window.HistoryGrid->GetSelectedText(name);
    if (name.empty()) return;
    const std::string folder = plat::ResolvePath(window.ExeDir + "History/" + name) + "/";
    const std::string stringsFile = plat::ResolvePath(folder + "RS" + name + ".txt");
    auto* table = dynamic_cast<TZanResourceStrings*>(window.InterfaceEngine->GetObjectByName("RS" + name));
    if (table != nullptr && plat::FileExists(stringsFile)) {
      table->Clear();
      table->FromFileFolder = false;
      table->SetAddStringsFromFile(stringsFile);
    }
    Game->StartHistory(name, false);
    std::string files;
    GetFileListByMask(folder, "ef*.xml", files);
    window.EffectLists->LoadEffectsFromFiles(files, folder);
    window.EffectLists->CreateSurfacesForAllEffectsFromFiles(folder);
    for (const char* mask : {"*.jpg", "*.png"}) {
      GetFileListByMask(folder, mask, files);
      for (const std::string& file : SplitLines(files)) {
        if (mask[2] == 'j')
          window.SurfaceEngine->CreateSurfaceByJPGFromFile(file, folder + file);
        else
          window.SurfaceEngine->CreateSurfaceByPNGFromFile(file, folder + file);
      }
    }
    Game->FromExtrasMenu = 1;
  });
}

}  // namespace

void StartDueScriptAndEpisode(plat::Tick now) {
  if (Game->PendingHistoryAt.HasPassed(now)) {
    Game->PendingHistoryAt = {};
    Game->StartHistory(Game->PendingHistory, true);
  }
  if (Game->EpisodeStartAt.HasPassed(now)) {
    Game->EpisodeStartAt.Clear();
    Game->StartGame(Game->EpisodeToStart);
  }
}

}  // namespace shell_handlers

using namespace shell_handlers;

void TZanGameEngine::ShowHistoryList() {
  InterfaceEngine->HideModalList();
  InterfaceEngine->ShowModal("WSelectHistory");
  if (const auto* form = dynamic_cast<const TZanForm*>(InterfaceEngine->GetObjectByName("WSelectHistory")))
    CreateSurfaceFromFileOrFileFolderByString(form->GetChildPictureNames(), false);
  FillSelectHistory();
  Game->State = game_state::Title;
}

// Plain folders only: no link, no name starting with a dot, none the owner may not write.
void TZanGameEngine::FillSelectHistory() {
  Guarded("FillSelectHistory", [&] {
    if (HistoryGrid == nullptr) return;
    HistoryGrid->ClearRows();
    const std::string folder = plat::ResolvePath(ExeDir + "History") + "/";
    std::vector<plat::FolderEntry> entries;
    if (!plat::ListFolder(folder, entries)) return;
    for (const plat::FolderEntry& entry : entries) {
      if (!entry.IsFolder || entry.IsLink || entry.Name.front() == '.') continue;
      struct stat status {};
      if (::stat((folder + entry.Name).c_str(), &status) != 0 || (status.st_mode & S_IWUSR) == 0) continue;
      // The name goes into the cell syntax as an attribute value: a double quote in it would end the row.
      HistoryGrid->SetAddCells("Text=\"" + EncodeEntities(entry.Name) + "\";");
    }
    HistoryGrid->SetPosition(0);
  });
}

void TZanGameEngine::RegisterStoryHandlers() {
  PublishStateHandler(*this, SHELL_HANDLER(DrawMemorySurface_History));
  PublishStateHandler(*this, SHELL_HANDLER(TickTimer_History));
  PublishStateHandler(*this, SHELL_HANDLER(MouseDown_History));
  PublishStateHandler(*this, SHELL_HANDLER(DrawMemorySurface_Tattoos));
  PublishStateHandler(*this, SHELL_HANDLER(TickTimer_Tattoos));
  PublishStateHandler(*this, SHELL_HANDLER(MouseDown_Tattoos));
  PublishStateHandler(*this, SHELL_HANDLER(KeyDown_Tattoos));
  PublishStateHandler(*this, SHELL_HANDLER(DrawMemorySurface_Book));
  PublishStateHandler(*this, SHELL_HANDLER(TickTimer_Book));
  Publish(*this, SHELL_HANDLER(WDialog_BSkip_MouseUp));
  Publish(*this, SHELL_HANDLER(WTattoos_BClose_MouseUp));
  Publish(*this, SHELL_HANDLER(WBook_BPrev_MouseUp));
  Publish(*this, SHELL_HANDLER(WBook_BNext_MouseUp));
  Publish(*this, SHELL_HANDLER(WBook_BClose_MouseUp));
  Publish(*this, SHELL_HANDLER(WMessageWindow_BOK_MouseUp));
  Publish(*this, SHELL_HANDLER(WNewTask_BOK_MouseUp));
  Publish(*this, SHELL_HANDLER(WSelectHistory_BPlay_MouseUp));
  Publish(*this, "WSelectHistory_BQuit_MouseUp", WTitle_BQuit_MouseUp);
}
