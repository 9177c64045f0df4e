// TZanVariant: a value read by name (a published property, a setting), null when there is
// none. Callers convert it to the type they need with the Var* routines.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

// Integers of every width are int64_t; enumerations and Booleans read from properties come
// as their identifiers (std::string); wide strings stay UTF-16.
using TZanVariant = std::variant<std::monostate, int64_t, double, bool, std::string, std::u16string>;

inline bool VarIsNull(const TZanVariant& value) { return std::holds_alternative<std::monostate>(value); }

// Null gives ""; Booleans "True"/"False"; reals a text that reads back as the same double;
// wide strings are converted to the Windows-1251 code page.
std::string VarToStr(const TZanVariant& value);
// Numbers in range, and texts that are integers in decimal; fallback otherwise.
int32_t VarToInt32Or(const TZanVariant& value, int32_t fallback);
// Booleans, non-zero integers, and the texts "True"/"False" ignoring case; fallback otherwise.
bool VarToBoolOr(const TZanVariant& value, bool fallback);
// Numbers, and texts that are reals with "."; fallback otherwise.
double VarToFloatOr(const TZanVariant& value, double fallback);
