// The high-score window "WHighScores": one of 19 score tables at a time in its grid, the local
// view from the high-score table and the global view from the online score service, whose
// requests all fail in this program, so the global view ends in its bad-connection frame.
#include <algorithm>
#include <array>

#include "core/Numbers.h"
#include "core/SFunctions.h"
#include "core/TextConv.h"
#include "core/TextUtils.h"
#include "core/ZanParser.h"
#include "core/ZanPropertyHolder.h"
#include "core/ZanVariant.h"
#include "effects/ZanEffectLists.h"
#include "game/MainGame.h"
#include "game/scene/PlayerProgressKeys.h"
#include "graphics/ZanFontEngine.h"
#include "graphics/ZanFont.h"
#include "interface/ZanGrid.h"
#include "interface/ZanInterfaceEngine.h"
#include "interface/ZanTextInput.h"
#include "shell/MainUnit.h"
#include "shell/OnlineScore.h"
#include "shell/ShellHandlers.h"

namespace shell_handlers {

namespace {

// FillHighScores wraps any table index into 0 .. 18, so -1 becomes 18 and 19 becomes 0, and the
// left and right buttons cycle through every table.
constexpr int32_t TableCount = 19;
constexpr int32_t FramedTables = 6;  // tables 1 .. 6 have frames of their own
// The grid is topped up with placeholder rows until it holds 13 rows or the rank passes 13.
constexpr int32_t ShownRows = 13;
constexpr int32_t OwnPlaceBelow = 500;  // the service lists the first 500
// The width handed to the font engine when a comment is wrapped into grid lines.
constexpr int32_t CommentWidth = 300;
constexpr int32_t CommentColour = 8421504;  // grey
// The effect list is dropped and created again each time the window opens; the Find Me effect
// lives in it.
constexpr const char* HighScoreList = "HighScores";
constexpr const char* FindMeEffect = "efOnHighscore.xml";
constexpr const char* RowPad = "GridTextPadLong.png";

// Pairs the period word sent with a request and the radio button that selects that period.
struct TPeriod {
  const char* Name;
  const char* Radio;
};
// The order matters: LoadGlobalHighScores takes the index of the checked radio as the period, 0
// for Day through 3 for All, both for the request and for the cached reply it looks up.
constexpr std::array<TPeriod, 4> Periods = {{{"Day", "WHighScores_TFGlobal_RBLast24Hours"},
                                             {"Week", "WHighScores_TFGlobal_RBThisWeek"},
                                             {"Month", "WHighScores_TFGlobal_RBThisMonth"},
                                             {"All", "WHighScores_TFGlobal_RBAllTime"}}};

// True only when the effect list exists and already holds the Find Me effect; FillHighScores
// removes that effect, and the Find Me button refuses to start a second one.
bool FindMeRunning(const TZanGameEngine& window) {
  const TZanEffectLists& lists = *window.EffectLists;
  return lists.GetEffectListIndexByName(HighScoreList) >= 0 &&
         lists.GetEffectIndexInList(FindMeEffect, lists.GetEffectListIndexByName(HighScoreList)) >= 0;
}

void Show(TZanGameEngine& window, const std::string& widget, bool visible) { SetFlag(window, widget, "Visible", visible); }

// Shared is 1, as the score table reads it.
bool CurrentPlayerSubmitted(const std::string& where) {
  // False when no player is current or the holder has no "Submit" property, so in those cases the
  // submit buttons stay visible.
  TZanPropertyHolder& players = *PlayersHolder;
  return players.Current >= 0 && players.FindProperty("Submit") != nullptr &&
         player_progress::SavedValueOf(players, "Submit", where) == 1;
}

// Drops the cached replies so that the next global view sends a fresh request; it does nothing
// when there is no service object.
void FreeReplies() {
  if (OnlineScore != nullptr) OnlineScore->FreeTables();
}

// Gives 0 when there is no service object; that hides Find Me, because ShowPlaceLabels shows it
// only for a place above 0.
int32_t OnlinePlace() { return OnlineScore != nullptr ? OnlineScore->Place : 0; }

// Builds one grid cell, and each grid row is made of three of these. For example, Cell("3", true)
// yields Text="3" with the long pad picture and a closing ";". A colour below 0 leaves the Color
// attribute out.
std::string Cell(const std::string& text, bool pad, int32_t colour = -1) {
  std::string cell = "Text=\"" + text + "\"";
  if (pad) cell += std::string(" Picture=\"") + RowPad + "\"";
  if (colour >= 0) cell += " Color=\"" + IntToStr(colour) + "\"";
  return cell + ";";
}

// The grey lines of a comment under its entry, as rows of three cells.
void AddCommentRows(TZanGameEngine& window, const std::string& comment, bool pad, std::string& cells,
                    int32_t& rows) {
  const TZanGrid& grid = *window.HighScoreGrid;
  // The text is measured with the font the grid draws in: its current font when it has one,
  // otherwise its fixed font.
  const std::string font = grid.CurrentFont() != nullptr ? grid.CurrentFont()->Name() : grid.FixedFontName();
  const std::u16string wrapped = window.FontEngine->WrapText(font, CommentWidth, Utf8ToUtf16(comment));
  // Each wrapped line becomes one row: an empty place cell padded like its entry so the stripe
  // carries on, the grey indented text, and an empty score cell. The row count grows with each
  // line, so the placeholder loop knows how full the grid is.
  for (const std::string& line : SplitLines(Utf16ToUtf8(wrapped))) {
    cells += Cell("", pad) + Cell(" " + EncodeEntities(line), false, CommentColour) + Cell("", false);
    ++rows;
  }
}

// The place's number goes with its words: left alone it read as a score of 0 under the periods.
void ShowFindMe(TZanGameEngine& window, bool visible) {
  for (const char* widget : {"WHighScores_TFGlobal_Figure13", "WHighScores_TFGlobal_BFindMe", "WHighScores_TFGlobal_LPlace",
                             "WHighScores_TFGlobal_LPlaceCount"})
    Show(window, widget, visible);
}

void ShowPlaceLabels(TZanGameEngine& window) {
  // The caption is updated even while the Find Me group is hidden because the place is 0.
  ShowFindMe(window, OnlinePlace() > 0);
  window.InterfaceEngine->SetObjectProperty("WHighScores_TFGlobal_LPlaceCount", "Caption", IntToStr(OnlinePlace()));
}

// The window shows one view at a time, the local table or the world one, each with its own row
// under the grid; the notice that the service cannot be reached belongs to the world view and
// leaves with it.
void ShowView(TZanGameEngine& window, bool world) {
  Show(window, "WHighScores_TFLocal", !world);
  Show(window, "WHighScores_TFGlobal", world);
  // Switching to the world view leaves the notice as it is; the callers show it only after a
  // request has failed.
  if (!world) Show(window, "WHighScores_TFBadConnect", false);
}

// The connecting frame is on screen while the request blocks.
void ShowConnecting(TZanGameEngine& window) {
  Show(window, "WHighScores_TFTryConnect", true);
  window.FormPaint();
}

// Redraws the current table with a reload. With the world view up, that loads the period whose
// radio is now checked; all four period radios share this.
void Refill(TZanGameEngine& window) {
  window.FillHighScores(window.CurrentScoreTable, true, Game->Player.ScorePlace);
  ShowPlaceLabels(window);
}

// Every opening starts the same way: cached replies freed, local view, and the submit widgets of
// both views shown only while the current player has not shared. The effect list is rebuilt so no
// Find Me effect from a past visit survives, then table 0 is shown.
void WTitle_BHighScores_MouseUp(TZanGameEngine& window) {
  Guarded("WTitle_BHighScores_MouseUp", [&] {
    FreeReplies();
    window.LoadSurfFromFileOrFileFolder("ScreenWindow.jpg", "");
    ShowView(window, false);
    const bool canSubmit = !CurrentPlayerSubmitted("TZanGameEngine.WTitle_BHighScores_MouseUp");
    for (const char* widget : {"WHighScores_TFLocal_BSubmit", "WHighScores_TFLocal_Label15", "WHighScores_TFGlobal_BSubmit",
                               "WHighScores_TFGlobal_Label3"})
      Show(window, widget, canSubmit);
    // Deleting before adding leaves the list empty whether or not it existed before.
    if (window.EffectLists->GetEffectListIndexByName(HighScoreList) >= 0) window.EffectLists->DeleteEffectList(HighScoreList);
    window.EffectLists->AddEffectList(HighScoreList);
    window.FillHighScores(0, true, -1);
    window.InterfaceEngine->ShowModal("WHighScores");
  });
}

void WHighScores_BLeft_MouseUp(TZanGameEngine& window) {
  Guarded("WHighScores_BLeft_MouseUp", [&] {
    // A step below table 0 lands on table 18 through the wrap in FillHighScores.
    window.FillHighScores(window.CurrentScoreTable - 1, true, Game->Player.ScorePlace);
    ShowPlaceLabels(window);
  });
}

void WHighScores_BRight_MouseUp(TZanGameEngine& window) {
  Guarded("WHighScores_BRight_MouseUp", [&] {
    window.FillHighScores(window.CurrentScoreTable + 1, true, Game->Player.ScorePlace);
    ShowPlaceLabels(window);
  });
}

void WHighScores_TFGlobal_RBLast24Hours_MouseUp(TZanGameEngine& window) {
  Guarded("WHighScores_TFGlobal_RBLast24Hours_MouseUp", [&] { Refill(window); });
}
void WHighScores_TFGlobal_RBThisWeek_MouseUp(TZanGameEngine& window) {
  Guarded("WHighScores_TFGlobal_RBThisWeek_MouseUp", [&] { Refill(window); });
}
void WHighScores_TFGlobal_RBThisMonth_MouseUp(TZanGameEngine& window) {
  Guarded("WHighScores_TFGlobal_RBThisMonth_MouseUp", [&] { Refill(window); });
}
void WHighScores_TFGlobal_RBAllTime_MouseUp(TZanGameEngine& window) {
  Guarded("WHighScores_TFGlobal_RBAllTime_MouseUp", [&] { Refill(window); });
}

// The order matters. The world view must be visible before FillHighScores, which loads online
// scores only when TFGlobal is visible. The day radio is checked because LoadGlobalHighScores
// gives up when no period is checked.
void WHighScores_TFLocal_BViewGlobal_MouseUp(TZanGameEngine& window) {
  Guarded("WHighScores_TFLocal_BViewGlobal_MouseUp", [&] {
    ShowConnecting(window);
    ShowView(window, true);
    const bool canSubmit = !CurrentPlayerSubmitted("TZanGameEngine.WHighScores_TFLocal_BViewGlobal_MouseUp");
    Show(window, "WHighScores_TFGlobal_BSubmit", canSubmit);
    Show(window, "WHighScores_TFGlobal_Label3", canSubmit);
    if (WidgetFlag(window, "WHighScores_TFGlobal", "Visible"))
      SetFlag(window, "WHighScores_TFGlobal_RBLast24Hours", "Checked", true);
    // This is true only when the online load succeeded; otherwise Find Me is hidden and the
    // bad-connection notice is shown.
    if (window.FillHighScores(window.CurrentScoreTable, true, Game->Player.ScorePlace)) {
      ShowPlaceLabels(window);
    } else {
      ShowFindMe(window, false);
      Show(window, "WHighScores_TFBadConnect", true);
    }
  });
}

void WHighScores_TFGlobal_BViewLocal_MouseUp(TZanGameEngine& window) {
  Guarded("WHighScores_TFGlobal_BViewLocal_MouseUp", [&] {
    // Freeing the replies makes the next visit to the world view request again instead of showing
    // the cached reply.
    FreeReplies();
    ShowView(window, false);
    window.FillHighScores(window.CurrentScoreTable, true, -1);
  });
}

void WHighScores_BOk_MouseUp(TZanGameEngine&) {
  // The only work here is freeing the cached replies.
  Guarded("WHighScores_BOk_MouseUp", [] { FreeReplies(); });
}

void WHighScores_BClear_MouseUp(TZanGameEngine& window) {
  Guarded("WHighScores_BClear_MouseUp", [&] { window.InterfaceEngine->ShowModal("WClearHighScores"); });
}

void WClearHighScores_BOk_MouseUp(TZanGameEngine& window) {
  Guarded("WClearHighScores_BOk_MouseUp", [&] {
    // Only the entries of the table on screen are removed. The file is saved, the grid emptied and
    // Clear disabled; the refill then enables Clear again only if the rebuilt local scores still
    // hold entries for that table.
    window.ChangeHighScoreState();
    THighScores& scores = window.HighScores;
    const int32_t table = window.CurrentScoreTable;
    scores.erase(std::remove_if(scores.begin(), scores.end(), [table](const THighScore& entry) { return entry.Ultimate == table; }),
                 scores.end());
    window.SaveHighScore(HighScoresPath(window));
    if (window.HighScoreGrid != nullptr) window.HighScoreGrid->ClearRows();
    SetFlag(window, "WHighScores_BClear", "Enabled", false);
    window.FillHighScores(table, true, -1);
  });
}

// The window opens as it did the first time, whatever the last visit left: the caret after the
// player's name in the name field, nothing selected. A caret left in the memo took the name typed
// next; a selection left over covered part of another player's name.
void ShowPlayerComments(TZanGameEngine& window) {
  TZanInterfaceEngine& widgets = *window.InterfaceEngine;
  widgets.ShowModal("WPlayerComments");
  widgets.SetObjectProperty("WPlayerComments_Memo5", "Focused", "False");
  widgets.SetObjectProperty("WPlayerComments_EYourName", "Focused", "True");
  // The name field starts with the player's name and the memo starts empty.
  widgets.SetObjectProperty("WPlayerComments_EYourName", "Caption", BytesOf(Game->Player.Name));
  widgets.SetObjectProperty("WPlayerComments_Memo5", "Caption", "");
  // Deselect runs only when the name widget really is a text input.
  if (auto* name = dynamic_cast<TZanTextInput*>(widgets.GetObjectByName("WPlayerComments_EYourName"))) name->Deselect();
}

void WHighScores_TFLocal_BSubmit_MouseUp(TZanGameEngine& window) {
  Guarded("WHighScores_TFLocal_BSubmit_MouseUp", [&] { ShowPlayerComments(window); });
}

void WHighScores_TFGlobal_BSubmit_MouseUp(TZanGameEngine& window) {
  Guarded("WHighScores_TFGlobal_BSubmit_MouseUp", [&] {
    // The day-period reply of this table is dropped. LoadGlobalHighScores answers from a cached
    // reply without sending anything, and the comments OK handler checks the day period, so
    // without this reset the score would not be sent.
    if (OnlineScore != nullptr)
      if (std::unique_ptr<TZanXMLTag>* reply = OnlineScore->Reply(window.CurrentScoreTable, 0)) reply->reset();
    ShowPlayerComments(window);
  });
}

// A score is shared under a name held to the same rule as a player's; with nothing of a name
// the window stays, saying why. Sent from either view, the score is answered by the world table,
// or by the world view's notice when the service cannot be reached.
void WPlayerComments_BOk_MouseUp(TZanGameEngine& window) {
  Guarded("WPlayerComments_BOk_MouseUp", [&] {
    const std::optional<std::string> name = TypedName(window, "WPlayerComments_EYourName");
    if (!name) return;
    ShowView(window, true);
    // A checked period is needed for the request, and the day is the slot the global submit button
    // cleared.
    SetFlag(window, "WHighScores_TFGlobal_RBLast24Hours", "Checked", true);
    // The comments window is hidden only when it is the top modal.
    if (window.InterfaceEngine->TopModalName() == "WPlayerComments") window.InterfaceEngine->HideTopModal();
    ShowConnecting(window);
    TZanInterfaceEngine& widgets = *window.InterfaceEngine;
    Game->Player.ScoreName = UnitsOf(*name);
    Game->Player.ScoreComment = UnitsOf(VarToStr(widgets.GetObjectValue("WPlayerComments_Memo5", "Caption")));
    // This requests tables 0 .. 7 and submits after them. The refill that follows does not reload,
    // so it shows the entries just received without a second request, and the freshly set name and
    // comment are not cleared by the reload step.
    if (window.LoadGlobalHighScores(true, true, true)) {
      window.FillHighScores(window.CurrentScoreTable, false, Game->Player.ScorePlace);
      Show(window, "WHighScores_TFGlobal_BSubmit", false);
      Show(window, "WHighScores_TFGlobal_Label3", false);
      ShowPlaceLabels(window);
    } else {
      // After a failure the grid keeps only placeholder rows.
      window.HighScores.clear();
      window.FillHighScores(window.CurrentScoreTable, false, Game->Player.ScorePlace);
      ShowFindMe(window, false);
      Show(window, "WHighScores_TFBadConnect", true);
    }
  });
}

// The grid's linked slider tells how many rows Find Me keeps below the player's row.
void WHighScores_TFGlobal_BFindMe_MouseUp(TZanGameEngine& window) {
  Guarded("WHighScores_TFGlobal_BFindMe_MouseUp", [&] {
    TZanGrid* grid = window.HighScoreGrid;
    const int32_t place = Game->Player.ScorePlace;
    // Nothing happens without a grid or a marked row; ScorePlace stays -1 unless FillHighScores
    // showed the player's place. Nothing happens either while an earlier Find Me effect still
    // runs.
    if (grid == nullptr || place < 0 || FindMeRunning(window)) return;
    const int32_t k = WidgetInt(window, grid->LinkedObjectName(), "BigStep", 0);
    // The position is the player's row, but no more than 501 - k and no less than 0. With k = 10,
    // row 600 gives 491 and row 5 gives 5.
    grid->SetPosition(std::max(0, std::min(OwnPlaceBelow + 1 - k, place)));
    // The effect's y is the grid's top plus one row height for each row between the new position
    // and the top row.
    const int32_t y = grid->Top() + grid->RowsHeight * (grid->Position() - grid->TopRow());
    window.EffectLists->AddEffectToList(FindMeEffect, HighScoreList, FindMeEffect, window.FrameTime(), grid->Left(), y);
  });
}

}  // namespace

}  // namespace shell_handlers

using namespace shell_handlers;

void TZanGameEngine::RegisterHighScoreHandlers() {
  Publish(*this, SHELL_HANDLER(WTitle_BHighScores_MouseUp));
  Publish(*this, SHELL_HANDLER(WHighScores_BLeft_MouseUp));
  Publish(*this, SHELL_HANDLER(WHighScores_BRight_MouseUp));
  Publish(*this, SHELL_HANDLER(WHighScores_BOk_MouseUp));
  Publish(*this, SHELL_HANDLER(WHighScores_BClear_MouseUp));
  Publish(*this, SHELL_HANDLER(WHighScores_TFLocal_BViewGlobal_MouseUp));
  Publish(*this, SHELL_HANDLER(WHighScores_TFLocal_BSubmit_MouseUp));
  // The view-local button on the bad-connection frame reuses the world view's view-local handler
  // under its own name.
  Publish(*this, "WHighScores_TFBadConnect_BViewLocal_MouseUp", WHighScores_TFGlobal_BViewLocal_MouseUp);
  Publish(*this, SHELL_HANDLER(WHighScores_TFGlobal_RBLast24Hours_MouseUp));
  Publish(*this, SHELL_HANDLER(WHighScores_TFGlobal_RBThisWeek_MouseUp));
  Publish(*this, SHELL_HANDLER(WHighScores_TFGlobal_RBThisMonth_MouseUp));
  Publish(*this, SHELL_HANDLER(WHighScores_TFGlobal_RBAllTime_MouseUp));
  Publish(*this, SHELL_HANDLER(WHighScores_TFGlobal_BViewLocal_MouseUp));
  Publish(*this, SHELL_HANDLER(WHighScores_TFGlobal_BSubmit_MouseUp));
  Publish(*this, SHELL_HANDLER(WHighScores_TFGlobal_BFindMe_MouseUp));
  Publish(*this, SHELL_HANDLER(WClearHighScores_BOk_MouseUp));
  Publish(*this, SHELL_HANDLER(WPlayerComments_BOk_MouseUp));
}

// Tables 0 .. 7 are requested when allTables is set, otherwise only the current table. A cached
// reply for the current table and period is used without a request. Otherwise the result is true
// only if the request was sent and both connection flags are set; with submitAfter that also marks
// the score as shared. HighScores is then rebuilt from the current reply.
bool TZanGameEngine::LoadGlobalHighScores(bool allTables, bool flag, bool submitAfter) {
  bool result = false;
  Guarded("LoadGlobalHighScores", [&] {
    std::vector<int32_t> tables;
    if (allTables) {
      for (int32_t table = 0; table < 8; ++table) tables.push_back(table);
    } else {
      tables.push_back(CurrentScoreTable);
    }
    int32_t period = -1;
    for (size_t i = 0; i < Periods.size(); ++i)
      if (WidgetFlag(*this, Periods[i].Radio, "Checked")) period = static_cast<int32_t>(i);
    // With no period checked or no service object, the result stays false and HighScores is left
    // as it was.
    if (period < 0 || OnlineScore == nullptr) return;
    TOnlineScoreEx& online = *OnlineScore;
    const std::unique_ptr<TZanXMLTag>* cached = online.Reply(CurrentScoreTable, period);
    if (cached != nullptr && *cached != nullptr) {
      online.CurrentTable = CurrentScoreTable;
      online.CurrentPeriod = period;
      result = true;
    } else {
      MakeHighScores();
      const bool sent = online.SendRequest(tables, Periods[size_t(period)].Name, flag, submitAfter);
      online.AfterRequest();
      online.AfterFormXMLTabl();
      const bool answered = (online.Flags & TInternetCore::FlagConnected) != 0 &&
                            (online.Flags & TInternetCore::FlagAnswered) != 0;
      if (submitAfter && sent && answered) SetHighScoresSubmit();
      result = sent && answered;
    }
    // HighScores is cleared even after a failed request, and it stays empty when there is no
    // current reply.
    HighScores.clear();
    const TZanXMLTag* reply = online.CurrentReply();
    if (reply == nullptr || reply->GetTag(0) == nullptr) return;
    // Each "Mode" child of the reply's first tag holds one table. A missing name attribute counts
    // as table 0, and children other than CurrentPlayer and Player are skipped.
    for (const auto& mode : reply->GetTag(0)->Tags()) {
      if (mode->Name() != "Mode") continue;
      const TZanParserAttribute* number = mode->GetAttributeByName("name");
      const int32_t table = number != nullptr ? ValToInt(number->Value()) : 0;
      for (const auto& child : mode->Tags()) {
        const TZanParserAttribute* name = child->GetAttributeByName("name");
        const TZanParserAttribute* score = child->GetAttributeByName("score");
        const std::string decoded = name != nullptr ? Utf16ToUtf8(DecodeCharRefs(name->Value())) : "";
        if (child->Name() == "CurrentPlayer") {
          // A missing score gives place 0, which keeps Find Me hidden.
          online.Place = score != nullptr ? ValToInt(score->Value()) : 0;
          Game->Player.OnlineName = UnitsOf(decoded);
        } else if (child->Name() == "Player") {
          const TZanParserAttribute* id = child->GetAttributeByName("id");
          // A missing id is passed as -1.
          const size_t index = AddHighScore(decoded, "", score != nullptr ? ValToInt(score->Value()) : 0, table,
                                            id != nullptr ? ValToInt(id->Value()) : -1, HighScores, 1);
          HighScores[index].FromPlayers = true;
        }
      }
    }
  });
  return result;
}

// Each call stops the Find Me effect, clears the marked row and wraps the table into range. It
// shows the table's frame, clears the grid and, if asked, reloads: online scores while the world
// view is visible, local ones otherwise. The result is true only when an online load made in this
// call succeeded.
bool TZanGameEngine::FillHighScores(int32_t table, bool reload, int32_t) {
  bool result = false;
  Guarded("FillHighScores", [&] {
    if (FindMeRunning(*this)) EffectLists->DeleteEffectFromList(FindMeEffect, HighScoreList);
    Game->Player.ScorePlace = -1;
    if (table < 0) table = TableCount - 1;
    if (table >= TableCount) table = 0;
    CurrentScoreTable = table;
    // Table 0 has the standard-mode frame and tables 1 .. 6 have their own frames; tables 7 .. 18
    // show none of them.
    Show(*this, "WHighScores_TFStandartMode", table == 0);
    for (int32_t frame = 1; frame <= FramedTables; ++frame)
      Show(*this, "WHighScores_TFUltimate" + IntToStr(frame), table == frame);
    // Both pad pictures are loaded before any row that names them.
    LoadSurfFromFileOrFileFolder("GridTextPad.png", "");
    LoadSurfFromFileOrFileFolder(RowPad, "");
    if (HighScoreGrid != nullptr) HighScoreGrid->ClearRows();
    if (reload) {
      // A reload forgets the typed name and comment; the submit path sets them and then refills
      // without a reload.
      Game->Player.ScoreName.clear();
      Game->Player.ScoreComment.clear();
      if (WidgetFlag(*this, "WHighScores_TFGlobal", "Visible")) {
        result = LoadGlobalHighScores(false, true, false);
        if (!result) HighScores.clear();
      } else {
        MakeHighScores();
      }
    }
    const int32_t place = OnlinePlace();
    // A place beyond the listed 500 gets an entry of its own with the player's current score. For
    // example, place 742 appends that entry, with the saved Player_id when a player is current and
    // -1 otherwise.
    if (place > OwnPlaceBelow) {
      int32_t id = -1;
      if (PlayersHolder->Current >= 0)
        id = player_progress::SavedValueOf(*PlayersHolder, "Player_id", "TZanGameEngine.FillHighScores");
      AddHighScore(BytesOf(Game->Player.OnlineName), "", Game->Player.Score, table, id, HighScores, -1);
    }
    if (HighScoreGrid == nullptr) return;
    const bool localView = WidgetFlag(*this, "WHighScores_TFLocal", "Visible");
    std::string cells;
    int32_t rows = 0;
    int32_t rank = 1;
    bool pad = true;
    bool anyEntry = false;
    for (const THighScore& entry : HighScores) {
      if (entry.Ultimate != table) continue;
      anyEntry = true;
      // Ranks are shown as counted, except that beyond rank 500 the player's own place is shown.
      // With place 742, entries 1 .. 500 show their rank and the 501st shows 742. The first row
      // showing the place becomes ScorePlace, a grid row index that counts comment rows.
      const int32_t shown = place > OwnPlaceBelow && rank > OwnPlaceBelow ? place : rank;
      if (shown == place && Game->Player.ScorePlace < 0) Game->Player.ScorePlace = rows;
      // Text after "<small>" is not part of the name; what lies between the tags becomes grey
      // comment rows. Without the tag, only the local view shows the entry's message.
      const size_t small = entry.Name.find("<small>");
      const std::string name = small == std::string::npos ? entry.Name : entry.Name.substr(0, small);
      cells += Cell(IntToStr(shown), pad) + Cell(" " + EncodeEntities(name), false) + Cell(IntToStr(entry.Score), false);
      ++rows;
      if (small != std::string::npos) {
        AddCommentRows(*this, GetStrBetween(entry.Name, "<small>", "</small>"), pad, cells, rows);
      } else if (localView && !entry.Message.empty()) {
        AddCommentRows(*this, entry.Message, pad, cells, rows);
      }
      // The stripe alternates per entry, not per row, so comment rows share their entry's pad.
      pad = !pad;
      ++rank;
    }
    // Placeholders continue the ranks. For example, two entries with two comment lines each leave
    // rows = 6 and rank = 3, so ranks 3 .. 9 are added to reach 13 rows.
    for (; rank <= ShownRows && rows < ShownRows; ++rank, ++rows, pad = !pad)
      cells += Cell(IntToStr(rank), pad) + Cell("----------------------", false) + Cell("---------", false);
    HighScoreGrid->SetAddCells(cells);
    // Clear is enabled only when the table had at least one entry.
    SetFlag(*this, "WHighScores_BClear", "Enabled", anyEntry);
    HighScoreGrid->Refresh();
    HighScoreGrid->SetPosition(0);
  });
  return result;
}
