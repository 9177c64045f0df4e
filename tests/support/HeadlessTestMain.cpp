// The main of every test program: the silent drivers go in before the first test, so a program
// passes the same whether ctest runs it with a preset, from the build folder, or by hand. SDL
// and OpenAL read their variables once, when a process first opens them, so a test that sets
// one itself comes too late once an earlier test of the same process has opened the device.
// A variable already set is left alone: a test run on a real X server names its own driver.
#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>

int main(int argc, char** argv) {
  for (const auto& [name, value] : {std::pair{"SDL_VIDEODRIVER", "dummy"}, std::pair{"SDL_AUDIODRIVER", "dummy"},
                                    std::pair{"ALSOFT_DRIVERS", "null"}})
    setenv(name, value, 0);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
