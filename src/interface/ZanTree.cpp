/*
 * Keeps a tree of items as an XML document under an "Items" tag and shows a window of it as rows.
 * Rebuild walks the expanded items in document order, skips the first FFirstVisible of them and
 * fills at most FRowsPerPage rows, each pointing at its tag. Expansion and selection live in the
 * items' "c" and "s" attributes, so Toggle and Select change the document and a Rebuild then
 * refreshes the rows. Font, height and line space set rows per page through UpdatePage. The wheel,
 * ScrollTo and a linked slider move the first visible row, and Rebuild tells the slider its
 * maximum as total rows minus filled rows. Click and Draw work from the rows alone, so the rows
 * must be rebuilt after any change to the document.
 */
#include "interface/ZanTree.h"

#include <algorithm>

#include "core/MemoryStream.h"
#include "core/TextConv.h"
#include "core/TextUtils.h"
#include "core/ZanLogEngine.h"
#include "core/ZanParser.h"
#include "graphics/ZanFont.h"
#include "graphics/ZanGraphicInterface.h"
#include "interface/InterfaceInternal.h"
#include "interface/ZanInterfaceEngine.h"
#include "interface/ZanSlider.h"
#include "interface/ZanSliderPlus.h"

namespace {

using ZanInterfaceDetail::DecimalOf;
using ZanInterfaceDetail::Wrap;
using T = TZanTree;

// Properties given a setter go through it, so that rows are rebuilt or sizes looked up when they
// are set; the rest are plain fields read at the next draw.
std::vector<TZanPropInfo> Properties() {
  using K = TZanPropKind;
  return {
      Prop<T>("Text", K::String, &T::Text, &T::SetText),
      Prop<T>("FontName", K::String, &T::FontName, &T::SetFontName),
      Prop<T>("Alpha", K::Byte, &T::Alpha),
      Prop<T>("Color", K::Integer, &T::Color),
      Prop<T>("ColorSelected", K::Integer, &T::ColorSelected),
      Prop<T>("CursorColor", K::Integer, &T::CursorColor),
      Prop<T>("CursorAlpha", K::Byte, &T::CursorAlpha),
      Prop<T>("DeepIndent", K::Integer, &T::DeepIndent, &T::SetDeepIndent),
      Prop<T>("PicIndent", K::Integer, &T::PicIndent, &T::SetPicIndent),
      Prop<T>("TextIndent", K::Integer, &T::TextIndent, &T::SetTextIndent),
      Prop<T>("LineSpace", K::Integer, &T::LineSpace, &T::SetLineSpace),
      Prop<T>("CollapsedImage", K::String, &T::CollapsedImage),
      Prop<T>("ExpandedImage", K::String, &T::ExpandedImage, &T::SetExpandedImage),
      Prop<T>("LinkedObjectName", K::String, &T::LinkedObjectName, &T::SetLinkedObjectName),
  };
}

// An attribute as a Boolean: "True", "False" in any case or a number. A text that is neither
// counts as absent, so damaged items data reads as the defaults.
std::optional<bool> BoolAttribute(const TZanXMLTag& item, std::string_view name) {
  const TZanParserAttribute* attribute = item.GetAttributeByName(name);
  if (attribute == nullptr) return std::nullopt;
  if (SameText(attribute->Value(), "True")) return true;
  if (SameText(attribute->Value(), "False")) return false;
  // A number counts as true when it is not zero: "2" is true and "0" is false.
  if (const std::optional<int32_t> number = DecimalOf(attribute->Value())) return *number != 0;
  return std::nullopt;
}

// Without "c" an item counts as collapsed.
bool Collapsed(const TZanXMLTag& item) { return BoolAttribute(item, "c").value_or(true); }

// An item opens only when it has child tags and its "c" reads false; an item without children
// never counts as expanded, whatever its attribute says.
bool Expanded(const TZanXMLTag& item) { return !item.Tags().empty() && !Collapsed(item); }

// Calls visit on every tag below root in document order (an item before its children), without
// recursion: the items are outside data and may nest very deep.
template <class TVisit>
void ForEachItem(const TZanXMLTag& root, TVisit visit) {
  // A stack of tags still to visit. Children are pushed last first, so the first child is popped
  // next.
  std::vector<TZanXMLTag*> pending;
  for (auto it = root.Tags().rbegin(); it != root.Tags().rend(); ++it) pending.push_back(it->get());
  while (!pending.empty()) {
    TZanXMLTag* item = pending.back();
    pending.pop_back();
    // A visit that returns false skips the item's children; this is how CountRows leaves out
    // collapsed subtrees.
    if (!visit(*item)) continue;
    for (auto it = item->Tags().rbegin(); it != item->Tags().rend(); ++it) pending.push_back(it->get());
  }
}

// Empty when the attribute is missing, so a missing "t" or "p" gives an empty text or no picture.
std::string AttributeText(const TZanXMLTag& item, std::string_view name) {
  const TZanParserAttribute* attribute = item.GetAttributeByName(name);
  return attribute != nullptr ? attribute->Value() : std::string();
}

}  // namespace

// Registered once, on first use, with the property list and a factory for the class.
const TZanClassInfo& TZanTree::StaticClass() {
  static const TZanClassInfo info("TZanTree", &TZanInterfaceObject::StaticClass(), &CreateZanObject<TZanTree>,
                                  Properties());
  return info;
}

TZanTree::TZanTree() : FDocument(std::make_unique<TZanParser>()) {}

TZanTree::~TZanTree() = default;

int32_t TZanTree::RowHeight() const {
  if (FFont == nullptr) return 0;
  // The sum is made in 64 bits before Wrap, so a huge LineSpace cannot overflow. For example, font
  // height 16 with LineSpace -4 gives 12, and with -20 gives 0, which UpdatePage, Rebuild and
  // Click treat as no rows.
  return std::max(0, Wrap(int64_t{FFont->Height} + FLineSpace));
}

TZanXMLTag* TZanTree::Items() const { return FDocument->GetTagByName("Items"); }

std::string TZanTree::Text() const {
  const TZanXMLTag* items = Items();
  return items != nullptr ? items->MakeString(0) : std::string();
}

void TZanTree::SetText(const std::string& value) {
  if (value.empty()) return;
  auto document = std::make_unique<TZanParser>();
  TMemoryStream stream(value);
  document->LoadFromStream(stream);
  // The rows point into the old document.
  FRows.clear();
  // The rows go together with FFilled, and the new document is in place before Rebuild reads it.
  FFilled = 0;
  FDocument = std::move(document);
  // FTotal still holds the old document's count here, so a new text that fits on one page when the
  // old one did not scrolls back to the top.
  RebuildKeepingPage(FTotal);
}

void TZanTree::RebuildKeepingPage(int32_t totalBefore) {
  Rebuild();
  // Example: 10 rows per page, 25 rows before and 8 now, first visible 15. The first rebuild
  // reaches only items 0 to 7 and fills no row. Since 10 >= 8 and 10 < 25, it goes back to row 0
  // and the second rebuild shows all 8.
  if (FRowsPerPage >= FTotal && FRowsPerPage < totalBefore) {
    FFirstVisible = 0;
    Rebuild();
  }
}

void TZanTree::SetFontName(const std::string& value) {
  FFontName = value;
  // FontNamed may give nullptr; UpdatePage and Rebuild then do nothing and the old rows stay.
  FFont = ZanInterfaceDetail::FontNamed(GetEngine(), value);
  UpdatePage();
}

void TZanTree::SetHeight(int32_t value) {
  TZanInterfaceObject::SetHeight(value);
  UpdatePage();
}

void TZanTree::SetLineSpace(int32_t value) {
  FLineSpace = value;
  UpdatePage();
}

void TZanTree::UpdatePage() {
  const int32_t rowHeight = RowHeight();
  // Without a font, a positive height or a row height, rows per page keep their old value.
  if (FFont == nullptr || Height() <= 0 || rowHeight == 0) return;
  // Whole rows only: a height of 100 with rows of 16 gives 6.
  FRowsPerPage = Height() / rowHeight;
  Rebuild();
}

void TZanTree::SetDeepIndent(int32_t value) {
  FDeepIndent = value;
  Rebuild();
}

void TZanTree::SetPicIndent(int32_t value) {
  FPicIndent = value;
  Rebuild();
}

void TZanTree::SetTextIndent(int32_t value) {
  FTextIndent = value;
  Rebuild();
}

void TZanTree::SetExpandedImage(const std::string& value) {
  FExpandedImage = value;
  // Only the expanded picture is measured. Click and Draw use its width as the expander column of
  // every row.
  LookUpSizeOf(value, FExpandedWidth, FExpandedHeight);
}

void TZanTree::SetLinkedObjectName(const std::string& value) {
  FLinkedObjectName = value;
  // When nothing is found, the name is stored and the old link stays in place.
  TZanObject* found = ZanInterfaceDetail::LinkTarget(*this, value);
  if (found == nullptr) return;
  auto* slider = dynamic_cast<TZanSlider*>(found);
  if (slider == nullptr) {
    LogEngine().AddWarning("TZanTree.SetLinkedObjectName(" + Name() + ") - " + value + " is not a slider!");
    return;
  }
  FLinkedSlider = slider;
  // The slider's range is the rows that do not fit: 40 rows with 10 filled gives 30.
  slider->StoreMax(Wrap(int64_t{FTotal} - FFilled));
  slider->StoreLink(this, Name());
}

void TZanTree::UnlinkSliderPlus(const TZanSliderPlus* slider) {
  // A call from a slider plus that is not the linked one changes nothing.
  if (FLinkedSliderPlus != slider) return;
  FLinkedSliderPlus = nullptr;
  // The name is cleared only while it still names that slider plus, since a plain slider linked
  // later may have set its own.
  if (FLinkedObjectName == slider->Name()) FLinkedObjectName.clear();
}

void TZanTree::ForgetObject(const TZanObject* obj) {
  // Pointers to the forgotten object are dropped, so no later Rebuild or wheel event reaches it.
  TZanInterfaceObject::ForgetObject(obj);
  if (FLinkedSlider == obj) FLinkedSlider = nullptr;
  if (FLinkedSliderPlus == obj) FLinkedSliderPlus = nullptr;
}

std::string TZanTree::GetPictureNames() const {
  std::vector<std::string> names;
  // Picture, CollapsedImage and ExpandedImage come first, each only when set. Then comes every
  // item's "p" in document order, collapsed or not, and then the font's picture; duplicates are
  // kept.
  for (const std::string* name : {&Picture(), &CollapsedImage, &FExpandedImage}) {
    if (!name->empty()) names.push_back(*name);
  }
  if (const TZanXMLTag* items = Items()) ForEachItem(*items, [&names](const TZanXMLTag& item) {
    std::string picture = AttributeText(item, "p");
    if (!picture.empty()) names.push_back(std::move(picture));
    return true;
  });
  if (FFont != nullptr && !FFont->Picture.empty()) names.push_back(FFont->Picture);
  return ZanInterfaceDetail::JoinLines(names);
}

std::string TZanTree::GetFontNames() const { return FFontName; }

// The expander is measured again before the rows are rebuilt. SetFontName then looks the font up
// again and rebuilds through UpdatePage.
void TZanTree::Refresh() {
  TZanInterfaceObject::Refresh();
  LookUpSizeOf(FExpandedImage, FExpandedWidth, FExpandedHeight);
  Rebuild();
  SetFontName(FFontName);
}

void TZanTree::Rebuild() {
  // Without a font or with a zero row height, the rows and the totals are left as they were.
  if (FFont == nullptr || RowHeight() == 0) return;
  FRows.clear();
  FFilled = 0;
  // Only the rows of the window are kept: a height from a damaged file must not allocate for
  // rows that are never filled.
  const int64_t entries = int64_t{FRowsPerPage} + FFirstVisible;
  // The 0-based number of the last item reached in display order; -1 before the first.
  int64_t counter = -1;
  struct TLevel {
    const TZanXMLTag* Parent;
    size_t Next;
  };
  // One entry per open level, holding the parent tag and the index of its next child, so deep
  // nesting costs vector entries rather than call stack.
  std::vector<TLevel> open;
  if (const TZanXMLTag* items = Items()) open.push_back({items, 0});
  // The walk stops once counter reaches entries - 1. With first visible 5 and 10 rows per page,
  // items 0 to 14 are visited and items 5 to 14 fill rows 0 to 9.
  while (!open.empty() && counter < entries - 1) {
    TLevel& top = open.back();
    if (top.Next >= top.Parent->Tags().size()) {
      open.pop_back();
      continue;
    }
    TZanXMLTag& item = *top.Parent->Tags()[top.Next++];
    // Top-level items get level 0, since their parent, the Items tag, is the only entry on the
    // stack.
    const int64_t level = static_cast<int64_t>(open.size()) - 1;
    if (++counter >= FFirstVisible) FillRow(item, level, counter - FFirstVisible);
    // A collapsed item's children are never pushed, so they take no row numbers.
    if (Expanded(item)) open.push_back({&item, 0});
  }
  // The total comes from a separate full walk, because the loop above stops at the window's end.
  FTotal = CountRows();
  if (FLinkedSlider != nullptr) {
    FLinkedSlider->StoreMax(Wrap(int64_t{FTotal} - FFilled));
    // A slider left beyond the new maximum, for example after a collapse, is pulled back to it.
    if (FLinkedSlider->Position() > FLinkedSlider->Max()) FLinkedSlider->StorePosition(FLinkedSlider->Max());
  }
  if (FLinkedSliderPlus != nullptr) FLinkedSliderPlus->StoreMax(Wrap(int64_t{FTotal} - FFilled));
}

void TZanTree::FillRow(TZanXMLTag& item, int64_t level, int64_t row) {
  TTreeItem& entry = FRows.emplace_back();
  entry.Item = &item;
  // Both values are worked in 64 bits and wrapped. Level 2 with DeepIndent 30 gives X 60, and
  // window row 3 with rows of 16 gives Y 48.
  entry.X = Wrap(level * FDeepIndent);
  entry.Y = Wrap(row * RowHeight());
  entry.Text = Utf8ToUtf16(AttributeText(item, "t"));
  // The width is measured once here, so Click and Draw can test and clip the text's span without
  // measuring again.
  entry.TextWidth = FFont->GetTextWidth(entry.Text);
  entry.Picture = AttributeText(item, "p");
  LookUpSizeOf(entry.Picture, entry.PictureWidth, entry.PictureHeight);
  // Items without children keep HasChildren and Collapsed false and draw no expander.
  if (!item.Tags().empty()) {
    entry.HasChildren = true;
    entry.Collapsed = Collapsed(item);
  }
  ++FFilled;
}

int32_t TZanTree::CountRows() const {
  const TZanXMLTag* items = Items();
  if (items == nullptr) return 0;
  int64_t total = 0;
  ForEachItem(*items, [&total](const TZanXMLTag& item) {
    ++total;
    return Expanded(item);
  });
  // Clamped to the largest int32 for an item list too long to count in 32 bits.
  return static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX));
}

// The state is read as the rows read it: one that is neither true nor false is shown collapsed,
// so the first press opens it.
void TZanTree::Toggle(TZanXMLTag& item) {
  const char* toggled = Collapsed(item) ? "False" : "True";
  // An existing "c" is rewritten in place, so the attribute is not added a second time.
  if (TZanParserAttribute* c = item.GetAttributeByName("c")) {
    c->SetValue(toggled);
  } else {
    item.AddAttribute("c", toggled);
  }
}

void TZanTree::Select(TZanXMLTag& item) {
  // Every "s" in the whole document is removed first, so afterwards only this item carries one.
  ForEachItem(*FDocument, [](TZanXMLTag& each) {
    each.DeleteAttributeByName("s");
    return true;
  });
  item.AddAttribute("s", "True");
}

void TZanTree::Click(int32_t x, int32_t y, plat::TShiftState shift) {
  const int32_t rowHeight = RowHeight();
  if (FFont == nullptr || rowHeight == 0) return;
  // The row under the pointer, counted from the tree's top: y 50 with the top at 10 and rows of 16
  // gives row 2.
  const int64_t r = (int64_t{y} - AbsTop()) / rowHeight;
  if (r < 0 || r >= static_cast<int64_t>(FRows.size()) || FRows[r].Item == nullptr) return;
  // Copied: toggling rebuilds the rows.
  const TTreeItem row = FRows[r];
  TZanXMLTag& item = *row.Item;
  const int64_t expandLeft = int64_t{AbsLeft()} + row.X;
  const int64_t textLeft = expandLeft + FExpandedWidth;
  if (row.HasChildren) {
    // The expander column runs from the row's indent for FExpandedWidth pixels. Both bounds are
    // exclusive, so a press exactly on an edge misses.
    const bool onPicture = expandLeft < x && x < textLeft;
    const bool doubleOnText = shift.Contains(plat::ssDouble) && textLeft < x && x < textLeft + row.TextWidth;
    if (onPicture || doubleOnText) {
      // When the cursor row lies below this row and its item is a descendant of this item, the
      // item is selected before it is toggled, so the selection does not stay on a row that may be
      // hidden.
      if (FCursorRow >= 0 && r < FCursorRow && FCursorRow < static_cast<int32_t>(FRows.size())) {
        for (const TZanXMLTag* up = FRows[FCursorRow].Item; up != nullptr; up = up->Parent()) {
          if (up->Parent() == &item) {
            Select(item);
            break;
          }
        }
      }
      Toggle(item);
      // Toggling changes the row count; FTotal is still the count from before the toggle.
      RebuildKeepingPage(FTotal);
    }
  }
  // A press on the text selects the item even after a toggle, so a double press on a parent's text
  // both toggles and selects it.
  if (textLeft < x && x < textLeft + row.TextWidth) {
    Select(item);
    FCursorRow = static_cast<int32_t>(r);
  }
}

void TZanTree::MouseDown(plat::TMouseButton button, plat::TShiftState shift, int32_t x, int32_t y) {
  if (button != plat::TMouseButton::mbLeft || !Contains(x, y)) return;
  // Queued first, so the script runs after the tree has changed.
  QueueEvent(TZanEvent::MouseDown);
  Click(x, y, shift);
}

void TZanTree::ScrollDown() {
  const int32_t rowHeight = RowHeight();
  // The view scrolls only while the window is full; with fewer rows filled than fit in the height,
  // there is nothing below to bring in.
  if (rowHeight == 0 || FFilled < Height() / rowHeight) return;
  // It also stops at the last page: 30 rows with 10 per page stop at first visible 20.
  if (int64_t{FFirstVisible} + FRowsPerPage >= FTotal) return;
  ++FFirstVisible;
  Rebuild();
}

void TZanTree::ScrollUp() {
  if (FFirstVisible <= 0) return;
  --FFirstVisible;
  Rebuild();
}

void TZanTree::ScrollTo(int32_t position) {
  // A far position takes repeated calls, and each step rebuilds.
  if (FFirstVisible < position) {
    ScrollDown();
  } else if (position < FFirstVisible) {
    ScrollUp();
  }
}

void TZanTree::MouseWheel(plat::TShiftState shift, int32_t wheelDelta, TPoint mousePos, bool& handled) {
  // The base handler runs first. The tree then scrolls only while the pointer is over it, whatever
  // handled says.
  TZanInterfaceObject::MouseWheel(shift, wheelDelta, mousePos, handled);
  if (!Contains(mousePos.X, mousePos.Y)) return;
  if (wheelDelta < 0) {
    ScrollDown();
  } else if (wheelDelta > 0) {
    ScrollUp();
  }
  // Both linked sliders are told the first row, even when the scroll was refused at either end.
  if (FLinkedSlider != nullptr) FLinkedSlider->StorePosition(FFirstVisible);
  if (FLinkedSliderPlus != nullptr) FLinkedSliderPlus->SyncToRow(FFirstVisible);
}

void TZanTree::Draw(const std::string& target) {
  IZanGraphic* graphic = Graphic();
  if (FFont == nullptr || graphic == nullptr) return;
  const int32_t rowHeight = RowHeight();
  // Expander and item pictures are centred on the font height: a font 16 high and an expander 10
  // high give an offset of 3.
  const int64_t pictureDy = (int64_t{FFont->Height} - FExpandedHeight) / 2;
  const int64_t indent = int64_t{FExpandedWidth} + FPicIndent;
  for (size_t r = 0; r < FRows.size(); ++r) {
    const TTreeItem& row = FRows[r];
    if (row.Item == nullptr) continue;
    const int64_t x0 = int64_t{AbsLeft()} + row.X;
    const int64_t y0 = int64_t{AbsTop()} + row.Y;
    if (row.HasChildren) {
      const std::string& expand = row.Collapsed ? CollapsedImage : FExpandedImage;
      if (!expand.empty()) graphic->Draw(expand, Wrap(x0), Wrap(y0 + pictureDy), target, 255, nullptr, 0, 0);
    }
    // The text starts after the expander, PicIndent, the item's picture and TextIndent. A
    // top-level row with a 10-wide expander, a 16-wide picture and both indents at 3 puts it at 32
    // from the left.
    const int64_t textLeft = x0 + indent + row.PictureWidth + FTextIndent;
    // The width left for the text; it limits both the selection box and the drawn text.
    const int64_t room = int64_t{Width()} - row.PictureWidth - indent - FTextIndent;
    int32_t colour = Color;
    if (BoolAttribute(*row.Item, "s").value_or(false)) {
      // The box's top follows from the row's place in the window, the same place as row.Y.
      const int64_t boxTop = int64_t{AbsTop()} + static_cast<int64_t>(r) * rowHeight;
      const int64_t boxWidth = std::min<int64_t>(row.TextWidth, room);
      // The box is no taller than the font, so a positive LineSpace leaves a gap below it.
      const int64_t boxHeight = std::min(rowHeight, FFont->Height);
      graphic->DrawRect({Wrap(textLeft), Wrap(boxTop), Wrap(textLeft + boxWidth), Wrap(boxTop + boxHeight)}, true,
                        target, static_cast<TColor>(CursorColor), CursorAlpha);
      colour = ColorSelected;
      // Drawing also records the selected row as the cursor row that Click compares against.
      FCursorRow = static_cast<int32_t>(r);
    }
    if (!row.Picture.empty()) {
      graphic->Draw(row.Picture, Wrap(x0 + indent), Wrap(y0 + pictureDy), target, 255, nullptr, 0, 0);
    }
    FFont->DrawText(Wrap(textLeft), Wrap(y0), static_cast<TColor>(colour), Alpha, row.Text, target, Wrap(room), 255,
                    0);
  }
}
