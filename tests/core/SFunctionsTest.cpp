/*
 * Checks the shared helpers for arrays, words, lenient number reading, attribute and coordinate
 * text, character references, and rectangle and polygon geometry. Polygon sampling draws from the
 * shared generator, so those cases run inside TRandSeedScope, which makes results repeatable and
 * restores the global seed afterwards.
 */
#include "core/SFunctions.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "core/Random.h"

TEST(SFunctions, EditsIntegerArrays) {
  TIntegers values = {1, 2, 3};
  // An index past the end appends.
  InsertInteger(values, 9, 1);
  EXPECT_EQ(values, (TIntegers{1, 9, 2, 3}));
  InsertInteger(values, 7, 10);
  EXPECT_EQ(values, (TIntegers{1, 9, 2, 3, 7}));
  DeleteInteger(1, values);
  EXPECT_EQ(values, (TIntegers{1, 2, 3, 7}));
  DeleteInteger(99, values);  // beyond the end: the last element goes
  EXPECT_EQ(values, (TIntegers{1, 2, 3}));
  EXPECT_EQ(IndexOfInteger(values, 3), 2);
  EXPECT_EQ(IndexOfInteger(values, 5), -1);
  EXPECT_TRUE(IntegersContain(2, values));

  TIntegers empty;
  DeleteInteger(0, empty);
  EXPECT_TRUE(empty.empty());
  TPoints points = {{1, 2}, {3, 4}};
  EXPECT_TRUE(PointsContain({3, 4}, points));
  EXPECT_FALSE(PointsContain({4, 3}, points));
  // DeletePoint takes the array first and the index second, unlike DeleteInteger.
  DeletePoint(points, 0);
  EXPECT_EQ(points, (TPoints{{3, 4}}));
  TCardinals cardinals = {5, 6};
  // The first argument is an index: 5 lies beyond the end, so the last element, 6, goes.
  DeleteCardinal(5, cardinals);
  EXPECT_EQ(cardinals, (TCardinals{5}));
}

TEST(SFunctions, SortMovesThePairedArrayWithEveryExchange) {
  TIntegers values = {3, 1, 2};
  TIntegers paired = {30, 10, 20};
  // The boolean after the keys picks ascending or descending order, as the false in the next case
  // shows.
  SortIntegers(values, true, paired, true);
  EXPECT_EQ(values, (TIntegers{1, 2, 3}));
  EXPECT_EQ(paired, (TIntegers{10, 20, 30}));

  // Equal keys are never exchanged, so their partners keep their order.
  values = {2, 5, 2, 5};
  paired = {1, 2, 3, 4};
  SortIntegers(values, false, paired, true);
  EXPECT_EQ(values, (TIntegers{5, 5, 2, 2}));
  EXPECT_EQ(paired, (TIntegers{2, 4, 3, 1}));

  values = {2, 1};
  paired = {7};  // too short: only what it holds may move, nothing is written past it
  SortIntegers(values, true, paired, true);
  EXPECT_EQ(values, (TIntegers{1, 2}));
  EXPECT_EQ(paired, (TIntegers{7}));
}

TEST(SFunctions, SplitsWordsAtBlanksAndTabs) {
  // Words are numbered from 1 and split at runs of blanks or tabs; asking past the last word, or
  // in empty text, gives the "%&" marker.
  const struct { const char* text; int32_t n; const char* word; } cases[] = {
      {"  a  b ", 1, "a"}, {"  a  b ", 2, "b"}, {"  a  b ", 3, "%&"}, {"x\ty", 2, "y"}, {"", 1, "%&"},
      {"one", 1, "one"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " #" + std::to_string(c.n));
    EXPECT_EQ(GetWord(c.text, c.n), c.word);
  }
  EXPECT_EQ(WordCount("  a  b "), 2);
  EXPECT_EQ(WordCount(""), 0);
  EXPECT_EQ(WordCount(" \t "), 0);
  // A word that is the end marker itself looks like the end to GetWord's callers.
  EXPECT_EQ(WordCount("a %& b"), 1);
  EXPECT_EQ(WordCount("%&"), 0);
  // Only the whole word "%&" is the marker, so "%&b" counts.
  EXPECT_EQ(WordCount("a %&b"), 2);
  // StrToIntegers stops at the marker, reads an unreadable word as 0 and accepts '$' hex.
  EXPECT_EQ(StrToIntegers("1 %& 3"), (TIntegers{1}));
  EXPECT_EQ(StrToIntegers("1 x 3"), (TIntegers{1, 0, 3}));
  EXPECT_EQ(StrToIntegers("\t-4  $10 "), (TIntegers{-4, 16}));
}

TEST(SFunctions, ReadsIntegersWithoutEverFailing) {
  // Code is 0 on success, otherwise the 1-based position where reading stopped, and Value keeps
  // the digits read so far without the sign: "-12a" gives 12 and 4. In "2147483648" the tenth
  // digit would overflow, leaving 214748364 and code 10; "$FFFFFFFF" wraps to -1, and the ninth
  // hex digit of "$100000000" stops at position 10.
  const struct { const char* text; int32_t value; int32_t code; } cases[] = {
      {"12a", 12, 3}, {"-12a", 12, 4}, {"-12", -12, 0}, {"$1F", 31, 0}, {"abc", 0, 1}, {"", 0, 1},
      {"  +7", 7, 0}, {"x1f", 31, 0}, {"X10", 16, 0}, {"0x10", 16, 0}, {"-$10", -16, 0}, {"0", 0, 0},
      {"-", 0, 2}, {"$", 0, 2}, {"12 ", 12, 3}, {"1.5", 1, 2},
      {"2147483647", 2147483647, 0}, {"-2147483648", INT32_MIN, 0}, {"2147483648", 214748364, 10},
      {"$FFFFFFFF", -1, 0}, {"$100000000", 268435456, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const TValResult result = ValToIntChecked(c.text);
    EXPECT_EQ(result.Value, c.value);
    EXPECT_EQ(result.Code, c.code);
    // ValToInt gives the same value and drops the code.
    EXPECT_EQ(ValToInt(c.text), c.value);
  }
}

TEST(SFunctions, ExtractsAttributeValues) {
  // The name matches case-sensitively, also as the end of a longer name, and the value must be
  // double-quoted and closed, else the result is empty.
  const struct { const char* text; const char* name; const char* value; } cases[] = {
      {R"(<a id="5" name="x">)", "name", "x"}, {R"(<a myname="y">)", "name", "y"},  // the end of a longer name
      {R"(<a Name="z">)", "name", ""}, {R"(<a name="open)", "name", ""}, {R"(<a name=x>)", "name", ""},
      {R"(<a name="" b="c">)", "name", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ExtractAttributeValue(c.text, c.name), c.value);
  }
  EXPECT_EQ(BoolToText(true), "True");
  EXPECT_EQ(BoolToText(false), "False");
}

TEST(SFunctions, ReadsPointsAndRectangles) {
  EXPECT_EQ(StrToPoint("3, -4"), (TPoint{3, -4}));
  // A single number goes to the second coordinate.
  EXPECT_EQ(StrToPoint("17"), (TPoint{0, 17}));
  EXPECT_EQ(StrToPoint("1,2,3"), (TPoint{1, 2}));  // "2,3" reads as far as the comma

  // Separators may carry blanks, and values past the fourth are ignored.
  const struct { const char* text; TRect rect; } rects[] = {
      {"1,2,3,4", {1, 2, 3, 4}},
      {"10, 20, 30, 40", {10, 20, 30, 40}},
      {"1,2", {1, 0, 0, 2}},  // the missing commas give 0 and leave the rest for Bottom
      {"", {0, 0, 0, 0}},
      {"1,2,3,4,5", {1, 2, 3, 4}},
  };
  for (const auto& c : rects) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(StrToRect(c.text), c.rect);
  }
}

TEST(SFunctions, ReadsPointListsAndStopsAtAnUnclosedBracket) {
  // Each pair needs "(" and ")"; text between pairs is skipped, and reading stops at the first
  // bracket left open.
  const struct { const char* text; TPoints points; } cases[] = {
      {"(1,2)(3,4)", {{1, 2}, {3, 4}}},
      {" (1,2) , (3,4) ", {{1, 2}, {3, 4}}},
      {"(1,2)(3,4", {{1, 2}}},  // this used to loop for ever
      {"(1,2", {}},
      {"1,2)", {}},
      {"", {}},
      {")(5,6)", {{0, 0}, {5, 6}}},  // a ")" first gives an empty pair
      {"(7,8)(", {{7, 8}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(StrToPoints(c.text), c.points);
  }
}

TEST(SFunctions, DecodesFourCharacterReferences) {
  // A reference takes a fixed seven characters from its "&" and becomes one UTF-16 unit; anything
  // else is copied.
  const struct { const char* text; std::u16string decoded; } cases[] = {
      {"A&#0066;", u"AB"},
      {"&#1055;x", u"\u041Fx"},  // a Cyrillic letter by code
      {"&#65;bcd", u"Ad"},       // three digits: the reference still takes seven characters
      {"&#0066", u"&#0066"},     // fewer than seven characters from the "&"
      {"a&b", u"a&b"},
      {"\xC0&#0067;", u"\u0410C"},  // plain bytes are Windows-1251
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(DecodeCharRefs(c.text), c.decoded);
  }
}

TEST(SFunctions, TestsRectanglesWithInclusiveEdges) {
  const TRect r = {10, 10, 20, 20};
  // Both edges count as inside, so corners such as (10, 20) and (20, 10) hit.
  EXPECT_TRUE(PointInRect(r, {10, 20}));
  EXPECT_TRUE(PointInRect(r, {20, 10}));
  EXPECT_FALSE(PointInRect(r, {21, 15}));

  // Rectangles that only touch count as meeting, since edges are inclusive; one unit of gap, as
  // from 10 to 11, keeps them apart.
  const struct { TRect a, b; bool meet; const char* why; } cases[] = {
      {{0, 0, 10, 10}, {5, 5, 15, 15}, true, "overlapping corners"},
      {{0, 0, 10, 10}, {10, 10, 20, 20}, true, "touching at one corner"},
      {{0, 0, 10, 10}, {11, 0, 20, 10}, false, "side by side"},
      {{0, 0, 100, 100}, {20, 20, 30, 30}, true, "one inside the other"},
      {{40, 0, 60, 100}, {0, 40, 100, 60}, true, "a cross"},
      {{0, 40, 100, 60}, {40, 0, 60, 100}, true, "a cross, swapped"},
      {{40, 0, 60, 700}, {0, 40, 100, 60}, false, "a cross reaching below the screen"},
      {{0, 50, 10, 60}, {20, 50, 30, 60}, false, "apart on one row"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(RectsIntersect(c.a, c.b), c.meet);
  }
}

TEST(SFunctions, MeasuresDistances) {
  EXPECT_EQ(Distance({0, 0}, {3, 4}), 5);
  EXPECT_EQ(Distance({0, 0}, {1, 1}), 1);   // 1.414
  EXPECT_EQ(Distance({0, 0}, {1, 2}), 2);   // 2.236
  EXPECT_EQ(Distance({-100000, 0}, {100000, 0}), 200000);  // squares beyond 32 bits
  EXPECT_EQ(Distance({INT32_MIN, INT32_MIN}, {INT32_MAX, INT32_MAX}), INT32_MAX);  // beyond 64 bits, clamped
  EXPECT_DOUBLE_EQ(DistanceF(1, 1, 4, 5), 5.0);
}

TEST(SFunctions, TestsPolygonsByTheirTriangleFan) {
  // Polygons are tested as a fan of triangles from the first vertex, edges included; fewer than
  // three vertices, or only flat triangles, contain no point.
  const TPoints square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  // Here the fan triangle (0,0),(5,5),(10,10) is flat; (8,5) misses the first triangle, which at x
  // = 8 spans only y 0 to 2, and the third, which needs y ≥ x, while (2,5) meets y ≥ x.
  const TPoints concave = {{0, 0}, {10, 0}, {5, 5}, {10, 10}, {0, 10}};
  const struct { TPoints polygon; TPoint p; bool inside; const char* why; } cases[] = {
      {square, {5, 5}, true, "centre, on the fan's diagonal"},
      {square, {0, 5}, true, "left edge"},
      {square, {10, 10}, true, "corner"},
      {square, {5, 0}, true, "top edge"},
      {square, {11, 5}, false, "outside"},
      {{{0, 0}, {10, 10}}, {0, 0}, false, "two points"},
      {{{0, 0}, {5, 5}, {10, 10}}, {5, 5}, false, "collinear"},
      {{{0, 0}, {0, 0}, {10, 10}}, {0, 0}, false, "repeated vertex"},
      {{{3, 0}, {3, 5}, {3, 9}}, {3, 4}, false, "all on one x"},
      {{{0, 0}, {0, 10}, {10, 0}}, {2, 2}, true, "first edge vertical"},
      {{{0, 0}, {0, 10}, {10, 0}}, {6, 6}, false, "first edge vertical, beyond the slant"},
      {concave, {8, 5}, false, "in the notch"},
      {concave, {2, 5}, true, "beside the notch"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(PointInPolygon(c.polygon, c.p), c.inside);
  }
}

TEST(SFunctions, EstimatesAreasFromTheSharedGenerator) {
  TRandSeedScope scope(2024);
  // Every offset drawn lies below the box's width and height, so a full box hits every time.
  EXPECT_EQ(PolygonArea({{100, 100}, {200, 100}, {200, 150}, {100, 150}}), 5000);
  const int32_t triangle = PolygonArea({{0, 0}, {200, 0}, {0, 200}});
  // The triangle is half of its 200 by 200 box, 20000, within the sampling error.
  EXPECT_NEAR(triangle, 20000, 2000);

  // A degenerate polygon still takes its 2000 draws, so later seeded draws stay in step.
  const uint32_t before = GetRandSeed();
  EXPECT_EQ(PolygonArea({{0, 0}, {1, 1}}), 0);
  const uint32_t after = GetRandSeed();
  SetRandSeed(before);
  // Each Random call moves the seed one step whatever its range, so 2000 calls of Random(1) replay
  // the degenerate call.
  for (int i = 0; i < 2000; ++i) Random(1);
  EXPECT_EQ(GetRandSeed(), after);
}

TEST(SFunctions, DrawsRandomPointsYOffsetFirst) {
  // The box spans x 100 to 300 and y 200 to 260; the rectangle {0, 0, 200, 60} makes each point
  // draw Random(60) for y, then Random(200) for x, added to the box's top-left corner.
  const TPoints box = {{100, 200}, {300, 200}, {300, 260}, {100, 260}};
  TRandSeedScope scope(99);
  const uint32_t seed = GetRandSeed();
  TPoints expected;
  for (int i = 0; i < 3; ++i) {
    const int32_t dy = Random(60);
    const int32_t dx = Random(200);
    expected.push_back({100 + dx, 200 + dy});
  }
  SetRandSeed(seed);
  TPoints points = {{1, 1}};  // emptied first
  RandomPointsInPolygon(box, 3, points, {0, 0, 200, 60});
  EXPECT_EQ(points, expected);

  // The rectangle is relative to the box: only its left half may receive points.
  RandomPointsInPolygon(box, 50, points, {0, 0, 99, 60});
  ASSERT_EQ(points.size(), 50u);
  // Random(99) keeps x offsets at 98 or less, so x stays at or below 198.
  for (const TPoint& p : points) EXPECT_LE(p.X, 199);

  // A rectangle wholly outside the box, or a count of 0, gives no points.
  RandomPointsInPolygon(box, 2, points, {500, 500, 600, 600});
  EXPECT_TRUE(points.empty());
  RandomPointsInPolygon(box, 0, points, {0, 0, 200, 60});
  EXPECT_TRUE(points.empty());
}

// Zones read from damaged content can hold any 32-bit coordinates; the random routines
// must still run to their end and only ever give points inside the polygon.
TEST(SFunctions, RandomRoutinesSurviveCoordinatesAtTheIntegerLimits) {
  constexpr int32_t lo = INT32_MIN;
  constexpr int32_t hi = INT32_MAX;
  // The cases push widths, heights and sums past the int32 range, move the rectangle to the limit,
  // and give no vertices at all.
  const struct {
    const char* why;
    TPoints polygon;
    TRect r;
  } cases[] = {
      {"box wider than the integer range", {{lo, lo}, {hi, lo}, {hi, hi}, {lo, hi}}, {0, 0, hi, hi}},
      {"box at the top end", {{hi - 10, hi - 10}, {hi, hi - 10}, {hi, hi}}, {0, 0, 20, 20}},
      {"rectangle moved past the range", {{0, 0}, {100, 0}, {0, 100}}, {hi, hi, hi, hi}},
      {"no vertices", {}, {lo, lo, hi, hi}},
  };
  TRandSeedScope scope(7);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_GE(PolygonArea(c.polygon), 0);
    TPoints points;
    RandomPointsInPolygon(c.polygon, 3, points, c.r);
    EXPECT_LE(points.size(), 3u);
    // Fewer than three points may come back, but each must pass PointInPolygon.
    for (const TPoint& p : points) EXPECT_TRUE(PointInPolygon(c.polygon, p));
  }
}

TEST(SFunctions, CentreIsTheRoundedMeanOfTheVertices) {
  EXPECT_EQ(PolygonCenter({}), (TPoint{0, 0}));
  EXPECT_EQ(PolygonCenter({{0, 0}, {10, 0}, {10, 5}}), (TPoint{7, 2}));  // 6.67, 1.67
  EXPECT_EQ(PolygonCenter({{0, 0}, {5, 3}}), (TPoint{2, 2}));            // 2.5 and 1.5 go to even
}
