// The named effect lists: adding, finding, moving and removing running instances, and the
// per-frame update and drawing of a list.
#include <algorithm>
#include <exception>
#include <utility>

#include "core/Numbers.h"
#include "core/ZanLogEngine.h"
#include "effects/ZanEffectLists.h"
#include "effects/ZanFXParticles.h"
#include "graphics/ZanSurfaceEngine.h"
#include "platform/Tick.h"

namespace {

// An instance waits until the first frame past its start; the comparison holds across the
// wrap of the tick, where a plain one froze every instance started before it.
bool Started(const TZanParticleEffect& instance, plat::Tick now) { return plat::EarlierThan(instance.StartTime, now); }

const std::string NoList = " - Effect List does not exists!";
const std::string NoInstance = " - Effect does not exists in Effect List!";

}  // namespace

// Returns a pointer into EffectLists, so it is valid only until that vector changes. AddEffectList
// may reallocate it, and DeleteEffectList moves the last list into the freed slot.
TEffectList* TZanEffectLists::FindList(const std::string& listName) {
  const int32_t index = GetEffectListIndexByName(listName);
  return index < 0 ? nullptr : &EffectLists[static_cast<size_t>(index)];
}

// A linear scan that returns the first list with a matching name. An empty name always gives -1,
// even if some list had an empty name.
int32_t TZanEffectLists::GetEffectListIndexByName(const std::string& listName) const {
  if (listName.empty()) return -1;
  for (size_t i = 0; i < EffectLists.size(); ++i)
    if (EffectLists[i].Name == listName) return static_cast<int32_t>(i);
  return -1;
}

// An out-of-range list index gives -1 instead of reading past the vector. Among instances with
// equal KeyName the first wins, though AddEffectToList refuses such duplicates.
int32_t TZanEffectLists::GetEffectIndexInList(const std::string& name, int32_t listIndex) const {
  if (listIndex < 0 || static_cast<size_t>(listIndex) >= EffectLists.size()) return -1;
  const TZanParticleEffects& effects = EffectLists[static_cast<size_t>(listIndex)].Effects;
  for (size_t i = 0; i < effects.size(); ++i)
    if (effects[i]->KeyName == name) return static_cast<int32_t>(i);
  return -1;
}

// The position of the instance name in list listName, or -1 after the warning.
int32_t TZanEffectLists::FindInstanceOrWarn(const std::string& name, const std::string& listName,
                                            std::string_view operation, std::string_view more,
                                            int32_t& listIndex) const {
  // Builds, for example, "Op(spark,fx,...) - Effect does not exists in Effect List!" from the
  // operation, the two names, the extra argument text and the problem suffix.
  const auto warn = [&](const std::string& problem) {
    LogEngine().AddWarning(std::string(operation) + "(" + name + "," + listName + std::string(more) + ")" + problem);
  };
  // listIndex is written on every path. It is -1 when the list is missing and the list's position
  // otherwise, even when the instance is then not found.
  listIndex = GetEffectListIndexByName(listName);
  if (listIndex < 0) {
    warn(NoList);
    return -1;
  }
  const int32_t index = GetEffectIndexInList(name, listIndex);
  if (index < 0) warn(NoInstance);
  return index;
}

void TZanEffectLists::AddEffectList(const std::string& listName) {
  // The duplicate test runs first, but an empty name never finds a list, so the empty check below
  // still catches it.
  if (GetEffectListIndexByName(listName) >= 0) {
    LogEngine().AddWarning("TZanSurfaceEngine.AddEffectList (" + listName + ") - List alredy exist");
    return;
  }
  // No lookup would ever find it.
  if (listName.empty()) {
    LogEngine().AddWarning("TZanSurfaceEngine.AddEffectList () - A list without a name");
    return;
  }
  // The new list goes to the end, so existing list indices stay unchanged, although pointers from
  // FindList may not survive.
  EffectLists.push_back(TEffectList{listName, {}});
  LogEngine().AddHint("TZanSurfaceEngine.AddEffectList(" + listName + ") - Done");
}

void TZanEffectLists::DeleteEffectList(const std::string& listName) {
  const int32_t index = GetEffectListIndexByName(listName);
  if (index < 0) {
    LogEngine().AddWarning("TZanSurfaceEngine.DeleteEffectList(" + listName + ")" + NoList);
    return;
  }
  const size_t at = static_cast<size_t>(index);
  // Each instance is released before its list's slot is overwritten.
  for (auto& instance : EffectLists[at].Effects) instance.reset();
  // Removal by swap with the last list. The last list takes the deleted one's index, so list order
  // is not kept and a saved index of the last list becomes stale.
  EffectLists[at] = std::move(EffectLists.back());
  EffectLists.pop_back();
  LogEngine().AddHint("TZanSurfaceEngine.DeleteEffectList(" + listName + ") - Done");
}

// Names come back in list order. A missing list yields an empty vector after a warning, which only
// the log tells apart from an existing empty list.
std::vector<std::string> TZanEffectLists::GetEffectsInList(const std::string& listName) const {
  std::vector<std::string> names;
  const int32_t index = GetEffectListIndexByName(listName);
  if (index < 0) {
    LogEngine().AddWarning("TZanSurfaceEngine.GetEffectsInList(" + listName + ")" + NoList);
    return names;
  }
  for (const auto& instance : EffectLists[static_cast<size_t>(index)].Effects) names.push_back(instance->KeyName);
  return names;
}

void TZanEffectLists::AddEffectToList(const std::string& name, const std::string& listName,
                                      const std::string& templateName, plat::Tick startTime, int32_t x, int32_t y) {
  const std::string call = "TZanSurfaceEngine.AddEffectToList(" + name + "," + listName + "," + templateName + ",...)";
  const int32_t listIndex = GetEffectListIndexByName(listName);
  if (listIndex < 0) {
    LogEngine().AddWarning(call + NoList);
    return;
  }
  // Instance names need to be unique only within one list. The same name may exist in other lists.
  if (GetEffectIndexInList(name, listIndex) >= 0) {
    LogEngine().AddWarning(call + " - Effect with such name already exists!");
    return;
  }
  const int32_t templateIndex = GetEffectIndexByName(templateName);
  if (templateIndex < 0) {
    LogEngine().AddWarning(call + " - Effect Template does not exists!");
    return;
  }
  // The template index from GetEffectIndexByName is used directly as an index into EffectTwins, so
  // the two are read as parallel by position.
  TZanParticleEffect* twin = EffectTwins[static_cast<size_t>(templateIndex)].get();
  // Held until it is in the list, so an instance that fails to start is freed.
  auto instance = std::make_unique<TZanParticleEffect>();
  // Assign copies the template first, so the fields set after it take the values given here.
  // Position and start time are set before Init and before the first Update at startTime.
  instance->Assign(twin);
  instance->ResourceTwin = twin;
  instance->SourceName = templateName;
  instance->KeyName = name;
  instance->SetStartTime(startTime);
  instance->X = static_cast<float>(x);
  instance->Y = static_cast<float>(y);
  instance->Init();
  instance->Update(startTime);
  EffectLists[static_cast<size_t>(listIndex)].Effects.push_back(std::move(instance));
}

// Unlike the name-based callers, this returns silently on bad indices. erase keeps the order of
// the remaining instances and destroys the removed one.
void TZanEffectLists::RemoveEffectFromList(int32_t index, int32_t listIndex) {
  if (listIndex < 0 || static_cast<size_t>(listIndex) >= EffectLists.size()) return;
  TZanParticleEffects& effects = EffectLists[static_cast<size_t>(listIndex)].Effects;
  if (index < 0 || static_cast<size_t>(index) >= effects.size()) return;
  effects.erase(effects.begin() + index);
}

void TZanEffectLists::DeleteEffectFromList(const std::string& name, const std::string& listName) {
  // A delete from the list named GameHO is also logged as an error, yet the deletion still goes
  // ahead.
  if (listName == "GameHO") LogEngine().AddError("DeleteEffectFromList(" + name + ", " + listName + ")");
  int32_t listIndex = -1;
  const int32_t index = FindInstanceOrWarn(name, listName, "TZanSurfaceEngine.DeleteEffectFromList", "", listIndex);
  if (index >= 0) RemoveEffectFromList(index, listIndex);
}

// A missing list warns, but a missing instance returns null without a warning. The list keeps
// ownership, so the pointer dangles once the instance is removed, including when UpdateEffectList
// drops it as finished.
TZanParticleEffect* TZanEffectLists::GetEffectFromList(const std::string& name, const std::string& listName) const {
  const int32_t listIndex = GetEffectListIndexByName(listName);
  if (listIndex < 0) {
    LogEngine().AddWarning("TZanSurfaceEngine.GetEffectFromList(" + name + "," + listName + ")" + NoList);
    return nullptr;
  }
  const int32_t index = GetEffectIndexInList(name, listIndex);
  return index < 0 ? nullptr : EffectLists[static_cast<size_t>(listIndex)].Effects[static_cast<size_t>(index)].get();
}

void TZanEffectLists::SetPositionForEffectFromList(const std::string& name, const std::string& listName, double x,
                                                   double y) {
  int32_t listIndex = -1;
  // Moved every frame by the story's pictures.
  const int32_t index =
      FindInstanceOrWarn(name, listName, "TZanSurfaceEngine.SetPositionForEffectFromList", ",...", listIndex);
  if (index < 0) return;
  TZanParticleEffect& instance = *EffectLists[static_cast<size_t>(listIndex)].Effects[static_cast<size_t>(index)];
  // The double coordinates are narrowed to float, and the change affects both drawing and later
  // updates.
  instance.X = static_cast<float>(x);
  instance.Y = static_cast<float>(y);
}

void TZanEffectLists::SetResourceForEffectFromList(const std::string& name, const std::string& listName,
                                                   const std::string& key, const std::string& replacement) {
  int32_t listIndex = -1;
  const int32_t index = FindInstanceOrWarn(name, listName, "TZanSurfaceEngine.SetResourceForEffectFromList",
                                           "," + key + "," + replacement, listIndex);
  if (index < 0) return;
  TZanParticleEffect* instance = EffectLists[static_cast<size_t>(listIndex)].Effects[static_cast<size_t>(index)].get();
  // The instance's ResourceTwin, set in AddEffectToList to its template's twin, is passed along
  // with the instance.
  SetResourceForEffect(instance, instance->ResourceTwin, key, replacement);
}

void TZanEffectLists::UpdateEffectList(const std::string& listName, plat::Tick now) {
  // Declared outside the try so the handler can report how far the update got: stage 0 during
  // lookup, 2 while updating with position naming the instance, and 3 while removing finished
  // instances with position reset to 0.
  int32_t stage = 0;
  size_t position = 0;
  TEffectList* list = nullptr;
  try {
    list = FindList(listName);
    if (list == nullptr) {
      LogEngine().AddWarning("TZanSurfaceEngine.UpdateEffectList(" + listName + ",..)" + NoList);
      return;
    }
    stage = 2;
    for (position = 0; position < list->Effects.size(); ++position) {
      TZanParticleEffect& instance = *list->Effects[position];
      // Instances that have not started are neither updated here nor drawn by DrawEffectList.
      if (Started(instance, now)) instance.Update(now);
    }
    stage = 3;
    position = 0;
    // Finished instances are removed only after every instance has been updated, so no index
    // shifts during the loop above. Each removed instance is destroyed.
    std::erase_if(list->Effects, [](const auto& instance) { return instance->Finished; });
  } catch (const std::exception&) {
    LogEngine().AddError("TZanSurfaceEngine.UpdateEffectList(" + listName + ") ex=" + IntToStr(stage) +
                         " TemplateEff= i=" + UIntToStr(position) + " Length(EffectLists[idxEffList].Effects)=" +
                         UIntToStr(list != nullptr ? list->Effects.size() : 0));
  }
}

void TZanEffectLists::DrawEffectList(const std::string& listName, const std::string& surfaceName, plat::Tick now,
                                     int32_t offsetX, int32_t offsetY) {
  // Drawn every frame: the call's text is made only for a warning.
  const auto warn = [&](const std::string& problem) {
    LogEngine().AddWarning("TZanSurfaceEngine.DrawEffectList(" + listName + "," + surfaceName + ",...)" + problem);
  };
  // Either failed lookup returns after one warning and draws nothing.
  TEffectList* list = FindList(listName);
  if (list == nullptr) return warn(NoList);
  const int32_t target = FEngine.GetSurfaceIndexByName(surfaceName);
  if (target < 0) return warn(" - Surface does not exists!");
  // Instances are drawn in list order with the same offset, each only once it has started.
  for (const auto& instance : list->Effects)
    if (Started(*instance, now)) DrawEffectToSurface(*instance, target, offsetX, offsetY);
}
