// Running a history script: the due actions and what each one does.
#include "game/story/ZanHistory.h"

#include <algorithm>
#include <exception>

#include "core/Numbers.h"
#include "core/TextConv.h"
#include "core/ZanLogEngine.h"
#include "effects/ZanEffectLists.h"
#include "game/GameServices.h"
#include "game/story/ZanHistoryInternal.h"
#include "graphics/ZanSurfaceEngine.h"
#include "interface/ZanInterfaceEngine.h"
#include "interface/ZanResourceStrings.h"
#include "sound/ZanSound.h"

namespace {

constexpr int32_t PlayVolume = 100;

void HideTextLabel(TZanInterfaceEngine* ui) {
  if (ui != nullptr && ui->GetObjectByName(history::TextLabel) != nullptr)
    ui->SetObjectProperty(history::TextLabel, "Visible", "False");
}

}  // namespace

void TZanHistory::Attach(const TGameServices& services, IGameShell& shell) {
  FServices = &services;
  FShell = &shell;
  SurfaceEngine = services.SurfaceEngine;
}

// The shell may be gone by now: the last tick this player saw stands for the time.
TZanHistory::~TZanHistory() {
  if (FServices != nullptr && FServices->SoundEngine != nullptr) FServices->SoundEngine->DropSoundEffectsOf(this, FLastTick);
}

plat::Tick TZanHistory::Now() const { return FShell != nullptr ? FShell->FrameTime() : plat::Tick(); }

void TZanHistory::DropDelayedSounds() {
  if (FServices != nullptr && FServices->SoundEngine != nullptr) FServices->SoundEngine->DropSoundEffectsOf(this, Now());
}

bool TZanHistory::Owns(const std::vector<std::string>& names, const std::string& name) const {
  return std::find(names.begin(), names.end(), name) != names.end();
}

void TZanHistory::Start(plat::Tick time) {
  CurrentAction = 0;
  DueTime = time;
  FLastTick = time;
  Finished = false;
}

// Delays count from the tick in which an action ran, so actions without one all run in the
// same tick as the action before them.
void TZanHistory::Tick(plat::Tick now) {
  FLastTick = now;
  while (CurrentAction != -1 && plat::IsDue(now, DueTime)) {
    const auto index = static_cast<size_t>(CurrentAction);
    if (index >= 1 && index - 1 < Actions.size() && Actions[index - 1].Code == history::CodeText)
      HideTextLabel(FServices != nullptr ? FServices->InterfaceEngine : nullptr);
    CreateAction();
    // A script without actions ends in its first tick, as one whose last delay has passed.
    DueTime = now + (index < Actions.size() ? Actions[index].DelayAfter : 0);
    ++CurrentAction;
    if (static_cast<size_t>(CurrentAction) >= Actions.size()) {
      CurrentAction = -1;
      Finished = true;
      // A script that ends on its own meant its last sounds to follow it, even once it is freed.
      if (FServices != nullptr && FServices->SoundEngine != nullptr) FServices->SoundEngine->ReleaseSoundEffectsOf(this);
    }
  }
}

void TZanHistory::CreateAction() {
  if (CurrentAction < 0 || static_cast<size_t>(CurrentAction) >= Actions.size()) {
    LogEngine().AddError("TZanHistory.CreateAction CurrentAction=" + IntToStr(CurrentAction));
    return;
  }
  try {
    const tAction& action = Actions[static_cast<size_t>(CurrentAction)];
    const plat::Tick now = Now();
    if (action.Code == history::CodeText) return ShowText(action);
    if (action.Code == history::CodeNewPicture) return NewPicture(action, now);
    if (action.Code == history::CodePlay) {
      // A start other than 0 is a delay from this action's tick: read as a tick of the clock,
      // it lay weeks ahead of a clock that has run for more than 24 days.
      // Only a delayed sound is the script's to take back when it ends; one due now plays.
      const plat::DueTick start = action.Duration != 0 ? plat::DueTick(now + action.Duration) : plat::DueTick();
      if (FServices != nullptr && FServices->SoundEngine != nullptr)
        FServices->SoundEngine->AddSoundEffect(action.Name, PlayVolume, start, false, 0, 0, 0, 0, 0, -1,
                                               start.IsSet() ? this : nullptr);
      return;
    }
    if (action.Code != history::CodeShow && action.Code != history::CodeHide && action.Code != history::CodeMove &&
        action.Code != history::CodeSize && action.Code != history::CodeAlpha &&
        action.Code != history::CodeBringToFront)
      return;
    const int32_t index = AddPicture(action.Name);
    if (index < 0) {
      LogEngine().AddError("TZanHistory.CreateAction not found Pict " + action.Name);
      return;
    }
    tPict& pict = Pictures[static_cast<size_t>(index)];
    switch (action.Code) {
      case history::CodeShow:
      case history::CodeHide: {
        pict.Visible = action.ShowFlag;
        pict.X = action.X1;
        pict.Y = action.Y1;
        pict.SubPixel = true;
        TZanEffectLists* effects = FServices != nullptr ? FServices->EffectLists : nullptr;
        if (pict.Kind != 2 || effects == nullptr) break;
        const int32_t list = effects->GetEffectListIndexByName(history::DialogList);
        const bool running = list >= 0 && effects->GetEffectIndexInList(pict.Name, list) >= 0;
        if (action.ShowFlag && !running)
          effects->AddEffectToList(pict.Name, history::DialogList, pict.Name, now + action.StartDelay, 0, 0);
        else if (!action.ShowFlag && running)
          effects->DeleteEffectFromList(pict.Name, history::DialogList);
        break;
      }
      case history::CodeMove: {
        const bool fromHere = action.X1 == history::CurrentPosition || action.Y1 == history::CurrentPosition;
        const bool toHere = action.X2 == history::CurrentPosition || action.Y2 == history::CurrentPosition;
        pict.Visible = true;
        pict.Moving = true;
        pict.MoveFromX = fromHere ? RoundToInt32(pict.X) : action.X1;
        pict.MoveFromY = fromHere ? RoundToInt32(pict.Y) : action.Y1;
        pict.MoveToX = toHere ? RoundToInt32(pict.X) : action.X2;
        pict.MoveToY = toHere ? RoundToInt32(pict.Y) : action.Y2;
        pict.MoveStart = now;
        pict.MoveMode = action.MoveMode;
        pict.MoveEnd = now + action.Duration;
        break;
      }
      case history::CodeSize:
        pict.Visible = true;
        pict.Zooming = true;
        pict.ZoomFrom = action.ZoomFrom;
        pict.ZoomTo = action.ZoomTo;
        pict.ZoomStart = now;
        pict.ZoomEnd = now + action.Duration;
        pict.ZoomRefusalLogged = false;
        break;
      case history::CodeAlpha:
        pict.Visible = true;
        pict.Fading = true;
        pict.AlphaFrom = action.AlphaFrom;
        pict.AlphaTo = action.AlphaTo;
        pict.FadeStart = now;
        pict.FadeEnd = now + action.Duration;
        break;
      default: {  // BringToFront: drawn last, the entries after it keep their order
        tPict moved = std::move(pict);
        Pictures.erase(Pictures.begin() + index);
        Pictures.push_back(std::move(moved));
        break;
      }
    }
  } catch (const std::exception&) {
    LogEngine().AddError("TZanHistory.CreateAction");
  }
}

int32_t TZanHistory::AddPicture(const std::string& name) {
  // The name is looked up as a file by the picture loader: nothing beyond a bare file name.
  if (!IsBareFileName(name)) return -1;
  for (size_t i = 0; i < Pictures.size(); ++i)
    if (Pictures[i].Name == name) return static_cast<int32_t>(i);
  tPict pict;
  pict.Kind = name.find(".xml") != std::string::npos ? 2 : 1;
  pict.Name = name;
  pict.ZoomSurface = "Zoom_" + name;
  if (pict.Kind == 1 && SurfaceEngine != nullptr) {
    if (SurfaceEngine->GetSurfaceIndexByName(name) < 0 && FShell != nullptr) {
      FShell->LoadSurfFromFileOrFileFolder(name, "");
      if (SurfaceEngine->GetSurfaceIndexByName(name) >= 0) FOwnedSurfaces.push_back(name);
    }
    if (const TZanSurface* surface = SurfaceEngine->FindSurface(name)) {
      pict.Width = surface->Width;
      pict.Height = surface->Height;
    }
  }
  Pictures.push_back(std::move(pict));
  return static_cast<int32_t>(Pictures.size()) - 1;
}

// The label stays until Tick hides it before the action after this one.
void TZanHistory::ShowText(const tAction& action) {
  TZanInterfaceEngine* ui = FServices != nullptr ? FServices->InterfaceEngine : nullptr;
  const auto* strings =
      ui != nullptr ? dynamic_cast<const TZanResourceStrings*>(ui->GetObjectByName(action.StringsObject)) : nullptr;
  if (strings == nullptr) throw EHistoryScriptError("no strings object " + action.StringsObject);
  const std::u16string text = strings->GetString(action.TextKey);
  if (ui->GetObjectByName(history::TextLabel) == nullptr) return;
  const auto set = [ui](const char* property, const std::string& value) {
    ui->SetObjectProperty(history::TextLabel, property, value);
  };
  set("Left", IntToStr(action.X1));
  set("Top", IntToStr(action.Y1));
  set("Width", IntToStr(action.Width));
  set("Height", IntToStr(action.Height));
  const bool fixedBox = action.Height != 0;
  set("PictureAutoSize", fixedBox ? "False" : "True");
  if (!fixedBox) {
    set("Height", "150");
    set("AutoSizeMinWidth", IntToStr(action.Width));
  }
  const std::string shift = fixedBox ? "0" : "15";
  for (const char* side : {"TextShiftTop", "TextShiftBottom", "TextShiftLeft", "TextShiftRight"}) set(side, shift);
  set("Layout", fixedBox ? "tlCenter" : "tlTop");
  set("PictureAlpha", "255");
  set("Alpha", "255");
  for (const char* picture : {"Picture", "MouseOverPicture", "MouseDownPicture"}) set(picture, action.Picture);
  set("Caption", "{Center}" + Utf16ToUtf8(text) + "{/Center}");
  set("Visible", "True");
}

// Only a surface this player made, or a name no surface has, may be replaced: a script must
// not be able to delete the screen or a picture the game owns.
void TZanHistory::NewPicture(const tAction& action, plat::Tick now) {
  const int32_t target = AddPicture(action.Name);
  const int32_t source = target < 0 ? -1 : AddPicture(action.Picture);
  if (target < 0 || source < 0) {
    LogEngine().AddError("TZanHistory.CreateAction not found Pict " + (target < 0 ? action.Name : action.Picture));
    return;
  }
  // A picture made from itself would be deleted as the target before it is copied as the source.
  if (target == source) {
    LogEngine().AddError("TZanHistory.CreateAction NewPicture(" + action.Name + ", " + action.Picture +
                         ") makes a picture from itself");
    return;
  }
  if (SurfaceEngine == nullptr) return;
  const tPict& from = Pictures[static_cast<size_t>(source)];
  const std::string& name = Pictures[static_cast<size_t>(target)].Name;
  const bool exists = SurfaceEngine->GetSurfaceIndexByName(name) >= 0;
  if (exists && !Owns(FOwnedSurfaces, name)) {
    LogEngine().AddError("TZanHistory.CreateAction");
    return;
  }
  if (exists) SurfaceEngine->DeleteSurface(name);
  if (from.Zooming && from.ZoomEnd != from.ZoomStart) {
    const double z = history::ZoomAt(from, now);
    int32_t width = 0;
    int32_t height = 0;
    if (!history::ZoomedSize(from, z, width, height)) {
      LogEngine().AddError("TZanHistory.CreateAction");
      return;
    }
    SurfaceEngine->CreateSurface(name, width, height, "", 0, true, 0);
    SurfaceEngine->RotoZoomSurface(from.Name, name, 0, z, true, true);
  } else {
    SurfaceEngine->CreateSurfaceAsCopy(name, from.Name);
  }
  if (SurfaceEngine->GetSurfaceIndexByName(name) >= 0 && !Owns(FOwnedSurfaces, name)) FOwnedSurfaces.push_back(name);
  tPict& to = Pictures[static_cast<size_t>(target)];
  to.X = Pictures[static_cast<size_t>(source)].X;
  to.Y = Pictures[static_cast<size_t>(source)].Y;
}

// A press moves on at once, unless the next line is a Wait.
void TZanHistory::Click() {
  if (CurrentAction >= 0 && static_cast<size_t>(CurrentAction) < Actions.size() &&
      Actions[static_cast<size_t>(CurrentAction)].Code == history::CodeWait)
    return;
  DueTime = Now();
}

// An empty script keeps its first index, so the next tick still ends it. The sounds of the
// lines passed over go; the last line still runs, and its sounds play.
void TZanHistory::SkipToLast() {
  DropDelayedSounds();
  CurrentAction = Actions.empty() ? 0 : static_cast<int32_t>(Actions.size()) - 1;
  DueTime = Now();
}

// Only what this player loaded or created goes (the effects' new textures among its
// surfaces): pictures, textures and templates the game or an earlier script owns stay.
void TZanHistory::FreeEffects() {
  if (SurfaceEngine != nullptr)
    for (const std::string& name : FOwnedSurfaces)
      if (SurfaceEngine->GetSurfaceIndexByName(name) >= 0) SurfaceEngine->DeleteSurface(name);
  FOwnedSurfaces.clear();
  TZanEffectLists* effects = FServices != nullptr ? FServices->EffectLists : nullptr;
  if (effects != nullptr)
    for (const std::string& name : FOwnedEffects)
      if (effects->GetEffectIndexByName(name) >= 0) effects->DeleteEffect(name);
  FOwnedEffects.clear();
}
