// The flashlight view: a dark picture lit by bump lighting around the pointer, with a second
// picture that shows only inside the light's circle.
#include <stdexcept>
#include <string>

#include "core/ZanLogEngine.h"
#include "effects/ZanEffectLists.h"
#include "game/GameStates.h"
#include "game/MainGame.h"
#include "game/MainGameInternal.h"
#include "game/minigames/MiniGameHelpers.h"
#include "graphics/ZanSurfaceEngine.h"

using namespace minigame;

namespace {

constexpr const char* HiddenPicture = "Butterfly2.png";
constexpr TPoint HiddenAt{45, 64};
// The mask's offset from the pointer in the hidden picture, which centres the 253 x 252 mask.
constexpr TPoint MaskOffset{-171, -190};

// The normal map, converted only when this start loaded it: converting a map a second time
// would take the gradient of the gradient.
void LoadNormalMap(TZanSurfaceEngine& surfaces, IGameShell& shell, const std::string& picture) {
  const std::string normals = "N_" + picture;
  const bool loaded = surfaces.GetSurfaceIndexByName(normals) < 0;
  shell.LoadSurfFromFileOrFileFolder(picture, normals);
  if (!loaded) return;
  // The conversion's start and end are news of its progress, not failures.
  LogEngine().AddMessage("Start Normal");
  surfaces.ConvertSurfaceToNormalMap(normals);
  LogEngine().AddMessage("End Normal");
}

}  // namespace

void TGame::StartFlashlight() {
  try {
    EnterMiniGame(game_state::Flashlight);
    TZanSurfaceEngine& surfaces = RequireSurfaces(*this);
    IGameShell& shell = RequireShell(*this);
    shell.LoadSurfFromFileOrFileFolder(HiddenPicture, "");
    FlashlightBackground = "Ramka.jpg";
    const std::string& picture = FlashlightBackground;
    shell.LoadSurfFromFileOrFileFolder(picture, "");
    LoadNormalMap(surfaces, shell, picture);
    shell.LoadSurfFromFileOrFileFolder("Flashlight3.png", "L_" + picture);
    surfaces.CreateSurfaceAsCopy("B_" + picture, picture);
    MakeLightMask(surfaces, "L2_" + picture, "L_" + picture);
    if (TZanEffectLists* lists = Services.EffectLists) {
      if (lists->GetEffectListIndexByName("Flashlight") >= 0) lists->DeleteEffectList("Flashlight");
      lists->AddEffectList("Flashlight");
    }
    ShowGameWindow("WGame_TFFlashlight");
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.StartFlashlight");
  }
}

void TGame::DrawFlashlight(const std::string& surface) {
  try {
    TZanSurfaceEngine& surfaces = RequireSurfaces(*this);
    const std::string& picture = FlashlightBackground;
    const std::string lit = "B_" + picture;
    const TPoint p = PointerPos(*this);
    surfaces.FillSurfaceByValue(surface, 0);
    surfaces.FillSurfaceByValue(lit, 0);
    surfaces.DrawBumpFlat("N_" + picture, "L_" + picture, lit, 0, 0, p.X, p.Y, nullptr, true, 1);
    DrawAt(surfaces, picture, surface, 0, 0, 50);
    surfaces.DrawAdd(lit, surface, 0, 0, 255, 0, 0, nullptr, true, 1);
    surfaces.FillAlphaChannelByValue(HiddenPicture, 0, nullptr);
    surfaces.CopyAlphaChannel("L2_" + picture, HiddenPicture, p.X + MaskOffset.X, p.Y + MaskOffset.Y, nullptr);
    DrawAt(surfaces, HiddenPicture, surface, HiddenAt.X, HiddenAt.Y, 250);
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.DrawFlashlight(" + surface + ")");
  }
}
