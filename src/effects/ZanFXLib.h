// The libraries that hold morph functions and morphs by name, the two process-wide ones, and
// the readers of the Function and Morph tags of effect files. A library owns what it holds;
// an item it refuses (a second one of a name) is freed.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "effects/Base.h"
#include "effects/ZanFXBase.h"
#include "platform/Tick.h"

class TZanMorph;
class TZanXMLTag;

class TZanMorphFuncLib : public TZanStaticCollection {
public:
  TZanMorphFuncLib();
  const char* ClassName() const override { return "TZanMorphFuncLib"; }
  std::unique_ptr<TZanBaseObject> NewSameClass() const override { return std::make_unique<TZanMorphFuncLib>(); }
};

class TZanMorphLib : public TZanStaticCollection {
public:
  TZanMorphLib();
  const char* ClassName() const override { return "TZanMorphLib"; }
  std::unique_ptr<TZanBaseObject> NewSameClass() const override { return std::make_unique<TZanMorphLib>(); }
};

// Made on first use; the morph library is freed before the function library.
TZanMorphFuncLib& GlobalFunctionsLibrary();
TZanMorphLib& GlobalMorphsLibrary();

// nullptr out of range or for an item of another class.
TZanMorphFunc* GetFuncFromLib(const TZanMorphFuncLib* lib, int32_t index);
TZanMorph* GetMorphFromLib(const TZanMorphLib* lib, int32_t index);

// Both throw for a missing library or item. An item whose name the library already holds
// (letter case ignored) is freed and the index of the one held is returned.
int32_t AddFuncToLib(TZanMorphFuncLib* lib, std::unique_ptr<TZanMorphFunc> f);
int32_t AddMorphToLib(TZanMorphLib* lib, std::unique_ptr<TZanMorph> m);

// A morph function class, as the tag reader picks one by its Type attribute.
using TZanMorphFuncClass = std::unique_ptr<TZanMorphFunc> (*)();
template <class T>
std::unique_ptr<TZanMorphFunc> MakeMorphFunc() {
  return std::make_unique<T>();
}

std::unique_ptr<TZanMorphFunc> CreateMorphFunc(TZanMorphFuncClass funcClass, std::string_view name, uint8_t dim);
// nullptr for a tag that is missing or not a Function tag; throws on bad data.
std::unique_ptr<TZanMorphFunc> CreateMorphFuncByTag(const TZanXMLTag* tag);

// Libraries given as nullptr stay the global ones; an empty pattern is not applied.
std::unique_ptr<TZanMorph> CreateMorph(std::string_view name, int32_t dim, plat::Tick timeOrigin,
                                       TZanMorphLib* morphLib, TZanMorphFuncLib* funcLib,
                                       std::string_view rotationPattern);
// nullptr for a tag that is missing or not a Morph tag; throws on bad data.
std::unique_ptr<TZanMorph> CreateMorphByTag(const TZanXMLTag* tag, TZanMorphFuncLib* funcLib, TZanMorphLib* morphLib);
