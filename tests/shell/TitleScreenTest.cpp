#include "core/ZanTimer.h"
#include "game/GameStates.h"
#include "shell/TitleWindowFixture.h"
#include "support/LogCapture.h"
#include "support/RecordingUrlOpener.h"

namespace {

class TitleScreenTest : public TitleWindowTest {
protected:
  void Tick() { Window->ExecMethod(THandlerKind::TickTimer); }
  void Draw() { Window->ExecMethod(THandlerKind::DrawMemorySurface); }
  const TZanSurface& Frame() const { return *Window->SurfaceEngine->FindSurface("MemorySurface"); }
  uint8_t FrameRed(int32_t x, int32_t y) const { return Frame().Pixels[(static_cast<size_t>(y) * 800 + x) * 3]; }
  // A black background under a white loading screen, so a frame's red tells how much of it is left.
  TZanSurfaceEngine& CoverBlackWithWhiteLoading() {
    TZanSurfaceEngine& surfaces = *Window->SurfaceEngine;
    surfaces.FillSurfaceByValue("BackGround", 0);
    surfaces.CreateSurface("LoadingTemp", 800, 600, "", 0, true, 255);
    surfaces.FillSurfaceByValue("LoadingTemp", 255);
    return surfaces;
  }
};

TEST_F(TitleScreenTest, ShowTitleSetsUpTheStateTheWindowsAndTheEffects) {
  Start();
  Game->State = game_state::GamePlay;
  Game->EpisodeStartAt = plat::Tick(RunStart + 50);
  Window->InterfaceEngine->ShowModal("WGame");
  RegisterTemplate("efOblaka.xml");
  LogCapture log;
  Window->ShowTitle(true, true);
  EXPECT_EQ(Game->State, game_state::Title);
  EXPECT_FALSE(Game->EpisodeStartAt.IsSet());
  EXPECT_EQ(Window->InterfaceEngine->ModalList().size(), 1u);
  EXPECT_EQ(Top(), "WTitle");
  EXPECT_FALSE(Flag("WTitle_BPlay2", "Visible"));  // debug mode off
  EXPECT_FALSE(Flag("WTitle_BEnterKey", "Visible"));
  const TZanVariant picture = Window->InterfaceEngine->GetObjectValue("WTitle", "Picture");
  EXPECT_EQ(std::get<std::string>(picture), "");
  EXPECT_EQ(Window->EffectLists->GetEffectsInList("Title"), std::vector<std::string>{"efOblaka.xml"});
  EXPECT_TRUE(log.Contains("TZanGameEngine.LoadPlayers - Done"));
  // The title picture lies on the background.
  const TZanSurface& background = *Window->SurfaceEngine->FindSurface("BackGround");
  EXPECT_NEAR(background.Pixels[0], 40, 3);
}

// With no player the prompt comes a little after 2000 ms and again whenever it was closed.
TEST_F(TitleScreenTest, TheNamePromptOpensAfterTwoSecondsWhileThereIsNoPlayer) {
  Start();
  Window->ShowTitle(true, true);
  At(2000);
  Tick();
  EXPECT_EQ(Top(), "WTitle");
  Type("WYourName_EYourName", "typed");
  At(2001);
  Tick();
  EXPECT_EQ(Top(), "WYourName");
  EXPECT_EQ(Caption("WYourName_EYourName"), "");
  Window->InterfaceEngine->HideTopModal();
  At(2017);
  Tick();
  EXPECT_EQ(Top(), "WYourName");
  AddFirstPlayer("Ann");
  EXPECT_EQ(Top(), "WTitle");
  At(2033);
  Tick();
  EXPECT_EQ(Top(), "WTitle");
}

TEST_F(TitleScreenTest, APendingEpisodeStartFiresOnTheFirstFrameAfterItsTimeAcrossTheWrap) {
  Start();
  Window->ShowTitle(true, true);
  AddFirstPlayer("Ann");
  for (uint32_t due : {RunStart + 100, 200u}) {  // the second lies past the wrap of the tick
    SCOPED_TRACE(due);
    Game->State = game_state::Title;  // the first start left the title for the scene
    Game->EpisodeStartAt = plat::Tick(due);
    Game->EpisodeToStart = 2;
    LogCapture log;
    At(due - RunStart);
    Tick();
    EXPECT_EQ(Game->EpisodeStartAt, plat::Tick(due));
    At(due - RunStart + 1);
    Tick();
    EXPECT_FALSE(Game->EpisodeStartAt.IsSet());
    EXPECT_TRUE(log.Contains("StartGame"));
    ASSERT_EQ(Game->Playlist.size(), 3u);
    EXPECT_EQ(Game->Playlist.front().FileName, "Level2_1.ogg");
  }
}

// The loading screen covers the title for 500 ms and fades out over the next 500 ms; then
// both of its pictures are freed.
TEST_F(TitleScreenTest, TheLoadingScreenFadesOutOverTheTitle) {
  Start();
  Window->ShowTitle(true, true);
  TZanSurfaceEngine& surfaces = CoverBlackWithWhiteLoading();
  surfaces.CreateSurface("WLoading.jpg", 8, 8, "", 0, false, 0);
  // The frame must equal the white cover blended over black at the expected opacity.
  surfaces.CreateSurface("Expected", 800, 600, "", 0, false, 0);
  const struct {
    uint32_t Ms;
    uint8_t Alpha;
  } cases[] = {{0, 255}, {499, 255}, {500, 255}, {750, 128}, {999, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Ms);
    surfaces.FillSurfaceByValue("Expected", 0);
    surfaces.Draw("LoadingTemp", "Expected", 0, 0, c.Alpha, 0, 0, nullptr, false, 0);
    At(c.Ms);
    Draw();
    EXPECT_EQ(FrameRed(799, 599), surfaces.FindSurface("Expected")->Pixels[(599 * 800 + 799) * 3]);
  }
  EXPECT_GE(surfaces.GetSurfaceIndexByName("LoadingTemp"), 0);
  At(1000);
  Draw();
  EXPECT_EQ(FrameRed(799, 599), 0);
  EXPECT_LT(surfaces.GetSurfaceIndexByName("LoadingTemp"), 0);
  EXPECT_LT(surfaces.GetSurfaceIndexByName("WLoading.jpg"), 0);
}

// The first title frame's tick is taken a few ms before the run is stamped; read as 49.7 days
// after the run, that frame lost the loading screen, calibrated the frame timer and prompted for a name.
TEST_F(TitleScreenTest, TheFirstTitleFrameTakenJustBeforeTheRunCountsAsItsStart) {
  const struct {
    uint32_t Stamp;  // RunStartTime
    uint32_t Lag;    // how long before it the frame's tick was taken
  } cases[] = {{RunStart, 1}, {RunStart, 5}, {0, 1}, {2, 5}, {0xFFFFFFFFu, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.Stamp) + " - " + std::to_string(c.Lag));
    Window.reset();
    Start();
    Window->ShowTitle(true, true);
    TZanSurfaceEngine& surfaces = CoverBlackWithWhiteLoading();
    RunStartTime = plat::Tick(c.Stamp);
    Clock.SetTick(c.Stamp - c.Lag);
    Window->SetFrameTime(plat::Tick(c.Stamp) + -int64_t{c.Lag});
    Tick();
    Draw();
    EXPECT_EQ(Top(), "WTitle");
    EXPECT_EQ(FrameRed(799, 599), 255) << "the loading screen covers the first frame";
    EXPECT_GE(surfaces.GetSurfaceIndexByName("LoadingTemp"), 0);
    ASSERT_NE(FrameTiming, nullptr);
    EXPECT_FALSE(FrameTiming->IsCalibrated());
  }
}

TEST_F(TitleScreenTest, PlayContinuesAGameWithProgressAndOtherwiseAsksForTheDifficulty) {
  const struct {
    const char* Name;  // "" no player
    int32_t Episode;
    const char* SavedScene;
    const char* Top;
    uint8_t State;
  } cases[] = {{"", 0, "", "WYourName", game_state::Title},
               {"Ann", 0, "", "WDifficultyLevel", game_state::Title},
               {"Ann", 2, "", "WLoadingLevel", game_state::Map},
               {"Ann", 0, "s0_2", "WLoadingLevel", game_state::Map}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Name) + "/" + std::to_string(c.Episode) + "/" + c.SavedScene);
    Window.reset();
    Start();
    Window->ShowTitle(true, true);
    if (c.Name[0] != '\0') AddFirstPlayer(c.Name);
    Game->Player.Episode = c.Episode;
    Game->SavedSceneID = c.SavedScene;
    Call("WTitle_BPlay_MouseUp");
    EXPECT_EQ(Top(), c.Top);
    EXPECT_EQ(Game->State, c.State);
  }
}

TEST_F(TitleScreenTest, F7AsksForTheTranslationAndF1NeedsDebugMode) {
  Start();
  Window->ShowTitle(true, true);
  int episodeStarts = 0;
  Window->Handlers.Add("WSelectMiniGame_BGame_MouseUp", [&] { ++episodeStarts; });
  LogCapture log;
  for (uint16_t key : {112, 118}) {
    LastKey = key;
    Window->ExecMethod(THandlerKind::KeyDown);
  }
  EXPECT_EQ(episodeStarts, 0);
  // Without a translation server in GameParams.xml the request goes nowhere.
  EXPECT_TRUE(log.Contains("TZanGameEngine.LoadTranslationFromServer - no https://host[:port] in TranslationServer: "));
  Window->DebugMode = DebugModeCode;
  LastKey = 112;
  Window->ExecMethod(THandlerKind::KeyDown);
  EXPECT_EQ(episodeStarts, 1);
}

TEST_F(TitleScreenTest, AClickOnALinkedNewsPictureOpensItsLink) {
  Start();
  Window->ShowTitle(true, true);
  const auto element = [](int32_t x, const std::string& link) {
    TNewsElement made;
    made.X = made.Y = x;
    made.W = made.H = 50;
    made.Link = link;
    return made;
  };
  Window->News = {{0, {element(10, ""), element(40, "https://one.example")}, {}},
                  {1, {element(40, "https://two.example")}, {}}};
  LogCapture log;
  for (TPoint point : {TPoint{20, 20}, TPoint{89, 89}, TPoint{90, 90}}) {
    MousePos = point;
    Window->ExecMethod(THandlerKind::MouseDown);
  }
  EXPECT_EQ(static_cast<const RecordingUrlOpener&>(*Window->UrlOpener).Opened,
            std::vector<std::string>{"https://one.example"});
}

TEST_F(TitleScreenTest, TheCreditsTakeTheHeroAwayAndBringItBackFromItsStart) {
  Start();
  RegisterTemplate("efTitleHero.xml");
  Window->ShowTitle(true, true);
  EXPECT_EQ(Window->EffectLists->GetEffectsInList("Title"), std::vector<std::string>{"efTitleHero.xml"});
  Call("WTitle_BCredits_MouseUp");
  EXPECT_TRUE(Window->EffectLists->GetEffectsInList("Title").empty());
  At(777);
  Call("WCredits_BClose_MouseUp");
  const TZanParticleEffect* hero = Window->EffectLists->GetEffectFromList("efTitleHero.xml", "Title");
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(hero->StartTime.Ms(), RunStart + 777);
}

}  // namespace
