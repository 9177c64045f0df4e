// The hint's stars effect as a test or benchmark registers it: one particle system and the path
// function "FPath" the hint rewrites. Other effects whose path the game rewrites borrow it with
// a resource of their own. Header-only.
#pragma once

#include <memory>
#include <string>

#include "core/MemoryStream.h"
#include "effects/ZanEffectLists.h"
#include "effects/ZanFXParticles.h"

inline void RegisterHintStars(TZanEffectLists& effects, const std::string& name,
                              const std::string& resource = "tSpark.png") {
  TMemoryStream stream(
      "<ParticleEffect Name=\"Stars\"><Functions><Function Name=\"FPath\" Dim=\"2\" Type=\"piecewise\">"
      "<Script>Path (0,0) -- (1,1);</Script></Function></Functions><Morphs/><Particles><Particle Name=\"P\"/>"
      "</Particles><ParticleSystems><ParticleSystem Name=\"S\" Template=\"P\"><InitParticles>3</InitParticles>"
      "<Resource>" + resource + "</Resource></ParticleSystem></ParticleSystems></ParticleEffect>");
  auto effect = std::make_unique<TZanParticleEffect>();
  effect->LoadFromStream(&stream);
  effect->KeyName = name;
  effect->SourceName = name;
  effects.RegisterEffect(std::move(effect), name);
}
