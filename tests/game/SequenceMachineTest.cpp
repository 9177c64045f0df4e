/*
 * Tests the story step machine in TGame. SequenceStep names the next step, SequenceDue says when
 * it may run, and TickCreateHistory runs it once a frame passes that tick. CreateHistory finds the
 * step's row in the Prologue, SlideShow or Dialogue table by its range. A row either calls its
 * Consequence or acts by its Shape: a Speech caption, a Pause, an End or a Stop, each setting what
 * follows. The Machine fixture swaps in test rows that record into Ran, arm the next step or
 * throw.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "game/MainGame.h"
#include "game/story/SequenceSteps.h"
#include "interface/ZanEffectLabel.h"
#include "support/CaptionFixture.h"
#include "support/LogCapture.h"

namespace {

// The steps the test rows ran, in order.
std::vector<int32_t> Ran;

// Appends the step the game is on when a row runs, which tests compare through Ran.
void Record(TGame& game, plat::Tick) { Ran.push_back(game.SequenceStep); }
// Throws, so tests can see how a failing row is logged.
void Fail(TGame&, plat::Tick) { throw std::runtime_error("broken row"); }
// Arms the next step at the step's own tick, as a row that wants it on the next frame.
void ArmAtOnce(TGame& game, plat::Tick now) {
  Record(game, now);
  game.SequenceStep += 1;
  // Due at the very tick it ran on, the next step cannot fire in this frame, since a step needs a
  // frame past its due tick.
  game.SequenceDue = plat::Tick(now);
}

// Only Step and Consequence are set; the rest keep TSequenceStep's defaults.
TSequenceStep ActionRow(int32_t step, TStepConsequence consequence = Record) {
  TSequenceStep row;
  row.Step = step;
  row.Consequence = consequence;
  return row;
}

struct Machine : CaptionFixture {
  Machine() {
    // Ran is global, so each fixture empties it.
    Ran.clear();
    Game.StepTables = {Prologue, SlideShow, Dialogue};
    Interface.AddObject("WDialog_BSkip", "", "TZanLabel");
  }

  // The clock and the frame both at Begin + ms.
  void At(uint32_t ms) {
    Clock.SetTick(Begin + ms);
    Shell.Frame = Begin + ms;
  }
  void Tick(uint32_t ms) {
    At(ms);
    Game.TickCreateHistory(Shell.Frame);
  }
  TZanEffectLabel& Label(const std::string& name) {
    return *dynamic_cast<TZanEffectLabel*>(Interface.GetObjectByName(name));
  }

  // Read from the clock when the fixture is made. Like the three tables, it is set before the
  // constructor body hands them to StepTables.
  const plat::Tick Begin{Clock.TickMs()};
  // Steps 5, 7, 1500 and 2151 break the pattern: step 5 arms 6, and the other three throw.
  std::vector<TSequenceStep> Prologue = {ActionRow(0), ActionRow(5, ArmAtOnce), ActionRow(6), ActionRow(7, Fail),
                                         ActionRow(1000)};
  std::vector<TSequenceStep> SlideShow = {ActionRow(1001), ActionRow(1500, Fail), ActionRow(2000)};
  std::vector<TSequenceStep> Dialogue = {ActionRow(2150), ActionRow(2151, Fail)};
};

TEST(SequenceMachine, AStepFiresOnlyOnceItsDueTimeHasPassed) {
  const struct {
    int32_t DueOffset;
    bool Fires;
  } cases[] = {{-1, true}, {0, false}, {1, false}};
  // Due one ms before the frame fires. Due on or after the frame does not, and a fired row that
  // arms nothing leaves SequenceDue stored as 0.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.DueOffset);
    Machine f;
    f.Game.SequenceStep = 2150;
    f.Game.SequenceDue = f.Begin + 100 + c.DueOffset;
    f.Tick(100);
    EXPECT_EQ(Ran, c.Fires ? std::vector<int32_t>{2150} : std::vector<int32_t>{});
    EXPECT_EQ(f.Game.SequenceDue, plat::DueTick::FromStored(c.Fires ? 0u : (f.Begin + 100 + c.DueOffset).Ms()));
  }
}

// The game menu's pause holds a dialogue: the step due during it keeps the rest of its wait,
// and its caption's start moves with it.
TEST(SequenceMachine, APauseHoldsTheStepThatFellDueDuringIt) {
  Machine f;
  f.Game.SequenceStep = 2150;
  f.Game.SequenceStepStart = plat::Tick(f.Begin);
  f.Game.SequenceDue = plat::Tick(f.Begin) + 500;
  // Paused from 100 to 10100 ms, the step due at 500 and its start at 0 both move 10000 ms, to
  // 10500 and 10000. So nothing runs at 10101, and the step runs at 10501.
  f.At(100);
  f.Game.StopTimers();
  f.At(10100);
  f.Game.ReInitTimers();
  f.Tick(10101);
  EXPECT_TRUE(Ran.empty());
  EXPECT_EQ(f.Game.SequenceDue, plat::Tick(f.Begin + 10500));
  EXPECT_EQ(f.Game.SequenceStepStart, plat::DueTick(plat::Tick(f.Begin + 10000)));
  f.Tick(10501);
  EXPECT_EQ(Ran, std::vector<int32_t>{2150});
}

TEST(SequenceMachine, NothingFiresWithoutADueTimeAndTheStepAloneStartsNothing) {
  Machine f;
  f.Game.SequenceStep = 2150;
  f.Game.SequenceDue = {};
  f.Tick(100);
  EXPECT_TRUE(Ran.empty());
}

TEST(SequenceMachine, OneStepACallAndAStepArmedAtTheFrameTickWaitsAFrame) {
  Machine f;
  f.Game.SequenceStep = 5;
  f.Game.SequenceDue = plat::Tick(f.Begin);
  // Step 5 runs and arms 6 at the frame tick 10.
  f.Tick(10);
  EXPECT_EQ(Ran, std::vector<int32_t>{5});
  f.Game.TickCreateHistory(f.Shell.Frame);  // a second run in the same frame, as a puzzle's tick does
  EXPECT_EQ(Ran, std::vector<int32_t>{5});
  EXPECT_EQ(f.Game.SequenceStep, 6);
  // At 11, one ms past its due tick, step 6 runs.
  f.Tick(11);
  EXPECT_EQ(Ran, (std::vector<int32_t>{5, 6}));
}

TEST(SequenceMachine, AStepRunsAtTheFreshTickAndInTheTableOfItsRange) {
  Machine f;
  f.At(0);
  f.Clock.Advance(35);  // loading took a while since the frame began
  // Steps with a row run in order. 17, 86, 999, 2101, 2269, 3000 and -1 have none, and the last
  // call leaves SequenceStep at -1.
  for (const int32_t step : {0, 1000, 1001, 2000, 2150, 17, 86, 999, 2101, 2269, 3000, -1}) f.Game.CreateHistory(step);
  EXPECT_EQ(Ran, (std::vector<int32_t>{0, 1000, 1001, 2000, 2150}));
  // CreateHistory sets the frame to the clock's fresh tick, 35 ms past Begin.
  EXPECT_EQ(f.Shell.Frame, f.Begin + 35);
  EXPECT_EQ(f.Game.SequenceStep, -1);
}

// Each table logs its own name with the step, once. A second tick at 500 ms finds nothing due and
// logs no more.
TEST(SequenceMachine, AFailingRowIsLoggedByItsTableAndLeavesNothingDue) {
  const struct {
    int32_t Step;
    const char* Text;
  } cases[] = {{7, "TGame.CreateHistory(7)"}, {1500, "TGame.CreateVideo(1500)"}, {2151, "TGame.CreateCaptionInGamePlay(2151)"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Step);
    Machine f;
    LogCapture log;
    f.Game.SequenceStep = c.Step;
    f.Game.SequenceDue = plat::Tick(f.Begin);
    f.Tick(1);
    EXPECT_EQ(log.Messages(), std::vector<std::string>{c.Text});
    EXPECT_FALSE(f.Game.SequenceDue.IsSet());
    f.Tick(500);
    EXPECT_EQ(log.Messages().size(), 1u);
  }
}

TEST(SequenceMachine, TheThreeShapesArmWhatFollows) {
  Machine f;
  f.AddStrings("RSSteps", "Hi: Hello there");
  TSequenceStep speech;
  speech.Step = 2150;
  speech.Shape = TStepShape::Speech;
  speech.Strings = "RSSteps";
  speech.Key = "Hi";
  speech.X = 240;
  speech.Y = 390;
  speech.Width = 350;
  speech.WaitRule = TStepWait::DialogueReading;
  speech.MarksStepStart = true;
  speech.PictureFades = 1;
  TSequenceStep missing = speech;
  missing.Step = 2151;
  missing.Key = "NoSuchKey";
  missing.Next = 2160;
  missing.WaitRule = TStepWait::SlideShowReading;
  missing.MarksStepStart = false;
  missing.PictureFades = -1;
  TSequenceStep pause;
  pause.Step = 2152;
  pause.Shape = TStepShape::Pause;
  pause.Next = 2140;
  pause.PictureFades = 0;
  TSequenceStep end;
  end.Step = 2153;
  end.Shape = TStepShape::End;
  TSequenceStep stop;
  stop.Step = 2154;
  stop.Shape = TStepShape::Stop;
  const std::vector<TSequenceStep> rows = {speech, missing, pause, end, stop};
  f.Game.StepTables.Dialogue = rows;

  f.At(0);
  f.Game.CreateHistory(2150);
  const plat::Tick now = f.Begin;
  EXPECT_EQ(f.Widget("WGame_Dialog1", "Caption"), "{Center}Hello there{/Center}");
  EXPECT_EQ(f.Game.SequenceStep, 2151);
  // The speech waits 70 * (11 + 17) + 1000 = 2960 ms. With no Next set, the following step is
  // 2151.
  EXPECT_EQ(f.Game.SequenceDue, plat::Tick(now + 70 * (11 + 17) + 1000));
  // MarksStepStart stamps the step start at now.
  EXPECT_EQ(f.Game.SequenceStepStart, plat::DueTick(plat::Tick(now)));
  EXPECT_EQ(f.Game.CaptionPictureFades, 1);

  f.At(5000);
  f.Game.CreateHistory(2151);
  EXPECT_EQ(f.Game.SequenceStep, 2160);
  // The row with the missing key goes to its Next, 2160, after 55 * 17 + 1000 = 1935 ms. It does
  // not mark the step start, and PictureFades -1 leaves the earlier 1.
  EXPECT_EQ(f.Game.SequenceDue, plat::Tick(now + 5000 + 55 * 17 + 1000));
  EXPECT_EQ(f.Game.SequenceStepStart, plat::DueTick(plat::Tick(now)));
  EXPECT_EQ(f.Game.CaptionPictureFades, 1);

  f.At(9000);
  f.Game.CreateHistory(2152);
  // Pause ends the hint bubble at now, goes to its Next after 300 ms and sets fades to 0.
  EXPECT_EQ(f.Game.HintBubbleEnd, plat::DueTick(plat::Tick(now + 9000)));
  EXPECT_EQ(f.Game.SequenceStep, 2140);
  EXPECT_EQ(f.Game.SequenceDue, plat::Tick(now + 9300));
  EXPECT_EQ(f.Game.CaptionPictureFades, 0);

  // End sets step -1 with a 10 ms wait; the one run after it clears the due time.
  f.Game.CreateHistory(2153);
  EXPECT_EQ(f.Game.SequenceStep, -1);
  EXPECT_EQ(f.Game.SequenceDue, plat::Tick(now + 9010));
  f.Tick(9011);  // the one run after the end finds nothing
  EXPECT_EQ(f.Game.SequenceStep, -1);
  EXPECT_FALSE(f.Game.SequenceDue.IsSet());

  // Stop sets step 0 and leaves nothing due.
  f.Game.CreateHistory(2154);
  EXPECT_EQ(f.Game.SequenceStep, 0);
  EXPECT_FALSE(f.Game.SequenceDue.IsSet());
}

// The caption shown by a step carries the fresh tick; the dialog tick's older frame tick must
// read as the start of its fade, not as a time before it.
TEST(SequenceMachine, TheDialogTickRunsTheStepThenFadesFromItsFreshTick) {
  Machine f;
  TSequenceStep speech;
  speech.Step = 10;
  speech.Shape = TStepShape::Speech;
  speech.Strings = "RSTest";
  speech.Key = "Lamp";
  speech.Kind = 3;
  speech.Width = 600;
  const std::vector<TSequenceStep> rows = {speech};
  f.Game.StepTables.Prologue = rows;
  f.Game.SequenceStep = 10;
  f.Game.SequenceDue = plat::Tick(f.Begin);
  // The frame is at 1 ms but the clock is at 21. The step runs at the fresh tick and stamps
  // CaptionShownAt there, so the dialog tick's frame 1 reads as the start of the fade, with alpha
  // 0.
  f.At(1);
  f.Clock.Advance(20);
  TZanEffectLabel& label = f.Label("WDialog_LDialog1");
  f.Game.TickDialog(f.Begin + 1);
  EXPECT_EQ(f.Game.CaptionShownAt, plat::DueTick(plat::Tick(f.Begin + 21)));
  EXPECT_EQ(label.Alpha(), 0);
  EXPECT_TRUE(label.Visible());
  // At 171 ms, 150 ms after the caption, alpha is 128 and the next step is 11.
  f.Game.TickDialog(f.Begin + 171);
  EXPECT_EQ(label.Alpha(), 128);
  EXPECT_EQ(f.Game.SequenceStep, 11);
}

// Each table must strictly increase by Step, which also rules out a step listed twice.
TEST(SequenceMachine, TheGameTablesAreSortedWithEachStepOnce) {
  const TSequenceTables tables = sequence_tables::GameTables();
  for (const std::span<const TSequenceStep> table : {tables.Prologue, tables.SlideShow, tables.Dialogue})
    for (size_t i = 1; i < table.size(); ++i) EXPECT_LT(table[i - 1].Step, table[i].Step) << "row " << i;
}

TEST(SequenceMachine, TheRubbedFolderStartsItsDialogue) {
  Machine f;
  // Rubbed at 40 ms, the folder arms step 2170 due 500 ms later and hides the close button.
  f.At(40);
  f.Game.CheckpapkaBig_left_clear();
  EXPECT_EQ(f.Game.SequenceStep, 2170);
  EXPECT_EQ(f.Game.SequenceDue, plat::Tick(f.Begin + 540));
  EXPECT_EQ(f.Widget("WGame_BClose", "Visible"), "False");
}

// The rubbed folder 500 ms before the clock wrapped armed its dialogue on the tick 0, which
// read as "none": the dialogue never started.
TEST(SequenceMachine, TheFolderDialogueStartsOnceOnItsFrameAcrossTheWrap) {
  constexpr uint32_t Delay = 500;
  // Due on the last tick before the wrap, on 0 and on 1; and armed on the last tick itself.
  for (const plat::Tick rubbed :
       {plat::Tick(0u - Delay - 1), plat::Tick(0u - Delay), plat::Tick(0u - Delay + 1), plat::Tick(0xFFFFFFFFu)}) {
    SCOPED_TRACE(rubbed.Ms());
    Machine f;
    // Dialogue becomes two rows that only record, and it is handed to the game again.
    f.Dialogue = {ActionRow(2150), ActionRow(2170)};
    f.Game.StepTables.Dialogue = f.Dialogue;
    f.Clock.SetTick(rubbed);
    f.Shell.Frame = rubbed;
    f.Game.CheckpapkaBig_left_clear();
    // The due tick is rubbed + 500 with 32-bit wrap: 0xFFFFFFFF, 0, 1 and 499 for the four rows.
    const plat::Tick due = rubbed + Delay;
    // Row 2170 runs on the frame one past due and only there; at due + 2, Ran still holds it once.
    for (const plat::Tick now : {rubbed + 1, due + -1, due, due + 1, due + 2}) {
      f.Clock.SetTick(now);
      f.Shell.Frame = now;
      f.Game.TickCreateHistory(now);
      EXPECT_EQ(Ran, now == due + 1 || now == due + 2 ? std::vector<int32_t>{2170} : std::vector<int32_t>{})
          << now.Ms();
    }
  }
}

}  // namespace
