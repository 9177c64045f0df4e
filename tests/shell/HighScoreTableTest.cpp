#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "core/SettingsCheck.h"
#include "shell/ScoreWindowsFixture.h"
#include "support/CutSave.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/UnprivilegedFileAccess.h"

namespace {

using HighScoreTableTest = ScoreWindowsTest;

std::vector<std::string> Describe(const THighScores& scores) {
  std::vector<std::string> rows;
  for (const THighScore& entry : scores)
    rows.push_back(entry.Name + "|" + entry.Message + "|" + std::to_string(entry.Score) + "|" +
                   std::to_string(entry.Ultimate) + "|" + std::to_string(entry.Id) + "|" + (entry.Submit ? "S" : "-") +
                   (entry.FromPlayers ? "P" : ""));
  return rows;
}

// The current table's scores shared under name with comment, as Send does once the service took them.
void SubmitAs(TZanGameEngine& window, const std::u16string& name, const std::u16string& comment) {
  Game->Player.ScoreName = name;
  Game->Player.ScoreComment = comment;
  window.CurrentScoreTable = 0;
  window.SetHighScoresSubmit();
}

TEST(FormatMinutesSecondsTest, MinutesAndTwoDigitSeconds) {
  const std::pair<int32_t, const char*> cases[] = {
      {0, "0:00"}, {5000, "0:05"}, {59999, "0:59"}, {125000, "2:05"}, {600000, "10:00"}};
  for (const auto& [ms, text] : cases) EXPECT_EQ(FormatMinutesSeconds(ms), text) << ms;
}

TEST_F(HighScoreTableTest, EqualScoresKeepTheirOrderOfArrival) {
  Start();
  THighScores scores;
  EXPECT_EQ(Window->AddHighScore("a", "", 50, 0, 1, scores, -1), 0u);
  EXPECT_EQ(Window->AddHighScore("b", "", 70, 0, 2, scores, 1), 0u);
  EXPECT_EQ(Window->AddHighScore("c", "", 50, 0, 3, scores, 0), 2u);
  EXPECT_EQ(Window->AddHighScore("d", "", -5, 0, 4, scores, -1), 3u);
  EXPECT_EQ(Window->AddHighScore("e", "", 70, 0, 5, scores, -1), 1u);
  EXPECT_EQ(Describe(scores), (std::vector<std::string>{"b||70|0|2|S", "e||70|0|5|-", "a||50|0|1|-", "c||50|0|3|-",
                                                         "d||-5|0|4|-"}));
}

TEST_F(HighScoreTableTest, LoadingTakesTheWellFormedLines) {
  Start();
  WriteFile(ScoresFile(),
            "<High name=\"Ann &amp; &lt;Bo&gt;\" Message=\"hi &quot;there&quot;\" score=\"120\" Ultimate=\"0\" "
            "Caps=\"\" Id=\"7\" Submit=\"1\" />\r\n"
            "<High name=\"NoScore\" Message=\"\" score=\"\" Ultimate=\"0\" Caps=\"\" Id=\"1\" Submit=\"0\" />\r\n"
            "<High name=\"Letters\" Message=\"\" score=\"12a\" Ultimate=\"0\" Caps=\"\" Id=\"1\" Submit=\"0\" />\r\n"
            "<High name=\"NoId\" Message=\"\" score=\"5\" Ultimate=\"2\" Caps=\"\" Submit=\"0\" />\r\n"
            "<High Name=\"Capital\" Message=\"\" Score=\"9\" Ultimate=\"0\" Id=\"1\" />\r\n"
            "<High Name=\"Capital\" Message=\"m\" score=\"9\" Ultimate=\"3\" Caps=\"\" Id=\"-1\" Submit=\"2\" />\r\n"
            "\r\n"
            "garbage\r\n");
  THighScores scores;
  Window->LoadHighScore(ScoresFile(), scores);
  EXPECT_EQ(Describe(scores), (std::vector<std::string>{"Ann & <Bo>|hi \"there\"|120|0|7|S", "|m|9|3|-1|-"}));
  Window->LoadHighScore(PrefDir(Content) + "none.dat", scores);
  EXPECT_TRUE(scores.empty());
  WriteFile(ScoresFile(), "");
  Window->LoadHighScore(ScoresFile(), scores);
  EXPECT_TRUE(scores.empty());
}

TEST_F(HighScoreTableTest, SavingSkipsMergedEntriesAndReadsBackByteForByte) {
  Start();
  Window->AddHighScore("Ева \"<&>\" ';", "two\r\nlines", 300, 4, 9, Window->HighScores, 1);
  Window->AddHighScore("merged", "", 500, 0, 1, Window->HighScores, -1);
  Window->HighScores[0].FromPlayers = true;
  Window->AddHighScore("plain", "", 10, 0, -1, Window->HighScores, 0);
  Window->SaveHighScore(ScoresFile());
  const std::string saved = ReadFile(ScoresFile());
  EXPECT_EQ(saved,
            "<High name=\"Ева &quot;&lt;&amp;&gt;&quot; &apos;;\" Message=\"two  lines\" score=\"300\" Ultimate=\"4\" "
            "Caps=\"\" Id=\"9\" Submit=\"1\" />\r\n"
            "<High name=\"plain\" Message=\"\" score=\"10\" Ultimate=\"0\" Caps=\"\" Id=\"-1\" Submit=\"0\" />\r\n");
  Window->LoadHighScore(ScoresFile(), Window->HighScores);
  EXPECT_EQ(Describe(Window->HighScores),
            (std::vector<std::string>{"Ева \"<&>\" ';|two  lines|300|4|9|S", "plain||10|0|-1|-"}));
  Window->SaveHighScore(ScoresFile());
  EXPECT_EQ(ReadFile(ScoresFile()), saved);
}

// The players with coins join the file's entries.
TEST_F(HighScoreTableTest, MakeHighScoresMergesThePlayersWithCoins) {
  Start();
  WriteFile(ScoresFile(),
            "<High name=\"Saved\" Message=\"\" score=\"250\" Ultimate=\"0\" Caps=\"\" Id=\"3\" Submit=\"0\" />\r\n");
  WritePlayers({{"Ева", "<TotalCoins>300</TotalCoins><Player_id>4</Player_id><Submit>1</Submit>"},
                {"&amp; &lt; &quot; ' ;", "<TotalCoins>250</TotalCoins><Player_id>5</Player_id>"},
                {"Poor", "<TotalCoins>0</TotalCoins><Player_id>5</Player_id>"},
                {"NoCoins", "<Player_id>6</Player_id>"},
                {"Hidden", "<TotalCoins>900</TotalCoins><ShowInHighScores>0</ShowInHighScores>"},
                {"Shown", "<TotalCoins>100</TotalCoins><ShowInHighScores>1</ShowInHighScores><Submit>0</Submit>"}});
  Window->LoadPlayersFile();
  Window->MakeHighScores();
  EXPECT_EQ(Describe(Window->HighScores), (std::vector<std::string>{"Ева||300|0|4|SP", "Saved||250|0|3|-",
                                                                     "& < \" ' ;||250|0|5|-P", "Shown||100|0|0|-P"}));
}

// The table took a value written twice from its first copy where the game plays the later,
// compared coins as written rather than as they read, and listed a player whose coins the game
// cannot read and so never plays. A value a record lacks is the one the game plays: its default.
TEST_F(HighScoreTableTest, MakeHighScoresReadsEachPlayerAsTheGamePlaysIt) {
  Start();
  WritePlayers({{"Twice", "<TotalCoins>7</TotalCoins><TotalCoins>900</TotalCoins><Player_id>4</Player_id>"
                          "<Player_id>8</Player_id><Submit>0</Submit><Submit>1</Submit>"},
                {"HiddenLater", "<TotalCoins>50</TotalCoins><ShowInHighScores>1</ShowInHighScores>"
                                "<ShowInHighScores>0</ShowInHighScores>"},
                {"Zeros", "<TotalCoins>00</TotalCoins>"},
                {"Unread", "<TotalCoins><V>70</V></TotalCoins>"},
                {"Hex", "<TotalCoins>$20</TotalCoins>"}});
  Window->LoadPlayersFile();
  Window->MakeHighScores();
  EXPECT_EQ(Describe(Window->HighScores), (std::vector<std::string>{"Twice||900|0|8|SP", "Hex||32|0|0|-P"}));
}

// "Submit" 2 hid the score window's Submit as though the score was shared while the table
// counted it unsent, and "ShowInHighScores" 2 hid the player's row. The game writes each as 0
// or 1: any other value reads as what a player has before sharing or clearing, and is told.
TEST_F(HighScoreTableTest, AScoreFlagTheGameNeverWritesReadsTheSameEverywhereAndIsTold) {
  std::filesystem::create_directories(PrefDir(Content));
  WriteFile(PlayersFile(),
            "<Root CurrentState=\"0\"><State Name=\"Ann\"><TotalCoins>300</TotalCoins>"
            "<Player_id>4</Player_id><Submit>2</Submit><ShowInHighScores>2</ShowInHighScores>"
            "</State></Root>");
  Start();
  LogCapture log;
  Call("WTitle_BHighScores_MouseUp");
  EXPECT_TRUE(Flag("WHighScores_TFLocal_BSubmit", "Visible"));
  EXPECT_EQ(Describe(Window->HighScores), std::vector<std::string>{"Ann||300|0|4|-P"});
  EXPECT_TRUE(log.Contains("TZanGameEngine.WTitle_BHighScores_MouseUp - \"Submit\" lies outside 0..1, taken as 0: 2"));
  EXPECT_TRUE(log.Contains("TZanGameEngine.MakeHighScores - \"Submit\" lies outside 0..1, taken as 0: 2"));
  EXPECT_TRUE(log.Contains("TZanGameEngine.MakeHighScores - \"ShowInHighScores\" lies outside 0..1, taken as 1: 2"));
}

// After a save that failed the table read Players.dat again and showed the coins last saved,
// while the list and the game held the ones played since. The current player's values count as
// held the moment they change, before any save or list stores them in the player's record.
TEST_F(HighScoreTableTest, AfterAFailedSaveTheTableShowsThePlayersTheGameHolds) {
  Start();
  AddFirstPlayer("Ann");
  PlayersHolder->SetInteger("TotalCoins", 7, -1);
  Window->SavePlayersFile();
  // The save's temporary file cannot be made where a folder of that name is.
  std::filesystem::create_directories(PlayersFile() + ".tmp");
  PlayersHolder->SetInteger("TotalCoins", 900, -1);
  Window->SavePlayersFile();
  ASSERT_FALSE(Window->PendingNotices.empty());
  const std::string id = std::to_string(PlayersHolder->GetInteger("Player_id", -1));
  Window->MakeHighScores();
  EXPECT_EQ(Describe(Window->HighScores), std::vector<std::string>{"Ann||900|0|" + id + "|-P"});
  // Played since, and stored in no record yet: each reader takes it straight from the game.
  PlayersHolder->SetInteger("TotalCoins", 1200, -1);
  Window->MakeHighScores();
  EXPECT_EQ(Describe(Window->HighScores), std::vector<std::string>{"Ann||1200|0|" + id + "|-P"});
  PlayersHolder->SetInteger("TotalCoins", 1500, -1);
  Window->FillPlayersGrid();
  ASSERT_EQ(Window->PlayerInfos.size(), 1u);
  EXPECT_EQ(Window->PlayerInfos[0].Coins, "1500");
}

// With a damaged Players.dat kept as it was found, the table showed the players as the damaged
// file had them, where the game plays (and cannot save) what it read whole and changed since.
TEST_F(HighScoreTableTest, WhileThePlayersFileIsKeptTheTableShowsThePlayersTheGameHolds) {
  std::filesystem::create_directories(PrefDir(Content));
  WriteFile(PlayersFile(), "<Root CurrentState=\"0\"><State Name=\"Ann\"><TotalCoins>5</TotalCoins></State>"
                           "<State Name=\"Bob\"><TotalCoins>1</State></Root>");
  TakeEverySetAsideName(PlayersFile());
  Start();
  ASSERT_TRUE(Window->PlayersFileKept);
  PlayersHolder->SetInteger("TotalCoins", 250, -1);
  PlayersHolder->SetInteger("ShowInHighScores", 1, -1);
  Window->MakeHighScores();
  EXPECT_EQ(Describe(Window->HighScores), (std::vector<std::string>{"Ann||250|0|0|-P"}));
}

TEST_F(HighScoreTableTest, ChangeHighScoreStateHidesEveryPlayerInTheFileAndInMemory) {
  Start();
  AddFirstPlayer("Ann");
  AddPlayer("Bob");
  PlayersHolder->SelectStateByName("Ann");
  PlayersHolder->SetInteger("TotalCoins", 40, -1);
  PlayersHolder->SaveToFile(PlayersFile());
  Window->ChangeHighScoreState();
  const std::string file = ReadFile(PlayersFile());
  EXPECT_EQ(file.find("<ShowInHighScores>1"), std::string::npos);
  EXPECT_NE(file.find("\r\n"), std::string::npos);
  EXPECT_EQ(PlayersHolder->FindStateByIndex(PlayersHolder->Current), "Ann");
  for (const char* name : {"Ann", "Bob"}) {
    PlayersHolder->SelectStateByName(name);
    EXPECT_EQ(PlayersHolder->GetInteger("ShowInHighScores", -1), 0) << name;
  }
  // Both the holder and the table read the file written back.
  PlayersHolder->LoadFromFile(PlayersFile());
  EXPECT_EQ(PlayerNames(), (std::vector<std::string>{"Ann", "Bob"}));
  Window->MakeHighScores();
  EXPECT_TRUE(Window->HighScores.empty());
}

// Clear wrote Players.dat back from a lenient read of the file, so whatever that read dropped of
// a file changed since the start was lost; the players' own save writes what the game holds.
TEST_F(HighScoreTableTest, ClearWritesThePlayersTheGameHoldsThroughTheirOwnSave) {
  Start();
  AddFirstPlayer("Ann");
  AddPlayer("Bob");
  WriteFile(PlayersFile(),
            "<Root CurrentState=\"0\"><State Name=\"Ann/>\"><TotalCoins>5</TotalCoins></State>"
            "<State Name=\"Bob\"/></Root>");
  Window->ChangeHighScoreState();
  const TSettingsCheck check = CheckSettingsText(ReadFile(PlayersFile()));
  EXPECT_TRUE(check.Whole()) << check.Problem;
  std::vector<std::string> names;
  for (const TSettingsRecord& record : check.WholeRecords) names.push_back(record.Name);
  EXPECT_EQ(names, (std::vector<std::string>{"Ann", "Bob"}));
  PlayersHolder->LoadFromFile(PlayersFile());
  for (const char* name : {"Ann", "Bob"}) {
    PlayersHolder->SelectStateByName(name);
    EXPECT_EQ(PlayersHolder->GetInteger("ShowInHighScores", -1), 0) << name;
  }
}

// Clear with no player and no Players.dat wrote an empty one, which the next start took for a
// damaged file: set aside as Players.dat.bad and the player told so.
TEST_F(HighScoreTableTest, WithNoPlayerTheTableWritesNoPlayersFile) {
  const struct {
    const char* Name;
    void (TZanGameEngine::*Step)();
  } cases[] = {{"Clear", &TZanGameEngine::ChangeHighScoreState}, {"Submit", &TZanGameEngine::SetHighScoresSubmit}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Start();
    ASSERT_EQ(PlayersHolder->States().GetTag(0), nullptr);
    (*Window.*c.Step)();
    EXPECT_EQ(ReadFile(PlayersFile()), "<missing>");
    Window.reset();
    Start();
    EXPECT_TRUE(Window->PendingNotices.empty());
    EXPECT_EQ(ReadFile(PlayersFile() + ".bad"), "<missing>");
    Window.reset();
  }
}

// A save of HighScores.dat that failed left the file as it was, and the next table shown read it
// back: scores just marked as sent were unsent again, and Clear started from the file's entries.
TEST_F(HighScoreTableTest, AfterAFailedSaveTheTableKeepsItsEntriesUntilASaveLands) {
  Start();
  AddFirstPlayer("Ann");
  const std::string before =
      "<High name=\"Zed\" Message=\"\" score=\"5\" Ultimate=\"0\" Caps=\"\" Id=\"2\" Submit=\"0\" />\r\n"
      "<High name=\"Old\" Message=\"\" score=\"9\" Ultimate=\"1\" Caps=\"\" Id=\"3\" Submit=\"0\" />\r\n";
  WriteFile(ScoresFile(), before);
  // The save's temporary file cannot be made where a folder of that name is.
  std::filesystem::create_directories(ScoresFile() + ".tmp");
  Window->MakeHighScores();
  SubmitAs(*Window, UnitsOf("Zed"), UnitsOf("gg"));
  ASSERT_EQ(ReadFile(ScoresFile()), before);
  const std::vector<std::string> held = {"Zed|gg|5|0|2|S", "Old||9|1|3|S"};
  Window->MakeHighScores();
  EXPECT_EQ(Describe(Window->HighScores), held);
  Window->ChangeHighScoreState();
  EXPECT_EQ(Describe(Window->HighScores), held);
  // A save that lands writes what was held, and the file is the table again.
  std::filesystem::remove(ScoresFile() + ".tmp");
  Window->SaveHighScore(ScoresFile());
  EXPECT_EQ(ReadFile(ScoresFile()),
            "<High name=\"Zed\" Message=\"gg\" score=\"5\" Ultimate=\"0\" Caps=\"\" Id=\"2\" Submit=\"1\" />\r\n"
            "<High name=\"Old\" Message=\"\" score=\"9\" Ultimate=\"1\" Caps=\"\" Id=\"3\" Submit=\"1\" />\r\n");
  WriteFile(ScoresFile(), before);
  Window->MakeHighScores();
  EXPECT_EQ(Describe(Window->HighScores), (std::vector<std::string>{"Zed||5|0|2|-", "Old||9|1|3|-"}));
}

// A line whose score, Ultimate or Id is not a whole number was dropped without a word, and the
// next save wrote the file again without it: what the line held was gone for good.
TEST_F(HighScoreTableTest, DroppedLinesAreLoggedOnceAndKeptAsideBeforeASaveLosesThem) {
  Start();
  const std::string good =
      "<High name=\"Ann\" Message=\"\" score=\"120\" Ultimate=\"0\" Caps=\"\" Id=\"7\" Submit=\"0\" />\r\n";
  const std::string before =
      good + "<High name=\"Bob\" Message=\"\" score=\"1e3\" Ultimate=\"0\" Caps=\"\" Id=\"8\" Submit=\"0\" />\r\n\r\ngarbage\r\n";
  WriteFile(ScoresFile(), before);
  LogCapture log;
  Window->MakeHighScores();
  Window->MakeHighScores();
  const std::string dropped = "TZanGameEngine.LoadHighScore (" + ScoresFile() + ") - line ";
  const std::string why = " dropped: its score, Ultimate or Id is not a whole number: ";
  const std::vector<std::string> expected = {
      dropped + "2" + why + "<High name=\"Bob\" Message=\"\" score=\"1e3\" Ultimate=\"0\" Caps=\"\" Id=\"8\" Submit=\"0\" />",
      dropped + "4" + why + "garbage"};
  std::vector<std::string> told;
  for (const std::string& line : log.Messages())
    if (line.rfind(dropped, 0) == 0) told.push_back(line);
  EXPECT_EQ(told, expected);

  Window->SaveHighScore(ScoresFile());
  EXPECT_EQ(ReadFile(ScoresFile() + ".bad"), before);
  EXPECT_EQ(ReadFile(ScoresFile()), good);
  EXPECT_EQ(Window->PendingNotices,
            std::vector<std::string>{"Some lines of the high scores could not be read, so they are not in the score "
                                     "tables. The file as it was is kept as HighScores.dat.bad in " +
                                     PrefDir(Content) + "."});
  // The file now reads whole: the next save sets nothing more aside.
  Window->SaveHighScore(ScoresFile());
  EXPECT_EQ(ReadFile(ScoresFile() + ".bad2"), "<missing>");
  EXPECT_EQ(Window->PendingNotices.size(), 1u);
}

// A file whose dropped lines cannot be kept aside is not written over: the save fails as one that
// cannot be written does, and the table keeps its entries in memory.
TEST_F(HighScoreTableTest, AFileWithDroppedLinesThatCannotBeSetAsideIsNotWrittenOver) {
  Start();
  const std::string before =
      "<High name=\"Ann\" Message=\"\" score=\"120\" Ultimate=\"0\" Caps=\"\" Id=\"7\" Submit=\"0\" />\r\n"
      "<High name=\"Bob\" Message=\"\" score=\"\" Ultimate=\"0\" Caps=\"\" Id=\"8\" Submit=\"0\" />\r\n";
  WriteFile(ScoresFile(), before);
  TakeEverySetAsideName(ScoresFile());
  Window->MakeHighScores();
  Window->HighScores[0].Submit = true;
  Window->SaveHighScore(ScoresFile());
  EXPECT_EQ(ReadFile(ScoresFile()), before);
  EXPECT_EQ(ReadFile(ScoresFile() + ".tmp"), "<missing>");
  ASSERT_TRUE(Window->HighScoresNotSaved.has_value());
  EXPECT_EQ(Describe(*Window->HighScoresNotSaved), std::vector<std::string>{"Ann||120|0|7|S"});
  ASSERT_EQ(Window->PendingNotices.size(), 1u);
  EXPECT_EQ(Window->PendingNotices[0].find("The high scores cannot be saved in " + PrefDir(Content) +
                                           " (lines the game cannot read could not be set aside)."),
            0u)
      << Window->PendingNotices[0];
}

// A kill between moving a HighScores.dat with dropped lines aside and moving the new table in
// left no HighScores.dat: the next table shown held none of its scores.
TEST_F(HighScoreTableTest, AKillWhileAFileWithDroppedLinesIsReplacedLeavesItWhole) {
  Start();
  const std::string before =
      "<High name=\"Ann\" Message=\"\" score=\"120\" Ultimate=\"0\" Caps=\"\" Id=\"7\" Submit=\"0\" />\r\n"
      "<High name=\"Bob\" Message=\"\" score=\"\" Ultimate=\"0\" Caps=\"\" Id=\"8\" Submit=\"0\" />\r\n";
  WriteFile(ScoresFile(), before);
  Window->MakeHighScores();
  {
    CutSaveAfter cut(plat::SaveStep::KeptAside);
    EXPECT_THROW(Window->SaveHighScore(ScoresFile()), SaveCutShort);
  }
  EXPECT_EQ(ReadFile(ScoresFile()), before);
  Window->MakeHighScores();
  EXPECT_EQ(Describe(Window->HighScores), std::vector<std::string>{"Ann||120|0|7|-"});
}

// What stands under path, as a file written over or replaced would show it changed: its kind,
// its number on the disk, its size and its time of change.
std::string Standing(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return "nothing";
  return std::to_string(info.st_mode & S_IFMT) + " " + std::to_string(info.st_ino) + " " +
         std::to_string(info.st_size) + " " + std::to_string(info.st_mtim.tv_sec) + "." +
         std::to_string(info.st_mtim.tv_nsec);
}

// A HighScores.dat that could not be read was taken for an empty table without a word, and the
// next save wrote the table over it: every score it held was lost.
TEST_F(HighScoreTableTest, AFileThatCannotBeReadIsToldOnceAndNeverWrittenOver) {
  struct Case {
    const char* Name;
    std::function<void(const std::string& path)> Make;
    std::string Cause;
  };
  std::vector<Case> cases = {
      // Reading the process's own memory from its start fails as a damaged disk does.
      {"a read error", [](const std::string& path) { std::filesystem::create_symlink("/proc/self/mem", path); },
       "Input/output error"},
      {"a folder under its name", [](const std::string& path) { std::filesystem::create_directories(path + "/x"); },
       "it is a folder"},
      {"no permission",
       [](const std::string& path) {
         WriteFile(path, "<High name=\"Ann\" score=\"1\" Ultimate=\"0\" Id=\"1\" />\r\n");
         std::filesystem::permissions(path, std::filesystem::perms::none);
       },
       "Permission denied"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Start();
    c.Make(ScoresFile());
    // The superuser reads any file unless its powers over files' rights are put aside.
    const UnprivilegedFileAccess asAnyUser;
    ASSERT_TRUE(asAnyUser.InForce());
    const std::string made = Standing(ScoresFile());
    LogCapture log;
    Window->MakeHighScores();
    EXPECT_TRUE(Window->HighScores.empty());
    Window->AddHighScore("New", "", 10, 0, 1, Window->HighScores, 0);
    Window->SaveHighScore(ScoresFile());
    Window->MakeHighScores();
    // The table keeps what the save should have written; the file stands as it was.
    EXPECT_EQ(Describe(Window->HighScores), std::vector<std::string>{"New||10|0|1|-"});
    EXPECT_EQ(Standing(ScoresFile()), made);
    EXPECT_FALSE(std::filesystem::exists(ScoresFile() + ".tmp"));
    const std::string logged = "TZanGameEngine.LoadHighScore (" + ScoresFile() + ") - it cannot be read (" + c.Cause +
                               "); the table leaves its entries out and nothing is saved over it in this run";
    const std::vector<std::string> messages = log.Messages();
    EXPECT_EQ(std::count(messages.begin(), messages.end(), logged), 1) << ::testing::PrintToString(messages);
    EXPECT_EQ(Window->PendingNotices,
              std::vector<std::string>{"Your high scores could not be read (" + c.Cause +
                                       "), so the score tables do not show them. The file is left as it is in " +
                                       PrefDir(Content) + " and nothing is saved over it in this run."});
    Window->FormDestroy();
    std::filesystem::remove_all(ScoresFile());
  }
}

// Submitting marks only the player whose name matches exactly, and gives the matching entry the
// typed comment. Two names that read alike are made no more, but a file may hold them from before.
TEST_F(HighScoreTableTest, SetHighScoresSubmitMarksExactlyTheNamedPlayers) {
  std::filesystem::create_directories(PrefDir(Content));
  WriteFile(PlayersFile(), "<Root CurrentState=\"1\"><State Name=\"Ann\"/><State Name=\"ann\"/></Root>");
  Start();
  Window->AddHighScore("Ann", "", 10, 0, 1, Window->HighScores, 0);
  Window->HighScores[0].FromPlayers = true;
  Window->AddHighScore("Zed", "", 5, 0, 2, Window->HighScores, 0);
  Window->AddHighScore("Zed", "", 4, 1, 2, Window->HighScores, 0);
  SubmitAs(*Window, UnitsOf("Zed"), UnitsOf("gg"));
  EXPECT_EQ(Describe(Window->HighScores), (std::vector<std::string>{"Ann||10|0|1|SP", "Zed|gg|5|0|2|S", "Zed||4|1|2|S"}));
  EXPECT_EQ(PlayersHolder->FindStateByIndex(PlayersHolder->Current), "ann");
  PlayersHolder->SelectStateByName("Ann");
  EXPECT_EQ(PlayersHolder->GetInteger("Submit", -1), 1);
  PlayersHolder->SelectStateByName("ann");
  EXPECT_EQ(PlayersHolder->GetInteger("Submit", -1), 0);
  EXPECT_NE(ReadFile(ScoresFile()).find("name=\"Zed\" Message=\"gg\""), std::string::npos);
}

// The comment went only to an entry of exactly the name the score was shared under, not to one
// kept from before under the same name in other letter case or blanks.
TEST_F(HighScoreTableTest, TheCommentGoesWithTheEntriesUnderTheNameSharedAsItReads) {
  Start();
  AddFirstPlayer("Ann");
  Window->AddHighScore("zed ", "", 5, 0, 2, Window->HighScores, 0);
  Window->AddHighScore("Zedd", "", 4, 0, 3, Window->HighScores, 0);
  SubmitAs(*Window, UnitsOf("Zed"), UnitsOf("gg"));
  EXPECT_EQ(Describe(Window->HighScores), (std::vector<std::string>{"zed |gg|5|0|2|S", "Zedd||4|0|3|S"}));
}

}  // namespace
