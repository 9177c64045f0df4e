// IZanGraphic: the narrow drawing interface through which widgets and fonts draw, so that they
// depend on thirteen operations instead of the whole surface engine. Holders share it through
// std::shared_ptr, so it lives as long as its last holder.
#pragma once

#include <cstdint>
#include <string>

#include "core/Geometry.h"
#include "graphics/Colour.h"
#include "platform/Tick.h"

// A target given as the empty string means the implementation's default target. Glyph
// rectangles of DrawChars are inclusive: Right and Bottom are the last column and row.
class IZanGraphic {
public:
  IZanGraphic() = default;
  IZanGraphic(const IZanGraphic&) = delete;
  IZanGraphic& operator=(const IZanGraphic&) = delete;
  virtual ~IZanGraphic() = default;

  virtual void Draw(const std::string& src, int32_t x, int32_t y, const std::string& target, uint8_t alpha,
                    const TRect* srcRect, TColor tintColour, uint8_t tintAmount) = 0;
  virtual void DrawRect(const TRect& rect, bool filled, const std::string& target, TColor colour,
                        uint8_t alpha) = 0;
  virtual void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const std::string& target, TColor colour,
                        uint8_t alpha) = 0;
  virtual void DrawChars(const std::string& picture, const TRects& rects, const TPoints& points,
                         const std::string& target, TColor tintColour, uint8_t tintAmount, uint8_t alpha) = 0;
  virtual void GetPictureSize(const std::string& name, int32_t& width, int32_t& height) = 0;
  virtual void GetScreenSize(int32_t& width, int32_t& height) = 0;
  virtual bool UpdateEffect(const std::string& name, plat::Tick now) = 0;
  virtual void ReStartEffect(const std::string& name, plat::Tick now) = 0;
  virtual void DrawEffect(const std::string& name, int32_t x, int32_t y) = 0;
  virtual void DrawCorners(const std::string& src, int32_t x, int32_t y, int32_t width, int32_t height,
                           const std::string& target, uint8_t alpha, TColor tintColour, uint8_t tintAmount) = 0;
  virtual void CreateSurface(const std::string& name, int32_t width, int32_t height, const std::string& sourceName,
                             int32_t kind, bool withAlpha, uint8_t alphaFill) = 0;
  virtual void DrawWithAlpha(const std::string& src, const std::string& dest, int32_t x, int32_t y, uint8_t alpha,
                             TColor tintColour, uint8_t tintAmount) = 0;
  virtual void SetResourceForEffect(const std::string& effectName, const std::string& key,
                                    const std::string& resource) = 0;
};
