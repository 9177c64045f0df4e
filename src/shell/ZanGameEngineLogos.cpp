// Extra logos and text links of AddLogo.xml: one label widget an entry inside the named parent,
// whose click opens its link in the desktop's browser. Only web links are ever opened.
#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/Numbers.h"
#include "core/SFunctions.h"
#include "core/TextConv.h"
#include "core/TextUtils.h"
#include "core/ZanLogEngine.h"
#include "core/ZanParser.h"
#include "graphics/ZanFont.h"
#include "graphics/ZanFontEngine.h"
#include "graphics/ZanSurfaceEngine.h"
#include "interface/ZanForm.h"
#include "interface/ZanInterfaceEngine.h"
#include "platform/Paths.h"
#include "platform/UrlOpener.h"
#include "shell/ZanGameEngine.h"

namespace {

// Each widget is named this prefix followed by its entry's index, and AddLogoMouseUp reads the
// index back from the name after this same prefix, so both sides must use this one constant.
constexpr const char* LogoPrefix = "AddLogo";
// The same font is set on the label and used to measure its caption in MakeLogo, so the measured
// width matches the drawn text.
constexpr const char* LogoFont = "ZanUnicode";

// The surface that shows a logo picture: one of the name as written, else the lower-cased name
// it is loaded under. Surface names are case-sensitive, so a capitalised hover picture named as
// written showed nothing.
std::string LogoSurface(const TZanSurfaceEngine& surfaces, const std::string& text) {
  // When neither spelling is loaded, the lower-cased name comes back, which is the name
  // LoadLogoPicture creates surfaces under.
  return surfaces.GetSurfaceIndexByName(text) >= 0 ? text : LowerCase(text);
}

// An absent attribute sets present to false and yields 0, and the caller then skips the entry; a
// present value that is not a whole number throws, which LoadAdditionalButtons catches, so no
// later entries of the file are processed.
int32_t CoordinateOf(const TZanXMLTag& tag, const char* name, bool& present) {
  const TZanParserAttribute* attribute = tag.GetAttributeByName(name);
  present = attribute != nullptr;
  if (!present) return 0;
  const TValResult result = ValToIntChecked(attribute->Value());
  if (result.Code != 0) throw std::runtime_error(std::string(name) + " is not a whole number");
  return result.Value;
}

}  // namespace

bool IsWebLink(const std::string& url) {
  const bool web = (url.size() > 7 && SameText(url.substr(0, 7), "http://")) ||
                   (url.size() > 8 && SameText(url.substr(0, 8), "https://"));
  if (!web) return false;
  // Any space, control character or DEL anywhere in the link refuses the whole link.
  for (const char c : url)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) return false;
  return true;
}

std::string ReadRegistryString(const std::string&, const std::string&) { return {}; }

// An entry without a URL leaves an empty slot in LogoURLs, so an empty link returns without a
// warning; refused links and failed opens are both logged with the link.
void TZanGameEngine::OpenUrl(const std::string& url) {
  if (url.empty()) return;
  if (!IsWebLink(url)) {
    LogEngine().AddWarning("TZanGameEngine.OpenUrl (" + url + ") - refused");
    return;
  }
  std::string error;
  // The opener fills error with its own reason, which is logged only when it returns false.
  if (UrlOpener == nullptr || !UrlOpener->Open(url, error))
    LogEngine().AddWarning("TZanGameEngine.OpenUrl (" + url + ") - " + (UrlOpener == nullptr ? "no opener" : error));
}

// The link of an entry's URL child: a registry reference reads a value of the current user.
std::string TZanGameEngine::LogoLink(const TZanXMLTag& url) const {
  const std::string text = url.Text();
  const TZanParserAttribute* source = url.GetAttributeByName("Source");
  if (source == nullptr || source->Value() != "registry") return text;
  // Everything up to the first backslash is dropped; with no backslash the whole text is kept.
  const size_t root = text.find('\\');
  const std::string rest = root == std::string::npos ? text : text.substr(root + 1);
  const size_t dot = rest.find('.');
  // The rest is split at its first dot: "HKCU\Software\Game.Url" gives "Software\Game" and "Url";
  // with no dot, the second part is empty.
  return ReadRegistryString(rest.substr(0, dot), dot == std::string::npos ? std::string() : rest.substr(dot + 1));
}

// A picture of the program's folder by its lower-cased name, loaded once.
void TZanGameEngine::LoadLogoPicture(const std::string& text) {
  const std::string name = LowerCase(text);
  // Both spellings are checked, so a picture already loaded under the name as written is not
  // loaded a second time lower-cased.
  if (SurfaceEngine->GetSurfaceIndexByName(text) >= 0 || SurfaceEngine->GetSurfaceIndexByName(name) >= 0) return;
  const std::string path = plat::ResolvePath(ExeDir + name);
  // The extension test runs on the lower-cased name, so "Logo.PNG" loads as PNG; any other ending
  // is read as JPG.
  if (name.size() >= 3 && name.compare(name.size() - 3, 3, "png") == 0) {
    SurfaceEngine->CreateSurfaceByPNGFromFile(name, path);
  } else {
    SurfaceEngine->CreateSurfaceByJPGFromFile(name, path);
  }
  // LoadAdditionalButtons clears this list before its entries are read, so it names the surfaces
  // created during the current load.
  LogoPictures.push_back(name);
}

void TZanGameEngine::LoadAdditionalButtons(const std::string& fileName) {
  try {
    const std::string path = plat::ResolvePath(fileName);
    // A missing file returns without a message.
    if (!plat::FileExists(path)) return;
    TZanParser document;
    document.LoadFromFile(path);
    const TZanXMLTag* container = document.GetTag(0);
    if (container == nullptr) {
      LogEngine().AddWarning(fileName + "XML file does not has tags!");
      return;
    }
    const auto& entries = container->Tags();
    // One slot is made for every child, not only for Logo entries, so the index i in a widget's
    // name is also that entry's slot here.
    LogoURLs.assign(entries.size(), std::string());
    LogoPictures.clear();
    for (size_t i = 0; i < entries.size(); ++i) {
      const TZanXMLTag& entry = *entries[i];
      const TZanXMLTag* url = entry.GetTagByName("URL");
      // The link is stored before the filter below, so an entry that is skipped still fills its
      // slot.
      if (url != nullptr) LogoURLs[i] = LogoLink(*url);
      const TZanXMLTag* position = entry.GetTagByName("Position");
      const TZanXMLTag* parent = entry.GetTagByName("Parent");
      // No parent name names no window, however many widgets are unnamed.
      if (entry.Name() != "Logo" || position == nullptr || parent == nullptr || parent->Text().empty() ||
          InterfaceEngine->GetObjectByName(parent->Text()) == nullptr)
        continue;
      bool hasX = false, hasY = false;
      const int32_t x = CoordinateOf(*position, "x", hasX);
      const int32_t y = CoordinateOf(*position, "y", hasY);
      // Both coordinates are required; an entry with only one of them makes no widget.
      if (!hasX || !hasY) continue;
      // For example, the entry at index 3 becomes "AddLogo3"; a click handler is attached whenever
      // a URL child exists, even one whose link reads empty.
      MakeLogo(entry, LogoPrefix + std::to_string(i), parent->Text(), x, y, url != nullptr);
    }
  } catch (const std::exception&) {
    LogEngine().AddError("TZanGameEngine.LoadAdditionalButtons!");
  }
}

// The label is created and attached to its parent form before any position, size or picture is set
// on it.
void TZanGameEngine::MakeLogo(const TZanXMLTag& entry, const std::string& name, const std::string& parent, int32_t x,
                              int32_t y, bool withLink) {
  TZanInterfaceEngine& widgets = *InterfaceEngine;
  widgets.AddObject(name, parent, "TZanLabel");
  widgets.SetObjectProperty(name, "Alpha", "255");
  widgets.SetObjectProperty(name, "PictureAlpha", "255");
  widgets.SetParents();
  if (auto* form = dynamic_cast<TZanForm*>(widgets.GetObjectByName(parent))) form->CollectChildren();
  widgets.SetObjectProperty(name, "Left", IntToStr(x));
  widgets.SetObjectProperty(name, "Top", IntToStr(y));
  const TZanXMLTag* picture = entry.GetTagByName("Picture");
  if (picture != nullptr) {
    LoadLogoPicture(picture->Text());
    const std::string surface = LogoSurface(*SurfaceEngine, picture->Text());
    TPoint size;
    SurfaceEngine->GetSurfaceSize(surface, size);
    // The size comes from the picture, and a caption measured further down overrides it.
    widgets.SetObjectProperty(name, "Width", IntToStr(size.X));
    widgets.SetObjectProperty(name, "Height", IntToStr(size.Y));
    widgets.SetObjectProperty(name, "Picture", surface);
  }
  // The hover and pressed pictures fall back to the normal picture; with neither present, the
  // property is set empty.
  for (const auto& [child, property] : {std::pair{"PictureMouseOn", "MouseOverPicture"},
                                        std::pair{"PictureMouseDown", "MouseDownPicture"}}) {
    const TZanXMLTag* tag = entry.GetTagByName(child);
    if (tag != nullptr) LoadLogoPicture(tag->Text());
    const TZanXMLTag* shown = tag != nullptr ? tag : picture;
    widgets.SetObjectProperty(name, property, shown != nullptr ? LogoSurface(*SurfaceEngine, shown->Text()) : "");
  }
  widgets.SetObjectProperty(name, "Visible", "True");
  const TZanXMLTag* caption = entry.GetTagByName("Caption");
  // AutoSize follows the picture only when the entry has one.
  if (picture != nullptr) widgets.SetObjectProperty(name, "AutoSize", "asPicture");
  widgets.SetObjectProperty(name, "FontName", LogoFont);
  if (caption != nullptr) {
    // If the font is not loaded, no caption size is set, and any size taken from the picture
    // stays.
    if (const auto* font = dynamic_cast<const TZanFont*>(FontEngine->GetObjectByName(LogoFont))) {
      widgets.SetObjectProperty(name, "Width", IntToStr(font->GetTextWidth(Utf8ToUtf16(caption->Text()))));
      widgets.SetObjectProperty(name, "Height", IntToStr(font->Height));
    }
  }
  widgets.SetObjectProperty(name, "Caption", caption != nullptr ? caption->Text() : "");
  // Each colour attribute is optional and is applied on its own.
  if (const TZanXMLTag* colour = entry.GetTagByName("Color")) {
    if (const TZanParserAttribute* value = colour->GetAttributeByName("Caption"))
      widgets.SetObjectProperty(name, "Color", value->Value());
    if (const TZanParserAttribute* value = colour->GetAttributeByName("MouseOverCaption"))
      widgets.SetObjectProperty(name, "MouseOverColor", value->Value());
  }
  // Without a URL child, clicking the label does nothing.
  if (withLink) widgets.SetObjectProperty(name, "OnMouseUp", "ExecMethod Method=\"AddLogoMouseUp\";");
}

void TZanGameEngine::AddLogoMouseUp() {
  try {
    const TZanObject* sender = InterfaceEngine->LastScriptSender();
    if (sender == nullptr) return;
    const std::string& name = sender->Name();
    const size_t prefix = std::char_traits<char>::length(LogoPrefix);
    // A name no longer than the prefix carries no index.
    if (name.size() <= prefix) return;
    // The whole rest: the entries of a long file run past three digits.
    const TValResult number = ValToIntChecked(std::string_view(name).substr(prefix));
    if (number.Code != 0) return;
    if (number.Value >= 0 && size_t(number.Value) < LogoURLs.size()) OpenUrl(LogoURLs[size_t(number.Value)]);
  } catch (const std::exception&) {
    LogEngine().AddError("TZanGameEngine.AddLogoMouseUp");
  }
}
