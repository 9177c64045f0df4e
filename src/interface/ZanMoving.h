// TZanMoving, a sprite-sheet animation: its Picture text lists entries, each a picture cut into a
// grid of equal frames, played one after another in an endless cycle on the system clock.
// Owned like every widget.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/Geometry.h"
#include "interface/ZanInterfaceObject.h"

// One entry of the list "Name:Rows:Cols:Frames:Start:FrameTime:Pause;".
struct TMovingPic {
  std::string Name;  // the picture holding the frames
  int32_t Rows = 0;
  int32_t Cols = 0;
  int32_t Frames = 0;
  int32_t Start = 0;      // the frame of a cycle of 0 ms
  int32_t FrameTime = 0;  // ms a frame; 0 is a still picture
  TRects FrameRects;      // right and bottom inclusive, row by row
  int32_t Pause = 0;      // further ms of the entry's turn
  uint32_t EndTime = 0;   // ms: where the entry's turn ends in the cycle
};
using TMovingPics = std::vector<TMovingPic>;

class TZanMoving : public TZanInterfaceObject {
public:
  static const TZanClassInfo& StaticClass();
  const TZanClassInfo& ClassType() const override { return StaticClass(); }

  // Reads the list, cuts the frames and places the widget. A number field that is no integer
  // ends the list with an error logged; the entries before it stay.
  void SetPicture(const std::string& value) override;
  // By the first frame's size; the picture shifts play no part.
  void PlacePicture() override;
  std::string GetPictureNames() const override;
  void SizeToPicture() override;
  // Reads the list again: the pictures' sizes may have changed.
  void Refresh() override;
  void Draw(const std::string& target) override;

  // Picks the entry and frame of the engine's clock.
  void Tick();

  const TMovingPics& Pics() const { return FPics; }
  // nullptr before the first tick that found one.
  const TMovingPic* Current() const { return FCurrent < FPics.size() ? &FPics[FCurrent] : nullptr; }
  int32_t CurrentFrame() const { return FFrame; }

private:
  bool ReadList(const std::string& text);
  void CutFrames();

  TMovingPics FPics;
  size_t FCurrent = SIZE_MAX;  // index into FPics; the entries change only with the list
  int32_t FFrame = 0;
};
