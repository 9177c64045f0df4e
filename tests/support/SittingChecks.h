// What a player chose and the game kept, followed through a walk step by step, and check (g)
// after every start of the program on the same preference folder, however the sitting before
// ended (the title's Quit, the window's close, a killed process):
//   the players and the current player are those the player's presses left: the name typed at
//   the first start, New's and Rename's OK with the name typed, Delete's on the row pressed, Done
//   or a double click on the row pressed (or on the row the list opened on, the current one);
//   the options are the ones last confirmed: the display mode the player last chose (Alt+Enter,
//   or the options window's OK over its full-screen box), the colour depth and the volumes that
//   OK took;
//   nothing solved is unsolved: the episode and the scenes complete the player's journey had
//   won, saved or not, when the sitting before ended (the book's pages follow from them: an
//   episode's start gives them);
//   no message answered before a save comes back in a later sitting, but one the player asks for
//   again (a puzzle's rules by the hint button, the letters found by opening the scroll).
// Within a sitting the players and the options are checked after every step: the list and the
// current player are the ones the presses left; the display, depth and volumes in force are the
// ones last confirmed, and an open options window shows them.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

class EpisodePlayer;
struct WalkStep;

class SittingChecks {
public:
  explicit SittingChecks(EpisodePlayer& player) : FPlayer(player) {}

  // Before each step; the first call takes what the game starts with as chosen.
  void Before();
  // acted: the handlers the step called (lower case); restarted: the step ended the program and
  // the walk started it again. One line a fault.
  std::vector<std::string> After(const WalkStep& step, const std::vector<std::string>& acted, bool restarted);

private:
  struct TOptions {
    bool FullScreen = false;
    int32_t Bits = 32;
    int32_t Music = 0, Sound = 0;
    bool operator==(const TOptions&) const = default;
    std::string ToString() const;
  };
  // The players as the player's presses made them: the names in the list's order, the one chosen
  // and the row the list shows chosen.
  struct TPlayers {
    std::vector<std::string> Names;
    std::string Chosen, Highlighted;
  };
  struct TJourney {
    int32_t Episode = 0;
    std::set<int32_t> Complete;
  };

  TOptions InForce() const;
  std::string CurrentPlayer() const;
  static std::vector<std::string> HeldPlayers();
  std::map<std::string, std::string> MessagesUp() const;
  std::string PlayersFileBytes() const;
  void FollowOptions(const WalkStep& step, const std::vector<std::string>& acted);
  void FollowPlayers(const WalkStep& step, const std::vector<std::string>& acted);
  void FollowNames(const std::vector<std::string>& acted);
  void CheckPlayers(std::vector<std::string>& faults) const;
  void FollowJourney(const std::vector<std::string>& acted);
  void FollowMessages(const WalkStep& step, bool saved, std::vector<std::string>& faults);
  void CheckOptions(std::vector<std::string>& faults) const;
  void CheckStart(std::vector<std::string>& faults);

  EpisodePlayer& FPlayer;
  bool FBegun = false;
  TPlayers FPlayers;
  // The players and the current one as the last step left them.
  std::vector<std::string> FPlayersSeen;
  std::string FCurrentSeen;
  // Read before each step: the list's rows shown, first shown first, whether it was open, and
  // what each name box held.
  std::vector<std::string> FRowsBefore;
  bool FListOpenBefore = false;
  std::map<std::string, std::string> FTypedBefore;
  TOptions FConfirmed;
  // The options window as the player left it: open, and its two display boxes.
  bool FOptionsOpen = false, FFullScreenBox = false, FColourBox = true;
  std::map<int32_t, TJourney> FJourneys;  // by player id, as the game last held it
  std::string FFileBefore;
  std::map<std::string, std::string> FMessagesBefore;  // window: text
  // Message texts answered in this sitting, those a save followed, those of sittings before,
  // and those shown twice in one sitting (a message the game repeats by design).
  std::set<std::string> FAnsweredNow, FAnsweredSaved, FAnsweredBefore, FRepeated;
  std::map<std::string, int32_t> FShownNow;
  std::map<std::string, std::string> FShownIn;  // message text: the scene it last showed in
};
