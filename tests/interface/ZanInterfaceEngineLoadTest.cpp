/*
 * Loads interface documents into the engine from disk, from a packed data file and from in-memory
 * text, then checks the objects created, their property values, defaults, parent links, overrides
 * and the log reports. The fixture class wires a packed file holding the strings file into the
 * engine before any load that needs it. Its helpers read names, classes and values back out of
 * engine.Objects in list order. The malformed-document and parent-name tests are table driven:
 * each case clears the engine, captures the log for that case alone, loads text and compares the
 * reports with the surviving objects. The override fixture loads the main interface file in its
 * constructor and writes a second modificator file into the temporary directory, so each override
 * test starts from the same loaded state.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/FileFolder.h"
#include "core/MemoryStream.h"
#include "core/ZanLogEngine.h"
#include "core/ZanParser.h"
#include "interface/InterfaceFixture.h"
#include "interface/ZanResourceStrings.h"
#include "pack/PackedFileWriter.h"
#include "support/TempDir.h"

namespace {

// Fixture files are found under the build-time GLOAM_FIXTURES_DIR macro; every name given to
// ReadFixture is appended to this path.
const std::string FixtureDir = std::string(GLOAM_FIXTURES_DIR) + "/interface/";

// Returns a fixture's whole contents as text; a failed load records a non-fatal expectation naming
// the file and lets the test go on with what the stream holds.
std::string ReadFixture(const std::string& name) {
  TMemoryStream stream;
  EXPECT_TRUE(stream.LoadFromFile(FixtureDir + name)) << name;
  return std::string(stream.View());
}

// dir is a temporary directory for files the tests write, and folder owns the packed-file reader
// whose raw pointer the engine borrows, so folder must live as long as engine.FileFolder is used.
class TZanInterfaceEngineLoadTest : public InterfaceTest {
protected:
  // The fixture's strings file sits in a packed data file the engine reads tables from.
  void UsePackedFile(std::vector<PackedEntry> entries = {}) {
    // The strings entry is appended after any caller entries, so one call both publishes an
    // interface file and keeps the strings the engine reads through FileFolder.
    entries.push_back({"Lang\\English.txt", ReadFixture("English.txt")});
    WritePackedFile(dir / "game.zxc", entries);
    // Replacing folder frees the previous reader; engine.FileFolder is reassigned on the next
    // line, so it does not keep pointing at the freed one once this call returns.
    folder = std::make_unique<TFileFolder>(dir / "game.zxc");
    engine.FileFolder = folder.get();
  }

  // Lets tests load documents built in code without touching disk; returns the engine's success
  // flag.
  bool LoadText(const std::string& text) {
    TMemoryStream stream(text);
    return engine.LoadFromStream(stream);
  }

  // "Name:Class" of every object, in list order.
  std::vector<std::string> ObjectList() const {
    std::vector<std::string> names;
    // Example: a form named FMain gives "FMain:TZanForm", with the class name taken from the
    // object's runtime class.
    for (const auto& obj : engine.Objects) names.push_back(obj->Name() + ":" + obj->ClassType().ClassName());
    return names;
  }

  std::string Value(const std::string& object, const std::string& prop) const {
    // Converts the engine's variant to text, so booleans compare as "True"/"False" and numbers as
    // decimal strings.
    return VarToStr(engine.GetObjectValue(object, prop));
  }

  // Finds obj by pointer identity; an object not in the list gives Objects.size().
  size_t IndexOf(const TZanObject* obj) const {
    const auto at = std::find_if(engine.Objects.begin(), engine.Objects.end(),
                                 [obj](const auto& listed) { return listed.get() == obj; });
    return static_cast<size_t>(at - engine.Objects.begin());
  }

  template <class T>
  T& Object(const std::string& name) {
    // Checks both the name and the runtime type, and throws instead of returning null, so a
    // missing or wrongly typed object fails the test at the call rather than crashing on the
    // dereference.
    auto* obj = dynamic_cast<T*>(engine.GetObjectByName(name));
    if (obj == nullptr) throw std::runtime_error("no " + name);
    return *obj;
  }

  TempDir dir;
  std::unique_ptr<TFileFolder> folder;
};

TEST_F(TZanInterfaceEngineLoadTest, LoadsTheInterfaceFileFromDiskAndFromThePackedFile) {
  // Both passes must yield the same objects and values; only the Done log line depends on the
  // source.
  for (const bool packed : {false, true}) {
    SCOPED_TRACE(packed ? "packed" : "disk");
    // Clear empties the engine between passes, so the second pass checks a fresh load rather than
    // objects added on top of the first.
    engine.Clear();
    // Rebuilt on each pass; the disk pass needs it too, for the strings file.
    UsePackedFile({{"Gloamcrest.li", ReadFixture("Gloamcrest.li")}});
    // The packed name is asked for in upper case while the entry is stored as Gloamcrest.li, so a
    // passing packed load shows the folder matches names regardless of case.
    const bool loaded = packed ? engine.LoadFromFileFolder("GLOAMCREST.LI", folder.get())
                               : engine.LoadFromFile(FixtureDir + "Gloamcrest.li");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(ObjectList(),
              (std::vector<std::string>{"LHeading:TZanLabel", "FMain:TZanForm", "FMain_Page1:TZanTabForm",
                                        "FMain_Page2:TZanTabForm", "FMessage:TZanForm", "Strings:TZanResourceStrings",
                                        "LTitle:TZanLabel", "LMessage:TZanLabel", "CSound:TZanCheckBox",
                                        "REasy:TZanRadioButton", "RHard:TZanRadioButton", "PLoading:TZanProgressBar",
                                        "PLite:TZanLiteProgress"}));
    // The fixture log is shared by both passes, but the disk pass runs first, so the Done line may
    // appear only once the packed pass has loaded.
    EXPECT_EQ(log.Contains("TZanInterfaceEngine.LoadFromFileFolder(GLOAMCREST.LI,..) - Done"), packed);

    TZanForm& main = Object<TZanForm>("FMain");
    // The resize test below moves FMain to 312 and this page from 210 to 322, so the page keeps
    // its 10-pixel offset inside the form.
    EXPECT_EQ(main.Left(), 200);
    EXPECT_EQ(main.Top(), 150);
    ASSERT_EQ(main.Children.size(), 3u);
    EXPECT_EQ(main.Children[1]->Name(), "FMain_Page1");
    // AbsLeft is measured from the screen: 10 to the right of FMain at 200.
    EXPECT_EQ(Object<TZanForm>("FMain_Page1").AbsLeft(), 210);
    // Defaults fill what an object leaves out, whatever the value holds.
    EXPECT_EQ(Value("FMain", "HeadLine"), "0;0;400;24;");
    EXPECT_EQ(Value("FMessage", "HeadLine"), "0;0;600;30;");
    EXPECT_EQ(Value("FMain_Page1", "Picture"), "Page.png");
    EXPECT_EQ(Value("FMain_Page2", "Picture"), "Page2.png");
    EXPECT_EQ(Value("FMain", "Picture"), "Main.png");
    // Labels before and after the defaults get the default font unless they name their own.
    EXPECT_EQ(Value("LHeading", "FontName"), "ZanArial14");
    EXPECT_EQ(Value("LTitle", "FontName"), "ZanArial14");
    EXPECT_EQ(Value("LMessage", "FontName"), "ZanSmall");
    EXPECT_EQ(Value("LHeading", "Caption"), "Gloamcrest");
    EXPECT_EQ(Value("LTitle", "Caption"), "Welcome to Gloamcrest!");
    EXPECT_EQ(Value("CSound", "Checked"), "True");
    EXPECT_EQ(Value("REasy", "Checked"), "False");
    EXPECT_EQ(Value("RHard", "Checked"), "True");
    EXPECT_EQ(Value("PLoading", "Position"), "40");
    EXPECT_EQ(Value("PLite", "Position"), "60");
    // Font names are joined with CRLF.
    EXPECT_EQ(engine.GetFontNames(), "ZanArial14\r\nZanUnicode\r\nZanSmall");

    const auto& strings = Object<TZanResourceStrings>("Strings");
    EXPECT_EQ(strings.GetString("Title"), u"Welcome to Gloamcrest");
    EXPECT_EQ(strings.GetString("Greeting"), u"Добро пожаловать");
    EXPECT_EQ(strings.GetString("Quit"), u"Leave");
    EXPECT_EQ(strings.GetString("Inline"), u"Written in the interface file");

    // Two entries for the four forms and tab forms loaded; the first entry's own Children holds
    // two, against the three in FMain's Children checked above.
    ASSERT_EQ(engine.FormsList().size(), 2u);
    EXPECT_EQ(engine.FormsList()[0]->Children.size(), 2u);
    EXPECT_EQ(engine.GetPictureNames(), "Main.png\r\nPage.png\r\nPage2.png\r\nBar.png\r\nLite.png");
    // ReadingState is left empty once the load finishes.
    EXPECT_EQ(engine.ReadingState, "");
    // Nothing of the document stays but its declaration.
    EXPECT_EQ(engine.Document->TagCount(), 0);
    EXPECT_EQ(engine.Document->Name(), "xml");
    EXPECT_EQ(engine.Document->AttributeCount(), 2);
    EXPECT_EQ(engine.Document->GetAttributeByName("encoding")->Value(), "UTF-8");
  }
  // Errors are counted over both passes, so neither source may log a single one.
  EXPECT_EQ(log.Log().ErrorsCount, 0);
}

TEST_F(TZanInterfaceEngineLoadTest, AChangedScreenSizeLaysTheFormsOutAgainWithTheirSurfaces) {
  UsePackedFile();
  ASSERT_TRUE(engine.LoadFromFile(FixtureDir + "Gloamcrest.li"));
  // Loading alone creates no drawing surface; the one checked below comes from the resize.
  EXPECT_TRUE(graphic->CallsStartingWith("CreateSurface").empty());
  graphic->ScreenWidth = 1024;
  graphic->ScreenHeight = 768;
  // SyncScreenSize takes the new size from the graphic interface and lays the forms out again:
  // FMain moves from 200 to 312 and its page from 210 to 322.
  engine.SyncScreenSize();
  EXPECT_EQ(engine.ScreenWidth, 1024);
  EXPECT_EQ(Object<TZanForm>("FMain").Left(), 312);
  EXPECT_EQ(Object<TZanForm>("FMain_Page1").AbsLeft(), 322);
  // Only forms with an opening effect get one.
  EXPECT_EQ(graphic->CallsStartingWith("CreateSurface"), std::vector<std::string>{"CreateSurface FMain_Surface 400 300"});
  // A second call with an unchanged size must make no graphic call at all.
  graphic->Calls.clear();
  engine.SyncScreenSize();
  EXPECT_TRUE(graphic->Calls.empty());
}

TEST_F(TZanInterfaceEngineLoadTest, LoadingFailuresAreReportedAndChangeNothing) {
  UsePackedFile();
  // With no such entry the folder load logs that the file is missing; its result is not checked
  // here.
  engine.LoadFromFileFolder("Missing.li", folder.get());
  EXPECT_TRUE(log.Contains("TZanInterfaceEngine.LoadFromFileFolder(Missing.li) - File do not exists in folder!"));
  // A null folder must be handled without a crash; nothing is asserted about its report.
  engine.LoadFromFileFolder("Missing.li", nullptr);
  // dir / "Missing.li" names a path that was never written.
  EXPECT_FALSE(engine.LoadFromFile(dir / "Missing.li"));
  EXPECT_TRUE(log.Contains("Exception error in [TZanInterfaceEngine.LoadFromFile]"));
  // None of the failed loads may leave objects behind.
  EXPECT_EQ(engine.Count(), 0);

  // The drawing interface must be there before anything is created.
  engine.Graphic = nullptr;
  // The fixture text is otherwise valid, so the failure comes from the missing Graphic alone.
  EXPECT_FALSE(LoadText(ReadFixture("Gloamcrest.li")));
  EXPECT_TRUE(log.Contains("Exception error in [TZanInterfaceEngine.LoadFromStream]"));
  EXPECT_EQ(engine.Count(), 0);
  // A load that failed is not reported done.
  UsePackedFile({{"Gloamcrest.li", ReadFixture("Gloamcrest.li")}});
  EXPECT_FALSE(engine.LoadFromFileFolder("Gloamcrest.li", folder.get()));
  EXPECT_TRUE(log.Contains("TZanInterfaceEngine.LoadFromFileFolder(Gloamcrest.li) - Error loading file!"));
  EXPECT_EQ(engine.Count(), 0);
}

// Every object below carries its Left, so the list shows which objects got their properties.
struct MalformedCase {
  // Shown by SCOPED_TRACE to tell which case failed.
  const char* name;
  // Fed to LoadFromStream as it stands; may be empty.
  std::string document;
  // Each must appear somewhere in the log captured for this case; other messages may appear too.
  std::vector<std::string> reports;
  std::vector<std::string> objects;  // "Name:Left"
};

// Builds an object tag with Name, ParentName None and Left, then any extra tags; head replaces the
// opening tag's text so cases can change its name or attributes. Example: Form("A", 5) gives <o
// c="TZanForm"><p n="Name">A</p><p n="ParentName">None</p><p n="Left">5</p></o>.
std::string Form(const std::string& name, int left, const std::string& extra = {},
                 const std::string& head = "o c=\"TZanForm\"") {
  return "<" + head + "><p n=\"Name\">" + name + "</p><p n=\"ParentName\">None</p><p n=\"Left\">" +
         std::to_string(left) + "</p>" + extra + "</o>";
}

// Wraps the body in the root tag the engine looks for, as the "wrong root" case shows.
std::string Root(const std::string& body) { return "<ZanInterface>" + body + "</ZanInterface>"; }

// A defaults object with one DefLine; the line holds class;property;value, as in
// TZanForm;Picture;Default.png.
std::string Defaults(const std::string& line) { return "<o c=\"TZanDefaults\"><p n=\"DefLine\">" + line + "</p></o>"; }

// Report prefixes: C for messages from object creation, F for those raised while reading a
// TZanForm's tags.
const std::string C = "[TZanInterfaceEngine.CreateInterfaceObjects] ";
const std::string F = C + "[ClassName:TZanForm] ";

TEST_F(TZanInterfaceEngineLoadTest, MalformedDocumentsAreReportedAndKeepWhatCanBeRead) {
  // In the expected lists, an object with Left 0 was created but its properties were not set, and
  // an object missing from the list was never created; for example "wrong root" keeps A at 0, and
  // "object without attribute" keeps A and drops B and C.
  const MalformedCase cases[] = {
      {"no tags", "", {C + "XML file does not has tags!"}, {}},
      {"wrong root", "<Root>" + Form("A", 5) + "</Root>", {C + "XML file does not has \"ZanInterface\" tag!"}, {"A:0"}},
      {"two attributes", Root(Form("A", 5, "", "o c=\"TZanForm\" x=\"1\"")),
       {C + "Tag <o> has wrong number of attributes!"}, {"A:5"}},
      {"wrong attribute", Root(Form("A", 5, "", "o k=\"TZanForm\"")), {C + "Tag <o> does not has \"c\" attribute!"},
       {"A:5"}},
      {"wrong tag", Root(Form("A", 5, "", "x c=\"TZanForm\"")), {C + "ZanInterface XML file contains wrong tag!"},
       {"A:0"}},
      {"no subtags", Root(Form("A", 5) + "<o c=\"TZanForm\"></o>"), {C + "Tag <o> does not has subtags!"}, {"A:5", ":0"}},
      {"object without attribute", Root(Form("A", 5) + Form("B", 6, "", "o") + Form("C", 7)),
       {C + "Tag <o> has wrong number of attributes!",
        C + "[Tag:2] [Name:B] Tag <o> has no attribute: it and the objects after it are not created!"},
       {"A:5"}},
      {"property without attribute", Root(Form("A", 5) + Form("B", 6, "<p>x</p>") + Form("C", 7)),
       {F + "Tag <p> has wrong number of attributes!",
        F + "[Tag:2] [Name:B] Tag <p> has no attribute: it and the objects after it are not created!"},
       {"A:5"}},
      {"wrong property attribute", Root(Form("A", 5, "<p k=\"Top\">3</p>")),
       {F + "Tag <p> does not has \"n\" attribute!",
        "[TZanInterfaceEngine.SetPropByTag] [Tag:1] [Name:A] Tag <p> is no property tag: no properties are set from "
        "here on!"},
       {"A:0"}},
      {"wrong property tag", Root(Form("A", 5) + Form("B", 6, "<q n=\"Top\">3</q>") + Form("C", 7)),
       {F + "Tag <o> contains wrong subtag!",
        "[TZanInterfaceEngine.SetPropByTag] [Tag:2] [Name:B] Tag <q> is no property tag: no properties are set from "
        "here on!"},
       {"A:5", "B:0", "C:0"}},
      {"missing semicolons", Root(Defaults("TZanForm Left") + Defaults("TZanForm;Left") + Form("A", 5)),
       {"[TZanInterfaceEngine.DefLinePars] \";\" not found!",
        "[TZanInterfaceEngine.ApplyDefaultLine] DefLine does not have 3 parameters!"},
       {"A:5"}},
      {"empty default value", Root(Defaults("TZanForm;Top;") + Form("A", 5)),
       {"Exception error in [TZanInterfaceEngine.SetPropByTag] [Name:A] [Property:Top] [Value:]"}, {"A:5"}},
      {"wrong default name", Root("<o c=\"TZanDefaults\"><p n=\"Line\">TZanForm;Top;1</p></o>" + Form("A", 5)),
       {C + "[ClassName:TZanDefaults] Tag <p> has wrong \"n\" attribute value!"}, {"A:5"}},
      {"wrong case class", Root(Form("A", 5, "", "o c=\"tzanform\"") + Form("B", 6)),
       {"ZanObjectClass \"tzanform\" not found! [TZanClassReg.GetClassByName]"}, {"B:6"}},
      {"unknown class", Root(Form("A", 5, "", "o c=\"TZanNothing\"") + Form("B", 6)),
       {"ZanObjectClass \"TZanNothing\" not found! [TZanClassReg.GetClassByName]"}, {"B:6"}},
      {"no interface class", Root(Form("A", 5, "", "o c=\"TZanObject\"") + Form("B", 6)),
       {C + "[ClassName:TZanObject] [Name:A] is no class of the interface: no object created!"}, {"B:6"}},
      {"duplicate names", Root(Form("A", 5) + Form("A", 6, "<p n=\"Top\">9</p>")),
       {"The name \"A\" already exists! [TZanEngine.SetName]"}, {"A:6", "A:0"}},
      {"empty parent name", Root("<o c=\"TZanForm\"><p n=\"Name\">A</p><p n=\"Left\">5</p></o>"),
       {F + "Attribute <n> does not has Name: \"ParentName\" or \"Name\"!"}, {"A:5"}},
      // The defaults object stands first by rule; one further down must not cost the first object
      // its properties.
      {"defaults not first", Root(Form("A", 5) + Defaults("TZanForm;Top;4") + Form("B", 6)), {}, {"A:5", "B:6"}},
  };
  for (const MalformedCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from an empty engine.
    engine.Clear();
    // Captured per case, so reports from earlier cases cannot satisfy this one's.
    LogCapture caseLog;
    LoadText(c.document);
    for (const std::string& report : c.reports) EXPECT_TRUE(caseLog.Contains(report)) << report;
    std::vector<std::string> objects;
    for (const auto& obj : engine.Objects) {
      // Defaults objects never show in the expected lists (see "missing semicolons"), so every
      // listed object is read as an interface object for its Left.
      objects.push_back(obj->Name() + ":" + std::to_string(static_cast<TZanInterfaceObject&>(*obj).Left()));
    }
    EXPECT_EQ(objects, c.objects);
    // Whatever the failure, the parsed tags are dropped from Document once the load ends.
    EXPECT_EQ(engine.Document->TagCount(), 0);
  }
}

TEST_F(TZanInterfaceEngineLoadTest, DefaultsApplyBeforeAndAfterWhereAnObjectLeavesThePropertyOut) {
  const std::string before = Form("A", 5);
  const std::string own = Form("B", 6, "<p n=\"Picture\">Own.png</p>");
  const std::string after = Form("C", 7);
  // A and C sit before and after B, which names its own picture; T is a tab form.
  LoadText(Root(Defaults("TZanForm;Picture;Default.png") + before + own + after +
                Form("T", 8, "", "o c=\"TZanTabForm\"")));
  EXPECT_EQ(Value("A", "Picture"), "Default.png");
  EXPECT_EQ(Value("B", "Picture"), "Own.png");
  EXPECT_EQ(Value("C", "Picture"), "Default.png");
  // Defaults name exactly one class.
  EXPECT_EQ(Value("T", "Picture"), "");
  // A default of a class without objects changes nothing and says nothing.
  engine.Clear();
  // A fresh capture, so only this second load's errors and warnings are counted.
  LogCapture quiet;
  // A is a TZanForm and the default names TZanTabForm, so A's Picture stays empty.
  LoadText(Root(Defaults("TZanTabForm;Picture;X.png") + before));
  EXPECT_EQ(Value("A", "Picture"), "");
  EXPECT_EQ(quiet.Log().ErrorsCount, 0);
  EXPECT_EQ(quiet.Log().WarningsCount, 0);
}

TEST_F(TZanInterfaceEngineLoadTest, LoadingAgainAddsObjectsAndKeepsThePresentOnes) {
  UsePackedFile();
  ASSERT_TRUE(engine.LoadFromFile(FixtureDir + "Gloamcrest.li"));
  // The second document adds one form to the thirteen already loaded: 14 objects in all, FMain
  // still with 3 children, and a third forms-list entry.
  ASSERT_TRUE(LoadText(Root(Form("Extra", 3))));
  EXPECT_EQ(engine.Count(), 14);
  EXPECT_EQ(Object<TZanForm>("FMain").Children.size(), 3u);
  EXPECT_EQ(engine.FormsList().size(), 3u);
}

// A form that a file names as its own parent used to be asked for its children after it was freed.
TEST_F(TZanInterfaceEngineLoadTest, AFormThatIsItsOwnParentIsDeletedCleanly) {
  // A's ParentName resolves to A itself, so deleting A removes an object that is also a child of
  // itself.
  LoadText(Root("<o c=\"TZanForm\"><p n=\"Name\">A</p><p n=\"ParentName\">A</p></o>" + Form("B", 1)));
  ASSERT_EQ(Object<TZanForm>("A").Parent, engine.GetObjectByName("A"));
  engine.DeleteObjectByName("A");
  EXPECT_EQ(ObjectList(), std::vector<std::string>{"B:TZanForm"});
}

// An object tag with the properties given, "n=text" each.
std::string ObjectTag(const std::string& className, const std::vector<std::string>& properties) {
  std::string tag = "<o c=\"" + className + "\">";
  for (const std::string& property : properties) {
    const size_t equals = property.find('=');
    tag += "<p n=\"" + property.substr(0, equals) + "\">" + property.substr(equals + 1) + "</p>";
  }
  return tag + "</o>";
}

// Forms whose parent name other objects bear too used to take each other as children, and laying
// them out ran until the stack was gone.
TEST_F(TZanInterfaceEngineLoadTest, AParentNameSeveralObjectsBearNestsNoFormInAnother) {
  struct Case {
    const char* name;
    std::string document;
    std::vector<std::string> children;  // each form's place in the list, then its children's
    std::string report;
  };
  const std::string label = "TZanLabel";
  const std::string form = "TZanForm";
  // The labels take the names A, B and C first; the forms with the same names then ask for parents
  // C, A and B, so each parent name is borne by both a label and a form.
  const Case cases[] = {
      {"a ring of three forms behind labels of their names",
       Root(ObjectTag(label, {"Name=A", "ParentName=None", "Left=1"}) +
            ObjectTag(label, {"Name=B", "ParentName=None", "Left=2"}) +
            ObjectTag(label, {"Name=C", "ParentName=None", "Left=3"}) +
            ObjectTag(form, {"Name=A", "ParentName=C", "Left=4"}) +
            ObjectTag(form, {"Name=B", "ParentName=A", "Left=5"}) +
            ObjectTag(form, {"Name=C", "ParentName=B", "Left=6"})),
       {"3:", "4:", "5:"},
       "TZanForm.CollectChildren(A) - B would contain itself or nest too deep!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine.Clear();
    LogCapture caseLog;
    LoadText(c.document);
    std::vector<std::string> children;
    for (const auto& obj : engine.Objects) {
      const auto* parent = dynamic_cast<const TZanForm*>(obj.get());
      if (parent == nullptr) continue;
      std::string entry = std::to_string(IndexOf(parent)) + ":";
      for (const TZanInterfaceObject* child : parent->Children) entry += std::to_string(IndexOf(child));
      children.push_back(entry);
    }
    ASSERT_EQ(children, c.children);
    EXPECT_TRUE(caseLog.Contains(c.report));
    // These calls lay out, show and draw every form; they must all return with no form nested in
    // another.
    engine.RefreshForms();
    for (const auto& node : engine.FormsList()) engine.ShowModal(node->Form->Name());
    engine.Draw();
  }
}

// A window without a parent name lost every child form once two unnamed objects stood in the
// file, and an unnamed object became the parent of every window without a parent name.
TEST_F(TZanInterfaceEngineLoadTest, AnEmptyParentNameMeansNoParentAndNamesNoForm) {
  struct Case {
    const char* name;
    std::string document;
    std::vector<std::string> children;  // each form's place in the list, then its children's
    std::vector<int32_t> lefts;         // each form's absolute left
  };
  const std::string label = "TZanLabel";
  const std::string form = "TZanForm";
  const Case cases[] = {
      {"a window beside two unnamed labels keeps its child form",
       Root(ObjectTag(label, {"Left=1"}) + ObjectTag(label, {"Left=2"}) + ObjectTag(form, {"Name=W", "Left=10"}) +
            ObjectTag(form, {"Name=C", "ParentName=W", "Left=5"}) + ObjectTag(label, {"Name=L", "ParentName=W"})),
       {"2:34", "3:"},
       {10, 15}},
      // Tags without a name set no object's properties: every unnamed object keeps its place.
      {"unnamed forms take no children and nest in nothing",
       Root(ObjectTag(label, {"Left=7"}) + ObjectTag(form, {"Width=5"}) + ObjectTag(form, {"Height=5"})),
       {"1:", "2:"},
       {0, 0}},
      // The unnamed form keeps its place 0, so W's own Parent, checked below, tells.
      {"an unnamed form before a window is not its parent",
       Root(ObjectTag(form, {"Left=100"}) + ObjectTag(form, {"Name=W", "Left=10"}) +
            ObjectTag(label, {"Name=L", "ParentName=W", "Left=1"})),
       {"0:", "1:2"},
       {0, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine.Clear();
    LogCapture caseLog;
    LoadText(c.document);
    engine.RefreshForms();
    std::vector<std::string> children;
    std::vector<int32_t> lefts;
    for (const auto& obj : engine.Objects) {
      // Any object without a parent name must end up with no parent, whichever unnamed form comes
      // before it.
      if (obj->ParentName.empty()) {
        EXPECT_EQ(obj->Parent, nullptr) << IndexOf(obj.get());
      }
      const auto* parent = dynamic_cast<const TZanForm*>(obj.get());
      if (parent == nullptr) continue;
      std::string entry = std::to_string(IndexOf(parent)) + ":";
      for (const TZanInterfaceObject* child : parent->Children) entry += std::to_string(IndexOf(child));
      children.push_back(entry);
      lefts.push_back(parent->AbsLeft());
    }
    EXPECT_EQ(children, c.children);
    EXPECT_EQ(lefts, c.lefts);
    EXPECT_FALSE(caseLog.Contains("would contain itself"));
  }
}

// Every tag without a name set its properties on the first unnamed object, so the last such tag
// in the file decided that object's place and size.
TEST_F(TZanInterfaceEngineLoadTest, ATagWithoutANameSetsNoObjectsProperties) {
  const std::string label = "TZanLabel";
  LoadText(Root(ObjectTag(label, {"Left=7"}) + ObjectTag(label, {"Name=", "Left=8"}) +
                ObjectTag(label, {"Name=N", "Left=5"}) + ObjectTag(label, {"Left=9", "Width=30"})));
  std::vector<std::string> places;
  for (const auto& obj : engine.Objects) {
    const auto* widget = dynamic_cast<const TZanInterfaceObject*>(obj.get());
    ASSERT_NE(widget, nullptr);
    places.push_back(widget->Name() + ":" + std::to_string(widget->Left()) + "," + std::to_string(widget->Width()));
  }
  // Only N, the one tag with a non-empty name, gets its Left of 5; every unnamed object, including
  // the one given an empty Name, keeps Left 0 and the starting width of 200.
  EXPECT_EQ(places, (std::vector<std::string>{":0,200", ":0,200", "N:5,200", ":0,200"}));
}

class TZanInterfaceEngineOverrideTest : public TZanInterfaceEngineLoadTest {
protected:
  TZanInterfaceEngineOverrideTest() {
    // The packed file comes first, since the interface load reads its strings from it.
    UsePackedFile();
    EXPECT_TRUE(engine.LoadFromFile(FixtureDir + "Gloamcrest.li"));
    // The second file changes FMessage and LMessage, names an object Nobody that does not exist,
    // and gives FMain a Width that is not a number.
    dir.WriteFile("Second.xml", "<ZanModificator><o c=\"TZanForm\"><p n=\"Name\">FMessage</p>"
                                "<p n=\"Picture\">Message_fr.png</p><p n=\"Top\">90</p></o>"
                                "<o c=\"TZanLabel\"><p n=\"Name\">LMessage</p>"
                                "<p n=\"Caption\">La porte est ferm\xC3\xA9" "e.</p></o>"
                                "<o c=\"TZanForm\"><p n=\"Name\">Nobody</p><p n=\"Left\">1</p></o>"
                                "<o c=\"TZanForm\"><p n=\"Name\">FMain</p><p n=\"Width\">wide</p></o>"
                                "</ZanModificator>");
  }

  // Shorthand for the strings object the overrides change.
  const TZanResourceStrings& Strings() { return Object<TZanResourceStrings>("Strings"); }
};

TEST_F(TZanInterfaceEngineOverrideTest, TwoOverridesThenRestoreGiveBackTheFileValues) {
  engine.LoadModificatorFromFile(FixtureDir + "Override.xml");
  EXPECT_EQ(Value("FMessage", "Picture"), "Message_de.png");
  EXPECT_EQ(Value("FMessage", "Width"), "640");
  EXPECT_EQ(Strings().GetString("Title"), u"Willkommen in Gloamcrest");
  EXPECT_EQ(Value("LMessage", "Caption"), "Die T\xC3\xBCr ist verschlossen.");
  // Overrides LMessage and FMessage's Picture a second time, adds FMessage's Top, and sets FMain's
  // Width to text that cannot be set.
  engine.LoadModificatorFromFile(dir / "Second.xml");
  EXPECT_EQ(Value("LMessage", "Caption"), "La porte est ferm\xC3\xA9" "e.");
  EXPECT_EQ(Value("FMessage", "Picture"), "Message_fr.png");
  EXPECT_EQ(Value("FMessage", "Top"), "90");
  EXPECT_TRUE(log.Contains("Exception error in [TZanInterfaceEngine.SetPropByTag] [Name:FMain] [Property:Width] "
                           "[Value:wide]"));
  // One record a pair, holding the file's value however many overrides came since; a value
  // that cannot be set is recorded all the same.
  EXPECT_EQ(engine.ModProps->TagCount(), 6);

  // Restoring twice gives the same values and keeps all six records, so the records outlive a
  // restore and can be replayed.
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    engine.RestoreModifiedProperties();
    // Picture goes back to its loaded value, empty, while Width and Top return to 600 and 150.
    EXPECT_EQ(Value("FMessage", "Picture"), "");
    EXPECT_EQ(Value("FMessage", "Width"), "600");
    EXPECT_EQ(Value("FMessage", "Top"), "150");
    EXPECT_EQ(Strings().GetString("Title"), u"Welcome to Gloamcrest");
    EXPECT_EQ(Strings().GetString("Quit"), u"Leave");
    EXPECT_EQ(engine.ModProps->TagCount(), 6);
  }
  // FMain's Width, which failed to change, still reads its loaded 400.
  EXPECT_EQ(Value("FMain", "Width"), "400");
}

TEST_F(TZanInterfaceEngineOverrideTest, StringChangesReachTheLabelsAndAFreedLabelIsForgotten) {
  auto& strings = Object<TZanResourceStrings>("Strings");
  strings.SetString("Title", u"Hello");
  // The caption follows the Title string with a trailing "!": Hello becomes Hello!.
  EXPECT_EQ(Value("LTitle", "Caption"), "Hello!");
  // AddOwners takes key:owner;owner. Nobody is no object and is left out of the stored list, yet
  // the call still reports success.
  ASSERT_TRUE(engine.SetObjectProperty("Strings", "AddOwners", "Quit:LMessage;CSound;Nobody"));
  // Read back one key per line, joined with CRLF.
  EXPECT_EQ(Value("Strings", "AddOwners"), "Title:LTitle\r\nQuit:LMessage;CSound");
  engine.DeleteObjectByName("LTitle");
  // Deleting LTitle drops its Title entry from the owners.
  EXPECT_EQ(Value("Strings", "AddOwners"), "Quit:LMessage;CSound");
  // With Title's only owner gone, setting it again must reach no label.
  strings.SetString("Title", u"Again");
  EXPECT_EQ(engine.GetObjectByName("LTitle"), nullptr);
}

TEST_F(TZanInterfaceEngineOverrideTest, AMissingOverrideIsReportedAndChangesNothing) {
  // A path that was never written: the load logs an exception naming it and records nothing.
  engine.LoadModificatorFromFile(dir / "Missing.xml");
  EXPECT_TRUE(log.Contains("Exception error in [TZanInterfaceEngine.LoadModificatorFromFile] " + dir / "Missing.xml"));
  EXPECT_EQ(engine.ModProps->TagCount(), 0);
  // With no records, restoring keeps the loaded width of 600.
  engine.RestoreModifiedProperties();
  EXPECT_EQ(Value("FMessage", "Width"), "600");
}

}  // namespace
