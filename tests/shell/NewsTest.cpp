#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/MemoryStream.h"
#include "core/TextConv.h"
#include "graphics/ZanSurfaceEngine.h"
#include "interface/ZanLabel.h"
#include "platform/Paths.h"
#include "shell/ScoreWindowsFixture.h"
#include "support/LogCapture.h"
#include "support/PictureWriter.h"

namespace {

class NewsTest : public ScoreWindowsTest {
protected:
  // A 2 x 2 picture: red, green, blue and half-clear white.
  static std::string DotPng() {
    return WriteRgbPng(2, 2, {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255}, {255, 255, 255, 128});
  }
  static std::string Hex(const std::string& bytes) {
    TMemoryStream stream(bytes);
    TZanXMLTag tag;
    tag.SetTextFromStream(&stream);
    return tag.Text();
  }
  static std::string Element(const std::string& name, const std::string& attributes, const std::string& text = "") {
    return "<P N=\"" + name + "\" " + attributes + ">" + text + "</P>";
  }
  std::string NewsDir() const { return PrefDir(Content) + "NEWs/"; }
  void WriteNews(const std::string& file, int32_t number, const std::string& elements) {
    std::filesystem::create_directories(NewsDir());
    WriteFile(NewsDir() + file, "<N I=\"" + std::to_string(number) + "\">" + elements + "</N>");
  }
  std::set<std::string> Tree() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Content.Root()))
      names.insert(entry.path().string());
    return names;
  }
  const TZanSurface& Surface(const std::string& name) const { return *Window->SurfaceEngine->FindSurface(name); }
};

TEST_F(NewsTest, AStoredPictureIsCachedTintedOnceAndSizesItsLabel) {
  Start();
  Window->ShowTitle(true, true);
  WriteNews("new1.xml", 1,
            Element("dot.png",
                    "P=\"30,40\" S=\"0,0\" T=\"Read!\" F=\"TahomaBold\" A=\"taCenter\" L=\"tlBottom\" C=\"$FF\" "
                    "C2=\"$00FF00\" C3=\"$FF0000\" CP=\"128\" U=\"https://news.example/1\"",
                    Hex(DotPng())) +
                Element("dot.png", "P=\"100,40\" S=\"9,9\" T=\"\" C3=\"0\" CP=\"0\""));
  Window->CreateNEWs();
  EXPECT_EQ(ReadFile(NewsDir() + "dot.png"), DotPng());
  ASSERT_EQ(Window->News.size(), 1u);
  ASSERT_EQ(Window->News[0].Elements.size(), 2u);
  const TNewsElement& first = Window->News[0].Elements[0];
  EXPECT_EQ(Window->News[0].I, 1);
  EXPECT_EQ(first.PicW, 2);
  EXPECT_EQ(first.W, 2);  // the picture's size replaced the stored one
  EXPECT_EQ(first.Alignment, 1);
  EXPECT_EQ(first.Layout, 2);
  EXPECT_EQ(first.Color, 255);
  EXPECT_EQ(first.OverColor, 0xFF00);
  EXPECT_EQ(first.OverPicture, "MouseOverdot.png");
  EXPECT_EQ(Window->News[0].Elements[1].OverPicture, "dot.png");

  const auto* label = dynamic_cast<const TZanLabel*>(Window->InterfaceEngine->GetObjectByName("New0_0"));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->Left(), 30);
  EXPECT_EQ(label->Top(), 40);
  EXPECT_EQ(Caption("New0_0"), "Read!");
  EXPECT_EQ(VarToStr(Window->InterfaceEngine->GetObjectValue("New0_0", "MouseOverPicture")), "MouseOverdot.png");
  EXPECT_EQ(VarToStr(Window->InterfaceEngine->GetObjectValue("New0_0", "Alignment")), "taCenter");
  EXPECT_EQ(VarToStr(Window->InterfaceEngine->GetObjectValue("New0_1", "Picture")), "dot.png");

  // The tint is drawn over an exact copy, alpha kept.
  const TZanSurface& plain = Surface("dot.png");
  const TZanSurface& tinted = Surface("MouseOverdot.png");
  EXPECT_EQ(tinted.Alpha, plain.Alpha);
  EXPECT_NE(tinted.Pixels, plain.Pixels);
  const std::vector<uint8_t> once = tinted.Pixels;
  const int32_t surfaces = static_cast<int32_t>(Window->SurfaceEngine->Surfaces.size());
  Window->LoadNEWs(NewsDir());
  Window->CreateLabelForNews();
  EXPECT_EQ(Surface("MouseOverdot.png").Pixels, once);
  EXPECT_EQ(static_cast<int32_t>(Window->SurfaceEngine->Surfaces.size()), surfaces);
  EXPECT_NE(Window->InterfaceEngine->GetObjectByName("New0_1"), nullptr);
}

TEST_F(NewsTest, SavedNewsReadBackAsTheSameElements) {
  Start();
  WriteNews("new7.xml", 7,
            Element("dot.png",
                    "P=\"-3,4\" S=\"5,6\" T=\"Ёлка &amp; co\" A=\"taJustify\" L=\"tlCenter\" C=\"$0A\" C2=\"255\" "
                    "C3=\"$123456\" CP=\"9\" U=\"http://x.example\"",
                    Hex(DotPng())) +
                Element("dot.png", "A=\"taNowhere\" L=\"tlSide\""));
  Window->LoadNEWs(NewsDir());
  const std::vector<TNewsItem> loaded = Window->News;
  std::filesystem::remove(NewsDir() + "new7.xml");
  Window->SaveNews(NewsDir());
  const std::string saved = ReadFile(NewsDir() + "new7.xml");
  EXPECT_NE(saved.find("C=\"$0A\" C2=\"$FF\" C3=\"$123456\" CP=\"9\""), std::string::npos);
  EXPECT_NE(saved.find(Hex(ReadFile(NewsDir() + "dot.png")).substr(0, 16)), std::string::npos);
  Window->News.assign(1, TNewsItem());
  Window->LoadOneNEW(NewsDir() + "new7.xml", 0);
  ASSERT_EQ(Window->News[0].Elements.size(), 2u);
  EXPECT_EQ(Window->News[0].I, 7);
  for (size_t j = 0; j < 2; ++j) {
    SCOPED_TRACE(j);
    const TNewsElement& a = loaded[0].Elements[j];
    const TNewsElement& b = Window->News[0].Elements[j];
    EXPECT_EQ(std::tie(a.Picture, a.OverPicture, a.X, a.Y, a.W, a.H, a.Text, a.Font, a.Alignment, a.Layout),
              std::tie(b.Picture, b.OverPicture, b.X, b.Y, b.W, b.H, b.Text, b.Font, b.Alignment, b.Layout));
    EXPECT_EQ(std::tie(a.Color, a.OverColor, a.TintColor, a.TintAmount, a.Link),
              std::tie(b.Color, b.OverColor, b.TintColor, b.TintAmount, b.Link));
  }
  EXPECT_EQ(loaded[0].Elements[0].Text, u"Ёлка & co");
  EXPECT_EQ(loaded[0].Elements[1].Alignment, 0);  // an unknown keyword keeps the default
}

// Each item was stored under its number alone, so of two items of one number only the last was kept.
TEST_F(NewsTest, EveryItemIsStoredInAFileOfItsOwn) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> stored;  // file name, text of an item of number 5
    std::vector<std::string> fresh;                           // texts of items of number 5 not stored yet
  };
  const Case cases[] = {
      {"two new items", {}, {"a", "b"}},
      {"a new item beside a stored one", {{"new5.xml", "stored"}}, {"fresh"}},
      {"a stored file of another name", {{"new5.xml", "one"}, {"older.xml", "two"}}, {}},
  };
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(NewsDir());
    std::multiset<std::u16string> texts;
    for (const auto& [file, text] : c.stored) {
      WriteNews(file, 5, Element("dot.png", "T=\"" + text + "\""));
      texts.insert(Utf8ToUtf16(text));
    }
    Window->LoadNEWs(NewsDir());
    for (const std::string& text : c.fresh) {
      TNewsItem& item = Window->News.emplace_back();
      item.I = 5;
      item.Elements.emplace_back().Text = Utf8ToUtf16(text);
      item.Elements.back().Picture = "dot.png";
      texts.insert(Utf8ToUtf16(text));
    }
    // Saved and read twice: nothing lost, nothing doubled.
    for (int round = 0; round < 2; ++round) {
      Window->SaveNews(NewsDir());
      Window->LoadNEWs(NewsDir());
      std::multiset<std::u16string> read;
      for (const TNewsItem& item : Window->News)
        for (const TNewsElement& element : item.Elements) read.insert(element.Text);
      EXPECT_EQ(read, texts) << "round " << round;
    }
  }
}

// A picture name is a bare file name in the news folder: nothing is read or written elsewhere.
TEST_F(NewsTest, PictureNamesOutsideTheFolderAreRefused) {
  Start();
  const std::string hex = Hex(DotPng());
  std::string elements;
  const std::vector<std::string> refused = {"..\\x.png", "../x.png", "a/b.png", Content.Root() + "abs.png",
                                            "C:x.png", "x.gif", "", "..png"};
  for (const std::string& name : refused) elements += Element(name, "P=\"0,0\"", hex);
  elements += Element("OK.JPG", "P=\"0,0\"");
  WriteNews("new2.xml", 2, elements);
  const std::set<std::string> before = Tree();
  LogCapture log;
  Window->LoadNEWs(NewsDir());
  EXPECT_EQ(Tree(), before);
  for (const std::string& name : refused)
    EXPECT_TRUE(log.Contains("TZanGameEngine.LoadOneNEWFromTag (" + name + ") - refused")) << name;
  ASSERT_EQ(Window->News.size(), 1u);
  ASSERT_EQ(Window->News[0].Elements.size(), 1u);
  EXPECT_EQ(Window->News[0].Elements[0].Picture, "OK.JPG");
}

// A reply's items are read in place, or from their stored file when marked "A" = "1"; the
// number naming that file is read as an integer, so it cannot lead out of the folder.
TEST_F(NewsTest, AReplyTakesNewItemsAndStoredOnes) {
  Start();
  WriteNews("new5.xml", 5, Element("dot.png", "P=\"1,2\" T=\"stored\"", Hex(DotPng())));
  TZanParser reply;
  TZanXMLTag* items = reply.AddTag("News", "");
  TZanXMLTag* fresh = items->AddTag("N", "");
  fresh->AddAttribute("I", "6");
  fresh->AddTagByString("P N=\"dot.png\" P=\"3,4\" T=\"fresh\"");
  items->AddTag("N", "")->AddAttribute("I", "5");
  items->GetTag(1)->AddAttribute("A", "1");
  items->AddTag("N", "")->AddAttribute("I", "../../5");
  items->GetTag(2)->AddAttribute("A", "1");
  LogCapture log;
  Window->FromParserToNewsArray(reply);
  ASSERT_EQ(Window->News.size(), 3u);
  EXPECT_EQ(Window->News[0].I, 6);
  ASSERT_EQ(Window->News[0].Elements.size(), 1u);
  EXPECT_EQ(Window->News[0].Elements[0].Text, u"fresh");
  EXPECT_EQ(Window->News[1].I, 5);
  ASSERT_EQ(Window->News[1].Elements.size(), 1u);
  EXPECT_EQ(Window->News[1].Elements[0].Text, u"stored");
  EXPECT_TRUE(Window->News[2].Elements.empty());
  EXPECT_TRUE(log.Contains("TZanGameEngine.LoadOneNEW(" + NewsDir() + "new0.xml; 2)"));
}

// A stored item was looked up as "new" + its number + ".xml" alone, so an item kept in the file
// it came from under another name was read as nothing and saved back empty.
TEST_F(NewsTest, AReplyFindsStoredItemsInTheFilesTheyAreKeptIn) {
  struct Case {
    const char* name;
    std::vector<std::tuple<std::string, int32_t, std::string>> stored;  // file, number, text
    std::vector<int32_t> reply;                                          // numbers marked stored, in order
    std::vector<std::string> texts;                                      // the items' texts, in reply order
  };
  const Case cases[] = {
      {"a file of its number", {{"new5.xml", 5, "five"}}, {5}, {"five"}},
      {"a file of another name", {{"older.xml", 5, "five"}}, {5}, {"five"}},
      {"two items of one number",
       {{"new7_1.xml", 7, "second"}, {"new7.xml", 7, "first"}},
       {7, 7},
       {"first", "second"}},
      {"numbers apart", {{"a.xml", 2, "two"}, {"b.xml", 3, "three"}}, {3, 2}, {"three", "two"}},
  };
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(NewsDir());
    for (const auto& [file, number, text] : c.stored) WriteNews(file, number, Element("dot.png", "T=\"" + text + "\""));
    TZanParser reply;
    TZanXMLTag* items = reply.AddTag("News", "");
    for (const int32_t number : c.reply) {
      TZanXMLTag* item = items->AddTag("N", "");
      item->AddAttribute("I", std::to_string(number));
      item->AddAttribute("A", "1");
    }
    Window->FromParserToNewsArray(reply);
    const auto texts = [&] {
      std::vector<std::string> read;
      for (const TNewsItem& item : Window->News)
        read.push_back(item.Elements.size() == 1 ? Utf16ToUtf8(item.Elements[0].Text) : "<none>");
      return read;
    };
    EXPECT_EQ(texts(), c.texts);
    // Stored again, each goes back to its own file: the next start reads them all once.
    Window->SaveNews(NewsDir());
    Window->LoadNEWs(NewsDir());
    std::vector<std::string> again = texts();
    std::sort(again.begin(), again.end());
    std::vector<std::string> expected = c.texts;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(again, expected);
  }
}

// The save looked each item's file up ignoring letter case: a new item 5 was written over
// "NEW5.xml", which held item 7, and a stored item whose file was gone was read from a file of
// another item. An item is written only to the file it was read from or to a name of its own
// that no file of the folder has in any case, and read only from the file named.
TEST_F(NewsTest, AnItemNeverTakesTheFileOfAnotherSpelling) {
  Start();
  WriteNews("NEW5.xml", 7, Element("dot.png", "T=\"seven\""));
  const std::string seven = ReadFile(NewsDir() + "NEW5.xml");
  TZanParser reply;
  TZanXMLTag* items = reply.AddTag("News", "");
  items->AddTag("N", "")->AddAttribute("I", "5");
  items->GetTag(0)->AddTagByString("P N=\"dot.png\" T=\"five\"");
  items->AddTag("N", "")->AddAttribute("I", "5");  // stored, its file gone
  items->GetTag(1)->AddAttribute("A", "1");
  Window->FromParserToNewsArray(reply);
  ASSERT_EQ(Window->News.size(), 2u);
  EXPECT_TRUE(Window->News[1].Elements.empty());
  Window->SaveNews(NewsDir());
  EXPECT_EQ(ReadFile(NewsDir() + "NEW5.xml"), seven);
  Window->LoadNEWs(NewsDir());
  std::multiset<std::u16string> texts;
  for (const TNewsItem& item : Window->News)
    for (const TNewsElement& element : item.Elements) texts.insert(element.Text);
  EXPECT_EQ(texts, (std::multiset<std::u16string>{u"five", u"seven"}));
}

// A stored item whose file did not read (damaged, a read error) was written back empty over it
// at the next save: the only copy of the item was lost.
TEST_F(NewsTest, AnItemWhoseFileDoesNotReadIsNeverWrittenOver) {
  Start();
  WriteNews("new1.xml", 1, Element("dot.png", "T=\"one\""));
  const std::string damaged = "\x1F\x8B\x08 not a news item";
  WriteFile(NewsDir() + "new2.xml", damaged);
  // Reading the process's own memory from its start fails as a damaged disk does.
  std::filesystem::create_symlink("/proc/self/mem", NewsDir() + "new3.xml");
  LogCapture log;
  Window->LoadNEWs(NewsDir());
  Window->SaveNews(NewsDir());
  EXPECT_EQ(ReadFile(NewsDir() + "new2.xml"), damaged);
  EXPECT_TRUE(std::filesystem::is_symlink(NewsDir() + "new3.xml"));
  for (const char* name : {"new2.xml", "new3.xml"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(
        log.Contains("TZanGameEngine.LoadOneNEW - " + NewsDir() + name + " reads no news item; it is left as it is"));
  }
  ASSERT_EQ(Window->News.size(), 3u);
  EXPECT_EQ(Window->News[0].Elements.size(), 1u);
  EXPECT_NE(ReadFile(NewsDir() + "new1.xml").find("T=\"one\""), std::string::npos);
}

// A cached picture that did not load (damaged) was kept, and the item, saved from what loaded,
// was written back without the picture it carried: the picture was gone for good.
TEST_F(NewsTest, ADamagedCachedPictureIsMadeAgainFromTheItemThatCarriesIt) {
  Start();
  WriteNews("new1.xml", 1, Element("dot.png", "T=\"one\"", Hex(DotPng())));
  WriteFile(NewsDir() + "dot.png", "not a picture");
  Window->LoadNEWs(NewsDir());
  Window->SaveNews(NewsDir());
  EXPECT_EQ(ReadFile(NewsDir() + "dot.png"), DotPng());
  EXPECT_NE(ReadFile(NewsDir() + "new1.xml").find(Hex(ReadFile(NewsDir() + "dot.png")).substr(0, 16)),
            std::string::npos);
  ASSERT_EQ(Window->News.size(), 1u);
  ASSERT_EQ(Window->News[0].Elements.size(), 1u);
  EXPECT_EQ(Window->News[0].Elements[0].PicW, 2);
}

// A news picture placed or sized out of any screen's reach used to be kept, and a click on the
// title summed its place and size past 32 bits.
TEST_F(NewsTest, APictureOutOfReachIsRefusedAndTheClickGoesOn) {
  Start();
  Window->ShowTitle(true, true);
  struct Case {
    const char* Attributes;
    bool Kept;
  };
  const Case cases[] = {{"P=\"2147483000,10\" S=\"4000,10\"", false},
                        {"P=\"10,-1048577\" S=\"5,5\"", false},
                        {"P=\"10,10\" S=\"2147483000,5\"", false},
                        {"P=\"-1048576,1048576\" S=\"1048576,0\"", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Attributes);
    WriteNews("new4.xml", 4, Element("dot.png", std::string(c.Attributes) + " U=\"https://far.example/\""));
    LogCapture log;
    Window->LoadNEWs(NewsDir());
    ASSERT_EQ(Window->News.size(), 1u);
    EXPECT_EQ(Window->News[0].Elements.size(), c.Kept ? 1u : 0u);
    EXPECT_EQ(log.Contains("TZanGameEngine.LoadOneNEWFromTag (dot.png) - out of reach"), !c.Kept);
    MousePos = {2147483600, 11};
    Window->ExecMethod(THandlerKind::MouseDown);
    EXPECT_TRUE(static_cast<const RecordingUrlOpener&>(*Window->UrlOpener).Opened.empty());
  }
}

// Only web links open; the click goes through the title's own mouse handler.
TEST_F(NewsTest, AClickOnANewsPictureOpensOnlyAWebLink) {
  Start();
  Window->ShowTitle(true, true);
  const std::string hex = Hex(DotPng());
  WriteNews("new3.xml", 3,
            Element("dot.png", "P=\"10,10\" U=\"https://ok.example/news\"", hex) +
                Element("dot.png", "P=\"20,10\" U=\"file:///etc/passwd\"") +
                Element("dot.png", "P=\"30,10\" U=\"javascript:alert(1)\"") + Element("dot.png", "P=\"40,10\""));
  Window->CreateNEWs();
  for (int32_t x : {11, 21, 31, 41, 13}) {
    MousePos = {x, 11};
    Window->ExecMethod(THandlerKind::MouseDown);
  }
  EXPECT_EQ(static_cast<const RecordingUrlOpener&>(*Window->UrlOpener).Opened,
            std::vector<std::string>{"https://ok.example/news"});
}

}  // namespace
