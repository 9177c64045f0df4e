#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "game/MainGame.h"
#include "interface/ZanForm.h"
#include "interface/ZanInterfaceObject.h"
#include "support/CaptionFixture.h"

namespace {

// A scene at rest: no scene, the pointer in the middle, and the windows the openings show.
struct World : CaptionFixture {
  World() {
    Game.CurrentScene = -1;
    Game.PanelHoverSlot = -1;
    Game.NoScrollCountMessage = 1;
    for (const char* window : {"WGame", "WBook", "WTattoos"}) Interface.AddObject(window, "", "TZanForm");
    Interface.ShowModal("WGame");
  }
  bool Shown(const std::string& widget) {
    const auto* object = dynamic_cast<TZanInterfaceObject*>(Interface.GetObjectByName(widget));
    return object != nullptr && object->Visible();
  }
};

// One due time of the game: how an action arms it at a frame, the frame step that runs it, and
// how many times a player has seen it fire.
struct Row {
  const char* Name;
  uint32_t DelayMs;  // from the arming to the due time
  bool FiresOnItsFrame;  // otherwise on the first frame after it
  std::function<void(World&, uint32_t now)> Arm;
  std::function<void(World&, uint32_t now)> Frame;
  std::function<int(World&)> Fired;
};

void TickGame(World& f, uint32_t now) { f.Game.TickGame(now); }
void TickPanels(World& f, uint32_t now) { f.Game.TickItemsPanel(now); }
void TickOpenings(World& f, uint32_t now) { f.Game.TickBookAndTattosScroll(now); }

}  // namespace

// Each due time armed by its own action so that it lands on the last tick before the wrap, on
// the tick 0 and on the tick 1, and once armed on the last tick itself; and once armed on the
// tick 0, for those counted from a stamp of their start. The tick 0 used to mean "none": a
// window due there never opened, and a slide or caption stamped there never ended.
TEST(DueTimesAcrossTheWrap, EachFiresOnceOnItsFrameAndNeverBefore) {
  const Row rows[] = {
      {"the top caption ends", 3000, true,
       [](World& f, uint32_t) { f.Game.ShowCaption("Look", 120, 80, 3000, 1, 350, true, ""); },
       [](World& f, uint32_t now) { f.Game.TickTopCaption(now); },
       [](World& f) { return int{!f.Shown("WGame_TFTopHint")}; }},
      {"the task list shows after the pointer rests in its corner", 500, false,
       [](World& f, uint32_t now) {
         f.AddStrings("RSGameConstants", "Task1: Find a way out");
         f.Game.TaskListLabel = f.Interface.GetObjectIndexByName("WGame_ELTasks");
         f.Pointer = {10, 500};
         f.Game.TickGame(now);
       },
       TickGame, [](World& f) { return int{f.Shown("WGame_ELTasks")}; }},
      {"the open panel closes after the pointer left it", 500, false,
       [](World& f, uint32_t) {
         f.Game.PanelOpen = 1;
         f.Game.MouseMoveInGame();
       },
       TickGame, [](World& f) { return int{f.Game.PanelOpen == 0}; }},
      {"the inventory panel ends its opening slide", 350, true, [](World& f, uint32_t now) { f.Game.OpenItems(now); },
       TickPanels, [](World& f) { return int{f.Game.PanelOpen == 1}; }},
      {"the hidden-object panel ends its opening slide", 350, true,
       [](World& f, uint32_t now) { f.Game.OpenItems2(now, true); }, TickPanels,
       [](World& f) { return int{f.Game.HOPanelOpen == 1}; }},
      {"the panel closes once a returned item's hold is over", 1100, false,
       [](World& f, uint32_t) {
         const int32_t scene = f.AddScene("i", "<Items><I ItemsID=\"Item_Keys\" Picture=\"p4.png\"/></Items>");
         f.Game.ItemInHand = &f.Entry(scene, "Item_Keys");
         f.Game.PanelOpen = 1;
         f.Game.ReturnItemToPanel();
       },
       TickPanels, [](World& f) { return int{f.Game.PanelOpen == 0}; }},
      {"the book opens", 650, false, [](World& f, uint32_t) { f.Game.OpenBook(); }, TickOpenings,
       [](World& f) { return f.Game.State == 32 && f.Interface.GetTopModal()->Name() == "WBook" ? f.Shell.MouseMoves : 0; }},
      {"the tattoo scroll opens", 650, false, [](World& f, uint32_t) { f.Game.OpenScroll(); }, TickOpenings,
       [](World& f) {
         return f.Game.State == 15 && f.Interface.GetTopModal()->Name() == "WTattoos" ? f.Shell.MouseMoves : 0;
       }},
  };
  for (const Row& row : rows) {
    const int64_t wrap = int64_t{1} << 32;
    for (const int64_t armAt : {wrap - row.DelayMs - 1, wrap - row.DelayMs, wrap - row.DelayMs + 1, wrap - 1, wrap}) {
      const auto armed = static_cast<uint32_t>(armAt);
      const uint32_t due = armed + row.DelayMs;
      SCOPED_TRACE(testing::Message() << row.Name << ", armed at " << armed << ", due at " << due);
      World f;
      const auto frame = [&](uint32_t now) {
        f.Shell.Frame = now;
        f.Clock.SetTick(now);
        row.Frame(f, now);
      };
      f.Shell.Frame = armed;
      f.Clock.SetTick(armed);
      row.Arm(f, armed);
      ASSERT_EQ(row.Fired(f), 0) << "fired on its arming";
      const uint32_t firstFiring = row.FiresOnItsFrame ? due : due + 1;
      for (const uint32_t now : {armed + 1, due - 1, due, due + 1}) {
        if (now == firstFiring) break;
        frame(now);
        EXPECT_EQ(row.Fired(f), 0) << "fired at " << now;
      }
      frame(firstFiring);
      EXPECT_EQ(row.Fired(f), 1) << "at " << firstFiring;
      // Once: it stays done, and does not come again a frame or a long while later.
      for (const uint32_t later : {firstFiring + 1, firstFiring + 5000}) {
        frame(later);
        EXPECT_EQ(row.Fired(f), 1) << "at " << later;
      }
    }
  }
}
