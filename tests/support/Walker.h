// A walk through the generated game by real input: from a seed, each step one action a player
// has at that moment (a visible, enabled control of the window on top; keys and typing into the
// focused text input, a key down and up with each letter's text; Escape, Enter, Alt+Enter; in
// play a hot spot, an inventory item dragged onto one; now and then the end of the program, by
// the window's close or as a killed process; now and then the button pressed on a control, a
// text or a hot spot and held across keys, then released over a control or a spot; now and then
// a double click on a list's row or on a button, whose first click may close its window), given
// through SDL events on EpisodePlayer's harness and followed by the frames that let it take
// effect. A program that ended is started again on the same preference folder, a new sitting. A
// step is written as a line of its own ("click WTitle_BPlay", "dclick WChangePlayer_GPlayers
// row 1", "dclick WDelete_BOk", "key Ctrl+A", "type Ada", "spot 412 300", "drag 400 560 412
// 300", "close", "kill", "press WDelete_LText", "release WDelete_BOk", "press 412 300"), so a
// walk printed by a failure replays from that list, without the seed, with WalkStep::ParseList.
// A key is now and then held ("hold Enter 20": its down, 20 repeats as a keyboard sends them with
// the frames between, its up), above all Enter and Escape at a question. While timed words show
// in play, a window is often brought over them: the pause by Escape or Menu, the book, the scroll.
//
//   EpisodePlayer player(GLOAM_GAME_FOLDER "/", false);
//   Walker walker(player, 7);
//   walker.Begin();                       // or BeginAt(a saved players file)
//   for (int i = 0; i < 200; ++i) walker.Take(walker.Choose());
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "core/Geometry.h"
#include "support/WalkRecord.h"

class EpisodePlayer;
class TZanForm;
class TZanInterfaceObject;
class TZanTextInput;

struct WalkStep {
  // Close: the window's close button; Kill: the process ended with nothing of its own shutdown.
  // Press: the left button goes down and stays down through the steps up to the Release.
  // Hold: a key held, its repeats, its release.
  enum class TKind { Click, DoubleClick, Key, Type, Spot, Drag, Close, Kill, Press, Release, Hold };
  TKind Kind = TKind::Key;
  // Click, Press, Release: the control, pressed at its middle (or the nearest point it takes);
  // Press and Release without one: At.
  std::string Widget;
  int32_t Row = -1;    // Click, DoubleClick: a list's row shown, counted from the first shown
  int32_t Scancode = 0;
  uint16_t Modifiers = 0;  // plat::Inject* bits
  std::string Text;        // Type
  TPoint At, To;           // Spot, Press, Release: At; Drag: from At to To
  int32_t Repeats = 0;     // Hold: the key's repeats

  std::string ToString() const;
  static std::optional<WalkStep> Parse(std::string_view line);
  // Steps joined by "; " and split again.
  static std::string JoinList(const std::vector<WalkStep>& steps);
  static std::vector<WalkStep> ParseList(std::string_view list);
};

class Walker {
public:
  Walker(EpisodePlayer& player, uint32_t seed);

  // The first start, up to the first window taking input.
  void Begin();
  // The same, on a preference folder holding the players file a game saved there.
  void BeginAt(const std::string& players);
  // One action the player has now, drawn from the walk's own generator.
  WalkStep Choose();
  // The action given as SDL events, then the frames it needs to settle; a program ended (by the
  // title's Quit, the window's close or a kill) is started again on the same preference folder.
  void Take(const WalkStep& step);

  // Controls the walk never presses: a way past a known fault to the faults behind it.
  std::vector<std::string> Avoid;

  // What starts the program again after it ended (killed: without its own shutdown); the
  // walker's own start when empty. The walker waits for the first window after it either way.
  std::function<void(bool killed)> Restart;
  // The program started again after it ended, through Restart, and its first window waited for
  // until it takes input, as after a step that ends it.
  void StartAgain(bool killed);

  const std::vector<WalkStep>& Steps() const { return FSteps; }
  // The steps as a process that dies inside one tells them; who walks is the owner's to say.
  WalkRecord& Record() { return FRecord; }
  int32_t Restarts() const { return FRestarts; }
  uint32_t Seed() const { return FSeed; }

  // The controls of a shown form that take the pointer, the form's visible frames included:
  // what a player sees and can press. Shared with the checks.
  static std::vector<TZanInterfaceObject*> ControlsOf(const TZanForm& window);
  static bool TakesPointer(const TZanInterfaceObject& widget);
  // Visible, and so is every frame between it and the window.
  static bool Shown(const TZanInterfaceObject& widget, const TZanForm& window);
  // The point a click on the control lands on: a list's row shown when row is 0 or more.
  static std::optional<TPoint> PressPoint(const TZanInterfaceObject& widget, int32_t row = -1);
  static TZanTextInput* FocusedInput(const TZanForm& window);

private:
  int32_t Below(int32_t count) { return count <= 1 ? 0 : int32_t(FDice() % uint32_t(count)); }
  bool Chance(int32_t percent) { return Below(100) < percent; }
  WalkStep ChooseKey(bool typing);
  WalkStep HeldNowAndThen(WalkStep step);
  std::vector<TPoint> HotSpots();
  std::optional<WalkStep> ChooseDrag();
  WalkStep ChoosePress(const TZanForm& top, const std::vector<TZanInterfaceObject*>& controls, bool play);
  WalkStep ChooseWhileHeld();
  std::optional<WalkStep> ChooseCover(const std::vector<TZanInterfaceObject*>& controls);
  // Where a press or a release lands: its control's press point, else At.
  std::optional<TPoint> PointOf(const WalkStep& step);
  void Settle();
  void FirstWindow();

  EpisodePlayer& FPlayer;
  uint32_t FSeed;
  std::mt19937 FDice;
  // Whether a press is held is drawn apart, so a walk runs as before up to its first press.
  std::mt19937 FGestureDice;
  std::optional<WalkStep> FHeld;  // the press whose release is to come
  int32_t FStepsHeld = 0;
  // Whether a key is held, and how long, is drawn from a die of its own: holding changes none of
  // the walk's other choices, so a walk that meets a fault of a held key walks the same way with
  // the key only pressed.
  std::mt19937 FHoldDice;
  // Whether a button's click is doubled, likewise.
  std::mt19937 FDoubleDice;
  // Whether a window is brought over words on screen, and which, from a die of its own, drawn
  // only while they show: a walk that meets none walks as before.
  std::mt19937 FCoverDice;
  std::vector<WalkStep> FSteps;
  WalkRecord FRecord;
  int32_t FRestarts = 0;
};
