#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/Random.h"
#include "core/TextConv.h"
#include "core/ZanLogEngine.h"
#include "game/MainGame.h"
#include "graphics/ZanFontEngine.h"
#include "graphics/ZanInterfaceMethods.h"
#include "graphics/ZanSurfaceEngine.h"
#include "interface/ZanResourceStrings.h"
#include "support/FrameGolden.h"
#include "support/LogCapture.h"
#include "support/ScenePlayFixture.h"
#include "support/TempDir.h"
#include "support/TestFont.h"

namespace {

constexpr int32_t CellWidth = 12, CellHeight = 14;

class SafeFixture : public ScenePlayFixture {
public:
  // quest is the UTF-8 text of "Quest"; language the folder of the game's language.
  SafeFixture(const std::string& quest, const std::string& language = "ENU") {
    Repack({{"p4.png", SolidPng(4, 4, 200, 40, 40)},
            {"s3_8_square.png", SolidPng(CellWidth, CellHeight, 60, 60, 60)},
            {"s3_8_Safe_door.png", SolidPng(4, 4, 1, 1, 1)}});
    auto strings = std::make_unique<TZanResourceStrings>();
    strings->SetOrAddString("Quest: " + quest);
    Interface.AddObject(std::move(strings));
    Interface.Objects.back()->SetEngine(&Interface);
    Interface.Objects.back()->SetName("RSGameConstants");
    TestFont::AddTo(Fonts, "TimesNewRoman");
    TestFont::PaintPicture(Surfaces);
    Fonts.Graphic = Surfaces.GraphicInterface;
    Game.Services.FontEngine = &Fonts;
    Game.Services.LanguageFolder = language;
    RegisterEffect("efs3_8_2_OpenSafe.xml");
    S3_8_2 = AddScene("s3_8_2", "<Pictures><P ItemsID=\"Pict_S3_8_Safe\" Picture=\"p4.png\"/></Pictures>");
    Surfaces.CreateSurface("T", 800, 600, "", 0, false, 0);
  }

  TSafeCell& Cell(TPoint at) { return Game.SafeCells.at(static_cast<size_t>(at.X)).at(static_cast<size_t>(at.Y)); }
  // A cell off the word's path in column 0.
  TPoint OffPath() const { return {0, (Game.SafePath.at(0).Y + 1) % 8}; }

  void LightPath(size_t count) {
    for (size_t i = 0; i < count; ++i) Cell(Game.SafePath.at(i)).Lit = true;
  }
  int32_t LitCount() const {
    int32_t n = 0;
    for (const auto& column : Game.SafeCells)
      for (const TSafeCell& c : column) n += c.Lit ? 1 : 0;
    return n;
  }
  void Draw(plat::Tick frame) {
    Shell.Frame = frame;
    Game.DrawSafe_s3_8("T", {0, 0});
  }
  // The red, green and blue of the drawn frame at (x, y).
  std::array<int, 3> At(int32_t x, int32_t y) const {
    const TZanSurface& t = *Surfaces.FindSurface("T");
    const size_t i = static_cast<size_t>((y * t.Width + x) * 3);
    return {t.Pixels[i], t.Pixels[i + 1], t.Pixels[i + 2]};
  }

  TZanFontEngine Fonts;
  int32_t S3_8_2 = -1;
};

// Ticks to act on so that what is stamped lead ms later lands on an ordinary tick, on the tick 0
// and on the last tick before the wrap.
std::vector<plat::Tick> StampedAroundTheWrap(uint32_t lead) {
  return {plat::Tick(100000000u - lead), plat::Tick(0u - lead), plat::Tick(0xFFFFFFFFu - lead)};
}

}  // namespace

TEST(TGame_CreatePicturesForSafe_s3_8, HidesTheWordOnAPathFromLeftToRight) {
  struct Row {
    const char* Quest;
    const char* Language;
    const char* Word;  // UTF-8, at most 8 letters
    const char* Removed;  // letters no filler may show, UTF-8
  };
  const Row rows[] = {{"Open it with [HELLO], then go", "ENU", "HELLO", "HELO"},
                      {"[KEYSTONE]", "ENU", "KEYSTONE", "KEYSTON"},
                      {"[ABCDEFGHIJ]", "ENU", "ABCDEFGH", "ABCDEFGHIJ"},
                      {"Слово [ЗАМОК].", "RUS", "ЗАМОК", "ЗАМОК"},
                      {"[ШКАТУЛКА]", "RUS", "ШКАТУЛКА", "ШКАТУЛ"}};
  for (const Row& row : rows) {
    for (const uint32_t seed : {1u, 77u, 123456u}) {
      SCOPED_TRACE(std::string(row.Word) + " seed " + std::to_string(seed));
      SafeFixture f(row.Quest, row.Language);
      TGame& g = f.Game;
      LogCapture log;
      {
        TRandSeedScope scope(seed);
        g.CreatePicturesForSafe_s3_8();
      }
      EXPECT_EQ(log.Log().ErrorsCount, 0);
      EXPECT_EQ(g.SafeCellSize, (TPoint{CellWidth, CellHeight}));
      EXPECT_EQ(g.SafeStep, (TPoint{CellWidth + 1, CellHeight + 1}));
      EXPECT_EQ(g.SafeOrigin, (TPoint{347, 187}));
      const std::u16string word = Utf8ToUtf16(row.Word);
      const std::u16string removed = Utf8ToUtf16(row.Removed);
      ASSERT_EQ(g.SafePath.size(), word.size());
      for (size_t i = 0; i < word.size(); ++i) {
        const TPoint at = g.SafePath[i];
        EXPECT_EQ(at.X, static_cast<int32_t>(i));
        EXPECT_TRUE(at.Y >= 0 && at.Y < 8);
        if (i > 0) {
          EXPECT_LE(std::abs(at.Y - g.SafePath[i - 1].Y), 1);
        }
        EXPECT_EQ(f.Cell(at).Letter, word.substr(i, 1));
      }
      for (int32_t c = 0; c < 8; ++c) {
        for (int32_t r = 0; r < 8; ++r) {
          const TSafeCell& cell = f.Cell({c, r});
          EXPECT_EQ(cell.Name, "s3_8_square.png_" + std::to_string(c) + "_" + std::to_string(r));
          EXPECT_GE(f.Surfaces.GetSurfaceIndexByName(cell.Name), 0);
          EXPECT_FALSE(cell.Lit);
          EXPECT_EQ(cell.TextX, (CellWidth - TestFont::Advance) / 2);
          EXPECT_EQ(cell.TextY, (CellHeight - TestFont::Height) / 2);
          const bool onPath = std::find(g.SafePath.begin(), g.SafePath.end(), TPoint{c, r}) != g.SafePath.end();
          if (onPath) continue;
          ASSERT_EQ(cell.Letter.size(), 1u);
          EXPECT_EQ(removed.find(cell.Letter), std::u16string::npos);
        }
      }
    }
  }
}

// A text without a word used to give an empty path, which opened the safe with no cell lit.
TEST(TGame_CreatePicturesForSafe_s3_8, WithoutAWordTheSafeNeverOpens) {
  SafeFixture f("no word here");
  LogCapture log;
  f.Game.CreatePicturesForSafe_s3_8();
  EXPECT_TRUE(log.Contains("CreatePicturesForSafe_s3_8"));
  EXPECT_TRUE(f.Game.SafePath.empty());
  f.Game.CheckSafeComplete();
  EXPECT_FALSE(f.Game.SafeSolvedAt.IsSet());
  EXPECT_FALSE(f.Game.SafeWrongAt.IsSet());
}

// A word with every letter of the alphabet left nothing to pick fillers from.
TEST(TGame_CreatePicturesForSafe_s3_8, AnEmptiedAlphabetLeavesTheFillersBlank) {
  SafeFixture f("[ABCDEFGHIJKLMNOPRSTUQWYZXV]");
  f.Game.CreatePicturesForSafe_s3_8();
  ASSERT_EQ(f.Game.SafePath.size(), 8u);
  EXPECT_EQ(f.Cell(f.OffPath()).Letter, u"");
  f.Game.ReCreatePicturesForSafe_s3_8();
  EXPECT_TRUE(f.Game.SafeCells.empty());
  EXPECT_LT(f.Surfaces.GetSurfaceIndexByName("s3_8_square.png_0_0"), 0);
  EXPECT_LT(f.Surfaces.GetSurfaceIndexByName("s3_8_square.png"), 0);
}

// A wrong set taken on the tick 0 read as no flash: its cells stayed lit and the grid live.
TEST(TGame_CheckSafeComplete, AWrongSetFlashesRedThenGoesDark) {
  for (const plat::Tick now : StampedAroundTheWrap(0)) {
    SCOPED_TRACE(now.Ms());
    SafeFixture f("[HELLO]");
    TGame& g = f.Game;
    g.CreatePicturesForSafe_s3_8();
    f.Shell.Frame = now;
    f.LightPath(4);
    g.CheckSafeComplete();
    EXPECT_FALSE(g.SafeWrongAt.IsSet());
    f.Cell(f.OffPath()).Lit = true;
    f.Cell({7, 7}).Lit = true;  // one too many: nothing happens
    g.CheckSafeComplete();
    EXPECT_FALSE(g.SafeWrongAt.IsSet());
    f.Cell({7, 7}).Lit = false;
    g.CheckSafeComplete();
    EXPECT_EQ(g.SafeWrongAt, now);
    const TPoint first = g.SafePath[0];
    const int32_t x = 347 + first.X * (CellWidth + 1) + 1, y = 187 + first.Y * (CellHeight + 1) + 1;
    f.Draw(now + 150);  // the pulse is at its height: sin(1.5) x 120 + 125
    const std::array<int, 3> red = f.At(x, y);
    EXPECT_GT(red[0], red[1] + 100);
    f.Draw(now + 3000);
    EXPECT_EQ(f.LitCount(), 5);
    f.Draw(now + 3001);
    EXPECT_EQ(f.LitCount(), 0);
    EXPECT_FALSE(g.SafeWrongAt.IsSet());
    EXPECT_EQ(f.At(x, y), (std::array<int, 3>{60, 60, 60}));
    f.Cell(first).Lit = true;
    f.Draw(now + 3002);
    const std::array<int, 3> white = f.At(x, y);
    EXPECT_GT(white[0], 60);
    EXPECT_EQ(white[0], white[2]);
  }
}

// A solve whose flash began on the tick 0 read as none: the door never opened.
TEST(TGame_CheckSafeComplete, TheWordOpensTheDoor) {
  for (const plat::Tick now : StampedAroundTheWrap(1000)) {
    SCOPED_TRACE(now.Ms());
    SafeFixture f("[HELLO]");
    TGame& g = f.Game;
    g.CreatePicturesForSafe_s3_8();
    f.Shell.Frame = now;
    f.LightPath(5);
    g.CheckSafeComplete();
    EXPECT_EQ(g.SafeSolvedAt, now + 1000);
    EXPECT_FALSE(g.SafeWrongAt.IsSet());
    const TLevelItem& safe = f.Entry(f.S3_8_2, "Pict_S3_8_Safe");
    EXPECT_EQ(safe.Visible + safe.Enable, 0);
    EXPECT_EQ(g.SafeRedrawAt, now + 4500);
    EXPECT_EQ(f.SoundEvents(), (std::vector<std::string>{"Quest1_OSStarted", "Quest1_OpenSafe"}));
    EXPECT_EQ(f.Sound.Effects[1].Due, now + 4500);
    EXPECT_EQ(g.SequenceStep, 2220);
    EXPECT_EQ(g.SequenceDue, now + 4500);
    const TZanParticleEffect* open = f.Effects.GetEffectFromList("efs3_8_2_OpenSafe.xml", "Game2_s3_8_2");
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->StartTime.Ms(), (now + 1000).Ms());
    EXPECT_EQ(open->X, -5);
    EXPECT_EQ(open->Y, -22);
    f.Draw(now + 2000);
    EXPECT_EQ(g.Item_s3_8_DoorOpenVisible, 0);
    f.Draw(now + 2001);
    EXPECT_EQ(g.Item_s3_8_DoorOpenVisible, 1);
  }
}

// The grid of letters in the dark with the word's first two letters lit, and the whole word lit
// and taken, green at the height of its pulse.
TEST(TGame_DrawSafe_s3_8, GoldenFramesDarkAndGreen) {
  SafeFixture f("[HELLO]");
  TGame& g = f.Game;
  {
    TRandSeedScope seed(7);
    g.CreatePicturesForSafe_s3_8();
  }
  const plat::Tick now = f.Shell.Frame;
  TempDir out;
  f.LightPath(2);
  f.Draw(now);
  ExpectSurfaceGolden(f.Surfaces, "T", "safe_dark.png", out);
  f.LightPath(5);
  g.CheckSafeComplete();
  f.Draw(now + 1150);
  ExpectSurfaceGolden(f.Surfaces, "T", "safe_green.png", out);
}

TEST(TGame_HintIn_s3_8, LightsTheNextTwoLettersAndClearsTheRest) {
  SafeFixture f("[HELLO]");
  TGame& g = f.Game;
  g.CreatePicturesForSafe_s3_8();
  f.Cell(f.OffPath()).Lit = true;
  g.HintIn_s3_8();
  EXPECT_FALSE(f.Cell(f.OffPath()).Lit);
  EXPECT_EQ(f.LitCount(), 2);
  EXPECT_TRUE(f.Cell(g.SafePath[0]).Lit);
  EXPECT_TRUE(f.Cell(g.SafePath[1]).Lit);
  EXPECT_FALSE(g.SafeSolvedAt.IsSet());
  f.Cell(g.SafePath[1]).Lit = false;
  f.Cell(g.SafePath[2]).Lit = true;
  f.Cell(g.SafePath[3]).Lit = true;
  f.Cell(g.SafePath[4]).Lit = true;
  g.HintIn_s3_8();
  EXPECT_EQ(f.LitCount(), 5);
  EXPECT_EQ(g.SafeSolvedAt, plat::Tick(f.Shell.Frame + 1000));
  // With the whole word lit, the hint only clears the others and judges nothing.
  g.SafeSolvedAt = {};
  f.Cell(f.OffPath()).Lit = true;
  g.HintIn_s3_8();
  EXPECT_EQ(f.LitCount(), 5);
  EXPECT_FALSE(g.SafeSolvedAt.IsSet());
}
