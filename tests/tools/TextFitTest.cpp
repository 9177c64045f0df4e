// Every text of the generated interface stays inside the box a player sees around it, with a
// margin: a caption inside its button or plate, the story's words inside their plate, the top
// caption inside its strip. A text or a box changed in the content that lets words touch or
// cross their box's edge fails here.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "content/Content.h"
#include "game/MainGame.h"
#include "core/TextConv.h"
#include "game/minigames/Puzzle2Internal.h"
#include "game/story/SequenceSteps.h"
#include "graphics/ZanFont.h"
#include "graphics/ZanSurfaceEngine.h"
#include "interface/ZanCheckBox.h"
#include "interface/ZanEdit.h"
#include "interface/ZanEffectLabel.h"
#include "interface/ZanResourceStrings.h"
#include "interface/ZanRichLabel.h"
#include "platform/Clipboard.h"
#include "tools/GameStartFixture.h"

namespace {

// Pixels between a text and the edge of the picture drawn around it.
constexpr int32_t Margin = 6;

struct Box {
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;  // screen pixels, right and bottom outside
};

std::string Describe(const Box& b) {
  return "(" + std::to_string(b.Left) + "," + std::to_string(b.Top) + ")-(" + std::to_string(b.Right) + "," +
         std::to_string(b.Bottom) + ")";
}

class TextFit : public GameStart {
protected:
  // Where the label's own picture lies on the screen; false without one.
  bool PictureBox(const TZanLabel& label, Box& box) {
    if (label.Picture().empty()) return false;
    const TZanSurface* picture = PictureNamed(label.Picture());
    if (picture == nullptr) return false;
    box.Left = label.AbsLeft() + label.PictureLeft();
    box.Top = label.AbsTop() + label.PictureTop();
    box.Right = box.Left + picture->Width;
    box.Bottom = box.Top + picture->Height;
    return true;
  }

  // Every laid-out line of the label (every word of a rich label) lies inside box, margin
  // pixels in from its left and right sides.
  static void ExpectInside(const TZanLabel& label, const Box& box, int32_t margin, const std::string& what) {
    const int32_t lineHeight = label.Font() != nullptr ? label.Font()->Height : 0;
    const auto* rich = dynamic_cast<const TZanRichLabel*>(&label);
    // A rich label's blocks are placed from its text's corner; a plain label's lines from its own.
    const TPoint origin = rich != nullptr ? TPoint{label.AbsLeft() + label.TextShiftLeft(),
                                                   label.AbsTop() + label.TextShiftTop() - rich->LayoutShift()}
                                          : TPoint{label.AbsLeft(), label.AbsTop()};
    for (const TTextBlock& line : rich != nullptr ? rich->Blocks() : label.Lines()) {
      const Box text{origin.X + line.X, origin.Y + line.Y, origin.X + line.X + line.Width, origin.Y + line.Y + lineHeight};
      EXPECT_TRUE(text.Left >= box.Left + margin && text.Right <= box.Right - margin && text.Top >= box.Top &&
                  text.Bottom <= box.Bottom)
          << what << ": \"" << Utf16ToUtf8(line.Text) << "\" at " << Describe(text) << " in " << Describe(box);
    }
  }

  static size_t LineCount(const TZanLabel& label) {
    const auto* rich = dynamic_cast<const TZanRichLabel*>(&label);
    std::set<int32_t> tops;
    for (const TTextBlock& line : rich != nullptr ? rich->Blocks() : label.Lines()) tops.insert(line.Y);
    return tops.size();
  }

  TZanLabel& LabelNamed(const std::string& name) { return Label(*Window->InterfaceEngine, name); }

  // The widget drawn alone on a black screen-sized surface: that surface's pixels.
  TSurfacePlane DrawnAlone(TZanLabel& widget) {
    constexpr const char* probe = "TextFitProbe";
    Window->SurfaceEngine->RecreateSurface(probe, ScreenWidth, ScreenHeight, false, 0);
    widget.Draw(probe);
    return Window->SurfaceEngine->FindSurface(probe)->Pixels;
  }

  // The smallest box around the pixels two drawings of the screen differ in; empty (Right at
  // Left) when they do not differ.
  static Box Differing(const TSurfacePlane& before, const TSurfacePlane& after) {
    Box box{ScreenWidth, ScreenHeight, 0, 0};
    for (int32_t y = 0; y < ScreenHeight; ++y)
      for (int32_t x = 0; x < ScreenWidth; ++x) {
        const size_t at = (size_t(y) * ScreenWidth + size_t(x)) * 3;
        if (std::equal(before.begin() + at, before.begin() + at + 3, after.begin() + at)) continue;
        box = {std::min(box.Left, x), std::min(box.Top, y), std::max(box.Right, x + 1), std::max(box.Bottom, y + 1)};
      }
    if (box.Right <= box.Left) box = {};
    return box;
  }

  static constexpr int32_t ScreenWidth = 800;
  static constexpr int32_t ScreenHeight = 600;

  // Every label with a caption but check boxes and radio buttons, whose picture is the box beside
  // their text, not around it.
  std::vector<const TZanLabel*> CaptionedLabels() const {
    std::vector<const TZanLabel*> labels;
    for (const auto& object : Window->InterfaceEngine->Objects) {
      const auto* label = dynamic_cast<const TZanLabel*>(object.get());
      if (label == nullptr || label->Caption().empty()) continue;
      if (dynamic_cast<const TZanCheckBox*>(label) != nullptr || dynamic_cast<const TZanRadioButton*>(label) != nullptr) continue;
      labels.push_back(label);
    }
    return labels;
  }

  const TZanResourceStrings& Strings(const std::string& name) {
    const auto* strings = dynamic_cast<const TZanResourceStrings*>(Window->InterfaceEngine->GetObjectByName(name));
    if (strings == nullptr) throw std::runtime_error("no strings object " + name);
    return *strings;
  }
};

}  // namespace

// "World scores" touched its button's edges.
TEST_F(TextFit, EveryCaptionStaysInsideThePictureAroundIt) {
  Start();
  size_t checked = 0;
  for (const TZanLabel* label : CaptionedLabels()) {
    Box box;
    if (!PictureBox(*label, box)) continue;
    ++checked;
    ExpectInside(*label, box, Margin, label->Name());
  }
  EXPECT_GT(checked, 20u);
}

// "Your place:" was wider than its label: it wrapped onto a second line below the label, over the
// score table. A caption with no picture around it stays on the lines its own box holds.
TEST_F(TextFit, EveryCaptionWithoutAPictureStaysInsideItsOwnBox) {
  Start();
  size_t checked = 0;
  for (const TZanLabel* label : CaptionedLabels()) {
    Box box;
    if (PictureBox(*label, box)) continue;
    box = {label->AbsLeft(), label->AbsTop(), label->AbsLeft() + label->Width(), label->AbsTop() + label->Height()};
    ++checked;
    ExpectInside(*label, box, 0, label->Name());
  }
  EXPECT_GT(checked, 20u);
}

// The narration and the dialogue ran a few pixels past their plate on both sides.
TEST_F(TextFit, TheStorysWordsStayInsideTheirPlate) {
  Start();
  TZanLabel& label = LabelNamed("WDialog_LDialog1");
  // As the story player shows a line in its fixed box, with its plate loaded with the game.
  ASSERT_NE(PictureNamed("StoryPlate.png"), nullptr);
  label.SetLeft(StoryTextLeft);
  label.SetTop(StoryTextTop);
  label.SetWidth(StoryTextWidth);
  label.SetHeight(StoryTextHeight);
  label.SetPicture("StoryPlate.png");
  for (const char* side : {"TextShiftTop", "TextShiftLeft"}) Window->InterfaceEngine->SetObjectProperty(label.Name(), side, "0");
  Window->InterfaceEngine->SetObjectProperty(label.Name(), "Layout", "tlCenter");
  Box plate;
  ASSERT_TRUE(PictureBox(label, plate));
  size_t lines = 0;
  for (const std::string& script : StoryScriptNames()) {
    for (const TZanResourceString& line : Strings("RS" + script).Strings()) {
      label.SetCaption("{Center}" + Utf16ToUtf8(line.Text) + "{/Center}");
      ExpectInside(label, plate, Margin, script + ":" + line.Key);
      ++lines;
    }
  }
  EXPECT_GT(lines, 5u);
}

// The top caption's line is 720 pixels wide but its strip's picture was 300: a longer caption
// ran out over the scene on both sides.
TEST_F(TextFit, AOneLineTopCaptionStaysInsideItsStrip) {
  Start();
  ASSERT_NE(Game, nullptr);
  TZanLabel& caption = LabelNamed("WGame_Dialog1Top");
  size_t shown = 0;
  for (const TZanResourceString& text : Strings("RSGameConstants").Strings()) {
    Game->ShowCaption(Utf16ToUtf8(text.Text), 400, 0, 5000, 1, 350, true, "");
    if (LineCount(caption) != 1) continue;  // a message, never a caption
    Box strip;
    ASSERT_TRUE(PictureBox(LabelNamed("WGame_LTopHint"), strip));
    ExpectInside(caption, strip, Margin, text.Key);
    ++shown;
  }
  EXPECT_GT(shown, 5u);
}

// The bubble beside a speaker laid its words out wider than its picture: they ran over its
// right edge.
TEST_F(TextFit, ATalkBubblesWordsStayInsideTheBubble) {
  Start();
  ASSERT_NE(Game, nullptr);
  TZanLabel& bubble = LabelNamed("WGame_Dialog1");
  size_t shown = 0;
  for (const int32_t x : {200, 600}) {
    for (const TZanResourceString& text : Strings("RSLevel0Dialogs").Strings()) {
      Game->ShowCaption(Utf16ToUtf8(text.Text), x, 400, 5000, 0, 320, true, "");
      Box box;
      ASSERT_TRUE(PictureBox(bubble, box)) << text.Key;
      ExpectInside(bubble, box, Margin, text.Key + " at " + std::to_string(x));
      ++shown;
    }
  }
  EXPECT_GT(shown, 1u);
}

// The task list had no box: it came to rest with its first letter at the screen's edge and, its
// height unmeasured, its lines from the Hint button's top down over the button.
TEST_F(TextFit, TheTaskListRestsInItsBoxOnTheScreenAboveTheHintButton) {
  Start();
  ASSERT_NE(Game, nullptr);
  Game->TaskListLabel = Window->InterfaceEngine->GetObjectIndexByName("WGame_ELTasks");
  auto& label = dynamic_cast<TZanEffectLabel&>(LabelNamed("WGame_ELTasks"));
  TZanLabel& hint = LabelNamed("WGame_BHint");
  // Three tasks held at once, the longest texts the game's constants have among them.
  std::vector<TLevelItem> held(3);
  const char* const keys[] = {"Task1", "s0_2_LanternHung", "s0_2_DarkBoat"};
  for (size_t i = 0; i < held.size(); ++i) {
    held[i].GroupHead = 1;
    held[i].QuestCaption1 = "RSGameConstants";
    held[i].QuestCaption2 = keys[i];
  }
  const struct {
    const char* What;
    int32_t Episode;
    size_t Held;
  } cases[] = {{"the prologue's task", 0, 0}, {"the first chapter's task", 1, 0}, {"three tasks", 0, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    Game->Player.Episode = c.Episode;
    Game->Player.Items.clear();
    for (size_t i = 0; i < c.Held; ++i) Game->Player.Items.push_back(&held[i]);
    ASSERT_TRUE(Game->FillTaskLabel());
    // Where the slide leaves it.
    label.SetVisible(true);
    label.SetLeft(1);
    ASSERT_FALSE(label.Picture().empty()) << "the list has no box";
    const TZanSurface* picture = PictureNamed(label.Picture());
    ASSERT_NE(picture, nullptr);
    EXPECT_GE(picture->Width, label.AutoSizeWidth) << "the box is drawn from a smaller picture";
    EXPECT_GE(picture->Height, label.AutoSizeHeight) << "the box is drawn from a smaller picture";
    const Box box{label.AbsLeft() + label.PictureLeft(), label.AbsTop() + label.PictureTop(),
                  label.AbsLeft() + label.PictureLeft() + label.AutoSizeWidth,
                  label.AbsTop() + label.PictureTop() + label.AutoSizeHeight};
    EXPECT_TRUE(box.Left >= 0 && box.Top >= 0 && box.Right <= 800) << Describe(box);
    EXPECT_LE(box.Bottom, hint.AbsTop()) << "the list reaches the Hint button: " << Describe(box);
    ExpectInside(label, box, Margin, c.What);
    EXPECT_GT(LineCount(label), c.Held > 0 ? 2u : 0u);
  }
  Game->Player.Items.clear();
}

// The boat's find list was written on the inventory's panel, its names running across the
// slots' edges. Under every name of a goal panel, as wide as the label and as tall as its
// font, the panel's picture is one sunk tray: no pixel as light as the plate around the trays.
TEST_F(TextFit, TheGoalPanelsNamesLieOnTraysClearOfEveryEdge) {
  Start();
  constexpr int32_t Tray = 40;  // the trays' brightest channel stays below this; the plate is lighter
  for (const char* panel : {"WGame_TFTools_TFHOItems", "WGame_TFTools_TFHO2"}) {
    SCOPED_TRACE(panel);
    const auto* found = dynamic_cast<const TZanInterfaceObject*>(Window->InterfaceEngine->GetObjectByName(panel));
    ASSERT_NE(found, nullptr);
    const TZanInterfaceObject& frame = *found;
    ASSERT_FALSE(frame.Picture().empty());
    const TZanSurface* picture = PictureNamed(frame.Picture());
    ASSERT_NE(picture, nullptr);
    const auto brightest = [&](int32_t x, int32_t y) {
      const uint8_t* p = &picture->Pixels[(size_t(y) * size_t(picture->Width) + size_t(x)) * 3];
      return std::max({p[0], p[1], p[2]});
    };
    // The plate itself is lighter: a test that could not tell a tray from it would pass anything.
    EXPECT_GE(brightest(picture->Width / 2, 3), Tray) << "the plate's rim";
    for (int32_t n = 1; n <= 13; ++n) {
      const TZanLabel& label = LabelNamed(std::string(panel) + "_L" + std::to_string(n));
      ASSERT_NE(label.Font(), nullptr);
      const int32_t left = label.Left() - frame.PictureShiftLeft(), top = label.Top() - frame.PictureShiftTop();
      const Box box{left, top, left + label.Width(), top + label.Font()->Height};
      ASSERT_TRUE(box.Left >= 0 && box.Top >= 0 && box.Right <= picture->Width && box.Bottom <= picture->Height)
          << "L" << n << " at " << Describe(box) << " off the panel's picture";
      int32_t lightest = 0, atX = 0, atY = 0;
      for (int32_t y = box.Top; y < box.Bottom; ++y)
        for (int32_t x = box.Left; x < box.Right; ++x)
          if (brightest(x, y) > lightest) lightest = brightest(x, y), atX = x, atY = y;
      EXPECT_LT(lightest, Tray) << "L" << n << " at " << Describe(box) << " crosses the plate at (" << atX << "," << atY << ")";
    }
  }
}

// The welcome at a long name wrapped onto a second line, which the Play button covered. Every
// letter the name box takes is tried at the box's full length.
TEST_F(TextFit, TheWelcomeAtTheLongestNameStaysOnOneLineAbovePlay) {
  Start();
  auto* edit = dynamic_cast<TZanEdit*>(Window->InterfaceEngine->GetObjectByName("WYourName_EYourName"));
  ASSERT_NE(edit, nullptr);
  edit->SetFocused(true);
  TZanLabel& welcome = LabelNamed("WTitle_LWelcome");
  ASSERT_NE(welcome.Font(), nullptr);
  std::string longest;
  int32_t widest = 0;
  for (int byte = 0x20; byte <= 0xFF; ++byte) {
    edit->SetCaption("");
    for (int k = 0; k < 2 * edit->MaxLength; ++k) {
      char key = static_cast<char>(byte);
      edit->KeyPress(key);
    }
    const std::string text = "Welcome, " + edit->Caption();
    const int32_t width = welcome.Font()->GetTextWidth(Utf8ToUtf16(text));
    if (width > widest) widest = width, longest = text;
  }
  ASSERT_GT(longest.size(), 20u);
  welcome.SetCaption(longest);
  const Box box{welcome.AbsLeft(), welcome.AbsTop(), welcome.AbsLeft() + welcome.Width(),
                welcome.AbsTop() + welcome.Height()};
  EXPECT_EQ(LineCount(welcome), 1u) << longest;
  // No picture lies around the welcome: its words line up with the buttons' left edge.
  ExpectInside(welcome, box, 0, longest);
  EXPECT_LE(box.Right, 800 - Margin);
  const TZanLabel& play = LabelNamed("WTitle_BPlay");
  EXPECT_LE(welcome.AbsTop() + welcome.Font()->Height, play.AbsTop()) << "Play covers the welcome";
}

// The name box's full sign wrapped onto two lines that touched the box and the buttons and
// stayed after the name was shortened, and a letter the stored names cannot hold was refused
// without a word. Each name window now says on one line under the box which letters a name
// takes, and takes every letter it names.
TEST_F(TextFit, ANameWindowSaysOnOneLineUnderTheBoxWhichLettersANameTakes) {
  Start();
  TZanInterfaceEngine& ui = *Window->InterfaceEngine;
  for (const auto& [window, name, button] :
       {std::tuple{"WYourName", "WYourName_EYourName", "WYourName_BOk"},
        std::tuple{"WNewPlayer", "WNewPlayer_ENewPlayer", "WNewPlayer_BOk"},
        std::tuple{"WRenamePlayer", "WRenamePlayer_EPlayerName", "WRenamePlayer_BCancel"},
        // The name a shared score goes under: the words for the others lie below it.
        std::tuple{"WPlayerComments", "WPlayerComments_EYourName", "WPlayerComments_LComment"}}) {
    SCOPED_TRACE(name);
    auto* edit = dynamic_cast<TZanEdit*>(ui.GetObjectByName(name));
    ASSERT_NE(edit, nullptr);
    TZanLabel& line = LabelNamed(std::string(window) + "_LNameLetters");
    ASSERT_NE(line.Font(), nullptr);
    EXPECT_TRUE(line.Visible());
    EXPECT_EQ(LineCount(line), 1u) << line.Caption();
    const auto* form = dynamic_cast<const TZanInterfaceObject*>(ui.GetObjectByName(window));
    ASSERT_NE(form, nullptr);
    const Box frame{form->AbsLeft(), form->AbsTop(), form->AbsLeft() + form->Width(), form->AbsTop() + form->Height()};
    ExpectInside(line, frame, 3 * Margin, line.Name());
    // Its words, not only its box, lie clear of the name box above and the buttons below.
    const Box between{frame.Left, edit->AbsTop() + edit->Height() + 1, frame.Right, LabelNamed(button).AbsTop() - 1};
    ExpectInside(line, between, 3 * Margin, line.Name());
    for (const char* range : {"A\u2013Z", "\u0410\u2013\u042F", "\u0401", "digits", "spaces"}) {
      EXPECT_NE(line.Caption().find(range), std::string::npos) << "the line does not name " << range;
    }
    edit->SetFocused(true);
    for (const char16_t letter : {u'A', u'Z', u'a', u'z', u'\u0410', u'\u042F', u'\u0430', u'\u044F', u'0', u'9'}) {
      const std::u16string one(1, letter);
      edit->SetCaption("");
      char key = Utf16ToCp1251(one)[0];
      edit->KeyPress(key);
      EXPECT_EQ(edit->CaptionText(), one) << "the box refuses " << Utf16ToUtf8(one);
    }
    edit->SetCaption("");
  }
}

// The line under a name box named letters and digits while the box took "!", "_" and "ё" as
// well, and kept an "é" pasted that it dropped typed. Every name box takes what its line names,
// typed or pasted, and nothing else.
TEST_F(TextFit, EveryNameBoxTakesWhatItsLineNamesTypedOrPastedAndNothingElse) {
  Start();
  TZanInterfaceEngine& ui = *Window->InterfaceEngine;
  const auto named = [](char16_t c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u' ' ||
           (c >= u'\u0410' && c <= u'\u044F') || c == u'\u0401' || c == u'\u0451';
  };
  std::u16string offered;
  for (int byte = 32; byte <= 0xFF; ++byte) {
    const std::u16string wide = Cp1251ToUtf16(std::string(1, static_cast<char>(byte)));
    if (wide.size() == 1) offered += wide;
  }
  offered += u"\u00E9\u03B1";  // é and alpha: drawn, but no letter of the code page
  for (const char* name :
       {"WYourName_EYourName", "WNewPlayer_ENewPlayer", "WRenamePlayer_EPlayerName", "WPlayerComments_EYourName"}) {
    SCOPED_TRACE(name);
    auto* edit = dynamic_cast<TZanEdit*>(ui.GetObjectByName(name));
    ASSERT_NE(edit, nullptr);
    edit->SetFocused(true);
    for (const char16_t c : offered) {
      const std::u16string one(1, c);
      const std::u16string taken = named(c) ? one : std::u16string();
      edit->SetCaption("");
      const std::string bytes = Utf16ToCp1251(one);
      if (bytes != "?" || c == u'?') {
        char key = bytes[0];
        edit->KeyPress(key);
        EXPECT_EQ(edit->CaptionText(), taken) << "typed U+" << std::hex << int(c);
      }
      edit->SetCaption("");
      ASSERT_TRUE(plat::SetClipboardText(Utf16ToUtf8(one)));
      char paste = 22;
      edit->KeyPress(paste);
      EXPECT_EQ(edit->CaptionText(), taken) << "pasted U+" << std::hex << int(c);
    }
    edit->SetCaption("");
    edit->SetFocused(false);
  }
}

// The panel puzzle's opening words lay their bubble over the Hint button and over the grid's
// last row: the button could not be pressed and the pieces could not be seen while they ran.
TEST_F(TextFit, ThePanelPuzzlesOpeningWordsLeaveTheHintButtonAndTheGridFree) {
  Start();
  ASSERT_NE(Game, nullptr);
  Game->CreatePuzzle2Pict(1);
  Game->StartPuzzle2(0, 1);
  const TSequenceStep* words = sequence_tables::FindStep(sequence_tables::DialogueSteps(), Game->SequenceStep);
  ASSERT_NE(words, nullptr);
  sequence_tables::RunStep(*Game, *words);
  TZanLabel& bubble = LabelNamed("WGame_Dialog1");
  ASSERT_TRUE(bubble.Visible());
  Box box;
  ASSERT_TRUE(PictureBox(bubble, box));
  ExpectInside(bubble, box, Margin, "the opening words");
  // They name the two halves a player has to join.
  for (const char* half : {"frame", "centre"})
    EXPECT_NE(bubble.Caption().find(half), std::string::npos) << bubble.Caption();

  const TPuzzle2& p = Game->Puzzle2;
  const TPoint corner = puzzle2::CellPosition(p, 0, 0);
  const auto widget = [&](const std::string& name) {
    const TZanLabel& w = LabelNamed(name);
    return Box{w.AbsLeft(), w.AbsTop(), w.AbsLeft() + w.Width(), w.AbsTop() + w.Height()};
  };
  const struct {
    const char* What;
    Box Area;
  } free[] = {{"the grid", {corner.X, corner.Y, corner.X + p.Cols * p.CellWidth, corner.Y + p.Rows * p.CellHeight}},
              {"the Hint button", widget("WGame_BHint")},
              {"the Skip button", widget("WGame_BSkip")}};
  // What the bubble draws: its picture's pixels that are not clear.
  const TZanSurface& picture = *PictureNamed(bubble.Picture());
  ASSERT_TRUE(picture.HasAlpha());
  for (const auto& [what, area] : free) {
    int32_t covered = 0;
    for (int32_t y = std::max(box.Top, area.Top); y < std::min(box.Bottom, area.Bottom); ++y)
      for (int32_t x = std::max(box.Left, area.Left); x < std::min(box.Right, area.Right); ++x)
        covered += picture.Alpha[(size_t(y - box.Top) * size_t(picture.Width) + size_t(x - box.Left)) * 3] > 0 ? 1 : 0;
    EXPECT_EQ(covered, 0) << "the bubble " << Describe(box) << " lies over " << what << " " << Describe(area);
  }
  EXPECT_TRUE(box.Left >= 0 && box.Right <= 800 && box.Bottom <= 600) << Describe(box);
}

// The score window's notice lay on a plate taller than its frame: the plate reached down over
// the world view's period buttons, cut in half under it.
TEST_F(TextFit, TheScoreWindowsNoticesLieOnPlatesOfTheirOwnSize) {
  Start();
  for (const char* name : {"WHighScores_TFTryConnect", "WHighScores_TFBadConnect"}) {
    SCOPED_TRACE(name);
    const auto* frame = dynamic_cast<const TZanInterfaceObject*>(Window->InterfaceEngine->GetObjectByName(name));
    ASSERT_NE(frame, nullptr);
    const TZanSurface* plate = PictureNamed(frame->Picture());
    ASSERT_NE(plate, nullptr) << frame->Picture();
    EXPECT_EQ(plate->Width, frame->Width());
    EXPECT_EQ(plate->Height, frame->Height());
    const Box box{frame->AbsLeft(), frame->AbsTop(), frame->AbsLeft() + plate->Width, frame->AbsTop() + plate->Height};
    for (const char* period : {"WHighScores_TFGlobal_RBLast24Hours", "WHighScores_TFGlobal_RBAllTime"}) {
      const TZanLabel& button = LabelNamed(period);
      EXPECT_LE(box.Bottom, button.AbsTop()) << Describe(box) << " over " << period;
    }
  }
}

// The world scores' period buttons drew their round box over the first letter of Day, Week,
// Month and All. Every box beside a text is drawn clear of that text, checked or not.
TEST_F(TextFit, EveryCheckBoxAndRadioCircleLiesClearOfItsOwnText) {
  Start();
  size_t checked = 0;
  for (const auto& object : Window->InterfaceEngine->Objects) {
    auto* box = dynamic_cast<TZanCheckBox*>(object.get());
    auto* radio = dynamic_cast<TZanRadioButton*>(object.get());
    if (box == nullptr && radio == nullptr) continue;
    auto& widget = static_cast<TZanLabel&>(*object);
    const std::string caption = widget.Caption();
    if (caption.empty()) continue;
    for (const std::string& picture : {widget.Picture(), widget.MouseDownPicture}) ASSERT_NE(PictureNamed(picture), nullptr);
    for (const bool on : {false, true}) {
      SCOPED_TRACE(widget.Name() + (on ? ", checked" : ""));
      if (box != nullptr) box->SetChecked(on);
      if (radio != nullptr) radio->SetChecked(on);
      widget.SetCaption("");
      const TSurfacePlane boxAlone = DrawnAlone(widget);
      widget.SetCaption(caption);
      const Box drawnBox = Differing(TSurfacePlane(boxAlone.size(), 0), boxAlone);
      const Box drawnText = Differing(boxAlone, DrawnAlone(widget));
      ASSERT_GT(drawnBox.Right, drawnBox.Left) << "no box drawn";
      ASSERT_GT(drawnText.Right, drawnText.Left) << "no text drawn";
      const bool apart = drawnText.Left >= drawnBox.Right + 2 || drawnBox.Left >= drawnText.Right + 2 ||
                         drawnText.Top >= drawnBox.Bottom || drawnBox.Top >= drawnText.Bottom;
      EXPECT_TRUE(apart) << "the box " << Describe(drawnBox) << " lies on its text " << Describe(drawnText);
    }
    ++checked;
  }
  EXPECT_GT(checked, 5u);
}
