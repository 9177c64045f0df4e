/*
 * Tests the shell's extras through a ShellHarness, whose Focus() starts the engine against content
 * written beforehand. Covered are: which link texts count as web links; how entries of AddLogo.xml
 * become labels whose clicks open their link; how lng files are chosen and applied per language
 * code; the surface and sound listings written to the preference folder; and the translation
 * download through a substituted HTTP client. Several tests assign engine fields or globals
 * directly and then call one engine method, so each case sets up exactly the state that method
 * reads.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "core/MemoryStream.h"
#include "core/ZanVariant.h"
#include "core/ZanLogEngine.h"
#include "graphics/ZanSurfaceEngine.h"
#include "interface/ZanInterfaceEngine.h"
#include "interface/ZanInterfaceObject.h"
#include "platform/HttpClient.h"
#include "platform/UrlOpener.h"
#include "shell/MainUnit.h"
#include "shell/ShellTestSupport.h"
#include "shell/ZanGameEngine.h"
#include "sound/ZanSound.h"
#include "support/LogCapture.h"
#include "support/PictureWriter.h"
#include "support/RecordingUrlOpener.h"
#include "support/ShellHarness.h"
#include "support/TempDir.h"

namespace {

// Every byte is 90, so the picture is a flat grey; the size_t casts keep width * height * 3 from
// overflowing int.
std::string Picture(int32_t width, int32_t height) {
  return WriteRgbPng(width, height, std::vector<uint8_t>(size_t(width) * size_t(height) * 3, 90));
}

// A label's mouse-up, as the interface runs it.
void ClickLogo(TZanGameEngine& engine, const std::string& name) {
  TZanInterfaceEngine& widgets = *engine.InterfaceEngine;
  // The script runs AddLogoMouseUp under the widget's own name, so the engine has only that name
  // to decide which entry's link to open.
  widgets.AddScript(name, "ExecMethod Method=\"AddLogoMouseUp\";");
  widgets.RunScripts();
}

}  // namespace

TEST(ShellLinks, OnlyWebLinksAreOpened) {
  struct Case {
    const char* Url;
    bool Web;
  };
  // Only a scheme of http or https, in any letter case, with a non-empty host and no spaces or
  // control characters counts; other schemes, bare paths, option-like text and the empty string
  // are refused.
  const Case cases[] = {{"https://example.org/a?b=c", true}, {"HTTP://example.org", true},
                        {"file:///etc/passwd", false},       {"javascript:alert(1)", false},
                        {"/bin/sh", false},                  {"-x", false},
                        {"https://exa mple.org", false},     {"https://example.org/\n", false},
                        {"http://", false},                  {"", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Url);
    EXPECT_EQ(IsWebLink(c.Url), c.Web);
  }
}

// A capitalised hover picture was named as written while its surface had the lower-cased name,
// so the logo showed no hover picture.
TEST(ShellLogos, EntriesMakeLabelsWhoseClickOpensTheirLink) {
  ShellHarness shell;
  shell.Content().WriteBeside("logo.png", Picture(30, 20));
  shell.Content().WriteBeside("logo_hover.png", Picture(30, 20));
  shell.Content().WriteBeside("AddLogo.xml", R"(<Logos>
<Banner><URL>https://first.example</URL></Banner>
<Logo><Position x="12" y="34"/><Parent>WLoading</Parent><Picture>Logo.PNG</Picture><PictureMouseOn>Logo_Hover.PNG</PictureMouseOn><URL>https://studio.example/</URL></Logo>
<Logo><Position x="1" y="1"/><Parent>WLoading</Parent><URL Source="registry">HKEY_CURRENT_USER\Software\Studio.Link</URL></Logo>
<Logo><Position x="1" y="1"/><Parent>WNowhere</Parent><URL Source="other">https://kept.example</URL></Logo>
<Logo><Position x="1" y="1"/><Parent>WLoading</Parent><URL>file:///etc/passwd</URL></Logo>
</Logos>)");
  shell.Focus();
  TZanGameEngine& engine = shell.Engine();
  TZanInterfaceEngine& widgets = *engine.InterfaceEngine;
  // Entry 0 is the Banner and the logos follow in file order. A registry-sourced URL is stored as
  // an empty string, while an unknown Source is kept as written. An entry is recorded even when
  // its label is not made.
  EXPECT_EQ(engine.LogoURLs, (std::vector<std::string>{"https://first.example", "https://studio.example/", "",
                                                         "https://kept.example", "file:///etc/passwd"}));
  // The banner makes no label, and AddLogo3 is missing because its parent WNowhere does not exist.
  EXPECT_EQ(widgets.GetObjectByName("AddLogo0"), nullptr);
  EXPECT_EQ(widgets.GetObjectByName("AddLogo3"), nullptr);
  const auto* logo = dynamic_cast<const TZanInterfaceObject*>(widgets.GetObjectByName("AddLogo1"));
  ASSERT_NE(logo, nullptr);
  // The picture names are lower-cased to match the surface names the pictures were loaded under.
  EXPECT_EQ(logo->Picture(), "logo.png");
  EXPECT_EQ(VarToStr(widgets.GetObjectValue("AddLogo1", "MouseOverPicture")), "logo_hover.png");
  // With no MouseDownPicture in the entry, the label takes its plain picture for that state.
  EXPECT_EQ(VarToStr(widgets.GetObjectValue("AddLogo1", "MouseDownPicture")), "logo.png");
  EXPECT_EQ(logo->Left(), 12);
  EXPECT_EQ(logo->Width(), 30);
  EXPECT_TRUE(logo->Visible());
  // Each picture file appears here once, in the order it was first loaded.
  EXPECT_EQ(engine.LogoPictures, (std::vector<std::string>{"logo.png", "logo_hover.png"}));

  ClickLogo(engine, "AddLogo1");
  ClickLogo(engine, "AddLogo2");  // an empty link opens nothing
  ClickLogo(engine, "AddLogo4");
  EXPECT_EQ(shell.OpenedLinks(), std::vector<std::string>{"https://studio.example/"});
  EXPECT_TRUE(shell.LogContains("TZanGameEngine.OpenUrl (file:///etc/passwd) - refused"));
}

// Only three digits of a logo's number were read, so the logo 1000 opened the link of entry 100.
TEST(ShellLogos, AClickOpensTheLinkOfTheLogosWholeNumber) {
  const struct {
    const char* logo;
    std::vector<std::string> opened;
  } cases[] = {
      {"AddLogo1000", {"https://studio.example/1000"}},
      {"AddLogo7", {"https://studio.example/7"}},
      {"AddLogo1001", {}},
      {"AddLogo100x", {}},
  };
  ShellHarness shell;
  shell.Focus();
  TZanGameEngine& engine = shell.Engine();
  // Entries 0 through 1000 make 1001 links. AddLogo1001 therefore has no entry, and AddLogo100x
  // has no whole number, so neither opens anything.
  for (int i = 0; i <= 1000; ++i) engine.LogoURLs.push_back("https://studio.example/" + std::to_string(i));
  size_t openedBefore = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.logo);
    engine.InterfaceEngine->AddObject(c.logo, "WLoading", "TZanLabel");
    ClickLogo(engine, c.logo);
    const std::vector<std::string>& links = shell.OpenedLinks();
    // OpenedLinks accumulates across cases, so only the links added since the previous case are
    // compared.
    EXPECT_EQ(std::vector<std::string>(links.begin() + static_cast<std::ptrdiff_t>(openedBefore), links.end()), c.opened);
    openedBefore = links.size();
  }
}

TEST(ShellLogos, AFileWithoutTagsIsReportedAndLeftAlone) {
  ShellHarness shell;
  shell.Content().WriteBeside("AddLogo.xml", "<?xml version=\"1.0\"?>");
  shell.Focus();
  // The path and the message are joined with no separator; the expected text matches that exactly.
  EXPECT_TRUE(shell.LogContains(shell.Content().ExeDir() + "AddLogo.xmlXML file does not has tags!"));
  EXPECT_TRUE(shell.Engine().LogoURLs.empty());
}

// A logo without a parent name found the first unnamed widget by that empty name and was made
// as a label of no window at all.
TEST(ShellLogos, ALogoWithoutAParentNameIsLeftOutLikeOneOfAnUnknownParent) {
  ShellHarness shell;
  shell.Focus();
  TZanGameEngine& engine = shell.Engine();
  TZanInterfaceEngine& widgets = *engine.InterfaceEngine;
  // This form has an empty name, so a lookup by an empty parent name would find it; the logo with
  // an empty Parent must still be left out.
  widgets.AddObject("", "", "TZanForm");
  shell.Content().WriteBeside("MoreLogos.xml", R"(<Logos>
<Logo><Position x="1" y="1"/><Parent></Parent></Logo>
<Logo><Position x="1" y="1"/><Parent>WLoading</Parent></Logo>
</Logos>)");
  engine.LoadAdditionalButtons(shell.Content().ExeDir() + "MoreLogos.xml");
  EXPECT_EQ(widgets.GetObjectByName("AddLogo0"), nullptr);
  // Labels are named after each entry's place in LogoURLs. With no Banner here, the second entry
  // is AddLogo1.
  EXPECT_NE(widgets.GetObjectByName("AddLogo1"), nullptr);
}

namespace {

// A lng folder: two English files (one upper case), a levels file and a Russian one.
class ShellLanguage : public ::testing::Test {
protected:
  // The files are written before Focus, so the start-up language load sees them.
  void SetUp() override {
    const ShellContent& content = Shell.Content();
    content.WriteBeside("lng/enu_a.lng", Modificator("WLoading_LPLoading", "BarShiftLeft", "3"));
    content.WriteBeside("lng/ENU_B.LNG", Modificator("WLoading_LPLoading", "BarShiftTop", "4"));
    content.WriteBeside("lng/enu_levels.lng", Modificator("WLoading_LPLoading", "Position", "77"));
    content.WriteBeside("lng/rus_c.lng", Modificator("WLoading_LPLoading", "BarShiftLeft", "9"));
  }
  void AddRadioButton() {
    Shell.Engine().InterfaceEngine->AddObject("WLanguage_RBENU", "None", "TZanRadioButton");
  }
  // Builds a ZanModificator document that sets one property of the TZanLiteProgress with the given
  // name.
  static std::string Modificator(const std::string& widget, const std::string& property, const std::string& value) {
    return "<ZanModificator><o c=\"TZanLiteProgress\"><p n=\"Name\">" + widget + "</p><p n=\"" + property + "\">" +
           value + "</p></o></ZanModificator>";
  }
  // A value that is not an integer yields "?", so a missing or string-typed property fails the
  // comparison visibly instead of passing as 0.
  std::string Value(const std::string& property) {
    const TZanVariant value = Shell.Engine().InterfaceEngine->GetObjectValue("WLoading_LPLoading", property);
    const auto* number = std::get_if<int64_t>(&value);
    return number != nullptr ? std::to_string(*number) : "?";
  }

  ShellHarness Shell;
};

}  // namespace

TEST_F(ShellLanguage, AnEmptyCodeFallsBackToEnglishAndTwiceEqualsOnce) {
  Shell.Focus();
  TZanGameEngine& engine = Shell.Engine();
  // An empty code falls back to ENU. The upper-case ENU_B.LNG is read as well, but the levels file
  // is not applied, which is why Position is not 77.
  EXPECT_EQ(engine.LanguageCode, "ENU");
  EXPECT_EQ(Value("BarShiftLeft"), "3");
  EXPECT_EQ(Value("BarShiftTop"), "4");
  EXPECT_NE(Value("Position"), "77");
  AddRadioButton();
  // A second ChangeLanguage with the same code leaves the values as they were. It also checks the
  // radio button named for the code.
  engine.ChangeLanguage();
  EXPECT_EQ(Value("BarShiftLeft"), "3");
  EXPECT_EQ(Value("BarShiftTop"), "4");
  EXPECT_EQ(engine.InterfaceEngine->GetObjectValue("WLanguage_RBENU", "Checked"), TZanVariant(std::string("True")));
  engine.LanguageCode = "RUS";
  engine.ChangeLanguage();
  EXPECT_EQ(Value("BarShiftLeft"), "9");
  // The Russian file does not set BarShiftTop, so the value from the English files is not carried
  // over and the property reads 0.
  EXPECT_EQ(Value("BarShiftTop"), "0");
}

TEST_F(ShellLanguage, ALanguagePictureReplacesTheWidgetsOne) {
  Shell.Content().WriteBeside("lng/enu_pictures.lng",
                              "<ZanInterface><o c=\"TZanForm\"><p n=\"Name\">WLoading</p><p n=\"Picture\">Back.png</p>"
                              "</o></ZanInterface>");
  Shell.Content().WriteBeside("lng/Back.png", Picture(4, 3));
  Shell.Focus();
  TZanSurfaceEngine& surfaces = *Shell.Engine().SurfaceEngine;
  // A picture that a language file names is loaded from the lng folder under its bare name.
  ASSERT_GE(surfaces.GetSurfaceIndexByName("Back.png"), 0);
  TPoint size;
  surfaces.GetSurfaceSize("Back.png", size);
  EXPECT_EQ(size, (TPoint{4, 3}));
}

TEST(ShellLanguageFolder, NoFolderChangesNothing) {
  ShellHarness shell;
  shell.Focus();
  // With no lng folder the code stays empty, and start-up still reaches the "Run" log line.
  EXPECT_EQ(shell.Engine().LanguageCode, "");
  EXPECT_TRUE(shell.LogContains("Run"));
}

TEST(ShellDiagnostics, GroupsDigitsInThrees) {
  struct Case {
    uint64_t Value;
    const char* Text;
  };
  // Every group except a lone 0 is padded to three characters, so 123 gives " 123" and 123456
  // gives " 123 456".
  const Case cases[] = {{0, "0"},           {123, " 123"},          {1234, "1 234"},
                        {123456, " 123 456"}, {1234567, "1 234 567"}, {2880000, "2 880 000"}};
  for (const Case& c : cases) EXPECT_EQ(GroupDigits(c.Value), c.Text) << c.Value;
}

TEST(ShellDiagnostics, ListingsOfSurfacesAndSounds) {
  TempDir dir;
  FakeClock clock;
  LogCapture log;
  TZanGameEngine engine("/nowhere/", clock);
  engine.CurrentPrefDir = dir.Path();
  engine.SurfaceEngine = std::make_unique<TZanSurfaceEngine>();
  // The listing counts Height*Width*6 bytes per surface: 800*600*6 = 2 880 000 here, and 2*3*6 =
  // 36 for Small.png, for a total of 2 880 036.
  engine.SurfaceEngine->CreateSurface("MemorySurface", 800, 600, "", 0, false, 0);
  dir.WriteFile("Small.png", Picture(2, 3));
  engine.SurfaceEngine->CreateSurfaceFromFile("Small.png", dir / "Small.png");
  int32_t music = 0, sound = 0;
  // The audio factory reports the error "silent" and returns no device. SoundEngine is a global,
  // so it is reset after the listing to keep it from leaking into later tests.
  SoundEngine = std::make_unique<TZanSound>(clock, music, sound, [] {}, [](std::string& error) {
    error = "silent";
    return std::unique_ptr<plat::Audio>();
  });
  SoundEngine->MusicList.resize(2);
  SoundEngine->MusicList[0].Name = "Theme.ogg";
  SoundEngine->MusicList[0].Size = 1234567;
  // Empty.ogg keeps its default Size, which the listing shows as 0.
  SoundEngine->MusicList[1].Name = "Empty.ogg";
  engine.WriteInfoCurrentSurfacesInLog();
  SoundEngine.reset();

  // Both listings end with this rule of 98 dashes followed by their total line.
  const std::string rule = std::string(98, '-') + " \r\n";
  EXPECT_EQ(dir.ReadFile("CurrentSurfaces.log"),
            " Name                     Size(Height*Width*6)        SourceName\r\n\r\n"
            "  1   0  MemorySurface                            2 880 000        \r\n"
            "  2   1  Small.png                                       36        " + dir / "Small.png" + "\r\n" +
                rule + " Total" + std::string(37, ' ') + "2 880 036 \r\n");
  EXPECT_EQ(dir.ReadFile("CurrentMusicAndSounds.log"),
            " Name                     Size\r\n\r\n"
            "  1  Theme.ogg                                1 234 567\r\n"
            "  2  Empty.ogg                                        0\r\n" +
                rule + " Total" + std::string(40, ' ') + "1 234 567 \r\n");

  // A folder where a listing goes: the error line, nothing written.
  std::filesystem::remove(dir / "CurrentSurfaces.log");
  // A directory at the listing's path makes opening the file fail, which exercises the error line.
  std::filesystem::create_directory(dir / "CurrentSurfaces.log");
  engine.WriteInfoCurrentSurfacesInLog();
  EXPECT_TRUE(log.Contains("TZanGameEngine.WriteInfoCurrentSurfacesInLog"));
}

namespace {

// A client that answers from the test and writes down what it was sent.
class FakeHttpClient final : public plat::HttpClient {
public:
  FakeHttpClient(bool succeed, std::string reply, std::string error)
      : FSucceed(succeed), FReply(std::move(reply)), FError(std::move(error)) {}
  // The fake records the url and body it was sent and hands back the reply only when it succeeds,
  // so a test can tell a post that was sent from one that never was.
  bool PostForm(const std::string& url, const std::string& body, std::string& reply, std::string& error) override {
    Url = url;
    Body = body;
    reply = FSucceed ? FReply : "";
    error = FError;
    return FSucceed;
  }
  std::string Url;
  std::string Body;

private:
  bool FSucceed;
  std::string FReply;
  std::string FError;
};

}  // namespace

TEST(ShellTranslation, TheReplyReplacesTheLanguageFileOnlyWhenTheServerAnswers) {
  struct Case {
    const char* Name;
    const char* Server;
    bool Succeed;
    const char* Error;
    bool Posted;
    const char* Log;
  };
  const Case cases[] = {
      {"success", "https://tr.example:8443", true, "", true, nullptr},
      {"status 500", "https://tr.example", false, "status 500", true,
       "TZanGameEngine.LoadTranslationFromServer - status 500"},
      {"too long", "https://tr.example", false, "reply larger than 16777216 bytes", true,
       "TZanGameEngine.LoadTranslationFromServer - reply larger than 16777216 bytes"},
      {"no server", "", true, "", false, "TZanGameEngine.LoadTranslationFromServer - no https://host[:port] in TranslationServer: "},
      {"plain http", "http://tr.example", true, "", false,
       "TZanGameEngine.LoadTranslationFromServer - no https://host[:port] in TranslationServer: http://tr.example"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    ShellHarness shell;
    TZanGameEngine& engine = shell.Engine();
    // TranslationServer is a global, so each case sets it before calling the loader.
    TranslationServer = c.Server;
    auto client = std::make_unique<FakeHttpClient>(c.Succeed, "<Translation/>", c.Error);
    FakeHttpClient& fake = *client;
    engine.TranslationClient = std::move(client);
    engine.LoadTranslationFromServer();
    const std::string file = shell.PrefDir() + "Tr_from_ENU.xml";
    EXPECT_EQ(std::filesystem::exists(file), c.Succeed && c.Posted);
    EXPECT_EQ(!fake.Url.empty(), c.Posted);
    if (c.Posted) {
      EXPECT_EQ(fake.Url, std::string(c.Server) + "/TranslationSystem/loadTranslationFromDB.php");
      EXPECT_EQ(fake.Body, "id_lang=2&id_game=1");
    }
    if (c.Log != nullptr) {
      EXPECT_TRUE(shell.LogContains(c.Log));
    }
    EXPECT_FALSE(std::filesystem::exists(shell.Content().ExeDir() + "Tr_from_ENU.xml"));
  }
}
