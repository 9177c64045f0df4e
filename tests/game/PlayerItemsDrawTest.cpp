/*
 * Tests TGame::DrawPlayerItems on the frame a SceneDrawFixture gives. They cover the panel
 * inventory's fade-in, which entries are drawn, the hovered slot, where the held item lies and
 * when it hides, the close-up darkening, the book, the box and the folder page, and the cursor
 * kind a close-up sets. Listed builds each entry and owns it in Held, while Game.Player.Items and
 * Game.ItemInHand keep raw pointers to it. Pass 0 leaves the held item out and pass 1 draws it, so
 * tests pick the pass they need.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/Numbers.h"
#include "game/MainGame.h"
#include "interface/ZanInterfaceEngine.h"
#include "support/SceneDrawFixture.h"

namespace {

// Colours compared whole against Pixel; Black is what a cleared frame reads where nothing was
// drawn.
constexpr TRgb White{255, 255, 255};
constexpr TRgb Black{0, 0, 0};

class PlayerItemsDrawTest : public SceneDrawFixture, public ::testing::Test {
protected:
  // Every Listed entry draws the 10 x 10 "white" picture. The close button's index goes into
  // CloseUpCloseButton, so tests can show or hide it through the widget. Close-up pictures are
  // drawn from the corner of CloseUpRect, which is why the book and box tests sample (106, 106).
  PlayerItemsDrawTest() {
    Picture("white", 10, 10, White);
    ShowEntries("a", {});
    Interface.AddObject("WGame_BClose", "", "TZanLabel");
    Interface.AddObject("WGame_ELHint", "", "TZanLabel");
    Game.CloseUpCloseButton = Interface.GetObjectIndexByName("WGame_BClose");
    Game.CloseUpRect = {100, 100, 700, 500};
  }

  // An inventory entry on the panel, in the window's first slot, drawn white at (200, 560).
  TLevelItem& Listed(const std::string& id) {
    // Placed at (200, 560) with a 10 x 10 picture, the entry covers x 200..209 and y 560..569, so
    // samples at (205, 565) land inside it. Slot is read from PanelFirstSlot on each call.
    TLevelItem e = MakeEntry(1, id, {200, 560});
    e.PictureOnPanel = "white";
    e.PanelPictureSize = {10, 10};
    e.OnPanel = 1;
    e.Slot = Game.PanelFirstSlot;
    // unique_ptr keeps each entry at a fixed address as Held grows, so pointers already in
    // Player.Items or ItemInHand stay valid.
    Held.push_back(std::make_unique<TLevelItem>(e));
    Game.Player.Items.push_back(Held.back().get());
    return *Held.back();
  }

  // Several close-up draws need the close button visible: with it hidden, the box test expects
  // nothing drawn.
  void OpenCloseUp(int32_t kind) {
    Game.CloseUpOpen = 1;
    Game.CloseUpKind = kind;
    Interface.SetObjectProperty("WGame_BClose", "Visible", "True");
  }

  // Only the red channel is read; the book pages and box pictures differ only in red.
  uint8_t Level(int32_t x, int32_t y) { return Pixel(x, y).R; }

  std::vector<std::unique_ptr<TLevelItem>> Held;
};

}  // namespace

// An item set to show on the tick 0 was drawn at once, before its time; and an item never set
// to show faded in again over the first half second after the clock wrapped.
TEST_F(PlayerItemsDrawTest, ANewItemFadesInOverItsFirst500Ms) {
  // Each fade is traced from the fixture's frame, from 0 and from the last tick, so the ramp
  // crosses the clock's wrap. Example: 100 ms after the show tick gives 100 * 255 / 500 = 51, and
  // 250 ms gives about 128. The tolerance of 3 absorbs the rounding.
  TLevelItem& item = Listed("Item_New");
  for (const plat::Tick shown : {Shell.Frame, plat::Tick(0u), plat::Tick(0xFFFFFFFFu)}) {
    item.PanelShowAt = plat::Tick(shown);
    for (const auto& [after, level] : std::vector<std::pair<int32_t, int32_t>>{
             {-1, 0}, {0, 255}, {1, 1}, {100, 51}, {250, 128}, {499, 254}, {500, 255}}) {
      SCOPED_TRACE(std::to_string(shown.Ms()) + " + " + std::to_string(after));
      ClearFrame();
      Shell.Frame = shown + after;
      Game.DrawPlayerItems(Frame, 0);
      EXPECT_NEAR(Level(205, 565), level, 3);
    }
  }
  // With no show tick set, the item is fully drawn at any clock, wrap included.
  item.PanelShowAt.Clear();
  for (const plat::Tick now : {plat::Tick(0u), plat::Tick(1u), plat::Tick(250u), plat::Tick(0xFFFFFFFFu)}) {
    SCOPED_TRACE("never set, at " + std::to_string(now.Ms()));
    ClearFrame();
    Shell.Frame = now;
    Game.DrawPlayerItems(Frame, 0);
    EXPECT_NEAR(Level(205, 565), 255, 3);
  }
}

TEST_F(PlayerItemsDrawTest, AnInventoryItemIsDrawnOnlyUnderEveryCondition) {
  const std::vector<std::pair<const char*, std::function<void(TLevelItem&)>>> rows = {
      {"resting in a visible slot", [](TLevelItem&) {}},
      {"not on the panel", [](TLevelItem& e) { e.OnPanel = 0; }},
      {"used", [](TLevelItem& e) { e.Kind = 4; }},
      {"a group member at rest", [](TLevelItem& e) { e.Group = "Item_Head"; }},
      {"a group member flying to its head", [](TLevelItem& e) { e.Group = "Item_Head", e.Flying = 1; }},
      {"a hidden group member flying", [](TLevelItem& e) { e.Group = "Item_Head", e.Flying = 1, e.Visible = 0; }},
      {"held", [this](TLevelItem& e) { Game.ItemInHand = &e; }},
      {"without a panel picture", [](TLevelItem& e) { e.PictureOnPanel.clear(); }},
      {"right of the window", [this](TLevelItem& e) { e.Slot = Game.PanelFirstSlot + 8; }},
      {"the window's last slot", [this](TLevelItem& e) { e.Slot = Game.PanelFirstSlot + 7; }},
      {"left of the window", [this](TLevelItem& e) { e.Slot = Game.PanelFirstSlot - 1; }},
      {"the flying folder", [](TLevelItem& e) { e.ItemsID = "Item_S1_PapkaQuest", e.Flying = 1; }},
      {"the folder at rest", [](TLevelItem& e) { e.ItemsID = "Item_S1_PapkaQuest"; }},
  };
  // Matched to rows by index. With PanelFirstSlot 3, the window holds slots 3..10, so +7 is drawn
  // and +8 is not. A flying group member draws unless it is hidden, and the folder draws only at
  // rest.
  const std::vector<bool> drawn = {true, false, false, false, true, false, false, false, false, true, false, false, true};
  // Set before any row's Listed call, so every entry lands in slot 3.
  Game.PanelFirstSlot = 3;
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(rows[i].first);
    ClearFrame();
    // Each row starts with an empty inventory and hand; earlier entries stay alive in Held but are
    // no longer listed.
    Game.Player.Items.clear();
    Game.ItemInHand = nullptr;
    rows[i].second(Listed("Item_X"));
    Game.DrawPlayerItems(Frame, 0);
    EXPECT_EQ(Pixel(205, 565), drawn[i] ? White : Black);
  }
}

TEST_F(PlayerItemsDrawTest, TheHoveredSlotFollowsThePointerAndEndsWhenTheItemIsGone) {
  TLevelItem& first = Listed("Item_A");
  TLevelItem& second = Listed("Item_B");
  // Places the second entry in slot 1; its slot only counts from row 521 down, as the next draws
  // show.
  second.PicturePos = {264, 515};
  Interface.SetObjectProperty("WGame_ELHint", "Visible", "True");

  Pointer = {268, 520};
  Game.DrawPlayerItems(Frame, 1);
  EXPECT_EQ(Game.PanelHoverSlot, -1) << "the slots lie below row 520";
  Pointer = {268, 521};
  // The clock moves on, so PanelHoverStart can be seen to take the tick of the draw that first
  // hovered the slot.
  Shell.Frame += 10;
  Game.DrawPlayerItems(Frame, 1);
  EXPECT_EQ(Game.PanelHoverSlot, 1);
  EXPECT_EQ(Game.PanelHoverStart, plat::Tick(Shell.Frame));

  // Slot 1 now points past the end of the inventory. The draw must drop the hover, clear its start
  // and hide the hint label.
  Game.Player.Items.pop_back();
  Game.DrawPlayerItems(Frame, 0);
  EXPECT_EQ(Game.PanelHoverSlot, -1) << "an inventory that shrank under the slot";
  EXPECT_FALSE(Game.PanelHoverStart.IsSet());
  EXPECT_EQ(Widget("WGame_ELHint", "Visible"), "False");

  Pointer = {205, 565};
  Game.DrawPlayerItems(Frame, 0);
  EXPECT_EQ(Game.PanelHoverSlot, 0);
  // Holding any item clears the hover in pass 1, even with the pointer over slot 0.
  Game.ItemInHand = &first;
  Interface.SetObjectProperty("WGame_ELHint", "Visible", "True");
  Game.DrawPlayerItems(Frame, 1);
  EXPECT_EQ(Game.PanelHoverSlot, -1) << "holding an item hides the hint";
  EXPECT_EQ(Widget("WGame_ELHint", "Visible"), "False");
}

// An item placed near the 32-bit limit wrapped its far edge round in the frame's hover test.
TEST_F(PlayerItemsDrawTest, AnItemNearTheIntegerLimitIsHoveredWhereItLies) {
  // The entry spans Max - 5 to Max + 4, so adding its size to its position would overflow int32.
  // The pointer at Max - 1 lies inside it.
  constexpr int32_t Max = std::numeric_limits<int32_t>::max();
  Listed("Item_A").PicturePos = {Max - 5, Max - 5};
  Pointer = {Max - 1, Max - 1};
  Game.DrawPlayerItems(Frame, 1);
  EXPECT_EQ(Game.PanelHoverSlot, 0);
  // The second frame checks that an existing hover is kept, not only taken.
  Shell.Frame += 10;
  Game.DrawPlayerItems(Frame, 1);
  EXPECT_EQ(Game.PanelHoverSlot, 0) << "the pointer has not left it";
}

TEST_F(PlayerItemsDrawTest, TheHeldItemFollowsThePointerAboveTheWidgets) {
  TLevelItem& lantern = Listed("Item_S1_FonarQuest");
  lantern.PicturePos = {300, 200};
  Game.ItemInHand = &lantern;
  // The lantern lies at its PicturePos, so (305, 205) falls inside it.
  Game.DrawPlayerItems(Frame, 0);
  EXPECT_EQ(Pixel(305, 205), Black) << "pass 0 leaves the held item out";
  Game.DrawPlayerItems(Frame, 1);
  EXPECT_EQ(Pixel(305, 205), White);

  ClearFrame();
  // In scene s1_5 the same lantern is drawn 40 right and 55 lower.
  Game.Scenes[static_cast<size_t>(Game.CurrentScene)].ID = "s1_5";
  Game.DrawPlayerItems(Frame, 1);
  EXPECT_EQ(Pixel(345, 260), White) << "the lantern hangs lower in the well";
  EXPECT_EQ(Pixel(305, 205), Black);

  ClearFrame();
  // Hidden until one tick ahead, so this frame shows nothing.
  Game.HeldItemHiddenUntil = plat::Tick(Shell.Frame + 1);
  Game.DrawPlayerItems(Frame, 1);
  EXPECT_EQ(Pixel(345, 260), Black);

  // For Item_S1_TattooQuest, with the pointer at (500, 400), the draw uses the folder-hole
  // picture, which covers (398, 267).
  Picture("s1_8_papkaBig_leftHole2.png", 10, 10, White);
  lantern.ItemsID = "Item_S1_TattooQuest";
  Pointer = {500, 400};
  Game.DrawPlayerItems(Frame, 1);
  EXPECT_EQ(Pixel(398, 267), White) << "the pencil over the folder page";
}

// The held item was drawn over every window above play: over "Paused", over the "Main menu"
// question after it and over a message.
TEST_F(PlayerItemsDrawTest, TheHeldItemLiesOverPlaysWindowOnlyNotOverAWindowAboveIt) {
  TLevelItem& lantern = Listed("Item_S0_Lantern");
  lantern.PicturePos = {300, 200};
  Game.ItemInHand = &lantern;
  for (const char* form : {"WGame", "WGameMenu", "WExitToMainMenu", "WMessageWindow"})
    Interface.AddObject(form, "", "TZanForm");
  Interface.ShowModal("WGame");
  for (const char* over : {"", "WGameMenu", "WExitToMainMenu", "WMessageWindow"}) {
    SCOPED_TRACE(over);
    if (*over != 0) Interface.ShowModal(over);
    ClearFrame();
    Game.DrawPlayerItems(Frame, 1);
    EXPECT_EQ(Pixel(305, 205), *over == 0 ? White : Black);
  }
}

// A held item hidden until tick 0 read as "not hidden" and showed at once.
TEST_F(PlayerItemsDrawTest, AHeldItemHiddenUntilTickZeroOrTheLastTickShowsOnThatTick) {
  TLevelItem& lantern = Listed("Item_S1_FonarQuest");
  lantern.PicturePos = {300, 200};
  Game.ItemInHand = &lantern;
  // Tick 0 and the last tick are the wrap's edges: until + -500 wraps back past 0. Each row
  // expects the item hidden until the tick itself.
  for (const plat::Tick until : {plat::Tick(0u), plat::Tick(0xFFFFFFFFu), plat::Tick(0x20u)}) {
    SCOPED_TRACE(until.Ms());
    Game.HeldItemHiddenUntil = plat::Tick(until);
    for (const plat::Tick frame : {until + -500, until + -1, until}) {
      SCOPED_TRACE(frame.Ms());
      ClearFrame();
      Shell.Frame = frame;
      Game.DrawPlayerItems(Frame, 1);
      EXPECT_EQ(Pixel(305, 205), frame == until ? White : Black);
    }
  }
}

TEST_F(PlayerItemsDrawTest, TheDarkeningRampsAndStaysDrawnAfterTheCloseUpClosed) {
  // 0xFFFFFF00 + 256 is 0, so the ramp end at start + 500 lies past the wrap.
  const plat::Tick start{0xFFFFFF00};  // the ramp spans the tick's wrap
  Surfaces.FillSurfaceByValue(Frame, 255);
  OpenCloseUp(10);
  Game.CloseUpDimFrom = 0, Game.CloseUpDimTo = 150;
  Game.CloseUpDimStart = plat::Tick(start), Game.CloseUpDimEnd = plat::Tick(start + 500);
  // Halfway through a 0 to 150 ramp: 150 * 250 / 500 = 75. The frame filled with 255 darkens to
  // 180 at (20, 20), outside the close-up rect.
  Shell.Frame = start + 250;
  Game.DrawPlayerItems(Frame, 0);
  EXPECT_EQ(Game.CloseUpDim, 75);
  EXPECT_NEAR(Level(20, 20), 255 - 75, 3);

  Game.CloseUpOpen = 0;
  // Closing ramp from 200 to 0: at 375 ms it reads 200 - 200 * 375 / 500 = 50, and it is still
  // drawn with CloseUpOpen cleared.
  Game.CloseUpDimFrom = 200, Game.CloseUpDimTo = 0;
  Shell.Frame = start + 375;
  Surfaces.FillSurfaceByValue(Frame, 255);
  Game.DrawPlayerItems(Frame, 0);
  EXPECT_EQ(Game.CloseUpDim, 50);
  EXPECT_NEAR(Level(20, 20), 255 - 50, 3) << "the closing darkening is still drawn";

  Shell.Frame = start + 500;
  Game.DrawPlayerItems(Frame, 0);
  EXPECT_EQ(Game.CloseUpDim, 0);

  // Kind 1 with a set CloseUpDim must leave the frame untouched in this draw.
  Game.CloseUpKind = 1;
  Game.CloseUpDim = 90;
  Surfaces.FillSurfaceByValue(Frame, 255);
  Game.DrawPlayerItems(Frame, 0);
  EXPECT_EQ(Level(20, 20), 255) << "kind 1 is darkened by the state handler";
}

TEST_F(PlayerItemsDrawTest, TheBookShowsItsPageAndPageNumbersCycling) {
  // Page n's picture is red n * 15. Past page 13 the table cycles pictures 2..13 every 12 pages:
  // 14 gives 2, 25 gives 13 and 26 gives 2 again.
  for (int32_t n = 1; n <= 13; ++n) Picture("s3_8_Book_page" + IntToStr(n) + ".png", 8, 8, {uint8_t(n * 15), 0, 0});
  OpenCloseUp(10);
  for (const auto& [page, picture] : std::vector<std::pair<int32_t, int32_t>>{{1, 1}, {13, 13}, {14, 2}, {24, 12}, {25, 13}, {26, 2}}) {
    SCOPED_TRACE(page);
    Game.Item_S3_8_Books_Page = page;
    Game.DrawPlayerItems(Frame, 0);
    EXPECT_EQ(Level(106, 106), picture * 15);
  }
}

// A page set past 2^30 overflowed the sums of the leaves' numbers (2 * page), which the
// sanitizers' build stops at.
TEST_F(PlayerItemsDrawTest, ABookPageFarPastTheTurnsDrawsItsPictureWithoutOverflow) {
  for (int32_t n = 1; n <= 13; ++n) Picture("s3_8_Book_page" + IntToStr(n) + ".png", 8, 8, {uint8_t(n * 15), 0, 0});
  OpenCloseUp(10);
  // The same cycle far out: 2^30 is 4 mod 12, which gives picture 4, and INT32_MAX is 7 mod 12,
  // which gives picture 7.
  for (const auto& [page, picture] : std::vector<std::pair<int32_t, int32_t>>{{1 << 30, 4}, {INT32_MAX, 7}}) {
    SCOPED_TRACE(page);
    Game.Item_S3_8_Books_Page = page;
    Game.DrawPlayerItems(Frame, 0);
    EXPECT_EQ(Level(106, 106), picture * 15);
  }
}

TEST_F(PlayerItemsDrawTest, TheBoxOfS0_2OpensInItsLast1500Ms) {
  Picture("s0_2_BoxBig.jpg", 8, 8, {10, 0, 0});
  Picture("s0_2_BoxBigOpen.jpg", 8, 8, {20, 0, 0});
  OpenCloseUp(8);
  Game.DrawPlayerItems(Frame, 0);
  EXPECT_EQ(Level(106, 106), 10) << "no closing armed";
  // Exactly 1500 ms before the auto-close still shows the closed box; the open picture starts at
  // 1499 ms left.
  Game.CloseUpAutoCloseAt = plat::Tick(Shell.Frame) + 1500;
  Game.DrawPlayerItems(Frame, 0);
  EXPECT_EQ(Level(106, 106), 10);
  Game.CloseUpAutoCloseAt = plat::Tick(Shell.Frame) + 1499;
  Game.DrawPlayerItems(Frame, 0);
  EXPECT_EQ(Level(106, 106), 20);

  Interface.SetObjectProperty("WGame_BClose", "Visible", "False");
  ClearFrame();
  Game.DrawPlayerItems(Frame, 0);
  EXPECT_EQ(Level(106, 106), 0) << "nothing before the close button shows";
}

TEST_F(PlayerItemsDrawTest, TheRubbedFolderPageFadesOutAtStep2170) {
  Picture("s1_8_papkaBig_left_clear.png", 10, 10, White);
  OpenCloseUp(2);
  // The rect is moved off the page so its darkening does not touch the sample at (410, 170).
  Game.CloseUpRect = {0, 0, 50, 50};  // its white wash away from the page
  // The close-up counts as open for a second before these draws.
  Game.CloseUpOpenedAt = Shell.Frame + -1000;
  Game.SequenceStep = 2170;
  // Left is the ms still to go to SequenceDue. The page fades as left * 255 / 500, capped at 255:
  // 250 gives about 128 and 50 about 26. Below 50 it reads 0.
  for (const auto& [left, level] :
       std::vector<std::pair<int32_t, int32_t>>{{600, 255}, {500, 255}, {250, 128}, {50, 26}, {49, 0}, {-10, 0}}) {
    SCOPED_TRACE(left);
    ClearFrame();
    Game.SequenceDue = plat::Tick(Shell.Frame) + static_cast<uint32_t>(left);
    Game.DrawPlayerItems(Frame, 0);
    EXPECT_NEAR(Level(410, 170), level, 3);
  }
  ClearFrame();
  Interface.SetObjectProperty("WGame_BClose", "Visible", "False");
  // An earlier step draws the page whole and shows the close button hidden just before.
  Game.SequenceStep = 2100;
  Game.DrawPlayerItems(Frame, 0);
  EXPECT_EQ(Level(410, 170), 255) << "earlier steps";
  EXPECT_EQ(Widget("WGame_BClose", "Visible"), "True");

  // From step 2171 on, the page surface's alpha itself is cleared.
  Game.SequenceStep = 2171;
  Game.DrawPlayerItems(Frame, 0);
  const TZanSurface& page = *Surfaces.FindSurface("s1_8_papkaBig_left_clear.png");
  EXPECT_EQ(page.Alpha[0], 0) << "later steps clear the page for good";
}

// Each row sets a close-up kind, a pointer and its state. A row expects either the close-up's own
// cursor kind or the 9 left from the scene.
TEST_F(PlayerItemsDrawTest, CloseUpPointerRulesOverwriteTheScenes) {
  struct TRow {
    const char* Name;
    int32_t Kind;
    TPoint Pointer;
    std::function<void()> Setup;
    uint8_t Expected;
  };
  // Edges are probed a pixel apart: the box lock ends at x 520, the book's right half at row 475
  // and the safe dial before x 280. The left half of the book reads 9 on the first page.
  const std::vector<TRow> rows = {
      {"box without the key", 8, {450, 230}, [] {}, 3},
      {"box with the key", 8, {520, 290}, [this] { Listed("Item_S0_KeyQuest"); }, 0},
      {"box outside its lock", 8, {521, 290}, [] {}, 9},
      {"book's left half", 10, {125, 125}, [this] { Game.Item_S3_8_Books_Page = 2; }, 4},
      {"book's first page", 10, {125, 125}, [this] { Game.Item_S3_8_Books_Page = 1; }, 9},
      {"book's right half", 10, {700, 475}, [this] { Game.Item_S3_8_Books_Page = 1; }, 5},
      {"book's border", 10, {700, 476}, [this] { Game.Item_S3_8_Books_Page = 1; }, 9},
      {"book complete", 10, {600, 300}, [this] { Game.Item_S3_8_Books_Pages_Complete = 1; }, 9},
      {"book with an item held", 10, {600, 300}, [this] { Game.ItemInHand = &Listed("Item_Held"); }, 9},
      {"panel with sparkles", 11, {110, 110}, [this] { Game.CloseUpPultSparkles = 1; }, 3},
      {"panel without sparkles", 11, {110, 110}, [] {}, 9},
      {"mannequin", 12, {199, 131}, [this] { Game.CloseUpSparkles = 1; }, 3},
      {"safe", 13, {279, 438}, [this] { Game.CloseUpSparkles = 1; }, 3},
      {"safe outside its dial", 13, {280, 438}, [this] { Game.CloseUpSparkles = 1; }, 9},
  };
  // State that any row's Setup may set is reset before each row, so rows do not leak into each
  // other.
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Name);
    Game.Player.Items.clear();
    Game.ItemInHand = nullptr;
    Game.Item_S3_8_Books_Pages_Complete = 0;
    Game.CloseUpSparkles = Game.CloseUpPultSparkles = 0;
    OpenCloseUp(row.Kind);
    row.Setup();
    Pointer = row.Pointer;
    // Preset so that rows expecting 9 prove the close-up left the cursor alone.
    Game.CursorKind = 9;  // what the scene's rules left
    Game.DrawPlayerItems(Frame, 0);
    EXPECT_EQ(Game.CursorKind, row.Expected);
  }
}
