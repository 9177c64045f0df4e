#include <cmath>

#include "game/GameStates.h"
#include "shell/FrameSteps.h"
#include "shell/StoryWindowFixture.h"

namespace {

class MiniGameScreensTest : public StoryWindowTest {
protected:
  static constexpr THandlerKind KindDraw = THandlerKind::DrawMemorySurface, KindTick = THandlerKind::TickTimer,
                                KindMouseDown = THandlerKind::MouseDown, KindMouseMove = THandlerKind::MouseMove,
                                KindMouseUp = THandlerKind::MouseUp;
  static constexpr uint16_t KeyF1 = 112;

  void Run(uint8_t state, THandlerKind kind) {
    Game->State = state;
    Window->ExecMethod(kind);
  }
};

// Without their pictures: the flashlight blacks the frame out, the notebook draws its placed
// notes, the flight leaves the backdrop and its interlude covers everything, widgets too.
TEST_F(MiniGameScreensTest, TheDebugGamesDrawTheirScreensOverTheBackdrop) {
  StartInPlay();
  Picture("BackGround", 90);
  Picture("NotePicture", 200, true);
  TNote note;
  note.Picture = "NotePicture";
  note.Placed = true;
  Game->Notes = {note};
  const struct {
    uint8_t State;
    uint32_t KmShownFor;  // ms; 0 no interlude
    uint8_t Grey;
  } cases[] = {{game_state::Flashlight, 0, 0},
               {game_state::Notebook, 0, 200},
               {game_state::Fly, 0, 90},
               {game_state::Fly, 1000, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.State) + "/" + std::to_string(c.KmShownFor));
    Game->DistanceShownAt =
        c.KmShownFor != 0 ? plat::DueTick(Window->FrameTime() + -int64_t{c.KmShownFor}) : plat::DueTick();
    Run(c.State, KindDraw);
    EXPECT_EQ(FrameAt(400, 300), c.Grey);
    EXPECT_EQ(FrameAt(5, 5), c.Grey);
  }
}

// The butterfly is played with the inventory: the panel under the widgets, the held item over them.
TEST_F(MiniGameScreensTest, TheButterflyScreenDrawsThePanelAndTheHeldItem) {
  StartInPlay();
  Picture("BackGround", 10);
  Picture("InventoryPanel.png", 90, true);
  TLevelItem& held = Game->Scenes.emplace_back().Items.emplace_back();
  held.ItemsID = "Item_Test_Held";
  held.PictureOnPanel = "Held.png";
  held.Visible = 1;
  held.PicturePos = {300, 200};
  Window->SurfaceEngine->CreateSurface("Held.png", 4, 4, "", 0, true, 255);
  Window->SurfaceEngine->FillSurfaceByValue("Held.png", 200);
  Game->ItemInHand = &held;
  Run(34, KindDraw);
  EXPECT_EQ(FrameAt(799, 599), 90);  // the panel picture, drawn from the panel form's corner
  EXPECT_EQ(FrameAt(301, 201), 200);
  Game->ItemInHand = nullptr;
}

// One tick table for the puzzle states. The flashlight has no tick.
TEST_F(MiniGameScreensTest, EachStateTicksItsTimers) {
  StartInPlay();
  At(20);
  const struct {
    uint8_t State;
    bool Openings;  // the book's and the scroll's openings tick
    bool Steps;  // a due cut-scene step fires
  } cases[] = {
      {game_state::Puzzle3, true, true},
      {game_state::Bells, true, true},
      {game_state::Puzzle2, true, true},
      {game_state::Lanterns, true, true},
      {game_state::Puzzle, true, true},
      {game_state::Butterfly, true, false},
      {game_state::Flashlight, false, false},
      {game_state::Notebook, false, true},  // through the notebook's own tick
      {game_state::Picture, true, false},
      {game_state::Fly, false, false},
      {game_state::Freska, true, true},  // through the fresco's own tick
      {game_state::Tattoos, false, false},
      {game_state::Book, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.State));
    Game->SequenceStep = -1;  // a step without a row
    Game->SequenceDue = Window->FrameTime() + -1;
    Game->BookButtonAt = Window->FrameTime() + -1;  // the book button comes back where the openings tick
    Run(c.State, KindTick);
    EXPECT_EQ(!Game->SequenceDue.IsSet(), c.Steps);
    EXPECT_EQ(!Game->BookButtonAt.IsSet(), c.Openings);
  }
  Game->FlightLastTick = plat::Tick(0);
  Run(38, KindTick);
  EXPECT_EQ(Game->FlightLastTick, plat::Tick(Window->FrameTime()));
}

// The grid, the lanterns and the fresco take the mouse through the game.
TEST_F(MiniGameScreensTest, TheGridTheLanternsAndTheFrescoTakeTheMouseThroughTheGame) {
  StartInPlay();
  At(20);
  TPoint& pointer = *Game->Services.MousePos;
  Game->Puzzle2DoneAt = {};
  Game->SequenceStep = 1;  // a press hurries the grid's cut-scene
  Game->SequenceDue = {};
  Run(26, KindMouseDown);
  EXPECT_EQ(Game->SequenceDue, plat::Tick(Window->FrameTime() + 100));
  Game->SequenceStep = 0;

  TLantern lantern;
  lantern.Width = 40, lantern.Height = 60, lantern.X = 100, lantern.Y = 100;
  Game->Lanterns = {lantern};
  Game->HeldLantern = -1;
  Game->Player.LanternsSolved = 0;
  pointer = {110, 110};
  Run(30, KindMouseDown);
  EXPECT_EQ(Game->HeldLantern, 0);
  pointer = {150, 150};
  Run(30, KindMouseMove);
  EXPECT_EQ(Game->Lanterns[0].X, 140);  // follows the pointer by its grab offset
  EXPECT_EQ(Game->Lanterns[0].Y, 140);

  TFreskaStrip strip;
  strip.Width = strip.Height = 50, strip.Speed = 5;
  Game->FrescoStrips = {strip, strip};
  Game->FrescoStrips[1].X = 60, Game->FrescoStrips[1].Offset = 40;  // apart: no join, not solved
  Game->FrescoX = Game->FrescoY = 0;
  Game->FrescoSolved = 0;
  pointer = {10, 10};
  Run(39, KindMouseDown);
  EXPECT_EQ(Game->FrescoStrips[0].Speed, 10);
}

// The plates, the bells and the scroll draw, tick and take presses through the game.
TEST_F(MiniGameScreensTest, ThePlatesBellsAndScrollAnswerThroughTheGame) {
  StartInPlay();
  TPoint& pointer = *Game->Services.MousePos;
  pointer = {400, 560};  // the plates' close strip
  Game->CursorKind = 0;
  Run(18, KindDraw);
  EXPECT_EQ(Game->CursorKind, 7);
  TBell bell;
  bell.Width = 20, bell.Height = 30, bell.X = 100, bell.Y = 100;
  Game->Bells = {bell};
  Game->GrabOffsetX = 3, Game->GrabOffsetY = 4;
  pointer = {110, 110};
  Run(19, KindMouseDown);
  EXPECT_EQ(Game->HeldBell, 0);
  pointer = {300, 200};
  Run(19, KindDraw);
  EXPECT_EQ(Game->Bells[0].X, 290);  // follows the pointer by its grab offset
  TWordPic tile;
  tile.Found = true, tile.PosX = 50, tile.PosY = 50;
  Game->Level.WordPics = {tile};
  Game->LetterTileWidth = Game->LetterTileHeight = 30;
  Window->InterfaceEngine->ShowModal("WTattoos");
  pointer = {60, 60};
  Run(15, KindMouseDown);
  EXPECT_EQ(Game->DraggedTile, 0);
  pointer = {70, 80};
  Run(15, KindDraw);
  EXPECT_EQ(Game->Level.WordPics[0].PosX, 60);
  EXPECT_EQ(Game->Level.WordPics[0].PosY, 70);
  Game->MiniGameDone = Window->FrameTime() + -1;
  Run(18, KindTick);
  EXPECT_TRUE(Game->MiniGameFinished);
  Game->ScrollAutoCloseAt = Window->FrameTime() + -1;
  Run(15, KindTick);
  EXPECT_FALSE(Game->ScrollAutoCloseAt.IsSet());
}

// The wires and the magazine draw, tick and take presses through the game.
TEST_F(MiniGameScreensTest, TheWiresAndTheMagazineAnswerThroughTheGame) {
  StartInPlay();
  TPoint& pointer = *Game->Services.MousePos;
  TMagazinePiece piece;
  piece.Width = piece.Height = 20, piece.X = piece.HomeX = 100, piece.Y = piece.HomeY = 100, piece.Slot = 1;
  Game->MagazinePieces = {piece};
  Game->MagazineSlots = {-1, -1, -1};
  pointer = {110, 110};
  Run(31, KindMouseDown);
  EXPECT_EQ(Game->MagazineSlots[1], 0);
  Game->MagazineIntroEnd = Window->FrameTime() + -1;
  Game->MagazineMessageShown = false;
  Run(31, KindDraw);
  EXPECT_TRUE(Game->MagazineMessageShown);  // the task message comes with the first page drawn
  Game->MiniGameDone = Window->FrameTime() + -1;
  Run(31, KindTick);
  EXPECT_EQ(Game->State, game_state::GamePlay);
  TMiniGamePict wire;
  wire.SetKind = 0, wire.Visible = true, wire.CrossOutStart = Window->FrameTime() + -1;
  wire.SceneIndex = Game->CurrentScene;
  Game->Level.HOPictures = {wire};
  Run(27, KindDraw);
  EXPECT_FALSE(Game->Level.HOPictures[0].Visible);  // pulled off: its mended twin drops
  Game->Level.HOPictures.assign(24, Game->Level.HOPictures[0]);  // all 24 off
  Game->LiftSolvedAt = {};
  Window->InterfaceEngine->HideTopModal();  // the magazine's task message
  Run(27, KindMouseDown);
  EXPECT_EQ(Game->LiftSolvedAt, plat::Tick(Window->FrameTime() + 1000));
}

// The cards, the butterfly and the lock are drawn, ticked and pressed through their games: a
// press ends the top hint bubble first in each.
TEST_F(MiniGameScreensTest, TheCardsTheButterflyAndTheLockRunThroughTheirGames) {
  StartInPlay();
  At(40);
  const plat::Tick now = Window->FrameTime();
  for (uint8_t state : {game_state::Puzzle, game_state::Butterfly, game_state::Picture}) {
    SCOPED_TRACE(int(state));
    Game->TopHintShownAt = now + -10;
    Game->TopHintDuration = 4000;
    Run(state, KindMouseDown);
    EXPECT_EQ(Game->TopHintShownAt, now + -4000);
  }
  Game->CardsRotateAt = now + -1;
  Run(33, KindDraw);
  EXPECT_FALSE(Game->CardsRotateAt.IsSet());
  EXPECT_EQ(Game->CardLabelAt, plat::Tick(now + 800));
  Game->CursorKind = 5;
  Run(37, KindDraw);
  EXPECT_EQ(Game->CursorKind, 0);
  Game->MiniGameDone = now + -1;
  Game->ButterflyFromExtras = 1;
  Run(34, KindTick);
  EXPECT_FALSE(Game->MiniGameDone.IsSet());
  EXPECT_EQ(Top(), "WMiniGameComplete");
  Window->InterfaceEngine->HideTopModal();
  Game->PictureSolvedAt = plat::Tick(now) + -1;
  Run(37, KindTick);
  EXPECT_FALSE(Game->PictureSolvedAt.IsSet());
  EXPECT_EQ(Game->State, game_state::GamePlay);
  EXPECT_EQ(Game->PictureDoneAt, plat::Tick(now + 1000));
}

// A note's label is grabbed, follows the pointer and goes back to the list when dropped away
// from its place.
TEST_F(MiniGameScreensTest, TheNotebookHandlersGrabDragAndDropANote) {
  StartInPlay();
  Game->State = game_state::Notebook;
  TNote note;
  note.LabelX = 510, note.LabelY = 90, note.LabelWidth = 100, note.LabelHeight = 20;
  note.X = 100, note.Y = 100;
  Game->Notes = {note};
  Game->DraggedNote = -1;
  MousePos = {520, 95};
  Run(36, KindMouseDown);
  EXPECT_EQ(Game->DraggedNote, 0);
  MousePos = {530, 105};
  Run(36, KindMouseMove);
  EXPECT_EQ(Game->Notes[0].LabelX, 520);
  EXPECT_EQ(Game->Notes[0].LabelY, 100);
  Run(36, KindMouseUp);
  EXPECT_EQ(Game->DraggedNote, -1);
  EXPECT_EQ(Game->Notes[0].LabelX, 510);
  EXPECT_FALSE(Game->Notes[0].Placed);
}

// The scene change after the lanterns fires when its time is reached, also across the wrap.
TEST_F(MiniGameScreensTest, TheLanternsSceneChangeFiresOnceWhenItsTimeIsReached) {
  StartInPlay();
  for (uint32_t due : {RunStart + 100, 2u}) {
    SCOPED_TRACE(due);
    Game->SceneChangeAt = plat::DueTick::FromStored(due);
    At(due - RunStart - 1);
    Run(30, KindTick);
    EXPECT_EQ(Game->SceneChangeAt, plat::Tick(due));
    At(due - RunStart);
    Run(30, KindTick);
    EXPECT_FALSE(Game->SceneChangeAt.IsSet());
  }
  // Due under a message it was refused and thrown away, leaving the solved puzzle up for good.
  Game->SceneChangeAt = plat::Tick(RunStart) + 10;
  Window->InterfaceEngine->ShowModal("WMessageWindow");
  At(20);
  Run(30, KindTick);
  EXPECT_TRUE(Game->SceneChangeAt.IsSet());
  Window->InterfaceEngine->HideModal("WMessageWindow");
  Run(30, KindTick);
  EXPECT_FALSE(Game->SceneChangeAt.IsSet());
}

// The completion window comes in the first frame after the done time, once; the cards show it
// only in an extras run.
TEST_F(MiniGameScreensTest, TheCardsAndTheFlightShowTheirCompletionWindowOnceAfterTheDoneTime) {
  for (uint8_t state : {game_state::Puzzle, game_state::Fly}) {
    SCOPED_TRACE(int(state));
    StartInPlay();
    Game->FromExtrasMenu = 1;
    Game->MiniGameDone = plat::Tick(RunStart) + 50;
    At(50);
    Run(state, KindTick);
    EXPECT_EQ(Top(), "WGame");
    At(51);
    Run(state, KindTick);
    EXPECT_EQ(Top(), "WMiniGameComplete");
    EXPECT_FALSE(Game->MiniGameDone.IsSet());
    Window->InterfaceEngine->HideTopModal();
    Run(state, KindTick);
    EXPECT_EQ(Top(), "WGame");
  }
}

// A story card run used to open the completion window, whose OK shows the title, when the
// player had not yet closed the label: the story's script then played again.
TEST_F(MiniGameScreensTest, AStoryCardRunOnlyClearsItsDoneTime) {
  StartInPlay();
  Game->FromExtrasMenu = 0;
  Game->MiniGameDone = plat::Tick(RunStart) + 50;
  At(51);
  Run(33, KindTick);
  EXPECT_EQ(Top(), "WGame");
  EXPECT_FALSE(Game->MiniGameDone.IsSet());
}

TEST_F(MiniGameScreensTest, TheFlightKeysSteerTheSpeedAndTheStages) {
  StartInPlay();
  std::vector<std::string> ran;
  Record("WGame_BLeft_MouseUp", ran);
  Record("WGame_BRight_MouseUp", ran);
  Game->State = game_state::Fly;
  Game->FlightSpeed = 0.1;
  Press(40, false);
  Press(40, false);
  EXPECT_NEAR(Game->FlightSpeed, -0.1, 1e-9);
  for (int i = 0; i < 3; ++i) Press(38, false);
  EXPECT_NEAR(Game->FlightSpeed, 0.2, 1e-9);
  Press(37, false);
  Press(39, false);
  EXPECT_EQ(ran, (std::vector<std::string>{"WGame_BLeft_MouseUp", "WGame_BRight_MouseUp"}));
  // The next stage puts the plane back at the start, heading north.
  for (uint16_t key : {uint16_t(87), uint16_t(119), KeyF1, uint16_t(113)}) {
    SCOPED_TRACE(key);
    Game->PlaneY = 0;
    Game->Heading = 40;
    Press(key, key == 113);  // F2 is read and does nothing
    EXPECT_EQ(Game->PlaneY, key == 113 ? 0 : -10000000);
    EXPECT_EQ(Game->Heading, key == 113 ? 40 : 0);
  }
  EXPECT_EQ(Game->State, game_state::Fly);
  Press(27, false);
  EXPECT_EQ(Game->State, game_state::Menu);
  EXPECT_EQ(Game->PrevState, game_state::Fly);
  EXPECT_EQ(Top(), "WGameMenu");
}

// The keys of the testing mode act only with it on and F1.
TEST_F(MiniGameScreensTest, TestingKeysActOnlyInTheTestingModeWithF1) {
  StartInPlay();
  At(30);
  Game->CardLabelAt = {};
  Game->Lanterns.resize(2);  // one more than shelves: the puzzle stays unsolved
  for (TLantern& lantern : Game->Lanterns) lantern.X = lantern.Y = 7;
  Game->LanternSlots = {{660, 220}};
  for (uint8_t state : {game_state::BrokenLift, game_state::Puzzle, game_state::Lanterns}) {
    SCOPED_TRACE(int(state));
    Game->State = state;
    Game->LiftSolvedAt = {};
    for (const auto& [key, testing] : {std::pair{KeyF1, false}, std::pair{uint16_t(113), true}}) {
      Press(key, testing);
      EXPECT_FALSE(Game->LiftSolvedAt.IsSet());
      EXPECT_EQ(Game->CardLabelAt, state == 30 ? plat::DueTick(plat::Tick(RunStart + 30 + 800)) : plat::DueTick());
      EXPECT_EQ(Game->Lanterns[0].X, 7);
    }
    Press(KeyF1, true);
  }
  EXPECT_NE(Game->Lanterns[0].X, 7);  // the lanterns went onto their shelves
  EXPECT_EQ(Game->CardLabelAt, plat::Tick(RunStart + 30 + 800));  // the cards rotated at once
  Game->State = game_state::BrokenLift;
  Press(KeyF1, true);
  EXPECT_EQ(Game->LiftSolvedAt, plat::Tick(RunStart + 30));
  Game->State = game_state::Puzzle2;
  Game->Puzzle2.Variant = 0;
  Press(KeyF1, false);
  EXPECT_FALSE(Game->Puzzle2DoneAt.IsSet());
  Press(KeyF1, true);
  EXPECT_EQ(Game->Puzzle2DoneAt, plat::Tick(RunStart + 30 + 2000));  // the grid puzzle completes soon
}

// Each lantern onto its own shelf; a lantern without a shelf stays.
TEST_F(MiniGameScreensTest, TheLanternsKeyPutsEveryLanternWithAShelfOnIt) {
  StartInPlay();
  Game->State = game_state::Lanterns;
  Game->Lanterns.resize(3);
  for (TLantern& lantern : Game->Lanterns) {
    lantern.Width = 41;
    lantern.Height = 91;
    lantern.X = lantern.Y = 7;
  }
  Game->LanternSlots = {{660, 220}, {-30, 0}};
  Press(KeyF1, true);
  EXPECT_EQ(Game->Lanterns[0].X, 20 + 25 + 660);
  EXPECT_EQ(Game->Lanterns[0].Y, 45 - 62 + 220);
  EXPECT_EQ(Game->Lanterns[1].X, 20 + 25 - 30);
  EXPECT_EQ(Game->Lanterns[1].Y, -17);
  EXPECT_EQ(Game->Lanterns[2].X, 7);
  EXPECT_EQ(Game->Lanterns[2].Y, 7);
}

TEST_F(MiniGameScreensTest, TheButterflyKeysRunTheSceneKeysFirst) {
  StartInPlay();
  std::vector<std::string> ran;
  Record("_KeyDown_GamePlay", ran);
  Game->State = game_state::Butterfly;
  At(40);
  Press(KeyF1, false);
  EXPECT_FALSE(Game->MiniGameDone.IsSet());
  Press(KeyF1, true);
  EXPECT_EQ(Game->MiniGameDone, plat::Tick(RunStart + 40));
  EXPECT_EQ(ran.size(), 2u);
}

// The fresco's skip lines every strip up with the first, standing still.
TEST_F(MiniGameScreensTest, TheFrescoButtonsTurnStripsSkipAndClose) {
  StartInPlay();
  const auto strips = [] {
    Game->FrescoSolved = 0;
    Game->FrescoStrips.assign(3, TFreskaStrip());
    for (size_t i = 0; i < 3; ++i) {
      Game->FrescoStrips[i].Offset = 10.0 * (i + 1);
      Game->FrescoStrips[i].Speed = 5;
      Game->FrescoStrips[i].Direction = -1;
    }
  };
  const auto linedUp = [] {
    EXPECT_EQ(Game->FrescoSolved, 1);
    for (const TFreskaStrip& strip : Game->FrescoStrips) {
      EXPECT_EQ(strip.Offset, 0);
      EXPECT_EQ(strip.Speed, 0);
      EXPECT_EQ(strip.Direction, 0);
    }
  };
  strips();
  RunAt("WFreska_B1_In_MouseUp");
  EXPECT_EQ(Game->FrescoStrips[0].Speed, 10);
  RunAt("WFreska_B3_In_MouseUp");
  EXPECT_EQ(Game->FrescoStrips[2].Speed, 10);
  RunAt("WFreska_B10_In_MouseUp");  // no tenth strip: nothing turns
  EXPECT_EQ(Game->FrescoStrips[1].Speed, 5);
  strips();
  Game->FromExtrasMenu = 0;
  Game->State = game_state::Freska;
  RunAt("WFreska_BSkip_MouseUp");
  linedUp();
  EXPECT_EQ(Game->State, game_state::GamePlay);  // closed
  strips();
  Game->State = game_state::Freska;
  Press(KeyF1, true);
  linedUp();
  Game->FromExtrasMenu = 0;
  Game->FrescoSolved = 0;
  RunAt("WFreska_BClose_MouseUp");
  EXPECT_EQ(Game->State, game_state::GamePlay);
  EXPECT_EQ(Game->SmallFresco, 1);  // closed unsolved
  Game->FromExtrasMenu = 1;
  RunAt("WFreska_BClose_MouseUp");
  EXPECT_EQ(Game->State, game_state::Title);
  EXPECT_EQ(Top(), "WTitle");
}

TEST_F(MiniGameScreensTest, TheCrossFadeThinsOutOver700Ms) {
  const struct {
    uint32_t Elapsed;
    uint8_t Opacity;
  } cases[] = {{0, 255}, {350, 128}, {698, 1}, {699, 0}, {700, 0}, {0xFFFFFFFFu, 0}};
  for (const auto& c : cases) EXPECT_EQ(shell_handlers::CrossFadeOpacity(c.Elapsed), c.Opacity) << c.Elapsed;
}

// The previous screen fades out over the lanterns, also when the scene was entered just before
// the tick wrapped; the grid puzzle of s2_7 lies on its own backdrop, the others do not.
TEST_F(MiniGameScreensTest, BackdropsAndTheCrossFadeShowInTheFrame) {
  StartInPlay();
  Picture("BackGround", 0);
  Picture("MemorySurfaceTemp", 200);
  Game->SceneEnterTime = plat::Tick(RunStart);
  At(350);
  Run(30, KindDraw);
  EXPECT_NEAR(FrameAt(400, 300), 100, 2);
  Game->SceneEnterTime = plat::Tick(0xFFFFFF00u);
  At(0u - RunStart + 0x100);  // 512 ms after the entry, across the wrap
  Run(30, KindDraw);
  EXPECT_NEAR(FrameAt(400, 300), std::lround(200.0 * shell_handlers::CrossFadeOpacity(512) / 255), 2);
  At(0u - RunStart + 700 - 0x100);
  Run(30, KindDraw);
  EXPECT_EQ(FrameAt(400, 300), 0);

  Picture("s2_7_1_Back.png", 90, true);
  for (int32_t variant : {0, 1, 2}) {
    SCOPED_TRACE(variant);
    Game->Puzzle2.Variant = variant;
    Run(26, KindDraw);
    EXPECT_EQ(FrameAt(10, 10), variant == 0 ? 90 : 0);
  }
}

// The saved screen for the opening, then a fade from black that readies the skip button once.
TEST_F(MiniGameScreensTest, TheMagazineOpeningFadesAndReadiesTheSkipButtonOnce) {
  StartInPlay();
  Picture("BackGround", 0);
  Picture("MemorySurfaceTemp", 150);
  Picture("BlackScreen.jpg", 250);
  RegisterTemplate("efs3_10_Magazine2.xml");
  Window->EffectLists->AddEffectList("Maneken");
  Window->EffectLists->AddEffectToList("efs3_10_Magazine2.xml", "Maneken", "efs3_10_Magazine2.xml",
                                       plat::Tick(RunStart), 0, 0);
  Game->MagazineIntroEnd = plat::Tick(RunStart + 3500);
  At(3499);
  Run(31, KindDraw);
  EXPECT_EQ(FrameAt(5, 5), 150);
  EXPECT_FALSE(Flag("WGame_BSkip", "Visible"));
  At(3500);
  Run(31, KindDraw);
  EXPECT_EQ(FrameAt(5, 5), 250);
  EXPECT_TRUE(Flag("WGame_BSkip", "Visible"));
  EXPECT_FALSE(Flag("WGame_BSkip", "Enabled"));
  EXPECT_EQ(Game->SkipChargeStart, plat::DueTick(plat::Tick(RunStart + 3500)));
  EXPECT_TRUE(Window->EffectLists->GetEffectsInList("Maneken").empty());
  At(3850);
  Run(31, KindDraw);
  EXPECT_NEAR(FrameAt(5, 5), 125, 1);
  EXPECT_EQ(Game->SkipChargeStart, plat::DueTick(plat::Tick(RunStart + 3500)));
  At(4200);
  Run(31, KindDraw);
  EXPECT_EQ(FrameAt(5, 5), 0);
}

// The rules label is found by name when the kept index names something else. Its window is
// not on the stack: only the fresco's own drawing shows it.
TEST_F(MiniGameScreensTest, TheFrescoRulesLabelIsDrawnWhateverItsKeptIndex) {
  StartInPlay();
  Picture("BackGround", 0);
  Window->SurfaceEngine->CreateSurface("Rules.png", 10, 10, "", 0, true, 255);  // opaque
  Window->SurfaceEngine->FillSurfaceByValue("Rules.png", 220);
  Window->InterfaceEngine->SetObjectProperty("WGame_Dialog1", "Left", "100");
  Window->InterfaceEngine->SetObjectProperty("WGame_Dialog1", "Top", "100");
  Window->InterfaceEngine->SetObjectProperty("WGame_Dialog1", "Picture", "Rules.png");
  Window->InterfaceEngine->SetObjectProperty("WGame_Dialog1", "Visible", "True");
  Window->InterfaceEngine->HideModalList();
  Window->InterfaceEngine->ShowModal("WFreska");
  for (int32_t index : {-1, 0, Window->InterfaceEngine->GetObjectIndexByName("WGame_Dialog1"), 1 << 30}) {
    SCOPED_TRACE(index);
    Game->FrescoLabelIndex = index;
    Run(39, KindDraw);
    EXPECT_EQ(FrameAt(105, 105), 220);
    EXPECT_EQ(FrameAt(95, 95), 0);
  }
}

}  // namespace
