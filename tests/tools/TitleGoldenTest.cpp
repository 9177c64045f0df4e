// The title on the generated content, two seconds into the run: its effects, the windows and
// the first player's name prompt over it, compared with a golden picture checked by eye.

#include "core/MemoryStream.h"
#include "core/TextUtils.h"
#include "game/MainGame.h"
#include "graphics/ZanSurfaceEngine.h"
#include "interface/ZanForm.h"
#include "interface/ZanInterfaceEngine.h"
#include "shell/MainUnit.h"
#include "shell/ShellTestSupport.h"
#include "support/TempDir.h"

namespace {

constexpr uint32_t RunStart = 50000000;
constexpr uint32_t FrameMs = 16;

class TitleGolden : public ShellTest {
protected:
  // Started over the game folder, with what the run after the splash screens loads for the
  // title: the resource groups and the windows' pictures.
  TZanGameEngine& Start() {
    Environment.Set("APPDATA", FPrefs.Path().c_str());
    Clock.SetTick(RunStart);
    Window = std::make_unique<TZanGameEngine>(GLOAM_GAME_FOLDER "/", Clock);
    Window->AudioOpener = [](std::string& error) { return plat::Audio::OpenLoopback(error); };
    Window->SetFrameTime(RunStart);
    Window->FormCreate();
    Game->LoadResourcesInGame("ResourcesInGame.xml", "");
    for (const std::string& picture : SplitLines(Window->InterfaceEngine->GetPictureNames()))
      if (!picture.empty()) Window->LoadSurfFromFileOrFileFolder(picture, "");
    RunStartTime = RunStart;
    return *Window;
  }

  // Frames of 16 ms up to ms after the run started.
  void RunFramesTo(uint32_t ms) {
    for (uint32_t t = 0; t <= ms; t += FrameMs) {
      Clock.SetTick(RunStart + t);
      Window->SetFrameTime(RunStart + t);
      Window->ExecMethod(1);
      Window->InterfaceEngine->UpDateObjects(RunStart + t);
    }
    Window->ExecMethod(0);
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

  TMemoryStream png;
  window.SurfaceEngine->SaveSurfaceAsPNGToStream("MemorySurface", png);
  const TempDir dir;
  dir.WriteFile("title_name_prompt.png", std::string(png.View()));
  TMemoryStream golden;
  ASSERT_TRUE(golden.LoadFromFile(GLOAM_FIXTURES_DIR "/golden/title_name_prompt.png"))
      << "see " << dir.Path() << "title_name_prompt.png";
  EXPECT_TRUE(png.View() == golden.View()) << "see " << dir.Path() << "title_name_prompt.png";
}

}  // namespace
