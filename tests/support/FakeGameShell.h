// A main window for game tests: the frame time is set by hand, pictures come from a folder or
// a packed data file, and the calls the game makes are recorded.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/FileFolder.h"
#include "core/Numbers.h"
#include "game/GameServices.h"
#include "graphics/ZanSurfaceEngine.h"
#include "platform/Clock.h"

class FakeGameShell final : public IGameShell {
public:
  struct ShowTitleCall {
    bool StartMusicAtOnce = false;
    bool LeaveMusic = false;
  };
  struct SavePlayerCall {
    std::string Text;
    bool HeaderOnly = false;
  };

  plat::Tick FrameTime() const override { return Frame; }
  // The frame time follows the clock when one is given; without one it stays as set.
  void RefreshFrameTime() override {
    if (Clock != nullptr) Frame = Clock->GetTick();
  }

  void SetFrameTime(plat::Tick tick) override { Frame = tick; }

  void ClearGamePlayer() override { ++ClearGamePlayerCalls; }
  std::string LoadingWindow() const override { return LoadingWindowName; }
  void SetLoadingWindow(const std::string& name) override { LoadingWindowName = name; }
  void MouseMoveAtPointer() override { ++MouseMoves; }

  // As the shell: nothing for an empty name or an existing surface; the packed file when one
  // is given, else PictureFolder + fileName.
  void LoadSurfFromFileOrFileFolder(const std::string& fileName, const std::string& surfaceName) override {
    const std::string name = surfaceName.empty() ? fileName : surfaceName;
    if (fileName.empty() || Surfaces == nullptr || Surfaces->GetSurfaceIndexByName(name) >= 0) return;
    if (Packed != nullptr) {
      Surfaces->CreateSurfaceFromFileFolder(name, fileName, *Packed, "");
    } else {
      Surfaces->CreateSurfaceFromFile(name, PictureFolder + fileName);
    }
  }

  // Counts the frames and, when a frame picture is set, puts it into "MemorySurface".
  void DrawToMemorySurface(bool drawCursor) override {
    DrawCalls.push_back(drawCursor);
    if (Surfaces != nullptr && !FramePicture.empty()) Surfaces->MoveBits(FramePicture, "MemorySurface");
  }

  void ShowTitle(bool startMusicAtOnce, bool leaveMusic, int32_t) override {
    TitleCalls.push_back({startMusicAtOnce, leaveMusic});
  }
  void SavePlayer(const std::string& text, bool headerOnly) override {
    SavePlayerCalls.push_back({text, headerOnly});
    if (OnSavePlayer) OnSavePlayer(headerOnly);
  }
  void LoadPlayer() override {
    ++LoadPlayerCalls;
    if (OnLoadPlayer) OnLoadPlayer();
  }

  // Each recorded by the name of the handler the shell runs for it.
  void ContinueSavedGame() override { HandlerCalls.push_back("WContinue_BPlaySaved_MouseUp"); }
  void StartCardPuzzle() override { HandlerCalls.push_back("WSelectMiniGame_BCards_MouseUp"); }
  void CloseCloseUp() override { HandlerCalls.push_back("WGame_BClose_MouseUp"); }
  void CloseItemsPanel() override { HandlerCalls.push_back("WGame_TFTools_TFItems_BDown_MouseUp"); }
  void CloseScroll() override { HandlerCalls.push_back("WTattoos_BClose_MouseUp"); }

  std::string StateName(uint8_t state) const override { return "State" + IntToStr(state); }
  // The shell formats; the fake only shows what it was given.
  std::string FormatMinutesSeconds(int32_t ms) const override { return "ms" + IntToStr(ms); }

  // The pointer the test puts; a warp moves it and is recorded.
  TPoint CursorPos() const override { return Cursor; }
  void WarpCursor(TPoint point) override {
    Cursor = point;
    Warps.push_back(point);
  }

  // Recorded as name, list, template and picture; the flight itself is the shell's.
  void CreateMoveEffect(const std::string& name, const std::string& listName, const std::string& effectFile,
                        const std::string& picture, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t time,
                        plat::DueTick startTime, double sizeFrom, double sizeTo) override {
    MoveEffectCalls.push_back(name + " " + listName + " " + effectFile + " " + picture);
    MoveEffects.push_back({name, {x1, y1}, {x2, y2}, time, startTime, sizeFrom, sizeTo});
  }

  // A flight's course, beside the names MoveEffectCalls records.
  struct MoveEffect {
    std::string Name;
    TPoint From;
    TPoint To;
    int32_t Time = 0;
    plat::DueTick StartTime;
    double SizeFrom = 0;
    double SizeTo = 0;
  };

  plat::Tick Frame{100000000};         // the frame tick, far from 0 as the real clock is
  std::function<void()> OnLoadPlayer;  // what loading the player does besides being counted
  std::function<void(bool headerOnly)> OnSavePlayer;  // what saving does besides being recorded
  const plat::Clock* Clock = nullptr;  // not owned
  TZanSurfaceEngine* Surfaces = nullptr;  // not owned; pictures go nowhere without it
  TFileFolder* Packed = nullptr;  // not owned
  std::string PictureFolder;  // ends in '/'
  std::string FramePicture;  // the surface a composed frame shows
  std::vector<bool> DrawCalls;  // drawCursor of each composed frame
  std::vector<ShowTitleCall> TitleCalls;
  std::vector<SavePlayerCall> SavePlayerCalls;
  int32_t LoadPlayerCalls = 0;
  int32_t ClearGamePlayerCalls = 0;
  std::string LoadingWindowName = "WLoading";
  int32_t MouseMoves = 0;
  std::vector<std::string> HandlerCalls;
  std::vector<std::string> MoveEffectCalls;
  std::vector<MoveEffect> MoveEffects;
  TPoint Cursor;
  std::vector<TPoint> Warps;
};
