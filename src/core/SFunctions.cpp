#include "core/SFunctions.h"

#include <algorithm>
#include <utility>

#include "core/Numbers.h"
#include "core/TextConv.h"

namespace {

size_t ClampIndex(int32_t index) { return index < 0 ? 0 : static_cast<size_t>(index); }

// Shared by the Delete routines: elements after index move down, the last one goes.
template <typename T>
void DeleteElement(std::vector<T>& values, int32_t index) {
  if (values.empty()) return;
  const size_t at = std::min(ClampIndex(index), values.size() - 1);
  values.erase(values.begin() + static_cast<std::ptrdiff_t>(at));
}

bool IsWordSeparator(char c) { return c == ' ' || c == '\t'; }

int32_t DigitValue(char c, bool hex) {
  if (hex) return HexDigitValue(c);
  return c >= '0' && c <= '9' ? c - '0' : -1;
}

// Position of the hexadecimal digits after the prefix at i, or i when there is no prefix.
size_t SkipHexPrefix(std::string_view s, size_t i, bool& hex) {
  hex = true;
  if (i < s.size() && (s[i] == '$' || s[i] == 'x' || s[i] == 'X')) return i + 1;
  if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) return i + 2;
  hex = false;
  return i;
}

TValResult ValFailure(uint32_t magnitude, size_t position) {
  return {static_cast<int32_t>(magnitude), static_cast<int32_t>(position + 1)};
}

// The word that starts at or after i (empty when none is left); i moves past it.
std::string_view NextWord(std::string_view s, size_t& i) {
  while (i < s.size() && IsWordSeparator(s[i])) ++i;
  const size_t start = i;
  while (i < s.size() && !IsWordSeparator(s[i])) ++i;
  return s.substr(start, i - start);
}

// Calls take(word) for word 1, 2, ... as a caller asking GetWord for each in turn would see
// them: a word that is itself the end marker ends the list there.
template <typename Take>
void ForEachWord(std::string_view s, Take take) {
  size_t i = 0;
  for (std::string_view word = NextWord(s, i); !word.empty() && word != WordEnd; word = NextWord(s, i)) take(word);
}

}  // namespace

void AddInteger(TIntegers& values, int32_t value) { values.push_back(value); }

void AddCardinal(TCardinals& values, uint32_t value) { values.push_back(value); }

void AddPoint(TPoints& points, TPoint p) { points.push_back(p); }

void InsertInteger(TIntegers& values, int32_t value, int32_t index) {
  const size_t at = std::min(ClampIndex(index), values.size());
  values.insert(values.begin() + static_cast<std::ptrdiff_t>(at), value);
}

void DeleteInteger(int32_t index, TIntegers& values) { DeleteElement(values, index); }

void DeleteCardinal(int32_t index, TCardinals& values) { DeleteElement(values, index); }

void DeletePoint(TPoints& points, int32_t index) { DeleteElement(points, index); }

bool IntegersContain(int32_t value, const TIntegers& values) {
  return std::find(values.begin(), values.end(), value) != values.end();
}

int32_t IndexOfInteger(const TIntegers& values, int32_t value) {
  const auto it = std::find(values.begin(), values.end(), value);
  return it == values.end() ? -1 : static_cast<int32_t>(it - values.begin());
}

bool PointsContain(TPoint p, const TPoints& points) {
  return std::find(points.begin(), points.end(), p) != points.end();
}

void SortIntegers(TIntegers& values, bool ascending, TIntegers& paired, bool movePaired) {
  const size_t count = values.size();
  for (size_t i = 0; i + 1 < count; ++i) {
    for (size_t j = i + 1; j < count; ++j) {
      const bool outOfOrder = ascending ? values[j] < values[i] : values[i] < values[j];
      if (!outOfOrder) continue;
      std::swap(values[i], values[j]);
      // A paired array shorter than values would be written past its end otherwise.
      if (movePaired && j < paired.size()) std::swap(paired[i], paired[j]);
    }
  }
}

std::string GetWord(std::string_view s, int32_t n) {
  size_t i = 0;
  for (int32_t found = 1;; ++found) {
    const std::string_view word = NextWord(s, i);
    if (word.empty()) return std::string(WordEnd);
    if (found == n) return std::string(word);
  }
}

int32_t WordCount(std::string_view s) {
  int32_t count = 0;
  ForEachWord(s, [&count](std::string_view) { ++count; });
  return count;
}

TIntegers StrToIntegers(std::string_view s) {
  TIntegers values;
  ForEachWord(s, [&values](std::string_view word) { values.push_back(ValToInt(word)); });
  return values;
}

TValResult ValToIntChecked(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  bool hex = false;
  i = SkipHexPrefix(s, i, hex);
  if (i == s.size()) return ValFailure(0, i);
  // The magnitude may reach 2^31 for a negative decimal and 2^32 - 1 for hexadecimal,
  // which wraps into the negative integers as a 32-bit pattern.
  const uint64_t limit = hex ? 0xFFFFFFFFu : (negative ? 0x80000000u : 0x7FFFFFFFu);
  uint64_t magnitude = 0;
  for (; i < s.size(); ++i) {
    const int32_t digit = DigitValue(s[i], hex);
    const uint64_t next = magnitude * (hex ? 16 : 10) + static_cast<uint64_t>(digit);
    if (digit < 0 || next > limit) return ValFailure(static_cast<uint32_t>(magnitude), i);
    magnitude = next;
  }
  const uint32_t bits = static_cast<uint32_t>(magnitude);
  return {static_cast<int32_t>(negative ? 0u - bits : bits), 0};
}

int32_t ValToInt(std::string_view s) { return ValToIntChecked(s).Value; }

std::string BoolToText(bool b) { return b ? "True" : "False"; }

std::string ExtractAttributeValue(std::string_view text, std::string_view name) {
  const std::string key = std::string(name) + "=\"";
  const size_t start = text.find(key);
  if (start == std::string_view::npos) return {};
  const size_t valueStart = start + key.size();
  const size_t end = text.find('"', valueStart);
  if (end == std::string_view::npos) return {};
  return std::string(text.substr(valueStart, end - valueStart));
}

TPoint StrToPoint(std::string_view s) {
  const size_t comma = s.find(',');
  if (comma == std::string_view::npos) return {0, ValToInt(s)};
  return {ValToInt(s.substr(0, comma)), ValToInt(s.substr(comma + 1))};
}

TRect StrToRect(std::string_view s) {
  const auto takeField = [&s]() {
    const size_t comma = s.find(',');
    if (comma == std::string_view::npos) return 0;
    const int32_t value = ValToInt(s.substr(0, comma));
    s.remove_prefix(comma + 1);
    return value;
  };
  TRect r;
  r.Left = takeField();
  r.Top = takeField();
  r.Right = takeField();
  r.Bottom = ValToInt(s);
  return r;
}

TPoints StrToPoints(std::string_view s) {
  TPoints points;
  if (s.find('(') == std::string_view::npos || s.find(')') == std::string_view::npos) return points;
  while (true) {
    const size_t open = s.find('(');
    const size_t close = s.find(')');
    // Without a ")" nothing could be removed any more and the loop would never end.
    if (open == std::string_view::npos || close == std::string_view::npos) break;
    // A ")" before the "(" gives an empty text, read as (0, 0): the pair keeps its place in the
    // list, so the points after it keep their indices.
    const std::string_view inner = close > open ? s.substr(open + 1, close - open - 1) : std::string_view();
    points.push_back(StrToPoint(inner));
    s.remove_prefix(close + 1);
  }
  return points;
}

std::u16string DecodeCharRefs(std::string_view s) {
  constexpr size_t referenceLength = 7;  // "&#", four characters, one skipped
  std::u16string result;
  size_t plainStart = 0;
  size_t i = 0;
  while (i < s.size()) {
    if (s[i] == '&' && i + 1 < s.size() && s[i + 1] == '#' && s.size() - i >= referenceLength) {
      result += Cp1251ToUtf16(s.substr(plainStart, i - plainStart));
      result += static_cast<char16_t>(ValToInt(s.substr(i + 2, 4)));
      i += referenceLength;
      plainStart = i;
    } else {
      ++i;
    }
  }
  result += Cp1251ToUtf16(s.substr(plainStart));
  return result;
}
