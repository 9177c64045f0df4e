/*
 * Checks GetItemForHint, the single-scene hint search, through SearchGame, which builds scenes and
 * inventory entries directly and asks for a hint under seed 77. The search returns a code for the
 * rule that fired, an entry index and a point, which is (-1, -1) when the candidate has no
 * outline. The tests cover close-ups answering for themselves, the order of the general rules and
 * candidates without outlines. They also cover a zone listed once per accepting group head, scenes
 * with their own targets, and a scene index outside the scenes.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/Random.h"
#include "game/MainGame.h"
#include "support/LogCapture.h"

namespace {

// Every Hint call reseeds with this value, so a random pick among candidates is the same on each
// call.
constexpr uint32_t Seed = 77;
// The point a hint answers when its candidate has no outline to point at.
constexpr TPoint None{-1, -1};

// Scenes built as records: every entry visible and enabled, without sparkles, unless a test
// says otherwise. Entries are reached by index, since adding one may move the others.
struct SearchGame {
  // Returns the new scene's index; held entries are pointers into scenes, so scenes are added
  // before anything is held.
  int32_t Scene(const std::string& id) {
    Game.Scenes.emplace_back();
    Game.Scenes.back().ID = id;
    return static_cast<int32_t>(Game.Scenes.size() - 1);
  }
  // kind 0 picture, 1 item, 2 zone, 3 transition.
  TLevelItem& Add(int32_t scene, uint8_t kind, const std::string& id, const std::string& zoneID = "") {
    TLevelItem e;
    e.Kind = kind;
    e.ItemsID = id;
    e.ZonesID = zoneID;
    e.Visible = 1;
    e.Enable = 1;
    auto& items = Game.Scenes[static_cast<size_t>(scene)].Items;
    items.push_back(e);
    // The reference points into the scene's vector and stays valid only until that scene gets
    // another entry.
    return items.back();
  }
  // The picture corners of a w x h picture at (x, y).
  static TPoints Corners(int32_t x, int32_t y, int32_t w, int32_t h) { return {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}; }
  TLevelItem& At(int32_t scene, int32_t entry) {
    return Game.Scenes[static_cast<size_t>(scene)].Items[static_cast<size_t>(entry)];
  }
  // Puts the entry into the inventory; call once every scene is built.
  void Hold(int32_t scene, int32_t entry) { Game.Player.Items.push_back(&At(scene, entry)); }

  struct Answer {
    int32_t Code = 0;
    int32_t Entry = -1;
    TPoint Point;
  };
  Answer Hint(int32_t scene) {
    // Seeding inside the call keeps each hint independent of the calls before it.
    TRandSeedScope seed(Seed);
    Answer a;
    a.Code = Game.GetItemForHint(scene, a.Entry, a.Point);
    return a;
  }

  TGame Game;
};

void ExpectAnswer(const SearchGame::Answer& a, int32_t code, int32_t entry, TPoint point) {
  EXPECT_EQ(a.Code, code);
  EXPECT_EQ(a.Entry, entry);
  EXPECT_EQ(a.Point, point);
}

}  // namespace

TEST(TGame_GetItemForHint, AnOpenCloseUpAnswersForItselfByItsKind) {
  // Each bit stands for the inventory entry at the same index in ids below, so Held picks which of
  // them the player holds.
  enum Held : uint32_t { Nothing = 0, KeyQuest = 1, Key = 2, NumbersQuest = 4, Numbers = 8, Pencil = 16, SkirtQuest = 32, CodeQuest = 64 };
  struct Row {
    const char* Name;
    int32_t Kind;
    uint32_t Held;
    int32_t Code;
    TPoint Point;  // (-1, -1) for code 8: the close button's
  };
  const TPoint close{335, 30};  // (300, 20) + (35, 10)
  const Row rows[] = {
      {"mannequin, skirt held", 12, SkirtQuest, 1, {400, 300}},
      {"mannequin, jacket used in s3_6", 12, Nothing, 1, {400, 300}},  // see the set-up
      {"book, code held", 10, CodeQuest, 1, {400, 300}},
      {"book, nothing", 10, Nothing, 8, close},
      {"box, neither", 8, Nothing, 4, {485, 260}},
      {"box, both", 8, KeyQuest | Key, 3, {485, 260}},
      {"box, quest only", 8, KeyQuest, 8, close},
      {"box, key only", 8, Key, 0, None},
      {"panel of s3_3", 7, Nothing, 1, {25, 25}},
      {"bag, neither", 9, Nothing, 4, {110, 210}},
      {"bag, both", 9, NumbersQuest | Numbers, 3, {110, 210}},
      {"bag, one of the two falls through", 9, Numbers, 8, close},
      {"folder, pencil", 2, Pencil, 3, {500, 300}},
      {"folder, nothing", 2, Nothing, 8, close},
      {"another kind", 5, Key, 8, close},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    SearchGame g;
    // These scenes supply what the close-ups look at: s3_6's skirt quest, s3_3's starred panel
    // layer at (20, 20) with centre (25, 25), and s3_4's numbers zone with centre (110, 210).
    const int32_t s36 = g.Scene("s3_6");
    g.Add(s36, 1, "Item_S3_6_SkirtQuest");
    g.Add(s36, 4, "Item_S3_6_KurtkaQuest");  // used
    const int32_t s33 = g.Scene("s3_3");
    g.Add(s33, 0, "Item_S3_3_PanelLayer-1").PictureCorners = SearchGame::Corners(0, 0, 10, 10);
    TLevelItem& starred = g.Add(s33, 0, "Item_S3_3_PanelLayer51");
    starred.PictureCorners = SearchGame::Corners(20, 20, 10, 10);
    starred.ZoneStar = 1;
    const int32_t s34 = g.Scene("s3_4");
    g.Add(s34, 2, "none", "Zone_S3_4_ForNumbers").Poligon1 = SearchGame::Corners(100, 200, 20, 20);
    const int32_t inv = g.Scene("inventory");
    const char* ids[] = {"Item_S0_KeyQuest",   "Item_S0_Key",          "Item_S3_4_NumbersQuest", "Item_S3_4_Numbers",
                         "Item_S1_Pencil",     "Item_S3_6_SkirtQuest", "Item_S3_8_CodeQuest"};
    for (const char* id : ids) g.Add(inv, 1, id);
    // Bit i holds inventory entry i; KeyQuest | Key holds entries 0 and 1.
    for (int32_t bit = 0; bit < 7; ++bit)
      if ((row.Held & (1u << bit)) != 0) g.Hold(inv, bit);
    // With the skirt on, the mannequin answers 1 even though nothing is held.
    if (row.Kind == 12 && row.Held == Nothing) g.Game.Item_s3_6_SkirtVisible = 1;  // the skirt is on
    g.Game.CloseUpOpen = 1;
    g.Game.CloseUpKind = row.Kind;
    g.Game.CloseUpCloseX = 300;
    g.Game.CloseUpCloseY = 20;
    ExpectAnswer(g.Hint(5), row.Code, -1, row.Point);  // the scene index is not used
  }
}

TEST(TGame_GetItemForHint, TheRulesRunInTheirOrder) {
  // Each entry satisfies one rule; taking them away from the top lets the next rule answer.
  SearchGame g;
  const int32_t other = g.Scene("x2");
  const int32_t s = g.Scene("x");
  // Entry 0, an item, answers code 1 at its picture centre (12, 12).
  g.Add(s, 1, "Item_X").PictureCorners = SearchGame::Corners(10, 10, 4, 4);
  TLevelItem& cell = g.Add(s, 2, "Item_Y", "Zone_Cell");
  cell.Cell = 1;
  cell.PicturePos = {100, 100};
  // Code 2 points at the cell's picture centre by halving its size: 100 + 21 / 2 = 110 and 100 +
  // 11 / 2 = 105.
  cell.PictureSize = {21, 11};
  g.Add(s, 2, "none", "Zone_Free").Poligon1 = {{200, 200}, {210, 201}};
  TLevelItem& head = g.Add(s, 1, "Item_Head");
  head.GroupHead = 1;
  head.Poligon2 = {{300, 300}, {301, 303}};
  // A transition that starts a mini-game answers code 5 at (405, 405), the centre of its 10 x 10
  // picture.
  TLevelItem& door = g.Add(s, 3, "x-x2");
  door.StartMiniGame = "HOPie";
  door.SceneID = "x2";
  door.PictureCorners = SearchGame::Corners(400, 400, 10, 10);
  // Letter 1, hidden, in scene s answers code 7 at its position plus half a tile: 500 + 30 / 2 =
  // 515 and 500 + 41 / 2 = 520; its Entry is the letter's index.
  g.Game.SceneLetters.resize(2);
  g.Game.SceneLetters[1].Pos = {500, 500};
  g.Game.SceneLetters[1].SceneIndex = s;
  g.Game.SceneLetters[1].Hidden = 1;
  g.Game.LetterTileWidth = 30;
  g.Game.LetterTileHeight = 41;
  (void)other;

  const SearchGame::Answer expected[] = {{1, 0, {12, 12}},   {2, 1, {110, 105}}, {3, 2, {205, 200}},
                                         {4, 3, {300, 302}}, {5, 4, {405, 405}}, {7, 1, {515, 520}}};
  // Codes must come in the order 1 to 5 and then 7, each rule answering only once the rules above
  // it have nothing left.
  for (const SearchGame::Answer& a : expected) {
    SCOPED_TRACE(a.Code);
    ExpectAnswer(g.Hint(s), a.Code, a.Entry, a.Point);
    // Hide the entry that answered, or the letter last.
    if (a.Code == 7) {
      // Clearing Hidden takes the letter out of the hint, leaving the scene with no candidate.
      g.Game.SceneLetters[1].Hidden = 0;
    } else {
      g.At(s, a.Entry).Visible = 0;
    }
  }
  ExpectAnswer(g.Hint(s), 0, -1, None);
  // A finished hidden-object scene is no target, nor is a missing one.
  g.At(s, 4).Visible = 1;
  g.Game.Scenes[static_cast<size_t>(other)].Complete = 1;
  EXPECT_EQ(g.Hint(s).Code, 0);
  g.Game.Scenes[static_cast<size_t>(other)].Complete = 0;
  g.At(s, 4).SceneID = "nowhere";
  EXPECT_EQ(g.Hint(s).Code, 0);
}

TEST(TGame_GetItemForHint, ACandidateWithoutOutlineIsCollectedButNotPointedAt) {
  struct Row {
    const char* Scene;
    uint8_t Kind;
    const char* ID;
    const char* ZoneID;
    const char* MiniGame;
    int32_t CodeWithOutline;
    int32_t CodeWithout;  // rule 1 and the levers of s2_5 keep theirs at (-1, -1)
  };
  // A transition to y with mini-game HO answers code 5, while the s0_2 transition to s0_3, with no
  // mini-game, answers code 9.
  const Row rows[] = {{"x", 1, "Item_A", "", "", 1, 1},          {"s2_5", 2, "Item_A", "Zone_S2_5_L3", "", 1, 1},
                      {"x", 2, "none", "Zone_A", "", 3, 0},       {"x", 1, "Item_Head", "", "", 4, 0},
                      {"x", 3, "x-y", "", "HO", 5, 0},            {"s0_2", 3, "s0_2-s0_3", "", "", 9, 0}};
  for (const Row& row : rows) {
    for (const bool outline : {true, false}) {
      SCOPED_TRACE(std::string(row.ID) + (outline ? " with" : " without") + " an outline");
      SearchGame g;
      const int32_t s = g.Scene(row.Scene);
      // Scene y exists so that transitions naming it resolve to a scene.
      g.Scene("y");
      TLevelItem& e = g.Add(s, row.Kind, row.ID, row.ZoneID);
      e.GroupHead = std::string(row.ID) == "Item_Head" ? 1 : 0;
      e.StartMiniGame = row.MiniGame;
      e.SceneID = "y";
      if (outline) e.PictureCorners = SearchGame::Corners(40, 60, 10, 20);
      const SearchGame::Answer a = g.Hint(s);
      EXPECT_EQ(a.Code, outline ? row.CodeWithOutline : row.CodeWithout);
      // (45, 70) is the centre of the 10 x 20 picture at (40, 60).
      EXPECT_EQ(a.Point, outline ? TPoint({45, 70}) : None);
      EXPECT_EQ(a.Entry, a.Code == 0 ? -1 : 0);
    }
  }
}

TEST(TGame_GetItemForHint, AZoneTwoUsableGroupHeadsAcceptIsListedTwice) {
  SearchGame g;
  const int32_t s = g.Scene("x");
  // Zone_Both names two items separated by a semicolon; Item_H1 and Item_H2 are both complete
  // heads held, so the zone enters the candidate list once for each.
  g.Add(s, 2, "Item_H1;Item_H2", "Zone_Both").PictureCorners = SearchGame::Corners(0, 0, 2, 2);
  g.Add(s, 2, "none", "Zone_Free").PictureCorners = SearchGame::Corners(10, 10, 2, 2);
  g.Add(s, 2, "none", "_s2_6-s2_7").PictureCorners = SearchGame::Corners(20, 20, 2, 2);  // never hinted
  const int32_t inv = g.Scene("inventory");
  for (const char* id : {"Item_H1", "Item_H2", "Item_H3"}) {
    TLevelItem& head = g.Add(inv, 1, id);
    head.GroupHead = 1;
    head.GroupSize = 2;
    head.GroupCount = 2;
  }
  g.At(inv, 2).GroupCount = 1;  // not complete: accepted by nothing
  // Renamed to Item_H1, this incomplete head also matches Zone_Both but must add no third listing.
  g.At(inv, 2).ItemsID = "Item_H1";
  for (int32_t i = 0; i < 3; ++i) g.Hold(inv, i);
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(seed);
    int32_t draw = 0;
    {
      TRandSeedScope scope(seed);
      // The test assumes the hint's first random draw is Random over the three candidates, so a
      // draw of 0 or 1 picks entry 0 and a draw of 2 picks entry 1.
      draw = Random(3);  // over the list [Zone_Both, Zone_Both, Zone_Free]
    }
    // Reseeding with the same value makes the hint see the same draw.
    TRandSeedScope scope(seed);
    int32_t entry = -1;
    TPoint point;
    EXPECT_EQ(g.Game.GetItemForHint(s, entry, point), 3);
    EXPECT_EQ(entry, draw < 2 ? 0 : 1);
  }
}

TEST(TGame_GetItemForHint, NamedScenesPointAtTheirOwnTargets) {
  // s1_1: both folders sparkle and the tattoo is held: the second folder wins.
  {
    SearchGame g;
    const int32_t s = g.Scene("s1_1");
    TLevelItem& first = g.Add(s, 0, "Item_S1_1_Papka");
    first.ZoneStar = 1;
    first.Poligon1 = {{10, 10}};
    TLevelItem& second = g.Add(s, 0, "Item_S1_1_Papka2");
    second.ZoneStar = 1;
    second.Poligon1 = {{60, 10}};
    const int32_t inv = g.Scene("inventory");
    g.Add(inv, 1, "Item_S1_Tattoo");
    g.Hold(inv, 0);
    // Both folders sparkle, so entry 1 wins, pointed at by its single outline point.
    ExpectAnswer(g.Hint(s), 2, 1, {60, 10});
    g.At(s, 1).ZoneStar = 0;
    ExpectAnswer(g.Hint(s), 2, 0, {10, 10});
    g.Game.Player.Items.clear();  // the first folder only with the tattoo
    ExpectAnswer(g.Hint(s), 0, -1, None);
  }
  // s2_0: the door only while the girl does not sparkle.
  {
    SearchGame g;
    const int32_t s = g.Scene("s2_0");
    TLevelItem& girl = g.Add(s, 0, "Pict_S2_0_Girl");
    girl.ZoneStar = 1;
    girl.PicturePos = {100, 50};
    girl.PictureSize = {41, 21};
    g.Add(s, 2, "Item_Door", "s2_0-s2_4_Door1").Poligon1 = {{300, 400}, {302, 400}};
    // While the girl sparkles she is the target, at 100 + 41 / 2 = 120 and 50 + 21 / 2 = 60.
    ExpectAnswer(g.Hint(s), 6, 0, {120, 60});
    g.At(s, 0).ZoneStar = 0;
    // (301, 400) lies midway between the door outline's two points.
    ExpectAnswer(g.Hint(s), 6, 1, {301, 400});
  }
  // s1_5: the way from s1_4, while the lantern is held and its quest not used.
  {
    SearchGame g;
    const int32_t s14 = g.Scene("s1_4");
    g.Add(s14, 0, "Pict_Other");
    g.Add(s14, 3, "s1_4-s1_5");
    const int32_t s = g.Scene("s1_5");
    const int32_t inv = g.Scene("inventory");
    g.Add(inv, 1, "Item_S1_Fonar");
    g.Add(inv, 4, "Item_S1_FonarQuest");
    // With nothing held, s1_5 gives no hint.
    EXPECT_EQ(g.Hint(s).Code, 0);
    g.Hold(inv, 0);
    // Entry 1 is the s1_4-s1_5 transition in s1_4; the point (431, 231) comes although that
    // transition has no outline.
    ExpectAnswer(g.Hint(s), 6, 1, {431, 231});
    g.Hold(inv, 1);
    // Once the lantern quest is held too, this rule no longer answers.
    EXPECT_EQ(g.Hint(s).Code, 0);
  }
  // s2_8: a random cannon while the ropes are unsolved; s1_1_1 always, entry 0.
  {
    SearchGame g;
    const int32_t s = g.Scene("s2_8");
    g.Add(s, 2, "Item_C", "Zone_S2_8_Cannon1");
    const int32_t closeUp = g.Scene("s1_1_1");
    // The cannon zone has no outline, so code 1 comes with point (-1, -1).
    ExpectAnswer(g.Hint(s), 1, 0, None);
    g.Game.NodesComplete = 1;
    EXPECT_EQ(g.Hint(s).Code, 0);
    // s1_1_1 has no entries, yet it answers entry 0 at a fixed point.
    ExpectAnswer(g.Hint(closeUp), 6, 0, {360, 210});
  }
  // s3_8_2: the book's quest test; s4_3: the box; s3_4: the bag.
  {
    SearchGame g;
    const int32_t s382 = g.Scene("s3_8_2");
    g.Add(s382, 4, "Item_S3_8_CodeQuest");
    // The quest entry lies in s3_8_2 itself, not in the inventory; the answer carries no entry
    // index and a fixed point.
    ExpectAnswer(g.Hint(s382), 1, -1, {390, 250});
    const int32_t s43 = g.Scene("s4_3");
    TLevelItem& box = g.Add(s43, 2, "Item_B", "Zone_S4_3_Box");
    box.Poligon1 = {{8, 8}};
    // The box zone answers only while it sparkles.
    EXPECT_EQ(g.Hint(s43).Code, 0);
    g.At(s43, 0).ZoneStar = 1;
    ExpectAnswer(g.Hint(s43), 2, 0, {8, 8});
    const int32_t s34 = g.Scene("s3_4");
    g.Add(s34, 0, "Pict_S3_4_Bag").PictureCorners = SearchGame::Corners(0, 0, 4, 6);
    EXPECT_EQ(g.Hint(s34).Code, 0);
    // The bag's picture is hinted only once this flag is set; (2, 3) is the centre of its 4 x 6
    // picture.
    g.Game.Item_S3_Key13_1InBagVisible = 1;
    ExpectAnswer(g.Hint(s34), 1, 0, {2, 3});
  }
}

TEST(TGame_GetItemForHint, ASceneIndexOutsideTheScenesIsLogged) {
  SearchGame g;
  g.Scene("x");
  LogCapture log;
  // Only scene 0 exists, so index 7 answers 0 and is logged with the index.
  ExpectAnswer(g.Hint(7), 0, -1, None);
  EXPECT_TRUE(log.Contains("TGame.GetItemForHint(7)"));
}
