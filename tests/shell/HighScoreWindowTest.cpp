/*
 * Tests of the high score window driven through its handlers. The fixture writes HighScores.dat
 * lines, then opens the window from the title screen. Each test checks the grid rows, widget flags
 * and the table index, either after Clear, after a reply placed in the online score cache, or in a
 * full harness run where the service never answers. A grid row reads rank|name|score, and a
 * leading "*" marks the shaded background, which alternates from one entry to the next.
 */
#include "shell/ScoreWindowsFixture.h"
#include "support/ShellHarness.h"

namespace {

class HighScoreWindowTest : public ScoreWindowsTest {
protected:
  // The file is written before the title's button handler runs, so the window shows these lines.
  // Ann is the current player, with no coins yet.
  void OpenWithScores(const std::string& lines) {
    Start();
    AddFirstPlayer("Ann");
    WriteFile(ScoresFile(), lines);
    Call("WTitle_BHighScores_MouseUp");
  }
  // The table goes into the Ultimate attribute. Name and message are pasted in unescaped, so
  // callers pass text already escaped for the file.
  static std::string Line(const std::string& name, int32_t score, int32_t table, const std::string& message = "") {
    return "<High name=\"" + name + "\" Message=\"" + message + "\" score=\"" + std::to_string(score) +
           "\" Ultimate=\"" + std::to_string(table) + "\" Caps=\"\" Id=\"1\" Submit=\"0\" />\r\n";
  }
  // Ranks run from "from" to 13, and the star flips on each row. For example, from 3 with padFirst
  // true gives *3, 4, *5, and so on up to *13: eleven rows.
  static std::vector<std::string> Placeholders(int32_t from, bool padFirst) {
    std::vector<std::string> rows;
    for (int32_t rank = from; rank <= 13; ++rank, padFirst = !padFirst)
      rows.push_back((padFirst ? "*" : "") + std::to_string(rank) + "|----------------------|---------");
    return rows;
  }
};

// Cy is in table 3, so table 0 lists Ann above Bob by score and pads ranks 3 to 13.
TEST_F(HighScoreWindowTest, TwoEntriesGiveTwoRowsAndPlaceholdersThreeToThirteen) {
  OpenWithScores(Line("Ann", 300, 0) + Line("Bob", 200, 0) + Line("Cy", 900, 3));
  EXPECT_EQ(Top(), "WHighScores");
  EXPECT_EQ(Window->CurrentScoreTable, 0);
  EXPECT_TRUE(Flag("WHighScores_TFLocal", "Visible"));
  EXPECT_TRUE(Flag("WHighScores_TFStandartMode", "Visible"));
  EXPECT_TRUE(Flag("WHighScores_BClear", "Enabled"));
  EXPECT_TRUE(Flag("WHighScores_TFLocal_BSubmit", "Visible"));  // the player never submitted
  std::vector<std::string> expected = {"*1| Ann|300", "2| Bob|200"};
  for (const std::string& row : Placeholders(3, true)) expected.push_back(row);
  EXPECT_EQ(GridRows(), expected);
  // The grid is scrolled to its first row.
  EXPECT_EQ(Window->HighScoreGrid->Position(), 0);
}

// Tables run from 0 to 18. Left from 0 gives 18, and right from 18 gives 0. Only table 18 holds an
// entry here, and Clear is enabled only there.
TEST_F(HighScoreWindowTest, TheArrowsWrapAroundNineteenTables) {
  OpenWithScores(Line("Cy", 900, 18) + Line("Di", 50, 6));
  const std::pair<const char*, int32_t> presses[] = {
      {"WHighScores_BLeft_MouseUp", 18}, {"WHighScores_BRight_MouseUp", 0}, {"WHighScores_BLeft_MouseUp", 18},
      {"WHighScores_BLeft_MouseUp", 17}, {"WHighScores_BRight_MouseUp", 18}, {"WHighScores_BRight_MouseUp", 0}};
  for (const auto& [handler, table] : presses) {
    Call(handler);
    EXPECT_EQ(Window->CurrentScoreTable, table) << handler;
    EXPECT_EQ(Flag("WHighScores_BClear", "Enabled"), table == 18);
  }
  // The mode frame follows the table passed in: 0 shows the standard frame and 6 shows Ultimate6,
  // while 7 shows neither.
  for (int32_t table : {0, 6, 7}) {
    Window->FillHighScores(table, true, -1);
    EXPECT_EQ(Flag("WHighScores_TFStandartMode", "Visible"), table == 0);
    EXPECT_EQ(Flag("WHighScores_TFUltimate6", "Visible"), table == 6);
    EXPECT_FALSE(Flag("WHighScores_TFUltimate1", "Visible"));
  }
  // Table 7 has no entry, so its first row is a placeholder.
  EXPECT_EQ(GridRows().front(), "*1|----------------------|---------");
}

// The comment of a name shows below it in grey lines, with its entry's background; in the
// local view a message does too.
TEST_F(HighScoreWindowTest, CommentsShowAsGreyRowsUnderTheirEntry) {
  // The escaped small tag splits Ann's name: its inside becomes a grey row under her. Bob's
  // message gets a grey row as well.
  OpenWithScores(Line("Ann&lt;small&gt;well &amp; truly&lt;/small&gt;", 300, 0) + Line("Bob", 200, 0, "next time"));
  const std::vector<std::string> rows = GridRows();
  ASSERT_GE(rows.size(), 4u);
  EXPECT_EQ(rows[0], "*1| Ann|300");
  EXPECT_EQ(rows[1], "*| well & truly| (grey)");
  EXPECT_EQ(rows[2], "2| Bob|200");
  EXPECT_EQ(rows[3], "| next time| (grey)");
  // Comment rows count toward the thirteen rows, so rows 4 to 12 hold placeholder ranks 3 to 11.
  EXPECT_EQ(rows.size(), 13u);
  EXPECT_EQ(rows[4], "*3|----------------------|---------");
}

TEST_F(HighScoreWindowTest, ClearRemovesTheTableAndHidesThePlayers) {
  OpenWithScores(Line("Old", 300, 0) + Line("Other", 10, 2));
  // Ann's 70 saved coins join table 0 below Old's 300.
  PlayersHolder->SetInteger("TotalCoins", 70, -1);
  PlayersHolder->SaveToFile(PlayersFile());
  Window->FillHighScores(0, true, -1);
  EXPECT_EQ(GridRows()[1], "2| Ann|70");
  Call("WHighScores_BClear_MouseUp");
  EXPECT_EQ(Top(), "WClearHighScores");
  Call("WClearHighScores_BOk_MouseUp");
  EXPECT_EQ(GridRows(), Placeholders(1, true));
  EXPECT_FALSE(Flag("WHighScores_BClear", "Enabled"));
  // Only table 0's lines are removed; Other in table 2 stays in the file.
  EXPECT_EQ(ReadFile(ScoresFile()), Line("Other", 10, 2));
}

// A reply of the service (made here) lists the table and tells the player's place.
TEST_F(HighScoreWindowTest, AReplyFillsTheRanksAndThePlace) {
  OpenWithScores("");
  // The reply has a Scores/Mode element named 0, holding the current player and two Player rows.
  // The numeric character references come out as letters in the grid.
  auto reply = std::make_unique<TZanXMLTag>("reply");
  TZanXMLTag* mode = reply->AddTag("Scores", "")->AddTag("Mode", "");
  mode->AddAttribute("name", "0");
  TZanXMLTag* me = mode->AddTag("CurrentPlayer", "");
  me->AddAttribute("score", "2");
  me->AddAttribute("name", "Ann");
  for (const auto& [name, score] : {std::pair{"&#1045;&#1074;&#1072;", "900"}, std::pair{"Ann", "500"}}) {
    TZanXMLTag* player = mode->AddTag("Player", "");
    player->AddAttribute("name", name);
    player->AddAttribute("score", score);
    player->AddAttribute("id", "3");
  }
  OnlineScore->Tables[0][2] = std::move(reply);
  // The global frame and the This Month button are set as a click on them leaves them, before the
  // handler runs.
  Window->InterfaceEngine->SetObjectProperty("WHighScores_TFGlobal", "Visible", "True");
  Window->InterfaceEngine->SetObjectProperty("WHighScores_TFGlobal_RBThisMonth", "Checked", "True");
  Call("WHighScores_TFGlobal_RBThisMonth_MouseUp");
  // The CurrentPlayer score of 2 becomes Place 2, and the player's ScorePlace is one less: 1.
  EXPECT_EQ(OnlineScore->Place, 2);
  EXPECT_EQ(Game->Player.OnlineName, u"Ann");
  EXPECT_EQ(Game->Player.ScorePlace, 1);
  const std::vector<std::string> rows = GridRows();
  ASSERT_GE(rows.size(), 2u);
  EXPECT_EQ(rows[0], "*1| Ева|900");
  EXPECT_EQ(rows[1], "2| Ann|500");
  EXPECT_TRUE(Flag("WHighScores_TFGlobal_BFindMe", "Visible"));
  EXPECT_TRUE(Flag("WHighScores_TFGlobal_LPlaceCount", "Visible"));
  EXPECT_EQ(Caption("WHighScores_TFGlobal_LPlaceCount"), "2");
  // Find Me marks the row once; the grid keeps its linked slider's big step below it.
  RegisterTemplate("efOnHighscore.xml");
  Call("WHighScores_TFGlobal_BFindMe_MouseUp");
  const TZanParticleEffect* mark = Window->EffectLists->GetEffectFromList("efOnHighscore.xml", "HighScores");
  ASSERT_NE(mark, nullptr);
  // Row 1 is Ann's, the second of the two listed.
  EXPECT_EQ(Window->HighScoreGrid->Position(), 1);
}

// The service never answers: the connecting frame is drawn once, then the bad connection shows
// over thirteen placeholder rows, whether viewing or submitting.
TEST(HighScoreGlobalViewTest, TheGlobalViewAndTheSubmissionEndInTheBadConnectionFrame) {
  // The harness runs two frames before the name is entered. Confirming the name makes Ann the
  // player.
  ShellHarnessOptions options;
  options.Content = ScoreWindowsContentOptions();
  ShellHarness shell(options);
  shell.Focus();
  shell.Frames(2);
  TZanGameEngine& window = shell.Engine();
  window.InterfaceEngine->SetObjectProperty("WYourName_EYourName", "Caption", "Ann");
  ASSERT_TRUE(window.CallHandler("WYourName_BOk_MouseUp"));
  int32_t frames = 0;
  // Each draw of the title surface counts one frame, so the test can see the connecting frame was
  // drawn once.
  shell.SetHandler("_DrawMemorySurface_Title", [&frames] { ++frames; });
  // As the game's own window has it before any place is known.
  window.InterfaceEngine->SetObjectProperty("WHighScores_TFGlobal_LPlaceCount", "Visible", "True");
  // The second action first opens the comment window through Submit and types the comment.
  for (const char* action : {"WHighScores_TFLocal_BViewGlobal_MouseUp", "WPlayerComments_BOk_MouseUp"}) {
    SCOPED_TRACE(action);
    ASSERT_TRUE(window.CallHandler("WTitle_BHighScores_MouseUp"));
    // Both connection frames are hidden first, so the checks below see only what the action set.
    window.InterfaceEngine->SetObjectProperty("WHighScores_TFBadConnect", "Visible", "False");
    window.InterfaceEngine->SetObjectProperty("WHighScores_TFTryConnect", "Visible", "False");
    if (std::string(action) == "WPlayerComments_BOk_MouseUp") {
      ASSERT_TRUE(window.CallHandler("WHighScores_TFLocal_BSubmit_MouseUp"));
      window.InterfaceEngine->SetObjectProperty("WPlayerComments_Memo5", "Caption", "good game");
    }
    frames = 0;
    ASSERT_TRUE(window.CallHandler(action));
    EXPECT_EQ(frames, 1);
    const auto flag = [&window](const char* widget) {
      return VarToStr(window.InterfaceEngine->GetObjectValue(widget, "Visible")) == "True";
    };
    EXPECT_TRUE(flag("WHighScores_TFTryConnect"));
    EXPECT_TRUE(flag("WHighScores_TFBadConnect"));
    // No place is known: neither its words nor a lone number stay under the periods.
    for (const char* place : {"WHighScores_TFGlobal_BFindMe", "WHighScores_TFGlobal_LPlace", "WHighScores_TFGlobal_LPlaceCount"})
      EXPECT_FALSE(flag(place)) << place;
    EXPECT_TRUE(window.HighScores.empty());
    // Thirteen placeholder rows of three cells each.
    EXPECT_EQ(window.HighScoreGrid->Cells().size(), 13u * 3);
  }
  // The name and comment stay as submitted, and the window is back at table 0.
  EXPECT_EQ(Game->Player.ScoreName, u"Ann");
  EXPECT_EQ(Game->Player.ScoreComment, u"good game");
  EXPECT_EQ(window.CurrentScoreTable, 0);
}

}  // namespace
