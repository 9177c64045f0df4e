// The game's readers of loose data files: the input's first byte picks the reader (the book
// pages, WordsLNG.xml with a few lookups, and the data files of six mini-games: hidden-object
// layer sets, the card puzzle, the butterflies, the notebook, the broken lift, the printer's
// phrases) and the rest is the file. The screens whose hint reads what was loaded (the
// hidden-object layers and silhouettes, the card puzzle, the butterflies) then press it. Each
// input runs on a fresh game over the test episode's engines, which are made once.
#include <string>
#include <vector>

#include "EpisodeWorld.h"
#include "FuzzSupport.h"
#include "game/GameStates.h"
#include "game/MainGame.h"
#include "support/EpisodeFixture.h"
#include "support/TempDir.h"

namespace {

enum TReader : uint8_t { BookPages, Words, HiddenObjectSets, CardPuzzle, Butterfly, Notebook, BrokenLift, Phrases, ReaderCount };

void LookUpWords(TGame& game) {
  TZanXMLTag* tag = nullptr;
  std::u16string text;
  for (const char* name : {"Item_t1_1_Key", "Lamp", ""})
    for (const char* section : {"Name", "Hint", ""}) game.FindLetterFromWordsLNG(name, section, "Key", tag, text);
}

// The hint in the screen's state; in a hidden-object screen once with the glasses off and once
// with them on and every silhouette shown.
void PressHint(TGame& game, uint8_t state) {
  game.State = state;
  game.CurrentScene = 0;
  game.HOMode = 0;
  game.PressHint();
  if (state != game_state::MiniGame) return;
  game.HOMode = 1;
  for (TMiniGameKontur& piece : game.HOFindList) piece.Shown = true;
  game.PressHint();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  static fuzz::EpisodeWorld world;
  if (size == 0) return 0;
  const std::string_view file = fuzz::AsText(data + 1, size - 1);
  const std::string folder = fuzz::ScratchFolder();
  TGame game;
  game.Services = world.Fixture.Game.Services;
  game.Services.FromFileFolder = false;
  game.Shell = &world.Fixture.Shell;
  game.Scenes = world.Scenes;
  game.ScenesEpisode = 1;
  game.IndexSceneEntries();
  switch (data[0] % ReaderCount) {
    case BookPages:
      fuzz::WriteScratchFile("Book.xml", file);
      game.LoadBookPages("Book.xml", folder);
      break;
    case Words:
      fuzz::WriteScratchFile("WordsLNG.xml", file);
      game.LoadItemsNames("WordsLNG.xml", folder);
      LookUpWords(game);
      break;
    case HiddenObjectSets:
      fuzz::WriteScratchFile("HOSets.xml", file);
      game.LoadMiniGamePictFromFile("HOSets.xml", folder, true, 0);
      PressHint(game, game_state::MiniGame);
      break;
    case CardPuzzle:
      fuzz::WriteScratchFile("Puzzle.xml", file);
      game.LoadMiniGamePuzzle("Puzzle.xml", folder);
      PressHint(game, game_state::Puzzle);
      break;
    case Butterfly:
      fuzz::WriteScratchFile("Babochka.xml", file);
      game.LoadBabochka("Babochka.xml", folder);
      PressHint(game, game_state::Butterfly);
      break;
    case Notebook:
      fuzz::WriteScratchFile("Notes.xml", file);
      game.LoadNotes("Notes.xml", folder);
      break;
    case BrokenLift:
      // The lift's file is found below the program's folder.
      WriteFileBytes(game.Services.ExeDir + "FuzzLift.xml", std::string(file));
      game.LoadBrokenLift("FuzzLift.xml", "");
      break;
    case Phrases:
      fuzz::WriteScratchFile("Frazas.xml", file);
      game.LoadFrazasPictures("Frazas.xml", folder);
      break;
    default: break;
  }
  return 0;
}
