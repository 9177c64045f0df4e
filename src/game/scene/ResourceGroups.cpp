/*
 * Reads a packed XML file that lists the effects and pictures of each named resource group, then
 * loads or frees one group's resources on request. LoadResourcesInGame appends one record per
 * group found in the file. CheckEffects searches those records by name and acts on the first
 * match. A section missing from a group stays an empty optional and is read through OrEmpty as an
 * empty list.
 */
#include <array>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "core/ZanLogEngine.h"
#include "core/ZanParser.h"
#include "effects/ZanEffectLists.h"
#include "game/MainGame.h"
#include "game/scene/SceneFileInternal.h"
#include "graphics/ZanSurfaceEngine.h"

namespace {

// The groups in the order they are read; other children of the document are not groups.
constexpr std::array<const char*, 7> GroupNames = {"ForAllGame", "ForTitle",  "ForLevel0", "ForLevel1",
                                                   "ForLevel2",  "ForLevel3", "ForLevel4"};

// Returns nullopt when the section is missing and an empty vector when it is present with no
// names. Children with empty text are skipped.
std::optional<std::vector<std::string>> ReadNames(const TZanXMLTag& group, const char* section) {
  const TZanXMLTag* tag = group.GetTagByName(section);
  if (tag == nullptr) return std::nullopt;
  std::vector<std::string> names;
  for (const auto& child : tag->Tags())
    if (!child->Text().empty()) names.push_back(child->Text());
  return names;
}

// The static empty vector outlives every call, so the returned reference stays valid in either
// branch.
const std::vector<std::string>& OrEmpty(const std::optional<std::vector<std::string>>& names) {
  static const std::vector<std::string> none;
  return names ? *names : none;
}

}  // namespace

void TGame::LoadResourcesInGame(const std::string& fileName, const std::string& folder) {
  try {
    TZanParser parser;
    if (!ParsePackedFile(parser, fileName, Services.FileFolder)) {
      LogEngine().AddError("TGame.LoadResourcesInGame (" + fileName + ")  File not found in FileFolder");
      return;
    }
    const TZanXMLTag* root = parser.GetTag(0);
    if (root == nullptr) return;
    for (const char* name : GroupNames) {
      const TZanXMLTag* group = root->GetTagByName(name);
      if (group == nullptr) continue;
      ResourceGroups.push_back({name, ReadNames(*group, "Effects"), ReadNames(*group, "Pictures")});
    }
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.LoadResourcesInGame(" + fileName + ", " + folder + ")");
  }
}

void TGame::CheckEffects(const std::string& groupName, const std::string& mode) {
  try {
    const TResourcesInGame* group = nullptr;
    for (const TResourcesInGame& g : ResourceGroups) {
      if (g.Name == groupName) {
        group = &g;
        break;
      }
    }
    if (group == nullptr) return;
    // Any other mode string returns before the engines are checked, so nothing is loaded or freed.
    const bool create = mode == "create", check = mode == "check", remove = mode == "delete";
    if (!create && !check && !remove) return;
    scene_file::WithEngines(*this);
    TZanEffectLists& effects = *Services.EffectLists;
    TZanSurfaceEngine& surfaces = *Services.SurfaceEngine;

    // A group without an effects section has no effects to handle; its pictures still are.
    std::vector<std::string> work;
    std::string batch;
    // A name is kept when its presence disagrees with the mode: in create the effects not yet
    // loaded, in delete the loaded ones. Check mode leaves effects alone. The kept names are also
    // joined with CRLF into one batch for the list calls.
    if (!check) {
      for (const std::string& name : OrEmpty(group->Effects)) {
        if ((effects.GetEffectIndexByName(name) < 0) != create) continue;
        work.push_back(name);
        batch += name + "\r\n";
      }
    }
    if (create && !work.empty()) {
      effects.LoadEffectsFromFileFolder(batch, *Services.FileFolder);
      for (const std::string& name : work) effects.CreateSurfacesForEffectFromFileFolder(name, *Services.FileFolder);
    } else if (remove && !work.empty()) {
      // Each effect's surfaces are freed before the batch deletes the effects themselves.
      for (const std::string& name : work) effects.DeleteSurfacesForEffect(name);
      effects.DeleteEffects(batch);
    }

    work.clear();
    // Only delete selects pictures that are present; create and check both select the missing ones
    // and load them, so check only fills in absent pictures.
    for (const std::string& name : OrEmpty(group->Pictures))
      if ((surfaces.GetSurfaceIndexByName(name) < 0) != remove) work.push_back(name);
    for (const std::string& name : work) {
      if (remove)
        surfaces.DeleteSurface(name);
      else
        Shell->LoadSurfFromFileOrFileFolder(name, name);
    }
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.CheckEffects(" + groupName + ", " + mode + ")");
  }
}
