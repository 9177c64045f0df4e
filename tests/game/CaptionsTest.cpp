#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/ZanLogEngine.h"
#include "effects/ZanEffectLists.h"
#include "effects/ZanFXParticles.h"
#include "effects/ZanFXPath.h"
#include "game/GameStates.h"
#include "game/MainGame.h"
#include "game/minigames/MiniGameHelpers.h"
#include "graphics/ZanInterfaceMethods.h"
#include "interface/ZanEffectLabel.h"
#include "interface/ZanForm.h"
#include "interface/ZanInterfaceEngine.h"
#include "support/CaptionFixture.h"
#include "support/LogCapture.h"

namespace {

// Just before the tick wraps, so fades and slides cross 2^32.
constexpr plat::Tick CaptionStart{4294967100u};

struct Captions : CaptionFixture {
  Captions() { Shell.Frame = CaptionStart; }
  TZanEffectLabel& Label(const std::string& name) {
    return *dynamic_cast<TZanEffectLabel*>(Interface.GetObjectByName(name));
  }
};

std::string Repeat(const std::string& piece, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += piece;
  return text;
}

}  // namespace

TEST(TGame_ShowCaption, EachStyleFillsAndPlacesItsLabel) {
  struct Row {
    uint8_t Style;
    int32_t X, Y;
    const char* Picture;
    const char* Label;
    const char* Shown;
    const char* Layout;
    int32_t Left, Top, Height, ShiftLeft, ShiftTop;
  };
  // Width 200 throughout, which is also the box of these short texts.
  const Row rows[] = {
      {0, 0, 0, "", "WGame_Dialog1", "HintWindow.png", "tlTop", 300, 0, 100, 0, 15},  // centred at the top
      {0, 200, 299, "", "WGame_Dialog1", "HintWindow.png", "tlTop", 100, 299, 100, 0, 15},
      {0, 200, 300, "", "WGame_Dialog1", "TalkBubbleLeft.png", "tlTop", 100, 300, 100, 0, 15},
      {0, 200, 301, "", "WGame_Dialog1", "TalkBubbleLeft.png", "tlCenter", 100, 301, 85, 20, 0},
      {0, 399, 400, "", "WGame_Dialog1", "TalkBubbleLeft.png", "tlCenter", 299, 400, 85, 20, 0},
      {0, 400, 400, "", "WGame_Dialog1", "TalkBubbleRight.png", "tlCenter", 300, 400, 85, 45, 2},
      {0, 200, 100, "p16.png", "WGame_Dialog1", "p16.png", "tlCenter", 100, 100, 85, 20, 0},
      {2, 500, 50, "p16.png", "WDialog_LDialog1", "HintWindow.png", "tlTop", 400, 50, 200, 0, 15},
      {3, 500, 50, "", "WDialog_LDialog1", "HintWindow.png", "tlTop", 400, 50, 100, 0, 15},
      {4, 500, 50, "", "WGame_Dialog2", "HintWindow.png", "tlTop", 400, 50, 100, 0, 15},
      {5, 500, 50, "", "WNotebook_Dialog1", "HintWindow.png", "tlTop", 400, 50, 100, 0, 15},
      {6, 500, 50, "", "WDialog_LDialog1", "", "tlCenter", 400, 550, 50, 0, 0},
      {7, 500, 50, "", "WDialog_LDialog1", "HintWindow.png", "tlTop", 400, 50, 200, 0, 15},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.Style) + " at " + std::to_string(row.X) + "," + std::to_string(row.Y));
    Captions f;
    TGame& g = f.Game;
    g.CaptionPictureFades = 1;
    g.HintBubbleEnd = plat::Tick(77);
    g.ShowCaption("Mind the step", row.X, row.Y, 4000, row.Style, 200, false, row.Picture);
    EXPECT_EQ(f.Widget(row.Label, "Picture"), row.Shown);
    EXPECT_EQ(f.Widget(row.Label, "MouseOverPicture"), row.Shown);
    EXPECT_EQ(f.Widget(row.Label, "MouseDownPicture"), row.Shown);
    EXPECT_EQ(f.Widget(row.Label, "Layout"), row.Layout);
    EXPECT_EQ(f.Widget(row.Label, "Left"), std::to_string(row.Left));
    EXPECT_EQ(f.Widget(row.Label, "Top"), std::to_string(row.Top));
    EXPECT_EQ(f.Widget(row.Label, "Height"), std::to_string(row.Height));
    EXPECT_EQ(f.Widget(row.Label, "TextShiftLeft"), std::to_string(row.ShiftLeft));
    EXPECT_EQ(f.Widget(row.Label, "TextShiftTop"), std::to_string(row.ShiftTop));
    EXPECT_EQ(f.Widget(row.Label, "Caption"), "{Center}Mind the step{/Center}");
    EXPECT_EQ(f.Widget(row.Label, "Visible"), "True");
    EXPECT_EQ(f.Widget(row.Label, "Alpha"), "0");  // the fade raises it
    EXPECT_EQ(f.Widget(row.Label, "PictureAlpha"), "0");
    EXPECT_EQ(f.Widget(row.Label, "FontName"),
              row.Style == 2 || row.Style == 6 || row.Style == 7 ? "ZanBookAntiqua23" : "TimesNewRoman");
    EXPECT_EQ(g.CaptionLabel, f.Interface.GetObjectIndexByName(row.Label));
    EXPECT_EQ(g.CaptionShownAt, plat::DueTick(plat::Tick(CaptionStart)));
    EXPECT_FALSE(g.HintBubbleEnd.IsSet());
    EXPECT_FALSE(g.TopHintShownAt.IsSet());  // not timed
  }
}

TEST(TGame_ShowCaption, TheTopCaptionCountsItsLinesInTheDecodedText) {
  struct Row {
    std::string Text;
    int32_t Box, Top;
  };
  // 8 pixels a character: 1504 pixels make three lines; 90 Cyrillic letters are 720 pixels,
  // not the 1440 their UTF-8 bytes would give.
  const Row rows[] = {{"Go", 20, 10}, {Repeat("x", 188), 60, -10}, {Repeat("И", 90), 40, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Text.size());
    Captions f;
    TGame& g = f.Game;
    f.Interface.SetObjectProperty("WGame_TFTopHint", "Top", "-44");
    g.ShowCaption(row.Text, 120, 80, 3000, 1, 350, true, "");
    EXPECT_EQ(f.Widget("WGame_Dialog1Top", "Caption"), "{Center}" + row.Text + "{/Center}");
    EXPECT_EQ(f.Widget("WGame_Dialog1Top", "Picture"), "");
    EXPECT_EQ(f.Widget("WGame_Dialog1Top", "Left"), "30");
    EXPECT_EQ(f.Widget("WGame_Dialog1Top", "Top"), std::to_string(row.Top));
    EXPECT_EQ(f.Widget("WGame_Dialog1Top", "Height"), "25");
    EXPECT_EQ(f.Widget("WGame_Dialog1Top", "Width"), "720");
    EXPECT_EQ(f.Widget("WGame_Dialog1Top", "Alpha"), "255");
    EXPECT_EQ(f.Widget("WGame_Dialog1Top", "Visible"), "True");
    EXPECT_EQ(f.Widget("WGame_Figure1", "Height"), std::to_string(row.Box));
    EXPECT_EQ(f.Widget("WGame_TFTopHint", "Top"), "0");
    EXPECT_EQ(f.Widget("WGame_TFTopHint", "Visible"), "True");
    EXPECT_EQ(f.Widget("WGame_LTopHint", "Visible"), "True");
    EXPECT_EQ(g.CaptionLabel, 0);  // the fade leaves the top caption alone
    EXPECT_EQ(g.TopHintShownAt, plat::Tick(CaptionStart));
    EXPECT_EQ(g.TopHintSlideStart, plat::Tick(CaptionStart));
    EXPECT_EQ(g.TopHintDuration, 3000);
  }
}

TEST(TGame_ShowCaption, TheHintWindowUnknownStylesAndEmptyTextsTime) {
  Captions f;
  TGame& g = f.Game;
  g.ShowCaption("", 300, 200, 3000, 1, 350, true, "");  // an empty text changes nothing
  EXPECT_FALSE(g.TopHintShownAt.IsSet());
  EXPECT_EQ(f.Widget("WGame_Dialog1Top", "Visible"), "False");

  g.ShowCaption("Not here", 300, 200, 3000, 42, 350, true, "");  // only the timed part
  EXPECT_EQ(g.TopHintShownAt, plat::Tick(CaptionStart));
  EXPECT_EQ(g.TopHintDuration, 3000);
  for (const char* label : CaptionFixture::Labels) EXPECT_EQ(f.Widget(label, "Visible"), "False") << label;

  // The hint window hides a running top caption, whose words end there: the times are its own.
  f.Shell.Frame = CaptionStart + 1000;
  f.Interface.SetObjectProperty("WGame_TFTopHint", "Visible", "True");
  g.ShowCaption("Look", 300, 200, 9000, 110, 240, true, "");
  EXPECT_EQ(g.TopHintShownAt, plat::Tick(CaptionStart + 1000));
  EXPECT_EQ(g.TopHintSlideStart, plat::Tick(CaptionStart + 1000));
  EXPECT_EQ(g.TopHintDuration, 9000);
  EXPECT_EQ(f.Widget("WGame_Dialog1", "Picture"), "HintWindow.png");
  EXPECT_EQ(f.Widget("WGame_Dialog1", "Left"), "180");
  EXPECT_EQ(f.Widget("WGame_Dialog1", "Top"), "200");
  EXPECT_EQ(f.Widget("WGame_Dialog1", "Alpha"), "255");
  EXPECT_EQ(f.Widget("WGame_Dialog1", "Visible"), "True");
  EXPECT_EQ(f.Widget("WGame_TFTopHint", "Visible"), "False");
  // It takes the caption label's place and fades out after its time, shown whole from the start.
  EXPECT_EQ(g.CaptionLabel, f.Interface.GetObjectIndexByName("WGame_Dialog1"));
  EXPECT_FALSE(g.CaptionShownAt.IsSet());
  EXPECT_EQ(g.HintBubbleEnd, plat::DueTick(CaptionStart + 10000));
}

TEST(TGame_TickCaption, TheStripSlidesInAndBackUp) {
  struct Row {
    uint32_t Ms;
    int32_t Top;
    bool Shown;
  };
  // Shown for 3000 ms: in over the first 500, out over the last 500.
  const Row rows[] = {{0, -44, true},    {250, -22, true},  {500, 0, true},     {2499, 0, true},
                      {2750, -22, true}, {2999, -44, true}, {3000, -44, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Ms);
    Captions f;
    TGame& g = f.Game;
    g.CurrentScene = -1;  // no scene: its hints are skipped
    g.ShowCaption("Top", 0, 0, 3000, 1, 350, true, "");
    if (!row.Shown) f.Interface.SetObjectProperty("WGame_TFTopHint", "Top", "-44");
    g.TickCaption(CaptionStart + row.Ms);
    EXPECT_EQ(f.Widget("WGame_TFTopHint", "Top"), std::to_string(row.Top));
    EXPECT_EQ(f.Widget("WGame_TFTopHint", "Visible"), row.Shown ? "True" : "False");
    EXPECT_EQ(f.Widget("WGame_LTopHint", "Visible"), row.Shown ? "True" : "False");
    EXPECT_EQ(g.TopHintShownAt, (row.Shown ? plat::DueTick(CaptionStart) : plat::DueTick()));
    EXPECT_EQ(g.TopHintSlideStart, (row.Shown ? plat::DueTick(CaptionStart) : plat::DueTick()));
  }
}

// A top caption shown while another ran kept the other's showing time: the courtyard's well,
// clicked within a second of the door (whose click also hurried the door's caption out), stayed
// under 2 s of its 3.7.
TEST(TGame_TickCaption, ANewTopCaptionStaysItsWholeTimeFromItsShowing) {
  for (const bool hurried : {false, true}) {
    SCOPED_TRACE(hurried ? "the click hurried the first out" : "the first still running");
    Captions f;
    TGame& g = f.Game;
    g.CurrentScene = -1;
    g.ShowCaption("Door", 0, 0, 5000, 1, 350, true, "");
    const plat::Tick second = CaptionStart + 800;
    g.TickCaption(second);
    if (hurried) g.TopHintShownAt = second + (500 - 5000);  // as a click on the scene does
    f.Shell.Frame = second;
    g.ShowCaption("Well", 0, 0, 3700, 1, 350, true, "");
    for (const uint32_t ms : {0u, 1000u, 3199u}) {
      SCOPED_TRACE(ms);
      g.TickCaption(second + ms);
      EXPECT_EQ(f.Widget("WGame_TFTopHint", "Visible"), "True");
      EXPECT_EQ(f.Widget("WGame_TFTopHint", "Top"), "0") << "down, not sliding in again";
    }
    g.TickCaption(second + 3450);
    EXPECT_EQ(f.Widget("WGame_TFTopHint", "Top"), "-22") << "half way out over its last 500 ms";
    g.TickCaption(second + 3700);
    EXPECT_EQ(f.Widget("WGame_TFTopHint", "Visible"), "False");
  }
}

TEST(TGame_TickCaption, TimedHintsFireOnceEachInTheirOwnFrame) {
  Captions f;
  TGame& g = f.Game;
  const int32_t s = f.AddScene("h1", "<Hints>"
                                     "<Hint ItemsID=\"Hint_A\" HintTime=\"1000\" HintTimeDur=\"2000\" HintWidth=\"200\" "
                                     "PicturePos=\"100,350\" CaptionID=\"RSTest:Hint\"/>"
                                     "<Hint ItemsID=\"Hint_B\" HintTime=\"2000\" HintTimeDur=\"1500\" HintWidth=\"200\" "
                                     "PicturePos=\"300,100\" HintFormat=\"4\" CaptionID=\"RSTest:Lamp\"/></Hints>");
  g.CurrentScene = s;
  g.SceneEnterTime = plat::Tick(CaptionStart);
  f.Shell.Frame = CaptionStart + 1000;
  g.TickCaption(CaptionStart + 1000);  // not yet: the time must lie before now
  EXPECT_EQ(f.Widget("WGame_Dialog1", "Visible"), "False");

  f.Shell.Frame = CaptionStart + 1001;
  g.TickCaption(CaptionStart + 1001);
  EXPECT_EQ(f.Widget("WGame_Dialog1", "Caption"), "{Center}Look under the rug{/Center}");
  EXPECT_EQ(f.Widget("WGame_Dialog1", "Picture"), "TalkBubbleLeft.png");  // at X 275, Y 350: a bubble
  EXPECT_EQ(f.Entry(s, "Hint_A").HintTime, 0);
  EXPECT_EQ(g.HintBubbleEnd, plat::DueTick(plat::Tick(CaptionStart + 1001 + 2000)));
  EXPECT_EQ(g.CaptionPictureFades, 1);
  EXPECT_FALSE(g.TopHintShownAt.IsSet());
  EXPECT_EQ(f.Entry(s, "Hint_B").HintTime, 2000);

  f.Interface.SetObjectProperty("WGame_Dialog1", "Caption", "");
  f.Shell.Frame = CaptionStart + 2001;
  g.TickCaption(CaptionStart + 2001);
  EXPECT_EQ(f.Widget("WGame_Dialog1", "Caption"), "");  // the first fired once only
  EXPECT_EQ(f.Widget("WGame_Dialog2", "Caption"), "{Center}An old lamp{/Center}");
  EXPECT_EQ(f.Widget("WGame_Dialog2", "Left"), "375");
  EXPECT_EQ(g.HintBubbleEnd, plat::DueTick(plat::Tick(CaptionStart + 2001 + 1500)));
  EXPECT_EQ(f.Entry(s, "Hint_B").HintTime, 0);
}

// The top caption and the hint window stamp no showing time, yet a timed hint of theirs set the
// bubble's end from that missing stamp as if from the tick 0: on a clock past 24 days the end
// lay weeks ahead, and the talk-bubble step of a click swallowed clicks until then. The hint
// window's end is its own time.
TEST(TGame_TickCaption, AHintInAStyleWithoutAShowingTimeKeepsTheBubblesEnd) {
  struct Row {
    uint8_t Style;
    plat::DueTick EndBefore;
    plat::DueTick EndAfter;
  };
  const plat::Tick fired = CaptionStart + 1001;
  const Row rows[] = {
      {1, {}, {}}, {110, {}, fired + 2000}, {1, fired + 700, fired + 700}, {110, fired + -5, fired + 2000}};
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.Style) + (row.EndBefore.IsSet() ? " after a bubble" : ""));
    Captions f;
    TGame& g = f.Game;
    const int32_t s = f.AddScene("h1",
                                 "<Hints><Hint ItemsID=\"Hint_A\" HintTime=\"1000\" HintTimeDur=\"2000\" "
                                 "HintWidth=\"200\" PicturePos=\"100,350\" HintFormat=\"" +
                                     std::to_string(row.Style) + "\" CaptionID=\"RSTest:Hint\"/></Hints>");
    g.CurrentScene = s;
    g.SceneEnterTime = plat::Tick(CaptionStart);
    g.HintBubbleEnd = row.EndBefore;
    f.Shell.Frame = fired;
    g.TickCaption(fired);
    ASSERT_EQ(f.Entry(s, "Hint_A").HintTime, 0);
    EXPECT_FALSE(g.CaptionShownAt.IsSet());
    EXPECT_EQ(g.HintBubbleEnd, row.EndAfter);
  }
}

TEST(TGame_TickCaptions, TheLabelFadesInAndOutOver300Ms) {
  struct Row {
    uint32_t Ms;
    int In, Out;
  };
  const Row rows[] = {{0, 0, 255}, {150, 128, 128}, {300, 255, 0}, {301, 255, 0}};
  for (const bool picture : {false, true}) {
    for (const Row& row : rows) {
      SCOPED_TRACE(std::to_string(row.Ms) + (picture ? " with picture" : ""));
      Captions f;
      TGame& g = f.Game;
      TZanEffectLabel& label = f.Label("WGame_Dialog2");
      g.CaptionPictureFades = picture ? 1 : 0;
      g.ShowCaption("Hello", 300, 100, 1000, 4, 200, false, "");
      label.SetPictureAlpha(99);
      label.SetVisible(false);
      g.TickCaptions(CaptionStart + row.Ms);
      EXPECT_EQ(label.Alpha(), row.In);
      EXPECT_EQ(label.PictureAlpha(), picture ? row.In : 99);
      EXPECT_EQ(label.Visible(), row.Ms != 301);  // a finished fade-in only sets the alpha
      EXPECT_EQ(g.CaptionShownAt, row.Ms == 301 ? plat::DueTick() : plat::DueTick(plat::Tick(CaptionStart)));

      g.CaptionShownAt.Clear();
      g.HintBubbleEnd = plat::Tick(CaptionStart);
      label.SetPictureAlpha(99);
      g.TickCaptions(CaptionStart + row.Ms);
      if (row.Ms == 0) {  // a fade-out waits until its time has passed
        EXPECT_EQ(label.Alpha(), row.In);
        EXPECT_EQ(g.HintBubbleEnd, plat::DueTick(plat::Tick(CaptionStart)));
        continue;
      }
      EXPECT_EQ(label.Alpha(), row.Out);
      EXPECT_EQ(label.PictureAlpha(), picture ? row.Out : 99);
      EXPECT_EQ(label.Visible(), row.Ms != 301);
      EXPECT_EQ(g.HintBubbleEnd, row.Ms == 301 ? plat::DueTick() : plat::DueTick(plat::Tick(CaptionStart)));
    }
  }
}

// A caption shown on tick 0 read as "none" and never faded in, and a bubble whose time ended on
// tick 0 never faded out and stayed on the screen.
TEST(TGame_TickCaptions, FadesStampedOnTickZeroOrTheLastTickRunLikeAnyOther) {
  for (const plat::Tick on : {plat::Tick(0u), plat::Tick(0xFFFFFFFFu), plat::Tick(0x20u)}) {
    SCOPED_TRACE(on.Ms());
    {
      SCOPED_TRACE("a caption shown on that tick fades in");
      Captions f;
      TGame& g = f.Game;
      TZanEffectLabel& label = f.Label("WGame_Dialog2");
      f.Shell.Frame = on;
      g.ShowCaption("Hello", 300, 100, 1000, 4, 200, false, "");
      g.TickCaptions(on + 150);
      EXPECT_EQ(label.Alpha(), 128);
      g.TickCaptions(on + 301);
      EXPECT_EQ(label.Alpha(), 255);
      EXPECT_TRUE(label.Visible());
    }
    {
      SCOPED_TRACE("a bubble whose time ends on that tick fades out");
      Captions f;
      TGame& g = f.Game;
      const int32_t s = f.AddScene("h1", "<Hints><Hint ItemsID=\"Hint_A\" HintTime=\"1\" HintTimeDur=\"2000\" "
                                         "HintWidth=\"200\" PicturePos=\"100,350\" CaptionID=\"RSTest:Hint\"/></Hints>");
      g.CurrentScene = s;
      TZanEffectLabel& label = f.Label("WGame_Dialog1");
      const plat::Tick shown = on + -2000;
      g.SceneEnterTime = shown + -2;
      f.Shell.Frame = shown;
      g.TickCaption(shown);
      ASSERT_TRUE(label.Visible());
      g.TickCaptions(shown + 301);
      ASSERT_EQ(label.Alpha(), 255);
      g.TickCaptions(on);  // its time is not over before the tick itself has passed
      EXPECT_EQ(label.Alpha(), 255);
      g.TickCaptions(on + 150);
      EXPECT_EQ(label.Alpha(), 128);
      g.TickCaptions(on + 301);
      EXPECT_FALSE(label.Visible());
    }
  }
}

TEST(TGame_TickCaptions, NothingFadesWithoutALabel) {
  Captions f;
  TGame& g = f.Game;
  TZanEffectLabel& label = f.Label("WGame_Dialog1");
  g.CaptionLabel = 0;  // index 0 is never a caption label
  g.CaptionShownAt = plat::Tick(CaptionStart);
  g.HintBubbleEnd = plat::Tick(CaptionStart);
  label.SetAlpha(40);
  g.TickCaptions(CaptionStart + 200);
  EXPECT_EQ(label.Alpha(), 40);
  EXPECT_EQ(g.CaptionShownAt, plat::DueTick(plat::Tick(CaptionStart)));
  g.CaptionLabel = f.Interface.GetObjectIndexByName("WGame_LTopHint");  // not an effect label
  g.TickCaptions(CaptionStart + 400);
  EXPECT_EQ(g.HintBubbleEnd, plat::DueTick(plat::Tick(CaptionStart)));
}

namespace {

// Two older entries in slots 0 and 1, then the two members of a quest group just collected.
struct QuestGroup : Captions {
  QuestGroup() {
    RegisterEffect("efPokaz_QuestQuery.xml");
    RegisterTrailEffect("efQuestQueryToPanel.xml");
    scene = AddScene("q", "<Items><I ItemsID=\"Item_A\" PictureOnPanel=\"p16.png\"/><I ItemsID=\"Item_B\" "
                          "PictureOnPanel=\"p16.png\"/><I ItemsID=\"Item_Q1\" Group=\"Item_Q\" "
                          "PictureOnPanel=\"p16.png\"/><I ItemsID=\"Item_Q2\" Group=\"Item_Q\" "
                          "PictureOnPanel=\"p7x5.png\"/></Items>");
    Game.CurrentScene = scene;
    int32_t slot = 0;
    for (const char* id : {"Item_A", "Item_B", "Item_Q1", "Item_Q2"}) {
      TLevelItem& e = Entry(scene, id);
      e.Slot = slot++;
      e.PanelPictureSize = {16, 10};
      e.FlightTo = {150 + 64 * e.Slot, 570};
      Game.Player.Items.push_back(&e);
    }
    Pointer = {412, 233};
  }
  std::vector<std::string> Effects2() const { return Effects.GetEffectsInList("Game2_q"); }
  int32_t scene = 0;
};

// The pieces, ending and mode the path script gives.
void ExpectSamePath(const TZanPiecewiseFunc& path, const std::string& script) {
  TZanPiecewiseFunc expected;
  expected.SetScript(script);
  ASSERT_EQ(path.Pieces.size(), expected.Pieces.size());
  ASSERT_FALSE(expected.Pieces.empty());
  for (size_t i = 0; i < path.Pieces.size(); ++i) {
    EXPECT_EQ(path.Pieces[i].Kind, expected.Pieces[i].Kind);
    EXPECT_EQ(path.Pieces[i].Duration, expected.Pieces[i].Duration);
    EXPECT_EQ(path.Pieces[i].P, expected.Pieces[i].P);
  }
  EXPECT_EQ(path.EndMode, expected.EndMode);
  EXPECT_EQ(path.Ending.X, expected.Ending.X);
  EXPECT_EQ(path.Ending.Y, expected.Ending.Y);
}

}  // namespace

TEST(TGame_CheckAddItemsCount, TheMembersFlyAlongATrailAndTheMessageWaits) {
  QuestGroup f;
  TGame& g = f.Game;
  g.CheckAddItemsCount("RSTest", "Lamp", 2);

  ASSERT_EQ(g.DelayedCaptions.size(), 1u);
  const TDelayedCaption& message = g.DelayedCaptions[0];
  EXPECT_EQ(message.DueAt, plat::Tick(CaptionStart + 2000));
  EXPECT_EQ(message.Text, u"An old lamp");
  EXPECT_EQ(message.Kind, 10);
  EXPECT_EQ(message.Duration, 70 * 11 + 1000);
  EXPECT_EQ(message.X, 240);
  EXPECT_EQ(message.Y, 390);
  EXPECT_EQ(message.Width, 350);
  EXPECT_EQ(g.PanelKeepOpenUntil, plat::Tick(CaptionStart + 70 * 11 + 1000 + 2500));

  const std::string now = std::to_string(CaptionStart.Ms());
  EXPECT_EQ(f.Effects2(), (std::vector<std::string>{"efPokaz_QuestQuery.xml_" + now, "efQuestQueryToPanel.xml_" + now + "_0",
                                                    "efQuestQueryToPanel.xml_" + now + "_1"}));
  const TZanParticleEffect* pokaz = f.Effects.GetEffectFromList("efPokaz_QuestQuery.xml_" + now, "Game2_q");
  EXPECT_EQ(pokaz->X, 412);
  EXPECT_EQ(pokaz->Y, 233);
  // Newest first: number 0 is Item_Q2 in slot 3, number 1 Item_Q1 in slot 2.
  const char* members[] = {"Item_Q2", "Item_Q1"};
  for (int number = 0; number < 2; ++number) {
    SCOPED_TRACE(members[number]);
    const TLevelItem& m = f.Entry(f.scene, members[number]);
    EXPECT_EQ(m.FlightStart, plat::Tick(CaptionStart));
    EXPECT_EQ(m.FlightEnd, plat::Tick(CaptionStart + 2000));
    EXPECT_EQ(m.PanelEffect, "efQuestQueryToPanel.xml_" + now + "_" + std::to_string(number));
    EXPECT_EQ(m.PanelEffectList, "Game2_q");
    EXPECT_EQ(m.OnPanel, 0);
    EXPECT_EQ(m.FlyingToSlot, 1);
    EXPECT_EQ(m.QuestCaption1, "RSTest");
    EXPECT_EQ(m.QuestCaption2, "Lamp");
    const TZanParticleEffect* trail = f.Effects.GetEffectFromList(m.PanelEffect, "Game2_q");
    ASSERT_NE(trail, nullptr);
    const auto* path = dynamic_cast<const TZanPiecewiseFunc*>(trail->GetFunction(trail->IndexOfFunction("FPath")));
    ASSERT_NE(path, nullptr);
    const std::string to = std::to_string(m.FlightTo.X + 8 + 15) + ",590";  // the slot's middle
    ExpectSamePath(*path, "Path (412,233) ..\"1\" (412,233) ..\"1\" (" + to + "); Ending Stop (" + to + ");");
  }
  EXPECT_EQ(f.Entry(f.scene, "Item_A").FlightEnd, plat::Tick());  // the window did not move
}

TEST(TGame_CheckAddItemsCount, WithoutTextScrolledOffAndTooManyMembers) {
  QuestGroup f;
  TGame& g = f.Game;
  g.PanelFirstSlot = 3;  // Item_Q1 in slot 2 is scrolled off to the left
  LogCapture log;
  g.CheckAddItemsCount("RSTest", "NoSuchKey", 9);  // more members than the inventory holds
  EXPECT_TRUE(g.DelayedCaptions.empty());
  EXPECT_EQ(g.PanelKeepOpenUntil, plat::Tick(CaptionStart + 2500));
  for (const char* id : {"Item_A", "Item_B", "Item_Q1"}) {
    SCOPED_TRACE(id);
    const TLevelItem& e = f.Entry(f.scene, id);
    EXPECT_EQ(e.FlightEnd, e.FlightStart);  // lands at once, no trail
    EXPECT_EQ(e.FlyingToSlot, 1);
    EXPECT_EQ(f.Effects.GetEffectFromList(e.PanelEffect, "Game2_q"), nullptr);
  }
  EXPECT_NE(f.Effects.GetEffectFromList(f.Entry(f.scene, "Item_Q2").PanelEffect, "Game2_q"), nullptr);
  EXPECT_EQ(log.Log().ErrorsCount, 0);
}

TEST(TGame_CheckAddItemsCount, ANewSlotRightOfTheWindowScrollsItAndTheVictorPlace) {
  QuestGroup f;
  TGame& g = f.Game;
  g.VictorDead = 1;
  f.Entry(f.scene, "Item_Q2").Slot = 12;
  g.CheckAddItemsCount("RSTest", "Lamp", 1);
  EXPECT_EQ(g.PanelFirstSlot, 5);
  for (const char* id : {"Item_A", "Item_B", "Item_Q1"}) {  // the older entries slide with the window
    SCOPED_TRACE(id);
    EXPECT_EQ(f.Entry(f.scene, id).FlightStart, plat::Tick(CaptionStart));
    EXPECT_EQ(f.Entry(f.scene, id).FlightEnd, plat::Tick(CaptionStart + 300));
  }
  EXPECT_EQ(f.Entry(f.scene, "Item_Q2").FlightEnd, plat::Tick(CaptionStart + 2000));
  ASSERT_EQ(g.DelayedCaptions.size(), 1u);
  EXPECT_EQ(g.DelayedCaptions[0].X, 525);
  EXPECT_EQ(g.DelayedCaptions[0].Y, 385);
}

TEST(TGame_CheckAddItemsCount, AMissingTrailIsLoggedAndTheRestGoesOn) {
  QuestGroup f;
  TGame& g = f.Game;
  f.Effects.DeleteEffect("efQuestQueryToPanel.xml");
  LogCapture log;
  g.CheckAddItemsCount("RSTest", "Lamp", 2);
  EXPECT_EQ(log.Log().ErrorsCount, 2);
  EXPECT_TRUE(log.Contains("TGame.CheckAddItemsCount"));
  EXPECT_EQ(f.Entry(f.scene, "Item_Q1").FlyingToSlot, 1);  // the second member was still handled
  EXPECT_EQ(g.DelayedCaptions.size(), 1u);
}

// A timed hint pointing into a scene spoke however the step stood: the jetty's nudge towards the
// boat fired after the boat's search was won.
TEST(TGame_TickCaption, AHintNamingAStepSpeaksOnlyWhileTheStepIsOpen) {
  struct Row {
    const char* Name;
    const char* Names;  // the hint's SceneID
    bool StepDone;
    bool Speaks;
  };
  const Row rows[] = {{"its step open", "h1_search", false, true},
                      {"its step done", "h1_search", true, false},
                      {"naming no step", "", true, true},
                      {"naming a scene the episode lacks", "h9", true, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    Captions f;
    TGame& g = f.Game;
    const int32_t search = f.AddScene("h1_search", "");
    const int32_t s = f.AddScene("h1", std::string("<Hints><Hint ItemsID=\"Hint_A\" SceneID=\"") + row.Names +
                                           "\" HintTime=\"1000\" HintTimeDur=\"2000\" HintWidth=\"200\" "
                                           "PicturePos=\"100,350\" CaptionID=\"RSTest:Hint\"/></Hints>");
    g.Scenes[static_cast<size_t>(search)].Complete = row.StepDone ? 1 : 0;
    g.CurrentScene = s;
    g.SceneEnterTime = plat::Tick(CaptionStart);
    f.Shell.Frame = CaptionStart + 1001;
    g.TickCaption(CaptionStart + 1001);
    EXPECT_EQ(f.Widget("WGame_Dialog1", "Caption"), row.Speaks ? "{Center}Look under the rug{/Center}" : "");
    EXPECT_EQ(g.CaptionShownAt.IsSet(), row.Speaks);
    // Due either way, it is spent: a step done stays done.
    EXPECT_EQ(f.Entry(s, "Hint_A").HintTime, 0);
  }
}

// A timed hint or a queued caption that fell due under a window over play ran out unseen there,
// or was put away as the book or the scroll on its way opened: the jetty's nudge towards the
// boat, due while a newcomer read the book, never came back.
TEST(TGame_TickCaption, AHintOrACaptionDueUnderAWindowOverPlayWaitsForPlayOnTop) {
  const plat::Tick due = CaptionStart + 1001;
  const struct {
    const char* Name;
    void (*Cover)(TGame&, TZanInterfaceEngine&);
    void (*Uncover)(TGame&, TZanInterfaceEngine&);
  } rows[] = {
      {"nothing", [](TGame&, TZanInterfaceEngine&) {}, [](TGame&, TZanInterfaceEngine&) {}},
      {"the book", [](TGame& g, TZanInterfaceEngine&) { g.State = game_state::Book; },
       [](TGame& g, TZanInterfaceEngine&) { g.State = game_state::GamePlay; }},
      {"the book on its way", [](TGame& g, TZanInterfaceEngine&) { g.BookOpenAt = plat::Tick(CaptionStart + 1300); },
       [](TGame& g, TZanInterfaceEngine&) { g.BookOpenAt.Clear(); }},
      {"the scroll", [](TGame& g, TZanInterfaceEngine&) { g.State = game_state::Tattoos; },
       [](TGame& g, TZanInterfaceEngine&) { g.State = game_state::GamePlay; }},
      {"the scroll on its way", [](TGame& g, TZanInterfaceEngine&) { g.TattoosOpenAt = plat::Tick(CaptionStart + 1300); },
       [](TGame& g, TZanInterfaceEngine&) { g.TattoosOpenAt.Clear(); }},
      {"the map", [](TGame& g, TZanInterfaceEngine&) { g.State = game_state::Map; },
       [](TGame& g, TZanInterfaceEngine&) { g.State = game_state::GamePlay; }},
      {"the pause", [](TGame& g, TZanInterfaceEngine&) { g.State = game_state::Menu; },
       [](TGame& g, TZanInterfaceEngine&) { g.State = game_state::GamePlay; }},
      {"a message", [](TGame&, TZanInterfaceEngine& ui) { ui.ShowModal("WMessageWindow"); },
       [](TGame&, TZanInterfaceEngine& ui) { ui.HideModal("WMessageWindow"); }},
      {"a new task", [](TGame&, TZanInterfaceEngine& ui) { ui.ShowModal("WNewTask"); },
       [](TGame&, TZanInterfaceEngine& ui) { ui.HideModal("WNewTask"); }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    Captions f;
    TGame& g = f.Game;
    for (const char* window : {"WGame", "WMessageWindow", "WNewTask"}) f.Interface.AddObject(window, "", "TZanForm");
    f.Interface.ShowModal("WGame");
    const int32_t s = f.AddScene("h1", "<Hints><Hint ItemsID=\"Hint_A\" HintTime=\"1000\" HintTimeDur=\"2000\" "
                                       "HintWidth=\"200\" PicturePos=\"100,350\" CaptionID=\"RSTest:Hint\"/></Hints>");
    g.CurrentScene = s;
    g.State = game_state::GamePlay;
    g.SceneEnterTime = plat::Tick(CaptionStart);
    TDelayedCaption line;
    line.DueAt = CaptionStart + 500;
    line.Duration = 4000;
    line.Text = u"The lantern burns";
    line.Width = 300;
    g.DelayedCaptions = {line};
    row.Cover(g, f.Interface);
    const bool covered = std::string(row.Name) != "nothing";
    f.Shell.Frame = due;
    g.TickItems(due);
    g.TickCaption(due);
    EXPECT_EQ(f.Entry(s, "Hint_A").HintTime, covered ? 1000 : 0) << "the hint";
    EXPECT_EQ(g.DelayedCaptions.size(), covered ? 1u : 0u) << "the queued caption";
    if (!covered) continue;
    EXPECT_EQ(f.Widget("WGame_Dialog1", "Visible"), "False");

    row.Uncover(g, f.Interface);
    const plat::Tick back = due + 20000;
    f.Shell.Frame = back;
    g.TickItems(back);
    EXPECT_TRUE(g.DelayedCaptions.empty()) << "the queued caption";
    g.TickCaption(back);
    EXPECT_EQ(f.Entry(s, "Hint_A").HintTime, 0) << "the hint";
    EXPECT_EQ(f.Widget("WGame_Dialog1", "Caption"), "{Center}Look under the rug{/Center}");
    EXPECT_EQ(g.HintBubbleEnd, plat::DueTick(back + 2000)) << "its whole time from its showing";
  }
}

namespace {

constexpr uint32_t LeaveMs = 600;  // the book's and the scroll's shrink back to their buttons

// In play at CaptionStart: the scene's hint window up for 3 s, the top caption's strip for 5 s,
// and a dialogue's next step due in 4 s. The windows that may come over play, the pause's with an
// opening and a closing effect, and the effects the book and the scroll shrink back by, each
// leaving the screen over LeaveMs, or running for good.
struct WordsInPlay : Captions {
  explicit WordsInPlay(bool coversLeaveInTime = true) {
    for (const char* window : {"WGame", "WMessageWindow", "WNewTask", "WHOComplete", "WGameMenu"})
      Interface.AddObject(window, "", "TZanForm");
    for (const char* effect : {"efPanelCloseBook.xml", "efPanelCloseScroll.xml", "efFadeOut.xml", "efFadeIn.xml"}) {
      std::string xml = TinyEffect(effect);
      if (coversLeaveInTime) xml.insert(xml.find('>'), " Lifetime=\"0.6\"");
      TMemoryStream stream(xml);
      auto loaded = std::make_unique<TZanParticleEffect>();
      loaded->LoadFromStream(&stream);
      loaded->KeyName = effect;
      loaded->SourceName = effect;
      Effects.RegisterEffect(std::move(loaded), effect);
    }
    auto graphic = std::make_shared<TZanInterfaceMethods>(Surfaces);
    graphic->Effects = &Effects;
    Interface.Graphic = graphic;
    auto& menu = dynamic_cast<TZanForm&>(*Interface.GetObjectByName("WGameMenu"));
    menu.SetOpeningEffectName("efFadeIn.xml");
    menu.SetClosingEffectName("efFadeOut.xml");
    Interface.ShowModal("WGame");
    Game.CurrentScene = AddScene("h1", "");
    for (const char* list : {"Book", "Game2_h1"}) Effects.AddEffectList(list);
    Game.State = game_state::GamePlay;
    Clock.SetTick(CaptionStart);
    Game.ShowCaption("Look in the boat", 200, 100, 3000, 0, 200, true, "");
    Game.HintBubbleEnd = CaptionStart + 3000;
    Game.ShowCaption("The door is locked", 400, 0, 5000, 1, 350, true, "");
    Game.SequenceStep = 2137;
    Game.SequenceDue = CaptionStart + 4000;
  }
  // One frame as the shell runs it: the words kept to play, the state's tick of them, then the
  // windows' own.
  void Frame(plat::Tick now) {
    Shell.Frame = now;
    Game.KeepTimedWordsToPlay(now);
    Game.TickCaptions(now);
    Game.TickCaption(now);
    Game.TickCreateHistory(now);
    Interface.UpDateObjects(now);
  }
  bool HintUp() const { return Widget("WGame_Dialog1", "Visible") == "True"; }
  bool StripUp() const {
    return Widget("WGame_TFTopHint", "Visible") == "True" && Widget("WGame_LTopHint", "Visible") == "True";
  }
  // The book or the scroll closed at now, shrinking back to its button as the shell has it.
  void CloseInto(uint8_t state, const char* closing, const char* list, plat::Tick now) {
    Game.State = state;
    Effects.AddEffectToList(closing, list, closing, now, 0, 0);
  }
};

// A window over play for the tables below, how play comes back on top at a tick, and how long
// the window then takes to leave the screen.
struct TCoverRow {
  const char* Name;
  void (*Cover)(WordsInPlay&);
  void (*Uncover)(WordsInPlay&, plat::Tick);
  uint32_t LeavingMs;
};

void ToPlay(WordsInPlay& f, plat::Tick) { f.Game.State = game_state::GamePlay; }

const TCoverRow CoverRows[] = {
    {"the book", [](WordsInPlay& f) { f.Game.State = game_state::Book; },
     [](WordsInPlay& f, plat::Tick now) { f.CloseInto(game_state::GamePlay, "efPanelCloseBook.xml", "Book", now); },
     LeaveMs},
    {"the book on its way", [](WordsInPlay& f) { f.Game.BookOpenAt = CaptionStart + 1300; },
     [](WordsInPlay& f, plat::Tick) { f.Game.BookOpenAt.Clear(); }, 0},
    {"the scroll", [](WordsInPlay& f) { f.Game.State = game_state::Tattoos; },
     [](WordsInPlay& f, plat::Tick now) {
       f.CloseInto(game_state::GamePlay, "efPanelCloseScroll.xml", "Game2_h1", now);
     },
     LeaveMs},
    {"the scroll on its way", [](WordsInPlay& f) { f.Game.TattoosOpenAt = CaptionStart + 1300; },
     [](WordsInPlay& f, plat::Tick) { f.Game.TattoosOpenAt.Clear(); }, 0},
    {"the map", [](WordsInPlay& f) { f.Game.State = game_state::Map; }, ToPlay, 0},
    {"the pause", [](WordsInPlay& f) { f.Game.State = game_state::Menu; }, ToPlay, 0},
    {"the pause's window fading out", [](WordsInPlay& f) { f.Interface.ShowModal("WGameMenu"); },
     [](WordsInPlay& f, plat::Tick) { f.Interface.HideModal("WGameMenu"); }, LeaveMs},
    {"a message", [](WordsInPlay& f) { f.Interface.ShowModal("WMessageWindow"); },
     [](WordsInPlay& f, plat::Tick) { f.Interface.HideModal("WMessageWindow"); }, 0},
    {"a new task", [](WordsInPlay& f) { f.Interface.ShowModal("WNewTask"); },
     [](WordsInPlay& f, plat::Tick) { f.Interface.HideModal("WNewTask"); }, 0},
    {"another window over play's", [](WordsInPlay& f) { f.Interface.ShowModal("WHOComplete"); },
     [](WordsInPlay& f, plat::Tick) { f.Interface.HideModal("WHOComplete"); }, 0},
};

}  // namespace

// Words on screen when a window came over play went for good, or ran their time out unseen under
// it: the jetty's nudge towards the boat under the book, a door's caption under the pause. Held
// under the book, they came back as it was closed, drawn over it as it still shrank back to its
// button.
TEST(TGame_KeepTimedWordsToPlay, WordsShownWhenAWindowComesOverPlayShowAgainForTheTimeTheyHadLeft) {
  for (const TCoverRow& row : CoverRows) {
    SCOPED_TRACE(row.Name);
    WordsInPlay f;
    TGame& g = f.Game;
    f.Frame(CaptionStart + 1000);
    ASSERT_TRUE(f.HintUp() && f.StripUp());
    row.Cover(f);
    f.Frame(CaptionStart + 1000);
    EXPECT_FALSE(f.HintUp()) << "held under the window";
    EXPECT_FALSE(f.StripUp());
    const plat::Tick back = CaptionStart + 21000;
    f.Frame(back);
    EXPECT_FALSE(f.HintUp() || f.StripUp()) << "still held";
    EXPECT_EQ(g.SequenceDue, plat::DueTick(CaptionStart + 4000)) << "the dialogue's step waits with its words";

    row.Uncover(f, back);
    plat::Tick on = back;
    for (; plat::TimeSince(on, back) < int32_t(row.LeavingMs); on = on + 50) {
      f.Frame(on);
      EXPECT_TRUE(g.PlayCovered()) << "a hint falling due now waits too";
      if (f.HintUp() || f.StripUp()) {
        ADD_FAILURE() << "shown " << plat::TimeSince(on, back) << " ms into the window's leave";
        break;
      }
    }
    f.Frame(on);
    EXPECT_TRUE(f.HintUp()) << "the hint back";
    EXPECT_TRUE(f.StripUp()) << "the strip back";
    EXPECT_EQ(g.HintBubbleEnd, plat::DueTick(on + 2000)) << "the 2 s the hint had left";
    EXPECT_EQ(g.TopHintShownAt, plat::DueTick(on + -1000)) << "the 4 s the strip had left";
    EXPECT_EQ(g.SequenceDue, plat::DueTick(on + 3000));
    f.Frame(on + 1900);
    EXPECT_TRUE(f.HintUp());
    f.Frame(on + 2301);
    EXPECT_FALSE(f.HintUp()) << "faded out after its time";
    f.Frame(on + 3900);
    EXPECT_TRUE(f.StripUp());
    f.Frame(on + 4000);
    EXPECT_FALSE(f.StripUp()) << "gone after its time";
  }
}

// Words fading out when the window came have had their time: they go. Words held under a window
// that leads play elsewhere belong to the scene left: they do not come back.
TEST(TGame_KeepTimedWordsToPlay, WordsOnTheirWayOutGoAndWordsOfASceneLeftStayAway) {
  {
    WordsInPlay f;
    f.Frame(CaptionStart + 3100);  // the hint's fade-out under way
    f.Game.State = game_state::Book;
    f.Frame(CaptionStart + 3100);
    f.Game.State = game_state::GamePlay;
    f.Frame(CaptionStart + 9000);
    EXPECT_FALSE(f.HintUp()) << "the hint on its way out";
    EXPECT_TRUE(f.StripUp()) << "the strip with its time to go";
  }
  {
    WordsInPlay f;
    f.Game.State = game_state::Map;
    f.Frame(CaptionStart + 1000);
    f.Game.DropHeldWords();  // as a new scene is entered
    f.Game.State = game_state::GamePlay;
    f.Frame(CaptionStart + 9000);
    EXPECT_FALSE(f.HintUp() || f.StripUp());
    EXPECT_FALSE(f.Game.HintBubbleEnd.IsSet() || f.Game.TopHintShownAt.IsSet());
  }
}

// Under the pause the dialogue's step was moved twice, once by the pause and once with the words
// it waits with, and came that much late; through a pause with no window (the focus lost over a
// puzzle) the words ran their time out while the step kept its own.
TEST(TGame_KeepTimedWordsToPlay, ThePauseMovesTheWordsAndTheDialoguesStepOnce) {
  for (const bool menu : {true, false}) {
    SCOPED_TRACE(menu ? "the pause menu" : "no window");
    WordsInPlay f;
    TGame& g = f.Game;
    f.Frame(CaptionStart + 1000);
    f.Clock.SetTick(CaptionStart + 1000);
    g.StopTimers();
    if (menu) {
      g.State = game_state::Menu;
      g.HoldPlayPanels();
    }
    f.Clock.Advance(10000);
    g.ReInitTimers();
    g.State = game_state::GamePlay;
    f.Frame(CaptionStart + 11000);
    EXPECT_TRUE(f.HintUp() && f.StripUp());
    EXPECT_EQ(g.SequenceDue, plat::DueTick(CaptionStart + 14000));
    EXPECT_EQ(g.HintBubbleEnd, plat::DueTick(CaptionStart + 13000));
    EXPECT_EQ(g.TopHintShownAt, plat::DueTick(CaptionStart + 10000));
  }
}

// A press in a mini-game ends the top hint's strip and the showing caption, but one on the book,
// the scroll or the pause's button ended the words the window it opens would hold for later.
TEST(TGame_KeepTimedWordsToPlay, APressInAPuzzleOnAButtonThatBringsAWindowEndsNoWords) {
  const char* const buttons[] = {"WGame_BBook", "WGame_BScroll", "WGame_BMenu"};
  for (const char* pressed : {"WGame_BBook", "WGame_BScroll", "WGame_BMenu", "the puzzle"}) {
    SCOPED_TRACE(pressed);
    WordsInPlay f;
    TGame& g = f.Game;
    TPoint pointer{400, 300};
    g.Services.MousePos = &pointer;
    for (size_t i = 0; i < std::size(buttons); ++i) {
      f.Interface.AddObject(buttons[i], "", "TZanLabel");
      for (const auto& [key, value] : {std::pair{"Left", std::to_string(100 * i)}, {"Top", std::string("550")},
                                       {"Width", std::string("80")}, {"Height", std::string("40")},
                                       {"Visible", std::string("True")}})
        f.Interface.SetObjectProperty(buttons[i], key, value);
      if (std::string(pressed) == buttons[i]) pointer = {int32_t(100 * i + 10), 560};
    }
    f.Frame(CaptionStart + 1000);
    const plat::DueTick strip = g.TopHintShownAt, hint = g.HintBubbleEnd;
    minigame::DismissCaptions(g, CaptionStart + 1000);
    const bool onAButton = std::string(pressed) != "the puzzle";
    EXPECT_EQ(g.TopHintShownAt == strip, onAButton) << "the strip's time";
    EXPECT_EQ(g.HintBubbleEnd == hint, onAButton) << "the caption's end";
  }
}

namespace {

// Play on a scene at CaptionStart, on a frame every 50 ms as the shell runs it: the words kept to
// play, the widgets brought up to date, then play's own tick; a press on an item is taken after a
// frame, at the time the frame left.
struct WordsMeeting : Captions {
  static constexpr uint32_t FrameStepMs = 50;
  // Words due 2 s in: a timed hint or a queued caption fire on the first frame after that.
  static constexpr uint32_t SecondDueMs = 1999;
  // How far the clock has run on from the frame's tick by the time the frame's steps read it.
  uint32_t ClockLagMs = 0;

  explicit WordsMeeting(const std::string& hints) {
    Interface.AddObject("WGame", "", "TZanForm");
    Interface.ShowModal("WGame");
    AddStrings("RSLevel0Dialogs", "Victor6: Mind the grid");
    Game.CurrentScene = AddScene(
        "h1", "<Hints>" + hints +
                  "</Hints><Pictures><P ItemsID=\"Talk\" Picture=\"p16.png\" PicturePos=\"100,100\">"
                  "<Scripts><A Action=\"ShowCaption\" CaptionID=\"RSTest:Lamp\" CaptionType=\"0\" "
                  "CaptionPos=\"200,350\"/></Scripts></P>"
                  "<P ItemsID=\"Sign\" Picture=\"p16.png\" PicturePos=\"300,100\"><Scripts><A "
                  "Action=\"ShowCaption\" CaptionID=\"RSTest:Closed\" CaptionType=\"4\" CaptionPos=\"300,100\"/>"
                  "</Scripts></P></Pictures>");
    Game.State = game_state::GamePlay;
    Game.SceneEnterTime = CaptionStart;
    Clock.SetTick(CaptionStart);
  }
  void Frame(plat::Tick now) {
    Shell.Frame = now;
    Clock.SetTick(now + ClockLagMs);  // a dialogue's step reads the clock afresh
    Game.KeepTimedWordsToPlay(now);
    Interface.UpDateObjects(now);
    Game.TickGame(now);
    if (Pressed.empty()) return;
    TLevelItem* item = nullptr;
    Game.RunItemsScripts(Game.CurrentScene, Game.GetItemInScene(Game.CurrentScene, Pressed, item, 0));
    Pressed.clear();
  }
  bool Up(const std::string& widget) const { return Widget(widget, "Visible") == "True"; }
  // The item pressed after the next frame, as a press on it runs its script.
  void PressItem(const std::string& id) { Pressed = id; }
  // A dialogue's last pause due with the words 2 s in, the clock run on by the time it reads it.
  void StepDueWithTheWords() {
    ClockLagMs = 3;
    Game.SequenceStep = 2138;
    Game.SequenceDue = CaptionStart + SecondDueMs;
  }
  void Queue(uint8_t kind, int32_t durationMs) {
    TDelayedCaption line;
    line.DueAt = CaptionStart + SecondDueMs;
    line.Duration = durationMs;
    line.Text = u"The lantern burns";
    line.X = 240;
    line.Y = 390;
    line.Kind = kind;
    line.Width = 300;
    Game.DelayedCaptions.push_back(line);
  }
  std::string Pressed;
};

// A timed hint of the scene, due 2 s in, in the given style for 6 s.
std::string HintDueAt2s(int style) {
  return "<Hint ItemsID=\"Hint_A\" HintTime=\"1999\" HintTimeDur=\"6000\" HintWidth=\"200\" PicturePos=\"100,350\" "
         "HintFormat=\"" +
         std::to_string(style) + "\" CaptionID=\"RSTest:Hint\"/>";
}

void StripFor5600(WordsMeeting& f) { f.Game.ShowCaption("Too dark in the boat", 400, 0, 5600, 1, 350, true, ""); }
void BubbleFor7s(WordsMeeting& f) {
  f.Game.ShowCaption("Look in the boat", 200, 100, 7000, 0, 200, true, "");
  f.Game.HintBubbleEnd = CaptionStart + 7000;
}

// Words up at CaptionStart, and other words that come 2 s in: where each shows and the first
// frame (ms after CaptionStart) by which it must be gone.
struct TMeeting {
  const char* Name;
  std::string Hints;             // the scene's timed hints
  void (*First)(WordsMeeting&);  // nullptr: no words before
  const char* FirstWidget;
  uint32_t FirstGoneMs;
  void (*Second)(WordsMeeting&);  // shows the second words, or arms them, before the frame at 2 s
  const char* SecondWidget;
  uint32_t SecondGoneMs;
};

// Plays the row from CaptionStart to 12 s, every frame of the shell.
void PlayMeeting(const TMeeting& row) {
  WordsMeeting f(row.Hints);
  LogCapture log;
  if (row.First != nullptr) row.First(f);
  for (uint32_t ms = 0; ms < 2000; ms += WordsMeeting::FrameStepMs) f.Frame(CaptionStart + ms);
  if (row.First != nullptr) {
    ASSERT_TRUE(f.Up(row.FirstWidget)) << "the first words up";
  }
  row.Second(f);
  // Each up till the frame before it must be gone, and gone on that frame.
  const auto expectEnd = [&](const char* widget, uint32_t goneMs, uint32_t ms, const char* which) {
    if (ms + WordsMeeting::FrameStepMs == goneMs) {
      EXPECT_TRUE(f.Up(widget)) << which << " words at " << ms;
    } else if (ms == goneMs) {
      EXPECT_FALSE(f.Up(widget)) << which << " words at " << ms;
    }
  };
  for (uint32_t ms = 2000; ms < 12000; ms += WordsMeeting::FrameStepMs) {
    f.Frame(CaptionStart + ms);
    if (ms == 2000) {
      EXPECT_TRUE(f.Up(row.SecondWidget)) << "the second words up";
    }
    if (row.First != nullptr) expectEnd(row.FirstWidget, row.FirstGoneMs, ms, "the first");
    expectEnd(row.SecondWidget, row.SecondGoneMs, ms, "the second");
  }
  EXPECT_FALSE(f.Up("WGame_TFTopHint") || f.Up("WGame_Dialog1") || f.Up("WGame_Dialog2")) << "words left for good";
  EXPECT_EQ(log.Log().ErrorsCount, 0) << "play's tick ran whole";
}

const TMeeting Meetings[] = {
    {"a timed hint over the strip", HintDueAt2s(0), StripFor5600, "WGame_TFTopHint", 5600, [](WordsMeeting&) {},
     "WGame_Dialog1", 8350},
    {"a queued bubble over the strip", "", StripFor5600, "WGame_TFTopHint", 5600,
     [](WordsMeeting& f) { f.Queue(0, 3000); }, "WGame_Dialog1", 5350},
    {"a queued caption of the second label over the strip", "", StripFor5600, "WGame_TFTopHint", 5600,
     [](WordsMeeting& f) { f.Queue(4, 3000); }, "WGame_Dialog2", 5350},
    // Read for 70 ms a letter and a second: its pause ends it at 5150, faded out by 5450.
    {"a dialogue's words over the strip", "", StripFor5600, "WGame_TFTopHint", 5600,
     [](WordsMeeting& f) {
       f.Game.SequenceStep = 2137;
       f.Game.SequenceDue = CaptionStart + WordsMeeting::SecondDueMs;
     },
     "WGame_Dialog1", 5500},
    // "An old lamp" read for 1770 ms.
    {"an item's bubble over the strip", "", StripFor5600, "WGame_TFTopHint", 5600,
     [](WordsMeeting& f) { f.PressItem("Talk"); }, "WGame_Dialog1", 4100},
    // An item's words in the second label stay the caption's 5 s.
    {"an item's words in the second label over the strip", "", StripFor5600, "WGame_TFTopHint", 5600,
     [](WordsMeeting& f) { f.PressItem("Sign"); }, "WGame_Dialog2", 7350},
    {"the strip over a bubble", "", BubbleFor7s, "WGame_Dialog1", 7350,
     [](WordsMeeting& f) {
       f.Shell.Frame = CaptionStart + 2000;
       f.Game.ShowCaption("The door is locked", 400, 0, 3000, 1, 350, true, "");
     },
     "WGame_TFTopHint", 5000},
    {"a timed hint in the strip's style", HintDueAt2s(1), nullptr, "", 0, [](WordsMeeting&) {}, "WGame_TFTopHint",
     8000},
    {"a queued caption of the second label over a bubble", "", BubbleFor7s, "WGame_Dialog1", 2000,
     [](WordsMeeting& f) { f.Queue(4, 3000); }, "WGame_Dialog2", 5350},
    {"a timed hint window over the strip", HintDueAt2s(110), StripFor5600, "WGame_TFTopHint", 2000,
     [](WordsMeeting&) {}, "WGame_Dialog1", 8350},
};

}  // namespace

// Words that came while other words showed left them without an end: the jetty's timed hint, or
// a queued bubble, cleared the times of the strip the dark boat's press had put up, and the strip
// stayed for good; words in the second caption label left the first label's words up.
TEST(TGame_TickCaption, WordsThatMeetEachKeepAnEnd) {
  for (const TMeeting& row : Meetings) {
    SCOPED_TRACE(row.Name);
    PlayMeeting(row);
  }
}

namespace {

// Each as the frame's dialogue step runs first; ends 3 ms on, from the stamp the moved time gave.
const TMeeting AfterADialoguesStep[] = {
    {"a timed hint", HintDueAt2s(0), nullptr, "", 0, [](WordsMeeting& f) { f.StepDueWithTheWords(); }, "WGame_Dialog1",
     8350},
    {"a queued bubble", "", nullptr, "", 0,
     [](WordsMeeting& f) {
       f.StepDueWithTheWords();
       f.Queue(0, 3000);
     },
     "WGame_Dialog1", 5350},
    {"a queued caption of the second label", "", nullptr, "", 0,
     [](WordsMeeting& f) {
       f.StepDueWithTheWords();
       f.Queue(4, 3000);
     },
     "WGame_Dialog2", 5350},
    {"an item's words in the second label", "", nullptr, "", 0,
     [](WordsMeeting& f) {
       f.StepDueWithTheWords();
       f.PressItem("Sign");
     },
     "WGame_Dialog2", 7350},
    {"an item's bubble", "", nullptr, "", 0,
     [](WordsMeeting& f) {
       f.StepDueWithTheWords();
       f.PressItem("Talk");
     },
     "WGame_Dialog1", 4100},
};

}  // namespace

// A dialogue's step earlier in the frame moves the frame's time on to the clock's, and words shown
// after it stamp that time, not the tick the frame's steps were handed: a timed hint or a queued
// caption got its end only where the two were equal, and stayed till other words came.
TEST(TGame_TickCaption, WordsShownAfterADialoguesStepInTheirFrameEndAtTheirTime) {
  for (const TMeeting& row : AfterADialoguesStep) {
    SCOPED_TRACE(row.Name);
    PlayMeeting(row);
  }
}

// The cover's leave ends at its effect's end: one that never ends kept the held words back for
// good. Words a press put up as the book came, or as it left, showed over the windows after it
// or were drawn out by all the time the others had been held.
TEST(TGame_KeepTimedWordsToPlay, ALeaveWithNoEndHoldsNothingBackAndNewWordsTakeTheirPlace) {
  {
    WordsInPlay f(false);
    f.Frame(CaptionStart + 1000);
    f.Game.State = game_state::Book;
    f.Frame(CaptionStart + 1000);
    f.CloseInto(game_state::GamePlay, "efPanelCloseBook.xml", "Book", CaptionStart + 5000);
    f.Frame(CaptionStart + 5000);
    EXPECT_TRUE(f.HintUp() && f.StripUp()) << "an effect that runs for good is no cover";
  }
  {
    WordsInPlay f;
    TGame& g = f.Game;
    f.Frame(CaptionStart + 1000);
    g.State = game_state::Book;
    f.Frame(CaptionStart + 1000);
    const plat::Tick back = CaptionStart + 21000;
    f.CloseInto(game_state::GamePlay, "efPanelCloseBook.xml", "Book", back);
    f.Frame(back);
    f.Shell.Frame = back + 100;  // a press on a door as the book leaves
    g.ShowCaption("The gate is shut", 400, 0, 3000, 1, 350, true, "");
    g.ShowCaption("A gull calls", 200, 100, 2500, 0, 200, true, "");
    g.HintBubbleEnd = back + 2600;
    for (uint32_t ms = 100; ms <= LeaveMs + 50; ms += 50) f.Frame(back + ms);
    EXPECT_EQ(g.TopHintShownAt, plat::DueTick(back + 100)) << "the new strip's own time";
    EXPECT_EQ(g.HintBubbleEnd, plat::DueTick(back + 2600));
    EXPECT_EQ(f.Widget("WGame_Dialog1Top", "Caption"), "{Center}The gate is shut{/Center}");
    f.Frame(back + 3100);
    EXPECT_FALSE(f.StripUp() || f.HintUp()) << "gone at their own end";
  }
  {
    WordsInPlay f;
    TGame& g = f.Game;
    g.BookOpenAt = CaptionStart + 1600;
    f.Frame(CaptionStart + 1000);
    f.Shell.Frame = CaptionStart + 1100;  // a press on the hook as the book comes
    g.ShowCaption("An iron hook", 400, 0, 3000, 1, 350, true, "");
    f.Frame(CaptionStart + 1100);
    EXPECT_FALSE(f.StripUp() || f.HintUp()) << "held with the book on its way";
    g.BookOpenAt.Clear();
    g.State = game_state::Book;
    f.Frame(CaptionStart + 9000);
    EXPECT_FALSE(f.StripUp()) << "under the book";
    f.CloseInto(game_state::GamePlay, "efPanelCloseBook.xml", "Book", CaptionStart + 9000);
    for (uint32_t ms = 9000; ms <= 9000 + LeaveMs + 50; ms += 50) f.Frame(CaptionStart + ms);
    EXPECT_TRUE(f.StripUp());
    EXPECT_EQ(f.Widget("WGame_Dialog1Top", "Caption"), "{Center}An iron hook{/Center}");
    EXPECT_EQ(g.TopHintShownAt, plat::DueTick(CaptionStart + 9000 + LeaveMs)) << "the hook's 3 s from the book's going";
  }
}

// Words ended while held under a cover, the strip by a way taken as the book left or the caption
// put away, came back once play was on top with no time left to end them.
TEST(TGame_KeepTimedWordsToPlay, WordsEndedWhileHeldStayEnded) {
  WordsInPlay f;
  TGame& g = f.Game;
  f.Frame(CaptionStart + 1000);
  g.State = game_state::Book;
  f.Frame(CaptionStart + 1000);
  ASSERT_TRUE(g.StripHeld && g.SceneCaptionHeld);
  g.HideTopCaption();
  g.FinishSceneCaption();
  g.State = game_state::GamePlay;
  f.Frame(CaptionStart + 2000);
  f.Frame(CaptionStart + 30000);
  EXPECT_FALSE(f.StripUp()) << "the strip";
  EXPECT_FALSE(f.HintUp()) << "the caption";
}
