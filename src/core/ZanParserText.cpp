#include <algorithm>

#include "core/Numbers.h"
#include "core/TextUtils.h"
#include "core/ZanParser.h"

int32_t PosEx(std::string_view subStr, std::string_view s, int32_t offset) {
  if (subStr.empty() || s.empty() || offset < 1) return 0;
  if (subStr.size() > s.size() || static_cast<size_t>(offset) > s.size() - subStr.size() + 1) return 0;
  const size_t hit = s.find(subStr, static_cast<size_t>(offset) - 1);
  return hit == std::string_view::npos ? 0 : static_cast<int32_t>(hit + 1);
}

std::string GetStrBetween(std::string_view s, std::string_view openDelim, std::string_view closeDelim,
                          int32_t offset) {
  const int32_t open = PosEx(openDelim, s, offset);
  if (open == 0) return {};
  const int32_t close = PosEx(closeDelim, s, open + 1);
  // The closing delimiter may overlap the opening one; nothing lies between them then.
  const int32_t first = open + static_cast<int32_t>(openDelim.size());
  if (close == 0 || close <= first) return {};
  return std::string(s.substr(static_cast<size_t>(first) - 1, static_cast<size_t>(close - first)));
}

std::string LineBreaksToSpaces(std::string_view s) {
  if (s.find_first_of("\r\t") == std::string_view::npos) return std::string(s);
  return ReplaceAll(ReplaceAll(s, "\r\n", " "), "\t", " ");
}

namespace {

// One left-to-right replacement pass in place: every entity is longer than its character,
// so the text only shrinks and nothing is allocated.
void ReplaceInPlace(std::string& s, size_t from, std::string_view entity, char c) {
  size_t hit = s.find(entity, from);
  if (hit == std::string::npos) return;
  size_t out = hit;
  while (hit != std::string::npos) {
    s[out++] = c;
    const size_t next = hit + entity.size();
    hit = s.find(entity, next);
    const size_t end = hit == std::string::npos ? s.size() : hit;
    // The kept piece moves left, so a forward copy is safe.
    std::copy(s.begin() + static_cast<std::ptrdiff_t>(next), s.begin() + static_cast<std::ptrdiff_t>(end),
              s.begin() + static_cast<std::ptrdiff_t>(out));
    out += end - next;
  }
  s.resize(out);
}

}  // namespace

void DecodeEntitiesInPlace(std::string& s, size_t from) {
  if (s.find('&', from) == std::string::npos) return;
  // The passes run one after another, as the stored documents were written for:
  // "&amp;quot;" becomes a double quote.
  ReplaceInPlace(s, from, "&lt;", '<');
  ReplaceInPlace(s, from, "&gt;", '>');
  ReplaceInPlace(s, from, "&amp;", '&');
  ReplaceInPlace(s, from, "&apos;", '\'');
  ReplaceInPlace(s, from, "&quot;", '"');
}

std::string DecodeEntities(std::string_view s) {
  std::string result(s);
  DecodeEntitiesInPlace(result, 0);
  return result;
}

std::string EncodeEntities(std::string_view s) {
  if (s.find_first_of("&<>'\"") == std::string_view::npos) return std::string(s);
  std::string result = ReplaceAll(s, "&", "&amp;");
  result = ReplaceAll(result, "<", "&lt;");
  result = ReplaceAll(result, ">", "&gt;");
  result = ReplaceAll(result, "'", "&apos;");
  return ReplaceAll(result, "\"", "&quot;");
}

double TextToFloat(std::string_view s) { return ParseFloatOr(s, 0.0); }
