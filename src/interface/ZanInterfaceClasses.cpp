#include "interface/ZanInterfaceClasses.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/ZanBaseClasses.h"
#include "interface/ZanCheckBox.h"
#include "interface/ZanEdit.h"
#include "interface/ZanEffectLabel.h"
#include "interface/ZanFigure.h"
#include "interface/ZanForm.h"
#include "interface/ZanGrid.h"
#include "interface/ZanGridPlus.h"
#include "interface/ZanHint.h"
#include "interface/ZanInterfaceEffect.h"
#include "interface/ZanLabel.h"
#include "interface/ZanMemo.h"
#include "interface/ZanMoving.h"
#include "interface/ZanProgress.h"
#include "interface/ZanResourceStrings.h"
#include "interface/ZanRichLabel.h"
#include "interface/ZanSlider.h"
#include "interface/ZanSliderPlus.h"
#include "interface/ZanTree.h"

namespace {

// A handful of entries, searched by pointer for every child a form ticks, draws or keys.
std::vector<std::pair<const TZanClassInfo*, TZanChildHooks>>& HookTable() {
  static std::vector<std::pair<const TZanClassInfo*, TZanChildHooks>> table;
  return table;
}

// Ticks, hide-time resets and drawing while hidden of the animated text and effect widgets.
void SetAnimatedWidgetHooks() {
  TZanChildHooks script;
  script.TickFirst = [](TZanInterfaceObject& child, plat::Tick now) {
    static_cast<TZanInterfaceEffectScript&>(child).Tick(now);
  };
  script.ResetAtHide = [](TZanInterfaceObject& child) { static_cast<TZanInterfaceEffectScript&>(child).Reset(); };
  SetChildHooks(TZanInterfaceEffectScript::StaticClass(), std::move(script));
  TZanChildHooks effect;
  effect.TickFirst = [](TZanInterfaceObject& child, plat::Tick now) {
    static_cast<TZanInterfaceEffect&>(child).Tick(now);
  };
  effect.ResetAtHide = [](TZanInterfaceObject& child) { static_cast<TZanInterfaceEffect&>(child).Started = false; };
  SetChildHooks(TZanInterfaceEffect::StaticClass(), std::move(effect));
  TZanChildHooks moving;
  moving.TickFirst = [](TZanInterfaceObject& child, plat::Tick) { static_cast<TZanMoving&>(child).Tick(); };
  SetChildHooks(TZanMoving::StaticClass(), std::move(moving));
  TZanChildHooks hint;
  hint.TickSecond = [](TZanInterfaceObject& child, plat::Tick) { static_cast<TZanHint&>(child).Tick(); };
  SetChildHooks(TZanHint::StaticClass(), std::move(hint));
  TZanChildHooks effectLabel;
  effectLabel.TickSecond = [](TZanInterfaceObject& child, plat::Tick now) {
    static_cast<TZanEffectLabel&>(child).Tick(now);
  };
  effectLabel.DrawnWhileHidden = true;
  SetChildHooks(TZanEffectLabel::StaticClass(), std::move(effectLabel));
}

}  // namespace

const std::vector<const TZanClassInfo*>& InterfaceClasses() {
  // The order the registry lists them in; each widget unit takes its place in this one list
  // (memo and edit stand before the sliders; rich labels, hints, sprites, figures, interface
  // effects and their scripts before the tree, effect labels after it).
  static const std::vector<const TZanClassInfo*> classes = {
      &TZanForm::StaticClass(),        &TZanTabForm::StaticClass(),     &TZanLabel::StaticClass(),
      &TZanCheckBox::StaticClass(),    &TZanRadioButton::StaticClass(),
      &TZanMemo::StaticClass(),        &TZanEdit::StaticClass(),
      &TZanSlider::StaticClass(),      &TZanGrid::StaticClass(),
      &TZanSliderPlus::StaticClass(),  &TZanGridPlus::StaticClass(),
      &TZanProgressBar::StaticClass(),
      &TZanRichLabel::StaticClass(),
      &TZanHint::StaticClass(),
      &TZanMoving::StaticClass(),
      &TZanFigure::StaticClass(),
      &TZanInterfaceEffect::StaticClass(),
      &TZanInterfaceEffectScript::StaticClass(),
      &TZanTree::StaticClass(),
      &TZanEffectLabel::StaticClass(),
      &TZanLiteProgress::StaticClass(), &TZanResourceStrings::StaticClass(),
  };
  return classes;
}

bool IsInterfaceClass(const TZanClassInfo& cls) {
  const std::vector<const TZanClassInfo*>& classes = InterfaceClasses();
  return std::find(classes.begin(), classes.end(), &cls) != classes.end();
}

void RegisterInterfaceClasses() {
  static const bool registered = [] {
    for (const TZanClassInfo* cls : InterfaceClasses()) ClassReg().Add(*cls);
    // Forms hand keys to labels for their hot keys; check boxes and radio buttons get none.
    TZanChildHooks labelHooks;
    labelHooks.TakesFormKeys = true;
    SetChildHooks(TZanLabel::StaticClass(), std::move(labelHooks));
    SetAnimatedWidgetHooks();
    // Carets blink in the second tick pass.
    TZanChildHooks caretHooks;
    caretHooks.TickSecond = [](TZanInterfaceObject& input, plat::Tick now) {
      static_cast<TZanTextInput&>(input).Blink(now);
    };
    SetChildHooks(TZanMemo::StaticClass(), caretHooks);
    SetChildHooks(TZanEdit::StaticClass(), std::move(caretHooks));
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
