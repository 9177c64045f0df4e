/*
 * Tests of the notebook mini-game. NotebookTest makes solid pictures and writes Notebook.xml with
 * the given notes and two lines, then starts the notebook at time 0. Pointer is wired in as the
 * game's mouse position, so each test sets Pointer and calls the notebook's mouse handlers in
 * order: down, move, up. At sets the time before each draw, which is how the label fades are
 * sampled. Other tests cover the drop distance, completion, the note limit, bad cells, caption
 * widening, file errors and coordinate limits.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/SFunctions.h"
#include "core/ZanLogEngine.h"
#include "game/GameStates.h"
#include "support/DebugGamesFixture.h"
#include "support/LogCapture.h"

namespace {

class NotebookTest : public ::testing::Test, public DebugGamesFixture {
protected:
  struct TNoteSpec {
    // Raw Windows-1251 bytes, written into the XML as they are and widened when loaded.
    std::string Caption;  // Windows-1251 bytes
    TPoint Pos;
    std::string Cell;
  };

  NotebookTest() {
    // The game reads the mouse through this pointer, so setting Pointer moves the mouse for the
    // handlers.
    Game.Services.MousePos = &Pointer;
    // Each picture's grey value lets Red tell them apart on the surface: 30 for the background, 77
    // for the query sign, 160 for a note.
    Solid("Notebook.jpg", 800, 600, 30);
    Solid("NotebookQuery.png", 10, 10, 77);
    Solid("Window.png", 30, 20, 90);
    Solid("Note.png", 40, 40, 160);
  }

  // Notebook.xml with these notes, every one showing "Note.png", and two lines.
  void WriteNotebook(const std::vector<TNoteSpec>& notes) const {
    std::string text = "<Book><Notes>";
    for (const TNoteSpec& n : notes)
      text += "<N Caption=\"" + n.Caption + "\" Pict=\"Note.png\" Pos=\"" + Pair(n.Pos.X, n.Pos.Y) + "\" Cell=\"" +
              n.Cell + "\"/>";
    // The first line has two points and the second has one; Cell names a line and a point in it,
    // both counted from 1.
    WriteXml("Notebook.xml", text + "</Notes><Lines><L>(100,100)(200,150)</L><L>(300,300)</L></Lines></Book>");
  }
  void Start(const std::vector<TNoteSpec>& notes) {
    WriteNotebook(notes);
    // The clock is set to 0 before the start, so the later At times are relative to it.
    At(0);
    Game.StartNotebook();
  }
  static std::vector<TNoteSpec> TwoNotes() { return {{"First note", {100, 100}, "1,2"}, {"Second", {400, 200}, "2,1"}}; }

  // Grabs note i at (5, 5) inside its label.
  void Grab(size_t i) {
    const TNote& n = Game.Notes[i];
    Pointer = {n.LabelX + 5, n.LabelY + 5};
    Game.MouseDownNotebook();
  }
  // Moves the grabbed note's label centre to centre, the pointer following, and releases.
  void DropLabelCentreAt(TPoint centre) {
    const TNote& n = Game.Notes[static_cast<size_t>(Game.DraggedNote)];
    // The pointer keeps its (5, 5) offset from the label's top left. A 100x20 label dropped at
    // centre (600, 500) has its top left at (550, 490), with the pointer at (555, 495).
    Pointer = {centre.X - n.LabelWidth / 2 + 5, centre.Y - n.LabelHeight / 2 + 5};
    Game.MouseMoveNotebook();
    Game.MouseUpNotebook();
  }
  std::string Colour(const std::string& label) const { return Widget(label, "Color"); }

  TPoint Pointer{0, 0};

  // The label sent back at 2000 ms goes from black to full colour over the next half second.
  void ExpectSentBackLabelFadesInFrom2000Ms() {
    const struct {
      uint32_t Ms;
      const char* Colour;
    } returned[] = {{2000, "0"}, {2250, "32896"}, {2500, "65535"}};
    for (const auto& f : returned) {
      SCOPED_TRACE(f.Ms);
      At(f.Ms);
      Game.DrawNotebook("MemorySurface");
      EXPECT_EQ(Colour("WNotebook_ELNote1"), f.Colour);
    }
  }
};

TEST_F(NotebookTest, StartListsTheNotesAndDrawsTheirQuerySigns) {
  Start(TwoNotes());
  EXPECT_EQ(Game.State, game_state::Notebook);
  EXPECT_EQ(TopWindow(), "WNotebook");
  // Red 30 is the background picture's value.
  EXPECT_EQ(Red("BackGround", 5, 5), 30);
  ASSERT_EQ(Game.Notes.size(), 2u);
  const TNote& first = Game.Notes[0];
  EXPECT_EQ(Widget("WNotebook_ELNote1", "Caption"), "1. First note");
  EXPECT_EQ(Widget("WNotebook_ELNote2", "Caption"), "2. Second");
  EXPECT_EQ(Widget("WNotebook_ELNote1", "Visible"), "True");
  EXPECT_EQ(Widget("WNotebook_ELNote3", "Visible"), "False");
  EXPECT_EQ(Widget("WNotebook_LNotesCount", "Caption"), "2");
  EXPECT_EQ(Colour("WNotebook_ELNote1"), "65535");
  EXPECT_GT(first.LabelHeight, 0);
  // A label is never wider than 250.
  EXPECT_EQ(first.LabelWidth, std::min(first.LabelWidth, 250));
  // The list starts at Top 90, and each label sits 5 px below the one before it.
  EXPECT_EQ(Game.Notes[1].LabelY, 90 + first.LabelHeight + 5);
  EXPECT_EQ(Widget("WNotebook_ELNote2", "Top"), std::to_string(Game.Notes[1].LabelY));
  Game.DrawNotebook("MemorySurface");
  // A query sign is drawn 5 px left of and 9 px above its line point.
  EXPECT_EQ(Red("MemorySurface", 200 - 5, 150 - 9), 77);  // line 1, point 2
  EXPECT_EQ(Red("MemorySurface", 300 - 5, 300 - 9), 77);
}

TEST_F(NotebookTest, ANoteIsPlacedWhenItsLabelOrThePointerIsWithin29PxOfItsPlace) {
  const TPoint place{120, 120};  // the middle of Note.png at (100, 100)
  const struct {
    TPoint LabelCentre;
    bool PointerOnPlace;
    bool Placed;
  } cases[] = {{{120, 149}, false, true}, {{120, 150}, false, false}, {{120, 91}, false, true},
               {{400, 400}, true, true},  {{400, 400}, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.LabelCentre.X) + "," + std::to_string(c.LabelCentre.Y));
    Start(TwoNotes());
    Grab(0);
    ASSERT_EQ(Game.DraggedNote, 0);
    if (c.PointerOnPlace) {
      Pointer = {place.X + 20, place.Y + 20};  // 28 px away
      Game.MouseUpNotebook();
    } else {
      DropLabelCentreAt(c.LabelCentre);
      // The pointer must be at least 30 px from the place, so only the label's distance decides.
      ASSERT_GE(Distance(place, Pointer), 30);
    }
    EXPECT_EQ(Game.Notes[0].Placed, c.Placed);
    EXPECT_EQ(Game.DraggedNote, -1);
    EXPECT_EQ(Widget("WNotebook_ELNote", "Visible"), "False");
    // Placed: the list is renumbered; not placed: the note is back in its place.
    EXPECT_EQ(Widget("WNotebook_ELNote1", "Caption"), c.Placed ? "1. Second" : "1. First note");
    EXPECT_EQ(Widget("WNotebook_LNotesCount", "Caption"), c.Placed ? "1" : "2");
    if (!c.Placed) {
      // A note that is not placed goes back to its list slot at Top 90.
      EXPECT_EQ(Game.Notes[0].LabelY, 90);
    }
    if (c.Placed) {
      // After a placement the list closes up, and the second note moves into the first slot.
      EXPECT_EQ(Game.Notes[1].LabelY, 90);
    }
  }
}

TEST_F(NotebookTest, LabelsFadeWhileDraggedAndAfterAWrongDrop) {
  Start(TwoNotes());
  At(1000);
  Grab(0);
  const struct {
    uint32_t Ms;
    const char* Colour;
  } dragged[] = {{1000, "65535"}, {1250, "32896"}, {1499, "257"}};
  for (const auto& f : dragged) {
    SCOPED_TRACE(f.Ms);
    At(f.Ms);
    Game.DrawNotebook("MemorySurface");
    EXPECT_EQ(Colour("WNotebook_ELNote"), f.Colour);
  }
  At(2000);
  DropLabelCentreAt({600, 500});
  ExpectSentBackLabelFadesInFrom2000Ms();
  // Once the fade is done, the return stamp is cleared.
  EXPECT_FALSE(Game.Notes[0].ReturnedAt.IsSet());
}

class NotebookReturn : public NotebookTest, public ::testing::WithParamInterface<uint32_t> {};

// A note sent back on the tick 0 read as none sent back: its label stayed dark for good.
TEST_P(NotebookReturn, ALabelSentBackFadesInOverHalfASecond) {
  // StartTick is set so that At(2000) falls exactly on the parameter tick; the values sit on both
  // sides of the 32-bit wrap.
  StartTick = GetParam() - 2000;
  Start(TwoNotes());
  At(1000);
  Grab(0);
  At(2000);
  DropLabelCentreAt({600, 500});
  EXPECT_EQ(Game.Notes[0].ReturnedAt, plat::Tick(GetParam()));
  ExpectSentBackLabelFadesInFrom2000Ms();
  EXPECT_FALSE(Game.Notes[0].ReturnedAt.IsSet());
}

INSTANTIATE_TEST_SUITE_P(AroundTheWrap, NotebookReturn, ::testing::Values(0u, 0xFFFFFFFFu, 1u, 0x20000000u));

TEST_F(NotebookTest, PlacingTheLastNoteStartsStep2160After300Ms) {
  Start(TwoNotes());
  for (size_t i = 0; i < 2; ++i) {
    // Notes already placed are skipped.
    if (Game.Notes[i].Placed) continue;
    Grab(i);
    // The note's picture is 40x40, so X + 20, Y + 20 is its centre, the place itself.
    Pointer = {Game.Notes[i].X + 20, Game.Notes[i].Y + 20};
    At(700);
    Game.MouseUpNotebook();
  }
  EXPECT_TRUE(Game.Notes[0].Placed && Game.Notes[1].Placed);
  EXPECT_EQ(Widget("WNotebook_LNotesCount", "Caption"), "0");
  EXPECT_EQ(Game.SequenceStep, 2160);
  // The step is due 300 ticks after the release frame.
  EXPECT_EQ(Game.SequenceDue, plat::Tick(Shell.Frame + 300));
  Surfaces.FillSurfaceByValue("MemorySurface", 0);
  Game.DrawNotebook("MemorySurface");
  // A placed note draws its picture at its place, red 160.
  EXPECT_EQ(Red("MemorySurface", 105, 105), 160);
}

// A second press while a note was held grabbed it again mid-page, and its home became that spot.
TEST_F(NotebookTest, APressWhileANoteIsHeldIsIgnored) {
  Start(TwoNotes());
  Grab(0);
  Pointer = {600, 500};
  Game.MouseMoveNotebook();
  // This press comes while note 0 is still held and must change nothing.
  Game.MouseDownNotebook();
  EXPECT_EQ(Game.Notes[0].HomeY, 90);
  Game.MouseUpNotebook();
  // The release away from the place sends the label back to its list home at (510, 90).
  EXPECT_EQ(Game.Notes[0].LabelX, 510);
  EXPECT_EQ(Game.Notes[0].LabelY, 90);
  EXPECT_EQ(Widget("WNotebook_ELNote1", "Visible"), "True");
}

// A 17th note had no list label, and a cell naming no point was read outside the lines.
TEST_F(NotebookTest, NotesPastTheSixteenthAreDroppedAndABadCellLosesItsSign) {
  std::vector<TNoteSpec> notes(17, TNoteSpec{"N", {10, 10}, "1,1"});
  notes[3].Cell = "2,5";
  notes[4].Cell = "9,1";
  LogCapture log;
  Start(notes);
  EXPECT_EQ(Game.Notes.size(), 16u);
  EXPECT_EQ(Game.Notes[3].Line, 0);
  EXPECT_EQ(Game.Notes[4].Point, 0);
  EXPECT_EQ(Widget("WNotebook_LNotesCount", "Caption"), "16");
  int32_t lines = 0;
  for (const std::string& line : log.Messages()) lines += line.starts_with("TGame.LoadNotes") ? 1 : 0;
  // The three problems give three log lines starting with TGame.LoadNotes.
  EXPECT_EQ(lines, 3);
  // Drawing after these bad cells is the case that once read outside the lines.
  Game.DrawNotebook("MemorySurface");
}

TEST_F(NotebookTest, CaptionsAreWidenedFromWindows1251) {
  // Three Windows-1251 bytes widen to the three UTF-16 code units shown; the label then carries
  // them as UTF-8.
  Start({{"\xCA\xEE\xF2", {10, 10}, "1,1"}});
  EXPECT_EQ(Game.Notes[0].Caption, u"\u041A\u043E\u0442");
  EXPECT_EQ(Widget("WNotebook_ELNote1", "Caption"), "1. \u041A\u043E\u0442");
}

TEST_F(NotebookTest, AMissingOrBrokenFileIsLogged) {
  Start(TwoNotes());
  // The path as the loader forms it, with the doubled backslash kept as it stands.
  const std::string folder = ExeDir + "..\\GameFolder\\\\Data\\XMLS\\";
  {
    SCOPED_TRACE("no document element");
    // An empty file has no document element; the load is logged and the notes are emptied.
    WriteXml("Notebook.xml", "");
    LogCapture log;
    Game.LoadNotes("Notebook.xml", folder);
    EXPECT_TRUE(log.Contains("TGame.LoadNotes"));
    EXPECT_TRUE(Game.Notes.empty());
  }
  // A good load followed by deleting the file shows that a missing file keeps the notes already
  // loaded.
  WriteNotebook(TwoNotes());
  Game.LoadNotes("Notebook.xml", folder);
  std::filesystem::remove(Dir / "GameFolder/Data/XMLS/Notebook.xml");
  {
    SCOPED_TRACE("missing");
    LogCapture log;
    Game.LoadNotes("Notebook.xml", folder);
    EXPECT_TRUE(log.Contains("TGame.LoadNotes (Notebook.xml, " + folder + ")  File not found"));
    EXPECT_EQ(Game.Notes.size(), 2u);
  }
  {
    SCOPED_TRACE("not packed");
    // Reading from the file folder instead of the pack logs a different message.
    Game.Services.FromFileFolder = true;
    LogCapture log;
    Game.LoadNotes("Notebook.xml", folder);
    EXPECT_TRUE(log.Contains("TGame.LoadNotes (Notebook.xml)  File not found in FileFolder"));
    EXPECT_EQ(Game.Notes.size(), 2u);
  }
}

// A note or a line placed out of any screen's reach used to load, and the drop test summed its
// place with the label's size past 32 bits.
TEST_F(NotebookTest, APlaceOutOfReachStopsTheFile) {
  struct Case {
    const char* Pos;   // of the second of three notes
    const char* Line;  // the second of two lines
    size_t Notes, Lines;
  };
  const Case cases[] = {
      {"2147483000,10", "(300,300)", 1, 0},
      {"10,-1048577", "(300,300)", 1, 0},
      {"10,10", "(300,300)(-2147483000,5)", 3, 1},
      {"1048576,-1048576", "(1048576,-1048576)", 3, 2},
  };
  const std::string folder = ExeDir + "..\\GameFolder\\\\Data\\XMLS\\";
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Pos) + " " + c.Line);
    std::string text = "<Book><Notes>";
    for (const char* pos : {"10,10", c.Pos, "20,20"})
      text += "<N Caption=\"N\" Pict=\"Note.png\" Pos=\"" + std::string(pos) + "\" Cell=\"1,1\"/>";
    WriteXml("Notebook.xml", text + "</Notes><Lines><L>(100,100)(200,150)</L><L>" + c.Line + "</L></Lines></Book>");
    LogCapture log;
    Game.LoadNotes("Notebook.xml", folder);
    // A message is logged only when the file was stopped before both lines loaded.
    EXPECT_EQ(log.Contains("TGame.LoadNotes"), c.Lines < 2);
    EXPECT_EQ(Game.Notes.size(), c.Notes);
    EXPECT_EQ(Game.NoteLines.size(), c.Lines);
    for (const TNote& note : Game.Notes)
      for (const int64_t value : {note.X, note.Y}) EXPECT_LE(std::abs(value), 1 << 20);
    for (const TPoints& line : Game.NoteLines)
      for (const TPoint& point : line)
        for (const int64_t value : {point.X, point.Y}) EXPECT_LE(std::abs(value), 1 << 20);
  }
}

}  // namespace
