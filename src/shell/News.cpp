// News on the title: small picture-and-text items kept as XML files in the news folder of the
// preference folder, their pictures embedded as hexadecimal text and cached as picture files
// beside them, each shown as a label on "WTitle" that may open a web page. The online service
// never answers, so the news shown are those already stored.
#include <array>
#include <deque>
#include <exception>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/MemoryStream.h"
#include "core/Numbers.h"
#include "core/SFunctions.h"
#include "core/TextConv.h"
#include "core/TextUtils.h"
#include "core/ZanLogEngine.h"
#include "core/ZanParser.h"
#include "game/MainGameInternal.h"
#include "graphics/ZanFont.h"
#include "graphics/ZanFontEngine.h"
#include "graphics/ZanSurfaceEngine.h"
#include "interface/ZanForm.h"
#include "interface/ZanInterfaceEngine.h"
#include "platform/AtomicFile.h"
#include "platform/Paths.h"
#include "shell/MainUnit.h"
#include "shell/OnlineScore.h"
#include "shell/SavedFiles.h"
#include "shell/ShellHandlers.h"

using shell_handlers::EndsWithNoCase;
using shell_handlers::WithSlash;

namespace {

constexpr const char* TitleForm = "WTitle";
constexpr std::array<const char*, 4> AlignmentWords = {"taLeft", "taCenter", "taRight", "taJustify"};
constexpr std::array<const char*, 3> LayoutWords = {"tlTop", "tlCenter", "tlBottom"};

std::string LabelName(size_t item, size_t element) { return "New" + UIntToStr(item) + "_" + UIntToStr(element); }

std::string NewsFileName(int32_t number) { return "new" + IntToStr(number) + ".xml"; }

// An item goes back to the file it was read from, so every stored item keeps its own. Another
// takes the file of its number, or, where an item of the same number or a file of the folder in
// any letter case has that one, the first free "new" + number + "_" + k + ".xml": all of them
// are read again at the next start, and none lies over a file another item was kept in.
void NameNewsFiles(std::vector<TNewsItem>& news, const std::string& folder) {
  std::set<std::string> taken;
  for (const TNewsItem& item : news)
    if (!item.FileName.empty()) taken.insert(LowerCase(item.FileName));
  std::vector<plat::FolderEntry> entries;
  plat::ListFolder(folder, entries);
  for (const plat::FolderEntry& entry : entries) taken.insert(LowerCase(entry.Name));
  for (TNewsItem& item : news) {
    if (!item.FileName.empty()) continue;
    std::string name = NewsFileName(item.I);
    for (int32_t k = 1; taken.count(LowerCase(name)) != 0; ++k)
      name = "new" + IntToStr(item.I) + "_" + IntToStr(k) + ".xml";
    taken.insert(LowerCase(name));
    item.FileName = name;
  }
}

// The number of the item a stored file holds; none for a file that cannot be read or has none.
std::optional<int32_t> StoredNewsNumber(const std::string& file) {
  try {
    TZanParser document;
    document.LoadFromFile(plat::ResolvePath(file));
    const TZanXMLTag* first = document.GetTag(0);
    const TZanParserAttribute* number = first != nullptr ? first->GetAttributeByName("I") : nullptr;
    if (number != nullptr) return ValToInt(number->Value());
  } catch (const std::exception&) {
  }
  return std::nullopt;
}

// The stored items' files by their numbers, each number's own "new" + number + ".xml" first,
// then the others as the folder lists them: an item is kept in the file it came from, so its
// number alone does not name its file.
std::map<int32_t, std::deque<std::string>> StoredNewsFiles(const std::string& folder) {
  std::map<int32_t, std::deque<std::string>> files;
  std::vector<plat::FolderEntry> entries;
  plat::ListFolder(plat::ResolvePath(folder), entries);
  for (const plat::FolderEntry& entry : entries) {
    if (entry.IsFolder || !EndsWithNoCase(entry.Name, ".xml")) continue;
    const std::optional<int32_t> i = StoredNewsNumber(folder + entry.Name);
    if (!i) continue;
    std::deque<std::string>& names = files[*i];
    if (LowerCase(entry.Name) == LowerCase(NewsFileName(*i)))
      names.push_front(entry.Name);
    else
      names.push_back(entry.Name);
  }
  return files;
}

// The picture an element carries, written as the news folder's cached copy of it.
void CacheNewsPicture(const TZanXMLTag& element, const std::string& folder, const std::string& file,
                      const std::string& name) {
  TMemoryStream picture;
  element.SaveTextToStream(picture);
  plat::ForceDirectories(plat::ResolvePath(folder), 0700);
  if (!plat::ReplaceFileContent(file, picture.View()))
    LogEngine().AddWarning("TZanGameEngine.LoadOneNEWFromTag (" + name + ") - not written");
}

// The decoder's reason is logged where the picture is read; an element whose picture does not
// load is still read whole, and so is every element after it.
bool LoadCachedPicture(TZanSurfaceEngine& engine, const std::string& name, const std::string& file) {
  try {
    return engine.CreateSurfaceFromFile(name, file);
  } catch (const std::exception&) {
    return false;
  }
}

template <size_t N>
uint8_t KeywordIndex(const std::array<const char*, N>& words, const std::string& text) {
  for (size_t i = 0; i < N; ++i)
    if (text == words[i]) return static_cast<uint8_t>(i);
  return 0;
}

std::string AttributeOr(const TZanXMLTag& tag, const char* name, const std::string& fallback = "") {
  const TZanParserAttribute* attribute = tag.GetAttributeByName(name);
  return attribute != nullptr ? attribute->Value() : fallback;
}

int32_t IntAttribute(const TZanXMLTag& tag, const char* name) { return ValToInt(AttributeOr(tag, name, "0")); }

std::string HexColour(int32_t value) {
  static constexpr char Digits[] = "0123456789ABCDEF";
  std::string hex;
  for (uint32_t rest = static_cast<uint32_t>(value); rest != 0; rest >>= 4) hex.insert(hex.begin(), Digits[rest & 15]);
  while (hex.size() < 2) hex.insert(hex.begin(), '0');
  return "$" + hex;
}

}  // namespace

bool shell_handlers::IsNewsPictureName(std::string_view name) {
  if (name.empty() || name == "." || name == ".." || name.find("..") != std::string_view::npos) return false;
  for (const char c : name)
    if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 32 || c == 127) return false;
  return EndsWithNoCase(name, ".png") || EndsWithNoCase(name, ".jpg");
}

std::string shell_handlers::NewsPath(const TZanGameEngine& window) {
  return window.CurrentPrefDir + saved_files::NewsFolder + "/";
}

void TZanGameEngine::CreateNEWs() {
  try {
    LoadNEWs(CurrentPrefDir + saved_files::NewsFolder);
    if (OnlineScore != nullptr) {
      OnlineScore->NewsRequest = true;
      OnlineScore->SendRequest({}, {}, true, false);
      OnlineScore->AfterRequest();
      OnlineScore->AfterFormXMLTabl();
      OnlineScore->NewsRequest = false;
    }
    SaveNews(CurrentPrefDir + saved_files::NewsFolder);
    CreateLabelForNews();
  } catch (const std::exception&) {
    LogEngine().AddError("TZanGameEngine.CreateNEWs");
  }
}

void TZanGameEngine::LoadNEWs(const std::string& folder) {
  try {
    const std::string path = plat::ResolvePath(WithSlash(folder));
    if (!plat::DirectoryExists(path)) return;
    for (size_t i = 0; i < News.size(); ++i)
      for (size_t j = 0; j < News[i].Elements.size(); ++j) {
        const std::string name = LabelName(i, j);
        if (InterfaceEngine->GetObjectByName(name) != nullptr) InterfaceEngine->DeleteObjectByName(name);
      }
    News.clear();
    std::vector<plat::FolderEntry> entries;
    plat::ListFolder(path, entries);
    for (const plat::FolderEntry& entry : entries) {
      if (entry.IsFolder || !EndsWithNoCase(entry.Name, ".xml")) continue;
      News.emplace_back().FileName = entry.Name;
      LoadOneNEW(WithSlash(folder) + entry.Name, static_cast<int32_t>(News.size() - 1));
    }
  } catch (const std::exception&) {
    LogEngine().AddError("TZanGameEngine.LoadNEWs(" + folder + ")");
  }
}

// The file exactly as named: a file of the same name in other letter case holds another item. A
// file that stands but reads no item (damaged, a read error) may be the only copy of its item:
// the item is never written back over it.
void TZanGameEngine::LoadOneNEW(const std::string& fileName, int32_t index) {
  const std::string path = plat::ResolveFolders(fileName);
  bool read = false;
  try {
    if (!plat::FileExists(path)) throw std::runtime_error("no such file");
    TZanParser document;
    document.LoadFromFile(path);
    if (const TZanXMLTag* first = document.GetTag(0)) {
      LoadOneNEWFromTag(*first, index);
      read = true;
    }
  } catch (const std::exception&) {
    LogEngine().AddError("TZanGameEngine.LoadOneNEW(" + fileName + "; " + IntToStr(index) + ")");
  }
  if (read || !plat::FileExists(path) || index < 0 || static_cast<size_t>(index) >= News.size()) return;
  News[static_cast<size_t>(index)].Unread = true;
  LogEngine().AddWarning("TZanGameEngine.LoadOneNEW - " + path + " reads no news item; it is left as it is");
}

void TZanGameEngine::LoadOneNEWFromTag(const TZanXMLTag& tag, int32_t index) {
  try {
    if (index < 0 || static_cast<size_t>(index) >= News.size()) return;
    TNewsItem& item = News[static_cast<size_t>(index)];
    if (tag.GetAttributeByName("I") != nullptr) item.I = IntAttribute(tag, "I");
    const std::string folder = CurrentPrefDir + saved_files::NewsFolder + "/";
    item.Elements.clear();
    for (const auto& child : tag.Tags()) {
      TNewsElement element;
      element.Picture = AttributeOr(*child, "N");
      if (!shell_handlers::IsNewsPictureName(element.Picture)) {
        LogEngine().AddWarning("TZanGameEngine.LoadOneNEWFromTag (" + element.Picture + ") - refused");
        continue;
      }
      const TPoint position = StrToPoint(AttributeOr(*child, "P"));
      const TPoint extent = StrToPoint(AttributeOr(*child, "S"));
      // The title's click sums place and size: a picture that far is on no screen.
      if (!InReach(position) || !InReach(extent)) {
        LogEngine().AddWarning("TZanGameEngine.LoadOneNEWFromTag (" + element.Picture + ") - out of reach");
        continue;
      }
      const std::string file = plat::ResolvePath(folder + element.Picture);
      const bool carried = !child->Text().empty();
      if (!plat::FileExists(file) && carried) CacheNewsPicture(*child, folder, file, element.Picture);
      if (SurfaceEngine->GetSurfaceIndexByName(element.Picture) < 0 && plat::FileExists(file) &&
          !LoadCachedPicture(*SurfaceEngine, element.Picture, file) && carried) {
        // A damaged cached picture: the item, saved from what loaded, would lose the one it carries.
        CacheNewsPicture(*child, folder, file, element.Picture);
        LoadCachedPicture(*SurfaceEngine, element.Picture, file);
      }
      TPoint size;
      if (SurfaceEngine->GetSurfaceIndexByName(element.Picture) >= 0) SurfaceEngine->GetSurfaceSize(element.Picture, size);
      element.PicW = size.X;
      element.PicH = size.Y;
      element.Text = Utf8ToUtf16(AttributeOr(*child, "T"));
      element.X = position.X;
      element.Y = position.Y;
      element.W = extent.X;
      element.H = extent.Y;
      element.Font = AttributeOr(*child, "F", "AvantGarde_18");
      element.Alignment = KeywordIndex(AlignmentWords, AttributeOr(*child, "A"));
      element.Layout = KeywordIndex(LayoutWords, AttributeOr(*child, "L"));
      element.Color = IntAttribute(*child, "C");
      element.OverColor = IntAttribute(*child, "C2");
      element.TintColor = IntAttribute(*child, "C3");
      element.TintAmount = IntAttribute(*child, "CP");
      element.OverPicture = element.Picture;
      if (element.TintColor > 0 || element.TintAmount > 0) {
        element.OverPicture = "MouseOver" + element.Picture;
        if (SurfaceEngine->GetSurfaceIndexByName(element.OverPicture) < 0 &&
            SurfaceEngine->GetSurfaceIndexByName(element.Picture) >= 0) {
          SurfaceEngine->CreateSurfaceAsCopy(element.OverPicture, element.Picture);
          SurfaceEngine->Draw(element.Picture, element.OverPicture, 0, 0, 255, static_cast<TColor>(element.TintColor),
                              static_cast<uint8_t>(element.TintAmount), nullptr, false, 0);
        }
      }
      element.Link = AttributeOr(*child, "U");
      item.Elements.push_back(std::move(element));
    }
  } catch (const std::exception&) {
    LogEngine().AddError("TZanGameEngine.LoadOneNEWFromTag(T2:TZanXMLTag; i:integer)");
  }
}

// A child marked "A" = "1" is an item already stored, read from its own file: the next one not
// yet taken of the stored files holding its number, or "new" + number + ".xml" when none does.
void TZanGameEngine::FromParserToNewsArray(const TZanXMLTag& parser) {
  try {
    const std::string folder = CurrentPrefDir + saved_files::NewsFolder + "/";
    plat::ForceDirectories(plat::ResolvePath(folder), 0700);
    const TZanXMLTag* first = parser.GetTag(0);
    if (first == nullptr) return;
    std::map<int32_t, std::deque<std::string>> stored = StoredNewsFiles(folder);
    News.assign(first->Tags().size(), TNewsItem());
    for (size_t i = 0; i < first->Tags().size(); ++i) {
      const TZanXMLTag& child = *first->Tags()[i];
      const int32_t index = static_cast<int32_t>(i);
      if (AttributeOr(child, "A") != "1") {
        LoadOneNEWFromTag(child, index);
      } else if (child.GetAttributeByName("I") != nullptr) {
        const int32_t number = IntAttribute(child, "I");
        std::deque<std::string>& files = stored[number];
        const std::string file = files.empty() ? NewsFileName(number) : files.front();
        // With no file of its own it is named at the save, as a new item is.
        if (!files.empty()) {
          News[i].FileName = file;
          files.pop_front();
        }
        LoadOneNEW(folder + file, index);
      }
    }
  } catch (const std::exception&) {
    LogEngine().AddError("TZanGameEngine.FromParserToNewsArray(Parser)");
  }
}

void TZanGameEngine::SaveNews(const std::string& folder) {
  try {
    if (News.empty()) return;
    const std::string path = WithSlash(folder);
    plat::ForceDirectories(plat::ResolvePath(path), 0700);
    NameNewsFiles(News, plat::ResolvePath(path));
    for (const TNewsItem& item : News) {
      if (item.Unread) continue;
      TZanParser document;
      TZanXMLTag* root = document.AddTag("N", "");
      root->AddAttribute("I", IntToStr(item.I));
      for (const TNewsElement& element : item.Elements) {
        TZanXMLTag* tag = root->AddTag("P", "");
        tag->AddAttribute("N", element.Picture);
        tag->AddAttribute("P", IntToStr(element.X) + "," + IntToStr(element.Y));
        tag->AddAttribute("S", IntToStr(element.W) + "," + IntToStr(element.H));
        tag->AddAttribute("T", Utf16ToUtf8(element.Text));
        tag->AddAttribute("F", element.Font);
        if (element.Alignment < AlignmentWords.size()) tag->AddAttribute("A", AlignmentWords[element.Alignment]);
        if (element.Layout < LayoutWords.size()) tag->AddAttribute("L", LayoutWords[element.Layout]);
        tag->AddAttribute("C", HexColour(element.Color));
        tag->AddAttribute("C2", HexColour(element.OverColor));
        tag->AddAttribute("C3", HexColour(element.TintColor));
        tag->AddAttribute("CP", IntToStr(element.TintAmount));
        tag->AddAttribute("U", element.Link);
        if (SurfaceEngine->GetSurfaceIndexByName(element.Picture) < 0) continue;
        const std::string upper = UpperCase(element.Picture);
        TMemoryStream picture;
        if (upper.find(".PNG") != std::string::npos) {
          SurfaceEngine->SaveSurfaceAsPNGToStream(element.Picture, picture);
        } else if (upper.find(".JPG") != std::string::npos) {
          SurfaceEngine->SaveSurfaceAsJPGToStream(element.Picture, picture);
        } else {
          continue;
        }
        tag->SetTextFromStream(&picture);
      }
      TMemoryStream text;
      document.SaveToStream(text);
      // Only the file the item was read from, or its own new name.
      if (!plat::ReplaceFileContent(plat::ResolveFolders(path + item.FileName), text.View()))
        throw std::runtime_error("not written");
    }
  } catch (const std::exception&) {
    LogEngine().AddError("TZanGameEngine.SaveNews (" + folder + ")");
  }
}

void TZanGameEngine::CreateLabelForNews() {
  try {
    TZanInterfaceEngine& widgets = *InterfaceEngine;
    for (size_t i = 0; i < News.size(); ++i) {
      for (size_t j = 0; j < News[i].Elements.size(); ++j) {
        TNewsElement& element = News[i].Elements[j];
        const std::string name = LabelName(i, j);
        widgets.AddObject(name, TitleForm, "TZanLabel");
        widgets.SetObjectProperty(name, "Alpha", "255");
        widgets.SetObjectProperty(name, "PictureAlpha", "255");
        widgets.SetParents();
        if (auto* form = dynamic_cast<TZanForm*>(widgets.GetObjectByName(TitleForm))) form->CollectChildren();
        widgets.SetObjectProperty(name, "Left", IntToStr(element.X));
        widgets.SetObjectProperty(name, "Top", IntToStr(element.Y));
        element.W = element.PicW;
        element.H = element.PicH;
        int32_t width = element.W;
        int32_t height = element.H;
        widgets.SetObjectProperty(name, "Width", IntToStr(width));
        widgets.SetObjectProperty(name, "Height", IntToStr(height));
        widgets.SetObjectProperty(name, "Picture", element.Picture);
        widgets.SetObjectProperty(name, "MouseDownPicture", element.Picture);
        widgets.SetObjectProperty(name, "MouseOverPicture", element.OverPicture);
        if (SurfaceEngine->GetSurfaceIndexByName(element.Picture) >= 0)
          widgets.SetObjectProperty(name, "AutoSize", "asPicture");
        widgets.SetObjectProperty(name, "FontName", element.Font);
        if (const auto* font = dynamic_cast<const TZanFont*>(FontEngine->GetObjectByName(element.Font))) {
          width = std::max(width, font->GetTextWidth(element.Text));
          height = std::max(height, font->Height);
        }
        widgets.SetObjectProperty(name, "Width", IntToStr(width));
        widgets.SetObjectProperty(name, "Height", IntToStr(height));
        widgets.SetObjectProperty(name, "Caption", Utf16ToUtf8(element.Text));
        widgets.SetObjectProperty(name, "Visible", "True");
        widgets.SetObjectProperty(name, "Alignment", AlignmentWords[element.Alignment % AlignmentWords.size()]);
        widgets.SetObjectProperty(name, "Layout", LayoutWords[element.Layout % LayoutWords.size()]);
        widgets.SetObjectProperty(name, "Color", IntToStr(element.Color));
        widgets.SetObjectProperty(name, "MouseOverColor", IntToStr(element.OverColor));
      }
    }
  } catch (const std::exception&) {
    LogEngine().AddError("TZanGameEngine.CreateLabelForNews");
  }
}
