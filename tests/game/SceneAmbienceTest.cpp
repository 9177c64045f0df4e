#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "platform/Audio.h"
#include "sound/ZanSound.h"
#include "support/PuzzleWindowsFixture.h"
#include "support/SoundFixtures.h"

namespace {

// The marsh's two ambient sounds on a sound engine that really plays (a loopback device, fed
// by the fixture's frames): a loop, and a drip that comes back every 700 ms. The gate s0_1 and
// the jetty s0_2 both have them; s1_5's first visit clicks its way back to the jetty.
class AmbienceFixture : public PuzzleWindowsFixture {
public:
  struct Sound {
    const char* Event;
    const char* File;
    bool Loops;
  };
  static constexpr Sound Sounds[] = {{"Amb_Marsh", "marsh.wav", true}, {"Drip", "drip.wav", false}};

  AmbienceFixture() {
    Repack({{"s0_2_3_.jpg", WriteJpeg(722, 467, std::vector<uint8_t>(722 * 467 * 3, 90))},
            {"s0_2_3.jpg", WriteJpeg(722, 467, std::vector<uint8_t>(722 * 467 * 3, 120))}});
    const std::string sounds =
        "<Sounds><S ItemsID=\"Marsh\" Sound=\"Amb_Marsh\" Periodic=\"True\" Volume=\"70\"/>"
        "<S ItemsID=\"Drip\" Sound=\"Drip\" PeriodicLength=\"700\"/></Sounds>";
    S0_1 = AddScene("s0_1", sounds);
    S0_2 = AddScene("s0_2", sounds +
                                "<Pictures><P ItemsID=\"Pict_S0_Panel_open\"/><P ItemsID=\"Pict_S0_Panel\"/></Pictures>"
                                "<Perehods><P ItemsID=\"s0_2-s0_3\" SceneID=\"s0_3\" Enable=\"False\"/></Perehods>");
    S1_5 = AddScene("s1_5", "<Perehods><P ItemsID=\"Back\" SceneID=\"s0_2\" Poligon1=\"" + Square(380, 280, 40) +
                                "\"/></Perehods>");
    Dir.WriteFile("Sounds/marsh.wav", BuildWav(ConstantSamples(4000, 1, 22050 * 3), 1, 22050));
    Dir.WriteFile("Sounds/drip.wav", BuildWav(ConstantSamples(4000, 1, 22050 / 10), 1, 22050));
    Dir.WriteFile("Sounds/Sounds.xml", BuildSoundsXml({{"Amb_Marsh", "marsh.wav", ""}, {"Drip", "drip.wav", ""}}));
    EXPECT_TRUE(Ambience.Init(0, ""));
    Ambience.SoundsDir = Dir / "Sounds/";
    Ambience.LoadSoundsEventsFromFile("Sounds.xml", Dir / "Sounds/", true);
    Game.Services.SoundEngine = &Ambience;
  }

  // Frames of 50 ms for ms: the clock moves, the output plays that long, the engine ticks.
  void Play(uint32_t ms) {
    for (uint32_t done = 0; done < ms; done += 50) {
      Clock.Advance(50);
      Shell.Frame = Clock.GetTick();
      std::vector<float> out(50 * plat::Audio::OutputRate / 1000 * 2);
      Ambience.Audio()->Render(out.data(), out.size() / 2);
      Ambience.TickMusicTimer(Clock.GetTick());
    }
  }

  // The ways the sound comes back: a queued repeat, or a loop that sounds.
  int32_t Chains(const Sound& sound) const {
    const auto queued = std::count_if(Ambience.Effects.begin(), Ambience.Effects.end(),
                                      [&](const TSoundEffect& effect) { return effect.Event == sound.Event; });
    const auto looping = std::count_if(Ambience.MusicList.begin(), Ambience.MusicList.end(), [&](const TOneMusic& s) {
      return sound.Loops && s.Name == sound.File && Ambience.Audio()->IsActive(s.Handle);
    });
    return static_cast<int32_t>(queued + looping);
  }

  TZanSound Ambience{Clock, MusicVolume, SoundVolume, [] {},
                     [](std::string& error) { return plat::Audio::OpenLoopback(error); }};
  int32_t S0_1 = -1, S0_2 = -1, S1_5 = -1;
};

}  // namespace

// Showing the jetty again while it was shown (the bridge's puzzle solved, an entry that came
// back to it, or a plain showing) queued its ambience anew beside what still played: each
// showing added a chain of every repeating sound, and the gate, which shares them, kept them.
TEST(SceneAmbience, ShowingTheCurrentSceneAgainKeepsOneChainOfEachSound) {
  const struct {
    const char* Way;
    std::function<void(AmbienceFixture&)> Show;
  } rows[] = {
      {"the bridge's puzzle solved",
       [](AmbienceFixture& f) {
         f.Game.CreatePuzzle2Pict(1);
         f.Game.StartPuzzle2(0, 1);
         f.Game.CompletePuzzle2();
       }},
      {"a first visit's click back to the scene left", [](AmbienceFixture& f) { f.Game.ShowScene(f.S1_5, false); }},
      {"the current scene shown", [](AmbienceFixture& f) { f.Game.ShowScene(f.S0_2, false); }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Way);
    AmbienceFixture f;
    f.Game.ShowScene(f.S0_1, false);
    f.Play(1000);
    f.Game.ShowScene(f.S0_2, false);
    f.Play(1000);
    row.Show(f);
    ASSERT_EQ(f.Game.CurrentScene, f.S0_2);
    f.Play(2000);
    for (const auto& sound : AmbienceFixture::Sounds) EXPECT_EQ(f.Chains(sound), 1) << sound.Event;
    f.Game.ShowScene(f.S0_1, false);
    f.Play(2000);
    for (const auto& sound : AmbienceFixture::Sounds) EXPECT_EQ(f.Chains(sound), 1) << sound.Event << " in s0_1";
  }
}
