#include "shell/FrameSteps.h"

#include "core/Numbers.h"
#include "effects/ZanEffectLists.h"
#include "game/DueTime.h"
#include "game/MainGame.h"
#include "graphics/ZanSurfaceEngine.h"
#include "interface/ZanInterfaceEngine.h"
#include "shell/ShellHandlers.h"

namespace shell_handlers {

namespace {
// The frame before a scene change, faded out over the new scene; the name is made once, being
// too long for a string's own buffer.
const std::string PreviousFrame = "MemorySurfaceTemp";
}  // namespace

void RunList(TZanGameEngine& window, const std::string& list) {
  TZanEffectLists& lists = *window.EffectLists;
  if (lists.GetEffectListIndexByName(list) < 0) return;
  const plat::Tick now = window.FrameTime();
  lists.UpdateEffectList(list, now);
  lists.DrawEffectList(list, FrameSurface, now, 0, 0);
}

// A picture without an alpha plane gets an opaque one, so it can be blended.
void DrawBlended(TZanGameEngine& window, const std::string& picture, uint8_t alpha) {
  TZanSurface* surface = window.SurfaceEngine->FindSurface(picture);
  if (surface != nullptr && !surface->HasAlpha()) surface->Alpha.assign(surface->Pixels.size(), 255);
  window.SurfaceEngine->Draw(picture, FrameSurface, 0, 0, alpha, 0, 0, nullptr, false, 0);
}

const std::string* CurrentSceneId() {
  const int32_t scene = Game->CurrentScene;
  if (scene < 0 || static_cast<size_t>(scene) >= Game->Scenes.size()) return nullptr;
  return &Game->Scenes[static_cast<size_t>(scene)].ID;
}

const std::string* SceneListName(const char* prefix) {
  const std::string* id = CurrentSceneId();
  if (id == nullptr) return nullptr;
  static std::string name;  // reused: a frame builds these names without allocating
  name.assign(prefix);
  name += *id;
  return &name;
}

void RunSceneList(TZanGameEngine& window, const char* prefix) {
  if (const std::string* list = SceneListName(prefix)) RunList(window, *list);
}

uint8_t CrossFadeOpacity(uint32_t elapsed) {
  if (elapsed >= CrossFadeMs) return 0;
  return static_cast<uint8_t>(RoundToInt32(255.0 - 255.0 * elapsed / CrossFadeMs));
}

void CrossFadeFromPrevious(TZanGameEngine& window) {
  // An entry stamped after this frame's tick (a load that read the clock afresh) reads as long
  // ago: the new scene shows at once, without the previous frame over it.
  const uint8_t opacity = CrossFadeOpacity(static_cast<uint32_t>(MsSince(Game->SceneEnterTime, window.FrameTime())));
  if (opacity > 0) DrawBlended(window, PreviousFrame, opacity);
}

void DrawManekenLayers(TZanGameEngine& window) {
  Game->DrawManeken(FrameSurface);
  const plat::DueTick& end = Game->MagazineIntroEnd;
  const plat::Tick now = window.FrameTime();
  if (end.IsDue(now) && MsSince(end, now) < static_cast<int32_t>(CrossFadeMs)) {
    DrawBlended(window, "BlackScreen.jpg", CrossFadeOpacity(static_cast<uint32_t>(MsSince(end, now))));
    Game->ReadyMagazineSkip(window.FrameTime());
  }
  window.InterfaceEngine->Draw();
  RunList(window, "Maneken");
}

}  // namespace shell_handlers
