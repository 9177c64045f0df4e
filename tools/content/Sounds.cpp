// The sounds, synthesised: the title's rain loop, the buttons, the marsh at night and the title
// music, 44.1 kHz stereo Ogg Vorbis, with Sounds.xml naming the events the game plays.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "content/Canvas.h"
#include "content/Content.h"
#include "content/ContentXml.h"
#include "core/ZanParser.h"
#include "ogg/OggWriter.h"

namespace {

constexpr int Rate = 44100;
constexpr float Pi = std::numbers::pi_v<float>;

struct Stereo {
  std::vector<float> Left, Right;

  explicit Stereo(float seconds)
      : Left(static_cast<size_t>(seconds * Rate)), Right(static_cast<size_t>(seconds * Rate)) {}
  size_t Frames() const { return Left.size(); }
  // Adds value at frame i, placed by pan (-1 left .. 1 right).
  void Add(size_t i, float value, float pan = 0) {
    if (i >= Frames()) return;
    Left[i] += value * std::sqrt((1 - pan) / 2);
    Right[i] += value * std::sqrt((1 + pan) / 2);
  }
};

// White noise from a fixed sequence, -1 .. 1.
class Noise {
public:
  explicit Noise(uint32_t seed) : FRandom(seed) {}
  float Next() { return FRandom.Range(-1, 1); }

private:
  ContentRandom FRandom;
};

// One-pole low-pass: cutoff in Hz.
class LowPass {
public:
  explicit LowPass(float cutoff) : FCoefficient(1 - std::exp(-2 * Pi * cutoff / Rate)) {}
  float operator()(float in) { return FState += FCoefficient * (in - FState); }

private:
  float FCoefficient;
  float FState = 0;
};

// The last overlap seconds fade into the first, so the sound loops without a seam; the result
// is overlap seconds shorter.
void MakeLoop(Stereo& sound, float overlap) {
  const auto n = static_cast<size_t>(overlap * Rate);
  const size_t keep = sound.Frames() - n;
  for (size_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / n;
    sound.Left[i] = sound.Left[i] * t + sound.Left[keep + i] * (1 - t);
    sound.Right[i] = sound.Right[i] * t + sound.Right[keep + i] * (1 - t);
  }
  sound.Left.resize(keep);
  sound.Right.resize(keep);
}

// Scaled so the loudest sample reaches peak, then encoded.
std::string Encode(const Stereo& sound, float peak, float quality) {
  float loudest = 1e-6f;
  for (size_t i = 0; i < sound.Frames(); ++i) loudest = std::max({loudest, std::fabs(sound.Left[i]), std::fabs(sound.Right[i])});
  std::vector<int16_t> samples(sound.Frames() * 2);
  for (size_t i = 0; i < sound.Frames(); ++i) {
    samples[i * 2] = static_cast<int16_t>(std::lround(sound.Left[i] / loudest * peak * 32767));
    samples[i * 2 + 1] = static_cast<int16_t>(std::lround(sound.Right[i] / loudest * peak * 32767));
  }
  return EncodeOggVorbis(samples, 2, Rate, quality);
}

std::string Rain() {
  Stereo sound(6.5f);
  Noise noise(1);
  LowPass hissL(3800), hissR(3800), bodyL(500), bodyR(500);
  for (size_t i = 0; i < sound.Frames(); ++i) {
    const float swell = 0.8f + 0.2f * std::sin(2 * Pi * i / (Rate * 3.25f));
    const float l = noise.Next(), r = noise.Next();
    sound.Left[i] = swell * (0.5f * hissL(l) + 0.9f * bodyL(l));
    sound.Right[i] = swell * (0.5f * hissR(r) + 0.9f * bodyR(r));
  }
  // Drops on leaves and water: short falling chirps here and there.
  ContentRandom random(2);
  for (int drop = 0; drop < 260; ++drop) {
    const auto start = static_cast<size_t>(random.Range(0, sound.Frames()));
    const float pitch = random.Range(1800, 4200), pan = random.Range(-0.9f, 0.9f), level = random.Range(0.05f, 0.25f);
    for (size_t k = 0; k < Rate / 40; ++k) {
      const float t = static_cast<float>(k) / Rate;
      sound.Add(start + k, level * std::exp(-t * 160) * std::sin(2 * Pi * pitch * t * (1 - t * 8)), pan);
    }
  }
  MakeLoop(sound, 0.5f);
  return Encode(sound, 0.5f, 0.1f);
}

std::string Click() {
  Stereo sound(0.08f);
  Noise noise(3);
  LowPass tone(2500);
  for (size_t i = 0; i < sound.Frames(); ++i) {
    const float t = static_cast<float>(i) / Rate;
    const float value = tone(noise.Next()) * std::exp(-t * 90) + 0.8f * std::sin(2 * Pi * 170 * t) * std::exp(-t * 60);
    sound.Add(i, value);
  }
  return Encode(sound, 0.6f, 0.3f);
}

std::string Chime() {
  Stereo sound(0.35f);
  for (size_t i = 0; i < sound.Frames(); ++i) {
    const float t = static_cast<float>(i) / Rate;
    const float value = (std::sin(2 * Pi * 1318.5f * t) + 0.5f * std::sin(2 * Pi * 1975.5f * t)) * std::exp(-t * 14) *
                        std::min(1.0f, t * 400);
    sound.Add(i, value, 0.1f);
  }
  return Encode(sound, 0.35f, 0.3f);
}

// The inventory panel sliding: a soft breath of noise that rises and falls.
std::string Whoosh() {
  Stereo sound(0.4f);
  Noise noise(5);
  LowPass tone(1200);
  for (size_t i = 0; i < sound.Frames(); ++i) {
    const float t = static_cast<float>(i) / Rate;
    sound.Add(i, tone(noise.Next()) * std::sin(Pi * t / 0.4f), (t - 0.2f) * 2);
  }
  return Encode(sound, 0.4f, 0.2f);
}

// Something new to do: two bell notes a fifth apart.
std::string TwoBells() {
  Stereo sound(1.2f);
  for (size_t i = 0; i < sound.Frames(); ++i) {
    const float t = static_cast<float>(i) / Rate;
    const auto bell = [](float f, float age) {
      return age < 0 ? 0.0f : (std::sin(2 * Pi * f * age) + 0.4f * std::sin(2 * Pi * f * 2.76f * age)) * std::exp(-age * 4);
    };
    sound.Add(i, bell(659.3f, t) + bell(987.8f, t - 0.18f), 0.2f);
  }
  return Encode(sound, 0.45f, 0.3f);
}

std::string MarshNight() {
  Stereo sound(8.5f);
  Noise noise(4);
  LowPass windL(260), windR(260);
  for (size_t i = 0; i < sound.Frames(); ++i) {
    const float gust = 0.6f + 0.4f * std::sin(2 * Pi * i / (Rate * 4.25f) + 1);
    sound.Left[i] = gust * windL(noise.Next());
    sound.Right[i] = gust * windR(noise.Next());
  }
  ContentRandom random(5);
  // Crickets: trills of short high pulses.
  for (int trill = 0; trill < 22; ++trill) {
    const auto start = static_cast<size_t>(random.Range(0, sound.Frames()));
    const float pitch = random.Range(4200, 5200), pan = random.Range(-1, 1);
    for (int pulse = 0; pulse < 6; ++pulse) {
      for (size_t k = 0; k < Rate / 60; ++k) {
        const float t = static_cast<float>(k) / Rate;
        sound.Add(start + pulse * Rate / 30 + k, 0.05f * std::sin(2 * Pi * pitch * t) * std::sin(Pi * k / (Rate / 60.0f)), pan);
      }
    }
  }
  // Frogs: a few low, buzzing croaks.
  for (int croak = 0; croak < 7; ++croak) {
    const auto start = static_cast<size_t>(random.Range(0, sound.Frames()));
    const float pitch = random.Range(90, 140), pan = random.Range(-0.8f, 0.8f);
    for (size_t k = 0; k < Rate / 4; ++k) {
      const float t = static_cast<float>(k) / Rate;
      const float buzz = std::sin(2 * Pi * pitch * t) + 0.4f * std::sin(2 * Pi * pitch * 3 * t);
      sound.Add(start + k, 0.3f * buzz * std::sin(Pi * k / (Rate / 4.0f)) * (0.6f + 0.4f * std::sin(2 * Pi * 22 * t)), pan);
    }
  }
  MakeLoop(sound, 0.5f);
  return Encode(sound, 0.45f, 0.1f);
}

// Waves breaking on a shore: slow swells of low noise, each with a hiss as it runs out.
std::string Seashore() {
  Stereo sound(9.0f);
  Noise noise(6);
  LowPass roarL(400), roarR(400), hiss(3000);
  for (size_t i = 0; i < sound.Frames(); ++i) {
    const float t = static_cast<float>(i) / Rate;
    const float swell = std::pow(0.5f + 0.5f * std::sin(2 * Pi * t / 4.25f), 2.0f);
    const float runOut = std::pow(0.5f + 0.5f * std::sin(2 * Pi * t / 4.25f - 1.2f), 6.0f);
    const float h = 0.3f * runOut * hiss(noise.Next());
    sound.Left[i] = swell * roarL(noise.Next()) + h;
    sound.Right[i] = swell * roarR(noise.Next()) + h;
  }
  MakeLoop(sound, 0.5f);
  return Encode(sound, 0.45f, 0.1f);
}

// Planks falling into place one after another: dull knocks over a low rumble.
std::string PlanksKnock() {
  Stereo sound(1.6f);
  Noise noise(7);
  LowPass rumble(150);
  for (size_t i = 0; i < sound.Frames(); ++i) {
    const float t = static_cast<float>(i) / Rate;
    float value = 0.6f * rumble(noise.Next()) * std::sin(Pi * t / 1.6f);
    for (int knock = 0; knock < 5; ++knock) {
      const float age = t - 0.12f - knock * 0.25f;
      if (age >= 0) value += std::sin(2 * Pi * (110 + 15 * knock) * age) * std::exp(-age * 30);
    }
    sound.Add(i, value, (t - 0.8f) * 0.8f);
  }
  return Encode(sound, 0.5f, 0.3f);
}

void FadeOutLastSecond(Stereo& sound) {
  for (size_t k = 0; k < Rate; ++k) {
    const size_t i = sound.Frames() - 1 - k;
    sound.Left[i] *= static_cast<float>(k) / Rate;
    sound.Right[i] *= static_cast<float>(k) / Rate;
  }
}

float NoteHz(int semitonesFromA4) { return 440.0f * std::pow(2.0f, semitonesFromA4 / 12.0f); }

// A soft pad chord: detuned sines with a slow swell.
void Pad(Stereo& sound, float start, float length, const std::vector<int>& notes) {
  const auto first = static_cast<size_t>(start * Rate), count = static_cast<size_t>(length * Rate);
  for (size_t k = 0; k < count; ++k) {
    const float t = static_cast<float>(k) / Rate;
    const float envelope = std::min({1.0f, t / 1.2f, (length - t) / 1.5f});
    for (size_t n = 0; n < notes.size(); ++n) {
      const float f = NoteHz(notes[n]);
      const float value = 0.06f * envelope * (std::sin(2 * Pi * f * t) + std::sin(2 * Pi * f * 1.003f * t + 0.7f));
      sound.Add(first + k, value, n % 2 == 0 ? -0.4f : 0.4f);
    }
  }
}

// A plucked string (Karplus-Strong) for the tune.
void Pluck(Stereo& sound, float start, int note, float level, uint32_t seed) {
  const auto period = static_cast<size_t>(Rate / NoteHz(note));
  std::vector<float> line(period);
  Noise noise(seed);
  for (float& v : line) v = noise.Next();
  const auto first = static_cast<size_t>(start * Rate);
  for (size_t k = 0; k < Rate * 2; ++k) {
    const size_t at = k % period;
    const float out = line[at];
    line[at] = 0.996f * 0.5f * (line[at] + line[(at + 1) % period]);
    sound.Add(first + k, level * out, 0.15f);
  }
}

std::string TitleMusic() {
  constexpr float Seconds = 30;
  constexpr float Beat = Seconds / 32;  // eight chords of four beats fill it, at 64 beats a minute
  Stereo sound(Seconds);
  // D minor, four beats a chord, as semitones from A4.
  const std::vector<std::vector<int>> chords = {{-19, -16, -12}, {-23, -19, -16}, {-16, -12, -9}, {-21, -17, -14},
                                                {-19, -16, -12}, {-14, -11, -7},  {-12, -8, -5},  {-19, -16, -12}};
  for (size_t c = 0; c < chords.size(); ++c) {
    const bool last = c + 1 == chords.size();
    Pad(sound, c * 4 * Beat, 4 * Beat + (last ? 0 : 1.2f), chords[c]);
    Pluck(sound, c * 4 * Beat, chords[c][0] - 12, 0.25f, 10 + static_cast<uint32_t>(c));  // the bass
  }
  // The tune, one note a beat (0 = rest), over the chords.
  const int tune[] = {5, 8, 7, 5, 3, 5, 0, 1, 0, 3, 5, 8, 10, 8, 7, 0, 5, 3, 1, 0, 3, 5, 7, 5,
                      8, 7, 5, 4, 5, 0, 0, 0};
  for (size_t b = 0; b < std::size(tune); ++b) {
    if (tune[b] != 0) Pluck(sound, b * Beat + 0.02f, tune[b] - 7, 0.22f, 100 + static_cast<uint32_t>(b));
  }
  // A little room: one echo a side, the right one later than the left.
  for (size_t i = sound.Frames(); i-- > static_cast<size_t>(0.31f * Rate);) {
    sound.Left[i] += 0.25f * sound.Left[i - static_cast<size_t>(0.23f * Rate)];
    sound.Right[i] += 0.25f * sound.Right[i - static_cast<size_t>(0.31f * Rate)];
  }
  // The music loops: its last second fades out so the start follows without a jump.
  FadeOutLastSecond(sound);
  return Encode(sound, 0.7f, 0.2f);
}

// The prologue's music: slow A minor chords under a sparse tune, quieter than the title's.
std::string PreludeMusic() {
  constexpr float Seconds = 24;
  constexpr float Beat = Seconds / 24;  // six chords of four beats, at 60 beats a minute
  Stereo sound(Seconds);
  const std::vector<std::vector<int>> chords = {{-24, -21, -17}, {-19, -16, -12}, {-22, -19, -15},
                                                {-24, -21, -17}, {-17, -14, -10}, {-24, -21, -17}};
  for (size_t c = 0; c < chords.size(); ++c) {
    const bool last = c + 1 == chords.size();
    Pad(sound, c * 4 * Beat, 4 * Beat + (last ? 0 : 1.2f), chords[c]);
    Pluck(sound, c * 4 * Beat, chords[c][0] - 12, 0.2f, 200 + static_cast<uint32_t>(c));
  }
  const int tune[] = {0, 3, 0, 7, 0, 5, 3, 0, 0, 2, 0, 0, 0, 3, 5, 7, 0, 10, 0, 8, 7, 0, 0, 0};
  for (size_t b = 0; b < std::size(tune); ++b) {
    if (tune[b] != 0) Pluck(sound, b * Beat + 0.03f, tune[b], 0.16f, 300 + static_cast<uint32_t>(b));
  }
  FadeOutLastSecond(sound);
  return Encode(sound, 0.55f, 0.2f);
}

// The first chapter's music: a slow walk in E minor up to the manor.
std::string ChapterOneMusic() {
  constexpr float Seconds = 16;
  constexpr float Beat = Seconds / 16;
  Stereo sound(Seconds);
  const std::vector<std::vector<int>> chords = {{-17, -14, -10}, {-21, -17, -14}, {-24, -20, -17}, {-22, -19, -15}};
  for (size_t c = 0; c < chords.size(); ++c) {
    Pad(sound, c * 4 * Beat, 4 * Beat + (c + 1 == chords.size() ? 0 : 1.2f), chords[c]);
    Pluck(sound, c * 4 * Beat, chords[c][0] - 12, 0.2f, 400 + static_cast<uint32_t>(c));
  }
  const int tune[] = {7, 0, 10, 0, 12, 10, 7, 0, 5, 0, 7, 3, 2, 0, 0, 0};
  for (size_t b = 0; b < std::size(tune); ++b) {
    if (tune[b] != 0) Pluck(sound, b * Beat + 0.03f, tune[b] - 5, 0.16f, 500 + static_cast<uint32_t>(b));
  }
  FadeOutLastSecond(sound);
  return Encode(sound, 0.55f, 0.2f);
}

struct SoundEvent {
  const char* Name;
  const char* Volume;
  const char* File;  // empty: the event's own name
};

}  // namespace

void AddSounds(ContentSet& content) {
  content.Pack("19_hardrain.ogg", Rain());
  content.Pack("ButtonClick.ogg", Click());
  content.Pack("ButtonOver.ogg", Chime());
  content.Pack("Amb_Marsh.ogg", MarshNight());
  content.Pack("TitleMusic.ogg", TitleMusic());
  content.Pack("PreHistory.ogg", PreludeMusic());
  content.Pack("Level1.ogg", ChapterOneMusic());
  content.Pack("PanelShow.ogg", Whoosh());
  content.Pack("NewQuest.ogg", TwoBells());
  content.Pack("21_seashore.ogg", Seashore());
  content.Pack("Quest0_BridgeOpen.ogg", PlanksKnock());
  // "Click" is what the options window's sound slider plays at the level just chosen.
  constexpr SoundEvent Events[] = {{"19_hardrain", "60", ""}, {"ButtonClick", "80", ""}, {"ButtonOver", "50", ""},
                                   {"Amb_Marsh", "70", ""},    {"Click", "100", "ButtonClick"},
                                   {"PanelShow", "60", ""},    {"NewQuest", "80", ""},
                                   {"ItemTake", "80", "ButtonOver"}, {"Quest_PlaceItem1", "80", "ButtonClick"},
                                   // the hidden-object screen
                                   {"FindHOItem", "80", "ButtonOver"}, {"HOComplete", "80", "NewQuest"},
                                   {"ShitchToPuzzleMode", "70", "PanelShow"}, {"PlaceContour", "80", "ButtonOver"},
                                   // the jetty's puzzle and the far shore
                                   {"Quest1_OSStarted", "80", "ButtonOver"}, {"Quest0_BridgeOpen", "90", ""},
                                   {"OpenNewDoor", "80", "NewQuest"}, {"21_seashore", "70", ""},
                                   // the story, the book, the scroll and the hint
                                   {"Quest1_OpenBox", "80", "ButtonClick"}, {"TurnPage", "70", "PanelShow"},
                                   {"TakePlaceLetter", "80", "ButtonClick"}, {"FindQuestItem", "80", "ButtonOver"},
                                   {"ClickOnPicture", "70", "ButtonClick"}, {"WrongPlace", "70", "ButtonClick"},
                                   {"HintSkipSharged", "70", "ButtonOver"}, {"HintInLevel", "70", "ButtonOver"}};
  content.Pack("Sounds.xml", XmlDocument("Sounds", {}, [&](TZanXMLTag& root) {
    for (const SoundEvent& event : Events)
      XmlChild(root, event.Name, {{"Volume", event.Volume}}, std::string(*event.File ? event.File : event.Name) + ".ogg");
  }));
}
