// What a player's name may hold, and when two names read alike. Every box that takes a name
// (the first player, New, Rename, the name a score is shared under) keeps to the one rule, and
// every test of a name against the players asks whether they read alike, so no two rows of the
// list read the same.
#pragma once

#include <string>
#include <string_view>

namespace player_names {

// Latin letters A to Z, the Russian letters А to Я with Ё, either case, the digits and the blank.
bool MayHold(char16_t c);

// A typed UTF-8 name as it is kept: what the rule refuses is left out, blanks at either end are
// dropped and a run of blanks inside becomes one. Empty when nothing of a name is left.
std::string Tidy(std::string_view typed);

// Names differing only in letter case (Latin and Cyrillic, Ё with ё), in blanks at either end or
// in how many blanks stand between words read alike. A name held before the rule is compared
// as it is, whatever it holds.
bool ReadAlike(std::string_view a, std::string_view b);

// Every code page byte, controls included, whose character the rule refuses: the name boxes
// forbid them, so typing, pasting and setting a box's text all keep to the rule. Characters the
// code page lacks stand as its "?", which is among them.
std::string RefusedCodePageBytes();

}  // namespace player_names
