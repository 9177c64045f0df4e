// Helpers shared by the game library's own files; no other folder includes this.
#pragma once

#include <concepts>
#include <initializer_list>
#include <string>

#include "core/Geometry.h"
#include "core/Numbers.h"
#include "core/TextConv.h"
#include "core/ZanLogEngine.h"
#include "game/scene/SceneModelRecords.h"

class TGame;
class TZanSurfaceEngine;

// The pointer's logical position as the shell keeps it; (0, 0) when the shell gives none.
TPoint PointerPos(const TGame& game);
// The ID of the current scene, "" when there is none.
std::string CurrentSceneID(const TGame& game);
// The name of the top modal window, "" when none is shown.
std::string TopModalWindowName(const TGame& game);
// The sound event plays once, now, at the level its table gives; nothing without a sound engine.
void PlaySoundEvent(const TGame& game, const std::string& event);
// Widget properties by name, as texts; a missing widget or interface engine is ignored.
void SetWidgetProperty(const TGame& game, const std::string& widget, const std::string& property,
                       const std::string& value);
void SetWidgetVisible(const TGame& game, const std::string& widget, bool visible);
// Top without building any text, for what runs every frame.
void SetWidgetTop(const TGame& game, const std::string& widget, int32_t top);

// The light mask of a flashlight view, made afresh: a black 253 x 252 picture whose alpha is
// the light picture's brightness.
void MakeLightMask(TZanSurfaceEngine& surfaces, const std::string& mask, const std::string& light);

namespace game_internal {

inline std::string ArgText(const std::string& value) { return value; }
inline std::string ArgText(const std::u16string& value) { return Utf16ToUtf8(value); }
inline std::string ArgText(bool value) { return value ? "True" : "False"; }
inline std::string ArgText(const TPoint& value) { return IntToStr(value.X) + "," + IntToStr(value.Y); }
inline std::string ArgText(const TLevelItem* item) { return item ? item->ItemsID : "nil"; }
template <std::signed_integral T>
std::string ArgText(T value) { return IntToStr(value); }
template <std::unsigned_integral T>
std::string ArgText(T value) { return UIntToStr(value); }

}  // namespace game_internal

// The one hint an operation that is not built yet writes: its name and its arguments, as in
// "TGame.StartPuzzle2(1, 0) - not built yet".
inline void LogNotBuiltCall(const char* operation, std::initializer_list<std::string> args) {
  std::string text = operation;
  text += '(';
  const char* separator = "";
  for (const std::string& arg : args) {
    text += separator;
    text += arg;
    separator = ", ";
  }
  text += ") - not built yet";
  LogEngine().AddHint(text);
}

template <typename... Args>
void LogNotBuilt(const char* operation, const Args&... args) {
  LogNotBuiltCall(operation, {game_internal::ArgText(args)...});
}
