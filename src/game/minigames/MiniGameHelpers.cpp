/*
 * Helpers in namespace minigame that the mini-games share. They include bounds-checked scene
 * lookups and entry flag setters that ignore a missing entry. There are timed visibility toggles,
 * cutting short of the hint captions, and strict parsing of layout files. Others handle effects
 * and message windows, and FlyPanelBack hands a finished panel back to the scene and returns the
 * state to GamePlay.
 */
#include "game/minigames/MiniGameHelpers.h"

#include <optional>
#include <stdexcept>

#include "core/FileFolder.h"
#include "core/MemoryStream.h"
#include "core/Numbers.h"
#include "core/SFunctions.h"
#include "core/TextConv.h"
#include "core/ZanLogEngine.h"
#include "core/ZanParser.h"
#include "effects/ZanEffectLists.h"
#include "game/ClickDispatchInternal.h"
#include "game/DueTime.h"
#include "game/GameStates.h"
#include "game/MainGameInternal.h"
#include "game/ScenePlayInternal.h"
#include "graphics/ZanFont.h"
#include "graphics/ZanFontEngine.h"
#include "graphics/ZanSurfaceEngine.h"
#include "interface/ZanForm.h"
#include "interface/ZanInterfaceEngine.h"
#include "interface/ZanResourceStrings.h"
#include "platform/Paths.h"
#include "sound/ZanSound.h"

namespace minigame {

TScene* SceneShown(TGame& game) {
  // CurrentScene may be -1 or past the end; both cases give null instead of an index into Scenes.
  if (game.CurrentScene < 0 || static_cast<size_t>(game.CurrentScene) >= game.Scenes.size()) return nullptr;
  return &game.Scenes[static_cast<size_t>(game.CurrentScene)];
}

void MarkSceneComplete(TGame& game, int32_t sceneIndex) {
  // at() throws for a bad index before ScenesComplete is touched, so a failing call changes
  // neither.
  game.Scenes.at(static_cast<size_t>(sceneIndex)).Complete = 1;
  AddInteger(game.ScenesComplete, sceneIndex);
}

TPoint LoadedPictureSize(TGame& game, const std::string& picture) {
  TPoint size;
  // An empty name returns the default TPoint without trying to load anything.
  if (picture.empty()) return size;
  if (game.Shell != nullptr) game.Shell->LoadSurfFromFileOrFileFolder(picture, "");
  TZanSurfaceEngine* surfaces = game.Services.SurfaceEngine;
  // The size is read only if the surface got registered, so a failed load leaves the default size.
  if (surfaces != nullptr && surfaces->GetSurfaceIndexByName(picture) >= 0) surfaces->GetSurfaceSize(picture, size);
  return size;
}

void ShowEntry(TLevelItem* entry, bool visible) {
  if (entry != nullptr) entry->Visible = visible ? 1 : 0;
}

void ShowAndEnable(TLevelItem* entry, bool on) {
  if (entry == nullptr) return;
  entry->Visible = on ? 1 : 0;
  entry->Enable = on ? 1 : 0;
}

void TurnVisibleAt(TLevelItem* entry, bool visible, plat::Tick due) {
  if (entry == nullptr) return;
  // A toggle is scheduled only when the wanted state differs from the current one. Otherwise any
  // pending toggle is dropped, so an earlier opposite request cannot flip the entry later. For
  // example, a visible entry asked for false at t toggles at t, and asked for true it just loses
  // its pending toggle.
  if ((entry->Visible != 0) == visible)
    entry->VisibleToggleAt.Clear();
  else
    entry->VisibleToggleAt = due;
}

void TurnVisibleNow(TLevelItem* entry, bool visible) {
  if (entry == nullptr) return;
  entry->Visible = visible ? 1 : 0;
  // Clearing the pending toggle keeps a scheduled change from undoing this one.
  entry->VisibleToggleAt.Clear();
}

bool EndTopHintAtPress(TGame& game, plat::Tick now) {
  // When the press does not read on words, nothing changes and false goes back to DismissCaptions.
  if (!game.PressReadsOnWords()) return false;
  // Backdated so that shown time plus duration equals now; true is returned even when no hint was
  // showing.
  if (game.TopHintShownAt.IsSet()) game.TopHintShownAt = now + -int64_t{game.TopHintDuration};
  return true;
}

void DismissCaptions(TGame& game, plat::Tick now) {
  // The bubble is cut to now only if the press reads on words and the bubble's end is still ahead.
  if (EndTopHintAtPress(game, now) && game.HintBubbleEnd.IsPending(now)) game.HintBubbleEnd = now;
}

void SetEntry(TGame& game, const std::string& sceneID, const std::string& id, bool visible, bool enable) {
  TLevelItem* entry = nullptr;
  if (game.GetItemInSceneByID(sceneID, id, entry, 0) < 0) return;
  entry->Visible = visible ? 1 : 0;
  entry->Enable = enable ? 1 : 0;
}

int32_t StrictInt(std::string_view text) {
  const std::optional<int32_t> value = ParseInt32(text);
  if (!value) throw std::invalid_argument("not an integer: " + std::string(text));
  return *value;
}

// A text that is not an integer throws as in StrictInt before any range step.
int32_t StrictCoordinate(std::string_view text) { return CoordinateInReach(StrictInt(text)); }

std::vector<const TZanXMLTag*> LayerSets(const TZanParser& parser) {
  std::vector<const TZanXMLTag*> sets;
  const TZanXMLTag* document = parser.GetTag(0);
  const TZanXMLTag* layers = document != nullptr ? document->GetTagByName("Layers") : nullptr;
  if (layers == nullptr) return sets;
  for (const auto& tag : layers->Tags())
    if (tag->Name() == "LayerSet") sets.push_back(tag.get());
  return sets;
}

void DeleteEffectIfPresent(TGame& game, const std::string& name, const std::string& list) {
  if (game.Services.EffectLists == nullptr) return;
  TZanEffectLists& effects = *game.Services.EffectLists;
  const int32_t listIndex = effects.GetEffectListIndexByName(list);
  // Delete is called only when both the list and the effect exist. A missing engine, list or
  // effect leaves everything as it was.
  if (listIndex >= 0 && effects.GetEffectIndexInList(name, listIndex) >= 0) effects.DeleteEffectFromList(name, list);
}

void ShowRulesMessage(TGame& game, const std::string& key) {
  TZanInterfaceEngine* engine = game.Services.InterfaceEngine;
  if (engine == nullptr) return;
  // The window is shown before its caption is set. A missing "RSGameConstants" table leaves an
  // empty caption.
  engine->ShowModal("WMessageWindow");
  const auto* strings = dynamic_cast<const TZanResourceStrings*>(engine->GetObjectByName("RSGameConstants"));
  const std::string text = strings != nullptr ? Utf16ToUtf8(strings->GetString(key)) : std::string();
  engine->SetObjectProperty("WMessageWindow_LText", "Caption", text);
}

void ShowEntry(TGame& game, const std::string& sceneID, const std::string& id, uint8_t mode, uint8_t visible,
               uint8_t enable) {
  TLevelItem* entry = nullptr;
  game.GetItemInSceneByID(sceneID, id, entry, mode);
  // The raw bytes are stored as given, not turned into 0 or 1; a missing entry is skipped because
  // entry starts null.
  if (entry == nullptr) return;
  entry->Visible = visible;
  entry->Enable = enable;
}

// ExeDir is concatenated as is, so it must already end in a separator.
std::string XmlFolder(const TGame& game) { return game.Services.ExeDir + "..\\GameFolder\\" + "\\Data\\XMLS\\"; }

void ClearSurface(TZanSurfaceEngine& surfaces, const std::string& name) {
  // Both colour and alpha go to 0, so the surface becomes fully transparent.
  surfaces.FillSurfaceByValue(name, 0);
  surfaces.FillAlphaChannelByValue(name, 0, nullptr);
}

void DrawAt(TZanSurfaceEngine& surfaces, const std::string& source, const std::string& target, int32_t x, int32_t y,
            uint8_t alpha) {
  surfaces.Draw(source, target, x, y, alpha, 0, 0, nullptr, true, 1);
}

TLevelItem* FindSceneEntry(TGame& game, const std::string& sceneID, const std::string& id, uint8_t mode) {
  TLevelItem* entry = nullptr;
  // A missing entry gives null without a log; SceneEntry is the variant that warns.
  game.GetItemInSceneByID(sceneID, id, entry, mode);
  return entry;
}

TLevelItem* SceneEntry(TGame& game, const std::string& sceneID, const std::string& id, uint8_t mode,
                       const std::string& operation) {
  TLevelItem* entry = FindSceneEntry(game, sceneID, id, mode);
  if (entry == nullptr) LogEngine().AddWarning(operation + " - no entry " + id + " in " + sceneID);
  return entry;
}

void QueueRulesMessage(TGame& game, const std::string& key, uint8_t state, plat::Tick now) {
  TDelayedCaption rules;
  // Shown one second after now, and only in the state given as ShownIn.
  rules.DueAt = now + 1000;
  rules.Text = Utf8ToUtf16(click_internal::TableText(game, "RSGameConstants", key));
  rules.Kind = 11;  // the message window in its second mode
  rules.ShownIn = state;
  game.DelayedCaptions.push_back(std::move(rules));
}

void FlyPanelBack(TGame& game, const std::string& effect, const std::string& list, const std::string& background,
                  const std::string& snapshot, const std::function<void(const std::string&)>& drawPuzzle) {
  SetWidgetVisible(game, "WGame_BSkip", false);
  TZanEffectLists& effects = RequireEffects(game);
  effects.AddEffectToList(effect, list, effect, FrameNow(game), 0, 0);
  TZanSurfaceEngine& surfaces = RequireSurfaces(game);
  // Any old snapshot is dropped so that the load makes a fresh surface from the background.
  // drawPuzzle then paints the puzzle on it before the effect takes it as its picture, so the
  // flying panel shows the puzzle as it stands.
  if (surfaces.GetSurfaceIndexByName(snapshot) >= 0) surfaces.DeleteSurface(snapshot);
  RequireShell(game).LoadSurfFromFileOrFileFolder(background, snapshot);
  drawPuzzle(snapshot);
  effects.SetResourceForEffectFromList(effect, list, "Picture", snapshot);
  // The state changes last, after the effect and its picture are in place.
  game.State = game_state::GamePlay;
}

}  // namespace minigame
