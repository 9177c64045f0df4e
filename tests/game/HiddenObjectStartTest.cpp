/*
 * Tests how a hidden-object mini game is set up when it starts: goal texts that count a group's
 * remaining layers, the goal list labels and their target points, more than twelve goals, the
 * count screen, the piece panel row and StartMiniGame for kinds 0, 2 and 5. Each fixture loads its
 * sets in its constructor and reads widget properties back as text through Widget. Failing calls
 * are checked through the log, which must name the call and its arguments. StartedGame adds
 * helpers for goal and piece labels, the HO scene's locking action and a table of many plain
 * layers.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/TextConv.h"
#include "core/ZanLogEngine.h"
#include "game/GameStates.h"
#include "game/MainGame.h"
#include "support/HiddenObjectFixture.h"

namespace {

// Widget colours are compared as decimal text: findable goals get GoalColour, locked goals get
// White.
constexpr const char* GoalColour = "8454143";
constexpr const char* White = "16777215";

// Loading the sets in the constructor means every instance starts from the same tables, including
// the fresh ones KindsOfStart builds for each case.
class StartedGame : public HiddenObjectFixture {
public:
  StartedGame() { LoadSets(); }

  // Goal labels are numbered from 1. Slot 13 is also where the count line and the thirteenth goal
  // go.
  std::string Goal(int32_t n, const char* property) const {
    return Widget("WGame_TFTools_TFHOItems_L" + std::to_string(n), property);
  }
  std::string PieceLabel(int32_t n, const char* property) const {
    return Widget("WGame_TFTools_TFHO2_L" + std::to_string(n), property);
  }

  // This is the first script action of the first item in scene HO. FillGoalForItemsHO writes the
  // layers this zone locks into its Values, and at() throws if the scene has no item or the item
  // has no script.
  TScriptAction& LockAction() { return Game.Scenes[static_cast<size_t>(HO)].Items.at(0).Scripts.at(0); }

  // count layers of t1_ho named "n1" ... in a fresh table.
  void ManyLayers(int32_t count) {
    // Clearing first leaves only the generated layers, all visible, in scene HO and without a
    // group.
    Game.Level.HOPictures.clear();
    for (int32_t i = 1; i <= count; ++i) {
      TMiniGamePict& layer = Game.Level.HOPictures.emplace_back();
      layer.SceneIndex = HO, layer.Visible = true, layer.Caption = Utf8ToUtf16("n" + std::to_string(i));
    }
  }
};

// Mixing in StartedGame lets TEST_F bodies use the fixture's members directly.
class HiddenObjectStart : public ::testing::Test, public StartedGame {};

}  // namespace

// Layers 0 to 2 form group 7 and layer 3 forms group 8. GetStrForGoal(2, ...) counts group 7's
// unfound layers and picks the caption variant for that count. For example, with one layer found,
// two are left, so the second variant "two coins" is chosen. A count of one capitalises its
// variant, a caption without ';' is used whole, and with fewer variants than the count the first
// variant is used.
TEST_F(HiddenObjectStart, GoalTextsCountTheGroupStillToFind) {
  const std::u16string three = u"one coin;two coins;three coins";
  Game.Level.HOPictures.clear();
  for (int32_t i = 0; i < 4; ++i) {
    TMiniGamePict& layer = Game.Level.HOPictures.emplace_back();
    layer.Group = i < 3 ? 7 : 8, layer.Visible = true, layer.Caption = three;
  }
  struct Case {
    const char* Name;
    std::u16string Caption;
    int32_t Found;  // layers of group 7 clicked so far
    int32_t Count;
    std::u16string Text;
  };
  const Case cases[] = {
      {"three left", three, 0, 3, u"three coins"},
      {"two left", three, 1, 2, u"two coins"},
      {"one left", three, 2, 1, u"One coin"},
      {"none left", three, 3, 0, u""},
      {"no variants", u"coins", 1, 2, u"coins"},
      {"fewer variants", u"a coin;two coins", 0, 3, u"a coin"},
      {"one variant left", u"\u0432\u0430\u0437\u0430;b", 2, 1, u"\u0412\u0430\u0437\u0430"},
      {"outside the code page", u"\u00E9t\u00E9", 2, 1, u"\u00E9t\u00E9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    for (int32_t i = 0; i < 3; ++i) {
      TMiniGamePict& layer = Game.Level.HOPictures[static_cast<size_t>(i)];
      layer.Caption = c.Caption;
      // A found layer counts no more from its click on, while it still flies.
      layer.FlightStart = i < c.Found ? plat::DueTick(plat::Tick(Start)) : plat::DueTick();
    }
    // Starting from stale values shows that both outputs are overwritten, including the empty text
    // when no layer is left.
    int32_t count = -1;
    std::u16string text = u"stale";
    Game.GetStrForGoal(2, count, text);
    EXPECT_EQ(count, c.Count);
    EXPECT_EQ(text, c.Text);
  }
  int32_t count = -1;
  std::u16string text = u"stale";
  // Index 9 is past the four layers: the count comes back 0, the text empty, and the log names the
  // call with its index.
  Game.GetStrForGoal(9, count, text);
  EXPECT_EQ(count, 0);
  EXPECT_TRUE(text.empty());
  EXPECT_TRUE(Log.Contains("TGame.GetStrForGoal(9)"));
}

// For a goal in slot s, TargetX is the middle of label s and TargetY is the label's middle shifted
// down by 530. Findable goals are coloured GoalColour, and the key, listed by the zone's action,
// stays white.
TEST_F(HiddenObjectStart, GoalListLabelsGroupsAndLockedGoals) {
  Game.FillGoalForItemsHO(HO);
  struct Row {
    int32_t Layer, Slot;
    const char* Text;
    bool Findable;
  };
  // Coin1 and Coin2 share slot 2 as one group. Only Coin1's row checks the label, and Coin2 must
  // match its width at the end. The vase caption is given as UTF-8 bytes.
  const Row rows[] = {{Lamp, 1, "Lamp", true}, {Coin1, 2, "two coins", true}, {Coin2, 2, nullptr, true},
                      {Key, 3, "Key", false}, {VaseLayer, 4, "\xD0\x92\xD0\xB0\xD0\xB7\xD0\xB0", true}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.Layer);
    const TMiniGamePict& layer = Layer(r.Layer);
    EXPECT_EQ(layer.GoalSlot, r.Slot);
    EXPECT_EQ(layer.Findable, r.Findable);
    EXPECT_EQ(layer.TargetX, GoalLeft(r.Slot) + GoalWidth / 2);
    EXPECT_EQ(layer.TargetY, GoalTop(r.Slot) + 530 + GoalHeight / 2);
    if (r.Text == nullptr) continue;
    EXPECT_EQ(Goal(r.Slot, "Caption"), r.Text);
    EXPECT_EQ(Goal(r.Slot, "Visible"), "True");
    EXPECT_EQ(Goal(r.Slot, "Color"), r.Findable ? GoalColour : White);
    EXPECT_EQ(Goal(r.Slot, "MouseOverColor"), r.Findable ? GoalColour : White);
    // Width is the advance times the caption's UTF-16 length plus 14. For example, "Lamp" gives 4
    // * TestFont::Advance + 14.
    EXPECT_EQ(layer.GoalTextWidth, TestFont::Advance * static_cast<int32_t>(Utf8ToUtf16(r.Text).size()) + 14);
  }
  EXPECT_EQ(Layer(Coin2).GoalTextWidth, Layer(Coin1).GoalTextWidth);
  EXPECT_EQ(LockAction().Values, TIntegers{Key});
  // Four goal rows fill slots 1 to 4, so label 5 stays empty.
  EXPECT_EQ(Goal(5, "Caption"), "");

  // The zone hidden or disabled locks nothing; the action's list is made anew.
  for (const char* change : {"hidden", "disabled"}) {
    SCOPED_TRACE(change);
    TLevelItem& zone = Game.Scenes[static_cast<size_t>(HO)].Items.at(0);
    zone.Visible = std::string(change) != "hidden";
    zone.Enable = std::string(change) != "disabled";
    // Seeding Values with 4 shows that an inactive zone leaves the action's list as it was.
    LockAction().Values = {4};
    Game.FillGoalForItemsHO(HO);
    EXPECT_TRUE(Layer(Key).Findable);
    EXPECT_EQ(Goal(3, "Color"), GoalColour);
    EXPECT_EQ(LockAction().Values, TIntegers{4});
  }
}

// Thirteen and fourteen layers both overflow the twelve normal slots. Each goal past twelve logs
// one error, so 13 layers give one error and 14 give two. Layer 12 (the thirteenth) lands in slot
// 13 with its caption capitalised to "N13", and the fourteenth gets slot 0, meaning no label.
TEST_F(HiddenObjectStart, TwelveGoalsListedAndTheThirteenthOnTheLastLabel) {
  for (const int32_t count : {13, 14}) {
    SCOPED_TRACE(count);
    ManyLayers(count);
    // Capturing the log inside the loop makes ErrorsCount cover only this call.
    LogCapture log;
    Game.FillGoalForItemsHO(HO);
    EXPECT_EQ(log.Log().ErrorsCount, count - 12);
    EXPECT_TRUE(log.Contains("TGame.FillGoalForItemsHO count>12"));
    EXPECT_EQ(Layer(12).GoalSlot, 13);
    EXPECT_EQ(Goal(13, "Caption"), "N13");
    if (count == 14) {
      EXPECT_EQ(Layer(13).GoalSlot, 0);
    }
  }
}

// On the count scene, label 13 shows the found count, label 1 stays empty, and the zone's action
// locks the layers it names.
TEST_F(HiddenObjectStart, TheCountScreenShowsOnlyItsCountLine) {
  Game.LoadMiniGamePictFromFile(HOFile, "", false, Count);
  Game.FoundCount = 3;
  TLevelItem zone;
  zone.Kind = 2, zone.Visible = 1, zone.Enable = 1;
  TScriptAction& action = zone.Scripts.emplace_back();
  // ItemID lists layer names separated by ';'. They resolve in the given order within the Count
  // scene, here vase to 9 and lamp to 5.
  action.Action = 3, action.ItemID = "vase;lamp";
  Game.Scenes[static_cast<size_t>(Count)].Items.push_back(zone);
  Game.FillGoalForItemsHO(Count);
  EXPECT_EQ(Goal(13, "Caption"), "Find them all (3/20)");
  EXPECT_EQ(Goal(1, "Caption"), "");
  EXPECT_EQ(Game.Scenes[static_cast<size_t>(Count)].Items.back().Scripts[0].Values, (TIntegers{9, 5}));
  EXPECT_FALSE(Layer(9).Findable);
  EXPECT_FALSE(Layer(5).Findable);
  EXPECT_TRUE(Layer(6).Findable);
  EXPECT_TRUE(Layer(VaseLayer).Findable);  // t1_ho's vase is another layer
}

// With two piece sets, labels 1 and 2 sit 250 apart, each 130 wide and showing its set's panel
// picture. Label 3 stays hidden.
TEST_F(HiddenObjectStart, PiecePanelRowCentredUnderTheScene) {
  Game.FillItemPanelForHO2(Pie);
  EXPECT_EQ(PieceLabel(1, "Left"), "208");
  EXPECT_EQ(PieceLabel(2, "Left"), "458");
  EXPECT_EQ(PieceLabel(1, "Picture"), "pie1Panel.png_");
  EXPECT_EQ(PieceLabel(2, "MouseDownPicture"), "pie2Panel.png_");
  EXPECT_EQ(PieceLabel(2, "Width"), "130");
  EXPECT_EQ(PieceLabel(2, "Visible"), "True");
  EXPECT_EQ(PieceLabel(3, "Visible"), "False");
  const TMiniGamePictPie& first = Game.Level.HOPieSets[0];
  EXPECT_EQ((TPoint{first.PanelOriginX, first.PanelOriginY}), (TPoint{203, 522}));
  const TMiniGamePictPie& second = Game.Level.HOPieSets[1];
  EXPECT_EQ((TPoint{second.PanelOriginX, second.PanelOriginY}), (TPoint{458, 529}));

  // A scene without piece sets: every label hidden, and no division by zero.
  Game.FillItemPanelForHO2(HO);
  EXPECT_EQ(PieceLabel(1, "Visible"), "False");
  EXPECT_EQ(PieceLabel(2, "Visible"), "False");
  // Even with nothing to lay out, the call logs its name.
  EXPECT_TRUE(Log.Contains("TGame.FillItemPanelForHO2"));
}

// Kind 0 opens the goal panel, kind 2 opens the piece panel, and kind 5 stays in GamePlay without
// panels or sound. Before each start, the glasses mode, timers, click times, goal queue and panel
// widgets are given values that the start must reset or keep.
TEST_F(HiddenObjectStart, KindsOfStart) {
  struct Case {
    uint8_t Kind;
    int32_t Scene;
    uint8_t State;
    const char* GoalPanel;
    const char* PiecePanel;
    const char* SmallGlasses;
  };
  const Case cases[] = {{0, HO, game_state::MiniGame, "True", "False", "True"},
                        {2, Pie, game_state::MiniGame, "False", "True", "False"},
                        {5, HO, game_state::GamePlay, "False", "False", "True"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Kind));
    // A fresh fixture per case keeps one start's changes out of the next.
    StartedGame f;
    TGame& g = f.Game;
    g.HOMode = 1, g.GlassesSwitchEnd = plat::Tick(5), g.HOGlassesAt = plat::Tick(6), g.HOCompleteAt = plat::Tick(7);
    g.ClickTimes = {plat::Tick(1), plat::Tick(2)};
    g.GoalQueue = {{plat::Tick(3), 0}};
    f.Interface.SetObjectProperty("WGame_TFGlasses", "Visible", "True");
    f.Interface.SetObjectProperty("WGame_TFTools_TFHOItems", "Visible", "False");
    f.Interface.SetObjectProperty("WGame_TFTools_TFHO2", "Visible", "False");
    f.Interface.SetObjectProperty("WGame_TFTools_TFItems_BUp", "Visible", "True");
    g.StartMiniGame("t1_ho_HO.xml", c.Scene, c.Kind);
    EXPECT_EQ(g.State, c.State);
    EXPECT_EQ((std::vector<uint32_t>{g.GlassesSwitchEnd.ToStored(), g.HOGlassesAt.ToStored()}), (std::vector<uint32_t>{0, 0}));
    EXPECT_EQ(g.HOMode, 0);
    EXPECT_EQ(g.GlassesRect, (TRect{700, 480, 760, 520}));
    EXPECT_TRUE(g.ClickTimes.empty());
    EXPECT_GE(f.Surfaces.GetSurfaceIndexByName("HOQuestItemIcon.png"), 0);
    EXPECT_EQ(f.Widget("WGame_TFGlasses", "Visible"), "False");
    EXPECT_EQ(f.Widget("WGame_TFGlassesSmall", "Visible"), c.SmallGlasses);
    EXPECT_EQ(f.Widget("WGame_TFTools_TFHOItems", "Visible"), c.GoalPanel);
    EXPECT_EQ(f.Widget("WGame_TFTools_TFHO2", "Visible"), c.PiecePanel);
    EXPECT_EQ(g.HONeeded, c.Scene == HO ? 2 : 0);
    // Only kind 5 keeps the pending completion time; the other kinds clear it to the stored value
    // 0.
    EXPECT_EQ(g.HOCompleteAt, plat::DueTick::FromStored(c.Kind == 5 ? 7u : 0u));
    EXPECT_EQ(g.GoalQueue.empty(), c.Kind == 0);
    EXPECT_EQ(f.Widget("WGame_TFTools_TFItems_BUp", "Visible"), c.Kind == 0 ? "False" : "True");
    EXPECT_EQ(f.Goal(1, "Caption"), c.Kind == 0 ? "Lamp" : "");
    // Kinds other than 2 do not lay out the piece row, so label 1 keeps the Left it had before the
    // start.
    EXPECT_EQ(f.PieceLabel(1, "Left"), c.Kind == 2 ? "208" : std::to_string(GoalLeft(1)));
    EXPECT_EQ(f.SoundEvents(), c.Kind == 5 ? std::vector<std::string>{} : std::vector<std::string>{"PanelShow"});
    // Kind 2 stamps the piece panel's open time and the other kinds stamp the goal panel's, both
    // with Start. Kind 5 stamps neither.
    EXPECT_EQ(c.Kind == 2 ? g.HO2PanelOpenStart : g.HOPanelOpenStart,
              plat::DueTick::FromStored(c.Kind == 5 ? 0u : Start.Ms()));
  }
}

// An open inventory panel is closed at the start tick while the goal panel begins to open at the
// same tick.
TEST_F(HiddenObjectStart, TheOpenInventoryGivesWayWithItsSound) {
  Game.PanelOpen = 1;
  Game.StartMiniGame(HOFile, HO, 0);
  EXPECT_EQ(Game.PanelOpen, 0);
  EXPECT_EQ(Game.PanelCloseStart, plat::Tick(Start));
  EXPECT_EQ(Game.HOPanelOpenStart, plat::Tick(Start));
  EXPECT_EQ(SoundEvents(), std::vector<std::string>{"PanelShow"});  // the goal panel slides in silently
}

// When every piece in HOFindList is already placed, HOPlaced equals HONeeded, so the small glasses
// stay hidden.
TEST_F(HiddenObjectStart, AllPiecesPlacedLeaveNoGlasses) {
  for (TMiniGameKontur& piece : Game.HOFindList) piece.Placed = true;
  Game.StartMiniGame(HOFile, HO, 0);
  EXPECT_EQ((TPoint{Game.HOPlaced, Game.HONeeded}), (TPoint{2, 2}));
  EXPECT_EQ(Widget("WGame_TFGlassesSmall", "Visible"), "False");
}

// A scene index of 99 and a null Shell each end in a log line naming the call and its arguments,
// and the test carries on past both.
TEST_F(HiddenObjectStart, FailuresNameTheirCall) {
  Game.FillGoalForItemsHO(99);
  EXPECT_TRUE(Log.Contains("FillGoalForItemsHO(99)"));
  Game.Shell = nullptr;
  Game.StartMiniGame("x.xml", 4, 0);
  EXPECT_TRUE(Log.Contains("TGame.StartMiniGame(x.xml, 4)"));
}
