#include "sound/ZanSound.h"

#include <functional>

#include "sound/SoundFixture.h"
#include "support/LogCapture.h"

namespace {

class TZanSoundMusic : public SoundFixture {
protected:
  void SetUp() override {
    SoundFixture::SetUp();
    LoadMusic("y.ogg", 20000);
    LoadMusic("x.ogg", 20000);
    LoadMusic("short.ogg", 3000);
    WriteSound("bell.ogg", Tone(200));
    LoadEvents({{"Bell", "bell.ogg", "ChangeMusicPercent=\"50\" ChangeMusicDuration=\"4000\""}});
  }

  size_t Streams = 0;
};

TEST_F(TZanSoundMusic, ANonLoopingTrackEndsAtTheFirstFrameAfterItsLength) {
  Sound->PlayMusic("short.ogg", MusicVolume, SoundVolume, 1, false, 0, -1);
  EXPECT_EQ(Sound->CurrentMusic, "short.ogg");
  EXPECT_FLOAT_EQ(Level("short.ogg"), 0.80f);
  Frames(30, 100);
  EXPECT_EQ(Sound->CurrentMusic, "short.ogg");
  EXPECT_EQ(PlaylistRestarts, 0);
  Step(1);
  EXPECT_EQ(Sound->CurrentMusic, "");
  EXPECT_FALSE(Sound->CurrentMusicEnd.IsSet());
  EXPECT_EQ(PlaylistRestarts, 1);
  Frames(3, 100);
  EXPECT_EQ(PlaylistRestarts, 1);
}

// A looping track kept the end of the track it replaced: at that time the current music was
// emptied and the playlist moved on, starting a second track over the loop.
TEST_F(TZanSoundMusic, ALoopingTrackOverAShortOneHasNoEnd) {
  Sound->PlayMusic("short.ogg", MusicVolume, SoundVolume, 1, false, 0, -1);
  Step(100);
  Sound->PlayMusic("x.ogg", MusicVolume, SoundVolume, 1, true, 0, -1);
  EXPECT_FALSE(Sound->CurrentMusicEnd.IsSet());
  Frames(50, 100);
  EXPECT_EQ(Sound->CurrentMusic, "x.ogg");
  EXPECT_EQ(PlaylistRestarts, 0);
}

// Music is not rewound at its end: played again without a loop it stayed silent for its length.
TEST_F(TZanSoundMusic, ATrackPlayedAgainAfterItsEndStartsFromTheBeginning) {
  Sound->PlayMusic("short.ogg", 100, 100, 1, false, 0, -1);
  Frames(31, 100);
  EXPECT_FALSE(Playing("short.ogg"));
  Sound->PlayMusic("short.ogg", 100, 100, 1, false, 0, -1);
  Step(100);
  EXPECT_TRUE(Playing("short.ogg"));
  EXPECT_FLOAT_EQ(LastOutput.back(), 0.5f);
}

TEST_F(TZanSoundMusic, ChangeMusicFadesTheOldTrackOutAndTheNewOneIn) {
  Sound->PlayMusic("y.ogg", MusicVolume, SoundVolume, 1, true, 0, -1);
  Sound->ChangeMusic("x.ogg", true, 1000, 1000, 0, 0);
  Step(250);
  EXPECT_NEAR(Level("y.ogg"), 0.80 * 0.75, 1e-6);
  Step(500);
  EXPECT_NEAR(Level("y.ogg"), 0.80 * 0.25, 1e-6);
  Step(260);
  EXPECT_FALSE(Playing("y.ogg"));
  EXPECT_TRUE(Playing("x.ogg"));
  EXPECT_EQ(Sound->CurrentMusic, "x.ogg");
  EXPECT_NEAR(Level("x.ogg"), 0.80 * 0.01, 1e-6);
  Step(500);
  EXPECT_NEAR(Level("x.ogg"), 0.80 * 0.51, 1e-6);
  Step(500);
  EXPECT_FLOAT_EQ(Level("x.ogg"), 0.80f);
  EXPECT_FALSE(Sound->MusicChangeAt.IsSet());
  EXPECT_FALSE(Sound->CurrentMusicEnd.IsSet());
}

// The fade-in fraction ran past 1 after a long frame and no final level was set.
TEST_F(TZanSoundMusic, AChangeThatASlowFrameCutsShortEndsAtTheMusicLevel) {
  Sound->ChangeMusic("x.ogg", true, 1000, 3000, 0, 0);
  Step(1500);
  EXPECT_NEAR(Level("x.ogg"), 0.80 * 500 / 3000, 1e-6);
  Step(5000);
  EXPECT_FLOAT_EQ(Level("x.ogg"), 0.80f);
  EXPECT_FALSE(Sound->MusicChangeAt.IsSet());
}

TEST_F(TZanSoundMusic, ASoundEventDucksTheMusicAndTheOptionStaysTheUsers) {
  SoundVolume = 100;
  Sound->PlayMusic("y.ogg", MusicVolume, SoundVolume, 1, true, 0, -1);
  Sound->AddSoundEffect("Bell", 100, {}, false, 0, 0, 0, 0, 0, -1);
  Step(16);
  EXPECT_EQ(Sound->DuckAmount, 40);
  EXPECT_FLOAT_EQ(Level("y.ogg"), 0.40f);
  EXPECT_EQ(MusicVolume, 80);
  struct Point {
    uint32_t StepMs;
    double Level;
  };
  for (const Point p : {Point{250, 0.70}, Point{500, 0.50}, Point{500, 0.40}, Point{1500, 0.40}, Point{500, 0.50},
                        Point{500, 0.70}}) {
    Step(p.StepMs);
    EXPECT_NEAR(Level("y.ogg"), p.Level, 1e-6) << plat::TimeSince(Clock.GetTick(), Sound->DuckStart.At());
    EXPECT_EQ(MusicVolume, 80);
  }
  Step(300);
  EXPECT_FLOAT_EQ(Level("y.ogg"), 0.80f);
  EXPECT_FALSE(Sound->DuckStart.IsSet());
}

// Ducking lowered the option itself: a slider moved meanwhile ended 40 points too high, and
// that was saved.
TEST_F(TZanSoundMusic, TheMusicOptionChangedDuringADuckingIsKept) {
  Sound->PlayMusic("y.ogg", MusicVolume, SoundVolume, 1, true, 0, -1);
  Sound->AddSoundEffect("Bell", 100, {}, false, 0, 0, 0, 0, 0, -1);
  Frames(2, 500);
  MusicVolume = 60;
  Sound->ApplyMusicVolume();
  EXPECT_FLOAT_EQ(Level("y.ogg"), 0.20f);
  Frames(8, 500);
  EXPECT_EQ(MusicVolume, 60);
  EXPECT_FLOAT_EQ(Level("y.ogg"), 0.60f);
}

TEST_F(TZanSoundMusic, AFiveSecondFrameDuringADuckingEndsItAtTheFullLevel) {
  Sound->PlayMusic("y.ogg", MusicVolume, SoundVolume, 1, true, 0, -1);
  Sound->AddSoundEffect("Bell", 100, {}, false, 0, 0, 0, 0, 0, -1);
  Step(16);
  Step(5000);
  EXPECT_FLOAT_EQ(Level("y.ogg"), 0.80f);
  EXPECT_FALSE(Sound->DuckStart.IsSet());
}

// Damaged numbers of Sounds.xml overflowed the ducking's sums: the depth sent the music's level
// far out of range, and the length held the music lowered for weeks.
TEST_F(TZanSoundMusic, ADuckingOutsideItsSaneRangeIsReadIntoIt) {
  struct Row {
    const char* Attributes;
    int32_t Percent, Ms;
    float During;
    const char* Said;
  };
  const Row rows[] = {{"ChangeMusicPercent=\"-2147483648\" ChangeMusicDuration=\"4000\"", 0, 4000, 0.80f,
                       "ChangeMusicPercent -2147483648 read as 0"},
                      {"ChangeMusicPercent=\"2147483647\" ChangeMusicDuration=\"4000\"", 100, 4000, 0.0f,
                       "ChangeMusicPercent 2147483647 read as 100"},
                      {"ChangeMusicPercent=\"50\" ChangeMusicDuration=\"-2147483648\"", 50, 0, 0.80f,
                       "ChangeMusicDuration -2147483648 read as 0"},
                      {"ChangeMusicPercent=\"50\" ChangeMusicDuration=\"2147483647\"", 50, 86400000, 0.40f,
                       "ChangeMusicDuration 2147483647 read as 86400000"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Attributes);
    LogCapture log;
    LoadEvents({{"Damaged", "bell.ogg", row.Attributes}});
    Sound->PlayMusic("y.ogg", MusicVolume, SoundVolume, 1, true, 0, -1);
    Sound->AddSoundEffect("Damaged", 100, {}, false, 0, 0, 0, 0, 0, -1);
    ASSERT_EQ(Sound->Effects.size(), 1u);
    EXPECT_EQ(Sound->Effects[0].ChangeMusicPercent, row.Percent);
    EXPECT_EQ(Sound->Effects[0].ChangeMusicDuration, row.Ms);
    EXPECT_TRUE(log.Contains(std::string("TZanSound.AddSoundEffect (Damaged) ") + row.Said));
    Frames(3, 500);
    EXPECT_NEAR(Level("y.ogg"), row.During, 1e-6);
    Sound->StopMusic(true, "");
    Frames(2, 100);
  }
}

TEST_F(TZanSoundMusic, MusicStartedDuringADuckingPlaysDucked) {
  Sound->AddSoundEffect("Bell", 100, {}, false, 0, 0, 0, 0, 0, -1);
  Step(16);
  EXPECT_EQ(MusicVolume, 80);
  Sound->PlayMusic("x.ogg", MusicVolume, SoundVolume, 1, true, 0, -1);
  EXPECT_FLOAT_EQ(Level("x.ogg"), 0.40f);
}

// The end of the current music ran on while the game was paused, so the next track started
// over the resumed one.
TEST_F(TZanSoundMusic, ATenSecondPauseDelaysEverythingPendingByTenSeconds) {
  Sound->PlayMusic("short.ogg", MusicVolume, SoundVolume, 1, false, 0, -1);
  Sound->AddSoundEffect("Bell", 100, Clock.GetTick() + 2000, false, 0, 0, 0, 0, 0, -1);
  Step(1000);
  const uint64_t position = Sound->StreamPosition(Sound->FindMusicByName("short.ogg"));
  Sound->Pause();
  Sound->Pause();
  Step(10000);  // a paused engine renders silence and stands still
  EXPECT_EQ(LastOutput.back(), 0.0f);
  EXPECT_EQ(Sound->StreamPosition(Sound->FindMusicByName("short.ogg")), position);
  Sound->Resume();
  Sound->Resume();
  Step(1500);
  EXPECT_EQ(Sound->CurrentMusic, "short.ogg");
  EXPECT_EQ(Sound->Effects.size(), 0u);
  Step(501);
  EXPECT_EQ(Sound->CurrentMusic, "");
  EXPECT_EQ(PlaylistRestarts, 1);
}

TEST_F(TZanSoundMusic, TimesThatWrapAroundTheTickCompareRight) {
  Clock.SetTick(0xFFFFFFFFu - 1000);
  Sound->PlayMusic("short.ogg", MusicVolume, SoundVolume, 1, false, 0, -1);
  Sound->ChangeMusic("x.ogg", true, 1000, 1000, 0, 0);
  Sound->AddSoundEffect("Bell", 100, Clock.GetTick() + 1500, false, 0, 0, 0, 0, 0, -1);
  Step(1000);
  EXPECT_EQ(Sound->CurrentMusic, "short.ogg");
  EXPECT_TRUE(Sound->Effects.size() == 1u);
  Step(10);
  EXPECT_EQ(Sound->CurrentMusic, "x.ogg");
  Step(600);
  EXPECT_TRUE(Sound->Effects.empty());
  EXPECT_TRUE(Sound->DuckStart.IsSet());
  EXPECT_EQ(PlaylistRestarts, 0);
}

// Every due time of the sound engine armed so that it lands on the last tick before the wrap,
// on tick 0 and on tick 1, and once armed at the last tick itself. Tick 0 used to mean "none":
// a track ending there was never reported and a ducking starting there never ended.
TEST_F(TZanSoundMusic, EveryDueTimeFiresOnceAtItsFrameAcrossTheWrap) {
  struct Row {
    const char* Name;
    uint32_t DelayMs;  // from the arming to the due time
    uint32_t FiresAfterMs;  // the frame, counted from the arming, at which it must have fired
    std::function<void()> Arm;
    std::function<bool()> Fired;
  };
  const Row rows[] = {
      {"the end of a track", 3000, 3001,
       [this] { Sound->PlayMusic("short.ogg", 80, 100, 1, false, 0, -1); },
       [this] { return PlaylistRestarts == 1; }},
      {"a music change", 1000, 1001, [this] { Sound->ChangeMusic("x.ogg", true, 1000, 1000, 0, 0); },
       [this] { return Sound->CurrentMusic == "x.ogg"; }},
      {"a queued sound", 500, 501,
       [this] { Sound->AddSoundEffect("Bell", 100, Clock.GetTick() + 500, false, 0, 0, 0, 0, 0, -1); },
       [this] { return Sound->Effects.empty(); }},
      // The due time is the ducking's start, armed by the frame that plays the sound; it ends
      // 4000 ms later.
      {"the start of a ducking", 0, 4001,
       [this] {
         Clock.SetTick(Clock.TickMs() - 1);
         Sound->PlayMusic("y.ogg", MusicVolume, SoundVolume, 1, true, 0, -1);
         Sound->AddSoundEffect("Bell", 100, {}, false, 0, 0, 0, 0, 0, -1);
         Step(1);
       },
       [this] { return !Sound->DuckStart.IsSet() && Level("y.ogg") == 0.80f; }},
      {"the end of a fade", 1000, 1000,
       [this] {
         Sound->PlayMusic("y.ogg", 80, 100, 1, true, 0, -1);
         Sound->StopSound("y.ogg", true, 1000);
       },
       [this] { return !Playing("y.ogg"); }},
      {"a second stream's expiry", TZanSound::SecondStreamLifeMs, TZanSound::SecondStreamLifeMs + 1,
       [this] {
         // A sound still playing plays again on a second stream.
         Sound->SoundsDir = Dir.Path();
         Clock.SetTick(Clock.TickMs() - 50);
         Sound->PlayMusic("bell.ogg", 100, 100, 0, false, 0, -1);
         Step(50);
         Sound->PlayMusic("bell.ogg", 100, 100, 0, false, 0, -1);
         Streams = Sound->MusicList.size();
       },
       [this] { return Sound->MusicList.size() < Streams; }},
  };
  for (const Row& row : rows) {
    for (const int64_t armAt : {int64_t{0x100000000} - row.DelayMs - 1, int64_t{0x100000000} - row.DelayMs,
                                int64_t{0x100000000} - row.DelayMs + 1, int64_t{0xFFFFFFFF}}) {
      SCOPED_TRACE(testing::Message() << row.Name << ", armed at " << uint32_t(armAt));
      Sound.reset();
      PlaylistRestarts = 0;
      SetUp();
      Clock.SetTick(uint32_t(armAt));
      row.Arm();
      EXPECT_EQ(Clock.TickMs(), uint32_t(armAt));
      // Long frames up to just before the due frame, then single milliseconds.
      bool early = row.Fired();
      for (uint32_t elapsed = 0; !early && elapsed + 1 < row.FiresAfterMs;) {
        const uint32_t frameMs = elapsed + 102 < row.FiresAfterMs ? 100 : 1;
        Step(frameMs);
        elapsed += frameMs;
        early = row.Fired();
        EXPECT_FALSE(early) << "fired " << elapsed << " ms after the arming";
      }
      Step(1);
      EXPECT_TRUE(row.Fired());
      Frames(5, 100);
      EXPECT_TRUE(row.Fired());
      EXPECT_LE(PlaylistRestarts, 1);
    }
  }
}

TEST_F(TZanSoundMusic, StopMusicStopsMusicOnlyOrEverythingOrOneName) {
  Sound->PlayMusic("y.ogg", 100, 100, 1, true, 0, -1);
  Sound->PlayMusic("x.ogg", 100, 100, 0, true, 0, -1);
  Step(16);
  Sound->StopMusic(false, "");
  EXPECT_FALSE(Playing("y.ogg"));
  EXPECT_TRUE(Playing("x.ogg"));
  EXPECT_EQ(Sound->StreamPosition(Sound->FindMusicByName("y.ogg")), 0u);
  EXPECT_EQ(Sound->CurrentMusic, "y.ogg");  // a stop leaves the current music named
  Sound->StopMusic(false, "x.ogg");
  EXPECT_FALSE(Playing("x.ogg"));
  Sound->PlayMusic("x.ogg", 100, 100, 0, true, 0, -1);
  Sound->StopMusic(true, "");
  EXPECT_FALSE(Playing("x.ogg"));
}

}  // namespace
