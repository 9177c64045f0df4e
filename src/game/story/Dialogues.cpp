// The short exchanges in talk bubbles during play, steps 2112 to 2269, and what some of them
// leave behind: a scene made complete, doors and items that open, Victor's fate, a script or
// the next episode.
#include <algorithm>
#include <array>
#include <string>

#include "core/ZanPropertyHolder.h"
#include "game/GameStates.h"
#include "game/MainGame.h"
#include "game/MainGameInternal.h"
#include "game/story/CutSceneInternal.h"
#include "game/story/SequenceSteps.h"
#include "game/story/StoryInternal.h"
#include "interface/ZanLabel.h"

using namespace cutscene;

namespace {

constexpr int32_t WrapUnits = 17;  // "{Center}" and "{/Center}"
constexpr const char* Level0 = "RSLevel0Dialogs";
constexpr const char* Level1 = "RSLevel1Dialogs";
constexpr const char* Level2 = "RSLevel2Dialogs";
constexpr const char* Level3 = "RSLevel3Dialogs";
constexpr const char* Level4 = "RSLevel4Dialogs";

TLevelItem* Find(TGame& game, const std::string& sceneID, const std::string& id, uint8_t mode = 0) {
  TLevelItem* item = nullptr;
  game.GetItemInSceneByID(sceneID, id, item, mode);
  return item;
}

void Open(TLevelItem* item) {
  if (item == nullptr) return;
  item->Visible = 1;
  item->Enable = 1;
}

void SaveAll(TGame& game) { RequireShell(game).SavePlayer("", false); }

// A script takes the screen; the music moves on to its next track if one is playing.
void StartScript(TGame& game, const std::string& name) {
  game.StartHistory(name, true);
  game.NextMusicTrack();
}

// Episode 1: after the slide show.

constexpr TPoint DiskDrawer{325, 335};
constexpr int32_t DrawerItems = 2;

// The drawer of the monitor's desk is clicked open for the player; what the click took flies to
// the panel and keeps Victor's line as its caption. Only what it took: below two items, or
// after a click that took nothing, older inventory entries would be renamed.
void OpenDrawer(TGame& g, plat::Tick now) {
  g.SequenceStep = 0;  // the click is an ordinary one
  const size_t before = g.Player.Items.size();
  g.SimulateClick(DiskDrawer, false);
  const size_t after = g.Player.Items.size();
  const auto added = static_cast<int32_t>(std::min<size_t>(after > before ? after - before : 0, DrawerItems));
  g.CheckAddItemsCount("", "", added);
  for (size_t i = g.Player.Items.size() - static_cast<size_t>(added); i < g.Player.Items.size(); ++i) {
    g.Player.Items[i]->QuestCaption1 = Level1;
    g.Player.Items[i]->QuestCaption2 = "L7_8";
  }
  g.SequenceStep = 2115;
  g.SequenceDue = now + 1000;
  g.PanelKeepOpenUntil = now + 7000;
  const bool inScene = g.CurrentScene >= 0 && static_cast<size_t>(g.CurrentScene) < g.Scenes.size();
  if (inScene) {
    g.Scenes[static_cast<size_t>(g.CurrentScene)].Complete = 1;
    // The click may have completed the scene already; the saved list keeps each scene once.
    if (std::find(g.ScenesComplete.begin(), g.ScenesComplete.end(), g.CurrentScene) == g.ScenesComplete.end())
      g.ScenesComplete.push_back(g.CurrentScene);
  }
  if (g.Services.PlayersHolder != nullptr) g.Services.PlayersHolder->SetInteger("ShowVideoFilm", 1, -1);
  SaveAll(g);
  if (inScene) g.AnnounceAreaComplete(g.CurrentScene);
}

void ReleasePanel(TGame& g, plat::Tick) { g.PanelKeepOpenUntil.Clear(); }

// The notebook's closing lines: the wait counts the caption's UTF-8 bytes, not its letters.
void NotebookLine(TGame& g, plat::Tick now, const std::string& label, int32_t x, int32_t width) {
  std::string text;
  if (const auto* source = dynamic_cast<const TZanLabel*>(Widgets(g).GetObjectByName(label))) text = source->Caption();
  if (g.ShowCaption(text, x, 470, 2000, 5, width, true, "")) g.CaptionTimed = false;  // the next step ends it
  g.SequenceStep += 1;
  g.SequenceDue = now + static_cast<uint32_t>(70 * (static_cast<int32_t>(text.size()) + WrapUnits) + 1000);
  g.SequenceStepStart = now;
}
void NotebookLine1(TGame& g, plat::Tick now) { NotebookLine(g, now, "WResources_TFDialogs_LNotebook3", 505, 350); }
void NotebookLine2(TGame& g, plat::Tick now) { NotebookLine(g, now, "WResources_TFDialogs_LNotebook4", 300, 400); }

void CloseNotebook(TGame& g, plat::Tick) {
  g.SequenceStep = 0;
  g.SequenceDue = {};
  g.ShowMap();
}

// The folder's exchange ends episode 1: the player's record starts over at episode 2.
void ToEpisode2(TGame& g, plat::Tick now) {
  g.AddBookPages("7");
  EndSequence(g, now);
  IGameShell& shell = RequireShell(g);
  shell.ClearGamePlayer();
  g.Player.Episode = 2;
  shell.SavePlayer("", true);
  shell.LoadPlayer();
  g.StartChapterStory(2);
}

void MashaPage(TGame& g, plat::Tick) { g.AddBookPages("14"); }

// The hall door of s2_0 closes behind the heroes and the way to s2_0_1 appears.
void SwapHallDoors(TGame& g, plat::Tick now) {
  if (TLevelItem* door = Find(g, "s2_0", "s2_0-s2_4_Door1", 2)) {
    door->Enable = 0;
    door->VisibleToggleAt = (now + 100);
    g.SetZoneStarsEffect("s2_0", "s2_0-s2_4_Door1", false, 0);
  }
  if (TLevelItem* way = Find(g, "s2_0", "s2_0-s2_0_1")) {
    way->Enable = 1;
    way->VisibleToggleAt = (now + 100);
  }
  SaveAll(g);
}

// Episodes 3 and 4.

// The safe's exchange ends episode 3 on the loading screen of episode 4.
void ToEpisode4(TGame& g, plat::Tick now) {
  EndSequence(g, now);
  IGameShell& shell = RequireShell(g);
  shell.LoadSurfFromFileOrFileFolder("Chapter4.jpg", "");
  SetWidgetProperty(g, "WLoadingLevel", "Picture", "Chapter4.jpg");
  SetWidgetProperty(g, "WLoadingLevel_LLoading", "Top", "550");
  RequireSurfaces(g).MoveBits("Chapter4.jpg", "MemorySurface");
  ShowOnly(g, "WLoadingLevel");
  g.EpisodeStartAt = now + 500;
  g.EpisodeToStart = 4;
  g.State = game_state::Map;
  shell.ClearGamePlayer();
  g.Player.Episode = 4;
  shell.SavePlayer("", true);
}

void VictorLeaves(TGame& g, plat::Tick now) {
  EndSequence(g, now);
  if (TLevelItem* box = Find(g, "s4_1", "Pict_S4_1_Box")) box->Visible = 0;
  for (const char* property : {"Picture", "MouseOverPicture", "MOuseDownPicture"})
    SetWidgetProperty(g, "WGame_TFTools_LVictor", property, "");
  g.VictorDead = 1;
  Open(Find(g, "s4_6", "Zone_S4_6_Door", 2));
  Open(Find(g, "s4_6", "Item_S4_6_KeyQuest"));
  g.AddBookPages("28");
  SaveAll(g);
}

void EnterCastle(TGame& g, plat::Tick now) {
  EndSequence(g, now);
  StartScript(g, "Scotland2");
}

void OpenPanel(TGame& g, plat::Tick now) {
  EndSequence(g, now);
  StartScript(g, "Scotland3");
  if (TLevelItem* panel = Find(g, "s4_7", "Pict_S4_7_Panel")) {
    Open(panel);
    g.SetZoneStarsEffect("s4_7", "Pict_S4_7_Panel", true, 0);
  }
  SaveAll(g);
}

// The bird shows the way on: Victor is back.
void FollowBird(TGame& g, plat::Tick now) {
  EndSequence(g, now);
  StartScript(g, "Scotland4");
  if (TLevelItem* way = Find(g, "s4_8", "s4_8-s4_8_1")) {
    Open(way);
    if (!way->StarEffects.empty() && g.Services.EffectLists != nullptr) {
      const TStarEffect& star = way->StarEffects.front();
      g.Services.EffectLists->SetPositionForEffectFromList(star.EffectName, star.ListName, way->EffPos.X, way->EffPos.Y);
    }
  }
  g.MashaAfterVictorDead = 0;
  g.VictorDead = 0;
  SaveAll(g);
}

// Shapes.

constexpr TSequenceStep Say(int32_t step, const char* strings, const char* key, int32_t x, int32_t y, int8_t fades,
                            TStepConsequence consequence) {
  return {.Step = step, .Shape = TStepShape::Speech, .Strings = strings, .Key = key, .X = x, .Y = y, .Kind = 0,
          .Width = 350, .WaitRule = TStepWait::DialogueReading, .MarksStepStart = true, .PictureFades = fades,
          .Consequence = consequence};
}
// Victor speaks from the left bubble, Masha from the right; the 410 forms sit lower.
constexpr TSequenceStep V(int32_t step, const char* strings, const char* key, int8_t fades = -1) {
  return Say(step, strings, key, 240, 390, fades, nullptr);
}
constexpr TSequenceStep M(int32_t step, const char* strings, const char* key, TStepConsequence consequence = nullptr) {
  return Say(step, strings, key, 525, 390, -1, consequence);
}
constexpr TSequenceStep V410(int32_t step, const char* strings, const char* key, int8_t fades = -1) {
  return Say(step, strings, key, 240, 410, fades, nullptr);
}
// Over the panel's grid the lower left bubble lay on the last row of pieces and on the Hint
// button: below the grid, right of the button and above the Skip button, every piece shows
// while the words are read.
constexpr TSequenceStep VBelowGrid(int32_t step, const char* strings, const char* key, int8_t fades) {
  return Say(step, strings, key, 292, 467, fades, nullptr);
}
constexpr TSequenceStep Pause(int32_t step, int8_t fades = -1, int32_t next = -1, int32_t wait = 300,
                              TStepConsequence consequence = nullptr) {
  return {.Step = step, .Shape = TStepShape::Pause, .Next = next, .Wait = wait, .MarksStepStart = true,
          .PictureFades = fades, .Consequence = consequence};
}
constexpr TSequenceStep End(int32_t step, TStepConsequence consequence = nullptr) {
  return {.Step = step, .Shape = TStepShape::End, .Consequence = consequence};
}
constexpr TSequenceStep Act(int32_t step, TStepConsequence consequence) {
  return {.Step = step, .Shape = TStepShape::Action, .Consequence = consequence};
}
constexpr TSequenceStep Advance(int32_t step, int32_t next, int32_t wait) {
  return {.Step = step, .Shape = TStepShape::Advance, .Next = next, .Wait = wait};
}

constexpr std::array Rows = {
    // After the slide show.
    M(2112, Level1, "L7_7"), Pause(2113, 1), Act(2114, OpenDrawer), V(2115, Level1, "L7_8"), Pause(2116, 0),
    End(2117, ReleasePanel),
    // The grid puzzles of s2_7 and s0_2_3.
    V410(2130, Level2, "L2_7_1_1", 1), Pause(2131), V410(2132, Level2, "L2_7_1_2"), Pause(2133),
    V410(2134, Level2, "L2_7_1_3"), Pause(2135), End(2136), VBelowGrid(2137, Level0, "Victor6", 1), Pause(2138, -1, 2136),
    // The Kali zone.
    V(2142, Level2, "Victor2_6", 1), Pause(2143), End(2144),
    // The notebook's closing lines.
    Act(2160, NotebookLine1), Pause(2161), Act(2162, NotebookLine2), Pause(2163, -1, -1, 1000), Act(2164, CloseNotebook),
    // The folder of s1_1.
    M(2170, Level1, "L8_1"), Pause(2171), V(2172, Level1, "L8_2"), Pause(2173, 0), V(2174, Level1, "L8_3"),
    Pause(2175, 1), M(2176, Level1, "L8_4"), Pause(2177, 0), M(2178, Level1, "L8_5"), Pause(2179, 1, 2186),
    Act(2186, ToEpisode2),
    // The card puzzle done.
    V410(2187, "RSHistory2_2", "Victor9"), Pause(2188, 0), End(2189),
    // Masha's zone in episode 2.
    V410(2190, Level2, "Victor2_6_2"), Pause(2191, 0), M(2192, Level2, "Masha2_6_1"), Pause(2193),
    V410(2194, Level2, "Victor2_6_3"), Pause(2195, 0), M(2196, Level2, "Masha2_6_2", MashaPage), Pause(2197),
    End(2198),
    // The door of s2_0.
    V(2200, Level2, "Victor_s2_0_2"), Pause(2201, 0), M(2202, Level2, "Masha_s2_0_2"), Pause(2203),
    V(2204, Level2, "Victor_s2_0_3"), Pause(2205, 0), M(2206, Level2, "Masha_s2_0_3"),
    Pause(2207, -1, -1, 300, SwapHallDoors), End(2208),
    // The lift breaks.
    M(2215, Level3, "MashaLift"), Pause(2216), V(2217, Level3, "VictorLift"), Pause(2218), End(2219),
    // The safe opens: the end of episode 3.
    M(2220, Level3, "MashaEnd1"), Pause(2221), V(2222, Level3, "VictorEnd1"), Pause(2223), M(2224, Level3, "MashaEnd2"),
    Pause(2225), V(2226, Level3, "VictorEnd2"), Pause(2227), Act(2228, ToEpisode4),
    // The statue of s4_1.
    V(2229, Level4, "Victor_s4_1_1"), Pause(2230), M(2231, Level4, "Masha_s4_1_2"), Pause(2232),
    V(2233, Level4, "Victor_s4_1_2"), Pause(2234), Act(2235, VictorLeaves),
    // The door of s4_6.
    Advance(2236, 2238, 100), Act(2238, EnterCastle),
    // The safety of s4_11.
    M(2239, Level4, "Masha_s4_11_1"), Pause(2240), Act(2241, OpenPanel),
    // After the script of the castle's roof.
    M(2242, Level4, "Masha_s4_2_1"), Pause(2243), M(2244, Level4, "Masha_s4_2_2"), Pause(2245), End(2246),
    // The third puzzle solved.
    M(2247, Level4, "Masha_s4_4"), Pause(2248), End(2249),
    // The lanterns of s4_12.
    M(2251, "RSLevel4Items", "Masha_s4_12_1"), Pause(2252), End(2253),
    // The final quest in s4_7.
    M(2260, Level4, "Masha_s4_7"), Pause(2261), V(2262, Level4, "Victor_s4_7"), Pause(2263), End(2264),
    // The fire monitors solved.
    V(2265, Level3, "Victor_MonitorsComplte"), Pause(2266), End(2267),
    // The bird of s4_8.
    Advance(2268, 2269, 100), Act(2269, FollowBird),
};

}  // namespace

namespace sequence_tables {

std::span<const TSequenceStep> DialogueSteps() { return Rows; }

}  // namespace sequence_tables
