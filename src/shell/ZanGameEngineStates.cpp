// The per-state handler table: a handler of kind K for state S is the window's handler named
// "_" + KindNames[K] + "_" + StateNames[S], found once at start-up.
#include <exception>

#include "core/Numbers.h"
#include "core/ZanLogEngine.h"
#include "game/MainGame.h"
#include "shell/ZanGameEngine.h"

// A name's position here is its row in StateMethodTable. ExecMethod turns a THandlerKind into that
// row by a plain cast, so this order must follow the numeric values of that enum.
const std::array<const char*, KindCount> KindNames = {
    "DrawMemorySurface", "TickTimer", "DrawBackGroundInGame", "DoPostChangeWindowMode", "MouseDown", "MouseMove",
    "KeyDown",           "MouseWheel", "MouseUp",             "FormDblClick",           "KeyUp"};

// A name's position is the value of Game->State that selects it. The empty entries at 23 and 24
// never get a handler.
const std::array<const char*, StateCount> StateNames = {
    "Title",     "GamePlay",   "Menu",      "Lose",         "Complete",     "Map",      "Dialog",
    "AfterDialog", "PlayDemo", "gsInstruction", "gsBeforeGame", "gsBeforeLevel", "Upgrade", "Edit",
    "Episode",   "Tattoos",    "History",   "ChangeState",  "Puzzle3",      "Bells",    "Vip",
    "MenuBonus", "Splash",     "",          "",             "MiniGame",     "Puzzle2",  "BrokenLift",
    "CardGame",  "CardsField", "Lanterns",  "Maneken",      "Book",         "Puzzle",   "Butterfly",
    "Flashlight", "Notebook",  "Picture",   "Fly",          "Freska"};

// Builds the table afresh: clears it, then fills KindCount rows of StateCount entries, all null
// before lookup. The handler for row kind and column state is the one registered under "_" +
// KindNames[kind] + "_" + StateNames[state]. For example, "_TickTimer_Splash" lands in row 1,
// column 22.
void TZanGameEngine::FillArrayOfAdressMetods() {
  try {
    FreeArrayOfAdressMetods();
    StateMethodTable.assign(KindCount, std::vector<const TZanHandler*>(StateCount, nullptr));
    for (size_t kind = 0; kind < KindCount; ++kind) {
      for (size_t state = 0; state < StateCount; ++state) {
        // A blank state name would look up "_TickTimer_", so it is skipped and its entry stays
        // null.
        if (StateNames[state][0] == '\0') continue;
        StateMethodTable[kind][state] =
            Handlers.Find(std::string("_") + KindNames[kind] + "_" + StateNames[state]);
      }
    }
  } catch (const std::exception&) {
    LogEngine().AddError("TZanGameEngine.FillArrayOfAdressMetods");
  }
}

void TZanGameEngine::FreeArrayOfAdressMetods() { StateMethodTable.clear(); }

// Returns quietly when there is no game, when the table was never filled or was freed, when the
// state lies past the row, or when no handler was found. Only a present handler is called.
void TZanGameEngine::ExecMethod(THandlerKind kindName) {
  const auto kind = static_cast<uint8_t>(kindName);
  try {
    if (Game == nullptr || kind >= StateMethodTable.size()) return;
    const uint8_t state = Game->State;
    const std::vector<const TZanHandler*>& row = StateMethodTable[kind];
    if (state >= row.size() || row[state] == nullptr) return;
    (*row[state])();
  } catch (...) {
    // One failing frame or click must not stop the loop.
    LogEngine().AddError("TZanGameEngine.ExecMethod (" + IntToStr(kind) + ")");
  }
}

// Gives an empty string both for a state past the table and for the blank entries 23 and 24.
std::string TZanGameEngine::StateName(uint8_t state) const {
  return state < StateCount ? StateNames[state] : std::string();
}
