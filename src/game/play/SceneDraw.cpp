// The scene layer of a frame: the current scene's entries and transitions, and the pointer's
// kind that the entry under it asks for. The kind starts as the arrow every frame and each
// later rule overwrites the earlier ones.
#include <algorithm>
#include <array>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "core/ZanLogEngine.h"
#include "game/DueTime.h"
#include "game/GameStates.h"
#include "game/MainGame.h"
#include "game/MainGameInternal.h"
#include "game/ScenePlayInternal.h"
#include "game/play/SceneDrawInternal.h"
#include "graphics/ZanFont.h"
#include "graphics/ZanFontEngine.h"
#include "graphics/ZanSurfaceEngine.h"
#include "interface/ZanForm.h"
#include "interface/ZanInterfaceEngine.h"
#include "interface/ZanInterfaceObject.h"

using namespace scene_draw;

namespace {

// Cursor kinds kept in game.CursorKind. Kinds 4 to 12 come from DirectionCursor and HintCursorOf,
// and an enabled picture's own Cursor field can put any value here.
constexpr uint8_t Arrow = 0;
constexpr uint8_t Hand = 1;
constexpr uint8_t Gears = 2;
constexpr uint8_t Magnifier = 3;
// A cursor kind on the same scale as Arrow to Magnifier, not an entry kind.
constexpr uint8_t CannonKind = 8;
// Entry kinds compared with TLevelItem::Kind. SkippedInScene drops kind 3 and above from the item
// loop, so transitions are drawn only by DrawPerehods.
constexpr uint8_t PictureKind = 0;
constexpr uint8_t ItemKind = 1;
constexpr uint8_t ZoneKind = 2;
constexpr uint8_t TransitionKind = 3;
constexpr int32_t FolderShrinkMs = 500;
// The whole life of a hint pointer. Over its last HintCursorFadeMs its alpha falls from 255 toward
// 0.
constexpr uint32_t HintCursorMs = 3060;
constexpr uint32_t HintCursorFadeMs = 500;
// The panel box starts at PanelX/PanelY. InBox keeps both far edges inside, so the box is 551 by
// 101 pixels.
constexpr int32_t PanelWidth = 550;
constexpr int32_t PanelHeight = 100;

// Both ends of the step range are inside.
bool InSecondHistory(const TGame& game) { return game.SequenceStep >= 3000 && game.SequenceStep <= 3999; }

// With position 0, substr never throws; a text shorter than the prefix comes back whole and
// compares unequal.
bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// Only the topmost modal form counts, so a form of that name lying under another modal gives
// false. A missing engine also gives false.
bool IsTopWindow(const TGame& game, std::string_view name) {
  const TZanInterfaceEngine* ui = game.Services.InterfaceEngine;
  const TZanForm* top = ui != nullptr ? ui->GetTopModal() : nullptr;
  return top != nullptr && top->Name() == name;
}

bool WidgetVisible(const TGame& game, const std::string& name) {
  const TZanInterfaceEngine* ui = game.Services.InterfaceEngine;
  // dynamic_cast yields null when the named object is not an interface object, and that counts as
  // hidden.
  const auto* widget = ui != nullptr ? dynamic_cast<const TZanInterfaceObject*>(ui->GetObjectByName(name)) : nullptr;
  return widget != nullptr && widget->Visible();
}

bool InPanelRect(const TGame& game, TPoint p) {
  return InBox(p, game.PanelX, game.PanelY, game.PanelX + PanelWidth, game.PanelY + PanelHeight);
}

bool IsFolder(const TLevelItem& entry) {
  return entry.ItemsID == "Item_S1_1_Papka" || entry.ItemsID == "Item_S1_1_Papka2";
}

// The rats and the hole covers of s1_8 are drawn by DrawLevelItemRat, above the interface.
bool DrawnAsRat(const TGame& game, const TLevelItem& entry) {
  if (SceneId(game) != "s1_8") return false;
  const std::string& zone = entry.ZonesID;
  return zone == "Zone_S1_Rat1" || zone == "Zone_S1_Rat2" || zone == "Zone_S1_Rat3" ||
         StartsWith(entry.ItemsID, "Zone_S1_L");
}

// The folder page shrinks back toward the panel in the last 500 ms of its flight.
void DrawShrinkingFolder(TGame& game, TZanSurfaceEngine& surfaces, const TLevelItem& entry, const std::string& surface) {
  // The page draws only while ArrivalPending is set, left lies in [0, 500) and the folder item
  // exists. Otherwise nothing is drawn for a flying folder.
  const int32_t left = plat::TimeSince(entry.FlightEnd, FrameNow(game));
  if (entry.ArrivalPending == 0 || left < 0 || left >= FolderShrinkMs || game.FolderItem == nullptr) return;
  // Below 100 ms, left/500 would fall under 0.2, so the scale is held there. For example, left =
  // 250 gives z = 0.5, and the page lands at home.X - 183, home.Y - 124.
  const double z = left < 100 ? 0.2 : static_cast<double>(left) / FolderShrinkMs;
  const std::string resized = game.FolderPicture + "_Resize";
  // Colour and alpha are cleared first, so a zoom smaller than the surface leaves the rest
  // transparent rather than showing last frame's larger page.
  surfaces.FillSurfaceByValue(resized, 0);
  surfaces.FillAlphaChannelByValue(resized, 0, nullptr);
  surfaces.ZoomSurfaceXY(game.FolderPicture, resized, z, z, true, true);
  const TPoint home = game.FolderItem->PicturePos;
  surfaces.DrawReal(resized, surface, home.X - 213 + RoundToInt32((1 - z) * 60), home.Y - 134 + RoundToInt32((1 - z) * 20),
                    255, 0, 0, nullptr, true, 1);
}

void DrawSmallFresco(const TGame& game, TZanSurfaceEngine& surfaces, const std::string& surface) {
  for (const TFreskaStrip& strip : game.SmallFrescoStrips)
    surfaces.DrawReal(strip.Name, surface, game.SmallFrescoX + strip.X, game.SmallFrescoY + strip.Offset, 255, 0, 0,
                      nullptr, true, 1);
}

void DrawEntryBody(TGame& game, const TLevelItem& entry, const std::string& surface) {
  TZanSurfaceEngine& surfaces = RequireSurfaces(game);
  // A flying folder gets only the shrink: no debug outline and no cursor reset.
  if (entry.Flying != 0 && IsFolder(entry)) {
    DrawShrinkingFolder(game, surfaces, entry, surface);
    return;
  }
  // Invisible entries and those DrawLevelItemRat owns also skip the debug outline below.
  if (entry.Visible == 0 || DrawnAsRat(game, entry)) return;
  if (!entry.Picture.empty()) {
    // This picture is never drawn itself; its strips are laid out from SmallFrescoX/Y instead.
    if (entry.Picture == "s2_Mosaik2.png")
      DrawSmallFresco(game, surfaces, surface);
    else
      DrawAt(surfaces, entry.Picture, surface, entry.PicturePos);
  }
  if (DebugOverlayOn(game) && entry.Enable != 0) {
    surfaces.DrawPoligon(surface, entry.Poligon1, 255, Red);
    surfaces.DrawPoligon(surface, entry.Poligon2, 255, Red);
    // When there is no first polygon, the picture's corners are outlined as the entry's shape.
    if (entry.Poligon1.empty()) surfaces.DrawPoligon(surface, entry.PictureCorners, 255, Red);
  }
  // DrawInLoop runs PointerRules after this body, so the same entry's rules can still set a kind
  // afterward. DrawPerehods resets it again at the end of the frame.
  if (InSecondHistory(game)) game.CursorKind = Arrow;
}

// The kind an entry under the pointer asks for when no item is held. A disabled item or
// picture passes a click on to the entries under it, so it offers nothing of its own: a solved
// panel would otherwise keep the magnifier where a click does nothing.
void EmptyHandKind(TGame& game, const TLevelItem& entry) {
  // kind is a reference, and each rule below may overwrite the ones above it. The cannon rule
  // comes before the Visible check, so an invisible cannon zone still sets CannonKind.
  uint8_t& kind = game.CursorKind;
  if (game.NodesComplete == 0 && entry.Kind == ZoneKind && SceneId(game) == "s2_8" &&
      StartsWith(entry.ZonesID, "Zone_S2_8_Cannon"))
    kind = CannonKind;
  if (entry.Visible == 0) return;
  // An enabled item shows the magnifier when it heads a group and the hand otherwise.
  if (entry.Kind == ItemKind && entry.Enable != 0) kind = entry.GroupHead != 0 ? Magnifier : Hand;
  // This rule applies only while nothing has claimed a kind, so an earlier entry's kind survives
  // over the zone. The police zone leaves the kind as it was.
  if (entry.Kind == ZoneKind && entry.Enable != 0 && kind == Arrow) {
    if (entry.ItemsID.empty() || entry.ItemsID == "none")
      kind = Magnifier;
    else if (entry.ZonesID != "Zone_S1_Police")
      kind = Gears;
  }
  if (entry.Kind == PictureKind && !entry.CaptionText.empty()) {
    if (entry.Enable != 0)
      kind = Magnifier;
    else if (IsFolder(entry) || entry.ItemsID == "Pict_S2_0_Girl")
      kind = Arrow;
  }
  // An enabled picture's own nonzero Cursor beats the caption rule above.
  if (entry.Kind == PictureKind && entry.Enable != 0 && entry.Cursor != 0) kind = entry.Cursor;
  // Matches on ZonesID whatever Enable says; only visibility was checked.
  if (entry.Kind == PictureKind && entry.ZonesID == "Item_3_3_Panel") kind = Gears;
  // Unlike the zone rule above, an enabled, unused cell overwrites any kind already set.
  if (entry.Kind == ZoneKind && entry.Cell != 0 && entry.Enable != 0 && entry.CellUsed == 0) kind = Gears;
  // This is last, so a visible hit on this zone always ends at Arrow.
  if (entry.ZonesID == "Zone_S1_1_2_on_post") kind = Arrow;
}

// With an empty hand, the rules run only when ClickOnItem hits the entry. With an item held, only
// a mini game zone whose ItemsID equals the held item's, hit while the kind is still Arrow, turns
// to Gears.
void PointerRules(TGame& game, const TLevelItem& entry, TPoint pointer) {
  const TLevelItem* held = game.ItemInHand;
  if (held == nullptr) {
    if (game.ClickOnItem(entry, pointer)) EmptyHandKind(game, entry);
  } else if (game.State == game_state::MiniGame && entry.Kind == ZoneKind && entry.Enable != 0 &&
             entry.Visible != 0 && game.CursorKind == Arrow && entry.ItemsID == held->ItemsID &&
             game.ClickOnItem(entry, pointer)) {
    game.CursorKind = Gears;
  }
}

void DrawSceneLetters(TGame& game, const std::string& surface, TPoint pointer) {
  TZanSurfaceEngine& surfaces = RequireSurfaces(game);
  static const std::string pad = "CharBackScreen.png";
  for (const TSceneLetter& letter : game.SceneLetters) {
    // Only letters with Hidden set that belong to the current scene are drawn.
    if (letter.Hidden == 0 || letter.SceneIndex != game.CurrentScene) continue;
    const TPoint p = letter.Pos;
    game.DrawLetter(letter.Letter, surface, pad, p.X, p.Y, 255);
    // The hit box loses 5 pixels on the right and bottom. A letter at (100, 200) with 40 by 30
    // tiles is hit in (100, 200)-(135, 225).
    const int32_t right = p.X + game.LetterTileWidth - 5;
    const int32_t bottom = p.Y + game.LetterTileHeight - 5;
    if (InBox(pointer, p.X, p.Y, right, bottom)) game.CursorKind = Hand;
    if (DebugOverlayOn(game)) OutlineRect(surfaces, surface, p.X, p.Y, right, bottom);
  }
}

// Called after every entry and letter, so these resets beat any kind set during the loop.
void FinalOverrides(TGame& game, TPoint pointer) {
  const std::string& id = SceneId(game);
  if (IsTopWindow(game, "WHOComplete")) game.CursorKind = Arrow;
  if (id == "s2_6" && game.DrumOpen != 0) game.CursorKind = Arrow;
  if (game.State == game_state::MiniGame && InBox(pointer, 319, 0, 480, 50) &&
      WidgetVisible(game, "WGame_TFGlassesSmall"))
    game.CursorKind = Arrow;
  if (id == "s3_3" && game.LiftMoveEnd.IsSet()) game.CursorKind = Arrow;
}

bool TargetComplete(const TGame& game, const TLevelItem& transition) {
  const int32_t target = game.GetSceneByID(transition.SceneID);
  // An unknown scene ID gives a negative index, which counts as not complete.
  return target >= 0 && game.Scenes[static_cast<size_t>(target)].Complete != 0;
}

uint8_t TransitionKindOf(const TGame& game, const TLevelItem& t) {
  if (t.Enable == 0) return Arrow;
  // DirectionCursor returns the current kind unchanged when EffType holds no direction word. Each
  // later line can then overwrite it; for example, "LupaLeft" first gives 4 and then Magnifier.
  uint8_t kind = play_internal::DirectionCursor(t.EffType, game.CursorKind);
  if (t.EffType.find("Lupa") != std::string::npos) kind = Magnifier;
  const std::string& start = t.StartMiniGame;
  if (start == "Picture") kind = Magnifier;
  if (start == "Puzzle" || start == "Lanterns") kind = Gears;
  // These mini games ask for Gears only until their target scene is complete.
  if ((start == "HO" || start == "HOPie" || start == "Lift") && !TargetComplete(game, t)) kind = Gears;
  if (t.ItemsID == "s1_2-s1_2_1") kind = Gears;
  return kind;
}

void DrawSceneId(const TGame& game, const std::string& surface) {
  const TZanFontEngine* fonts = game.Services.FontEngine;
  // Only the engine's first font object is used, and only if it is a TZanFont.
  auto* font = fonts != nullptr && !fonts->Objects.empty() ? dynamic_cast<TZanFont*>(fonts->Objects[0].get()) : nullptr;
  if (font != nullptr) font->DrawText(700, 10, Red, 255, Utf8ToUtf16(SceneId(game)), surface, 0, 255, 0);
}

struct THintCursor {
  const char* Letters;
  TPoint HotSpot;
};

// HotSpot is the tip in the small picture; DrawHintPerehod doubles it for the big one. Kinds 7 and
// 11 share a picture, and kinds 0 to 3 and 8 give no letters.
THintCursor HintCursorOf(uint8_t kind) {
  switch (kind) {
    case 4: return {"L", {6, 26}};
    case 5: return {"R", {70, 26}};
    case 6: return {"U", {18, 4}};
    case 7: return {"D", {21, 56}};
    case 9: return {"FL", {10, 3}};
    case 10: return {"FR", {40, 3}};
    case 11: return {"D", {21, 56}};
    case 12: return {"F", {22, 3}};
    default: return {nullptr, {0, 0}};
  }
}

// The hint's pointer is the pointer's own picture at twice its size, made the first time a hint
// shows it; the clear canvas takes the small picture's alpha along with its colour.
void MakeBigCursor(TGame& game, const std::string& big) {
  TZanSurfaceEngine& surfaces = RequireSurfaces(game);
  // Returns when the name is empty or the big surface already exists. The missing list stops a
  // failed load from being retried every frame.
  if (big.empty() || surfaces.GetSurfaceIndexByName(big) >= 0) return;
  std::vector<std::string>& missing = game.HintCursorsMissing;
  if (std::find(missing.begin(), missing.end(), big) != missing.end()) return;
  // Drops the "Big" prefix that every name built by DrawHintPerehod carries: "BigCursorL3.png"
  // becomes "CursorL3.png".
  const std::string small = big.substr(std::string_view("Big").size());
  if (game.Shell != nullptr) game.Shell->LoadSurfFromFileOrFileFolder(small, "");
  const TZanSurface* picture = surfaces.FindSurface(small);
  if (picture == nullptr) {
    missing.push_back(big);
    return;
  }
  const int32_t width = picture->Width * 2;
  const int32_t height = picture->Height * 2;
  surfaces.CreateSurface(big, width, height, "", 0, true, 0);
  surfaces.RotoZoomSurface(small, big, 0, 2.0, true, true);
}

}  // namespace

namespace play_internal {

uint8_t DirectionCursor(const std::string& effType, uint8_t cursor) {
  struct TDirectionWord {
    std::string_view Word;
    uint8_t Cursor;
  };
  static constexpr std::array<TDirectionWord, 8> Words = {
      {{"Up", 6}, {"Right", 5}, {"Down", 7}, {"Left", 4}, {"Forward", 12}, {"Back", 11}, {"FR", 10}, {"FL", 9}}};
  // Every word is tried in order and a later match wins, so "UpLeft" ends at 4. find is
  // case-sensitive.
  for (const TDirectionWord& w : Words)
    if (effType.find(w.Word) != std::string::npos) cursor = w.Cursor;
  return cursor;
}

}  // namespace play_internal

// Entries come first and set the cursor kind, then transitions may overwrite it. An exception is
// logged and the frame carries on.
void TGame::DrawGamePlay(const std::string& surface) {
  try {
    DrawLevelItems(surface);
    DrawPerehods(surface);
    if (DrumOpen != 0) DrawBarabanIn_s2_6Proc(surface);
    if (SceneValid(*this) && SceneId(*this) == "s3_2_1" && Scenes[static_cast<size_t>(CurrentScene)].Complete == 0)
      DrawFireInS3_2(surface);
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.DrawGamePlay(" + surface + ")");
  }
}

void TGame::DrawLevelItem(int32_t index, const TLevelItem& entry, const std::string& surface) {
  (void)index;  // the callers' loops name the entry in their own log line
  try {
    DrawEntryBody(*this, entry, surface);
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.DrawLevelItem(Item" + surface + ")");
    // Rethrows so that DrawInLoop logs the index and skips this entry's pointer rules, because
    // after() is never reached.
    throw;
  }
}

void TGame::DrawLevelItems(const std::string& surface) {
  try {
    // Drawn before the reset, so any kind it set is overwritten at once.
    if (SceneId(*this) == "s3_9_1") Draw_s3_9_1(surface);
    CursorKind = Arrow;
    if (!SceneValid(*this)) return;
    const TPoint pointer = PointerPos(*this);
    const TLevelItems& entries = Scenes[static_cast<size_t>(CurrentScene)].Items;
    for (size_t i = 0; i < entries.size(); ++i) {
      const TLevelItem& entry = entries[i];
      if (SkippedInScene(*this, entry)) continue;
      // Entries go in scene order, each followed by its own pointer rules, so a later entry's kind
      // overwrites an earlier one's.
      DrawInLoop(*this, static_cast<int32_t>(i), entry, surface, [&] { PointerRules(*this, entry, pointer); });
    }
    const std::string& id = SceneId(*this);
    if (id == "s1_5") scene_draw::DrawWell(*this, surface);
    if (id == "s2_8") DrawNodes(surface);
    DrawSceneLetters(*this, surface, pointer);
    FinalOverrides(*this, pointer);
    if (id == "s3_3") DrawNumbersInLift(surface, 1, 0, 0);
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.DrawLevelItems(" + surface + ")");
  }
}

void TGame::DrawPerehods(const std::string& surface) {
  try {
    const plat::Tick now = FrameNow(*this);
    // These returns leave the kind exactly as DrawLevelItems set it.
    if (!SceneValid(*this) || IsTopWindow(*this, "WHOComplete") || SceneId(*this) == "s3_2_1") return;
    // While a transition fade is set and not yet due, no transitions are drawn and none sets a
    // kind.
    if (TransitionFadeEnd.IsSet() && !TransitionFadeEnd.IsDue(now)) return;
    const TPoint pointer = PointerPos(*this);
    const TLevelItems& entries = Scenes[static_cast<size_t>(CurrentScene)].Items;
    for (size_t i = 0; i < entries.size(); ++i) {
      const TLevelItem& t = entries[i];
      if (t.Kind != TransitionKind) continue;
      DrawInLoop(*this, static_cast<int32_t>(i), t, surface, [&] {
        // A held item keeps transitions from changing the kind.
        if (ItemInHand == nullptr && t.Visible != 0 && ClickOnItem(t, pointer)) CursorKind = TransitionKindOf(*this, t);
      });
    }
    // Outside mini games, the panel box beats any transition under the pointer.
    if (State != game_state::MiniGame && InPanelRect(*this, pointer)) CursorKind = Arrow;
    if (DebugOverlayOn(*this)) DrawSceneId(*this, surface);
    const std::string& id = SceneId(*this);
    // The last resets of the frame, so they override everything before.
    if (InSecondHistory(*this) || (id == "s2_6" && DrumOpen != 0) ||
        (id == "s3_3" && (LiftMoveEnd.IsSet() || LiftBreakAt.IsSet())))
      CursorKind = Arrow;
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.DrawPerehods(" + surface + ")");
  }
}

void TGame::DrawLevelItemRat(const std::string& surface) {
  try {
    if (SceneId(*this) != "s1_8") return;
    // At most one rat is drawn: the first visible one in this order. A rat missing from the scene
    // ends the search.
    for (const char* name : {"Zone_S1_Rat1", "Zone_S1_Rat2", "Zone_S1_Rat3"}) {
      TLevelItem* rat = nullptr;
      GetItemInScene(CurrentScene, name, rat, 2);
      if (rat == nullptr) return;
      if (rat->Visible != 0) {
        DrawAt(RequireSurfaces(*this), rat->Picture, surface, rat->PicturePos);
        return;
      }
    }
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.DrawLevelItemRat(s");
  }
}

void TGame::DrawHintPerehod(const std::string& surface) {
  try {
    if (!HintCursorAt.IsSet()) return;
    const plat::Tick now = FrameNow(*this);
    if (!HintCursorAt.HasPassed(now)) return;
    // Past HintCursorMs the hint is cleared, so it stops showing from the next frame on.
    const auto shown = static_cast<uint32_t>(MsSince(HintCursorAt, now));
    if (shown > HintCursorMs) {
      HintCursorAt.Clear();
      return;
    }
    // One cycle is 1120 ms of 28 steps, each 40 ms. Steps 0 to 13 rise, and 14 to 27 fall as 26 -
    // n, clamped at 0. For example, 700 ms gives step 17, which becomes frame 9.
    int32_t n = static_cast<int32_t>((shown % 1120) / 40);
    if (n > 13) n = std::max(26 - n, 0);
    const THintCursor cursor = HintCursorOf(HintCursorKind);
    // An unknown kind names no picture; the engine reports the missing surface.
    const std::string picture =
        cursor.Letters != nullptr ? std::string("BigCursor") + cursor.Letters + IntToStr(n) + ".png" : std::string();
    MakeBigCursor(*this, picture);
    const uint32_t left = HintCursorMs - shown;
    // 2800 ms shown leaves 260 ms, so alpha = round(260 × 255 / 500) = 133.
    const uint8_t alpha = left >= HintCursorFadeMs ? 255 : RoundAlpha(left * 255.0 / HintCursorFadeMs);
    // The hot spot is doubled along with the picture, so the hint's tip lands on HintCursorX/Y.
    RequireSurfaces(*this).Draw(picture, surface, HintCursorX - 2 * cursor.HotSpot.X, HintCursorY - 2 * cursor.HotSpot.Y,
                                alpha, 0, 0, nullptr, true, 1);
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.DrawHintPerehod(" + surface + ")");
  }
}
