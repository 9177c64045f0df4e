// The toolkit's widget classes in the class registry, and what a form does with a child of
// exactly one class beyond the virtual slots every widget has. Both tables live for the run.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Tick.h"

class TZanClassInfo;
class TZanInterfaceObject;

// Forms look these up by the child's exact class: a descendant gets none of its parent's
// entries unless its own class registers them too.
struct TZanChildHooks {
  using TTick = std::function<void(TZanInterfaceObject&, plat::Tick now)>;
  using TReset = std::function<void(TZanInterfaceObject&)>;

  TTick TickFirst;          // the first pass of TickObjects: effect scripts, effects, sprites
  TTick TickSecond;         // the second pass: carets, hints, effect labels
  TReset ResetAtHide;       // the form is hidden: effect scripts and effects start again later
  bool DrawnWhileHidden = false;  // drawn by its form even when not Visible
  bool TakesFormKeys = false;     // gets KeyDown from its form, focused or not
};

// The classes an interface file may create objects of, in registration order.
const std::vector<const TZanClassInfo*>& InterfaceClasses();
bool IsInterfaceClass(const TZanClassInfo& cls);
// Adds InterfaceClasses to the class registry and sets their hooks; later calls do nothing.
// Making a TZanInterfaceEngine calls it.
void RegisterInterfaceClasses();

// Replaces what was set for cls before.
void SetChildHooks(const TZanClassInfo& cls, TZanChildHooks hooks);
// nullptr when nothing was set for exactly that class.
const TZanChildHooks* ChildHooksOf(const TZanClassInfo& cls);
