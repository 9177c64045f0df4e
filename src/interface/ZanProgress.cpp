/*
 * Draws the engine's two progress widgets over their background. TZanLiteProgress clips one bar
 * picture to Position percent of its cached size, and a vertical bar grows up from the bottom.
 * TZanProgressBar tiles a step picture StepWidth apart and takes the count from where Position
 * lies between Min and Max. Both describe their properties through a static TZanClassInfo. Draw
 * works in 64-bit arithmetic and narrows with Wrap only at the graphics call. TZanProgressBar asks
 * ShownSteps for just the steps inside the target, so an oversized bar costs no draws for steps
 * off screen.
 */
#include "interface/ZanProgress.h"

#include <algorithm>

#include "core/Numbers.h"
#include "graphics/ZanGraphicInterface.h"
#include "interface/InterfaceInternal.h"

namespace {

using ZanInterfaceDetail::JoinLines;
using ZanInterfaceDetail::Wrap;

// Names of TProgressBarOrientation in declaration order; the Orientation enumeration property of
// both classes reads and writes through this list.
const std::vector<std::string> OrientationNames = {"prHorizontal", "prVertical"};

// Joins the background and bar picture names as lines and leaves out an empty one, so a widget
// lacking either lists only the other.
std::string PictureAndBar(const std::string& picture, const std::string& bar) {
  std::vector<std::string> names;
  for (const std::string* name : {&picture, &bar}) {
    if (!name->empty()) names.push_back(*name);
  }
  return JoinLines(names);
}

// a div b rounded down, for b > 0.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - (a % b != 0 && a < 0 ? 1 : 0); }

// The steps k in [First, Last) of the k = 0 .. count - 1 placed at base + k * step whose extent
// reaches into 0 .. limit - 1. A bar far larger than its target would otherwise ask for a draw
// per step, seen or not.
struct TStepRange {
  int64_t First = 0;
  int64_t Last = 0;
};

// With base 100, step 20, count 10, extent 15 and limit 200: above is -115, FloorDiv(-115, 20) + 1
// = -5, clamped to 0; below is 100, -FloorDiv(-100, 20) = 5, so steps 0 to 4 at 100 .. 180 show
// and step 5 at 200 does not.
TStepRange ShownSteps(int64_t base, int64_t step, int64_t count, int64_t extent, int64_t limit) {
  if (step == 0 || count <= 0) return {};
  // base + k * step + extent > 0 and base + k * step < limit, as bounds on k * |step|.
  const int64_t size = step > 0 ? step : -step;
  // For a negative step the bounds swap roles: k * size must stay under base + extent and above
  // base - limit.
  const int64_t above = step > 0 ? -extent - base : base - limit;
  const int64_t below = step > 0 ? limit - base : base + extent;
  // FloorDiv + 1 is the least k strictly past the lower bound, and -FloorDiv(-below, size) rounds
  // below / size up, the least k no longer under the upper one; both are held to 0 .. count.
  const int64_t first = std::max<int64_t>(FloorDiv(above, size) + 1, 0);
  const int64_t last = std::min<int64_t>(-FloorDiv(-below, size), count);
  return {first, std::max(first, last)};
}

}  // namespace

// Built once on first call; BarPicture goes through SetBarPicture, so a loaded value also
// refreshes the cached bar size.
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
  // Through the setter, so FBarWidth and FBarHeight follow the copied picture.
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
  // The horizontal source keeps the left Position percent of the bar: w = 200 and Position 30 give
  // 60 pixels.
  TRect source{0, 0, Wrap(Position * w / 100), Wrap(h)};
  if (Orientation == TProgressBarOrientation::prVertical) {
    // The cut starts top pixels down the picture and the bar is drawn that much lower, so the
    // shown part sits at the bottom: h = 100 and Position 30 give top = 70.
    const int64_t top = h - Position * h / 100;
    source = {0, Wrap(top), Wrap(w), Wrap(h)};
    y += top;
  }
  graphic->Draw(FBarPicture, Wrap(x), Wrap(y), target, PictureAlpha(), &source, 0, 0);
}

const TZanClassInfo& TZanProgressBar::StaticClass() {
  using P = TZanProgressBar;
  using K = TZanPropKind;
  // Here BarPicture is a plain field, so loading it looks up no size; Draw asks the graphic for
  // the step size each time.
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

// With Width 200, BarShiftLeft 10 and StepWidth 18 the bar holds (200 - 20) / 18 = 10 steps at
// Max; Min 0, Max 50 and Position 25 give share 0.5 and 5 steps, Position 80 gives 16, held to 10,
// and a Position under Min gives a negative count, held to 0.
int32_t TZanProgressBar::StepCount() const {
  // A zero StepWidth or Max equal to Min would divide by zero below.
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
  int32_t targetWidth = 0;
  int32_t targetHeight = 0;
  // The target picture's size bounds the visible area; an empty target name, or a size that comes
  // back non-positive, falls back to the screen size.
  if (!target.empty()) graphic->GetPictureSize(target, targetWidth, targetHeight);
  if (targetWidth <= 0 || targetHeight <= 0) graphic->GetScreenSize(targetWidth, targetHeight);
  int32_t stepWidth = 0;
  int32_t stepHeight = 0;
  graphic->GetPictureSize(BarPicture, stepWidth, stepHeight);
  // A step whose size is not known yet still shows where its corner lies.
  const int64_t across = std::max(stepWidth, 1);
  const int64_t down = std::max(stepHeight, 1);
  const int64_t x = int64_t{AbsLeft()} + BarShiftLeft;
  const int64_t y = int64_t{AbsTop()} + BarShiftTop;
  const bool horizontal = Orientation == TProgressBarOrientation::prHorizontal;
  // Step k stands at (x + k * StepWidth, y) or, rising from the bottom, at (x, first - k * StepWidth).
  const int64_t first = horizontal ? x : y + Height() - StepWidth;
  const int64_t step = horizontal ? StepWidth : -int64_t{StepWidth};
  const int64_t side = horizontal ? y : x;
  // When the whole row of steps lies outside the target across its direction, none of it can show,
  // whatever ShownSteps would find along it.
  if (side + (horizontal ? down : across) <= 0 || side >= (horizontal ? targetHeight : targetWidth)) return;
  const TStepRange shown =
      ShownSteps(first, step, StepCount(), horizontal ? across : down, horizontal ? targetWidth : targetHeight);
  for (int64_t k = shown.First; k < shown.Last; ++k) {
    const int64_t along = first + k * step;
    graphic->Draw(BarPicture, Wrap(horizontal ? along : x), Wrap(horizontal ? y : along), target, PictureAlpha(),
                  nullptr, 0, 0);
  }
}
