// The one exception type raised by the effect readers and the strict number conversions they
// share; the effect loaders catch it and log its text. Nothing here owns anything.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string_view>

class EZanFXError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Strict conversions: blanks around the number are allowed, anything else that is not a
// number raises EZanFXError.
double StrictStrToFloat(std::string_view text);
int32_t StrictStrToInt(std::string_view text);

// A component count read from a file: anything but 1, 2 or 3 would index past the three
// floats of a vector, so it raises "[" + where + "]: Invalid "Dim" value "text"".
uint8_t StrictStrToDim(std::string_view text, std::string_view where);

// Per-component loops use this, so even a count set in code never reaches past Z.
inline int32_t UsedComponents(uint8_t dim) { return dim < 3 ? dim : 3; }
