#include "game/MainGame.h"

#include "game/MainGameInternal.h"
#include "graphics/ZanSurfaceEngine.h"
#include "interface/ZanForm.h"
#include "interface/ZanInterfaceEngine.h"
#include "interface/ZanInterfaceObject.h"
#include "sound/ZanSound.h"

TGame* Game = nullptr;

TPoint PointerPos(const TGame& game) { return game.Services.MousePos ? *game.Services.MousePos : TPoint{}; }

std::string CurrentSceneID(const TGame& game) {
  const bool known = game.CurrentScene >= 0 && static_cast<size_t>(game.CurrentScene) < game.Scenes.size();
  return known ? game.Scenes[static_cast<size_t>(game.CurrentScene)].ID : std::string();
}

std::string TopModalWindowName(const TGame& game) {
  const TZanInterfaceEngine* engine = game.Services.InterfaceEngine;
  const TZanForm* top = engine ? engine->GetTopModal() : nullptr;
  return top ? top->Name() : std::string();
}

void PlaySoundEvent(const TGame& game, const std::string& event) {
  if (game.Services.SoundEngine != nullptr) game.Services.SoundEngine->AddSoundEffect(event, 100, {}, false, 0, 0, 0, 0, 0, -1);
}

void SetWidgetProperty(const TGame& game, const std::string& widget, const std::string& property, const std::string& value) {
  if (game.Services.InterfaceEngine != nullptr) game.Services.InterfaceEngine->SetObjectProperty(widget, property, value);
}

void SetWidgetVisible(const TGame& game, const std::string& widget, bool visible) {
  SetWidgetProperty(game, widget, "Visible", visible ? "True" : "False");
}

void SetWidgetTop(const TGame& game, const std::string& widget, int32_t top) {
  if (game.Services.InterfaceEngine == nullptr) return;
  if (auto* object = dynamic_cast<TZanInterfaceObject*>(game.Services.InterfaceEngine->GetObjectByName(widget)))
    object->SetTop(top);
}

void MakeLightMask(TZanSurfaceEngine& surfaces, const std::string& mask, const std::string& light) {
  surfaces.DeleteSurface(mask);
  surfaces.CreateSurface(mask, 253, 252, "", 0, true, 0);
  surfaces.FillSurfaceByValue(mask, 0);
  surfaces.FillAlphaChannelByValue(mask, 0, nullptr);
  surfaces.SwapAlphaChannel(mask);
  surfaces.Draw(light, mask, 0, 0, 255, 0, 0, nullptr, false, 0);
  surfaces.SwapAlphaChannel(mask);
}
