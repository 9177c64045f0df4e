// A small episode for game tests: three scene files ("t1_1", its close-up "t1_1_1" and "t1_2")
// written as loose files in a development tree and packed, with their pictures and two effect
// files, into a game.zxc beside the executable's folder; a game whose engines (a silent sound
// engine among them), fake shell and fake clock are all set, and a fixed random seed. Tests
// add scenes of their own with AddScene. Header-only, like FakeGameShell, so the test
// support library does not link the game.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/CPUInfo.h"
#include "core/FileFolder.h"
#include "core/MemoryStream.h"
#include "core/Random.h"
#include "effects/ZanEffectLists.h"
#include "effects/ZanFXParticles.h"
#include "game/MainGame.h"
#include "graphics/ZanSurfaceEngine.h"
#include "interface/ZanInterfaceEngine.h"
#include "interface/ZanResourceStrings.h"
#include "pack/PackedFileWriter.h"
#include "platform/Audio.h"
#include "platform/Paths.h"
#include "sound/ZanSound.h"
#include "support/FakeClock.h"
#include "support/FakeGameShell.h"
#include "support/PictureWriter.h"
#include "support/TempDir.h"

class EpisodeFixture {
public:
  static constexpr const char* T1_1 = "Level1_t1_1.xml";
  static constexpr const char* T1_2 = "Level1_t1_2.xml";
  static constexpr const char* T1_1_1 = "Level1_t1_1_1.xml";
  // The packed file lists the scene files in this order, which is not their names' order.
  static constexpr std::array<const char*, 3> PackedSceneOrder = {T1_1_1, T1_1, T1_2};
  static constexpr uint32_t Seed = 20240607;

  // t1_1: a scene effect; a picture with a caption; a group-head item with two actions and an
  // effect; a zone with an outline and five actions; a closed hidden-object transition with a
  // door effect and an outline; a "Lupa" transition to the close-up; a timed hint; a periodic
  // sound. When its hidden-object game is won it gives the entry "Item_t1_1_Key" to the player.
  static std::string SceneT1_1() {
    return R"xml(<?xml version="1.0" encoding="windows-1251"?>
<Scene ID="t1_1" Back="t1_1.jpg" ShowAfterHOCaptionID="RSTest:Lamp" ShowAfterHOItems="Item_t1_1_Key;" StayAfterWin="False">
  <Effects>
    <Effect FileName="efTGlow.xml" Pos="100,120" Time="500" ListNumber="0"/>
  </Effects>
  <Pictures>
    <Picture ItemsID="Pict_t1_1_Lamp" Picture="t1_1_lamp.png" PicturePos="40,50" CaptionID="RSTest:Lamp" CaptionPos="60,40" ClickOnAlpha="True"/>
  </Pictures>
  <Items>
    <Item ItemsID="Item_t1_1_Key" Picture="t1_1_key.png" PicturePos="200,300" GroupHead="True" Group="Item_t1_1_Key" StarsEffect="True" StarCount="3" Eff="efTGlow.xml" EffPos="204,304" DrawEffect="True" HintID="RSTest:Hint" Qwest="Box">
      <Scripts>
        <Action Action="ShowCaption" CaptionID="RSTest:Lamp" CaptionPos="10,10" CaptionWidth="300" Time="1000"/>
        <Action Action="SetVisible" ItemID="Pict_t1_1_Lamp" Value="False"/>
      </Scripts>
    </Item>
  </Items>
  <Zones>
    <Zone ItemsID="Item_t1_1_Key" ZonesID="Zone_t1_1_Box" Poligon1="(500,300)(600,300)(600,380)(500,380)" StarsEffect="True" CountUse="1">
      <Scripts>
        <Action Action="ChangeVisible" ItemID="Pict_t1_1_Lamp"/>
        <Action Action="RunEffect" ItemID="efTGlow.xml" Pos="550,340" ListNumber="2" Time="200"/>
        <Action Action="PlaySound" Value="Click"/>
        <Action Action="SetStar" ZoneID="Perehod_t1_1_Lupa" Value="True"/>
        <Action Action="SceneComplete"/>
      </Scripts>
    </Zone>
  </Zones>
  <Perehods>
    <Perehod ItemsID="Perehod_t1_1_HO" ZonesID="t1_2_HO.xml" SceneID="t1_2" StartMiniGame="HO" Enable="False" Eff="efTDoor.xml" EffPos="700,100" EffType="Up" CaptionID="RSTest:Closed" Poligon1="(650,50)(750,50)(750,150)(650,150)"/>
    <Perehod ItemsID="Perehod_t1_1_Lupa" SceneID="t1_1_1" Cursor="Lupa" Poligon1="(100,400)(180,400)(180,480)(100,480)"/>
  </Perehods>
  <Hints>
    <Hint ItemsID="Hint_t1_1" HintTime="3000" HintTimeDur="2000" HintWidth="200" HintFormat="1" HintPicture="t1_1_hint.png" CaptionID="RSTest:Hint"/>
  </Hints>
  <Sounds>
    <Sound ItemsID="Sound_t1_1_Wind" Sound="Wind" Periodic="True" PeriodicLength="5000" Volume="80"/>
  </Sounds>
</Scene>
)xml";
  }

  static std::string SceneT1_2() {
    return R"xml(<Scene ID="t1_2" Back="t1_2.jpg">
  <Perehods>
    <Perehod ItemsID="Perehod_t1_2_Back" SceneID="t1_1" EffType="Down" Poligon1="(0,500)(800,500)(800,600)(0,600)"/>
  </Perehods>
</Scene>
)xml";
  }

  static std::string SceneT1_1_1() {
    return R"xml(<Scene ID="t1_1_1" Back="t1_1_1.jpg">
  <Items>
    <Item ItemsID="Item_t1_1_1_Coin" Picture="t1_1_1_coin.png" PicturePos="390,290" StarsEffect="True"/>
  </Items>
</Scene>
)xml";
  }

  // One system of one particle drawing resource (tSpark.png unless given).
  static std::string TinyEffect(const std::string& name, const std::string& resource = "tSpark.png") {
    return "<ParticleEffect Name=\"" + name +
           "\"><Functions/><Morphs/><Particles><Particle Name=\"P\"/></Particles><ParticleSystems>"
           "<ParticleSystem Name=\"S\" Template=\"P\"><InitParticles>1</InitParticles>"
           "<Resource>" + resource + "</Resource></ParticleSystem></ParticleSystems></ParticleEffect>";
  }

  // An opaque picture of that size with a transparent right half: alpha 255 left, 0 right.
  static std::string HalfOpaquePng(int32_t width, int32_t height) {
    std::vector<uint8_t> rgb(static_cast<size_t>(width * height) * 3, 90);
    std::vector<uint8_t> alpha(static_cast<size_t>(width * height));
    for (int32_t y = 0; y < height; ++y)
      for (int32_t x = 0; x < width; ++x) alpha[static_cast<size_t>(y * width + x)] = x < width / 2 ? 255 : 0;
    return WriteRgbPng(width, height, rgb, alpha);
  }

  // An opaque picture of one colour.
  static std::string SolidPng(int32_t width, int32_t height, uint8_t r, uint8_t g, uint8_t b) {
    std::vector<uint8_t> rgb(static_cast<size_t>(width * height) * 3);
    for (size_t i = 0; i < rgb.size(); i += 3) rgb[i] = r, rgb[i + 1] = g, rgb[i + 2] = b;
    return WriteRgbPng(width, height, rgb, std::vector<uint8_t>(static_cast<size_t>(width * height), 255));
  }

  // A square outline as the scene files write one: "(x,y)(x+size,y)(x+size,y+size)(x,y+size)".
  static std::string Square(int32_t x, int32_t y, int32_t size) {
    const auto point = [](int32_t px, int32_t py) { return "(" + std::to_string(px) + "," + std::to_string(py) + ")"; };
    return point(x, y) + point(x + size, y) + point(x + size, y + size) + point(x, y + size);
  }

  // The hidden-object layers behind t1_1's closed transition: one vase.
  static std::string HiddenLayersOfT1_2() {
    return R"xml(<Scene><Layers><LayerSet Name="Hidden"><Layer FileName="t1_2_vase.png" Left="300" Top="200" Name="vase"/></LayerSet></Layers></Scene>)xml";
  }

  static std::string Background() { return WriteJpeg(8, 8, std::vector<uint8_t>(8 * 8 * 3, 120)); }

  // Every file of the episode but the scene files, as packed.
  static const std::vector<PackedEntry>& Resources() {
    static const std::vector<PackedEntry> resources = {{"t1_1.jpg", Background()},
            {"t1_2.jpg", Background()},
            {"t1_1_1.jpg", Background()},
            {"t1_1_lamp.png", HalfOpaquePng(20, 10)},
            {"t1_1_key.png", HalfOpaquePng(8, 8)},
            {"t1_1_hint.png", HalfOpaquePng(4, 4)},
            {"t1_1_1_coin.png", HalfOpaquePng(6, 6)},
            {"tSpark.png", HalfOpaquePng(4, 4)},
            {"efTGlow.xml", TinyEffect("TGlow")},
            {"efTDoor.xml", TinyEffect("TDoor")},
            {"t1_2_HO.xml", HiddenLayersOfT1_2()},
            {"t1_2_vase.png", HalfOpaquePng(6, 6)}};
    return resources;
  }

  static std::vector<PackedEntry> Scenes() {
    return {{T1_1_1, SceneT1_1_1()}, {T1_1, SceneT1_1()}, {T1_2, SceneT1_2()}};
  }

  // The texts of the string table "RSTest", as its strings file would give them.
  static constexpr const char* RSTestStrings = "Lamp: An old lamp\r\nClosed: The door is locked\r\nHint: Look under the rug";

  // Tests draw with the plain kernels on every machine, so golden frames do not depend on the
  // processor; the benchmark program sets this before any fixture is made, so that it
  // measures the kernels the game takes on the running processor.
  static inline bool UseRunningProcessor = false;

  static TCPUInfo Processor() {
    TCPUInfo cpu;
    if (UseRunningProcessor) GetCPUInfo(cpu);
    return cpu;
  }

  EpisodeFixture() : ExeDir(Dir / "Game/"), Surfaces(Processor()), Effects(Surfaces) {
    AddStrings("RSTest", RSTestStrings);
    plat::ForceDirectories(ExeDir);
    plat::ForceDirectories(TreeFolder());
    for (const PackedEntry& scene : Scenes()) Dir.WriteFile(TreePath(scene.Name), scene.Bytes);
    Repack({});
    Shell.Surfaces = &Surfaces;
    Shell.Frame = Clock.GetTick();
    Shell.Clock = &Clock;
    Game.Shell = &Shell;
    Game.Services.SurfaceEngine = &Surfaces;
    Game.Services.EffectLists = &Effects;
    Game.Services.InterfaceEngine = &Interface;
    Game.Services.SoundEngine = &Sound;
    Game.Services.Clock = &Clock;
    Game.Services.ExeDir = ExeDir;
  }

  // The development folder of episode 1 as the game spells it, and where it lies on disk.
  std::string EpisodeFolder() const { return ExeDir + "..\\GameFolder\\Data\\GameLogic\\Levels\\Episode1\\"; }
  std::string TreeFolder() const { return Dir / "GameFolder/Data/GameLogic/Levels/Episode1/"; }
  // A folder that does not exist, so that scene files come from the packed file.
  std::string NoFolder() const { return ExeDir + "..\\NoGameFolder\\"; }

  // Writes a file into the development folder (a relative name inside Dir).
  std::string TreePath(const std::string& name) const { return "GameFolder/Data/GameLogic/Levels/Episode1/" + name; }
  void WriteTreeFile(const std::string& name, const std::string& text) const { Dir.WriteFile(TreePath(name), text); }

  // Builds game.zxc again from the scene files, the resources and extra entries, in that order.
  void Repack(const std::vector<PackedEntry>& extra) {
    std::vector<PackedEntry> entries = Scenes();
    entries.insert(entries.end(), Resources().begin(), Resources().end());
    entries.insert(entries.end(), extra.begin(), extra.end());
    Shell.Packed = nullptr;
    Game.Services.FileFolder = nullptr;
    Packed.reset();
    Dir.WriteFile("Game/game.zxc", BuildPackedFile(entries));  // no need to sync a test's file to disk
    Packed = std::make_unique<TFileFolder>(ExeDir + "game.zxc");
    Shell.Packed = Packed.get();
    Game.Services.FileFolder = Packed.get();
  }

  // A string table of that name in the interface, filled from "key: text" lines (UTF-8).
  void AddStrings(const std::string& name, const std::string& lines) {
    auto strings = std::make_unique<TZanResourceStrings>();
    strings->SetOrAddString(lines);
    Interface.AddObject(std::move(strings));
    Interface.Objects.back()->SetEngine(&Interface);
    Interface.Objects.back()->SetName(name);
  }

  // Appends a scene and loads it, as the episode loader does; returns its index.
  int32_t LoadScene(const std::string& fileName, const std::string& folder) {
    Game.Scenes.emplace_back();
    const int32_t index = static_cast<int32_t>(Game.Scenes.size() - 1);
    Game.LoadSceneLevel(index, fileName, folder);
    return index;
  }

  // Writes the scene id with the entry sections body as "Level1_" + id + ".xml" into the
  // development folder and loads it after the scenes already there; returns its index. The
  // pictures it names must be packed (Repack) or made beforehand.
  int32_t AddScene(const std::string& id, const std::string& body) {
    const std::string fileName = "Level1_" + id + ".xml";
    WriteTreeFile(fileName, "<Scene ID=\"" + id + "\" Back=\"t1_2.jpg\">" + body + "</Scene>");
    return LoadScene(fileName, EpisodeFolder());
  }

  // Registers a template of one particle under name ("efStarOnQuest.xml"), as if loaded, so
  // that instances of it can be added to effect lists. A resource of the form "%Key;default"
  // lets the game replace it by key.
  void RegisterEffect(const std::string& name, const std::string& resource = "tSpark.png") {
    TMemoryStream stream(TinyEffect(name, resource));
    auto effect = std::make_unique<TZanParticleEffect>();
    effect->LoadFromStream(&stream);
    effect->KeyName = name;
    effect->SourceName = name;
    Effects.RegisterEffect(std::move(effect), name);
  }

  // Episode 1's scenes through the episode loader, after the list the doors of hidden-object
  // transitions go to: from the development folder in the order of the names, or from the
  // packed file in PackedSceneOrder.
  void LoadEpisode(bool fromTree) {
    if (Effects.GetEffectListIndexByName("GameHO") < 0) Effects.AddEffectList("GameHO");
    Game.LoadAllScenes(fromTree ? EpisodeFolder() : NoFolder(), 1, true);
  }

  // Flashlight4.png: 3 x 2, every byte of its colours different, alpha 77.
  static std::vector<uint8_t> Flashlight4Rgb() {
    std::vector<uint8_t> rgb(3 * 2 * 3);
    for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<uint8_t>(20 + i * 11);
    return rgb;
  }
  // Flashlight3.png: 4 x 4, opaque, colours 16 apart.
  static std::vector<uint8_t> Flashlight3Rgb() {
    std::vector<uint8_t> rgb(4 * 4 * 3);
    for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<uint8_t>(i * 5);
    return rgb;
  }

  // Tiny pictures under the names the first episode loads besides its scenes' own.
  static std::vector<PackedEntry> Episode1Pictures() {
    std::vector<PackedEntry> pictures;
    for (const char* name : {"s1_8_papkaBig_leftHole.png", "s1_8_papkaBig_leftHole2.png", "Rope_Up.png", "Rope_Down.png",
                             "Planks_black.png", "kolodec_rope_d.png", "kolodec_rope_u.png", "s1_8_papkaBig.png",
                             "s1_8_papkaBig_empty.png"})
      pictures.push_back({name, HalfOpaquePng(4, 4)});
    pictures.push_back({"s1_5_b4.png", WriteRgbPng(4, 4, Flashlight3Rgb())});  // a height map with slopes
    pictures.push_back({"Flashlight4.png", WriteRgbPng(3, 2, Flashlight4Rgb(), std::vector<uint8_t>(6, 77))});
    pictures.push_back({"Flashlight3.png", WriteRgbPng(4, 4, Flashlight3Rgb(), std::vector<uint8_t>(16, 255))});
    pictures.push_back({"s1_5.jpg", Background()});
    pictures.push_back({"s1_5_l.jpg", Background()});
    return pictures;
  }

  TRandSeedScope SeedScope{Seed};
  TempDir Dir;
  std::string ExeDir;  // the executable's folder, ending in '/'
  FakeClock Clock;
  TZanSurfaceEngine Surfaces;
  TZanEffectLists Effects;  // after the engine, so it goes first
  TZanInterfaceEngine Interface;  // headless: no drawing interface, no sound
  int32_t MusicVolume = 100;  // percent
  int32_t SoundVolume = 100;  // percent
  TZanSound Sound{Clock, MusicVolume, SoundVolume, [] {}};  // never opened: sounds only queue
  std::unique_ptr<TFileFolder> Packed;
  FakeGameShell Shell;
  TGame Game;
};
