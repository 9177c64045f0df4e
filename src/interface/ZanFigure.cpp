/*
 * Registers the four figure fields as editable properties and draws the figure over the widget's
 * box: a line from its top-left to its bottom-right corner, or a rectangle on the same corners,
 * outlined or filled, in LineColor at LineAlpha. Assign copies these fields only after the base
 * class has copied its own.
 */
#include "interface/ZanFigure.h"

#include "graphics/ZanGraphicInterface.h"
#include "interface/InterfaceInternal.h"

namespace {

using ZanInterfaceDetail::Wrap;
using F = TZanFigure;

std::vector<TZanPropInfo> Properties() {
  using K = TZanPropKind;
  return {
      Prop<F>("FigureType", K::Enumeration, &F::FigureType, {"fLine", "fRectangle"}),
      Prop<F>("LineColor", K::Integer, &F::LineColor),
      Prop<F>("LineAlpha", K::Byte, &F::LineAlpha),
      Prop<F>("Fill", K::Boolean, &F::Fill),
  };
}

}  // namespace

const TZanClassInfo& TZanFigure::StaticClass() {
  static const TZanClassInfo info("TZanFigure", &TZanInterfaceObject::StaticClass(), &CreateZanObject<TZanFigure>,
                                  Properties());
  return info;
}

void TZanFigure::Assign(const TZanObject* source) {
  TZanInterfaceObject::Assign(source);
  const auto* from = dynamic_cast<const TZanFigure*>(source);
  // A source that is not a figure still had its base fields copied above; only the figure fields
  // are skipped.
  if (from == nullptr || from == this) return;
  FigureType = from->FigureType;
  LineColor = from->LineColor;
  LineAlpha = from->LineAlpha;
  Fill = from->Fill;
}

void TZanFigure::Draw(const std::string& target) {
  TZanInterfaceObject::Draw(target);
  IZanGraphic* graphic = Graphic();
  if (graphic == nullptr) return;
  // right and bottom are the last pixels inside the box: Left 10 with Width 5 gives 14. The sum is
  // taken in 64 bits and passed through Wrap before it becomes an int32_t.
  const int32_t right = Wrap(int64_t{AbsLeft()} + Width() - 1);
  const int32_t bottom = Wrap(int64_t{AbsTop()} + Height() - 1);
  const auto colour = static_cast<TColor>(LineColor);
  if (FigureType == TFigureType::fLine) {
    graphic->DrawLine(AbsLeft(), AbsTop(), right, bottom, target, colour, LineAlpha);
  } else {
    graphic->DrawRect({AbsLeft(), AbsTop(), right, bottom}, Fill, target, colour, LineAlpha);
  }
}
