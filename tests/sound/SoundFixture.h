// A sound engine on a loopback device with a fake clock: each step advances the clock, renders
// the span and ticks the engine, as the frame does.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Audio.h"
#include "sound/ZanSound.h"
#include "support/FakeClock.h"
#include "support/LogCapture.h"
#include "ogg/OggWriter.h"
#include "support/SoundFixtures.h"
#include "support/TempDir.h"

class SoundFixture : public ::testing::Test {
protected:
  void SetUp() override {
    Sound = std::make_unique<TZanSound>(
        Clock, MusicVolume, SoundVolume, [this] { ++PlaylistRestarts; },
        [](std::string& error) { return plat::Audio::OpenLoopback(error); });
    ASSERT_TRUE(Sound->Init(0, ""));
  }

  plat::Audio& Audio() { return *Sound->Audio(); }

  // A constant-level sound (exact through the mixer) of the given length.
  static std::string Tone(uint32_t ms, int16_t value = 16384, int rate = 22050) {
    return BuildWav(ConstantSamples(value, 1, size_t(rate) * ms / 1000), 1, rate);
  }
  void WriteSound(const std::string& name, const std::string& bytes) { Dir.WriteFile(name, bytes); }
  void LoadEvents(const std::vector<SoundEventRow>& rows, const std::string& container = "Sounds") {
    Dir.WriteFile("Sounds.xml", BuildSoundsXml(rows, container));
    Sound->LoadSoundsEventsFromFile("Sounds.xml", Dir.Path(), true);
  }
  void LoadMusic(const std::string& name, uint32_t ms) {
    WriteSound(name, Tone(ms));
    Sound->LoadSoundsOrMusicFromDir(name, Dir.Path());
  }

  // One frame of ms: the clock moves, the output plays that long, the engine ticks.
  void Step(uint32_t ms) {
    Clock.Advance(ms);
    std::vector<float> out(size_t(ms) * plat::Audio::OutputRate / 1000 * 2);
    Audio().Render(out.data(), out.size() / 2);
    LastOutput = std::move(out);
    Sound->TickMusicTimer(Clock.GetTick());
  }
  void Frames(int count, uint32_t ms) {
    for (int i = 0; i < count; ++i) Step(ms);
  }

  float Level(const std::string& name) { return Audio().Volume(Sound->GetMusicByName(name)); }
  bool Playing(int32_t index) { return Audio().IsActive(Sound->MusicList.at(size_t(index)).Handle); }
  bool Playing(const std::string& name) { return Sound->FindMusicByName(name) >= 0 && Playing(Sound->FindMusicByName(name)); }

  LogCapture Log;
  TempDir Dir;
  FakeClock Clock;
  int32_t MusicVolume = 80;
  int32_t SoundVolume = 100;
  int PlaylistRestarts = 0;
  std::unique_ptr<TZanSound> Sound;
  std::vector<float> LastOutput;
};
