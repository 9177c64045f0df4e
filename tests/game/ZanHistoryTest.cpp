#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/HistoryFixture.h"
#include "interface/ZanEffectLabel.h"
#include "support/LogCapture.h"

namespace {

using History = HistoryFixture;

std::string Lines(const std::string& line, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += line + "\n";
  return text;
}

// Delays count from the tick an action ran; actions without one run in the same tick.
TEST_F(History, DelaysCountFromTheTickAnActionRan) {
  Load("Show(Demo.png)\nWait(100)\nHide(Demo.png)\nShow(Big.png)\nWait(50)\nBringToFront(Demo.png)\n");
  Player.Start(plat::Tick(Begin));
  TickAt(0);
  EXPECT_EQ(Player.CurrentAction, 2);
  EXPECT_EQ(Player.DueTime, plat::Tick(Begin + 100));
  TickAt(99);
  EXPECT_EQ(Player.CurrentAction, 2);
  TickAt(130);  // late: the next wait counts from here
  EXPECT_EQ(Player.CurrentAction, 5);
  EXPECT_FALSE(Pict("Demo.png").Visible);
  EXPECT_TRUE(Pict("Big.png").Visible);
  EXPECT_EQ(Player.DueTime, plat::Tick(Begin + 180));
  TickAt(180);
  EXPECT_TRUE(Player.Finished);
  EXPECT_EQ(Player.CurrentAction, -1);
  EXPECT_EQ(Player.Pictures.back().Name, "Demo.png");
}

// A press moves on at once unless the next line is a Wait.
TEST_F(History, AClickEndsTheWaitUnlessAnotherWaitFollows) {
  Play("Wait(1000)\nWait(1000)\nShow(Demo.png)\n");
  EXPECT_EQ(Player.CurrentAction, 1);
  At(10);
  Player.Click();
  EXPECT_EQ(Player.DueTime, plat::Tick(Begin + 1000));
  TickAt(1000);
  EXPECT_EQ(Player.CurrentAction, 2);
  At(1200);
  Player.Click();
  EXPECT_EQ(Player.DueTime, plat::Tick(Begin + 1200));
  TickAt(1201);
  EXPECT_TRUE(Player.Finished);
}

TEST_F(History, SkipDuringTheFirstOfThirtyRunsOnlyTheLast) {
  Play("Wait(500)\n" + Lines("Show(Big.png)", 28) + "Show(Demo.png)\n");
  At(20);
  Player.SkipToLast();
  TickAt(21);
  EXPECT_TRUE(Player.Finished);
  ASSERT_EQ(Player.Pictures.size(), 1u);
  EXPECT_EQ(Player.Pictures[0].Name, "Demo.png");
}

// Skipping an empty script used to set the index to -1 without ending it: the screen stayed
// black for ever.
TEST_F(History, AnEmptyScriptEndsAtItsFirstTickAlsoAfterASkip) {
  for (const bool skip : {false, true}) {
    SCOPED_TRACE(skip);
    LogCapture log;
    TZanHistory player;
    player.Attach(Game.Services, Shell);
    player.LoadFromFile(ExeDir + "History/None/None.txt", false);
    player.Start(plat::Tick(Begin));
    if (skip) player.SkipToLast();
    EXPECT_EQ(player.CurrentAction, 0);
    player.Tick(plat::Tick(Begin + 1));
    EXPECT_TRUE(player.Finished);
    EXPECT_TRUE(log.Contains("TZanHistory.CreateAction CurrentAction=0"));
  }
}

TEST_F(History, TicksCountAcrossTheWrapOfTheClock) {
  Begin = plat::Tick(4294967000u);
  Play("Wait(500)\nShow(Demo.png)\n");
  EXPECT_EQ(Player.DueTime, plat::Tick(204u));
  TickAt(499);
  EXPECT_FALSE(Player.Finished);
  TickAt(500);
  EXPECT_TRUE(Player.Finished);
}

// The text box: a fixed one or one that grows; the label is hidden before the action after
// the Text runs.
TEST_F(History, TextShowsTheLabelUntilTheNextAction) {
  auto& label = *dynamic_cast<TZanEffectLabel*>(Interface.GetObjectByName("WDialog_LDialog1"));
  Play("TextPlace(Box, 100, 400, 600, 0, p4.png)\nText(RSDemo:Short, Box)\nText(RSDemo:Long, Box, *, 50, *, 90)\n"
       "HideText()\n");
  EXPECT_TRUE(label.Visible());
  EXPECT_EQ(Widget("WDialog_LDialog1", "Caption"), "{Center}Twenty characters!!!{/Center}");
  EXPECT_EQ(Widget("WDialog_LDialog1", "Top"), "400");
  EXPECT_EQ(Widget("WDialog_LDialog1", "Height"), "150");
  EXPECT_EQ(Widget("WDialog_LDialog1", "PictureAutoSize"), "True");
  EXPECT_EQ(Widget("WDialog_LDialog1", "AutoSizeMinWidth"), "600");
  EXPECT_EQ(Widget("WDialog_LDialog1", "TextShiftLeft"), "15");
  EXPECT_EQ(Widget("WDialog_LDialog1", "Picture"), "p4.png");
  TickAt(2100);
  EXPECT_TRUE(label.Visible());
  EXPECT_EQ(Widget("WDialog_LDialog1", "Top"), "50");
  EXPECT_EQ(Widget("WDialog_LDialog1", "Height"), "90");
  EXPECT_EQ(Widget("WDialog_LDialog1", "PictureAutoSize"), "False");
  EXPECT_EQ(Widget("WDialog_LDialog1", "TextShiftLeft"), "0");
  TickAt(2100 + 3200);
  EXPECT_FALSE(label.Visible());
  EXPECT_TRUE(Player.Finished);
}

TEST_F(History, ATextWhoseStringsObjectIsGoneShowsNothing) {
  LogCapture log;
  Play("TextPlace(Box, 1, 2, 3, 4, p4.png)\nText(RSLater:Short, Box)\n");
  EXPECT_TRUE(log.Contains("TZanHistory.CreateAction"));
  EXPECT_EQ(Widget("WDialog_LDialog1", "Top"), "0");
}

TEST_F(History, ShowAndHideRunOneInstanceOfAnEffect) {
  Play("Show(efTGlow.xml, 5, 6, 300)\nShow(efTGlow.xml)\n");
  EXPECT_EQ(Effects.GetEffectsInList("Dialog"), std::vector<std::string>{"efTGlow.xml"});
  EXPECT_EQ(Pict("efTGlow.xml").Kind, 2);
  Load("Hide(efTGlow.xml)\n");
  Player.CurrentAction = 2;
  TickAt(1);
  EXPECT_TRUE(Effects.GetEffectsInList("Dialog").empty());
  EXPECT_GE(Effects.GetEffectIndexByName("efTGlow.xml"), 0);
}

TEST_F(History, PlayQueuesTheSoundOnce) {
  Play("Play(Thunder, 0)\nPlay(Rain, 250)\nWait(1000)\nHideText()\n");
  EXPECT_EQ(SoundEvents(), (std::vector<std::string>{"Thunder", "Rain"}));
}

// A start other than 0 was taken as a tick of the clock: the sound waited until the clock came
// round to it, weeks later once the clock had run for more than 24 days.
TEST_F(History, APlayStartIsADelayFromTheActionsTick) {
  Play("Wait(40)\nPlay(Thunder, 0)\nPlay(Rain, 250)\nPlay(Wind, -30)\nWait(1000)\nHideText()\n");
  TickAt(40);
  ASSERT_EQ(SoundEvents(), (std::vector<std::string>{"Thunder", "Rain", "Wind"}));
  EXPECT_EQ(Sound.Effects[0].Due, Clock.GetTick());  // 0: when the engine queues it
  EXPECT_EQ(Sound.Effects[1].Due, Begin + 40 + 250);
  EXPECT_EQ(Sound.Effects[2].Due, Begin + 40 + -30);  // already due: it plays at the next frame
}

// A sound a script queued with a delayed start stayed queued when the script was skipped,
// freed or replaced, and played over whatever came next; the drop at the natural end silenced
// a sound meant to follow the last line. Sounds already due, and other sounds, stay.
TEST_F(History, AScriptsDelayedSoundsGoWithItUnlessItEndsOnItsOwn) {
  enum class Way { End, Skip, Free, Replace };
  struct Case {
    Way How;
    std::vector<std::string> Queued;
  };
  const Case cases[] = {{Way::End, {"Rain", "Wind", "Hail", "Thunder", "Rain"}},
                        {Way::Skip, {"Rain", "Hail", "Rain"}},
                        {Way::Free, {"Rain", "Hail"}},
                        {Way::Replace, {"Rain", "Hail"}}};
  Dir.WriteFile("Game/History/T/T.txt", "Play(Wind, 5000)\nPlay(Hail, -30)\nWait(1000)\nPlay(Thunder, 0)\n"
                                        "Play(Rain, 3000)\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.How));
    Sound.Effects.clear();
    Sound.AddSoundEffect("Rain", 100, Begin + 9000, false, 0, 0, 0, 0, 0, -1);  // the scene's own
    At(0);
    Game.StartHistory("T", false);
    ASSERT_NE(Game.History, nullptr);
    Game.History->Tick(Begin);
    ASSERT_EQ(SoundEvents(), (std::vector<std::string>{"Rain", "Wind", "Hail"}));
    At(c.How == Way::End ? 1000 : 20);
    Clock.SetTick(Shell.Frame + 5);  // the sound engine reads the clock later in the frame
    if (c.How == Way::End) {
      Game.History->Tick(plat::Tick(Shell.Frame));
    } else if (c.How == Way::Skip) {
      Game.History->SkipToLast();
      At(21);
      Game.History->Tick(plat::Tick(Shell.Frame));
    } else if (c.How == Way::Replace) {
      Game.StartHistory("T", false);
    }
    if (c.How == Way::End || c.How == Way::Skip) {
      EXPECT_TRUE(Game.History->Finished);
    }
    Game.History.reset();  // what an ended script queued outlives its player
    EXPECT_EQ(SoundEvents(), c.Queued);
    EXPECT_EQ(Sound.Effects[0].Due, Begin + 9000);
  }
}

// Script names are only looked up, and never as a path: the loader used to open
// "..\..\x.png" beside the game once backslashes became slashes.
TEST_F(History, NamesThatAreNotBareFileNamesGetNoPicture) {
  LogCapture log;
  Play("Show(..\\..\\x.png)\nMove(\\\\server\\x.png, 1, 1, 2, 2, 5)\nSize(.., 1, 2, 5)\nNewPicture(Copy.png, ..\\Demo.png)\n"
       "Alpha(bell\x07.png, 1, 0, 5)\n");
  ASSERT_EQ(Player.Pictures.size(), 1u);
  EXPECT_EQ(Player.Pictures[0].Name, "Copy.png");
  for (const char* name : {"..\\..\\x.png", "\\\\server\\x.png", "..", "..\\Demo.png", "bell\x07.png"})
    EXPECT_TRUE(log.Contains(std::string("TZanHistory.CreateAction not found Pict ") + name)) << name;
  EXPECT_EQ(Surfaces.GetSurfaceIndexByName("..\\..\\x.png"), -1);
}

// NewPicture used to delete any surface of its target's name, the screen's among them.
TEST_F(History, NewPictureReplacesOnlyWhatThePlayerMade) {
  LogCapture log;
  Surfaces.CreateSurface("Owned.png", 3, 3, "", 0, false, 0);
  Play("Show(Demo.png)\nNewPicture(Screen, Demo.png)\nNewPicture(Owned.png, Demo.png)\nNewPicture(Copy.png, Demo.png)\n"
       "NewPicture(Copy.png, Big.png)\n");
  EXPECT_EQ(Surfaces.FindSurface("Screen")->Width, 800);
  EXPECT_EQ(Surfaces.FindSurface("Owned.png")->Width, 3);
  EXPECT_EQ(Surfaces.FindSurface("Copy.png")->Width, 40);
  EXPECT_GE(log.Log().ErrorsCount, 2);
}

// A picture made from itself was deleted as the target and then found no source to copy.
TEST_F(History, NewPictureOfItselfLeavesThePictureAndLogsTheLine) {
  LogCapture log;
  Play("Show(Demo.png)\nNewPicture(Demo.png, Demo.png)\n");
  const TZanSurface* picture = Surfaces.FindSurface("Demo.png");
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->Width, 4);
  EXPECT_TRUE(log.Contains("TZanHistory.CreateAction NewPicture(Demo.png, Demo.png) makes a picture from itself"));
}

// FreeEffects used to delete pictures and templates the script only reused.
TEST_F(History, FreeEffectsRemovesOnlyWhatThePlayerLoaded) {
  Surfaces.CreateSurface("Big.png", 2, 2, "", 0, false, 0);
  RegisterEffect("efKept.xml");
  Load("Show(Demo.png)\nShow(Big.png)\nShow(efDemo.xml)\nShow(efKept.xml)\nNewPicture(Copy.png, Demo.png)\n"
       "Size(Demo.png, 1, 2, 1000)\n");
  Player.Start(plat::Tick(Begin));
  TickAt(0);
  At(500);
  Player.Draw("Screen");
  Player.FreeEffects();
  for (const char* gone : {"Demo.png", "Copy.png"}) EXPECT_EQ(Surfaces.GetSurfaceIndexByName(gone), -1) << gone;
  for (const char* kept : {"Big.png", "Zoom_Demo.png"}) EXPECT_GE(Surfaces.GetSurfaceIndexByName(kept), 0) << kept;
  EXPECT_EQ(Effects.GetEffectIndexByName("efDemo.xml"), -1);
  EXPECT_GE(Effects.GetEffectIndexByName("efKept.xml"), 0);
}

}  // namespace
