// The high-score table: the entries of HighScores.dat in the preference folder merged with the
// players that carry coins. HighScores.dat is plain text, one entry a line.
#include <cerrno>
#include <cstring>
#include <exception>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "core/MemoryStream.h"
#include "core/Numbers.h"
#include "core/SFunctions.h"
#include "core/TextUtils.h"
#include "core/ZanLogEngine.h"
#include "core/ZanParser.h"
#include "core/ZanPropertyHolder.h"
#include "game/MainGame.h"
#include "game/scene/PlayerProgressKeys.h"
#include "platform/AtomicFile.h"
#include "platform/Paths.h"
#include "shell/MainUnit.h"
#include "shell/PlayerNames.h"
#include "shell/SavedFiles.h"
#include "shell/ShellHandlers.h"

namespace shell_handlers {

std::string HighScoresPath(const TZanGameEngine& window) { return window.CurrentPrefDir + saved_files::HighScores; }

std::string BytesOf(const std::u16string& units) {
  std::string bytes;
  bytes.reserve(units.size());
  for (char16_t unit : units) bytes.push_back(static_cast<char>(unit));
  return bytes;
}

std::u16string UnitsOf(const std::string& bytes) {
  std::u16string units;
  units.reserve(bytes.size());
  for (char byte : bytes) units.push_back(static_cast<char16_t>(static_cast<unsigned char>(byte)));
  return units;
}

namespace {

// A whole decimal (or "$" hexadecimal) number, nothing else.
std::optional<int32_t> WholeNumber(const std::string& text) {
  const TValResult read = ValToIntChecked(text);
  if (read.Code != 0) return std::nullopt;
  return ValToInt(text);
}

// A value as one line of the file keeps it: no line break inside, entities escaped.
std::string LineValue(const std::string& value) {
  std::string flat = value;
  for (char& c : flat)
    if (c == '\r' || c == '\n') c = ' ';
  return EncodeEntities(flat);
}

std::string Attribute(const char* name, const std::string& value) {
  return std::string(" ") + name + "=\"" + value + "\"";
}

// One line of HighScores.dat as an entry; none for a line whose score, Ultimate or Id is not a
// whole number, which the table drops.
std::optional<THighScore> EntryOfLine(const std::string& line) {
  const std::optional<int32_t> score = WholeNumber(ExtractAttributeValue(line, "score"));
  const std::optional<int32_t> ultimate = WholeNumber(ExtractAttributeValue(line, "Ultimate"));
  const std::optional<int32_t> id = WholeNumber(ExtractAttributeValue(line, "Id"));
  if (!score || !ultimate || !id) return std::nullopt;
  THighScore entry;
  entry.Name = DecodeEntities(ExtractAttributeValue(line, "name"));
  entry.Message = DecodeEntities(ExtractAttributeValue(line, "Message"));
  entry.Score = *score;
  entry.Ultimate = *ultimate;
  entry.Id = *id;
  entry.Submit = ExtractAttributeValue(line, "Submit") == "1";
  return entry;
}

// A blank line holds nothing to lose; any other the table does not read is dropped.
bool DroppedLine(const std::string& line) { return !Trim(line).empty() && !EntryOfLine(line); }

bool HoldsDroppedLines(std::string_view text) {
  for (const std::string& line : SplitLines(text))
    if (DroppedLine(line)) return true;
  return false;
}

enum class TScoresFileRead : uint8_t { Missing, Read, Unreadable };

// A missing file is an empty table; one that stands but cannot be read (a read error, no
// permission, a folder under its name) holds entries the table cannot know: cause says why.
TScoresFileRead ReadScoresFile(const std::string& path, TMemoryStream& stream, std::string& cause) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  if (status.type() == std::filesystem::file_type::not_found) return TScoresFileRead::Missing;
  if (error) {
    cause = error.message();
    return TScoresFileRead::Unreadable;
  }
  if (status.type() != std::filesystem::file_type::regular) {
    cause = status.type() == std::filesystem::file_type::directory ? "it is a folder" : "it is not a file";
    return TScoresFileRead::Unreadable;
  }
  errno = 0;
  if (stream.LoadFromFile(path)) return TScoresFileRead::Read;
  cause = errno != 0 ? std::strerror(errno) : "it cannot be read";
  return TScoresFileRead::Unreadable;
}

// Enough of a dropped line for the log to show which it was.
std::string Shown(const std::string& line) {
  constexpr size_t MaxShown = 200;
  return line.size() <= MaxShown ? line : line.substr(0, MaxShown) + "...";
}

// The lines the table drops are lost by the first save after them: the file is kept under a name
// of its own first, as a damaged players file is, and only then replaced, so that its own name
// holds a whole file, old or new, at every moment. One that cannot be kept aside is not written
// over, and the save fails.
bool ReplaceFileWithDroppedLines(TZanGameEngine& window, const std::string& path, const std::string& text,
                                 std::string& reason) {
  const plat::AsideReplacement replaced = plat::ReplaceKeepingAside(path, text, ".bad");
  if (replaced.Aside.empty()) {
    reason = replaced.FailedAt == plat::SaveStep::KeptAside ? "lines the game cannot read could not be set aside"
                                                            : replaced.Reason;
    return false;
  }
  const std::string keptName = replaced.Aside.substr(replaced.Aside.find_last_of('/') + 1);
  LogEngine().AddWarning("TZanGameEngine.SaveHighScore (" + path + ") - it held lines the table drops; kept as " +
                         keptName);
  window.TellPlayer("Some lines of the high scores could not be read, so they are not in the score tables. The file "
                    "as it was is kept as " + keptName + " in " + window.CurrentPrefDir + ".");
  return true;
}

// A file that cannot be read now is kept as it is, as one the table could not read.
bool ReplaceHighScoresFile(TZanGameEngine& window, const std::string& fileName, const std::string& path,
                           const std::string& text, std::string& reason) {
  TMemoryStream stream;
  std::string cause;
  switch (ReadScoresFile(path, stream, cause)) {
    case TScoresFileRead::Unreadable: window.KeepHighScoresFile(fileName, cause); return false;
    case TScoresFileRead::Read:
      if (HoldsDroppedLines(stream.View())) return ReplaceFileWithDroppedLines(window, path, text, reason);
      break;
    case TScoresFileRead::Missing: break;
  }
  return plat::ReplaceFileContent(path, text, &reason);
}

void ForEachPlayerState(const std::function<void()>& body) {
  TZanPropertyHolder& players = *PlayersHolder;
  const TZanXMLTag* states = players.States().GetTag(0);
  const int32_t count = states != nullptr ? states->TagCount() : 0;
  const int32_t current = players.Current;
  for (int32_t i = 0; i < count; ++i) {
    players.SelectStateByIndex(i);
    body();
  }
  if (current >= 0 && current < count) players.SelectStateByIndex(current);
}

}  // namespace

}  // namespace shell_handlers

using namespace shell_handlers;

std::string FormatMinutesSeconds(int32_t ms) {
  const int32_t seconds = ms % 60000 / 1000;
  return IntToStr(ms / 60000) + ":" + (seconds < 10 ? "0" : "") + IntToStr(seconds);
}

size_t TZanGameEngine::AddHighScore(const std::string& name, const std::string& message, int32_t score,
                                    int32_t ultimate, int32_t id, THighScores& scores, int32_t submit) {
  size_t index = 0;
  while (index < scores.size() && scores[index].Score >= score) ++index;
  THighScore entry;
  entry.Name = name;
  entry.Score = score;
  entry.Message = message;
  entry.Ultimate = ultimate;
  entry.Id = id;
  if (submit >= 0) entry.Submit = submit == 1;
  scores.insert(scores.begin() + static_cast<std::ptrdiff_t>(index), std::move(entry));
  return index;
}

void TZanGameEngine::LoadHighScore(const std::string& fileName, THighScores& scores) {
  scores.clear();
  TMemoryStream stream;
  const std::string path = plat::ResolvePath(fileName);
  std::string cause;
  switch (ReadScoresFile(path, stream, cause)) {
    case TScoresFileRead::Missing: return;
    case TScoresFileRead::Unreadable: KeepHighScoresFile(fileName, cause); return;
    case TScoresFileRead::Read: break;
  }
  // The table is read again at every one shown: a file's dropped lines are logged once.
  const bool logDrops = stream.View() != HighScoresDropsLogged;
  int32_t number = 0;
  for (const std::string& line : SplitLines(stream.View())) {
    ++number;
    if (std::optional<THighScore> entry = EntryOfLine(line)) {
      scores.push_back(std::move(*entry));
    } else if (logDrops && DroppedLine(line)) {
      LogEngine().AddWarning("TZanGameEngine.LoadHighScore (" + fileName + ") - line " + IntToStr(number) +
                             " dropped: its score, Ultimate or Id is not a whole number: " + Shown(line));
    }
  }
  if (logDrops) HighScoresDropsLogged = std::string(stream.View());
}

// Told once a run, as a damaged players or options file that cannot be set aside is.
void TZanGameEngine::KeepHighScoresFile(const std::string& fileName, const std::string& cause) {
  if (HighScoresFileKept) return;
  HighScoresFileKept = true;
  LogEngine().AddError("TZanGameEngine.LoadHighScore (" + fileName + ") - it cannot be read (" + cause +
                       "); the table leaves its entries out and nothing is saved over it in this run");
  TellPlayer("Your high scores could not be read (" + cause + "), so the score tables do not show them. The file is " +
             "left as it is in " + CurrentPrefDir + " and nothing is saved over it in this run.");
}

// A save that fails leaves the file as it was: the entries it should hold stay in memory, and
// the table reads them in its stead until a save lands, so a cleared table or a score marked as
// sent does not come back from the file at the next table shown. So do they while the file is
// kept as it was found, which was told already.
void TZanGameEngine::SaveHighScore(const std::string& fileName) {
  std::string text;
  THighScores saved;
  for (const THighScore& entry : HighScores) {
    if (entry.FromPlayers) continue;
    text += "<High" + Attribute("name", LineValue(entry.Name)) + Attribute("Message", LineValue(entry.Message)) +
            Attribute("score", IntToStr(entry.Score)) + Attribute("Ultimate", IntToStr(entry.Ultimate)) +
            Attribute("Caps", "") + Attribute("Id", IntToStr(entry.Id)) +
            Attribute("Submit", entry.Submit ? "1" : "0") + " />\r\n";
    saved.push_back(entry);
  }
  const std::string path = plat::ResolvePath(fileName);
  std::string reason;
  if (!HighScoresFileKept && ReplaceHighScoresFile(*this, fileName, path, text, reason)) {
    HighScoresNotSaved.reset();
    return;
  }
  HighScoresNotSaved = std::move(saved);
  if (HighScoresFileKept) return;
  LogEngine().AddError("TZanGameEngine.SaveHighScore (" + fileName + ")");
  ReportSaveFailure(TSavedFile::HighScores, path, reason);
}

void TZanGameEngine::ReadSavedHighScores(THighScores& scores) {
  if (HighScoresNotSaved) {
    scores = *HighScoresNotSaved;
    return;
  }
  LoadHighScore(HighScoresPath(*this), scores);
}

// The players are read as the game holds them, not from Players.dat, and so are the saved
// entries once a save of HighScores.dat failed: a save that failed, or a file kept as it was
// found, leaves the file behind what the list and the game show. Each value is read as
// selecting that player reads it.
void TZanGameEngine::MakeHighScores() {
  Guarded("MakeHighScores", [&] {
    ReadSavedHighScores(HighScores);
    const TZanXMLTag* states = PlayersHolder != nullptr ? PlayersHolder->StatesAsHeld() : nullptr;
    if (states == nullptr || states->Name() != "Root") return;
    for (const auto& state : states->Tags()) {
      const auto value = [&](const char* key) {
        return player_progress::SavedValueIn(*PlayersHolder, *state, key, "TZanGameEngine.MakeHighScores");
      };
      const std::optional<int32_t> coins = value("TotalCoins");
      if (!coins || *coins == 0) continue;
      const std::optional<int32_t> shown = value("ShowInHighScores");
      if (shown && *shown != 1) continue;
      const TZanParserAttribute* name = state->GetAttributeByName("Name");
      const size_t index = AddHighScore(name != nullptr ? name->Value() : std::string(), "", *coins, 0,
                                        value("Player_id").value_or(-1), HighScores, -1);
      HighScores[index].FromPlayers = true;
      if (const std::optional<int32_t> submit = value("Submit")) HighScores[index].Submit = *submit == 1;
    }
  });
}

// Players.dat is written by the players' own save from what PlayersHolder holds, rather than
// read again leniently and written back from that reading: a file changed since the start
// would lose whatever the lenient reading drops. Holding every player, the holder is the
// whole truth, and its save leaves a held or kept file alone as every other save does.
void TZanGameEngine::ChangeHighScoreState() {
  Guarded("ChangeHighScoreState", [&] {
    ReadSavedHighScores(HighScores);
    if (PlayersHolder->FindProperty("ShowInHighScores") != nullptr)
      ForEachPlayerState([] { PlayersHolder->SetInteger("ShowInHighScores", 0, -1); });
    SavePlayersFile();
  });
}

// A merged entry marks the player of exactly its name as sent; nobody else. The comment goes
// with the unsent entries of the table under the name the score was shared with, as a player
// reads it.
void TZanGameEngine::SetHighScoresSubmit() {
  Guarded("SetHighScoresSubmit", [&] {
    TZanPropertyHolder& players = *PlayersHolder;
    const int32_t current = players.Current;
    const std::string scoreName = BytesOf(Game->Player.ScoreName);
    for (THighScore& entry : HighScores) {
      if (entry.FromPlayers && players.FindStateByName(entry.Name) >= 0) {
        players.SelectStateByName(entry.Name);
        players.SetInteger("Submit", 1, -1);
      }
      if (!entry.Submit && entry.Ultimate == CurrentScoreTable && player_names::ReadAlike(entry.Name, scoreName))
        entry.Message = BytesOf(Game->Player.ScoreComment);
      entry.Submit = true;
    }
    SaveHighScore(HighScoresPath(*this));
    if (current >= 0) players.SelectStateByIndex(current);
    SavePlayer("0", false);
  });
}
