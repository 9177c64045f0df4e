/*
 * Lays out a caption with inline tags in braces into positioned text blocks and draws them, with
 * each link shown as a child TZanLabel over its block. LayoutText sets up a TLayoutState; Scan
 * walks the UTF-16 caption, cutting it into words at blanks, tags and line width. EndWord turns
 * each word into a block and wraps lines, while ApplyTag updates colour, font and alignment stacks
 * and table and link state. AlignLine and FinishCell then move a finished line or cell, and
 * PlaceLinks puts each link label over its block. The last layout's inputs are kept in FLaidOut so
 * an unchanged caption is not laid out twice, and block strings and state buffers are reused.
 */
#include "interface/ZanRichLabel.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "core/Numbers.h"
#include "core/SFunctions.h"
#include "core/TextConv.h"
#include "core/ZanLogEngine.h"
#include "core/ZanParser.h"
#include "graphics/ZanFont.h"
#include "interface/InterfaceInternal.h"

namespace {

using ZanInterfaceDetail::Wrap;
using R = TZanRichLabel;

// The Color of a block made in link mode until the link's closing tag gives it the link's index:
// no index, so the block is neither placed nor drawn as a link.
constexpr int32_t NoLink = -1;

// LinkMouseOverColor goes through its setter, so a loaded value lays the caption out again;
// LinkColor is a plain field.
std::vector<TZanPropInfo> Properties() {
  using K = TZanPropKind;
  return {
      Prop<R>("LinkColor", K::Integer, &R::LinkColor),
      Prop<R>("LinkMouseOverColor", K::Integer, &R::LinkMouseOverColor, &R::SetLinkMouseOverColor),
  };
}

// A number tag whose number is not an integer; it ends the layout.
class ETagNumber : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Decimal, or hexadecimal after "$".
int32_t TagNumber(std::string_view text) {
  // A failed conversion throws with the tag text, which LayoutText catches and logs.
  const TValResult value = ValToIntChecked(text);
  if (value.Code != 0) throw ETagNumber(std::string(text));
  return value.Value;
}

// The tag less its first head characters and its last one, whatever that is ("/" as a rule).
std::string_view NumberOf(std::string_view tag, size_t head) {
  // For "BR 20/" with head 3 this is "20"; a tag no longer than head gives an empty view.
  return tag.size() > head ? tag.substr(head, tag.size() - head - 1) : std::string_view();
}

bool Has(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// The bottom entry is the label's own value and stays, whatever closing tags the caption holds.
template <class T>
void Pop(std::vector<T>& stack) {
  if (stack.size() > 1) stack.pop_back();
}

struct TAlignmentTag {
  std::string_view Open;
  std::string_view Close;
  TTextAlignment Alignment;
};
// An opening tag pushes its alignment; the matching closing tag aligns the line and pops it.
constexpr TAlignmentTag AlignmentTags[] = {
    {"Left", "/Left", TTextAlignment::taLeft},
    {"Center", "/Center", TTextAlignment::taCenter},
    {"Right", "/Right", TTextAlignment::taRight},
    {"Justify", "/Justify", TTextAlignment::taJustify},
};

// A stack of names whose strings keep their buffers when popped and pushed again. The bottom
// entry stays, as for Pop.
class TNameStack {
public:
  // Depth returns to 0 and the bottom is pushed, so Back has an entry after any Reset.
  void Reset(std::string_view bottom) {
    FDepth = 0;
    Push(bottom);
  }
  void Push(std::string_view name) {
    // The vector grows only when the depth reaches its size; entries beyond the depth keep their
    // buffers.
    if (FDepth == FNames.size()) FNames.emplace_back();
    FNames[FDepth++].assign(name);
  }
  void Pop() {
    if (FDepth > 1) --FDepth;
  }
  const std::string& Back() const { return FNames[FDepth - 1]; }

private:
  std::vector<std::string> FNames;
  size_t FDepth = 0;
};

struct TCellTag {
  std::string_view Prefix;
  TTextAlignment Alignment;
};
// The prefix ends in a blank and is followed by the cell's tab and one closing character: "TLeft
// 120/" gives the tab 120.
constexpr TCellTag CellTags[] = {
    {"TLeft ", TTextAlignment::taLeft},
    {"TCenter ", TTextAlignment::taCenter},
    {"TRight ", TTextAlignment::taRight},
};

}  // namespace

// What one layout walks with; positions count from 0.
struct TZanRichLabel::TLayoutState {
  std::u16string_view Text;
  size_t LastClose = std::u16string_view::npos;  // a "{" opens a tag only with a "}" after it
  const TZanFont* Font = nullptr;
  int64_t Room = 0;  // Width - TextShiftLeft
  int64_t LineHeight = 0;
  int64_t BlankWidth = 0;
  int64_t X = 0;
  int64_t Y = 0;
  std::u16string Word;
  int64_t WordWidth = 0;
  // Blanks counted after the word just collected; they become that word's trailing space.
  int32_t Blanks = 0;
  // Index in FBlocks of the first block of the current line or table cell.
  size_t LineStart = 0;
  // Set when the word must end before the character at the current position.
  bool ForcedBreak = false;
  bool LinkMode = false;
  size_t LinkFirstBlock = 0;  // the first block made since link mode went on
  bool TableMode = false;
  TTextAlignment CellAlignment = TTextAlignment::taLeft;
  int64_t Tab = 0;
  // The bottom entry of each colour, font and alignment stack is the label's own setting, put
  // there by LayoutText.
  std::vector<int32_t> Colours;
  std::vector<int32_t> MouseOverColours;
  std::vector<int32_t> DisabledColours;
  TNameStack Fonts;
  std::vector<TTextAlignment> Alignments;
  // The tags read before a word: the first TagCount entries, in the code page.
  std::vector<std::string> Tags;
  size_t TagCount = 0;

  // A "{" followed by another "{" is a literal brace, and one with no "}" later in the caption is
  // plain text.
  bool OpensTag(size_t p) const {
    return p + 1 < Text.size() && Text[p] == u'{' && Text[p + 1] != u'{' && LastClose != std::u16string_view::npos &&
           LastClose > p;
  }
};

TZanRichLabel::TZanRichLabel() = default;
TZanRichLabel::~TZanRichLabel() = default;

const TZanClassInfo& TZanRichLabel::StaticClass() {
  static const TZanClassInfo info("TZanRichLabel", &TZanLabel::StaticClass(), &CreateZanObject<TZanRichLabel>,
                                  Properties());
  return info;
}

void TZanRichLabel::Assign(const TZanObject* source) {
  TZanLabel::Assign(source);
  const auto* from = dynamic_cast<const TZanRichLabel*>(source);
  if (from == nullptr || from == this) return;
  LinkColor = from->LinkColor;
  FLinkMouseOverColor = from->FLinkMouseOverColor;
  // Setting the caption lays it out again with the copied link colours.
  SetCaption(from->Caption());
}

void TZanRichLabel::MouseDown(plat::TMouseButton button, plat::TShiftState shift, int32_t x, int32_t y) {
  TZanLabel::MouseDown(button, shift, x, y);
  if (!DrawsLinks()) return;
  GreyLinksWithLabel();
  for (const TLink& link : FLinks) {
    if (link.Placed) link.Label->MouseDown(button, shift, x, y);
  }
}

void TZanRichLabel::MouseMove(plat::TShiftState shift, int32_t x, int32_t y) {
  TZanLabel::MouseMove(shift, x, y);
  if (!DrawsLinks()) return;
  GreyLinksWithLabel();
  for (const TLink& link : FLinks) {
    if (link.Placed) link.Label->MouseMove(shift, x, y);
  }
}

void TZanRichLabel::MouseUp(plat::TMouseButton button, plat::TShiftState shift, int32_t x, int32_t y) {
  TZanLabel::MouseUp(button, shift, x, y);
  if (button != plat::TMouseButton::mbLeft) return;
  for (const TLink& link : FLinks) link.Label->DropPress();
}

void TZanRichLabel::DropPress() {
  TZanLabel::DropPress();
  for (const TLink& link : FLinks) link.Label->DropPress();
}

// The links are set with Enabled at every use, not only by the writer: the field is written
// directly too.
void TZanRichLabel::GreyLinksWithLabel() {
  for (const TLink& link : FLinks) link.Label->Enabled = Enabled;
}

void TZanRichLabel::SetAlpha(uint8_t value) {
  TZanLabel::SetAlpha(value);
  // Alpha is not among the cached inputs: without links the call stops at the cache check, and
  // Draw reads Alpha itself; with links no cache is kept, so the links are rebuilt with the new
  // value.
  LayoutText();
}

void TZanRichLabel::SetCaption(const std::string& value) {
  // Without CR or tab the UTF-8 caption converts straight into the reused FConverted buffer.
  if (value.find_first_of("\r\t") == std::string::npos) {
    Utf8ToUtf16(value, FConverted);
  } else {
    Utf8ToUtf16(LineBreaksToSpaces(value), FConverted);
  }
  StoreCaption(FConverted);
  LayoutText();
}

bool TZanRichLabel::SetCaptionAgain() {
  const std::u16string& kept = Delimiter().empty() ? CaptionText() : SourceText();
  // Line breaks and tabs become blanks and a surrogate may be replaced on the way through UTF-8.
  const auto changed = [](char16_t c) { return c == u'\r' || c == u'\t' || (c >= 0xD800 && c <= 0xDFFF); };
  if (std::any_of(kept.begin(), kept.end(), changed)) return false;
  // The text is stored again only if caption or source differs from it; the layout runs either
  // way.
  if (CaptionText() != kept || SourceText() != kept) StoreCaption(std::u16string(kept));
  LayoutText();
  return true;
}

void TZanRichLabel::SetLinkMouseOverColor(int32_t value) {
  FLinkMouseOverColor = value;
  // Only link labels take this colour in layout, and with links no cache is kept, so the layout
  // below does run.
  LayoutText();
}

int32_t TZanRichLabel::LayoutShift() const {
  if (Font() == nullptr || FBlocks.empty()) return 0;
  // With the last block at Y 40 and a font 16 high the text is 56 high; in a label 100 high
  // tlBottom gives -44 and tlCenter 28 - 50 = -22, and Draw subtracts the shift, moving the text
  // down that far.
  const int64_t textHeight = int64_t{FBlocks.back().Y} + Font()->Height;
  switch (Layout()) {
    case TTextLayout::tlBottom: return Wrap(textHeight - Height());
    case TTextLayout::tlCenter: return Wrap(textHeight / 2 - Height() / 2);
    default: return 0;
  }
}

void TZanRichLabel::Draw(const std::string& target) {
  TZanInterfaceObject::Draw(target);
  if (Font() != nullptr) {
    const int64_t left = int64_t{AbsLeft()} + TextShiftLeft();
    const int64_t top = int64_t{AbsTop()} + TextShiftTop() - LayoutShift();
    if (Shadow) {
      for (const TTextBlock& block : FBlocks) {
        if (block.Text.empty()) continue;
        DrawTextLine(block.Text, left + block.X + ShadowShiftX, top + block.Y + ShadowShiftY, ShadowColor, ShadowAlpha,
                     255, 0, target);
      }
    }
    // The shadow pass has already run, so every block's text lies over every shadow; blocks
    // without text stand for links, which their own labels draw.
    for (const TTextBlock& block : FBlocks) {
      if (block.Text.empty()) continue;
      const int32_t colour = !Enabled ? block.DisabledColor : (MouseOver() ? block.MouseOverColor : block.Color);
      DrawTextLine(block.Text, left + block.X, top + block.Y, colour, Alpha(), 255, 0, target);
    }
  }
  GreyLinksWithLabel();
  for (const TLink& link : FLinks) {
    if (link.Placed) link.Label->Draw({});
  }
}

// Requires a font: LayoutText calls this only after its null check. Height and glyph data are
// compared besides the pointer, so a font changed in place lays the caption out again.
bool TZanRichLabel::LaidOutAlready() const {
  const TZanFont* font = Font();
  return FLaidOutValid && FLaidOut.Font == font && FLaidOut.FontHeight == font->Height &&
         FLaidOut.Glyphs == font->Glyphs.data() && FLaidOut.Text == CaptionText() && FLaidOut.FontName == FontName() &&
         FLaidOut.Width == Width() && FLaidOut.Height == Height() && FLaidOut.TextShiftLeft == TextShiftLeft() &&
         FLaidOut.Color == Color && FLaidOut.MouseOverColor == MouseOverColor &&
         FLaidOut.DisabledColor == DisabledColor && FLaidOut.Alignment == Alignment();
}

// Must record exactly the fields LaidOutAlready compares; an input added to only one of them
// breaks the cache.
void TZanRichLabel::KeepLayoutInputs() {
  const TZanFont* font = Font();
  FLaidOut.Text = CaptionText();
  FLaidOut.Font = font;
  FLaidOut.FontHeight = font->Height;
  FLaidOut.Glyphs = font->Glyphs.data();
  FLaidOut.FontName = FontName();
  FLaidOut.Width = Width();
  FLaidOut.Height = Height();
  FLaidOut.TextShiftLeft = TextShiftLeft();
  FLaidOut.Color = Color;
  FLaidOut.MouseOverColor = MouseOverColor;
  FLaidOut.DisabledColor = DisabledColor;
  FLaidOut.Alignment = Alignment();
  FLaidOutValid = true;
}

void TZanRichLabel::LayoutText() {
  if (Font() == nullptr) {
    // Looks the font up; without one the previous layout stays.
    FLaidOutValid = false;
    TZanLabel::LayoutText();
    return;
  }
  if (LaidOutAlready()) return;
  CountLayout();
  // The cache is dropped before the work, so a layout that throws or stops early is not taken as
  // done.
  FLaidOutValid = false;
  SpareBlocks();
  FLinks.clear();
  const std::u16string& text = CaptionText();
  // An empty caption or a zero-sized label ends with no blocks and no links.
  if (text.empty() || Width() == 0 || Height() == 0) return;
  TLayoutState& state = FreshLayoutState();
  state.Text = text;
  state.LastClose = text.rfind(u'}');
  state.Font = Font();
  state.Room = int64_t{Width()} - TextShiftLeft();
  state.LineHeight = Font()->Height;
  state.BlankWidth = Font()->GetTextWidth(u" ");
  state.Colours.assign(1, Color);
  state.MouseOverColours.assign(1, MouseOverColor);
  state.DisabledColours.assign(1, DisabledColor);
  state.Fonts.Reset(FontName());
  state.Alignments.assign(1, Alignment());
  bool complete = true;
  try {
    Scan(state);
  } catch (const ETagNumber& e) {
    LogEngine().AddError("TZanRichLabel.LayoutText(" + Name() + ") - the tag number \"" + e.what() +
                         "\" is not an integer; the caption is laid out up to that tag");
    complete = false;
  }
  PlaceLinks();
  // Only a complete layout without links is cached: PlaceLinks reads AbsLeft, AbsTop and
  // TextShiftTop, which are not compared, so links are placed again on each call.
  if (complete && FLinks.empty()) KeepLayoutInputs();
}

TZanRichLabel::TLayoutState& TZanRichLabel::FreshLayoutState() {
  if (FState == nullptr) FState = std::make_unique<TLayoutState>();
  TLayoutState& state = *FState;
  // Everything but the buffers starts as a new state would.
  std::u16string word = std::move(state.Word);
  std::vector<int32_t> colours = std::move(state.Colours);
  std::vector<int32_t> mouseOverColours = std::move(state.MouseOverColours);
  std::vector<int32_t> disabledColours = std::move(state.DisabledColours);
  TNameStack fonts = std::move(state.Fonts);
  std::vector<TTextAlignment> alignments = std::move(state.Alignments);
  std::vector<std::string> tags = std::move(state.Tags);
  // The buffers are moved out, the state reset and the buffers moved back; LayoutText then resets
  // each stack to its bottom, and Tags is read only up to TagCount.
  state = TLayoutState();
  word.clear();
  state.Word = std::move(word);
  state.Colours = std::move(colours);
  state.MouseOverColours = std::move(mouseOverColours);
  state.DisabledColours = std::move(disabledColours);
  state.Fonts = std::move(fonts);
  state.Alignments = std::move(alignments);
  state.Tags = std::move(tags);
  return state;
}

void TZanRichLabel::SpareBlocks() {
  // Walking backwards leaves the first block's buffers at the back of the spares, where NewBlock
  // takes them first, so each block tends to get back the string it had.
  for (auto block = FBlocks.rbegin(); block != FBlocks.rend(); ++block) {
    FSpareTexts.push_back(std::move(block->Text));
    FSpareFontNames.push_back(std::move(block->FontName));
  }
  FBlocks.clear();
}

TTextBlock& TZanRichLabel::NewBlock() {
  TTextBlock& block = FBlocks.emplace_back();
  if (!FSpareTexts.empty()) {
    block.Text = std::move(FSpareTexts.back());
    block.Text.clear();
    FSpareTexts.pop_back();
  }
  if (!FSpareFontNames.empty()) {
    block.FontName = std::move(FSpareFontNames.back());
    block.FontName.clear();
    FSpareFontNames.pop_back();
  }
  return block;
}

void TZanRichLabel::Scan(TLayoutState& state) {
  const std::u16string_view text = state.Text;
  const size_t n = text.size();
  size_t p = 0;
  for (;;) {
    // A word ends on a forced break, at the end, at a blank or at a tag; in link mode blanks stay
    // inside the word, so the link text becomes one block.
    if (state.ForcedBreak || p == n || (text[p] == u' ' && !state.LinkMode) || state.OpensTag(p)) {
      state.TagCount = 0;
      // Tags are collected first, the word is then ended with the settings in force before them,
      // and only then are the tags applied; the blanks collected go to the ended word.
      p = CollectTags(state, p);
      if (!state.Word.empty()) EndWord(state);
      for (size_t i = 0; i < state.TagCount; ++i) ApplyTag(state, state.Tags[i], p);
    }
    if (p >= n) return;
    const char16_t c = text[p];
    const int64_t w = state.Font->GetTextWidth(std::u16string(1, c));
    // With Room 100, a word 95 wide and a next character 8 wide, 103 exceeds the room, so the word
    // ends and the character starts the next one.
    if (state.WordWidth + w > state.Room && !state.Word.empty()) {
      // The word is cut here and goes on in the next block; p stays on this character.
      state.ForcedBreak = true;
      continue;
    }
    state.Word += c;
    state.WordWidth += w;
    // A doubled "{" or "}" adds one brace to the word and skips the second.
    if ((c == u'{' || c == u'}') && p + 1 < n && text[p + 1] == c) ++p;
    // A character wider than the whole line makes a block of its own, or it would be cut off
    // before itself again and again.
    state.ForcedBreak = state.WordWidth > state.Room;
    ++p;
  }
}

size_t TZanRichLabel::CollectTags(TLayoutState& state, size_t p) const {
  const std::u16string_view text = state.Text;
  state.Blanks = 0;
  while (p < text.size()) {
    if (text[p] == u' ') {
      ++state.Blanks;
      ++p;
    } else if (state.OpensTag(p)) {
      // Always found: OpensTag holds only when the caption's last "}" lies after p.
      const size_t close = text.find(u'}', p + 1);
      if (state.TagCount == state.Tags.size()) state.Tags.emplace_back();
      Utf16ToCp1251(text.substr(p + 1, close - p - 1), state.Tags[state.TagCount++]);
      p = close + 1;
    } else {
      break;
    }
  }
  return p;
}

void TZanRichLabel::EndWord(TLayoutState& state) {
  // At the start of a line the word stays: only the character too wide for any line gets here.
  if (state.X > 0 && state.X + state.WordWidth > state.Room) {
    state.Y += state.LineHeight;
    state.X = 0;
    // The line just ended is aligned before LineStart moves on, since AlignLine reads it from
    // LineStart to the last block.
    AlignLine(state);
    state.LineStart = FBlocks.size();
  }
  TTextBlock& block = NewBlock();
  block.X = Wrap(state.X);
  block.Y = Wrap(state.Y);
  // A link block keeps no text, so Draw skips it and PlaceLinks recognises it.
  if (!state.LinkMode) block.Text = state.Word;
  block.Color = state.LinkMode ? NoLink : state.Colours.back();
  block.MouseOverColor = state.MouseOverColours.back();
  block.DisabledColor = state.DisabledColours.back();
  block.FontName = state.Fonts.Back();
  block.Width = Wrap(state.WordWidth);
  block.SpaceCount = state.Blanks;
  block.SpaceWidth = Wrap(state.Blanks * state.BlankWidth);
  // With X 30, a word 40 wide and 2 blanks of 4 pixels, SpaceWidth is 8 and X moves to 78.
  state.X += int64_t{block.SpaceWidth} + block.Width;
  state.Word.clear();
  state.WordWidth = 0;
}

void TZanRichLabel::ApplyTag(TLayoutState& state, const std::string& tag, size_t p) {
  const std::string_view t(tag);
  // Every test below runs on each tag, several of them by containment, so one tag text can trigger
  // more than one.
  ApplyColourTag(state, t);
  if (t.starts_with("F")) {
    // "Font Name rest": the name runs from the sixth character to the next blank.
    const std::string_view name = t.size() > 5 ? t.substr(5) : std::string_view();
    // For "Font Arial 12" this pushes "Arial".
    state.Fonts.Push(name.substr(0, name.find(' ')));
  }
  if (t.starts_with("/F")) state.Fonts.Pop();
  if (Has(t, "Link Action")) AddLink(state, tag, p);
  if (t == "/Link") EndLink(state);
  if (t == "BR/") NewLine(state, state.LineHeight);
  // "BR/" breaks by one line height; "BR n/" breaks by n pixels.
  if (Has(t, "BR ")) NewLine(state, TagNumber(NumberOf(t, 3)));
  if (Has(t, "HR ")) {
    const int32_t gap = TagNumber(NumberOf(t, 3));
    // The gap also widens the previous block's trailing space, so a later ChainFrom keeps it.
    if (!FBlocks.empty()) FBlocks.back().SpaceWidth = Wrap(int64_t{FBlocks.back().SpaceWidth} + gap);
    state.X += gap;
  }
  for (const TAlignmentTag& entry : AlignmentTags) {
    if (t == entry.Open) state.Alignments.push_back(entry.Alignment);
    if (t != entry.Close) continue;
    if (entry.Alignment != TTextAlignment::taJustify) AlignLine(state);
    state.LineStart = FBlocks.size();
    Pop(state.Alignments);
    state.Y += state.LineHeight;
    state.X = 0;
  }
  ApplyTableTag(state, t);
}

void TZanRichLabel::ApplyColourTag(TLayoutState& state, std::string_view t) {
  if (t.starts_with("$")) {
    // The "$" stays in the text, which TagNumber reads as hexadecimal; the value sets both the
    // normal and the mouse-over colour.
    const int32_t value = TagNumber(t);
    state.Colours.push_back(value);
    state.MouseOverColours.push_back(value);
  }
  if (t.starts_with("/$")) {
    Pop(state.Colours);
    Pop(state.MouseOverColours);
  }
  // "/MO$" contains "MO$" too, hence the exclusion; substr(2) drops the "MO" of a tag that starts
  // with it.
  if (Has(t, "MO$") && !Has(t, "/MO$")) state.MouseOverColours.push_back(TagNumber(t.substr(2)));
  if (Has(t, "/MO$")) Pop(state.MouseOverColours);
  if (Has(t, "D$") && !Has(t, "/D$")) state.DisabledColours.push_back(TagNumber(t.substr(1)));
  if (Has(t, "/D$")) Pop(state.DisabledColours);
}

void TZanRichLabel::ApplyTableTag(TLayoutState& state, std::string_view t) {
  if (t == "Table") {
    AlignLine(state);
    state.Y += state.LineHeight;
    state.X = 0;
    state.LineStart = FBlocks.size();
    state.TableMode = true;
  }
  for (const TCellTag& entry : CellTags) {
    if (!Has(t, entry.Prefix)) continue;
    // A new cell tag first places the previous cell at its own tab.
    FinishCell(state);
    state.Tab = TagNumber(NumberOf(t, entry.Prefix.size()));
    state.X = 0;
    state.LineStart = FBlocks.size();
    state.CellAlignment = entry.Alignment;
    break;
  }
  if (t == "/Table") {
    FinishCell(state);
    state.X = 0;
    state.Y += state.LineHeight;
    state.LineStart = FBlocks.size();
    state.CellAlignment = TTextAlignment::taLeft;
    state.Tab = 0;
    state.TableMode = false;
  }
}

void TZanRichLabel::AddLink(TLayoutState& state, const std::string& tag, size_t p) {
  state.LinkMode = true;
  state.LinkFirstBlock = FBlocks.size();
  auto label = std::make_unique<TZanLabel>();
  label->SetEngine(TZanObject::GetEngine());
  label->SetFontName(state.Fonts.Back());
  label->SetHeight(Wrap(state.LineHeight));
  label->SetAlpha(Alpha());
  label->Color = LinkColor;
  label->MouseOverColor = FLinkMouseOverColor;
  label->DisabledColor = state.DisabledColours.back();
  // After the 12 characters of "Link Action " the rest of the tag becomes the label's mouse-down
  // event.
  label->OnEvent[static_cast<size_t>(TZanEvent::MouseDown)] = tag.size() > 12 ? tag.substr(12) : std::string();
  const std::u16string_view rest = state.Text.substr(p);
  // The link's caption is the caption text from p up to the next "{", normally its closing tag.
  label->SetCaption(Utf16ToUtf8(rest.substr(0, rest.find(u'{'))));
  FLinks.push_back({std::move(label), false});
}

void TZanRichLabel::EndLink(TLayoutState& state) {
  // Only a block of this link takes its index: an empty link, or a closing tag without an open
  // link, leaves every block as it is.
  if (state.LinkMode && !FLinks.empty() && FBlocks.size() > state.LinkFirstBlock) {
    FBlocks.back().Color = static_cast<int32_t>(FLinks.size() - 1);
  }
  state.LinkMode = false;
}

void TZanRichLabel::NewLine(TLayoutState& state, int64_t height) {
  if (state.TableMode) {
    FinishCell(state);
  } else {
    AlignLine(state);
  }
  state.Y += height;
  state.X = 0;
  state.LineStart = FBlocks.size();
}

void TZanRichLabel::AlignLine(const TLayoutState& state) {
  const size_t first = state.LineStart;
  if (first >= FBlocks.size()) return;
  // Sum is the line's width: every block with its trailing space, except the last block's space.
  int64_t sum = FBlocks.back().Width;
  int64_t blanks = 0;
  for (size_t i = first; i + 1 < FBlocks.size(); ++i) {
    sum += int64_t{FBlocks[i].Width} + FBlocks[i].SpaceWidth;
    blanks += FBlocks[i].SpaceCount;
  }
  const int64_t free = state.Room - sum;
  switch (state.Alignments.back()) {
    case TTextAlignment::taLeft: return;
    // With Room 200 and blocks 30 wide with 4 of space and 50 wide, sum is 84 and free 116, so
    // centring puts the first block at 58 and ChainFrom places the rest.
    case TTextAlignment::taCenter: FBlocks[first].X = Wrap(free / 2); break;
    case TTextAlignment::taRight: FBlocks[first].X = Wrap(free); break;
    case TTextAlignment::taJustify: {
      // Free is spread over the blanks: q pixels each, and the r left over one by one at evenly
      // stepped blanks; a block takes its q once, however many blanks follow it.
      const int64_t q = blanks != 0 ? free / blanks : 0;
      const int64_t r = free - blanks * q;
      // With free 10 over 4 blanks, q and r are both 2 and step is 2.0: blanks 2 and 4 match
      // RoundHalfEven(next) and get one extra pixel each; with r 0, next stays 0 and no blank gets
      // an extra.
      const double step = r > 0 ? static_cast<double>(blanks) / static_cast<double>(r) : 0.0;
      double next = step;
      int64_t k = 0;
      for (size_t i = first; i + 1 < FBlocks.size(); ++i) {
        TTextBlock& block = FBlocks[i];
        int64_t extra = 0;
        for (int32_t blank = 0; blank < block.SpaceCount; ++blank) {
          if (++k != RoundHalfEven(next)) continue;
          ++extra;
          if (r > 0) next += step;
        }
        FBlocks[i + 1].X = Wrap(int64_t{block.X} + block.Width + block.SpaceWidth + extra +
                                (block.SpaceCount > 0 ? q : 0));
      }
      return;
    }
  }
  ChainFrom(first);
}

void TZanRichLabel::FinishCell(const TLayoutState& state) {
  const size_t first = state.LineStart;
  if (first >= FBlocks.size()) return;
  int64_t sum = FBlocks.back().Width;
  for (size_t i = first; i + 1 < FBlocks.size(); ++i) sum += int64_t{FBlocks[i].Width} + FBlocks[i].SpaceWidth;
  switch (state.CellAlignment) {
    // With Tab 120 and a cell 40 wide, centring puts it at 100 and right alignment at 80; a left
    // cell is shifted by the tab.
    case TTextAlignment::taCenter: FBlocks[first].X = Wrap(state.Tab - sum / 2); break;
    case TTextAlignment::taRight: FBlocks[first].X = Wrap(state.Tab - sum); break;
    default: FBlocks[first].X = Wrap(int64_t{FBlocks[first].X} + state.Tab); break;
  }
  ChainFrom(first);
}

void TZanRichLabel::ChainFrom(size_t first) {
  for (size_t i = first + 1; i < FBlocks.size(); ++i) {
    const TTextBlock& previous = FBlocks[i - 1];
    FBlocks[i].X = Wrap(int64_t{previous.X} + previous.Width + previous.SpaceWidth);
  }
}

void TZanRichLabel::PlaceLinks() {
  for (const TTextBlock& block : FBlocks) {
    // Only blocks without text that hold a valid link index place a label; NoLink blocks are
    // skipped.
    if (!block.Text.empty() || block.Color < 0 || static_cast<size_t>(block.Color) >= FLinks.size()) continue;
    TLink& link = FLinks[static_cast<size_t>(block.Color)];
    link.Label->SetWidth(block.Width);
    link.Label->SetAlpha(Alpha());
    // Label positions are absolute: this label's corner plus the text shift plus the block's
    // offset.
    link.Label->SetLeft(Wrap(int64_t{AbsLeft()} + TextShiftLeft() + block.X));
    link.Label->SetTop(Wrap(int64_t{AbsTop()} + TextShiftTop() + block.Y));
    link.Placed = true;
  }
}
