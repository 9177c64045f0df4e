// A scene document as the episode loader reads it: the input is the scene file, read from the
// development folder, with the test episode's tiny pictures and effects in the packed file.
// The load never throws, and whatever it keeps holds together: every entry knows its place,
// and the sparkles pair points with effects within bounds. What loaded is then played a little:
// ticked, drawn and clicked at a few points, the screen's corners and the integer limits among them.
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "core/FileFolder.h"
#include "core/Random.h"
#include "effects/ZanEffectLists.h"
#include "game/GameStates.h"
#include "game/MainGame.h"
#include "graphics/ZanSurfaceEngine.h"
#include "interface/ZanInterfaceEngine.h"
#include "interface/ZanResourceStrings.h"
#include "support/EpisodeFixture.h"

namespace {

// What every input shares: pictures are loaded once, as a long episode keeps them.
struct World {
  World() : packed(fuzz::WriteScratchFile("game.zxc", BuildPackedFile(EpisodeFixture::Resources()))) {
    shell.Surfaces = &surfaces;
    shell.Packed = &packed;
    // The fixture's string table, and an object that is none.
    auto strings = std::make_unique<TZanResourceStrings>();
    strings->SetOrAddString(EpisodeFixture::RSTestStrings);
    strings->SetName("RSTest");
    interface.AddObject(std::move(strings));
    auto other = std::make_unique<TZanObject>();
    other->SetName("WGame");
    interface.AddObject(std::move(other));
    surfaces.CreateSurface(Frame, 800, 600, "", 0, false, 0);
  }
  static constexpr const char* Frame = "MemorySurface";
  TZanSurfaceEngine surfaces{TCPUInfo{}};
  TFileFolder packed;
  FakeClock clock;
  FakeGameShell shell;
  TZanInterfaceEngine interface;
};

void Check(const TGame& game) {
  const TScene& scene = game.Scenes[0];
  for (size_t i = 0; i < scene.Items.size(); ++i) {
    const TLevelItem& e = scene.Items[i];
    if (e.SceneIndex != 0 || e.EntryIndex != static_cast<int32_t>(i)) std::abort();
    // At most 1000 sparkles an outline, and two outlines.
    if (PairedStarCount(e) > e.StarPoints.size() || e.StarPoints.size() > 2000u) std::abort();
  }
}

void Play(TGame& game, FakeGameShell& shell) {
  constexpr int32_t Max = std::numeric_limits<int32_t>::max(), Min = std::numeric_limits<int32_t>::min();
  const TPoint points[] = {{400, 300}, {0, 0}, {799, 599}, {-3, 610}, {Max, Max}, {Min, Min}};
  TPoint pointer;
  game.Services.MousePos = &pointer;
  // Each input plays from the same moment, so a finding replays as it was found.
  shell.Frame = plat::Tick(1000);
  game.CurrentScene = 0;
  game.State = game_state::GamePlay;
  for (const TPoint& at : points) {
    pointer = at;
    shell.Frame += 40;
    game.TickGame(shell.Frame);
    game.DrawGamePlay(World::Frame);
    game.DrawPlayerItems(World::Frame, 0);
    game.DrawPlayerItems(World::Frame, 1);
    game.MouseMoveInGame();
    // A click may leave the scene or the state: the next point plays whatever is current.
    game.MouseDownInGame();
  }
  game.Services.MousePos = nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  static World world;
  const std::string path = fuzz::WriteScratchFile("Level1_fuzz.xml", fuzz::AsText(data, size));
  const std::string folder = path.substr(0, path.size() - std::string("Level1_fuzz.xml").size());
  // Lists and templates are the episode's; each input starts without them.
  TZanEffectLists effects(world.surfaces);
  effects.AddEffectList("GameHO");
  TGame game;
  game.Shell = &world.shell;
  game.Services.SurfaceEngine = &world.surfaces;
  game.Services.EffectLists = &effects;
  game.Services.FileFolder = &world.packed;
  game.Services.Clock = &world.clock;
  game.Services.InterfaceEngine = &world.interface;
  game.Scenes.emplace_back();
  TRandSeedScope seed(1);
  game.LoadSceneLevel(0, "Level1_fuzz.xml", folder);
  Check(game);
  Play(game, world.shell);
  return 0;
}
