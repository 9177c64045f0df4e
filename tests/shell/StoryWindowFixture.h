// The main window over TitleContent with the windows of the mini-games, the extras and the
// story added, started in play.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/GameStates.h"
#include "shell/TitleWindowFixture.h"
#include "support/LogCapture.h"

inline ShellContentOptions StoryContentOptions() {
  ShellContentOptions options = TitleContentOptions();
  const auto object = [](const char* kind, const std::string& name, const std::string& parent,
                         const std::string& extra = "") {
    return std::string("<o c=\"") + kind + "\"><p n=\"Name\">" + name + "</p><p n=\"ParentName\">" + parent + "</p>" +
           extra + "</o>\n";
  };
  const std::string page = "<p n=\"Width\">800</p><p n=\"Height\">600</p>";
  std::string more;
  for (const char* form : {"WDialog", "WMessageWindow", "WBook", "WTattoos", "WFreska", "WMiniGameComplete",
                           "WNotebook", "WSkipMiniGame", "WSelectHistory"})
    more += object("TZanForm", form, "None", page);
  more += object("TZanForm", "WNewTask", "None", page + "<p n=\"Picture\">NewTaskWindowWithALongName_0123456789.png</p>");
  more += object("TZanLabel", "WMessageWindow_LText", "WMessageWindow");
  more += object("TZanLabel", "WGame_TFTools_TFItems", "WGame", "<p n=\"Visible\">True</p>");
  more += object("TZanLabel", "WGame_BSkip", "WGame", "<p n=\"Visible\">False</p>");
  more += object("TZanEffectLabel", "WGame_Dialog1", "WGame");
  more += object("TZanGrid", "WSelectHistory_GHistory", "WSelectHistory",
                 "<p n=\"Width\">300</p><p n=\"Height\">400</p><p n=\"RowsHeight\">20</p><p n=\"AddColumns\">;</p>");
  more += object("TZanResourceStrings", "RSGameConstants", "None");
  more += object("TZanResourceStrings", "RSAlpha", "None");
  for (auto& [name, text] : options.PackedFiles)
    if (name == "Gloamcrest.li") text.insert(text.rfind("</ZanInterface>"), more);
  return options;
}

class StoryWindowTest : public TitleWindowTest {
protected:
  StoryWindowTest() : TitleWindowTest(StoryContentOptions()) {}
  explicit StoryWindowTest(const ShellContentOptions& options) : TitleWindowTest(options) {}

  void TearDown() override {
    Hints.reset();
    TitleWindowTest::TearDown();
  }

  // Started afresh, a player made, in play under "WGame".
  void StartInPlay() {
    Hints.reset();
    Window.reset();
    Start();
    Window->ShowTitle(true, true);
    AddFirstPlayer("Ann");
    Window->InterfaceEngine->HideModalList();
    Window->InterfaceEngine->ShowModal("WGame");
    Game->State = game_state::GamePlay;
    Hints.emplace();
  }

  // A scene that is the current one.
  void EnterScene(const std::string& id) {
    TScene scene;
    scene.ID = id;
    scene.Back = "Back_" + id;
    Game->Scenes.push_back(scene);
    Game->CurrentScene = static_cast<int32_t>(Game->Scenes.size()) - 1;
  }

  // Caught from the start of play on, in detail.
  std::optional<LogCapture> Hints;
  int32_t FMarks = 0;

  // Where the log lines written from here on start. The log folds a message that repeats the
  // one before, so each mark writes a line of its own.
  size_t Mark() {
    LogEngine().AddMessage("mark " + std::to_string(++FMarks));
    return Hints->Messages().size();
  }
  // Runs the handler by name with the frame time and the live tick at RunStart + ms.
  void RunAt(const std::string& handler, uint32_t ms = 0) {
    At(ms);
    Call(handler);
  }
  // A handler of the window's that records that it ran.
  void Record(const std::string& handler, std::vector<std::string>& ran) {
    Window->Handlers.Add(handler, [&ran, handler] { ran.push_back(handler); });
  }
  void Press(uint16_t key, bool testing) {
    Window->TestingMode = testing ? TestingModeCode : 0;
    LastKey = key;
    Window->ExecMethod(THandlerKind::KeyDown);
  }
  // A grey picture of 800 x 600, with an opaque alpha plane when asked.
  void Picture(const std::string& name, uint8_t grey, bool alpha = false) {
    TZanSurfaceEngine& surfaces = *Window->SurfaceEngine;
    if (surfaces.GetSurfaceIndexByName(name) >= 0) surfaces.DeleteSurface(name);
    surfaces.CreateSurface(name, 800, 600, "", 0, alpha, 255);
    surfaces.FillSurfaceByValue(name, grey);
  }
  // The grey (red byte) of the frame at (x, y).
  uint8_t FrameAt(int32_t x, int32_t y) const {
    const TZanSurface* frame = Window->SurfaceEngine->FindSurface("MemorySurface");
    return frame->Pixels[(static_cast<size_t>(y) * frame->Width + x) * 3];
  }
};
