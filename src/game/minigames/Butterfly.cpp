// The butterfly of scene s1_2: invisible eye spots on its close-up, a lamp on the razor for
// each one found, the razor's finish, and the secret door that opens back on the scene.
#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>

#include "core/Numbers.h"
#include "core/SFunctions.h"
#include "core/TextConv.h"
#include "core/ZanLogEngine.h"
#include "core/ZanParser.h"
#include "game/ClickDispatchInternal.h"
#include "game/DueTime.h"
#include "game/GameStates.h"
#include "game/MainGame.h"
#include "game/MainGameInternal.h"
#include "game/ScenePlayInternal.h"
#include "game/minigames/MiniGameHelpers.h"
#include "game/play/SceneDrawInternal.h"
#include "game/scene/SceneFileInternal.h"
#include "graphics/ZanSurfaceEngine.h"
#include "interface/ZanInterfaceEngine.h"
#include "platform/Paths.h"

using namespace minigame;
using play_internal::RequireEffects;

namespace {

constexpr const char* SpotScene = "s1_2_1";
constexpr const char* DoorScene = "s1_2";

// A whole number or the load stops: what a damaged spot file gets.
int32_t StrictInteger(const TZanXMLTag& spot, const char* name, int32_t fallback) {
  const TZanParserAttribute* attribute = spot.GetAttributeByName(name);
  if (attribute == nullptr) return fallback;
  const std::optional<int32_t> value = ParseInt32(attribute->Value());
  if (!value) throw std::runtime_error(std::string("not a whole number: ") + name);
  return *value;
}

// A place or size of the spot: a whole number within a screen's reach, or the load stops.
int32_t StrictPlace(const TZanXMLTag& spot, const char* name) { return CoordinateInReach(StrictInteger(spot, name, 0)); }

std::string TextOf(const TZanXMLTag& spot, const char* name) {
  const TZanParserAttribute* attribute = spot.GetAttributeByName(name);
  return attribute != nullptr ? attribute->Value() : std::string();
}

// Appends the spot before filling it, so a spot cut short by a bad number stays as far as read.
void AppendSpot(TGame& game, const TZanXMLTag& tag, int32_t sceneIndex) {
  std::vector<TMiniGamePict>& table = game.Level.HOPictures;
  table.emplace_back();
  TMiniGamePict& spot = table.back();
  spot.FileName = TextOf(tag, "FileName");
  spot.Left = StrictPlace(tag, "Left");
  spot.Top = StrictPlace(tag, "Top");
  spot.TargetX = StrictPlace(tag, "Left2");
  spot.TargetY = StrictPlace(tag, "Top2");
  spot.Visible = true;
  spot.Width = StrictPlace(tag, "Width");
  spot.Height = StrictPlace(tag, "Height");
  StrictInteger(tag, "Alpha", 255);
  spot.Caption = Cp1251ToUtf16(TextOf(tag, "Name"));
  spot.ExtraX = spot.Left + spot.Width / 2;
  spot.ExtraY = spot.Top + spot.Height / 2;
  const TZanParserAttribute* eye = tag.GetAttributeByName("Eye");
  if (eye == nullptr) return;
  const std::string& text = eye->Value();
  const size_t comma = text.find(',');
  const std::optional<int32_t> x = ParseInt32(std::string_view(text).substr(0, comma));
  const std::optional<int32_t> y =
      comma == std::string::npos ? std::nullopt : ParseInt32(std::string_view(text).substr(comma + 1));
  if (!x || !y) throw std::runtime_error("not a point: Eye");
  const TPoint at = PointInReach({*x, *y});
  spot.ExtraX = at.X;
  spot.ExtraY = at.Y;
  spot.SceneIndex = sceneIndex;
}

bool InCurrentScene(const TGame& game, const TMiniGamePict& spot) { return spot.SceneIndex == game.CurrentScene; }

// The entry of scene s1_2, or null with a warning naming the call.
TLevelItem* DoorSceneEntry(TGame& game, const char* id) {
  TLevelItem* entry = FindSceneEntry(game, DoorScene, id);
  if (entry == nullptr) LogEngine().AddWarning(std::string("TGame.CreateEventAfterButterfly - no entry ") + id);
  return entry;
}

// What the finished butterfly opens in s1_2, kept from the finish on: the secret door's way and
// picture, which show as the door opens at due (the razor's finish and the picture's flight back
// show the wall until then), the close-up's way shut and the book's page.
void OpenTheSecretDoor(TGame& game, plat::Tick due) {
  if (TLevelItem* door = FindSceneEntry(game, DoorScene, "s1_2-s1_3")) {
    door->Enable = 1;
    TurnVisibleAt(door, true, due);
  }
  TurnVisibleAt(FindSceneEntry(game, DoorScene, "Item_S1_SecretDoor"), true, due);
  if (TLevelItem* closeUp = FindSceneEntry(game, DoorScene, "s1_2-s1_2_1")) closeUp->Enable = 0;
  game.KeepBookPages("5");
}

void ReturnToDoorScene(TGame& game, plat::Tick now) {
  RequireEffects(game).AddEffectToList("efPictToWall2.xml", "Game1_s1_2", "efPictToWall2.xml", now + -100, 0, 0);
  game.ButterflyDoneAt = now + 1000;
  // Kept at the finish, or here when the testing key ended the run; the door's time is known now.
  OpenTheSecretDoor(game, game.ButterflyDoneAt.At());
  game.NextMusicTrack();
  const int32_t scene = game.GetSceneByID(DoorScene);
  if (scene >= 0)
    game.ShowScene(scene, false);
  else
    LogEngine().AddWarning("TGame.TickButterfly - no scene s1_2 to return to");
  game.State = game_state::GamePlay;
  TLevelItem* entry = nullptr;
  game.GetItemInSceneByID(DoorScene, "s1_2-s1_2_1", entry, 0);
  if (entry != nullptr) entry->Enable = 0;
}

}  // namespace

void TGame::LoadBabochka(const std::string& fileName, const std::string& folder) {
  try {
    TZanParser parser;
    // An empty folder is the program's own, as for every layer file.
    const std::string path = (folder.empty() ? Services.ExeDir : folder) + fileName;
    if (plat::FileExists(plat::ResolvePath(path))) {
      parser.LoadFromFile(path);
    } else if (!ParsePackedFile(parser, fileName, Services.FileFolder)) {
      LogEngine().AddError("TGame.LoadBabochka (" + fileName + ")  File not found in FileFolder");
      return;
    }
    const int32_t sceneIndex = GetSceneByID(SpotScene);
    const TZanXMLTag* root = parser.GetTag(0);
    const TZanXMLTag* layers = root != nullptr ? root->GetTagByName("Layers") : nullptr;
    if (layers == nullptr) throw std::runtime_error("no Layers");
    for (const auto& set : layers->Tags()) {
      if (set->Name() != "LayerSet" || UpperCaseWide(TextOf(*set, "Name")) != "HIDDEN") continue;
      for (const auto& spot : set->Tags()) AppendSpot(*this, *spot, sceneIndex);
    }
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.LoadBabochka(" + fileName + ")");
  }
}

void TGame::StartBabochka() {
  try {
    IGameShell& shell = RequireShell(*this);
    const plat::Tick now = shell.FrameTime();
    shell.LoadSurfFromFileOrFileFolder("BigEye1.png", "");
    ShowChargingSkipButton(341, 567, now);
    ButterflyFromExtras = 1;
    // The butterfly hands back to its door scene: a save during it continues there.
    if (const int32_t door = GetSceneByID(DoorScene); door >= 0) ReturnScene = door;
    RazorHideAt.Clear();
    ShowHints(0);
    EnterMiniGame(game_state::Butterfly);
    RecreateEffectList(*this, "Butterfly");
    // A second start, possible from the extras window, would otherwise hold every spot twice.
    const int32_t spotScene = GetSceneByID(SpotScene);
    std::erase_if(Level.HOPictures, [&](const TMiniGamePict& spot) { return spot.SceneIndex == spotScene; });
    LoadBabochka("Butterfly1.xml", "");
    ShowGameWindow("WGame_TFButterfly");
    for (const char* picture : {"Butterfly.jpg", "ButterflyBritva.png", "RedPoint.png", "RedLed.png"})
      shell.LoadSurfFromFileOrFileFolder(picture, "");
    MiniGameDone = {};
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.StartBabochka");
  }
}

void TGame::DrawButterfly(const std::string& surface) {
  try {
    TZanSurfaceEngine& surfaces = scene_draw::RequireSurfaces(*this);
    const bool outlines = scene_draw::DebugOverlayOn(*this);
    TZanFont* font = outlines ? FirstFont(*this) : nullptr;
    size_t found = 0;
    size_t first = Level.HOPictures.size();
    for (size_t i = 0; i < Level.HOPictures.size(); ++i) {
      const TMiniGamePict& spot = Level.HOPictures[i];
      if (!InCurrentScene(*this, spot)) continue;
      first = std::min(first, i);
      if (outlines) {
        scene_draw::OutlineRect(surfaces, surface, spot.Left, spot.Top, spot.Left + spot.Width, spot.Top + spot.Height);
        if (font != nullptr)
          font->DrawText(spot.Left - (i > 19 ? 20 : 10), spot.Top, scene_draw::Red, 255, Utf8ToUtf16(IntToStr(int64_t(i))),
                         surface, 0, 255, 0);
      }
      if (!spot.Visible) ++found;
    }
    const plat::Tick now = FrameNow(*this);
    if (RazorHideAt.IsSet() && !RazorHideAt.IsPending(now)) return;
    surfaces.Draw("ButterflyBritva.png", surface, 123, 434, 255, 0, 0, nullptr, true, 1);
    // The lamps light in table order, one more for each find, whichever spot it was.
    if (first == Level.HOPictures.size()) first = 0;
    for (size_t i = first; i < first + found && i < Level.HOPictures.size(); ++i) {
      const TMiniGamePict& spot = Level.HOPictures[i];
      surfaces.Draw("RedLed.png", surface, spot.TargetX - 147, spot.TargetY + 6, 255, 0, 0, nullptr, true, 1);
    }
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.DrawButterfly(" + surface + ")");
  }
}

void TGame::MouseDownInButterfly() {
  try {
    IGameShell& shell = RequireShell(*this);
    const plat::Tick now = shell.FrameTime();
    DismissCaptions(*this, now);
    const TPoint p = PointerPos(*this);
    const auto hit = std::find_if(Level.HOPictures.begin(), Level.HOPictures.end(), [&](const TMiniGamePict& spot) {
      return InCurrentScene(*this, spot) && spot.Visible &&
             PointInRect({spot.Left, spot.Top, spot.Left + spot.Width, spot.Top + spot.Height}, p);
    });
    if (hit == Level.HOPictures.end()) return;
    TMiniGamePict& spot = *hit;
    const std::string index = IntToStr(int64_t(hit - Level.HOPictures.begin()));
    spot.Visible = false;
    TZanEffectLists& effects = RequireEffects(*this);
    effects.AddEffectToList("efEye" + index, "Butterfly", "efBigEye.xml", now, spot.ExtraX, spot.ExtraY);
    effects.AddEffectToList("efEye_" + index, "Butterfly", "efRedEye.xml", now, spot.ExtraX, spot.ExtraY);
    shell.CreateMoveEffect("Move" + index, "Butterfly", "efMoveItem.xml", "BigEye1.png", spot.ExtraX, spot.ExtraY, 170,
                           565, 1000, now + 500, 1.0, 1.0);
    PlaySoundEvent(*this, "ClickOnItemInHO");
    const bool left = std::any_of(Level.HOPictures.begin(), Level.HOPictures.end(),
                                  [&](const TMiniGamePict& s) { return InCurrentScene(*this, s) && s.Visible; });
    // Skip may have run the finish already, leaving spots to find.
    if (!left && !RazorHideAt.IsSet()) FinishButterfly(now);
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.MouseDownInButterfly");
  }
}

void TGame::FinishButterfly(plat::Tick now) {
  RazorHideAt = now + 550;
  RequireEffects(*this).AddEffectToList("efBritva.xml", "Butterfly", "efBritva.xml", now + 500, 0, 0);
  MiniGameDone = now + 3500;
  PlaySoundAt(*this, "Quest1_AplayKey", EngineSoundVolume(*this), now + 1500);
  PlaySoundAt(*this, "Quest1_OSStarted", EngineSoundVolume(*this), now + 500);
  // What the finish opens is kept at once: a program ended during the razor's finish starts
  // again with the door open. A run from the selection window changes nothing.
  if (ButterflyFromExtras != 0) return;
  OpenTheSecretDoor(*this, MiniGameDone.At() + 1000);
  RequireShell(*this).SavePlayer("", false);
}

void TGame::TickButterfly(plat::Tick now) {
  try {
    TickSkipButton(now);
    TickHintButton(now);
    TickCaption(now);
    TickItems(now);
    TickItemsPanel(now);
    TickCaptions(now);
    TickBookAndTattosScroll(now);
    const plat::Tick frame = FrameNow(*this);
    if (!MiniGameDone.HasPassed(frame)) return;
    if (ButterflyFromExtras == 1) {
      if (Services.InterfaceEngine != nullptr) Services.InterfaceEngine->ShowModal("WMiniGameComplete");
    } else {
      ReturnToDoorScene(*this, frame);
    }
    PlaySoundEvent(*this, "ButerflyComplete");
    MiniGameDone = {};
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.TickButterfly");
  }
}

void TGame::CreateEventAfterButterfly() {
  try {
    const plat::Tick now = FrameNow(*this);
    if (TLevelItem* door = DoorSceneEntry(*this, "s1_2-s1_3")) {
      door->Enable = 1;
      TurnVisibleNow(door, true);
    }
    TZanEffectLists& effects = RequireEffects(*this);
    for (const char* effect : {"efOpenDoor_s1_2.xml", "efDoor_s1_2.xml"})
      effects.AddEffectToList(effect, "Game1_s1_2", effect, now, 0, 0);
    PlaySoundEvent(*this, "OpenNewDoor");
    TurnVisibleNow(DoorSceneEntry(*this, "Item_S1_SecretDoor"), true);
    if (TLevelItem* closeUp = DoorSceneEntry(*this, "s1_2-s1_2_1")) {
      closeUp->Enable = 0;
      if (!closeUp->StarEffects.empty() && !closeUp->StarPoints.empty()) click_internal::DeleteSparkles(*this, *closeUp);
      ShowCaption(click_internal::TableText(*this, "RSGameConstants", "OpenServernaya"), 400, 0, 6000, 1, 350, true, "");
    }
    AddBookPages("5");
    RequireShell(*this).SavePlayer("", false);
  } catch (const std::exception&) {
    LogEngine().AddError(" TGame.CreateEventAfterButterfly");
  }
}
