// The keys of a player's record in Players.dat and the game states the progress looks at;
// shared by the game library's progress files only.
#pragma once

#include <cstdint>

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

// An integer key written on every save; Flag, Integer and LiftFloor keys name their TGame field.
struct THeaderKey {
  const char* Key;
  THeaderKind Kind;
  uint8_t TGame::*Flag = nullptr;
  int32_t TGame::*Integer = nullptr;
};

// In the record's key order, between "GameState" and "StartGameTime".
inline const THeaderKey HeaderKeys[] = {
    {"CurrentLevel", THeaderKind::Level},
    {"CurrentEpisod", THeaderKind::Episode},
    {"Item_s4_15_SvitokLook", THeaderKind::Flag, &TGame::Item_s4_15_SvitokLook},
    {"Item_s4_14_BookLook", THeaderKind::Flag, &TGame::Item_s4_14_BookLook},
    {"Item_S3_Key13_1InBagVisible", THeaderKind::Flag, &TGame::Item_S3_Key13_1InBagVisible},
    {"Item_S3_8_Books_Page", THeaderKind::Integer, nullptr, &TGame::Item_S3_8_Books_Page},
    {"Item_S3_8_Books_Pages_Complete", THeaderKind::Flag, &TGame::Item_S3_8_Books_Pages_Complete},
    {"Item_S3_8_Books_Tattoo_Complete", THeaderKind::Flag, &TGame::Item_S3_8_Books_Tattoo_Complete},
    {"Item_s3_6_SkirtVisible", THeaderKind::Flag, &TGame::Item_s3_6_SkirtVisible},
    {"Item_s3_6_KurtkaVisible", THeaderKind::Flag, &TGame::Item_s3_6_KurtkaVisible},
    {"Item_s3_6_HatVisible", THeaderKind::Flag, &TGame::Item_s3_6_HatVisible},
    {"Item_s3_6_BagVisible", THeaderKind::Flag, &TGame::Item_s3_6_BagVisible},
    {"Item_s3_8_FotoVisible", THeaderKind::Flag, &TGame::Item_s3_8_FotoVisible},
    {"Item_s3_8_DoorOpenVisible", THeaderKind::Flag, &TGame::Item_s3_8_DoorOpenVisible},
    {"CurrentLayer", THeaderKind::LiftFloor, nullptr, &TGame::CurrentLayer},
    {"MashaDead", THeaderKind::MashaDead},
    {"VictorDead", THeaderKind::Flag, &TGame::VictorDead},
    {"MashaAfterVictorDead", THeaderKind::Flag, &TGame::MashaAfterVictorDead},
    {"Puzzle3Complete", THeaderKind::Integer, nullptr, &TGame::Puzzle3Complete},
    {"Player_id", THeaderKind::PlayerId},
};

}  // namespace player_progress
