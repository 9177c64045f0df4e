// The step button of the sliders: a label whose pressed and hovered states its slider clears.
// Used by the slider units only.
#pragma once

#include "interface/ZanLabel.h"

class TSliderButton : public TZanLabel {
public:
  void Release() {
    SetPressed(false);
    StoreMouseOver(false);
  }
  void Unhover() { StoreMouseOver(false); }

  // The sliders create their buttons as TSliderButton.
  static TSliderButton& Of(TZanLabel& label) { return static_cast<TSliderButton&>(label); }
};
