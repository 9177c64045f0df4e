// Reading the player's progress back from the current record of the players holder into the
// loaded scenes. A damaged record costs only itself: the load always reaches its end.
#include "game/MainGame.h"

#include <algorithm>
#include <array>
#include <exception>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/DateTimeText.h"
#include "core/Numbers.h"
#include "core/ZanLogEngine.h"
#include "core/ZanPropertyHolder.h"
#include "game/MainGameInternal.h"
#include "game/scene/PlayerProgressKeys.h"

using namespace player_progress;

namespace {

constexpr const char* LoadError = "TGame.LoadPlayersProgress";

void Warn(const std::string& what) { LogEngine().AddWarning(std::string(LoadError) + " - " + what); }

// Which entries a key restores: only the kinds it is written from.
enum TNameKind : size_t {
  InventoryItems,  // "PlayerItems": items, by ItemsID
  SceneEntries,  // "ItemsInLevel": pictures, items, transitions and used items, by ItemsID
  GroupHeads,  // "PlayerItemsComplete", "QuestsCaptions": group heads that are not zones
  Zones,  // "ZonesInLevel": zones, by ZonesID (an empty one included)
  NameKindCount
};

// The loaded entries by the names each key restores, in scene order; built once a load.
class TProgressIndex {
public:
  using TEntries = std::vector<TLevelItem*>;

  explicit TProgressIndex(std::vector<TScene>& scenes) {
    for (TScene& scene : scenes) {
      for (TLevelItem& entry : scene.Items) {
        if (entry.Kind == 2) FNames[Zones][entry.ZonesID].push_back(&entry);
        if (entry.ItemsID.empty()) continue;
        if (entry.Kind == 1) FNames[InventoryItems][entry.ItemsID].push_back(&entry);
        if (entry.Kind <= 4 && entry.Kind != 2) FNames[SceneEntries][entry.ItemsID].push_back(&entry);
        if (entry.GroupHead != 0 && entry.Kind != 2) FNames[GroupHeads][entry.ItemsID].push_back(&entry);
      }
    }
  }

  const TEntries* Find(TNameKind kind, const std::string& name) const {
    const auto found = FNames[kind].find(name);
    return found == FNames[kind].end() ? nullptr : &found->second;
  }

private:
  std::array<std::unordered_map<std::string, TEntries>, NameKindCount> FNames;
};

// Hands the k-th record of a name the k-th entry of that name, over one key's records.
class TRecordTargets {
public:
  TRecordTargets(const TProgressIndex& index, TNameKind kind) : FIndex(index), FKind(kind) {}

  bool Names(const std::string& name) const { return FIndex.Find(FKind, name) != nullptr; }
  // Null when the name names nothing or its entries have all been handed out.
  TLevelItem* Next(const std::string& name) {
    const TProgressIndex::TEntries* entries = FIndex.Find(FKind, name);
    if (entries == nullptr) return nullptr;
    size_t& used = FUsed[entries];
    return used < entries->size() ? (*entries)[used++] : nullptr;
  }

private:
  const TProgressIndex& FIndex;
  TNameKind FKind;
  std::unordered_map<const TProgressIndex::TEntries*, size_t> FUsed;
};

// The pieces of a list text between its ";"; the record's last ";" ends no further piece.
std::vector<std::string> SplitRecords(const std::string& text) {
  std::vector<std::string> pieces;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find(';', start);
    if (end == std::string::npos) {
      pieces.push_back(text.substr(start));
      break;
    }
    pieces.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return pieces;
}

std::string JoinPieces(const std::vector<std::string>& pieces, size_t first, size_t last) {
  std::string name = pieces[first];
  for (size_t i = first + 1; i < last; ++i) name += ";" + pieces[i];
  return name;
}

bool IsPoint(std::string_view text, TPoint& point) {
  const size_t comma = text.find(',');
  if (comma == std::string_view::npos) return false;
  const auto x = ParseInt32(text.substr(0, comma));
  const auto y = ParseInt32(text.substr(comma + 1));
  if (!x || !y || !InReach({*x, *y})) return false;
  point = {*x, *y};
  return true;
}

// visible; enable; x,y; zonestar as one saved entry state.
struct TEntryState {
  int32_t Visible = 0;
  int32_t Enable = 0;
  TPoint Pos;
  int32_t ZoneStar = 0;
};

bool ReadEntryState(const std::vector<std::string>& pieces, size_t at, TEntryState& state) {
  const auto visible = ParseInt32(pieces[at]);
  const auto enable = ParseInt32(pieces[at + 1]);
  const auto zoneStar = ParseInt32(pieces[at + 3]);
  if (!visible || !enable || !zoneStar || !IsPoint(pieces[at + 2], state.Pos)) return false;
  state.Visible = *visible;
  state.Enable = *enable;
  state.ZoneStar = *zoneStar;
  return true;
}

// Visible is written as 0 or 1, enable and zonestar as the bytes they are; a value outside
// leaves the entry's own as the scene file has it.
void ApplyEntryState(const std::string& key, TLevelItem& entry, const TEntryState& state) {
  const std::string what = "\"" + key + "\" of " + (entry.Kind == 2 ? entry.ZonesID : entry.ItemsID);
  const auto byte = [&what](const char* part, int32_t value, uint8_t own, int32_t high) {
    return static_cast<uint8_t>(SavedInteger(LoadError, what + ": " + part, value, {0, high, own}));
  };
  entry.Visible = byte("visible", state.Visible, entry.Visible != 0 ? 1 : 0, 1);
  entry.Enable = byte("enable", state.Enable, entry.Enable, UINT8_MAX);
  entry.PicturePos = state.Pos;
  entry.ZoneStar = byte("zonestar", state.ZoneStar, entry.ZoneStar, UINT8_MAX);
}

// Indices of records the loaded episode holds; the rest are dropped and told by their count.
// once: each index kept once, as the save writes the letters and the tiles; a scene may stand
// twice in the scene lists. Before the episode's records are made (a load on the title) there
// is nothing to check against, and nothing to apply.
TIntegers IndicesWithin(const std::string& key, const TIntegers& saved, size_t count, bool once = true) {
  TIntegers kept;
  if (count == 0) return kept;
  std::vector<bool> seen(count, false);
  int32_t dropped = 0;
  for (int32_t index : saved) {
    if (index >= 0 && static_cast<size_t>(index) < count && !(once && seen[static_cast<size_t>(index)])) {
      seen[static_cast<size_t>(index)] = true;
      kept.push_back(index);
    } else {
      ++dropped;
    }
  }
  if (dropped > 0)
    Warn("\"" + key + "\" drops " + IntToStr(dropped) + " of its " + IntToStr(static_cast<int64_t>(saved.size())) +
         " indices: outside 0.." + IntToStr(static_cast<int64_t>(count) - 1) + (once ? " or given twice" : ""));
  return kept;
}

// The longest tail of pieces[first, last) (a few pieces at most) that names an entry; last
// when none does.
size_t NamedTail(const TRecordTargets& targets, const std::vector<std::string>& pieces, size_t first, size_t last) {
  constexpr size_t LongestName = 8;  // pieces; no entry ID holds more ";"
  for (size_t start = std::max(first + 1, last > LongestName ? last - LongestName : 0); start < last; ++start) {
    if (targets.Names(JoinPieces(pieces, start, last))) return start;
  }
  return last;
}

// "ItemsInLevel" and "ZonesInLevel": ID; visible; enable; x,y; zonestar; per record. An ID may
// hold ";" itself, so a record's name is the fewest pieces that four well-formed values follow.
void ApplyEntryStates(const std::string& key, const std::string& text, TRecordTargets targets) {
  const std::vector<std::string> pieces = SplitRecords(text);
  TEntryState state;
  size_t first = 0;
  while (first < pieces.size()) {
    size_t values = first + 1;
    while (values + 3 < pieces.size() && !ReadEntryState(pieces, values, state)) ++values;
    if (values + 3 >= pieces.size()) {
      Warn("\"" + key + "\" ends in a cut record: " + JoinPieces(pieces, first, pieces.size()));
      return;
    }
    size_t nameStart = first;
    if (!targets.Names(JoinPieces(pieces, first, values))) {
      // A damaged record runs into the next one: the next record's name ends the run.
      nameStart = NamedTail(targets, pieces, first, values);
      if (nameStart < values) Warn("\"" + key + "\" skips a damaged record: " + JoinPieces(pieces, first, nameStart));
    }
    if (nameStart < values) {
      if (TLevelItem* entry = targets.Next(JoinPieces(pieces, nameStart, values))) ApplyEntryState(key, *entry, state);
    }
    first = values + 4;
  }
}

// "PlayerItems" and "PlayerItemsComplete": ID; per record. A piece that names nothing may be
// the first half of an ID holding ";".
template <class Apply>
void ForEachNamedEntry(const std::string& text, TRecordTargets targets, Apply apply) {
  const std::vector<std::string> pieces = SplitRecords(text);
  for (size_t i = 0; i < pieces.size(); ++i) {
    std::string name = pieces[i];
    if (!targets.Names(name) && i + 1 < pieces.size() && targets.Names(name + ";" + pieces[i + 1])) {
      name += ";" + pieces[++i];
    }
    if (TLevelItem* entry = targets.Next(name)) apply(*entry);
  }
}

// "QuestsCaptions": ID.caption1.caption2; per record.
void ApplyQuestCaptions(const std::string& text, TRecordTargets targets) {
  size_t at = 0;
  while (at < text.size()) {
    const size_t dot1 = text.find('.', at);
    const size_t dot2 = dot1 == std::string::npos ? dot1 : text.find('.', dot1 + 1);
    const size_t end = dot2 == std::string::npos ? dot2 : text.find(';', dot2 + 1);
    if (end == std::string::npos) {
      Warn("\"QuestsCaptions\" ends in a cut record: " + text.substr(at));
      return;
    }
    if (TLevelItem* head = targets.Next(text.substr(at, dot1 - at))) {
      head->QuestCaption1 = text.substr(dot1 + 1, dot2 - dot1 - 1);
      head->QuestCaption2 = text.substr(dot2 + 1, end - dot2 - 1);
    }
    at = end + 1;
  }
}

// The visited and completed scenes, read as indices, over the scenes loaded now.
void ReadSceneListsOverLoadedScenes(TGame& game) {
  // Before an episode's scenes are loaded (the start, a change of player on the title) there is
  // nothing to check the lists against: they wait as saved, so a save there writes them back,
  // and the episode's start reads them again over its scenes.
  if (game.Scenes.empty()) return;
  if (game.ScenesEpisode != game.Player.Episode) {
    // Scene indices name scenes of the episode they were saved in: over another episode's
    // scenes a visit to the prologue's first scene would count as one to this episode's first,
    // and skip its first-visit rules. A save over these scenes writes no lists, so the record
    // keeps them for its own episode.
    if (!game.ScenesVisit.empty() || !game.ScenesComplete.empty())
      LogEngine().AddHint(std::string(LoadError) + " - the visited and completed scenes belong to episode " +
                          IntToStr(game.Player.Episode) + ", not to the loaded scenes: not read");
    game.ScenesVisit.clear();
    game.ScenesComplete.clear();
    return;
  }
  // Scene indices stay valid only over the scenes they were saved with.
  game.ScenesVisit = IndicesWithin(KeyScenesVisit, game.ScenesVisit, game.Scenes.size(), false);
  game.ScenesComplete = IndicesWithin(KeyScenesComplete, game.ScenesComplete, game.Scenes.size(), false);
}

int32_t HeaderValue(TZanPropertyHolder& holder, const char* key) { return SavedValueOf(holder, key, LoadError); }

}  // namespace

void TGame::LoadPlayersProgress() {
  try {
    TZanPropertyHolder* holder = Services.PlayersHolder;
    if (holder == nullptr) {
      LogEngine().AddError(LoadError);
      return;
    }
    // The inventory of a player changed from still names the last player's entries.
    Player.Items.clear();
    ItemInHand = nullptr;
    LoadProgressHeader(*holder);
    LoadProgressEntries(*holder);
  } catch (const std::exception&) {
    LogEngine().AddError(LoadError);
  }
}

void TGame::LoadProgressHeader(TZanPropertyHolder& holder) {
  Player.Level = HeaderValue(holder, "CurrentLevel");
  Player.Episode = HeaderValue(holder, "CurrentEpisod");
  // No player chosen (-1) among players is reported by the lookup itself; the name is then empty.
  // Before the first player exists there is nothing to choose, and nothing to report.
  const std::string stateName =
      holder.Current >= 0 || holder.StatesCount > 0 ? holder.FindStateByIndex(holder.Current) : std::string();
  // One 16-bit unit per byte of the name, as the record's text was read.
  Player.Name.clear();
  for (unsigned char c : stateName) Player.Name.push_back(c);

  const std::string startText = holder.GetString(KeyStartGameTime, -1);
  const auto start = ParseDateTimeText(startText);
  if (!start && !startText.empty()) Warn("\"StartGameTime\" is no date and time, taken as now: " + startText);
  Player.StartTime = DateTimeAsDays(start ? *start : Services.Clock->Now());

  Player.BookPages = holder.GetIntegerArray(KeyBookPages);
  ScenesVisit = holder.GetIntegerArray(KeyScenesVisit);
  ScenesComplete = holder.GetIntegerArray(KeyScenesComplete);
  ReadSceneListsOverLoadedScenes(*this);

  SavedSceneID = holder.GetString(KeyCurrentScenes, -1);
  // An empty ID would find a scene whose file failed to load.
  CurrentScene = SavedSceneID.empty() ? -1 : GetSceneByID(SavedSceneID);
  Player.Difficulty = HeaderValue(holder, KeyDifficulty);

  for (const THeaderKey& key : HeaderKeys) {
    switch (key.Kind) {
      case THeaderKind::Flag: this->*key.Flag = static_cast<uint8_t>(HeaderValue(holder, key.Key)); break;
      case THeaderKind::Integer:
      case THeaderKind::LiftFloor: this->*key.Integer = HeaderValue(holder, key.Key); break;
      case THeaderKind::MashaDead: MashaDead = static_cast<uint8_t>(HeaderValue(holder, key.Key)); break;
      default: break;  // read above, or not read back
    }
  }
  LiftTargetLayer = CurrentLayer;
}

void TGame::LoadProgressEntries(TZanPropertyHolder& holder) {
  const TProgressIndex index(Scenes);
  ForEachNamedEntry(holder.GetString(KeyPlayerItems, -1), TRecordTargets(index, InventoryItems), [&](TLevelItem& entry) {
    Player.Items.push_back(&entry);
    entry.Visible = 1;
    entry.Enable = 0;
    entry.OnPanel = 1;
    entry.FollowsPanel = 1;
    if (entry.GroupHead != 0) SolveGroupNForItem(&entry);
  });
  for (TLevelItem* head : Player.Items) {
    if (head->GroupHead == 0) continue;
    head->GroupCount = static_cast<int32_t>(std::count_if(
        Player.Items.begin(), Player.Items.end(), [&](const TLevelItem* item) { return item->Group == head->ItemsID; }));
    if (head->GroupCount > 0) {
      CreateSurfaceForGroupHead(head);
    } else {
      CreateSurfaceForGroupHeadEmpty(head);
    }
  }
  ForEachNamedEntry(holder.GetString(KeyPlayerItemsComplete, -1), TRecordTargets(index, GroupHeads),
                    [](TLevelItem& head) { head.Kind = 4; });
  ApplyQuestCaptions(holder.GetString(KeyQuestsCaptions, -1), TRecordTargets(index, GroupHeads));

  for (int32_t v : IndicesWithin(KeyLettersInLevel, holder.GetIntegerArray(KeyLettersInLevel), SceneLetters.size())) {
    SceneLetters[v].Hidden = 0;
    for (TWordPic& tile : Level.WordPics) {
      if (!tile.Found && tile.Word == Player.Episode && tile.Letter == SceneLetters[v].Letter) {
        tile.Found = true;
        break;
      }
    }
  }
  const TIntegers positions = holder.GetIntegerArray(KeyWordPicsPos);
  for (size_t i = 0; i < Level.WordPics.size() && 2 * i + 1 < positions.size(); ++i) {
    const TPoint place{positions[2 * i], positions[2 * i + 1]};
    // A tile that far is no tile on the scroll: it stays where it stands.
    if (!InReach(place)) {
      Warn("\"" + std::string(KeyWordPicsPos) + "\" skips a place out of reach: " + IntToStr(place.X) + "," +
           IntToStr(place.Y));
      continue;
    }
    Level.WordPics[i].PosX = place.X;
    Level.WordPics[i].PosY = place.Y;
  }
  for (int32_t v : IndicesWithin(KeyWordPicsComplete, holder.GetIntegerArray(KeyWordPicsComplete), Level.WordPics.size()))
    Level.WordPics[v].Placed = true;

  ApplyEntryStates(KeyItemsInLevel, holder.GetString(KeyItemsInLevel, -1), TRecordTargets(index, SceneEntries));
  ApplyEntryStates(KeyZonesInLevel, holder.GetString(KeyZonesInLevel, -1), TRecordTargets(index, Zones));
}
