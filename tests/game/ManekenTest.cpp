#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "core/Numbers.h"
#include "core/ZanLogEngine.h"
#include "core/ZanPropertyHolder.h"
#include "game/GameStates.h"
#include "game/MainGame.h"
#include "interface/ZanResourceStrings.h"
#include "support/LayerFileWriter.h"
#include "support/LogCapture.h"
#include "support/PlayersTemplate.h"
#include "support/SavedPlayer.h"
#include "support/ScenePlayFixture.h"

namespace {

constexpr int32_t PieceCount = 20;

// Cut-out i lies at (30 i, 50), 16 x 16; 19, 1 and 2 fit slots 0, 1 and 2, 3 fits slot 0 too,
// 4 fits slot 7, which is none, and the others fit slot 2.
LayerFile Magazine() {
  std::vector<LayerChild> pieces;
  for (int32_t i = 0; i < PieceCount; ++i) {
    const int32_t slot = i == 19 || i == 3 ? 0 : i == 1 ? 1 : i == 4 ? 7 : 2;
    pieces.push_back(LayerChild(LayerAttributes{{"FileName", i % 2 ? "p16.png" : "p16b.png"},
                                 {"Left", IntToStr(30 * i)},
                                 {"Top", "50"},
                                 {"t", IntToStr(slot)}}));
  }
  LayerFile file;
  file.Sets = {NamedLayerSet("Book", pieces)};
  return file;
}

class MagazineFixture : public ScenePlayFixture {
public:
  MagazineFixture() {
    std::vector<PackedEntry> files = {{"p16.png", SolidPng(16, 16, 40, 40, 200)},
                                      {"p16b.png", SolidPng(16, 16, 40, 200, 40)},
                                      {"m3_10_nomber-536-349.png", SolidPng(4, 4, 1, 2, 3)},
                                      {"p4.png", SolidPng(4, 4, 200, 40, 40)}};
    PlaceLayerFile(Magazine(), "S3_10_Book.xml", LayerFilePlace::Packed, "", files);
    Repack(files);
    for (const char* effect : {"efs3_10_Magazine1.xml", "efs3_10_Magazine2.xml"}) RegisterEffect(effect);
    RegisterEffect("efPlaceObjectQuest.xml", "%Picture;tSpark.png");
    auto strings = std::make_unique<TZanResourceStrings>();
    strings->SetOrAddString("Victor_Magazine: Dress her");
    Interface.AddObject(std::move(strings));
    Interface.Objects.back()->SetEngine(&Interface);
    Interface.Objects.back()->SetName("RSLevel3Dialogs");
    for (const char* form : {"WGame", "WMessageWindow"}) Interface.AddObject(form, "", "TZanForm");
    for (const char* label : {"WGame_BSkip", "WGame_BHint", "WGame_TFTools", "WGame_BClose", "WGame_ELHint",
                              "WMessageWindow_LText"})
      Interface.AddObject(label, "", "TZanLabel");
    S3_10 = AddScene("s3_10", "<Pictures><P ItemsID=\"Pict_S3_10_Magazin\" Picture=\"p4.png\" PicturePos=\"10,10\"/>"
                              "<P ItemsID=\"Pict_S3_10_Pult\" Picture=\"p4.png\" PicturePos=\"20,20\"/></Pictures>"
                              "<Items><I ItemsID=\"Item_S3_10_Code\" Picture=\"p4.png\" PicturePos=\"352,475\" Visible=\"False\" "
                              "Enable=\"False\"/></Items>");
    Game.CurrentScene = S3_10;
    Game.LoadManeken("S3_10_Book.xml", "");
    Surfaces.CreateSurface("BackGround", 800, 600, "", 0, false, 0);
    Surfaces.CreateSurface("MemorySurface", 800, 600, "", 0, false, 0);
    Surfaces.CreateSurface("MemorySurfaceTemp", 800, 600, "", 0, false, 0);
  }

  // A press on cut-out i where it lies now.
  void Press(int32_t i) {
    const TMagazinePiece& p = Game.MagazinePieces[static_cast<size_t>(i)];
    Pointer = {p.X + 8, p.Y + 8};
    Game.MouseDownManeken();
  }

  // Every slide ends: the drawing puts the cut-outs where they went.
  void Settle() {
    Shell.Frame += 500;
    Game.DrawManeken("MemorySurface");
  }

  // The player's progress goes to and comes from players, as the players' file of episode 3.
  void UsePlayers(TZanPropertyHolder& players) {
    Game.Services.PlayersHolder = &players;
    Game.Player.Episode = 3;
    Game.ScenesEpisode = 3;
  }

  int32_t S3_10 = -1;
};

}  // namespace

TEST(TGame_LoadManeken, ReadsTheCutOutsFromThePackedFile) {
  MagazineFixture f;
  TGame& g = f.Game;
  ASSERT_EQ(g.MagazinePieces.size(), static_cast<size_t>(PieceCount));
  const TMagazinePiece& p = g.MagazinePieces[19];
  EXPECT_EQ(p.FileName, "p16.png");
  EXPECT_EQ(p.Width, 16);
  EXPECT_EQ(p.Height, 16);
  EXPECT_EQ(p.HomeX, 570);
  EXPECT_EQ(p.HomeY, 50);
  EXPECT_EQ(p.Slot, 0);
  EXPECT_EQ(g.MagazinePieces[4].Slot, 7);

  // A missing file keeps what was read; a bad number keeps what came before it. A place out of
  // any screen's reach used to load, and the press on the magazine summed past 32 bits.
  LogCapture log;
  g.LoadManeken("Missing.xml", "");
  EXPECT_TRUE(log.Contains("TGame.LoadManeken (Missing.xml)  File not found in FileFolder"));
  EXPECT_EQ(g.MagazinePieces.size(), static_cast<size_t>(PieceCount));
  for (const char* value : {"7.5", "2147483647", "-1048577"}) {
    SCOPED_TRACE(value);
    std::vector<PackedEntry> files = {{"p16.png", EpisodeFixture::SolidPng(16, 16, 40, 40, 200)}};
    LayerFile bad;
    bad.Sets = {NamedLayerSet("Book", {LayerChild(LayerAttributes{{"FileName", "p16.png"}}),
                                       LayerChild(LayerAttributes{{"Left", "3"}, {"Top", value}}),
                                       LayerChild(LayerAttributes{{"Left", "3"}})})};
    PlaceLayerFile(bad, "Bad.xml", LayerFilePlace::Packed, "", files);
    f.Repack(files);
    LogCapture badLog;
    g.LoadManeken("Bad.xml", "");
    EXPECT_TRUE(badLog.Contains("TGame.LoadManeken(Bad.xml)"));
    EXPECT_EQ(g.MagazinePieces.size(), 2u);
    EXPECT_EQ(g.MagazinePieces[1].HomeX, 3);
  }
}

TEST(TGame_StartManeken, FreezesTheSceneAndOpensTheMagazine) {
  MagazineFixture f;
  TGame& g = f.Game;
  const plat::Tick now = f.Shell.Frame;
  g.MagazinePieces[3].X = 999;
  g.MagazineSlots = {3, -1, -1};
  f.Interface.SetObjectProperty("WGame_BSkip", "Visible", "False");
  TLevelItem& magazine = f.Entry(f.S3_10, "Pict_S3_10_Magazin");
  magazine.StarEffects = {{"Game2_s3_10", "efStar"}};
  f.RegisterEffect("efStar");
  f.Effects.AddEffectToList("efStar", "Game2_s3_10", "efStar", now, 0, 0);
  g.StartManeken();
  EXPECT_EQ(g.State, game_state::Maneken);
  EXPECT_EQ(g.PrevState, game_state::GamePlay);
  EXPECT_EQ(g.MagazinePieces[3].X, 90);
  EXPECT_EQ(g.MagazineSlots, (std::array<int32_t, 3>{-1, -1, -1}));
  EXPECT_EQ(f.Shell.DrawCalls, std::vector<bool>{false});
  // The frozen scene had no sparkles; the entry is left as it was until the puzzle is solved.
  EXPECT_TRUE(f.Effects.GetEffectsInList("Game2_s3_10").empty());
  EXPECT_EQ(magazine.Visible, 1);
  EXPECT_EQ(magazine.Enable, 1);
  EXPECT_EQ(magazine.ZoneStar, 1);
  EXPECT_EQ(f.Effects.GetEffectsInList("Maneken"),
            (std::vector<std::string>{"efs3_10_Magazine1.xml", "efs3_10_Magazine2.xml"}));
  EXPECT_EQ(g.MagazineIntroEnd, plat::Tick(now + 3500));
  EXPECT_FALSE(g.MiniGameDone.IsSet());
  EXPECT_EQ(f.Widget("WGame_BSkip", "Left"), "676");
  EXPECT_EQ(f.Widget("WGame_BSkip", "Visible"), "False");
  for (const char* hidden : {"WGame_TFTools", "WGame_BClose", "WGame_ELHint", "WGame_BHint"})
    EXPECT_EQ(f.Widget(hidden, "Visible"), "False") << hidden;
}

// The skip must be readied even when no frame is drawn in the 700 ms after the opening.
TEST(TGame_TickManeken, ReadiesTheSkipButtonAfterAGapInFrames) {
  MagazineFixture f;
  TGame& g = f.Game;
  const plat::Tick start = f.Shell.Frame;
  g.StartManeken();
  g.TickManeken(start + 3499);
  EXPECT_EQ(f.Effects.GetEffectsInList("Maneken").size(), 2u);
  g.TickManeken(start + 5000);
  EXPECT_EQ(f.Effects.GetEffectsInList("Maneken"), std::vector<std::string>{"efs3_10_Magazine1.xml"});
  EXPECT_EQ(f.Widget("WGame_BSkip", "Visible"), "True");
  EXPECT_EQ(f.Widget("WGame_BSkip", "Enabled"), "False");
  EXPECT_EQ(g.SkipChargeStart, plat::DueTick(plat::Tick(start + 5000)));
  g.TickManeken(start + 6000);
  EXPECT_EQ(g.SkipChargeStart, plat::DueTick(plat::Tick(start + 5000)));
}

// An opening that ended on the tick 0 read as one without an end: the skip was never readied
// and the cut-outs never drawn.
TEST(TGame_TickManeken, TheOpeningEndsOnItsTickAroundTheWrap) {
  for (const uint32_t endMs : {0u, 0xFFFFFFFFu, 3499u}) {
    SCOPED_TRACE(endMs);
    const plat::Tick end{endMs};
    MagazineFixture f;
    TGame& g = f.Game;
    f.Shell.Frame = end + -3500;
    g.StartManeken();
    EXPECT_EQ(g.MagazineIntroEnd, plat::Tick(end));
    g.TickManeken(end + -1);
    EXPECT_EQ(f.Effects.GetEffectsInList("Maneken").size(), 2u);
    g.TickManeken(end);
    EXPECT_EQ(f.Effects.GetEffectsInList("Maneken"), std::vector<std::string>{"efs3_10_Magazine1.xml"});
    EXPECT_EQ(f.Widget("WGame_BSkip", "Visible"), "True");
    f.Shell.Frame = end;
    g.DrawManeken("MemorySurface");
    EXPECT_FALSE(g.MagazineMessageShown);
    f.Shell.Frame = end + 1;
    g.DrawManeken("MemorySurface");
    EXPECT_TRUE(g.MagazineMessageShown);
  }
}

TEST(TGame_MouseDownManeken, CutOutsSlideIntoTheirSlotsAndBack) {
  MagazineFixture f;
  TGame& g = f.Game;
  g.StartManeken();
  const plat::Tick now = f.Shell.Frame;
  f.Press(3);
  const TMagazinePiece& three = g.MagazinePieces[3];
  EXPECT_TRUE(three.Moving);
  EXPECT_EQ(three.ToX, 555);
  EXPECT_EQ(three.ToY, 292);
  EXPECT_EQ(three.MoveEnd, plat::Tick(now + 500));
  EXPECT_EQ(g.MagazineSlots[0], 3);
  EXPECT_EQ(f.SoundEvents(), std::vector<std::string>{"Click"});
  // Half way: 0.5 cos(0.5^1.2 pi) + 0.5 of the way.
  f.Shell.Frame = now + 250;
  g.MagazineIntroEnd = now + -1;
  g.MagazineMessageShown = true;
  g.DrawManeken("MemorySurface");
  const double k = 0.5 * std::cos(std::pow(0.5, 1.2) * std::numbers::pi) + 0.5;
  EXPECT_EQ(three.X, RoundToInt32((555 - 90) * k + 90));
  f.Settle();
  EXPECT_FALSE(three.Moving);
  EXPECT_EQ(three.X, 555);

  // 19 takes slot 0 and sends 3 home; a cut-out in a slot goes home on its click.
  f.Press(19);
  EXPECT_EQ(g.MagazineSlots[0], 19);
  EXPECT_EQ(three.ToX, 90);
  EXPECT_TRUE(three.Moving);
  f.Settle();
  f.Press(19);
  EXPECT_EQ(g.MagazineSlots[0], -1);
  f.Settle();
  EXPECT_EQ(g.MagazinePieces[19].X, 570);

  // A cut-out that fits no slot only clicks.
  f.Press(4);
  EXPECT_FALSE(g.MagazinePieces[4].Moving);
  EXPECT_EQ(f.SoundEvents().size(), 4u);

  // Only 19, 1 and 2 solve it.
  f.Press(5);  // slot 2
  f.Press(3);
  f.Press(1);
  f.Settle();
  EXPECT_FALSE(g.MiniGameDone.IsSet());
  f.Press(2);
  f.Press(19);
  EXPECT_EQ(g.MagazineSlots, (std::array<int32_t, 3>{19, 1, 2}));
  EXPECT_EQ(g.MiniGameDone, plat::Tick(f.Shell.Frame + 3000));
}

TEST(TGame_MouseDownManeken, ClicksUnderTheMessageOrAfterTheSolutionChangeNothing) {
  MagazineFixture f;
  TGame& g = f.Game;
  g.StartManeken();
  f.Interface.ShowModal("WMessageWindow");
  f.Press(3);
  EXPECT_EQ(g.MagazineSlots[0], -1);
  f.Interface.HideTopModal();
  g.MiniGameDone = plat::Tick(f.Shell.Frame) + 10;
  f.Press(3);
  EXPECT_EQ(g.MagazineSlots[0], -1);
  EXPECT_TRUE(f.SoundEvents().empty());
}

TEST(TGame_CompleteManeken, SparklesRunAndTheGameGoesBackToS3_10) {
  MagazineFixture f;
  TGame& g = f.Game;
  g.StartManeken();
  const plat::Tick now = f.Shell.Frame;
  g.PlaylistTrackStart = plat::Tick(77);
  g.CompleteManeken();
  EXPECT_EQ(g.MiniGameDone, plat::Tick(now + 3000));
  EXPECT_TRUE(g.PlaylistPauseSkipped);
  std::vector<std::string> sparkles = f.Effects.GetEffectsInList("Maneken");
  sparkles.erase(sparkles.begin(), sparkles.begin() + 2);
  EXPECT_EQ(sparkles.size(), 10u);
  EXPECT_EQ(sparkles[0], "Sparkle_Nomer1");
  EXPECT_EQ(sparkles[9], "Sparkle_Maneken5");
  EXPECT_EQ(f.Effects.GetEffectFromList("Sparkle_Maneken5", "Maneken")->StartTime.Ms(), (now + 2500).Ms());
  EXPECT_EQ(f.Effects.GetEffectFromList("Sparkle_Nomer2", "Maneken")->GetParticleSystem(0)->Resource,
            "m3_10_nomber-536-349.png");
  EXPECT_EQ(f.SoundEvents(), std::vector<std::string>{"Quest1_OSStarted"});

  f.Pointer = {1, 2};
  g.TickManeken(now + 3000);
  EXPECT_EQ(g.State, game_state::Maneken);
  f.Shell.Frame = now + 3001;
  g.TickManeken(now + 3001);
  EXPECT_EQ(g.State, game_state::GamePlay);
  EXPECT_FALSE(g.MiniGameDone.IsSet());
  EXPECT_EQ(g.CurrentScene, f.S3_10);
  const TLevelItem& code = f.Entry(f.S3_10, "Item_S3_10_Code");
  EXPECT_EQ(code.Visible, 1);
  EXPECT_EQ(f.Pointer, (TPoint{1, 2}));
  EXPECT_EQ(f.Widget("WGame_BSkip", "Visible"), "False");
  EXPECT_EQ(f.Widget("WGame_BHint", "Visible"), "True");
  EXPECT_EQ(f.Widget("WGame_TFTools", "Visible"), "True");
  const TLevelItem& magazine = f.Entry(f.S3_10, "Pict_S3_10_Magazin");
  EXPECT_EQ(magazine.Visible, 1);
  EXPECT_EQ(magazine.Enable, 0);
  EXPECT_EQ(magazine.ZoneStar, 0);
}

// The magazine used to be disabled from the puzzle's start: a save made while it ran, by the game
// menu's leave, kept it disabled, and after Continue it never opened again.
TEST(TGame_StartManeken, ASaveWhileThePuzzleRunsKeepsTheMagazineToOpenAfterContinue) {
  TZanPropertyHolder players;
  AddPlayerTemplate(players);
  players.AddState("Anna");
  {
    MagazineFixture f;
    f.UsePlayers(players);
    f.Game.StartManeken();
    f.Game.PrevState = f.Game.State;  // the game menu over the puzzle
    f.Game.State = game_state::Menu;
    f.Game.SavePlayersProgress(0);
  }
  MagazineFixture f;
  f.UsePlayers(players);
  f.Game.LoadPlayersProgress();
  const TLevelItem& magazine = f.Entry(f.S3_10, "Pict_S3_10_Magazin");
  EXPECT_EQ(magazine.Enable, 1);
  EXPECT_EQ(magazine.ZoneStar, 1);
  f.Pointer = {11, 11};
  f.Game.MouseDownInGame();
  EXPECT_EQ(f.Game.State, game_state::Maneken);
}

// What the solved magazine gives was saved only by the return to s3_10 three seconds after the
// solve: a program ended while the number showed started again with the magazine to dress.
TEST(TGame_CompleteManeken, TheSolveKeepsTheCodeToTakeInS3_10) {
  SavedPlayer player;
  MagazineFixture f;
  player.Attach(f, 3);
  f.Game.StartManeken();
  f.Game.CompleteManeken();
  ASSERT_EQ(f.Shell.SavePlayerCalls.size(), 1u) << "the solve is not saved";
  EXPECT_FALSE(f.Shell.SavePlayerCalls[0].HeaderOnly);
  EXPECT_EQ(f.Game.State, game_state::Maneken) << "the number shows before the return";

  MagazineFixture next;
  player.Continue(next, 3);
  EXPECT_EQ(next.Game.CurrentScene, next.S3_10);
  const TLevelItem& magazine = next.Entry(next.S3_10, "Pict_S3_10_Magazin");
  EXPECT_EQ(magazine.Enable + magazine.ZoneStar, 0);
  EXPECT_EQ(next.Entry(next.S3_10, "Pict_S3_10_Pult").ZoneStar, 1);
  const TLevelItem& code = next.Entry(next.S3_10, "Item_S3_10_Code");
  EXPECT_EQ(code.Visible + code.Enable, 2);
}
