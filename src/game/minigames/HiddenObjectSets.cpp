// The picture sets of the hidden-object screens: the layer files ("HO": searchable layers and
// silhouette pieces) and the piece-set files ("HOPie"), appended to the episode's tables.
#include <exception>
#include <stdexcept>
#include <string>

#include "core/Numbers.h"
#include "core/SFunctions.h"
#include "core/TextConv.h"
#include "core/TextUtils.h"
#include "core/ZanLogEngine.h"
#include "core/ZanParser.h"
#include "game/MainGame.h"
#include "game/MainGameInternal.h"
#include "game/scene/SceneFileInternal.h"
#include "graphics/ZanSurfaceEngine.h"
#include "platform/Paths.h"

namespace {

// The sets of a picture-set file: the first "Layers" of the document's first tag.
const TZanXMLTag& LayersOf(const TZanParser& parser) {
  // Takes the document's first tag and its first "Layers" child; a missing root or a missing
  // "Layers" throws, and the loader's catch logs that and ends the load.
  const TZanXMLTag* root = parser.GetTag(0);
  const TZanXMLTag* layers = root != nullptr ? root->GetTagByName("Layers") : nullptr;
  if (layers == nullptr) throw std::runtime_error("no Layers tag");
  return *layers;
}

// Only tags named "LayerSet" count as sets; both loaders skip any other child of "Layers".
bool IsSet(const TZanXMLTag& tag) { return tag.Name() == "LayerSet"; }

std::string TextOf(const TZanXMLTag& tag, std::string_view name) {
  std::string value;
  scene_file::ReadText(tag, name, value);
  return value;
}

// A place the file gives, kept as it was when the file gives none; one out of reach throws,
// which ends the file's read.
void ReadPlace(const TZanXMLTag& tag, std::string_view name, int32_t& x, int32_t& y) {
  // The point starts from the current x and y, so both stay unchanged unless ReadPoint reports a
  // place, and then both are written together.
  TPoint place{x, y};
  if (scene_file::ReadPoint(tag, name, place)) x = place.X, y = place.Y;
}

// Wraps the game's shell and surface engine for the loaders; the constructor checks both, so Load
// and DeleteIfPresent can use them unchecked.
class TPictureLoader {
public:
  explicit TPictureLoader(TGame& game) : FGame(game) {
    if (game.Shell == nullptr || game.Services.SurfaceEngine == nullptr)
      throw std::logic_error("no shell or surface engine");
  }

  // Loads the picture under surface (fileName when empty) unless that surface exists, and
  // gives its size; 0 x 0 when it could not be loaded.
  TPoint Load(const std::string& fileName, const std::string& surface = {}) {
    FGame.Shell->LoadSurfFromFileOrFileFolder(fileName, surface);
    TPoint size{};
    // The size is read under the same name the picture was loaded under: surface, or fileName when
    // surface is empty.
    const std::string& name = surface.empty() ? fileName : surface;
    if (FGame.Services.SurfaceEngine->GetSurfaceIndexByName(name) >= 0)
      FGame.Services.SurfaceEngine->GetSurfaceSize(name, size);
    return size;
  }

  void DeleteIfPresent(const std::string& surface) {
    // The index check stops DeleteSurface from being asked for a surface that is not there.
    if (FGame.Services.SurfaceEngine->GetSurfaceIndexByName(surface) >= 0)
      FGame.Services.SurfaceEngine->DeleteSurface(surface);
  }

private:
  TGame& FGame;
};

}  // namespace

void TGame::LoadMiniGamePictFromFile(const std::string& fileName, const std::string& folder, bool clear,
                                     int32_t sceneIndex) {
  try {
    TZanParser parser;
    // Without a folder the executable's directory is used; the name is appended to it directly.
    const std::string path = plat::ResolvePath((folder.empty() ? Services.ExeDir : folder) + fileName);
    if (plat::FileExists(path)) {
      parser.LoadFromFile(path);
    } else if (!ParsePackedFile(parser, fileName, Services.FileFolder)) {
      LogEngine().AddError("TGame.LoadMiniGamePictFromFile (" + fileName + ")  File not found in FileFolder");
      return;
    }
    // Clearing happens only once the file is found, so a missing file leaves the earlier sets in
    // place.
    if (clear) {
      for (TMiniGamePict& layer : Level.HOPictures) layer.Sparkles.clear();
      Level.HOPictures.clear();
      HOFindList.clear();
    }
    TPictureLoader pictures(*this);
    // The key for the translated words is the file name without its last four characters, e.g.
    // "room.xml" gives "room"; names shorter than four give an empty key.
    const std::string wordsKey = fileName.size() >= 4 ? fileName.substr(0, fileName.size() - 4) : std::string();
    for (const auto& set : LayersOf(parser).Tags()) {
      const TZanParserAttribute* setName = IsSet(*set) ? set->GetAttributeByName("Name") : nullptr;
      if (setName == nullptr) continue;
      // "Frames" sets fill the silhouette list, "Hidden" sets the searchable layers; sets with any
      // other name are ignored.
      if (SameText(setName->Value(), "Frames")) {
        for (const auto& child : set->Tags()) {
          // Appended before it is read: a bad value ends the load with the record half filled.
          TMiniGameKontur& piece = HOFindList.emplace_back();
          scene_file::ReadText(*child, "FileName", piece.FileName);
          piece.SceneIndex = sceneIndex;
          scene_file::ReadCoordinate(*child, "Left", piece.HomeX);
          scene_file::ReadCoordinate(*child, "Top", piece.HomeY);
        }
      } else if (SameText(setName->Value(), "Hidden")) {
        for (const auto& child : set->Tags()) {
          TMiniGamePict& layer = Level.HOPictures.emplace_back();
          layer.SceneIndex = sceneIndex;
          scene_file::ReadText(*child, "FileName", layer.FileName);
          layer.SetKind = 0;
          const TPoint size = pictures.Load(layer.FileName);
          layer.PictureWidth = size.X, layer.PictureHeight = size.Y;
          scene_file::ReadCoordinate(*child, "Left", layer.Left);
          scene_file::ReadCoordinate(*child, "Top", layer.Top);
          layer.Visible = true;
          scene_file::ReadCoordinate(*child, "Width", layer.Width);
          scene_file::ReadCoordinate(*child, "Height", layer.Height);
          // Without its own FlyPicture, a layer flies as its main picture.
          if (!scene_file::ReadText(*child, "FlyPicture", layer.FlyPicture)) layer.FlyPicture = layer.FileName;
          const TPoint flySize = pictures.Load(layer.FlyPicture);
          layer.FlyWidth = flySize.X, layer.FlyHeight = flySize.Y;
          scene_file::ReadInteger(*child, "Group", layer.Group);
          uint8_t onAlpha = 0;
          scene_file::ReadBoolean(*child, "ClickOnAlpha", onAlpha);
          layer.ClickOnAlpha = onAlpha != 0;
          layer.Findable = true;
          const std::string name = TextOf(*child, "Name");
          // OriginalName keeps the untranslated name, which LockLayers matches against the zone
          // scripts' names; only Caption may be translated.
          layer.OriginalName = layer.Caption = Cp1251ToUtf16(name);
          TZanXMLTag* entry = nullptr;
          std::u16string translation;
          FindLetterFromWordsLNG(wordsKey, "Hidden", name, entry, translation);
          // The caption is replaced only when an entry exists and its translation is not empty.
          if (entry != nullptr && !translation.empty()) layer.Caption = translation;
        }
      }
    }
  } catch (const std::exception&) {
    // Records appended before the failure stay in the tables.
    LogEngine().AddError("TGame.LoadMiniGamePictFromFile(" + fileName + ")");
  }
}

void TGame::LoadMiniGamePictPieFromFile(const std::string& fileName, bool clear, int32_t sceneIndex) {
  try {
    TZanParser parser;
    // Piece-set files are read only from the packed FileFolder, never as loose files.
    if (!ParsePackedFile(parser, fileName, Services.FileFolder)) {
      LogEngine().AddError("TGame.LoadMiniGamePictPieFromFile (" + fileName + ")  File not found in FileFolder");
      return;
    }
    if (clear) {
      for (TMiniGamePictPie& set : Level.HOPieSets) set.Pieces.clear();
      Level.HOPieSets.clear();
    }
    TPictureLoader pictures(*this);
    for (const auto& tag : LayersOf(parser).Tags()) {
      if (!IsSet(*tag)) continue;
      // Each LayerSet becomes one set, whatever its Name.
      TMiniGamePictPie& set = Level.HOPieSets.emplace_back();
      set.SceneIndex = sceneIndex;
      // A private copy of the empty panel: found pieces are painted into it.
      const std::string panel = TextOf(*tag, "PicturePanel");
      // The copy is named after the panel plus "_", e.g. "Panel.png" gives "Panel.png_"; it is
      // deleted first because Load skips a surface that exists, which would keep the pieces
      // painted into it earlier.
      set.PanelPicture = panel + "_";
      pictures.DeleteIfPresent(set.PanelPicture);
      const TPoint panelSize = pictures.Load(panel, set.PanelPicture);
      set.PanelWidth = panelSize.X, set.PanelHeight = panelSize.Y;
      ReadPlace(*tag, "PosPanel", set.PanelPosX, set.PanelPosY);
      // One piece per child tag, whatever its name, so piece i reads child i.
      set.Pieces.resize(tag->Tags().size());
      for (size_t i = 0; i < set.Pieces.size(); ++i) {
        const TZanXMLTag& child = *tag->Tags()[i];
        THOPiece& piece = set.Pieces[i];
        // A piece starts unfound with no stamp due; the overlay pass paints a piece into the panel
        // copy only once ToFind is false and StampAt falls due.
        piece.ToFind = true;
        piece.StampAt.Clear();
        scene_file::ReadText(child, "FileName", piece.FileName);
        const TPoint size = pictures.Load(piece.FileName);
        piece.Width = size.X, piece.Height = size.Y;
        scene_file::ReadText(child, "PicturePanel", piece.PanelPicture);
        const TPoint onPanel = pictures.Load(piece.PanelPicture);
        piece.PanelWidth = onPanel.X, piece.PanelHeight = onPanel.Y;
        ReadPlace(child, "Pos", piece.X, piece.Y);
        ReadPlace(child, "PosPanel", piece.PanelX, piece.PanelY);
        uint8_t onAlpha = 0;
        // ClickOnAlpha is changed only when the tag gives it; otherwise the piece keeps its
        // default.
        if (scene_file::ReadBoolean(child, "ClickOnAlpha", onAlpha)) piece.ClickOnAlpha = onAlpha != 0;
      }
    }
  } catch (const std::exception&) {
    // The log line repeats the call: clear is written as "-1" or "0", followed by the scene index.
    LogEngine().AddError("TGame.LoadMiniGamePictPieFromFile(" + fileName + ", " + (clear ? "-1" : "0") + ", " +
                         IntToStr(sceneIndex) + ")");
  }
}
