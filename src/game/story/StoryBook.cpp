// The story book: pages the story unlocks, the book's opening with the spread it shows, its
// page turns, and the delayed opening of the book and scroll windows with their panel buttons.
#include <algorithm>
#include <exception>

#include "core/Numbers.h"
#include "core/SFunctions.h"
#include "core/TextConv.h"
#include "core/ZanLogEngine.h"
#include "effects/ZanEffectLists.h"
#include "game/DueTime.h"
#include "game/GameStates.h"
#include "game/MainGame.h"
#include "game/MainGameInternal.h"
#include "game/ScenePlayInternal.h"
#include "game/story/StoryInternal.h"
#include "graphics/ZanFont.h"
#include "graphics/ZanFontEngine.h"
#include "graphics/ZanSurfaceEngine.h"
#include "interface/ZanResourceStrings.h"

using play_internal::DeleteEffectIfPresent;
using play_internal::RequireEffects;
using play_internal::RequireSurfaces;
using story_internal::StringOf;

namespace {

constexpr uint32_t BookOpeningMs = 650;
constexpr uint32_t LastAnnouncementDelay = 8000;
constexpr uint32_t CountMessageDelay = 1000;
constexpr uint8_t MessageWindowKind = 11;
const std::string BookList = "Book";
const std::string BookWindow = "BookWindow.png";
const std::string Spread = "Book_Page";
constexpr const char* Announcements[] = {"efPanelBookAction1.xml", "efPanelBookAction2.xml", "efPanelBookAction3.xml"};

struct TPageSide {
  int32_t PictureX;
  int32_t PictureY;
  int32_t NumberCentre;
};
// Both pages' pictures hang from the same line: the book's two leaves are level.
constexpr TPageSide LeftPage{60, 16, 231};
constexpr TPageSide RightPage{424, 16, 595};
constexpr int32_t NumberTop = 560;

// The previous button while a spread lies before this one, the next one while more than the
// two pages shown are unlocked.
void SetTurnButtons(const TGame& game) {
  const auto pages = static_cast<int32_t>(game.Player.BookPages.size());
  SetWidgetVisible(game, "WBook_BPrev", game.BookPage > 0);
  SetWidgetVisible(game, "WBook_BNext", pages - game.BookPage > 2);
}

TZanFont* NumberFont(const TGame& game) {
  if (game.Services.FontEngine == nullptr || game.UnicodeFont < 0) return nullptr;
  const TZanObjects& fonts = game.Services.FontEngine->Objects;
  if (static_cast<size_t>(game.UnicodeFont) >= fonts.size()) return nullptr;
  return dynamic_cast<TZanFont*>(fonts[static_cast<size_t>(game.UnicodeFont)].get());
}

// One page: its picture when the position holds a page that the list knows, and its
// position's number in any case.
void DrawPage(TGame& game, const std::string& target, int32_t position, const TPageSide& side) {
  const std::vector<int32_t>& unlocked = game.Player.BookPages;
  if (position >= 0 && static_cast<size_t>(position) < unlocked.size()) {
    const int32_t page = game.FindBookPage(unlocked[static_cast<size_t>(position)]);
    if (page >= 0) {
      const std::string& picture = game.BookPageList[static_cast<size_t>(page)].Pict;
      RequireShell(game).LoadSurfFromFileOrFileFolder(picture, "");  // a page is loaded when first shown
      RequireSurfaces(game).Draw(picture, target, side.PictureX, side.PictureY, 255, 0, 0, nullptr, false, 0);
    }
  }
  if (TZanFont* font = NumberFont(game)) {
    const std::u16string number = Utf8ToUtf16(IntToStr(position + 1));
    font->DrawText(side.NumberCentre - font->GetTextWidth(number) / 2, NumberTop, 0, 255, number, target, 0, 255, 0);
  }
}

// Each opening step shows its window and lets the pointer's hover catch up with it. Play's
// tick stops under the window, so what slides or follows the pointer is put away first and the
// words on screen are held. A message that came up while the window was on its way stays over
// it until it is answered.
void OpenWindow(TGame& game, const std::string& window, uint8_t state, bool alone) {
  game.HoldPlayPanels();
  game.ShowWindowUnderMessages(window, alone);
  RequireShell(game).MouseMoveAtPointer();
  game.DraggedTile = -1;
  game.PrevState = game.State;
  game.State = state;
}

void ReplaceAll(std::u16string& text, const std::u16string& what, const std::u16string& by) {
  for (size_t at = text.find(what); at != std::u16string::npos; at = text.find(what, at + by.size()))
    text.replace(at, what.size(), by);
}

// How far the episode's word has been gathered, shown a second after the scroll opens while
// some tile is still off its slot.
void QueueCountMessage(TGame& game, plat::Tick now) {
  const std::vector<TWordPic>& tiles = game.Level.WordPics;
  if (std::all_of(tiles.begin(), tiles.end(), [](const TWordPic& tile) { return tile.Placed; })) return;
  int32_t letters = 0;
  int32_t found = 0;
  for (const TWordPic& tile : tiles) {
    if (tile.Word != game.Player.Episode || tile.Letter == u" ") continue;
    ++letters;
    if (tile.Found) ++found;
  }
  std::u16string text = StringOf(game, "RSGameConstants", found == letters ? "Svitok2" : "Svitok1");
  ReplaceAll(text, u"#1", Utf8ToUtf16(IntToStr(found)));
  ReplaceAll(text, u"#2", Utf8ToUtf16(IntToStr(letters)));
  TDelayedCaption message;
  message.DueAt = now + CountMessageDelay;
  message.Text = std::move(text);
  message.Kind = MessageWindowKind;
  message.ShownIn = game_state::Tattoos;
  game.DelayedCaptions.push_back(std::move(message));
}

}  // namespace

void TGame::KeepBookPages(const std::string& pages) {
  for (const int32_t page : StrToIntegers(pages))
    if (std::find(Player.BookPages.begin(), Player.BookPages.end(), page) == Player.BookPages.end())
      Player.BookPages.push_back(page);
}

void TGame::AddBookPages(const std::string& pages) {
  try {
    KeepBookPages(pages);
    TZanEffectLists& effects = RequireEffects(*this);
    const plat::Tick now = FrameNow(*this);
    for (size_t i = 0; i < std::size(Announcements); ++i) {
      if (effects.GetEffectFromList(Announcements[i], BookList) != nullptr) continue;
      const plat::Tick start = i + 1 < std::size(Announcements) ? now : now + LastAnnouncementDelay;
      effects.AddEffectToList(Announcements[i], BookList, Announcements[i], start, 0, 0);
    }
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.AddBookPages(" + pages + ")");
  }
}

int32_t TGame::FindBookPage(int32_t key) const {
  const auto page = std::find_if(BookPageList.begin(), BookPageList.end(), [key](const TBookPage& p) { return p.ID == key; });
  return page != BookPageList.end() ? static_cast<int32_t>(page - BookPageList.begin()) : -1;
}

void TGame::OpenBook() {
  try {
    if (BookOpenAt.IsSet()) return;
    const plat::Tick now = FrameNow(*this);
    BookOpenAt = now + BookOpeningMs;
    const auto pages = static_cast<int32_t>(Player.BookPages.size());
    BookPage = pages > 0 ? (pages - 1) / 2 * 2 : 0;
    TZanSurfaceEngine& surfaces = RequireSurfaces(*this);
    if (surfaces.GetSurfaceIndexByName(Spread) >= 0) surfaces.DeleteSurface(Spread);
    surfaces.CreateSurfaceAsCopy(Spread, BookWindow);
    DrawBook(Spread);
    TZanEffectLists& effects = RequireEffects(*this);
    effects.AddEffectToList("efPanelOpenBook.xml", BookList, "efPanelOpenBook.xml", now, 0, 0);
    effects.SetResourceForEffectFromList("efPanelOpenBook.xml", BookList, "Picture", Spread);
    SetWidgetVisible(*this, "WGame_BBook", false);
    SetWidgetProperty(*this, "WBook", "Picture", "");
    BookButtonAt.Clear();
    SetTurnButtons(*this);
    for (const char* announcement : Announcements) DeleteEffectIfPresent(*this, announcement, BookList);
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.OpenBook");
  }
}

void TGame::DrawBook(const std::string& surface) {
  try {
    RequireSurfaces(*this).DrawFlat(BookWindow, surface, 0, 0, nullptr, false, 0);
    DrawPage(*this, surface, BookPage, LeftPage);
    DrawPage(*this, surface, BookPage + 1, RightPage);
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.DrawBook(" + surface + ")");
  }
}

namespace {

// The turn lands: its spread is the open one, its effect and its picture are gone.
void CompleteTurn(TGame& game, size_t index) {
  const TBookTurn turn = game.PageTurns[index];
  game.BookPage = turn.TargetPage;
  DeleteEffectIfPresent(game, turn.EffectName, BookList);
  SetTurnButtons(game);
  TZanSurfaceEngine& surfaces = RequireSurfaces(game);
  if (surfaces.GetSurfaceIndexByName(turn.SurfaceName) >= 0) surfaces.DeleteSurface(turn.SurfaceName);
  game.PageTurns.erase(game.PageTurns.begin() + static_cast<std::ptrdiff_t>(index));
}

}  // namespace

void TGame::TickBook(plat::Tick now) {
  try {
    for (size_t i = 0; i < PageTurns.size();) {
      if (plat::EarlierThan(PageTurns[i].DueAt, now)) {
        CompleteTurn(*this, i);
      } else {
        ++i;
      }
    }
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.TickBook");
  }
}

void TGame::FinishPageTurns() {
  try {
    while (!PageTurns.empty()) CompleteTurn(*this, 0);
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.FinishPageTurns");
  }
}

void TGame::ShowEarnedScrollButton(int32_t episode) {
  if (TattoosOpenAt.IsSet() || ScrollButtonAt.IsSet() || State == game_state::Tattoos) return;
  const bool earned = episode > 1 || (episode == 1 && IntegersContain(GetSceneByID("s1_4"), ScenesVisit));
  if (earned) SetWidgetVisible(*this, "WGame_BScroll", true);
}

void TGame::TickBookAndTattosScroll(plat::Tick now) {
  try {
    // One of the two at a time: the other waits until it closes, or the second would hide the
    // first and hand back its state with no window shown.
    const auto open = [this] { return State == game_state::Book || State == game_state::Tattoos; };
    if (TattoosOpenAt.HasPassed(now) && !open()) {
      OpenWindow(*this, "WTattoos", game_state::Tattoos, false);
      TattoosOpenAt.Clear();
      if (NoScrollCountMessage == 0) QueueCountMessage(*this, now);
    }
    if (BookOpenAt.HasPassed(now) && !open()) {
      OpenWindow(*this, "WBook", game_state::Book, true);
      BookOpenAt.Clear();
    }
    if (ScrollButtonAt.HasPassed(now)) {
      SetWidgetVisible(*this, "WGame_BScroll", true);
      RequireShell(*this).MouseMoveAtPointer();
      RequireEffects(*this).AddEffectToList("efPanelScrollAction1.xml", "Game2_" + CurrentSceneID(*this),
                                       "efPanelScrollAction1.xml", now, 0, 0);
      ScrollButtonAt.Clear();
    }
    if (BookButtonAt.HasPassed(now)) {
      SetWidgetVisible(*this, "WGame_BBook", true);
      RequireShell(*this).MouseMoveAtPointer();
      BookButtonAt.Clear();
    }
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.TickBookAndTattosScroll");
  }
}
