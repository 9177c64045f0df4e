// The hint button in the hidden-object, card and butterfly screens, and the flight game's rules
// text with its hint widgets.
#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "core/Numbers.h"
#include "core/ZanLogEngine.h"
#include "core/ZanVariant.h"
#include "effects/ZanEffectLists.h"
#include "game/MainGame.h"
#include "game/MainGameInternal.h"
#include "game/ScenePlayInternal.h"
#include "game/play/HintInternal.h"
#include "interface/ZanInterfaceEngine.h"

using namespace hint_internal;

namespace {

std::string Decimal(int32_t value) { return IntToStr(value); }

// Collects indexes into Level.HOPictures for the current scene's layers that are visible, findable
// and not flying; these are the layers a hint may point at.
TIntegers FindableLayers(const TGame& game) {
  TIntegers layers;
  const auto& pictures = game.Level.HOPictures;
  for (size_t i = 0; i < pictures.size(); ++i) {
    const TMiniGamePict& p = pictures[i];
    if (p.SceneIndex == game.CurrentScene && p.Visible && p.Findable && !p.Flying)
      layers.push_back(static_cast<int32_t>(i));
  }
  return layers;
}

// The pieces still to find as (set, piece) pairs.
TPoints PiecesToFind(const TGame& game) {
  TPoints pieces;
  const auto& sets = game.Level.HOPieSets;
  for (size_t s = 0; s < sets.size(); ++s) {
    if (sets[s].SceneIndex != game.CurrentScene) continue;
    for (size_t p = 0; p < sets[s].Pieces.size(); ++p)
      if (sets[s].Pieces[p].ToFind) pieces.push_back({static_cast<int32_t>(s), static_cast<int32_t>(p)});
  }
  return pieces;
}

// With nothing left to find: stars to the first open zone and the first item on screen.
bool PointAtZoneAndItem(TGame& game, plat::Tick now) {
  const TLevelItems& items = game.Scenes.at(static_cast<size_t>(game.CurrentScene)).Items;
  const std::string prefix = Decimal(game.CurrentScene) + "_";
  const std::string stamp = "_" + UIntToStr(now.Ms());
  bool hinted = false;
  // The zone is the first enabled item of Kind 2. Its target is the picture's centre when
  // PicturePos.X is non-zero, and otherwise the centre of its polygon.
  const auto zone = std::find_if(items.begin(), items.end(), [](const TLevelItem& e) { return e.Kind == 2 && e.Enable; });
  if (zone != items.end()) {
    const TPoint target = zone->PicturePos.X != 0 ? PictureCentre(*zone) : PolygonCentre(*zone);
    FlyHintStars(game, SceneList(game), "HintZ_" + prefix + Decimal(static_cast<int32_t>(zone - items.begin())) + stamp,
                 target, now, false);
    hinted = true;
  }
  // The item is the first of Kind 1 that passes VE and whose picture position lies within 0..800
  // and 0..600, ends included.
  const auto item = std::find_if(items.begin(), items.end(), [](const TLevelItem& e) {
    return e.Kind == 1 && VE(e) && e.PicturePos.X >= 0 && e.PicturePos.X <= 800 && e.PicturePos.Y >= 0 &&
           e.PicturePos.Y <= 600;
  });
  if (item != items.end())
    FlyHintStars(game, SceneList(game), "HintI_" + prefix + Decimal(static_cast<int32_t>(item - items.begin())) + stamp,
                 PictureCentre(*item), now, false);
  // Both flights pass withSound false, so this single sound at now + 1100 matches the burst of
  // either one.
  QueueHintSound(game, now + 1100);
  // Only a found zone makes the result true. Stars to an item alone leave PressHint without a
  // charge.
  return hinted;
}

bool HintWhileFinding(TGame& game, plat::Tick now) {
  const TIntegers layers = FindableLayers(game);
  const TPoints pieces = PiecesToFind(game);
  // With no layer and no piece left, the hint falls back to the zone and the item.
  if (layers.empty() && pieces.empty()) return PointAtZoneAndItem(game, now);
  TPoint target;
  std::string name;
  if (!layers.empty()) {
    // position indexes layers, not HOPictures, and the effect name carries it. The target is the
    // picture's middle; for example, Left 100 and PictureWidth 61 give x 130.
    const int32_t position = Random(static_cast<int32_t>(layers.size()));
    const TMiniGamePict& layer = game.Level.HOPictures[static_cast<size_t>(layers[static_cast<size_t>(position)])];
    // The middle of its picture: a hidden-object layer file gives no size of its own.
    target = {layer.Left + layer.PictureWidth / 2, layer.Top + layer.PictureHeight / 2};
    name = "Hint2_" + Decimal(position) + "_" + UIntToStr(now.Ms());
  }
  // A piece left to find always wins over a layer, though the layer was drawn first.
  if (!pieces.empty()) {
    // at is a (set, piece) pair: X indexes HOPieSets, and Y indexes the piece within that set.
    const TPoint at = pieces[static_cast<size_t>(Random(static_cast<int32_t>(pieces.size())))];
    const THOPiece& piece = game.Level.HOPieSets[static_cast<size_t>(at.X)].Pieces[static_cast<size_t>(at.Y)];
    // The target is the piece's centre; for example, X 40 and Width 30 give 55.
    target = {piece.X + piece.Width / 2, piece.Y + piece.Height / 2};
    name = "Hint2_" + Decimal(at.X) + "_" + Decimal(at.Y) + "_" + UIntToStr(now.Ms());
  }
  // Stars and sound go to whichever target was chosen last.
  FlyHintStars(game, SceneList(game), name, target, now, true);
  return true;
}

// Stars to the piece's place, and the piece's picture flashing there.
void FlashSilhouette(TGame& game, const TMiniGameKontur& piece, const std::string& name, TPoint target,
                     const std::string& flash, plat::Tick now) {
  const std::string list = SceneList(game);
  LaunchHintStars(game, list, name, target, now);
  TZanEffectLists& effects = play_internal::RequireEffects(game);
  // The flash starts 1300 ms after now at the target and shows the piece's own picture.
  effects.AddEffectToList(flash, list, "efKonturProzig.xml", now + 1300, target.X, target.Y);
  effects.SetResourceForEffectFromList(flash, list, "Picture", piece.FileName);
}

bool HintWithGlasses(TGame& game, plat::Tick now) {
  TIntegers shown;
  for (size_t i = 0; i < game.HOFindList.size(); ++i)
    if (game.HOFindList[i].SceneIndex == game.CurrentScene && game.HOFindList[i].Shown)
      shown.push_back(static_cast<int32_t>(i));
  // PickCandidate gives a negative index when nothing is shown, and then no hint is given.
  const int32_t index = PickCandidate(shown);
  if (index < 0) return false;
  const TMiniGameKontur& piece = game.HOFindList[static_cast<size_t>(index)];
  const std::string name = "Hint2_" + Decimal(index) + "_" + UIntToStr(now.Ms());
  // The first flash marks where the piece is now. The second, named with a trailing "_", marks
  // where it belongs at HomeX and HomeY. Their flash effects are named EffectName with PH and PH2.
  FlashSilhouette(game, piece, name, {piece.X + piece.Width / 2, piece.Y + piece.Height / 2}, piece.EffectName + "PH",
                  now);
  FlashSilhouette(game, piece, name + "_", {piece.HomeX + piece.Width / 2, piece.HomeY + piece.Height / 2},
                  piece.EffectName + "PH2", now);
  // A single sound plays at the moment both flashes start.
  QueueHintSound(game, now + 1300);
  return true;
}

}  // namespace

namespace hint_internal {

bool HintInHiddenObjects(TGame& game, plat::Tick now) {
  // Any HOMode other than 0 and 1 gives no hint, and so no charge.
  if (game.HOMode == 0) return HintWhileFinding(game, now);
  if (game.HOMode == 1) return HintWithGlasses(game, now);
  return false;
}

bool HintInCardPuzzle(TGame& game, plat::Tick now) {
  TMiniGame& puzzle = game.CardPuzzle;
  // A piece already in its cell would fly nowhere and the hint would test a solved puzzle again.
  const auto card = std::find_if(puzzle.Cards.begin(), puzzle.Cards.end(), [&](const TMiniGameCard& c) {
    // A card counts when it can still move and stands away from its cell at FieldX + HomeX, FieldY
    // + HomeY. If every such card is home, there is no hint.
    return c.Movable && (c.X != puzzle.FieldX + c.HomeX || c.Y != puzzle.FieldY + c.HomeY);
  });
  if (card == puzzle.Cards.end()) return false;
  card->FromX = card->X;
  card->FromY = card->Y;
  // For example, FieldX 50 and HomeX 120 send the card to x 170, flying from 100 to 600 ms after
  // now.
  card->ToX = puzzle.FieldX + card->HomeX;
  card->ToY = puzzle.FieldY + card->HomeY;
  card->FlightStart = now + 100;
  card->FlightEnd = card->FlightStart + 500;
  card->Flying = true;
  // The card stays undraggable while it flies.
  card->Movable = false;
  // On top of the pile while it flies home.
  const int32_t index = static_cast<int32_t>(card - puzzle.Cards.begin());
  // Removing and then appending its index moves the card to the end of Order, the top of the pile.
  puzzle.Order.erase(std::remove(puzzle.Order.begin(), puzzle.Order.end(), index), puzzle.Order.end());
  puzzle.Order.push_back(index);
  // The puzzle is tested right away, with the card already set on its way home.
  game.CheckCompletePuzzle();
  return true;
}

bool HintInButterfly(TGame& game, plat::Tick now) {
  TIntegers spots;
  for (size_t i = 0; i < game.Level.HOPictures.size(); ++i) {
    const TMiniGamePict& p = game.Level.HOPictures[i];
    // Every visible picture of the scene is a candidate, findable or not.
    if (p.SceneIndex == game.CurrentScene && p.Visible) spots.push_back(static_cast<int32_t>(i));
  }
  if (spots.empty()) return false;
  const int32_t position = Random(static_cast<int32_t>(spots.size()));
  const TMiniGamePict& spot = game.Level.HOPictures[static_cast<size_t>(spots[static_cast<size_t>(position)])];
  // The stars aim at ExtraX and ExtraY, not at the picture's own position.
  FlyHintStars(game, "Butterfly", "Hint2_" + Decimal(position) + "_" + UIntToStr(now.Ms()), {spot.ExtraX, spot.ExtraY},
               now, true);
  return true;
}

}  // namespace hint_internal

void TGame::ShowHints(uint32_t number) {
  const std::string label = UIntToStr(number);
  LogEngine().AddHint("TGame.ShowHints(" + label + ") start");
  try {
    static const char* const dialogs[] = {
        "WBeforeLevel_Dialog2",  "WBeforeLevel_Dialog3",     "WBeforeLevel_Dialog1",   "WBeforeLevel_BNext",
        "WMiniGame_Dialog1",     "WMiniGame_DialogPicture1", "WMiniGame_BNext",        "WHalfs_Dialog1",
        "WHalfs_DialogPicture1", "WHalfs_BNext",             "WLanterns_Dialog1",      "WLanterns_DialogPicture1",
        "WLanterns_BNext",       "WGame_Dialog1",            "WGame_Figure1",          "WGame_LTopHint",
        "WGame_TFTopHint",       "WGame_DialogPicture1",     "WGame_BNext",            "WChest_Dialog1",
        "WChest_DialogPicture1", "WChest_BNext",             "WLevelComplete_Dialog1", "WLevelComplete_DialogPicture1",
        "WLevelComplete_BNext"};
    // Every dialog of every screen is hidden first, so a number that shows nothing (0, 8, 9 or
    // anything above 10) only hides them.
    for (const char* dialog : dialogs) SetWidgetProperty(*this, dialog, "Visible", "False");
    SetWidgetProperty(*this, "WMiniGame_Dialog1", "TextShiftTop", "10");
    SetWidgetProperty(*this, "WMiniGame_BMenu", "Enabled", "True");
    // The mini-game hint button and query label are enabled only while the meter is ready.
    // Otherwise they keep whatever state they had.
    if (HintMeterReady(FrameNow(*this))) {
      SetWidgetProperty(*this, "WMiniGame_BHint", "Enabled", "True");
      SetWidgetProperty(*this, "WMiniGame_LQuery", "Enabled", "True");
    }
    SetWidgetProperty(*this, "WGame_BMenu", "Enabled", "True");
    const bool flight = number >= 1 && number <= 7;
    if (flight || number == 10) {
      // 1 uses WResources_Hint1, and 2 to 7 use WResources_Hint1_1 to WResources_Hint1_6, so 3
      // gives WResources_Hint1_2. 10 uses WResources_Hint2.
      const std::string text = number == 1 ? "WResources_Hint1"
                               : flight    ? "WResources_Hint1_" + UIntToStr(number - 1)
                                           : "WResources_Hint2";
      // Without an interface engine, the dialog still shows, with an empty centred caption.
      const std::string caption = Services.InterfaceEngine != nullptr
                                      ? VarToStr(Services.InterfaceEngine->GetObjectValue(text, "Caption"))
                                      : std::string();
      // Flight texts get a 400-wide dialog at (200,10), and text 10 gets a 200-wide one at
      // (300,100).
      const char* width = flight ? "400" : "200";
      SetWidgetProperty(*this, "WGame_Dialog1", "Visible", "True");
      SetWidgetProperty(*this, "WGame_Dialog1", "AutoSizeMinWidth", width);
      SetWidgetProperty(*this, "WGame_Dialog1", "Width", width);
      SetWidgetProperty(*this, "WGame_Dialog1", "Left", flight ? "200" : "300");
      SetWidgetProperty(*this, "WGame_Dialog1", "Top", flight ? "10" : "100");
      SetWidgetProperty(*this, "WGame_Dialog1", "Caption", "{Center}" + caption + "{/Center}");
    }
    LogEngine().AddHint("TGame.ShowHints(" + label + ") done");
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.ShowHints (" + label + ")");
  }
}
