#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/MainGame.h"
#include "support/LogCapture.h"

namespace {

// A failure inside these operations was logged as an error with no text at all. A game without
// its shell, lists or surfaces makes each of them fail.
TEST(TGameErrorLines, AFailingOperationNamesItself) {
  const struct {
    const char* Line;
    std::function<void(TGame&)> Run;
  } rows[] = {
      {"TGame.AddBookPages(3;4)", [](TGame& g) { g.AddBookPages("3;4"); }},
      {"TGame.TickBook",
       [](TGame& g) {
         g.PageTurns.push_back({});
         g.PageTurns.back().DueAt = plat::Tick(1);
         g.TickBook(plat::Tick(100));
       }},
      {"TGame.CheckFreskaComplete",
       [](TGame& g) {
         g.FrescoStrips.resize(2);
         g.CheckFreskaComplete();
       }},
      {"TGame.CloseFreska", [](TGame& g) { g.CloseFreska(); }},
      {"TGame.TickTattoos",
       [](TGame& g) {
         g.ScrollAutoCloseAt = plat::Tick(1);
         g.TickTattoos(plat::Tick(100));
       }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Line);
    TGame game;
    LogCapture log;
    row.Run(game);
    EXPECT_TRUE(log.Contains(row.Line)) << ::testing::PrintToString(log.Messages());
    EXPECT_FALSE(log.Contains(""));
  }
}

}  // namespace
