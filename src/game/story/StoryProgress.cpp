// Starting a history script, and what the story does when one has ended: a row per script.
#include <algorithm>
#include <array>
#include <exception>
#include <memory>
#include <utility>

#include "core/Numbers.h"
#include "core/ZanLogEngine.h"
#include "core/ZanPropertyHolder.h"
#include "effects/ZanEffectLists.h"
#include "game/GameStates.h"
#include "game/MainGame.h"
#include "game/MainGameInternal.h"
#include "game/scene/PlayerProgressKeys.h"
#include "game/story/SequenceSteps.h"
#include "game/story/StoryInternal.h"
#include "game/story/ZanHistory.h"
#include "graphics/ZanSurfaceEngine.h"
#include "interface/ZanInterfaceEngine.h"
#include "sound/ZanSound.h"

namespace {

constexpr uint8_t MusicKind = 1;
const std::string PreHistoryName = "PreHistory";
const std::string HistoryMusic = "PreHistory.ogg";

// A new player of that script, loaded. A line that does not parse ends the load there: the
// actions read before it still play, as a missing file plays none.
std::unique_ptr<TZanHistory> LoadScript(TGame& game, const std::string& name, bool fromPackedFile,
                                        const std::string& startedAs) {
  // The script is attached to the game's services and shell before it loads, and it is returned
  // even when the load fails. Only a script parse error is caught here; any other exception goes
  // on to StartHistory's own handler. The error is logged under the name StartHistory was called
  // with, so a PreHistory load made for "Prolog1" is logged as Prolog1.
  auto script = std::make_unique<TZanHistory>();
  script->Attach(game.Services, RequireShell(game));
  try {
    // For the name "Prolog1" the path is ExeDir + "History/Prolog1/Prolog1.txt".
    script->LoadFromFile(game.Services.ExeDir + "History/" + name + "/" + name + ".txt", fromPackedFile);
  } catch (const EHistoryScriptError&) {
    LogEngine().AddError("TGame.StartHistory(" + startedAs + ")");
  }
  return script;
}

// The music of the flight, restarted from its beginning even when it plays.
void PlayHistoryMusic(TGame& game) {
  TZanSound* sound = game.Services.SoundEngine;
  if (sound == nullptr) return;
  // The music is stopped first so that a call while it already plays starts it again from the
  // beginning.
  sound->StopMusic(true, "");
  // The music is loaded from the file folder only when the engine does not know it yet and a
  // folder is attached.
  if (sound->FindMusicByName(HistoryMusic) < 0 && game.Services.FileFolder != nullptr)
    sound->LoadSoundsOrMusicFromFolder(HistoryMusic, *game.Services.FileFolder);
  sound->PlayMusic(HistoryMusic, story_internal::MusicLevel(game), SoundOptionVolume(game), MusicKind, false, 0,
                   -1);
}

void LoopSound(TGame& game, const std::string& name, plat::Tick now) {
  // Without a sound engine nothing plays and nothing is logged.
  if (game.Services.SoundEngine != nullptr)
    game.Services.SoundEngine->AddSoundEffect(name, SoundOptionVolume(game), now, true, 0, 0, 0, 0, 0, -1);
}

// These delays are added to the frame time that the rows are given. ChapterDelay holds the
// chapter's loading picture, FinalDelay arms the last script, HintsAge backdates the scene's
// hints, and StoneFlip times the visibility toggles of the prologue's stone and zeppelin.
constexpr uint32_t ChapterDelay = 1000;
constexpr uint32_t FinalDelay = 10;
constexpr uint32_t HintsAge = 2000;
constexpr uint32_t StoneFlip = 2600;
constexpr int32_t RoofDialogue = 2242;
constexpr uint32_t RoofDialogueDelay = 200;

// The entry (mode 0) or zone (mode 2) of a scene, or null: a row skips what is not there.
TLevelItem* Find(TGame& game, const std::string& sceneID, const std::string& id, uint8_t mode) {
  // GetItemInSceneByID fills item through its reference. Because item starts as null, a scene or
  // id that is not found returns null.
  TLevelItem* item = nullptr;
  game.GetItemInSceneByID(sceneID, id, item, mode);
  return item;
}

void ShowSceneByID(TGame& game, const std::string& id, bool fade) { game.ShowScene(game.GetSceneByID(id), fade); }

void Save(TGame& game, bool headerOnly) { RequireShell(game).SavePlayer("", headerOnly); }

void ShowOnly(TGame& game, const std::string& window) {
  // Hiding the modal list first leaves the window as the only modal one shown. Without an
  // interface engine the call does nothing.
  if (TZanInterfaceEngine* widgets = game.Services.InterfaceEngine) {
    widgets->HideModalList();
    widgets->ShowModal(window);
  }
}

void SetPictures(TGame& game, const std::string& widget, const std::string& picture) {
  // All three states get the same picture, so the label does not change when it is hovered or
  // pressed.
  for (const char* property : {"Picture", "MouseOverPicture", "MOuseDownPicture"})
    SetWidgetProperty(game, widget, property, picture);
}

void StopSound(TGame& game, const std::string& name) {
  if (game.Services.SoundEngine != nullptr) game.Services.SoundEngine->StopSound(name, false, 0);
}

// The stories that carry the player into a chapter once the last chapter's end has moved the
// record on to it, with the chapter's first scene: the record holds that scene once the story has
// played through, and a record of the chapter without a scene still owes the story.
struct TChapterStory {
  int32_t Episode;
  const char* Name;
  const char* FirstScene;
  bool OwnMusic;  // the flight's music starts with it here; "History2" starts its own
};

// Only episodes 1 and 2 have a story. For any other episode ChapterStoryOf returns null, so
// OwesChapterStory is false and the Start and Pass calls do nothing.
constexpr std::array<TChapterStory, 2> ChapterStories = {{
    {1, "PreHistory", "s1_4", true},
    {2, "History2", "s2_0", false},
}};

const TChapterStory* ChapterStoryOf(int32_t episode) {
  const auto story = std::find_if(ChapterStories.begin(), ChapterStories.end(),
                                  [episode](const TChapterStory& s) { return s.Episode == episode; });
  // The pointer goes into a constant table, so it stays valid for the whole run.
  return story != ChapterStories.end() ? &*story : nullptr;
}

// The player's progress from a fresh record at the start of that episode.
void RestartAtEpisode(TGame& game, int32_t episode) {
  IGameShell& shell = RequireShell(game);
  // The episode is set after the clear so that the header-only save carries it. Loading the player
  // back then builds the shell's state from that fresh record.
  shell.ClearGamePlayer();
  game.Player.Episode = episode;
  shell.SavePlayer("", true);
  shell.LoadPlayer();
}

void AfterPreHistory(TGame& g, plat::Tick now) {
  IGameShell& shell = RequireShell(g);
  // The chapter's picture is loaded before the loading window is pointed at it. The episode itself
  // starts ChapterDelay later, through EpisodeStartAt and EpisodeToStart.
  shell.SetLoadingWindow("WLoadingLevel");
  const std::string loading = shell.LoadingWindow();
  shell.LoadSurfFromFileOrFileFolder("Chapter1.jpg", "");
  SetWidgetProperty(g, loading, "Picture", "Chapter1.jpg");
  SetWidgetProperty(g, "WLoadingLevel_LLoading", "Top", "550");
  ShowOnly(g, loading);
  g.EpisodeStartAt = now + ChapterDelay;
  g.EpisodeToStart = 1;
  g.State = game_state::Map;
  g.AddBookPages("-3 -2 -1 0 1");
  // Here History holds the PreHistory script that StartHistory moved in, so its own surfaces and
  // effects are freed.
  if (g.History != nullptr) g.History->FreeEffects();
  // This records "s1_4" as the saved scene, so OwesChapterStory(1) turns false and the story does
  // not play again.
  g.PassChapterStory(1);
}

void AfterProlog1(TGame& g, plat::Tick now) {
  g.AddBookPages("-3");
  ShowSceneByID(g, "s0_1", true);
  if (TZanEffectLists* effects = g.Services.EffectLists)
    effects->AddEffectToList("efs0_1_Chain.xml", "Game1_" + CurrentSceneID(g), "efs0_1_Chain.xml", now, 0, 0);
  // Because of this entry time, CloseStory does not backdate the hints for this script.
  g.SceneEnterTime = now;
  for (const auto& [id, mode] : {std::pair{"Item_S0_StoneQuest", 0}, std::pair{"Zone_S0_ForStone1", 2}}) {
    // The stone's entry (mode 0) and zone (mode 2) are enabled but hidden, and each becomes
    // visible StoneFlip later.
    if (TLevelItem* item = Find(g, "s0_1", id, static_cast<uint8_t>(mode))) {
      item->Enable = 1;
      item->Visible = 0;
      item->VisibleToggleAt = (now + StoneFlip);
    }
  }
  if (TLevelItem* zeppelin = Find(g, "s0_1", "Pict_S0_Zep1", 2)) {
    zeppelin->Visible = 0;
    zeppelin->VisibleToggleAt = (now + StoneFlip);
  }
  if (TZanSound* sound = g.Services.SoundEngine)
    for (const uint32_t after : {1000u, 2000u, 2400u})
      sound->AddSoundEffect("Quest1_OpenBox", SoundOptionVolume(g), (now + after), false, 0, 0, 0, 0, 0, -1);
  Save(g, false);
}

void AfterProlog2(TGame& g, plat::Tick) {
  g.AddBookPages("-1");
  RestartAtEpisode(g, 1);
  IGameShell& shell = RequireShell(g);
  // The frame has no alpha plane: it is copied whole, as it stands.
  if (TZanSurfaceEngine* surfaces = g.Services.SurfaceEngine)
    surfaces->DrawFlat("MemorySurface", "MemorySurfaceTemp", 0, 0, nullptr, false, 0);
  const std::string loading = shell.LoadingWindow();
  SetWidgetProperty(g, loading, "Picture", "MemorySurfaceTemp");
  ShowOnly(g, loading);
  StopSound(g, "21_seashore.ogg");
  // This plays the flight music and then StartHistory("PreHistory"). That call takes the script
  // Prolog1 loaded ahead of time, if there is one.
  g.StartChapterStory(1);
}

void AfterFinishAnna(TGame& g, plat::Tick) {
  PlayHistoryMusic(g);
  StopSound(g, "19_hardrain");
  RestartAtEpisode(g, 3);
  RequireShell(g).ContinueSavedGame();
}

void AfterHistory2(TGame& g, plat::Tick) {
  StopSound(g, "Airplan.ogg");
  g.PassChapterStory(2);
  RequireShell(g).ContinueSavedGame();
}

void AfterHistory2_2(TGame& g, plat::Tick) {
  // KeepBookPages skips pages already kept. After AfterPreHistory has kept -3 to 1, this list adds
  // only 2 to 8.
  g.AddBookPages("-3 -2 -1 0 1 2 3 4 5 6 7 8");
  StopSound(g, "GardenInCity.ogg");
  RequireShell(g).StartCardPuzzle();
}

void AfterNewYork(TGame& g, plat::Tick) {
  g.AddBookPages("-3 -2 -1 0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19");
  ShowSceneByID(g, "s3_1", true);
}

void AfterScotland1(TGame& g, plat::Tick) {
  g.AddBookPages("-3 -2 -1 0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27");
  ShowSceneByID(g, "s4_1", true);
}

void SetHelicopters(TGame& g, uint8_t visible) {
  // Both helicopters are scene entries (mode 0). A scene that lacks one is skipped.
  for (const auto& [scene, id] : {std::pair{"s4_1", "Pict_S4_1_helicopter"}, std::pair{"s4_2", "Pict_S4_2_helicopter"}})
    if (TLevelItem* helicopter = Find(g, scene, id, 0)) helicopter->Visible = visible;
}

void AfterScotland2(TGame& g, plat::Tick now) {
  ShowSceneByID(g, "s4_2", true);
  SetHelicopters(g, 0);
  // The roof dialogue's step is armed RoofDialogueDelay after now. This row closes, so the state
  // has gone back to play by the time the step is due.
  g.SequenceStep = RoofDialogue;
  g.SequenceDue = now + RoofDialogueDelay;
  g.AddBookPages("29");
  SetPictures(g, "WGame_TFTools_LMasha", "Masha3InGame.png");
  g.MashaAfterVictorDead = 1;
  Save(g, false);
}

void AfterScotland3(TGame& g, plat::Tick) {
  ShowSceneByID(g, "s4_7", true);
  SetHelicopters(g, 1);
  if (TLevelItem* panel = Find(g, "s4_7", "Pict_S4_7_Panel", 0)) {
    panel->Visible = 1;
    panel->Enable = 1;
    g.SetZoneStarsEffect("s4_7", "Pict_S4_7_Panel", true, 0);
  }
  g.AddBookPages("31");
  Save(g, false);
}

void AfterScotland4(TGame& g, plat::Tick) {
  SetPictures(g, "WGame_TFTools_LMasha", "MashaInGame.png");
  g.MashaAfterVictorDead = 0;
  g.VictorDead = 0;
  SetPictures(g, "WGame_TFTools_LVictor", "VictorInGame.png");
  g.AddBookPages("34");
  Save(g, false);
}

// The story stays on its screen until the last script starts.
void AfterScotland5(TGame& g, plat::Tick now) {
  // The state stays on History and the row does not close, so the screen stays up until "Final"
  // starts FinalDelay later.
  g.State = game_state::History;
  g.PendingHistory = "Final";
  g.PendingHistoryAt = now + FinalDelay;
  g.AddBookPages("37 38");
}

void AfterFinal(TGame& g, plat::Tick) {
  g.State = game_state::GamePlay;
  ShowOnly(g, "WGame");
  // WGameComplete is shown over WGame without hiding the modal list, so both stay shown.
  if (g.Services.InterfaceEngine != nullptr) g.Services.InterfaceEngine->ShowModal("WGameComplete");
}

void AfterDialogAnna(TGame& g, plat::Tick now) {
  ShowSceneByID(g, "s2_0", false);
  // The door is a zone (mode 2). The stars move from the girl to the door, and the girl is
  // disabled only when the door is found.
  if (TLevelItem* door = Find(g, "s2_0", "s2_0-s2_4_Door1", 2)) {
    door->Enable = 1;
    door->VisibleToggleAt = (now + 100);
    g.SetZoneStarsEffect("s2_0", "s2_0-s2_4_Door1", true, 0);
    g.SetZoneStarsEffect("s2_0", "Pict_S2_0_Girl", false, 0);
    if (TLevelItem* girl = Find(g, "s2_0", "Pict_S2_0_Girl", 0)) girl->Enable = 0;
  }
  Save(g, false);
}

void AfterDialogJanna(TGame& g, plat::Tick) {
  if (TLevelItem* janna = Find(g, "s3_4", "Pict_S3_4_Janna", 0)) janna->Visible = 1;
  g.AddBookPages("21");
}

struct TStoryRow {
  const char* FileName;
  void (*Run)(TGame& game, plat::Tick now);
  // A row with Closes false must leave the story screen by itself or keep it up on purpose, as
  // AfterScotland5 does.
  bool Closes;  // the closing steps follow
};

// Rows are matched on the exact file name. A name that is not listed runs no row but still closes
// the story.
constexpr std::array<TStoryRow, 15> StoryRows = {{
    {"PreHistory.txt", AfterPreHistory, false},
    {"Prolog1.txt", AfterProlog1, true},
    {"Prolog2.txt", AfterProlog2, false},
    {"FinishAnna.txt", AfterFinishAnna, false},
    {"History2.txt", AfterHistory2, false},
    {"History2_2.txt", AfterHistory2_2, false},
    {"New-York.txt", AfterNewYork, true},
    {"Scotland1.txt", AfterScotland1, true},
    {"Scotland2.txt", AfterScotland2, true},
    {"Scotland3.txt", AfterScotland3, true},
    {"Scotland4.txt", AfterScotland4, true},
    {"Scotland5.txt", AfterScotland5, false},
    {"Final.txt", AfterFinal, false},
    {"DialogAnna.txt", AfterDialogAnna, true},
    {"DialogJanna.txt", AfterDialogJanna, true},
}};

// Back to the scene screen; the scene's timed hints count as two seconds old, except after
// the first script, whose row has just entered the scene.
void CloseStory(TGame& g, const std::string& fileName, plat::Tick now) {
  // HintsAge is widened to signed before it is negated. The sum is then now minus 2000 ms, not a
  // wrapped unsigned value.
  if (fileName != "Prolog1.txt") g.SceneEnterTime = now + -int64_t{HintsAge};
  g.State = game_state::GamePlay;
  ShowOnly(g, "WGame");
}

}  // namespace

void TGame::StartHistory(const std::string& name, bool fromPackedFile) {
  try {
    // The name builds a path; it may not lead out of the scripts' folder.
    if (!IsBareFileName(name)) {
      LogEngine().AddError("TGame.StartHistory(" + name + ")");
      return;
    }
    IGameShell& shell = RequireShell(*this);
    // The loops started here are stopped again by the rows of History2 and History2_2.
    if (name == "History2") {
      PlayHistoryMusic(*this);
      LoopSound(*this, "Airplan", shell.FrameTime());
    } else if (name == "History2_2") {
      LoopSound(*this, "GardenInCity", shell.FrameTime());
    }
    if (name != PreHistoryName) {
      if (name == "Prolog1") {
        // Prolog1 also loads PreHistory ahead of time, so a later StartHistory("PreHistory") moves
        // it in instead of loading it again.
        PreHistory.reset();
        PreHistory = LoadScript(*this, PreHistoryName, fromPackedFile, name);
      }
      // The old script is destroyed before the new one loads, which drops its delayed sounds.
      History.reset();
      History = LoadScript(*this, name, fromPackedFile, name);
    } else {
      History.reset();
      History = PreHistory != nullptr ? std::move(PreHistory) : LoadScript(*this, PreHistoryName, fromPackedFile, name);
    }
    // History is never null here, because LoadScript returns a player even when its load fails.
    History->Start(shell.FrameTime());

    // Play's window comes back after the story as it was left: what slid or followed the
    // pointer would come back with it.
    PutAwayPlayPanels();
    if (TZanInterfaceEngine* widgets = Services.InterfaceEngine) {
      widgets->HideModalList();
      widgets->ShowModal("WDialog");
    }
    State = game_state::History;
    SetWidgetVisible(*this, "WDialog_BSkip", true);
    for (const char* label : {"WDialog_LMasha", "WDialog_LVictor", "WDialog_LDoctor", "WDialog_LDialog1", "WDialog_LDialog2"})
      SetWidgetVisible(*this, label, false);
    if (TZanEffectLists* effects = Services.EffectLists) {
      // The list is recreated empty, so no effect of an earlier script stays in it.
      if (effects->GetEffectListIndexByName("Dialog") >= 0) effects->DeleteEffectList("Dialog");
      effects->AddEffectList("Dialog");
    }
    FromExtrasMenu = 0;
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.StartHistory(" + name + ")");
  }
}

// This holds for episodes 1 and 2 until PassChapterStory fills SavedSceneID.
bool TGame::OwesChapterStory(int32_t episode) const { return ChapterStoryOf(episode) != nullptr && SavedSceneID.empty(); }

void TGame::StartChapterStory(int32_t episode) {
  const TChapterStory* story = ChapterStoryOf(episode);
  if (story == nullptr) return;
  if (story->OwnMusic) PlayHistoryMusic(*this);
  // Chapter scripts are always read from the packed file.
  StartHistory(story->Name, true);
}

void TGame::PassChapterStory(int32_t episode) {
  try {
    const TChapterStory* story = ChapterStoryOf(episode);
    if (story == nullptr) return;
    // Over the last chapter's scenes a save keeps no scene of its own: the record is told it.
    if (Services.PlayersHolder != nullptr)
      Services.PlayersHolder->SetString(player_progress::KeyCurrentScenes, story->FirstScene, -1);
    SavedSceneID = story->FirstScene;
    RequireShell(*this).SavePlayer("", true);
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.PassChapterStory(" + IntToStr(episode) + ")");
  }
}

void TGame::HoldStoryUnderWay(plat::Tick now) {
  // The word puzzle is ended even when there is no story to hold.
  EndPuzzle2Words();
  const bool script = PendingHistoryAt.IsSet();
  const bool dialogue = sequence_tables::FindStep(StepTables.Dialogue, SequenceStep) != nullptr;
  if (!script && !dialogue) return;
  THeldStory held;
  held.PlayerId = Player.Id;
  held.PlayerName = Player.Name;
  held.Episode = Player.Episode;
  held.SceneID = CurrentSceneID(*this);
  if (script) {
    held.Script = PendingHistory;
    // The time left is the due tick minus now, floored at 0. A script due at now+300 keeps 300,
    // and one already overdue keeps 0, so it starts at once on resume.
    held.ScriptLeftMs = std::max(0, plat::TimeSince(PendingHistoryAt.At(), now));
    // The pending script and the dialogue step are disarmed so they do not fire while the game is
    // left.
    PendingHistoryAt.Clear();
  }
  if (dialogue) {
    held.Step = SequenceStep;
    if (SequenceDue.IsSet()) held.StepLeftMs = std::max(0, plat::TimeSince(SequenceDue.At(), now));
    // The age is now minus the step's start. A step due or start that was never set keeps -1 in
    // the record.
    if (SequenceStepStart.IsSet()) held.StepAgeMs = std::max(0, plat::TimeSince(now, SequenceStepStart.At()));
    SequenceStep = 0;
    SequenceDue = {};
  }
  HeldStory = std::move(held);
}

void TGame::ResumeHeldStory(plat::Tick now) {
  if (!HeldStory) return;
  // A held story from another player stays held for its owner, because it is not reset here.
  if (HeldStory->PlayerId != Player.Id || HeldStory->PlayerName != Player.Name) return;
  const THeldStory held = std::move(*HeldStory);
  HeldStory.reset();
  // Once its owner returns the record is used up. If the episode or scene no longer match, it is
  // simply dropped.
  if (held.Episode != Player.Episode || held.SceneID.empty() || held.SceneID != CurrentSceneID(*this)) return;
  // A script or step already armed since then is kept, and the held one is not restored over it.
  if (!held.Script.empty() && !PendingHistoryAt.IsSet()) {
    PendingHistory = held.Script;
    PendingHistoryAt = now + held.ScriptLeftMs;
  }
  if (held.Step != 0 && SequenceStep == 0) {
    SequenceStep = held.Step;
    if (held.StepLeftMs >= 0) SequenceDue = now + held.StepLeftMs;
    // An age of 500 puts the step's start 500 ms before now.
    if (held.StepAgeMs >= 0) SequenceStepStart = now + -int64_t{held.StepAgeMs};
  }
}

void TGame::EventAfterDialog(std::string fileName) {
  // now is declared outside the try so that the handler can still close the story with it.
  plat::Tick now;
  try {
    now = FrameNow(*this);
    const auto row = std::find_if(StoryRows.begin(), StoryRows.end(),
                                  [&](const TStoryRow& r) { return fileName == r.FileName; });
    if (row != StoryRows.end()) row->Run(*this, now);
    // A row is looked up once and runs at most once. The closing steps follow when the row asks
    // for them or when no row matched.
    if (row == StoryRows.end() || row->Closes) CloseStory(*this, fileName, now);
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.EventAfterDialog(" + fileName + ")");
    // A row that failed before it left the story's screen still leaves it, so that the game
    // does not stay on a finished script.
    if (State != game_state::History) return;
    // The close has its own handler, so a second failure is only logged.
    try {
      CloseStory(*this, fileName, now);
    } catch (const std::exception&) {
      LogEngine().AddError("TGame.EventAfterDialog(" + fileName + ")");
    }
  }
}
