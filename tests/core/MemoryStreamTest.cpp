/*
 * Checks TMemoryStream's reading, writing, resizing and file round trips.
 */
#include "core/MemoryStream.h"

#include <gtest/gtest.h>

#include "support/TempDir.h"

TEST(TMemoryStream, ReadsWritesAndFillsGaps) {
  TMemoryStream stream;
  stream.WriteText("abc");
  // Writing at position 5 past the 3-byte end fills bytes 3 and 4 with zeros.
  stream.SetPosition(5);
  stream.WriteText("Z");
  EXPECT_EQ(stream.View(), std::string("abc\0\0Z", 6));
  stream.SetPosition(1);
  char buffer[10] = {};
  // From position 1 only 5 bytes remain, so a 10-byte read returns 5 and the next returns 0.
  EXPECT_EQ(stream.Read(buffer, sizeof buffer), 5u);
  EXPECT_EQ(stream.Read(buffer, 1), 0u);
  stream.SetSize(2);
  // Shrinking below the position pulls the position back to the new size.
  EXPECT_EQ(stream.Position(), 2u);
}

TEST(TMemoryStream, SavesAndLoadsFiles) {
  TempDir dir;
  TMemoryStream stream(std::string("x\0y", 3));
  ASSERT_TRUE(stream.SaveToFile(dir / "a.bin"));
  TMemoryStream loaded;
  ASSERT_TRUE(loaded.LoadFromFile(dir / "a.bin"));
  EXPECT_EQ(loaded.View(), stream.View());
  EXPECT_FALSE(loaded.LoadFromFile(dir / "missing.bin"));
  EXPECT_FALSE(loaded.LoadFromFile(dir.Path()));  // opens, but reading a folder fails
  // Failed loads leave the earlier contents in place.
  EXPECT_EQ(loaded.View(), stream.View());
  EXPECT_FALSE(stream.SaveToFile(dir / "no/such/folder/a.bin"));
}
