// The players file's template made in code: the progress keys with the types the shell's
// template gives them. Header-only, so the test support library does not link the game.
#pragma once

#include <string_view>
#include <utility>

#include "core/ZanProperties.h"
#include "core/ZanPropertyHolder.h"

inline void AddPlayerTemplate(TZanPropertyHolder& holder) {
  for (const char* key : {"GameState", "StartGameTime", "CurrentScenes", "PlayerItems", "QuestsCaptions",
                          "ItemsInLevel", "PlayerItemsComplete", "ZonesInLevel"}) {
    holder.AddProperty(key, ptString, "");
  }
  for (const char* key :
       {"BookPages", "ScenesVisit", "ScenesComplete", "LettersInLevel", "WordPicsComplete", "WordPicsPos"}) {
    holder.AddProperty(key, ptIntegerArray, "");
  }
  for (const char* key : {"CurrentLevel",
                          "CurrentEpisod",
                          "Item_s4_15_SvitokLook",
                          "Item_s4_14_BookLook",
                          "Item_S3_Key13_1InBagVisible",
                          "Item_S3_8_Books_Page",
                          "Item_S3_8_Books_Pages_Complete",
                          "Item_S3_8_Books_Tattoo_Complete",
                          "Item_s3_6_SkirtVisible",
                          "Item_s3_6_KurtkaVisible",
                          "Item_s3_6_HatVisible",
                          "Item_s3_6_BagVisible",
                          "Item_s3_8_FotoVisible",
                          "Item_s3_8_DoorOpenVisible",
                          "CurrentLayer",
                          "MashaDead",
                          "VictorDead",
                          "MashaAfterVictorDead",
                          "Puzzle3Complete",
                          "Player_id",
                          "Difficulty"}) {
    // The book opens on its first page, as the shipped template has it.
    holder.AddProperty(key, ptInteger, std::string_view(key) == "Item_S3_8_Books_Page" ? "1" : "0");
  }
}

// The keys the shell keeps in a player's record beside the progress, with the types and defaults
// of the shell's template: the list and the high-score table show some of them.
inline void AddPlayerShellTemplate(TZanPropertyHolder& holder) {
  for (const auto& [key, defaultText] : {std::pair<const char*, const char*>{"WinGame", "0"},
                                         {"ShowVideoFilm", "0"},
                                         {"CurrentScore", "0"},
                                         {"TotalCoins", "0"},
                                         {"ShowInHighScores", "1"},
                                         {"Submit", "0"}}) {
    holder.AddProperty(key, ptInteger, defaultText);
  }
}
