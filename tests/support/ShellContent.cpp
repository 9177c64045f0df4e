/*
 * Writes a game folder on disk for shell tests: a "bin/" directory holding the packed file
 * "game.zxc", an optional "GameParams.xml" beside it, and an optional loose development tree. The
 * constructor does all the writing, driven by ShellContentOptions. The static helpers give the
 * bytes of each table and picture. An 8 x 8 cursor PNG serves as the picture for every packed
 * image that needs no look of its own, including both font pictures.
 */
#include "support/ShellContent.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "pack/PackedFileWriter.h"
#include "support/PictureWriter.h"

namespace {

// Three player properties, each with a default, packed as "PlayersTemplate.xml".
constexpr const char* PlayersTemplate = R"(<Properties>
<Property Type="STRING" Name="GameState" Default="Title"/>
<Property Type="INTEGER" Name="CurrentEpisod" Default="0"/>
<Property Type="INTEGER" Name="Difficulty" Default="0"/>
</Properties>)";

// The forms and widgets start-up looks up, and the string table it needs.
constexpr const char* InterfaceHead = R"(<ZanInterface Version="1">
)";
// Used only when options.LoadingScreen is off; the other form below also names "WLoading.jpg" and
// "LoadingBar.png", which the constructor packs only in that case.
constexpr const char* PlainLoadingForm = R"(<o c="TZanForm"><p n="Name">WLoading</p><p n="ParentName">None</p></o>
)";
constexpr const char* LoadingScreenForm = R"(<o c="TZanForm"><p n="Name">WLoading</p><p n="ParentName">None</p>
<p n="Width">800</p><p n="Height">600</p><p n="Picture">WLoading.jpg</p></o>
<o c="TZanProgressBar"><p n="Name">WLoading_PBLoading</p><p n="ParentName">WLoading</p><p n="Left">240</p>
<p n="Top">480</p><p n="Width">320</p><p n="Height">12</p><p n="BarPicture">LoadingBar.png</p><p n="StepWidth">20</p>
<p n="Max">100</p><p n="Position">100</p><p n="Visible">True</p></o>
<o c="TZanLiteProgress"><p n="Name">WLoading_LPLoading</p><p n="ParentName">WLoading</p><p n="Left">240</p>
<p n="Top">540</p><p n="Width">320</p><p n="Height">12</p><p n="BarPicture">LoadingBar.png</p></o>
)";
// Closes the root element that InterfaceHead opens, so the packed interface is always head + one
// loading form + tail.
constexpr const char* InterfaceTail = R"(<o c="TZanForm"><p n="Name">WLoadingLevel</p><p n="ParentName">None</p></o>
<o c="TZanForm"><p n="Name">WChangePlayer</p><p n="ParentName">None</p></o>
<o c="TZanGrid"><p n="Name">WChangePlayer_GPlayers</p><p n="ParentName">WChangePlayer</p></o>
<o c="TZanForm"><p n="Name">WSelectHistory</p><p n="ParentName">None</p></o>
<o c="TZanGrid"><p n="Name">WSelectHistory_GHistory</p><p n="ParentName">WSelectHistory</p><p n="AddColumns">;</p></o>
<o c="TZanForm"><p n="Name">WHighScores</p><p n="ParentName">None</p></o>
<o c="TZanGrid"><p n="Name">WHighScores_GHighScores</p><p n="ParentName">WHighScores</p></o>
<o c="TZanResourceStrings"><p n="Name">RSValues</p><p n="ParentName">None</p></o>
</ZanInterface>)";

// Pattern ID 1 is the one GameParamsXml names as StartPattern for the title music.
constexpr const char* MusicPattern = R"(<Music><Patterns><MusicPattern>
<Pattern Name="Title" ID="1"/><Pattern Name="Episode" ID="2"/>
</MusicPattern></Patterns></Music>)";

// The tables the run after the splash screens reads: one sound event, a picture for every
// scene and one for the title, and one word of a hidden-object scene.
constexpr const char* SoundsXml = R"(<Sounds><Click Volume="60">Click.ogg</Click></Sounds>)";
// One picture for the whole game and one for the title, both packed with the cursor's bytes.
constexpr const char* ResourcesInGame = R"(<Resources>
<ForAllGame><Pictures><P>Ornament.png</P></Pictures></ForAllGame>
<ForTitle><Pictures><P>TitleLeaf.png</P></Pictures></ForTitle>
</Resources>)";
// One hidden word, under the item "ho1".
constexpr const char* WordsLng = R"(<Words><Item Name="ho1"><Hidden><T Origin="Key" Translation="Old key"/></Hidden></Item></Words>)";

// Glyphs A and B of a font whose picture is one 8 x 8 cell.
std::string FontXml(const std::string& name) {
  // Codes 65 and 66 are the ASCII letters A and B; the picture is name + ".png", which the
  // constructor packs as the 8 x 8 cursor picture.
  return "<ZanFont Name=\"" + name + "\" Height=\"8\" Picture=\"" + name +
         ".png\" Metrics=\"65:0:0:4:8:1,66:4:0:8:8:1\"/>";
}

}  // namespace

// FExeDir ends in "bin/", so every packed and beside file lands in that subdirectory, which is
// created first.
ShellContent::ShellContent(const ShellContentOptions& options) : FExeDir(FDir.Path() + "bin/") {
  std::filesystem::create_directories(FExeDir);
  // Without PackedFile no "game.zxc" is written, but GameParams and the dev tree below still are.
  if (options.PackedFile) {
    const std::string cursor = CursorPng();
    const std::string interface =
        std::string(InterfaceHead) + (options.LoadingScreen ? LoadingScreenForm : PlainLoadingForm) + InterfaceTail;
    std::vector<PackedEntry> entries = {
        {"OptionsTemplate.xml", OptionsTemplate(1)}, {"PlayersTemplate.xml", PlayersTemplate},
        {"Gloamcrest.li", interface},             {"MusicPattern.xml", MusicPattern},
        {"TahomaBold.xml", FontXml("TahomaBold")}, {"ZanImpact17.xml", FontXml("ZanImpact17")},
        {"TahomaBold.png", cursor},               {"ZanImpact17.png", cursor},
        {"Sounds.xml", SoundsXml},                {"ResourcesInGame.xml", ResourcesInGame},
        {"WordsLNG.xml", WordsLng},               {"Ornament.png", cursor},
        {"TitleLeaf.png", cursor}};
    // Adds 147 cursor pictures: 1 plain, 16 + 6 + 12 animated, and 8 directions of 14 frames.
    for (const std::string& name : CursorNames()) entries.push_back({name, cursor});
    for (const std::string& name : options.ExtraPacked) entries.push_back({name, cursor});
    if (options.LoadingScreen) {
      entries.push_back({"WLoading.jpg", LoadingPictureJpeg()});
      entries.push_back({"LoadingBar.png", LoadingBarPng()});
    }
    // A test's own file with a default's name replaces that entry's bytes in place; any other name
    // is appended. With two files of the same name in PackedFiles, the later one wins.
    for (const auto& file : options.PackedFiles) {
      const std::string& name = file.first;
      auto same = std::find_if(entries.begin(), entries.end(), [&](const PackedEntry& e) { return e.Name == name; });
      if (same != entries.end()) same->Bytes = file.second;
      else entries.push_back({name, file.second});
    }
    // Written only after all overrides, so the packed file holds the final bytes.
    WritePackedFile(FExeDir + "game.zxc", entries);
  }
  // An empty GameParams means no file at all, not an empty one.
  if (!options.GameParams.empty()) WriteBeside("GameParams.xml", options.GameParams);
  if (options.DevTree) WriteDevTree();
}

// The constructor packs version 1; tests can build other versions to compare.
std::string ShellContent::OptionsTemplate(int version) {
  return "<Properties>\n<Property Type=\"INTEGER\" Name=\"Version\" Default=\"" + std::to_string(version) +
         "\"/>\n"
         R"(<Property Type="INTEGER" Name="FromFileFolder" Default="1"/>
<Property Type="INTEGER" Name="DebugMode" Default="0"/>
<Property Type="INTEGER" Name="TestingMode" Default="0"/>
<Property Type="INTEGER" Name="MusicVolume" Default="70"/>
<Property Type="INTEGER" Name="SoundVolume" Default="80"/>
<Property Type="INTEGER" Name="FullScreenMode" Default="0"/>
<Property Type="INTEGER" Name="BitsPerPixel" Default="32"/>
</Properties>)";
}

// The caller's string goes between the DetalizationMode tags as is, with no escaping.
std::string ShellContent::GameParamsXml(const std::string& detalizationMode) {
  return "<GamePlayParams><MusicInTitle StartPattern=\"1\">Title.ogg</MusicInTitle><DetalizationMode>" +
         detalizationMode + "</DetalizationMode></GamePlayParams>";
}

// Red 200 with green and blue 0, all opaque except the top-left pixel, whose alpha is 0.
std::string ShellContent::CursorPng() {
  std::vector<uint8_t> rgb(8 * 8 * 3), alpha(8 * 8, 255);
  for (size_t i = 0; i < 64; ++i) rgb[i * 3] = 200;
  alpha[0] = 0;
  return WriteRgbPng(8, 8, rgb, alpha);
}

// Green rises down the rows from 40 to 159 and blue across the columns from 120 to 199, e.g. (799,
// 599) is (20, 159, 199).
std::string ShellContent::LoadingPictureJpeg() {
  std::vector<uint8_t> rgb(size_t(800) * 600 * 3);
  for (size_t y = 0; y < 600; ++y)
    for (size_t x = 0; x < 800; ++x) {
      uint8_t* pixel = &rgb[(y * 800 + x) * 3];
      pixel[0] = 20;
      pixel[1] = uint8_t(40 + y / 5);
      pixel[2] = uint8_t(120 + x / 10);
    }
  return WriteJpeg(800, 600, rgb);
}

// A 16 x 12 orange piece whose rightmost column (i % 16 == 15) is fully transparent.
std::string ShellContent::LoadingBarPng() {
  std::vector<uint8_t> rgb(16 * 12 * 3), alpha(16 * 12, 255);
  for (size_t i = 0; i < 16 * 12; ++i) {
    rgb[i * 3] = 240;
    rgb[i * 3 + 1] = 170;
    rgb[i * 3 + 2] = 30;
    if (i % 16 == 15) alpha[i] = 0;
  }
  return WriteRgbPng(16, 12, rgb, alpha);
}

// Order is plain, magnifier, gears, hand, then each direction's frames 0..13, e.g.
// "CursorFL0.png".
std::vector<std::string> ShellContent::CursorNames() {
  std::vector<std::string> names = {"Cursor.png"};
  for (int n = 1; n <= 16; ++n) names.push_back("CursorLupa" + std::to_string(n) + ".png");
  for (int n = 1; n <= 6; ++n) names.push_back("CursorGears" + std::to_string(n) + ".png");
  for (int n = 1; n <= 12; ++n) names.push_back("CursorHand" + std::to_string(n) + ".png");
  for (const char* direction : {"D", "U", "FL", "FR", "L", "R", "F", "B"})
    for (int frame = 0; frame < 14; ++frame) names.push_back(std::string("Cursor") + direction + std::to_string(frame) + ".png");
  return names;
}

// Writes into the same "bin/" directory that holds "game.zxc".
void ShellContent::WriteBeside(const std::string& name, const std::string& bytes) const {
  FDir.WriteFile("bin/" + name, bytes);
}

// Mixed letter case, "Shared.png" at two depths (the shallower one is found first by name
// order: "A" before "b"), and a link from deep inside back to the root.
void ShellContent::WriteDevTree() const {
  const std::string png = CursorPng();
  FDir.WriteFile("GameFolder/Data/Scripts/Keep.txt", "x");
  // The upper-case ".PNG" gives the mixed letter case.
  FDir.WriteFile("GameFolder/Data/Pictures/Interface/DeepPicture.PNG", png);
  FDir.WriteFile("GameFolder/A/Shared.png", png);
  // Writing this file also creates "b/Inner", which the link below needs; this line must stay
  // before the symlink call.
  FDir.WriteFile("GameFolder/b/Inner/Shared.png", png);
  FDir.WriteFile("GameFolder/Fonts/TahomaBold.xml", FontXml("TahomaBold"));
  FDir.WriteFile("GameFolder/Fonts/TahomaBold.png", png);
  FDir.WriteFile("GameFolder/Data/Music/MusicPattern.xml", MusicPattern);
  // "Loop" points at the tree's own root, so a walk that follows links would come back to where it
  // started. A failing symlink call throws instead of leaving the tree without its loop.
  const std::string root = DevTree();
  if (::symlink(root.c_str(), (root + "b/Inner/Loop").c_str()) != 0) throw std::runtime_error("symlink");
}
