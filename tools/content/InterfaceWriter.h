// Writing the interface file: widgets as the toolkit stores them, the look of the game's
// windows and buttons, and the script commands their events run.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "content/ContentXml.h"
#include "core/ZanParser.h"

// Colours as the toolkit stores them: red in the low byte.
constexpr int32_t Colour(int r, int g, int b) { return r | g << 8 | b << 16; }

inline const std::string TextColour = std::to_string(Colour(240, 228, 204));
inline const std::string HeadingColour = std::to_string(Colour(236, 196, 120));
inline const std::string ButtonColour = std::to_string(Colour(250, 236, 210));
inline const std::string ButtonOverColour = std::to_string(Colour(255, 214, 140));
inline const std::string ShadowColour = std::to_string(Colour(8, 6, 14));

using Properties = std::vector<std::pair<std::string, std::string>>;

struct ButtonLook {
  const char* Picture;  // also names the On and Down pictures
  int32_t Width;
  int32_t Height;
};
constexpr ButtonLook LongButton = {"LongButton", 240, 48};
constexpr ButtonLook WideButton = {"Button", 160, 44};
constexpr ButtonLook SmallButton = {"BNormal", 120, 36};

struct Panel {
  const char* Picture;
  int32_t Width;
  int32_t Height;
};
constexpr Panel SmallPanel = {"MessageWindow.png", 420, 260};
constexpr Panel MiddlePanel = {"WMessage.png", 520, 320};
constexpr Panel LargePanel = {"WLarge.png", 560, 440};

inline std::string Script(const std::string& command, const std::string& attribute, const std::string& value) {
  return command + " " + attribute + "=\"" + value + "\";";
}
inline std::string Call(const std::string& handler) { return Script("ExecMethod", "Method", handler); }
inline std::string Show(const std::string& form) { return Script("ShowModal", "Form", form); }
inline std::string Hide(const std::string& form) { return Script("HideModal", "Form", form); }
inline std::string SetProp(const std::string& object, const std::string& property, const std::string& value) {
  return "SetProp Object=\"" + object + "\" Prop=\"" + property + "\" Value=\"" + value + "\";";
}

// Writes the objects of the interface file in order: the defaults first, then each window
// followed by its widgets.
class InterfaceWriter {
public:
  explicit InterfaceWriter(TZanXMLTag& root) : FRoot(root) {}

  void Defaults(const std::vector<std::string>& lines) {
    TZanXMLTag& object = XmlChild(FRoot, "o", {{"c", "TZanDefaults"}});
    for (const std::string& line : lines) XmlChild(object, "p", {{"n", "DefLine"}}, line);
  }

  void Object(const std::string& cls, const std::string& name, const std::string& parent, const Properties& properties) {
    TZanXMLTag& object = XmlChild(FRoot, "o", {{"c", cls}});
    XmlChild(object, "p", {{"n", "Name"}}, name);
    XmlChild(object, "p", {{"n", "ParentName"}}, parent);
    for (const auto& [property, value] : properties) XmlChild(object, "p", {{"n", property}}, value);
  }

  // A window centred on the screen over one of the framed panels; windows start hidden.
  void Window(const std::string& name, const Panel& panel) {
    Object("TZanForm", name, "None",
           {{"Width", std::to_string(panel.Width)},
            {"Height", std::to_string(panel.Height)},
            {"HAlign", "haCenter"},
            {"VAlign", "vaCenter"},
            {"Picture", panel.Picture}});
    FWindowWidth = panel.Width;
  }

  // A frame inside parent: a form whose place is its children's origin; more properties follow.
  void Frame(const std::string& name, const std::string& parent, int32_t left, int32_t top, int32_t width,
             int32_t height, bool visible, const Properties& more = {}) {
    Properties properties = {{"Left", std::to_string(left)},
                             {"Top", std::to_string(top)},
                             {"Width", std::to_string(width)},
                             {"Height", std::to_string(height)},
                             {"Visible", visible ? "True" : "False"}};
    properties.insert(properties.end(), more.begin(), more.end());
    Object("TZanForm", name, parent, properties);
  }

  // A window over the whole screen, with a picture of its own or none.
  void Screen(const std::string& name, const std::string& picture) {
    Properties properties = {{"Left", "0"}, {"Top", "0"}, {"Width", "800"}, {"Height", "600"}};
    if (!picture.empty()) properties.push_back({"Picture", picture});
    Object("TZanForm", name, "None", properties);
    FWindowWidth = 800;
  }

  // The window's title across its top.
  void Heading(const std::string& window, const std::string& text) {
    Object("TZanLabel", window + "_LCaption", window,
           {{"Left", "20"},
            {"Top", "22"},
            {"Width", std::to_string(FWindowWidth - 40)},
            {"Height", "40"},
            {"FontName", "AvantGarde_29"},
            {"Color", HeadingColour},
            {"Alignment", "taCenter"},
            {"Layout", "tlCenter"},
            {"Shadow", "True"},
            {"ShadowColor", ShadowColour},
            {"ShadowAlpha", "200"},
            {"Caption", text}});
  }

  void Text(const std::string& name, const std::string& window, int32_t left, int32_t top, int32_t width, int32_t height,
            const std::string& text, const std::string& alignment = "taCenter") {
    Object("TZanLabel", name, window,
           {{"Left", std::to_string(left)},
            {"Top", std::to_string(top)},
            {"Width", std::to_string(width)},
            {"Height", std::to_string(height)},
            {"Alignment", alignment},
            {"Caption", text}});
  }

  void Button(const std::string& name, const std::string& window, const ButtonLook& look, int32_t left, int32_t top,
              const std::string& caption, const std::string& script, const std::string& hotKeys = "",
              bool visible = true) {
    const std::string picture = look.Picture;
    Properties properties = {{"Left", std::to_string(left)},
                             {"Top", std::to_string(top)},
                             {"Width", std::to_string(look.Width)},
                             {"Height", std::to_string(look.Height)},
                             {"Picture", picture + ".png"},
                             {"MouseOverPicture", picture + "On.png"},
                             {"MouseDownPicture", picture + "Down.png"},
                             {"FontName", look.Height >= 44 ? "AvantGarde_20" : "AvantGarde_18"},
                             {"Color", ButtonColour},
                             {"MouseOverColor", ButtonOverColour},
                             {"Alignment", "taCenter"},
                             {"Layout", "tlCenter"},
                             {"Shadow", "True"},
                             {"ShadowColor", ShadowColour},
                             {"Caption", caption},
                             {"SoundMouseMove", "ButtonOver"},
                             {"SoundMouseUp", "ButtonClick"},
                             {"OnMouseUp", script}};
    if (!hotKeys.empty()) properties.push_back({"OnMouseUpHotKey", hotKeys});
    if (!visible) properties.push_back({"Visible", "False"});
    Object("TZanLabel", name, window, properties);
  }

  // A button centred in the window.
  void CentredButton(const std::string& name, const std::string& window, const ButtonLook& look, int32_t top,
                     const std::string& caption, const std::string& script, const std::string& hotKeys = "") {
    Button(name, window, look, (FWindowWidth - look.Width) / 2, top, caption, script, hotKeys);
  }

  // OK and Cancel side by side at the foot of the window; Enter presses the first, Escape the
  // second unless the second is no way back.
  void ButtonPair(const std::string& window, int32_t top, const std::string& okName, const std::string& okCaption,
                  const std::string& okScript, const std::string& cancelName, const std::string& cancelCaption,
                  const std::string& cancelScript, const std::string& cancelHotKeys = "27;") {
    PairWithKeys(window, top, {okName, okCaption, okScript, "13;"}, {cancelName, cancelCaption, cancelScript, cancelHotKeys});
  }

  // The answers of a question whose first answer destroys what the player owns (a player, a
  // journey, scores): Enter, pressed by habit, keeps it as Escape does, and only a press on its
  // own button destroys.
  void KeepOrDestroy(const std::string& window, int32_t top, const std::string& destroyName,
                     const std::string& destroyCaption, const std::string& destroyScript, const std::string& keepName,
                     const std::string& keepCaption, const std::string& keepScript) {
    PairWithKeys(window, top, {destroyName, destroyCaption, destroyScript, ""}, {keepName, keepCaption, keepScript, "13;27;"});
  }

  // A window asking one thing: its title and the question below it. A question asked from
  // another window takes that window's panel, so none of the other shows around it as an empty
  // frame.
  void Question(const std::string& window, const std::string& heading, const std::string& text,
                const Panel& panel = SmallPanel) {
    Window(window, panel);
    Heading(window, heading);
    Text(window + "_LText", window, 30, 80, panel.Width - 60, panel.Height - 180, text);
  }

  // A name field: the caret and the text inside a sunk frame, focused when the window opens.
  // With a line named, the window says under the field what a name takes: the game holds every
  // name field to that rule, typed or pasted, and a refused key must not look like a missed one.
  void NameEdit(const std::string& name, const std::string& window, int32_t top, const std::string& rulesLine = "") {
    constexpr int32_t Width = 300, Height = 36;
    Object("TZanEdit", name, window,
           With(TextInputLook((FWindowWidth - Width) / 2, top, Width, Height, "EditField.png"),
                {{"CursorShiftTop", "2"},
                 {"TextShiftTop", "6"},
                 {"MaxLength", "20"},
                 {"MaxWidth", std::to_string(Width - 12)},
                 {"Focused", "True"},
                 {"TabOrder", "0"}}));
    if (rulesLine.empty()) return;
    constexpr int32_t Inset = 24;
    Object("TZanLabel", rulesLine, window,
           {{"Left", std::to_string(Inset)},
            {"Top", std::to_string(top + Height + 4)},
            {"Width", std::to_string(FWindowWidth - 2 * Inset)},
            {"Height", "24"},
            {"FontName", "ZanArial14"},
            {"Alignment", "taCenter"},
            {"Caption", "Letters A–Z, А–Я and Ё, digits and spaces."}});
  }

  // A text of several lines typed in a sunk frame, no more lines than the frame shows: a memo
  // draws every line it holds, so more would run out under the frame.
  void Memo(const std::string& name, const std::string& window, int32_t left, int32_t top, int32_t width,
            int32_t height, int32_t maxLines, int32_t maxChars, int32_t tabOrder) {
    Object("TZanMemo", name, window,
           With(TextInputLook(left, top, width, height, "MemoField.png"),
                {{"FontName", "AvantGarde_18"},
                 {"TextShiftTop", "6"},
                 {"MaxCharsCount", std::to_string(maxChars)},
                 {"MaxLinesCount", std::to_string(maxLines)},
                 {"TabOrder", std::to_string(tabOrder)},
                 {"Visible", "True"}}));
  }

  // A slider's track centred across its box, under the thumb that runs along it; Max, Step and
  // BigStep name how far it goes and how far a press moves it.
  void Slider(const std::string& name, const std::string& parent, int32_t left, int32_t top, int32_t width,
              int32_t height, bool vertical, const std::string& track, const std::string& thumb, int32_t step,
              int32_t bigStep, const Properties& more = {}) {
    Object("TZanSlider", name, parent,
           With({{"Left", std::to_string(left)},
                 {"Top", std::to_string(top)},
                 {"Width", std::to_string(width)},
                 {"Height", std::to_string(height)},
                 {"Orientation", vertical ? "trVertical" : "trHorizontal"},
                 {"PictureHAlign", "phaCenter"},
                 {"PictureVAlign", "pvaCenter"},
                 {"Picture", track},
                 {"BarPicture", thumb + ".png"},
                 {"MouseOverBarPicture", thumb + "On.png"},
                 {"Step", std::to_string(step)},
                 {"BigStep", std::to_string(bigStep)},
                 {"Visible", "True"}},
                more));
  }

  // A bar of cells, one cell picture a step of stepWidth pixels, filled from the left up to its
  // Position out of max.
  void ProgressBar(const std::string& name, const std::string& parent, int32_t left, int32_t top, int32_t width,
                   int32_t height, const std::string& cell, int32_t stepWidth, int32_t max, bool visible) {
    Object("TZanProgressBar", name, parent,
           {{"Left", std::to_string(left)},
            {"Top", std::to_string(top)},
            {"Width", std::to_string(width)},
            {"Height", std::to_string(height)},
            {"BarPicture", cell},
            {"StepWidth", std::to_string(stepWidth)},
            {"Min", "0"},
            {"Max", std::to_string(max)},
            {"Visible", visible ? "True" : "False"}});
  }

  // A box drawn as a rectangle around or over its area (a line would cross it corner to corner).
  void Box(const std::string& name, const std::string& parent, int32_t left, int32_t top, int32_t width, int32_t height,
           const std::string& colour, bool filled, int32_t alpha, bool visible) {
    Object("TZanFigure", name, parent,
           {{"Left", std::to_string(left)},
            {"Top", std::to_string(top)},
            {"Width", std::to_string(width)},
            {"Height", std::to_string(height)},
            {"FigureType", "fRectangle"},
            {"LineColor", colour},
            {"LineAlpha", std::to_string(alpha)},
            {"Fill", filled ? "True" : "False"},
            {"Visible", visible ? "True" : "False"}});
  }

  static Properties With(Properties properties, const Properties& more) {
    properties.insert(properties.end(), more.begin(), more.end());
    return properties;
  }

private:
  struct Answer {
    std::string Name;  // after the window's name and "_"
    std::string Caption;
    std::string Script;
    std::string HotKeys;
  };

  void PairWithKeys(const std::string& window, int32_t top, const Answer& first, const Answer& second) {
    const int32_t gap = 40, left = (FWindowWidth - 2 * SmallButton.Width - gap) / 2;
    Button(window + "_" + first.Name, window, SmallButton, left, top, first.Caption, first.Script, first.HotKeys);
    Button(window + "_" + second.Name, window, SmallButton, left + SmallButton.Width + gap, top, second.Caption,
           second.Script, second.HotKeys);
  }

  // What every text input needs to be seen: the field, the caret, its text opaque in the field's
  // font colour, and selected text dark on the heading's colour, apart from both the field and
  // the text around it.
  static Properties TextInputLook(int32_t left, int32_t top, int32_t width, int32_t height, const std::string& field) {
    return {{"Left", std::to_string(left)},
            {"Top", std::to_string(top)},
            {"Width", std::to_string(width)},
            {"Height", std::to_string(height)},
            {"Picture", field},
            {"CursorPicture", "EditCaret.png"},
            {"Alpha", "255"},
            {"Color", ButtonColour},
            {"SelectColor", std::to_string(Colour(20, 16, 28))},
            {"SelectBackColor", HeadingColour},
            {"TextShiftLeft", "12"}};
  }

  TZanXMLTag& FRoot;
  int32_t FWindowWidth = 800;
};

// The scene screen's widgets, written right after its window "WGame".
void GameScreenWidgets(InterfaceWriter& out);
// The windows over the scene screen while an episode is played: messages, new tasks, the end
// of a search, the map.
void PlayWindows(InterfaceWriter& out);
// The story's windows (the dialog, the book, the tattoo scroll) and the strings of its scripts.
void StoryWindows(InterfaceWriter& out);
