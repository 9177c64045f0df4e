// The players' loading path: Players.dat read strictly, the records that read whole recovered
// and written back, and the players saved again. The strict reading and the holder's reader
// must agree on every file: what the strict reading calls whole, the holder reads with the
// same records and the same values in each; what is recovered from a damaged file reads whole,
// with the records the strict reading named, and the damaged original is kept as it was; a save
// reads back whole with the records the holder held. What the players list and the high-score
// table show of each player is what selecting that player plays. A disagreement aborts, so the
// fuzzer reports it.
#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <iterator>
#include <optional>
#include <tuple>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "FuzzSupport.h"
#include "core/Numbers.h"
#include "core/SettingsCheck.h"
#include "core/ZanParser.h"
#include "core/ZanPropertyHolder.h"
#include "shell/MainUnit.h"
#include "shell/ZanGameEngine.h"
#include "support/FakeClock.h"
#include "support/FileBytes.h"
#include "support/PlayersTemplate.h"

namespace {

// Beyond this the loading sets the file aside unread, and the fuzzer's inputs never get there.
constexpr size_t MaxReadBytes = 2 * 1024 * 1024;

struct World {
  World() : Window(fuzz::ScratchFolder(), Clock) { Window.CurrentPrefDir = fuzz::ScratchFolder() + "prefs/"; }
  FakeClock Clock;
  TZanGameEngine Window;
};

void Expect(bool agreed) {
  if (!agreed) std::abort();
}

std::vector<std::string> WholeNames(const TSettingsCheck& check) {
  std::vector<std::string> names;
  for (const TSettingsRecord& record : check.WholeRecords) names.push_back(record.Name);
  return names;
}

// The players the holder reads: the Name of each child of its document's first tag.
std::vector<std::string> HolderNames() {
  std::vector<std::string> names;
  const TZanXMLTag* root = PlayersHolder->States().GetTag(0);
  if (root == nullptr) return names;
  for (const auto& state : root->Tags()) {
    const TZanParserAttribute* name = state->GetAttributeByName("Name");
    names.push_back(name != nullptr ? name->Value() : "<none>");
  }
  return names;
}

void AddValues(const TZanXMLTag& tag, int32_t depth, std::vector<TSettingsValue>& values) {
  for (const auto& child : tag.Tags()) {
    values.push_back({depth, child->Name(), child->Text()});
    AddValues(*child, depth + 1, values);
  }
}

// The values of each record as the holder read them and as the strict reading did, but those
// of the record numbered skipped.
void ExpectSameValues(const TSettingsCheck& check, int32_t skipped) {
  const TZanXMLTag* root = PlayersHolder->States().GetTag(0);
  for (int32_t i = 0; root != nullptr && i < root->TagCount(); ++i) {
    if (i == skipped) continue;
    std::vector<TSettingsValue> held;
    AddValues(*root->GetTag(i), 1, held);
    Expect(held == check.WholeRecords[static_cast<size_t>(i)].Values);
  }
}

void ExpectLoadedAsChecked(const std::string& path, std::string_view file) {
  const TSettingsCheck check = PlayersHolder->CheckText(file);
  if (check.Whole()) {
    Expect(check.WholeRecords.size() == static_cast<size_t>(check.RecordCount));
    Expect(HolderNames() == WholeNames(check));
    ExpectSameValues(check, -1);
    Expect(ReadBytes(path) == file && !std::filesystem::exists(path + ".bad"));
    return;
  }
  Expect(ReadBytes(path + ".bad") == file);
  Expect(HolderNames() == WholeNames(check));
  // The current record was written back from the values the holder took from it.
  ExpectSameValues(check, PlayersHolder->Current);
  if (check.WholeRecords.empty()) return;
  const TSettingsCheck recovered = PlayersHolder->CheckText(ReadBytes(path));
  Expect(recovered.Whole() && WholeNames(recovered) == WholeNames(check));
}

// A player's row of the list, or of the table (name, coins, id, sent), as the game plays it.
using TTableRow = std::tuple<std::string, int32_t, int32_t, bool>;

constexpr const char* ShownKeys[] = {"CurrentEpisod", "CurrentLevel", "CurrentScore", "TotalCoins",
                                     "ShowInHighScores", "Player_id", "Submit"};

// The keys of each record the list or the table show, as the file holds them: the list and
// selecting a player write every key of the current one into the document.
using TKeysHeld = std::vector<std::vector<std::string>>;

TKeysHeld KeysHeld() {
  TKeysHeld held;
  for (const auto& state : PlayersHolder->States().GetTag(0)->Tags()) {
    held.emplace_back();
    for (const char* key : ShownKeys)
      if (state->GetTagByName(key) != nullptr) held.back().push_back(key);
  }
  return held;
}

// The played value of a key the record holds; nullopt for one it does not, which the list and
// the table show as their own defaults while the game keeps whatever it held.
std::optional<int32_t> Played(const std::vector<std::string>& held, const char* key) {
  if (std::find(held.begin(), held.end(), key) == held.end()) return std::nullopt;
  return PlayersHolder->GetInteger(key, -1);
}

TPlayerInfo PlayedInfo(const std::vector<std::string>& held, const std::string& name) {
  TPlayerInfo info;
  info.Name = name;
  if (const std::optional<int32_t> episode = Played(held, "CurrentEpisod")) info.Progress = IntToStr(*episode);
  if (const std::optional<int32_t> level = Played(held, "CurrentLevel"))
    info.Progress += "-" + std::to_string(static_cast<int64_t>(*level) + 1);
  if (info.Progress == "8-1") info.Progress = "7-7";
  info.Score = IntToStr(Played(held, "CurrentScore").value_or(0));
  info.Coins = IntToStr(Played(held, "TotalCoins").value_or(0));
  return info;
}

void AddPlayedRow(const std::vector<std::string>& held, const std::string& name, std::vector<TTableRow>& rows) {
  const int32_t coins = Played(held, "TotalCoins").value_or(0);
  if (coins == 0 || Played(held, "ShowInHighScores").value_or(1) != 1) return;
  rows.emplace_back(name, coins, Played(held, "Player_id").value_or(-1), Played(held, "Submit").value_or(0) == 1);
}

void ExpectShownAsPlayed(TZanGameEngine& window) {
  const TKeysHeld held = KeysHeld();
  window.FillPlayersGrid();
  window.MakeHighScores();
  std::vector<TTableRow> shown;
  for (const THighScore& entry : window.HighScores)
    if (entry.FromPlayers) shown.emplace_back(entry.Name, entry.Score, entry.Id, entry.Submit);
  TZanPropertyHolder& players = *PlayersHolder;
  const bool table = players.States().GetTag(0)->Name() == "Root";
  const int32_t current = players.Current;
  const std::vector<std::string> names = HolderNames();
  // The list shows every key of the current player as the game holds it.
  const std::vector<std::string> allKeys(std::begin(ShownKeys), std::end(ShownKeys));
  Expect(window.PlayerInfos.size() == names.size());
  std::vector<TTableRow> played;
  for (size_t i = 0; i < names.size(); ++i) {
    players.SelectStateByIndex(static_cast<int32_t>(i));
    const TPlayerInfo& listed = window.PlayerInfos[i];
    const TPlayerInfo expected = PlayedInfo(static_cast<int32_t>(i) == current ? allKeys : held[i], names[i]);
    Expect(listed.Name == expected.Name && listed.Progress == expected.Progress && listed.Score == expected.Score &&
           listed.Coins == expected.Coins);
    if (table) AddPlayedRow(held[i], names[i], played);
  }
  if (current >= 0 && current < static_cast<int32_t>(names.size())) players.SelectStateByIndex(current);
  std::sort(shown.begin(), shown.end());
  std::sort(played.begin(), played.end());
  Expect(shown == played);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  static World world;
  if (size > MaxReadBytes) return 0;
  TZanGameEngine& window = world.Window;
  std::error_code ignored;
  std::filesystem::remove_all(window.CurrentPrefDir, ignored);
  std::filesystem::create_directories(window.CurrentPrefDir);
  const std::string_view file = fuzz::AsText(data, size);
  const std::string path = fuzz::WriteScratchFile("prefs/Players.dat", file);
  PlayersHolder = std::make_unique<TZanPropertyHolder>();
  AddPlayerTemplate(*PlayersHolder);
  AddPlayerShellTemplate(*PlayersHolder);
  window.PendingNotices.clear();
  window.LoadPlayersFile();
  ExpectLoadedAsChecked(path, file);
  if (PlayersHolder->States().GetTag(0) == nullptr) return 0;
  ExpectShownAsPlayed(window);
  const std::vector<std::string> held = HolderNames();
  window.SavePlayersFile();
  const TSettingsCheck saved = PlayersHolder->CheckText(ReadBytes(path));
  Expect(saved.Whole() && WholeNames(saved) == held);
  return 0;
}
