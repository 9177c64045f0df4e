#include "interface/ZanProgress.h"

#include <algorithm>

#include "core/Numbers.h"
#include "graphics/ZanGraphicInterface.h"
#include "interface/InterfaceInternal.h"

namespace {

using ZanInterfaceDetail::JoinLines;
using ZanInterfaceDetail::Wrap;

const std::vector<std::string> OrientationNames = {"prHorizontal", "prVertical"};

std::string PictureAndBar(const std::string& picture, const std::string& bar) {
  std::vector<std::string> names;
  for (const std::string* name : {&picture, &bar}) {
    if (!name->empty()) names.push_back(*name);
  }
  return JoinLines(names);
}

}  // namespace

const TZanClassInfo& TZanLiteProgress::StaticClass() {
  using P = TZanLiteProgress;
  using K = TZanPropKind;
  static const TZanClassInfo info("TZanLiteProgress", &TZanInterfaceObject::StaticClass(),
                                  &CreateZanObject<TZanLiteProgress>,
                                  {
                                      Prop<P>("BarPicture", K::String, &P::BarPicture, &P::SetBarPicture),
                                      Prop<P>("Position", K::Integer, &P::Position),
                                      Prop<P>("BarShiftLeft", K::Integer, &P::BarShiftLeft),
                                      Prop<P>("BarShiftTop", K::Integer, &P::BarShiftTop),
                                      Prop<P>("Orientation", K::Enumeration, &P::Orientation, OrientationNames),
                                  });
  return info;
}

void TZanLiteProgress::Assign(const TZanObject* source) {
  TZanInterfaceObject::Assign(source);
  const auto* from = dynamic_cast<const TZanLiteProgress*>(source);
  if (from == nullptr || from == this) return;
  SetBarPicture(from->FBarPicture);
  Position = from->Position;
  BarShiftLeft = from->BarShiftLeft;
  BarShiftTop = from->BarShiftTop;
  Orientation = from->Orientation;
}

std::string TZanLiteProgress::GetPictureNames() const { return PictureAndBar(Picture(), FBarPicture); }

void TZanLiteProgress::Refresh() {
  TZanInterfaceObject::Refresh();
  LookUpSizeOf(FBarPicture, FBarWidth, FBarHeight);
}

void TZanLiteProgress::SetBarPicture(const std::string& value) {
  FBarPicture = value;
  LookUpSizeOf(FBarPicture, FBarWidth, FBarHeight);
}

void TZanLiteProgress::Draw(const std::string& target) {
  TZanInterfaceObject::Draw(target);
  IZanGraphic* graphic = Graphic();
  if (graphic == nullptr || FBarPicture.empty()) return;
  const int64_t w = FBarWidth;
  const int64_t h = FBarHeight;
  const int64_t x = int64_t{AbsLeft()} + BarShiftLeft;
  int64_t y = int64_t{AbsTop()} + BarShiftTop;
  TRect source{0, 0, Wrap(Position * w / 100), Wrap(h)};
  if (Orientation == TProgressBarOrientation::prVertical) {
    const int64_t top = h - Position * h / 100;
    source = {0, Wrap(top), Wrap(w), Wrap(h)};
    y += top;
  }
  graphic->Draw(FBarPicture, Wrap(x), Wrap(y), target, PictureAlpha(), &source, 0, 0);
}

const TZanClassInfo& TZanProgressBar::StaticClass() {
  using P = TZanProgressBar;
  using K = TZanPropKind;
  static const TZanClassInfo info("TZanProgressBar", &TZanInterfaceObject::StaticClass(),
                                  &CreateZanObject<TZanProgressBar>,
                                  {
                                      Prop<P>("BarPicture", K::String, &P::BarPicture),
                                      Prop<P>("Min", K::Integer, &P::Min),
                                      Prop<P>("Max", K::Integer, &P::Max),
                                      Prop<P>("Position", K::Integer, &P::Position),
                                      Prop<P>("StepWidth", K::Integer, &P::StepWidth),
                                      Prop<P>("BarShiftLeft", K::Integer, &P::BarShiftLeft),
                                      Prop<P>("BarShiftTop", K::Integer, &P::BarShiftTop),
                                      Prop<P>("Orientation", K::Enumeration, &P::Orientation, OrientationNames),
                                  });
  return info;
}

void TZanProgressBar::Assign(const TZanObject* source) {
  TZanInterfaceObject::Assign(source);
  const auto* from = dynamic_cast<const TZanProgressBar*>(source);
  if (from == nullptr || from == this) return;
  BarPicture = from->BarPicture;
  Min = from->Min;
  Max = from->Max;
  Position = from->Position;
  StepWidth = from->StepWidth;
  BarShiftLeft = from->BarShiftLeft;
  BarShiftTop = from->BarShiftTop;
}

std::string TZanProgressBar::GetPictureNames() const { return PictureAndBar(Picture(), BarPicture); }

int32_t TZanProgressBar::StepCount() const {
  if (StepWidth == 0 || Max == Min) return 0;
  const double length = Orientation == TProgressBarOrientation::prHorizontal ? Width() : Height();
  const double stepsAtMax = (length - 2.0 * BarShiftLeft) / StepWidth;
  const double share = (double(Position) - Min) / (double(Max) - Min);
  // A Position far beyond Max would draw steps for minutes: none below Min, none past Max's.
  const int32_t atMax = std::max(RoundToInt32(stepsAtMax), 0);
  return std::clamp(RoundToInt32(stepsAtMax * share), 0, atMax);
}

void TZanProgressBar::Draw(const std::string& target) {
  TZanInterfaceObject::Draw(target);
  IZanGraphic* graphic = Graphic();
  if (graphic == nullptr || BarPicture.empty()) return;
  const int32_t steps = StepCount();
  const int64_t x = int64_t{AbsLeft()} + BarShiftLeft;
  const int64_t y = int64_t{AbsTop()} + BarShiftTop;
  for (int64_t k = 0; k < steps; ++k) {
    if (Orientation == TProgressBarOrientation::prHorizontal) {
      graphic->Draw(BarPicture, Wrap(x + k * StepWidth), Wrap(y), target, PictureAlpha(), nullptr, 0, 0);
    } else {
      graphic->Draw(BarPicture, Wrap(x), Wrap(y + Height() - (k + 1) * StepWidth), target, PictureAlpha(), nullptr,
                    0, 0);
    }
  }
}
