// What holds for every window after every step of a walk, read from the live widget tree:
//   (a) no two visible controls that take the pointer overlap, in one window;
//   (b) a message or notice leaves only by the player's own answer in its window, and a notice
//       inside a window does not stay on through a change of the view it tells about;
//   (c) a key press acts once: one control's handler, one text input, or the state's own; a held
//       key's repeats act on nothing once its press opened or closed a window;
//   (d) every line of every visible caption lies inside its box, letters top to bottom;
//   (e) a caption that names the player names the current one;
//   (f) nothing of play stays over a screen that is not play: the held item, the captions, the
//       hover labels, the task list;
//   (g) what the player chose outlasts the sitting (SittingChecks.h), and the players, the one
//       playing and the options in force are the ones the player's presses left;
//   (h) what a player owns (a player, a saved journey, the score table) goes only by a press of
//       the button that says so, never by Enter or Escape at its question;
//   (i) no two players of the list read alike;
//   (j) only the window on top since the press held over the steps holds a press, and a release
//       makes only the control it was pressed on act, that window on top throughout: a control
//       does not act on a release whose press it did not take, nor keep a press with the button
//       up, hidden, greyed, or after its window closed or was covered;
//   (k) the program ends only on a step that asks for it: a press of Quit, the window's close, a
//       kill;
//   (l) a double click's second press acts only in the window and state its first press went
//       to: once the first click closed that window, opened another or changed the state, the
//       second reaches neither a control nor the state's own handler;
//   (m) timed words on play's screen (the top caption's strip, the scene's caption with its end to
//       come) that a window came over by a key or by its button show again once play is back on
//       top, in the same scene, with the time they had left: covered, they are held, not spent;
//   (n) timed words on play's screen do not stay past their time with play on top: the strip,
//       and the scene's caption when its words are timed (not a dialogue's), show only with a
//       time that ends them, and words whose times were cleared while they showed go by the end
//       last read.
// (b), (c), (g), (h), (j), (l) and (m) need what was so before the step: Before records it, After
// compares; (n) keeps the ends it read after the step before.
// While a step runs the checks count the handlers it calls, by wrapping the game's handler
// table; a step that ended the program is checked as a start, (g) and (k) alone.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/Geometry.h"
#include "support/SittingChecks.h"

class EpisodePlayer;
class TZanForm;
class TZanGameEngine;
class TZanInterfaceObject;
class TZanSurfaceEngine;
struct WalkStep;

class WalkChecks {
public:
  explicit WalkChecks(EpisodePlayer& player) : FPlayer(player), FSittings(player) {}

  void Before(const WalkStep& step);
  // One line a fault; empty when everything holds.
  std::vector<std::string> After(const WalkStep& step);

  // Each check of one shown window, for the census and the checks' own tests as well.
  static std::vector<std::string> CaptionsOutside(const TZanForm& window, const TZanSurfaceEngine& surfaces);
  static std::vector<std::string> Overlaps(const TZanForm& window);
  // The messages and notices up: windows of the stack and frames shown in them.
  static std::set<std::string> NoticesUp(const TZanGameEngine& engine);
  // Play's own panels shown (or waiting for their end) while the window on top is not play's.
  static std::vector<std::string> PlayLeftOver(const TZanGameEngine& engine, const std::string& top);
  // Pairs of the players whose names read alike.
  static std::vector<std::string> NamesAlike();
  // Timed words on screen while play is on top: the widget, its words and the ms they have left.
  struct TShownWords {
    std::string Widget;
    std::string Text;
    int32_t LeftMs = 0;
  };
  static std::vector<TShownWords> TimedWordsShown(const TZanGameEngine& engine);
  // Whether the widget holds a press or a drag.
  static bool HoldsPress(const TZanInterfaceObject& widget);
  // Whether a press of the button asks the program to end (a Quit).
  static bool EndsTheProgram(const std::string& button);

private:
  void Spy();
  std::map<std::string, std::string> InputTexts();
  std::set<std::string> ViewOf(const std::string& window);
  std::vector<std::string> StackNames();

  void CheckOwnedThings(const WalkStep& step, const std::string& clicked, std::vector<std::string>& faults);
  // The control a click, or a press and its release on one control with its window on top
  // throughout, clicked; empty for any other step.
  std::string Clicked(const WalkStep& step) const;
  // The control of the window on top that took a press given at a point, as the live tree holds
  // it; empty when the press went to no control.
  std::string ControlPressedAt(TPoint at) const;
  void FollowPress(const WalkStep& step);
  void CheckPresses(const WalkStep& step, const std::string& clicked, std::vector<std::string>& faults);
  void CheckCoveredWords(const WalkStep& step, std::vector<std::string>& faults);
  void CheckWordsEnd(std::vector<std::string>& faults);
  std::vector<std::string> PlayerNames();
  bool EndAsked(const WalkStep& step) const;

  EpisodePlayer& FPlayer;
  SittingChecks FSittings;
  bool FListening = false;
  int32_t FDepth = 0;
  std::vector<std::string> FActed;  // handlers the step called, outermost only
  std::vector<std::string> FActedBy;  // for each, the widget whose script it ran from, if any
  // The press held over the steps, from its step to its release: the control it went to, the
  // window on top and the stack when it went down; broken once the stack changed.
  struct THeldPress {
    std::string Step;
    std::string Control;  // the control named, or the one that took a press at a point
    std::string Window;
    std::vector<std::string> Stack;
    bool Broken = false;
  };
  std::optional<THeldPress> FHeld;
  // Handlers a held key's repeats called after the windows had changed in the step.
  std::vector<std::string> FActedByStrayRepeats;
  // Handlers, the state's press handlers among them, a double click's second press called after
  // the windows or the state had changed since its first.
  std::vector<std::string> FActedBySecondPress;
  uint32_t FStackChangesBefore = 0;
  uint8_t FStateBefore = 0;
  // Read as a double click's second press begins: its first click closed or covered the window
  // on top before the step, or changed the state.
  bool FFirstClickLeftItsWindow = false;
  std::string FTopBefore;
  std::set<std::string> FNoticesBefore;
  std::map<std::string, std::set<std::string>> FViewsBefore;  // a notice's window: its frames shown
  std::map<std::string, std::string> FTextsBefore;
  std::vector<std::string> FStackBefore;
  std::vector<std::string> FPlayersBefore;
  // (m) The words shown as the step began and its start on the clock; the words a window came
  // over, with the least they had left under it, till play is back on top.
  struct TCoveredWords {
    std::vector<TShownWords> Words;  // when covered, LeftMs is the least they had left then
    int32_t Scene = -1;
    uint8_t State = 0;
    std::string Step;  // the step the window came by
  };
  TCoveredWords FWordsBefore;
  // (n) The words on play's screen after the last step, by widget, and the end last read for them.
  struct TWordsEnd {
    std::string Text;
    uint32_t EndMs = 0;  // a reading of the frame's tick
  };
  std::map<std::string, TWordsEnd> FWordsEnds;
  uint32_t FStepStartMs = 0;
  std::optional<TCoveredWords> FCovered;
};
