// IZanEngineEffects: the effect templates as the drawing interface reaches them. The effects
// library implements it; the engine's owner owns that object and hands the drawing interface a
// pointer to it, since graphics may not include effects.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Tick.h"

// What one update of a single template found.
enum class TEffectUpdate { NotFound, Running, Finished };

class IZanEngineEffects {
public:
  IZanEngineEffects() = default;
  IZanEngineEffects(const IZanEngineEffects&) = delete;
  IZanEngineEffects& operator=(const IZanEngineEffects&) = delete;
  virtual ~IZanEngineEffects() = default;

  // Updates the template keyed name, if any, in one search; logs nothing.
  virtual TEffectUpdate UpdateEffectIfFound(const std::string& name, plat::Tick now) = 0;
  virtual void ReStartEffect(const std::string& name, plat::Tick now) = 0;
  virtual void DrawEffect(const std::string& name, const std::string& surfaceName, int32_t offsetX,
                          int32_t offsetY) = 0;
  // Redirects the keyed textures of the template keyed name; false, silently, without one.
  virtual bool SetResourceForTemplate(const std::string& name, const std::string& key,
                                      const std::string& replacement) = 0;
};
