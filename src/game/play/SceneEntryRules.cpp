// The game's fixed rules of single scenes on entering them: puzzle set-ups, ghosts, story
// starts, music and clicks the game makes itself. Each table is tested in its order against the
// scene's ID; what does not fit a row is a short named procedure.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "core/TextConv.h"
#include "core/ZanPropertyHolder.h"
#include "game/MainGameInternal.h"
#include "game/ScenePlayInternal.h"
#include "game/play/SceneEntryInternal.h"
#include "game/scene/PlayerProgressKeys.h"
#include "interface/ZanInterfaceEngine.h"
#include "interface/ZanResourceStrings.h"

using scene_entry::TEntering;

namespace {

constexpr uint8_t ByZone = 2;  // lookup mode of a zone by its second name

enum class TDo : uint8_t {
  AddEffect,      // Name in List + ID, started Delay after now, at At
  RemoveEffect,   // Name from List + ID when it runs
  RestartEffect,  // Name removed when it runs and added again
  Sound,          // Name, Delay after now
  NextTrack,      // the playlist moves on to the next track
  Click,          // at At with empty hands, or with the held item with KeepHand
  Call,           // Procedure
};

struct TSceneRule {
  const char* Scene = nullptr;
  TDo Do = TDo::Call;
  const char* Name = nullptr;
  const char* List = nullptr;
  uint32_t Delay = 0;  // ms
  TPoint At{};
  void (*Procedure)(TEntering&) = nullptr;
  bool KeepHand = false;
};

// The skip button, disabled while it charges.
void ShowChargingSkip(TEntering& en) { en.Game.ShowChargingSkipButton(676, 5, en.Now); }

void Open(TLevelItem* e, bool open) {
  if (e != nullptr) e->Enable = open ? 1 : 0, e->Visible = open ? 1 : 0;
}

// Enabled but hidden, it appears after delay.
void AppearLater(TLevelItem* e, plat::Tick at) {
  if (e == nullptr) return;
  e->Enable = 1;
  e->Visible = 0;
  e->VisibleToggleAt = at;
}

void ArmPrologue(TEntering& en) {
  en.Game.PendingHistory = "Prolog2";
  en.Game.PendingHistoryAt = en.Now + 4000;
}

// The monitor's slide show, once the disk was used and before the film was seen.
void ArmSlideShow(TEntering& en) {
  TGame& g = en.Game;
  const TLevelItem* disk = en.Find("s1_3", "Item_S1_DiskQuest");
  if (g.Services.PlayersHolder == nullptr || disk == nullptr || !play_internal::IsUsed(*disk)) return;
  if (player_progress::SavedValueOf(*g.Services.PlayersHolder, "ShowVideoFilm", "TGame.ShowScene") == 0 &&
      g.SequenceStep == 0)
    g.ShowVideoAt = en.Now + 100;
}

void StartSmallFresco(TEntering& en) { en.Game.StartFreskaSmall(); }

void ShowFrescoSkip(TEntering& en) {
  en.Game.PlaceSkipButton(676, 5);
  en.Game.StartSkipCharge("WFreska_BSkip", en.Now);
}

void ShowSkip(TEntering& en) { SetWidgetVisible(en.Game, "WGame_BSkip", true); }

// The smoke over the bowls takes the colour of how many of the three animals were given.
void TintBowls(TEntering& en) {
  int32_t given = 0;
  for (const char* zone : {"Zone_S2_Fish1", "Zone_S2_Rat1", "Zone_S2_Bird1"}) {
    const TLevelItem* e = en.Find("s2_14", zone, ByZone);
    if (e != nullptr && e->Enable == 0) ++given;
  }
  constexpr uint32_t Red = 255, Blue = 16711680, White = 16777215;
  const uint32_t colour = given == 1 ? Red : given == 2 ? Blue : White;
  en.Game.ChangeDim(colour);
  if (colour != White) return;
  for (const char* effect : {"efBowlDim1.xml", "efBowlDim2.xml", "efBowlDim3.xml"}) en.RemoveEffect(effect, "Game1_");
}

void SetUpRopes(TEntering& en) {
  const TLevelItem* first = en.Find("s2_8", "Zone_S2_8_Cannon1", ByZone);
  if (first == nullptr || first->Enable == 0) return;
  ShowChargingSkip(en);
  TGame& g = en.Game;
  g.NodeSpotPicture = "BezierSpot.png";
  RequireShell(g).LoadSurfFromFileOrFileFolder(g.NodeSpotPicture, "");
  g.NodeLength = 200;
  g.LayOutRopes();
}

void SetUpPrinter(TEntering& en) {
  TGame& g = en.Game;
  g.HeldPhrase = -1;
  if (en.Scene.Complete == 0) {
    ShowChargingSkip(en);
    return;
  }
  for (TPhrasePiece& piece : g.PhrasePieces) {
    piece.X = piece.HomeX;
    piece.Y = piece.HomeY;
    piece.Placed = true;
  }
}

bool Carries(const TGame& g, const std::string& id) {
  return std::any_of(g.Player.Items.begin(), g.Player.Items.end(), [&](const TLevelItem* e) { return e->ItemsID == id; });
}

// With the key but not yet the safe's content, the lanterns go out and the box opens.
void OpenSafeBox(TEntering& en) {
  TGame& g = en.Game;
  const TLevelItem* lit = en.Find("s4_12", "Pict_S4_12_FonarOn");
  TLevelItem* safety = en.Find("s4_12", "Item_S4_12_SafetyQuest");
  if (lit == nullptr || lit->Visible == 0 || !Carries(g, "Item_S4_15_KeyQuest") ||
      Carries(g, "Item_S4_12_SafetyQuest") || (safety != nullptr && play_internal::IsUsed(*safety)))
    return;
  for (const auto& [id, mode] : {std::pair{"Pict_S4_12_FonarOn", 0}, std::pair{"Pict_S4_12_FonarOn2", 2},
                                 std::pair{"Pict_S4_12_FonarOff", 0}, std::pair{"Pict_S4_12_FonarOff2", 2}}) {
    if (TLevelItem* e = en.Find("s4_12", id, static_cast<uint8_t>(mode))) e->VisibleToggleAt = (en.Now + 1500);
  }
  g.SequenceStep = 2251;
  g.SequenceDue = en.Now + 2000;
  if (TLevelItem* box = en.Find("s4_12", "Zone_S4_12_BoxClose", ByZone)) {
    Open(box, true);
    g.SetZoneStarsEffect("s4_12", "Zone_S4_12_BoxClose", true, 2000);
  }
  Open(en.Find("s4_12", "Item_S4_12_GloveQuest"), true);
  Open(safety, true);
}

void CheckFinalQuest(TEntering& en) { en.Game.CheckFinalQwest("CheckIn_s4_7"); }

// Every entry, not only the first: the cells are not saved with the progress.
void StartFirePuzzle(TEntering& en) { en.Game.StartFire(); }

void ShowGlassesMessage(TEntering& en) {
  TGame& g = en.Game;
  TZanInterfaceEngine* ui = g.Services.InterfaceEngine;
  if (ui == nullptr) return;
  ui->ShowModal("WMessageWindow");
  const auto* table = dynamic_cast<const TZanResourceStrings*>(ui->GetObjectByName("RSGameConstants"));
  const std::u16string text = table != nullptr ? table->GetString("Game0_0") : std::u16string();
  SetWidgetProperty(g, "WMessageWindow_LText", "Caption", Utf16ToUtf8(text));
  g.MessageKey = "Game0_0";
}

// The ghost has passed: the well's way on closes and the side way opens.
void SwapWellWays(TEntering& en) {
  Open(en.Find("s1_4", "s1_4-s1_5"), false);
  Open(en.Find("s1_4", "s1_4-s1_6"), true);
}

void PoliceArrive(TEntering& en) {
  en.Now = en.Game.GetGameTick();
  en.AddEffect("efs3_1_Ment.xml", "Game0_", en.Now);
  const plat::Tick at = en.Now + 950;
  AppearLater(en.Find("s3_1", "Zone_S3_1_PoliceBig", ByZone), at);
  AppearLater(en.Find("s3_1", "Item_S3_1_BaksQuest"), at);
  AppearLater(en.Find("s3_1", "Pict_S3_1_PoliceBig"), at);
}

void StartJannaDialog(TEntering& en) { en.Game.StartHistory("DialogJanna", true); }

void HideJanna(TEntering& en) {
  if (TLevelItem* janna = en.Find("s3_4", "Pict_S3_4_Janna")) {
    janna->Visible = 0;
    janna->VisibleToggleAt = (en.Now + 1000);
  }
}

void DimDoorSparkles(TEntering& en) { en.Game.SetZoneStarsEffect("s3_10", "s3_10-s3_10_1", false, 0); }

void AddPage20(TEntering& en) { en.Game.AddBookPages("20"); }

constexpr TSceneRule Effect(const char* scene, const char* effect, const char* list, uint32_t delay = 0) {
  return {scene, TDo::AddEffect, effect, list, delay};
}
constexpr TSceneRule Remove(const char* scene, const char* effect, const char* list) {
  return {scene, TDo::RemoveEffect, effect, list};
}
constexpr TSceneRule Restart(const char* scene, const char* effect, const char* list) {
  return {scene, TDo::RestartEffect, effect, list};
}
constexpr TSceneRule Sound(const char* scene, const char* sound, uint32_t delay) {
  return {scene, TDo::Sound, sound, nullptr, delay};
}
constexpr TSceneRule NextTrack(const char* scene) { return {scene, TDo::NextTrack}; }
constexpr TSceneRule ClickAt(const char* scene, TPoint at, bool keepHand = false) {
  return {scene, TDo::Click, nullptr, nullptr, 0, at, nullptr, keepHand};
}
constexpr TSceneRule Call(const char* scene, void (*procedure)(TEntering&)) {
  return {scene, TDo::Call, nullptr, nullptr, 0, {}, procedure};
}

// clang-format off
constexpr std::array EveryEntryRules = std::to_array<TSceneRule>({
    Effect("s0_3", "efs0_3_CloseDoor.xml", "Game1_", 500),
    Call("s0_3", ArmPrologue),
    Remove("s2_0_1", "efSnakeShot.xml", "Game2_"),
    Call("s1_3", ArmSlideShow),
    Call("s2_4", StartSmallFresco),
    Call("s2_7_1", ShowFrescoSkip),
    Call("s3_3_1", ShowSkip),
    Call("s2_14", TintBowls),
    Call("s2_8", SetUpRopes),
    Restart("s3_10_1", "efs3_10_1_Blur.xml", "Game1_"),
    Call("s3_9_1", SetUpPrinter),
    Call("s4_12", OpenSafeBox),
    Call("s4_7", CheckFinalQuest),
    Call("s3_2_1", StartFirePuzzle),
});

constexpr std::array FirstVisitRules = std::to_array<TSceneRule>({
    Call("s0_2_1", ShowGlassesMessage),
    Effect("s1_4", "efPanelScrollValyaetsa.xml", "Game2_"),
    ClickAt("s1_5", {400, 300}),
    Effect("s1_6", "efs1_6_Ghost1.xml", "Game2_"),
    Effect("s1_6", "efs1_6_Ghost2.xml", "Game2_"),
    Effect("s1_6", "efs1_6_Ghost3.xml", "Game2_"),
    Sound("s1_6", "Level1_Ghost1.ogg", 2000),
    Call("s1_6", SwapWellWays),
    Sound("s1_8", "Level1_Ghost2.ogg", 3200),
    Effect("s1_8", "efs1_8_Ghost.xml", "Game2_"),
    NextTrack("s1_8"),
    Sound("s2_2", "Level2_Ghost1.ogg", 500),
    Effect("s2_2", "efS2_2_Ghost.xml", "Game2_"),
    Sound("s2_7", "Level2_Ghost1.ogg", 500),
    Effect("s2_7", "efS2_7_Ghost.xml", "Game2_"),
    NextTrack("s2_9"), NextTrack("s2_10"), NextTrack("s2_11"), NextTrack("s2_12"), NextTrack("s2_13"),
    NextTrack("s2_14"), NextTrack("s3_6"), NextTrack("s3_9"), NextTrack("s3_8"), NextTrack("s3_10"),
    NextTrack("s3_11"), NextTrack("s4_13"), NextTrack("s4_14"),
    ClickAt("s2_11", {460, 350}),
    Call("s3_1", PoliceArrive),
    Call("s3_4", StartJannaDialog),
    NextTrack("s3_4"),
    Call("s3_4", HideJanna),
    Call("s3_10_1", DimDoorSparkles),
    Effect("s3_10_1", "efs1_6_Ghost1.xml", "Game2_"),
    Effect("s3_10_1", "efs1_6_Ghost2.xml", "Game2_"),
    Effect("s3_10_1", "efs1_6_Ghost3.xml", "Game2_"),
    Sound("s3_10_1", "Level1_Ghost1.ogg", 2000),
    Effect("s3_15", "efs3_15_Ghost.xml", "Game2_", 2000),
    Effect("s3_15", "efs3_15_Stars.xml", "Game2_", 32000),
    Sound("s3_15", "Level1_Ghost1.ogg", 2000),
    Call("s3_14", AddPage20),
    ClickAt("s4_14", {750, 250}, true),  // with the held item still in hand
});
// clang-format on

void Run(TEntering& en, const TSceneRule& rule) {
  using enum TDo;
  switch (rule.Do) {
    case AddEffect: en.AddEffect(rule.Name, rule.List, en.Now + rule.Delay, rule.At); break;
    case RemoveEffect: en.RemoveEffect(rule.Name, rule.List); break;
    case RestartEffect:
      en.RemoveEffect(rule.Name, rule.List);
      en.AddEffect(rule.Name, rule.List, en.Now + rule.Delay, rule.At);
      break;
    case Sound: en.PlaySound(rule.Name, en.Now + rule.Delay); break;
    case NextTrack:
      en.Game.NextMusicTrack();
      break;
    case Click: en.Game.SimulateClick(rule.At, !rule.KeepHand); break;
    case Call: rule.Procedure(en); break;
  }
}

template <size_t N>
void RunTable(TEntering& en, const std::array<TSceneRule, N>& table) {
  for (const TSceneRule& rule : table)
    if (en.ID() == rule.Scene) Run(en, rule);
}

}  // namespace

namespace scene_entry {

void RunEveryEntryRules(TEntering& entering) { RunTable(entering, EveryEntryRules); }
void RunFirstVisitRules(TEntering& entering) { RunTable(entering, FirstVisitRules); }

}  // namespace scene_entry
