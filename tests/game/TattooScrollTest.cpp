#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/Random.h"
#include "effects/ZanFXPath.h"
#include "game/MainGame.h"
#include "graphics/ZanInterfaceMethods.h"
#include "interface/ZanResourceStrings.h"
#include "support/CaptionFixture.h"
#include "support/LogCapture.h"

namespace {

constexpr int32_t Pad = 30;  // "LetterPad.png" is 30 x 40
constexpr int32_t Slot = 28;  // "LetterPad2.png" is 28 x 10: slots lie 28 apart

// The tattoo words of the string table, by key: word 1 is "Tattoo5", the last episode's two lines
// "Tattoo3" and "Tattoo4".
struct Words {
  std::string Tattoo5 = "ABCDEFG";
  std::string Tattoo1 = "HI JK";
  std::string Tattoo2 = "LMNOP";
  std::string Tattoo3 = "QRS";
  std::string Tattoo4 = "TUVW";
};

// The scroll over CaptionFixture: the two pads, the test font as the letters' and the debug
// font, the words above, and scenes holding the tattoo and quest entries.
class TattooScrollTest : public ::testing::Test {
protected:
  TattooScrollTest() {
    F.Repack({{"LetterPad.png", ScenePlayFixture::SolidPng(Pad, 40, 10, 20, 30)},
              {"LetterPad2.png", ScenePlayFixture::SolidPng(Slot, 10, 40, 50, 60)},
              {"CharBackScreen.png", ScenePlayFixture::SolidPng(Pad, 40, 70, 80, 90)},
              {"p16.png", ScenePlayFixture::SolidPng(16, 16, 40, 40, 200)}});
    TestFont::AddTo(F.Fonts, "ZanImpact17");
    TestFont::AddTo(F.Fonts, "ZanUnicode");
    TestFont::PaintPicture(F.Surfaces);
    F.Fonts.Graphic = F.Surfaces.GraphicInterface;
    F.Interface.AddObject("WGame_BScroll", "", "TZanLabel");
    for (const char* label : {"WGame_TFTools_LettersComplete", "WGame_TFTools_LettersNeed"})
      F.Interface.AddObject(label, "", "TZanLabel");
    for (const char* effect : {"efTattooScrollGoodLetter.xml", "efTattooScrollBadLetter.xml", "efPanelOpenScroll.xml"})
      F.RegisterEffect(effect);
    for (int32_t n = 1; n <= 5; ++n) F.RegisterTrailEffect("efTattooScroll_Tattoo" + std::to_string(n) + ".xml");
    SetWords(Words{});
    const std::string item = R"(<Item ItemsID="%" Picture="p16.png" PicturePos="10,10"/>)";
    const auto items = [&](std::initializer_list<const char*> ids) {
      std::string body = "<Items>";
      for (const char* id : ids) body += std::string(item).replace(item.find('%'), 1, id);
      return body + "</Items>";
    };
    S1_3 = F.AddScene("s1_3", items({"Item_S1_Tattoo", "Item_S1_TattooQuest"}));
    F.AddScene("s1_7", "");
    F.AddScene("s4_14", items({"Item_S4_Tattoo1", "Item_S4_14_Tattoo1Quest", "Item_S4_Tattoo2", "Item_S4_14_Tattoo2Quest"}));
    F.AddScene("s2_11", items({"Item_S2_Tattoo", "Item_S2_TattooQuest"}));
    F.AddScene("s3_8_2", items({"Item_S3_Tattoo", "Item_S3_TattooQuest", "Pict_S3_8_ForCode"}));
    G().CreateWordPics();
    F.Shell.LoadSurfFromFileOrFileFolder("CharBackScreen.png", "");
    G().OpenScroll();
  }

  void SetWords(const Words& w) {
    if (F.Interface.GetObjectByName("RSGameConstants") != nullptr) F.Interface.DeleteObjectByName("RSGameConstants");
    auto strings = std::make_unique<TZanResourceStrings>();
    strings->SetOrAddString("Tattoo5: " + w.Tattoo5 + "\r\nTattoo1: " + w.Tattoo1 + "\r\nTattoo2: " + w.Tattoo2 +
                            "\r\nTattoo3: " + w.Tattoo3 + "\r\nTattoo4: " + w.Tattoo4);
    strings->SetName("RSGameConstants");
    F.Interface.AddObject(std::move(strings));
  }

  void Episode(int32_t episode) {
    G().Player.Episode = episode;
    G().CreateWordPicsOnScroll();
  }

  TGame& G() { return F.Game; }
  plat::Tick Now() const { return F.Shell.Frame; }
  std::vector<TWordPic>& Tiles() { return G().Level.WordPics; }
  // The tiles of the current word.
  std::vector<size_t> Current() {
    std::vector<size_t> found;
    for (size_t i = 0; i < Tiles().size(); ++i)
      if (Tiles()[i].Word == G().Player.Episode) found.push_back(i);
    return found;
  }
  // Picks the tile up at its corner and puts it down with its corner at (x, y).
  void Carry(size_t tile, int32_t x, int32_t y) {
    Tiles()[tile].Found = true;
    F.Pointer = {Tiles()[tile].PosX + 3, Tiles()[tile].PosY + 4};
    G().MouseDownInTattoos();
    ASSERT_EQ(G().DraggedTile, static_cast<int32_t>(tile));
    F.Pointer = {x + 3, y + 4};
    G().MouseDownInTattoos();
  }
  void PlaceAll(const std::vector<size_t>& tiles) {
    for (size_t t : tiles) Carry(t, Tiles()[t].SlotX, Tiles()[t].SlotY);
  }

  CaptionFixture F;
  int32_t S1_3 = -1;
};

TEST_F(TattooScrollTest, GlyphsCentreEachLetterInItsTile) {
  ASSERT_EQ(G().Alphabet.size(), 118u);
  EXPECT_EQ(G().Alphabet[6].Letter, u"Ё");
  EXPECT_EQ(G().Alphabet[33 + 6].Letter, u"ё");
  EXPECT_EQ(G().Alphabet[66].Letter, u"A");
  EXPECT_EQ(G().Alphabet[117].Letter, u"z");
  EXPECT_EQ(G().Alphabet[0].OffsetX, 13 - TestFont::Advance / 2);
  EXPECT_EQ(G().Alphabet[0].OffsetY, 19 - TestFont::Height / 2);
  EXPECT_EQ(G().LetterTileWidth, Pad);
  EXPECT_EQ(G().SlotPadWidth, Slot);
  EXPECT_GE(G().LetterFont, 0);
  EXPECT_NE(G().UnicodeFont, G().LetterFont);
}

TEST_F(TattooScrollTest, EachEpisodeLaysOutItsWordAndTheEarlierOnes) {
  const struct {
    int32_t Episode;
    size_t Earlier;  // tiles of the earlier words, placed and found
    std::vector<TPoint> Slots;  // of the current word
  } cases[] = {
      {0, 0, {}},
      {1, 0, {{312, 345}, {340, 345}, {368, 345}, {396, 345}, {424, 345}, {452, 345}, {480, 345}}},
      // The blank keeps the slot after the first line; the second line starts over.
      {2, 7, {{618, 475}, {646, 475}, {674, 475}, {618, 525}, {646, 525}}},
      {3, 12, {{590, 235}, {618, 235}, {646, 235}, {674, 235}, {702, 235}}},
      {4, 17, {{118, 210}, {146, 210}, {174, 210}, {202, 210}, {114, 440}, {142, 440}, {170, 440}, {198, 440}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Episode);
    TRandSeedScope seed(77);
    Episode(c.Episode);
    ASSERT_EQ(Tiles().size(), c.Earlier + c.Slots.size());
    for (size_t i = 0; i < c.Earlier; ++i) {
      const TWordPic& t = Tiles()[i];
      EXPECT_TRUE(t.Placed);
      EXPECT_EQ(t.PosX, t.SlotX);
      EXPECT_EQ(t.Found, t.Letter != u" ");
    }
    std::vector<TRect> tray;
    for (size_t i = 0; i < c.Slots.size(); ++i) {
      const TWordPic& t = Tiles()[c.Earlier + i];
      EXPECT_EQ((TPoint{t.SlotX, t.SlotY}), c.Slots[i]) << i;
      if (t.Letter == u" ") continue;
      EXPECT_FALSE(t.Found);
      EXPECT_EQ(t.HomeX, t.PosX);
      const TRect r{t.PosX, t.PosY, t.PosX + Pad - 5, t.PosY + 40 - 5};
      EXPECT_TRUE(r.Left >= 70 && r.Top >= 480 && t.PosX < 520 - Pad && t.PosY < 570 - 40) << i;
      for (const TRect& other : tray) EXPECT_FALSE(RectsIntersect(r, other)) << i;
      tray.push_back(r);
    }
    EXPECT_EQ(G().SceneLetters.size(), c.Slots.size());
    EXPECT_EQ(G().Level.SlotLetters.size(), Tiles().size());
  }
  // Episode 3 holds word 2's gap as a placed blank between its two lines.
  Episode(3);
  EXPECT_EQ(Tiles()[9].Letter, u" ");
  EXPECT_EQ(Tiles()[9].SlotX, 674);
}

TEST_F(TattooScrollTest, HiddenLettersTakeTheSpotsInOrderSkippingBlanks) {
  Episode(2);
  const std::vector<TSceneLetter>& letters = G().SceneLetters;
  ASSERT_EQ(letters.size(), 5u);
  EXPECT_EQ(letters[1].Pos, (TPoint{737, 329}));
  EXPECT_EQ(letters[2].Hidden, 0);  // the blank lies nowhere
  EXPECT_EQ(Tiles()[9].PosX, 0);
  EXPECT_EQ(Tiles()[9].Word, 0);
  EXPECT_TRUE(Tiles()[9].Placed);
  EXPECT_EQ(letters[3].Pos, (TPoint{583, 109}));  // spot 3, not 4
  EXPECT_EQ(letters[3].SceneID, "s2_5");
  EXPECT_EQ(letters[3].EffectName, "Letter3");
  EXPECT_EQ(letters[3].EffectPos, (TPoint{583 + Pad / 2, 109 + 20}));
  Episode(1);
  EXPECT_EQ(G().SceneLetters[0].SceneIndex, G().GetSceneByID("s1_7"));
  EXPECT_EQ(G().GetCountVisibleLetterInScene(G().GetSceneByID("s1_7")), 1);  // spot 9 is past the word
}

TEST_F(TattooScrollTest, FullGroupsOfThreeGetOneHintEachAndBlankGroupsNone) {
  for (uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
    SCOPED_TRACE(seed);
    TRandSeedScope scope(seed);
    Episode(1);
    std::vector<size_t> hints;
    for (size_t i = 0; i < Tiles().size(); ++i)
      if (Tiles()[i].Hint) hints.push_back(i);
    ASSERT_EQ(hints.size(), 2u);
    EXPECT_LT(hints[0], 3u);
    EXPECT_GE(hints[1], 3u);
    EXPECT_LT(hints[1], 6u);
  }
  // A group of three blanks used to draw for ever.
  Words words;
  words.Tattoo5 = "ABC   D";
  SetWords(words);
  Episode(1);
  EXPECT_EQ(std::count_if(Tiles().begin(), Tiles().end(), [](const TWordPic& t) { return t.Hint; }), 1);
}

// A word longer than its spot table used to read past the table.
TEST_F(TattooScrollTest, LettersBeyondTheSpotTableStayOutOfTheScenes) {
  Words words;
  words.Tattoo5 = "ABCDEFGHIJKLMN";
  SetWords(words);
  LogCapture log;
  Episode(1);
  ASSERT_EQ(G().SceneLetters.size(), 14u);
  EXPECT_EQ(G().SceneLetters[12].Hidden, 1);
  EXPECT_EQ(G().SceneLetters[13].Hidden, 0);
  EXPECT_TRUE(log.Contains("TGame.CreateWordPicsOnScroll(1)"));
}

// The give-up line took the earlier words' tiles off an index already within the word, and
// named the tiles from the second episode on -6, -4, -3 and so on.
TEST_F(TattooScrollTest, ATrayWithNoFreePlaceGivesUpOnEachTileByItsIndexInTheWord) {
  const struct {
    int32_t Episode;
    std::vector<int32_t> GivenUp;  // every tile after the word's first letter, blanks aside
  } cases[] = {{1, {1, 2, 3, 4, 5, 6}}, {2, {1, 3, 4}}, {3, {1, 2, 3, 4}}, {4, {1, 2, 4, 5, 6, 7}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Episode);
    G().LetterTileWidth = 450, G().LetterTileHeight = 90;  // the tray's size: one place only
    LogCapture log;
    Episode(c.Episode);
    std::vector<std::string> lines;
    for (const int32_t index : c.GivenUp) lines.push_back("n>5000 " + std::to_string(index) + "   5001");
    EXPECT_EQ(log.Messages(), lines);
  }
}

TEST_F(TattooScrollTest, CountsShowFoundLettersOfTheCurrentWordOnly) {
  Episode(3);
  Tiles()[Current()[1]].Found = true;
  G().ShowLettersCount();
  EXPECT_EQ(F.Widget("WGame_TFTools_LettersComplete", "Caption"), "1");
  EXPECT_EQ(F.Widget("WGame_TFTools_LettersNeed", "Caption"), "5");
  EXPECT_EQ(F.Widget("WGame_TFTools_LettersNeed", "Visible"), "True");
  Episode(0);
  G().ShowLettersCount();
  EXPECT_EQ(F.Widget("WGame_TFTools_LettersNeed", "Visible"), "False");
}

TEST_F(TattooScrollTest, ALetterDrawsOnItsPadWithThePadsOffset) {
  F.Surfaces.CreateSurface("Frame", 200, 200, "", 0, true, 255);
  const auto pixel = [&](int32_t x, int32_t y) {
    const TZanSurface& s = *F.Surfaces.FindSurface("Frame");
    return s.Pixels[static_cast<size_t>((y * s.Width + x) * 3)];
  };
  // The test font's glyph of "A" lights its cell's pixel (1 + 2, 2) in its top row.
  const int32_t glyphX = 13 - TestFont::Advance / 2 + 3, glyphY = 19 - TestFont::Height / 2 + 2;
  G().DrawLetter(u"A", "Frame", "CharBackScreen.png", 50, 50, 255);
  EXPECT_EQ(pixel(50, 50), 70);  // the pad
  EXPECT_EQ(pixel(50 + glyphX + 2, 50 + glyphY - 2), 255);
  F.Surfaces.FillSurfaceByValue("Frame", 0);
  G().DrawLetter(u"A", "Frame", "LetterPad.png", 50, 50, 255);
  EXPECT_EQ(pixel(50, 50), 10);
  EXPECT_EQ(pixel(50 + glyphX, 50 + glyphY), 255);
  F.Surfaces.FillSurfaceByValue("Frame", 0);
  G().DrawLetter(u"%", "Frame", "LetterPad.png", 50, 50, 255);  // not a letter of the table
  EXPECT_EQ(pixel(50, 50), 0);
}

// Slots lie 28 apart in a row, so the drops are tried across the row.
TEST_F(TattooScrollTest, ADropLandsWithinNineteenPixelsOfAFreeSlot) {
  const struct {
    int32_t DY;
    bool Lands;
  } cases[] = {{0, true}, {19, true}, {20, false}, {-19, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.DY);
    Episode(1);
    const size_t t = Current()[3];
    const TWordPic home = Tiles()[t];
    Carry(t, home.SlotX, home.SlotY + c.DY);
    EXPECT_EQ(G().DraggedTile, -1);
    EXPECT_EQ(Tiles()[t].Placed, c.Lands);
    EXPECT_EQ(Tiles()[t].PosX, c.Lands ? home.SlotX : home.HomeX);
  }
  // A press where no found tile lies picks nothing up.
  F.Pointer = {5, 5};
  G().MouseDownInTattoos();
  EXPECT_EQ(G().DraggedTile, -1);
}

TEST_F(TattooScrollTest, AWrongSlotKeepsTheTileLooseThereAndTakenSlotsAreSkipped) {
  Episode(1);
  const std::vector<size_t> word = Current();
  Carry(word[0], Tiles()[word[1]].SlotX, Tiles()[word[1]].SlotY);
  EXPECT_FALSE(Tiles()[word[0]].Placed);
  EXPECT_EQ(Tiles()[word[0]].PosX, Tiles()[word[1]].SlotX);
  EXPECT_NE(F.Effects.GetEffectFromList("efTattooScrollBadLetter.xml" + std::to_string(word[0]), "Scroll"), nullptr);
  // That slot is taken now: tile 1 dropped on it goes back to the tray.
  Carry(word[1], Tiles()[word[1]].SlotX, Tiles()[word[1]].SlotY);
  EXPECT_EQ(Tiles()[word[1]].PosX, Tiles()[word[1]].HomeX);
  // The loose tile can be picked up again and put in its own slot.
  Carry(word[0], Tiles()[word[0]].SlotX, Tiles()[word[0]].SlotY);
  EXPECT_TRUE(Tiles()[word[0]].Placed);
  EXPECT_NE(F.Effects.GetEffectFromList("efTattooScrollGoodLetter.xml" + std::to_string(word[0]), "Scroll"), nullptr);
}

TEST_F(TattooScrollTest, TheFirstWordGivesItsTattooWhichFliesFromItsPointToTheQuest) {
  TLevelItem& quest = F.Entry(S1_3, "Item_S1_TattooQuest");
  G().MoveItemToPanel(S1_3, quest.EntryIndex, true);
  Episode(1);
  PlaceAll(Current());
  TLevelItem& tattoo = F.Entry(S1_3, "Item_S1_Tattoo");
  ASSERT_EQ(G().Player.Items.back(), &tattoo);
  EXPECT_EQ(tattoo.HomePos, (TPoint{quest.FlightTo.X + 10, quest.FlightTo.Y}));
  EXPECT_EQ(tattoo.FlightTo, tattoo.HomePos);
  EXPECT_EQ(tattoo.FlightFrom, (TPoint{415 - 8, 227 - 8}));
  EXPECT_EQ(tattoo.FlightStart, plat::Tick(Now() + 2000));
  EXPECT_EQ(tattoo.FlightEnd, plat::Tick(Now() + 3000));
  EXPECT_EQ(tattoo.Visible, 0);
  EXPECT_EQ(tattoo.VisibleToggleAt.ToStored(), (Now() + 2800).Ms());
  EXPECT_EQ(G().ItemInHand, nullptr);
  EXPECT_EQ(G().ScrollAutoCloseAt, plat::Tick(Now() + 1000));
  EXPECT_EQ(F.Shell.SavePlayerCalls.size(), 1u);
  auto* effect = F.Effects.GetEffectFromList("efTattooScroll_Tattoo5.xml", "Scroll");
  ASSERT_NE(effect, nullptr);
  auto* path = dynamic_cast<TZanPiecewiseFunc*>(effect->GetFunction(effect->IndexOfFunction("FPath")));
  ASSERT_NE(path, nullptr);
  // The script's numbers are the two pieces' durations: 1.25 s waiting, then 1.75 s flying.
  EXPECT_EQ(path->TotalDuration, 3000u);
  const TVector start = path->GetValue(0, false), wait = path->GetValue(1200, false), end = path->GetValue(3000, false);
  EXPECT_FLOAT_EQ(start.X, 415);
  EXPECT_FLOAT_EQ(wait.Y, 227);
  EXPECT_FLOAT_EQ(end.X, float(tattoo.HomePos.X + 8));
  EXPECT_FLOAT_EQ(end.Y, float(tattoo.HomePos.Y + 8));
  // The scroll closes a second later as its close button does.
  G().TickTattoos(Now() + 1000);
  EXPECT_TRUE(F.Shell.HandlerCalls.empty());
  G().TickTattoos(Now() + 1001);
  EXPECT_EQ(F.Shell.HandlerCalls, std::vector<std::string>{"WTattoos_BClose_MouseUp"});
  EXPECT_FALSE(G().ScrollAutoCloseAt.IsSet());
}

// Without its quest entry the first tattoo was never given: no tattoo, save or close.
TEST_F(TattooScrollTest, AMissingQuestEntryStillGivesTheTattooOnAPlaceOfItsOwn) {
  Episode(1);
  LogCapture log;
  G().CreateCompleteScroll(1);
  TLevelItem& tattoo = F.Entry(S1_3, "Item_S1_Tattoo");
  ASSERT_EQ(G().Player.Items.size(), 1u);
  EXPECT_EQ(G().Player.Items[0], &tattoo);
  EXPECT_TRUE(log.Contains("TGame.CreateCompleteScroll(Item_S1_TattooQuest)"));
  EXPECT_EQ(G().ScrollAutoCloseAt, plat::Tick(Now() + 1000));
  EXPECT_EQ(F.Shell.SavePlayerCalls.size(), 1u);
}

// The second word brings its quest entry when the player lacks it and shows its tattoo only as
// it lands; the third shows it at once and lights the code book.
TEST_F(TattooScrollTest, TheMiddleWordsGiveTheirTattoosByTheirRows) {
  const struct {
    uint32_t N;
    const char* Scene;
    const char* Tattoo;
    TPoint Point;
    size_t Items;
    uint8_t Visible;
  } cases[] = {{2, "s2_11", "Item_S2_Tattoo", {648, 386}, 2, 0}, {3, "s3_8_2", "Item_S3_Tattoo", {660, 130}, 1, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.N);
    G().Player.Items.clear();
    Episode(static_cast<int32_t>(c.N));
    G().CreateCompleteScroll(c.N);
    TLevelItem& tattoo = F.Entry(G().GetSceneByID(c.Scene), c.Tattoo);
    ASSERT_EQ(G().Player.Items.size(), c.Items);
    EXPECT_EQ(G().Player.Items.back(), &tattoo);
    EXPECT_EQ(tattoo.FlightFrom, (TPoint{c.Point.X - 8, c.Point.Y - 8}));
    EXPECT_EQ(tattoo.Visible, c.Visible);
    EXPECT_NE(F.Effects.GetEffectFromList("efTattooScroll_Tattoo" + std::to_string(c.N - 1) + ".xml", "Scroll"), nullptr);
  }
  TLevelItem* book = nullptr;
  G().GetItemInScene(G().GetSceneByID("s3_8_2"), "Pict_S3_8_ForCode", book, 0);
  ASSERT_NE(book, nullptr);
  EXPECT_EQ(book->ZoneStar, 1);
}

TEST_F(TattooScrollTest, TheLastEpisodesLinesGiveTheirTattoosInEitherOrder) {
  for (const bool upperFirst : {true, false}) {
    SCOPED_TRACE(upperFirst);
    G().Player.Items.clear();
    Episode(4);
    const std::vector<size_t> word = Current();  // Q R S, then T U V W
    const std::vector<size_t> upper(word.begin(), word.begin() + 3), lower(word.begin() + 3, word.end());
    PlaceAll(upperFirst ? upper : lower);
    const auto has = [&](const std::string& id) {
      return std::any_of(G().Player.Items.begin(), G().Player.Items.end(), [&](const TLevelItem* e) { return e->ItemsID == id; });
    };
    EXPECT_EQ(has("Item_S4_Tattoo1"), upperFirst);
    EXPECT_EQ(has("Item_S4_Tattoo2"), !upperFirst);
    EXPECT_TRUE(has(upperFirst ? "Item_S4_14_Tattoo1Quest" : "Item_S4_14_Tattoo2Quest"));
    PlaceAll(upperFirst ? lower : upper);
    EXPECT_TRUE(has("Item_S4_Tattoo1"));
    EXPECT_TRUE(has("Item_S4_Tattoo2"));
    EXPECT_EQ(G().Player.Items.size(), 4u);  // neither is given twice
  }
}

TEST_F(TattooScrollTest, OpeningIsArmedOnceAndHidesTheScrollButton) {
  G().OpenScroll();
  EXPECT_EQ(G().TattoosOpenAt, plat::Tick(Now() + 650));
  EXPECT_EQ(F.Widget("WGame_BScroll", "Visible"), "False");
  EXPECT_NE(F.Effects.GetEffectFromList("efPanelOpenScroll.xml", "Scroll"), nullptr);
  F.Shell.Frame += 100;
  G().OpenScroll();
  EXPECT_EQ(G().TattoosOpenAt, Now() + -100 + 650);
}

}  // namespace
