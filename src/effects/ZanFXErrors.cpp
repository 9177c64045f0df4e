/*
 * Strict text-to-number conversions that trim the text, parse it and throw EZanFXError quoting the
 * untrimmed text when parsing fails.
 */
#include "effects/ZanFXErrors.h"

#include "core/Numbers.h"
#include "core/TextUtils.h"

namespace {

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

}  // namespace

double StrictStrToFloat(std::string_view text) {
  const auto value = ParseFloat(Trim(text));
  if (!value) throw EZanFXError(Quoted(text) + " is not a valid number");
  return *value;
}

int32_t StrictStrToInt(std::string_view text) {
  const auto value = ParseInt32(Trim(text));
  if (!value) throw EZanFXError(Quoted(text) + " is not a valid integer");
  return *value;
}

uint8_t StrictStrToDim(std::string_view text, std::string_view where) {
  const auto value = ParseInt32(Trim(text));
  // A parse failure and a value outside 1 to 3 give the same message.
  if (!value || *value < 1 || *value > 3) {
    throw EZanFXError("[" + std::string(where) + "]: Invalid \"Dim\" value " + Quoted(text));
  }
  return static_cast<uint8_t>(*value);
}
