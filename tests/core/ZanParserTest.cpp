/*
 * Tests the text helpers and `TZanParser`. Loading turns the source into typed lines that start
 * with a kind digit (0 text, 1 closing tag, 2 empty tag, 3 opening tag, 4 head) and builds from
 * them a tree of `TZanXMLTag` nodes. The tree hangs under a root named "root", or named after the
 * xml head. `MakeTags` rebuilds the tree from the lines, and saving writes it back with tab
 * indents and CR LF line ends. `TZanXMLTag` adds lookup, editing, deep copy, selectors and storage
 * of a stream as hex text. Malformed text never throws; it yields whatever tree the lines allow.
 */
#include "core/ZanParser.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/MemoryStream.h"
#include "support/TempDir.h"

namespace {

// name{attr=value,...}"text"(children...), enough to compare whole trees in one string.
std::string Dump(const TZanXMLTag& tag) {
  std::string out = tag.Name();
  for (int32_t i = 0; i < tag.AttributeCount(); ++i) {
    out += (i == 0 ? "{" : ",") + tag.GetAttribute(i)->Name() + "=" + tag.GetAttribute(i)->Value();
    if (i + 1 == tag.AttributeCount()) out += "}";
  }
  if (!tag.Text().empty()) out += "\"" + tag.Text() + "\"";
  // `Dump` recurses once per level, so the deep-nesting test checks `Parent` links instead of
  // dumping.
  for (int32_t i = 0; i < tag.TagCount(); ++i) out += (i == 0 ? "(" : ",") + Dump(*tag.GetTag(i));
  if (tag.TagCount() > 0) out += ")";
  return out;
}

void Load(TZanParser& parser, std::string_view text) {
  TMemoryStream stream(text);
  parser.LoadFromStream(stream);
}

std::string Saved(TZanParser& parser) {
  TMemoryStream stream;
  parser.SaveToStream(stream);
  return std::string(stream.View());
}

struct TTextCase {
  std::string Input;
  std::string Expected;
};

template <size_t N>
void ExpectTrees(const TTextCase (&cases)[N]) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Input);
    TZanParser parser;
    Load(parser, c.Input);
    // A `TZanParser` is itself the root tag, so it dumps directly.
    EXPECT_EQ(Dump(parser), c.Expected);
  }
}

}  // namespace

TEST(ZanParserText, PosExAndGetStrBetween) {
  struct TPosCase {
    std::string Sub, S;
    int32_t Offset, Expected;
  };
  // `PosEx` returns the 1-based position of Sub in S, searching from Offset, or 0. It also returns
  // 0 for an empty Sub, an empty S, Offset 0, or a Sub longer than what remains, e.g. "cb" from 4
  // in "abcb".
  const TPosCase posCases[] = {
      {"b", "abcb", 1, 2}, {"b", "abcb", 3, 4}, {"cb", "abcb", 3, 3}, {"cb", "abcb", 4, 0},
      {"x", "abc", 1, 0},  {"", "abc", 1, 0},   {"a", "", 1, 0},      {"a", "abc", 0, 0},
      {"abcd", "abc", 1, 0},
  };
  for (const auto& c : posCases) {
    SCOPED_TRACE(c.Sub + " in " + c.S);
    EXPECT_EQ(PosEx(c.Sub, c.S, c.Offset), c.Expected);
  }
  struct TBetweenCase {
    std::string S, Open, Close;
    int32_t Offset;
    std::string Expected;
  };
  // `GetStrBetween` returns the text between the first Open at or after Offset and the next Close
  // after it, or "" if either is missing. The search for Close starts past Open, so in "ab" the
  // 'b' of "ab" cannot close.
  const TBetweenCase betweenCases[] = {
      {"a[12]b[3]", "[", "]", 1, "12"}, {"a[12]b[3]", "[", "]", 5, "3"}, {"a[12", "[", "]", 1, ""},
      {"a12]", "[", "]", 1, ""},        {"x\"q\"y", "\"", "\"", 1, "q"}, {"<!--a-->", "<!--", "-->", 1, "a"},
      {"ab", "ab", "b", 1, ""},  // the closing delimiter overlaps the opening one
  };
  for (const auto& c : betweenCases) {
    SCOPED_TRACE(c.S);
    EXPECT_EQ(GetStrBetween(c.S, c.Open, c.Close, c.Offset), c.Expected);
  }
}

TEST(ZanParserText, LineBreaksAndEntities) {
  // A CR LF pair and a tab each become one space, while a lone CR or LF stays; in "\n\r\n\r" only
  // the middle pair is joined.
  const TTextCase lineBreakCases[] = {
      {"a\r\nb\tc", "a b c"}, {"a\rb\nc", "a\rb\nc"}, {"\r\n\r\n\t", "   "}, {"\n\r\n\r", "\n \r"},
  };
  for (const auto& c : lineBreakCases) EXPECT_EQ(LineBreaksToSpaces(c.Input), c.Expected) << c.Input;
  // Only the five named entities are decoded, and case-sensitively; numeric references and &nbsp;
  // stay as written.
  const TTextCase decodeCases[] = {
      {"&lt;a&gt; &amp; &apos;&quot;", "<a> & '\""},
      {"&amp;quot;", "\""},  // "&amp;" is decoded before "&quot;"
      {"&amp;lt;", "&lt;"},  // and after "&lt;"
      {"&#65; &LT; &nbsp;", "&#65; &LT; &nbsp;"},
      {"&amp;amp;&lt;&lt;x&gt;", "&amp;<<x>"},  // one pass per entity, never over its own output
      {"&&quot;&", "&\"&"},
  };
  for (const auto& c : decodeCases) EXPECT_EQ(DecodeEntities(c.Input), c.Expected) << c.Input;
  // Every '&' is escaped, including one that already begins an entity.
  EXPECT_EQ(EncodeEntities("a<b>&'\"&lt;"), "a&lt;b&gt;&amp;&apos;&quot;&amp;lt;");
}

// Blanks around the number are trimmed. Anything else that is not a whole finite decimal number
// gives 0: a comma, inf, nan, hex, an overflow such as 1e400, or trailing letters.
TEST(ZanParserText, TextToFloat) {
  const struct {
    std::string Text;
    double Expected;
  } cases[] = {
      {" 1.5 ", 1.5}, {"-2e3", -2000}, {"\t7\r\n", 7}, {".25", 0.25}, {"1,5", 0},      {"abc", 0},
      {"", 0},        {"inf", 0},      {"nan", 0},     {"0x1p3", 0},  {"1e400", 0},    {"1.5x", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(TextToFloat(c.Text), c.Expected) << c.Text;
}

// Tag text keeps its inner blanks ("1a " from "</a >"), while text runs are trimmed at both ends.
// A '<' with no later '>' splits text; otherwise it opens a tag up to the next '>', as "3b <c"
// shows.
TEST(TZanParser, TypesSourceIntoLines) {
  const struct {
    std::string Source;
    std::vector<std::string> Lines;
  } cases[] = {
      {"<a x=\"1\">\r\n  hello\tworld\r\n  again\n</a >",
       {"3a x=\"1\"", "0hello world   again", "1a "}},
      {"<?xml version=\"1.0\" ?><b\r\n c=\"2\" />", {"4xml version=\"1.0\" ", "2b  c=\"2\""}},
      {"<a><!-- <x> --></a>", {"3a", "1a"}},
      {"<a>&lt;&amp;quot;</a>", {"3a", "0<\"", "1a"}},
      {"x < y", {"0x", "0y"}},  // a "<" without any ">" after it
      {"a < b <c>", {"0a", "3b <c"}},
      {"<a/>tail", {"2a", "0tail"}},
      // A lone CR or LF breaks a line as CR LF does.
      {"<a\r\rb>\n\r</a\r>", {"3a  b", "1a "}},
      {"<a>x\ny\r\rz\n\r</a>\n", {"3a", "0x y  z", "1a"}},
      // Typing fails: the source lines stay.
      {"<a>\n<!-- open", {"<a>", "<!-- open"}},
      {"<a><?head", {"<a><?head"}},
      {"<a><></a>", {"<a><></a>"}},
  };
  // When typing fails (an unclosed comment or head, or an empty "<>"), the source lines split at
  // line breaks stay as they are.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Source);
    TZanParser parser;
    Load(parser, c.Source);
    EXPECT_EQ(parser.Lines(), c.Lines);
  }
}

TEST(TZanParser, BuildsTrees) {
  // An element keeps its last text run, so "x" is replaced by "y". An attribute without a value is
  // dropped. <!DOCTYPE and CDATA become tags named after their contents, and DOCTYPE, never
  // closed, holds what follows. The xml head renames the root and gives it its attributes, and
  // text after the last tag goes to the root.
  const TTextCase cases[] = {
      {"<a x=\"1\" y=\"2\"/>", "root(a{x=1,y=2})"},
      {"<a/>", "root(a)"},
      {"<a>x<b/>y</a>", "root(a\"y\"(b))"},
      {"<a>\r\n\t1\r\n\t2\r\n</a>", "root(a\"1  2\")"},
      {"<a v=\"a&amp;b\" w = \"&lt;\"/>", "root(a{v=a&b,w=<})"},
      {"<a v=\"x>y\"/>", "root(a\"y\"/>\")"},  // ">" inside a value ends the tag
      {"<a b=\"1\" c>", "root(a{b=1})"},
      {"<a =\">", "root(a)"},
      {"<!DOCTYPE html><a/>", "root(!DOCTYPE(a))"},
      {"<a><![CDATA[x]]></a>", "root(a(![CDATA[x]]))"},
      {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<a/>", "xml{version=1.0,encoding=UTF-8}(a)"},
      {"<a><!-- c --><b/>  \r\n </a>", "root(a(b))"},
      {"<a>caf\xC3\xA9</a>", "root(a\"caf\xC3\xA9\")"},
      {"<a/>tail", "root\"tail\"(a)"},
      // Source lines that happen to look typed are read as such when typing fails.
      {"3x\r\n2y\r\n<!--", "root(x(y))"},
  };
  ExpectTrees(cases);
}

TEST(TZanParser, SurvivesMalformedDocuments) {
  // A closing tag with nothing open ends reading, which loses <b/> in two cases. A NUL ends the
  // document. Tags left open hold everything that follows.
  const TTextCase cases[] = {
      {"", "root"},
      {"<a><b>", "root(a(b))"},
      {"</a><b/>", "root"},
      {"<a></a></a><b/>", "root(a)"},
      {std::string("<a>x\0<b/></a>", 13), "root(a\"x\")"},
      {"<a", "root\"a\""},
      {"<<<<a>", "root(<<<a)"},
      {"<a><!-- never closed", "root"},
      {"<>", "root"},
      {"<a><b>\r\n<c/>", "root(a(b(c)))"},
      // A head inside an element drops the tags built so far; reading goes on at the root.
      {"<a><b><?xml version=\"1\"?><c/></b><d/>", "xml{version=1}(c)"},
      {"<a><?x?>text", "x\"text\""},
  };
  ExpectTrees(cases);
}

TEST(TZanParser, SurvivesDeepNesting) {
  // Deep enough that a call per level over the tree could run out of stack, so the test counts
  // `Parent` steps: 200000 a's plus the root give depth + 1. `Assign` and destroying the parser
  // run at this depth too.
  constexpr int depth = 200000;
  std::string text;
  for (int i = 0; i < depth; ++i) text += "<a>";
  text += "<b/>";
  auto parser = std::make_unique<TZanParser>();
  Load(*parser, text);
  const TZanXMLTag* leaf = parser->FindTagByName("b");
  ASSERT_NE(leaf, nullptr);
  int levels = 0;
  for (const TZanXMLTag* tag = leaf; tag->Parent() != nullptr; tag = tag->Parent()) ++levels;
  EXPECT_EQ(levels, depth + 1);
  TZanXMLTag copy;
  copy.Assign(parser.get());
  // The copy outlives the parser that held the originals, so `Assign` must have built nodes of its
  // own.
  parser.reset();
  EXPECT_NE(copy.FindTagByName("b"), nullptr);
}

TEST(TZanParser, MakeTagsAgainBuildsTheSameTree) {
  TZanParser parser;
  Load(parser, "<?xml version=\"1.0\"?><a k=\"v\"><b>t</b></a>");
  const std::string first = Dump(parser);
  // `MakeTags` rebuilds from the lines the load left, so the tree must come out the same.
  parser.MakeTags();
  EXPECT_EQ(Dump(parser), first);
}

// A loaded document keeps its typed lines in one packed text until they are asked for: the
// tree must not depend on which form MakeTags reads, and edits to the unpacked lines count.
TEST(TZanParser, MakeTagsReadsTheLinesInEitherForm) {
  const std::string documents[] = {
      "<?xml version=\"1.0\"?>\r\n<a k=\"v &amp; w\">\r\n\t<b>t\r\nu</b>\r\n\t<c/>\r\n</a>\r\n",
      "x < y << z\r\n<a>&lt;</a>",
      "<a><b></a></a><c/>",
      "<a>\n<!-- open",
      "",
  };
  for (const auto& document : documents) {
    SCOPED_TRACE(document);
    TZanParser packed;
    Load(packed, document);
    const std::string tree = Dump(packed);
    TZanParser unpacked;
    Load(unpacked, document);
    // Asking for `Lines` unpacks them; from then on, `MakeTags` reads the unpacked vector.
    const std::vector<std::string> lines = unpacked.Lines();
    unpacked.MakeTags();
    EXPECT_EQ(Dump(unpacked), tree);
    EXPECT_EQ(unpacked.Lines(), lines);
    packed.MakeTags();
    EXPECT_EQ(Dump(packed), tree);
    EXPECT_EQ(packed.Lines(), lines);
  }
  TZanParser parser;
  Load(parser, "<a>\r\n<b/>\r\n</a>");
  parser.Lines()[1] = "2c n=\"1\"";
  parser.MakeTags();
  EXPECT_EQ(Dump(parser), "root(a(c{n=1}))");
  parser.ClearLines();
  EXPECT_TRUE(parser.Lines().empty());
  EXPECT_EQ(Dump(parser), "root(a(c{n=1}))");  // the tree stays
  parser.MakeTags();
  // With no lines left, rebuilding gives a bare root.
  EXPECT_EQ(Dump(parser), "root");
}

// The tags and attributes a parser reads live in blocks it owns; tags added, deleted, copied
// or cleared afterwards mix with them freely, and reading again replaces them all.
TEST(TZanXMLTag, LoadedAndAddedNodesMix) {
  TZanParser parser;
  Load(parser, "<r><a n=\"1\"><x/><y/></a><b m=\"2\" o=\"3\"/></r>");
  TZanXMLTag& r = *parser.GetTag(0);
  r.GetTag(0)->AddTag("added", "t")->AddAttribute("k", "v");
  r.GetTag(1)->DeleteAttribute(0);
  r.GetTag(1)->AddAttribute("p", "4");
  r.GetTag(0)->DeleteTag(0);
  EXPECT_EQ(Dump(parser), "root(r(a{n=1}(y,added{k=v}\"t\"),b{o=3,p=4}))");
  {
    auto other = std::make_unique<TZanParser>();
    Load(*other, "<s q=\"5\"><t/></s>");
    // other is destroyed at the end of this block, so `Assign` must copy its nodes, not borrow
    // them.
    r.GetTag(1)->Assign(other->GetTag(0));
  }
  r.GetTag(0)->ClearTags();
  r.GetTag(0)->AddTag("again", "");
  EXPECT_EQ(Dump(parser), "root(r(a{n=1}(again),s{q=5}(t)))");
  TZanXMLTag copy;
  copy.Assign(&r);
  // Reloading replaces the parser's whole tree; copy keeps its own nodes.
  Load(parser, "<z/>");
  EXPECT_EQ(Dump(parser), "root(z)");
  EXPECT_EQ(Dump(copy), "r(a{n=1}(again),s{q=5}(t))");
}

TEST(TZanXMLTag, WritesTags) {
  const std::string text79(79, 'x');
  const std::string text80(80, 'x');
  std::string ampsEncoded;
  for (int i = 0; i < 79; ++i) ampsEncoded += "&amp;";
  const struct {
    std::string Source;
    int32_t Indent;
    std::string Expected;
  } cases[] = {
      {"<a/>", 0, "<a />\r\n"},
      {"<a v=\"&lt;&amp;&quot;&apos;&gt;\"/>", 0, "<a v=\"&lt;&amp;&quot;&apos;&gt;\" />\r\n"},
      {"<a x=\"1\">te&amp;xt</a>", 0, "<a x=\"1\">te&amp;xt</a>\r\n"},
      {"<a>" + text79 + "</a>", 0, "<a>" + text79 + "</a>\r\n"},
      {"<a>" + text80 + "</a>", 0, "<a>\r\n" + text80 + "\r\n</a>\r\n"},
      {"<a>" + text80 + "</a>", 2, "\t\t<a>\r\n\t\t" + text80 + "\r\n\t\t</a>\r\n"},
      {"<a>&amp;" + std::string(78, '&') + "</a>", 0, "<a>" + ampsEncoded + "</a>\r\n"},
      {"<a><b><c>t</c></b></a>", 0, "<a>\r\n\t<b>\r\n\t\t<c>t</c>\r\n\t</b>\r\n</a>\r\n"},
      {"<a>t<b/></a>", 1, "\t<a>t\t\t<b />\r\n</a>\r\n"},
      {"<a>" + text80 + "<b/></a>", 0, "<a>\r\n" + text80 + "\r\n\t<b />\r\n</a>\r\n"},
      {"<a><b/></a>", -3, "<a>\r\n<b />\r\n</a>\r\n"},
  };
  // Text up to 79 characters stays on the tag's line, while 80 moves text and closing tag onto
  // their own lines. The limit counts decoded characters: 79 '&' stay inline although they encode
  // to 395. Indent gives that many tabs, and a negative indent gives none.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Source);
    TZanParser parser;
    Load(parser, c.Source);
    ASSERT_EQ(parser.TagCount(), 1);
    EXPECT_EQ(parser.GetTag(0)->MakeString(c.Indent), c.Expected);
  }
}

TEST(TZanParser, WritesHeadOnlyForXmlRoot) {
  const TTextCase cases[] = {
      {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Doc a=\"1&amp;2\">\r\n\t<Item>caf\xC3\xA9</Item>\r\n"
       "\t<Empty />\r\n</Doc>\r\n<Second />\r\n",
       ""},
      {"<Doc>\r\n\t<Empty />\r\n</Doc>\r\n", ""},
      {"<?Xml v=\"1\"?><a/>", "<a />\r\n"},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Input);
    TZanParser parser;
    Load(parser, c.Input);
    // An empty Expected means saving must reproduce the input exactly.
    const std::string expected = c.Expected.empty() ? c.Input : c.Expected;
    EXPECT_EQ(Saved(parser), expected);
    // After saving, `Lines` holds one entry per written line.
    EXPECT_EQ(parser.Lines().size(), static_cast<size_t>(std::count(expected.begin(), expected.end(), '\n')));
  }
  // The root's own attributes are written only as the head's.
  TZanParser parser;
  // The root's attributes appear only inside a head, and a head is written only when the root is
  // named exactly "xml"; "<?Xml" gives no head.
  parser.AddAttribute("lost", "1");
  parser.AddTag("a", "");
  EXPECT_EQ(Saved(parser), "<a />\r\n");
  parser.SetName("xml");
  EXPECT_EQ(Saved(parser), "<?xml lost=\"1\"?>\r\n<a />\r\n");
}

TEST(TZanParser, LoadsAndSavesFilesAndStreams) {
  TempDir dir;
  dir.WriteFile("Doc.xml", "<a>\n<b k=\"v\"/>\n</a>");
  TZanParser parser;
  parser.LoadFromFile(dir / "DOC.XML");  // content file names ignore letter case
  EXPECT_EQ(Dump(parser), "root(a(b{k=v}))");
  parser.SaveToFile(dir / "out.xml");
  EXPECT_EQ(dir.ReadFile("out.xml"), "<a>\r\n\t<b k=\"v\" />\r\n</a>\r\n");
  EXPECT_THROW(parser.LoadFromFile(dir / "missing.xml"), EZanFileError);
  EXPECT_THROW(parser.LoadFromFile(dir.Path()), EZanFileError);  // a folder cannot be read
  EXPECT_THROW(parser.SaveToFile(dir / "no/such/folder/out.xml"), EZanFileError);

  TMemoryStream stream(std::string("junk<c/>"));
  // Loading reads from the stream's position to its end, leaving it there, and saving appends at
  // that end.
  stream.SetPosition(4);
  parser.LoadFromStream(stream);
  EXPECT_EQ(Dump(parser), "root(c)");
  EXPECT_EQ(stream.Position(), stream.Size());
  parser.SaveToStream(stream);
  EXPECT_EQ(stream.View(), "junk<c/><c />\r\n");
}

TEST(TZanXMLTag, EditsAndLooksUp) {
  TZanParser parser;
  Load(parser, "<r><a n=\"1\" m=\"2\"><b/></a><b n=\"2\"/><a n=\"3\"/></r>");
  TZanXMLTag& r = *parser.GetTag(0);
  const TZanXMLTag* deepB = r.FindTagByName("b");
  ASSERT_NE(deepB, nullptr);
  EXPECT_EQ(deepB->Parent(), r.GetTag(0));  // pre-order: a's child before r's second child
  EXPECT_EQ(parser.FindTagByName("r"), &r);
  EXPECT_EQ(r.FindTagByName("r"), nullptr);  // the tag itself is not tested
  EXPECT_EQ(r.GetTagByName("b"), r.GetTag(1));
  EXPECT_EQ(r.GetTagByName("B"), nullptr);
  EXPECT_EQ(r.GetTag(0)->GetAttributeByName("m")->Value(), "2");
  // An index out of range gives null, but `GetLastTag` on a tag without children throws
  // `std::out_of_range`.
  EXPECT_EQ(r.GetTag(-1), nullptr);
  EXPECT_EQ(r.GetTag(3), nullptr);
  EXPECT_EQ(r.GetAttribute(0), nullptr);
  EXPECT_EQ(r.GetLastTag(), r.GetTag(2));
  EXPECT_THROW(r.GetTag(1)->GetLastTag(), std::out_of_range);

  // A bad index or an unknown name makes these deletes do nothing.
  r.DeleteTag(3);
  r.DeleteTag(-1);
  r.DeleteTagByName("x");
  r.GetTag(0)->DeleteAttribute(5);
  EXPECT_EQ(Dump(r), "r(a{n=1,m=2}(b),b{n=2},a{n=3})");
  // `DeleteTagByName` removes only the first match, so a{n=3} stays and the indexes below refer to
  // the shifted list.
  r.DeleteTagByName("a");
  r.GetTag(1)->DeleteAttributeByName("n");
  r.GetTag(0)->DeleteAttribute(0);
  r.AddTag("c", "t")->AddAttribute("n", "4");
  r.AddAttribute("n", "5");
  // Attribute names may repeat; both n entries are kept in order.
  r.AddAttribute("n", "6");
  EXPECT_EQ(Dump(r), "r{n=5,n=6}(b,a,c{n=4}\"t\")");
  EXPECT_EQ(r.GetLastTag()->Parent(), &r);
  r.ClearTags();
  r.ClearAttributes();
  EXPECT_EQ(Dump(r), "r");
}

TEST(TZanXMLTag, AssignsDeepCopies) {
  TZanParser source;
  Load(source, "<a k=\"v\">t<b><c/></b></a>");
  TZanXMLTag parent;
  TZanXMLTag* target = parent.AddTag("old", "x");
  target->AddTag("gone", "");
  // `Assign` replaces name, attributes, text and children but keeps the target's own parent.
  target->Assign(source.GetTag(0));
  EXPECT_EQ(Dump(*target), "a{k=v}\"t\"(b(c))");
  EXPECT_EQ(target->Parent(), &parent);
  EXPECT_EQ(target->GetTag(0)->Parent(), target);
  EXPECT_EQ(target->GetTag(0)->GetTag(0)->Parent(), target->GetTag(0));
  // The copy is deep: renaming a source node leaves it unchanged.
  source.GetTag(0)->GetTag(0)->SetName("changed");
  EXPECT_EQ(Dump(*target), "a{k=v}\"t\"(b(c))");

  // A null source and the tag itself are both ignored.
  target->Assign(nullptr);
  target->Assign(target);
  EXPECT_EQ(Dump(*target), "a{k=v}\"t\"(b(c))");
  // The source subtree is copied before the old children go, so assigning from a descendant still
  // works.
  target->Assign(target->GetTag(0));  // from inside its own subtree
  EXPECT_EQ(Dump(*target), "b(c)");
  EXPECT_EQ(target->GetTag(0)->Parent(), target);
}

TEST(TZanXMLTag, SelectsTagsAndAttributes) {
  TZanParser parser;
  Load(parser,
       "<p><o c=\"TZanDefaults\" n=\"1\"/><o c=\"Other\">t</o><x>t</x><o c=\"TZanDefaults\" n=\"2\"/></p>");
  const TZanXMLTag& p = *parser.GetTag(0);
  // A tag selector combines a name, a quoted text, a [index] into the children and
  // (attribute"value") conditions, and the child must meet every part. An index inside the child
  // range names that child, so o[2] finds none because child 2 is x. An index out of range or not
  // a number is ignored, and the first match wins: o[9] and [abc]o give child 0. An empty selector
  // gives the first child.
  const struct {
    std::string Selector;
    int32_t Expected;  // child index, -1 for none
  } tagCases[] = {
      {"o", 0},       {"x", 2},        {"\"t\"", 1},    {"x\"t\"", 2},  {"o[3]", 3},
      {"o[9]", 0},    {"o[2]", -1},    {"[abc]o", 0},   {"", 0},        {"q", -1},
      {"o(c\"TZanDefaults\")", 0},     {"o(n\"2\")", 3}, {"o(c\"Other\")", 1}, {"o(z)", -1},
      {"(n)[1]", -1}, {"(n)", 0},      {"\"t\"[2](c)", -1},
  };
  for (const auto& c : tagCases) {
    SCOPED_TRACE(c.Selector);
    EXPECT_EQ(p.SelectTag(c.Selector), p.GetTag(c.Expected));
  }
  const TZanXMLTag& o = *p.GetTag(3);
  const struct {
    std::string Selector;
    int32_t Expected;
  } attributeCases[] = {
      {"n", 1}, {"\"2\"", 1}, {"[0]", 0}, {"c\"2\"", -1}, {"[1]\"TZanDefaults\"", -1}, {"c[1]", -1}, {"c[7]", 0},
  };
  for (const auto& c : attributeCases) {
    SCOPED_TRACE(c.Selector);
    EXPECT_EQ(o.SelectAttribute(c.Selector), o.GetAttribute(c.Expected));
  }
  // With no children or attributes, even the empty selector finds nothing.
  EXPECT_EQ(p.GetTag(2)->SelectTag(""), nullptr);
  EXPECT_EQ(p.GetTag(2)->SelectAttribute(""), nullptr);
}

TEST(TZanXMLTag, StoresStreamsAsHexText) {
  TMemoryStream all;
  for (int b = 0; b < 256; ++b) {
    const auto byte = static_cast<uint8_t>(b);
    all.Write(&byte, 1);
  }
  TZanXMLTag tag("t", "old");
  // Each byte becomes two uppercase hex digits, so 256 bytes give 512 characters and offset 508
  // holds the last two bytes.
  tag.SetTextFromStream(&all);  // the whole stream, whatever its position
  EXPECT_EQ(tag.Text().substr(0, 8), "00010203");
  EXPECT_EQ(tag.Text().substr(508), "FEFF");
  TMemoryStream back;
  tag.SaveTextToStream(back);
  EXPECT_EQ(back.View(), all.View());
  tag.SetTextFromStream(nullptr);
  EXPECT_EQ(tag.Text(), "");

  const TTextCase decodeCases[] = {
      {"414", "A"},          {"zz41", "A"},  {"a0", "\xA0"}, {"0:", "\xFF"},
      {"G0", "\xF0"},        {" 141", "A"}, {"", ""},
  };
  for (const auto& c : decodeCases) {
    SCOPED_TRACE(c.Input);
    tag.SetText(c.Input);
    TMemoryStream stream(std::string("xy"));
    stream.SetPosition(1);
    tag.SaveTextToStream(stream);
    // Decoded bytes overwrite the stream from its position, so the 'y' at position 1 survives only
    // when nothing is written.
    EXPECT_EQ(stream.View(), "x" + c.Expected + (c.Expected.empty() ? "y" : ""));
  }
}
