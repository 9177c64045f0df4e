#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "AllocationCount.h"
#include "core/Numbers.h"
#include "effects/ZanEffectLists.h"
#include "game/GameServices.h"
#include "game/MainGame.h"
#include "game/story/ZanHistory.h"
#include "graphics/ZanInterfaceMethods.h"
#include "graphics/ZanSurfaceEngine.h"
#include "support/CaptionFixture.h"
#include "support/CloseUpFixture.h"
#include "support/FakeGameShell.h"
#include "support/TestFont.h"

namespace {

constexpr plat::Tick Start{4294960000u};  // the frames cross the tick's wrap

tPict Entry(const std::string& name, int32_t size, int32_t height) {
  tPict pict;
  pict.Kind = 1;
  pict.Name = name;
  pict.ZoomSurface = "Zoom_" + name;
  pict.Visible = true;
  pict.SubPixel = true;
  pict.Width = size;
  pict.Height = height;
  return pict;
}

// One frame of a script: an 800 x 600 picture zooming from 1.0 to 2.0 over a second under
// three 200 x 200 pictures moving across the screen, at 60 frames a second.
void BM_HistoryDrawZoomAndThreeMoves(benchmark::State& state) {
  TZanSurfaceEngine surfaces;
  TZanEffectLists effects(surfaces);
  FakeGameShell shell;
  TGameServices services;
  services.SurfaceEngine = &surfaces;
  services.EffectLists = &effects;
  surfaces.CreateSurface("MemorySurface", 800, 600, "", 0, false, 0);
  surfaces.CreateSurface("Back.png", 800, 600, "", 0, true, 255);
  surfaces.FillSurfaceByValue("Back.png", 90);
  TZanHistory player;
  player.Attach(services, shell);
  tPict& back = player.Pictures.emplace_back(Entry("Back.png", 800, 600));
  back.ZoomFrom = 1.0;
  back.ZoomTo = 2.0;
  for (int32_t i = 0; i < 3; ++i) {
    const std::string name = "Moving" + IntToStr(i) + ".png";
    surfaces.CreateSurface(name, 200, 200, "", 0, true, 160);
    tPict& moving = player.Pictures.emplace_back(Entry(name, 200, 200));
    moving.MoveFromX = -200 + 100 * i;
    moving.MoveFromY = 50 + 150 * i;
    moving.MoveToX = 800;
    moving.MoveToY = 400 - 100 * i;
  }
  plat::Tick now = Start;
  uint64_t allocations = 0;
  int64_t counted = 0;
  for (auto _ : state) {
    if (plat::TimeSince(now, Start) % 1000 == 0) {  // the next second's animations
      state.PauseTiming();
      for (tPict& pict : player.Pictures) {
        pict.Zooming = &pict == &player.Pictures[0];
        pict.Moving = !pict.Zooming;
        pict.ZoomStart = pict.MoveStart = now;
        pict.ZoomEnd = pict.MoveEnd = now + 1000;
      }
      state.ResumeTiming();
    }
    shell.Frame = now;
    const uint64_t before = AllocationsSoFar();
    player.Draw("MemorySurface");
    // The first frame makes the zoom's surface, as the game's first frame of a zoom does.
    if (now != Start) {
      allocations += AllocationsSoFar() - before;
      ++counted;
    }
    now += 20;
  }
  state.counters["allocs/frame"] = counted > 0 ? static_cast<double>(allocations) / static_cast<double>(counted) : 0.0;
}
// Five whole seconds, so every zoom factor from 1.0 to 2.0 counts alike: left to choose, the
// library stops within the first second, where the zoomed picture is smallest.
BENCHMARK(BM_HistoryDrawZoomAndThreeMoves)->Unit(benchmark::kMillisecond)->Iterations(250);

// Loading a script of 1000 lines of every kind from the packed file.
void BM_HistoryLoad1000Lines(benchmark::State& state) {
  CaptionFixture f;
  std::string script = "TextPlace(Box, 100, 400, 600, 0, p4.png)\r\n";
  const char* lines[] = {"Show(p4.png, 10, 20, 0)",  "Move(p4.png, *, *, 400, 300, 1000, 1)",
                         "Size(p4.png, 1.0, 2.0, 1000)", "Alpha(p4.png, 1.0, 0.5, 1000)",
                         "Text(RSTest:Lamp, Box, *, *, *, 120)", "Wait(2000)", "// a note",
                         "HideText()",                "Play(Thunder, 0)", "BringToFront(p4.png)"};
  for (int i = 1; i < 1000; ++i) script += std::string(lines[i % 10]) + "\r\n";
  f.Repack({{"Bench.txt", script}});
  for (auto _ : state) {
    TZanHistory player;
    player.Attach(f.Game.Services, f.Shell);
    player.LoadFromFile("History\\Bench\\Bench.txt", true);
    benchmark::DoNotOptimize(player.Actions.data());
    if (player.Actions.size() != 900u) state.SkipWithError("the script did not load");
  }
}
BENCHMARK(BM_HistoryLoad1000Lines)->Unit(benchmark::kMicrosecond);

// The task list of 30 quests the player holds.
void BM_FillTaskLabel30(benchmark::State& state) {
  CaptionFixture f;
  std::string texts;
  for (int i = 0; i < 30; ++i) texts += "Quest" + IntToStr(i) + ": Find the thing number " + IntToStr(i) + "\r\n";
  f.AddStrings("RSQuests", texts);
  f.Game.TaskListLabel = f.Interface.GetObjectIndexByName("WGame_ELTasks");
  std::vector<TLevelItem> items(30);
  for (int i = 0; i < 30; ++i) {
    items[i].GroupHead = 1;
    items[i].Kind = 1;
    items[i].QuestCaption1 = "RSQuests";
    items[i].QuestCaption2 = "Quest" + IntToStr(i);
    f.Game.Player.Items.push_back(&items[i]);
  }
  for (auto _ : state)
    if (!f.Game.FillTaskLabel()) state.SkipWithError("no task list");
}
BENCHMARK(BM_FillTaskLabel30)->Unit(benchmark::kMicrosecond);

// The scenes the item lock and quest benchmarks play in: one per lock or check, with the
// entries they name, built through the scene loader.
std::string BenchEntry(const char* tag, const std::string& id, const std::string& extra = "") {
  return std::string("<") + tag + " ItemsID=\"" + id + "\" Picture=\"p4.png\" " + extra + "/>";
}

// The mannequin's sparkles: 30 points picked in an 800 x 600 picture whose right half is clear.
void BM_CreateEffectInLock12(benchmark::State& state) {
  CloseUpFixture f;
  f.Repack({{"s3_6_Maneken_Empty.png", EpisodeFixture::HalfOpaquePng(800, 600)}});
  f.Shell.LoadSurfFromFileOrFileFolder("s3_6_Maneken_Empty.png", "");
  f.Game.CurrentScene = f.AddScene("s3_6", "");
  f.Game.CloseUpRect = {0, 0, 800, 600};
  for (auto _ : state) {
    f.Game.CreateEffectInLock12();
    state.PauseTiming();
    if (f.Effects.GetEffectsInList("Game2_s3_6").size() != 30u) state.SkipWithError("no sparkles");
    f.Game.DeleteEffectInLock12();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_CreateEffectInLock12)->Unit(benchmark::kMicrosecond);

// A click in the open book turns a page back, the next one forward again.
void BM_MouseDownInLock10Page(benchmark::State& state) {
  CloseUpFixture f;
  f.Game.CurrentScene = f.AddScene("s3_8_2", "");
  f.Game.CloseUpKind = 10;
  f.Game.CloseUpRect = {200, 100, 600, 500};
  f.Game.Item_S3_8_Books_Page = 50;
  TPoint points[] = {{300, 300}, {500, 300}};
  size_t i = 0;
  for (auto _ : state) {
    f.Pointer = points[i++ % 2];
    f.Game.MouseDownInLock10();
  }
  if (f.Game.Item_S3_8_Books_Page < 49 || f.Game.Item_S3_8_Books_Page > 50) state.SkipWithError("pages lost");
}
BENCHMARK(BM_MouseDownInLock10Page)->Unit(benchmark::kMicrosecond);

// A click on the safe's 8 x 8 grid switches a cell and checks the word.
void BM_MouseDownInLock13Grid(benchmark::State& state) {
  CloseUpFixture f;
  f.Game.CurrentScene = f.AddScene("s3_8_2", "");
  TGame& g = f.Game;
  g.CloseUpKind = 13;
  g.Item_s3_8_FotoVisible = 1;
  g.SafeStep = {30, 30};
  g.SafeColumns = 8, g.SafeRows = 8;
  g.SafeCells.assign(8, std::vector<TSafeCell>(8));
  for (int32_t c = 0; c < 8; ++c) g.SafePath.push_back({c, c});
  f.Pointer = {g.SafeOrigin.X + 7 * 30 + 5, g.SafeOrigin.Y + 7 * 30 + 5};  // the last cell scanned
  for (auto _ : state) g.MouseDownInLock13();
  if (g.SafeWrongAt.IsSet()) state.SkipWithError("the safe flashed");
}
BENCHMARK(BM_MouseDownInLock13Grid)->Unit(benchmark::kMicrosecond);

// The control panel hands its two items out; the scene is set back between clicks.
void BM_MouseDownInLock11Give(benchmark::State& state) {
  CloseUpFixture f;
  f.AddStrings("RSGameConstants", "x: y");
  f.Game.CurrentScene = f.AddScene(
      "s3_10", "<Items>" + BenchEntry("I", "Item_S3_10_CodeQuest") + BenchEntry("I", "Item_S3_10_ManekenQuest") +
                   "</Items><Zones><Z ItemsID=\"none\" ZonesID=\"Zone_S3_10_ForCode\" CaptionID=\"RSTest:Lamp\"/></Zones>"
                   "<Pictures>" + BenchEntry("P", "Pict_S3_10_Pult") + "</Pictures>");
  TGame& g = f.Game;
  g.CloseUpKind = 11;
  g.CloseUpRect = {200, 100, 600, 500};
  f.Pointer = {300, 300};
  for (auto _ : state) {
    g.CloseUpPultSparkles = 1;
    g.MouseDownInLock11();
    state.PauseTiming();
    if (g.Player.Items.size() != 2u) state.SkipWithError("nothing handed out");
    g.Player.Items.clear();
    g.PanelHolds.clear();
    g.DelayedCaptions.clear();
    g.PanelOpenStart = {};
    f.Effects.DeleteEffectList("Game2_s3_10");
    f.Effects.AddEffectList("Game2_s3_10");
    state.ResumeTiming();
  }
}
BENCHMARK(BM_MouseDownInLock11Give)->Unit(benchmark::kMicrosecond);

// The beams of episode 4 with the lamp and both mirrors in place.
void BM_CheckMirror4(benchmark::State& state) {
  CloseUpFixture f;
  f.AddScene("s4_12", "<Pictures>" + BenchEntry("P", "Pict_S4_12_Svet") + BenchEntry("P", "Pict_S4_12_FonarOn") +
                          BenchEntry("P", "Pict_S4_12_MirrorComplete") + "</Pictures>");
  f.AddScene("s4_7", "<Pictures>" + BenchEntry("P", "Pict_S4_7_Svet1") + BenchEntry("P", "Pict_S4_7_Svet2") +
                         BenchEntry("P", "Pict_S4_7_Svet3") + BenchEntry("P", "Pict_S4_7_MirrorComplete") + "</Pictures>");
  std::string s4_15 = "<Pictures>";
  for (const char* id : {"Pict_S4_15_Svet1", "Pict_S4_15_Svet2", "Pict_S4_15_Svet3", "Pict_S4_15_Svet4",
                         "Pict_S4_15_Svet5", "Pict_S4_15_PlateUpOff", "Pict_S4_15_PlateUpOn"})
    s4_15 += BenchEntry("P", id);
  f.AddScene("s4_15", s4_15 + "</Pictures><Zones><Z ItemsID=\"none\" ZonesID=\"Zone_S4_15_Plate1\"/></Zones>");
  f.Game.IndexSceneEntries();
  for (auto _ : state) f.Game.CheckMirror4();
}
BENCHMARK(BM_CheckMirror4)->Unit(benchmark::kMicrosecond);

// A part lands in episode 4 with everything but the fifth box collected: every rung is read.
void BM_CheckFinalQwestOnLanding(benchmark::State& state) {
  CloseUpFixture f;
  std::string heads;
  for (const char* id : {"Item_S4_14_5BoxQuest", "Item_S4_14_15FlowersQuest", "Item_S4_14_PestikQuest",
                         "Item_S4_14_FakelFireQuest", "Item_S4_14_BottleQuest"})
    heads += BenchEntry("I", id, "GroupHead=\"True\"");
  f.AddScene("s4_14", "<Items>" + heads + "</Items>");
  for (TLevelItem& head : f.Game.Scenes.back().Items) head.GroupCount = head.GroupSize = 5;
  f.Game.Player.Episode = 4;
  f.Game.IndexSceneEntries();
  for (auto _ : state) f.Game.CheckFinalQwest("Item_S4_8_F5");
}
BENCHMARK(BM_CheckFinalQwestOnLanding)->Unit(benchmark::kMicrosecond);
// The frame of the dialog screen: the backdrop, both prologue layers over it and the bars, at
// the prologue's zoom steps 8 (the study), 19 (the window), 52 and 60 (the office; sources of
// 1600 x 1200) and the noise of step 1012.
void BM_DialogFrame(benchmark::State& state) {
  const auto step = static_cast<int32_t>(state.range(0));
  CaptionFixture f;
  TZanSurfaceEngine& surfaces = f.Surfaces;
  TGame& game = f.Game;
  surfaces.CreateSurface("MemorySurface", 800, 600, "", 0, true, 255);
  surfaces.CreateSurface("BackGround", 800, 600, "", 0, true, 255);
  surfaces.CreateSurface("MemorySurfaceDialog", 1600, 1200, "", 0, true, 255);
  for (const char* picture : {"History_new_02.jpg", "History_new_03.jpg", "History_new_04.jpg"}) {
    surfaces.CreateSurface(picture, 1600, 1200, "", 0, true, 255);
    surfaces.FillSurfaceByValue(picture, 120);
  }
  surfaces.CreateSurface("History_new_01.jpg", 1384, 687, "", 0, true, 255);
  surfaces.CreateSurface("History_Masha.png", 300, 560, "", 0, true, 200);
  surfaces.CreateSurface("History_Victor3.png", 400, 540, "", 0, true, 200);
  for (int32_t n = 1; n <= 10; ++n)
    surfaces.CreateSurface(std::string("image ") + (n < 10 ? "0" : "") + IntToStr(n) + ".jpg", 800, 500, "", 0, true, 255);
  f.Effects.AddEffectList("Dialog");
  for (const char* effect : {"efMayatnik.xml", "efPreVictor1.xml", "efDimSigaret1.xml", "efDimSigaret2.xml", "efDimSigaret3.xml"}) {
    f.RegisterEffect(effect);
    f.Effects.AddEffectToList(effect, "Dialog", effect, Start, 0, 0);
  }
  const TRect bars[] = {{0, 550, 800, 600}, {0, 0, 800, 50}};
  plat::Tick now = Start;
  game.SequenceStep = step;
  game.PrologueZoomStart = game.PrologueZoom2Start = game.PrologueSlideStart = now;
  game.ProloguePanX = -300;
  game.ProloguePanHeld = 1;
  uint64_t allocations = 0;
  for (auto _ : state) {
    f.Shell.Frame = now;
    game.SequenceStepStart = now + -400;
    game.SequenceDue = now + 5000;
    const uint64_t before = AllocationsSoFar();
    surfaces.MoveBits("BackGround", "MemorySurface");
    game.DrawPrehistory("MemorySurface", 0);
    game.DrawPrehistory("MemorySurface", 1);
    for (const TRect& bar : bars) surfaces.DrawRectangle("MemorySurface", &bar, 0, 255);
    allocations += AllocationsSoFar() - before;
    now += 16;
  }
  state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_DialogFrame)->Arg(8)->Arg(19)->Arg(52)->Arg(60)->Arg(1012)->Unit(benchmark::kMillisecond);


// Starting a script of 200 lines that shows 5 effect templates: the player is read from the
// packed file, the templates and their textures loaded, the dialog screen set up.
void BM_StartHistory200Lines5Templates(benchmark::State& state) {
  CaptionFixture f;
  std::vector<PackedEntry> files = CaptionFixture::Pictures();
  std::string script = "TextPlace(Box, 100, 400, 600, 0, p4.png)\r\n";
  const char* lines[] = {"Show(p4.png, 10, 20, 0)",      "Move(p4.png, *, *, 400, 300, 1000, 1)",
                         "Size(p4.png, 1.0, 2.0, 1000)", "Alpha(p4.png, 1.0, 0.5, 1000)",
                         "Text(RSTest:Lamp, Box, *, *, *, 120)", "Wait(2000)",
                         "HideText()",                   "Play(Thunder, 0)",
                         "BringToFront(p4.png)"};
  for (int32_t i = 0; i < 5; ++i) {
    const std::string effect = "efBench" + IntToStr(i) + ".xml";
    const std::string texture = "tBench" + IntToStr(i) + ".png";
    script += "Show(" + effect + ", 100, 100, 0)\r\n";
    files.push_back({effect, "<ParticleEffect Name=\"" + effect +
                                 "\"><Functions/><Morphs/><Particles><Particle Name=\"P\"/></Particles>"
                                 "<ParticleSystems><ParticleSystem Name=\"S\" Template=\"P\">"
                                 "<InitParticles>4</InitParticles><Resource>" + texture +
                                 "</Resource></ParticleSystem></ParticleSystems></ParticleEffect>"});
    files.push_back({texture, EpisodeFixture::SolidPng(32, 32, 200, 200, 255)});
  }
  for (int32_t i = 6; i < 200; ++i) script += std::string(lines[i % 9]) + "\r\n";
  files.push_back({"Bench.txt", script});
  f.Repack(files);
  f.Interface.AddObject("WDialog", "", "TZanForm");
  for (auto _ : state) {
    state.PauseTiming();
    if (f.Game.History != nullptr) f.Game.History->FreeEffects();  // each start loads the templates
    state.ResumeTiming();
    f.Game.StartHistory("Bench", true);
    if (f.Game.History->Actions.size() != 200u || f.Effects.GetEffectIndexByName("efBench4.xml") < 0)
      state.SkipWithError("the script did not load");
  }
}
BENCHMARK(BM_StartHistory200Lines5Templates)->Unit(benchmark::kMicrosecond);

// The book: its window and page pictures of 800 x 600, the last spread of 40 unlocked pages
// with the page numbers, over the scene's 800 x 600 frame.
struct BookBench : CaptionFixture {
  BookBench() {
    Surfaces.CreateSurface("MemorySurface", 800, 600, "", 0, false, 0);
    Surfaces.CreateSurface("BookWindow.png", 800, 600, "", 0, false, 0);
    Surfaces.FillSurfaceByValue("BookWindow.png", 200);
    for (int32_t id = 0; id < 40; ++id) {
      const std::string picture = "BookPage" + IntToStr(id) + ".png";
      Surfaces.CreateSurface(picture, 800, 600, "", 0, true, 230);
      Surfaces.FillSurfaceByValue(picture, static_cast<uint8_t>(id * 5));
      Game.BookPageList.push_back({id, picture});
      Game.Player.BookPages.push_back(id);
    }
    TestFont::AddTo(Fonts, "ZanUnicode");
    TestFont::PaintPicture(Surfaces);
    Fonts.Graphic = Surfaces.GraphicInterface;
    Game.UnicodeFont = Fonts.GetObjectIndexByName("ZanUnicode");
    RegisterEffect("efPanelOpenBook.xml");
    Effects.AddEffectList("Book");
  }
};

void BM_OpenBook(benchmark::State& state) {
  BookBench f;
  for (auto _ : state) {
    f.Game.OpenBook();
    state.PauseTiming();
    if (!f.Game.BookOpenAt.IsSet() || f.Game.BookPage != 38) state.SkipWithError("the book did not open");
    f.Game.BookOpenAt = {};
    f.Effects.DeleteEffectFromList("efPanelOpenBook.xml", "Book");
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenBook)->Unit(benchmark::kMillisecond);

// A frame of the open book: the spread drawn into the frame and the book's effect list run.
void BM_BookFrame(benchmark::State& state) {
  BookBench f;
  // The opening effect's particle texture, as the content has it.
  if (f.Surfaces.FindSurface("tSpark.png") == nullptr) f.Surfaces.CreateSurface("tSpark.png", 8, 8, "", 0, true, 255);
  f.Game.OpenBook();
  plat::Tick now = f.Shell.Frame;
  const uint64_t before = AllocationsSoFar();
  for (auto _ : state) {
    f.Shell.Frame = now;
    f.Game.DrawBook("MemorySurface");
    f.Effects.UpdateEffectList("Book", now);
    f.Effects.DrawEffectList("Book", "MemorySurface", now, 0, 0);
    now += 16;
  }
  ReportAllocationsPerFrame(state, before);
}
BENCHMARK(BM_BookFrame)->Unit(benchmark::kMillisecond);

// The ticks that run every frame of play while nothing of theirs is due: a dialogue step armed
// for later, two page turns still turning.
void BM_TickCreateHistoryNothingDue(benchmark::State& state) {
  CaptionFixture f;
  f.Game.SequenceStep = 2150;
  f.Game.SequenceDue = Start + 60000;
  for (auto _ : state) f.Game.TickCreateHistory(Start + 30000);
  if (!f.Game.SequenceDue.IsSet()) state.SkipWithError("the step fired");
}
BENCHMARK(BM_TickCreateHistoryNothingDue);

void BM_TickBookNothingDue(benchmark::State& state) {
  CaptionFixture f;
  f.Game.Player.BookPages = {1, 2, 3, 4, 5, 6};
  for (const int32_t target : {2, 4}) {
    TBookTurn& turn = f.Game.PageTurns.emplace_back();
    turn.TargetPage = target;
    turn.DueAt = Start + 60000;
  }
  for (auto _ : state) f.Game.TickBook(Start + 30000);
  if (f.Game.PageTurns.size() != 2u) state.SkipWithError("a turn completed");
}
BENCHMARK(BM_TickBookNothingDue);

}  // namespace
