/*
 * Tests the per-frame side of the hidden-object game: the due times in TickMiniGame, glasses
 * switching, old clicks and queued goal updates, and the two passes of DrawMiniGamePictures (0
 * base, 1 overlay), checked pixel by pixel on an 800x600 surface named "Target". The fixture loads
 * the sets, fills the HO goal list, sets the goal panel open at its open top and loads the overlay
 * pictures. At moves the shell frame and the clock together. Click sets up a layer the way finding
 * it does, and Overlay repaints the target white before drawing pass 1.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/TextConv.h"
#include "core/ZanLogEngine.h"
#include "game/MainGame.h"
#include "interface/ZanLabel.h"
#include "support/HiddenObjectFixture.h"

namespace {


class HiddenObjectFrame : public ::testing::Test, public HiddenObjectFixture {
public:
  HiddenObjectFrame() {
    LoadSets();
    Game.CurrentScene = HO;
    // Filling the goal list gives each layer the TargetX, TargetY and GoalTextWidth that Click and
    // the strike-through checks use.
    Game.FillGoalForItemsHO(HO);
    Game.HOPanelTop = Game.HOPanelOpenTop;
    Game.HOPanelOpen = 1;
    Surfaces.CreateSurface("Target", 800, 600, "", 0, false, 0);
    for (const char* picture : {"HOQuestItemIcon.png", "Line_crossout.png"}) Shell.LoadSurfFromFileOrFileFolder(picture, "");
  }

  // Setting both keeps code that reads the shell frame and code that reads the clock on the same
  // tick.
  void At(plat::Tick tick) {
    Shell.Frame = tick;
    Clock.SetTick(tick);
  }

  // What a click at tick does to a layer without group, as finding it does.
  void Click(int32_t index, plat::Tick tick) {
    TMiniGamePict& layer = Layer(index);
    // A layer with its own fly picture starts its flight centred on itself, at Left +
    // PictureWidth/2 - FlyWidth/2. A layer without one starts from its own top-left. Either way
    // the flight ends centred on the goal's target.
    const bool ownFly = layer.FlyPicture != layer.FileName;
    layer.FromX = ownFly ? layer.Left + layer.PictureWidth / 2 - layer.FlyWidth / 2 : layer.Left;
    layer.FromY = ownFly ? layer.Top + layer.PictureHeight / 2 - layer.FlyHeight / 2 : layer.Top;
    layer.ToX = layer.TargetX - layer.FlyWidth / 2, layer.ToY = layer.TargetY - layer.FlyHeight / 2;
    layer.Flying = true;
    // The timeline after a click: the layer starts flying at +600, the strike-through begins at
    // +1100 and the flight ends at +2100.
    layer.FlightStart = layer.ShowFrom = plat::Tick(tick + 600);
    layer.FlightEnd = plat::Tick(tick + 2100);
    layer.CrossOutStart = plat::Tick(tick + 1100);
  }

  // The red, green and blue of one pixel of the surface.
  std::vector<uint8_t> Colour(const std::string& surface, int32_t x, int32_t y) const {
    const TZanSurface& s = *Surfaces.FindSurface(surface);
    // Pixels are stored as 3 bytes each, rows RowBytes apart, so the index is y * RowBytes + x *
    // 3.
    const auto at = static_cast<size_t>(y * s.RowBytes() + x * 3);
    return {s.Pixels[at], s.Pixels[at + 1], s.Pixels[at + 2]};
  }

  // How many pixels of the row are not white, from x on.
  int32_t DarkRun(int32_t x, int32_t y) const {
    int32_t n = 0;
    while (x + n < 800 && Colour("Target", x + n, y)[0] != 255) ++n;
    return n;
  }

  void Overlay(plat::Tick tick) {
    At(tick);
    // A white background makes every drawn pixel show as non-white.
    Surfaces.FillSurfaceByValue("Target", 255);
    Game.DrawMiniGamePictures("Target", 1);
  }

  std::string GoalAlpha(int32_t slot) const { return Widget("WGame_TFTools_TFHOItems_L" + std::to_string(slot), "Alpha"); }
};

const std::vector<uint8_t> WhitePixel = {255, 255, 255};

}  // namespace

// The due times are set at T and probed at T-1, T and T+1. They fire only at T+1: firing clears
// them to 0, marks scene HO complete and switches HOMode to HONextMode.
TEST_F(HiddenObjectFrame, DueTimesFireStrictlyAfterTheirTick) {
  for (const int32_t offset : {-1, 0, 1}) {
    SCOPED_TRACE(offset);
    LogCapture log;
    Game.HOCompleteAt = plat::Tick(T);
    Game.GlassesSwitchEnd = plat::Tick(T);
    Game.HONextMode = 1;
    Game.HOMode = 0;
    At(T + offset);
    Game.TickMiniGame(T + offset);
    const bool fired = offset > 0;
    EXPECT_EQ(Game.HOCompleteAt, plat::DueTick::FromStored(fired ? 0u : T.Ms()));
    EXPECT_EQ(Game.Scenes[static_cast<size_t>(HO)].Complete, fired ? 1 : 0);
    EXPECT_EQ(Game.GlassesSwitchEnd, plat::DueTick::FromStored(fired ? 0u : T.Ms()));
    EXPECT_EQ(Game.HOMode, fired ? 1 : 0);
  }
}

// Switching to the glasses starts both effects of each shown piece under "Game2_t1_ho" and none
// for the unshown piece. The large glasses widget replaces the small one.
TEST_F(HiddenObjectFrame, ASwitchToGlassesShowsTheShownPiecesEffects) {
  TMiniGameKontur& disc = Game.HOFindList[0];
  disc.Shown = true, disc.X = 300, disc.Y = 200, disc.Width = 48, disc.Height = 48;
  disc.EffectName = "EhoDisc1.png", disc.BackEffectName = "E0hoDisc1.png";
  Game.HOFindList[1].EffectName = "EhoDisc2.png";  // not shown
  Game.HONextMode = 1;
  Game.CompleteGlassesSwitch();
  for (const char* name : {"EhoDisc1.png", "E0hoDisc1.png"}) {
    SCOPED_TRACE(name);
    const TZanParticleEffect* effect = Instance(name, "Game2_t1_ho");
    ASSERT_NE(effect, nullptr);
  }
  EXPECT_EQ(Instance("EhoDisc2.png", "Game2_t1_ho"), nullptr);
  EXPECT_EQ(Widget("WGame_TFGlasses", "Visible"), "True");
  EXPECT_EQ(Widget("WGame_TFGlassesSmall", "Visible"), "False");

  // Off again with every piece placed: no small glasses either.
  Game.HONextMode = 0, Game.HOPlaced = 2, Game.HONeeded = 2;
  Game.CompleteGlassesSwitch();
  EXPECT_EQ(Game.HOMode, 0);
  EXPECT_EQ(Widget("WGame_TFGlasses", "Visible"), "False");
  EXPECT_EQ(Widget("WGame_TFGlassesSmall", "Visible"), "False");
}

// An HOGlassesAt already past is cleared in every case. It starts a switch ending at T+1000 only
// when the glasses are on and no switch is pending.
TEST_F(HiddenObjectFrame, TheGlassesComeOffByThemselvesOnlyWhenOnAndSettled) {
  struct Case {
    const char* Name;
    int32_t Mode;
    uint32_t Switch;
    bool Toggles;
  };
  const Case cases[] = {
      {"on", 1, 0, true}, {"taken off by the player", 0, 0, false}, {"switching", 1, (T + 500).Ms(), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    LogCapture log;
    Game.HOMode = c.Mode, Game.GlassesSwitchEnd = plat::DueTick::FromStored(c.Switch), Game.HOGlassesAt = T + -10;
    At(T);
    Game.TickMiniGame(T);
    EXPECT_FALSE(Game.HOGlassesAt.IsSet());
    EXPECT_EQ(Game.GlassesSwitchEnd == plat::DueTick(plat::Tick(T + 1000)), c.Toggles);
  }
}

// Each frame drops at most one old click: T-3000 at T, then T-2500 at T+1, while T-1000 stays.
// Each tick handles one due queue entry, so Coin1 goes at T and Coin2 at T+1, while the Lamp entry
// due at T+5000 stays.
TEST_F(HiddenObjectFrame, OneOldClickForgottenAFrameAndOneGoalUpdateATick) {
  Game.ClickTimes = {T + -3000, T + -2500, T + -1000};
  Layer(Coin1).FlightStart = Layer(Coin2).FlightStart = plat::Tick(T);
  Game.GoalQueue = {{plat::Tick(T + 5000), Lamp}, {T + -1, Coin1}, {T + -1, Coin2}};
  const plat::Tick frames[] = {T, T + 1, T + 2};
  const std::vector<std::vector<plat::Tick>> clicks = {{T + -2500, T + -1000}, {T + -1000}, {T + -1000}};
  for (size_t i = 0; i < std::size(frames); ++i) {
    SCOPED_TRACE(i);
    At(frames[i]);
    Game.TickMiniGame(frames[i]);
    EXPECT_EQ(Game.ClickTimes, clicks[i]);
    EXPECT_EQ(Game.GoalQueue.size(), std::max<size_t>(1, 2 - i));
  }
  // Both coins are found at the first update, but the goal is struck once, by the last.
  EXPECT_FALSE(Layer(Coin1).CrossOutStart.IsSet());
  EXPECT_EQ(Layer(Coin2).CrossOutStart, plat::Tick(T + 1));
  EXPECT_EQ(Game.GoalQueue.front().Layer, Lamp);

  // A recount with objects left writes the label instead.
  Layer(Coin2).FlightStart = {};
  Layer(Coin2).CrossOutStart = {};
  Game.GoalQueue = {{plat::Tick(T), Coin1}};
  At(T + 3);
  Game.TickMiniGame(T + 3);
  EXPECT_EQ(Widget("WGame_TFTools_TFHOItems_L2", "Caption"), "Coin");
  EXPECT_FALSE(Layer(Coin2).CrossOutStart.IsSet());
}

// The base pass skips layers whose ShowFrom is still ahead, flying layers, hidden layers and
// pieces no longer to find. The lamp covers (40,60) to (59,69), so (60,60) stays white.
TEST_F(HiddenObjectFrame, BasePassDrawsWhatIsLeftToFind) {
  Layer(Coin1).ShowFrom = plat::Tick(T + 1);
  Layer(Coin2).Flying = true;
  Layer(Key).Visible = false;
  Game.Level.HOPieSets[0].Pieces[1].ToFind = false;
  Game.Level.HOPieSets[0].SceneIndex = HO;
  At(T);
  Surfaces.FillSurfaceByValue("Target", 255);
  Game.DrawMiniGamePictures("Target", 0);
  EXPECT_EQ(Colour("Target", 40, 60), (std::vector<uint8_t>{200, 200, 0}));    // the lamp
  EXPECT_EQ(Colour("Target", 59, 69), (std::vector<uint8_t>{200, 200, 0}));
  EXPECT_EQ(Colour("Target", 60, 60), WhitePixel);
  EXPECT_EQ(Colour("Target", 200, 210), WhitePixel);  // shown only from its tick on
  EXPECT_EQ(Colour("Target", 260, 220), WhitePixel);  // flying: the overlay pass draws it
  EXPECT_EQ(Colour("Target", 400, 300), WhitePixel);  // found
  EXPECT_EQ(Colour("Target", 500, 100), (std::vector<uint8_t>{20, 90, 200}));
  EXPECT_EQ(Colour("Target", 100, 120), (std::vector<uint8_t>{200, 0, 0}));  // a piece still to find
  EXPECT_EQ(Colour("Target", 305, 325), WhitePixel);
}

// The flight runs from (40,60) at T+600 to (195,538) at T+2100. At the halfway time, T+1350, the
// lamp is at (131,344), past the straight-line midpoint of (117,299). On landing the lamp is
// hidden, the strike line is the full 46 pixels, and the goal label's alpha then drops to 127 at
// T+3100 and 75 from T+3600 on.
TEST_F(HiddenObjectFrame, AFoundLayerFliesToItsGoalAndIsStruckOut) {
  Click(Lamp, T);
  struct Step {
    plat::Tick At;
    bool Visible;
    TPoint Place;
    int32_t Line;  // length of the strike-through
    const char* Alpha;
  };
  // The strike-through starts at the left edge of the goal text, which is centred on TargetX, two
  // rows above TargetY.
  const int32_t lineX = Layer(Lamp).TargetX - Layer(Lamp).GoalTextWidth / 2;
  const int32_t lineY = Layer(Lamp).TargetY - 2;
  const Step steps[] = {
      {T + 300, true, {40, 60}, 0, "255"},     {T + 600, true, {40, 60}, 0, "255"},
      {T + 1350, true, {131, 344}, 0, "255"},  {T + 2099, true, {195, 538}, 0, "255"},
      {T + 2100, false, {195, 538}, 46, "255"}, {T + 2600, false, {195, 538}, 46, "255"},
      {T + 3100, false, {195, 538}, 46, "127"}, {T + 3600, false, {195, 538}, 46, "75"},
      {T + 9000, false, {195, 538}, 46, "75"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(plat::TimeSince(s.At, T));
    Overlay(s.At);
    const TMiniGamePict& lamp = Layer(Lamp);
    EXPECT_EQ(lamp.Visible, s.Visible);
    EXPECT_EQ(lamp.Flying, s.Visible);
    EXPECT_EQ((TPoint{lamp.Left, lamp.Top}), s.Place);
    EXPECT_EQ(DarkRun(lineX, lineY), s.Line);
    EXPECT_EQ(GoalAlpha(1), s.Alpha);
  }
  // Hidden for the click effect in both passes, then the fly picture on its way, fading at the end.
  Layer(Lamp).Visible = true, Layer(Lamp).Left = 40, Layer(Lamp).Top = 60;
  Click(Lamp, T);
  Overlay(T + 300);
  Game.DrawMiniGamePictures("Target", 0);
  EXPECT_EQ(Colour("Target", 40, 60), WhitePixel);
  Overlay(T + 1350);
  EXPECT_EQ(Colour("Target", 131, 344), (std::vector<uint8_t>{220, 220, 0}));
  // The fly picture still covers a point 29 right and 23 down from its corner.
  EXPECT_EQ(Colour("Target", 131 + 29, 344 + 23), (std::vector<uint8_t>{220, 220, 0}));
  Overlay(T + 1800);
  EXPECT_EQ((TPoint{Layer(Lamp).Left, Layer(Lamp).Top}), (TPoint{187, 513}));
  // Blending 220 at alpha 130 over 255 gives 255 - 35 * 130 / 255, about 237.2.
  EXPECT_NEAR(Colour("Target", 190, 520)[0], 255 - (255 - 220) * 130 / 255.0, 3.0);  // alpha 130 over white
}

// Half the 46-pixel width, 23, is drawn 150 ms after the start, and the line is four rows thick,
// from y to y+3. With the panel closed and lowered by 40, no line is drawn at either height, and
// the label's alpha stays 255.
TEST_F(HiddenObjectFrame, TheStrikeThroughGrowsAndWaitsForTheOpenPanel) {
  TMiniGamePict& vase = Layer(VaseLayer);
  vase.Visible = false;
  vase.CrossOutStart = plat::Tick(T);
  const int32_t x = vase.TargetX - vase.GoalTextWidth / 2, y = vase.TargetY - 2;
  ASSERT_EQ(vase.GoalTextWidth, 46);
  Overlay(T);
  EXPECT_EQ(DarkRun(x, y), 0);
  Overlay(T + 150);
  EXPECT_EQ(DarkRun(x, y), 23);
  EXPECT_EQ(DarkRun(x, y + 3), 23);
  EXPECT_EQ(DarkRun(x, y + 4), 0);

  Game.HOPanelOpen = 0;
  Game.HOPanelTop = Game.HOPanelOpenTop + 40;
  Overlay(T + 2000);
  EXPECT_EQ(DarkRun(x, y), 0);
  EXPECT_EQ(DarkRun(x, y + 40), 0);
  EXPECT_EQ(GoalAlpha(4), "255");
}

// The lock sign's first red pixel sits 15 pixels left of the goal text and 8 above TargetY, and it
// follows HOPanelTop: lowering the panel by 30 moves the sign down 30.
TEST_F(HiddenObjectFrame, LockedGoalsShowTheirSignWithThePanel) {
  ASSERT_FALSE(Layer(Key).Findable);
  const int32_t x = Layer(Key).TargetX - Layer(Key).GoalTextWidth / 2 - 15;
  const int32_t y = Layer(Key).TargetY - 8;
  Overlay(T);
  EXPECT_EQ(Colour("Target", x, y), (std::vector<uint8_t>{255, 0, 0}));
  EXPECT_EQ(Colour("Target", x - 1, y), WhitePixel);
  Game.HOPanelTop = Game.HOPanelOpenTop + 30;
  Overlay(T);
  EXPECT_EQ(Colour("Target", x, y + 30), (std::vector<uint8_t>{255, 0, 0}));
  EXPECT_EQ(Colour("Target", x, y), WhitePixel);
}

// The parameter is the raw tick at which a found piece's stamp is due.
class HiddenObjectPieceStamp : public HiddenObjectFrame, public ::testing::WithParamInterface<uint32_t> {};

// A stamp due on the tick 0 read as none due: the found piece never landed in its panel.
TEST_P(HiddenObjectPieceStamp, LandsInItsPanelOnTheFrameAfterItsTime) {
  const plat::Tick due(GetParam());
  Game.CurrentScene = Pie;
  THOPiece& piece = Game.Level.HOPieSets[0].Pieces[0];
  piece.ToFind = false;
  piece.StampAt = due;
  // For a due tick of 0, one tick earlier wraps to 0xFFFFFFFF.
  Overlay(due + -1);
  Overlay(due);
  EXPECT_EQ(Colour("pie1Panel.png_", 10, 10), (std::vector<uint8_t>{60, 40, 20}));
  Overlay(due + 1);
  EXPECT_FALSE(piece.StampAt.IsSet());
  EXPECT_EQ(Colour("pie1Panel.png_", 10, 10), (std::vector<uint8_t>{0, 200, 0}));
}

// The values sit on both sides of the wrap of the 32-bit tick, plus an ordinary due time.
INSTANTIATE_TEST_SUITE_P(AroundTheWrap, HiddenObjectPieceStamp,
                         ::testing::Values(0u, 0xFFFFFFFFu, 1u, (T + 1250).Ms()));

// The stamp is not drawn on its own tick. On the next frame it paints green over the panel picture
// up to (15,15) but not (16,16), and StampAt is cleared.
TEST_F(HiddenObjectFrame, AFoundPieceLandsInItsPanelAfterItsFlight) {
  Game.CurrentScene = Pie;
  THOPiece& piece = Game.Level.HOPieSets[0].Pieces[0];
  piece.ToFind = false;
  piece.StampAt = plat::Tick(T + 1250);
  Overlay(T + 1250);
  EXPECT_EQ(Colour("pie1Panel.png_", 10, 10), (std::vector<uint8_t>{60, 40, 20}));
  EXPECT_EQ(piece.StampAt, plat::Tick(T + 1250));
  Overlay(T + 1251);
  EXPECT_FALSE(piece.StampAt.IsSet());
  EXPECT_EQ(Colour("pie1Panel.png_", 10, 10), (std::vector<uint8_t>{0, 200, 0}));
  EXPECT_EQ(Colour("pie1Panel.png_", 15, 15), (std::vector<uint8_t>{0, 200, 0}));
  EXPECT_EQ(Colour("pie1Panel.png_", 16, 16), (std::vector<uint8_t>{60, 40, 20}));
}

// A null surface engine makes the draw log its call with the target surface's name.
TEST_F(HiddenObjectFrame, FailuresNameTheirCall) {
  Game.Services.SurfaceEngine = nullptr;
  Game.DrawMiniGamePictures("Target", 1);
  EXPECT_TRUE(Log.Contains("TGame.DrawMiniGamePictures (Target)"));
}
