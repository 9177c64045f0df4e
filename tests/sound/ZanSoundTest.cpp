/*
 * Tests TZanSound through SoundFixture: loading the files an events table names, resolving event
 * names to files and volumes, queuing effects that come due on the fixture's clock, playing and
 * fading streams, second streams, stopping, and the log lines for missing, damaged or foreign
 * files. Most tests use TZanSoundEvents, whose SetUp writes tone files and loads an event table
 * before each test. Time moves only through the fixture's Step, whose argument the tests treat as
 * milliseconds, so due times, fades and expiries can be checked to the millisecond. The last two
 * tests build an engine directly, once on a loopback output and once on an output device that does
 * not exist.
 */
#include "sound/ZanSound.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "core/FileFolder.h"
#include "core/MemoryStream.h"
#include "core/Random.h"
#include "core/ZanLogEngine.h"
#include "pack/PackedFileWriter.h"
#include "sound/SoundFixture.h"
#include "support/ForeignFiles.h"

namespace {

// Every file written here is Tone(300), so each loaded entry reports a Length of 300 and a Size
// equal to the tone's byte count.
class TZanSoundEvents : public SoundFixture {
protected:
  void SetUp() override {
    SoundFixture::SetUp();
    // rain1 to rain3 exist because "Rain" declares three variants; later.ogg is deliberately not
    // written, since "Later" is marked not to load.
    for (const char* name : {"key.ogg", "rain1.ogg", "rain2.ogg", "rain3.ogg", "creak.ogg", "quiet.ogg", "deep.ogg"}) {
      WriteSound(name, Tone(300));
    }
    // The seven events cover a plain file, three variants, volumes of 80 and 25, one file not to
    // load, a volume that is no number, and an event with no file.
    LoadEvents({{"Quest0_AplayKey", "key.ogg", ""},
                {"Rain", "rain.ogg", "VerCount=\"3\""},
                {"Door", "creak.ogg", "Volume=\"80\""},
                {"Quiet", "quiet.ogg", "Volume=\"25\""},
                {"Later", "later.ogg", "Load=\"false\""},
                {"Broken", "creak.ogg", "Volume=\"8x\""},
                {"Group", "", ""}});
  }
};

TEST_F(TZanSoundEvents, LoadsEveryFileOfTheEventsExceptThoseNotToLoad) {
  std::vector<std::string> names;
  for (const TOneMusic& entry : Sound->MusicList) names.push_back(entry.Name);
  // creak.ogg appears twice because both "Door" and "Broken" name it, so a file named by two
  // events gets two entries; "Later" and the empty "Group" add none.
  EXPECT_EQ(names, (std::vector<std::string>{"key.ogg", "rain1.ogg", "rain2.ogg", "rain3.ogg", "creak.ogg", "quiet.ogg",
                                             "creak.ogg"}));
  for (const TOneMusic& entry : Sound->MusicList) {
    EXPECT_NE(entry.Handle, 0u);
    EXPECT_EQ(entry.Length, 300);
    EXPECT_EQ(entry.Size, int32_t(Tone(300).size()));
  }
  EXPECT_TRUE(Log.Contains("TZanSound.LoadSoundsOrMusicFromDir (key.ogg, " + Dir.Path() + ") - Done"));
  // Since "Later" is never loaded, its file's absence must not be logged either.
  EXPECT_FALSE(Log.Contains("TZanSound.LoadSoundsOrMusicFromDir (later.ogg, " + Dir.Path() + ") File not found"));
}

// An empty name found the first sound without a name, so playing or turning "no music" reached it.
TEST_F(TZanSoundEvents, AnEmptyNameFindsNoSound) {
  // An entry with an empty name is added on purpose, so the checks prove that "" matches nothing
  // while key.ogg stays at index 0.
  Sound->AddEmptyMusic("");
  EXPECT_EQ(Sound->FindMusicByName(""), -1);
  EXPECT_EQ(Sound->GetMusicByName(""), 0u);
  EXPECT_EQ(Sound->FindMusicByName("key.ogg"), 0);
}

// The events file was found with letter case ignored by the shell but checked as written here,
// so a "sounds.xml" was found there and then refused as missing.
TEST_F(TZanSoundEvents, TheEventsFileIsReadUnderTheNameItIsFoundBy) {
  // The file is written in lower case but asked for in mixed case, so it is found only if the name
  // is matched with case ignored.
  Dir.WriteFile("bells.xml", BuildSoundsXml({{"Bell", "key.ogg", ""}}, "Sounds"));
  Sound->LoadSoundsEventsFromFile("Bells.xml", Dir.Path(), false);
  EXPECT_EQ(Sound->GetEventSoundName("Bell"), "key.ogg");
  EXPECT_FALSE(Log.Contains("File not found"));
}

TEST_F(TZanSoundEvents, ANameWithOrWithoutOggQueuesTheSameEvent) {
  // All three spellings must resolve to the same table entry, and the queued effect keeps the
  // event name without its extension.
  for (const std::string name : {"Quest0_AplayKey.ogg", "Quest0_AplayKey", "Quest0_AplayKey.OGG"}) {
    SCOPED_TRACE(name);
    Sound->Effects.clear();
    Sound->AddSoundEffect(name, 100, {}, false, 0, 0, 0, 0, 0, -1);
    ASSERT_EQ(Sound->Effects.size(), 1u);
    EXPECT_EQ(Sound->Effects[0].File, "key.ogg");
    EXPECT_EQ(Sound->Effects[0].Event, "Quest0_AplayKey");
  }
}

TEST_F(TZanSoundEvents, AnEventOfVariantsPlaysOneOfThemAtRandom) {
  std::vector<std::string> first, second;
  for (auto* run : {&first, &second}) {
    // Each run reseeds to 1234, so the 30 picks must repeat exactly; the set check then shows that
    // all three variants occur within those 30.
    TRandSeedScope seed(1234);
    for (int i = 0; i < 30; ++i) run->push_back(Sound->GetEventSoundName("Rain"));
  }
  EXPECT_EQ(first, second);
  EXPECT_EQ(std::set<std::string>(first.begin(), first.end()),
            (std::set<std::string>{"rain1.ogg", "rain2.ogg", "rain3.ogg"}));
}

TEST_F(TZanSoundEvents, TheEventVolumeIsScaledOnceByTheSoundOption) {
  struct Case {
    const char* Event;
    int32_t SoundOption;
    int32_t Volume;
  };
  // 25 % of 50 is 12.5: halves go to the even neighbour. A volume that is no number keeps 100.
  for (const Case c : {Case{"Door", 50, 40}, Case{"Quiet", 50, 12}, Case{"Quiet", 100, 25}, Case{"Broken", 30, 30}}) {
    SCOPED_TRACE(c.Event);
    SoundVolume = c.SoundOption;
    Sound->Effects.clear();
    Sound->AddSoundEffect(c.Event, 100, {}, false, 0, 0, 0, 0, 0, -1);
    EXPECT_EQ(Sound->Effects.at(0).Volume, c.Volume);
  }
  EXPECT_TRUE(Log.Contains("TZanSound.GetEventSoundVolume (Broken, Volume)"));
}

TEST_F(TZanSoundEvents, ASoundPlaysAtItsEventLevelAtTheFirstFrameAfterItIsDue) {
  SoundVolume = 50;
  // The effect is due 500 ms after now; at exactly 500 it has not started, and it starts on the
  // next step, at 0.80 event level times 0.50 option.
  Sound->AddSoundEffect("Door", 100, Clock.GetTick() + 500, false, 0, 0, 0, 0, 0, -1);
  Step(500);
  EXPECT_FALSE(Playing("creak.ogg"));
  Step(1);
  EXPECT_TRUE(Playing("creak.ogg"));
  EXPECT_FLOAT_EQ(Level("creak.ogg"), 0.40f);
  Step(100);  // past the mixer's 2048-frame gain ramp
  // The tone's samples reach the output as 0.5 at full level, so the last sample is 0.5 times
  // 0.40, which is 0.2.
  EXPECT_FLOAT_EQ(LastOutput.back(), 0.5f * 0.40f);
}

TEST_F(TZanSoundEvents, AnEventMissingFromTheTableIsLoggedWhenQueuedAndWhenDue) {
  // A name missing from the table is logged with ".ogg" stripped but is still queued; when it
  // comes due, PlayMusic gets an empty name, logs that, and the queue empties.
  Sound->AddSoundEffect("Nothing.ogg", 100, {}, false, 0, 0, 0, 0, 0, -1);
  EXPECT_TRUE(Log.Contains("TZanSound.AddSoundEffect(Nothing) not found sound"));
  ASSERT_EQ(Sound->Effects.size(), 1u);
  Step(16);
  EXPECT_TRUE(Log.Contains("Not found sound "));
  EXPECT_TRUE(Log.Contains("TZanSound.PlayMusic (, 100, 100, ) Music not found"));
  EXPECT_TRUE(Sound->Effects.empty());
}

TEST_F(TZanSoundEvents, PlayingASoundTwiceWithinItsLengthMakesASecondStreamForFiveSeconds) {
  // SoundsDir points at the test folder so the second stream can reopen key.ogg from disk.
  Sound->SoundsDir = Dir.Path();
  const size_t loaded = Sound->MusicList.size();
  Sound->PlayMusic("key.ogg", 100, 100, 0, false, 0, -1);
  Step(100);
  // The first stream is only 100 ms into its 300, so this play appends a new entry instead of
  // restarting the first.
  Sound->PlayMusic("key.ogg", 100, 100, 0, false, 0, -1);
  ASSERT_EQ(Sound->MusicList.size(), loaded + 1);
  const TOneMusic& second = Sound->MusicList.back();
  EXPECT_EQ(second.Name, "key.ogg");
  EXPECT_EQ(second.Expiry, Clock.GetTick() + TZanSound::SecondStreamLifeMs);
  EXPECT_TRUE(Playing(int32_t(loaded)));
  Step(100);
  // Both sound: the mix carries the level twice.
  EXPECT_FLOAT_EQ(LastOutput.back(), 2 * 0.5f);
  // After this step the clock sits exactly at Expiry, and the entry is still kept; one more
  // millisecond drops it.
  Step(4900);
  EXPECT_EQ(Sound->MusicList.size(), loaded + 1);
  Step(1);
  EXPECT_EQ(Sound->MusicList.size(), loaded);
  // Once it has ended and been rewound, the first stream plays again.
  Sound->PlayMusic("key.ogg", 100, 100, 0, false, 0, -1);
  EXPECT_EQ(Sound->MusicList.size(), loaded);
  EXPECT_TRUE(Playing("key.ogg"));
}

TEST_F(TZanSoundEvents, StopSoundDropsQueuedEffectsOfTheFileOrTheEventAndStopsAllItsFiles) {
  // A looping Rain starts now, then one Rain and two Door effects are queued for a second later.
  Sound->AddSoundEffect("Rain", 100, {}, true, 0, 0, 0, 0, 0, -1);
  Step(16);
  Sound->AddSoundEffect("Rain", 100, Clock.GetTick() + 1000, false, 0, 0, 0, 0, 0, -1);
  Sound->AddSoundEffect("Door", 100, Clock.GetTick() + 1000, false, 0, 0, 0, 0, 0, -1);
  Sound->AddSoundEffect("Door", 100, Clock.GetTick() + 1000, false, 0, 0, 0, 0, 0, -1);
  // Stopping by event name with ".ogg" silences every variant file and drops the queued Rain
  // effect, leaving the two Door effects.
  Sound->StopSound("Rain.ogg", false, 0);
  for (const char* file : {"rain1.ogg", "rain2.ogg", "rain3.ogg"}) EXPECT_FALSE(Playing(file)) << file;
  ASSERT_EQ(Sound->Effects.size(), 2u);
  // Door's effects carry the file creak.ogg, so stopping by file name drops them too.
  Sound->StopSound("creak.ogg", false, 0);
  EXPECT_TRUE(Sound->Effects.empty());
}

// Repeats were queued again under their resolved file, which is no event: an event of variants
// turned "not found" at its first repeat and its ambient sound could no longer be stopped.
TEST_F(TZanSoundEvents, RepeatsKeepTheirEventAndStopWithIt) {
  // Seed 7 fixes which variant each repeat picks.
  TRandSeedScope seed(7);
  // A period of 1000 makes each play queue the next one, which must keep the event "Rain" rather
  // than only the variant file it picked.
  Sound->AddSoundEffect("Rain", 100, {}, false, 1000, 0, 0, 0, 0, -1);
  for (int i = 0; i < 5; ++i) {
    Step(1001);
    ASSERT_EQ(Sound->Effects.size(), 1u);
    EXPECT_EQ(Sound->Effects[0].Event, "Rain");
    EXPECT_NE(Sound->Effects[0].File, "");
  }
  EXPECT_FALSE(Log.Contains("TZanSound.AddSoundEffect(rain1) not found sound"));
  // A 500 ms fade-out empties the queue at once; the variants go silent only once the fade has
  // run.
  Sound->StopSound("Rain", true, 500);
  EXPECT_TRUE(Sound->Effects.empty());
  Step(501);
  for (const char* file : {"rain1.ogg", "rain2.ogg", "rain3.ogg"}) EXPECT_FALSE(Playing(file)) << file;
}

// A sound comes back by itself while a repeat or a loop of it waits, or while a loop of any of
// its files sounds; a sound played once does not, nor does a stopped loop, a loop fading out to
// its stop or a loop the device refused to play (both kept a scene's ambience from coming back).
TEST_F(TZanSoundEvents, ASoundHasAChainWhileARepeatOrALoopOfItWaitsOrALoopSounds) {
  // The expected chain is true only for a repeat with a period, or a loop that is still waiting or
  // sounding.
  enum class End { None, Stopped, FadingOut };
  struct Case {
    const char* What;
    const char* Event;  // "Later" plays a file the device refuses
    bool Loop;
    int32_t Period;
    uint32_t Played;  // ms of frames after queueing
    End Ending;
    bool Chain;
  };
  const Case cases[] = {
      {"once, waiting", "Rain", false, 0, 0, End::None, false},
      {"once, sounding", "Rain", false, 0, 100, End::None, false},
      {"a repeat, waiting", "Rain", false, 500, 0, End::None, true},
      {"a repeat, between plays", "Rain", false, 500, 100, End::None, true},
      {"a loop, waiting", "Rain", true, 0, 0, End::None, true},
      {"a loop, sounding", "Rain", true, 0, 100, End::None, true},
      {"a loop, stopped", "Rain", true, 0, 100, End::Stopped, false},
      {"a loop, fading out to its stop", "Rain", true, 0, 100, End::FadingOut, false},
      {"a loop the device refused", "Later", true, 0, 100, End::None, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    // SetUp is run again for each case, so every case starts from freshly written files and a
    // freshly loaded table.
    SetUp();
    // Half a frame of sound opens but cannot be played.
    WriteSound("later.ogg", BuildWav({1}, 2, 22050));
    // The last argument names "Later", so this loads the file that event names, which SetUp
    // skipped.
    Sound->LoadSoundsFormSoundsEvents(false, nullptr, Dir.Path(), false, "Later");
    EXPECT_FALSE(Sound->HasChain(c.Event));
    Sound->AddSoundEffect(c.Event, 100, {}, c.Loop, c.Period, 0, 0, 0, 0, -1);
    if (c.Played > 0) Step(c.Played);
    // FadingOut stops with a 500 ms fade, which must already count as having no chain.
    if (c.Ending != End::None) Sound->StopSound(c.Event, c.Ending == End::FadingOut, 500);
    EXPECT_EQ(Sound->HasChain(c.Event), c.Chain);
    // The name with ".ogg" must give the same answer, and "Door", never queued, never has a chain.
    EXPECT_EQ(Sound->HasChain(std::string(c.Event) + ".ogg"), c.Chain);
    EXPECT_FALSE(Sound->HasChain("Door"));
  }
}

TEST_F(TZanSoundEvents, AFadeThatASlowFrameCutsShortStillEndsAtItsTarget) {
  SoundVolume = 60;
  // The level after 500 ms is half the 0.60 target, and the log records it as "0.30".
  Sound->PlayMusic("key.ogg", 100, 60, 0, true, 0, 0);
  Step(500);
  EXPECT_NEAR(Level("key.ogg"), 0.30f, 1e-6);
  EXPECT_TRUE(Log.Contains("key.ogg 0.30"));
  // A single 700 ms step carries the fade past its end, yet the level must land exactly on 0.60
  // and Fading must be cleared.
  Step(700);
  EXPECT_FLOAT_EQ(Level("key.ogg"), 0.60f);
  EXPECT_FALSE(Sound->MusicList[size_t(Sound->FindMusicByName("key.ogg"))].Fading);
}

TEST_F(TZanSoundEvents, TheSoundOptionRescalesStartedSoundsKeepingTheirEventLevel) {
  // A looping Door at 80 % sounds at 0.80 with the option at 100.
  Sound->AddSoundEffect("Door", 100, {}, true, 0, 0, 0, 0, 0, -1);
  Step(16);
  EXPECT_FLOAT_EQ(Level("creak.ogg"), 0.80f);
  SoundVolume = 50;
  // Rescaling starts from the event level each time, so 50 gives 0.40 and going back to 100
  // restores 0.80 rather than compounding.
  Sound->ApplySoundVolume();
  EXPECT_FLOAT_EQ(Level("creak.ogg"), 0.40f);
  SoundVolume = 100;
  Sound->ApplySoundVolume();
  EXPECT_FLOAT_EQ(Level("creak.ogg"), 0.80f);
}

TEST_F(TZanSoundEvents, WidgetsQueueTheEventOnceNow) {
  // The interface call is logged and queues one effect for the current tick, with no loop and
  // FadeFrom at -1.
  Sound->MusicInterface().PlayMusic("Quest0_AplayKey.ogg");
  EXPECT_TRUE(Log.Contains("TZanSoundInterfaceMethods.PlayMusic (Quest0_AplayKey.ogg)"));
  ASSERT_EQ(Sound->Effects.size(), 1u);
  EXPECT_EQ(Sound->Effects[0].File, "key.ogg");
  EXPECT_EQ(Sound->Effects[0].Due, Clock.GetTick());
  EXPECT_FALSE(Sound->Effects[0].Loop);
  EXPECT_EQ(Sound->Effects[0].FadeFrom, -1);
}

TEST_F(TZanSoundEvents, LookupSearchesTheWholeDocumentWhateverItsContainer) {
  // The root is no "Sounds" element and "Inner" lies two levels deep, yet lookup finds both names
  // anywhere in the document.
  Dir.WriteFile("Sounds.xml",
                "<Anything><Outer><Inner>deep.ogg</Inner></Outer><Door>creak.ogg</Door></Anything>");
  Sound->MusicList.clear();
  Sound->LoadSoundsEventsFromFile("Sounds.xml", Dir.Path(), true);
  EXPECT_EQ(Sound->GetEventSoundName("Door"), "creak.ogg");
  EXPECT_EQ(Sound->GetEventSoundName("Inner"), "deep.ogg");
  // Only the container's own children are loaded.
  EXPECT_EQ(Sound->FindMusicByName("deep.ogg"), -1);
  // With loading on, only the root's direct children load, so creak.ogg is loaded and deep.ogg is
  // not.
  EXPECT_GE(Sound->FindMusicByName("creak.ogg"), 0);
}

TEST_F(TZanSoundEvents, VariantCountsThatMakeNoSenseNeitherHangNorInventFiles) {
  // "8x" is logged and treated as a plain file, "-2" is treated as a plain file, and two billion
  // is capped so that loading stops at huge1000.ogg.
  LoadEvents({{"Odd", "odd.ogg", "VerCount=\"8x\""},
              {"Negative", "neg.ogg", "VerCount=\"-2\""},
              {"Huge", "huge.ogg", "VerCount=\"2000000000\""}});
  EXPECT_EQ(Sound->GetEventSoundName("Odd"), "odd.ogg");
  EXPECT_TRUE(Log.Contains("TZanSound.GetEventSoundVolume (Odd, VerCount)"));
  EXPECT_EQ(Sound->GetEventSoundName("Negative"), "neg.ogg");
  EXPECT_TRUE(Log.Contains("TZanSound.LoadSoundsOrMusicFromDir (huge1000.ogg, " + Dir.Path() + ") File not found"));
  EXPECT_FALSE(Log.Contains("TZanSound.LoadSoundsOrMusicFromDir (huge1001.ogg, " + Dir.Path() + ") File not found"));
  TRandSeedScope seed(99);
  for (int i = 0; i < 50; ++i) {
    const std::string file = Sound->GetEventSoundName("Huge");
    // substr(4) skips "huge", and stoi stops at ".ogg", leaving the variant number.
    ASSERT_LE(std::stoi(file.substr(4)), 1000) << file;
  }
}

TEST_F(TZanSoundEvents, DamagedAndMissingFilesAreLoggedAndNeverDone) {
  // broken.wav has a WAV header followed by junk, empty.ogg has no bytes, and readme.txt is not a
  // sound at all.
  WriteSound("broken.wav", "RIFF\x10\0\0\0WAVEfmt junk");
  WriteSound("empty.ogg", "");
  WriteSound("readme.txt", "text");
  for (const char* name : {"broken.wav", "empty.ogg"}) {
    SCOPED_TRACE(name);
    Sound->LoadSoundsOrMusicFromDir(name, Dir.Path());
    // Each damaged file is logged with a zero handle and never reaches the "Done" line.
    EXPECT_TRUE(Log.Contains("LoadSoundsOrMusicFromDir (" + std::string(name) + ", " + Dir.Path() + ")" +
                             "MusicList[idx].Handle=0"));
    EXPECT_FALSE(Log.Contains("TZanSound.LoadSoundsOrMusicFromDir (" + std::string(name) + ", " + Dir.Path() + ") - Done"));
  }
  Sound->LoadSoundsOrMusicFromDir("gone.ogg", Dir.Path());
  EXPECT_TRUE(Log.Contains("TZanSound.LoadSoundsOrMusicFromDir (gone.ogg, " + Dir.Path() + ") File not found"));
  const size_t count = Sound->MusicList.size();
  // A .txt name adds no entry to MusicList.
  Sound->LoadSoundsOrMusicFromDir("readme.txt", Dir.Path());
  EXPECT_EQ(Sound->MusicList.size(), count);
  Sound->PlayMusic("broken.wav", 100, 100, 0, false, 0, -1);
  // Playing an entry whose handle is 0 is logged instead of played.
  EXPECT_TRUE(Log.Contains("PlayMusic (broken.wav)MusicList[idx].Handle=0"));
}

// A sound from the packed file that did not decode used to get handle 0 without a word.
TEST_F(TZanSoundEvents, ASoundFromMemoryThatDoesNotDecodeIsLoggedByName) {
  for (const std::string& name : {std::string("broken.wav"), std::string("cut.ogg")}) {
    SCOPED_TRACE(name);
    // cut.ogg is the first 40 bytes of a valid tone; the explicit length of 20 keeps the bytes
    // past the literal's embedded NULs.
    const std::string bytes = name == "cut.ogg" ? Tone(300).substr(0, 40) : std::string("RIFF\x10\0\0\0WAVEfmt junk", 20);
    Sound->LoadMusicFromStream(std::make_unique<TMemoryStream>(bytes), name, false);
    EXPECT_EQ(Sound->MusicList.back().Handle, 0u);
    EXPECT_TRUE(Log.Contains("TZanSound.LoadMusicFromStream (" + name + ") - the sound does not decode"));
  }
  Sound->LoadMusicFromStream(std::make_unique<TMemoryStream>(Tone(300)), "good.wav", false);
  EXPECT_NE(Sound->MusicList.back().Handle, 0u);
  EXPECT_FALSE(Log.Contains("TZanSound.LoadMusicFromStream (good.wav) - the sound does not decode"));
}

// A file of another kind in a sound's place was logged as a sound that does not decode, or as a
// zero handle, with nothing to say it was no sound at all.
TEST_F(TZanSoundEvents, AFileOfAnotherKindIsLoggedByNameAsNoSound) {
  const std::string notASound = ": not an Ogg Vorbis or WAV sound: ";
  // Each format's signature cut short: "OggS", and "RIFF" with "WAVE" at byte 8.
  const struct {
    const char* Format;
    std::string Cut;
  } formats[] = {{"Ogg", "Og"}, {"WAV", std::string("RIFF\x24\0\0\0WAV", 11)}};
  for (const auto& format : formats) {
    for (const ForeignFile& file : ForeignFiles(format.Cut)) {
      SCOPED_TRACE(std::string(format.Format) + ", " + file.What);
      // A fresh capture for each file keeps lines from an earlier file from satisfying these
      // checks.
      LogCapture log;
      WriteSound("other.ogg", file.Bytes);
      Sound->LoadSoundsOrMusicFromDir("other.ogg", Dir.Path());
      Sound->LoadMusicFromStream(std::make_unique<TMemoryStream>(file.Bytes), "other.wav", false);
      const std::vector<std::string> lines = log.Messages();
      // Only the prefix is matched, so whatever follows the not-a-sound text may vary.
      const auto startsWith = [&](const std::string& prefix) {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& line) { return line.starts_with(prefix); });
      };
      // Both the directory loader and the stream loader must name the file and say it is no Ogg
      // Vorbis or WAV sound.
      EXPECT_TRUE(startsWith("TZanSound.LoadSoundsOrMusicFromDir (other.ogg, " + Dir.Path() +
                             ") - the sound does not decode" + notASound));
      EXPECT_TRUE(startsWith("TZanSound.LoadMusicFromStream (other.wav) - the sound does not decode" + notASound));
    }
  }
}

// A stream played from the packed file's own copy of an entry lost its bytes when the folder
// read the next entry into that copy.
TEST_F(TZanSoundEvents, StreamsFromThePackedFileOwnACopyOfTheirBytes) {
  // A loud tone whose bytes differ from b.wav's, so a copy overwritten by another entry would
  // show.
  const std::string loud = Tone(300, 16384);
  const std::string packedPath = Dir / "game.zxc";
  WritePackedFile(packedPath, {{"a.ogg", loud}, {"b.wav", Tone(300, 8192)}, {"notes.txt", "x"},
                               {"Sounds.xml", BuildSoundsXml({{"A", "a.ogg", ""}})}});
  TFileFolder folder(packedPath);
  Sound->MusicList.clear();
  Sound->LoadSoundsEventsFromFileFolder("Sounds.xml", folder, false);
  // notes.txt and Sounds.xml are skipped, so only a.ogg and b.wav become entries.
  Sound->LoadAllSoundsAndMusicFromFileFilder(folder, true);
  ASSERT_EQ(Sound->MusicList.size(), 2u);
  // Reading other entries afterwards must leave entry 0's bytes untouched.
  folder.GetStream("b.wav");
  folder.GetStream("notes.txt");
  EXPECT_EQ(Sound->MusicList[0].Stream->View(), loud);
  Sound->AddSoundEffect("A", 100, {}, true, 0, 0, 0, 0, 0, -1);
  Frames(2, 100);
  // Entry 0 must still play from its own bytes, and the loud tone reaches the output as 0.5.
  EXPECT_FLOAT_EQ(LastOutput.back(), 0.5f);
}

TEST_F(TZanSoundEvents, ASecondStreamComesFromThePackedFileWhenTheFolderLacksTheFile) {
  const std::string packedPath = Dir / "game.zxc";
  WritePackedFile(packedPath, {{"solo.ogg", Tone(300)}});
  TFileFolder folder(packedPath);
  Sound->FileFolder = &folder;
  Sound->FromPackedFile = true;
  // SoundsDir points at a folder that does not exist, so a second stream can come only from the
  // packed file.
  Sound->SoundsDir = Dir.Path() + "none/";
  Sound->LoadSoundsOrMusicFromFolder("solo.ogg", folder);
  Sound->LoadSoundsOrMusicFromFolder("solo.ogg", folder);  // a name already loaded is skipped
  // A name absent from the packed file is logged and adds no entry.
  Sound->LoadSoundsOrMusicFromFolder("other.ogg", folder);
  EXPECT_TRUE(Log.Contains("TZanSound.LoadSoundsOrMusicFromFolder (other.ogg, ...) File not found"));
  const size_t count = Sound->MusicList.size();
  Sound->PlayMusic("solo.ogg", 100, 100, 0, false, 0, -1);
  Step(50);
  // The first stream is only 50 ms into its 300, so this play must open a second stream with a
  // nonzero handle.
  Sound->PlayMusic("solo.ogg", 100, 100, 0, false, 0, -1);
  ASSERT_EQ(Sound->MusicList.size(), count + 1);
  EXPECT_NE(Sound->MusicList.back().Handle, 0u);
}

TEST_F(TZanSoundEvents, LoadsEverySoundOfAFolderInNameOrderButNotItsSubfolders) {
  TempDir folder;
  // b.OGG has an upper-case extension, c.txt is no sound, and the subfolder below is named like a
  // sound.
  for (const char* name : {"b.OGG", "a.wav", "c.txt"}) folder.WriteFile(name, Tone(100));
  std::filesystem::create_directory(folder / "sub.ogg");
  folder.WriteFile("sub.ogg/d.ogg", Tone(100));
  Sound->MusicList.clear();
  // With false the list stays empty; with true, a.wav and b.OGG load in name order, skipping c.txt
  // and the sub.ogg folder.
  Sound->LoadAllSoundsAndMusicFromDir(folder.Path(), false);
  EXPECT_TRUE(Sound->MusicList.empty());
  Sound->LoadAllSoundsAndMusicFromDir(folder.Path(), true);
  ASSERT_EQ(Sound->MusicList.size(), 2u);
  EXPECT_EQ(Sound->MusicList[0].Name, "a.wav");
  EXPECT_EQ(Sound->MusicList[1].Name, "b.OGG");
  EXPECT_EQ(Sound->MusicList[1].Length, 100);
  Sound->LoadAllSoundsAndMusicFromDir(folder / "none/", true);
  // A folder that does not exist is logged under the name LoadAllSoundsFromDir.
  EXPECT_TRUE(Log.Contains("TZanSound.LoadAllSoundsFromDir (" + folder.Path() + "none/) Directory not Exist"));
}

TEST_F(TZanSoundEvents, AMissingEventTableIsLoggedAndTheOldOneKept) {
  const std::string packedPath = Dir / "game.zxc";
  // The packed file holds no Sounds.xml, so both loaders below fail.
  WritePackedFile(packedPath, {{"other.xml", "<a/>"}});
  TFileFolder folder(packedPath);
  Sound->LoadSoundsEventsFromFile("Missing.xml", Dir.Path(), true);
  EXPECT_TRUE(Log.Contains("TZanSound.LoadSoundsEventsFromFile (Missing.xml, " + Dir.Path() + ") File not found"));
  Sound->LoadSoundsEventsFromFileFolder("Sounds.xml", folder, true);
  EXPECT_TRUE(Log.Contains("TZanSound.LoadSoundsEventsFromFileFolder (Sounds.xml, ...) File not found"));
  // After both failures, the table loaded in SetUp still answers.
  EXPECT_EQ(Sound->GetEventSoundName("Door"), "creak.ogg");
}

// No fixture is used here, and the engine sits in its own scope so its destruction log can be
// checked after that scope ends.
TEST(TZanSound, LogsItsCreationStartAndEnd) {
  LogCapture log;
  FakeClock clock;
  int32_t music = 80, sound = 100;
  {
    TZanSound engine(clock, music, sound, nullptr, [](std::string& error) { return plat::Audio::OpenLoopback(error); });
    EXPECT_TRUE(log.Contains("TZanSound Created!"));
    // On the loopback output, Init succeeds and logs "BASS_Init", and no music change is
    // scheduled.
    EXPECT_TRUE(engine.Init(0, ""));
    EXPECT_TRUE(log.Contains("BASS_Init"));
    EXPECT_FALSE(engine.MusicChangeAt.IsSet());
  }
  EXPECT_TRUE(log.Contains("TZanSound Destroyed!"));
}

TEST(TZanSound, WithoutAnOutputDeviceItRunsSilentAfterOneLogLine) {
  LogCapture log;
  FakeClock clock;
  int32_t music = 80, sound = 100;
  // The output device factory names a device that does not exist, so the engine cannot open it.
  TZanSound engine(clock, music, sound, nullptr,
                   [](std::string& error) { return plat::Audio::OpenDevice("No such output device", error); });
  const int32_t before = log.Log().WarningsCount + log.Log().ErrorsCount;
  EXPECT_FALSE(engine.Init(0, "folder"));
  EXPECT_FALSE(engine.Enabled);
  // The failed Init adds exactly one warning or error, and nothing else the test does adds an
  // error.
  EXPECT_EQ(log.Log().WarningsCount + log.Log().ErrorsCount, before + 1);
  TempDir dir;
  // a.ogg holds WAV data; with the engine disabled, the load, play and queue calls below must all
  // do nothing.
  dir.WriteFile("a.ogg", BuildWav(ConstantSamples(1, 1, 100), 1, 22050));
  engine.LoadSoundsOrMusicFromDir("a.ogg", dir.Path());
  engine.LoadMusicFromStream(std::make_unique<TMemoryStream>(dir.ReadFile("a.ogg")), "a.ogg", false);
  engine.PlayMusic("a.ogg", 80, 100, 1, false, 0, -1);
  engine.AddSoundEffect("a", 100, {}, false, 0, 0, 0, 0, 0, -1);
  clock.Advance(100);
  // With no fixture here, the engine's timer is driven by hand, and MusicList must stay empty.
  engine.TickMusicTimer(clock.GetTick());
  EXPECT_TRUE(engine.MusicList.empty());
  EXPECT_EQ(log.Log().ErrorsCount, 0);
}

}  // namespace
