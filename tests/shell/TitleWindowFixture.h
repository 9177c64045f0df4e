// A started main window over the program folder of TitleContent, for the tests of the title,
// players, new game and menu.
#pragma once

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/ZanParser.h"
#include "core/ZanPropertyHolder.h"
#include "effects/ZanFXParticles.h"
#include "effects/ZanEffectLists.h"
#include "game/MainGame.h"
#include "graphics/ZanSurfaceEngine.h"
#include "interface/ZanForm.h"
#include "interface/ZanGrid.h"
#include "interface/ZanInterfaceEngine.h"
#include "interface/ZanResourceStrings.h"
#include "shell/MainUnit.h"
#include "shell/ShellTestSupport.h"
#include "support/TitleContent.h"

class TitleWindowTest : public ShellTest {
protected:
  static constexpr uint32_t RunStart = 4000000000u;  // near the wrap of the tick

  TitleWindowTest() : Content(TitleContentOptions()) {}
  explicit TitleWindowTest(const ShellContentOptions& options) : Content(options) {}

  // The window started as the program does, with the players' list found and the run after
  // the splash screens begun at RunStart.
  TZanGameEngine& Start() {
    TZanGameEngine& window = MakeWindow(Content);
    Clock.SetTick(RunStart);
    window.SetFrameTime(plat::Tick(RunStart));
    window.FormCreate();
    if (window.PlayersGrid == nullptr)
      window.PlayersGrid = dynamic_cast<TZanGrid*>(window.InterfaceEngine->GetObjectByName("WChangePlayer_GPlayers"));
    RunStartTime = plat::Tick(RunStart);
    return window;
  }

  // Frame time and clock at RunStart + ms (wrapping).
  void At(uint32_t ms) {
    Clock.SetTick(RunStart + ms);
    Window->SetFrameTime(plat::Tick(RunStart + ms));
  }

  std::string Top() const {
    const TZanForm* top = Window->InterfaceEngine->GetTopModal();
    return top != nullptr ? top->Name() : "";
  }
  std::string Caption(const std::string& widget) const {
    const TZanVariant value = Window->InterfaceEngine->GetObjectValue(widget, "Caption");
    const std::string* text = std::get_if<std::string>(&value);
    return text != nullptr ? *text : "<none>";
  }
  bool Flag(const std::string& widget, const char* property) const {
    const TZanVariant value = Window->InterfaceEngine->GetObjectValue(widget, property);
    const std::string* text = std::get_if<std::string>(&value);
    return text != nullptr && *text == "True";
  }
  void Type(const std::string& edit, const std::string& text) {
    Window->InterfaceEngine->SetObjectProperty(edit, "Caption", text);
  }
  void Call(const std::string& handler) { ASSERT_TRUE(Window->CallHandler(handler)) << handler; }

  // A player made through the first-player window.
  void AddFirstPlayer(const std::string& name) {
    Type("WYourName_EYourName", name);
    Call("WYourName_BOk_MouseUp");
  }
  void AddPlayer(const std::string& name) {
    Type("WNewPlayer_ENewPlayer", name);
    Call("WNewPlayer_BOk_MouseUp");
  }
  std::vector<std::string> PlayerNames() const {
    std::vector<std::string> names;
    for (int32_t i = 0; i < PlayersHolder->States().GetTag(0)->TagCount(); ++i)
      names.push_back(PlayersHolder->FindStateByIndex(i));
    return names;
  }
  void SelectRow(int32_t row) {
    Window->PlayersGrid->SetPosition(row);
    Call("WChangePlayer_GPlayers_MouseDown");
  }
  static bool PreferenceLogContains(const std::string& text) {
    for (const std::string& line : PreferenceLog())
      if (line.find(text) != std::string::npos) return true;
    return false;
  }
  // An effect template of that name that draws nothing.
  void RegisterTemplate(const std::string& name) {
    auto effect = std::make_unique<TZanParticleEffect>();
    effect->KeyName = name;
    Window->EffectLists->RegisterEffect(std::move(effect), name);
  }
  std::string PlayersFile() const { return PrefDir(Content) + "Players.dat"; }
  // The player Players.dat names current, as the next start reads it: "" when none.
  std::string CurrentPlayerInFile() const {
    TZanParser document;
    document.LoadFromFile(PlayersFile());
    const TZanXMLTag* root = document.GetTag(0);
    const TZanParserAttribute* current = root != nullptr ? root->GetAttributeByName("CurrentState") : nullptr;
    const TZanXMLTag* state = current != nullptr ? root->GetTag(std::atoi(current->Value().c_str())) : nullptr;
    const TZanParserAttribute* name = state != nullptr ? state->GetAttributeByName("Name") : nullptr;
    return name != nullptr ? name->Value() : "";
  }

  ShellContent Content;
};
