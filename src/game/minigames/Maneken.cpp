// The mannequin magazine of s3_10: after a 3.5 s opening over the frozen scene, cut-outs slide
// into the three slots beside the figure; cut-outs 19, 1 and 2 in slots 0, 1 and 2 solve it and
// the game goes back to s3_10 with the code item taken by a click of its own.
#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <numbers>
#include <string>

#include "core/Numbers.h"
#include "core/SFunctions.h"
#include "core/ZanLogEngine.h"
#include "core/ZanParser.h"
#include "effects/ZanEffectLists.h"
#include "game/ClickDispatchInternal.h"
#include "game/DueTime.h"
#include "game/GameStates.h"
#include "game/MainGame.h"
#include "game/MainGameInternal.h"
#include "game/ScenePlayInternal.h"
#include "game/minigames/MiniGameHelpers.h"
#include "graphics/ZanSurfaceEngine.h"
#include "interface/ZanInterfaceEngine.h"

using namespace minigame;

namespace {

constexpr const char* List = "Maneken";
constexpr const char* Number = "m3_10_nomber-536-349.png";
constexpr const char* Magazine = "Pict_S3_10_Magazin";
constexpr const char* OpeningEnd = "efs3_10_Magazine2.xml";
constexpr uint32_t OpeningMs = 3500;
constexpr uint32_t SlideMs = 500;
constexpr uint32_t ClosingMs = 3000;
constexpr std::array<int32_t, 3> Solution = {19, 1, 2};
constexpr std::array<TPoint, 3> SlotCorners = {{{555, 292}, {555, 383}, {555, 484}}};

void Slide(TMagazinePiece& piece, TPoint to, plat::Tick now) {
  piece.Moving = true;
  piece.FromX = piece.X;
  piece.FromY = piece.Y;
  piece.ToX = to.X;
  piece.ToY = to.Y;
  piece.MoveStart = now;
  piece.MoveEnd = piece.MoveStart + SlideMs;
}

// The slide's place at now: slow at both ends, a little quicker leaving than arriving.
void FollowSlide(TMagazinePiece& piece, plat::Tick now) {
  if (plat::EarlierThan(now, piece.MoveStart)) return;
  if (plat::EarlierThan(now, piece.MoveEnd)) {
    const double p = plat::Progress(piece.MoveStart, piece.MoveEnd, now);
    const double k = 0.5 * std::cos(std::pow(1 - p, 1.2) * std::numbers::pi) + 0.5;
    piece.X = RoundToInt32((piece.ToX - piece.FromX) * k + piece.FromX);
    piece.Y = RoundToInt32((piece.ToY - piece.FromY) * k + piece.FromY);
    return;
  }
  piece.Moving = false;
  piece.X = piece.ToX;
  piece.Y = piece.ToY;
}

int32_t HitPiece(const std::vector<TMagazinePiece>& pieces, TPoint pointer) {
  for (size_t i = 0; i < pieces.size(); ++i) {
    const TMagazinePiece& p = pieces[i];
    if (!p.Moving && PointInRect(TRect{p.X, p.Y, p.X + p.Width, p.Y + p.Height}, pointer)) return static_cast<int32_t>(i);
  }
  return -1;
}

void ShowTaskMessage(TGame& game) {
  if (game.Services.InterfaceEngine != nullptr) game.Services.InterfaceEngine->ShowModal("WMessageWindow");
  SetWidgetProperty(game, "WMessageWindow_LText", "Caption",
                    click_internal::TableText(game, "RSLevel3Dialogs", "Victor_Magazine"));
  game.MagazineMessageShown = true;
}

void AddSparkle(TGame& game, const std::string& name, plat::Tick start, TPoint at, const std::string& picture) {
  TZanEffectLists& effects = play_internal::RequireEffects(game);
  effects.AddEffectToList(name, List, "efPlaceObjectQuest.xml", start, at.X, at.Y);
  effects.SetResourceForEffectFromList(name, List, "Picture", picture);
}

// The screen as the main window composes it is kept for the opening and the way back.
void FreezeFrame(TGame& game) {
  RequireShell(game).DrawToMemorySurface(false);
  if (game.Services.SurfaceEngine != nullptr)
    game.Services.SurfaceEngine->DrawFlat("MemorySurface", "MemorySurfaceTemp", 0, 0, nullptr, false, 0);
}

// The sparkle flag of the scene's entries of that name, as SetZoneStarsEffect matches them, left
// for the scene's entry to start or stop the sparkles.
void MarkZoneStar(TGame& game, const char* sceneID, const std::string& id, bool on) {
  const int32_t scene = game.GetSceneByID(sceneID);
  if (scene < 0) return;
  for (TLevelItem& entry : game.Scenes[static_cast<size_t>(scene)].Items)
    if (entry.ItemsID == id || entry.ZonesID == id) entry.ZoneStar = on ? 1 : 0;
}

// What the solved magazine gives in s3_10, kept as it is solved (the magazine covers the scene):
// the magazine played out, the code lying ready to take, the panel to sparkle. The return to
// s3_10 shows it and takes the code by its own click.
void GiveWhatTheMagazineOpens(TGame& game) {
  if (TLevelItem* magazine = FindSceneEntry(game, "s3_10", Magazine)) magazine->Enable = 0;
  MarkZoneStar(game, "s3_10", Magazine, false);
  MarkZoneStar(game, "s3_10", "Pict_S3_10_Pult", true);
  SetEntry(game, "s3_10", "Item_S3_10_Code", true, true);
}

}  // namespace

void TGame::LoadManeken(const std::string& fileName, const std::string& /*folder*/) {
  try {
    RequireShell(*this).LoadSurfFromFileOrFileFolder(Number, "");
    TZanParser parser;
    if (!ParsePackedFile(parser, fileName, Services.FileFolder)) {
      LogEngine().AddError("TGame.LoadManeken (" + fileName + ")  File not found in FileFolder");
      return;
    }
    MagazineSlots = {-1, -1, -1};
    MagazinePieces.clear();
    for (const TZanXMLTag* set : LayerSets(parser)) {
      if (set->GetAttributeByName("Name") == nullptr) continue;
      for (const auto& tag : set->Tags()) {
        TMagazinePiece& piece = MagazinePieces.emplace_back();
        if (const TZanParserAttribute* a = tag->GetAttributeByName("FileName")) {
          piece.FileName = a->Value();
          RequireShell(*this).LoadSurfFromFileOrFileFolder(piece.FileName, "");
          TPoint size{};
          if (Services.SurfaceEngine != nullptr && Services.SurfaceEngine->FindSurface(piece.FileName) != nullptr)
            Services.SurfaceEngine->GetSurfaceSize(piece.FileName, size);
          piece.Width = size.X;
          piece.Height = size.Y;
        }
        if (const TZanParserAttribute* a = tag->GetAttributeByName("Left")) piece.HomeX = StrictCoordinate(a->Value());
        if (const TZanParserAttribute* a = tag->GetAttributeByName("Top")) piece.HomeY = StrictCoordinate(a->Value());
        // A slot number outside a byte must not wrap into a real slot.
        if (const TZanParserAttribute* a = tag->GetAttributeByName("t")) {
          const int32_t slot = StrictInt(a->Value());
          piece.Slot = slot >= 0 && slot <= 255 ? static_cast<uint8_t>(slot) : 255;
        }
      }
    }
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.LoadManeken(" + fileName + ")");
  }
}

void TGame::StartManeken() {
  try {
    const plat::Tick now = FrameNow(*this);
    for (TMagazinePiece& piece : MagazinePieces) {
      piece.Moving = false;
      piece.X = piece.HomeX;
      piece.Y = piece.HomeY;
    }
    MagazineSlots = {-1, -1, -1};
    MagazineSlotPos = SlotCorners;
    // The frozen scene shows neither the magazine nor its sparkles. Its flags stay as they are
    // until the puzzle is solved: a save on the way out through the game menu keeps it to play.
    TLevelItem* magazine = nullptr;
    GetItemInSceneByID("s3_10", Magazine, magazine, 0);
    if (magazine != nullptr) {
      magazine->Visible = 0;
      click_internal::DeleteSparkles(*this, *magazine);
    }
    FreezeFrame(*this);
    if (magazine != nullptr) magazine->Visible = 1;
    RequireShell(*this).LoadSurfFromFileOrFileFolder("m3_10_back.jpg", "");
    if (Services.SurfaceEngine != nullptr)
      Services.SurfaceEngine->DrawFlat("m3_10_back.jpg", "BackGround", 0, 0, nullptr, false, 0);
    EnterMiniGame(game_state::Maneken);
    TZanEffectLists& effects = play_internal::RequireEffects(*this);
    if (effects.GetEffectListIndexByName(List) >= 0) effects.DeleteEffectList(List);
    effects.AddEffectList(List);
    AddNamedEffect(*this, "efs3_10_Magazine1.xml", List, now, 0, 0);
    AddNamedEffect(*this, OpeningEnd, List, now + 500, 0, 0);
    MagazineIntroEnd = now + OpeningMs;
    PrevState = game_state::GamePlay;
    for (const char* widget : {"WGame_TFTools", "WGame_BClose"}) SetWidgetVisible(*this, widget, false);
    MiniGameDone = {};
    SetWidgetProperty(*this, "WGame_BSkip", "Top", "5");
    SetWidgetProperty(*this, "WGame_BSkip", "Left", "676");
    SetWidgetVisible(*this, "WGame_BHint", false);
    MagazineMessageShown = false;
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.StartManeken");
  }
}

void TGame::ReadyMagazineSkip(plat::Tick now) {
  try {
    if (!MagazineIntroEnd.IsDue(now)) return;
    TZanEffectLists& effects = play_internal::RequireEffects(*this);
    if (effects.GetEffectFromList(OpeningEnd, List) == nullptr) return;
    effects.DeleteEffectFromList(OpeningEnd, List);
    ShowChargingSkipButton(676, 5, now);
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.ReadyMagazineSkip");
  }
}

void TGame::TickManeken(plat::Tick now) {
  try {
    TickHintButton(now);
    TickSkipButton(now);
    // Frames may not come in the opening's last moments; the tick still readies the skip.
    if (State == game_state::Maneken) ReadyMagazineSkip(now);
    if (!MiniGameDone.HasPassed(now)) return;
    MiniGameDone = {};
    CreateManekenCompletEvent();
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.TickManeken");
  }
}

void TGame::DrawManeken(const std::string& surface) {
  try {
    const plat::Tick now = FrameNow(*this);
    if (!MagazineIntroEnd.HasPassed(now)) return;
    if (!MagazineMessageShown) ShowTaskMessage(*this);
    TZanSurfaceEngine* surfaces = Services.SurfaceEngine;
    if (surfaces == nullptr) return;
    for (const TMagazinePiece& piece : MagazinePieces)
      if (!piece.Moving) surfaces->Draw(piece.FileName, surface, piece.X, piece.Y, 255, 0, 0, nullptr, true, 1);
    for (TMagazinePiece& piece : MagazinePieces) {
      if (!piece.Moving) continue;
      FollowSlide(piece, now);
      surfaces->Draw(piece.FileName, surface, piece.X, piece.Y, 255, 0, 0, nullptr, true, 1);
    }
    if (MiniGameDone.IsSet() && plat::EarlierThan(MiniGameDone.At() + -2500, now))
      surfaces->Draw(Number, surface, 536, 349, 255, 0, 0, nullptr, true, 1);
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.DrawManeken(" + surface + ")");
  }
}

void TGame::MouseDownManeken() {
  try {
    if (MiniGameDone.IsSet()) return;
    const std::string top = TopModalWindowName(*this);
    if (top == "WHOComplete" || top == "WMessageWindow") return;
    const int32_t hit = HitPiece(MagazinePieces, PointerPos(*this));
    if (hit < 0) return;
    const plat::Tick now = FrameNow(*this);
    PlaySoundEvent(*this, "Click");
    TMagazinePiece& piece = MagazinePieces[static_cast<size_t>(hit)];
    const bool inSlot = std::find(MagazineSlots.begin(), MagazineSlots.end(), hit) != MagazineSlots.end();
    if (inSlot) {
      Slide(piece, {piece.HomeX, piece.HomeY}, now);
      for (int32_t& slot : MagazineSlots)
        if (slot == hit) slot = -1;
      return;
    }
    if (piece.Slot > 2) return;
    Slide(piece, MagazineSlotPos[piece.Slot], now);
    int32_t& slot = MagazineSlots[piece.Slot];
    if (slot >= 0 && static_cast<size_t>(slot) < MagazinePieces.size()) {
      TMagazinePiece& occupant = MagazinePieces[static_cast<size_t>(slot)];
      Slide(occupant, {occupant.HomeX, occupant.HomeY}, now);
    }
    slot = hit;
    if (MagazineSlots == Solution) CompleteManeken();
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.MouseDownManeken");
  }
}

void TGame::CompleteManeken() {
  try {
    const plat::Tick now = FrameNow(*this);
    PlaySoundEvent(*this, "Quest1_OSStarted");
    SetZoneStarsEffect("s3_8", "Pict_S3_8_ForCode", true, 0);
    MiniGameDone = now + ClosingMs;
    for (uint32_t n = 1; n <= 5; ++n) {
      AddSparkle(*this, "Sparkle_Nomer" + UIntToStr(n), now + n * 500, {548, 442}, Number);
      AddSparkle(*this, "Sparkle_Maneken" + UIntToStr(n), now + n * 500, {716, 175}, "s3_10_ManekenInM.png");
    }
    NextMusicTrack();
    // Kept and saved at the solve: a program ended while the number shows starts again with the
    // code to take in s3_10.
    GiveWhatTheMagazineOpens(*this);
    RequireShell(*this).SavePlayer("", false);
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.CompleteManeken");
  }
}

void TGame::CreateManekenCompletEvent() {
  try {
    State = game_state::GamePlay;
    // Solved, the magazine is played out: it stays in the scene, disabled and without sparkles.
    TLevelItem* magazine = nullptr;
    GetItemInSceneByID("s3_10", Magazine, magazine, 0);
    if (magazine != nullptr) magazine->Enable = 0;
    SetZoneStarsEffect("s3_10", Magazine, false, 0);
    FreezeFrame(*this);
    ShowScene(GetSceneByID("s3_10"), false);
    SetZoneStarsEffect("s3_10", "Pict_S3_10_Pult", true, 0);
    SetEntry(*this, "s3_10", "Item_S3_10_Code", true, true);
    SimulateClick({354, 477}, false);
    SetWidgetVisible(*this, "WGame_TFTools", true);
    MiniGameDone = {};
    SetWidgetVisible(*this, "WGame_BSkip", false);
    SetWidgetVisible(*this, "WGame_BHint", true);
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.CreateManekenCompletEvent");
  }
}

void TGame::DeleteManekenSufaces() {
  try {
    TZanSurfaceEngine* surfaces = Services.SurfaceEngine;
    if (surfaces == nullptr) return;
    surfaces->DeleteSurface(Number);
    for (const TMagazinePiece& piece : MagazinePieces)
      if (surfaces->GetSurfaceIndexByName(piece.FileName) >= 0) surfaces->DeleteSurface(piece.FileName);
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.DeleteManekenSufaces");
  }
}
