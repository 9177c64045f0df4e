// Sounds.xml: any text loads into the event table, and every event it names is queued, resolved,
// played when due, repeated and stopped, without a crash or a hang.
#include <memory>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "core/MemoryStream.h"
#include "core/ZanParser.h"
#include "platform/Audio.h"
#include "sound/ZanSound.h"
#include "support/FakeClock.h"
#include "support/SoundFixtures.h"

namespace {

// The names of the container's children, as the game's code would ask for them.
std::vector<std::string> EventNames(std::string_view text) {
  TZanParser document;
  TMemoryStream stream{text};
  document.LoadFromStream(stream);
  std::vector<std::string> names;
  if (const TZanXMLTag* container = document.GetTag(0)) {
    for (const auto& tag : container->Tags()) {
      if (names.size() == 40) break;
      names.push_back(tag->Name());
    }
  }
  return names;
}

// One engine on one loopback device for the whole run: opening the device took nearly all of
// an input's second. Each input leaves it silent again, so inputs do not reach each other.
struct Engine {
  Engine() {
    fuzz::WriteScratchFile("a.wav", BuildWav(ConstantSamples(1000, 1, 2000), 1, 22050));
    const std::string path =
        fuzz::WriteScratchFile("b1.ogg", BuildWav(ConstantSamples(-500, 2, 500), 2, 44100, WavEncoding::U8));
    Folder = path.substr(0, path.size() - 6);
    Sound.Init(0, Folder);
  }
  // Everything queued, playing, repeating or fading ends, and second streams are freed.
  void Silence(const std::vector<std::string>& names) {
    for (const std::string& name : names) Sound.StopSound(name, false, 0);
    Sound.StopMusic(true, "");
    Clock.Advance(6000);
    Sound.TickMusicTimer(Clock.GetTick());
  }
  FakeClock Clock;
  int32_t MusicVolume = 80;
  int32_t SoundVolume = 90;
  TZanSound Sound{Clock, MusicVolume, SoundVolume, nullptr,
                  [](std::string& error) { return plat::Audio::OpenLoopback(error); }};
  std::string Folder;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  static Engine engine;
  TZanSound& sound = engine.Sound;
  const std::string_view text = fuzz::AsText(data, size);
  fuzz::WriteScratchFile("Sounds.xml", text);
  sound.LoadSoundsEventsFromFile("Sounds.xml", engine.Folder, true);
  sound.PlayMusic("a.wav", engine.MusicVolume, engine.SoundVolume, 1, false, 0, -1);
  const std::vector<std::string> names = EventNames(text);
  for (size_t i = 0; i < names.size(); ++i) {
    sound.AddSoundEffect(names[i], 100, {}, i % 2 == 0, i % 3 == 0 ? 500 : 0, 0, 0, 0, 0, i % 4 == 0 ? 0 : -1);
  }
  std::vector<float> out(2 * 4410);
  for (int frame = 0; frame < 6; ++frame) {
    engine.Clock.Advance(400);
    sound.Audio()->Render(out.data(), 4410);
    sound.TickMusicTimer(engine.Clock.GetTick());
  }
  if (!names.empty()) sound.StopSound(names[0], true, 100);
  sound.StopMusic(true, "");
  engine.Clock.Advance(2000);
  sound.TickMusicTimer(engine.Clock.GetTick());
  engine.Silence(names);
  return 0;
}
