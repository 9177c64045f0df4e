// Language files of the folder "lng" beside the program: they change the interface's texts and
// pictures. Earlier changes are undone first, so applying a language twice equals once. The
// current folder never changes: every file is found from ExeDir through the resolver.
#include <exception>

#include "core/MemoryStream.h"
#include "core/Numbers.h"
#include "core/TextUtils.h"
#include "core/ZanLogEngine.h"
#include "core/ZanParser.h"
#include "game/MainGame.h"
#include "graphics/ZanFontEngine.h"
#include "graphics/ZanSurfaceEngine.h"
#include "interface/ZanInterfaceEngine.h"
#include "platform/AtomicFile.h"
#include "platform/HttpClient.h"
#include "platform/Paths.h"
#include "shell/MainUnit.h"
#include "shell/SavedFiles.h"
#include "shell/ShellHandlers.h"
#include "shell/ZanGameEngine.h"

using shell_handlers::EndsWithNoCase;

// Indexed by LanguageIndex minus one, so entries 0 and 1 are both "ENU": LanguageIndex 3 picks
// entry 2, "RUS", and an index outside 1..13 falls back to entry 0.
const std::array<const char*, 13> LanguageCodes = {"ENU", "ENU", "RUS", "DEU", "FRA", "SPA", "JPN",
                                                   "ITA", "NLD", "SWE", "POR", "DAN", "KOR"};

// The trailing slash lets callers append a file name directly, as ApplyLanguageFiles and
// ReLoadSurfaceByModificators do.
std::string TZanGameEngine::LanguageFolder() const { return plat::ResolvePath(ExeDir + "lng") + "/"; }

// Without the folder nothing changes: the earlier language's changes are not even undone.
void TZanGameEngine::ChangeLanguage() {
  const std::string folder = LanguageFolder();
  if (!plat::DirectoryExists(folder)) return;
  // Undoing the earlier modifications first is what makes a second application of the same
  // language equal to one.
  InterfaceEngine->RestoreModifiedProperties();
  // When no file matches the code, the code itself is overwritten with "ENU" and the folder is
  // scanned again; the radio button below is then checked for "ENU" even if that scan applied
  // nothing too.
  if (!ApplyLanguageFiles(folder)) {
    LanguageCode = "ENU";
    ApplyLanguageFiles(folder);
  }
  // The button name is built from the final code, e.g. "WLanguage_RBDEU" for "deu".
  InterfaceEngine->SetObjectProperty("WLanguage_RB" + UpperCase(LanguageCode), "Checked", "true");
}

// The files of the folder, in listing order, whose lower-cased names begin with the code, end
// in "lng" and do not hold "levels". False when none was applied.
bool TZanGameEngine::ApplyLanguageFiles(const std::string& folder) {
  std::vector<plat::FolderEntry> entries;
  // A folder that cannot be listed counts as nothing applied, which sends ChangeLanguage to its
  // "ENU" fallback.
  if (!plat::ListFolder(folder, entries)) return false;
  bool applied = false;
  for (const plat::FolderEntry& entry : entries) {
    if (entry.IsFolder) continue;
    const std::string name = LowerCase(entry.Name);
    // The size check keeps compare from going out of range on names shorter than three characters;
    // "deu_menu.lng" passes, "deu.txt" does not.
    if (name.size() < 3 || name.compare(name.size() - 3, 3, "lng") != 0) continue;
    // An empty code matches no file; otherwise the first three letters must equal the code in any
    // case.
    if (LanguageCode.empty() || UpperCase(name.substr(0, 3)) != UpperCase(LanguageCode)) continue;
    if (name.find("levels") != std::string::npos) continue;
    applied = true;
    // LoadSceneTimerProc returns early on a repeated percent, so only the first matching file
    // redraws the loading screen.
    LoadSceneTimerProc(9);
    ReLoadSurfaceFromFolder();
    // Runs before the interface loads the same file, so each widget still reports its old picture
    // name, whose surface can be deleted before the new one is created.
    ReLoadSurfaceByModificators(folder + entry.Name);
    InterfaceEngine->LoadModificatorFromFile(folder + entry.Name);
  }
  return applied;
}

void TZanGameEngine::ReLoadSurfaceFromFolder() {
  try {
    std::string fonts;
    FontEngine->GetPictureList(fonts);
    // Blank lines from the joined lists are skipped, and a picture already loaded is not loaded
    // again.
    for (const std::string& name : SplitLines(fonts + "\r\n" + InterfaceEngine->GetPictureNames()))
      if (!name.empty() && SurfaceEngine->GetSurfaceIndexByName(name) < 0) LoadSurfFromFileOrFileFolder(name, "");
  } catch (const std::exception&) {
    LogEngine().AddError("TZanGameEngine.ReLoadSurfaceFromFolder");
  }
}

// Pictures named by a language file's "ZanInterface" objects replace the widgets' pictures
// when the lng folder holds them.
void TZanGameEngine::ReLoadSurfaceByModificators(const std::string& fileName) {
  try {
    TZanParser document;
    document.LoadFromFile(fileName);
    const TZanXMLTag* root = document.GetTag(0);
    // The root may be the "ZanInterface" section itself or hold it as a child.
    const TZanXMLTag* section = root != nullptr ? (root->Name() == "ZanInterface" ? root : root->GetTagByName("ZanInterface"))
                                                : nullptr;
    if (section == nullptr) return;
    const std::string folder = LanguageFolder();
    bool first = true;
    for (const auto& object : section->Tags()) {
      if (object->Name() != "o") continue;
      const TZanParserAttribute* cls = object->GetAttributeByName("c");
      // Only the first "o" object can be skipped as defaults; after it, a "TZanDefaults" object is
      // processed like any other.
      const bool skipDefaults = first && cls != nullptr && cls->Value() == "TZanDefaults";
      first = false;
      if (skipDefaults) continue;
      std::string widget;
      for (const auto& property : object->Tags()) {
        const TZanParserAttribute* n = property->GetAttributeByName("n");
        if (property->Name() != "p" || property->AttributeCount() != 1 || n == nullptr) return;
        if (n->Value() == "Name") {
          widget = property->Text();
          break;
        }
      }
      // Objects with no Name, or naming a widget the interface lacks, change nothing.
      if (widget.empty() || InterfaceEngine->GetObjectByName(widget) == nullptr) continue;
      for (const auto& property : object->Tags()) {
        const TZanParserAttribute* n = property->GetAttributeByName("n");
        if (n == nullptr || (n->Value() != "Picture" && n->Value() != "MouseOverPicture" &&
                             n->Value() != "MouseDownPicture"))
          continue;
        const std::string picture = property->Text();
        const std::string path = plat::ResolvePath(folder + picture);
        // The picture must exist in the lng folder; otherwise the widget keeps its current
        // picture.
        if (picture.empty() || !plat::FileExists(path)) continue;
        const TZanVariant current = InterfaceEngine->GetObjectValue(widget, n->Value());
        // Only a non-empty string value names a surface to delete.
        if (const auto* old = std::get_if<std::string>(&current); old != nullptr && !old->empty())
          SurfaceEngine->DeleteSurface(*old);
        if (EndsWithNoCase(picture, "JPG")) {
          SurfaceEngine->CreateSurfaceByJPGFromFile(picture, path);
        } else if (EndsWithNoCase(picture, "PNG")) {
          SurfaceEngine->CreateSurfaceByPNGFromFile(picture, path);
        }
      }
    }
  } catch (const std::exception&) {
    LogEngine().AddError("TZanGameEngine.ReLoadSurfaceByModificators(" + fileName + ")");
  }
}

// The server comes from GameParams.xml and must be https; the reply replaces the language's
// file in the preference folder and is split by the game into text files. Nothing is loaded.
void TZanGameEngine::LoadTranslationFromServer() {
  const std::string label = "TZanGameEngine.LoadTranslationFromServer";
  try {
    plat::UrlParts server;
    // Anything but https, or a path other than "/", is refused before any client is made.
    if (!plat::SplitUrl(TranslationServer, server) || server.Scheme != "https" || server.Path != "/") {
      LogEngine().AddWarning(label + " - no https://host[:port] in TranslationServer: " + TranslationServer);
      return;
    }
    // The client is created on the first call and kept for later calls.
    if (TranslationClient == nullptr) {
      plat::HttpPolicy policy;
      policy.Host = server.Host;
      policy.Port = server.Port;
      TranslationClient = std::make_unique<plat::CurlHttpClient>(policy);
    }
    // A port of 0 leaves the port out of the origin.
    const std::string origin = "https://" + server.Host + (server.Port != 0 ? ":" + IntToStr(server.Port) : "");
    std::string reply, error;
    if (!TranslationClient->PostForm(origin + "/TranslationSystem/loadTranslationFromDB.php",
                                     "id_lang=" + IntToStr(LanguageIndex) + "&id_game=1", reply, error)) {
      LogEngine().AddError(label + " - " + error);
      return;
    }
    const size_t code = LanguageIndex >= 1 && size_t(LanguageIndex) <= LanguageCodes.size() ? size_t(LanguageIndex - 1) : 0;
    const std::string file = CurrentPrefDir + saved_files::TranslationPrefix + LanguageCodes[code] + ".xml";
    // The reply is written to the preference folder first and then read back for the game, so a
    // failed write stops before anything reaches SaveToBuildFolder.
    if (!plat::ReplaceFileContent(file, reply)) {
      LogEngine().AddError(label + " - cannot write " + file);
      return;
    }
    TMemoryStream stream;
    // A failed read-back is thrown to the catch below, which logs it under the same label.
    if (!stream.LoadFromFile(file)) throw std::runtime_error("cannot read " + file);
    if (Game != nullptr) Game->SaveToBuildFolder(stream);
  } catch (const std::exception& failure) {
    LogEngine().AddError(label + " - " + failure.what());
  }
}
