// TZanHint, a rich label on a filled box (or on its picture) that hides itself a while after it
// was shown and narrows to a short caption. Owned like every widget.
#pragma once

#include <cstdint>
#include <string>

#include "interface/ZanRichLabel.h"
#include "platform/Tick.h"

class TZanHint : public TZanRichLabel {
public:
  TZanHint();

  static const TZanClassInfo& StaticClass();
  const TZanClassInfo& ClassType() const override { return StaticClass(); }

  // Move the hint whatever its alignment says.
  void SetLeft(int32_t value) override;
  void SetTop(int32_t value) override;
  // Also the widest the hint gets for a caption.
  void SetWidth(int32_t value) override;
  // Showing notes the moment on the engine's clock, from which ShowTime counts.
  void SetVisible(bool value) override;
  void Draw(const std::string& target) override;
  // Lays out at the widest width, then without a picture narrows to a short caption and takes
  // the height of its lines.
  void SetCaption(const std::string& value) override;
  // Hides the hint once ShowTime has passed on the engine's clock.
  void Tick();

  uint32_t ShowTime = 0;  // ms
  int32_t BackGroundColor = 0;
  uint8_t BackGroundAlpha = 0;

private:
  plat::Tick FShownAt;  // on the engine's clock
  int32_t FMaxWidth = 0;
};
