/*
 * Tests `TZanLogEngine` and the `TLogFile` objects it creates, run on a fake clock in a temporary
 * folder. A log file appears only when its first line is written, and that line is preceded by a
 * header of system strings. Each line carries the time since the engine started, a repeat marker
 * and a level prefix. Repeats of one report are held back and folded into a single line, and
 * closing writes any held repeat and then a footer with the counters. The engine keeps a list of
 * logs and a current log for `AddError`/`AddWarning`/`AddHint`/`AddMessage`, and routes `AddToLog`
 * by file name.
 */
#include "core/ZanLogEngine.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/FakeClock.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

// The header is an '=' rule, the title line, a blank line, "System Information:", four system
// lines and a '-' rule: nine lines.
constexpr size_t kHeaderLines = 9;
// The footer starts with a '-' rule and the counter line; its fifth line is 80 spaces.
constexpr size_t kFooterLines = 5;

// An engine in a temporary folder on a fake clock, with fixed system strings.
struct LogFixture {
  LogFixture() {
    // Fixed system strings replace the machine's own, so the header is the same on every run.
    clock.SetNow({2026, 12, 14, 1, 5, 53, 7, 250});
    engine.Processor = "Test CPU (MMX SSE)";
    engine.TotalMemory = "2048 Mb";
    engine.OS = "Test OS";
    engine.FreeHDSpace = "1000 Mb";
    log = engine.AddLogFile(dir / "test.log");
    engine.CurrentLog = log;
  }
  // `MessageLines` drops the header, but returns the file unchanged when it is shorter than a
  // header.
  std::vector<std::string> FileLines() const { return SplitLogLines(dir.ReadFile("test.log")); }
  std::vector<std::string> MessageLines() const {
    std::vector<std::string> lines = FileLines();
    return lines.size() < kHeaderLines ? lines : std::vector<std::string>(lines.begin() + kHeaderLines, lines.end());
  }

  TempDir dir;
  FakeClock clock{4000000000u};
  // Declared after dir and clock on purpose: members initialise in declaration order, and the
  // engine's constructor takes both.
  TZanLogEngine engine{clock, dir.Path(), false};
  TLogFile* log = nullptr;
};

struct Report {
  uint8_t Level;
  std::string Text;
};

}  // namespace

TEST(TLogFile, WritesLineFormsAndFoldsRepeats) {
  struct Case {
    const char* Name;
    std::vector<Report> Reports;
    std::vector<std::string> Lines;
  };
  // Every case advances the clock 1500 ms first, so each line is stamped 00:00:01:500.
  const std::string t = "(00:00:01:500) ";
  // A report with the same text and level as the previous one is held back. The next different
  // report first writes the held repeats as one line: "*N" for N repeats, or a blank marker for a
  // single repeat, so five "boom" give the first line plus "*4". A fresh error or warning line
  // starts with '.', a hint or plain message with a space.
  const std::vector<Case> cases = {
      {"five errors then a warning",
       {{1, "boom"}, {1, "boom"}, {1, "boom"}, {1, "boom"}, {1, "boom"}, {2, "other"}},
       {t + ".ERROR !!! boom", t + "*4 ERROR !!! boom", t + ".Warning! other"}},
      {"same text, different level", {{2, "x"}, {1, "x"}}, {t + ".Warning! x", t + ".ERROR !!! x"}},
      {"hint and plain message", {{3, "hint"}, {0, "plain"}}, {t + " hint", t + " plain"}},
      {"error folded once", {{1, "e"}, {1, "e"}, {0, "m"}}, {t + ".ERROR !!! e", t + " ERROR !!! e", t + " m"}},
      {"hint folded twice", {{3, "h"}, {3, "h"}, {3, "h"}, {0, "m"}}, {t + " h", t + "*2 h", t + " m"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    LogFixture f;
    f.clock.Advance(1500);
    for (const Report& r : c.Reports) f.log->Add(r.Text, r.Level);
    EXPECT_EQ(f.MessageLines(), c.Lines);
  }
}

TEST(TLogFile, CountsEveryReportEvenWhenFiltered) {
  LogFixture f;
  // Mode 2 keeps hints out of the file, yet every counter still rises: five errors, one warning,
  // one hint.
  f.log->DetalizationMode = 2;
  for (int i = 0; i < 5; ++i) f.engine.AddError("boom");
  f.engine.AddHint("quiet");
  f.engine.AddWarning("loud");
  EXPECT_EQ(f.log->ErrorsCount, 5);
  EXPECT_EQ(f.log->WarningsCount, 1);
  EXPECT_EQ(f.log->HintsCount, 1);
  const std::vector<std::string> lines = f.MessageLines();
  ASSERT_EQ(lines.size(), 3u);
  // The four held errors appear as one "*4" line before the warning.
  EXPECT_TRUE(lines[1].ends_with("*4 ERROR !!! boom"));
  EXPECT_TRUE(lines[2].ends_with(".Warning! loud"));
}

TEST(TLogFile, CutsLongMessages) {
  LogFixture f;
  // A message of exactly 1000 characters is written whole; at 1001 the extra character is dropped
  // and " - Message was cut!" is appended.
  f.engine.AddMessage(std::string(1000, 'a'));
  f.engine.AddMessage(std::string(1000, 'b') + "c");
  const std::vector<std::string> lines = f.MessageLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "(00:00:00:000)  " + std::string(1000, 'a'));
  EXPECT_EQ(lines[1], "(00:00:00:000)  " + std::string(1000, 'b') + " - Message was cut!");
}

TEST(TLogFile, ExpandsPlaceholdersInMessages) {
  struct Case {
    std::string Message;
    std::string Written;
  };
  // A placeholder is '%', a name, optional '|' parts and ';'. A '%' without ';' stays as typed. A
  // width pads ErrorsCount on the left ("   0"), keeps the first 2 characters of LogVersion and
  // the last 4 of DateTime, and leaves "Test OS" unpadded at width 40.
  const std::vector<Case> cases = {
      {"100% sure", "100% sure"},
      {"ends in %", "ends in %"},
      {"at %DateTime;", "at Monday  14-Dec-2026  05:53:07"},
      {"day %DateTime||yyyy/mm/dd;!", "day 2026/12/14!"},
      {"%Unknown|5||x; here", "%Unknown|5|x here"},
      {"empty %; name", "empty  name"},
      {"[%ErrorsCount|4;]", "[   0]"},
      {"[%LogVersion|2;]", "[1.]"},
      {"[%OS|40;]", "[Test OS]"},
      {"[%DateTime|4;]", "[3:07]"},
      {"[%DetalizationMode||<|>;]", "[<Errors, Warnings, Hints>]"},
      // A width from a message text is capped, so this cannot allocate gigabytes.
      {"%ErrorsCount|2000000000;", std::string(999, ' ') + "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Message);
    LogFixture f;
    f.engine.AddMessage(c.Message);
    const std::vector<std::string> lines = f.MessageLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "(00:00:00:000)  " + c.Written);
  }
}

TEST(TLogFile, CreatesFileAtFirstLineWithHeader) {
  LogFixture f;
  // No file exists until a line is written.
  EXPECT_FALSE(std::filesystem::exists(f.dir / "test.log"));
  f.engine.AddHint("first");
  const std::vector<std::string> lines = f.FileLines();
  const std::vector<std::string> expected = {
      std::string(80, '='),
      "Log: 1.50 [Errors, Warnings, Hints]" + std::string(16, ' ') + "Monday  14-Dec-2026  05:53:07",
      "",
      "System Information:",
      "  Processor     : Test CPU (MMX SSE)",
      "  Total Memory  : 2048 Mb",
      "  Free HD Space : 1000 Mb",
      "  OS            : Test OS",
      std::string(80, '-'),
      "(00:00:00:000)  first",
  };
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(lines[1].size(), 80u);
}

// The log started each run by cutting whatever stood under its name: a second name of the
// player's own file had that file cut to the log, a link cut the file it led to, and a pipe held
// the game at its first line.
TEST(TLogFile, StartsAnewWithoutCuttingWhatStoodUnderItsName) {
  const struct {
    const char* Name;
    std::function<int(const std::string& notes, const std::string& log)> Make;
  } cases[] = {
      {"a second name", [](const std::string& notes, const std::string& log) { return ::link(notes.c_str(), log.c_str()); }},
      {"a link", [](const std::string& notes, const std::string& log) { return ::symlink(notes.c_str(), log.c_str()); }},
      {"a pipe", [](const std::string&, const std::string& log) { return ::mkfifo(log.c_str(), 0600); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    LogFixture f;
    f.dir.WriteFile("notes.txt", "the player's notes");
    // `link` makes a hard link, `symlink` a symbolic link and `mkfifo` a named pipe under the
    // log's name; each returns 0 on success.
    ASSERT_EQ(c.Make(f.dir / "notes.txt", f.dir / "test.log"), 0);
    f.engine.AddHint("first");
    // The log replaces the name with a file of its own, so notes.txt keeps its text and the log
    // holds only its own line.
    EXPECT_EQ(f.dir.ReadFile("notes.txt"), "the player's notes");
    EXPECT_EQ(f.MessageLines(), std::vector<std::string>{"(00:00:00:000)  first"});
  }
}

TEST(TLogFile, RecreatesDeletedFileAndKeepsCounting) {
  LogFixture f;
  f.engine.AddError("one");
  // The file is removed while the log is open; the next line recreates it with a new header, and
  // "one" is gone with the old file.
  std::filesystem::remove(f.dir / "test.log");
  f.engine.AddError("two");
  const std::vector<std::string> lines = f.FileLines();
  ASSERT_EQ(lines.size(), kHeaderLines + 1);
  EXPECT_EQ(lines[0], std::string(80, '='));
  EXPECT_EQ(lines.back(), "(00:00:00:000) .ERROR !!! two");
  // The counter is kept in memory, so it still includes the error from the removed file.
  EXPECT_EQ(f.log->ErrorsCount, 2);
}

TEST(TLogFile, WritesPendingRepeatThenFooterOnClose) {
  LogFixture f;
  // silent.log never gets a line, so closing must neither open nor create it.
  TLogFile* silent = f.engine.AddLogFile(f.dir / "silent.log");
  f.engine.AddHint("h");
  for (int i = 0; i < 3; ++i) f.engine.AddWarning("w");
  f.log->DetalizationMode = 2;
  // The filtered hint is counted (Hints becomes 2) but neither written nor allowed to flush the
  // held warnings.
  f.engine.AddHint("filtered away");
  f.clock.Advance(61001);
  f.engine.CloseLogs();
  const std::vector<std::string> lines = f.MessageLines();
  ASSERT_EQ(lines.size(), 3 + kFooterLines);
  EXPECT_EQ(lines[1], "(00:00:00:000) .Warning! w");
  // The held repeats are written at close, so they carry the close time: 61001 ms is 00:01:01:001.
  EXPECT_EQ(lines[2], "(00:01:01:001) *2 Warning! w");
  EXPECT_EQ(lines[3], std::string(80, '-'));
  EXPECT_EQ(lines[4], "[ Errors : 0 ,  Warnings : 3 ,  Hints : 2 ]");
  EXPECT_EQ(lines[7], std::string(80, ' '));
  EXPECT_FALSE(silent->Opened);
  EXPECT_FALSE(std::filesystem::exists(f.dir / "silent.log"));
}

TEST(TLogFile, ClosingTwiceWritesNoSecondRepeat) {
  LogFixture f;
  f.engine.AddError("e");
  f.engine.AddError("e");
  f.engine.CloseLogs();
  // The second close writes a second footer, but the held repeat only once, as the one-repeat
  // blank-marker line.
  f.engine.CloseLogs();
  const std::vector<std::string> lines = f.MessageLines();
  ASSERT_EQ(lines.size(), 2 + 2 * kFooterLines);
  EXPECT_EQ(lines[1], "(00:00:00:000)  ERROR !!! e");
  EXPECT_EQ(lines[2], std::string(80, '-'));
}

TEST(TLogFile, TimeFromStartSurvivesTickWrap) {
  LogFixture f;
  // The new engine starts 256 ticks below the 32-bit limit. Advancing 3723004 ms wraps the tick
  // past zero, and the stamp must still show that much time.
  f.clock.SetTick(0xFFFFFF00u);
  TZanLogEngine engine(f.clock, f.dir / "wrap/", false);
  TLogFile* log = engine.AddLogFile(f.dir / "wrap.log");
  f.clock.Advance(3723004u);  // 1 h 2 min 3 s 4 ms, across the wrap
  log->Add("late", 0);
  const std::vector<std::string> lines = SplitLogLines(f.dir.ReadFile("wrap.log"));
  EXPECT_EQ(lines.back(), "(01:02:03:004)  late");
}

TEST(TLogFile, UnwritableFolderLosesOnlyItsOwnLines) {
  LogFixture f;
  TLogFile* broken = f.engine.AddLogFile(f.dir / "missing/folder/broken.log");
  // The folder is missing, so the file cannot be opened: Writing turns false while errors are
  // still counted.
  broken->Add("lost", 1);
  broken->Add("lost again", 1);
  EXPECT_FALSE(broken->Writing);
  EXPECT_EQ(broken->ErrorsCount, 2);
  // The failure is confined to that log; the current log still writes its line.
  f.engine.AddError("kept");
  EXPECT_EQ(f.MessageLines(), std::vector<std::string>{"(00:00:00:000) .ERROR !!! kept"});
  // Once the folder exists, the log is written again, header first.
  std::filesystem::create_directories(f.dir / "missing/folder");
  // Each `Add` tries the file again; once the folder exists, the file gets a header and only the
  // new line.
  broken->Add("back", 1);
  const std::vector<std::string> lines = SplitLogLines(f.dir.ReadFile("missing/folder/broken.log"));
  ASSERT_EQ(lines.size(), kHeaderLines + 1);
  EXPECT_EQ(lines.back(), "(00:00:00:000) .ERROR !!! back");
}

TEST(TZanLogEngine, StartsWithLogBesideExecutable) {
  TempDir dir;
  FakeClock clock;
  TZanLogEngine engine(clock, dir.Path(), false);
  ASSERT_NE(engine.CurrentLog, nullptr);
  // The default log is Log.txt in the folder passed to the constructor, and it becomes the current
  // log.
  EXPECT_EQ(engine.CurrentLog->FileName, "Log.txt");
  EXPECT_EQ(engine.CurrentLog->Folder, dir.Path());
  EXPECT_EQ(engine.StartTick, clock.TickMs());
  engine.AddMessage("hello");
  EXPECT_TRUE(std::filesystem::exists(dir / "Log.txt"));
}

TEST(TZanLogEngine, DuplicateLogNameWarnsAndReturnsExisting) {
  LogFixture f;
  // Duplicates are matched on file name alone, so a test.log in another folder counts. `Logs`
  // keeps its two entries (Log.txt and test.log), the existing log is returned, and a warning goes
  // to the current log.
  TLogFile* again = f.engine.AddLogFile(f.dir / "other/test.log");
  EXPECT_EQ(again, f.log);
  EXPECT_EQ(f.engine.Logs.size(), 2u);
  EXPECT_EQ(f.MessageLines(),
            std::vector<std::string>{
                "(00:00:00:000) .Warning! TZanLogEngine.AddLogFile(test.log) - Log file already exists!"});
}

TEST(TZanLogEngine, RoutesReportsByName) {
  LogFixture f;
  // An unknown name drops the report without a trace; with `CurrentLog` null, `AddError` writes
  // and counts nothing.
  f.engine.AddToLog("to nobody", 1, "nosuch.log");
  f.engine.AddToLog("direct", 0, "test.log");
  f.engine.CurrentLog = nullptr;
  f.engine.AddError("dropped");
  EXPECT_EQ(f.log->ErrorsCount, 0);
  EXPECT_EQ(f.MessageLines(), std::vector<std::string>{"(00:00:00:000)  direct"});
}

TEST(LogCapture, CatchesMessagesAndRestoresCurrentLog) {
  // `LogCapture` installs its own current log for its lifetime and puts the previous one back when
  // it is destroyed.
  TLogFile* before = LogEngine().CurrentLog;
  {
    LogCapture capture;
    LogEngine().AddError("bad thing");
    LogEngine().AddError("bad thing");
    LogEngine().AddHint("a hint");
    LogEngine().AddWarning("careful");
    // Messages lists the bare texts of every report, held repeats included.
    EXPECT_EQ(capture.Messages(), (std::vector<std::string>{"bad thing", "bad thing", "a hint", "careful"}));
    EXPECT_TRUE(capture.Contains("careful"));
    // `Contains` matches whole message texts, not substrings.
    EXPECT_FALSE(capture.Contains("bad"));
    EXPECT_EQ(capture.Log().ErrorsCount, 2);
  }
  EXPECT_EQ(LogEngine().CurrentLog, before);
}

TEST(TZanLogEngine, CollectsSystemStringsInHeaderForm) {
  TempDir dir;
  FakeClock clock;
  // Without the third argument the engine gathers the system strings itself; only their form is
  // checked, since the values vary by machine.
  TZanLogEngine engine(clock, dir.Path());
  const auto isMegabytes = [](const std::string& text) {
    return text.size() > 3 && text.ends_with(" Mb") &&
           text.find_first_not_of("0123456789") == text.size() - 3;
  };
  EXPECT_TRUE(engine.Processor.ends_with(")")) << engine.Processor;
  EXPECT_NE(engine.Processor.find('('), std::string::npos) << engine.Processor;
  EXPECT_TRUE(isMegabytes(engine.TotalMemory)) << engine.TotalMemory;
  EXPECT_TRUE(isMegabytes(engine.FreeHDSpace)) << engine.FreeHDSpace;
  // The OS string is also available to the placeholder code through `GetConstant`.
  EXPECT_EQ(engine.CurrentLog->GetConstant("OS").Value, engine.OS);
}
