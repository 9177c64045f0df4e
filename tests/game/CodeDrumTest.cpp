/*
 * Tests for the three-reel code drum close-up in scene "s2_6": opening it with seeded random reel
 * positions, turning one reel per press inside its box, the press that completes the code, the
 * solved drum closing through the scene tick, a press with no shell, and the drum's drawing. The
 * Drum fixture packs solid-colour pictures, adds the scene with its door zone and its disabled way
 * to "s2_11", registers the scene's effect list, seeds the generator and starts the drum. Every
 * test therefore begins with the drum already open.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/Random.h"
#include "game/MainGame.h"
#include "support/InScenePuzzleFixture.h"
#include "support/LogCapture.h"
#include "support/FrameGolden.h"
#include "support/TempDir.h"

namespace {

// "s2_6" with its door zone and the closed way to "s2_11"; the drum's picture is 400 x 300,
// every symbol 20 x 30 and the light 10 x 10.
struct Drum : InScenePuzzleFixture {
  // The pictures are repacked before the scene is added and the drum is started. The thirteen
  // symbol pictures are all plain white, so a drawn symbol is found by its colour alone.
  Drum() {
    std::vector<PackedEntry> pictures = {{"p4.png", SolidPng(4, 4, 200, 40, 40)},
                                         {"s2_6_CodeMain.png", SolidPng(400, 300, 90, 60, 30)},
                                         {"s2_6_CodeLight.png", SolidPng(10, 10, 250, 250, 0)}};
    // Thirteen symbol pictures for reels with seven positions each; reel 1's sixth symbol is
    // expected to be "s2_6_L_10.png".
    for (const char* symbol : {"4", "2", "C", "L", "1", "M", "3", "11", "6", "5", "10", "7", "12"})
      pictures.push_back({std::string("s2_6_L_") + symbol + ".png", SolidPng(20, 30, 255, 255, 255)});
    Repack(pictures);
    scene = Current(AddScene("s2_6", "<Zones><Z ItemsID=\"none\" ZonesID=\"Zone_S2_6_Door_11\" Poligon1=\"" +
                                         Square(600, 100, 50) + "\"/></Zones>"
                                         "<Perehods><P ItemsID=\"s2_6-s2_11\" SceneID=\"s2_6\" Enable=\"False\" Poligon1=\"" +
                                         Square(0, 0, 5) + "\"/></Perehods>"));
    // The effect list has to exist before a solving press, which starts its door effects in
    // "Game2_s2_6".
    Effects.AddEffectList("Game2_s2_6");
    // Seeding before the start fixes the random reel positions, so the reopening test below gives
    // the same draws on every run.
    SetRandSeed(Seed);
    Game.StartBarabanIn_s2_6();
  }

  // Writes reel positions directly instead of pressing, so a test can start one press away from
  // the code or at a reel's last symbol.
  void Set(std::array<uint8_t, 3> indices) {
    for (size_t r = 0; r < 3; ++r) Game.DrumReels[r].Index = indices[r];
  }
  std::array<uint8_t, 3> Indices() const {
    return {Game.DrumReels[0].Index, Game.DrumReels[1].Index, Game.DrumReels[2].Index};
  }

  int32_t scene = 0;
};

}  // namespace

// Checks the close-up that the start sets up: kind 6, ready 100 ms after now, its rectangle, and
// the close button moved to (340, 372).
TEST(TGame_StartBarabanIn_s2_6, OpensTheDrumAsACloseUpWithRandomReels) {
  Drum f;
  EXPECT_EQ(f.Game.CloseUpKind, 6);
  EXPECT_EQ(f.Game.DrumOpen, 1);
  EXPECT_EQ(f.Game.CloseUpReadyAt, plat::Tick(f.Now() + 100));
  EXPECT_EQ(f.Game.CloseUpRect, (TRect{34, 134, 404, 384}));
  EXPECT_EQ(f.Game.CloseUpCloseX, 340);
  EXPECT_EQ(f.Game.CloseUpCloseY, 372);
  EXPECT_EQ(f.Widget("WGame_BClose", "Left"), "340");
  EXPECT_EQ(f.Game.DrumReels[1].Symbols[5].Picture, "s2_6_L_10.png");
  EXPECT_EQ(f.Game.DrumReels[2].Symbols[6].Height, 30);

  // Reopening an unsolved drum draws new positions.
  std::vector<std::array<uint8_t, 3>> seen;
  // Each reopening of an unsolved drum must keep every index in 0..6, and with the fixed seed the
  // first and fourth draws must differ.
  for (int32_t n = 0; n < 4; ++n) {
    f.Game.StartBarabanIn_s2_6();
    for (uint8_t index : f.Indices()) EXPECT_LT(index, 7);
    seen.push_back(f.Indices());
  }
  EXPECT_NE(seen.front(), seen.back());
}

// A press turns a reel only inside its box, edges included. The return value is true exactly when
// some reel turned, which is what the comparison with all zeros expects.
TEST(TGame_MouseDownBarabanIn_s2_6, EachReelTurnsOnlyInsideItsBoxEdgesIncluded) {
  struct Case {
    TPoint Pointer;
    std::array<uint8_t, 3> After;
  };
  // Reel 1's box runs from (150, 240) to (210, 380); reel 3's from (310, 240) to (370, 380).
  const std::vector<Case> cases = {{{150, 240}, {1, 0, 0}}, {{210, 380}, {1, 0, 0}}, {{149, 300}, {0, 0, 0}},
                                   {{211, 300}, {0, 0, 0}}, {{180, 239}, {0, 0, 0}}, {{180, 381}, {0, 0, 0}},
                                   {{260, 300}, {0, 1, 0}}, {{370, 300}, {0, 0, 1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.Pointer.X) + "," + std::to_string(c.Pointer.Y));
    Drum f;
    f.Set({0, 0, 0});
    f.Pointer = c.Pointer;
    EXPECT_EQ(f.Game.MouseDownBarabanIn_s2_6(), c.After != (std::array<uint8_t, 3>{0, 0, 0}));
    EXPECT_EQ(f.Indices(), c.After);
  }
  // A reel at index 6, its last symbol, wraps to 0 on the next press.
  Drum f;
  f.Set({6, 2, 2});
  f.Pointer = {180, 300};
  f.Game.MouseDownBarabanIn_s2_6();
  EXPECT_EQ(f.Indices()[0], 0) << "back to the first symbol after the last";
}

// The code is {3, 5, 4}. For each reel, the test starts one below the code on that reel and
// presses that reel's centre at x = 180, 260 or 340, so the solving press can come from any reel.
TEST(TGame_MouseDownBarabanIn_s2_6, ThePressThatSetsTheCodeSolvesWhicheverReelItTurns) {
  const std::array<uint8_t, 3> code = {3, 5, 4};
  for (size_t last = 0; last < 3; ++last) {
    SCOPED_TRACE(last);
    Drum f;
    std::array<uint8_t, 3> before = code;
    before[last] = static_cast<uint8_t>(code[last] - 1);
    f.Set(before);
    f.Interface.SetObjectProperty("WGame_BClose", "Visible", "True");
    f.At(10);
    f.Pointer = {180 + 80 * static_cast<int32_t>(last), 300};
    f.Game.MouseDownBarabanIn_s2_6();
    EXPECT_EQ(f.Game.DrumSolved, 1);
    EXPECT_EQ(f.Game.DrumCloseAt, plat::Tick(f.Now() + 1000));
    EXPECT_EQ(f.Widget("WGame_BClose", "Visible"), "False");
    EXPECT_EQ(f.Game.Scenes[static_cast<size_t>(f.scene)].Complete, 1);
    EXPECT_EQ(f.Game.ScenesComplete, TIntegers{f.scene});
    EXPECT_EQ(f.Widget("WGame_LAreaComplete", "Visible"), "True");
    const TLevelItem& way = f.Entry(f.scene, "s2_6-s2_11");
    // Both flags must be set, so their sum is 2.
    EXPECT_EQ(way.Visible + way.Enable, 2);
    TLevelItem* door = nullptr;
    f.Game.GetItemInScene(f.scene, "Zone_S2_6_Door_11", door, 2);
    ASSERT_NE(door, nullptr);
    // The door zone's visibility toggles 2000 ms after the solving press, and its polygon is
    // emptied so it can no longer be clicked.
    EXPECT_EQ(door->VisibleToggleAt.ToStored(), (f.Now() + 2000).Ms());
    EXPECT_TRUE(door->Poligon1.empty());
    for (const char* effect : {"efDoor_s2_6.xml", "efs2_6_Door.xml"}) EXPECT_NE(f.Instance(effect, "Game2_s2_6"), nullptr);
    ASSERT_FALSE(f.Sound.Effects.empty());
    EXPECT_EQ(f.Sound.Effects.back().Event, "OpenMoveStone");
    EXPECT_EQ(f.Shell.SavePlayerCalls.size(), 1u);

    // A second press on the same reel after the solution changes no index and saves nothing more.
    f.Game.MouseDownBarabanIn_s2_6();
    EXPECT_EQ(f.Indices(), code) << "after the solution the reels stay";
    EXPECT_EQ(f.Shell.SavePlayerCalls.size(), 1u);
  }
}

// The solved drum closing by itself had no test through the scene tick.
TEST(TGame_MouseDownBarabanIn_s2_6, TheSolvedDrumClosesByTheSceneTickASecondLater) {
  // Pressing reel 3 at x = 340 turns {3, 5, 3} into the code {3, 5, 4}.
  Drum f;
  f.Set({3, 5, 3});
  f.At(10);
  f.Pointer = {340, 300};
  f.Game.MouseDownBarabanIn_s2_6();
  ASSERT_EQ(f.Game.DrumSolved, 1);
  const plat::Tick solved = f.Now();
  // At exactly 1000 ms the drum is still open; it closes only at 1001 ms, after its close time has
  // passed.
  f.Game.TickGame(solved + 1000);
  EXPECT_EQ(f.Game.DrumOpen, 1);
  f.Game.TickGame(solved + 1001);
  EXPECT_EQ(f.Game.DrumOpen, 0);
}

// Without a shell the door's save could never be reached: the press reads the frame's time
// through the shell before anything opens. What is checked is that such a press is logged
// and leaves the drum, the door and the record as they were.
TEST(TGame_MouseDownBarabanIn_s2_6, WithoutAShellThePressThatSetsTheCodeIsLoggedAndOpensNothing) {
  Drum f;
  f.Set({3, 5, 3});
  f.Pointer = {340, 300};
  // The fixture's shell object still records calls, so its empty save list shows that no save
  // reached it.
  f.Game.Shell = nullptr;
  LogCapture log;
  f.Game.MouseDownBarabanIn_s2_6();
  EXPECT_EQ(log.Messages(), std::vector<std::string>{"TGame.MouseDownBarabanIn_s2_6"});
  EXPECT_EQ(f.Game.DrumSolved, 0);
  EXPECT_FALSE(f.Game.DrumCloseAt.IsSet());
  EXPECT_EQ(f.Entry(f.scene, "s2_6-s2_11").Enable, 0);
  EXPECT_TRUE(f.Shell.SavePlayerCalls.empty());
}

// The click at (625, 125) falls inside the door zone's square but must not reach it while the drum
// is open. CreateUnLock(6) uses the close-up kind that the start sets and closes the drum.
TEST(TGame_MouseDownBarabanIn_s2_6, TheOpenDrumTakesEveryPressAndClosesByItsButton) {
  Drum f;
  f.Set({0, 0, 0});
  f.Click(625, 125);
  EXPECT_EQ(f.Indices(), (std::array<uint8_t, 3>{0, 0, 0})) << "the door behind the drum does not open it anew";
  f.Click(260, 300);
  EXPECT_EQ(f.Indices(), (std::array<uint8_t, 3>{0, 1, 0}));
  f.Game.CreateUnLock(6);
  EXPECT_EQ(f.Game.DrumOpen, 0);
}

TEST(TGame_DrawBarabanIn_s2_6Proc, FramesTheCloseUpAndTintsTheSolvedSymbolsRed) {
  Drum f;
  // The memory surface is recreated at 800 x 600 before drawing; the frame and the veil are read
  // from it, while Rgb without a surface name reads the fixture's target.
  f.Surfaces.DeleteSurface("MemorySurface");
  f.Surfaces.CreateSurface("MemorySurface", 800, 600, "", 0, false, 0);
  f.Set({0, 0, 0});
  f.Game.DrawBarabanIn_s2_6Proc(Drum::Target);
  EXPECT_GT(f.Rgb(34, 200, "MemorySurface") & 0xFF, 0xF0u) << "the frame, under the veil";
  EXPECT_NEAR(f.Rgb(100, 200, "MemorySurface") & 0xFF, 0x80, 1) << "the veil at alpha 128";
  // The drum picture is filled with (90, 60, 30) and the light with (250, 250, 0), which are the
  // expected values.
  EXPECT_EQ(f.Rgb(50, 150), 0x5A3C1Eu) << "the drum";
  EXPECT_EQ(f.Rgb(180, 310), 0xFFFFFFu) << "reel 1's symbol, centred on (180, 310)";
  EXPECT_EQ(f.Rgb(152, 246), 0xFAFA00u) << "the light";
  f.Game.DrumSolved = 1;
  f.Game.DrawBarabanIn_s2_6Proc(Drum::Target);
  const uint32_t solved = f.Rgb(180, 310);
  // When solved, the white symbol keeps a high red channel while its blue drops below half.
  EXPECT_GT(solved >> 16, 0xF0u);
  EXPECT_LT(solved & 0xFF, 0x80u) << "tinted towards red";
}

// The drum's pictures as it opens on reels 0, 3 and 5, and solved, its symbols tinted red.
TEST(TGame_DrawBarabanIn_s2_6Proc, GoldenFramesOpenAndSolved) {
  Drum f;
  f.Surfaces.DeleteSurface("MemorySurface");
  f.Surfaces.CreateSurface("MemorySurface", 800, 600, "", 0, false, 0);
  TempDir out;
  f.Set({0, 3, 5});
  f.Game.DrawBarabanIn_s2_6Proc(Drum::Target);
  ExpectSurfaceGolden(f.Surfaces, Drum::Target, "drum_open.png", out);
  f.Game.DrumSolved = 1;
  // The target is cleared between the two draws, so the solved frame cannot carry pixels left over
  // from the open one.
  f.Surfaces.FillSurfaceByValue(Drum::Target, 0);
  f.Game.DrawBarabanIn_s2_6Proc(Drum::Target);
  ExpectSurfaceGolden(f.Surfaces, Drum::Target, "drum_solved.png", out);
}
