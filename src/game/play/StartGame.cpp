// Starting an episode: the play state of the last episode reset, the scene screen prepared, the
// episode's scenes loaded, the player's progress restored, the music set and the first scene
// or the opening script entered. One long synchronous run inside a tick or click handler.
#include <algorithm>
#include <array>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/Numbers.h"
#include "core/ZanLogEngine.h"
#include "core/ZanPropertyHolder.h"
#include "effects/ZanEffectLists.h"
#include "game/GameStates.h"
#include "game/MainGame.h"
#include "game/MainGameInternal.h"
#include "game/ScenePlayInternal.h"
#include "game/scene/PlayerProgressKeys.h"
#include "graphics/ZanFontEngine.h"
#include "interface/ZanInterfaceEngine.h"
#include "sound/ZanSound.h"

using namespace play_internal;

namespace {

constexpr int32_t TrackPauseMs = 240000;

// What each episode starts with; an empty text means none.
struct TEpisodeStart {
  std::vector<const char*> Tracks;
  const char* EntryScene;  // entered when the player has no saved scene in the episode
  const char* History;  // the opening script, started without a saved scene
  const char* BookPages;  // unlocked at every start
  bool StopsRain;  // the opening script starts with the title's rain silenced
};

const std::array<TEpisodeStart, 5>& EpisodeStarts() {
  static const std::array<TEpisodeStart, 5> starts = {{
      {{"PreHistory.ogg"}, "s0_1", "Prolog1", "", false},
      {{"Level1.ogg"}, "s1_4", "", "-3 -2 -1 0 1", false},
      {{"Level2_1.ogg", "Level2_2.ogg", "Level2_3.ogg"}, "s2_0", "History2_2", "-3 -2 -1 0 1 2 3 4 5 6 7 8", true},
      {{"Level3.ogg"}, "", "New-York", "", false},
      {{"Level4.ogg"}, "", "Scotland1", "", false},
  }};
  return starts;
}

constexpr const char* RainSound = "19_hardrain.ogg";

TZanInterfaceEngine& RequireInterface(TGame& game) {
  if (game.Services.InterfaceEngine == nullptr) throw std::logic_error("no interface engine");
  return *game.Services.InterfaceEngine;
}

void RecreateEffectList(TGame& game, const std::string& list) {
  TZanEffectLists& effects = RequireEffects(game);
  if (effects.GetEffectListIndexByName(list) >= 0) effects.DeleteEffectList(list);
  effects.AddEffectList(list);
}

void LoadPicture(TGame& game, const std::string& name) { RequireShell(game).LoadSurfFromFileOrFileFolder(name, ""); }

// The three pictures of a label-button, as the panel's portraits and its left edge use them.
void SetWidgetPictures(const TGame& game, const std::string& widget, const std::string& picture) {
  for (const char* property : {"Picture", "MouseOverPicture", "MOuseDownPicture"})
    SetWidgetProperty(game, widget, property, picture);
}

int32_t FontIndex(const TGame& game, const std::string& name) {
  return game.Services.FontEngine != nullptr ? game.Services.FontEngine->GetObjectIndexByName(name) : -1;
}

// Each value is checked as the progress read later checks it, and told there.
void ReadStoryFlags(TGame& g) {
  TZanPropertyHolder* players = g.Services.PlayersHolder;
  const auto value = [players](const char* key) {
    return player_progress::SavedKeyValue(key, players != nullptr ? players->GetInteger(key, -1) : -1, false, "");
  };
  const auto flag = [&value](const char* key) { return static_cast<uint8_t>(value(key)); };
  g.Item_S3_Key13_1InBagVisible = flag("Item_S3_Key13_1InBagVisible");
  g.Item_s4_15_SvitokLook = flag("Item_s4_15_SvitokLook");
  g.Item_s4_14_BookLook = flag("Item_s4_14_BookLook");
  g.Item_S3_8_Books_Page = value("Item_S3_8_Books_Page");
  g.Item_S3_8_Books_Pages_Complete = flag("Item_S3_8_Books_Pages_Complete");
  g.Item_S3_8_Books_Tattoo_Complete = flag("Item_S3_8_Books_Tattoo_Complete");
  g.Item_s3_6_SkirtVisible = flag("Item_s3_6_SkirtVisible");
  g.Item_s3_6_KurtkaVisible = flag("Item_s3_6_KurtkaVisible");
  g.Item_s3_6_HatVisible = flag("Item_s3_6_HatVisible");
  g.Item_s3_6_BagVisible = flag("Item_s3_6_BagVisible");
  g.Item_s3_8_FotoVisible = flag("Item_s3_8_FotoVisible");
  g.Item_s3_8_DoorOpenVisible = flag("Item_s3_8_DoorOpenVisible");
  g.CurrentLayer = value("CurrentLayer");
  g.MashaDead = flag("MashaDead");
  g.VictorDead = flag("VictorDead");
  g.MashaAfterVictorDead = flag("MashaAfterVictorDead");
}

// Steps 1 to 8: the state a previous episode or game left behind.
void ResetPlayState(TGame& g, int32_t episode) {
  g.TaskListShowStart = {}, g.TaskListHideStart = {}, g.TaskListHoverStart = {};
  g.TaskListLabel = RequireInterface(g).GetObjectIndexByName("WGame_ELTasks");
  if (g.TaskListLabel >= 0) SetWidgetVisible(g, "WGame_ELTasks", false);
  RecreateEffectList(g, "Book");
  g.EffectsOverCloseUp = 0;
  ReadStoryFlags(g);
  g.DrumOpen = 0, g.GameCompleted = 0, g.Puzzle3StepAt = {};
  g.DisarmScenePuzzles();
  SetWidgetProperty(g, "WGame_BHint", "Enabled", "True");
  g.NoScrollCountMessage = 1;
  const std::string leftPanel = episode <= 0 ? "GamePanelLeftOff.png" : "GamePanelLeft.png";
  LoadPicture(g, leftPanel);
  SetWidgetPictures(g, "WGame_TFTools_PanelL", leftPanel);
  g.HeldItemHiddenUntil.Clear();
  g.LiftTargetLayer = 0, g.LiftStartLayer = 0, g.LiftMoveEnd = {}, g.LiftBreakAt = {}, g.LiftMoveStart = {};
  g.FireCompleteAt = {};
  // A search left for the title with the glasses on: their frame and its cross, and the piece in
  // hand, belong to that search and go with it.
  SetWidgetVisible(g, "WGame_TFGlassesSmall", false);
  SetWidgetVisible(g, "WGame_TFGlasses", false);
  g.HOMode = 0, g.HONextMode = 0, g.HOSelected = -1, g.GlassesSwitchEnd.Clear(), g.HOGlassesAt.Clear();
  g.PanelLeftAt = {}, g.HOCompleteAt = {}, g.HOWonScene = -1;
  g.EndMousePenalty();
  g.LoadBookPages("BookPages.xml", g.Services.ExeDir + "..\\GameFolder\\" + "\\Data\\XMLS\\");
  LoadPicture(g, "CharBackScreen.png");
  g.FolderHole = 1;
}

// Steps 9 to 11: the episode's resources, playlist and book and scroll buttons.
void SwapEpisodeResources(TGame& g, int32_t episode) {
  g.CheckEffects("ForTitle", "delete");
  g.CheckEffects("ForLevel" + IntToStr(episode), "create");
  g.Playlist.clear();
  for (const char* track : EpisodeStarts()[static_cast<size_t>(episode)].Tracks) g.Playlist.push_back({track, TrackPauseMs});
  if (episode <= 1) g.NoScrollCountMessage = 0;
  // A book or scroll opening or closing when the last run left play would bring its window or
  // its button back into this episode over what the start sets.
  g.TattoosOpenAt = {}, g.BookOpenAt = {}, g.ScrollButtonAt = {}, g.BookButtonAt = {};
  SetWidgetVisible(g, "WGame_BBook", true);
  SetWidgetVisible(g, "WGame_BScroll", false);
}

// Steps 12 to 15: the panel's pictures, fonts, hint widgets and companion portraits.
void PreparePanel(TGame& g, int32_t episode) {
  SetWidgetVisible(g, "WGame_TFTools_TFItems_LItems", false);
  SetWidgetVisible(g, "WGame_TFTools_LPanel", false);
  for (const char* picture : {"InventoryGroupLeft.png", "InventoryGroupCenter.png", "InventoryGroupRight.png",
                              "InventoryQuestion.png", "Line_crossout.png"})
    LoadPicture(g, picture);
  g.PanelKeepOpenUntil.Clear();
  g.PanelFont = FontIndex(g, "ZanBookAntiqua23");
  g.SafeFont = FontIndex(g, "TimesNewRoman");
  g.HintChargeStart.Clear();
  SetWidgetProperty(g, "WGame_BHint", "Enabled", "True");
  SetWidgetVisible(g, "WGame_TFTopHint", false);
  g.FoundCount = 0;
  for (int32_t n = 1; n <= 13; ++n) SetWidgetVisible(g, "WGame_TFTools_TFHO2_L" + IntToStr(n), false);
  g.Lanterns.clear();
  g.Player.LanternsSolved = 0;
  // The ropes go too: old ropes would light the amulets and complete the puzzle again.
  g.NodesComplete = 0, g.NodesDoneAt = {};
  g.Nodes.clear();
  SetWidgetVisible(g, "WGame_ELHint", false);
  g.MashaDeathAt1 = {}, g.MashaDeathAt2 = {};
  g.CreateSuracesForHintButton();
  SetWidgetPictures(g, "WGame_TFTools_LMasha", g.MashaDead ? "" : "MashaInGame.png");
  LoadPicture(g, "Masha2InGame.png");
  SetWidgetPictures(g, "WGame_TFTools_LVictor", g.VictorDead ? "" : "VictorInGame.png");
  if (g.MashaAfterVictorDead) SetWidgetPictures(g, "WGame_TFTools_LMasha", "Masha3InGame.png");
  if (episode == 0) SetWidgetPictures(g, "WGame_TFTools_LMasha", "");
}

// Steps 16 to 20: the panel's state, the cursors, the scene screen and its effect lists.
void PrepareGameScreen(TGame& g) {
  LoadPicture(g, "Query.png");
  g.PanelHoverStart = {}, g.PanelHoverSlot = -1, g.ShowVideoAt = {}, g.PanelFirstSlot = 0, g.PanelLastFirstSlot = 20;
  SetWidgetVisible(g, "WGame_TFTools_LAnna", false);
  SetWidgetVisible(g, "WGame_TFTools_LVictor", true);
  SetWidgetVisible(g, "WGame_TFTools_TFItems_BUp", false);
  SetWidgetVisible(g, "WGame_TFTools_TFItems_BDown", false);
  for (const char* cursor : {"CursorUp.png", "CursorLeft.png", "CursorDown.png", "CursorRight.png", "s2_8_CursorOn.png"})
    LoadPicture(g, cursor);
  g.PictureDoneAt = {}, g.ButterflyDoneAt = {};
  g.PanelHolds.clear();
  g.SlotOriginX = 144, g.SlotOriginY = 567;
  g.State = game_state::GamePlay;
  TZanInterfaceEngine& widgets = RequireInterface(g);
  widgets.HideModalList();
  widgets.ShowModal("WGame");
  SetWidgetVisible(g, "WGame_TFAllClose", true);
  for (const char* list : {"Game", "GameHO", "GameAlwaysUpdate"}) RecreateEffectList(g, list);
}

// Steps 22 and 23: nothing of the last episode's visits, and the three panels closed.
void ResetVisitsAndPanels(TGame& g) {
  g.CloseUpOpen = 0, g.CloseUpReadyAt = {};
  g.ScenesVisit.clear();
  g.Player.Items.clear();
  g.ScenesEntered.clear();
  g.SlotStep = 64;
  g.PanelOpenTop = 530, g.PanelClosedTop = 597, g.PanelX = 130, g.PanelY = 597;
  g.HOPanelOpenTop = 530, g.HOPanelClosedTop = 600, g.HOPanelTop = 583;
  g.HO2PanelOpenTop = 530, g.HO2PanelClosedTop = 600, g.HO2PanelTop = 583;
  // A search left for the title as its panel slid in would slide it up over the first scene.
  g.HOPanelOpenStart.Clear(), g.HOPanelCloseStart.Clear(), g.HOPanelOpen = 0;
  g.HO2PanelOpenStart.Clear(), g.HO2PanelCloseStart.Clear(), g.HO2PanelOpen = 0;
  SetWidgetTop(g, "WGame_TFTools_TFItems", g.PanelClosedTop);
  SetWidgetTop(g, "WGame_TFTools_TFHOItems", g.HOPanelClosedTop);
  SetWidgetTop(g, "WGame_TFTools_TFHO2", g.HO2PanelClosedTop);
}

bool ValidScene(const TGame& g, int32_t index) { return index >= 0 && static_cast<size_t>(index) < g.Scenes.size(); }

bool EnabledAndVisible(TGame& g, const std::string& scene, const std::string& id, uint8_t mode) {
  TLevelItem* entry = nullptr;
  g.GetItemInSceneByID(scene, id, entry, mode);
  return entry != nullptr && entry->Enable != 0 && entry->Visible != 0;
}

// A player who has only ever seen "s2_0" and done nothing there yet still gets its hints.
bool KeepsFirstSceneHints(TGame& g) {
  const int32_t first = g.GetSceneByID("s2_0");
  if (first < 0 || g.ScenesVisit.empty()) return false;
  for (int32_t visited : g.ScenesVisit)
    if (visited != first) return false;
  TLevelItem* girl = nullptr;
  g.GetItemInSceneByID("s2_0", "Pict_S2_0_Girl", girl, 0);
  const bool progress = (girl != nullptr && girl->Enable != 0) || EnabledAndVisible(g, "s2_0", "s2_0-s2_4_Door1", 2) ||
                        EnabledAndVisible(g, "s2_0", "s2_0-s2_4", 0) || EnabledAndVisible(g, "s2_0", "s2_0-s2_0_1", 0);
  return !progress;
}

// Step 27. The visited list comes from Players.dat, so an index may name no scene of the episode.
void SilenceSeenHints(TGame& g) {
  if (KeepsFirstSceneHints(g)) return;
  for (int32_t visited : g.ScenesVisit) {
    if (!ValidScene(g, visited)) continue;
    for (TLevelItem& entry : g.Scenes[static_cast<size_t>(visited)].Items)
      if (entry.Kind == 5 && entry.HintTime != 0) entry.HintTime = 0;
  }
}

// Steps 24 to 29: the player's saved progress over the loaded scenes.
void RestoreProgress(TGame& g, int32_t episode) {
  g.CreateWordPicsOnScroll();
  RequireShell(g).LoadPlayer();
  for (int32_t complete : g.ScenesComplete)
    if (ValidScene(g, complete)) g.Scenes[static_cast<size_t>(complete)].Complete = 1;
  g.ShowLettersCount();
  g.ShowEarnedScrollButton(episode);
  SilenceSeenHints(g);
  g.CheckPlayerItemsCount(-1);
  TZanPropertyHolder* players = g.Services.PlayersHolder;
  if (episode == 2 && players != nullptr &&
      player_progress::SavedValueOf(*players, "ShowVideoFilm", "TGame.StartGame") == 0)
    g.CurrentScene = -1;
}

// Step 31: the saved scene, else the episode's entry scene when it has one.
void EnterScene(TGame& g, int32_t episode) {
  if (g.CurrentScene != -1) {
    g.ShowScene(g.CurrentScene, true);
    return;
  }
  const std::string entry = EpisodeStarts()[static_cast<size_t>(episode)].EntryScene;
  if (entry.empty()) return;
  g.ShowScene(g.GetSceneByID(entry), true);
  // The arrival in "s0_1" after the prologue's script must still count as the first visit.
  if (episode == 0) g.ScenesVisit.clear();
}

// Steps 32 and 33: the empty hand, the slot labels and the transition and caption state.
void ResetHandAndSlots(TGame& g) {
  g.ItemInHand = nullptr;
  for (int32_t i = 1; i <= 8; ++i)
    SetWidgetProperty(g, "WGame_TFTools_TFItems_L" + IntToStr(i), "Left", IntToStr(g.SlotOriginX + g.SlotStep * i - 1));
  SetWidgetVisible(g, "WGame_TFTools_TFItems_L8", false);
  SetWidgetVisible(g, "WGame_TFTools", true);
  SetWidgetVisible(g, "WGame_TFTools_TFItems", true);
  SetWidgetVisible(g, "WGame_BClose", false);
  SetWidgetProperty(g, "WGame_TFTools_TFItems", "Picture", "");
  g.PicturePuzzleOrder = StrToIntegers("1 9 7 6");
  g.TransitionEffectEnd = {};
  g.TransitionFadeTime = 500;
  g.MiniGameDone = {}, g.PuzzleAnimating = 0, g.HintBubbleEnd.Clear(), g.CaptionShownAt.Clear();
  g.CaptionLabel = -1;
}

// Step 35: the episode's tracks, loaded from the packed data file when the engine lacks them.
void StartMusic(TGame& g) {
  TZanSound* sound = g.Services.SoundEngine;
  if (sound == nullptr || g.Playlist.empty()) return;
  for (const TPlaylistItem& track : g.Playlist)
    if (sound->FindMusicByName(track.FileName) == -1 && g.Services.FileFolder != nullptr)
      sound->LoadSoundsOrMusicFromFolder(track.FileName, *g.Services.FileFolder);
  g.PlaylistTrackStart = {};
  g.PlaylistPauseSkipped = false;
  sound->ChangeMusic(g.Playlist.front().FileName, false, 1000, 1000, 0, 0);
  g.PlaylistIndex = 0;
}

// Step 36; a chapter's story cut short by the end of the program comes before its opening.
void StartOpening(TGame& g, int32_t episode, int32_t saved, bool storyOwed) {
  const TEpisodeStart& start = EpisodeStarts()[static_cast<size_t>(episode)];
  if (*start.BookPages != '\0') g.AddBookPages(start.BookPages);
  if (storyOwed) {
    g.StartChapterStory(episode);
  } else if (saved == -1 && *start.History != '\0') {
    g.StartHistory(start.History, true);
  } else {
    return;
  }
  if (start.StopsRain && g.Services.SoundEngine != nullptr) g.Services.SoundEngine->StopSound(RainSound, false, 0);
}

}  // namespace

void TGame::StartGame(int32_t episode) {
  // The episode may come from a saved record: without its tables nothing is changed.
  if (episode < 0 || static_cast<size_t>(episode) >= EpisodeStarts().size()) {
    LogEngine().AddError("StartGame(" + IntToStr(episode) + ")");
    return;
  }
  try {
    // The episode before may have left its panels mid-way: the first scene would show them so.
    PutAwayPlayPanels();
    ResetPlayState(*this, episode);
    SwapEpisodeResources(*this, episode);
    PreparePanel(*this, episode);
    PrepareGameScreen(*this);
    LoadAllSurfForScene(episode);
    ResetVisitsAndPanels(*this);
    RestoreProgress(*this, episode);
    const int32_t saved = CurrentScene;
    // The story enters the chapter's first scene once it has played; an entry now would save it.
    const bool storyOwed = OwesChapterStory(episode);
    if (episode == 0) CreatePuzzle2Pict(1);
    if (episode == 4) CreatePuzzle2Pict(2);
    if (!storyOwed) EnterScene(*this, episode);
    ResumeHeldStory(FrameNow(*this));
    ResetHandAndSlots(*this);
    SceneEnterTime = GetGameTick();
    LogEngine().AddMessage("StartGame");
    StartMusic(*this);
    StartOpening(*this, episode, saved, storyOwed);
    CheckEffectsProgressPlayer();
  } catch (const std::exception&) {
    LogEngine().AddError("StartGame");
  }
}
