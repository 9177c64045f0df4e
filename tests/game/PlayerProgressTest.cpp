#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/DateTimeText.h"
#include "core/ZanLogEngine.h"
#include "core/ZanProperties.h"
#include "core/ZanPropertyHolder.h"
#include "game/GameStates.h"
#include "game/MainGame.h"
#include "support/EpisodeFixture.h"
#include "support/FakeClock.h"
#include "support/FakeGameShell.h"
#include "support/LogCapture.h"
#include "support/PlayersTemplate.h"

namespace {

TLevelItem Entry(uint8_t kind, const std::string& itemsID, const std::string& zonesID = "") {
  TLevelItem entry;
  entry.Kind = kind;
  entry.ItemsID = itemsID;
  entry.ZonesID = zonesID;
  return entry;
}

TLevelItem GroupEntry(const std::string& itemsID, const std::string& group, uint8_t head) {
  TLevelItem entry = Entry(1, itemsID);
  entry.Group = group;
  entry.GroupHead = head;
  return entry;
}

// Episode 1 in four scenes. The zone that accepts "Item_Key" loads before the item; "Pict_Twin"
// lies in two scenes; "A;B" holds a ";"; s1_2 has two zones without a second name.
void BuildEpisode(TGame& game) {
  const auto add = [&](const std::string& id, std::vector<TLevelItem> items) {
    TScene scene;
    scene.ID = id;
    scene.Items = std::move(items);
    for (size_t i = 0; i < scene.Items.size(); ++i) {
      scene.Items[i].SceneIndex = static_cast<int32_t>(game.Scenes.size());
      scene.Items[i].EntryIndex = static_cast<int32_t>(i);
    }
    game.Scenes.push_back(std::move(scene));
  };
  add("s1_1", {Entry(0, "Pict_A"), Entry(2, "Item_Key", "Zone_Door"), Entry(3, "s1_1-s1_2"), Entry(0, "Pict_Twin"),
               Entry(5, "Hint_A")});
  add("s1_1_1", {Entry(0, "Pict_Close")});
  add("s1_2", {Entry(1, "Item_Key"), Entry(0, "Pict_Twin"), Entry(2, "", ""), Entry(2, "", ""), Entry(0, "A;B"),
               Entry(0, "A")});
  add("s1_3", {GroupEntry("Item_Map", "", 1), GroupEntry("Item_Map1", "Item_Map", 0),
               GroupEntry("Item_Map2", "Item_Map", 0), GroupEntry("Item_Map3", "Item_Map", 0),
               GroupEntry("Item_Box", "", 1), GroupEntry("Item_Lid", "Item_Box", 0), GroupEntry("Item_Loose", "", 0)});
  game.ScenesEpisode = 1;
}

class PlayerProgress : public ::testing::Test {
protected:
  PlayerProgress() {
    AddPlayerTemplate(Holder);
    Holder.AddState("Anna");
    Holder.AddState("Boris");
    Saver = NewGame();
  }

  // A game over freshly loaded scenes of episode 1, as each episode start gives.
  std::unique_ptr<TGame> NewGame() {
    auto game = std::make_unique<TGame>();
    game->Services.PlayersHolder = &Holder;
    game->Services.Clock = &Clock;
    game->Shell = &Shell;
    game->Player.Episode = 1;
    BuildEpisode(*game);
    return game;
  }

  // Saves Saver fully and loads the record into a new game.
  std::unique_ptr<TGame> RoundTrip() {
    Saver->SavePlayersProgress(0);
    auto loaded = NewGame();
    loaded->LoadPlayersProgress();
    return loaded;
  }

  TLevelItem& At(TGame& game, int32_t scene, int32_t entry) { return game.Scenes[scene].Items[entry]; }

  TZanPropertyHolder Holder;
  FakeClock Clock;
  FakeGameShell Shell;
  std::unique_ptr<TGame> Saver;
};

}  // namespace

TEST_F(PlayerProgress, ContinuesInTheSceneTheStateLeavesOver) {
  struct Case {
    const char* Name;
    uint8_t State;
    uint8_t PrevState;
    int32_t Current;
    const char* Saved;
    int32_t Loaded;
  };
  // The game play rows used to run in state 3, a number of the test's own for game play.
  using namespace game_state;
  const Case cases[] = {
      {"game play", GamePlay, Title, 2, "s1_2", 2},
      {"mini-game over its return scene", MiniGame, Title, 3, "s1_1", 0},
      {"bells over their return scene", Bells, Title, 3, "s1_1", 0},
      {"second puzzle over its return scene", Puzzle2, Title, 3, "s1_1", 0},
      {"broken lift over its return scene", BrokenLift, Title, 3, "s1_1", 0},
      {"butterfly over its return scene", Butterfly, Title, 3, "s1_1", 0},
      {"fresco over its return scene", Freska, Title, 3, "s1_1", 0},
      {"menu over a mini-game", Menu, MiniGame, 3, "s1_1", 0},
      {"menu over game play", Menu, GamePlay, 3, "s1_3", 3},
      {"puzzle", Puzzle, Title, 2, "", -1},
      {"a close-up the player never continues in", GamePlay, Title, 1, "s1_1", 0},
      {"no scene", GamePlay, Title, 9, "", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Saver->State = c.State;
    Saver->PrevState = c.PrevState;
    Saver->CurrentScene = c.Current;
    Saver->ReturnScene = 0;
    const auto loaded = RoundTrip();
    EXPECT_EQ(Holder.GetString("CurrentScenes", -1), c.Saved);
    EXPECT_EQ(Saver->SavedSceneID, c.Saved);
    EXPECT_EQ(loaded->CurrentScene, c.Loaded);
  }
}

TEST_F(PlayerProgress, KeepsTheHeader) {
  Saver->State = game_state::GamePlay;
  Saver->Player.Level = 4;
  Saver->Player.Difficulty = 1;
  Saver->Player.StartTime = DateTimeAsDays({2024, 2, 29, 4, 13, 5, 9, 0});
  Saver->Item_s3_6_HatVisible = 1;
  Saver->VictorDead = 1;
  Saver->CurrentLayer = 13;
  Saver->Puzzle3Complete = 2;
  Saver->Item_S3_8_Books_Page = 5;
  const auto loaded = RoundTrip();
  EXPECT_EQ(Holder.GetString("GameState", -1), "State1");
  EXPECT_EQ(Holder.GetString("StartGameTime", -1), "2024-02-29 13:05:09");
  EXPECT_EQ(loaded->Player.Level, 4);
  EXPECT_EQ(loaded->Player.Episode, 1);
  EXPECT_EQ(loaded->Player.Difficulty, 1);
  EXPECT_EQ(loaded->Player.Name, u"Anna");
  EXPECT_DOUBLE_EQ(loaded->Player.StartTime, DateTimeAsDays({2024, 2, 29, 4, 13, 5, 9, 0}));
  EXPECT_EQ(loaded->Item_s3_6_HatVisible, 1);
  EXPECT_EQ(loaded->Item_s3_6_SkirtVisible, 0);
  EXPECT_EQ(loaded->VictorDead, 1);
  EXPECT_EQ(loaded->CurrentLayer, 13);
  EXPECT_EQ(loaded->LiftTargetLayer, 13);
  EXPECT_EQ(loaded->Puzzle3Complete, 2);
  EXPECT_EQ(loaded->Item_S3_8_Books_Page, 5);
}

TEST_F(PlayerProgress, SavesARunningDeathSequenceAsItsOutcome) {
  struct Case {
    uint32_t DeathAt1;
    uint32_t DeathAt2;
    uint8_t Flag;
    int32_t Saved;
  };
  for (const Case& c : {Case{0, 0, 1, 1}, Case{0, 0, 0, 0}, Case{500, 0, 0, 1}, Case{500, 900, 1, 0}}) {
    SCOPED_TRACE(testing::Message() << c.DeathAt1 << " " << c.DeathAt2 << " " << int(c.Flag));
    Saver->MashaDeathAt1 = plat::DueTick::FromStored(c.DeathAt1);
    Saver->MashaDeathAt2 = plat::DueTick::FromStored(c.DeathAt2);
    Saver->MashaDead = c.Flag;
    const auto loaded = RoundTrip();
    EXPECT_EQ(Holder.GetInteger("MashaDead", -1), c.Saved);
    EXPECT_EQ(loaded->MashaDead, c.Saved);
  }
}

TEST_F(PlayerProgress, ReadsFlagsAsTrueOnlyForOneAndTheBookPageAsAtLeastOne) {
  for (int32_t stored : {-1, 0, 2}) {
    SCOPED_TRACE(stored);
    Holder.SetInteger("VictorDead", stored, -1);
    Holder.SetInteger("Item_S3_8_Books_Page", stored, -1);
    const auto loaded = NewGame();
    loaded->LoadPlayersProgress();
    EXPECT_EQ(loaded->VictorDead, 0);
    EXPECT_EQ(loaded->Item_S3_8_Books_Page, stored < 1 ? 1 : stored);
  }
}

// Only the lift's floor was checked: a book page past 2^30 overflowed the book's page numbers,
// and a plate puzzle state other than 0, 1 or 2 left the puzzle with no rules, no plate to
// turn and no button.
TEST_F(PlayerProgress, ASavedIntegerOutsideWhatTheGameWritesIsRefusedAndTold) {
  struct Case {
    const char* Key;
    int32_t Stored;
    int32_t Loaded;
    const char* Range;  // nullptr: kept as stored
  };
  const Case cases[] = {
      {"Item_S3_8_Books_Page", 1 << 30, 1, "1..400"},
      {"Item_S3_8_Books_Page", INT32_MIN, 1, "1..400"},
      {"Item_S3_8_Books_Page", 401, 1, "1..400"},
      {"Item_S3_8_Books_Page", 400, 400, nullptr},
      {"Puzzle3Complete", 3, 0, "0..2"},
      {"Puzzle3Complete", -1, 0, "0..2"},
      {"Puzzle3Complete", 2, 2, nullptr},
      {"CurrentEpisod", 5, 0, "0..4"},
      {"CurrentEpisod", -1, 0, "0..4"},
      {"CurrentEpisod", 4, 4, nullptr},
      {"Difficulty", 2, 0, "0..1"},
      {"Difficulty", 1, 1, nullptr},
      {"VictorDead", 2, 0, "0..1"},
      {"MashaDead", INT32_MAX, 0, "0..1"},
      {"Item_s3_6_HatVisible", -1, 0, "0..1"},
      {"Item_s3_6_HatVisible", 1, 1, nullptr},
      {"CurrentLevel", INT32_MIN, INT32_MIN, nullptr},
  };
  const auto read = [](const TGame& g, const std::string& key) -> int32_t {
    if (key == "Item_S3_8_Books_Page") return g.Item_S3_8_Books_Page;
    if (key == "Puzzle3Complete") return g.Puzzle3Complete;
    if (key == "CurrentEpisod") return g.Player.Episode;
    if (key == "Difficulty") return g.Player.Difficulty;
    if (key == "VictorDead") return g.VictorDead;
    if (key == "MashaDead") return g.MashaDead;
    if (key == "Item_s3_6_HatVisible") return g.Item_s3_6_HatVisible;
    return g.Player.Level;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Key) + " " + std::to_string(c.Stored));
    Holder.SetInteger(c.Key, c.Stored, -1);
    LogCapture log;
    const auto loaded = NewGame();
    loaded->LoadPlayersProgress();
    EXPECT_EQ(read(*loaded, c.Key), c.Loaded);
    if (c.Range != nullptr) {
      EXPECT_TRUE(log.Contains("TGame.LoadPlayersProgress - \"" + std::string(c.Key) + "\" lies outside " + c.Range +
                               ", taken as " + std::to_string(c.Loaded) + ": " + std::to_string(c.Stored)))
          << ::testing::PrintToString(log.Messages());
    }
    EXPECT_EQ(log.Log().WarningsCount, c.Range != nullptr ? 1 : 0) << ::testing::PrintToString(log.Messages());
    Holder.SetDefault();
  }
}

// A saved enable or zonestar past a byte was cut to its low byte (256 read as 0), and a visible
// of 2 read as hidden, without a word.
TEST_F(PlayerProgress, AnEntryValueOutsideWhatTheGameWritesKeepsTheEntrysOwn) {
  struct Case {
    const char* Record;
    uint8_t Visible, Enable, ZoneStar;
    const char* Told;  // nullptr: nothing
  } const cases[] = {
      {"Pict_A;1;256;0,0;1;", 1, 7, 1, "\"ItemsInLevel\" of Pict_A: enable lies outside 0..255, taken as 7: 256"},
      {"Pict_A;2;1;0,0;1;", 0, 1, 1, "\"ItemsInLevel\" of Pict_A: visible lies outside 0..1, taken as 0: 2"},
      {"Pict_A;1;1;0,0;-1;", 1, 1, 3, "\"ItemsInLevel\" of Pict_A: zonestar lies outside 0..255, taken as 3: -1"},
      {"Pict_A;1;255;0,0;255;", 1, 255, 255, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Record);
    Holder.SetString("ItemsInLevel", c.Record, -1);
    LogCapture log;
    const auto loaded = NewGame();
    TLevelItem& entry = At(*loaded, 0, 0);
    entry.Visible = 0, entry.Enable = 7, entry.ZoneStar = 3;
    loaded->LoadPlayersProgress();
    EXPECT_EQ(entry.Visible, c.Visible);
    EXPECT_EQ(entry.Enable, c.Enable);
    EXPECT_EQ(entry.ZoneStar, c.ZoneStar);
    EXPECT_EQ(log.Log().WarningsCount, c.Told != nullptr ? 1 : 0) << ::testing::PrintToString(log.Messages());
    if (c.Told != nullptr) {
      EXPECT_TRUE(log.Contains(std::string("TGame.LoadPlayersProgress - ") + c.Told));
    }
  }
}

TEST_F(PlayerProgress, KeepsTheEntriesStates) {
  TLevelItem& pict = At(*Saver, 0, 0);
  pict.Visible = 1;
  pict.Enable = 1;
  pict.PicturePos = {-5, 7};
  pict.Flying = 1;  // a picture's flight is saved at its end
  pict.FlightTo = {40, 50};
  TLevelItem& zone = At(*Saver, 0, 1);
  zone.Visible = 1;
  zone.ZoneStar = 1;
  zone.VisibleToggleAt = plat::Tick(1234);   // a pending toggle is saved as its outcome
  At(*Saver, 2, 4).Visible = 1;  // "A;B"
  At(*Saver, 2, 5).Enable = 1;   // "A"
  const auto loaded = RoundTrip();
  EXPECT_EQ(At(*loaded, 0, 0).Visible, 1);
  EXPECT_EQ(At(*loaded, 0, 0).Enable, 1);
  EXPECT_EQ(At(*loaded, 0, 0).PicturePos, (TPoint{40, 50}));
  EXPECT_EQ(At(*loaded, 0, 1).Visible, 0);
  EXPECT_EQ(At(*loaded, 0, 1).ZoneStar, 1);
  EXPECT_EQ(At(*loaded, 2, 4).Visible, 1);
  EXPECT_EQ(At(*loaded, 2, 4).Enable, 0);
  EXPECT_EQ(At(*loaded, 2, 5).Visible, 0);
  EXPECT_EQ(At(*loaded, 2, 5).Enable, 1);
  EXPECT_EQ(Holder.GetString("ZonesInLevel", -1), "Zone_Door;0;0;0,0;1;;0;0;0,0;0;;0;0;0,0;0;");
}

TEST_F(PlayerProgress, KeepsTheInventoryOfGroupsWhoseHeadIsHeld) {
  TGame& game = *Saver;
  game.Player.Items = {&At(game, 3, 0), &At(game, 3, 1), &At(game, 3, 2), &At(game, 3, 5), &At(game, 3, 6)};
  At(game, 3, 0).QuestCaption1 = "Map";
  At(game, 3, 0).QuestCaption2 = "Torn";
  auto loaded = RoundTrip();
  // The lid's head is not held, and a loose item has no head.
  EXPECT_EQ(Holder.GetString("PlayerItems", -1), "Item_Map;Item_Map1;Item_Map2;");
  EXPECT_EQ(Holder.GetString("QuestsCaptions", -1), "Item_Map.Map.Torn;");
  EXPECT_EQ(loaded->Player.Items,
            (std::vector<TLevelItem*>{&At(*loaded, 3, 0), &At(*loaded, 3, 1), &At(*loaded, 3, 2)}));
  const TLevelItem& head = At(*loaded, 3, 0);
  EXPECT_EQ(head.GroupSize, 3);
  EXPECT_EQ(head.GroupCount, 2);
  EXPECT_EQ(head.QuestCaption1, "Map");
  EXPECT_EQ(head.QuestCaption2, "Torn");
  EXPECT_EQ(At(*loaded, 3, 1).OnPanel, 1);
  EXPECT_EQ(At(*loaded, 3, 1).Enable, 0);

  At(game, 3, 0).Kind = 4;  // the head is used: its group leaves the inventory
  loaded = RoundTrip();
  EXPECT_EQ(Holder.GetString("PlayerItems", -1), "");
  EXPECT_EQ(Holder.GetString("PlayerItemsComplete", -1), "Item_Map;");
  EXPECT_TRUE(loaded->Player.Items.empty());
  EXPECT_EQ(At(*loaded, 3, 0).Kind, 4);
}

TEST_F(PlayerProgress, HeaderOnlyKeepsTheListsOfTheRecord) {
  At(*Saver, 0, 0).Visible = 1;
  Saver->ScenesVisit = {0, 2};
  Saver->SavePlayersProgress(0);
  const std::string items = Holder.GetString("ItemsInLevel", -1);
  Saver->ScenesVisit = {1};
  At(*Saver, 0, 0).Visible = 0;
  Saver->Player.Difficulty = 1;
  Saver->SavePlayersProgress(1);
  EXPECT_EQ(Holder.GetIntegerArray("ScenesVisit"), (TIntegers{0, 2}));
  EXPECT_EQ(Holder.GetString("ItemsInLevel", -1), items);
  EXPECT_EQ(Holder.GetInteger("Difficulty", -1), 1);
}

// A full save with no episode loaded (a score sent from the title) or with another player's
// scenes used to write empty or foreign lists over the stored progress.
TEST_F(PlayerProgress, WritesOnlyTheHeaderOverScenesOfAnotherEpisode) {
  Saver->ScenesVisit = {0, 2};
  Saver->SavePlayersProgress(0);
  for (int32_t episode : {2, -1}) {
    SCOPED_TRACE(episode);
    Saver->ScenesEpisode = episode;
    Saver->ScenesVisit = {3};
    Saver->Player.Level = 9;
    Saver->SavePlayersProgress(0);
    EXPECT_EQ(Holder.GetIntegerArray("ScenesVisit"), (TIntegers{0, 2}));
    EXPECT_EQ(Holder.GetInteger("CurrentLevel", -1), 9);
  }
}

// The prologue's visited and completed scenes were read into the first chapter by index: a
// visit to the prologue's first scene counted as one to the chapter's first, skipping its
// first-visit rules and showing what only that visit earns.
TEST_F(PlayerProgress, SceneListsOfOneEpisodeAreNotReadIntoAnother) {
  // Saved in the prologue; the chapter then starts over that record as it is (the map's button),
  // or after a save without lists has moved the record on to the chapter (a jump ahead).
  for (const bool movedOn : {false, true}) {
    SCOPED_TRACE(movedOn ? "record moved on" : "record of the prologue");
    Saver->Player.Episode = 0;
    Saver->ScenesEpisode = 0;
    Saver->ScenesVisit = {0, 2};
    Saver->ScenesComplete = {1};
    Saver->SavePlayersProgress(0);
    if (movedOn) {
      Saver->Player.Episode = 1;
      Saver->SavePlayersProgress(1);
    }
    const auto chapter = NewGame();
    chapter->LoadPlayersProgress();
    EXPECT_TRUE(chapter->ScenesVisit.empty()) << ::testing::PrintToString(chapter->ScenesVisit);
    EXPECT_TRUE(chapter->ScenesComplete.empty()) << ::testing::PrintToString(chapter->ScenesComplete);
    // A record still of the prologue keeps its lists for the prologue.
    chapter->SavePlayersProgress(0);
    EXPECT_EQ(Holder.GetIntegerArray("ScenesVisit").empty(), movedOn);
    EXPECT_EQ(Holder.GetIntegerArray("ScenesComplete").empty(), movedOn);
  }
}

// A record whose episode a hand set to 9 is played as episode 0 with its scene lists, but the
// first header-only save compared the 9 itself, took the record for another episode's and
// emptied the lists; the same record holding 0 kept them.
TEST_F(PlayerProgress, AHeaderOnlySaveKeepsTheListsOfAnEpisodeReadAsItsFallback) {
  for (const int32_t stored : {0, 9}) {
    SCOPED_TRACE(stored);
    Saver->Player.Episode = 0;
    Saver->ScenesEpisode = 0;
    Saver->ScenesVisit = {0, 2};
    Saver->ScenesComplete = {1};
    Saver->SavePlayersProgress(0);
    Holder.SetInteger("CurrentEpisod", stored, -1);
    const auto game = NewGame();
    game->ScenesEpisode = 0;
    game->LoadPlayersProgress();
    ASSERT_EQ(game->Player.Episode, 0);
    ASSERT_EQ(game->ScenesVisit, (TIntegers{0, 2}));
    game->SavePlayersProgress(1);
    EXPECT_EQ(Holder.GetIntegerArray("ScenesVisit"), (TIntegers{0, 2}));
    EXPECT_EQ(Holder.GetIntegerArray("ScenesComplete"), (TIntegers{1}));
    EXPECT_EQ(Holder.GetInteger("CurrentEpisod", -1), 0);
  }
}

// A save that failed part-way used to leave some keys new and others old.
TEST_F(PlayerProgress, AFailingSaveKeepsTheRecord) {
  Saver->ScenesVisit = {0, 2};
  Saver->SavePlayersProgress(0);
  LogCapture log;
  Saver->Player.Level = 9;
  Saver->Player.Items = {nullptr};
  Saver->SavePlayersProgress(0);
  EXPECT_EQ(Holder.GetInteger("CurrentLevel", -1), 0);
  EXPECT_TRUE(log.Contains("TGame.SavePlayersProgress"));
  Saver->Shell = nullptr;
  Saver->Player.Items.clear();
  Saver->SavePlayersProgress(1);
  EXPECT_EQ(Holder.GetInteger("CurrentLevel", -1), 0);
  EXPECT_EQ(log.Log().ErrorsCount, 2);
}

TEST_F(PlayerProgress, SkipsDamagedRecordsAndLoadsTheRest) {
  Clock.SetNow({2025, 6, 1, 0, 8, 30, 0, 0});
  Holder.SetString("StartGameTime", "31/02/2024 garbage", -1);
  Holder.SetInteger("CurrentEpisod", 1, -1);
  Holder.SetIntegerArray("ScenesVisit", {999, 1, -1});
  Holder.SetIntegerArray("ScenesComplete", {3, 4, 3});
  // An unknown ID, a bad x, an ID in two scenes, the item a zone of an earlier scene accepts,
  // an ID holding ";", and a record cut short.
  Holder.SetString("ItemsInLevel",
                   "Pict_Gone;1;1;3,4;0;Pict_A;1;1;abc,5;0;s1_1-s1_2;1;1;6,7;0;Pict_Twin;1;0;1,1;0;"
                   "Pict_Twin;0;1;2,2;0;Item_Key;1;1;8,9;1;A;B;1;1;5,5;0;Pict_Close;1;1",
                   -1);
  Holder.SetString("ZonesInLevel", ";1;0;0,0;0;;0;1;0,0;1;", -1);
  Holder.SetString("PlayerItems", "Nothing;Item_Key;", -1);
  LogCapture log;
  const auto loaded = NewGame();
  loaded->LoadPlayersProgress();
  TGame& game = *loaded;
  EXPECT_DOUBLE_EQ(game.Player.StartTime, DateTimeAsDays({2025, 6, 1, 0, 8, 30, 0, 0}));
  EXPECT_EQ(game.ScenesVisit, (TIntegers{1}));
  EXPECT_EQ(game.ScenesComplete, (TIntegers{3, 3}));  // a scene completed twice is as the game saves it
  EXPECT_EQ(At(game, 0, 0).Visible, 0);  // the bad record
  EXPECT_EQ(At(game, 0, 2).PicturePos, (TPoint{6, 7}));
  EXPECT_EQ(At(game, 0, 3).PicturePos, (TPoint{1, 1}));
  EXPECT_EQ(At(game, 2, 1).PicturePos, (TPoint{2, 2}));
  EXPECT_EQ(At(game, 0, 1).PicturePos, (TPoint{0, 0}));  // the zone accepting the item
  EXPECT_EQ(At(game, 2, 0).PicturePos, (TPoint{8, 9}));
  EXPECT_EQ(At(game, 2, 4).PicturePos, (TPoint{5, 5}));
  EXPECT_EQ(At(game, 2, 5).PicturePos, (TPoint{0, 0}));
  EXPECT_EQ(At(game, 1, 0).Visible, 0);  // cut short
  EXPECT_EQ(At(game, 2, 2).Visible, 1);
  EXPECT_EQ(At(game, 2, 3).Enable, 1);
  EXPECT_EQ(At(game, 2, 3).Visible, 0);
  EXPECT_EQ(game.Player.Items, std::vector<TLevelItem*>{&At(game, 2, 0)});
  EXPECT_EQ(log.Log().ErrorsCount, 0);
  // Each list names itself, as every other key's damage does; the scene lists dropped theirs
  // in one line that named neither.
  EXPECT_EQ(log.Log().WarningsCount, 5) << ::testing::PrintToString(log.Messages());
  EXPECT_TRUE(log.Contains("TGame.LoadPlayersProgress - \"ScenesVisit\" drops 2 of its 3 indices: outside 0..3"));
  EXPECT_TRUE(log.Contains("TGame.LoadPlayersProgress - \"ScenesComplete\" drops 1 of its 3 indices: outside 0..3"));
}

// A saved place out of any screen's reach used to be restored, and the hint summed it with the
// picture's size past 32 bits.
TEST_F(PlayerProgress, ASavedPlaceOutOfReachIsADamagedRecord) {
  struct Case {
    const char* Text;
    TPoint Place;
    bool Restored;
  };
  const Case cases[] = {{"2147483000,5", {2147483000, 5}, false},
                        {"5,-1048577", {5, -1048577}, false},
                        {"1048576,-1048576", {1048576, -1048576}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    Holder.SetString("ItemsInLevel", std::string("Item_Key;1;1;") + c.Text + ";1;", -1);
    LogCapture log;
    const auto loaded = NewGame();
    loaded->LoadPlayersProgress();
    EXPECT_EQ(At(*loaded, 2, 0).PicturePos == c.Place, c.Restored);
    EXPECT_EQ(log.Log().WarningsCount, c.Restored ? 0 : 1);
  }
}

// The program's start loads the player before any scene: the record's lists wait as saved for
// the episode's scenes, are no damage to report, and a save before them writes them back.
TEST_F(PlayerProgress, ARecordLoadedBeforeAnySceneReportsNothing) {
  Holder.SetIntegerArray("ScenesVisit", {0, 2});
  Holder.SetIntegerArray("ScenesComplete", {1});
  TGame game;
  game.Services.PlayersHolder = &Holder;
  game.Services.Clock = &Clock;
  game.Shell = &Shell;
  LogCapture log;
  game.LoadPlayersProgress();
  EXPECT_EQ(game.ScenesVisit, (TIntegers{0, 2}));
  EXPECT_EQ(game.ScenesComplete, (TIntegers{1}));
  EXPECT_EQ(log.Log().WarningsCount, 0) << ::testing::PrintToString(log.Messages());
  game.SavePlayersProgress(0);
  EXPECT_EQ(Holder.GetIntegerArray("ScenesVisit"), (TIntegers{0, 2}));
  EXPECT_EQ(Holder.GetIntegerArray("ScenesComplete"), (TIntegers{1}));
}

// With no player chosen the name's lookup was skipped, so nothing said the record had no player.
TEST_F(PlayerProgress, ALoadWithNoPlayerChosenReportsTheLookup) {
  Holder.LoadCurrentState();  // the two players counted
  Holder.Current = -1;
  LogCapture log;
  Saver->Player.Name = u"Anna";
  Saver->LoadPlayersProgress();
  EXPECT_TRUE(log.Contains("TZanPropertyHolder.FindStateByIndex (-1)")) << ::testing::PrintToString(log.Messages());
  EXPECT_TRUE(Saver->Player.Name.empty());
}

// A change of player loads the new record over the last player's inventory, which used to
// stay in front of the new one.
TEST_F(PlayerProgress, AChangeOfPlayerStartsFromAnEmptyInventory) {
  Holder.SetString("PlayerItems", "Item_Key;", -1);
  Saver->Player.Items = {&At(*Saver, 3, 0)};
  Saver->ItemInHand = &At(*Saver, 3, 1);
  Saver->LoadPlayersProgress();
  EXPECT_EQ(Saver->Player.Items, std::vector<TLevelItem*>{&At(*Saver, 2, 0)});
  EXPECT_EQ(Saver->ItemInHand, nullptr);
}

TEST_F(PlayerProgress, KeepsFoundLettersAndWordTiles) {
  const auto letters = [] {
    std::vector<TSceneLetter> list(2);
    list[0].Letter = u"A";
    list[1].Letter = u"B";
    list[0].Hidden = list[1].Hidden = 1;
    return list;
  };
  const auto tile = [](const char16_t* letter, int32_t word) {
    TWordPic pic;
    pic.Letter = letter;
    pic.Word = word;
    return pic;
  };
  const std::vector<TWordPic> tiles = {tile(u"A", 2), tile(u"A", 1), tile(u"B", 1)};
  Saver->SceneLetters = letters();
  Saver->SceneLetters[0].Hidden = 0;
  Saver->Level.WordPics = tiles;
  Saver->Level.WordPics[2].Placed = true;
  Saver->Level.WordPics[1].PosX = 30;
  Saver->Level.WordPics[1].PosY = 40;
  Saver->SavePlayersProgress(0);
  EXPECT_EQ(Holder.GetIntegerArray("LettersInLevel"), (TIntegers{0}));
  EXPECT_EQ(Holder.GetIntegerArray("WordPicsPos"), (TIntegers{0, 0, 30, 40, 0, 0}));

  const auto loaded = NewGame();
  loaded->SceneLetters = letters();
  loaded->Level.WordPics = tiles;
  loaded->LoadPlayersProgress();
  EXPECT_EQ(loaded->SceneLetters[0].Hidden, 0);
  EXPECT_EQ(loaded->SceneLetters[1].Hidden, 1);
  // The letter is found on the tile of the player's episode.
  EXPECT_FALSE(loaded->Level.WordPics[0].Found);
  EXPECT_TRUE(loaded->Level.WordPics[1].Found);
  EXPECT_EQ(loaded->Level.WordPics[1].PosX, 30);
  EXPECT_EQ(loaded->Level.WordPics[1].PosY, 40);
  EXPECT_TRUE(loaded->Level.WordPics[2].Placed);
  EXPECT_FALSE(loaded->Level.WordPics[1].Placed);
}

// Letter and tile indices past the episode's records were skipped without a word, and a letter
// given twice marked a second tile of its letter as found.
TEST_F(PlayerProgress, LetterAndTileIndicesOutsideTheEpisodeOrGivenTwiceAreDroppedAndTold) {
  Holder.SetInteger("CurrentEpisod", 1, -1);
  Holder.SetIntegerArray("LettersInLevel", {0, 0, 5, -1});
  Holder.SetIntegerArray("WordPicsComplete", {1, 3});
  LogCapture log;
  const auto loaded = NewGame();
  loaded->SceneLetters.resize(2);
  loaded->SceneLetters[0].Letter = u"A";
  loaded->SceneLetters[0].Hidden = loaded->SceneLetters[1].Hidden = 1;
  loaded->Level.WordPics.resize(2);
  for (TWordPic& tile : loaded->Level.WordPics) tile.Letter = u"A", tile.Word = 1;
  loaded->LoadPlayersProgress();
  EXPECT_EQ(loaded->SceneLetters[0].Hidden, 0);
  EXPECT_EQ(loaded->SceneLetters[1].Hidden, 1);
  EXPECT_TRUE(loaded->Level.WordPics[0].Found);
  EXPECT_FALSE(loaded->Level.WordPics[1].Found);
  EXPECT_FALSE(loaded->Level.WordPics[0].Placed);
  EXPECT_TRUE(loaded->Level.WordPics[1].Placed);
  EXPECT_TRUE(log.Contains("TGame.LoadPlayersProgress - \"LettersInLevel\" drops 3 of its 4 indices: outside 0..1 or given twice"));
  EXPECT_TRUE(log.Contains("TGame.LoadPlayersProgress - \"WordPicsComplete\" drops 1 of its 2 indices: outside 0..1 or given twice"));
  EXPECT_EQ(log.Log().WarningsCount, 2);
}

// A word tile's saved place out of any screen's reach used to be restored, and picking the
// tile up summed it with the tile's size past 32 bits.
TEST_F(PlayerProgress, AWordTilePlaceOutOfReachKeepsTheTileWhereItStands) {
  struct Case {
    TIntegers Saved;
    TPoint Place;
    bool Restored;
  };
  const Case cases[] = {{{2147483000, 5}, {2147483000, 5}, false},
                        {{5, -1048577}, {5, -1048577}, false},
                        {{1048576, -1048576}, {1048576, -1048576}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.Saved));
    Holder.SetIntegerArray("WordPicsPos", c.Saved);
    LogCapture log;
    const auto loaded = NewGame();
    loaded->Level.WordPics.resize(1);
    loaded->Level.WordPics[0].PosX = 7, loaded->Level.WordPics[0].PosY = 8;
    loaded->LoadPlayersProgress();
    const TWordPic& tile = loaded->Level.WordPics[0];
    EXPECT_EQ((TPoint{tile.PosX, tile.PosY}), (c.Restored ? c.Place : TPoint{7, 8}));
    EXPECT_EQ(log.Log().WarningsCount, c.Restored ? 0 : 1);
  }
}

namespace {

// Episode 1 of the fixture, read by the episode loader, for the player of holder.
TGame& LoadFixtureEpisode(EpisodeFixture& f, TZanPropertyHolder& holder) {
  f.Game.Services.PlayersHolder = &holder;
  f.Game.Player.Episode = 1;
  if (f.Effects.GetEffectListIndexByName("GameHO") < 0) f.Effects.AddEffectList("GameHO");
  f.Game.LoadAllSurfForScene(1);
  return f.Game;
}

TLevelItem* Find(TGame& game, const std::string& id, uint8_t mode) {
  TLevelItem* entry = nullptr;
  game.GetItemInAnySceneByID(id, entry, mode);
  return entry;
}

}  // namespace

// Two players of one file over the scenes the episode loader reads: each gets their own
// progress back, through the file and through a change of player.
TEST(PlayerProgressOnTheLoadedEpisode, TwoPlayersKeepTheirOwnProgressThroughThePlayersFile) {
  EpisodeFixture f;
  TZanPropertyHolder holder;
  AddPlayerTemplate(holder);
  holder.AddState("Anna");
  holder.AddState("Boris");
  TGame& game = LoadFixtureEpisode(f, holder);
  ASSERT_EQ(game.Scenes.size(), 3u);
  TLevelItem* key = Find(game, "Item_t1_1_Key", 1);
  TLevelItem* lamp = Find(game, "Pict_t1_1_Lamp", 0);
  ASSERT_TRUE(key != nullptr && lamp != nullptr);

  game.State = game_state::GamePlay;
  game.CurrentScene = 2;
  game.Player.Items = {key};
  lamp->Visible = 0;
  game.ScenesVisit = {0, 2};
  game.ScenesComplete = {0};
  game.SavePlayersProgress(0);

  holder.SelectStateByName("Boris");
  game.LoadPlayersProgress();
  EXPECT_TRUE(game.Player.Items.empty());
  // A new player's record names no episode; starting the first one sets it.
  EXPECT_EQ(game.Player.Episode, 0);
  game.Player.Episode = 1;
  game.CurrentScene = 0;
  lamp->Visible = 1;
  game.ScenesVisit = {1};
  game.ScenesComplete = {};
  game.SavePlayersProgress(0);
  holder.SaveToFile(f.Dir / "Players.dat");

  EpisodeFixture g;
  TZanPropertyHolder file;
  AddPlayerTemplate(file);
  file.LoadFromFile(f.Dir / "Players.dat");
  file.SelectStateByName("Anna");
  TGame& anna = LoadFixtureEpisode(g, file);
  anna.LoadPlayersProgress();
  anna.CheckEffectsProgressPlayer();
  EXPECT_EQ(anna.Player.Name, u"Anna");
  EXPECT_EQ(anna.Player.Items, std::vector<TLevelItem*>{Find(anna, "Item_t1_1_Key", 1)});
  EXPECT_EQ(Find(anna, "Pict_t1_1_Lamp", 0)->Visible, 0);
  EXPECT_EQ(anna.ScenesVisit, (TIntegers{0, 2}));
  EXPECT_EQ(anna.CurrentScene, 2);
  EXPECT_EQ(anna.Scenes[0].Complete, 1);

  file.SelectStateByName("Boris");
  TGame& boris = LoadFixtureEpisode(g, file);
  boris.LoadPlayersProgress();
  boris.CheckEffectsProgressPlayer();
  EXPECT_EQ(boris.Player.Name, u"Boris");
  EXPECT_TRUE(boris.Player.Items.empty());
  EXPECT_EQ(Find(boris, "Pict_t1_1_Lamp", 0)->Visible, 1);
  EXPECT_EQ(boris.ScenesVisit, (TIntegers{1}));
  EXPECT_EQ(boris.CurrentScene, 0);
  EXPECT_EQ(boris.Scenes[0].Complete, 0);
}
