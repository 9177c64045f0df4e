#include "platform/MessageBox.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// SDL's box showed each line whole: the notice of a failed save, told at the end of the game,
// ran off the screen in one line.
TEST(MessageBox, LongLinesBreakAtABlankOrInAPathAfterASlash) {
  struct Case {
    const char* name;
    std::string text;
    size_t width;
    std::string shown;
  };
  const Case cases[] = {
      {"short enough", "Cannot save.", 20, "Cannot save."},
      {"at the last blank that fits", "one two three four", 9, "one two\nthree\nfour"},
      {"a blank just past the width", "abcd efgh", 4, "abcd\nefgh"},
      {"a path after its last slash that fits", "in /home/ann/games/x", 12, "in\n/home/ann/\ngames/x"},
      {"a word without a slash at the width", "abcdefghij", 4, "abcd\nefgh\nij"},
      {"lines of its own kept", "first line\n\nsecond line", 6, "first\nline\n\nsecond\nline"},
      {"letters counted, not bytes", "\xD0\x96\xD0\x96\xD0\x96 \xD0\x96\xD0\x96", 3,
       "\xD0\x96\xD0\x96\xD0\x96\n\xD0\x96\xD0\x96"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(plat::WrapMessageBoxText(c.text, c.width), c.shown);
  }
}

}  // namespace
