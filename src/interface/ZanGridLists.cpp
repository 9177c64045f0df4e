/*
 * Parses the attribute text of column and cell entries, applies it, and groups digits for display.
 * Each entry is read as the attributes of an XML start tag; ApplyEntry walks them in order and
 * hands each to a per-kind lambda, which tries that kind's own attributes and falls back to
 * ApplyShared for those both kinds have. Colour attributes are honoured only when the caller's
 * colours flag is set. TakeColumnLook copies a column's look into a cell. A cell's display text is
 * its text, digit-grouped with the separator from DelimiterSeparator while its Delimiter flag is
 * on.
 */
#include <optional>

#include "core/TextConv.h"
#include "core/TextUtils.h"
#include "core/ZanParser.h"
#include "interface/InterfaceInternal.h"
#include "interface/ZanGrid.h"

namespace {

using ZanInterfaceDetail::DecimalOf;

// A number (non-zero is true) or "True" / "False" in any case.
std::optional<bool> BooleanOf(std::string_view text) {
  if (SameText(text, "True")) return true;
  if (SameText(text, "False")) return false;
  // Any other text must be a decimal: "2" gives true, "0" false, "yes" no value.
  if (const std::optional<int32_t> number = DecimalOf(text)) return *number != 0;
  return std::nullopt;
}

// The ordinal of word among words; an unknown word leaves the field as it was.
template <size_t N>
void SetWord(uint8_t& field, std::string_view word, const char* const (&words)[N]) {
  for (size_t i = 0; i < N; ++i) {
    // An exact, case-sensitive match; an unknown word changes nothing and is not reported as a
    // failure.
    if (word == words[i]) field = static_cast<uint8_t>(i);
  }
}

// The ordinals 0, 1 and 2 match the near, centre and far rules of Aligned; taJustify is 3.
constexpr const char* AlignmentWords[] = {"taLeft", "taCenter", "taRight", "taJustify"};
constexpr const char* LayoutWords[] = {"tlTop", "tlCenter", "tlBottom"};
constexpr const char* PictureHWords[] = {"phaLeft", "phaCenter", "phaRight"};
constexpr const char* PictureVWords[] = {"pvaTop", "pvaCenter", "pvaBottom"};

// Done applied the attribute, Unknown did not know its name, and Failed could not convert its
// value.
enum class TApply { Done, Unknown, Failed };

TApply SetInteger(int32_t& field, std::string_view value) {
  const std::optional<int32_t> number = DecimalOf(value);
  if (!number) return TApply::Failed;
  field = *number;
  return TApply::Done;
}

TApply SetLowByte(uint8_t& field, std::string_view value) {
  const std::optional<int32_t> number = DecimalOf(value);
  if (!number) return TApply::Failed;
  // Only the low 8 bits are kept: 300 becomes 44 and -1 becomes 255.
  field = static_cast<uint8_t>(*number);
  return TApply::Done;
}

TApply SetBoolean(bool& field, std::string_view value) {
  const std::optional<bool> flag = BooleanOf(value);
  if (!flag) return TApply::Failed;
  field = *flag;
  return TApply::Done;
}

// The attributes columns and cells share; Delimiter is left to the caller, which may have a
// display text to redo.
template <class T>
TApply ApplyShared(T& target, const std::string& name, const std::string& value) {
  if (name == "FontName") return target.FontName = value, TApply::Done;
  if (name == "Color") return SetInteger(target.Color, value);
  // Word attributes always report Done, even for a word not in the table.
  if (name == "Alignment") return SetWord(target.Alignment, value, AlignmentWords), TApply::Done;
  if (name == "Layout") return SetWord(target.Layout, value, LayoutWords), TApply::Done;
  if (name == "TextShiftLeft") return SetInteger(target.TextShiftLeft, value);
  if (name == "TextShiftTop") return SetInteger(target.TextShiftTop, value);
  if (name == "PictureHAlign") return SetWord(target.PictureHAlign, value, PictureHWords), TApply::Done;
  if (name == "PictureVAlign") return SetWord(target.PictureVAlign, value, PictureVWords), TApply::Done;
  if (name == "PictureShiftLeft") return SetInteger(target.PictureShiftLeft, value);
  if (name == "PictureShiftTop") return SetInteger(target.PictureShiftTop, value);
  // Unknown names are passed over by ApplyEntry without stopping the entry.
  return TApply::Unknown;
}

// Reads the entry as a start tag's attributes and hands each to apply, in order, until one
// does not convert.
template <class TApplyOne>
TAttributeResult ApplyEntry(std::string_view entry, TApplyOne applyOne) {
  TZanXMLTag holder;
  // The "Cell " prefix makes the entry text parse as a start tag; the tag is used only while
  // holder lives.
  const TZanXMLTag& tag = *holder.AddTagByString("Cell " + std::string(entry));
  TAttributeResult result;
  for (const auto& attribute : tag.Attributes()) {
    // Set before the attribute is applied, so an entry whose first attribute fails still counts as
    // applied.
    result.Applied = true;
    const TApply applied = applyOne(attribute->Name(), attribute->Value());
    if (applied == TApply::Failed) {
      // The failure reads like the attribute itself, e.g. Width="abc".
      result.Failed = attribute->Name() + "=\"" + attribute->Value() + "\"";
      break;
    }
    // Reached only when the attribute did not fail; FontName always converts.
    if (attribute->Name() == "FontName") result.FontNamed = true;
  }
  return result;
}

}  // namespace

TAttributeResult ApplyColumnEntry(TColumn& column, std::string_view entry, bool colours) {
  return ApplyEntry(entry, [&column, colours](const std::string& name, const std::string& value) {
    if (name == "Width") return SetInteger(column.Width, value);
    // Without colours these names fall through to ApplyShared, which reports them Unknown, so they
    // are skipped.
    if (colours && name == "ColColor") return SetInteger(column.ColColor, value);
    if (colours && name == "ColAlpha") return SetLowByte(column.ColAlpha, value);
    if (colours && name == "Highlighting") return SetBoolean(column.Highlighting, value);
    if (name == "Delimiter") return SetBoolean(column.Delimiter, value);
    return ApplyShared(column, name, value);
  });
}

TAttributeResult ApplyCellEntry(TCell& cell, std::string_view entry, std::u16string_view separator, bool colours) {
  return ApplyEntry(entry, [&cell, separator, colours](const std::string& name, const std::string& value) {
    if (colours && name == "CellColor") return SetInteger(cell.CellColor, value);
    if (colours && name == "CellAlpha") return SetLowByte(cell.CellAlpha, value);
    if (colours && name == "Highlighting") return SetBoolean(cell.Highlighting, value);
    // Text and a converted Delimiter both fall through to redo the display text below.
    if (name == "Text") {
      cell.Text = Utf8ToUtf16(value);
    } else if (name == "Delimiter") {
      if (SetBoolean(cell.Delimiter, value) == TApply::Failed) return TApply::Failed;
    } else if (name == "Picture") {
      cell.Picture = value;
      return TApply::Done;
    } else {
      return ApplyShared(cell, name, value);
    }
    // Uses the cell's current Text and flag, so the attributes' order in the entry does not change
    // the result.
    cell.DisplayText = cell.Delimiter ? GroupDigits(cell.Text, separator) : cell.Text;
    return TApply::Done;
  });
}

// The cell's text, picture and display text stay as they are; the colour fields are copied whether
// or not the grid takes colour attributes.
void TakeColumnLook(TCell& cell, const TColumn& column) {
  cell.FontName = column.FontName;
  cell.Color = column.Color;
  cell.Delimiter = column.Delimiter;
  cell.Alignment = column.Alignment;
  cell.Layout = column.Layout;
  cell.TextShiftLeft = column.TextShiftLeft;
  cell.TextShiftTop = column.TextShiftTop;
  cell.PictureHAlign = column.PictureHAlign;
  cell.PictureVAlign = column.PictureVAlign;
  cell.PictureShiftLeft = column.PictureShiftLeft;
  cell.PictureShiftTop = column.PictureShiftTop;
  cell.CellColor = column.ColColor;
  cell.CellAlpha = column.ColAlpha;
  cell.Highlighting = column.Highlighting;
}

std::u16string GroupDigits(std::u16string_view text, std::u16string_view separator) {
  std::u16string grouped;
  // Room for the text plus at most one separator per three characters.
  grouped.reserve(text.size() + text.size() / 3 * separator.size());
  size_t i = 0;
  while (i < text.size()) {
    size_t end = i;
    while (end < text.size() && text[end] >= u'0' && text[end] <= u'9') ++end;
    // A non-digit is copied as it is.
    if (end == i) {
      grouped += text[i++];
      continue;
    }
    const size_t run = end - i;
    for (size_t d = 0; d < run; ++d) {
      // For the run "12345" (5 digits) a separator goes before the third digit: "12" + separator +
      // "345"; "1234" becomes "1" + separator + "234"; runs of 3 or fewer stay whole.
      if (run >= 4 && d > 0 && (run - d) % 3 == 0) grouped += separator;
      grouped += text[i + d];
    }
    i = end;
  }
  return grouped;
}

std::u16string DelimiterSeparator(std::string_view delimiter) {
  // The single byte at index 1 of the grid's Delimiter string; a shorter string gives an empty
  // separator, which groups nothing.
  return delimiter.size() >= 2 ? Utf8ToUtf16(delimiter.substr(1, 1)) : std::u16string();
}
