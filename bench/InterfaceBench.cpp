// One frame of the form manager: a modal stack of three forms (800 x 600, 500 x 400, 300 x 200)
// holding 60 picture widgets, ticked and drawn into "MemorySurface" on the real surface engine,
// and through a drawing interface that draws nothing (the toolkit's own cost). Later widget
// kinds join the stack in AddWidgets.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "graphics/ZanInterfaceMethods.h"
#include "graphics/ZanSurfaceEngine.h"
#include "interface/ZanForm.h"
#include "interface/ZanInterfaceEngine.h"
#include "support/NullGraphic.h"

namespace {

constexpr int32_t WidgetsPerForm = 20;

void MakePicture(TZanSurfaceEngine& surfaces, const std::string& name, int32_t width, int32_t height) {
  surfaces.CreateSurface(name, width, height, "", 0, true, 255);
  TZanSurface& s = *surfaces.FindSurface(name);
  for (size_t i = 0; i < s.Pixels.size(); ++i) s.Pixels[i] = static_cast<uint8_t>(i * 7);
  // Mostly opaque with a soft edge, as interface pictures are.
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      const bool edge = x < 3 || y < 3 || x >= width - 3 || y >= height - 3;
      const size_t at = static_cast<size_t>(y * width + x) * 3;
      s.Alpha[at] = s.Alpha[at + 1] = s.Alpha[at + 2] = edge ? 96 : 255;
    }
  }
}

TZanInterfaceObject& AddWidget(TZanInterfaceEngine& engine, const std::string& name, const std::string& parent) {
  auto created = std::make_unique<TZanInterfaceObject>();
  TZanInterfaceObject& widget = *created;
  engine.AddObject(std::move(created));
  widget.SetEngine(&engine);
  widget.ParentName = parent;
  widget.SetName(name);
  return widget;
}

// A grid of picture widgets in each form; the stack's later widget kinds are added here.
void AddWidgets(TZanInterfaceEngine& engine, const std::string& form, int32_t columns) {
  for (int32_t i = 0; i < WidgetsPerForm; ++i) {
    TZanInterfaceObject& widget = AddWidget(engine, form + "_W" + std::to_string(i), form);
    widget.SetAutoSize(TAutoSizeType::asPicture);
    widget.SetPicture(i % 2 == 0 ? "Button" : "Icon");
    widget.SetLeft(10 + (i % columns) * 70);
    widget.SetTop(40 + (i / columns) * 36);
    widget.SetVisible(true);
  }
}

struct InterfaceStack {
  explicit InterfaceStack(bool drawForReal) {
    surfaces.GraphicInterface->DefaultTarget = "MemorySurface";
    surfaces.CreateSurface("MemorySurface", 800, 600, "", 0, false, 0);
    MakePicture(surfaces, "Back", 800, 600);
    MakePicture(surfaces, "Window", 500, 400);
    MakePicture(surfaces, "Dialog", 300, 200);
    MakePicture(surfaces, "Button", 64, 32);
    MakePicture(surfaces, "Icon", 32, 32);
    if (drawForReal) {
      engine.Graphic = surfaces.GraphicInterface;
    } else {
      engine.Graphic = std::make_shared<NullGraphic>();
    }
    const struct {
      const char* name;
      const char* picture;
      int32_t width, height, columns;
    } forms[] = {{"Main", "Back", 800, 600, 10}, {"Options", "Window", 500, 400, 7}, {"Ask", "Dialog", 300, 200, 4}};
    for (const auto& f : forms) {
      engine.AddObject(f.name, "", "TZanForm");
      auto& form = static_cast<TZanForm&>(*engine.GetObjectByName(f.name));
      form.SetWidth(f.width);
      form.SetHeight(f.height);
      form.SetHAlign(THAlignType::haCenter);
      form.SetVAlign(TVAlignType::vaCenter);
      form.SetPicture(f.picture);
      AddWidgets(engine, f.name, f.columns);
    }
    engine.SetParents();
    for (const auto& f : forms) {
      auto& form = static_cast<TZanForm&>(*engine.GetObjectByName(f.name));
      form.CollectChildren();
      form.BuildTabOrder();
      form.Refresh();
      engine.ShowModal(f.name);
    }
    engine.UpDateObjects(Tick);
  }

  void Frame() {
    Tick += 16;
    engine.UpDateObjects(Tick);
    engine.Draw();
  }

  TZanSurfaceEngine surfaces;
  TZanInterfaceEngine engine;
  uint32_t Tick = 1000;
};

void BM_InterfaceFrame(benchmark::State& state) {
  InterfaceStack stack(true);
  for (auto _ : state) stack.Frame();
  benchmark::DoNotOptimize(stack.surfaces.FindSurface("MemorySurface")->Pixels.data());
}
BENCHMARK(BM_InterfaceFrame)->Unit(benchmark::kMicrosecond);

void BM_InterfaceFrameNullGraphic(benchmark::State& state) {
  InterfaceStack stack(false);
  for (auto _ : state) stack.Frame();
}
BENCHMARK(BM_InterfaceFrameNullGraphic)->Unit(benchmark::kMicrosecond);

}  // namespace
