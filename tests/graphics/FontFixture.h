// The small font the font tests share: A and B and the blank on a 16 x 8 picture, and a
// drawing interface that records what the fonts ask of it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "graphics/ZanFont.h"
#include "graphics/ZanFontEngine.h"
#include "support/NullGraphic.h"

// A: before 1, width 5, after 1 (7); B: 0, 4, 2 (6); blank: 0, 3, 0 (3). A is glyph 0.
constexpr const char* TestMetrics = "65:0:0:1:5:1,66:6:0:0:4:2,32:11:0:0:3:0";

inline std::string FontXml(const std::string& attributes, const std::string& tag = "ZanFont") {
  return "<" + tag + " " + attributes + "/>";
}

inline std::string TestFontXml(const std::string& name = "Small", const std::string& picture = "SmallPic") {
  return FontXml("Name=\"" + name + "\" Height=\"8\" Picture=\"" + picture + "\" Metrics=\"" + TestMetrics + "\"");
}

struct DrawCharsCall {
  std::string Picture;
  TRects Rects;
  TPoints Points;
  std::string Target;
  TColor TintColour = 0;
  uint8_t TintAmount = 0;
  uint8_t Alpha = 0;
};

// Only DrawChars is used by the fonts; the other operations are never reached from them.
class RecordingGraphic : public NullGraphic {
public:
  void DrawChars(const std::string& picture, const TRects& rects, const TPoints& points, const std::string& target,
                 TColor tintColour, uint8_t tintAmount, uint8_t alpha) override {
    Calls.push_back({picture, rects, points, target, tintColour, tintAmount, alpha});
  }

  std::vector<DrawCharsCall> Calls;
};
