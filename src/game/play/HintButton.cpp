// The hint button on the scene screen and in the puzzles: stars flying from the button to the
// target, the big direction cursor, the puzzles' advice windows, and the charge of the meter.
#include <exception>
#include <stdexcept>
#include <string>

#include "core/Numbers.h"
#include "core/ZanLogEngine.h"
#include "core/ZanVariant.h"
#include "effects/ZanEffectLists.h"
#include "effects/ZanFXParticles.h"
#include "effects/ZanFXPath.h"
#include "game/GameStates.h"
#include "game/MainGame.h"
#include "game/MainGameInternal.h"
#include "game/ScenePlayInternal.h"
#include "game/play/HintInternal.h"
#include "interface/ZanInterfaceEngine.h"
#include "sound/ZanSound.h"

using namespace hint_internal;

namespace hint_internal {

// Builds the script for the stars' path, from the fixed start (715,580) to the target, stopping
// there. For example, target (300,200) gives Path  (715,580) -- "1" (300,200); Ending Stop
// (300,200);.
std::string HintStarsPath(TPoint target) {
  const std::string x = IntToStr(target.X);
  const std::string y = IntToStr(target.Y);
  return "Path  (715,580) -- \"1\" (" + x + "," + y + "); Ending Stop (" + x + "," + y + ");";
}

// The stars start 100 ms after now, with their first system's particles cleared and the FPath
// function given the path to target. A missing effect or path throws runtime_error, which the
// callers' catch blocks log.
void LaunchHintStars(TGame& game, const std::string& list, const std::string& name, TPoint target, plat::Tick now) {
  TZanEffectLists& effects = play_internal::RequireEffects(game);
  effects.AddEffectToList(name, list, "efHintStars.xml", now + 100, 0, 0);
  TZanParticleEffect* stars = effects.GetEffectFromList(name, list);
  if (stars == nullptr) throw std::runtime_error("no stars");
  if (TZanParticleSystem* system = stars->GetParticleSystem(0)) system->ClearParticles();
  auto* path = dynamic_cast<TZanPiecewiseFunc*>(stars->GetFunction(stars->IndexOfFunction("FPath")));
  if (path == nullptr) throw std::runtime_error("no path");
  path->Reset();
  path->SetScript(HintStarsPath(target));
  stars->Init();
}

// Plays HintInLevel at the sound option's volume, scheduled for at rather than for now.
void QueueHintSound(TGame& game, plat::Tick at) { PlaySoundAt(game, "HintInLevel", SoundOptionVolume(game), at); }

void FlyHintStars(TGame& game, const std::string& list, const std::string& name, TPoint target, plat::Tick now,
                  bool withSound) {
  // The burst at the target and the sound both start 1100 ms after now, which is 1000 ms after the
  // flying stars set off.
  constexpr uint32_t BurstDelayMs = 1100;
  LaunchHintStars(game, list, name, target, now);
  // The burst is named "_" + name, so it goes into the same list as the flight without clashing
  // with its name.
  play_internal::RequireEffects(game).AddEffectToList("_" + name, list, "efHintStars2.xml", now + BurstDelayMs,
                                                     target.X, target.Y);
  if (withSound) QueueHintSound(game, now + BurstDelayMs);
}

}  // namespace hint_internal

namespace {

// The puzzles whose hint is their advice window: the key of its text in "RSGameConstants".
struct TAdvice {
  uint8_t State;
  const char16_t* Key;
};
// States not in this table get no advice from ShowStateAdvice, and PressHint then starts no
// charge.
constexpr TAdvice Advice[] = {{19, u"Game4_2"}, {26, u"Game0_1"}, {27, u"Game3_3"},
                              {30, u"StartLantern"}, {31, u"Game3_2"}, {37, u"Game1_2"}};

// The millisecond stamp gives repeat presses new names. For example, target (110,530) at 12345 ms
// gives Hint_110_530_12345.
std::string StarsName(TPoint target, plat::Tick now) {
  return "Hint_" + IntToStr(target.X) + "_" + IntToStr(target.Y) + "_" + UIntToStr(now.Ms());
}

void ShowDirectionCursor(TGame& game, int32_t entry, TPoint point, plat::Tick now) {
  game.HintCursorX = point.X;
  game.HintCursorY = point.Y;
  // The cursor and its sound both start 100 ms after now.
  game.HintCursorAt = now + 100;
  const TScene& scene = game.Scenes.at(static_cast<size_t>(game.CurrentScene));
  const std::string& type = scene.Items.at(static_cast<size_t>(entry)).EffType;
  // The item's EffType picks the cursor kind, and the previous kind is passed in as well.
  game.HintCursorKind = play_internal::DirectionCursor(type, game.HintCursorKind);
  QueueHintSound(game, now + 100);
}

std::string Caption(const TGame& game, const std::string& widget) {
  // Without an interface engine, every caption is empty.
  if (game.Services.InterfaceEngine == nullptr) return {};
  return VarToStr(game.Services.InterfaceEngine->GetObjectValue(widget, "Caption"));
}

// The tattoo of the episode is still to be made, and every letter of it has been found.
bool TattooWaits(const TGame& game, const char* tattoo, const char* quest) {
  // Without an interface engine, both captions are empty and equal, so only the two Holds tests
  // decide.
  return Holds(game, quest) && !Holds(game, tattoo) &&
         Caption(game, "WGame_TFTools_LettersComplete") == Caption(game, "WGame_TFTools_LettersNeed");
}

bool PointAtTattoo(TGame& game, plat::Tick now) {
  struct TTattoo {
    const char* Tattoo;
    const char* Quest;
  };
  static constexpr TTattoo tattoos[] = {{"Item_S1_Tattoo", "Item_S1_TattooQuest"},
                                        {"Item_S2_Tattoo", "Item_S2_TattooQuest"},
                                        {"Item_S3_Tattoo", "Item_S3_TattooQuest"},
                                        {"Item_S4_Tattoo1", "Item_S4_14_Tattoo1Quest"},
                                        {"Item_S4_Tattoo2", "Item_S4_14_Tattoo2Quest"}};
  const int32_t episode = game.Player.Episode;
  if (episode < 1 || episode > 4) return false;
  // Episodes 1 to 3 test only their own row; for example, episode 2 loops i from 1 to 1. Episode 4
  // tests rows 3 and 4, its two tattoos.
  const size_t last = episode == 4 ? 4 : static_cast<size_t>(episode - 1);
  for (size_t i = static_cast<size_t>(episode - 1); i <= last; ++i) {
    if (!TattooWaits(game, tattoos[i].Tattoo, tattoos[i].Quest)) continue;
    // For the first waiting tattoo, stars fly with sound to this fixed point in the scene list.
    constexpr TPoint scroll{110, 530};
    FlyHintStars(game, SceneList(game), StarsName(scroll, now), scroll, now, true);
    return true;
  }
  return false;
}

bool ShowAdvice(TGame& game, const char16_t* key) {
  // Always returns true, so callers can pass the result on as hinted and start the charge.
  game.ShowMessageWindow(key, 0);
  return true;
}

bool ShowStateAdvice(TGame& game) {
  // The first row whose State matches wins.
  for (const TAdvice& advice : Advice)
    if (advice.State == game.State) return ShowAdvice(game, advice.Key);
  return false;
}

// Tests run in order. First the safe close-up (kind 13) with the photo in and the door shut calls
// HintIn_s3_8. Then scenes s3_2_1 and s3_9_1 show their advice. Then s1_5 advises on a disabled
// way to s1_6. Only after all these does PressHintInGame run.
bool HintOnScene(TGame& game) {
  bool hinted = false;
  if (game.CloseUpOpen != 0 && game.CloseUpKind == 13 && game.Item_s3_8_FotoVisible != 0 &&
      game.Item_s3_8_DoorOpenVisible == 0) {
    game.HintIn_s3_8();
    hinted = true;
  }
  const std::string scene = CurrentSceneID(game);
  if (scene == "s3_2_1") hinted = ShowAdvice(game, u"Game3_1");
  if (scene == "s3_9_1") hinted = ShowAdvice(game, u"Game3_5");
  if (hinted) return true;
  TLevelItem* way = nullptr;
  if (scene == "s1_5" && game.GetItemInSceneByID("s1_5", "s1_5-s1_6", way, 0) >= 0 && way->Enable == 0)
    return ShowAdvice(game, u"Game1_3");
  return game.PressHintInGame() != 0;
}

}  // namespace

// Returns 1 only when the hint should start the meter's charge: stars for codes 1 to 7, or a
// waiting tattoo. Code 9's cursor, code 8's stars and the cursor from the all-scenes search all
// return 0, so PressHint starts no charge for them.
uint8_t TGame::PressHintInGame() {
  // Outside every scene there is nothing to point at, nor a list for the stars.
  if (CurrentScene < 0 || static_cast<size_t>(CurrentScene) >= Scenes.size()) return 0;
  try {
    const plat::Tick now = FrameNow(*this);
    int32_t entry = -1;
    TPoint point;
    const int32_t code = GetItemForHint(CurrentScene, entry, point);
    if (code == 9) {
      ShowDirectionCursor(*this, entry, point, now);
      return 0;
    }
    if (code >= 1 && code <= 8) {
      // Stars to the close button tell that the open close-up holds nothing: no charge.
      FlyHintStars(*this, SceneList(*this), StarsName(point, now), point, now, true);
      return code == 8 ? 0 : 1;
    }
    if (PointAtTattoo(*this, now)) return 1;
    // A hit in the all-scenes search only points the cursor and returns 0, like code 9.
    if (GetItemForHintInAllScnes(CurrentScene, entry, point) == 1) ShowDirectionCursor(*this, entry, point, now);
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.PressHintInGame");
  }
  return 0;
}

void TGame::PressHint() {
  try {
    if (PuzzleEnding()) return;
    const plat::Tick now = FrameNow(*this);
    bool hinted = false;
    switch (State) {
      case game_state::GamePlay: hinted = HintOnScene(*this); break;
      case game_state::Puzzle3:
        // A complete puzzle gets stars to a fixed plate position, and an incomplete one gets
        // advice. Both count as hinted.
        if (Puzzle3Complete != 0) {
          constexpr TPoint plate{390, 240};
          FlyHintStars(*this, "Puzzle3", StarsName(plate, now), plate, now, true);
        } else {
          ShowAdvice(*this, u"Game4_1");
        }
        hinted = true;
        break;
      case game_state::MiniGame: hinted = HintInHiddenObjects(*this, now); break;
      case game_state::Puzzle: hinted = HintInCardPuzzle(*this, now); break;
      case game_state::Butterfly: hinted = HintInButterfly(*this, now); break;
      default: hinted = ShowStateAdvice(*this); break;
    }
    if (!hinted) return;
    // The charge starts only when something was shown. The button is then disabled, and its hover
    // and pressed pictures are both set to PanelHelpButtonReal.png.
    HintChargeStart = now;
    SetWidgetProperty(*this, "WGame_BHint", "Enabled", "False");
    SetWidgetProperty(*this, "WGame_BHint", "MouseOverPicture", "PanelHelpButtonReal.png");
    SetWidgetProperty(*this, "WGame_BHint", "MouseDownPicture", "PanelHelpButtonReal.png");
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.PressHint");
  }
}
