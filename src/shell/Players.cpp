// Players: named profiles in Players.dat, one state of PlayersHolder each; the holder's current
// state is the current player. Names are kept as UTF-8, tidied to the one rule of PlayerNames.h;
// a new name is refused when it reads like a player's already there.
#include <cstdint>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <variant>

#include "core/MemoryStream.h"
#include "core/Numbers.h"
#include "core/SavedValues.h"
#include "core/SettingsCheck.h"
#include "core/TextConv.h"
#include "core/TextUtils.h"
#include "core/ZanLogEngine.h"
#include "core/ZanParser.h"
#include "core/ZanPropertyHolder.h"
#include "game/MainGame.h"
#include "game/scene/PlayerProgressKeys.h"
#include "interface/ZanEdit.h"
#include "interface/ZanGrid.h"
#include "interface/ZanInterfaceEngine.h"
#include "interface/ZanResourceStrings.h"
#include "platform/AtomicFile.h"
#include "platform/Paths.h"
#include "shell/MainUnit.h"
#include "shell/OnlineScore.h"
#include "shell/PlayerNames.h"
#include "shell/SavedFiles.h"
#include "shell/ShellHandlers.h"

namespace shell_handlers {

namespace {

// options.cfg's next id: the first player gets 1, and each new one the next.
constexpr TSavedRange NextIdRange{1, INT32_MAX, 1};
// Far beyond any real list of players (a player's whole record is a few kilobytes), and small
// enough that reading it never holds the window for long.
constexpr uintmax_t MaxPlayersFileBytes = 2 * 1024 * 1024;

// The document again with only the records that read whole, the current one followed to its
// new place (the first when it was lost); "" when none did.
std::string WholeRecordsText(std::string_view text, const TSettingsCheck& check) {
  if (check.WholeRecords.empty()) return {};
  TZanParser document;
  TMemoryStream stream(text);
  document.LoadFromStream(stream);
  int32_t current = 0;
  if (const TZanXMLTag* root = document.GetTag(0)) {
    if (const TZanParserAttribute* attribute = root->GetAttributeByName("CurrentState")) {
      const std::optional<int32_t> old = ParseInt32(Trim(attribute->Value()));
      for (size_t i = 0; old && i < check.WholeRecords.size(); ++i)
        if (check.WholeRecords[i].Index == *old) current = static_cast<int32_t>(i);
    }
  }
  std::string kept = "<" + check.RootName + " CurrentState=\"" + IntToStr(current) + "\">\r\n";
  for (const TSettingsRecord& record : check.WholeRecords)
    kept.append(text.substr(record.Begin, record.End - record.Begin)).append("\r\n");
  return kept + "</" + check.RootName + ">\r\n";
}

}  // namespace

std::string PlayersPath(const TZanGameEngine& window) { return window.CurrentPrefDir + saved_files::Players; }

namespace {

std::string FolderOf(const std::string& path) { return path.substr(0, path.find_last_of('/') + 1); }

// The players file of the preference folder: the one this run already reads and writes there,
// else the spelling it is found by, or Players.dat itself when there is none of any spelling.
// Once known it stays the run's file, so a spelling beside it is never written over.
const std::string& FindPlayersFile(TZanGameEngine& window) {
  std::string& known = window.PlayersFilePath;
  const std::string own = plat::ResolveFolders(PlayersPath(window));
  if (!known.empty() && FolderOf(known) == FolderOf(own)) return known;
  const std::string found = plat::ResolvePath(PlayersPath(window));
  known = plat::FileExists(found) ? found : own;
  return known;
}

}  // namespace

// The edit's text tidied to the name rule; nullopt when nothing of a name is left, which every
// name window refuses. A player who pressed OK on nothing is told why nothing happened, when
// the content has the window that says it.
std::optional<std::string> TypedName(const TZanGameEngine& window, const std::string& edit) {
  const TZanVariant value = window.InterfaceEngine->GetObjectValue(edit, "Caption");
  const std::string* text = std::get_if<std::string>(&value);
  std::string name = text != nullptr ? player_names::Tidy(*text) : std::string();
  if (!name.empty()) return name;
  if (window.InterfaceEngine->GetObjectByName("WNameEmpty") != nullptr) window.InterfaceEngine->ShowModal("WNameEmpty");
  return std::nullopt;
}

// The boxes that take a name; their rule is the shell's, set on them once they are loaded.
void KeepNameBoxesToTheRule(TZanInterfaceEngine& widgets) {
  static const std::string refused = player_names::RefusedCodePageBytes();
  for (const char* box : {"WYourName_EYourName", "WNewPlayer_ENewPlayer", "WRenamePlayer_EPlayerName",
                          "WPlayerComments_EYourName"}) {
    if (auto* edit = dynamic_cast<TZanEdit*>(widgets.GetObjectByName(box))) edit->SetForbiddenChars(refused);
  }
}

namespace {

void ClearEdit(TZanGameEngine& window, const std::string& edit) {
  window.InterfaceEngine->SetObjectProperty(edit, "Caption", "");
}

// Whether a player other than the one at except has a name that reads like this one.
bool NameTaken(const std::string& name, int32_t except = -1) {
  const TZanXMLTag* states = PlayersHolder->States().GetTag(0);
  for (int32_t i = 0; states != nullptr && i < states->TagCount(); ++i) {
    const TZanParserAttribute* held = states->GetTag(i)->GetAttributeByName("Name");
    if (i != except && held != nullptr && player_names::ReadAlike(held->Value(), name)) return true;
  }
  return false;
}

// A name already taken is refused with a word why, in every window that offers a new name.
bool RefusedAsTaken(TZanGameEngine& window, const std::string& name, int32_t except = -1) {
  if (!NameTaken(name, except)) return false;
  window.InterfaceEngine->ShowModal("WNameExist");
  return true;
}

// The game keeps its own copy of the current player's name, and the title's greeting and the
// share window read that copy; a new player, a rename or a change of player changes only the
// holder. Every path that changes the current player or its name ends here, so every screen
// names the player who will play and be saved. The score service's place and name were told of
// the player it was last asked about: the score table must not list them for this one.
void ShowCurrentPlayer(TZanGameEngine& window) {
  const TZanPropertyHolder& players = *PlayersHolder;
  const std::string name = players.Current >= 0 ? players.FindStateByIndex(players.Current) : std::string();
  if (Game != nullptr) {
    Game->Player.Name = UnitsOf(name);
    Game->Player.OnlineName.clear();
  }
  if (OnlineScore != nullptr) OnlineScore->Place = 0;
  window.UpdateTitleForPlayer();
}

// The next player id of options.cfg as the game hands ids out: never below the first one.
int32_t NextPlayerId(const std::string& where) {
  return SavedInteger(where, "\"Player_id\"", OptionsHolder->GetInteger("Player_id", -1), NextIdRange,
                      OptionsHolder->FindProperty("Player_id") != nullptr);
}

// The new player takes the next id of options.cfg, which then grows by one while it can: past
// the last id it stays there rather than turn negative.
void AddPlayer(TZanGameEngine& window, const std::string& name) {
  TZanPropertyHolder& players = *PlayersHolder;
  players.StartDocument();
  players.AddState(name);
  players.SelectStateByName(name);
  players.SetDefault();
  const int32_t id = NextPlayerId("TZanGameEngine.AddPlayer");
  players.SetInteger("Player_id", id, -1);
  window.SavePlayersFile();
  OptionsHolder->SetInteger("Player_id", id < INT32_MAX ? id + 1 : id, -1);
}

std::string SelectedPlayer(const TZanGameEngine& window) {
  std::string name;
  if (window.PlayersGrid != nullptr) window.PlayersGrid->GetSelectedText(name);
  return name;
}

// The list shows a record's values as selecting that player reads them, a value written twice
// by its later copy and one the game never writes as the game takes it, so what is shown is
// what is played.
TPlayerInfo InfoOf(const TZanXMLTag& state) {
  const auto value = [&state](const char* key) {
    return player_progress::SavedValueIn(*PlayersHolder, state, key, "TZanGameEngine.FillPlayersGrid");
  };
  TPlayerInfo info;
  if (const TZanParserAttribute* name = state.GetAttributeByName("Name")) info.Name = name->Value();
  if (const std::optional<int32_t> episode = value("CurrentEpisod")) info.Progress = IntToStr(*episode);
  if (const std::optional<int32_t> level = value("CurrentLevel"))
    info.Progress += "-" + IntToStr(static_cast<int64_t>(*level) + 1);
  info.Score = IntToStr(value("CurrentScore").value_or(0));
  info.Coins = IntToStr(value("TotalCoins").value_or(0));
  return info;
}

void WYourName_BOk_MouseUp(TZanGameEngine& window) {
  Guarded("WYourName_BOk_MouseUp", [&] {
    const std::optional<std::string> name = TypedName(window, "WYourName_EYourName");
    if (!name || NameTaken(*name)) return;
    AddPlayer(window, *name);
    window.SaveOptions();
    window.LoadPlayer();
    window.InterfaceEngine->HideTopModal();
    window.FillPlayersGrid();
    ShowCurrentPlayer(window);
  });
}

void WNewPlayer_BOk_MouseUp(TZanGameEngine& window) {
  Guarded("WNewPlayer_BOk_MouseUp", [&] {
    const std::optional<std::string> name = TypedName(window, "WNewPlayer_ENewPlayer");
    if (!name || RefusedAsTaken(window, *name)) return;
    PlayersHolder->SaveCurrentState();
    AddPlayer(window, *name);
    window.LoadPlayer();
    window.SaveOptions();
    window.InterfaceEngine->HideTopModal();
    window.FillPlayersGrid();
    ShowCurrentPlayer(window);
  });
}

void WNameExist_BOk_MouseUp(TZanGameEngine& window) {
  Guarded("WNameExist_BOk_MouseUp", [&] {
    if (window.InterfaceEngine->TopModalName() == "WNameExist") window.InterfaceEngine->HideTopModal();
  });
}

void WChangePlayer_GPlayers_MouseDown(TZanGameEngine& window) {
  Guarded("WChangePlayer_GPlayers_MouseDown", [&] {
    if (window.PlayersGrid == nullptr) return;
    const std::string name = SelectedPlayer(window);
    for (const TPlayerInfo& info : window.PlayerInfos) {
      if (info.Name != name) continue;
      window.InterfaceEngine->SetObjectProperty("WChangePlayer_LLevelCount", "Caption", info.Progress);
      window.InterfaceEngine->SetObjectProperty("WChangePlayer_LMoneyCount", "Caption", info.Coins);
      return;
    }
  });
}

// The choice is written at once: the next start plays the player chosen, however this run
// ends, and the saves of this run go to that player's record.
void WChangePlayer_BDone_MouseUp(TZanGameEngine& window) {
  Guarded("WChangePlayer_BDone_MouseUp", [&] {
    PlayersHolder->SelectStateByName(SelectedPlayer(window));
    window.SavePlayersFile();
    window.LoadPlayer();
    ShowCurrentPlayer(window);
  });
}

// Cancel leaves the row the player pointed at unchosen, but a player made, renamed or deleted in
// the list stays so: the title names whoever the list left current.
void WChangePlayer_BCancel_MouseUp(TZanGameEngine& window) {
  Guarded("WChangePlayer_BCancel_MouseUp", [&] { ShowCurrentPlayer(window); });
}

void WChangePlayer_BNew_MouseUp(TZanGameEngine& window) {
  Guarded("WChangePlayer_BNew_MouseUp", [&] { ClearEdit(window, "WNewPlayer_ENewPlayer"); });
}

void WChangePlayer_BRename_MouseUp(TZanGameEngine& window) {
  ClearEdit(window, "WRenamePlayer_EPlayerName");
  window.InterfaceEngine->ShowModal("WRenamePlayer");
}

void WChangePlayer_BDelete_MouseUp(TZanGameEngine& window) {
  if (!SelectedPlayer(window).empty()) window.InterfaceEngine->ShowModal("WDelete");
}

void WRenamePlayer_BOk_MouseUp(TZanGameEngine& window) {
  Guarded("WRenamePlayer_BOk_MouseUp", [&] {
    const std::string oldName = SelectedPlayer(window);
    const std::optional<std::string> newName = TypedName(window, "WRenamePlayer_EPlayerName");
    if (!newName) return;
    if (*newName == oldName) {
      window.InterfaceEngine->HideTopModal();
      return;
    }
    // The player may write their own name anew, in other letter case or blanks.
    if (RefusedAsTaken(window, *newName, PlayersHolder->FindStateByName(oldName))) return;
    PlayersHolder->RenameStateByName(oldName, *newName);
    window.SavePlayersFile();
    ShowCurrentPlayer(window);
    window.InterfaceEngine->HideTopModal();
    const int32_t position = window.PlayersGrid != nullptr ? window.PlayersGrid->Position() : -1;
    window.FillPlayersGrid();
    if (window.PlayersGrid != nullptr) window.PlayersGrid->SetPosition(position);
    WChangePlayer_GPlayers_MouseDown(window);
  });
}

// Deleting the current player leaves the holder on another one (or none): the game and the
// title follow it at once, so progress is never judged or cleared on the wrong player. The row
// chosen is found by its name exactly: a file from before the name rule may hold two names that
// read alike, and the first of them is not always the one chosen.
void WDelete_BOk_MouseUp(TZanGameEngine& window) {
  Guarded("WDelete_BOk_MouseUp", [&] {
    TZanPropertyHolder& players = *PlayersHolder;
    const std::string name = SelectedPlayer(window);
    if (players.FindStateByName(name) >= 0) players.DeleteState(name);
    if (players.Current < 0 && players.States().TagCount() > 0 && players.States().GetTag(0)->TagCount() > 0)
      players.SelectStateByIndex(0);
    window.SavePlayersFile();
    window.FillPlayersGrid();
    window.InterfaceEngine->HideTopModal();
    window.LoadPlayer();
    ShowCurrentPlayer(window);
    if (players.Current < 0) ShowYourNamePrompt(window);
  });
}

}  // namespace

void ShowYourNamePrompt(TZanGameEngine& window) {
  window.InterfaceEngine->ShowModal("WYourName");
  ClearEdit(window, "WYourName_EYourName");
}

}  // namespace shell_handlers

using namespace shell_handlers;

void TZanGameEngine::RegisterPlayersHandlers() {
  Publish(*this, SHELL_HANDLER(WYourName_BOk_MouseUp));
  Publish(*this, SHELL_HANDLER(WNewPlayer_BOk_MouseUp));
  Publish(*this, SHELL_HANDLER(WRenamePlayer_BOk_MouseUp));
  Publish(*this, SHELL_HANDLER(WDelete_BOk_MouseUp));
  Publish(*this, SHELL_HANDLER(WNameExist_BOk_MouseUp));
  Publish(*this, SHELL_HANDLER(WChangePlayer_BDone_MouseUp));
  Publish(*this, "WChangePlayer_GPlayers_DblClick", WChangePlayer_BDone_MouseUp);
  Publish(*this, SHELL_HANDLER(WChangePlayer_BCancel_MouseUp));
  Publish(*this, SHELL_HANDLER(WChangePlayer_BNew_MouseUp));
  Publish(*this, SHELL_HANDLER(WChangePlayer_BRename_MouseUp));
  Publish(*this, SHELL_HANDLER(WChangePlayer_BDelete_MouseUp));
  Publish(*this, SHELL_HANDLER(WChangePlayer_GPlayers_MouseDown));
}

void TZanGameEngine::SavePlayer(const std::string&, bool headerOnly) {
  LastSaveKeptProgress = false;
  Guarded("SavePlayer", [&] {
    if (Game == nullptr || PlayersHolder == nullptr) return;
    const bool recorded = Game->SavePlayersProgress(headerOnly ? 1 : 0);
    LastSaveKeptProgress = SavePlayersFile() && recorded;
  });
}

// The progress reader leaves the player's id alone, while every save writes it: the id is
// taken from the record here, or the first save would put 0 in its place.
void TZanGameEngine::LoadPlayer() {
  Guarded("LoadPlayer", [&] {
    if (Game == nullptr) return;
    Game->LoadPlayersProgress();
    if (PlayersHolder != nullptr && PlayersHolder->FindProperty("Player_id") != nullptr)
      Game->Player.Id = player_progress::SavedValueOf(*PlayersHolder, "Player_id", "TZanGameEngine.LoadPlayer");
    LogEngine().AddHint("TZanGameEngine.LoadPlayers - Done");
  });
}

// A new game over the current player keeps whether the game was ever won, the id and the
// chosen difficulty.
void TZanGameEngine::ClearGamePlayer() {
  Guarded("ClearGamePlayer", [&] {
    TZanPropertyHolder& players = *PlayersHolder;
    const auto value = [&players](const char* key) {
      return player_progress::SavedValueOf(players, key, "TZanGameEngine.ClearGamePlayer");
    };
    const int32_t winGame = value("WinGame");
    const int32_t id = value("Player_id");
    const int32_t difficulty = value("Difficulty");
    players.SetDefault();
    players.SetInteger("WinGame", winGame, -1);
    players.SetInteger("Player_id", id, -1);
    players.SetInteger("Difficulty", difficulty, -1);
    SavePlayersFile();
    Game->LoadPlayersProgress();
  });
}

void TZanGameEngine::UpdateTitleForPlayer() {
  try {
    if (Game == nullptr || InterfaceEngine == nullptr) return;
    const std::string name = BytesOf(Game->Player.Name);
    if (auto* values = dynamic_cast<TZanResourceStrings*>(InterfaceEngine->GetObjectByName("RSValues"))) {
      if (values->IndexOfKey("PlayerName") < 0) values->SetOrAddString("PlayerName:");
      values->SetString("PlayerName", Utf8ToUtf16(name));
    }
    SetFlag(*this, "WTitle_LWelcome", "Visible", !name.empty());
    const bool unlocked =
        Game->Player.Episode > 1 ||
        (PlayersHolder != nullptr && PlayersHolder->Current >= 0 && PlayersHolder->FindProperty("WinGame") != nullptr &&
         player_progress::SavedValueOf(*PlayersHolder, "WinGame", "TZanGameEngine.UpdateTitleForPlayer") == 1);
    SetFlag(*this, "WTitle_BPlayMovie", "Enabled", unlocked);
    SetFlag(*this, "WTitle_BStatistics", "Enabled", unlocked);
    SetFlag(*this, "WTitle_LChain1", "Visible", !unlocked);
    SetFlag(*this, "WTitle_LChain2", "Visible", !unlocked);
    SetFlag(*this, "WTitle_LLockOnUltimate", "Visible", false);
  } catch (...) {
    // The title's texts are decoration: a failure leaves them as they were.
  }
}

void TZanGameEngine::FillPlayersGrid() {
  Guarded("FillPlayersGrid", [&] {
    PlayerInfos.clear();
    if (PlayersGrid != nullptr) PlayersGrid->ClearRows();
    const TZanXMLTag* states = PlayersHolder->StatesAsHeld();
    if (states != nullptr) {
      for (const auto& state : states->Tags()) PlayerInfos.push_back(InfoOf(*state));
    }
    if (PlayersGrid == nullptr) return;
    for (const TPlayerInfo& info : PlayerInfos) PlayersGrid->SetAddCells("Text=\"" + EncodeEntities(info.Name) + "\";");
    PlayersGrid->SetPosition(PlayersHolder->Current);
    WChangePlayer_GPlayers_MouseDown(*this);
  });
}

// A holder with no document yet (no player was ever made) has nothing to save: an empty file
// would read as a damaged one at the next start.
bool TZanGameEngine::SavePlayersFile() {
  if (PlayersFileHeld || PlayersFileKept || PlayersHolder->States().GetTag(0) == nullptr) return false;
  std::string reason;
  const std::string path = FindPlayersFile(*this);
  PlayersSaveFailed = !PlayersHolder->SaveToFile(path, &reason);
  if (PlayersSaveFailed) ReportSaveFailure(TSavedFile::Players, path, reason);
  return !PlayersSaveFailed;
}

// Players.dat is read strictly before it is trusted: the forgiving reader takes a cut or
// damaged file without a word, and the next save would write over what could still be saved.
// A damaged file is kept beside under a name of its own, the records that read whole are
// kept and written back at once, and the player hears of it at the title.
void TZanGameEngine::LoadPlayersFile() {
  const std::string path = FindPlayersFile(*this);
  if (!plat::FileExists(path)) {
    // Nothing to read, as the holder's reading tells; a file of another spelling, which it
    // would find in its place, is not this run's.
    if (plat::ResolvePath(path) == path) PlayersHolder->LoadFromFile(path);
    return;
  }
  std::error_code sizeError;
  const uintmax_t size = std::filesystem::file_size(path, sizeError);
  if (!sizeError && size > MaxPlayersFileBytes) {
    SetPlayersFileAside(path,
                        "it is " + UIntToStr(size) + " bytes, more than the " + UIntToStr(MaxPlayersFileBytes) +
                            " a players file can be",
                        {}, 0, 0);
    return;
  }
  TMemoryStream bytes;
  const bool read = bytes.LoadFromFile(path);
  const TSettingsCheck check = PlayersHolder->CheckText(read ? bytes.View() : std::string_view());
  if (read && check.Whole()) {
    PlayersHolder->LoadFromFile(path);
    return;
  }
  const std::string problem = !read ? "it cannot be read" : !check.HasRoot ? "no root tag" : check.Problem;
  SetPlayersFileAside(path, problem, WholeRecordsText(bytes.View(), check),
                      static_cast<int32_t>(check.WholeRecords.size()), check.RecordCount);
}

namespace {

// PlayersHolder's save put in the place of the damaged file at path, which is kept aside first.
plat::AsideReplacement ReplaceDamagedPlayersFile(const std::string& path) {
  std::string text;
  try {
    text = PlayersHolder->SavedText();
  } catch (const std::exception&) {
    plat::AsideReplacement unwritten;
    unwritten.Reason = "the players could not be written";
    return unwritten;
  }
  return plat::ReplaceKeepingAside(path, text, ".bad");
}

// The damaged file stays where it was found, and nothing is saved over it for the rest of the run.
void KeepDamagedPlayersFile(TZanGameEngine& window, const std::string& logged, const std::string& told) {
  LogEngine().AddError("TZanGameEngine.LoadPlayersFile - " + logged);
  window.PlayersFileKept = true;
  window.TellPlayer(told + " left as it is in " + window.CurrentPrefDir + " and nothing is saved over it in this run.");
}

}  // namespace

// The records that read whole (kept, "" when none) are what the run plays with. Their save takes
// the damaged file's place only once the damaged file is kept under a second name as well, so a
// kill at any moment leaves the file's own name holding one of the two whole. With nothing kept,
// the damaged file is moved aside in one step: a missing file reads as the empty list that
// replaces it. A file that cannot be kept aside, or whose players cannot be saved, is never
// written over: they stay in memory only, for the whole run.
void TZanGameEngine::SetPlayersFileAside(const std::string& path, const std::string& problem, const std::string& kept,
                                         int32_t wholeCount, int32_t recordCount) {
  const std::string damaged =
      std::string("Your players file was damaged. ") +
      (recordCount == 0 || wholeCount == recordCount
           ? ""
           : IntToStr(wholeCount) + " of " + IntToStr(recordCount) + " players could be read. ");
  if (!kept.empty()) {
    TMemoryStream whole(kept);
    PlayersHolder->LoadFromStream(whole);
  }
  if (PlayersFileKept) return;
  const plat::AsideReplacement replaced =
      kept.empty() ? plat::AsideReplacement{plat::SetFileAside(path, ".bad"), plat::SaveStep::KeptAside, ""}
                   : ReplaceDamagedPlayersFile(path);
  const std::string& aside = replaced.Aside;
  if (aside.empty()) {
    const std::string& cause = replaced.Reason;
    const bool unwritten = replaced.FailedAt != plat::SaveStep::KeptAside;
    KeepDamagedPlayersFile(*this,
                           path + " is damaged (" + problem + ") and " +
                               (unwritten ? "its players read whole cannot be saved: " + cause : "cannot be set aside"),
                           damaged + (unwritten ? "The players that could be read could not be saved (" + cause +
                                                      "), so the damaged file is"
                                                : "The damaged file could not be set aside, so it is"));
    return;
  }
  // With nothing kept the file found is gone: the players made from now on go into the
  // program's own name, whatever other spelling still lies beside it.
  if (kept.empty()) PlayersFilePath = plat::ResolveFolders(PlayersPath(*this));
  const std::string keptName = aside.substr(aside.find_last_of('/') + 1);
  LogEngine().AddWarning("TZanGameEngine.LoadPlayersFile - " + path + " is damaged: " + problem + "; kept as " +
                         keptName + ", " + IntToStr(wholeCount) + " of " + IntToStr(recordCount) +
                         " players read whole");
  TellPlayer(damaged + "The damaged file is kept as " + keptName + " in " + CurrentPrefDir + ".");
}

// The next player id lives in options.cfg: options made anew would hand out ids the players of
// Players.dat already hold.
void TZanGameEngine::KeepNextPlayerIdAhead() {
  const TZanXMLTag* states = PlayersHolder->States().GetTag(0);
  if (states == nullptr || OptionsHolder->FindProperty("Player_id") == nullptr) return;
  const std::string where = "TZanGameEngine.LoadPlayersFile";
  const int32_t stored = OptionsHolder->GetInteger("Player_id", -1);
  const int32_t before = NextPlayerId(where);
  int32_t next = before;
  for (const auto& state : states->Tags()) {
    const std::optional<int32_t> id = player_progress::SavedValueIn(*PlayersHolder, *state, "Player_id", where);
    if (id && *id >= next && *id < INT32_MAX) next = *id + 1;
  }
  if (next == stored) return;
  if (next != before)
    LogEngine().AddWarning(where + " - the next player id " + IntToStr(before) + " is already held; " + IntToStr(next) +
                           " is next");
  OptionsHolder->SetInteger("Player_id", next, -1);
  SaveOptions();
}
