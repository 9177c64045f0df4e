// The title screen: the state Title with the window "WTitle", its animated effects, the rain
// loop and music, the fade-out of the loading screen and the first player's name prompt.
#include <algorithm>
#include <array>
#include <exception>
#include <limits>
#include <variant>

#include "core/Numbers.h"
#include "core/ZanLogEngine.h"
#include "core/ZanPropertyHolder.h"
#include "core/ZanTimer.h"
#include "core/ZanVariant.h"
#include "effects/ZanEffectLists.h"
#include "game/DueTime.h"
#include "game/GameStates.h"
#include "game/MainGame.h"
#include "graphics/ZanSurfaceEngine.h"
#include "interface/ZanForm.h"
#include "interface/ZanInterfaceEngine.h"
#include "platform/Input.h"
#include "shell/MainUnit.h"
#include "shell/ShellHandlers.h"
#include "sound/ZanSound.h"

namespace shell_handlers {

namespace {

constexpr const char* RainSound = "19_hardrain";
constexpr const char* RainStream = "19_hardrain.ogg";
constexpr const char* TitleList = "Title";
constexpr const char* HeroEffect = "efTitleHero.xml";
constexpr uint8_t SoundKind = 0;
constexpr uint8_t MusicKind = 1;

struct TTitleEffect {
  const char* File;
  uint32_t Delay;  // ms after the title was shown
};
constexpr std::array<TTitleEffect, 9> TitleEffects = {{{"efOblaka.xml", 0},
                                                       {"efPyatna.xml", 0},
                                                       {"efLighting.xml", 0},
                                                       {"efGrass3.xml", 0},
                                                       {"efGrass4.xml", 500},
                                                       {"efGrass5.xml", 1000},
                                                       {"efGrass6.xml", 1500},
                                                       {"efTitle_Caption.xml", 0},
                                                       {HeroEffect, 0}}};

// The loading screen covers the title for 500 ms after the run started, then fades out over
// the next 500 ms.
constexpr uint32_t CoverTime = 500;
constexpr uint32_t FadeTime = 500;
constexpr uint32_t LoadingPicturesGoneBy = 2000;
constexpr uint32_t CalibrateAfter = 5000;
constexpr uint32_t NamePromptAfter = 2000;

// F1 .. F4 with debug mode on: the episode starts of the extras window.
const std::array<TNamedHandler, 4> DebugEpisodeStarts = {
    SHELL_HANDLER(WSelectMiniGame_BGame_MouseUp), SHELL_HANDLER(WSelectMiniGame_BEpisode2_MouseUp),
    SHELL_HANDLER(WSelectMiniGame_BEpisode3_MouseUp), SHELL_HANDLER(WSelectMiniGame_BEpisode4_MouseUp)};

void SetHidden(TZanGameEngine& window, std::initializer_list<const char*> widgets) {
  for (const char* widget : widgets) SetFlag(window, widget, "Visible", false);
}

void StopRain() {
  if (SoundEngine != nullptr) SoundEngine->StopSound(RainStream, false, 0);
}

bool HasList(const TZanGameEngine& window, const char* list) {
  return window.EffectLists->GetEffectListIndexByName(list) >= 0;
}

void RecreateList(TZanGameEngine& window, const char* list) {
  if (HasList(window, list)) window.EffectLists->DeleteEffectList(list);
  window.EffectLists->AddEffectList(list);
}

void StartTitleMusic(bool atOnce) {
  if (TitleMusic.empty() || SoundEngine == nullptr) return;
  if (atOnce) {
    SoundEngine->PlayMusic(TitleMusic, MusicVolume, SoundVolume, MusicKind, true, 0, -1);
  } else {
    SoundEngine->ChangeMusic(TitleMusic, true, 1000, 1000, 0, 0);
  }
}

// Milliseconds from the start of the run to the frame at now. The first title frame's tick is
// taken just before the run is stamped: it counts as the start, not as 49.7 days after it.
uint32_t SinceRun(plat::Tick now) {
  if (!RunStartTime.IsSet()) return std::numeric_limits<uint32_t>::max();
  return static_cast<uint32_t>(std::max(plat::TimeSince(now, RunStartTime.At()), 0));
}

// The loading screen left by start-up: drawn over the title, then freed. A picture without an
// alpha plane gets an opaque one, so the fade can blend it.
void FadeOutLoadingScreen(TZanGameEngine& window, uint32_t sinceRun) {
  TZanSurfaceEngine& surfaces = *window.SurfaceEngine;
  if (sinceRun < CoverTime + FadeTime) {
    TZanSurface* cover = surfaces.FindSurface("LoadingTemp");
    if (cover == nullptr) return;
    if (!cover->HasAlpha()) cover->Alpha.assign(cover->Pixels.size(), 255);
    const uint8_t alpha =
        sinceRun < CoverTime
            ? 255
            : static_cast<uint8_t>(RoundToInt32(255.0 - 255.0 * (sinceRun - CoverTime) / FadeTime));
    surfaces.Draw("LoadingTemp", "MemorySurface", 0, 0, alpha, 0, 0, nullptr, false, 0);
  } else if (sinceRun < LoadingPicturesGoneBy) {
    if (surfaces.GetSurfaceIndexByName("LoadingTemp") >= 0) surfaces.DeleteSurface("LoadingTemp");
    if (surfaces.GetSurfaceIndexByName("WLoading.jpg") >= 0) surfaces.DeleteSurface("WLoading.jpg");
  }
}

void DrawMemorySurface_Title(TZanGameEngine& window) {
  Guarded("_DrawMemorySurface_Title", [&] {
    const std::string top = window.InterfaceEngine->TopModalName();
    const plat::Tick now = window.FrameTime();
    const uint32_t sinceRun = SinceRun(now);
    window.SurfaceEngine->MoveBits("BackGround", "MemorySurface");
    if (sinceRun > CalibrateAfter && FrameTiming != nullptr && !FrameTiming->IsCalibrated()) FrameTiming->Calibrate();
    if (HasList(window, TitleList)) window.EffectLists->DrawEffectList(TitleList, "MemorySurface", now, 0, 0);
    window.InterfaceEngine->Draw();
    if (top == "WHighScores" && HasList(window, "HighScores"))
      window.EffectLists->DrawEffectList("HighScores", "MemorySurface", now, 0, 0);
    FadeOutLoadingScreen(window, sinceRun);
  });
}

void TickTimer_Title(TZanGameEngine& window) {
  Guarded("_TickTimer_Title", [&] {
    const plat::Tick now = window.FrameTime();
    StartDueScriptAndEpisode(now);
    if (window.InterfaceEngine->TopModalName() == "WTitle" && SinceRun(now) > NamePromptAfter && PlayersHolder != nullptr &&
        PlayersHolder->Current == -1)
      ShowYourNamePrompt(window);
    const plat::Tick tick = Game->GetGameTick();
    for (const char* list : {TitleList, "HighScores"})
      if (HasList(window, list)) window.EffectLists->UpdateEffectList(list, tick);
  });
}

// A click on a linked news picture opens its link; the click goes on to the windows.
void MouseDown_Title(TZanGameEngine& window) {
  Guarded("_MouseDown_Title", [&] {
    const TPoint point = MousePos;
    for (const TNewsItem& item : window.News) {
      for (const TNewsElement& element : item.Elements) {
        const bool inside = point.X >= element.X && point.X < element.X + element.W && point.Y >= element.Y &&
                            point.Y < element.Y + element.H;
        if (inside && !element.Link.empty()) {
          window.OpenUrl(element.Link);
          return;
        }
      }
    }
  });
}

void KeyDown_Title(TZanGameEngine& window) {
  if (LastKey >= plat::VkF1 && LastKey < plat::VkF1 + DebugEpisodeStarts.size()) {
    if (!window.DebugModeOn()) return;
    StopRain();
    CallPublished(window, DebugEpisodeStarts[LastKey - plat::VkF1]);
  } else if (LastKey == plat::VkF7) {
    window.LoadTranslationFromServer();
  }
}

// Without a player the game could not keep its progress: the name comes first.
void WTitle_BPlay_MouseUp(TZanGameEngine& window) {
  Guarded("WTitle_BPlay_MouseUp", [&] {
    if (PlayersHolder->Current < 0) {
      ShowYourNamePrompt(window);
      return;
    }
    StopRain();
    RecreateList(window, "Book");
    if (Game->Player.Episode != 0 || !Game->SavedSceneID.empty()) {
      WContinue_BPlaySaved_MouseUp(window);
    } else {
      window.ClearGamePlayer();
      window.InterfaceEngine->ShowModal("WDifficultyLevel");
    }
  });
}

void WTitle_BPlay2_MouseUp(TZanGameEngine& window) {
  Guarded("WTitle_BPlay2_MouseUp", [&] {
    StopRain();
    window.InterfaceEngine->ShowModal("WSelectMiniGame");
  });
}

void WTitle_BChangePlayer_MouseUp(TZanGameEngine& window) { window.FillPlayersGrid(); }

// The hero steps aside while the credits are up and starts again from its beginning.
void WTitle_BCredits_MouseUp(TZanGameEngine& window) {
  window.EffectLists->DeleteEffectFromList(HeroEffect, TitleList);
}

void WCredits_BClose_MouseUp(TZanGameEngine& window) {
  window.EffectLists->AddEffectToList(HeroEffect, TitleList, HeroEffect, window.FrameTime(), 0, 0);
}

}  // namespace

// Closing the main window: the loop ends and the entry shuts the program down.
void WTitle_BQuit_MouseUp(TZanGameEngine& window) { window.Terminate(0); }

void SetFlag(TZanGameEngine& window, const std::string& widget, const char* property, bool value) {
  window.InterfaceEngine->SetObjectProperty(widget, property, value ? "True" : "False");
}

// A Boolean property reads as "True" or "False"; a missing widget as neither.
bool WidgetFlag(const TZanGameEngine& window, const std::string& widget, const char* property) {
  const TZanVariant value = window.InterfaceEngine->GetObjectValue(widget, property);
  const std::string* text = std::get_if<std::string>(&value);
  return text != nullptr && *text == "True";
}

int32_t WidgetInt(const TZanGameEngine& window, const std::string& widget, const char* property, int32_t fallback) {
  return VarToInt32Or(window.InterfaceEngine->GetObjectValue(widget, property), fallback);
}

}  // namespace shell_handlers

using namespace shell_handlers;

void TZanGameEngine::RegisterTitleHandlers() {
  PublishStateHandler(*this, SHELL_HANDLER(DrawMemorySurface_Title));
  PublishStateHandler(*this, SHELL_HANDLER(TickTimer_Title));
  PublishStateHandler(*this, SHELL_HANDLER(MouseDown_Title));
  PublishStateHandler(*this, SHELL_HANDLER(KeyDown_Title));
  Publish(*this, SHELL_HANDLER(WTitle_BPlay_MouseUp));
  Publish(*this, SHELL_HANDLER(WTitle_BPlay2_MouseUp));
  Publish(*this, SHELL_HANDLER(WTitle_BQuit_MouseUp));
  Publish(*this, SHELL_HANDLER(WTitle_BChangePlayer_MouseUp));
  Publish(*this, SHELL_HANDLER(WTitle_BCredits_MouseUp));
  Publish(*this, SHELL_HANDLER(WCredits_BClose_MouseUp));
}

void TZanGameEngine::ShowTitle(bool startMusicAtOnce, bool leaveMusic, int32_t) {
  Guarded("ShowTitle", [&] {
    const plat::Tick now = FrameTime();
    SetFlag(*this, "WTitle_BPlay2", "Visible", DebugModeOn());
    Game->CheckEffects("ForTitle", "create");
    SetHidden(*this, {"WSelectMiniGame_BPreHistory1", "WSelectMiniGame_BPreHistory2"});
    Game->EpisodeStartAt.Clear();
    // What of the story play left under way waits for that game: run here, it would come over
    // the title's windows and carry whoever plays next into its chapter or its talk.
    Game->HoldStoryUnderWay(now);
    SetHidden(*this, {"WTitle_BAnyLevel", "WHint_OnTitle_InterfaceEffect1", "WTitle_LDialog1", "WTitle_LDialog1Arrow",
                      "WTitle_BEnterKey"});
    if (PlayersFileHeld) {
      PlayersFileHeld = false;
      LoadPlayersFile();
    }
    LoadPlayer();
    LoadSurfFromFileOrFileFolder("Title.jpg", "");
    SurfaceEngine->DrawFlat("Title.jpg", "BackGround", 0, 0, nullptr, false, 0);
    InterfaceEngine->SetObjectProperty("WTitle", "Picture", "");
    Game->State = game_state::Title;
    InterfaceEngine->HideModalList();
    InterfaceEngine->ShowModal("WTitle");
    UpdateTitleForPlayer();
    LoadTitleMusic();
    Game->ChangeScenesSounds(Game->CurrentScene, -1);
    if (!leaveMusic) StartTitleMusic(startMusicAtOnce);
    if (SoundEngine != nullptr) SoundEngine->AddSoundEffect(RainSound, SoundVolume, now, true, 0, 0, 0, 0, 0, -1);
    RecreateList(*this, TitleList);
    for (const TTitleEffect& effect : TitleEffects)
      EffectLists->AddEffectToList(effect.File, TitleList, effect.File, now + effect.Delay, 0, 0);
    SetHidden(*this, {"WCardGame_CBComputer", "WTitle_BPlay3", "WTitle_BPlay4", "WTitle_BMiniGame"});
  });
}

void TZanGameEngine::PlaySound(const std::string& name) {
  if (SoundEngine != nullptr) SoundEngine->PlayMusic(name, MusicVolume, SoundVolume, SoundKind, false, 0, -1);
}
