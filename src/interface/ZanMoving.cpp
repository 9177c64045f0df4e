/*
 * Turns the Picture text into animation entries and plays them. SetPicture clears the entries,
 * reads them with ReadList, and cuts each picture into frame rectangles and running end times with
 * CutFrames. It then lets the base class size and place the widget. Tick maps the engine clock
 * into the cycle of all the entries to pick the current entry and frame, and Draw shows that
 * frame's rectangle of the entry's picture. Nothing is drawn until a Tick follows the last
 * SetPicture.
 */
#include "interface/ZanMoving.h"

#include <algorithm>

#include "core/SFunctions.h"
#include "core/ZanLogEngine.h"
#include "graphics/ZanGraphicInterface.h"
#include "interface/InterfaceInternal.h"
#include "interface/ZanInterfaceEngine.h"
#include "platform/Clock.h"

namespace {

using ZanInterfaceDetail::Wrap;

// An entry has seven fields; items after the seventh are read past but not stored.
constexpr int32_t FieldCount = 7;

// Field 7, Pause, is the default case.
int32_t& FieldOf(TMovingPic& pic, int32_t field) {
  switch (field) {
    case 2: return pic.Rows;
    case 3: return pic.Cols;
    case 4: return pic.Frames;
    case 5: return pic.Start;
    case 6: return pic.FrameTime;
    default: return pic.Pause;
  }
}

}  // namespace

const TZanClassInfo& TZanMoving::StaticClass() {
  static const TZanClassInfo info("TZanMoving", &TZanInterfaceObject::StaticClass(), &CreateZanObject<TZanMoving>, {});
  return info;
}

void TZanMoving::SetPicture(const std::string& value) {
  FPics.clear();
  // No entry is current until the next Tick.
  FCurrent = SIZE_MAX;
  FFrame = 0;
  if (!ReadList(value)) {
    LogEngine().AddError("TZanMoving.SetPicture(" + Name() + ") - a number of \"" + value +
                         "\" is not an integer; the entries before it are kept");
  }
  CutFrames();
  // Stores the text, then sizes and places the widget unless its size follows a caption.
  TZanInterfaceObject::SetPicture(value);
}

bool TZanMoving::ReadList(const std::string& text) {
  int32_t field = 1;
  size_t start = 0;
  // An item counts only once a ":" or ";" ends it, so "a:1:1:1:0:100:50" without a closing ";"
  // leaves Pause at 0.
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != ':' && text[i] != ';') continue;
    const std::string_view item = std::string_view(text).substr(start, i - start);
    start = i + 1;
    if (field == 1) {
      // Each name starts a new entry; fields it lacks keep their zero defaults.
      FPics.emplace_back().Name = item;
    } else if (field <= FieldCount) {
      const TValResult number = ValToIntChecked(item);
      if (number.Code != 0) return false;
      TMovingPic& pic = FPics.back();
      FieldOf(pic, field) = number.Value;
      // Start is clamped under Frames, which is read just before it; Frames 0 makes Start -1.
      if (field == 5 && pic.Start >= pic.Frames) pic.Start = pic.Frames - 1;
    }
    field = text[i] == ';' ? 1 : field + 1;
  }
  return true;
}

void TZanMoving::CutFrames() {
  int64_t endTime = 0;
  for (TMovingPic& pic : FPics) {
    // Running total: entries of 0 + 4 × 100 ms and 200 + 2 × 50 ms end at 400 and 700.
    endTime += int64_t{pic.Pause} + int64_t{pic.Frames} * pic.FrameTime;
    // Set before the checks below, so an entry that yields no frames still takes its time in the
    // cycle.
    pic.EndTime = static_cast<uint32_t>(endTime);
    int32_t width = 0;
    int32_t height = 0;
    LookUpSizeOf(pic.Name, width, height);
    // A grid without rows or columns, or finer than the picture, has no frame to show; so the
    // frames never outnumber the picture's pixels, whatever Frames says.
    if (pic.Rows <= 0 || pic.Cols <= 0) continue;
    const int32_t frameWidth = width / pic.Cols;
    const int32_t frameHeight = height / pic.Rows;
    if (frameWidth <= 0 || frameHeight <= 0) continue;
    // Frames are capped at the grid's cells and cut row by row: with 4 columns, frame 5 is row 1,
    // column 1.
    const int64_t count = std::min<int64_t>(pic.Frames, int64_t{pic.Rows} * pic.Cols);
    for (int64_t k = 0; k < count; ++k) {
      const int32_t r = static_cast<int32_t>(k / pic.Cols);
      const int32_t c = static_cast<int32_t>(k % pic.Cols);
      pic.FrameRects.push_back({c * frameWidth, r * frameHeight, (c + 1) * frameWidth - 1, (r + 1) * frameHeight - 1});
    }
  }
}

void TZanMoving::SizeToPicture() {
  if (AutoSize() != TAutoSizeType::asPicture || FPics.empty() || FPics[0].FrameRects.empty()) return;
  const TRect& frame = FPics[0].FrameRects[0];
  // The rectangles are inclusive, hence the + 1.
  StoreSize(frame.Right + 1, frame.Bottom + 1);
}

void TZanMoving::PlacePicture() {
  if (FPics.empty() || FPics[0].FrameRects.empty()) return;
  const TRect& frame = FPics[0].FrameRects[0];
  if (frame.Right < 0 || frame.Bottom < 0) return;
  // With a width of 100 and a 32-pixel frame, centring gives 34 and right alignment gives 68.
  const auto offset = [](int32_t size, int32_t last, bool centre, bool far) {
    if (centre) return Wrap(int64_t{size} / 2 - (int64_t{last} + 1) / 2);
    return far ? Wrap(int64_t{size} - last - 1) : 0;
  };
  SetPictureOffset({offset(Width(), frame.Right, PictureHAlign() == TPictureHAlignType::phaCenter,
                           PictureHAlign() == TPictureHAlignType::phaRight),
                    offset(Height(), frame.Bottom, PictureVAlign() == TPictureVAlignType::pvaCenter,
                           PictureVAlign() == TPictureVAlignType::pvaBottom)});
}

std::string TZanMoving::GetPictureNames() const {
  std::vector<std::string> names;
  // No names while the Picture text is empty; otherwise one name per entry, duplicates included.
  if (!Picture().empty()) {
    for (const TMovingPic& pic : FPics) names.push_back(pic.Name);
  }
  return ZanInterfaceDetail::JoinLines(names);
}

void TZanMoving::Refresh() {
  const std::string text = Picture();
  // Goes through SetPicture, so the current entry is cleared until the next Tick.
  SetPicture(text);
}

void TZanMoving::Tick() {
  const TZanInterfaceEngine* engine = GetEngine();
  if (FPics.empty() || engine == nullptr || engine->Clock == nullptr) return;
  const uint32_t cycle = FPics.back().EndTime;
  // A cycle of 0 ms: the last entry shows its Start frame, unless it has a frame time, in which
  // case nothing changes.
  if (cycle == 0) {
    if (FPics.back().FrameTime != 0) return;
    FCurrent = FPics.size() - 1;
    FFrame = FPics.back().Start;
    return;
  }
  // The time within the whole cycle, not within the entry's turn: two animations of one list
  // are in step, and frames go on cycling through an entry's pause.
  const uint32_t t = engine->Clock->TickMs() % cycle;
  // The first entry whose turn ends at or after t: with the ends above, t = 560 picks the second
  // entry, and 560 % 100 / 50 gives frame 1.
  const auto found = std::find_if(FPics.begin(), FPics.end(), [t](const TMovingPic& pic) { return pic.EndTime >= t; });
  if (found == FPics.end()) return;
  const int64_t turn = int64_t{found->FrameTime} * found->Frames;
  FCurrent = static_cast<size_t>(found - FPics.begin());
  FFrame = found->FrameTime > 0 && turn > 0 ? static_cast<int32_t>((t % turn) / found->FrameTime) : 0;
}

void TZanMoving::Draw(const std::string& target) {
  const TMovingPic* pic = Current();
  IZanGraphic* graphic = Graphic();
  // A frame number past the cut rectangles, as when Frames exceeds the grid, draws nothing.
  if (pic == nullptr || graphic == nullptr || FFrame < 0 || static_cast<size_t>(FFrame) >= pic->FrameRects.size()) {
    return;
  }
  graphic->Draw(pic->Name, Wrap(int64_t{AbsLeft()} + PictureLeft()), Wrap(int64_t{AbsTop()} + PictureTop()), target,
                PictureAlpha(), &pic->FrameRects[static_cast<size_t>(FFrame)], 0, 0);
}
