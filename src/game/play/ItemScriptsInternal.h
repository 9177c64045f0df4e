// The item-script interpreter's shared part: one run over an entry's actions, and the actions
// too long to sit beside the dispatch. Only the interpreter's files include it.
#pragma once

#include <cstdint>
#include <string>

#include "game/MainGame.h"

namespace item_scripts {

// What an action leaves the run with.
enum class TNext { Continue, StopTrue, StopFalse };

// The script's own scene and entry, and the frame's time.
struct TRun {
  TGame& Game;
  const TScene& Scene;
  TLevelItem& Entry;
  plat::Tick Now;
};

// "Game" + the list number + "_" + the script's own scene.
std::string ActionList(const TRun& run, const TScriptAction& action);
// The action's target in scene ZoneID: by ItemsID, else (bySecondName set) by the zone's second
// name; null when neither finds it.
TLevelItem* FindTarget(TGame& game, const TScriptAction& action, bool& bySecondName);
// Value as a Boolean text; any other text ends the run.
bool ActionBoolean(const TScriptAction& action);

void ChangeVisible(const TRun& run, const TScriptAction& action);
void ChangeEnable(const TRun& run, const TScriptAction& action);
TNext StartMiniGameAction(const TRun& run, const TScriptAction& action);
void RunEffect(const TRun& run, const TScriptAction& action);
void ChangeItem(const TRun& run, const TScriptAction& action);
void MoveToPanel(const TRun& run, const TScriptAction& action);

}  // namespace item_scripts
