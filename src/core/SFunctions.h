// The dynamic-array types the game records use and plain stateless routines on them: array
// editing, word splitting and number reading, point and rectangle tests, polygon routines.
// The polygon routines draw from the one process-wide generator (core/Random.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/Geometry.h"

using TIntegers = std::vector<int32_t>;
using TCardinals = std::vector<uint32_t>;
using TFloats = std::vector<double>;
using TStrings = std::vector<std::string>;  // 8-bit texts

// Array editing. Indexes count from 0; a negative index counts as 0.
void AddInteger(TIntegers& values, int32_t value);
void AddCardinal(TCardinals& values, uint32_t value);
void AddPoint(TPoints& points, TPoint p);
// Appends when index is beyond the last element.
void InsertInteger(TIntegers& values, int32_t value, int32_t index);
// An index at or beyond the last element removes the last element; an empty array stays.
void DeleteInteger(int32_t index, TIntegers& values);
void DeleteCardinal(int32_t index, TCardinals& values);
void DeletePoint(TPoints& points, int32_t index);
bool IntegersContain(int32_t value, const TIntegers& values);
int32_t IndexOfInteger(const TIntegers& values, int32_t value);  // -1 when absent
bool PointsContain(TPoint p, const TPoints& points);
// Exchange sort (equal elements are never exchanged); with movePaired every exchange is
// repeated on paired at the same two positions, as far as paired reaches.
void SortIntegers(TIntegers& values, bool ascending, TIntegers& paired, bool movePaired);

// Word n (from 1) of s, words being runs of characters other than blank and TAB; the text
// WordEnd when s has fewer than n words.
inline constexpr std::string_view WordEnd = "%&";
std::string GetWord(std::string_view s, int32_t n);
int32_t WordCount(std::string_view s);
TIntegers StrToIntegers(std::string_view s);

// Reading an integer as the system's number reader does: leading blanks, an optional sign,
// decimal digits or hexadecimal ones after "$", "x", "X" or "0x". Code is 0 when the whole
// text is a number, otherwise the 1-based position of the first character that cannot
// continue it (one past the end when the text stops too early); Value is then the
// magnitude read up to there, without its sign.
struct TValResult {
  int32_t Value = 0;
  int32_t Code = 0;
};
TValResult ValToIntChecked(std::string_view s);
// Never fails: the value read up to the first bad character, 0 for an empty text.
int32_t ValToInt(std::string_view s);

std::string BoolToText(bool b);
// The text between Name="  and the next double quote; empty when either is missing.
std::string ExtractAttributeValue(std::string_view text, std::string_view name);
TPoint StrToPoint(std::string_view s);
TRect StrToRect(std::string_view s);
// Every "(x,y)" in order; stops at a "(" that no ")" follows, keeping the points read.
TPoints StrToPoints(std::string_view s);
// Turns "&#" plus four characters plus one skipped character into the character of that
// code; every other byte is a Windows-1251 character.
std::u16string DecodeCharRefs(std::string_view s);

// Rectangles here include all four edges.
bool PointInRect(const TRect& r, TPoint p);
bool RectsIntersect(const TRect& r1, const TRect& r2);
int32_t Distance(TPoint p1, TPoint p2);
double DistanceF(double x1, double y1, double x2, double y2);

// A polygon is its vertices in order. Containment tests the fan of triangles from vertex 0,
// edges included, which is exact for convex polygons.
bool PointInPolygon(const TPoints& polygon, TPoint p);
// A Monte Carlo estimate from 1000 random points of the bounding box.
int32_t PolygonArea(const TPoints& polygon);
// Up to count random points lying in the polygon and in r, whose coordinates are relative
// to the polygon's bounding box; gives up after count x 1000 draws.
void RandomPointsInPolygon(const TPoints& polygon, int32_t count, TPoints& points, TRect r);
TPoint PolygonCenter(const TPoints& points);  // (0, 0) for no points
