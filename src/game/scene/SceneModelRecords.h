// The scene model's records: scenes and their entries as the scene files describe them, the
// player, the scroll letters hidden in scenes and the playlist. Plain values owned by TGame.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/Geometry.h"
#include "core/SFunctions.h"
#include "platform/Tick.h"

// A localised text: a string-table object of the interface engine and a key in it.
struct TResStringRef {
  std::string ObjectName;
  std::string Key;

  friend bool operator==(const TResStringRef&, const TResStringRef&) = default;
};

// One scene-wide effect; it runs in the list "Game" + ListNumber + "_" + the scene's ID.
struct TSceneEffect {
  std::string FileName;  // also the effect template's name
  TPoint Pos;
  int32_t Time = 0;  // start delay, ms
  uint8_t ListNumber = 0;

  friend bool operator==(const TSceneEffect&, const TSceneEffect&) = default;
};

// One sparkle of an entry: the effect list and the instance's name in it.
struct TStarEffect {
  std::string ListName;
  std::string EffectName;

  friend bool operator==(const TStarEffect&, const TStarEffect&) = default;
};

// One action of an entry's script.
struct TScriptAction {
  uint8_t Action = 0;  // 0 none, 1 "ShowCaption" ... 17 "SaveGame"
  std::string ItemID;
  std::string ZoneID;
  TIntegers Values;
  std::u16string CaptionText;
  TResStringRef CaptionID;
  TPoint CaptionPos;
  uint8_t CaptionType = 0;
  int32_t CaptionWidth = 0;
  int32_t Time = 0;  // ms
  uint8_t ListNumber = 0;
  std::string Picture;
  TPoint Pos;
  TPoint StartPos;
  TPoint EndPos;
  int32_t TimeMoving = 0;  // ms
  uint8_t Sparkle = 0;
  std::string Value;
  std::string If;

  friend bool operator==(const TScriptAction&, const TScriptAction&) = default;
};

// One entry of a scene. Other records hold pointers to entries, so a scene's entry list
// never changes size while its episode is loaded.
struct TLevelItem {
  uint8_t Kind = 0;  // 0 picture, 1 item, 2 zone, 3 transition, 4 used item, 5 hint, 6 sound
  std::string ItemsID;  // "ItemsID", then ";" and "ItemsID2" when the file gives one
  std::string ZonesID;
  std::string Picture;
  std::string PictureOnPanel;
  TPoint PicturePos;
  TPoint HomePos;
  TPoint PictureSize;  // width, height
  TPoint PanelPictureSize;  // width, height
  TPoints Poligon1;
  TPoints Poligon2;
  TPoints PictureCorners;
  int32_t StarCount = 0;
  uint8_t StarInPicture = 0;
  TRect StarInPictureRect;
  uint8_t StayEnable = 0;
  std::u16string CaptionText;
  std::u16string HintText;
  TResStringRef CaptionID;
  TResStringRef HintID;
  TPoint CaptionPos;
  uint8_t Visible = 0;
  uint8_t ZoneStar = 0;
  uint8_t ClickOnAlpha = 0;
  plat::DueTick VisibleToggleAt;  // Visible flips once it has passed
  uint8_t Enable = 0;
  std::string SceneID;
  std::string Eff;
  std::string EffType;
  TPoint EffPos;
  std::string StartMiniGame;
  int32_t SceneIndex = 0;
  int32_t EntryIndex = 0;
  plat::DueTick PanelShowAt;  // drawn on the panel from then on, fading in
  uint8_t Flying = 0;
  plat::Tick FlightStart;  // while Flying
  plat::Tick FlightEnd;
  TPoint FlightFrom;
  TPoint FlightTo;
  uint8_t StarsEffect = 0;
  std::vector<TStarEffect> StarEffects;
  TPoints StarPoints;  // one per element of StarEffects
  uint8_t DrawEffect = 0;
  uint8_t DrawPicture = 0;
  std::string EffPerehod;
  std::vector<TScriptAction> Scripts;
  int32_t Time = 0;  // ms
  plat::DueTick FadeOutAt;  // a board taken off the well rises and fades until then
  int32_t HintTime = 0;  // ms after entering the scene
  int32_t HintTimeDur = 0;  // ms
  int32_t HintWidth = 0;
  std::string HintPicture;
  uint8_t HintFormat = 0;
  int32_t Slot = 0;
  std::string Group;
  uint8_t GroupHead = 0;
  int32_t GroupCount = 0;
  int32_t GroupSize = 0;
  uint8_t Cell = 0;
  uint8_t CellUsed = 0;
  TPoint ShiftOnPanel;
  TIntegers NodePoints;  // degrees
  int32_t CountUse = 0;
  TPoints GroupParts;  // (scene index, entry index) of each member
  uint8_t FlyingToSlot = 0;
  uint8_t OnPanel = 0;
  uint8_t FollowsPanel = 0;
  uint8_t ArrivalPending = 0;
  std::string PanelEffect;
  std::string PanelEffectList;
  std::string Qwest;
  uint8_t DrawAsBack = 0;
  std::string Sound;
  uint8_t Periodic = 0;
  int32_t Volume = 0;
  int32_t PeriodicLength = 0;
  uint8_t Cursor = 0;
  std::string QuestCaption1;
  std::string QuestCaption2;

  friend bool operator==(const TLevelItem&, const TLevelItem&) = default;
};

using TLevelItems = std::vector<TLevelItem>;

// How many sparkles pair a point with an effect. A hidden-object door keeps the area points
// of its outline beside its one door effect, so the two lists may differ in length.
inline size_t PairedStarCount(const TLevelItem& entry) {
  return std::min(entry.StarPoints.size(), entry.StarEffects.size());
}

// One scene of the episode; its index in TGame.Scenes is the scene index used everywhere.
struct TScene {
  std::string ID;
  std::string FileName;
  uint8_t Complete = 0;
  std::string Back;
  std::vector<TSceneEffect> Effects;
  TLevelItems Items;
  std::u16string AfterHOCaption;
  TResStringRef ShowAfterHOCaptionID;
  TIntegers ShowAfterHOItems;  // entry indices of this scene
  uint8_t StayAfterWin = 0;
  uint8_t SceneType = 0;  // 1 scene, 25 hidden-object scene

  friend bool operator==(const TScene&, const TScene&) = default;
};

// Appending a scene may move the others. Pointers to entries survive because a moved scene
// hands its entry storage over, and the vector moves scenes only when a move cannot throw.
static_assert(std::is_nothrow_move_constructible_v<TScene>);

// Where each entry ID and each second name lies in the scenes, in load order, so that a
// lookup over the whole episode need not compare every entry. It describes the scenes it was
// built over; once they change, the lookups scan until it is built again.
struct TSceneEntryIndex {
  struct TPosition {
    int32_t Scene = 0;
    int32_t Entry = 0;
  };
  using TPositions = std::vector<TPosition>;

  std::unordered_map<std::string, TPositions> ByItemsID;
  std::unordered_map<std::string, TPositions> ByZonesID;
  std::vector<std::pair<const TLevelItem*, size_t>> BuiltOver;  // each scene's entries, count
};

// The current player.
struct TPlayer {
  std::u16string Name;  // the UTF-8 bytes of the typed name, one character each
  int32_t Id = 0;
  int32_t Episode = 0;  // 0 prologue .. 4
  int32_t Level = 0;
  double StartTime = 0;  // days since 30 December 1899, as the system stores a date and time
  int32_t ScorePlace = 0;  // grid row of the player's own online entry, -1 none
  std::u16string ScoreName;
  std::u16string ScoreComment;
  std::u16string OnlineName;
  int32_t Score = 0;
  std::vector<TLevelItem*> Items;  // the inventory in panel order; entries of TGame.Scenes
  uint8_t LanternsSolved = 0;
  TIntegers BookPages;
  int32_t Difficulty = 0;  // 0 Casual, 1 Expert
};

// One letter of the tattoo words hidden in a scene.
struct TSceneLetter {
  std::u16string Letter;
  TPoint Pos;
  TPoint FlightFrom;
  TPoint FlightTo;
  int32_t SceneIndex = 0;
  uint8_t Hidden = 0;  // still lies in its scene
  uint8_t Flying = 0;
  plat::Tick FlightStart;  // while Flying
  plat::Tick FlightEnd;
  std::string EffectName;  // its sparkle in the list "Game1_" + scene ID
  TPoint EffectPos;
  std::string SceneID;
};

// One track of the episode's playlist.
struct TPlaylistItem {
  std::string FileName;
  int32_t PauseMs = 0;  // pause after the track
};

// A fixed set of effect templates and pictures loaded and freed as a whole. A list is absent
// when the file had no section for it.
struct TResourcesInGame {
  std::string Name;
  std::optional<std::vector<std::string>> Effects;  // file names, which are the template names
  std::optional<std::vector<std::string>> Pictures;
};

// A page of the story book.
struct TBookPage {
  int32_t ID = 0;  // page number
  std::string Pict;
};
