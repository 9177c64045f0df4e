/*
 * Trimming returns sub-views of the input, so the result borrows its storage and must not outlive
 * it. The case routines copy the text and map only ASCII letters. SameText and SameTextHash both
 * fold bytes through LowerCaseChar, so names that are equal under SameText also hash alike.
 */
#include "core/TextUtils.h"

#include <cstdint>

namespace {
// The cast keeps bytes 0x80 and above, such as Windows-1251 letters, from counting as trimmable
// where char is signed.
bool IsTrimmed(char c) { return static_cast<unsigned char>(c) <= ' '; }
// Subtracting 32 maps 'a'..'z' onto 'A'..'Z'; every other byte passes unchanged.
char ToUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }
}  // namespace

std::string_view TrimLeft(std::string_view text) {
  size_t start = 0;
  while (start < text.size() && IsTrimmed(text[start])) ++start;
  return text.substr(start);
}

std::string_view TrimRight(std::string_view text) {
  size_t end = text.size();
  while (end > 0 && IsTrimmed(text[end - 1])) --end;
  return text.substr(0, end);
}

// All-blank or empty text gives an empty view.
std::string_view Trim(std::string_view text) { return TrimRight(TrimLeft(text)); }

std::string UpperCase(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = ToUpper(c);
  return result;
}

std::string LowerCase(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = LowerCaseChar(c);
  return result;
}

bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (LowerCaseChar(a[i]) != LowerCaseChar(b[i])) return false;
  }
  return true;
}

size_t SameTextHash::operator()(std::string_view text) const {
  size_t hash = 14695981039346656037ull;  // FNV-1a over the ASCII-lowered bytes
  // Lowering each byte before mixing makes "Name" and "NAME" hash alike, which the SameTextEqual
  // pairing requires.
  for (const char c : text) hash = (hash ^ static_cast<uint8_t>(LowerCaseChar(c))) * 1099511628211ull;
  return hash;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  // An empty from would match at every position without advancing, so the text is returned as a
  // copy.
  if (from.empty()) return std::string(text);
  std::string result;
  result.reserve(text.size());
  size_t pos = 0;
  // Each search resumes after the last match. For example, "aaa" with from "aa" and to "b" matches
  // at 0, resumes at 2 and gives "ba".
  for (size_t hit = text.find(from); hit != std::string_view::npos; hit = text.find(from, pos)) {
    result.append(text, pos, hit - pos);
    result.append(to);
    pos = hit + from.size();
  }
  result.append(text, pos);
  return result;
}

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      lines.emplace_back(text.substr(start));
      break;
    }
    lines.emplace_back(text.substr(start, end - start));
    // CR directly followed by LF is one line end. So "a\r\nb\n" gives "a" and "b", and "a\n\nb"
    // gives "a", "" and "b". The loop stops once start reaches the end, so empty text gives no
    // lines.
    const bool pair = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
    start = end + (pair ? 2 : 1);
  }
  return lines;
}
