/*
 * Checks that the machine reports give a non-empty system name, some memory, disk space only for
 * existing folders, and at least one processor.
 */
#include "platform/SystemInfo.h"

#include <gtest/gtest.h>

TEST(SystemInfo, ReportsTheMachine) {
  EXPECT_FALSE(plat::OperatingSystemName().empty());
  EXPECT_GT(plat::TotalPhysicalMemoryBytes().value_or(0), 0u);
  EXPECT_TRUE(plat::FreeDiskBytes("/").has_value());
  EXPECT_FALSE(plat::FreeDiskBytes("/no/such/folder").has_value());
  EXPECT_GE(plat::ProcessorCount(), 1u);
}
