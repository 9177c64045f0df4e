// TZanFigure, a line or a rectangle drawn over the widget's picture. Owned like every widget.
#pragma once

#include <cstdint>
#include <string>

#include "interface/ZanInterfaceObject.h"

enum class TFigureType : uint8_t { fLine, fRectangle };

class TZanFigure : public TZanInterfaceObject {
public:
  static const TZanClassInfo& StaticClass();
  const TZanClassInfo& ClassType() const override { return StaticClass(); }

  void Assign(const TZanObject* source) override;
  // A line runs from the top-left corner to the bottom-right one.
  void Draw(const std::string& target) override;

  TFigureType FigureType = TFigureType::fLine;
  int32_t LineColor = 0;
  uint8_t LineAlpha = 255;
  bool Fill = false;  // a rectangle is filled instead of outlined
};
