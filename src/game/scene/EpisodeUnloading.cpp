/*
 * Undoes the episode load. ReLoadAllSurfForScene deletes the episode's own pictures, then the
 * hidden-object pictures, the running effect instances, the effect templates, and finally each
 * scene's pictures and entry arrays. The Scenes vector itself keeps its scenes. SurfacesOf and
 * EffectsOf throw logic_error when an engine is missing; each public method catches that and logs
 * it.
 */
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/Numbers.h"
#include "core/ZanLogEngine.h"
#include "effects/ZanEffectLists.h"
#include "game/MainGame.h"
#include "game/scene/SceneFileInternal.h"
#include "graphics/ZanSurfaceEngine.h"

namespace {

TZanSurfaceEngine& SurfacesOf(const TGame& game) {
  if (game.Services.SurfaceEngine == nullptr) throw std::logic_error("the game's engines are not set");
  return *game.Services.SurfaceEngine;
}

TZanEffectLists& EffectsOf(const TGame& game) {
  if (game.Services.EffectLists == nullptr) throw std::logic_error("the game's engines are not set");
  return *game.Services.EffectLists;
}

void UnloadEpisode1Pictures(TGame& game) {
  TZanSurfaceEngine& surfaces = SurfacesOf(game);
  game.ReLoadPictForVideo();
  for (const char* name :
       {"s1_8_papkaBig_leftHole.png", "s1_8_papkaBig_leftHole2.png", "Rope_Up.png", "Rope_Down.png", "Planks_black.png",
        "kolodec_rope_d.png", "kolodec_rope_u.png", "Boards", "s1_8_papkaBig.png", "s1_8_papkaBig_empty.png",
        "Flashlight4.png", "Flashlight4.png_Copy", "s1_5_l.jpg"})
    surfaces.DeleteSurface(name);
  game.FlashlightBackground = "s1_5.jpg";
  const std::string& b = game.FlashlightBackground;
  // These names match those LoadFlashlightPictures builds from the same background name.
  for (const std::string& name : {"N_" + b, b, "L_" + b, "B_" + b, "B2_" + b, "L2_" + b}) surfaces.DeleteSurface(name);
}

// Every running instance of the scenes: their five lists and the hidden-object doors. They
// go before the templates they were made from, which the engine asks of its callers.
void DeleteSceneEffectInstances(TGame& game) {
  TZanEffectLists& effects = EffectsOf(game);
  for (const TScene& scene : game.Scenes) {
    for (const char* prefix : scene_file::ListPrefixes) {
      const std::string list = prefix + scene.ID;
      if (effects.GetEffectListIndexByName(list) >= 0) effects.DeleteEffectList(list);
    }
  }
  // Removed by position: deleting a door by name from this list is logged as an error.
  const int32_t doors = effects.GetEffectListIndexByName("GameHO");
  if (doors < 0) return;
  const std::vector<std::string> names = effects.GetEffectsInList("GameHO");
  // Walking from the end keeps the positions still to visit valid as entries are removed. For
  // example, with [Door_a, X, Door_b], index 2 goes first and then index 0.
  for (size_t i = names.size(); i-- > 0;)
    if (names[i].starts_with("Door_")) effects.RemoveEffectFromList(static_cast<int32_t>(i), doors);
}

}  // namespace

void scene_file::DeleteEffectTemplate(TZanEffectLists& effects, const std::string& name) {
  if (name.empty() || effects.GetEffectIndexByName(name) < 0) return;
  // The template's surfaces are deleted before the template itself. An empty or unknown name does
  // nothing.
  effects.DeleteSurfacesForEffect(name);
  effects.DeleteEffect(name);
}

void TGame::ReLoadAllSurfForScene(int32_t episode) {
  try {
    if (episode == 1) {
      UnloadEpisode1Pictures(*this);
    } else if (episode == 3) {
      DeleteManekenSufaces();
      ReCreatePicturesForSafe_s3_8();
    } else if (episode == 4) {
      DeletePuzzle3Surfaces();
      DeleteBellsSurfaces();
    }
    ReLoadAllScenesHO();
    // Instances are deleted before the templates. The later pass in ReLoadAllScenes then finds
    // these lists already gone.
    DeleteSceneEffectInstances(*this);
    AllEffectsForEpisode("delete");
    // Comes last because the template deletion above reads each scene's effects and each entry's
    // scripts, which must still be in place.
    ReLoadAllScenes();
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.ReLoadAllSurfForScene(" + IntToStr(episode) + ")");
  }
}

void TGame::ReLoadAllScenesHO() {
  try {
    TZanSurfaceEngine& surfaces = SurfacesOf(*this);
    // Deletes both picture kinds of each HO layer, and for each HOPie set its panel picture plus
    // every piece's picture and panel picture.
    for (const TMiniGamePict& layer : Level.HOPictures) {
      surfaces.DeleteSurface(layer.FileName);
      surfaces.DeleteSurface(layer.FlyPicture);
    }
    for (const TMiniGamePictPie& set : Level.HOPieSets) {
      surfaces.DeleteSurface(set.PanelPicture);
      for (const THOPiece& piece : set.Pieces) {
        surfaces.DeleteSurface(piece.FileName);
        surfaces.DeleteSurface(piece.PanelPicture);
      }
    }
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.ReLoadAllScenesHO");
  }
}

// The hint picture goes with the entry's other pictures: the scene loader loaded it too.
void TGame::ReLoadAllScenes() {
  try {
    TZanSurfaceEngine& surfaces = SurfacesOf(*this);
    TZanEffectLists& effects = EffectsOf(*this);
    DeleteSceneEffectInstances(*this);
    for (TScene& scene : Scenes) {
      surfaces.DeleteSurface(scene.Back);
      for (TLevelItem& entry : scene.Items) {
        surfaces.DeleteSurface(entry.Picture);
        surfaces.DeleteSurface(entry.PictureOnPanel);
        surfaces.DeleteSurface(entry.HintPicture);
        // The entry's own effect template goes before its arrays are cleared.
        scene_file::DeleteEffectTemplate(effects, entry.Eff);
        scene_file::ClearEntryArrays(entry);
      }
    }
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.ReLoadAllScenes");
  }
}
