// The players' loading path: Players.dat read strictly, the records that read whole recovered
// and written back, and the players saved again. The strict reading and the holder's reader
// must agree on every file: what the strict reading calls whole, the holder reads with the
// same records and the same values in each; what is recovered from a damaged file reads whole,
// with the records the strict reading named, and the damaged original is kept as it was; a save
// reads back whole with the records the holder held. What the players list and the high-score
// table show of each player is what selecting that player plays: a value the record lacks as
// its default, one the game never writes as the value the game takes in its place.
// A disagreement aborts, so the fuzzer reports it.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <filesystem>
#include <optional>
#include <tuple>
#include <memory>
#include <string>
#include <string_view>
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

// What a key the list and the table show should read as, kept apart from the game's own table
// so that a wrong range there is caught: the values a save writes, and what stands for any other.
// The game's description states the episodes (0, the prologue, to 4) and the score flags (0 or 1);
// it states no range for the level, the score, the coins or a player's id, nor what an unwritten
// value is taken as: there the table holds what the game writes and takes.
struct TShownKey {
  const char* Key;
  int32_t Low;
  int32_t High;
  int32_t Fallback;
};

constexpr TShownKey ShownKeys[] = {
    {"CurrentEpisod", 0, 4, 0},
    {"CurrentLevel", INT32_MIN, INT32_MAX, 0},
    {"CurrentScore", 0, INT32_MAX, 0},
    {"TotalCoins", 0, INT32_MAX, 0},
    {"Submit", 0, 1, 0},            // 1 once the score was sent
    {"ShowInHighScores", 0, 1, 1},  // 0 once the table was cleared
    {"Player_id", 0, INT32_MAX, 0},
};

// A key as selecting the player plays it: the record's value as the holder reads it (the
// template's default for a key the record lacks), brought into the key's range.
int32_t Played(const char* key) {
  const int32_t value = PlayersHolder->GetInteger(key, -1);
  const auto shown = std::find_if(std::begin(ShownKeys), std::end(ShownKeys),
                                  [&](const TShownKey& entry) { return std::string_view(entry.Key) == key; });
  Expect(shown != std::end(ShownKeys));
  return value >= shown->Low && value <= shown->High ? value : shown->Fallback;
}

TPlayerInfo PlayedInfo(const std::string& name) {
  TPlayerInfo info;
  info.Name = name;
  info.Progress =
      IntToStr(Played("CurrentEpisod")) + "-" + std::to_string(static_cast<int64_t>(Played("CurrentLevel")) + 1);
  info.Score = IntToStr(Played("CurrentScore"));
  info.Coins = IntToStr(Played("TotalCoins"));
  return info;
}

void AddPlayedRow(const std::string& name, std::vector<TTableRow>& rows) {
  const int32_t coins = Played("TotalCoins");
  if (coins == 0 || Played("ShowInHighScores") != 1) return;
  rows.emplace_back(name, coins, Played("Player_id"), Played("Submit") == 1);
}

void ExpectShownAsPlayed(TZanGameEngine& window) {
  window.FillPlayersGrid();
  window.MakeHighScores();
  std::vector<TTableRow> shown;
  for (const THighScore& entry : window.HighScores)
    if (entry.FromPlayers) shown.emplace_back(entry.Name, entry.Score, entry.Id, entry.Submit);
  TZanPropertyHolder& players = *PlayersHolder;
  const bool table = players.States().GetTag(0)->Name() == "Root";
  const int32_t current = players.Current;
  const std::vector<std::string> names = HolderNames();
  Expect(window.PlayerInfos.size() == names.size());
  std::vector<TTableRow> played;
  for (size_t i = 0; i < names.size(); ++i) {
    players.SelectStateByIndex(static_cast<int32_t>(i));
    const TPlayerInfo& listed = window.PlayerInfos[i];
    const TPlayerInfo expected = PlayedInfo(names[i]);
    Expect(listed.Name == expected.Name && listed.Progress == expected.Progress && listed.Score == expected.Score &&
           listed.Coins == expected.Coins);
    if (table) AddPlayedRow(names[i], played);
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
