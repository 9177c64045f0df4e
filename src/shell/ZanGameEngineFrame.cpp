// The frame: every idle call of the application ticks the interface and the current state,
// composes "MemorySurface" (the state's drawing, then the software cursor), darkens it during
// a scene fade, converts it into the display's back buffer and presents it, then drives the
// music. A frame allocates nothing: every name it uses is made at start-up.
#include <algorithm>
#include <cmath>
#include <exception>

#include "core/Numbers.h"
#include "core/ZanLogEngine.h"
#include "core/ZanTimer.h"
#include "effects/ZanEffectLists.h"
#include "game/GameStates.h"
#include "game/MainGame.h"
#include "graphics/ZanSurfaceEngine.h"
#include "interface/ZanForm.h"
#include "interface/ZanInterfaceEngine.h"
#include "platform/Application.h"
#include "platform/Clock.h"
#include "platform/Display.h"
#include "shell/MainUnit.h"
#include "shell/ZanGameEngine.h"

namespace {

constexpr const char* MemorySurface = "MemorySurface";
const std::string RotationBuffer = RotationBufferName;
constexpr int32_t LoadingBarSteps = 16;
constexpr int32_t LoadingBarLeft = 240;
constexpr int32_t LoadingBarStep = 20;
constexpr int32_t LoadingBarTop = 518;
constexpr TColor OverlayWhite = 16777215;
constexpr int32_t OverlayTextHeight = 24;

// The direction cursors of the table, with their hot spots, by kind 4..12.
struct TDirectionKind {
  int32_t Letters;  // index into TCursorTable's direction pictures
  TPoint HotSpot;
};
constexpr const char* DirectionLetters[] = {"L", "R", "U", "D", "FL", "FR", "F"};
constexpr TDirectionKind DirectionKinds[] = {
    {0, {6, 26}},  {1, {70, 26}}, {2, {18, 4}}, {3, {21, 56}}, {-1, {15, 15}},
    {4, {10, 3}},  {5, {40, 3}},  {3, {21, 56}}, {6, {22, 3}}};

bool CursorFromTable(uint8_t state) {
  return state == game_state::GamePlay || state == game_state::Puzzle3 || state == game_state::MiniGame || state == game_state::Lanterns ||
         state == game_state::Picture;
}

std::vector<std::string> Numbered(const char* stem, int32_t first, int32_t last) {
  std::vector<std::string> names;
  for (int32_t n = first; n <= last; ++n) names.push_back(stem + IntToStr(n) + ".png");
  return names;
}

}  // namespace

TCursorTable::TCursorTable()
    : FArrow("Cursor.png"),
      FTrigger("s2_8_CursorOn.png"),
      FHand(Numbered("CursorHand", 1, 12)),
      FGears(Numbered("CursorGears", 1, 6)),
      FLupa(Numbered("CursorLupa", 1, 16)) {
  for (size_t i = 0; i < FDirections.size(); ++i)
    FDirections[i] = Numbered((std::string("Cursor") + DirectionLetters[i]).c_str(), 0, 13);
}

int32_t TCursorTable::DirectionFrame(plat::Tick now) {
  const int32_t k = int32_t((now.Ms() % 1120) / 40);
  return k <= 13 ? k : std::max(26 - k, 0);
}

TCursorChoice TCursorTable::Choose(uint8_t kind, plat::Tick now, bool gearsWithItem) const {
  switch (kind) {
    case 1: return {&FHand[(now.Ms() % 1200) / 100], {15, 14}, true};
    case 2: return {&FGears[(now.Ms() % 780) / 130], gearsWithItem ? TPoint{13, -6} : TPoint{43, 24}, true};
    case 3: return {&FLupa[(now.Ms() % 1600) / 100], {20, 14}, true};
    default: break;
  }
  if (kind < 4 || kind > 12) return {&FArrow, {0, 0}, true};
  const TDirectionKind& entry = DirectionKinds[kind - 4];
  if (entry.Letters < 0) return {&FTrigger, entry.HotSpot, false};
  return {&FDirections[size_t(entry.Letters)][size_t(DirectionFrame(now))], entry.HotSpot, true};
}

uint8_t FadeVeilOpacity(plat::Tick fadeStart, plat::Tick fadeEnd, plat::Tick now) {
  if (!plat::EarlierThan(fadeStart, now) || !plat::EarlierThan(now, fadeEnd)) return 0;
  const double shown = 255.0 - double(plat::TimeSince(fadeEnd, now)) * 255.0 / double(plat::TimeSince(fadeEnd, fadeStart));
  const int32_t v = std::clamp(RoundToInt32(shown), 0, 255);
  return uint8_t(255 - v);
}

plat::Tick TZanGameEngine::GetTickTime() const { return FClock.GetTick(); }

void TZanGameEngine::AppIdle(bool& done) {
  try {
    if (SoundEngine != nullptr) {
      if (Application != nullptr && Application->Active()) {
        SoundEngine->Resume();
      } else {
        SoundEngine->Pause();
      }
    }
    CursorHotSpot = {};
    CursorPicture = "Cursor.png";
    // The rotation buffer is made once a frame is on screen: no picture before the title turns
    // particles, and filling its 11 MB of fresh memory held back the first frame.
    if (FFrameTaken && SurfaceEngine != nullptr && SurfaceEngine->GetSurfaceIndexByName(RotationBuffer) < 0)
      SurfaceEngine->CreateRotationBuffer(1600, 1200);
    RefreshFrameTime();
    done = false;
    SettleModeSwitch();
    if (SurfaceEngine == nullptr || SurfaceEngine->DisplayDevice() == nullptr || Game == nullptr) return;
    // Before the state's tick, which may open a window the notice would then wait behind (the
    // title's name prompt).
    ShowPendingNotice();
    // Before the state's tick, which would otherwise run held words' times out, or reckon words
    // back on top from times not yet moved.
    Game->KeepTimedWordsToPlay(FFrameTime);
    if (Game->State == game_state::PlayDemo) {
      ExecMethod(THandlerKind::TickTimer);
      InterfaceEngine->UpDateObjects(FFrameTime);
    } else {
      InterfaceEngine->UpDateObjects(FFrameTime);
      ExecMethod(THandlerKind::TickTimer);
    }
    DrawToMemorySurface(true);
    const plat::Tick now = FFrameTime;
    if (Game->Fading != 0 && plat::IsDue(now, Game->FadeEnd)) Game->Fading = 0;
    if (Game->Fading == 0) {
      PresentMemorySurface();
    } else if (plat::EarlierThan(Game->FadeStart, now) && plat::EarlierThan(now, Game->FadeEnd)) {
      const uint8_t veil = FadeVeilOpacity(Game->FadeStart, Game->FadeEnd, now);
      const TRect screen{0, 0, 800, 600};
      if (veil != 0) SurfaceEngine->DrawRectangle(MemorySurface, &screen, 0, veil);
      PresentMemorySurface();
    }
    if (FrameTiming != nullptr) FrameTiming->TickFPS(FFrameTime.Ms());
    if (DebugModeOn() && DebugOverlay) DrawDebugOverlay();
    SurfaceEngine->DDrawBackToPrimary(FullScreenMode ? 1 : 0);
    if (SoundEngine != nullptr) {
      AdvancePlaylist();
      SoundEngine->TickMusicTimer(FFrameTime);
    }
    PrevFrameTime = FFrameTime;
  } catch (const std::exception&) {
    LogEngine().AddError("AppIdle");
  }
}

// A track that has ended (PlaylistTrackStart stamped) is followed by the next one once its
// entry's pause has passed.
void TZanGameEngine::AdvancePlaylist() {
  const int32_t index = Game->PlaylistIndex;
  if (!Game->PlaylistTrackStart.IsSet() || index < 0 || size_t(index) >= Game->Playlist.size()) return;
  const int32_t pausedMs = plat::TimeSince(FFrameTime, Game->PlaylistTrackStart.At());
  if (!Game->PlaylistPauseSkipped && pausedMs <= Game->Playlist[size_t(index)].PauseMs) return;
  Game->PlaylistIndex = size_t(index) + 1 < Game->Playlist.size() ? index + 1 : 0;
  SoundEngine->PlayMusic(Game->Playlist[size_t(Game->PlaylistIndex)].FileName, MusicVolume, SoundVolume, 1, false, 0, -1);
  Game->PlaylistTrackStart = {};
  Game->PlaylistPauseSkipped = false;
}

void TZanGameEngine::DrawDebugOverlay() {
  plat::DisplaySurface* back = SurfaceEngine->BackSurface;
  const std::string mouse = "Mouse = (" + IntToStr(MousePos.X) + ", " + IntToStr(MousePos.Y) + ")";
  SurfaceEngine->OutTextToDDrawSurface(back, 22, 20, mouse, OverlayTextHeight, OverlayWhite);
  SurfaceEngine->OutTextToDDrawSurface(back, 20, 18, mouse, OverlayTextHeight, 0);
  const std::string fps = " FPS = " + IntToStr(FrameTiming != nullptr ? FrameTiming->GetFPS() : 0) + " " +
                          FormatFrameRate(FrameTiming != nullptr ? FrameTiming->GetAverageFPS() : 0);
  SurfaceEngine->OutTextToDDrawSurface(back, 22, 50, fps, OverlayTextHeight, OverlayWhite);
  SurfaceEngine->OutTextToDDrawSurface(back, 20, 48, fps, OverlayTextHeight, 0);
}

void TZanGameEngine::DrawToMemorySurface(bool drawCursor) {
  try {
    if (Game == nullptr || SurfaceEngine == nullptr) return;
    ExecMethod(THandlerKind::DrawMemorySurface);
    const TPoint remembered = MousePos;
    SettleMousePenalty();
    bool systemArrow = false;
    if (LoadingLevelIndex >= 0 && LoadingLevelIndex < InterfaceEngine->Count()) {
      const auto* loading = dynamic_cast<const TZanInterfaceObject*>(InterfaceEngine->Objects[size_t(LoadingLevelIndex)].get());
      if (loading != nullptr && loading->Visible()) {
        systemArrow = true;
        drawCursor = false;
      }
    }
    if (Application != nullptr) Application->ShowSystemCursor(systemArrow);
    // A silhouette piece in hand is the pointer in its search; the glasses stay on over the pause
    // and after the search is left for the title, where the pointer is drawn as ever.
    if (Game->State == game_state::MiniGame && Game->HOMode == 1 && Game->HOSelected >= 0) drawCursor = false;
    if (drawCursor) ChooseCursor();
    if (drawCursor && !Game->MousePenaltyEnd.IsSet())
      SurfaceEngine->Draw(CursorPicture, MemorySurface, MousePos.X - CursorHotSpot.X, MousePos.Y - CursorHotSpot.Y, 255,
                          0, 0, nullptr, false, 0);
    // The drag sign of the selected silhouette piece; a selection past the list draws none.
    if (Game->State == game_state::MiniGame && Game->HOMode == 1 && Game->HOSelected >= 0 &&
        size_t(Game->HOSelected) < Game->HOFindList.size()) {
      const TMiniGameKontur& piece = Game->HOFindList[size_t(Game->HOSelected)];
      Game->DrawPlus(MemorySurface, {piece.X + piece.CentreX, piece.Y + piece.CentreY});
    }
    MousePos = remembered;
  } catch (const std::exception&) {
    LogEngine().AddError("TZanGameEngine.DrawToMemorySurface");
  }
}

TPoint TZanGameEngine::CursorPos() const {
  if (Application == nullptr) return MousePos;
  TPoint point;
  Application->MousePosition(point.X, point.Y);
  return point;
}

void TZanGameEngine::WarpCursor(TPoint point) {
  if (Application != nullptr) Application->WarpMouse(point.X, point.Y);
}

// A penalty whose search the player has left ends there and then: the pointer stays where the
// player has it, drawn again.
bool TZanGameEngine::DropMousePenaltyLeftBehind() {
  if (Game == nullptr || !Game->MousePenaltyLeftBehind()) return false;
  Game->EndMousePenalty();
  return true;
}

// The click penalty's end, on the frame at its time, puts the pointer at the screen's corner.
void TZanGameEngine::SettleMousePenalty() {
  if (DropMousePenaltyLeftBehind() || Game == nullptr || !Game->MousePenaltyEnd.IsDue(FFrameTime)) return;
  Game->EndMousePenalty();
  MousePos = {0, 0};
  if (Application != nullptr) Application->WarpMouse(0, 0);
}

void TZanGameEngine::ChooseCursor() {
  if (const TZanForm* top = InterfaceEngine->GetTopModal()) {
    if (top->Name() == "WMessageWindow") Game->CursorKind = 0;
    if (Game->NewTaskWill()) Game->CursorKind = 0;
  }
  const uint8_t state = Game->State;
  if (state != game_state::GamePlay && state != game_state::Puzzle3) {
    CursorPicture = "Cursor.png";
    CursorHotSpot = {};
  }
  if (CursorFromTable(state) && !Game->MousePenaltyEnd.IsSet()) {
    const bool gearsWithItem = state == game_state::MiniGame && Game->ItemInHand != nullptr;
    const TCursorChoice choice = FCursors.Choose(Game->CursorKind, FFrameTime, gearsWithItem);
    CursorPicture = *choice.Picture;
    CursorHotSpot = choice.HotSpot;
    if (choice.OwnPicture) LoadCursorPicture(CursorPicture);
  }
}

// The pointer pictures past the arrow are loaded when first chosen rather than all at start:
// a hundred small pictures the title never shows. A picture the content lacks is tried once
// and then left to the frame's missing-surface warning.
void TZanGameEngine::LoadCursorPicture(const std::string& name) {
  if (SurfaceEngine->GetSurfaceIndexByName(name) >= 0 || FCursorsMissing.contains(name)) return;
  LoadSurfFromFileOrFileFolder(name, "");
  if (SurfaceEngine->GetSurfaceIndexByName(name) < 0) FCursorsMissing.insert(name);
}

void TZanGameEngine::PresentMemorySurface() {
  if (SurfaceEngine != nullptr) SurfaceEngine->DrawToDDrawBack(MemorySurface, 0, 0, nullptr);
}

void TZanGameEngine::LoadSceneTimerProc(int32_t percent, int32_t, int32_t) {
  try {
    if (percent == LastLoadingPercent) return;
    LastLoadingPercent = percent;
    LogEngine().AddMessage("LoadSceneTimerProc(" + IntToStr(percent) + ") ");
    if (SurfaceEngine == nullptr || InterfaceEngine == nullptr) return;
    InterfaceEngine->SetObjectProperty(LoadingBarName, "Visible", "True");
    InterfaceEngine->SetObjectProperty(LoadingBarName, "Position", IntToStr(RoundToInt32(percent * 15 / 100.0)));
    InterfaceEngine->SetObjectProperty(LoadingBarName, "Visible", "False");
    SurfaceEngine->MoveBits("BackGroundProc", MemorySurface);
    if (auto* form = dynamic_cast<TZanInterfaceObject*>(InterfaceEngine->GetObjectByName(LoadingWindowName)))
      form->Draw(MemorySurface);
    const int32_t bars = percent == 100 ? LoadingBarSteps : RoundToInt32(percent / 6.25);
    for (int32_t i = 0; i < bars; ++i)
      SurfaceEngine->Draw("LoadingBar.png", MemorySurface, LoadingBarLeft + LoadingBarStep * i, LoadingBarTop, 255, 0,
                          0, nullptr, false, 0);
    PresentMemorySurface();
    // A step of the bar is shown at once: held to the frames' pace, a load of many short steps
    // spent a good part of its time waiting.
    SurfaceEngine->DDrawBackToPrimary(FullScreenMode ? 1 : 0, plat::PresentPace::AtOnce);
  } catch (const std::exception&) {
    LogEngine().AddError("LoadSceneTimerProc (" + IntToStr(percent) + ")");
  }
}
