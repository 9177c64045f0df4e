// TZanEffectLabel, the game's caption widget: a rich label whose characters appear one after
// another, each fading from a start colour to its own, over a picture that can roll open from its
// centre and shut again; a typing sound plays at random meanwhile. Owned like every widget.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "interface/ZanRichLabel.h"
#include "platform/Tick.h"

enum class TZanEffectLabelOutputMode : uint8_t { omNoEffect, omEffect };

struct TLEChar {
  std::u16string Char;  // one character
  int32_t X = 0;        // relative to the text origin, as the blocks' positions
  int32_t Y = 0;
  int32_t Color = 0;
  int32_t Width = 0;
};
using TLEChars = std::vector<TLEChar>;

class TZanEffectLabel : public TZanRichLabel {
public:
  TZanEffectLabel() = default;
  ~TZanEffectLabel() override;

  static const TZanClassInfo& StaticClass();
  const TZanClassInfo& ClassType() const override { return StaticClass(); }

  void Assign(const TZanObject* source) override;
  // Showing or hiding arms a restart of the output at the next tick; showing arms the skip.
  void SetVisible(bool value) override;
  void Refresh() override;
  // The first press after the label was shown brings the rest of the text at once. No press
  // reaches the links: they are not drawn.
  void MouseDown(plat::TMouseButton button, plat::TShiftState shift, int32_t x, int32_t y) override;
  // Draws also while hidden: the picture rolls shut after a hide.
  void Draw(const std::string& target) override;
  void SetFontName(const std::string& value) override;
  // Lays out, builds the characters and the box, and arms a restart.
  void SetCaption(const std::string& value) override;

  // Restarts the timeline at now (the frame clock).
  void StartOutput(plat::Tick now);
  // The frame step: restart, roll, skip and typing sound.
  void Tick(plat::Tick now);
  void BuildChars();

  TZanEffectLabelOutputMode PictureOutputMode() const { return FPictureOutputMode; }
  void SetPictureOutputMode(TZanEffectLabelOutputMode value);
  const TLEChars& Chars() const { return FChars; }
  // The rolling picture's rectangle, relative to the picture's place.
  struct TRoll {
    int32_t X = 0;
    int32_t Y = 0;
    int32_t Width = 0;
    int32_t Height = 0;
    friend bool operator==(const TRoll&, const TRoll&) = default;
  };
  const TRoll& Roll() const { return FRoll; }
  bool PictureDone() const { return FPictureDone; }
  bool Skipped() const { return FSkipped; }

  uint32_t OutputDelayTime = 0;  // ms between two characters
  int32_t CharColorStart = 0;
  uint32_t CharTransTime = 0;  // ms of a character's fade
  uint32_t PlaySoundDelay = 0;  // ms before the first typing-sound draw and between draws
  uint8_t PlaySoundProbability = 0;  // percent
  bool PictureAutoSize = false;
  uint32_t PictureOutputTime = 0;  // ms of the roll
  uint32_t AutoSizeMinWidth = 0;
  uint32_t AutoSizeMinHeight = 0;
  int32_t TextShiftRight = 0;
  int32_t TextShiftBottom = 0;
  // The box computed from the caption, which the game logic places things by.
  int32_t AutoSizeWidth = 0;
  int32_t AutoSizeHeight = 0;

protected:
  // Neither a link's text nor its label is drawn, so a link would be a click on nothing seen.
  bool DrawsLinks() const override { return false; }

private:
  // The characters and the box of the caption just laid out, and a restart armed.
  void CaptionChanged();
  void ComputeBox();
  void TickRoll(plat::Tick now, bool opening);
  void DrawPicture(const std::string& target);
  void DrawChars(const std::string& target);
  int32_t FadedColour(const TLEChar& ch, int64_t elapsed) const;

  TLEChars FChars;
  TZanEffectLabelOutputMode FPictureOutputMode = TZanEffectLabelOutputMode::omNoEffect;
  plat::Tick FStartTime;  // on the frame clock
  plat::Tick FEndTime;
  plat::Tick FLastTickTime;
  plat::Tick FNextSoundTime;
  plat::Tick FSkipTime;
  int32_t FShownCount = 0;  // the last character drawn while typing
  bool FRestartPending = false;
  bool FSkipArmed = false;
  bool FSkipped = false;
  bool FFirstSkip = false;
  bool FPictureDone = false;
  bool FPictureVisible = false;
  TRoll FRoll;
};
