// TZanRichLabel, a label whose caption carries brace markup (colours, fonts for links, links
// that queue a script, line breaks, gaps, paragraph alignment and table cells), laid out word
// by word into text blocks. It owns the small labels that stand for its links.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "interface/ZanLabel.h"

struct TCharDesc;

class TZanRichLabel : public TZanLabel {
public:
  // One label per link of the caption; only a link that its closing tag gave a block of its
  // own is placed, drawn and handed the mouse.
  struct TLink {
    std::unique_ptr<TZanLabel> Label;
    bool Placed = false;
  };

  TZanRichLabel();
  ~TZanRichLabel() override;

  static const TZanClassInfo& StaticClass();
  const TZanClassInfo& ClassType() const override { return StaticClass(); }

  // The label's part, the link colours, then the caption again.
  void Assign(const TZanObject* source) override;
  // The label's handling, then every placed link's, greyed with the label: a greyed label's
  // links take no press and are not lit.
  void MouseDown(plat::TMouseButton button, plat::TShiftState shift, int32_t x, int32_t y) override;
  void MouseMove(plat::TShiftState shift, int32_t x, int32_t y) override;
  // A link acts on the press; the left release, wherever it lands, only ends the links' press.
  void MouseUp(plat::TMouseButton button, plat::TShiftState shift, int32_t x, int32_t y) override;
  void DropPress() override;
  void Draw(const std::string& target) override;
  // The markup layout. A number tag that is no integer ends it with an error logged; what was
  // laid out before the tag stays.
  void LayoutText() override;
  void SetAlpha(uint8_t value) override;
  // UTF-8; line breaks and tabs become blanks.
  void SetCaption(const std::string& value) override;

  int32_t LinkMouseOverColor() const { return FLinkMouseOverColor; }
  void SetLinkMouseOverColor(int32_t value);
  const TTextBlocks& Blocks() const { return FBlocks; }
  const std::vector<TLink>& Links() const { return FLinks; }
  // How far the text is drawn above its laid-out place so that Layout holds: positive moves it up.
  int32_t LayoutShift() const;

  int32_t LinkColor = 0;  // takes effect at the next layout

protected:
  // Whether the links are drawn; links that are not take no mouse.
  virtual bool DrawsLinks() const { return true; }
  // Sets the caption again, as SetCaption(Caption()) would, and lays it out; false, changing
  // nothing, for a caption that the trip through UTF-8 would change, which SetCaption handles.
  bool SetCaptionAgain();

private:
  struct TLayoutState;
  // What a layout without links was made of: the same inputs again lay out the same blocks.
  struct TLayoutInputs {
    std::u16string Text;
    const TZanFont* Font = nullptr;
    int32_t FontHeight = 0;
    const TCharDesc* Glyphs = nullptr;
    std::string FontName;
    int32_t Width = 0;
    int32_t Height = 0;
    int32_t TextShiftLeft = 0;
    int32_t Color = 0;
    int32_t MouseOverColor = 0;
    int32_t DisabledColor = 0;
    TTextAlignment Alignment = TTextAlignment::taLeft;
  };

  // Whether the blocks are those of the inputs as they stand.
  bool LaidOutAlready() const;
  void KeepLayoutInputs();

  // The layout's working state, kept with its buffers from one layout to the next.
  TLayoutState& FreshLayoutState();
  // The blocks give their texts up as spares for the next layout's blocks.
  void SpareBlocks();
  // A block at the end of the blocks, its texts taken from the spares with their buffers.
  TTextBlock& NewBlock();
  void Scan(TLayoutState& state);
  size_t CollectTags(TLayoutState& state, size_t p) const;
  void EndWord(TLayoutState& state);
  void ApplyTag(TLayoutState& state, const std::string& tag, size_t p);
  void ApplyColourTag(TLayoutState& state, std::string_view tag);
  void ApplyTableTag(TLayoutState& state, std::string_view tag);
  void AddLink(TLayoutState& state, const std::string& tag, size_t p);
  void EndLink(TLayoutState& state);
  void NewLine(TLayoutState& state, int64_t height);
  void AlignLine(const TLayoutState& state);
  void FinishCell(const TLayoutState& state);
  // Each block after first follows the one before it, with its blanks and extra pixels.
  void ChainFrom(size_t first);
  void PlaceLinks();
  // A link is part of its label: greyed with it, it takes no press, is not lit and is drawn in the
  // disabled colour in force at its tag.
  void GreyLinksWithLabel();

  TTextBlocks FBlocks;
  // A caption shown again is converted, laid out and kept in the buffers the last one grew.
  // The spares are a stack: the first block's texts on top.
  std::vector<std::u16string> FSpareTexts;
  std::vector<std::string> FSpareFontNames;
  std::unique_ptr<TLayoutState> FState;
  std::u16string FConverted;
  std::vector<TLink> FLinks;
  int32_t FLinkMouseOverColor = 0;
  // A form's move refreshes its labels; the caption strip moves each frame as it slides, and a
  // layout made afresh allocates. Only a complete layout without links is kept: links are labels
  // of their own, made again at each layout, and a bad tag number is logged at each one.
  TLayoutInputs FLaidOut;
  bool FLaidOutValid = false;
};
