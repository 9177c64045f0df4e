// Saving the player's progress into the current record of the players holder.
#include "game/GameStates.h"
#include "game/MainGame.h"

#include <exception>
#include <stdexcept>
#include <utility>
#include <vector>

#include "core/DateTimeText.h"
#include "core/Numbers.h"
#include "core/ZanLogEngine.h"
#include "core/ZanPropertyHolder.h"
#include "game/scene/PlayerProgressKeys.h"

using namespace player_progress;

namespace {

// States whose scene lies over another one: progress continues in the scene under it.
bool IsOverScene(uint8_t state) {
  switch (state) {
    case game_state::Bells:
    case game_state::MiniGame:
    case game_state::Puzzle2:
    case game_state::BrokenLift:
    case game_state::Butterfly:
    case game_state::Freska:
      return true;
    default:
      return false;
  }
}

// Every value one save writes, computed before anything is written, so a failure part-way
// leaves the record as it was.
struct TProgressValues {
  std::string GameState;
  std::vector<std::pair<const char*, int32_t>> HeaderIntegers;  // in key order
  std::string StartGameTime;
  bool WithLists = false;
  std::string ContinueScene;
  std::vector<std::pair<const char*, TIntegers>> Arrays;
  std::vector<std::pair<const char*, std::string>> Texts;
  int32_t Difficulty = 0;
};

void AppendEntryState(std::string& out, const std::string& name, uint8_t visible, uint8_t enable, TPoint pos,
                      uint8_t zoneStar) {
  out += name;
  out += visible != 0 ? ";1;" : ";0;";
  out += IntToStr(enable) + ";" + IntToStr(pos.X) + "," + IntToStr(pos.Y) + ";" + IntToStr(zoneStar) + ";";
}

std::string ContinueSceneID(const TGame& game) {
  if (game.State == game_state::Puzzle) return {};
  const bool overScene = IsOverScene(game.State) || (game.State == game_state::Menu && IsOverScene(game.PrevState));
  const int32_t scene = overScene ? game.ReturnScene : game.CurrentScene;
  if (scene < 0 || scene >= static_cast<int32_t>(game.Scenes.size())) return {};
  const std::string& id = game.Scenes[scene].ID;
  // The player never continues inside these two close-ups.
  if (id == "s1_1_1") return "s1_1";
  if (id == "s2_2_1") return "s2_2";
  // Nor inside the monitors once they are solved, kept before the move out that shows it: the
  // way in is shut, and the close-up would deal them again.
  if (id == "s3_2_1") {
    const int32_t room = game.GetSceneByID("s3_2");
    if (room >= 0 && game.Scenes[static_cast<size_t>(room)].Complete != 0) return "s3_2";
  }
  return id;
}

std::vector<std::pair<const char*, int32_t>> HeaderIntegerValues(const TGame& game) {
  std::vector<std::pair<const char*, int32_t>> values;
  values.reserve(std::size(HeaderKeys));
  for (const THeaderKey& key : HeaderKeys) {
    int32_t value = 0;
    switch (key.Kind) {
      case THeaderKind::Flag: value = game.*key.Flag != 0 ? 1 : 0; break;
      case THeaderKind::Integer: value = game.*key.Integer; break;
      case THeaderKind::Level: value = game.Player.Level; break;
      case THeaderKind::Episode: value = game.Player.Episode; break;
      case THeaderKind::PlayerId: value = game.Player.Id; break;
      // A death sequence still running is saved as its outcome.
      case THeaderKind::MashaDead: value = game.MashaDeathAt2.IsSet() ? 0 : game.MashaDeathAt1.IsSet() ? 1 : game.MashaDead != 0; break;
      case THeaderKind::LiftFloor: value = game.LiftFloorToSave(); break;
    }
    values.emplace_back(key.Key, value);
  }
  return values;
}

void ComputeProgressLists(const TGame& game, TProgressValues& values) {
  auto& arrays = values.Arrays;
  auto& texts = values.Texts;
  arrays.emplace_back(KeyBookPages, game.Player.BookPages);
  arrays.emplace_back(KeyScenesVisit, game.ScenesVisitToSave());
  arrays.emplace_back(KeyScenesComplete, game.ScenesComplete);
  values.ContinueScene = ContinueSceneID(game);
  texts.emplace_back(KeyCurrentScenes, values.ContinueScene);

  std::string playerItems;
  std::string questsCaptions;
  for (const TLevelItem* entry : game.Player.Items) {
    if (entry == nullptr) throw std::runtime_error("empty inventory slot");
    const TLevelItem* head = entry->GroupHead != 0 ? entry : nullptr;
    if (head == nullptr) {
      for (const TLevelItem* other : game.Player.Items) {
        if (other != nullptr && other->GroupHead != 0 && other->ItemsID == entry->Group) {
          head = other;
          break;
        }
      }
    }
    if (head == nullptr || head->Kind == 4) continue;
    playerItems += entry->ItemsID + ";";
    if (head == entry) questsCaptions += entry->ItemsID + "." + entry->QuestCaption1 + "." + entry->QuestCaption2 + ";";
  }
  texts.emplace_back(KeyPlayerItems, std::move(playerItems));
  texts.emplace_back(KeyQuestsCaptions, std::move(questsCaptions));

  TIntegers letters;
  for (size_t i = 0; i < game.SceneLetters.size(); ++i) {
    if (game.SceneLetters[i].Hidden == 0) letters.push_back(static_cast<int32_t>(i));
  }
  arrays.emplace_back(KeyLettersInLevel, std::move(letters));
  TIntegers complete;
  TIntegers positions;
  for (size_t i = 0; i < game.Level.WordPics.size(); ++i) {
    if (game.Level.WordPics[i].Placed) complete.push_back(static_cast<int32_t>(i));
    positions.push_back(game.Level.WordPics[i].PosX);
    positions.push_back(game.Level.WordPics[i].PosY);
  }
  arrays.emplace_back(KeyWordPicsComplete, std::move(complete));
  arrays.emplace_back(KeyWordPicsPos, std::move(positions));

  std::string items;
  std::string usedHeads;
  std::string zones;
  for (const TScene& scene : game.Scenes) {
    for (const TLevelItem& entry : scene.Items) {
      const bool zone = entry.Kind == 2;
      if (!zone && (entry.Kind > 4 || entry.ItemsID.empty())) continue;
      // The state after a pending toggle, which the load cannot replay.
      uint8_t visible = entry.VisibleToggleAt.IsSet() ? entry.Visible == 0 : entry.Visible != 0;
      visible = game.LiftViewToSave(entry, visible);
      if (entry.Kind == 4) visible = 0;
      if (&entry == game.ItemInHand && entry.ItemsID == "Item_S3_5_TapeQuest") visible = 1;
      const TPoint pos = entry.Flying != 0 && (zone || entry.Kind == 0) ? entry.FlightTo : entry.PicturePos;
      AppendEntryState(zone ? zones : items, zone ? entry.ZonesID : entry.ItemsID, visible, entry.Enable, pos,
                       entry.ZoneStar);
      if (entry.Kind == 4 && entry.GroupHead != 0) usedHeads += entry.ItemsID + ";";
    }
  }
  texts.emplace_back(KeyItemsInLevel, std::move(items));
  texts.emplace_back(KeyPlayerItemsComplete, std::move(usedHeads));
  texts.emplace_back(KeyZonesInLevel, std::move(zones));
}

}  // namespace

bool TGame::SavePlayersProgress(uint8_t headerOnly) {
  TZanPropertyHolder* holder = Services.PlayersHolder;
  try {
    if (holder == nullptr || Shell == nullptr) throw std::runtime_error("no players holder or shell");
    TProgressValues values;
    values.GameState = Shell->StateName(State);
    values.HeaderIntegers = HeaderIntegerValues(*this);
    values.StartGameTime = FormatDateTime("yyyy-mm-dd hh:nn:ss", DaysAsDateTime(Player.StartTime));
    values.Difficulty = Player.Difficulty;
    // The lists describe the loaded scenes: written over another episode's record (a change
    // of player, a save from the title) they would replace that player's progress.
    values.WithLists = headerOnly == 0 && !Scenes.empty() && ScenesEpisode == Player.Episode;
    if (headerOnly == 0 && !values.WithLists) {
      LogEngine().AddHint("TGame.SavePlayersProgress - the loaded scenes are not the player's episode: header only");
    }
    if (values.WithLists) ComputeProgressLists(*this, values);
    // Moving the record on to another episode without its lists would leave the scene indices
    // of the episode left behind, and the next episode would read them as its own scenes.
    // The record's episode is compared as the load took it (and told of it): a value the game
    // never writes was played as the episode it falls back to, with these lists.
    const int32_t recordEpisode = SavedKeyValue("CurrentEpisod", holder->GetInteger("CurrentEpisod", -1), false, "");
    if (!values.WithLists && recordEpisode != Player.Episode) {
      values.Arrays = {{KeyScenesVisit, {}}, {KeyScenesComplete, {}}};
    }

    holder->SetString(KeyGameState, values.GameState, -1);
    for (const auto& [key, value] : values.HeaderIntegers) holder->SetInteger(key, value, -1);
    holder->SetString(KeyStartGameTime, values.StartGameTime, -1);
    for (const auto& [key, list] : values.Arrays) holder->SetIntegerArray(key, list);
    for (const auto& [key, text] : values.Texts) holder->SetString(key, text, -1);
    holder->SetInteger(KeyDifficulty, values.Difficulty, -1);
    if (values.WithLists) SavedSceneID = values.ContinueScene;
    return true;
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.SavePlayersProgress");
    return false;
  }
}

// Won, the game is kept with the scene under it; until then a save keeps only the way to it.
bool TGame::GameInPlayStartsAfresh() const {
  const uint8_t state = State == game_state::Menu ? PrevState : State;
  if (!IsOverScene(state)) return false;
  switch (state) {
    case game_state::MiniGame: {
      const bool complete = CurrentScene >= 0 && static_cast<size_t>(CurrentScene) < Scenes.size() &&
                            Scenes[static_cast<size_t>(CurrentScene)].Complete != 0;
      return !complete && !HOCompleteAt.IsSet();
    }
    case game_state::Puzzle2: return Puzzle2Completed == 0 && !Puzzle2DoneAt.IsSet();
    case game_state::Freska: return FrescoSolved == 0;
    case game_state::BrokenLift: return !LiftSolvedAt.IsSet();
    default: return !MiniGameDone.IsSet();  // the bells and the butterfly
  }
}
