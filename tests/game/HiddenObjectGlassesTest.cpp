#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Random.h"
#include "core/TextConv.h"
#include "effects/ZanFXPath.h"
#include "game/MainGame.h"
#include "interface/ZanResourceStrings.h"
#include "support/FrameGolden.h"
#include "support/HiddenObjectFrame.h"
#include "support/HiddenObjectPlayFixture.h"
#include "support/TempDir.h"

namespace {


// "t1_ho" with its two 48 x 48 discs prepared as the first entry prepares them (disc 1 at home
// (100, 380), disc 2 at (420, 60)), the glasses mask open nowhere and "RSValues" for the counts.
class GlassesWorld : public HiddenObjectPlayFixture {
public:
  enum : int32_t { Disc1, Disc2 };

  GlassesWorld() {
    Surfaces.CreateSurface("HOShadow", 800, 600, "", 0, true, 255);
    for (TMiniGameKontur& piece : Game.HOFindList) {
      Shell.LoadSurfFromFileOrFileFolder(piece.FileName, "");
      piece.Width = piece.Height = 48;
      piece.FrameWidth = piece.FrameHeight = 80;
      TPoint centre;
      Surfaces.GetCenterMass(piece.FileName, centre);
      piece.CentreX = centre.X, piece.CentreY = centre.Y;
      piece.FramePicture = "F" + piece.FileName, piece.BackPicture = "F0" + piece.FileName;
      piece.EffectName = "E" + piece.FileName, piece.BackEffectName = "E0" + piece.FileName;
      piece.X = piece.Y = 1000;
    }
    AddStrings("RSValues", "KonturComplete: 0\r\nKonturAll: 0");
  }

  TMiniGameKontur& Piece(int32_t index) { return Game.HOFindList.at(static_cast<size_t>(index)); }

  // The piece on show at (x, y) with its effects, as a switch to the glasses leaves it.
  void ShowAt(int32_t index, int32_t x, int32_t y) {
    TMiniGameKontur& piece = Piece(index);
    piece.Shown = true, piece.X = x, piece.Y = y;
    Game.AddKonturEffects(piece, T, T);
  }

  void GlassesOn() { Game.HOMode = 1, Game.HONextMode = 1; }

  // Picks the piece up by its middle, moves it by (dx, dy) from home as the pointer would, and
  // clicks again.
  void DragHome(int32_t index, int32_t dx, int32_t dy, plat::Tick tick = T) {
    TMiniGameKontur& piece = Piece(index);
    ClickAt({piece.X + 24, piece.Y + 24}, tick);
    piece.X = piece.HomeX + dx, piece.Y = piece.HomeY + dy;
    ClickAt({piece.X + Game.DragOffsetX, piece.Y + Game.DragOffsetY}, tick);
  }

  uint8_t MaskAlpha(int32_t x, int32_t y) { return Game.GetAlphaFromSurf("HOShadow", x, y); }

  std::string Count(const char* key) const {
    const auto* values = dynamic_cast<const TZanResourceStrings*>(Interface.GetObjectByName("RSValues"));
    return Utf16ToUtf8(values->GetString(key));
  }

  std::string Resource(const std::string& name, const std::string& list) const {
    const TZanParticleEffect* effect = Instance(name, list);
    return effect != nullptr ? effect->GetParticleSystem(0)->Resource : "";
  }
};

}  // namespace

// Putting the glasses on starts a 1000 ms switch under a tinted snapshot of the frame; taking
// them off ends the mode at once and takes the pieces' effects away.
TEST(TGame_ChangeHORezim, SwitchesUnderATintedSnapshot) {
  GlassesWorld f;
  f.Surfaces.DeleteSurface("MemorySurface");
  f.Surfaces.CreateSurface("MemorySurface", 800, 600, "", 0, false, 0);
  std::vector<uint8_t>& pixels = f.Surfaces.FindSurface("MemorySurface")->Pixels;
  for (size_t i = 0; i < pixels.size(); i += 3) pixels[i] = 200, pixels[i + 1] = 100, pixels[i + 2] = 50;
  const std::vector<uint8_t> frame = f.Pixels("MemorySurface");
  f.Piece(GlassesWorld::Disc2).Placed = true;
  f.ShowAt(GlassesWorld::Disc1, 300, 200);
  f.Game.ChangeHORezim();

  EXPECT_EQ(f.Game.HONextMode, 1);
  EXPECT_EQ(f.Game.HOMode, 0);
  EXPECT_EQ(f.Game.GlassesSwitchEnd, plat::Tick(T + 1000));
  EXPECT_EQ(f.Count("KonturComplete"), "1");
  EXPECT_EQ(f.Count("KonturAll"), "2");
  const TZanParticleEffect* on = f.Instance("efTakeOnGlasses.xml", "Game2_t1_ho");
  ASSERT_NE(on, nullptr);
  EXPECT_EQ(on->StartTime.Ms(), T.Ms());
  EXPECT_EQ(f.Resource("efTakeOnGlasses.xml", "Game2_t1_ho"), "MemorySurfaceTemp");
  EXPECT_EQ(f.Pixels("MemorySurface"), frame);
  // Sepia off the grid lines: s = 350 gives (109, 94, 67); row 0 lies on a line.
  const TZanSurface& snapshot = *f.Surfaces.FindSurface("MemorySurfaceTemp");
  const auto pixel = [&](int32_t x, int32_t y) {
    const uint8_t* p = &snapshot.Pixels[static_cast<size_t>(y * snapshot.RowBytes() + x * 3)];
    return std::vector<uint8_t>{p[0], p[1], p[2]};
  };
  EXPECT_EQ(pixel(5, 5), (std::vector<uint8_t>{109, 94, 67}));
  EXPECT_EQ(pixel(5, 0), (std::vector<uint8_t>{200, 100, 50}));
  ASSERT_FALSE(f.Sound.Effects.empty());
  EXPECT_EQ(f.Sound.Effects.back().Event, "ShitchToPuzzleMode");
  EXPECT_NE(f.Instance("EhoDisc1.png", "Game2_t1_ho"), nullptr);

  // Off again, once the switch is over.
  f.At(T + 1001);
  f.Game.TickMiniGame(T + 1001);
  EXPECT_EQ(f.Game.HOMode, 1);
  f.Game.ChangeHORezim();
  EXPECT_EQ(f.Game.HOMode, 0);
  EXPECT_EQ(f.Game.HONextMode, 0);
  EXPECT_EQ(f.Game.GlassesSwitchEnd, plat::Tick(T + 2001));
  EXPECT_EQ(f.Instance("EhoDisc1.png", "Game2_t1_ho"), nullptr);
  EXPECT_EQ(f.Instance("E0hoDisc1.png", "Game2_t1_ho"), nullptr);
  EXPECT_EQ(f.Widget("WGame_TFGlasses", "Visible"), "False");
  EXPECT_EQ(f.Widget("WGame_TFGlassesSmall", "Visible"), "True");
  EXPECT_EQ(f.Resource("efTakeOffGlasses.xml", "Game2_t1_ho"), "MemorySurfaceTemp");
}

// With the glasses on, a click on a shown piece's opaque part hangs it on the pointer by its
// centre of mass; a click on its clear corner goes on to the finding. Taking a piece up is an
// act of the press: the second press of a double click used to drop it again at once.
TEST(TGame_MouseDownInMiniGame, GlassesPickAPieceUpByItsOpaquePart) {
  GlassesWorld f;
  f.GlassesOn();
  f.ShowAt(GlassesWorld::Disc1, 300, 200);
  f.ClickAt({301, 201});
  EXPECT_EQ(f.Game.HOSelected, -1);
  EXPECT_EQ(f.Game.ClickTimes.size(), 1u);
  EXPECT_FALSE(f.Game.PressActed);
  f.ClickAt({324, 224});
  EXPECT_EQ(f.Game.HOSelected, GlassesWorld::Disc1);
  EXPECT_TRUE(f.Game.PressActed);
  EXPECT_EQ(f.Game.DragOffsetX, f.Piece(GlassesWorld::Disc1).CentreX);
  EXPECT_EQ(f.Game.DragOffsetY, f.Piece(GlassesWorld::Disc1).CentreY);
  EXPECT_EQ(f.Game.ClickTimes.size(), 1u);
}

// A piece dropped 20 pixels or more from home stays where it was dropped; closer, it is placed:
// cut out of the mask, flashed, and the next piece comes flying in, its effects 1100 ms later.
// Either is an act of the press: a double click's second press used to take the dropped piece
// up again, or fall through the placed one to a find or a miss.
TEST(TGame_MouseDownInMiniGame, APieceDroppedNearHomeIsPlaced) {
  struct Case {
    int32_t Dx, Dy;
    bool Placed;
  };
  for (const Case& c : {Case{14, 14, false}, Case{13, 14, true}, Case{0, 0, true}, Case{-20, 0, false}}) {
    SCOPED_TRACE(std::to_string(c.Dx) + "," + std::to_string(c.Dy));
    GlassesWorld f;
    f.GlassesOn();
    f.ShowAt(GlassesWorld::Disc1, 300, 200);
    // The vase's middle lies over the disc's home, the key's too but it is locked, the lamp's not.
    f.Layer(GlassesWorld::VaseLayer).Left = 118, f.Layer(GlassesWorld::VaseLayer).Top = 398;
    f.Layer(GlassesWorld::Key).Left = 115, f.Layer(GlassesWorld::Key).Top = 395;
    f.DragHome(GlassesWorld::Disc1, c.Dx, c.Dy);
    const TMiniGameKontur& disc = f.Piece(GlassesWorld::Disc1);
    EXPECT_EQ(f.Game.HOSelected, -1);
    EXPECT_EQ(disc.Placed, c.Placed);
    EXPECT_EQ(disc.Shown, !c.Placed);
    EXPECT_EQ(disc.X, c.Placed ? 100 : 100 + c.Dx);
    EXPECT_EQ(f.MaskAlpha(124, 404), c.Placed ? 0 : 255);
    EXPECT_EQ(f.MaskAlpha(101, 381), 255);  // the disc's clear corner
    EXPECT_EQ(f.Game.HOPlaced, c.Placed ? 1 : 0);
    EXPECT_EQ(f.Instance("EhoDisc1.png", "Game2_t1_ho") == nullptr, c.Placed);
    EXPECT_EQ(f.Game.ClickTimes.size(), 0u);
    EXPECT_TRUE(f.Game.PressActed);
    if (!c.Placed) continue;
    EXPECT_EQ(f.Count("KonturComplete"), "1");
    EXPECT_EQ(f.Instance("E0hoDisc1.png", "Game2_t1_ho"), nullptr);
    const TZanParticleEffect* flash = f.Instance("EhoDisc1.pngP", "Game2_t1_ho");
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(flash->X, 124);
    EXPECT_EQ(flash->Y, 404);
    EXPECT_EQ(f.Resource("EhoDisc1.pngP", "Game2_t1_ho"), "hoDisc1.png");
    EXPECT_EQ(f.Sound.Effects.back().Event, "PlaceContour");

    const TMiniGameKontur& next = f.Piece(GlassesWorld::Disc2);
    EXPECT_TRUE(next.Shown);
    EXPECT_GE(next.X, 20);
    EXPECT_LT(next.X, 20 + 780 - 48);
    EXPECT_GE(next.Y, 20);
    EXPECT_LT(next.Y, 20 + 500 - 48);
    TZanParticleEffect* appear = f.Effects.GetEffectFromList("EhoDisc2.pngN", "Game2_t1_ho");
    ASSERT_NE(appear, nullptr);
    EXPECT_EQ(f.Resource("EhoDisc2.pngN", "Game2_t1_ho"), "FhoDisc2.png");
    const std::string end = "(" + std::to_string(static_cast<int32_t>(std::nearbyint((next.X + 24 - 384) * 0.9 + 400))) +
                            "," + std::to_string(static_cast<int32_t>(std::nearbyint((next.Y + 24 + 16) * 0.9))) + ")";
    TZanPiecewiseFunc expected;
    expected.SetScript("Path  (400,0) --\"1\" " + end + "; Ending Stop " + end + ";");
    const auto* path = dynamic_cast<TZanPiecewiseFunc*>(appear->GetFunction(appear->IndexOfFunction("FPath")));
    ASSERT_NE(path, nullptr);
    for (uint32_t t : {0u, 500u, 1000u, 3000u}) EXPECT_EQ(path->GetValue(t, false), expected.GetValue(t, false)) << t;
    for (const char* name : {"EhoDisc2.png", "E0hoDisc2.png"}) {
      const TZanParticleEffect* effect = f.Instance(name, "Game2_t1_ho");
      ASSERT_NE(effect, nullptr) << name;
      EXPECT_EQ(effect->StartTime.Ms(), (T + 1100).Ms()) << name;
      EXPECT_EQ(effect->X, next.X + 24 + 16) << name;
    }
    // Only open objects whose middle the piece uncovered get sparkles.
    EXPECT_EQ(f.Layer(GlassesWorld::VaseLayer).Sparkles.size(), 1u);
    EXPECT_TRUE(f.Layer(GlassesWorld::Key).Sparkles.empty());
    EXPECT_TRUE(f.Layer(GlassesWorld::Lamp).Sparkles.empty());
    EXPECT_FALSE(f.Game.HOGlassesAt.IsSet());
  }
}

// A piece dropped on another piece's home, placed or not, or on another piece on show used to
// lie over it, and what lay under was gone until the piece was moved again. It is dropped all
// the same, at the nearest place where it covers none of them; a drop clear of them stays put.
TEST(TGame_MouseDownInMiniGame, APieceDroppedOverAnotherIsLaidBesideIt) {
  struct Case {
    const char* Name;
    bool OtherPlaced;
    bool OtherShown;
    TPoint Drop;
    int32_t Moved;  // how far the piece is laid from where it was dropped
  };
  const Case cases[] = {{"on the other's home", false, false, {430, 70}, 38},
                        {"on the other placed", true, false, {410, 50}, 38},
                        {"on the other on show", false, true, {610, 330}, 38},
                        {"beside them", false, true, {300, 200}, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    GlassesWorld f;
    f.GlassesOn();
    TMiniGameKontur& other = f.Piece(GlassesWorld::Disc2);
    other.Placed = c.OtherPlaced;
    if (c.OtherPlaced) other.X = other.HomeX, other.Y = other.HomeY;
    if (c.OtherShown) f.ShowAt(GlassesWorld::Disc2, 600, 320);
    f.ShowAt(GlassesWorld::Disc1, 200, 200);
    TMiniGameKontur& piece = f.Piece(GlassesWorld::Disc1);
    f.ClickAt({224, 224});
    ASSERT_EQ(f.Game.HOSelected, GlassesWorld::Disc1);
    piece.X = c.Drop.X, piece.Y = c.Drop.Y;
    f.ClickAt({piece.X + f.Game.DragOffsetX, piece.Y + f.Game.DragOffsetY});

    EXPECT_EQ(f.Game.HOSelected, -1);
    EXPECT_FALSE(piece.Placed);
    EXPECT_TRUE(piece.Shown);
    const auto apart = [&](TPoint at) {
      return piece.X >= at.X + 48 || at.X >= piece.X + 48 || piece.Y >= at.Y + 48 || at.Y >= piece.Y + 48;
    };
    EXPECT_TRUE(apart({other.HomeX, other.HomeY})) << piece.X << "," << piece.Y;
    EXPECT_TRUE(apart({other.X, other.Y})) << piece.X << "," << piece.Y;
    EXPECT_EQ(Distance({piece.X, piece.Y}, c.Drop), c.Moved) << piece.X << "," << piece.Y;
    // Its outline and background go with it.
    for (const char* name : {"EhoDisc1.png", "E0hoDisc1.png"}) {
      const TZanParticleEffect* effect = f.Instance(name, "Game2_t1_ho");
      ASSERT_NE(effect, nullptr) << name;
      EXPECT_EQ(effect->X, piece.X + 24 + 16) << name;
      EXPECT_EQ(effect->Y, piece.Y + 24 + 16) << name;
    }
  }
}

// The last piece placed by hand takes the glasses off 1500 ms later, and the small glasses
// button does not come back.
TEST(TGame_MouseDownInMiniGame, TheLastPiecePlacedTakesTheGlassesOff) {
  GlassesWorld f;
  f.GlassesOn();
  f.Piece(GlassesWorld::Disc2).Placed = true;
  f.Game.HOPlaced = 1, f.Game.HONeeded = 2;
  f.ShowAt(GlassesWorld::Disc1, 300, 200);
  f.DragHome(GlassesWorld::Disc1, 3, 4);
  EXPECT_EQ(f.Game.HOGlassesAt, plat::Tick(T + 1500));
  EXPECT_EQ(f.Effects.GetEffectFromList("EhoDisc2.pngN", "Game2_t1_ho"), nullptr);
  for (const plat::Tick now : {T + 1500, T + 1501, T + 2501, T + 2502}) {
    f.At(now);
    f.Game.TickMiniGame(now);
  }
  EXPECT_EQ(f.Game.HOMode, 0);
  EXPECT_FALSE(f.Game.GlassesSwitchEnd.IsSet());
  EXPECT_EQ(f.Widget("WGame_TFGlassesSmall", "Visible"), "False");
}

// A find over a piece not yet placed places it, unless another open object still to find lies
// over it too; a locked or already found one does not hold it back.
TEST(TGame_CheckCompleteKontur, AFindPlacesThePieceUnderIt) {
  struct Case {
    const char* Name;
    bool LampOver;
    bool LampLocked;
    bool LampFound;
    bool Placed;
  };
  const Case cases[] = {{"alone", false, false, false, true},
                        {"another open object over it", true, false, false, false},
                        {"a locked object over it", true, true, false, true},
                        {"a found object over it", true, false, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    GlassesWorld f;
    f.Piece(GlassesWorld::Disc1).Shown = true;
    f.Game.HONeeded = 2;
    f.Layer(GlassesWorld::VaseLayer).Left = 118, f.Layer(GlassesWorld::VaseLayer).Top = 398;
    TMiniGamePict& lamp = f.Layer(GlassesWorld::Lamp);
    if (c.LampOver) lamp.Left = 130, lamp.Top = 410;  // its middle over the disc, away from the click
    lamp.Findable = !c.LampLocked;
    if (c.LampFound) lamp.FlightStart = T + -100, lamp.Flying = true;
    f.ClickAt({124, 404});
    const TMiniGameKontur& disc = f.Piece(GlassesWorld::Disc1);
    EXPECT_EQ(f.Layer(GlassesWorld::VaseLayer).FlightStart, plat::Tick(T + 600));
    EXPECT_EQ(disc.Placed, c.Placed);
    EXPECT_EQ(disc.X, c.Placed ? 100 : 1000);
    EXPECT_EQ(f.MaskAlpha(124, 404), c.Placed ? 0 : 255);
    EXPECT_EQ(f.Game.HOSelected, -1);
    // The other piece comes out in the shown one's stead, its effects only with the glasses.
    EXPECT_EQ(f.Piece(GlassesWorld::Disc2).Shown, c.Placed);
    EXPECT_EQ(f.Instance("EhoDisc2.png", "Game2_t1_ho"), nullptr);
  }
}

// The last piece placed by a find hides the small glasses; the count comes from the find itself.
TEST(TGame_CheckCompleteKontur, TheLastPieceHidesTheSmallGlasses) {
  GlassesWorld f;
  f.Piece(GlassesWorld::Disc2).Placed = true;
  f.Game.HOPlaced = 1, f.Game.HONeeded = 2;
  f.Layer(GlassesWorld::VaseLayer).Left = 118, f.Layer(GlassesWorld::VaseLayer).Top = 398;
  f.Interface.SetObjectProperty("WGame_TFGlassesSmall", "Visible", "True");
  f.ClickAt({124, 404});
  EXPECT_TRUE(f.Piece(GlassesWorld::Disc1).Placed);
  EXPECT_EQ(f.Game.HOPlaced, 2);
  EXPECT_EQ(f.Widget("WGame_TFGlassesSmall", "Visible"), "False");
}

// One sparkle per 200 pixels of the picture, at least one, the first at its middle; every
// sparkle draws its two numbers and its start, so seeded runs stay aligned.
TEST(TGame_GenerateStartOnItemInHO, SparklesCoverThePicture) {
  struct Case {
    int32_t Width, Height;
    size_t Count;
  };
  for (const Case& c : {Case{10, 10, 1}, Case{40, 30, 6}, Case{0, 0, 1}}) {
    SCOPED_TRACE(std::to_string(c.Width) + " x " + std::to_string(c.Height));
    GlassesWorld f;
    TMiniGamePict& key = f.Layer(GlassesWorld::Key);  // at (400, 300)
    key.PictureWidth = c.Width, key.PictureHeight = c.Height;
    SetRandSeed(77);
    f.Game.GenerateStartOnItemInHO(GlassesWorld::Key);
    const uint32_t after = GetRandSeed();
    SetRandSeed(77);
    for (size_t k = 0; k < 3 * c.Count; ++k) Random(100);
    EXPECT_EQ(after, GetRandSeed());
    ASSERT_EQ(key.Sparkles.size(), c.Count);
    EXPECT_EQ(key.Sparkles[0].X, 400 + c.Width / 2);
    EXPECT_EQ(key.Sparkles[0].Y, 300 + c.Height / 2);
    for (size_t k = 0; k < c.Count; ++k) {
      const THOSparkle& sparkle = key.Sparkles[k];
      EXPECT_EQ(sparkle.Name, "StarOnHOItem_3_" + std::to_string(k));
      EXPECT_GE(sparkle.X, 400);
      EXPECT_LE(sparkle.X, 400 + std::max(c.Width - 1, 0));
      const TZanParticleEffect* effect = f.Instance(sparkle.Name, "Game15_t1_ho");
      ASSERT_NE(effect, nullptr);
      const int32_t since = plat::TimeSince(plat::Tick(T), effect->StartTime);
      EXPECT_GE(since, 0);
      EXPECT_LT(since, 5000);
      EXPECT_EQ(effect->X, sparkle.X);
    }
  }
}

// A layer's sparkles and the pieces' outlines started on small absolute ticks, which lie ahead of
// the clock for half its range: while it read past 2^31 they never ran.
TEST(TGame_GenerateStartOnItemInHO, SparklesAndOutlinesRunWhateverTheClockReads) {
  for (const plat::Tick now : {T, plat::Tick(0x90000000u), plat::Tick(0xFFFFFFF0u)}) {
    SCOPED_TRACE(now.Ms());
    GlassesWorld f;
    f.At(now);
    f.Game.GenerateStartOnItemInHO(GlassesWorld::Key);
    f.Piece(GlassesWorld::Disc1).Shown = true;
    f.Game.HONextMode = 1;
    f.Game.CompleteGlassesSwitch();
    const plat::Tick next = now + 16;
    for (const auto& [name, list] : {std::pair{"StarOnHOItem_3_0", "Game15_t1_ho"}, {"EhoDisc1.png", "Game2_t1_ho"},
                                     {"E0hoDisc1.png", "Game2_t1_ho"}}) {
      SCOPED_TRACE(name);
      f.Effects.UpdateEffectList(list, next);
      const TZanParticleEffect* effect = f.Instance(name, list);
      ASSERT_NE(effect, nullptr);
      EXPECT_EQ(effect->CurrentTime.Ms(), next.Ms());
    }
  }
}

// Pieces come out among those neither shown nor placed; one too large for the play area goes
// to its edge, its numbers drawn all the same.
TEST(TGame_GetRandomBlurUnderMouse, PicksAPieceStillHidden) {
  GlassesWorld f;
  f.Piece(GlassesWorld::Disc1).Shown = true;
  EXPECT_EQ(f.Game.GetRandomBlurUnderMouse(), GlassesWorld::Disc2);
  f.Piece(GlassesWorld::Disc2).Placed = true;
  EXPECT_EQ(f.Game.GetRandomBlurUnderMouse(), -1);

  TMiniGameKontur wide;
  wide.Width = 800, wide.Height = 40;
  // The discs' homes below the play area, out of its way: here the draw is what counts.
  f.Piece(GlassesWorld::Disc1).HomeY = f.Piece(GlassesWorld::Disc2).HomeY = 540;
  SetRandSeed(5);
  f.Game.PlacePieceAtRandom(wide);
  const uint32_t after = GetRandSeed();
  SetRandSeed(5);
  const int32_t y = Random(460) + 20;
  Random(1);
  EXPECT_EQ(GetRandSeed(), after);
  EXPECT_EQ(wide.X, 20);
  EXPECT_EQ(wide.Y, y);
}

// A piece came out at a random place that could lie over another piece's home or over the other
// piece on show, hiding it.
TEST(TGame_GetRandomBlurUnderMouse, APieceComesOutClearOfTheOthers) {
  GlassesWorld f;
  TMiniGameKontur& shown = f.Piece(GlassesWorld::Disc1);
  shown.Shown = true, shown.X = 380, shown.Y = 260;
  TMiniGameKontur& piece = f.Piece(GlassesWorld::Disc2);
  for (uint32_t seed = 1; seed <= 300; ++seed) {
    SCOPED_TRACE(seed);
    SetRandSeed(seed);
    f.Game.PlacePieceAtRandom(piece);
    const auto apart = [&](int32_t x, int32_t y) {
      return piece.X >= x + 48 || x >= piece.X + 48 || piece.Y >= y + 48 || y >= piece.Y + 48;
    };
    ASSERT_TRUE(apart(shown.X, shown.Y) && apart(shown.HomeX, shown.HomeY)) << piece.X << "," << piece.Y;
    ASSERT_GE(piece.X, 0);
    ASSERT_LE(piece.X + 48, 800);
    ASSERT_GE(piece.Y, 0);
    ASSERT_LE(piece.Y + 48, 530);
  }
}

TEST(TGame_DrawPlus, AGreenPlusInABlackRim) {
  GlassesWorld f;
  f.Surfaces.CreateSurface("Target", 100, 100, "", 0, false, 0);
  f.Surfaces.FillSurfaceByValue("Target", 255);
  f.Game.DrawPlus("Target", {50, 50});
  const TZanSurface& target = *f.Surfaces.FindSurface("Target");
  const auto colour = [&](int32_t x, int32_t y) {
    const uint8_t* p = &target.Pixels[static_cast<size_t>(y * target.RowBytes() + x * 3)];
    return std::vector<uint8_t>{p[0], p[1], p[2]};
  };
  for (const TPoint at : {TPoint{50, 50}, TPoint{42, 49}, TPoint{49, 42}}) {
    const std::vector<uint8_t> c = colour(at.X, at.Y);
    EXPECT_TRUE(c[0] == 0 && c[1] >= 127 && c[2] == 0) << at.X << "," << at.Y;
  }
  for (const TPoint at : {TPoint{41, 50}, TPoint{50, 41}, TPoint{47, 47}})
    EXPECT_EQ(colour(at.X, at.Y), (std::vector<uint8_t>{0, 0, 0})) << at.X << "," << at.Y;
  for (const TPoint at : {TPoint{40, 50}, TPoint{45, 45}, TPoint{50, 40}})
    EXPECT_EQ(colour(at.X, at.Y), (std::vector<uint8_t>{255, 255, 255})) << at.X << "," << at.Y;
}

// Glasses taken off by the player while the last find was taking them off stay off.
TEST(TGame_TickMiniGame, GlassesTakenOffByHandAfterTheLastFindStayOff) {
  GlassesWorld f;
  f.GlassesOn();
  f.FindAllBut(GlassesWorld::VaseLayer);
  f.Layer(GlassesWorld::VaseLayer).Sparkles = {{"StarOnHOItem_4_0", 506, 106}};
  f.ClickAt({506, 106});
  EXPECT_EQ(f.Game.HOGlassesAt, plat::Tick(T + 500));
  f.At(T + 100);
  f.Game.ChangeHORezim();  // the close button
  for (plat::Tick now = T + 100; plat::TimeSince(now, T + 1600) <= 0; now += 100) {
    f.At(now);
    f.Game.TickMiniGame(now);
  }
  EXPECT_EQ(f.Game.HOMode, 0);
  EXPECT_EQ(f.Game.HONextMode, 0);
  EXPECT_FALSE(f.Game.GlassesSwitchEnd.IsSet());
  EXPECT_FALSE(f.Game.HOGlassesAt.IsSet());
}

// The frame with the glasses on: the first disc placed at home, cut out of the mask, so the
// sepia tone leaves it; the second, come in by its path, picked up and carried off under the drag
// sign. The pieces' effects show their one particle, a small white square, where they run.
TEST(TGame_DrawPlus, GoldenFrameOfTheGlassesWithAPiecePlacedAndOneDragged) {
  GlassesWorld f;
  hidden_object_frame::ReadyToDraw(f);
  f.Surfaces.CreateSurface("tSpark.png", 6, 6, "", 0, true, 255);
  f.Surfaces.FillSurfaceByValue("tSpark.png", 240);
  f.Surfaces.FillSurfaceByValue("HOShadow", 0);
  f.GlassesOn();
  f.ShowAt(GlassesWorld::Disc1, 300, 200);
  {
    TRandSeedScope seed(5);
    f.DragHome(GlassesWorld::Disc1, 0, 0);
  }
  ASSERT_TRUE(f.Piece(GlassesWorld::Disc1).Placed);
  TMiniGameKontur& next = f.Piece(GlassesWorld::Disc2);
  f.ClickAt({next.X + 24, next.Y + 24}, T + 2000);
  ASSERT_EQ(f.Game.HOSelected, GlassesWorld::Disc2);
  f.Pointer = {f.Pointer.X + 90, f.Pointer.Y + 60};
  f.Game.MouseMoveInMiniGame();
  hidden_object_frame::Compose(f);
  f.Game.DrawPlus(scene_frame::Frame, {next.X + next.CentreX, next.Y + next.CentreY});
  TempDir out;
  ExpectSurfaceGolden(f.Surfaces, scene_frame::Frame, "ho_glasses_placed_dragged.png", out);
}
