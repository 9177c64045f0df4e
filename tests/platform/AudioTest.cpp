#include "platform/Audio.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "ogg/OggWriter.h"
#include "support/EnvironmentScope.h"
#include "support/SoundFixtures.h"
#include "support/TempDir.h"

namespace {

// The mixer glides to a new volume over this many frames; levels are read after it.
constexpr size_t GainRampFrames = 2048;

class Loopback : public ::testing::Test {
protected:
  void SetUp() override { Open(plat::Audio::WholeDecodeLimitMs); }
  void Open(uint32_t wholeDecodeLimitMs) {
    std::string error;
    Out = plat::Audio::OpenLoopback(error, wholeDecodeLimitMs);
    ASSERT_TRUE(Out) << error;
  }
  plat::AudioStream Make(const std::string& bytes) {
    Keep.push_back(std::make_unique<std::string>(bytes));
    return Out->StreamCreateMemory(Keep.back()->data(), Keep.back()->size());
  }
  std::vector<float> Render(size_t frames) {
    std::vector<float> out(frames * 2);
    Out->Render(out.data(), frames);
    return out;
  }

  std::unique_ptr<plat::Audio> Out;
  std::vector<std::unique_ptr<std::string>> Keep;
};

TEST_F(Loopback, PlaysEveryEncodingAtItsLevelTimesTheVolume) {
  struct Case {
    const char* Name;
    int Channels;
    int Rate;
    WavEncoding Encoding;
    float Tolerance;
  };
  const Case cases[] = {{"16-bit mono 44.1 kHz", 1, 44100, WavEncoding::S16, 0},
                        {"16-bit stereo 44.1 kHz", 2, 44100, WavEncoding::S16, 0},
                        {"16-bit mono 22.05 kHz", 1, 22050, WavEncoding::S16, 0},
                        {"8-bit stereo 22.05 kHz", 2, 22050, WavEncoding::U8, 0},
                        {"float mono 44.1 kHz", 1, 44100, WavEncoding::F32, 1e-4f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const plat::AudioStream stream = Make(BuildWav(ConstantSamples(16384, c.Channels, size_t(c.Rate)), c.Channels, c.Rate, c.Encoding));
    ASSERT_NE(stream, 0u);
    EXPECT_EQ(Out->Length(stream), uint64_t(c.Rate) * 4);
    EXPECT_DOUBLE_EQ(Out->BytesToSeconds(stream, Out->Length(stream)), 1.0);
    Out->SetVolume(stream, 0.4f);
    Out->Play(stream, false);
    const std::vector<float> out = Render(4096);
    for (const size_t frame : {size_t(0), GainRampFrames, size_t(4095)}) {
      EXPECT_NEAR(out[frame * 2], 0.2f, c.Tolerance);
      EXPECT_NEAR(out[frame * 2 + 1], 0.2f, c.Tolerance);
    }
    Out->StreamFree(stream);
  }
}

TEST_F(Loopback, ChangesOfVolumeReachTheirLevelAfterTheGainRamp) {
  const plat::AudioStream stream = Make(BuildWav(ConstantSamples(16384, 1, 44100), 1, 44100));
  Out->Play(stream, false);
  Render(100);
  Out->SetVolume(stream, 0.25f);
  const std::vector<float> out = Render(GainRampFrames + 10);
  EXPECT_GT(out[0], 0.125f);
  EXPECT_FLOAT_EQ(out[GainRampFrames * 2], 0.125f);
  EXPECT_FLOAT_EQ(Out->Volume(stream), 0.25f);
}

TEST_F(Loopback, OggVorbisPlaysCloseToItsSource) {
  const std::string ogg = EncodeOggVorbis(SineSamples(2, 44100, 44100, 441.0, 0.5), 2, 44100);
  const plat::AudioStream stream = Make(ogg);
  ASSERT_NE(stream, 0u);
  EXPECT_EQ(Out->Length(stream), 44100u * 4);
  Out->Play(stream, false);
  const std::vector<float> out = Render(22050);
  double energy = 0;
  for (size_t i = 0; i < 22050; ++i) energy += double(out[i * 2]) * out[i * 2];
  EXPECT_NEAR(std::sqrt(energy / 22050), 0.5 / std::sqrt(2.0), 0.01);
  EXPECT_EQ(Out->Position(stream), 22050u * 4);
}

// Each output frame equals the next source frame: a loop that skipped or repeated a frame at
// its seam, or a queue that ran dry, would show here.
void ExpectSeamlessLoop(const std::vector<float>& out, size_t period) {
  for (size_t i = 0; i < out.size() / 2; ++i) {
    ASSERT_FLOAT_EQ(out[i * 2], float(i % period % 32768) / 32768.0f) << "frame " << i;
  }
}

TEST_F(Loopback, LoopsWithoutASeamWholeAndStreamed) {
  for (const uint32_t limitMs : {plat::Audio::WholeDecodeLimitMs, 0u}) {
    SCOPED_TRACE(limitMs == 0 ? "streamed" : "whole");
    Open(limitMs);
    const size_t period = 3000;
    const plat::AudioStream stream = Make(BuildWav(CountingSamples(2, period), 2, 44100));
    Out->SetLoop(stream, true);
    Out->Play(stream, true);
    ExpectSeamlessLoop(Render(40000), period);
    EXPECT_EQ(Out->Position(stream), 40000 % period * 4);
  }
}

TEST_F(Loopback, LongStreamsPlayThroughTheirQueueToTheEnd) {
  Open(100);
  const size_t frames = 50000;
  const plat::AudioStream stream = Make(BuildWav(CountingSamples(2, frames), 2, 44100));
  Out->Play(stream, false);
  const std::vector<float> out = Render(frames - 100);
  ExpectSeamlessLoop(out, frames);
  EXPECT_TRUE(Out->IsActive(stream));
  EXPECT_EQ(Out->Position(stream), (frames - 100) * 4);
  Render(200);
  EXPECT_FALSE(Out->IsActive(stream));
  EXPECT_EQ(Out->Position(stream), frames * 4);
}

TEST_F(Loopback, StopPausesRewindRestartsAndTheEndStaysUntilPlayedFromElsewhere) {
  for (const uint32_t limitMs : {plat::Audio::WholeDecodeLimitMs, 0u}) {
    SCOPED_TRACE(limitMs == 0 ? "streamed" : "whole");
    Open(limitMs);
    const plat::AudioStream stream = Make(BuildWav(CountingSamples(2, 10000), 2, 44100));
    EXPECT_EQ(Out->Position(stream), 0u);
    Out->Play(stream, false);
    Render(1000);
    Out->Stop(stream);
    Render(1000);
    EXPECT_EQ(Out->Position(stream), 4000u);
    EXPECT_FALSE(Out->IsActive(stream));
    Out->Play(stream, false);
    EXPECT_FLOAT_EQ(Render(1)[0], 1000.0f / 32768);
    Out->SetPosition(stream, 0);
    EXPECT_FLOAT_EQ(Render(1)[0], 0.0f);
    Render(20000);
    EXPECT_EQ(Out->Position(stream), 40000u);  // ended: its length, not the 0 the source reports
    Out->Play(stream, false);
    EXPECT_EQ(Render(10)[0], 0.0f);
    EXPECT_EQ(Out->Position(stream), 40000u);
    Out->Play(stream, true);
    Render(10);
    EXPECT_EQ(Out->Position(stream), 40u);
    Out->Stop(stream);
    Out->SetPosition(stream, 8000);
    EXPECT_EQ(Out->Position(stream), 8000u);
    Out->Play(stream, false);
    EXPECT_FLOAT_EQ(Render(1)[0], 2000.0f / 32768);
  }
}

TEST_F(Loopback, APausedDeviceRendersSilenceAndStandsStill) {
  const plat::AudioStream stream = Make(BuildWav(ConstantSamples(16384, 1, 44100), 1, 44100));
  Out->Play(stream, false);
  Render(1000);
  Out->Pause();
  EXPECT_TRUE(Out->Paused());
  const std::vector<float> out = Render(1000);
  EXPECT_EQ(*std::max_element(out.begin(), out.end()), 0.0f);
  EXPECT_EQ(Out->Position(stream), 4000u);
  Out->Start();
  EXPECT_FLOAT_EQ(Render(1)[0], 0.5f);
}

TEST_F(Loopback, DamagedOrForeignDataGivesNoStream) {
  const std::string ogg = EncodeOggVorbis(SineSamples(1, 22050, 22050, 300, 0.5), 1, 22050);
  const std::string wav = BuildWav(ConstantSamples(100, 1, 1000), 1, 22050);
  struct Case {
    const char* Name;
    std::string Bytes;
  };
  const Case cases[] = {{"empty", ""},
                        {"Ogg cut inside its headers", ogg.substr(0, 60)},
                        {"OggS alone", "OggS"},
                        {"RIFF without WAVE", "RIFF\x24\0\0\0JUNK" + std::string(40, '\0')},
                        {"WAVE without a format", wav.substr(0, 12)},
                        {"an MP3 frame", std::string("\xFF\xFB\x90\x64") + std::string(400, '\x11')},
                        {"WAV with 0 Hz", [&] {
                           std::string bytes = wav;
                           bytes[24] = bytes[25] = 0;
                           return bytes;
                         }()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(Make(c.Bytes), 0u);
  }
  EXPECT_EQ(Out->StreamCreateFile("/no/such/file.ogg"), 0u);
  EXPECT_FALSE(Out->Play(0, false));
  EXPECT_EQ(Out->Length(12345), 0u);
}

// A WAV of less than one frame kept no samples, and copying none of them handed memcpy a null
// pointer (the sanitizers stop there).
TEST_F(Loopback, AWavOfLessThanOneFrameIsAStreamOfNoLength) {
  // Eight channels of one byte each, in a header that says a block is one byte long.
  std::string wav = BuildWav({100}, 8, 22050, WavEncoding::U8);
  wav[32] = 1;
  wav[33] = 0;
  const plat::AudioStream stream = Make(wav);
  ASSERT_NE(stream, 0u);
  EXPECT_EQ(Out->Length(stream), 0u);
  Out->Play(stream, false);
  for (const float sample : Render(4096)) ASSERT_EQ(sample, 0.0f);
}

TEST_F(Loopback, AnOggCutInItsAudioPlaysWhatRemains) {
  const std::string ogg = EncodeOggVorbis(SineSamples(2, 44100, 88200, 300, 0.5), 2, 44100);
  const plat::AudioStream stream = Make(ogg.substr(0, ogg.size() / 2));
  ASSERT_NE(stream, 0u);
  EXPECT_LT(Out->Length(stream), 88200u * 4);
  Out->Play(stream, false);
  Render(88200);
  EXPECT_FALSE(Out->IsActive(stream));
}

TEST_F(Loopback, StreamsFromFilesReadTheirContent) {
  TempDir dir;
  dir.WriteFile("Tone.WAV.ogg", BuildWav(ConstantSamples(8192, 1, 22050), 1, 22050));
  const plat::AudioStream stream = Out->StreamCreateFile(dir / "Tone.WAV.ogg");
  ASSERT_NE(stream, 0u);
  EXPECT_EQ(Out->Length(stream), 22050u * 4);
}

TEST_F(Loopback, TwoRunsRenderTheSameSamples) {
  const std::string music = EncodeOggVorbis(SineSamples(2, 44100, 30000, 220, 0.3), 2, 44100);
  const std::string click = BuildWav(SineSamples(1, 22050, 5000, 1000, 0.2), 1, 22050);
  std::vector<float> runs[2];
  for (auto& run : runs) {
    Open(100);
    const plat::AudioStream a = Make(music), b = Make(click);
    Out->SetLoop(a, true);
    Out->SetVolume(b, 0.7f);
    Out->Play(a, false);
    Render(3000);
    Out->Play(b, false);
    run = Render(40000);
  }
  EXPECT_EQ(runs[0], runs[1]);
}

TEST(Audio, TwoDevicesFeedAndRenderTheirOwnStreams) {
  std::string error;
  std::unique_ptr<plat::Audio> devices[] = {plat::Audio::OpenLoopback(error, 0), plat::Audio::OpenLoopback(error, 0)};
  // Longer than the queue filled at the start: the rest comes from feeding while rendering.
  const std::string data[] = {BuildWav(CountingSamples(2, 60000), 2, 44100), BuildWav(ConstantSamples(-3000, 2, 60000), 2, 44100)};
  for (int i = 0; i < 2; ++i) devices[i]->Play(devices[i]->StreamCreateMemory(data[i].data(), data[i].size()), false);
  std::vector<float> out[2];
  for (auto& samples : out) samples.resize(2 * 55000);
  for (size_t at = 0; at < 55000; at += 5000) {
    for (int i = 0; i < 2; ++i) devices[i]->Render(out[i].data() + at * 2, 5000);
  }
  ExpectSeamlessLoop(out[0], 60000);
  EXPECT_FLOAT_EQ(out[1].back(), -3000.0f / 32768);
}

// A stream takes one of the device's sources only to play: any number of streams can be made,
// 256 play at once, and one freed, played to its end or rewound to stand still hands its source
// to the next.
TEST_F(Loopback, StreamsHoldASourceOnlyWhilePlaying) {
  const std::string tiny = BuildWav(ConstantSamples(1, 1, 100), 1, 22050);
  std::vector<plat::AudioStream> streams;
  for (int i = 0; i < 1100; ++i) streams.push_back(Make(tiny));
  EXPECT_EQ(std::count(streams.begin(), streams.end(), 0u), 0);
  size_t playing = 0;
  for (size_t i = 0; i < 300; ++i) {
    Out->SetLoop(streams[i], true);
    if (Out->Play(streams[i], false)) ++playing;
  }
  EXPECT_EQ(playing, 256u);
  const plat::AudioStream waiting = streams[300];
  EXPECT_FALSE(Out->Play(waiting, false));

  Out->StreamFree(streams[0]);
  EXPECT_TRUE(Out->Play(waiting, false));
  EXPECT_FALSE(Out->Play(streams[301], false));

  Out->SetPosition(streams[1], Out->Length(streams[1]));
  EXPECT_FALSE(Out->IsActive(streams[1]));
  EXPECT_TRUE(Out->Play(streams[301], false));

  // A stream that stops looping plays to its end; nothing asks after it, yet its source serves.
  Out->SetLoop(streams[2], false);
  Render(1000);
  EXPECT_TRUE(Out->Play(streams[302], false));
  EXPECT_FALSE(Out->IsActive(streams[2]));
}

// A source handed on keeps nothing of the stream before it: the next one plays at its own
// volume, and once, however the first was set.
TEST_F(Loopback, ASourceHandedOnPlaysTheNextStreamAsItsOwn) {
  const plat::AudioStream first = Make(BuildWav(ConstantSamples(16384, 1, 44100), 1, 44100));
  Out->SetVolume(first, 0.25f);
  Out->SetLoop(first, true);
  ASSERT_TRUE(Out->Play(first, false));
  Render(500);
  Out->StreamFree(first);
  const plat::AudioStream next = Make(BuildWav(ConstantSamples(16384, 1, 4410), 1, 44100));
  ASSERT_TRUE(Out->Play(next, false));
  const std::vector<float> out = Render(8820);
  EXPECT_FLOAT_EQ(out[0], 0.5f);
  EXPECT_FLOAT_EQ(out[4000 * 2], 0.5f);
  EXPECT_FLOAT_EQ(out[4500 * 2], 0.0f);
  EXPECT_FLOAT_EQ(out.back(), 0.0f);
  EXPECT_FALSE(Out->IsActive(next));
}

// Standard error as written while the object lives; OpenAL writes its own complaints there.
class StandardErrorCapture {
public:
  StandardErrorCapture() : FSaved(dup(2)) {
    std::fflush(stderr);
    const int file = open((FFolder / "stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(file, 2);
    close(file);
  }
  ~StandardErrorCapture() { Restore(); }
  StandardErrorCapture(const StandardErrorCapture&) = delete;
  StandardErrorCapture& operator=(const StandardErrorCapture&) = delete;
  std::string Text() {
    Restore();
    return FFolder.ReadFile("stderr");
  }

private:
  void Restore() {
    if (FSaved < 0) return;
    std::fflush(stderr);
    dup2(FSaved, 2);
    close(FSaved);
    FSaved = -1;
  }
  TempDir FFolder;
  int FSaved = -1;
};

// The refill thread ended with its context current: OpenAL printed "ReleaseThreadCtx: Context
// ... current for thread being destroyed, possible leak!" on every quit.
TEST(Audio, ADeviceClosesWithoutOpenAlComplaining) {
  // OpenAL's null output, which every machine has. OpenAL reads the variable when the process
  // first uses it, so the test program's main sets it before any test; this only says so here.
  EnvironmentScope environment;
  environment.Set("ALSOFT_DRIVERS", "null");
  StandardErrorCapture capture;
  {
    std::string error;
    const std::unique_ptr<plat::Audio> device = plat::Audio::OpenDevice("", error);
    ASSERT_TRUE(device) << error;
  }
  const std::string said = capture.Text();
  EXPECT_EQ(said.find("ReleaseThreadCtx"), std::string::npos) << said;
}

TEST(Audio, ADeviceThatDoesNotExistIsNotOpened) {
  std::string error;
  EXPECT_EQ(plat::Audio::OpenDevice("No such output device", error), nullptr);
  EXPECT_FALSE(error.empty());
}

}  // namespace
