// Starting a history script, and what the story does when one has ended.
#include <exception>
#include <memory>

#include "core/ZanLogEngine.h"
#include "effects/ZanEffectLists.h"
#include "game/MainGame.h"
#include "game/MainGameInternal.h"
#include "game/story/StoryInternal.h"
#include "game/story/ZanHistory.h"
#include "interface/ZanInterfaceEngine.h"
#include "sound/ZanSound.h"

using story_internal::ShellOf;

namespace {

constexpr uint8_t HistoryState = 16;
constexpr uint8_t MusicKind = 1;
const std::string PreHistoryName = "PreHistory";
const std::string HistoryMusic = "PreHistory.ogg";

// A new player of that script, loaded. A line that does not parse ends the load there: the
// actions read before it still play, as a missing file plays none.
std::unique_ptr<TZanHistory> LoadScript(TGame& game, const std::string& name, bool fromPackedFile,
                                        const std::string& startedAs) {
  auto script = std::make_unique<TZanHistory>();
  script->Attach(game.Services, ShellOf(game));
  try {
    script->LoadFromFile(game.Services.ExeDir + "History/" + name + "/" + name + ".txt", fromPackedFile);
  } catch (const EHistoryScriptError&) {
    LogEngine().AddError("TGame.StartHistory(" + startedAs + ")");
  }
  return script;
}

// The music of the flight, restarted from its beginning even when it plays.
void PlayHistoryMusic(TGame& game) {
  TZanSound* sound = game.Services.SoundEngine;
  if (sound == nullptr) return;
  sound->StopMusic(true, "");
  if (sound->FindMusicByName(HistoryMusic) < 0 && game.Services.FileFolder != nullptr)
    sound->LoadSoundsOrMusicFromFolder(HistoryMusic, *game.Services.FileFolder);
  sound->PlayMusic(HistoryMusic, story_internal::MusicLevel(game), story_internal::SoundLevel(game), MusicKind, false, 0,
                   -1);
}

void LoopSound(TGame& game, const std::string& name, uint32_t now) {
  if (game.Services.SoundEngine != nullptr)
    game.Services.SoundEngine->AddSoundEffect(name, story_internal::SoundLevel(game), now, true, 0, 0, 0, 0, 0, -1);
}

}  // namespace

void TGame::StartHistory(const std::string& name, bool fromPackedFile) {
  try {
    // The name builds a path; it may not lead out of the scripts' folder.
    if (!IsBareFileName(name)) {
      LogEngine().AddError("TGame.StartHistory(" + name + ")");
      return;
    }
    IGameShell& shell = ShellOf(*this);
    if (name == "History2") {
      PlayHistoryMusic(*this);
      LoopSound(*this, "Airplan", shell.FrameTime());
    } else if (name == "History2_2") {
      LoopSound(*this, "GardenInCity", shell.FrameTime());
    }
    if (name != PreHistoryName) {
      if (name == "Prolog1") {
        PreHistory.reset();
        PreHistory = LoadScript(*this, PreHistoryName, fromPackedFile, name);
      }
      History.reset();
      History = LoadScript(*this, name, fromPackedFile, name);
    } else {
      History.reset();
      History = PreHistory != nullptr ? std::move(PreHistory) : LoadScript(*this, PreHistoryName, fromPackedFile, name);
    }
    History->Start(shell.FrameTime());

    if (TZanInterfaceEngine* widgets = Services.InterfaceEngine) {
      widgets->HideModalList();
      widgets->ShowModal("WDialog");
    }
    State = HistoryState;
    SetWidgetVisible(*this, "WDialog_BSkip", true);
    for (const char* label : {"WDialog_LMasha", "WDialog_LVictor", "WDialog_LDoctor", "WDialog_LDialog1", "WDialog_LDialog2"})
      SetWidgetVisible(*this, label, false);
    if (TZanEffectLists* effects = Services.EffectLists) {
      if (effects->GetEffectListIndexByName("Dialog") >= 0) effects->DeleteEffectList("Dialog");
      effects->AddEffectList("Dialog");
    }
    FromExtrasMenu = 0;
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.StartHistory(" + name + ")");
  }
}
