// TZanInterfaceMethods: the surface engine's implementation of IZanGraphic. The engine creates
// and holds it; fonts and widgets share it. Every operation checks its names, puts the default
// target in for an empty one and forwards to the engine.
#pragma once

#include <cstdint>
#include <string>

#include "graphics/ZanGraphicInterface.h"

class IZanEngineEffects;
class TZanSurfaceEngine;

class TZanInterfaceMethods : public IZanGraphic {
public:
  explicit TZanInterfaceMethods(TZanSurfaceEngine& engine) : Engine(&engine) {}

  void Draw(const std::string& src, int32_t x, int32_t y, const std::string& target, uint8_t alpha,
            const TRect* srcRect, TColor tintColour, uint8_t tintAmount) override;
  // The outline passes through column Right and row Bottom, one beyond the filled area.
  void DrawRect(const TRect& rect, bool filled, const std::string& target, TColor colour, uint8_t alpha) override;
  void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const std::string& target, TColor colour,
                uint8_t alpha) override;
  void DrawChars(const std::string& picture, const TRects& rects, const TPoints& points, const std::string& target,
                 TColor tintColour, uint8_t tintAmount, uint8_t alpha) override;
  // 0 and 0, silently, for a missing picture.
  void GetPictureSize(const std::string& name, int32_t& width, int32_t& height) override;
  void GetScreenSize(int32_t& width, int32_t& height) override;
  // The effect operations act on the templates Effects points to; while it is null, no name is
  // found.
  bool UpdateEffect(const std::string& name, plat::Tick now) override;
  void ReStartEffect(const std::string& name, plat::Tick now) override;
  void DrawEffect(const std::string& name, int32_t x, int32_t y) override;
  void DrawCorners(const std::string& src, int32_t x, int32_t y, int32_t width, int32_t height,
                   const std::string& target, uint8_t alpha, TColor tintColour, uint8_t tintAmount) override;
  // Creates or replaces.
  void CreateSurface(const std::string& name, int32_t width, int32_t height, const std::string& sourceName,
                     int32_t kind, bool withAlpha, uint8_t alphaFill) override;
  // Dest takes src's alpha under the picture, then src is blended onto dest; dest is used as
  // given, never the default target.
  void DrawWithAlpha(const std::string& src, const std::string& dest, int32_t x, int32_t y, uint8_t alpha,
                     TColor tintColour, uint8_t tintAmount) override;
  void SetResourceForEffect(const std::string& effectName, const std::string& key,
                            const std::string& resource) override;

  TZanSurfaceEngine* Engine = nullptr;  // not owned: the engine owns this object
  IZanEngineEffects* Effects = nullptr;  // not owned: set and cleared by the effects' owner
  std::string DefaultTarget;            // "MemorySurface" once the game shell sets it
  bool UpdateCells = false;             // handed to the blits, which ignore it
  uint8_t CellFlag = 16;

private:
  const std::string& TargetOf(const std::string& target) const { return target.empty() ? DefaultTarget : target; }
};
