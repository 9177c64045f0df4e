/*
 * Implements the widget base and the focused widget: their published property tables, the layout
 * chain, hit testing, event scripts, hot key text, and tab order and focus on press, plus text and
 * lookup helpers for the widget code. Layout runs in a fixed order: size to picture, align in
 * parent, absolute position, picture offset, kept picture size. Each step reads what the step
 * before it wrote: alignment uses the width, the absolute position uses the aligned Left and Top,
 * and the picture offset uses the size. UpdatePosition adds the parent's absolute position, so a
 * parent must be placed before its children. Most property writers rerun only the steps after the
 * field they change.
 */
#include "interface/ZanInterfaceObject.h"

#include <algorithm>

#include "core/Numbers.h"
#include "core/TextUtils.h"
#include "graphics/ZanFont.h"
#include "graphics/ZanFontEngine.h"
#include "graphics/ZanGraphicInterface.h"
#include "interface/InterfaceInternal.h"
#include "interface/ZanForm.h"
#include "interface/ZanInterfaceEngine.h"

namespace ZanInterfaceDetail {

// Adds names in the order they are first seen and skips empty lines and names already present, so
// "a", "b", "a" gives a, b.
void AddUniqueLines(std::vector<std::string>& names, std::string_view list) {
  for (std::string& name : SplitLines(list)) {
    if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
  }
}

// The separator goes only between names, with none at the end; an empty list gives an empty
// string.
std::string JoinLines(const std::vector<std::string>& names) {
  std::string joined;
  for (const std::string& name : names) {
    if (!joined.empty()) joined += "\r\n";
    joined += name;
  }
  return joined;
}

// The text is passed through Trim before ParseInt32, so surrounding blanks do not stop a number
// from parsing; text that fails to parse gives nullopt.
std::optional<int32_t> DecimalOf(std::string_view text) { return ParseInt32(Trim(text)); }

// Returns nullptr when there is no engine or font engine, when the name is empty, or when the
// named object is not a TZanFont.
TZanFont* FontNamed(const TZanInterfaceEngine* engine, const std::string& name) {
  if (engine == nullptr || engine->FontEngine == nullptr || name.empty()) return nullptr;
  return dynamic_cast<TZanFont*>(engine->FontEngine->GetObjectByName(name));
}

// The lookup uses the widget's own engine; a widget with no engine links nothing.
TZanObject* LinkTarget(const TZanObject& widget, const std::string& name) {
  // No name links nothing: otherwise the first unnamed object of the file would be taken.
  if (name.empty()) return nullptr;
  TZanEngine* engine = widget.GetEngine();
  return engine != nullptr ? engine->GetObjectByName(name) : nullptr;
}

// A ';' inside double quotes does not split, and the quotes stay in the entry. Text after the last
// unquoted ';' is not returned, so a;"b;c";d gives a and "b;c". The views point into text, which
// must outlive them.
std::vector<std::string_view> SplitEntries(std::string_view text) {
  std::vector<std::string_view> entries;
  bool quoted = false;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '"') {
      quoted = !quoted;
    } else if (text[i] == ';' && !quoted) {
      entries.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  return entries;
}

}  // namespace ZanInterfaceDetail

namespace {

using ZanInterfaceDetail::DecimalOf;
using ZanInterfaceDetail::TextProp;
using ZanInterfaceDetail::Wrap;
using C = TZanInterfaceObject;

// Index i holds the name of TZanEvent i, so the published names line up with OnEvent and
// SoundEvent.
constexpr std::array<const char*, ZanEventCount> EventNames = {"KeyDown",   "KeyPress",  "KeyUp",     "MouseDown",
                                                               "MouseMove", "MouseUp",   "MouseWheel"};

// Builds the On properties for every event, then the Sound properties. Each lambda captures the
// event index and picks the array by the prefix's first letter.
std::vector<TZanPropInfo> EventProperties() {
  std::vector<TZanPropInfo> props;
  for (const char* prefix : {"On", "Sound"}) {
    const bool sound = prefix[0] == 'S';
    for (size_t i = 0; i < ZanEventCount; ++i) {
      props.push_back(Prop<C>(
          std::string(prefix) + EventNames[i], TZanPropKind::String,
          [i, sound](const C& o) { return sound ? o.SoundEvent[i] : o.OnEvent[i]; },
          [i, sound](C& o, std::string value) { (sound ? o.SoundEvent[i] : o.OnEvent[i]) = std::move(value); }));
    }
  }
  return props;
}

// Writers given as member pointers are called through the virtual slot, so a subclass's override
// runs when a property is read in. Enumeration names follow the enum order. Style, OnDblClick and
// OnMouseGetOut have no writer of their own.
std::vector<TZanPropInfo> Properties() {
  using K = TZanPropKind;
  std::vector<TZanPropInfo> props = {
      Prop<C>("Style", K::String, &C::Style),
      Prop<C>("Left", K::Integer, &C::Left, &C::SetLeft),
      Prop<C>("Top", K::Integer, &C::Top, &C::SetTop),
      Prop<C>("AutoSize", K::Enumeration, &C::AutoSize, &C::SetAutoSize, {"asNone", "asPicture", "asCaption"}),
      Prop<C>("Picture", K::String, &C::Picture, &C::SetPicture),
      Prop<C>("PictureHAlign", K::Enumeration, &C::PictureHAlign, &C::SetPictureHAlign,
              {"phaLeft", "phaCenter", "phaRight"}),
      Prop<C>("PictureVAlign", K::Enumeration, &C::PictureVAlign, &C::SetPictureVAlign,
              {"pvaTop", "pvaCenter", "pvaBottom"}),
      Prop<C>("PictureShiftLeft", K::Integer, &C::PictureShiftLeft, &C::SetPictureShiftLeft),
      Prop<C>("PictureShiftTop", K::Integer, &C::PictureShiftTop, &C::SetPictureShiftTop),
      Prop<C>("PictureAlpha", K::Byte, &C::PictureAlpha, &C::SetPictureAlpha),
      Prop<C>("Width", K::Integer, &C::Width, &C::SetWidth),
      Prop<C>("Height", K::Integer, &C::Height, &C::SetHeight),
      Prop<C>("HAlign", K::Enumeration, &C::HAlign, &C::SetHAlign, {"haNone", "haLeft", "haCenter", "haRight", "haJustify"}),
      Prop<C>("VAlign", K::Enumeration, &C::VAlign, &C::SetVAlign, {"vaNone", "vaTop", "vaCenter", "vaBottom", "vaJustify"}),
      Prop<C>("ShiftLeft", K::Integer, &C::ShiftLeft, &C::SetShiftLeft),
      Prop<C>("ShiftTop", K::Integer, &C::ShiftTop, &C::SetShiftTop),
      Prop<C>("Visible", K::Boolean, &C::Visible, &C::SetVisible),
  };
  for (TZanPropInfo& prop : EventProperties()) props.push_back(std::move(prop));
  props.push_back(Prop<C>("OnDblClick", K::String, &C::OnDblClick));
  props.push_back(TextProp<C>("OnMouseUpHotKey", &C::OnMouseUpHotKey, &C::SetOnMouseUpHotKey));
  props.push_back(Prop<C>("OnMouseGetOut", K::String, &C::OnMouseGetOut));
  return props;
}

// Left of a thing of size inner placed in outer by the usual three rules.
template <class TAlign>
int32_t AlignedOffset(TAlign align, TAlign near, TAlign centre, int32_t outer, int32_t inner, int32_t shift) {
  // Near gives the shift, centre gives the shift plus half of the free space, and anything else
  // aligns to the far edge. For outer 800, inner 101 and shift 0, centre gives 400 - 50 = 350
  // (integer halves) and far gives 699. The sums are formed in 64 bits before Wrap.
  if (align == near) return shift;
  if (align == centre) return Wrap(int64_t{shift} + outer / 2 - inner / 2);
  return Wrap(int64_t{shift} + outer - inner);
}

}  // namespace

// The static is built on the first call; its parent info is TZanObject's.
const TZanClassInfo& TZanInterfaceObject::StaticClass() {
  static const TZanClassInfo info("TZanInterfaceObject", &TZanObject::StaticClass(),
                                  &CreateZanObject<TZanInterfaceObject>, Properties());
  return info;
}

void TZanInterfaceObject::Assign(const TZanObject* source) {
  TZanObject::Assign(source);
  const auto* from = dynamic_cast<const TZanInterfaceObject*>(source);
  // The base part is copied even when the source is no interface object; a self-assign stops here.
  if (from == nullptr || from == this) return;
  FLeft = from->FLeft;
  FTop = from->FTop;
  FAbsLeft = from->FAbsLeft;
  FAbsTop = from->FAbsTop;
  FAutoSize = from->FAutoSize;
  FPicture = from->FPicture;
  FPictureHAlign = from->FPictureHAlign;
  FPictureVAlign = from->FPictureVAlign;
  FPictureLeft = from->FPictureLeft;
  FPictureTop = from->FPictureTop;
  FPictureAlpha = from->FPictureAlpha;
  FWidth = from->FWidth;
  FHeight = from->FHeight;
  FHAlign = from->FHAlign;
  FVAlign = from->FVAlign;
  FShiftLeft = from->FShiftLeft;
  FShiftTop = from->FShiftTop;
  FVisible = from->FVisible;
  OnEvent = from->OnEvent;
  SoundEvent = from->SoundEvent;
}

TZanInterfaceEngine* TZanInterfaceObject::GetEngine() const {
  return dynamic_cast<TZanInterfaceEngine*>(TZanObject::GetEngine());
}

IZanGraphic* TZanInterfaceObject::Graphic() const {
  const TZanInterfaceEngine* engine = GetEngine();
  return engine != nullptr ? engine->Graphic.get() : nullptr;
}

TZanForm* TZanInterfaceObject::ParentForm() const { return dynamic_cast<TZanForm*>(Parent); }

// While an alignment other than haNone is set, that alignment owns Left, so the written value is
// ignored.
void TZanInterfaceObject::SetLeft(int32_t value) {
  if (FHAlign != THAlignType::haNone) return;
  FLeft = value;
  UpdatePosition();
}

void TZanInterfaceObject::SetTop(int32_t value) {
  if (FVAlign != TVAlignType::vaNone) return;
  FTop = value;
  UpdatePosition();
}

// Under asPicture the size follows the picture, so the write is ignored. Alignment runs before
// UpdatePosition because a centred or right-aligned Left depends on the new width. For example,
// haCenter in an 800-wide parent with width 200 gives Left 300.
void TZanInterfaceObject::SetWidth(int32_t value) {
  if (FAutoSize == TAutoSizeType::asPicture) return;
  FWidth = value;
  AlignInParent();
  UpdatePosition();
  PlacePicture();
}

void TZanInterfaceObject::SetHeight(int32_t value) {
  if (FAutoSize == TAutoSizeType::asPicture) return;
  FHeight = value;
  AlignInParent();
  UpdatePosition();
  PlacePicture();
}

// Under asCaption the name is only stored. The final KeepPictureSize also runs when the picture is
// empty: PlacePicture then returns early, and the lookup resets the kept size to 0 x 0.
void TZanInterfaceObject::SetPicture(const std::string& value) {
  FPicture = value;
  if (FAutoSize == TAutoSizeType::asCaption) return;
  SizeToPicture();
  AlignInParent();
  UpdatePosition();
  PlacePicture();
  KeepPictureSize();
}

void TZanInterfaceObject::PlacePicture() {
  if (FPicture.empty()) return;
  // The size is looked up here: a new picture's writer places it before the size is kept.
  KeepPictureSize();
  // A picture of zero size keeps the previous offset.
  if (FPictureWidth < 1 || FPictureHeight < 1) return;
  SetPictureOffset(PictureOffsetFor(FPictureWidth, FPictureHeight));
}

// The picture is aligned inside the widget's own size. For width 100, a picture width of 40,
// phaCenter and shift 2, the left offset is 2 + 50 - 20 = 32.
TPoint TZanInterfaceObject::PictureOffsetFor(int32_t width, int32_t height) const {
  return {AlignedOffset(FPictureHAlign, TPictureHAlignType::phaLeft, TPictureHAlignType::phaCenter, FWidth, width,
                        FPictureShiftLeft),
          AlignedOffset(FPictureVAlign, TPictureVAlignType::pvaTop, TPictureVAlignType::pvaCenter, FHeight, height,
                        FPictureShiftTop)};
}

void TZanInterfaceObject::SetAutoSize(TAutoSizeType value) {
  FAutoSize = value;
  SizeToPicture();
  // asCaption stops after SizeToPicture, which does nothing unless the mode is asPicture.
  if (value == TAutoSizeType::asCaption) return;
  AlignInParent();
  UpdatePosition();
  PlacePicture();
}

void TZanInterfaceObject::SetVisible(bool value) {
  // A hidden control is not there to be released on.
  if (!value) DropPress();
  if (FVisible == value) return;
  FVisible = value;
  // The engine's hover is marked stale only when visibility actually changes.
  if (TZanInterfaceEngine* engine = GetEngine()) engine->MarkHoverStale();
}

std::string TZanInterfaceObject::GetPictureNames() const { return FPicture; }

std::string TZanInterfaceObject::GetFontNames() const { return {}; }

void TZanInterfaceObject::SizeToPicture() {
  if (FAutoSize != TAutoSizeType::asPicture || FPicture.empty()) return;
  int32_t width = 0;
  int32_t height = 0;
  LookUpPictureSize(width, height);
  // A lookup that gives zero in either dimension leaves the old size alone.
  if (width > 0 && height > 0) {
    FWidth = width;
    FHeight = height;
  }
}

// With no parent, or a parent that is no interface object, Left and Top are taken as the absolute
// position.
void TZanInterfaceObject::UpdatePosition() {
  const auto* parent = dynamic_cast<const TZanInterfaceObject*>(Parent);
  SetAbsolutePosition(parent != nullptr ? Wrap(int64_t{parent->FAbsLeft} + FLeft) : FLeft,
                      parent != nullptr ? Wrap(int64_t{parent->FAbsTop} + FTop) : FTop);
}

void TZanInterfaceObject::Refresh() {
  SizeToPicture();
  AlignInParent();
  UpdatePosition();
  PlacePicture();
  KeepPictureSize();
}

void TZanInterfaceObject::KeyDown(uint16_t&, plat::TShiftState) {}
bool TZanInterfaceObject::TakesKey(uint16_t) const { return false; }

void TZanInterfaceObject::KeyPress(char&) {}

void TZanInterfaceObject::KeyUp(uint16_t&, plat::TShiftState) {}

void TZanInterfaceObject::MouseDown(plat::TMouseButton, plat::TShiftState, int32_t, int32_t) {}

// x and y are in the same screen coordinates as the absolute position.
void TZanInterfaceObject::MouseMove(plat::TShiftState, int32_t x, int32_t y) { FMouseOver = Contains(x, y); }

void TZanInterfaceObject::MouseUp(plat::TMouseButton, plat::TShiftState, int32_t, int32_t) {}

void TZanInterfaceObject::DropPress() {}

void TZanInterfaceObject::MouseWheel(plat::TShiftState, int32_t, TPoint, bool&) {}

void TZanInterfaceObject::Draw(const std::string& target) {
  if (FPicture.empty()) return;
  if (IZanGraphic* graphic = Graphic()) {
    // The picture is drawn at the absolute position plus the picture offset, with PictureAlpha.
    graphic->Draw(FPicture, Wrap(int64_t{FAbsLeft} + FPictureLeft), Wrap(int64_t{FAbsTop} + FPictureTop), target,
                  FPictureAlpha, nullptr, 0, 0);
  }
}

void TZanInterfaceObject::ForgetObject(const TZanObject*) {}

void TZanInterfaceObject::MoveTo(int32_t x, int32_t y) {
  const bool freeX = FHAlign == THAlignType::haNone;
  const bool freeY = FVAlign == TVAlignType::vaNone;
  // When both axes are aligned, nothing is moved and UpdatePosition is not called.
  if (!freeX && !freeY) return;
  if (freeX) FLeft = x;
  if (freeY) FTop = y;
  UpdatePosition();
}

// This changes only Left, Top, Width and Height; callers follow it with UpdatePosition. The parent
// size comes from an interface parent, else from the engine's screen, else 800 x 600. For example,
// haRight with parent 800, width 100 and shift -10 gives Left 690. With haNone the axis is left
// alone, so a shift has no effect on it.
void TZanInterfaceObject::AlignInParent() {
  int32_t parentWidth = 800;
  int32_t parentHeight = 600;
  if (const auto* parent = dynamic_cast<const TZanInterfaceObject*>(Parent)) {
    parentWidth = parent->FWidth;
    parentHeight = parent->FHeight;
  } else if (const TZanInterfaceEngine* engine = GetEngine()) {
    parentWidth = engine->ScreenWidth;
    parentHeight = engine->ScreenHeight;
  }
  const bool sizeFree = FAutoSize == TAutoSizeType::asNone;
  if (FHAlign == THAlignType::haJustify) {
    // Justify fills the parent only when AutoSize is asNone; otherwise Left and Width stay as they
    // are. The comma operator keeps both assignments under the if.
    if (sizeFree) FLeft = 0, FWidth = parentWidth;
  } else if (FHAlign != THAlignType::haNone) {
    FLeft = AlignedOffset(FHAlign, THAlignType::haLeft, THAlignType::haCenter, parentWidth, FWidth, FShiftLeft);
  }
  if (FVAlign == TVAlignType::vaJustify) {
    if (sizeFree) FTop = 0, FHeight = parentHeight;
  } else if (FVAlign != TVAlignType::vaNone) {
    FTop = AlignedOffset(FVAlign, TVAlignType::vaTop, TVAlignType::vaCenter, parentHeight, FHeight, FShiftTop);
  }
}

// For AbsLeft 10 and Width 5, x values 10 to 14 are inside and 15 is not.
bool TZanInterfaceObject::Contains(int32_t x, int32_t y) const {
  // 64 bits: a widget placed near the limits of Integer must not wrap around.
  return FAbsLeft <= x && int64_t{x} < int64_t{FAbsLeft} + FWidth && FAbsTop <= y &&
         int64_t{y} < int64_t{FAbsTop} + FHeight;
}

void TZanInterfaceObject::SetAbsolutePosition(int32_t absLeft, int32_t absTop) {
  FAbsLeft = absLeft;
  FAbsTop = absTop;
  // Bounds include their edges: right is left + width - 1, so a zero width gives right = left - 1.
  FBounds = {absLeft, absTop, Wrap(int64_t{absLeft} + FWidth - 1), Wrap(int64_t{absTop} + FHeight - 1)};
}

// Picture alignment and picture shifts move only the picture, not the widget.
void TZanInterfaceObject::SetPictureHAlign(TPictureHAlignType value) {
  FPictureHAlign = value;
  PlacePicture();
}

void TZanInterfaceObject::SetPictureVAlign(TPictureVAlignType value) {
  FPictureVAlign = value;
  PlacePicture();
}

void TZanInterfaceObject::SetPictureShiftLeft(int32_t value) {
  FPictureShiftLeft = value;
  PlacePicture();
}

void TZanInterfaceObject::SetPictureShiftTop(int32_t value) {
  FPictureShiftTop = value;
  PlacePicture();
}

void TZanInterfaceObject::SetHAlign(THAlignType value) {
  FHAlign = value;
  AlignInParent();
  UpdatePosition();
}

void TZanInterfaceObject::SetVAlign(TVAlignType value) {
  FVAlign = value;
  AlignInParent();
  UpdatePosition();
}

// The shift is used only by alignment, so the widget is realigned and placed again.
void TZanInterfaceObject::SetShiftLeft(int32_t value) {
  FShiftLeft = value;
  AlignInParent();
  UpdatePosition();
}

void TZanInterfaceObject::SetShiftTop(int32_t value) {
  FShiftTop = value;
  AlignInParent();
  UpdatePosition();
}

// The old keys are cleared first. Each entry ends at a ';' or ',', and that separator becomes its
// Stop flag, so "13;27," gives 13 with Stop and 27 without. A code must lie in 0 to 65535.
bool TZanInterfaceObject::SetOnMouseUpHotKey(std::string_view text) {
  FHotKeys.clear();
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != ';' && text[i] != ',') continue;
    const std::optional<int32_t> code = DecimalOf(text.substr(start, i - start));
    if (!code || *code < 0 || *code > UINT16_MAX) return false;
    FHotKeys.push_back({static_cast<uint16_t>(*code), text[i] == ';'});
    start = i + 1;
  }
  return true;
}

// Every entry is written with its own separator after it, so the text reads back into the same
// list.
std::string TZanInterfaceObject::OnMouseUpHotKey() const {
  std::string text;
  for (const THotKey& entry : FHotKeys) text += UIntToStr(entry.Key) + (entry.Stop ? ";" : ",");
  return text;
}

// The enum value indexes both text arrays; the script is queued under the widget's Name only when
// it has an engine.
void TZanInterfaceObject::QueueEvent(TZanEvent event) {
  const size_t index = static_cast<size_t>(event);
  if (TZanInterfaceEngine* engine = GetEngine()) engine->AddScript(Name(), EventScript(SoundEvent[index], OnEvent[index]));
}

std::string TZanInterfaceObject::EventScript(const std::string& sound, const std::string& script) {
  if (sound.empty()) return script;
  // For sound click and script Close; the result is PlaySound Sound="click";Close; with the sound
  // text inserted as is.
  return "PlaySound Sound=\"" + sound + "\";" + script;
}

void TZanInterfaceObject::LookUpPictureSize(int32_t& width, int32_t& height) const {
  LookUpSizeOf(FPicture, width, height);
}

// Both outputs are zeroed first, so they stay 0 when there is no drawing interface or no name.
void TZanInterfaceObject::LookUpSizeOf(const std::string& picture, int32_t& width, int32_t& height) const {
  width = 0;
  height = 0;
  IZanGraphic* graphic = Graphic();
  if (graphic != nullptr && !picture.empty()) graphic->GetPictureSize(picture, width, height);
}

void TZanInterfaceObject::KeepPictureSize() { LookUpPictureSize(FPictureWidth, FPictureHeight); }

const TZanClassInfo& TZanFocusedObject::StaticClass() {
  // Adds Focused and TabOrder to the properties inherited from TZanInterfaceObject.
  static const TZanClassInfo info("TZanFocusedObject", &TZanInterfaceObject::StaticClass(),
                                  &CreateZanObject<TZanFocusedObject>,
                                  {
                                      Prop<TZanFocusedObject>("Focused", TZanPropKind::Boolean,
                                                              &TZanFocusedObject::Focused,
                                                              &TZanFocusedObject::SetFocused),
                                      Prop<TZanFocusedObject>("TabOrder", TZanPropKind::Integer,
                                                              &TZanFocusedObject::TabOrder,
                                                              &TZanFocusedObject::SetTabOrder),
                                  });
  return info;
}

// Only stores the flag; the slot is virtual, so a subclass can add to it.
void TZanFocusedObject::SetFocused(bool value) { FFocused = value; }

void TZanFocusedObject::SetTabOrder(int32_t value) {
  const TZanInterfaceEngine* engine = GetEngine();
  if (engine != nullptr && engine->ReadingState == TZanInterfaceEngine::ReadingStateLoading) {
    FTabOrder = value;
    return;
  }
  // A widget in no tab list (no form, an empty list, a number another widget took) has no
  // place to move to.
  TZanForm* form = ParentForm();
  if (form == nullptr) return;
  std::vector<TZanFocusedObject*>& tabs = form->TabList;
  const auto at = std::find(tabs.begin(), tabs.end(), this);
  if (at == tabs.end()) return;
  // The value is clamped into the list. With five entries, a widget at slot 1 given 10 goes to
  // slot 4, and only slots 1 to 4 are renumbered, since the entries outside that range keep their
  // index.
  const int32_t target = std::clamp(value, 0, static_cast<int32_t>(tabs.size()) - 1);
  const int32_t current = static_cast<int32_t>(at - tabs.begin());
  if (target != current) {
    tabs.erase(at);
    tabs.insert(tabs.begin() + target, this);
    for (int32_t i = std::min(current, target); i <= std::max(current, target); ++i) {
      if (tabs[i] != nullptr) tabs[i]->FTabOrder = i;
    }
  }
  // This is also stored when the slot did not change, so a clamped value replaces an out-of-range
  // request.
  FTabOrder = target;
}

// A press outside clears the pressed flag and leaves focus alone. A press inside clears the first
// focused entry of the form's tab list, which may be this widget, and then focuses this widget.
// With a single tab entry, no entry is cleared first.
void TZanFocusedObject::MouseDown(plat::TMouseButton, plat::TShiftState, int32_t x, int32_t y) {
  FPressed = Contains(x, y);
  if (!FPressed) return;
  if (TZanForm* form = ParentForm(); form != nullptr && form->TabList.size() != 1) {
    for (TZanFocusedObject* entry : form->TabList) {
      if (entry != nullptr && entry->Focused()) {
        entry->SetFocused(false);
        break;
      }
    }
  }
  SetFocused(true);
}

// Releasing anywhere ends the press.
void TZanFocusedObject::MouseUp(plat::TMouseButton, plat::TShiftState, int32_t, int32_t) { FPressed = false; }

void TZanFocusedObject::DropPress() { FPressed = false; }

// Code units are compared numerically, so spaces and every control character below 33 are dropped.
std::u16string WideTrimRight(std::u16string_view text) {
  size_t end = text.size();
  while (end > 0 && text[end - 1] < 33) --end;
  return std::u16string(text.substr(0, end));
}

// start counts from 1. For text "abca", c 'a' and start 2, the search begins at index 1, finds
// index 3, and returns 4.
int32_t WidePosEx(char16_t c, std::u16string_view text, int32_t start) {
  if (start < 1 || static_cast<size_t>(start) > text.size()) return 0;
  const size_t found = text.find(c, static_cast<size_t>(start) - 1);
  return found == std::u16string_view::npos ? 0 : static_cast<int32_t>(found) + 1;
}
