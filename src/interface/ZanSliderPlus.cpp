/*
 * Implements the proportional scroll bar. The linked grid sets the page size, which rebuilds a
 * table of pixel stops for the thumb's top: one per first visible row, or one per pixel when the
 * rows are too many for whole pixels each. SetPosition maps a stop to a row and scrolls the grid
 * through SetScroll, and SyncToRow maps the grid's row back to a stop. Presses on the buttons or
 * the track move the grid by Step or BigStep. A drag moves the thumb pixel by pixel and scrolls to
 * the nearest stop, and the release snaps the thumb onto a stop; FThumbStart carries the thumb's
 * resting place between them.
 */
#include "interface/ZanSliderPlus.h"

#include <algorithm>
#include <cmath>

#include "core/ZanLogEngine.h"
#include "graphics/ZanGraphicInterface.h"
#include "interface/InterfaceInternal.h"
#include "interface/ZanGridPlus.h"
#include "interface/ZanInterfaceEngine.h"
#include "interface/ZanLabel.h"
#include "interface/ZanTree.h"

namespace {

using ZanInterfaceDetail::Saturate;
using ZanInterfaceDetail::Wrap;
using P = TZanSliderPlus;

// Properties with effects go through a writer; Min, Step, BigStep, MouseOverBarPicture,
// ButtonsSound and OnChange are bare fields, so writing them changes nothing else.
std::vector<TZanPropInfo> Properties() {
  using K = TZanPropKind;
  return {
      Prop<P>("LinkedObjectName", K::String, &P::LinkedObjectName, &P::SetLinkedObjectName),
      Prop<P>("BarPicture", K::String, &P::BarPicture, &P::SetBarPicture),
      Prop<P>("BarMinHeight", K::Integer, &P::BarMinHeight, &P::SetBarMinHeight),
      Prop<P>("BarShiftLeft", K::Integer, &P::BarShiftLeft, &P::SetBarShiftLeft),
      Prop<P>("BarShiftTop", K::Integer, &P::BarShiftTop, &P::SetBarShiftTop),
      Prop<P, std::string>("MouseOverBarPicture", K::String, &P::MouseOverBarPicture),
      Prop<P>("Max", K::Integer, &P::Max, &P::SetMax),
      Prop<P, int32_t>("Min", K::Integer, &P::Min),
      Prop<P, int32_t>("Step", K::Integer, &P::Step),
      Prop<P, int32_t>("BigStep", K::Integer, &P::BigStep),
      Prop<P>("Orientation", K::Enumeration, &P::Orientation, &P::SetOrientation, {"trHorizontal", "trVertical"}),
      Prop<P>("Position", K::Integer, &P::Position, &P::SetPosition),
      Prop<P>("UpPicture", K::String, &P::UpPicture, &P::SetUpPicture),
      Prop<P>("UpMouseOverPicture", K::String, &P::UpMouseOverPicture, &P::SetUpMouseOverPicture),
      Prop<P>("UpMouseDownPicture", K::String, &P::UpMouseDownPicture, &P::SetUpMouseDownPicture),
      Prop<P>("UpShiftLeft", K::Integer, &P::UpShiftLeft, &P::SetUpShiftLeft),
      Prop<P>("UpShiftTop", K::Integer, &P::UpShiftTop, &P::SetUpShiftTop),
      Prop<P>("DownPicture", K::String, &P::DownPicture, &P::SetDownPicture),
      Prop<P>("DownMouseOverPicture", K::String, &P::DownMouseOverPicture, &P::SetDownMouseOverPicture),
      Prop<P>("DownMouseDownPicture", K::String, &P::DownMouseDownPicture, &P::SetDownMouseDownPicture),
      Prop<P>("DownShiftLeft", K::Integer, &P::DownShiftLeft, &P::SetDownShiftLeft),
      Prop<P>("DownShiftTop", K::Integer, &P::DownShiftTop, &P::SetDownShiftTop),
      Prop<P, std::string>("ButtonsSound", K::String, &P::ButtonsSound),
      Prop<P, std::string>("OnChange", K::String, &P::OnChange),
  };
}

// value * numerator / denominator to the nearest integer, halves to even.
int32_t Proportion(int64_t value, int64_t numerator, int64_t denominator) {
  // The product is taken in long double and clamped to the int32 range before rounding. With the
  // default rounding mode, halves go to even: 5 * 1 / 2 = 2.5 gives 2.
  const long double exact = static_cast<long double>(value) * numerator / denominator;
  return Saturate(static_cast<int64_t>(std::nearbyint(std::clamp<long double>(exact, INT32_MIN, INT32_MAX))));
}

}  // namespace

const TZanClassInfo& TZanSliderPlus::StaticClass() {
  static const TZanClassInfo info("TZanSliderPlus", &TZanInterfaceObject::StaticClass(),
                                  &CreateZanObject<TZanSliderPlus>, Properties());
  return info;
}

// Copies the slider's own values only from another slider plus that is not itself. The normal
// pictures go through writers that place the buttons again.
void TZanSliderPlus::Assign(const TZanObject* source) {
  TZanInterfaceObject::Assign(source);
  const auto* from = dynamic_cast<const TZanSliderPlus*>(source);
  if (from == nullptr || from == this) return;
  AssignRange(*from);
  FBarPicture = from->FBarPicture;
  SetUpPicture(from->UpPicture());
  FUpButton->SetMouseOverPicture(from->FUpButton->MouseOverPicture());
  FUpButton->MouseDownPicture = from->FUpButton->MouseDownPicture;
  SetDownPicture(from->DownPicture());
  FDownButton->SetMouseOverPicture(from->FDownButton->MouseOverPicture());
  FDownButton->MouseDownPicture = from->FDownButton->MouseDownPicture;
}

std::string TZanSliderPlus::GetPictureNames() const { return PictureNamesWith(FBarPicture); }

void TZanSliderPlus::SetPageSize(int32_t rows) {
  if (rows == FPageSize) return;
  FPageSize = rows;
  // Example: AbsTop 100, BarShiftTop 20, Height 200, a down button 16 high and DownShiftTop 0 give
  // top 120 and travel 164.
  const int64_t top = int64_t{AbsTop()} + FBarShiftTop;
  const int64_t travel = int64_t{Height()} - FBarShiftTop - FDownButton->Height() + FDownShiftTop;
  if (rows >= FMax) {
    // Every row fits: hidden, the stops and the thumb kept for when rows are added.
    FPixelsPerRow = 0;
    FThumbLength = Wrap(travel);
    StoreVisible(false);
    return;
  }
  StoreVisible(true);
  // Max 40 over 164 pixels gives 4 pixels a row and proportional stops; Max 200 gives 0, which
  // picks the fine mode.
  FPixelsPerRow = FMax > 0 ? Wrap(travel / FMax) : 0;
  const int64_t downTop = FDownButton->AbsTop();
  if (FPixelsPerRow > 0) {
    BuildProportionalStops(top, downTop);
  } else {
    BuildFineStops(top, downTop);
  }
  FThumbY = FThumbStart = Wrap(top);
}

void TZanSliderPlus::BuildProportionalStops(int64_t top, int64_t downTop) {
  // With 4 pixels a row and a page of 10 the thumb is 40 long; Max 40 then gives 31 stops, rows 0
  // to 30.
  FThumbLength = Wrap(int64_t{FPixelsPerRow} * FPageSize);
  int64_t count = int64_t{FMax} - FPageSize + 1;
  if (count > MaxStops) {
    LogEngine().AddError("TZanSliderPlus.SetPageSize(" + Name() + ") - " + std::to_string(count) + " stops cut to " +
                         std::to_string(MaxStops) + "!");
    count = MaxStops;
  }
  // The pixels left below the last stop widen the gaps from the top, one pixel a gap a round,
  // so that the thumb at the last stop ends on the down button. In closed form: every gap gains
  // the whole rounds, and the first ones the pixels of the last, partial round; a round by round
  // walk took seconds for a long travel over few gaps.
  const int64_t gaps = count - 1;
  // Trace: top 120, down top 284, 4 pixels a row, 30 gaps: 284 - 240 - 40 leaves 4, so rounds is 0
  // and partial is 4. The first four gaps get 5 pixels, and the last stop at 244 ends the thumb at
  // 284. A negative rest counts as 0.
  const int64_t left = std::max<int64_t>(0, downTop - (top + FPixelsPerRow * gaps) - FThumbLength);
  const int64_t rounds = gaps > 0 ? left / gaps : 0, partial = gaps > 0 ? left % gaps : 0;
  FStops.assign(static_cast<size_t>(count), 0);
  for (int64_t i = 0; i < count; ++i)
    FStops[static_cast<size_t>(i)] = Wrap(top + (FPixelsPerRow + rounds) * i + std::min(i, partial));
}

void TZanSliderPlus::BuildFineStops(int64_t top, int64_t downTop) {
  // One stop per pixel until the thumb's bottom meets the down button: top 120, down top 284 and
  // height 20 give 145 stops, 120 to 264. A track that is too short gives none.
  FThumbLength = FBarMinHeight;
  FPixelsPerRow = 1;
  int64_t count = std::max<int64_t>(0, downTop - top - FThumbLength + 1);
  if (count > MaxStops) {
    LogEngine().AddError("TZanSliderPlus.SetPageSize(" + Name() + ") - " + std::to_string(count) + " stops cut to " +
                         std::to_string(MaxStops) + "!");
    count = MaxStops;
  }
  FStops.resize(static_cast<size_t>(count));
  for (int64_t i = 0; i < count; ++i) FStops[static_cast<size_t>(i)] = Wrap(top + i);
}

void TZanSliderPlus::SetScroll(int32_t value) {
  // The lower bound is applied first and Max - PageSize after it. Only a grid plus is scrolled.
  FScrollPos = std::max(value, 0);
  FScrollPos = Saturate(std::min<int64_t>(FScrollPos, int64_t{FMax} - FPageSize));
  if (auto* grid = dynamic_cast<TZanGridPlus*>(FLinkedObject)) grid->ScrollTo(FScrollPos);
}

void TZanSliderPlus::SetPosition(int32_t value) {
  const int64_t count = static_cast<int64_t>(FStops.size());
  FPosition = value <= 0 ? 0 : Saturate(std::max<int64_t>(0, std::min<int64_t>(value, count - 1)));
  // In the proportional mode a stop is a row. In the fine mode, Max 200, page 10 and 145 stops map
  // stop 72 to row 190 * 72 / 144 = 95. The thumb is not moved here.
  if (FPixelsPerRow != 1) {
    SetScroll(FPosition);
  } else if (count < 2) {
    // One stop or none: nothing to spread the rows over.
    SetScroll(0);
  } else {
    SetScroll(Proportion(int64_t{FMax} - FPageSize, FPosition, count - 1));
  }
}

// The inverse mapping: row 95, last stop 144 and 190 rows give stop 72. Moving FThumbStart as well
// makes the next drag begin from here.
void TZanSliderPlus::SyncToRow(int32_t row) {
  const int64_t rows = int64_t{FMax} - FPageSize;
  if (FStops.empty() || rows <= 0) return;
  const int64_t last = static_cast<int64_t>(FStops.size()) - 1;
  int64_t stop = row;
  if (FPixelsPerRow == 1) stop = Proportion(row, last, rows);
  FPosition = static_cast<int32_t>(std::clamp<int64_t>(stop, 0, last));
  FThumbY = FThumbStart = FStops[static_cast<size_t>(FPosition)];
}

void TZanSliderPlus::SetMax(int32_t value) {
  FMax = value;
  if (const auto* grid = dynamic_cast<const TZanGridPlus*>(FLinkedObject)) FMax = grid->SliderMax();
}

void TZanSliderPlus::SetLinkedObjectName(const std::string& value) {
  // An unknown name is remembered but links nothing. Linking the same object again releases
  // nothing.
  TZanObject* found = FindLinkTarget(value);
  if (found == nullptr) return;
  if (found != FLinkedObject) ReleaseLink();
  // An object that is no widget leaves nothing this slider could scroll.
  FLinkedObject = dynamic_cast<TZanInterfaceObject*>(found);
  // Max comes from the grid's SliderMax or from the tree's Total minus Filled; another widget
  // leaves Max as it was.
  if (auto* grid = dynamic_cast<TZanGridPlus*>(found)) {
    grid->LinkSlider(this, Name());
    FMax = grid->SliderMax();
  } else if (auto* tree = dynamic_cast<TZanTree*>(found)) {
    tree->LinkSliderPlus(this, Name());
    FMax = Wrap(int64_t{tree->Total()} - tree->Filled());
  }
}

// The grid or tree left keeps no link back: its own scrolling would still move this thumb.
void TZanSliderPlus::ReleaseLink() {
  if (auto* grid = dynamic_cast<TZanGridPlus*>(FLinkedObject)) {
    grid->UnlinkSlider(this);
  } else if (auto* tree = dynamic_cast<TZanTree*>(FLinkedObject)) {
    tree->UnlinkSliderPlus(this);
  }
}

void TZanSliderPlus::SetBarPicture(const std::string& value) {
  // The thumb shows the bar picture until hovered, and it takes its width from the picture's size.
  FBarPicture = value;
  FThumbPicture = value;
  LookUpSizeOf(value, FBarWidth, FBarHeight);
}

// The writers of the placing values run PlaceButtons.
void TZanSliderPlus::SetBarMinHeight(int32_t value) { FBarMinHeight = value, PlaceButtons(); }
void TZanSliderPlus::SetBarShiftLeft(int32_t value) { FBarShiftLeft = value, PlaceButtons(); }
void TZanSliderPlus::SetBarShiftTop(int32_t value) { FBarShiftTop = value, PlaceButtons(); }
void TZanSliderPlus::SetUpShiftLeft(int32_t value) { FUpShiftLeft = value, PlaceButtons(); }
void TZanSliderPlus::SetUpShiftTop(int32_t value) { FUpShiftTop = value, PlaceButtons(); }
void TZanSliderPlus::SetDownShiftLeft(int32_t value) { FDownShiftLeft = value, PlaceButtons(); }
void TZanSliderPlus::SetDownShiftTop(int32_t value) { FDownShiftTop = value, PlaceButtons(); }

void TZanSliderPlus::PlaceButtons() {
  TButtonPlace up = SizedButton(*FUpButton);
  TButtonPlace down = SizedButton(*FDownButton);
  // The bar's size is read again so the thumb's width follows a changed picture.
  if (!FBarPicture.empty()) LookUpSizeOf(FBarPicture, FBarWidth, FBarHeight);
  const int64_t x = AbsLeft();
  const int64_t y = AbsTop();
  if (Vertical()) {
    // Both buttons are centred by the up button's width.
    const int64_t left = x + (int64_t{Width()} - up.Width) / 2;
    up.At = {Wrap(left + FUpShiftLeft), Wrap(y + FUpShiftTop)};
    down.At = {Wrap(left + FDownShiftLeft), Wrap(y + Height() - down.Height + FDownShiftTop)};
  } else {
    // Horizontal: the buttons sit at the left and right ends, centred in height, and no shift
    // applies.
    up.At = {Wrap(x), Wrap(y + (int64_t{Height()} - up.Height) / 2)};
    down.At = {Wrap(x + Width() - down.Width), Wrap(y + (int64_t{Height()} - down.Height) / 2)};
  }
  PutButtons(up, down);
}

// The background, then the buttons, then the thumb, each drawn over the one before.
void TZanSliderPlus::Draw(const std::string& target) {
  IZanGraphic* graphic = Graphic();
  if (graphic == nullptr) return;
  if (!Picture().empty()) {
    graphic->DrawCorners(Picture(), Wrap(int64_t{AbsLeft()} + PictureLeft()), Wrap(int64_t{AbsTop()} + PictureTop()),
                         Wrap(int64_t{PictureWidth()} + 1), Wrap(int64_t{Height()} + 1), target, PictureAlpha(), 0, 0);
  }
  DrawButtons(target);
  if (!FThumbPicture.empty()) {
    graphic->DrawCorners(FThumbPicture, Wrap(int64_t{AbsLeft()} + FBarShiftLeft), FThumbY,
                         Wrap(int64_t{FBarWidth} + 1), Wrap(int64_t{FThumbLength} + 1), target, PictureAlpha(), 0, 0);
  }
}

// Both ranges are half-open and the bar's last column is left out: left 100 and bar width 12 take
// x from 100 to 110.
bool TZanSliderPlus::OverThumb(int32_t x, int32_t y) const {
  const int64_t left = int64_t{AbsLeft()} + FBarShiftLeft;
  return left <= x && x < left + FBarWidth - 1 && FThumbY <= y && y < int64_t{FThumbY} + FThumbLength;
}

void TZanSliderPlus::MouseDown(plat::TMouseButton button, plat::TShiftState shift, int32_t x, int32_t y) {
  // A press counts only while the left button is held. Only a vertical slider has a working thumb
  // and track.
  if (!PressButtons(shift.Contains(plat::ssLeft), button, shift, x, y)) return;
  if (!Vertical()) return;
  if (OverThumb(x, y)) {
    FDragging = true;
    FGrabX = x;
    FGrabY = y;
    return;
  }
  PressTrack(y);
  // Only a Position that names a stop moves the thumb: before the first page size there is none.
  if (FPosition >= 0 && static_cast<size_t>(FPosition) < FStops.size()) FThumbY = FStops[static_cast<size_t>(FPosition)];
}

// Only a linked grid plus moves. BigStep rows apply between a button and the thumb, and Step rows
// apply on a button. Every bound is strict, so an edge pixel does nothing.
void TZanSliderPlus::PressTrack(int32_t y) {
  auto* grid = dynamic_cast<TZanGridPlus*>(FLinkedObject);
  if (grid == nullptr) return;
  const int64_t upTop = FUpButton->AbsTop();
  const int64_t upBottom = upTop + FUpButton->Height();
  const int64_t downTop = FDownButton->AbsTop();
  const int64_t downBottom = downTop + FDownButton->Height();
  // Each test reads the thumb where the scroll before it (through SyncToRow) put it.
  if (upBottom < y && y < FThumbY) grid->SetPosition(Saturate(int64_t{grid->Position()} - BigStep));
  if (int64_t{FThumbY} + FThumbLength < y && y < downTop) grid->SetPosition(Saturate(int64_t{grid->Position()} + BigStep));
  if (upTop < y && y < upBottom) grid->SetPosition(Saturate(int64_t{grid->Position()} - Step));
  if (downTop < y && y < downBottom) grid->SetPosition(Saturate(int64_t{grid->Position()} + Step));
}

void TZanSliderPlus::MouseMove(plat::TShiftState shift, int32_t x, int32_t y) {
  // The normal picture is restored on each move. A drag needs the left button held and Max
  // different from Min.
  FThumbPicture = FBarPicture;
  if (!HoverButtons(shift, x, y)) return;
  if (FDragging || OverThumb(x, y)) FThumbPicture = MouseOverBarPicture;
  if (shift.Contains(plat::ssLeft) && FDragging && FMax != Min && Vertical()) DragTo(y);
}

void TZanSliderPlus::DragTo(int32_t y) {
  // The thumb follows the pointer pixel by pixel; the grid follows by the nearest stop.
  FDragY = Wrap(int64_t{FThumbStart} + y);
  // FDragY adds the pointer to the thumb's start, so subtracting the grab gives the start moved by
  // the pointer's travel. Start 160, grab 170 and pointer 180 give 340 - 170 = 170.
  int64_t thumb = FDragY < 1 ? int64_t{FDragY} + FGrabY : int64_t{FDragY} - FGrabY;
  if (!FStops.empty()) thumb = std::max<int64_t>(std::min<int64_t>(thumb, FStops.back()), FStops.front());
  // Without stops the thumb stays where it is.
  if (!FStops.empty()) FThumbY = Wrap(thumb);
  // StopNearThumb needs two stops. A -1 from it leaves Position unchanged.
  if (FDragY < 1 || FStops.size() < 2) return;
  const int32_t stop = StopNearThumb();
  if (stop >= 0) SetPosition(stop);
}

// Each stop owns the pixels from halfway to the stop before it to halfway to the next. Both ends
// use the first gap's half: with stops 120, 124 and 128, a thumb at 121 gives 0 and one at 125
// gives 1. A thumb exactly halfway gives -1.
int32_t TZanSliderPlus::StopNearThumb() const {
  const std::vector<int32_t>& s = FStops;
  const size_t last = s.size() - 1;
  const int64_t half = (int64_t{s[1]} - s[0]) / 2;
  if (FThumbY < s[1] - half) return 0;
  if (FThumbY > s[last - 1] + half) return static_cast<int32_t>(last);
  const long double thumb = FThumbY;
  for (size_t i = 1; i + 1 <= last; ++i) {
    const long double low = s[i] - (static_cast<long double>(s[i]) - s[i - 1]) / 2;
    const long double high = s[i + 1] - (static_cast<long double>(s[i + 1]) - s[i]) / 2;
    if (low < thumb && thumb < high) return static_cast<int32_t>(i);
  }
  return -1;
}

void TZanSliderPlus::MouseUp(plat::TMouseButton, plat::TShiftState, int32_t, int32_t) { DropPress(); }

void TZanSliderPlus::DropPress() {
  ReleaseButtons();
  // The next drag starts where this one left the thumb.
  FThumbStart = FThumbY;
  // The fine mode leaves the thumb where the drag did; two stops at least are needed to snap.
  if (FPixelsPerRow >= 2 && FDragY > 0 && FStops.size() >= 2) SnapThumb();
}

// Works like StopNearThumb in whole pixels: stops 120, 124, 128 and 132 with the thumb at 125 snap
// to 124. When no stop matches, the thumb stays where it is.
void TZanSliderPlus::SnapThumb() {
  const std::vector<int32_t>& s = FStops;
  const size_t last = s.size() - 1;
  const int64_t half = (int64_t{s[1]} - s[0]) / 2;
  const int64_t thumb = FThumbY;
  if (thumb < s[1] - half) {
    FThumbStart = s[0];
  } else if (s[last - 1] + half < thumb) {
    FThumbStart = s[last];
  } else {
    for (size_t i = 1; i + 1 <= last; ++i) {
      if (s[i] < (int64_t{s[i]} - s[i - 1]) / 2 + thumb && s[i + 1] >= (int64_t{s[i + 1]} - s[i]) / 2 + thumb) {
        FThumbStart = s[i];
        break;
      }
    }
  }
  FThumbY = FThumbStart;
}
