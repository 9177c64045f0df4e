/*
 * Checks how TGame closes a close-up through CreateUnLock and how StepCloseUpDim moves the
 * darkening behind it. Each test builds its own CloseUpFixture and scene. Most open the close-up
 * through OpenAndWait, so the frame already lies past its ready time, then close it. They then
 * read back the game's fields, the WGame_BClose widget, the scene's effect list and the captured
 * log. ExpectClosingRamp holds the ramp these closings start, from 200 down to 0 over 500 ms from
 * the closing frame, while the other checks follow what each kind changes in its own scene or in
 * another one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Numbers.h"
#include "core/ZanLogEngine.h"
#include "core/ZanProperties.h"
#include "core/ZanPropertyHolder.h"
#include "effects/ZanFXParticles.h"
#include "game/GameStates.h"
#include "game/MainGame.h"
#include "interface/ZanForm.h"
#include "interface/ZanInterfaceEngine.h"
#include "support/CloseUpFixture.h"
#include "support/LogCapture.h"

namespace {

// Opens the close-up of kind, lets it become ready and moves the frame on: the closing's now.
plat::Tick OpenAndWait(CloseUpFixture& f, int32_t kind) {
  f.Game.CreateLock(kind);
  // The close button is made visible here so that a closing can be seen hiding it, while a refused
  // closing leaves it "True".
  f.Interface.SetObjectProperty("WGame_BClose", "Visible", "True");
  f.Clock.Advance(1000);
  // The frame is set from the advanced clock, so the tick returned is the now against which
  // callers check the ramp, the panel times and the folder's flight after CreateUnLock.
  f.Shell.Frame = f.Clock.GetTick();
  return f.Shell.Frame;
}

// The current dim must already equal the From value of 200 when the ramp starts. The start is
// compared through plat::DueTick and the end as plain now + 500, so a closing on tick 1000 ends
// its ramp on 1500.
void ExpectClosingRamp(const TGame& g, plat::Tick now) {
  EXPECT_EQ(g.CloseUpDimFrom, 200);
  EXPECT_EQ(g.CloseUpDimTo, 0);
  EXPECT_EQ(g.CloseUpDim, 200);
  EXPECT_EQ(g.CloseUpDimStart, plat::DueTick(plat::Tick(now)));
  EXPECT_EQ(g.CloseUpDimEnd, plat::Tick(now + 500));
}

// An item of the scene file, hidden and disabled until a closing shows it.
std::string HiddenItem(const std::string& id, int32_t x, int32_t y) {
  // The coordinates go into PicturePos as "x,y", so HiddenItem("A", 10, 400) gives
  // PicturePos="10,400". Visible and Enable both start "False", so a later 1 can only come from
  // the closing.
  return "<Item ItemsID=\"" + id + "\" Picture=\"p16.png\" PicturePos=\"" + IntToStr(x) + "," + IntToStr(y) +
         "\" Visible=\"False\" Enable=\"False\"/>";
}

}  // namespace

// A darkening begun on tick 0 read as "none" and never moved: opened then, the scene stayed
// bright behind the close-up; closed then, it stayed dark for good.
TEST(TGame_StepCloseUpDim, ARampBegunOnTickZeroOrTheLastTickRunsLikeAnyOther) {
  // Three starts are tried: tick 0, the highest 32-bit tick and an ordinary tick. Each uses a
  // fresh fixture so that no earlier ramp carries over.
  for (const plat::Tick on : {plat::Tick(0u), plat::Tick(0xFFFFFFFFu), plat::Tick(0x20u)}) {
    SCOPED_TRACE(on.Ms());
    CloseUpFixture f;
    f.UseScene("s2_2", "");
    TGame& g = f.Game;
    f.Clock.SetTick(on);
    // Opening kind 3 on the clock's tick starts the rising ramp, which is read at its start, 250
    // ms in and 500 ms in.
    g.CreateLock(3);
    g.StepCloseUpDim(on);  // the start itself: not yet
    EXPECT_EQ(g.CloseUpDim, 0);
    g.StepCloseUpDim(on + 250);
    // Halfway through the 500 ms, 250 / 500 of 150 gives 75.
    EXPECT_EQ(g.CloseUpDim, 75);
    g.StepCloseUpDim(on + 500);
    EXPECT_EQ(g.CloseUpDim, 150);

    // The clock goes 1000 ms behind the start because OpenAndWait advances it by 1000, which lands
    // the closing frame exactly on on, as the next check confirms.
    f.Clock.SetTick(on + -1000);
    EXPECT_EQ(OpenAndWait(f, 3), on);
    g.CreateUnLock(3);
    g.StepCloseUpDim(on + 250);
    // The closing ramp runs from 200 to 0, so 250 ms into its 500 ms it reads 200 - 100 = 100, and
    // at the end it reads 0.
    EXPECT_EQ(g.CloseUpDim, 100);
    g.StepCloseUpDim(on + 500);
    EXPECT_EQ(g.CloseUpDim, 0);
  }
}

TEST(TGame_CreateUnLock, NothingHappensWhileAnAutoCloseIsDueOrThePictureLockIsSolved) {
  CloseUpFixture f;
  f.UseScene("s2_2", "");
  TGame& g = f.Game;
  OpenAndWait(f, 3);
  // With an auto-close still due 100 ms after the frame, the closing is refused outright, so the
  // checks find the close-up exactly as OpenAndWait left it, with only its opening effect listed.
  g.CloseUpAutoCloseAt = plat::Tick(f.Shell.Frame) + 100;
  g.CreateUnLock(3);
  EXPECT_EQ(g.CloseUpOpen, 1);
  EXPECT_EQ(f.Widget("WGame_BClose", "Visible"), "True");
  EXPECT_EQ(f.Effects.GetEffectsInList("Game2_s2_2"), std::vector<std::string>{"efPictSvitokFrom.xml"});

  // Clearing the auto-close leaves the picture lock as the only condition under test: kind 4 in
  // the Picture state, with its solved time 1000 ms ahead, is refused as well and keeps the state.
  g.CloseUpAutoCloseAt = {};
  g.CloseUpKind = 4;
  g.PictureSolvedAt = plat::Tick(f.Shell.Frame) + 1000;
  g.State = game_state::Picture;
  g.CreateUnLock(4);
  EXPECT_EQ(g.CloseUpOpen, 1);
  EXPECT_EQ(g.State, game_state::Picture);
}

TEST(TGame_CreateUnLock, EachKindTradesItsOpeningEffectForItsClosingOne) {
  // One row per kind: the closing effect expected in the scene's list and, for some kinds, the
  // picture that effect must draw.
  struct Closing {
    int32_t Kind;
    const char* Effect;
    const char* Picture;  // the closing effect's "Picture", "" when it keeps its own
  };
  const std::vector<Closing> closings = {
      {1, "efPictDoctorTo.xml", ""},  // the doctor's opening effect ends by itself
      {3, "efPictSvitokTo.xml", ""},
      {7, "efPictPanel3_3To.xml", "_s3_3_PanelBig.png"}, {8, "efs0_2_PanelTo.xml", ""},
      {9, "efs3_4_BagTo.xml", ""},             {10, "efs3_8_BookTo.xml", "s3_8_Book0.png"},
      {11, "efs3_10_PultTo.xml", ""},          {12, "efs3_6_ManekenTo.xml", "s3_6_ManekenW.png_"},
      {13, "efs3_8_SafeTo.xml", "s3_8_Safe.png_"}, {14, "efs4_15_SvitokTo.xml", ""},
      {15, "efs4_14_BookkTo.xml", ""},
  };
  for (const Closing& c : closings) {
    SCOPED_TRACE("kind " + IntToStr(c.Kind));
    CloseUpFixture f;
    f.UseScene("s2_2", "");
    TGame& g = f.Game;
    const plat::Tick now = OpenAndWait(f, c.Kind);
    // A sparkle of the lift panel is put in the list before closing kind 7; since the expected
    // list holds only the closing effect, the closing must take the sparkle out too.
    if (c.Kind == 7)
      f.Effects.AddEffectToList("efPictPanel3_3_L13", "Game2_s2_2", "efStarOnObjectQuest.xml", plat::Tick(0), 0, 0);
    // The log is captured only from here, so ErrorsCount counts what the closing alone reports.
    LogCapture log;
    g.CreateUnLock(c.Kind);
    EXPECT_EQ(g.CloseUpOpen, 0);
    EXPECT_EQ(f.Widget("WGame_BClose", "Visible"), "False");
    // Kind 1 is expected to keep efPictDoctorFrom.xml ahead of its closing effect; for every other
    // kind only the closing effect may remain.
    const std::vector<std::string> effects =
        c.Kind == 1 ? std::vector<std::string>{"efPictDoctorFrom.xml", c.Effect} : std::vector<std::string>{c.Effect};
    EXPECT_EQ(f.Effects.GetEffectsInList("Game2_s2_2"), effects);
    if (*c.Picture != '\0') {
      // EffectPicture reads the picture the closing effect draws; for kind 12 it is
      // "s3_6_ManekenW.png_", the name CreateManekenLockSurface gives the mannequin picture.
      EXPECT_EQ(EffectPicture(f, c.Effect, "Game2_s2_2"), c.Picture);
    }
    ExpectClosingRamp(g, now);
    EXPECT_EQ(log.Log().ErrorsCount, 0);
  }
}

// A close-up closed before it was ready (the lift's floor buttons close it at once) got its
// close button shown over the scene when the ready time came.
TEST(TGame_CreateUnLock, ACloseUpClosedBeforeItIsReadyShowsNoCloseButtonLater) {
  CloseUpFixture f;
  f.UseScene("s3_3", "");
  TGame& g = f.Game;
  g.State = game_state::GamePlay;
  g.CreateLock(7);
  // The ready time must still be pending when the closing comes; otherwise the later frame would
  // prove nothing.
  ASSERT_TRUE(g.CloseUpReadyAt.IsSet());
  g.CreateUnLock(7);
  f.Clock.Advance(1000);
  f.Shell.Frame = f.Clock.GetTick();
  // One game tick on a frame 1000 ms later passes the old ready time, and the closed close-up must
  // not bring its button back.
  g.TickGame(f.Shell.Frame);
  EXPECT_EQ(f.Widget("WGame_BClose", "Visible"), "False");
}

TEST(TGame_CreateUnLock, ClosingTheDrumOnlyClosesTheDrum) {
  CloseUpFixture f;
  f.UseScene("s2_6", "");
  TGame& g = f.Game;
  // Kind 6 is set directly with the drum open and no opening, so any ramp or effect seen
  // afterwards could only come from the closing.
  g.CloseUpKind = 6;
  g.DrumOpen = 1;
  g.CreateUnLock(6);
  EXPECT_EQ(g.DrumOpen, 0);
  EXPECT_EQ(g.CloseUpDimFrom, 0);
  EXPECT_FALSE(g.CloseUpDimStart.IsSet());
  EXPECT_TRUE(f.Effects.GetEffectsInList("Game2_s2_6").empty());
}

TEST(TGame_CreateUnLock, TheDoctorsCellIsUsedAndItsSparklesGo) {
  CloseUpFixture f;
  const int32_t s1_1 = f.UseScene("s1_1", "<Pictures><Picture ItemsID=\"Item_S1_Doctor\" Picture=\"p4.png\"/></Pictures>");
  TLevelItem& doctor = f.Entry(s1_1, "Item_S1_Doctor");
  // The sparkle is placed in the list of Game1_s1_1 and tied to the doctor through StarEffects, a
  // pair of list name and effect name; after the closing it must be gone from that list.
  f.Effects.AddEffectToList("DoctorStar", "Game1_s1_1", "efStarOnQuest.xml", plat::Tick(0), 0, 0);
  doctor.StarEffects = {{"Game1_s1_1", "DoctorStar"}};
  f.Game.Player.BookPages = {4};
  OpenAndWait(f, 1);
  f.Game.CreateUnLock(1);
  EXPECT_EQ(doctor.CellUsed, 1);
  EXPECT_EQ(f.Effects.GetEffectFromList("DoctorStar", "Game1_s1_1"), nullptr);
}

// The scroll of s2_2 gives the flask the first time only: the click takes it from the middle of
// the screen, it is announced, and the keys start to show.
TEST(TGame_CreateUnLock, TheScrollGivesTheFlaskOnceByAClickAtTheMiddle) {
  CloseUpFixture f;
  // The flask is hidden at (392, 292); with the 16 by 16 size set below, its area spans 392..408
  // by 292..308 around (400, 300). The next test puts it at (10, 400), where the click takes
  // nothing.
  const int32_t s2_2 =
      f.UseScene("s2_2", "<Items>" + HiddenItem("Item_S2_6_FlaskFullQuest", 392, 292) +
                             "<Item ItemsID=\"Item_S2_2_Keys\" Picture=\"p4.png\" PicturePos=\"10,10\"/></Items>");
  TGame& g = f.Game;
  TLevelItem& flask = f.Entry(s2_2, "Item_S2_6_FlaskFullQuest");
  TLevelItem& keys = f.Entry(s2_2, "Item_S2_2_Keys");
  flask.PictureSize = {16, 16};  // as the episode's loading measures it
  // The pointer is set away from the flask and checked unchanged afterwards, so the click made by
  // the closing must leave the player's cursor where it was.
  f.Pointer = {123, 45};
  // SequenceStep starts at 17 so that its reset to 0 shows the flask was given; the second closing
  // below must leave it at 17.
  g.SequenceStep = 17;
  const plat::Tick now = OpenAndWait(f, 3);
  g.CreateUnLock(3);
  ASSERT_FALSE(g.Player.Items.empty());
  EXPECT_EQ(g.Player.Items.back(), &flask);
  EXPECT_EQ(flask.QuestCaption1, "RSLevel2Dialogs");
  EXPECT_EQ(flask.QuestCaption2, "Victor2_2_2");
  EXPECT_EQ(g.SequenceStep, 0);
  // Giving the flask keeps the panel open for 5000 ms from the closing frame.
  EXPECT_EQ(g.PanelKeepOpenUntil, plat::Tick(now + 5000));
  EXPECT_EQ(f.Pointer, (TPoint{123, 45}));
  EXPECT_EQ(keys.Visible, 0);
  EXPECT_EQ(keys.Enable, 1);
  // The keys stay hidden but enabled, and are set to turn visible 10 ms after the closing, stored
  // as milliseconds.
  EXPECT_EQ(keys.VisibleToggleAt.ToStored(), (now + 10).Ms());

  g.SequenceStep = 17;
  const size_t held = g.Player.Items.size();
  // A second opening and closing of the same scroll must give nothing: the inventory keeps its
  // size, SequenceStep stays 17, and the panel timer is not set again from the new frame.
  const plat::Tick again = OpenAndWait(f, 3);
  g.CreateUnLock(3);
  EXPECT_EQ(g.Player.Items.size(), held);
  EXPECT_EQ(g.SequenceStep, 17);
  EXPECT_NE(g.PanelKeepOpenUntil, plat::Tick(again + 5000));
}

// A closing whose click took nothing used to announce the newest inventory entries instead,
// overwriting the captions the save keeps for them.
TEST(TGame_CreateUnLock, AClickThatTakesNothingAnnouncesNothing) {
  CloseUpFixture f;
  const int32_t s2_2 = f.UseScene("s2_2", "<Items>" + HiddenItem("Item_S2_6_FlaskFullQuest", 10, 400) +
                                              "<Item ItemsID=\"Item_Old\" Picture=\"p4.png\"/></Items>");
  TGame& g = f.Game;
  TLevelItem& old = f.Entry(s2_2, "Item_Old");
  // The old entry sits in the inventory with its own captions. The flask lies off the click at
  // (10, 400), so nothing joins the inventory and both captions must come through unchanged.
  old.QuestCaption1 = "RSLevel1Dialogs", old.QuestCaption2 = "Old";
  g.Player.Items = {&old};
  OpenAndWait(f, 3);
  g.CreateUnLock(3);
  EXPECT_EQ(g.Player.Items, std::vector<TLevelItem*>{&old});
  EXPECT_EQ(old.QuestCaption1, "RSLevel1Dialogs");
  EXPECT_EQ(old.QuestCaption2, "Old");
}

TEST(TGame_CreateUnLock, TheCodeBookShowsTheCodeAndTheTattooAndGivesBackItsCover) {
  CloseUpFixture f;
  const int32_t s3_8_2 = f.UseScene(
      "s3_8_2", "<Items>" + HiddenItem("Item_S3_8_CodeQuest", 10, 10) + HiddenItem("Item_S3_TattooQuest", 40, 10) +
                    "</Items><Pictures><Picture ItemsID=\"Pict_S3_8_ForCode\" Picture=\"p4.png\"/></Pictures>"
                    "<Zones><Zone ItemsID=\"none\" ZonesID=\"Zone_S3_8_ForCode\" CaptionID=\"RSTest:Lamp\" "
                    "Poligon1=\"" + CloseUpFixture::Square(600, 500, 10) + "\"/></Zones>");
  TGame& g = f.Game;
  OpenAndWait(f, 10);
  g.CreateUnLock(10);
  // After the book closes, the code, the tattoo and the picture for the code must all be visible
  // and enabled, while the zone over that picture is checked below as hidden and disabled.
  for (const char* id : {"Item_S3_8_CodeQuest", "Item_S3_TattooQuest", "Pict_S3_8_ForCode"}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(f.Entry(s3_8_2, id).Visible, 1);
    EXPECT_EQ(f.Entry(s3_8_2, id).Enable, 1);
  }
  TLevelItem* zone = nullptr;
  g.GetItemInSceneByID("s3_8_2", "Zone_S3_8_ForCode", zone, 2);
  ASSERT_NE(zone, nullptr);
  EXPECT_EQ(zone->Visible, 0);
  EXPECT_EQ(zone->Enable, 0);
}

TEST(TGame_CreateUnLock, ThePictureLockReturnsToTheWallOfS1_1) {
  CloseUpFixture f;
  f.UseScene("s1_1", "");
  TGame& g = f.Game;
  // The picture lock is closed without an opening, in the Picture state and with no solved time
  // set, so nothing holds the closing back.
  g.CloseUpKind = 4;
  g.State = game_state::Picture;
  g.TransitionFadeTime = 500;
  const plat::Tick now = f.Shell.Frame;
  g.CreateUnLock(4);
  // With a fade time of 500, the transition is expected to end 450 ms after the closing frame, and
  // the wall effect efPictToWall.xml must enter the scene's list.
  EXPECT_EQ(g.TransitionFadeEnd, plat::Tick(now + 450));
  EXPECT_NE(f.Effects.GetEffectFromList("efPictToWall.xml", "Game1_s1_1"), nullptr);
  EXPECT_EQ(g.State, game_state::GamePlay);
  ExpectClosingRamp(g, now);
}

TEST(TGame_CreateUnLock, TheCardPuzzleReturnsToTheGameWithItsMusicAndSaves) {
  for (const bool withPlaylist : {true, false}) {
    SCOPED_TRACE(withPlaylist ? "with a playlist" : "without a playlist");
    CloseUpFixture f;
    f.UseScene("s2_0", "");
    TGame& g = f.Game;
    // Both forms and the tool widgets are created and hidden, so the closing can be seen bringing
    // back WGame as the only modal form and showing the widgets again.
    for (const char* form : {"WGame", "WCards"}) f.Interface.AddObject(form, "", "TZanForm");
    for (const char* widget : {"WGame_TFAllClose", "WGame_TFTools"}) f.Interface.AddObject(widget, "", "TZanLabel");
    for (const char* widget : {"WGame_TFAllClose", "WGame_TFTools", "WGame_TFTools_TFItems"})
      f.Interface.SetObjectProperty(widget, "Visible", "False");
    f.Interface.ShowModal("WCards");
    TZanPropertyHolder players;
    // ShowVideoFilm starts at 0 in the player state; the closing must set it to 1 through the
    // holder assigned to Services.
    players.AddProperty("ShowVideoFilm", ptInteger, "0");
    players.AddState("Anna");
    g.Services.PlayersHolder = &players;
    // With two tracks and index 1, the closing resets the index to 0 and queues the first track.
    // With an empty playlist no music is queued, the index still goes to 0 and the log notes it.
    if (withPlaylist) g.Playlist = {{"Episode2_1.ogg", 0}, {"Episode2_2.ogg", 0}};
    g.PlaylistIndex = 1;
    g.CloseUpKind = 5;
    g.State = game_state::Lanterns;
    f.Clock.Advance(70);  // the scene's time starts from the clock, not from the frame
    LogCapture log;
    g.CreateUnLock(5);
    EXPECT_EQ(g.State, game_state::GamePlay);
    ASSERT_EQ(f.Interface.ModalList().size(), 1u);
    EXPECT_EQ(f.Interface.ModalList()[0]->Name(), "WGame");
    for (const char* widget : {"WGame_TFAllClose", "WGame_TFTools", "WGame_TFTools_TFItems"})
      EXPECT_EQ(f.Widget(widget, "Visible"), "True") << widget;
    // The clock was moved 70 ms without the frame, so this check can tell a time taken from the
    // clock from one taken from the frame.
    EXPECT_EQ(g.SceneEnterTime, plat::DueTick(plat::Tick(f.Clock.TickMs())));
    EXPECT_EQ(f.Sound.NextMusic, withPlaylist ? "Episode2_1.ogg" : "");
    EXPECT_EQ(log.Contains("TGame.CreateUnLock(5) - the playlist is empty, the music stays"), !withPlaylist);
    EXPECT_EQ(g.PlaylistIndex, 0);
    EXPECT_EQ(players.GetInteger("ShowVideoFilm", -1), 1);
    // Entering the scene saves as well; the closing's own save is the last, and whole.
    ASSERT_FALSE(f.Shell.SavePlayerCalls.empty());
    EXPECT_FALSE(f.Shell.SavePlayerCalls.back().HeaderOnly);
  }
}

TEST(TGame_CreateUnLock, TheFolderFliesBackToItsSlotAndIsMadeCleanAgain) {
  for (const bool withItem : {true, false}) {
    SCOPED_TRACE(withItem ? "with the folder item" : "without it");
    CloseUpFixture f;
    const int32_t s1_1 = f.UseScene("s1_1", "<Items><Item ItemsID=\"Item_S1_PapkaQuest\" Picture=\"p16.png\"/></Items>");
    TGame& g = f.Game;
    TLevelItem& folder = f.Entry(s1_1, "Item_S1_PapkaQuest");
    // The folder's slot is (200, 560). With the item, the closing starts a 500 ms flight from
    // (400, 300) to that slot and marks the arrival as pending.
    folder.HomePos = {200, 560};
    g.FolderItem = withItem ? &folder : nullptr;
    const plat::Tick now = OpenAndWait(f, 2);
    // The first pixel of the composed folder is blanked after opening; the check on (0, 0) after
    // closing expects the folder value again.
    TZanSurface& picture = *f.Surfaces.FindSurface("S1_Papka_Pict");
    picture.Pixels[0] = picture.Pixels[1] = picture.Pixels[2] = 0;
    LogCapture log;
    g.CreateUnLock(2);
    EXPECT_EQ(folder.Flying, withItem ? 1 : 0);
    if (withItem) {
      EXPECT_EQ(folder.PicturePos, (TPoint{400, 300}));
      EXPECT_EQ(folder.FlightFrom, (TPoint{400, 300}));
      EXPECT_EQ(folder.FlightTo, (TPoint{200, 560}));
      EXPECT_EQ(folder.FlightStart, plat::Tick(now));
      EXPECT_EQ(folder.FlightEnd, plat::Tick(now + 500));
      EXPECT_EQ(folder.ArrivalPending, 1);
    }
    EXPECT_EQ(log.Contains("TGame.CreateUnLock(2) - no folder item to fly back"), !withItem);
    // The panel opens on the closing frame and holds until 1500 ms later, with or without the
    // folder item; without it only the flight is left out and the log says so.
    EXPECT_EQ(g.PanelOpenStart, plat::Tick(now));
    EXPECT_EQ(g.PanelHolds, std::vector<plat::Tick>{plat::Tick(now + 1500)});
    EXPECT_EQ(f.Rgb("S1_Papka_Pict", 0, 0), 0xC80000);
    ExpectClosingRamp(g, now);
  }
}

// The crow's effect started on the tick 0, which lies ahead of the clock for half its range:
// while the clock read past 2^31 the crow never flew.
TEST(TGame_CreateUnLock, TheCrowTheBellScrollCallsFliesWhateverTheClockReads) {
  // Three starting clocks are tried: an ordinary one, one past 2^31, and one 16 ms short of the
  // top of the 32-bit range.
  for (const uint32_t start : {100000000u, 0x90000000u, 0xFFFFFFF0u}) {
    SCOPED_TRACE(start);
    CloseUpFixture f;
    f.Clock.SetTick(start);
    f.AddScene("s4_1", "<Zones><Zone ItemsID=\"none\" ZonesID=\"Zone_S4_1_Vorona\" Eff=\"efVorona.xml\" Visible=\"False\" "
                       "Enable=\"False\" Poligon1=\"" + CloseUpFixture::Square(10, 10, 10) + "\"/></Zones>");
    f.UseScene("s4_15", "<Items>" + HiddenItem("Item_S4_15_BellRopeQuest", 10, 10) +
                            HiddenItem("Item_S4_15_BellsQuest", 40, 10) + "</Items>");
    const plat::Tick now = OpenAndWait(f, 14);
    f.Game.CreateUnLock(14);
    // The crow lives in s4_1, not in the open scene; updating that list 16 ms after the closing
    // must bring the crow's CurrentTime to that tick, so it is running.
    f.Effects.UpdateEffectList("Game1_s4_1", now + 16);
    const TZanParticleEffect* crow = f.Effects.GetEffectFromList("efVorona.xml", "Game1_s4_1");
    ASSERT_NE(crow, nullptr);
    EXPECT_EQ(crow->CurrentTime.Ms(), (now + 16).Ms());
  }
}

TEST(TGame_CreateUnLock, TheBellScrollCallsTheCrowAndShowsTheBellsOnce) {
  CloseUpFixture f;
  const int32_t s4_1 = f.AddScene("s4_1", "<Zones><Zone ItemsID=\"none\" ZonesID=\"Zone_S4_1_Vorona\" Eff=\"efVorona.xml\" "
                                          "Visible=\"False\" Enable=\"False\" Poligon1=\"" +
                                              CloseUpFixture::Square(10, 10, 10) + "\"/></Zones>");
  const int32_t s4_15 = f.UseScene("s4_15", "<Items>" + HiddenItem("Item_S4_15_BellRopeQuest", 10, 10) +
                                                HiddenItem("Item_S4_15_BellsQuest", 40, 10) + "</Items>");
  TGame& g = f.Game;
  g.SequenceStep = 17;
  const plat::Tick now = OpenAndWait(f, 14);
  g.CreateUnLock(14);
  TLevelItem* crow = nullptr;
  // Here the crow's zone is fetched by the index AddScene returned rather than by the scene's
  // name.
  g.GetItemInScene(s4_1, "Zone_S4_1_Vorona", crow, 2);
  ASSERT_NE(crow, nullptr);
  EXPECT_EQ(crow->Visible, 1);
  EXPECT_EQ(crow->Enable, 1);
  EXPECT_NE(f.Effects.GetEffectFromList("efVorona.xml", "Game1_s4_1"), nullptr);
  for (const char* id : {"Item_S4_15_BellRopeQuest", "Item_S4_15_BellsQuest"}) {
    EXPECT_EQ(f.Entry(s4_15, id).Visible, 1) << id;
    EXPECT_EQ(f.Entry(s4_15, id).Enable, 1) << id;
  }
  // The first closing sets the scroll's look flag, keeps the panel open 5000 ms and resets
  // SequenceStep; the second closing below must leave SequenceStep at 17.
  EXPECT_EQ(g.Item_s4_15_SvitokLook, 1);
  EXPECT_EQ(g.SequenceStep, 0);
  EXPECT_EQ(g.PanelKeepOpenUntil, plat::Tick(now + 5000));

  g.SequenceStep = 17;
  OpenAndWait(f, 14);
  g.CreateUnLock(14);
  EXPECT_EQ(g.SequenceStep, 17);
}

TEST(TGame_CreateUnLock, TheToolBookShowsItsFiveToolsOnceAndStaysUsable) {
  CloseUpFixture f;
  std::string items = "<Items>";
  int32_t x = 10;
  // The five tools are laid out 30 apart, at x = 40, 70, 100, 130 and 160, each hidden and
  // disabled until the book closes.
  for (const char* id : {"Item_S4_14_5BoxQuest", "Item_S4_14_15FlowersQuest", "Item_S4_14_PestikQuest",
                         "Item_S4_14_FakelFireQuest", "Item_S4_14_BottleQuest"})
    items += HiddenItem(id, x += 30, 10);
  const int32_t s4_14 =
      f.UseScene("s4_14", items + "</Items><Pictures><Picture ItemsID=\"Pict_S4_14_Book\" Picture=\"p4.png\"/></Pictures>");
  TGame& g = f.Game;
  g.SequenceStep = 17;
  OpenAndWait(f, 15);
  g.CreateUnLock(15);
  for (const char* id : {"Item_S4_14_5BoxQuest", "Item_S4_14_15FlowersQuest", "Item_S4_14_PestikQuest",
                         "Item_S4_14_FakelFireQuest", "Item_S4_14_BottleQuest"}) {
    EXPECT_EQ(f.Entry(s4_14, id).Visible, 1) << id;
    EXPECT_EQ(f.Entry(s4_14, id).Enable, 1) << id;
  }
  // The book picture itself must stay enabled after closing, so the book can still be used.
  EXPECT_EQ(f.Entry(s4_14, "Pict_S4_14_Book").Enable, 1);
  EXPECT_EQ(g.Item_s4_14_BookLook, 1);
  EXPECT_EQ(g.SequenceStep, 0);
}

// Closing without a current scene used to address a list named "Game2_" alone.
TEST(TGame_CreateUnLock, WithoutACurrentSceneTheEffectsAreLeftOutAndTheRestRuns) {
  CloseUpFixture f;
  f.UseScene("s2_2", "");
  TGame& g = f.Game;
  const plat::Tick now = OpenAndWait(f, 11);
  // The scene is dropped only after opening, so the closing alone runs without one; it must still
  // close the close-up and start the ramp, logging the notice and no error.
  g.CurrentScene = -1;
  LogCapture log;
  g.CreateUnLock(11);
  EXPECT_TRUE(log.Contains("TGame.CreateUnLock(11) - no current scene, its effects are left out"));
  EXPECT_EQ(log.Log().ErrorsCount, 0);
  EXPECT_EQ(g.CloseUpOpen, 0);
  ExpectClosingRamp(g, now);
}
