#include "content/Content.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "content/Typeface.h"
#include "core/CPUInfo.h"
#include "core/FileFolder.h"
#include "core/MemoryStream.h"
#include "core/SFunctions.h"
#include "core/TextConv.h"
#include "core/ZanLogEngine.h"
#include "core/ZanParser.h"
#include "core/ZanPropertyHolder.h"
#include "effects/ZanEffectLists.h"
#include "graphics/ZanFont.h"
#include "graphics/ZanFontEngine.h"
#include "graphics/ZanSurfaceEngine.h"
#include "platform/Audio.h"
#include "platform/AudioDecoder.h"
#include "sound/ZanSound.h"
#include "support/FakeClock.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

bool EndsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

void ExpectClean(const LogCapture& log) {
  EXPECT_EQ(log.Log().ErrorsCount, 0);
  EXPECT_EQ(log.Log().WarningsCount, 0);
  if (log.Log().ErrorsCount + log.Log().WarningsCount > 0) {
    for (const std::string& line : log.Lines()) ADD_FAILURE() << line;
  }
}

std::unique_ptr<TZanParser> Parse(const std::string& bytes) {
  auto document = std::make_unique<TZanParser>();
  TMemoryStream stream(bytes);
  document->LoadFromStream(stream);
  return document;
}

// The files under test are those the build step wrote into the game folder.
class GameContent : public ::testing::Test {
protected:
  static std::string Folder() { return GLOAM_GAME_FOLDER "/"; }
  static std::string Packed() { return Folder() + "game.zxc"; }
  static std::vector<std::string> PackedNames(const std::string& tail = "") {
    TFileFolder folder(Packed());
    std::vector<std::string> names;
    for (const TDirRecord& record : folder.Dir) {
      if (EndsWith(record.Name, tail)) names.push_back(record.Name);
    }
    return names;
  }
  static bool IsPacked(const std::string& name) {
    const std::vector<std::string> names = PackedNames();
    return std::find(names.begin(), names.end(), name) != names.end();
  }
  static std::string PackedText(const std::string& name) {
    TFileFolder folder(Packed());
    TMemoryStream* stream = folder.GetStream(name);
    return stream == nullptr ? std::string() : std::string(stream->View());
  }
};

struct Engines {
  Engines() : engine(TCPUInfo{}), fx(engine) {
    engine.CreateSurface("MemorySurface", 800, 600, "", 0, false, 0);
    engine.CreateRotationBuffer(1600, 1200);
  }
  TZanSurfaceEngine engine;
  TZanEffectLists fx;
};

}  // namespace

TEST_F(GameContent, TwoRunsGiveTheSameBytesUnderEightMegabytes) {
  // This run, in this process, against the build step's run.
  const ContentSet content = BuildGameContent(DefaultFontFolder());
  const std::string packed = BuildPackedFile(content.PackedInOrder());
  EXPECT_EQ(ReadFile(Packed()), packed);
  ASSERT_FALSE(content.BesideFiles().empty());
  for (const PackedEntry& file : content.BesideFiles()) EXPECT_EQ(ReadFile(Folder() + file.Name), file.Bytes) << file.Name;
  EXPECT_LT(packed.size(), 8u * 1024 * 1024);
}

// Loose and packed content must list files in one order, so saved scene indices agree.
TEST_F(GameContent, PackedFilesAreSortedByUpperCasedName) {
  LogCapture log;
  TFileFolder folder(Packed());
  ExpectClean(log);
  ASSERT_GT(folder.Count(), 1);
  for (int32_t i = 1; i < folder.Count(); ++i) {
    EXPECT_LT(Upper(folder.Dir[i - 1].Name), Upper(folder.Dir[i].Name)) << i;
  }
}

TEST_F(GameContent, EveryPictureLoadsClean) {
  TFileFolder folder(Packed());
  Engines e;
  LogCapture log;
  for (const char* tail : {".png", ".jpg"}) {
    for (const std::string& name : PackedNames(tail)) {
      SCOPED_TRACE(name);
      EXPECT_TRUE(e.engine.CreateSurfaceFromFileFolder(name, name, folder, ""));
      const TZanSurface* surface = e.engine.FindSurface(name);
      ASSERT_NE(surface, nullptr);
      EXPECT_GT(surface->Width, 0);
    }
  }
  ExpectClean(log);
  for (const char* screen : {"Title.jpg", "WLoading.jpg", "Chapter0.jpg"}) {
    SCOPED_TRACE(screen);
    ASSERT_NE(e.engine.FindSurface(screen), nullptr);
    EXPECT_EQ(e.engine.FindSurface(screen)->Width, 800);
    EXPECT_EQ(e.engine.FindSurface(screen)->Height, 600);
  }
  const std::string preloads[] = {"MessageWindow.png", "LongButton.png", "LongButtonOn.png", "LongButtonDown.png",
                                  "Button.png",        "ButtonOn.png",   "ButtonDown.png",   "WMessage.png",
                                  "BNormal.png",       "BNormalOn.png",  "BNormalDown.png",  "LoadingBar.png",
                                  "AvantGarde_29.png", "AvantGarde_20.png", "AvantGarde_18.png"};
  for (const std::string& name : preloads) EXPECT_NE(e.engine.FindSurface(name), nullptr) << name;
}

namespace {

struct HotSpot {
  std::string Name;
  int32_t X, Y;
};

// Where the game puts the pointer on each cursor; the last direction frame reaches it.
std::vector<HotSpot> HotSpots() {
  std::vector<HotSpot> spots = {{"Cursor.png", 1, 1}};
  for (int n = 1; n <= 12; ++n) spots.push_back({"CursorHand" + std::to_string(n) + ".png", 15, 14});
  for (int n = 1; n <= 6; ++n) spots.push_back({"CursorGears" + std::to_string(n) + ".png", 43, 24});
  for (int n = 1; n <= 16; ++n) spots.push_back({"CursorLupa" + std::to_string(n) + ".png", 20, 14});
  const HotSpot tips[] = {{"L", 6, 26}, {"R", 70, 26}, {"U", 18, 4}, {"D", 21, 56},
                          {"FL", 10, 3}, {"FR", 40, 3}, {"F", 22, 3}, {"B", 22, 44}};
  for (const HotSpot& tip : tips) spots.push_back({"Cursor" + tip.Name + "13.png", tip.X, tip.Y});
  return spots;
}

}  // namespace

TEST_F(GameContent, CursorsAreTheMainSurfacesWithInkUnderTheirHotSpots) {
  std::vector<std::string> cursors = {"Cursor.png"};
  for (int n = 1; n <= 16; ++n) cursors.push_back("CursorLupa" + std::to_string(n) + ".png");
  for (int n = 1; n <= 6; ++n) cursors.push_back("CursorGears" + std::to_string(n) + ".png");
  for (int n = 1; n <= 12; ++n) cursors.push_back("CursorHand" + std::to_string(n) + ".png");
  for (const char* d : {"D", "U", "FL", "FR", "L", "R", "F", "B"}) {
    for (int f = 0; f <= 13; ++f) cursors.push_back("Cursor" + std::string(d) + std::to_string(f) + ".png");
  }
  ASSERT_EQ(cursors.size(), 147u);
  for (const std::string& name : cursors) EXPECT_TRUE(IsPacked(name)) << name;

  TFileFolder folder(Packed());
  Engines e;
  for (const HotSpot& spot : HotSpots()) {
    SCOPED_TRACE(spot.Name);
    ASSERT_TRUE(e.engine.CreateSurfaceFromFileFolder(spot.Name, spot.Name, folder, ""));
    const TZanSurface& s = *e.engine.FindSurface(spot.Name);
    ASSERT_TRUE(s.HasAlpha());
    int maxAlpha = 0;
    for (int32_t y = std::max(0, spot.Y - 2); y <= std::min(s.Height - 1, spot.Y + 2); ++y) {
      for (int32_t x = std::max(0, spot.X - 2); x <= std::min(s.Width - 1, spot.X + 2); ++x) {
        maxAlpha = std::max<int>(maxAlpha, s.Alpha[static_cast<size_t>(y * s.Width + x) * 3]);
      }
    }
    EXPECT_GT(maxAlpha, 128);
  }
}

TEST_F(GameContent, FontsLoadCleanWithWhiteLatin1Glyphs) {
  TFileFolder folder(Packed());
  Engines e;
  TZanFontEngine fonts;
  LogCapture log;
  const std::string names[] = {"TahomaBold",    "ZanImpact17",      "AvantGarde_29", "AvantGarde_20", "AvantGarde_18",
                               "ZanArial14",    "TimesNewRoman",    "ZanBookAntiqua23", "ZanUnicode"};
  ASSERT_EQ(GameFonts().size(), std::size(names));
  for (const GameFont& generated : GameFonts()) {
    const std::string name = generated.Name;
    SCOPED_TRACE(name);
    EXPECT_NE(std::find(std::begin(names), std::end(names), name), std::end(names));
    fonts.LoadFromFileFolder(name + ".xml", folder);
    auto* font = dynamic_cast<TZanFont*>(fonts.GetObjectByName(name));
    ASSERT_NE(font, nullptr);
    ASSERT_TRUE(e.engine.CreateSurfaceFromFileFolder(font->Picture, font->Picture, folder, ""));
    const TZanSurface& sheet = *e.engine.FindSurface(font->Picture);
    EXPECT_EQ(font->Glyphs.front().Code, 0);
    for (char16_t c = 32; c <= 255; ++c) {
      if (c < 127 || c >= 160) {
        EXPECT_TRUE(font->HasChar(c)) << int(c);
      }
    }
    for (const TCharDesc& glyph : font->Glyphs) {
      EXPECT_GE(glyph.X, 0);
      EXPECT_LE(glyph.X + glyph.Width, sheet.Width) << glyph.Code;
      EXPECT_LE(glyph.Y + font->Height, sheet.Height) << glyph.Code;
    }
    // A line is as wide as the face sets it, but for kerning and whole-pixel advances.
    const std::string sample = "Gloamcrest: Inkmire - Wren's Journal, 1234 \xC3\xA9t\xC3\xA9";
    const int32_t faceWidth = Typeface(DefaultFontFolder(), generated.Face, generated.PixelSize).Text(sample).Width;
    EXPECT_NEAR(font->GetTextWidth(Utf8ToUtf16(sample)), faceWidth, faceWidth / 50 + 2);
    // White everywhere ink is, so a tint gives any colour.
    for (size_t i = 0; i < sheet.Alpha.size(); i += 3) {
      if (sheet.Alpha[i] > 0) {
        ASSERT_EQ(sheet.Pixels[i] & sheet.Pixels[i + 1] & sheet.Pixels[i + 2], 255) << i;
      }
    }
  }
  ExpectClean(log);
}

namespace {

// Where the game shows each effect: an entry's effect at its "EffPos"; the others, whose
// particles stand where the screen wants them, at (0, 0).
TPoint EffectPlace(const std::string& effect) {
  TFileFolder folder(GLOAM_GAME_FOLDER "/game.zxc");
  for (const std::string& file : PrologueSceneFiles()) {
    TMemoryStream* stream = folder.GetStream(file);
    if (stream == nullptr) continue;
    const auto scene = Parse(std::string(stream->View()));
    for (const char* section : {"Pictures", "Items", "Zones", "Perehods"}) {
      const TZanXMLTag* entries = scene->GetTag(0)->GetTagByName(section);
      for (int32_t i = 0; entries != nullptr && i < entries->TagCount(); ++i) {
        const TZanXMLTag& entry = *entries->GetTag(i);
        const TZanParserAttribute* eff = entry.GetAttributeByName("Eff");
        const TZanParserAttribute* pos = entry.GetAttributeByName("EffPos");
        if (eff != nullptr && pos != nullptr && eff->Value() == effect) return StrToPoint(pos->Value());
      }
    }
  }
  return {0, 0};
}

// Whether more than count bytes of the frame are not black: the scan stops there, since a whole
// frame a drawing of every effect is most of the test's time under the sanitizers.
bool InksMoreThan(const TZanSurface& frame, size_t count) {
  size_t inked = 0;
  for (const uint8_t value : frame.Pixels)
    if (value != 0 && ++inked > count) return true;
  return false;
}

}  // namespace

TEST_F(GameContent, EveryEffectRunsFiveSecondsCleanAndDraws) {
  TFileFolder folder(Packed());
  std::vector<std::string> effects;
  for (const std::string& name : PackedNames(".xml")) {
    if (name.rfind("ef", 0) == 0) effects.push_back(name);
  }
  for (const std::string& title : TitleEffectFiles()) EXPECT_NE(std::find(effects.begin(), effects.end(), title), effects.end());
  // The prologue's fireflies, gate light and boat glint and the opening's rain are the four
  // effects no list names.
  EXPECT_EQ(effects.size(), TitleEffectFiles().size() + 4 + SparkleEffectFiles().size() + ScenePlayEffectFiles().size() +
                                PlayEffectFiles().size() + JettyEffectFiles().size() + ChapterOneEffectFiles().size());
  for (const std::string& name : effects) {
    SCOPED_TRACE(name);
    Engines e;
    LogCapture log;
    e.fx.LoadEffectsFromFileFolder(name, folder);
    e.fx.CreateSurfacesForEffectFromFileFolder(name, folder);
    // The glint stands in for a picture the game gives, which the effect itself need not load.
    e.engine.CreateSurfaceByPNGFromFileFolder("s0_Glint.png", "s0_Glint.png", folder);
    e.fx.AddEffectList("Screen");
    const TPoint place = EffectPlace(name);
    e.fx.AddEffectToList(name, "Screen", name, plat::Tick(1000), place.X, place.Y);
    // The pictures an effect leaves to its caller are named as scene play names them.
    for (const char* key : {"Picture", "Picture1", "Picture2"})
      e.fx.SetResourceForEffectFromList(name, "Screen", key, "s0_Glint.png");
    bool inked = false;
    for (uint32_t tick = 1040; tick <= 6000; tick += 40) {
      e.fx.UpdateEffectList("Screen", plat::Tick(tick));
      if (tick % 400 != 0) continue;  // every frame runs, a few are drawn
      e.engine.FillSurfaceByValue("MemorySurface", 0);
      e.fx.DrawEffectList("Screen", "MemorySurface", plat::Tick(tick), 0, 0);
      if (!inked) inked = InksMoreThan(*e.engine.FindSurface("MemorySurface"), 100);
    }
    EXPECT_TRUE(inked) << "no frame draws more than 100 bytes";
    // Those that carry a snapshot or a window's picture over the screen end by themselves, and
    // so do the scroll button's and the hint button's glows, which start again under the same
    // name, and the hint's star and the bursts, which would stay over whatever comes next.
    static const std::set<std::string> ending = {
        "efTakeOnGlasses.xml", "efTakeOffGlasses.xml",   "efPanelOpenBook.xml",      "efPanelCloseBook.xml",
        "efNextPage.xml",      "efPrevPage.xml",         "efPanelOpenScroll.xml",    "efPanelCloseScroll.xml",
        "efPanelScrollAction1.xml", "efPanelScrollAction2.xml", "efHintReady.xml", "efHintStars.xml",
        "efHintStars2.xml",    "efOpenDoor_s0_2.xml"};
    EXPECT_EQ(e.fx.GetEffectsInList("Screen").size(), ending.count(name) != 0 ? 0u : 1u);
    ExpectClean(log);
  }
}

// The opening's rain was three rows of evenly spaced dashes: every column fell in step. Drops
// across the screen at every height read as rain.
TEST_F(GameContent, TheOpeningsRainFallsAtEveryHeightAtOnce) {
  TFileFolder folder(Packed());
  Engines e;
  LogCapture log;
  const std::string rain = "efProlog1_Rain.xml";
  e.fx.LoadEffectsFromFileFolder(rain, folder);
  e.fx.CreateSurfacesForEffectFromFileFolder(rain, folder);
  e.fx.AddEffectList("Screen");
  e.fx.AddEffectToList(rain, "Screen", rain, plat::Tick(1000), 0, 0);
  for (uint32_t tick = 1040; tick <= 5000; tick += 40) {
    e.fx.UpdateEffectList("Screen", plat::Tick(tick));
    if (tick < 3000 || tick % 400 != 0) continue;
    e.engine.FillSurfaceByValue("MemorySurface", 0);
    e.fx.DrawEffectList("Screen", "MemorySurface", plat::Tick(tick), 0, 0);
    const TZanSurface& frame = *e.engine.FindSurface("MemorySurface");
    // Bands of 20 rows with a drop in them, and columns of 20 pixels.
    std::set<int32_t> bands, columns;
    for (int32_t y = 0; y < frame.Height; ++y)
      for (int32_t x = 0; x < frame.Width; ++x) {
        const size_t at = static_cast<size_t>(y * frame.Width + x) * 3;
        if (frame.Pixels[at] == 0 && frame.Pixels[at + 1] == 0 && frame.Pixels[at + 2] == 0) continue;
        bands.insert(y / 20);
        columns.insert(x / 20);
      }
    SCOPED_TRACE(tick);
    EXPECT_GE(bands.size(), 27u) << "the drops lie in rows";
    EXPECT_GE(columns.size(), 36u) << "the drops lie in a few columns";
  }
  ExpectClean(log);
}

// The glasses' switch starts at (0, 0) with a snapshot of the whole screen: the snapshot covers
// the screen from corner to corner while it runs and is gone once the switch's second is over.
TEST_F(GameContent, TheGlassesSwitchCoversTheScreenForItsSecond) {
  TFileFolder folder(Packed());
  for (const char* name : {"efTakeOnGlasses.xml", "efTakeOffGlasses.xml"}) {
    SCOPED_TRACE(name);
    Engines e;
    e.engine.CreateSurface("Snapshot", 800, 600, "", 0, true, 255);
    e.engine.FillSurfaceByValue("Snapshot", 200);
    e.fx.LoadEffectsFromFileFolder(name, folder);
    e.fx.CreateSurfacesForEffectFromFileFolder(name, folder);
    e.fx.AddEffectList("Game2_s0_2_1");
    e.fx.AddEffectToList(name, "Game2_s0_2_1", name, plat::Tick(1000), 0, 0);
    e.fx.SetResourceForEffectFromList(name, "Game2_s0_2_1", "Picture", "Snapshot");
    for (uint32_t tick = 1000; tick <= 1500; tick += 16) e.fx.UpdateEffectList("Game2_s0_2_1", plat::Tick(tick));
    e.engine.FillSurfaceByValue("MemorySurface", 0);
    e.fx.DrawEffectList("Game2_s0_2_1", "MemorySurface", plat::Tick(1500), 0, 0);
    const TZanSurface& frame = *e.engine.FindSurface("MemorySurface");
    EXPECT_NE(frame.Pixels[0], 0) << "the top-left corner is not covered";
    EXPECT_NE(frame.Pixels[frame.Pixels.size() - 1], 0) << "the bottom-right corner is not covered";
    e.fx.UpdateEffectList("Game2_s0_2_1", plat::Tick(2016));
    EXPECT_TRUE(e.fx.GetEffectsInList("Game2_s0_2_1").empty());
  }
}

// The effects the story book and the tattoo scroll start by name belong to the group loaded for
// the whole game: the book and the scroll open from any scene.
TEST_F(GameContent, ThePanelEffectsAreLoadedForTheWholeGame) {
  const auto groups = Parse(PackedText("ResourcesInGame.xml"));
  ASSERT_EQ(groups->TagCount(), 1);
  const TZanXMLTag* group = groups->GetTag(0)->GetTagByName("ForAllGame");
  ASSERT_NE(group, nullptr);
  const TZanXMLTag* list = group->GetTagByName("Effects");
  ASSERT_NE(list, nullptr);
  std::set<std::string> loaded;
  for (int32_t i = 0; i < list->TagCount(); ++i) loaded.insert(list->GetTag(i)->Text());
  for (const char* name : {"efPanelOpenBook.xml", "efPanelCloseBook.xml", "efNextPage.xml", "efPrevPage.xml",
                           "efPanelBookAction1.xml", "efPanelBookAction2.xml", "efPanelBookAction3.xml",
                           "efPanelOpenScroll.xml", "efPanelCloseScroll.xml", "efPanelScrollAction1.xml",
                           "efPanelScrollAction2.xml",
                           // Missing once: two warnings each time the hint button recharged.
                           "efHintReady.xml"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(loaded.count(name), 1u);
    EXPECT_TRUE(IsPacked(name));
  }
}

// The book's and the scroll's pictures fill the screen. Opening, the picture grows out of its
// button and covers the screen by the time the window opens; closing, it shrinks from the whole
// screen into its button; a turned page slides in and lies over the book when the turn lands.
// Each is gone soon after, so it cannot lie over the window or the scene it leaves.
TEST_F(GameContent, TheBookAndScrollPicturesGrowShrinkAndSlideInTime) {
  struct Case {
    const char* Name;
    uint32_t Covers;  // ms after the start when the picture covers the screen to a margin of 20
    uint32_t Apart;   // ms after the start when the screen's middle shows through
    uint32_t Gone;    // ms after the start by which it has left its list
  };
  // An effect runs from the first frame after its start.
  const Case cases[] = {{"efPanelOpenBook.xml", 650, 16, 820},  {"efPanelCloseBook.xml", 16, 600, 620},
                        {"efNextPage.xml", 750, 16, 1020},       {"efPrevPage.xml", 750, 16, 1020},
                        {"efPanelOpenScroll.xml", 650, 16, 700}, {"efPanelCloseScroll.xml", 16, 600, 620}};
  TFileFolder folder(Packed());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Engines e;
    LogCapture log;
    e.engine.CreateSurface("Spread", 800, 600, "", 0, true, 255);
    e.engine.FillSurfaceByValue("Spread", 200);
    e.fx.LoadEffectsFromFileFolder(c.Name, folder);
    e.fx.CreateSurfacesForEffectFromFileFolder(c.Name, folder);
    e.fx.AddEffectList("Book");
    e.fx.AddEffectToList(c.Name, "Book", c.Name, plat::Tick(1000), 0, 0);
    e.fx.SetResourceForEffectFromList(c.Name, "Book", "Picture", "Spread");
    const TZanSurface& frame = *e.engine.FindSurface("MemorySurface");
    const auto inkAt = [&](int32_t x, int32_t y) { return frame.Pixels[(static_cast<size_t>(y) * 800 + x) * 3] != 0; };
    // Frames of 16 ms up to each moment, in the order of time.
    uint32_t tick = 1000;
    const auto runTo = [&](uint32_t ms) {
      for (; tick < 1000 + ms; tick += 16) e.fx.UpdateEffectList("Book", plat::Tick(tick));
      e.fx.UpdateEffectList("Book", plat::Tick(1000 + ms));
      e.engine.FillSurfaceByValue("MemorySurface", 0);
      e.fx.DrawEffectList("Book", "MemorySurface", plat::Tick(1000 + ms), 0, 0);
    };
    const auto checkCovers = [&] {
      runTo(c.Covers);
      EXPECT_TRUE(inkAt(20, 20) && inkAt(779, 579) && inkAt(400, 300)) << "the screen is not covered at " << c.Covers;
    };
    const auto checkApart = [&] {
      runTo(c.Apart);
      EXPECT_FALSE(inkAt(400, 300)) << "the middle is covered at " << c.Apart;
    };
    if (c.Covers < c.Apart) {
      checkCovers();
      checkApart();
    } else {
      checkApart();
      checkCovers();
    }
    runTo(c.Gone);
    EXPECT_TRUE(e.fx.GetEffectsInList("Book").empty());
    ExpectClean(log);
  }
}

// A press goes to the scene's ways before the screen's buttons see it, so no way may lie under
// the Menu or Hint button or the book: a press there would leave the scene. Nor under the band
// the inventory bar slides up into: on the jetty a press there while the bar was hidden walked
// back to the gate.
TEST_F(GameContent, NoWayLiesUnderTheScreensButtons) {
  const std::pair<const char*, TPoint> buttons[] = {
      {"Menu button", {736, 578}},   {"Hint button", {65, 487}},
      {"book button", {768, 512}},   {"inventory bar's left end", {150, 560}},
      {"inventory bar", {400, 560}}, {"inventory bar's right end", {650, 590}}};
  TFileFolder folder(Packed());
  std::vector<std::string> files = PrologueSceneFiles();
  files.push_back("Level1_s1_4.xml");
  for (const std::string& file : files) {
    TMemoryStream* stream = folder.GetStream(file);
    ASSERT_NE(stream, nullptr) << file;
    const auto scene = Parse(std::string(stream->View()));
    const TZanXMLTag* ways = scene->GetTag(0)->GetTagByName("Perehods");
    for (int32_t i = 0; ways != nullptr && i < ways->TagCount(); ++i) {
      const TZanParserAttribute* polygon = ways->GetTag(i)->GetAttributeByName("Poligon1");
      if (polygon == nullptr) continue;
      for (const auto& [button, centre] : buttons)
        EXPECT_FALSE(PointInPolygon(StrToPoints(polygon->Value()), centre))
            << file << ": " << ways->GetTag(i)->GetAttributeByName("ItemsID")->Value() << " under the " << button;
    }
  }
}

// The lantern's picture stood taller than its inventory slot and ran off the bar: every thing
// the prologue's scenes give the player fits a slot, 64 pixels a side.
TEST_F(GameContent, EveryThingTakenFitsAnInventorySlot) {
  constexpr int32_t Slot = 64;
  TFileFolder folder(Packed());
  Engines e;
  size_t checked = 0;
  for (const std::string& file : PrologueSceneFiles()) {
    TMemoryStream* stream = folder.GetStream(file);
    ASSERT_NE(stream, nullptr) << file;
    const auto scene = Parse(std::string(stream->View()));
    const TZanXMLTag* items = scene->GetTag(0)->GetTagByName("Items");
    for (int32_t i = 0; items != nullptr && i < items->TagCount(); ++i) {
      const TZanParserAttribute* picture = items->GetTag(i)->GetAttributeByName("Picture");
      if (picture == nullptr || picture->Value().empty()) continue;
      ASSERT_TRUE(e.engine.CreateSurfaceFromFileFolder(picture->Value(), picture->Value(), folder, ""))
          << picture->Value();
      TPoint size{};
      e.engine.GetSurfaceSize(picture->Value(), size);
      EXPECT_TRUE(size.X <= Slot && size.Y <= Slot)
          << file << ": " << picture->Value() << " is " << size.X << " x " << size.Y;
      ++checked;
    }
  }
  EXPECT_GE(checked, 2u);
}

TEST_F(GameContent, TemplatesDeclareEveryKeyAndAPlayerRoundTrips) {
  TFileFolder folder(Packed());
  LogCapture log;
  TZanPropertyHolder options;
  options.SetByTemplateFromFileFolder(folder, "OptionsTemplate.xml");
  options.AddState("Options");
  options.SelectStateByName("Options");
  options.SetDefault();
  const std::pair<const char*, int32_t> optionDefaults[] = {{"FromFileFolder", 1}, {"FullScreenMode", 0},
                                                            {"BitsPerPixel", 32},  {"Player_id", 1},
                                                            {"DebugMode", 0},      {"TestingMode", 0}};
  for (const auto& [key, value] : optionDefaults) EXPECT_EQ(options.GetInteger(key, -1), value) << key;
  EXPECT_GT(options.GetInteger("MusicVolume", -1), 0);
  EXPECT_GT(options.GetInteger("SoundVolume", -1), 0);

  TZanPropertyHolder players;
  players.SetByTemplateFromFileFolder(folder, "PlayersTemplate.xml");
  const char* keys[] = {"GameState",     "CurrentLevel",     "CurrentEpisod",   "CurrentLayer",   "MashaDead",
                        "Player_id",     "StartGameTime",    "BookPages",       "ScenesVisit",    "ScenesComplete",
                        "CurrentScenes", "PlayerItems",      "QuestsCaptions",  "LettersInLevel", "WordPicsComplete",
                        "WordPicsPos",   "ItemsInLevel",     "PlayerItemsComplete", "ZonesInLevel", "Difficulty",
                        "WinGame",       "ShowVideoFilm",    "CurrentScore",    "TotalCoins",     "ShowInHighScores",
                        "Submit",        "Item_S3_8_Books_Page", "Puzzle3Complete"};
  for (const char* key : keys) EXPECT_GE(players.GetPropertyIndex(key), 0) << key;
  players.AddState("Wren");
  players.SelectStateByName("Wren");
  players.SetDefault();
  EXPECT_EQ(players.GetInteger("CurrentEpisod", -1), 0);
  EXPECT_EQ(players.GetString("CurrentScenes", -1), "");
  players.SetInteger("CurrentEpisod", 1, -1);
  players.SetIntegerArray("ScenesVisit", {0, 2});
  TempDir preferences;
  players.SaveToFile(preferences / "Players.dat");

  LogCapture reading;
  TZanPropertyHolder again;
  again.SetByTemplateFromFileFolder(folder, "PlayersTemplate.xml");
  again.LoadFromFile(preferences / "Players.dat");
  EXPECT_EQ(again.GetInteger("CurrentEpisod", -1), 1);
  EXPECT_EQ(again.GetIntegerArray("ScenesVisit"), (TIntegers{0, 2}));
  EXPECT_EQ(again.GetInteger("Difficulty", -1), 0);
  ExpectClean(reading);
}

TEST_F(GameContent, StartUpFilesNameWhatExists) {
  const auto groups = Parse(PackedText("ResourcesInGame.xml"));
  ASSERT_EQ(groups->TagCount(), 1);
  for (const char* group : {"ForAllGame", "ForTitle", "ForLevel0"}) {
    SCOPED_TRACE(group);
    const TZanXMLTag* tag = groups->GetTag(0)->GetTagByName(group);
    ASSERT_NE(tag, nullptr);
    for (const char* section : {"Effects", "Pictures"}) {
      const TZanXMLTag* list = tag->GetTagByName(section);
      ASSERT_NE(list, nullptr) << section;
      for (int32_t i = 0; i < list->TagCount(); ++i) EXPECT_TRUE(IsPacked(list->GetTag(i)->Text()));
    }
  }
  const TZanXMLTag* title = groups->GetTag(0)->GetTagByName("ForTitle")->GetTagByName("Effects");
  EXPECT_EQ(title->TagCount(), 9);

  const auto params = Parse(ReadFile(Folder() + "GameParams.xml"));
  ASSERT_EQ(params->TagCount(), 1);
  EXPECT_EQ(params->GetTag(0)->Name(), "GamePlayParams");
  EXPECT_NE(params->GetTag(0)->GetTagByName("MusicInTitle"), nullptr);

  const auto splash = Parse(ReadFile(Folder() + "AddSplash.xml"));
  const TZanXMLTag* splashes = splash->FindTagByName("Splashs");
  ASSERT_NE(splashes, nullptr);
  ASSERT_EQ(splashes->TagCount(), 1);
  const std::string picture = splashes->GetTag(0)->GetTagByName("Picture")->Text();
  TZanSurfaceEngine engine(TCPUInfo{});
  LogCapture log;
  EXPECT_TRUE(engine.CreateSurfaceFromFile(picture, Folder() + picture));
  ExpectClean(log);

  // The book's pages of the prologue, each with its picture.
  const auto pages = Parse(PackedText("BookPages.xml"));
  ASSERT_EQ(pages->TagCount(), 1);
  std::vector<std::string> ids;
  for (const auto& page : pages->GetTag(0)->Tags()) {
    ids.push_back(page->GetAttributeByName("ID")->Value());
    EXPECT_TRUE(IsPacked(page->GetAttributeByName("Pict")->Value())) << ids.back();
  }
  EXPECT_EQ(ids, (std::vector<std::string>{"-3", "-2", "-1", "0", "1"}));

}

namespace {

}  // namespace

// The loading screen drew the game's name lower than the title does, so the cross-fade from it
// into the title showed the name twice.
TEST_F(GameContent, TheLoadingScreensNameLiesWhereTheTitleShowsIt) {
  TFileFolder folder(Packed());
  Engines e;
  ASSERT_TRUE(e.engine.CreateSurfaceFromFileFolder("WLoading.jpg", "WLoading.jpg", folder, ""));
  ASSERT_TRUE(e.engine.CreateSurfaceFromFileFolder("TitleCaption.png", "TitleCaption.png", folder, ""));
  const TZanSurface& loading = *e.engine.FindSurface("WLoading.jpg");
  const TZanSurface& caption = *e.engine.FindSurface("TitleCaption.png");
  // The title's caption is drawn centred on (400, 62).
  const int32_t top = 62 - caption.Height / 2, bottom = top + caption.Height;
  int32_t first = -1, last = -1;
  for (int32_t y = 0; y < loading.Height; ++y)
    for (int32_t x = 0; x < loading.Width; ++x) {
      const uint8_t* p = &loading.Pixels[static_cast<size_t>(y * loading.Width + x) * 3];
      if (p[0] > 200 && p[1] > 150 && p[2] < 160) {  // the gold of the name
        if (first < 0) first = y;
        last = y;
      }
    }
  ASSERT_GE(first, 0) << "the loading screen shows no name";
  EXPECT_GE(first, top);
  EXPECT_LT(last, bottom);
}

// The journal's pages held grey bars where their words belong. Under each sketch, rows of ink
// broken into letters and words, not rows of one bar each.
TEST_F(GameContent, EveryJournalPageIsWrittenUnderItsSketch) {
  TFileFolder folder(Packed());
  const auto pages = Parse(PackedText("BookPages.xml"));
  ASSERT_EQ(pages->TagCount(), 1);
  Engines e;
  for (const auto& page : pages->GetTag(0)->Tags()) {
    const std::string picture = page->GetAttributeByName("Pict")->Value();
    SCOPED_TRACE(picture);
    ASSERT_TRUE(e.engine.CreateSurfaceFromFileFolder(picture, picture, folder, ""));
    const TZanSurface& s = *e.engine.FindSurface(picture);
    ASSERT_TRUE(s.HasAlpha());
    int32_t written = 0;  // rows below the sketch whose ink falls in six pieces or more
    for (int32_t y = 310; y < s.Height; ++y) {
      int32_t pieces = 0;
      bool inked = false;
      for (int32_t x = 0; x < s.Width; ++x) {
        const bool ink = s.Alpha[static_cast<size_t>(y * s.Width + x) * 3] > 128;
        if (ink && !inked) ++pieces;
        inked = ink;
      }
      if (pieces >= 6) ++written;
    }
    EXPECT_GE(written, 30) << "no words under the sketch";
    if (const char* out = std::getenv("GLOAM_FRAME_OUT")) {
      TMemoryStream png;
      e.engine.SaveSurfaceAsPNGToStream(picture, png);
      std::ofstream(std::string(out) + "." + picture, std::ios::binary) << png.View();
    }
  }
}

namespace {

// Channels and rate from the identification header at the start of an Ogg Vorbis file.
std::pair<int, uint32_t> VorbisFormat(const std::string& ogg) {
  const size_t at = ogg.find("\x01vorbis");
  if (at == std::string::npos || at + 16 > ogg.size()) return {0, 0};
  uint32_t rate = 0;
  for (int i = 0; i < 4; ++i) rate |= uint32_t(uint8_t(ogg[at + 12 + i])) << (8 * i);
  return {uint8_t(ogg[at + 11]), rate};
}

}  // namespace

TEST_F(GameContent, SoundsLoadCleanAndEveryFileDecodes) {
  TFileFolder folder(Packed());
  FakeClock clock;
  int32_t musicVolume = 70, soundVolume = 80;
  TZanSound sound(clock, musicVolume, soundVolume, [] {}, [](std::string& error) { return plat::Audio::OpenLoopback(error); });
  ASSERT_TRUE(sound.Init(0, ""));
  LogCapture log;
  sound.LoadSoundsEventsFromFileFolder("Sounds.xml", folder, true);
  for (const char* event : {"19_hardrain", "ButtonClick", "ButtonOver", "Amb_Marsh"}) {
    SCOPED_TRACE(event);
    const std::string file = sound.GetEventSoundName(event);
    EXPECT_EQ(file, std::string(event) + ".ogg");
    EXPECT_NE(sound.GetMusicByName(file), 0u);
  }
  ExpectClean(log);

  const auto params = Parse(ReadFile(Folder() + "GameParams.xml"));
  const std::string music = params->GetTag(0)->GetTagByName("MusicInTitle")->Text();
  const std::vector<std::string> files = PackedNames(".ogg");
  ASSERT_NE(std::find(files.begin(), files.end(), music), files.end());
  for (const std::string& name : files) {
    SCOPED_TRACE(name);
    const std::string bytes = PackedText(name);
    EXPECT_EQ(VorbisFormat(bytes), (std::pair<int, uint32_t>{2, 44100}));
    const auto decoder = plat::OpenAudioDecoder(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    ASSERT_NE(decoder, nullptr);
    std::vector<int16_t> frames(size_t(decoder->Frames()) * 2);
    ASSERT_EQ(decoder->Read(frames.data(), decoder->Frames()), decoder->Frames());
    const int16_t loudest = *std::max_element(frames.begin(), frames.end());
    EXPECT_GT(loudest, 3000);  // audible, yet scaled below full scale
    EXPECT_LT(loudest, 32000);
    if (name == music) {
      EXPECT_NEAR(double(decoder->Frames()) / decoder->Rate(), 30.0, 0.5);
    }
  }
}

// Every packed file is asked for: named in another file of the content, or one of the names the
// program itself asks for. A file nothing names is dead weight, or a name misspelt.
TEST_F(GameContent, EveryPackedFileIsNamedBySomething) {
  std::string texts;
  for (const char* tail : {".xml", ".li", ".txt"}) {
    for (const std::string& name : PackedNames(tail)) texts += PackedText(name) + "\n";
  }
  for (const char* beside : {"GameParams.xml", "AddSplash.xml", "lng/enu_interface.lng"}) texts += ReadFile(Folder() + beside);
  // Start-up's own: the templates, the interface file, the sound and group lists, the words and
  // book tables, the loading screen, the shell's two fonts, the score table's screen and row
  // bands, the scene screen's pictures and the prologue's music; the cursors and the episode's
  // scene files go by their patterns.
  const std::set<std::string> program = {"OptionsTemplate.xml", "PlayersTemplate.xml", "Gloamcrest.li", "Sounds.xml",
                                         "ResourcesInGame.xml", "WordsLNG.xml", "BookPages.xml", "WLoading.jpg",
                                         "TahomaBold.xml", "ZanImpact17.xml", "ScreenWindow.jpg", "GridTextPad.png",
                                         "GridTextPadLong.png",
                                         // what the episode start and the scene screen load by name
                                         "CharBackScreen.png", "LetterPad.png", "LetterPad2.png", "GamePanelLeft.png",
                                         "GamePanelLeftOff.png",
                                         "InventoryGroupLeft.png", "InventoryGroupCenter.png", "InventoryGroupRight.png",
                                         "InventoryQuestion.png", "Line_crossout.png", "Query.png", "s2_8_CursorOn.png",
                                         "PanelHelpButton.png", "PanelHelpButtonGreen.png", "PanelHelpButtonOn.png",
                                         "SkipButton.png", "SkipButtonGreen.png", "SkipButtonOn.png", "MashaInGame.png",
                                         "Masha2InGame.png", "Masha3InGame.png", "VictorInGame.png", "PreHistory.ogg",
                                         "PanelShow.ogg", "NewQuest.ogg", "HOQuestItemIcon.png", "GlassesFrame.png",
                                         "TalkBubbleLeft.png", "TalkBubbleRight.png",
                                         // the story's scripts and their strings, chapter one's music and
                                         // the pictures its loader asks for
                                         "Prolog1.txt", "Prolog2.txt", "PreHistory.txt", "RSLevel0Dialogs.txt", "Level1.ogg",
                                         "video_01.jpg", "video_02.jpg", "video_06.jpg", "s1_8_papkaBig.png",
                                         "s1_8_papkaBig_empty.png", "s1_8_papkaBig_leftHole.png",
                                         "s1_8_papkaBig_leftHole2.png", "Rope_Up.png", "Rope_Down.png", "Planks_black.png",
                                         "kolodec_rope_d.png", "kolodec_rope_u.png", "Flashlight4.png", "Flashlight3.png",
                                         "s1_5.jpg", "s1_5_l.jpg", "s1_5_b4.png", "Chapter1.jpg",
                                         // the grid puzzle of the prologue, cut at its start
                                         "s0_2_3_.jpg", "s0_2_3.jpg"};
  for (const std::string& name : PackedNames()) {
    const std::string stem = name.substr(0, name.rfind('.'));
    const bool named = texts.find(name) != std::string::npos ||
                       // a font is named without its ".xml"
                       (EndsWith(name, ".xml") && texts.find(">" + stem + "<") != std::string::npos) ||
                       program.count(name) != 0 || name.rfind("Cursor", 0) == 0 || name.rfind("Level0_", 0) == 0 ||
                       name.rfind("Level1_", 0) == 0 || name.rfind("image ", 0) == 0 || name.rfind("RSProlog", 0) == 0 ||
                       name == "RSPreHistory.txt";
    EXPECT_TRUE(named) << name;
  }
}

// The table of who reads what: every file it names is packed once, whatever the letter case, and
// every ID it names is written in some file of the content; no row twice.
TEST_F(GameContent, TheTableOfNamesMatchesThePackedFile) {
  const std::vector<std::string> names = PackedNames();
  std::string texts;
  for (const char* tail : {".xml", ".li", ".txt"}) {
    for (const std::string& name : PackedNames(tail)) texts += PackedText(name) + "\n";
  }
  std::set<std::string> rows;
  for (const ContentName& row : ContentTable()) {
    const std::string name = row.Name;
    SCOPED_TRACE(name);
    EXPECT_TRUE(rows.insert(Upper(name)).second) << "listed twice";
    EXPECT_GT(std::string(row.Reader).size(), 5u);
    if (name.find('.') != std::string::npos) {
      EXPECT_EQ(std::count_if(names.begin(), names.end(), [&](const std::string& packed) { return Upper(packed) == Upper(name); }), 1);
    } else {
      // "RSValues:KonturAll" is the key KonturAll of that table.
      const std::string id = name.substr(name.find(':') + 1);
      EXPECT_NE(texts.find(id), std::string::npos);
    }
  }
}

// The boat's layer names are translated from the packed words table, one of them from the table
// beside the program, which is read first.
TEST_F(GameContent, TheBoatsWordsTranslateItsLayers) {
  const auto layers = Parse(PackedText(BoatLayerFile));
  std::set<std::string> origins;
  for (const auto& set : layers->GetTag(0)->GetTagByName("Layers")->Tags())
    for (const auto& layer : set->Tags())
      if (const TZanParserAttribute* name = layer->GetAttributeByName("Name")) origins.insert(name->Value());
  EXPECT_EQ(origins.size(), BoatThingNames().size() - 1);  // the two shells share a name
  const std::string key = BoatLayerFile.substr(0, BoatLayerFile.size() - 4);
  for (const std::string& words : {PackedText("WordsLNG.xml"), ReadFile(Folder() + "lng/WordsLNG.xml")}) {
    const auto table = Parse(words);
    ASSERT_EQ(table->GetTag(0)->TagCount(), 1);
    const TZanXMLTag& entry = *table->GetTag(0)->GetTag(0);
    EXPECT_EQ(entry.GetAttributeByName("Name")->Value(), key);
    for (const auto& word : entry.GetTagByName("Hidden")->Tags()) {
      EXPECT_EQ(origins.count(word->GetAttributeByName("Origin")->Value()), 1u) << word->GetAttributeByName("Origin")->Value();
      EXPECT_FALSE(word->GetAttributeByName("Translation")->Value().empty());
    }
  }
}

namespace {

// Mean colour of the surface's pixels where keep(x, y) holds.
std::array<double, 3> MeanColour(const TZanSurface& surface, const std::function<bool(int32_t, int32_t)>& keep) {
  std::array<double, 3> sum{};
  int64_t count = 0;
  for (int32_t y = 0; y < surface.Height; ++y)
    for (int32_t x = 0; x < surface.Width; ++x)
      if (keep(x, y)) {
        for (size_t c = 0; c < 3; ++c) sum[c] += surface.Pixels[(size_t(y) * size_t(surface.Width) + size_t(x)) * 3 + c];
        ++count;
      }
  for (double& channel : sum) channel /= double(std::max<int64_t>(count, 1));
  return sum;
}

}  // namespace

// The boat's glasses pieces had hard edges, so the outline the game rings a piece with came out
// empty, and their homes were bare boards, so the tinted picture showed nowhere a piece could go.
// Each piece now glows along its whole edge, and its shape stands out of the tinted floor at home.
TEST_F(GameContent, TheBoatsPiecesGlowAndTheTintedFloorShowsWhereEachGoes) {
  TFileFolder folder(Packed());
  Engines e;
  LogCapture log;
  ASSERT_TRUE(e.engine.CreateSurfaceFromFileFolder("Floor", "s0_2_1.jpg", folder, ""));
  e.engine.CreateSurface("Everywhere", 800, 600, "", 0, true, 255);
  e.engine.ChangeRGB("Floor", 530, 1, 1, 1, "Everywhere");

  const auto layers = Parse(PackedText(BoatLayerFile));
  const TZanXMLTag* frames = nullptr;
  for (const auto& set : layers->GetTag(0)->GetTagByName("Layers")->Tags())
    if (set->GetAttributeByName("Name")->Value() == "Frames") frames = set.get();
  ASSERT_NE(frames, nullptr);
  ASSERT_GE(frames->TagCount(), 1);
  for (const auto& layer : frames->Tags()) {
    const std::string name = layer->GetAttributeByName("FileName")->Value();
    SCOPED_TRACE(name);
    const int32_t homeX = std::stoi(layer->GetAttributeByName("Left")->Value());
    const int32_t homeY = std::stoi(layer->GetAttributeByName("Top")->Value());
    ASSERT_TRUE(e.engine.CreateSurfaceFromFileFolder(name, name, folder, ""));
    TPoint size{};
    e.engine.GetSurfaceSize(name, size);
    // The outline as the game draws it from the piece.
    e.engine.CreateSurface("Outline", size.X + 32, size.Y + 32, "", 0, true, 0);
    e.engine.DrawFrame(name, "Outline", 0x00FF00, 0, 0, 64, 128, 255, false);
    // Looked up once every surface is made: making one may move the others.
    const TZanSurface& piece = *e.engine.FindSurface(name);
    const TZanSurface& outline = *e.engine.FindSurface("Outline");
    const TZanSurface& floor = *e.engine.FindSurface("Floor");
    ASSERT_TRUE(piece.HasAlpha());
    const auto alpha = [&piece](int32_t x, int32_t y) {
      return x < 0 || y < 0 || x >= piece.Width || y >= piece.Height ? 0 : piece.Alpha[(size_t(y) * size_t(piece.Width) + size_t(x)) * 3];
    };

    int64_t edge = 0, glowing = 0;
    for (int32_t y = 0; y < piece.Height; ++y)
      for (int32_t x = 0; x < piece.Width; ++x)
        if (alpha(x, y) > 50 && (alpha(x - 1, y) <= 50 || alpha(x + 1, y) <= 50 || alpha(x, y - 1) <= 50 || alpha(x, y + 1) <= 50))
          ++edge;
    for (size_t i = 0; i < outline.Alpha.size(); i += 3) glowing += outline.Alpha[i] >= 128 ? 1 : 0;
    ASSERT_GT(edge, 0);
    EXPECT_GE(glowing, edge) << "the outline covers " << glowing << " pixels of an edge of " << edge;

    // Tinted, the floor under the piece's shape and the floor just around it differ.
    const auto inShape = [&](int32_t x, int32_t y) { return alpha(x - homeX, y - homeY) >= 200; };
    const auto around = [&](int32_t x, int32_t y) {
      const int32_t px = x - homeX, py = y - homeY;
      return px >= -8 && py >= -8 && px < piece.Width + 8 && py < piece.Height + 8 && alpha(px, py) == 0;
    };
    const std::array<double, 3> shape = MeanColour(floor, inShape), near = MeanColour(floor, around);
    const double apart = std::sqrt((shape[0] - near[0]) * (shape[0] - near[0]) + (shape[1] - near[1]) * (shape[1] - near[1]) +
                                   (shape[2] - near[2]) * (shape[2] - near[2]));
    EXPECT_GE(apart, 40.0) << "the shape's floor and the floor around it are " << apart << " apart";
    e.engine.DeleteSurface("Outline");
  }
  ExpectClean(log);
}

// The boat's two glasses pieces were near mirror images of one blue shard, and their homes lay
// under two things still to find: a player put each on the other's home, where it stayed. The
// pieces now differ in shape and colour, and their homes lie apart on bare boards.
TEST_F(GameContent, TheBoatsPiecesTellApartAndTheirHomesLieClearOfTheThings) {
  TFileFolder folder(Packed());
  Engines e;
  LogCapture log;
  struct Layer {
    std::string Picture;
    int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  };
  const auto layers = Parse(PackedText(BoatLayerFile));
  std::map<std::string, std::vector<Layer>> sets;
  for (const auto& set : layers->GetTag(0)->GetTagByName("Layers")->Tags())
    for (const auto& tag : set->Tags()) {
      Layer layer{tag->GetAttributeByName("FileName")->Value()};
      ASSERT_TRUE(e.engine.CreateSurfaceFromFileFolder(layer.Picture, layer.Picture, folder, "")) << layer.Picture;
      TPoint size{};
      e.engine.GetSurfaceSize(layer.Picture, size);
      layer.Left = std::stoi(tag->GetAttributeByName("Left")->Value());
      layer.Top = std::stoi(tag->GetAttributeByName("Top")->Value());
      layer.Right = layer.Left + size.X, layer.Bottom = layer.Top + size.Y;
      sets[set->GetAttributeByName("Name")->Value()].push_back(layer);
    }
  const std::vector<Layer>& homes = sets["Frames"];
  ASSERT_EQ(homes.size(), 2u);
  ASSERT_GE(sets["Hidden"].size(), 10u);
  const auto overlap = [](const Layer& a, const Layer& b) {
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
  };
  for (const Layer& home : homes)
    for (const Layer& thing : sets["Hidden"])
      EXPECT_FALSE(overlap(home, thing)) << thing.Picture << " lies over the home of " << home.Picture;
  EXPECT_FALSE(overlap(homes[0], homes[1])) << "the homes overlap";

  // Shapes: the opaque parts of the two pieces, also with one of them turned over, share little;
  // colours: their mean colours lie far apart.
  const TZanSurface& a = *e.engine.FindSurface(homes[0].Picture);
  const TZanSurface& b = *e.engine.FindSurface(homes[1].Picture);
  ASSERT_TRUE(a.HasAlpha() && b.HasAlpha());
  ASSERT_EQ(a.Width, b.Width);
  ASSERT_EQ(a.Height, b.Height);
  const auto solid = [](const TZanSurface& s, int32_t x, int32_t y) {
    return s.Alpha[(size_t(y) * size_t(s.Width) + size_t(x)) * 3] > 128;
  };
  for (const bool mirrored : {false, true}) {
    int64_t both = 0, either = 0;
    for (int32_t y = 0; y < a.Height; ++y)
      for (int32_t x = 0; x < a.Width; ++x) {
        const bool inA = solid(a, x, y), inB = solid(b, mirrored ? b.Width - 1 - x : x, y);
        both += inA && inB ? 1 : 0;
        either += inA || inB ? 1 : 0;
      }
    EXPECT_LT(double(both), 0.75 * double(either)) << (mirrored ? "mirrored: " : "") << both << " of " << either;
  }
  const std::array<double, 3> colourA = MeanColour(a, [&](int32_t x, int32_t y) { return solid(a, x, y); });
  const std::array<double, 3> colourB = MeanColour(b, [&](int32_t x, int32_t y) { return solid(b, x, y); });
  double apart = 0;
  for (size_t c = 0; c < 3; ++c) apart += (colourA[c] - colourB[c]) * (colourA[c] - colourB[c]);
  EXPECT_GE(std::sqrt(apart), 80.0) << "the pieces' colours are " << std::sqrt(apart) << " apart";
  ExpectClean(log);
}

// The panel puzzle's plain water cells, and the centres of its plain sky cells, were alike, so a
// player could only swap them by trial. Cut as the game cuts the jetty's panel (five by three
// cells of 130 from (72, 77)), every two cells differ within the part every centre keeps
// whatever its cut (30 to 100 across and down): a share of its pixels a player sees differ.
TEST_F(GameContent, ThePanelPuzzlesCellsAndCentresAllTellApart) {
  constexpr int32_t Left = 72, Top = 77, Cell = 130, Columns = 5, Rows = 3, Inner = 30, InnerEnd = 100;
  constexpr int32_t Visible = 48;      // a channel this much apart is a difference a player sees
  constexpr double Share = 0.01;       // of the centre's pixels
  TFileFolder folder(Packed());
  Engines e;
  ASSERT_TRUE(e.engine.CreateSurfaceFromFileFolder("s0_2_3_.jpg", "s0_2_3_.jpg", folder, ""));
  const TZanSurface& panel = *e.engine.FindSurface("s0_2_3_.jpg");
  ASSERT_GE(panel.Width, Left + Columns * Cell);
  ASSERT_GE(panel.Height, Top + Rows * Cell);
  const auto pixel = [&](int32_t cell, int32_t x, int32_t y) {
    const int32_t px = Left + cell / Rows * Cell + x, py = Top + cell % Rows * Cell + y;
    return &panel.Pixels[(size_t(py) * size_t(panel.Width) + size_t(px)) * 3];
  };
  constexpr int32_t Cells = Columns * Rows;
  for (int32_t a = 0; a < Cells; ++a)
    for (int32_t b = a + 1; b < Cells; ++b) {
      int32_t differing = 0;
      for (int32_t y = Inner; y < InnerEnd; ++y)
        for (int32_t x = Inner; x < InnerEnd; ++x) {
          const uint8_t* p = pixel(a, x, y);
          const uint8_t* q = pixel(b, x, y);
          int32_t most = 0;
          for (int32_t c = 0; c < 3; ++c) most = std::max(most, std::abs(int32_t(p[c]) - int32_t(q[c])));
          if (most > Visible) ++differing;
        }
      const double share = double(differing) / double((InnerEnd - Inner) * (InnerEnd - Inner));
      EXPECT_GE(share, Share) << "cells " << a / Rows + 1 << "_" << a % Rows + 1 << " and " << b / Rows + 1 << "_"
                              << b % Rows + 1 << " differ in " << differing << " pixels of their centres";
    }
}

// The jetty's way on answered only over the planks at the jetty's end, not over the light that
// marks it, whose bright heart rises above them. Every bright pixel of the light and every plank
// of the bridge, as the effects place them about the way's middle, now lies in the way, and no
// point of the way lies in the boat's.
TEST_F(GameContent, TheJettysWayOnAnswersOverItsBridgeAndItsLight) {
  TFileFolder folder(Packed());
  TMemoryStream* stream = folder.GetStream("Level0_s0_2.xml");
  ASSERT_NE(stream, nullptr);
  const auto scene = Parse(std::string(stream->View()));
  const TZanXMLTag* ways = scene->GetTag(0)->GetTagByName("Perehods");
  ASSERT_NE(ways, nullptr);
  TPoints wayOn, boat;
  for (const auto& way : ways->Tags()) {
    const std::string id = way->GetAttributeByName("ItemsID")->Value();
    if (id == "s0_2-s0_3") wayOn = StrToPoints(way->GetAttributeByName("Poligon1")->Value());
    if (id == "s0_2-s0_2_1") boat = StrToPoints(way->GetAttributeByName("Poligon1")->Value());
  }
  ASSERT_GE(wayOn.size(), 3u);
  ASSERT_GE(boat.size(), 3u);

  Engines e;
  const std::pair<const char*, uint8_t> marks[] = {{"s0_GateGlow.png", 64}, {"s0_2_Bridge.png", 128}};
  for (const auto& [picture, bright] : marks) {
    SCOPED_TRACE(picture);
    ASSERT_TRUE(e.engine.CreateSurfaceFromFileFolder(picture, picture, folder, ""));
    const TZanSurface& surface = *e.engine.FindSurface(picture);
    ASSERT_TRUE(surface.HasAlpha());
    const TPoint corner{int32_t(JettyWayOn.X) - surface.Width / 2, int32_t(JettyWayOn.Y) - surface.Height / 2};
    int32_t outside = 0, shown = 0;
    for (int32_t y = 0; y < surface.Height; ++y)
      for (int32_t x = 0; x < surface.Width; ++x)
        if (surface.Alpha[(size_t(y) * size_t(surface.Width) + size_t(x)) * 3] >= bright) {
          ++shown;
          if (!PointInPolygon(wayOn, {corner.X + x, corner.Y + y})) ++outside;
        }
    EXPECT_GT(shown, 0);
    EXPECT_EQ(outside, 0) << outside << " of " << shown << " bright pixels lie outside the way";
  }
  for (int32_t y = 0; y < 600; ++y)
    for (int32_t x = 0; x < 800; ++x) {
      if (PointInPolygon(wayOn, {x, y})) {
        ASSERT_FALSE(PointInPolygon(boat, {x, y})) << x << "," << y;
      }
    }
}

// The tattoo scroll's slot had a soft, rounded edge; the game copies slots onto the scroll
// without their alpha, so the transparent corners showed as black marks along the row of slots.
TEST_F(GameContent, TheScrollsSlotIsSolidToItsCorners) {
  TFileFolder folder(Packed());
  Engines e;
  ASSERT_TRUE(e.engine.CreateSurfaceFromFileFolder("LetterPad2.png", "LetterPad2.png", folder, ""));
  const TZanSurface& slot = *e.engine.FindSurface("LetterPad2.png");
  ASSERT_TRUE(slot.HasAlpha());
  int32_t seeThrough = 0;
  for (size_t i = 0; i < slot.Alpha.size(); i += 3) seeThrough += slot.Alpha[i] < 255 ? 1 : 0;
  EXPECT_EQ(seeThrough, 0);
}

// The scroll vanished once it had opened (its window had no picture), leaving slots and tiles
// over the scene; shown, it has to lie under the first word's slots and the whole tray the loose
// tiles are laid in. Its Close button lay over the tray, where it hid the tiles under it.
TEST_F(GameContent, TheScrollLiesUnderItsSlotsAndItsTrayClearOfItsButton) {
  TFileFolder folder(Packed());
  Engines e;
  ASSERT_TRUE(e.engine.CreateSurfaceFromFileFolder("TatoosScroll.png", "TatoosScroll.png", folder, ""));
  const TZanSurface& scroll = *e.engine.FindSurface("TatoosScroll.png");
  ASSERT_TRUE(scroll.HasAlpha());
  const struct {
    const char* What;
    TRect Area;
  } areas[] = {{"tray", {70, 480, 520, 570}}, {"first word", {150, 345, 670, 387}}};
  for (const auto& [what, area] : areas) {
    int32_t bare = 0;
    for (int32_t y = area.Top; y < area.Bottom; ++y)
      for (int32_t x = area.Left; x < area.Right; ++x)
        bare += scroll.Alpha[(size_t(y) * size_t(scroll.Width) + size_t(x)) * 3] < 255 ? 1 : 0;
    EXPECT_EQ(bare, 0) << what;
  }
  // The window's own picture is the scroll.
  const auto interface = Parse(PackedText("Gloamcrest.li"));
  std::map<std::string, std::map<std::string, std::string>> objects;
  for (const auto& object : interface->GetTag(0)->Tags()) {
    std::map<std::string, std::string> properties;
    for (const auto& property : object->Tags())
      if (const TZanParserAttribute* name = property->GetAttributeByName("n")) properties[name->Value()] = property->Text();
    objects[properties["Name"]] = properties;
  }
  EXPECT_EQ(objects["WTattoos"]["Picture"], "TatoosScroll.png");
  std::map<std::string, std::string>& close = objects["WTattoos_BClose"];
  ASSERT_FALSE(close["Left"].empty());
  const int32_t left = std::stoi(close["Left"]), top = std::stoi(close["Top"]);
  const TRect button{left, top, left + std::stoi(close["Width"]), top + std::stoi(close["Height"])};
  const TRect tray = areas[0].Area;
  EXPECT_TRUE(button.Right <= tray.Left || button.Left >= tray.Right || button.Bottom <= tray.Top || button.Top >= tray.Bottom)
      << "Close lies at " << button.Left << "," << button.Top;
}
