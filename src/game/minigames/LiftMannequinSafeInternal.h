// Helpers shared by the lift, the wires, the magazine and the safe; no other folder includes this.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/MainGame.h"

class TZanParser;
class TZanXMLTag;

namespace lms_internal {

// A press in a puzzle first sends the top hint bubble and the showing caption away.
void DismissCaptions(TGame& game, uint32_t now);
// Visible and Enable of an entry of that scene; a missing entry is skipped.
void SetEntry(TGame& game, const std::string& sceneID, const std::string& id, bool visible, bool enable);

// The whole text as an integer; anything else throws, which ends the file being read.
int32_t StrictInt(std::string_view text);
// The "LayerSet" children of the first "Layers" of the document's first tag, in order.
std::vector<const TZanXMLTag*> LayerSets(const TZanParser& parser);

}  // namespace lms_internal
