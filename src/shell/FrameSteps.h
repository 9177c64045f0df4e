// Steps the state handlers compose their frames of: effect lists run at the frame time, the
// current scene's lists, the cross-fade from the previous screen and the magazine puzzle's
// layers (which the menu's backdrop draws too). No other folder of src includes this; the shell's
// tests do.
#pragma once

#include <string>

#include "shell/ZanGameEngine.h"

namespace shell_handlers {

// The frame is composed here.
inline constexpr const char* FrameSurface = "MemorySurface";
// How long a new screen fades in over the previous one, "MemorySurfaceTemp".
inline constexpr uint32_t CrossFadeMs = 700;

// Updates and draws the list at the frame time when it exists; a missing list is no fault.
void RunList(TZanGameEngine& window, const std::string& list);
// The current scene's ID, or null when TGame.CurrentScene indexes no scene.
const std::string* CurrentSceneId();
// The name prefix + the current scene's ID, kept in one buffer that the next call reuses;
// null when there is no current scene.
const std::string* SceneListName(const char* prefix);
// RunList of prefix + the current scene's ID, only while there is a current scene.
void RunSceneList(TZanGameEngine& window, const char* prefix);
// The picture over the whole frame at alpha; one without an alpha plane gets an opaque one.
void DrawBlended(TZanGameEngine& window, const std::string& picture, uint8_t alpha);
// The opacity of the previous screen elapsed ms into the fade: 255 down to 0 at CrossFadeMs.
uint8_t CrossFadeOpacity(uint32_t elapsed);
// "MemorySurfaceTemp" over the frame while a scene entered less than CrossFadeMs ago.
void CrossFadeFromPrevious(TZanGameEngine& window);
// The magazine puzzle after its opening: the puzzle, the fade from black that readies the skip
// button once, the widgets and the list "Maneken".
void DrawManekenLayers(TZanGameEngine& window);

}  // namespace shell_handlers
