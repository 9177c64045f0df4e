// The broken-lift wires of s3_3_1: 24 torn wires lie over each other; the player pulls them off
// one by one, top ones first, and each one's mended twin drops into place. The wires keep their
// state for the episode run.
#include <algorithm>
#include <array>
#include <exception>
#include <string>

#include "core/Numbers.h"
#include "core/SFunctions.h"
#include "core/TextConv.h"
#include "core/TextUtils.h"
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

using namespace minigame;

namespace {

constexpr const char* WiresScene = "s3_3_1";
constexpr int32_t WireCount = 24;  // the mended twin of a wire lies this many layers further
constexpr uint8_t WireKind = 0;
constexpr uint8_t MendedKind = 1;
constexpr uint32_t PullMs = 500;
constexpr int32_t PullRise = 50;
constexpr int32_t DropHeight = 600;
constexpr uint8_t HitAlpha = 50;

// The breakdown's lasting effects, gone once the lift is mended.
constexpr std::array<const char*, 10> BreakdownLeftovers = {
    "efs3_3_LiftBroken.xml",  "efs3_3_LiftDim1.xml",     "efs3_3_LiftDim21.xml",  "efs3_3_LiftDim3.xml",
    "efs3_3_LiftDim31.xml",   "efs3_3_LiftDim4.xml",     "efs3_3_LiftDim41.xml",  "efs3_3_Sparkles3.xml",
    "efs3_3_Sparkles31.xml",  "efs3_3_LiftBrokenLamp.xml"};

// The set a "LayerSet" of the wire file names: its kind, or -1 to skip it.
int32_t SetKindOf(const TZanXMLTag& set) {
  const TZanParserAttribute* name = set.GetAttributeByName("Name");
  if (name == nullptr) return -1;
  const std::string upper = UpperCase(name->Value());
  if (upper == "PROVODA") return WireKind;
  if (upper == "PROVODACOMPLETE") return MendedKind;
  return -1;
}

// Fills the wire just appended, in the file's order of attributes; a bad number throws.
void ReadWire(TGame& game, TMiniGamePict& wire, const TZanXMLTag& tag, int32_t kind, int32_t wiresScene) {
  if (const TZanParserAttribute* a = tag.GetAttributeByName("FileName")) {
    wire.FileName = a->Value();
    RequireShell(game).LoadSurfFromFileOrFileFolder(wire.FileName, "");
  }
  if (const TZanParserAttribute* a = tag.GetAttributeByName("Left")) wire.Left = StrictCoordinate(a->Value());
  if (const TZanParserAttribute* a = tag.GetAttributeByName("Top")) wire.Top = StrictCoordinate(a->Value());
  wire.Visible = kind == WireKind;
  wire.Findable = false;
  wire.CrossOutStart.Clear();
  if (const TZanParserAttribute* a = tag.GetAttributeByName("Name")) {
    const std::string& name = a->Value();
    const size_t dash = name.find('-');
    wire.Caption = Cp1251ToUtf16(name.substr(0, dash));
    if (dash != std::string::npos) wire.WireValues = StrToIntegers(std::string_view(name).substr(dash + 1));
    wire.SceneIndex = wiresScene;
  }
  wire.SetKind = kind;
}

bool IsWireOf(const TMiniGamePict& layer, int32_t scene) { return layer.SceneIndex == scene && layer.SetKind == WireKind; }

// The mended twin of the wire at index, when the table has one.
const TMiniGamePict* MendedTwin(const std::vector<TMiniGamePict>& layers, size_t index) {
  const size_t twin = index + WireCount;
  return twin < layers.size() && layers[twin].SetKind == MendedKind ? &layers[twin] : nullptr;
}

// A wire pulled or being pulled no longer counts as in place.
int32_t WiresLeft(const std::vector<TMiniGamePict>& layers, int32_t scene) {
  int32_t left = WireCount;
  for (const TMiniGamePict& layer : layers)
    if (IsWireOf(layer, scene) && (!layer.Visible || layer.CrossOutStart.IsSet())) --left;
  return left;
}

void RunLiftRepairedInScene(TGame& game, plat::Tick now) {
  game.KeepLiftViewsLeft();
  game.LiftMoveEnd = now + 2000;
  game.LiftMoveStart = now;
  game.LiftStartLayer = 10;
  game.LiftTargetLayer = 13;
  SetEntry(game, "s3_3", "s3_3-s3_3_1", false, false);
  SetEntry(game, "s3_3", "Pict_s3_3_Broken", false, false);
  TLevelItem* panel = nullptr;
  if (game.GetItemInSceneByID("s3_3", "Item_S3_3_Panel", panel, 0) >= 0) panel->Enable = 1;
  SetEntry(game, "s3_3", "s3_3-s3_14", true, true);
  TZanEffectLists& effects = play_internal::RequireEffects(game);
  for (const char* effect : BreakdownLeftovers) effects.DeleteEffectFromList(effect, "Game1_s3_3");
}

}  // namespace

void TGame::LoadBrokenLift(const std::string& fileName, const std::string& folder) {
  size_t wires = 0;
  size_t mended = 0;
  try {
    const int32_t wiresScene = GetSceneByID(WiresScene);
    TZanParser parser;
    if (!ParseDiskOrPacked(parser, Services.ExeDir + folder + fileName, fileName, Services.FileFolder)) {
      LogEngine().AddError("TGame.LoadBrokenLift (" + fileName + ")  File not found in FileFolder");
      return;
    }
    for (const TZanXMLTag* set : LayerSets(parser)) {
      const int32_t kind = SetKindOf(*set);
      if (kind < 0) continue;
      for (const auto& tag : set->Tags()) {
        Level.HOPictures.emplace_back();
        ++(kind == WireKind ? wires : mended);
        ReadWire(*this, Level.HOPictures.back(), *tag, kind, wiresScene);
      }
    }
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.LoadBrokenLift(" + fileName + ")");
    return;
  }
  // A wire without its mended twin 24 layers on would never show repaired.
  if (wires != WireCount || mended != WireCount)
    LogEngine().AddError("TGame.LoadBrokenLift(" + fileName + ") - " + UIntToStr(wires) + " wires and " +
                         UIntToStr(mended) + " mended wires, 24 of each expected");
}

void TGame::StartBrokenLift() {
  try {
    const plat::Tick now = FrameNow(*this);
    TZanEffectLists& effects = play_internal::RequireEffects(*this);
    if (effects.GetEffectListIndexByName("Lift") >= 0) effects.DeleteEffectList("Lift");
    effects.AddEffectList("Lift");
    ShowChargingSkipButton(676, 5, now);
    EnterMiniGame(game_state::BrokenLift);
    LiftSolvedAt.Clear();
    SetEnablePictInLift();
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.StartBrokenLift");
  }
}

void TGame::SetEnablePictInLift() {
  try {
    const int32_t scene = GetSceneByID(WiresScene);
    std::vector<TMiniGamePict>& layers = Level.HOPictures;
    for (size_t i = layers.size(); i-- > 0;) {
      TMiniGamePict& wire = layers[i];
      if (!IsWireOf(wire, scene)) continue;
      wire.Findable = true;
      for (const int32_t value : wire.WireValues) {
        const std::u16string caption = Utf8ToUtf16(IntToStr(value));
        const bool covered = std::any_of(layers.begin() + static_cast<std::ptrdiff_t>(i) + 1, layers.end(), [&](const TMiniGamePict& l) {
          return l.Caption == caption && l.Visible && !l.CrossOutStart.IsSet();
        });
        if (covered) {
          wire.Findable = false;
          break;
        }
      }
    }
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.SetEnablePictInLift");
  }
}

void TGame::MouseDownBrokenLift() {
  try {
    if (TopModalWindowName(*this) == "WMessageWindow") return;
    const plat::Tick now = FrameNow(*this);
    DismissCaptions(*this, now);
    const TPoint pointer = PointerPos(*this);
    std::vector<TMiniGamePict>& layers = Level.HOPictures;
    for (size_t i = layers.size(); i-- > 0;) {
      TMiniGamePict& wire = layers[i];
      if (!IsWireOf(wire, CurrentScene) || !wire.Visible || !wire.Findable || wire.CrossOutStart.IsSet()) continue;
      if (GetAlphaFromSurf(wire.FileName, pointer.X - wire.Left, pointer.Y - wire.Top) <= HitAlpha) continue;
      wire.CrossOutStart = now + PullMs;
      SetEnablePictInLift();
      break;
    }
    if (WiresLeft(layers, CurrentScene) <= 0) {
      LiftSolvedAt = now + 1000;
      NextMusicTrack();
    }
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.MouseDownBrokenLift");
  }
}

void TGame::DrawBrokenLift(const std::string& surface) {
  try {
    TZanSurfaceEngine* surfaces = Services.SurfaceEngine;
    if (surfaces == nullptr) return;
    const plat::Tick now = FrameNow(*this);
    const bool overlay = Services.DebugOverlay != nullptr && *Services.DebugOverlay;
    std::vector<TMiniGamePict>& layers = Level.HOPictures;
    for (size_t i = 0; i < layers.size(); ++i) {
      TMiniGamePict& wire = layers[i];
      if (!IsWireOf(wire, CurrentScene)) continue;
      const bool moving = wire.CrossOutStart.IsPending(now);
      const int32_t left = moving ? -MsSince(wire.CrossOutStart, now) : 0;
      if (wire.Visible) {
        if (wire.CrossOutStart.IsSet() && !moving) {
          // Pulled off: the mended twin starts its drop in this frame.
          wire.Visible = false;
          wire.CrossOutStart = now + PullMs;
          continue;
        }
        const int32_t rise =
            moving ? std::clamp(RoundToInt32(PullRise - left * static_cast<double>(PullRise) / PullMs), 0, PullRise) : 0;
        const uint8_t tint = overlay && wire.Findable ? 150 : 0;
        surfaces->Draw(wire.FileName, surface, wire.Left, wire.Top - rise, static_cast<uint8_t>(255 - 3 * rise), 0xFFFFFF,
                       tint, nullptr, true, 1);
      } else if (const TMiniGamePict* twin = MendedTwin(layers, i)) {
        const int32_t drop = std::max(RoundToInt32(left * static_cast<double>(DropHeight) / PullMs), 0);
        surfaces->Draw(twin->FileName, surface, twin->Left, twin->Top - drop, 255, 0, 0, nullptr, true, 1);
      }
    }
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.DrawBrokenLift(" + surface + ")");
  }
}

void TGame::TickBrokenLift(plat::Tick now) {
  try {
    TickHintButton(now);
    TickSkipButton(now);
    TickCaption(now);
    TickCaptions(now);
    TickCreateHistory(now);
    // The way back waits while a window it cannot pass is up: taken then, it would be lost
    // and leave play on the wires' scene.
    if (!LiftSolvedAt.HasPassed(now) || MoveRefused(now)) return;
    LiftSolvedAt.Clear();
    // Mended before the way back: the arrival in s3_3 saves, and must keep the lift working.
    RunLiftRepairedInScene(*this, now);
    SceneChangeAt = now;
    SceneChangeTarget = "s3_3";
    MouseDownOnPerehod();  // takes the way back to the pending target
    SceneChangeAt = {};
    State = game_state::GamePlay;
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.TickBrokenLift");
  }
}
