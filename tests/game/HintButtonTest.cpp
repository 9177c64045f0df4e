/*
 * Tests how pressing Hint picks a target in each game state and how ShowHints lays out its dialog.
 * HintGame builds one scene, registers the stars templates, creates the hint button, the tattoo
 * letter counters and the message window, and records the current frame as now. Each test sets
 * game fields, calls PressHint, and then checks the effects in the list "Game2_<scene>", the
 * queued sounds, and whether the meter was charged. Effect names carry the target point and the
 * press tick, so expected names are built from now. HiddenObjectGame adds hidden-object layers, a
 * zone and piece sets on top of HintGame.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/Random.h"
#include "core/ZanLogEngine.h"
#include "effects/ZanFXParticles.h"
#include "effects/ZanFXPath.h"
#include "game/GameStates.h"
#include "game/MainGame.h"
#include "game/play/HintInternal.h"
#include "interface/ZanForm.h"
#include "support/HintStarsEffect.h"
#include "support/LogCapture.h"
#include "support/ScenePlayFixture.h"

namespace {

// A scene "s" to press the hint in, the effect templates of the hint (the stars with their path
// function "FPath") and the widgets the hint writes and reads.
struct HintGame : ScenePlayFixture {
  // The scene body is raw scene XML. It is added after the effects and widgets exist, and now is
  // read from Shell.Frame last. Tests that move the clock set both now and Shell.Frame, because
  // PressHint takes its tick from the frame.
  explicit HintGame(const std::string& body = "", const std::string& id = "s") {
    RegisterHintStars(Effects, "efHintStars.xml");
    for (const char* effect : {"efHintStars2.xml", "efKonturProzig.xml"}) RegisterEffect(effect);
    for (const char* widget : {"WGame_BHint", "WGame_TFTools_LettersComplete", "WGame_TFTools_LettersNeed"})
      Interface.AddObject(widget, "", "TZanLabel");
    Interface.SetObjectProperty("WGame_BHint", "Enabled", "True");
    Interface.AddObject("WMessageWindow", "", "TZanForm");
    Interface.AddObject("WMessageWindow_LText", "WMessageWindow", "TZanLabel");
    // Text for key Game1_3, which the well test expects to see in WMessageWindow_LText when the
    // well's way on is closed.
    AddStrings("RSGameConstants", "Game1_3: Look for the way on");
    scene = AddScene(id, body);
    Game.CurrentScene = scene;
    now = Shell.Frame.Ms();
  }

  // A charged hint stores the press tick as the charge start and disables the button. It also sets
  // the hover and press pictures to the meter picture instead of the lit one.
  bool Charged() const {
    return Game.HintChargeStart == plat::DueTick(plat::Tick(now)) && Widget("WGame_BHint", "Enabled") == "False" &&
           Widget("WGame_BHint", "MouseOverPicture") == "PanelHelpButtonReal.png" &&
           Widget("WGame_BHint", "MouseDownPicture") == "PanelHelpButtonReal.png";
  }
  // Uncharged means no charge start was stored and the button is still enabled, as the constructor
  // left it.
  bool Uncharged() const { return !Game.HintChargeStart.IsSet() && Widget("WGame_BHint", "Enabled") == "True"; }

  std::vector<std::string> List(const std::string& list) const { return Effects.GetEffectsInList(list); }
  // Decimal tick now+offset, which is the suffix that PressHint appends to the names of its
  // effects.
  std::string T(uint32_t offset = 0) const { return std::to_string(now + offset); }

  // The sound events queued with their due ticks relative to now.
  std::vector<std::pair<std::string, uint32_t>> Sounds() const {
    std::vector<std::pair<std::string, uint32_t>> sounds;
    // Each due tick is turned into a delay measured from now. Because TimeSince works across the
    // wrap, a sound due at tick 0 still reads as 1100.
    for (const TSoundEffect& e : Sound.Effects) sounds.emplace_back(e.Event, uint32_t(plat::TimeSince(e.Due, plat::Tick(now))));
    return sounds;
  }

  // The stars and their burst fly to target as the hint flies them.
  void ExpectStars(const std::string& list, const std::string& name, TPoint target) {
    const TZanParticleEffect* stars = Effects.GetEffectFromList(name, list);
    ASSERT_NE(stars, nullptr) << name;
    EXPECT_EQ(stars->StartTime.Ms(), now + 100);
    EXPECT_EQ(stars->X, 0.0f);
    // The path function is looked up by name. If it is missing or not piecewise, the cast gives
    // null and the assert stops the check.
    const auto* path = dynamic_cast<const TZanPiecewiseFunc*>(stars->GetFunction(stars->IndexOfFunction("FPath")));
    ASSERT_NE(path, nullptr);
    TZanPiecewiseFunc expected;
    expected.SetScript(hint_internal::HintStarsPath(target));
    ASSERT_EQ(path->Pieces.size(), 1u);
    EXPECT_EQ(path->TotalDuration, expected.TotalDuration);
    // The path is sampled before, during and well after its span, so any difference in its script
    // shows up as a different value.
    for (uint32_t t : {0u, 400u, 1000u, 5000u}) EXPECT_EQ(path->GetValue(t, false), expected.GetValue(t, false)) << t;
    const TZanParticleEffect* burst = Effects.GetEffectFromList("_" + name, list);
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->StartTime.Ms(), now + 1100);
    EXPECT_EQ(burst->X, static_cast<float>(target.X));
    EXPECT_EQ(burst->Y, static_cast<float>(target.Y));
  }

  int32_t scene = 0;
  uint32_t now = 0;
};

const std::string AnItem = "<Items><I ItemsID=\"Item_A\" PicturePos=\"100,200\" Picture=\"p16.png\"/></Items>";

}  // namespace

TEST(TGame_PressHint, TheStarsPathRunsFromTheButtonToTheTarget) {
  // The stars path always starts at (715,580) and ends with a stop at the target, even when the
  // target is off screen, as with Y -45 here.
  EXPECT_EQ(hint_internal::HintStarsPath({123, -45}), "Path  (715,580) -- \"1\" (123,-45); Ending Stop (123,-45);");
}

TEST(TGame_PressHint, StarsFlyToAnItemAndTheMeterCharges) {
  HintGame g(AnItem);
  g.Game.PressHint();
  // The item's PicturePos (100,200) becomes the target (108,208). The list holds the stars and
  // then their burst.
  const std::string name = "Hint_108_208_" + g.T();
  EXPECT_EQ(g.List("Game2_s"), (std::vector<std::string>{name, "_" + name}));
  g.ExpectStars("Game2_s", name, {108, 208});
  // One sound, queued for 1100 ms, when the burst lands.
  EXPECT_EQ(g.Sounds(), (std::vector<std::pair<std::string, uint32_t>>{{"HintInLevel", 1100}}));
  EXPECT_TRUE(g.Charged());
}

// A hint pressed on tick 0 read as "no charge": the next hint could be had at once.
TEST(TGame_PressHint, AChargeBegunOnTickZeroOrTheLastTickRunsItsWholeTime) {
  // 0x20 is an ordinary tick, and 0 and 0xFFFFFFFF are the edges of the clock. The charge lasts
  // 10000 ms and is ready only once more than that has passed. For 0xFFFFFFFF, the ticks +10000
  // and +10001 wrap to 9999 and 10000.
  for (const uint32_t on : {0u, 0xFFFFFFFFu, 0x20u}) {
    SCOPED_TRACE(on);
    HintGame g(AnItem);
    // PressHint reads the frame clock, so now must match it for the expectations below.
    g.now = on, g.Shell.Frame = plat::Tick(on);
    g.Game.PressHint();
    EXPECT_FALSE(g.Game.HintMeterReady(plat::Tick(on)));
    EXPECT_FALSE(g.Game.HintMeterReady(plat::Tick(on + 10000)));
    EXPECT_TRUE(g.Game.HintMeterReady(plat::Tick(on + 10001)));
  }
}

// A sound queued for a start that came out as the tick 0 was taken for "at once" and played
// over a second early, before the stars had landed.
TEST(TGame_PressHint, TheStarsSoundDueOnTickZeroOrTheLastTickWaitsForIt) {
  for (const uint32_t due : {0u, 0xFFFFFFFFu, 0x20u}) {
    SCOPED_TRACE(due);
    HintGame g(AnItem);
    // Starting 1100 ms earlier puts the sound's due tick exactly on 0, 0xFFFFFFFF or 0x20. For due
    // 0, the unsigned subtraction wraps to 4294966196.
    g.now = due - 1100, g.Shell.Frame = plat::Tick(g.now);
    g.Game.PressHint();
    EXPECT_EQ(g.Sounds(), (std::vector<std::pair<std::string, uint32_t>>{{"HintInLevel", 1100}}));
  }
}

// Close-up kind 4 with its close button at (700,40) sends the stars to (735,50) and leaves the
// meter uncharged.
TEST(TGame_PressHint, StarsToTheCloseButtonOfAnEmptyCloseUpChargeNothing) {
  HintGame g(AnItem);
  g.Game.CloseUpOpen = 1;
  g.Game.CloseUpKind = 4;
  g.Game.CloseUpCloseX = 700;
  g.Game.CloseUpCloseY = 40;
  g.Game.PressHint();
  g.ExpectStars("Game2_s", "Hint_735_50_" + g.T(), {735, 50});
  EXPECT_TRUE(g.Uncharged());
}

// A hint on a transition moves the direction cursor instead of flying stars. The cursor is placed
// at the polygon's centre, 100 ms after the press, with the sound at the same moment, and nothing
// is charged.
TEST(TGame_PressHint, TheDirectionCursorPointsTheWayAndChargesNothing) {
  struct Row {
    const char* Name;
    const char* Scene;
    const char* Body;
    uint8_t Cursor;
  };
  // A square polygon whose centre the cursor is expected at: (310,410).
  const std::string square = HintGame::Square(300, 400, 20);
  const Row rows[] = {
      {"the prologue's way on, up and left", "s0_2",
       "<Perehods><P ItemsID=\"s0_2-s0_3\" SceneID=\"t1_2\" EffType=\"Up Left\" Poligon1=\"", 4},
      {"toward another scene's item", "s",
       "<Perehods><P ItemsID=\"s-t\" SceneID=\"t\" EffType=\"GoFRight\" Poligon1=\"", 10},
      {"a transition without a direction word", "s",
       "<Perehods><P ItemsID=\"s-t\" SceneID=\"t\" EffType=\"Door\" Poligon1=\"", 99},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    HintGame g(std::string(row.Body) + square + "\"/></Perehods>", row.Scene);
    g.AddScene("t", AnItem);
    // The cursor kind is preset to 99, so the Door row, which has no direction word, shows that
    // the hint left it unchanged.
    g.Game.HintCursorKind = 99;
    g.Game.PressHint();
    EXPECT_EQ(g.Game.HintCursorKind, row.Cursor);
    EXPECT_EQ(g.Game.HintCursorAt, plat::Tick(g.now + 100));
    EXPECT_EQ(g.Game.HintCursorX, 310);
    EXPECT_EQ(g.Game.HintCursorY, 410);
    EXPECT_EQ(g.Sounds(), (std::vector<std::pair<std::string, uint32_t>>{{"HintInLevel", 100}}));
    EXPECT_TRUE(g.List("Game2_" + std::string(row.Scene)).empty());
    EXPECT_TRUE(g.Uncharged());
  }
}

// Stars fly to (110,530) only when the letters found equal the letters needed. The player must
// also hold the episode's quest item without its finished tattoo. In episode 4, a second quest
// item brings the hint back after the first tattoo is done. Episode 0, or a quest item from
// another episode, gives nothing.
TEST(TGame_PressHint, PointsAtTheScrollWhenEveryLetterOfTheEpisodesTattooIsFound) {
  struct Row {
    int32_t Episode;
    std::vector<const char*> Held;
    const char* Found;  // letters found of four
    bool Stars;
  };
  const Row rows[] = {
      {1, {"Item_S1_TattooQuest"}, "4", true},
      {1, {"Item_S1_TattooQuest"}, "3", false},
      {1, {"Item_S1_TattooQuest", "Item_S1_Tattoo"}, "4", false},
      {2, {"Item_S2_TattooQuest"}, "4", true},
      {2, {"Item_S1_TattooQuest"}, "4", false},
      {3, {"Item_S3_TattooQuest"}, "4", true},
      {4, {"Item_S4_14_Tattoo1Quest"}, "4", true},
      {4, {"Item_S4_14_Tattoo1Quest", "Item_S4_Tattoo1", "Item_S4_14_Tattoo2Quest"}, "4", true},
      {4, {"Item_S4_14_Tattoo1Quest", "Item_S4_Tattoo1"}, "4", false},
      {0, {"Item_S1_TattooQuest"}, "4", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.Episode) + " " + row.Found + " " + std::to_string(row.Held.size()));
    HintGame g;
    std::string items;
    // The held items live hidden in an inventory scene. The player's list keeps pointers to those
    // entries.
    for (const char* id : row.Held) items += "<I ItemsID=\"" + std::string(id) + "\" Visible=\"False\"/>";
    const int32_t inventory = g.AddScene("inventory", "<Items>" + items + "</Items>");
    for (const char* id : row.Held) g.Game.Player.Items.push_back(&g.Entry(inventory, id));
    g.Game.Player.Episode = row.Episode;
    g.Interface.SetObjectProperty("WGame_TFTools_LettersComplete", "Caption", row.Found);
    g.Interface.SetObjectProperty("WGame_TFTools_LettersNeed", "Caption", "4");
    g.Game.PressHint();
    if (row.Stars) {
      g.ExpectStars("Game2_s", "Hint_110_530_" + g.T(), {110, 530});
      EXPECT_TRUE(g.Charged());
    } else {
      EXPECT_TRUE(g.List("Game2_s").empty());
      EXPECT_TRUE(g.Uncharged());
    }
  }
}

// In these puzzle states, the hint opens the message window with the state's key, and that counts
// as a charge. In the GamePlay rows, the scene id picks the key. Fly, Freska and Title do nothing,
// log nothing and charge nothing. No row makes stars.
TEST(TGame_PressHint, ThePuzzlesAdviceWindowsAreChargedLikeHints) {
  struct Row {
    uint8_t State;
    const char* Scene;
    const char* Key;  // of the advice window; "" nothing, and nothing is charged
  };
  using namespace game_state;
  const Row rows[] = {
      {Bells, "s", "Game4_2"},         {Puzzle2, "s", "Game0_1"},       {BrokenLift, "s", "Game3_3"},
      {Lanterns, "s", "StartLantern"}, {Maneken, "s", "Game3_2"},       {Picture, "s", "Game1_2"},
      {Puzzle3, "s", "Game4_1"},       {GamePlay, "s3_2_1", "Game3_1"}, {GamePlay, "s3_9_1", "Game3_5"},
      {Fly, "s", ""},                  {Freska, "s", ""},               {Title, "s", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.State) + " " + row.Scene);
    HintGame g(AnItem, row.Scene);
    g.Game.State = row.State;
    LogCapture log;
    g.Game.PressHint();
    // An empty Key marks a row where the hint must do nothing.
    if (*row.Key != 0) {
      EXPECT_EQ(g.Game.MessageKey, row.Key);
      EXPECT_EQ(g.Interface.GetTopModal()->Name(), "WMessageWindow");
      EXPECT_TRUE(g.Charged());
    } else {
      EXPECT_TRUE(log.Messages().empty());
      EXPECT_TRUE(g.Game.MessageKey.empty());
      EXPECT_TRUE(g.Uncharged());
    }
    EXPECT_TRUE(g.List("Game2_" + std::string(row.Scene)).empty());
  }
}

// With the safe open and the photo shown, the hint first clears any lit cell and then lights the
// cells on SafePath. The grid is 8 by 8, so the path cells and (5,5) are inside it.
TEST(TGame_PressHint, TheSafeAndTheWellHaveTheirOwnHints) {
  {
    SCOPED_TRACE("the safe with the photo in and the door shut");
    HintGame g;
    g.Game.CloseUpOpen = 1;
    g.Game.CloseUpKind = 13;
    g.Game.Item_s3_8_FotoVisible = 1;
    g.Game.SafeCells.assign(8, std::vector<TSafeCell>(8));
    g.Game.SafePath = {{0, 3}, {1, 4}, {2, 4}};
    g.Game.SafeCells[5][5].Lit = true;
    g.Game.PressHint();
    EXPECT_FALSE(g.Game.SafeCells[5][5].Lit);
    EXPECT_TRUE(g.Game.SafeCells[0][3].Lit && g.Game.SafeCells[1][4].Lit);
    EXPECT_TRUE(g.Charged());
  }
  // In scene s1_5, a closed way on gives the Game1_3 message and no stars. An open one falls
  // through to stars at the item, which is two effects. Both cases charge.
  for (const bool open : {false, true}) {
    SCOPED_TRACE(open ? "the way on is open" : "the way on is closed");
    HintGame g(std::string("<Perehods><P ItemsID=\"s1_5-s1_6\" SceneID=\"t1_2\" Enable=\"") + (open ? "True" : "False") +
                   "\"/></Perehods>" + AnItem,
               "s1_5");
    LogCapture log;
    g.Game.PressHint();
    EXPECT_EQ(g.Game.MessageKey == "Game1_3", !open);
    EXPECT_EQ(g.Widget("WMessageWindow_LText", "Caption"), open ? "" : "Look for the way on");
    EXPECT_EQ(g.List("Game2_s1_5").size(), open ? 2u : 0u);
    EXPECT_TRUE(g.Charged());
  }
  {
    // The third puzzle's stars go to their own list, "Puzzle3", which must exist before the press.
    // They target (390,240).
    SCOPED_TRACE("the third puzzle, complete");
    HintGame g;
    g.Effects.AddEffectList("Puzzle3");
    g.Game.State = game_state::Puzzle3;
    g.Game.Puzzle3Complete = 1;
    g.Game.PressHint();
    g.ExpectStars("Puzzle3", "Hint_390_240_" + g.T(), {390, 240});
    EXPECT_TRUE(g.Charged());
  }
}

// With no current scene there is nothing to point at. The hint neither charges nor logs.
TEST(TGame_PressHint, OutsideEverySceneFindsNothing) {
  HintGame g(AnItem);
  g.Game.CurrentScene = -1;
  LogCapture log;
  g.Game.PressHint();
  EXPECT_TRUE(g.Uncharged());
  EXPECT_TRUE(log.Messages().empty());
}

// A missing stars template used to leave the hint reading an instance that was never made.
TEST(TGame_PressHint, WithoutTheStarsTemplateTheHintEndsUncharged) {
  {
    // Without the template, the in-scene path logs under PressHintInGame. The Puzzle3 path below
    // logs under PressHint. Neither charges.
    HintGame g(AnItem);
    g.Effects.DeleteEffect("efHintStars.xml");
    LogCapture log;
    g.Game.PressHint();
    EXPECT_TRUE(log.Contains("TGame.PressHintInGame"));
    EXPECT_TRUE(g.Uncharged());
  }
  {
    HintGame g;
    g.Effects.AddEffectList("Puzzle3");
    g.Effects.DeleteEffect("efHintStars.xml");
    g.Game.State = game_state::Puzzle3;
    g.Game.Puzzle3Complete = 1;
    LogCapture log;
    g.Game.PressHint();
    EXPECT_TRUE(log.Contains("TGame.PressHint"));
    EXPECT_TRUE(g.Uncharged());
  }
}

namespace {

// A hidden-object screen: two layers to find and, on request, a set of three pieces of which
// two are still to find.
struct HiddenObjectGame : HintGame {
  // The zone square at (40,60) gives the target (45,65). Layers sit at Left 0 and 100, Top 10,
  // with 20 by 30 pictures, so the second layer's centre is (110,25).
  explicit HiddenObjectGame(bool pieces) : HintGame("<Zones><Z ItemsID=\"none\" ZonesID=\"Zone_Z\" Poligon1=\"" + Square(40, 60, 10) +
                                                    "\"/></Zones>" + AnItem) {
    Game.State = game_state::MiniGame;
    for (int32_t i = 0; i < 2; ++i) {
      TMiniGamePict layer;
      layer.SceneIndex = scene;
      layer.Visible = layer.Findable = true;
      layer.Left = 100 * i;
      layer.Top = 10;
      // Sized as a layer file sizes them: by their picture, with no Width or Height of their own.
      layer.PictureWidth = 20;
      layer.PictureHeight = 30;
      Game.Level.HOPictures.push_back(layer);
    }
    if (!pieces) return;
    // This set comes first but belongs to scene+1. The hint must skip it even though it has a
    // piece to find, which makes this scene's set index 1 in the names.
    Game.Level.HOPieSets.emplace_back();  // another scene's
    Game.Level.HOPieSets.back().SceneIndex = scene + 1;
    Game.Level.HOPieSets.back().Pieces.resize(1);
    Game.Level.HOPieSets.back().Pieces[0].ToFind = true;
    TMiniGamePictPie set;
    set.SceneIndex = scene;
    for (int32_t p = 0; p < 3; ++p) {
      THOPiece piece;
      piece.X = 300 + 10 * p;
      piece.Y = 400;
      piece.Width = 6;
      piece.Height = 8;
      // The pieces are at X 300, 310 and 320, each 6 by 8. The middle one is already found, so
      // their centres (303,404) and (323,404) are the two targets left.
      piece.ToFind = p != 1;
      set.Pieces.push_back(piece);
    }
    Game.Level.HOPieSets.push_back(set);
  }
};

}  // namespace

TEST(TGame_PressHint, InAHiddenObjectScreenAPieceLeftAlwaysWinsOverALayer) {
  // For each seed, the two draws PressHint makes are replayed: first one for the layer, then one
  // that picks between the remaining pieces 0 and 2. The piece always gets the stars.
  for (uint32_t seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE(seed);
    HiddenObjectGame g(true);
    int32_t piece = 0;
    {
      TRandSeedScope scope(seed);
      Random(2);  // the layer, drawn first
      piece = Random(2) == 0 ? 0 : 2;
    }
    // Reseeding with the same seed makes PressHint draw the numbers just predicted.
    TRandSeedScope scope(seed);
    g.Game.PressHint();
    const std::string name = "Hint2_1_" + std::to_string(piece) + "_" + g.T();
    g.ExpectStars("Game2_s", name, {303 + 10 * piece, 404});
    EXPECT_TRUE(g.Charged());
  }
  {
    SCOPED_TRACE("no pieces: a layer");
    HiddenObjectGame g(false);
    // With layer 0 flying, only layer 1 is left, and its centre is (110,25).
    g.Game.Level.HOPictures[0].Flying = true;
    g.Game.Level.HOPictures[1].SceneIndex = g.scene;
    g.Game.PressHint();
    g.ExpectStars("Game2_s", "Hint2_0_" + g.T(), {110, 25});
    EXPECT_TRUE(g.Charged());
  }
}

TEST(TGame_PressHint, InAHiddenObjectScreenWithNothingLeftTheZoneAndTheItemAreShown) {
  HiddenObjectGame g(false);
  // No layer can be found, so the hint marks both the zone and the scene's item. Only one sound is
  // queued for the pair.
  for (TMiniGamePict& layer : g.Game.Level.HOPictures) layer.Findable = false;
  g.Game.PressHint();
  // Items come before zones in a scene's entries.
  const std::string zone = "HintZ_" + std::to_string(g.scene) + "_1_" + g.T();
  const std::string item = "HintI_" + std::to_string(g.scene) + "_0_" + g.T();
  // The effects list holds the zone's pair before the item's pair. In each name, the item is entry
  // 0 and the zone is entry 1.
  EXPECT_EQ(g.List("Game2_s"), (std::vector<std::string>{zone, "_" + zone, item, "_" + item}));
  g.ExpectStars("Game2_s", zone, {45, 65});
  g.ExpectStars("Game2_s", item, {108, 208});
  EXPECT_EQ(g.Sounds(), (std::vector<std::pair<std::string, uint32_t>>{{"HintInLevel", 1100}}));
  EXPECT_TRUE(g.Charged());
}

// With HOMode 1, a shown silhouette at index 2 gets stars, named Hint2_2_, plus two flashes 1300
// ms after the press. One flash is at its centre, 500+8 and 100+5. The other is at its home, 20+8
// and 30+5. Entry 0 is in the scene but not shown, so it is passed over.
TEST(TGame_PressHint, WithTheGlassesOnAShownSilhouetteFlashesWhereItIsAndWhereItBelongs) {
  HintGame g;
  g.Game.State = game_state::MiniGame;
  g.Game.HOMode = 1;
  g.Game.HOFindList.resize(3);
  TMiniGameKontur& piece = g.Game.HOFindList[2];
  piece.SceneIndex = g.scene;
  piece.Shown = true;
  piece.FileName = "p16.png";
  piece.EffectName = "Ep16.png";
  piece.X = 500, piece.Y = 100, piece.Width = 16, piece.Height = 10;
  piece.HomeX = 20, piece.HomeY = 30;
  g.Game.HOFindList[0].SceneIndex = g.scene;  // not shown
  g.Game.PressHint();
  const std::string name = "Hint2_2_" + g.T();
  // The list order is the stars, the flash where the silhouette is, the burst named with a
  // trailing "_", and then the flash at home.
  EXPECT_EQ(g.List("Game2_s"), (std::vector<std::string>{name, "Ep16.pngPH", name + "_", "Ep16.pngPH2"}));
  const TZanParticleEffect* here = g.Effects.GetEffectFromList("Ep16.pngPH", "Game2_s");
  const TZanParticleEffect* home = g.Effects.GetEffectFromList("Ep16.pngPH2", "Game2_s");
  ASSERT_NE(here, nullptr);
  ASSERT_NE(home, nullptr);
  // 1300 is 200 ms after the burst at 1100, and the sound is queued for the same moment.
  EXPECT_EQ(here->StartTime.Ms(), g.now + 1300);
  EXPECT_EQ(TPoint({static_cast<int32_t>(here->X), static_cast<int32_t>(here->Y)}), TPoint({508, 105}));
  EXPECT_EQ(TPoint({static_cast<int32_t>(home->X), static_cast<int32_t>(home->Y)}), TPoint({28, 35}));
  EXPECT_EQ(g.Sounds(), (std::vector<std::pair<std::string, uint32_t>>{{"HintInLevel", 1300}}));
  EXPECT_TRUE(g.Charged());
}

// Order is walked from its front. Card 2 comes first and is misplaced, so it flies from (600,500)
// to the field plus its home, (130,90), over 100 to 600 ms. It is locked and moved to the back of
// Order. Card 0 is not movable, and card 1 already sits at the field's corner.
TEST(TGame_PressHint, TheFirstMisplacedCardIsSentHome) {
  HintGame g;
  g.Game.State = game_state::Puzzle;
  TMiniGame& puzzle = g.Game.CardPuzzle;
  puzzle.FieldX = 100;
  puzzle.FieldY = 50;
  puzzle.Cards.resize(4);
  for (TMiniGameCard& card : puzzle.Cards) card.Movable = true;
  puzzle.Cards[0].Movable = false;
  puzzle.Cards[1].X = 100, puzzle.Cards[1].Y = 50;  // already in its cell: a hint used to fly it nowhere
  puzzle.Cards[2].X = 600, puzzle.Cards[2].Y = 500, puzzle.Cards[2].HomeX = 30, puzzle.Cards[2].HomeY = 40;
  puzzle.Order = {2, 0, 1, 3};
  g.Game.CardSlotsShown = true;
  g.Game.PressHint();
  const TMiniGameCard& card = puzzle.Cards[2];
  EXPECT_EQ(TPoint({card.FromX, card.FromY}), TPoint({600, 500}));
  EXPECT_EQ(TPoint({card.ToX, card.ToY}), TPoint({130, 90}));
  EXPECT_EQ(card.FlightStart, plat::Tick(g.now + 100));
  EXPECT_EQ(card.FlightEnd, plat::Tick(g.now + 600));
  EXPECT_TRUE(card.Flying);
  EXPECT_FALSE(card.Movable);
  EXPECT_EQ(puzzle.Order, (TIntegers{0, 1, 3, 2}));
  EXPECT_FALSE(g.Game.CardsRotateAt.IsSet());  // tested at once, while the piece is still on its way
  EXPECT_TRUE(g.Charged());

  // A card puzzle with no cards gives no target and no charge.
  HintGame none;
  none.Game.State = game_state::Puzzle;
  none.Game.PressHint();
  EXPECT_TRUE(none.Uncharged());
}

// Three spots exist, and only the one with Visible set, spot 2, is a target. The stars fly to its
// ExtraX and ExtraY, (100,7), in the "Butterfly" list.
TEST(TGame_PressHint, OnTheButterflyStarsFlyToAnEyeNotFoundYet) {
  HintGame g;
  g.Effects.AddEffectList("Butterfly");
  g.Game.State = game_state::Butterfly;
  for (int32_t i = 0; i < 3; ++i) {
    TMiniGamePict spot;
    spot.SceneIndex = g.scene;
    spot.Visible = i == 2;
    spot.ExtraX = 50 * i;
    spot.ExtraY = 7;
    g.Game.Level.HOPictures.push_back(spot);
  }
  g.Game.PressHint();
  g.ExpectStars("Butterfly", "Hint2_0_" + g.T(), {100, 7});
  EXPECT_TRUE(g.Charged());
}

// Number 1 shows WResources_Hint1, 7 shows WResources_Hint1_6 and 10 shows WResources_Hint2, each
// with its own width and position. Numbers 0 and 8 show nothing. In every row, the next buttons
// and the mini-game dialog are hidden and both menus are enabled. The mini-game hint and query are
// enabled only when the meter is ready.
TEST(TGame_ShowHints, HidesTheRulesDialogsAndShowsTheFlightsText) {
  struct Row {
    uint32_t Number;
    const char* Caption;  // "" shows nothing
    const char* Width;
    const char* Left;
    const char* Top;
  };
  const Row rows[] = {{0, "", "", "", ""},
                      {1, "{Center}Hint one{/Center}", "400", "200", "10"},
                      {7, "{Center}Hint seven{/Center}", "400", "200", "10"},
                      {10, "{Center}Hint two{/Center}", "200", "300", "100"},
                      {8, "", "", "", ""}};
  for (const Row& row : rows) {
    for (const bool ready : {true, false}) {
      SCOPED_TRACE(std::to_string(row.Number) + (ready ? " ready" : " charging"));
      HintGame g;
      g.Interface.AddObject("WGame_Dialog1", "", "TZanEffectLabel");
      for (const char* widget : {"WGame_Dialog1", "WBeforeLevel_BNext", "WLevelComplete_BNext", "WMiniGame_Dialog1",
                                 "WMiniGame_BHint", "WMiniGame_LQuery", "WMiniGame_BMenu", "WGame_BMenu",
                                 "WResources_Hint1", "WResources_Hint1_6", "WResources_Hint2"}) {
        // WGame_Dialog1 already exists as an effect label, so only the missing widgets are
        // created. All of them then start out visible and disabled.
        if (g.Interface.GetObjectIndexByName(widget) < 0) g.Interface.AddObject(widget, "", "TZanLabel");
        g.Interface.SetObjectProperty(widget, "Visible", "True");
        g.Interface.SetObjectProperty(widget, "Enabled", "False");
      }
      g.Interface.SetObjectProperty("WResources_Hint1", "Caption", "Hint one");
      g.Interface.SetObjectProperty("WResources_Hint1_6", "Caption", "Hint seven");
      g.Interface.SetObjectProperty("WResources_Hint2", "Caption", "Hint two");
      // A charge begun 10001 ms ago has run its full 10000 ms and is ready. A charge begun 10000
      // ms ago is not yet ready.
      g.Game.HintChargeStart = plat::Tick(ready ? g.now - 10001 : g.now - 10000);
      LogCapture log;
      g.Game.ShowHints(row.Number);
      const bool shown = *row.Caption != 0;
      EXPECT_EQ(g.Widget("WGame_Dialog1", "Visible"), shown ? "True" : "False");
      for (const char* hidden : {"WBeforeLevel_BNext", "WLevelComplete_BNext", "WMiniGame_Dialog1"})
        EXPECT_EQ(g.Widget(hidden, "Visible"), "False") << hidden;
      EXPECT_EQ(g.Widget("WMiniGame_Dialog1", "TextShiftTop"), "10");
      EXPECT_EQ(g.Widget("WMiniGame_BMenu", "Enabled"), "True");
      EXPECT_EQ(g.Widget("WGame_BMenu", "Enabled"), "True");
      EXPECT_EQ(g.Widget("WMiniGame_BHint", "Enabled"), ready ? "True" : "False");
      EXPECT_EQ(g.Widget("WMiniGame_LQuery", "Enabled"), ready ? "True" : "False");
      if (shown) {
        EXPECT_EQ(g.Widget("WGame_Dialog1", "Caption"), row.Caption);
        EXPECT_EQ(g.Widget("WGame_Dialog1", "Width"), row.Width);
        EXPECT_EQ(g.Widget("WGame_Dialog1", "AutoSizeMinWidth"), row.Width);
        EXPECT_EQ(g.Widget("WGame_Dialog1", "Left"), row.Left);
        EXPECT_EQ(g.Widget("WGame_Dialog1", "Top"), row.Top);
      }
      const std::string n = std::to_string(row.Number);
      // ShowHints logs its number both when it starts and when it finishes, even when it shows
      // nothing.
      EXPECT_TRUE(log.Contains("TGame.ShowHints(" + n + ") start"));
      EXPECT_TRUE(log.Contains("TGame.ShowHints(" + n + ") done"));
    }
  }
}
