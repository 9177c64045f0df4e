// The tattoo scroll window: opening it, drawing the slots and tiles over it, carrying tiles
// into slots, and the tattoo a completed word gives.
#include <algorithm>
#include <array>
#include <exception>
#include <string>

#include "core/Numbers.h"
#include "core/SFunctions.h"
#include "core/ZanLogEngine.h"
#include "effects/ZanEffectLists.h"
#include "effects/ZanFXParticles.h"
#include "effects/ZanFXPath.h"
#include "game/DueTime.h"
#include "game/MainGame.h"
#include "game/MainGameInternal.h"
#include "game/ScenePlayInternal.h"
#include "game/minigames/MiniGameHelpers.h"
#include "game/minigames/TattooWords.h"
#include "graphics/ZanFont.h"
#include "graphics/ZanFontEngine.h"
#include "graphics/ZanSurfaceEngine.h"
#include "interface/ZanForm.h"
#include "interface/ZanInterfaceEngine.h"

using namespace play_internal;
using minigame::IsBlank;
using minigame::RequireSurfaces;

namespace {

constexpr const char* ScrollList = "Scroll";
constexpr const char* Scratch = "TLetter";
constexpr TRect MessageRect{300, 200, 500, 400};
constexpr int32_t SlotReach = 100;  // slots farther than this are not candidates
constexpr int32_t DropReach = 20;  // a drop nearer than this lands in the slot
constexpr int32_t UpperLineBottom = 299;  // the last episode's first line lies above it

// What a completed word gives, by the number completed (the episode; 5 for the last one's
// second line).
struct TCompletion {
  TPoint Point;  // where the tattoo waits before it flies to the panel
  const char* Scene;
  const char* Tattoo;
  const char* Quest;
  bool GivesQuest;  // the quest entry is put into the inventory when the player lacks it
};

constexpr std::array<TCompletion, 5> Completions = {{
    {{415, 227}, "s1_3", "Item_S1_Tattoo", "Item_S1_TattooQuest", false},
    {{648, 386}, "s2_11", "Item_S2_Tattoo", "Item_S2_TattooQuest", true},
    {{660, 130}, "s3_8_2", "Item_S3_Tattoo", "Item_S3_TattooQuest", false},
    {{180, 120}, "s4_14", "Item_S4_Tattoo1", "Item_S4_14_Tattoo1Quest", true},
    {{190, 350}, "s4_14", "Item_S4_Tattoo2", "Item_S4_14_Tattoo2Quest", true},
}};

// Any other number completes the first word.
size_t CompletionIndex(uint32_t n) { return n >= 2 && n <= 5 ? n - 1 : 0; }

bool DebugOn(const TGame& game) { return game.Services.DebugOverlay != nullptr && *game.Services.DebugOverlay; }

bool Listed(const TGame& game, const std::string& id) { return FindListed(game.Player.Items, id) != nullptr; }

// The scroll's view as one frame sees it: which window is on top decides what is hidden.
struct TScrollView {
  TGame& Game;
  const std::string& Target;
  bool MessageOnTop = false;

  bool UnderMessage(TPoint p) const { return MessageOnTop && PointInRect(MessageRect, p); }

  // The faint letter shows only above its slot: the slot's lower part is put back over it.
  void DrawHint(const TWordPic& tile) {
    TZanSurfaceEngine& surfaces = RequireSurfaces(Game);
    const int32_t w = Game.LetterTileWidth - 5, h = Game.LetterTileHeight - 5;
    // The scratch stays between hints and frames, so hints allocate nothing once it is made.
    surfaces.RecreateSurface(Scratch, std::max(w, 1), std::max(h, 1), true, 255);
    const TRect below{tile.SlotX, tile.SlotY + 3, tile.SlotX + w, tile.SlotY + 3 + h};
    surfaces.DrawFlat(Target, Scratch, 0, 0, &below, true, 1);
    Game.DrawLetter(tile.Letter, Target, "", tile.SlotX, tile.SlotY - 16, 128);
    surfaces.DrawFlat(Scratch, Target, tile.SlotX, tile.SlotY + 1, nullptr, true, 1);
  }

  void DrawTile(size_t index, TWordPic& tile) {
    if (static_cast<int32_t>(index) == Game.DraggedTile) {
      const TPoint p = PointerPos(Game);
      tile.PosX = p.X - Game.TileGrabX, tile.PosY = p.Y - Game.TileGrabY;
    }
    if (UnderMessage({tile.PosX, tile.PosY})) return;
    Game.DrawLetter(tile.Letter, Target, Game.LetterPad, tile.PosX, tile.PosY, 255);
    if (!DebugOn(Game) || Game.Services.FontEngine == nullptr) return;
    const TZanObjects& fonts = Game.Services.FontEngine->Objects;
    if (Game.UnicodeFont < 0 || static_cast<size_t>(Game.UnicodeFont) >= fonts.size()) return;
    if (auto* font = dynamic_cast<TZanFont*>(fonts[static_cast<size_t>(Game.UnicodeFont)].get()))
      font->DrawText(tile.PosX, tile.PosY + 30, 0, 255, Utf8ToUtf16(IntToStr(static_cast<int32_t>(index))), Target, 0, 0, 0);
  }
};

// The nearest slot no tile lies on exactly, within reach of the held tile; -1 none. The held
// tile itself does not occupy a slot, so it can be put down exactly where it belongs.
int32_t NearestFreeSlot(const TGame& game, size_t held, int32_t& distance) {
  const std::vector<TWordPic>& tiles = game.Level.WordPics;
  const TPoint at{tiles[held].PosX, tiles[held].PosY};
  int32_t best = -1;
  distance = SlotReach;
  for (size_t i = 0; i < tiles.size(); ++i) {
    const TPoint slot{tiles[i].SlotX, tiles[i].SlotY};
    const bool taken = std::any_of(tiles.begin(), tiles.end(), [&](const TWordPic& t) {
      return &t != &tiles[held] && t.PosX == slot.X && t.PosY == slot.Y;
    });
    if (taken) continue;
    const int32_t d = Distance(slot, at);
    if (d < distance) best = static_cast<int32_t>(i), distance = d;
  }
  return best;
}

void PlayTileSound(TGame& game, plat::Tick now) { PlaySoundAt(game, "TakePlaceLetter", SoundOptionVolume(game), now); }

// The drop's judgement plays at the tile's centre, once per tile at a time.
void PlayDropEffect(TGame& game, const char* effect, size_t index, plat::Tick now) {
  const TWordPic& tile = game.Level.WordPics[index];
  const std::string name = effect + IntToStr(static_cast<int32_t>(index));
  DeleteEffectIfPresent(game, name, ScrollList);
  RequireEffects(game).AddEffectToList(name, ScrollList, effect, now, tile.PosX + game.LetterTileWidth / 2,
                                       tile.PosY + game.LetterTileHeight / 2);
}

void PickUp(TGame& game, plat::Tick now) {
  const TPoint p = PointerPos(game);
  std::vector<TWordPic>& tiles = game.Level.WordPics;
  for (size_t i = 0; i < tiles.size(); ++i) {
    TWordPic& tile = tiles[i];
    const TRect rect{tile.PosX, tile.PosY, tile.PosX + game.LetterTileWidth - 5, tile.PosY + game.LetterTileHeight - 5};
    if (!tile.Found || tile.Placed || !PointInRect(rect, p)) continue;
    game.DraggedTile = static_cast<int32_t>(i);
    game.TileGrabX = p.X - tile.PosX, game.TileGrabY = p.Y - tile.PosY;
    tile.ReturnX = tile.HomeX, tile.ReturnY = tile.HomeY;
    PlayTileSound(game, now);
    return;
  }
}

void CheckCompletion(TGame& game) {
  const std::vector<TWordPic>& tiles = game.Level.WordPics;
  const int32_t episode = game.Player.Episode;
  if (episode != 4) {
    if (std::all_of(tiles.begin(), tiles.end(), [](const TWordPic& t) { return t.Placed; }))
      game.CreateCompleteScroll(static_cast<uint32_t>(episode));
    return;
  }
  // The current word's tiles come last; its blank lies at (0, 0) and counts with the upper line.
  const size_t first = tiles.size() - std::min(tiles.size(), game.Level.ScrollWord.size());
  size_t upper = 0, lower = 0;
  for (size_t i = first; i < tiles.size(); ++i) {
    if (!tiles[i].Placed) continue;
    ++(tiles[i].PosY <= UpperLineBottom ? upper : lower);
  }
  if (upper == game.Tattoos[3].Text.size() + 1 && !Listed(game, "Item_S4_Tattoo1")) game.CreateCompleteScroll(4);
  if (lower == game.Tattoos[4].Text.size() && !Listed(game, "Item_S4_Tattoo2")) game.CreateCompleteScroll(5);
}

void Drop(TGame& game, plat::Tick now) {
  const size_t held = static_cast<size_t>(game.DraggedTile);
  TWordPic& tile = game.Level.WordPics[held];
  const TPoint p = PointerPos(game);
  tile.PosX = p.X - game.TileGrabX, tile.PosY = p.Y - game.TileGrabY;
  game.DraggedTile = -1;
  int32_t distance = 0;
  const int32_t slot = NearestFreeSlot(game, held, distance);
  if (slot < 0 || distance >= DropReach) {
    tile.PosX = tile.ReturnX, tile.PosY = tile.ReturnY;
    return;
  }
  const TWordPic& target = game.Level.WordPics[static_cast<size_t>(slot)];
  tile.PosX = target.SlotX, tile.PosY = target.SlotY;
  const std::u16string& expected = game.Level.SlotLetters.at(static_cast<size_t>(slot));
  if (tile.Letter == expected) {
    tile.Placed = true;
    PlayDropEffect(game, "efTattooScrollGoodLetter.xml", held, now);
  } else {
    PlayDropEffect(game, "efTattooScrollBadLetter.xml", held, now);
  }
  PlayTileSound(game, now);
  CheckCompletion(game);
}

// The script that holds the tattoo at its point until 1.25 s and flies it into the panel by
// 1.75 s.
std::string TattooPath(TPoint from, TPoint to) {
  const std::string start = IntToStr(from.X) + "," + IntToStr(from.Y);
  return "Path (" + start + ") --\"1.25\" (" + start + ") ..\"1.75\"  (" + IntToStr(to.X) + "," + IntToStr(to.Y) +
         "); Ending Stop;";
}

void StartTattooEffect(TGame& game, size_t word, const TLevelItem& tattoo, TPoint point, plat::Tick now) {
  const std::string& effect = game.Tattoos[word].Effect;
  TZanEffectLists& effects = RequireEffects(game);
  effects.AddEffectToList(effect, ScrollList, effect, now, 0, 0);
  TZanParticleEffect* running = effects.GetEffectFromList(effect, ScrollList);
  if (running == nullptr) return;
  auto* path = dynamic_cast<TZanPiecewiseFunc*>(running->GetFunction(running->IndexOfFunction("FPath")));
  if (path == nullptr) return;
  path->Reset();
  path->SetScript(TattooPath(point, {tattoo.HomePos.X + tattoo.PanelPictureSize.X / 2,
                                     tattoo.HomePos.Y + tattoo.PanelPictureSize.Y / 2}));
}

// The quest entry joins the inventory as if it had already flown there.
void GiveQuestEntry(TGame& game, TLevelItem& quest, bool emptyGroupIcon) {
  game.Player.Items.push_back(&quest);
  quest.Enable = 0;
  quest.Visible = 1;
  quest.GroupCount = 0;
  quest.GroupSize = 1;
  quest.PictureOnPanel.clear();
  if (emptyGroupIcon) game.CreateSurfaceForGroupHeadEmpty(&quest);
  game.CheckPlayerItemsCount(-1);
  quest.Flying = 0, quest.ArrivalPending = 0, quest.FlyingToSlot = 0;
  quest.OnPanel = 1, quest.FollowsPanel = 1;
  quest.PicturePos = quest.FlightTo;
}

// The entry in the row's scene; a missing one is named in the log.
TLevelItem* CompletionEntry(TGame& game, const char* scene, const char* id) {
  return minigame::SceneEntry(game, scene, id, 0, "TGame.CreateCompleteScroll");
}

}  // namespace

void TGame::OpenScroll() {
  try {
    if (TattoosOpenAt.IsSet()) return;
    const plat::Tick now = FrameNow(*this);
    TattoosOpenAt = now + 650;
    ScrollAutoCloseAt.Clear();
    TZanEffectLists& effects = RequireEffects(*this);
    if (effects.GetEffectListIndexByName(ScrollList) >= 0) effects.DeleteEffectList(ScrollList);
    effects.AddEffectList(ScrollList);
    effects.AddEffectToList("efPanelOpenScroll.xml", ScrollList, "efPanelOpenScroll.xml", now, 0, 0);
    effects.SetResourceForEffectFromList("efPanelOpenScroll.xml", ScrollList, "Picture", "TatoosScroll.png");
    SetWidgetVisible(*this, "WGame_BScroll", false);
    ScrollButtonAt.Clear();
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.OpenScroll");
  }
}

void TGame::DrawScrollLetters(const std::string& surface) {
  try {
    const std::string top = TopModalWindowName(*this);
    TScrollView view{*this, surface, top == "WMessageWindow"};
    if (DebugOn(*this)) RequireSurfaces(*this).DrawRectangle(surface, &Tray, 0, 50);
    for (const TWordPic& tile : Level.WordPics)
      if (tile.Hint && tile.Word == Player.Episode && !view.UnderMessage({tile.SlotX, tile.SlotY})) view.DrawHint(tile);
    if (top != "WTattoos" && !view.MessageOnTop) return;
    TZanSurfaceEngine& surfaces = RequireSurfaces(*this);
    for (const TWordPic& tile : Level.WordPics)
      if (!IsBlank(tile) && !(view.MessageOnTop && tile.Word == 1))
        surfaces.DrawFlat(SlotPad, surface, tile.SlotX + 1, tile.SlotY + 1, nullptr, true, 1);
    for (size_t i = 0; i < Level.WordPics.size(); ++i) {
      TWordPic& tile = Level.WordPics[i];
      if (tile.Found && !(view.MessageOnTop && tile.Placed && tile.Word == 1)) view.DrawTile(i, tile);
    }
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.DrawScrollLetters(" + surface + ")");
  }
}

void TGame::MouseDownInTattoos() {
  try {
    const plat::Tick now = FrameNow(*this);
    if (DraggedTile < 0)
      PickUp(*this, now);
    else if (static_cast<size_t>(DraggedTile) < Level.WordPics.size())
      Drop(*this, now);
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.MouseDownInTattoos");
  }
}

void TGame::CreateCompleteScroll(uint32_t n) {
  try {
    IGameShell& shell = RequireShell(*this);
    const plat::Tick now = shell.FrameTime();
    const size_t word = CompletionIndex(n);
    const TCompletion& row = Completions[word];
    OpenItems(now);
    PanelKeepOpenUntil = now + 4000;
    TLevelItem* quest = FindListed(Player.Items, row.Quest);
    if (quest == nullptr && row.GivesQuest) {
      quest = CompletionEntry(*this, row.Scene, row.Quest);
      if (quest != nullptr) GiveQuestEntry(*this, *quest, word >= 3);
    }
    TLevelItem* tattoo = CompletionEntry(*this, row.Scene, row.Tattoo);
    if (tattoo == nullptr) return;
    Player.Items.push_back(tattoo);
    if (quest != nullptr) {
      tattoo->HomePos = quest->FlightTo;
    } else {
      // Without its quest entry the tattoo takes a panel place of its own.
      LogEngine().AddError("TGame.CreateCompleteScroll(" + std::string(row.Quest) + ")");
      CheckPlayerItemsCount(-1);
      tattoo->HomePos = tattoo->FlightTo;
    }
    if (word == 0) tattoo->HomePos.X += 10;
    tattoo->PicturePos = {row.Point.X - tattoo->PanelPictureSize.X / 2, row.Point.Y - tattoo->PanelPictureSize.Y / 2};
    ItemInHand = tattoo;
    ReturnItemToPanel("pzChangeItem");
    tattoo->FlightStart = now + 2000;
    tattoo->FlightEnd = tattoo->FlightStart + 1000;
    tattoo->ArrivalPending = 1, tattoo->FlyingToSlot = 1, tattoo->OnPanel = 1;
    if (word <= 1) {
      tattoo->Visible = 0;
      tattoo->VisibleToggleAt = tattoo->FlightEnd + -200;
    } else {
      tattoo->Visible = 1;
      if (word == 2) SetZoneStarsEffect("s3_8_2", "Pict_S3_8_ForCode", true, 0);
      if (word >= 3) tattoo->Enable = 1;
    }
    StartTattooEffect(*this, word, *tattoo, row.Point, now);
    ScrollAutoCloseAt = now + 1000;
    RequireEffects(*this).UpdateEffectList(ScrollList, GetGameTick());
    PlaySoundEvent(*this, "Quest1_OSStarted");
    PlaySoundAt(*this, "FindQuestItem", SoundOptionVolume(*this), now + 500);
    if (word == 0) SetZoneStarsEffect("s1_1", "Item_S1_1_Papka", true, 0);
    shell.SavePlayer("", false);
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.CreateCompleteScroll");
  }
}

void TGame::TickTattoos(plat::Tick now) {
  try {
    if (ScrollAutoCloseAt.HasPassed(now)) {
      ScrollAutoCloseAt.Clear();
      RequireShell(*this).CloseScroll();
    }
    TickItems(now);
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.TickTattoos");
  }
}
