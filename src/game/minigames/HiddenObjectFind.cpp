// Playing a hidden-object screen: the click that finds layers and pieces, the penalty for
// random clicking, the completion tests of both kinds of screen and the completion window.
#include <algorithm>
#include <array>
#include <exception>
#include <stdexcept>
#include <string>

#include "core/Numbers.h"
#include "core/SFunctions.h"
#include "core/TextConv.h"
#include "core/ZanLogEngine.h"
#include "effects/ZanEffectLists.h"
#include "game/GameStates.h"
#include "game/MainGame.h"
#include "game/MainGameInternal.h"
#include "game/ScenePlayInternal.h"
#include "game/minigames/HiddenObjectInternal.h"
#include "interface/ZanInterfaceEngine.h"
#include "interface/ZanInterfaceObject.h"

using namespace hidden_object;
using play_internal::RequireEffects;

namespace {

constexpr uint32_t ClickEffectMs = 600;  // the found layer hides under its click effect
constexpr uint32_t LayerFlightMs = 1500;
constexpr uint32_t GoalUpdateDelayMs = 1100;
constexpr uint32_t StampDelayMs = 1250;  // just after the panel picture's flight has landed
constexpr uint32_t PieceFlightDelayMs = 600;
constexpr int32_t PieceFlightMs = 700;
constexpr uint32_t CompletionDelayMs = 2000;
constexpr uint32_t GlassesOffDelayMs = 500;
constexpr uint32_t PenaltyMs = 6000;
constexpr size_t MissesForPenalty = 5;
constexpr int32_t Throw = 300;
constexpr uint8_t HitAlpha = 50;
constexpr int32_t GlassesLessonFinds = 10;

template <typename Game>
auto& CurrentSceneOf(Game& game) {
  if (game.CurrentScene < 0 || static_cast<size_t>(game.CurrentScene) >= game.Scenes.size())
    throw std::out_of_range("no current scene");
  return game.Scenes[static_cast<size_t>(game.CurrentScene)];
}

std::string ClickList(const TGame& game) { return "Game2_" + CurrentSceneOf(game).ID; }

// A picture at (left, top) is hit by its rectangle, edges inclusive, or, when it is hit on its
// alpha, where its picture is clearly opaque.
bool PictureHit(TGame& game, const std::string& picture, int32_t left, int32_t top, int32_t width, int32_t height,
                bool onAlpha, TPoint at) {
  if (onAlpha) return game.GetAlphaFromSurf(picture, at.X - left, at.Y - top) > HitAlpha;
  return PointInRect({left, top, left + width, top + height}, at);
}

// The zone that holds a special layer back, found by its second name; the layer files name
// these layers only in their own scenes, so a missing zone is bad data, not a miss.
const TLevelItem& SpecialZone(TGame& game, const char* scene, const char* zone) {
  TLevelItem* entry = nullptr;
  game.GetItemInSceneByID(scene, zone, entry, 2);
  if (entry == nullptr) throw std::runtime_error(std::string("no zone ") + zone);
  return *entry;
}

// The two layers the story holds back, and in glasses mode every layer without sparkles.
bool HeldBack(TGame& game, const TMiniGamePict& layer, const std::string& sceneID) {
  if (sceneID == "s0_2_1" && layer.OriginalName == u"kruk")
    if (SpecialZone(game, "s0_2_1", "Zone_S0_2_1_Rak1").Visible != 0) return true;
  if (sceneID == "s1_1_2" && layer.OriginalName == u"postage stamp")
    if (SpecialZone(game, "s1_1_2", "Zone_S1_1_2_mail").Enable != 0) return true;
  return game.HOMode == 1 && layer.Sparkles.empty();
}

// Every piece under the pointer is taken; true when there was one.
bool TakePieces(TGame& game, TPoint at, plat::Tick now) {
  const std::string list = ClickList(game);
  bool taken = false;
  for (size_t s = 0; s < game.Level.HOPieSets.size(); ++s) {
    TMiniGamePictPie& set = game.Level.HOPieSets[s];
    if (set.SceneIndex != game.CurrentScene || set.Done) continue;
    for (size_t p = 0; p < set.Pieces.size(); ++p) {
      THOPiece& piece = set.Pieces[p];
      if (!piece.ToFind ||
          !PictureHit(game, piece.FileName, piece.X, piece.Y, piece.Width, piece.Height, piece.ClickOnAlpha, at))
        continue;
      piece.ToFind = false;
      piece.StampAt = now + StampDelayMs;
      const std::string suffix = IntToStr(static_cast<int32_t>(s)) + "_" + IntToStr(static_cast<int32_t>(p));
      const TPoint centre{piece.X + piece.Width / 2, piece.Y + piece.Height / 2};
      TZanEffectLists& effects = RequireEffects(game);
      effects.AddEffectToList("Click" + suffix, list, "efClickOnItem.xml", now, centre.X, centre.Y);
      effects.SetResourceForEffectFromList("Click" + suffix, list, "Picture1", piece.FileName);
      effects.SetResourceForEffectFromList("Click" + suffix, list, "Picture2", piece.PanelPicture);
      RequireShell(game).CreateMoveEffect("Move" + suffix, list, "efMoveItem.xml", piece.PanelPicture, centre.X,
                                          centre.Y, set.PanelOriginX + piece.PanelX + piece.PanelWidth / 2,
                                          set.PanelOriginY + piece.PanelY + piece.PanelHeight / 2, PieceFlightMs,
                                          now + PieceFlightDelayMs, 1.0, 1.0);
      PlaySoundEvent(game, "FindHOItem");
      game.CheckCompleteMiniGamePie();
      taken = true;
    }
  }
  return taken;
}

// The screen is won: the win is kept and saved at once, and its window opens a while later.
void Won(TGame& game, plat::Tick now) {
  game.HOCompleteAt = now + CompletionDelayMs;
  game.KeepHiddenObjectWin();
}

// The first layer under the pointer in table order, -1 when none counts.
int32_t LayerUnder(TGame& game, TPoint at) {
  const std::string sceneID = CurrentSceneOf(game).ID;
  for (size_t i = 0; i < game.Level.HOPictures.size(); ++i) {
    const TMiniGamePict& layer = game.Level.HOPictures[i];
    if (layer.SceneIndex != game.CurrentScene || !layer.Visible || layer.Flying) continue;
    if (!PictureHit(game, layer.FileName, layer.Left, layer.Top, layer.PictureWidth, layer.PictureHeight,
                    layer.ClickOnAlpha, at))
      continue;
    if (HeldBack(game, layer, sceneID)) continue;
    return static_cast<int32_t>(i);
  }
  return -1;
}

bool StillToFind(const TMiniGamePict& layer) { return layer.Visible && !layer.FlightStart.IsSet(); }

int32_t FoundInScene(const TGame& game) {
  return static_cast<int32_t>(std::count_if(game.Level.HOPictures.begin(), game.Level.HOPictures.end(),
                                            [&](const TMiniGamePict& layer) {
                                              return layer.SceneIndex == game.CurrentScene &&
                                                     (!layer.Visible || layer.FlightStart.IsSet());
                                            }));
}

// The rewards' pictures in the completion window; an entry later flies from the middle of its
// label into the inventory.
void ShowRewards(TGame& game, TScene& scene) {
  static constexpr std::array<const char*, 3> Labels = {"WHOComplete_LItem1", "WHOComplete_LItem2",
                                                       "WHOComplete_LItem3"};
  const size_t count = scene.ShowAfterHOItems.size();
  if (count == 0 || count > 2) return;
  // One reward takes the first label, two the other two.
  const size_t first = count == 1 ? 0 : 1;
  for (size_t n = 0; n < Labels.size(); ++n)
    if (n < first || n >= first + count) SetWidgetVisible(game, Labels[n], false);
  const TZanInterfaceObject* form = Widget(game, "WHOComplete");
  for (size_t k = 0; k < count; ++k) {
    TLevelItem& entry = scene.Items.at(static_cast<size_t>(scene.ShowAfterHOItems[k]));
    const char* name = Labels[first + k];
    SetWidgetVisible(game, name, true);
    for (const char* property : {"Picture", "MouseOverPicture", "MouseDownPicture"})
      SetWidgetProperty(game, name, property, entry.PictureOnPanel);
    const TZanInterfaceObject* label = Widget(game, name);
    if (form == nullptr || label == nullptr) continue;
    entry.PicturePos = {form->Left() + label->Left() + label->Width() / 2 - entry.PictureSize.X / 2,
                        form->Top() + label->Top() + label->Height() / 2 - entry.PictureSize.Y / 2};
  }
}

}  // namespace

void TGame::MouseDownInMiniGame() {
  try {
    const std::string top = TopModalWindowName(*this);
    if (top == "WMessageWindow" || top == "WHOComplete") return;
    const TPoint at = PointerPos(*this);
    if (PointInRect(GlassesRect, at)) return;
    const plat::Tick now = FrameNow(*this);
    // A piece of the silhouettes taken up, dropped or placed is an act of the press like a find.
    if (HOMode == 1 && ClickWithGlasses(*this, at, now)) {
      PressActed = true;
      return;
    }
    if (MousePenaltyEnd.IsSet()) return;
    bool miss = !TakePieces(*this, at, now);
    const int32_t found = LayerUnder(*this, at);
    if (found >= 0) {
      ClickOnItemInHO(found);
      miss = false;
    }
    if (!miss) {
      PressActed = true;
      return;
    }
    ClickTimes.push_back(now);
    if (ClickTimes.size() >= MissesForPenalty) AddPenalty(at);
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.MouseDownInMiniGame");
  }
}

void TGame::ClickOnItemInHO(int32_t index) {
  try {
    TMiniGamePict& layer = Level.HOPictures.at(static_cast<size_t>(index));
    const std::string sceneID = CurrentSceneOf(*this).ID;
    const std::string list = "Game2_" + sceneID;
    const plat::Tick now = FrameNow(*this);
    // A fly picture of its own size starts centred on the layer.
    TPoint from{layer.Left, layer.Top};
    if (layer.FlyPicture != layer.FileName)
      from = {layer.Left + layer.PictureWidth / 2 - layer.FlyWidth / 2,
              layer.Top + layer.PictureHeight / 2 - layer.FlyHeight / 2};
    const std::string click = "Click" + IntToStr(index);
    TZanEffectLists& effects = RequireEffects(*this);
    effects.AddEffectToList(click, list, "efClickOnItem.xml", now, from.X + layer.FlyWidth / 2,
                            from.Y + layer.FlyHeight / 2);
    effects.SetResourceForEffectFromList(click, list, "Picture1", layer.FlyPicture);
    effects.SetResourceForEffectFromList(click, list, "Picture2", layer.FlyPicture);
    if (sceneID != "s2_9") {
      layer.Flying = true;
      layer.FromX = from.X, layer.FromY = from.Y;
      layer.ToX = layer.TargetX - layer.FlyWidth / 2, layer.ToY = layer.TargetY - layer.FlyHeight / 2;
      layer.FlightStart = now + ClickEffectMs;
      layer.FlightEnd = layer.FlightStart.At() + LayerFlightMs;
      layer.ShowFrom = layer.FlightStart;
    } else {
      layer.Visible = false;
      ++FoundCount;
      SetWidgetProperty(*this, GoalLabel(LabelCount), "Caption", CountLine(*this));
    }
    if (layer.Group != 0)
      GoalQueue.push_back({now + GoalUpdateDelayMs, index});
    else
      layer.CrossOutStart = now + GoalUpdateDelayMs;
    const std::string stars = "Game15_" + sceneID;
    for (const THOSparkle& sparkle : layer.Sparkles)
      if (effects.GetEffectFromList(sparkle.Name, stars) != nullptr) effects.DeleteEffectFromList(sparkle.Name, stars);
    CheckCompleteMiniGame();
    const bool lesson = HOMode == 0 && sceneID == "s0_2_1" && FoundInScene(*this) == GlassesLessonFinds &&
                        GlassesHintShown == 0;
    PlaySoundEvent(*this, "FindHOItem");
    CheckCompleteKontur(index);
    if (lesson) ChangeHORezim();
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.ClickOnItemInHO");
  }
}

void TGame::AddPenalty(TPoint point) {
  try {
    IGameShell& shell = RequireShell(*this);
    const plat::Tick now = shell.FrameTime();
    EndMousePenalty();
    MousePenaltyEnd = now + PenaltyMs;
    MousePenaltyScene = CurrentScene;
    MousePenaltyList = ClickList(*this);
    const TPoint at = PointerPos(*this);
    const bool left = at.X <= 400;
    const bool top = at.Y <= 300;
    static constexpr const char* Templates[2][2] = {{"efCrazyMouse_RB.xml", "efCrazyMouse_RT.xml"},
                                                    {"efCrazyMouse_LB.xml", "efCrazyMouse_LT.xml"}};
    // Always thrown towards the middle of the screen.
    const TPoint thrown{left ? Throw : -Throw, top ? Throw : -Throw};
    const TPoint cursor = shell.CursorPos();
    const TPoint penaltyPos{cursor.X + thrown.X, cursor.Y + thrown.Y};
    if (Services.PenaltyCursorPos != nullptr) *Services.PenaltyCursorPos = penaltyPos;
    RequireEffects(*this).AddEffectToList("MousePenalty", MousePenaltyList, Templates[left][top], now, at.X + 24,
                                          at.Y + 28);
    if (Services.MousePos != nullptr) *Services.MousePos = penaltyPos;
    shell.WarpCursor(penaltyPos);
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.AddPenalty(" + IntToStr(point.X) + ", " + IntToStr(point.Y) + ")");
  }
}

void TGame::EndMousePenalty() {
  MousePenaltyEnd = {};
  MousePenaltyScene = -1;
  std::string list;
  list.swap(MousePenaltyList);
  const TZanEffectLists* effects = Services.EffectLists;
  // Its list goes with its episode: nothing is left to take off then.
  if (effects != nullptr && !list.empty() && effects->GetEffectListIndexByName(list) >= 0)
    play_internal::DeleteEffectIfPresent(*this, "MousePenalty", list);
}

bool TGame::MousePenaltyLeftBehind() const {
  if (!MousePenaltyEnd.IsSet()) return false;
  if (CurrentScene != MousePenaltyScene) return true;
  if (State == game_state::MiniGame) return false;
  const bool overTheSearch = State == game_state::Menu || State == game_state::Book || State == game_state::Tattoos;
  return !(overTheSearch && PrevState == game_state::MiniGame);
}

void TGame::CheckCompleteMiniGame() {
  try {
    const plat::Tick now = FrameNow(*this);
    if (CurrentSceneOf(*this).ID == "s2_9") {
      if (FoundCount == 20) Won(*this, now);
      return;
    }
    for (const TMiniGamePict& layer : Level.HOPictures)
      if (layer.SceneIndex == CurrentScene && StillToFind(layer)) return;
    HOPlaced = HONeeded;
    if (HOMode == 1) HOGlassesAt = now + GlassesOffDelayMs;
    Won(*this, now);
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.CheckCompleteMiniGame");
  }
}

void TGame::CheckCompleteMiniGamePie() {
  try {
    bool open = false;
    for (TMiniGamePictPie& set : Level.HOPieSets) {
      if (set.SceneIndex != CurrentScene || set.Done) continue;
      set.Done = std::none_of(set.Pieces.begin(), set.Pieces.end(), [](const THOPiece& piece) { return piece.ToFind; });
      open = open || !set.Done;
    }
    if (!open) Won(*this, FrameNow(*this));
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.CheckCompleteMiniGamePie");
  }
}

void TGame::CreateSceneComplete() {
  try {
    TScene& scene = CurrentSceneOf(*this);
    // Kept at the last find; armed another way (the testing key), the win is kept here.
    KeepHiddenObjectWin();
    if (Services.InterfaceEngine == nullptr) throw std::logic_error("no interface engine");
    Services.InterfaceEngine->ShowModal("WHOComplete");
    ShowRewards(*this, scene);
    SetWidgetProperty(*this, "WHOComplete_LItemsFound", "Caption", Utf16ToUtf8(scene.AfterHOCaption));
    PlaySoundEvent(*this, "HOComplete");
    if (scene.ID == "s2_9") {
      TZanEffectLists& effects = RequireEffects(*this);
      if (effects.GetEffectFromList("efS2_9_Loshka.xml", "Game2_s2_9") != nullptr)
        effects.DeleteEffectFromList("efS2_9_Loshka.xml", "Game2_s2_9");
    }
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.CreateSceneComplete");
  }
}

// The hint button of a hidden-object screen finds its own target; this asks nothing more.
void TGame::ShowHintInMiniGame() {}

void TGame::TransitionHook() {}
