#include "platform/UrlOpener.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "support/TempDir.h"

// A recorder in place of the browser: it writes its argument count and each argument on a line.
TEST(UrlOpener, TheProgramGetsExactlyTheLinkAsItsOneArgument) {
  TempDir dir;
  const std::string out = dir / "args.txt";
  dir.WriteFile("recorder", "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" + out + "'\n");
  ASSERT_EQ(chmod((dir / "recorder").c_str(), 0700), 0);
  plat::UrlOpener opener(dir / "recorder");
  std::string error;
  const std::string url = "https://example.org/a b;$(touch x)&c='d'";
  ASSERT_TRUE(opener.Open(url, error)) << error;
  opener.WaitForChildren();
  EXPECT_EQ(dir.ReadFile("args.txt"), "1\n" + url + "\n");
}

TEST(UrlOpener, AMissingProgramIsReported) {
  plat::UrlOpener opener("/nonexistent/opener-program");
  std::string error;
  EXPECT_FALSE(opener.Open("https://example.org", error));
  EXPECT_NE(error.find("/nonexistent/opener-program"), std::string::npos);
}
