// A group head's panel picture, composed of its members: those held, in their own colours,
// or all of them as white silhouettes under a question mark while none is held.
#include <algorithm>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/ZanLogEngine.h"
#include "game/MainGame.h"
#include "game/MainGameInternal.h"
#include "graphics/ZanSurfaceEngine.h"

namespace {

constexpr TColor White = 0xFFFFFF;
// Copying an alpha channel in this mode keeps the larger of the two values.
constexpr uint8_t AlphaMax = 77;

// One extent grows until a member of that size, moved by shift from the centre, fits in it.
int32_t Fit(int32_t extent, int32_t size, int32_t shift) {
  extent = std::max(extent, size);
  if (extent / 2 < size / 2 + shift) extent = extent / 2 + size / 2 + shift;
  if (shift < 0 && extent / 2 < std::abs(shift) + size / 2) extent = std::abs(shift) + size / 2 + extent / 2;
  return extent;
}

// A fresh transparent picture for the head, sized for its members and centred where the
// head's picture was.
void MakeHeadSurface(TGame& game, TLevelItem& head, const std::vector<const TLevelItem*>& members,
                                   int32_t minimum) {
  TZanSurfaceEngine& surfaces = RequireSurfaces(game);
  head.PictureOnPanel = head.ItemsID + "_pict.png";
  if (surfaces.GetSurfaceIndexByName(head.PictureOnPanel) >= 0) surfaces.DeleteSurface(head.PictureOnPanel);
  TPoint size{minimum, minimum};
  for (const TLevelItem* m : members) {
    size.X = Fit(size.X, m->PanelPictureSize.X, m->ShiftOnPanel.X);
    size.Y = Fit(size.Y, m->PanelPictureSize.Y, m->ShiftOnPanel.Y);
  }
  head.PicturePos.X -= (size.X - head.PanelPictureSize.X) / 2;
  head.PicturePos.Y -= (size.Y - head.PanelPictureSize.Y) / 2;
  head.PanelPictureSize = size;
  surfaces.CreateSurface(head.PictureOnPanel, size.X, size.Y, "", 0, true, 0);
  TZanSurface& surface = *surfaces.FindSurface(head.PictureOnPanel);
  std::fill(surface.Pixels.begin(), surface.Pixels.end(), uint8_t{0});
  std::fill(surface.Alpha.begin(), surface.Alpha.end(), uint8_t{0});
}

// Draws picture centred on the head's picture, moved by shift, and merges its alpha.
void DrawInto(TZanSurfaceEngine& surfaces, const std::string& target, TPoint targetSize, const std::string& picture,
              TPoint size, TPoint shift, bool silhouette) {
  const int32_t x = targetSize.X / 2 + shift.X - size.X / 2;
  const int32_t y = targetSize.Y / 2 + shift.Y - size.Y / 2;
  surfaces.Draw(picture, target, x, y, 255, White, silhouette ? 255 : 0, nullptr, true, 1);
  surfaces.CopyAlphaChannel(picture, target, x, y, nullptr, AlphaMax);
}

void DrawMembers(TGame& game, const TLevelItem& head, const std::vector<const TLevelItem*>& members, bool silhouettes) {
  TZanSurfaceEngine& surfaces = RequireSurfaces(game);
  for (const TLevelItem* m : members)
    DrawInto(surfaces, head.PictureOnPanel, head.PanelPictureSize, m->PictureOnPanel, m->PanelPictureSize,
             m->ShiftOnPanel, silhouettes);
}

}  // namespace

void TGame::CreateSurfaceForGroupHead(TLevelItem* head) {
  try {
    if (head == nullptr) throw std::invalid_argument("no head");
    std::vector<const TLevelItem*> members;
    for (const TLevelItem* e : Player.Items)
      if (e->Group == head->ItemsID) members.push_back(e);
    MakeHeadSurface(*this, *head, members, 50);
    DrawMembers(*this, *head, members, false);
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.CreateSurfaceForGroupHead");
  }
}

void TGame::CreateSurfaceForGroupHeadEmpty(TLevelItem* head) {
  try {
    if (head == nullptr) throw std::invalid_argument("no head");
    // A thing that stands alone heads a group of no parts: nothing is missing, so its slot
    // shows its own picture, never a question mark over no silhouettes.
    if (head->GroupParts.empty()) return;
    std::vector<const TLevelItem*> members;
    for (const TPoint& part : head->GroupParts)
      members.push_back(&Scenes.at(static_cast<size_t>(part.X)).Items.at(static_cast<size_t>(part.Y)));
    MakeHeadSurface(*this, *head, members, 64);
    DrawMembers(*this, *head, members, true);
    // The question mark sits 15 pixels right of and below the centre.
    TZanSurfaceEngine& surfaces = RequireSurfaces(*this);
    TPoint question;
    surfaces.GetSurfaceSize("InventoryQuestion.png", question);
    DrawInto(surfaces, head->PictureOnPanel, head->PanelPictureSize, "InventoryQuestion.png", question, {15, 15}, false);
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.CreateSurfaceForGroupHeadEmpty(" + (head ? head->Picture : std::string()) + ")");
  }
}
