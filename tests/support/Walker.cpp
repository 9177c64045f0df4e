#include "support/Walker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <sstream>

#include "game/GameStates.h"
#include "game/MainGame.h"
#include "game/minigames/Puzzle2Internal.h"
#include "interface/ZanCheckBox.h"
#include "interface/ZanForm.h"
#include "interface/ZanGrid.h"
#include "interface/ZanInterfaceEngine.h"
#include "interface/ZanLabel.h"
#include "interface/ZanSliderBase.h"
#include "interface/ZanTextInput.h"
#include "platform/Clipboard.h"
#include "platform/EventInjection.h"
#include "platform/Input.h"
#include "shell/ZanGameEngine.h"
#include "support/EpisodePlayer.h"
#include "support/WalkChecks.h"

namespace {

constexpr int32_t ScancodeA = 4, ScancodeV = 25, ScancodeReturn = 40, ScancodeEscape = 41, ScancodeBackspace = 42,
                  ScancodeTab = 43;

struct TKeyName {
  const char* Name;
  int32_t Scancode;
  uint16_t Modifiers;
};
constexpr std::array<TKeyName, 7> KeyNames = {{{"Enter", ScancodeReturn, 0},
                                                {"Escape", ScancodeEscape, 0},
                                                {"Tab", ScancodeTab, 0},
                                                {"Backspace", ScancodeBackspace, 0},
                                                {"Ctrl+A", ScancodeA, plat::InjectCtrl},
                                                {"Ctrl+V", ScancodeV, plat::InjectCtrl},
                                                {"Alt+Enter", ScancodeReturn, plat::InjectAlt}}};

// What the walk types: a name, a word with a Cyrillic letter, one wider than any field, a blank.
constexpr std::array<const char*, 5> Words = {"Ada", "Ab\xD0\x96", "Wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww", " ", "7"};
// What Ctrl+V pastes.
constexpr const char* Clipboard = "Ada Lovelace";

// Frames after a step at least, and at most while a window still opens or closes.
constexpr int32_t SettleFrames = 6, PlaySettleFrames = 30, SettleLimit = 90;
// Of the steps, those that end the program (a new sitting follows).
constexpr int32_t QuitPercent = 2;
// Of the steps, those that press the button and hold it over the next steps; held, at most this
// many keys come before the release.
constexpr int32_t PressPercent = 4, KeysHeld = 2;
// Of the clicks on a button, those doubled: the first click often closes the button's window.
constexpr int32_t DoubleClickPercent = 10;
// Frames between a double click's two clicks: about a tenth of a second.
constexpr int32_t DoubleClickFrames = 6;
// Of the keys pressed, those held: of Enter and Escape where a button answers them, of the others.
constexpr int32_t HeldAnswerPercent = 30, HeldKeyPercent = 8;
// A key held up to a second: the keyboard's delay, then half a second of its repeats.
constexpr int32_t MostRepeats = 15;
// Frames watched at most while the window on top offers the player nothing to do.
constexpr int32_t WatchLimit = 600;
// Frames the window on top stays the same before the first step.
constexpr int32_t StartSettle = 60;
// Of the steps in play while timed words show, those that bring a window over them.
constexpr int32_t CoverPercent = 40;
constexpr std::array<const char*, 3> CoverButtons = {"WGame_BBook", "WGame_BScroll", "WGame_BMenu"};

bool InPlay() {
  if (Game == nullptr) return false;
  const uint8_t state = Game->State;
  return state == game_state::GamePlay || state == game_state::MiniGame || state == game_state::Puzzle2 ||
         state == game_state::Tattoos;
}

TPoint Middle(int32_t left, int32_t top, int32_t width, int32_t height) { return {left + width / 2, top + height / 2}; }

}  // namespace

std::string WalkStep::ToString() const {
  std::ostringstream text;
  switch (Kind) {
    case TKind::Click:
    case TKind::DoubleClick:
      text << (Kind == TKind::Click ? "click " : "dclick ") << Widget;
      if (Row >= 0) text << " row " << Row;
      break;
    case TKind::Key: {
      const auto named = std::find_if(KeyNames.begin(), KeyNames.end(), [&](const TKeyName& k) {
        return k.Scancode == Scancode && k.Modifiers == Modifiers;
      });
      text << "key " << (named != KeyNames.end() ? named->Name : std::to_string(Scancode));
      break;
    }
    case TKind::Type:
      text << "type " << Text;
      break;
    case TKind::Spot:
      text << "spot " << At.X << " " << At.Y;
      break;
    case TKind::Drag:
      text << "drag " << At.X << " " << At.Y << " " << To.X << " " << To.Y;
      break;
    case TKind::Close:
      text << "close";
      break;
    case TKind::Kill:
      text << "kill";
      break;
    case TKind::Press:
    case TKind::Release:
      text << (Kind == TKind::Press ? "press " : "release ");
      if (Widget.empty()) text << At.X << " " << At.Y;
      else text << Widget;
      break;
    case TKind::Hold: {
      WalkStep key = *this;
      key.Kind = TKind::Key;
      text << "hold" << key.ToString().substr(3) << " " << Repeats;
      break;
    }
  }
  return text.str();
}

std::optional<WalkStep> WalkStep::Parse(std::string_view line) {
  while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
  WalkStep step;
  if (line == "close" || line == "kill") {
    step.Kind = line == "close" ? TKind::Close : TKind::Kill;
    return step;
  }
  const size_t blank = line.find(' ');
  if (blank == std::string_view::npos) return std::nullopt;
  const std::string verb(line.substr(0, blank));
  const std::string rest(line.substr(blank + 1));
  std::istringstream numbers(rest);
  if (verb == "click" || verb == "dclick") {
    step.Kind = verb == "click" ? TKind::Click : TKind::DoubleClick;
    const size_t row = rest.find(" row ");
    step.Widget = rest.substr(0, row);
    if (row != std::string::npos && !(std::istringstream(rest.substr(row + 5)) >> step.Row)) return std::nullopt;
  } else if (verb == "key") {
    step.Kind = TKind::Key;
    const auto named = std::find_if(KeyNames.begin(), KeyNames.end(), [&](const TKeyName& k) { return rest == k.Name; });
    if (named != KeyNames.end()) {
      step.Scancode = named->Scancode;
      step.Modifiers = named->Modifiers;
    } else if (!(numbers >> step.Scancode)) {
      return std::nullopt;
    }
  } else if (verb == "hold") {
    // The key as "key" writes it, then the repeats.
    const size_t count = rest.rfind(' ');
    const std::optional<WalkStep> key = Parse("key " + rest.substr(0, count == std::string::npos ? 0 : count));
    if (count == std::string::npos || !key || !(std::istringstream(rest.substr(count + 1)) >> step.Repeats))
      return std::nullopt;
    step.Kind = TKind::Hold;
    step.Scancode = key->Scancode;
    step.Modifiers = key->Modifiers;
  } else if (verb == "type") {
    step.Kind = TKind::Type;
    step.Text = rest;
  } else if (verb == "spot") {
    step.Kind = TKind::Spot;
    if (!(numbers >> step.At.X >> step.At.Y)) return std::nullopt;
  } else if (verb == "drag") {
    step.Kind = TKind::Drag;
    if (!(numbers >> step.At.X >> step.At.Y >> step.To.X >> step.To.Y)) return std::nullopt;
  } else if (verb == "press" || verb == "release") {
    step.Kind = verb == "press" ? TKind::Press : TKind::Release;
    // Two numbers alone are a point; anything else names a control.
    std::string more;
    if (!(numbers >> step.At.X >> step.At.Y) || numbers >> more) {
      step.At = {};
      step.Widget = rest;
    }
  } else {
    return std::nullopt;
  }
  return step;
}

std::string WalkStep::JoinList(const std::vector<WalkStep>& steps) {
  std::string list;
  for (const WalkStep& step : steps) list += (list.empty() ? "" : "; ") + step.ToString();
  return list;
}

std::vector<WalkStep> WalkStep::ParseList(std::string_view list) {
  std::vector<WalkStep> steps;
  while (!list.empty()) {
    const size_t end = std::min(list.find("; "), list.size());
    if (const std::optional<WalkStep> step = Parse(list.substr(0, end))) steps.push_back(*step);
    list.remove_prefix(std::min(end + 2, list.size()));
  }
  return steps;
}

Walker::Walker(EpisodePlayer& player, uint32_t seed)
    : FPlayer(player),
      FSeed(seed),
      FDice(seed),
      FGestureDice(seed),
      FHoldDice(~seed),
      FDoubleDice(seed ^ 0x9E3779B9u),
      FCoverDice(seed ^ 0x5eedc0feu) {
  FRecord.Tell({"seed " + std::to_string(seed), "steps", 0, "", false});
}

void Walker::Begin() {
  FPlayer.Start();
  FirstWindow();
}

void Walker::BeginAt(const std::string& players) {
  FPlayer.StartFrom(players);
  FirstWindow();
}

// The splash screens played out to the first window; keys and clicks reach it a second after,
// and a first start asks the name over the title: the windows left to settle for a second.
void Walker::FirstWindow() {
  FPlayer.RunUntil([&] { return !FPlayer.TopWindow().empty(); }, 2000, "the first window");
  FPlayer.Shell().Frames(70);
  std::string top = FPlayer.TopWindow();
  for (int32_t still = 0, frame = 0; still < StartSettle && frame < WatchLimit; ++frame) {
    FPlayer.Shell().Frames(1);
    still = FPlayer.TopWindow() == top ? still + 1 : 0;
    top = FPlayer.TopWindow();
  }
  Settle();
}

bool Walker::Shown(const TZanInterfaceObject& widget, const TZanForm& window) {
  if (!widget.Visible()) return false;
  for (const TZanForm* form = widget.ParentForm(); form != nullptr; form = form->ParentForm()) {
    if (form == &window) return true;
    if (!form->Visible()) return false;
  }
  return false;
}

bool Walker::TakesPointer(const TZanInterfaceObject& widget) {
  if (dynamic_cast<const TZanTextInput*>(&widget) != nullptr || dynamic_cast<const TZanSliderBase*>(&widget) != nullptr)
    return true;
  const auto pressed = [&] {
    return !widget.OnEvent[size_t(TZanEvent::MouseUp)].empty() || !widget.OnEvent[size_t(TZanEvent::MouseDown)].empty() ||
           !widget.OnDblClick.empty();
  };
  if (const auto* label = dynamic_cast<const TZanLabel*>(&widget)) return label->Enabled && pressed();
  if (dynamic_cast<const TZanGridBase*>(&widget) != nullptr) return pressed();
  return false;
}

std::vector<TZanInterfaceObject*> Walker::ControlsOf(const TZanForm& window) {
  std::vector<TZanInterfaceObject*> controls;
  const TZanInterfaceEngine* engine = window.GetEngine();
  if (engine == nullptr) return controls;
  for (const auto& object : engine->Objects) {
    auto* widget = dynamic_cast<TZanInterfaceObject*>(object.get());
    if (widget == nullptr || widget == &window || widget->Width() <= 0 || widget->Height() <= 0) continue;
    if (TakesPointer(*widget) && Shown(*widget, window)) controls.push_back(widget);
  }
  return controls;
}

std::optional<TPoint> Walker::PressPoint(const TZanInterfaceObject& widget, int32_t row) {
  if (const auto* grid = dynamic_cast<const TZanGrid*>(&widget); grid != nullptr && row >= 0) {
    if (row >= grid->VisibleRows() || grid->RowsHeight <= 0) return std::nullopt;
    const int32_t top = widget.AbsTop() + grid->BorderWidth + (grid->FixedRow() ? grid->RowsHeight + grid->DivisorHeight : 0);
    return TPoint{widget.AbsLeft() + widget.Width() / 2, top + row * grid->RowsHeight + grid->RowsHeight / 2};
  }
  const auto* label = dynamic_cast<const TZanLabel*>(&widget);
  const TPoint middle = Middle(widget.AbsLeft(), widget.AbsTop(), widget.Width(), widget.Height());
  if (label == nullptr || label->InsideForClick(middle.X, middle.Y)) return middle;
  // A polygon's button: the point of a coarse grid over it nearest its middle.
  std::optional<TPoint> best;
  int64_t bestDistance = 0;
  for (int32_t y = widget.AbsTop(); y < widget.AbsTop() + widget.Height(); y += 4)
    for (int32_t x = widget.AbsLeft(); x < widget.AbsLeft() + widget.Width(); x += 4) {
      if (!label->InsideForClick(x, y)) continue;
      const int64_t distance = int64_t(x - middle.X) * (x - middle.X) + int64_t(y - middle.Y) * (y - middle.Y);
      if (!best || distance < bestDistance) best = TPoint{x, y}, bestDistance = distance;
    }
  return best;
}

TZanTextInput* Walker::FocusedInput(const TZanForm& window) {
  for (TZanInterfaceObject* control : ControlsOf(window))
    if (auto* input = dynamic_cast<TZanTextInput*>(control); input != nullptr && input->Focused()) return input;
  return nullptr;
}

WalkStep Walker::ChooseKey(bool typing) {
  WalkStep step;
  step.Kind = WalkStep::TKind::Key;
  const int32_t roll = Below(100);
  const TKeyName* key = nullptr;
  if (typing) {
    if (roll < 35) {
      step.Kind = WalkStep::TKind::Type;
      step.Text = Words[size_t(Below(int32_t(Words.size())))];
      return step;
    }
    key = roll < 60 ? &KeyNames[0] : roll < 70 ? &KeyNames[1] : roll < 78 ? &KeyNames[2] : roll < 84 ? &KeyNames[3]
        : roll < 91 ? &KeyNames[4] : roll < 98 ? &KeyNames[5] : &KeyNames[6];
  } else {
    key = roll < 45 ? &KeyNames[0] : roll < 90 ? &KeyNames[1] : roll < 95 ? &KeyNames[2] : &KeyNames[6];
  }
  step.Scancode = key->Scancode;
  step.Modifiers = key->Modifiers;
  return HeldNowAndThen(step);
}

// Now and then a key is held for up to a second, most often Enter or Escape where a button
// answers to it: its repeats must not go on into the window under the one it closed.
WalkStep Walker::HeldNowAndThen(WalkStep step) {
  const TZanForm* top = FPlayer.Shell().Engine().InterfaceEngine->GetTopModal();
  const uint16_t vk = step.Scancode == ScancodeReturn ? plat::VkReturn : plat::VkEscape;
  const bool answers = (step.Scancode == ScancodeReturn || step.Scancode == ScancodeEscape) && step.Modifiers == 0 &&
                       top != nullptr && top->TakesKey(vk);
  if (int32_t(FHoldDice() % 100) >= (answers ? HeldAnswerPercent : HeldKeyPercent)) return step;
  step.Kind = WalkStep::TKind::Hold;
  step.Repeats = 1 + int32_t(FHoldDice() % MostRepeats);
  return step;
}

// Where a player's eye goes in play: the scene's entries, the search's things, the puzzle's
// cells, the scroll's tiles.
std::vector<TPoint> Walker::HotSpots() {
  std::vector<TPoint> spots;
  if (Game == nullptr) return spots;
  const std::string scene = EpisodePlayer::CurrentSceneID();
  for (const TScene& candidate : Game->Scenes) {
    if (candidate.ID != scene) continue;
    for (const TLevelItem& entry : candidate.Items)
      if (entry.Visible == 1) spots.push_back(EpisodePlayer::ClickPoint(entry));
  }
  for (const TMiniGamePict& layer : Game->Level.HOPictures)
    if (layer.Visible && layer.SceneIndex == Game->CurrentScene)
      spots.push_back(Middle(layer.Left, layer.Top, layer.Width, layer.Height));
  if (Game->State == game_state::Puzzle2) {
    const TPuzzle2& puzzle = Game->Puzzle2;
    for (int32_t c = 0; c < puzzle2::GridCols(puzzle); ++c)
      for (int32_t r = 0; r < puzzle2::GridRows(puzzle); ++r) {
        const TPoint corner = puzzle2::CellPosition(puzzle, c, r);
        spots.push_back(Middle(corner.X, corner.Y, puzzle.CellWidth, puzzle.CellHeight));
      }
  }
  for (const TWordPic& tile : Game->Level.WordPics) spots.push_back({tile.PosX, tile.PosY});
  return spots;
}

// An item of the inventory carried onto a hot spot, the panel opened first at the bottom edge.
std::optional<WalkStep> Walker::ChooseDrag() {
  if (Game == nullptr || Game->Player.Items.empty()) return std::nullopt;
  const std::vector<TPoint> spots = HotSpots();
  if (spots.empty()) return std::nullopt;
  const TLevelItem& item = *Game->Player.Items[size_t(Below(int32_t(Game->Player.Items.size())))];
  WalkStep step;
  step.Kind = WalkStep::TKind::Drag;
  step.At = {item.PicturePos.X + item.PanelPictureSize.X / 2, item.PicturePos.Y + item.PanelPictureSize.Y / 2};
  step.To = spots[size_t(Below(int32_t(spots.size())))];
  return step;
}

// A press held over the next steps: on a control of the window on top, on one of its texts (a
// question's words), or in play on a hot spot.
WalkStep Walker::ChoosePress(const TZanForm& top, const std::vector<TZanInterfaceObject*>& controls, bool play) {
  WalkStep step;
  step.Kind = WalkStep::TKind::Press;
  if (play && Chance(50)) {
    const std::vector<TPoint> spots = HotSpots();
    if (!spots.empty()) {
      step.At = spots[size_t(Below(int32_t(spots.size())))];
      return step;
    }
  }
  std::vector<const TZanInterfaceObject*> texts;
  for (const auto& object : FPlayer.Shell().Engine().InterfaceEngine->Objects) {
    const auto* label = dynamic_cast<const TZanLabel*>(object.get());
    if (label != nullptr && label->Width() > 0 && label->Height() > 0 && !label->Caption().empty() &&
        !TakesPointer(*label) && Shown(*label, top))
      texts.push_back(label);
  }
  if (!texts.empty() && (controls.empty() || Chance(30))) {
    step.Widget = texts[size_t(Below(int32_t(texts.size())))]->Name();
  } else if (!controls.empty()) {
    step.Widget = controls[size_t(Below(int32_t(controls.size())))]->Name();
  } else {
    return ChooseKey(false);
  }
  return step;
}

// Held, the button stays down over a key or two, then comes up: over the control pressed (its
// window may be gone), over another control of the window now on top, or in play over a spot.
WalkStep Walker::ChooseWhileHeld() {
  const TZanForm* top = FPlayer.Shell().Engine().InterfaceEngine->GetTopModal();
  if (FStepsHeld < KeysHeld && Chance(50)) return ChooseKey(top != nullptr && FocusedInput(*top) != nullptr);
  WalkStep step = *FHeld;
  step.Kind = WalkStep::TKind::Release;
  std::vector<TZanInterfaceObject*> controls;
  if (top != nullptr) controls = ControlsOf(*top);
  std::erase_if(controls, [&](const TZanInterfaceObject* c) { return std::find(Avoid.begin(), Avoid.end(), c->Name()) != Avoid.end(); });
  const int32_t roll = Below(100);
  if (roll < 40) return step;
  if (!controls.empty() && roll < 85) {
    step.Widget = controls[size_t(Below(int32_t(controls.size())))]->Name();
    return step;
  }
  const std::vector<TPoint> spots = InPlay() ? HotSpots() : std::vector<TPoint>{};
  if (!spots.empty()) {
    step.Widget.clear();
    step.At = spots[size_t(Below(int32_t(spots.size())))];
  }
  return step;
}

// A window over the words on play's screen: Escape's pause, or a button of play's window that
// brings one (the book, the scroll, the Menu's pause).
std::optional<WalkStep> Walker::ChooseCover(const std::vector<TZanInterfaceObject*>& controls) {
  if (WalkChecks::TimedWordsShown(FPlayer.Shell().Engine()).empty() || int32_t(FCoverDice() % 100) >= CoverPercent)
    return std::nullopt;
  std::vector<WalkStep> covers(1);
  covers[0].Scancode = ScancodeEscape;
  for (const TZanInterfaceObject* control : controls)
    if (std::find(CoverButtons.begin(), CoverButtons.end(), control->Name()) != CoverButtons.end()) {
      covers.emplace_back();
      covers.back().Kind = WalkStep::TKind::Click;
      covers.back().Widget = control->Name();
    }
  return covers[FCoverDice() % covers.size()];
}

std::optional<TPoint> Walker::PointOf(const WalkStep& step) {
  if (step.Widget.empty()) return step.At;
  const auto* widget =
      dynamic_cast<const TZanInterfaceObject*>(FPlayer.Shell().Engine().InterfaceEngine->GetObjectByName(step.Widget));
  return widget != nullptr ? PressPoint(*widget, step.Row) : std::nullopt;
}

WalkStep Walker::Choose() {
  if (FHeld) return ChooseWhileHeld();
  // Now and then the player ends the program: by the window's close, or it is killed.
  if (Chance(QuitPercent)) {
    WalkStep step;
    step.Kind = Chance(50) ? WalkStep::TKind::Close : WalkStep::TKind::Kill;
    return step;
  }
  TZanInterfaceEngine& ui = *FPlayer.Shell().Engine().InterfaceEngine;
  const TZanForm* top = ui.GetTopModal();
  std::vector<TZanInterfaceObject*> controls;
  if (top != nullptr) controls = ControlsOf(*top);
  controls.erase(std::remove_if(controls.begin(), controls.end(),
                                [&](const TZanInterfaceObject* c) {
                                  return std::find(Avoid.begin(), Avoid.end(), c->Name()) != Avoid.end();
                                }),
                 controls.end());
  const bool typing = top != nullptr && FocusedInput(*top) != nullptr;
  const bool play = InPlay() && top != nullptr && top->Name() == "WGame";
  if (play)
    if (std::optional<WalkStep> cover = ChooseCover(controls)) return *cover;
  if (top != nullptr && int32_t(FGestureDice() % 100) < PressPercent) return ChoosePress(*top, controls, play);
  const int32_t roll = Below(100);
  if (typing && roll < 55) return ChooseKey(true);
  // In play the eye goes to the scene, the more so with something in hand.
  if (play && roll < (Game->ItemInHand != nullptr ? 85 : 65)) {
    if (Chance(25))
      if (std::optional<WalkStep> drag = ChooseDrag()) return *drag;
    const std::vector<TPoint> spots = HotSpots();
    if (!spots.empty()) {
      WalkStep step;
      step.Kind = WalkStep::TKind::Spot;
      step.At = spots[size_t(Below(int32_t(spots.size())))];
      return step;
    }
  }
  if (controls.empty() || roll >= (play ? 90 : 85)) return ChooseKey(false);
  WalkStep step;
  step.Kind = WalkStep::TKind::Click;
  const TZanInterfaceObject& control = *controls[size_t(Below(int32_t(controls.size())))];
  step.Widget = control.Name();
  // A list is pressed on one of its rows, now and then twice; so is a button.
  if (const auto* grid = dynamic_cast<const TZanGrid*>(&control); grid != nullptr && grid->VisibleRows() > 0) {
    step.Row = Below(grid->VisibleRows());
    if (!grid->OnDblClick.empty() && Chance(30)) step.Kind = WalkStep::TKind::DoubleClick;
  } else if (dynamic_cast<const TZanLabel*>(&control) != nullptr && int32_t(FDoubleDice() % 100) < DoubleClickPercent) {
    step.Kind = WalkStep::TKind::DoubleClick;
  }
  return step;
}

void Walker::Settle() {
  ShellHarness& shell = FPlayer.Shell();
  TZanInterfaceEngine& ui = *shell.Engine().InterfaceEngine;
  // In play things fly, fade and walk: most of a second for them to land.
  shell.Frames(InPlay() ? PlaySettleFrames : SettleFrames);
  for (int32_t frame = 0; frame < SettleLimit && !shell.Engine().Terminated(); ++frame) {
    const TZanForm* top = ui.GetTopModal();
    const bool moving = ui.TransitionForm() != nullptr || (top != nullptr && (top->OpeningRunning() || top->ClosingRunning()));
    if (!moving) break;
    shell.Frames(1);
  }
  // A card or a loading screen the player can only watch.
  for (int32_t frame = 0; frame < WatchLimit && !shell.Engine().Terminated(); ++frame) {
    const TZanForm* top = ui.GetTopModal();
    if (top == nullptr || !ControlsOf(*top).empty() || top->TakesKey(plat::VkReturn) || top->TakesKey(plat::VkEscape) || InPlay()) break;
    shell.Frames(1);
  }
}

void Walker::Take(const WalkStep& step) {
  FSteps.push_back(step);
  FRecord.Step(step.ToString());
  ShellHarness& shell = FPlayer.Shell();
  if (FHeld) ++FStepsHeld;
  switch (step.Kind) {
    case WalkStep::TKind::Click:
    case WalkStep::TKind::DoubleClick: {
      const auto* widget =
          dynamic_cast<const TZanInterfaceObject*>(shell.Engine().InterfaceEngine->GetObjectByName(step.Widget));
      const std::optional<TPoint> at = widget != nullptr ? PressPoint(*widget, step.Row) : std::nullopt;
      if (!at) {
        ADD_FAILURE() << "walk: no control " << step.ToString().substr(step.ToString().find(' ') + 1) << " to press\n  "
                      << FPlayer.Describe();
        return;
      }
      FPlayer.MoveTo(*at);
      shell.Click(at->X, at->Y);
      if (step.Kind == WalkStep::TKind::Click) break;
      // The second click a moment after the first, which may have closed the window it was on.
      shell.Frames(DoubleClickFrames);
      if (!shell.Engine().Terminated()) shell.SecondClick(at->X, at->Y);
      break;
    }
    case WalkStep::TKind::Key:
      if (step.Modifiers == plat::InjectCtrl && step.Scancode == ScancodeV) plat::SetClipboardText(Clipboard);
      shell.Key(step.Scancode, step.Modifiers);
      break;
    case WalkStep::TKind::Hold:
      if (step.Modifiers == plat::InjectCtrl && step.Scancode == ScancodeV) plat::SetClipboardText(Clipboard);
      shell.HoldKey(step.Scancode, step.Repeats, step.Modifiers);
      break;
    case WalkStep::TKind::Type:
      shell.TypeKeys(step.Text);
      break;
    case WalkStep::TKind::Close:
      shell.CloseWindow();
      break;
    case WalkStep::TKind::Kill:
      StartAgain(true);
      return;
    case WalkStep::TKind::Spot:
      FPlayer.MoveTo(step.At);
      shell.Click(step.At.X, step.At.Y);
      break;
    case WalkStep::TKind::Drag: {
      // The panel slides up under a pointer at the bottom edge.
      FPlayer.MoveTo({step.At.X, 596});
      shell.Frames(40);
      FPlayer.MoveTo(step.At);
      shell.Press(step.At.X, step.At.Y);
      constexpr int32_t Moves = 6;
      for (int32_t k = 1; k <= Moves && !shell.Engine().Terminated(); ++k) {
        FPlayer.MoveTo({step.At.X + (step.To.X - step.At.X) * k / Moves, step.At.Y + (step.To.Y - step.At.Y) * k / Moves});
        shell.Frames(1);
      }
      if (!shell.Engine().Terminated()) shell.Release(step.To.X, step.To.Y);
      break;
    }
    case WalkStep::TKind::Press:
    case WalkStep::TKind::Release: {
      const std::optional<TPoint> at = PointOf(step);
      if (!at) {
        ADD_FAILURE() << "walk: no control " << step.Widget << " for \"" << step.ToString() << "\"\n  " << FPlayer.Describe();
        return;
      }
      if (step.Kind == WalkStep::TKind::Press) {
        FPlayer.MoveTo(*at);
        shell.Press(at->X, at->Y);
        FHeld = step;
        FHeld->At = *at;
        FStepsHeld = 0;
        break;
      }
      // Moved there with the button down, from where it went down.
      const TPoint from = FHeld ? FHeld->At : *at;
      constexpr int32_t Moves = 4;
      for (int32_t k = 1; k <= Moves && !shell.Engine().Terminated(); ++k) {
        FPlayer.MoveTo({from.X + (at->X - from.X) * k / Moves, from.Y + (at->Y - from.Y) * k / Moves});
        shell.Frames(1);
      }
      if (!shell.Engine().Terminated()) shell.Release(at->X, at->Y);
      FHeld.reset();
      break;
    }
  }
  if (!shell.Engine().Terminated()) Settle();
  if (FPlayer.Shell().Engine().Terminated()) StartAgain(false);
}

void Walker::StartAgain(bool killed) {
  ++FRestarts;
  FHeld.reset();
  if (Restart) Restart(killed);
  else FPlayer.Restart(killed);
  FirstWindow();
}
