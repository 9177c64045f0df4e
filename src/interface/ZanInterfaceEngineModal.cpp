// The modal stack, the per-frame work, input routing and the running of the script queue.
#include <algorithm>
#include <exception>

#include "core/ZanInterfaces.h"
#include "core/ZanLogEngine.h"
#include "core/ZanParser.h"
#include "interface/ZanForm.h"
#include "interface/ZanInterfaceEngine.h"

namespace {

void LogError(const std::string& text) { LogEngine().AddError(text); }

// A command that lacks an attribute it needs fails and ends its script.
class EScriptCommandError : public std::exception {};

const std::string& Attribute(const TZanXMLTag& command, std::string_view name) {
  const TZanParserAttribute* attribute = command.GetAttributeByName(name);
  if (attribute == nullptr) throw EScriptCommandError();
  return attribute->Value();
}

void TickChildForms(TZanForm& form, plat::Tick now) {
  for (size_t i = 0; i < form.Children.size(); ++i) {
    auto* child = dynamic_cast<TZanForm*>(form.Children[i]);
    if (child != nullptr && child->Visible()) child->TickObjects(now);
  }
}

}  // namespace

int32_t TZanInterfaceEngine::ModalIndex(const std::string& name) const {
  if (name.empty()) return -1;
  for (size_t i = 0; i < FModalList.size(); ++i) {
    if (FModalList[i]->Name() == name) return static_cast<int32_t>(i);
  }
  return -1;
}

void TZanInterfaceEngine::StackChanged() {
  ++FStackChanges;
  FPressForm = nullptr;
}

// Hides and removes the forms from the top down to index, that one included.
void TZanInterfaceEngine::PopModalAbove(size_t index) {
  while (FModalList.size() > index) {
    TZanForm* top = FModalList.back();
    top->SetVisible(false);
    // Hiding may have run code that already took it off.
    if (!FModalList.empty() && FModalList.back() == top) FModalList.pop_back();
    StackChanged();
  }
}

void TZanInterfaceEngine::ShowModal(const std::string& name) {
  try {
    if (ModalIndex(name) >= 0) return;
    TZanObject* obj = GetObjectByName(name);
    if (obj == nullptr) return;
    auto* form = dynamic_cast<TZanForm*>(obj);
    if (form == nullptr) {
      LogEngine().AddWarning("TZanInterfaceEngine.ShowModal(" + name + ") - Object is not a form!");
      return;
    }
    // The window covered lets go of its press: the release would land on the one over it.
    if (!FModalList.empty()) FModalList.back()->DropPress();
    FModalList.push_back(form);
    StackChanged();
    form->SetVisible(true);
  } catch (const std::exception&) {
    LogError("Exception error in [TZanInterfaceEngine.ShowModal] [Name:" + name + "]");
  }
}

bool TZanInterfaceEngine::IsModal(const std::string& name) {
  if (ModalIndex(name) >= 0) return true;
  LogError("Exception error in [TZanInterfaceEngine.HideModal] [Name:" + name + "] not present in ModalList!");
  return false;
}

void TZanInterfaceEngine::HideModal(const std::string& name) {
  try {
    if (FModalList.empty() || !IsModal(name)) return;
    PopModalAbove(static_cast<size_t>(ModalIndex(name)));
  } catch (const std::exception&) {
    LogError("Exception error in [TZanInterfaceEngine.HideModal] [FormName: " + name + "]");
  }
}

// The top and the bottom of the stack are taken where they are, not by name: a form that lost
// its name while shown (an empty name matches nothing) still closes.
void TZanInterfaceEngine::HideTopModal() {
  try {
    if (!FModalList.empty()) PopModalAbove(FModalList.size() - 1);
  } catch (const std::exception&) {
    LogError("Exception error in [TZanInterfaceEngine.HideModal] [FormName: " + TopModalName() + "]");
  }
}

void TZanInterfaceEngine::HideModalList() {
  try {
    PopModalAbove(0);
  } catch (const std::exception&) {
    LogError("Exception error in [TZanInterfaceEngine.HideModal] [FormName: " + TopModalName() + "]");
  }
}

void TZanInterfaceEngine::ChangeModal(const std::string& hideForm, const std::string& showForm) {
  try {
    if (!IsModal(hideForm)) return;
    PopModalAbove(static_cast<size_t>(ModalIndex(hideForm)));
    ShowModal(showForm);
  } catch (const std::exception&) {
    LogError("Exception error in [TZanInterfaceEngine.ChangeModal] [HideFormName: " + hideForm + "] [ShowFormName: " +
             showForm + "]");
  }
}

void TZanInterfaceEngine::ChangeTopModal(const std::string& showForm) {
  if (FModalList.empty()) return;
  // A copy: the name's owner leaves the stack on the way.
  const std::string hidden = FModalList.back()->Name();
  try {
    PopModalAbove(FModalList.size() - 1);
    ShowModal(showForm);
  } catch (const std::exception&) {
    LogError("Exception error in [TZanInterfaceEngine.ChangeModal] [HideFormName: " + hidden + "] [ShowFormName: " +
             showForm + "]");
  }
}

TZanForm* TZanInterfaceEngine::GetTopModal() const { return FModalList.empty() ? nullptr : FModalList.back(); }

std::string TZanInterfaceEngine::TopModalName() const {
  return FModalList.empty() ? std::string() : FModalList.back()->Name();
}

bool TZanInterfaceEngine::TopTakesKey(uint16_t key) const {
  return !FModalList.empty() && FModalList.back()->TakesKey(key);
}

void TZanInterfaceEngine::SetTransitionForm(TZanForm* form, bool opening) {
  if (form == nullptr) {
    FTransitionForm = nullptr;
    return;
  }
  if (!form->OpeningArmed() && !form->ClosingArmed()) return;
  FTransitionForm = form;
  FTransitionTickDone = false;
  FTransitionDrawDone = false;
  FTransitionOpening = opening;
}

const TZanForm* TZanInterfaceEngine::ClosingForm() const {
  const TZanForm* form = FTransitionForm;
  if (form == nullptr || FTransitionOpening || FTransitionTickDone || form->Visible()) return nullptr;
  return form->ClosingRunning() || form->ClosingArmed() ? form : nullptr;
}

void TZanInterfaceEngine::UpDateObjects(plat::Tick now) {
  try {
    if (FTransitionForm != nullptr && !FTransitionTickDone) {
      FTransitionForm->TickTransition(now);
      if (TZanForm* form = FTransitionForm) {
        form->TickObjects(now);
        TickChildForms(*form, now);
        if (FTransitionForm == form) {
          FTransitionTickDone = FTransitionOpening ? !form->OpeningRunning() : !form->ClosingRunning();
        }
      }
    }
    // By index: a tick may change the stack.
    for (size_t i = 0; i < FModalList.size(); ++i) {
      TZanForm* form = FModalList[i];
      if (!form->Visible()) continue;
      form->TickTransition(now);
      form->TickObjects(now);
      TickChildForms(*form, now);
    }
    RefreshHover();
  } catch (const std::exception&) {
    LogError("TZanInterfaceEngine.UpDateObjects");
  }
}

void TZanInterfaceEngine::DrawForms(size_t first, size_t end) {
  for (size_t i = first; i < end; ++i) {
    TZanForm* form = FModalList[i];
    if (!form->Visible()) continue;
    if (i + 1 < FModalList.size() && FModalList[i + 1]->UseOpaqueRect) {
      form->DrawPlain();
    } else if (form->TickedSinceShown()) {
      form->Draw({});
    }
  }
}

void TZanInterfaceEngine::DrawTransitionForm() {
  TZanForm* form = FTransitionForm;
  if (form != nullptr && !FTransitionTickDone && !FTransitionDrawDone && (form->OpeningRunning() || form->ClosingRunning())) {
    // A transition form that is also on the stack has its opening effect drawn twice.
    form->Draw({});
    FTransitionDrawDone = FTransitionOpening ? !form->OpeningRunning() : !form->ClosingRunning();
  }
}

void TZanInterfaceEngine::MoveQuietly(TZanForm& form, TPoint at) {
  struct TMute {
    bool& Muted;
    const bool Before;
    explicit TMute(bool& muted) : Muted(muted), Before(muted) { Muted = true; }
    ~TMute() { Muted = Before; }
    TMute(const TMute&) = delete;
    TMute& operator=(const TMute&) = delete;
  } mute(FScriptsMuted);
  form.MouseMove({}, at.X, at.Y);
}

void TZanInterfaceEngine::RefreshHover() {
  // Off every screen, and inside the 16 bits a clickable area tests by.
  constexpr TPoint Nowhere{-30000, -30000};
  TZanForm* top = GetTopModal();
  if (!FHoverStale && top == FHoverTop) return;
  if (top != FHoverTop) {
    const bool left = std::find(FModalList.begin(), FModalList.end(), FHoverTop) == FModalList.end();
    if (FHoverTop != nullptr && left) MoveQuietly(*FHoverTop, Nowhere);
    for (size_t i = 0; i + 1 < FModalList.size(); ++i) MoveQuietly(*FModalList[i], Nowhere);
    FHoverTop = top;
  }
  // Before the first mouse event nothing is lit. A drag is the moves' own business: the
  // refresh waits for the button's release.
  if (!FPointerKnown) FHoverStale = false;
  if (top == nullptr || !FPointerKnown || FButtonHeld || !top->Visible() || top->OpeningRunning()) return;
  FHoverStale = false;
  MoveQuietly(*top, FPointer);
}

void TZanInterfaceEngine::NotePointer(int32_t x, int32_t y, bool buttonHeld) {
  FPointer = {x, y};
  FPointerKnown = true;
  FButtonHeld = buttonHeld;
}

void TZanInterfaceEngine::Draw() {
  try {
    DrawForms(0, FModalList.size());
    DrawTransitionForm();
  } catch (const std::exception&) {
    LogError("TZanInterfaceEngine.Draw;");
  }
}

void TZanInterfaceEngine::DrawBelowTop() {
  try {
    DrawForms(0, FModalList.empty() ? 0 : FModalList.size() - 1);
  } catch (const std::exception&) {
    LogError("TZanInterfaceEngine.Draw;");
  }
}

void TZanInterfaceEngine::DrawTop() {
  try {
    if (!FModalList.empty()) DrawForms(FModalList.size() - 1, FModalList.size());
    DrawTransitionForm();
  } catch (const std::exception&) {
    LogError("TZanInterfaceEngine.Draw;");
  }
}

// Hands the event to the top form while it is visible (a mouse event only while it is not
// opening either), then runs the queue; with an empty stack nothing runs, not even the queue.
template <class TToTop>
void TZanInterfaceEngine::RouteInput(const char* operation, bool mouse, TToTop toTop) {
  try {
    if (FModalList.empty()) return;
    TZanForm& top = *FModalList.back();
    // A hidden window is not there for the player: its keys and wheel would act unseen.
    if (top.Visible() && !(mouse && top.OpeningRunning())) toTop(top);
    RunScripts();
  } catch (const std::exception&) {
    LogError(std::string("Exception error in [TZanInterfaceEngine.") + operation + "]");
  }
}

void TZanInterfaceEngine::KeyDown(uint16_t& key, plat::TShiftState shift) {
  RouteInput("KeyDown", false, [&](TZanForm& top) { top.KeyDown(key, shift); });
}

void TZanInterfaceEngine::KeyRepeat(uint16_t& key, plat::TShiftState shift) {
  RouteInput("KeyDown", false, [&](TZanForm& top) { top.KeyRepeat(key, shift); });
}

void TZanInterfaceEngine::KeyPress(char& key) {
  RouteInput("KeyPress", false, [&](TZanForm& top) { top.KeyPress(key); });
}

// A press begins a gesture: what the press before left held ends here, and a double click goes
// on only from a first press that went to this same window, none opened or closed since.
void TZanInterfaceEngine::MouseDown(plat::TMouseButton button, plat::TShiftState shift, int32_t x, int32_t y) {
  NotePointer(x, y, FButtonHeld || button == plat::TMouseButton::mbLeft);
  RouteInput("MouseDown", true, [&](TZanForm& top) {
    top.DropPress();
    if (FPressForm != &top) shift.Exclude(plat::ssDouble);
    FPressForm = &top;
    top.MouseDown(button, shift, x, y);
  });
}

void TZanInterfaceEngine::PressTakenElsewhere() {
  FPressForm = nullptr;
  if (!FModalList.empty()) FModalList.back()->DropPress();
}

const TZanForm* TZanInterfaceEngine::PanelAt(int32_t x, int32_t y) const {
  const TZanForm* top = GetTopModal();
  return top != nullptr && top->Visible() ? top->PanelAt(x, y) : nullptr;
}

void TZanInterfaceEngine::MouseMove(plat::TShiftState shift, int32_t x, int32_t y) {
  NotePointer(x, y, shift.Contains(plat::ssLeft));
  RouteInput("MouseMove", true, [&](TZanForm& top) { top.MouseMove(shift, x, y); });
}

void TZanInterfaceEngine::MouseUp(plat::TMouseButton button, plat::TShiftState shift, int32_t x, int32_t y) {
  NotePointer(x, y, FButtonHeld && button != plat::TMouseButton::mbLeft);
  RouteInput("MouseUp", true, [&](TZanForm& top) { top.MouseUp(button, shift, x, y); });
}

void TZanInterfaceEngine::MouseWheel(plat::TShiftState shift, int32_t wheelDelta, TPoint mousePos, bool& handled) {
  RouteInput("MouseWheel", false, [&](TZanForm& top) { top.MouseWheel(shift, wheelDelta, mousePos, handled); });
}

void TZanInterfaceEngine::RunScripts() {
  if (ScriptQueue->TagCount() == 0) return;
  // The run works on the queue taken as it stands; what its commands queue meanwhile is
  // dropped at the end, and a handler touching the queue cannot pull a command from under it.
  const std::unique_ptr<TZanXMLTag> running = std::move(ScriptQueue);
  ScriptQueue = std::make_unique<TZanXMLTag>(running->Name());
  for (const auto& script : running->Tags()) {
    for (const auto& command : script->Tags()) {
      try {
        RunCommand(*command);
      } catch (...) {
        // The rest of this script is skipped; the others still run.
        LogError("Exception error in [TZanInterfaceEngine.RunScripts] [Action: " + command->Name() + "]");
        break;
      }
    }
  }
  ScriptQueue->ClearTags();
}

void TZanInterfaceEngine::RunCommand(TZanXMLTag& command) {
  const std::string& name = command.Name();
  const int32_t count = command.AttributeCount();
  if (name == "PlaySound") {
    const std::string& sound = Attribute(command, "Sound");
    if (Music != nullptr) Music->PlayMusic(sound);
  } else if (name == "ShowModal") {
    ShowModal(Attribute(command, "Form"));
  } else if (name == "HideModal") {
    if (count > 0) {
      HideModal(Attribute(command, "Form"));
    } else {
      HideTopModal();
    }
  } else if (name == "HideModalList") {
    if (count == 0) HideModalList();
  } else if (name == "ChangeModal") {
    if (count >= 2) {
      ChangeModal(Attribute(command, "HideForm"), Attribute(command, "ShowForm"));
    } else if (count == 1) {
      ChangeTopModal(Attribute(command, "ShowForm"));
    }
  } else if (name == "ExecMethod") {
    const TZanParserAttribute* exec = command.GetAttributeByName("Exec");
    if (exec != nullptr && exec->Value() == "True") return;
    const std::string method = Attribute(command, "Method");
    command.AddAttribute("Exec", "True");
    CallMethodByName(MainForm, method);
  } else if (name == "SetProp") {
    SetObjectProperty(Attribute(command, "Object"), Attribute(command, "Prop"), Attribute(command, "Value"));
  }
}

void TZanInterfaceEngine::CallMethodByName(const TZanHandlerTable* mainForm, const std::string& name) {
  const std::string_view key = std::string_view(name).substr(0, TZanHandlerTable::MaxNameLength);
  const TZanHandler* handler = mainForm != nullptr ? mainForm->Find(key) : nullptr;
  if (handler == nullptr) {
    LogEngine().AddHint(name + " - not found!");
    return;
  }
  (*handler)();
}
