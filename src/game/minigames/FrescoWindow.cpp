// The fresco window of s2_4: a picture cut into strips that drift up and down; switching the
// strips' speeds lines them up, and joined strips move as one.
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/Numbers.h"
#include "core/ZanVariant.h"
#include "core/ZanLogEngine.h"
#include "game/DueTime.h"
#include "game/GameStates.h"
#include "game/MainGame.h"
#include "game/MainGameInternal.h"
#include "game/minigames/FrescoStrips.h"
#include "game/minigames/MiniGameHelpers.h"
#include "graphics/ZanSurfaceEngine.h"
#include "interface/ZanInterfaceEngine.h"

using namespace minigame;

namespace {

// The widgets WFreska_B1 to WFreska_B10 and their _In partners serve strips 0 to 9 only.
constexpr int32_t FrescoButtons = 10;
// Strips are cut every 73 pixels until the picture width is reached, so a 700-pixel picture gives
// 10 strips at x 0 to 657.
constexpr int32_t StripWidth = 73;
constexpr double StripDrop = 30;  // strips are drawn this far below their press area
constexpr double Swing = 30;
constexpr double StepDivisor = 100;  // speed 5 moves 50 pixels a second
// Strips whose offsets differ from the pressed strip's by less than this count as one group in
// GroupOf.
constexpr double SameOffset = 0.001;
// A pressed group snaps to its neighbour only when their offsets lie closer than this.
constexpr double JoinReach = 20;
// Time from the solving press to CloseFreska, counted through FrescoDoneAt in TickFreska.
constexpr uint32_t CloseDelayMs = 1500;
// The door effects and the door sound start this long after the mosaic effect and the grotto
// sound.
constexpr uint32_t DoorDelayMs = 3000;

// ShowButtons uses index 0 for speed 5 and index 3 otherwise, and TurnedHalfWay moves three places
// along this table.
const char* const ButtonPictures[] = {"Button_Circle_In0.png",   "Button_Circle_In60.png",
                                      "Button_Circle_In120.png", "Button_Circle_In180.png",
                                      "Button_Circle_In240.png", "Button_Circle_In300.png"};

std::string ButtonName(int32_t strip) { return "WFreska_B" + IntToStr(strip + 1); }
std::string InnerButtonName(int32_t strip) { return ButtonName(strip) + "_In"; }

// All three button states get the same picture, so hover and press never show an older angle.
void SetButtonPicture(const TGame& game, const std::string& button, const std::string& picture) {
  for (const char* property : {"Picture", "MouseOverPicture", "MouseDownPicture"})
    SetWidgetProperty(game, button, property, picture);
}

// The button picture turned by 180 degrees: the six angles are 60 degrees apart. An unknown
// picture stays.
std::string TurnedHalfWay(const std::string& picture) {
  // With six pictures the step is three: In60 at index 1 turns to index 4, In240.
  constexpr int32_t count = std::size(ButtonPictures);
  for (int32_t i = 0; i < count; ++i)
    if (picture == ButtonPictures[i]) return ButtonPictures[(i + count / 2) % count];
  return picture;
}

void HideButtons(const TGame& game) {
  for (int32_t i = 0; i < FrescoButtons; ++i) {
    SetWidgetVisible(game, ButtonName(i), false);
    SetWidgetVisible(game, InnerButtonName(i), false);
  }
}

// The inner button sits 11 pixels right of and below the outer one, and starts at In0 for speed 5
// and In180 otherwise.
void ShowButtons(const TGame& game, int32_t strip, int32_t x, double speed) {
  const std::string outer = ButtonName(strip), inner = InnerButtonName(strip);
  SetWidgetVisible(game, outer, true);
  SetWidgetVisible(game, inner, true);
  SetWidgetProperty(game, outer, "Left", IntToStr(x + 41));
  SetWidgetProperty(game, outer, "Top", "520");
  SetWidgetProperty(game, inner, "Left", IntToStr(x + 52));
  SetWidgetProperty(game, inner, "Top", "531");
  SetButtonPicture(game, inner, speed == 5 ? ButtonPictures[0] : ButtonPictures[3]);
}

void PaintBackground(TGame& game) {
  TZanSurfaceEngine& surfaces = RequireSurfaces(game);
  // The background surface is cleared to 0 before the back picture is drawn over it.
  surfaces.FillSurfaceByValue("BackGround", 0);
  RequireShell(game).LoadSurfFromFileOrFileFolder("s2_freska_back.jpg", "");
  surfaces.Draw("s2_freska_back.jpg", "BackGround", 0, 0, 255, 0, 0, nullptr, false, 0);
}

void CutStrips(TGame& game, plat::Tick now) {
  TZanSurfaceEngine& surfaces = RequireSurfaces(game);
  RequireShell(game).LoadSurfFromFileOrFileFolder(game.FrescoPicture, "");
  TPoint size;
  surfaces.GetSurfaceSize(game.FrescoPicture, size);
  game.FrescoWidth = size.X;
  game.FrescoHeight = size.Y;
  game.FrescoX = 39;
  game.FrescoY = 10;
  game.FrescoStripWidth = StripWidth;
  game.FrescoStrips.clear();
  HideButtons(game);
  // Every angle picture is loaded before any button is shown or turned.
  for (const char* picture : ButtonPictures) RequireShell(game).LoadSurfFromFileOrFileFolder(picture, "");
  SetWidgetVisible(game, "WFreska_BClose", false);
  for (int32_t x = 0, i = 0; x < game.FrescoWidth; x += StripWidth, ++i) {
    // Only ten strips have buttons; a wider picture's further strips move without.
    const TFreskaStrip strip =
        CutFrescoStrip(game, game.FrescoPicture, "Freska_" + IntToStr(i), x, StripWidth, game.FrescoHeight, now);
    if (i < FrescoButtons) ShowButtons(game, i, x, strip.Speed);
    game.FrescoStrips.push_back(strip);
  }
}

// Strip n and its neighbours that lie at its offset, in ascending order.
std::vector<size_t> GroupOf(const std::vector<TFreskaStrip>& strips, size_t n) {
  // Each neighbour is compared with strip n, not with the strip beside it, and each walk stops at
  // the first that differs: offsets 5, 5, 7, 5 with n = 1 give strips 0 and 1.
  const auto together = [&](size_t i) { return std::abs(strips[i].Offset - strips[n].Offset) < SameOffset; };
  size_t first = n, last = n;
  while (first > 0 && together(first - 1)) --first;
  while (last + 1 < strips.size() && together(last + 1)) ++last;
  std::vector<size_t> group;
  for (size_t i = first; i <= last; ++i) group.push_back(i);
  return group;
}

// What the solved fresco opens in s2_4: the mosaic's zone goes and the way on opens.
void OpenTheGrotto(TGame& game) {
  // Mode 2 finds the zone, which is hidden and disabled; mode 0 finds the passage item, which is
  // shown and enabled.
  ShowEntry(game, "s2_4", "Zone_S2_Mosaik2", 2, 0, 0);
  ShowEntry(game, "s2_4", "s2_4-s2_2", 0, 1, 1);
}

}  // namespace

// Resets the solve state, opens WFreska, starts the skip button's charge and enters the minigame
// state. It then builds the background and the strips, and shows the rules message last, after the
// strips exist.
void TGame::StartFreska() {
  try {
    const plat::Tick now = FrameNow(*this);
    FrescoSolved = 0;
    FrescoDoneAt.Clear();
    if (Services.InterfaceEngine != nullptr) {
      Services.InterfaceEngine->HideModalList();
      Services.InterfaceEngine->ShowModal("WFreska");
    }
    SetWidgetProperty(*this, "WFreska_BSkip", "Enabled", "False");
    StartSkipCharge("WFreska_BSkip", now);
    EnterMiniGame(game_state::Freska);
    // The fresco hands back to s2_4: a save during it continues there.
    if (const int32_t scene = GetSceneByID("s2_4"); scene >= 0) ReturnScene = scene;
    PaintBackground(*this);
    FrescoPicture = "s2_freska.png";
    CutStrips(*this, now);
    FrescoLabelIndex =
        Services.InterfaceEngine != nullptr ? Services.InterfaceEngine->GetObjectIndexByName("WGame_Dialog1") : -1;
    ShowRulesMessage(*this, "StartFreska");
  } catch (...) {
    LogEngine().AddError("TGame.StartFreska");
  }
}

void TGame::DrawFreska(const std::string& surface) {
  try {
    TZanSurfaceEngine& surfaces = RequireSurfaces(*this);
    // Offsets are fractional, so DrawReal places each strip at its exact y, StripDrop below its
    // press area.
    for (const TFreskaStrip& strip : FrescoStrips)
      surfaces.DrawReal(strip.Name, surface, FrescoX + strip.X, FrescoY + StripDrop + strip.Offset, 255, 0, 0, nullptr,
                        false, 0);
  } catch (...) {
    LogEngine().AddError("TGame.DrawFreska(" + surface + ")");
  }
}

void TGame::TickFreska(plat::Tick now) {
  try {
    TickItems(now);
    TickCaption(now);
    TickCaptions(now);
    TickCreateHistory(now);
    TickSkipButton(now);
    TickBookAndTattosScroll(now);
    // The close runs from the tick once the delay set at solve time has passed.
    if (TakeDue(FrescoDoneAt, now)) CloseFreska();
    // A pause does not shift the strips: the first step after it is clamped to the swing.
    for (TFreskaStrip& strip : FrescoStrips) StepFrescoStrip(strip, now, StepDivisor, Swing);
  } catch (...) {
    LogEngine().AddError("TGame.TickFreska(" + UIntToStr(now.Ms()) + ")");
  }
}

void TGame::MouseDownInFreska() {
  try {
    // A press that closes the rules message is not a press on the strips.
    const std::string top = TopModalWindowName(*this);
    // A solved fresco, and presses while WHOComplete or WMessageWindow is topmost, change no
    // strip.
    if (FrescoSolved != 0 || top == "WHOComplete" || top == "WMessageWindow") return;
    const TPoint at = PointerPos(*this);
    // The press area lies StripDrop above the drawn strip; a press on a shared edge reaches both.
    for (size_t i = 0; i < FrescoStrips.size() && FrescoSolved == 0; ++i) {
      const TFreskaStrip& s = FrescoStrips[i];
      const double left = FrescoX + s.X, top = FrescoY + s.Offset;
      // Edges are inclusive after rounding: strip 0 spans x 39 to 112 and strip 1 starts at 112,
      // so a press at x 112 reaches both when its y fits both.
      if (at.X >= std::nearbyint(left) && at.X <= std::nearbyint(left + s.Width) && at.Y >= std::nearbyint(top) &&
          at.Y <= std::nearbyint(top + s.Height))
        MouseDownInFreskaN(static_cast<int32_t>(i));
    }
  } catch (...) {
    LogEngine().AddError("TGame.MouseDownInFreska");
  }
}

void TGame::MouseDownInFreskaN(int32_t index) {
  try {
    // A bad index throws and ends up as a logged error.
    if (index < 0 || static_cast<size_t>(index) >= FrescoStrips.size()) throw std::out_of_range("no such strip");
    // The buttons call in directly: a solved fresco stands still until its window closes.
    if (FrescoSolved != 0) return;
    std::vector<TFreskaStrip>& strips = FrescoStrips;
    TFreskaStrip& pressed = strips[static_cast<size_t>(index)];
    const std::vector<size_t> group = GroupOf(strips, static_cast<size_t>(index));
    double offset = pressed.Offset;
    // Speed cycles 5 to 10, and 10 back to 5 through the cap.
    double speed = pressed.Speed + 5;
    if (speed > 10) speed = 5;
    double direction = pressed.Direction;
    // A group joins its left neighbour; only the group of strip 0 may join to the right.
    const size_t first = group.front(), last = group.back();
    const TFreskaStrip* neighbour = nullptr;
    if (first > 0)
      neighbour = &strips[first - 1];
    else if (last + 1 < strips.size())
      neighbour = &strips[last + 1];
    // A group at offset 12 pressed to speed 10, beside a strip at -3 moving at speed 10, takes
    // offset -3 and that strip's direction. Both then form one group.
    if (neighbour != nullptr && neighbour->Speed == speed && std::abs(strips[first].Offset - neighbour->Offset) < JoinReach) {
      offset = neighbour->Offset;
      direction = neighbour->Direction;
    }
    for (size_t i : group) {
      strips[i].Speed = speed;
      strips[i].Offset = offset;
      strips[i].Direction = direction;
      // Strips from index 10 on have no button to turn.
      if (Services.InterfaceEngine == nullptr || i >= static_cast<size_t>(FrescoButtons)) continue;
      const std::string button = InnerButtonName(static_cast<int32_t>(i));
      // The current picture is read back and turned by 180 degrees, so each group member's button
      // flips once per press.
      SetButtonPicture(*this, button,
                       TurnedHalfWay(VarToStr(Services.InterfaceEngine->GetObjectValue(button, "Picture"))));
    }
    CheckFreskaComplete();
  } catch (...) {
    LogEngine().AddError("TGame.MouseDownInFreskaN(" + IntToStr(index) + ")");
  }
}

void TGame::CheckFreskaComplete() {
  try {
    if (FrescoStrips.empty()) return;
    const TFreskaStrip& lead = FrescoStrips.front();
    // The fresco is solved when every strip matches strip 0 in speed and direction and lies within
    // 1 pixel of it. A single strip counts as solved at once.
    const bool solved = std::all_of(FrescoStrips.begin() + 1, FrescoStrips.end(), [&](const TFreskaStrip& s) {
      return s.Speed == lead.Speed && s.Direction == lead.Direction && std::abs(s.Offset - lead.Offset) <= 1;
    });
    FrescoSolved = solved ? 1 : 0;
    if (!solved) return;
    FrescoDoneAt = FrameNow(*this) + CloseDelayMs;
    // Speed 0 freezes the strips, since each step then adds Direction x 0.
    for (TFreskaStrip& strip : FrescoStrips) strip.Speed = 0;
    // The win is kept at the solve, before the window closes.
    KeepFrescoWin();
  } catch (...) {
    LogEngine().AddError("TGame.CheckFreskaComplete");
  }
}

void TGame::KeepFrescoWin() {
  try {
    // Runs only for a solved fresco outside the extras menu; it opens the grotto entries and then
    // saves with "0".
    if (FrescoSolved == 0 || FromExtrasMenu != 0) return;
    OpenTheGrotto(*this);
    RequireShell(*this).SavePlayer("0", false);
  } catch (...) {
    LogEngine().AddError("TGame.KeepFrescoWin");
  }
}

void TGame::CloseFreska() {
  try {
    IGameShell& shell = RequireShell(*this);
    // A run from the selection window leaves the loaded episode untouched.
    if (FromExtrasMenu != 0) {
      shell.ShowTitle(false, false);
      return;
    }
    State = game_state::GamePlay;
    ShowGameWindow("");
    const int32_t scene = GetSceneByID("s2_4");
    if (scene >= 0) ShowScene(scene, false);
    // An unsolved close sets SmallFresco, so TickFreskaSmall moves the small fresco's strips.
    if (FrescoSolved == 0) {
      SmallFresco = 1;
      return;
    }
    const plat::Tick now = shell.FrameTime();
    OpenTheGrotto(*this);
    // The list is named after the scene just shown.
    const std::string list = "Game1_" + CurrentSceneID(*this);
    AddNamedEffect(*this, "efMosaikMove.xml", list, now);
    // Both door effects and the door sound start at now plus 3000 ms; the mosaic effect and the
    // grotto sound start at once.
    AddNamedEffect(*this, "efDoor_s2_4.xml", list, now + DoorDelayMs);
    AddNamedEffect(*this, "efOpenDoor_s2_4.xml", list, now + DoorDelayMs);
    PlaySoundAt(*this, "OpenNewDoor", SoundOptionVolume(*this), now + DoorDelayMs);
    NextMusicTrack();
    PlaySoundAt(*this, "Quest1_GrotOpen", SoundOptionVolume(*this), now);
    shell.SavePlayer("0", false);
  } catch (...) {
    LogEngine().AddError("TGame.CloseFreska");
  }
}
