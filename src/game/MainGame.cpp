#include "game/MainGame.h"

#include "game/MainGameInternal.h"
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
  if (game.Services.SoundEngine != nullptr) game.Services.SoundEngine->AddSoundEffect(event, 100, 0, false, 0, 0, 0, 0, 0, -1);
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
