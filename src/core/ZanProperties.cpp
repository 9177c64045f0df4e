/*
 * Converts settings values between the text a settings file stores and the typed fields of six
 * property kinds. Scalar kinds read the whole text with a checked converter; on failure they log
 * it and keep the old value. Number arrays cut the text at blanks and keep each piece that
 * converts. String arrays split and join by lines. Writing puts a separator after every element,
 * and on reading a trailing blank yields no extra piece. CreateZanProperty maps a type code to its
 * kind, and PropertyTypeFromName maps a template type name to that code by its position.
 */
#include "core/ZanProperties.h"

#include <array>

#include "core/Numbers.h"
#include "core/TextUtils.h"
#include "core/ZanLogEngine.h"

namespace {

// Ordered by type code: a name's position here is the TZanPropertyType value it stands for, which
// PropertyTypeFromName relies on.
constexpr std::array<std::string_view, 6> TypeNames = {
    "INTEGER", "FLOAT", "STRING", "INTEGER_ARRAY", "FLOAT_ARRAY", "STRING_ARRAY",
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

size_t SkipDigits(std::string_view s, size_t i) {
  while (i < s.size() && IsDigit(s[i])) ++i;
  return i;
}

// Has the Code and Value members that StoreConverted, ReadNumberPieces and EveryPieceConverts
// read, so those templates take this result as they take the integer checker's.
struct TFloatResult {
  double Value = 0;
  int32_t Code = 0;  // as for integers: 0, or the 1-based position of the first bad character
};

// Reals as the system's number reader takes them: leading blanks, sign, digits with an
// optional "." part, optional exponent; "." is the only separator.
TFloatResult ValToFloatChecked(std::string_view s) {
  // Code is one past the index where reading stopped: "1.5x" stops on 'x' at index 3 and gives 4,
  // "." has no digit and gives 2, "1e" has no exponent digit and gives 3. "  -1.5e3" passes from
  // index 2 and converts to -1500.
  size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  // Only the leading blanks are dropped from the text ParseFloat gets; the sign stays in it.
  const size_t start = i;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  size_t digitsEnd = SkipDigits(s, i);
  bool hasDigits = digitsEnd > i;
  i = digitsEnd;
  if (i < s.size() && s[i] == '.') {
    digitsEnd = SkipDigits(s, i + 1);
    // A '.' with digits on either side counts, so both "5." and ".5" pass this check.
    hasDigits = hasDigits || digitsEnd > i + 1;
    i = digitsEnd;
  }
  if (!hasDigits) return {0, static_cast<int32_t>(i + 1)};
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    const size_t exponentEnd = SkipDigits(s, j);
    if (exponentEnd == j) return {0, static_cast<int32_t>(j + 1)};
    i = exponentEnd;
  }
  // Anything left after the number fails, blanks included: "2 " gives Code 2.
  if (i < s.size()) return {0, static_cast<int32_t>(i + 1)};
  const auto value = ParseFloat(s.substr(start));
  if (!value) return {0, static_cast<int32_t>(s.size() + 1)};  // beyond the range of a double
  return {*value, 0};
}

// Fixed-point text, with 6 passed to FormatFixed; scalar and array floats are both written this
// way.
std::string FloatText(double value) { return FormatFixed(value, 6); }

template <typename T, typename Format>
std::string JoinElements(const std::vector<T>& values, Format format, std::string_view after) {
  // The separator follows every element, the last one included: {1, 2} with " " gives "1 2 ", and
  // an empty array gives an empty text.
  std::string text;
  for (const T& value : values) text.append(format(value)).append(after);
  return text;
}

// A text that does not convert is logged and leaves the stored value as it was.
template <typename Result, typename T>
void StoreConverted(const Result& result, T& into, const std::string& error) {
  if (result.Code != 0) {
    LogEngine().AddError(error);
    return;
  }
  // The target is written only on success, so a failed SetDefaultValueByString leaves Default as
  // it was (zero for a fresh number property).
  into = result.Value;
}

// The text is cut at every blank, with one blank added at its end unless it has one; each
// piece that converts is kept, each that does not is logged with its Code and skipped.
template <typename Body>
void ForEachPiece(const std::string& text, Body body) {
  // "1 2 " gives the pieces "1" and "2" and no empty third piece, because the loop stops when
  // nothing is left. "1  2" gives an empty piece between the two blanks, which ValToFloatChecked
  // rejects with Code 1.
  std::string_view rest = text;
  while (!rest.empty()) {
    const size_t blank = rest.find(' ');
    body(rest.substr(0, blank));
    rest.remove_prefix(blank == std::string_view::npos ? rest.size() : blank + 1);
  }
}

template <typename T, typename Convert>
void ReadNumberPieces(const std::string& text, std::vector<T>& into, Convert convert, const std::string& errorPrefix) {
  // Cleared first, so the array ends up holding only the pieces that converted. For floats, "1 x
  // 3" gives {1, 3} and logs one error, with Code=1. An empty text leaves the array empty.
  into.clear();
  ForEachPiece(text, [&](std::string_view piece) {
    const auto result = convert(piece);
    if (result.Code == 0) {
      into.push_back(result.Value);
    } else {
      LogEngine().AddError(errorPrefix + " Code=" + IntToStr(result.Code));
    }
  });
}

template <typename Convert>
bool EveryPieceConverts(const std::string& text, Convert convert) {
  // An empty text has no pieces and so passes. Once one piece fails, && skips converting the
  // pieces after it.
  bool all = true;
  ForEachPiece(text, [&](std::string_view piece) { all = all && convert(piece).Code == 0; });
  return all;
}

// A negative index fails before the cast, so -1 never wraps to a huge size_t.
bool InRange(int32_t index, size_t size) { return index >= 0 && static_cast<size_t>(index) < size; }

// A bad index still removes the last element, after the warning.
template <typename T>
void DeleteElement(std::vector<T>& values, int32_t index, const std::string& warning, const std::string& error) {
  // {4, 5, 6} with index 7 warns and leaves {4, 5}. On an empty array it warns, then logs the
  // error and removes nothing.
  if (InRange(index, values.size())) {
    values.erase(values.begin() + index);
    return;
  }
  LogEngine().AddWarning(warning);
  if (values.empty()) {
    LogEngine().AddError(error);
    return;
  }
  values.pop_back();
}

std::string InParens(int32_t index) { return " (" + IntToStr(index) + ")"; }

}  // namespace

// The match is exact and case-sensitive: "integer" gives -1.
int32_t PropertyTypeFromName(std::string_view typeName) {
  for (size_t i = 0; i < TypeNames.size(); ++i) {
    if (TypeNames[i] == typeName) return static_cast<int32_t>(i);
  }
  return -1;
}

// One static empty array serves every property that is not the matching array kind; the reference
// stays valid for the whole run of the program.
const TIntegers& TZanProperty::GetIntegerArray() const {
  static const TIntegers none;
  return none;
}

const TFloats& TZanProperty::GetFloatArray() const {
  static const TFloats none;
  return none;
}

const TStrings& TZanProperty::GetStringArray() const {
  static const TStrings none;
  return none;
}

// The case labels follow TZanPropertyType, so each code PropertyTypeFromName gives maps to a kind.
// Its -1, and any other value, give nullptr, which AddProperty reports.
std::unique_ptr<TZanProperty> CreateZanProperty(int32_t type, std::string name) {
  switch (type) {
    case ptInteger: return std::make_unique<TZanIntProperty>(std::move(name));
    case ptFloat: return std::make_unique<TZanFloatProperty>(std::move(name));
    case ptString: return std::make_unique<TZanStringProperty>(std::move(name));
    case ptIntegerArray: return std::make_unique<TZanIntArrayProperty>(std::move(name));
    case ptFloatArray: return std::make_unique<TZanFloatArrayProperty>(std::move(name));
    case ptStringArray: return std::make_unique<TZanStringArrayProperty>(std::move(name));
    default: return nullptr;
  }
}

bool TZanIntProperty::Reads(const std::string& text) const { return ValToIntChecked(text).Code == 0; }

void TZanIntProperty::SetValueByString(const std::string& text) {
  StoreConverted(ValToIntChecked(text), Value, "TZanIntProperty.SetValueByString " + text);
}

void TZanIntProperty::SetDefaultValueByString(const std::string& text) {
  StoreConverted(ValToIntChecked(text), Default, "TZanIntProperty.SetDefaultValueByString (" + text + ")");
}

std::string TZanIntProperty::GetValueAsString() const { return IntToStr(Value); }

std::string TZanIntProperty::GetDefaultValueAsString() const { return IntToStr(Default); }

// Reads uses the same checker as SetValueByString, so true here means the set will store the
// value.
bool TZanFloatProperty::Reads(const std::string& text) const { return ValToFloatChecked(text).Code == 0; }

void TZanFloatProperty::SetValueByString(const std::string& text) {
  StoreConverted(ValToFloatChecked(text), Value, "TZanFloatProperty.SetValueByString (" + text + ")");
}

void TZanFloatProperty::SetDefaultValueByString(const std::string& text) {
  StoreConverted(ValToFloatChecked(text), Default, "TZanFloatProperty.SetDefaultValueByString (" + text + ")");
}

std::string TZanFloatProperty::GetValueAsString() const { return FloatText(Value); }

std::string TZanFloatProperty::GetDefaultValueAsString() const { return FloatText(Default); }

bool TZanIntArrayProperty::Reads(const std::string& text) const { return EveryPieceConverts(text, ValToIntChecked); }

// An empty text clears the integer array. The float array setters instead ignore an empty text
// with a warning.
void TZanIntArrayProperty::SetValueByString(const std::string& text) {
  ReadNumberPieces(text, Values, ValToIntChecked, "TZanIntArrayProperty.SetValueByString (" + text + ")");
}

void TZanIntArrayProperty::SetDefaultValueByString(const std::string& text) {
  ReadNumberPieces(text, Defaults, ValToIntChecked, "TZanIntArrayProperty.SetDefaultValueByString (" + text + ")");
}

std::string TZanIntArrayProperty::GetValueAsString() const { return JoinElements(Values, IntToStr, " "); }

std::string TZanIntArrayProperty::GetDefaultValueAsString() const { return JoinElements(Defaults, IntToStr, " "); }

// An index outside the array only warns; the array never grows here, since growing is
// AddElementToArray's work.
void TZanIntArrayProperty::SetInteger(int32_t value, int32_t index) {
  if (!InRange(index, Values.size())) {
    LogEngine().AddWarning("TZanIntArrayProperty.SetInteger (" + IntToStr(value) + ", " + IntToStr(index) +
                           ") Incorrect Index");
    return;
  }
  Values[static_cast<size_t>(index)] = value;
}

int32_t TZanIntArrayProperty::GetInteger(int32_t index) const {
  if (!InRange(index, Values.size())) {
    LogEngine().AddWarning("TZanIntArrayProperty.GetInteger" + InParens(index));
    return 0;
  }
  return Values[static_cast<size_t>(index)];
}

// The integer kind warns with " Incorrect index" added and logs the bare prefix as the error; the
// float and string kinds use one text for both.
void TZanIntArrayProperty::DeleteElementFromArray(int32_t index) {
  const std::string prefix = "TZanIntArrayProperty.DeleteElementFromArray" + InParens(index);
  DeleteElement(Values, index, prefix + " Incorrect index", prefix);
}

// An empty text keeps the elements there were, as the empty array's own text form: the one way
// an empty array is saved, so it reads.
bool TZanFloatArrayProperty::Reads(const std::string& text) const {
  return EveryPieceConverts(text, ValToFloatChecked);
}

void TZanFloatArrayProperty::SetValueByString(const std::string& text) {
  if (text.empty()) {
    LogEngine().AddWarning("TZanFloatArrayProperty.SetValueByString StringValue=''");
    return;
  }
  ReadNumberPieces(text, Values, ValToFloatChecked, "TZanFloatArrayProperty.SetValueByString (" + text + ")");
}

void TZanFloatArrayProperty::SetDefaultValueByString(const std::string& text) {
  // The same holds for Defaults: an empty template default leaves the default array as it was,
  // empty for a fresh property.
  if (text.empty()) {
    LogEngine().AddWarning("TZanFloatArrayProperty.SetDefaultValueByString StringValue=''");
    return;
  }
  ReadNumberPieces(text, Defaults, ValToFloatChecked,
                   "TZanFloatArrayProperty.SetDefaultValueByString (" + text + ")");
}

std::string TZanFloatArrayProperty::GetValueAsString() const { return JoinElements(Values, FloatText, " "); }

std::string TZanFloatArrayProperty::GetDefaultValueAsString() const { return JoinElements(Defaults, FloatText, " "); }

void TZanFloatArrayProperty::SetFloat(double value, int32_t index) {
  if (!InRange(index, Values.size())) {
    LogEngine().AddWarning("TZanFloatArrayProperty.SetFloat Index Error " + FloatToStr(value) + ", " +
                           IntToStr(index));
    return;
  }
  Values[static_cast<size_t>(index)] = value;
}

double TZanFloatArrayProperty::GetFloat(int32_t index) const {
  if (!InRange(index, Values.size())) {
    LogEngine().AddWarning("TZanFloatArrayProperty.GetFloat Index Error )" + IntToStr(index) + ")");
    return 0.0;
  }
  return Values[static_cast<size_t>(index)];
}

void TZanFloatArrayProperty::DeleteElementFromArray(int32_t index) {
  const std::string message = "TZanFloatArrayProperty.DeleteElementFromArray" + InParens(index);
  DeleteElement(Values, index, message, message);
}

// Elements come from SplitLines; GetValueAsString joins them back with CRLF after each one.
void TZanStringArrayProperty::SetValueByString(const std::string& text) { Values = SplitLines(text); }

void TZanStringArrayProperty::SetDefaultValueByString(const std::string& text) { Defaults = SplitLines(text); }

// Every element, the last included, is followed by CRLF, as TemplateDefault and ValueText in the
// holder also build their texts.
std::string TZanStringArrayProperty::GetValueAsString() const {
  return JoinElements(Values, [](const std::string& s) { return s; }, "\r\n");
}

std::string TZanStringArrayProperty::GetDefaultValueAsString() const {
  return JoinElements(Defaults, [](const std::string& s) { return s; }, "\r\n");
}

// Unlike the silent base class, an index outside the array warns here and changes nothing.
void TZanStringArrayProperty::SetString(const std::string& value, int32_t index) {
  if (!InRange(index, Values.size())) {
    LogEngine().AddWarning("TZanStringArrayProperty.SetString (" + value + ", " + IntToStr(index) + ")");
    return;
  }
  Values[static_cast<size_t>(index)] = value;
}

// An index outside the array gives an empty text after a warning.
std::string TZanStringArrayProperty::GetString(int32_t index) const {
  if (!InRange(index, Values.size())) {
    LogEngine().AddWarning("TZanStringArrayProperty.GetString" + InParens(index));
    return {};
  }
  return Values[static_cast<size_t>(index)];
}

void TZanStringArrayProperty::DeleteElementFromArray(int32_t index) {
  const std::string message = "TZanStringArrayProperty.DeleteElementFromArray" + InParens(index);
  DeleteElement(Values, index, message, message);
}
