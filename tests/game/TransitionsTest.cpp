#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/Numbers.h"
#include "effects/ZanEffectLists.h"
#include "game/GameStates.h"
#include "graphics/ZanSurfaceEngine.h"
#include "interface/ZanInterfaceEngine.h"
#include "support/FrameGolden.h"
#include "support/LogCapture.h"
#include "support/ScenePlayFixture.h"

namespace {

// Scene "from" with one transition "Way" to "to" (its kind and flags set by each test), and
// a hidden-object scene "ho".
class TransitionWorld {
public:
  TransitionWorld() {
    f.Repack({{"s1-1-1.png", ScenePlayFixture::SolidPng(40, 20, 1, 2, 3)},
              {"piece.png", Disc(24)},
              {"back.png", ScenePlayFixture::SolidPng(30, 30, 200, 180, 20)}});
    for (const char* effect : {"efWay.xml", "efPictFromWall.xml", "efPictToWall.xml", "efPictToWall2.xml"})
      f.RegisterEffect(effect);
    for (const char* widget : {"WGame_BClose", "WGame_TFGlasses", "WGame_TFGlassesSmall", "WGame_Dialog1"})
      f.Interface.AddObject(widget, "", "TZanLabel");
    From = f.AddScene("from", "<Perehods><Perehod ItemsID=\"Way\" SceneID=\"to\" ZonesID=\"ho.xml\" Poligon1=\"" +
                                  ScenePlayFixture::Square(100, 100, 50) + "\"/></Perehods>");
    To = f.AddScene("to", "");
    f.Game.CurrentScene = From;
    f.Game.TransitionFadeTime = 500;
    Way().Enable = 1;
    Way().Visible = 1;
  }

  // A disc of that diameter whose rim fades out over its last four pixels, as a cut-out's
  // smoothed edge does: the frames light that edge.
  static std::string Disc(int32_t size) {
    std::vector<uint8_t> rgb(static_cast<size_t>(size * size) * 3, 90);
    std::vector<uint8_t> alpha(static_cast<size_t>(size * size), 0);
    for (int32_t y = 0; y < size; ++y)
      for (int32_t x = 0; x < size; ++x) {
        const double dx = x + 0.5 - size / 2.0, dy = y + 0.5 - size / 2.0;
        const double inside = size / 2.0 - std::sqrt(dx * dx + dy * dy);
        const size_t i = static_cast<size_t>(y * size + x);
        rgb[i * 3] = static_cast<uint8_t>(8 * x), rgb[i * 3 + 1] = static_cast<uint8_t>(8 * y);
        alpha[i] = static_cast<uint8_t>(std::clamp(inside / 4.0, 0.0, 1.0) * 255.0);
      }
    return WriteRgbPng(size, size, rgb, alpha);
  }

  TLevelItem& Way() { return f.Entry(From, "Way"); }
  plat::Tick Now() const { return f.Shell.Frame; }
  bool Moved(int32_t index) const { return f.Game.CurrentScene == index && index != From; }
  bool InList(const std::string& effect, const std::string& list) const {
    return f.Effects.GetEffectFromList(effect, list) != nullptr;
  }
  // The surface as PNG against the golden picture of that name, checked by eye when made.
  void ExpectGolden(const std::string& surface, const std::string& golden) {
    ExpectSurfaceGolden(f.Surfaces, surface, golden, f.Dir);
  }
  // A delayed move pending to "to": every transition counts as hit.
  void Pending() {
    f.Game.SceneChangeAt = plat::Tick(Now()) + 5000;
    f.Game.SceneChangeTarget = "to";
  }

  ScenePlayFixture f;
  int32_t From = -1;
  int32_t To = -1;
};

class Transitions : public ::testing::Test, public TransitionWorld {};

TEST_F(Transitions, TakesThePendingMoveByKindAndState) {
  struct Case {
    const char* Name;
    uint8_t State;
    const char* Kind;
    bool TargetComplete;
    const char* Effect;
    bool Result;
    bool Moves;
    int32_t ReturnScene;  // -9: untouched
    uint8_t StateAfter;
    bool Won = false;  // the hidden-object screen's completion window is due
    bool WindowKept = false;
  };
  const std::vector<Case> cases = {
      {"plain", game_state::GamePlay, "", false, "", true, true, -9, game_state::GamePlay},
      {"plain through its effect", game_state::GamePlay, "", false, "efWay.xml", true, false, 0, game_state::GamePlay},
      {"lift", game_state::GamePlay, "Lift", false, "", true, true, 0, game_state::BrokenLift},  // the wires start
      {"lanterns", game_state::GamePlay, "Lanterns", false, "", true, true, 0, game_state::Lanterns},
      {"grid puzzle", game_state::GamePlay, "Puzzle", false, "", true, true, 0, game_state::Puzzle2},
      {"hidden-object scene", game_state::GamePlay, "HO", false, "", true, true, 0, game_state::MiniGame},
      {"hidden-object scene done", game_state::GamePlay, "HO", true, "", true, true, -9, game_state::GamePlay},
      {"pieces scene", game_state::GamePlay, "HOPie", false, "", true, true, 0, game_state::MiniGame},
      {"leaving the lanterns", game_state::Lanterns, "", false, "", true, true, -9, game_state::GamePlay},
      {"leaving the grid puzzle", game_state::Puzzle2, "", false, "", true, true, -9, game_state::GamePlay},
      {"leaving the picture puzzle", game_state::Picture, "", false, "", true, true, -9, game_state::GamePlay},
      {"leaving a hidden-object scene", game_state::MiniGame, "", false, "", true, true, -9, game_state::GamePlay},
      // A move falling due in the frame the last find armed the window left the window armed in
      // play, where it swallowed every click and refused Menu, book and scroll.
      {"leaving a won hidden-object scene", game_state::MiniGame, "", false, "", true, true, -9, game_state::GamePlay, true},
      // The same move through a transition that starts a mini-game on the way kept the window
      // armed under the mini-game and in play after it.
      {"a won hidden-object scene into the lift", game_state::MiniGame, "Lift", false, "", true, true, 0, game_state::BrokenLift, true},
      {"a won hidden-object scene into the lanterns", game_state::MiniGame, "Lanterns", false, "", true, true, 0, game_state::Lanterns, true},
      {"a won hidden-object scene into the grid puzzle", game_state::MiniGame, "Puzzle", false, "", true, true, 0, game_state::Puzzle2, true},
      {"a won hidden-object scene into another", game_state::MiniGame, "HO", false, "", true, true, 0, game_state::MiniGame, true},
      {"a won hidden-object scene into a done one", game_state::MiniGame, "HO", true, "", true, true, -9, game_state::GamePlay, true},
      {"a won hidden-object scene into a pieces scene", game_state::MiniGame, "HOPie", false, "", true, true, 0, game_state::MiniGame, true},
      // The close-up kept the window armed on its way in, where it could open over it.
      {"a picture close-up from a won hidden-object scene", game_state::MiniGame, "Picture", false, "", false, false, 0, game_state::MiniGame, true},
      {"another state", game_state::Map, "", false, "", true, true, -9, game_state::Map},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TransitionWorld t;
    t.f.Game.State = c.State;
    t.f.Game.ReturnScene = -9;
    t.Way().StartMiniGame = c.Kind;
    t.Way().EffPerehod = c.Effect;
    t.f.Game.Scenes[static_cast<size_t>(t.To)].Complete = c.TargetComplete ? 1 : 0;
    t.Pending();
    if (c.Won) t.f.Game.HOCompleteAt = t.Now() + 2000;
    EXPECT_EQ(t.f.Game.MouseDownOnPerehod(), c.Result);
    EXPECT_EQ(t.Moved(t.To), c.Moves);
    EXPECT_EQ(t.f.Game.ReturnScene, c.ReturnScene);
    EXPECT_EQ(t.f.Game.State, c.StateAfter);
    EXPECT_EQ(t.f.Game.HOCompleteAt.IsSet(), c.WindowKept);
  }
}

// A won hidden-object screen that the scene tick left, by a pending move through a mini-game's
// transition or by a grid puzzle falling due, kept its completion window armed: it then opened
// over what came next, or waited there to take every click.
TEST_F(Transitions, AWonScreenLeftByTheSceneTickOpensNoCompletionWindowAfterIt) {
  struct Case {
    const char* Kind;  // of the pending move's transition; null: the grid puzzle falls due instead
    uint8_t StateAfter;
    uint32_t WindowAfterMs;  // 0: due before the tick that leaves, else that long after it
  };
  const Case cases[] = {{"Lift", game_state::BrokenLift, 0},  {"Lift", game_state::BrokenLift, 50},
                        {"Lanterns", game_state::Lanterns, 0}, {"Puzzle", game_state::Puzzle2, 50},
                        {"", game_state::GamePlay, 0},         {nullptr, game_state::Puzzle2, 0},
                        {nullptr, game_state::Puzzle2, 50}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Kind != nullptr ? c.Kind : "grid puzzle due") + " " + std::to_string(c.WindowAfterMs));
    TransitionWorld t;
    t.f.Interface.AddObject("WHOComplete", "", "TZanForm");
    TGame& g = t.f.Game;
    g.State = game_state::MiniGame;
    const plat::Tick now = t.Now() + 100;
    if (c.Kind != nullptr) {
      t.Way().StartMiniGame = c.Kind;
      g.SceneChangeAt = now + -10;
      g.SceneChangeTarget = "to";
    } else {
      g.Puzzle2StartAt = now + -10;
    }
    g.HOCompleteAt = now + (c.WindowAfterMs == 0 ? -5 : static_cast<int64_t>(c.WindowAfterMs));
    t.f.Shell.Frame = now;
    g.TickMiniGame(now);
    EXPECT_EQ(g.CurrentScene, c.Kind != nullptr ? t.To : t.From);
    EXPECT_EQ(g.State, c.StateAfter);
    EXPECT_FALSE(g.HOCompleteAt.IsSet());
    EXPECT_NE(t.f.Interface.TopModalName(), "WHOComplete");
  }
}

// The tick opened the book first and took a move of the same frame in the book's state, so
// closing it put the hidden-object state back on the scene moved to; a move due under a
// notice was thrown away; the book and the scroll together left the scroll's state unshown.
TEST_F(Transitions, APendingMoveIsTakenByTheStateItWasSetInOrWaitsNeverLost) {
  struct Due {
    const char* Name;
    std::vector<const char*> Opens;  // the windows that open, in turn, each closed by the player
    const char* Blocks;  // what the move waits for: a window up, or "story" (one falling due)
    bool PanelPuzzle = false;  // the grid puzzle a panel click armed falls due in the same frame
  };
  const Due dues[] = {
      {"nothing", {}, nullptr},
      {"the book", {"WBook"}, nullptr},
      {"the scroll", {"WTattoos"}, nullptr},
      {"the book and the scroll", {"WTattoos", "WBook"}, nullptr},
      {"a notice up", {}, "WMessageWindow"},
      {"the completion window up", {}, "WHOComplete"},
      {"a story", {}, "story"},
      {"the grid puzzle", {}, nullptr, true},
  };
  for (const uint8_t state : {game_state::GamePlay, game_state::MiniGame}) {
    for (const Due& due : dues) {
      SCOPED_TRACE(std::string(due.Name) + (state == game_state::MiniGame ? " on a won screen" : " in play"));
      TransitionWorld t;
      for (const char* form : {"WGame", "WHOComplete", "WMessageWindow", "WBook", "WTattoos"})
        t.f.Interface.AddObject(form, "", "TZanForm");
      TGame& g = t.f.Game;
      g.State = state;
      g.NoScrollCountMessage = 1;
      plat::Tick now = t.Now() + 100;
      g.SceneChangeAt = now + -10;
      g.SceneChangeTarget = "to";
      const bool blockedByWindow = due.Blocks != nullptr && std::string(due.Blocks) != "story";
      // The last find armed the screen's window: it must not open over the scene moved to.
      if (state == game_state::MiniGame && !blockedByWindow) g.HOCompleteAt = now + 50;
      for (const char* window : due.Opens)
        (std::string(window) == "WBook" ? g.BookOpenAt : g.TattoosOpenAt) = now + -10;
      if (blockedByWindow) t.f.Interface.ShowModal(due.Blocks);
      if (due.Blocks != nullptr && !blockedByWindow) {
        g.PendingHistory = "Scotland2";
        g.PendingHistoryAt = now + -10;
      }
      if (due.PanelPuzzle) {
        g.Puzzle2StartAt = now + -10;
        g.Puzzle2StartVariant = 1;
      }
      // A frame as the shell runs it: the tick of the state the game is in.
      const auto frame = [&](plat::Tick at) {
        t.f.Shell.Frame = at;
        if (g.State == game_state::MiniGame) g.TickMiniGame(at);
        if (g.State == game_state::GamePlay) g.TickGame(at);
        if (g.State == game_state::Puzzle2) {
          g.DrawPuzzle2("BackGround");
          EXPECT_EQ(g.State, game_state::Puzzle2) << "a move set on the scene left the puzzle";
        }
      };
      frame(now);
      if (due.Blocks != nullptr) {
        EXPECT_EQ(g.CurrentScene, t.From);
        EXPECT_TRUE(g.SceneChangeAt.IsSet());
        if (blockedByWindow) {
          t.f.Interface.HideModal(due.Blocks);
        } else {
          g.History.reset();  // the story ends in play
          g.State = game_state::GamePlay;
        }
        frame(now = now + 20);
      }
      EXPECT_EQ(g.CurrentScene, t.To);
      for (const char* window : due.Opens) {
        SCOPED_TRACE(window);
        EXPECT_EQ(t.f.Interface.TopModalName(), window);
        EXPECT_EQ(g.PrevState, game_state::GamePlay);
        t.f.Interface.HideModal(window);  // as its close button does
        g.State = g.PrevState;
        frame(now = now + 20);
      }
      EXPECT_EQ(g.State, game_state::GamePlay);
      EXPECT_FALSE(g.SceneChangeAt.IsSet());
      EXPECT_FALSE(g.HOCompleteAt.IsSet());
      EXPECT_FALSE(g.Puzzle2StartAt.IsSet());  // armed for the scene left
      frame(now + 100);
      EXPECT_NE(t.f.Interface.TopModalName(), "WHOComplete");
    }
  }
}

// The book or the scroll, asked for just before the last find, opened over the won screen by
// the scene tick and took the screen's completion window with it: back on the screen every
// piece was found and the window never came.
TEST_F(Transitions, TheBookOrScrollOpeningOverAWonScreenKeepsItsCompletionWindowForTheReturn) {
  struct Case {
    const char* Window;
    uint8_t State;
    plat::DueTick TGame::*OpenAt;
  };
  const Case cases[] = {{"WBook", game_state::Book, &TGame::BookOpenAt},
                        {"WTattoos", game_state::Tattoos, &TGame::TattoosOpenAt}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Window);
    TransitionWorld t;
    for (const char* form : {"WHOComplete", c.Window}) t.f.Interface.AddObject(form, "", "TZanForm");
    TGame& g = t.f.Game;
    g.State = game_state::MiniGame;
    g.NoScrollCountMessage = 1;
    const plat::Tick now = t.Now() + 100;
    g.*c.OpenAt = now + -10;
    g.HOCompleteAt = now + 50;
    t.f.Shell.Frame = now;
    g.TickMiniGame(now);
    ASSERT_EQ(g.State, c.State);
    EXPECT_TRUE(g.HOCompleteAt.IsSet());
    // Closed again, as its close button does.
    t.f.Interface.HideModal(c.Window);
    g.State = g.PrevState;
    t.f.Shell.Frame = now + 100;
    g.TickMiniGame(now + 100);
    EXPECT_EQ(t.f.Interface.TopModalName(), "WHOComplete");
  }
}

TEST_F(Transitions, ADisabledTransitionShowsItsCaptionOnEveryClickAndAMissDoesNothing) {
  f.Pointer = {300, 300};
  EXPECT_FALSE(f.Game.MouseDownOnPerehod());
  f.Pointer = {120, 120};
  Way().Enable = 0;
  EXPECT_FALSE(f.Game.MouseDownOnPerehod());
  EXPECT_EQ(f.Game.TopHintDuration, 0);  // no caption to show
  Way().CaptionText = u"Locked";
  for (int32_t click = 0; click < 2; ++click) {
    f.Game.TopHintDuration = 0;
    EXPECT_FALSE(f.Game.MouseDownOnPerehod());
    EXPECT_EQ(f.Game.TopHintDuration, 6000);
  }
  Way().Enable = 1;
  EXPECT_TRUE(f.Game.MouseDownOnPerehod());
  EXPECT_TRUE(Moved(To));
}

TEST_F(Transitions, AScriptedTransitionRunsItsScriptsAndArmsTheDelayedMove) {
  TScriptAction enable;
  enable.Action = 4;  // ChangeEnable
  enable.ItemID = "Nothing";
  enable.ZoneID = "from";
  Way().Scripts = {enable};
  Way().Time = 700;
  f.Pointer = {120, 120};
  LogCapture log;
  EXPECT_FALSE(f.Game.MouseDownOnPerehod());
  EXPECT_TRUE(log.Contains("RunItemsScripts pzChangeEnable not found Nothing"));
  EXPECT_FALSE(Moved(To));
  EXPECT_EQ(f.Game.SceneChangeTarget, "to");
  EXPECT_EQ(f.Game.SceneChangeAt, plat::Tick(Now() + 700));
  // The next click carries the move out.
  EXPECT_TRUE(f.Game.MouseDownOnPerehod());
  EXPECT_TRUE(Moved(To));
}

// A scripted transition to no scene used to arm a move to the ID of scene -1.
TEST_F(Transitions, AScriptedTransitionToNoSceneRunsItsScriptsAndArmsNothing) {
  TScriptAction enable;
  enable.Action = 4;
  enable.ItemID = "Nothing";
  enable.ZoneID = "from";
  Way().Scripts = {enable};
  Way().SceneID = "nowhere";
  f.Pointer = {120, 120};
  LogCapture log;
  EXPECT_FALSE(f.Game.MouseDownOnPerehod());
  EXPECT_TRUE(log.Contains("RunItemsScripts pzChangeEnable not found Nothing"));
  EXPECT_TRUE(log.Contains("TGame.MouseDownOnPerehod - Way leads to no scene nowhere"));
  EXPECT_FALSE(f.Game.SceneChangeAt.IsSet());
  EXPECT_EQ(f.Game.SceneChangeTarget, "");
}

TEST_F(Transitions, AMoveThroughAnEffectWaitsForItAndRefusesTransitionsMeanwhile) {
  Way().EffPerehod = "efWay.xml";
  Pending();
  EXPECT_TRUE(f.Game.MouseDownOnPerehod());
  EXPECT_TRUE(InList("efWay.xml", "Game1_from"));
  EXPECT_EQ(f.Game.TransitionTarget, To);
  EXPECT_EQ(f.Game.ReturnItem, Way().EntryIndex);
  EXPECT_EQ(f.Game.TransitionEffectEnd, plat::Tick(Now() + 500));
  EXPECT_EQ(f.Game.TransitionFadeEnd, plat::Tick(Now() + 500));
  f.Shell.Frame += 499;
  EXPECT_FALSE(f.Game.MouseDownOnPerehod());
  f.Shell.Frame += 1;
  EXPECT_TRUE(f.Game.MouseDownOnPerehod());
}

// A move through a 500 ms effect clicked 500 ms before the clock wrapped ended on the tick 0,
// which read as "none": the player was never moved, and the transition took clicks again.
TEST(TransitionAcrossTheWrap, MovesOnceOnItsFrameAndRefusesClicksUntilThen) {
  constexpr uint32_t Fade = 500;
  // Due on the last tick before the wrap, on 0 and on 1; and clicked on the last tick itself.
  for (const plat::Tick clicked :
       {plat::Tick(0u - Fade - 1), plat::Tick(0u - Fade), plat::Tick(0u - Fade + 1), plat::Tick(0xFFFFFFFFu)}) {
    SCOPED_TRACE(clicked.Ms());
    TransitionWorld t;
    t.Way().EffPerehod = "efWay.xml";
    t.f.Shell.Frame = clicked;
    t.Pending();
    ASSERT_TRUE(t.f.Game.MouseDownOnPerehod());
    const plat::Tick due = clicked + Fade;
    for (const plat::Tick now : {clicked + 1, due + -1}) {
      t.f.Shell.Frame = now;
      EXPECT_FALSE(t.f.Game.MouseDownOnPerehod()) << now.Ms();
      t.f.Game.TickGame(now);
      EXPECT_FALSE(t.Moved(t.To)) << now.Ms();
    }
    t.f.Shell.Frame = due;
    t.f.Game.TickGame(due);
    EXPECT_FALSE(t.Moved(t.To));
    t.f.Shell.Frame = due + 1;
    t.f.Game.TickGame(due + 1);
    EXPECT_TRUE(t.Moved(t.To));
    EXPECT_FALSE(t.f.Game.TransitionEffectEnd.IsSet());
  }
}

TEST_F(Transitions, RefusesUnderTheCompletionWindowsAndTheWallPictureEffect) {
  Pending();
  f.Interface.AddObject("WMessageWindow", "", "TZanForm");
  f.Interface.ShowModal("WMessageWindow");
  EXPECT_FALSE(f.Game.MouseDownOnPerehod());
  f.Interface.HideModalList();
  f.Effects.AddEffectList("Game1_s1_1");
  f.Effects.AddEffectToList("efPictToWall.xml", "Game1_s1_1", "efPictToWall.xml", Now(), 0, 0);
  EXPECT_FALSE(f.Game.MouseDownOnPerehod());
  f.Effects.DeleteEffectFromList("efPictToWall.xml", "Game1_s1_1");
  Way().Enable = 0;
  EXPECT_FALSE(f.Game.MouseDownOnPerehod());  // pending, but nothing enabled to take it
  Way().Enable = 1;
  EXPECT_TRUE(f.Game.MouseDownOnPerehod());
}

TEST_F(Transitions, LeavesTheLanternsWithTheSceneCompleteOnlyWhenSolved) {
  for (uint8_t solved : {0, 1}) {
    SCOPED_TRACE(solved);
    TransitionWorld t;
    t.f.Game.State = game_state::Lanterns;
    t.f.Game.Player.LanternsSolved = solved;
    t.Pending();
    EXPECT_TRUE(t.f.Game.MouseDownOnPerehod());
    EXPECT_EQ(t.f.Game.Scenes[static_cast<size_t>(t.From)].Complete, solved);
    EXPECT_EQ(IntegersContain(t.From, t.f.Game.ScenesComplete), solved != 0);
  }
}

TEST_F(Transitions, OpensThePictureCloseUpCentredOnItsPicture) {
  f.Shell.LoadSurfFromFileOrFileFolder("s1-1-1.png", "");
  Way().StartMiniGame = "Picture";
  Pending();
  EXPECT_FALSE(f.Game.MouseDownOnPerehod());
  EXPECT_EQ(f.Game.CloseUpRect, (TRect{374, 277, 424, 307}));
  EXPECT_EQ(f.Game.CloseUpCloseX, 360);
  EXPECT_EQ(f.Game.CloseUpCloseY, 295);
  EXPECT_EQ(f.Widget("WGame_BClose", "Left"), "360");
  EXPECT_EQ(f.Widget("WGame_BClose", "Top"), "295");
  EXPECT_EQ(f.Game.PictureCloseUpPending, 1);
  EXPECT_EQ(f.Game.TransitionTarget, To);
  EXPECT_EQ(f.Game.CloseUpReadyAt, plat::Tick(Now() + 500));
  EXPECT_EQ(f.Game.TransitionFadeEnd, plat::Tick(Now() + 450));
  EXPECT_TRUE(InList("efPictFromWall.xml", "Game1_from"));
}

TEST_F(Transitions, LeavingThePicturePuzzleHangsThePictureBackInTheNewScene) {
  f.Game.State = game_state::Picture;
  Pending();
  EXPECT_TRUE(f.Game.MouseDownOnPerehod());
  EXPECT_TRUE(InList("efPictToWall.xml", "Game1_to"));
  EXPECT_EQ(f.Game.TransitionFadeEnd, plat::Tick(Now() + 450));
}

// The hidden-object entry's pictures: the shadow of a scene with only its background, and
// the framed and backed pictures of one piece on the first visit.
class HiddenObjectEntry : public Transitions {
protected:
  HiddenObjectEntry() {
    // Entering the scene copies its background picture into "BackGround".
    f.Surfaces.CreateSurface("BackGround", 800, 600, "", 0, false, 0);
    f.Surfaces.CreateSurface("HOBack", 800, 600, "", 0, false, 0);
    f.Game.Scenes[static_cast<size_t>(To)].Back = "HOBack";
    TZanSurface& back = *f.Surfaces.FindSurface("HOBack");
    for (int32_t y = 0; y < 600; ++y)
      for (int32_t x = 0; x < 800; ++x) {
        // Flat tiles of 100 x 75 in three colours, so the picture stays small.
        uint8_t* p = &back.Pixels[static_cast<size_t>((y * 800 + x) * 3)];
        p[0] = static_cast<uint8_t>(30 * (x / 100)), p[1] = static_cast<uint8_t>(30 * (y / 75)), p[2] = 120;
      }
    Way().StartMiniGame = "HO";
    TMiniGameKontur piece;
    piece.FileName = "piece.png";
    piece.SceneIndex = To;
    piece.HomeX = 300, piece.HomeY = 200;
    piece.Shown = true;
    f.Game.HOFindList = {piece};
    Pending();
  }
};

TEST_F(HiddenObjectEntry, DrawsTheShadowAndThePiecesPicturesOnTheFirstVisit) {
  EXPECT_TRUE(f.Game.MouseDownOnPerehod());
  ExpectGolden("HOShadow", "ho_shadow.png");
  ExpectGolden("Fpiece.png", "ho_cutout_frame.png");
  // Reset from its old place and then put on show somewhere in the play area.
  const TMiniGameKontur& piece = f.Game.HOFindList[0];
  EXPECT_TRUE(piece.Shown);
  EXPECT_GE(piece.X, 20);
  EXPECT_LT(piece.X, 780 - 24 + 20);
  EXPECT_GE(piece.Y, 20);
  EXPECT_LT(piece.Y, 500 - 24 + 20);
  EXPECT_EQ(piece.Width, 24);
  EXPECT_EQ(piece.FrameWidth, 56);
  EXPECT_EQ(piece.CentreX, 11);  // the mean of 0 .. 23, toward zero
  EXPECT_EQ(piece.BackPicture, "F0piece.png");
  EXPECT_EQ(piece.EffectName, "Epiece.png");
  EXPECT_EQ(f.Game.SceneChangeTarget, "from");
  EXPECT_EQ(f.Game.HOSelected, -1);
  ASSERT_NE(f.Surfaces.FindSurface("F0piece.png"), nullptr);
  EXPECT_EQ(f.Surfaces.FindSurface("F0piece.png")->Width, 56);
}

TEST_F(HiddenObjectEntry, KeepsThePiecesOnALaterVisit) {
  f.Game.ScenesEntered = {To};
  EXPECT_TRUE(f.Game.MouseDownOnPerehod());
  EXPECT_TRUE(f.Game.HOFindList[0].Shown);
  EXPECT_EQ(f.Surfaces.FindSurface("Fpiece.png"), nullptr);
  EXPECT_NE(f.Surfaces.FindSurface("HOShadow"), nullptr);
}

}  // namespace

// The bells of s4_8 and the plates of s4_4 open half a second after their zone is used. A way
// taken meanwhile, or the scene left another way, let them open over the scene moved to, where
// play went on under their picture. Like the panel's grid, each is its own scene's alone; a move
// within the scene keeps it.
TEST_F(Transitions, APuzzleArmedToOpenInASceneDoesNotOpenInTheNext) {
  using Due = plat::DueTick TGame::*;
  for (const Due due : {&TGame::Puzzle2StartAt, &TGame::Puzzle3StartAt, &TGame::BellsStartAt}) {
    for (const char* way : {"a way taken", "a scene shown", "the same scene shown"}) {
      SCOPED_TRACE(way);
      TransitionWorld t;
      TGame& g = t.f.Game;
      g.State = game_state::GamePlay;
      g.*due = t.Now() + 500;
      if (std::string(way) == "a way taken") {
        t.f.Pointer = {120, 120};
        ASSERT_TRUE(g.MouseDownOnPerehod());
      } else {
        g.ShowScene(std::string(way) == "a scene shown" ? t.To : t.From, false);
      }
      EXPECT_EQ((g.*due).IsSet(), std::string(way) == "the same scene shown");
    }
  }
}
