#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "core/TextUtils.h"
#include "core/ZanLogEngine.h"
#include "core/ZanParser.h"
#include "effects/ZanFXPath.h"

namespace {

constexpr size_t NotFound = std::string_view::npos;

// Script numbers never raise: a text that is not a number reads as 0; a timing beyond the float
// range is held at its edge, which the duration clamps anyway.
float ScriptNumber(std::string_view text) {
  constexpr double Largest = std::numeric_limits<float>::max();
  return static_cast<float>(std::clamp(TextToFloat(text), -Largest, Largest));
}

// Far beyond any screen or angle, and small enough that the smoothing's handles and squared
// lengths stay finite floats.
constexpr double ShapeNumberLimit = 1e9;

// A point, angle or tension too large for the path's arithmetic would turn its values into
// infinities and NaNs: it reads as 0, like a text that is not a number, and is logged.
float ShapeNumber(std::string_view text) {
  const double value = TextToFloat(text);
  if (std::fabs(value) <= ShapeNumberLimit) return static_cast<float>(value);
  LogEngine().AddWarning("TZanPiecewiseFunc.SetScript: the number " + std::string(Trim(text)) +
                         " is too large for a path, read as 0");
  return 0;
}

// A leading "+" marks a speed, which is kept as a negative timing.
float ScriptTiming(std::string_view text) { return text.starts_with('+') ? -ScriptNumber(text) : ScriptNumber(text); }

// Keyword and trimmed rest, split at the first blank; false when there is no blank.
bool SplitAtBlank(std::string_view text, std::string_view& head, std::string_view& rest) {
  const size_t blank = text.find(' ');
  if (blank == NotFound) return false;
  head = text.substr(0, blank);
  rest = Trim(text.substr(blank + 1));
  return true;
}

// Up to three comma-separated numbers into the first components of v; fields after the
// third are ignored, as a vector has no room for them.
void ReadCoordinates(std::string_view text, TVector& v) {
  const auto fields = SplitString(text, ",", false);
  for (size_t i = 0; i < std::min<size_t>(fields.size(), 3); ++i) v[static_cast<int32_t>(i)] = ShapeNumber(fields[i]);
}

// "a,b" sets each of the two that is not empty; a lone value sets both.
void ReadPair(std::string_view text, float& first, float& second) {
  text = Trim(text);
  if (text.empty()) return;
  if (text.find(',') == NotFound) {
    first = second = ShapeNumber(text);
    return;
  }
  const auto fields = SplitString(text, ",", false);
  if (!Trim(fields[0]).empty()) first = ShapeNumber(fields[0]);
  if (!Trim(fields[1]).empty()) second = ShapeNumber(fields[1]);
}

void ReadSegment(std::string_view segment, TParserNode& node) {
  const std::string pointText = GetStrBetween(segment, "(", ")");
  const std::string_view point = Trim(pointText);
  if (!point.empty()) {
    TVector v;
    ReadCoordinates(point, v);
    node.X = v.X;
    node.Y = v.Y;
    node.Z = v.Z;
  }
  ReadPair(GetStrBetween(segment, "[", "]"), node.FirstAngle, node.SecondAngle);
  ReadPair(GetStrBetween(segment, "{", "}"), node.PosCorrectionFirst, node.PosCorrectionSecond);
  const std::string timingText = GetStrBetween(segment, "\"", "\"");
  const std::string_view timing = Trim(timingText);
  if (!timing.empty()) node.Timing = ScriptTiming(timing);
  if (segment.find("..") != NotFound) node.Interpolation = 1;
  else if (segment.find("--") != NotFound) node.Interpolation = 0;
}

}  // namespace

TParserNodes TZanPiecewiseFunc::ParseScript(std::string_view script) {
  const std::string text = LineBreaksToSpaces(script);
  TParserNodes nodes;
  size_t from = 0;
  for (;;) {
    const size_t semicolon = text.find(';', from);
    if (semicolon == NotFound) break;
    std::string_view keyword, rest;
    if (SplitAtBlank(Trim(std::string_view(text).substr(from, semicolon - from)), keyword, rest)) {
      if (SameText(keyword, "set")) ParseSet(rest);
      else if (SameText(keyword, "path")) ParsePath(rest, nodes);
      else if (SameText(keyword, "ending")) ParseEnding(rest);
    }
    if (semicolon + 2 >= text.size()) break;  // the next statement needs at least two characters
    from = semicolon + 1;
  }
  return nodes;
}

void TZanPiecewiseFunc::ParseSet(std::string_view rest) {
  if (SameText(rest, "bezier")) Settings.Interpolation = 1;
  if (SameText(rest, "linear")) Settings.Interpolation = 0;
  std::string_view name, value;
  if (!SplitAtBlank(rest, name, value) || value.empty()) return;
  if (SameText(name, "timing")) Settings.Timing = ScriptTiming(value);
  else if (SameText(name, "firstangle")) Settings.FirstAngle = ShapeNumber(value);
  else if (SameText(name, "secondangle")) Settings.SecondAngle = ShapeNumber(value);
  else if (SameText(name, "poscorrectionfirst")) Settings.PosCorrectionFirst = ShapeNumber(value);
  else if (SameText(name, "poscorrectionsecond")) Settings.PosCorrectionSecond = ShapeNumber(value);
}

void TZanPiecewiseFunc::ParsePath(std::string_view rest, TParserNodes& nodes) const {
  for (size_t open = rest.find('('); open != NotFound;) {
    const size_t next = rest.find('(', open + 1);
    TParserNode node = Settings;
    node.X = node.Y = node.Z = 0;
    ReadSegment(Trim(rest.substr(open, next == NotFound ? NotFound : next - open)), node);
    nodes.push_back(node);
    open = next;
  }
}

void TZanPiecewiseFunc::ParseEnding(std::string_view rest) {
  if (SameText(rest, "loop")) EndMode = EndLoop;
  if (SameText(rest, "reverse")) EndMode = EndReverse;
  std::string_view keyword, value;
  if (!SplitAtBlank(rest, keyword, value)) return;
  const std::string vector = GetStrBetween(value, "(", ")");
  if (vector.empty()) return;
  ReadCoordinates(vector, Ending);
  if (SameText(keyword, "reversestop")) EndMode = EndReverseStop;
  else if (SameText(keyword, "stop")) EndMode = EndStop;
}
