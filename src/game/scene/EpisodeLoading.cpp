/*
 * Loads an episode: its scene files, then the pictures particular to the episode, then the
 * hidden-object pictures, then every effect template the scenes use. LoadAllSurfForScene is the
 * entry point and sets that order. LoadAllScenesHO and AllEffectsForEpisode both walk Scenes, so
 * they only see what LoadAllScenes has put there. Scene indices follow the order in which the file
 * listing returns the LevelN files. The private helpers build the flashlight and episode-1
 * pictures, deleting each one first so that a second load starts from fresh surfaces.
 */
#include <exception>
#include <string>
#include <vector>

#include "core/FileFolder.h"
#include "core/Numbers.h"
#include "core/ZanLogEngine.h"
#include "effects/ZanEffectLists.h"
#include "game/MainGame.h"
#include "game/MainGameInternal.h"
#include "game/scene/SceneFileInternal.h"
#include "graphics/ZanSurfaceEngine.h"
#include "platform/Paths.h"

namespace {

// The folder search lists names in the order of their upper-cased forms and skips folders,
// so the scene indices saved with the progress mean the same scenes on every machine.
std::vector<std::string> FolderSceneFiles(const std::string& folder, const std::string& prefix) {
  // The listing is one string with names separated by CRLF. For example,
  // "Level1a.xml\r\nLevel1b.xml\r\n" yields two names, because start moves past each two-character
  // separator.
  std::string list;
  GetFileListByMask(folder, prefix + "*.xml", list);
  std::vector<std::string> names;
  size_t start = 0;
  for (size_t end = list.find("\r\n"); end != std::string::npos; end = list.find("\r\n", start)) {
    names.push_back(list.substr(start, end - start));
    start = end + 2;
  }
  return names;
}

// Both tests are case-sensitive here, unlike the folder search.
std::vector<std::string> PackedSceneFiles(const TFileFolder* packed, const std::string& prefix) {
  std::vector<std::string> names;
  if (packed == nullptr) return names;
  for (const TDirRecord& record : packed->Dir)
    if (record.Name.starts_with(prefix) && record.Name.find(".xml") != std::string::npos) names.push_back(record.Name);
  return names;
}

// Here and in LoadFlashlightPictures, surfaces made from other pictures are deleted before
// they are made, so that loading the episode again over itself makes them afresh instead of
// keeping (or converting twice) the old ones.
void LoadEpisode1Pictures(TGame& game) {
  TZanSurfaceEngine& surfaces = *game.Services.SurfaceEngine;
  IGameShell& shell = *game.Shell;
  game.LoadPictForVideo();
  for (const char* name : {"s1_8_papkaBig_leftHole.png", "s1_8_papkaBig_leftHole2.png", "Rope_Up.png", "Rope_Down.png"})
    shell.LoadSurfFromFileOrFileFolder(name, "");
  surfaces.DeleteSurface("Planks_black.png");
  shell.LoadSurfFromFileOrFileFolder("Planks_black.png", "");
  shell.LoadSurfFromFileOrFileFolder("kolodec_rope_d.png", "");
  shell.LoadSurfFromFileOrFileFolder("kolodec_rope_u.png", "");
  surfaces.DeleteSurface("Boards");
  surfaces.CreateSurface("Boards", 800, 600, "", 0, true, 0);
}

void LoadFlashlightPictures(TGame& game) {
  TZanSurfaceEngine& surfaces = *game.Services.SurfaceEngine;
  IGameShell& shell = *game.Shell;
  const std::string flashlight = "Flashlight4.png", copy = "Flashlight4.png_Copy";
  for (const std::string& name :
       {std::string("s1_8_papkaBig.png"), std::string("s1_8_papkaBig_empty.png"), flashlight, copy})
    surfaces.DeleteSurface(name);
  shell.LoadSurfFromFileOrFileFolder("s1_8_papkaBig.png", "");
  shell.LoadSurfFromFileOrFileFolder("s1_8_papkaBig_empty.png", "");
  shell.LoadSurfFromFileOrFileFolder(flashlight, "");
  // The same file is loaded a second time under the copy's name, so it can be reshaped without
  // changing the original.
  shell.LoadSurfFromFileOrFileFolder(flashlight, copy);
  // The copy's colours pass through its alpha plane into the alpha of the flashlight picture it was copied from.
  surfaces.SwapAlphaChannel(copy);
  surfaces.CopyAlphaChannel(copy, flashlight, 0, 0, nullptr);
  surfaces.SwapAlphaChannel(copy);

  shell.LoadSurfFromFileOrFileFolder("s1_5_l.jpg", "");
  // Every surface below is named by adding a prefix to this background name: N_ for the normal map
  // made from s1_5_b4.png, L_ for the light picture, B_ and B2_ for fresh copies of the
  // background, and L2_ for the mask MakeLightMask builds from L_.
  game.FlashlightBackground = "s1_5.jpg";
  const std::string& b = game.FlashlightBackground;
  surfaces.DeleteSurface("N_" + b);
  shell.LoadSurfFromFileOrFileFolder("s1_5_b4.png", "N_" + b);
  surfaces.ConvertSurfaceToNormalMap("N_" + b);
  shell.LoadSurfFromFileOrFileFolder(b, "");
  shell.LoadSurfFromFileOrFileFolder("Flashlight3.png", "L_" + b);
  for (const std::string& name : {"B_" + b, "B2_" + b}) {
    surfaces.DeleteSurface(name);
    surfaces.CreateSurfaceAsCopy(name, b);
  }
  MakeLightMask(surfaces, "L2_" + b, "L_" + b);
}

}  // namespace

void TGame::LoadAllSurfForScene(int32_t episode) {
  try {
    scene_file::WithEngines(*this);
    const std::string n = IntToStr(episode);
    // clear is true, so the episode's scenes replace whatever Scenes held before.
    LoadAllScenes(Services.ExeDir + "..\\GameFolder\\" + "\\Data\\GameLogic\\Levels\\Episode" + n + "\\", episode,
                  true);
    if (episode == 1) {
      LoadEpisode1Pictures(*this);
      LoadFlashlightPictures(*this);
    } else if (episode == 3) {
      CreatePictureNumbersInLift();
      LoadFrazasPictures("s3_9_1.xml", "");
      CreatePicturesForSafe_s3_8();
    } else if (episode == 4) {
      CreatePuzzle3Surfaces();
      CreateBellsSurfaces();
    }
    // Runs after LoadAllScenes, because it finds the hidden-object scenes by walking the entries
    // just loaded.
    LoadAllScenesHO();
    AllEffectsForEpisode("create");
    // These two episode-3 loads come after the effect templates have been created.
    if (episode == 3) {
      LoadBrokenLift("s3_3_1_Provoda.xml", "");
      LoadManeken("S3_10_Book.xml", "");
    }
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.LoadAllSurfForScene(" + IntToStr(episode) + ")");
  }
}

void TGame::LoadAllScenes(const std::string& folder, int32_t episode, bool clear) {
  try {
    const bool wasEmpty = Scenes.empty();
    if (clear) {
      // These point into the scenes about to go; the episode start empties them only later.
      ItemInHand = nullptr;
      FolderItem = nullptr;
      Player.Items.clear();
      Scenes.clear();
      ScenesEpisode = episode;
    }
    const std::string prefix = "Level" + IntToStr(episode);
    std::vector<std::string> files;
    // The packed file folder is consulted only on a clearing load; appending from a folder that
    // does not exist adds nothing.
    if (plat::DirectoryExists(plat::ResolvePath(folder)))
      files = FolderSceneFiles(folder, prefix);
    else if (clear)
      files = PackedSceneFiles(Services.FileFolder, prefix);
    // Scenes appended to another episode's leave no one episode that Scenes holds.
    if (!clear && !files.empty() && ScenesEpisode != episode) ScenesEpisode = wasEmpty ? episode : -1;
    for (const std::string& file : files) {
      Scenes.emplace_back();
      // The scene is appended first, so its index, size minus one, exists when LoadSceneLevel
      // fills it.
      LoadSceneLevel(static_cast<int32_t>(Scenes.size() - 1), file, folder);
      LogEngine().AddMessage("Load Scene " + file);
    }
    // The entry index is rebuilt only when Scenes was replaced or grew.
    if (clear || !files.empty()) IndexSceneEntries();
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.LoadAllScenes(" + folder + ")");
  }
}

void TGame::LoadAllScenesHO() {
  try {
    for (TScene& scene : Scenes) {
      scene.Complete = 0;
      // Every scene starts as type 1 with no completion, and becomes type 25 below only if some
      // entry opens a mini-game in it.
      scene.SceneType = 1;
    }
    int32_t ho = 0, pie = 0;
    for (size_t s = 0; s < Scenes.size(); ++s) {
      for (size_t i = 0; i < Scenes[s].Items.size(); ++i) {
        const TLevelItem& entry = Scenes[s].Items[i];
        const bool layers = entry.StartMiniGame == "HO", pieces = entry.StartMiniGame == "HOPie";
        if (!layers && !pieces) continue;
        const int32_t target = GetSceneByID(entry.SceneID);
        if (target < 0) continue;
        Scenes[static_cast<size_t>(target)].SceneType = 25;
        const std::string file = entry.ZonesID;
        // The post-increment passes true only for the first load of each kind. With three HO
        // entries, the calls get true, false, false, and the HOPie count is kept apart.
        if (layers)
          LoadMiniGamePictFromFile(file, "", ho++ == 0, target);
        else
          LoadMiniGamePictPieFromFile(file, pie++ == 0, target);
      }
    }
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.LoadAllScenesHO");
  }
}

void TGame::AllEffectsForEpisode(const std::string& mode) {
  try {
    const bool create = mode == "create";
    // Any mode other than these two does nothing.
    if (!create && mode != "delete") return;
    scene_file::WithEngines(*this);
    TZanEffectLists& effects = *Services.EffectLists;
    TFileFolder& packed = *Services.FileFolder;
    const uint8_t runEffect = scene_file::ActionCode("RunEffect");
    auto handle = [&](const std::string& name) {
      if (!create) {
        scene_file::DeleteEffectTemplate(effects, name);
      } else if (!name.empty() && effects.GetEffectIndexByName(name) < 0) {
        effects.LoadEffectFromFileFolder(name, name, packed);
        // Surfaces are created only if the load actually registered the template.
        if (effects.GetEffectIndexByName(name) >= 0) effects.CreateSurfacesForEffectFromFileFolder(name, packed);
      }
    };
    for (const TScene& scene : Scenes) {
      for (const TSceneEffect& effect : scene.Effects) handle(effect.FileName);
      for (const TLevelItem& entry : scene.Items)
        for (const TScriptAction& action : entry.Scripts)
          if (action.Action == runEffect) handle(action.ItemID);
    }
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.AllEffectsForEpisode" + mode + ")");
  }
}
