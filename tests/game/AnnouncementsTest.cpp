/*
 * Checks the game's announcements: ShowMessageWindow fills and opens one of three modal windows,
 * FillTaskLabel writes the quest list into the task label, and NewTaskWill tells whether a
 * new-task or completion announcement is showing or due. The fixture creates the windows with
 * their text labels and two string tables. It also turns on auto-sizing for the task label, so its
 * height and position can be checked. Quests are modelled as inventory entries handed to the
 * player as pointers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/TextConv.h"
#include "core/ZanLogEngine.h"
#include "game/GameStates.h"
#include "game/MainGame.h"
#include "interface/ZanEffectLabel.h"
#include "interface/ZanForm.h"
#include "support/CaptionFixture.h"
#include "support/LogCapture.h"

namespace {

// The message, new-task and completion windows, the game's constants and two quest tables.
struct Announcements : CaptionFixture {
  // Each window gets a label named after it with "_LText", created as its child. RSGameConstants
  // holds the message keys and the tasks for episodes, and RSQuests holds the quest captions by
  // key.
  Announcements() {
    for (const char* window : {"WMessageWindow", "WNewTask", "WGameComplete"}) {
      Interface.AddObject(window, "", "TZanForm");
      Interface.AddObject(window + std::string("_LText"), window, "TZanLabel");
    }
    AddStrings("RSGameConstants", "Game0_1: Look closer\r\nTask1: Find the key\r\nTask2: Leave the house");
    AddStrings("RSQuests", "Box: Open the box\r\nDoor: Открыть дверь");
    Game.TaskListLabel = Interface.GetObjectIndexByName("WGame_ELTasks");
    Interface.SetObjectProperty("WGame_ELTasks", "PictureAutoSize", "True");  // the box grows with the list
  }
  // Name of the topmost modal window, or "" when none is open.
  std::string Top() const { return Interface.GetTopModal() ? Interface.GetTopModal()->Name() : ""; }
  // An inventory entry standing for a quest.
  void Quest(const std::string& object, const std::string& key, uint8_t groupHead = 1, uint8_t kind = 1) {
    TLevelItem& item = Inventory.emplace_back();
    item.GroupHead = groupHead;
    item.Kind = kind;
    item.QuestCaption1 = object;
    item.QuestCaption2 = key;
  }
  // The player holds pointers into Inventory, so no entry may be added after this call, because
  // growing the vector can move its elements.
  void HandOver() {
    Game.Player.Items.clear();
    for (TLevelItem& item : Inventory) Game.Player.Items.push_back(&item);
  }
  std::vector<TLevelItem> Inventory;
};

// Kind 0 looks the text up as a key in RSGameConstants and shows the found line in the message
// window. Kind 1 shows the text as given in WNewTask and saves the player once. Kind 2 shows plain
// text in the message window. In all three rows MessageKey keeps the text as UTF-8. Kind 3 opens
// nothing and leaves MessageKey empty.
TEST(TGame_ShowMessageWindow, EachKindFillsItsWindowAndKeepsTheKey) {
  struct Row {
    uint8_t Kind;
    std::u16string Text;
    const char* Label;
    const char* Caption;
    const char* Window;
    size_t Saves;
  } rows[] = {
      {0, u"Game0_1", "WMessageWindow_LText", "Look closer", "WMessageWindow", 0},
      {1, u"Новое задание", "WNewTask_LText", "Новое задание", "WNewTask", 1},
      {2, u"Plain words", "WMessageWindow_LText", "Plain words", "WMessageWindow", 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Kind);
    Announcements f;
    f.Game.ShowMessageWindow(row.Text, row.Kind);
    EXPECT_EQ(f.Widget(row.Label, "Caption"), row.Caption);
    EXPECT_EQ(f.Top(), row.Window);
    EXPECT_EQ(f.Game.MessageKey, Utf16ToUtf8(row.Text));
    EXPECT_EQ(f.Shell.SavePlayerCalls.size(), row.Saves);
  }
  Announcements f;
  f.Game.ShowMessageWindow(u"x", 3);
  EXPECT_EQ(f.Top(), "");
  EXPECT_EQ(f.Game.MessageKey, "");
}

// The plain fixture has no RSGameConstants, so the lookup fails. The log names the key and
// MessageKey stays empty.
TEST(TGame_ShowMessageWindow, WithoutTheConstantsItSaysSoAndOpensNothing) {
  CaptionFixture f;
  LogCapture log;
  f.Game.ShowMessageWindow(u"Game0_1", 0);
  EXPECT_TRUE(log.Contains("ShowMessageWindow(Game0_1)"));
  EXPECT_EQ(f.Game.MessageKey, "");
}

// Equal captions give one bullet; used items and entries that are no group's head do not count.
TEST(TGame_FillTaskLabel, ListsEachQuestOnceAndEndsTheListAtTheSameLine) {
  // Each bullet is the colour-tagged "•" before the caption, and bullets are joined by "{BR 30/}".
  // Top is set to 455 minus the auto-sized height, so however many lines the list has, its bottom
  // stays at 455. The "RSNone" table does not exist, so that entry adds no bullet.
  Announcements f;
  f.Quest("RSQuests", "Box");
  f.Quest("RSQuests", "Door");
  f.Quest("RSQuests", "Box");
  f.Quest("RSQuests", "Box", 0);
  f.Quest("RSNone", "Box");
  f.Quest("RSQuests", "Used", 1, 4);
  f.HandOver();
  EXPECT_TRUE(f.Game.FillTaskLabel());
  auto& label = *dynamic_cast<TZanEffectLabel*>(f.Interface.GetObjectByName("WGame_ELTasks"));
  EXPECT_EQ(f.Widget("WGame_ELTasks", "Caption"), "{$FFFF}\xE2\x80\xA2 {/$}Open the box{BR 30/}{$FFFF}\xE2\x80\xA2 {/$}Открыть дверь");
  EXPECT_GT(label.AutoSizeHeight, 0);
  EXPECT_EQ(f.Widget("WGame_ELTasks", "Top"), std::to_string(455 - label.AutoSizeHeight));
}

// With no quest items, episode 0 gives Task1 and episode 3 gives Task2. Episodes 2 and 5 write
// nothing, and the call returns false.
TEST(TGame_FillTaskLabel, WithoutQuestsTheEpisodeGivesTheTask) {
  struct Row {
    int32_t Episode;
    const char* Caption;  // "" nothing written
  } rows[] = {{0, "Find the key"}, {3, "Leave the house"}, {2, ""}, {5, ""}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Episode);
    Announcements f;
    f.Game.Player.Episode = row.Episode;
    EXPECT_EQ(f.Game.FillTaskLabel(), *row.Caption != 0);
    EXPECT_EQ(f.Widget("WGame_ELTasks", "Caption"), row.Caption);
  }
}

// While the message window is on top, the label is left as it was. The modal list is cleared
// before the second check, so that case fails only because the index points at a string table
// rather than a label, which is logged.
TEST(TGame_FillTaskLabel, TheMessageWindowOnTopKeepsTheLabel) {
  Announcements f;
  f.Interface.ShowModal("WMessageWindow");
  EXPECT_FALSE(f.Game.FillTaskLabel());
  EXPECT_EQ(f.Widget("WGame_ELTasks", "Caption"), "");
  f.Interface.HideModalList();
  LogCapture log;
  f.Game.TaskListLabel = f.Interface.GetObjectIndexByName("RSQuests");  // not a label
  EXPECT_FALSE(f.Game.FillTaskLabel());
  EXPECT_TRUE(log.Contains("TGame.FillTaskLabel"));
}

// Resting on Hint in the boat's search slid the task list in over the silver thimble.
TEST(TGame_FillTaskLabel, TheHiddenObjectSearchShowsNoTaskListOverItsThings) {
  // In the MiniGame state nothing is written and false comes back. In GamePlay the same episode's
  // task is shown.
  Announcements f;
  f.Game.Player.Episode = 0;
  f.Game.State = game_state::MiniGame;
  EXPECT_FALSE(f.Game.FillTaskLabel());
  EXPECT_EQ(f.Widget("WGame_ELTasks", "Caption"), "");
  f.Game.State = game_state::GamePlay;
  EXPECT_TRUE(f.Game.FillTaskLabel()) << "the scene shows it";
}

// A Butterfly game counts only once MiniGameDone is set, and another game ending (Vip) does not
// count. A set HOCompleteAt counts, and so does an open WNewTask or WGameComplete window, but the
// message window does not. A queued caption counts for kind 10, here due 1000 ms ahead, but not
// for kind 11. The one-line lambdas join two assignments with the comma operator.
TEST(TGame_NewTaskWill, AnAnnouncementOnScreenOrOnItsWayHoldsTheButtons) {
  struct Row {
    const char* Name;
    void (*Arrange)(Announcements&);
    bool Will;
  } rows[] = {
      {"nothing", [](Announcements&) {}, false},
      {"butterfly ending", [](Announcements& f) { f.Game.State = game_state::Butterfly, f.Game.MiniGameDone = plat::Tick(5); }, true},
      {"butterfly running", [](Announcements& f) { f.Game.State = game_state::Butterfly; }, false},
      {"other game ending", [](Announcements& f) { f.Game.State = game_state::Vip, f.Game.MiniGameDone = plat::Tick(5); }, false},
      {"hidden objects complete", [](Announcements& f) { f.Game.HOCompleteAt = plat::Tick(7); }, true},
      {"new task window", [](Announcements& f) { f.Interface.ShowModal("WNewTask"); }, true},
      {"completion window", [](Announcements& f) { f.Interface.ShowModal("WGameComplete"); }, true},
      {"message window", [](Announcements& f) { f.Interface.ShowModal("WMessageWindow"); }, false},
      {"new task queued 1000 ms ahead",
       [](Announcements& f) {
         TDelayedCaption caption;
         caption.Kind = 10;
         caption.DueAt = plat::Tick(f.Shell.Frame + 1000);
         f.Game.DelayedCaptions.push_back(caption);
       },
       true},
      {"message queued", [](Announcements& f) { f.Game.DelayedCaptions.emplace_back().Kind = 11; }, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    Announcements f;
    row.Arrange(f);
    EXPECT_EQ(f.Game.NewTaskWill(), row.Will);
  }
}

}  // namespace
