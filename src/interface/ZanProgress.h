// The two progress widgets: TZanLiteProgress cuts its bar picture to a percentage of its size;
// TZanProgressBar repeats a step picture for a value between Min and Max. Owned by the engine.
#pragma once

#include <cstdint>
#include <string>

#include "interface/ZanInterfaceObject.h"

enum class TProgressBarOrientation : uint8_t { prHorizontal, prVertical };

class TZanLiteProgress : public TZanInterfaceObject {
public:
  static const TZanClassInfo& StaticClass();
  const TZanClassInfo& ClassType() const override { return StaticClass(); }

  void Assign(const TZanObject* source) override;
  std::string GetPictureNames() const override;
  // Also looks the bar's size up again.
  void Refresh() override;
  // The background, then the bar cut to Position percent; a vertical bar grows from the bottom.
  void Draw(const std::string& target) override;

  const std::string& BarPicture() const { return FBarPicture; }
  void SetBarPicture(const std::string& value);
  int32_t BarWidth() const { return FBarWidth; }
  int32_t BarHeight() const { return FBarHeight; }

  int32_t Position = 0;  // percent
  int32_t BarShiftLeft = 0;
  int32_t BarShiftTop = 0;
  TProgressBarOrientation Orientation = TProgressBarOrientation::prHorizontal;

private:
  std::string FBarPicture;
  int32_t FBarWidth = 0;
  int32_t FBarHeight = 0;
};

class TZanProgressBar : public TZanInterfaceObject {
public:
  static const TZanClassInfo& StaticClass();
  const TZanClassInfo& ClassType() const override { return StaticClass(); }

  // Everything but Orientation.
  void Assign(const TZanObject* source) override;
  std::string GetPictureNames() const override;
  // The background, then StepCount copies of the bar picture.
  void Draw(const std::string& target) override;
  // Steps for Position, held between none and the count at Max.
  int32_t StepCount() const;

  std::string BarPicture;
  int32_t Min = 0;
  int32_t Max = 0;
  int32_t Position = 0;
  int32_t StepWidth = 0;
  int32_t BarShiftLeft = 0;
  int32_t BarShiftTop = 0;
  TProgressBarOrientation Orientation = TProgressBarOrientation::prHorizontal;
};
