// TZanTree, a tree of items held as an XML document whose attributes also keep each item's
// expansion and the selection; the rows shown are a window over it that a linked slider or the
// wheel scrolls. The tree owns its document; the font and the slider are not owned.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "interface/ZanInterfaceObject.h"

class TZanFont;
class TZanParser;
class TZanSlider;
class TZanSliderPlus;
class TZanXMLTag;

// One row of the window.
struct TTreeItem {
  TZanXMLTag* Item = nullptr;  // the item's tag in the document; nullptr for a row without item
  bool HasChildren = false;
  bool Collapsed = false;
  int32_t X = 0;  // level x DeepIndent
  int32_t Y = 0;  // window row x row height
  int32_t TextWidth = 0;
  std::u16string Text;
  std::string Picture;
  int32_t PictureWidth = 0;
  int32_t PictureHeight = 0;
};
using TTreeItems = std::vector<TTreeItem>;

class TZanTree : public TZanInterfaceObject {
public:
  TZanTree();
  ~TZanTree() override;

  static const TZanClassInfo& StaticClass();
  const TZanClassInfo& ClassType() const override { return StaticClass(); }

  void SetHeight(int32_t value) override;
  std::string GetPictureNames() const override;
  std::string GetFontNames() const override;
  void Refresh() override;
  void MouseDown(plat::TMouseButton button, plat::TShiftState shift, int32_t x, int32_t y) override;
  void MouseWheel(plat::TShiftState shift, int32_t wheelDelta, TPoint mousePos, bool& handled) override;
  void Draw(const std::string& target) override;
  void ForgetObject(const TZanObject* obj) override;

  // Refills the rows of the window from the document and tells the linked slider its range.
  void Rebuild();
  // Rows of the whole tree with its current expansion.
  int32_t CountRows() const;
  void Toggle(TZanXMLTag& item);
  void Select(TZanXMLTag& item);
  // x, y in screen coordinates.
  void Click(int32_t x, int32_t y, plat::TShiftState shift);
  void ScrollDown();
  void ScrollUp();
  // One row towards position.
  void ScrollTo(int32_t position);

  // The "Items" tag written out, or empty.
  std::string Text() const;
  // An empty value keeps the items.
  void SetText(const std::string& value);
  const std::string& FontName() const { return FFontName; }
  void SetFontName(const std::string& value);
  int32_t LineSpace() const { return FLineSpace; }
  void SetLineSpace(int32_t value);
  int32_t DeepIndent() const { return FDeepIndent; }
  void SetDeepIndent(int32_t value);
  int32_t PicIndent() const { return FPicIndent; }
  void SetPicIndent(int32_t value);
  int32_t TextIndent() const { return FTextIndent; }
  void SetTextIndent(int32_t value);
  const std::string& ExpandedImage() const { return FExpandedImage; }
  void SetExpandedImage(const std::string& value);
  const std::string& LinkedObjectName() const { return FLinkedObjectName; }
  // Links only a slider; another object is logged and left unlinked.
  void SetLinkedObjectName(const std::string& value);
  // Called by a slider that links itself to this tree.
  void LinkSlider(TZanSlider* slider, const std::string& name) {
    FLinkedSlider = slider;
    FLinkedObjectName = name;
  }
  // Called by a slider plus that links itself to this tree: it is kept in step like a slider.
  void LinkSliderPlus(TZanSliderPlus* slider, const std::string& name) {
    FLinkedSliderPlus = slider;
    FLinkedObjectName = name;
  }
  // Called by that slider plus when it links itself to another object; the name stays when it
  // is a plain slider's.
  void UnlinkSliderPlus(const TZanSliderPlus* slider);
  TZanSliderPlus* LinkedSliderPlus() const { return FLinkedSliderPlus; }

  TZanParser& Document() const { return *FDocument; }
  const TTreeItems& Rows() const { return FRows; }
  int32_t RowsPerPage() const { return FRowsPerPage; }
  int32_t FirstVisible() const { return FFirstVisible; }
  int32_t Total() const { return FTotal; }
  int32_t Filled() const { return FFilled; }
  int32_t CursorRow() const { return FCursorRow; }
  TZanSlider* LinkedSlider() const { return FLinkedSlider; }

  uint8_t Alpha = 255;
  int32_t Color = 0;  // red in the low byte
  int32_t ColorSelected = 0;
  int32_t CursorColor = 0;
  uint8_t CursorAlpha = 255;
  std::string CollapsedImage;

private:
  // Font height + LineSpace; a negative sum counts as 0.
  int32_t RowHeight() const;
  TZanXMLTag* Items() const;
  // The metrics changed: rows per page from the height, then Rebuild.
  void UpdatePage();
  void FillRow(TZanXMLTag& item, int64_t level, int64_t row);
  // Rebuild, and back to the top when everything now fits on one page but did not before.
  void RebuildKeepingPage(int32_t totalBefore);

  std::unique_ptr<TZanParser> FDocument;
  std::string FFontName;
  TZanFont* FFont = nullptr;
  int32_t FDeepIndent = 30;
  int32_t FPicIndent = 3;
  int32_t FTextIndent = 3;
  int32_t FLineSpace = 0;
  std::string FExpandedImage;
  int32_t FExpandedWidth = 0;
  int32_t FExpandedHeight = 0;
  std::string FLinkedObjectName;
  TZanSlider* FLinkedSlider = nullptr;
  TZanSliderPlus* FLinkedSliderPlus = nullptr;  // not owned
  TTreeItems FRows;
  int32_t FRowsPerPage = 0;
  int32_t FFirstVisible = 0;
  int32_t FTotal = 0;
  int32_t FFilled = 0;
  int32_t FCursorRow = -1;
};
