// Small effect files for the particle tests, and running copies made the way effect lists
// make them (copy, start time, initial particles, first update).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/MemoryStream.h"
#include "core/Numbers.h"
#include "effects/ZanFXParticles.h"

namespace fxtest {

// FOne is (1,1); FPath runs from (0,0) to (200,0) in 2 s; FFade from 0.5 to -0.5 in 1 s.
inline constexpr std::string_view Functions = R"(
  <Function Name="FOne" Dim="2" Type="constant"><Value>(1,1)</Value></Function>
  <Function Name="FPath" Dim="2" Type="piecewise">
    <Script>Set Linear; Set Timing 2; Path (0,0) -- (200,0); Ending Stop (200,0);</Script>
  </Function>
  <Function Name="FFade" Dim="1" Type="piecewise">
    <Script>Set Linear; Set Timing 1; Path (0.5) -- (-0.5); Ending Stop (-0.5);</Script>
  </Function>)";

inline std::string EffectXml(std::string_view attributes, std::string_view morphs, std::string_view particles,
                             std::string_view systems) {
  return "<ParticleEffect Name=\"Test\"" + std::string(attributes) + "><Functions>" + std::string(Functions) +
         "</Functions><Morphs>" + std::string(morphs) + "</Morphs><Particles>" + std::string(particles) +
         "</Particles><ParticleSystems>" + std::string(systems) + "</ParticleSystems></ParticleEffect>";
}

// Costly particles: each copies `params` cloned morphs of `funcs` shared functions, and the one
// system asks for 100000 of them at once, then throws more.
inline std::string ClonedMorphsEffect(int32_t params, int32_t funcs) {
  std::string morph = R"(<Morph Name="M" Dim="2"><Functions>)";
  for (int32_t i = 0; i < funcs; ++i) morph += R"(<Function Name="FOne"/>)";
  morph += "</Functions></Morph>";
  std::string particle = R"(<Particle Name="P">)";
  for (int32_t i = 0; i < params; ++i)
    particle += R"(<Parameter Name="P)" + IntToStr(i) + R"(" Dim="2" Morph="M" ClonedMorph="true"/>)";
  particle += "</Particle>";
  return EffectXml("", morph, particle,
                   R"(<ParticleSystem Name="S" Template="P"><InitParticles>100000</InitParticles>)"
                   "<ThrowInterval>0.01</ThrowInterval><ParticlesPerThrow>1000</ParticlesPerThrow>"
                   "<MaxParticles>-1</MaxParticles></ParticleSystem>");
}

inline std::unique_ptr<TZanParticleEffect> LoadEffect(const std::string& xml) {
  TMemoryStream stream(xml);
  auto effect = std::make_unique<TZanParticleEffect>();
  effect->LoadFromStream(&stream);
  return effect;
}

inline std::unique_ptr<TZanParticleEffect> StartCopy(const TZanParticleEffect& loaded, plat::Tick start) {
  auto effect = std::make_unique<TZanParticleEffect>();
  effect->Assign(&loaded);
  effect->SetStartTime(start);
  effect->Init();
  effect->Update(start);
  return effect;
}

}  // namespace fxtest
