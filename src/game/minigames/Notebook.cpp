// The notebook: notes dragged from the list at the right onto their places on the page; when
// every note is placed, cut-scene step 2160 follows.
#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "core/Numbers.h"
#include "core/SFunctions.h"
#include "core/TextConv.h"
#include "core/ZanLogEngine.h"
#include "core/ZanParser.h"
#include "game/GameStates.h"
#include "game/DueTime.h"
#include "game/MainGame.h"
#include "game/MainGameInternal.h"
#include "game/minigames/MiniGameHelpers.h"
#include "graphics/ZanSurfaceEngine.h"
#include "interface/ZanEffectLabel.h"
#include "interface/ZanInterfaceEngine.h"
#include "platform/Paths.h"

using namespace minigame;

namespace {

constexpr size_t MaxNotes = 16;  // the list labels "WNotebook_ELNote1" .. 16
// Only the low two bytes are set, as YellowShade builds its shades: YellowShade(1.0) is 255 |
// 255<<8 = 0xFFFF, this same value.
constexpr uint32_t Yellow = 0x00FFFF;
// Length of both label fades: the list label brightening after a return, and the drag label
// darkening after a grab.
constexpr int32_t FadeMs = 500;
// A drop counts as placed when the label centre or the pointer is nearer than this many pixels to
// the picture's centre.
constexpr int32_t PlaceRadius = 30;
constexpr const char* DragLabel = "WNotebook_ELNote";
constexpr const char* QuerySign = "NotebookQuery.png";

uint32_t YellowShade(double share) {
  const auto v = static_cast<uint32_t>(std::clamp(RoundToInt32(share * 255), 0, 255));
  return v | v << 8;
}

// Returns null when there is no interface engine, the index is negative or past the list, or the
// widget is not an effect label; the helpers below then do nothing.
TZanEffectLabel* LabelAt(const TGame& g, int32_t index) {
  TZanInterfaceEngine* widgets = g.Services.InterfaceEngine;
  if (widgets == nullptr || index < 0 || static_cast<size_t>(index) >= widgets->Objects.size()) return nullptr;
  return dynamic_cast<TZanEffectLabel*>(widgets->Objects[static_cast<size_t>(index)].get());
}

// A missing label gives an empty caption.
std::string LabelCaption(const TGame& g, int32_t index) {
  const TZanEffectLabel* label = LabelAt(g, index);
  return label != nullptr ? label->Caption() : std::string();
}

void MoveLabel(TGame& g, int32_t index, int32_t x, int32_t y) {
  if (TZanEffectLabel* label = LabelAt(g, index)) {
    label->SetLeft(x);
    label->SetTop(y);
  }
}

void ShowLabel(TGame& g, int32_t index, bool visible) {
  if (TZanEffectLabel* label = LabelAt(g, index)) label->SetVisible(visible);
}

// The query sign's point of the note, or null when the note names none.
const TPoint* QueryPoint(const TGame& g, const TNote& note) {
  if (note.Line < 1 || static_cast<size_t>(note.Line) > g.NoteLines.size()) return nullptr;
  const TPoints& line = g.NoteLines[static_cast<size_t>(note.Line - 1)];
  if (note.Point < 1 || static_cast<size_t>(note.Point) > line.size()) return nullptr;
  return &line[static_cast<size_t>(note.Point - 1)];
}

// Attributes that are absent leave the note's defaults; Pos is passed through PointInReach before
// it is stored.
TNote ReadNote(TGame& g, const TZanXMLTag& tag) {
  TNote note;
  // The file's texts are 8-bit, in the system code page.
  if (const TZanParserAttribute* caption = tag.GetAttributeByName("Caption")) note.Caption = Cp1251ToUtf16(caption->Value());
  if (const TZanParserAttribute* picture = tag.GetAttributeByName("Pict")) note.Picture = picture->Value();
  RequireShell(g).LoadSurfFromFileOrFileFolder(note.Picture, "");
  TPoint size;
  RequireSurfaces(g).GetSurfaceSize(note.Picture, size);
  // The size of the loaded picture gives the centre of the drop target in MouseUpNotebook.
  note.Width = size.X, note.Height = size.Y;
  if (const TZanParserAttribute* pos = tag.GetAttributeByName("Pos")) {
    const TPoint p = PointInReach(StrToPoint(pos->Value()));
    note.X = p.X, note.Y = p.Y;
  }
  if (const TZanParserAttribute* cell = tag.GetAttributeByName("Cell")) {
    const TPoint c = StrToPoint(cell->Value());
    note.Line = c.X, note.Point = c.Y;
  }
  return note;
}

// The list has 16 labels, and a sign must stand on a point of the page's lines.
void DropBadNotes(TGame& g, const std::string& fileName) {
  // Only the first 16 notes are kept, and the log gives the count that was cut.
  if (g.Notes.size() > MaxNotes) {
    LogEngine().AddError("TGame.LoadNotes (" + fileName + ") " + UIntToStr(g.Notes.size() - MaxNotes) +
                         " notes past the 16th dropped");
    g.Notes.resize(MaxNotes);
  }
  for (size_t i = 0; i < g.Notes.size(); ++i) {
    TNote& note = g.Notes[i];
    if (QueryPoint(g, note) != nullptr) continue;
    LogEngine().AddError("TGame.LoadNotes (" + fileName + ") note " + UIntToStr(i + 1) + ": Cell " +
                         IntToStr(note.Line) + "," + IntToStr(note.Point) + " names no point; no query sign");
    // A bad cell is reset to 0,0, so QueryPoint returns null and no sign is drawn; the note can
    // still be placed.
    note.Line = 0, note.Point = 0;
  }
}

// Fills the parser from the packed file or the folder; false when the file is missing.
bool ReadNotebookFile(TGame& g, TZanParser& parser, const std::string& fileName, const std::string& folder) {
  // With FromFileFolder set, the packed source is read and the folder argument is ignored.
  if (g.Services.FromFileFolder) {
    if (!ParsePackedFile(parser, fileName, g.Services.FileFolder)) {
      LogEngine().AddError("TGame.LoadNotes (" + fileName + ")  File not found in FileFolder");
      return false;
    }
    return true;
  }
  const std::string path = plat::ResolvePath(folder + fileName);
  if (!plat::FileExists(path)) {
    LogEngine().AddError("TGame.LoadNotes (" + fileName + ", " + folder + ")  File not found");
    return false;
  }
  // An unreadable file is logged and the parser cleared, but true is still returned, so the caller
  // goes on with an empty parse.
  try {
    parser.LoadFromFile(path);
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.LoadNotes (" + fileName + ", " + folder + ") Incorrect file");
    parser.ClearTags();
  }
  return true;
}

}  // namespace

// Order matters: the window and state come first, then the background and sign pictures, then the
// notes that CreateNotesList lays out; DraggedNote -1 means no note is held.
void TGame::StartNotebook() {
  try {
    for (const char* widget : {"WNotebook_LVictor", "WNotebook_LMasha", "WNotebook_Dialog1"})
      SetWidgetVisible(*this, widget, false);
    if (Services.InterfaceEngine != nullptr) {
      Services.InterfaceEngine->HideModalList();
      Services.InterfaceEngine->ShowModal("WNotebook");
    }
    EnterMiniGame(game_state::Notebook);
    RequireShell(*this).LoadSurfFromFileOrFileFolder("Notebook.jpg", "");
    DrawAt(RequireSurfaces(*this), "Notebook.jpg", "BackGround", 0, 0);
    RequireShell(*this).LoadSurfFromFileOrFileFolder(QuerySign, "");
    LoadNotes("Notebook.xml", XmlFolder(*this));
    CreateNotesList();
    DraggedNote = -1;
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.StartNotebook");
  }
}

void TGame::LoadNotes(const std::string& fileName, const std::string& folder) {
  try {
    TZanParser parser;
    // A missing file returns before the lists are cleared, so the notes loaded earlier stay.
    if (!ReadNotebookFile(*this, parser, fileName, folder)) return;
    Notes.clear();
    NoteLines.clear();
    const TZanXMLTag* document = parser.GetTag(0);
    // By this point Notes and NoteLines are already empty; the throw is logged below.
    if (document == nullptr) throw std::runtime_error("no document element");
    if (const TZanXMLTag* notes = document->GetTagByName("Notes"))
      for (int32_t i = 0; i < notes->TagCount(); ++i) Notes.push_back(ReadNote(*this, *notes->GetTag(i)));
    if (const TZanXMLTag* lines = document->GetTagByName("Lines"))
      for (int32_t i = 0; i < lines->TagCount(); ++i) {
        TPoints line = StrToPoints(lines->GetTag(i)->Text());
        for (const TPoint& point : line) PointInReach(point);
        NoteLines.push_back(std::move(line));
      }
    // Runs after both tags are read, because it checks each note's cell against the lines.
    DropBadNotes(*this, fileName);
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.LoadNotes");
  }
}

// Rebuilds the list from the unplaced notes only, numbered from 1 without gaps; runs at start and
// again after each placement.
void TGame::CreateNotesList() {
  try {
    TZanInterfaceEngine* widgets = Services.InterfaceEngine;
    if (widgets == nullptr) throw std::logic_error("no interface engine");
    RequireShell(*this).LoadSurfFromFileOrFileFolder("Window.png", "");
    SetWidgetVisible(*this, DragLabel, false);
    // The shared drag label and all 16 list labels are hidden first, so the labels of notes
    // already placed stay hidden.
    for (int32_t k = 1; k <= int32_t(MaxNotes); ++k) SetWidgetVisible(*this, DragLabel + IntToStr(k), false);
    const int32_t dragLabel = widgets->GetObjectIndexByName(DragLabel);
    int32_t k = 1, y = 90;
    for (TNote& note : Notes) {
      if (note.Placed) continue;
      note.ListLabel = widgets->GetObjectIndexByName(DragLabel + IntToStr(k));
      // Every note shares the one drag label; only the held note shows it.
      note.DragLabel = dragLabel;
      const std::string caption = IntToStr(k) + ". " + Utf16ToUtf8(note.Caption);
      SetNoteLabelColour(note.ListLabel, Yellow, caption);
      if (const TZanEffectLabel* label = LabelAt(*this, note.ListLabel)) {
        // Width is the text width plus 10, capped at 250.
        note.LabelWidth = std::min(label->AutoSizeWidth + 10, 250);
        note.LabelHeight = label->AutoSizeHeight;
      }
      // Labels stack at x 510 from y 90, each 5 px below the last; with 20 px labels they sit at
      // 90, 115, 140.
      note.LabelX = 510, note.LabelY = y;
      MoveLabel(*this, note.ListLabel, note.LabelX, note.LabelY);
      ShowLabel(*this, note.ListLabel, true);
      SetNoteLabelColour(note.DragLabel, Yellow, LabelCaption(*this, note.DragLabel));
      y += note.LabelHeight + 5;
      ++k;
    }
    // k-1 is the number of notes still unplaced.
    SetWidgetProperty(*this, "WNotebook_LNotesCount", "Caption", IntToStr(k - 1));
    // k still 1 means no note is left unplaced, so cut-scene step 2160 is due 300 ms later.
    if (k == 1) {
      SequenceStep = 2160;
      SequenceDue = FrameNow(*this) + 300;
    }
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.CreateNotesList");
  }
}

// The label lays its caption out again with the picture set, so that the new colour shows and
// its size is computed for the text.
void TGame::SetNoteLabelColour(int32_t label, uint32_t colour, const std::string& caption) {
  TZanEffectLabel* widget = LabelAt(*this, label);
  if (widget == nullptr) return;
  widget->Color = static_cast<int32_t>(colour);
  widget->SetPicture("Window.png");
  widget->SetCaption(caption);
  widget->SetPicture("");
}

void TGame::TickNoteBook(plat::Tick now) {
  TickCreateHistory(now);
  TickCaptions(now);
}

void TGame::DrawNotebook(const std::string& surface) {
  try {
    TZanSurfaceEngine& surfaces = RequireSurfaces(*this);
    const plat::Tick now = FrameNow(*this);
    for (TNote& note : Notes) {
      if (note.Placed) {
        DrawAt(surfaces, note.Picture, surface, note.X, note.Y);
        continue;
      }
      if (note.ReturnedAt.IsSet()) {
        // After a return the list label brightens over FadeMs; at 250 ms the share is 0.5 and the
        // colour is 0x8080, and at 500 ms the mark is cleared and full Yellow is set.
        const int32_t since = std::max(0, MsSince(note.ReturnedAt, now));
        if (since < FadeMs) {
          SetNoteLabelColour(note.ListLabel, YellowShade(since / double(FadeMs)), LabelCaption(*this, note.ListLabel));
        } else {
          note.ReturnedAt.Clear();
          SetNoteLabelColour(note.ListLabel, Yellow, LabelCaption(*this, note.ListLabel));
        }
      }
      // The query sign is drawn 5 px left of and 9 px above the note's point.
      if (const TPoint* p = QueryPoint(*this, note)) DrawAt(surfaces, QuerySign, surface, p->X - 5, p->Y - 9);
    }
    // With no note held there is no drag label to fade.
    if (DraggedNote < 0 || static_cast<size_t>(DraggedNote) >= Notes.size()) return;
    const TNote& dragged = Notes[static_cast<size_t>(DraggedNote)];
    const int32_t held = std::max(0, plat::TimeSince(now, dragged.GrabbedAt));
    // The drag label darkens from full Yellow over the first FadeMs; at 100 ms the share is 0.8,
    // giving 204 in each byte.
    if (held < FadeMs)
      SetNoteLabelColour(dragged.DragLabel, YellowShade(1.0 - held / double(FadeMs)),
                         LabelCaption(*this, dragged.ListLabel));
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.DrawNotebook(" + surface + ")");
  }
}

// A press while a note is held is ignored: grabbing again would make the mid-page spot the
// note's home and leave its list label behind.
void TGame::MouseDownNotebook() {
  try {
    if (DraggedNote >= 0) return;
    const TPoint p = PointerPos(*this);
    int32_t taken = -1;
    // Where list rectangles overlap, the last matching note wins.
    for (size_t i = 0; i < Notes.size(); ++i) {
      const TNote& n = Notes[i];
      if (!n.Placed && PointInRect({n.LabelX, n.LabelY, n.LabelX + n.LabelWidth, n.LabelY + n.LabelHeight}, p))
        taken = static_cast<int32_t>(i);
    }
    if (taken < 0) return;
    TNote& note = Notes[static_cast<size_t>(taken)];
    DraggedNote = taken;
    // The offset keeps the grabbed spot under the pointer while the label moves.
    DragOffsetX = p.X - note.LabelX;
    DragOffsetY = p.Y - note.LabelY;
    // The list position is kept so a missed drop can send the label back there.
    note.HomeX = note.LabelX, note.HomeY = note.LabelY;
    note.GrabbedAt = FrameNow(*this);
    note.ReturnedAt.Clear();
    ShowLabel(*this, note.ListLabel, false);
    // The drag label takes the list label's caption, so the held note reads the same as its list
    // entry.
    SetNoteLabelColour(note.DragLabel, Yellow, LabelCaption(*this, note.ListLabel));
    MoveLabel(*this, note.DragLabel, note.LabelX, note.LabelY);
    ShowLabel(*this, note.DragLabel, true);
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.MouseDownNotebook");
  }
}

void TGame::MouseMoveNotebook() {
  try {
    if (DraggedNote < 0 || static_cast<size_t>(DraggedNote) >= Notes.size()) return;
    TNote& note = Notes[static_cast<size_t>(DraggedNote)];
    const TPoint p = PointerPos(*this);
    note.LabelX = p.X - DragOffsetX;
    note.LabelY = p.Y - DragOffsetY;
    MoveLabel(*this, note.DragLabel, note.LabelX, note.LabelY);
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.MouseMoveNotebook");
  }
}

void TGame::MouseUpNotebook() {
  try {
    if (DraggedNote < 0 || static_cast<size_t>(DraggedNote) >= Notes.size()) return;
    TNote& note = Notes[static_cast<size_t>(DraggedNote)];
    const TPoint place{note.X + note.Width / 2, note.Y + note.Height / 2};
    const TPoint label{note.LabelX + note.LabelWidth / 2, note.LabelY + note.LabelHeight / 2};
    // The target is the picture's centre; for a centre at (200,150) and the pointer at (220,165)
    // the distance is 25, which is under 30, so the note is placed.
    if (Distance(place, label) < PlaceRadius || Distance(place, PointerPos(*this)) < PlaceRadius) {
      note.Placed = true;
      // The rebuild renumbers the notes that remain, hides the drag label, and starts step 2160
      // when none are left.
      CreateNotesList();
    } else {
      // A missed drop swaps the drag label back to the list label at its home and sets ReturnedAt,
      // which starts the fade in DrawNotebook.
      note.LabelX = note.HomeX, note.LabelY = note.HomeY;
      MoveLabel(*this, note.DragLabel, note.LabelX, note.LabelY);
      ShowLabel(*this, note.DragLabel, false);
      ShowLabel(*this, note.ListLabel, true);
      note.ReturnedAt = FrameNow(*this);
    }
    // The note is released whether or not it was placed.
    DraggedNote = -1;
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.MouseUpNotebook");
  }
}
