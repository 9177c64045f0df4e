// The pictures close-ups compose before they show them: the folder, the lift panel, the book,
// the mannequin and the safe, each made again from its clean picture every time.
#include <algorithm>
#include <array>
#include <exception>
#include <string>

#include "core/Numbers.h"
#include "core/ZanLogEngine.h"
#include "game/MainGameInternal.h"
#include "game/ScenePlayInternal.h"
#include "game/play/CloseUpInternal.h"
#include "graphics/ZanSurfaceEngine.h"

namespace {

// ComposeFolder deletes this surface and reloads FolderFile under this name on every call, so
// nothing drawn on an earlier composition carries over.
constexpr const char* FolderSurface = "S1_Papka_Pict";
constexpr const char* FolderFile = "s1_8_papkaBig.png";
constexpr const char* FolderPage = "s1_8_papkaBig_left.png";
// This is the copy of FolderPage that gets drawn onto the folder. A call with freshPage false
// draws whatever the last fresh call loaded under this name.
constexpr const char* FolderPageClear = "s1_8_papkaBig_left_clear.png";
constexpr const char* FolderHolePicture = "s1_8_papkaBig_leftHole.png";
// The page and the hole share this offset in the folder picture.
constexpr TPoint FolderPageAt{220, 0};

// Opaque drawing as the compositions use it: the picture's own alpha, no tint.
void DrawOn(TZanSurfaceEngine& surfaces, const std::string& picture, const std::string& target, TPoint at) {
  surfaces.Draw(picture, target, at.X, at.Y, 255, 0, 0, nullptr, true, 1);
}

// Pairs each lift button with the floor picture whose visibility decides whether EnableLiftButtons
// enables it.
struct TLiftButton {
  const char* Button;  // the panel's button in "s3_3"
  const char* Layer;   // the floor's picture in the scene
};
constexpr std::array<TLiftButton, 4> LiftButtons = {{{"Item_S3_3_PanelLayer0", "Item_S3_3_Layer0"},
                                                     {"Item_S3_3_PanelLayer13", "Item_S3_3_Layer13"},
                                                     {"Item_S3_3_PanelLayer-1", "Item_S3_3_Layer-1"},
                                                     {"Item_S3_3_PanelLayer51", "Item_S3_3_Layer51"}}};

// True only when the scene exists and its index is in ScenesVisit. An unknown ID gives a negative
// index and counts as not visited.
bool Visited(const TGame& game, const std::string& sceneID) {
  const int32_t index = game.GetSceneByID(sceneID);
  return index >= 0 && std::find(game.ScenesVisit.begin(), game.ScenesVisit.end(), index) != game.ScenesVisit.end();
}

// Clothes of the mannequin, drawn in this order; those without a flag always are.
struct TGarment {
  const char* Picture;
  TPoint At;
  // Points to the TGame flag that decides whether the garment is drawn; nullptr draws it
  // unconditionally.
  uint8_t TGame::*Flag;
};
// Each later garment is drawn over the earlier ones where they overlap; for example, the hat goes
// on after the jacket.
constexpr std::array<TGarment, 6> Garments = {{{"s3_6_Skirt_big.png", {58, 332}, &TGame::Item_s3_6_SkirtVisible},
                                               {"s3_6_Glove_big.png", {87, 205}, nullptr},
                                               {"s3_6_Kurtka_big.png", {75, 99}, &TGame::Item_s3_6_KurtkaVisible},
                                               {"s3_6_Bag_big.png", {140, 189}, &TGame::Item_s3_6_BagVisible},
                                               {"s3_6_Hat_big.png", {133, 15}, &TGame::Item_s3_6_HatVisible},
                                               {"s3_6_Sharf_big.png", {138, 106}, nullptr}}};

}  // namespace

namespace closeup {

// Scans Player.Items linearly by ItemsID, so an empty inventory gives false.
bool Holds(const TGame& game, const std::string& id) {
  return std::any_of(game.Player.Items.begin(), game.Player.Items.end(),
                     [&](const TLevelItem* e) { return e->ItemsID == id; });
}

// Deleting first lets the copy take the same name on every composition, and each caller then draws
// onto a picture copied fresh from source.
void RemakeCopy(TZanSurfaceEngine& surfaces, const std::string& name, const std::string& source) {
  surfaces.DeleteSurface(name);
  surfaces.CreateSurfaceAsCopy(name, source);
}

// For example, current scene "s3_3" gives "Game2_s3_3". With no scene, the empty ID that comes
// back is itself the "" the callers test for.
std::string EffectList(const TGame& game, const std::string& call) {
  const std::string id = CurrentSceneID(game);
  if (id.empty()) LogEngine().AddWarning(call + " - no current scene, its effects are left out");
  return id.empty() ? id : "Game2_" + id;
}

void ComposeFolder(TGame& game, bool freshPage) {
  TZanSurfaceEngine& surfaces = RequireSurfaces(game);
  IGameShell& shell = RequireShell(game);
  // The name is set before the delete, so the delete and reload always act on the folder surface,
  // whatever FolderPicture named before.
  game.FolderPicture = FolderSurface;
  surfaces.DeleteSurface(game.FolderPicture);
  shell.LoadSurfFromFileOrFileFolder(FolderFile, game.FolderPicture);
  // Only a fresh page reloads both the page and its clean copy. Otherwise the clean copy from the
  // last fresh call is reused.
  if (freshPage) {
    shell.LoadSurfFromFileOrFileFolder(FolderPage, "");
    surfaces.DeleteSurface(FolderPageClear);
    shell.LoadSurfFromFileOrFileFolder(FolderPage, FolderPageClear);
  }
  DrawOn(surfaces, FolderPageClear, game.FolderPicture, FolderPageAt);
  // The hole is drawn after the page, so it lies on top of it.
  if (game.FolderHole != 0) DrawOn(surfaces, FolderHolePicture, game.FolderPicture, FolderPageAt);
}

void EnableLiftButtons(TGame& game) {
  TLevelItem* button = nullptr;
  TLevelItem* layer = nullptr;
  for (const TLiftButton& b : LiftButtons) {
    game.GetItemInSceneByID("s3_3", b.Button, button, 0);
    game.GetItemInSceneByID("s3_3", b.Layer, layer, 0);
    // A button is enabled exactly when its floor's picture is hidden. A pair with either item
    // missing leaves the button's Enable as it was.
    if (button != nullptr && layer != nullptr) button->Enable = layer->Visible == 0 ? 1 : 0;
  }
  // These two checks run after the loop, so they override it: floor -1 needs Item_S3_8_FotoQuest
  // held, and floor 51 needs scene s3_4 visited.
  if (!closeup::Holds(game, "Item_S3_8_FotoQuest") && game.GetItemInSceneByID("s3_3", "Item_S3_3_PanelLayer-1", button, 0) >= 0)
    button->Enable = 0;
  if (!Visited(game, "s3_4") && game.GetItemInSceneByID("s3_3", "Item_S3_3_PanelLayer51", button, 0) >= 0)
    button->Enable = 0;
}

void ComposeLiftPanel(TGame& game) {
  TZanSurfaceEngine& surfaces = RequireSurfaces(game);
  RequireShell(game).LoadSurfFromFileOrFileFolder("s3_3_PanelBig.png", "");
  RemakeCopy(surfaces, LiftPanelPicture, "s3_3_PanelBig.png");
  // dx and dy turn screen positions into positions on the picture, which sits 5 pixels inside
  // CloseUpRect. With Left 100, a screen x of 300 lands at 195. CloseUpRect must already hold this
  // opening's frame.
  const int32_t dx = -game.CloseUpRect.Left - 5;
  const int32_t dy = -game.CloseUpRect.Top - 5;
  game.DrawNumbersInLift(LiftPanelPicture, 0, dx, dy);
  game.DrawLiftPanel(LiftPanelPicture, dx, dy);
}

int32_t BookPagePicture(int32_t page) {
  if (page <= 13) return page;
  // Pages above 13 repeat with period 12 over 2..13. For example, 14 gives 2, 24 gives 12, and 25
  // gives (24 % 12) + 1 = 1, which is shown as 13; 26 gives 2 again.
  const int32_t cycled = (page - 1) % 12 + 1;
  return cycled == 1 ? 13 : cycled;
}

void ComposeBook(TGame& game) {
  TZanSurfaceEngine& surfaces = RequireSurfaces(game);
  // The book is composed under its own name, so the s3_8_Book.png surface is only copied from. For
  // example, page 14 draws s3_8_Book_page2.png at the top left.
  game.CloseUpPicture = "s3_8_Book0.png";
  RemakeCopy(surfaces, game.CloseUpPicture, "s3_8_Book.png");
  const std::string page = "s3_8_Book_page" + IntToStr(BookPagePicture(game.Item_S3_8_Books_Page)) + ".png";
  DrawOn(surfaces, page, game.CloseUpPicture, {0, 0});
}

}  // namespace closeup

void TGame::CreateManekenLockSurface() {
  try {
    TZanSurfaceEngine& surfaces = closeup::RequireSurfaces(*this);
    // The trailing underscore keeps the composed copy apart from the clean mannequin surface it is
    // copied from.
    CloseUpPicture = "s3_6_ManekenW.png_";
    closeup::RemakeCopy(surfaces, CloseUpPicture, "s3_6_ManekenW.png");
    for (const TGarment& g : Garments)
      if (g.Flag == nullptr || this->*g.Flag != 0) DrawOn(surfaces, g.Picture, CloseUpPicture, g.At);
  } catch (const std::exception&) {
    // CloseUpPicture was already set before anything could throw, so after a failure it still
    // names this surface.
    LogEngine().AddError("CreateManekenLockSurface");
  }
}

void TGame::CreateSafeLockSurface() {
  try {
    TZanSurfaceEngine& surfaces = closeup::RequireSurfaces(*this);
    CloseUpPicture = "s3_8_Safe.png_";
    closeup::RemakeCopy(surfaces, CloseUpPicture, "s3_8_Safe.png");
    // The photo is drawn first, so the open door or the closed safe drawn next lies over it.
    if (Item_s3_8_FotoVisible != 0) DrawOn(surfaces, "s3_8_FotoSafe.png", CloseUpPicture, {58, 192});
    if (Item_s3_8_DoorOpenVisible != 0) {
      DrawOn(surfaces, "s3_8_Safe_door_open.png", CloseUpPicture, {54, 35});
    } else {
      DrawSafe_s3_8(CloseUpPicture, {-139, -46});
    }
    SafeRedrawAt = {};
  } catch (const std::exception&) {
    LogEngine().AddError("CreateSafeLockSurface");
  }
}
