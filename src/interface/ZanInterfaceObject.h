// TZanInterfaceObject, the base of every widget (a placed rectangle with a picture, alignment
// rules, event scripts and hot keys), and TZanFocusedObject, the base of the widgets that take
// typed keys. Widgets are owned by their engine's object list (TZanInterfaceEngine).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/Geometry.h"
#include "core/ZanBaseClasses.h"
#include "platform/Input.h"

class IZanGraphic;
class TZanForm;
class TZanInterfaceEngine;

enum class TAutoSizeType : uint8_t { asNone, asPicture, asCaption };
enum class TPictureHAlignType : uint8_t { phaLeft, phaCenter, phaRight };
enum class TPictureVAlignType : uint8_t { pvaTop, pvaCenter, pvaBottom };
enum class THAlignType : uint8_t { haNone, haLeft, haCenter, haRight, haJustify };
enum class TVAlignType : uint8_t { vaNone, vaTop, vaCenter, vaBottom, vaJustify };

// The events a widget can raise, in the order of their published On and Sound texts.
enum class TZanEvent : uint8_t { KeyDown, KeyPress, KeyUp, MouseDown, MouseMove, MouseUp, MouseWheel };
constexpr size_t ZanEventCount = 7;

struct THotKey {
  uint16_t Key = 0;  // virtual key code; 0 means any key
  bool Stop = false;
  friend bool operator==(const THotKey&, const THotKey&) = default;
};
using THotKeys = std::vector<THotKey>;

// The virtual slots are the contract through which forms and the form manager lay widgets out,
// draw them and route input to them; the writers of Left, Top, Width, Height, Picture, AutoSize
// and Visible are among them, so a subclass changes what setting those properties does.
// Coordinates are those of the 800 x 600 logical screen; bounds include their right and bottom
// edge, hit tests leave them out.
class TZanInterfaceObject : public TZanObject {
public:
  TZanInterfaceObject() = default;

  static const TZanClassInfo& StaticClass();
  const TZanClassInfo& ClassType() const override { return StaticClass(); }

  // Copies placement, picture, alignment, visibility and the On and Sound texts of an
  // interface object; names, Style, the picture shift and size, OnDblClick, OnMouseGetOut and
  // the hot keys stay.
  void Assign(const TZanObject* source) override;

  // The owning engine when it is a form manager, else nullptr; TZanObject::SetEngine sets it.
  TZanInterfaceEngine* GetEngine() const;
  // The engine's drawing interface; nullptr when there is none.
  IZanGraphic* Graphic() const;
  // The parent when it is a form (every widget's parent is, once parents are resolved).
  TZanForm* ParentForm() const;

  virtual void SetLeft(int32_t value);
  virtual void SetTop(int32_t value);
  virtual void SetWidth(int32_t value);
  virtual void SetHeight(int32_t value);
  virtual void SetPicture(const std::string& value);
  virtual void PlacePicture();
  virtual void SetAutoSize(TAutoSizeType value);
  virtual void SetVisible(bool value);
  // Names joined with CR LF.
  virtual std::string GetPictureNames() const;
  virtual std::string GetFontNames() const;
  virtual void SizeToPicture();
  virtual void UpdatePosition();
  virtual void Refresh();
  virtual void KeyDown(uint16_t& key, plat::TShiftState shift);
  // Whether KeyDown would act on key as the widget stands now; a key one widget acts on is that
  // widget's alone. Nothing by default.
  virtual bool TakesKey(uint16_t key) const;
  // key is one Windows-1251 byte, control characters included.
  virtual void KeyPress(char& key);
  virtual void KeyUp(uint16_t& key, plat::TShiftState shift);
  virtual void MouseDown(plat::TMouseButton button, plat::TShiftState shift, int32_t x, int32_t y);
  virtual void MouseMove(plat::TShiftState shift, int32_t x, int32_t y);
  virtual void MouseUp(plat::TMouseButton button, plat::TShiftState shift, int32_t x, int32_t y);
  virtual void MouseWheel(plat::TShiftState shift, int32_t wheelDelta, TPoint mousePos, bool& handled);
  // Draws Picture onto target ("" is the drawing interface's default); does not look at Visible.
  virtual void Draw(const std::string& target);
  // The gesture under way ends without its release: a press, a drag or a pressed look is let
  // go, so no later release finishes it. Hiding or greying a widget drops its press; so do a
  // window's closing or covering for every widget in it, and the next press. Nothing by default.
  virtual void DropPress();
  // obj is about to be freed: drop every reference to it. Widgets that keep references to other
  // objects (sources, owners, links) override it and call the inherited one.
  virtual void ForgetObject(const TZanObject* obj);

  // Moves along the axes alignment leaves free, then UpdatePosition.
  void MoveTo(int32_t x, int32_t y);
  void AlignInParent();
  // Whether (x, y) lies inside the widget, right and bottom edges excluded.
  bool Contains(int32_t x, int32_t y) const;

  int32_t Left() const { return FLeft; }
  int32_t Top() const { return FTop; }
  int32_t Width() const { return FWidth; }
  int32_t Height() const { return FHeight; }
  int32_t AbsLeft() const { return FAbsLeft; }
  int32_t AbsTop() const { return FAbsTop; }
  const TRect& Bounds() const { return FBounds; }
  // Forms move their children's absolute position while dragged and while drawing them into
  // their effect surface; the bounds follow.
  void SetAbsolutePosition(int32_t absLeft, int32_t absTop);

  TAutoSizeType AutoSize() const { return FAutoSize; }
  const std::string& Picture() const { return FPicture; }
  TPictureHAlignType PictureHAlign() const { return FPictureHAlign; }
  TPictureVAlignType PictureVAlign() const { return FPictureVAlign; }
  void SetPictureHAlign(TPictureHAlignType value);
  void SetPictureVAlign(TPictureVAlignType value);
  int32_t PictureShiftLeft() const { return FPictureShiftLeft; }
  int32_t PictureShiftTop() const { return FPictureShiftTop; }
  void SetPictureShiftLeft(int32_t value);
  void SetPictureShiftTop(int32_t value);
  // Where the picture's top-left corner lies relative to the absolute position.
  int32_t PictureLeft() const { return FPictureLeft; }
  int32_t PictureTop() const { return FPictureTop; }
  // The size of Picture as last looked up; 0 x 0 for a missing picture.
  int32_t PictureWidth() const { return FPictureWidth; }
  int32_t PictureHeight() const { return FPictureHeight; }
  uint8_t PictureAlpha() const { return FPictureAlpha; }  // 255 is opaque
  void SetPictureAlpha(uint8_t value) { FPictureAlpha = value; }

  THAlignType HAlign() const { return FHAlign; }
  TVAlignType VAlign() const { return FVAlign; }
  void SetHAlign(THAlignType value);
  void SetVAlign(TVAlignType value);
  int32_t ShiftLeft() const { return FShiftLeft; }
  int32_t ShiftTop() const { return FShiftTop; }
  void SetShiftLeft(int32_t value);
  void SetShiftTop(int32_t value);
  bool Visible() const { return FVisible; }
  bool MouseOver() const { return FMouseOver; }

  const THotKeys& HotKeys() const { return FHotKeys; }
  // Entries of a decimal key code each followed by ";" (Stop) or "," such as "13;27,". Text
  // after the last separator is ignored. False for an entry that is no key code: the entries
  // before it stay.
  bool SetOnMouseUpHotKey(std::string_view text);
  std::string OnMouseUpHotKey() const;

  // Queues the script of the event with the engine, the Sound text first as a PlaySound
  // command; nothing when both texts are empty.
  void QueueEvent(TZanEvent event);
  static std::string EventScript(const std::string& sound, const std::string& script);

  std::string Style;  // kept, not interpreted
  std::array<std::string, ZanEventCount> OnEvent;     // OnKeyDown .. OnMouseWheel
  std::array<std::string, ZanEventCount> SoundEvent;  // SoundKeyDown .. SoundMouseWheel
  std::string OnDblClick;
  std::string OnMouseGetOut;
  int32_t DragStartLeft = 0;  // Left and Top, or the absolute position, when a drag began
  int32_t DragStartTop = 0;

protected:
  // Sets the flag without what a subclass's writer does on top.
  void StoreVisible(bool value) { FVisible = value; }
  void StoreMouseOver(bool value) { FMouseOver = value; }
  // Set the field without alignment, placement or what a subclass's writer does; the bounds follow.
  void StoreLeft(int32_t value) { FLeft = value; }
  void StoreTop(int32_t value) { FTop = value; }
  void StoreSize(int32_t width, int32_t height) {
    FWidth = width, FHeight = height;
    SetAbsolutePosition(FAbsLeft, FAbsTop);
  }
  void LookUpPictureSize(int32_t& width, int32_t& height) const;
  // The size of any picture of the drawing interface; 0 x 0 when it or the picture is missing.
  void LookUpSizeOf(const std::string& picture, int32_t& width, int32_t& height) const;
  void KeepPictureSize();
  // Where a picture of that size lies by PictureHAlign, PictureVAlign and the picture shifts.
  TPoint PictureOffsetFor(int32_t width, int32_t height) const;
  void SetPictureOffset(TPoint offset) { FPictureLeft = offset.X, FPictureTop = offset.Y; }

private:
  TRect FBounds;
  int32_t FLeft = 0;
  int32_t FTop = 0;
  int32_t FAbsLeft = 0;
  int32_t FAbsTop = 0;
  TAutoSizeType FAutoSize = TAutoSizeType::asNone;
  std::string FPicture;
  TPictureHAlignType FPictureHAlign = TPictureHAlignType::phaLeft;
  TPictureVAlignType FPictureVAlign = TPictureVAlignType::pvaTop;
  int32_t FPictureLeft = 0;
  int32_t FPictureTop = 0;
  int32_t FPictureShiftLeft = 0;
  int32_t FPictureShiftTop = 0;
  int32_t FPictureWidth = 0;
  int32_t FPictureHeight = 0;
  uint8_t FPictureAlpha = 255;
  int32_t FWidth = 0;
  int32_t FHeight = 0;
  THAlignType FHAlign = THAlignType::haNone;
  TVAlignType FVAlign = TVAlignType::vaNone;
  int32_t FShiftLeft = 0;
  int32_t FShiftTop = 0;
  bool FVisible = false;
  THotKeys FHotKeys;
  bool FMouseOver = false;
};

// A widget that takes keyboard focus and has a place in its form's tab list.
class TZanFocusedObject : public TZanInterfaceObject {
public:
  static const TZanClassInfo& StaticClass();
  const TZanClassInfo& ClassType() const override { return StaticClass(); }

  virtual void SetFocused(bool value);
  bool Focused() const { return FFocused; }
  // While an interface file's properties are read the value is stored as given (forms build
  // their tab lists from it afterwards); later it moves the widget within its form's tab list.
  void SetTabOrder(int32_t value);
  int32_t TabOrder() const { return FTabOrder; }
  // Forms number the entries they place; no reordering.
  void StoreTabOrder(int32_t value) { FTabOrder = value; }
  // Whether the last press landed inside.
  bool Pressed() const { return FPressed; }

  void MouseDown(plat::TMouseButton button, plat::TShiftState shift, int32_t x, int32_t y) override;
  // The release ends the press, wherever it lands.
  void MouseUp(plat::TMouseButton button, plat::TShiftState shift, int32_t x, int32_t y) override;
  void DropPress() override;

private:
  bool FPressed = false;
  bool FFocused = false;
  int32_t FTabOrder = 0;
};

// Text routines of the text widgets; positions count from 1.
// Drops every trailing character below 33.
std::u16string WideTrimRight(std::u16string_view text);
// The position of the first c at or after start; 0 when there is none or start lies outside.
int32_t WidePosEx(char16_t c, std::u16string_view text, int32_t start);
