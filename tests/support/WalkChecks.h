// What holds for every window after every step of a walk, read from the live widget tree:
//   (a) no two visible controls that take the pointer overlap, in one window;
//   (b) a message or notice leaves only by the player's own answer in its window, and a notice
//       inside a window does not stay on through a change of the view it tells about;
//   (c) a key press acts once: one control's handler, one text input, or the state's own;
//   (d) every line of every visible caption lies inside its box, letters top to bottom;
//   (e) a caption that names the player names the current one;
//   (f) nothing of play stays over a screen that is not play (the held item).
// (b) and (c) need what was so before the step: Before records it, After compares. While a step
// runs the checks count the handlers it calls, by wrapping the game's handler table.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

class EpisodePlayer;
class TZanForm;
class TZanGameEngine;
class TZanSurfaceEngine;
struct WalkStep;

class WalkChecks {
public:
  explicit WalkChecks(EpisodePlayer& player) : FPlayer(player) {}

  void Before(const WalkStep& step);
  // One line a fault; empty when everything holds.
  std::vector<std::string> After(const WalkStep& step);

  // Each check of one shown window, for the census and the checks' own tests as well.
  static std::vector<std::string> CaptionsOutside(const TZanForm& window, const TZanSurfaceEngine& surfaces);
  static std::vector<std::string> Overlaps(const TZanForm& window);
  // The messages and notices up: windows of the stack and frames shown in them.
  static std::set<std::string> NoticesUp(const TZanGameEngine& engine);

private:
  void Spy();
  std::map<std::string, std::string> InputTexts();
  std::set<std::string> ViewOf(const std::string& window);
  std::vector<std::string> StackNames();

  EpisodePlayer& FPlayer;
  bool FListening = false;
  int32_t FDepth = 0;
  std::vector<std::string> FActed;  // handlers the step called, outermost only
  std::string FTopBefore;
  std::set<std::string> FNoticesBefore;
  std::map<std::string, std::set<std::string>> FViewsBefore;  // a notice's window: its frames shown
  std::map<std::string, std::string> FTextsBefore;
  std::vector<std::string> FStackBefore;
};
