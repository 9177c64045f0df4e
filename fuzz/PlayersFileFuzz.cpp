// The players' loading path: Players.dat read strictly, the records that read whole recovered
// and written back, and the players saved again. The strict reading and the holder's reader
// must agree on every file: what the strict reading calls whole, the holder reads with the
// same records; what is recovered from a damaged file reads whole, with the records the strict
// reading named, and the damaged original is kept as it was; a save reads back whole with the
// records the holder held. A disagreement aborts, so the fuzzer reports it.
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

void ExpectLoadedAsChecked(const std::string& path, std::string_view file) {
  const TSettingsCheck check = CheckSettingsText(file);
  if (check.Whole()) {
    Expect(check.WholeRecords.size() == static_cast<size_t>(check.RecordCount));
    Expect(HolderNames() == WholeNames(check));
    Expect(ReadBytes(path) == file && !std::filesystem::exists(path + ".bad"));
    return;
  }
  Expect(ReadBytes(path + ".bad") == file);
  Expect(HolderNames() == WholeNames(check));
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
