// A surface engine and its effects, an 800 x 600 "MemorySurface", a rotation buffer smaller
// than the game's, and helpers that make textures in code and effects from small effect texts.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "ParticleEffectXml.h"
#include "effects/ZanEffectLists.h"
#include "effects/ZanFXParticles.h"
#include "graphics/ZanSurfaceEngine.h"

namespace fxtest {

struct TRgb {
  uint8_t R = 0, G = 0, B = 0, A = 255;
};

// One system named S of particles P: count of them, drawing texture in mode; params are extra
// Parameter tags of P, settings extra tags of the system.
inline std::string OneSystem(const std::string& texture, int32_t mode, int32_t count,
                             const std::string& params = "", const std::string& settings = "",
                             const std::string& attributes = "") {
  return EffectXml(attributes, R"(<Morph Name="MOne" Dim="2"><Functions><Function Name="FOne"/></Functions></Morph>)",
                   R"(<Particle Name="P">)" + params + "</Particle>",
                   R"(<ParticleSystem Name="S" Template="P"><InitParticles>)" + std::to_string(count) +
                       "</InitParticles><Resource>" + texture + "</Resource><OutputMode>" + std::to_string(mode) +
                       "</OutputMode>" + settings + "</ParticleSystem>");
}

inline const std::string SizeMorph = R"(<Parameter Name="Size" Dim="2" Morph="MOne"/>)";
inline const std::string RotationParam = R"(<Parameter Name="Rotation" Dim="1"/>)";

struct EffectFixture {
  static constexpr int32_t BufferSide = 400;
  EffectFixture() : engine(TCPUInfo{}), fx(engine) {
    engine.CreateSurface("MemorySurface", 800, 600, "", 0, false, 0);
    engine.FillSurfaceByValue("MemorySurface", 0);
    // Holds every square the tests draw (up to 284 pixels) and refuses the larger ones they
    // need refused; the game's 1600 x 1200 with alpha would cost 11 MB for every case.
    engine.CreateRotationBuffer(BufferSide, BufferSide);
  }

  // A texture with an alpha plane, each pixel from paint(x, y).
  void MakeTexture(const std::string& name, int32_t width, int32_t height,
                   const std::function<TRgb(int32_t, int32_t)>& paint) {
    engine.CreateSurface(name, width, height, "", 0, true, 255);
    TZanSurface& s = *engine.FindSurface(name);
    for (int32_t y = 0; y < height; ++y)
      for (int32_t x = 0; x < width; ++x) {
        const TRgb c = paint(x, y);
        const size_t at = size_t(y * width + x) * 3;
        s.Pixels[at] = c.R, s.Pixels[at + 1] = c.G, s.Pixels[at + 2] = c.B;
        s.Alpha[at] = s.Alpha[at + 1] = s.Alpha[at + 2] = c.A;
      }
  }
  void MakeWhite(const std::string& name, int32_t width, int32_t height) {
    MakeTexture(name, width, height, [](int32_t, int32_t) { return TRgb{255, 255, 255, 255}; });
  }

  // Registers the effect text as the template keyed key.
  TZanParticleEffect& AddTemplate(const std::string& key, const std::string& xml) {
    auto effect = LoadEffect(xml);
    effect->KeyName = key;
    effect->SourceName = key;
    TZanParticleEffect& added = *effect;
    fx.RegisterEffect(std::move(effect), key);
    return added;
  }
  // A running instance of the template in list "L" (made when missing), started at tick 1000.
  TZanParticleEffect& Run(const std::string& key, const std::string& instance = "I") {
    if (fx.GetEffectListIndexByName("L") < 0) fx.AddEffectList("L");
    fx.AddEffectToList(instance, "L", key, plat::Tick(1000), 0, 0);
    return *fx.GetEffectFromList(instance, "L");
  }
  void Draw(TZanParticleEffect& effect, const std::string& target = "MemorySurface") {
    fx.DrawEffectToSurface(effect, engine.GetSurfaceIndexByName(target), 0, 0);
  }
  const TZanSurface& Surface(const std::string& name) const { return *engine.FindSurface(name); }
  uint8_t Red(int32_t x, int32_t y, const std::string& name = "MemorySurface") const {
    const TZanSurface& s = Surface(name);
    return s.Pixels[size_t(y * s.Width + x) * 3];
  }

  TZanSurfaceEngine engine;
  TZanEffectLists fx;  // after the engine, so it goes first
};

// Sets a particle's parameter value by its position among the template's types.
inline void SetParam(TZanParticleEffect& effect, int32_t particle, int32_t param, TVector value, int32_t system = 0) {
  effect.GetParticleSystem(system)->GetParticle(particle)->Params[size_t(param)].Value = value;
}

}  // namespace fxtest
