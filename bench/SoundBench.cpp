#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Audio.h"
#include "sound/ZanSound.h"
#include "support/FakeClock.h"
#include "ogg/OggWriter.h"
#include "support/SoundFixtures.h"
#include "support/TempDir.h"

namespace {

std::unique_ptr<plat::Audio> Loopback() {
  std::string error;
  return plat::Audio::OpenLoopback(error);
}

// 32 looping voices: 27 sounds at the output rate, 4 at half of it (resampled), and, with
// streamed music, one Vorbis track decoded as it plays; the 32nd otherwise is one more sound.
void RenderVoices(benchmark::State& state, bool streamedMusic) {
  auto out = Loopback();
  std::vector<std::string> data;
  data.reserve(32);
  for (int i = 0; i < 27; ++i) data.push_back(BuildWav(SineSamples(1, 44100, 30000 + 100 * size_t(i), 200 + 10 * i, 0.02), 1, 44100));
  for (int i = 0; i < 4; ++i) data.push_back(BuildWav(SineSamples(2, 22050, 20000, 300 + 10 * i, 0.02), 2, 22050));
  data.push_back(streamedMusic ? EncodeOggVorbis(SineSamples(2, 44100, 44100 * 15, 220, 0.3), 2, 44100)
                               : BuildWav(SineSamples(2, 44100, 40000, 220, 0.3), 2, 44100));
  for (const std::string& bytes : data) {
    const plat::AudioStream voice = out->StreamCreateMemory(bytes.data(), bytes.size());
    out->SetLoop(voice, true);
    out->Play(voice, false);
  }
  std::vector<float> second(plat::Audio::OutputRate * 2);
  for (auto _ : state) {
    out->Render(second.data(), plat::Audio::OutputRate);
    benchmark::DoNotOptimize(second.data());
  }
}

void BM_SoundRenderSecondOf32Voices(benchmark::State& state) { RenderVoices(state, true); }
BENCHMARK(BM_SoundRenderSecondOf32Voices)->Unit(benchmark::kMillisecond);

// The same mix without a streamed track: what OpenAL's mixing costs alone.
void BM_SoundRenderSecondOf32VoicesNoStream(benchmark::State& state) { RenderVoices(state, false); }
BENCHMARK(BM_SoundRenderSecondOf32VoicesNoStream)->Unit(benchmark::kMillisecond);

// A frame's tick with 400 loaded streams, 20 events queued for later and 8 sounds playing.
void BM_SoundTickMusicTimer(benchmark::State& state) {
  FakeClock clock;
  int32_t musicVolume = 80, soundVolume = 100;
  TempDir dir;
  TZanSound sound(clock, musicVolume, soundVolume, nullptr, [](std::string&) { return Loopback(); });
  sound.Init(0, "");
  std::vector<SoundEventRow> rows;
  for (int i = 0; i < 400; ++i) {
    const std::string name = "s" + std::to_string(i) + ".wav";
    dir.WriteFile(name, BuildWav(ConstantSamples(100, 1, 22050), 1, 22050));
    rows.push_back({"E" + std::to_string(i), name, "Volume=\"80\""});
  }
  dir.WriteFile("Sounds.xml", BuildSoundsXml(rows));
  sound.LoadSoundsEventsFromFile("Sounds.xml", dir.Path(), true);
  for (int i = 0; i < 8; ++i) sound.PlayMusic("s" + std::to_string(i) + ".wav", 80, 100, 0, true, 0, -1);
  for (int i = 0; i < 20; ++i) sound.AddSoundEffect("E" + std::to_string(i), 100, clock.GetTick() + 100000000, false, 0, 0, 0, 0, 0, -1);
  for (auto _ : state) {
    clock.Advance(16);
    sound.TickMusicTimer(clock.GetTick());
  }
  if (sound.MusicList.size() != 400 || sound.Effects.size() != 20) state.SkipWithError("the scene changed while measured");
}
BENCHMARK(BM_SoundTickMusicTimer)->Unit(benchmark::kMicrosecond);

// Start-up's load of the event table: 300 events of two variants each, 600 Vorbis files of 2 s
// whose headers are read (they are decoded at their first play).
void BM_SoundLoadEvents(benchmark::State& state) {
  TempDir dir;
  const std::string ogg = EncodeOggVorbis(SineSamples(2, 44100, 88200, 440, 0.3), 2, 44100);
  std::vector<SoundEventRow> rows;
  for (int i = 0; i < 300; ++i) {
    const std::string stem = "event" + std::to_string(i) + "_";
    rows.push_back({"Event" + std::to_string(i), stem + ".ogg", "VerCount=\"2\""});
    for (int k = 1; k <= 2; ++k) dir.WriteFile(stem + std::to_string(k) + ".ogg", ogg);
  }
  dir.WriteFile("Sounds.xml", BuildSoundsXml(rows));
  FakeClock clock;
  int32_t musicVolume = 80, soundVolume = 100;
  for (auto _ : state) {
    state.PauseTiming();
    auto sound = std::make_unique<TZanSound>(clock, musicVolume, soundVolume, nullptr,
                                             [](std::string&) { return Loopback(); });
    sound->Init(0, "");
    state.ResumeTiming();
    sound->LoadSoundsEventsFromFile("Sounds.xml", dir.Path(), true);
    if (sound->MusicList.size() != 600) state.SkipWithError("not every file loaded");
    state.PauseTiming();
    sound.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SoundLoadEvents)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
