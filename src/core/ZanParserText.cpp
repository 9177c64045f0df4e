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

std::string DecodeEntities(std::string_view s) {
  if (s.find('&') == std::string_view::npos) return std::string(s);
  std::string result = ReplaceAll(s, "&lt;", "<");
  result = ReplaceAll(result, "&gt;", ">");
  result = ReplaceAll(result, "&amp;", "&");
  result = ReplaceAll(result, "&apos;", "'");
  return ReplaceAll(result, "&quot;", "\"");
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
