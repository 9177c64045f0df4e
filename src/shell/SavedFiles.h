// The names of the files the game writes into the preference folder, for every unit that reads,
// writes or tidies them.
#pragma once

namespace saved_files {

// Read and written back under the spelling they are found by, in any letter case.
constexpr const char* Options = "options.cfg";
constexpr const char* Players = "Players.dat";
constexpr const char* HighScores = "HighScores.dat";
// Written on request from what the game holds, under these names exactly.
constexpr const char* SurfacesListing = "CurrentSurfaces.log";
constexpr const char* SoundsListing = "CurrentMusicAndSounds.log";
// + a language code + ".xml": a translation server's reply, written as it came.
constexpr const char* TranslationPrefix = "Tr_from_";
// The folder of the news items and their cached pictures.
constexpr const char* NewsFolder = "NEWs";

}  // namespace saved_files
