// The mini-games' benchmarks. The hidden-object screen: its whole frame as its state handler composes it: the
// scene with 20 layers of 120 x 120, two piece sets of two pieces, three layers in flight and
// three goals struck out, the panels and the widgets, converted into the 32-bit back buffer;
// then its tick with 30 goal updates queued.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "AllocationCount.h"
#include "FrameStep.h"
#include "core/MemoryStream.h"
#include "effects/ZanFXParticles.h"
#include "game/MainGame.h"
#include "graphics/ZanInterfaceMethods.h"
#include "graphics/ZanSurfaceEngine.h"
#include "interface/ZanResourceStrings.h"
#include "platform/Display.h"
#include "support/CaptionFixture.h"
#include "support/CardPuzzleFixture.h"
#include "support/PuzzleWindowsFixture.h"
#include "support/LayerFileWriter.h"
#include "support/SceneFrame.h"
#include "support/SceneFrameFixture.h"

namespace {

// A picture of that size whose colours and alpha vary, so no blend takes a shortcut.
std::string MottledPng(int32_t width, int32_t height) {
  std::vector<uint8_t> rgb(static_cast<size_t>(width * height) * 3);
  std::vector<uint8_t> alpha(static_cast<size_t>(width * height));
  for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<uint8_t>(i * 7 + i / 3);
  for (size_t i = 0; i < alpha.size(); ++i) alpha[i] = static_cast<uint8_t>(i % 5 == 0 ? 0 : 128 + i % 128);
  return WriteRgbPng(width, height, rgb, alpha);
}

// Puzzle3 with seven plates of 200 x 140 and a full-screen background, started.
struct Plates : ScenePlayFixture {
  Plates() {
    std::vector<PackedEntry> files = {{"s4_4_panel.jpg", WriteJpeg(800, 600, std::vector<uint8_t>(800 * 600 * 3, 60))},
                                      {"s4_4_4_1_panel.png", MottledPng(420, 380)},
                                      {"s2_8_CursorOn.png", MottledPng(30, 30)}};
    for (int32_t i = 1; i <= 7; ++i) {
      files.push_back({"S_4_4_4_1_plast" + std::to_string(i) + "_" + Positions[i - 1] + ".png", MottledPng(200, 140)});
      files.push_back({"s4_4_Pie_0" + std::to_string(i) + "_" + Pieces[i - 1] + ".png", MottledPng(30, 30)});
    }
    Repack(files);
    Surfaces.CreateSurface("MemorySurface", 800, 600, "", 0, true, 255);
    Game.CreatePuzzle3Surfaces();
    for (TPuzzle3Plate& plate : Game.Puzzle3Plates) {
      plate.Step = 5;
      Game.RenderPuzzle3Plate(plate);
    }
    Game.StartPuzzle3();
    Pointer = {330, 200};  // over the plates: the hover test runs too
  }
  static constexpr const char* Positions[] = {"403_123", "299_44", "408_11", "224_50", "175_94", "249_179", "213_42"};
  static constexpr const char* Pieces[] = {"503_223", "393_136", "519_117", "306_131", "282_200", "322_254", "264_93"};
};

// The state-18 frame: the background and the panel with its seven plates and their shadows.
// A quarter of a frame is 4 ms.
void BM_Puzzle3Frame(benchmark::State& state) {
  Plates f;
  const uint64_t before = AllocationsSoFar();
  for (auto _ : state) {
    f.Shell.Frame += 16;
    f.Surfaces.DrawFlat("s4_4_panel.jpg", "MemorySurface", 0, 0, nullptr, true, 1);
    f.Game.DrawPuzzle3("MemorySurface", 0, 0);
  }
  ReportAllocationsPerFrame(state, before);
}
BENCHMARK(BM_Puzzle3Frame)->Unit(benchmark::kMillisecond);

// One plate turned inside a click: 2 ms at most.
void BM_Puzzle3PlateRender(benchmark::State& state) {
  Plates f;
  TPuzzle3Plate& plate = f.Game.Puzzle3Plates[3];
  for (auto _ : state) {
    plate.Step = (plate.Step + 1) % 24;
    f.Game.RenderPuzzle3Plate(plate);
  }
}
BENCHMARK(BM_Puzzle3PlateRender)->Unit(benchmark::kMicrosecond);

// The last episode's scroll with every tile found and laid out, 24 characters: 8 hints.
// Argument 0 draws the hints too, 1 leaves them out, so the difference is their cost.
void BM_TattooScrollFrame(benchmark::State& state) {
  CaptionFixture f;
  f.Repack({{"LetterPad.png", MottledPng(40, 50)}, {"LetterPad2.png", MottledPng(38, 12)}});
  TestFont::AddTo(f.Fonts, "ZanImpact17");
  TestFont::PaintPicture(f.Surfaces);
  f.Fonts.Graphic = f.Surfaces.GraphicInterface;
  auto strings = std::make_unique<TZanResourceStrings>();
  strings->SetOrAddString("Tattoo5: ABCDEFG\r\nTattoo1: HIJ KLM\r\nTattoo2: NOPQRST\r\nTattoo3: ABCDEFGHIJK\r\nTattoo4: "
                          "LMNOPQRSTUVW");
  strings->SetName("RSGameConstants");
  f.Interface.AddObject(std::move(strings));
  f.Interface.AddObject("WTattoos", "", "TZanForm");
  f.Interface.ShowModal("WTattoos");
  f.Surfaces.CreateSurface("MemorySurface", 800, 600, "", 0, true, 255);
  TGame& g = f.Game;
  g.CreateWordPics();
  g.Player.Episode = 4;
  g.CreateWordPicsOnScroll();
  for (TWordPic& tile : g.Level.WordPics) {
    tile.Found = true;
    if (state.range(0) == 1) tile.Hint = false;
  }
  g.DrawScrollLetters("MemorySurface");  // the first frame makes the hints' scratch and the text tables
  const uint64_t before = AllocationsSoFar();
  for (auto _ : state) {
    f.Shell.Frame += 16;
    g.DrawScrollLetters("MemorySurface");
  }
  ReportAllocationsPerFrame(state, before);
}
BENCHMARK(BM_TattooScrollFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The state-27 frame: the background, 24 wires of 300 x 150 (half of them pulled, their mended
// twins drawn instead), the widgets and the list "Lift". A quarter of a frame is 4 ms.
void BM_BrokenLiftFrame(benchmark::State& state) {
  ScenePlayFixture f;
  std::vector<LayerChild> wires;
  std::vector<LayerChild> mended;
  for (int32_t k = 1; k <= 24; ++k) {
    const std::string left = std::to_string(20 * k), top = std::to_string(10 * k);
    wires.push_back(LayerChild({{"FileName", "w.png"}, {"Left", left}, {"Top", top}, {"Name", std::to_string(k)}}));
    mended.push_back(LayerChild({{"FileName", "r.png"}, {"Left", left}, {"Top", top}, {"Name", std::to_string(k)}}));
  }
  std::vector<PackedEntry> files = {{"BackGround.jpg", WriteJpeg(800, 600, std::vector<uint8_t>(800 * 600 * 3, 60))},
                                    {"w.png", MottledPng(300, 150)},
                                    {"r.png", MottledPng(300, 150)}};
  LayerFile file;
  file.Sets = {NamedLayerSet("Provoda", wires), NamedLayerSet("ProvodaComplete", mended)};
  PlaceLayerFile(file, "s3_3_1_Provoda.xml", LayerFilePlace::Packed, "", files);
  f.Repack(files);
  TGame& g = f.Game;
  g.CurrentScene = f.AddScene("s3_3_1", "");
  g.LoadBrokenLift("s3_3_1_Provoda.xml", "");
  f.Interface.AddObject("WGame_BSkip", "", "TZanLabel");
  f.Interface.Graphic = f.Surfaces.GraphicInterface;
  f.Surfaces.CreateSurface("MemorySurface", 800, 600, "", 0, true, 255);
  f.Shell.LoadSurfFromFileOrFileFolder("BackGround.jpg", "BackGround");
  g.StartBrokenLift();
  for (size_t k = 0; k < 24; k += 2) g.Level.HOPictures[k].Visible = false;
  const uint64_t before = AllocationsSoFar();
  for (auto _ : state) {
    f.Shell.Frame += 16;
    f.Surfaces.DrawFlat("BackGround", "MemorySurface", 0, 0, nullptr, true, 1);
    g.DrawBrokenLift("MemorySurface");
    f.Interface.Draw();
    f.Effects.UpdateEffectList("Lift", f.Shell.Frame);
    f.Effects.DrawEffectList("Lift", "MemorySurface", f.Shell.Frame, 0, 0);
  }
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(AllocationsSoFar() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BrokenLiftFrame)->Unit(benchmark::kMillisecond);

// The safe's door with its 64 lit and dark cells and their letters: under 0.5 ms.
void BM_DrawSafe(benchmark::State& state) {
  CaptionFixture f;
  f.Repack({{"s3_8_square.png", MottledPng(36, 30)}, {"s3_8_Safe_door.png", MottledPng(300, 280)}});
  TestFont::PaintPicture(f.Surfaces);
  f.Fonts.Graphic = f.Surfaces.GraphicInterface;
  auto strings = std::make_unique<TZanResourceStrings>();
  strings->SetOrAddString("Quest: Open it with [KEYSTONE]");
  strings->SetName("RSGameConstants");
  f.Interface.AddObject(std::move(strings));
  f.Surfaces.CreateSurface("MemorySurface", 800, 600, "", 0, true, 255);
  TGame& g = f.Game;
  g.CreatePicturesForSafe_s3_8();
  f.Shell.LoadSurfFromFileOrFileFolder("s3_8_Safe_door.png", "");
  for (size_t c = 0; c < g.SafeCells.size(); ++c)
    for (size_t r = 0; r < g.SafeCells[c].size(); ++r) g.SafeCells[c][r].Lit = (c + r) % 2 == 0;
  g.DrawSafe_s3_8("MemorySurface", {0, 0});  // the first frame makes the text tables
  const uint64_t before = AllocationsSoFar();
  for (auto _ : state) {
    f.Shell.Frame += 16;
    g.DrawSafe_s3_8("MemorySurface", {0, 0});
  }
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(AllocationsSoFar() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_DrawSafe)->Unit(benchmark::kMicrosecond);
// The card puzzle's frame: twenty pieces, the label hidden, a joined pair carried on the pointer
// and the highlight pass over the pile. Under 1 ms on one core, no allocation once the pile's
// lists have their room.
void BM_CardPuzzleFrame(benchmark::State& state) {
  CardPuzzleFixture f;
  f.Start();
  f.Press(f.Grip(0));  // pieces 0 and 1 on the pointer
  f.Pointer = {400, 200};
  f.Game.DrawPuzzleBeoreIntervace(CardPuzzleFixture::Frame);
  f.DrawFrame();
  const uint64_t before = AllocationsSoFar();
  for (auto _ : state) {
    f.Game.DrawPuzzleBeoreIntervace(CardPuzzleFixture::Frame);
    f.DrawFrame();
  }
  ReportAllocationsPerFrame(state, before);
  if (f.Game.CardsDragged.size() != 2) state.SkipWithError("the pair was not carried");
}
BENCHMARK(BM_CardPuzzleFrame)->Unit(benchmark::kMicrosecond);

// "s2_8" with nine amulets off six straight ropes of 400 pixels (267 samples each, about 1,600
// in all), so every frame turns nothing, hides the amulets and tests every sample against them.
// At most 1.5 ms a frame and no allocation.
void BM_DrawNodes(benchmark::State& state) {
  ScenePlayFixture f;
  f.Surfaces.CreateSurface("MemorySurface", 800, 600, "", 0, true, 255);
  TScene scene;
  scene.ID = "s2_8";
  for (int32_t k = 1; k <= 9; ++k) {
    TLevelItem amulet;
    amulet.ItemsID = "Pict_S2_8_Amulet" + std::to_string(k);
    amulet.EffPos = {100 + 60 * k, 40};
    scene.Items.push_back(amulet);
  }
  f.Game.Scenes.push_back(scene);
  f.Game.CurrentScene = static_cast<int32_t>(f.Game.Scenes.size() - 1);
  f.Game.NodeLength = 200;
  for (int32_t i = 0; i < 6; ++i) {
    tNode rope;
    const int32_t y = 100 + 80 * i;
    rope.Points = {{150, y}, {350, y}, {350, y}, {550, y}};
    rope.AnglesA = {0, 90};
    rope.AnglesB = {180, 90};
    rope.Samples = (400 + 200 + 200) / 3;
    f.Game.Nodes.push_back(rope);
  }
  f.Game.DrawNodes("MemorySurface");  // the amulet list takes its capacity once
  const uint64_t before = AllocationsSoFar();
  for (auto _ : state) {
    f.Shell.Frame += 16;
    f.Game.DrawNodes("MemorySurface");
  }
  ReportAllocationsPerFrame(state, before);
  if (f.Game.NodesComplete != 0) state.SkipWithError("an amulet lay on a rope");
}
BENCHMARK(BM_DrawNodes)->Unit(benchmark::kMillisecond);

// The fire puzzle's frame with two fire effects of 100 particles each and two monitors
// sliding all the time. At most 1.5 ms a frame.
void BM_DrawFireInS3_2(benchmark::State& state) {
  ScenePlayFixture f;
  f.Repack({{"s3_2_1_MonitorWhite.png", MottledPng(114, 102)}, {"s3_2_1_MonitorBlack.png", MottledPng(114, 102)},
            {"s3_2_1_MonitorSelect.png", MottledPng(128, 116)}});
  for (const char* name : {"efMegaFire.xml", "efMegaFireDim.xml"}) {
    std::string text = EpisodeFixture::TinyEffect(name);
    text.replace(text.find("<InitParticles>1<"), 17, "<InitParticles>100<");
    TMemoryStream stream(text);
    auto effect = std::make_unique<TZanParticleEffect>();
    effect->LoadFromStream(&stream);
    effect->KeyName = name;
    effect->SourceName = name;
    f.Effects.RegisterEffect(std::move(effect), name);
  }
  // The fires' particle texture, as the content has it (a missing one is a warning a frame).
  f.Surfaces.CreateSurface("tSpark.png", 8, 8, "", 0, true, 255);
  f.Surfaces.CreateSurface("MemorySurface", 800, 600, "", 0, true, 255);
  TScene scene;
  scene.ID = "s3_2_1";
  f.Game.Scenes.push_back(scene);
  f.Game.CurrentScene = static_cast<int32_t>(f.Game.Scenes.size() - 1);
  f.Game.StartFire();
  TFireCell& a = f.Game.FireCells[0][0];
  TFireCell& b = f.Game.FireCells[4][4];
  const uint64_t before = AllocationsSoFar();
  for (auto _ : state) {
    f.Shell.Frame += 16;
    for (TFireCell* cell : {&a, &b}) {
      if (cell->Moving) continue;
      cell->Moving = true;
      cell->MoveStart = f.Shell.Frame;
      cell->MoveEnd = cell->MoveStart + 500;
      cell->MoveFrom = {110, 17};
      cell->MoveTo = {602, 477};
    }
    f.Game.DrawFireInS3_2("MemorySurface");
  }
  ReportAllocationsPerFrame(state, before);
}
BENCHMARK(BM_DrawFireInS3_2)->Unit(benchmark::kMillisecond);

}  // namespace


namespace {


struct THiddenObjectFrame : SceneFrameFixture {
  THiddenObjectFrame() {
    BuildScene(6);
    const int32_t scene = Game.CurrentScene;
    Paint("Line_crossout.png", 200, 6, [](int32_t, int32_t) { return TPixel{20, 20, 20, 255}; });
    Blob("HOQuestItemIcon.png", 16, 16, {250, 60, 60, 255});
    // The inventory panel under the hidden-object panel, as the content has it (a missing
    // picture is a warning a frame).
    Blob("InventoryPanel.png", 800, 110, {60, 50, 40, 255});
    for (int32_t n = 1; n <= 13; ++n) {
      const std::string label = "WGame_TFTools_TFHOItems_L" + IntToStr(n);
      Interface.AddObject(label, "WGame", "TZanLabel");
      for (const auto& [prop, value] : std::vector<std::pair<const char*, std::string>>{
               {"Left", IntToStr(150 + (n - 1) % 4 * 130)}, {"Top", IntToStr(12 + (n - 1) / 4 * 20)}, {"Width", "120"},
               {"Height", "16"}, {"Visible", "True"}, {"FontName", "TimesNewRoman"}, {"Caption", "goal " + IntToStr(n)}})
        Interface.SetObjectProperty(label, prop, value);
    }
    for (int32_t i = 0; i < 20; ++i) {
      TMiniGamePict& layer = Game.Level.HOPictures.emplace_back();
      layer.FileName = layer.FlyPicture = "layer" + IntToStr(i) + ".png";
      Blob(layer.FileName, 120, 120, {uint8_t(80 + 8 * i), 140, uint8_t(220 - 8 * i), 255});
      layer.PictureWidth = layer.PictureHeight = layer.FlyWidth = layer.FlyHeight = 120;
      layer.Left = 20 + i % 5 * 150, layer.Top = 20 + i / 5 * 110;
      layer.SceneIndex = scene, layer.Visible = layer.Findable = true;
      layer.GoalSlot = i % 13 + 1, layer.GoalTextWidth = 90;
      layer.TargetX = 210 + i % 4 * 130, layer.TargetY = 550 + i % 3 * 20;
      layer.Findable = i != 19;  // one locked goal shows its sign
    }
    for (int32_t i = 0; i < 3; ++i) {  // in flight all along
      TMiniGamePict& layer = Game.Level.HOPictures[static_cast<size_t>(i)];
      layer.Flying = true;
      layer.FromX = layer.Left, layer.FromY = layer.Top, layer.ToX = layer.TargetX, layer.ToY = layer.TargetY;
      layer.FlightStart = layer.ShowFrom = Shell.Frame + -100;
      layer.FlightEnd = Shell.Frame + 100000000;
    }
    for (int32_t i = 3; i < 6; ++i) {  // found and struck out, half faded
      TMiniGamePict& layer = Game.Level.HOPictures[static_cast<size_t>(i)];
      layer.Visible = false;
      layer.CrossOutStart = Shell.Frame + -2000;
    }
    for (int32_t s = 0; s < 2; ++s) {
      TMiniGamePictPie& set = Game.Level.HOPieSets.emplace_back();
      set.SceneIndex = scene;
      set.PanelPicture = "panel" + IntToStr(s) + ".png_";
      Blob(set.PanelPicture, 130, 50, {90, 70, 50, 255});
      for (int32_t p = 0; p < 2; ++p) {
        THOPiece& piece = set.Pieces.emplace_back();
        piece.FileName = "piece" + IntToStr(s) + IntToStr(p) + ".png";
        Blob(piece.FileName, 60, 60, {200, uint8_t(100 + 50 * p), 60, 255});
        piece.Width = piece.Height = 60, piece.X = 100 + 300 * s + 90 * p, piece.Y = 380;
        piece.ToFind = true;
      }
    }
    Game.HOPanelOpen = 1;
    Game.HOPanelOpenTop = Game.HOPanelTop = 530;
    back.Width = 800, back.Height = 600, back.Format = {32, 0xFF0000, 0xFF00, 0xFF}, back.Pitch = 800 * 4;
    back.Pixels.assign(size_t(back.Pitch) * 600, 0);
    primary.Format = back.Format;
    Surfaces.PrimarySurface = &primary;
    Surfaces.AnalyzePixelFormat();
    Surfaces.PrimarySurface = nullptr;
  }

  plat::Tick Step() {
    Shell.Frame += FrameMs;
    Interface.UpDateObjects(Shell.Frame);
    return Shell.Frame;
  }

  plat::DisplaySurface primary;
  plat::DisplaySurface back;
};

void BM_HiddenObjectFrame(benchmark::State& state) {
  THiddenObjectFrame frame;
  frame.Surfaces.UseMMX = frame.Surfaces.UseSSE2 = state.range(0) != 0;
  scene_frame::ComposeMiniGame(frame.Game, frame.Step());  // the first frame makes its work tables
  const uint64_t before = AllocationsSoFar();
  for (auto _ : state) {
    scene_frame::ComposeMiniGame(frame.Game, frame.Step());
    frame.Surfaces.DrawToDDrawSurface(scene_frame::Frame, &frame.back, 0, 0, nullptr);
    benchmark::DoNotOptimize(frame.back.Pixels.data());
  }
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(AllocationsSoFar() - before), benchmark::Counter::kAvgIterations);
  state.SetLabel(state.range(0) != 0 ? "vector kernels" : "plain kernels");
}
BENCHMARK(BM_HiddenObjectFrame)->Arg(0)->Arg(1)->ArgNames({"vector"})->Unit(benchmark::kMillisecond);

// One tick of the screen with 30 goal updates waiting, one of them due every tick.
void BM_TickMiniGame(benchmark::State& state) {
  THiddenObjectFrame frame;
  TGame& game = frame.Game;
  game.State = 25;
  for (int32_t i = 0; i < 29; ++i) game.GoalQueue.push_back({frame.Shell.Frame + 1000000, 6 + i % 13});
  for (auto _ : state) {
    const plat::Tick now = frame.Step();
    game.GoalQueue.push_back({now + -1, 7 + static_cast<int32_t>(now.Ms() % 12)});
    game.TickMiniGame(now);
  }
  state.counters["queued"] = static_cast<double>(game.GoalQueue.size());
}
BENCHMARK(BM_TickMiniGame)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// The two passes alone.
void BM_HiddenObjectPasses(benchmark::State& state) {
  THiddenObjectFrame frame;
  frame.Game.DrawMiniGamePictures(scene_frame::Frame, 0);
  frame.Game.DrawMiniGamePictures(scene_frame::Frame, 1);
  const uint64_t before = AllocationsSoFar();
  for (auto _ : state) {
    frame.Step();
    frame.Game.DrawMiniGamePictures(scene_frame::Frame, 0);
    frame.Game.DrawMiniGamePictures(scene_frame::Frame, 1);
  }
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(AllocationsSoFar() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_HiddenObjectPasses)->Unit(benchmark::kMicrosecond);

// The silhouette mode on the same screen: the mask, two pieces on show with their effects,
// one of them hanging on the pointer, every layer of 120 x 120 an object.
struct THiddenObjectGlasses : THiddenObjectFrame {
  THiddenObjectGlasses() {
    for (const char* effect : {"efKontur.xml", "efKontur0.xml", "efKonturProzig.xml", "efKonturPoyav.xml",
                               "efTakeOnGlasses.xml", "efStarOnQuest.xml"})
      RegisterEffect(effect);
    Blob("tSpark.png", 8, 8, {255, 255, 255, 255});  // the outline effects' particle texture
    for (const char* surface : {"HOShadow", "MemorySurfaceTemp"})
      if (Surfaces.FindSurface(surface) == nullptr) Surfaces.CreateSurface(surface, 800, 600, "", 0, true, 255);
    const std::string id = Game.Scenes[static_cast<size_t>(Game.CurrentScene)].ID;
    for (int32_t k = 0; k < 2; ++k) {
      TMiniGameKontur& piece = Game.HOFindList.emplace_back();
      piece.FileName = "kontur" + IntToStr(k) + ".png";
      Blob(piece.FileName, 120, 120, {120, 90, 60, 255});
      piece.FramePicture = "F" + piece.FileName, piece.BackPicture = "F0" + piece.FileName;
      Blob(piece.FramePicture, 152, 152, {40, 220, 40, 255});
      Blob(piece.BackPicture, 152, 152, {90, 90, 90, 255});
      piece.EffectName = "E" + piece.FileName, piece.BackEffectName = "E0" + piece.FileName;
      piece.Width = piece.Height = 120, piece.CentreX = piece.CentreY = 60;
      piece.HomeX = 40 + 300 * k, piece.HomeY = 40;
      piece.X = 300, piece.Y = 300 + 50 * k;
      piece.SceneIndex = Game.CurrentScene, piece.Shown = true;
      Game.AddKonturEffects(piece, Shell.Frame, Shell.Frame);
    }
    Game.HOMode = 1;
    Game.HONeeded = 2;
  }
};

// The frame in glasses mode while a piece is dragged: the composition with the sepia tint under
// the mask, and the drag sign, converted into the back buffer.
void BM_HiddenObjectGlassesFrame(benchmark::State& state) {
  THiddenObjectGlasses frame;
  frame.Game.HOSelected = 0;
  frame.Game.DragOffsetX = frame.Game.DragOffsetY = 60;
  scene_frame::ComposeMiniGame(frame.Game, frame.Step());
  int32_t step = 0;
  const uint64_t before = AllocationsSoFar();
  for (auto _ : state) {
    frame.Pointer = {200 + step % 300, 250 + step % 100};
    ++step;
    frame.Game.MouseMoveInMiniGame();
    scene_frame::ComposeMiniGame(frame.Game, frame.Step());
    const TMiniGameKontur& piece = frame.Game.HOFindList[0];
    frame.Game.DrawPlus(scene_frame::Frame, {piece.X + piece.CentreX, piece.Y + piece.CentreY});
    frame.Surfaces.DrawToDDrawSurface(scene_frame::Frame, &frame.back, 0, 0, nullptr);
    benchmark::DoNotOptimize(frame.back.Pixels.data());
  }
  ReportAllocationsPerFrame(state, before);
}
BENCHMARK(BM_HiddenObjectGlassesFrame)->Unit(benchmark::kMillisecond);

// The click that places a piece of 120 x 120 at its home under 30 objects: the cut-out, the
// flash, the next piece and the sparkles of all 30.
void BM_PlacePieceClick(benchmark::State& state) {
  THiddenObjectGlasses frame;
  TGame& game = frame.Game;
  const std::string id = game.Scenes[static_cast<size_t>(game.CurrentScene)].ID;
  const TMiniGamePict open = game.Level.HOPictures[6];
  game.Level.HOPictures.assign(30, open);
  for (size_t i = 0; i < game.Level.HOPictures.size(); ++i) {
    TMiniGamePict& layer = game.Level.HOPictures[i];
    layer.PictureWidth = layer.PictureHeight = 20;  // two sparkles each, their middles over the piece
    layer.Left = 45 + static_cast<int32_t>(i % 6) * 18, layer.Top = 45 + static_cast<int32_t>(i / 6) * 18;
  }
  const TMiniGameKontur spare = game.HOFindList[1];
  game.HOFindList.push_back(spare);
  game.HOFindList[2].Shown = false;
  frame.Pointer = {700, 500};
  for (auto _ : state) {
    state.PauseTiming();
    frame.Surfaces.FillAlphaChannelByValue("HOShadow", 255, nullptr);
    for (const char* list : {"Game2_", "Game15_"}) {
      frame.Effects.DeleteEffectList(list + id);
      frame.Effects.AddEffectList(list + id);
    }
    for (TMiniGameKontur& piece : game.HOFindList) piece.Placed = false;
    TMiniGameKontur& piece = game.HOFindList[0];
    piece.Shown = true, piece.X = piece.HomeX, piece.Y = piece.HomeY;
    game.HOFindList[2].Shown = false;
    game.HOSelected = 0, game.HOPlaced = 0;
    state.ResumeTiming();
    game.MouseDownInMiniGame();
  }
  state.counters["sparkles"] = static_cast<double>(frame.Effects.GetEffectsInList("Game15_" + id).size());
}
BENCHMARK(BM_PlacePieceClick)->Unit(benchmark::kMillisecond);

// Putting the glasses on: the snapshot of the frame and its tint.
void BM_ChangeHORezim(benchmark::State& state) {
  THiddenObjectGlasses frame;
  TGame& game = frame.Game;
  const std::string list = "Game2_" + game.Scenes[static_cast<size_t>(game.CurrentScene)].ID;
  scene_frame::ComposeMiniGame(game, frame.Step());
  for (auto _ : state) {
    state.PauseTiming();
    game.HOMode = 0, game.GlassesSwitchEnd = {};
    frame.Effects.DeleteEffectFromList("efTakeOnGlasses.xml", list);
    state.ResumeTiming();
    game.ChangeHORezim();
  }
}
BENCHMARK(BM_ChangeHORezim)->Unit(benchmark::kMillisecond);

void ReportAllocations(benchmark::State& state, uint64_t before) {
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(AllocationsSoFar() - before), benchmark::Counter::kAvgIterations);
}

// Ten strips of 73 x 480, drawn at fractional places.
void BM_DrawFreska(benchmark::State& state) {
  PuzzleWindowsFixture f;
  f.Repack({{"s2_freska.png", PuzzleWindowsFixture::ColumnPng(730, 480)}});
  f.Game.StartFreska();
  for (TFreskaStrip& strip : f.Game.FrescoStrips) strip.Offset = 12.4;
  f.Game.DrawFreska("Target");
  const uint64_t before = AllocationsSoFar();
  for (auto _ : state) f.Game.DrawFreska("Target");
  ReportAllocations(state, before);
}
BENCHMARK(BM_DrawFreska)->Unit(benchmark::kMicrosecond);

// The lanterns of s2_2 with two of them on shelves, one under the pointer: the drawing of a
// frame (part 0) and the shadow rebuilt at a pick-up or release (part 1).
void BM_Lanterns(benchmark::State& state) {
  PuzzleWindowsFixture f;
  std::vector<PackedEntry> pictures{{"Lanterns_Shadow.png", PuzzleWindowsFixture::ColumnPng(800, 600, 220)},
                                    {"Polka.png", PuzzleWindowsFixture::ColumnPng(120, 40)},
                                    {"Lantern1.png", PuzzleWindowsFixture::ColumnPng(60, 110)}};
  for (int32_t i = 1; i <= 4; ++i)
    pictures.push_back({"light" + std::to_string(i) + ".png", PuzzleWindowsFixture::ColumnPng(400, 300, 180)});
  f.Repack(pictures);
  f.Game.StartLanterns();
  for (size_t i : {size_t{1}, size_t{2}}) {
    TLantern& l = f.Game.Lanterns[i];
    l.X = f.Game.LanternSlots[i].X + l.Width / 2 + 25;
    l.Y = f.Game.LanternSlots[i].Y + l.Height / 2 - 62;
  }
  f.Game.DrawLanternsShadow();
  f.Pointer = {f.Game.Lanterns[0].X, f.Game.Lanterns[0].Y};
  const bool shadow = state.range(0) == 1;
  const uint64_t before = AllocationsSoFar();
  for (auto _ : state) {
    if (shadow)
      f.Game.DrawLanternsShadow();
    else
      f.Game.DrawLanterns("Target");
  }
  ReportAllocations(state, before);
}
BENCHMARK(BM_Lanterns)->Arg(0)->Arg(1)->ArgName("shadow")->Unit(benchmark::kMicrosecond);

// The grid of s2_7 with four cells sliding, and the cutting of its picture.
void BM_DrawPuzzle2(benchmark::State& state) {
  PuzzleWindowsFixture f;
  f.Repack({{"s2_7_1.jpg", WriteJpeg(550, 550, std::vector<uint8_t>(550 * 550 * 3, 140))}});
  f.Game.StartPuzzle2(0, 0);
  TPuzzle2& p = f.Game.Puzzle2;
  for (int32_t c = 0; c < 4; ++c) {
    TGridPie& cell = p.Grid[static_cast<size_t>(c)][1];
    cell.Sliding = 1, cell.FromCol = c + 1, cell.FromRow = 2, cell.SlideStart = f.Now();
    cell.SlideEnd = f.Now() + 1000000;
    cell.SlidePicture = p.Pieces[static_cast<size_t>(cell.Piece)].Name;
  }
  f.At(f.Now() + 150);
  f.Game.DrawPuzzle2("Target");
  const uint64_t before = AllocationsSoFar();
  for (auto _ : state) f.Game.DrawPuzzle2("Target");
  ReportAllocations(state, before);
}
BENCHMARK(BM_DrawPuzzle2)->Unit(benchmark::kMicrosecond);

void BM_CutPuzzle2(benchmark::State& state) {
  PuzzleWindowsFixture f;
  f.Repack({{"s2_7_1.jpg", WriteJpeg(550, 550, std::vector<uint8_t>(550 * 550 * 3, 140))}});
  for (auto _ : state) f.Game.CreatePicturesForPuzzle2(0);
}
BENCHMARK(BM_CutPuzzle2)->Unit(benchmark::kMillisecond);

}  // namespace
