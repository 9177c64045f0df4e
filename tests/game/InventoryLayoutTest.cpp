/*
 * Drives TGame::CheckPlayerItemsCount over scenes built from item XML and checks where each
 * inventory entry is sent. Slot owners get a slot number and a flight target in the panel, group
 * members aim at their head's picture, and the new entry's flight starts late and lasts longer.
 * The tests also cover the window of eight slots with its arrows and PanelMoveLeft/Right, and a
 * head from another scene being inserted before its first collected member. They also cover the
 * bracket frames drawn under runs of one quest.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "effects/ZanEffectLists.h"
#include "game/MainGame.h"
#include "support/ScenePlayFixture.h"

namespace {

// An item entry of the panel tests; extra holds further attributes.
std::string Item(const std::string& id, const std::string& panelPicture, const std::string& extra = "") {
  // Every entry starts at PicturePos (300, 200), which becomes the FlightFrom of flying entries;
  // the size of the panel picture sets how far the target is pulled back to centre it.
  return "<I ItemsID=\"" + id + "\" Picture=\"p4.png\" PictureOnPanel=\"" + panelPicture + "\" PicturePos=\"300,200\" " +
         extra + "/>";
}

std::string Items(const std::vector<std::string>& items) {
  std::string body = "<Items>";
  for (const std::string& item : items) body += item;
  return body + "</Items>";
}

}  // namespace

TEST(TGame_CheckPlayerItemsCount, PlacesSlotOwnersAndMembersWithTheirFlights) {
  ScenePlayFixture f;
  const int32_t s = f.AddScene("p", Items({Item("Item_A", "p16.png", "GroupHead=\"True\""),
                                           Item("Item_Used", "p16.png", "GroupHead=\"True\""),
                                           Item("Item_Landing", "p16.png", "GroupHead=\"True\""),
                                           Item("Item_B", "p7x5.png", "ShiftOnPanel=\"-3,2\" Poligon1=\"(10,10)(30,10)(30,30)(10,30)\""),
                                           Item("Item_M", "p4.png", "Group=\"Item_A\""),
                                           Item("Item_S3_5_TapeQuest", "p4.png")}));
  TGame& g = f.Game;
  // Player.Items order decides slot order; Item_B is index 3, the index the first case names as
  // the new entry.
  for (const char* id : {"Item_A", "Item_Used", "Item_Landing", "Item_B", "Item_M", "Item_S3_5_TapeQuest"})
    g.Player.Items.push_back(&f.Entry(s, id));
  // Kind 4 marks a used entry: it takes neither a slot place nor a slot number and does not fly.
  f.Entry(s, "Item_Used").Kind = 4;
  // Already flying to slot 1, this entry holds place 1 without counting toward slot numbers, and
  // gets no new flight.
  f.Entry(s, "Item_Landing").FlyingToSlot = 1;
  // The held entry gets no flight and does not count toward the slots.
  g.ItemInHand = &f.Entry(s, "Item_S3_5_TapeQuest");
  const plat::Tick now = f.Shell.Frame;
  // The flash of the new entry is named after this pointer position.
  f.Pointer = {21, 22};

  struct Case {
    uint8_t PanelOpen;
    int32_t NewIndex;
  };
  // First pass: panel open, Item_B (index 3) new; second pass: panel closed, no new entry.
  for (const Case& c : {Case{1, 3}, Case{0, -1}}) {
    SCOPED_TRACE(testing::Message() << "open " << int(c.PanelOpen) << " new " << c.NewIndex);
    g.PanelOpen = c.PanelOpen;
    g.CheckPlayerItemsCount(c.NewIndex);
    // A closed panel sits 67 pixels lower, so every target y grows by 67.
    const int32_t closed = c.PanelOpen ? 0 : 67;
    const TLevelItem& a = f.Entry(s, "Item_A");
    const TLevelItem& b = f.Entry(s, "Item_B");
    const TLevelItem& m = f.Entry(s, "Item_M");
    // A 16 x 16 picture centred on slot 0; B behind the landing entry, whose slot place it
    // skips but whose slot number it does not; the member centred on its head's picture.
    EXPECT_EQ(a.FlightTo, (TPoint{144 + 32 - 8, 567 + closed - 8}));
    // B at place 2: 144 + 128 + 32 = 304, minus half its 7-pixel width (3), plus its ShiftOnPanel
    // x of -3, gives 298; y is 567 - 2 + 2 = 567 when open.
    EXPECT_EQ(b.FlightTo, (TPoint{144 + 2 * 64 + 32 - 3 - 3, 567 + closed - 2 + 2}));
    // Head corner + 8 (half of 16) - 2 (half of the member's 4) centres the member on its head.
    EXPECT_EQ(m.FlightTo, (TPoint{a.FlightTo.X + 8 - 2, a.FlightTo.Y + 8 - 2}));
    EXPECT_EQ(a.Slot, 0);
    EXPECT_EQ(b.Slot, 1);
    // Two slot owners (A and B) in an eight-slot window: 2 - 8 = -6.
    EXPECT_EQ(g.PanelLastFirstSlot, -6);
    for (const char* id : {"Item_Used", "Item_Landing", "Item_S3_5_TapeQuest"}) EXPECT_EQ(f.Entry(s, id).Flying, 0) << id;
    EXPECT_EQ(a.Flying, 1);
    EXPECT_EQ(a.FlightFrom, (TPoint{300, 200}));
    // A new index lengthens every flight by 150 ms.
    const uint32_t extra = c.NewIndex >= 0 ? 150 : 0;
    EXPECT_EQ(a.FlightStart, plat::Tick(now));
    EXPECT_EQ(a.FlightEnd, plat::Tick(now + 200 + extra));
    EXPECT_EQ(a.PanelShowAt, plat::DueTick(now + -500));
    // The new entry starts 1000 ms late and flies 800 ms longer, so in the first case its flight
    // lasts 200 + 800 + 150 = 1150 ms.
    const plat::Tick bStart = now + (c.NewIndex == 3 ? 1000 : 0);
    EXPECT_EQ(b.FlightStart, plat::Tick(bStart));
    EXPECT_EQ(b.FlightEnd, plat::Tick(bStart + 200 + (c.NewIndex == 3 ? 800 : 0) + extra));
  }
  // The new entry's flash, at the centre of its outline, named after the pointer.
  EXPECT_NE(f.Effects.GetEffectFromList("Click21_22", "Game2_p"), nullptr);
  // Only one flash exists: the second pass, with no new index, adds none.
  EXPECT_EQ(f.Effects.GetEffectsInList("Game2_p").size(), 1u);
}

// Eight heads fit the window, so the last first slot is 0 and no arrow shows; a ninth makes it 1
// and shows the right arrow.
TEST(TGame_CheckPlayerItemsCount, TheRightArrowShowsForANinthSlot) {
  for (int32_t heads : {8, 9}) {
    SCOPED_TRACE(heads);
    ScenePlayFixture f;
    std::vector<std::string> items;
    for (int32_t k = 0; k < heads; ++k) items.push_back(Item("Item_H" + std::to_string(k), "p4.png", "GroupHead=\"True\""));
    const int32_t s = f.AddScene("p", Items(items));
    TGame& g = f.Game;
    // Every head is collected, in scene order.
    for (TLevelItem& e : g.Scenes[static_cast<size_t>(s)].Items) g.Player.Items.push_back(&e);
    g.CheckPlayerItemsCount(-1);
    EXPECT_EQ(g.PanelLastFirstSlot, heads - 8);
    EXPECT_EQ(f.Widget("WGame_TFTools_TFItems_BRight", "Visible"), heads == 9 ? "True" : "False");
    EXPECT_EQ(f.Widget("WGame_TFTools_TFItems_BLeft", "Visible"), "False");

    // Two moves right stop at PanelLastFirstSlot: 0 with eight heads, 1 with nine.
    g.PanelMoveRight();
    g.PanelMoveRight();
    EXPECT_EQ(g.PanelFirstSlot, heads - 8);
    EXPECT_EQ(f.Widget("WGame_TFTools_TFItems_BLeft", "Visible"), heads == 9 ? "True" : "False");
    // Each window step moves slot 0 one 64-pixel slot left: with nine heads x = 144 - 64 + 32 - 2
    // = 110.
    EXPECT_EQ(g.Player.Items[0]->FlightTo.X, 144 - 64 * (heads - 8) + 32 - 2);
    g.ItemInHand = g.Player.Items[3];  // the window stays while an item is held
    g.PanelMoveLeft();
    EXPECT_EQ(g.PanelFirstSlot, heads - 8);
    g.ItemInHand = nullptr;
    // With nothing held, the move left brings the window back to 0.
    g.PanelMoveLeft();
    EXPECT_EQ(g.PanelFirstSlot, 0);
  }
}

// Laying out the member used to insert its head into the list it walked.
TEST(TGame_CheckPlayerItemsCount, AMemberCollectedFirstBringsItsHeadAtOnce) {
  ScenePlayFixture f;
  const int32_t s = f.AddScene("p", Items({Item("Item_X", "p4.png", "GroupHead=\"True\""),
                                           Item("Item_M1", "p4.png", "Group=\"Item_G\" ShiftOnPanel=\"3,0\"")}));
  const int32_t t = f.AddScene("t", Items({Item("Item_G", "p16.png", "GroupHead=\"True\""),
                                           Item("Item_M2", "p4.png", "Group=\"Item_G\"")}));
  TGame& g = f.Game;
  g.PanelOpen = 1;
  TLevelItem& head = f.Entry(t, "Item_G");
  TLevelItem& member = f.Entry(s, "Item_M1");
  g.Player.Items = {&f.Entry(s, "Item_X"), &member};
  // Index 1 names the member as new; its head Item_G lives in scene t and is not in Player.Items
  // yet.
  g.CheckPlayerItemsCount(1);

  // The head goes in just before its member, so it owns slot 1.
  ASSERT_EQ(g.Player.Items, (std::vector<TLevelItem*>{&f.Entry(s, "Item_X"), &head, &member}));
  EXPECT_EQ(head.Enable, 0);
  // GroupSize counts members in every scene: Item_M1 and Item_M2.
  EXPECT_EQ(head.GroupSize, 2);
  EXPECT_EQ(head.GroupCount, 0);
  EXPECT_EQ(head.PictureOnPanel, "");
  EXPECT_EQ(head.Flying, 0);
  EXPECT_EQ(head.Slot, 1);
  EXPECT_EQ(head.FlightTo, (TPoint{144 + 64 + 32 - 8, 567 - 8}));
  // The head is put straight into its slot without a flight, so its position is its target.
  EXPECT_EQ(head.PicturePos, head.FlightTo);
  EXPECT_EQ(member.Flying, 1);
  // The member centres its 4-pixel picture on the 16-pixel head and adds its ShiftOnPanel x of 3.
  EXPECT_EQ(member.FlightTo, (TPoint{head.FlightTo.X + 8 - 2 + 3, head.FlightTo.Y + 8 - 2}));
}

// Nine heads compete for eight slots, so Item_9 gets no frame.
TEST(TGame_CheckPlayerItemsCount, BracketsMarkRunsOfOneQuest) {
  ScenePlayFixture f;
  const auto head = [](const std::string& id, const std::string& qwest) {
    return Item(id, "p4.png", "GroupHead=\"True\" Qwest=\"" + qwest + "\"");
  };
  const int32_t s = f.AddScene(
      "p", Items({head("Item_1", "Q1"), head("Item_2", "Q1"), head("Item_3", "Q1"), head("Item_4", ""), head("Item_5", "Q2"),
                  head("Item_6", "Q2"), head("Item_7", "Q3"), Item("Item_M", "p4.png", "Group=\"Item_7\" Qwest=\"Q3\""),
                  head("Item_8", "Q4"), head("Item_9", "Q4")}));
  TGame& g = f.Game;
  for (TLevelItem& e : g.Scenes[static_cast<size_t>(s)].Items) g.Player.Items.push_back(&e);
  g.CheckPlayerItemsCount(-1);
  // The member of Item_7 continues its run while it flies; Item_9 lies outside the window.
  const std::array<std::string, 8> expected = {"InventoryGroupLeft.png",  "InventoryGroupCenter.png",
                                               "InventoryGroupRight.png", "",
                                               "InventoryGroupLeft.png",  "InventoryGroupRight.png",
                                               "InventoryGroupLeft.png",  "InventoryGroupLeft.png"};
  // Q1's three give left, centre, right; Item_4 has no quest; Q2 gives left, right; Item_7 opens a
  // run its flying member continues; Item_8 opens Q4, whose end is off the window.
  EXPECT_EQ(g.SlotGroupFrames, expected);

  // Held, Item_5 looks at nothing after it; a used Item_2 is not bracketed and splits nothing.
  g.ItemInHand = &f.Entry(s, "Item_5");
  f.Entry(s, "Item_2").Kind = 4;
  f.Entry(s, "Item_M").Visible = 0;
  g.CheckPlayerItemsCount(-1);
  const std::array<std::string, 8> held = {"InventoryGroupLeft.png", "InventoryGroupRight.png", "",
                                           "",                        "InventoryGroupRight.png", "",
                                           "InventoryGroupLeft.png",  "InventoryGroupRight.png"};
  // The used Item_2 takes no slot, so Item_3 closes Q1 at slot 1; held Item_5 gets no frame, yet
  // Item_6 still ends a run; the hidden member leaves Item_7 unframed; Item_9 now fits and closes
  // Q4.
  EXPECT_EQ(g.SlotGroupFrames, held);
}
