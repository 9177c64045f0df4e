// A frame of the form manager on the real surface engine and effects, compared with a golden
// image byte for byte.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/CPUInfo.h"
#include "core/MemoryStream.h"
#include "core/Random.h"
#include "effects/ZanEffectLists.h"
#include "effects/ZanFXParticles.h"
#include "graphics/ZanInterfaceMethods.h"
#include "graphics/ZanSurfaceEngine.h"
#include "graphics/ZanFontEngine.h"
#include "interface/ZanForm.h"
#include "interface/GoldenFixture.h"
#include "interface/ZanInterfaceEngine.h"
#include "support/TempDir.h"
#include "support/TestFont.h"

namespace {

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

// Seeds the random generator for the rest of the test, so every run of the particle effect gives
// the same pixels. The byte-for-byte golden comparison below depends on that.
TEST(InterfaceGolden, DialogHalfwayThroughItsOpeningEffectOverAFullScreenForm) {
  TRandSeedScope seed(20261214);
  TZanSurfaceEngine surfaces{TCPUInfo{}};
  // The effect lists draw on these surfaces. "DlgOpen" is registered here below, and the dialog
  // names it as its opening effect.
  TZanEffectLists effects(surfaces);
  surfaces.GraphicInterface->DefaultTarget = "MemorySurface";
  // Unlike the painted pictures, the 800x600 target is made without an alpha plane (false, 0). The
  // frame is saved as PNG from this surface.
  surfaces.CreateSurface("MemorySurface", 800, 600, "", 0, false, 0);
  // Twice the screen size in each direction.
  surfaces.CreateRotationBuffer(1600, 1200);
  Paint(surfaces, "BackPic", 800, 600, [](int32_t x, int32_t y) {
    // Red rises one step every five rows (30 at the top, 149 at row 599). Green rises one step
    // every eight columns (60 to 159). Blue makes a checkerboard of 40-pixel squares: at (50, 10)
    // it is (1 + 0) % 2 = 1, giving 120, while (10, 10) gives 90. Alpha stays at the TRgba default
    // of 255.
    return TRgba{uint8_t(30 + y / 5), uint8_t(60 + x / 8), uint8_t((x / 40 + y / 40) % 2 ? 120 : 90)};
  });
  Paint(surfaces, "DlgPic", 300, 200, [](int32_t x, int32_t y) {
    // The outer six pixels on every side form an opaque frame: columns 0 to 5 and 294 to 299, rows
    // 0 to 5 and 194 to 199. Inside, alpha is 220 and blue rises from 70 to 119 down the rows.
    const bool border = x < 6 || y < 6 || x >= 294 || y >= 194;
    return border ? TRgba{230, 200, 90, 255} : TRgba{40, 40, uint8_t(70 + y / 4), 220};
  });
  Paint(surfaces, "BtnPic", 90, 30, [](int32_t x, int32_t y) {
    // Red is 150 + x (150 to 239) and green is 60 + 4y (60 to 176). Only columns where |45 - x| <
    // 40 are opaque, which is 6 through 84; the five or six columns at each edge are fully
    // transparent.
    return TRgba{uint8_t(150 + x), uint8_t(60 + 4 * y), 50, uint8_t(std::abs(45 - x) < 40 ? 255 : 0)};
  });
  // The effect is read from the XML text above. KeyName and the registration use the same
  // "DlgOpen" that SetOpeningEffectName refers to later.
  TMemoryStream stream(OpeningEffect);
  auto effect = std::make_unique<TZanParticleEffect>();
  effect->LoadFromStream(&stream);
  effect->KeyName = "DlgOpen";
  effects.RegisterEffect(std::move(effect), "DlgOpen");

  // This engine gets only the surfaces' drawing interface: no font engine, sound or handler table.
  // The forms here show pictures, not text.
  TZanInterfaceEngine engine;
  engine.Graphic = surfaces.GraphicInterface;
  // An empty parent name makes both forms top-level. The casts below assume AddObject created an
  // object of the named class.
  engine.AddObject("Back", "", "TZanForm");
  engine.AddObject("Dlg", "", "TZanForm");
  auto& back = static_cast<TZanForm&>(*engine.GetObjectByName("Back"));
  auto& dialog = static_cast<TZanForm&>(*engine.GetObjectByName("Dlg"));
  // The button is a plain interface object, built and added the way InterfaceTest::Add does it.
  // Its ParentName must be set before SetParents resolves it.
  auto created = std::make_unique<TZanInterfaceObject>();
  TZanInterfaceObject& button = *created;
  engine.AddObject(std::move(created));
  button.SetEngine(&engine);
  button.ParentName = "Dlg";
  button.SetName("Ok");
  // SetParents links each ParentName to its object. The dialog can then collect "Ok" as a child,
  // so Refresh below places the button inside it.
  engine.SetParents();
  dialog.CollectChildren();
  // Both forms size themselves from their pictures, so "Back" takes BackPic's 800x600 and "Dlg"
  // takes DlgPic's 300x200.
  back.SetAutoSize(TAutoSizeType::asPicture);
  back.SetPicture("BackPic");
  dialog.SetAutoSize(TAutoSizeType::asPicture);
  dialog.SetPicture("DlgPic");
  dialog.SetHAlign(THAlignType::haCenter);
  dialog.SetVAlign(TVAlignType::vaCenter);
  dialog.SetOpeningEffectName("DlgOpen");
  // The button is centred across the dialog and sits at its bottom edge, then ShiftTop -20 raises
  // it 20 pixels.
  button.SetAutoSize(TAutoSizeType::asPicture);
  button.SetPicture("BtnPic");
  button.SetHAlign(THAlignType::haCenter);
  button.SetVAlign(TVAlignType::vaBottom);
  button.SetShiftTop(-20);
  // Only the button is made visible here; the two forms are shown by ShowModal below.
  button.SetVisible(true);
  // Refresh applies the auto size, alignment and shift set above, to the dialog and the collected
  // button.
  dialog.Refresh();
  // A surface with alpha, named as the dialog's surface and as large as the dialog. Per the
  // effect's own comment, this form surface becomes the particle's texture when the opening effect
  // starts.
  surfaces.GraphicInterface->CreateSurface(dialog.SurfaceName(), dialog.Width(), dialog.Height(),
                                           dialog.SurfaceName(), 0, true, 0);

  // The back form is shown, ticked and drawn first, so its picture is already on the target
  // beneath the dialog.
  engine.ShowModal("Back");
  engine.UpDateObjects(plat::Tick(1000));
  engine.Draw();
  // Showing the dialog modally over the back form is what starts its "DlgOpen" opening effect.
  engine.ShowModal("Dlg");
  engine.UpDateObjects(plat::Tick(1000));
  // The second tick comes 500 ms after the first. The test's name calls this halfway through the
  // effect's one-second lifetime. On the linear paths from 0.2 to 1, that point gives 0.2 + 0.8 *
  // 0.5 = 0.6 for both size and alpha.
  engine.UpDateObjects(plat::Tick(1500));
  // If the effect had already ended, the frame would show the finished dialog, so the test stops
  // here instead of comparing.
  ASSERT_TRUE(dialog.OpeningRunning());
  engine.Draw();

  // The frame is also written to a temporary directory, so the failure messages can point at a
  // file to inspect.
  TempDir dir;
  TMemoryStream png;
  surfaces.SaveSurfaceAsPNGToStream("MemorySurface", png);
  dir.WriteFile("dialog.png", std::string(png.View()));
  TMemoryStream golden;
  // GLOAM_FIXTURES_DIR joins with the literal at compile time. The golden file has a different
  // name from the copy written above.
  ASSERT_TRUE(golden.LoadFromFile(GLOAM_FIXTURES_DIR "/golden/dialog_opening.png"));
  // This compares the encoded PNG bytes, not decoded pixels, so the PNG encoder's output must
  // match the golden file exactly as well.
  EXPECT_TRUE(png.View() == golden.View()) << "see " << dir / "dialog.png";
}

TEST(InterfaceGolden, LabelsCheckBoxesRadioButtonsAndProgressBars) {
  // The 400x300 "MemorySurface", the test font as "ZanUnicode" and an interface engine that draws
  // with both.
  TGoldenEngines engines(400, 300);
  TZanSurfaceEngine& surfaces = engines.Surfaces;
  Paint(surfaces, "Back", 400, 300, [](int32_t x, int32_t y) {
    return TRgba{uint8_t(20 + y / 6), uint8_t(30 + x / 10), 60};
  });
  // Its 180x16 size matches the three aligned labels that use it. A one-pixel opaque edge
  // surrounds an inside at alpha 70.
  Paint(surfaces, "Frame", 180, 16, [](int32_t x, int32_t y) {
    const bool edge = x == 0 || y == 0 || x == 179 || y == 15;
    return TRgba{90, 90, 120, uint8_t(edge ? 255 : 70)};
  });
  // Returns a painter for a 120x28 button. Its two-pixel edge is light grey. Inside, red and green
  // come from the arguments, and blue rises two per row. For BtnOver at row 25, blue is 200 + 50 =
  // 250, which still fits in a byte.
  const auto button = [](uint8_t r, uint8_t g, uint8_t b) {
    return [=](int32_t x, int32_t y) {
      const bool edge = x < 2 || y < 2 || x >= 118 || y >= 26;
      return edge ? TRgba{230, 230, 230, 255} : TRgba{r, g, uint8_t(b + y * 2), 255};
    };
  };
  // The four pictures serve the normal, mouse-over, mouse-down and disabled states that the label
  // specs below name.
  Paint(surfaces, "Btn", 120, 28, button(40, 80, 140));
  Paint(surfaces, "BtnOver", 120, 28, button(60, 140, 200));
  Paint(surfaces, "BtnDown", 120, 28, button(30, 60, 100));
  Paint(surfaces, "BtnOff", 120, 28, button(90, 90, 90));
  Paint(surfaces, "Box", 12, 12, [](int32_t x, int32_t y) {
    // Only the one-pixel outline is opaque; the inside is fully transparent.
    return TRgba{240, 240, 240, uint8_t(x == 0 || y == 0 || x == 11 || y == 11 ? 255 : 0)};
  });
  Paint(surfaces, "BoxOn", 12, 12, [](int32_t x, int32_t y) {
    // Adds both diagonals, each three pixels wide, to the outline. At (0, 0) |x - y| is 0, and at
    // (0, 11) |x + y - 11| is 0.
    const bool mark = std::abs(x - y) <= 1 || std::abs(x + y - 11) <= 1;
    return TRgba{240, 240, 240, uint8_t(x == 0 || y == 0 || x == 11 || y == 11 || mark ? 255 : 0)};
  });
  Paint(surfaces, "Dot", 12, 12, [](int32_t x, int32_t y) {
    // d is four times the squared distance from the centre (5.5, 5.5). The ring keeps d from 64 to
    // 121, a distance of 4 to 5.5. For example, (1, 5) gives 81 + 1 = 82, which is opaque, while
    // (0, 5) gives 122, which is not.
    const int32_t d = (2 * x - 11) * (2 * x - 11) + (2 * y - 11) * (2 * y - 11);
    return TRgba{240, 240, 240, uint8_t(d <= 121 && d >= 64 ? 255 : 0)};
  });
  Paint(surfaces, "DotOn", 12, 12, [](int32_t x, int32_t y) {
    const int32_t d = (2 * x - 11) * (2 * x - 11) + (2 * y - 11) * (2 * y - 11);
    // Adds a centre disc where d <= 25, a distance up to 2.5. For example, (5, 5) gives 1 + 1 = 2.
    return TRgba{240, 240, 240, uint8_t(d <= 121 && (d >= 64 || d <= 25) ? 255 : 0)};
  });
  Paint(surfaces, "Trough", 180, 10, [](int32_t, int32_t) { return TRgba{10, 10, 10, 255}; });
  // The fill is the 180x10 trough less two pixels on each side, which matches BarShiftLeft and
  // BarShiftTop of 2. Red runs 80 + x up to exactly 255 at column 175.
  Paint(surfaces, "Fill", 176, 6, [](int32_t x, int32_t) { return TRgba{uint8_t(80 + x), 200, 60, 255}; });
  Paint(surfaces, "Step", 8, 6, [](int32_t x, int32_t) { return TRgba{220, uint8_t(120 + 10 * x), 40, 255}; });

  TZanInterfaceEngine& engine = engines.Interface;
  // "Main" must come first: ShowAndCompare parents every other widget to it. Each spec's
  // properties are set in the listed order after Visible is set to True. Radio1 to Radio3 share
  // RadioGroup 1, and only Radio2 starts checked.
  const std::vector<TWidgetSpec> widgets = {
      {"Main", "TZanForm", {{"Width", "400"}, {"Height", "300"}, {"Picture", "Back"}}},
      {"Left", "TZanLabel", {{"Left", "10"}, {"Top", "8"}, {"Width", "180"}, {"Height", "16"}, {"Picture", "Frame"},
                             {"Layout", "tlCenter"}, {"Color", "$80FFFF"}, {"Caption", "Left aligned"}}},
      {"Centre", "TZanLabel", {{"Left", "10"}, {"Top", "26"}, {"Width", "180"}, {"Height", "16"},
                               {"Picture", "Frame"}, {"Layout", "tlCenter"}, {"Alignment", "taCenter"},
                               {"Color", "$80FFFF"}, {"Caption", "Centred"}}},
      {"Right", "TZanLabel", {{"Left", "10"}, {"Top", "44"}, {"Width", "180"}, {"Height", "16"}, {"Picture", "Frame"},
                              {"Layout", "tlCenter"}, {"Alignment", "taRight"}, {"Color", "$80FFFF"},
                              {"Caption", "Right aligned"}}},
      {"Paragraph", "TZanLabel", {{"Left", "10"}, {"Top", "66"}, {"Width", "180"}, {"Height", "70"},
                                  {"Alignment", "taJustify"}, {"LineSpace", "2"}, {"Color", "$FFFFFF"},
                                  {"Caption", "Justified text fills every line but the last one, "
                                              "widening the blanks between its words."}}},
      {"Slanted", "TZanLabel", {{"Left", "210"}, {"Top", "8"}, {"Width", "180"}, {"Height", "40"},
                                {"CharShiftAngle", "-12"}, {"Color", "$40C0FF"}, {"TextShiftLeft", "4"},
                                {"TextShiftTop", "4"}, {"Caption", "Slanted down"}}},
      {"Shadowed", "TZanLabel", {{"Left", "210"}, {"Top", "40"}, {"Width", "180"}, {"Height", "20"},
                                 {"Shadow", "True"}, {"ShadowColor", "0"}, {"ShadowShiftX", "2"},
                                 {"ShadowShiftY", "2"}, {"Color", "$60FF60"}, {"Caption", "Shadowed 1234567"},
                                 {"Delimiter", "' '"}}},
      {"Disabled", "TZanLabel", {{"Left", "210"}, {"Top", "70"}, {"Width", "120"}, {"Height", "28"},
                                 {"Picture", "Btn"}, {"DisabledPicture", "BtnOff"}, {"Alignment", "taCenter"},
                                 {"Layout", "tlCenter"}, {"Enabled", "False"}, {"DisabledColor", "$C0C0C0"},
                                 {"Caption", "Disabled"}}},
      {"Hovered", "TZanLabel", {{"Left", "210"}, {"Top", "104"}, {"Width", "120"}, {"Height", "28"},
                                {"Picture", "Btn"}, {"MouseOverPicture", "BtnOver"}, {"MouseDownPicture", "BtnDown"},
                                {"Alignment", "taCenter"}, {"Layout", "tlCenter"}, {"Color", "$FFFFFF"},
                                {"MouseOverColor", "$00FFFF"}, {"Caption", "Hovered"}}},
      {"CheckLeft", "TZanCheckBox", {{"Left", "10"}, {"Top", "150"}, {"Width", "180"}, {"Height", "14"},
                                     {"Picture", "Box"}, {"MouseDownPicture", "BoxOn"}, {"TextShiftLeft", "4"},
                                     {"TextShiftTop", "1"}, {"Color", "$FFFFFF"}, {"Checked", "True"},
                                     {"Caption", "Box on the left"}}},
      {"CheckRight", "TZanCheckBox", {{"Left", "10"}, {"Top", "168"}, {"Width", "180"}, {"Height", "14"},
                                      {"Picture", "Box"}, {"MouseDownPicture", "BoxOn"}, {"BoxPlace", "bpRight"},
                                      {"TextShiftTop", "1"}, {"Color", "$FFFFFF"}, {"Caption", "Box on the right"}}},
      {"Radio1", "TZanRadioButton", {{"Left", "210"}, {"Top", "150"}, {"Width", "180"}, {"Height", "14"},
                                     {"Picture", "Dot"}, {"MouseDownPicture", "DotOn"}, {"TextShiftLeft", "8"},
                                     {"RadioGroup", "1"}, {"Color", "$FFFFFF"}, {"CheckedColor", "$00FFFF"},
                                     {"Caption", "First choice"}}},
      {"Radio2", "TZanRadioButton", {{"Left", "210"}, {"Top", "168"}, {"Width", "180"}, {"Height", "14"},
                                     {"Picture", "Dot"}, {"MouseDownPicture", "DotOn"}, {"TextShiftLeft", "8"},
                                     {"RadioGroup", "1"}, {"Color", "$FFFFFF"}, {"CheckedColor", "$00FFFF"},
                                     {"Checked", "True"}, {"Caption", "Second choice"}}},
      {"Radio3", "TZanRadioButton", {{"Left", "210"}, {"Top", "186"}, {"Width", "180"}, {"Height", "14"},
                                     {"Picture", "Dot"}, {"MouseDownPicture", "DotOn"}, {"TextShiftLeft", "8"},
                                     {"RadioGroup", "1"}, {"Color", "$FFFFFF"}, {"CheckedColor", "$00FFFF"},
                                     {"Caption", "Third choice"}}},
      {"Lite", "TZanLiteProgress", {{"Left", "10"}, {"Top", "220"}, {"Width", "180"}, {"Height", "10"},
                                    {"Picture", "Trough"}, {"BarPicture", "Fill"}, {"BarShiftLeft", "2"},
                                    {"BarShiftTop", "2"}, {"Position", "60"}}},
      {"Steps", "TZanProgressBar", {{"Left", "10"}, {"Top", "240"}, {"Width", "180"}, {"Height", "10"},
                                    {"Picture", "Trough"}, {"BarPicture", "Step"}, {"BarShiftLeft", "2"},
                                    {"BarShiftTop", "2"}, {"StepWidth", "10"}, {"Max", "100"}, {"Position", "45"}}},
  };
  // The pointer at (220, 110) lies inside "Hovered", which spans x 210 to 329 and y 104 to 131.
  // That widget is therefore drawn with its mouse-over picture and colour. The frame is drawn
  // after the default single tick at 1000.
  ShowAndCompare(engine, surfaces, widgets, {220, 110}, "interface_widgets.png");
}

// A high-score grid with a header, the cursor bar, a hovered row and grouped numbers beside its
// vertical slider, and a tree with expanded and collapsed items and a selection.
TEST(InterfaceGolden, GridSliderAndTree) {
  // Same engines as above on a 400x200 target.
  TGoldenEngines engines(400, 200);
  TZanSurfaceEngine& surfaces = engines.Surfaces;
  Paint(surfaces, "Back", 400, 200, [](int32_t x, int32_t y) {
    return TRgba{uint8_t(20 + y / 6), 30, uint8_t(50 + x / 10)};
  });
  // 180 wide, matching the grid's 188 width less its border of 4 on each side, and the sum of its
  // column widths 24 + 64 + 92. Alpha rises from 120 to 180 down the rows.
  Paint(surfaces, "Cursor", 180, 16, [](int32_t, int32_t y) { return TRgba{200, 160, 40, uint8_t(120 + y * 4)}; });
  // The outer columns are opaque and the inside columns have alpha 160.
  Paint(surfaces, "Track", 12, 160, [](int32_t x, int32_t) { return TRgba{60, 60, 80, uint8_t(x == 0 || x == 11 ? 255 : 160)}; });
  Paint(surfaces, "Thumb", 12, 20, [](int32_t, int32_t) { return TRgba{220, 220, 240, 255}; });
  Paint(surfaces, "Arrow", 12, 12, [](int32_t x, int32_t y) {
    // The opaque span widens downward by one pixel on each side every two rows: only column 6 at
    // row 0, columns 5 to 7 at rows 2 and 3. The result is an upward point.
    return TRgba{240, 200, 80, uint8_t(std::abs(x - 6) <= y / 2 ? 255 : 0)};
  });
  Paint(surfaces, "ArrowDown", 12, 12, [](int32_t x, int32_t y) {
    // Uses 11 - y instead of y, so the narrowest row is row 11 and the point faces down.
    return TRgba{240, 200, 80, uint8_t(std::abs(x - 6) <= (11 - y) / 2 ? 255 : 0)};
  });
  Paint(surfaces, "Plus", 10, 10, [](int32_t x, int32_t y) {
    // A cross two pixels thick through columns 4 and 5 and rows 4 and 5.
    return TRgba{240, 240, 240, uint8_t(x == 4 || x == 5 || y == 4 || y == 5 ? 255 : 0)};
  });
  Paint(surfaces, "Minus", 10, 10, [](int32_t, int32_t y) { return TRgba{240, 240, 240, uint8_t(y == 4 || y == 5 ? 255 : 0)}; });
  Paint(surfaces, "Leaf", 8, 8, [](int32_t, int32_t) { return TRgba{80, 200, 80, 255}; });

  TZanInterfaceEngine& engine = engines.Interface;
  // FixedRow makes the first three AddCells entries a header row, followed by nine data rows of
  // three cells. Only the third column sets Delimiter and right alignment. The slider is listed
  // after the grid it links to, so its LinkedObjectName and Position are set after the grid's
  // Position of 2.
  const std::vector<TWidgetSpec> widgets = {
      {"Main", "TZanForm", {{"Width", "400"}, {"Height", "200"}, {"Picture", "Back"}}},
      {"Scores", "TZanGrid", {{"Left", "10"}, {"Top", "20"}, {"Width", "188"}, {"Height", "168"},
                              {"RowsHeight", "18"}, {"BorderWidth", "4"}, {"FixedRow", "True"},
                              {"DivisorHeight", "4"}, {"FixedFontName", "ZanUnicode"}, {"FixedColor", "$40FFFF"},
                              {"RowMouseOverColor", "$FF8080"}, {"CursorPicture", "Cursor"},
                              {"NotActiveCursorAlpha", "200"}, {"Delimiter", "\",\""},
                              {"AddColumns", "Width=\"24\" FontName=\"ZanUnicode\" Color=\"16777215\";"
                                             "Width=\"64\" FontName=\"ZanUnicode\" Color=\"16777215\";"
                                             "Width=\"92\" FontName=\"ZanUnicode\" Color=\"16777215\" "
                                             "Delimiter=\"True\" Alignment=\"taRight\" Layout=\"tlCenter\";"},
                              {"AddCells", "Text=\"No\";Text=\"Name\";Text=\"Score\";"
                                           "Text=\"1\";Text=\"Ada\";Text=\"1234567\";"
                                           "Text=\"2\";Text=\"Boris\";Text=\"987654\";"
                                           "Text=\"3\";Text=\"Cleo\";Text=\"45678.1234\";"
                                           "Text=\"4\";Text=\"Dan\";Text=\"3210\";"
                                           "Text=\"5\";Text=\"Eve\";Text=\"999\";"
                                           "Text=\"6\";Text=\"Fay\";Text=\"12\";"
                                           "Text=\"7\";Text=\"Gus\";Text=\"1\";"
                                           "Text=\"8\";Text=\"Hal\";Text=\"0\";"
                                           "Text=\"9\";Text=\"Ivy\";Text=\"0\";"},
                              {"Position", "2"}}},
      {"Bar", "TZanSlider", {{"Left", "200"}, {"Top", "20"}, {"Width", "12"}, {"Height", "168"},
                             {"Picture", "Track"}, {"PictureVAlign", "pvaCenter"}, {"Orientation", "trVertical"},
                             {"BarPicture", "Thumb"}, {"MouseOverBarPicture", "Thumb"}, {"UpPicture", "Arrow"},
                             {"DownPicture", "ArrowDown"}, {"BarShiftTop", "12"}, {"Step", "1"},
                             {"LinkedObjectName", "Scores"}, {"Position", "3"}}},
      {"Chapters", "TZanTree", {{"Left", "230"}, {"Top", "20"}, {"Width", "160"}, {"Height", "168"},
                                {"FontName", "ZanUnicode"}, {"Color", "16777215"}, {"ColorSelected", "0"},
                                {"CursorColor", "$40C0FF"}, {"CursorAlpha", "220"}, {"DeepIndent", "14"},
                                {"LineSpace", "4"}, {"CollapsedImage", "Plus"}, {"ExpandedImage", "Minus"},
                                {"Text", "<Items><i t=\"Marsh\" c=\"False\"><i t=\"Mill\" p=\"Leaf\"/>"
                                         "<i t=\"Lantern\" p=\"Leaf\" s=\"True\"/><i t=\"Pier\" c=\"False\">"
                                         "<i t=\"Boat\"/></i></i><i t=\"Village\"><i t=\"Inn\"/></i>"
                                         "<i t=\"Church\" c=\"False\"><i t=\"Bell\" p=\"Leaf\"/></i></Items>"}}},
  };
  // The pointer at (60, 125) is inside the grid, which spans x 10 to 197 and y 20 to 187, so one
  // of its rows is drawn with RowMouseOverColor.
  ShowAndCompare(engine, surfaces, widgets, {60, 125}, "interface_lists.png");
}

// A rich label with coloured words, a centred title, a justified paragraph, a hovered link and a
// table; an effect label typing over its opened box and another whose box is half rolled open.
TEST(InterfaceGolden, RichAndEffectLabels) {
  // Same engines on a 400x240 target.
  TGoldenEngines engines(400, 240);
  TZanSurfaceEngine& surfaces = engines.Surfaces;
  Paint(surfaces, "Back", 400, 240, [](int32_t x, int32_t y) {
    return TRgba{uint8_t(30 + y / 6), uint8_t(40 + x / 12), 70};
  });
  // Boxes are drawn from the picture's corners: it is as large as the largest box.
  Paint(surfaces, "Box", 256, 256, [](int32_t x, int32_t y) {
    // A three-pixel opaque edge surrounds an inside at alpha 200.
    const bool edge = x < 3 || y < 3 || x >= 253 || y >= 253;
    return edge ? TRgba{220, 190, 120, 255} : TRgba{20, 20, 40, 200};
  });

  TZanInterfaceEngine& engine = engines.Interface;
  // The properties both effect labels share: each draws its box from "Box" in effect mode and
  // colours its text over time.
  const std::vector<std::pair<const char*, const char*>> typing = {
      {"PictureAutoSize", "True"}, {"PictureOutputMode", "omEffect"}, {"Picture", "Box"},
      {"TextShiftLeft", "6"},      {"TextShiftTop", "6"},             {"Color", "$FFFFFF"},
      {"CharColorStart", "$0000FF"}, {"CharTransTime", "150"},        {"OutputDelayTime", "25"}};
  // Puts the shared properties ahead of the label's own. Because ShowAndCompare applies properties
  // in order, a property in both lists is set last by the label's own value.
  auto typingLabel = [&](std::vector<std::pair<const char*, const char*>> own) {
    own.insert(own.begin(), typing.begin(), typing.end());
    return own;
  };
  // The rich label's caption mixes colour, centre, justify, link and table tags. Its table stops
  // at 0, 150 and 240 lie within its 248-pixel width.
  const std::vector<TWidgetSpec> widgets = {
      {"Main", "TZanForm", {{"Width", "400"}, {"Height", "240"}, {"Picture", "Back"}}},
      {"Story", "TZanRichLabel",
       {{"Left", "8"}, {"Top", "8"}, {"Width", "248"}, {"Height", "224"}, {"Color", "$FFFFFF"}, {"MouseOverColor", "$C0E0FF"},
        {"LinkColor", "$40C0FF"}, {"LinkMouseOverColor", "$40FF40"},
        {"Caption", "{Center}{$40FFFF}The Inkmire{/$}{/Center}{BR 6/}{Justify}Ink seeps through the marsh at "
                    "dusk, and every {$6060FF}lantern{/$} you light keeps it back a little longer. "
                    "{Link Action ExecMethod Name=\"Map\";}Open map{/Link} to see where it waits."
                    "{/Justify}{Table}{TLeft 0/}Name{TCenter 150/}Day{TRight 240/}Score{BR/}"
                    "{TLeft 0/}{$80FF80}Ada{/$}{TCenter 150/}3{TRight 240/}1234{BR/}"
                    "{TLeft 0/}Boris{TCenter 150/}12{TRight 240/}987{/Table}"}}},
      {"Typing", "TZanEffectLabel",
       typingLabel({{"Left", "268"}, {"Top", "8"}, {"Width", "120"}, {"Height", "100"}, {"PictureOutputTime", "200"},
                    {"Caption", "A lantern flickers by the mill"}})},
      {"Rolling", "TZanEffectLabel",
       typingLabel({{"Left", "268"}, {"Top", "130"}, {"Width", "120"}, {"Height", "90"}, {"PictureOutputTime", "600"},
                    {"Caption", "Still closed"}})},
  };
  // The second tick comes 300 ms after the first. That is past Typing's 200 ms PictureOutputTime
  // but half of Rolling's 600, which matches an opened box and a half-rolled one. The pointer at
  // (100, 66) lies inside "Story", which spans x 8 to 255 and y 8 to 231.
  ShowAndCompare(engine, surfaces, widgets, {100, 66}, "interface_rich.png", {1000, 1300});
}

}  // namespace
