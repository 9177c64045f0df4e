#include "support/WalkChecks.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

#include "core/TextConv.h"
#include "core/ZanPropertyHolder.h"
#include "core/ZanVariant.h"
#include "game/GameStates.h"
#include "game/MainGame.h"
#include "graphics/ZanFont.h"
#include "graphics/ZanSurfaceEngine.h"
#include "interface/ZanCheckBox.h"
#include "interface/ZanForm.h"
#include "interface/ZanInterfaceEngine.h"
#include "interface/ZanLabel.h"
#include "interface/ZanMemo.h"
#include "interface/ZanRichLabel.h"
#include "interface/ZanSliderBase.h"
#include "interface/ZanTextInput.h"
#include "shell/MainUnit.h"
#include "shell/PlayerNames.h"
#include "shell/ZanGameEngine.h"
#include "support/EpisodePlayer.h"
#include "support/Walker.h"

namespace {

// The windows that tell the player something and wait for the answer, and the notices shown as
// frames inside a window.
constexpr std::array<const char*, 17> Notices = {
    "WMessageWindow", "WNewTask",        "WHOComplete",      "WNameEmpty",       "WNameExist",  "WDelete",
    "WQuit",          "WExitToMainMenu", "WAbortLevel",      "WClearHighScores", "WContinue",   "WPlayNewGame",
    "WOnceMorePlay",  "WGameOver",       "WGameComplete",    "WSurvey",          "WHighScores_TFBadConnect"};
// The buttons whose press ends the program, with the handler each runs: the Quit question's, the
// farewell's, the scene viewer's.
constexpr std::array<std::pair<const char*, const char*>, 3> QuitButtons = {{{"WQuit_BOk", "wquit_bok_mouseup"},
                                                                             {"WSurvey_BOk", "wsurvey_bok_mouseup"},
                                                                             {"WSelectHistory_BQuit", "wselecthistory_bquit_mouseup"}}};
// The handler that marks a table as spied on.
constexpr const char* SpyMark = "walkchecks_spy";

// Frames that come and go around a request without being a view of their window.
constexpr const char* Passing = "WHighScores_TFTryConnect";

// The windows of play: over them play goes on being drawn.
constexpr std::array<const char*, 8> PlayWindows = {"WGame",   "WMessageWindow", "WNewTask", "WHOComplete",
                                                    "WDialog", "WBook",          "WTattoos", "WLoadingLevel"};

bool IsNotice(const std::string& name) {
  return std::any_of(Notices.begin(), Notices.end(), [&](const char* n) { return name == n; });
}

struct Box {
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;  // right and bottom outside
  bool Empty() const { return Right <= Left || Bottom <= Top; }
  bool Meets(const Box& o) const { return Left < o.Right && o.Left < Right && Top < o.Bottom && o.Top < Bottom; }
};

std::string Describe(const Box& b) {
  return "(" + std::to_string(b.Left) + "," + std::to_string(b.Top) + ")-(" + std::to_string(b.Right) + "," +
         std::to_string(b.Bottom) + ")";
}

// Where the control takes the pointer: its polygon's bounds when it has one.
Box HitBox(const TZanInterfaceObject& widget) {
  if (const auto* label = dynamic_cast<const TZanLabel*>(&widget); label != nullptr && !label->ClickableArea().empty()) {
    Box box{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (const TPoint& p : label->ClickableArea())
      box = {std::min(box.Left, p.X), std::min(box.Top, p.Y), std::max(box.Right, p.X), std::max(box.Bottom, p.Y)};
    return box;
  }
  return {widget.AbsLeft(), widget.AbsTop(), widget.AbsLeft() + widget.Width(), widget.AbsTop() + widget.Height()};
}

bool Inside(const TZanInterfaceObject& widget, const TZanForm& frame) {
  for (const TZanForm* form = widget.ParentForm(); form != nullptr; form = form->ParentForm())
    if (form == &frame) return true;
  return false;
}

// A glyph's pixel this opaque or more is part of a letter; the fainter fringe smooths its edge.
constexpr uint8_t InkAlpha = 128;

// The rows of a glyph the font's picture inks, first and past the last; the whole line when the
// picture has no alpha.
std::pair<int32_t, int32_t> InkedRows(const TZanFont& font, const TZanSurface* picture, char16_t ch) {
  if (picture == nullptr || !picture->HasAlpha() || font.Glyphs.empty()) return {0, font.Height};
  const TCharDesc& glyph = font.Glyphs[font.GlyphIndex[ch]];
  int32_t first = font.Height, last = 0;
  for (int32_t y = 0; y < font.Height; ++y)
    for (int32_t x = 0; x < glyph.Width; ++x) {
      const int32_t px = glyph.X + x, py = glyph.Y + y;
      if (px < 0 || py < 0 || px >= picture->Width || py >= picture->Height) continue;
      if (picture->Alpha[size_t(py) * size_t(picture->Width) + size_t(px)] < InkAlpha) continue;
      first = std::min(first, y);
      last = std::max(last, y + 1);
    }
  return {first, last};
}

// What a text input holds: a memo's text with its line breaks, which its caption leaves out at
// the end.
std::string InputText(TZanInterfaceEngine& ui, const std::string& name) {
  if (const auto* memo = dynamic_cast<const TZanMemo*>(ui.GetObjectByName(name))) return Utf16ToUtf8(memo->Text());
  return VarToStr(ui.GetObjectValue(name, "Caption"));
}

bool NonPlayOnTop(const std::string& top) {
  return !top.empty() && std::none_of(PlayWindows.begin(), PlayWindows.end(), [&](const char* w) { return top == w; });
}

// What play shows over its screen and only its own frame moves or takes away: the task list,
// the inventory's hover label and the top caption's strip.
constexpr std::array<const char*, 4> PlayPanels = {"WGame_ELTasks", "WGame_ELHint", "WGame_TFTopHint", "WGame_LTopHint"};

// A player's own things, each gone only by the press of the button that says so: the handler
// that takes it away and that button.
constexpr std::array<std::pair<const char*, const char*>, 4> Destroyers = {
    {{"wdelete_bok_mouseup", "WDelete_BOk"},
     {"wplaynewgame_bplay_mouseup", "WPlayNewGame_BPlay"},
     {"woncemoreplay_bok_mouseup", "WOnceMorePlay_BOk"},
     {"wclearhighscores_bok_mouseup", "WClearHighScores_BOk"}}};

// Set and drawn: the widget and every frame above it visible, and some of it on the screen.
bool OnScreen(const TZanInterfaceObject& widget) {
  for (const TZanInterfaceObject* w = &widget; w != nullptr; w = w->ParentForm())
    if (!w->Visible()) return false;
  return widget.AbsLeft() + widget.Width() > 0 && widget.AbsLeft() < 800 && widget.AbsTop() + widget.Height() > 0 &&
         widget.AbsTop() < 600;
}

// (m) The top caption's strip and the label of its words; the scene's caption labels.
constexpr const char* TopStrip = "WGame_TFTopHint";
constexpr const char* TopStripWords = "WGame_Dialog1Top";
constexpr std::array<const char*, 2> SceneCaptions = {"WGame_Dialog1", "WGame_Dialog2"};
// The buttons of play's window that bring a window over it.
constexpr std::array<const char*, 3> CoverButtons = {"WGame_BBook", "WGame_BScroll", "WGame_BMenu"};
// What the checks of (m) and (n) leave to a frame's rounding.
constexpr int32_t WordsMarginMs = 100;
// The scene's caption fades out over this long after its end.
constexpr int32_t CaptionFadeMs = 300;

// Play's own window on top, and no cover on its way onto or off the screen.
bool PlayOnTop(const TZanGameEngine& engine) {
  const TZanForm* top = engine.InterfaceEngine->GetTopModal();
  return Game != nullptr && top != nullptr && top->Name() == "WGame" && !Game->PlayCovered();
}

// The words the widget shows, empty while it is off the screen.
std::string WordsOnScreen(const TZanInterfaceEngine& ui, const std::string& widget) {
  const auto* shown = dynamic_cast<const TZanInterfaceObject*>(ui.GetObjectByName(widget));
  const auto* words = dynamic_cast<const TZanLabel*>(ui.GetObjectByName(widget == TopStrip ? TopStripWords : widget));
  return shown != nullptr && words != nullptr && OnScreen(*shown) ? words->Caption() : std::string();
}

// The ms the widget's words have left by the game's times.
int32_t WordsLeftMs(const std::string& widget, plat::Tick now) {
  if (widget == TopStrip)
    return Game->TopHintShownAt.IsSet() ? Game->TopHintDuration - plat::TimeSince(now, Game->TopHintShownAt.At()) : 0;
  return Game->HintBubbleEnd.IsSet() ? plat::TimeSince(Game->HintBubbleEnd.At(), now) : 0;
}

}  // namespace

std::vector<std::string> WalkChecks::CaptionsOutside(const TZanForm& window, const TZanSurfaceEngine& surfaces) {
  std::vector<std::string> faults;
  const TZanInterfaceEngine* engine = window.GetEngine();
  if (engine == nullptr) return faults;
  for (const auto& object : engine->Objects) {
    const auto* label = dynamic_cast<const TZanLabel*>(object.get());
    if (label == nullptr || !Walker::Shown(*label, window) || label->Caption().empty() || label->Font() == nullptr) continue;
    if (dynamic_cast<const TZanRichLabel*>(label) != nullptr) continue;  // words placed by the game's own layout
    Box box{label->AbsLeft(), label->AbsTop(), label->AbsLeft() + label->Width(), label->AbsTop() + label->Height()};
    const bool framed = dynamic_cast<const TZanCheckBox*>(label) == nullptr &&
                        dynamic_cast<const TZanRadioButton*>(label) == nullptr && !label->Picture().empty();
    if (framed) {
      if (const TZanSurface* picture = surfaces.FindSurface(label->Picture())) {
        box.Left = label->AbsLeft() + label->PictureLeft();
        box.Top = label->AbsTop() + label->PictureTop();
        box.Right = box.Left + picture->Width;
        box.Bottom = box.Top + picture->Height;
      }
    }
    const TZanFont& font = *label->Font();
    const TZanSurface* glyphs = surfaces.FindSurface(font.Picture);
    // Across, every pixel of the line; down, every row its letters ink (a font's line keeps room
    // under its letters that the rows of a tight list share).
    for (const TTextBlock& line : label->Lines()) {
      int32_t inkTop = font.Height, inkBottom = 0;
      for (const char16_t ch : line.Text) {
        if (ch == u' ') continue;
        const auto [first, last] = InkedRows(font, glyphs, ch);
        inkTop = std::min(inkTop, first);
        inkBottom = std::max(inkBottom, last);
      }
      if (inkBottom <= inkTop) continue;  // blanks only
      const int32_t top = label->AbsTop() + line.Y;
      const Box text{label->AbsLeft() + line.X, top + inkTop, label->AbsLeft() + line.X + line.Width, top + inkBottom};
      if (text.Left < box.Left || text.Right > box.Right || text.Top < box.Top || text.Bottom > box.Bottom)
        faults.push_back(window.Name() + ": " + label->Name() + " \"" + Utf16ToUtf8(line.Text) + "\" inked at " +
                         Describe(text) + " outside its box " + Describe(box));
    }
  }
  return faults;
}

std::vector<std::string> WalkChecks::Overlaps(const TZanForm& window) {
  std::vector<std::string> faults;
  const std::vector<TZanInterfaceObject*> controls = Walker::ControlsOf(window);
  for (size_t i = 0; i < controls.size(); ++i)
    for (size_t j = i + 1; j < controls.size(); ++j) {
      const TZanInterfaceObject& a = *controls[i];
      const TZanInterfaceObject& b = *controls[j];
      const auto* frameA = dynamic_cast<const TZanForm*>(&a);
      const auto* frameB = dynamic_cast<const TZanForm*>(&b);
      if ((frameA != nullptr && Inside(b, *frameA)) || (frameB != nullptr && Inside(a, *frameB))) continue;
      const Box boxA = HitBox(a), boxB = HitBox(b);
      if (boxA.Meets(boxB))
        faults.push_back(window.Name() + ": " + a.Name() + " at " + Describe(boxA) + " and " + b.Name() + " at " +
                         Describe(boxB) + " both take the pointer where they overlap");
    }
  return faults;
}

std::set<std::string> WalkChecks::NoticesUp(const TZanGameEngine& engine) {
  std::set<std::string> up;
  for (const TZanForm* window : engine.InterfaceEngine->ModalList()) {
    if (!window->Visible()) continue;
    if (IsNotice(window->Name())) up.insert(window->Name());
    for (const auto& object : engine.InterfaceEngine->Objects) {
      const auto* frame = dynamic_cast<const TZanForm*>(object.get());
      if (frame != nullptr && frame != window && IsNotice(frame->Name()) && Walker::Shown(*frame, *window))
        up.insert(frame->Name());
    }
  }
  return up;
}

std::vector<std::string> WalkChecks::PlayLeftOver(const TZanGameEngine& engine, const std::string& top) {
  std::vector<std::string> faults;
  if (!NonPlayOnTop(top) || Game == nullptr) return faults;
  if (Game->ItemInHand != nullptr) faults.push_back(Game->ItemInHand->ItemsID + " is held over " + top);
  const TZanInterfaceEngine& ui = *engine.InterfaceEngine;
  for (const char* panel : PlayPanels)
    if (const auto* widget = dynamic_cast<const TZanInterfaceObject*>(ui.GetObjectByName(panel));
        widget != nullptr && OnScreen(*widget))
      faults.push_back(std::string(panel) + " is shown over " + top);
  // The scene's caption (a talk bubble, a hint's words) fading in or waiting for its end.
  if (Game->CaptionLabel > 0 && Game->CaptionLabel < ui.Count() && (Game->CaptionShownAt.IsSet() || Game->HintBubbleEnd.IsSet()))
    if (const auto* label = dynamic_cast<const TZanLabel*>(ui.Objects[size_t(Game->CaptionLabel)].get());
        label != nullptr && OnScreen(*label))
      faults.push_back(label->Name() + " \"" + label->Caption() + "\" waits for its end over " + top);
  return faults;
}

std::vector<WalkChecks::TShownWords> WalkChecks::TimedWordsShown(const TZanGameEngine& engine) {
  std::vector<TShownWords> shown;
  if (!PlayOnTop(engine)) return shown;
  const TZanInterfaceEngine& ui = *engine.InterfaceEngine;
  const plat::Tick now = engine.FrameTime();
  if (const std::string text = WordsOnScreen(ui, TopStrip); !text.empty() && Game->TopHintShownAt.IsSet())
    shown.push_back({TopStrip, text, WordsLeftMs(TopStrip, now)});
  if (Game->CaptionLabel > 0 && Game->CaptionLabel < ui.Count() && Game->HintBubbleEnd.IsPending(now)) {
    const std::string label = ui.Objects[size_t(Game->CaptionLabel)]->Name();
    const std::string text = WordsOnScreen(ui, label);
    if (!text.empty() && std::find(SceneCaptions.begin(), SceneCaptions.end(), label) != SceneCaptions.end())
      shown.push_back({label, text, WordsLeftMs(label, now)});
  }
  return shown;
}

std::vector<std::string> WalkChecks::NamesAlike() {
  std::vector<std::string> faults;
  const TZanXMLTag* states = PlayersHolder != nullptr ? PlayersHolder->States().GetTag(0) : nullptr;
  for (int32_t i = 0; states != nullptr && i < states->TagCount(); ++i)
    for (int32_t j = i + 1; j < states->TagCount(); ++j) {
      const std::string a = PlayersHolder->FindStateByIndex(i), b = PlayersHolder->FindStateByIndex(j);
      if (player_names::ReadAlike(a, b)) faults.push_back("rows " + std::to_string(i) + " \"" + a + "\" and " +
                                                         std::to_string(j) + " \"" + b + "\" read alike");
    }
  return faults;
}

std::vector<std::string> WalkChecks::PlayerNames() {
  std::vector<std::string> names;
  const TZanXMLTag* states = PlayersHolder != nullptr ? PlayersHolder->States().GetTag(0) : nullptr;
  for (int32_t i = 0; states != nullptr && i < states->TagCount(); ++i) names.push_back(PlayersHolder->FindStateByIndex(i));
  return names;
}

std::string WalkChecks::Clicked(const WalkStep& step) const {
  if (step.Kind == WalkStep::TKind::Click || step.Kind == WalkStep::TKind::DoubleClick) return step.Widget;
  if (step.Kind != WalkStep::TKind::Release || !FHeld || FHeld->Broken || FHeld->Control.empty()) return "";
  if (!step.Widget.empty()) return step.Widget == FHeld->Control ? step.Widget : std::string();
  const auto* control = dynamic_cast<const TZanInterfaceObject*>(
      FPlayer.Shell().Engine().InterfaceEngine->GetObjectByName(FHeld->Control));
  return control != nullptr && control->Contains(step.At.X, step.At.Y) ? FHeld->Control : std::string();
}

// A hot spot of play may lie under a button drawn over the scene (the Hint button, the glasses'):
// pressed there, the player pressed the button.
std::string WalkChecks::ControlPressedAt(TPoint at) const {
  const TZanInterfaceEngine& ui = *FPlayer.Shell().Engine().InterfaceEngine;
  const TZanForm* top = ui.GetTopModal();
  if (top == nullptr) return "";
  for (const auto& object : ui.Objects) {
    const auto* control = dynamic_cast<const TZanInterfaceObject*>(object.get());
    if (control != nullptr && dynamic_cast<const TZanForm*>(control) == nullptr && HoldsPress(*control) &&
        Walker::Shown(*control, *top) && control->Contains(at.X, at.Y))
      return control->Name();
  }
  return "";
}

// A destroying handler acts only on a click of its own button; a player leaves the list only by
// Delete or a new name.
void WalkChecks::CheckOwnedThings(const WalkStep& step, const std::string& clicked, std::vector<std::string>& faults) {
  const auto acted = [&](const char* handler) { return std::find(FActed.begin(), FActed.end(), handler) != FActed.end(); };
  for (const auto& [handler, button] : Destroyers)
    if (acted(handler) && clicked != button)
      faults.push_back(std::string("(h) \"") + step.ToString() + "\" ran " + handler + ", which only " + button +
                       " may do");
  const std::vector<std::string> now = PlayerNames();
  for (const std::string& name : FPlayersBefore)
    if (std::find(now.begin(), now.end(), name) == now.end() && !acted("wdelete_bok_mouseup") &&
        !acted("wrenameplayer_bok_mouseup"))
      faults.push_back("(h) the player \"" + name + "\" is gone by \"" + step.ToString() + "\"");
}

// Every handler of the game's table wrapped once, so that a step's calls are counted: those a
// widget's script calls, and a state's key handler when it opened or closed a window; the
// state's press handlers are heard only for what a double click's second press reaches.
void WalkChecks::Spy() {
  TZanGameEngine& engine = FPlayer.Shell().Engine();
  // A program started again may lie where the last one did: the table itself is marked.
  if (engine.Handlers.Find(SpyMark) != nullptr) return;
  engine.Handlers.Add(SpyMark, [] {});
  for (const std::string& name : engine.Handlers.Names()) {
    TZanHandler inner = *engine.Handlers.Find(name);
    const bool stateKey = name[0] == '_' && name.find("key") != std::string::npos;
    const bool statePress = name.starts_with("_mousedown_") || name.starts_with("_formdblclick_");
    if ((name[0] == '_' && !stateKey && !statePress) || name == SpyMark) continue;
    engine.Handlers.Add(name, [this, name, stateKey, statePress, inner, &engine] {
      const bool outermost = FListening && FDepth == 0;
      const TZanObject* sender = engine.InterfaceEngine->LastScriptSender();
      const std::string senderName = sender != nullptr ? sender->Name() : "";
      const TZanForm* top = engine.InterfaceEngine->GetTopModal();
      const size_t depth = engine.InterfaceEngine->ModalList().size();
      const uint32_t changes = engine.InterfaceEngine->StackChanges();
      ++FDepth;
      inner();
      --FDepth;
      if (!outermost) return;
      if (FPlayer.Shell().SendingSecondClick() && FFirstClickLeftItsWindow) FActedBySecondPress.push_back(name);
      if (statePress) return;
      const bool acted = !stateKey || engine.InterfaceEngine->GetTopModal() != top ||
                         engine.InterfaceEngine->ModalList().size() != depth;
      if (acted) FActed.push_back(name), FActedBy.push_back(senderName);
      if (acted && FPlayer.Shell().SendingRepeats() && changes != FStackChangesBefore)
        FActedByStrayRepeats.push_back(name);
    });
  }
}

std::map<std::string, std::string> WalkChecks::InputTexts() {
  std::map<std::string, std::string> texts;
  TZanInterfaceEngine& ui = *FPlayer.Shell().Engine().InterfaceEngine;
  for (const TZanForm* window : ui.ModalList())
    for (TZanInterfaceObject* control : Walker::ControlsOf(*window))
      if (dynamic_cast<TZanTextInput*>(control) != nullptr)
        texts[control->Name()] = InputText(ui, control->Name());
  return texts;
}

// The frames a window shows: the view a notice inside it tells about.
std::set<std::string> WalkChecks::ViewOf(const std::string& window) {
  std::set<std::string> frames;
  TZanInterfaceEngine& ui = *FPlayer.Shell().Engine().InterfaceEngine;
  const auto* form = dynamic_cast<const TZanForm*>(ui.GetObjectByName(window));
  if (form == nullptr) return frames;
  for (const auto& object : ui.Objects) {
    const auto* frame = dynamic_cast<const TZanForm*>(object.get());
    if (frame != nullptr && frame != form && !IsNotice(frame->Name()) && frame->Name() != Passing &&
        Walker::Shown(*frame, *form))
      frames.insert(frame->Name());
  }
  return frames;
}

std::vector<std::string> WalkChecks::StackNames() {
  std::vector<std::string> names;
  for (const TZanForm* window : FPlayer.Shell().Engine().InterfaceEngine->ModalList()) names.push_back(window->Name());
  return names;
}

bool WalkChecks::EndsTheProgram(const std::string& button) {
  return std::any_of(QuitButtons.begin(), QuitButtons.end(), [&](const auto& quit) { return button == quit.first; });
}

// The window's close and a kill end the program by themselves; any other step only by a press of
// a Quit button, whose script ran the button's handler.
bool WalkChecks::EndAsked(const WalkStep& step) const {
  if (step.Kind == WalkStep::TKind::Close || step.Kind == WalkStep::TKind::Kill) return true;
  for (size_t i = 0; i < FActed.size(); ++i)
    for (const auto& [button, handler] : QuitButtons)
      if (FActed[i] == handler && FActedBy[i] == button) return true;
  return false;
}

void WalkChecks::Before(const WalkStep&) {
  Spy();
  FSittings.Before();
  FPlayersBefore = PlayerNames();
  FActed.clear();
  FActedBy.clear();
  FActedByStrayRepeats.clear();
  FActedBySecondPress.clear();
  FStackChangesBefore = FPlayer.Shell().Engine().InterfaceEngine->StackChanges();
  FStateBefore = Game != nullptr ? Game->State : uint8_t{0};
  FFirstClickLeftItsWindow = false;
  FPlayer.Shell().OnSecondClick = [this] {
    FFirstClickLeftItsWindow = FPlayer.Shell().Engine().InterfaceEngine->StackChanges() != FStackChangesBefore ||
                               (Game != nullptr && Game->State != FStateBefore);
  };
  FTopBefore = FPlayer.TopWindow();
  FNoticesBefore = NoticesUp(FPlayer.Shell().Engine());
  FViewsBefore.clear();
  TZanInterfaceEngine& ui = *FPlayer.Shell().Engine().InterfaceEngine;
  for (const std::string& notice : FNoticesBefore) {
    auto* frame = dynamic_cast<TZanForm*>(ui.GetObjectByName(notice));
    if (frame == nullptr || frame->ParentForm() == nullptr) continue;
    FViewsBefore[notice] = ViewOf(frame->ParentForm()->Name());
    // Marked as seen: a frame is ticked by nobody else, so a step that shows it again (a new
    // request failing too) leaves the mark cleared.
    frame->TickTransition(FPlayer.Shell().Engine().FrameTime());
  }
  FTextsBefore = InputTexts();
  FStackBefore = StackNames();
  FStepStartMs = FPlayer.Shell().Engine().FrameTime().Ms();
  FWordsBefore = {TimedWordsShown(FPlayer.Shell().Engine()), Game != nullptr ? Game->CurrentScene : -1,
                  Game != nullptr ? Game->State : uint8_t(0), ""};
  FListening = true;
}

std::vector<std::string> WalkChecks::After(const WalkStep& step) {
  FListening = false;
  std::vector<std::string> faults;
  TZanGameEngine& engine = FPlayer.Shell().Engine();
  if (engine.Handlers.Find(SpyMark) == nullptr) {  // a new start
    FHeld.reset();
    FCovered.reset();
    faults = FSittings.After(step, {}, true);
    if (!EndAsked(step))
      faults.push_back("(k) the program ended on \"" + step.ToString() + "\" with " +
                       (FTopBefore.empty() ? std::string("no window") : FTopBefore) +
                       " on top, a step that asked for no end (only Quit, the window's close and a kill do)");
    return faults;
  }
  TZanInterfaceEngine& ui = *engine.InterfaceEngine;
  const std::string top = FPlayer.TopWindow();
  const std::string clicked = Clicked(step);

  for (const TZanForm* window : ui.ModalList()) {
    if (!window->Visible()) continue;
    for (std::string& fault : Overlaps(*window)) faults.push_back("(a) " + fault);
    for (std::string& fault : CaptionsOutside(*window, *engine.SurfaceEngine)) faults.push_back("(d) " + fault);
  }

  // (b) The answer to a notice is a press inside the window that holds it, or a key while that
  // window is on top.
  const std::set<std::string> noticesNow = NoticesUp(engine);
  for (const std::string& notice : FNoticesBefore) {
    const auto* form = dynamic_cast<const TZanForm*>(ui.GetObjectByName(notice));
    const TZanForm* window = form;
    while (window != nullptr && window->ParentForm() != nullptr) window = window->ParentForm();
    const std::string home = window != nullptr ? window->Name() : notice;
    if (noticesNow.count(notice) == 0) {
      bool answered = false;
      if (!clicked.empty()) {
        const auto* pressed = dynamic_cast<const TZanInterfaceObject*>(ui.GetObjectByName(clicked));
        answered = pressed != nullptr && window != nullptr && Inside(*pressed, *window) && FTopBefore == home;
      } else if (step.Kind == WalkStep::TKind::Key || step.Kind == WalkStep::TKind::Hold) {
        answered = FTopBefore == home;
      }
      if (!answered)
        faults.push_back("(b) " + notice + " left the screen without the player's answer (\"" + step.ToString() +
                         "\" with " + (FTopBefore.empty() ? std::string("no window") : FTopBefore) + " on top)");
    } else if (const auto view = FViewsBefore.find(notice);
               view != FViewsBefore.end() && form != nullptr && form->TickedSinceShown() && ViewOf(home) != view->second) {
      std::string was, is;
      for (const std::string& f : view->second) was += " " + f;
      for (const std::string& f : ViewOf(home)) is += " " + f;
      faults.push_back("(b) " + notice + " stays up over a view it does not tell about: " + home + " showed" + was +
                       ", now" + is);
    }
  }

  // (c) One taker for a key; one input for typed text.
  // An input counts by its text, shown or not: the key may have closed its window too.
  std::vector<std::string> changed;
  for (const auto& [name, text] : FTextsBefore)
    if (InputText(ui, name) != text) changed.push_back(name);
  const bool held = step.Kind == WalkStep::TKind::Hold;
  if (step.Kind == WalkStep::TKind::Key || step.Kind == WalkStep::TKind::Type || held) {
    std::vector<std::string> takers = changed;
    // Typed letters come with their keys: a letter typed into a field acts on nothing else.
    if (step.Kind == WalkStep::TKind::Type) takers.insert(takers.end(), FActed.begin(), FActed.end());
    if (step.Kind == WalkStep::TKind::Key || held) {
      // A held arrow moves through a list row by row: one taker, many times.
      for (const std::string& name : FActed)
        if (!held || std::find(takers.begin(), takers.end(), name) == takers.end()) takers.push_back(name);
      // A script that only shows or hides a window calls no handler: the stack tells.
      if (FActed.empty() && StackNames() != FStackBefore) takers.push_back("the window stack");
    }
    if (takers.size() > 1) {
      std::string list;
      for (const std::string& t : takers) list += (list.empty() ? "" : ", ") + t;
      faults.push_back("(c) \"" + step.ToString() + "\" acted " + std::to_string(takers.size()) + " times: " + list);
    }
  }
  // Its press opened or closed a window: the repeats have nothing left to act on.
  if (!FActedByStrayRepeats.empty()) {
    std::string list;
    for (const std::string& name : FActedByStrayRepeats)
      if (list.find(name) == std::string::npos) list += (list.empty() ? "" : ", ") + name;
    faults.push_back("(c) the repeats of \"" + step.ToString() + "\" went on past " +
                     (FTopBefore.empty() ? std::string("no window") : FTopBefore) + " into what it left: " + list);
  }

  // (l) The first click closed or covered its window, or ended its state: the second press is
  // no press.
  if (!FActedBySecondPress.empty()) {
    std::string list;
    for (const std::string& name : FActedBySecondPress)
      if (list.find(name) == std::string::npos) list += (list.empty() ? "" : ", ") + name;
    faults.push_back("(l) the second press of \"" + step.ToString() + "\" went on past " +
                     (FTopBefore.empty() ? std::string("no window") : FTopBefore) +
                     " into what its first click left: " + list);
  }

  // (e) The welcome names the current player.
  const std::string current =
      PlayersHolder != nullptr && PlayersHolder->Current >= 0 ? PlayersHolder->FindStateByIndex(PlayersHolder->Current) : "";
  for (const TZanForm* window : ui.ModalList())
    for (const auto& object : ui.Objects) {
      const auto* label = dynamic_cast<const TZanLabel*>(object.get());
      if (label == nullptr || !Walker::Shown(*label, *window)) continue;
      const std::string format = label->FormatCaption();
      const size_t slot = format.find("[PlayerName]");
      if (slot == std::string::npos) continue;
      std::string expected = format;
      expected.replace(slot, std::string("[PlayerName]").size(), current);
      if (label->Caption() != expected)
        faults.push_back("(e) " + label->Name() + " reads \"" + label->Caption() + "\" while the player is \"" + current +
                         "\"");
    }

  // (f) Over a screen that is not play nothing of play stays.
  for (std::string& fault : PlayLeftOver(engine, top)) faults.push_back("(f) " + fault);
  CheckOwnedThings(step, clicked, faults);
  CheckPresses(step, clicked, faults);
  CheckCoveredWords(step, faults);
  CheckWordsEnd(faults);
  for (std::string& fault : NamesAlike()) faults.push_back("(i) " + fault);
  for (std::string& fault : FSittings.After(step, FActed, false)) faults.push_back(std::move(fault));
  return faults;
}

bool WalkChecks::HoldsPress(const TZanInterfaceObject& widget) {
  if (const auto* label = dynamic_cast<const TZanLabel*>(&widget)) return label->Pressed();
  if (const auto* focused = dynamic_cast<const TZanFocusedObject*>(&widget)) return focused->Pressed();
  if (const auto* slider = dynamic_cast<const TZanSliderBase*>(&widget))
    return slider->Dragging() || slider->UpButton().Pressed() || slider->DownButton().Pressed();
  if (const auto* form = dynamic_cast<const TZanForm*>(&widget)) return form->Dragging();
  return false;
}

// The press held follows the steps: it begins with a press, breaks at any change of the stack
// before its release, and ends with the release or the program.
void WalkChecks::FollowPress(const WalkStep& step) {
  const std::vector<std::string> stack = StackNames();
  if (step.Kind == WalkStep::TKind::Press) {
    const std::string control = step.Widget.empty() ? ControlPressedAt(step.At) : step.Widget;
    FHeld = THeldPress{step.ToString(), control, FTopBefore, FStackBefore, stack != FStackBefore};
  } else if (step.Kind == WalkStep::TKind::Release) {
    FHeld.reset();
  } else if (FHeld && stack != FHeld->Stack) {
    FHeld->Broken = true;
  }
}

// (j) A release acts only through the control it was pressed on, that control's window on top
// since; nothing holds a press but the window on top since the press held.
void WalkChecks::CheckPresses(const WalkStep& step, const std::string& clicked, std::vector<std::string>& faults) {
  if (step.Kind == WalkStep::TKind::Release) {
    const auto lower = [](std::string text) {
      for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
      return text;
    };
    for (size_t i = 0; i < FActed.size(); ++i) {
      const std::string& sender = FActedBy[i];
      if (sender.empty() || FActed[i] != lower(sender) + "_mouseup" || sender == clicked) continue;
      const std::string press = !FHeld ? std::string("no press held")
                                : FHeld->Broken ? "the press \"" + FHeld->Step + "\", its window closed or covered since"
                                                : "the press \"" + FHeld->Step + "\"";
      faults.push_back("(j) \"" + step.ToString() + "\" made " + sender + " act on a release whose press it did not take (" +
                       press + ")");
    }
  }
  FollowPress(step);
  TZanInterfaceEngine& ui = *FPlayer.Shell().Engine().InterfaceEngine;
  const auto* window = FHeld && !FHeld->Broken ? dynamic_cast<const TZanForm*>(ui.GetObjectByName(FHeld->Window)) : nullptr;
  for (const auto& object : ui.Objects) {
    const auto* widget = dynamic_cast<const TZanInterfaceObject*>(object.get());
    if (widget == nullptr || !HoldsPress(*widget)) continue;
    std::string why;
    if (!FHeld) why = "with the button up";
    else if (window == nullptr) why = "though the windows changed since \"" + FHeld->Step + "\"";
    else if (widget != window && !Inside(*widget, *window)) why = "of \"" + FHeld->Step + "\" on " + FHeld->Window;
    else if (widget != window && !Walker::Shown(*widget, *window)) why = "while hidden";
    else if (const auto* label = dynamic_cast<const TZanLabel*>(widget); label != nullptr && !label->Enabled) why = "while greyed";
    if (!why.empty()) faults.push_back("(j) " + widget->Name() + " holds a press " + why);
  }
}

// (m) Words a window came over by a key or by its button must be back, with their time, once play
// is on top again where they were; a press on play itself may end them, so a step that presses
// anywhere else than a control, or on a control of play's own window but for the buttons that bring
// a window over it (the press reaches play before the control), neither begins nor ends the watch.
void WalkChecks::CheckCoveredWords(const WalkStep& step, std::vector<std::string>& faults) {
  using TKind = WalkStep::TKind;
  const TZanGameEngine& engine = FPlayer.Shell().Engine();
  const TZanInterfaceEngine& ui = *engine.InterfaceEngine;
  const plat::Tick now = engine.FrameTime();
  const auto elapsed = int32_t(now.Ms() - FStepStartMs);  // at most this long was play on top in the step
  const bool onTop = PlayOnTop(engine);
  const bool onPlaysControl = (step.Kind == TKind::Click || step.Kind == TKind::DoubleClick) &&
                              step.Widget.starts_with("WGame_") &&
                              std::find(CoverButtons.begin(), CoverButtons.end(), step.Widget) == CoverButtons.end();
  const bool pressed = onPlaysControl || step.Kind == TKind::Spot || step.Kind == TKind::Drag ||
                       step.Kind == TKind::Press || step.Kind == TKind::Release;
  if (FCovered && onTop) {
    if (!pressed && Game->CurrentScene == FCovered->Scene && Game->State == FCovered->State) {
      for (const TShownWords& words : FCovered->Words) {
        const int32_t due = words.LeftMs - elapsed;  // the least they have left now
        if (due <= WordsMarginMs) continue;
        const std::string text = WordsOnScreen(ui, words.Widget);
        const std::string what = "(m) \"" + words.Text + "\" (" + words.Widget + "), covered by \"" + FCovered->Step +
                                 "\" with " + std::to_string(words.LeftMs) + " ms to go, ";
        if (text.empty())
          faults.push_back(what + "is gone once play is back (\"" + step.ToString() + "\")");
        else if (text == words.Text && WordsLeftMs(words.Widget, now) < due - WordsMarginMs)
          faults.push_back(what + "shows again with " + std::to_string(WordsLeftMs(words.Widget, now)) + " ms left");
      }
    }
    FCovered.reset();
  } else if (FCovered && !ui.OnStack("WGame") && Game->State != game_state::Book) {
    FCovered.reset();  // play left for the title or a story: its words go with it
  }
  const bool coveredByPlayer = step.Kind == TKind::Key || step.Kind == TKind::Hold ||
                               (step.Kind == TKind::Click &&
                                std::find(CoverButtons.begin(), CoverButtons.end(), step.Widget) != CoverButtons.end());
  if (FCovered || onTop || !coveredByPlayer || Game == nullptr || !ui.OnStack("WGame")) return;
  TCoveredWords covered = FWordsBefore;
  for (TShownWords& words : covered.Words) words.LeftMs -= elapsed;
  std::erase_if(covered.Words, [](const TShownWords& words) { return words.LeftMs <= WordsMarginMs; });
  covered.Step = step.ToString();
  if (!covered.Words.empty()) FCovered = std::move(covered);
}

// (n) Words on play's screen end in their time: the strip by its own, the scene's caption at its
// end and fade. The end is read from the game's times while they are set; words whose times were
// cleared as they showed go by the end last read, and a strip, or timed words in the caption
// label, never read with one have none. A dialogue's words, or words shown untimed, wait for what
// ends them.
void WalkChecks::CheckWordsEnd(std::vector<std::string>& faults) {
  const TZanGameEngine& engine = FPlayer.Shell().Engine();
  std::map<std::string, TWordsEnd> shown;
  if (Game == nullptr || !PlayOnTop(engine) || Game->Paused != 0) {
    FWordsEnds = std::move(shown);
    return;
  }
  const TZanInterfaceEngine& ui = *engine.InterfaceEngine;
  const plat::Tick now = engine.FrameTime();
  const auto check = [&](const std::string& widget, std::optional<plat::Tick> end, bool endNeeded) {
    const std::string text = WordsOnScreen(ui, widget);
    if (text.empty()) return;
    const auto known = FWordsEnds.find(widget);
    if (!end && known != FWordsEnds.end() && known->second.Text == text) end = plat::Tick(known->second.EndMs);
    const std::string what = "(n) \"" + text + "\" (" + widget + ")";
    if (!end) {
      if (endNeeded) faults.push_back(what + " shows with no time to end it");
      return;
    }
    shown[widget] = {text, end->Ms()};
    if (const int32_t past = plat::TimeSince(now, *end); past > WordsMarginMs)
      faults.push_back(what + " still shows " + std::to_string(past) + " ms past its end");
  };
  check(TopStrip,
        Game->TopHintShownAt.IsSet() ? std::optional(Game->TopHintShownAt.At() + Game->TopHintDuration) : std::nullopt,
        true);
  if (Game->CaptionLabel > 0 && Game->CaptionLabel < ui.Count()) {
    const std::string label = ui.Objects[size_t(Game->CaptionLabel)]->Name();
    if (std::find(SceneCaptions.begin(), SceneCaptions.end(), label) != SceneCaptions.end())
      check(label, Game->HintBubbleEnd.IsSet() ? std::optional(Game->HintBubbleEnd.At() + CaptionFadeMs) : std::nullopt,
            Game->CaptionTimed);
  }
  FWordsEnds = std::move(shown);
}
