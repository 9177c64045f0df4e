// The keys of a player's record in Players.dat, the ranges their integers are written in and
// the game states the progress looks at; shared by the game library's progress files and the
// episode start, which reads the story flags first.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/SavedValues.h"
#include "game/MainGame.h"

class TZanPropertyHolder;
class TZanXMLTag;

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

constexpr TSavedRange FlagRange{0, 1, 0};
constexpr TSavedRange EpisodeRange{0, 4, 0};
constexpr TSavedRange DifficultyRange{0, 1, 0};  // Casual, Expert
constexpr TSavedRange BookPageRange{1, TGame::LastBookPage, 1};
constexpr TSavedRange Puzzle3Range{0, 2, 0};  // unsolved, solved, its button pressed

// Ids count up from options.cfg's next id, which starts at 1; a record made before any was
// handed out holds the template's 0.
constexpr TSavedRange PlayerIdRange{0, INT32_MAX, 0};
// Never written by the game: what the template gives and a hand may change.
constexpr TSavedRange CountRange{0, INT32_MAX, 0};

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
    {"Player_id", THeaderKind::PlayerId, nullptr, nullptr, PlayerIdRange},
};

// The record's other integer keys: the difficulty, written after the lists, the film's flag,
// which the story sets once the film was seen, and the shell's (the title, the players list, the
// score windows).
struct TRecordKey {
  const char* Key;
  TSavedRange Range;
};

// clang-format off
inline const TRecordKey RecordKeys[] = {
    {KeyDifficulty, DifficultyRange},
    {"ShowVideoFilm", FlagRange},
    {"WinGame", FlagRange},
    {"Submit", FlagRange},            // 1 once the player's score was shared
    {"ShowInHighScores", {0, 1, 1}},  // 0 once the table was cleared
    {"CurrentScore", CountRange},
    {"TotalCoins", CountRange},
};
// clang-format on

// An integer key's saved value as the game may use it: the lift's floor among its floors, any
// other key of the record within its range; told as SavedInteger tells, by where. A key of
// neither table is taken as it is.
int32_t SavedKeyValue(const char* key, int32_t value, bool told, const std::string& where);

// The key of the holder's current record, read and checked once for every reader. Told only
// where the record holds it: a key the template lacks reads as -1, as the holder reports, and
// with no player chosen the values are the template's, not saved ones.
int32_t SavedValueOf(TZanPropertyHolder& holder, const char* key, const std::string& where);

// The key of one record as selecting that player would read it (the list, the score table);
// none when the template lacks the key.
std::optional<int32_t> SavedValueIn(const TZanPropertyHolder& holder, const TZanXMLTag& state, const char* key,
                                    const std::string& where);

}  // namespace player_progress
