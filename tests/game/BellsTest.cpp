/*
 * Checks the bells mini-game on scene s4_8: nine bells are carried by pointer presses onto hooks
 * until each hangs on its own hook, after which the game completes and closes later. The fixture
 * packs a background and nine bell pictures, registers the effects and builds the scene's two
 * zones. It adds the toolbar labels whose visibility the game toggles, then creates the bell
 * surfaces and starts the game. Tests drive it through MouseDownInBells, which both picks up and
 * drops, and through DrawBells, TickBells and TickItems with times taken from the shell's frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "game/MainGame.h"
#include "support/LogCapture.h"
#include "support/ScenePlayFixture.h"

namespace {

// The hook each bell belongs on, by bell index.
constexpr std::array<int32_t, 9> Solution = {1, 4, 6, 3, 5, 8, 2, 7, 0};

// The bells over scene s4_8, each bell 20 x 30 (bell 9 is 21 wide, so halves show).
class BellsTest : public ::testing::Test {
protected:
  // Bell 9 is 21 wide but halves to 10 like the others, so every hanging X below subtracts 10. The
  // effect list is added only if registering the effects did not create it. The surfaces are
  // created before StartBells.
  BellsTest() {
    std::vector<PackedEntry> files = {{"s4_8_2.jpg", EpisodeFixture::Background()}};
    for (int32_t n = 1; n <= 9; ++n)
      files.push_back({"Bell_" + std::to_string(n) + ".png", ScenePlayFixture::SolidPng(n == 9 ? 21 : 20, 30, 90, 90, 0)});
    F.Repack(files);
    for (const char* effect : {"efs4_8_1_Bells.xml", "efPictPanel4_8From.xml", "efPictPanel4_8To.xml"}) F.RegisterEffect(effect);
    Scene = F.AddScene("s4_8", R"xml(<Zones><Zone ZonesID="Zone_S4_8_VetkaGame" Poligon1="(1,1)(9,1)(9,9)">
        <Scripts><Action Action="StartMiniGame" ItemID="Bells"/></Scripts></Zone>
      <Zone ZonesID="Zone_S4_8_Vetka3" Enable="False" Visible="False" Poligon1="(1,1)(9,1)(9,9)"/></Zones>)xml");
    if (F.Effects.GetEffectListIndexByName("Game1_s4_8") < 0) F.Effects.AddEffectList("Game1_s4_8");
    for (const char* widget : {"WGame_BSkip", "WGame_TFTools", "WGame_BClose", "WGame_ELHint"})
      F.Interface.AddObject(widget, "", "TZanLabel");
    G().CreateBellsSurfaces();
    G().StartBells();
  }

  TGame& G() { return F.Game; }
  // True when the message window is anywhere in the modal list, not only on top.
  bool MessageShown() const {
    const auto& open = F.Interface.ModalList();
    return std::any_of(open.begin(), open.end(), [](const auto* w) { return w->Name() == "WMessageWindow"; });
  }
  plat::Tick Now() const { return F.Shell.Frame; }
  TBell& Bell(size_t i) { return G().Bells.at(i); }
  TPoint Hook(size_t h) { return G().BellHooks.at(h); }
  // The pointer is placed first because MouseDownInBells reads it.
  void Press(TPoint p) {
    F.Pointer = p;
    G().MouseDownInBells();
  }
  // Picks the bell up at its middle and lets it go with its hanging point at p.
  void Carry(size_t bell, TPoint hangingPoint) {
    Press({Bell(bell).X + 10, Bell(bell).Y + 15});
    ASSERT_EQ(G().HeldBell, static_cast<int32_t>(bell));
    const TBell& b = Bell(bell);
    // Where the pointer must be for the bell's hanging point to lie at p.
    const TPoint pointer{hangingPoint.X - b.Width / 2 - b.HangDX + G().GrabOffsetX, hangingPoint.Y - b.HangDY + G().GrabOffsetY};
    F.Pointer = pointer;
    // The drop below is judged with the bell where this draw has moved it.
    G().DrawBells("MemorySurface");  // the held bell follows the pointer
    Press(pointer);
  }
  // Number of times the sound appears among the sound events played so far.
  size_t Count(const std::string& sound) {
    const auto events = F.SoundEvents();
    return static_cast<size_t>(std::count(events.begin(), events.end(), sound));
  }

  ScenePlayFixture F;
  int32_t Scene = -1;
};

// The sixth bell starts fixed on hook 8, drawn at 710 minus half its width and at Y 265. State 19
// is the bells game, during which the tools strip is hidden. The other bells keep their home
// places and their own hanging offsets.
TEST_F(BellsTest, LoadingHangsTheSixthBellAndLeavesTheOthersHome) {
  ASSERT_EQ(G().Bells.size(), 9u);
  EXPECT_EQ(Bell(5).Hook, 8);
  EXPECT_TRUE(Bell(5).Fixed);
  EXPECT_EQ(Bell(5).X, 710 - 10);
  EXPECT_EQ(Bell(5).Y, 265);
  EXPECT_EQ(Bell(0).X, 52);
  EXPECT_EQ(Bell(0).HangDX, -3);
  EXPECT_EQ(Bell(7).HangDY, -2);
  EXPECT_EQ(G().State, 19);
  EXPECT_EQ(F.Widget("WGame_TFTools", "Visible"), "False");
}

// The drop distance to hook 1 is rounded and must be below 50: (30,39) gives 49 and hangs, while
// (30,40) gives exactly 50 and does not. A hanging bell sits at 172 - 3 - 10 by its HangDX and
// half width, and a missed drop sends it home to (52,478). Each case ends by unhanging bell 0, so
// the next one starts from home.
TEST_F(BellsTest, ADropNearerThanFiftyPixelsToAFreeHookHangsTheBell) {
  const struct {
    int32_t DX;
    int32_t DY;
    bool Hangs;
  } cases[] = {{0, 0, true}, {49, 0, true}, {50, 0, false}, {30, 39, true}, {30, 40, false}};  // 49.2 rounds to 49
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.DX) + "," + std::to_string(c.DY));
    Carry(0, {Hook(1).X + c.DX, Hook(1).Y + c.DY});
    EXPECT_EQ(G().HeldBell, -1);
    if (c.Hangs) {
      EXPECT_EQ(Bell(0).Hook, 1);
      EXPECT_EQ(Bell(0).X, 172 - 3 - 10);
      EXPECT_EQ(Bell(0).Y, 193);
    } else {
      EXPECT_EQ(Bell(0).Hook, -1);
      EXPECT_EQ(Bell(0).X, 52);
      EXPECT_EQ(Bell(0).Y, 478);
    }
    G().HangBell(Bell(0), -1);
    Bell(0).Hook = -1;
  }
}

// Hook 8 already holds the fixed sixth bell, so bell 1 returns home to X 144. Pressing on the
// sixth bell picks nothing up and leaves it on hook 8.
TEST_F(BellsTest, ATakenHookSendsTheBellHomeAndTheSixthCannotBeTaken) {
  Carry(1, Hook(8));
  EXPECT_EQ(Bell(1).Hook, -1);
  EXPECT_EQ(Bell(1).X, 144);
  Press({Bell(5).X + 5, Bell(5).Y + 5});
  EXPECT_EQ(G().HeldBell, -1);
  EXPECT_EQ(Bell(5).Hook, 8);
}

// Bell 2 is moved over bell 1, so one press lands on both. Each plays a click, and the
// higher-indexed bell 2 is the one held.
TEST_F(BellsTest, OverlappingBellsClickOnceEachAndTheTopOneIsHeld) {
  Bell(2).X = Bell(1).X + 5, Bell(2).Y = Bell(1).Y;
  const size_t clicks = Count("Click");
  Press({Bell(1).X + 10, Bell(1).Y + 10});
  EXPECT_EQ(G().HeldBell, 2);
  EXPECT_EQ(Count("Click"), clicks + 2);
}

// The order leaves out bell 5, which is already fixed. Only the last hang completes: MiniGameDone
// is set 4500 ms ahead, the player is saved once, the Bells effect exists, the game's zone is
// disabled and Vetka3 is shown. At exactly the due tick the game is still in state 19; one tick
// later it returns to state 1 and shows the tools.
TEST_F(BellsTest, HangingAllInAnyOrderCompletesOnTheLastAndClosesLater) {
  const std::vector<size_t> order = {8, 0, 7, 6, 4, 3, 2, 1};
  for (size_t i = 0; i < order.size(); ++i) {
    SCOPED_TRACE(order[i]);
    EXPECT_FALSE(G().MiniGameDone.IsSet());
    Carry(order[i], Hook(static_cast<size_t>(Solution[order[i]])));
  }
  EXPECT_EQ(G().MiniGameDone, plat::Tick(Now() + 4500));
  EXPECT_EQ(F.Shell.SavePlayerCalls.size(), 1u);
  EXPECT_NE(F.Effects.GetEffectFromList("efs4_8_1_Bells.xml", "Bells"), nullptr);
  TLevelItem* zone = nullptr;
  G().GetItemInScene(Scene, "Zone_S4_8_VetkaGame", zone, 2);
  EXPECT_EQ(zone->Enable, 0);
  G().GetItemInScene(Scene, "Zone_S4_8_Vetka3", zone, 2);
  EXPECT_EQ(zone->Enable, 1);
  EXPECT_EQ(zone->Visible, 1);
  G().TickBells(Now() + 4500);
  EXPECT_EQ(G().State, 19);
  G().TickBells(Now() + 4501);
  EXPECT_EQ(G().State, 1);
  EXPECT_EQ(F.Widget("WGame_TFTools", "Visible"), "True");
}

// Re-hanging a bell in the pause used to complete again: another effect, save and postponed close.
TEST_F(BellsTest, OnceSolvedOnlyTheCloseStripAnswers) {
  G().HangBellsOnSolution();
  G().CompleteBells();
  const plat::DueTick done = G().MiniGameDone;
  Press({Bell(0).X + 10, Bell(0).Y + 15});
  EXPECT_EQ(G().HeldBell, -1);
  EXPECT_EQ(G().MiniGameDone, done);
  EXPECT_EQ(F.Shell.SavePlayerCalls.size(), 1u);
  Press({400, 590});
  EXPECT_EQ(G().State, 1);
}

// Closing with bell 3 in hand leaves it where it was, at 284, and saves nothing, because the game
// was not solved.
TEST_F(BellsTest, TheCloseStripWhileHoldingClosesAndDropsTheBell) {
  Press({Bell(3).X + 10, Bell(3).Y + 15});
  ASSERT_EQ(G().HeldBell, 3);
  Press({400, 590});
  EXPECT_EQ(G().State, 1);
  EXPECT_EQ(G().HeldBell, -1);
  EXPECT_EQ(Bell(3).X, 284);  // no hook near the strip
  EXPECT_TRUE(F.Shell.SavePlayerCalls.empty());
}

// Left before its rules came up, the game left them to open over the scene it returned to.
TEST_F(BellsTest, RulesDueAfterTheGameIsLeftDoNotComeUp) {
  F.Interface.AddObject("WMessageWindow", "", "TZanForm");
  Press({400, 590});
  ASSERT_EQ(G().State, 1);
  F.Shell.Frame = Now() + 1001;
  G().TickItems(Now());
  EXPECT_TRUE(G().DelayedCaptions.empty());
  EXPECT_FALSE(MessageShown());
}

// Each launch starts over; even the fixed sixth bell is drawn at its place on the ground, on its hook.
TEST_F(BellsTest, ALaunchSendsEveryBellHome) {
  G().HangBellsOnSolution();
  G().HeldBell = 2;
  TLevelItem* zone = nullptr;
  const int32_t entry = G().GetItemInScene(Scene, "Zone_S4_8_VetkaGame", zone, 2);
  ASSERT_TRUE(G().RunItemsScripts(Scene, entry));
  EXPECT_EQ(G().BellsStartAt, plat::Tick(Now() + 500));
  EXPECT_EQ(G().HeldBell, -1);
  for (size_t i = 0; i < 9; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Bell(i).X, Bell(i).HomeX);
    EXPECT_EQ(Bell(i).Hook, i == 5 ? 8 : -1);
  }
}

// Each bell hangs at its hook's X minus half its width plus HangDX, and at the hook's Y plus
// HangDY. For bell 8 on hook 0 that is 106 - 10 + 3.
TEST_F(BellsTest, HangingOnTheSolutionUsesEachBellsOwnOffset) {
  G().HangBellsOnSolution();
  for (size_t i = 0; i < 9; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Bell(i).Hook, Solution[i]);
    const TPoint hook = Hook(static_cast<size_t>(Solution[i]));
    EXPECT_EQ(Bell(i).X, hook.X - Bell(i).Width / 2 + Bell(i).HangDX);
    EXPECT_EQ(Bell(i).Y, hook.Y + Bell(i).HangDY);
  }
  EXPECT_EQ(Bell(8).X, 106 - 10 + 3);
}

}  // namespace
