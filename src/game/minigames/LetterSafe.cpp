// The letter safe of s3_8_2: a word from the game's texts hides in an 8 x 8 grid of letter cells,
// one letter per column from left to right, each a row up, down or level with the one before.
// Lighting exactly its cells opens the door; a wrong set flashes red and goes dark.
#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <string>

#include "core/Numbers.h"
#include "core/Random.h"
#include "core/TextConv.h"
#include "core/ZanLogEngine.h"
#include "game/ClickDispatchInternal.h"
#include "game/DueTime.h"
#include "game/MainGame.h"
#include "game/MainGameInternal.h"
#include "game/ScenePlayInternal.h"
#include "game/minigames/MiniGameHelpers.h"
#include "graphics/ZanFont.h"
#include "graphics/ZanFontEngine.h"
#include "graphics/ZanSurfaceEngine.h"

using namespace minigame;

namespace {

constexpr const char* CellPicture = "s3_8_square.png";
// Made once: the name is too long for a string's own buffer and is drawn every frame.
const std::string DoorPicture = "s3_8_Safe_door.png";
constexpr const char* FontName = "TimesNewRoman";
constexpr int32_t GridSize = 8;
// Eight columns hold at most eight letters, so a longer word is cut to fit.
constexpr size_t MaxWordLength = 8;
// How long a wrong set flashes red before DrawSafe_s3_8 puts every cell out.
constexpr uint32_t WrongMs = 3000;
constexpr uint32_t DoorOpensAfterMs = 1000;
constexpr TColor White = 0xFFFFFF;
constexpr TColor Red = 0x0000FF;  // red is the low byte
constexpr TColor Green = 0x008000;
constexpr TColor LetterColour = 90;  // RGB(90, 0, 0)

// Filler letters for any language folder but RUS; the word's own letters are removed from the
// chosen alphabet so no filler cell repeats one.
const std::string LatinLetters = "ABCDEFGHIJKLMNOPRSTUQWYZXV";
// The 33 capitals in Windows-1251, Ё among them.
const std::string CyrillicLetters = Utf8ToCp1251("АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЬЫЪЭЮЯ");

// The text between the first "[" and the "]" after it; "" without both.
std::string QuestWord(const std::string& text) {
  // For "Open [KEY] now" this gives "KEY"; "[]" gives an empty word, and a "]" before the first
  // "[" is not looked at.
  const size_t open = text.find('[');
  if (open == std::string::npos) return "";
  const size_t close = text.find(']', open + 1);
  return close == std::string::npos ? "" : text.substr(open + 1, close - open - 1);
}

// The cached SafeFont index is used while it still names the TimesNewRoman font, otherwise the
// font is found by name; null without a font engine or that font.
TZanFont* SafeFontOf(const TGame& game) {
  TZanFontEngine* fonts = game.Services.FontEngine;
  if (fonts == nullptr) return nullptr;
  const int32_t index = game.SafeFont;
  if (index >= 0 && static_cast<size_t>(index) < fonts->Objects.size())
    if (auto* font = dynamic_cast<TZanFont*>(fonts->Objects[static_cast<size_t>(index)].get()); font && font->Name() == FontName)
      return font;
  return dynamic_cast<TZanFont*>(fonts->GetObjectByName(FontName));
}

// The next letter's row: never off the grid.
int32_t NextRow(int32_t row, int32_t rows) {
  // Row 0 can only stay or gain one and the last row only stay or lose one, so the path keeps
  // inside 0 to rows - 1.
  if (row == 0) return row + Random(2);
  if (row == rows - 1) return row + Random(2) - 1;
  return row + Random(3) - 1;
}

class TSafeBuilder {
public:
  explicit TSafeBuilder(TGame& game) : G(game), Font(SafeFontOf(game)) {}

  // Each cell gets its own copy of the cell picture named picture_column_row, deleted first so a
  // rebuild does not clash; the non-empty Name also marks the cell as built for the filler pass.
  // The letter is centred: a 40-wide cell and a 14-wide letter give TextX 13.
  void MakeCell(int32_t column, int32_t row, std::u16string letter) {
    TSafeCell& cell = G.SafeCells[static_cast<size_t>(column)][static_cast<size_t>(row)];
    cell.Name = G.SafeCellPicture + "_" + IntToStr(column) + "_" + IntToStr(row);
    TZanSurfaceEngine& surfaces = *G.Services.SurfaceEngine;
    surfaces.DeleteSurface(cell.Name);
    surfaces.CreateSurfaceAsCopy(cell.Name, G.SafeCellPicture);
    cell.Lit = false;
    const int32_t width = Font != nullptr ? Font->GetTextWidth(letter) : 0;
    const int32_t height = Font != nullptr ? Font->Height : 0;
    cell.TextX = RoundToInt32((G.SafeCellSize.X - width) / 2.0);
    cell.TextY = RoundToInt32((G.SafeCellSize.Y - height) / 2.0);
    cell.Letter = std::move(letter);
  }

private:
  TGame& G;
  TZanFont* Font;
};

bool PathCellLit(const TGame& game, TPoint at) {
  return game.SafeCells.at(static_cast<size_t>(at.X)).at(static_cast<size_t>(at.Y)).Lit;
}

bool OnPath(const TGame& game, int32_t column, int32_t row) {
  return std::find(game.SafePath.begin(), game.SafePath.end(), TPoint{column, row}) != game.SafePath.end();
}

// The pulse of the red and green flashes, 5 to 245.
uint8_t Pulse(int32_t elapsedMs) {
  // sin swings from -1 to 1, so 120 * sin + 125 runs from 5 to 245, a full pulse about every 0.63
  // s at 10 radians a second.
  return static_cast<uint8_t>(RoundToInt32(std::sin(elapsedMs / 1000.0 * 10) * 120 + 125));
}

}  // namespace

// The cell picture is loaded before its size is read; the path runs one cell per column from
// column 0, starting on a random row, and every cell not on it gets a random filler letter. For
// the word KEY, columns 0 to 2 hold K, E and Y on the path and columns 3 to 7 are all filler.
void TGame::CreatePicturesForSafe_s3_8() {
  try {
    if (Services.SurfaceEngine == nullptr) throw std::logic_error("no surface engine");
    SafeCellPicture = CellPicture;
    SafeColumns = GridSize;
    SafeRows = GridSize;
    RequireShell(*this).LoadSurfFromFileOrFileFolder(SafeCellPicture, "");
    SafeCellSize = {};
    Services.SurfaceEngine->GetSurfaceSize(SafeCellPicture, SafeCellSize);
    SafeOrigin = {347, 187};
    SafeStep = {SafeCellSize.X + 1, SafeCellSize.Y + 1};
    std::string word = QuestWord(Utf8ToCp1251(click_internal::TableText(*this, "RSGameConstants", "Quest")));
    // Fresh cells with empty names, which the filler pass relies on to tell path cells from the
    // rest.
    SafeCells.assign(static_cast<size_t>(SafeColumns), std::vector<TSafeCell>(static_cast<size_t>(SafeRows)));
    SafePath.clear();
    std::string alphabet = Services.LanguageFolder == "RUS" ? CyrillicLetters : LatinLetters;
    // Letters are removed before the word is cut, so letters past the eighth are kept out of the
    // filler as well.
    std::erase_if(alphabet, [&](char c) { return word.find(c) != std::string::npos; });
    if (word.size() > MaxWordLength) word.resize(MaxWordLength);
    // Without a word the safe could open on no lit cell at all; it stays shut instead.
    if (word.empty()) LogEngine().AddError("CreatePicturesForSafe_s3_8");
    int32_t row = Random(SafeRows);
    SafeWrongAt.Clear();
    SafeSolvedAt.Clear();
    TSafeBuilder builder(*this);
    for (size_t column = 0; column < word.size(); ++column) {
      builder.MakeCell(static_cast<int32_t>(column), row, Cp1251ToUtf16(word.substr(column, 1)));
      SafePath.push_back({static_cast<int32_t>(column), row});
      row = NextRow(row, SafeRows);
    }
    for (int32_t column = 0; column < SafeColumns; ++column) {
      for (int32_t row2 = 0; row2 < SafeRows; ++row2) {
        if (!SafeCells[static_cast<size_t>(column)][static_cast<size_t>(row2)].Name.empty()) continue;
        // Every letter of the word may have emptied the alphabet: the filler stays blank.
        const std::string letter =
            alphabet.empty() ? "" : alphabet.substr(static_cast<size_t>(Random(static_cast<int32_t>(alphabet.size()))), 1);
        builder.MakeCell(column, row2, Cp1251ToUtf16(letter));
      }
    }
  } catch (const std::exception&) {
    LogEngine().AddError("CreatePicturesForSafe_s3_8");
  }
}

// Deletes every cell surface and the shared cell picture and empties SafeCells; SafePath and the
// flash timers are left as they are.
void TGame::ReCreatePicturesForSafe_s3_8() {
  try {
    TZanSurfaceEngine* surfaces = Services.SurfaceEngine;
    if (surfaces != nullptr) {
      for (const std::vector<TSafeCell>& column : SafeCells)
        for (const TSafeCell& cell : column)
          if (!cell.Name.empty() && surfaces->GetSurfaceIndexByName(cell.Name) >= 0) surfaces->DeleteSurface(cell.Name);
      if (!SafeCellPicture.empty() && surfaces->GetSurfaceIndexByName(SafeCellPicture) >= 0)
        surfaces->DeleteSurface(SafeCellPicture);
    }
    SafeCells.clear();
  } catch (const std::exception&) {
    LogEngine().AddError("ReCreatePicturesForSafe_s3_8");
  }
}

// The door is drawn first, then the cells; lit cells take a white tint of 90, a red pulse while a
// wrong set shows, or a green pulse once solved, green being checked last and so winning. Unlit
// cells draw with no tint.
void TGame::DrawSafe_s3_8(const std::string& surface, TPoint offset) {
  try {
    TZanSurfaceEngine* surfaces = Services.SurfaceEngine;
    if (surfaces == nullptr) return;
    const plat::Tick now = FrameNow(*this);
    surfaces->Draw(DoorPicture, surface, offset.X + 329, offset.Y + 178, 255, 0, 0, nullptr, true, 1);
    // A wrong set that has flashed for WrongMs goes dark and the red flash ends.
    if (SetLongerAgoThan(SafeWrongAt, WrongMs, now)) {
      for (std::vector<TSafeCell>& column : SafeCells)
        for (TSafeCell& cell : column) cell.Lit = false;
      SafeWrongAt.Clear();
    }
    TColor colour = White;
    uint8_t amount = 90;
    if (SafeWrongAt.IsSet()) colour = Red, amount = Pulse(MsSince(SafeWrongAt, now));
    if (SafeSolvedAt.IsSet()) {
      colour = Green, amount = Pulse(MsSince(SafeSolvedAt, now));
      // The open door is shown once DoorOpensAfterMs has passed since SafeSolvedAt, which
      // CheckSafeComplete sets a second ahead.
      if (SetLongerAgoThan(SafeSolvedAt, DoorOpensAfterMs, now)) Item_s3_8_DoorOpenVisible = 1;
    }
    TZanFont* font = SafeFontOf(*this);
    for (size_t c = 0; c < SafeCells.size(); ++c) {
      for (size_t r = 0; r < SafeCells[c].size(); ++r) {
        const TSafeCell& cell = SafeCells[c][r];
        // Cell c, r sits at the origin plus c and r steps: with a 40-pixel cell, column 2 starts
        // at 347 + 2 * 41 = 429.
        const int32_t x = offset.X + SafeOrigin.X + static_cast<int32_t>(c) * SafeStep.X;
        const int32_t y = offset.Y + SafeOrigin.Y + static_cast<int32_t>(r) * SafeStep.Y;
        surfaces->Draw(cell.Name, surface, x, y, 255, colour, cell.Lit ? amount : 0, nullptr, true, 1);
        if (font != nullptr && !cell.Letter.empty())
          font->DrawText(x + cell.TextX, y + cell.TextY, LetterColour, 255, cell.Letter, surface, 0, 255, 0);
      }
    }
  } catch (const std::exception&) {
    LogEngine().AddError("DrawSafe_s3_8(" + surface + ")");
  }
}

// Waits until exactly as many cells are lit as the path is long; then all of them on the path
// solves it and any other set starts the red flash. With a 5-letter path, 5 lit cells with one off
// the path are wrong, and 4 lit cells do nothing yet.
void TGame::CheckSafeComplete() {
  try {
    size_t lit = 0;
    for (const std::vector<TSafeCell>& column : SafeCells) lit += static_cast<size_t>(std::count_if(column.begin(), column.end(), [](const TSafeCell& c) { return c.Lit; }));
    if (SafePath.empty() || lit != SafePath.size()) return;
    const plat::Tick now = FrameNow(*this);
    const bool solved = std::all_of(SafePath.begin(), SafePath.end(), [&](TPoint at) { return PathCellLit(*this, at); });
    if (!solved) {
      SafeWrongAt = now;
      return;
    }
    // Solving hides the safe picture and its stars, then staggers the rest: green flash, first
    // sound and open effect a second on, the opening sound, the redraw time and sequence step 2220
    // at 4.5 seconds.
    SafeSolvedAt = now + 1000;
    SetEntry(*this, "s3_8_2", "Pict_S3_8_Safe", false, false);
    SetZoneStarsEffect("s3_8_2", "Pict_S3_8_Safe", false, 0);
    SafeRedrawAt = now + 4500;
    PlaySoundAt(*this, "Quest1_OSStarted", 100, now + 1000);
    PlaySoundAt(*this, "Quest1_OpenSafe", 100, now + 4500);
    SequenceStep = 2220;
    SequenceDue = now + 4500;
    AddNamedEffect(*this, "efs3_8_2_OpenSafe.xml", "Game2_s3_8_2", now + 1000, -5, -22);
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.CheckSafeComplete");
  }
}

// Puts out every lit cell off the path, then lights up to two unlit path cells in path order and
// checks the safe; with 2 of 6 path cells lit a hint makes 4, and with 5 of 6 it lights the last
// and solves it.
void TGame::HintIn_s3_8() {
  try {
    size_t litOnPath = 0;
    for (size_t c = 0; c < SafeCells.size(); ++c) {
      for (size_t r = 0; r < SafeCells[c].size(); ++r) {
        TSafeCell& cell = SafeCells[c][r];
        if (!cell.Lit) continue;
        if (OnPath(*this, static_cast<int32_t>(c), static_cast<int32_t>(r))) ++litOnPath;
        else cell.Lit = false;
      }
    }
    if (litOnPath >= SafePath.size()) return;
    int32_t toLight = 2;
    for (const TPoint at : SafePath) {
      TSafeCell& cell = SafeCells.at(static_cast<size_t>(at.X)).at(static_cast<size_t>(at.Y));
      if (cell.Lit || toLight == 0) continue;
      cell.Lit = true;
      --toLight;
    }
    CheckSafeComplete();
  } catch (const std::exception&) {
    LogEngine().AddError("HintIn_s3_8");
  }
}
