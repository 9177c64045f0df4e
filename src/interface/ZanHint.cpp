#include "interface/ZanHint.h"

#include "core/TextConv.h"
#include "graphics/ZanFont.h"
#include "graphics/ZanGraphicInterface.h"
#include "interface/InterfaceInternal.h"
#include "interface/ZanInterfaceEngine.h"
#include "platform/Clock.h"

namespace {

using ZanInterfaceDetail::Wrap;
using H = TZanHint;

std::vector<TZanPropInfo> Properties() {
  using K = TZanPropKind;
  return {
      Prop<H>("ShowTime", K::Cardinal, &H::ShowTime),
      Prop<H>("BackGroundColor", K::Integer, &H::BackGroundColor),
      Prop<H>("BackGroundAlpha", K::Byte, &H::BackGroundAlpha),
  };
}

// The box reaches this far beyond the hint's rectangle on each side.
constexpr int32_t BoxMarginX = 16;
constexpr int32_t BoxMarginY = 10;

const plat::Clock* ClockOf(const TZanInterfaceEngine* engine) { return engine != nullptr ? engine->Clock : nullptr; }

}  // namespace

// The label's constructor gave the width through its own writer, before this class's took over.
TZanHint::TZanHint() : FMaxWidth(Width()) {}

const TZanClassInfo& TZanHint::StaticClass() {
  static const TZanClassInfo info("TZanHint", &TZanRichLabel::StaticClass(), &CreateZanObject<TZanHint>, Properties());
  return info;
}

void TZanHint::SetLeft(int32_t value) {
  StoreLeft(value);
  UpdatePosition();
}

void TZanHint::SetTop(int32_t value) {
  StoreTop(value);
  UpdatePosition();
}

void TZanHint::SetWidth(int32_t value) {
  TZanRichLabel::SetWidth(value);
  FMaxWidth = Width();
}

void TZanHint::SetVisible(bool value) {
  TZanRichLabel::SetVisible(value);
  if (const plat::Clock* clock = ClockOf(GetEngine()); value && clock != nullptr) FShownAt = clock->GetTick();
}

void TZanHint::SetCaption(const std::string& value) {
  StoreSize(FMaxWidth, Height());
  TZanRichLabel::SetCaption(value);
  const TZanFont* font = Font();
  if (Blocks().empty() || font == nullptr || !Picture().empty()) return;
  // Measured over the caption as stored, markup included.
  const int32_t width = font->GetTextWidth(CaptionText());
  int32_t newWidth = Width();
  if (width > 0 && width < FMaxWidth) newWidth = width;
  if (width > FMaxWidth) newWidth = FMaxWidth;
  StoreSize(newWidth, Wrap(int64_t{Blocks().back().Y} + TextShiftTop() + font->Height));
}

void TZanHint::Draw(const std::string& target) {
  IZanGraphic* graphic = Graphic();
  if (Picture().empty() && graphic != nullptr) {
    const TRect box{Wrap(int64_t{AbsLeft()} - BoxMarginX), Wrap(int64_t{AbsTop()} - BoxMarginY),
                    Wrap(int64_t{AbsLeft()} + Width() + BoxMarginX), Wrap(int64_t{AbsTop()} + Height() + BoxMarginY)};
    graphic->DrawRect(box, true, target, static_cast<TColor>(BackGroundColor), BackGroundAlpha);
  }
  TZanRichLabel::Draw(target);
}

void TZanHint::Tick() {
  const plat::Clock* clock = ClockOf(GetEngine());
  if (!Visible() || clock == nullptr) return;
  // The moment it was shown always lies behind, so the time shown counts forward from it, also
  // across the tick's wrap.
  if (plat::ElapsedMs(clock->GetTick(), FShownAt) >= ShowTime) SetVisible(false);
}
