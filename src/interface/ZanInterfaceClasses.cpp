#include "interface/ZanInterfaceClasses.h"

#include <utility>
#include <vector>

#include "core/ZanBaseClasses.h"
#include "interface/ZanForm.h"

namespace {

// A handful of entries, searched by pointer for every child a form ticks, draws or keys.
std::vector<std::pair<const TZanClassInfo*, TZanChildHooks>>& HookTable() {
  static std::vector<std::pair<const TZanClassInfo*, TZanChildHooks>> table;
  return table;
}

}  // namespace

void RegisterInterfaceClasses() {
  static const bool registered = [] {
    // The interface file's classes, in its order; the widget units add theirs to this list.
    for (const TZanClassInfo* cls : {&TZanForm::StaticClass(), &TZanTabForm::StaticClass()}) ClassReg().Add(*cls);
    return true;
  }();
  (void)registered;
}

void SetChildHooks(const TZanClassInfo& cls, TZanChildHooks hooks) {
  for (auto& [entryClass, entryHooks] : HookTable()) {
    if (entryClass == &cls) {
      entryHooks = std::move(hooks);
      return;
    }
  }
  HookTable().emplace_back(&cls, std::move(hooks));
}

const TZanChildHooks* ChildHooksOf(const TZanClassInfo& cls) {
  for (const auto& [entryClass, hooks] : HookTable()) {
    if (entryClass == &cls) return &hooks;
  }
  return nullptr;
}
