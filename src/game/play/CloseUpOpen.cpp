// Opening a close-up: the common state, the kind's opening effect and picture, the frame
// around the picture, the close button at its corner and the darkening of the scene behind.
#include <array>
#include <exception>
#include <string>

#include "core/Numbers.h"
#include "core/SFunctions.h"
#include "core/ZanLogEngine.h"
#include "effects/ZanEffectLists.h"
#include "game/MainGameInternal.h"
#include "game/ScenePlayInternal.h"
#include "game/play/CloseUpInternal.h"
#include "graphics/ZanSurfaceEngine.h"
#include "interface/ZanInterfaceEngine.h"

namespace {

constexpr const char* CloseButton = "WGame_BClose";

// What becomes of a kind's picture on opening.
enum class TShow : uint8_t {
  SizeOnly,   // the effect shows it; only its size makes the frame
  Shown,      // CloseUpPicture
  Composed,   // composed by the kind, then the opening effect plays it as "Picture"
};

struct TOpening {
  int32_t Kind;
  const char* Effect;   // the opening effect, "" for none
  const char* Picture;  // its size makes the frame; "" when the composition names it
  int32_t CentreY;
  TShow Show;
};

constexpr std::array<TOpening, 12> Openings = {{
    {1, "efPictDoctorFrom.xml", "s1_1_neck.png", 300, TShow::SizeOnly},
    {2, "", "s1_8_papkaBig.png", 300, TShow::SizeOnly},
    {3, "efPictSvitokFrom.xml", "s2_BigRroll.png", 300, TShow::Shown},
    {7, "efPictPanel3_3From.xml", "s3_3_PanelBig.png", 300, TShow::Composed},
    {8, "efs0_2_PanelFrom.xml", "s0_2_BoxBig.jpg", 280, TShow::SizeOnly},
    {9, "efs3_4_BagFrom.xml", "", 280, TShow::Shown},
    {10, "efs3_8_BookFrom.xml", "", 300, TShow::Composed},
    {11, "efs3_10_PultFrom.xml", "s3_10_PultBig.png", 300, TShow::Shown},
    {12, "efs3_6_ManekenFrom.xml", "", 260, TShow::Composed},
    {13, "efs3_8_SafeFrom.xml", "", 250, TShow::Composed},
    {14, "efs4_15_SvitokFrom.xml", "s4_15-svitokOtkrit.png", 250, TShow::Shown},
    {15, "efs4_14_BookFrom.xml", "s4_14_book.png", 250, TShow::Shown},
}};

const TOpening* FindOpening(int32_t kind) {
  for (const TOpening& row : Openings)
    if (row.Kind == kind) return &row;
  return nullptr;
}

// Halves are truncated toward zero, so odd sizes lean the frame one pixel left and up.
TRect FrameAround(TPoint size, int32_t centreY) {
  return {400 - size.X / 2 - 6, centreY - size.Y / 2 - 6, 400 + size.X / 2 + 4, centreY + size.Y / 2 + 4};
}

// The picture the kind shows, composing it first where the kind has one to compose; the
// name whose size makes the frame.
std::string PreparePicture(TGame& game, const TOpening& row) {
  switch (row.Kind) {
    case 2:
      closeup::ComposeFolder(game, true);
      break;
    case 7:
      closeup::EnableLiftButtons(game);
      RequireShell(game).LoadSurfFromFileOrFileFolder(row.Picture, "");
      break;
    case 9:
      game.CloseUpPicture = game.Item_S3_Key13_1InBagVisible != 0 ? "s3_4_BagBigOpen.png" : "s3_4_BagBigClose.png";
      return game.CloseUpPicture;
    case 10:
      closeup::ComposeBook(game);
      return game.CloseUpPicture;
    case 12:
      game.CreateManekenLockSurface();
      return game.CloseUpPicture;
    case 13:
      game.CreateSafeLockSurface();
      return game.CloseUpPicture;
    default:
      break;
  }
  game.CloseUpPicture = row.Show == TShow::Shown ? row.Picture : "";
  return row.Picture;
}

// The folder's working copy, blank, that the drawing zooms the folder into while it opens.
void MakeFolderZoomCopy(TGame& game) {
  TZanSurfaceEngine& surfaces = closeup::RequireSurfaces(game);
  const std::string copy = game.FolderPicture + "_Resize";
  closeup::RemakeCopy(surfaces, copy, game.FolderPicture);
  surfaces.FillSurfaceByValue(copy, 0);
  surfaces.FillAlphaChannelByValue(copy, 0, nullptr);
}

void PlaceCloseButton(TGame& game) {
  game.CloseUpCloseX = game.CloseUpRect.Right - 64;
  game.CloseUpCloseY = game.CloseUpRect.Bottom - 12;
  SetWidgetProperty(game, CloseButton, "Left", IntToStr(game.CloseUpCloseX));
  SetWidgetProperty(game, CloseButton, "Top", IntToStr(game.CloseUpCloseY));
}

// The panel buttons whose floors the player still has to visit sparkle once it has opened.
void LiftSparkles(TGame& game, const std::string& list, plat::Tick now) {
  TZanEffectLists& effects = play_internal::RequireEffects(game);
  for (const char* floor : {"13", "0", "-1", "51"})
    play_internal::DeleteEffectIfPresent(game, std::string("efPictPanel3_3_L") + floor, list);
  for (const char* floor : {"-1", "13", "51"}) {
    TLevelItem* button = nullptr;
    game.GetItemInSceneByID("s3_3", std::string("Item_S3_3_PanelLayer") + floor, button, 0);
    if (button == nullptr || button->ZoneStar == 0) continue;
    const TPoint at = PolygonCenter(button->PictureCorners);
    effects.AddEffectToList(std::string("efPictPanel3_3_L") + floor, list, "efStarOnObjectQuest.xml", now + 500, at.X,
                            at.Y);
  }
}

void OpenKind(TGame& game, const TOpening& row, plat::Tick now) {
  const bool hasEffect = *row.Effect != '\0';
  const std::string list = hasEffect ? closeup::EffectList(game, "TGame.CreateLock(" + IntToStr(row.Kind) + ")") : "";
  const std::string sizedBy = PreparePicture(game, row);
  if (!list.empty())
    play_internal::RequireEffects(game).AddEffectToList(row.Effect, list, row.Effect, now, 0, 0);
  if (row.Kind == 2) {
    MakeFolderZoomCopy(game);
    game.CloseUpOpenedAt = now;
    game.CloseUpReadyAt = {};  // the folder shows its button itself once it has grown
  } else {
    game.CloseUpReadyAt = now + (row.Kind == 1 ? 450 : 500);
  }
  TPoint size;
  closeup::RequireSurfaces(game).GetSurfaceSize(sizedBy, size);
  game.CloseUpRect = FrameAround(size, row.CentreY);
  if (row.Kind == 7) closeup::ComposeLiftPanel(game);
  const std::string shown = row.Kind == 7 ? closeup::LiftPanelPicture : game.CloseUpPicture;
  if (row.Show == TShow::Composed && !list.empty())
    play_internal::RequireEffects(game).SetResourceForEffectFromList(row.Effect, list, "Picture", shown);
  PlaceCloseButton(game);
  if (row.Kind == 7 && !list.empty()) LiftSparkles(game, list, now);
}

}  // namespace

void TGame::CreateLock(int32_t kind) {
  try {
    CloseUpAutoCloseAt = {};
    IGameShell& shell = RequireShell(*this);
    shell.RefreshFrameTime();
    const plat::Tick now = shell.FrameTime();
    CloseUpOpen = 1;
    CloseUpKind = kind;
    CloseUpCloseButton =
        Services.InterfaceEngine != nullptr ? Services.InterfaceEngine->GetObjectIndexByName(CloseButton) : -1;
    const TOpening* row = FindOpening(kind);
    if (row == nullptr) return;
    OpenKind(*this, *row, now);
    CloseUpDimFrom = 0, CloseUpDimTo = 150;
    CloseUpDimStart = now, CloseUpDimEnd = now + 500;
    CloseUpDim = 0;
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.CreateLock(" + IntToStr(kind) + ")");
    // The close-up stays open, so its button must show, or no click could ever close it.
    SetWidgetProperty(*this, CloseButton, "Left", IntToStr(CloseUpCloseX));
    SetWidgetProperty(*this, CloseButton, "Top", IntToStr(CloseUpCloseY));
    SetWidgetVisible(*this, CloseButton, true);
  }
}
