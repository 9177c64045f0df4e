/*
 * Shared helpers for the fresco, lantern and grid minigames. One removes an effect only when both
 * its list and its instance exist. One opens the message window with a resource string, and one
 * sets the Visible and Enable flags of a scene entry. CutFrescoStrip copies one picture column,
 * pixels and alpha, into its own surface and returns a strip with a random start. StepFrescoStrip
 * then advances that strip from its LastTime to the given tick, bouncing between the limits.
 */
#include "game/minigames/FrescoLanternGridInternal.h"

#include "core/Random.h"
#include "core/TextConv.h"
#include "effects/ZanEffectLists.h"
#include "game/MainGameInternal.h"
#include "graphics/ZanSurfaceEngine.h"
#include "interface/ZanForm.h"
#include "interface/ZanInterfaceEngine.h"
#include "interface/ZanResourceStrings.h"
#include "sound/ZanSound.h"

namespace fresco_internal {

void DeleteEffectIfPresent(TGame& game, const std::string& name, const std::string& list) {
  if (game.Services.EffectLists == nullptr) return;
  TZanEffectLists& effects = *game.Services.EffectLists;
  const int32_t listIndex = effects.GetEffectListIndexByName(list);
  if (listIndex >= 0 && effects.GetEffectIndexInList(name, listIndex) >= 0) effects.DeleteEffectFromList(name, list);
}

void ShowRulesMessage(TGame& game, const std::string& key) {
  TZanInterfaceEngine* engine = game.Services.InterfaceEngine;
  if (engine == nullptr) return;
  engine->ShowModal("WMessageWindow");
  // A missing or differently typed RSGameConstants object gives an empty caption, but the window
  // has already been opened.
  const auto* strings = dynamic_cast<const TZanResourceStrings*>(engine->GetObjectByName("RSGameConstants"));
  const std::string text = strings != nullptr ? Utf16ToUtf8(strings->GetString(key)) : std::string();
  engine->SetObjectProperty("WMessageWindow_LText", "Caption", text);
}

void ShowEntry(TGame& game, const std::string& sceneID, const std::string& id, uint8_t mode, uint8_t visible,
               uint8_t enable) {
  TLevelItem* entry = nullptr;
  game.GetItemInSceneByID(sceneID, id, entry, mode);
  if (entry == nullptr) return;
  entry->Visible = visible;
  entry->Enable = enable;
}

TFreskaStrip CutFrescoStrip(TGame& game, const std::string& picture, const std::string& name, int32_t x, int32_t width,
                            int32_t height, uint32_t now) {
  TZanSurfaceEngine& surfaces = RequireSurfaces(game);
  if (surfaces.GetSurfaceIndexByName(name) >= 0) surfaces.DeleteSurface(name);
  surfaces.CreateSurface(name, width, height, "", 0, true, 0);
  const TRect column{x, 0, x + width, height};
  surfaces.Draw(picture, name, 0, 0, 255, 0, 0, &column, false, 0);
  surfaces.CopyAlphaChannel(picture, name, 0, 0, &column);
  TFreskaStrip strip;
  strip.Name = name;
  strip.X = x;
  // Drawn in this order from the one generator, so a seeded start repeats.
  strip.LastTime = static_cast<double>(now - static_cast<uint32_t>(Random(1000)));
  strip.Speed = (Random(2) + 1) * 5;
  strip.Direction = Random(2) * 2 - 1;
  strip.Width = width;
  strip.Height = height;
  return strip;
}

void StepFrescoStrip(TFreskaStrip& strip, uint32_t now, double divisor, double limit) {
  // LastTime may have been pushed past the wrap by a pause shift: reduce it to a tick first.
  const auto last = static_cast<uint32_t>(static_cast<int64_t>(strip.LastTime));
  const auto elapsed = static_cast<int32_t>(now - last);
  // With direction 1, speed 5, 200 ms elapsed and divisor 100, Offset grows by 10.
  strip.Offset += strip.Direction * strip.Speed * elapsed / divisor;
  strip.LastTime = now;
  // Overshoot is cut, not reflected: an offset of 32 with limit 30 becomes 30 and the strip turns
  // round.
  if (strip.Offset > limit) {
    strip.Offset = limit;
    strip.Direction = -strip.Direction;
  } else if (strip.Offset < -limit) {
    strip.Offset = -limit;
    strip.Direction = -strip.Direction;
  }
}

}  // namespace fresco_internal
