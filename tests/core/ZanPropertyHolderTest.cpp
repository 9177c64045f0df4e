/*
 * Tests the holder that declares typed properties from an XML template, keeps named states of
 * their values in an XML document, and saves and loads that document as a settings file. A fixture
 * writes one template with every kind into a temporary folder and declares Holder from it. Tests
 * add, select, rename and delete states, and compare saved text, values read back and the log. The
 * current state's values live in the properties: saving or selecting another state writes them
 * into the document, and loading a state starts from the defaults. Packed templates, damaged
 * settings, CheckText and a failed save are covered too.
 */
#include "core/ZanPropertyHolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <optional>

#include "core/FileFolder.h"
#include "core/TextConv.h"
#include "core/ZanLogEngine.h"
#include "core/ZanParser.h"
#include "platform/Paths.h"
#include "support/LogCapture.h"
#include "pack/PackedFileWriter.h"
#include "support/TempDir.h"

namespace {

// One entry of every kind, one of an unknown kind and one without a type.
const char* const TemplateText =
    "<Template>\r\n"
    "  <P Type=\"INTEGER\" Name=\"Player_id\" Default=\"3\"/>\r\n"
    "  <P Type=\"FLOAT\" Name=\"Volume\" Default=\"0.5\"/>\r\n"
    "  <P Type=\"STRING\" Name=\"Nick\" Default=\"anon\"/>\r\n"
    "  <P Type=\"INTEGER_ARRAY\" Name=\"Levels\" Default=\"1 2 3\"/>\r\n"
    "  <P Type=\"FLOAT_ARRAY\" Name=\"Times\" Default=\"1.5 2\"/>\r\n"
    "  <P Type=\"STRING_ARRAY\" Name=\"Items\">\r\n"
    "    <DefaultValues><V>axe</V><V>rope</V></DefaultValues>\r\n"
    "  </P>\r\n"
    "  <P Type=\"BOOLEAN\" Name=\"Flag\" Default=\"1\"/>\r\n"
    "  <P Name=\"Untyped\"/>\r\n"
    "</Template>\r\n";

// The defaults of TemplateText as one state of a settings file.
const char* const DefaultStateText =
    "\t\t<Player_id>3</Player_id>\r\n"
    "\t\t<Volume>0.500000</Volume>\r\n"
    "\t\t<Nick>anon</Nick>\r\n"
    "\t\t<Levels>1 2 3 </Levels>\r\n"
    "\t\t<Times>1.500000 2.000000 </Times>\r\n"
    "\t\t<Items>\r\n"
    "\t\t\t<Items0>axe</Items0>\r\n"
    "\t\t\t<Items1>rope</Items1>\r\n"
    "\t\t</Items>\r\n";

// Every test starts with Holder declared from the template, holding six properties and no states.
// Log captures everything logged during the test, SetUp included.
class TZanPropertyHolderTest : public ::testing::Test {
protected:
  void SetUp() override {
    Dir.WriteFile("PlayersTemplate.xml", TemplateText);
    // ASSERT in SetUp stops the test when the template cannot be read, since every later check
    // relies on its six properties.
    ASSERT_TRUE(Holder.SetByTemplateFromFile(Dir / "PlayersTemplate.xml"));
  }

  // A holder declared from the template and loaded from settings text.
  void Load(TZanPropertyHolder& holder, const std::string& settings) {
    // The template must be declared before loading, because the holder refuses new properties once
    // it has states.
    ASSERT_TRUE(holder.SetByTemplateFromFile(Dir / "PlayersTemplate.xml"));
    Dir.WriteFile("Players.dat", settings);
    // Each Load overwrites the same Players.dat in the shared folder.
    holder.LoadFromFile(Dir / "Players.dat");
  }

  TempDir Dir;
  LogCapture Log;
  TZanPropertyHolder Holder;
};

}  // namespace

TEST_F(TZanPropertyHolderTest, DeclaresEveryKindFromATemplate) {
  // BOOLEAN and untyped entries are skipped without a message, which leaves six properties indexed
  // in template order. Name lookup is case-sensitive.
  ASSERT_EQ(Holder.PropertyCount, 6);
  const char* const names[] = {"Player_id", "Volume", "Nick", "Levels", "Times", "Items"};
  for (int32_t i = 0; i < 6; ++i) EXPECT_EQ(Holder.GetPropertyIndex(names[i]), i);
  EXPECT_EQ(Holder.GetPropertyIndex("Flag"), -1);
  EXPECT_EQ(Holder.GetPropertyIndex("player_id"), -1);

  EXPECT_EQ(Holder.GetInteger("Player_id", -1), 0);  // declaring sets defaults, not values
  // SetDefault copies each declared default into its value, and the V children under DefaultValues
  // become the elements of Items.
  Holder.SetDefault();
  EXPECT_EQ(Holder.GetInteger("Player_id", -1), 3);
  EXPECT_EQ(Holder.GetIntegerArray("Levels"), (TIntegers{1, 2, 3}));
  EXPECT_EQ(Holder.GetString("Nick", -1), "anon");
  EXPECT_EQ(Holder.GetString("Items", 1), "rope");
  EXPECT_EQ(Holder.FindProperty("Times")->GetFloat(0), 1.5);
  EXPECT_TRUE(Log.Messages().empty());
}

TEST_F(TZanPropertyHolderTest, ReportsTemplatesItCannotUse) {
  const std::string missing = Dir / "None.xml";
  // A missing file returns false. An empty file and a string array without DefaultValues children
  // both return true, each with a message. The plain Default attribute on the string array still
  // becomes its default, one line ending in CR LF.
  EXPECT_FALSE(Holder.SetByTemplateFromFile(missing));
  Dir.WriteFile("Empty.xml", "");
  EXPECT_TRUE(Holder.SetByTemplateFromFile(Dir / "Empty.xml"));
  Dir.WriteFile("NoValues.xml", "<T><P Type=\"STRING_ARRAY\" Name=\"Names\" Default=\"solo\"/></T>");
  EXPECT_TRUE(Holder.SetByTemplateFromFile(Dir / "NoValues.xml"));
  EXPECT_EQ(Holder.FindProperty("Names")->GetDefaultValueAsString(), "solo\r\n");
  EXPECT_EQ(Log.Messages(), (std::vector<std::string>{
                                "TZanPropertyHolder.SetByTemplateFromFile (" + missing + ") File not Exist",
                                "TZanPropertyHolder.SetByTemplateFromFile (" + Dir / "Empty.xml" + ") Tag is nil",
                                "TZanPropertyHolder.SetByTemplateFromFile (" + Dir / "NoValues.xml" +
                                    ") Not default value!",
                            }));
}

TEST_F(TZanPropertyHolderTest, DeclaresFromThePackedDataFile) {
  const std::string packed = Dir / "game.zxc";
  // Entries of the packed file are found regardless of case, as the lower-case request finds
  // Data\\OptionsTemplate.xml.
  WritePackedFile(packed, {
      {"Data\\OptionsTemplate.xml", TemplateText},
      {"Data\\Bare.xml", "<T><P Type=\"STRING_ARRAY\" Name=\"Names\" Default=\"solo\"/></T>"},
      {"Data\\Empty.xml", ""},
  });
  TFileFolder folder(packed);
  LogCapture log;  // what opening the folder reports is not the holder's
  TZanPropertyHolder options;
  options.SetByTemplateFromFileFolder(folder, "data\\optionstemplate.xml");
  EXPECT_EQ(options.PropertyCount, 6);
  options.SetDefault();
  EXPECT_EQ(options.GetString("Items", 0), "axe");
  options.SetByTemplateFromFileFolder(folder, "Data\\Bare.xml");  // no warning for the missing values here
  // Declaring from a second template adds to the properties already there, so Names gets index 6,
  // after the first six.
  EXPECT_EQ(options.GetPropertyIndex("Names"), 6);
  // An empty entry and a missing one each log one message naming the entry.
  options.SetByTemplateFromFileFolder(folder, "Data\\Empty.xml");
  options.SetByTemplateFromFileFolder(folder, "Data\\None.xml");
  EXPECT_EQ(log.Messages(), (std::vector<std::string>{
                                "TZanPropertyHolder.SetByTemplateFromFileFolder (.., Data\\Empty.xml) Tag is nil",
                                "TZanPropertyHolder.SetByTemplateFromFileFolder (.., Data\\None.xml) File not found",
                            }));
}

TEST_F(TZanPropertyHolderTest, RefusesPropertiesItCannotAdd) {
  // A duplicate name or a type outside 0..5 is refused and logged with its arguments. Once the
  // holder holds any state, every new property is refused, so all declarations must come before
  // loading or adding states.
  Holder.AddProperty("Nick", ptString, "x");
  Holder.AddProperty("Odd", 6, "x");
  Holder.AddProperty("Odd", -1, "x");
  EXPECT_EQ(Holder.PropertyCount, 6);
  TZanPropertyHolder loaded;
  // Loading a document with one state gives the holder a state count above zero.
  Load(loaded, "<Root CurrentState=\"0\"><State Name=\"A\"/></Root>");
  loaded.AddProperty("Late", ptInteger, "1");
  EXPECT_EQ(loaded.GetPropertyIndex("Late"), -1);
  EXPECT_EQ(
      Log.Messages(),
      (std::vector<std::string>{
          "TZanPropertyHolder.AddProperty (Nick, 2, x) Unable to add property because propery with such name already "
          "exists",
          "TZanPropertyHolder.AddProperty (Odd, 6, x) PropType not correct",
          "TZanPropertyHolder.AddProperty (Odd, -1, x) PropType not correct",
          "TZanPropertyHolder.AddProperty (Late, 0, 1) Unable to add property because states count greater then zero",
      }));
}

TEST_F(TZanPropertyHolderTest, AFreshHolderCreatesTheRootWithItsFirstState) {
  // On a holder with no document, AddState logs that the root is missing and still adds the state.
  // The new state becomes current and its values are the defaults.
  Holder.AddState("A");
  EXPECT_EQ(Log.Messages(), std::vector<std::string>{"TZanPropertyHolder.AddState (A) Tag is nil"});
  EXPECT_EQ(Holder.Current, 0);
  EXPECT_EQ(Holder.GetInteger("Player_id", -1), 3);  // the new current state holds the defaults
  // The saved file holds the root with CurrentState and each state indented with tabs. String
  // array elements are written as children named after the property plus their index, and every
  // line ends in CR LF.
  Holder.SaveToFile(Dir / "Players.dat");
  EXPECT_EQ(Dir.ReadFile("Players.dat"), std::string("<Root CurrentState=\"0\">\r\n"
                                                     "\t<State Name=\"A\">\r\n") +
                                             DefaultStateText + "\t</State>\r\n</Root>\r\n");
  // A successful save leaves no Players.dat.tmp behind.
  EXPECT_FALSE(plat::FileExists(Dir / "Players.dat.tmp"));
}

// A save into a root that holds no state went nowhere without a word, so a settings file of a
// bare root lost every change in silence.
TEST_F(TZanPropertyHolderTest, ASaveWithNoStateToGoIntoWarnsWhileTheFirstStateIsAddedQuietly) {
  // StartDocument creates the root first, so the following AddState logs nothing.
  Holder.StartDocument();
  Holder.AddState("A");
  EXPECT_EQ(Log.Log().WarningsCount, 0);
  TZanPropertyHolder bare;
  // A root without states makes loading warn that CurrentState 0 does not exist.
  Load(bare, "<Root CurrentState=\"0\"/>");
  // Saving with no state to save into warns instead of dropping the values. AddState afterwards
  // still adds A as state 0.
  bare.SaveCurrentState();
  bare.AddState("A");
  EXPECT_EQ(Log.Messages(), (std::vector<std::string>{"TZanPropertyHolder.LoadCurrentState Incorrect CurrentState0",
                                                      "TZanPropertyHolder.SaveCurrentState Incorrect CurrentState0"}));
  EXPECT_EQ(bare.FindStateByIndex(0), "A");
}

TEST_F(TZanPropertyHolderTest, KeepsEachStatesValuesThroughSaveAndLoad) {
  // Selecting B first stores the current values into A, so 5 stays with A. B starts from defaults
  // through SetDefault and then takes its own changes. The save records B as current, so the
  // loaded holder reopens B while A's 5 is kept separately.
  Holder.AddState("A");
  Holder.AddState("B");
  EXPECT_EQ(Holder.Current, 0);  // adding does not move away from the current state
  Holder.SetInteger("Player_id", 5, -1);
  Holder.SelectStateByName("B");
  Holder.SetDefault();
  Holder.SetInteger("Player_id", 7, -1);
  Holder.SetString("Items", "knife", 0);
  Holder.SetIntegerArray("Levels", {9});
  Holder.SetString("Nick", "Bo", -1);
  Holder.SaveToFile(Dir / "Players.dat");

  TZanPropertyHolder loaded;
  ASSERT_TRUE(loaded.SetByTemplateFromFile(Dir / "PlayersTemplate.xml"));
  loaded.LoadFromFile(Dir / "Players.dat");
  // CurrentState in the file makes index 1, B, current on load.
  EXPECT_EQ(loaded.Current, 1);
  EXPECT_EQ(loaded.StatesCount, 2);
  EXPECT_EQ(loaded.FindStateByIndex(0), "A");
  EXPECT_EQ(loaded.GetInteger("Player_id", -1), 7);
  // Only element 0 of Items was changed in B, so element 1 keeps its default.
  EXPECT_EQ(loaded.FindProperty("Items")->GetStringArray(), (TStrings{"knife", "rope"}));
  EXPECT_EQ(loaded.GetIntegerArray("Levels"), (TIntegers{9}));
  EXPECT_EQ(loaded.GetString("Nick", -1), "Bo");
  loaded.SelectStateByIndex(0);
  EXPECT_EQ(loaded.GetInteger("Player_id", -1), 5);
  // A was stored before Levels changed, so it keeps the default {1, 2, 3}.
  EXPECT_EQ(loaded.GetIntegerArray("Levels"), (TIntegers{1, 2, 3}));
  // The only message comes from creating the root.
  EXPECT_EQ(Log.Messages(), std::vector<std::string>{"TZanPropertyHolder.AddState (A) Tag is nil"});
}

TEST_F(TZanPropertyHolderTest, SelectingTheCurrentStateKeepsItsValues) {
  Holder.AddState("A");
  Holder.SetInteger("Player_id", 11, -1);
  Holder.SetString("Items", "lamp", 1);
  // Selecting the state that is already current stores the values into its tag instead of
  // reloading older stored ones. So 11 and lamp survive, and the document itself shows 11.
  Holder.SelectStateByName("A");
  EXPECT_EQ(Holder.GetInteger("Player_id", -1), 11);
  EXPECT_EQ(Holder.GetString("Items", 1), "lamp");
  // The state tag is the first child of the first tag of States().
  const TZanXMLTag* stored = Holder.States().GetTag(0)->GetTag(0)->GetTagByName("Player_id");
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->Text(), "11");
}

TEST_F(TZanPropertyHolderTest, DeletingAStateKeepsTheCurrentOneOrTheOneBeforeIt) {
  for (const char* name : {"A", "B", "C"}) {
    Holder.AddState(name);
    Holder.SelectStateByName(name);
    Holder.SetDefault();
    Holder.SetString("Nick", name, -1);
  }
  // The last SaveCurrentState writes C's Nick into the document before the deletions begin.
  Holder.SaveCurrentState();
  // B stood before the current C, so deleting it shifts C down to index 1, where it stays current
  // with its values.
  Holder.DeleteState("B");
  EXPECT_EQ(Holder.Current, 1);
  EXPECT_EQ(Holder.FindStateByIndex(1), "C");
  EXPECT_EQ(Holder.GetString("Nick", -1), "C");
  // Deleting the current state loads the state before it, so Nick becomes A's.
  Holder.DeleteState("C");  // the current one: the state before it takes its place
  EXPECT_EQ(Holder.Current, 0);
  EXPECT_EQ(Holder.GetString("Nick", -1), "A");
  EXPECT_EQ(Holder.StatesCount, 1);
  // Deleting the last state leaves Current at -1, and loading the current state then warns.
  Holder.DeleteState("A");
  EXPECT_EQ(Holder.Current, -1);
  EXPECT_TRUE(Log.Contains("TZanPropertyHolder.LoadCurrentState Incorrect CurrentState-1"));
  // An unknown name is logged and no state is removed.
  Holder.DeleteState("Z");
  EXPECT_TRUE(Log.Contains("TZanPropertyHolder.DeleteState (Z) StateName not found"));
}

// A state written without some value took that value from the state current before it, by
// selecting it or by deleting the state after it, and the next save wrote it in.
TEST_F(TZanPropertyHolderTest, AStateWithoutAValueReadsItsDefaultWhicheverStateWasCurrent) {
  // Both ways of moving from C to B must load B's Nick and give defaults for Player_id and Levels,
  // which B lacks. C's 9 and 7 must not carry over.
  const struct {
    const char* Name;
    std::function<void(TZanPropertyHolder&)> Move;  // from C, the current state, to B
  } cases[] = {{"selected", [](TZanPropertyHolder& holder) { holder.SelectStateByName("B"); }},
               {"the one after it deleted", [](TZanPropertyHolder& holder) { holder.DeleteState("C"); }}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TZanPropertyHolder loaded;
    // CurrentState 1 makes C current on load, so Player_id reads 9 before the move.
    Load(loaded, "<Root CurrentState=\"1\"><State Name=\"B\"><Nick>bee</Nick></State>"
                 "<State Name=\"C\"><Player_id>9</Player_id><Levels>7</Levels></State></Root>");
    ASSERT_EQ(loaded.GetInteger("Player_id", -1), 9);
    c.Move(loaded);
    EXPECT_EQ(loaded.GetString("Nick", -1), "bee");
    EXPECT_EQ(loaded.GetInteger("Player_id", -1), 3);
    EXPECT_EQ(loaded.GetIntegerArray("Levels"), (TIntegers{1, 2, 3}));
  }
}

// Names are stored as UTF-8, so both forms rename by UTF-8 bytes: a name outside any 8-bit
// code page is found and kept whole.
TEST_F(TZanPropertyHolderTest, RenamesAStateByItsUtf8Name) {
  Holder.AddState("A");
  const std::u16string cyrillic = u"\u0417\u043E\u044F";
  // The UTF-16 overload converts both names to UTF-8 before comparing and storing. So A is gone,
  // and the UTF-8 form of the new name finds index 0.
  Holder.RenameStateByName(u"A", cyrillic);
  EXPECT_EQ(Holder.FindStateByName("A"), -1);
  EXPECT_EQ(Holder.FindStateByName(Utf16ToUtf8(cyrillic)), 0);
  const std::string greekAndHan = "\xCE\xA9\xE6\xBC\xA2";
  // The UTF-8 overload renames with the bytes as given, and FindStateByIndex returns them
  // unchanged.
  Holder.RenameStateByName(Utf16ToUtf8(cyrillic), greekAndHan);
  EXPECT_EQ(Holder.FindStateByIndex(0), greekAndHan);
  // An unknown old name leaves the only state's name as it was.
  Holder.RenameStateByName(u"Nobody", u"X");
  EXPECT_EQ(Holder.FindStateByIndex(0), greekAndHan);
}

TEST_F(TZanPropertyHolderTest, WarnsAboutStatesItCannotFind) {
  // Before any document exists, finding, selecting and storing each log that the root is missing.
  // Afterwards a duplicate AddState, an unknown name and out-of-range indexes are logged and give
  // an empty name or -1.
  EXPECT_EQ(Holder.FindStateByIndex(0), "");
  Holder.SelectStateByIndex(0);
  Holder.SaveCurrentStateValueInStates();
  Holder.AddState("A");
  // The second A is refused, so only one state exists and index 1 is out of range.
  Holder.AddState("A");
  Holder.SelectStateByName("Z");
  Holder.SelectStateByIndex(1);
  EXPECT_EQ(Holder.FindStateByIndex(4), "");
  EXPECT_EQ(Holder.FindStateByIndex(-1), "");
  EXPECT_EQ(Holder.FindStateByName("Z"), -1);
  EXPECT_EQ(Log.Messages(), (std::vector<std::string>{
                                "TZanPropertyHolder.FindStateByIndex (0) Tag is nil",
                                "TZanPropertyHolder.SelectStateByIndex (0) Tag is nil",
                                "TZanPropertyHolder.SaveCurrentStateValueInStates Tag is nil",
                                "TZanPropertyHolder.AddState (A) Tag is nil",
                                "TZanPropertyHolder.AddState (A) StateName alredy exist",
                                "TZanPropertyHolder.SelectStateByName (Z)StateName not found",
                                "TZanPropertyHolder.SelectStateByIndex (1) StateIndex not correct",
                                "TZanPropertyHolder.FindStateByIndex (4) Index InCorrect",
                                "TZanPropertyHolder.FindStateByIndex (-1)",
                            }));
  // Of the nine messages, one counts as an error.
  EXPECT_EQ(Log.Log().ErrorsCount, 1);
}

TEST_F(TZanPropertyHolderTest, NamesThatAreNoPropertyGiveWarningsAndNeutralResults) {
  // Each unknown name logs "Propery not found" with the call's arguments. Getters give -1, an
  // empty string or an empty array, and no property is created.
  Holder.SetInteger("No", 1, -1);
  EXPECT_EQ(Holder.GetInteger("No", 2), -1);
  Holder.SetString("No", "v", 0);
  EXPECT_EQ(Holder.GetString("No", -1), "");
  EXPECT_TRUE(Holder.GetIntegerArray("No").empty());
  Holder.SetIntegerArray("No", {1});
  EXPECT_EQ(Holder.PropertyCount, 6);
  EXPECT_EQ(Log.Messages(), (std::vector<std::string>{
                                "TZanPropertyHolder.SetInteger (No, 1, -1) Propery not found",
                                "TZanPropertyHolder.GetInteger (No, 2) Propery not found",
                                "TZanPropertyHolder.SetString (No, v, 0) Propery not found",
                                "TZanPropertyHolder.GetString (No, -1) Propery not found",
                                "TZanPropertyHolder.GetIntegerArray (No) Propery not found",
                                "TZanPropertyHolder.SetIntegerArray (No, ... ) Propery not found",
                            }));
}

// Damaged and truncated settings files load as far as they go and never crash.
TEST_F(TZanPropertyHolderTest, LoadsDamagedSettingsAsFarAsTheyGo) {
  // Each case loads into a holder set to defaults; message is the only expected log line, or none.
  // Unknown tags are skipped, and an out-of-range or unreadable CurrentState keeps the defaults.
  // Empty Items children give empty strings. A file cut off inside a value still yields it, as
  // Nick reads "bo". An unreadable integer is logged and keeps 3 while the following Nick still
  // loads.
  const struct { const char* text; int32_t id; const char* nick; TStrings items; const char* message; } cases[] = {
      {"<Root CurrentState=\"0\"><State Name=\"A\"><Foo>1</Foo><Player_id>9</Player_id></State></Root>", 9,
       "anon", {"axe", "rope"}, nullptr},
      {"<Root CurrentState=\"5\"><State Name=\"A\"><Player_id>9</Player_id></State></Root>", 3, "anon",
       {"axe", "rope"}, "TZanPropertyHolder.LoadCurrentState Incorrect CurrentState5"},
      {"<Root CurrentState=\"0\"/>", 3, "anon", {"axe", "rope"},
       "TZanPropertyHolder.LoadCurrentState Incorrect CurrentState0"},
      {"", 3, "anon", {"axe", "rope"}, "TZanPropertyHolder.LoadCurrentState Tag is nil"},
      {"<Root CurrentState=\"x\"><State Name=\"A\"><Player_id>9</Player_id></State></Root>", 3, "anon",
       {"axe", "rope"}, "TZanPropertyHolder.LoadCurrentState"},
      {"<Root CurrentState=\"0\"><State Name=\"A\"><Items><Items0/><Items1></Items1></Items></State></Root>", 3,
       "anon", {"", ""}, nullptr},
      {"<Root CurrentState=\"0\"><State Name=\"A\"><Player_id>9</Player_id><Nick>bo", 9, "bo", {"axe", "rope"},
       nullptr},
      {"<Root CurrentState=\"0\"><State Name=\"A\"><Player_id>abc</Player_id><Nick>x</Nick></State>", 3, "x",
       {"axe", "rope"}, "TZanIntProperty.SetValueByString abc"},
      {"</Root><State Name=\"A\">", 3, "anon", {"axe", "rope"}, "TZanPropertyHolder.LoadCurrentState Tag is nil"},
      {"<State Name=\"A\"><Player_id>9</Player_id></State>", 3, "anon", {"axe", "rope"},
       "TZanPropertyHolder.LoadCurrentState Incorrect CurrentState-1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    LogCapture log;
    TZanPropertyHolder holder;
    ASSERT_TRUE(holder.SetByTemplateFromFile(Dir / "PlayersTemplate.xml"));
    // SetDefault first, so any value the file does not supply shows as the template default.
    holder.SetDefault();
    Dir.WriteFile("Players.dat", c.text);
    holder.LoadFromFile(Dir / "Players.dat");
    EXPECT_EQ(holder.GetInteger("Player_id", -1), c.id);
    EXPECT_EQ(holder.GetString("Nick", -1), c.nick);
    EXPECT_EQ(holder.FindProperty("Items")->GetStringArray(), c.items);
    EXPECT_EQ(log.Messages(), c.message == nullptr ? std::vector<std::string>{}
                                                   : std::vector<std::string>{c.message});
  }
  // A missing settings file is logged with its path.
  Holder.LoadFromFile(Dir / "Missing.dat");
  EXPECT_TRUE(Log.Contains("TZanPropertyHolder.LoadFromFile (" + Dir / "Missing.dat" + ") File not found"));
}

// The players list and the high-score table read a value written twice from its first copy and
// as written, where selecting the player plays the later copy as it reads; and a value the state
// lacks as none, where selecting it plays the default.
TEST_F(TZanPropertyHolderTest, StateValueIsTheValueSelectingTheStateLoads) {
  // StateValue gives one property's text as loading the state would set it. A repeated tag yields
  // its last copy that reads, and a later unreadable copy falls back to an earlier one. An absent
  // value gives the default, and a name that is no property gives nullopt. Values come back in
  // printed form, as "+$1F" gives "31".
  const struct {
    const char* Name;
    const char* Children;
    const char* Property;
    std::optional<std::string> Value;
  } cases[] = {
      {"written once", "<Player_id>7</Player_id>", "Player_id", "7"},
      {"written twice", "<Player_id>7</Player_id><Nick>x</Nick><Player_id>9</Player_id>", "Player_id", "9"},
      {"as it reads", "<Player_id>+$1F</Player_id>", "Player_id", "31"},
      {"a later copy that does not read", "<Player_id>7</Player_id><Player_id>9x</Player_id>", "Player_id", "7"},
      {"only a copy that does not read", "<Player_id><V>7</V></Player_id>", "Player_id", "3"},
      {"absent", "<Nick>x</Nick>", "Player_id", "3"},
      {"no property", "<Foo>1</Foo>", "Foo", std::nullopt},
      {"a float", "<Volume>2</Volume>", "Volume", "2.000000"},
      {"a string array", "<Items><Items0>a</Items0><Items1>b</Items1></Items>", "Items", "a\r\nb\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TZanPropertyHolder holder;
    Load(holder, std::string("<Root CurrentState=\"0\"><State Name=\"A\">") + c.Children + "</State></Root>");
    const TZanXMLTag& state = *holder.States().GetTag(0)->GetTag(0);
    const std::optional<std::string> value = holder.StateValue(state, c.Property);
    EXPECT_EQ(value, c.Value);
    if (value) {
      // Whenever StateValue has a value, it must match what loading put into the property.
      EXPECT_EQ(holder.FindProperty(c.Property)->GetValueAsString(), *value);
    }
  }
}

// A document that reads whole but holds a value the holder cannot read lost that value in
// silence: the holder kept what it had and the next save wrote it over the file.
TEST_F(TZanPropertyHolderTest, CheckTextCallsARecordWithAValueTheHolderCannotReadDamaged) {
  // A record holding a value its property's kind cannot read is damaged. It drops out of
  // WholeRecords but still counts in RecordCount. An unknown tag such as Foo, even with children,
  // does not damage a record. An unreadable copy damages its record even when a later copy reads.
  const struct {
    const char* Name;
    const char* Children;
    const char* Problem;  // "" when whole
  } cases[] = {
      {"values that read", "<Player_id>7</Player_id><Items><Items0>a</Items0></Items><Foo><Bar/></Foo>", ""},
      {"a number made only of a tag", "<Nick>n</Nick><Player_id><V>7</V></Player_id>",
       "a value that does not read in <Player_id> at byte 53"},
      {"a number with a word after it", "<Player_id>7 coins</Player_id>", "a value that does not read in <Player_id>"},
      {"an empty number", "<Player_id/>", "a value that does not read in <Player_id>"},
      {"a number array with a bad piece", "<Levels>1 x </Levels>", "a value that does not read in <Levels>"},
      {"a copy that does not read before one that does", "<Player_id>x</Player_id><Player_id>7</Player_id>",
       "a value that does not read in <Player_id>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string record = std::string("<State Name=\"A\">") + c.Children + "</State>";
    // The second record is whole in every case, so one damaged record must not drop the others.
    const std::string other = "<State Name=\"B\"><Player_id>1</Player_id></State>";
    const TSettingsCheck check = Holder.CheckText("<Root CurrentState=\"0\">" + record + other + "</Root>");
    // rfind from position 0 checks that Problem begins with the expected text, which may continue
    // with details such as a byte offset.
    EXPECT_EQ(check.Problem.rfind(c.Problem, 0), 0u) << check.Problem;
    EXPECT_EQ(check.RecordCount, 2);
    std::vector<std::string> whole;
    for (const TSettingsRecord& kept : check.WholeRecords) whole.push_back(kept.Name);
    const std::vector<std::string> expected =
        std::string(c.Problem).empty() ? std::vector<std::string>{"A", "B"} : std::vector<std::string>{"B"};
    EXPECT_EQ(whole, expected);
  }
}

// A save that fails part-way must not cost the players already on disk, and says it failed
// (it used to return nothing, so no caller could tell anyone).
TEST_F(TZanPropertyHolderTest, AFailedSaveLeavesTheOldFileWhole) {
  Dir.WriteFile("Players.dat", "old players");
  // A directory at Players.dat.tmp makes writing the temporary file fail. SaveToFile returns false
  // with the system's reason, and the old Players.dat keeps its contents.
  ASSERT_EQ(::mkdir((Dir / "Players.dat.tmp").c_str(), 0755), 0);
  Holder.AddState("A");
  std::string reason;
  EXPECT_FALSE(Holder.SaveToFile(Dir / "Players.dat", &reason));
  EXPECT_EQ(reason, "Is a directory");
  EXPECT_EQ(Dir.ReadFile("Players.dat"), "old players");
  // The failed save is also logged with the target path.
  EXPECT_TRUE(Log.Contains("TZanPropertyHolder.SaveToFile (" + Dir / "Players.dat" + ")"));
}

TEST_F(TZanPropertyHolderTest, KeepsTheHeadOfALoadedFile) {
  TZanPropertyHolder loaded;
  // Text before the root, here an XML declaration, is kept on load and written back as the first
  // line of the saved file.
  Load(loaded, "<?xml version=\"1.0\"?>\r\n<Root CurrentState=\"0\"><State Name=\"A\"/></Root>\r\n");
  loaded.SaveToFile(Dir / "Players.dat");
  const std::string saved = Dir.ReadFile("Players.dat");
  EXPECT_EQ(saved.substr(0, saved.find("\r\n")), "<?xml version=\"1.0\"?>");
  EXPECT_NE(saved.find("\t<State Name=\"A\">\r\n"), std::string::npos);
}
