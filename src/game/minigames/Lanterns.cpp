// The lanterns of s2_2: four lanterns hang on a rail in a dark close-up; each belongs on its own
// shelf, and a lantern off the rail lights the picture around it.
#include <cmath>
#include <string>

#include "core/Numbers.h"
#include "core/ZanLogEngine.h"
#include "effects/ZanEffectLists.h"
#include "game/GameStates.h"
#include "game/MainGame.h"
#include "game/MainGameInternal.h"
#include "game/minigames/MiniGameHelpers.h"
#include "graphics/ZanSurfaceEngine.h"

using namespace minigame;

namespace {

// The centre Y of a lantern hanging on the rail; DrawLanternsShadow treats any lantern at Y <= 60
// as unlit, so only lanterns set down below the rail light the overlay.
constexpr int32_t RailY = 60;
// Names too long for a string's own buffer, made once so a frame does not allocate them.
const std::string Shadow = "Lanterns_Shadow.png";
// The surface DrawLanterns puts on screen each frame; DrawLanternsShadow rebuilds it from Shadow
// and cuts the lights into it.
const std::string ShadowCopy = "Lanterns_Shadow.png_T";
constexpr const char* Shelf = "Polka.png";
constexpr const char* LanternPicture = "Lantern1.png";
// Pixels between a held lantern's top-left corner and a shelf's drop spot; the distance is rounded
// first, so 49.4 is in reach and 49.6 is not.
constexpr double ShelfReach = 50;
constexpr uint32_t SceneChangeDelayMs = 2500;

// Top-left corners of the shelf pictures; lantern i belongs on shelf i, which CheckLantersComplete
// tests by index.
const TPoints& Shelves() {
  static const TPoints shelves{{660, 220}, {530, 460}, {284, 460}, {80, 460}};
  return shelves;
}

// Per lantern, how far the light picture's corner lies up and left of the lantern's top-left;
// LightCorner subtracts it.
const TPoints& LightOffsets() {
  static const TPoints offsets{{500, 50}, {152, 190}, {110, 190}, {60, 270}};
  return offsets;
}

// Centre minus half the size with integer division: a 41-wide lantern at X 300 has its left edge
// at 280.
TPoint TopLeft(const TLantern& l) { return {l.X - l.Width / 2, l.Y - l.Height / 2}; }
TPoint LightCorner(const TLantern& l) { return {TopLeft(l).X - l.LightOffsetX, TopLeft(l).Y - l.LightOffsetY}; }

bool Contains(const TLantern& l, TPoint p) {
  return p.X >= l.X - l.Width / 2 && p.X <= l.X + l.Width / 2 && p.Y >= l.Y - l.Height / 2 &&
         p.Y <= l.Y + l.Height / 2;
}

// The centre a lantern takes on the shelf.
TPoint OnShelf(const TLantern& l, TPoint shelf) { return {shelf.X + l.Width / 2 + 25, shelf.Y + l.Height / 2 - 62}; }

// The overlay's working copy made afresh from the overlay, in the copy's own memory, so a
// pick-up or release allocates nothing.
void RefreshShadowCopy(TZanSurfaceEngine& surfaces) { surfaces.RecreateSurfaceAsCopy(ShadowCopy, Shadow); }

bool PressedRight(const TGame& game) {
  return game.Services.MouseButton != nullptr && *game.Services.MouseButton == plat::TMouseButton::mbRight;
}

// Lantern i starts on the rail at X 214 + 104 * i, that is 214, 318, 422 and 526, and gets light
// i+1; the lantern picture must already be loaded, as StartLanterns does, for its size to be read.
void MakeLanterns(TGame& game) {
  IGameShell& shell = RequireShell(game);
  TZanSurfaceEngine& surfaces = RequireSurfaces(game);
  game.LanternSlots = Shelves();
  TPoint size;
  surfaces.GetSurfaceSize(LanternPicture, size);
  for (int32_t i = 0; i < static_cast<int32_t>(Shelves().size()); ++i) {
    TLantern l;
    l.Picture = LanternPicture;
    l.Width = size.X;
    l.Height = size.Y;
    l.X = 214 + 104 * i;
    l.Y = RailY;
    l.Light = "light" + IntToStr(i + 1) + ".png";
    shell.LoadSurfFromFileOrFileFolder(l.Light, "");
    TPoint lightSize;
    surfaces.GetSurfaceSize(l.Light, lightSize);
    l.LightWidth = lightSize.X;
    l.LightHeight = lightSize.Y;
    l.LightOffsetX = LightOffsets()[static_cast<size_t>(i)].X;
    l.LightOffsetY = LightOffsets()[static_cast<size_t>(i)].Y;
    game.Lanterns.push_back(l);
  }
}

// The held lantern tries the first shelf within reach; false when it stays on the pointer.
bool DropOnShelf(TGame& game, TLantern& held) {
  for (const TPoint& shelf : game.LanternSlots) {
    const TPoint corner = TopLeft(held);
    // The drop spot (shelf.X + 25, shelf.Y - 62) is the top-left OnShelf gives; for the shelf at
    // (80, 460) it is (105, 398), and a lantern with its corner at (130, 420) lies about 33 away,
    // in reach.
    const double distance = std::hypot(shelf.X + 25 - corner.X, shelf.Y - 62 - corner.Y);
    if (std::nearbyint(distance) >= ShelfReach) continue;
    const TPoint target = OnShelf(held, shelf);
    // A lantern already on that spot keeps the held one on the pointer, and the later shelves are
    // not tried.
    for (const TLantern& l : game.Lanterns)
      if (l.X == target.X && l.Y == target.Y) return false;
    held.X = target.X;
    held.Y = target.Y;
    game.HeldLantern = -1;
    game.CheckLantersComplete();
    return true;
  }
  // Near the rail it hangs back where it is; elsewhere it stays on the pointer.
  if (held.X <= 60 || held.X >= 705 || held.Y >= 140) return false;
  held.Y = RailY;
  game.HeldLantern = -1;
  return true;
}

void SetVisible(TGame& game, const std::string& id) {
  TLevelItem* entry = nullptr;
  game.GetItemInSceneByID("s2_2", id, entry, 0);
  if (entry != nullptr) entry->Visible = 1;
}

// Runs once the lanterns are solved: shows the second shelf and the wall, hides and disables the
// close-up entry and empties its Poligon1, and asks for a return to s2_2 2.5 seconds later.
void OpenTheWayOn(TGame& game, plat::Tick now) {
  SetVisible(game, "Pict_S2_2_Polka_2");
  SetVisible(game, "Pict_S2_2_Wall");
  TLevelItem* closeUp = nullptr;
  game.GetItemInSceneByID("s2_2", "s2_2-s2_2_1", closeUp, 0);
  if (closeUp != nullptr) {
    closeUp->Visible = 0;
    closeUp->Enable = 0;
    closeUp->Poligon1.clear();
  }
  ShowEntry(game, "s2_2", "Item_S2_KeysQuest", 0, 1, 1);
  ShowEntry(game, "s2_2", "Zone_S2_2_Door_1", 2, 1, 1);
  AddNamedEffect(game, "efs2_2_Scheme.xml", "Lanterns", now);
  PlaySoundAt(game, "Quest1_OSStarted", SoundOptionVolume(game), now);
  game.SceneChangeTarget = "s2_2";
  game.SceneChangeAt = now + SceneChangeDelayMs;
}

}  // namespace

// Order matters: the overlay must be loaded before DrawLanternsShadow copies it, and the lantern
// picture before MakeLanterns reads its size; on a first start no lantern exists yet, so the
// overlay gets no light.
void TGame::StartLanterns() {
  try {
    IGameShell& shell = RequireShell(*this);
    shell.LoadSurfFromFileOrFileFolder(Shadow, "");
    shell.LoadSurfFromFileOrFileFolder(Shelf, "");
    DrawLanternsShadow();
    TZanEffectLists& effects = RequireEffects(*this);
    // Deleted and made again so each start begins with an empty Lanterns effect list.
    if (effects.GetEffectListIndexByName("Lanterns") >= 0) effects.DeleteEffectList("Lanterns");
    effects.AddEffectList("Lanterns");
    shell.LoadSurfFromFileOrFileFolder(LanternPicture, "");
    // The lanterns stay where the player left them until the episode starts again.
    if (Lanterns.empty()) MakeLanterns(*this);
    HeldLantern = -1;
    EnterMiniGame(game_state::Lanterns);
    ShowRulesMessage(*this, "StartLantern");
  } catch (...) {
    LogEngine().AddError("TGame.StartLanterns");
  }
}

// Rebuilt on start, pick-up, drop and cancel rather than each frame: the copy is refreshed from
// the overlay, then each placed lantern's light is drawn into it.
void TGame::DrawLanternsShadow() {
  if (Services.SurfaceEngine == nullptr) return;
  TZanSurfaceEngine& surfaces = *Services.SurfaceEngine;
  RefreshShadowCopy(surfaces);
  // With the planes swapped, drawing a light darkens the overlay's alpha where the light falls.
  surfaces.SwapAlphaChannel(ShadowCopy);
  for (size_t i = 0; i < Lanterns.size(); ++i) {
    const TLantern& l = Lanterns[i];
    // The held lantern's light is drawn straight onto the screen by DrawLanterns instead, at alpha
    // 150, so it follows the pointer without rebuilding the overlay.
    if (static_cast<int32_t>(i) == HeldLantern || l.Y <= RailY) continue;
    const TPoint at = LightCorner(l);
    surfaces.Draw(l.Light, ShadowCopy, at.X, at.Y, 255, 0, 250, nullptr, false, 0);
  }
  surfaces.SwapAlphaChannel(ShadowCopy);
}

// Draw order sets what covers what: overlay, shelves, resting lanterns, the held lantern with its
// light, then transitions.
void TGame::DrawLanterns(const std::string& surface) {
  try {
    TZanSurfaceEngine& surfaces = RequireSurfaces(*this);
    CursorKind = 0;
    surfaces.Draw(ShadowCopy, surface, 0, 0, 255, 0, 0, nullptr, false, 0);
    for (const TPoint& shelf : LanternSlots) surfaces.Draw(Shelf, surface, shelf.X, shelf.Y, 255, 0, 0, nullptr, false, 0);
    const TPoint pointer = PointerPos(*this);
    bool hovered = false;
    for (size_t i = 0; i < Lanterns.size(); ++i) {
      const TLantern& l = Lanterns[i];
      if (static_cast<int32_t>(i) == HeldLantern) continue;
      // A lantern under the pointer is tinted white at 70 only while the puzzle is unsolved and
      // nothing is held.
      const bool lit = Player.LanternsSolved == 0 && HeldLantern < 0 && Contains(l, pointer);
      hovered = hovered || lit;
      const TPoint at = TopLeft(l);
      surfaces.Draw(l.Picture, surface, at.X, at.Y, 255, 0xFFFFFF, lit ? 70 : 0, nullptr, false, 0);
    }
    if (HeldLantern >= 0 && static_cast<size_t>(HeldLantern) < Lanterns.size()) {
      const TLantern& l = Lanterns[static_cast<size_t>(HeldLantern)];
      const TPoint light = LightCorner(l), at = TopLeft(l);
      surfaces.Draw(l.Light, surface, light.X, light.Y, 150, 0, 0, nullptr, false, 0);
      surfaces.Draw(l.Picture, surface, at.X, at.Y, 255, 0, 0, nullptr, false, 0);
    }
    DrawPerehods(surface);
    if (HeldLantern >= 0 || hovered) CursorKind = 0;
  } catch (...) {
    LogEngine().AddError("TGame.DrawLanterns(" + surface + ")");
  }
}

// Ignored under a message window; once solved only the transitions respond; a right click puts a
// held lantern back at SavedX/SavedY; a left click drops a held lantern or picks one up, and a
// click that picks nothing goes to the transitions.
void TGame::MouseDownInLanterns() {
  try {
    if (TopModalWindowName(*this) == "WMessageWindow") return;
    if (Player.LanternsSolved != 0) {
      MouseDownOnPerehod();
      return;
    }
    const bool holding = HeldLantern >= 0 && static_cast<size_t>(HeldLantern) < Lanterns.size();
    if (PressedRight(*this)) {
      if (!holding) return;
      TLantern& held = Lanterns[static_cast<size_t>(HeldLantern)];
      held.X = held.SavedX;
      held.Y = held.SavedY;
      HeldLantern = -1;
      DrawLanternsShadow();
      return;
    }
    if (holding) {
      if (DropOnShelf(*this, Lanterns[static_cast<size_t>(HeldLantern)])) DrawLanternsShadow();
      return;
    }
    const TPoint pointer = PointerPos(*this);
    bool picked = false;
    // Of overlapping lanterns the last in order ends on the pointer.
    for (size_t i = 0; i < Lanterns.size(); ++i) {
      TLantern& l = Lanterns[i];
      if (!Contains(l, pointer)) continue;
      l.SavedX = l.X;
      l.SavedY = l.Y;
      HeldLantern = static_cast<int32_t>(i);
      // The grab offset is measured from the top-left corner, so MouseMoveInLanterns keeps the
      // same point of the lantern under the pointer.
      GrabOffsetX = pointer.X - TopLeft(l).X;
      GrabOffsetY = pointer.Y - TopLeft(l).Y;
      DrawLanternsShadow();
      picked = true;
    }
    if (!picked) MouseDownOnPerehod();
  } catch (...) {
    LogEngine().AddError("TGame.MouseDownInLanterns");
  }
}

void TGame::MouseMoveInLanterns() {
  if (HeldLantern < 0 || static_cast<size_t>(HeldLantern) >= Lanterns.size()) return;
  TLantern& held = Lanterns[static_cast<size_t>(HeldLantern)];
  const TPoint pointer = PointerPos(*this);
  // Pointer minus grab offset is the top-left, and half the size turns it into the centre: offset
  // 10, pointer at 300 and width 40 give centre 310.
  held.X = pointer.X - GrabOffsetX + held.Width / 2;
  held.Y = pointer.Y - GrabOffsetY + held.Height / 2;
}

void TGame::CheckLantersComplete() {
  try {
    // More lanterns than shelves, or none at all, counts as unsolved and keeps LanternSlots[i] in
    // range.
    bool solved = !Lanterns.empty() && Lanterns.size() <= LanternSlots.size();
    for (size_t i = 0; solved && i < Lanterns.size(); ++i) {
      const TLantern& l = Lanterns[i];
      // Equality holds only for a lantern that DropOnShelf snapped onto its own shelf, as this is
      // OnShelf worked backwards.
      solved = l.X - l.Width / 2 - 25 == LanternSlots[i].X && l.Y - l.Height / 2 + 62 == LanternSlots[i].Y;
    }
    Player.LanternsSolved = solved ? 1 : 0;
    // LanternsSolved is written on every check and the way opens on the solving drop; after that,
    // clicks go only to the transitions.
    if (solved) OpenTheWayOn(*this, FrameNow(*this));
  } catch (...) {
    LogEngine().AddError("TGame.CheckLantersComplete");
  }
}
