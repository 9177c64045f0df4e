#include <gtest/gtest.h>

#include "core/ZanParser.h"
#include "shell/OnlineScore.h"

// There is no online service: requests fail, and the reply tables stay empty or are emptied.
TEST(TOnlineScoreEx, RequestsFailAndFreeTablesEmptiesEveryTable) {
  TOnlineScoreEx score;
  EXPECT_EQ(score.Flags, 0);
  EXPECT_EQ(score.Value3, 1);
  EXPECT_FALSE(score.SendRequest());
  score.Tables[7][3] = std::make_unique<TZanXMLTag>("Reply");
  score.Tables[0][0] = std::make_unique<TZanXMLTag>("Reply");
  score.FreeTables();
  for (const auto& row : score.Tables)
    for (const auto& table : row) EXPECT_EQ(table, nullptr);
}
