/*
 * Loads the book's page list and the item-name word documents, and looks up translations in them.
 * LoadBookPages reads its file either from the packed file folder or from disk, depending on
 * Services.FromFileFolder, and rebuilds BookPageList from the root tag's children. LoadItemsNames
 * fills two parsers, one from disk and one from the packed folder, which FindLetterFromWordsLNG
 * then searches in that order through FindItemsNames. Each method catches std::exception and logs
 * it instead of passing it on.
 */
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "core/TextConv.h"
#include "core/ZanLogEngine.h"
#include "core/ZanParser.h"
#include "game/MainGame.h"
#include "game/scene/SceneFileInternal.h"
#include "platform/Paths.h"

void TGame::LoadBookPages(const std::string& fileName, const std::string& folder) {
  try {
    TZanParser parser;
    if (Services.FromFileFolder) {
      if (!ParsePackedFile(parser, fileName, Services.FileFolder)) {
        LogEngine().AddError("TGame.LoadBookPages (" + fileName + ")  File not found in FileFolder");
        return;
      }
    } else {
      if (!plat::FileExists(plat::ResolvePath(folder + fileName))) {
        LogEngine().AddError("TGame.LoadBookPages (" + fileName + ", " + folder + ")  File not found");
        return;
      }
      // The reader never fails on malformed text; only a file that cannot be opened lands here.
      try {
        parser.LoadFromFile(folder + fileName);
      } catch (const EZanFileError&) {
        LogEngine().AddError("TGame.LoadBookPages (" + fileName + ", " + folder + ") Incorrect file");
      }
    }
    // The list is cleared only once a file has been found, so a missing file leaves the previous
    // pages in place.
    BookPageList.clear();
    const TZanXMLTag* root = parser.GetTag(0);
    // A document with no tags throws into the outer catch, leaving BookPageList empty.
    if (root == nullptr) throw std::runtime_error("no pages tag");
    BookPageList.reserve(root->Tags().size());
    // Every child of the root becomes a page, whatever its tag name, with its ID and Pict
    // attributes.
    for (const auto& child : root->Tags()) {
      TBookPage page;
      scene_file::ReadInteger(*child, "ID", page.ID);
      scene_file::ReadText(*child, "Pict", page.Pict);
      BookPageList.push_back(std::move(page));
    }
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.LoadBookPages (" + fileName + ")");
  }
}

void TGame::LoadItemsNames(const std::string& fileName, const std::string& folder) {
  try {
    // Both parsers are replaced on each call, so the documents of an earlier call are dropped.
    WordsDisk = std::make_unique<TZanParser>();
    WordsPacked = std::make_unique<TZanParser>();
    if (plat::FileExists(plat::ResolvePath(folder + fileName)))
      WordsDisk->LoadFromFile(folder + fileName);
    else
      WordsDisk->AddTag("Localisation", "");
    // The packed copy is looked for whatever FromFileFolder says; when it is missing, WordsPacked
    // becomes null, and FindItemsNames treats that as a document with nothing in it.
    if (!ParsePackedFile(*WordsPacked, fileName, Services.FileFolder)) {
      LogEngine().AddError("TGame.LoadItemsNames (" + fileName + ")  File not found in FileFolder");
      WordsPacked.reset();
    }
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.LoadItemsNames (" + fileName + ")");
  }
}

namespace {

// Origin "Key;more" matches origin "Key", because the part before the first semicolon is exactly
// "Key". "Keys;more" does not match "Key": the compared prefix agrees, but the size check fails
// since 3 != 4. A value with no semicolon matches only when it is equal.
bool OriginMatches(const TZanXMLTag& translation, const std::string& origin) {
  const TZanParserAttribute* attribute = translation.GetAttributeByName("Origin");
  if (attribute == nullptr) return false;
  const std::string& value = attribute->Value();
  if (value == origin) return true;
  const size_t semicolon = value.find(';');
  return semicolon != std::string::npos && value.compare(0, semicolon, origin) == 0 && origin.size() == semicolon;
}

}  // namespace

// Only the first translation whose Origin matches is taken. An entry with the right Name but no
// section tag, or no matching translation, is skipped, and the search goes on with later entries.
// When the translation has no Translation attribute, text stays empty but tag is still set.
void TGame::FindItemsNames(const TZanParser* document, const std::string& name, const std::string& section,
                           const std::string& origin, std::string& text, TZanXMLTag*& tag) {
  text.clear();
  tag = nullptr;
  try {
    const TZanXMLTag* root = document == nullptr ? nullptr : document->GetTag(0);
    if (root == nullptr) return;
    for (const auto& entry : root->Tags()) {
      const TZanParserAttribute* entryName = entry->GetAttributeByName("Name");
      if (entryName == nullptr || entryName->Value() != name) continue;
      const TZanXMLTag* list = entry->GetTagByName(section);
      if (list == nullptr) continue;
      for (const auto& translation : list->Tags()) {
        if (!OriginMatches(*translation, origin)) continue;
        if (const TZanParserAttribute* value = translation->GetAttributeByName("Translation")) text = value->Value();
        tag = translation.get();
        return;
      }
    }
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.FindItemsNames(" + name + ", " + section + ", " + origin + ")");
  }
}

void TGame::FindLetterFromWordsLNG(const std::string& name, const std::string& section, const std::string& origin,
                                   TZanXMLTag*& tag, std::u16string& text) {
  text.clear();
  tag = nullptr;
  try {
    std::string found;
    FindItemsNames(WordsDisk.get(), name, section, origin, found, tag);
    // The packed document is searched whenever the disk text is empty, including when the disk
    // entry exists with an empty translation. tag then reflects the packed search, and it is null
    // if nothing matched there.
    if (found.empty()) FindItemsNames(WordsPacked.get(), name, section, origin, found, tag);
    text = Utf8ToUtf16(found);
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.FindLetterFromWordsLNG(" + origin + ")");
  }
}
