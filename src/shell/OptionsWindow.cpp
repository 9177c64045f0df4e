// The options window "WOptions": music and sound volumes that take effect while the sliders
// move, full screen or window, and the colour depth and hints boxes. OK keeps and saves;
// Cancel puts back the volumes of the moment the window opened. The buttons' own scripts
// close the window.
#include "game/MainGame.h"
#include "interface/ZanInterfaceEngine.h"
#include "shell/MainUnit.h"
#include "shell/ShellHandlers.h"
#include "sound/ZanSound.h"

namespace shell_handlers {

namespace {

constexpr const char* MusicSlider = "WOptions_SMusicVolume";
constexpr const char* SoundSlider = "WOptions_SSoundVolume";
constexpr const char* FullScreenBox = "WOptions_CBFullScreen";
constexpr const char* ColourBox = "WOptions_CB32bitColor";
constexpr const char* HintsBox = "WOptions_CBHintsOff";

// The sound engine keeps each stream's event volume, so a sound plays at its own share of the
// option rather than at the option itself.
void ApplyVolumes() {
  if (SoundEngine == nullptr) return;
  SoundEngine->ApplyMusicVolume();
  SoundEngine->ApplySoundVolume();
}

}  // namespace

// A switch made while the window is open is the player's latest choice of mode. The depth box
// shows the depth chosen for full screen, greyed in a window, which runs at 32 bits.
void ShowDisplayModeInOptions(TZanGameEngine& window) {
  if (Game == nullptr || window.InterfaceEngine == nullptr) return;
  Game->OptionsFullScreen = window.FullScreenMode ? 1 : 0;
  SetFlag(window, FullScreenBox, "Checked", window.FullScreenMode);
  SetFlag(window, ColourBox, "Enabled", window.FullScreenMode);
  SetFlag(window, ColourBox, "Checked", Game->OptionsBitsPerPixel == 32);
}

void WTitle_BOptions_MouseUp(TZanGameEngine& window) {
  Guarded("WTitle_BOptions_MouseUp", [&] {
    window.SavedMusicVolume = MusicVolume;
    window.SavedSoundVolume = SoundVolume;
    window.VolumesOnTrial = true;
    Game->OptionsBitsPerPixel = static_cast<uint8_t>(window.BitsPerPixel);
    TZanInterfaceEngine& widgets = *window.InterfaceEngine;
    widgets.SetObjectProperty(MusicSlider, "Position", std::to_string(MusicVolume));
    widgets.SetObjectProperty(SoundSlider, "Position", std::to_string(SoundVolume));
    ShowDisplayModeInOptions(window);
    SetFlag(window, HintsBox, "Checked", true);
    // Nothing reads the hints box yet: greyed, as the depth box is in a window, it cannot be
    // unticked for nothing.
    SetFlag(window, HintsBox, "Enabled", false);
    widgets.ShowModal("WOptions");
  });
}

namespace {

void WOptions_SMusicVolume_Change(TZanGameEngine& window) {
  MusicVolume = WidgetInt(window, MusicSlider, "Position", MusicVolume);
  if (SoundEngine != nullptr) SoundEngine->ApplyMusicVolume();
}

// The click lets the player hear the new level at once.
void WOptions_SSoundVolume_Change(TZanGameEngine& window) {
  SoundVolume = WidgetInt(window, SoundSlider, "Position", SoundVolume);
  if (SoundEngine == nullptr) return;
  SoundEngine->ApplySoundVolume();
  SoundEngine->AddSoundEffect("Click", 100, {}, false, 0, 0, 0, 0, 0, -1);
}

void WOptions_CBFullScreen_MouseUp(TZanGameEngine& window) {
  Game->OptionsFullScreen = WidgetFlag(window, FullScreenBox, "Checked") ? 1 : 0;
}

// Recorded here; OK applies it.
void WOptions_CB32bitColor_MouseUp(TZanGameEngine& window) {
  Game->OptionsBitsPerPixel = WidgetFlag(window, ColourBox, "Checked") ? 32 : 16;
}

void WOptions_CBHintsOff_MouseUp(TZanGameEngine&) {}

// Only what the player changed: the depth is compared as the box shows it, ticked or not, so a
// depth the box cannot show is not rewritten by an OK that left the box alone.
void WOptions_BOk_MouseUp(TZanGameEngine& window) {
  Guarded("WOptions_BOk_MouseUp", [&] {
    window.VolumesOnTrial = false;
    if ((Game->OptionsFullScreen != 0) != window.FullScreenMode) window.ChangeWindowMode();
    if ((Game->OptionsBitsPerPixel == 32) != (window.BitsPerPixel == 32))
      window.ChangeColourDepth(Game->OptionsBitsPerPixel);
    const bool fullScreen = WidgetFlag(window, FullScreenBox, "Checked");
    window.SaveOptions();
    if (fullScreen != window.FullScreenMode) window.ChangeWindowMode();
  });
}

void WOptions_BCancel_MouseUp(TZanGameEngine& window) {
  Guarded("WOptions_BCancel_MouseUp", [&] {
    window.VolumesOnTrial = false;
    MusicVolume = window.SavedMusicVolume;
    SoundVolume = window.SavedSoundVolume;
    ApplyVolumes();
    window.SaveOptions();
    window.LoadOptions(window.CurrentPrefDir);
    if (SoundEngine != nullptr) SoundEngine->SetVolumes(MusicVolume, SoundVolume, 0);
  });
}

}  // namespace

}  // namespace shell_handlers

using namespace shell_handlers;

void TZanGameEngine::RegisterOptionsHandlers() {
  Publish(*this, SHELL_HANDLER(WTitle_BOptions_MouseUp));
  Publish(*this, SHELL_HANDLER(WOptions_SMusicVolume_Change));
  Publish(*this, SHELL_HANDLER(WOptions_SSoundVolume_Change));
  Publish(*this, SHELL_HANDLER(WOptions_CBFullScreen_MouseUp));
  Publish(*this, SHELL_HANDLER(WOptions_CB32bitColor_MouseUp));
  Publish(*this, SHELL_HANDLER(WOptions_CBHintsOff_MouseUp));
  Publish(*this, SHELL_HANDLER(WOptions_BOk_MouseUp));
  Publish(*this, SHELL_HANDLER(WOptions_BCancel_MouseUp));
}
