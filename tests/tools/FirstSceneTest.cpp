// A new player's way from the program's start to the first scene on the content the build
// generated, through the windows as a player clicks them: every window, picture and sound the
// way needs is there, and the scene is on screen.
#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <cstdlib>
#include <set>

#include <gtest/gtest.h>

#include "content/Content.h"
#include "effects/ZanEffectLists.h"
#include "game/GameStates.h"
#include "game/MainGame.h"
#include "graphics/ZanSurfaceEngine.h"
#include "interface/ZanInterfaceEngine.h"
#include "interface/ZanInterfaceObject.h"
#include "shell/ZanGameEngine.h"
#include "support/EpisodePlayer.h"
#include "support/FrameGolden.h"
#include "support/TempDir.h"

namespace {

constexpr int32_t ScancodeEscape = 41;

class FirstScene : public ::testing::Test {
protected:
  FirstScene() : Player(GLOAM_GAME_FOLDER "/"), Shell(Player.Shell()) {}

  std::string TopWindow() { return Player.TopWindow(); }
  bool RunUntil(const std::function<bool()>& done, int32_t limit) { return Player.RunUntil(done, limit, "the goal"); }
  bool ReachWindow(const std::string& name) { return Player.ReachWindow(name); }
  void ClickWidget(const std::string& name) { Player.ClickWidget(name); }
  void ClickAt(TPoint at) { Player.ClickAt(at); }
  static std::vector<std::string> Problems() { return EpisodePlayer::Problems(); }
  static std::string CurrentSceneID() { return EpisodePlayer::CurrentSceneID(); }
  std::string Caption(const std::string& widget) { return Player.Caption(widget); }
  bool Visible(const std::string& widget) {
    const auto* object =
        dynamic_cast<const TZanInterfaceObject*>(Shell.Engine().InterfaceEngine->GetObjectByName(widget));
    return object != nullptr && object->Visible();
  }
  static const TLevelItem* Entry(const std::string& scene, const std::string& id) { return EpisodePlayer::Entry(scene, id); }

  // From the program's start through the name, Play and Casual to the first scene in play.
  void ReachFirstScene() {
    Player.NewPlayer("Ada");
    ASSERT_FALSE(HasFatalFailure());
    Player.PlayCasual();
  }

  // The first scene reached and the lantern in the grass clicked, left time to fly into the
  // inventory.
  void TakeTheLantern() {
    ReachFirstScene();
    ASSERT_FALSE(HasFatalFailure());
    Shell.Frames(60);
    Player.TakeTheLantern();
  }

  // The lantern taken and the gate passed: the jetty before the lantern hangs, and the tick its
  // nudge towards the boat falls due at.
  void ReachTheDarkJetty(plat::Tick& nudgeDue) {
    TakeTheLantern();
    ASSERT_FALSE(HasFatalFailure());
    Player.PassTheGate();
    ASSERT_FALSE(HasFatalFailure());
    const TLevelItem* hint = Entry("s0_2", "Hint_S0_2_Boat");
    ASSERT_NE(hint, nullptr);
    nudgeDue = Game->SceneEnterTime.At() + hint->HintTime;
  }
  // Ms from the clock's tick now to the tick given.
  int32_t MsTo(plat::Tick tick) { return plat::TimeSince(tick, plat::Tick(Shell.Clock().TickMs())); }

  // The lantern taken at the gate, the gate passed, the lantern hung on the jetty's hook from
  // the inventory.
  void HangTheLanternOnTheHook() {
    TakeTheLantern();
    ASSERT_FALSE(HasFatalFailure());
    Player.PassTheGate();
    ASSERT_FALSE(HasFatalFailure());
    Player.HangTheLantern();
  }

  // Through the lit boat into its search, past the tutorial's two messages.
  void EnterTheBoat() {
    HangTheLanternOnTheHook();
    ASSERT_FALSE(HasFatalFailure());
    Player.EnterTheBoat();
  }

  // The boat's search finished, back on the jetty, the panel opened with the boat's token and
  // clicked, which starts its puzzle.
  void OpenThePanel() {
    EnterTheBoat();
    ASSERT_FALSE(HasFatalFailure());
    Shell.Engine().InterfaceEngine->ShowModal("WHOComplete");
    ClickWidget("WHOComplete_BOk");
    ASSERT_TRUE(RunUntil([] { return CurrentSceneID() == "s0_2" && Game->State == game_state::GamePlay; }, 400));
    Shell.Frames(240);
    Player.TakeFromInventory("Item_S0_Token");
    ASSERT_FALSE(HasFatalFailure());
    Player.ClickEntry("s0_2", "Zone_S0_2_Panel");
    Shell.Frames(30);
    Player.ClickEntry("s0_2", "Pict_S0_Panel_open");
  }

  std::string ReadPlayers() const {
    std::ifstream file(Shell.PrefDir() + "Players.dat", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }

  EpisodePlayer Player;
  ShellHarness& Shell;
  TempDir Made;  // frames compared with golden pictures, kept until the test ends
};

}  // namespace

TEST_F(FirstScene, ANewPlayerReachesTheFirstSceneDrawnWithNothingMissing) {
  ReachFirstScene();
  ASSERT_FALSE(HasFatalFailure());
  Shell.Frames(120);

  EXPECT_EQ(Game->Scenes[static_cast<size_t>(Game->CurrentScene)].ID, "s0_1");
  EXPECT_EQ(TopWindow(), "WGame");
  std::vector<uint8_t> rgb;
  int32_t width = 0, height = 0;
  ASSERT_TRUE(Shell.PresentedFrame(rgb, width, height));
  EXPECT_EQ(width, 800);
  std::set<uint32_t> colours;
  for (size_t i = 0; i + 2 < rgb.size(); i += 3 * 97) colours.insert(rgb[i] << 16 | rgb[i + 1] << 8 | rgb[i + 2]);
  EXPECT_GT(colours.size(), 50u) << "the frame is nearly blank";
  EXPECT_TRUE(Problems().empty()) << ::testing::PrintToString(Problems());
  if (const char* out = std::getenv("GLOAM_FRAME_OUT")) Shell.SavePresentedFrame(out);
}

// The lantern in the grass: a click takes it, it flies into the inventory, and the panel shows
// it there once the pointer goes down to the panel.
TEST_F(FirstScene, TheLanternTakenLiesInTheInventory) {
  ReachFirstScene();
  ASSERT_FALSE(HasFatalFailure());
  Shell.Frames(60);
  Player.ClickEntry("s0_1", "Item_S0_Lantern");
  Shell.Frames(150);
  ASSERT_EQ(Game->Player.Items.size(), 1u);
  EXPECT_EQ(Game->Player.Items[0]->ItemsID, "Item_S0_Lantern");
  Shell.Move(400, 596);
  Shell.Frames(60);
  EXPECT_EQ(Game->PanelY, Game->PanelOpenTop);
  EXPECT_TRUE(Problems().empty()) << ::testing::PrintToString(Problems());
  if (const char* out = std::getenv("GLOAM_FRAME_OUT")) Shell.SavePresentedFrame(std::string(out) + ".lantern.png");
}

// A lone thing taken (a group head with no parts) landed off the panel: its slot stayed empty
// until the progress was next loaded.
TEST_F(FirstScene, TheLanternTakenIsDrawnInItsSlot) {
  TakeTheLantern();
  ASSERT_FALSE(HasFatalFailure());
  Shell.Move(400, 596);
  Shell.Frames(60);
  const TLevelItem* lantern = Entry("s0_1", "Item_S0_Lantern");
  ASSERT_NE(lantern, nullptr);
  const TZanSurface* picture = Shell.Engine().SurfaceEngine->FindSurface(lantern->PictureOnPanel);
  ASSERT_TRUE(picture != nullptr && picture->HasAlpha()) << lantern->PictureOnPanel;
  std::vector<uint8_t> rgb;
  int32_t width = 0, height = 0;
  ASSERT_TRUE(Shell.PresentedFrame(rgb, width, height));
  // The picture's opaque pixels, each where the panel shows it, in its own colour.
  int32_t opaque = 0, shown = 0;
  for (int32_t y = 0; y < picture->Height; ++y)
    for (int32_t x = 0; x < picture->Width; ++x) {
      const size_t at = size_t(y) * size_t(picture->RowBytes()) + size_t(x) * 3;
      const int32_t fx = lantern->PicturePos.X + x, fy = lantern->PicturePos.Y + y;
      if (picture->Alpha[at] < 250 || fx < 0 || fy < 0 || fx >= width || fy >= height) continue;
      ++opaque;
      const size_t on = (size_t(fy) * size_t(width) + size_t(fx)) * 3;
      bool same = true;
      for (size_t c = 0; c < 3; ++c) same = same && std::abs(int32_t(rgb[on + c]) - int32_t(picture->Pixels[at + c])) <= 8;
      shown += same ? 1 : 0;
    }
  ASSERT_GT(opaque, 100);
  EXPECT_GT(shown, opaque * 9 / 10) << shown << " of " << opaque << " pixels of the lantern are on the panel at "
                                    << lantern->PicturePos.X << "," << lantern->PicturePos.Y;
}

// The prologue's way: the lantern taken at the gate, the gate passed, the lantern hung on the
// jetty's hook from the inventory; what changed is saved with the player.
TEST_F(FirstScene, TheLanternHungOnTheHookLightsTheJetty) {
  HangTheLanternOnTheHook();
  ASSERT_FALSE(HasFatalFailure());
  TLevelItem* lit = nullptr;
  Game->GetItemInSceneByID("s0_2", "Pict_S0_2_LanternLit", lit, 0);
  ASSERT_NE(lit, nullptr);
  EXPECT_EQ(lit->Visible, 1);
  EXPECT_EQ(Game->ItemInHand, nullptr);
  const std::string saved = ReadPlayers();
  EXPECT_NE(saved.find("Pict_S0_2_LanternLit;1"), std::string::npos);
  EXPECT_TRUE(Problems().empty()) << ::testing::PrintToString(Problems());
  if (const char* out = std::getenv("GLOAM_FRAME_OUT")) Shell.SavePresentedFrame(std::string(out) + ".jetty.png");
}

// The boat before the lantern lit it took a click in silence: nothing said what it needed.
TEST_F(FirstScene, TheDarkBoatSaysWhatItNeeds) {
  TakeTheLantern();
  ASSERT_FALSE(HasFatalFailure());
  Player.PassTheGate();
  ASSERT_FALSE(HasFatalFailure());
  Shell.Frames(200);  // past the jetty's own captions
  ASSERT_FALSE(Visible("WGame_TFTopHint"));
  ClickAt({600, 420});
  EXPECT_EQ(CurrentSceneID(), "s0_2");
  EXPECT_TRUE(Visible("WGame_TFTopHint"));
  EXPECT_NE(Caption("WGame_Dialog1Top").find("dark"), std::string::npos) << Caption("WGame_Dialog1Top");
  Shell.Frames(300);
  Player.HangTheLantern();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_NE(Entry("s0_2", "Pict_S0_2_DarkBoat"), nullptr);
  EXPECT_EQ(Entry("s0_2", "Pict_S0_2_DarkBoat")->Visible, 0);
}

// The lit boat opens its search: the tutorial's two messages, then the names of the boat's
// things on the goal panel, the pair of shells counted on one label.
TEST_F(FirstScene, TheLitBoatOpensItsSearchWithTheTutorial) {
  HangTheLanternOnTheHook();
  ASSERT_FALSE(HasFatalFailure());
  TLevelItem* boat = nullptr;
  Game->GetItemInSceneByID("s0_2", "s0_2-s0_2_1", boat, 0);
  ASSERT_NE(boat, nullptr);
  EXPECT_EQ(boat->Visible, 1);
  ClickAt({600, 420});
  ASSERT_TRUE(RunUntil([] { return CurrentSceneID() == "s0_2_1"; }, 300)) << CurrentSceneID();
  EXPECT_EQ(Game->State, game_state::MiniGame);
  ASSERT_TRUE(ReachWindow("WMessageWindow"));
  const std::string hint1 = Caption("WMessageWindow_LText");
  EXPECT_NE(hint1.find("hidden"), std::string::npos) << hint1;
  if (const char* out = std::getenv("GLOAM_FRAME_OUT")) Shell.SavePresentedFrame(std::string(out) + ".boat.png");
  Shell.Frames(50);  // past the fade from the jetty
  ExpectSurfaceGolden(*Shell.Engine().SurfaceEngine, "MemorySurface", "boat_search_entry.png", Made);
  ClickWidget("WMessageWindow_BOK");
  EXPECT_EQ(TopWindow(), "WMessageWindow");
  EXPECT_EQ(Game->MessageKey, "Hint1");
  EXPECT_NE(Caption("WMessageWindow_LText"), hint1);
  ClickWidget("WMessageWindow_BOK");
  EXPECT_EQ(TopWindow(), "WGame");
  Shell.Frames(30);

  // Eleven labels for twelve things: every thing's name is shown, the shells once.
  std::vector<std::string> goals;
  for (int n = 1; n <= 13; ++n) {
    const std::string caption = Caption("WGame_TFTools_TFHOItems_L" + std::to_string(n));
    if (!caption.empty()) goals.push_back(caption);
  }
  EXPECT_EQ(goals.size(), 11u) << ::testing::PrintToString(goals);
  // Every name starts with a capital, the two shells' too, which only one shell's name got.
  EXPECT_NE(std::find(goals.begin(), goals.end(), "Two shells"), goals.end()) << ::testing::PrintToString(goals);
  EXPECT_NE(std::find(goals.begin(), goals.end(), "Feather"), goals.end()) << ::testing::PrintToString(goals);
  // Translated names: the packed words table's, and the one the table beside the program overrides.
  EXPECT_NE(std::find(goals.begin(), goals.end(), "Ship's bell"), goals.end()) << ::testing::PrintToString(goals);
  EXPECT_NE(std::find(goals.begin(), goals.end(), "Silver thimble"), goals.end()) << ::testing::PrintToString(goals);
  EXPECT_TRUE(Problems().empty()) << ::testing::PrintToString(Problems());
  if (const char* out = std::getenv("GLOAM_FRAME_OUT")) Shell.SavePresentedFrame(std::string(out) + ".search.png");
}

// The jetty's nudge towards the boat fell due while the book the player had just opened was on
// its way, showed for the moment before the book covered it, and never came back.
TEST_F(FirstScene, TheJettysHintDueUnderTheBookShowsOnceTheBookCloses) {
  plat::Tick due;
  ReachTheDarkJetty(due);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(RunUntil([&] { return MsTo(due) < 300; }, 2000));
  ASSERT_FALSE(Visible("WGame_Dialog1"));
  ClickWidget("WGame_BBook");
  ASSERT_TRUE(ReachWindow("WBook"));
  Shell.Frames(int32_t(10000 / ShellHarness::FrameMs));  // read well past the hint's time
  ClickWidget("WBook_BClose");
  ASSERT_EQ(TopWindow(), "WGame");
  EXPECT_TRUE(RunUntil([this] { return Visible("WGame_Dialog1"); }, 60)) << "the hint never shows";
  EXPECT_EQ(Caption("WGame_Dialog1"), "{Center}Something glints in the rowboat. Take a closer look.{/Center}");
  Shell.Frames(int32_t(3000 / ShellHarness::FrameMs));
  EXPECT_TRUE(Visible("WGame_Dialog1")) << "the hint runs its time after the book";
}

// The dark boat pressed some 16 s after arriving put its words across the top; the jetty's nudge
// towards the boat, due at 20 s, cleared their times as it showed, and the strip stayed for good.
TEST_F(FirstScene, TheDarkBoatsWordsGoAtTheirTimeWhenTheJettysHintComesOverThem) {
  plat::Tick due;
  ReachTheDarkJetty(due);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(RunUntil([&] { return MsTo(due) < 4000; }, 2000));
  ClickAt({600, 420});
  ASSERT_TRUE(Visible("WGame_TFTopHint"));
  ASSERT_NE(Caption("WGame_Dialog1Top").find("Too dark"), std::string::npos) << Caption("WGame_Dialog1Top");
  const plat::Tick end = Game->TopHintShownAt.At() + Game->TopHintDuration;
  ASSERT_TRUE(RunUntil([this] { return Visible("WGame_Dialog1"); }, 400)) << "the hint never shows";
  ASSERT_TRUE(Visible("WGame_TFTopHint")) << "the hint came while the boat's words showed";
  EXPECT_TRUE(RunUntil([this] { return !Visible("WGame_TFTopHint"); }, 400)) << "the boat's words stay for good";
  EXPECT_GE(MsTo(end), -int32_t(2 * ShellHarness::FrameMs)) << "gone at their own time";
  EXPECT_TRUE(Visible("WGame_Dialog1")) << "the hint keeps its own time";
}

// The empty hook's words, held under the book, came back as Escape closed it: drawn over the book
// as it still shrank back to its button.
TEST_F(FirstScene, TheHooksWordsComeBackOnceTheBookHasShrunkAway) {
  TakeTheLantern();
  ASSERT_FALSE(HasFatalFailure());
  Player.PassTheGate();
  ASSERT_FALSE(HasFatalFailure());
  Player.ClickEntry("s0_2", "Zone_S0_2_Hook");
  ASSERT_TRUE(Visible("WGame_TFTopHint"));
  const std::string words = Caption("WGame_Dialog1Top");
  ClickWidget("WGame_BBook");
  ASSERT_TRUE(ReachWindow("WBook"));
  Shell.Frames(30);
  Player.Key(ScancodeEscape);
  ASSERT_EQ(TopWindow(), "WGame");
  ASSERT_NE(Shell.Engine().EffectLists->GetEffectFromList("efPanelCloseBook.xml", "Book"), nullptr);
  int32_t leaving = 0;
  while (Shell.Engine().EffectLists->GetEffectFromList("efPanelCloseBook.xml", "Book") != nullptr && leaving < 120) {
    EXPECT_FALSE(Visible("WGame_TFTopHint")) << "over the book " << leaving << " frames into its leave";
    Shell.Frames(1);
    ++leaving;
  }
  EXPECT_GT(leaving, 10) << "the book shrinks back over some frames";
  EXPECT_TRUE(RunUntil([this] { return Visible("WGame_TFTopHint"); }, 3)) << "back once the book has gone";
  EXPECT_EQ(Caption("WGame_Dialog1Top"), words);
}

namespace {

// A window over the jetty while its nudge towards the boat shows: how it opens, its name, how it
// closes.
struct TCover {
  const char* Name;
  std::function<void(EpisodePlayer&)> Open;
  const char* Window;
  std::function<void(EpisodePlayer&)> Close;
};

const TCover Covers[] = {
    {"TheBook", [](EpisodePlayer& p) { p.ClickWidget("WGame_BBook"); }, "WBook",
     [](EpisodePlayer& p) { p.ClickWidget("WBook_BClose"); }},
    {"ThePauseByEscape", [](EpisodePlayer& p) { p.Key(ScancodeEscape); }, "WGameMenu",
     [](EpisodePlayer& p) { p.Key(ScancodeEscape); }},
    {"ThePauseByTheMenuButton", [](EpisodePlayer& p) { p.ClickWidget("WGame_BMenu"); }, "WGameMenu",
     [](EpisodePlayer& p) { p.ClickWidget("WGameMenu_BResume"); }},
    {"ThePauseByTheFocusLost",
     [](EpisodePlayer& p) {
       p.Shell().Blur();
       p.Shell().Focus();
     },
     "WGameMenu", [](EpisodePlayer& p) { p.ClickWidget("WGameMenu_BResume"); }},
};

void PrintTo(const TCover& cover, std::ostream* out) { *out << cover.Name; }

class CoveredHint : public FirstScene, public ::testing::WithParamInterface<TCover> {};

}  // namespace

// The jetty's nudge towards the boat, showing when the player opened the book or paused, went
// for good: the window put it away and its time was spent as it showed; the pause ran its time too.
TEST_P(CoveredHint, ComesBackForTheTimeItHadLeftOncePlayIsBack) {
  const TCover& cover = GetParam();
  const std::string hintText = "{Center}Something glints in the rowboat. Take a closer look.{/Center}";
  TakeTheLantern();
  ASSERT_FALSE(HasFatalFailure());
  Player.PassTheGate();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(RunUntil([&] { return Visible("WGame_Dialog1"); }, 2000)) << "the hint never shows";
  ASSERT_EQ(Caption("WGame_Dialog1"), hintText);
  Shell.Frames(int32_t(1000 / ShellHarness::FrameMs));
  const int32_t left = plat::TimeSince(Game->HintBubbleEnd.At(), Shell.Engine().FrameTime());  // ms to go
  ASSERT_GT(left, 4000);
  cover.Open(Player);
  ASSERT_TRUE(ReachWindow(cover.Window));
  Shell.Frames(int32_t(10000 / ShellHarness::FrameMs));  // longer than the hint's whole time
  cover.Close(Player);
  ASSERT_TRUE(ReachWindow("WGame"));
  // The book shrinks back to its button before play is in sight again.
  ASSERT_TRUE(RunUntil([this] { return Visible("WGame_Dialog1"); }, 60)) << "the hint not back";
  Shell.Frames((left - 500) / int32_t(ShellHarness::FrameMs));
  EXPECT_TRUE(Visible("WGame_Dialog1")) << "the hint has the time it had left once play is back";
  EXPECT_EQ(Caption("WGame_Dialog1"), hintText);
  Shell.Frames(int32_t(1000 / ShellHarness::FrameMs));
  EXPECT_FALSE(Visible("WGame_Dialog1")) << "and no more";
}

INSTANTIATE_TEST_SUITE_P(FirstScene, CoveredHint, ::testing::ValuesIn(Covers),
                         [](const ::testing::TestParamInfo<TCover>& info) { return std::string(info.param.Name); });

// The boat's things still to find.
size_t ThingsLeftInTheSearch() {
  return size_t(std::count_if(Game->Level.HOPictures.begin(), Game->Level.HOPictures.end(), [](const TMiniGamePict& layer) {
    return layer.SceneIndex == Game->CurrentScene && !layer.FlightStart.IsSet();
  }));
}

// Inside the boat's search the main-menu question promised "Your progress is kept", and after
// Leave and Play every thing found was back to find.
TEST_F(FirstScene, TheMainMenuQuestionInTheBoatsSearchSaysTruthfullyWhatIsKept) {
  EnterTheBoat();
  ASSERT_FALSE(HasFatalFailure());
  const size_t things = ThingsLeftInTheSearch();
  std::vector<const TMiniGamePict*> firstTwo;
  for (const TMiniGamePict& layer : Game->Level.HOPictures)
    if (layer.SceneIndex == Game->CurrentScene && firstTwo.size() < 2) firstTwo.push_back(&layer);
  for (const TMiniGamePict* layer : firstTwo) Player.Find(*layer);
  ASSERT_EQ(ThingsLeftInTheSearch(), things - 2);
  ClickWidget("WGame_BMenu");
  ASSERT_TRUE(ReachWindow("WGameMenu"));
  ClickWidget("WGameMenu_BAbortLevel");
  ASSERT_TRUE(ReachWindow("WExitToMainMenu"));
  EXPECT_EQ(Caption("WExitToMainMenu_LText"),
            "Return to the main menu? Your journey is kept up to this search, but not what you found in it: the "
            "search starts afresh.");
  if (const char* out = std::getenv("GLOAM_FRAME_OUT")) Shell.SavePresentedFrame(std::string(out) + ".question.png");

  ClickWidget("WExitToMainMenu_BExit");
  ASSERT_TRUE(ReachWindow("WTitle"));
  ClickWidget("WTitle_BPlay");
  ASSERT_TRUE(RunUntil([] { return Game->State == game_state::GamePlay && CurrentSceneID() == "s0_2"; }, 600))
      << "the journey kept up to the search";
  Shell.Frames(60);
  Player.ClickEntry("s0_2", "s0_2-s0_2_1");
  ASSERT_TRUE(RunUntil([] { return Game->State == game_state::MiniGame && CurrentSceneID() == "s0_2_1"; }, 300));
  EXPECT_EQ(ThingsLeftInTheSearch(), things) << "the search afresh";
}

// The hint's stars in any effect list: the flight and the burst where it lands.
std::vector<std::string> HintStarsShown(const TZanGameEngine& engine) {
  std::vector<std::string> shown;
  for (const TEffectList& list : engine.EffectLists->EffectLists)
    for (const std::string& name : engine.EffectLists->GetEffectsInList(list.Name))
      if (name.starts_with("Hint") || name.starts_with("_Hint")) shown.push_back(list.Name + "/" + name);
  return shown;
}

// A hint's star stayed where it landed, twinkling for good, and was drawn over the window that
// ends the search.
TEST_F(FirstScene, AHintsStarsAreGoneSoonAfterTheyLand) {
  EnterTheBoat();
  ASSERT_FALSE(HasFatalFailure());
  ClickWidget("WGame_BHint");
  Shell.Frames(30);
  EXPECT_FALSE(HintStarsShown(Shell.Engine()).empty()) << "no hint given";
  Shell.Frames(int32_t(3000 / ShellHarness::FrameMs));
  EXPECT_TRUE(HintStarsShown(Shell.Engine()).empty()) << ::testing::PrintToString(HintStarsShown(Shell.Engine()));
}

// The glasses' button hangs in the top middle the game keeps clear for it: a player's click
// there puts them on, with the lesson the boat gives the first time; the cross at the top right
// takes them off again and the button comes back.
TEST_F(FirstScene, TheGlassesGoOnFromTheButtonAtTheTopAndOffFromTheCross) {
  EnterTheBoat();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_TRUE(Visible("WGame_TFGlassesSmall"));
  EXPECT_TRUE(Game->GlassesRect.Left >= 319 && Game->GlassesRect.Right <= 480 && Game->GlassesRect.Top >= 0 &&
              Game->GlassesRect.Bottom <= 50);
  ClickAt({400, 25});
  EXPECT_EQ(Game->HONextMode, 1);
  ASSERT_TRUE(ReachWindow("WMessageWindow"));
  EXPECT_NE(Caption("WMessageWindow_LText").find("glasses"), std::string::npos);
  ClickWidget("WMessageWindow_BOK");
  ClickWidget("WMessageWindow_BOK");
  ASSERT_TRUE(RunUntil([] { return Game->HOMode == 1 && !Game->GlassesSwitchEnd.IsSet(); }, 200));
  EXPECT_FALSE(Visible("WGame_TFGlassesSmall"));
  ClickWidget("WGame_TFGlasses_BClose");
  ASSERT_TRUE(RunUntil([] { return Game->HOMode == 0 && !Game->GlassesSwitchEnd.IsSet(); }, 200));
  EXPECT_TRUE(Visible("WGame_TFGlassesSmall"));
  EXPECT_TRUE(Problems().empty()) << ::testing::PrintToString(Problems());
}

// The search's end (its window opened as a finished search opens it) gives the boat's token and
// goes back to the jetty; the token set into the stone panel opens it, the open panel lays out
// its grid puzzle, and the puzzle solved raises the bridge to the far shore, whose entry closes
// the way behind and arms the prologue's second scene.
TEST_F(FirstScene, TheBoatsTokenOpensThePanelWhosePuzzleLeadsToTheFarShore) {
  EnterTheBoat();
  ASSERT_FALSE(HasFatalFailure());
  Shell.Engine().InterfaceEngine->ShowModal("WHOComplete");
  ClickWidget("WHOComplete_BOk");
  ASSERT_TRUE(RunUntil([] { return CurrentSceneID() == "s0_2" && Game->State == game_state::GamePlay; }, 400))
      << CurrentSceneID();
  Shell.Frames(240);

  Player.TakeFromInventory("Item_S0_Token");
  ASSERT_FALSE(HasFatalFailure());
  ClickAt({static_cast<int32_t>(JettyPanelCentre.X), static_cast<int32_t>(JettyPanelCentre.Y)});
  Shell.Frames(30);
  ASSERT_NE(Entry("s0_2", "Pict_S0_Panel_open"), nullptr);
  EXPECT_EQ(Entry("s0_2", "Pict_S0_Panel_open")->Visible, 1);
  EXPECT_EQ(Entry("s0_2", "Pict_S0_Panel")->Visible, 0);
  EXPECT_EQ(Game->ItemInHand, nullptr);

  // The shuffled puzzle as it lies in the panel, cut when the episode started.
  ExpectSurfaceGolden(*Shell.Engine().SurfaceEngine, "Puzzle2Pict", "jetty_puzzle_panel.png", Made);
  ClickAt({static_cast<int32_t>(JettyPanelCentre.X), static_cast<int32_t>(JettyPanelCentre.Y)});
  ASSERT_TRUE(RunUntil([] { return Game->State == game_state::Puzzle2; }, 200));
  Shell.Frames(60);
  if (const char* out = std::getenv("GLOAM_FRAME_OUT")) Shell.SavePresentedFrame(std::string(out) + ".puzzle.png");

  // Solved as the Skip button solves it.
  Game->CompletePuzzle2();
  Shell.Frames(300);
  const TLevelItem* wayOn = Entry("s0_2", "s0_2-s0_3");
  ASSERT_NE(wayOn, nullptr);
  EXPECT_EQ(wayOn->Visible, 1);
  EXPECT_EQ(wayOn->Enable, 1);
  if (const char* out = std::getenv("GLOAM_FRAME_OUT")) Shell.SavePresentedFrame(std::string(out) + ".bridge.png");
  ClickAt({static_cast<int32_t>(JettyWayOn.X), static_cast<int32_t>(JettyWayOn.Y)});
  ASSERT_TRUE(RunUntil([] { return CurrentSceneID() == "s0_3"; }, 300)) << CurrentSceneID();
  EXPECT_EQ(Game->PendingHistory, "Prolog2");
  Shell.Frames(60);
  EXPECT_NE(Shell.Engine().EffectLists->GetEffectFromList("efs0_3_CloseDoor.xml", "Game1_s0_3"), nullptr);
  EXPECT_TRUE(Problems().empty()) << ::testing::PrintToString(Problems());
  if (const char* out = std::getenv("GLOAM_FRAME_OUT")) Shell.SavePresentedFrame(std::string(out) + ".shore.png");
}

// The caption the open panel shows ran in the top strip through the whole puzzle, which never
// ticked it, and stayed over the jetty for good after it, since entering the scene cleared its
// times but left the strip up.
TEST_F(FirstScene, ThePanelsCaptionLeavesDuringItsPuzzleAndStaysGone) {
  OpenThePanel();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_TRUE(Visible("WGame_TFTopHint")) << "the panel shows no caption";
  ASSERT_TRUE(RunUntil([] { return Game->State == game_state::Puzzle2; }, 200));
  ASSERT_TRUE(RunUntil([] { return Game->SequenceStep < 1; }, 900)) << "Victor's words go on";
  EXPECT_FALSE(Visible("WGame_TFTopHint")) << "the caption outlasts its time in the puzzle";
  Game->KeyDounInPuzzle2();
  ASSERT_TRUE(RunUntil([] { return Game->State == game_state::GamePlay; }, 400));
  Shell.Frames(60);
  EXPECT_FALSE(Visible("WGame_TFTopHint")) << "the caption is back over the jetty";
}

// Victor's words at the puzzle's start went on over the jetty when the puzzle ended while he
// spoke: the bubble stayed up after the player was back in the scene, where nobody is talking.
TEST_F(FirstScene, ThePuzzlesOpeningWordsEndWithThePuzzle) {
  OpenThePanel();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(RunUntil([] { return Game->State == game_state::Puzzle2; }, 200));
  ASSERT_TRUE(RunUntil([this] { return Visible("WGame_Dialog1"); }, 300)) << "Victor says nothing";
  ASSERT_GE(Game->SequenceStep, 1);
  Game->CompletePuzzle2();  // as Skip ends it
  ASSERT_TRUE(RunUntil([] { return Game->State == game_state::GamePlay; }, 400));
  Shell.Frames(30);
  EXPECT_FALSE(Visible("WGame_Dialog1")) << Caption("WGame_Dialog1");
  EXPECT_LT(Game->SequenceStep, 1);
  Shell.Frames(600);
  EXPECT_FALSE(Visible("WGame_Dialog1")) << "the words come back";
}

// Victor's words over the panel puzzle went when the player opened the book over them: the press
// on the book button hurried them on, and their next step ran while the book lay open.
TEST_F(FirstScene, ThePuzzlesWordsUnderTheBookComeBackForTheTimeTheyHadLeft) {
  OpenThePanel();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(RunUntil([] { return Game->State == game_state::Puzzle2; }, 200));
  ASSERT_TRUE(RunUntil([this] { return Visible("WGame_Dialog1"); }, 300)) << "Victor says nothing";
  Shell.Frames(30);
  const int32_t step = Game->SequenceStep;
  const std::string words = Caption("WGame_Dialog1");
  const int32_t left = plat::TimeSince(Game->SequenceDue.At(), Shell.Engine().FrameTime());  // ms to his next step
  ASSERT_GT(left, 1000) << words;
  ClickWidget("WGame_BBook");
  ASSERT_TRUE(ReachWindow("WBook"));
  Shell.Frames(int32_t(10000 / ShellHarness::FrameMs));
  ClickWidget("WBook_BClose");
  ASSERT_TRUE(RunUntil([] { return Game->State == game_state::Puzzle2; }, 100));
  Shell.Frames((left - 600) / int32_t(ShellHarness::FrameMs));
  EXPECT_TRUE(Visible("WGame_Dialog1")) << "his words are back";
  EXPECT_EQ(Caption("WGame_Dialog1"), words);
  EXPECT_EQ(Game->SequenceStep, step) << "and stay for the time they had left";
}

// The panel's picture ended at the grid's right and bottom edges, so the pieces lay off centre in
// a frame with no right or bottom side.
TEST_F(FirstScene, ThePanelPuzzleLiesInAWholeFrameAndEveryTileAnswersAClickOnIt) {
  OpenThePanel();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(RunUntil([] { return Game->State == game_state::Puzzle2; }, 200));
  ASSERT_TRUE(RunUntil([] { return Game->SequenceStep < 1; }, 900)) << "Victor's words go on";
  Shell.Frames(30);

  const TPuzzle2& p = Game->Puzzle2;
  const TRect picture{400 - p.PictureWidth / 2, 295 - p.PictureHeight / 2, 400 - p.PictureWidth / 2 + p.PictureWidth,
                      295 - p.PictureHeight / 2 + p.PictureHeight};
  const TPoint corner = {p.OriginX - p.PictureWidth / 2 + 398, p.OriginY - p.PictureHeight / 2 + 293};
  const TRect grid{corner.X, corner.Y, corner.X + p.Cols * p.CellWidth, corner.Y + p.Rows * p.CellHeight};
  EXPECT_GE(picture.Left, 0);
  EXPECT_GE(picture.Top, 0);
  EXPECT_LE(picture.Right, 800);
  EXPECT_LE(picture.Bottom, 600);
  EXPECT_GE(grid.Left - picture.Left, 20) << "no frame left of the pieces";
  EXPECT_GE(grid.Top - picture.Top, 20) << "no frame above the pieces";
  EXPECT_GE(picture.Bottom - grid.Bottom, 20) << "no frame below the pieces";
  EXPECT_EQ(picture.Right - grid.Right, grid.Left - picture.Left) << "the pieces lie off centre across";

  // Each tile is clicked near the corners of what is drawn of it: its own cell is selected.
  TZanSurfaceEngine& surfaces = *Shell.Engine().SurfaceEngine;
  for (int32_t c = 0; c < p.Cols; ++c)
    for (int32_t r = 0; r < p.Rows; ++r) {
      SCOPED_TRACE(::testing::Message() << "cell " << c << ", " << r);
      const TGridPie& cell = p.Grid[static_cast<size_t>(c)][static_cast<size_t>(r)];
      ASSERT_GE(cell.Piece, 0);
      const TZanSurface* tile = surfaces.FindSurface(p.Pieces[static_cast<size_t>(cell.Piece)].Name);
      ASSERT_NE(tile, nullptr);
      ASSERT_TRUE(tile->HasAlpha());
      TRect drawn{tile->Width, tile->Height, 0, 0};
      for (int32_t y = 0; y < tile->Height; ++y)
        for (int32_t x = 0; x < tile->Width; ++x)
          if (tile->Alpha[static_cast<size_t>(y * tile->Width + x) * 3] > 128)
            drawn = {std::min(drawn.Left, x), std::min(drawn.Top, y), std::max(drawn.Right, x + 1),
                     std::max(drawn.Bottom, y + 1)};
      ASSERT_LT(drawn.Left, drawn.Right) << "nothing of the tile is drawn";
      const TPoint at = {grid.Left + c * p.CellWidth, grid.Top + r * p.CellHeight};
      EXPECT_LE(drawn.Right, p.CellWidth);
      EXPECT_LE(drawn.Bottom, p.CellHeight);
      for (const TPoint inside : {TPoint{drawn.Left + 3, drawn.Top + 3}, TPoint{drawn.Right - 4, drawn.Top + 3},
                                  TPoint{drawn.Left + 3, drawn.Bottom - 4}, TPoint{drawn.Right - 4, drawn.Bottom - 4}}) {
        ClickAt({at.X + inside.X, at.Y + inside.Y});
        EXPECT_EQ(p.SelCol, c);
        EXPECT_EQ(p.SelRow, r);
        ClickAt({at.X + inside.X, at.Y + inside.Y});
        EXPECT_EQ(p.SelCol, -1) << "the second click on the tile leaves it selected";
      }
    }

  // A tile then its neighbour: the two are paired, whatever the pieces.
  ClickAt({grid.Left + p.CellWidth / 2, grid.Top + p.CellHeight / 2});
  ClickAt({grid.Left + p.CellWidth + p.CellWidth / 2, grid.Top + p.CellHeight / 2});
  const TGridPie& first = p.Grid[0][0];
  const TGridPie& second = p.Grid[1][0];
  EXPECT_TRUE((second.Sliding != 0 && second.FromCol == 0 && second.FromRow == 0) ||
              (first.Bumping != 0 && first.BumpCol == 1 && first.BumpRow == 0));
  EXPECT_EQ(p.SelCol, -1);
}

// The courtyard, where the content ends, answered no click and said nothing of it.
TEST_F(FirstScene, TheCourtyardSaysTheTaleGoesNoFurther) {
  ReachFirstScene();
  ASSERT_FALSE(HasFatalFailure());
  Game->StartGame(1);
  ASSERT_TRUE(RunUntil([] { return CurrentSceneID() == "s1_4" && Game->State == game_state::GamePlay; }, 600));
  Shell.Frames(300);
  for (const char* entry : {"Pict_S1_4_Door", "Pict_S1_4_Well"}) {
    SCOPED_TRACE(entry);
    ASSERT_FALSE(Visible("WGame_TFTopHint"));
    Player.ClickEntry("s1_4", entry);
    EXPECT_TRUE(Visible("WGame_TFTopHint"));
    EXPECT_NE(Caption("WGame_Dialog1Top").find("the tale"), std::string::npos) << Caption("WGame_Dialog1Top");
    Shell.Frames(90);
    if (const char* out = std::getenv("GLOAM_FRAME_OUT")) Shell.SavePresentedFrame(std::string(out) + "." + entry + ".png");
    Shell.Frames(310);
  }
  EXPECT_EQ(CurrentSceneID(), "s1_4");
  EXPECT_TRUE(Problems().empty()) << ::testing::PrintToString(Problems());
}

// The first chapter starts clean from the map's button: its group, music, pictures and its one
// scene, finished as soon as it is entered.
TEST_F(FirstScene, TheFirstChapterStartsOnItsCourtyard) {
  ReachFirstScene();
  ASSERT_FALSE(HasFatalFailure());
  Game->StartGame(1);
  ASSERT_TRUE(RunUntil([] { return CurrentSceneID() == "s1_4" && Game->State == game_state::GamePlay; }, 600))
      << CurrentSceneID();
  Shell.Frames(120);
  EXPECT_EQ(Game->Scenes.size(), 1u);
  EXPECT_EQ(Game->Scenes[static_cast<size_t>(Game->CurrentScene)].Complete, 1);
  ExpectSurfaceGolden(*Shell.Engine().SurfaceEngine, "MemorySurface", "chapter_one_courtyard.png", Made);
  EXPECT_TRUE(Problems().empty()) << ::testing::PrintToString(Problems());
  if (const char* out = std::getenv("GLOAM_FRAME_OUT")) Shell.SavePresentedFrame(std::string(out) + ".chapter1.png");
}
