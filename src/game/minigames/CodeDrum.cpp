// The code drum on the door of "s2_6": three reels of seven symbols, opened as a close-up of
// kind 6 over the scene; the code L, 10, 2 opens the door towards "s2_11".
#include <array>
#include <cstdint>
#include <string>

#include "core/Random.h"
#include "core/ZanLogEngine.h"
#include "effects/ZanEffectLists.h"
#include "game/MainGame.h"
#include "game/MainGameInternal.h"
#include "game/ScenePlayInternal.h"
#include "game/minigames/MiniGameHelpers.h"
#include "graphics/ZanSurfaceEngine.h"
#include "interface/ZanInterfaceEngine.h"

using namespace minigame;

namespace {

// Runs a combination lock of three reels. StartBarabanIn_s2_6 fills each reel with its seven
// symbols, turns it to a random position and sizes the close-up box. DrawBarabanIn_s2_6Proc draws
// the box, the drum and the current symbol of each reel, and MouseDownBarabanIn_s2_6 turns the
// reel under a press. When every reel shows its code symbol, OpenDoor marks the scene complete,
// schedules the closing of the drum and the door effects, and saves the player. DrumSolved, set
// there, stops further turns and tints the symbols red.
constexpr int32_t ReelCount = 3;
constexpr int32_t SymbolCount = 7;

// The reels' symbols in turning order, and the symbol of the code on each.
constexpr std::array<std::array<const char*, SymbolCount>, ReelCount> ReelPictures = {{
    {"s2_6_L_4.png", "s2_6_L_2.png", "s2_6_L_C.png", "s2_6_L_L.png", "s2_6_L_1.png", "s2_6_L_M.png", "s2_6_L_3.png"},
    {"s2_6_L_11.png", "s2_6_L_6.png", "s2_6_L_3.png", "s2_6_L_5.png", "s2_6_L_C.png", "s2_6_L_10.png", "s2_6_L_2.png"},
    {"s2_6_L_1.png", "s2_6_L_M.png", "s2_6_L_7.png", "s2_6_L_12.png", "s2_6_L_2.png", "s2_6_L_L.png", "s2_6_L_4.png"},
}};
// Indices into ReelPictures: 3, 5 and 4 pick s2_6_L_L, s2_6_L_10 and s2_6_L_2.
constexpr std::array<uint8_t, ReelCount> Code = {3, 5, 4};

// Names as strings once, so that a frame builds none.
const std::string DrumPicture = "s2_6_CodeMain.png";
const std::string LightPicture = "s2_6_CodeLight.png";
const std::string VeilSurface = "MemorySurface";
constexpr const char* CloseButton = "WGame_BClose";
constexpr TColor White = 0xFFFFFF, Red = 0xFF;
constexpr uint8_t Opaque = 255;

// The centre X of reel r (0..2) relative to the drum; every reel's centre Y is 200.
constexpr int32_t ReelCentreX(int32_t r) { return 180 + 80 * r; }

// Every reel must sit exactly on its code index.
bool CodeSet(const std::array<TDrumReel, ReelCount>& reels) {
  for (int32_t r = 0; r < ReelCount; ++r)
    if (reels[static_cast<size_t>(r)].Index != Code[static_cast<size_t>(r)]) return false;
  return true;
}

// What the set code changes: the drum closes a second later, the door opens after two.
void OpenDoor(TGame& g, plat::Tick now) {
  IGameShell& shell = RequireShell(g);
  SetWidgetVisible(g, CloseButton, false);
  MarkSceneComplete(g, g.CurrentScene);
  SetWidgetVisible(g, "WGame_LAreaComplete", false);
  g.AnnounceAreaComplete(g.CurrentScene);
  // From here MouseDownBarabanIn_s2_6 turns nothing more, and the draw tints the symbols red.
  g.DrumSolved = 1;
  g.DrumCloseAt = now + 1000;
  TZanEffectLists& effects = play_internal::RequireEffects(g);
  for (const char* effect : {"efDoor_s2_6.xml", "efs2_6_Door.xml"})
    effects.AddEffectToList(effect, "Game2_s2_6", effect, now + 2000, 0, 0);
  TLevelItem* way = nullptr;
  // Shows and enables the passage item that leads to s2_11.
  g.GetItemInSceneByID("s2_6", "s2_6-s2_11", way, 0);
  ShowAndEnable(way, true);
  g.SetZoneStarsEffect("s2_6", "Zone_S2_6_Door_11", false, 0);
  TLevelItem* door = nullptr;
  g.GetItemInSceneByID("s2_6", "Zone_S2_6_Door_11", door, 2);
  if (door != nullptr) {
    // The visibility of the door item toggles when the door effects start.
    door->VisibleToggleAt = (now + 2000);
    door->Poligon1.clear();  // no longer clickable
  }
  PlaySoundAt(g, "OpenMoveStone", SoundOptionVolume(g), now + 2000);
  shell.SavePlayer("0", false);
}

}  // namespace

void TGame::StartBarabanIn_s2_6() {
  try {
    const plat::Tick now = FrameNow(*this);
    CloseUpKind = 6;
    DrumOpen = 1;
    DrumSolved = 0;
    DrumCloseAt = {};
    const TPoint size = LoadedPictureSize(*this, DrumPicture);
    LoadedPictureSize(*this, LightPicture);
    DrumX = 0, DrumY = 110;
    CloseUpReadyAt = now + 100;
    // For example, a 600 by 400 drum picture gives {34, 134, 604, 484}, with the close button at
    // (540, 472).
    CloseUpRect = {DrumX - 6 + 40, DrumY - 6 + 30, DrumX + size.X + 4, DrumY + size.Y + 4 - 30};
    CloseUpCloseX = CloseUpRect.Right - 64;
    CloseUpCloseY = CloseUpRect.Bottom - 12;
    SetWidgetProperty(*this, CloseButton, "Left", IntToStr(CloseUpCloseX));
    SetWidgetProperty(*this, CloseButton, "Top", IntToStr(CloseUpCloseY));
    // The dispatcher keeps presses on the close button away from the reels.
    CloseUpCloseButton = Services.InterfaceEngine != nullptr ? Services.InterfaceEngine->GetObjectIndexByName(CloseButton) : -1;
    for (size_t r = 0; r < DrumReels.size(); ++r) {
      TDrumReel& reel = DrumReels[r];
      // Each reel starts at Random(SymbolCount), and the draw takes the index modulo SymbolCount.
      reel.Index = static_cast<uint8_t>(Random(SymbolCount));
      // Sizes start at zero here; the loop below fills them in once each picture is loaded.
      for (size_t s = 0; s < reel.Symbols.size(); ++s) reel.Symbols[s] = TDrumSymbol{ReelPictures[r][s], 0, 0};
    }
    for (TDrumReel& reel : DrumReels) {
      for (TDrumSymbol& symbol : reel.Symbols) {
        const TPoint size = LoadedPictureSize(*this, symbol.Picture);
        symbol.Width = size.X;
        symbol.Height = size.Y;
      }
    }
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.StartBarabanIn_s2_6");
  }
}

void TGame::DrawBarabanIn_s2_6Proc(const std::string& surface) {
  try {
    TZanSurfaceEngine* surfaces = Services.SurfaceEngine;
    if (surfaces == nullptr) return;
    const TRect& r = CloseUpRect;
    // Double white lines on each side and a half-transparent white fill go onto MemorySurface, not
    // onto the target surface.
    for (const int32_t x : {r.Left, r.Left + 1, r.Right, r.Right - 1})
      surfaces->DrawLine(VeilSurface, Opaque, x, r.Top, x, r.Bottom, White);
    for (const int32_t y : {r.Top, r.Top + 1, r.Bottom, r.Bottom - 1})
      surfaces->DrawLine(VeilSurface, Opaque, r.Left, y, r.Right, y, White);
    surfaces->DrawRectangle(VeilSurface, &r, White, 128);
    surfaces->Draw(DrumPicture, surface, DrumX, DrumY, Opaque, 0, 0, nullptr, true, 1);
    const TColor tint = DrumSolved != 0 ? Red : 0;
    const uint8_t tintAmount = DrumSolved != 0 ? 200 : 0;
    for (int32_t n = 0; n < ReelCount; ++n) {
      const TDrumReel& reel = DrumReels[static_cast<size_t>(n)];
      // The modulo keeps any index within the seven symbols.
      const TDrumSymbol& symbol = reel.Symbols[reel.Index % SymbolCount];
      // Each symbol is centred on its reel at (DrumX + 180 + 80n, DrumY + 200); with DrumX 0, reel
      // 1 sits at x 260.
      surfaces->Draw(symbol.Picture, surface, DrumX + ReelCentreX(n) - symbol.Width / 2, DrumY + 200 - symbol.Height / 2,
                     Opaque, tint, tintAmount, nullptr, true, 1);
    }
    surfaces->Draw(LightPicture, surface, DrumX + 147, DrumY + 131, Opaque, 0, 0, nullptr, true, 1);
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.DrawBarabanIn_s2_6Proc(" + surface + ")");
  }
}

bool TGame::MouseDownBarabanIn_s2_6() {
  bool turned = false;
  try {
    if (DrumSolved != 0) return false;
    const TPoint pointer = PointerPos(*this);
    for (int32_t n = 0; n < ReelCount; ++n) {
      const int32_t x = DrumX + ReelCentreX(n);
      // The hit box round each reel centre is 60 wide and 140 tall. Neighbouring boxes lie 20
      // apart, so a press turns at most one reel.
      if (!PointInRect({x - 30, DrumY + 130, x + 30, DrumY + 270}, pointer)) continue;
      TDrumReel& reel = DrumReels[static_cast<size_t>(n)];
      // Advances one symbol, wrapping from 6 back to 0.
      reel.Index = static_cast<uint8_t>((reel.Index + 1) % SymbolCount);
      turned = true;
    }
    // The code is checked after every press, whether a reel turned or not.
    if (CodeSet(DrumReels)) OpenDoor(*this, FrameNow(*this));
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.MouseDownBarabanIn_s2_6");
  }
  // True tells the caller the press turned a reel; false follows a solve or a miss.
  return turned;
}
