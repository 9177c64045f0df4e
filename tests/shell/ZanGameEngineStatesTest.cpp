/*
 * Tests how TZanGameEngine routes events to per-state handlers, checked against the kind and state
 * name tables. Handlers registered in Handlers under names of the form "_Kind_State", matched
 * without regard to letter case, are gathered by FillArrayOfAdressMetods into StateMethodTable,
 * indexed by kind and then state. ExecMethod then calls the entry for the current game's State.
 * GameScope points the global Game at a fresh TGame for one test and puts the previous one back.
 * The last tests cover lookup by name and the "not found" messages of the shell helpers.
 */
#include <set>
#include <stdexcept>

#include "core/TextUtils.h"
#include "game/GameStates.h"
#include "game/MainGame.h"
#include "shell/ShellHandlers.h"
#include "shell/ShellTestSupport.h"

namespace {

// Only its name is used: SHELL_HANDLER turns it into the name the shell helpers look up.
void NeverPublished(TZanGameEngine&) {}

// A game object the dispatch reads its state from, set as the process's game for one test.
class GameScope {
public:
  // FPrevious keeps the outer Game and the destructor puts it back, so no test leaves the global
  // pointing at a destroyed object. Copying is deleted so that restore runs only once.
  GameScope() : FPrevious(Game) { Game = &FGame; }
  ~GameScope() { Game = FPrevious; }
  GameScope(const GameScope&) = delete;
  GameScope& operator=(const GameScope&) = delete;
  TGame& operator*() { return FGame; }

private:
  TGame FGame;
  TGame* FPrevious;
};

}  // namespace

TEST(TZanGameEngineStates, NamesFollowTheKindAndStateTables) {
  EXPECT_STREQ(KindNames[0], "DrawMemorySurface");
  EXPECT_STREQ(KindNames[10], "KeyUp");
  EXPECT_STREQ(StateNames[0], "Title");
  EXPECT_STREQ(StateNames[22], "Splash");
  EXPECT_STREQ(StateNames[25], "MiniGame");
  EXPECT_STREQ(StateNames[39], "Freska");
  FakeClock clock;
  TZanGameEngine window("/nowhere/", clock);
  EXPECT_EQ(window.StateName(1), "GamePlay");
  // States 23 and 24 have empty names in the table, and 40 is one past the last entry, 39; both
  // give an empty string.
  EXPECT_EQ(window.StateName(23), "");
  EXPECT_EQ(window.StateName(40), "");
}

// A state handler is published under a name only the state table calls: a slip in it would
// leave that state deaf to its kind of event without a word in the log.
TEST(TZanGameEngineStates, EveryPublishedStateHandlerIsOneTheTableLooksUp) {
  // Builds each name the table can look up, lower-cased, from every kind paired with every named
  // state.
  std::set<std::string> looked;
  for (const char* kind : KindNames)
    for (const char* state : StateNames)
      if (state[0] != '\0') looked.insert(LowerCase(std::string("_") + kind + "_" + state));
  FakeClock clock;
  TZanGameEngine window("/nowhere/", clock);
  size_t published = 0;
  for (const std::string& name : window.Handlers.Names()) {
    // Only names starting with an underscore are state handlers; plain names like
    // "WGame_BMenu_MouseUp" are skipped.
    if (name.empty() || name[0] != '_') continue;
    ++published;
    EXPECT_EQ(looked.count(name), 1u) << name;
  }
  // Keeps the loop from passing with nothing checked when no state handler is published.
  EXPECT_GT(published, 50u);
}

TEST(TZanGameEngineStates, DispatchesTheCurrentStatesHandlerOfEachKind) {
  FakeClock clock;
  TZanGameEngine window("/nowhere/", clock);
  std::vector<std::string> calls;
  auto record = [&](const char* name) { return [&calls, name] { calls.push_back(name); }; };
  window.Handlers.Add("_TickTimer_GamePlay", record("tick gameplay"));
  window.Handlers.Add("_mousedown_TITLE", record("down title"));  // letter case is ignored
  window.Handlers.Add("_DrawMemorySurface_Freska", record("draw freska"));
  // Names of no state are never looked up, the reserved states' included.
  window.Handlers.Add("_TickTimer_", record("never"));
  window.Handlers.Add("_TickTimer_23", record("never"));
  // Called after the Adds so the table picks up the handlers above.
  window.FillArrayOfAdressMetods();
  ASSERT_EQ(window.StateMethodTable.size(), KindCount);
  ASSERT_EQ(window.StateMethodTable[0].size(), StateCount);

  GameScope game;
  const struct {
    uint8_t State;
    uint8_t Kind;
    const char* Called;  // nullptr: nothing
  } cases[] = {{game_state::GamePlay, 1, "tick gameplay"},
               {game_state::Title, 4, "down title"},
               {game_state::Freska, 0, "draw freska"},
               {game_state::Lose, 0, nullptr},
               {game_state::Lose, 1, nullptr},
               {23, 1, nullptr},  // 23 and 24 are no state, 40 and 255 lie past the last
               {24, 1, nullptr},
               {40, 1, nullptr},
               {255, 1, nullptr},
               {game_state::GamePlay, 11, nullptr},
               {game_state::GamePlay, 255, nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.State) + "/" + std::to_string(c.Kind));
    calls.clear();
    (*game).State = c.State;
    // Kinds 11 and 255 lie past the table's kinds; the case list expects them to call nothing.
    window.ExecMethod(static_cast<THandlerKind>(c.Kind));  // out of range too
    EXPECT_EQ(calls, c.Called != nullptr ? std::vector<std::string>{c.Called} : std::vector<std::string>{});
  }
  // These kinds have no state handlers, so every entry in their row stays null.
  for (size_t kind : {2, 3, 7, 9, 10})
    for (const TZanHandler* handler : window.StateMethodTable[kind]) EXPECT_EQ(handler, nullptr) << kind;
}

// The Title handler switches to GamePlay, and the first dispatch must still call only Title's
// handler. The second dispatch reaches GamePlay, whose throw is logged as one error tagged with
// MouseDown's number, 4.
TEST(TZanGameEngineStates, AThrowingHandlerIsLoggedWithItsKindAndAStateChangeDispatchesOnce) {
  FakeClock clock;
  TZanGameEngine window("/nowhere/", clock);
  GameScope game;
  int titleDowns = 0;
  int gamePlayDowns = 0;
  window.Handlers.Add("_MouseDown_Title", [&] {
    ++titleDowns;
    (*game).State = 1;
  });
  window.Handlers.Add("_MouseDown_GamePlay", [&] {
    ++gamePlayDowns;
    throw std::runtime_error("broken");
  });
  window.FillArrayOfAdressMetods();
  LogCapture log;
  window.ExecMethod(THandlerKind::MouseDown);
  EXPECT_EQ(titleDowns, 1);
  EXPECT_EQ(gamePlayDowns, 0);
  window.ExecMethod(THandlerKind::MouseDown);
  EXPECT_EQ(gamePlayDowns, 1);
  EXPECT_EQ(log.Messages(), std::vector<std::string>{"TZanGameEngine.ExecMethod (4)"});
  EXPECT_EQ(log.Log().ErrorsCount, 1);

  // Once the table is freed, dispatch finds nothing and the handler count stays at 1.
  window.FreeArrayOfAdressMetods();
  window.ExecMethod(THandlerKind::MouseDown);
  EXPECT_EQ(gamePlayDowns, 1);
}

TEST(TZanGameEngineStates, CallHandlerFindsAnyHandlerByNameIgnoringCase) {
  FakeClock clock;
  TZanGameEngine window("/nowhere/", clock);
  int calls = 0;
  window.Handlers.Add("WGame_BMenu_MouseUp", [&] { ++calls; });
  // Matches despite the lower case and returns true; an unknown name returns false and calls
  // nothing.
  EXPECT_TRUE(window.CallHandler("wgame_bmenu_mouseup"));
  EXPECT_FALSE(window.CallHandler("WNoWindow_BNone_MouseUp"));
  EXPECT_EQ(calls, 1);
}

// The program's own call of a handler the table does not hold did nothing and said nothing.
TEST(TZanGameEngineStates, TheProgramsOwnCallOfAMissingHandlerSaysSoAsAScriptsCallDoes) {
  FakeClock clock;
  TZanGameEngine window("/nowhere/", clock);
  LogCapture log;
  // CallPublished looks up the bare name, while CallStateHandler adds a leading underscore, as the
  // two log messages show.
  shell_handlers::CallPublished(window, SHELL_HANDLER(NeverPublished));
  shell_handlers::CallStateHandler(window, SHELL_HANDLER(NeverPublished));
  EXPECT_EQ(log.Messages(), (std::vector<std::string>{"NeverPublished - not found!", "_NeverPublished - not found!"}));
  int calls = 0;
  window.Handlers.Add("NeverPublished", [&] { ++calls; });
  shell_handlers::CallPublished(window, SHELL_HANDLER(NeverPublished));
  EXPECT_EQ(calls, 1);
  // A call that finds its handler adds nothing to the log.
  EXPECT_EQ(log.Messages().size(), 2u);
}
