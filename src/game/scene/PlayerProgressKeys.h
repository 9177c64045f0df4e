// The keys of a player's record in Players.dat, the ranges their integers are written in and
// the game states the progress looks at; shared by the game library's progress files and the
// episode start, which reads the story flags first.
#pragma once

#include <cstdint>
#include <string>

#include "game/MainGame.h"

namespace player_progress {

constexpr const char* KeyGameState = "GameState";
constexpr const char* KeyStartGameTime = "StartGameTime";
constexpr const char* KeyBookPages = "BookPages";
constexpr const char* KeyScenesVisit = "ScenesVisit";
constexpr const char* KeyScenesComplete = "ScenesComplete";
constexpr const char* KeyCurrentScenes = "CurrentScenes";
constexpr const char* KeyPlayerItems = "PlayerItems";
constexpr const char* KeyQuestsCaptions = "QuestsCaptions";
constexpr const char* KeyLettersInLevel = "LettersInLevel";
constexpr const char* KeyWordPicsComplete = "WordPicsComplete";
constexpr const char* KeyWordPicsPos = "WordPicsPos";
constexpr const char* KeyItemsInLevel = "ItemsInLevel";
constexpr const char* KeyPlayerItemsComplete = "PlayerItemsComplete";
constexpr const char* KeyZonesInLevel = "ZonesInLevel";
constexpr const char* KeyDifficulty = "Difficulty";

enum class THeaderKind : uint8_t { Flag, Integer, Level, Episode, PlayerId, MashaDead, LiftFloor };

// The values the game writes under a key, and what a value read back outside them is taken as.
struct TSavedRange {
  int32_t Low = 0;
  int32_t High = 1;
  int32_t Fallback = 0;
};

constexpr TSavedRange FlagRange{0, 1, 0};
constexpr TSavedRange EpisodeRange{0, 4, 0};
constexpr TSavedRange DifficultyRange{0, 1, 0};  // Casual, Expert
constexpr TSavedRange BookPageRange{1, TGame::LastBookPage, 1};
constexpr TSavedRange Puzzle3Range{0, 2, 0};  // unsolved, solved, its button pressed

// The one check of a saved integer read back: one within the range is taken as it is; any
// other is refused, taken as the range's fallback and, when told, named in the log with what
// it is taken as. what names the value: a key in quotes, or a part of a record.
int32_t SavedInteger(const std::string& what, int32_t value, const TSavedRange& range, bool told = true);

// An integer key written on every save; Flag, Integer and LiftFloor keys name their TGame field.
struct THeaderKey {
  const char* Key;
  THeaderKind Kind;
  uint8_t TGame::*Flag = nullptr;
  int32_t TGame::*Integer = nullptr;
  TSavedRange Range = FlagRange;
};

// In the record's key order, between "GameState" and "StartGameTime".
inline const THeaderKey HeaderKeys[] = {
    // The game never changes the level: it keeps the one read and the list shows it.
    {"CurrentLevel", THeaderKind::Level, nullptr, nullptr, {INT32_MIN, INT32_MAX, 0}},
    {"CurrentEpisod", THeaderKind::Episode, nullptr, nullptr, EpisodeRange},
    {"Item_s4_15_SvitokLook", THeaderKind::Flag, &TGame::Item_s4_15_SvitokLook},
    {"Item_s4_14_BookLook", THeaderKind::Flag, &TGame::Item_s4_14_BookLook},
    {"Item_S3_Key13_1InBagVisible", THeaderKind::Flag, &TGame::Item_S3_Key13_1InBagVisible},
    {"Item_S3_8_Books_Page", THeaderKind::Integer, nullptr, &TGame::Item_S3_8_Books_Page, BookPageRange},
    {"Item_S3_8_Books_Pages_Complete", THeaderKind::Flag, &TGame::Item_S3_8_Books_Pages_Complete},
    {"Item_S3_8_Books_Tattoo_Complete", THeaderKind::Flag, &TGame::Item_S3_8_Books_Tattoo_Complete},
    {"Item_s3_6_SkirtVisible", THeaderKind::Flag, &TGame::Item_s3_6_SkirtVisible},
    {"Item_s3_6_KurtkaVisible", THeaderKind::Flag, &TGame::Item_s3_6_KurtkaVisible},
    {"Item_s3_6_HatVisible", THeaderKind::Flag, &TGame::Item_s3_6_HatVisible},
    {"Item_s3_6_BagVisible", THeaderKind::Flag, &TGame::Item_s3_6_BagVisible},
    {"Item_s3_8_FotoVisible", THeaderKind::Flag, &TGame::Item_s3_8_FotoVisible},
    {"Item_s3_8_DoorOpenVisible", THeaderKind::Flag, &TGame::Item_s3_8_DoorOpenVisible},
    // Checked against the lift's floors, not a range.
    {"CurrentLayer", THeaderKind::LiftFloor, nullptr, &TGame::CurrentLayer},
    {"MashaDead", THeaderKind::MashaDead},
    {"VictorDead", THeaderKind::Flag, &TGame::VictorDead},
    {"MashaAfterVictorDead", THeaderKind::Flag, &TGame::MashaAfterVictorDead},
    {"Puzzle3Complete", THeaderKind::Integer, nullptr, &TGame::Puzzle3Complete, Puzzle3Range},
    {"Player_id", THeaderKind::PlayerId},
};

// A header key's saved value as the game may use it: the lift's floor among its floors, any
// other within its range; told as SavedInteger tells. A key of no header is taken as it is.
int32_t SavedHeaderValue(const char* key, int32_t value, bool told = true);

}  // namespace player_progress
