// Helpers of the click dispatcher and the scene rules.
#include "game/ClickDispatchInternal.h"

#include "core/TextConv.h"
#include "core/ZanLogEngine.h"
#include "game/MainGameInternal.h"
#include "game/ScenePlayInternal.h"
#include "interface/ZanInterfaceEngine.h"
#include "interface/ZanInterfaceObject.h"
#include "interface/ZanResourceStrings.h"

namespace click_internal {

void ShowRefusal(TGame& game, const std::string& utf8Text, int32_t durationMs) {
  game.ShowCaption(utf8Text, 400, 0, durationMs, 1, 350, true, "");
}

std::string TableText(const TGame& game, const std::string& table, const std::string& key) {
  const TZanInterfaceEngine* engine = game.Services.InterfaceEngine;
  // A missing engine, or an object of that name that is not a string table (the cast yields null),
  // both give "".
  const auto* strings = engine ? dynamic_cast<const TZanResourceStrings*>(engine->GetObjectByName(table)) : nullptr;
  return strings ? Utf16ToUtf8(strings->GetString(key)) : std::string();
}

// The count is in UTF-8 bytes, so a letter of two bytes counts twice. For example, "Hello" is 5
// bytes: 70 * 5 + 1000 = 1350 ms.
int32_t CaptionDurationMs(const std::string& utf8Text) { return 70 * static_cast<int32_t>(utf8Text.size()) + 1000; }

TLevelItem* FindRuleEntry(TGame& game, const std::string& sceneID, const std::string& id, uint8_t mode) {
  TLevelItem* entry = nullptr;
  // entry starts as null, so it stays null unless the lookup fills it in.
  game.GetItemInSceneByID(sceneID, id, entry, mode);
  // The warning names TGame.MouseDownInGame as its source, whichever rule called.
  if (entry == nullptr) LogEngine().AddWarning("TGame.MouseDownInGame - no entry " + id + " in " + sceneID);
  return entry;
}

TLevelItem* EntryAt(TGame& game, int32_t sceneIndex, int32_t entryIndex) {
  // Negative indices are rejected before the size_t cast, so a negative index cannot wrap into a
  // huge valid-looking one.
  if (sceneIndex < 0 || static_cast<size_t>(sceneIndex) >= game.Scenes.size()) return nullptr;
  TLevelItems& items = game.Scenes[static_cast<size_t>(sceneIndex)].Items;
  if (entryIndex < 0 || static_cast<size_t>(entryIndex) >= items.size()) return nullptr;
  return &items[static_cast<size_t>(entryIndex)];
}

void DeleteSparkles(TGame& game, const TLevelItem& entry) {
  // Each sparkle's effect is found by its own name and list. This goes through RequireEffects, so
  // it throws when the game has no effect lists.
  for (const TStarEffect& sparkle : entry.StarEffects)
    play_internal::DeleteEffectIfPresent(game, sparkle.EffectName, sparkle.ListName);
}

bool WidgetVisible(const TGame& game, const std::string& name) {
  const TZanInterfaceEngine* engine = game.Services.InterfaceEngine;
  const auto* widget = engine ? dynamic_cast<const TZanInterfaceObject*>(engine->GetObjectByName(name)) : nullptr;
  return widget != nullptr && widget->Visible();
}

bool WidgetVisibleAt(const TGame& game, int32_t index) {
  const TZanInterfaceEngine* engine = game.Services.InterfaceEngine;
  if (engine == nullptr || index < 0 || index >= engine->Count()) return false;
  // A slot that holds no interface object makes the cast yield null, which counts as not visible.
  const auto* widget = dynamic_cast<const TZanInterfaceObject*>(engine->Objects[static_cast<size_t>(index)].get());
  return widget != nullptr && widget->Visible();
}

// substr stops at the text's end, so a text shorter than the prefix compares unequal. An empty
// prefix always matches.
bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

}  // namespace click_internal
