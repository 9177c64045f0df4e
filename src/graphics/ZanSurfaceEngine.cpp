/*
 * Builds the engine from a processor description and keeps the surface store. The store is a
 * vector of TZanSurface records plus SurfaceHash, which maps each name to its index in that
 * vector. Every lookup goes through the hash, and every add or delete keeps the hash and the
 * vector in step, so a record pointer is valid only until the next add or delete. Creation paths
 * refuse an existing name and check the size against the platform's picture limit before
 * allocating planes. The Recreate variants reuse an existing record's plane memory instead of
 * deleting it and adding a new one.
 */
#include "graphics/ZanSurfaceEngine.h"

#include <utility>

#include "core/Numbers.h"
#include "core/ZanLogEngine.h"
#include "graphics/ZanInterfaceMethods.h"
#include "platform/PictureLimits.h"

namespace {

TCPUInfo RunningProcessor() {
  TCPUInfo info;
  GetCPUInfo(info);
  return info;
}

// Colour and alpha planes both take three bytes a pixel, so 800 x 600 gives 1,440,000. Every
// caller checks the size with SizeAllowed first, so the casts only ever see allowed sizes.
size_t PlaneBytes(int32_t width, int32_t height) { return size_t(width) * size_t(height) * 3; }

// A size from a damaged file or a wrong computation must not become a short or huge block.
bool SizeAllowed(const char* operation, const std::string& name, int32_t width, int32_t height) {
  if (plat::PictureSizeAllowed(width, height)) return true;
  LogEngine().AddError(std::string("TZanSurfaceEngine.") + operation + "(" + name + "," + IntToStr(width) + "," +
                       IntToStr(height) + ",...) - Wrong surface size!");
  return false;
}

}  // namespace

// Delegates, so the default engine is the explicit one given the detected processor.
TZanSurfaceEngine::TZanSurfaceEngine() : TZanSurfaceEngine(RunningProcessor()) {}

TZanSurfaceEngine::TZanSurfaceEngine(const TCPUInfo& cpu) : CPUInfo(cpu) {
  struct FeatureWord {
    TCPUFeature Feature;
    const char* Text;
  };
  // The text lists features in this table's order, each followed by a blank; MMX and SSE2 together
  // give "MMX SSE2 ".
  static constexpr FeatureWord words[] = {
      {TCPUFeature::MMX, "MMX "},   {TCPUFeature::SSE, "SSE "},          {TCPUFeature::SSE2, "SSE2 "},
      {TCPUFeature::MMX2, "MMX2 "}, {TCPUFeature::ThreeDNow, "3DNow "}, {TCPUFeature::ThreeDNow2, "3DNow2 "},
  };
  for (const FeatureWord& word : words)
    if (CPUInfo.Features.Has(word.Feature)) CPUFeatureText += word.Text;
  UseMMX = CPUInfo.Features.Has(TCPUFeature::MMX);
  UseSSE2 = CPUInfo.Features.Has(TCPUFeature::SSE2);
  // The interface keeps a plain pointer to this engine, so it must not be used after the engine is
  // destroyed.
  GraphicInterface = std::make_shared<TZanInterfaceMethods>(*this);
  LogEngine().AddHint("TZanSurfaceEngine Created!");
}

TZanSurfaceEngine::~TZanSurfaceEngine() { LogEngine().AddHint("TZanSurfaceEngine Destroyed!"); }

void TZanSurfaceEngine::AddSurfaceRecord(TZanSurface surface) {
  Surfaces.push_back(std::move(surface));
  // The recorded index is the new last slot, so the third surface added gets 2. The name is not
  // checked here; CreateSurface and CreateSurfaceAsCopy refuse an existing name before they call
  // this.
  SurfaceHash.SetValue(Surfaces.back().Name, int32_t(Surfaces.size()) - 1);
}

int32_t TZanSurfaceEngine::GetSurfaceIndexByName(const std::string& name) const {
  int32_t bucket = 0, index = 0;
  // An empty store returns -1 without asking the hash. On a hit, Find yields a bucket and a slot
  // whose Value is the vector index.
  if (Surfaces.empty() || !SurfaceHash.Find(name, bucket, index)) return -1;
  return SurfaceHash.Buckets[size_t(bucket)][size_t(index)].Value;
}

TZanSurface* TZanSurfaceEngine::FindSurface(const std::string& name) {
  const int32_t index = GetSurfaceIndexByName(name);
  return index < 0 ? nullptr : &Surfaces[size_t(index)];
}

const TZanSurface* TZanSurfaceEngine::FindSurface(const std::string& name) const {
  const int32_t index = GetSurfaceIndexByName(name);
  return index < 0 ? nullptr : &Surfaces[size_t(index)];
}

void TZanSurfaceEngine::CreateSurface(const std::string& name, int32_t width, int32_t height,
                                      const std::string& sourceName, int32_t kind, bool withAlpha,
                                      uint8_t alphaFill) {
  if (GetSurfaceIndexByName(name) >= 0) {
    LogEngine().AddWarning("TZanSurfaceEngine.CreateSurface(" + name + ",...) - Surface already exists!");
    return;
  }
  if (!SizeAllowed("CreateSurface", name, width, height)) return;
  TZanSurface surface;
  surface.Name = name;
  surface.SourceName = sourceName;
  surface.Width = width;
  surface.Height = height;
  surface.Kind = kind;
  surface.Pixels.resize(PlaneBytes(width, height));
  // Without withAlpha the alpha plane stays empty, which HasAlpha reads as no alpha. The colour
  // plane, resized from empty, holds zeros.
  if (withAlpha) surface.Alpha.assign(PlaneBytes(width, height), alphaFill);
  AddSurfaceRecord(std::move(surface));
}

void TZanSurfaceEngine::ResizeSurface(const std::string& name, int32_t width, int32_t height) {
  TZanSurface* surface = FindSurface(name);
  if (surface == nullptr) {
    LogEngine().AddWarning("TZanSurfaceEngine.ResizeSurface(" + name + ",...) - Surface does not exists!");
    return;
  }
  if (!SizeAllowed("ResizeSurface", name, width, height)) return;
  surface->Width = width;
  surface->Height = height;
  surface->Pixels.resize(PlaneBytes(width, height));
  // Only an existing alpha plane is resized; a surface without alpha stays without one. The shader
  // planes are cleared because their per-pixel layout matched the old size.
  if (surface->HasAlpha()) surface->Alpha.resize(PlaneBytes(width, height));
  surface->ShaderWeights.clear();
  surface->ShaderAux.clear();
}

void TZanSurfaceEngine::RecreateSurface(const std::string& name, int32_t width, int32_t height, bool withAlpha,
                                        uint8_t alphaFill) {
  TZanSurface* surface = FindSurface(name);
  if (surface == nullptr) {
    CreateSurface(name, width, height, "", 0, withAlpha, alphaFill);
    return;
  }
  // A refused size removes the old surface, so the name ends up absent, just as DeleteSurface
  // followed by a refused CreateSurface would leave it.
  if (!SizeAllowed("CreateSurface", name, width, height)) {
    DeleteSurface(name);
    return;
  }
  surface->SourceName.clear();
  surface->Kind = 0;
  surface->Width = width;
  surface->Height = height;
  // assign, unlike resize, sets every byte to 0 while still reusing the plane's capacity.
  surface->Pixels.assign(PlaneBytes(width, height), 0);
  if (withAlpha)
    surface->Alpha.assign(PlaneBytes(width, height), alphaFill);
  else
    surface->Alpha.clear();
  surface->ShaderWeights.clear();
  surface->ShaderAux.clear();
}

void TZanSurfaceEngine::RecreateSurfaceAsCopy(const std::string& name, const std::string& sourceName) {
  TZanSurface* target = FindSurface(name);
  const TZanSurface* source = FindSurface(sourceName);
  // A missing name on either side, or one name for both, falls back to delete and copy. When
  // target == source, the delete removes the source too, so CreateSurfaceAsCopy then logs a
  // missing source.
  if (target == nullptr || source == nullptr || target == source) {
    DeleteSurface(name);
    CreateSurfaceAsCopy(name, sourceName);
    return;
  }
  // Every field of the record but the name, as CreateSurfaceAsCopy's copy has them.
  target->SourceName.clear();
  target->Kind = -2;
  target->Width = source->Width;
  target->Height = source->Height;
  // Copy assignment into the target's existing vectors reuses their capacity when it is large
  // enough.
  target->Pixels = source->Pixels;
  target->Alpha = source->Alpha;
  target->ShaderWeights = source->ShaderWeights;
  target->ShaderAux = source->ShaderAux;
}

void TZanSurfaceEngine::CreateRotationBuffer(int32_t width, int32_t height) {
  // The rotation buffer always gets kind -2 and an alpha plane filled with 0. Like any
  // CreateSurface call, it is refused if the name already exists.
  CreateSurface(RotationBufferName, width, height, "", -2, true, 0);
}

void TZanSurfaceEngine::CreateSurfaceAsCopy(const std::string& newName, const std::string& sourceName) {
  const std::string call = "TZanSurfaceEngine.CreateSurfaceAsCopy(" + newName + "," + sourceName + ")";
  const TZanSurface* source = FindSurface(sourceName);
  if (!source) {
    LogEngine().AddWarning(call + " - Surface does not exists!");
    return;
  }
  if (GetSurfaceIndexByName(newName) >= 0) {
    LogEngine().AddWarning(call + " - Surface already exists!");
    return;
  }
  // The copy takes every plane, including any shader planes already built.
  TZanSurface copy = *source;
  copy.Name = newName;
  copy.SourceName.clear();
  copy.Kind = -2;
  AddSurfaceRecord(std::move(copy));
}

void TZanSurfaceEngine::DeleteSurface(const std::string& name) {
  const int32_t index = GetSurfaceIndexByName(name);
  if (index < 0) return;
  // The name leaves the hash first, so the repointing below touches only the moved record's entry.
  SurfaceHash.Delete(name);
  const size_t last = Surfaces.size() - 1;
  if (size_t(index) != last) {
    // The last record moves into the freed slot and its hash entry is repointed, so indices stay
    // dense. For example, deleting index 1 of 4 moves record 3 into slot 1, and pointers to that
    // record no longer hold.
    Surfaces[size_t(index)] = std::move(Surfaces[last]);
    SurfaceHash.SetValue(Surfaces[size_t(index)].Name, index);
  }
  Surfaces.pop_back();
}
