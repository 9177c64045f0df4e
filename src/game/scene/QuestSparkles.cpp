// The quest sparkles' switches: the ZoneStar flag of named entries, and the sparkles of the
// current scene's entries brought in line with it.
#include <exception>
#include <stdexcept>
#include <string>

#include "core/Random.h"
#include "core/ZanLogEngine.h"
#include "game/MainGame.h"
#include "game/scene/Sparkles.h"

namespace {

constexpr const char* QuestSparkle = "efStarOnQuest.xml";

}  // namespace

void TGame::DelOrStartStarEffect(int32_t sceneIndex, TLevelItem& entry, int32_t startDelay) {
  try {
    if (Services.EffectLists == nullptr || Shell == nullptr) throw std::logic_error("no effect lists");
    TZanEffectLists& effects = *Services.EffectLists;
    if (entry.Visible == 0 || entry.Enable == 0 || entry.ZoneStar == 0) {
      sparkles::Off(effects, entry);
      return;
    }
    // In Expert an entry keeps the sparkles it has and gets no new ones.
    if (entry.StarEffects.empty() || Player.Difficulty != 0) return;
    const plat::Tick start = Shell->FrameTime() + static_cast<uint32_t>(startDelay);
    sparkles::On(effects, entry, QuestSparkle,
                 [start](size_t, size_t) { return start + static_cast<uint32_t>(Random(7000)); });
  } catch (const std::exception&) {
    const bool known = sceneIndex >= 0 && static_cast<size_t>(sceneIndex) < Scenes.size();
    LogEngine().AddError("TGame.DelOrStartStarEffect(" + (known ? Scenes[static_cast<size_t>(sceneIndex)].ID : "") +
                         ", " + entry.ItemsID + ")");
  }
}

void TGame::SetZoneStarsEffect(const std::string& sceneID, const std::string& zoneID, bool on, int32_t startDelay) {
  try {
    const int32_t scene = GetSceneByID(sceneID);
    if (scene < 0) return;
    const auto set = [&](TLevelItem& entry) {
      entry.ZoneStar = on ? 1 : 0;
      if (scene == CurrentScene) DelOrStartStarEffect(scene, entry, startDelay);
    };
    // An entry matching by both names is switched for each match; the second switch finds its
    // sparkles already as asked and changes nothing.
    for (TLevelItem& entry : Scenes[static_cast<size_t>(scene)].Items) {
      if (entry.ItemsID == zoneID) set(entry);
      if (entry.ZonesID == zoneID) set(entry);
    }
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.SetZoneStarsEffect(" + sceneID + ", " + zoneID + ", " + (on ? "-1" : "0") + ")");
  }
}

void TGame::SetZoneStar(const std::string& zoneID, bool on) {
  try {
    for (size_t s = 0; s < Scenes.size(); ++s) {
      for (TLevelItem& entry : Scenes[s].Items) {
        if (entry.Kind != 2 || !CompareItem(zoneID, entry.ItemsID)) continue;
        entry.ZoneStar = on ? 1 : 0;
        if (static_cast<int32_t>(s) == CurrentScene) DelOrStartStarEffect(static_cast<int32_t>(s), entry, 0);
      }
    }
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.SetZoneStar(" + zoneID + ")");
  }
}
