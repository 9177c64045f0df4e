// Small 8-bit string routines shared by every unit: trimming as the system trims (every
// character up to the blank, control characters included), ASCII case, replacement and
// splitting into lines.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

std::string_view Trim(std::string_view text);
std::string_view TrimLeft(std::string_view text);
std::string_view TrimRight(std::string_view text);

std::string UpperCase(std::string_view text);  // ASCII letters only
std::string LowerCase(std::string_view text);  // ASCII letters only
// ASCII letters only; inline because name lookups lower every character they hash.
inline char LowerCaseChar(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }
bool SameText(std::string_view a, std::string_view b);  // equal ignoring ASCII case
// Hash and equality of a name table that matches as SameText does; both take string views, so a
// lookup builds no key.
struct SameTextHash {
  using is_transparent = void;
  size_t operator()(std::string_view text) const;
};
struct SameTextEqual {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const { return SameText(a, b); }
};

// Every occurrence of from, left to right, without rescanning replaced text.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

// The lines of a text as a string list reads them: CR LF, CR or LF ends a line, and a final
// line end adds no empty line.
std::vector<std::string> SplitLines(std::string_view text);
