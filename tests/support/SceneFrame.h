// The scene screen's frame composed into "MemorySurface" in the order its state handler follows,
// for golden frames and benchmarks of the scene's drawing while the shell does not compose it
// yet. It leaves out the parts that belong to the handler alone (the s1_7 lists, the history
// layer, the frames of close-ups 1 and 7). Header-only.
#pragma once

#include <cstdint>
#include <string>

#include "core/Numbers.h"
#include "effects/ZanEffectLists.h"
#include "game/MainGame.h"
#include "graphics/ZanSurfaceEngine.h"
#include "interface/ZanInterfaceEngine.h"

namespace scene_frame {

inline const std::string Frame = "MemorySurface";
// The frame before the scene change, faded out over the new scene.
inline const std::string PreviousFrame = "MemorySurfaceTemp";

// Updates and draws the list when it exists.
inline void RunList(TZanEffectLists& effects, const std::string& list, plat::Tick now) {
  if (effects.GetEffectListIndexByName(list) < 0) return;
  effects.UpdateEffectList(list, now);
  effects.DrawEffectList(list, Frame, now, 0, 0);
}

inline void Compose(TGame& game, plat::Tick now) {
  TZanSurfaceEngine& surfaces = *game.Services.SurfaceEngine;
  TZanEffectLists& effects = *game.Services.EffectLists;
  const std::string& id = game.Scenes[static_cast<size_t>(game.CurrentScene)].ID;
  surfaces.MoveBits("BackGround", Frame);
  RunList(effects, "Game0_" + id, now);
  game.DrawGamePlay(Frame);
  if (game.Player.Difficulty == 0) RunList(effects, "GameHO", now);
  if (game.CloseUpOpen != 0) game.CursorKind = 0;
  if (game.EffectsOverCloseUp != 0) {
    game.DrawPlayerItems(Frame, 0);
    RunList(effects, "Game1_" + id, now);
  } else {
    RunList(effects, "Game1_" + id, now);
    game.DrawPlayerItems(Frame, 0);
  }
  const int32_t kind = game.CloseUpKind;
  const bool darkenedByPanel = kind == 2 || kind == 3 || (kind >= 8 && kind <= 15);
  if (!darkenedByPanel) {
    game.StepCloseUpDim(now);
    const TRect screen{0, 0, 800, 600};
    if (game.CloseUpDim > 0) surfaces.DrawRectangle(Frame, &screen, 0, static_cast<uint8_t>(game.CloseUpDim));
  }
  game.Services.InterfaceEngine->Draw();
  RunList(effects, "Perehod", now);
  RunList(effects, "Game2_" + id, now);
  game.DrawPlayerItems(Frame, 1);
  RunList(effects, "Scroll", now);
  RunList(effects, "Book", now);
  const auto sinceEntry = static_cast<uint32_t>(plat::TimeSince(plat::Tick(now), game.SceneEnterTime.At()));
  if (sinceEntry < 700)
    surfaces.Draw(PreviousFrame, Frame, 0, 0, static_cast<uint8_t>(RoundToInt32(255 - sinceEntry / 700.0 * 255)), 0,
                  0, nullptr, true, 1);
  game.DrawLevelItemRat(Frame);
  game.DrawHintPerehod(Frame);
}

// The hidden-object screen's frame (state 25) in its handler's order: the base pass under the
// scene's entries, the sepia tone of the glasses' mask above the inventory while they are on, the
// overlay pass over the widgets. The drag sign and the pointer come later, with the shell's.
inline void ComposeMiniGame(TGame& game, plat::Tick now) {
  TZanSurfaceEngine& surfaces = *game.Services.SurfaceEngine;
  TZanEffectLists& effects = *game.Services.EffectLists;
  const std::string& id = game.Scenes[static_cast<size_t>(game.CurrentScene)].ID;
  surfaces.MoveBits("BackGround", Frame);
  RunList(effects, "Game0_" + id, now);
  game.DrawMiniGamePictures(Frame, 0);
  game.DrawGamePlay(Frame);
  RunList(effects, "Game1_" + id, now);
  game.DrawPlayerItems(Frame, 0);
  if (game.HOMode == 1) surfaces.ChangeRGB(Frame, 530, 1.0, 0.9, 0.7, "HOShadow");
  RunList(effects, "Game15_" + id, now);
  game.Services.InterfaceEngine->Draw();
  game.DrawMiniGamePictures(Frame, 1);
  RunList(effects, "Perehod", now);
  RunList(effects, "Game2_" + id, now);
  game.DrawPlayerItems(Frame, 1);
  RunList(effects, "Scroll", now);
  RunList(effects, "Book", now);
}

}  // namespace scene_frame
