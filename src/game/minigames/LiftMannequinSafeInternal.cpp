/*
 * Shared helpers for the lift, wires, magazine and safe puzzles. They cut short the hint captions
 * when a press comes in, set an entry's flags, parse integers strictly while a layout file is
 * read, and collect the layer sets of a parsed document.
 */
#include "game/minigames/LiftMannequinSafeInternal.h"

#include <optional>
#include <stdexcept>

#include "core/FileFolder.h"
#include "core/MemoryStream.h"
#include "core/Numbers.h"
#include "core/ZanParser.h"
#include "effects/ZanEffectLists.h"
#include "game/DueTime.h"
#include "game/play/ScenePlayInternal.h"
#include "interface/ZanForm.h"
#include "interface/ZanInterfaceEngine.h"
#include "platform/Paths.h"
#include "sound/ZanSound.h"

namespace lms_internal {

void DismissCaptions(TGame& game, uint32_t now) {
  // Backdating the shown time makes shown time plus duration equal now, so the hint ends at once:
  // with a duration of 4000 and now 10000, it is marked as shown at 6000.
  if (game.TopHintShownAt.IsSet()) game.TopHintShownAt = plat::Tick(now) + -int64_t{game.TopHintDuration};
  // Only a bubble whose end is still ahead is cut to now; one already over keeps its old end.
  if (game.HintBubbleEnd.IsPending(plat::Tick(now))) game.HintBubbleEnd = plat::Tick(now);
}

void SetEntry(TGame& game, const std::string& sceneID, const std::string& id, bool visible, bool enable) {
  TLevelItem* entry = nullptr;
  // A negative result means no such entry in that scene (mode 0), and nothing is changed.
  if (game.GetItemInSceneByID(sceneID, id, entry, 0) < 0) return;
  entry->Visible = visible ? 1 : 0;
  entry->Enable = enable ? 1 : 0;
}

int32_t StrictInt(std::string_view text) {
  const std::optional<int32_t> value = ParseInt32(text);
  // The exception carries the offending text; a caller's catch around the load ends the reading
  // there.
  if (!value) throw std::invalid_argument("not an integer: " + std::string(text));
  return *value;
}

std::vector<const TZanXMLTag*> LayerSets(const TZanParser& parser) {
  std::vector<const TZanXMLTag*> sets;
  // Only the first top tag and its first "Layers" child are searched; an empty document or no
  // "Layers" gives an empty list.
  const TZanXMLTag* document = parser.GetTag(0);
  const TZanXMLTag* layers = document != nullptr ? document->GetTagByName("Layers") : nullptr;
  if (layers == nullptr) return sets;
  // Only direct children named "LayerSet" are kept, in document order. The pointers belong to the
  // parser and stay valid only while it lives.
  for (const auto& tag : layers->Tags())
    if (tag->Name() == "LayerSet") sets.push_back(tag.get());
  return sets;
}

}  // namespace lms_internal
