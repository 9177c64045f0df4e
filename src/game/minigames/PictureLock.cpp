// The picture code lock of scene s1_1: the picture on the wall, the four-digit lock behind it
// and the safe that opens once the code reads 1025.
#include <algorithm>
#include <array>
#include <exception>
#include <string>

#include "core/Numbers.h"
#include "core/SFunctions.h"
#include "core/TextConv.h"
#include "core/ZanLogEngine.h"
#include "game/ClickDispatchInternal.h"
#include "game/DueTime.h"
#include "game/GameStates.h"
#include "game/MainGame.h"
#include "game/MainGameInternal.h"
#include "game/ScenePlayInternal.h"
#include "game/minigames/MiniGameHelpers.h"
#include "game/play/SceneDrawInternal.h"
#include "graphics/ZanSurfaceEngine.h"
#include "interface/ZanForm.h"
#include "interface/ZanInterfaceEngine.h"

using namespace minigame;
using play_internal::RequireEffects;

namespace {

constexpr uint8_t HintKind = 5;
constexpr int32_t Code = 1025;
constexpr TRect WallPicture{458, 25, 532, 153};  // edges inside
constexpr TRect BottomStrip{0, 550, 800, 600};  // edges inside
constexpr std::array<int32_t, 4> StartDigits = {1, 9, 7, 6};
constexpr std::array<TPoint, 4> DigitPositions = {{{111, 450}, {134, 450}, {166, 450}, {189, 450}}};

// The scene's entries are drawn as if scene were the current one; the current one comes back
// however the drawing ends.
class TCurrentSceneSwap {
public:
  TCurrentSceneSwap(TGame& game, int32_t scene) : FGame(game), FSaved(game.CurrentScene) { game.CurrentScene = scene; }
  TCurrentSceneSwap(const TCurrentSceneSwap&) = delete;
  TCurrentSceneSwap& operator=(const TCurrentSceneSwap&) = delete;
  ~TCurrentSceneSwap() { FGame.CurrentScene = FSaved; }

private:
  TGame& FGame;
  int32_t FSaved;
};

bool ValidScene(const TGame& game, int32_t index) {
  return index >= 0 && static_cast<size_t>(index) < game.Scenes.size();
}

// The digit's picture box, centred on its place, as it is drawn and clicked.
TRect DigitRect(const TGame& game, size_t i) {
  const TPictureDigit& pic = game.PictureDigitPics[static_cast<size_t>(game.PictureDigits[i])];
  const int32_t cx = game.PictureDigitPos[i].X + 250;
  const int32_t cy = game.PictureDigitPos[i].Y + 50;
  return {cx - pic.Width / 2, cy - pic.Height / 2, cx + pic.Width / 2, cy + pic.Height / 2};
}

// Digits, places and pictures as the start leaves them; a lock without them shows nothing.
bool LockReady(const TGame& game) {
  if (game.PictureDigits.size() != DigitPositions.size() || game.PictureDigitPos.size() != DigitPositions.size() ||
      game.PictureDigitPics.size() != 10)
    return false;
  return std::all_of(game.PictureDigits.begin(), game.PictureDigits.end(), [](int32_t d) { return d >= 0 && d <= 9; });
}

bool MessageWindowOnTop(const TGame& game) {
  const TZanInterfaceEngine* ui = game.Services.InterfaceEngine;
  const TZanForm* top = ui != nullptr ? ui->GetTopModal() : nullptr;
  return top != nullptr && top->Name() == "WMessageWindow";
}

// A press while a caption shows brings the scene's pending hints as much nearer as the caption
// had left; true when one was moved, which uses up the press.
bool ShortenHintWait(TGame& game, plat::Tick now) {
  if (!click_internal::WidgetVisible(game, "WGame_Dialog1") || !game.HintBubbleEnd.IsPending(now)) return false;
  const int32_t rest = -MsSince(game.HintBubbleEnd, now);
  game.HintBubbleEnd = now;
  if (!ValidScene(game, game.CurrentScene)) return false;
  bool moved = false;
  for (TLevelItem& entry : game.Scenes[static_cast<size_t>(game.CurrentScene)].Items) {
    if (entry.Kind != HintKind || entry.HintTime == 0 || !play_internal::HintStepOpen(game, entry)) continue;
    entry.HintTime = rest < entry.HintTime ? entry.HintTime - rest : 1;
    moved = true;
  }
  return moved;
}

TLevelItem* SafeSceneEntry(TGame& game, const char* id) {
  TLevelItem* entry = FindSceneEntry(game, "s1_1", id);
  if (entry == nullptr) LogEngine().AddWarning(std::string("CreateEventAfterPicture - no entry ") + id);
  return entry;
}

// What the set code opens in s1_1, kept from the solve on: the picture's way shut, and the safe
// standing open with the note in it as they show once the safe opens at due (the lock's closing
// and the picture's flight back show the closed safe until then).
void OpenTheSafe(TGame& game, plat::Tick due) {
  if (TLevelItem* transition = FindSceneEntry(game, "s1_1", "s1_1-s1_1_1")) transition->Enable = 0;
  if (TLevelItem* note = FindSceneEntry(game, "s1_1", "Item_S1_Note")) {
    note->Enable = 1;
    TurnVisibleAt(note, true, due);
  }
  if (TLevelItem* closed = FindSceneEntry(game, "s1_1", "Item_S1_SafeClose")) {
    closed->Enable = 0;
    TurnVisibleAt(closed, false, due);
  }
  TurnVisibleAt(FindSceneEntry(game, "s1_1", "Item_S1_Safe"), true, due);
}

// The code set solves the lock: what it opens is kept and saved at once, a run from the
// selection window apart, which plays no part of the story.
void TurnDigits(TGame& game, TPoint p, plat::Tick now) {
  const int32_t step = LeftButton(game) ? 1 : -1;
  for (size_t i = 0; i < game.PictureDigits.size(); ++i) {
    if (!PointInRect(DigitRect(game, i), p)) continue;
    PlaySoundEvent(game, "Click");
    game.PictureDigits[i] = (game.PictureDigits[i] + step + 10) % 10;
    const TIntegers& d = game.PictureDigits;
    if (d[0] * 1000 + d[1] * 100 + d[2] * 10 + d[3] != Code) continue;
    game.PictureSolvedAt = now + 1000;
    if (game.FromExtrasMenu != 0) continue;
    OpenTheSafe(game, now + 2000);
    RequireShell(game).SavePlayer("", false);
  }
}

// The note's sparkle in the Casual difficulty, unless it already runs or the entry has none.
void SparkleOnNote(TGame& game, const TLevelItem& note, plat::Tick now) {
  if (game.Player.Difficulty != 0 || note.StarEffects.empty() || note.StarPoints.empty()) return;
  TZanEffectLists& effects = RequireEffects(game);
  const TStarEffect& sparkle = note.StarEffects.front();
  if (effects.GetEffectFromList(sparkle.EffectName, sparkle.ListName) != nullptr) return;
  effects.AddEffectToList(sparkle.EffectName, sparkle.ListName, "efStarOnQuest.xml", now + 500,
                          note.StarPoints.front().X, note.StarPoints.front().Y);
}

}  // namespace

void TGame::StartPicture(int32_t mode) {
  try {
    IGameShell& shell = RequireShell(*this);
    RecreateEffectList(*this, "PictList");
    RequireEffects(*this).AddEffectToList("efTwoPixels.xml", "PictList", "efTwoPixels.xml", shell.FrameTime(), 400, 500);
    CloseUpKind = 4;
    PictureSolvedAt.Clear();
    EnterMiniGame(game_state::Picture);
    shell.LoadSurfFromFileOrFileFolder("PictOnWall.png", "");
    shell.LoadSurfFromFileOrFileFolder("s1-1-1.png", "");
    if (mode == 0) {
      shell.LoadSurfFromFileOrFileFolder("s1_1.jpg", "");
      scene_draw::RequireSurfaces(*this).MoveBits("s1_1.jpg", "BackGround");
      PictureMode = 0;
      ShowGameWindow("WGame_TFAllClose");
      FromExtrasMenu = 1;
      PictureDigits.clear();
    } else if (mode == 1) {
      PictureMode = 1;
      FromExtrasMenu = 0;
    }
    if (PictureDigits.empty()) PictureDigits.assign(StartDigits.begin(), StartDigits.end());
    PictureDigitPos.assign(DigitPositions.begin(), DigitPositions.end());
    PictureDigitPics.assign(10, {});
    TZanSurfaceEngine& surfaces = scene_draw::RequireSurfaces(*this);
    for (size_t i = 0; i < PictureDigitPics.size(); ++i) {
      TPictureDigit& pic = PictureDigitPics[i];
      pic.Name = "Pict" + IntToStr(int64_t(i)) + ".png";
      shell.LoadSurfFromFileOrFileFolder(pic.Name, "");
      TPoint size{};
      surfaces.GetSurfaceSize(pic.Name, size);
      pic.Width = size.X;
      pic.Height = size.Y;
    }
    shell.LoadSurfFromFileOrFileFolder("PictFrame.png", "");
    PictureStartTime = shell.FrameTime();
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.StartPicture");
  }
}

void TGame::DrawPicture(const std::string& surface) {
  try {
    const plat::Tick now = FrameNow(*this);
    TZanSurfaceEngine& surfaces = scene_draw::RequireSurfaces(*this);
    // A run from the extras window has no scene to return to, and draws none.
    if (ValidScene(*this, ReturnScene)) {
      const TCurrentSceneSwap swap(*this, ReturnScene);
      DrawLevelItems(surface);
    }
    CursorKind = 0;
    const TPoint p = PointerPos(*this);
    if (PictureMode == 0) {
      const bool lit = PointInRect(WallPicture, p);
      surfaces.Draw("PictOnWall.png", surface, WallPicture.Left, WallPicture.Top, 255, scene_draw::White, lit ? 50 : 0,
                    nullptr, true, 1);
      return;
    }
    const int32_t elapsed = std::max(0, plat::TimeSince(now, PictureStartTime));
    const uint8_t dim = elapsed >= 300 ? 150 : scene_draw::RoundAlpha(elapsed * 150.0 / 300.0);
    const TRect screen{0, 0, 799, 599};
    surfaces.DrawRectangle(surface, &screen, scene_draw::Black, dim);
    scene_draw::DrawCloseUpFrame(surfaces, surface, CloseUpRect);
    surfaces.Draw("s1-1-1.png", surface, CloseUpRect.Left + 9, CloseUpRect.Top + 5, 255, 0, 0, nullptr, true, 1);
    if (LockReady(*this)) {
      for (size_t i = 0; i < PictureDigits.size(); ++i) {
        const TRect box = DigitRect(*this, i);
        if (PointInRect(box, p))
          surfaces.Draw("PictFrame.png", surface, PictureDigitPos[i].X + 239, PictureDigitPos[i].Y + 35, 255, 0, 0,
                        nullptr, true, 1);
        surfaces.Draw(PictureDigitPics[static_cast<size_t>(PictureDigits[i])].Name, surface, box.Left, box.Top, 255, 0, 0,
                      nullptr, true, 1);
      }
    }
    TZanEffectLists& effects = RequireEffects(*this);
    if (effects.GetEffectListIndexByName("PictList") >= 0) {
      effects.UpdateEffectList("PictList", now);
      effects.DrawEffectList("PictList", "MemorySurface", now, 0, 0);
    }
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.DrawPicture(" + surface + ")");
  }
}

void TGame::MouseDownInPicture() {
  try {
    // The press that closes the hint's message window must not also turn the digit below.
    if (MessageWindowOnTop(*this)) return;
    const plat::Tick now = FrameNow(*this);
    if (EndTopHintAtPress(*this, now) && ShortenHintWait(*this, now)) return;
    const TPoint p = PointerPos(*this);
    if (PictureMode == 0) {
      if (PointInRect(WallPicture, p)) PictureMode = 1;
      return;
    }
    if (PictureSolvedAt.IsSet()) return;
    if (LockReady(*this)) TurnDigits(*this, p, now);
    if (PointInRect(BottomStrip, p) && FromExtrasMenu != 0) PictureMode = 0;
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.MouseDownInPicture");
  }
}

void TGame::TickPicture(plat::Tick now) {
  try {
    if (CloseUpReadyAt.HasPassed(now)) {
      CloseUpReadyAt = {};
      SetWidgetVisible(*this, "WGame_BClose", true);
    }
    if (PictureSolvedAt.HasPassed(FrameNow(*this))) {
      PictureSolvedAt.Clear();
      CreateCompletePictureEvent();
    }
    TickItems(now);
    TickItemsPanel(now);
    TickCaption(now);
    TickCaptions(now);
    TickHintButton(now);
    TickBookAndTattosScroll(now);
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.TickPicture");
  }
}

void TGame::CreateCompletePictureEvent() {
  try {
    IGameShell& shell = RequireShell(*this);
    // A run from the selection window plays no part of the story: it must not open the safe of
    // whatever episode is loaded, nor save.
    if (FromExtrasMenu != 0) {
      shell.ShowTitle(false, false);
      return;
    }
    const plat::Tick now = shell.FrameTime();
    const int32_t scene = GetSceneByID("s1_1");
    if (scene < 0) {
      LogEngine().AddWarning("TGame.CreateCompletePictureEvent - no scene s1_1 to return to");
    } else {
      ShowScene(scene, false);
    }
    State = game_state::GamePlay;
    SetWidgetVisible(*this, "WGame_BClose", false);
    RequireEffects(*this).AddEffectToList("efPictToWall.xml", "Game1_s1_1", "efPictToWall.xml", now, 0, 0);
    PictureDoneAt = now + 1000;
    // The safe's entries turn with the safe's opening, now that its time is known.
    OpenTheSafe(*this, PictureDoneAt.At());
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.CreateCompletePictureEvent");
  }
}

void TGame::CreateEventAfterPicture() {
  try {
    const plat::Tick now = FrameNow(*this);
    if (TLevelItem* transition = SafeSceneEntry(*this, "s1_1-s1_1_1")) {
      transition->Enable = 0;
      transition->DrawEffect = 0;
      if (!transition->StarEffects.empty() && !transition->StarPoints.empty())
        click_internal::DeleteSparkles(*this, *transition);
    }
    if (TLevelItem* note = SafeSceneEntry(*this, "Item_S1_Note")) {
      TurnVisibleNow(note, true);
      note->Enable = 1;
      SparkleOnNote(*this, *note, now);
    }
    if (TLevelItem* closed = SafeSceneEntry(*this, "Item_S1_SafeClose")) {
      TurnVisibleNow(closed, false);
      closed->Enable = 0;
      closed->Poligon1.clear();
      closed->Poligon2.clear();
    }
    if (TLevelItem* safe = SafeSceneEntry(*this, "Item_S1_Safe")) {
      TurnVisibleNow(safe, true);
      if (!safe->Scripts.empty())
        ShowCaption(Utf16ToUtf8(safe->Scripts.front().CaptionText), 400, 0, 6000, 1, 350, true, "");
      PlaySoundAt(*this, "Quest1_OpenSafe", EngineSoundVolume(*this), now);
      PlaySoundAt(*this, "OpenNewDoor", EngineSoundVolume(*this), now + 300);
    }
    RequireShell(*this).SavePlayer("", false);
  } catch (const std::exception&) {
    LogEngine().AddError("CreateEventAfterPicture");
  }
}
