// The title's program folder with the options, high-score, clear and comment windows added, a
// sound output on the loopback device and helpers for the players' file and the score grid.
#pragma once

#include <string>
#include <vector>

#include "core/MemoryStream.h"
#include "core/TextConv.h"
#include "core/ZanVariant.h"
#include "interface/ZanGrid.h"
#include "platform/Audio.h"
#include "shell/OnlineScore.h"
#include "shell/TitleWindowFixture.h"
#include "sound/ZanSound.h"

inline std::string ScoreWindowsInterface(std::string li) {
  // Builds one object element with its Name and ParentName properties; extra is raw property
  // markup appended verbatim after them.
  const auto object = [](const char* cls, const std::string& name, const std::string& parent, const std::string& extra) {
    return std::string("<o c=\"") + cls + "\"><p n=\"Name\">" + name + "</p><p n=\"ParentName\">" + parent + "</p>" +
           extra + "</o>\n";
  };
  const auto form = [&](const std::string& name) {
    // Every form is top-level, with ParentName None and an 800 by 600 size.
    return object("TZanForm", name, "None", "<p n=\"Width\">800</p><p n=\"Height\">600</p>");
  };
  std::string more = form("WOptions");
  for (const char* slider : {"WOptions_SMusicVolume", "WOptions_SSoundVolume"})
    more += object("TZanSlider", slider, "WOptions", "<p n=\"Width\">200</p><p n=\"Height\">20</p><p n=\"Max\">100</p>");
  for (const char* box : {"WOptions_CBFullScreen", "WOptions_CB32bitColor", "WOptions_CBHintsOff"})
    more += object("TZanCheckBox", box, "WOptions", "");
  more += form("WHighScores");
  more += object("TZanSlider", "WHighScores_SGrid", "WHighScores",
                 "<p n=\"Width\">20</p><p n=\"Height\">260</p><p n=\"Orientation\">trVertical</p><p n=\"BigStep\">6</p>");
  // The three column widths, 60, 300 and 100, add up to the grid's 460 width, and LinkedObjectName
  // ties the grid to the vertical slider declared just above.
  more += object("TZanGrid", "WHighScores_GHighScores", "WHighScores",
                 "<p n=\"Left\">100</p><p n=\"Top\">120</p><p n=\"Width\">460</p><p n=\"Height\">260</p>"
                 "<p n=\"RowsHeight\">20</p><p n=\"FixedFontName\">TahomaBold</p>"
                 "<p n=\"AddColumns\">Width=\"60\";Width=\"300\";Width=\"100\";</p>"
                 "<p n=\"LinkedObjectName\">WHighScores_SGrid</p>");
  std::vector<std::string> labels = {"WHighScores_TFStandartMode", "WHighScores_TFLocal", "WHighScores_TFGlobal",
                                     "WHighScores_TFTryConnect", "WHighScores_TFBadConnect", "WHighScores_BClear",
                                     "WHighScores_TFLocal_BSubmit", "WHighScores_TFLocal_Label15",
                                     "WHighScores_TFGlobal_BSubmit", "WHighScores_TFGlobal_Label3",
                                     "WHighScores_TFGlobal_Figure13", "WHighScores_TFGlobal_BFindMe",
                                     "WHighScores_TFGlobal_LPlace", "WHighScores_TFGlobal_LPlaceCount"};
  // Appends WHighScores_TFUltimate1 through WHighScores_TFUltimate6, so twenty labels are created
  // in all, each hidden at start.
  for (int frame = 1; frame <= 6; ++frame) labels.push_back("WHighScores_TFUltimate" + std::to_string(frame));
  for (const std::string& label : labels)
    more += object("TZanLabel", label, "WHighScores", "<p n=\"Visible\">False</p>");
  // All four period buttons share RadioGroup 1.
  for (const char* radio : {"WHighScores_TFGlobal_RBLast24Hours", "WHighScores_TFGlobal_RBThisWeek",
                            "WHighScores_TFGlobal_RBThisMonth", "WHighScores_TFGlobal_RBAllTime"})
    more += object("TZanRadioButton", radio, "WHighScores", "<p n=\"RadioGroup\">1</p>");
  more += form("WClearHighScores") + form("WPlayerComments");
  more += object("TZanEdit", "WPlayerComments_EYourName", "WPlayerComments", "");
  more += object("TZanMemo", "WPlayerComments_Memo5", "WPlayerComments", "<p n=\"Width\">300</p><p n=\"Height\">80</p>");
  // The new objects are spliced in just before the last closing ZanInterface tag, so they join the
  // existing interface; li must contain that tag, or rfind gives npos and insert throws
  // std::out_of_range.
  return li.insert(li.rfind("</ZanInterface>"), more);
}

// The players' template gains the two keys the high-score table reads and writes.
inline ShellContentOptions ScoreWindowsContentOptions() {
  ShellContentOptions options = TitleContentOptions();
  // Entries are bound by reference, so the two packed files are rewritten inside the copied
  // options, and every other file is left as the title tests have it.
  for (auto& [name, bytes] : options.PackedFiles) {
    if (name == "Gloamcrest.li") bytes = ScoreWindowsInterface(bytes);
    // Both properties go just before the last closing Properties tag: ShowInHighScores defaults to
    // 1 and Submit to 0.
    if (name == "PlayersTemplate.xml")
      bytes.insert(bytes.rfind("</Properties>"), "<Property Type=\"INTEGER\" Name=\"ShowInHighScores\" Default=\"1\"/>\n"
                                                 "<Property Type=\"INTEGER\" Name=\"Submit\" Default=\"0\"/>\n");
  }
  return options;
}

class ScoreWindowsTest : public TitleWindowTest {
protected:
  ScoreWindowsTest() : TitleWindowTest(ScoreWindowsContentOptions()) {}

  // Started as the title tests start, with the sound engine on the loopback device.
  TZanGameEngine& StartWithSound() {
    TZanGameEngine& window = MakeWindow(Content);
    // The opener is installed before FormCreate, so any audio the engine opens while creating its
    // form comes from the loopback device.
    window.AudioOpener = [](std::string& error) { return plat::Audio::OpenLoopback(error); };
    // The clock and frame time are both set to RunStart before FormCreate, and RunStartTime is
    // recorded from the same tick once it returns.
    Clock.SetTick(RunStart);
    window.SetFrameTime(plat::Tick(RunStart));
    window.FormCreate();
    RunStartTime = plat::Tick(RunStart);
    return window;
  }

  // Players.dat as the holder writes it: one state per player with the given keys.
  void WritePlayers(const std::vector<std::pair<std::string, std::string>>& players) {
    std::string xml = "<Root>\r\n";
    // keys is raw markup placed inside the State element; lines end in CRLF.
    for (const auto& [name, keys] : players) xml += "<State Name=\"" + name + "\">" + keys + "</State>\r\n";
    xml += "</Root>\r\n";
    WriteFile(PlayersFile(), xml);
  }
  static void WriteFile(const std::string& path, const std::string& bytes) {
    TMemoryStream stream(bytes);
    // ASSERT_TRUE can only return from a void function, which this is, so a failed save ends the
    // helper and the calling test fails.
    ASSERT_TRUE(stream.SaveToFile(path));
  }
  static std::string ReadFile(const std::string& path) {
    TMemoryStream stream;
    // A file that cannot be loaded reads as "<missing>", which an empty file never gives.
    return stream.LoadFromFile(path) ? std::string(stream.View()) : std::string("<missing>");
  }
  int32_t Int(const std::string& widget, const char* property) const {
    // Gives -1 when the property's value does not convert to a 32-bit integer.
    return VarToInt32Or(Window->InterfaceEngine->GetObjectValue(widget, property), -1);
  }
  // A typed name as the game keeps it: one UTF-8 byte in each unit.
  static std::u16string UnitsOf(const std::string& bytes) {
    std::u16string units;
    // Bytes are not decoded: each byte is zero-extended into its own unit, so the two UTF-8 bytes
    // 0xC3 0xA9 of "é" become the units 0x00C3 and 0x00A9.
    for (char byte : bytes) units.push_back(static_cast<char16_t>(static_cast<unsigned char>(byte)));
    return units;
  }
  std::string ScoresFile() const { return PrefDir(Content) + "HighScores.dat"; }

  // The grid's rows as "rank|name|score" texts, a picture on the first cell marked by "*".
  std::vector<std::string> GridRows() const {
    std::vector<std::string> rows;
    const TZanGrid& grid = *Window->HighScoreGrid;
    const TCells& cells = grid.Cells();
    // Cells are taken three at a time as rank, name and score; the i + 2 bound drops a trailing
    // partial row, so 7 cells give 2 rows.
    for (size_t i = 0; i + 2 < cells.size(); i += 3) {
      std::string row = (cells[i].Picture.empty() ? "" : "*") + Utf16ToUtf8(cells[i].Text);
      row += "|" + Utf16ToUtf8(cells[i + 1].Text) + "|" + Utf16ToUtf8(cells[i + 2].Text);
      // A name cell drawn in colour 8421504 marks the row with the suffix " (grey)".
      if (cells[i + 1].Color == 8421504) row += " (grey)";
      rows.push_back(row);
    }
    return rows;
  }
};
