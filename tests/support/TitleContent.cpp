/*
 * Builds the packed files of a test program folder: an interface file, a players template, an
 * options template and three JPEG pictures. Form, Label and Edit each return one XML object entry,
 * and InterfaceFile joins those entries between the ZanInterface tags. TitleContentOptions then
 * stores every file under its name in PackedFiles, where WTitle's Picture property names the
 * packed Title.jpg.
 */
#include "support/TitleContent.h"

#include <cstdint>
#include <string>
#include <vector>

#include "support/PictureWriter.h"

namespace {

// A top-level window: ParentName None and a fixed 800 by 600 size, with any extra properties
// placed before the closing tag.
std::string Form(const std::string& name, const std::string& extra = "") {
  return "<o c=\"TZanForm\"><p n=\"Name\">" + name + "</p><p n=\"ParentName\">None</p><p n=\"Width\">800</p>" +
         "<p n=\"Height\">600</p>" + extra + "</o>\n";
}

// A child object of parent; extra is appended verbatim, so callers pass whole property elements.
std::string Label(const std::string& name, const std::string& parent, const std::string& extra = "") {
  return "<o c=\"TZanLabel\"><p n=\"Name\">" + name + "</p><p n=\"ParentName\">" + parent + "</p>" + extra + "</o>\n";
}

// Edit takes no extra properties, unlike Form and Label.
std::string Edit(const std::string& name, const std::string& parent) {
  return "<o c=\"TZanEdit\"><p n=\"Name\">" + name + "</p><p n=\"ParentName\">" + parent + "</p></o>\n";
}

std::string InterfaceFile() {
  std::string li = "<ZanInterface Version=\"1\">\n"
                   "<o c=\"TZanDefaults\"><p n=\"DefLine\">TZanLabel;Visible;True</p></o>\n";
  li += Form("WLoading") + Form("WLoadingLevel") + Label("WLoadingLevel_LLoading", "WLoadingLevel");
  li += Form("WTitle", "<p n=\"Picture\">Title.jpg</p>");
  // Each of these title labels also gets an explicit Visible True property.
  for (const char* widget : {"WTitle_BPlay2", "WTitle_LWelcome", "WTitle_BPlayMovie", "WTitle_BStatistics",
                             "WTitle_LChain1", "WTitle_LChain2", "WTitle_LLockOnUltimate", "WTitle_BEnterKey"})
    li += Label(widget, "WTitle", "<p n=\"Visible\">True</p>");
  li += Form("WYourName") + Edit("WYourName_EYourName", "WYourName");
  // The slider is linked to the grid by the grid's name and has the same height of 400.
  li += Form("WChangePlayer") +
        "<o c=\"TZanGrid\"><p n=\"Name\">WChangePlayer_GPlayers</p><p n=\"ParentName\">WChangePlayer</p>"
        "<p n=\"Width\">300</p><p n=\"Height\">400</p><p n=\"RowsHeight\">20</p><p n=\"AddColumns\">;</p></o>\n"
        "<o c=\"TZanSlider\"><p n=\"Name\">WChangePlayer_SScroll</p><p n=\"ParentName\">WChangePlayer</p>"
        "<p n=\"Width\">16</p><p n=\"Height\">400</p><p n=\"Orientation\">trVertical</p>"
        "<p n=\"LinkedObjectName\">WChangePlayer_GPlayers</p></o>\n" +
        Label("WChangePlayer_LLevelCount", "WChangePlayer") + Label("WChangePlayer_LMoneyCount", "WChangePlayer");
  li += Form("WNewPlayer") + Edit("WNewPlayer_ENewPlayer", "WNewPlayer");
  li += Form("WRenamePlayer") + Edit("WRenamePlayer_EPlayerName", "WRenamePlayer");
  // Windows that get no controls of their own, only the default form size.
  for (const char* window : {"WDelete", "WNameExist", "WNameEmpty", "WDifficultyLevel", "WContinue", "WPlayNewGame", "WOnceMorePlay",
                             "WSelectMiniGame", "WGameMenu", "WExitToMainMenu", "WSurvey", "WBeforeLevel", "WCredits"})
    li += Form(window);
  for (const char* widget : {"WGameMenu_BSkip", "WGameMenu_BReplay", "WGameMenu_BCardsField"})
    li += Label(widget, "WGameMenu", "<p n=\"Visible\">True</p>");
  li += Label("WExitToMainMenu_LText", "WExitToMainMenu",
              "<p n=\"Caption\">Return to the main menu? Your progress is kept.</p>");
  // The Menu button where the game's lies, off the corner where the tests' pointer rests.
  li += Form("WGame") + Label("WGame_BMenu", "WGame", "<p n=\"Left\">676</p><p n=\"Top\">560</p>");
  // Play's two hover labels: the task list and the inventory hint.
  for (const char* widget : {"WGame_ELTasks", "WGame_ELHint"}) li += Label(widget, "WGame", "<p n=\"Visible\">False</p>");
  li += Form("WMessageWindow") + Label("WMessageWindow_LText", "WMessageWindow");
  li += "<o c=\"TZanResourceStrings\"><p n=\"Name\">RSValues</p><p n=\"ParentName\">None</p></o>\n";
  return li + "</ZanInterface>";
}

std::string PlayersTemplate() {
  std::string xml = "<Properties>\n";
  // Each row is type, name and default, in that order; several defaults are empty strings.
  const char* keys[][3] = {{"STRING", "GameState", "Title"},    {"INTEGER", "CurrentLevel", "0"},
                           {"INTEGER", "CurrentEpisod", "0"},   {"INTEGER", "Player_id", "0"},
                           {"STRING", "StartGameTime", ""},     {"INTEGER_ARRAY", "ScenesVisit", ""},
                           {"STRING", "CurrentScenes", ""},     {"INTEGER", "Difficulty", "0"},
                           {"INTEGER", "WinGame", "0"},         {"INTEGER", "CurrentScore", "0"},
                           {"INTEGER", "TotalCoins", "0"}};
  // Writes one self-closing Property element per row, in table order.
  for (const auto& key : keys)
    xml += std::string("<Property Type=\"") + key[0] + "\" Name=\"" + key[1] + "\" Default=\"" + key[2] + "\"/>\n";
  return xml + "</Properties>";
}

std::string OptionsTemplate() {
  // Takes the shell's options template and adds a Player_id key to it.
  std::string xml = ShellContent::OptionsTemplate(1);
  // The key goes just before the last closing tag; if that tag were absent, rfind would give npos
  // and std::string::insert would throw std::out_of_range.
  return xml.insert(xml.rfind("</Properties>"), "<Property Type=\"INTEGER\" Name=\"Player_id\" Default=\"1\"/>\n");
}

// A dusk gradient with a lighter band, so a frame shows where the title picture lies.
std::string Picture(int32_t width, int32_t height, uint8_t red) {
  // Three bytes per pixel, with the size computed in size_t so that width times height cannot
  // overflow int.
  std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x) {
      uint8_t* pixel = &rgb[(static_cast<size_t>(y) * width + x) * 3];
      pixel[0] = red;
      // Green rises from 30 at the top to just under 150 at the bottom; for y 300 of 600 it is 30
      // + 60 = 90.
      pixel[1] = static_cast<uint8_t>(30 + y * 120 / height);
      // Blue adds 60 below the middle row and up to 39 across; for x 400 of 800 and y 450 it is 90
      // + 60 + 20 = 170, and its highest value, 189, still fits a byte.
      pixel[2] = static_cast<uint8_t>(90 + (y > height / 2 ? 60 : 0) + x * 40 / width);
    }
  return WriteJpeg(width, height, rgb);
}

}  // namespace

ShellContentOptions TitleContentOptions() {
  ShellContentOptions options;
  // The three pictures are the same size and differ only in their red value: 40, 200 and 120.
  options.PackedFiles = {{"Gloamcrest.li", InterfaceFile()},
                         {"PlayersTemplate.xml", PlayersTemplate()},
                         {"OptionsTemplate.xml", OptionsTemplate()},
                         {"Title.jpg", Picture(800, 600, 40)},
                         {"Chapter0.jpg", Picture(800, 600, 200)},
                         {"Chapter3.jpg", Picture(800, 600, 120)}};
  return options;
}
