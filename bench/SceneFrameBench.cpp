// The scene screen's whole frame as its state handler composes it: background, 40 entries with
// alpha and their pointer rules, three transitions, sparkles, the open inventory panel, the
// widgets with a talk bubble and the top caption, and the conversion into the 32-bit back
// buffer; with a close-up open and the cross-fade, and in the well's lantern view. Then the scene
// layer and each pass of the inventory alone. Range 1 picks the blend kernels: 0 plain, 1 vector.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "AllocationCount.h"
#include "FrameStep.h"
#include "game/MainGame.h"
#include "graphics/ZanSurfaceEngine.h"
#include "platform/Display.h"
#include "support/SceneFrame.h"
#include "support/SceneFrameFixture.h"

namespace {


enum TVariant : int64_t { Scene, CloseUp, LanternView };

struct TBenchFrame : SceneFrameFixture {
  TBenchFrame(int64_t variant, bool vectorKernels) {
    Surfaces.UseMMX = Surfaces.UseSSE2 = vectorKernels;
    if (variant == LanternView) {
      BuildWell(3);
      Game.Scenes.back().Items[2].FadeOutAt = Shell.Frame + 100000;  // a board rising all along
      // The held lantern has the picture it has in the game.
      Lantern.PictureOnPanel = "Fonar_panel.png";
      Blob(Lantern.PictureOnPanel, 50, 50, {200, 170, 90, 255});
    } else {
      BuildScene(40);
    }
    AddSparkles(20, Shell.Frame);
    OpenPanel(8, Shell.Frame + -1000);
    ShowCaptions("A lantern would help down there; the rope looks old and frayed.", "Find the key to the cellar");
    // The pointer over an entry hit through its alpha.
    const TLevelItem& target = Game.Scenes.back().Items[variant == LanternView ? 10 : 4];
    Pointer = {target.PicturePos.X + target.PictureSize.X / 2, target.PicturePos.Y + target.PictureSize.Y / 2};
    if (variant == CloseUp) {
      for (int32_t n = 1; n <= 13; ++n) Blob("s3_8_Book_page" + IntToStr(n) + ".png", 560, 380, {230, 220, 190, 255});
      Blob("s3_8_Book.png", 590, 390, {120, 80, 50, 255});
      Interface.AddObject("WGame_BClose", "WGame", "TZanLabel");
      Interface.SetObjectProperty("WGame_BClose", "Visible", "True");
      Game.CloseUpCloseButton = Interface.GetObjectIndexByName("WGame_BClose");
      Game.CloseUpOpen = 1, Game.CloseUpKind = 10, Game.CloseUpRect = {100, 100, 700, 500};
      Game.CloseUpDim = 150, Game.Item_S3_8_Books_Page = 3;
      Game.PanelFont = 0;
      // The scene before gets the opaque alpha plane the shell's first cross-fade gives it.
      TZanSurface& previous = *Surfaces.FindSurface(scene_frame::PreviousFrame);
      previous.Alpha.assign(previous.Pixels.size(), 255);
    }
    back.Width = 800, back.Height = 600, back.Format = {32, 0xFF0000, 0xFF00, 0xFF}, back.Pitch = 800 * 4;
    back.Pixels.assign(size_t(back.Pitch) * 600, 0);
    primary.Format = back.Format;
    Surfaces.PrimarySurface = &primary;
    Surfaces.AnalyzePixelFormat();
    Surfaces.PrimarySurface = nullptr;
  }

  plat::Tick Step(bool crossFade) {
    Shell.Frame += FrameMs;
    if (crossFade) Game.SceneEnterTime = Shell.Frame + -350;  // the 700 ms cross-fade half way
    Interface.UpDateObjects(Shell.Frame);
    return Shell.Frame;
  }

  plat::DisplaySurface primary;
  plat::DisplaySurface back;
};

void Report(benchmark::State& state, uint64_t before, const TBenchFrame& frame) {
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(AllocationsSoFar() - before), benchmark::Counter::kAvgIterations);
  state.counters["cursor"] = frame.Game.CursorKind;
  state.SetLabel(state.range(1) != 0 ? "vector kernels" : "plain kernels");
}

void BM_SceneFrame(benchmark::State& state) {
  TBenchFrame frame(state.range(0), state.range(1) != 0);
  frame.Step(false);
  scene_frame::Compose(frame.Game, frame.Shell.Frame);  // the first frame makes its work tables
  const uint64_t before = AllocationsSoFar();
  for (auto _ : state) {
    scene_frame::Compose(frame.Game, frame.Step(state.range(0) == CloseUp));
    frame.Surfaces.DrawToDDrawSurface(scene_frame::Frame, &frame.back, 0, 0, nullptr);
    benchmark::DoNotOptimize(frame.back.Pixels.data());
  }
  Report(state, before, frame);
}
BENCHMARK(BM_SceneFrame)
    ->ArgsProduct({{Scene, CloseUp, LanternView}, {0, 1}})
    ->ArgNames({"variant", "vector"})
    ->Unit(benchmark::kMillisecond);

// The scene layer alone (entries, transitions and their pointer rules), each inventory pass, and
// pass 0 with the book's close-up open (part 3).
void BM_ScenePart(benchmark::State& state) {
  const int64_t part = state.range(0);
  TBenchFrame frame(part == 3 ? CloseUp : Scene, state.range(1) != 0);
  const auto run = [&] {
    if (part == 0) frame.Game.DrawGamePlay(scene_frame::Frame);
    if (part == 1 || part == 3) frame.Game.DrawPlayerItems(scene_frame::Frame, 0);
    if (part == 2) frame.Game.DrawPlayerItems(scene_frame::Frame, 1);
  };
  frame.Game.ItemInHand = part == 2 ? &frame.PanelItems[0] : nullptr;
  frame.Step(false);
  run();
  const uint64_t before = AllocationsSoFar();
  for (auto _ : state) {
    frame.Step(false);
    run();
  }
  Report(state, before, frame);
}
BENCHMARK(BM_ScenePart)
    ->ArgsProduct({{0, 1, 2, 3}, {0, 1}})
    ->ArgNames({"part", "vector"})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
