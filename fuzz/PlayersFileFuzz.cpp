// The players' loading path: Players.dat read strictly, the records that read whole recovered
// and written back, and the players saved again. The strict reading and the holder's reader
// must agree on every file: what the strict reading calls whole, the holder reads with the
// same records and the same values in each; what is recovered from a damaged file reads whole,
// with the records the strict reading named, and the damaged original is kept as it was; a save
// reads back whole with the records the holder held. A disagreement aborts, so the fuzzer
// reports it.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "FuzzSupport.h"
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
  const TSettingsCheck check = CheckSettingsText(file);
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
  const TSettingsCheck recovered = CheckSettingsText(ReadBytes(path));
  Expect(recovered.Whole() && WholeNames(recovered) == WholeNames(check));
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
  window.PendingNotices.clear();
  window.LoadPlayersFile();
  ExpectLoadedAsChecked(path, file);
  if (PlayersHolder->States().GetTag(0) == nullptr) return 0;
  const std::vector<std::string> held = HolderNames();
  window.SavePlayersFile();
  const TSettingsCheck saved = CheckSettingsText(ReadBytes(path));
  Expect(saved.Whole() && WholeNames(saved) == held);
  return 0;
}
