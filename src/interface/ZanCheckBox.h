// TZanCheckBox and TZanRadioButton: labels with a box picture beside their text and a Checked
// state. A check box toggles on each click; a radio button unchecks the others of its group in
// its form. Both are owned by the engine like every widget.
#pragma once

#include <cstdint>

#include "interface/ZanLabel.h"

enum class TBoxPlace : uint8_t { bpLeft, bpRight };

class TZanCheckBox : public TZanLabel {
public:
  static const TZanClassInfo& StaticClass();
  const TZanClassInfo& ClassType() const override { return StaticClass(); }

  // The label's part and BoxPlace; Checked stays.
  void Assign(const TZanObject* source) override;
  // The width beside the unchecked box.
  int32_t TextAreaWidth() const override;
  // Clicks count inside the rectangle only.
  void MouseDown(plat::TMouseButton button, plat::TShiftState shift, int32_t x, int32_t y) override;
  void MouseUp(plat::TMouseButton button, plat::TShiftState shift, int32_t x, int32_t y) override;
  // The box (MouseDownPicture when checked, else Picture) and the text beside it.
  void Draw(const std::string& target) override;

  bool Checked() const { return FChecked; }
  void SetChecked(bool value);

  TBoxPlace BoxPlace = TBoxPlace::bpLeft;

private:
  bool FChecked = false;
};

class TZanRadioButton : public TZanLabel {
public:
  static const TZanClassInfo& StaticClass();
  const TZanClassInfo& ClassType() const override { return StaticClass(); }

  // The label's part, CheckedColor, BoxPlace and RadioGroup; Checked stays.
  void Assign(const TZanObject* source) override;
  // Places the current box picture, when both box pictures are set.
  void PlacePicture() override;
  void ApplyTextColors() override;
  void MouseDown(plat::TMouseButton button, plat::TShiftState shift, int32_t x, int32_t y) override;
  void MouseUp(plat::TMouseButton button, plat::TShiftState shift, int32_t x, int32_t y) override;
  // The text is shifted by TextShiftLeft and TextShiftTop twice: once when the lines are
  // placed and once here, as the interface files expect.
  void Draw(const std::string& target) override;

  bool Checked() const { return FChecked; }
  // Checking unchecks the other radio buttons of the group in the same form; no script runs.
  void SetChecked(bool value);

  int32_t CheckedColor = 0;
  TBoxPlace BoxPlace = TBoxPlace::bpLeft;
  int32_t RadioGroup = 0;

private:
  bool FChecked = false;
};
