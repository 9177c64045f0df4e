/*
 * Holds the process's one game pointer and the helpers the game's own files use to reach the shell
 * and the engines. The shell, the effect lists and the surface engine are required and throw
 * std::logic_error when the owner gave none. The pointer, sound, interface and packed-file access
 * fall back to defaults or do nothing instead. Content coordinates are checked against a reach of
 * 2^20 pixels, parsers are fed from a disk copy or the packed file, widgets are set by name, and
 * flashlight light masks are built from a light picture.
 */
#include "game/MainGame.h"

#include <stdexcept>

#include "core/FileFolder.h"
#include "core/MemoryStream.h"
#include "core/ZanParser.h"
#include "effects/ZanEffectLists.h"
#include "game/MainGameInternal.h"
#include "platform/Paths.h"
#include "platform/Tick.h"
#include "graphics/ZanSurfaceEngine.h"
#include "interface/ZanForm.h"
#include "interface/ZanInterfaceEngine.h"
#include "interface/ZanInterfaceObject.h"
#include "sound/ZanSound.h"

TGame* Game = nullptr;

TPoint PointerPos(const TGame& game) { return game.Services.MousePos ? *game.Services.MousePos : TPoint{}; }

std::string CurrentSceneID(const TGame& game) {
  // The bounds are checked before indexing, so a CurrentScene of -1 or one past the end gives ""
  // instead of reading outside Scenes.
  const bool known = game.CurrentScene >= 0 && static_cast<size_t>(game.CurrentScene) < game.Scenes.size();
  return known ? game.Scenes[static_cast<size_t>(game.CurrentScene)].ID : std::string();
}

std::string TopModalWindowName(const TGame& game) {
  const TZanInterfaceEngine* engine = game.Services.InterfaceEngine;
  return engine != nullptr ? engine->TopModalName() : std::string();
}

IGameShell& RequireShell(const TGame& game) {
  if (game.Shell == nullptr) throw std::logic_error("no shell");
  return *game.Shell;
}

plat::Tick FrameNow(const TGame& game) { return RequireShell(game).FrameTime(); }

TZanEffectLists& RequireEffects(const TGame& game) {
  if (game.Services.EffectLists == nullptr) throw std::logic_error("no effect lists");
  return *game.Services.EffectLists;
}

TZanSurfaceEngine& RequireSurfaces(const TGame& game) {
  if (game.Services.SurfaceEngine == nullptr) throw std::logic_error("no surface engine");
  return *game.Services.SurfaceEngine;
}

int32_t SoundOptionVolume(const TGame& game) {
  return game.Services.SoundVolume != nullptr ? *game.Services.SoundVolume : 100;
}

void PlaySoundAt(const TGame& game, const std::string& event, int32_t volume, plat::DueTick start) {
  // Only the event, the volume and the start vary; every sound queued through here passes the same
  // remaining arguments.
  if (game.Services.SoundEngine != nullptr)
    game.Services.SoundEngine->AddSoundEffect(event, volume, start, false, 0, 0, 0, 0, 0, -1);
}

// Volume 100 means the level the sound's table gives, and a default DueTick is unset, so the sound
// starts at once.
void PlaySoundEvent(const TGame& game, const std::string& event) { PlaySoundAt(game, event, 100, plat::DueTick()); }

void AddNamedEffect(const TGame& game, const std::string& effect, const std::string& list, plat::Tick start, int32_t x,
                    int32_t y) {
  // The effect's name serves both as the template and as the instance's name in the list.
  RequireEffects(game).AddEffectToList(effect, list, effect, start, x, y);
}

namespace {

// 1 << 20 is 1048576. Two such values add to 2097152, and a size plus an offset of that order
// stays far inside int32_t.
constexpr int32_t CoordinateReach = 1 << 20;

}  // namespace

bool InReach(TPoint point) {
  return point.X >= -CoordinateReach && point.X <= CoordinateReach && point.Y >= -CoordinateReach &&
         point.Y <= CoordinateReach;
}

int32_t CoordinateInReach(int32_t value) {
  // Y is passed as 0, so only the value itself is tested. For example, 1048576 passes and 1048577
  // throws.
  if (!InReach({value, 0})) throw std::invalid_argument("a place out of reach: " + IntToStr(value));
  return value;
}

TPoint PointInReach(TPoint point) {
  // X is checked before Y, so when both are out of reach the message names X's value.
  CoordinateInReach(point.X);
  CoordinateInReach(point.Y);
  return point;
}

bool ParsePackedFile(TZanParser& parser, const std::string& fileName, TFileFolder* packed) {
  if (packed == nullptr || packed->FindFile(fileName) < 0) return false;
  TMemoryStream* stream = packed->GetStream(fileName);
  if (stream == nullptr) return false;
  // The parser reads a separate stream made from the entry's view, not the stream the folder hands
  // out.
  TMemoryStream copy(stream->View());
  parser.LoadFromStream(copy);
  return true;
}

bool ParseDiskOrPacked(TZanParser& parser, const std::string& diskPath, const std::string& packedName,
                       TFileFolder* packed) {
  const std::string path = plat::ResolvePath(diskPath);
  // Emptiness is tested on diskPath, not on the resolved path, so an empty diskPath always goes to
  // the packed entry.
  if (!diskPath.empty() && plat::FileExists(path)) {
    parser.LoadFromFile(path);
    return true;
  }
  return ParsePackedFile(parser, packedName, packed);
}

void SetWidgetProperty(const TGame& game, const std::string& widget, const std::string& property, const std::string& value) {
  if (game.Services.InterfaceEngine != nullptr) game.Services.InterfaceEngine->SetObjectProperty(widget, property, value);
}

void SetWidgetVisible(const TGame& game, const std::string& widget, bool visible) {
  // Widget properties are texts, so the flag travels as "True" or "False".
  SetWidgetProperty(game, widget, "Visible", visible ? "True" : "False");
}

void SetWidgetTop(const TGame& game, const std::string& widget, int32_t top) {
  if (game.Services.InterfaceEngine == nullptr) return;
  // A name that is missing or is not an interface object makes the cast yield null, and nothing is
  // set.
  if (auto* object = dynamic_cast<TZanInterfaceObject*>(game.Services.InterfaceEngine->GetObjectByName(widget)))
    object->SetTop(top);
}

void MakeLightMask(TZanSurfaceEngine& surfaces, const std::string& mask, const std::string& light) {
  // The old mask is deleted first, so every call builds it afresh at 253 x 252.
  surfaces.DeleteSurface(mask);
  surfaces.CreateSurface(mask, 253, 252, "", 0, true, 0);
  // Both colour and alpha start at 0, so any part the light picture does not cover stays black and
  // clear.
  surfaces.FillSurfaceByValue(mask, 0);
  surfaces.FillAlphaChannelByValue(mask, 0, nullptr);
  // The draw runs between two alpha swaps, and the two swaps must stay paired. Together they leave
  // the light picture's brightness in the mask's alpha while the colour stays black.
  surfaces.SwapAlphaChannel(mask);
  surfaces.Draw(light, mask, 0, 0, 255, 0, 0, nullptr, false, 0);
  surfaces.SwapAlphaChannel(mask);
}
