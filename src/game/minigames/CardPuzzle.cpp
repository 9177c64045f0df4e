// The card puzzle: ten cards cut into halves by two masks, carried onto a field of five by two
// cells, then a rotation effect and a label box while the story goes on.
#include <algorithm>
#include <array>
#include <exception>
#include <stdexcept>
#include <string>

#include "core/SFunctions.h"
#include "core/ZanLogEngine.h"
#include "core/ZanParser.h"
#include "game/ClickDispatchInternal.h"
#include "game/DueTime.h"
#include "game/GameStates.h"
#include "game/MainGame.h"
#include "game/MainGameInternal.h"
#include "game/ScenePlayInternal.h"
#include "game/minigames/MiniGameHelpers.h"
#include "game/play/SceneDrawInternal.h"
#include "game/scene/SceneFileInternal.h"
#include "graphics/ZanFont.h"
#include "graphics/ZanFontEngine.h"
#include "graphics/ZanSurfaceEngine.h"
#include "platform/Paths.h"

using namespace minigame;
using play_internal::RequireEffects;

namespace {

// Loads up to MaxCards cards and cuts each into two halves through two mask pictures. Every piece
// except the first card is scattered over the screen. One left press picks a piece up with its
// joined pile, and the next press drops it. A drop joins a piece to its other half when they are
// close and snaps it to the nearest free cell, and then CheckCompletePuzzle asks whether every
// piece sits on its own cell. A solve arms CardsRotateAt, and DrawPuzzle fires CreateRotateCards,
// which hides the pieces and starts the rotation. DrawPuzzleBeoreIntervace then shows the label
// box. Card k owns pieces 2k and 2k+1, and Order lists them from bottom to top.
constexpr int32_t MaxCards = 10;
// Two pieces join when Distance between their positions, each minus its home offset, is under
// this. The halves of one card share a home, so this is simply their gap.
constexpr int32_t JoinDistance = 20;
// A dropped piece snaps to the nearest cell point only when that point is closer than this.
constexpr int32_t SnapDistance = 30;
// DropCarried tries the cell points of indices 0 to 18. Index pairs share a point, so these still
// cover all ten cells, and index 18 gives column 4 of row 1.
constexpr int32_t CellPoints = 19;
// Pixels with alpha at or below this do not count as the piece, so a click on its transparent edge
// reaches the piece beneath.
constexpr uint8_t PickAlpha = 150;
// The step CheckCompletePuzzle writes to SequenceStep once the puzzle is solved.
constexpr int32_t SequenceAfterCards = 2187;
// Built once: the name is too long for a short string, and the slots are drawn ten times a frame.
const std::string SlotPicture = "Card_J_chervi.png";

// Where pieces 2 .. 19 start; pieces 0 and 1 start assembled in their cell.
constexpr std::array<TPoint, 18> StartPoints = {{{305, 231}, {157, 57},  {473, 138}, {164, 153}, {695, 129}, {422, 155},
                                                 {269, 134}, {692, 329}, {586, 342}, {43, 58},   {473, 333}, {32, 159},
                                                 {589, 220}, {364, 53},  {690, 239}, {590, 410}, {586, 126}, {471, 390}}};

// The cell of index k is column (k % 10) / 2 and row k / 10, so pieces 2c and 2c+1 share a cell.
// With FieldX 20, FieldY 320 and cells of 85 by 123, k = 13 gives column 1, row 1, at the point
// (105, 443).
TPoint CellPoint(const TMiniGame& puzzle, int32_t k) {
  return {puzzle.FieldX + ((k % 10) / 2) * puzzle.CellWidth, puzzle.FieldY + (k / 10) * puzzle.CellHeight};
}

// True only when the top-left corner of the piece is exactly on its own cell point;
// CheckCompletePuzzle needs this of every piece.
bool OnOwnCell(const TMiniGame& puzzle, int32_t n) {
  const TMiniGameCard& card = puzzle.Cards[static_cast<size_t>(n)];
  const TPoint home = CellPoint(puzzle, n);
  return card.X == home.X && card.Y == home.Y;
}

bool Contains(const TIntegers& list, int32_t value) { return std::find(list.begin(), list.end(), value) != list.end(); }

// Every copy is removed before the piece is appended, so Order keeps one entry per piece. The end
// of Order is drawn last and picked first.
void MoveToTop(TIntegers& order, int32_t piece) {
  order.erase(std::remove(order.begin(), order.end(), piece), order.end());
  order.push_back(piece);
}

// The removal is the same, but the piece goes to the front, under every other piece.
void MoveToBottom(TIntegers& order, int32_t piece) {
  order.erase(std::remove(order.begin(), order.end(), piece), order.end());
  order.insert(order.begin(), piece);
}

// The piece lies under the pointer where its picture is nearly opaque.
bool UnderPointer(TGame& game, const TMiniGameCard& card, TPoint p) {
  // The box test comes first, so the alpha is only read inside the rectangle of the picture.
  if (!scene_draw::InBox(p, card.X, card.Y, card.X + card.Width, card.Y + card.Height)) return false;
  return game.GetAlphaFromSurf(card.Surface, p.X - card.X, p.Y - card.Y) > PickAlpha;
}

// n must lie within Cards, because operator[] does no bounds check.
TMiniGameCard& Card(TGame& game, int32_t n) { return game.CardPuzzle.Cards[static_cast<size_t>(n)]; }

// Names of the card pictures: each followed by ";" (the last one may lack it), empty names
// between two ";" included.
std::vector<std::string> CardNames(std::string text) {
  // Appending the missing ';' lets the loop treat the last name like the others. "a;b" yields a
  // and b, "a;;b" yields a, an empty name and b, and empty text yields no names at all.
  if (!text.empty() && text.back() != ';') text += ';';
  std::vector<std::string> names;
  size_t start = 0;
  for (size_t semicolon = text.find(';'); semicolon != std::string::npos; semicolon = text.find(';', start)) {
    names.push_back(text.substr(start, semicolon - start));
    start = semicolon + 1;
  }
  return names;
}

// Piece n gets its own picture: the card picture seen through the mask of its half.
void ComposePiece(TGame& game, TZanSurfaceEngine& surfaces, int32_t n, const std::string& picture) {
  // Even pieces use the first mask and odd pieces the second, which is what makes them the two
  // halves of one card.
  const TCardMask& mask = game.CardMasks[static_cast<size_t>(n % 2)];
  TMiniGameCard card;
  card.Surface = "p" + IntToStr(n);
  card.Picture = picture;
  // The surface name "p" plus the index is unique per piece; a surface left by an earlier load is
  // deleted so that CreateSurface starts fresh.
  if (surfaces.GetSurfaceIndexByName(card.Surface) >= 0) surfaces.DeleteSurface(card.Surface);
  surfaces.CreateSurface(card.Surface, mask.Width, mask.Height, "", 0, true, 0);
  // Zero colour and zero alpha, so whatever the picture does not reach stays transparent.
  surfaces.FillSurfaceByValue(card.Surface, 0);
  surfaces.FillAlphaChannelByValue(card.Surface, 0, nullptr);
  RequireShell(game).LoadSurfFromFileOrFileFolder(picture, "");
  surfaces.Draw(picture, card.Surface, 0, 0, 255, 0, 0, nullptr, false, 0);
  // The whole card picture is drawn first; the alpha of the mask then replaces the alpha of the
  // surface, leaving only this half visible.
  surfaces.CopyAlphaChannel(mask.Name, card.Surface, 0, 0, nullptr);
  card.Width = mask.Width;
  card.Height = mask.Height;
  card.Movable = true;
  // HomeX and HomeY are the offset of the cell from the field origin; for example, piece 13 gets
  // (85, 123). DropCarried compares positions minus these offsets.
  const TPoint home = CellPoint(game.CardPuzzle, n);
  card.HomeX = home.X - game.CardPuzzle.FieldX;
  card.HomeY = home.Y - game.CardPuzzle.FieldY;
  // The only partner is the other half of the same card: 4 pairs with 5, and 5 with 4.
  card.Partners = {n % 2 == 0 ? n + 1 : n - 1};
  game.CardPuzzle.Cards.push_back(std::move(card));
}

// Records the piece and its offset from the pointer. DrawPuzzle keeps the piece at the pointer
// plus this offset, so the pile does not jump. CardsDragged and CardDragOffsets stay
// index-aligned.
void Carry(TGame& game, int32_t n, TPoint p) {
  const TMiniGameCard& card = Card(game, n);
  game.CardsDragged.push_back(n);
  game.CardDragOffsets.push_back({card.X - p.X, card.Y - p.Y});
}

void DropCarried(TGame& game, plat::Tick now) {
  TMiniGame& puzzle = game.CardPuzzle;
  // last bounds both the partner indices and the same-half scan below.
  const int32_t last = static_cast<int32_t>(puzzle.Cards.size()) - 1;
  // Holds the last partner that a carried piece joined. When it is set, the whole carried pile is
  // lined up on that partner after the loop.
  int32_t partner = -1;
  for (const int32_t c : game.CardsDragged) {
    TMiniGameCard& card = Card(game, c);
    // Every dropped piece goes to the top of the pile, in the order it was carried.
    MoveToTop(puzzle.Order, c);
    for (const int32_t p2 : card.Partners) {
      // Partner indices outside the puzzle are skipped, and so are partners already joined, so a
      // pair is never joined twice.
      if (p2 < 0 || p2 > last || Contains(card.Joined, p2)) continue;
      TMiniGameCard& other = Card(game, p2);
      if (Distance({card.X - card.HomeX, card.Y - card.HomeY}, {other.X - other.HomeX, other.Y - other.HomeY}) >=
          JoinDistance)
        continue;
      // The join is recorded on both pieces, so AddInlight and PickUp can walk it from either
      // side. The first join found ends the partner scan.
      card.Joined.push_back(p2);
      other.Joined.push_back(c);
      card.Movable = other.Movable;
      partner = p2;
      break;
    }
    // Finds the nearest cell point, starting from 1000 so that any closer point wins; on a tie the
    // earlier point is kept.
    int32_t best = 1000;
    TPoint cell{};
    for (int32_t k = 0; k < CellPoints; ++k) {
      const TPoint point = CellPoint(puzzle, k);
      const int32_t d = Distance({card.X, card.Y}, point);
      if (d < best) best = d, cell = point;
    }
    // A piece far from every cell stays where it was dropped, though the partner alignment below
    // can still move it.
    if (best >= SnapDistance) continue;
    bool taken = false;
    // Only a piece of the same half, meaning the same parity, can take a cell, since both halves
    // of a card share one. The piece itself counts too, so a piece already on that point stays
    // put.
    for (int32_t i = c % 2; i <= last && !taken; i += 2) taken = puzzle.Cards[static_cast<size_t>(i)].X == cell.X &&
                                                                  puzzle.Cards[static_cast<size_t>(i)].Y == cell.Y;
    if (!taken) card.X = cell.X, card.Y = cell.Y;
  }
  // Lines up every carried piece on the joined partner through their home offsets. For the two
  // halves of one card this puts both on the same corner, replacing any snap made above.
  if (partner != -1) {
    const TMiniGameCard& anchor = Card(game, partner);
    for (const int32_t c : game.CardsDragged) {
      TMiniGameCard& card = Card(game, c);
      card.X = anchor.X + card.HomeX - anchor.HomeX;
      card.Y = anchor.Y + card.HomeY - anchor.HomeY;
      card.Movable = anchor.Movable;
    }
  }
  // The drop sound plays even when nothing joined or snapped.
  PlaySoundAt(game, "TakePlaceLetter", EngineSoundVolume(game), now);
  game.CardHighlight.clear();
  game.CardsDragged.clear();
  game.CardDragOffsets.clear();
  // Every drop asks whether the puzzle is now solved.
  game.CheckCompletePuzzle();
}

void PickUp(TGame& game, TPoint p, plat::Tick now) {
  const TIntegers& order = game.CardPuzzle.Order;
  // Walks Order from its end, so the topmost piece under the pointer wins; a press picks only that
  // piece and its joined pile.
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    const int32_t c = *it;
    const TMiniGameCard& card = Card(game, c);
    if (!card.Movable || !UnderPointer(game, card, p)) continue;
    PlaySoundAt(game, "TakePlaceLetter", EngineSoundVolume(game), now);
    Carry(game, c, p);
    // Pieces joined directly come along, and AddToPuzzlePictUnderMouse then adds the pieces joined
    // to each of them in turn.
    for (const int32_t j : card.Joined) {
      if (!Card(game, j).Movable || Contains(game.CardsDragged, j)) continue;
      Carry(game, j, p);
      game.AddToPuzzlePictUnderMouse(j);
    }
    return;
  }
}

// The piece's flight home, which only the hint starts; true on the frame it lands.
bool Fly(TMiniGameCard& card, TIntegers& order, int32_t c, plat::Tick now) {
  const plat::Tick at(now);
  // Once FlightEnd is past, the piece lands exactly on ToX/ToY and goes under every other piece.
  if (plat::EarlierThan(card.FlightEnd, at)) {
    card.Flying = false;
    card.X = card.ToX;
    card.Y = card.ToY;
    MoveToBottom(order, c);
    return true;
  }
  // Between start and end the position moves linearly with the fraction t: from 100 to 300 at t =
  // 0.25 gives 150. Before FlightStart nothing moves.
  if (plat::EarlierThan(card.FlightStart, at) && plat::EarlierThan(at, card.FlightEnd)) {
    const double t = plat::Progress(card.FlightStart, card.FlightEnd, at);
    card.X = RoundToInt32((card.ToX - card.FromX) * t + card.FromX);
    card.Y = RoundToInt32((card.ToY - card.FromY) * t + card.FromY);
  }
  return false;
}

void DrawDebugNumbers(TGame& game, const std::string& surface) {
  TZanFont* font = FirstFont(game);
  if (font == nullptr) return;
  constexpr TColor green = 32768;
  for (const int32_t c : game.CardPuzzle.Order) {
    const TMiniGameCard& card = Card(game, c);
    // Odd pieces write their labels 60 pixels lower, so the two labels of an assembled card stack
    // instead of overlapping.
    const int32_t y = card.Y + (c % 2 == 1 ? 60 : 0);
    std::string partners;
    for (const int32_t p : card.Partners) partners += IntToStr(p) + " ";
    font->DrawText(card.X, y, green, 250, Utf8ToUtf16(IntToStr(c)), surface, 0, 255, 0);
    font->DrawText(card.X, y + 20, green, 250, Utf8ToUtf16(partners), surface, 0, 255, 0);
  }
}

// The puzzle file from the packed data file, or from folder on disk; false, with its error
// line, when it is missing. A file that cannot be read leaves an empty document.
bool ParsePuzzleFile(TGame& game, TZanParser& parser, const std::string& fileName, const std::string& folder) {
  // Every error line opens with the call and the file name, and the disk cases add the folder.
  const std::string call = "TGame.LoadMiniGamePuzzle (" + fileName;
  // With FromFileFolder set, the packed file is the only source and the folder argument is
  // ignored.
  if (game.Services.FromFileFolder) {
    if (ParsePackedFile(parser, fileName, game.Services.FileFolder)) return true;
    LogEngine().AddError(call + ")  File not found in FileFolder");
    return false;
  }
  if (!plat::FileExists(plat::ResolvePath(folder + fileName))) {
    LogEngine().AddError(call + ", " + folder + ")  File not found");
    return false;
  }
  try {
    parser.LoadFromFile(folder + fileName);
  } catch (const EZanFileError&) {
    LogEngine().AddError(call + ", " + folder + ") Incorrect file");
  }
  return true;
}

}  // namespace

void TGame::LoadMiniGamePuzzle(const std::string& fileName, const std::string& folder) {
  try {
    TZanParser parser;
    if (!ParsePuzzleFile(*this, parser, fileName, folder)) return;
    for (TMiniGameCard& card : CardPuzzle.Cards) card.Partners.clear(), card.Joined.clear();
    // From here on, any early return leaves the puzzle with no pieces. StartPuzzle then builds an
    // empty Order, and CheckCompletePuzzle returns at once.
    CardPuzzle.Cards.clear();
    const TZanXMLTag* root = parser.GetTag(0);
    if (root == nullptr) return;
    TZanSurfaceEngine& surfaces = scene_draw::RequireSurfaces(*this);
    CardPuzzle.FieldPicture.clear();
    scene_file::ReadText(*root, "FieldPicture", CardPuzzle.FieldPicture);
    TPoint size{};
    // Without a FieldPicture the field size stays 0 by 0.
    if (!CardPuzzle.FieldPicture.empty()) {
      RequireShell(*this).LoadSurfFromFileOrFileFolder(CardPuzzle.FieldPicture, "");
      surfaces.GetSurfaceSize(CardPuzzle.FieldPicture, size);
    }
    CardPuzzle.FieldWidth = size.X;
    CardPuzzle.FieldHeight = size.Y;
    TPoint fieldPos{CardPuzzle.FieldX, CardPuzzle.FieldY};
    if (scene_file::ReadPoint(*root, "FieldPos", fieldPos)) CardPuzzle.FieldX = fieldPos.X, CardPuzzle.FieldY = fieldPos.Y;
    const TZanXMLTag* pies = root->GetTagByName("Pies");
    if (pies == nullptr) return;
    std::string cards;
    scene_file::ReadText(*pies, "Cards", cards);
    std::vector<std::string> names = CardNames(cards);
    // The field has ten cells and start points for nineteen pieces: a file outside that gets
    // what fits, and says so.
    if (names.empty() || names.size() > MaxCards) {
      LogEngine().AddError("TGame.LoadMiniGamePuzzle (" + fileName + ", " + folder + ") " + IntToStr(int64_t(names.size())) +
                           " cards, 1 to 10 are played");
      if (names.empty()) return;
      // With eleven or more names, only the first ten are kept.
      names.resize(MaxCards);
    }
    // Each mask is loaded and measured, and that size becomes the size of every piece of its half.
    for (size_t half = 0; half < CardMasks.size(); ++half) {
      TCardMask& mask = CardMasks[half];
      mask.Name = "Mask3_" + IntToStr(int64_t(half + 1)) + ".png";
      RequireShell(*this).LoadSurfFromFileOrFileFolder(mask.Name, "");
      surfaces.GetSurfaceSize(mask.Name, size);
      mask.Width = size.X;
      mask.Height = size.Y;
    }
    // The field origin and cell size are fixed here, replacing any FieldPos read from the file.
    // CellPoint, HomeX/HomeY and the slot drawing all use these values.
    CardPuzzle.FieldX = 20, CardPuzzle.FieldY = 320;
    CardPuzzle.CellWidth = 85, CardPuzzle.CellHeight = 123;
    for (size_t k = 0; k < names.size(); ++k)
      for (int32_t half = 0; half < 2; ++half) ComposePiece(*this, surfaces, static_cast<int32_t>(2 * k) + half, names[k]);
    std::vector<TMiniGameCard>& pieces = CardPuzzle.Cards;
    // The two halves of the first card start on cell 0 and are joined to each other, so they
    // already meet CheckCompletePuzzle.
    for (int32_t n = 0; n < 2; ++n) pieces[static_cast<size_t>(n)].X = CardPuzzle.FieldX, pieces[static_cast<size_t>(n)].Y = CardPuzzle.FieldY;
    pieces[0].Joined = {1};
    pieces[1].Joined = {0};
    // Pieces from 2 on take StartPoints[n - 2]. With at most ten cards n stays at or below 19, so
    // the index stays within the eighteen points.
    for (size_t n = 2; n < pieces.size(); ++n) pieces[n].X = StartPoints[n - 2].X, pieces[n].Y = StartPoints[n - 2].Y;
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.LoadMiniGamePuzzle (" + fileName + ", " + folder + ")");
  }
}

void TGame::StartPuzzle() {
  try {
    IGameShell& shell = RequireShell(*this);
    TZanSurfaceEngine& surfaces = scene_draw::RequireSurfaces(*this);
    CloseUpKind = 5;
    TPoint label{};
    surfaces.GetSurfaceSize("IndiaLabel.png", label);
    // A box centred near (399, 292) and 10 pixels wider and taller than the label. A 200 by 100
    // label gives {294, 237, 504, 347}, with the close button 64 left of the right edge and 12
    // above the bottom.
    CloseUpRect = {394 - label.X / 2, 287 - label.Y / 2, 404 + label.X / 2, 297 + label.Y / 2};
    CloseUpCloseX = CloseUpRect.Right - 64;
    CloseUpCloseY = CloseUpRect.Bottom - 12;
    SetWidgetProperty(*this, "WGame_BClose", "Left", IntToStr(CloseUpCloseX));
    SetWidgetProperty(*this, "WGame_BClose", "Top", IntToStr(CloseUpCloseY));
    shell.LoadSurfFromFileOrFileFolder("ScreenWindow.jpg", "");
    surfaces.Draw("ScreenWindow.jpg", "BackGround", 0, 0, 255, 0, 0, nullptr, false, 0);
    // The label and rotation times are cleared and the slots shown, so CheckCompletePuzzle can arm
    // again for this round.
    CardLabelAt.Clear();
    CardSlotsShown = true;
    CardsRotateAt.Clear();
    ShowHints(0);
    CardsDragged.clear();
    CardDragOffsets.clear();
    // The load replaces the Cards list, so Order is rebuilt after it, as 0 to n-1 with the last
    // piece on top.
    LoadMiniGamePuzzle("MiniGamePuzzle1.xml", Services.ExeDir + "..\\GameFolder\\" + "\\Data\\XMLS_Levels\\");
    CardPuzzle.Order.clear();
    for (size_t n = 0; n < CardPuzzle.Cards.size(); ++n) CardPuzzle.Order.push_back(static_cast<int32_t>(n));
    // Game1 must exist and be empty before CreateRotateCards adds its effect to it.
    RecreateEffectList(*this, "Game1");
    EnterMiniGame(game_state::Puzzle);
    for (const char* widget : {"WGame_TFTools", "WGame_BClose"}) SetWidgetVisible(*this, widget, false);
    ShowGameWindow("WGame_TFPuzzle");
    // Reset here; CheckCompletePuzzle sets it 5000 after a solve.
    MiniGameDone = {};
    SetWidgetVisible(*this, "WGame_TFPuzzle_LEnigma", true);
    ShowChargingSkipButton(685, 568, shell.FrameTime());
    SetWidgetVisible(*this, "WGame_BHint", false);
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.StartPuzzle");
  }
}

void TGame::DrawPuzzleBeoreIntervace(const std::string& surface) {
  try {
    // Nothing is drawn until CardLabelAt has passed; CreateRotateCards sets it 800 after the
    // rotation starts.
    if (!CardLabelAt.HasPassed(FrameNow(*this))) return;
    TZanSurfaceEngine& surfaces = scene_draw::RequireSurfaces(*this);
    scene_draw::DrawCloseUpFrame(surfaces, surface, CloseUpRect);
    surfaces.Draw("IndiaLabel.png", surface, CloseUpRect.Left + 5, CloseUpRect.Top + 5, 255, 0, 0, nullptr, true, 1);
    // Showing the close button also makes MouseDownInPuzzle ignore every press from then on.
    SetWidgetVisible(*this, "WGame_BClose", true);
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.DrawPuzzleBeoreIntervace(" + surface + ")");
  }
}

void TGame::DrawPuzzle(const std::string& surface) {
  try {
    const plat::Tick now = FrameNow(*this);
    TZanSurfaceEngine& surfaces = scene_draw::RequireSurfaces(*this);
    if (CardsRotateAt.HasPassed(now)) {
      // Cleared before the call, so the rotation starts only once per solve.
      CardsRotateAt.Clear();
      CreateRotateCards();
    }
    TMiniGame& puzzle = CardPuzzle;
    // Ten slots, five columns by two rows, drawn at alpha 125 with a dark tint until
    // CreateRotateCards turns CardSlotsShown off.
    if (CardSlotsShown)
      for (int32_t row = 0; row < 2; ++row)
        for (int32_t column = 0; column < 5; ++column)
          surfaces.Draw(SlotPicture, surface, puzzle.FieldX + column * puzzle.CellWidth,
                        puzzle.FieldY + row * puzzle.CellHeight, 125, scene_draw::Black, scene_draw::DarkTint, nullptr,
                        true, 1);
    const TPoint p = PointerPos(*this);
    CardHighlight.clear();
    // Room for every piece at once, so lighting a pile never grows the list during play.
    CardHighlight.reserve(puzzle.Order.size());
    // A landing moves its piece to the bottom of Order, so the pass walks a copy.
    CardOrderPass.assign(puzzle.Order.begin(), puzzle.Order.end());
    // Goes from top to bottom. Flying pieces move, and the first movable piece under the pointer
    // is lit with its joined pile, after which the pass stops.
    for (auto it = CardOrderPass.rbegin(); it != CardOrderPass.rend(); ++it) {
      const int32_t c = *it;
      TMiniGameCard& card = Card(*this, c);
      // The hint tests the puzzle as its flight starts; the piece that lands last solves it.
      if (card.Flying && Fly(card, puzzle.Order, c, now)) CheckCompletePuzzle();
      if (card.Movable && UnderPointer(*this, card, p)) {
        CardHighlight.push_back(c);
        AddInlight(c);
        break;
      }
    }
    // While a pile is carried, no piece beneath it is drawn lit.
    const bool carrying = !CardsDragged.empty();
    for (const int32_t c : puzzle.Order) {
      const TMiniGameCard& card = Card(*this, c);
      // Carried pieces are left for the next loop so they are drawn above the pile. Pieces whose
      // HideAt has passed, which CreateRotateCards sets, are not drawn.
      if (Contains(CardsDragged, c) || card.HideAt.HasPassed(now)) continue;
      const bool lit = !carrying && Contains(CardHighlight, c);
      surfaces.Draw(card.Surface, surface, card.X, card.Y, 255, scene_draw::White, lit ? 100 : 0, nullptr, true, 1);
    }
    // Each carried piece moves to the pointer plus its offset before it is drawn, so at the next
    // press DropCarried works on the last drawn position.
    for (size_t i = 0; i < CardsDragged.size() && i < CardDragOffsets.size(); ++i) {
      TMiniGameCard& card = Card(*this, CardsDragged[i]);
      card.X = p.X + CardDragOffsets[i].X;
      card.Y = p.Y + CardDragOffsets[i].Y;
      surfaces.Draw(card.Surface, surface, card.X, card.Y, 255, 0, 0, nullptr, true, 1);
    }
    if (scene_draw::DebugOverlayOn(*this)) DrawDebugNumbers(*this, surface);
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.DrawPuzzle(" + surface + ")");
  }
}

void TGame::AddInlight(int32_t index) {
  try {
    // Lights each joined piece that is not yet lit and recurses from it. The check before the push
    // ends the recursion on cycles, such as 0 and 1 joined to each other. The caller has already
    // added index.
    for (const int32_t p : Card(*this, index).Joined) {
      if (Contains(CardHighlight, p)) continue;
      CardHighlight.push_back(p);
      AddInlight(p);
    }
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.AddInlight(" + IntToStr(index) + ")");
  }
}

void TGame::AddToPuzzlePictUnderMouse(int32_t index) {
  try {
    const TPoint pointer = PointerPos(*this);
    // Carries each joined piece not yet carried, offset from the current pointer, then recurses.
    // Carry adds the piece to CardsDragged first, which stops the walk from returning to it.
    for (const int32_t p : Card(*this, index).Joined) {
      if (Contains(CardsDragged, p)) continue;
      Carry(*this, p, pointer);
      AddToPuzzlePictUnderMouse(p);
    }
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.AddToPuzzlePictUnderMouse(" + IntToStr(index) + ")");
  }
}

void TGame::MouseDownInPuzzle() {
  try {
    // Presses are ignored while the rotation is pending.
    if (CardsRotateAt.IsSet()) return;
    const plat::Tick now = FrameNow(*this);
    EndTopHintAtPress(*this, now);
    // A press counts only with the puzzle window shown, the close button hidden and the left
    // button used. Once CreateRotateCards hides the window, or the label shows the button, the
    // puzzle stops responding.
    if (!click_internal::WidgetVisible(*this, "WGame_TFPuzzle") || click_internal::WidgetVisible(*this, "WGame_BClose") ||
        !LeftButton(*this))
      return;
    // One press picks up and the next one drops; holding the button down plays no part.
    if (!CardsDragged.empty())
      DropCarried(*this, now);
    else
      PickUp(*this, PointerPos(*this), now);
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.MouseDownInPuzzle");
  }
}

void TGame::CheckCompletePuzzle() {
  try {
    // Once the puzzle is solved (or skipped) a hint or a drop must not arm the end again.
    if (CardsRotateAt.IsSet() || !CardSlotsShown || CardPuzzle.Cards.empty()) return;
    // Halves share a cell, so every piece on its own cell means every card is whole and in its
    // place.
    for (size_t n = 0; n < CardPuzzle.Cards.size(); ++n)
      if (!OnOwnCell(CardPuzzle, static_cast<int32_t>(n))) return;
    const plat::Tick now = FrameNow(*this);
    // Timings from the solve: the sound at +500, the rotation at +1000, the sequence step at +3000
    // and the end of the mini-game at +5000.
    CardsRotateAt = now + 1000;
    MiniGameDone = now + 5000;
    SequenceStep = SequenceAfterCards;
    SequenceDue = now + 3000;
    PlaySoundAt(*this, "Quest1_OSStarted", EngineSoundVolume(*this), now + 500);
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.CheckCompletePuzzle");
  }
}

void TGame::CreateRotateCards() {
  try {
    const plat::Tick now = FrameNow(*this);
    // Every piece is hidden from now on, because the rotation effect takes their place.
    for (TMiniGameCard& card : CardPuzzle.Cards) card.HideAt = now;
    CardLabelAt.Clear();
    TZanEffectLists& effects = RequireEffects(*this);
    // The time in the name keeps each effect name unique within Game1.
    const std::string name = "efCardsRotate.xml" + UIntToStr(now.Ms());
    effects.AddEffectToList(name, "Game1", "efCardsRotate2.xml", now, 0, 0);
    if (TZanParticleEffect* effect = effects.GetEffectFromList(name, "Game1")) {
      // The effect travels a path from (225, 475) to (400, 300). If it has no FPosition path, it
      // is not initialised and a warning is written.
      if (SetPathScript(*effect, "FPosition", "Path  (225,475)  --\"0.8\" (400,300); Ending Stop;"))
        effect->Init();
      else
        LogEngine().AddWarning("TGame.CreateRotateCards - efCardsRotate2.xml has no path FPosition");
    }
    // DrawPuzzleBeoreIntervace shows the label box once this time has passed.
    CardLabelAt = now + 800;
    // Hiding the slots also stops CheckCompletePuzzle from arming again.
    CardSlotsShown = false;
    SetWidgetVisible(*this, "WGame_TFPuzzle", false);
    SetWidgetVisible(*this, "WGame_TFTools", true);
    SetWidgetProperty(*this, "WGame_TFTools_TFItems", "Top", IntToStr(PanelClosedTop));
    SetWidgetVisible(*this, "WGame_BSkip", false);
    SetWidgetVisible(*this, "WGame_BHint", true);
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.CreateRotateCards");
  }
}
