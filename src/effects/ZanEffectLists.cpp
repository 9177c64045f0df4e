// Effect templates, their twins, their texture surfaces and keyed resources.
#include "effects/ZanEffectLists.h"

#include <algorithm>
#include <exception>
#include <string_view>
#include <utility>

#include "core/FileFolder.h"
#include "core/TextUtils.h"
#include "core/ZanLogEngine.h"
#include "effects/ZanFXParticles.h"
#include "graphics/ZanInterfaceMethods.h"
#include "graphics/ZanSurfaceEngine.h"
#include "platform/Paths.h"

namespace {

// The lower-case extension with its dot; empty when the last path component has none.
std::string LowerExtension(const std::string& fileName) {
  // The last dot or separator decides: "fx\a.PNG" gives ".png", while "dir.x\file" ends at a
  // separator and gives an empty string.
  const size_t dot = fileName.find_last_of(".\\/");
  if (dot == std::string::npos || fileName[dot] != '.') return "";
  return LowerCase(fileName.substr(dot));
}

// A folder already ending in either separator keeps it.
std::string WithTrailingBackslash(const std::string& folder) {
  // An empty folder stays empty, so names are then used as given; "fx" becomes "fx\".
  if (folder.empty() || folder.back() == '\\' || folder.back() == '/') return folder;
  return folder + "\\";
}

// A ".." component, between "\" or "/", would lead out of the effect's folder.
bool LeavesFolder(const std::string& resource) {
  size_t start = 0;
  // The loop also runs when start equals the size, so a trailing empty component is checked
  // without effect. Components are compared whole: "a/../b" leaves the folder, but "a..b" and
  // "..x" do not.
  while (start <= resource.size()) {
    const size_t end = std::min(resource.find_first_of("\\/", start), resource.size());
    if (resource.compare(start, end - start, "..") == 0) return true;
    start = end + 1;
  }
  return false;
}

// The text after the first ";", or all of it without one.
std::string AfterFirstSemicolon(const std::string& text) {
  const size_t semicolon = text.find(';');
  // With "%fire;flame.png" this gives "flame.png".
  return semicolon == std::string::npos ? text : text.substr(semicolon + 1);
}

// The resource without its key part "%key;".
std::string WithoutKey(const std::string& resource) {
  const size_t percent = resource.find('%');
  const size_t semicolon = resource.find(';');
  // Only the first "%" and the first ";" count, and a ";" before the "%" leaves the text as it is.
  // So "%fire;flame.png" gives "flame.png", and "pre%k;x" gives "prex".
  if (percent == std::string::npos || semicolon == std::string::npos || semicolon < percent) return resource;
  return resource.substr(0, percent) + resource.substr(semicolon + 1);
}

// These are the companion surfaces of a bump system's texture, made by MakeBumpCompanions and
// deleted along with their texture.
const char* const BumpSuffixes[] = {"_", "_BumpTMP", "_BumpCopyTMP", "_Buffer"};

}  // namespace

TZanEffectLists::TZanEffectLists(TZanSurfaceEngine& engine) : FEngine(engine), FGraphic(engine.GraphicInterface) {
  // Without a drawing interface nothing is registered here, and FGraphic stays empty.
  if (engine.GraphicInterface != nullptr) engine.GraphicInterface->Effects = this;
}

TZanEffectLists::~TZanEffectLists() {
  // lock fails once the interface is gone, and the pointer is cleared only while it still names
  // this object, so an object that took over since keeps its place.
  if (const std::shared_ptr<TZanInterfaceMethods> graphic = FGraphic.lock())
    if (graphic->Effects == this) graphic->Effects = nullptr;
}

void TZanEffectLists::RegisterEffect(std::unique_ptr<TZanParticleEffect> effect, const std::string& sourceName) {
  // The twin is a copy taken at load and is never updated here. It keeps the loaded resource texts
  // with their "%key;" parts, so keyed resources and restarts can be worked out from it again.
  auto twin = std::make_unique<TZanParticleEffect>();
  twin->SetStartTime(plat::Tick(0));
  twin->Assign(effect.get());
  twin->SourceName = sourceName;
  // Templates and twins are pushed together so that EffectTwins[i] stays the twin of
  // EffectTemplates[i]. The template's ResourceTwin points into EffectTwins, which owns the twin.
  effect->ResourceTwin = twin.get();
  EffectTemplates.push_back(std::move(effect));
  EffectTwins.push_back(std::move(twin));
}

int32_t TZanEffectLists::GetEffectIndexByName(const std::string& name) const {
  // An empty name never matches, even a template registered with an empty key. The search is
  // linear and returns the first match.
  if (name.empty()) return -1;
  for (size_t i = 0; i < EffectTemplates.size(); ++i)
    if (EffectTemplates[i]->KeyName == name) return static_cast<int32_t>(i);
  return -1;
}

TZanParticleEffect* TZanEffectLists::GetEffectTemplate(const std::string& name) const {
  const int32_t index = GetEffectIndexByName(name);
  return index < 0 ? nullptr : EffectTemplates[static_cast<size_t>(index)].get();
}

void TZanEffectLists::LoadEffectFromFile(const std::string& name, const std::string& fileName) {
  // The same call text serves the error messages and the final hint.
  const std::string call = "TZanSurfaceEngine.LoadEffectFromFile(" + name + "," + fileName + ")";
  if (!plat::FileExists(plat::ResolvePath(fileName))) {
    LogEngine().AddError(call + " - File does not exists!");
    return;
  }
  LoadEffectFromStreamOrFile(name, fileName, call, call, nullptr);
}

void TZanEffectLists::LoadEffectFromFileFolder(const std::string& name, const std::string& fileName,
                                               TFileFolder& folder) {
  // This text is left without its closing bracket: errors end it with ")" and the hint ends it
  // with ",..)".
  const std::string call = "TZanSurfaceEngine.LoadEffectFromFileFolder(" + name + "," + fileName;
  if (folder.FindFile(fileName) < 0) {
    LogEngine().AddError(call + ") - File do not exists in folder!");
    return;
  }
  LoadEffectFromStreamOrFile(name, fileName, call + ")", call + ",..)", &folder);
}

// The common part of both loaders once the source is known to exist.
bool TZanEffectLists::LoadEffectFromStreamOrFile(const std::string& name, const std::string& fileName,
                                                 const std::string& call, const std::string& doneCall,
                                                 TFileFolder* folder) {
  // A duplicate is refused before anything is read, so the first template with a key keeps that
  // key.
  if (GetEffectIndexByName(name) >= 0) {
    LogEngine().AddError(call + " - Effect with such name already exists!");
    return false;
  }
  // No lookup would ever find it.
  if (name.empty()) {
    LogEngine().AddError(call + " - Effect without a name!");
    return false;
  }
  auto effect = std::make_unique<TZanParticleEffect>();
  effect->SetStartTime(plat::Tick(0));
  try {
    if (folder == nullptr) {
      effect->LoadFromFile(fileName);
    } else {
      // The caller has already found the file, so FindFile does not give -1 here. An entry that is
      // not kept in memory is loaded first.
      TMemFile& entry = folder->MemFiles[static_cast<size_t>(folder->FindFile(fileName))];
      if (entry.State != MemFileKeep) folder->LoadFileToMemory(fileName);
      // The stream is rewound so that one read before is read again from its start.
      entry.Stream->SetPosition(0);
      effect->LoadFromStream(entry.Stream.get());
    }
  } catch (const std::exception&) {
    // Any std::exception from the reader drops the half-built effect, which its unique_ptr frees,
    // and nothing is registered.
    LogEngine().AddError(call + " - Error loading file!");
    return false;
  }
  effect->SourceName = fileName;
  effect->KeyName = name;
  // The twin receives the same SourceName, but its key is not set.
  RegisterEffect(std::move(effect), fileName);
  LogEngine().AddHint(doneCall + " - Done");
  return true;
}

void TZanEffectLists::LoadEffectsFromFiles(const std::string& names, const std::string& folder) {
  // Blank or whitespace-only text loads nothing. Each line is both the key and the file name:
  // folder "fx" with line "fire.fx" loads "fx\fire.fx" under the key "fire.fx".
  if (Trim(names).empty()) return;
  const std::string prefix = WithTrailingBackslash(folder);
  for (const std::string& line : SplitLines(names)) LoadEffectFromFile(line, prefix + line);
}

void TZanEffectLists::LoadEffectsFromFileFolder(const std::string& names, TFileFolder& folder) {
  // Each line serves as both the key and the name within the folder.
  for (const std::string& line : SplitLines(names)) LoadEffectFromFileFolder(line, line, folder);
}

void TZanEffectLists::DeleteEffect(const std::string& name) {
  const int32_t index = GetEffectIndexByName(name);
  if (index < 0) return;
  // Instances made from the template keep running but can no longer redirect resources.
  const TZanParticleEffect* twin = EffectTwins[static_cast<size_t>(index)].get();
  for (TEffectList& list : EffectLists)
    for (auto& instance : list.Effects)
      if (instance->ResourceTwin == twin) instance->ResourceTwin = nullptr;
  // Removal moves the last pair into the hole, so both vectors stay paired. The former last
  // template changes index, so indices taken before a delete are stale after it. The deleted
  // template and twin are freed here.
  const size_t at = static_cast<size_t>(index);
  EffectTemplates[at] = std::move(EffectTemplates.back());
  EffectTwins[at] = std::move(EffectTwins.back());
  EffectTemplates.pop_back();
  EffectTwins.pop_back();
}

void TZanEffectLists::DeleteEffects(const std::string& names) {
  for (const std::string& line : SplitLines(names)) DeleteEffect(line);
}

// texture's normal map over the previous system's picture, and a copy of that picture.
void TZanEffectLists::MakeBumpCompanions(const std::string& texture, const std::string& previous) {
  // The order matters. "_" becomes the texture's normal map, which is drawn over "_BumpTMP", a
  // copy of the previous picture. Only then is "_BumpCopyTMP" copied from that result. "_Buffer"
  // is a copy of the previous picture, with that picture's alpha plane copied in.
  FEngine.CreateSurfaceAsCopy(texture + "_", texture);
  FEngine.CreateSurfaceAsCopy(texture + "_BumpTMP", previous);
  FEngine.ConvertSurfaceToNormalMap(texture + "_");
  FEngine.DrawFlat(texture + "_", texture + "_BumpTMP", 0, 0, nullptr, false, 0);
  FEngine.CreateSurfaceAsCopy(texture + "_BumpCopyTMP", texture + "_BumpTMP");
  FEngine.CreateSurfaceAsCopy(texture + "_Buffer", previous);
  FEngine.CopyAlphaChannel(previous, texture + "_Buffer", 0, 0, nullptr);
}

void TZanEffectLists::CreateSurfacesForEffectFromFiles(const std::string& name, const std::string& folder) {
  const TZanParticleEffect* effect = GetEffectTemplate(name);
  if (effect == nullptr) {
    LogEngine().AddWarning("TZanSurfaceEngine.CreateSurfacesForEffectFromFiles(" + name + "," + folder +
                           ") - Effect does not exists!");
    return;
  }
  const std::string prefix = WithTrailingBackslash(folder);
  for (int32_t j = 0; j < effect->GetParticleSystemCount(); ++j) {
    const TZanParticleSystem& system = *effect->GetParticleSystem(j);
    const std::string& resource = system.Resource;
    // A resource with a ".." component is passed over with a warning, and no file is opened for
    // it.
    if (LeavesFolder(resource)) {
      LogEngine().AddWarning("TZanSurfaceEngine.CreateSurfacesForEffectFromFiles(" + name + "," + folder + ") - " +
                             resource + " lies outside the folder!");
      continue;
    }
    // A resource that is already loaded, has no dot, or has no file is skipped without a message.
    // The surface takes the resource text itself as its name.
    if (FEngine.FindSurface(resource) != nullptr || resource.find('.') == std::string::npos ||
        !plat::FileExists(plat::ResolvePath(prefix + resource)))
      continue;
    const std::string extension = LowerExtension(resource);
    bool loaded = false;
    // Only ".png" and ".jpg" are read, in any letter case. Any other extension leaves loaded
    // false, and the system gets no surface, shader or companions.
    if (extension == ".png") loaded = FEngine.CreateSurfaceByPNGFromFile(resource, prefix + resource);
    if (extension == ".jpg") loaded = FEngine.CreateSurfaceByJPGFromFile(resource, prefix + resource);
    if (!loaded) continue;
    if (system.OutputMode == TZanParticleSystem::ModeShader) FEngine.CreateShaderOfSurface(resource);
    // Bump lights the previous system's picture, so a bump system at index 0 gets no companions.
    if (system.OutputMode == TZanParticleSystem::ModeBump && j > 0)
      MakeBumpCompanions(resource, effect->GetParticleSystem(j - 1)->Resource);
  }
}

void TZanEffectLists::CreateSurfacesForAllEffectsFromFiles(const std::string& folder) {
  // Keys first: loading a picture never changes the templates, but the list is walked by key.
  std::vector<std::string> keys;
  for (const auto& effect : EffectTemplates) keys.push_back(effect->KeyName);
  for (const std::string& key : keys) CreateSurfacesForEffectFromFiles(key, folder);
}

void TZanEffectLists::CreateSurfacesForEffectFromFileFolder(const std::string& name, TFileFolder& folder) {
  const TZanParticleEffect* effect = GetEffectTemplate(name);
  if (effect == nullptr) {
    LogEngine().AddWarning("TZanSurfaceEngine.CreateSurfacesForEffectFromFileFolder(" + name +
                           ",...) - Effect does not exists!");
    return;
  }
  const int32_t count = effect->GetParticleSystemCount();
  for (int32_t j = 0; j < count; ++j) {
    const TZanParticleSystem& system = *effect->GetParticleSystem(j);
    // For a system that needs a cleared next mask, the next system's picture is loaded and its
    // alpha filled with 0. This happens even when this system's own texture is already present.
    if (system.NeedsClearedNextMask() && j + 1 < count) {
      const std::string& next = effect->GetParticleSystem(j + 1)->Resource;
      FEngine.CreateSurfaceFromFileFolder(next, next, folder, name);
      FEngine.FillAlphaChannelByValue(next, 0, nullptr);
    }
    if (FEngine.FindSurface(system.Resource) != nullptr) continue;
    // The key part is cut off before loading: "%fire;flame.png" loads the surface "flame.png".
    const std::string texture = WithoutKey(system.Resource);
    FEngine.CreateSurfaceFromFileFolder(texture, texture, folder, name);
    if (system.OutputMode == TZanParticleSystem::ModeShader) FEngine.CreateShaderOfSurface(texture);
    if (system.OutputMode != TZanParticleSystem::ModeBump) continue;
    // Old companions are deleted before MakeBumpCompanions builds them again from the present
    // pictures.
    for (const char* suffix : BumpSuffixes)
      if (FEngine.FindSurface(texture + suffix) != nullptr) FEngine.DeleteSurface(texture + suffix);
    if (j > 0) MakeBumpCompanions(texture, effect->GetParticleSystem(j - 1)->Resource);
  }
}

void TZanEffectLists::DeleteSurfacesForEffect(const std::string& name) {
  const TZanParticleEffect* effect = GetEffectTemplate(name);
  if (effect == nullptr) {
    LogEngine().AddWarning("TZanSurfaceEngine.DeleteSurfacesForEffect(" + name + ",...) - Effect does not exists!");
    return;
  }
  const int32_t count = effect->GetParticleSystemCount();
  // Only surfaces that exist are deleted, so a partly made set is removed as far as it goes.
  auto deleteIfPresent = [this](const std::string& surface) {
    if (FEngine.FindSurface(surface) != nullptr) FEngine.DeleteSurface(surface);
  };
  for (int32_t j = 0; j < count; ++j) {
    const TZanParticleSystem& system = *effect->GetParticleSystem(j);
    if (system.NeedsClearedNextMask() && j + 1 < count)
      deleteIfPresent(effect->GetParticleSystem(j + 1)->Resource);
    // Companions are deleted only when the bump texture itself was present.
    if (FEngine.FindSurface(system.Resource) == nullptr) continue;
    FEngine.DeleteSurface(system.Resource);
    if (system.OutputMode == TZanParticleSystem::ModeBump)
      for (const char* suffix : BumpSuffixes) deleteIfPresent(system.Resource + suffix);
  }
}

std::string TZanEffectLists::ResolveEffectResource(const std::string& resourceText, const std::string& key,
                                                   const std::string& replacement) {
  // An empty result means "leave unchanged", as for a missing or empty key. Only the first "%"
  // counts, and an empty "%;" never matches. With "%fire;flame.png": key "fire" gives the
  // replacement, key "ire" occurs but is not the marker so "flame.png" comes back, and key "ice"
  // gives "".
  if (key.empty() || resourceText.find(key) == std::string::npos) return "";
  const size_t percent = resourceText.find('%');
  if (percent != std::string::npos) {
    const size_t semicolon = resourceText.find(';', percent + 1);
    if (semicolon != std::string::npos && semicolon != percent + 1 &&
        std::string_view(resourceText).substr(percent + 1, semicolon - percent - 1) == key)
      return replacement;
  }
  return AfterFirstSemicolon(resourceText);
}

void TZanEffectLists::SetResourceForEffect(TZanParticleEffect* effect, const TZanParticleEffect* twin,
                                           const std::string& key, const std::string& replacement) {
  if (effect == nullptr || twin == nullptr) return;
  const int32_t count = effect->GetParticleSystemCount();
  // Template and twin must have the same number of systems, because system i of the twin is read
  // for system i of the template.
  if (count < 1 || count != twin->GetParticleSystemCount()) return;
  for (int32_t i = 0; i < count; ++i) {
    // The text is read from the twin, whose markers stay intact, so a key can be replaced again
    // after an earlier replacement.
    const std::string value = ResolveEffectResource(twin->GetParticleSystem(i)->Resource, key, replacement);
    // A ";" in the value keeps only what follows it, and at most 32 characters are kept: the
    // replacement "a;blue.png" gives "blue.png".
    if (!value.empty()) effect->GetParticleSystem(i)->Resource = AfterFirstSemicolon(value).substr(0, 32);
  }
}

void TZanEffectLists::UpdateEffect(const std::string& name, plat::Tick now) {
  // This is UpdateEffectIfFound plus a warning for a missing template; the template itself is what
  // runs.
  if (UpdateEffectIfFound(name, now) == TEffectUpdate::NotFound)
    LogEngine().AddWarning("TZanSurfaceEngine.UpdateEffect(" + name + ",..) - Effect does not exists!");
}

TEffectUpdate TZanEffectLists::UpdateEffectIfFound(const std::string& name, plat::Tick now) {
  TZanParticleEffect* effect = GetEffectTemplate(name);
  if (effect == nullptr) return TEffectUpdate::NotFound;
  effect->Update(now);
  // Finished is read after this update, so the result covers the step just taken.
  return effect->Finished ? TEffectUpdate::Finished : TEffectUpdate::Running;
}

void TZanEffectLists::ReStartEffect(const std::string& name, plat::Tick now) {
  const int32_t index = GetEffectIndexByName(name);
  if (index < 0) {
    LogEngine().AddWarning("TZanSurfaceEngine.ReStartEffect(" + name + ",..) - Effect does not exists!");
    return;
  }
  const size_t at = static_cast<size_t>(index);
  TZanParticleEffect* twin = EffectTwins[at].get();
  // Widgets restart their effects every time they run out: the running copy is written over
  // where it can be, keeping its objects and particles, and made afresh only where its shape
  // no longer matches the twin's.
  if (!EffectTemplates[at]->AssignInPlace(*twin)) {
    // The fresh copy keeps the key and source file of the template it replaces, and the move frees
    // the old one.
    auto fresh = std::make_unique<TZanParticleEffect>();
    fresh->Assign(twin);
    fresh->KeyName = name;
    fresh->SourceName = EffectTemplates[at]->SourceName;
    EffectTemplates[at] = std::move(fresh);
  }
  TZanParticleEffect& restarted = *EffectTemplates[at];
  // Start time, Init and one Update at now run in this order, so the effect has been stepped to
  // now before it is next drawn.
  restarted.SetStartTime(now);
  restarted.Init();
  restarted.Update(now);
  // These are set after the copy so they belong to the template, whatever the copy brought.
  restarted.ResourceTwin = twin;
  restarted.KeyName = name;
}

bool TZanEffectLists::IsEffectFinished(const std::string& name) const {
  const TZanParticleEffect* effect = GetEffectTemplate(name);
  return effect != nullptr && effect->Finished;
}

bool TZanEffectLists::SetResourceForTemplate(const std::string& name, const std::string& key,
                                             const std::string& replacement) {
  TZanParticleEffect* effect = GetEffectTemplate(name);
  if (effect == nullptr) return false;
  // This returns false only for a missing template. A template without a twin, or a key no
  // resource contains, changes nothing yet still returns true.
  SetResourceForEffect(effect, effect->ResourceTwin, key, replacement);
  return true;
}
