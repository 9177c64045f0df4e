/*
 * A form holds non-owning pointers to the child widgets whose ParentName is its name and hands
 * them key, mouse and wheel events. A frame drawn on top takes presses and keys before the widgets
 * under it. It draws its picture and children, or an opening or closing effect in their place
 * while one runs, and follows the pointer with all its descendants when dragged by its HeadLine
 * box. CollectChildren has to run before BuildTabOrder, which builds TabList from Children.
 * SetVisible arms the transitions that TickTransition starts and ends.
 */
#include "interface/ZanForm.h"

#include <algorithm>

#include "core/Numbers.h"
#include "core/ZanLogEngine.h"
#include "graphics/ZanGraphicInterface.h"
#include "interface/InterfaceInternal.h"
#include "interface/ZanInterfaceClasses.h"
#include "interface/ZanInterfaceEngine.h"

namespace {

using ZanInterfaceDetail::AddUniqueLines;
using ZanInterfaceDetail::JoinLines;
using ZanInterfaceDetail::TextProp;
using ZanInterfaceDetail::Wrap;
using F = TZanForm;

// {1, 2, 3, 4} gives "1;2;3;4;", the form that ReadRectText reads back.
std::string RectText(const TRect& r) {
  return IntToStr(r.Left) + ";" + IntToStr(r.Top) + ";" + IntToStr(r.Right) + ";" + IntToStr(r.Bottom) + ";";
}

// Each ";" ends a number; the first four are left, top, right, bottom and the rest is ignored.
bool ReadRectText(std::string_view text, TRect& rect) {
  // Fields are filled in order: "5;6;" sets Left 5 and Top 6 and leaves Right and Bottom as they
  // were, still returning true. Text after the last ";" is never read.
  int32_t* const fields[] = {&rect.Left, &rect.Top, &rect.Right, &rect.Bottom};
  size_t start = 0;
  size_t read = 0;
  for (size_t i = 0; i < text.size() && read < std::size(fields); ++i) {
    if (text[i] != ';') continue;
    const std::optional<int32_t> value = ZanInterfaceDetail::DecimalOf(text.substr(start, i - start));
    if (!value) return false;
    *fields[read++] = *value;
    start = i + 1;
  }
  return true;
}

void ForEachChildHook(const std::vector<TZanInterfaceObject*>& children, TZanChildHooks::TTick TZanChildHooks::*pass,
                      plat::Tick now) {
  // By index: a tick may change the list.
  for (size_t i = 0; i < children.size(); ++i) {
    TZanInterfaceObject* child = children[i];
    // Null when the child's class registers no hooks; a set of hooks may also leave this pass
    // empty.
    const TZanChildHooks* hooks = ChildHooksOf(child->ClassType());
    if (hooks != nullptr && hooks->*pass) (hooks->*pass)(*child, now);
  }
}

// A shown child that its form hands keys to: a label (for its hot keys), the focused widget and
// a frame.
bool GetsFormKeys(const TZanInterfaceObject& child) {
  // Hidden children never get form keys, whatever their kind.
  if (!child.Visible()) return false;
  const TZanChildHooks* hooks = ChildHooksOf(child.ClassType());
  const auto* focused = dynamic_cast<const TZanFocusedObject*>(&child);
  return (hooks != nullptr && hooks->TakesFormKeys) || (focused != nullptr && focused->Focused()) ||
         dynamic_cast<const TZanForm*>(&child) != nullptr;
}

// One axis of a drag: where the form goes and how far its children move with it.
struct TDragAxis {
  int64_t Position = 0;
  int64_t Offset = 0;
};

TDragAxis FollowAxis(int32_t dragPointer, int32_t pointer, int32_t start, int32_t current, int32_t size,
                     int32_t screen, bool climbOut) {
  // Offset is how far the pointer has moved back from where the drag began, and the form goes to
  // start - Offset. Start 100, drag begun at 50 and pointer now at 70: Offset -20, Position 120.
  // Each clamp below keeps Position == start - Offset, so the children shift as far as the form
  // does.
  TDragAxis axis{0, int64_t{dragPointer} - pointer};
  if (climbOut) {
    // With ClimbOut the form may leave the screen, but while the pointer is at or past a screen
    // edge it keeps its current place.
    axis.Position = 0 < pointer && pointer < screen ? start - axis.Offset : current;
  } else if (start - axis.Offset < 0) {
    axis.Position = 0;
    axis.Offset = start;
  } else {
    axis.Position = start - axis.Offset;
    // Size 200 on a 300-wide screen at Position 120: 320 >= 300, so Position becomes 100 and
    // Offset becomes 100 + 200 - 300 = 0.
    if (axis.Position + size >= screen) {
      axis.Position = int64_t{screen} - size;
      axis.Offset = int64_t{start} + size - screen;
    }
  }
  return axis;
}

}  // namespace

// OpaqueRect and HeadLine are stored as text through RectText and ReadRectText.
const TZanClassInfo& TZanForm::StaticClass() {
  using K = TZanPropKind;
  static const TZanClassInfo info("TZanForm", &TZanInterfaceObject::StaticClass(), &CreateZanObject<TZanForm>,
                                  {
                                      Prop<F>("UseOpaqueRect", K::Boolean, &F::UseOpaqueRect),
                                      Prop<F>("ClimbOut", K::Boolean, &F::ClimbOut),
                                      Prop<F>("OpeningEffectName", K::String, &F::OpeningEffectName,
                                              &F::SetOpeningEffectName),
                                      Prop<F>("ClosingEffectName", K::String, &F::ClosingEffectName,
                                              &F::SetClosingEffectName),
                                      TextProp<F>("OpaqueRect", &F::OpaqueRectText, &F::SetOpaqueRectText),
                                      TextProp<F>("HeadLine", &F::HeadLineText, &F::SetHeadLineText),
                                  });
  return info;
}

void TZanForm::Assign(const TZanObject* source) {
  TZanInterfaceObject::Assign(source);
  const auto* from = dynamic_cast<const TZanForm*>(source);
  TZanEngine* engine = TZanObject::GetEngine();
  if (from == nullptr || from == this || engine == nullptr) return;
  // Children only points into engine->Objects, so clearing it drops no objects. Each copy is a new
  // engine object named this form's name plus the source child's name, with this form as parent.
  Children.clear();
  // The loop walks a copy of the source's list, which stays fixed while objects are added to the
  // engine.
  const std::vector<TZanInterfaceObject*> sourceChildren = from->Children;
  for (const TZanInterfaceObject* child : sourceChildren) {
    const int32_t index = engine->AddObject(Name() + child->Name(), Name(), child->ClassType().ClassName());
    auto* copy = index < 0 ? nullptr : dynamic_cast<TZanInterfaceObject*>(engine->Objects[index].get());
    // A child that cannot be added, or that is not a widget, is left out of the copy.
    if (copy == nullptr) continue;
    copy->Assign(child);
    Children.push_back(copy);
  }
  engine->SetParents();
}

void TZanForm::SetName(const std::string& value) {
  TZanInterfaceObject::SetName(value);
  // Children are found by ParentName, so a rename carries them along and a later CollectChildren
  // still finds them.
  for (TZanInterfaceObject* child : Children) child->ParentName = Name();
}

void TZanForm::SetVisible(bool value) {
  TZanInterfaceObject::SetVisible(value);
  TZanInterfaceEngine* engine = GetEngine();
  // Each effect is armed for the transition after this one: showing arms the closing effect for
  // the next hide, and hiding arms the opening effect for the next show.
  if (value) {
    FTickedSinceShown = false;
    if (!FClosingEffectName.empty()) {
      FClosingArmed = true;
      FClosingRunning = false;
      if (engine != nullptr) engine->SetTransitionForm(this, true);
    }
    return;
  }
  if (!FOpeningEffectName.empty()) {
    FOpeningArmed = true;
    FOpeningRunning = false;
    if (engine != nullptr) engine->SetTransitionForm(this, false);
  }
  // Only on hide do children whose class has a ResetAtHide hook get reset, hidden children
  // included.
  for (size_t i = 0; i < Children.size(); ++i) {
    const TZanChildHooks* hooks = ChildHooksOf(Children[i]->ClassType());
    if (hooks != nullptr && hooks->ResetAtHide) hooks->ResetAtHide(*Children[i]);
  }
}

std::string TZanForm::GetPictureNames() const {
  std::vector<std::string> names;
  // The form's own picture comes first, then each child's names, with repeats merged by
  // AddUniqueLines.
  AddUniqueLines(names, Picture());
  AddUniqueLines(names, GetChildPictureNames());
  return JoinLines(names);
}

void TZanForm::UpdatePosition() {
  TZanInterfaceObject::UpdatePosition();
  for (size_t i = 0; i < Children.size(); ++i) Children[i]->Refresh();
}

bool TZanForm::TakesKey(uint16_t key) const {
  if (!Visible()) return false;
  // Tab counts as taken only when it would move the focus to another shown field.
  if (key == plat::VkTab) return MovesFocusOnTab();
  return std::any_of(Children.begin(), Children.end(),
                     [key](const TZanInterfaceObject* child) { return GetsFormKeys(*child) && child->TakesKey(key); });
}

bool TZanForm::MovesFocusOnTab() const {
  // From and To differ only when a shown tab entry other than the current one exists.
  const TTabStep step = NextTabStep(false);
  return step.To != step.From;
}

TZanForm* TZanForm::TopFrameTaking(uint16_t key) const {
  // Searched from the last child back, so the frame drawn last, on top, wins.
  for (size_t i = Children.size(); i-- > 0;) {
    auto* frame = dynamic_cast<TZanForm*>(Children[i]);
    if (frame != nullptr && frame->TakesKey(key)) return frame;
  }
  return nullptr;
}

TZanFocusedObject* TZanForm::FocusedTaking(uint16_t key) const {
  for (TZanInterfaceObject* child : Children) {
    auto* focused = dynamic_cast<TZanFocusedObject*>(child);
    if (focused != nullptr && focused->Visible() && focused->Focused() && focused->TakesKey(key)) return focused;
  }
  return nullptr;
}

void TZanForm::KeyDown(uint16_t& key, plat::TShiftState shift) {
  if (key == plat::VkTab) {
    // Tab belongs to the form itself: Shift steps backwards, and no child ever sees a Tab press.
    if (!TabList.empty()) FocusNextTab(shift.Contains(plat::ssShift));
    return;
  }
  // A frame drawn over the form's own widgets (a notice inside a screen) stands on top of them:
  // when it takes the key, the key is its alone, as it would be a window's on the modal stack.
  if (TZanForm* frame = TopFrameTaking(key)) {
    frame->KeyDown(key, shift);
    return;
  }
  // A key the focused field acts on (a letter typed, Enter breaking a memo's line) is typed,
  // not also a press of the button whose hot key it is.
  if (TZanFocusedObject* focused = FocusedTaking(key)) {
    focused->KeyDown(key, shift);
    return;
  }
  for (size_t i = 0; i < Children.size(); ++i) {
    // A child before this one took the key for itself.
    if (FKeyConsumed) {
      FKeyConsumed = false;
      return;
    }
    TZanInterfaceObject* child = Children[i];
    if (GetsFormKeys(*child)) child->KeyDown(key, shift);
  }
  // Cleared even when no later child checked it, so the next key starts unconsumed.
  FKeyConsumed = false;
}

void TZanForm::KeyRepeat(uint16_t& key, plat::TShiftState shift) {
  // Repeats reach only the top frame or the focused field, passed on as KeyDown; hot-key labels
  // and other children get none.
  if (key == plat::VkTab) return;
  if (TZanForm* frame = TopFrameTaking(key)) {
    frame->KeyRepeat(key, shift);
    return;
  }
  if (TZanFocusedObject* focused = FocusedTaking(key)) focused->KeyDown(key, shift);
}

// A hidden field is typed into no more than it is seen.
void TZanForm::KeyPress(char& key) {
  for (size_t i = 0; i < Children.size(); ++i) {
    if (Children[i]->Visible()) Children[i]->KeyPress(key);
  }
}

void TZanForm::KeyUp(uint16_t& key, plat::TShiftState shift) {
  for (size_t i = 0; i < Children.size(); ++i) {
    if (Children[i]->Visible()) Children[i]->KeyUp(key, shift);
  }
}

void TZanForm::MouseDown(plat::TMouseButton button, plat::TShiftState shift, int32_t x, int32_t y) {
  const int64_t left = AbsLeft();
  const int64_t top = AbsTop();
  // Only a left press strictly inside HeadLine, taken relative to the form's absolute corner,
  // starts a drag; the press still goes on to the children.
  if (button == plat::TMouseButton::mbLeft && left + HeadLine.Left < x && x < left + HeadLine.Right &&
      top + HeadLine.Top < y && y < top + HeadLine.Bottom) {
    StartDrag(x, y);
  }
  size_t first = 0;
  // first stays 0 when no frame covers the point. If the frame at index 3 does, children 0..2 get
  // nothing, and the frame and those after it get the press.
  FrameOverChildrenAt(x, y, first);
  for (size_t i = first; i < Children.size(); ++i) {
    if (Children[i]->Visible()) Children[i]->MouseDown(button, shift, x, y);
  }
}

// Children are drawn in order, so a frame shown over the widgets before it hides them where it
// shows something: a press there is the frame's, as a window's is over the window below (the
// score table under the notice that the service cannot be reached is not scrolled through it).
const TZanForm* TZanForm::FrameOverChildrenAt(int32_t x, int32_t y, size_t& index) const {
  // Searched from the last child back so that the topmost covering frame is found.
  for (size_t i = Children.size(); i-- > 0;) {
    const auto* frame = dynamic_cast<const TZanForm*>(Children[i]);
    if (frame != nullptr && frame->Visible() && frame->ShowsPictureAt(x, y)) {
      index = i;
      return frame;
    }
  }
  return nullptr;
}

const TZanForm* TZanForm::PanelAt(int32_t x, int32_t y) const {
  size_t index = 0;
  const TZanForm* frame = FrameOverChildrenAt(x, y, index);
  if (frame == nullptr) return nullptr;
  // Descends through nested frames and returns the deepest one that covers the point, or null when
  // none does.
  const TZanForm* inner = frame->PanelAt(x, y);
  return inner != nullptr ? inner : frame;
}

// Its own picture or a shown child's covers the point. A frame without a picture only places
// its children: between them the widgets under it still take presses.
bool TZanForm::ShowsPictureAt(int32_t x, int32_t y) const {
  if (!Picture().empty() && Contains(x, y)) return true;
  return std::any_of(Children.begin(), Children.end(), [x, y](const TZanInterfaceObject* child) {
    if (!child->Visible()) return false;
    if (const auto* frame = dynamic_cast<const TZanForm*>(child)) return frame->ShowsPictureAt(x, y);
    return !child->Picture().empty() && child->Contains(x, y);
  });
}

void TZanForm::MouseMove(plat::TShiftState shift, int32_t x, int32_t y) {
  // While dragging with the left button held, moves drive only the drag and do not reach the
  // children.
  if (FDragging && shift.Contains(plat::ssLeft)) {
    FollowPointer(x, y);
    return;
  }
  for (size_t i = 0; i < Children.size(); ++i) {
    if (Children[i]->Visible()) Children[i]->MouseMove(shift, x, y);
  }
}

void TZanForm::MouseUp(plat::TMouseButton button, plat::TShiftState shift, int32_t x, int32_t y) {
  // Any button's release ends a drag before the children see it.
  FDragging = false;
  for (size_t i = 0; i < Children.size(); ++i) {
    if (Children[i]->Visible()) Children[i]->MouseUp(button, shift, x, y);
  }
}

void TZanForm::DropPress() {
  FDragging = false;
  // Every child is told, hidden ones too.
  for (size_t i = 0; i < Children.size(); ++i) Children[i]->DropPress();
}

void TZanForm::MouseWheel(plat::TShiftState shift, int32_t wheelDelta, TPoint mousePos, bool& handled) {
  for (size_t i = 0; i < Children.size(); ++i) {
    if (Children[i]->Visible()) Children[i]->MouseWheel(shift, wheelDelta, mousePos, handled);
  }
}

void TZanForm::Draw(const std::string& target) {
  IZanGraphic* graphic = Graphic();
  const int32_t centreX = Wrap(int64_t{AbsLeft()} + Width() / 2);
  const int32_t centreY = Wrap(int64_t{AbsTop()} + Height() / 2);
  if (FOpeningRunning && graphic != nullptr) graphic->DrawEffect(FOpeningEffectName, centreX, centreY);
  if (FClosingRunning && graphic != nullptr) graphic->DrawEffect(FClosingEffectName, centreX, centreY);
  // While either effect runs, the effect stands in for the form: neither its picture nor its
  // children are drawn.
  if (FOpeningRunning || FClosingRunning) return;
  TZanInterfaceObject::Draw(target);
  DrawChildren(target);
}

void TZanForm::ForgetObject(const TZanObject* obj) {
  TZanInterfaceObject::ForgetObject(obj);
  // std::erase removes every entry of the pointer from Children.
  std::erase(Children, obj);
  // The entry stays as a gap, so the other entries keep their TabOrder as index.
  for (TZanFocusedObject*& entry : TabList) {
    if (entry == obj) entry = nullptr;
  }
}

bool TZanForm::IsAncestorOrSelf(const TZanForm* form) const {
  const TZanEngine* engine = TZanObject::GetEngine();
  const TZanForm* current = this;
  // Walks up the ParentName chain from this form. Reaching form, a chain too deep or an ambiguous
  // name gives true; an empty parent name, no engine, or a parent that is missing or not a form
  // ends the walk with false.
  for (int32_t depth = 0; current != nullptr; ++depth) {
    // A chain deeper than the limit counts as one that comes back.
    if (current == form || depth > MaxNesting) return true;
    // An empty parent name ends the chain: it names no form, however many objects are unnamed.
    if (engine == nullptr || current->ParentName.empty()) return false;
    // Children are collected by name, so every object bearing a repeated name is a parent, not
    // only the first: such a chain cannot be followed and counts as one that comes back too.
    if (engine->NameCount(current->ParentName) > 1) return true;
    current = dynamic_cast<const TZanForm*>(engine->GetObjectByName(current->ParentName));
  }
  return false;
}

void TZanForm::CollectChildren() {
  std::vector<TZanObject*> candidates;
  if (const TZanEngine* engine = TZanObject::GetEngine()) {
    for (const std::unique_ptr<TZanObject>& obj : engine->Objects) {
      // Candidates keep the engine's object order, which becomes the child order and so the
      // drawing order.
      if (obj->ParentName == Name()) candidates.push_back(obj.get());
    }
  }
  CollectChildren(candidates);
}

void TZanForm::CollectChildren(const std::vector<TZanObject*>& candidates) {
  Children.clear();
  // The objects without a parent name have no parent: an unnamed form is not theirs.
  if (Name().empty()) return;
  for (TZanObject* obj : candidates) {
    // Checked again here, so this overload takes any list of candidates.
    if (obj->ParentName != Name()) continue;
    // String tables and fonts may name a form as parent; they are no children.
    auto* widget = dynamic_cast<TZanInterfaceObject*>(obj);
    if (widget == nullptr) continue;
    const auto* form = dynamic_cast<const TZanForm*>(widget);
    // With A's parent B and B's parent A, B collecting A walks up from B, reaches A and refuses
    // it, which keeps a cycle out of Children.
    if (form != nullptr && IsAncestorOrSelf(form)) {
      LogEngine().AddError("TZanForm.CollectChildren(" + Name() + ") - " + form->Name() +
                           " would contain itself or nest too deep!");
      continue;
    }
    Children.push_back(widget);
  }
}

void TZanForm::BuildTabOrder() {
  TabList.clear();
  std::vector<TZanFocusedObject*> misplaced;
  const auto count = static_cast<int32_t>(Children.size());
  for (TZanInterfaceObject* child : Children) {
    auto* focused = dynamic_cast<TZanFocusedObject*>(child);
    if (focused == nullptr) continue;
    const int32_t order = focused->TabOrder();
    // With 5 children, orders 0, 2 and 7 give TabList [a, null, b]; the third child is logged as
    // outside 0..4, gets TabOrder 3 and is appended at index 3.
    if (order < 0 || order >= count) {
      misplaced.push_back(focused);
      continue;
    }
    // Padding with nullptr leaves a gap for each order not yet seen.
    if (static_cast<int32_t>(TabList.size()) <= order) TabList.resize(static_cast<size_t>(order) + 1, nullptr);
    TabList[static_cast<size_t>(order)] = focused;
  }
  for (TZanFocusedObject* focused : misplaced) {
    LogEngine().AddWarning("TZanForm.BuildTabOrder(" + Name() + ") - " + focused->Name() + " has the TabOrder " +
                           IntToStr(focused->TabOrder()) + " outside 0.." + IntToStr(count - 1) + "!");
    focused->StoreTabOrder(static_cast<int32_t>(TabList.size()));
    TabList.push_back(focused);
  }
}

std::string TZanForm::GetChildPictureNames() const {
  std::vector<std::string> names;
  for (const TZanInterfaceObject* child : Children) AddUniqueLines(names, child->GetPictureNames());
  return JoinLines(names);
}

std::string TZanForm::GetChildFontNames() const {
  std::vector<std::string> names;
  for (const TZanInterfaceObject* child : Children) AddUniqueLines(names, child->GetFontNames());
  return JoinLines(names);
}

void TZanForm::TickTransition(plat::Tick now) {
  if (Visible()) {
    // A shown form runs its opening effect and a hidden one its closing effect.
    TickEffect(FOpeningEffectName, FOpeningArmed, FOpeningRunning, now);
  } else {
    TickEffect(FClosingEffectName, FClosingArmed, FClosingRunning, now);
  }
  FTickedSinceShown = true;
}

void TZanForm::TickEffect(const std::string& effectName, bool& armed, bool& running, plat::Tick now) {
  IZanGraphic* graphic = Graphic();
  if (graphic == nullptr) return;
  // An armed effect that is not running starts here. UpdateEffect returning true marks it
  // finished, which disarms and stops it.
  if (armed && !running) StartEffect(*graphic, effectName, now, running);
  if (!graphic->UpdateEffect(effectName, now)) return;
  armed = false;
  running = false;
  // Only this form's own transition ends here: a form of the stack whose effect finished long
  // ago reports finished on every tick.
  TZanInterfaceEngine* engine = GetEngine();
  if (engine != nullptr && engine->TransitionForm() == this) engine->SetTransitionForm(nullptr, false);
}

void TZanForm::StartEffect(IZanGraphic& graphic, const std::string& effectName, plat::Tick now, bool& running) {
  const std::string surface = SurfaceName();
  // The picture and the children are first rendered into the form's own surface, which then
  // becomes the effect's "Picture" resource, so the effect animates what the form would show.
  graphic.DrawWithAlpha(Picture(), surface, 0, 0, PictureAlpha(), 0, 0);
  DrawChildren(surface);
  graphic.ReStartEffect(effectName, now);
  graphic.SetResourceForEffect(effectName, "Picture", "%Picture;" + surface);
  running = true;
}

void TZanForm::TickObjects(plat::Tick now) {
  ForEachChildHook(Children, &TZanChildHooks::TickFirst, now);
  // Two full passes: every child's TickFirst runs before any child's TickSecond.
  ForEachChildHook(Children, &TZanChildHooks::TickSecond, now);
}

void TZanForm::DrawChildren(const std::string& target) {
  // A nested frame follows its parent form's effect names, because it is drawn into that form's
  // surface.
  const TZanForm* effectOwner = ParentForm() != nullptr ? ParentForm() : this;
  // Drawn into an effect surface, children stand at their own Left and Top.
  const bool intoSurface = !target.empty() && (!effectOwner->FOpeningEffectName.empty() ||
                                                !effectOwner->FClosingEffectName.empty());
  for (size_t i = 0; i < Children.size(); ++i) {
    TZanInterfaceObject* child = Children[i];
    // Hidden children are skipped unless their class hooks ask to be drawn while hidden.
    if (!child->Visible()) {
      const TZanChildHooks* hooks = ChildHooksOf(child->ClassType());
      if (hooks == nullptr || !hooks->DrawnWhileHidden) continue;
    }
    if (!intoSurface) {
      child->Draw(target);
      continue;
    }
    const int32_t absLeft = child->AbsLeft();
    const int32_t absTop = child->AbsTop();
    // The child is moved to its relative place only for this draw and put back after, so its
    // screen position is unchanged.
    child->SetAbsolutePosition(child->Left(), child->Top());
    child->Draw(target);
    child->SetAbsolutePosition(absLeft, absTop);
  }
}

void TZanForm::DrawPlain() {
  // Draws to the default target with no effects, and only shown children, whatever their hooks.
  TZanInterfaceObject::Draw({});
  for (size_t i = 0; i < Children.size(); ++i) {
    if (Children[i]->Visible()) Children[i]->Draw({});
  }
}

void TZanForm::SetOpeningEffectName(const std::string& value) {
  FOpeningEffectName = value;
  // Setting a name arms the effect, and clearing it disarms it.
  FOpeningArmed = !value.empty();
}

void TZanForm::SetClosingEffectName(const std::string& value) {
  FClosingEffectName = value;
  FClosingArmed = !value.empty();
}

std::string TZanForm::OpaqueRectText() const { return RectText(OpaqueRect); }

bool TZanForm::SetOpaqueRectText(std::string_view text) { return ReadRectText(text, OpaqueRect); }

std::string TZanForm::HeadLineText() const { return RectText(HeadLine); }

bool TZanForm::SetHeadLineText(std::string_view text) { return ReadRectText(text, HeadLine); }

TZanForm::TTabStep TZanForm::NextTabStep(bool backwards) const {
  std::vector<TZanFocusedObject*> entries;
  for (TZanFocusedObject* entry : TabList) {
    if (entry != nullptr) entries.push_back(entry);
  }
  if (entries.empty()) return {};
  const auto focused = std::find_if(entries.begin(), entries.end(), [](auto* e) { return e->Focused(); });
  // With no field focused, stepping starts from the first entry.
  const size_t current = focused == entries.end() ? 0 : static_cast<size_t>(focused - entries.begin());
  const size_t count = entries.size();
  // A hidden field is stepped over: the focus would go where the player cannot see or type.
  for (size_t step = 1; step < count; ++step) {
    // With 4 entries and current 0, stepping backwards tries (0 + 4 - 1) % 4 = 3 first, then 2,
    // then 1.
    const size_t next = backwards ? (current + count - step) % count : (current + step) % count;
    if (entries[next]->Visible()) return {entries[current], entries[next]};
  }
  // No other shown field exists: From == To means no move.
  return {entries[current], entries[current]};
}

void TZanForm::FocusNextTab(bool backwards) {
  const TTabStep step = NextTabStep(backwards);
  if (step.To == step.From) return;
  // The new field gets the focus before the old one loses it.
  step.To->SetFocused(true);
  step.From->SetFocused(false);
}

void TZanForm::StartDrag(int32_t x, int32_t y) {
  FDragging = true;
  FDragX = x;
  FDragY = y;
  // The form's start is its Left and Top, and each descendant's start is its absolute position:
  // FollowPointer shifts both by the same offsets.
  DragStartLeft = Left();
  DragStartTop = Top();
  StoreDragStart(Children, 0);
}

void TZanForm::StoreDragStart(const std::vector<TZanInterfaceObject*>& children, int32_t depth) {
  for (TZanInterfaceObject* child : children) {
    child->DragStartLeft = child->AbsLeft();
    child->DragStartTop = child->AbsTop();
    // Recursion stops at MaxNesting, the limit IsAncestorOrSelf also uses.
    if (const auto* form = dynamic_cast<const TZanForm*>(child); form != nullptr && depth < MaxNesting) {
      StoreDragStart(form->Children, depth + 1);
    }
  }
}

void TZanForm::MoveToDragStart(const std::vector<TZanInterfaceObject*>& children, int64_t dx, int64_t dy,
                               int32_t depth) {
  for (TZanInterfaceObject* child : children) {
    child->SetAbsolutePosition(Wrap(child->DragStartLeft - dx), Wrap(child->DragStartTop - dy));
    if (const auto* form = dynamic_cast<const TZanForm*>(child); form != nullptr && depth < MaxNesting) {
      MoveToDragStart(form->Children, dx, dy, depth + 1);
    }
  }
}

void TZanForm::FollowPointer(int32_t x, int32_t y) {
  const TZanInterfaceEngine* engine = GetEngine();
  // Without an engine the screen is taken to be 800 by 600.
  const int32_t screenWidth = engine != nullptr ? engine->ScreenWidth : 800;
  const int32_t screenHeight = engine != nullptr ? engine->ScreenHeight : 600;
  // An aligned axis does not follow the pointer: offset 0, position kept.
  TDragAxis horizontal{Left(), 0};
  TDragAxis vertical{Top(), 0};
  if (HAlign() == THAlignType::haNone) {
    horizontal = FollowAxis(FDragX, x, DragStartLeft, Left(), Width(), screenWidth, ClimbOut);
  }
  if (VAlign() == TVAlignType::vaNone) {
    vertical = FollowAxis(FDragY, y, DragStartTop, Top(), Height(), screenHeight, ClimbOut);
  }
  MoveTo(Wrap(horizontal.Position), Wrap(vertical.Position));
  // Descendants move only while the pointer is strictly inside the screen, while the form is moved
  // in any case.
  if (0 < x && x < screenWidth && 0 < y && y < screenHeight) {
    MoveToDragStart(Children, horizontal.Offset, vertical.Offset, 0);
  }
}

const TZanClassInfo& TZanTabForm::StaticClass() {
  static const TZanClassInfo info(
      "TZanTabForm", &TZanForm::StaticClass(), &CreateZanObject<TZanTabForm>,
      {Prop<TZanTabForm>("TabGroup", TZanPropKind::Integer, &TZanTabForm::TabGroup)});
  return info;
}

void TZanTabForm::Assign(const TZanObject* source) {
  TZanForm::Assign(source);
  if (const auto* from = dynamic_cast<const TZanTabForm*>(source)) TabGroup = from->TabGroup;
}

void TZanTabForm::SetVisible(bool value) {
  // Showing hides every tab form of this group among the parent's children, this one included,
  // before this one is stored visible. StoreVisible is used instead of SetVisible, so the siblings
  // neither run this method again nor arm any effect.
  if (value) {
    if (TZanForm* parent = ParentForm()) {
      for (TZanInterfaceObject* child : parent->Children) {
        if (child->IsClass(StaticClass()) && static_cast<TZanTabForm*>(child)->TabGroup == TabGroup) {
          static_cast<TZanTabForm*>(child)->StoreVisible(false);
        }
      }
    }
  }
  // This override never calls TZanForm::SetVisible, so a tab form arms no transition and resets no
  // children when shown or hidden.
  StoreVisible(value);
  if (TZanInterfaceEngine* engine = GetEngine()) engine->MarkHoverStale();
}
