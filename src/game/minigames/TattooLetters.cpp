// The tattoo words: the letter glyphs, the tiles and slots of the scroll, the letters hidden in
// the episode's scenes, one letter's drawing and the counts the game screen shows.
#include <algorithm>
#include <array>
#include <exception>
#include <string>

#include "core/Numbers.h"
#include "core/Random.h"
#include "core/SFunctions.h"
#include "core/TextConv.h"
#include "core/ZanLogEngine.h"
#include "game/ClickDispatchInternal.h"
#include "game/MainGame.h"
#include "game/MainGameInternal.h"
#include "game/ScenePlayInternal.h"
#include "game/minigames/MiniGameHelpers.h"
#include "game/minigames/TattooWords.h"
#include "graphics/ZanFont.h"
#include "graphics/ZanFontEngine.h"
#include "graphics/ZanSurfaceEngine.h"
#include "sound/ZanSound.h"

using minigame::EpisodeWord;
using minigame::IsBlank;
using minigame::LetterFontOf;
using minigame::RequireSurfaces;

namespace {

// One spot where a letter of the episode's word lies hidden.
struct tL {
  int32_t X;
  int32_t Y;
  const char* SceneID;
};

// Spot k of an episode's table holds the k-th non-blank letter of its word; episode 1 has 13
// spots.
constexpr std::array<tL, 13> Spots1 = {{{729, 50, "s1_7"}, {259, 4, "s1_1"}, {426, 517, "s1_8"}, {423, 46, "s1_6"},
                                        {279, 52, "s1_2"}, {429, 200, "s1_3"}, {9, 358, "s1_6"}, {318, 75, "s1_1"},
                                        {230, 0, "s1_7"}, {775, 149, "s1_2"}, {686, 369, "s1_3"}, {348, 107, "s1_8"},
                                        {531, 485, "s1_4"}}};
constexpr std::array<tL, 15> Spots2 = {{{757, 20, "s2_14"}, {737, 329, "s2_11"}, {583, 109, "s2_5"}, {461, 443, "s2_6"},
                                        {723, 380, "s2_1"}, {211, 200, "s2_7"}, {105, 373, "s2_8"}, {268, 196, "s2_4"},
                                        {535, 402, "s2_8"}, {252, 515, "s2_11"}, {632, 189, "s2_7"}, {570, 468, "s2_14"},
                                        {70, 444, "s2_4"}, {648, 250, "s2_2"}, {698, 430, "s2_5"}}};
constexpr std::array<tL, 14> Spots3 = {{{417, 287, "s3_1"}, {212, 411, "s3_3"}, {545, 333, "s3_14"}, {258, 214, "s3_4"},
                                        {352, 353, "s3_5"}, {70, 331, "s3_9"}, {32, 369, "s3_14_2"}, {474, 412, "s3_16"},
                                        {163, 105, "s3_10_1"}, {767, 369, "s3_1"}, {338, 213, "s3_14"}, {507, 164, "s3_9"},
                                        {180, 191, "s3_15"}, {329, 18, "s3_16"}}};
constexpr std::array<tL, 23> Spots4 = {{{351, 214, "s4_1"}, {756, 351, "s4_2"}, {250, 211, "s4_3"}, {45, 288, "s4_4"},
                                        {130, 264, "s4_5"}, {114, 342, "s4_6"}, {336, 80, "s4_7"}, {288, 321, "s4_8"},
                                        {64, 31, "s4_11"}, {428, 366, "s4_2"}, {575, 375, "s4_3"}, {390, 147, "s4_4"},
                                        {564, 69, "s4_5"}, {360, 123, "s4_6"}, {681, 423, "s4_7"}, {379, 40, "s4_8"},
                                        {323, 118, "s4_11"}, {164, 397, "s4_2"}, {738, 180, "s4_3"}, {426, 380, "s4_4"},
                                        {602, 258, "s4_6"}, {641, 431, "s4_8"}, {419, 458, "s4_11"}}};

// The episode's spots, used 1-based by the k-th letter of its word.
std::pair<const tL*, size_t> SpotsOf(int32_t episode) {
  // Episodes outside 1..4 get no spots.
  switch (episode) {
    case 1: return {Spots1.data(), Spots1.size()};
    case 2: return {Spots2.data(), Spots2.size()};
    case 3: return {Spots3.data(), Spots3.size()};
    case 4: return {Spots4.data(), Spots4.size()};
    default: return {nullptr, 0};
  }
}

// Tattoos[i] is read from TattooKeys[i]. Episode 1's word therefore comes from Tattoo5, episodes 2
// and 3 from Tattoo1 and Tattoo2, and episode 4 joins Tattoo3 and Tattoo4 with a blank.
constexpr std::array<const char*, 5> TattooKeys = {"Tattoo5", "Tattoo1", "Tattoo2", "Tattoo3", "Tattoo4"};
constexpr std::array<const char*, 5> TattooEffects = {"efTattooScroll_Tattoo5.xml", "efTattooScroll_Tattoo1.xml",
                                                      "efTattooScroll_Tattoo2.xml", "efTattooScroll_Tattoo3.xml",
                                                      "efTattooScroll_Tattoo4.xml"};
// The rectangle in which the current word's loose tiles are scattered.
constexpr TRect TrayRect{70, 480, 520, 570};
// How many placements are tried per tile before an overlap is accepted.
constexpr int32_t TrayTries = 5000;
// DrawLetter shifts the text on this pad 2 pixels right and 2 up.
constexpr const char* ScenePad = "CharBackScreen.png";

// Russian capitals with Yo after Ye, then the small ones, then the Latin capitals and smalls.
std::u16string AlphabetLetters() {
  std::u16string capitals;
  // А to Я is a run of 32 code points that leaves out Ё. Inserting Ё after Е gives 33 capitals.
  for (char16_t c = u'А'; c <= u'Я'; ++c) {
    capitals += c;
    if (c == u'Е') capitals += u'Ё';
  }
  std::u16string letters = capitals;
  // Each small letter is its capital plus 0x20, except ё, which is not 0x20 from Ё. The full
  // alphabet ends with 118 letters.
  for (char16_t c : capitals) letters += c == u'Ё' ? u'ё' : static_cast<char16_t>(c + 0x20);
  for (char16_t c = u'A'; c <= u'Z'; ++c) letters += c;
  for (char16_t c = u'a'; c <= u'z'; ++c) letters += c;
  return letters;
}

// Where each character of a word lies on the scroll. A blank keeps its slot at the end of the
// first line, and in the two-line words the characters after it start the second line.
struct TLineLayout {
  TPoint First;
  TPoint Second;
  bool TwoLines = false;
};

// Each line is centred on a fixed x. For example, word 1 with 6 characters and 40-pixel slots
// starts at 410 - 120 = 290, at y 345. Word 2 centres the part before its blank on the first line
// and the rest, without the blank, on the second.
TLineLayout LayoutOf(int32_t word, const std::array<TTattooWord, 5>& tattoos, const std::u16string& text,
                     int32_t slotWidth) {
  const int32_t n = static_cast<int32_t>(text.size());
  const size_t blank = text.find(u' ');
  const int32_t before = blank == std::u16string::npos ? n : static_cast<int32_t>(blank);
  switch (word) {
    case 1: return {{410 - n * slotWidth / 2, 345}, {}, false};
    case 2: return {{646 - before * slotWidth / 2, 475}, {646 - (n - before - 1) * slotWidth / 2, 525}, true};
    case 3: return {{660 - n * slotWidth / 2, 235}, {}, false};
    default: {
      // Word 4, and any other number, centres each of the two tattoos that make it up on a line of
      // its own.
      const auto a = static_cast<int32_t>(tattoos[3].Text.size());
      const auto b = static_cast<int32_t>(tattoos[4].Text.size());
      return {{160 - a * slotWidth / 2, 210}, {170 - b * slotWidth / 2, 440}, true};
    }
  }
}

// The slots of a word's characters, in order.
TPoints SlotsOf(int32_t word, const std::array<TTattooWord, 5>& tattoos, const std::u16string& text, int32_t slotWidth) {
  const TLineLayout layout = LayoutOf(word, tattoos, text, slotWidth);
  TPoints slots;
  TPoint start = layout.First;
  int32_t column = 0;
  bool secondLine = false;
  // The slot is given before the blank test, so the blank keeps the last slot of the first line.
  // Only the first blank of a two-line word breaks the line; one-line words keep their blanks in
  // line.
  for (char16_t c : text) {
    slots.push_back({start.X + column * slotWidth, start.Y});
    ++column;
    if (c == u' ' && layout.TwoLines && !secondLine) {
      secondLine = true;
      start = layout.Second;
      column = 0;
    }
  }
  return slots;
}

// One letter in each full group of three, never a blank; a group of blanks gets none.
void SetHints(std::vector<TWordPic>& tiles, size_t first, size_t length) {
  // Groups start at first and step by 3, and leftover characters get no hint. A word of 8 has
  // groups at 0 and 3 and none for characters 6 and 7.
  for (size_t g = 0; g < length / 3; ++g) {
    const size_t group = first + g * 3;
    if (std::all_of(tiles.begin() + group, tiles.begin() + group + 3, IsBlank))
      continue;
    size_t t = 0;
    // Retries until a non-blank in the group is drawn. This ends because the check above showed
    // the group holds one.
    do {
      t = group + static_cast<size_t>(Random(3));
    } while (IsBlank(tiles[t]));
    tiles[t].Hint = true;
  }
}

// The rectangle loses 5 pixels on the right and bottom, so tiles may be placed a little closer
// than their full size.
TRect TileRect(TPoint at, int32_t width, int32_t height) { return {at.X, at.Y, at.X + width - 5, at.Y + height - 5}; }

// Random tries keep the tile inside Tray. The overlap test covers only this word's tiles already
// added from firstOfWord on, not earlier words, which sit in their slots. After 5000 tries the
// last place is logged and used even if it overlaps.
TPoint TrayPlace(TGame& game, size_t firstOfWord, size_t indexInWord) {
  const int32_t w = game.LetterTileWidth, h = game.LetterTileHeight;
  TPoint at;
  for (int32_t tries = 1;; ++tries) {
    at.Y = Random(std::max(0, game.Tray.Bottom - game.Tray.Top - h)) + game.Tray.Top;
    at.X = Random(std::max(0, game.Tray.Right - game.Tray.Left - w)) + game.Tray.Left;
    const TRect rect = TileRect(at, w, h);
    const bool overlaps = std::any_of(game.Level.WordPics.begin() + static_cast<std::ptrdiff_t>(firstOfWord), game.Level.WordPics.end(),
                                      [&](const TWordPic& t) {
                                        return !IsBlank(t) && RectsIntersect(rect, TileRect({t.PosX, t.PosY}, w, h));
                                      });
    if (!overlaps) return at;
    if (tries == TrayTries) {
      LogEngine().AddError("n>5000 " + IntToStr(static_cast<int32_t>(indexInWord)) + "   " + IntToStr(TrayTries + 1));
      return at;
    }
  }
}

// An earlier episode's word is shown solved: every tile sits in its slot, and non-blank tiles are
// found and tagged with that word. SlotLetters receives the same characters in the same order as
// WordPics.
void AddEarlierWord(TGame& game, int32_t word) {
  const std::u16string text = EpisodeWord(game.Tattoos, word);
  const TPoints slots = SlotsOf(word, game.Tattoos, text, game.SlotPadWidth);
  const size_t first = game.Level.WordPics.size();
  for (size_t i = 0; i < text.size(); ++i) {
    TWordPic tile;
    tile.Letter = std::u16string(1, text[i]);
    tile.SlotX = tile.PosX = slots[i].X;
    tile.SlotY = tile.PosY = slots[i].Y;
    tile.Placed = true;
    if (!IsBlank(tile)) tile.Found = true, tile.Word = word;
    game.Level.SlotLetters.push_back(tile.Letter);
    game.Level.WordPics.push_back(std::move(tile));
  }
  SetHints(game.Level.WordPics, first, text.size());
}

// Each character gets a SceneLetter and a tile, keeping SceneLetters, SlotLetters and WordPics in
// step. Blanks are placed at once, while letters get the next spot and a tray place.
void AddCurrentWord(TGame& game, int32_t episode) {
  game.Level.ScrollWord = EpisodeWord(game.Tattoos, episode);
  const std::u16string& text = game.Level.ScrollWord;
  const TPoints slots = SlotsOf(episode, game.Tattoos, text, game.SlotPadWidth);
  const auto [spots, spotCount] = SpotsOf(episode);
  const size_t first = game.Level.WordPics.size();
  size_t k = 0;  // letters so far; blanks take no spot
  bool tooLong = false;
  for (size_t i = 0; i < text.size(); ++i) {
    TSceneLetter letter;
    letter.Letter = std::u16string(1, text[i]);
    letter.SceneIndex = -1;
    TWordPic tile;
    tile.Letter = letter.Letter;
    tile.SlotX = slots[i].X, tile.SlotY = slots[i].Y;
    game.Level.SlotLetters.push_back(tile.Letter);
    if (IsBlank(tile)) {
      tile.Placed = true;
    } else {
      // The k-th letter takes spot k. In episode 1 a 14th letter finds no spot and appears only on
      // the tray.
      if (k < spotCount) {
        const tL& spot = spots[k];
        letter.Hidden = 1;
        letter.Pos = {spot.X, spot.Y};
        letter.SceneID = spot.SceneID;
        letter.SceneIndex = game.GetSceneByID(letter.SceneID);
        // The effect is centred on a tile placed at the spot.
        letter.EffectPos = {spot.X + game.LetterTileWidth / 2, spot.Y + game.LetterTileHeight / 2};
      } else {
        tooLong = true;
      }
      ++k;
      const TPoint home = TrayPlace(game, first, i);
      tile.PosX = tile.HomeX = home.X;
      tile.PosY = tile.HomeY = home.Y;
      tile.Word = episode;
    }
    // Named by its index in SceneLetters, which counts blanks too.
    letter.EffectName = "Letter" + IntToStr(static_cast<int32_t>(game.SceneLetters.size()));
    game.SceneLetters.push_back(std::move(letter));
    game.Level.WordPics.push_back(std::move(tile));
  }
  // A word longer than its spot table keeps its extra letters out of the scenes.
  if (tooLong) LogEngine().AddError("TGame.CreateWordPicsOnScroll(" + IntToStr(episode) + ")");
  SetHints(game.Level.WordPics, first, text.size());
}

}  // namespace

namespace minigame {

// Gives the word for episodes 1..4; any other episode gives an empty word.
std::u16string EpisodeWord(const std::array<TTattooWord, 5>& tattoos, int32_t episode) {
  if (episode < 1 || episode > 4) return {};
  if (episode == 4) return tattoos[3].Text + u' ' + tattoos[4].Text;
  return tattoos[static_cast<size_t>(episode - 1)].Text;
}

// Null when there is no font engine, when the index is negative or out of range, or when the
// object is not a TZanFont.
TZanFont* LetterFontOf(const TGame& game) {
  if (game.Services.FontEngine == nullptr || game.LetterFont < 0) return nullptr;
  const TZanObjects& fonts = game.Services.FontEngine->Objects;
  if (static_cast<size_t>(game.LetterFont) >= fonts.size()) return nullptr;
  return dynamic_cast<TZanFont*>(fonts[static_cast<size_t>(game.LetterFont)].get());
}

}  // namespace minigame

// Loads both pads and keeps their sizes, then looks up two fonts by name. It builds one glyph per
// alphabet letter, with offsets that centre the letter at (13, 19) on a tile: a 10 by 20 letter
// gets (8, 9). Without the font, every offset is (13, 19).
void TGame::CreateWordPics() {
  try {
    IGameShell& shell = RequireShell(*this);
    TZanSurfaceEngine& surfaces = RequireSurfaces(*this);
    LetterPad = "LetterPad.png";
    SlotPad = "LetterPad2.png";
    shell.LoadSurfFromFileOrFileFolder(LetterPad, "");
    shell.LoadSurfFromFileOrFileFolder(SlotPad, "");
    TPoint size;
    surfaces.GetSurfaceSize(LetterPad, size);
    LetterTileWidth = size.X, LetterTileHeight = size.Y;
    size = {};
    surfaces.GetSurfaceSize(SlotPad, size);
    SlotPadWidth = size.X, SlotPadHeight = size.Y;
    TZanFontEngine* fonts = Services.FontEngine;
    UnicodeFont = fonts != nullptr ? fonts->GetObjectIndexByName("ZanUnicode") : -1;
    LetterFont = fonts != nullptr ? fonts->GetObjectIndexByName("ZanImpact17") : -1;
    const TZanFont* font = LetterFontOf(*this);
    Alphabet.clear();
    for (char16_t c : AlphabetLetters()) {
      TLetterGlyph glyph;
      glyph.Letter = std::u16string(1, c);
      const int32_t w = font != nullptr ? font->GetTextWidth(glyph.Letter) : 0;
      const int32_t h = font != nullptr ? font->Height : 0;
      glyph.OffsetX = 13 - w / 2;
      glyph.OffsetY = 19 - h / 2;
      Alphabet.push_back(std::move(glyph));
    }
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.CreateWordPics");
  }
}

void TGame::CreateWordPicsOnScroll() {
  const int32_t episode = Player.Episode;
  try {
    // The lists are cleared even when the episode is out of range, which leaves no word at all.
    Level.WordPics.clear();
    Level.SlotLetters.clear();
    SceneLetters.clear();
    if (episode < 1 || episode > 4) return;
    for (size_t i = 0; i < Tattoos.size(); ++i) {
      Tattoos[i].Text = Utf8ToUtf16(click_internal::TableText(*this, "RSGameConstants", TattooKeys[i]));
      Tattoos[i].Effect = TattooEffects[i];
    }
    Tray = TrayRect;
    // Earlier words go in first, so the current word's tiles come after them and TrayPlace checks
    // only from there.
    for (int32_t w = 1; w < episode; ++w) AddEarlierWord(*this, w);
    AddCurrentWord(*this, episode);
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.CreateWordPicsOnScroll");
  }
}

// Draws the pad at (x, y) and the letter over it with the glyph's offsets. A letter not in
// Alphabet draws nothing, not even the pad, and an empty pad name draws only the letter.
void TGame::DrawLetter(const std::u16string& letter, const std::string& target, const std::string& pad, int32_t x,
                       int32_t y, uint8_t alpha) {
  try {
    const TPoint offset = pad == ScenePad ? TPoint{2, -2} : TPoint{};
    const auto glyph = std::find_if(Alphabet.begin(), Alphabet.end(), [&](const TLetterGlyph& g) { return g.Letter == letter; });
    if (glyph == Alphabet.end()) return;
    if (!pad.empty()) RequireSurfaces(*this).Draw(pad, target, x, y, 255, 0, 0, nullptr, true, 1);
    if (TZanFont* font = LetterFontOf(*this))
      font->DrawText(x + glyph->OffsetX + offset.X, y + glyph->OffsetY + offset.Y, 0, alpha, letter, target, 0, 0, 0);
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.DrawLetter(L:WideString; s:string; x, y");
  }
}

// Counts the scene letters in that scene whose Hidden flag is set.
int32_t TGame::GetCountVisibleLetterInScene(int32_t sceneIndex) const {
  int32_t count = 0;
  for (const TSceneLetter& letter : SceneLetters) {
    if (letter.Hidden != 0 && letter.SceneIndex == sceneIndex) ++count;
  }
  return count;
}

// Counts the tiles tagged with the current episode and how many of them are found. The found and
// needed counts are shown only for episodes 1..4.
void TGame::ShowLettersCount() {
  try {
    int32_t needed = 0;
    int32_t missing = 0;
    for (const TWordPic& tile : Level.WordPics) {
      if (tile.Word != Player.Episode) continue;
      ++needed;
      if (!tile.Found) ++missing;
    }
    const bool shown = Player.Episode >= 1 && Player.Episode <= 4;
    SetWidgetProperty(*this, "WGame_TFTools_LettersComplete", "Caption", IntToStr(needed - missing));
    SetWidgetProperty(*this, "WGame_TFTools_LettersNeed", "Caption", IntToStr(needed));
    SetWidgetVisible(*this, "WGame_TFTools_LettersComplete", shown);
    SetWidgetVisible(*this, "WGame_TFTools_LettersNeed", shown);
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.ShowLettersCount");
  }
}
