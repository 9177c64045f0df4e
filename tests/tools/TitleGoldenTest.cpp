// The title on the generated content, two seconds into the run: its effects, the windows and
// the first player's name prompt over it; the options and high-score windows over it and a news
// item on it. Each is compared with a golden picture checked by eye.

#include "core/MemoryStream.h"
#include "core/TextUtils.h"
#include "game/MainGame.h"
#include "graphics/ZanSurfaceEngine.h"
#include "interface/ZanForm.h"
#include "interface/ZanInterfaceEngine.h"
#include "shell/MainUnit.h"
#include "platform/Paths.h"
#include "shell/ShellTestSupport.h"
#include "support/PictureWriter.h"
#include "support/TempDir.h"

namespace {

constexpr uint32_t RunStart = 50000000;
constexpr uint32_t FrameMs = 16;

class TitleGolden : public ShellTest {
protected:
  // Started over the game folder, with what the run after the splash screens does for the
  // title, in its order: the windows' pictures loaded, the windows placed again, the resource
  // groups loaded.
  TZanGameEngine& Start() {
    Environment.Set("APPDATA", FPrefs.Path().c_str());
    Clock.SetTick(RunStart);
    Window = std::make_unique<TZanGameEngine>(GLOAM_GAME_FOLDER "/", Clock);
    Window->AudioOpener = [](std::string& error) { return plat::Audio::OpenLoopback(error); };
    Window->SetFrameTime(plat::Tick(RunStart));
    Window->FormCreate();
    for (const std::string& picture : SplitLines(Window->InterfaceEngine->GetPictureNames()))
      if (!picture.empty()) Window->LoadSurfFromFileOrFileFolder(picture, "");
    // As the run does once the pictures are in: the windows placed again now that their
    // pictures' sizes are known (a slider's track finds its place only then).
    Window->InterfaceEngine->ScreenWidth = 800;
    Window->InterfaceEngine->ScreenHeight = 600;
    Window->InterfaceEngine->ReLayout();
    Game->LoadResourcesInGame("ResourcesInGame.xml", "");
    RunStartTime = plat::Tick(RunStart);
    return *Window;
  }

  // Frames of 16 ms up to ms after the run started.
  void RunFramesTo(uint32_t ms) {
    for (uint32_t t = 0; t <= ms; t += FrameMs) {
      Clock.SetTick(RunStart + t);
      Window->SetFrameTime(plat::Tick(RunStart + t));
      Window->ExecMethod(THandlerKind::TickTimer);
      Window->InterfaceEngine->UpDateObjects(plat::Tick(RunStart + t));
    }
    Window->ExecMethod(THandlerKind::DrawMemorySurface);
  }

  std::string PrefDir() const { return FPrefs.Path() + "My Games/Corvidane/Gloamcrest/"; }

  // The title with a player, so no name prompt comes over it.
  TZanGameEngine& StartWithPlayer() {
    TZanGameEngine& window = Start();
    window.ShowTitle(true, true);
    window.InterfaceEngine->ShowModal("WYourName");  // as the title's tick opens it
    window.InterfaceEngine->SetObjectProperty("WYourName_EYourName", "Caption", "Ada");
    EXPECT_TRUE(window.CallHandler("WYourName_BOk_MouseUp"));
    return window;
  }

  // The frame is compared byte for byte with tests/fixtures/golden/<name>; a frame that differs
  // is kept in the build's folder "golden-made" for a look.
  void ExpectGolden(const std::string& name) {
    TMemoryStream png;
    Window->SurfaceEngine->SaveSurfaceAsPNGToStream("MemorySurface", png);
    TMemoryStream golden;
    const bool same = golden.LoadFromFile(GLOAM_FIXTURES_DIR "/golden/" + name) && png.View() == golden.View();
    const std::string made = GLOAM_GAME_FOLDER "/../golden-made/";
    if (!same && plat::ForceDirectories(made)) png.SaveToFile(made + name);
    EXPECT_TRUE(same) << "see " << made << name;
  }

  TempDir FPrefs;
};

TEST_F(TitleGolden, TheTitleWithTheNamePrompt) {
  TZanGameEngine& window = Start();
  window.ShowTitle(true, true);
  RunFramesTo(2016);
  const TZanForm* top = window.InterfaceEngine->GetTopModal();
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->Name(), "WYourName");

  ExpectGolden("title_name_prompt.png");
}

TEST_F(TitleGolden, TheOptionsWindow) {
  TZanGameEngine& window = StartWithPlayer();
  ASSERT_TRUE(window.CallHandler("WTitle_BOptions_MouseUp"));
  RunFramesTo(2016);
  ASSERT_EQ(window.InterfaceEngine->GetTopModal()->Name(), "WOptions");
  ExpectGolden("options_window.png");
}

// Two entries of this computer, the first with a comment in its name, over eleven placeholders.
TEST_F(TitleGolden, TheHighScoreWindowWithTwoEntriesAndAComment) {
  TZanGameEngine& window = StartWithPlayer();
  TMemoryStream scores(
      "<High name=\"Ada&lt;small&gt;The lanterns of the marsh road are lit again, every one of them.&lt;/small&gt;\" "
      "Message=\"\" score=\"12400\" Ultimate=\"0\" Caps=\"\" Id=\"1\" Submit=\"0\" />\r\n"
      "<High name=\"Bram\" Message=\"\" score=\"9050\" Ultimate=\"0\" Caps=\"\" Id=\"2\" Submit=\"0\" />\r\n");
  ASSERT_TRUE(scores.SaveToFile(PrefDir() + "HighScores.dat"));
  ASSERT_TRUE(window.CallHandler("WTitle_BHighScores_MouseUp"));
  RunFramesTo(2016);
  ASSERT_EQ(window.InterfaceEngine->GetTopModal()->Name(), "WHighScores");
  ExpectGolden("high_score_window.png");
}

// A news item of a picture and a caption, the pointer over it: the tinted copy shows.
TEST_F(TitleGolden, ANewsLabelWithItsTintedPicture) {
  TZanGameEngine& window = StartWithPlayer();
  std::vector<uint8_t> rgb, alpha;
  for (int32_t y = 0; y < 64; ++y)
    for (int32_t x = 0; x < 96; ++x) {
      const bool rim = x < 3 || y < 3 || x > 92 || y > 60;
      rgb.insert(rgb.end(), {static_cast<uint8_t>(rim ? 236 : 40 + x), static_cast<uint8_t>(rim ? 196 : 60 + y),
                             static_cast<uint8_t>(rim ? 120 : 140)});
      alpha.push_back(rim ? 255 : 200);
    }
  TMemoryStream picture(WriteRgbPng(96, 64, rgb, alpha));
  TZanXMLTag hex;
  hex.SetTextFromStream(&picture);
  TMemoryStream news("<N I=\"1\"><P N=\"moon.png\" P=\"560,300\" S=\"0,0\" T=\"Chapter II\" "
                     "F=\"AvantGarde_18\" A=\"taCenter\" L=\"tlBottom\" C=\"$78C4EC\" C2=\"$FFFFFF\" "
                     "C3=\"$40A0FF\" CP=\"96\" U=\"https://corvidane.example/news\">" +
                     hex.Text() + "</P></N>");
  ASSERT_TRUE(plat::ForceDirectories(PrefDir() + "NEWs"));
  ASSERT_TRUE(news.SaveToFile(PrefDir() + "NEWs/new1.xml"));
  window.CreateNEWs();
  window.InterfaceEngine->MouseMove(plat::TShiftState{}, 600, 330);
  RunFramesTo(2016);
  ExpectGolden("news_label_tinted.png");
}

}  // namespace
