// The widgets of the scene screen "WGame": the tools along the bottom (the left panel with the
// companions' portraits, the inventory panel with its slots and arrows, the hidden-object goal
// panels), the hint, skip, close, book and scroll buttons, the hint and task texts, and the
// frames the mini-games and the story show over the scene. The game moves and shows them by
// name; most start hidden.
#include <string>

#include "content/Content.h"
#include "content/InterfaceWriter.h"

namespace {

const std::string Window = "WGame";
const std::string Tools = "WGame_TFTools";
const std::string Items = "WGame_TFTools_TFItems";

std::string Number(int32_t value) { return std::to_string(value); }

Properties Box(int32_t left, int32_t top, int32_t width, int32_t height, bool visible) {
  return {{"Left", Number(left)},
          {"Top", Number(top)},
          {"Width", Number(width)},
          {"Height", Number(height)},
          {"Visible", visible ? "True" : "False"}};
}

Properties With(Properties properties, const Properties& more) {
  properties.insert(properties.end(), more.begin(), more.end());
  return properties;
}

// A picture button whose three looks are picture, picture + "On" and picture + "Down".
void IconButton(InterfaceWriter& out, const std::string& name, const std::string& parent, const std::string& picture,
                int32_t left, int32_t top, int32_t width, int32_t height, bool visible) {
  out.Object("TZanLabel", name, parent,
             With(Box(left, top, width, height, visible),
                  {{"Picture", picture + ".png"},
                   {"MouseOverPicture", picture + "On.png"},
                   {"MouseDownPicture", picture + "Down.png"},
                   {"SoundMouseUp", "ButtonClick"},
                   {"OnMouseUp", Call(name + "_MouseUp")}}));
}

// A text of the screen: empty until the game writes it.
void Line(InterfaceWriter& out, const std::string& name, const std::string& parent, int32_t left, int32_t top,
          int32_t width, int32_t height, bool visible = false) {
  out.Object("TZanLabel", name, parent,
             With(Box(left, top, width, height, visible),
                  {{"FontName", "AvantGarde_18"}, {"Alignment", "taCenter"}, {"Shadow", "True"},
                   {"ShadowColor", ShadowColour}, {"Caption", ""}}));
}

// The chapter's letters found and needed, read "found / needed" on a plate beside the scroll
// button the letters fly to, clear of the other controls. The game only writes the two counts
// and shows or hides both, so the plate with its slash is the found count's picture, under the
// pointer too; the needed count, written after it, is drawn over the plate's right side. Each
// box is the plate's height, the digits' ink in its middle.
void LetterCounters(InterfaceWriter& out) {
  const std::string plate = "LettersPlate.png";
  const Properties text = {{"FontName", "AvantGarde_18"}, {"Alignment", "taCenter"}, {"Layout", "tlCenter"},
                           {"TextShiftTop", "1"},         {"Color", TextColour},      {"MouseOverColor", TextColour},
                           {"Caption", ""}};
  out.Object("TZanLabel", "WGame_TFTools_LettersComplete", Tools,
             With(With(Box(LettersPlateLeft, LettersPlateTop, LettersCountWidth, LettersPlateHeight, false), text),
                  {{"Picture", plate}, {"MouseOverPicture", plate}, {"MouseDownPicture", plate}}));
  out.Object("TZanLabel", "WGame_TFTools_LettersNeed", Tools,
             With(Box(LettersPlateLeft + LettersPlateWidth - LettersCountWidth, LettersPlateTop, LettersCountWidth,
                      LettersPlateHeight, false),
                  text));
}

void BottomTools(InterfaceWriter& out) {
  // The tools span the screen so that their children's places are the screen's.
  out.Frame(Tools, Window, 0, 0, 800, 600, true);
  out.Object("TZanLabel", "WGame_TFTools_PanelL", Tools,
             With(Box(0, 510, 130, 90, true), {{"Picture", "GamePanelLeftOff.png"}}));
  // Named here, the portraits load with the interface; the episode start chooses who shows.
  const char* const portraits[][2] = {{"WGame_TFTools_LMasha", "MashaInGame.png"},
                                      {"WGame_TFTools_LVictor", "VictorInGame.png"},
                                      {"WGame_TFTools_LAnna", "Masha3InGame.png"}};
  for (const auto& [portrait, picture] : portraits)
    out.Object("TZanLabel", portrait, Tools, With(Box(35, 517, 60, 76, false), {{"Picture", picture}}));
  Line(out, "WGame_TFTools_LPanel", Tools, 0, 500, 130, 20);
  LetterCounters(out);

  // The inventory: the game draws the panel picture from the frame's corner shifted by 130 and
  // slides the frame between 597 (closed) and 530 (open).
  out.Frame(Items, Tools, 0, 597, 800, 72, true, {{"PictureShiftLeft", "130"}});
  for (int32_t i = 1; i <= 8; ++i) Line(out, Items + "_L" + Number(i), Items, 143 + 64 * i, 4, 2, 64, i < 8);
  Line(out, Items + "_LItems", Items, 144, 0, 512, 72);
  IconButton(out, Items + "_BLeft", Items, "PanelArrowLeft", 110, 22, 28, 28, false);
  IconButton(out, Items + "_BRight", Items, "PanelArrowRight", 676, 22, 28, 28, false);
  IconButton(out, Items + "_BUp", Items, "PanelArrowUp", 386, -18, 28, 20, false);
  IconButton(out, Items + "_BDown", Items, "PanelArrowDown", 386, -18, 28, 20, false);

  // The hidden-object goal panels: names to find, or the pieces of a picture. Both start at the
  // screen's left edge, their picture shifted, because the game takes a label's own Left as a
  // place on the screen: where a found thing flies and its name is struck out, and where it lays
  // out the pieces' labels (from x = 133). Each has a picture of its own, trays under its
  // columns or its row: the inventory's slots would cut through the names.
  const char* const panels[][2] = {{"WGame_TFTools_TFHOItems", "FindListPanel.png"},
                                   {"WGame_TFTools_TFHO2", "PiecesPanel.png"}};
  for (const auto& [panel, picture] : panels) {
    const std::string name = panel;
    out.Frame(name, Tools, 0, 600, 540 + GoalPanelShift, 70, false,
              {{"Picture", picture}, {"PictureShiftLeft", Number(GoalPanelShift)}});
    // A name's box is a pixel taller than the rows' pitch: the font's lowest letters reach 17
    // rows down, and a box shares that last row with the top of the next one's (the flights aim
    // at a box's middle, which stays where it was).
    for (int32_t n = 1; n <= 13; ++n)
      out.Object("TZanLabel", name + "_L" + Number(n), name,
                 With(Box(GoalPanelShift + FindListFirstColumn + (n - 1) % FindListColumns * FindListColumnPitch,
                          FindListTop + (n - 1) / FindListColumns * FindListRowPitch, FindListColumnWidth,
                          FindListRowPitch + 1, false),
                      {{"FontName", "ZanArial14"}, {"Alignment", "taCenter"}, {"Caption", ""}}));
  }
}

void Buttons(InterfaceWriter& out) {
  out.Object("TZanLabel", "WGame_BHint", Window,
             With(Box(22, 470, 86, 35, true),
                  {{"Picture", "PanelHelpButton.png"},
                   {"MouseOverPicture", "PanelHelpButtonOn.png"},
                   {"MouseDownPicture", "PanelHelpButtonOn.png"},
                   {"SoundMouseUp", "ButtonClick"},
                   {"OnMouseUp", Call("WGame_BHint_MouseUp")}}));
  out.Object("TZanLabel", "WGame_BSkip", Window,
             With(Box(676, 5, 124, 41, false),
                  {{"Picture", "SkipButton.png"},
                   {"MouseOverPicture", "SkipButton.png"},
                   {"MouseDownPicture", "SkipButton.png"},
                   {"Enabled", "False"},
                   {"SoundMouseUp", "ButtonClick"},
                   {"OnMouseUp", Call("WGame_BSkip_MouseUp")}}));
  IconButton(out, "WGame_BClose", Window, "CloseButton", 700, 60, 40, 40, false);
  IconButton(out, "WGame_BBook", Window, "BookButton", 742, 486, 52, 52, false);
  IconButton(out, "WGame_BScroll", Window, "ScrollButton", 742, 430, 52, 52, false);
}

void Texts(InterfaceWriter& out) {
  // The task list slides in to the screen's left edge and ends above the Hint button: its box
  // grows with its lines, which the game measures to place it, and keeps its words off the edge.
  // A one-line box is measured by its words without their blanks: it keeps the full width.
  out.Object("TZanEffectLabel", "WGame_ELTasks", Window,
             With(Box(1, 300, 476, 300, false),
                  {{"FontName", "AvantGarde_18"}, {"Alignment", "taLeft"}, {"Color", TextColour},
                   {"Picture", "TaskBox.png"}, {"PictureAutoSize", "True"}, {"TextShiftLeft", "16"},
                   {"TextShiftTop", "10"}, {"TextShiftRight", "16"}, {"TextShiftBottom", "10"},
                   {"AutoSizeMinWidth", "460"}}));
  out.Object("TZanEffectLabel", "WGame_ELHint", Window,
             With(Box(150, 440, 500, 60, false), {{"FontName", "AvantGarde_18"}, {"Alignment", "taCenter"}}));
  Line(out, "WGame_LAreaComplete", Window, 200, 280, 400, 40);
}

// Frames the games and the story show over the scene; their contents come with them.
void GameFrames(InterfaceWriter& out) {
  for (const char* frame : {"WGame_TFAllClose", "WGame_TFPuzzle", "WGame_TFButterfly", "WGame_TFFlashlight"})
    out.Frame(frame, Window, 0, 0, 1, 1, false);
  out.Frame("WGame_TFFly", Window, 0, 520, 800, 80, false);
  IconButton(out, "WGame_BLeft", "WGame_TFFly", "PanelArrowLeft", 330, 20, 28, 28, true);
  IconButton(out, "WGame_BRight", "WGame_TFFly", "PanelArrowRight", 442, 20, 28, 28, true);
  // The game keeps clicks and the hand pointer off the top middle while the glasses are off:
  // the button that puts them on hangs there.
  out.Frame("WGame_TFGlassesSmall", Window, 320, 0, 160, 50, false);
  IconButton(out, "WGame_TFGlassesSmall_BTakeOnGlasses", "WGame_TFGlassesSmall", "GlassesButton", 20, 5, 120, 40, true);
  out.Frame("WGame_TFGlasses", Window, 0, 0, 800, 600, false);
  IconButton(out, "WGame_TFGlasses_BClose", "WGame_TFGlasses", "CloseButton", 744, 16, 40, 40, true);
  // The top caption's strip spans the screen: its text is laid out 720 wide from the strip's
  // left edge plus 30, over the strip's picture, and goes when the strip is hidden. It lies over
  // the glasses' button for its few seconds, so no word of it is hidden.
  out.Frame("WGame_TFTopHint", Window, 0, 8, 800, 44, false);
  out.Object("TZanLabel", "WGame_LTopHint", "WGame_TFTopHint", With(Box(20, 0, 740, 40, true), {{"Picture", "TopStrip.png"}}));
  out.Object("TZanEffectLabel", "WGame_Dialog1Top", "WGame_TFTopHint",
             With(Box(30, 10, 720, 44, false), {{"FontName", "TimesNewRoman"}, {"Alignment", "taCenter"}, {"Caption", ""}}));

  // The story's talk over the scene and the tutorial's way past it; captions size these boxes
  // to their text.
  for (const char* dialog : {"WGame_Dialog1", "WGame_Dialog2"})
    out.Object("TZanEffectLabel", dialog, Window,
               With(Box(140, 380, 520, 110, false), {{"Picture", "HintWindow.png"}, {"FontName", "TimesNewRoman"},
                                                     {"Alignment", "taCenter"}, {"Caption", ""}}));
  for (const char* picture : {"WGame_DialogPicture1", "WGame_LDialogPicture1"})
    out.Object("TZanLabel", picture, Window, Box(40, 380, 90, 110, false));
  // The box behind the top caption's lines; the caption sets its height.
  out.Box("WGame_Figure1", Window, 0, 0, 800, 20, ShadowColour, true, 255, false);
  Line(out, "WGame_LDialog1", Window, 150, 390, 500, 90);
  IconButton(out, "WGame_BSkipDialog", Window, "BNormal", 660, 500, 120, 36, false);
  for (const char* step : {"WGame_BSkipTutorial", "WGame_BNext", "WGame_IENext"})
    out.Object("TZanLabel", step, Window, Box(660, 460, 120, 36, false));
}

}  // namespace

void GameScreenWidgets(InterfaceWriter& out) {
  BottomTools(out);
  Buttons(out);
  Texts(out);
  GameFrames(out);
}
