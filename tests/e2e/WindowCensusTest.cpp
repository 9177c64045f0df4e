// The census: every window of the generated interface a player can reach, opened as a player
// opens it through the real input path, on one start of the game. Each is looked at (its frame
// against a reviewed golden, every caption inside its box), its text inputs take letters, a
// Cyrillic letter, a word past their width, selections and a paste, drawn inside their field,
// Enter and Escape typed into each input act once, and each key that closes it closes it alone,
// leaving the window under it as it was: its pixels where it holds still, its widgets always. Every
// window of the interface file is either in the table or named with the reason no player
// reaches it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/TextConv.h"
#include "core/ZanVariant.h"
#include "game/GameStates.h"
#include "game/MainGame.h"
#include "graphics/ZanFont.h"
#include "graphics/ZanSurfaceEngine.h"
#include "interface/ZanCheckBox.h"
#include "interface/ZanEdit.h"
#include "interface/ZanForm.h"
#include "interface/ZanInterfaceEngine.h"
#include "interface/ZanLabel.h"
#include "interface/ZanMemo.h"
#include "interface/ZanRichLabel.h"
#include "platform/Clipboard.h"
#include "platform/EventInjection.h"
#include "shell/ZanGameEngine.h"
#include "support/EpisodePlayer.h"
#include "support/WalkChecks.h"
#include "support/Walker.h"

namespace {

constexpr int32_t ScancodeA = 4, ScancodeV = 25, ScancodeReturn = 40, ScancodeEscape = 41, ScancodeBackspace = 42,
                  ScancodeTab = 43, ScancodeLeft = 80;

const char* KeyName(int32_t scancode) {
  return scancode == ScancodeEscape ? "Escape" : scancode == ScancodeReturn ? "Enter" : "a key";
}

// The pointer rests in the corner while a frame is looked at, so no button under it is lit.
constexpr TPoint Parked{0, 0};

struct Box {
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;  // right and bottom outside
  bool Empty() const { return Right <= Left || Bottom <= Top; }
  // An empty box lies anywhere.
  bool Holds(const Box& inner) const {
    return inner.Empty() || (inner.Left >= Left && inner.Top >= Top && inner.Right <= Right && inner.Bottom <= Bottom);
  }
};

std::string Describe(const Box& b) {
  return "(" + std::to_string(b.Left) + "," + std::to_string(b.Top) + ")-(" + std::to_string(b.Right) + "," +
         std::to_string(b.Bottom) + ")";
}

struct Still {
  std::vector<uint8_t> Rgb;
  int32_t Width = 0, Height = 0;
};

// The smallest box around the pixels the two frames differ in, those inside the boxes left out.
Box Differing(const Still& a, const Still& b, std::initializer_list<Box> except = {}) {
  Box box{a.Width, a.Height, 0, 0};
  for (int32_t y = 0; y < a.Height; ++y)
    for (int32_t x = 0; x < a.Width; ++x) {
      if (std::any_of(except.begin(), except.end(),
                      [&](const Box& e) { return x >= e.Left && x < e.Right && y >= e.Top && y < e.Bottom; }))
        continue;
      const size_t at = (size_t(y) * size_t(a.Width) + size_t(x)) * 3;
      if (std::equal(a.Rgb.begin() + at, a.Rgb.begin() + at + 3, b.Rgb.begin() + at)) continue;
      box = {std::min(box.Left, x), std::min(box.Top, y), std::max(box.Right, x + 1), std::max(box.Bottom, y + 1)};
    }
  return box.Empty() ? Box{} : box;
}

// Pixels of the box drawn in the colour, or within a few steps of it: the cores of a text's
// letters (the caret's colour lies further off).
int32_t PixelsOf(const Still& still, const Box& box, int32_t colour) {
  constexpr int32_t Near = 8;
  const int32_t rgb[3] = {colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF};
  int32_t count = 0;
  for (int32_t y = std::max(box.Top, 0); y < std::min(box.Bottom, still.Height); ++y)
    for (int32_t x = std::max(box.Left, 0); x < std::min(box.Right, still.Width); ++x) {
      const size_t at = (size_t(y) * size_t(still.Width) + size_t(x)) * 3;
      bool near = true;
      for (size_t k = 0; k < 3; ++k) near = near && std::abs(int32_t(still.Rgb[at + k]) - rgb[k]) <= Near;
      count += near ? 1 : 0;
    }
  return count;
}

class Census;

// A window of the table: how a player opens it from the window under it, and the keys that
// close it. Each closing key is tried on the window opened afresh.
struct WindowRow {
  const char* Window;
  const char* Under;    // on top when the player opens it
  const char* Reached;  // how, in the player's words
  std::function<void(Census&)> Open;
  std::vector<int32_t> ClosingKeys;
  const char* After = nullptr;                   // on top once a key closed it; the window under it when null
  std::function<void(Census&)> Check = nullptr;  // what else the player sees of it
  // What the player does in the window under first (types a name), before the press that opens it.
  std::function<void(Census&)> Prepare = nullptr;
  // Why the window under may change while it is up (none: it must not).
  const char* UnderMoves = nullptr;
};

class Census {
public:
  EpisodePlayer P{GLOAM_GAME_FOLDER "/"};

  TZanInterfaceEngine& Ui() { return *P.Shell().Engine().InterfaceEngine; }

  // The frame with the pointer parked, at a stopped clock: what moves on its own stays put.
  Still Frame() {
    P.MoveTo(Parked);
    P.Shell().Frames(3, 0);
    Still still;
    P.Shell().PresentedFrame(still.Rgb, still.Width, still.Height);
    return still;
  }

  Box BoxOf(const TZanInterfaceObject& widget) {
    return {widget.AbsLeft(), widget.AbsTop(), widget.AbsLeft() + widget.Width(), widget.AbsTop() + widget.Height()};
  }
  Box BoxOf(const std::string& name) {
    const auto* widget = dynamic_cast<const TZanInterfaceObject*>(Ui().GetObjectByName(name));
    return widget != nullptr ? BoxOf(*widget) : Box{};
  }

  // The widgets a player sees of the window: its visible children, inside visible frames.
  std::vector<TZanInterfaceObject*> Shown(const std::string& window) {
    std::vector<TZanInterfaceObject*> shown;
    for (const auto& object : Ui().Objects) {
      auto* widget = dynamic_cast<TZanInterfaceObject*>(object.get());
      if (widget == nullptr || dynamic_cast<TZanForm*>(widget) != nullptr || !widget->Visible()) continue;
      bool seen = false;
      for (const TZanForm* form = widget->ParentForm(); form != nullptr; form = form->ParentForm()) {
        if (form->Name() == window) seen = true;
        if (!form->Visible() && form->Name() != window) break;
        if (seen) break;
      }
      if (seen) shown.push_back(widget);
    }
    return shown;
  }

  // A click on the widget at a stopped clock: what the window under shows does not move on.
  void Press(const std::string& name) {
    const Box box = BoxOf(name);
    ASSERT_FALSE(box.Empty()) << name << "\n  " << P.Describe();
    const TPoint at{(box.Left + box.Right) / 2, (box.Top + box.Bottom) / 2};
    P.MoveTo(at);
    P.Shell().Click(at.X, at.Y);
    P.Shell().Frames(2, 0);
    LastPressed = box;
  }
  void Key(int32_t scancode, uint16_t modifiers = 0) {
    P.Shell().Key(scancode, modifiers);
    P.Shell().Frames(1, 0);
  }
  std::string Text(const std::string& name) { return VarToStr(Ui().GetObjectValue(name, "Caption")); }

  void Look(const std::string& window, const std::string& golden);
  void ExpectCaptionsInside(const std::string& window);
  void ExerciseInputs(const std::string& window);
  void ExerciseInput(TZanTextInput& input, const Box& field);
  void Play(const WindowRow& row, bool leaveOpen);
  void Open(const WindowRow& row, bool again);
  std::string ButtonTaking(const std::string& window, int32_t scancode);
  void EnterAndEscapeInInputs(const WindowRow& row);
  std::vector<std::string> Tree(const std::string& window);
  void ExpectTreeAsBefore(const std::string& window, const std::vector<std::string>& before, const std::string& when);
  // Closed, and nothing of it left: off the stack, hidden, no closing effect still drawn.
  void ExpectGone(const std::string& window) {
    const auto* form = dynamic_cast<const TZanForm*>(Ui().GetObjectByName(window));
    ASSERT_NE(form, nullptr) << window;
    const auto& stack = Ui().ModalList();
    EXPECT_EQ(std::find(stack.begin(), stack.end(), form), stack.end()) << window << " is still on the stack";
    EXPECT_FALSE(form->Visible()) << window << " is still shown";
    EXPECT_NE(Ui().TransitionForm(), form) << window << " is still drawn closing";
  }

  std::set<std::string> Looked;
  Box LastPressed;  // the widget a player pressed last
  WalkChecks Checks{P};
};

// Every line of every caption the player sees lies inside its own box (or the picture around
// it), every letter top to bottom: the walk's check.
void Census::ExpectCaptionsInside(const std::string& window) {
  const auto* form = dynamic_cast<const TZanForm*>(Ui().GetObjectByName(window));
  ASSERT_NE(form, nullptr) << window;
  for (const std::string& fault : WalkChecks::CaptionsOutside(*form, *P.Shell().Engine().SurfaceEngine))
    ADD_FAILURE() << fault;
}

void Census::Look(const std::string& window, const std::string& golden) {
  SCOPED_TRACE("looking at " + golden);
  EXPECT_EQ(P.TopWindow(), window) << P.Describe();
  Frame();
  P.Frame("census_" + golden);
  ExpectCaptionsInside(window);
  Looked.insert(golden);
}

// Letters, a Cyrillic letter and a word past the field's width are drawn inside the field; Shift
// with the arrows and Ctrl+A select, and a paste takes the selection's place.
void Census::ExerciseInput(TZanTextInput& input, const Box& field) {
  SCOPED_TRACE(input.Name());
  Press(input.Name());
  ASSERT_TRUE(input.Focused());
  Key(ScancodeA, plat::InjectCtrl);
  Key(ScancodeBackspace);
  const Still empty = Frame();
  P.Type("Ab\xD0\x96");
  P.Shell().Frames(1, 0);  // A, b and Zhe
  const Still typed = Frame();
  EXPECT_EQ(Text(input.Name()), "Ab\xD0\x96");
  const Box drawn = Differing(empty, typed);
  EXPECT_TRUE(field.Holds(drawn)) << "typed text drawn at " << Describe(drawn) << " outside " << Describe(field);
  // The caret moves whether or not the text is drawn: the letters are told by their colour.
  EXPECT_EQ(PixelsOf(empty, field, input.Color), 0);
  EXPECT_GT(PixelsOf(typed, field, input.Color), 20) << "the typed text is not drawn";
  P.Type("Wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww");
  const Box past = Differing(empty, Frame());
  EXPECT_TRUE(field.Holds(past)) << "a long word drawn at " << Describe(past) << " outside " << Describe(field);
  const Still unselected = Frame();
  Key(ScancodeLeft, plat::InjectShift);
  Key(ScancodeLeft, plat::InjectShift);
  EXPECT_NE(input.Anchor(), input.SelEnd()) << "Shift+Left selects nothing";
  const Box selection = Differing(unselected, Frame());
  EXPECT_FALSE(selection.Empty()) << "the selection is not shown";
  EXPECT_TRUE(field.Holds(selection)) << "the selection drawn at " << Describe(selection);
  Key(ScancodeA, plat::InjectCtrl);
  EXPECT_EQ(std::abs(input.SelEnd() - input.Anchor()), int32_t(Utf8ToUtf16(Text(input.Name())).size()))
      << "Ctrl+A does not select everything";
  ASSERT_TRUE(plat::SetClipboardText("Ada"));
  Key(ScancodeV, plat::InjectCtrl);
  EXPECT_EQ(Text(input.Name()), "Ada") << "the paste";
}

void Census::ExerciseInputs(const std::string& window) {
  std::vector<TZanTextInput*> inputs;
  for (TZanInterfaceObject* widget : Shown(window))
    if (auto* input = dynamic_cast<TZanTextInput*>(widget)) inputs.push_back(input);
  for (TZanTextInput* input : inputs) {
    ExerciseInput(*input, BoxOf(*input));
    if (::testing::Test::HasFatalFailure()) return;
  }
  if (inputs.size() < 2) return;
  // Tab takes the focus on to the next field.
  Press(inputs[0]->Name());
  Key(ScancodeTab);
  EXPECT_FALSE(inputs[0]->Focused()) << "Tab keeps the focus in " << inputs[0]->Name();
  EXPECT_TRUE(inputs[1]->Focused()) << "Tab does not reach " << inputs[1]->Name();
}

// Opens the row's window from the one under it, looks at it and plays its inputs, then closes it
// with each of its keys in turn. leaveOpen: it stays open for the next row.
void Census::Play(const WindowRow& row, bool leaveOpen) {
  SCOPED_TRACE(std::string(row.Window) + ", " + row.Reached);
  const std::string under = row.Under, after = row.After != nullptr ? row.After : row.Under;
  ASSERT_EQ(P.TopWindow(), under) << P.Describe();
  if (row.Prepare) row.Prepare(*this);
  // Before the first start nothing is on the screen to compare with.
  const Still before = under.empty() || row.UnderMoves != nullptr ? Still{} : Frame();
  // What the window under shows, widget by widget: it holds still where its pixels move on.
  const std::vector<std::string> underTree = under.empty() ? std::vector<std::string>{} : Tree(under);
  LastPressed = {};
  Open(row, false);
  if (::testing::Test::HasFatalFailure()) return;
  Look(row.Window, row.Window);
  const Box box = BoxOf(row.Window);
  // The window under stays as it was around it. The button pressed to open it keeps its lit look
  // under the window, which takes the pointer's moves from then on.
  const Box changed = before.Rgb.empty() ? Box{} : Differing(before, Frame(), {box, LastPressed});
  EXPECT_TRUE(changed.Empty()) << "the window under " << row.Window << " changed at " << Describe(changed);
  if (!under.empty() && row.UnderMoves == nullptr) ExpectTreeAsBefore(under, underTree, "while " + std::string(row.Window) + " is up");
  ExerciseInputs(row.Window);
  if (::testing::Test::HasFatalFailure()) return;
  if (row.Check) row.Check(*this);
  // Each closing key, then the button that takes it, pressed with the pointer (where the window
  // closes back to the one it opened from, so that it can be opened again).
  std::vector<std::pair<int32_t, std::string>> closes;
  for (const int32_t key : row.ClosingKeys) closes.push_back({key, ""});
  for (const int32_t key : row.ClosingKeys)
    if (const std::string button = ButtonTaking(row.Window, key); !button.empty() && after == under)
      closes.push_back({key, button});
  for (const auto& [key, button] : closes) {
    SCOPED_TRACE(button.empty() ? std::string(KeyName(key)) : button);
    if (P.TopWindow() != row.Window) Open(row, true);
    if (::testing::Test::HasFatalFailure()) return;
    if (button.empty()) {
      Key(key);
    } else {
      Press(button);
    }
    ASSERT_TRUE(P.TopWindow() == after ||
                P.RunUntil([&] { return P.TopWindow() == after; }, 2000, "the window back on top"));
    if (row.UnderMoves != nullptr) P.Shell().Frames(90);  // what moves comes to rest
    if (after == under && !before.Rgb.empty()) {
      const Box left = Differing(before, Frame());
      EXPECT_TRUE(left.Empty()) << row.Window << " left something at " << Describe(left);
    }
    if (after == under && !under.empty()) ExpectTreeAsBefore(under, underTree, "after " + std::string(row.Window) + " closed");
  }
  // Last, since a key may act on the window under (Enter sends a score).
  EnterAndEscapeInInputs(row);
  if (::testing::Test::HasFatalFailure()) return;
  if (leaveOpen && P.TopWindow() != row.Window) Open(row, true);
  if (after != under && Looked.count(after) == 0 && P.TopWindow() == after) {
    P.Shell().Frames(120);  // the window come to rest: a scene faded in, the title's welcome shown
    Look(after, after);
  }
}

// Enter and Escape typed into each text input of the window act once: the field or one button.
// A key that closes the window closes it alone; the window is opened again for the next one,
// unless the window it leaves for is not the one it opened from (then its closing keys are not
// typed, and nothing is when it is closed already).
void Census::EnterAndEscapeInInputs(const WindowRow& row) {
  std::vector<std::string> inputs;
  for (TZanInterfaceObject* widget : Shown(row.Window))
    if (dynamic_cast<TZanTextInput*>(widget) != nullptr) inputs.push_back(widget->Name());
  const bool reopens = row.Under[0] != '\0' && (row.After == nullptr || std::string(row.After) == row.Under);
  if (!reopens && P.TopWindow() != row.Window) return;
  for (const std::string& input : inputs)
    for (const int32_t key : {ScancodeEscape, ScancodeReturn}) {
      const bool closes = std::find(row.ClosingKeys.begin(), row.ClosingKeys.end(), key) != row.ClosingKeys.end();
      if (closes && !reopens) continue;
      SCOPED_TRACE(std::string(KeyName(key)) + " typed into " + input);
      if (P.TopWindow() != row.Window) Open(row, true);
      if (::testing::Test::HasFatalFailure()) return;
      Press(input);
      const WalkStep step = *WalkStep::Parse(std::string("key ") + KeyName(key));
      Checks.Before(step);
      Key(key);
      for (const std::string& fault : Checks.After(step))
        if (fault.rfind("(c)", 0) == 0) ADD_FAILURE() << fault;
      // A notice the key opened over the window (a name missing or taken) is answered.
      for (int32_t k = 0; k < 2 && P.TopWindow() != row.Window && P.TopWindow() != row.Under; ++k) Key(ScancodeEscape);
    }
}

// Each widget the window shows: its name, place, size, caption and whether it takes a press.
std::vector<std::string> Census::Tree(const std::string& window) {
  std::vector<std::string> tree;
  for (TZanInterfaceObject* widget : Shown(window)) {
    const auto* label = dynamic_cast<const TZanLabel*>(widget);
    tree.push_back(widget->Name() + " " + Describe(BoxOf(*widget)) + (label != nullptr ? " \"" + label->Caption() + "\"" : "") +
                   (label != nullptr && !label->Enabled ? " greyed" : ""));
  }
  return tree;
}

void Census::ExpectTreeAsBefore(const std::string& window, const std::vector<std::string>& before, const std::string& when) {
  const std::vector<std::string> now = Tree(window);
  if (now == before) return;
  std::string gone, come;
  for (const std::string& w : before)
    if (std::find(now.begin(), now.end(), w) == now.end()) gone += "\n    - " + w;
  for (const std::string& w : now)
    if (std::find(before.begin(), before.end(), w) == before.end()) come += "\n    + " + w;
  ADD_FAILURE() << window << " changed " << when << ":" << gone << come;
}

// The button of the window a key presses: its hot keys name the key's code.
std::string Census::ButtonTaking(const std::string& window, int32_t scancode) {
  const std::string code = scancode == ScancodeEscape ? "27" : scancode == ScancodeReturn ? "13" : "";
  for (TZanInterfaceObject* widget : Shown(window)) {
    const std::string keys = ";" + widget->OnMouseUpHotKey();
    if (!code.empty() && keys.find(";" + code + ";") != std::string::npos) return widget->Name();
  }
  return "";
}

// The row's window opened from the one under it; again: as the player does it a second time.
void Census::Open(const WindowRow& row, bool again) {
  if (again) {
    ASSERT_EQ(P.TopWindow(), row.Under) << P.Describe();
    if (row.Prepare) row.Prepare(*this);
  }
  row.Open(*this);
  ASSERT_TRUE(P.TopWindow() == row.Window || P.ReachWindow(row.Window)) << row.Reached;
}

void Click(Census& c, const char* widget) { c.Press(widget); }

// World scores: the service cannot be reached. The notice's Back takes Enter and Escape and
// leaves the score window up; no place is shown, neither its words nor a lone number.
void WorldScores(Census& c) {
  for (const int32_t key : {ScancodeReturn, ScancodeEscape}) {
    SCOPED_TRACE(std::string("the notice closed with ") + KeyName(key));
    c.Press("WHighScores_TFLocal_BViewGlobal");
    EXPECT_EQ(c.P.Property("WHighScores_TFBadConnect", "Visible"), "True");
    for (const char* place : {"WHighScores_TFGlobal_LPlace", "WHighScores_TFGlobal_LPlaceCount"})
      EXPECT_EQ(c.P.Property(place, "Visible"), "False") << place;
    if (key == ScancodeReturn) c.Look("WHighScores", "WHighScores_world");
    c.Key(key);
    EXPECT_EQ(c.P.TopWindow(), "WHighScores") << "the notice's key closed the score window";
    EXPECT_EQ(c.P.Property("WHighScores_TFBadConnect", "Visible"), "False") << "the notice stays";
    if (c.P.TopWindow() != "WHighScores") c.Press("WTitle_BHighScores");
  }
}

std::vector<WindowRow> TitleRows() {
  return {
      {"WYourName",
       "",
       "the first start, before the title",
       [](Census& c) {
         c.P.Start();
         // Keys and clicks reach the windows a second after the start.
         c.P.Shell().Frames(70);
       },
       {ScancodeReturn},
       "WTitle"},
      {"WChangePlayer",
       "WTitle",
       "title: Change player",
       [](Census& c) { Click(c, "WTitle_BChangePlayer"); },
       {ScancodeEscape}},
      {"WNewPlayer",
       "WChangePlayer",
       "Change player: New",
       [](Census& c) { Click(c, "WChangePlayer_BNew"); },
       {ScancodeEscape}},
      {"WNameEmpty",
       "WNewPlayer",
       "New: OK with no name",
       [](Census& c) { c.Key(ScancodeReturn); },
       {ScancodeReturn, ScancodeEscape},
       nullptr,
       nullptr,
       [](Census& c) {
         c.Key(ScancodeA, plat::InjectCtrl);
         c.Key(ScancodeBackspace);
       }},
      {"WNameExist",
       "WNewPlayer",
       "New: OK with a name a player has",
       [](Census& c) { c.Key(ScancodeReturn); },
       {ScancodeReturn, ScancodeEscape},
       nullptr,
       nullptr,
       [](Census& c) {
         c.Key(ScancodeA, plat::InjectCtrl);
         c.P.Type("Ada");
         c.P.Shell().Frames(1, 0);
       }},
      {"WRenamePlayer",
       "WChangePlayer",
       "Change player: Rename",
       [](Census& c) { Click(c, "WChangePlayer_BRename"); },
       {ScancodeEscape}},
      {"WDelete",
       "WChangePlayer",
       "Change player: Delete",
       [](Census& c) { Click(c, "WChangePlayer_BDelete"); },
       {ScancodeEscape, ScancodeReturn}},
      {"WOptions",
       "WTitle",
       "title: Options",
       [](Census& c) { Click(c, "WTitle_BOptions"); },
       {ScancodeEscape},
       nullptr,
       [](Census& c) {
         // The box changes nothing in play: it is shown greyed, as the 32-bit colour box is.
         EXPECT_EQ(c.P.Property("WOptions_CBHintsOff", "Enabled"), "False") << "Hints can be unticked";
       }},
      {"WHighScores",
       "WTitle",
       "title: High scores",
       [](Census& c) { Click(c, "WTitle_BHighScores"); },
       {ScancodeEscape, ScancodeReturn},
       nullptr,
       WorldScores},
      {"WPlayerComments",
       "WHighScores",
       "High scores: Submit",
       [](Census& c) {
         // A score sent (Enter in the name field) leaves the world view up: the player goes back
         // to the local row by its Local, the notice's when it is up.
         for (const char* local : {"WHighScores_TFBadConnect_BViewLocal", "WHighScores_TFGlobal_BViewLocal"}) {
           const std::vector<TZanInterfaceObject*> shown = c.Shown("WHighScores");
           if (std::any_of(shown.begin(), shown.end(), [&](const TZanInterfaceObject* w) { return w->Name() == local; }))
             Click(c, local);
         }
         Click(c, "WHighScores_TFLocal_BSubmit");
       },
       {ScancodeEscape}},
      {"WCredits",
       "WTitle",
       "title: Credits",
       [](Census& c) { Click(c, "WTitle_BCredits"); },
       {ScancodeEscape, ScancodeReturn},
       nullptr,
       nullptr,
       nullptr,
       "the title's hero steps aside while the credits are up and starts again after"},
      {"WQuit", "WTitle", "title: Quit", [](Census& c) { Click(c, "WTitle_BQuit"); }, {ScancodeEscape}},
      {"WDifficultyLevel",
       "WTitle",
       "title: Play, for a player with no journey yet",
       [](Census& c) { Click(c, "WTitle_BPlay"); },
       {ScancodeEscape}},
  };
}

// The boat's search, entered with the lantern hung on the jetty: its first message over it.
void OpenBoat(Census& c) {
  c.P.TakeTheLantern();
  c.P.PassTheGate();
  c.P.HangTheLantern();
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  c.P.ClickEntry("s0_2", "s0_2-s0_2_1");
  ASSERT_TRUE(c.P.RunUntil([] { return EpisodePlayer::CurrentSceneID() == "s0_2_1"; }, 300, "the boat's search"));
  ASSERT_TRUE(c.P.ReachWindow("WMessageWindow"));
  c.P.Shell().Frames(90);  // the way into the boat faded out under it
}

// Escape at a message closes that message, as its OK does, and opens nothing over the search;
// Enter closes the next. The search then lies open under no window.
void BoatMessages(Census& c) {
  EXPECT_EQ(Game->MessageKey, "Game0_0");
  const std::vector<std::string> search = c.Tree("WGame");
  c.Key(ScancodeEscape);
  EXPECT_NE(c.P.TopWindow(), "WGameMenu") << "Escape at a message opened the pause over it";
  EXPECT_EQ(Game->MessageKey, "Hint1") << "Escape did not close the first message";
  if (c.P.TopWindow() == "WGameMenu") c.Press("WGameMenu_BResume");
  for (int32_t k = 0; k < 2 && c.P.TopWindow() == "WMessageWindow"; ++k) c.Key(ScancodeReturn);
  ASSERT_EQ(c.P.TopWindow(), "WGame") << c.P.Describe();
  EXPECT_EQ(Game->State, game_state::MiniGame);
  c.P.Shell().Frames(60);
  c.ExpectGone("WMessageWindow");
  c.ExpectTreeAsBefore("WGame", search, "after its messages closed");
  c.Look("WGame", "WGame_search");
}

// Enter at "Well found!" closes it and the jetty comes back, the token from the boat in the
// inventory; the token on the jetty's panel opens its puzzle screen. Menu there pauses the
// puzzle, and Escape at the pause leaves it as it was.
void SearchDoneAndPanel(Census& c) {
  c.Key(ScancodeReturn);
  EXPECT_NE(c.P.TopWindow(), "WHOComplete") << "Enter left the window up";
  c.P.Shell().Frames(60);
  c.ExpectGone("WHOComplete");
  ASSERT_TRUE(c.P.RunUntil(
      [] { return EpisodePlayer::CurrentSceneID() == "s0_2" && Game->State == game_state::GamePlay; }, 400,
      "back on the jetty"));
  ASSERT_EQ(c.P.TopWindow(), "WGame") << c.P.Describe();
  c.P.Shell().Frames(60);
  c.P.TakeFromInventory("Item_S0_Token");
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  c.P.ClickEntry("s0_2", "Zone_S0_2_Panel");
  c.P.Shell().Frames(30);
  c.P.ClickEntry("s0_2", "Pict_S0_Panel_open");
  ASSERT_TRUE(c.P.RunUntil([] { return Game->State == game_state::Puzzle2; }, 200, "the panel's puzzle"));
  ASSERT_TRUE(c.P.RunUntil([] { return Game->SequenceStep < 1; }, 900, "the end of Victor's words"));
  c.P.Shell().Frames(30);
  c.Look("WGame", "WGame_puzzle");
  const Still puzzle = c.Frame();
  c.Press("WGame_BMenu");
  EXPECT_EQ(c.P.TopWindow(), "WGameMenu") << "Menu at the puzzle does not pause it";
  c.Key(ScancodeEscape);
  ASSERT_EQ(c.P.TopWindow(), "WGame") << c.P.Describe();
  EXPECT_EQ(Game->State, game_state::Puzzle2) << "the pause closed the puzzle";
  const Box left = Differing(puzzle, c.Frame());
  EXPECT_TRUE(left.Empty()) << "the pause left something over the puzzle at " << Describe(left);
}

// The panel's puzzle skipped, the bridge down, the far shore's words clicked through and the
// ride up the hill: the chapter's card comes up.
void PlayOnToChapterOne(Census& c) {
  c.Press("WGame_BSkip");
  ASSERT_TRUE(c.P.RunUntil([] { return Game->State == game_state::GamePlay; }, 400, "the puzzle skipped"));
  c.P.Shell().Frames(320);  // the bridge comes down
  c.P.ClickEntry("s0_2", "s0_2-s0_3");
  ASSERT_TRUE(c.P.RunUntil([] { return Game->State == game_state::History; }, 600, "the far shore's words"));
  int32_t frames = 0;
  ASSERT_TRUE(c.P.RunUntil(
      [&] {
        if (++frames % 40 == 0 && Game->State == game_state::History) c.P.ClickAt({400, 300});
        return Game->State == game_state::Map;
      },
      6000, "the chapter's card"));
}

// Chapter one, left for the title and played on: the courtyard with its scroll.
void LeaveAndPlayOn(Census& c) {
  ASSERT_TRUE(c.P.RunUntil([] { return Game->State == game_state::GamePlay; }, 400, "chapter one"));
  c.P.Shell().Frames(120);
  c.ExpectGone("WLoadingLevel");
  c.Press("WGame_BMenu");
  c.Press("WGameMenu_BAbortLevel");
  c.Press("WExitToMainMenu_BExit");
  ASSERT_TRUE(c.P.ReachWindow("WTitle"));
  c.P.Shell().Frames(30);
  c.Press("WTitle_BPlay");
  ASSERT_TRUE(c.P.RunUntil([] { return Game->State == game_state::GamePlay && EpisodePlayer::CurrentSceneID() == "s1_4"; },
                           600, "played on in the courtyard"));
  c.P.Shell().Frames(120);
  EXPECT_EQ(c.P.Property("WGame_BScroll", "Visible"), "True") << c.P.Describe();
}

// The scroll rolls open and tells how many letters are found; Enter closes that alone.
void OpenTheScroll(Census& c) {
  c.Press("WGame_BScroll");
  ASSERT_TRUE(c.P.ReachWindow("WMessageWindow", 300));
  EXPECT_EQ(Game->MessageKey, "Letters found: 0 of 6.");
  c.Key(ScancodeReturn);
  ASSERT_EQ(c.P.TopWindow(), "WTattoos") << c.P.Describe();
}

// The scroll's first opening stops its button's glint: the courtyard is looked at after it.
void FirstLookAtTheScroll(Census& c) {
  if (c.Looked.count("WTattoos") != 0) return;
  OpenTheScroll(c);
  if (::testing::Test::HasFatalFailure()) return;
  c.Press("WTattoos_BClose");
  ASSERT_EQ(c.P.TopWindow(), "WGame") << c.P.Describe();
  c.P.Shell().Frames(120);  // rolled shut
}

std::vector<WindowRow> GameRows() {
  return {
      {"WDialog",
       "WDifficultyLevel",
       "Play, Casual: the opening's story",
       [](Census& c) {
         Click(c, "WDifficultyLevel_BCasual");
         ASSERT_TRUE(c.P.ReachWindow("WDialog"));
         c.P.Shell().Frames(60);  // past the chapter card, into the story's first words
       },
       {ScancodeEscape},
       "WGame"},
      {"WGameMenu", "WGame", "a scene: Menu", [](Census& c) { Click(c, "WGame_BMenu"); }, {ScancodeEscape}},
      {"WExitToMainMenu",
       "WGameMenu",
       "Paused: Main menu",
       [](Census& c) { Click(c, "WGameMenu_BAbortLevel"); },
       {ScancodeEscape},
       "WGame"},
      {"WBook",
       "WGame",
       "a scene: the book",
       [](Census& c) { Click(c, "WGame_BBook"); },
       {ScancodeEscape},
       nullptr,
       nullptr,
       nullptr,
       "the book slides shut over the scene, which plays on meanwhile"},
      {"WMessageWindow",
       "WGame",
       "the boat's search from the jetty: its first message",
       OpenBoat,
       {},
       nullptr,
       BoatMessages,
       nullptr,
       "the player walks from the first scene to the boat"},
      {"WHOComplete",
       "WGame",
       "the boat's search played to its end",
       [](Census& c) {
         c.P.FinishTheSearch();
         c.P.Shell().Frames(60);  // the window come to rest
       },
       {},
       nullptr,
       SearchDoneAndPanel,
       nullptr,
       "the last things found fly off the search under it"},
      {"WLoadingLevel",
       "WGame",
       "the prologue played on from the panel's puzzle: the card of chapter one",
       PlayOnToChapterOne,
       {},
       nullptr,
       LeaveAndPlayOn,
       nullptr,
       "the prologue plays on under it"},
      {"WTattoos",
       "WGame",
       "chapter one's courtyard, left and played on: the scroll",
       OpenTheScroll,
       {ScancodeEscape},
       nullptr,
       nullptr,
       FirstLookAtTheScroll,
       "the scroll rolls shut over the courtyard once it is closed"},
  };
}

// The windows of the interface file the census does not open, each with the reason.
const std::map<std::string, std::string> NotOpened = {
    {"WLoading", "drawn only inside the first frame, while the game loads: no input reaches the game meanwhile"},
    {"WClearHighScores", "not reached: Clear stays greyed, since nothing in the game earns the coins a score needs"},
    {"WContinue", "not reached: Play continues a saved journey at once"},
    {"WPlayNewGame", "not reached: only the continue question opens it"},
    {"WOnceMorePlay", "not reached: nothing opens it"},
    {"WSurvey", "not reached: nothing opens it"},
    {"WGameOver", "not reached: nothing opens it"},
    {"WGameComplete", "not reached: it follows the story's last script, which the shipped chapters end before"},
    {"WGrot", "not reached: no shipped scene is a whole-screen game"},
    {"WNewTask", "not reached: no scene file gives the kind of entry that announces a task"},
    {"WMap", "not reached: only a debug key and the notebook, which the content has not, open it"},
};

}  // namespace

// A window added to the interface file is opened by the census, or named with the reason no
// player reaches it.
TEST(WindowCensus, EveryWindowOfTheInterfaceIsOpenedOrNamedWithTheReason) {
  EpisodePlayer p(GLOAM_GAME_FOLDER "/");
  std::set<std::string> listed;
  for (const std::vector<WindowRow>& rows : {TitleRows(), GameRows()})
    for (const WindowRow& row : rows) listed.insert(row.Window);
  // Looked at on the way: the title, and the scenes and the puzzle screen.
  for (const char* looked : {"WTitle", "WGame"}) listed.insert(looked);
  for (const auto& [window, why] : NotOpened) {
    EXPECT_EQ(listed.count(window), 0u) << window << " is opened and named as not opened";
    listed.insert(window);
  }
  std::set<std::string> forms;
  for (const auto& object : p.Shell().Engine().InterfaceEngine->Objects) {
    const auto* form = dynamic_cast<const TZanForm*>(object.get());
    if (form != nullptr && form->ParentForm() == nullptr) forms.insert(form->Name());
  }
  EXPECT_GT(forms.size(), 30u);
  for (const std::string& form : forms) EXPECT_EQ(listed.count(form), 1u) << form << " is not in the census";
  for (const std::string& window : listed)
    EXPECT_EQ(forms.count(window), 1u) << window << " is no window of the interface";
}

TEST(WindowCensus, EveryWindowAPlayerReachesShowsAndClosesAsThePlayerExpects) {
  Census c;
  std::vector<WindowRow> rows = TitleRows();
  for (WindowRow& row : GameRows()) rows.push_back(std::move(row));
  for (size_t i = 0; i < rows.size(); ++i) {
    const bool nextOver = i + 1 < rows.size() && std::string(rows[i + 1].Under) == rows[i].Window;
    c.Play(rows[i], nextOver);
    if (::testing::Test::HasFatalFailure()) return;
    // Back out to the window the next row opens from.
    for (int guard = 0; guard < 4 && i + 1 < rows.size() && c.P.TopWindow() != rows[i + 1].Under; ++guard) {
      const auto open =
          std::find_if(rows.begin(), rows.end(), [&](const WindowRow& r) { return r.Window == c.P.TopWindow(); });
      ASSERT_NE(open, rows.end()) << c.P.Describe();
      c.Key(open->ClosingKeys.front());
    }
  }
}
