// A history script as the story player reads it: the input is the command file, loaded once
// from the packed file and once from a History folder on disk, each then played for 60
// frames of Tick, Draw and Click with a skip in the middle. Nothing a script says may reach
// the shell as a path or a handler, and the surfaces that existed before it survive.
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "core/FileFolder.h"
#include "effects/ZanEffectLists.h"
#include "game/GameServices.h"
#include "game/story/ZanHistory.h"
#include "graphics/ZanFontEngine.h"
#include "graphics/ZanSurfaceEngine.h"
#include "interface/ZanInterfaceEngine.h"
#include "interface/ZanResourceStrings.h"
#include "pack/PackedFileWriter.h"
#include "platform/Paths.h"
#include "support/PictureWriter.h"
#include "support/TestFont.h"

namespace {

constexpr int Frames = 60;
constexpr const char* Kept[] = {"MemorySurface", "Pic.png", "Game.png"};

// A shell that only lets bare file names through to the picture loader and never presses a
// button for the game.
class CheckingShell final : public IGameShell {
public:
  plat::Tick FrameTime() const override { return Frame; }
  void RefreshFrameTime() override {}
  void SetFrameTime(plat::Tick tick) override { Frame = tick; }
  void ClearGamePlayer() override {}
  std::string LoadingWindow() const override { return ""; }
  void SetLoadingWindow(const std::string&) override {}
  void MouseMoveAtPointer() override {}
  void LoadSurfFromFileOrFileFolder(const std::string& fileName, const std::string& surfaceName) override {
    if (!IsBareFileName(fileName) || !surfaceName.empty()) std::abort();
    if (Surfaces->GetSurfaceIndexByName(fileName) < 0 && Packed->FindFile(fileName) >= 0)
      Surfaces->CreateSurfaceFromFileFolder(fileName, fileName, *Packed, "");
  }
  void DrawToMemorySurface(bool) override {}
  void ShowTitle(bool, bool, int32_t) override {}
  void SavePlayer(const std::string&, bool) override {}
  void LoadPlayer() override {}
  void ContinueSavedGame() override { std::abort(); }
  void StartCardPuzzle() override { std::abort(); }
  void CloseCloseUp() override { std::abort(); }
  void CloseItemsPanel() override { std::abort(); }
  void CloseScroll() override { std::abort(); }
  std::string StateName(uint8_t) const override { return ""; }
  std::string FormatMinutesSeconds(int32_t) const override { return ""; }
  TPoint CursorPos() const override { return {}; }
  void WarpCursor(TPoint) override {}
  void CreateMoveEffect(const std::string&, const std::string&, const std::string&, const std::string&, int32_t,
                        int32_t, int32_t, int32_t, int32_t, plat::DueTick, double, double) override {}

  plat::Tick Frame{4294966000u};  // the script runs across the wrap of the tick
  TZanSurfaceEngine* Surfaces = nullptr;
  TFileFolder* Packed = nullptr;
};

std::string Effect(const std::string& name) {
  return "<ParticleEffect Name=\"" + name +
         "\"><Functions/><Morphs/><Particles><Particle Name=\"P\"/></Particles><ParticleSystems>"
         "<ParticleSystem Name=\"S\" Template=\"P\"><InitParticles>1</InitParticles>"
         "<Resource>Pic.png</Resource></ParticleSystem></ParticleSystems></ParticleEffect>";
}

struct World {
  explicit World(const std::string& script)
      : packed(fuzz::WriteScratchFile(
            "game.zxc", BuildPackedFile({{"Script.txt", script},
                                         {"Pic.png", WriteRgbPng(4, 2, std::vector<uint8_t>(24, 90),
                                                                 std::vector<uint8_t>(8, 200))},
                                         {"efFuzz.xml", Effect("efFuzz.xml")}}))),
        effects(surfaces) {
    surfaces.CreateSurface("MemorySurface", 800, 600, "", 0, false, 0);
    surfaces.CreateSurface("Game.png", 3, 3, "", 0, true, 255);
    surfaces.CreateSurfaceFromFileFolder("Pic.png", "Pic.png", packed, "");
    effects.AddEffectList("Dialog");
    auto strings = std::make_unique<TZanResourceStrings>();
    strings->SetOrAddString("Key: Some words\r\nLong: Другие слова");
    strings->SetName("RSFuzz");
    ui.AddObject(std::move(strings));
    TestFont::AddTo(fonts, "TimesNewRoman");
    ui.FontEngine = &fonts;
    ui.AddObject("WDialog_LDialog1", "", "TZanEffectLabel");
    ui.SetObjectProperty("WDialog_LDialog1", "FontName", "TimesNewRoman");
    services.SurfaceEngine = &surfaces;
    services.EffectLists = &effects;
    services.InterfaceEngine = &ui;
    services.FileFolder = &packed;
    shell.Surfaces = &surfaces;
    shell.Packed = &packed;
  }

  void Play(const std::string& path, bool fromPackedFile) {
    TZanHistory player;
    player.Attach(services, shell);
    try {
      player.LoadFromFile(path, fromPackedFile);
    } catch (const EHistoryScriptError&) {
      // a bad number ends the load; the lines before it still play
    }
    player.Start(shell.Frame);
    for (int frame = 0; frame < Frames; ++frame) {
      shell.Frame += 37;
      player.Tick(shell.Frame);
      player.Draw("MemorySurface");
      if (frame % 7 == 3) player.Click();
      if (frame == Frames / 2) player.SkipToLast();
    }
    player.FreeEffects();
    for (const char* name : Kept)
      if (surfaces.GetSurfaceIndexByName(name) < 0) std::abort();
  }

  TZanSurfaceEngine surfaces{TCPUInfo{}};
  TFileFolder packed;
  TZanEffectLists effects;
  TZanFontEngine fonts;
  TZanInterfaceEngine ui;  // after the fonts its labels use
  TGameServices services;
  CheckingShell shell;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  const std::string script(fuzz::AsText(data, size));
  World world(script);
  world.Play("C:\\Game\\History\\Script\\Script.txt", true);
  plat::ForceDirectories(fuzz::ScratchFolder() + "History/Script");
  fuzz::WriteScratchFile("History/Script/Script.txt", script);
  world.Play(fuzz::ScratchFolder() + "History\\Script\\Script.txt", false);
  return 0;
}
