// Captions over the scene: the top caption's strip, talk bubbles, the hint window and the dialog
// labels of the story screens; the timed hints of a scene; the announcement of a collected quest
// group, whose members fly into the panel along a sparkle trail; and the caption label's fades.
#include <algorithm>
#include <array>
#include <exception>
#include <string>

#include "core/Numbers.h"
#include "core/TextConv.h"
#include "core/ZanLogEngine.h"
#include "effects/ZanEffectLists.h"
#include "effects/ZanFXParticles.h"
#include "effects/ZanFXPath.h"
#include "game/ClickDispatchInternal.h"
#include "game/DueTime.h"
#include "game/GameStates.h"
#include "game/MainGame.h"
#include "game/MainGameInternal.h"
#include "game/ScenePlayInternal.h"
#include "graphics/ZanSurfaceEngine.h"
#include "interface/ZanEffectLabel.h"
#include "interface/ZanForm.h"
#include "interface/ZanInterfaceEngine.h"
#include "interface/ZanResourceStrings.h"

using namespace play_internal;

namespace {

// A hint window, or a talk bubble beside a character low on the screen or with a picture.
constexpr uint8_t BubbleCaptionStyle = 0;
constexpr uint8_t TopCaptionStyle = 1;
// A line without a picture near the foot of the screen.
constexpr uint8_t FootCaptionStyle = 6;
constexpr uint8_t HintWindowStyle = 110;
constexpr uint32_t StripSlideMs = 500;
constexpr int32_t StripHeight = 44;
constexpr int32_t TopCaptionWidth = 720;
constexpr uint32_t CaptionFadeMs = 300;
constexpr uint8_t NewTaskKind = 10;  // the kind of message the new-task window shows

const std::string HintWindow = "HintWindow.png";
const std::string NoPicture;
const std::string TalkBubbleLeft = "TalkBubbleLeft.png";
const std::string TalkBubbleRight = "TalkBubbleRight.png";
const std::string PlayWindow = "WGame";
const std::string TopStrip = "WGame_TFTopHint";
const std::string TopStripPicture = "WGame_LTopHint";
const std::string TopStripBox = "WGame_Figure1";
const std::string CaptionFont = "TimesNewRoman";
// Names made once: a literal longer than a short text would be copied anew at every call.
const std::string HintLabel = "WGame_Dialog1";
const std::string TopCaptionLabel = "WGame_Dialog1Top";
const std::string DialogLabel = "WDialog_LDialog1";
const std::string SecondHintLabel = "WGame_Dialog2";
const std::string NotebookLabel = "WNotebook_Dialog1";
const std::string BookFont = "ZanBookAntiqua23";
const std::string PictureProperty = "Picture";
const std::string MouseOverPictureProperty = "MouseOverPicture";
const std::string MouseDownPictureProperty = "MouseDownPicture";
const std::string AutoSizeMinWidthProperty = "AutoSizeMinWidth";

// The caption label of styles 0 and 2..7 and what each style sets beside the common settings.
struct TCaptionStyle {
  uint8_t Style;
  const std::string* Label;
  const std::string* Picture;  // NoPicture for none; style 0 chooses its own
  const std::string* Font;  // nullptr keeps the label's
  int32_t Height;  // 0 keeps the label's
};

const std::array<TCaptionStyle, 7> CaptionStyles = {{
    {BubbleCaptionStyle, &HintLabel, &HintWindow, nullptr, 0},
    {2, &DialogLabel, &HintWindow, &BookFont, 200},
    {3, &DialogLabel, &HintWindow, nullptr, 0},
    {4, &SecondHintLabel, &HintWindow, nullptr, 0},
    {5, &NotebookLabel, &HintWindow, nullptr, 0},
    {FootCaptionStyle, &DialogLabel, &NoPicture, &BookFont, 0},
    {7, &DialogLabel, &HintWindow, &BookFont, 200},
}};

const TCaptionStyle* FindCaptionStyle(uint8_t style) {
  for (const TCaptionStyle& row : CaptionStyles)
    if (row.Style == style) return &row;
  return nullptr;
}

// The widget setters of one label by name; a missing widget is skipped by the interface engine.
// Texts that may run long (the caption, pictures, the font) go to a label straight through the
// setters its properties name: through the property they would be copied twice more.
class TLabelWriter {
public:
  TLabelWriter(TGame& game, const std::string& name)
      : FGame(game),
        FName(name),
        FLabel(game.Services.InterfaceEngine != nullptr
                   ? dynamic_cast<TZanLabel*>(game.Services.InterfaceEngine->GetObjectByName(name))
                   : nullptr) {}

  void Set(const std::string& property, const std::string& value) const {
    SetWidgetProperty(FGame, FName, property, value);
  }
  void SetNumber(const std::string& property, int32_t value) const { Set(property, IntToStr(value)); }
  void SetFlag(const std::string& property, bool value) const { Set(property, value ? "True" : "False"); }
  void SetFont(const std::string& font) const {
    if (FLabel == nullptr) return Set("FontName", font);
    FLabel->SetFontName(font);
  }
  // The picture in all three states, made when missing.
  void SetPictures(const std::string& picture) const {
    const TZanSurfaceEngine* surfaces = FGame.Services.SurfaceEngine;
    const bool made = surfaces != nullptr && surfaces->GetSurfaceIndexByName(picture) >= 0;
    if (!picture.empty() && !made && FGame.Shell != nullptr) FGame.Shell->LoadSurfFromFileOrFileFolder(picture, "");
    if (FLabel == nullptr) {
      for (const std::string* property : {&PictureProperty, &MouseOverPictureProperty, &MouseDownPictureProperty})
        Set(*property, picture);
      return;
    }
    FLabel->SetPicture(picture);
    FLabel->SetMouseOverPicture(picture);
    FLabel->MouseDownPicture = picture;
  }
  // A box sized to its caption, at least width wide, with its picture in every state.
  void SetBox(const std::string& picture, int32_t shiftTop, int32_t width, int32_t shiftBottom) const {
    SetPictures(picture);
    SetNumber("TextShiftTop", shiftTop);
    SetFlag("PictureAutoSize", true);
    SetNumber("Width", width);
    SetNumber(AutoSizeMinWidthProperty, width);
    SetNumber("TextShiftBottom", shiftBottom);
  }
  // The text between centring tags, built in the game's kept text.
  void SetCentredCaption(const std::string& text) const {
    std::string& markup = FGame.CaptionMarkup;
    markup.assign("{Center}").append(text).append("{/Center}");
    if (FLabel == nullptr) return Set("Caption", markup);
    FLabel->SetCaption(markup);
  }
  // Shows the centred text with its box centred on x, by the width the label computed for it.
  void ShowCentredAt(const std::string& text, int32_t x, int32_t y) const {
    SetCentredCaption(text);
    SetFlag("Visible", true);
    const auto* label = dynamic_cast<const TZanEffectLabel*>(FLabel);
    SetNumber("Left", x - (label != nullptr ? label->AutoSizeWidth : 0) / 2);
    SetNumber("Top", y);
  }

private:
  TGame& FGame;
  const std::string& FName;
  TZanLabel* FLabel;
};

// The strip's Top for g of 0..255: from -44 at 0 to 0 at 255.
int32_t StripTop(double g) { return RoundToInt32(RoundToInt32(g) * StripHeight / 255.0) - StripHeight; }

// The scene's caption label is one place on play's screen, whichever of its two labels shows:
// new words there end the words it showed. Left in the other label they would stay for good, the
// times following the new one.
void TakeCaptionLabel(TGame& game, const std::string& name) {
  const TZanInterfaceEngine* widgets = game.Services.InterfaceEngine;
  const int32_t index = widgets != nullptr ? widgets->GetObjectIndexByName(name) : -1;
  if (index != game.CaptionLabel)
    if (TZanLabel* shown = SceneCaption(game); shown != nullptr && shown->Visible()) shown->SetVisible(false);
  game.CaptionLabel = index;
}

}  // namespace

bool TGame::ShowCaption(const std::string& text, int32_t x, int32_t y, int32_t duration, uint8_t style, int32_t width,
                        bool timed, const std::string& picture) {
  bool stamped = false;
  try {
    if (text.empty()) return false;
    const plat::Tick now = FrameNow(*this);
    // New words end a hold under way (a press can reach play as a cover comes or goes): the held
    // words come back with the time they had left, to give way to these in their place or to be
    // held again with them while a window lies over play.
    ShowHeldWords(now);
    if (x == 0 && y == 0) x = 400;
    if (style == HintWindowStyle) {
      const TLabelWriter label(*this, HintLabel);
      TakeCaptionLabel(*this, HintLabel);
      // Shown whole at once, it fades out at its end like any caption of the label; the strip it
      // hides ends with its words, which would otherwise keep a time for nothing on screen.
      CaptionShownAt.Clear();
      HintBubbleEnd.Clear();
      if (timed) HintBubbleEnd = now + duration;
      CaptionTimed = timed;
      label.SetBox(HintWindow, 10, width, 35);
      label.ShowCentredAt(text, x, y);
      label.SetNumber("Alpha", 255);
      label.SetNumber("PictureAlpha", 255);
      SetWidgetVisible(*this, TopStripBox, false);
      HideTopCaption();
    } else if (style == TopCaptionStyle) {
      const TLabelWriter label(*this, TopCaptionLabel);
      label.SetPictures("");
      label.SetNumber("TextShiftTop", 0);
      label.SetFlag("PictureAutoSize", false);
      label.SetNumber("Width", TopCaptionWidth);
      label.SetNumber("TextShiftBottom", 25);
      label.SetNumber(AutoSizeMinWidthProperty, width);
      label.SetCentredCaption(text);
      Utf8ToUtf16(text, CaptionWide);
      const int32_t lines = TextWidthInFont(*this, CaptionFont, CaptionWide) / TopCaptionWidth + 1;
      SetWidgetProperty(*this, TopStripBox, "Height", IntToStr(20 * lines));
      SetWidgetProperty(*this, TopStripBox, "LineAlpha", "255");
      SetWidgetVisible(*this, TopStripPicture, true);
      SetWidgetProperty(*this, TopStripPicture, "PictureAlpha", "255");
      SetWidgetVisible(*this, TopStrip, true);
      SetWidgetProperty(*this, TopStrip, "Top", "0");
      label.SetNumber("Left", 30);
      label.SetNumber("Top", 20 - 10 * lines);
      label.SetNumber("Alpha", 255);
      label.SetNumber("PictureAlpha", 255);
      label.SetNumber("Height", 25);
      label.SetFlag("Visible", true);
    } else if (const TCaptionStyle* row = FindCaptionStyle(style)) {
      const std::string* shown = row->Picture;
      if (style == BubbleCaptionStyle) {
        shown = x < 400 ? &TalkBubbleLeft : &TalkBubbleRight;
        if (y < 300) shown = &HintWindow;
        if (!picture.empty()) shown = &picture;
      }
      const TLabelWriter label(*this, *row->Label);
      if (row->Font != nullptr) label.SetFont(*row->Font);
      if (row->Height != 0) label.SetNumber("Height", row->Height);
      TakeCaptionLabel(*this, *row->Label);
      CaptionShownAt = now;
      stamped = true;
      CaptionTimed = timed;
      HintBubbleEnd.Clear();
      label.Set("Layout", "tlTop");
      label.SetBox(*shown, 15, width, 15);
      if (style == BubbleCaptionStyle && (y > 300 || !picture.empty())) {  // a bubble beside a character
        label.SetFlag("PictureAutoSize", false);
        label.Set("Layout", "tlCenter");
        label.SetNumber("Height", 85);
        label.SetNumber("TextShiftTop", 0);
        label.SetNumber("TextShiftBottom", 0);
        label.SetNumber("Width", 320);
        label.SetNumber("TextShiftLeft", x < 400 ? 20 : 45);
        if (x >= 400) label.SetNumber("TextShiftTop", 2);
      }
      if (style == FootCaptionStyle) {
        label.Set("Layout", "tlCenter");
        label.SetNumber("Height", 50);
        y = 550;
        label.SetFlag("PictureAutoSize", false);
        label.SetNumber("TextShiftTop", 0);
      }
      label.ShowCentredAt(text, x, y);
      label.SetNumber("Alpha", 0);
      if (CaptionPictureFades != 0) label.SetNumber("PictureAlpha", 0);
      if (style != BubbleCaptionStyle) return stamped;
    }
    if (!timed) return stamped;
    // Words elsewhere lay their time on the strip only while it has none running: the strip's
    // own words keep theirs.
    if (style != TopCaptionStyle && StripRunning()) return stamped;
    TopHintDuration = duration;
    // A new top caption stays its whole time from now: the time the one it replaces has run, or
    // a click's hurrying of that one, would cut it short. A strip already down does not slide
    // in again.
    if (!TopHintShownAt.IsSet() || style == TopCaptionStyle) TopHintShownAt = now;
    if (!TopHintSlideStart.IsSet()) TopHintSlideStart = now;
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.ShowCaption(" + text + ")");
  }
  return stamped;
}

// The strip slides in, stays its time and slides out; puzzles tick it too, since their
// presses end it.
void TGame::TickTopCaption(plat::Tick now) {
  try {
    if (WordsHeldAt.IsSet()) return;  // held under a cover, its times wait with it
    if (TopHintSlideStart.IsSet()) {
      const auto elapsed = static_cast<uint32_t>(MsSince(TopHintSlideStart, now));
      if (elapsed < StripSlideMs) SetWidgetTop(*this, TopStrip, StripTop(255.0 - 255.0 * (StripSlideMs - elapsed) / StripSlideMs));
    }
    if (!TopHintShownAt.IsSet()) return;
    const int64_t left = int64_t{TopHintDuration} - MsSince(TopHintShownAt, now);  // ms until the caption ends
    if (left > 0 && left < StripSlideMs) {
      SetWidgetTop(*this, TopStrip, StripTop(255.0 * static_cast<double>(left) / StripSlideMs));
    } else if (left <= 0) {
      HideTopCaption();
    }
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.TickTopCaption");
  }
}

void TGame::HideTopCaption() {
  SetWidgetProperty(*this, TopStripPicture, "PictureAlpha", "255");
  SetWidgetVisible(*this, TopStrip, false);
  SetWidgetVisible(*this, TopStripPicture, false);
  TopHintShownAt.Clear();
  TopHintSlideStart.Clear();
  StripHeld = false;  // shown again it would have no time left to end it
}

bool TGame::StripRunning() const {
  return TopHintShownAt.IsSet() &&
         ((WordsHeldAt.IsSet() && StripHeld) || click_internal::WidgetVisible(*this, TopStrip));
}

void TGame::TimeShownWords(bool stamped, int32_t durationMs) {
  // From the words' own stamp, the frame's time as they showed: a dialogue's step earlier in the
  // frame moves that time on from the tick the caller was handed. A caption that failed stamped
  // nothing, and the words it left keep their end: one reckoned from their older stamp would cut
  // them short or draw them out.
  if (stamped) HintBubbleEnd = CaptionShownAt.At() + durationMs;
  if (StripRunning()) return;
  TopHintShownAt.Clear();
  TopHintSlideStart.Clear();
}

bool play_internal::HintStepOpen(const TGame& game, const TLevelItem& hint) {
  if (hint.SceneID.empty()) return true;
  const int32_t step = game.GetSceneByID(hint.SceneID);
  return step < 0 || game.Scenes[static_cast<size_t>(step)].Complete == 0;
}

bool TGame::PlayCovered() const {
  return WindowOverPlay() || (Shell != nullptr && CoverLeavingPlay(Shell->FrameTime()));
}

bool TGame::WindowOverPlay() const {
  switch (State) {
    case game_state::Book:
    case game_state::Tattoos:
    case game_state::Map:
    case game_state::Menu:
      return true;
    default: break;
  }
  if (BookOpenAt.IsSet() || TattoosOpenAt.IsSet() || MessageWindowUp(0) || MessageWindowUp(NewTaskKind)) return true;
  // Any other window over play's own: "Well found!", the game's end, the survey.
  const TZanInterfaceEngine* widgets = Services.InterfaceEngine;
  const TZanForm* top = widgets != nullptr ? widgets->GetTopModal() : nullptr;
  return top != nullptr && top->Name() != PlayWindow && widgets->OnStack(PlayWindow);
}

void TGame::TickCaption(plat::Tick now) {
  try {
    TickTopCaption(now);
    if (CurrentScene < 0 || static_cast<size_t>(CurrentScene) >= Scenes.size()) return;
    // A hint keeps its time while covered and shows once play is on top again.
    if (PlayCovered()) return;
    const std::string& sceneID = Scenes[static_cast<size_t>(CurrentScene)].ID;
    for (TLevelItem& hint : Scenes[static_cast<size_t>(CurrentScene)].Items) {
      if (hint.Kind != 5 || hint.HintTime == 0) continue;
      if (!plat::EarlierThan(SceneEnterTime.At() + hint.HintTime, now)) continue;
      hint.HintTime = 0;
      if (!HintStepOpen(*this, hint)) continue;
      const std::string list = "Game2_" + sceneID;
      if (hint.CaptionID.Key == "Masha_s1_4_2")
        RequireEffects(*this).AddEffectToList("efPanelScrollValyaetsa2.xml", list, "efPanelScrollValyaetsa2.xml",
                                              now + -100, 0, 0);
      if (hint.ItemsID == "Find scroll") {
        TZanEffectLists& effects = RequireEffects(*this);
        effects.AddEffectToList("efPanelScrollFind.xml", list, "efPanelScrollFind.xml", now + -100, 0, 0);
        effects.SetResourceForEffectFromList("efPanelScrollFind.xml", list, "Picture", "TatoosScroll.png");
        DeleteEffectIfPresent(*this, "efPanelScrollValyaetsa.xml", list);
        DeleteEffectIfPresent(*this, "efPanelScrollValyaetsa2.xml", list);
        TattoosOpenAt = now + 1100;
        ScrollAutoCloseAt.Clear();
        AddBookPages("2");
      }
      if (hint.ItemsID != "Start History2") {
        Utf16ToUtf8(hint.CaptionText, CaptionSource);
        const bool stamped = ShowCaption(CaptionSource, hint.PicturePos.X + 175, hint.PicturePos.Y, hint.HintTimeDur,
                                         hint.HintFormat, hint.HintWidth, true, hint.HintPicture);
        CaptionPictureFades = 1;
        TimeShownWords(stamped, hint.HintTimeDur);
      } else {
        AddBookPages("9 10");
        TLevelItem* girl = nullptr;
        GetItemInSceneByID("s2_0", "Pict_S2_0_Girl", girl, 0);
        if (girl != nullptr) girl->Enable = 1;
        SetZoneStarsEffect("s2_0", "Pict_S2_0_Girl", true, 0);
      }
    }
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.TickCaption");
  }
}

void TGame::CheckAddItemsCount(const std::string& tableName, const std::string& key, int32_t count) {
  try {
    const plat::Tick now = FrameNow(*this);
    std::u16string text;
    if (Services.InterfaceEngine != nullptr)
      if (const auto* table = dynamic_cast<const TZanResourceStrings*>(Services.InterfaceEngine->GetObjectByName(tableName)))
        text = table->GetString(key);
    uint32_t readingMs = 0;
    if (!text.empty()) {
      readingMs = 70 * static_cast<uint32_t>(Utf16ToUtf8(text).size()) + 1000;
      TDelayedCaption message;
      message.DueAt = now + 2000;
      message.Duration = static_cast<int32_t>(readingMs);
      message.X = VictorDead != 0 ? 525 : 240;
      message.Y = VictorDead != 0 ? 385 : 390;
      message.Text = text;
      message.Kind = 10;
      message.Width = 350;
      DelayedCaptions.push_back(std::move(message));
    }
    PanelKeepOpenUntil = now + readingMs + 2500;
    const TPoint pointer = PointerPos(*this);
    const std::string list = "Game2_" + CurrentSceneID(*this);
    TZanEffectLists& effects = RequireEffects(*this);
    effects.AddEffectToList("efPokaz_QuestQuery.xml_" + UIntToStr(now.Ms()), list, "efPokaz_QuestQuery.xml", now,
                            pointer.X, pointer.Y);
    if (Player.Items.empty()) return;
    // Only what the inventory holds can have been appended.
    count = std::clamp<int32_t>(count, 0, static_cast<int32_t>(Player.Items.size()));
    const size_t last = Player.Items.size() - 1;
    if (PanelFirstSlot + 7 < Player.Items[last]->Slot) {
      PanelFirstSlot = Player.Items[last]->Slot - 7;
      CheckPlayerItemsCount(-1);
      for (size_t i = 0; i + static_cast<size_t>(count) <= last; ++i) {
        Player.Items[i]->FlightStart = now;
        Player.Items[i]->FlightEnd = now + 300;
      }
    }
    for (int32_t number = 0; number < count; ++number) {
      TLevelItem& member = *Player.Items[last - static_cast<size_t>(number)];
      member.FlightStart = now;
      member.FlightEnd = member.FlightStart + 2000;
      member.PanelEffect = "efQuestQueryToPanel.xml_" + UIntToStr(now.Ms()) + "_" + IntToStr(number);
      member.PanelEffectList = list;
      member.OnPanel = 0;
      member.FlyingToSlot = 1;
      member.QuestCaption1 = tableName;
      member.QuestCaption2 = key;
      if (member.Slot < PanelFirstSlot) {  // scrolled off: it lands at once, without a trail
        member.FlightEnd = member.FlightStart;
        continue;
      }
      effects.AddEffectToList(member.PanelEffect, list, "efQuestQueryToPanel.xml", now, 0, 0);
      const TZanParticleEffect* trail = effects.GetEffectFromList(member.PanelEffect, list);
      auto* path = trail != nullptr ? dynamic_cast<TZanPiecewiseFunc*>(trail->GetFunction(trail->IndexOfFunction("FPath")))
                                    : nullptr;
      if (path == nullptr) {
        LogEngine().AddError("TGame.CheckAddItemsCount");
        continue;
      }
      const std::string from = IntToStr(pointer.X) + "," + IntToStr(pointer.Y);
      const std::string to = IntToStr(member.FlightTo.X + member.PanelPictureSize.X / 2 + 15) + "," +
                             IntToStr(member.FlightTo.Y + member.PanelPictureSize.Y / 2 + 15);
      path->Reset();
      path->SetScript("Path (" + from + ") ..\"1\" (" + from + ") ..\"1\" (" + to + "); Ending Stop (" + to + ");");
    }
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.CheckAddItemsCount");
  }
}

void TGame::TickCaptions(plat::Tick now) {
  try {
    if (WordsHeldAt.IsSet()) return;  // held under a cover, its times wait with it
    if (CaptionLabel <= 0 || Services.InterfaceEngine == nullptr || CaptionLabel >= Services.InterfaceEngine->Count())
      return;
    auto* label = dynamic_cast<TZanEffectLabel*>(Services.InterfaceEngine->Objects[static_cast<size_t>(CaptionLabel)].get());
    if (label == nullptr) return;
    const auto setAlpha = [&](uint8_t alpha) {
      label->SetAlpha(alpha);
      if (CaptionPictureFades == 1) label->SetPictureAlpha(alpha);
    };
    // Alpha over the fade, from 0 at its start to 255 at its end.
    const auto faded = [](const plat::DueTick& start, plat::Tick now) {
      const int32_t elapsed = std::clamp(MsSince(start, now), 0, static_cast<int32_t>(CaptionFadeMs));
      return elapsed * 255.0 / CaptionFadeMs;
    };
    if (CaptionShownAt.IsSet()) {
      if (SetLongerAgoThan(CaptionShownAt, CaptionFadeMs, now)) {
        CaptionShownAt.Clear();
        setAlpha(255);
      } else {
        setAlpha(static_cast<uint8_t>(RoundToInt32(faded(CaptionShownAt, now))));
        if (!label->Visible()) label->SetVisible(true);  // showing again would restart its typing
      }
    }
    if (HintBubbleEnd.HasPassed(now)) {
      if (SetLongerAgoThan(HintBubbleEnd, CaptionFadeMs, now)) {
        HintBubbleEnd.Clear();
        setAlpha(0);
        if (label->Visible()) label->SetVisible(false);
      } else {
        setAlpha(static_cast<uint8_t>(RoundToInt32(255.0 - faded(HintBubbleEnd, now))));
      }
    }
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.TickCaptions(" + UIntToStr(now.Ms()) + ")");
  }
}
