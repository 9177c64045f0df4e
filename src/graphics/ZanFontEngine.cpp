/*
 * Builds fonts from XML descriptions, keeps them as named objects, and wraps text to a width with
 * them. Each loader parses its source and hands the first tag to AddFontByTag, which sets every
 * attribute as a font property. A font is added only when Metrics gave it glyphs. LoadFromFile and
 * LoadFromStream throw on failure, while the folder loader and both list loaders log and carry on.
 */
#include "graphics/ZanFontEngine.h"

#include <exception>

#include "core/FileFolder.h"
#include "core/MemoryStream.h"
#include "core/TextUtils.h"
#include "core/ZanLogEngine.h"
#include "core/ZanParser.h"
#include "graphics/ZanFont.h"


TZanFontEngine::TZanFontEngine() : CharRects(InitialCharRects) {}

void TZanFontEngine::AddFontByTag(const TZanXMLTag& tag) {
  // The font is owned here until AddObject takes it, so any throw below frees it without adding
  // it.
  auto font = std::make_unique<TZanFont>();
  font->SetEngine(this);
  for (const auto& attribute : tag.Attributes()) {
    const TZanPropInfo* prop = TZanFont::StaticClass().FindProperty(attribute->Name());
    if (prop == nullptr) throw EZanFontError("Property " + attribute->Name() + " does not exist");
    if (!SetPropFromText(*font, *prop, attribute->Value()))
      throw EZanFontError("Invalid value " + attribute->Value() + " for property " + attribute->Name());
  }
  // Without Metrics a font would measure and draw through a glyph it does not have.
  if (font->Glyphs.empty()) {
    LogEngine().AddError("TZanFontEngine.AddFontByTag(" + font->Name() + ") - Font has no Metrics!");
    return;
  }
  AddObject(std::move(font));
}

// Data of another kind read as XML gives no tag at all (a picture, a text) or a first tag of
// another name: refused with the reason, so the caller's line says the file is not a font.
void TZanFontEngine::LoadFromFile(const std::string& fileName) {
  TZanParser parser;
  parser.LoadFromFile(fileName);
  const TZanXMLTag* first = parser.GetTag(0);
  if (first == nullptr) throw EZanFontError("not a font description: it holds no tag");
  if (first->Name() != "ZanFont")
    throw EZanFontError("not a font description: its first tag is " + first->Name() + ", not ZanFont");
  AddFontByTag(*first);
}

void TZanFontEngine::LoadFromStream(TMemoryStream& stream) {
  TZanParser parser;
  parser.LoadFromStream(stream);
  // The first tag's name is not checked here, so any first tag is read as a font.
  const TZanXMLTag* first = parser.GetTag(0);
  if (first == nullptr) throw EZanFontError("not a font description: it holds no tag");
  AddFontByTag(*first);
}

void TZanFontEngine::LoadFromFileFolder(const std::string& fileName, TFileFolder& folder) {
  if (folder.FindFile(fileName) < 0) {
    LogEngine().AddError("TZanFontEngine.LoadFromFileFolder(" + fileName + ") - File do not exists in folder!");
    return;
  }
  // A missing stream and a failed parse end in one catch, which logs the reason and a second line.
  // Done is logged only after a load that did not throw.
  try {
    TMemoryStream* stream = folder.GetStream(fileName);
    if (stream == nullptr) throw EZanFontError("no stream");
    LoadFromStream(*stream);
  } catch (const std::exception& error) {
    LogEngine().AddError("TZanFontEngine.LoadFromFileFolder(" + fileName + ") - " + error.what());
    LogEngine().AddError("TZanFontEngine.LoadFromFileFolder(" + fileName + ") - Error loading file!");
    return;
  }
  LogEngine().AddHint("TZanFontEngine.LoadFromFileFolder(" + fileName + ",..) - Done");
}

void TZanFontEngine::LoadFontsFromFiles(const std::string& names) {
  if (Trim(names).empty()) return;
  for (const std::string& line : SplitLines(names)) {
    // One bad file must not keep the fonts after it from loading.
    try {
      // Each line names a file without its extension: lines Big and Small try Big.xml, then
      // Small.xml.
      LoadFromFile(line + ".xml");
    } catch (const std::exception& error) {
      LogEngine().AddError("TZanFontEngine.LoadFontsFromFiles(" + line + ".xml) - " + error.what());
      LogEngine().AddError("TZanFontEngine.LoadFontsFromFiles(" + line + ".xml) - Error loading file!");
    }
  }
}

void TZanFontEngine::LoadFontsFromFileFolder(const std::string& names, TFileFolder& folder) {
  if (Trim(names).empty()) return;
  // LoadFromFileFolder logs its own load failures, so one bad file does not stop the rest.
  for (const std::string& line : SplitLines(names)) LoadFromFileFolder(line + ".xml", folder);
}

void TZanFontEngine::GetPictureList(std::string& list) const {
  list.clear();
  for (const auto& object : Objects) {
    const auto* font = dynamic_cast<const TZanFont*>(object.get());
    // Fonts without a picture add nothing, and two fonts on one picture list it twice.
    if (font == nullptr || font->Picture.empty()) continue;
    if (!list.empty()) list += "\r\n";
    list += font->Picture;
  }
}

std::u16string TZanFontEngine::WrapText(const std::string& fontName, int32_t maxWidth,
                                        const std::u16string& text) const {
  const auto* font = dynamic_cast<const TZanFont*>(GetObjectByName(fontName));
  if (font == nullptr || text.empty()) return {};
  const auto width = [font](const std::u16string& s) { return font->GetTextWidth(s); };
  std::u16string result, line, word;
  bool split = false;
  const size_t n = text.size();
  // word gathers characters, line gathers finished words with their blanks, and result gathers
  // finished lines joined by CRLF. When word plus the next character reaches maxWidth, split is
  // set, and that character starts the next word with no blank.
  for (size_t p = 1; p <= n; ++p) {
    const char16_t c = text[p - 1];
    // The last character is never measured.
    const int32_t w = p < n ? width(word + c) : width(word);
    if (c != u' ' && p < n && w < maxWidth) {
      word += c;
      continue;
    }
    if (w >= maxWidth) split = true;
    // The test is strict, so a line exactly maxWidth wide wraps. Example with 5-pixel glyphs and
    // maxWidth 20: "ab cd" builds line "ab " (15). At the final 'd', 15 + 5 is not below 20, so
    // the result is "ab \r\ncd".
    if (int64_t{width(line)} + width(word) < maxWidth) {
      if (p == n) return result + line + word + c;
      if (split) {
        line += word;
        word = c;
        split = false;
      } else {
        line += word + u' ';
        word.clear();
      }
      continue;
    }
    result += line;
    if (p != n) result += u"\r\n";
    if (!split && p < n) {
      line = word + u' ';
      word.clear();
      continue;
    }
    line = word;
    word = c;
    if (p == n) result += u"\r\n" + line + word;
  }
  return result;
}
