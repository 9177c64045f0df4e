#include "support/SittingChecks.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>

#include "core/TextConv.h"
#include "core/ZanPropertyHolder.h"
#include "core/ZanVariant.h"
#include "game/GameStates.h"
#include "game/MainGame.h"
#include "interface/ZanForm.h"
#include "interface/ZanGrid.h"
#include "interface/ZanInterfaceEngine.h"
#include "interface/ZanResourceStrings.h"
#include "platform/EventInjection.h"
#include "shell/MainUnit.h"
#include "shell/PlayerNames.h"
#include "shell/ZanGameEngine.h"
#include "support/EpisodePlayer.h"
#include "support/Walker.h"

namespace {

constexpr int32_t ScancodeReturn = 40;

// The windows that tell the player something in play and wait for the answer, with the label
// that holds what they say.
constexpr std::array<std::pair<const char*, const char*>, 2> MessageWindows = {
    {{"WMessageWindow", "WMessageWindow_LText"}, {"WNewTask", "WNewTask_LText"}}};

// The handlers that start the journey again from nothing: what was solved goes with them.
constexpr std::array<const char*, 2> NewJourney = {"wplaynewgame_bplay_mouseup", "woncemoreplay_bok_mouseup"};

// The players list and the window that holds it.
constexpr const char* PlayersList = "WChangePlayer_GPlayers";
constexpr const char* PlayersWindow = "WChangePlayer";
// The name boxes, each with the handler of the OK that takes its name.
constexpr const char* FirstNameBox = "WYourName_EYourName";
constexpr const char* NewNameBox = "WNewPlayer_ENewPlayer";
constexpr const char* RenameBox = "WRenamePlayer_EPlayerName";
constexpr std::array<std::pair<const char*, const char*>, 3> NameBoxes = {{{"wyourname_bok_mouseup", FirstNameBox},
                                                                           {"wnewplayer_bok_mouseup", NewNameBox},
                                                                           {"wrenameplayer_bok_mouseup", RenameBox}}};

bool Acted(const std::vector<std::string>& acted, const char* handler) {
  return std::find(acted.begin(), acted.end(), handler) != acted.end();
}

std::string Text(const TZanInterfaceEngine& ui, const std::string& widget, const char* property) {
  return VarToStr(ui.GetObjectValue(widget, property));
}

bool Shown(const TZanInterfaceEngine& ui, const std::string& window) {
  const auto* form = dynamic_cast<const TZanForm*>(ui.GetObjectByName(window));
  if (form == nullptr || !form->Visible()) return false;
  const auto& stack = ui.ModalList();
  return std::find(stack.begin(), stack.end(), form) != stack.end();
}

const TZanGrid* ListOf(const TZanInterfaceEngine& ui) {
  return dynamic_cast<const TZanGrid*>(ui.GetObjectByName(PlayersList));
}

// The text of the list's rows shown, as drawn: the first shown first.
std::vector<std::string> RowsShown(const TZanGrid& list) {
  std::vector<std::string> rows;
  const size_t columns = size_t(std::max(1, list.ColumnCount()));
  for (int32_t r = 0; r < list.VisibleRows(); ++r) {
    const size_t cell = size_t(list.TopRow() + r) * columns;
    rows.push_back(cell < list.Cells().size() ? Utf16ToUtf8(list.Cells()[cell].DisplayText) : std::string());
  }
  return rows;
}

// Whether a name other than the one at except reads like this one: such a name is refused.
bool TakenBy(const std::vector<std::string>& names, const std::string& name, size_t except) {
  for (size_t i = 0; i < names.size(); ++i)
    if (i != except && player_names::ReadAlike(names[i], name)) return true;
  return false;
}

template <class T>
std::string Listed(const std::set<T>& values) {
  std::string text;
  for (const T& v : values) {
    if constexpr (std::is_same_v<T, std::string>) text += (text.empty() ? "" : ", ") + v;
    else text += (text.empty() ? "" : " ") + std::to_string(v);
  }
  return "{" + text + "}";
}

// Whether text is pattern with a number written in place of each "#1" and "#2" of it.
bool FilledIn(const std::string& pattern, const std::string& text) {
  size_t t = 0;
  for (size_t p = 0; p < pattern.size();) {
    if (pattern.compare(p, 2, "#1") == 0 || pattern.compare(p, 2, "#2") == 0) {
      const size_t number = t;
      while (t < text.size() && text[t] >= '0' && text[t] <= '9') ++t;
      if (t == number) return false;
      p += 2;
    } else if (t < text.size() && text[t] == pattern[p]) {
      ++p, ++t;
    } else {
      return false;
    }
  }
  return t == text.size();
}

// The scroll tells how many letters of its word are found every time it opens while a tile is
// off its slot, in the first two episodes, and nothing of it is kept: opening the scroll asks for
// the count as the hint button asks for a puzzle's rules. The count is the game's "Svitok1" with
// the two numbers in it, or "Svitok2" once every letter is found, and it shows over the scroll.
bool ScrollsCount(const TZanInterfaceEngine& ui, const std::string& text) {
  if (Game == nullptr || Game->State != game_state::Tattoos) return false;
  const auto* strings = dynamic_cast<const TZanResourceStrings*>(ui.GetObjectByName("RSGameConstants"));
  if (strings == nullptr) return false;
  const std::string some = Utf16ToUtf8(strings->GetString("Svitok1"));
  const std::string all = Utf16ToUtf8(strings->GetString("Svitok2"));
  return (!some.empty() && FilledIn(some, text)) || (!all.empty() && text == all);
}

std::string InOrder(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "\"" : ", \"") + name + "\"";
  return "{" + text + "}";
}

}  // namespace

std::string SittingChecks::TOptions::ToString() const {
  return std::string(FullScreen ? "full screen" : "a window") + ", " + std::to_string(Bits) + " bits, music " +
         std::to_string(Music) + ", sound " + std::to_string(Sound);
}

SittingChecks::TOptions SittingChecks::InForce() const {
  const TZanGameEngine& engine = FPlayer.Shell().Engine();
  return {engine.FullScreenMode, engine.BitsPerPixel, MusicVolume, SoundVolume};
}

std::string SittingChecks::CurrentPlayer() const {
  if (PlayersHolder == nullptr || PlayersHolder->Current < 0) return "";
  return PlayersHolder->FindStateByIndex(PlayersHolder->Current);
}

std::vector<std::string> SittingChecks::HeldPlayers() {
  std::vector<std::string> names;
  const TZanXMLTag* states = PlayersHolder != nullptr ? PlayersHolder->States().GetTag(0) : nullptr;
  for (int32_t i = 0; states != nullptr && i < states->TagCount(); ++i)
    names.push_back(PlayersHolder->FindStateByIndex(i));
  return names;
}

std::map<std::string, std::string> SittingChecks::MessagesUp() const {
  std::map<std::string, std::string> up;
  const TZanInterfaceEngine& ui = *FPlayer.Shell().Engine().InterfaceEngine;
  for (const auto& [window, label] : MessageWindows)
    if (Shown(ui, window)) up[window] = Text(ui, label, "Caption");
  return up;
}

std::string SittingChecks::PlayersFileBytes() const {
  std::ifstream file(FPlayer.Shell().PrefDir() + "Players.dat", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void SittingChecks::Before() {
  const bool first = !FBegun;
  if (first) {
    FBegun = true;
    FConfirmed = InForce();
    FollowJourney({});
  }
  // The players as the last step left them, changed since by no step of the walk (a round of
  // new players the soak makes between steps): the presses follow on from what the game holds.
  if (first || HeldPlayers() != FPlayersSeen || CurrentPlayer() != FCurrentSeen)
    FPlayers = {HeldPlayers(), CurrentPlayer(), CurrentPlayer()};
  FFileBefore = PlayersFileBytes();
  FMessagesBefore = MessagesUp();
  const TZanInterfaceEngine& ui = *FPlayer.Shell().Engine().InterfaceEngine;
  const TZanGrid* list = ListOf(ui);
  FRowsBefore = list != nullptr ? RowsShown(*list) : std::vector<std::string>{};
  FListOpenBefore = Shown(ui, PlayersWindow);
  for (const auto& [handler, box] : NameBoxes) FTypedBefore[box] = Text(ui, box, "Caption");
}

// The list opens on the current player. A press on a row shows that row chosen; Done, or a
// double click, chooses it. Delete takes that row out; when it was the current player, the one
// before it becomes current, or the first when there is none before.
void SittingChecks::FollowPlayers(const WalkStep& step, const std::vector<std::string>& acted) {
  const TZanInterfaceEngine& ui = *FPlayer.Shell().Engine().InterfaceEngine;
  TPlayers& players = FPlayers;
  if (!FListOpenBefore && Shown(ui, PlayersWindow)) players.Highlighted = players.Chosen;
  const TZanGrid* list = ListOf(ui);
  if (step.Widget == PlayersList && step.Row >= 0 && size_t(step.Row) < FRowsBefore.size()) {
    players.Highlighted = FRowsBefore[size_t(step.Row)];
  } else if (list != nullptr && list->LinkedSlider() != nullptr && step.Widget == list->LinkedObjectName()) {
    // The list's scroll bar moves its cursor as far as the bar takes it: to the row it shows.
    list->GetSelectedText(players.Highlighted);
  }
  if (Acted(acted, "wchangeplayer_bdone_mouseup") || Acted(acted, "wchangeplayer_gplayers_dblclick"))
    players.Chosen = players.Highlighted;
  FollowNames(acted);
  if (Acted(acted, "wdelete_bok_mouseup")) {
    const auto gone = std::find(players.Names.begin(), players.Names.end(), players.Highlighted);
    if (gone != players.Names.end()) {
      const bool current = *gone == players.Chosen;
      const auto next = players.Names.erase(gone);
      if (current)
        players.Chosen = players.Names.empty()           ? ""
                         : next == players.Names.begin() ? players.Names.front()
                                                         : *(next - 1);
    }
    players.Highlighted = players.Chosen;
  }
}

// A name typed is kept tidied, and refused when nothing of it is left or it reads like another
// player's: the first player's and New's become the current player, Rename's renames the row the
// list shows chosen.
void SittingChecks::FollowNames(const std::vector<std::string>& acted) {
  TPlayers& players = FPlayers;
  for (const auto& [handler, box] : NameBoxes) {
    if (!Acted(acted, handler)) continue;
    const std::string name = player_names::Tidy(FTypedBefore[box]);
    if (name.empty()) continue;
    if (box != RenameBox) {
      if (TakenBy(players.Names, name, players.Names.size())) continue;
      players.Names.push_back(name);
      players.Chosen = players.Highlighted = name;
      continue;
    }
    const auto renamed = std::find(players.Names.begin(), players.Names.end(), players.Highlighted);
    if (renamed == players.Names.end() || *renamed == name ||
        TakenBy(players.Names, name, size_t(renamed - players.Names.begin())))
      continue;
    if (players.Chosen == *renamed) players.Chosen = name;
    *renamed = players.Highlighted = name;
  }
}

void SittingChecks::CheckPlayers(std::vector<std::string>& faults) const {
  const std::string player = CurrentPlayer();
  if (player != FPlayers.Chosen)
    faults.push_back("(g) the current player is \"" + player + "\"; the player last chosen is \"" + FPlayers.Chosen +
                     "\"");
  const std::vector<std::string> held = HeldPlayers();
  if (held != FPlayers.Names)
    faults.push_back("(g) the players are " + InOrder(held) + "; the player's presses left " + InOrder(FPlayers.Names));
}

// The display mode follows Alt+Enter at once; the options window's boxes start as what is in
// force, follow the player's clicks and a switch made while the window is open, and OK takes
// them with the volumes of the sliders. Cancel takes nothing.
void SittingChecks::FollowOptions(const WalkStep& step, const std::vector<std::string>& acted) {
  const TZanInterfaceEngine& ui = *FPlayer.Shell().Engine().InterfaceEngine;
  // A held Alt+Enter switches once.
  if ((step.Kind == WalkStep::TKind::Key || step.Kind == WalkStep::TKind::Hold) && step.Scancode == ScancodeReturn &&
      step.Modifiers == plat::InjectAlt) {
    FConfirmed.FullScreen = !FConfirmed.FullScreen;
    FFullScreenBox = FConfirmed.FullScreen;
  }
  // Each click turns a box over: a double click twice.
  for (const std::string& handler : acted) {
    if (handler == "woptions_cbfullscreen_mouseup") FFullScreenBox = !FFullScreenBox;
    if (handler == "woptions_cb32bitcolor_mouseup") FColourBox = !FColourBox;
  }
  if (Acted(acted, "woptions_bok_mouseup")) {
    FConfirmed.FullScreen = FFullScreenBox;
    FConfirmed.Bits = FColourBox ? 32 : 16;
    FConfirmed.Music = std::atoi(Text(ui, "WOptions_SMusicVolume", "Position").c_str());
    FConfirmed.Sound = std::atoi(Text(ui, "WOptions_SSoundVolume", "Position").c_str());
  }
  const bool open = Shown(ui, "WOptions");
  if (open && !FOptionsOpen) {
    FFullScreenBox = FConfirmed.FullScreen;
    FColourBox = FConfirmed.Bits == 32;
  }
  FOptionsOpen = open;
}

// What the current player's journey has won, as the game holds it after the step, saved or not:
// the program may end at any moment after a win. A tester's run from the selection window keeps
// nothing of its play by design.
void SittingChecks::FollowJourney(const std::vector<std::string>& acted) {
  if (Game == nullptr || PlayersHolder == nullptr || FPlayer.Shell().Engine().PlayersFileHeld) return;
  const bool anew = std::any_of(NewJourney.begin(), NewJourney.end(), [&](const char* h) { return Acted(acted, h); });
  if (anew) FJourneys.erase(Game->Player.Id);
  // Over another episode's scenes the game keeps no lists; the record keeps its own.
  if (PlayersHolder->Current < 0 || (!Game->Scenes.empty() && Game->ScenesEpisode != Game->Player.Episode)) return;
  TJourney& journey = FJourneys[Game->Player.Id];
  journey.Episode = Game->Player.Episode;
  journey.Complete = {Game->ScenesComplete.begin(), Game->ScenesComplete.end()};
}

// A message gone since the step began was answered; one that comes back after a save followed
// its answer, in a later sitting, is a fault unless the player asked for it (the hint button
// tells a puzzle's rules again, the scroll its letters found), it belongs to a screen not yet
// solved, which starts afresh (a search's lessons), or the game shows it twice in one sitting.
void SittingChecks::FollowMessages(const WalkStep& step, bool saved, std::vector<std::string>& faults) {
  const bool asked = (step.Kind == WalkStep::TKind::Click || step.Kind == WalkStep::TKind::DoubleClick) &&
                     step.Widget == "WGame_BHint";
  const std::string scene = EpisodePlayer::CurrentSceneID();
  const int32_t index = Game != nullptr && !scene.empty() ? Game->GetSceneByID(scene) : -1;
  const bool unsolved = index >= 0 && Game->Scenes[size_t(index)].Complete == 0;
  const std::map<std::string, std::string> up = MessagesUp();
  const TZanInterfaceEngine& ui = *FPlayer.Shell().Engine().InterfaceEngine;
  for (const auto& [window, text] : FMessagesBefore) {
    const auto now = up.find(window);
    if (now == up.end() || now->second != text) FAnsweredNow.insert(text);
  }
  for (const auto& [window, text] : up) {
    const auto before = FMessagesBefore.find(window);
    if (before != FMessagesBefore.end() && before->second == text) continue;
    if (++FShownNow[text] > 1) FRepeated.insert(text);
    const bool afresh = unsolved && FShownIn[text] == scene;
    FShownIn[text] = scene;
    if (!asked && !afresh && !ScrollsCount(ui, text) && FAnsweredBefore.count(text) != 0 && FRepeated.count(text) == 0)
      faults.push_back("(g) " + window + " says again what was answered in a sitting before: \"" + text + "\"");
  }
  if (saved) {
    FAnsweredSaved.insert(FAnsweredNow.begin(), FAnsweredNow.end());
    FAnsweredNow.clear();
  }
}

void SittingChecks::CheckOptions(std::vector<std::string>& faults) const {
  const TOptions now = InForce();
  const TZanInterfaceEngine& ui = *FPlayer.Shell().Engine().InterfaceEngine;
  if (FOptionsOpen) {
    // The window shows what is in force, or what the player set in it since.
    const bool full = Text(ui, "WOptions_CBFullScreen", "Checked") == "True";
    const bool colour = Text(ui, "WOptions_CB32bitColor", "Checked") == "True";
    const bool colourOpen = Text(ui, "WOptions_CB32bitColor", "Enabled") == "True";
    if (full != FFullScreenBox || colour != FColourBox || colourOpen != now.FullScreen)
      faults.push_back(std::string("(g) the options window shows ") + (full ? "full screen" : "a window") + ", " +
                       (colour ? "" : "no ") + "32-bit colour" + (colourOpen ? "" : " greyed") + " over " +
                       now.ToString() + "; the player left it at " + (FFullScreenBox ? "full screen" : "a window") +
                       ", " + (FColourBox ? "" : "no ") + "32-bit colour");
    return;
  }
  if (!(now == FConfirmed))
    faults.push_back("(g) the options in force are " + now.ToString() + "; the player last confirmed " +
                     FConfirmed.ToString());
}

// A new sitting begins with what the sittings before chose and kept.
void SittingChecks::CheckStart(std::vector<std::string>& faults) {
  const std::string player = CurrentPlayer();
  if (player != FPlayers.Chosen)
    faults.push_back("(g) the program starts with the player \"" + player + "\"; the player last chosen is \"" +
                     FPlayers.Chosen + "\"");
  if (const std::vector<std::string> held = HeldPlayers(); held != FPlayers.Names)
    faults.push_back("(g) the program starts with the players " + InOrder(held) + "; the sittings before left " +
                     InOrder(FPlayers.Names));
  FPlayers.Highlighted = FPlayers.Chosen;
  const TOptions now = InForce();
  if (!(now == FConfirmed))
    faults.push_back("(g) the program starts with " + now.ToString() + "; the player last confirmed " +
                     FConfirmed.ToString());
  if (Game != nullptr && PlayersHolder != nullptr && PlayersHolder->Current >= 0) {
    const auto kept = FJourneys.find(Game->Player.Id);
    if (kept != FJourneys.end()) {
      const TJourney& was = kept->second;
      const std::set<int32_t> complete(Game->ScenesComplete.begin(), Game->ScenesComplete.end());
      const bool lost = Game->Player.Episode < was.Episode ||
                        (Game->Player.Episode == was.Episode &&
                         !std::includes(complete.begin(), complete.end(), was.Complete.begin(), was.Complete.end()));
      if (lost)
        faults.push_back("(g) \"" + player + "\" starts at episode " + std::to_string(Game->Player.Episode) +
                         ", scenes complete " + Listed(complete) + "; the player had won episode " +
                         std::to_string(was.Episode) + ", scenes complete " + Listed(was.Complete));
    }
  }
  FAnsweredBefore.insert(FAnsweredSaved.begin(), FAnsweredSaved.end());
  FAnsweredNow.clear();
  FShownNow.clear();
  FOptionsOpen = false;
}

std::vector<std::string> SittingChecks::After(const WalkStep& step, const std::vector<std::string>& acted,
                                              bool restarted) {
  std::vector<std::string> faults;
  if (restarted) {
    CheckStart(faults);
    FPlayersSeen = HeldPlayers();
    FCurrentSeen = CurrentPlayer();
    FMessagesBefore.clear();
    FollowMessages(step, false, faults);
    return faults;
  }
  const bool saved = PlayersFileBytes() != FFileBefore;
  FollowOptions(step, acted);
  FollowJourney(acted);
  FollowMessages(step, saved, faults);
  FollowPlayers(step, acted);
  CheckPlayers(faults);
  FPlayersSeen = HeldPlayers();
  FCurrentSeen = CurrentPlayer();
  CheckOptions(faults);
  return faults;
}
