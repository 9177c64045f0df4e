// The surface engine's effects: effect templates keyed by name, each with a pristine twin, the
// texture surfaces they draw with, and the named lists of running instances. The object owns
// templates, twins, lists and instances; the engine's owner owns the object, beside the engine.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/ZanEngineEffects.h"

class TFileFolder;
class TZanInterfaceMethods;
class TZanParticleEffect;
class TZanParticleSystem;
class TZanSurfaceEngine;
struct TParticleDrawState;

using TZanParticleEffects = std::vector<std::unique_ptr<TZanParticleEffect>>;

struct TEffectList {
  std::string Name;
  TZanParticleEffects Effects;  // in the order of addition
};
using TEffectLists = std::vector<TEffectList>;

class TZanEffectLists final : public IZanEngineEffects {
public:
  // Serves engine and points its drawing interface here until destroyed; the owner declares
  // the object after the engine, though either order leaves no dangling pointer.
  explicit TZanEffectLists(TZanSurfaceEngine& engine);
  ~TZanEffectLists() override;

  // Templates. Keys compare exactly; the first match wins.
  void RegisterEffect(std::unique_ptr<TZanParticleEffect> effect, const std::string& sourceName);
  int32_t GetEffectIndexByName(const std::string& name) const;
  // The template keyed name, or nullptr; the object keeps ownership.
  TZanParticleEffect* GetEffectTemplate(const std::string& name) const;
  void LoadEffectFromFile(const std::string& name, const std::string& fileName);
  void LoadEffectFromFileFolder(const std::string& name, const std::string& fileName, TFileFolder& folder);
  // names: one name a line (CR LF).
  void LoadEffectsFromFiles(const std::string& names, const std::string& folder);
  void LoadEffectsFromFileFolder(const std::string& names, TFileFolder& folder);
  void DeleteEffect(const std::string& name);
  void DeleteEffects(const std::string& names);

  // Texture surfaces of a template's systems. A PNG decoding error passes to the caller.
  void CreateSurfacesForEffectFromFiles(const std::string& name, const std::string& folder);
  void CreateSurfacesForAllEffectsFromFiles(const std::string& folder);
  void CreateSurfacesForEffectFromFileFolder(const std::string& name, TFileFolder& folder);
  void DeleteSurfacesForEffect(const std::string& name);

  // Keyed resources: "%" + key + ";" + default texture.
  static std::string ResolveEffectResource(const std::string& resourceText, const std::string& key,
                                           const std::string& replacement);
  static void SetResourceForEffect(TZanParticleEffect* effect, const TZanParticleEffect* twin, const std::string& key,
                                   const std::string& replacement);

  // Single templates, for widgets.
  void UpdateEffect(const std::string& name, plat::Tick now);
  TEffectUpdate UpdateEffectIfFound(const std::string& name, plat::Tick now) override;
  void ReStartEffect(const std::string& name, plat::Tick now) override;
  // The Finished flag of the template keyed name; false when there is none.
  bool IsEffectFinished(const std::string& name) const;
  bool SetResourceForTemplate(const std::string& name, const std::string& key,
                              const std::string& replacement) override;

  // Lists. Names compare exactly; instance names are unique within their list only.
  void AddEffectList(const std::string& listName);
  void DeleteEffectList(const std::string& listName);
  int32_t GetEffectListIndexByName(const std::string& listName) const;
  int32_t GetEffectIndexInList(const std::string& name, int32_t listIndex) const;
  // The instances' names in list order; empty when the list is missing.
  std::vector<std::string> GetEffectsInList(const std::string& listName) const;
  // An effect reader's error raised while the instance starts passes to the caller.
  void AddEffectToList(const std::string& name, const std::string& listName, const std::string& templateName,
                       plat::Tick startTime, int32_t x, int32_t y);
  void RemoveEffectFromList(int32_t index, int32_t listIndex);
  void DeleteEffectFromList(const std::string& name, const std::string& listName);
  // nullptr when the list or the instance is missing; the list keeps ownership.
  TZanParticleEffect* GetEffectFromList(const std::string& name, const std::string& listName) const;
  void SetPositionForEffectFromList(const std::string& name, const std::string& listName, double x, double y);
  void SetResourceForEffectFromList(const std::string& name, const std::string& listName, const std::string& key,
                                    const std::string& replacement);
  // Instances whose start tick lies ahead (or equals now) wait; finished ones are freed.
  void UpdateEffectList(const std::string& listName, plat::Tick now);
  void DrawEffectList(const std::string& listName, const std::string& surfaceName, plat::Tick now, int32_t offsetX,
                      int32_t offsetY);

  // Drawing (ZanEffectListsDraw.cpp). Reads particle state; only an Alpha above 255 is reset
  // to 0 in its particle.
  void DrawEffectToSurface(TZanParticleEffect& effect, int32_t targetIndex, int32_t offsetX, int32_t offsetY);
  void DrawEffect(const std::string& name, const std::string& surfaceName, int32_t offsetX,
                  int32_t offsetY) override;

  TZanParticleEffects EffectTemplates;
  TZanParticleEffects EffectTwins;  // EffectTwins[i] belongs to EffectTemplates[i]
  TEffectLists EffectLists;

private:
  TEffectList* FindList(const std::string& listName);
  // The warnings name the call as operation(name,listName<more>); the text is made only for them.
  int32_t FindInstanceOrWarn(const std::string& name, const std::string& listName, std::string_view operation,
                             std::string_view more, int32_t& listIndex) const;
  bool LoadEffectFromStreamOrFile(const std::string& name, const std::string& fileName, const std::string& call,
                                  const std::string& doneCall, TFileFolder* folder);
  void MakeBumpCompanions(const std::string& texture, const std::string& previous);
  void DrawEffectOnce(TZanParticleEffect& effect, int32_t targetIndex, int32_t offsetX, int32_t offsetY);
  void DrawSystem(TParticleDrawState& state, int32_t systemIndex);

  TZanSurfaceEngine& FEngine;
  // The drawing interface pointed here; it may outlive the engine, shared with fonts and widgets.
  std::weak_ptr<TZanInterfaceMethods> FGraphic;
};
