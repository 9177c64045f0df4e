/*
 * Tests two interface helpers. The music interface logs each `PlayMusic` request and turns a
 * failure inside it into a logged error instead of an exception. `TZanHandlerTable` maps event
 * names to callbacks, with lookup that ignores letter case.
 */
#include "core/ZanInterfaces.h"

#include <gtest/gtest.h>

#include "core/ZanLogEngine.h"
#include "support/FakeMusic.h"
#include "support/LogCapture.h"

TEST(IZanMusic, LogsEveryRequestAndSkipsAnEmptyName) {
  FakeMusic music;
  LogCapture log;
  music.PlayMusic("Click");
  // An empty name is still logged, with empty parentheses, but nothing is played.
  music.PlayMusic("");
  EXPECT_EQ(music.Played, std::vector<std::string>{"Click"});
  EXPECT_TRUE(log.Contains("TZanSoundInterfaceMethods.PlayMusic (Click)"));
  EXPECT_TRUE(log.Contains("TZanSoundInterfaceMethods.PlayMusic ()"));
}

TEST(IZanMusic, FailureInsideIsLoggedNotPassedOn) {
  FakeMusic music;
  music.Fail = true;
  LogCapture log;
  // The fake fails inside the call; the request line is still written and the failure counts once
  // in ErrorsCount.
  EXPECT_NO_THROW(music.PlayMusic("Broken"));
  EXPECT_TRUE(log.Contains("TZanSoundInterfaceMethods.PlayMusic (Broken)"));
  EXPECT_EQ(log.Log().ErrorsCount, 1);
}

TEST(TZanHandlerTable, FindsHandlersIgnoringCase) {
  TZanHandlerTable table;
  std::vector<std::string> calls;
  ASSERT_TRUE(table.Add("WTitle_BPlay_MouseUp", [&] { calls.push_back("play"); }));
  ASSERT_TRUE(table.Add("_TickTimer_GamePlay", [&] { calls.push_back("tick"); }));
  // Lookup ignores case only: a trailing space, a prefix of a name or an empty name finds no
  // handler.
  const std::pair<std::string, const char*> cases[] = {
      {"WTitle_BPlay_MouseUp", "play"}, {"wtitle_bplay_mouseup", "play"}, {"_TICKTIMER_GAMEPLAY", "tick"},
      {"WTitle_BPlay_MouseUp ", nullptr}, {"WTitle_BPlay", nullptr}, {"", nullptr},
  };
  for (const auto& [name, call] : cases) {
    SCOPED_TRACE(name);
    calls.clear();
    const TZanHandler* handler = table.Find(name);
    // A case with no expected call must find nothing; otherwise the handler found must run exactly
    // that callback.
    ASSERT_EQ(handler != nullptr, call != nullptr);
    if (handler == nullptr) continue;
    (*handler)();
    EXPECT_EQ(calls, std::vector<std::string>{call});
  }
}

TEST(TZanHandlerTable, RejectsNamesPast255CharactersAndEmptyHandlers) {
  TZanHandlerTable table;
  const std::string longest(255, 'h');
  EXPECT_TRUE(table.Add(longest, [] {}));
  // A name of 255 characters is accepted; one character more, or an empty `std::function`, makes
  // `Add` return false and store nothing, so `Count` stays 1.
  EXPECT_FALSE(table.Add(longest + "h", [] {}));
  EXPECT_FALSE(table.Add("Empty", TZanHandler()));
  EXPECT_EQ(table.Count(), 1u);
  EXPECT_NE(table.Find(longest), nullptr);
  EXPECT_EQ(table.Find(longest + "h"), nullptr);
}
