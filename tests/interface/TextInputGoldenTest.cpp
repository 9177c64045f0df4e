// Golden frames of the text inputs and of the plus grid with its slider, on the real surface
// engine.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/CPUInfo.h"
#include "graphics/ZanFontEngine.h"
#include "graphics/ZanInterfaceMethods.h"
#include "graphics/ZanSurfaceEngine.h"
#include "interface/GoldenFixture.h"
#include "interface/ZanEdit.h"
#include "interface/ZanGridPlus.h"
#include "interface/ZanMemo.h"
#include "support/TestFont.h"

namespace {

// Sends a single key-down to the widget; the default shift state means no modifier is held.
void Press(TZanInterfaceObject& widget, uint16_t key, plat::TShiftState shift = {}) { widget.KeyDown(key, shift); }

// A score table of a header and the rows in cells, at left: with the cursor bar, or with
// coloured columns.
std::vector<std::pair<const char*, const char*>> Table(const char* left, bool cursor, const std::string& cells) {
  // The column widths 24 + 64 + 92 sum to 180, which with a 4-pixel border on each side gives the
  // Width of 188. AddCells points into the buffer of the caller's cells, so that string must
  // outlive the returned list and stay unchanged while it is used.
  return {{"Left", left},
          {"Top", "20"},
          {"Width", "188"},
          {"Height", "160"},
          {"RowsHeight", "16"},
          {"BorderWidth", "4"},
          {"FixedRow", "True"},
          {"DivisorHeight", "4"},
          {"FixedFontName", "ZanUnicode"},
          {"FixedColor", "$40FFFF"},
          {"RowMouseOverColor", "$8080FF"},
          {"Cursor", cursor ? "True" : "False"},
          {"CursorHeight", "14"},
          {"CursorColor", "$804020"},
          {"CursorAlpha", "200"},
          {"CursorTextColor", "$80FFFF"},
          {"Delimiter", "\",\""},
          {"AddColumns", "Width=\"24\" FontName=\"ZanUnicode\" Color=\"16777215\" ColColor=\"2121856\" ColAlpha=\"160\";"
                         "Width=\"64\" FontName=\"ZanUnicode\" Color=\"16777215\" Highlighting=\"True\";"
                         "Width=\"92\" FontName=\"ZanUnicode\" Color=\"16777215\" Delimiter=\"True\" "
                         "Alignment=\"taRight\" Layout=\"tlCenter\" ColColor=\"2121760\" ColAlpha=\"120\" "
                         "Highlighting=\"True\";"},
          {"AddCells", cells.c_str()}};
}

// A name edit with three characters selected, a password edit and a memo with hard breaks, an
// empty line and a selection over two lines, each with its caret.
TEST(TextInputGolden, EditsAndMemo) {
  // The engines' 320 x 200 matches the form, so the whole window fits the frame.
  TGoldenEngines engines(320, 200);
  TZanSurfaceEngine& surfaces = engines.Surfaces;
  // A gradient keeps misplaced pixels visible: at (319, 199) this gives red 30 + 24 = 54 and blue
  // 60 + 39 = 99.
  Paint(surfaces, "Back", 320, 200, [](int32_t x, int32_t y) { return TRgba{uint8_t(30 + y / 8), 40, uint8_t(60 + x / 8)}; });
  Paint(surfaces, "Field", 150, 20, [](int32_t x, int32_t y) {
    // Only the outermost ring of the 150 x 20 field, columns 0 and 149 and rows 0 and 19, is the
    // opaque border colour.
    const bool border = x == 0 || y == 0 || x == 149 || y == 19;
    return border ? TRgba{200, 180, 120, 255} : TRgba{20, 20, 30, 220};
  });
  Paint(surfaces, "Sheet", 140, 180, [](int32_t x, int32_t y) {
    const bool border = x == 0 || y == 0 || x == 139 || y == 179;
    return border ? TRgba{200, 180, 120, 255} : TRgba{240, 230, 200, 255};
  });
  Paint(surfaces, "Caret", 2, 14, [](int32_t, int32_t) { return TRgba{255, 80, 40, 255}; });

  TZanInterfaceEngine& engine = engines.Interface;
  // MaxWidth 146 is the field's Width of 150 less its TextShiftLeft of 4.
  const std::vector<std::pair<const char*, const char*>> editLook = {
      {"Width", "150"}, {"Height", "20"}, {"Picture", "Field"}, {"FontName", "ZanUnicode"}, {"Alpha", "255"},
      {"Color", "16777215"}, {"SelectColor", "0"}, {"SelectBackColor", "$40C0FF"}, {"TextShiftLeft", "4"},
      {"TextShiftTop", "4"}, {"CursorPicture", "Caret"}, {"CursorShiftTop", "-1"}, {"MaxLength", "16"},
      {"MaxWidth", "146"}};
  // Each edit copies the shared look, then adds its own place and caption, the mask for the
  // password field, and Focused.
  auto edit = [&editLook](const char* top, const char* caption, bool password) {
    std::vector<std::pair<const char*, const char*>> properties = editLook;
    properties.insert(properties.end(), {{"Left", "10"}, {"Top", top}, {"Caption", caption}});
    if (password) properties.emplace_back("PasswordChar", "*");
    properties.emplace_back("Focused", "True");
    return properties;
  };
  // The memo's "%." sequences are its hard breaks; the two in a row after "Dear diary," make the
  // empty line.
  const std::vector<TWidgetSpec> widgets = {
      {"Main", "TZanForm", {{"Width", "320"}, {"Height", "200"}, {"Picture", "Back"}}},
      {"Name", "TZanEdit", edit("10", "Player One", false)},
      {"Secret", "TZanEdit", edit("40", "hunter2", true)},
      {"Notes", "TZanMemo", {{"Left", "170"}, {"Top", "10"}, {"Width", "140"}, {"Height", "180"},
                             {"Picture", "Sheet"}, {"FontName", "ZanUnicode"}, {"Alpha", "255"}, {"Color", "$302010"},
                             {"SelectColor", "16777215"}, {"SelectBackColor", "$A04020"}, {"TextShiftLeft", "4"},
                             {"TextShiftTop", "4"}, {"CursorPicture", "Caret"},
                             {"Caption", "Dear diary,%.%.the lantern went out near the mill.%.Ink everywhere."},
                             {"Focused", "True"}}},
  };
  // Home then Right puts the caret after "P" of "Player One"; the three Shift+Right presses then
  // select "lay".
  ShowAndCompare(engine, surfaces, widgets, {300, 195}, "interface_text_input.png", {1000}, [](TZanInterfaceEngine& e) {
    TZanInterfaceObject& name = *dynamic_cast<TZanEdit*>(e.GetObjectByName("Name"));
    Press(name, plat::VkHome);
    Press(name, plat::VkRight);
    for (int i = 0; i < 3; ++i) Press(name, plat::VkRight, {plat::ssShift});
    // Ctrl+Home goes to the text's start, and two Downs pass the empty line onto "the lantern…".
    // Three Rights step past "the", then Shift+Down and Shift+End stretch the selection to the end
    // of the line below.
    TZanInterfaceObject& notes = *dynamic_cast<TZanMemo*>(e.GetObjectByName("Notes"));
    Press(notes, plat::VkHome, {plat::ssCtrl});
    Press(notes, plat::VkDown);
    Press(notes, plat::VkDown);
    Press(notes, plat::VkRight);
    Press(notes, plat::VkRight);
    Press(notes, plat::VkRight);
    Press(notes, plat::VkDown, {plat::ssShift});
    Press(notes, plat::VkEnd, {plat::ssShift});
  });
}

// A high-score grid plus with a header and the cursor bar beside its slider plus, scrolled to the
// grid's first visible row; beside them the same table with coloured columns and the row under
// the pointer highlighted in the cells that ask for it.
TEST(TextInputGolden, GridPlusAndSliderPlus) {
  TGoldenEngines engines(420, 200);
  TZanSurfaceEngine& surfaces = engines.Surfaces;
  Paint(surfaces, "Back", 420, 200, [](int32_t x, int32_t y) { return TRgba{uint8_t(20 + y / 6), 30, uint8_t(50 + x / 8)}; });
  // The track's edge columns 0 and 11 are opaque; the columns between them have alpha 160.
  Paint(surfaces, "Track", 12, 160, [](int32_t x, int32_t) { return TRgba{60, 60, 80, uint8_t(x == 0 || x == 11 ? 255 : 160)}; });
  // Tall enough for its corners to cover the longest thumb.
  Paint(surfaces, "Thumb", 12, 160, [](int32_t x, int32_t y) {
    return TRgba{220, 220, 240, uint8_t(x == 0 || y == 0 || x == 11 || y == 159 ? 255 : 170)};
  });
  Paint(surfaces, "Arrow", 12, 12, [](int32_t x, int32_t y) {
    // The arrow is opaque where |x - 6| <= y / 2: row 0 holds only x = 6, and row 11 spans x = 1
    // to 11, a triangle pointing up. ArrowDown uses 11 - y to point it down.
    return TRgba{240, 200, 80, uint8_t(std::abs(x - 6) <= y / 2 ? 255 : 0)};
  });
  Paint(surfaces, "ArrowDown", 12, 12, [](int32_t x, int32_t y) {
    return TRgba{240, 200, 80, uint8_t(std::abs(x - 6) <= (11 - y) / 2 ? 255 : 0)};
  });

  TZanInterfaceEngine& engine = engines.Interface;
  // The header row comes first. Each of the 14 rows then adds a rank, a name and a score of (14 -
  // i) * 98765, which falls from 1382710 to 98765.
  std::string cells = "Text=\"No\";Text=\"Name\";Text=\"Score\";";
  const char* const names[] = {"Ada", "Boris", "Cleo", "Dan", "Eve", "Fay", "Gus", "Hal", "Ivy", "Jo", "Kim", "Lu", "Max", "Ned"};
  for (int i = 0; i < 14; ++i) {
    cells += "Text=\"" + std::to_string(i + 1) + "\";Text=\"" + names[i] + "\";Text=\"" +
             std::to_string((14 - i) * 98765) + "\";";
  }
  // BarShiftTop of 12 equals the height of the arrow pictures. LinkedObjectName ties the slider to
  // the Scores grid, not to Colours.
  const std::vector<TWidgetSpec> widgets = {
      {"Main", "TZanForm", {{"Width", "420"}, {"Height", "200"}, {"Picture", "Back"}}},
      {"Bar", "TZanSliderPlus", {{"Left", "200"}, {"Top", "20"}, {"Width", "12"}, {"Height", "160"},
                                 {"Picture", "Track"}, {"Orientation", "trVertical"}, {"BarPicture", "Thumb"},
                                 {"MouseOverBarPicture", "Thumb"}, {"UpPicture", "Arrow"}, {"DownPicture", "ArrowDown"},
                                 {"BarShiftTop", "12"}, {"BarMinHeight", "16"}, {"Step", "1"}, {"BigStep", "4"},
                                 {"LinkedObjectName", "Scores"}}},
      {"Scores", "TZanGridPlus", Table("10", true, cells)},
      {"Colours", "TZanGridPlus", Table("224", false, cells)},
  };
  // Only Scores is moved, to position 3 with its cursor bar on row 6. Colours keeps its start and
  // has no cursor bar, since Table got false for it.
  ShowAndCompare(engine, surfaces, widgets, {280, 84}, "interface_grid_plus.png", {1000}, [](TZanInterfaceEngine& e) {
    auto& grid = *dynamic_cast<TZanGridPlus*>(e.GetObjectByName("Scores"));
    grid.SetPosition(3);
    grid.SetCursorRow(6);
  });
}

}  // namespace
