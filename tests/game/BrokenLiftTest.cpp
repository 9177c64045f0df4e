#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Numbers.h"
#include "core/ZanLogEngine.h"
#include "game/GameStates.h"
#include "game/MainGame.h"
#include "graphics/ZanSurfaceEngine.h"
#include "support/LayerFileWriter.h"
#include "support/LogCapture.h"
#include "support/SavedPlayer.h"
#include "support/ScenePlayFixture.h"
#include "support/FrameGolden.h"
#include "support/TempDir.h"

namespace {

constexpr const char* WireFile = "s3_3_1_Provoda.xml";

// Wire k (1 .. 24) is "w.png", 10 x 10 red, at (30 k, 200); wire 2 lies on wire 1 at its place,
// wire 3 lies under wire 4, and wire 5 is the picture whose alpha steps from 50 to 51 at
// (30 * 5, 200). Mended wire k is "r.png", 10 x 10 green, at (30 k, 400).
LayerFile Wires(int32_t count = 24) {
  std::vector<LayerChild> wires;
  std::vector<LayerChild> mended;
  for (int32_t k = 1; k <= count; ++k) {
    const int32_t left = k == 2 ? 30 : 30 * k;
    const std::string name = k == 1 ? "1-2" : k == 3 ? "3-4 9" : IntToStr(k);
    wires.push_back(LayerChild(LayerAttributes{{"FileName", k == 5 ? "a50.png" : "w.png"}, {"Left", IntToStr(left)}, {"Top", "200"}, {"Name", name}}));
    mended.push_back(LayerChild(LayerAttributes{{"FileName", "r.png"}, {"Left", IntToStr(30 * k)}, {"Top", "400"}, {"Name", IntToStr(k)}}));
  }
  LayerFile file;
  file.Sets = {NamedLayerSet("Provoda", wires), NamedLayerSet("Other", {LayerChild(LayerAttributes{{"FileName", "w.png"}})}),
               NamedLayerSet("ProvodaComplete", mended)};
  return file;
}

class WiresFixture : public ScenePlayFixture {
public:
  explicit WiresFixture(const LayerFile& file = Wires()) {
    S3_3 = AddScene("s3_3", "<Items><I ItemsID=\"Item_S3_3_Panel\" Picture=\"p4.png\" Enable=\"False\"/>"
                            "<P ItemsID=\"Pict_s3_3_Broken\" Picture=\"p4.png\"/>"
                            "<P ItemsID=\"Item_S3_3_Layer0\" Picture=\"p4.png\" Visible=\"False\"/></Items>"
                            "<Perehods><P ItemsID=\"s3_3-s3_3_1\" SceneID=\"s3_3_1\" StartMiniGame=\"Lift\" Poligon1=\"" +
                                Square(300, 300, 50) + "\"/>"
                                "<P ItemsID=\"s3_3-s3_14\" SceneID=\"s3_3\" Visible=\"False\" Enable=\"False\" Poligon1=\"" +
                                Square(500, 300, 50) + "\"/></Perehods>");
    S3_3_1 = AddScene("s3_3_1", "<Perehods><P ItemsID=\"s3_3_1-s3_3\" SceneID=\"s3_3\" Poligon1=\"" + Square(0, 500, 50) +
                                    "\"/></Perehods>");
    std::vector<PackedEntry> files = {{"p4.png", SolidPng(4, 4, 200, 40, 40)},
                                      {"w.png", SolidPng(10, 10, 200, 0, 0)},
                                      {"r.png", SolidPng(10, 10, 0, 200, 0)},
                                      {"a50.png", WriteRgbPng(2, 1, std::vector<uint8_t>(6, 90), {50, 51})}};
    PlaceLayerFile(file, WireFile, LayerFilePlace::Packed, "", files);
    Repack(files);
    for (const char* effect : {"efs3_3_LiftBroken.xml", "efs3_3_LiftDim1.xml"}) RegisterEffect(effect);
    Interface.AddObject("WGame_BSkip", "", "TZanLabel");
    Interface.AddObject("WMessageWindow", "", "TZanForm");
    Game.Level.HOPictures.emplace_back();  // a hidden-object layer of the episode comes first
    Game.LoadBrokenLift(WireFile, "");
    Game.CurrentScene = S3_3_1;
    Surfaces.CreateSurface("T", 800, 600, "", 0, false, 0);
  }

  // Wire k of the file, 1 .. 24; mended wire k is Wire(k + 24).
  TMiniGamePict& Wire(int32_t k) { return Game.Level.HOPictures.at(static_cast<size_t>(k)); }

  void Click(int32_t x, int32_t y) {
    Pointer = {x, y};
    Game.MouseDownBrokenLift();
  }

  // The red and green bytes of the drawn frame at (x, y).
  std::pair<int, int> At(int32_t x, int32_t y) const {
    const TZanSurface& t = *Surfaces.FindSurface("T");
    const size_t i = static_cast<size_t>((y * t.Width + x) * 3);
    return {t.Pixels[i], t.Pixels[i + 1]};
  }

  void Draw(plat::Tick frame) {
    Surfaces.FillSurfaceByValue("T", 0);
    Shell.Frame = frame;
    Game.DrawBrokenLift("T");
  }

  int32_t S3_3 = -1;
  int32_t S3_3_1 = -1;
};

}  // namespace

TEST(TGame_LoadBrokenLift, AppendsTheWiresThenTheirMendedTwins) {
  LogCapture log;
  WiresFixture f;
  const std::vector<TMiniGamePict>& layers = f.Game.Level.HOPictures;
  ASSERT_EQ(layers.size(), 49u);
  const TMiniGamePict& first = f.Wire(1);
  EXPECT_EQ(first.FileName, "w.png");
  EXPECT_EQ(first.Left, 30);
  EXPECT_EQ(first.Top, 200);
  EXPECT_TRUE(first.Visible);
  EXPECT_FALSE(first.Findable);
  EXPECT_EQ(first.Caption, u"1");
  EXPECT_EQ(first.WireValues, TIntegers{2});
  EXPECT_EQ(f.Wire(3).WireValues, (TIntegers{4, 9}));
  EXPECT_EQ(first.SceneIndex, f.S3_3_1);
  EXPECT_EQ(first.SetKind, 0);
  const TMiniGamePict& mended = f.Wire(25);
  EXPECT_EQ(mended.FileName, "r.png");
  EXPECT_FALSE(mended.Visible);
  EXPECT_EQ(mended.SetKind, 1);
  EXPECT_EQ(mended.Caption, u"1");
  EXPECT_EQ(log.Log().ErrorsCount, 0);
}

TEST(TGame_LoadBrokenLift, BadFilesAreReported) {
  struct Row {
    const char* Name;
    LayerFile File;
    const char* Error;
    size_t Layers;  // appended
  };
  LayerFile badLeft = Wires();
  badLeft.Sets[0].Children[2].Attributes[1].second = "7.5";
  // A wire out of any screen's reach used to load, and the pull's hit test summed past 32 bits.
  LayerFile farLeft = Wires();
  farLeft.Sets[0].Children[2].Attributes[1].second = "2147483000";
  LayerFile farTop = Wires();
  farTop.Sets[0].Children[2].Attributes[2].second = "-1048577";
  LayerFile noName = Wires();
  noName.Sets[0].Children[6].Attributes.pop_back();
  LayerFile lower = Wires();
  lower.Sets[0].Attributes[0].second = "provoda";
  const Row rows[] = {
      {"Left 7.5", badLeft, "TGame.LoadBrokenLift(s3_3_1_Provoda.xml)", 3},
      {"Left 2147483000", farLeft, "TGame.LoadBrokenLift(s3_3_1_Provoda.xml)", 3},
      {"Top -1048577", farTop, "TGame.LoadBrokenLift(s3_3_1_Provoda.xml)", 3},
      {"no Name", noName, "", 48},
      {"provoda", lower, "", 48},
      {"23 wires", Wires(23), "TGame.LoadBrokenLift(s3_3_1_Provoda.xml) - 23 wires and 23 mended wires, 24 of each expected", 46},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    LogCapture log;
    WiresFixture f(row.File);
    EXPECT_EQ(f.Game.Level.HOPictures.size(), 1 + row.Layers);
    if (*row.Error != '\0') {
      EXPECT_TRUE(log.Contains(row.Error));
    } else {
      EXPECT_EQ(log.Log().ErrorsCount, 0);
    }
    if (std::string(row.Name) == "no Name") {
      EXPECT_EQ(f.Wire(7).SceneIndex, 0);  // a wire without a name keeps its starting scene index
      EXPECT_EQ(f.Wire(7).Caption, u"");
    }
  }
  WiresFixture f;
  LogCapture log;
  f.Game.LoadBrokenLift("Missing.xml", "");
  EXPECT_TRUE(log.Contains("TGame.LoadBrokenLift (Missing.xml)  File not found in FileFolder"));
  EXPECT_EQ(f.Game.Level.HOPictures.size(), 49u);
}

// The program's folder is looked at first, whatever the current folder.
TEST(TGame_LoadBrokenLift, AFileBesideTheProgramWinsOverThePackedOne) {
  WiresFixture f;
  std::vector<PackedEntry> unused;
  PlaceLayerFile(Wires(24), WireFile, LayerFilePlace::Loose, f.ExeDir, unused);
  LayerFile shifted = Wires(24);
  shifted.Sets[0].Children[0].Attributes[1].second = "1";
  PlaceLayerFile(shifted, WireFile, LayerFilePlace::Loose, f.ExeDir, unused);
  f.Game.Level.HOPictures.clear();
  f.Game.LoadBrokenLift(WireFile, "");
  ASSERT_EQ(f.Game.Level.HOPictures.size(), 48u);
  EXPECT_EQ(f.Game.Level.HOPictures[0].Left, 1);
}

TEST(TGame_MouseDownBrokenLift, TopWiresComeOffFirst) {
  WiresFixture f;
  TGame& g = f.Game;
  g.StartBrokenLift();
  const plat::Tick now = f.Shell.Frame;
  EXPECT_EQ(g.State, game_state::BrokenLift);
  EXPECT_EQ(g.SkipChargeStart, plat::DueTick(plat::Tick(now)));
  EXPECT_EQ(f.Widget("WGame_BSkip", "Enabled"), "False");
  EXPECT_EQ(f.Widget("WGame_BSkip", "Left"), "676");
  EXPECT_GE(f.Effects.GetEffectListIndexByName("Lift"), 0);
  EXPECT_FALSE(f.Wire(1).Findable);
  EXPECT_TRUE(f.Wire(2).Findable);
  EXPECT_FALSE(f.Wire(3).Findable);

  // A covered wire only counts.
  f.Click(30 * 3 + 5, 205);
  EXPECT_FALSE(f.Wire(3).CrossOutStart.IsSet());
  // Wire 2 lies on top of wire 1; as soon as it rises wire 1 is free.
  f.Click(35, 205);
  EXPECT_EQ(f.Wire(2).CrossOutStart, plat::Tick(now + 500));
  EXPECT_FALSE(f.Wire(1).CrossOutStart.IsSet());
  EXPECT_TRUE(f.Wire(1).Findable);
  f.Click(35, 205);
  EXPECT_EQ(f.Wire(1).CrossOutStart, plat::Tick(now + 500));
  // Alpha 50 lets the click through; 51 takes it.
  f.Click(150, 200);
  EXPECT_FALSE(f.Wire(5).CrossOutStart.IsSet());
  f.Click(151, 200);
  EXPECT_EQ(f.Wire(5).CrossOutStart, plat::Tick(now + 500));
  EXPECT_FALSE(g.LiftSolvedAt.IsSet());
}

TEST(TGame_MouseDownBrokenLift, TheLastWireEndsThePuzzleASecondLater) {
  WiresFixture f;
  TGame& g = f.Game;
  g.StartBrokenLift();
  for (int32_t k = 1; k <= 23; ++k) f.Wire(k).Visible = false;
  g.TopHintShownAt = plat::Tick(5);
  g.TopHintDuration = 100;
  f.Interface.ShowModal("WMessageWindow");
  f.Click(30 * 24 + 5, 205);
  EXPECT_FALSE(f.Wire(24).CrossOutStart.IsSet());
  EXPECT_EQ(g.TopHintShownAt, plat::Tick(5u));
  f.Interface.HideTopModal();
  g.PlaylistTrackStart = plat::Tick(9);
  const plat::Tick now = f.Shell.Frame;
  f.Click(30 * 24 + 5, 205);
  EXPECT_EQ(g.TopHintShownAt, now + -100);
  EXPECT_EQ(g.LiftSolvedAt, plat::Tick(now + 1000));
  EXPECT_TRUE(g.PlaylistPauseSkipped);
  f.Shell.Frame = now + 300;
  f.Click(0, 0);  // one more click puts the end off
  EXPECT_EQ(g.LiftSolvedAt, plat::Tick(now + 1300));
}

// A short file would have the drawing look for mended twins past the table.
TEST(TGame_MouseDownBrokenLift, TwentyThreeWiresNeverEndThePuzzle) {
  WiresFixture f(Wires(23));
  for (int32_t k = 1; k <= 23; ++k) f.Wire(k).Visible = false;
  f.Click(0, 0);
  EXPECT_FALSE(f.Game.LiftSolvedAt.IsSet());
  f.Draw(f.Shell.Frame);
  EXPECT_EQ(f.At(30 * 23 + 5, 405), (std::pair{0, 200}));
}

TEST(TGame_DrawBrokenLift, APulledWireRisesFadesAndItsTwinDrops) {
  WiresFixture f;
  TGame& g = f.Game;
  g.StartBrokenLift();
  const plat::Tick start = f.Shell.Frame;
  f.Click(30 * 6 + 5, 205);
  ASSERT_EQ(f.Wire(6).CrossOutStart, plat::Tick(start + 500));
  struct Row {
    uint32_t Ms;
    int32_t WireTop;  // -1: not drawn
    int Red;
    int32_t MendedTop;  // -1: not on screen
  };
  // 255 - 3 x 25 = 180; the drop at 900 ms is 100 ms x 600 / 500 = 120 px.
  for (const Row row : {Row{0, 200, 200, -1}, Row{250, 175, 141, -1}, Row{500, -1, 0, -1}, Row{501, -1, 0, -1},
                        Row{900, -1, 0, 280}, Row{1001, -1, 0, 400}}) {
    SCOPED_TRACE(row.Ms);
    f.Draw(start + row.Ms);
    EXPECT_NEAR(f.At(185, 205).first, row.WireTop == 200 ? row.Red : 0, 3);
    if (row.WireTop >= 0) {
      EXPECT_NEAR(f.At(185, row.WireTop + 5).first, row.Red, 3);
    }
    if (row.MendedTop >= 0) {
      EXPECT_EQ(f.At(185, row.MendedTop + 5), (std::pair{0, 200}));
    } else {
      EXPECT_EQ(f.At(185, 405), (std::pair{0, 0}));
    }
  }
  EXPECT_FALSE(f.Wire(6).Visible);
  EXPECT_EQ(f.At(35, 205).first, 200);  // the others stay
}

TEST(TGame_TickBrokenLift, TheEndTakesTheGameBackToS3_3AndTheLiftOnTo13) {
  WiresFixture f;
  TGame& g = f.Game;
  g.StartBrokenLift();
  f.Effects.AddEffectToList("efs3_3_LiftBroken.xml", "Game1_s3_3", "efs3_3_LiftBroken.xml", f.Shell.Frame, 0, 0);
  f.Effects.AddEffectToList("efs3_3_LiftDim1.xml", "Game1_s3_3", "efs3_3_LiftDim1.xml", f.Shell.Frame, 0, 0);
  const plat::Tick now = f.Shell.Frame + 10;
  g.LiftSolvedAt = plat::Tick(now);  // as the Skip button leaves it
  g.TickBrokenLift(now);
  EXPECT_EQ(g.State, game_state::BrokenLift);
  f.Shell.Frame = now + 1;
  g.TickBrokenLift(now + 1);
  EXPECT_EQ(g.State, game_state::GamePlay);
  EXPECT_FALSE(g.LiftSolvedAt.IsSet());
  EXPECT_FALSE(g.SceneChangeAt.IsSet());
  EXPECT_EQ(g.LiftMoveStart, plat::Tick(now + 1));
  EXPECT_EQ(g.LiftMoveEnd, plat::Tick(now + 2001));
  EXPECT_EQ(g.LiftStartLayer, 10);
  EXPECT_EQ(g.LiftTargetLayer, 13);
  EXPECT_TRUE(f.Effects.GetEffectsInList("Game1_s3_3").empty());
  const TLevelItem& way = f.Entry(f.S3_3, "s3_3-s3_3_1");
  EXPECT_EQ(way.Visible + way.Enable, 0);
  EXPECT_EQ(f.Entry(f.S3_3, "Pict_s3_3_Broken").Visible, 0);
  EXPECT_EQ(f.Entry(f.S3_3, "Item_S3_3_Panel").Enable, 1);
  EXPECT_EQ(f.Entry(f.S3_3, "s3_3-s3_14").Visible, 1);
  EXPECT_TRUE(f.Wire(1).Visible);  // the wires stay as they were
  // The ride: from 10 after a second, 13 and open doors after two.
  g.CurrentLayer = 10;
  g.TickGame(now + 1501);  // half way: 11.5 rounds to the even 12
  EXPECT_EQ(g.CurrentLayer, 12);
  g.TickGame(now + 2002);
  EXPECT_EQ(g.CurrentLayer, 13);
  EXPECT_FALSE(g.LiftMoveEnd.IsSet());
}

// The way back due under a message was refused and thrown away: play went on over the wires'
// scene with the lift never mended. It waits for the message to close.
TEST(TGame_TickBrokenLift, TheWayBackWaitsForAMessageToClose) {
  WiresFixture f;
  TGame& g = f.Game;
  g.StartBrokenLift();
  const plat::Tick now = f.Shell.Frame + 10;
  g.LiftSolvedAt = plat::Tick(now);
  f.Interface.ShowModal("WMessageWindow");
  f.Shell.Frame = now + 1;
  g.TickBrokenLift(now + 1);
  EXPECT_EQ(g.State, game_state::BrokenLift);
  EXPECT_TRUE(g.LiftSolvedAt.IsSet());
  f.Interface.HideModal("WMessageWindow");
  f.Shell.Frame = now + 2;
  g.TickBrokenLift(now + 2);
  EXPECT_EQ(g.State, game_state::GamePlay);
  EXPECT_EQ(g.CurrentScene, f.S3_3);
  EXPECT_EQ(g.LiftTargetLayer, 13);
}

// The way back to s3_3 saved on arrival while the lift was still broken: Continue found the
// panel dead, the way on closed and the wires to pull all over again.
TEST(TGame_TickBrokenLift, TheArrivalBackInS3_3SavesTheLiftMended) {
  SavedPlayer player;
  WiresFixture f;
  player.Attach(f, 3);
  TGame& g = f.Game;
  g.ScenesVisit.push_back(f.S3_3_1);
  g.LiftTargetLayer = g.CurrentLayer = 10;
  // What the ride from 0 that broke down kept of the views of its floor.
  g.LiftViewsLeft = {{"Item_S3_3_Layer0", 1}};
  g.StartBrokenLift();
  const plat::Tick now = f.Shell.Frame + 10;
  g.LiftSolvedAt = plat::Tick(now);
  f.Shell.Frame = now + 1;
  g.TickBrokenLift(now + 1);
  ASSERT_EQ(f.Shell.SavePlayerCalls.size(), 1u);  // the arrival's, the only one

  WiresFixture next;
  player.Continue(next, 3);
  EXPECT_EQ(next.Game.CurrentScene, next.S3_3);
  const TLevelItem& way = next.Entry(next.S3_3, "s3_3-s3_3_1");
  EXPECT_EQ(way.Visible + way.Enable, 0);
  EXPECT_EQ(next.Entry(next.S3_3, "Pict_s3_3_Broken").Visible, 0);
  EXPECT_EQ(next.Entry(next.S3_3, "Item_S3_3_Panel").Enable, 1);
  const TLevelItem& onward = next.Entry(next.S3_3, "s3_3-s3_14");
  EXPECT_EQ(onward.Visible + onward.Enable, 2);
  // The ride on to 13 had not ended: it is offered again from 10, with the views of 10.
  EXPECT_EQ(next.Game.CurrentLayer, 10);
  EXPECT_EQ(next.Entry(next.S3_3, "Item_S3_3_Layer0").Visible, 0);
}

// The wires as the puzzle starts, then with wire 6 pulled 900 ms ago (its mended twin dropping
// in) and wire 10 pulled 250 ms ago (rising as it fades).
TEST(TGame_DrawBrokenLift, GoldenFramesAtTheStartAndWithTwoWiresPulled) {
  WiresFixture f;
  f.Game.StartBrokenLift();
  const plat::Tick start = f.Shell.Frame;
  TempDir out;
  f.Draw(start);
  ExpectSurfaceGolden(f.Surfaces, "T", "wires_start.png", out);
  f.Click(30 * 6 + 5, 205);
  f.Draw(start + 501);  // wire 6 comes off, its twin starts to drop
  f.Shell.Frame = start + 650;
  f.Click(30 * 10 + 5, 205);
  f.Draw(start + 900);
  ExpectSurfaceGolden(f.Surfaces, "T", "wires_pulled.png", out);
}
