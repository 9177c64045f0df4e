// The soak's memory check on the generated game at its title, with pictures planted in the
// title's frame as a leak would make them.
#include "support/SoakMemory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "graphics/ZanSurfaceEngine.h"
#include "shell/ZanGameEngine.h"
#include "support/EpisodePlayer.h"

namespace {

// The soak compared the heap beside every picture loaded, so a picture made every few frames and
// never let go of passed it however many there came.
TEST(SoakMemory, PicturesMadeUnderNewNamesAndKeptAreGrowth) {
  EpisodePlayer player(GLOAM_GAME_FOLDER "/", false);
  player.NewPlayer("Ada");
  TZanGameEngine& engine = player.Shell().Engine();
  std::vector<TitleSample> samples{soak_memory::SampleAtTitle(engine, 0)};
  // Every tenth frame of the title, a screen's picture with its alpha plane: while leaking under a
  // name of its own each time, else under one name, made once and kept as the game keeps the
  // book's spread.
  bool leaking = false;
  int32_t frames = 0, leaked = 0;
  const TZanHandler tick = *engine.Handlers.Find("_TickTimer_Title");
  player.Shell().SetHandler("_TickTimer_Title", [&] {
    tick();
    if (++frames % 10 != 0) return;
    const std::string name = leaking ? "PlantedLeak" + std::to_string(++leaked) : "PlantedKept";
    if (engine.SurfaceEngine->GetSurfaceIndexByName(name) < 0)
      engine.SurfaceEngine->CreateSurface(name, 800, 600, "", 0, true, 255);
  });
  player.Shell().Frames(100);
  samples.push_back(soak_memory::SampleAtTitle(engine, 1));
  EXPECT_EQ(soak_memory::PictureGrowth(samples), "");

  leaking = true;
  player.Shell().Frames(100);
  samples.push_back(soak_memory::SampleAtTitle(engine, 2));
  // The program's end takes what it leaked along: the next checkpoint finds none of it.
  for (int32_t i = 1; i <= leaked; ++i) engine.SurfaceEngine->DeleteSurface("PlantedLeak" + std::to_string(i));
  samples.push_back(soak_memory::SampleAtTitle(engine, 3));
  ASSERT_EQ(leaked, 10);
  const std::string fault = soak_memory::PictureGrowth(samples);
  EXPECT_NE(fault.find("the title at minute 2 holds 31680000 bytes of pictures beyond those it held at minute 0, past "
                       "the allowance of 16777216: PlantedKept (2880000), PlantedLeak1 (2880000), PlantedLeak10 "
                       "(2880000), PlantedLeak2 (2880000), "),
            std::string::npos)
      << fault;
  EXPECT_NE(fault.find(" and 3 more"), std::string::npos) << fault;
}

}  // namespace
