// A started main window in play: the title's program folder with the game screen's widgets
// (close, tutorial dialog), the completion window and the map, for the tests of the play
// screens, their buttons and the move effect.
#pragma once

#include <string>

#include "shell/TitleWindowFixture.h"

inline ShellContentOptions GamePlayContentOptions() {
  ShellContentOptions options = TitleContentOptions();
  std::string widgets;
  for (const char* widget : {"WGame_BClose", "WGame_BSkipDialog", "WGame_BSkipTutorial", "WGame_BNext", "WGame_IENext",
                             "WGame_LDialog1", "WGame_LDialogPicture1"})
    widgets += std::string("<o c=\"TZanLabel\"><p n=\"Name\">") + widget +
               "</p><p n=\"ParentName\">WGame</p><p n=\"Visible\">True</p></o>\n";
  for (const char* form : {"WHOComplete", "WMap", "WMessageWindow"})
    widgets += std::string("<o c=\"TZanForm\"><p n=\"Name\">") + form +
               "</p><p n=\"ParentName\">None</p><p n=\"Width\">800</p><p n=\"Height\">600</p></o>\n";
  for (auto& [name, bytes] : options.PackedFiles)
    if (name == "Gloamcrest.li") bytes.insert(bytes.rfind("</ZanInterface>"), widgets);
  return options;
}

class GamePlayTest : public TitleWindowTest {
protected:
  GamePlayTest() : TitleWindowTest(GamePlayContentOptions()) {}

  // Started and in state GamePlay under "WGame", at RunStart.
  void StartInPlay(uint8_t state = 1) {
    Start();
    Window->InterfaceEngine->HideModalList();
    Window->InterfaceEngine->ShowModal("WGame");
    Game->State = state;
    Window->FillArrayOfAdressMetods();
  }
  // Scenes with these IDs, the first current.
  void AddScenes(std::initializer_list<const char*> ids) {
    for (const char* id : ids) {
      TScene scene;
      scene.ID = id;
      Game->Scenes.push_back(std::move(scene));
    }
    Game->CurrentScene = 0;
  }
  void PressKey(uint16_t key) {
    LastKey = key;
    Window->ExecMethod(THandlerKind::KeyDown);
  }
  void PressMouse(plat::TMouseButton button) {
    MouseButtonPressed = button;
    Window->ExecMethod(THandlerKind::MouseDown);
  }
  void DrawFrame() { Window->ExecMethod(THandlerKind::DrawMemorySurface); }
  const TZanSurface& Surface(const std::string& name) const { return *Window->SurfaceEngine->FindSurface(name); }
  uint8_t Red(const std::string& surface, int32_t x, int32_t y) const {
    return Surface(surface).Pixels[(static_cast<size_t>(y) * 800 + x) * 3];
  }
  // The whole colour plane of surface in one grey level.
  void Fill(const std::string& surface, uint8_t value) { Window->SurfaceEngine->FillSurfaceByValue(surface, value); }
};
