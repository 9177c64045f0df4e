// The game's states, the values of TGame.State and TGame.PrevState, by name: the one list that
// the game, the shell and the tests share. 23 and 24 are no state.
#pragma once

#include <cstdint>

namespace game_state {

inline constexpr uint8_t Title = 0;
inline constexpr uint8_t GamePlay = 1;
inline constexpr uint8_t Menu = 2;
inline constexpr uint8_t Lose = 3;
inline constexpr uint8_t Complete = 4;
inline constexpr uint8_t Map = 5;
inline constexpr uint8_t Dialog = 6;
inline constexpr uint8_t AfterDialog = 7;
inline constexpr uint8_t PlayDemo = 8;
inline constexpr uint8_t Instruction = 9;
inline constexpr uint8_t BeforeGame = 10;
inline constexpr uint8_t BeforeLevel = 11;
inline constexpr uint8_t Upgrade = 12;
inline constexpr uint8_t Edit = 13;
inline constexpr uint8_t Episode = 14;
inline constexpr uint8_t Tattoos = 15;
inline constexpr uint8_t History = 16;
inline constexpr uint8_t ChangeState = 17;
inline constexpr uint8_t Puzzle3 = 18;
inline constexpr uint8_t Bells = 19;
inline constexpr uint8_t Vip = 20;
inline constexpr uint8_t MenuBonus = 21;
inline constexpr uint8_t Splash = 22;
inline constexpr uint8_t MiniGame = 25;  // the hidden-object screens
inline constexpr uint8_t Puzzle2 = 26;   // the grid picture puzzle
inline constexpr uint8_t BrokenLift = 27;
inline constexpr uint8_t CardGame = 28;
inline constexpr uint8_t CardsField = 29;
inline constexpr uint8_t Lanterns = 30;
inline constexpr uint8_t Maneken = 31;
inline constexpr uint8_t Book = 32;
inline constexpr uint8_t Puzzle = 33;  // the card puzzle
inline constexpr uint8_t Butterfly = 34;
inline constexpr uint8_t Flashlight = 35;
inline constexpr uint8_t Notebook = 36;
inline constexpr uint8_t Picture = 37;  // the picture code lock
inline constexpr uint8_t Fly = 38;
inline constexpr uint8_t Freska = 39;

}  // namespace game_state
