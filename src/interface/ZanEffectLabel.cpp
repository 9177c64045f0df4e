/*
 * Implements the effect label, a rich label that types its text out one character at a time. Each
 * character fades from CharColorStart to its own colour, optionally after the picture rolls open
 * from its centre. A caption or font change rebuilds FChars, one entry per character with its
 * place and width. Caption changes also recompute the auto-size box and mark a restart. Tick
 * starts the output when one is pending, advances the roll and plays the typing sound every
 * PlaySoundDelay, and DrawChars reads the times it stores. The first press after the label is
 * shown skips the typing, so every character still to come fades in at once.
 */
#include "interface/ZanEffectLabel.h"

#include <algorithm>

#include "core/Numbers.h"
#include "core/Random.h"
#include "core/ZanInterfaces.h"
#include "graphics/ZanFont.h"
#include "graphics/ZanGraphicInterface.h"
#include "interface/InterfaceInternal.h"
#include "interface/ZanInterfaceEngine.h"

namespace {

using ZanInterfaceDetail::Wrap;
using E = TZanEffectLabel;

std::vector<TZanPropInfo> Properties() {
  using K = TZanPropKind;
  return {
      Prop<E>("OutputDelayTime", K::Cardinal, &E::OutputDelayTime),
      Prop<E>("CharColorStart", K::Integer, &E::CharColorStart),
      Prop<E>("CharTransTime", K::Cardinal, &E::CharTransTime),
      Prop<E>("PlaySoundDelay", K::Cardinal, &E::PlaySoundDelay),
      Prop<E>("PlaySoundProbability", K::Byte, &E::PlaySoundProbability),
      Prop<E>("PictureAutoSize", K::Boolean, &E::PictureAutoSize),
      Prop<E>("PictureOutputMode", K::Enumeration, &E::PictureOutputMode, &E::SetPictureOutputMode,
              {"omNoEffect", "omEffect"}),
      Prop<E>("PictureOutputTime", K::Cardinal, &E::PictureOutputTime),
      Prop<E>("AutoSizeMinWidth", K::Cardinal, &E::AutoSizeMinWidth),
      Prop<E>("AutoSizeMinHeight", K::Cardinal, &E::AutoSizeMinHeight),
      Prop<E>("TextShiftRight", K::Integer, &E::TextShiftRight),
      Prop<E>("TextShiftBottom", K::Integer, &E::TextShiftBottom),
  };
}

// Halves rounded down, as for the picture's centre.
int32_t HalfDown(int32_t value) { return value >> 1; }

// One 8-bit channel: shifts 0, 8 and 16 give the three low bytes.
int32_t Channel(int32_t colour, int shift) { return (colour >> shift) & 0xFF; }

}  // namespace

TZanEffectLabel::~TZanEffectLabel() = default;

const TZanClassInfo& TZanEffectLabel::StaticClass() {
  static const TZanClassInfo info("TZanEffectLabel", &TZanRichLabel::StaticClass(), &CreateZanObject<TZanEffectLabel>,
                                  Properties());
  return info;
}

void TZanEffectLabel::Assign(const TZanObject* source) {
  TZanRichLabel::Assign(source);
  const auto* from = dynamic_cast<const TZanEffectLabel*>(source);
  // A source of another class, or this label itself, copies only the rich label's part.
  if (from == nullptr || from == this) return;
  LinkColor = from->LinkColor;
  OutputDelayTime = from->OutputDelayTime;
  CharColorStart = from->CharColorStart;
  CharTransTime = from->CharTransTime;
  PlaySoundDelay = from->PlaySoundDelay;
  PlaySoundProbability = from->PlaySoundProbability;
  PictureAutoSize = from->PictureAutoSize;
  FPictureOutputMode = from->FPictureOutputMode;
  PictureOutputTime = from->PictureOutputTime;
  AutoSizeMinWidth = from->AutoSizeMinWidth;
  AutoSizeMinHeight = from->AutoSizeMinHeight;
  TextShiftRight = from->TextShiftRight;
  TextShiftBottom = from->TextShiftBottom;
  // Set last so the characters and box are rebuilt with the copied settings and the output
  // restarts.
  SetCaption(from->Caption());
}

void TZanEffectLabel::SetVisible(bool value) {
  TZanRichLabel::SetVisible(value);
  // Showing arms the skip and hiding disarms it; either way the next Tick restarts, and a hidden
  // label's roll then closes.
  FSkipArmed = value;
  FRestartPending = true;
}

void TZanEffectLabel::Refresh() {
  TZanRichLabel::Refresh();
  // A move of the form refreshes the label: the caption goes through UTF-8 only where that
  // changes it, so a caption strip sliding in builds no text.
  if (!SetCaptionAgain()) {
    SetCaption(Caption());
    return;
  }
  // Otherwise only the characters and box are rebuilt from the caption already held.
  CaptionChanged();
}

void TZanEffectLabel::MouseDown(plat::TMouseButton button, plat::TShiftState shift, int32_t x, int32_t y) {
  // The first press after showing only sets FSkipped and does not reach the rich label; later
  // presses pass through.
  if (!FSkipped && FSkipArmed) {
    FSkipped = true;
    FSkipArmed = false;
    return;
  }
  TZanRichLabel::MouseDown(button, shift, x, y);
}

void TZanEffectLabel::SetFontName(const std::string& value) {
  TZanRichLabel::SetFontName(value);
  // Character widths come from the font, so they are measured again.
  BuildChars();
}

void TZanEffectLabel::SetCaption(const std::string& value) {
  TZanRichLabel::SetCaption(value);
  CaptionChanged();
}

void TZanEffectLabel::CaptionChanged() {
  BuildChars();
  ComputeBox();
  FRestartPending = true;
}

void TZanEffectLabel::SetPictureOutputMode(TZanEffectLabelOutputMode value) {
  FPictureOutputMode = value;
  // No-effect mode counts the picture as already shown; effect mode waits for the roll.
  FPictureDone = value == TZanEffectLabelOutputMode::omNoEffect;
}

void TZanEffectLabel::BuildChars() {
  FChars.clear();
  const TZanFont* font = Font();
  if (font == nullptr) return;
  size_t count = 0;
  for (const TTextBlock& block : Blocks()) count += block.Text.size();
  FChars.reserve(count);
  std::u16string one(1, u' ');
  for (const TTextBlock& block : Blocks()) {
    int64_t x = block.X;
    for (const char16_t c : block.Text) {
      one[0] = c;
      const int32_t width = font->GetTextWidth(one);
      // Each character stands at its block's X plus the widths before it: widths 6 and 8 put the
      // third at X + 14.
      FChars.push_back({one, Wrap(x), block.Y, block.Color, width});
      x += width;
    }
  }
}

void TZanEffectLabel::ComputeBox() {
  int64_t width = int64_t{AutoSizeMinWidth} + TextShiftRight;
  int64_t height = int64_t{AutoSizeMinHeight} + TextShiftTop() + TextShiftBottom;
  const TZanFont* font = Font();
  if (PictureAutoSize && !FChars.empty() && font != nullptr) {
    const TTextBlocks& blocks = Blocks();
    // Text counts as several lines when any block lies below the first block's Y.
    const bool lines = std::any_of(blocks.begin(), blocks.end(), [&](const TTextBlock& b) { return b.Y > blocks[0].Y; });
    if (lines) {
      width = int64_t{Width()} + TextShiftRight;
    } else {
      // The words alone: the blanks between them do not widen the box.
      width = int64_t{TextShiftLeft()} + 2 * int64_t{TextShiftRight};
      for (const TTextBlock& block : blocks) width += block.Width;
    }
    width = std::max(width, int64_t{AutoSizeMinWidth} + 2 * int64_t{TextShiftRight});
    const int64_t margins = int64_t{TextShiftTop()} + TextShiftBottom;
    height = int64_t{FChars.back().Y} + font->Height + margins;
    // Last line's Y plus one font height and the margins, kept between AutoSizeMinHeight and
    // Height plus margins: Y 40, font 16, margins 8, Height 50 give 64, capped to 58.
    height = std::min(std::max(height, int64_t{AutoSizeMinHeight} + margins), int64_t{Height()} + margins);
  }
  AutoSizeWidth = Wrap(width);
  AutoSizeHeight = Wrap(height);
}

void TZanEffectLabel::StartOutput(plat::Tick now) {
  // One OutputDelayTime per character: 20 characters at 50 give 1000.
  const uint32_t typing = static_cast<uint32_t>(FChars.size()) * OutputDelayTime;
  FSkipped = false;
  FFirstSkip = true;
  FSkipTime = now;
  FShownCount = 0;
  FStartTime = now;
  FLastTickTime = now;
  if (FPictureOutputMode == TZanEffectLabelOutputMode::omEffect) {
    FPictureDone = false;
    // In effect mode the typing and the first sound wait for the roll to end.
    FEndTime = now + (int64_t{PictureOutputTime} + typing);
    FNextSoundTime = now + (int64_t{PictureOutputTime} + PlaySoundDelay);
  } else {
    FPictureDone = true;
    FEndTime = now + typing;
    FNextSoundTime = now + PlaySoundDelay;
  }
  FRestartPending = false;
}

void TZanEffectLabel::Tick(plat::Tick now) {
  FPictureVisible = true;
  if (FRestartPending) StartOutput(now);
  const bool effect = FPictureOutputMode == TZanEffectLabelOutputMode::omEffect;
  // Opens while visible and closes while hidden.
  if (effect && !FPictureDone) TickRoll(now, Visible());
  // A hidden label's picture stops drawing once the roll time has passed.
  if (!Visible() && plat::ElapsedMs(now, FStartTime) > PictureOutputTime) FPictureVisible = false;
  // FLastTickTime, the clock DrawChars reads, advances only while visible and after the roll.
  if (!Visible() || !FPictureDone) return;
  FLastTickTime = now;
  // On the first tick after a skip, the fade clock restarts and the output ends one CharTransTime
  // later.
  if (FSkipped && FFirstSkip) {
    FSkipTime = now;
    FEndTime = now + CharTransTime;
    FFirstSkip = false;
  }
  // No sound after a skip, after the typing ends or before the next sound is due.
  if (FSkipped || !plat::EarlierThan(now, FEndTime) || plat::EarlierThan(now, FNextSoundTime)) return;
  // One draw a tick at most: a slow frame rate does not catch up.
  const double draw = RandomReal();
  TZanInterfaceEngine* engine = GetEngine();
  // PlaySoundProbability is a percentage: 30 plays when the draw is 0.3 or less.
  if (draw <= PlaySoundProbability / 100.0 && engine != nullptr && engine->Music != nullptr) {
    engine->Music->PlayMusic(SoundEvent[static_cast<size_t>(TZanEvent::MouseWheel)]);
  }
  // Counted from the due time, not from now.
  FNextSoundTime += PlaySoundDelay;
}

void TZanEffectLabel::TickRoll(plat::Tick now, bool opening) {
  const bool caption = AutoSize() == TAutoSizeType::asCaption;
  // asCaption uses the auto-size box; otherwise the widget's size plus the text shift.
  const int64_t fullWidth = caption ? AutoSizeWidth : int64_t{Width()} + TextShiftLeft();
  const int64_t fullHeight = caption ? AutoSizeHeight : int64_t{Height()} + TextShiftTop();
  const uint32_t elapsed = plat::ElapsedMs(now, FStartTime);
  if (elapsed < PictureOutputTime) {
    const double f = static_cast<double>(elapsed) / PictureOutputTime;
    const double part = opening ? f : 1.0 - f;
    FRoll.Width = RoundToInt32(static_cast<double>(fullWidth) * part);
    FRoll.Height = RoundToInt32(static_cast<double>(fullHeight) * part);
    // Centred: full width 200 opened a quarter gives width 50 at X 100 - 25 = 75.
    FRoll.X = HalfDown(Wrap(fullWidth)) - HalfDown(FRoll.Width);
    FRoll.Y = HalfDown(Wrap(fullHeight)) - HalfDown(FRoll.Height);
    return;
  }
  // An opened roll keeps the full box and a closed one an empty box.
  FRoll = opening ? TRoll{0, 0, Wrap(fullWidth), Wrap(fullHeight)} : TRoll{};
  FPictureDone = true;
}

void TZanEffectLabel::Draw(const std::string& target) {
  if (FPictureVisible) DrawPicture(target);
  if (Font() != nullptr && !FChars.empty() && Visible() && FPictureDone) DrawChars(target);
}

void TZanEffectLabel::DrawPicture(const std::string& target) {
  // Without auto-size the picture is drawn as any interface object draws it.
  if (!PictureAutoSize) {
    TZanInterfaceObject::Draw(target);
    return;
  }
  IZanGraphic* graphic = Graphic();
  if (graphic == nullptr || Picture().empty()) return;
  const int64_t x = int64_t{AbsLeft()} + PictureLeft();
  const int64_t y = int64_t{AbsTop()} + PictureTop();
  // Effect mode draws the roll's rectangle; no-effect mode draws the full box while visible.
  if (FPictureOutputMode == TZanEffectLabelOutputMode::omEffect) {
    graphic->DrawCorners(Picture(), Wrap(x + FRoll.X), Wrap(y + FRoll.Y), FRoll.Width, FRoll.Height, target,
                         PictureAlpha(), 0, 0);
  } else if (Visible()) {
    graphic->DrawCorners(Picture(), Wrap(x), Wrap(y), AutoSizeWidth, AutoSizeHeight, target, PictureAlpha(), 0, 0);
  }
}

void TZanEffectLabel::DrawChars(const std::string& target) {
  const int64_t left = int64_t{AbsLeft()} + TextShiftLeft();
  const int64_t top = int64_t{AbsTop()} + TextShiftTop() - LayoutShift();
  plat::Tick base = FStartTime;
  if (FPictureOutputMode == TZanEffectLabelOutputMode::omEffect) base += PictureOutputTime;
  for (size_t i = 0; i < FChars.size(); ++i) {
    // Character i is due OutputDelayTime times i after base: at delay 50 the fourth is due at base
    // + 150.
    const plat::Tick due = base + static_cast<uint32_t>(i) * OutputDelayTime;
    int64_t elapsed = 0;
    if (!FSkipped) {
      // The first character not yet due ends the loop, so characters appear in order.
      if (plat::EarlierThan(FLastTickTime, due)) break;
      elapsed = plat::TimeSince(FLastTickTime, due);
      FShownCount = static_cast<int32_t>(i);
    } else {
      // The characters not shown before the press all fade in together from it.
      const plat::Tick from = static_cast<int64_t>(i) <= FShownCount ? due : FSkipTime;
      elapsed = plat::TimeSince(FLastTickTime, from);
    }
    const TLEChar& ch = FChars[i];
    DrawTextLine(ch.Char, left + ch.X, top + ch.Y, FadedColour(ch, elapsed), Alpha(), 255, 0, target);
  }
}

int32_t TZanEffectLabel::FadedColour(const TLEChar& ch, int64_t elapsed) const {
  // Past CharTransTime the character shows its own colour.
  if (elapsed > int64_t{CharTransTime}) return ch.Color;
  // g falls from 1 at the due time to 0 after CharTransTime; a CharTransTime of 0 gives the final
  // colour.
  const double g = CharTransTime == 0 ? 0.0 : static_cast<double>(int64_t{CharTransTime} - elapsed) / CharTransTime;
  int32_t colour = 0;
  for (const int shift : {0, 8, 16}) {
    // Linear blend: halfway, red 200 from a start of 0 gives 100.
    const double mixed = Channel(ch.Color, shift) * (1.0 - g) + Channel(CharColorStart, shift) * g;
    // Only the three low channels are rebuilt, so any higher byte of the colour is dropped while
    // fading.
    colour |= std::clamp(RoundToInt32(mixed), 0, 255) << shift;
  }
  return colour;
}
