/*
 * Loads one scene slot from its XML document. LoadSceneLevel parses the file and hands the root
 * tag to a TSceneFileReader. The reader fills the slot's ID, background, effect lists, scene
 * effects, entries and after-win settings, in that order. It holds references to the game, the
 * slot and the engines, which are checked once at construction, and it starts every effect from
 * one frame tick. Anything the reader throws reaches LoadSceneLevel's guard and is logged with its
 * message, leaving the slot partly filled.
 */
#include <array>
#include <exception>
#include <string>
#include <string_view>

#include "core/FileFolder.h"
#include "core/MemoryStream.h"
#include "core/Numbers.h"
#include "core/ZanLogEngine.h"
#include "core/ZanParser.h"
#include "effects/ZanEffectLists.h"
#include "game/MainGame.h"
#include "game/scene/SceneFileInternal.h"
#include "graphics/ZanSurfaceEngine.h"
#include "platform/Paths.h"

namespace {

// The sections in the order their entries are appended, with the kind each gives.
struct TSection {
  const char* Name;
  uint8_t Kind;
};
constexpr std::array<TSection, 6> Sections = {
    {{"Pictures", 0}, {"Items", 1}, {"Zones", 2}, {"Perehods", 3}, {"Hints", 5}, {"Sounds", 6}}};

}  // namespace

void scene_file::ClearEntryArrays(TLevelItem& entry) {
  entry.StarEffects.clear();
  entry.Scripts.clear();
  entry.StarPoints.clear();
  entry.Poligon1.clear();
  entry.Poligon2.clear();
  entry.PictureCorners.clear();
  entry.GroupParts.clear();
}

void TGame::LoadSceneLevel(int32_t index, const std::string& fileName, const std::string& folder) {
  try {
    // An index outside Scenes throws, so the guard logs it instead of the code indexing past the
    // vector.
    if (index < 0 || static_cast<size_t>(index) >= Scenes.size()) throw std::out_of_range("no scene slot");
    TZanParser parser;
    if (!ParseDiskOrPacked(parser, folder + fileName, fileName, Services.FileFolder)) {
      LogEngine().AddError("TGame.LoadSceneLevel (" + fileName + ")  File not found in FileFolder");
      return;
    }
    // The file name is recorded as soon as the file parses, even when the document then has no
    // root tag.
    Scenes[static_cast<size_t>(index)].FileName = fileName;
    const TZanXMLTag* root = parser.GetTag(0);
    if (root == nullptr) return;
    TSceneFileReader(*this, index, fileName).ReadScene(*root);
  } catch (const std::exception& error) {
    LogEngine().AddError("TGame.LoadSceneLevel(" + fileName + " " + folder + ") - " + error.what());
  }
}

TGame& scene_file::WithEngines(TGame& game) {
  const TGameServices& s = game.Services;
  if (game.Shell == nullptr || s.SurfaceEngine == nullptr || s.EffectLists == nullptr || s.FileFolder == nullptr)
    throw std::logic_error("the game's engines are not set");
  return game;
}

// FGame is the first member initialized, so WithEngines throws before the later initializers
// dereference the service pointers and the shell. FFileName refers to the caller's string, so the
// reader must not outlive it.
TSceneFileReader::TSceneFileReader(TGame& game, int32_t index, const std::string& fileName)
    : FGame(scene_file::WithEngines(game)),
      FScene(game.Scenes[static_cast<size_t>(index)]),
      FIndex(index),
      FFileName(fileName),
      FSurfaces(*game.Services.SurfaceEngine),
      FEffects(*game.Services.EffectLists),
      FPacked(*game.Services.FileFolder),
      FNow(game.Shell->FrameTime()) {}

void TSceneFileReader::ReadScene(const TZanXMLTag& root) {
  scene_file::ReadText(root, "ID", FScene.ID);
  scene_file::ReadText(root, "Back", FScene.Back);
  LoadPicture(FScene.Back);
  // The ID is read first because the list names depend on it. Each of the five lists is deleted if
  // present and then recreated, so reloading a scene starts from empty lists.
  FScene.Effects.clear();
  for (const char* prefix : scene_file::ListPrefixes) {
    const std::string list = prefix + FScene.ID;
    if (FEffects.GetEffectListIndexByName(list) >= 0) FEffects.DeleteEffectList(list);
    FEffects.AddEffectList(list);
  }
  // Entries are read before the after-win attributes because ShowAfterHOItems looks the entries
  // up.
  ReadSceneEffects(root);
  ReadEntries(root);
  ReadAfterWin(root);
}

void TSceneFileReader::ReadSceneEffects(const TZanXMLTag& root) {
  const TZanXMLTag* effects = root.GetTagByName("Effects");
  if (effects == nullptr) return;
  FScene.Effects.resize(static_cast<size_t>(effects->TagCount()));
  for (size_t i = 0; i < FScene.Effects.size(); ++i) {
    const TZanXMLTag& tag = *effects->Tags()[i];
    TSceneEffect& effect = FScene.Effects[i];
    // The file name is read outside the try so that a value error can be reported with it,
    // prefixed by the 1-based effect number.
    scene_file::ReadText(tag, "FileName", effect.FileName);
    try {
      scene_file::ReadPoint(tag, "Pos", effect.Pos);
      scene_file::ReadInteger(tag, "Time", effect.Time);
      scene_file::ReadByte(tag, "ListNumber", effect.ListNumber);
    } catch (const ESceneValueError& error) {
      throw ESceneValueError("effect " + IntToStr(static_cast<int64_t>(i + 1)) + " " + effect.FileName + ": " +
                             error.what());
    }
    LoadEffectTemplate(effect.FileName);
    // Each effect starts Time ticks after the reader's frame tick and goes to the list its
    // ListNumber names; for example, ListNumber 2 gives Game2_ followed by the scene ID.
    FEffects.AddEffectToList(effect.FileName, ListName(effect.ListNumber), effect.FileName,
                             FNow + static_cast<uint32_t>(effect.Time), effect.Pos.X, effect.Pos.Y);
  }
}

void TSceneFileReader::ReadEntries(const TZanXMLTag& root) {
  for (TLevelItem& old : FScene.Items) scene_file::ClearEntryArrays(old);
  FScene.Items.clear();
  size_t total = 0;
  for (const TSection& section : Sections) {
    if (const TZanXMLTag* tag = root.GetTagByName(section.Name)) total += tag->Tags().size();
  }
  // Room for every section's children is reserved up front, so emplace_back never reallocates
  // during the load and earlier entries keep their addresses.
  FScene.Items.reserve(total);
  for (const TSection& section : Sections) {
    const TZanXMLTag* tag = root.GetTagByName(section.Name);
    if (tag == nullptr) continue;
    for (size_t n = 0; n < tag->Tags().size(); ++n) {
      // The indices are set at once, so an entry the load stops in still names its place.
      TLevelItem& e = FScene.Items.emplace_back();
      e.Kind = section.Kind;
      e.SceneIndex = FIndex;
      // EntryIndex counts across sections: with three Pictures and two Items, the first Item gets
      // 3.
      e.EntryIndex = static_cast<int32_t>(FScene.Items.size() - 1);
      try {
        ReadEntry(*tag->Tags()[n], e);
      } catch (const ESceneValueError& error) {
        // An entry stopped before its ItemsID is read is named by its place in its section.
        const std::string entry =
            !e.ItemsID.empty() ? e.ItemsID : std::string(section.Name) + " #" + IntToStr(static_cast<int64_t>(n + 1));
        throw ESceneValueError("entry " + entry + ": " + error.what());
      }
    }
  }
}

void TSceneFileReader::ReadAfterWin(const TZanXMLTag& root) {
  std::string value;
  if (scene_file::ReadText(root, "ShowAfterHOCaptionID", value)) {
    ReadTextReference(value, FScene.ShowAfterHOCaptionID, FScene.AfterHOCaption, TResStringUse::SceneCaption, "");
  }
  if (scene_file::ReadText(root, "ShowAfterHOCaption", value)) {
    LogEngine().AddError("Caption ShowAfterHOCaption " + value + " error");
  }
  // StayAfterWin is reset first, so reloading a file that lacks the attribute does not keep the
  // earlier value.
  FScene.StayAfterWin = 0;
  scene_file::ReadBoolean(root, "StayAfterWin", FScene.StayAfterWin);
  if (scene_file::ReadText(root, "ShowAfterHOItems", value)) ReadShowAfterHOItems(value);
}

// The pieces are looked up among this scene's own entries: another scene with the same ID
// would give indices that do not fit this one.
void TSceneFileReader::ReadShowAfterHOItems(const std::string& text) {
  if (text.empty()) return;
  size_t start = 0;
  // Pieces are split at each semicolon and looked up one by one, and names that are not found are
  // skipped. For A;B; the pieces are A and B; the loop stops when start reaches the end, so the
  // trailing separator adds no empty lookup.
  while (start < text.size()) {
    size_t end = text.find(';', start);
    if (end == std::string::npos) end = text.size();
    TLevelItem* item = nullptr;
    const int32_t found = FGame.GetItemInScene(FIndex, text.substr(start, end - start), item, 0);
    if (found >= 0) FScene.ShowAfterHOItems.push_back(found);
    start = end + 1;
  }
}

void TSceneFileReader::LoadPicture(const std::string& name) { FGame.Shell->LoadSurfFromFileOrFileFolder(name, ""); }

TPoint TSceneFileReader::LoadPictureSize(const std::string& name) {
  LoadPicture(name);
  TPoint size;
  if (!name.empty()) FSurfaces.GetSurfaceSize(name, size);
  return size;
}

// Effect templates always come from the packed data file, even when the scene file came from
// the development folder.
void TSceneFileReader::LoadEffectTemplate(const std::string& name) {
  // A template that is already loaded is kept, so entries sharing one effect load it only once.
  if (FEffects.GetEffectIndexByName(name) >= 0) return;
  FEffects.LoadEffectFromFileFolder(name, name, FPacked);
  FEffects.CreateSurfacesForEffectFromFileFolder(name, FPacked);
}

std::string TSceneFileReader::ListName(uint8_t number) const {
  return "Game" + IntToStr(number) + "_" + FScene.ID;
}
