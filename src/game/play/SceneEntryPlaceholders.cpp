// Entering a scene and the scene checks, not built yet: each writes its hint and changes nothing.
#include "game/MainGame.h"
#include "game/MainGameInternal.h"

// Writes the hint with the index and the fade flag and returns, so the current scene, the screen
// and the saved progress stay as they were.
void TGame::ShowScene(int32_t index, bool fade) { LogNotBuilt("TGame.ShowScene", index, fade); }
// Leaves the scene's Complete flag as it is stored, so a caller that reads it next sees the old
// value.
void TGame::CheckSceneComplete(int32_t sceneIndex) { LogNotBuilt("TGame.CheckSceneComplete", sceneIndex); }
void TGame::AnnounceAreaComplete(int32_t sceneIndex) { LogNotBuilt("TGame.AnnounceAreaComplete", sceneIndex); }
// The used entry is only handed to the log and never dereferenced here, so a null one passes.
void TGame::Check_s4_14_Door(TLevelItem* usedItem) { LogNotBuilt("TGame.Check_s4_14_Door", usedItem); }
void TGame::CheckShiva(TLevelItem* usedItem) { LogNotBuilt("TGame.CheckShiva", usedItem); }
void TGame::CheckPult(TLevelItem* usedItem) { LogNotBuilt("TGame.CheckPult", usedItem); }
void TGame::CheckKali(TLevelItem* usedItem) { LogNotBuilt("TGame.CheckKali", usedItem); }
void TGame::CheckJewel(TLevelItem* usedItem) { LogNotBuilt("TGame.CheckJewel", usedItem); }
void TGame::CheckBriksIns2_5(TLevelItem* usedItem) { LogNotBuilt("TGame.CheckBriksIns2_5", usedItem); }
void TGame::WHOComplete_BOk() { LogNotBuilt("TGame.WHOComplete_BOk"); }
void TGame::ShowMap() { LogNotBuilt("TGame.ShowMap"); }
// The red, blue or white that TintBowls picks only reaches the log, and the bowls' smoke keeps its
// colour.
void TGame::ChangeDim(uint32_t colour) { LogNotBuilt("TGame.ChangeDim", colour); }
