/*
 * Tests the effect-list manager, which keeps loaded effect templates, each paired with a twin, and
 * named lists of running instances copied from those templates. Templates are loaded from loose
 * files or from a packed file folder. Instances start at a given tick, are updated and drawn onto
 * engine surfaces, and leave their list once they finish. Most tests build an EffectFixture, add
 * templates, drive the manager directly or through the engine's drawing interface, and check the
 * results together with the log lines captured by LogCapture. Further tests cover keyed resource
 * names, texture surface loading, restarts compared frame by frame with fresh copies, and the
 * order in which the engine and the effects are destroyed.
 */
#include "effects/ZanEffectLists.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "EffectListsFixture.h"
#include "core/FileFolder.h"
#include "core/Random.h"
#include "core/ZanLogEngine.h"
#include "graphics/ZanInterfaceMethods.h"
#include "support/LogCapture.h"
#include "pack/PackedFileWriter.h"
#include "support/PictureWriter.h"
#include "support/TempDir.h"

using fxtest::EffectFixture;
using fxtest::OneSystem;
using fxtest::SetParam;

namespace {

// Builds the single-system effect that OneSystem makes and adds a Lifetime attribute with the
// given seconds text. Lived("0.5") therefore gives an effect that finishes half a second after it
// starts, which the update and restart tests rely on.
std::string Lived(const std::string& seconds) {
  return OneSystem("Dot", 0, 1, "", "", " Lifetime=\"" + seconds + "\"");
}

// Three systems: a keyed one, a keyed one with another key, and a plain one.
const std::string Keyed = fxtest::EffectXml(
    "", "", R"(<Particle Name="P"/>)",
    R"(<ParticleSystem Name="A" Template="P"><Resource>%Picture;Default.png</Resource></ParticleSystem>
       <ParticleSystem Name="B" Template="P"><Resource>%Picture1;Other.png</Resource></ParticleSystem>
       <ParticleSystem Name="C" Template="P"><Resource>Plain.png</Resource></ParticleSystem>)");

// Collects each particle system's Resource text in index order, so that keyed names can be
// compared before and after a replacement.
std::vector<std::string> Resources(const TZanParticleEffect& effect) {
  std::vector<std::string> names;
  for (int32_t i = 0; i < effect.GetParticleSystemCount(); ++i) names.push_back(effect.GetParticleSystem(i)->Resource);
  return names;
}

}  // namespace

// Covers the single-file load, the three ways it can refuse, and the multi-line load that keys
// each template by its own file name.
TEST(TZanEffectLists, LoadsTemplatesFromFilesWithTheirTwins) {
  TempDir dir;
  dir.WriteFile("efDot.xml", OneSystem("Dot.png", 0, 3));
  dir.WriteFile("efBad.xml", "<ParticleEffect Name=\"Bad\"></ParticleEffect>");
  EffectFixture f;
  LogCapture log;
  // The first successful load puts the template at index 0, and its ResourceTwin points at the
  // twin stored at the same index of EffectTwins.
  f.fx.LoadEffectFromFile("Dot", dir / "efDot.xml");
  ASSERT_EQ(f.fx.GetEffectIndexByName("Dot"), 0);
  const TZanParticleEffect& dot = *f.fx.EffectTemplates[0];
  EXPECT_EQ(dot.ResourceTwin, f.fx.EffectTwins[0].get());
  EXPECT_EQ(dot.SourceName, dir / "efDot.xml");
  EXPECT_EQ(f.fx.EffectTwins[0]->SourceName, dir / "efDot.xml");
  EXPECT_EQ(dot.GetParticleSystem(0)->GetParticleCount(), 0);  // a template is not started when loaded
  EXPECT_TRUE(log.Contains("TZanSurfaceEngine.LoadEffectFromFile(Dot," + dir / "efDot.xml" + ") - Done"));

  // A repeated name, a path that does not exist, and a file whose XML does not load each log their
  // own message and add nothing, so both vectors still hold one entry.
  f.fx.LoadEffectFromFile("Dot", dir / "efDot.xml");
  f.fx.LoadEffectFromFile("Gone", dir / "efGone.xml");
  f.fx.LoadEffectFromFile("Bad", dir / "efBad.xml");
  EXPECT_TRUE(log.Contains("TZanSurfaceEngine.LoadEffectFromFile(Dot," + dir / "efDot.xml" +
                           ") - Effect with such name already exists!"));
  EXPECT_TRUE(
      log.Contains("TZanSurfaceEngine.LoadEffectFromFile(Gone," + dir / "efGone.xml" + ") - File does not exists!"));
  EXPECT_TRUE(
      log.Contains("TZanSurfaceEngine.LoadEffectFromFile(Bad," + dir / "efBad.xml" + ") - Error loading file!"));
  EXPECT_EQ(f.fx.EffectTemplates.size(), 1u);
  EXPECT_EQ(f.fx.EffectTwins.size(), 1u);

  // Lines of names under a folder given without its trailing separator; a blank text does nothing.
  dir.WriteFile("efA.xml", OneSystem("A.png", 0, 1));
  // Text made only of spaces and CRLF names no file, so no template is added.
  f.fx.LoadEffectsFromFiles(" \r\n ", dir.Path());
  EXPECT_EQ(f.fx.EffectTemplates.size(), 1u);
  // The folder loses its trailing separator; the SourceName check below shows that a backslash is
  // put between the folder and each name.
  std::string folder = dir.Path();
  folder.pop_back();
  f.fx.LoadEffectsFromFiles("efA.xml\r\nefDot.xml", folder);
  // Each line becomes the template's key, extension included. "efDot.xml" is therefore a new name
  // beside "Dot", and the same file loads a second time at index 2.
  EXPECT_EQ(f.fx.GetEffectIndexByName("efA.xml"), 1);
  EXPECT_EQ(f.fx.GetEffectIndexByName("efDot.xml"), 2);
  EXPECT_EQ(f.fx.EffectTemplates[1]->SourceName, folder + "\\efA.xml");
}

// The same loads, read from a packed file written in the temp folder instead of loose files.
TEST(TZanEffectLists, LoadsTemplatesFromThePackedFile) {
  TempDir dir;
  const std::string packed = dir / "game.zxc";
  WritePackedFile(packed, {{"efDot.xml", OneSystem("Dot.png", 0, 1)},
                           {"efBad.xml", "<nothing/>"},
                           {"efTwo.xml", OneSystem("Two.png", 1, 2)}});
  TFileFolder folder(packed);
  EffectFixture f;
  LogCapture log;
  // The entry written as efTwo.xml is found under "EFTWO.XML", so the lookup in the folder ignores
  // case, while the template keeps the key exactly as given.
  f.fx.LoadEffectsFromFileFolder("efDot.xml\r\nEFTWO.XML", folder);
  f.fx.LoadEffectFromFileFolder("Bad", "efBad.xml", folder);
  f.fx.LoadEffectFromFileFolder("Gone", "efGone.xml", folder);
  // "efDot.xml" is already a key from the list load above, so this call is refused as a duplicate.
  f.fx.LoadEffectFromFileFolder("efDot.xml", "efDot.xml", folder);
  EXPECT_EQ(f.fx.GetEffectIndexByName("efDot.xml"), 0);
  ASSERT_EQ(f.fx.GetEffectIndexByName("EFTWO.XML"), 1);
  // OutputMode 1 read from the second packed entry confirms that index 1 holds that file and not
  // efDot.xml.
  EXPECT_EQ(f.fx.EffectTemplates[1]->GetParticleSystem(0)->OutputMode, 1);
  EXPECT_EQ(f.fx.EffectTemplates.size(), 2u);
  // The success message carries ",.." after the file name while the failure messages end at the
  // file name; the expected texts follow that difference exactly.
  EXPECT_TRUE(log.Contains("TZanSurfaceEngine.LoadEffectFromFileFolder(efDot.xml,efDot.xml,..) - Done"));
  EXPECT_TRUE(log.Contains("TZanSurfaceEngine.LoadEffectFromFileFolder(Bad,efBad.xml) - Error loading file!"));
  EXPECT_TRUE(
      log.Contains("TZanSurfaceEngine.LoadEffectFromFileFolder(Gone,efGone.xml) - File do not exists in folder!"));
  EXPECT_TRUE(log.Contains(
      "TZanSurfaceEngine.LoadEffectFromFileFolder(efDot.xml,efDot.xml) - Effect with such name already exists!"));
}

// Checks that deleting a template fills its slot with the last one instead of shifting, and that
// the running instance it leaves behind keeps working.
TEST(TZanEffectLists, DeletingATemplateMovesTheLastIntoItsPlace) {
  EffectFixture f;
  for (const char* key : {"A", "B", "C"}) f.AddTemplate(key, OneSystem("Dot", 0, 1));
  const TZanParticleEffect* c = f.fx.EffectTemplates[2].get();
  const TZanParticleEffect* cTwin = f.fx.EffectTwins[2].get();
  // Run starts an instance of template A, which is found later as "I" in list "L".
  f.Run("A");
  // Names are CRLF-separated. "Missing" matches no template and does not stop "A" from being
  // deleted.
  f.fx.DeleteEffects("A\r\nMissing");
  ASSERT_EQ(f.fx.EffectTemplates.size(), 2u);
  // With three templates, removing index 0 moves C, the last one, into slot 0 together with its
  // twin, so B keeps index 1.
  EXPECT_EQ(f.fx.EffectTemplates[0].get(), c);
  EXPECT_EQ(f.fx.EffectTwins[0].get(), cTwin);
  EXPECT_EQ(f.fx.GetEffectIndexByName("B"), 1);
  // The instance of the deleted template runs on, no longer tied to the freed twin.
  TZanParticleEffect* orphan = f.fx.GetEffectFromList("I", "L");
  ASSERT_NE(orphan, nullptr);
  // The orphaned instance's twin pointer is cleared rather than left pointing at the freed twin.
  EXPECT_EQ(orphan->ResourceTwin, nullptr);
  // Both calls must work on an instance that has no twin; the test passes if they return normally.
  f.fx.SetResourceForEffectFromList("I", "L", "Picture", "New.png");
  f.fx.UpdateEffectList("L", plat::Tick(2000));
}

// Each case gives a resource text, a key and the replacement "New.png". An empty result is what
// the list test below shows leaving a resource unchanged.
TEST(TZanEffectLists, ResolvesKeyedResources) {
  struct Case {
    const char* text;
    const char* key;
    const char* expected;
  };
  const Case cases[] = {
      {"%Picture;Default.png", "Picture", "New.png"},
      {"%Picture1;Other.png", "Picture", "Other.png"},  // contains the key but names another slot
      {"%Picture;Default.png", "", ""},
      {"Plain.png", "Picture", ""},
      {"Picture.png", "Picture", "Picture.png"},         // no ";": all of it
      {"%;Picture.png", "Picture", "Picture.png"},       // an empty key part never matches
      {"a;%Picture;b", "Picture", "New.png"},
      {"x%Picture", "Picture", "x%Picture"},
  };
  // SCOPED_TRACE tags each failure with its input text, since all the cases share one assertion.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(TZanEffectLists::ResolveEffectResource(c.text, c.key, "New.png"), c.expected);
  }
}

// Replacements on a running instance, applied several times, while the template and the drawing
// interface path are checked separately.
TEST(TZanEffectLists, KeyedResourcesCanBeReplacedAgainAndAgain) {
  EffectFixture f;
  f.AddTemplate("Fx", Keyed);
  f.Run("Fx");
  TZanParticleEffect& instance = *f.fx.GetEffectFromList("I", "L");
  EXPECT_EQ(Resources(instance),
            (std::vector<std::string>{"%Picture;Default.png", "%Picture1;Other.png", "Plain.png"}));
  // A now holds a plain name. B drops to its default "Other.png", because its text contains
  // "Picture" but names the "Picture1" slot.
  f.fx.SetResourceForEffectFromList("I", "L", "Picture", "s4_8_PanelBig.png");
  EXPECT_EQ(Resources(instance), (std::vector<std::string>{"s4_8_PanelBig.png", "Other.png", "Plain.png"}));
  // A no longer contains the key, yet "Second.png" still reaches it, and "Picture1" still reaches
  // B, which now reads "Other.png". Replacements therefore do not depend only on the instance's
  // current text.
  f.fx.SetResourceForEffectFromList("I", "L", "Picture", "Second.png");
  f.fx.SetResourceForEffectFromList("I", "L", "Picture1", "Third.png");
  EXPECT_EQ(Resources(instance), (std::vector<std::string>{"Second.png", "Third.png", "Plain.png"}));
  // An empty key resolves to an empty text, and the resource is left as it was.
  f.fx.SetResourceForEffectFromList("I", "L", "", "Ignored.png");
  EXPECT_EQ(Resources(instance)[0], "Second.png");
  // A replacement is cut to the 32 characters of a resource name.
  f.fx.SetResourceForEffectFromList("I", "L", "Picture", std::string(40, 'x'));
  EXPECT_EQ(Resources(instance)[0], std::string(32, 'x'));
  // The template is untouched by its instance, and the drawing interface redirects the template.
  EXPECT_EQ(Resources(*f.fx.GetEffectTemplate("Fx"))[0], "%Picture;Default.png");
  f.engine.GraphicInterface->SetResourceForEffect("Fx", "Picture", "Widget.png");
  EXPECT_EQ(Resources(*f.fx.GetEffectTemplate("Fx"))[0], "Widget.png");
}

// Exercises list and instance creation, lookups, and the refusal path of every list operation when
// its list or instance is missing.
TEST(TZanEffectLists, ListsRefuseDuplicatesAndReportMissingNames) {
  EffectFixture f;
  f.AddTemplate("Fx", OneSystem("Dot", 0, 1));
  LogCapture log;
  f.fx.AddEffectList("Book");
  // The second "Book" is refused and the list count stays at two, "Book" and "Fx".
  f.fx.AddEffectList("Book");
  f.fx.AddEffectList("Fx");  // a list may share a template's name
  EXPECT_EQ(f.fx.EffectLists.size(), 2u);
  EXPECT_TRUE(log.Contains("TZanSurfaceEngine.AddEffectList(Book) - Done"));
  EXPECT_TRUE(log.Contains("TZanSurfaceEngine.AddEffectList (Book) - List alredy exist"));

  f.fx.AddEffectToList("A", "Book", "Fx", plat::Tick(10), 0, 0);
  // The name "A" is taken in "Book", but "Fx" is a separate list, so the instance is added there.
  f.fx.AddEffectToList("A", "Fx", "Fx", plat::Tick(10), 0, 0);  // names are unique per list only
  f.fx.AddEffectToList("A", "Book", "Fx", plat::Tick(10), 0, 0);
  f.fx.AddEffectToList("B", "Book", "None", plat::Tick(10), 0, 0);
  f.fx.AddEffectToList("B", "Nolist", "None", plat::Tick(10), 0, 0);
  // The position integers 5 and 7 are stored as float X and Y on the instance.
  f.fx.AddEffectToList("C", "Book", "Fx", plat::Tick(10), 5, 7);
  EXPECT_EQ(f.fx.GetEffectsInList("Book"), (std::vector<std::string>{"A", "C"}));
  EXPECT_EQ(f.fx.GetEffectsInList("Fx"), (std::vector<std::string>{"A"}));
  EXPECT_EQ(f.fx.GetEffectFromList("C", "Book")->X, 5.0f);
  f.fx.SetPositionForEffectFromList("C", "Book", 12.5, -3);
  EXPECT_EQ(f.fx.GetEffectFromList("C", "Book")->Y, -3.0f);
  EXPECT_EQ(f.fx.GetEffectFromList("C", "Book")->X, 12.5f);
  // A missing instance in an existing list returns nullptr; a missing list also returns nullptr
  // and also logs a message.
  EXPECT_EQ(f.fx.GetEffectFromList("Z", "Book"), nullptr);
  EXPECT_EQ(f.fx.GetEffectFromList("Z", "Nolist"), nullptr);
  EXPECT_TRUE(f.fx.GetEffectsInList("Nolist").empty());
  f.fx.SetPositionForEffectFromList("Z", "Book", 0, 0);
  f.fx.SetPositionForEffectFromList("Z", "Nolist", 0, 0);
  f.fx.SetResourceForEffectFromList("Z", "Book", "K", "R");
  f.fx.SetResourceForEffectFromList("Z", "Nolist", "K", "R");
  f.fx.DeleteEffectFromList("Z", "Book");
  f.fx.DeleteEffectFromList("Z", "Nolist");
  // Update, draw and delete on a missing list, and a draw onto a surface that does not exist, each
  // log a message and change nothing else.
  f.fx.UpdateEffectList("Nolist", plat::Tick(20));
  f.fx.DrawEffectList("Nolist", "MemorySurface", plat::Tick(20), 0, 0);
  f.fx.DrawEffectList("Book", "Nosurface", plat::Tick(20), 0, 0);
  f.fx.DeleteEffectList("Nolist");
  const char* const expected[] = {
      "TZanSurfaceEngine.AddEffectToList(A,Book,Fx,...) - Effect with such name already exists!",
      "TZanSurfaceEngine.AddEffectToList(B,Book,None,...) - Effect Template does not exists!",
      "TZanSurfaceEngine.AddEffectToList(B,Nolist,None,...) - Effect List does not exists!",
      "TZanSurfaceEngine.GetEffectFromList(Z,Nolist) - Effect List does not exists!",
      "TZanSurfaceEngine.GetEffectsInList(Nolist) - Effect List does not exists!",
      "TZanSurfaceEngine.SetPositionForEffectFromList(Z,Book,...) - Effect does not exists in Effect List!",
      "TZanSurfaceEngine.SetPositionForEffectFromList(Z,Nolist,...) - Effect List does not exists!",
      "TZanSurfaceEngine.SetResourceForEffectFromList(Z,Book,K,R) - Effect does not exists in Effect List!",
      "TZanSurfaceEngine.SetResourceForEffectFromList(Z,Nolist,K,R) - Effect List does not exists!",
      "TZanSurfaceEngine.DeleteEffectFromList(Z,Book) - Effect does not exists in Effect List!",
      "TZanSurfaceEngine.DeleteEffectFromList(Z,Nolist) - Effect List does not exists!",
      "TZanSurfaceEngine.UpdateEffectList(Nolist,..) - Effect List does not exists!",
      "TZanSurfaceEngine.DrawEffectList(Nolist,MemorySurface,...) - Effect List does not exists!",
      "TZanSurfaceEngine.DrawEffectList(Book,Nosurface,...) - Surface does not exists!",
      "TZanSurfaceEngine.DeleteEffectList(Nolist) - Effect List does not exists!",
  };
  // The text is streamed into the failure message so that the missing line is shown.
  for (const char* text : expected) EXPECT_TRUE(log.Contains(text)) << text;
}

// An empty name found the first template or list without a name, and each load or list without
// one was kept where no lookup should ever find it.
TEST(TZanEffectLists, AnEmptyNameFindsNoTemplateOrList) {
  // An unnamed template can be added through the fixture, yet no lookup returns it. Unnamed lists
  // and file loads are refused with their own messages.
  TempDir dir;
  dir.WriteFile("efDot.xml", OneSystem("Dot.png", 0, 1));
  EffectFixture f;
  f.AddTemplate("", OneSystem("Dot", 0, 1));
  // The count is taken before the attempt, so the check below does not depend on how many lists
  // the fixture creates.
  const size_t lists = f.fx.EffectLists.size();
  LogCapture log;
  f.fx.AddEffectList("");
  f.fx.LoadEffectFromFile("", dir / "efDot.xml");
  EXPECT_EQ(f.fx.EffectLists.size(), lists);
  EXPECT_EQ(f.fx.EffectTemplates.size(), 1u);
  // The unnamed template stays stored, as the size of one shows, but the empty name still gives
  // -1.
  EXPECT_EQ(f.fx.GetEffectIndexByName(""), -1);
  EXPECT_EQ(f.fx.GetEffectListIndexByName(""), -1);
  EXPECT_TRUE(log.Contains("TZanSurfaceEngine.AddEffectList () - A list without a name"));
  EXPECT_TRUE(log.Contains("TZanSurfaceEngine.LoadEffectFromFile(," + dir / "efDot.xml" + ") - Effect without a name!"));
}

// Each report at its level: progress is a hint, a missing or doubled name a warning, a file
// that cannot be read and the "GameHO" deletion an error; a missing instance alone is silent.
TEST(TZanEffectLists, ReportsAtTheirLevels) {
  // Each case runs one call on a freshly built fixture and compares the error, warning and hint
  // counters with the expected numbers.
  struct Case {
    const char* name;
    std::function<void(TZanEffectLists&)> call;
    int32_t errors, warnings, hints;
  };
  // The "GameHO" deletion of a missing instance counts one error as well as one warning. Reusing
  // the name "Fx" with a missing file counts one error and no warning. Drawing "Book" before any
  // "Dot" texture exists counts one warning.
  const Case cases[] = {
      {"new list", [](TZanEffectLists& fx) { fx.AddEffectList("New"); }, 0, 0, 1},
      {"list in use", [](TZanEffectLists& fx) { fx.AddEffectList("Book"); }, 0, 1, 0},
      {"list deleted", [](TZanEffectLists& fx) { fx.DeleteEffectList("Book"); }, 0, 0, 1},
      {"no list to delete", [](TZanEffectLists& fx) { fx.DeleteEffectList("Nolist"); }, 0, 1, 0},
      {"GameHO", [](TZanEffectLists& fx) { fx.DeleteEffectFromList("Z", "GameHO"); }, 1, 1, 0},
      {"no instance", [](TZanEffectLists& fx) { fx.GetEffectFromList("Z", "Book"); }, 0, 0, 0},
      {"no template", [](TZanEffectLists& fx) { fx.AddEffectToList("A", "Book", "None", plat::Tick(0), 0, 0); }, 0, 1,
       0},
      {"no file", [](TZanEffectLists& fx) { fx.LoadEffectFromFile("X", "Gone/efX.xml"); }, 1, 0, 0},
      {"template in use", [](TZanEffectLists& fx) { fx.LoadEffectFromFile("Fx", "Gone/efX.xml"); }, 1, 0, 0},
      {"no template to update", [](TZanEffectLists& fx) { fx.UpdateEffect("None", plat::Tick(0)); }, 0, 1, 0},
      {"no template to draw", [](TZanEffectLists& fx) { fx.DrawEffect("None", "MemorySurface", 0, 0); }, 0, 1, 0},
      {"no texture", [](TZanEffectLists& fx) { fx.DrawEffectList("Book", "MemorySurface", plat::Tick(20), 0, 0); }, 0,
       1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new fixture for each case keeps the state of earlier cases out of the counts.
    EffectFixture f;
    f.AddTemplate("Fx", OneSystem("Dot", 0, 1));
    f.fx.AddEffectList("Book");
    f.fx.AddEffectList("GameHO");
    f.fx.AddEffectToList("I", "Book", "Fx", plat::Tick(10), 0, 0);
    // The capture starts after the setup, so the setup's own messages are not counted.
    LogCapture log;
    c.call(f.fx);
    EXPECT_EQ(log.Log().ErrorsCount, c.errors);
    EXPECT_EQ(log.Log().WarningsCount, c.warnings);
    EXPECT_EQ(log.Log().HintsCount, c.hints);
  }
}

// Instances are removed by name and by index, then a whole list is removed, and the order of what
// remains is checked.
TEST(TZanEffectLists, DeletingInstancesAndListsKeepsTheRestInOrder) {
  EffectFixture f;
  f.AddTemplate("Fx", OneSystem("Dot", 0, 1));
  f.fx.AddEffectList("GameHO");
  f.fx.AddEffectList("Other");
  for (const char* name : {"A", "B", "C", "D"}) f.fx.AddEffectToList(name, "GameHO", "Fx", plat::Tick(10), 0, 0);
  LogCapture log;
  f.fx.DeleteEffectFromList("B", "GameHO");
  // Deleting from "GameHO" writes this extra log line, worded differently from the usual messages.
  EXPECT_TRUE(log.Contains("DeleteEffectFromList(B, GameHO)"));
  // The index pair 0,0 removes A, the first remaining instance of the first list. The pair with 7
  // names nothing, so nothing is removed.
  f.fx.RemoveEffectFromList(0, 0);
  f.fx.RemoveEffectFromList(7, 0);
  // C and D keep their order, so removal from a list shifts the rest rather than swapping the last
  // instance in, unlike template deletion.
  EXPECT_EQ(f.fx.GetEffectsInList("GameHO"), (std::vector<std::string>{"C", "D"}));
  f.fx.DeleteEffectList("GameHO");
  EXPECT_TRUE(log.Contains("TZanSurfaceEngine.DeleteEffectList(GameHO) - Done"));
  // "Other" moves down to index 0 once "GameHO" is gone.
  EXPECT_EQ(f.fx.GetEffectListIndexByName("Other"), 0);
  EXPECT_EQ(f.fx.EffectTemplates.size(), 1u);  // templates and twins stay
}

// An instance runs only once the frame's tick is past its start; finished instances leave the
// list in one pass and the others keep their order.
TEST(TZanEffectLists, UpdateRunsStartedInstancesAndDropsFinishedOnes) {
  // Short instances live 0.5 s and Long ones 5 s. Five start at tick 1000 in interleaved order,
  // and "late" starts at tick 1400.
  EffectFixture f;
  f.MakeWhite("Dot", 2, 2);
  f.AddTemplate("Short", Lived("0.5"));
  f.AddTemplate("Long", Lived("5"));
  f.fx.AddEffectList("L");
  const char* const order[][2] = {{"a1", "Short"}, {"b1", "Long"}, {"a2", "Short"}, {"a3", "Short"}, {"b2", "Long"}};
  for (const auto& entry : order) f.fx.AddEffectToList(entry[0], "L", entry[1], plat::Tick(1000), 0, 0);
  f.fx.AddEffectToList("late", "L", "Short", plat::Tick(1400), 0, 0);
  TZanParticleEffect& late = *f.fx.GetEffectFromList("late", "L");
  // The particle is placed at 50,50 so that a draw lights pixel 49,49 only if the instance has
  // actually run.
  SetParam(late, 0, TZanParticleTemplate::ParamPosition, {50, 50, 0});

  // Tick 1400 equals late's start, so late is not run yet and draws nothing.
  f.fx.UpdateEffectList("L", plat::Tick(1400));
  f.fx.DrawEffectList("L", "MemorySurface", plat::Tick(1400), 0, 0);
  EXPECT_EQ(f.Red(49, 49), 0);  // waits on the tick it starts at
  // At tick 1600, 600 ms after 1000, all three Short instances that started at 1000 are finished
  // and leave in one pass. b1, b2 and late stay in their original order, and late has now run up
  // to 1600.
  f.fx.UpdateEffectList("L", plat::Tick(1600));
  EXPECT_EQ(f.fx.GetEffectsInList("L"), (std::vector<std::string>{"b1", "b2", "late"}));
  EXPECT_EQ(late.CurrentTime, plat::Tick(1600));
  // The position is set again after the update, so the draw places the particle at the pixel being
  // checked.
  SetParam(late, 0, TZanParticleTemplate::ParamPosition, {50, 50, 0});
  f.fx.DrawEffectList("L", "MemorySurface", plat::Tick(1600), 0, 0);
  EXPECT_EQ(f.Red(49, 49), 255);
  // At tick 1900, late has lived 500 ms, its full 0.5 s, and is dropped.
  f.fx.UpdateEffectList("L", plat::Tick(1900));
  EXPECT_EQ(f.fx.GetEffectsInList("L"), (std::vector<std::string>{"b1", "b2"}));
}

// Instances were compared with the frame tick plainly: one started just before the clock
// wrapped was neither updated nor drawn after it, and never finished.
TEST(TZanEffectLists, AnInstanceStartedBeforeTheWrapRunsAndEndsAfterIt) {
  // Updated and drawn 300 ms after its start: past the wrap, on 0, and on 300.
  for (const uint32_t startMs : {0xFFFFFF00u, 0xFFFFFFFFu - 299, 0xFFFFFFFFu}) {
    // For the first start, 300 ms later lies 44 ms past the wrap of a 32-bit millisecond count,
    // and 600 ms later lies 344 ms past it. The instance must still be updated, drawn and ended by
    // comparing the time that has passed since its start.
    SCOPED_TRACE(startMs);
    const plat::Tick start{startMs};
    EffectFixture f;
    f.MakeWhite("Dot", 2, 2);
    f.AddTemplate("Short", Lived("0.5"));
    f.fx.AddEffectList("L");
    f.fx.AddEffectToList("e", "L", "Short", start, 0, 0);
    TZanParticleEffect& e = *f.fx.GetEffectFromList("e", "L");
    SetParam(e, 0, TZanParticleTemplate::ParamPosition, {50, 50, 0});
    f.fx.UpdateEffectList("L", start);
    f.fx.DrawEffectList("L", "MemorySurface", start, 0, 0);
    EXPECT_EQ(f.Red(49, 49), 0);  // waits on the tick it starts at
    f.fx.UpdateEffectList("L", start + 300);
    EXPECT_EQ(e.CurrentTime, start + 300);
    SetParam(e, 0, TZanParticleTemplate::ParamPosition, {50, 50, 0});
    f.fx.DrawEffectList("L", "MemorySurface", start + 300, 0, 0);
    EXPECT_EQ(f.Red(49, 49), 255);
    f.fx.UpdateEffectList("L", start + 600);
    // 600 ms exceeds the 0.5 s lifetime, so the list is empty even though the tick is numerically
    // smaller than the start.
    EXPECT_TRUE(f.fx.GetEffectsInList("L").empty());
  }
}

// The single-template operations the widgets use through the drawing interface.
TEST(TZanEffectLists, DrawingInterfaceRunsSingleTemplates) {
  // ReStartEffect, UpdateEffect and DrawEffect act on the template stored under a key rather than
  // on a list instance.
  EffectFixture f;
  f.MakeWhite("Dot", 2, 2);
  f.AddTemplate("Fx", Lived("0.5"));
  IZanGraphic& graphic = *f.engine.GraphicInterface;
  // DrawEffect takes no surface name, so it draws onto this default target.
  f.engine.GraphicInterface->DefaultTarget = "MemorySurface";
  // The restart keeps the twin, sets SourceName to the key, records the start tick and creates one
  // particle.
  graphic.ReStartEffect("Fx", plat::Tick(1000));
  TZanParticleEffect& restarted = *f.fx.GetEffectTemplate("Fx");
  EXPECT_EQ(restarted.ResourceTwin, f.fx.EffectTwins[0].get());
  EXPECT_EQ(restarted.SourceName, "Fx");
  EXPECT_EQ(restarted.StartTime, plat::Tick(1000));
  ASSERT_EQ(restarted.GetParticleSystem(0)->GetParticleCount(), 1);
  // UpdateEffect returns false while the effect runs; at 1500 ms, 0.5 s after the start, it
  // returns true. An empty name also returns false.
  EXPECT_FALSE(graphic.UpdateEffect("Fx", plat::Tick(1200)));
  SetParam(restarted, 0, TZanParticleTemplate::ParamPosition, {30, 20, 0});
  // The particle at 30,20, drawn with an offset of 100,0, lights pixel 129,19.
  graphic.DrawEffect("Fx", 100, 0);
  EXPECT_EQ(f.Red(129, 19), 255);
  EXPECT_TRUE(graphic.UpdateEffect("Fx", plat::Tick(1500)));
  EXPECT_FALSE(graphic.UpdateEffect("", plat::Tick(1500)));

  // A restart returns the particles to where they start.
  graphic.ReStartEffect("Fx", plat::Tick(3000));
  // After the later restart, the particle is back at the zero vector and Finished is cleared.
  EXPECT_EQ(f.fx.GetEffectTemplate("Fx")->GetParticleSystem(0)->GetParticle(0)->GetPosition(), (TVector{}));
  EXPECT_FALSE(f.fx.GetEffectTemplate("Fx")->Finished);

  LogCapture log;
  graphic.ReStartEffect("None", plat::Tick(0));
  f.fx.UpdateEffect("None", plat::Tick(0));
  EXPECT_TRUE(log.Contains("TZanSurfaceEngine.ReStartEffect(None,..) - Effect does not exists!"));
  EXPECT_TRUE(log.Contains("TZanSurfaceEngine.UpdateEffect(None,..) - Effect does not exists!"));
}

// Sparks on a cloned path with a private copy of it, a child morph that changes a shared function,
// random scales and weights, fading on a shared morph until they die; the system throws more,
// so a restart meets particles of every age and spares.
const std::string Restarting = R"xml(<ParticleEffect Name="Restarting" Lifetime="2.5">
  <Functions>
    <Function Name="FWave" Dim="2" Type="periodic"><XParam>30*sin(2*t)</XParam><YParam>20*cos(3*t)</YParam></Function>
    <Function Name="FPath" Dim="2" Type="piecewise">
      <Script>Set Linear; Set Timing 2; Path (0,0) -- (120,60); Ending Stop (120,60);</Script></Function>
    <Function Name="FFade" Dim="1" Type="piecewise">
      <Script>Set Linear; Set Timing 1; Path (1) -- (0.2); Ending Stop (0.2);</Script></Function>
  </Functions>
  <Morphs>
    <Morph Name="MKid" Dim="2"><Functions><Function Name="FWave"/></Functions>
      <Properties><Property Name="Scale">(0.5,0.5)..(2,2)</Property>
        <Property Name="FWave.Weight">(0.5,0.5)..(1,1)</Property></Properties></Morph>
    <Morph Name="MPos" Dim="2"><Functions><Function Name="FPath" Clone="true"/><Function Name="FWave"/></Functions>
      <Properties><Property Name="Position">MKid</Property><Property Name="Rotation">(0)..(1)</Property>
        <Property Name="FPath.Weight">(0.5,0.5)..(1.5,1.5)</Property></Properties>
    </Morph>
    <Morph Name="MFade" Dim="1"><Functions><Function Name="FFade"/></Functions></Morph>
  </Morphs>
  <Particles><Particle Name="Spark">
    <Parameter Name="Position" Dim="2" Morph="MPos" ClonedMorph="true"><InitMorphs>
      <InitMorph Name="MPos"><Property Name="Scale">(0.5,0.5)..(1.5,1.5)</Property></InitMorph></InitMorphs>
    </Parameter>
    <Parameter Name="Alpha" Dim="1" Morph="MFade"><LiveValue>(0.3)-(1)</LiveValue></Parameter>
  </Particle></Particles>
  <ParticleSystems><ParticleSystem Name="S" Template="Spark"><InitParticles>12</InitParticles>
    <InitInterval>0.05</InitInterval><ThrowInterval>0.1</ThrowInterval><ParticlesPerThrow>3</ParticlesPerThrow>
    <MaxLifetime>0.8</MaxLifetime><Resource>Dot</Resource><OutputMode>0</OutputMode></ParticleSystem>
  </ParticleSystems>
</ParticleEffect>)xml";

// What one frame of a running effect holds and shows.
struct EffectFrame {
  // Names and Values list the particles in their order within the system, so a different order
  // between two runs is seen as a mismatch.
  std::vector<std::string> Names;
  std::vector<float> Values;  // every parameter of every particle, with its birth tick
  // Hash of the cleared and then drawn canvas, built by xor-then-multiply over every pixel byte;
  // it differs whenever any drawn pixel differs.
  uint64_t PictureHash = 0;
  bool Finished = false;
  // The defaulted comparison compares all four members.
  bool operator==(const EffectFrame&) const = default;
};

// Frames every 40 ms for 3 s from start, each drawn alone at (100, 100) of a 400 x 300 picture.
std::vector<EffectFrame> RunFrames(EffectFixture& f, TZanParticleEffect& effect, uint32_t start) {
  // The canvas is created on the first call only and is reused by later calls on the same fixture.
  if (f.engine.FindSurface("Canvas") == nullptr) f.engine.CreateSurface("Canvas", 400, 300, "", 0, false, 0);
  std::vector<EffectFrame> frames;
  // Steps of 40 ms from start to start+3000 inclusive give 76 frames.
  for (uint32_t t = start; t <= start + 3000; t += 40) {
    effect.Update(plat::Tick(t));
    EffectFrame frame;
    frame.Finished = effect.Finished;
    const TZanParticleSystem& system = *effect.GetParticleSystem(0);
    for (int32_t i = 0; i < system.GetParticleCount(); ++i) {
      const TZanParticle& particle = *system.GetParticle(i);
      frame.Names.push_back(particle.Name());
      // The birth tick goes in before the particle's parameters, so a particle born at another
      // time changes Values even when its parameters match.
      frame.Values.push_back(static_cast<float>(particle.BirthTime.Ms()));
      for (const TZanParticleParam& param : particle.Params)
        frame.Values.insert(frame.Values.end(), {param.Value.X, param.Value.Y, param.Value.Z});
    }
    // Each frame is cleared to zero first, so the hash covers only this frame's drawing.
    f.engine.FillSurfaceByValue("Canvas", 0);
    f.fx.DrawEffectToSurface(effect, f.engine.GetSurfaceIndexByName("Canvas"), 100, 100);
    frame.PictureHash = 1469598103934665603u;
    for (const uint8_t byte : f.Surface("Canvas").Pixels) frame.PictureHash = (frame.PictureHash ^ byte) * 1099511628211u;
    frames.push_back(std::move(frame));
  }
  return frames;
}

// A widget restarts its effect each time it runs out: the running copy is written over in place
// (the same object) and must then run exactly as a copy made afresh from the twin. A copy whose
// libraries no longer match the twin's cannot be written over and is made afresh.
TEST(TZanEffectLists, ARestartedEffectRunsTheSameFramesAsAFreshCopy) {
  // Both shapes of the running copy are checked: unchanged, and given an extra morph that no
  // longer matches the twin.
  for (const bool reshaped : {false, true}) {
    SCOPED_TRACE(reshaped ? "the running copy gained a morph" : "the running copy as the twin shapes it");
    EffectFixture f;
    f.MakeWhite("Dot", 3, 3);
    f.AddTemplate("Fx", Restarting);
    IZanGraphic& graphic = *f.engine.GraphicInterface;
    graphic.ReStartEffect("Fx", plat::Tick(1000));
    // Two seconds of updates leave particles of many ages. The assertion checks that there are
    // more than the 12 initial ones, so the restart must deal with extra particles.
    for (uint32_t t = 1000; t <= 3000; t += 40) graphic.UpdateEffect("Fx", plat::Tick(t));
    ASSERT_GT(f.fx.GetEffectTemplate("Fx")->GetParticleSystem(0)->GetParticleCount(), 12);
    if (reshaped) f.fx.GetEffectTemplate("Fx")->AddMorph(TZanMorph::CreateNamed("Extra", 2));
    const TZanParticleEffect* running = f.fx.GetEffectTemplate("Fx");

    std::vector<EffectFrame> restarted;
    {
      // Both runs use seed 77, so the restarted copy and the fresh copy draw the same random
      // scales and weights.
      TRandSeedScope seed(77);
      graphic.ReStartEffect("Fx", plat::Tick(5000));
      restarted = RunFrames(f, *f.fx.GetEffectTemplate("Fx"), 5000);
    }
    // The template stays the same object only when it was not reshaped; a reshaped copy is
    // replaced by a new one.
    EXPECT_EQ(f.fx.GetEffectTemplate("Fx") == running, !reshaped);
    std::vector<EffectFrame> fresh;
    {
      TRandSeedScope seed(77);
      // The reference copy is started from the twin at the same tick as the restart.
      const auto copy = fxtest::StartCopy(*f.fx.EffectTwins[0], plat::Tick(5000));
      fresh = RunFrames(f, *copy, 5000);
    }
    ASSERT_EQ(restarted.size(), fresh.size());
    for (size_t i = 0; i < fresh.size(); ++i) {
      SCOPED_TRACE("frame " + std::to_string(i));
      EXPECT_EQ(restarted[i].Names, fresh[i].Names);
      EXPECT_EQ(restarted[i].Values, fresh[i].Values);
      EXPECT_EQ(restarted[i].PictureHash, fresh[i].PictureHash);
      EXPECT_EQ(restarted[i].Finished, fresh[i].Finished);
    }
    // The frames are not all alike: the check above would see a wrong particle or picture.
    EXPECT_NE(fresh[3].PictureHash, fresh[20].PictureHash);
    EXPECT_TRUE(fresh.back().Finished);
  }
}

// The drawing interface is shared beyond the engine (fonts, widgets): whichever of the engine
// and the effects goes first, it must never reach effects that are gone.
TEST(TZanEffectLists, EngineAndEffectsMayBeDestroyedInEitherOrder) {
  // The interface is held in a shared_ptr that outlives both owners, so it can be queried after
  // they are gone.
  std::shared_ptr<TZanInterfaceMethods> graphic;
  const auto addRunning = [](TZanEffectLists& fx) {
    auto effect = fxtest::LoadEffect(Lived("5"));
    effect->KeyName = "Fx";
    fx.RegisterEffect(std::move(effect), "Fx");
    fx.AddEffectList("L");
    fx.AddEffectToList("I", "L", "Fx", plat::Tick(1000), 0, 0);
  };
  {
    // Members are destroyed in reverse order of declaration, so here the effects go before the
    // engine.
    struct Owner {
      TZanSurfaceEngine engine{TCPUInfo{}};
      TZanEffectLists fx{engine};
    } owner;
    addRunning(owner.fx);
    graphic = owner.engine.GraphicInterface;
    ASSERT_EQ(graphic->Effects, &owner.fx);
    graphic->ReStartEffect("Fx", plat::Tick(1000));
    EXPECT_FALSE(graphic->UpdateEffect("Fx", plat::Tick(1100)));
  }
  // After the effects are destroyed, the surviving interface no longer points at them, and
  // UpdateEffect returns false.
  EXPECT_EQ(graphic->Effects, nullptr);
  EXPECT_FALSE(graphic->UpdateEffect("Fx", plat::Tick(1200)));
  {
    // Here fx is declared first, so the engine is destroyed before the effects it was built with.
    struct Owner {
      std::unique_ptr<TZanEffectLists> fx;
      TZanSurfaceEngine engine{TCPUInfo{}};
    } owner;
    owner.fx = std::make_unique<TZanEffectLists>(owner.engine);
    addRunning(*owner.fx);
    graphic = owner.engine.GraphicInterface;
    ASSERT_EQ(graphic->Effects, owner.fx.get());
  }
  EXPECT_EQ(graphic->Effects, nullptr);
  graphic.reset();
  {  // the engine gone with nothing else holding its interface, then the effects
    // The engine is released while fx still exists, with no outside interface holder; the test
    // passes if fx's destruction completes afterwards.
    auto engine = std::make_unique<TZanSurfaceEngine>(TCPUInfo{});
    TZanEffectLists fx(*engine);
    addRunning(fx);
    engine.reset();
  }
}

TEST(TZanEffectLists, LoadsAndDeletesTextureSurfacesOfATemplate) {
  TempDir dir;
  // An 8 x 8 picture with every RGB byte at 200 and fully opaque alpha, written three times under
  // different names.
  const std::vector<uint8_t> rgb(8 * 8 * 3, 200), alpha(8 * 8, 255);
  dir.WriteFile("Back.png", WriteRgbPng(8, 8, rgb, alpha));
  dir.WriteFile("Bump.PNG", WriteRgbPng(8, 8, rgb, alpha));
  dir.WriteFile("Shade.png", WriteRgbPng(8, 8, rgb, alpha));
  const std::string xml = fxtest::EffectXml(
      "", "", R"(<Particle Name="P"/>)",
      R"(<ParticleSystem Name="A" Template="P"><Resource>Back.png</Resource></ParticleSystem>
         <ParticleSystem Name="B" Template="P"><Resource>Bump.PNG</Resource><OutputMode>5</OutputMode></ParticleSystem>
         <ParticleSystem Name="C" Template="P"><Resource>Shade.png</Resource><OutputMode>2</OutputMode></ParticleSystem>
         <ParticleSystem Name="D" Template="P"><Resource>NoDot</Resource></ParticleSystem>
         <ParticleSystem Name="E" Template="P"><Resource>Missing.png</Resource></ParticleSystem>)");
  EffectFixture f;
  f.AddTemplate("Fx", xml);
  // Output mode 5 on Bump.PNG adds four extra surfaces named with the suffixes checked below. Mode
  // 2 on Shade.png fills its shader weights. Missing.png makes no surface.
  f.fx.CreateSurfacesForAllEffectsFromFiles(dir.Path());
  for (const char* name : {"Back.png", "Bump.PNG", "Shade.png", "Bump.PNG_", "Bump.PNG_BumpTMP",
                           "Bump.PNG_BumpCopyTMP", "Bump.PNG_Buffer"})
    EXPECT_NE(f.engine.FindSurface(name), nullptr) << name;
  EXPECT_FALSE(f.Surface("Shade.png").ShaderWeights.empty());
  EXPECT_EQ(f.engine.FindSurface("Missing.png"), nullptr);

  // Deleting removes the template's textures and the bump surfaces listed here.
  f.fx.DeleteSurfacesForEffect("Fx");
  for (const char* name : {"Back.png", "Bump.PNG", "Shade.png", "Bump.PNG_", "Bump.PNG_Buffer"})
    EXPECT_EQ(f.engine.FindSurface(name), nullptr) << name;
  LogCapture log;
  // Both calls name an unknown template and only log.
  f.fx.CreateSurfacesForEffectFromFiles("None", "x");
  f.fx.DeleteSurfacesForEffect("None");
  EXPECT_TRUE(log.Contains("TZanSurfaceEngine.CreateSurfacesForEffectFromFiles(None,x) - Effect does not exists!"));
  EXPECT_TRUE(log.Contains("TZanSurfaceEngine.DeleteSurfacesForEffect(None,...) - Effect does not exists!"));
}

// From the packed file: keyed resources load their default texture, and an alpha-mask system
// gets the next system's texture with its alpha cleared.
TEST(TZanEffectLists, LoadsTextureSurfacesFromThePackedFile) {
  TempDir dir;
  const std::vector<uint8_t> rgb(4 * 4 * 3, 90), alpha(4 * 4, 255);
  const std::string png = WriteRgbPng(4, 4, rgb, alpha);
  const std::string packed = dir / "game.zxc";
  WritePackedFile(packed, {{"Default.png", png}, {"Hole.png", png}, {"Cloth.png", png}});
  TFileFolder folder(packed);
  const std::string xml = fxtest::EffectXml(
      "", "", R"(<Particle Name="P"/>)",
      R"(<ParticleSystem Name="A" Template="P"><Resource>%Picture;Default.png</Resource></ParticleSystem>
         <ParticleSystem Name="B" Template="P"><Resource>Hole.png</Resource><OutputMode>72</OutputMode></ParticleSystem>
         <ParticleSystem Name="C" Template="P"><Resource>Cloth.png</Resource></ParticleSystem>)");
  EffectFixture f;
  f.AddTemplate("Fx", xml);
  LogCapture log;
  // The keyed resource loads its default, Default.png. Hole.png has mode 72, so Cloth.png, the
  // texture of the next system, gets alpha 0.
  f.fx.CreateSurfacesForEffectFromFileFolder("Fx", folder);
  f.fx.CreateSurfacesForEffectFromFileFolder("None", folder);
  EXPECT_NE(f.engine.FindSurface("Default.png"), nullptr);
  EXPECT_NE(f.engine.FindSurface("Hole.png"), nullptr);
  ASSERT_NE(f.engine.FindSurface("Cloth.png"), nullptr);
  // The first alpha byte is enough to check, since the source picture was fully opaque.
  EXPECT_EQ(f.Surface("Cloth.png").Alpha[0], 0);
  EXPECT_EQ(f.Surface("Hole.png").Alpha[0], 255);
  EXPECT_TRUE(
      log.Contains("TZanSurfaceEngine.CreateSurfacesForEffectFromFileFolder(None,...) - Effect does not exists!"));
}

// Loose textures are read by their extension in lower case; other picture files are left alone.
TEST(TZanEffectLists, LooseTexturesLoadByTheirLowerCaseExtension) {
  TempDir dir;
  const std::vector<uint8_t> rgb(4 * 4 * 3, 120);
  // Still.bmp holds PNG bytes, so it is skipped because of its extension and not because of its
  // content.
  dir.WriteFile("Photo.JPG", WriteJpeg(4, 4, rgb));
  dir.WriteFile("Still.bmp", WriteRgbPng(4, 4, rgb));
  dir.WriteFile("Shot.jpeg", WriteJpeg(4, 4, rgb));
  const std::string xml = fxtest::EffectXml(
      "", "", R"(<Particle Name="P"/>)",
      R"(<ParticleSystem Name="A" Template="P"><Resource>Photo.JPG</Resource></ParticleSystem>
         <ParticleSystem Name="B" Template="P"><Resource>Still.bmp</Resource></ParticleSystem>
         <ParticleSystem Name="C" Template="P"><Resource>Shot.jpeg</Resource></ParticleSystem>)");
  EffectFixture f;
  f.AddTemplate("Fx", xml);
  f.fx.CreateSurfacesForEffectFromFiles("Fx", dir.Path());
  const TZanSurface* photo = f.engine.FindSurface("Photo.JPG");
  ASSERT_NE(photo, nullptr);
  EXPECT_EQ(photo->Width, 4);
  // JPEG is lossy, so a tolerance of 2 is allowed around the stored 120.
  EXPECT_NEAR(photo->Pixels[0], 120, 2);
  EXPECT_EQ(f.engine.FindSurface("Still.bmp"), nullptr);
  EXPECT_EQ(f.engine.FindSurface("Shot.jpeg"), nullptr);
}

// A script's effect could name "..\..\x.png" and have a picture beside the game read in.
TEST(TZanEffectLists, LooseTexturesOutsideTheFolderAreSkipped) {
  TempDir dir;
  const std::vector<uint8_t> rgb(4 * 4 * 3, 120);
  dir.WriteFile("Near.png", WriteRgbPng(4, 4, rgb));
  // Far.png sits in the inner folder, which becomes the base folder below, while Near.png lies one
  // level above it.
  dir.WriteFile("inner/Far.png", WriteRgbPng(4, 4, rgb));
  const std::string xml = fxtest::EffectXml(
      "", "", R"(<Particle Name="P"/>)",
      R"(<ParticleSystem Name="A" Template="P"><Resource>..\Near.png</Resource></ParticleSystem>
         <ParticleSystem Name="B" Template="P"><Resource>x/../../Near.png</Resource></ParticleSystem>)");
  EffectFixture f;
  f.AddTemplate("Fx", xml);
  LogCapture log;
  // Both resource names climb out of the inner folder, one with a backslash and one through a
  // subfolder. Neither becomes a surface, and the backslash case is logged by name.
  f.fx.CreateSurfacesForEffectFromFiles("Fx", dir.Path() + "inner");
  EXPECT_EQ(f.engine.FindSurface("..\\Near.png"), nullptr);
  EXPECT_EQ(f.engine.FindSurface("x/../../Near.png"), nullptr);
  EXPECT_TRUE(log.Contains("TZanSurfaceEngine.CreateSurfacesForEffectFromFiles(Fx," + dir.Path() +
                           "inner) - ..\\Near.png lies outside the folder!"));
}
