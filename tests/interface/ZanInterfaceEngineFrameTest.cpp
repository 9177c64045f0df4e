// The form manager's frame (ticks, effects, drawing) and the deletion of objects it refers to.
#include <gtest/gtest.h>

#include "core/ZanParser.h"
#include "interface/InterfaceFixture.h"
#include "interface/ZanLabel.h"

namespace {

using Calls = std::vector<std::string>;

// Back and Dlg are shown in that order, so Dlg is on top; Dlg has an opening and a closing effect
// and holds the button.
class FrameTest : public InterfaceTest {
protected:
  void SetUp() override {
    back.SetPicture("BackPic");
    dialog.SetPicture("DlgPic");
    dialog.SetOpeningEffectName("Open");
    dialog.SetClosingEffectName("Close");
    Resolve();
    engine.ShowModal("Back");
    engine.ShowModal("Dlg");
    // Calls are cleared after the two shows so each test sees only what its own frames record.
    graphic->Calls.clear();
  }
  // One frame: update at the given time, then draw, in that order.
  void Frame(uint32_t timeMs) {
    engine.UpDateObjects(plat::Tick(timeMs));
    engine.Draw();
  }

  TZanForm& back = AddForm("Back", 0, 0, 800, 600);
  TZanForm& dialog = AddForm("Dlg", 250, 200, 300, 200);
  TZanInterfaceObject& button = AddWidget("Btn", "Dlg", {10, 10, 40, 20});
};

TEST_F(FrameTest, OpeningEffectStartsFromTheFormsPictureAndIsDrawnTwiceWhileItRuns) {
  button.SetPicture("BtnPic");
  graphic->Calls.clear();
  // The show of Dlg in SetUp left it as the transition form, its opening effect not yet played.
  ASSERT_EQ(engine.TransitionForm(), &dialog);
  Frame(1000);
  // Dlg and its button are drawn into Dlg's own surface at local coordinates, the surface becomes
  // the effect's picture, and the effect is drawn at Dlg's centre: 250 + 300 / 2 = 400 and 200 +
  // 200 / 2 = 300.
  EXPECT_EQ(graphic->Calls, (Calls{
                                "DrawWithAlpha DlgPic Dlg_Surface 0 0 255",
                                "Draw BtnPic 10 10 'Dlg_Surface' 255",
                                "ReStartEffect Open 1000",
                                "SetResourceForEffect Open Picture %Picture;Dlg_Surface",
                                "UpdateEffect Open 1000",
                                "UpdateEffect  1000",
                                "UpdateEffect Open 1000",
                                "Draw BackPic 0 0 '' 255",
                                "DrawEffect Open 400 300",
                                "DrawEffect Open 400 300",
                            }));
  graphic->Calls.clear();
  // The first update now reports finished, which ends the transition; the next draw is plain, with
  // the button at 250 + 10, 200 + 10 = (260, 210).
  graphic->EffectFinished["Open"] = {true};
  Frame(1100);
  EXPECT_EQ(engine.TransitionForm(), nullptr);
  EXPECT_FALSE(dialog.OpeningRunning());
  EXPECT_EQ(graphic->CallsStartingWith("Draw"), (Calls{"Draw BackPic 0 0 '' 255", "Draw DlgPic 250 200 '' 255",
                                                       "Draw BtnPic 260 210 '' 255"}));
}

TEST_F(FrameTest, ClosingEffectPlaysOffTheStack) {
  graphic->EffectFinished["Open"] = {true};
  Frame(1000);
  // Hiding the top form makes it the transition form for its closing effect.
  engine.HideTopModal();
  ASSERT_EQ(engine.TransitionForm(), &dialog);
  graphic->Calls.clear();
  Frame(2000);
  EXPECT_EQ(graphic->CallsStartingWith("ReStartEffect"), Calls{"ReStartEffect Close 2000"});
  EXPECT_EQ(graphic->CallsStartingWith("Draw"),
            (Calls{"DrawWithAlpha DlgPic Dlg_Surface 0 0 255", "Draw BackPic 0 0 '' 255", "DrawEffect Close 400 300"}));
  graphic->EffectFinished["Close"] = {true};
  graphic->Calls.clear();
  Frame(2100);
  EXPECT_EQ(engine.TransitionForm(), nullptr);
  // Once the closing effect finishes, only Back is left to draw.
  EXPECT_EQ(graphic->CallsStartingWith("Draw"), Calls{"Draw BackPic 0 0 '' 255"});
}

// A form of the stack whose opening effect ended long ago reports finished on every tick; it
// used to clear another form's transition before its closing effect was ever drawn.
TEST_F(FrameTest, AFinishedEffectOfAnotherFormLeavesTheTransitionAlone) {
  // Back's opening effect answers finished on every update while Dlg's closing effect runs; only
  // Dlg's own effect may end Dlg's transition.
  back.SetOpeningEffectName("BackOpen");
  graphic->EffectFinished["BackOpen"] = {true};
  graphic->EffectFinished["Open"] = {true};
  Frame(1000);
  engine.HideTopModal();
  Frame(2000);
  EXPECT_EQ(engine.TransitionForm(), &dialog);
  EXPECT_EQ(graphic->CallsStartingWith("DrawEffect Close"), Calls{"DrawEffect Close 400 300"});
}

TEST_F(FrameTest, FormBelowAnOpaqueRectFormIsDrawnPlainlyAndANewFormWaitsForItsTick) {
  dialog.UseOpaqueRect = true;
  button.SetPicture("BtnPic");
  graphic->Calls.clear();
  // No tick yet: the plain way draws the lower form all the same, the dialog waits.
  engine.Draw();
  EXPECT_EQ(graphic->CallsStartingWith("Draw"), Calls{"Draw BackPic 0 0 '' 255"});
}

TEST_F(FrameTest, FormWithOnlyAClosingEffectPlaysNothingWhenHidden) {
  TZanForm& other = AddForm("Other", 0, 0, 100, 100);
  other.SetClosingEffectName("OtherClose");
  Resolve();
  engine.ShowModal("Other");
  // Clearing the transition set by the show leaves the hide as the only thing that could set one.
  engine.SetTransitionForm(nullptr, false);
  engine.HideModal("Other");
  EXPECT_EQ(engine.TransitionForm(), nullptr);
}

TEST_F(FrameTest, ClearForgetsTheTransitionFormAndTheLastSender) {
  // The script sets the last sender; the transition is still Dlg's opening from SetUp.
  engine.AddScript("Btn", "HideModal;");
  ASSERT_NE(engine.TransitionForm(), nullptr);
  ASSERT_NE(engine.LastScriptSender(), nullptr);
  engine.Clear();
  EXPECT_EQ(engine.TransitionForm(), nullptr);
  EXPECT_EQ(engine.LastScriptSender(), nullptr);
  EXPECT_TRUE(engine.ModalList().empty());
  EXPECT_EQ(engine.ScriptQueue->TagCount(), 0);
  // A frame after Clear runs with nothing on the stack and no transition.
  Frame(1000);
}

class DeleteTest : public InterfaceTest {
protected:
  // A, B and C are plain forms; Inner is a shown form inside B with an opening effect; C holds
  // three focusable edits with tab orders 0, 1 and 2.
  void SetUp() override {
    for (const char* name : {"A", "B", "C"}) AddForm(name, 0, 0, 400, 300);
    TZanForm& inner = AddForm("Inner", 10, 10, 200, 100, "B");
    inner.SetOpeningEffectName("InnerOpen");
    inner.SetVisible(true);
    AddWidget("InnerLabel", "Inner", {0, 0, 10, 10});
    for (int i = 0; i < 3; ++i) {
      edits[i] = &AddWidget<TZanFocusedObject>("E" + std::to_string(i), "C", {0, 20 * i, 50, 10});
      edits[i]->StoreTabOrder(i);
    }
    Resolve();
  }
  // A frame and a Tab press after a deletion reach the engine's lists and the tab order of the
  // form on top.
  void FrameAndTab() {
    engine.UpDateObjects(plat::Tick(500));
    engine.Draw();
    uint16_t tab = plat::VkTab;
    engine.KeyDown(tab, {});
  }
  TZanFocusedObject* edits[3] = {};
};

TEST_F(DeleteTest, FormBelowTheTopLeavesTheStackWithItsChildren) {
  for (const char* name : {"A", "B", "C"}) engine.ShowModal(name);
  engine.DeleteObjectByName("B");
  EXPECT_EQ(engine.ModalList(), (std::vector<TZanForm*>{static_cast<TZanForm*>(engine.GetObjectByName("A")),
                                                         static_cast<TZanForm*>(engine.GetObjectByName("C"))}));
  EXPECT_EQ(engine.GetObjectByName("Inner"), nullptr);
  EXPECT_EQ(engine.GetObjectByName("InnerLabel"), nullptr);
  // Two forms (A and C) and the three edits remain; B took Inner and InnerLabel with it.
  EXPECT_EQ(engine.Count(), 2 + 3);
  FrameAndTab();
}

TEST_F(DeleteTest, TransitionFormWithAParentIsForgotten) {
  TZanForm& inner = static_cast<TZanForm&>(*engine.GetObjectByName("Inner"));
  // Hiding the shown Inner makes it the transition form, as the assert checks.
  inner.SetVisible(false);
  ASSERT_EQ(engine.TransitionForm(), &inner);
  engine.DeleteObjectByName("Inner");
  EXPECT_EQ(engine.TransitionForm(), nullptr);
  // The deleted Inner also leaves its parent's Children.
  EXPECT_TRUE(static_cast<TZanForm&>(*engine.GetObjectByName("B")).Children.empty());
  engine.ShowModal("B");
  FrameAndTab();
}

TEST_F(DeleteTest, FocusedChildLeavesAGapThatTabSteps) {
  engine.ShowModal("C");
  edits[1]->SetFocused(true);
  engine.DeleteObjectByName("E1");
  TZanForm& form = static_cast<TZanForm&>(*engine.GetObjectByName("C"));
  // The deleted edit leaves a null slot, so the other edits keep their places in the list.
  EXPECT_EQ(form.TabList, (std::vector<TZanFocusedObject*>{edits[0], nullptr, edits[2]}));
  FrameAndTab();
  EXPECT_FALSE(edits[0]->Focused());
  // Tab from the gap moves the focus to E2, after the slot of E1.
  EXPECT_TRUE(edits[2]->Focused());
  edits[0]->SetTabOrder(5);
  // Order 5 moves E0 past the others; the null slot stays in the list.
  EXPECT_EQ(form.TabList, (std::vector<TZanFocusedObject*>{nullptr, edits[2], edits[0]}));
}

TEST_F(DeleteTest, TopFormIsHiddenFirstAndAnUnlistedChildMakesItsFormCollectAgain) {
  engine.ShowModal("A");
  // The top form is hidden before it is deleted, so the stack is left empty.
  engine.DeleteObjectByName("A");
  EXPECT_TRUE(engine.ModalList().empty());
  TZanForm& c = static_cast<TZanForm&>(*engine.GetObjectByName("C"));
  TZanInterfaceObject& late = AddWidget("Late", "C", {0, 0, 5, 5});
  late.Parent = &c;
  // C's list no longer holds E0 though E0's Parent is still C.
  c.Children.erase(c.Children.begin());  // E0 is no longer listed
  engine.DeleteObjectByName("Late");
  // Deleting Late makes C collect its children again from the objects whose Parent is C, so E0 is
  // back in order.
  EXPECT_EQ(c.Children, (std::vector<TZanInterfaceObject*>{edits[0], edits[1], edits[2]}));
  engine.DeleteObjectByName("Nobody");
  // B, C, Inner, InnerLabel and the three edits are left after A's deletion; the unknown name
  // removes nothing.
  EXPECT_EQ(engine.Count(), 7);
}

TEST_F(DeleteTest, FormsTreeHoldsFormsAndTheirTabPages) {
  Add<TZanTabForm>("Page1", "A");
  Add<TZanTabForm>("Page2", "A");
  Resolve();
  engine.BuildFormsList();
  const TFormsList& forms = engine.FormsList();
  ASSERT_EQ(forms.size(), 4u);
  EXPECT_EQ(forms[0]->Form->Name(), "A");
  ASSERT_EQ(forms[0]->Children.size(), 2u);
  EXPECT_EQ(forms[0]->Children[1]->Form->Name(), "Page2");
  engine.DeleteObjectByName("Page1");
  // The tree is changed in place, so the reference taken before the deletions sees the change.
  EXPECT_EQ(forms[0]->Children.size(), 1u);
  engine.DeleteObjectByName("A");
  EXPECT_EQ(forms.size(), 3u);
}

// Buttons lit as a player sees them: by what lies under the pointer now, not by where the last
// move found it, and only on the form on top.
class HoverTest : public InterfaceTest {
protected:
  void SetUp() override {
    // Frame starts hidden, so Back is not under the pointer until a test shows it.
    frame.SetVisible(false);
    Resolve();
    for (const char* name : {"Play", "Ok", "Back"}) engine.SetObjectProperty(name, "SoundMouseMove", "ButtonOver");
    engine.ShowModal("Title");
    Frame();
  }
  void Frame() { engine.UpDateObjects(plat::Tick(1000)); }
  void MoveTo(TPoint at) { engine.MouseMove({}, at.X, at.Y); }

  // OnPlay lies in Play (40 to 280, 280 to 326); OnOk in Ok at 400 to 500, 350 to 390 of the
  // screen; OnBack in Back at 40 to 140, 400 to 440; OnNothing in none of them.
  static constexpr TPoint OnPlay{100, 300}, OnOk{450, 370}, OnBack{100, 420}, OnNothing{700, 100};
  TZanForm& title = AddForm("Title", 0, 0, 800, 600);
  TZanLabel& play = AddWidget<TZanLabel>("Play", "Title", {40, 280, 240, 46});
  TZanForm& frame = AddForm("Frame", 0, 400, 800, 100, "Title");
  TZanLabel& back = AddWidget<TZanLabel>("Back", "Frame", {40, 0, 100, 40});
  TZanForm& dialog = AddForm("Dialog", 300, 200, 300, 200);
  TZanLabel& ok = AddWidget<TZanLabel>("Ok", "Dialog", {100, 150, 100, 40});
};

// A title button stayed lit after the window it opened closed, until the pointer moved; and
// that window's own button came back lit the next time it opened.
TEST_F(HoverTest, AWindowOpenedOrClosedOverAStillPointerLeavesLitOnlyWhatIsUnderIt) {
  MoveTo(OnPlay);
  ASSERT_TRUE(play.MouseOver());
  engine.ShowModal("Dialog");
  Frame();
  EXPECT_FALSE(play.MouseOver()) << "lit under the window that took the input";
  MoveTo(OnOk);
  ASSERT_TRUE(ok.MouseOver());
  engine.HideModal("Dialog");
  Frame();
  EXPECT_FALSE(play.MouseOver());
  EXPECT_FALSE(ok.MouseOver()) << "the closed window keeps its button lit";

  engine.ShowModal("Dialog");
  MoveTo(OnPlay);
  // A copy of the sounds played so far, to show that relighting after the hide plays no hover
  // sound.
  const std::vector<std::string> played = music.Played;
  engine.HideModal("Dialog");
  Frame();
  EXPECT_TRUE(play.MouseOver()) << "the pointer rests on it";
  EXPECT_EQ(music.Played, played) << "no move, no hover sound";
  EXPECT_EQ(engine.ScriptQueue->TagCount(), 0);
}

// A frame shown under a still pointer lights its button; hidden while lit and shown again away
// from the pointer, it shows the button unlit.
TEST_F(HoverTest, AFrameShownUnderAStillPointerIsLitByWhereThePointerIs) {
  MoveTo(OnBack);
  EXPECT_FALSE(back.MouseOver());
  frame.SetVisible(true);
  Frame();
  EXPECT_TRUE(back.MouseOver());
  frame.SetVisible(false);
  MoveTo(OnNothing);
  frame.SetVisible(true);
  Frame();
  EXPECT_FALSE(back.MouseOver());
}

// A button disabled while lit came back lit wherever the pointer had gone, and one enabled
// under the resting pointer stayed dark until it moved.
TEST_F(HoverTest, AButtonEnabledAgainIsLitByWhereThePointerIsNow) {
  for (const bool pointerStays : {false, true}) {
    SCOPED_TRACE(pointerStays ? "the pointer comes back onto it" : "the pointer leaves it");
    // The first pass disables Play under the pointer and moves away; the second disables it
    // elsewhere and moves onto it.
    MoveTo(pointerStays ? OnNothing : OnPlay);
    engine.SetObjectProperty("Play", "Enabled", "False");
    MoveTo(pointerStays ? OnPlay : OnNothing);
    Frame();
    EXPECT_FALSE(play.MouseOver());
    engine.SetObjectProperty("Play", "Enabled", "True");
    Frame();
    EXPECT_EQ(play.MouseOver(), pointerStays);
  }
}

// A drag is left to the moves: a window that closes while the button is held relights nothing
// the pointer crosses until the release.
TEST_F(HoverTest, NothingIsRelitWhileTheButtonIsHeld) {
  engine.ShowModal("Dialog");
  // The left button is pressed away from every button and held through the hide and the move.
  engine.MouseDown(plat::TMouseButton::mbLeft, {plat::ssLeft}, OnNothing.X, OnNothing.Y);
  engine.HideModal("Dialog");
  engine.MouseMove({plat::ssLeft}, OnPlay.X, OnPlay.Y);
  Frame();
  EXPECT_FALSE(play.MouseOver());
  engine.MouseUp(plat::TMouseButton::mbLeft, {}, OnPlay.X, OnPlay.Y);
  Frame();
  EXPECT_TRUE(play.MouseOver());
}

}  // namespace
