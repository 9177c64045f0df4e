/*
 * Exercises TGame's close-up lock handlers for close-up kinds 8 to 13. LockGame loads solid test
 * pictures and two sparkle effects and opens a close-up in Frame. Open loads a scene and picks the
 * kind, Click moves the pointer and calls that kind's MouseDownInLock handler, and Settle calls
 * its CreateEffectInLock handler. The tests read back the inventory, queued sounds, delayed
 * captions, panel holds, auto-close time, saves and lock sparkles. From these they check what each
 * lock hands out or opens, what it ignores, and how per-lock state such as the book page, pult
 * digits, garments and safe grid changes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/Numbers.h"
#include "core/ZanLogEngine.h"
#include "effects/ZanFXParticles.h"
#include "game/MainGame.h"
#include "support/CloseUpFixture.h"
#include "support/LogCapture.h"

namespace {

// Entries start hidden at (10, 10) with a 4 x 4 picture, so a give placed at the pointer shows up
// as a moved PicturePos.
std::string Item(const std::string& id, const std::string& extra = "") {
  return "<I ItemsID=\"" + id + "\" Picture=\"p4.png\" PictureOnPanel=\"p4.png\" PicturePos=\"10,10\" Visible=\"False\" " +
         extra + "/>";
}

// A picture entry, which the locks show, hide or sparkle on.
std::string Pict(const std::string& id, const std::string& extra = "") {
  return "<P ItemsID=\"" + id + "\" Picture=\"p4.png\" " + extra + "/>";
}

// A zone whose caption announces what a lock hands out.
std::string CaptionZone(const std::string& zonesID, const std::string& outline = EpisodeFixture::Square(300, 300, 40)) {
  // A give queues this zone's caption as a delayed caption; the tests expect the text An old lamp.
  return "<Z ItemsID=\"none\" ZonesID=\"" + zonesID + "\" CaptionID=\"RSTest:Lamp\" Poligon1=\"" + outline + "\"/>";
}

std::string Scene(const std::string& items, const std::string& zones, const std::string& pictures) {
  return "<Items>" + items + "</Items><Zones>" + zones + "</Zones><Pictures>" + pictures + "</Pictures>";
}

using Handler = void (TGame::*)();
// Both tables are indexed by CloseUpKind - 8, kind 8 at element 0 and kind 13 at element 5, so
// their order must match the kinds.
constexpr std::array<Handler, 6> ClickHandlers = {&TGame::MouseDownInLock8,  &TGame::MouseDownInLock9,
                                                  &TGame::MouseDownInLock10, &TGame::MouseDownInLock11,
                                                  &TGame::MouseDownInLock12, &TGame::MouseDownInLock13};
constexpr std::array<Handler, 6> SettleHandlers = {&TGame::CreateEffectInLock8,  &TGame::CreateEffectInLock9,
                                                   &TGame::CreateEffectInLock10, &TGame::CreateEffectInLock11,
                                                   &TGame::CreateEffectInLock12, &TGame::CreateEffectInLock13};

// The close-up frame every test uses: the picture's corner lies at (205, 105).
constexpr TRect Frame{200, 100, 600, 500};

}  // namespace

// Close-up tests of the item locks: the lock's scene is the current one, its close-up is open in
// Frame, and the pictures the locks draw or scatter sparkles on are loaded.
class LockGame : public CloseUpFixture {
public:
  // Adds the pictures the locks draw or scatter sparkles on to the packed set, then loads every
  // one.
  LockGame() {
    std::vector<PackedEntry> pictures = PackedPictures();
    pictures.push_back({"p4.png", SolidPng(4, 4, 200, 40, 40)});
    pictures.push_back({"s3_6_Maneken_Empty.png", SolidPng(20, 30, 90, 90, 90)});
    // Each digit picture is a 2 x 2 solid whose red channel equals its digit, so one drawn pixel
    // tells which digit showed.
    for (int32_t n = 1; n <= 7; ++n)
      pictures.push_back({"s3_10_NumbersOnPult" + IntToStr(n) + ".png", SolidPng(2, 2, static_cast<uint8_t>(n), 0, 0)});
    Repack(pictures);
    for (const PackedEntry& p : pictures) Shell.LoadSurfFromFileOrFileFolder(p.Name, "");
    // Both effects get a spark picture, so lock sparkles and the key's hook can be created.
    for (const char* effect : {"efPlaceObjectQuest.xml", "efs0_2_Hook.xml"}) RegisterEffect(effect, "%Picture;tSpark.png");
    // The handlers work on an open close-up framed by Frame.
    Game.CloseUpOpen = 1;
    Game.CloseUpRect = Frame;
  }

  // Loads the body under the scene name and sets the kind that Click and Settle dispatch on;
  // returns the scene index.
  int32_t Open(int32_t kind, const std::string& scene, const std::string& body) {
    const int32_t s = UseScene(scene, body);
    Game.CloseUpKind = kind;
    return s;
  }

  // at() throws std::out_of_range for a kind outside 8 to 13, failing the test instead of calling
  // through a wrong element.
  void Settle() { (Game.*SettleHandlers.at(static_cast<size_t>(Game.CloseUpKind - 8)))(); }

  // The handlers read the pointer, so it is set before the call.
  void Click(TPoint at) {
    Pointer = at;
    (Game.*ClickHandlers.at(static_cast<size_t>(Game.CloseUpKind - 8)))();
  }

  // Puts the item both in the inventory and in the hand, the state the give checks look at.
  void Hold(TLevelItem& item) {
    Game.Player.Items.push_back(&item);
    Game.ItemInHand = &item;
  }

  // Looks the ID up in the current scene; the tests pass mode 2 for zones. Throws rather than
  // return a reference to nothing when the entry is missing.
  TLevelItem& Current(const std::string& id, uint8_t mode = 0) {
    TLevelItem* item = nullptr;
    Game.GetItemInScene(Game.CurrentScene, id, item, mode);
    if (item == nullptr) throw std::runtime_error("no entry " + id);
    return *item;
  }

  // Inventory IDs in Player.Items order.
  std::vector<std::string> Inventory() const {
    std::vector<std::string> ids;
    for (const TLevelItem* item : Game.Player.Items) ids.push_back(item->ItemsID);
    return ids;
  }

  // The lock's sparkles running in the current scene's close-up list.
  std::vector<std::string> LockSparkles() const {
    // Only names starting with EffectInLock in the current scene's Game2_ list count, so star
    // effects are dropped.
    std::vector<std::string> names = Effects.GetEffectsInList("Game2_" + Game.Scenes[static_cast<size_t>(Game.CurrentScene)].ID);
    std::erase_if(names, [](const std::string& n) { return !n.starts_with("EffectInLock"); });
    return names;
  }

  // (event, due) of every queued sound but the panel's slide.
  std::vector<std::pair<std::string, uint32_t>> Sounds() const {
    std::vector<std::pair<std::string, uint32_t>> sounds;
    for (const TSoundEffect& s : Sound.Effects)
      if (s.Event != "PanelShow") sounds.emplace_back(s.Event, s.Due.Ms());
    return sounds;
  }

  // Frame time in ms, the base of every expected due time.
  uint32_t Now() const { return Shell.Frame.Ms(); }

  // Counts the errors and warnings the handlers log.
  LogCapture Log;
};

// Kinds 8, 9, 11, 12 and 13 hand out quest items on an empty-handed click at their hit point; kind
// 10 has no give and is left out.
TEST(ItemLocks, EachLockHandsOutItsQuestItemsOnce) {
  const std::vector<const char*> garments = {"Item_S3_6_SkirtQuest", "Item_S3_6_KurtkaQuest", "Item_S3_6_BagQuest",
                                             "Item_S3_6_HatQuest"};
  struct Row {
    int32_t Kind;
    const char* Scene;
    std::vector<const char*> Items;
    size_t Holds;  // panel holds appended
    // True when the given items are placed at the click point instead of keeping (10, 10).
    bool FromPointer;
    const char* Zone;
    const char* Picture;  // the lock's entry in the scene, whose sparkles go off
    TPoint Click;
  };
  const Row rows[] = {
      {8, "s0_2", {"Item_S0_KeyQuest"}, 1, true, "Zone_S0_ForKey", "Pict_S0_Panel", {460, 250}},
      {9, "s3_4", {"Item_S3_4_NumbersQuest"}, 1, true, "Zone_S3_4_ForNumbers", "Pict_S3_4_Bag", {320, 320}},
      {11, "s3_10", {"Item_S3_10_CodeQuest", "Item_S3_10_ManekenQuest"}, 1, false, "Zone_S3_10_ForCode",
       "Pict_S3_10_Pult", {210, 110}},
      {12, "s3_6", garments, 3, false, "Zone_S3_6_ForSkirt", "Pict_S3_6_Maneken", {483, 592}},
      {13, "s3_8_2", {"Item_S3_8_FotoQuest"}, 0, false, "Zone_S3_8_ForFoto", "Pict_S3_8_Safe", {258, 292}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Kind);
    LockGame f;
    std::string items;
    for (const char* id : row.Items) items += Item(id, "Poligon1=\"" + EpisodeFixture::Square(300, 300, 40) + "\"");
    f.Open(row.Kind, row.Scene, Scene(items, CaptionZone(row.Zone), Pict(row.Picture, "StarsEffect=\"True\" StarCount=\"2\"")));
    TGame& g = f.Game;
    // Lights two star effects on the lock's picture entry, which the give must stop.
    g.SetZoneStarsEffect(row.Scene, row.Picture, true, 0);
    const TLevelItem& lockEntry = f.Current(row.Picture);
    ASSERT_EQ(lockEntry.StarEffects.size(), 2u);
    ASSERT_NE(f.Effects.GetEffectFromList(lockEntry.StarEffects[0].EffectName, lockEntry.StarEffects[0].ListName), nullptr);
    // Sparkles exist before the click, so their absence afterwards shows that the give removed
    // them.
    f.Settle();
    EXPECT_FALSE(f.LockSparkles().empty());
    f.Click(row.Click);

    EXPECT_EQ(f.Inventory(), std::vector<std::string>(row.Items.begin(), row.Items.end()));
    for (const char* id : row.Items) {
      const TLevelItem& item = f.Current(id);
      EXPECT_EQ(item.Visible, 1) << id;
      EXPECT_EQ(item.Enable, 0) << id;
      EXPECT_EQ(item.PicturePos == row.Click, row.FromPointer) << id;
    }
    // Each hold ends 1400 ms after the give; kind 13 adds none, kind 12 three for four garments.
    EXPECT_EQ(g.PanelHolds, std::vector<plat::Tick>(row.Holds, plat::Tick(f.Now() + 1400)));
    EXPECT_EQ(g.PanelOpenStart, plat::Tick(f.Now()));
    EXPECT_EQ(f.Sounds(), (std::vector<std::pair<std::string, uint32_t>>{{"NewQuest", f.Now()}}));
    ASSERT_FALSE(g.DelayedCaptions.empty());
    EXPECT_EQ(g.DelayedCaptions.back().Text, u"An old lamp");
    EXPECT_TRUE(f.LockSparkles().empty());
    for (const TStarEffect& star : lockEntry.StarEffects)
      EXPECT_EQ(f.Effects.GetEffectFromList(star.EffectName, star.ListName), nullptr) << "the lock's entry stops sparkling";
    EXPECT_EQ(g.CloseUpPultSparkles + g.CloseUpSparkles, 0);
    // Only the key's lock saves the player on a give.
    EXPECT_EQ(f.Shell.SavePlayerCalls.size(), row.Kind == 8 ? 1u : 0u);

    // Handed out once: a second click with the items in the inventory does nothing.
    g.CloseUpPultSparkles = 1, g.CloseUpSparkles = 1;
    // Even with the offer flags raised again, the repeat click adds no item and no sound.
    f.Click(row.Click);
    EXPECT_EQ(g.Player.Items.size(), row.Items.size());
    EXPECT_EQ(f.Sounds().size(), 1u);
  }
}

// A give looked its entries up in the lock's scene and then sent the current scene's entry of the
// same index to the panel.
TEST(ItemLocks, GiveSendsTheLockScenesOwnEntry) {
  LockGame f;
  const int32_t other = f.AddScene("t9", Scene(Item("Item_Other"), "", ""));
  f.Open(8, "s0_2", Scene(Item("Item_S0_KeyQuest"), CaptionZone("Zone_S0_ForKey"), Pict("Pict_S0_Panel")));
  // The lock scene is no longer current when the click arrives.
  f.Game.CurrentScene = other;
  f.Click({450, 230});
  ASSERT_EQ(f.Game.Player.Items.size(), 1u);
  EXPECT_EQ(f.Game.Player.Items[0]->ItemsID, "Item_S0_KeyQuest");
}

// Per kind, Inside is a hit point and Outside the pixel next to it, so each pair pins one edge of
// the hit area.
TEST(ItemLocks, AWrongHeldItemOrAClickOutsideDoesNothing) {
  struct Row {
    int32_t Kind;
    TPoint Inside;
    TPoint Outside;
  };
  const Row rows[] = {{8, {450, 230}, {449, 230}}, {9, {320, 320}, {299, 320}}, {10, {225, 125}, {224, 125}},
                      {11, {590, 490}, {591, 490}}, {12, {299, 131}, {299, 130}}, {13, {379, 438}, {380, 438}}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Kind);
    LockGame f;
    f.Open(row.Kind, "s3_4", Scene(Item("Item_Wrong"), CaptionZone("Zone_S3_4_ForNumbers"), ""));
    TGame& g = f.Game;
    // Page 5 reveals any book turn made by kind 10.
    g.Item_S3_8_Books_Page = 5;
    g.CloseUpPultSparkles = 1, g.CloseUpSparkles = 1;
    f.Click(row.Outside);  // empty-handed: a give here would fail on the missing lock scene
    TLevelItem& wrong = f.Current("Item_Wrong");
    f.Hold(wrong);
    // A wrong item is refused: it stays held and unused.
    f.Click(row.Inside);
    EXPECT_EQ(g.ItemInHand, &wrong);
    EXPECT_EQ(wrong.Kind, 1);
    EXPECT_TRUE(f.Sound.Effects.empty());
    EXPECT_TRUE(g.DelayedCaptions.empty());
    EXPECT_FALSE(g.CloseUpAutoCloseAt.IsSet());
    EXPECT_EQ(g.Item_S3_8_Books_Page, 5);
    EXPECT_EQ(f.Log.Log().ErrorsCount, 0);
  }
}

// The held key, clicked on the box panel, starts the timed opening.
TEST(ItemLocks, TheKeyOpensTheBoxPanel) {
  LockGame f;
  f.Open(8, "s0_2",
         Scene(Item("Item_S0_KeyQuest"), "",
               Pict("Pict_S0_Panel", "StarsEffect=\"True\" StarCount=\"2\"") + Pict("Pict_S0_Panel_open", "Visible=\"False\"")));
  TGame& g = f.Game;
  g.SetZoneStarsEffect("s0_2", "Pict_S0_Panel", true, 0);
  TLevelItem& key = f.Current("Item_S0_KeyQuest");
  f.Hold(key);
  f.Click({520, 290});
  const TZanParticleEffect* hook = f.Effects.GetEffectFromList("efs0_2_Hook.xml", "Game2_s0_2");
  ASSERT_NE(hook, nullptr);
  EXPECT_EQ(hook->StartTime.Ms(), f.Now());
  EXPECT_EQ(TPoint({static_cast<int32_t>(hook->X), static_cast<int32_t>(hook->Y)}), TPoint({-1, -21}));
  // The key sound plays 1 s after the click, the opening 2.5 s after.
  EXPECT_EQ(f.Sounds(), (std::vector<std::pair<std::string, uint32_t>>{{"Quest0_AplayKey", f.Now() + 1000},
                                                                       {"Quest0_OpenPanel", f.Now() + 2500}}));
  EXPECT_EQ(key.Kind, 4);
  EXPECT_EQ(key.PicturePos, TPoint({1000, 1000}));
  EXPECT_EQ(g.ItemInHand, nullptr);
  const TLevelItem& panel = f.Current("Pict_S0_Panel");
  EXPECT_EQ(panel.Enable + panel.Visible, 0);
  // The open leaves the scene's Game1_ list empty, the panel's stars included.
  EXPECT_EQ(f.Effects.GetEffectsInList("Game1_s0_2"), std::vector<std::string>{});
  EXPECT_EQ(f.Current("Pict_S0_Panel_open").VisibleToggleAt.ToStored(), f.Now() + 100);
  ASSERT_EQ(f.Shell.SavePlayerCalls.size(), 1u);
  // A full save, not only the header.
  EXPECT_FALSE(f.Shell.SavePlayerCalls[0].HeaderOnly);
  // The close-up closes by itself 4 s later.
  EXPECT_EQ(g.CloseUpAutoCloseAt, plat::Tick(f.Now() + 4000));
}

// A scene file without an entry a lock names ends the handler at that step, logged, with what it
// had changed kept.
TEST(ItemLocks, AMissingEntryEndsTheHandlerThere) {
  LockGame f;
  // The scene lacks Pict_S0_Panel_open, so the handler stops after using the key and hiding the
  // panel, before the save and the auto-close.
  f.Open(8, "s0_2", Scene(Item("Item_S0_KeyQuest"), "", Pict("Pict_S0_Panel")));
  TLevelItem& key = f.Current("Item_S0_KeyQuest");
  f.Hold(key);
  f.Click({460, 250});
  EXPECT_TRUE(f.Log.Contains("TGame.MouseDownInLock8"));
  EXPECT_EQ(key.Kind, 4);
  EXPECT_EQ(f.Current("Pict_S0_Panel").Visible, 0);
  EXPECT_FALSE(f.Game.CloseUpAutoCloseAt.IsSet());  // the close-up can still be closed by hand
  EXPECT_TRUE(f.Shell.SavePlayerCalls.empty());
}

// The numbers open the bag, which then shows its card; the card can be taken once.
TEST(ItemLocks, TheBagOpensWithTheNumbersAndGivesItsCardOnce) {
  LockGame f;
  f.Open(9, "s3_4",
         Scene(Item("Item_S3_4_NumbersQuest") +
                   Item("Item_S3_Key13_1"),
               CaptionZone("Zone_S3_4_ForNumbers"), Pict("Pict_S3_4_Bag")));
  TGame& g = f.Game;
  f.Hold(f.Current("Item_S3_4_NumbersQuest"));
  f.Click({340, 340});
  EXPECT_EQ(f.Sounds(), (std::vector<std::pair<std::string, uint32_t>>{{"Quest0_AplayKey", f.Now() + 10}}));
  const TLevelItem& zone = f.Current("Zone_S3_4_ForNumbers", 2);
  EXPECT_EQ(zone.Visible + zone.Enable, 0);
  // With its outline cleared, the bag zone catches no later click.
  EXPECT_TRUE(zone.Poligon1.empty());
  EXPECT_EQ(g.Item_S3_Key13_1InBagVisible, 1);
  EXPECT_EQ(g.CloseUpPicture, "s3_4_BagBigOpen.png");
  EXPECT_FALSE(g.CloseUpAutoCloseAt.IsSet());

  f.Settle();  // the open bag points at its card
  ASSERT_EQ(f.LockSparkles(), std::vector<std::string>{"EffectInLock9_0"});
  const TZanParticleEffect* sparkle = f.Effects.GetEffectFromList("EffectInLock9_0", "Game2_s3_4");
  // The single sparkle sits at the centre of the card's 4 x 4 picture at (10, 10).
  EXPECT_EQ(TPoint({static_cast<int32_t>(sparkle->X), static_cast<int32_t>(sparkle->Y)}), TPoint({12, 12}));

  f.Click({320, 320});  // beside the card, in the emptied zone: nothing
  EXPECT_EQ(g.Item_S3_Key13_1InBagVisible, 1);
  f.Click({14, 14});  // the card's picture lies at (10, 10)-(14, 14)
  TLevelItem& card = f.Current("Item_S3_Key13_1");
  EXPECT_EQ(f.Inventory().back(), "Item_S3_Key13_1");
  EXPECT_EQ(card.Visible, 1);
  EXPECT_EQ(card.Enable, 0);
  EXPECT_EQ(card.OnPanel, 1);
  EXPECT_EQ(g.PanelHolds, std::vector<plat::Tick>{plat::Tick(f.Now() + 1400)});
  EXPECT_FALSE(g.PanelOpenStart.IsSet()) << "the panel stays as it was";
  EXPECT_EQ(f.Sounds().back(), std::make_pair(std::string("NewQuest"), f.Now()));
  EXPECT_EQ(g.Item_S3_Key13_1InBagVisible, 0);
  EXPECT_TRUE(f.LockSparkles().empty());
  EXPECT_EQ(g.CloseUpAutoCloseAt, plat::Tick(f.Now() + 1000));
  EXPECT_EQ(f.Current("Pict_S3_4_Bag").Enable, 0) << "the bag cannot be opened again";
}

// Rows: page before, whether the code was applied, click x, page after, click sounds.
TEST(ItemLocks, TheBookTurnsItsPagesUntilTheCodeIsApplied) {
  struct Row {
    int32_t Page;
    bool CodeApplied;
    int32_t X;
    int32_t PageAfter;
    size_t Clicks;
  };
  // The inner frame runs from x 225 to 575.
  const Row rows[] = {{1, false, 300, 1, 0},   {2, false, 225, 1, 1},     {400, false, 500, 400, 0},
                      {399, false, 575, 400, 1}, {7, false, 400, 7, 2},   {1, false, 400, 2, 1},
                      {400, false, 400, 400, 2}, {189, true, 300, 189, 0}, {189, true, 500, 189, 0},
                      {7, false, 224, 7, 0}};
  // The half of the inner frame that is clicked turns back or forward, edges included. x 400 lies
  // in both halves, so page 7 goes to 6 and back to 7 with two clicks, while from page 1 only the
  // forward turn happens. Pages stay within 1 to 400, a blocked turn plays no click, and an
  // applied code stops all turning.
  for (const Row& row : rows) {
    SCOPED_TRACE(IntToStr(row.Page) + " at x " + IntToStr(row.X));
    LockGame f;
    f.Open(10, "s3_8_2", "");
    f.Game.Item_S3_8_Books_Page = row.Page;
    f.Game.Item_S3_8_Books_Pages_Complete = row.CodeApplied ? 1 : 0;
    f.Click({row.X, 300});
    EXPECT_EQ(f.Game.Item_S3_8_Books_Page, row.PageAfter);
    // Each turn queues one Click at the current frame.
    EXPECT_EQ(f.Sounds(), (std::vector<std::pair<std::string, uint32_t>>(row.Clicks, {"Click", f.Now()})));
  }
}

// The tattoo is refused until the code has opened the book.
TEST(ItemLocks, TheCodeOpensTheBookAtItsPageAndTheTattooCompletesIt) {
  LockGame f;
  f.Open(10, "s3_8_2",
         Scene(Item("Item_S3_8_CodeQuest") + Item("Item_S3_TattooQuest"), CaptionZone("Zone_S3_8_ForTattoo"),
               Pict("Pict_S3_8_ForCode")));
  TGame& g = f.Game;
  g.Item_S3_8_Books_Page = 3;
  f.Hold(f.Current("Item_S3_TattooQuest"));
  f.Click({300, 300});
  EXPECT_EQ(g.ItemInHand, &f.Current("Item_S3_TattooQuest")) << "the tattoo waits for the code";
  g.ItemInHand = &f.Current("Item_S3_8_CodeQuest");
  f.Click({300, 300});
  // The code jumps to page 189 and marks the pages complete.
  EXPECT_EQ(g.Item_S3_8_Books_Page, 189);
  EXPECT_EQ(g.Item_S3_8_Books_Pages_Complete, 1);
  EXPECT_EQ(f.Current("Item_S3_8_CodeQuest").Kind, 4);
  EXPECT_EQ(f.Sounds(), (std::vector<std::pair<std::string, uint32_t>>{{"TurnPage", f.Now() + 10}}));
  EXPECT_FALSE(g.CloseUpAutoCloseAt.IsSet());

  g.ItemInHand = &f.Current("Item_S3_TattooQuest");
  // With the code applied, the tattoo completes the book and hides the lid entry.
  f.Click({300, 300});
  EXPECT_EQ(g.Item_S3_8_Books_Tattoo_Complete, 1);
  const TLevelItem& lid = f.Current("Pict_S3_8_ForCode");
  EXPECT_EQ(lid.Visible + lid.Enable, 0);
  EXPECT_EQ(f.Sounds(), (std::vector<std::pair<std::string, uint32_t>>{{"TurnPage", f.Now() + 10},
                                                                       {"Quest_PlaceItem1", f.Now()},
                                                                       {"OpenMoveStone", f.Now() + 2500}}));
  // Auto-close comes 2 s after the tattoo, and the page stays put.
  EXPECT_EQ(g.CloseUpAutoCloseAt, plat::Tick(f.Now() + 2000));
  EXPECT_EQ(g.Item_S3_8_Books_Page, 189);
}

// The code disables the pult and makes the handles, digits and the way on to s3_10_1 toggle
// visible at the auto-close, 4 s on.
TEST(ItemLocks, ThePultCodeOpensTheWayOnAndShowsItsDigits) {
  LockGame f;
  f.Open(11, "s3_10",
         Scene(Item("Item_S3_10_CodeQuest"), "",
               Pict("Pict_S3_10_Pult") + Pict("Pict_s3_10_HandleUp") + Pict("Pict_s3_10_HandleDown") +
                   Pict("Pict_S3_10_NumbersOnPult")) +
             "<Perehods><T ItemsID=\"s3_10-s3_10_1\" SceneID=\"s3_10_1\" Enable=\"False\" Visible=\"False\"/></Perehods>");
  TGame& g = f.Game;
  f.Hold(f.Current("Item_S3_10_CodeQuest"));
  f.Click({590, 490});
  const uint32_t now = f.Now();
  EXPECT_EQ(f.Current("Pict_S3_10_Pult").Enable, 0);
  for (const char* id : {"Pict_s3_10_HandleUp", "Pict_s3_10_HandleDown", "Pict_S3_10_NumbersOnPult", "s3_10-s3_10_1"})
    EXPECT_EQ(f.Current(id).VisibleToggleAt.ToStored(), now + 4000) << id;
  // The way on is enabled at once, ahead of its visibility toggle.
  EXPECT_EQ(f.Current("s3_10-s3_10_1").Enable, 1);
  EXPECT_EQ(g.CloseUpAutoCloseAt, plat::Tick(now + 4000));
  std::vector<std::pair<std::string, uint32_t>> clicks;
  // Seven clicks, 300 ms apart, from 1300 to 3100 ms.
  for (uint32_t ms = 1300; ms <= 3100; ms += 300) clicks.emplace_back("Click", now + ms);
  EXPECT_EQ(f.Sounds(), clicks);

  // The digits count up from 2600 ms before the auto-close, 300 ms each; the last stays.
  const struct {
    uint32_t Remaining;
    int32_t Digit;  // 0 none
  } frames[] = {{2600, 0}, {2599, 1}, {800, 6}, {799, 7}, {500, 7}, {499, 7}, {0, 7}};
  // The target is refilled with zero before each frame, so only the digit drawn now colours the
  // pixel.
  f.Surfaces.CreateSurface("Target", 800, 600, "", 0, false, 0);
  for (const auto& frame : frames) {
    SCOPED_TRACE(frame.Remaining);
    f.Surfaces.FillSurfaceByValue("Target", 0);
    // Frame time is set back from the auto-close by the remaining ms. The digit shown is (2600 -
    // remaining) / 300 rounded up, at most 7: 2599 gives 1, 800 gives 6 and 799 gives 7.
    f.Shell.Frame = g.CloseUpAutoCloseAt.At() + -int64_t{frame.Remaining};
    g.DrawNumbersIn_s2_10Pult("Target");
    // The red channel at Frame + (36, 33) is the digit, since digit picture n is filled with red
    // n; 0 means none was drawn.
    EXPECT_EQ(f.Rgb("Target", Frame.Left + 36, Frame.Top + 33), frame.Digit << 16);
  }
}

// In either order each garment becomes used, and only the fourth finishes the mannequin.
TEST(ItemLocks, TheMannequinIsDressedInAnyOrder) {
  const std::vector<std::vector<const char*>> orders = {
      {"Item_S3_6_SkirtQuest", "Item_S3_6_KurtkaQuest", "Item_S3_6_BagQuest", "Item_S3_6_HatQuest"},
      {"Item_S3_6_HatQuest", "Item_S3_6_BagQuest", "Item_S3_6_SkirtQuest", "Item_S3_6_KurtkaQuest"}};
  std::string smalls;
  for (const char* id : {"Pict_S3_6_Skirt_small", "Pict_S3_6_Glove_small", "Pict_S3_6_Kurtka_small",
                         "Pict_S3_6_Bag_small", "Pict_S3_6_Hat_small", "Pict_S3_6_Sharf_small"})
    smalls += Pict(id, "Visible=\"False\"");
  for (const auto& order : orders) {
    SCOPED_TRACE(order.front());
    LockGame f;
    std::string items;
    for (const char* id : order) items += Item(id);
    const int32_t s3_6 = f.Open(12, "s3_6", Scene(items + Item("Item_S3_10_Maneken", "Enable=\"False\""), "",
                                                  Pict("Pict_S3_6_Maneken") + smalls));
    // The leg zone lives in scene s3_10, and the finished mannequin enables it.
    f.AddScene("s3_10", Scene("", CaptionZone("Zone_S3_10_Leg") , ""));
    // Keeps s3_6 current, so Current finds the garments after the second scene is added.
    f.Game.CurrentScene = s3_6;
    TGame& g = f.Game;
    for (size_t i = 0; i < order.size(); ++i) {
      f.Hold(f.Current(order[i]));
      f.Click({400, 300});
      EXPECT_EQ(f.Current(order[i]).Kind, 4);
      if (i + 1 < order.size()) {
        EXPECT_FALSE(g.CloseUpAutoCloseAt.IsSet()) << "not done with " << i + 1;
        EXPECT_EQ(f.Current("Pict_S3_6_Maneken").Visible, 1);
      }
    }
    EXPECT_EQ(g.Item_s3_6_SkirtVisible + g.Item_s3_6_KurtkaVisible + g.Item_s3_6_BagVisible + g.Item_s3_6_HatVisible, 4);
    // The finishing sparkle uses the big hat picture at Frame + (194, 53).
    const TZanParticleEffect* hat = f.Effects.GetEffectFromList("Sparkle_Hat", "Game2_s3_6");
    ASSERT_NE(hat, nullptr);
    EXPECT_EQ(TPoint({static_cast<int32_t>(hat->X), static_cast<int32_t>(hat->Y)}), TPoint({Frame.Left + 194, Frame.Top + 53}));
    EXPECT_EQ(hat->GetParticleSystem(0)->Resource, "s3_6_Hat_big.png");
    EXPECT_EQ(g.CloseUpAutoCloseAt, plat::Tick(f.Now() + 1000));
    const TLevelItem& maneken = f.Current("Pict_S3_6_Maneken");
    EXPECT_EQ(maneken.Visible + maneken.Enable, 0);
    const TLevelItem& dressed = f.Current("Item_S3_10_Maneken");
    EXPECT_EQ(dressed.Enable, 1);
    // The dressed mannequin entry turns visible 10 ms later.
    EXPECT_EQ(dressed.VisibleToggleAt.ToStored(), f.Now() + 10);
    EXPECT_EQ(f.Current("Pict_S3_6_Hat_small").Visible, 0);
    TLevelItem* leg = nullptr;
    g.GetItemInSceneByID("s3_10", "Zone_S3_10_Leg", leg, 2);
    EXPECT_EQ(leg->Enable, 1);
  }
}

// Placing the photo turns on the safe's grid; before that a grid click lights nothing.
TEST(ItemLocks, TheSafeTakesThePhotoThenItsGridTakesTheClicks) {
  LockGame f;
  // The caption text comes from the Game3_4 constant.
  f.AddStrings("RSGameConstants", "Game3_4: The photo fits");
  f.Open(13, "s3_8_2", Scene(Item("Item_S3_8_FotoQuest"), "", ""));
  TGame& g = f.Game;
  // A 2 x 2 grid from (347, 187) with 10 x 20 cells: cell (0, 0) spans x 347 to 357 and y 187 to
  // 207; the path runs (0, 0) then (1, 1).
  g.SafeOrigin = {347, 187};
  g.SafeStep = {10, 20};
  g.SafeColumns = 2, g.SafeRows = 2;
  g.SafeCells.assign(2, std::vector<TSafeCell>(2));
  g.SafePath = {{0, 0}, {1, 1}};
  f.Click({357, 207});  // on the grid before the photo: nothing
  EXPECT_FALSE(g.SafeCells[0][0].Lit);

  f.Hold(f.Current("Item_S3_8_FotoQuest"));
  // The photo's hit point lies at Frame + (179, 338).
  f.Click({Frame.Left + 179, Frame.Top + 338});
  EXPECT_EQ(g.Item_s3_8_FotoVisible, 1);
  EXPECT_EQ(f.Current("Item_S3_8_FotoQuest").Kind, 4);
  ASSERT_EQ(g.DelayedCaptions.size(), 1u);
  EXPECT_EQ(g.DelayedCaptions[0].Text, u"The photo fits");
  EXPECT_EQ(g.DelayedCaptions[0].Kind, 11);
  EXPECT_EQ(g.DelayedCaptions[0].DueAt, plat::Tick(f.Now() + 1000));

  // A point on an edge two cells share belongs to the earlier one, by columns then rows.
  const struct {
    TPoint At;
    int32_t Column, Row;  // -1: no cell
  } clicks[] = {{{357, 207}, 0, 0}, {{367, 227}, 1, 1}, {{357, 227}, 0, 1}, {{368, 227}, -1, -1}};
  // (357, 207) is the far corner of (0, 0). (367, 227) is the far corner of (1, 1). (357, 227)
  // sits on the column edge in row 1 and goes to column 0. (368, 227) is one pixel past the grid.
  for (const auto& click : clicks) {
    SCOPED_TRACE(IntToStr(click.At.X) + "," + IntToStr(click.At.Y));
    // Cells are reset each time, so only this click's light shows.
    g.SafeCells.assign(2, std::vector<TSafeCell>(2));
    f.Click(click.At);
    for (int32_t c = 0; c < 2; ++c)
      for (int32_t r = 0; r < 2; ++r)
        EXPECT_EQ(g.SafeCells[c][r].Lit, c == click.Column && r == click.Row) << c << "," << r;
  }

  // Two lit cells off the word: the safe flashes red, and the grid takes no click meanwhile.
  g.SafeCells.assign(2, std::vector<TSafeCell>(2));
  // Lights (0, 0) then (0, 1), a cell the path does not go on to.
  f.Click({349, 189});
  f.Click({349, 209});
  EXPECT_EQ(g.SafeWrongAt, plat::Tick(f.Now()));
  // During the red flash (1, 0) stays unlit.
  f.Click({359, 189});
  EXPECT_FALSE(g.SafeCells[1][0].Lit);
}

// Casual players (difficulty 0) see the lock sparkles and experts none, while a lock's offer flag
// is set at either difficulty.
TEST(ItemLocks, SparklesShowInCasualOnlyAndOffersHoldInBoth) {
  struct Row {
    int32_t Kind;
    const char* Scene;
    std::string Body;
    std::function<void(LockGame&)> Arrange;
    const char* Prefix;
    // Number in the first sparkle name; kind 8 starts at 1.
    int32_t First;
    size_t Count;
    TRect Area;  // where every sparkle lies, edges included
    int32_t Offers;  // the offer flag after settling, -1 when the lock has none
  };
  // Frame inset by 25 pixels on each side.
  const TRect inner{Frame.Left + 25, Frame.Top + 25, Frame.Right - 25, Frame.Bottom - 25};
  const std::string bag = EpisodeFixture::Square(300, 300, 40);
  const Row rows[] = {
      {8, "s0_2", "", nullptr, "EffectInLock8_", 1, 30, {450, 230, 519, 289}, -1},
      {9, "s3_4", Scene(Item("Item_S3_4_NumbersQuest", "Poligon1=\"" + bag + "\""), "", ""), nullptr, "EffectInLock9_", 0,
       30, {300, 300, 340, 340}, -1},
      {10, "s3_8_2", Scene(Item("Item_S3_8_CodeQuest"), "", ""),
       [](LockGame& f) { f.Game.Player.Items.push_back(&f.Current("Item_S3_8_CodeQuest")); }, "EffectInLock10_", 0, 30,
       inner, -1},
      {11, "s3_10", "", nullptr, "EffectInLock11_", 0, 30, inner, 1},
      {12, "s3_6", "", nullptr, "EffectInLock12_", 0, 30, {Frame.Left + 99, Frame.Top + 31, Frame.Left + 118, Frame.Top + 60}, 1},
      {13, "s3_8_2", "", nullptr, "EffectInLock13_", 0, 20, {Frame.Left + 58, Frame.Top + 192, Frame.Left + 60, Frame.Top + 194}, 1},
  };
  for (const Row& row : rows) {
    for (int32_t difficulty : {0, 1}) {
      SCOPED_TRACE(IntToStr(row.Kind) + (difficulty == 0 ? " Casual" : " Expert"));
      LockGame f;
      f.Open(row.Kind, row.Scene, row.Body);
      // Kind 10's Arrange puts the code in the inventory before settling.
      if (row.Arrange) row.Arrange(f);
      f.Game.Player.Difficulty = difficulty;
      f.Settle();
      if (row.Offers >= 0) {
        EXPECT_EQ(f.Game.CloseUpPultSparkles + f.Game.CloseUpSparkles, row.Offers);
      }
      const std::vector<std::string> names = f.LockSparkles();
      if (difficulty == 1) {
        EXPECT_TRUE(names.empty());
        continue;
      }
      const std::string list = std::string("Game2_") + row.Scene;
      EXPECT_EQ(names.size(), row.Count);
      for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(names[i], row.Prefix + IntToStr(row.First + static_cast<int32_t>(i)));
        const TZanParticleEffect* e = f.Effects.GetEffectFromList(names[i], list);
        // Sparkle starts are spread over the next 7 s.
        EXPECT_GE(e->StartTime.Ms(), f.Now());
        EXPECT_LT(e->StartTime.Ms(), f.Now() + 7000);
        EXPECT_TRUE(PointInRect(row.Area, {static_cast<int32_t>(e->X), static_cast<int32_t>(e->Y)})) << names[i];
      }
      (f.Game.*std::array{&TGame::DeleteEffectInLock8, &TGame::DeleteEffectInLock9, &TGame::DeleteEffectInLock10,
                          &TGame::DeleteEffectInLock11, &TGame::DeleteEffectInLock12,
                          &TGame::DeleteEffectInLock13}[static_cast<size_t>(row.Kind - 8)])();
      // The kind's DeleteEffectInLock handler removes all its sparkles without a warning.
      EXPECT_TRUE(f.LockSparkles().empty());
      EXPECT_EQ(f.Log.Log().WarningsCount, 0);
    }
  }
}

// The safe's offer flag follows what the inventory still holds for it.
TEST(ItemLocks, NoOfferWhenTheLockHasNothingToGive) {
  LockGame f;
  f.Open(13, "s3_8_2", Scene(Item("Item_S3_8_FotoQuest") + Item("Item_S3_8_Foto"), "", ""));
  TGame& g = f.Game;
  TLevelItem& photo = f.Current("Item_S3_8_FotoQuest");
  g.Player.Items = {&photo};
  f.Settle();
  // The photo alone raises no offer.
  EXPECT_EQ(g.CloseUpSparkles, 0);
  g.Player.Items.push_back(&f.Current("Item_S3_8_Foto"));  // a part waits: offer again
  f.Settle();
  EXPECT_EQ(g.CloseUpSparkles, 1);
  // A used photo clears the offer even with the part held.
  photo.Kind = 4;
  f.Settle();
  EXPECT_EQ(g.CloseUpSparkles, 0);
}
