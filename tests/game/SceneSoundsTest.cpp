#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ZanLogEngine.h"
#include "game/MainGame.h"
#include "support/EpisodeFixture.h"
#include "support/LogCapture.h"

namespace {

std::string SoundEntry(const std::string& sound, const std::string& extra) {
  return "<Sound ItemsID=\"Sound_" + sound + "\" Sound=\"" + sound + "\" " + extra + "/>";
}

// The sound engine's queue as "event loop period", due times checked against now.
std::vector<std::string> Queue(const EpisodeFixture& f) {
  std::vector<std::string> queue;
  for (const TSoundEffect& effect : f.Sound.Effects) {
    EXPECT_EQ(effect.Due, f.Clock.GetTick()) << effect.Event;
    queue.push_back(effect.Event + (effect.Loop ? " loop " : " once ") + std::to_string(effect.RepeatPeriod));
  }
  return queue;
}

}  // namespace

TEST(TGame_ChangeScenesSounds, SharedSoundsPlayOnAndTheOthersChange) {
  EpisodeFixture f;
  const int32_t a = f.AddScene("a", "<Pictures><P ItemsID=\"Pict\" Sound=\"Wind\"/></Pictures><Sounds>" +
                                        SoundEntry("Wind", "Periodic=\"True\" PeriodicLength=\"5000\" Volume=\"80\"") +
                                        SoundEntry("Birds", "Visible=\"False\" Enable=\"False\"") +
                                        SoundEntry("Drip", "PeriodicLength=\"700\"") + "</Sounds>");
  const int32_t b = f.AddScene("b", "<Sounds>" + SoundEntry("Rain", "Periodic=\"True\" PeriodicLength=\"3000\"") +
                                        SoundEntry("Wind", "Volume=\"20\"") + "</Sounds>");
  f.Clock.SetTick(4294967000u);  // the clock about to wrap changes nothing
  struct Step {
    int32_t From, To;
    std::vector<std::string> Queue;
  };
  // A picture that names a sound is no sound entry; a hidden, disabled sound entry plays.
  const Step steps[] = {
      {-1, a, {"Wind loop 5000", "Birds once 0", "Drip once 700"}},
      {a, b, {"Wind loop 5000", "Rain loop 3000"}},  // Wind is neither stopped nor queued again
      {-1, -1, {"Wind loop 5000", "Rain loop 3000"}},
      // entered again: a sound that comes back by itself is not queued beside its queued chain
      {-1, b, {"Wind loop 5000", "Rain loop 3000", "Wind once 0"}},
      {b, -1, {}},
      {-1, a, {"Wind loop 5000", "Birds once 0", "Drip once 700"}},
      {a, a, {"Wind loop 5000", "Birds once 0", "Drip once 700"}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(std::to_string(step.From) + " -> " + std::to_string(step.To));
    f.Game.ChangeScenesSounds(step.From, step.To);
    EXPECT_EQ(Queue(f), step.Queue);
  }
}

TEST(TGame_ChangeScenesSounds, AnUnknownSceneIsLogged) {
  EpisodeFixture f;
  f.AddScene("a", "<Sounds>" + SoundEntry("Wind", "") + "</Sounds>");
  LogCapture log;
  f.Game.ChangeScenesSounds(0, 3);
  EXPECT_TRUE(log.Contains("TGame.ChangeScenesSounds(0, 3)"));
  EXPECT_TRUE(f.Sound.Effects.empty());
  f.Game.Services.SoundEngine = nullptr;
  f.Game.ChangeScenesSounds(-1, 0);
  EXPECT_TRUE(log.Contains("TGame.ChangeScenesSounds(-1, 0)"));
  EXPECT_EQ(log.Log().ErrorsCount, 2);
}
