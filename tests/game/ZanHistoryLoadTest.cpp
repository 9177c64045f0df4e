#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/HistoryFixture.h"
#include "support/LogCapture.h"

namespace {

using History = HistoryFixture;

// A bad line ends the load where it stands: the two actions before it stay, and one error is told.
void ExpectTheLoadStopsAt(History& h, const std::string& line) {
  SCOPED_TRACE(line);
  LogCapture log;
  h.Player.Actions.clear();
  EXPECT_THROW(h.Load("TextPlace(Box, 1, 1, 1, 1, p.png)\nWait(5)\n" + line + "\nWait(7)\n"), EHistoryScriptError);
  ASSERT_EQ(h.Player.Actions.size(), 2u);
  EXPECT_EQ(h.Player.Actions[1].DelayAfter, 5);
  EXPECT_EQ(log.Log().ErrorsCount, 1);
}

TEST(TZanHistory, NextArgumentSplitsAtBracketsCommasAndColons) {
  struct Row {
    const char* Line;
    const char* Token;
    const char* Rest;
  } rows[] = {
      {"  name, 1)", "name", " 1)"},
      {"RS:Key, Box)", "RS", "Key, Box)"},
      {"a b ,c", "a b ", "c"},     // blanks inside or after a token stay
      {"\tx,", "\tx", ""},          // a tab is an ordinary character
      {"1000", "1000", "1000"},    // no separator: the line stays for the next argument
      {"", "", ""},
      {")", "", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Line);
    std::string line = row.Line;
    std::string token = "old";
    TZanHistory::NextArgument(line, token);
    EXPECT_EQ(token, row.Token);
    EXPECT_EQ(line, row.Rest);
  }
}

TEST_F(History, LinesBecomeActionsWithTheirFields) {
  LogCapture log;
  Load("// a comment: Show(Demo.png)\n"
       "\n"
       "HideText()\n"
       "Show(a/b.png, 1, 2)\n"
       "Show(Demo.png, 10, 20, 30)\n"
       "Hide(Demo.png)\n"
       "Move(Demo.png, *, *, 400, 300, 2000, 1)\n"
       "Move(Demo.png, , , 400, 300, 2000)\n"
       "Size(Demo.png, 1.0, 2.5, 1000)\n"
       "Alpha(Demo.png, 1, 0.25, 500)\n"
       "Wait(1000\n"
       "play(Thunder, 300)\n"
       "BringToFront(Demo.png)\n"
       "NewPicture(Copy.png, Demo.png)\n"
       "no command here\n");
  ASSERT_EQ(Player.Actions.size(), 11u);
  const std::vector<tAction>& a = Player.Actions;
  EXPECT_EQ(a[0].Code, 12);
  EXPECT_EQ(a[1].Code, 1);
  EXPECT_EQ(a[1].Name, "Demo.png");
  EXPECT_EQ((std::vector<int32_t>{a[1].X1, a[1].Y1, a[1].StartDelay}), (std::vector<int32_t>{10, 20, 30}));
  EXPECT_TRUE(a[1].ShowFlag);
  EXPECT_EQ(a[2].Code, 2);
  EXPECT_FALSE(a[2].ShowFlag);
  EXPECT_EQ((std::vector<int32_t>{a[3].X1, a[3].Y1, a[3].X2, a[3].Y2, a[3].Duration, a[3].MoveMode}),
            (std::vector<int32_t>{-1, -1, 400, 300, 2000, 1}));
  EXPECT_EQ((std::vector<int32_t>{a[4].X1, a[4].Y1, a[4].X2, a[4].Y2, a[4].Duration, a[4].MoveMode}),
            (std::vector<int32_t>{0, 0, 400, 300, 2000, 0}));
  EXPECT_EQ(a[5].Code, 6);
  EXPECT_EQ(a[5].ZoomTo, 2.5);
  EXPECT_EQ(a[6].Code, 7);
  EXPECT_EQ(a[6].AlphaTo, 0.25);
  EXPECT_EQ(a[7].Code, 8);
  EXPECT_EQ(a[7].DelayAfter, 1000);  // without its closing bracket
  EXPECT_EQ(a[8].Code, 10);
  EXPECT_EQ(a[8].Duration, 300);
  EXPECT_EQ(a[9].Code, 11);
  EXPECT_EQ(a[10].Code, 9);
  EXPECT_EQ(a[10].Name, "Copy.png");
  EXPECT_EQ(a[10].Picture, "Demo.png");
  for (size_t i = 0; i < a.size(); ++i)
    EXPECT_EQ(a[i].DelayAfter, a[i].Code == 8 ? 1000 : 0) << i;
  EXPECT_EQ(log.Log().ErrorsCount, 0);
}

// Text takes its box from the first TextPlace of its id before it; it waits 55 ms a UTF-16
// unit plus a second when its strings object exists while loading.
TEST_F(History, TextLinesTakeTheirPlaceAndReadingTime) {
  LogCapture log;
  Load("Text(RSDemo:Short, Early)\n"
       "TextPlace(Box, 10, 20, 300, 40, Back.png)\n"
       "TextPlace(Box, 1, 2, 3, 4, Other.png)\n"
       "TextPlace(Early, 5, 5, 5, 5, E.png)\n"
       "Text(RSDemo:Short, Box, *, *, *, 80)\n"
       "Text(RSDemo, Long, Box, 7, 8, 9, 10, *)\n"
       "Text(RSDemo, Missing, Box)\n"
       "Text(RSNone, Short, Box)\n");
  ASSERT_EQ(Player.Actions.size(), 8u);
  const std::vector<tAction>& a = Player.Actions;
  EXPECT_TRUE(log.Contains("not found WindowID Early"));
  EXPECT_EQ((std::vector<int32_t>{a[0].Code, a[0].X1, a[0].Width, a[0].DelayAfter}), (std::vector<int32_t>{3, 0, 0, 0}));
  EXPECT_EQ(a[0].Picture, "");
  struct Row {
    size_t Index;
    const char* Object;
    const char* Key;
    std::vector<int32_t> Box;
    const char* Picture;
    int32_t Delay;
  } rows[] = {
      {4, "RSDemo", "Short", {10, 20, 300, 80}, "Back.png", 2100},
      {5, "RSDemo", "Long", {7, 8, 9, 10}, "*", 3200},
      {6, "RSDemo", "Missing", {10, 20, 300, 40}, "Back.png", 1000},
      {7, "RSNone", "Short", {10, 20, 300, 40}, "Back.png", 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Index);
    const tAction& t = a[row.Index];
    EXPECT_EQ(t.Code, 3);
    EXPECT_EQ(t.StringsObject, row.Object);
    EXPECT_EQ(t.TextKey, row.Key);
    EXPECT_EQ((std::vector<int32_t>{t.X1, t.Y1, t.Width, t.Height}), row.Box);
    EXPECT_EQ(t.Picture, row.Picture);
    EXPECT_EQ(t.TextPlaceAction, 1);
    EXPECT_EQ(t.DelayAfter, row.Delay);
  }
}

// A number that does not convert stops the load at its line; the lines before it stay.
// A zoom of hundreds was taken as it stood: a small picture was blown up past the screen and
// a screenful of it rendered in every frame of the zoom.
TEST_F(History, AZoomPastSixteenTimesIsReadAsSixteen) {
  LogCapture log;
  Load("Size(Demo.png, 300, 0.5, 600)\nSize(Demo.png, 2, 1e9, 600)\nSize(Demo.png, 16, -1, 600)\n");
  ASSERT_EQ(Player.Actions.size(), 3u);
  const std::vector<tAction>& a = Player.Actions;
  EXPECT_EQ((std::vector<double>{a[0].ZoomFrom, a[0].ZoomTo, a[1].ZoomFrom, a[1].ZoomTo, a[2].ZoomFrom, a[2].ZoomTo}),
            (std::vector<double>{16, 0.5, 2, 16, 16, -1}));
  EXPECT_TRUE(log.Contains("TZanHistory Size(Demo.png) zoom 300 read as 16"));
  EXPECT_EQ(log.Log().WarningsCount, 2);
}

TEST_F(History, ABadNumberStopsTheLoadAtItsLine) {
  const char* bad[] = {"Wait()", "Wait(100 ,)", "Show(Demo.png, x)", "Show(Demo.png, *)", "Size(Demo.png, 1.0.0, 2)",
                       "Alpha(Demo.png, nan, 1, 5)", "Text(RSDemo:Short, Box, 1 2)"};
  for (const char* line : bad) ExpectTheLoadStopsAt(*this, line);
}

// A picture or text box placed or sized out of any screen's reach used to load, and the moves
// and the text box summed such places past 32 bits.
TEST_F(History, APlaceOutOfReachStopsTheLoadAtItsLine) {
  const char* far[] = {"Show(Demo.png, 2147483000, 1)",          "Hide(Demo.png, 1, -1048577)",
                       "TextPlace(Far, 1, 1, 4000000, 1, p.png)", "TextPlace(Far, -2147483648, 1, 1, 1, p.png)",
                       "Move(Demo.png, *, *, 2147483000, 0, 100)", "Move(Demo.png, 1048577, 0, 0, 0, 100)",
                       "Text(RSDemo:Short, Box, 1, 2, 2147483647)"};
  for (const char* line : far) ExpectTheLoadStopsAt(*this, line);
  // The edge of the reach is a place.
  Player.Actions.clear();
  Load("TextPlace(Box, 1048576, -1048576, 1048576, 1, p.png)\nMove(Demo.png, *, -1048576, 1048576, 0, 100)\n");
  ASSERT_EQ(Player.Actions.size(), 2u);
  EXPECT_EQ(Player.Actions[1].Y1, -1048576);
}

TEST_F(History, LinesMayEndInCrLfLfOrCr) {
  Load("Wait(1)\r\nWait(2)\nWait(3)\rWait(4)");
  ASSERT_EQ(Player.Actions.size(), 4u);
  EXPECT_EQ(Player.Actions[3].DelayAfter, 4);
}

// A missing script leaves its file name, so the story can still go on by it.
TEST_F(History, AMissingFileIsLoggedAndLeavesTheFileName) {
  LogCapture log;
  const std::string path = ExeDir + "History\\Gone\\Gone.txt";
  Player.LoadFromFile(path, false);
  EXPECT_TRUE(log.Contains("File " + path + " not Exist"));
  Player.LoadFromFile("C:\\Game\\History\\Gone\\Gone.txt", true);
  EXPECT_TRUE(log.Contains("TZanHistory.LoadFromFile (Gone.txt)  File not found in FileFolder"));
  EXPECT_EQ(Player.FileName, "Gone.txt");
  EXPECT_EQ(Player.Path, "C:\\Game\\History\\Gone\\Gone.txt");
  EXPECT_TRUE(Player.Actions.empty());
}

// The demo script from the packed file by its file name alone, and from its folder on disk;
// its effect template is loaded from the packed file while loading.
TEST_F(History, TheDemoScriptLoadsFromThePackedFileAndFromDisk) {
  for (const bool packed : {true, false}) {
    SCOPED_TRACE(packed);
    TZanHistory player;
    player.Attach(Game.Services, Shell);
    player.LoadFromFile(packed ? "X:\\elsewhere/Demo.txt" : ExeDir + "history\\demo\\DEMO.txt", packed);
    ASSERT_EQ(player.Actions.size(), 13u);
    std::vector<int32_t> codes;
    for (const tAction& action : player.Actions) codes.push_back(action.Code);
    EXPECT_EQ(codes, (std::vector<int32_t>{4, 1, 1, 5, 6, 7, 3, 8, 12, 10, 9, 11, 2}));
    EXPECT_EQ(player.Actions[6].DelayAfter, 2100);
    EXPECT_GE(Effects.GetEffectIndexByName("efDemo.xml"), 0);
  }
}

}  // namespace
