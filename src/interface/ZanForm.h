// TZanForm, a window of the interface: it draws its child widgets above its picture, hands them
// input and ticks, keeps their tab order, can be dragged by its head line and plays an opening
// and a closing effect. TZanTabForm is one page of a group of which one is visible at a time.
// Children and tab entries are not owned: the engine owns every widget.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/Geometry.h"
#include "interface/ZanInterfaceObject.h"
#include "platform/Tick.h"

class TZanForm : public TZanInterfaceObject {
public:
  // Deeper nesting of forms in forms is refused when children are collected.
  static constexpr int32_t MaxNesting = 32;

  static const TZanClassInfo& StaticClass();
  const TZanClassInfo& ClassType() const override { return StaticClass(); }

  // The base part, then copies of Source's children, named this form's Name + the child's
  // Name; the form's own fields (effects, head line, opaque rectangle) stay.
  void Assign(const TZanObject* source) override;
  // Also rewrites the ParentName of every child, so they are still collected.
  void SetName(const std::string& value) override;
  void SetVisible(bool value) override;
  std::string GetPictureNames() const override;
  void UpdatePosition() override;
  void KeyDown(uint16_t& key, plat::TShiftState shift) override;
  // A held key sent again: it serves only what repeating means, the focused field's typing and
  // caret and a list's arrows (in the frame on top that takes it, as its down went there). A
  // button's hot key and Tab act once a press.
  void KeyRepeat(uint16_t& key, plat::TShiftState shift);
  void KeyPress(char& key) override;
  void KeyUp(uint16_t& key, plat::TShiftState shift) override;
  void MouseDown(plat::TMouseButton button, plat::TShiftState shift, int32_t x, int32_t y) override;
  void MouseMove(plat::TShiftState shift, int32_t x, int32_t y) override;
  void MouseUp(plat::TMouseButton button, plat::TShiftState shift, int32_t x, int32_t y) override;
  void MouseWheel(plat::TShiftState shift, int32_t wheelDelta, TPoint mousePos, bool& handled) override;
  // The form's own drag and every child's press, frames' children included.
  void DropPress() override;
  // The running effect, else the picture and the children.
  void Draw(const std::string& target) override;
  void ForgetObject(const TZanObject* obj) override;

  // Children := the engine's interface objects whose ParentName is this form's Name, in the
  // engine's order. A form that would contain itself or one of its own ancestors, or nest deeper
  // than MaxNesting, is left out with an error; so is any form below a parent name that several
  // objects bear. An unnamed form has no children: an empty parent name names no form.
  void CollectChildren();
  // The same from candidates: the engine's objects whose ParentName is this form's Name, in the
  // engine's order, so that a whole interface is sorted out in one pass over its objects.
  void CollectChildren(const std::vector<TZanObject*>& candidates);
  // The focusable children by TabOrder. A TabOrder outside 0 .. children count - 1 is logged
  // and the child appended; numbers left unused stay empty (nullptr) entries.
  void BuildTabOrder();
  // The children's pictures and fonts, CR LF joined, each non-empty name once.
  std::string GetChildPictureNames() const;
  std::string GetChildFontNames() const;

  // Per frame, from the engine: the opening or closing effect, then the animated children.
  void TickTransition(plat::Tick now);
  void TickObjects(plat::Tick now);
  void DrawChildren(const std::string& target);
  // The picture and every visible child, whatever effect runs: how the form below a form with
  // UseOpaqueRect is drawn.
  void DrawPlain();

  const std::string& OpeningEffectName() const { return FOpeningEffectName; }
  const std::string& ClosingEffectName() const { return FClosingEffectName; }
  // Arm the effect when the name is not empty, disarm it when empty.
  void SetOpeningEffectName(const std::string& value);
  void SetClosingEffectName(const std::string& value);
  bool OpeningRunning() const { return FOpeningRunning; }
  bool ClosingRunning() const { return FClosingRunning; }
  bool OpeningArmed() const { return FOpeningArmed; }
  bool ClosingArmed() const { return FClosingArmed; }
  bool TickedSinceShown() const { return FTickedSinceShown; }
  bool Dragging() const { return FDragging; }
  // The surface the effects show: the form's picture and children drawn at the last start.
  std::string SurfaceName() const { return Name() + "_Surface"; }

  // Four integers each followed by ";", such as "0;0;400;40;". The writers read left to right
  // and stop at the first malformed number (answering false), keeping those before it.
  std::string OpaqueRectText() const;
  bool SetOpaqueRectText(std::string_view text);
  std::string HeadLineText() const;
  bool SetHeadLineText(std::string_view text);

  // The shown frame that takes a press at (x, y) from the widgets before it, the innermost of
  // frames in frames; nullptr when the press reaches the form's own widgets.
  const TZanForm* PanelAt(int32_t x, int32_t y) const;

  // Set by a child whose hot key stops the key from reaching the later children.
  void ConsumeKey() { FKeyConsumed = true; }
  // A key press would act on this shown form: a shown child that gets the form's keys acts on
  // key (an enabled label's hot key, the focused field's typing), here or in a shown frame; Tab
  // when it moves the focus.
  bool TakesKey(uint16_t key) const override;

  bool UseOpaqueRect = false;  // the form below this one on the stack is drawn plainly
  bool ClimbOut = false;       // when false, dragging keeps the form on the screen
  TRect OpaqueRect;            // kept and given back only
  TRect HeadLine;              // relative to the form; the strip it is dragged by
  std::vector<TZanInterfaceObject*> Children;
  std::vector<TZanFocusedObject*> TabList;

private:
  void TickEffect(const std::string& effectName, bool& armed, bool& running, plat::Tick now);
  void StartEffect(IZanGraphic& graphic, const std::string& effectName, plat::Tick now, bool& running);
  // Where Tab (Shift+Tab backwards) takes the focus: from the focused entry, the first when none
  // is, to the next shown one round the tab list; To is From when there is no other.
  struct TTabStep {
    TZanFocusedObject* From = nullptr;
    TZanFocusedObject* To = nullptr;
  };
  TTabStep NextTabStep(bool backwards) const;
  void FocusNextTab(bool backwards);
  // The last (topmost) visible child form that takes key, or nullptr.
  TZanForm* TopFrameTaking(uint16_t key) const;
  // The first shown, focused child that takes key, or nullptr.
  TZanFocusedObject* FocusedTaking(uint16_t key) const;
  // Another shown focusable child to go to: Tab moves the focus.
  bool MovesFocusOnTab() const;
  // The last shown frame with a picture at (x, y), its own or a shown child's, and its index in
  // index: a press there reaches it and the children after it alone. nullptr, index untouched,
  // when there is none.
  const TZanForm* FrameOverChildrenAt(int32_t x, int32_t y, size_t& index) const;
  bool ShowsPictureAt(int32_t x, int32_t y) const;
  void StartDrag(int32_t x, int32_t y);
  void FollowPointer(int32_t x, int32_t y);
  static void StoreDragStart(const std::vector<TZanInterfaceObject*>& children, int32_t depth);
  static void MoveToDragStart(const std::vector<TZanInterfaceObject*>& children, int64_t dx, int64_t dy,
                              int32_t depth);
  bool IsAncestorOrSelf(const TZanForm* form) const;

  int32_t FDragX = 0;
  int32_t FDragY = 0;
  bool FDragging = false;
  bool FKeyConsumed = false;
  std::string FOpeningEffectName;
  bool FOpeningRunning = false;
  std::string FClosingEffectName;
  bool FClosingRunning = false;
  bool FOpeningArmed = false;
  bool FClosingArmed = false;
  bool FTickedSinceShown = false;
};

class TZanTabForm : public TZanForm {
public:
  static const TZanClassInfo& StaticClass();
  const TZanClassInfo& ClassType() const override { return StaticClass(); }

  void Assign(const TZanObject* source) override;
  // Showing hides the other pages of the group in the same parent form; tab forms play no
  // opening or closing effect.
  void SetVisible(bool value) override;

  int32_t TabGroup = 0;
};
