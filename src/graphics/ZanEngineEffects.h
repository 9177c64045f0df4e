// IZanEngineEffects: the effect templates and lists of a surface engine, as the engine and its
// drawing interface reach them. The effects library implements it; the engine owns the one
// installed object (TZanSurfaceEngine::Effects), since graphics may not include effects.
#pragma once

#include <cstdint>
#include <string>

class IZanEngineEffects {
public:
  IZanEngineEffects() = default;
  IZanEngineEffects(const IZanEngineEffects&) = delete;
  IZanEngineEffects& operator=(const IZanEngineEffects&) = delete;
  virtual ~IZanEngineEffects() = default;

  // -1 when no template has the key.
  virtual int32_t GetEffectIndexByName(const std::string& name) const = 0;
  // The Finished flag of the template keyed name; false when there is none.
  virtual bool IsEffectFinished(const std::string& name) const = 0;
  virtual void UpdateEffect(const std::string& name, uint32_t timeMs) = 0;
  virtual void ReStartEffect(const std::string& name, uint32_t timeMs) = 0;
  virtual void DrawEffect(const std::string& name, const std::string& surfaceName, int32_t offsetX,
                          int32_t offsetY) = 0;
  // Redirects the keyed textures of the template keyed name, silently nothing without one.
  virtual void SetResourceForTemplate(const std::string& name, const std::string& key,
                                      const std::string& replacement) = 0;
};
