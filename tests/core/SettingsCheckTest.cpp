#include <gtest/gtest.h>

#include <optional>

#include "core/SettingsCheck.h"

namespace {

using namespace std::string_literals;

struct WholeRange {
  std::string Text;
  int32_t Index;
};

std::vector<WholeRange> Whole(const std::string& text, const TSettingsCheck& check) {
  std::vector<WholeRange> ranges;
  for (const TSettingsRecord& record : check.WholeRecords)
    ranges.push_back({text.substr(record.Begin, record.End - record.Begin), record.Index});
  return ranges;
}

}  // namespace

TEST(CheckSettingsText, TellsWhatItDidNotUnderstandAndWhichRecordsReadWhole) {
  const std::string a = "<State Name=\"A\"><X>1</X><Y/></State>";
  const std::string b = "<State Name=\"B\" Other=\"&amp;\"/>";
  const struct {
    const char* Name;
    std::string Text;
    bool HasRoot;
    const char* Problem;  // the start of it; "" when whole
    std::vector<int32_t> WholeIndices;
    int32_t RecordCount;
  } cases[] = {
      {"as the game writes it", "<?xml version=\"1.0\"?>\r\n<Root CurrentState=\"0\">\r\n\t" + a + "\r\n\t" + b +
                                    "\r\n</Root>\r\n",
       true, "", {0, 1}, 2},
      {"no records", "<Root/>", true, "", {}, 0},
      {"empty", "", false, "", {}, 0},
      {"random bytes", "\x8B\x01 zz", false, "text before the root at byte 0", {}, 0},
      {"cut in a value", "<Root>" + a + "<State Name=\"B\"><X>1", true, "the end before </X> at byte", {0}, 2},
      {"closed out of order", "<Root><State Name=\"A\"><X>1</State>" + b + "</Root>", true,
       "</State> where </X> belongs", {1}, 2},
      {"no name", "<Root><State><X>1</X></State>" + b + "</Root>", true, "a record with no name at byte 6", {1}, 2},
      {"an empty name", "<Root><State Name=\"\"/>" + b + "</Root>", true, "a record with no name", {1}, 2},
      {"text outside the records", "<Root>" + a + "stray" + b + "</Root>", true, "text outside a record", {0, 1}, 2},
      {"text after the root", "<Root>" + a + "</Root><Root/>", true, "text after the root", {0}, 1},
      {"a control byte in a value", "<Root><State Name=\"A\"><X>1\x01</X></State>" + b + "</Root>", true,
       "damaged characters", {1}, 2},
      {"a cut character in a name", "<Root><State Name=\"\xD0\"/>" + b + "</Root>", true,
       "damaged characters in <State>", {1}, 2},
      {"an attribute without quotes", "<Root><State Name=A/>" + b + "</Root>", true, "a malformed attribute", {1}, 2},
      // The game's reader ends a tag at the first '>', quoted or not: a record of no name, or one
      // closed early that takes the next record's name.
      {"a raw > in a name",
       "<Root><State Name=\"Bo>b\"/>" + b + "</Root>",
       true,
       "a '>' inside an attribute of <State> at byte 6",
       {1},
       2},
      {"a raw /> in a name",
       "<Root><State Name=\"Ann/>\"><X>1</X></State>" + b + "</Root>",
       true,
       "a '>' inside an attribute of <State>",
       {1},
       2},
      // The reader keeps the first of two Name attributes.
      {"a repeated attribute",
       "<Root><State Name=\"A\" Name=\"B\"/>" + b + "</Root>",
       true,
       "a repeated attribute in <State>",
       {1},
       2},
      // The reader starts the document anew at a head.
      {"a head inside the root",
       "<Root>" + a + "<?xml version=\"1.0\"?>" + b + "</Root>",
       true,
       "a head inside the document",
       {0, 1},
       2},
      {"a head inside a record",
       "<Root><State Name=\"A\"><?x?></State>" + b + "</Root>",
       true,
       "a head inside the document",
       {1},
       2},
      {"a head after the root", "<Root>" + a + "</Root><?x?>", true, "a head inside the document", {0}, 1},
      // The reader ends the text at a zero byte, wherever it is.
      {"a zero byte in a comment", "<Root><!--\0-->"s + a + "</Root>", true, "damaged characters", {0}, 1},
      {"a zero byte in a record's comment",
       "<Root><State Name=\"A\"><!--\0--></State>"s + b + "</Root>",
       true,
       "damaged characters",
       {1},
       2},
      // The game's reader keeps only the text after the comment or the tag, or only the tag.
      {"a comment inside a value", "<Root><State Name=\"A\"><X>4<!-- x -->0</X></State>" + b + "</Root>", true,
       "text beside a comment or a tag in <X>", {1}, 2},
      {"a tag inside a value", "<Root><State Name=\"A\"><X>3<Y/>3</X></State>" + b + "</Root>", true,
       "text beside a comment or a tag in <X>", {1}, 2},
      {"a tag before a value's text", "<Root><State Name=\"A\"><X><Y>1</Y>2</X></State>" + b + "</Root>", true,
       "text beside a comment or a tag in <X>", {1}, 2},
      {"blanks and comments beside a value's tags",
       "<Root><State Name=\"A\"><X>\r\n\t<!-- x --><Y>1</Y>\r\n</X><!-- y -->\r\n</State>" + b + "</Root>", true, "",
       {0, 1}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const TSettingsCheck check = CheckSettingsText(c.Text);
    EXPECT_EQ(check.HasRoot, c.HasRoot);
    EXPECT_EQ(check.Problem.rfind(c.Problem, 0), 0u) << check.Problem;
    EXPECT_EQ(check.Whole(), c.HasRoot && std::string(c.Problem).empty());
    EXPECT_EQ(check.RecordCount, c.RecordCount);
    std::vector<int32_t> indices;
    for (const WholeRange& range : Whole(c.Text, check)) {
      indices.push_back(range.Index);
      // Each whole record is a record's own text, ready to be written back alone.
      EXPECT_EQ(range.Text.rfind("<State Name=\"", 0), 0u) << range.Text;
      EXPECT_TRUE(range.Text.back() == '>') << range.Text;
    }
    EXPECT_EQ(indices, c.WholeIndices);
  }
}

// What the game's reader makes of a name: blanks for TABs and line breaks, entities decoded.
TEST(CheckSettingsText, GivesEachWholeRecordTheNameTheGameReads) {
  const struct {
    const char* Written;
    const char* Read;
  } cases[] = {
      {"Ann", "Ann"}, {"A&amp;B &lt;3", "A&B <3"}, {"A\tB", "A B"}, {"A\r\nB\nC\rD", "A B C D"}, {"&amp;lt;", "&lt;"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Written);
    const TSettingsCheck check =
        CheckSettingsText(std::string("<Root CurrentState=\"0\"><State Name=\"") + c.Written + "\"/></Root>");
    ASSERT_TRUE(check.Whole()) << check.Problem;
    ASSERT_EQ(check.WholeRecords.size(), 1u);
    EXPECT_EQ(check.WholeRecords[0].Name, c.Read);
  }
}

// What the game's reader makes of the values of a record, each tag inside it in order.
TEST(CheckSettingsText, GivesEachWholeRecordTheValuesTheGameReads) {
  const TSettingsCheck check = CheckSettingsText(
      "<Root CurrentState=\"0\"><State Name=\"A\">\r\n\t<X> 4\t0 </X>\r\n\t<Y/><Z><Z0>&amp;lt;</Z0><!-- c --><Z1>a\r\nb</Z1></Z>"
      "</State></Root>");
  ASSERT_TRUE(check.Whole()) << check.Problem;
  ASSERT_EQ(check.WholeRecords.size(), 1u);
  EXPECT_EQ(check.WholeRecords[0].Values,
            (std::vector<TSettingsValue>{{1, "X", "4 0"}, {1, "Y", ""}, {1, "Z", ""}, {2, "Z0", "&lt;"}, {2, "Z1", "a b"}}));
}

TEST(CheckSettingsText, ReadsTheRootsCurrentStateAsTheGameDoes) {
  const struct {
    const char* Root;
    std::optional<int32_t> Current;
  } cases[] = {
      {"<Root CurrentState=\"2\"/>", 2},
      {"<Root CurrentState=\" -1 \"/>", -1},
      {"<Root/>", std::nullopt},
      {"<Root CurrentState=\"x\"/>", std::nullopt},
      {"<Root CurrentState=\"99999999999\"/>", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Root);
    EXPECT_EQ(CheckSettingsText(c.Root).CurrentState, c.Current);
  }
}

// A value made only of a tag passed as whole, and the holder, which takes such a value as its
// tags' texts each followed by CR LF, read no number from it.
TEST(CheckSettingsText, AsksOfEachValueOfARecordTheTextTheHolderTakes) {
  std::vector<std::string> asked;
  const TSettingsValueReads reads = [&](const std::string& name, const std::string& text) {
    asked.push_back(name + "=" + text);
    return text != "bad";
  };
  const std::string text =
      "<Root CurrentState=\"0\">"
      "<State Name=\"A\"><X> 1 </X><S><S0>a</S0><S1><Deep>d</Deep></S1><S2/></S><E/><Y>bad</Y><Z>2</Z></State>"
      "<State Name=\"B\"><Z>3</Z></State></Root>";
  const TSettingsCheck check = CheckSettingsText(text, reads);
  EXPECT_EQ(asked, (std::vector<std::string>{"X=1", "S=a\r\n\r\n\r\n", "E=", "Y=bad", "Z=3"}));
  EXPECT_EQ(check.Problem, "a value that does not read in <Y> at byte " + std::to_string(text.find("<Y>")));
  ASSERT_EQ(check.WholeRecords.size(), 1u);
  EXPECT_EQ(check.WholeRecords[0].Name, "B");
  EXPECT_EQ(check.RecordCount, 2);
  // Without the question, only the form is checked.
  EXPECT_TRUE(CheckSettingsText(text).Whole());
}
