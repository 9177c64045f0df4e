// A frame of the form manager on the real surface engine and effects, compared with a golden
// image byte for byte.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "core/CPUInfo.h"
#include "core/MemoryStream.h"
#include "core/Random.h"
#include "effects/ZanEffectLists.h"
#include "effects/ZanFXParticles.h"
#include "graphics/ZanInterfaceMethods.h"
#include "graphics/ZanSurfaceEngine.h"
#include "interface/ZanForm.h"
#include "interface/ZanInterfaceEngine.h"
#include "support/TempDir.h"

namespace {

struct TRgba {
  uint8_t R = 0, G = 0, B = 0, A = 255;
};

void Paint(TZanSurfaceEngine& surfaces, const std::string& name, int32_t width, int32_t height,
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

// The form's picture grows from a fifth of its size and fades in over one second; its texture
// is the form's surface, put in when the effect starts.
const char* const OpeningEffect = R"(<ParticleEffect Name="Open" Lifetime="1">
  <Functions>
    <Function Name="FGrow" Dim="2" Type="piecewise">
      <Script>Set Linear; Set Timing 1; Path (0.2,0.2) -- (1,1); Ending Stop (1,1);</Script></Function>
    <Function Name="FFade" Dim="1" Type="piecewise">
      <Script>Set Linear; Set Timing 1; Path (0.2) -- (1); Ending Stop (1);</Script></Function>
  </Functions>
  <Morphs>
    <Morph Name="MGrow" Dim="2"><Functions><Function Name="FGrow"/></Functions></Morph>
    <Morph Name="MFade" Dim="1"><Functions><Function Name="FFade"/></Functions></Morph>
  </Morphs>
  <Particles><Particle Name="Card">
    <Parameter Name="Size" Dim="2" Morph="MGrow"/><Parameter Name="Alpha" Dim="1" Morph="MFade"/>
  </Particle></Particles>
  <ParticleSystems><ParticleSystem Name="Form" Template="Card"><InitParticles>1</InitParticles>
    <Resource>%Picture;None</Resource><OutputMode>0</OutputMode></ParticleSystem></ParticleSystems>
</ParticleEffect>)";

TEST(InterfaceGolden, DialogHalfwayThroughItsOpeningEffectOverAFullScreenForm) {
  TRandSeedScope seed(20261214);
  TZanSurfaceEngine surfaces{TCPUInfo{}};
  TZanEffectLists effects(surfaces);
  surfaces.GraphicInterface->DefaultTarget = "MemorySurface";
  surfaces.CreateSurface("MemorySurface", 800, 600, "", 0, false, 0);
  surfaces.CreateRotationBuffer(1600, 1200);
  Paint(surfaces, "BackPic", 800, 600, [](int32_t x, int32_t y) {
    return TRgba{uint8_t(30 + y / 5), uint8_t(60 + x / 8), uint8_t((x / 40 + y / 40) % 2 ? 120 : 90)};
  });
  Paint(surfaces, "DlgPic", 300, 200, [](int32_t x, int32_t y) {
    const bool border = x < 6 || y < 6 || x >= 294 || y >= 194;
    return border ? TRgba{230, 200, 90, 255} : TRgba{40, 40, uint8_t(70 + y / 4), 220};
  });
  Paint(surfaces, "BtnPic", 90, 30, [](int32_t x, int32_t y) {
    return TRgba{uint8_t(150 + x), uint8_t(60 + 4 * y), 50, uint8_t(std::abs(45 - x) < 40 ? 255 : 0)};
  });
  TMemoryStream stream(OpeningEffect);
  auto effect = std::make_unique<TZanParticleEffect>();
  effect->LoadFromStream(&stream);
  effect->KeyName = "DlgOpen";
  effects.RegisterEffect(std::move(effect), "DlgOpen");

  TZanInterfaceEngine engine;
  engine.Graphic = surfaces.GraphicInterface;
  engine.AddObject("Back", "", "TZanForm");
  engine.AddObject("Dlg", "", "TZanForm");
  auto& back = static_cast<TZanForm&>(*engine.GetObjectByName("Back"));
  auto& dialog = static_cast<TZanForm&>(*engine.GetObjectByName("Dlg"));
  auto created = std::make_unique<TZanInterfaceObject>();
  TZanInterfaceObject& button = *created;
  engine.AddObject(std::move(created));
  button.SetEngine(&engine);
  button.ParentName = "Dlg";
  button.SetName("Ok");
  engine.SetParents();
  dialog.CollectChildren();
  back.SetAutoSize(TAutoSizeType::asPicture);
  back.SetPicture("BackPic");
  dialog.SetAutoSize(TAutoSizeType::asPicture);
  dialog.SetPicture("DlgPic");
  dialog.SetHAlign(THAlignType::haCenter);
  dialog.SetVAlign(TVAlignType::vaCenter);
  dialog.SetOpeningEffectName("DlgOpen");
  button.SetAutoSize(TAutoSizeType::asPicture);
  button.SetPicture("BtnPic");
  button.SetHAlign(THAlignType::haCenter);
  button.SetVAlign(TVAlignType::vaBottom);
  button.SetShiftTop(-20);
  button.SetVisible(true);
  dialog.Refresh();
  surfaces.GraphicInterface->CreateSurface(dialog.SurfaceName(), dialog.Width(), dialog.Height(),
                                           dialog.SurfaceName(), 0, true, 0);

  engine.ShowModal("Back");
  engine.UpDateObjects(1000);
  engine.Draw();
  engine.ShowModal("Dlg");
  engine.UpDateObjects(1000);
  engine.UpDateObjects(1500);
  ASSERT_TRUE(dialog.OpeningRunning());
  engine.Draw();

  TempDir dir;
  TMemoryStream png;
  surfaces.SaveSurfaceAsPNGToStream("MemorySurface", png);
  dir.WriteFile("dialog.png", std::string(png.View()));
  TMemoryStream golden;
  ASSERT_TRUE(golden.LoadFromFile(GLOAM_FIXTURES_DIR "/golden/dialog_opening.png"));
  EXPECT_TRUE(png.View() == golden.View()) << "see " << dir / "dialog.png";
}

}  // namespace
