/*
 * Checks how TGame draws a scene's layer and which pointer kind that drawing leaves, on scenes
 * built with SceneDrawFixture. Each test builds scenes through ShowEntries and sets game fields
 * such as ItemInHand, State, timers or the hint pointer. It then calls one or more of
 * DrawLevelItems, DrawPerehods, DrawLevelItemRat, DrawHintPerehod and DrawPlayerItems on the
 * fixture's Frame. Results are read back either as CursorKind, which the draw passes themselves
 * set, or as pixels compared with solid-colour pictures. A Black pixel marks a point nothing was
 * drawn on. The last test removes services to see that each pass logs its own operation text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/GameStates.h"
#include "game/MainGame.h"
#include "interface/ZanInterfaceEngine.h"
#include "support/LogCapture.h"
#include "support/PictureWriter.h"
#include "support/SceneDrawFixture.h"

namespace {

// Solid colours for test pictures: reading one of them at a point shows which picture covered it,
// and Black shows the frame was left as cleared.
constexpr TRgb Red{200, 0, 0};
constexpr TRgb Green{0, 200, 0};
constexpr TRgb Blue{0, 0, 200};
constexpr TRgb Black{0, 0, 0};

// Game, Frame, Interface, Pointer, Shell and the picture helpers come from SceneDrawFixture; gtest
// builds a new instance for every TEST_F, so no test sees another's scenes or fields.
class SceneDrawTest : public SceneDrawFixture, public ::testing::Test {
protected:
  // The frame's scene layer as the state handler draws it, then the kind it left.
  uint8_t PointerKind() {
    // The entries pass runs before the transitions pass, and CursorKind is read only after both,
    // so the value returned is whatever the later pass leaves in it.
    Game.DrawLevelItems(Frame);
    Game.DrawPerehods(Frame);
    return Game.CursorKind;
  }

  // Adds a bare form and shows it modally, which puts a window over the scene; the pointer checks
  // then expect the arrow, kind 0.
  void ShowOnTop(const std::string& form) {
    Interface.AddObject(form, "", "TZanForm");
    Interface.ShowModal(form);
  }
};

// One case of the pointer table: the scene the entry goes in, a change applied to an entry made by
// Under, the held item's ID, the game state, where the pointer is, and the kind expected after
// drawing.
struct TKindRow {
  const char* Name;
  const char* Scene;
  std::function<void(TLevelItem&)> Setup;  // on a visible, enabled entry under the pointer
  const char* Held;  // ItemsID of the item in hand, "" for none
  uint8_t State;
  TPoint Pointer;
  uint8_t Kind;
};

// Makes an entry named E whose corner sits 20 pixels left of and above the pointer, so the pointer
// lies 20 pixels in from that corner; the table's rows start from a zone made this way.
TLevelItem Under(uint8_t kind, TPoint pointer) {
  return SceneDrawFixture::MakeEntry(kind, "E", {pointer.X - 20, pointer.Y - 20});
}

}  // namespace

TEST_F(SceneDrawTest, CursorKindFollowsTheRulesInTheirOrder) {
  // Guards the table: a zone placed by Under at the fixture's pointer is hit by a click there, so
  // the placement the rows reuse does put the pointer inside the entry.
  ASSERT_TRUE(Game.ClickOnItem(Under(2, Pointer), Pointer));
  const TPoint mid{400, 300};
  // A pointer over the panel: a transition under it gives the arrow (0) in GamePlay but its own
  // kind 4 in MiniGame, as the last two rows show.
  const TPoint onPanel{400, 620};
  // Zone (kind 2) needing the given ItemsID: "none" or "" gives kind 3, a real item ID gives 2.
  auto zone = [](const char* items) { return [=](TLevelItem& e) { e.Kind = 2, e.ItemsID = items; }; };
  // Picture (kind 0) with further changes from more; the kind is set first, so more only adds
  // captions, IDs and flags on top of it.
  auto picture = [](std::function<void(TLevelItem&)> more) {
    return [=](TLevelItem& e) { e.Kind = 0, more(e); };
  };
  // Transition (kind 3) whose EffType string alone decides the kind in these rows: "Up Left" gives
  // 4, "FR" 10 and "Down Lupa" 3.
  auto transition = [](const char* effType) { return [=](TLevelItem& e) { e.Kind = 3, e.EffType = effType; }; };
  using namespace game_state;
  // Rows read: name, scene, setup, held ItemsID, state, pointer, expected kind. Every disabled or
  // hidden entry here gives 0, and so do the zones with the listed special ZonesID values; the
  // open and done scenes back the rows whose transition starts the HO mini game.
  const std::vector<TKindRow> rows = {
      {"item to take", "a", [](TLevelItem& e) { e.Kind = 1; }, "", GamePlay, mid, 1},
      {"disabled item", "a", [](TLevelItem& e) { e.Kind = 1, e.Enable = 0; }, "", GamePlay, mid, 0},
      {"group head", "a", [](TLevelItem& e) { e.Kind = 1, e.GroupHead = 1; }, "", GamePlay, mid, 3},
      {"group head already taken", "a", [](TLevelItem& e) { e.Kind = 1, e.GroupHead = 1, e.Enable = 0; }, "", GamePlay,
       mid, 0},
      {"hidden item", "a", [](TLevelItem& e) { e.Kind = 1, e.Visible = 0; }, "", GamePlay, mid, 0},
      {"zone needing nothing", "a", zone("none"), "", GamePlay, mid, 3},
      {"zone without ItemsID", "a", zone(""), "", GamePlay, mid, 3},
      {"zone needing an item", "a", zone("Item_Key"), "", GamePlay, mid, 2},
      {"police zone", "a", [](TLevelItem& e) { e.Kind = 2, e.ItemsID = "Item_Key", e.ZonesID = "Zone_S1_Police"; }, "",
       GamePlay, mid, 0},
      {"disabled zone", "a", [](TLevelItem& e) { e.Kind = 2, e.Enable = 0; }, "", GamePlay, mid, 0},
      {"picture with caption", "a", picture([](TLevelItem& e) { e.CaptionText = u"A lamp"; }), "", GamePlay, mid, 3},
      {"solved panel that a click passes over", "a",
       picture([](TLevelItem& e) { e.CaptionText = u"A panel", e.ItemsID = "Pict_S0_Panel_open", e.Enable = 0; }), "",
       GamePlay, mid, 0},
      {"folder that stays silent", "a",
       picture([](TLevelItem& e) { e.CaptionText = u"Folder", e.ItemsID = "Item_S1_1_Papka2", e.Enable = 0; }), "",
       GamePlay, mid, 0},
      {"picture with the magnifier", "a", picture([](TLevelItem& e) { e.Cursor = 3; }), "", GamePlay, mid, 3},
      {"lift panel picture", "a", picture([](TLevelItem& e) { e.ZonesID = "Item_3_3_Panel"; }), "", GamePlay, mid, 2},
      {"empty cell after the magnifier", "a", [](TLevelItem& e) { e.Kind = 2, e.ItemsID = "none", e.Cell = 1; }, "",
       GamePlay, mid, 2},
      {"used cell", "a", [](TLevelItem& e) { e.Kind = 2, e.ItemsID = "none", e.Cell = 1, e.CellUsed = 1; }, "",
       GamePlay, mid, 3},
      {"post of s1_1_2", "a", [](TLevelItem& e) { e.Kind = 2, e.ItemsID = "none", e.ZonesID = "Zone_S1_1_2_on_post"; },
       "", GamePlay, mid, 0},
      {"cannon before the ropes are solved", "s2_8",
       [](TLevelItem& e) { e.Kind = 2, e.ItemsID = "Item_Key", e.ZonesID = "Zone_S2_8_Cannon2"; }, "",
       GamePlay, mid, 8},
      {"held item on its zone in the hidden-object state", "a", zone("Item_Key"), "Item_Key", MiniGame, mid, 2},
      {"held item on its zone in play", "a", zone("Item_Key"), "Item_Key", GamePlay, mid, 0},
      {"held item on another zone", "a", zone("Item_Box"), "Item_Key", MiniGame, mid, 0},
      {"transition up and left", "a", transition("Up Left"), "", GamePlay, mid, 4},
      {"forward right", "a", transition("FR"), "", GamePlay, mid, 10},
      {"transition with the magnifier word", "a", transition("Down Lupa"), "", GamePlay, mid, 3},
      {"disabled transition", "a", [](TLevelItem& e) { e.Kind = 3, e.EffType = "Up", e.Enable = 0; }, "", GamePlay,
       mid, 0},
      {"way into the unsolved hidden-object scene", "a",
       [](TLevelItem& e) { e.Kind = 3, e.EffType = "Up", e.StartMiniGame = "HO", e.SceneID = "open"; }, "",
       GamePlay, mid, 2},
      {"way into the solved hidden-object scene", "a",
       [](TLevelItem& e) { e.Kind = 3, e.EffType = "Up", e.StartMiniGame = "HO", e.SceneID = "done"; }, "",
       GamePlay, mid, 6},
      {"the prologue's way on", "a", [](TLevelItem& e) { e.Kind = 3, e.EffType = "Up", e.ItemsID = "s1_2-s1_2_1"; }, "",
       GamePlay, mid, 2},
      {"transition over the panel", "a", transition("Left"), "", GamePlay, onPanel, 0},
      {"transition over the panel in the hidden-object state", "a", transition("Left"), "", MiniGame, onPanel, 4},
  };
  for (const TKindRow& row : rows) {
    SCOPED_TRACE(row.Name);
    // Every row starts with no scenes and adds "open" and "done" before its own, so both targets
    // of the HO rows exist whatever the row's scene is.
    Game.Scenes.clear();
    ShowEntries("open", {});
    ShowEntries("done", {});
    // Scenes.back() is "done" here, the scene just added; marking it complete is what turns a way
    // into it from kind 2, as for "open", into kind 6.
    Game.Scenes.back().Complete = 1;
    // A fresh zone under the row's own pointer each time, so one row's setup never leaks into the
    // next.
    TLevelItem entry = Under(2, row.Pointer);
    row.Setup(entry);
    ShowEntries(row.Scene, {entry});
    // The held entry lives only for this iteration; rows with an empty Held leave ItemInHand null
    // instead of pointing at it.
    TLevelItem held = MakeEntry(1, row.Held, {0, 0});
    Game.ItemInHand = *row.Held != '\0' ? &held : nullptr;
    Game.State = row.State;
    Pointer = row.Pointer;
    EXPECT_EQ(PointerKind(), row.Kind);
  }
}

// A disabled picture with a caption showed the magnifier, though a click passes over it to the
// entries under it: over the closed panel the slot that takes the token answers, over the
// solved one nothing does.
TEST_F(SceneDrawTest, ADisabledPictureLeavesThePointerToTheEntriesUnderIt) {
  TLevelItem panel = Under(0, Pointer);
  panel.CaptionText = u"A stone panel";
  panel.Enable = 0;
  TLevelItem slot = Under(2, Pointer);
  slot.ItemsID = "Item_S0_Token";
  // Both storage orders are tried, so the result depends on the entries' flags and not on which
  // one the scene lists first.
  for (const bool slotFirst : {false, true}) {
    SCOPED_TRACE(slotFirst ? "slot stored first" : "panel stored first");
    Game.Scenes.clear();
    ShowEntries("a", slotFirst ? std::vector{slot, panel} : std::vector{panel, slot});
    // With the slot enabled, the disabled picture does not take the pointer and the slot's kind 2
    // shows.
    EXPECT_EQ(PointerKind(), 2);
    // The slot's index in this order; once it is disabled nothing enabled is under the pointer, so
    // kind 0 comes back.
    At(slotFirst ? 0 : 1).Enable = 0;
    EXPECT_EQ(PointerKind(), 0);
  }
}

TEST_F(SceneDrawTest, OverridesSetTheArrowAfterTheEntriesRules) {
  // Letter tiles of 30 by 30 pixels, so a letter placed 20 pixels up and left of the pointer
  // covers it.
  Game.LetterTileWidth = 30, Game.LetterTileHeight = 30;
  // Starts each case from no scenes and no letters, shows an empty scene and adds one hidden
  // letter in the current scene. Kind 1 is what the letter alone gives. State, DrumOpen and the
  // other fields are left as they are.
  const auto withLetterUnderPointer = [&](const char* scene) {
    Game.Scenes.clear();
    Game.SceneLetters.clear();
    ShowEntries(scene, {});
    TSceneLetter letter;
    letter.Letter = u"A";
    letter.Pos = {Pointer.X - 20, Pointer.Y - 20};
    letter.SceneIndex = Game.CurrentScene;
    letter.Hidden = 1;
    Game.SceneLetters.push_back(letter);
  };
  withLetterUnderPointer("a");
  EXPECT_EQ(PointerKind(), 1) << "a scroll letter under the pointer";
  // The pointer moves to 26 pixels in from the tile's corner: still inside the 30-pixel tile, but
  // past the 25 pixels that count as a hit.
  Pointer = {Pointer.X + 6, Pointer.Y + 6};
  EXPECT_EQ(PointerKind(), 0) << "the tile's last 5 pixels are outside";

  // Each override is set for one check and reset right after, so the next case sees only its own.
  withLetterUnderPointer("s2_6");
  Game.DrumOpen = 1;
  EXPECT_EQ(PointerKind(), 0) << "the drum of s2_6 is open";
  Game.DrumOpen = 0;

  withLetterUnderPointer("s3_3");
  // Any set tick counts here; {} leaves the field unset again.
  Game.LiftBreakAt = plat::Tick(5);
  EXPECT_EQ(PointerKind(), 0) << "the lift of s3_3 breaks down";
  Game.LiftBreakAt = {};

  withLetterUnderPointer("a");
  Game.SequenceStep = 3100;
  EXPECT_EQ(PointerKind(), 0) << "the second history sequence runs";
  Game.SequenceStep = 0;

  // The glasses form is made visible and the pointer moved to (400, 20); in MiniGame that gives
  // the arrow although the letter is under the pointer.
  Pointer = {400, 20};
  withLetterUnderPointer("a");
  Game.State = game_state::MiniGame;
  Interface.AddObject("WGame_TFGlassesSmall", "", "TZanForm");
  Interface.SetObjectProperty("WGame_TFGlassesSmall", "Visible", "True");
  EXPECT_EQ(PointerKind(), 0) << "the glasses' button in the hidden-object state";

  // State is still MiniGame from the glasses case, since the helper does not reset it; only after
  // switching to GamePlay does the panel force kind 0.
  Pointer = {400, 620};
  withLetterUnderPointer("a");
  EXPECT_EQ(PointerKind(), 1) << "the panel keeps the hand in the hidden-object state";
  Game.State = game_state::GamePlay;
  EXPECT_EQ(PointerKind(), 0) << "the panel shows the arrow on the scene screen";

  Pointer = {400, 300};
  withLetterUnderPointer("a");
  // A modal form over the scene overrides the letter's kind with 0.
  ShowOnTop("WHOComplete");
  EXPECT_EQ(PointerKind(), 0) << "the completion window is on top";
}

TEST_F(SceneDrawTest, ItemsInHandOrInventoryAndHiddenEntriesAreNotDrawnInTheScene) {
  Picture("red", 8, 8, Red);
  Picture("green", 8, 8, Green);
  Picture("blue", 8, 8, Blue);
  // Five 8 by 8 entries in a row, 50 pixels apart: a picture, an item listed in the inventory, the
  // held item's match, a hidden item and a transition.
  ShowEntries("a", {MakeEntry(0, "Pict", {10, 10}, "red"), MakeEntry(1, "Item_Listed", {60, 10}, "green"),
                    MakeEntry(1, "Item_Held", {110, 10}, "blue"), MakeEntry(1, "Item_Hidden", {160, 10}, "red"),
                    MakeEntry(3, "Way", {210, 10}, "red")});
  At(3).Visible = 0;
  Game.Player.Items = {&At(1)};
  // held is a separate entry that only shares its ItemsID with At(2), yet At(2) is left undrawn.
  TLevelItem held = MakeEntry(1, "Item_Held");
  Game.ItemInHand = &held;

  Game.DrawLevelItems(Frame);
  EXPECT_EQ(Pixel(12, 12), Red);
  // Each sample is 2 pixels in from an entry's corner. After DrawLevelItems only the picture is
  // drawn; the inventory item, the held one, the hidden one and the transition all stay Black.
  for (const int32_t x : {62, 112, 162, 212}) EXPECT_EQ(Pixel(x, 12), Black) << x;
  // The transition at x 210 appears only once DrawPerehods runs.
  Game.DrawPerehods(Frame);
  EXPECT_EQ(Pixel(212, 12), Red) << "transitions are drawn with the transitions";
}

TEST_F(SceneDrawTest, TransitionsWaitForTheEndOfTheScenesFade) {
  Picture("red", 8, 8, Red);
  ShowEntries("a", {MakeEntry(3, "Way", {10, 10}, "red")});
  // The fade ends one tick after the current frame. Drawn at that frame the transition is missing;
  // once the frame reaches the end tick it is drawn, so the end tick already counts as finished.
  Game.TransitionFadeEnd = plat::Tick(Shell.Frame) + 1;
  Game.DrawPerehods(Frame);
  EXPECT_EQ(Pixel(12, 12), Black);
  Shell.Frame += 1;
  Game.DrawPerehods(Frame);
  EXPECT_EQ(Pixel(12, 12), Red);
}

TEST_F(SceneDrawTest, RatsOfS1_8AreDrawnAboveTheInterfaceTheFirstVisibleOnly) {
  Picture("r1", 8, 8, Red);
  Picture("r2", 8, 8, Green);
  Picture("r3", 8, 8, Blue);
  // A rat is a zone with ItemsID none whose ZonesID names it; the fourth entry is a picture with
  // ItemsID Zone_S1_L2.
  auto rat = [](const char* zone, TPoint pos, const char* picture) {
    TLevelItem e = MakeEntry(2, "none", pos, picture);
    e.ZonesID = zone;
    return e;
  };
  ShowEntries("s1_8", {rat("Zone_S1_Rat1", {10, 10}, "r1"), rat("Zone_S1_Rat2", {30, 10}, "r2"),
                       rat("Zone_S1_Rat3", {50, 10}, "r3"), MakeEntry(0, "Zone_S1_L2", {70, 10}, "r1")});
  // Rat1 is hidden, so the rat pass has to pass it over.
  At(0).Visible = 0;
  Game.DrawLevelItems(Frame);
  // In s1_8 the ordinary entries pass draws none of these four, leaving the rats to their own
  // pass.
  for (const int32_t x : {12, 32, 52, 72}) EXPECT_EQ(Pixel(x, 12), Black) << x;

  // Only the first visible rat in Rat1, Rat2, Rat3 order is drawn: Rat2 in green, while Rat3 stays
  // Black although it is visible.
  Game.DrawLevelItemRat(Frame);
  EXPECT_EQ(Pixel(12, 12), Black);
  EXPECT_EQ(Pixel(32, 12), Green);
  EXPECT_EQ(Pixel(52, 12), Black);

  ClearFrame();
  // With no entry named Zone_S1_Rat2 left, Rat3 is still not drawn, though it is visible.
  At(1).ZonesID = "Zone_Other";
  Game.DrawLevelItemRat(Frame);
  EXPECT_EQ(Pixel(52, 12), Black) << "a missing rat ends the search";
}

TEST_F(SceneDrawTest, TheFlyingFolderShrinksTowardThePanelInItsLast500Ms) {
  Picture("folder", 100, 50, Green);
  // Scratch surface with alpha, the size of the source, into which expect zooms the page for the
  // expected frame.
  Surfaces.CreateSurface("folder_Resize", 100, 50, "", 0, true, 0);
  Surfaces.CreateSurface("Expected", 800, 600, "", 0, false, 0);
  // The flying entry sits at (600, 500); the page drawn comes from FolderPicture and is placed
  // from the home entry at (400, 300), not from the flying entry's own position.
  ShowEntries("a", {MakeEntry(1, "Item_S1_1_Papka", {600, 500}, "red")});
  TLevelItem home = MakeEntry(1, "Item_S1_PapkaQuest", {400, 300});
  Game.FolderPicture = "folder";
  Game.FolderItem = &home;
  TLevelItem& folder = At(0);
  folder.Flying = 1;
  folder.ArrivalPending = 1;
  // The page zoomed by z and drawn from the folder's home, moved toward the panel by 1 - z.
  const auto expect = [&](double z, double x, double y) {
    Surfaces.FillSurfaceByValue("Expected", 0);
    Surfaces.FillSurfaceByValue("folder_Resize", 0);
    Surfaces.FillAlphaChannelByValue("folder_Resize", 0, nullptr);
    Surfaces.ZoomSurfaceXY("folder", "folder_Resize", z, z, true, true);
    Surfaces.DrawReal("folder_Resize", "Expected", x, y, 255, 0, 0, nullptr, true, 1);
    return Surfaces.FindSurface("Expected")->Pixels;
  };
  const auto frame = [&] { return Surfaces.FindSurface(Frame)->Pixels; };

  // 300 ms left of the last 500 gives z = 300 / 500 = 0.6. The shift toward the panel is (60, 20)
  // times 1 - z, here (24, 8), added to the home point less (213, 134).
  folder.FlightEnd = plat::Tick(Shell.Frame + 300);
  Game.DrawLevelItems(Frame);
  EXPECT_TRUE(frame() == expect(0.6, 400 - 213 + 24, 300 - 134 + 8));
  ClearFrame();
  // 99 ms left would give z = 0.198; the scale holds at 0.2, and 1 - z = 0.8 gives the shift (48,
  // 16).
  folder.FlightEnd = plat::Tick(Shell.Frame + 99);
  Game.DrawLevelItems(Frame);
  EXPECT_TRUE(frame() == expect(0.2, 400 - 213 + 48, 300 - 134 + 16)) << "the last 100 ms keep a fifth";

  // Two cases where nothing is drawn: with 500 ms left the last 500 ms have not begun, and with
  // the home entry cleared there is no point to draw from. FolderItem stays null afterwards, so
  // the order of the cases matters. expect at (900, 900) lands outside the 800 by 600 surface and
  // so gives an empty frame to compare with.
  for (const bool noHome : {false, true}) {
    ClearFrame();
    folder.FlightEnd = plat::Tick(Shell.Frame + (noHome ? 300 : 500));
    if (noHome) Game.FolderItem = nullptr;
    Game.DrawLevelItems(Frame);
    EXPECT_TRUE(frame() == expect(0.6, 900, 900)) << (noHome ? "nothing without the folder's entry" : "not before its last 500 ms");
  }
}

TEST_F(SceneDrawTest, TheSmallFrescoIsDrawnAsItsStrips) {
  Picture("strip0", 19, 10, Red);
  Picture("strip1", 19, 10, Green);
  // Strips are placed from the fresco's corner at (500, 220): X gives the column and Offset moves
  // the strip up or down.
  Game.SmallFrescoX = 500, Game.SmallFrescoY = 220;
  TFreskaStrip strip;
  strip.Name = "strip0", strip.X = 0, strip.Offset = -4;
  Game.SmallFrescoStrips.push_back(strip);
  strip.Name = "strip1", strip.X = 19, strip.Offset = 6;
  Game.SmallFrescoStrips.push_back(strip);
  // With this zone in scene s2_4, the entries pass draws the strips.
  ShowEntries("s2_4", {MakeEntry(2, "Zone_S2_Mosaik2", {0, 0}, "s2_Mosaik2.png")});
  Game.DrawLevelItems(Frame);
  // strip0 covers rows 216 to 225 (220 - 4, 10 rows high): red at 216, Black at 226. strip1 starts
  // at column 519 and row 226 (220 + 6): green at 226, Black at 225. The colours are checked by
  // threshold, not exactly.
  EXPECT_GT(Pixel(505, 216).R, 150);
  EXPECT_EQ(Pixel(505, 226), Black);
  EXPECT_GT(Pixel(525, 226).G, 150);
  EXPECT_EQ(Pixel(525, 225), Black);
}

TEST_F(SceneDrawTest, TheHintPointerAnimatesFadesAndEnds) {
  for (int32_t n = 0; n <= 13; ++n) {
    // Frame n is coloured 10 + 10n, so the level read tells which frame was drawn: 10 is frame 0,
    // 20 frame 1, 130 frame 12.
    Picture("BigCursorL" + std::to_string(n) + ".png", 4, 4, {uint8_t(10 + n * 10), 0, 0});
    Picture("BigCursorD" + std::to_string(n) + ".png", 4, 4, {0, uint8_t(10 + n * 10), 0});
  }
  ShowEntries("a", {});
  Game.HintCursorX = 400, Game.HintCursorY = 300;
  const plat::Tick start{0xFFFFFE00};  // the pointer's 3060 ms span the tick's wrap
  struct TRow {
    uint8_t Kind;
    uint32_t Shown;
    TRgb Colour;  // at the hot spot's corner
  };
  // Kind 4 is drawn from (400 - 12, 300 - 52), kind 11 with the down pictures from (358, 188).
  for (const TRow& row : std::vector<TRow>{{4, 0, Black},
                                           {4, 1, {10, 0, 0}},
                                           {4, 40, {20, 0, 0}},
                                           {4, 560, {130, 0, 0}},
                                           {4, 1119, {10, 0, 0}},
                                           {4, 1160, {20, 0, 0}},
                                           {11, 40, {0, 20, 0}}}) {
    SCOPED_TRACE(row.Shown);
    ClearFrame();
    Game.HintCursorKind = row.Kind;
    // Start and frame are set anew for each row, so each row reads the picture exactly Shown ms
    // after the start, across the tick's wrap. 0 ms draws nothing, 1 ms frame 0, 40 ms frame 1,
    // 560 ms frame 12, and 1119 and 1160 repeat the frames of 1 and 40.
    Game.HintCursorAt = plat::Tick(start);
    Shell.Frame = start + row.Shown;
    Game.DrawHintPerehod(Frame);
    // Kind 11 draws the D pictures, so its level is read in green; kind 4's is read in red.
    EXPECT_EQ(row.Kind == 4 ? Pixel(389, 249) : Pixel(359, 189), row.Colour);
  }

  // All L frames are made white, so the red level now measures only the fade and not which frame
  // is shown.
  for (int32_t n = 0; n <= 13; ++n) Picture("BigCursorL" + std::to_string(n) + ".png", 4, 4, {255, 255, 255});
  Game.HintCursorKind = 4;
  // Full until 2560 ms, half at 2810 and gone at 3060: the last 500 ms fade linearly, and
  // HintCursorAt stays set throughout.
  for (const auto& [shown, level] : std::vector<std::pair<uint32_t, int32_t>>{{2560, 255}, {2810, 128}, {3060, 0}}) {
    SCOPED_TRACE(shown);
    ClearFrame();
    Shell.Frame = start + shown;
    Game.DrawHintPerehod(Frame);
    EXPECT_NEAR(Pixel(389, 249).R, level, 3);
    EXPECT_EQ(Game.HintCursorAt, plat::Tick(start));
  }
  // One tick past the span the pointer ends and HintCursorAt is unset.
  Shell.Frame = start + 3061;
  Game.DrawHintPerehod(Frame);
  EXPECT_FALSE(Game.HintCursorAt.IsSet()) << "the pointer shows for 3060 ms";
}

// The hint's pointer is the pointer's own picture at twice its size, made from the content's
// file the first time a hint shows it: the clear corner grows with it and the colour stays.
TEST_F(SceneDrawTest, TheHintPointerIsThePointersPictureAtTwiceItsSize) {
  // An 8 by 8 picture with red 200 everywhere, opaque except its first pixel, so both the colour
  // and the clear corner can be checked after doubling.
  std::vector<uint8_t> rgb(8 * 8 * 3, 0), alpha(8 * 8, 255);
  for (size_t i = 0; i < 64; ++i) rgb[i * 3] = 200;
  alpha[0] = 0;
  // Only the small CursorD0.png goes into the content; BigCursorD0.png must be made from it during
  // the draw.
  Repack({{"CursorD0.png", WriteRgbPng(8, 8, rgb, alpha)}});
  ShowEntries("a", {});
  Game.HintCursorX = 400, Game.HintCursorY = 300;
  // Kind 7 uses the D pictures, as the BigCursorD0.png checks show; a start one tick before the
  // frame puts the draw inside the pointer's span.
  Game.HintCursorKind = 7;
  Game.HintCursorAt = Shell.Frame + -1;
  ASSERT_EQ(Surfaces.GetSurfaceIndexByName("BigCursorD0.png"), -1);
  Game.DrawHintPerehod(Frame);

  const TZanSurface* big = Surfaces.FindSurface("BigCursorD0.png");
  ASSERT_NE(big, nullptr);
  EXPECT_EQ(big->Width, 16);
  EXPECT_EQ(big->Height, 16);
  ASSERT_TRUE(big->HasAlpha());
  EXPECT_EQ(big->Alpha[0], 0);
  // Byte offset of pixel (8, 8) in rows of 16 pixels of three bytes; its red byte keeps 200.
  const size_t middle = (8 * 16 + 8) * 3;
  EXPECT_EQ(big->Alpha[middle], 255);
  EXPECT_EQ(big->Pixels[middle], 200);
  // Drawn the same frame, with the hot spot (21, 56) doubled: the middle lands at (366, 196).
  EXPECT_EQ(Pixel(400 - 42 + 8, 300 - 112 + 8), Red);
}

// A hint pointer whose small picture the content lacks is looked for once, not on every frame.
TEST_F(SceneDrawTest, AHintPointerTheContentLacksIsLookedForOnce) {
  ShowEntries("a", {});
  Game.HintCursorKind = 4;
  Game.HintCursorAt = Shell.Frame + -1;
  // Captures log lines from here on, so the count covers only these draws.
  const LogCapture log;
  // Lines about the small picture; the frame's own warning names only the large one.
  const auto lookups = [&] {
    const std::vector<std::string> messages = log.Messages();
    return std::count_if(messages.begin(), messages.end(), [](const std::string& m) {
      return m.find("CursorL0.png") != std::string::npos && m.find("BigCursorL0.png") == std::string::npos;
    });
  };
  // The first draw looks for CursorL0.png and logs that the content lacks it.
  Game.DrawHintPerehod(Frame);
  const auto reported = lookups();
  EXPECT_GT(reported, 0);
  // Two more frames add no lines about it and still make no large picture, so the miss is
  // remembered.
  for (int frame = 0; frame < 2; ++frame) Game.DrawHintPerehod(Frame);
  EXPECT_EQ(lookups(), reported);
  EXPECT_EQ(Surfaces.GetSurfaceIndexByName("BigCursorL0.png"), -1);
}

TEST_F(SceneDrawTest, FailuresAreLoggedWithTheOperationsTexts) {
  LogCapture log;
  // One entry of each kind, in s1_8, so the rat pass also has a rat to draw at index 1.
  ShowEntries("s1_8", {MakeEntry(0, "Pict"), MakeEntry(2, "none"), MakeEntry(3, "Way")});
  At(1).ZonesID = "Zone_S1_Rat1";
  // Without the surface engine every pass fails, and each logs its operation; DrawLevelItem also
  // names the entry's index, i0 to i2.
  Game.Services.SurfaceEngine = nullptr;
  Game.DrawLevelItems(Frame);
  Game.DrawPerehods(Frame);
  Game.DrawLevelItemRat(Frame);
  Game.DrawPlayerItems(Frame, 0);
  for (const char* text : {"TGame.DrawLevelItem(ItemMemorySurface)", "DrawLevelItem i0", "DrawLevelItem i1",
                           "DrawLevelItem i2", "TGame.DrawLevelItemRat(s", "TGame.DrawPlayerItems(MemorySurface)"})
    EXPECT_TRUE(log.Contains(text)) << text;

  // With the shell gone as well and a hint time set, the transitions pass and the hint pass fail
  // and log their own names.
  Game.Shell = nullptr;
  Game.HintCursorAt = plat::Tick(5);
  Game.DrawPerehods(Frame);
  Game.DrawHintPerehod(Frame);
  EXPECT_TRUE(log.Contains("TGame.DrawPerehods(MemorySurface)"));
  EXPECT_TRUE(log.Contains("TGame.DrawHintPerehod(MemorySurface)"));
}
