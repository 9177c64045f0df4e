#include <filesystem>
#include <functional>
#include <fstream>

#include "core/SettingsCheck.h"
#include "interface/ZanSlider.h"
#include "shell/ScoreWindowsFixture.h"
#include "shell/TitleWindowFixture.h"
#include "support/CutSave.h"
#include "support/TempDir.h"

namespace {

using PlayersTest = TitleWindowTest;

// OK on a blank name did nothing a player could see, with no word why.
TEST_F(PlayersTest, TheNameTestRefusesBlanksOnlySayingWhyAndKeepsEveryOtherNameTidied) {
  Start();
  Window->InterfaceEngine->ShowModal("WYourName");
  for (const char* blank : {"", "   ", "\t", "!?_"}) {
    AddFirstPlayer(blank);
    EXPECT_EQ(PlayersHolder->Current, -1) << '"' << blank << '"';
    EXPECT_EQ(Top(), "WNameEmpty") << '"' << blank << '"';
    Window->InterfaceEngine->HideTopModal();
    EXPECT_EQ(Top(), "WYourName");
  }
  const struct {
    std::string Typed, Kept;
  } names[] = {{"Ann", "Ann"},
               {"  \xD0\x97\xD0\xBE\xD1\x8F   \xD0\x81\xD0\xBB\xD0\xBA\xD0\xB8\xD0\xBD\xD0\xB0 ",
                "\xD0\x97\xD0\xBE\xD1\x8F \xD0\x81\xD0\xBB\xD0\xBA\xD0\xB8\xD0\xBD\xD0\xB0"},  // Зоя Ёлкина
               {"& <Bob> \" ' ;_9", "Bob 9"}};
  AddFirstPlayer(names[0].Typed);
  EXPECT_NE(Top(), "WYourName");
  for (size_t i = 1; i < std::size(names); ++i) AddPlayer(names[i].Typed);
  std::vector<std::string> kept;
  for (const auto& name : names) kept.push_back(name.Kept);
  EXPECT_EQ(PlayerNames(), kept);
  // The list shows each name as stored, and the file keeps it.
  for (int32_t row = 0; row < static_cast<int32_t>(kept.size()); ++row) {
    Window->PlayersGrid->SetPosition(row);
    std::string shown;
    Window->PlayersGrid->GetSelectedText(shown);
    EXPECT_EQ(shown, kept[static_cast<size_t>(row)]);
  }
  TZanPropertyHolder reread;
  reread.LoadFromFile(PlayersFile());
  EXPECT_EQ(reread.FindStateByIndex(2), kept[2]);
}

// "Ada " passed beside "Ada", and "ada" too: two rows that read alike, one of which Delete could
// take for the other. Every window that takes a name refuses one that reads like another
// player's, telling why where it can; a player may write their own name anew.
TEST_F(PlayersTest, ANameThatReadsLikeAnotherPlayersIsTakenInEveryWindow) {
  Start();
  const std::string yolka = "\xD0\x81\xD0\xBB\xD0\xBA\xD0\xB0";  // Ёлка
  AddFirstPlayer("Ada");
  AddPlayer("Bob Lee");
  AddPlayer(yolka);
  const std::vector<std::string> players = PlayerNames();
  // Each with the row of another player, whom Rename would give it.
  const std::vector<std::pair<std::string, int32_t>> alike = {
      {"Ada ", 2},      {"  ada", 1}, {"ADA", 2}, {"bob   lee", 0}, {"\xD1\x91\xD0\xBB\xD0\xBA\xD0\xB0", 0},
      {"\xD0\x81\xD0\x9B\xD0\x9A\xD0\x90 ", 1}};
  const struct {
    std::string Window;
    std::string Edit;
    std::string Refusal;  // the window on top after OK
  } windows[] = {
      {"WYourName", "WYourName_EYourName", "WYourName"},
      {"WNewPlayer", "WNewPlayer_ENewPlayer", "WNameExist"},
      {"WRenamePlayer", "WRenamePlayer_EPlayerName", "WNameExist"},
  };
  for (const auto& w : windows) {
    for (const auto& [name, other] : alike) {
      SCOPED_TRACE(w.Window + " \"" + name + "\"");
      Window->InterfaceEngine->HideModalList();
      Call("WTitle_BChangePlayer_MouseUp");
      Window->InterfaceEngine->ShowModal("WChangePlayer");
      SelectRow(other);
      Window->InterfaceEngine->ShowModal(w.Window);
      Type(w.Edit, name);
      Call(w.Window + "_BOk_MouseUp");
      EXPECT_EQ(Top(), w.Refusal);
      EXPECT_EQ(PlayerNames(), players);
    }
  }
  Window->InterfaceEngine->HideModalList();
  Call("WTitle_BChangePlayer_MouseUp");
  SelectRow(0);
  Window->InterfaceEngine->ShowModal("WRenamePlayer");
  Type("WRenamePlayer_EPlayerName", " ADA ");
  Call("WRenamePlayer_BOk_MouseUp");
  EXPECT_NE(Top(), "WNameExist");
  EXPECT_EQ(PlayerNames(), std::vector<std::string>({"ADA", "Bob Lee", yolka}));
}

// Renaming to a taken name did nothing a player could see, while New said why. Both windows
// refuse it alike.
TEST_F(PlayersTest, ATakenNameIsRefusedAsEachWindowSays) {
  Start();
  AddFirstPlayer("Ann");
  AddFirstPlayer("Bob");
  Window->InterfaceEngine->ShowModal("WYourName");
  AddFirstPlayer("Ann");  // ignored, the window stays
  EXPECT_EQ(PlayerNames(), std::vector<std::string>({"Ann", "Bob"}));
  EXPECT_EQ(Top(), "WYourName");
  Window->InterfaceEngine->HideModalList();

  const struct {
    std::string Window;
    std::string Edit;
    std::string Free;
    std::vector<std::string> After;
  } windows[] = {
      {"WNewPlayer", "WNewPlayer_ENewPlayer", "Cid", {"Ann", "Bob", "Cid"}},
      {"WRenamePlayer", "WRenamePlayer_EPlayerName", "Dee", {"Dee", "Bob", "Cid"}},
  };
  for (const auto& w : windows) {
    SCOPED_TRACE(w.Window);
    Call("WTitle_BChangePlayer_MouseUp");
    Window->InterfaceEngine->ShowModal("WChangePlayer");
    SelectRow(0);
    Window->InterfaceEngine->ShowModal(w.Window);
    const std::vector<std::string> before = PlayerNames();
    Type(w.Edit, "Bob");
    Call(w.Window + "_BOk_MouseUp");
    EXPECT_EQ(Top(), "WNameExist");
    EXPECT_EQ(PlayerNames(), before);
    Call("WNameExist_BOk_MouseUp");
    EXPECT_EQ(Top(), w.Window);
    Type(w.Edit, w.Free);
    Call(w.Window + "_BOk_MouseUp");
    EXPECT_EQ(Top(), "WChangePlayer");
    EXPECT_EQ(PlayerNames(), w.After);
    Window->InterfaceEngine->HideModalList();
  }
}

// Names saved before the rule may read alike or hold what a name box no longer takes: they load
// as they were written, and Delete takes the row chosen, not the first that reads like it.
TEST_F(PlayersTest, NamesSavedBeforeTheRuleLoadAsTheyAreAndDeleteTakesTheRowChosen) {
  std::filesystem::create_directories(PrefDir(Content));
  WriteFileBytes(PlayersFile(), "<Root CurrentState=\"0\">"
                                "<State Name=\"Ada\"><TotalCoins>1</TotalCoins></State>"
                                "<State Name=\"Ada \"><TotalCoins>2</TotalCoins></State>"
                                "<State Name=\"ada_!\"><TotalCoins>3</TotalCoins></State></Root>");
  Start();
  EXPECT_EQ(PlayerNames(), std::vector<std::string>({"Ada", "Ada ", "ada_!"}));
  Call("WTitle_BChangePlayer_MouseUp");
  SelectRow(1);
  EXPECT_EQ(Caption("WChangePlayer_LMoneyCount"), "2");
  Window->InterfaceEngine->ShowModal("WDelete");
  Call("WDelete_BOk_MouseUp");
  EXPECT_EQ(PlayerNames(), std::vector<std::string>({"Ada", "ada_!"}));
  SelectRow(1);
  Call("WChangePlayer_BDone_MouseUp");
  EXPECT_EQ(Game->Player.Name, u"ada_!");
  EXPECT_EQ(PlayersHolder->GetInteger("TotalCoins", -1), 3);
}

TEST_F(PlayersTest, NewPlayersTakeConsecutiveIdsThatDeletingNeverGivesBack) {
  Start();
  {
    // The first player is made without the holder warning about the state it has not got yet.
    LogCapture log;
    AddFirstPlayer("Ann");
    for (const std::string& message : log.Messages()) {
      EXPECT_EQ(message.find("Incorrect CurrentState"), std::string::npos) << message;
      EXPECT_EQ(message.find("Tag is nil"), std::string::npos) << message;
    }
  }
  AddPlayer("Bob");
  Call("WTitle_BChangePlayer_MouseUp");
  SelectRow(1);
  Call("WDelete_BOk_MouseUp");
  AddPlayer("Cid");
  EXPECT_EQ(PlayerNames(), std::vector<std::string>({"Ann", "Cid"}));
  EXPECT_EQ(PlayersHolder->GetInteger("Player_id", -1), 3);
  EXPECT_EQ(OptionsHolder->GetInteger("Player_id", -1), 4);
  TZanPropertyHolder options;
  options.SetByTemplateFromFileFolder(*Window->FileFolder, "OptionsTemplate.xml");
  options.LoadFromFile(PrefDir(Content) + "options.cfg");
  EXPECT_EQ(options.GetInteger("Player_id", -1), 4);
}

// A next id of 2147483647 in options.cfg was handed out and then grew past the range of an id.
TEST_F(PlayersTest, ANewPlayerTakesTheNextIdAndTheNextStaysInRange) {
  const struct {
    int32_t Next;
    int32_t Taken;
    int32_t After;
  } cases[] = {{7, 7, 8}, {INT32_MAX, INT32_MAX, INT32_MAX}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Next);
    std::filesystem::remove_all(PrefDir(Content));
    Start();
    OptionsHolder->SetInteger("Player_id", c.Next, -1);
    AddFirstPlayer("Ann");
    EXPECT_EQ(PlayersHolder->GetInteger("Player_id", -1), c.Taken);
    EXPECT_EQ(OptionsHolder->GetInteger("Player_id", -1), c.After);
    Window->FormDestroy();
  }
}

// The game and the title follow the holder after a deletion; with players left but none
// current, the first becomes current.
TEST_F(PlayersTest, DeletingLeavesTheGameOnTheCurrentPlayer) {
  Start();
  AddFirstPlayer("Ann");
  AddPlayer("Bob");
  AddPlayer("Cid");
  const struct {
    int32_t Row;  // deleted; the current player before is the last added
    std::vector<std::string> Left;
    std::string Current;
  } cases[] = {{2, {"Ann", "Bob"}, "Bob"}, {0, {"Bob"}, "Bob"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Row);
    Call("WTitle_BChangePlayer_MouseUp");
    SelectRow(c.Row);
    Window->InterfaceEngine->ShowModal("WDelete");
    Call("WDelete_BOk_MouseUp");
    EXPECT_EQ(PlayerNames(), c.Left);
    EXPECT_EQ(PlayersHolder->FindStateByIndex(PlayersHolder->Current), c.Current);
    EXPECT_EQ(Game->Player.Name, std::u16string(c.Current.begin(), c.Current.end()));
    EXPECT_NE(Top(), "WDelete");
  }
  // The first player deleted while current: the one after it moves up and becomes current.
  AddPlayer("Dee");
  Call("WTitle_BChangePlayer_MouseUp");
  SelectRow(0);
  Call("WChangePlayer_BDone_MouseUp");
  EXPECT_EQ(Game->Player.Name, u"Bob");
  SelectRow(0);
  Call("WDelete_BOk_MouseUp");
  EXPECT_EQ(PlayersHolder->Current, 0);
  EXPECT_EQ(Game->Player.Name, u"Dee");

  // The last player gone: the name prompt at once, its field emptied.
  Type("WYourName_EYourName", "left over");
  SelectRow(0);
  Call("WDelete_BOk_MouseUp");
  EXPECT_TRUE(PlayerNames().empty());
  EXPECT_EQ(PlayersHolder->Current, -1);
  EXPECT_EQ(Top(), "WYourName");
  EXPECT_EQ(Caption("WYourName_EYourName"), "");
  EXPECT_TRUE(Game->Player.Name.empty());
}

using PlayerNamingTest = ScoreWindowsTest;

// New and Rename changed who plays, or the name they play under, while the title went on
// greeting the player before and the share window offered a name no player had any more; Done
// and a double click chose a player for this run only, the next start greeting the one before.
TEST_F(PlayerNamingTest, EveryScreenNamesThePlayerWhoWillPlayAfterEachChangeInTheList) {
  Start();
  TZanInterfaceEngine& ui = *Window->InterfaceEngine;
  // The greeting as the game's interface file writes it.
  auto* values = dynamic_cast<TZanResourceStrings*>(ui.GetObjectByName("RSValues"));
  ASSERT_NE(values, nullptr);
  values->SetOrAddString("PlayerName: ");
  ui.SetObjectProperty("WTitle_LWelcome", "SourcesList", "RSValues");
  ui.SetObjectProperty("WTitle_LWelcome", "FormatCaption", "Welcome, [PlayerName]");
  AddFirstPlayer("Ann");
  EXPECT_EQ(CurrentPlayerInFile(), "Ann");
  const auto openList = [&] {
    ui.HideModalList();
    ui.ShowModal("WTitle");
    Call("WTitle_BChangePlayer_MouseUp");
    ui.ShowModal("WChangePlayer");
  };
  const auto rename = [&](int32_t row, const std::string& name) {
    openList();
    SelectRow(row);
    Call("WChangePlayer_BRename_MouseUp");
    Type("WRenamePlayer_EPlayerName", name);
    Call("WRenamePlayer_BOk_MouseUp");
  };
  const auto pick = [&](int32_t row, const char* handler) {
    openList();
    SelectRow(row);
    Call(handler);
  };
  const struct {
    const char* Path;
    std::function<void()> Do;
    std::string Plays;
  } cases[] = {
      {"New",
       [&] {
         openList();
         ui.ShowModal("WNewPlayer");
         AddPlayer("Bob");
       },
       "Bob"},
      {"Cancel after New", [&] { Call("WChangePlayer_BCancel_MouseUp"); }, "Bob"},
      {"Rename of the current player", [&] { rename(1, "Robert"); }, "Robert"},
      {"Cancel after Rename", [&] { Call("WChangePlayer_BCancel_MouseUp"); }, "Robert"},
      {"Rename of another player", [&] { rename(0, "Anna"); }, "Robert"},
      {"Done on another row", [&] { pick(0, "WChangePlayer_BDone_MouseUp"); }, "Anna"},
      {"Cancel on another row", [&] { pick(1, "WChangePlayer_BCancel_MouseUp"); }, "Anna"},
      {"A double click", [&] { pick(1, "WChangePlayer_GPlayers_DblClick"); }, "Robert"},
      {"Delete of the current player", [&] { pick(1, "WDelete_BOk_MouseUp"); }, "Anna"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Path);
    c.Do();
    EXPECT_EQ(PlayersHolder->FindStateByIndex(PlayersHolder->Current), c.Plays);
    EXPECT_EQ(Game->Player.Name, UnitsOf(c.Plays));
    EXPECT_EQ(Caption("WTitle_LWelcome"), "Welcome, " + c.Plays);
    EXPECT_TRUE(Flag("WTitle_LWelcome", "Visible"));
    Call("WHighScores_TFLocal_BSubmit_MouseUp");
    EXPECT_EQ(Caption("WPlayerComments_EYourName"), c.Plays);
    // The next start plays whoever the list left current, however this run ends.
    EXPECT_EQ(CurrentPlayerInFile(), c.Plays);
  }
}

// The score service's place and name of the player before were listed in the score table of
// the player who took their place, or under the name a rename had just replaced.
TEST_F(PlayerNamingTest, AChangeOfPlayerOrNameDropsThePlaceTheServiceToldOfTheOneBefore) {
  Start();
  AddFirstPlayer("Ann");
  const struct {
    const char* Path;
    std::function<void()> Do;
  } cases[] = {
      {"New", [&] { AddPlayer("Bob"); }},
      {"Rename of the current player",
       [&] {
         Call("WTitle_BChangePlayer_MouseUp");
         Type("WRenamePlayer_EPlayerName", "Robert");
         Call("WRenamePlayer_BOk_MouseUp");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Path);
    // As the service's reply leaves them: the player before is 600th.
    OnlineScore->Place = 600;
    Game->Player.OnlineName = u"Told";
    c.Do();
    Call("WTitle_BHighScores_MouseUp");
    for (const std::string& row : GridRows()) EXPECT_EQ(row.find("Told"), std::string::npos) << row;
    Window->InterfaceEngine->HideModalList();
  }
}

// Cancel did nothing: a list that closed on a player the title did not greet left the title,
// the game and the share window on the one before. Here the holder moved behind the screens'
// backs; Cancel names the player it left current, not the row pointed at.
TEST_F(PlayerNamingTest, CancelLeavesEveryScreenNamingThePlayerTheListLeftCurrent) {
  Start();
  AddFirstPlayer("Ann");
  AddPlayer("Bob");
  ASSERT_EQ(Game->Player.Name, u"Bob");
  PlayersHolder->SelectStateByIndex(0);
  Call("WTitle_BChangePlayer_MouseUp");
  SelectRow(1);
  Call("WChangePlayer_BCancel_MouseUp");
  EXPECT_EQ(PlayersHolder->Current, 0);
  EXPECT_EQ(Game->Player.Name, u"Ann");
  auto* values = dynamic_cast<TZanResourceStrings*>(Window->InterfaceEngine->GetObjectByName("RSValues"));
  ASSERT_NE(values, nullptr);
  EXPECT_EQ(values->GetString("PlayerName"), u"Ann");
  Call("WHighScores_TFLocal_BSubmit_MouseUp");
  EXPECT_EQ(Caption("WPlayerComments_EYourName"), "Ann");
}

// A score was shared under the name as typed: blanks around it and between its words, and
// nothing at all, went out as they were.
TEST_F(PlayerNamingTest, AScoreIsSharedUnderANameHeldToThePlayersRule) {
  Start();
  AddFirstPlayer("Ann");
  Call("WTitle_BHighScores_MouseUp");
  Call("WHighScores_TFLocal_BSubmit_MouseUp");
  Type("WPlayerComments_EYourName", "   ");
  Call("WPlayerComments_BOk_MouseUp");
  EXPECT_EQ(Top(), "WNameEmpty");
  EXPECT_TRUE(Game->Player.ScoreName.empty());
  Window->InterfaceEngine->HideTopModal();
  EXPECT_EQ(Top(), "WPlayerComments");
  Type("WPlayerComments_EYourName", "  Ann   of_the  Mire! ");
  Call("WPlayerComments_BOk_MouseUp");
  EXPECT_NE(Top(), "WPlayerComments");
  EXPECT_EQ(Game->Player.ScoreName, u"Ann ofthe Mire");
}

// With twelve players and the current one on row 10 the list opened showing and selecting row
// 10 while its thumb sat at the top until the first click; so after New, Delete and Rename.
TEST_F(PlayersTest, EveryFillOfTheListPutsTheThumbOnTheSelectedRow) {
  Start();
  AddFirstPlayer("P0");
  for (int32_t i = 1; i < 12; ++i) AddPlayer("P" + std::to_string(i));
  Call("WTitle_BChangePlayer_MouseUp");
  SelectRow(10);
  Call("WChangePlayer_BDone_MouseUp");
  auto* slider = dynamic_cast<TZanSlider*>(Window->InterfaceEngine->GetObjectByName("WChangePlayer_SScroll"));
  ASSERT_NE(slider, nullptr);
  ASSERT_EQ(Window->PlayersGrid->LinkedSlider(), slider);
  const struct {
    const char* Fill;
    std::function<void()> Do;
    int32_t Row;
  } cases[] = {
      {"opening", [&] { Call("WTitle_BChangePlayer_MouseUp"); }, 10},
      {"renaming",
       [&] {
         SelectRow(3);
         Type("WRenamePlayer_EPlayerName", "Q3");
         Call("WRenamePlayer_BOk_MouseUp");
       },
       3},
      {"a new player", [&] { AddPlayer("P12"); }, 12},
      {"deleting the current player",
       [&] {
         SelectRow(12);
         Call("WDelete_BOk_MouseUp");
       },
       11},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Fill);
    // The thumb somewhere else first, as the player may have left it.
    slider->StorePosition(1);
    c.Do();
    EXPECT_EQ(Window->PlayersGrid->Position(), c.Row);
    EXPECT_EQ(slider->Position(), c.Row);
  }
}

TEST_F(PlayersTest, RenamingToItselfClosesAndACyrillicNameIsKeptWhole) {
  Start();
  AddFirstPlayer("Ann");
  AddPlayer("Bob");
  Call("WTitle_BChangePlayer_MouseUp");
  Window->InterfaceEngine->ShowModal("WChangePlayer");
  SelectRow(0);
  Window->InterfaceEngine->ShowModal("WRenamePlayer");
  Type("WRenamePlayer_EPlayerName", "Ann");
  Call("WRenamePlayer_BOk_MouseUp");
  EXPECT_EQ(Top(), "WChangePlayer");
  EXPECT_EQ(PlayerNames(), std::vector<std::string>({"Ann", "Bob"}));

  const std::string fyodor = "\xD0\xA4\xD1\x91\xD0\xB4\xD0\xBE\xD1\x80";  // Фёдор
  Call("WChangePlayer_BRename_MouseUp");
  EXPECT_EQ(Top(), "WRenamePlayer");
  Type("WRenamePlayer_EPlayerName", fyodor);
  Call("WRenamePlayer_BOk_MouseUp");
  EXPECT_EQ(Top(), "WChangePlayer");
  EXPECT_EQ(PlayerNames(), std::vector<std::string>({fyodor, "Bob"}));
  EXPECT_EQ(Window->PlayersGrid->Position(), 0);
  TZanPropertyHolder reread;
  reread.LoadFromFile(PlayersFile());
  EXPECT_EQ(reread.FindStateByIndex(0), fyodor);
}

TEST_F(PlayersTest, TheListShowsProgressScoreAndCoinsOfEachRecord) {
  Start();
  std::ofstream(PlayersFile()) << "<Players CurrentState=\"1\">"
                                  "<State Name=\"A\"><CurrentEpisod>2</CurrentEpisod><CurrentLevel>0</CurrentLevel>"
                                  "<TotalCoins>17</TotalCoins><CurrentScore>900</CurrentScore></State>"
                                  "<State Name=\"B\"><CurrentEpisod>8</CurrentEpisod><CurrentLevel>0</CurrentLevel></State>"
                                  "<State Name=\"C\"><CurrentEpisod>2</CurrentEpisod></State>"
                                  "<State Name=\"D\"><CurrentLevel>4</CurrentLevel></State></Players>";
  Window->LoadPlayersFile();
  Window->FillPlayersGrid();
  // No episode 8 is played: B plays the first level of episode 0, as its list row says.
  const std::vector<std::vector<std::string>> expected = {
      {"A", "2-1", "900", "17"}, {"B", "0-1", "0", "0"}, {"C", "2-1", "0", "0"}, {"D", "0-5", "0", "0"}};
  ASSERT_EQ(Window->PlayerInfos.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    const TPlayerInfo& info = Window->PlayerInfos[i];
    EXPECT_EQ((std::vector<std::string>{info.Name, info.Progress, info.Score, info.Coins}), expected[i]) << i;
  }
  // The current player's row is selected and described.
  EXPECT_EQ(Window->PlayersGrid->Position(), 1);
  EXPECT_EQ(Caption("WChangePlayer_LLevelCount"), "0-1");
  EXPECT_EQ(Caption("WChangePlayer_LMoneyCount"), "0");
  SelectRow(0);
  EXPECT_EQ(Caption("WChangePlayer_LLevelCount"), "2-1");
  EXPECT_EQ(Caption("WChangePlayer_LMoneyCount"), "17");
}

// A value written twice was played from its later copy but listed from the first, and a number
// was listed as written rather than as it reads. The record is not the current one, whose
// values the list writes anew before reading.
TEST_F(PlayersTest, TheListShowsEachValueAsThePlayerIsPlayed) {
  Start();
  std::ofstream(PlayersFile()) << "<Root CurrentState=\"1\"><State Name=\"A\">"
                                  "<CurrentEpisod>0</CurrentEpisod><CurrentEpisod>1</CurrentEpisod>"
                                  "<CurrentLevel>$2</CurrentLevel>"
                                  "<TotalCoins>7</TotalCoins><TotalCoins>900</TotalCoins>"
                                  "<CurrentScore>+40</CurrentScore></State>"
                                  "<State Name=\"B\"><CurrentEpisod>3</CurrentEpisod></State></Root>";
  Window->LoadPlayersFile();
  Window->LoadPlayer();
  Window->FillPlayersGrid();
  ASSERT_EQ(Window->PlayerInfos.size(), 2u);
  const TPlayerInfo& info = Window->PlayerInfos[0];
  EXPECT_EQ((std::vector<std::string>{info.Progress, info.Score, info.Coins}),
            (std::vector<std::string>{"1-3", "40", "900"}));
  PlayersHolder->SelectStateByName("A");
  Window->LoadPlayer();
  EXPECT_EQ(Game->Player.Episode, 1);
  EXPECT_EQ(Game->Player.Level, 2);
  EXPECT_EQ(PlayersHolder->GetInteger("TotalCoins", -1), 900);
  EXPECT_EQ(PlayersHolder->GetInteger("CurrentScore", -1), 40);
}

// A record with "CurrentEpisod" 9 was listed "9-1" while the game plays it from episode 0, and
// coins below 0 were listed as written. The list reads each value as the game reads it, tells
// of one the game never writes, and the player's id is played as saved.
TEST_F(PlayersTest, TheListShowsAValueTheGameNeverWritesAsTheGamePlaysIt) {
  Start();
  WriteFileBytes(PlayersFile(),
                 "<Root CurrentState=\"0\"><State Name=\"A\"><CurrentEpisod>9</CurrentEpisod>"
                 "<CurrentLevel>2</CurrentLevel><TotalCoins>-4</TotalCoins>"
                 "<CurrentScore>12</CurrentScore><Player_id>7</Player_id></State></Root>");
  Window->LoadPlayersFile();
  Window->LoadPlayer();
  LogCapture log;
  Window->FillPlayersGrid();
  ASSERT_EQ(Window->PlayerInfos.size(), 1u);
  const TPlayerInfo& info = Window->PlayerInfos[0];
  EXPECT_EQ((std::vector<std::string>{info.Progress, info.Score, info.Coins}),
            (std::vector<std::string>{"0-3", "12", "0"}));
  EXPECT_EQ(std::to_string(Game->Player.Episode) + "-" + std::to_string(Game->Player.Level + 1), info.Progress);
  EXPECT_EQ(Game->Player.Id, 7);
  EXPECT_TRUE(log.Contains("TZanGameEngine.FillPlayersGrid - \"CurrentEpisod\" lies outside 0..4, taken as 0: 9"));
  EXPECT_TRUE(
      log.Contains("TZanGameEngine.FillPlayersGrid - \"TotalCoins\" lies outside 0..2147483647, taken as 0: -4"));
  EXPECT_EQ(log.Log().WarningsCount, 2) << ::testing::PrintToString(log.Messages());
}

// A won game of 2 and a next player id of -5 in options.cfg were taken without a word: the
// title stayed locked for no reason the log gave, and a new player was handed the id -5.
TEST_F(PlayersTest, AWinOrANextIdTheGameNeverWritesIsTakenAsTheGameBeginsAndTold) {
  Start();
  OptionsHolder->SetInteger("Player_id", -5, -1);
  Window->SaveOptions();
  Window->FormDestroy();
  Start();
  LogCapture log;
  AddFirstPlayer("Ann");
  EXPECT_EQ(PlayersHolder->GetInteger("Player_id", -1), 1);
  EXPECT_EQ(OptionsHolder->GetInteger("Player_id", -1), 2);
  EXPECT_TRUE(log.Contains("TZanGameEngine.AddPlayer - \"Player_id\" lies outside 1..2147483647, taken as 1: -5"));
  PlayersHolder->SetInteger("WinGame", 2, -1);
  Window->UpdateTitleForPlayer();
  EXPECT_FALSE(Flag("WTitle_BPlayMovie", "Enabled"));
  EXPECT_TRUE(log.Contains("TZanGameEngine.UpdateTitleForPlayer - \"WinGame\" lies outside 0..1, taken as 0: 2"));
}

// A record without its chapter was listed as chapter "" (or "-1" with a level) where the game
// plays it from the first level of chapter 0, as the values a record lacks read as defaults.
TEST_F(PlayersTest, AValueARecordLacksIsListedAsTheGamePlaysIt) {
  Start();
  std::ofstream(PlayersFile()) << "<Root CurrentState=\"0\">"
                                  "<State Name=\"A\"><CurrentEpisod>2</CurrentEpisod><CurrentLevel>3</CurrentLevel></State>"
                                  "<State Name=\"B\"><TotalCoins>5</TotalCoins></State>"
                                  "<State Name=\"C\"><CurrentLevel>0</CurrentLevel></State>"
                                  "<State Name=\"D\"><CurrentEpisod>4</CurrentEpisod></State></Root>";
  Window->LoadPlayersFile();
  Window->LoadPlayer();
  Call("WTitle_BChangePlayer_MouseUp");
  const std::vector<std::string> listed = {"2-4", "0-1", "0-1", "4-1"};
  ASSERT_EQ(Window->PlayerInfos.size(), listed.size());
  for (size_t i = 0; i < listed.size(); ++i) {
    SCOPED_TRACE(Window->PlayerInfos[i].Name);
    EXPECT_EQ(Window->PlayerInfos[i].Progress, listed[i]);
    SelectRow(static_cast<int32_t>(i));
    EXPECT_EQ(Caption("WChangePlayer_LLevelCount"), listed[i]);
    Call("WChangePlayer_BDone_MouseUp");
    EXPECT_EQ(std::to_string(Game->Player.Episode) + "-" + std::to_string(Game->Player.Level + 1), listed[i]);
  }
}

// A record without some value was played with the value of the player chosen before it, and
// the next save wrote that value into it, though the list showed the record's own.
TEST_F(PlayersTest, APlayerChosenAfterAnotherIsPlayedWithWhatTheListShows) {
  Start();
  std::ofstream(PlayersFile()) << "<Root CurrentState=\"0\">"
                                  "<State Name=\"A\"><TotalCoins>17</TotalCoins><CurrentScore>900</CurrentScore></State>"
                                  "<State Name=\"B\"><CurrentEpisod>2</CurrentEpisod></State></Root>";
  Window->LoadPlayersFile();
  Window->LoadPlayer();
  Call("WTitle_BChangePlayer_MouseUp");
  SelectRow(1);
  Call("WChangePlayer_BDone_MouseUp");
  EXPECT_EQ(PlayersHolder->FindStateByIndex(PlayersHolder->Current), "B");
  EXPECT_EQ(PlayersHolder->GetInteger("TotalCoins", -1), 0);
  EXPECT_EQ(PlayersHolder->GetInteger("CurrentScore", -1), 0);
  Window->FillPlayersGrid();
  ASSERT_EQ(Window->PlayerInfos.size(), 2u);
  EXPECT_EQ((std::vector<std::string>{Window->PlayerInfos[1].Score, Window->PlayerInfos[1].Coins}),
            (std::vector<std::string>{"0", "0"}));
}

// A preference folder restored as "corvidane/gloamcrest" was not found: the game started with
// no player and made "Corvidane/Gloamcrest" beside it for its defaults. The players are found
// where they are, also beside the folder such a start left, and the log says which was taken.
TEST_F(PlayersTest, APreferenceFolderRestoredUnderAnotherSpellingKeepsItsPlayers) {
  const std::string restored = Content.Root() + "Prefs/My Games/corvidane/gloamcrest/";
  std::filesystem::create_directories(restored);
  WriteFileBytes(restored + "players.dat", "<Root CurrentState=\"0\"><State Name=\"Ada\"/></Root>");
  std::filesystem::create_directories(PrefDir(Content));
  WriteFileBytes(PrefDir(Content) + "options.cfg", "left by a start that missed the players");
  Start();
  EXPECT_EQ(Window->CurrentPrefDir, restored);
  EXPECT_TRUE(PreferenceLogContains("TZanGameEngine.FormCreate - the preference folder stands as " + PrefDir(Content) +
                                    ", " + restored + "; " + restored + " is taken, the one holding Players.dat"));
  EXPECT_EQ(PlayerNames(), std::vector<std::string>{"Ada"});
  EXPECT_EQ(Game->Player.Name, u"Ada");
  AddPlayer("Bob");
  TZanPropertyHolder reread;
  reread.LoadFromFile(restored + "players.dat");
  EXPECT_EQ(reread.FindStateByIndex(1), "Bob");
  EXPECT_TRUE(std::filesystem::exists(restored + "options.cfg"));
  EXPECT_EQ(ReadFileBytes(PrefDir(Content) + "options.cfg"), "left by a start that missed the players");
}

// The next player id was kept ahead of the first copy of an id written twice, so a new player
// was handed the id the game plays an existing one with.
TEST_F(PlayersTest, TheNextPlayerIdStaysAheadOfAnIdWrittenTwice) {
  std::filesystem::create_directories(PrefDir(Content));
  WriteFileBytes(PlayersFile(), "<Root CurrentState=\"0\"><State Name=\"A\"><Player_id>3</Player_id>"
                                "<Player_id>9</Player_id></State></Root>");
  Start();
  EXPECT_EQ(PlayersHolder->GetInteger("Player_id", -1), 9);
  EXPECT_EQ(OptionsHolder->GetInteger("Player_id", -1), 10);
}

TEST_F(PlayersTest, APlayersFileThatDoesNotLoadIsKeptAsideOnce) {
  std::filesystem::create_directories(PrefDir(Content));
  constexpr char bytes[] = "\x1F\x8B\x08\0 not a settings document";
  const std::string damaged(bytes, sizeof bytes - 1);
  std::ofstream(PlayersFile(), std::ios::binary) << damaged;
  Start();
  EXPECT_TRUE(PreferenceLogContains("Players.dat is damaged: no root tag; kept as Players.dat.bad"));
  EXPECT_TRUE(std::filesystem::exists(PlayersFile() + ".bad"));
  EXPECT_FALSE(std::filesystem::exists(PlayersFile()));
  AddFirstPlayer("Bob");
  std::ifstream bad(PlayersFile() + ".bad");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(bad), {}), damaged);
  EXPECT_EQ(PlayerNames(), std::vector<std::string>({"Bob"}));
}

// A cut or damaged Players.dat used to load in silence, dropping or renaming players, and the
// next save wrote over the damaged file that still held them.
TEST_F(PlayersTest, ADamagedPlayersFileIsKeptAsideAndOnlyWholeRecordsAreWrittenBack) {
  const std::string ann = "\t<State Name=\"Ann\">\r\n\t\t<CurrentScore>900</CurrentScore>\r\n\t</State>\r\n";
  const std::string bob = "\t<State Name=\"Bob\">\r\n\t\t<CurrentScore>40</CurrentScore>\r\n\t</State>\r\n";
  const std::string cid = "\t<State Name=\"Cid\">\r\n\t\t<CurrentScore>7</CurrentScore>\r\n\t</State>\r\n";
  const std::string head = "<Root CurrentState=\"2\">\r\n";
  const std::string whole = head + ann + bob + cid + "</Root>\r\n";
  std::string flipped = whole;
  flipped[whole.find("Bob") + 1] ^= static_cast<char>(0x80);  // "B\xEFb": no longer UTF-8
  const struct {
    const char* Name;
    std::string Bytes;
    std::vector<std::string> Kept;
    const char* Problem;
    const char* Told;
  } cases[] = {
      {"cut inside the last record", whole.substr(0, head.size() + ann.size() + bob.size() + 20), {"Ann", "Bob"},
       "the end before </State>", "2 of 3 players could be read."},
      {"an unclosed tag", head + ann + "\t<State Name=\"Bob\"><CurrentScore>40</State>\r\n" + cid + "</Root>",
       {"Ann", "Cid"}, "</State> where </CurrentScore> belongs", "2 of 3 players could be read."},
      {"a record with no name", head + ann + "\t<State><CurrentScore>40</CurrentScore></State>\r\n" + cid + "</Root>",
       {"Ann", "Cid"}, "a record with no name", "2 of 3 players could be read."},
      {"a flipped bit in a name", flipped, {"Ann", "Cid"}, "damaged characters", "2 of 3 players could be read."},
      {"a value outside its record", head + ann + "\t<CurrentScore>40</CurrentScore>\r\n" + cid + "</Root>",
       {"Ann", "Cid"}, "a record with no name", "2 of 3 players could be read."},
      {"text outside a record", head + ann + "40\r\n" + cid + "</Root>", {"Ann", "Cid"}, "text outside a record",
       "Your players file was damaged. The damaged file"},
      {"text after the root", whole + "<State Name=\"Dan\"/>", {"Ann", "Bob", "Cid"}, "text after the root",
       "Your players file was damaged. The damaged file"},
      // The score read as 0: only the text after the comment was kept.
      {"a comment inside a value",
       head + ann + "\t<State Name=\"Bob\"><CurrentScore>4<!-- x -->0</CurrentScore></State>\r\n" + cid + "</Root>",
       {"Ann", "Cid"}, "text beside a comment or a tag in <CurrentScore>", "2 of 3 players could be read."},
      // The score read as 0 in silence, and the next save wrote 0 over it.
      {"a value made only of a tag",
       head + ann + "\t<State Name=\"Bob\"><CurrentScore><V>40</V></CurrentScore></State>\r\n" + cid + "</Root>",
       {"Ann", "Cid"}, "a value that does not read in <CurrentScore>", "2 of 3 players could be read."},
      {"a score that is no number",
       head + ann + "\t<State Name=\"Bob\"><CurrentScore>40 coins</CurrentScore></State>\r\n" + cid + "</Root>",
       {"Ann", "Cid"}, "a value that does not read in <CurrentScore>", "2 of 3 players could be read."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    std::filesystem::remove_all(PrefDir(Content));
    WriteFileBytes(PlayersFile(), c.Bytes);
    WriteFileBytes(PlayersFile() + ".bad", "an older damaged file");
    Start();
    EXPECT_EQ(PlayerNames(), c.Kept);
    EXPECT_TRUE(PreferenceLogContains(std::string("Players.dat is damaged: ") + c.Problem)) << c.Problem;
    EXPECT_TRUE(PreferenceLogContains("kept as Players.dat.bad2"));
    // Both damaged files are there as they were; the new Players.dat is whole.
    EXPECT_EQ(ReadFileBytes(PlayersFile() + ".bad"), "an older damaged file");
    EXPECT_EQ(ReadFileBytes(PlayersFile() + ".bad2"), c.Bytes);
    EXPECT_TRUE(CheckSettingsText(ReadFileBytes(PlayersFile())).Whole());
    TZanPropertyHolder reread;
    reread.LoadFromFile(PlayersFile());
    EXPECT_EQ(reread.StatesCount, static_cast<int32_t>(c.Kept.size()));
    ASSERT_EQ(Window->PendingNotices.size(), 1u);
    EXPECT_NE(Window->PendingNotices[0].find(c.Told), std::string::npos) << Window->PendingNotices[0];
    EXPECT_NE(Window->PendingNotices[0].find("kept as Players.dat.bad2 in " + PrefDir(Content)), std::string::npos);
    Window->FormDestroy();
  }
}

// A Players.dat with no readable record was set aside, and the first new player's save then
// wrote over a players.dat beside it: the save looked its file up letter case ignored once the
// file read had moved, and the player that file held was lost.
TEST_F(PlayersTest, APlayersSaveWritesTheFileItReadAndNoOtherSpelling) {
  const std::string other = "<Root CurrentState=\"0\"><State Name=\"Ann\"></State></Root>";
  const struct {
    const char* Name;
    std::string Bytes;  // of Players.dat
    std::vector<std::string> Read;
  } cases[] = {
      {"no readable record", std::string("\x1F\x8B not a settings document"), {}},
      {"a cut record and a whole one", "<Root CurrentState=\"0\"><State Name=\"Cid\"></State><State Name=\"D", {"Cid"}},
      {"whole", "<Root CurrentState=\"0\"><State Name=\"Cid\"></State></Root>", {"Cid"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    std::filesystem::remove_all(PrefDir(Content));
    WriteFileBytes(PlayersFile(), c.Bytes);
    WriteFileBytes(PrefDir(Content) + "players.dat", other);
    Start();
    if (c.Read.empty()) {
      EXPECT_EQ(PlayersHolder->States().GetTag(0), nullptr);
      AddFirstPlayer("Bob");
    } else {
      EXPECT_EQ(PlayerNames(), c.Read);
      AddPlayer("Bob");
    }
    EXPECT_EQ(ReadFileBytes(PrefDir(Content) + "players.dat"), other);
    TZanPropertyHolder reread;
    ASSERT_TRUE(reread.LoadFromFile(PlayersFile()));
    EXPECT_EQ(reread.FindStateByName("Bob"), static_cast<int32_t>(c.Read.size()));
    EXPECT_EQ(reread.FindStateByName("Ann"), -1);
    Window->FormDestroy();
  }
}

// Read under the only spelling there is, the players are saved under that spelling: no second
// file is made beside it.
TEST_F(PlayersTest, PlayersReadUnderAnotherSpellingAreSavedUnderIt) {
  std::filesystem::create_directories(PrefDir(Content));
  WriteFileBytes(PrefDir(Content) + "players.dat", "<Root CurrentState=\"0\"><State Name=\"Ann\"></State></Root>");
  Start();
  EXPECT_EQ(PlayerNames(), std::vector<std::string>({"Ann"}));
  AddPlayer("Bob");
  EXPECT_FALSE(std::filesystem::exists(PlayersFile()));
  TZanPropertyHolder reread;
  ASSERT_TRUE(reread.LoadFromFile(PrefDir(Content) + "players.dat"));
  EXPECT_EQ(reread.FindStateByName("Bob"), 1);
}

// A players file of tens of megabytes used to hold the window dead for most of a minute while
// it was read.
TEST_F(PlayersTest, APlayersFileBeyondItsSizeLimitIsKeptAsideUnread) {
  std::string huge = "<Root CurrentState=\"0\"><State Name=\"Ann\"><Nick>";
  huge.append(2 * 1024 * 1024, 'x');
  huge += "</Nick></State></Root>";
  WriteFileBytes(PlayersFile(), huge);
  Start();
  EXPECT_EQ(PlayersHolder->Current, -1);
  EXPECT_FALSE(std::filesystem::exists(PlayersFile()));
  EXPECT_EQ(std::filesystem::file_size(PlayersFile() + ".bad"), huge.size());
  EXPECT_TRUE(PreferenceLogContains("Players.dat is damaged: it is " + std::to_string(huge.size()) +
                                    " bytes, more than the 2097152 a players file can be; kept as Players.dat.bad"));
  ASSERT_EQ(Window->PendingNotices.size(), 1u);
  EXPECT_EQ(Window->PendingNotices[0], "Your players file was damaged. The damaged file is kept as Players.dat.bad in " +
                                           PrefDir(Content) + ".");
}

// A damaged Players.dat that could not be set aside was read as far as it went, and the next
// save wrote the half over the whole; the player was told nothing.
TEST_F(PlayersTest, ADamagedPlayersFileThatCannotBeSetAsideIsNeverWrittenOver) {
  std::string huge = "<Root CurrentState=\"0\"><State Name=\"Ann\"><Nick>";
  huge.append(2 * 1024 * 1024, 'x');
  huge += "</Nick></State></Root>";
  const struct {
    const char* Name;
    std::string Bytes;
    std::vector<std::string> Kept;
    const char* Told;
  } cases[] = {
      {"half readable",
       "<Root CurrentState=\"2\"><State Name=\"Ann\"/><State Name=\"Bob\"><Score>1</State><State Name=\"Cid\"/></Root>",
       {"Ann", "Cid"},
       "Your players file was damaged. 2 of 3 players could be read. The damaged file"},
      {"beyond the size limit", huge, {}, "Your players file was damaged. The damaged file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    std::filesystem::remove_all(PrefDir(Content));
    std::filesystem::create_directories(PrefDir(Content));
    WriteFileBytes(PlayersFile(), c.Bytes);
    TakeEverySetAsideName(PlayersFile());
    Start();
    std::vector<std::string> names;
    for (int32_t i = 0;
         PlayersHolder->States().GetTag(0) != nullptr && i < PlayersHolder->States().GetTag(0)->TagCount(); ++i)
      names.push_back(PlayersHolder->FindStateByIndex(i));
    EXPECT_EQ(names, c.Kept);
    EXPECT_TRUE(PreferenceLogContains("and cannot be set aside"));
    // Play goes on in memory; the title reads the file again, and says nothing more.
    if (c.Kept.empty())
      AddFirstPlayer("Dan");
    else
      AddPlayer("Dan");
    Window->SavePlayer("", false);
    Window->LoadPlayersFile();
    EXPECT_EQ(ReadFileBytes(PlayersFile()), c.Bytes);
    ASSERT_EQ(Window->PendingNotices.size(), 1u);
    EXPECT_EQ(Window->PendingNotices[0], std::string(c.Told) + " could not be set aside, so it is left as it is in " +
                                             PrefDir(Content) + " and nothing is saved over it in this run.");
    Window->FormDestroy();
  }
}

// With a damaged Players.dat kept as it was found, the list showed the current player's progress
// as the file had it, not as the game played and saved it in memory.
TEST_F(PlayersTest, TheListShowsTheCurrentPlayerAsPlayedWhileThePlayersFileIsKept) {
  std::filesystem::create_directories(PrefDir(Content));
  WriteFileBytes(PlayersFile(), "<Root CurrentState=\"0\"><State Name=\"Ann\"><TotalCoins>5</TotalCoins></State>"
                                "<State Name=\"Bob\"><Score>1</State></Root>");
  TakeEverySetAsideName(PlayersFile());
  Start();
  ASSERT_TRUE(Window->PlayersFileKept);
  Game->Player.Episode = 3;
  Game->Player.Level = 1;
  Window->SavePlayer("", false);
  PlayersHolder->SetInteger("TotalCoins", 250, -1);
  Window->FillPlayersGrid();
  ASSERT_EQ(Window->PlayerInfos.size(), 1u);
  EXPECT_EQ(Window->PlayerInfos[0].Progress, "3-2");
  EXPECT_EQ(Window->PlayerInfos[0].Coins, "250");
  EXPECT_EQ(PlayersHolder->GetInteger("CurrentEpisod", -1), 3);
}

// A damaged Players.dat was set aside before the players read whole were written back: on a
// full disk that write failed, and the next start showed no players and said nothing.
TEST_F(PlayersTest, ADamagedPlayersFileStaysInPlaceUntilItsWholePlayersAreWritten) {
  const std::string damaged =
      "<Root CurrentState=\"2\"><State Name=\"Ann\"/><State Name=\"Bob\"><Score>1</State><State Name=\"Cid\"/></Root>";
  WriteFileBytes(PlayersFile(), damaged);
  // Every write beside Players.dat fails, as on a full disk.
  std::filesystem::create_directories(PlayersFile() + ".tmp");
  Start();
  EXPECT_EQ(PlayerNames(), std::vector<std::string>({"Ann", "Cid"}));
  EXPECT_EQ(ReadFileBytes(PlayersFile()), damaged);
  EXPECT_FALSE(std::filesystem::exists(PlayersFile() + ".bad"));
  ASSERT_EQ(Window->PendingNotices.size(), 1u);
  EXPECT_EQ(Window->PendingNotices[0],
            "Your players file was damaged. 2 of 3 players could be read. The players that could be read could not be "
            "saved (Is a directory), so the damaged file is left as it is in " +
                PrefDir(Content) + " and nothing is saved over it in this run.");
  AddPlayer("Dan");
  Window->SavePlayer("", false);
  EXPECT_EQ(ReadFileBytes(PlayersFile()), damaged);
  Window->FormDestroy();

  // With space again, the next start keeps the damaged file aside and writes the whole players.
  std::filesystem::remove(PlayersFile() + ".tmp");
  Start();
  EXPECT_EQ(PlayerNames(), std::vector<std::string>({"Ann", "Cid"}));
  EXPECT_EQ(ReadFileBytes(PlayersFile() + ".bad"), damaged);
  EXPECT_TRUE(CheckSettingsText(ReadFileBytes(PlayersFile())).Whole());
}

// A kill between moving a damaged Players.dat aside and moving its whole players in left no
// Players.dat, and the next start removed the players written beside it: the list came up empty.
TEST_F(PlayersTest, AKillWhileADamagedPlayersFileIsReplacedLosesNoPlayer) {
  const std::string damaged =
      "<Root CurrentState=\"2\"><State Name=\"Ann\"/><State Name=\"Bob\"><Score>1</State><State Name=\"Cid\"/></Root>";
  Start();
  WriteFileBytes(PlayersFile(), damaged);
  {
    CutSaveAfter cut(plat::SaveStep::KeptAside);
    EXPECT_THROW(Window->LoadPlayersFile(), SaveCutShort);
  }
  EXPECT_EQ(ReadFileBytes(PlayersFile()), damaged);
  Window->FormDestroy();

  // The next start finds the damaged file still in place and sets it aside again.
  Start();
  EXPECT_EQ(PlayerNames(), std::vector<std::string>({"Ann", "Cid"}));
  EXPECT_TRUE(CheckSettingsText(ReadFileBytes(PlayersFile())).Whole());
  EXPECT_EQ(ReadFileBytes(PlayersFile() + ".bad2"), damaged);
  EXPECT_FALSE(std::filesystem::exists(PlayersFile() + ".tmp"));
}

// The current player follows its record when records before it are dropped.
TEST_F(PlayersTest, TheCurrentPlayerStaysCurrentWhenAnEarlierRecordIsDropped) {
  WriteFileBytes(PlayersFile(), "<Root CurrentState=\"2\"><State Name=\"Ann\"/><State Name=\"Bob\"><Score>1</State>"
                                "<State Name=\"Cid\"/></Root>");
  Start();
  EXPECT_EQ(PlayerNames(), std::vector<std::string>({"Ann", "Cid"}));
  EXPECT_EQ(PlayersHolder->Current, 1);
}

TEST_F(PlayersTest, ANewGameKeepsTheWinTheIdAndTheDifficulty) {
  Start();
  AddFirstPlayer("Ann");
  PlayersHolder->SetInteger("WinGame", 1, -1);
  PlayersHolder->SetInteger("Difficulty", 1, -1);
  PlayersHolder->SetInteger("CurrentEpisod", 3, -1);
  PlayersHolder->SetInteger("TotalCoins", 40, -1);
  Window->ClearGamePlayer();
  EXPECT_EQ(PlayersHolder->GetInteger("WinGame", -1), 1);
  EXPECT_EQ(PlayersHolder->GetInteger("Difficulty", -1), 1);
  EXPECT_EQ(PlayersHolder->GetInteger("Player_id", -1), 1);
  EXPECT_EQ(PlayersHolder->GetInteger("CurrentEpisod", -1), 0);
  EXPECT_EQ(PlayersHolder->GetInteger("TotalCoins", -1), 0);
  EXPECT_EQ(Game->Player.Episode, 0);
  EXPECT_EQ(Game->Player.Difficulty, 1);
  // The title keeps what a won game unlocks.
  Window->UpdateTitleForPlayer();
  EXPECT_TRUE(Flag("WTitle_BPlayMovie", "Enabled"));
  EXPECT_FALSE(Flag("WTitle_LChain1", "Visible"));
}

TEST_F(PlayersTest, TheTitleGreetsTheCurrentPlayerAndLocksWhatIsNotWon) {
  Start();
  Window->UpdateTitleForPlayer();
  EXPECT_FALSE(Flag("WTitle_LWelcome", "Visible"));
  const std::string name = "\xD0\x97\xD0\xBE\xD1\x8F";
  AddFirstPlayer(name);
  auto* values = dynamic_cast<TZanResourceStrings*>(Window->InterfaceEngine->GetObjectByName("RSValues"));
  ASSERT_NE(values, nullptr);
  EXPECT_EQ(values->GetString("PlayerName"), u"\u0417\u043E\u044F");
  EXPECT_TRUE(Flag("WTitle_LWelcome", "Visible"));
  EXPECT_FALSE(Flag("WTitle_BPlayMovie", "Enabled"));
  EXPECT_FALSE(Flag("WTitle_BStatistics", "Enabled"));
  EXPECT_TRUE(Flag("WTitle_LChain2", "Visible"));
  EXPECT_FALSE(Flag("WTitle_LLockOnUltimate", "Visible"));
  Game->Player.Episode = 2;
  Window->UpdateTitleForPlayer();
  EXPECT_TRUE(Flag("WTitle_BStatistics", "Enabled"));
  EXPECT_FALSE(Flag("WTitle_LChain2", "Visible"));
}

}  // namespace
