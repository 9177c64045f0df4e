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

// The frame tick the shell took for this frame.
uint32_t FrameNow(TGame& game);
// The name of the top window of the modal stack; "" when none is open.
std::string TopModalName(const TGame& game);
// The instance, named after its template, starts at start in list at (x, y).
void AddEffect(TGame& game, const std::string& name, const std::string& list, uint32_t start, int32_t x, int32_t y);
// The sound event plays once from at, at full level.
void QueueSound(const TGame& game, const std::string& event, uint32_t at);
// A press in a puzzle first sends the top hint bubble and the showing caption away.
void DismissCaptions(TGame& game, uint32_t now);
// Visible and Enable of an entry of that scene; a missing entry is skipped.
void SetEntry(TGame& game, const std::string& sceneID, const std::string& id, bool visible, bool enable);

// The whole text as an integer; anything else throws, which ends the file being read.
int32_t StrictInt(std::string_view text);
// Parses diskPath when that file exists (letter case ignored), else packedName from the packed
// data file; false when neither has it. packedName "" skips the packed file.
bool ParseDiskOrPacked(TGame& game, TZanParser& parser, const std::string& diskPath, const std::string& packedName);
// The "LayerSet" children of the first "Layers" of the document's first tag, in order.
std::vector<const TZanXMLTag*> LayerSets(const TZanParser& parser);

}  // namespace lms_internal
