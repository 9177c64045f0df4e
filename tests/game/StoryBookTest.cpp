#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/Numbers.h"
#include "effects/ZanFXParticles.h"
#include "game/GameStates.h"
#include "game/MainGame.h"
#include "graphics/ZanInterfaceMethods.h"
#include "interface/ZanForm.h"
#include "support/LogCapture.h"
#include "support/PlayPanels.h"
#include "support/TestFont.h"
#include "StoryFixture.h"

namespace {

constexpr uint8_t Paper = 200;

// The book window, a page list of IDs -3 to 3 (blue pages at odd IDs, red ones at even IDs)
// and the effects the book starts.
struct Book : StoryFixture {
  Book() {
    Surfaces.CreateSurface("BookWindow.png", 800, 600, "", 0, false, 0);
    Surfaces.FillSurfaceByValue("BookWindow.png", Paper);
    Surfaces.CreateSurface("Target", 800, 600, "", 0, false, 0);
    for (int32_t id = -3; id <= 3; ++id) Game.BookPageList.push_back({id, id % 2 != 0 ? "p16.png" : "p4.png"});
    TestFont::AddTo(Fonts, "ZanUnicode");
    TestFont::PaintPicture(Surfaces);
    Fonts.Graphic = Surfaces.GraphicInterface;
    Game.UnicodeFont = Fonts.GetObjectIndexByName("ZanUnicode");
    for (const char* effect : {"efPanelBookAction1.xml", "efPanelBookAction2.xml", "efPanelBookAction3.xml",
                               "efPanelOpenBook.xml", "efPanelScrollAction1.xml", "efNextPage.xml"})
      RegisterEffect(effect);
    Effects.AddEffectList("Book");
    AddStrings("RSGameConstants", "Svitok1: Найдено букв: #1 из #2\r\nSvitok2: Все буквы найдены");
  }

  void Unlock(int32_t count) {
    Game.Player.BookPages.clear();
    for (int32_t id = -3; id < count - 3; ++id) Game.Player.BookPages.push_back(id);
  }
  std::string Pages() const {
    std::string text;
    for (const int32_t page : Game.Player.BookPages) text += (text.empty() ? "" : " ") + IntToStr(page);
    return text;
  }
  const TZanParticleEffect* InBook(const std::string& name) const { return Effects.GetEffectFromList(name, "Book"); }
  const uint8_t* Pixel(const std::string& surface, int32_t x, int32_t y) const {
    const TZanSurface* s = Surfaces.FindSurface(surface);
    return &s->Pixels[(static_cast<size_t>(y) * static_cast<size_t>(s->Width) + static_cast<size_t>(x)) * 3];
  }
  // Whether any pixel of the rectangle is black: a page number drawn there.
  bool Inked(const std::string& surface, int32_t left, int32_t top, int32_t width, int32_t height) const {
    for (int32_t y = top; y < top + height; ++y)
      for (int32_t x = left; x < left + width; ++x)
        if (Pixel(surface, x, y)[0] == 0) return true;
    return false;
  }
};

TEST(AddBookPages, PagesAreAddedOnceInTheirOrderAndTheButtonAnnouncesThem) {
  Book f;
  const plat::Tick first = f.Shell.Frame;
  f.Game.AddBookPages("-3 -2 -1 0 1");
  f.Shell.Frame += 500;
  f.Game.AddBookPages("1\t2  -3 7");
  EXPECT_EQ(f.Pages(), "-3 -2 -1 0 1 2 7");
  ASSERT_NE(f.InBook("efPanelBookAction3.xml"), nullptr);
  EXPECT_EQ(f.InBook("efPanelBookAction1.xml")->StartTime.Ms(), first.Ms());
  EXPECT_EQ(f.InBook("efPanelBookAction2.xml")->StartTime.Ms(), first.Ms());
  EXPECT_EQ(f.InBook("efPanelBookAction3.xml")->StartTime.Ms(), (first + 8000).Ms());
  EXPECT_EQ(f.Effects.GetEffectsInList("Book").size(), 3u);
}

TEST(OpenBook, TheBookOpensAtTheLastSpreadWithItsTurnButtons) {
  const struct {
    int32_t Unlocked;
    int32_t Page;
    const char* Prev;
    const char* Next;
  } cases[] = {{5, 4, "True", "False"}, {0, 0, "False", "False"}, {2, 0, "False", "False"}, {6, 4, "True", "False"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Unlocked);
    Book f;
    f.Unlock(c.Unlocked);
    f.Game.AddBookPages("");
    f.Game.BookButtonAt = plat::Tick(7);
    f.Interface.SetObjectProperty("WBook", "Picture", "Old.png");
    const plat::Tick now = f.Shell.Frame;
    f.Game.OpenBook();
    EXPECT_EQ(f.Game.BookOpenAt, plat::Tick(now + 650));
    EXPECT_EQ(f.Game.BookPage, c.Page);
    EXPECT_EQ(f.Widget("WBook_BPrev", "Visible"), c.Prev);
    EXPECT_EQ(f.Widget("WBook_BNext", "Visible"), c.Next);
    EXPECT_EQ(f.Widget("WGame_BBook", "Visible"), "False");
    EXPECT_EQ(f.Widget("WBook", "Picture"), "");
    EXPECT_FALSE(f.Game.BookButtonAt.IsSet());
    EXPECT_NE(f.Surfaces.FindSurface("Book_Page"), nullptr);
    EXPECT_NE(f.InBook("efPanelOpenBook.xml"), nullptr);
    EXPECT_EQ(f.Effects.GetEffectsInList("Book").size(), 1u);  // the announcements end

    // A second press while it opens changes nothing.
    f.Shell.Frame += 100;
    f.Game.BookPage = 99;
    f.Game.OpenBook();
    EXPECT_EQ(f.Game.BookOpenAt, plat::Tick(now + 650));
    EXPECT_EQ(f.Game.BookPage, 99);
  }
}

// Five pages open at the fifth: its picture on the left, an empty right page, both numbered
// by their places among the unlocked pages.
TEST(DrawBook, TheSpreadShowsItsPagesAndTheirNumbers) {
  Book f;
  f.Unlock(5);
  f.Game.BookPage = 4;  // ID 1: a blue page
  f.Game.DrawBook("Target");
  EXPECT_EQ(f.Pixel("Target", 60 + 5, 16 + 5)[1], 40);
  EXPECT_EQ(f.Pixel("Target", 424 + 5, 16 + 5)[1], Paper);
  EXPECT_TRUE(f.Inked("Target", 227, 560, 8, 12));  // "5" centred on 231
  EXPECT_TRUE(f.Inked("Target", 591, 560, 8, 12));  // "6" centred on 595
  EXPECT_FALSE(f.Inked("Target", 100, 100, 100, 100));

  // A page the list lacks leaves its half empty; the numbers count places, not IDs.
  f.Game.Player.BookPages = {42, -2};
  f.Game.BookPage = 0;
  f.Game.DrawBook("Target");
  EXPECT_EQ(f.Pixel("Target", 65, 21)[1], Paper);
  EXPECT_EQ(f.Pixel("Target", 424 + 2, 16 + 2)[1], 40);  // ID -2
  EXPECT_TRUE(f.Inked("Target", 227, 560, 8, 12));
}

// The right page's picture used to hang 7 pixels lower than the left one's, on a book whose two
// leaves are level.
TEST(DrawBook, BothPagesHangFromTheSameLine) {
  Book f;
  f.Unlock(2);
  f.Game.BookPage = 0;
  f.Game.DrawBook("Target");
  const auto top = [&f](int32_t x) {
    for (int32_t y = 0; y < 600; ++y)
      if (f.Pixel("Target", x, y)[1] != Paper) return y;
    return -1;
  };
  EXPECT_EQ(top(60 + 1), 16);
  EXPECT_EQ(top(424 + 1), top(60 + 1));
}

TEST(TickBook, DueTurnsLandInOrderInOnePass) {
  Book f;
  f.Unlock(7);
  f.Game.BookPage = 0;
  const plat::Tick t = f.Shell.Frame;
  for (const int32_t k : {1, 2}) {
    const std::string stamp = IntToStr(k);
    f.Game.PageTurns.push_back({plat::Tick(t + 750 + 10 * static_cast<uint32_t>(k - 1)), 2 * k, "ChangePage_" + stamp, "Book_Page" + stamp});
    f.Effects.AddEffectToList("ChangePage_" + stamp, "Book", "efNextPage.xml", t, 0, 0);
    f.Surfaces.CreateSurface("Book_Page" + stamp, 4, 4, "", 0, false, 0);
  }
  f.Game.TickBook(t + 750);
  EXPECT_EQ(f.Game.PageTurns.size(), 2u);
  f.Game.TickBook(t + 751);
  EXPECT_EQ(f.Game.BookPage, 2);
  EXPECT_EQ(f.InBook("ChangePage_1"), nullptr);
  EXPECT_EQ(f.Surfaces.FindSurface("Book_Page1"), nullptr);
  EXPECT_NE(f.InBook("ChangePage_2"), nullptr);
  EXPECT_EQ(f.Widget("WBook_BPrev", "Visible"), "True");
  EXPECT_EQ(f.Widget("WBook_BNext", "Visible"), "True");
  f.Game.TickBook(t + 761);
  EXPECT_EQ(f.Game.BookPage, 4);
  EXPECT_TRUE(f.Game.PageTurns.empty());
  EXPECT_EQ(f.Widget("WBook_BNext", "Visible"), "True");

  // Turns due together complete in the same pass.
  f.Game.PageTurns = {{plat::Tick(t + 10), 6, "A", "SA"}, {plat::Tick(t + 20), 4, "B", "SB"}};
  f.Game.TickBook(t + 1000);
  EXPECT_EQ(f.Game.BookPage, 4);
  EXPECT_TRUE(f.Game.PageTurns.empty());
}

TEST(TickBookAndTattosScroll, EachOpeningFiresOnceAfterItsTime) {
  struct Row {
    plat::DueTick TGame::*Field;
    const char* Shown;
    uint8_t State;  // 0: the state stays
  };
  const Row rows[] = {{&TGame::TattoosOpenAt, "WTattoos", game_state::Tattoos},
                      {&TGame::BookOpenAt, "WBook", game_state::Book},
                      {&TGame::ScrollButtonAt, "WGame_BScroll", 0},
                      {&TGame::BookButtonAt, "WGame_BBook", 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Shown);
    Book f;
    f.Game.CurrentScene = f.AddScene("s1_1", "");
    f.Game.NoScrollCountMessage = 1;
    f.Game.State = game_state::GamePlay;
    f.Game.DraggedTile = 3;
    f.Interface.ShowModal("WGame");
    f.Interface.SetObjectProperty(row.Shown, "Visible", "False");
    const plat::Tick due = f.Shell.Frame + 100;
    f.Game.*row.Field = plat::Tick(due);
    f.Game.TickBookAndTattosScroll(due);
    EXPECT_EQ(f.Game.*row.Field, plat::Tick(due));
    EXPECT_EQ(f.Shell.MouseMoves, 0);
    f.Game.TickBookAndTattosScroll(due + 1);
    EXPECT_FALSE((f.Game.*row.Field).IsSet());
    EXPECT_EQ(f.Shell.MouseMoves, 1);
    EXPECT_EQ(f.Game.State, row.State != 0 ? row.State : game_state::GamePlay);
    if (row.State == 0) {
      EXPECT_EQ(f.Widget(row.Shown, "Visible"), "True");
      continue;
    }
    EXPECT_EQ(f.Top(), row.Shown);
    EXPECT_EQ(f.Interface.ModalList().size(),
              row.State == game_state::Tattoos ? 2u : 1u);  // the scroll opens over the game
    EXPECT_EQ(f.Game.PrevState, game_state::GamePlay);
    EXPECT_EQ(f.Game.DraggedTile, -1);
    EXPECT_TRUE(f.Game.DelayedCaptions.empty());
  }
}

// The task list caught in its slide, the inventory hint up or the scene's captions used to stay
// frozen under the book or the scroll: play's tick that moves and hides them does not run there.
// The words went for good then, their time spent unseen: now they are held for play's return.
TEST(TickBookAndTattosScroll, TheBookAndTheScrollOpenOverNoPanelOfPlayAndHoldItsWords) {
  for (plat::DueTick TGame::*opening : {&TGame::TattoosOpenAt, &TGame::BookOpenAt}) {
    SCOPED_TRACE(opening == &TGame::BookOpenAt ? "book" : "scroll");
    Book f;
    f.Game.CurrentScene = f.AddScene("s1_1", "");
    f.Game.NoScrollCountMessage = 1;
    f.Game.State = game_state::GamePlay;
    f.Interface.ShowModal("WGame");
    play_panels::PutUp(f.Interface, f.Game, f.Shell.Frame);
    f.Game.*opening = f.Shell.Frame;
    f.Game.TickBookAndTattosScroll(f.Shell.Frame + 1);
    ASSERT_NE(f.Game.State, game_state::GamePlay);
    play_panels::ExpectHeld(f.Interface, f.Game, f.Shell.Frame);
  }
}

// While the scroll still misses tiles in the first episodes it says how far the word is.
TEST(TickBookAndTattosScroll, TheScrollCountsTheWordsLettersInTheFirstEpisodes) {
  const struct {
    const char* Name;
    std::vector<bool> Found;
    bool AllPlaced;
    uint8_t NoCount;
    const char16_t* Message;  // nullptr: none
  } cases[] = {
      {"two of three", {true, false, true}, false, 0, u"Найдено букв: 2 из 3"},
      {"all found", {true, true, true}, false, 0, u"Все буквы найдены"},
      {"all placed", {true, true, true}, true, 0, nullptr},
      {"second episode", {true, false, false}, false, 1, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Book f;
    f.Game.Player.Episode = 1;
    f.Game.NoScrollCountMessage = c.NoCount;
    for (size_t i = 0; i < c.Found.size(); ++i) {
      TWordPic tile;
      tile.Letter = std::u16string(1, static_cast<char16_t>(u'А' + i));
      tile.Word = 1;
      tile.Found = c.Found[i];
      tile.Placed = c.AllPlaced;
      f.Game.Level.WordPics.push_back(tile);
      if (i == 0) {  // a gap and an earlier word's letter count for nothing
        TWordPic gap;
        gap.Letter = u" ";
        gap.Word = 1;
        gap.Placed = true;
        f.Game.Level.WordPics.push_back(gap);
        TWordPic earlier;
        earlier.Letter = u"Я";
        earlier.Found = earlier.Placed = true;
        f.Game.Level.WordPics.push_back(earlier);
      }
    }
    const plat::Tick now = f.Shell.Frame;
    f.Game.TattoosOpenAt = now + -1;
    f.Game.TickBookAndTattosScroll(now);
    if (c.Message == nullptr) {
      EXPECT_TRUE(f.Game.DelayedCaptions.empty());
      continue;
    }
    ASSERT_EQ(f.Game.DelayedCaptions.size(), 1u);
    EXPECT_EQ(f.Game.DelayedCaptions[0].Text, c.Message);
    EXPECT_EQ(f.Game.DelayedCaptions[0].Kind, 11);
    EXPECT_EQ(f.Game.DelayedCaptions[0].DueAt, plat::Tick(now + 1000));
  }
}

// Closed before its count came up, the scroll left the count to open over the scene, with no
// scroll under it.
TEST(TickBookAndTattosScroll, TheCountComesUpOnlyOverTheScroll) {
  for (const bool closed : {false, true}) {
    SCOPED_TRACE(closed ? "closed first" : "still open");
    Book f;
    f.Interface.AddObject("WMessageWindow", "", "TZanForm");
    f.Interface.AddObject("WMessageWindow_LText", "WMessageWindow", "TZanLabel");
    f.Game.CurrentScene = f.AddScene("s1_1", "");
    f.Game.Player.Episode = 1;
    TWordPic tile;
    tile.Letter = u"А";
    tile.Word = 1;
    f.Game.Level.WordPics.push_back(tile);
    f.Game.State = game_state::GamePlay;
    f.Interface.ShowModal("WGame");
    const plat::Tick now = f.Shell.Frame;
    f.Game.TattoosOpenAt = now + -1;
    f.Game.TickBookAndTattosScroll(now);
    ASSERT_EQ(f.Top(), "WTattoos");
    if (closed) {  // as the scroll's close button leaves it
      f.Interface.HideModal("WTattoos");
      f.Game.State = f.Game.PrevState;
    }
    f.Shell.Frame = now + 1001;
    f.Game.TickItems(now + 1001);
    EXPECT_TRUE(f.Game.DelayedCaptions.empty());
    EXPECT_EQ(f.Top(), closed ? "WGame" : "WMessageWindow");
  }
}

// The book, the scroll and the map closed every window as they opened, so a message that came
// up while the book or the scroll was on its way (the photo placed in s3_8, then Book within a
// second) was gone unread.
TEST(TickBookAndTattosScroll, AMessageNotAnsweredStaysOverTheBookTheScrollAndTheMap) {
  struct Opener {
    const char* Name;
    const char* Window;
    uint8_t State;
    std::vector<std::string> Under;  // the windows under the messages once it is open
    void (*Open)(TGame&, plat::Tick);
  };
  const Opener openers[] = {
      {"book", "WBook", game_state::Book, {"WBook"},
       [](TGame& g, plat::Tick now) {
         g.BookOpenAt = now + -1;
         g.TickBookAndTattosScroll(now);
       }},
      {"scroll", "WTattoos", game_state::Tattoos, {"WGame", "WTattoos"},
       [](TGame& g, plat::Tick now) {
         g.TattoosOpenAt = now + -1;
         g.TickBookAndTattosScroll(now);
       }},
      {"map", "WMap", game_state::Map, {"WMap"}, [](TGame& g, plat::Tick) { g.ShowMap(); }},
  };
  const struct {
    const char* Name;
    std::vector<uint8_t> Modes;  // shown in this order
  } messages[] = {{"a message", {2}}, {"a new task", {1}}, {"a new task over a message", {2, 1}}};
  for (const Opener& opener : openers) {
    for (const auto& message : messages) {
      SCOPED_TRACE(std::string(opener.Name) + ", " + message.Name);
      Book f;
      for (const char* window : {"WMessageWindow", "WNewTask", "WMap"}) f.Interface.AddObject(window, "", "TZanForm");
      for (const char* label : {"WMessageWindow_LText", "WNewTask_LText"})
        f.Interface.AddObject(label, "", "TZanLabel");
      f.Game.CurrentScene = f.AddScene("s3_8", "");
      f.Game.NoScrollCountMessage = 1;
      f.Game.State = game_state::GamePlay;
      f.Interface.ShowModal("WGame");
      std::vector<std::string> expected = opener.Under;
      for (const uint8_t mode : message.Modes) {
        f.Game.ShowMessageWindow(mode == 1 ? u"Новое задание" : u"Фото на месте", mode);
        expected.push_back(mode == 1 ? "WNewTask" : "WMessageWindow");
      }
      opener.Open(f.Game, f.Shell.Frame);
      EXPECT_EQ(f.Game.State, opener.State);
      std::vector<std::string> stack;
      for (const TZanForm* form : f.Interface.ModalList()) stack.push_back(form->Name());
      EXPECT_EQ(stack, expected);
      const auto shown = [&](uint8_t mode) { return std::count(message.Modes.begin(), message.Modes.end(), mode) > 0; };
      EXPECT_EQ(f.Widget("WMessageWindow_LText", "Caption"), shown(2) ? "Фото на месте" : "");
      EXPECT_EQ(f.Widget("WNewTask_LText", "Caption"), shown(1) ? "Новое задание" : "");
      // Answered, each goes, and what opened lies under them.
      for (size_t i = 0; i < message.Modes.size(); ++i) f.Interface.HideTopModal();
      EXPECT_EQ(f.Top(), opener.Window);
    }
  }
}

}  // namespace
