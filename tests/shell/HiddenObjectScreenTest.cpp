// A hidden-object screen played end to end in the running shell: the scene "t1" and its screen
// packed with the title's program folder, entered by a click on the transition, every object
// clicked, the completion window confirmed with a click on its OK, and the way back to play.
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/SFunctions.h"
#include "game/GameStates.h"
#include "game/MainGame.h"
#include "interface/ZanForm.h"
#include "interface/ZanInterfaceEngine.h"
#include "interface/ZanInterfaceObject.h"
#include "shell/MainUnit.h"
#include "shell/ZanGameEngine.h"
#include "support/EpisodeFixture.h"
#include "support/ShellHarness.h"
#include "support/TitleContent.h"

namespace {

struct Screen {
  const char* Name;
  const char* Id;  // the screen's scene
  const char* Kind;  // the transition's kind
  bool StayAfterWin;
};

void PrintTo(const Screen& screen, std::ostream* out) { *out << screen.Name; }

// The objects of a screen: count squares of 20 x 20, 40 pixels apart from (60, 60).
TPoint ObjectAt(int32_t k) { return {60 + k % 15 * 40, 60 + k / 15 * 40}; }

std::string Layers(int32_t count) {
  std::string xml = "<Scene><Layers><LayerSet Name=\"Hidden\">";
  for (int32_t k = 0; k < count; ++k)
    xml += "<Layer FileName=\"obj.png\" Left=\"" + std::to_string(ObjectAt(k).X) + "\" Top=\"" +
           std::to_string(ObjectAt(k).Y) + "\" Name=\"thing" + std::to_string(k) + "\"/>";
  return xml + "</LayerSet></Layers></Scene>";
}

std::string Pieces(int32_t count) {
  std::string xml = "<Scene><Layers><LayerSet PicturePanel=\"obj.png\" PosPanel=\"0,0\">";
  for (int32_t k = 0; k < count; ++k)
    xml += "<Piece FileName=\"obj.png\" PicturePanel=\"obj.png\" Pos=\"" + std::to_string(ObjectAt(k).X) + "," +
           std::to_string(ObjectAt(k).Y) + "\" PosPanel=\"0,0\"/>";
  return xml + "</LayerSet></Layers></Scene>";
}

std::string Label(const std::string& name, const std::string& parent, const std::string& extra = "") {
  return "<o c=\"TZanLabel\"><p n=\"Name\">" + name + "</p><p n=\"ParentName\">" + parent + "</p>" + extra + "</o>\n";
}

// The title's program folder with the game screen's panels, the completion window and the
// screen's files.
ShellHarnessOptions Options(const Screen& screen, int32_t objects) {
  ShellHarnessOptions options;
  options.Content = TitleContentOptions();
  std::string widgets = "<o c=\"TZanForm\"><p n=\"Name\">WHOComplete</p><p n=\"ParentName\">None</p>"
                        "<p n=\"Left\">200</p><p n=\"Top\">150</p><p n=\"Width\">400</p><p n=\"Height\">300</p></o>\n";
  for (const char* label : {"WHOComplete_LItem1", "WHOComplete_LItem2", "WHOComplete_LItem3", "WHOComplete_LItemsFound"})
    widgets += Label(label, "WHOComplete", "<p n=\"Width\">64</p><p n=\"Height\">64</p>");
  widgets += Label("WHOComplete_BOk", "WHOComplete",
                   "<p n=\"Left\">150</p><p n=\"Top\">220</p><p n=\"Width\">100</p><p n=\"Height\">40</p>"
                   "<p n=\"Visible\">True</p><p n=\"OnMouseUp\">ExecMethod Method=\"WHOComplete_BOk_MouseUp\";</p>");
  for (const char* form : {"WMessageWindow"})
    widgets += "<o c=\"TZanForm\"><p n=\"Name\">" + std::string(form) + "</p><p n=\"ParentName\">None</p></o>\n";
  for (const char* panel : {"WGame_TFTools_TFHOItems", "WGame_TFTools_TFHO2", "WGame_TFTools_TFItems"})
    widgets += Label(panel, "WGame");
  for (int32_t n = 1; n <= 13; ++n) widgets += Label("WGame_TFTools_TFHOItems_L" + std::to_string(n), "WGame_TFTools_TFHOItems");
  for (auto& [name, bytes] : options.Content.PackedFiles)
    if (name == "Gloamcrest.li") bytes.insert(bytes.rfind("</ZanInterface>"), widgets);

  const std::string target = screen.Id;
  const bool pieces = std::string(screen.Kind) == "HOPie";
  const std::string file = target + (pieces ? "_Pie.xml" : "_HO.xml");
  // Two things lie on each other in "t1" for the double clicks in play.
  const std::string t1 =
      "<Scene ID=\"t1\" Back=\"t1.jpg\"><Items><Item ItemsID=\"Item_Cup\" Picture=\"reward.png\" "
      "PictureOnPanel=\"reward.png\" PicturePos=\"300,300\"/><Item ItemsID=\"Item_Plate\" "
      "Picture=\"reward.png\" PictureOnPanel=\"reward.png\" PicturePos=\"300,300\"/></Items>"
      "<Perehods><Perehod ItemsID=\"t1-screen\" ZonesID=\"" +
      file + "\" SceneID=\"" + target + "\" StartMiniGame=\"" + screen.Kind + "\" Poligon1=\"" +
      EpisodeFixture::Square(600, 400, 100) + "\"/></Perehods></Scene>";
  const std::string scene =
      "<Scene ID=\"" + target + "\" Back=\"t1.jpg\" ShowAfterHOItems=\"Item_Reward;\" StayAfterWin=\"" +
      (screen.StayAfterWin ? "True" : "False") + "\"><Items><Item ItemsID=\"Item_Reward\" Picture=\"reward.png\" "
      "PictureOnPanel=\"reward.png\" PicturePos=\"700,500\" Visible=\"False\"/></Items><Perehods><Perehod "
      "ItemsID=\"screen-t1\" SceneID=\"t1\" Poligon1=\"" + EpisodeFixture::Square(700, 0, 90) + "\"/></Perehods></Scene>";
  options.Content.PackedFiles.insert(options.Content.PackedFiles.end(),
                                     {{"Level1_t1.xml", t1},
                                      {"Level1_" + target + ".xml", scene},
                                      {file, pieces ? Pieces(objects) : Layers(objects)},
                                      {"t1.jpg", EpisodeFixture::Background()},
                                      {"obj.png", EpisodeFixture::SolidPng(20, 20, 200, 60, 60)},
                                      {"reward.png", EpisodeFixture::SolidPng(16, 16, 60, 200, 60)}});
  return options;
}

class HiddenObjectScreen : public ::testing::TestWithParam<Screen> {
protected:
  HiddenObjectScreen() : Objects(std::string(GetParam().Id) == "s2_9" ? 20 : 3), Shell(Options(GetParam(), Objects)) {}

  std::string Top() {
    const TZanForm* top = Shell.Engine().InterfaceEngine->GetTopModal();
    return top != nullptr ? top->Name() : std::string();
  }

  bool RunUntil(const std::function<bool()>& done, int32_t limit = 400) {
    for (int32_t i = 0; i < limit && !done(); ++i) Shell.Frames(1);
    return done();
  }

  void ClickAt(TPoint at) {
    Shell.Move(at.X, at.Y);
    Shell.Click(at.X, at.Y);
  }

  // The screen entered by a click on its way in "t1".
  void EnterScreen() {
    ClickAt({650, 450});
    Shell.Frames(2);
    ASSERT_EQ(Game->State, game_state::MiniGame);
  }

  // A player's double click: its presses 100 ms apart, and 100 ms to the next gesture.
  void DoubleClickAt(TPoint at) {
    ClickAt(at);
    Shell.Frames(6, 17);
    Shell.SecondClick(at.X, at.Y);
    Shell.Frames(6, 17);
  }

  // A player, then the two scenes loaded as an episode loads them, and "t1" in play.
  void Arrange() {
    Shell.Focus();
    ASSERT_TRUE(RunUntil([&] { return Top() == "WYourName"; })) << Top();
    Shell.Engine().InterfaceEngine->SetObjectProperty("WYourName_EYourName", "Caption", "Ada");
    ASSERT_TRUE(Shell.Engine().CallHandler("WYourName_BOk_MouseUp"));
    for (const char* id : {"t1", GetParam().Id}) {
      Game->Scenes.emplace_back();
      Game->LoadSceneLevel(static_cast<int32_t>(Game->Scenes.size() - 1), std::string("Level1_") + id + ".xml",
                           Shell.Engine().ExeDir + "NoFolder/");
    }
    Game->IndexSceneEntries();
    Game->LoadAllScenesHO();
    Shell.Engine().InterfaceEngine->HideModalList();
    Shell.Engine().InterfaceEngine->ShowModal("WGame");
    Game->State = game_state::GamePlay;
    Game->ShowScene(0, false);
    Shell.Frames(70);  // past the hold-back of the run's first second
  }

  int32_t Objects;
  ShellHarness Shell;
};

}  // namespace

TEST_P(HiddenObjectScreen, IsPlayedToItsEndAndLeftByItsWindow) {
  Arrange();
  ASSERT_FALSE(HasFatalFailure());
  const int32_t screen = Game->GetSceneByID(GetParam().Id);
  EnterScreen();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(Game->CurrentScene, screen);
  for (int32_t k = 0; k < Objects; ++k) {
    ClickAt({ObjectAt(k).X + 10, ObjectAt(k).Y + 10});
    Shell.Frames(6, 17);  // 100 ms apart
  }
  EXPECT_TRUE(Game->ClickTimes.empty());
  ASSERT_TRUE(RunUntil([&] { return Top() == "WHOComplete"; })) << Top();
  const std::string players = Shell.PrefDir() + "Players.dat";
  std::filesystem::remove(players);
  ClickAt({200 + 150 + 50, 150 + 220 + 20});
  ASSERT_TRUE(RunUntil([&] { return Game->State == game_state::GamePlay && !Game->SceneChangeAt.IsSet(); }));
  Shell.Frames(10);

  EXPECT_NE(Top(), "WHOComplete");
  EXPECT_EQ(Game->CurrentScene, GetParam().StayAfterWin ? screen : 0);
  // "t1", with nothing left to do there, may be complete too.
  EXPECT_TRUE(IntegersContain(screen, Game->ScenesComplete));
  ASSERT_EQ(Game->Player.Items.size(), 1u);
  EXPECT_EQ(Game->Player.Items[0]->ItemsID, "Item_Reward");
  EXPECT_TRUE(std::filesystem::exists(players));
}

namespace {

using HiddenObjectScreenUnderAMessage = HiddenObjectScreen;
using HiddenObjectScreenDoubleClicks = HiddenObjectScreen;

}  // namespace

// A double click on the OK of a message over the search closed the message with its first click,
// and its second press, in the search then under the pointer, found the thing there or counted a
// miss towards the penalty. The second press finds nothing and misses nothing.
TEST_P(HiddenObjectScreenUnderAMessage, ADoubleClickOnTheMessagesOkFindsNothingUnderIt) {
  Arrange();
  ASSERT_FALSE(HasFatalFailure());
  EnterScreen();
  ASSERT_FALSE(HasFatalFailure());
  TZanInterfaceEngine& widgets = *Shell.Engine().InterfaceEngine;
  widgets.AddObject("WMessageWindow_BOk", "WMessageWindow", "TZanLabel");
  auto& ok = dynamic_cast<TZanInterfaceObject&>(*widgets.GetObjectByName("WMessageWindow_BOk"));
  ok.OnEvent[size_t(TZanEvent::MouseUp)] = "HideModal;";
  widgets.SetParents();
  auto& message = dynamic_cast<TZanForm&>(*widgets.GetObjectByName("WMessageWindow"));
  message.SetWidth(800);
  message.SetHeight(600);
  message.CollectChildren();
  // The OK lies over the first thing and over bare scene beside it.
  ok.SetLeft(ObjectAt(0).X - 30);
  ok.SetTop(ObjectAt(0).Y);
  ok.SetWidth(100);
  ok.SetHeight(20);
  ok.SetVisible(true);
  message.Refresh();
  for (const TPoint at :
       {TPoint{ObjectAt(0).X + 10, ObjectAt(0).Y + 10}, TPoint{ObjectAt(0).X - 20, ObjectAt(0).Y + 10}}) {
    SCOPED_TRACE(at.X);
    widgets.ShowModal("WMessageWindow");
    Shell.Frames(2);
    Shell.Move(at.X, at.Y);
    Shell.DoubleClick(at.X, at.Y);
    Shell.Frames(2);
    EXPECT_EQ(Top(), "WGame");
    EXPECT_FALSE(Game->Level.HOPictures[0].FlightStart.IsSet()) << "the thing under the OK was found";
    EXPECT_TRUE(Game->ClickTimes.empty()) << "a miss was counted";
  }
}

// The second press of a double click on a thing counted a miss, or found what lay under it: a
// player who double clicked each find reached the penalty, five misses within two seconds, with
// two real ones. In play it took the item under the one just taken. A double click on bare scene
// counts both presses, as ever.
TEST_P(HiddenObjectScreenDoubleClicks, ADoubleClickFindsOrTakesOneThingAndCountsNoMiss) {
  Arrange();
  ASSERT_FALSE(HasFatalFailure());
  DoubleClickAt({305, 305});
  std::vector<std::string> taken;
  for (const TLevelItem* item : Game->Player.Items) taken.push_back(item->ItemsID);
  EXPECT_EQ(taken, std::vector<std::string>{"Item_Cup"});

  EnterScreen();
  ASSERT_FALSE(HasFatalFailure());
  std::vector<TMiniGamePict>& things = Game->Level.HOPictures;
  ASSERT_EQ(things.size(), 3u);
  things[1].Left = things[0].Left, things[1].Top = things[0].Top;
  const TPoint bare{400, 350};
  DoubleClickAt({ObjectAt(0).X + 10, ObjectAt(0).Y + 10});
  DoubleClickAt({ObjectAt(2).X + 10, ObjectAt(2).Y + 10});
  DoubleClickAt(bare);
  ClickAt(bare);
  Shell.Frames(6, 17);
  ClickAt(bare);
  Shell.Frames(6, 17);
  EXPECT_TRUE(things[0].FlightStart.IsSet());
  EXPECT_FALSE(things[1].FlightStart.IsSet()) << "the thing under the one found was found too";
  EXPECT_TRUE(things[2].FlightStart.IsSet());
  EXPECT_EQ(Game->ClickTimes.size(), 4u);
  EXPECT_FALSE(Game->MousePenaltyEnd.IsSet());
  // The fifth miss within two seconds starts it.
  ClickAt(bare);
  EXPECT_TRUE(Game->MousePenaltyEnd.IsSet());
}

INSTANTIATE_TEST_SUITE_P(Screens, HiddenObjectScreenDoubleClicks,
                         ::testing::Values(Screen{"Objects", "t1_ho", "HO", false}),
                         [](const ::testing::TestParamInfo<Screen>& info) { return std::string(info.param.Name); });

INSTANTIATE_TEST_SUITE_P(Screens, HiddenObjectScreenUnderAMessage,
                         ::testing::Values(Screen{"Objects", "t1_ho", "HO", false}),
                         [](const ::testing::TestParamInfo<Screen>& info) { return std::string(info.param.Name); });

INSTANTIATE_TEST_SUITE_P(Screens, HiddenObjectScreen,
                         ::testing::Values(Screen{"Objects", "t1_ho", "HO", false},
                                           Screen{"ObjectsStaying", "t1_ho", "HO", true},
                                           Screen{"Pieces", "t1_pie", "HOPie", false},
                                           Screen{"CountScreen", "s2_9", "HO", false}),
                         [](const ::testing::TestParamInfo<Screen>& info) { return std::string(info.param.Name); });
