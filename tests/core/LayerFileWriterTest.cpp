// The layer-file writer the games' tests build their fixtures with: what it writes must read
// back through the system's own parser, loose and packed, exactly as the tests described it.
#include "support/LayerFileWriter.h"

#include <gtest/gtest.h>

#include "core/FileFolder.h"
#include "core/MemoryStream.h"
#include "core/ZanParser.h"
#include "support/TempDir.h"

namespace {

// The sample holds an attribute value with ';', quotes, '&' and angle brackets, a non-ASCII file
// name, a child with its own tag and inner XML, a point attribute, and a second set with its own
// tag and no attributes.
LayerFile SampleFile() {
  LayerFile file;
  file.Root = "Level";
  // A tag named close to "Layers" is written before the sets, which is why the root holds two tags
  // and Layers must be found by exact name.
  file.BeforeLayers = "<Layersx/>";
  // The set's Name attribute is written first and extra attributes follow, as the checks on
  // attribute 0 and PosPanel expect.
  file.Sets.push_back(NamedLayerSet(
      "Hidden",
      {{{{"FileName", "coin.png"}, {"Left", "10"}, {"Name", "coin;two \"coins\" & <more>"}}},
       {{{"FileName", "\xD0\xBA.png"}}, "Item", "<Effects/><Text>t</Text>"}},
      {{"PosPanel", LayerPoint(-3, 40)}}));
  LayerSet other;
  other.Tag = "layerset";
  other.Children.push_back({{{"FileName", "x.png"}}});
  file.Sets.push_back(other);
  return file;
}

// The sets as the loaders see them: the first tag of the document, its first "Layers".
void ExpectSampleShape(const TZanParser& parser) {
  ASSERT_GE(parser.TagCount(), 1);
  const TZanXMLTag* root = parser.GetTag(0);
  EXPECT_EQ(root->Name(), "Level");
  ASSERT_EQ(root->TagCount(), 2);
  const TZanXMLTag* layers = root->GetTagByName("Layers");
  ASSERT_NE(layers, nullptr);
  ASSERT_EQ(layers->TagCount(), 2);

  const TZanXMLTag* hidden = layers->GetTag(0);
  EXPECT_EQ(hidden->Name(), "LayerSet");
  ASSERT_EQ(hidden->AttributeCount(), 2);
  EXPECT_EQ(hidden->GetAttribute(0)->Name(), "Name");
  EXPECT_EQ(hidden->GetAttribute(0)->Value(), "Hidden");
  // LayerPoint(-3, 40) is written as "-3,40".
  EXPECT_EQ(hidden->GetAttributeByName("PosPanel")->Value(), "-3,40");
  ASSERT_EQ(hidden->TagCount(), 2);
  const TZanXMLTag* coin = hidden->GetTag(0);
  EXPECT_EQ(coin->Name(), "Layer");
  ASSERT_EQ(coin->AttributeCount(), 3);
  // Attributes keep the order in which they were given.
  EXPECT_EQ(coin->GetAttribute(1)->Name(), "Left");
  EXPECT_EQ(coin->GetAttributeByName("Name")->Value(), "coin;two \"coins\" & <more>");
  const TZanXMLTag* item = hidden->GetTag(1);
  EXPECT_EQ(item->Name(), "Item");
  EXPECT_EQ(item->GetAttributeByName("FileName")->Value(), "\xD0\xBA.png");
  ASSERT_EQ(item->TagCount(), 2);
  // The item's inner XML is parsed as two child tags, the second carrying the text.
  EXPECT_EQ(item->GetTag(1)->Text(), "t");

  const TZanXMLTag* other = layers->GetTag(1);
  EXPECT_EQ(other->Name(), "layerset");
  EXPECT_EQ(other->AttributeCount(), 0);
  ASSERT_EQ(other->TagCount(), 1);
  EXPECT_EQ(other->GetTag(0)->GetAttributeByName("FileName")->Value(), "x.png");
}

}  // namespace

TEST(LayerFileWriter, ReadsBackLooseAndPacked) {
  TempDir dir;
  std::vector<PackedEntry> packed;
  // A loose placement writes the file at the relative path under the directory; only a packed
  // placement adds to the entry list.
  PlaceLayerFile(SampleFile(), "Sub/Loose.xml", LayerFilePlace::Loose, dir.Path(), packed);
  EXPECT_TRUE(packed.empty());
  PlaceLayerFile(SampleFile(), "Packed.xml", LayerFilePlace::Packed, dir.Path(), packed);
  ASSERT_EQ(packed.size(), 1u);
  // The packed entry's bytes are exactly LayerFileText of the sample.
  EXPECT_EQ(packed[0].Bytes, LayerFileText(SampleFile()));

  {
    SCOPED_TRACE("loose");
    TZanParser parser;
    parser.LoadFromFile(dir / "Sub/Loose.xml");
    ExpectSampleShape(parser);
  }
  {
    SCOPED_TRACE("packed");
    dir.WriteFile("game.zxc", BuildPackedFile(packed));
    TFileFolder folder(dir / "game.zxc");
    // The entry is found ignoring case, as the folder's lookup does.
    TMemoryStream* stream = folder.GetStream("packed.XML");
    ASSERT_NE(stream, nullptr);
    // The parser reads a separate stream built from the packed bytes.
    TMemoryStream copy(stream->View());
    TZanParser parser;
    parser.LoadFromStream(copy);
    ExpectSampleShape(parser);
  }
}
