// What the golden image tests share: pictures painted by a rule, widgets made and set up by
// name as an interface file does it, and a frame compared with its golden picture.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/CPUInfo.h"
#include "core/Geometry.h"
#include "core/MemoryStream.h"
#include "graphics/ZanFontEngine.h"
#include "graphics/ZanInterfaceMethods.h"
#include "graphics/ZanSurfaceEngine.h"
#include "interface/ZanForm.h"
#include "interface/ZanInterfaceEngine.h"
#include "support/TempDir.h"
#include "support/TestFont.h"

struct TRgba {
  uint8_t R = 0, G = 0, B = 0, A = 255;
};

inline void Paint(TZanSurfaceEngine& surfaces, const std::string& name, int32_t width, int32_t height,
           const std::function<TRgba(int32_t, int32_t)>& paint) {
  surfaces.CreateSurface(name, width, height, "", 0, true, 255);
  TZanSurface& s = *surfaces.FindSurface(name);
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      const TRgba c = paint(x, y);
      const size_t at = static_cast<size_t>(y * width + x) * 3;
      s.Pixels[at] = c.R, s.Pixels[at + 1] = c.G, s.Pixels[at + 2] = c.B;
      s.Alpha[at] = s.Alpha[at + 1] = s.Alpha[at + 2] = c.A;
    }
  }
}

// The engines a widget frame is drawn with: a "MemorySurface" of width x height (no alpha plane)
// that the drawing interface targets, the test font as "ZanUnicode", the font every label starts
// with, and an interface engine drawing with both.
struct TGoldenEngines {
  TGoldenEngines(int32_t width, int32_t height) {
    Surfaces.GraphicInterface->DefaultTarget = "MemorySurface";
    Surfaces.CreateSurface("MemorySurface", width, height, "", 0, false, 0);
    TestFont::PaintPicture(Surfaces);
    Fonts.Graphic = Surfaces.GraphicInterface;
    TestFont::AddTo(Fonts, "ZanUnicode");
    Interface.Graphic = Surfaces.GraphicInterface;
    Interface.FontEngine = &Fonts;
  }
  TZanSurfaceEngine Surfaces{TCPUInfo{}};
  TZanFontEngine Fonts;
  TZanInterfaceEngine Interface;
};

// Widgets made by class name and set up by property name, as an interface file does it.
struct TWidgetSpec {
  const char* name;
  const char* className;
  std::vector<std::pair<const char*, const char*>> properties;
};

// Makes the widgets ("Main", the form, first), shows the form, moves the pointer to mouse, lets
// prepare act on the widgets, ticks at each of frameTimes and draws a frame, then compares
// "MemorySurface" with the golden picture goldenName.
inline void ShowAndCompare(TZanInterfaceEngine& engine, TZanSurfaceEngine& surfaces,
                           const std::vector<TWidgetSpec>& widgets, TPoint mouse, const std::string& goldenName,
                           const std::vector<uint32_t>& frameTimes = {1000},
                           const std::function<void(TZanInterfaceEngine&)>& prepare = nullptr) {
  for (const TWidgetSpec& widget : widgets) {
    engine.AddObject(widget.name, widget.name == std::string("Main") ? "" : "Main", widget.className);
  }
  engine.SetParents();
  auto& main = static_cast<TZanForm&>(*engine.GetObjectByName("Main"));
  main.CollectChildren();
  for (const TWidgetSpec& widget : widgets) {
    SCOPED_TRACE(widget.name);
    ASSERT_TRUE(engine.SetObjectProperty(widget.name, "Visible", "True"));
    for (const auto& [prop, value] : widget.properties) ASSERT_TRUE(engine.SetObjectProperty(widget.name, prop, value));
  }
  main.Refresh();
  engine.ShowModal("Main");
  engine.MouseMove({}, mouse.X, mouse.Y);
  if (prepare) prepare(engine);
  for (const uint32_t timeMs : frameTimes) engine.UpDateObjects(plat::Tick(timeMs));
  engine.Draw();

  TempDir dir;
  TMemoryStream png;
  surfaces.SaveSurfaceAsPNGToStream("MemorySurface", png);
  dir.WriteFile(goldenName, std::string(png.View()));
  TMemoryStream golden;
  ASSERT_TRUE(golden.LoadFromFile(GLOAM_FIXTURES_DIR "/golden/" + goldenName)) << "see " << dir / goldenName;
  EXPECT_TRUE(png.View() == golden.View()) << "see " << dir / goldenName;
}
