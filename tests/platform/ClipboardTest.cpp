/*
 * Checks that text given to the clipboard reads back unchanged, including non-ASCII bytes, CR LF
 * and a tab, and that an empty text reads back empty.
 */
#include "platform/Clipboard.h"

#include <gtest/gtest.h>

namespace {

TEST(Clipboard, KeepsTheLastTextItWasGiven) {
  for (const std::string text : {"plain", "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 1\r\n2\t3", "second"}) {
    SCOPED_TRACE(text);
    ASSERT_TRUE(plat::SetClipboardText(text));
    EXPECT_EQ(plat::GetClipboardText(), text);
  }
}

TEST(Clipboard, AnEmptyTextLeavesNothingToPaste) {
  ASSERT_TRUE(plat::SetClipboardText(""));
  EXPECT_EQ(plat::GetClipboardText(), "");
}

}  // namespace
