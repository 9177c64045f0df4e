// Helpers shared by the particle units of this folder only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "effects/ZanFXParticles.h"

// A new morph rebuilt from source inside the effect's libraries (none when effect is null).
std::unique_ptr<TZanMorph> CopyMorphInto(const TZanMorph& source, const TZanParticleEffect* effect);

// The value a parameter without a morph keeps at its standard position.
TVector DefaultParamValue(int32_t position);

inline std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }
