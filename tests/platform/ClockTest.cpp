#include "platform/Clock.h"

#include <gtest/gtest.h>

TEST(Clock, SystemTickStartsFarFromZero) {
  // Start-up code compares the tick with small constants; a day's offset keeps it clear.
  EXPECT_GT(plat::SystemClock().TickMs(), 24u * 60 * 60 * 1000 - 1);
  EXPECT_GT(plat::SystemClock().PerformanceFrequency(), 0u);
  const plat::LocalDateTime now = plat::SystemClock().Now();
  EXPECT_GE(now.Year, 2024);
  EXPECT_GE(now.Month, 1);
  EXPECT_LE(now.Month, 12);
}
