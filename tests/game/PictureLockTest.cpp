#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/MainGame.h"
#include "graphics/ZanSurfaceEngine.h"
#include "interface/ZanInterfaceEngine.h"
#include "support/SavedPlayer.h"
#include "support/SceneEntryFixture.h"
#include "support/FrameGolden.h"
#include "support/TempDir.h"

namespace {

constexpr const char* Target = "Screen";

// The lock over scene s1_1 with its safe: digit pictures of 10 x 20 (the digit 1 is 6 wide),
// the wall picture, the lock and the frame, and the widgets the lock shows.
struct LockGame : SceneEntryFixture {
  LockGame() {
    Surfaces.CreateSurface(Target, 800, 600, "", 0, false, 0);
    for (int32_t d = 0; d < 10; ++d) Solid("Pict" + std::to_string(d) + ".png", d == 1 ? 6 : 10, 20, uint8_t(20 * d + 10));
    Solid("PictOnWall.png", 74, 128, 100);
    Solid("s1-1-1.png", 30, 30, 120);
    Solid("PictFrame.png", 24, 30, 250);
    Solid("s1_1.jpg", 8, 8, 60);
    for (const char* effect : {"efTwoPixels.xml", "efPictToWall.xml", "efStarOnQuest.xml"}) RegisterEffect(effect);
    Interface.AddObject("WGame", "", "TZanForm");
    for (const char* widget : {"WGame_TFAllClose", "WGame_BClose", "WGame_Dialog1Top"})
      Interface.AddObject(widget, "WGame", "TZanLabel");
    scene = AddScene("s1_1",
                     "<Pictures><P ItemsID=\"Item_S1_SafeClose\" Picture=\"p4.png\" PicturePos=\"300,300\" Poligon1=\"" +
                         Square(300, 300, 10) +
                         "\"/><P ItemsID=\"Item_S1_Safe\" Picture=\"p4.png\" PicturePos=\"300,300\" Visible=\"False\">"
                         "<Scripts><Action Action=\"ShowCaption\" CaptionID=\"RSTest:Lamp\"/></Scripts></P></Pictures>"
                         "<Items><Item ItemsID=\"Item_S1_Note\" Picture=\"p4.png\" PicturePos=\"310,310\" Visible=\"False\" "
                         "Enable=\"False\"/></Items>"
                         "<Perehods><Perehod ItemsID=\"s1_1-s1_1_1\" SceneID=\"s1_1\" Poligon1=\"" +
                         Square(450, 20, 80) + "\" DrawEffect=\"True\"/></Perehods>"
                         "<Hints><Hint ItemsID=\"Hint_S1\" HintTime=\"3000\"/><Hint ItemsID=\"Hint_Off\"/></Hints>");
    Game.CurrentScene = scene;
    Game.ReturnScene = scene;
    Game.CloseUpRect = {300, 350, 500, 560};
  }

  void Solid(const std::string& name, int32_t width, int32_t height, uint8_t value) {
    Surfaces.CreateSurface(name, width, height, "", 0, true, 255);
    Surfaces.FillSurfaceByValue(name, value);
  }

  // The middle of digit i as it is drawn.
  static TPoint Digit(int32_t i) { return {(i == 0 ? 111 : i == 1 ? 134 : i == 2 ? 166 : 189) + 250, 500}; }

  void Press(TPoint p, plat::TMouseButton button = plat::TMouseButton::mbLeft) {
    Pointer = p;
    Button = button;
    Game.Services.MouseButton = &Button;
    Game.MouseDownInPicture();
  }

  uint8_t ScreenByte(int32_t x, int32_t y) const { return Surfaces.FindSurface(Target)->Pixels[size_t(y * 800 + x) * 3]; }

  plat::TMouseButton Button = plat::TMouseButton::mbLeft;
  int32_t scene = 0;
};

}  // namespace

TEST(TGame_StartPicture, TheSceneOpensTheLockAndTheExtrasWindowTheWall) {
  LockGame g;
  g.Game.PictureDigits = {3, 3, 3, 3};
  g.Game.StartPicture(1);
  EXPECT_EQ(g.Game.State, 37);
  EXPECT_EQ(g.Game.CloseUpKind, 4);
  EXPECT_EQ(g.Game.PictureMode, 1);
  EXPECT_EQ(g.Game.FromExtrasMenu, 0);
  EXPECT_EQ(g.Game.PictureDigits, (TIntegers{3, 3, 3, 3}));  // kept from the last visit
  EXPECT_EQ(g.Game.PictureDigitPics[1].Width, 6);
  EXPECT_EQ(g.Game.PictureDigitPics[9].Name, "Pict9.png");
  EXPECT_EQ(g.Game.PictureStartTime, plat::Tick(g.Now()));
  EXPECT_EQ(g.Effects.GetEffectsInList("PictList"), std::vector<std::string>{"efTwoPixels.xml"});

  g.Game.StartPicture(0);
  EXPECT_EQ(g.Game.PictureMode, 0);
  EXPECT_EQ(g.Game.FromExtrasMenu, 1);
  EXPECT_EQ(g.Game.PictureDigits, (TIntegers{1, 9, 7, 6}));
  EXPECT_EQ(g.Widget("WGame_TFAllClose", "Visible"), "True");
  EXPECT_TRUE(g.Interface.IsModal("WGame"));
  EXPECT_EQ(g.Effects.GetEffectsInList("PictList").size(), 1u);
}

// The lock's effect started on the tick 0, which lies ahead of the clock for half its range:
// while the clock read past 2^31 it never ran.
TEST(TGame_StartPicture, TheLocksEffectRunsWhateverTheClockReads) {
  for (const plat::Tick now : {plat::Tick(100000000u), plat::Tick(0x90000000u), plat::Tick(0xFFFFFFF0u)}) {
    SCOPED_TRACE(now.Ms());
    LockGame g;
    g.Shell.Frame = now;
    g.Game.StartPicture(1);
    g.Effects.UpdateEffectList("PictList", now + 16);
    const TZanParticleEffect* effect = g.Instance("efTwoPixels.xml", "PictList");
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->CurrentTime.Ms(), (now + 16).Ms());
  }
}

TEST(TGame_MouseDownInPicture, DigitsTurnUpWithTheLeftButtonAndDownWithTheOther) {
  const struct {
    int32_t Digit;
    int32_t From;
    plat::TMouseButton Button;
    int32_t To;
  } rows[] = {{0, 1, plat::TMouseButton::mbLeft, 2},
              {1, 9, plat::TMouseButton::mbRight, 8},
              {2, 9, plat::TMouseButton::mbLeft, 0},
              {3, 0, plat::TMouseButton::mbRight, 9}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Digit);
    LockGame g;
    g.Game.StartPicture(1);
    g.Game.PictureDigits = {4, 4, 4, 4};
    g.Game.PictureDigits[size_t(row.Digit)] = row.From;
    g.Press(LockGame::Digit(row.Digit), row.Button);
    TIntegers expected = {4, 4, 4, 4};
    expected[size_t(row.Digit)] = row.To;
    EXPECT_EQ(g.Game.PictureDigits, expected);
    EXPECT_EQ(g.SoundEvents(), std::vector<std::string>{"Click"});
  }
}

// A solve due on the tick 0 read as none: the lock took more presses and never opened.
TEST(TGame_MouseDownInPicture, SevenPressesOpenTheSafeTwoSecondsLater) {
  for (const plat::Tick t : {plat::Tick(100000000u), plat::Tick(0u - 1000), plat::Tick(0xFFFFFFFFu - 1000)}) {
    SCOPED_TRACE(t.Ms());
    LockGame g;
    g.Shell.Frame = t;
    g.Game.StartPicture(1);
    g.Game.PictureDigits = {1, 9, 7, 6};
    g.Press(LockGame::Digit(1));
    for (int i = 0; i < 5; ++i) g.Press(LockGame::Digit(2), plat::TMouseButton::mbRight);
    EXPECT_FALSE(g.Game.PictureSolvedAt.IsSet());
    g.Press(LockGame::Digit(3), plat::TMouseButton::mbRight);
    EXPECT_EQ(g.Game.PictureDigits, (TIntegers{1, 0, 2, 5}));
    EXPECT_EQ(g.Game.PictureSolvedAt, plat::Tick(t + 1000));
    g.Press(LockGame::Digit(3));
    EXPECT_EQ(g.Game.PictureDigits, (TIntegers{1, 0, 2, 5}));

    g.Shell.Frame = t + 1000;
    g.Game.TickPicture(g.Shell.Frame);
    EXPECT_EQ(g.Game.State, 37);
    g.Shell.Frame = t + 1001;
    g.Game.TickPicture(g.Shell.Frame);
    EXPECT_EQ(g.Game.State, 1);
    EXPECT_FALSE(g.Game.PictureSolvedAt.IsSet());
    EXPECT_EQ(g.Game.PictureDoneAt, plat::Tick(t + 2001));
    EXPECT_EQ(g.Game.CurrentScene, g.scene);
    EXPECT_NE(g.Instance("efPictToWall.xml", "Game1_s1_1"), nullptr);
    EXPECT_EQ(g.Widget("WGame_BClose", "Visible"), "False");
  }
}

// The lock solved 1000 ms before the clock wrapped was due on the tick 0, which read as "not
// solved": the safe never opened and the digits turned on.
TEST(TGame_MouseDownInPicture, ALockSolvedAcrossTheWrapOpensOnceOnTheFrameAfterItsTime) {
  constexpr uint32_t Delay = 1000;
  // Due on the last tick before the wrap, on 0 and on 1; and solved on the last tick itself.
  for (const plat::Tick solved :
       {plat::Tick(0u - Delay - 1), plat::Tick(0u - Delay), plat::Tick(0u - Delay + 1), plat::Tick(0xFFFFFFFFu)}) {
    SCOPED_TRACE(solved.Ms());
    LockGame g;
    g.Game.StartPicture(1);
    g.Game.PictureDigits = {1, 0, 2, 6};
    g.Shell.Frame = solved;
    g.Press(LockGame::Digit(3), plat::TMouseButton::mbRight);
    ASSERT_EQ(g.Game.PictureDigits, (TIntegers{1, 0, 2, 5}));
    const plat::Tick due = solved + Delay;
    for (const plat::Tick now : {solved + 1, due + -1, due}) {
      g.Shell.Frame = now;
      g.Press(LockGame::Digit(3));  // a solved lock turns no more
      g.Game.TickPicture(now);
      EXPECT_EQ(g.Game.State, 37) << now.Ms();
    }
    EXPECT_EQ(g.Game.PictureDigits, (TIntegers{1, 0, 2, 5}));
    g.Shell.Frame = due + 1;
    g.Game.TickPicture(due + 1);
    EXPECT_EQ(g.Game.State, 1);
    EXPECT_EQ(g.Game.PictureDoneAt, plat::Tick(due + 1 + Delay));
  }
}

TEST(TGame_MouseDownInPicture, ASolvedExtrasRunEndsAtTheTitleAndLeavesTheStoryAlone) {
  LockGame g;
  g.Game.StartPicture(1);
  g.Game.FromExtrasMenu = 1;  // as the selection window's start leaves it, once at the lock
  g.Game.PictureDigits = {1, 0, 2, 6};
  const size_t saves = g.Shell.SavePlayerCalls.size();
  const plat::Tick t = g.Now();
  g.Press(LockGame::Digit(3), plat::TMouseButton::mbRight);
  ASSERT_EQ(g.Game.PictureSolvedAt, plat::Tick(t + 1000));
  g.Shell.Frame = t + 1001;
  g.Game.TickPicture(g.Shell.Frame);
  g.Shell.Frame = t + 3000;
  g.Game.TickGame(g.Shell.Frame);
  EXPECT_EQ(g.Shell.TitleCalls.size(), 1u);
  EXPECT_FALSE(g.Game.PictureDoneAt.IsSet());
  EXPECT_EQ(g.Instance("efPictToWall.xml", "Game1_s1_1"), nullptr);
  EXPECT_EQ(g.Shell.SavePlayerCalls.size(), saves);
}

TEST(TGame_CreateEventAfterPicture, OpensTheSafeShowsTheNoteAndSaves) {
  LockGame g;
  TLevelItem& transition = g.Entry(g.scene, "s1_1-s1_1_1");
  LockGame::GiveSparkles(transition, "Game2_s1_1", 2);
  for (const TStarEffect& s : transition.StarEffects) {
    g.RegisterEffect(s.EffectName);
    g.Effects.AddEffectToList(s.EffectName, s.ListName, s.EffectName, g.Now(), 0, 0);
  }
  TLevelItem& note = g.Entry(g.scene, "Item_S1_Note");
  LockGame::GiveSparkles(note, "Game2_s1_1", 1);
  g.Game.CreateEventAfterPicture();
  EXPECT_EQ(transition.Enable, 0);
  EXPECT_EQ(transition.DrawEffect, 0);
  EXPECT_TRUE(g.RunningSparkles(transition).empty());
  EXPECT_EQ(note.Visible, 1);
  EXPECT_EQ(note.Enable, 1);
  ASSERT_EQ(g.RunningSparkles(note).size(), 1u);
  EXPECT_EQ(g.RunningSparkles(note)[0]->StartTime.Ms(), (g.Now() + 500).Ms());
  const TLevelItem& closed = g.Entry(g.scene, "Item_S1_SafeClose");
  EXPECT_EQ(closed.Visible, 0);
  EXPECT_TRUE(closed.Poligon1.empty());
  EXPECT_EQ(g.Entry(g.scene, "Item_S1_Safe").Visible, 1);
  EXPECT_EQ(g.Widget("WGame_Dialog1Top", "Caption"), "{Center}An old lamp{/Center}");
  EXPECT_EQ(g.SoundEvents(), (std::vector<std::string>{"Quest1_OpenSafe", "OpenNewDoor"}));
  EXPECT_EQ(g.Sound.Effects[1].Due, plat::Tick(g.Now() + 300));
  EXPECT_EQ(g.Shell.SavePlayerCalls.size(), 1u);
}

// The safe the code opens was saved only two seconds after the code was set, once the lock had
// closed and the picture flown back: a program ended meanwhile started again at a locked safe.
TEST(TGame_MouseDownInPicture, TheCodeSetKeepsTheOpenSafeWhichShowsOnlyWhenItOpens) {
  SavedPlayer player;
  LockGame g;
  player.Attach(g, 1);
  g.Game.StartPicture(1);
  g.Game.PictureDigits = {1, 0, 2, 6};
  const plat::Tick t = g.Now();
  g.Press(LockGame::Digit(3), plat::TMouseButton::mbRight);
  ASSERT_EQ(g.Shell.SavePlayerCalls.size(), 1u) << "the code set is not saved";
  EXPECT_FALSE(g.Shell.SavePlayerCalls[0].HeaderOnly);

  LockGame next;
  player.Continue(next, 1);
  EXPECT_EQ(next.Entry(next.scene, "s1_1-s1_1_1").Enable, 0);
  const TLevelItem& keptNote = next.Entry(next.scene, "Item_S1_Note");
  EXPECT_EQ(keptNote.Visible + keptNote.Enable, 2);
  const TLevelItem& keptClosed = next.Entry(next.scene, "Item_S1_SafeClose");
  EXPECT_EQ(keptClosed.Visible + keptClosed.Enable, 0);
  EXPECT_EQ(next.Entry(next.scene, "Item_S1_Safe").Visible, 1);

  // Here the safe stays shut under the lock and the picture's flight back, and opens as before.
  TLevelItem& note = g.Entry(g.scene, "Item_S1_Note");
  LockGame::GiveSparkles(note, "Game2_s1_1", 1);
  const TLevelItem& safe = g.Entry(g.scene, "Item_S1_Safe");
  const auto frame = [&](plat::Tick now) {
    g.Shell.Frame = now;
    if (g.Game.State == 37)
      g.Game.TickPicture(now);
    else
      g.Game.TickGame(now);
  };
  for (const plat::Tick now : {t + 1001, t + 2000, t + 2001}) {
    frame(now);
    EXPECT_EQ(note.Visible + safe.Visible, 0) << "the safe shows open at " << (now.Ms() - t.Ms());
  }
  frame(t + 2002);
  EXPECT_EQ(note.Visible + safe.Visible, 2);
  ASSERT_EQ(g.RunningSparkles(note).size(), 1u);
  EXPECT_EQ(g.RunningSparkles(note)[0]->StartTime, plat::Tick(t + 2002 + 500));
  frame(t + 9000);
  EXPECT_EQ(note.Visible + safe.Visible, 2) << "a turn left pending shut the safe again";
  EXPECT_EQ(g.Entry(g.scene, "Item_S1_SafeClose").Visible, 0);
}

TEST(TGame_MouseDownInPicture, APressThatShortensTheHintWaitTurnsNothing) {
  LockGame g;
  g.Game.StartPicture(1);
  g.Interface.SetObjectProperty("WGame_Dialog1", "Visible", "True");
  g.Game.HintBubbleEnd = plat::Tick(g.Now() + 500);
  g.Press(LockGame::Digit(0));
  EXPECT_EQ(g.Game.PictureDigits, (TIntegers{1, 9, 7, 6}));
  EXPECT_EQ(g.Game.HintBubbleEnd, plat::DueTick(plat::Tick(g.Now())));
  EXPECT_EQ(g.Entry(g.scene, "Hint_S1").HintTime, 2500);
  EXPECT_EQ(g.Entry(g.scene, "Hint_Off").HintTime, 0);
  g.Press(LockGame::Digit(0));
  EXPECT_EQ(g.Game.PictureDigits, (TIntegers{2, 9, 7, 6}));
}

// A press during a caption moved a hint whose step was done nearer and was used up, though that
// hint would never speak.
TEST(TGame_MouseDownInPicture, AHintWhoseStepIsDoneLeavesThePressToTheDigits) {
  LockGame g;
  const int32_t done = g.AddScene("s1_1_search", "");
  g.Game.Scenes[static_cast<size_t>(done)].Complete = 1;
  g.Entry(g.scene, "Hint_S1").SceneID = "s1_1_search";
  g.Game.StartPicture(1);
  g.Interface.SetObjectProperty("WGame_Dialog1", "Visible", "True");
  g.Game.HintBubbleEnd = plat::Tick(g.Now() + 500);
  g.Press(LockGame::Digit(0));
  EXPECT_EQ(g.Game.PictureDigits, (TIntegers{2, 9, 7, 6}));
  EXPECT_EQ(g.Entry(g.scene, "Hint_S1").HintTime, 3000);
}

// The press that closed the hint's message window used to turn the digit under it as well.
TEST(TGame_MouseDownInPicture, NothingTurnsWhileTheMessageWindowIsOnTop) {
  LockGame g;
  g.Game.StartPicture(1);
  g.Interface.ShowModal("WMessageWindow");
  g.Press(LockGame::Digit(0));
  EXPECT_EQ(g.Game.PictureDigits, (TIntegers{1, 9, 7, 6}));
  EXPECT_TRUE(g.SoundEvents().empty());
}

TEST(TGame_MouseDownInPicture, TheBottomStripGoesBackToTheWallOnlyInAnExtrasRun) {
  LockGame g;
  g.Game.StartPicture(1);
  g.Press({400, 580});
  EXPECT_EQ(g.Game.PictureMode, 1);
  g.Game.StartPicture(0);
  g.Press({400, 580});
  EXPECT_EQ(g.Game.PictureMode, 0);
  g.Press({400, 580});
  EXPECT_EQ(g.Game.PictureMode, 0);
  g.Press({495, 100});  // the picture on the wall
  EXPECT_EQ(g.Game.PictureMode, 1);
}

TEST(TGame_DrawPicture, TheLockDarkensOverThreeHundredMilliseconds) {
  for (const auto& [elapsed, alpha] : {std::pair{0u, 0}, std::pair{150u, 75}, std::pair{300u, 150}, std::pair{900u, 150}}) {
    SCOPED_TRACE(elapsed);
    LockGame g;
    g.Game.StartPicture(1);
    g.Surfaces.FillSurfaceByValue(Target, 200);
    g.Shell.Frame = g.Game.PictureStartTime + elapsed;
    g.Game.DrawPicture(Target);
    g.Surfaces.CreateSurface("Expected", 8, 8, "", 0, false, 0);
    g.Surfaces.FillSurfaceByValue("Expected", 200);
    const TRect all{0, 0, 8, 8};
    g.Surfaces.DrawRectangle("Expected", &all, 0, uint8_t(alpha));
    EXPECT_EQ(g.ScreenByte(5, 5), g.Surfaces.FindSurface("Expected")->Pixels[0]);
    EXPECT_EQ(g.ScreenByte(799, 599), 200);  // the veil leaves the last row and column
  }
}

TEST(TGame_DrawPicture, TheFrameMarksOnlyTheDigitUnderThePointer) {
  LockGame g;
  g.Game.StartPicture(1);
  g.Shell.Frame += 300;
  g.Pointer = LockGame::Digit(2);
  g.Game.DrawPicture(Target);
  EXPECT_EQ(g.ScreenByte(166 + 240, 486), 250);  // PictFrame around the third digit
  EXPECT_NE(g.ScreenByte(134 + 240, 486), 250);
  EXPECT_EQ(g.ScreenByte(LockGame::Digit(2).X, 500), 150);  // the 7 over the frame
  EXPECT_EQ(g.Game.CurrentScene, g.scene);
}

// A run from the extras window has no return scene: its entries are left out, and the current
// scene stays whatever the drawing did.
TEST(TGame_DrawPicture, DrawsTheReturnScenesEntriesOnlyForAValidIndex) {
  for (const int32_t returnScene : {-1, 0, 99}) {
    SCOPED_TRACE(returnScene);
    LockGame g;
    g.Game.StartPicture(0);
    g.Game.CurrentScene = 5;
    g.Game.ReturnScene = returnScene == 0 ? g.scene : returnScene;
    g.Surfaces.FillSurfaceByValue(Target, 0);
    g.Game.DrawPicture(Target);
    EXPECT_EQ(g.Game.CurrentScene, 5);
    EXPECT_EQ(g.ScreenByte(301, 301) != 0, returnScene == 0);  // the closed safe's picture
  }
}

// The lock darkened over the scene, set to 1976 with the pointer on its third digit, and set
// to 1025.
TEST(TGame_DrawPicture, GoldenFramesAt1976And1025) {
  LockGame g;
  g.Game.StartPicture(1);
  g.Shell.Frame += 300;
  g.Pointer = LockGame::Digit(2);
  TempDir out;
  for (const auto& [digits, name] : {std::pair{TIntegers{1, 9, 7, 6}, "picture_lock_1976.png"},
                                     std::pair{TIntegers{1, 0, 2, 5}, "picture_lock_1025.png"}}) {
    g.Game.PictureDigits = digits;
    g.Surfaces.FillSurfaceByValue(Target, 90);
    g.Game.DrawPicture(Target);
    ExpectSurfaceGolden(g.Surfaces, Target, name, out);
  }
}
