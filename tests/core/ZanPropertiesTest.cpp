/*
 * Tests the scalar and array property kinds: their type codes from names, how each parses text and
 * prints it back, how bad text is logged while the previous contents stay, and how array elements
 * are read, written, added and deleted. Each test builds properties through CreateZanProperty or
 * the concrete classes. It then checks the printed text, the Values vectors, or the messages and
 * counts gathered by LogCapture. Value and default are separate slots that SetValueByString and
 * SetDefaultValueByString fill independently, and SetDefault copies the default into the value.
 */
#include "core/ZanProperties.h"

#include <gtest/gtest.h>

#include "core/ZanLogEngine.h"
#include "support/LogCapture.h"

namespace {

// Builds a property of the given type code named P. EXPECT_NE is nonfatal, so a null result is
// reported as a failure and still returned to the caller.
std::unique_ptr<TZanProperty> Make(int32_t type) {
  auto property = CreateZanProperty(type, "P");
  EXPECT_NE(property, nullptr);
  return property;
}

}  // namespace

TEST(TZanProperty, TypeNamesGiveTheCodesOfTheKinds) {
  // Names match exactly and case-sensitively, so lower-case, empty and unknown names all give -1.
  // Only codes 0 to 5 create a property; 6 and -1 give null.
  const struct { const char* name; int32_t code; } cases[] = {
      {"INTEGER", 0}, {"FLOAT", 1}, {"STRING", 2}, {"INTEGER_ARRAY", 3}, {"FLOAT_ARRAY", 4},
      {"STRING_ARRAY", 5}, {"integer", -1}, {"", -1}, {"BOOLEAN", -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PropertyTypeFromName(c.name), c.code);
  }
  // The temporary from CreateZanProperty lives until the end of the full expression, so the cast
  // result is compared while the object still exists.
  EXPECT_NE(dynamic_cast<TZanStringArrayProperty*>(CreateZanProperty(5, "S").get()), nullptr);
  EXPECT_EQ(CreateZanProperty(6, "X"), nullptr);
  EXPECT_EQ(CreateZanProperty(-1, "X"), nullptr);
}

TEST(TZanProperty, EveryKindReadsItsTextFormAndWritesItBack) {
  // Integers accept a leading space and a $ prefix, as "-$10" prints "-16". Floats print with six
  // decimals, and number arrays print each element followed by a space. String arrays split on CR
  // LF, a lone LF or a lone CR, end every line with CR LF and keep empty middle lines.
  const struct { int32_t type; const char* in; const char* out; } cases[] = {
      {ptInteger, "42", "42"}, {ptInteger, "-$10", "-16"}, {ptInteger, " 7", "7"},
      {ptFloat, "0.5", "0.500000"}, {ptFloat, "-1.25e1", "-12.500000"}, {ptFloat, "3", "3.000000"},
      {ptString, " a b\r\n", " a b\r\n"}, {ptString, "", ""},
      {ptIntegerArray, "1 2 3", "1 2 3 "}, {ptIntegerArray, "1 2 3 ", "1 2 3 "}, {ptIntegerArray, "", ""},
      {ptFloatArray, "0.5 2", "0.500000 2.000000 "},
      {ptStringArray, "a\r\nb\r\n", "a\r\nb\r\n"}, {ptStringArray, "a\nb\rc", "a\r\nb\r\nc\r\n"},
      {ptStringArray, "a\r\n\r\nb", "a\r\n\r\nb\r\n"}, {ptStringArray, "", ""},
  };
  // One capture spans all cases and must end with no errors or warnings, so every input here is
  // one its kind accepts whole.
  LogCapture log;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + ": " + c.in);
    auto property = Make(c.type);
    property->SetValueByString(c.in);
    EXPECT_EQ(property->GetValueAsString(), c.out);
    // Before SetDefaultValueByString the default still prints like a new property's value, so
    // setting the value never touches the default.
    EXPECT_EQ(property->GetDefaultValueAsString(), CreateZanProperty(c.type, "")->GetValueAsString());
    property->SetDefaultValueByString(c.in);
    EXPECT_EQ(property->GetDefaultValueAsString(), c.out);
  }
  EXPECT_EQ(log.Log().ErrorsCount + log.Log().WarningsCount, 0);
}

TEST(TZanProperty, SetDefaultCopiesDefaultsIntoValues) {
  // Walks the codes from ptInteger to ptStringArray, which relies on the six kind codes being
  // contiguous.
  for (int32_t type = ptInteger; type <= ptStringArray; ++type) {
    SCOPED_TRACE(type);
    auto property = Make(type);
    // A string array reads "7" as one line, so the trailing CR LF makes its text match its printed
    // form; the other kinds read plain "7".
    property->SetDefaultValueByString(type == ptStringArray ? "7\r\n" : "7");
    const std::string fresh = property->GetValueAsString();
    EXPECT_NE(fresh, property->GetDefaultValueAsString());  // values are not touched by a default
    // SetDefault must copy the default into the value for each kind, arrays included.
    property->SetDefault();
    EXPECT_EQ(property->GetValueAsString(), property->GetDefaultValueAsString());
  }
}

TEST(TZanProperty, BadTextsAreLoggedAndKeepWhatWasGood) {
  // Each case seeds value and default with 5, then feeds bad text to one slot. kept is what that
  // slot prints afterwards and message is the single log line. Integer arrays keep the pieces that
  // read: "1 2z 3" keeps "1 3 " with Code=2, and a double space gives Code=1. An empty float array
  // text is refused and leaves "5.000000 ", whereas an empty integer array reads as empty.
  const struct { int32_t type; bool toDefault; const char* in; const char* kept; const char* message; } cases[] = {
      {ptInteger, false, "12a", "5", "TZanIntProperty.SetValueByString 12a"},
      {ptInteger, false, "", "5", "TZanIntProperty.SetValueByString "},
      {ptInteger, true, "q", "5", "TZanIntProperty.SetDefaultValueByString (q)"},
      {ptFloat, false, "1,5", "5.000000", "TZanFloatProperty.SetValueByString (1,5)"},
      {ptFloat, true, "nan", "5.000000", "TZanFloatProperty.SetDefaultValueByString (nan)"},
      {ptIntegerArray, false, "1  3", "1 3 ", "TZanIntArrayProperty.SetValueByString (1  3) Code=1"},
      {ptIntegerArray, false, "1 2z 3", "1 3 ", "TZanIntArrayProperty.SetValueByString (1 2z 3) Code=2"},
      {ptIntegerArray, true, " 4", "4 ", "TZanIntArrayProperty.SetDefaultValueByString ( 4) Code=1"},
      {ptFloatArray, false, "", "5.000000 ", "TZanFloatArrayProperty.SetValueByString StringValue=''"},
      {ptFloatArray, false, "1.5 1e", "1.500000 ", "TZanFloatArrayProperty.SetValueByString (1.5 1e) Code=3"},
      {ptFloatArray, true, "", "5.000000 ", "TZanFloatArrayProperty.SetDefaultValueByString StringValue=''"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    auto property = Make(c.type);
    property->SetValueByString("5");
    property->SetDefaultValueByString("5");
    // The capture starts after seeding, so it holds only what the bad text logs.
    LogCapture log;
    if (c.toDefault) {
      property->SetDefaultValueByString(c.in);
      EXPECT_EQ(property->GetDefaultValueAsString(), c.kept);
    } else {
      property->SetValueByString(c.in);
      EXPECT_EQ(property->GetValueAsString(), c.kept);
    }
    EXPECT_EQ(log.Messages(), std::vector<std::string>{c.message});
  }
}

// Indexes past the end, and -1 on an array, are refused with one warning each. Getters return 0,
// 0.0 or an empty string, setters leave the array untouched, and the wording of the message
// differs per kind.
TEST(TZanProperty, ArrayElementsOutsideTheArrayAreRefusedWithAWarning) {
  LogCapture log;
  TZanIntArrayProperty ints("I");
  ints.SetValueByString("1 2 3");
  EXPECT_EQ(ints.GetInteger(5), 0);
  // -1 is no element index for an array, so only the second call writes, putting 9 at index 1.
  ints.SetInteger(9, -1);
  ints.SetInteger(9, 1);
  TZanFloatArrayProperty floats("F");
  floats.SetValueByString("0.5");
  EXPECT_EQ(floats.GetFloat(1), 0.0);
  floats.SetFloat(2.5, 3);
  floats.SetFloat(2.5, 0);
  TZanStringArrayProperty strings("S");
  strings.SetValueByString("a\r\n");
  EXPECT_EQ(strings.GetString(2), "");
  strings.SetString("z", 1);
  strings.SetString("z", 0);

  // Only the in-range setters took effect: {1,2,3} became {1,9,3}, and index 0 of each other array
  // was replaced.
  EXPECT_EQ(ints.GetValueAsString(), "1 9 3 ");
  EXPECT_EQ(ints.GetInteger(2), 3);
  EXPECT_EQ(floats.GetFloat(0), 2.5);
  EXPECT_EQ(strings.GetString(0), "z");
  EXPECT_EQ(log.Messages(), (std::vector<std::string>{
                                "TZanIntArrayProperty.GetInteger (5)",
                                "TZanIntArrayProperty.SetInteger (9, -1) Incorrect Index",
                                "TZanFloatArrayProperty.GetFloat Index Error )1)",
                                "TZanFloatArrayProperty.SetFloat Index Error 2.5, 3",
                                "TZanStringArrayProperty.GetString (2)",
                                "TZanStringArrayProperty.SetString (z, 1)",
                            }));
  // All six refusals count as warnings, none as errors.
  EXPECT_EQ(log.Log().WarningsCount, 6);
}

TEST(TZanProperty, AddingAnElementDoublesItOrAppendsAZero) {
  TZanIntArrayProperty ints("I");
  ints.SetValueByString("1 2 3");
  // A valid index inserts a copy of that element after it, so index 1 of {1,2,3} gives {1,2,2,3}.
  // An index past the end, here 4, or -1 appends a zero, so the next two calls add two trailing
  // zeros.
  ints.AddElementToArray(1);
  EXPECT_EQ(ints.Values, (TIntegers{1, 2, 2, 3}));
  ints.AddElementToArray(4);
  ints.AddElementToArray(-1);
  EXPECT_EQ(ints.Values, (TIntegers{1, 2, 2, 3, 0, 0}));

  TZanStringArrayProperty strings("S");
  // An empty string array has nothing to copy, so index 0 appends an empty string.
  strings.AddElementToArray(0);
  EXPECT_EQ(strings.Values, (TStrings{""}));
  TZanFloatArrayProperty floats("F");
  floats.SetValueByString("1.5");
  floats.AddElementToArray(0);
  EXPECT_EQ(floats.Values, (TFloats{1.5, 1.5}));
}

TEST(TZanProperty, DeletingABadIndexStillRemovesTheLastElement) {
  LogCapture log;
  TZanIntArrayProperty ints("I");
  ints.SetValueByString("1 2 3");
  // A valid index removes that element. A bad index on a non-empty array warns and removes the
  // last element instead, as 7 turns {2,3} into {2} without an error.
  ints.DeleteElementFromArray(0);
  EXPECT_EQ(ints.Values, (TIntegers{2, 3}));
  ints.DeleteElementFromArray(7);
  EXPECT_EQ(ints.Values, (TIntegers{2}));
  EXPECT_EQ(log.Log().ErrorsCount, 0);
  // The first call empties {2}; the second, on an empty array, logs two messages. A string array
  // with -1 does the same, and two of the five messages count as errors.
  ints.DeleteElementFromArray(0);
  ints.DeleteElementFromArray(0);
  EXPECT_TRUE(ints.Values.empty());

  TZanStringArrayProperty strings("S");
  strings.DeleteElementFromArray(-1);
  EXPECT_EQ(log.Messages(), (std::vector<std::string>{
                                "TZanIntArrayProperty.DeleteElementFromArray (7) Incorrect index",
                                "TZanIntArrayProperty.DeleteElementFromArray (0) Incorrect index",
                                "TZanIntArrayProperty.DeleteElementFromArray (0)",
                                "TZanStringArrayProperty.DeleteElementFromArray (-1)",
                                "TZanStringArrayProperty.DeleteElementFromArray (-1)",
                            }));
  EXPECT_EQ(log.Log().ErrorsCount, 2);
}

// A string scalar ignores numeric and array requests without logging anything. Its text stays as
// it was, the numeric getters give -1, and the array getters give empty vectors.
TEST(TZanProperty, RequestsOfAnotherKindAreIgnored) {
  LogCapture log;
  TZanStringProperty text("S");
  text.SetValueByString("keep");
  text.SetFloat(2.0, -1);
  text.SetInteger(3, -1);
  text.SetIntegerArray({1, 2});
  text.AddElementToArray(0);
  text.DeleteElementFromArray(0);
  EXPECT_EQ(text.GetValueAsString(), "keep");
  EXPECT_EQ(text.GetInteger(-1), -1);
  EXPECT_EQ(text.GetFloat(-1), -1.0);
  EXPECT_TRUE(text.GetIntegerArray().empty());
  EXPECT_TRUE(text.GetFloatArray().empty());
  EXPECT_TRUE(text.GetStringArray().empty());

  TZanIntProperty number("N");
  // An integer scalar ignores string requests and any index given to it.
  number.SetString("x", -1);
  number.SetInteger(4, 17);  // the index means nothing to a scalar
  EXPECT_EQ(number.GetInteger(99), 4);
  EXPECT_EQ(number.GetString(-1), "");
  EXPECT_TRUE(log.Messages().empty());
}

TEST(TZanProperty, WholeArraysAreCopiedInAndSharedOut) {
  TZanIntArrayProperty ints("I");
  TIntegers source = {4, 5};
  // SetIntegerArray copies the vector, so changing source afterwards leaves {4, 5}.
  // GetIntegerArray returns a reference to Values itself.
  ints.SetIntegerArray(source);
  source[0] = 0;
  EXPECT_EQ(ints.GetIntegerArray(), (TIntegers{4, 5}));
  EXPECT_EQ(&ints.GetIntegerArray(), &ints.Values);

  TZanFloatArrayProperty floats("F");
  // Whole float and string arrays print in the same form SetValueByString reads.
  floats.SetFloatArray({0.25});
  EXPECT_EQ(floats.GetValueAsString(), "0.250000 ");
  TZanStringArrayProperty strings("S");
  strings.SetStringArray({"x", "y"});
  EXPECT_EQ(strings.GetValueAsString(), "x\r\ny\r\n");
}

// The readers that check a settings file before it is played ask Reads; a text it passed that
// setting then refused was kept as the value before, in silence, and saved over the file.
TEST(TZanProperty, ReadsExactlyTheTextsSettingTakesWhole) {
  // Reads must agree with whether SetValueByString logs no error. Integers must fit 32 bits, so
  // -2147483648 passes and 2147483648 fails. A trailing CR LF, an inner space or empty text is
  // refused for scalars. Empty arrays read, and strings take any text.
  const struct {
    int32_t type;
    const char* text;
    bool reads;
  } cases[] = {
      {ptInteger, "40", true},          {ptInteger, "+40", true},         {ptInteger, "$1F", true},
      {ptInteger, "-2147483648", true}, {ptInteger, "2147483648", false}, {ptInteger, "99999999999", false},
      {ptInteger, "40\r\n", false},     {ptInteger, "", false},           {ptInteger, "4 0", false},
      {ptFloat, "0.5", true},           {ptFloat, "1,5", false},          {ptFloat, "", false},
      {ptIntegerArray, "1 2 3 ", true}, {ptIntegerArray, "", true},       {ptIntegerArray, "1  3", false},
      {ptIntegerArray, "1 2z", false},  {ptFloatArray, "1.5 2 ", true},   {ptFloatArray, "", true},
      {ptFloatArray, "1.5 1e", false},  {ptString, "40\r\n", true},       {ptStringArray, "a\r\nb\r\n", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + " " + c.text);
    auto property = Make(c.type);
    EXPECT_EQ(property->Type(), c.type);
    // Reads is asked on a fresh property and then compared with the error count SetValueByString
    // produces under its own capture.
    EXPECT_EQ(property->Reads(c.text), c.reads);
    LogCapture log;
    property->SetValueByString(c.text);
    // An empty float array keeps its elements with a warning, as the empty array's own text.
    EXPECT_EQ(log.Log().ErrorsCount == 0, c.reads);
  }
}
