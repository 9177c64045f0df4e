// TZanLabel, the text widget and most buttons of the interface: a UTF-8 caption laid out in lines
// with one bitmap font, a picture per state, clicks inside its rectangle or a polygon, hot keys,
// and captions built from string tables. The font and the tables are not owned.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Geometry.h"
#include "interface/ZanInterfaceObject.h"

class TZanFont;
class TZanResourceStrings;

enum class TTextAlignment : uint8_t { taLeft, taCenter, taRight, taJustify };
enum class TTextLayout : uint8_t { tlTop, tlCenter, tlBottom };

// One laid-out line of a label (rich labels keep one word in it). X and Y are relative to the
// label's absolute position.
struct TTextBlock {
  std::u16string Text;
  int32_t X = 0;
  int32_t Y = 0;
  int32_t Color = 0;
  int32_t MouseOverColor = 0;
  int32_t DisabledColor = 0;
  int32_t CheckedColor = 0;
  uint8_t Alpha = 0;
  std::string FontName;
  int32_t Width = 0;       // of Text with letter spacing, in pixels
  int32_t SpaceCount = 0;  // blanks in Text other than a final one
  int32_t SpaceWidth = 0;  // rich labels only
  bool Floated = false;    // indented beside the picture
};
using TTextBlocks = std::vector<TTextBlock>;

class TZanLabel : public TZanInterfaceObject {
public:
  TZanLabel();

  static const TZanClassInfo& StaticClass();
  const TZanClassInfo& ClassType() const override { return StaticClass(); }

  // The interface object's part, the state, pictures, font, colours, text placement and at
  // last the source's caption.
  void Assign(const TZanObject* source) override;
  void SetWidth(int32_t value) override;
  void SetPicture(const std::string& value) override;
  // Measures Picture, else MouseOverPicture, else MouseDownPicture, and puts the mouse-over
  // picture where the picture goes.
  void PlacePicture() override;
  std::string GetPictureNames() const override;
  std::string GetFontNames() const override;
  void Refresh() override;
  // Hot keys act as clicks, on an enabled label only: a greyed button takes no key.
  void KeyDown(uint16_t& key, plat::TShiftState shift) override;
  bool TakesKey(uint16_t key) const override;
  void MouseDown(plat::TMouseButton button, plat::TShiftState shift, int32_t x, int32_t y) override;
  void MouseMove(plat::TShiftState shift, int32_t x, int32_t y) override;
  void MouseUp(plat::TMouseButton button, plat::TShiftState shift, int32_t x, int32_t y) override;
  void DropPress() override;
  void Draw(const std::string& target) override;
  void ForgetObject(const TZanObject* obj) override;

  // The word wrap: breaks the caption into lines at blanks (inside a word wider than the room).
  // Without a font it only looks the font up.
  virtual void LayoutText();
  virtual void ApplyTextColors();
  virtual void SetAlpha(uint8_t value);
  // The room the lines wrap in.
  virtual int32_t TextAreaWidth() const;
  virtual void SetFontName(const std::string& value);
  // UTF-8; lays out when the label has a size, then groups digits.
  virtual void SetCaption(const std::string& value);

  // Positions the lines by Alignment and Layout.
  void PlaceLines();
  // Rebuilds the caption from FormatCaption, looking its placeholders up in the sources and
  // becoming an owner of every key it shows.
  void UpdateCaption();
  // Groups runs of four or more digits of the text as set with Delimiter's second byte.
  void ApplyDelimiter();
  // Whether (x, y) lies inside the ClickableArea polygon, by crossings counted to its left.
  bool InClickableArea(int32_t x, int32_t y) const;
  // The polygon when it has points, else the rectangle.
  bool InsideForClick(int32_t x, int32_t y) const;

  // The text as set when digits are grouped, else the caption shown; UTF-8.
  std::string Caption() const;
  const std::u16string& CaptionText() const { return FCaption; }
  // What Caption() converts, for a caller that compares it every frame without converting.
  const std::u16string& CaptionSource() const { return FDelimiter.empty() ? FCaption : FSourceText; }
  std::string FormatCaption() const;
  void SetFormatCaption(const std::string& value);
  const std::string& SourcesList() const { return FSourcesList; }
  // ";"-separated names of string tables in the engine.
  void SetSourceName(const std::string& value);
  const std::vector<TZanResourceStrings*>& Sources() const { return FSources; }
  // "(X,Y) (X,Y) ...", screen coordinates.
  std::string ClickableAreaText() const;
  void SetClickableAreaText(const std::string& value);
  const TPoints& ClickableArea() const { return FClickableArea; }
  const TTextBlocks& Lines() const { return FLines; }
  TZanFont* Font() const { return FFont; }
  bool Pressed() const { return FPressed; }
  // Counts every layout, so that a test or benchmark sees that drawing lays nothing out.
  uint32_t LayoutCount() const { return FLayoutCount; }

  bool Floating() const { return FFloating; }
  void SetFloating(bool value);
  // The property's setter: a button enabled or disabled under a still pointer is lit again by
  // where the pointer is.
  void SetEnabled(bool value);
  const std::string& MouseOverPicture() const { return FMouseOverPicture; }
  void SetMouseOverPicture(const std::string& value);
  const std::string& FontName() const { return FFontName; }
  uint8_t Alpha() const { return FAlpha; }
  TTextAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TTextAlignment value);
  TTextLayout Layout() const { return FLayout; }
  void SetLayout(TTextLayout value);
  int32_t TextShiftLeft() const { return FTextShiftLeft; }
  void SetTextShiftLeft(int32_t value);
  int32_t TextShiftTop() const { return FTextShiftTop; }
  void SetTextShiftTop(int32_t value);
  int32_t LineSpace() const { return FLineSpace; }
  void SetLineSpace(int32_t value);
  int32_t LetterSpace() const { return FLetterSpace; }
  void SetLetterSpace(int32_t value);
  const std::string& Delimiter() const { return FDelimiter; }
  void SetDelimiter(const std::string& value);
  std::string HintText() const;
  void SetHintText(const std::string& value);

  std::string MouseDownPicture;
  std::string DisabledPicture;
  int32_t Color = 0;  // red in the low byte
  int32_t MouseOverColor = 0;
  int32_t DisabledColor = 0x808080;
  int32_t TextDownShiftLeft = 0;  // the text's shift while pressed
  int32_t TextDownShiftTop = 0;
  int32_t CharShiftAngle = 0;  // slant of the text, in degrees
  bool Enabled = true;
  uint8_t ColorPower = 255;  // tint amount of the text
  bool Shadow = false;
  uint8_t ShadowAlpha = 255;
  int32_t ShadowColor = 0;
  int32_t ShadowShiftX = 1;
  int32_t ShadowShiftY = 1;

protected:
  // Draws one line with its blanks widened to fill width; target as for Draw.
  void DrawJustifiedLine(const TTextBlock& line, int32_t width, int32_t colour, int32_t shiftLeft,
                         int32_t shiftTop, const std::string& target);
  // One line through the font at (x, y): the colour's tint at tintAmount, spacing in pixels.
  void DrawTextLine(const std::u16string& text, int64_t x, int64_t y, int32_t colour, uint8_t alpha, uint8_t tintAmount,
                int32_t spacing, const std::string& target);
  void SetPressed(bool value) { FPressed = value; }
  TTextBlocks& MutableLines() { return FLines; }
  // For a subclass with a layout of its own: the caption as shown and as set, without a layout.
  // Written into the buffers the two texts have: a caption shown again allocates nothing.
  void StoreCaption(std::u16string_view value) {
    FSourceText.assign(value);
    FCaption.assign(value);
  }
  // The caption as set, before its digits were grouped.
  const std::u16string& SourceText() const { return FSourceText; }
  void CountLayout() { ++FLayoutCount; }

private:
  void LookUpFont();
  void LayoutAndPlace();
  void AppendLine(std::u16string_view text, bool floated);
  void DrawSlantedLine(const TTextBlock& line, int32_t colour, int32_t shiftLeft, int32_t shiftTop,
                       const std::string& target);
  void FireHotKey(const THotKey& entry);
  void ClearHoverOfSiblings();

  int32_t FMouseOverPictureLeft = 0;
  int32_t FMouseOverPictureTop = 0;
  bool FFloating = false;
  TZanFont* FFont = nullptr;
  bool FPressed = false;
  std::string FMouseOverPicture;
  std::string FFontName = "ZanUnicode";
  std::u16string FCaption;
  std::u16string FFormatCaption;
  uint8_t FAlpha = 255;
  TTextAlignment FAlignment = TTextAlignment::taLeft;
  TTextLayout FLayout = TTextLayout::tlTop;
  int32_t FTextShiftLeft = 0;
  int32_t FTextShiftTop = 0;
  int32_t FLineSpace = 0;
  std::string FSourcesList;
  std::vector<TZanResourceStrings*> FSources;
  std::string FDelimiter;
  std::u16string FSourceText;
  std::u16string FHint;
  int32_t FLetterSpace = 0;
  TPoints FClickableArea;
  TTextBlocks FLines;
  uint32_t FLayoutCount = 0;
};
