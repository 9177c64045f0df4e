#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/GameStates.h"
#include "game/MainGame.h"
#include "game/story/SequenceSteps.h"
#include "game/story/ZanHistory.h"
#include "interface/ZanForm.h"
#include "interface/ZanInterfaceObject.h"
#include "shell/MainUnit.h"
#include "shell/StoryWindowFixture.h"
#include "shell/ZanGameEngine.h"
#include "sound/SoundFixture.h"
#include "support/CaptionFixture.h"
#include "support/CloseUpFixture.h"
#include "support/HiddenObjectPlayFixture.h"
#include "support/HintStarsEffect.h"
#include "support/PuzzleWindowsFixture.h"
#include "support/SceneClickFixture.h"
#include "support/ShellHarness.h"

// Every due time of the game, the shell and the sound engine, each armed by the action that
// arms it in play. Each row makes a world of its own kind; the worlds below are the ones the
// rows share, each with At(now) putting its clocks on a tick.
namespace wrap_table {

// The game with no scene, the pointer in the middle, and the windows the openings show.
struct GameWorld : CaptionFixture {
  GameWorld() {
    Game.CurrentScene = -1;
    Game.PanelHoverSlot = -1;
    Game.NoScrollCountMessage = 1;
    for (const char* window : {"WGame", "WBook", "WTattoos"}) Interface.AddObject(window, "", "TZanForm");
    Interface.ShowModal("WGame");
  }
  void At(plat::Tick now) {
    Shell.Frame = now;
    Clock.SetTick(now);
  }
  bool Shown(const std::string& widget) {
    const auto* object = dynamic_cast<TZanInterfaceObject*>(Interface.GetObjectByName(widget));
    return object != nullptr && object->Visible();
  }
};

// The open tattoo scroll in the first episode, its tattoo and quest entries in scene "s1_3".
struct TattooWorld : GameWorld {
  TattooWorld() {
    Repack({{"p16.png", ScenePlayFixture::SolidPng(16, 16, 40, 40, 200)}});
    RegisterEffect("efPanelOpenScroll.xml");
    RegisterTrailEffect("efTattooScroll_Tattoo5.xml");
    AddScene("s1_3", "<Items><Item ItemsID=\"Item_S1_Tattoo\" Picture=\"p16.png\" PicturePos=\"10,10\"/>"
                     "<Item ItemsID=\"Item_S1_TattooQuest\" Picture=\"p16.png\" PicturePos=\"10,10\"/></Items>");
    Game.Player.Episode = 1;
    Game.OpenScroll();
  }
  int Closes() const {
    return static_cast<int>(std::count(Shell.HandlerCalls.begin(), Shell.HandlerCalls.end(), "WTattoos_BClose_MouseUp"));
  }
};

// The hidden-object screen "t1_ho" being played, with its completion window.
struct HiddenObjectWorld : HiddenObjectPlayFixture {
  HiddenObjectWorld() {
    Interface.AddObject("WHOComplete", "", "TZanForm");
    Surfaces.CreateSurface("HOShadow", 800, 600, "", 0, true, 255);
  }
};

// The same screen with its goal panel open, drawn on a white "Target".
struct GoalPanelWorld : HiddenObjectWorld {
  GoalPanelWorld() {
    Game.FillGoalForItemsHO(HO);
    Game.HOPanelTop = Game.HOPanelOpenTop;
    Game.HOPanelOpen = 1;
    Surfaces.CreateSurface("Target", 800, 600, "", 0, false, 0);
    Surfaces.FillSurfaceByValue("Target", 255);
    Shell.LoadSurfFromFileOrFileFolder("Line_crossout.png", "");
  }
  void Frame() {
    Surfaces.FillSurfaceByValue("Target", 255);
    Game.DrawMiniGamePictures("Target", 1);
  }
  // Whether the lamp's goal shows a line through the start of its words.
  int StruckOut() const {
    const TMiniGamePict& lamp = Game.Level.HOPictures[Lamp];
    const TZanSurface& s = *Surfaces.FindSurface("Target");
    const auto at = static_cast<size_t>((lamp.TargetY - 2) * s.RowBytes() + (lamp.TargetX - lamp.GoalTextWidth / 2) * 3);
    return int{s.Pixels[at] != 255};
  }
};

// Scene "from" with the transition "Way" to the scene "to", drawn at (100, 100) to (150, 150).
struct TransitionWorld : ScenePlayFixture {
  TransitionWorld() {
    Repack({{"s1-1-1.png", SolidPng(40, 20, 1, 2, 3)}});
    for (const char* effect : {"efWay.xml", "efPictFromWall.xml", "efPictToWall.xml", "efPictToWall2.xml"})
      RegisterEffect(effect);
    for (const char* widget : {"WGame_BClose", "WGame_TFGlasses", "WGame_TFGlassesSmall", "WGame_Dialog1"})
      Interface.AddObject(widget, "", "TZanLabel");
    From = AddScene("from", "<Perehods><Perehod ItemsID=\"Way\" SceneID=\"to\" ZonesID=\"ho.xml\" Poligon1=\"" +
                                Square(100, 100, 50) + "\"/></Perehods>");
    To = AddScene("to", "");
    Game.CurrentScene = From;
    Game.TransitionFadeTime = 500;
    Way().Enable = 1;
    Way().Visible = 1;
    Interface.SetObjectProperty("WGame_BClose", "Visible", "False");
    Pointer = {125, 125};
  }
  void At(plat::Tick now) {
    Shell.Frame = now;
    Clock.SetTick(now);
  }
  TLevelItem& Way() { return Entry(From, "Way"); }

  int32_t From = -1;
  int32_t To = -1;
};

// The box panel's lock of scene "s0_2" open in its close-up, its key in the hand.
struct LockWorld : CloseUpFixture {
  LockWorld() {
    for (const char* effect : {"efPlaceObjectQuest.xml", "efs0_2_Hook.xml"}) RegisterEffect(effect, "%Picture;tSpark.png");
    const int32_t scene = UseScene("s0_2", "<Items><I ItemsID=\"Item_S0_KeyQuest\" Picture=\"p4.png\" "
                                           "PictureOnPanel=\"p4.png\" Visible=\"False\"/></Items><Pictures>"
                                           "<P ItemsID=\"Pict_S0_Panel\" Picture=\"p4.png\"/><P ItemsID=\"Pict_S0_Panel_open\" "
                                           "Picture=\"p4.png\" Visible=\"False\"/></Pictures>");
    Game.CloseUpOpen = 1;
    Game.CloseUpKind = 8;
    Game.CloseUpRect = {200, 100, 600, 500};
    TLevelItem& key = Entry(scene, "Item_S0_KeyQuest");
    Game.Player.Items.push_back(&key);
    Game.ItemInHand = &key;
    Pointer = {520, 290};
  }
  void At(plat::Tick now) {
    Shell.Frame = now;
    Clock.SetTick(now);
  }
  int Closes() const { return static_cast<int>(std::count(Shell.HandlerCalls.begin(), Shell.HandlerCalls.end(), "WGame_BClose_MouseUp")); }
};

// A scene with the open box panel, whose click starts the grid puzzle.
struct PanelWorld : SceneClickFixture {
  PanelWorld() {
    RegisterEffect("efs0_2_Panel2From.xml");
    Enter("o", "<Pictures><P ItemsID=\"Pict_S0_Panel_open\" Picture=\"p16.png\" PicturePos=\"100,100\"/></Pictures>");
  }
  void At(plat::Tick now) {
    Shell.Frame = now;
    Clock.SetTick(now);
  }
};

// The grid puzzle of scene "s2_7_1" started, every piece home but the first two, which have changed places.
struct GridPuzzleWorld : PuzzleWindowsFixture {
  GridPuzzleWorld() {
    Repack({{"s2_7_1.jpg", WriteJpeg(550, 550, std::vector<uint8_t>(550 * 550 * 3, 90))},
            {"s2_7_1_Small.jpg", Background()},
            {"s2_7.jpg", Background()}});
    AddScene("s2_7", "<Pictures><P ItemsID=\"Pict_S2_7_Puzzle2\"/></Pictures>"
                     "<Perehods><P ItemsID=\"s2_7-s2_8\" SceneID=\"s2_8\" Enable=\"False\"/></Perehods>");
    Game.CurrentScene = AddScene("s2_7_1", "");
    Game.StartPuzzle2(0, 0);
    Game.SequenceStep = 0;
    TPuzzle2& p = Game.Puzzle2;
    for (int32_t c = 0; c < p.Cols; ++c)
      for (int32_t r = 0; r < p.Rows; ++r) Cell(c, r) = TGridPie{}, Cell(c, r).Piece = c * p.Rows + r;
    Cell(0, 0).Piece = 1, Cell(0, 1).Piece = 0;
    Cell(p.Cols - 1, p.Rows - 1).Piece = 3 * p.Cols * p.Rows - 2;
  }
  void At(plat::Tick now) {
    Shell.Frame = now;
    Clock.SetTick(now);
  }
  TGridPie& Cell(int32_t c, int32_t r) { return Game.Puzzle2.Grid[static_cast<size_t>(c)][static_cast<size_t>(r)]; }
  // A press on the cell (c, r).
  void Press(int32_t c, int32_t r) {
    const TPuzzle2& p = Game.Puzzle2;
    Pointer = {p.OriginX + c * p.CellWidth - p.PictureWidth / 2 + 403, p.OriginY + r * p.CellHeight - p.PictureHeight / 2 + 298};
    Game.MouseDownInPuzzle2();
  }
};

// Scene "s" whose only way on, to the left, leads to scene "t" with an item to find, under the
// hint button; the pointer's picture for that way is in the content.
struct HintWorld : ScenePlayFixture {
  HintWorld() {
    Repack({{"p16.png", SolidPng(16, 16, 40, 40, 200)}, {"CursorL0.png", SolidPng(8, 8, 200, 0, 0)}});
    RegisterHintStars(Effects, "efHintStars.xml");
    for (const char* effect : {"efHintStars2.xml", "efKonturProzig.xml"}) RegisterEffect(effect);
    for (const char* widget : {"WGame_BHint", "WGame_TFTools_LettersComplete", "WGame_TFTools_LettersNeed"})
      Interface.AddObject(widget, "", "TZanLabel");
    Interface.SetObjectProperty("WGame_BHint", "Enabled", "True");
    Game.CurrentScene = AddScene("s", "<Perehods><P ItemsID=\"s-t\" SceneID=\"t\" EffType=\"Left\" Poligon1=\"" +
                                          Square(300, 400, 20) + "\"/></Perehods>");
    AddScene("t", "<Items><I ItemsID=\"Item_A\" PicturePos=\"100,200\" Picture=\"p16.png\"/></Items>");
    Surfaces.CreateSurface("Target", 800, 600, "", 0, true, 255);
  }
  void At(plat::Tick now) {
    Shell.Frame = now;
    Clock.SetTick(now);
  }
  // The pointer's picture at twice its size is made the first time the hint draws it.
  int Shown() const { return int{Surfaces.GetSurfaceIndexByName("BigCursorL0.png") >= 0}; }
};

// The lift of scene "s3_3" standing on floor 13, with the button to floor 0 at (100, 100).
struct LiftWorld : ScenePlayFixture {
  LiftWorld() {
    Game.CurrentScene = AddScene("s3_3", "<Items><I ItemsID=\"Item_S3_3_PanelLayer0\" Picture=\"p16.png\" "
                                         "PicturePos=\"100,100\"/><I ItemsID=\"Item_S3_3_LeftDoor\" Picture=\"p4.png\" "
                                         "PicturePos=\"225,71\"/><I ItemsID=\"Item_S3_3_RightDoor\" Picture=\"p4.png\" "
                                         "PicturePos=\"401,66\"/></Items>");
    Game.LiftTargetLayer = Game.CurrentLayer = 13;
    Pointer = {108, 108};
  }
  void At(plat::Tick now) {
    Shell.Frame = now;
    Clock.SetTick(now);
  }
};

// The whole program's window in play, its frames run by the application loop.
struct ShellWorld {
  ShellWorld() {
    Shell.Focus();
    Game->State = game_state::GamePlay;
    TScene scene;
    scene.ID = "t";
    Game->Scenes.push_back(std::move(scene));
    Game->CurrentScene = 0;
  }
  void At(plat::Tick now) { Shell.Clock().SetTick(now); }
  void Frame() { Shell.Pass(); }

  ShellHarness Shell;
};

// The program with one splash screen of 400 ms, which runs from the window's first focus.
struct SplashWorld {
  SplashWorld() {
    const std::string splash = "<Splash><Color ColorShow=\"0\" ColorHide=\"0\"/><Time TimeStart=\"100\" "
                               "TimeShow=\"200\" TimeHide=\"100\"/></Splash>";
    Shell.Content().WriteBeside("AddSplash.xml", "<Splashs>" + splash + "</Splashs>");
  }
  void At(plat::Tick now) { Shell.Clock().SetTick(now); }

  ShellHarness Shell;
};

// The window on the title with the player "Ann", who chose to start a new game.
struct TitleWorld : TitleWindowTest {
  TitleWorld() {
    SetUp();
    Start();
    Window->ShowTitle(true, true);
    AddFirstPlayer("Ann");
    Call("WTitle_BPlay_MouseUp");
  }
  ~TitleWorld() override { TearDown(); }
  void TestBody() override {}
  void At(plat::Tick now) {
    Clock.SetTick(now);
    Window->SetFrameTime(now);
  }
  using TitleWindowTest::Call;
  using TitleWindowTest::Window;
};

// The window in play under "WGame", with the book's and the scroll's panel buttons hidden.
struct StoryWorld : StoryWindowTest {
  StoryWorld() {
    SetUp();
    StartInPlay();
    for (const char* button : {"WGame_BBook", "WGame_BScroll"}) {
      Window->InterfaceEngine->AddObject(button, "WGame", "TZanLabel");
      Window->InterfaceEngine->SetObjectProperty(button, "Visible", "False");
    }
  }
  ~StoryWorld() override { TearDown(); }
  void TestBody() override {}
  void At(plat::Tick now) {
    Clock.SetTick(now);
    Window->SetFrameTime(now);
  }
  using StoryWindowTest::Call;
  using StoryWindowTest::EnterScene;
  using StoryWindowTest::Flag;
  using StoryWindowTest::RegisterTemplate;
  using StoryWindowTest::Picture;
  using StoryWindowTest::Window;
};

// The sound engine on a loopback device with three tracks and a bell that ducks the music.
struct SoundWorld : SoundFixture {
  SoundWorld() {
    SetUp();
    LoadMusic("y.ogg", 20000);
    LoadMusic("x.ogg", 20000);
    LoadMusic("short.ogg", 3000);
    WriteSound("bell.ogg", Tone(200));
    LoadEvents({{"Bell", "bell.ogg", "ChangeMusicPercent=\"50\" ChangeMusicDuration=\"4000\""}});
    Sound->SoundsDir = Dir.Path();
  }
  void TestBody() override {}
  void At(plat::Tick now) {
    Clock.SetTick(now);
    if (!Played) Played = now;
  }
  // The frame's sound: the output plays the span since the last frame, then the engine ticks.
  void Frame(plat::Tick now) {
    std::vector<float> out(size_t(plat::TimeSince(now, *Played)) * plat::Audio::OutputRate / 1000 * 2);
    Audio().Render(out.data(), out.size() / 2);
    Played = now;
    Sound->TickMusicTimer(now);
  }
  using SoundFixture::Level;
  using SoundFixture::MusicVolume;
  using SoundFixture::Playing;
  using SoundFixture::PlaylistRestarts;
  using SoundFixture::Sound;
  using SoundFixture::SoundVolume;

  std::optional<plat::Tick> Played;  // the tick the output has played up to
  size_t Streams = 0;
};

// A world with one due time armed in it.
struct Armed {
  virtual ~Armed() = default;
  virtual void Frame(plat::Tick now) = 0;
  // How many times a player has seen the due time fire.
  virtual int Fired() = 0;
};

template <class W>
struct ArmedIn final : Armed {
  ArmedIn(std::function<void(W&, plat::Tick)> frame, std::function<int(W&)> fired)
      : Step(std::move(frame)), Count(std::move(fired)) {}
  void Frame(plat::Tick now) override {
    World.At(now);
    Step(World, now);
  }
  int Fired() override { return Count(World); }

  W World;
  std::function<void(W&, plat::Tick)> Step;
  std::function<int(W&)> Count;
};

// One due time: its delay from the arming, whether it fires on its own frame or on the first
// frame after it, and a fresh world with it armed at a tick.
struct Row {
  const char* Name;
  uint32_t DelayMs;
  bool FiresOnItsFrame;
  std::function<std::unique_ptr<Armed>(plat::Tick now)> Arm;
};

// A row of world W: arm is the action at the arming tick, frame the frame step that runs it,
// fired the count a player has seen.
template <class W>
Row In(const char* name, uint32_t delayMs, bool firesOnItsFrame, std::function<void(W&, plat::Tick)> arm,
       std::function<void(W&, plat::Tick)> frame, std::function<int(W&)> fired) {
  return {name, delayMs, firesOnItsFrame, [=](plat::Tick now) -> std::unique_ptr<Armed> {
            auto armed = std::make_unique<ArmedIn<W>>(frame, fired);
            armed->World.At(now);
            arm(armed->World, now);
            return armed;
          }};
}

void TickGame(GameWorld& f, plat::Tick now) { f.Game.TickGame(now); }
void TickPanels(GameWorld& f, plat::Tick now) { f.Game.TickItemsPanel(now); }
void TickOpenings(GameWorld& f, plat::Tick now) { f.Game.TickBookAndTattosScroll(now); }
void ShellFrame(ShellWorld& f, plat::Tick) { f.Frame(); }
void TitleFrame(TitleWorld& f, plat::Tick) { f.Window->ExecMethod(THandlerKind::TickTimer); }
void SoundFrame(SoundWorld& f, plat::Tick now) { f.Frame(now); }

std::vector<Row> GameRows() {
  using W = GameWorld;
  return {
      In<W>(
          "the top caption ends", 3000, true,
          [](W& f, plat::Tick) { f.Game.ShowCaption("Look", 120, 80, 3000, 1, 350, true, ""); },
          [](W& f, plat::Tick now) { f.Game.TickTopCaption(now); },
          [](W& f) { return int{!f.Shown("WGame_TFTopHint")}; }),
      In<W>(
          "the task list shows after the pointer rests in its corner", 500, false,
          [](W& f, plat::Tick now) {
            f.AddStrings("RSGameConstants", "Task1: Find a way out");
            f.Game.TaskListLabel = f.Interface.GetObjectIndexByName("WGame_ELTasks");
            f.Pointer = {10, 500};
            f.Game.TickGame(now);
          },
          TickGame, [](W& f) { return int{f.Shown("WGame_ELTasks")}; }),
      In<W>(
          "the open panel closes after the pointer left it", 500, false,
          [](W& f, plat::Tick) {
            f.Game.PanelOpen = 1;
            f.Game.MouseMoveInGame();
          },
          TickGame, [](W& f) { return int{f.Game.PanelOpen == 0}; }),
      In<W>(
          "the inventory panel ends its opening slide", 350, true, [](W& f, plat::Tick now) { f.Game.OpenItems(now); },
          TickPanels, [](W& f) { return int{f.Game.PanelOpen == 1}; }),
      In<W>(
          "the hidden-object panel ends its opening slide", 350, true,
          [](W& f, plat::Tick now) { f.Game.OpenItems2(now, true); }, TickPanels,
          [](W& f) { return int{f.Game.HOPanelOpen == 1}; }),
      In<W>(
          "the panel closes once a returned item's hold is over", 1100, false,
          [](W& f, plat::Tick) {
            const int32_t scene = f.AddScene("i", "<Items><I ItemsID=\"Item_Keys\" Picture=\"p4.png\"/></Items>");
            f.Game.ItemInHand = &f.Entry(scene, "Item_Keys");
            f.Game.PanelOpen = 1;
            f.Game.ReturnItemToPanel();
          },
          TickPanels, [](W& f) { return int{f.Game.PanelOpen == 0}; }),
      In<W>(
          "the book opens", 650, false, [](W& f, plat::Tick) { f.Game.OpenBook(); }, TickOpenings,
          [](W& f) {
            return f.Game.State == game_state::Book && f.Interface.GetTopModal()->Name() == "WBook" ? f.Shell.MouseMoves : 0;
          }),
      In<W>(
          "the tattoo scroll opens", 650, false, [](W& f, plat::Tick) { f.Game.OpenScroll(); }, TickOpenings,
          [](W& f) {
            return f.Game.State == game_state::Tattoos && f.Interface.GetTopModal()->Name() == "WTattoos" ? f.Shell.MouseMoves : 0;
          }),
      In<W>(
          "the message on the items still to find shows", 2000, false,
          [](W& f, plat::Tick) {
            f.AddStrings("RSTest", "Lamp: An old lamp");
            f.Game.CheckAddItemsCount("RSTest", "Lamp", 2);
          },
          [](W& f, plat::Tick now) { f.Game.TickItems(now); },
          [](W& f) { return int{f.Game.DelayedCaptions.empty()}; }),
      // A script of two waits, the first one holding it for its delay.
      In<W>(
          "a story script runs its next line after a line's delay", 700, true,
          [](W& f, plat::Tick now) {
            f.Game.History = std::make_unique<TZanHistory>();
            f.Game.History->Attach(f.Game.Services, f.Shell);
            f.Game.History->Actions.resize(2);
            for (tAction& action : f.Game.History->Actions) action.Code = 8;
            f.Game.History->Actions[0].DelayAfter = 700;
            f.Game.History->Start(now);
            f.Game.History->Tick(now);
          },
          [](W& f, plat::Tick now) { f.Game.History->Tick(now); }, [](W& f) { return int{f.Game.History->Finished}; }),
      In<TattooWorld>(
          "the tattoo scroll closes by itself after its word is complete", 1000, false,
          [](TattooWorld& f, plat::Tick) { f.Game.CreateCompleteScroll(1); },
          [](TattooWorld& f, plat::Tick now) { f.Game.TickTattoos(now); }, [](TattooWorld& f) { return f.Closes(); }),
  };
}

// The story steps run, counted by the step the rows look for, and the dialogue they run in.
int StepsRun = 0;
std::vector<TSequenceStep> Dialogue;

std::vector<Row> HeavyGameRows() {
  using H = HiddenObjectWorld;
  using T = TransitionWorld;
  return {
      In<H>(
          "the completion window opens after the last find", 2000, false,
          [](H& f, plat::Tick now) {
            f.FindAllBut(H::VaseLayer);
            f.ClickAt({506, 106}, now);
          },
          [](H& f, plat::Tick now) { f.Game.TickMiniGame(now); }, [](H& f) { return f.Sounds("HOComplete"); }),
      // The found lamp flies to its goal first; the line through it shows as it lands.
      In<GoalPanelWorld>(
          "a found goal is struck out as its picture lands", 2100, true,
          [](GoalPanelWorld& f, plat::Tick now) {
            f.ClickAt({50, 65}, now);
          },
          [](GoalPanelWorld& f, plat::Tick) { f.Frame(); }, [](GoalPanelWorld& f) { return f.StruckOut(); }),
      In<H>(
          "the goal of a found group shows its new count", 1100, false,
          [](H& f, plat::Tick now) {
            f.ClickAt({204, 214}, now);
          },
          [](H& f, plat::Tick now) { f.Game.TickMiniGame(now); }, [](H& f) { return int{f.Game.GoalQueue.empty()}; }),
      In<H>(
          "the glasses are on once their switch is over", 1000, false, [](H& f, plat::Tick) { f.Game.ChangeHORezim(); },
          [](H& f, plat::Tick now) { f.Game.TickMiniGame(now); },
          [](H& f) { return int{f.Game.HOMode == 1 && !f.Game.GlassesSwitchEnd.IsSet()}; }),
      In<GameWorld>(
          "the rubbed folder's dialogue starts", 500, false,
          [](GameWorld& f, plat::Tick) {
            StepsRun = 0;
            TSequenceStep first, folder;
            first.Step = 2150;
            folder.Step = 2170;
            folder.Consequence = [](TGame&, plat::Tick) { ++StepsRun; };
            Dialogue = {first, folder};
            f.Game.StepTables.Dialogue = Dialogue;
            f.Game.CheckpapkaBig_left_clear();
          },
          [](GameWorld& f, plat::Tick now) { f.Game.TickCreateHistory(now); }, [](GameWorld&) { return StepsRun; }),
      In<T>(
          "a move through its effect ends in the next scene", 500, false,
          [](T& f, plat::Tick) {
            f.Way().EffPerehod = "efWay.xml";
            f.Game.MouseDownOnPerehod();
          },
          [](T& f, plat::Tick now) { f.Game.TickGame(now); }, [](T& f) { return int{f.Game.CurrentScene == f.To}; }),
      In<LockWorld>(
          "a lock's close-up closes by itself after the key opened it", 4000, false,
          [](LockWorld& f, plat::Tick) { f.Game.MouseDownInLock8(); },
          [](LockWorld& f, plat::Tick now) { f.Game.TickGame(now); }, [](LockWorld& f) { return f.Closes(); }),
      In<PanelWorld>(
          "the grid puzzle starts after the panel's click", 950, false,
          [](PanelWorld& f, plat::Tick) { f.Click(105, 105); },
          [](PanelWorld& f, plat::Tick now) { f.Game.TickGame(now); },
          [](PanelWorld& f) { return int{f.Game.State == game_state::Puzzle2}; }),
      In<GameWorld>(
          "the finished mannequin hands back to the scene", 3000, false,
          [](GameWorld& f, plat::Tick) {
            f.Game.State = game_state::Maneken;
            f.Game.CompleteManeken();
          },
          [](GameWorld& f, plat::Tick now) { f.Game.TickManeken(now); },
          [](GameWorld& f) { return int{f.Game.State == game_state::GamePlay}; }),
      In<LiftWorld>(
          "the lift's ride ends on its floor", 4000, false, [](LiftWorld& f, plat::Tick) { f.Game.MouseDownInLift(); },
          [](LiftWorld& f, plat::Tick now) { f.Game.TickGame(now); },
          [](LiftWorld& f) { return int{!f.Game.LiftMoveEnd.IsSet() && f.Game.CurrentLayer == 0}; }),
      In<T>(
          "a picture's close-up shows its close button", 500, false,
          [](T& f, plat::Tick) {
            f.Shell.LoadSurfFromFileOrFileFolder("s1-1-1.png", "");
            f.Way().StartMiniGame = "Picture";
            f.Game.MouseDownOnPerehod();
          },
          [](T& f, plat::Tick now) { f.Game.TickGame(now); },
          [](T& f) { return int{f.Widget("WGame_BClose", "Visible") == "True"}; }),
      In<HintWorld>(
          "the hint's pointer to the way on shows", 100, false, [](HintWorld& f, plat::Tick) { f.Game.PressHint(); },
          [](HintWorld& f, plat::Tick) { f.Game.DrawHintPerehod("Target"); }, [](HintWorld& f) { return f.Shown(); }),
      In<GridPuzzleWorld>(
          "the solved grid puzzle completes", 2000, false,
          // The press only selects a cell, and finds the picture solved.
          [](GridPuzzleWorld& f, plat::Tick) {
            std::swap(f.Cell(0, 0).Piece, f.Cell(0, 1).Piece);
            f.Press(2, 2);
          },
          [](GridPuzzleWorld& f, plat::Tick) { f.Game.DrawPuzzle2("Target"); },
          [](GridPuzzleWorld& f) { return int{f.Game.Puzzle2Completed}; }),
  };
}

std::vector<Row> ShellRows() {
  using W = ShellWorld;
  return {
      In<W>(
          "the click penalty ends and gives the pointer back", 6000, true,
          [](W& f, plat::Tick) {
            f.Frame();
            Game->State = game_state::MiniGame;
            Game->AddPenalty({400, 300});
          },
          ShellFrame, [](W&) { return int{!Game->MousePenaltyEnd.IsSet()}; }),
      In<W>(
          "the scene's fade ends", 650, true, [](W&, plat::Tick) { Game->ShowScene(0, true); }, ShellFrame,
          [](W&) { return int{Game->Fading == 0}; }),
      In<W>(
          "the playlist moves on after the pause behind a track", 1000, false,
          [](W& f, plat::Tick) {
            Game->Playlist = {{"First.ogg", 1000}, {"Second.ogg", 0}};
            Game->PlaylistIndex = 0;
            f.Frame();
            f.Shell.Engine().RestartMusicPlaylistTimer();
          },
          ShellFrame, [](W&) { return Game->PlaylistIndex; }),
      In<SplashWorld>(
          "the splash screen ends", 400, false, [](SplashWorld& f, plat::Tick) { f.Shell.Focus(); },
          [](SplashWorld& f, plat::Tick) { f.Shell.Pass(); },
          [](SplashWorld& f) { return f.Shell.Engine().SplashIndex; }),
      In<TitleWorld>(
          "a new game starts its first episode", 600, false,
          [](TitleWorld& f, plat::Tick) { f.Call("WDifficultyLevel_BExpert_MouseUp"); }, TitleFrame,
          [](TitleWorld&) { return int{!Game->EpisodeStartAt.IsSet() && Game->Playlist.size() == 1}; }),
  };
}

std::vector<Row> StoryRows() {
  using W = StoryWorld;
  const auto tickBook = [](W&, plat::Tick now) { Game->TickBookAndTattosScroll(now); };
  return {
      In<W>(
          "the book's panel button comes back after the book closed", 1200, false,
          [](W& f, plat::Tick) {
            f.RegisterTemplate("efPanelCloseBook.xml");
            f.Window->EffectLists->AddEffectList("Book");
            f.Picture("BookWindow.png", 50, true);
            Game->PrevState = game_state::GamePlay;
            Game->State = game_state::Book;
            f.Window->InterfaceEngine->ShowModal("WBook");
            f.Call("WBook_BClose_MouseUp");
          },
          tickBook, [](W& f) { return int{f.Flag("WGame_BBook", "Visible")}; }),
      In<W>(
          "the scroll's panel button comes back after the scroll closed", 1200, false,
          [](W& f, plat::Tick) {
            f.RegisterTemplate("efPanelCloseScroll.xml");
            f.RegisterTemplate("efPanelScrollAction1.xml");
            f.EnterScene("s2_4");
            f.Window->EffectLists->AddEffectList("Game2_s2_4");
            Game->PrevState = game_state::GamePlay;
            Game->State = game_state::Tattoos;
            f.Window->InterfaceEngine->ShowModal("WTattoos");
            f.Call("WTattoos_BClose_MouseUp");
          },
          tickBook, [](W& f) { return int{f.Flag("WGame_BScroll", "Visible")}; }),
      In<W>(
          "a page turn of the book completes", 750, false,
          [](W& f, plat::Tick) {
            f.RegisterTemplate("efNextPage.xml");
            f.Window->EffectLists->AddEffectList("Book");
            Game->Player.BookPages = {1, 2, 3, 4};
            Game->BookPage = 0;
            f.Call("WBook_BNext_MouseUp");
          },
          [](W&, plat::Tick now) { Game->TickBook(now); },
          [](W& f) { return int{f.Window->EffectLists->GetEffectsInList("Book").empty()}; }),
      // The flight's interlude counts the kilometres to the next stage and starts it at 2.5 s.
      In<W>(
          "the flight's distance interlude starts the next stage", 2500, false,
          [](W&, plat::Tick) {
            Game->State = game_state::Fly;
            Game->FlyStage = 6;
            Game->StartNextStage();
          },
          [](W& f, plat::Tick) { f.Window->ExecMethod(THandlerKind::DrawMemorySurface); }, [](W&) { return int{Game->DistanceStageStarted}; }),
  };
}

std::vector<Row> SoundRows() {
  using W = SoundWorld;
  return {
      In<W>(
          "a track ends and the playlist is told", 3000, false,
          [](W& f, plat::Tick) { f.Sound->PlayMusic("short.ogg", 80, 100, 1, false, 0, -1); }, SoundFrame,
          [](W& f) { return f.PlaylistRestarts; }),
      In<W>(
          "the music changes after its fade-out and pause", 1000, false,
          [](W& f, plat::Tick) { f.Sound->ChangeMusic("x.ogg", true, 1000, 1000, 0, 0); }, SoundFrame,
          [](W& f) { return int{f.Sound->CurrentMusic == "x.ogg"}; }),
      In<W>(
          "a queued sound plays", 500, false,
          [](W& f, plat::Tick now) { f.Sound->AddSoundEffect("Bell", 100, now + 500, false, 0, 0, 0, 0, 0, -1); },
          SoundFrame, [](W& f) { return int{f.Sound->Effects.empty()}; }),
      // The ducking starts on the frame that plays the bell, one after the call.
      In<W>(
          "a ducking ends and the music comes back", 4000, false,
          [](W& f, plat::Tick now) {
            f.Played = now + -1;
            f.At(now + -1);
            f.Sound->PlayMusic("y.ogg", f.MusicVolume, f.SoundVolume, 1, true, 0, -1);
            f.Sound->AddSoundEffect("Bell", 100, {}, false, 0, 0, 0, 0, 0, -1);
            f.At(now);
            f.Frame(now);
          },
          SoundFrame, [](W& f) { return int{!f.Sound->DuckStart.IsSet() && f.Level("y.ogg") == 0.80f}; }),
      In<W>(
          "a fade-out stops its track", 1000, true,
          [](W& f, plat::Tick) {
            f.Sound->PlayMusic("y.ogg", 80, 100, 1, true, 0, -1);
            f.Sound->StopSound("y.ogg", true, 1000);
          },
          SoundFrame, [](W& f) { return int{!f.Playing("y.ogg")}; }),
      // A sound still playing plays again on a second stream, which is freed after its life.
      In<W>(
          "a second stream is freed", TZanSound::SecondStreamLifeMs, false,
          [](W& f, plat::Tick now) {
            f.Played = now + -50;
            f.At(now + -50);
            f.Sound->PlayMusic("bell.ogg", 100, 100, 0, false, 0, -1);
            f.At(now);
            f.Frame(now);
            f.Sound->PlayMusic("bell.ogg", 100, 100, 0, false, 0, -1);
            f.Streams = f.Sound->MusicList.size();
          },
          SoundFrame, [](W& f) { return int{f.Sound->MusicList.size() < f.Streams}; }),
  };
}

void Check(const Row& row) {
  const int64_t wrap = int64_t{1} << 32;
  for (const int64_t armAt : {wrap - row.DelayMs - 1, wrap - row.DelayMs, wrap - row.DelayMs + 1, wrap - 1, wrap}) {
    const plat::Tick armedAt(static_cast<uint32_t>(armAt));
    const plat::Tick due = armedAt + row.DelayMs;
    SCOPED_TRACE(testing::Message() << row.Name << ", armed at " << armedAt.Ms() << ", due at " << due.Ms());
    const std::unique_ptr<Armed> armed = row.Arm(armedAt);
    ASSERT_EQ(armed->Fired(), 0) << "fired on its arming";
    const plat::Tick firstFiring = row.FiresOnItsFrame ? due : due + 1;
    for (const plat::Tick now : {armedAt + 1, due + -1, due, due + 1}) {
      if (now == firstFiring) break;
      armed->Frame(now);
      EXPECT_EQ(armed->Fired(), 0) << "fired at " << now.Ms();
    }
    armed->Frame(firstFiring);
    EXPECT_EQ(armed->Fired(), 1) << "at " << firstFiring.Ms();
    // Once: it stays done, and does not come again a frame or a long while later.
    for (const plat::Tick later : {firstFiring + 1, firstFiring + 5000}) {
      armed->Frame(later);
      EXPECT_EQ(armed->Fired(), 1) << "at " << later.Ms();
    }
  }
}

}  // namespace wrap_table

// Each due time armed by its own action so that it lands on the last tick before the wrap, on
// the tick 0 and on the tick 1, and once armed on the last tick itself; and once armed on the
// tick 0, for those counted from a stamp of their start. The tick 0 used to mean "none": a
// window due there never opened, a slide or caption stamped there never ended, a track ending
// there was never reported and a ducking starting there never ended.
// The table is cut by world, so that each part runs in a process of its own beside the others.
TEST(DueTimesAcrossTheWrap, InTheGameEachFiresOnceOnItsFrameAndNeverBefore) {
  for (const wrap_table::Row& row : wrap_table::GameRows()) wrap_table::Check(row);
}

TEST(DueTimesAcrossTheWrap, InTheSearchAndTheTransitionsEachFiresOnceOnItsFrameAndNeverBefore) {
  for (const wrap_table::Row& row : wrap_table::HeavyGameRows()) wrap_table::Check(row);
}

TEST(DueTimesAcrossTheWrap, InTheShellEachFiresOnceOnItsFrameAndNeverBefore) {
  for (const wrap_table::Row& row : wrap_table::ShellRows()) wrap_table::Check(row);
}

TEST(DueTimesAcrossTheWrap, InTheStoryEachFiresOnceOnItsFrameAndNeverBefore) {
  for (const wrap_table::Row& row : wrap_table::StoryRows()) wrap_table::Check(row);
}

TEST(DueTimesAcrossTheWrap, InTheSoundEachFiresOnceOnItsFrameAndNeverBefore) {
  for (const wrap_table::Row& row : wrap_table::SoundRows()) wrap_table::Check(row);
}
