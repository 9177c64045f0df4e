/*
 * Tests of the lift in scene s3_3: the panel press in MouseDownInLift, the ride and door flights
 * as TickGame advances, the single breakdown on the way to 13, the floor digits and panel drawn to
 * a surface, and how saving and loading treat the lift's floor. LiftFixture builds on
 * ScenePlayFixture: it packs solid-colour pictures whose colour tells which one was drawn,
 * registers the effects, adds s3_2, s3_3 and, unless left out, s3_3_1, and makes s3_3 current.
 * Press puts Pointer on a button and calls MouseDownInLift, so a press happens at Shell.Frame.
 * Tests then call TickGame with ticks relative to that, moving Shell.Frame first where a result is
 * stamped with the frame. Save tests save in one fixture and Continue into a fresh one, then
 * compare what was kept with what the running game still holds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "core/Numbers.h"
#include "core/ZanLogEngine.h"
#include "game/MainGame.h"
#include "graphics/ZanSurfaceEngine.h"
#include "support/LogCapture.h"
#include "support/SavedPlayer.h"
#include "support/ScenePlayFixture.h"
#include "support/FrameGolden.h"
#include "support/TempDir.h"

namespace {

// The fourteen effects the breakdown is expected to put into Game1_s3_3. The fixture registers
// each one, and the breakdown test compares the whole list against this array, so the order
// matters.
constexpr const char* BreakEffects[] = {
    "efs3_3_LiftShake.xml",  "efs3_3_LiftVzriv.xml",  "efS3_3_Sparkles.xml",   "efs3_3_LiftBroken.xml",
    "efs3_3_LiftDim1.xml",   "efs3_3_LiftDim21.xml",  "efs3_3_LiftDim3.xml",   "efs3_3_LiftDim31.xml",
    "efs3_3_LiftDim4.xml",   "efs3_3_LiftDim41.xml",  "efs3_3_Sparkles3.xml",  "efs3_3_Sparkles31.xml",
    "efs3_3_LiftBrokenLamp.xml", "efs3_3_Ghost.xml"};

// The digit d's picture is red 10 + 20 d, the minus sign's 250.
uint8_t DigitRed(int32_t d) { return static_cast<uint8_t>(d < 0 ? 250 : 10 + 20 * d); }

// Scene s3_3 with its panel buttons 16 x 16 in a row from (100, 100), the floors' views, the
// doors, the broken lift and its ways; s3_2 with the way to the fire; s3_3_1 unless left out.
class LiftFixture : public ScenePlayFixture {
public:
  // Passing false leaves S3_3_1 at -1, the case where a breakdown would have no wires' scene to
  // mark visited.
  explicit LiftFixture(bool withWiresScene = true) {
    // p16 is blue 200 and every panel button uses it, so drawing tests read the blue byte to find
    // a button; p4 serves the other items.
    std::vector<PackedEntry> pictures = {{"p4.png", SolidPng(4, 4, 200, 40, 40)},
                                         {"p16.png", SolidPng(16, 16, 40, 40, 200)}};
    // Eleven digit pictures: d = -1 for the minus sign, then 0 to 9. Each is 28 x 38 with red
    // DigitRed(d), so one sampled red byte tells which digit was drawn: 7 gives 150, the minus
    // 250.
    for (int32_t d = -1; d <= 9; ++d)
      pictures.push_back({d < 0 ? "NumbersInlift-.png" : "NumbersInlift" + IntToStr(d) + ".png", SolidPng(28, 38, DigitRed(d), 0, 0)});
    Repack(pictures);
    for (const char* effect : BreakEffects) RegisterEffect(effect);
    for (const char* effect : {"efPictPanel3_3_L0", "efPictPanel3_3_L13", "efStar"}) RegisterEffect(effect);
    // The way out of s3_2 stands for the fire; the press tests set its Visible to say whether the
    // fire still burns.
    S3_2 = AddScene("s3_2", "<Perehods><P ItemsID=\"s3_2-s3_2_1\" SceneID=\"s3_2_1\" Poligon1=\"" + Square(0, 0, 10) +
                                "\"/></Perehods>");
    std::string buttons;
    const char* floors[] = {"0", "-1", "13", "51"};
    // Button i sits at (100 + 20 i, 100) in the order 0, -1, 13, 51, the same order Press maps
    // back from a floor name.
    for (int32_t i = 0; i < 4; ++i)
      buttons += "<I ItemsID=\"Item_S3_3_PanelLayer" + std::string(floors[i]) + "\" Picture=\"p16.png\" PicturePos=\"" +
                 IntToStr(100 + 20 * i) + ",100\"/>";
    // The way to s3_3_1 starts hidden and disabled while the way to s3_14 is open, so the
    // breakdown test can see them swap. The doors' places here are the FlightFrom values checked
    // on arrival.
    S3_3 = AddScene("s3_3", "<Items>" + buttons +
                                "<I ItemsID=\"Item_S3_3_Panel\" Picture=\"p4.png\" PicturePos=\"10,10\"/>"
                                "<I ItemsID=\"Item_S3_3_Layer0\" Picture=\"p4.png\" Visible=\"False\"/>"
                                "<I ItemsID=\"Item_S3_3_Layer-1\" Picture=\"p4.png\" Visible=\"False\"/>"
                                "<I ItemsID=\"Item_S3_3_Layer-2\" Picture=\"p4.png\" Visible=\"False\"/>"
                                "<I ItemsID=\"Item_S3_3_LeftDoor\" Picture=\"p4.png\" PicturePos=\"225,71\"/>"
                                "<I ItemsID=\"Item_S3_3_RightDoor\" Picture=\"p4.png\" PicturePos=\"401,66\"/>"
                                "<P ItemsID=\"Pict_s3_3_Broken\" Picture=\"p4.png\" Visible=\"False\"/></Items>"
                                "<Perehods><P ItemsID=\"s3_3-s3_3_1\" SceneID=\"s3_3_1\" StartMiniGame=\"Lift\" Visible=\"False\" "
                                "Enable=\"False\" Poligon1=\"" + Square(300, 300, 50) + "\"/>"
                                "<P ItemsID=\"s3_3-s3_14\" SceneID=\"s3_14\" Poligon1=\"" + Square(500, 300, 50) +
                                "\"/></Perehods>");
    if (withWiresScene) S3_3_1 = AddScene("s3_3_1", "");
    Game.CurrentScene = S3_3;
  }

  // Shortcut to an entry of s3_3, where every lift item lives.
  TLevelItem& InLift(const std::string& id) { return Entry(S3_3, id); }

  // A press on the floor's button at now.
  void Press(const std::string& floor) {
    // Any name other than 0, -1 or 13 falls to index 3, the button of 51.
    const int32_t i = floor == "0" ? 0 : floor == "-1" ? 1 : floor == "13" ? 2 : 3;
    // The point is 8 pixels into the 16 x 16 button: for "13", i = 2 gives (148, 108), inside 140
    // to 155.
    Pointer = {100 + 20 * i + 8, 108};
    Game.MouseDownInLift();
  }

  // Each index stays -1 until AddScene returns one; S3_3_1 keeps -1 when the wires' scene is left
  // out.
  int32_t S3_2 = -1;
  int32_t S3_3 = -1;
  int32_t S3_3_1 = -1;
};

}  // namespace

// Each row sets a start floor, the wires' visit and the fire, presses one button and checks the
// ride. A ride takes 1500 ms between 0 and -1 and 4000 ms otherwise. A ride to 13 without the
// wires visited is aimed at 10 and breaks 3000 ms after the press.
TEST(TGame_MouseDownInLift, APressSendsTheLiftToItsFloorAndClosesThePanel) {
  struct Row {
    int32_t From;
    const char* Button;
    bool WiresVisited;
    bool FireBurning;
    int32_t Target;
    uint32_t RideMs;
    bool Breaks;
  };
  const Row rows[] = {{0, "-1", true, true, -1, 1500, false},   {0, "-1", true, false, -1, 1500, false},
                      {-1, "0", true, true, 0, 1500, false},    {0, "13", false, true, 10, 4000, true},
                      {0, "13", true, true, 13, 4000, false},   {13, "51", true, true, 51, 4000, false},
                      {51, "0", true, true, 0, 4000, false},    {10, "13", false, true, 10, 4000, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(IntToStr(row.From) + " to " + row.Button);
    // A fresh fixture per row keeps effects, handler calls and visits from leaking between rows.
    LiftFixture f;
    TGame& g = f.Game;
    const plat::Tick now = f.Shell.Frame;
    g.LiftTargetLayer = row.From;
    g.CurrentLayer = row.From;
    // Visited before or not, the press must leave exactly one entry for s3_3_1, neither missing
    // nor doubled.
    if (row.WiresVisited) g.ScenesVisit.push_back(f.S3_3_1);
    f.Entry(f.S3_2, "s3_2-s3_2_1").Visible = row.FireBurning ? 1 : 0;
    // A toggle already pending on Layer-1 shows whether the press clears it (0) or leaves it (5).
    f.InLift("Item_S3_3_Layer-1").VisibleToggleAt = plat::Tick(5);
    // Only the panel's own effect should leave the list; the star proves the rest stays.
    f.Effects.AddEffectToList("efPictPanel3_3_L0", "Game2_s3_3", "efPictPanel3_3_L0", now, 0, 0);
    f.Effects.AddEffectToList("efStar", "Game2_s3_3", "efStar", now, 0, 0);

    f.Press(row.Button);

    EXPECT_EQ(g.LiftStartLayer, row.From);
    EXPECT_EQ(g.LiftTargetLayer, row.Target);
    EXPECT_EQ(g.LiftMoveStart, plat::Tick(now));
    EXPECT_EQ(g.LiftMoveEnd, plat::Tick(now + row.RideMs));
    // A stored 0 means no breakdown is due; otherwise it is due 3000 ms after the press.
    EXPECT_EQ(g.LiftBreakAt, plat::DueTick::FromStored(row.Breaks ? (now + 3000).Ms() : 0u));
    EXPECT_EQ(std::count(g.ScenesVisit.begin(), g.ScenesVisit.end(), f.S3_3_1), 1);
    EXPECT_EQ(f.Shell.HandlerCalls, std::vector<std::string>{"WGame_BClose_MouseUp"});
    EXPECT_EQ(f.Effects.GetEffectsInList("Game2_s3_3"), std::vector<std::string>{"efStar"});
    // Only a ride to -1 while the fire burns swaps the views: Layer-1's toggle is cleared and
    // Layer-2 shows 1000 ms after the press.
    const bool burningView = std::string(row.Button) == "-1" && row.FireBurning;
    EXPECT_EQ(f.InLift("Item_S3_3_Layer-1").VisibleToggleAt.ToStored(), burningView ? 0u : 5u);
    EXPECT_EQ(f.InLift("Item_S3_3_Layer-2").VisibleToggleAt.ToStored(), burningView ? (now + 1000).Ms() : 0u);
  }
}

// Button 0 reaches from 100 to 116 on both axes. The four points are inside it but disabled, left
// of it, below it, and far away, and none may start a ride or close the panel.
TEST(TGame_MouseDownInLift, OnlyAnEnabledButtonUnderThePointerRides) {
  LiftFixture f;
  TGame& g = f.Game;
  f.InLift("Item_S3_3_PanelLayer0").Enable = 0;
  for (const TPoint p : {TPoint{108, 108}, TPoint{99, 108}, TPoint{108, 117}, TPoint{300, 300}}) {
    f.Pointer = p;
    g.MouseDownInLift();
  }
  EXPECT_FALSE(g.LiftMoveEnd.IsSet());
  EXPECT_TRUE(f.Shell.HandlerCalls.empty());
  f.Pointer = {116, 116};  // the corner belongs to the button
  f.InLift("Item_S3_3_PanelLayer0").Enable = 1;
  g.MouseDownInLift();
  EXPECT_TRUE(g.LiftMoveEnd.IsSet());
}

// Without the wires' scene, a breakdown would put index -1 into the visited scenes and save it.
TEST(TGame_MouseDownInLift, WithoutTheWiresSceneTheLiftRidesOnTo13) {
  // The press is logged under TGame.MouseDownInLift, and the ride goes on to 13 with no breakdown
  // and no visit.
  LiftFixture f(false);
  LogCapture log;
  f.Press("13");
  EXPECT_TRUE(log.Contains("TGame.MouseDownInLift"));
  EXPECT_FALSE(f.Game.LiftBreakAt.IsSet());
  EXPECT_EQ(f.Game.LiftTargetLayer, 13);
  EXPECT_TRUE(f.Game.ScenesVisit.empty());
}

// From -1 to 0 takes 1500 ms. The indicator holds -1 for the first second; at 1250 ms it stands
// half way at -0.5, which rounds to 0. The doors stay shut until arrival.
TEST(TGame_MouseDownInLift, TheRideCountsFloorsAndOpensTheDoorsOnArrival) {
  LiftFixture f;
  TGame& g = f.Game;
  const plat::Tick start = f.Shell.Frame;
  g.LiftTargetLayer = g.CurrentLayer = -1;
  f.Press("0");
  // The indicator waits a second, then -0.5 rounds to the even 0.
  for (const auto& [ms, floor] : {std::pair{1000u, -1}, {1250u, 0}, {1499u, 0}}) {
    g.TickGame(start + ms);
    EXPECT_EQ(g.CurrentLayer, floor) << ms;
    EXPECT_EQ(f.InLift("Item_S3_3_LeftDoor").Flying, 0);
  }
  // The doors' flight starts at Shell.Frame, so the frame is moved to the arrival tick first.
  f.Shell.Frame = start + 1501;
  g.TickGame(start + 1501);
  EXPECT_EQ(g.CurrentLayer, 0);
  EXPECT_FALSE(g.LiftMoveEnd.IsSet());
  const TLevelItem& left = f.InLift("Item_S3_3_LeftDoor");
  const TLevelItem& right = f.InLift("Item_S3_3_RightDoor");
  // On arrival each door flies for 1000 ms: the left one 150 pixels left, the right one 165 right
  // and 8 down.
  EXPECT_EQ(left.Flying, 1);
  EXPECT_EQ(left.FlightFrom, (TPoint{225, 71}));
  EXPECT_EQ(left.FlightTo, (TPoint{75, 71}));
  EXPECT_EQ(right.FlightFrom, (TPoint{401, 66}));
  EXPECT_EQ(right.FlightTo, (TPoint{566, 74}));
  EXPECT_EQ(right.FlightStart, plat::Tick(start + 1501));
  EXPECT_EQ(right.FlightEnd, plat::Tick(start + 2501));
}

// The first ride to 13 is aimed at 10 and breaks at 3000 ms. At 2999 ms the indicator shows 9 and
// no break effects exist. At 3001 ms the lift stops at 10, the ride and the breakdown are both
// cleared, and the doors stay shut.
TEST(TGame_BreakLiftIN3_3, TheFirstRideTo13BreaksAt10OnceAndSavesFloor10) {
  LiftFixture f;
  TGame& g = f.Game;
  const plat::Tick start = f.Shell.Frame;
  TLevelItem& panel = f.InLift("Item_S3_3_Panel");
  // Tying the sparkle to the panel lets the test see the breakdown remove it when it disables the
  // panel.
  panel.StarEffects = {{"Game2_s3_3", "efStar"}};
  f.Effects.AddEffectToList("efStar", "Game2_s3_3", "efStar", start, 0, 0);
  f.Press("13");
  g.TickGame(start + 2999);
  EXPECT_EQ(g.CurrentLayer, 9);
  EXPECT_TRUE(f.Effects.GetEffectsInList("Game1_s3_3").empty());
  f.Shell.Frame = start + 3001;
  g.TickGame(start + 3001);
  const plat::Tick now = start + 3001;
  EXPECT_EQ(g.CurrentLayer, 10);
  EXPECT_FALSE(g.LiftBreakAt.IsSet());
  EXPECT_FALSE(g.LiftMoveEnd.IsSet());
  EXPECT_EQ(f.InLift("Item_S3_3_LeftDoor").Flying, 0);
  std::vector<std::string> effects(std::begin(BreakEffects), std::end(BreakEffects));
  EXPECT_EQ(f.Effects.GetEffectsInList("Game1_s3_3"), effects);
  // The breakdown's effects are staggered from its tick: the shake at once, the broken lift after
  // 1500 ms, and the ghost with its sound after 2000 ms.
  EXPECT_EQ(f.Effects.GetEffectFromList("efs3_3_LiftShake.xml", "Game1_s3_3")->StartTime.Ms(), now.Ms());
  EXPECT_EQ(f.Effects.GetEffectFromList("efs3_3_LiftBroken.xml", "Game1_s3_3")->StartTime.Ms(), (now + 1500).Ms());
  EXPECT_EQ(f.Effects.GetEffectFromList("efs3_3_Ghost.xml", "Game1_s3_3")->StartTime.Ms(), (now + 2000).Ms());
  EXPECT_EQ(f.SoundEvents(), std::vector<std::string>{"Level1_Ghost1"});
  EXPECT_EQ(f.Sound.Effects.back().Due, plat::Tick(now + 2000));
  // The breakdown hands on to sequence step 2215, due 4000 ms later. It also saves once, in full.
  EXPECT_EQ(g.SequenceStep, 2215);
  EXPECT_EQ(g.SequenceDue, plat::Tick(now + 4000));
  ASSERT_EQ(f.Shell.SavePlayerCalls.size(), 1u);
  EXPECT_EQ(f.Shell.SavePlayerCalls[0].Text, "0");
  EXPECT_FALSE(f.Shell.SavePlayerCalls[0].HeaderOnly);
  EXPECT_EQ(panel.Enable, 0);
  EXPECT_TRUE(f.Effects.GetEffectsInList("Game2_s3_3").empty());
  // The way to the wires opens and shows 1750 ms later, together with the broken picture; the way
  // to s3_14 closes at once.
  const TLevelItem& way = f.InLift("s3_3-s3_3_1");
  EXPECT_EQ(way.Enable, 1);
  EXPECT_EQ(way.VisibleToggleAt.ToStored(), (now + 1750).Ms());
  EXPECT_EQ(f.InLift("Pict_s3_3_Broken").VisibleToggleAt.ToStored(), (now + 1750).Ms());
  EXPECT_EQ(f.InLift("s3_3-s3_14").Visible, 0);
  EXPECT_EQ(f.InLift("s3_3-s3_14").Enable, 0);

  // The breakdown itself keeps the floor it stops at for the save, whatever the indicator shows.
  g.CurrentLayer = 9;
  // Calling the breakdown directly puts the floor back to 10, whatever the indicator read.
  g.BreakLiftIN3_3();
  EXPECT_EQ(g.CurrentLayer, 10);

  // A later ride to 13 arrives.
  panel.Enable = 1;
  f.Shell.Frame = start + 10000;
  // Now that the wires' scene is visited, the next ride to 13 is not diverted.
  f.Press("13");
  EXPECT_FALSE(g.LiftBreakAt.IsSet());
  EXPECT_EQ(g.LiftTargetLayer, 13);
}

TEST(TGame_DrawNumbersInLift, DrawsTheFloorInBothSizes) {
  LiftFixture f;
  TGame& g = f.Game;
  // This makes half-size copies: the 28 x 38 seven gives a 14 x 19 s_ picture.
  g.CreatePictureNumbersInLift();
  TPoint size;
  f.Surfaces.GetSurfaceSize("s_NumbersInlift7.png", size);
  EXPECT_EQ(size, (TPoint{14, 19}));
  struct Row {
    int32_t Floor;
    int32_t Tens;  // -1 the minus sign, -2 none
    int32_t Units;
  };
  // A floor below 10 draws only its unit digit; -1 draws the minus in the tens place and a 1 in
  // the units.
  for (const Row& row : {Row{-1, -1, 1}, Row{0, -2, 0}, Row{9, -2, 9}, Row{13, 1, 3}, Row{51, 5, 1}}) {
    for (const bool small : {false, true}) {
      SCOPED_TRACE(IntToStr(row.Floor) + (small ? " small" : " big"));
      f.Surfaces.DeleteSurface("T");
      f.Surfaces.CreateSurface("T", 800, 600, "", 0, false, 0);
      g.CurrentLayer = row.Floor;
      // Big digits sit at (371, 111) and (395, 111), small ones at (598, 139) and (610, 139); both
      // sizes move by the offset (3, -4). Each digit is sampled at the middle of its picture, 10
      // or 5 pixels in.
      g.DrawNumbersInLift("T", small ? 1 : 0, 3, -4);
      const TPoint tens = small ? TPoint{598 + 3 + 5, 139 - 4 + 5} : TPoint{371 + 3 + 10, 111 - 4 + 10};
      const TPoint units = small ? TPoint{610 + 3 + 5, 139 - 4 + 5} : TPoint{395 + 3 + 10, 111 - 4 + 10};
      const TZanSurface& t = *f.Surfaces.FindSurface("T");
      // The surface holds 3 bytes per pixel, row by row, with red first.
      const auto red = [&](TPoint p) { return t.Pixels[static_cast<size_t>((p.Y * t.Width + p.X) * 3)]; };
      EXPECT_EQ(red(tens), row.Tens == -2 ? 0 : DigitRed(row.Tens));
      EXPECT_EQ(red(units), DigitRed(row.Units));
    }
  }
}

TEST(TGame_DrawLiftPanel, DrawsTheEnabledButtonsShifted) {
  LiftFixture f;
  f.InLift("Item_S3_3_PanelLayer-1").Enable = 0;
  f.Surfaces.CreateSurface("T", 800, 600, "", 0, false, 0);
  // Shifted by (-50, 20), button 0 lands at (50, 120); the disabled button -1 leaves its place
  // black.
  f.Game.DrawLiftPanel("T", -50, 20);
  const TZanSurface& t = *f.Surfaces.FindSurface("T");
  // Byte 2 of a pixel is blue, the buttons' colour.
  const auto blue = [&](int32_t x, int32_t y) { return t.Pixels[static_cast<size_t>((y * t.Width + x) * 3 + 2)]; };
  EXPECT_EQ(blue(50 + 8, 120 + 8), 200);  // button 0
  EXPECT_EQ(blue(70 + 8, 120 + 8), 0);    // button -1, disabled
  EXPECT_EQ(blue(90 + 8, 120 + 8), 200);  // button 13
}

// The lift's panel at floor 0: its enabled buttons and the floor's two digits.
TEST(TGame_DrawLiftPanel, GoldenFrameAtFloorZero) {
  LiftFixture f;
  f.Game.CurrentLayer = 0;
  f.Surfaces.CreateSurface("T", 800, 600, "", 0, false, 0);
  // Both drawings go onto one surface, so the golden frame holds the panel and the digits
  // together.
  f.Game.DrawLiftPanel("T", 0, 0);
  f.Game.DrawNumbersInLift("T", 0, 0, 0);
  TempDir out;
  ExpectSurfaceGolden(f.Surfaces, "T", "lift_panel_floor0.png", out);
}

// A save the game made by itself during a ride kept the floor the indicator was passing, and
// the first ride to 13 had already marked the wires' scene visited: after Continue a press of
// 13 rode straight there, and the breakdown, its dialogue and the wires were lost. The
// breakdown's own save must still keep floor 10 and the visit.
TEST(TGame_SavePlayersProgress, ARideUnderWayIsSavedAsNotTakenAndContinueOffersItAgain) {
  struct Row {
    const char* Name;
    int32_t From;
    bool WiresVisited;
    const char* Button;
    uint32_t SaveAtMs;
    int32_t SavedFloor;
    bool WiresSavedVisited;
    bool BreaksAgain;  // pressing the same button after Continue
  };
  // A first ride to 13 saved before its breakdown counts as not taken: floor 0, no visit, and the
  // same press breaks again. From the breakdown on, floor 10 and the visit are kept. Any other
  // ride saves its start floor until it arrives.
  const Row rows[] = {
      {"first ride to 13 as it starts", 0, false, "13", 0, 0, false, true},
      {"first ride to 13 a second in", 0, false, "13", 1000, 0, false, true},
      {"first ride to 13 two seconds in", 0, false, "13", 2000, 0, false, true},
      {"first ride to 13 just before it breaks", 0, false, "13", 2999, 0, false, true},
      {"first ride to 13 as it breaks down", 0, false, "13", 3001, 10, true, false},
      {"ride from 13 to 51 half way", 13, true, "51", 2000, 13, true, false},
      {"ride from -1 to 0 near its end", -1, true, "0", 1499, -1, true, false},
      {"ride to 13 arrived", 0, true, "13", 4001, 13, true, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    SavedPlayer player;
    LiftFixture f;
    player.Attach(f, 3);
    TGame& g = f.Game;
    // A target equal to the floor means no ride is pending before the press.
    g.LiftTargetLayer = g.CurrentLayer = row.From;
    if (row.WiresVisited) g.ScenesVisit.push_back(f.S3_3_1);
    const plat::Tick start = f.Shell.Frame;
    f.Press(row.Button);
    f.Shell.Frame = start + row.SaveAtMs;
    g.TickGame(start + row.SaveAtMs);
    // The breakdown saves by itself; elsewhere a save comes at that moment.
    if (f.Shell.SavePlayerCalls.empty()) f.Shell.SavePlayer("0", false);

    // A second fixture stands for the program started again; Continue reads what the first one
    // saved.
    LiftFixture next;
    player.Continue(next, 3);
    TGame& c = next.Game;
    EXPECT_EQ(c.CurrentLayer, row.SavedFloor);
    // The loaded target equals the floor, so the continued lift stands still.
    EXPECT_EQ(c.LiftTargetLayer, row.SavedFloor);
    EXPECT_EQ(std::count(c.ScenesVisit.begin(), c.ScenesVisit.end(), next.S3_3_1), row.WiresSavedVisited ? 1 : 0);
    // The game left running still has the ride and its visit.
    EXPECT_EQ(std::count(g.ScenesVisit.begin(), g.ScenesVisit.end(), f.S3_3_1), 1);
    // Pressing again from the loaded floor shows whether the breakdown still lies ahead.
    next.Press(row.Button);
    EXPECT_EQ(c.LiftStartLayer, row.SavedFloor);
    EXPECT_EQ(c.LiftBreakAt.IsSet(), row.BreaksAgain);
  }
}

// Any saved integer was taken as the lift's floor: from the lowest one the next press
// overflowed the ride's sums.
TEST(TGame_LoadPlayersProgress, AFloorTheLiftNeverStandsAtIsTakenAsTheGroundFloor) {
  struct Row {
    int32_t Saved;
    int32_t Loaded;
  };
  // Only -1, 0, 10, 13 and 51 load as they are. Every other value, including both int32_t
  // extremes, loads as 0 and is logged with the value read.
  const Row rows[] = {{std::numeric_limits<int32_t>::min(), 0}, {std::numeric_limits<int32_t>::max(), 0},
                     {-2, 0}, {1, 0}, {12, 0}, {52, 0}, {-1, -1}, {0, 0}, {10, 10}, {13, 13}, {51, 51}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Saved);
    SavedPlayer player;
    player.Holder.SetInteger("CurrentLayer", row.Saved, -1);
    LiftFixture f;
    LogCapture log;
    player.Continue(f, 3);
    TGame& g = f.Game;
    EXPECT_EQ(g.CurrentLayer, row.Loaded);
    EXPECT_EQ(g.LiftTargetLayer, row.Loaded);
    // Exactly the values that change on loading must appear in the log.
    const bool refused = row.Saved != row.Loaded;
    EXPECT_EQ(log.Contains("TGame.LoadPlayersProgress - \"CurrentLayer\" is no floor of the lift, taken as 0: " +
                           IntToStr(row.Saved)),
              refused);
    // The next ride starts from the floor read and arrives.
    g.CurrentScene = f.S3_3;
    g.ScenesVisit.push_back(f.S3_3_1);
    const plat::Tick start = f.Shell.Frame;
    // From 51 the test rides to 0, from anywhere else to 51, so every ride takes 4000 ms and ends
    // by 4001.
    f.Press(row.Loaded == 51 ? "0" : "51");
    EXPECT_EQ(g.LiftStartLayer, row.Loaded);
    g.TickGame(start + 2000);
    f.Shell.Frame = start + 4001;
    g.TickGame(start + 4001);
    EXPECT_EQ(g.CurrentLayer, row.Loaded == 51 ? 0 : 51);
  }
}

// A save during a ride to -1 while the fire burned kept the floor left with the burning view
// of -1 shown: after Continue the lift stood at 0 showing floor -1 on fire, its button dead.
TEST(TGame_SavePlayersProgress, ASaveDuringARideKeepsTheViewsOfTheFloorItKeeps) {
  struct Row {
    uint32_t SaveAtMs;
    int32_t SavedFloor;
    uint8_t BurningView;
  };
  // Saves at 0, 500 and 1200 ms fall inside the 1500 ms ride from 0 to -1. They keep floor 0
  // without the burning view, even past its 1000 ms toggle. Only the save after arrival keeps -1
  // with Layer-2 shown.
  for (const Row& row : {Row{0, 0, 0}, Row{500, 0, 0}, Row{1200, 0, 0}, Row{1501, -1, 1}}) {
    SCOPED_TRACE(row.SaveAtMs);
    SavedPlayer player;
    LiftFixture f;
    player.Attach(f, 3);
    TGame& g = f.Game;
    g.ScenesVisit.push_back(f.S3_3_1);
    // Floor 0's view is shown first, so every row can check that its save keeps that view shown.
    f.InLift("Item_S3_3_Layer0").Visible = 1;
    const plat::Tick start = f.Shell.Frame;
    f.Press("-1");
    f.Shell.Frame = start + row.SaveAtMs;
    g.TickGame(start + row.SaveAtMs);
    f.Shell.SavePlayer("0", false);

    LiftFixture next;
    player.Continue(next, 3);
    EXPECT_EQ(next.Game.CurrentLayer, row.SavedFloor);
    EXPECT_EQ(next.InLift("Item_S3_3_Layer-2").Visible, row.BurningView);
    EXPECT_EQ(next.InLift("Item_S3_3_Layer-1").Visible, 0);
    EXPECT_EQ(next.InLift("Item_S3_3_Layer0").Visible, 1);
  }
}
