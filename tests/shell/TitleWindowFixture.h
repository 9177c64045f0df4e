// A started main window over a program folder whose interface holds the title, the player,
// new-game and menu windows, with a players template of the keys those windows read, a title
// picture and a chapter picture: for the tests of the title, players, new game and menu.
#pragma once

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
#include "support/PictureWriter.h"

namespace title_fixture {

inline std::string Form(const std::string& name, const std::string& extra = "") {
  return "<o c=\"TZanForm\"><p n=\"Name\">" + name + "</p><p n=\"ParentName\">None</p><p n=\"Width\">800</p>" +
         "<p n=\"Height\">600</p>" + extra + "</o>\n";
}

inline std::string Label(const std::string& name, const std::string& parent, const std::string& extra = "") {
  return "<o c=\"TZanLabel\"><p n=\"Name\">" + name + "</p><p n=\"ParentName\">" + parent + "</p>" + extra + "</o>\n";
}

// Until the edit widget exists, a label stands in for a name field: both keep their text as
// the property Caption.
inline std::string Edit(const std::string& name, const std::string& parent) { return Label(name, parent); }

inline std::string InterfaceFile() {
  std::string li = "<ZanInterface Version=\"1\">\n"
                   "<o c=\"TZanDefaults\"><p n=\"DefLine\">TZanLabel;Visible;True</p></o>\n";
  li += Form("WLoading") + Form("WLoadingLevel") + Label("WLoadingLevel_LLoading", "WLoadingLevel");
  li += Form("WTitle", "<p n=\"Picture\">Title.jpg</p>");
  for (const char* widget : {"WTitle_BPlay2", "WTitle_LWelcome", "WTitle_BPlayMovie", "WTitle_BStatistics",
                             "WTitle_LChain1", "WTitle_LChain2", "WTitle_LLockOnUltimate", "WTitle_BEnterKey"})
    li += Label(widget, "WTitle", "<p n=\"Visible\">True</p>");
  li += Form("WYourName") + Edit("WYourName_EYourName", "WYourName");
  li += Form("WChangePlayer") +
        "<o c=\"TZanGrid\"><p n=\"Name\">WChangePlayer_GPlayers</p><p n=\"ParentName\">WChangePlayer</p>"
        "<p n=\"Width\">300</p><p n=\"Height\">400</p><p n=\"RowsHeight\">20</p><p n=\"AddColumns\">;</p></o>\n" +
        Label("WChangePlayer_LLevelCount", "WChangePlayer") + Label("WChangePlayer_LMoneyCount", "WChangePlayer");
  li += Form("WNewPlayer") + Edit("WNewPlayer_ENewPlayer", "WNewPlayer");
  li += Form("WRenamePlayer") + Edit("WRenamePlayer_EPlayerName", "WRenamePlayer");
  for (const char* window : {"WDelete", "WNameExist", "WDifficultyLevel", "WContinue", "WPlayNewGame", "WOnceMorePlay",
                             "WSelectMiniGame", "WGameMenu", "WExitToMainMenu", "WSurvey", "WBeforeLevel", "WCredits"})
    li += Form(window);
  for (const char* widget : {"WGameMenu_BSkip", "WGameMenu_BReplay", "WGameMenu_BCardsField"})
    li += Label(widget, "WGameMenu", "<p n=\"Visible\">True</p>");
  li += Form("WGame") + Label("WGame_BMenu", "WGame");
  li += "<o c=\"TZanResourceStrings\"><p n=\"Name\">RSValues</p><p n=\"ParentName\">None</p></o>\n";
  return li + "</ZanInterface>";
}

inline std::string PlayersTemplate() {
  std::string xml = "<Properties>\n";
  const char* keys[][3] = {{"STRING", "GameState", "Title"},    {"INTEGER", "CurrentLevel", "0"},
                           {"INTEGER", "CurrentEpisod", "0"},   {"INTEGER", "Player_id", "0"},
                           {"STRING", "StartGameTime", ""},     {"INTEGER_ARRAY", "ScenesVisit", ""},
                           {"STRING", "CurrentScenes", ""},     {"INTEGER", "Difficulty", "0"},
                           {"INTEGER", "WinGame", "0"},         {"INTEGER", "CurrentScore", "0"},
                           {"INTEGER", "TotalCoins", "0"}};
  for (const auto& key : keys)
    xml += std::string("<Property Type=\"") + key[0] + "\" Name=\"" + key[1] + "\" Default=\"" + key[2] + "\"/>\n";
  return xml + "</Properties>";
}

inline std::string OptionsTemplate() {
  std::string xml = ShellContent::OptionsTemplate(1);
  return xml.insert(xml.rfind("</Properties>"), "<Property Type=\"INTEGER\" Name=\"Player_id\" Default=\"1\"/>\n");
}

// A dusk gradient with a lighter band, so a frame shows where the title picture lies.
inline std::string Picture(int32_t width, int32_t height, uint8_t red) {
  std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x) {
      uint8_t* pixel = &rgb[(static_cast<size_t>(y) * width + x) * 3];
      pixel[0] = red;
      pixel[1] = static_cast<uint8_t>(30 + y * 120 / height);
      pixel[2] = static_cast<uint8_t>(90 + (y > height / 2 ? 60 : 0) + x * 40 / width);
    }
  return WriteJpeg(width, height, rgb);
}

inline ShellContentOptions ContentOptions() {
  ShellContentOptions options;
  options.PackedFiles = {{"Gloamcrest.li", InterfaceFile()},
                         {"PlayersTemplate.xml", PlayersTemplate()},
                         {"OptionsTemplate.xml", OptionsTemplate()},
                         {"Title.jpg", Picture(800, 600, 40)},
                         {"Chapter0.jpg", Picture(800, 600, 200)},
                         {"Chapter3.jpg", Picture(800, 600, 120)}};
  return options;
}

}  // namespace title_fixture

class TitleWindowTest : public ShellTest {
protected:
  static constexpr uint32_t RunStart = 4000000000u;  // near the wrap of the tick

  TitleWindowTest() : Content(title_fixture::ContentOptions()) {}

  // The window started as the program does, with the players' list found and the run after
  // the splash screens begun at RunStart.
  TZanGameEngine& Start() {
    TZanGameEngine& window = MakeWindow(Content);
    Clock.SetTick(RunStart);
    window.SetFrameTime(RunStart);
    window.FormCreate();
    if (window.PlayersGrid == nullptr)
      window.PlayersGrid = dynamic_cast<TZanGrid*>(window.InterfaceEngine->GetObjectByName("WChangePlayer_GPlayers"));
    RunStartTime = RunStart;
    return window;
  }

  // Frame time and clock at RunStart + ms (wrapping).
  void At(uint32_t ms) {
    Clock.SetTick(RunStart + ms);
    Window->SetFrameTime(RunStart + ms);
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

  ShellContent Content;
};
