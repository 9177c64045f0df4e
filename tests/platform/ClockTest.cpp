#include "platform/Clock.h"

#include <gtest/gtest.h>

#include "platform/SystemInfo.h"

TEST(Clock, SystemTickStartsFarFromZero) {
  // Start-up code compares the tick with small constants; a day's offset keeps it clear.
  EXPECT_GT(plat::SystemClock().TickMs(), 24u * 60 * 60 * 1000 - 1);
  EXPECT_GT(plat::SystemClock().PerformanceFrequency(), 0u);
  const plat::LocalDateTime now = plat::SystemClock().Now();
  EXPECT_GE(now.Year, 2024);
  EXPECT_GE(now.Month, 1);
  EXPECT_LE(now.Month, 12);
}

TEST(SystemInfo, ReportsTheMachine) {
  EXPECT_FALSE(plat::OperatingSystemName().empty());
  EXPECT_GT(plat::TotalPhysicalMemoryBytes().value_or(0), 0u);
  EXPECT_TRUE(plat::FreeDiskBytes("/").has_value());
  EXPECT_FALSE(plat::FreeDiskBytes("/no/such/folder").has_value());
  EXPECT_GE(plat::ProcessorCount(), 1u);
}
