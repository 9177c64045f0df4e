/*
 * Wraps music requests with logging and a catch-all exception barrier, and keeps parameterless
 * handlers in a map keyed by the lower-cased name.
 */
#include "core/ZanInterfaces.h"

#include "core/TextUtils.h"
#include "core/ZanLogEngine.h"

void IZanMusic::PlayMusic(const std::string& name) {
  const std::string label = "TZanSoundInterfaceMethods.PlayMusic (" + name + ")";
  LogEngine().AddHint(label);
  // The hint is logged before this check, so an empty request still shows in the log.
  if (name.empty()) return;
  try {
    DoPlayMusic(name);
  } catch (...) {
    LogEngine().AddError(label);
  }
}

bool TZanHandlerTable::Add(std::string_view name, TZanHandler handler) {
  if (!handler || name.size() > MaxNameLength) return false;
  // Lower-casing here and in Find is what makes lookup ignore letter case.
  FHandlers[LowerCase(name)] = std::move(handler);
  return true;
}

const TZanHandler* TZanHandlerTable::Find(std::string_view name) const {
  if (name.size() > MaxNameLength) return nullptr;
  const auto found = FHandlers.find(LowerCase(name));
  return found == FHandlers.end() ? nullptr : &found->second;
}

std::vector<std::string> TZanHandlerTable::Names() const {
  std::vector<std::string> names;
  names.reserve(FHandlers.size());
  for (const auto& entry : FHandlers) names.push_back(entry.first);
  return names;
}
