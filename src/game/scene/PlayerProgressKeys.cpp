// The checks of a player's saved integers, shared by the progress, the episode start and the
// shell's windows, so each key reads alike wherever it is read.
#include "game/scene/PlayerProgressKeys.h"

#include <string_view>

#include "core/Numbers.h"
#include "core/ZanLogEngine.h"
#include "core/ZanPropertyHolder.h"

namespace player_progress {

// A floor the lift never stands at would send it on a ride its sums cannot hold; it stands on
// the ground floor instead.
int32_t SavedKeyValue(const char* key, int32_t value, bool told, const std::string& where) {
  const std::string what = "\"" + std::string(key) + "\"";
  for (const THeaderKey& header : HeaderKeys) {
    if (std::string_view(header.Key) != key) continue;
    if (header.Kind != THeaderKind::LiftFloor) return SavedInteger(where, what, value, header.Range, told);
    if (TGame::IsLiftFloor(value)) return value;
    if (told) LogEngine().AddWarning(where + " - " + what + " is no floor of the lift, taken as 0: " + IntToStr(value));
    return 0;
  }
  for (const TRecordKey& record : RecordKeys) {
    if (std::string_view(record.Key) == key) return SavedInteger(where, what, value, record.Range, told);
  }
  return value;
}

int32_t SavedValueOf(TZanPropertyHolder& holder, const char* key, const std::string& where) {
  const bool told = holder.Current >= 0 && holder.FindProperty(key) != nullptr;
  return SavedKeyValue(key, holder.GetInteger(key, -1), told, where);
}

std::optional<int32_t> SavedValueIn(const TZanPropertyHolder& holder, const TZanXMLTag& state, const char* key,
                                    const std::string& where) {
  const std::optional<std::string> text = holder.StateValue(state, key);
  if (!text) return std::nullopt;
  // The holder gives an integer in its own text form, so it always reads back.
  return SavedKeyValue(key, ParseInt32Or(*text, -1), true, where);
}

}  // namespace player_progress
