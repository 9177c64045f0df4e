// A drawing interface that draws nothing, for tests that need one: override only the
// operations a test looks at.
#pragma once

#include <string>

#include "graphics/ZanGraphicInterface.h"

// Every override has an empty body or returns a constant. A test derives from it and overrides
// only the calls it checks.
class NullGraphic : public IZanGraphic {
public:
  void Draw(const std::string&, int32_t, int32_t, const std::string&, uint8_t, const TRect*, TColor, uint8_t) override {
  }
  void DrawRect(const TRect&, bool, const std::string&, TColor, uint8_t) override {}
  void DrawLine(int32_t, int32_t, int32_t, int32_t, const std::string&, TColor, uint8_t) override {}
  void DrawChars(const std::string&, const TRects&, const TPoints&, const std::string&, TColor, uint8_t,
                 uint8_t) override {}
  // Width and height are never written, so the caller's values pass through unchanged.
  void GetPictureSize(const std::string&, int32_t&, int32_t&) override {}
  // The caller's screen width and height are likewise left as they were.
  void GetScreenSize(int32_t&, int32_t&) override {}
  // Returns false for every effect name and every tick.
  bool UpdateEffect(const std::string&, plat::Tick) override { return false; }
  void ReStartEffect(const std::string&, plat::Tick) override {}
  void DrawEffect(const std::string&, int32_t, int32_t) override {}
  void DrawCorners(const std::string&, int32_t, int32_t, int32_t, int32_t, const std::string&, uint8_t, TColor,
                   uint8_t) override {}
  void CreateSurface(const std::string&, int32_t, int32_t, const std::string&, int32_t, bool, uint8_t) override {}
  void DrawWithAlpha(const std::string&, const std::string&, int32_t, int32_t, uint8_t, TColor, uint8_t) override {}
  void SetResourceForEffect(const std::string&, const std::string&, const std::string&) override {}
};
