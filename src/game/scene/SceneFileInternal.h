// The scene file's reader, shared by the files of TGame::LoadSceneLevel: the value texts of
// the attributes and the steps that fill one scene from its parsed document.
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/Geometry.h"
#include "core/SFunctions.h"
#include "game/MainGameInternal.h"
#include "game/scene/SceneModelRecords.h"

class TGame;
class TZanEffectLists;
class TFileFolder;
class TZanSurfaceEngine;
class TZanParser;
class TZanXMLTag;

// An integer or boolean text that does not parse: it stops the load where it is read.
class ESceneValueError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

namespace scene_file {

// A scene's five effect lists, each named by its prefix and the scene's ID.
inline constexpr std::array<const char*, 5> ListPrefixes = {"Game0_", "Game1_", "Game15_", "Game2_", "Game3_"};

// A sparkle count above this is a damaged file: outlines on the screen give under 300, and
// every sparkle costs up to a thousand random draws.
inline constexpr int32_t MaxSparkles = 1000;

// Positions come from files, so sums of them wrap to 32 bits instead of overflowing into
// undefined behaviour.
inline int32_t WrapAdd(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
inline TPoint WrapAdd(TPoint a, TPoint b) { return {WrapAdd(a.X, b.X), WrapAdd(a.Y, b.Y)}; }

int32_t IntegerValue(std::string_view text);  // throws ESceneValueError
bool BooleanValue(std::string_view text);     // throws ESceneValueError
// The code of an action name, compared exactly; 0 for a name that is not an action.
uint8_t ActionCode(std::string_view name);


// The game, once its shell, surface engine, effect lists and packed data file are all set;
// throws std::logic_error otherwise, for the caller's guard to log.
TGame& WithEngines(TGame& game);
// Empties the entry's arrays that hold sparkles, scripts, outlines and group members.
void ClearEntryArrays(TLevelItem& entry);
// Frees a loaded template and its texture surfaces; nothing for an empty or unknown name.
void DeleteEffectTemplate(TZanEffectLists& effects, const std::string& name);

bool ReadText(const TZanXMLTag& tag, std::string_view name, std::string& field);
bool ReadInteger(const TZanXMLTag& tag, std::string_view name, int32_t& field);
bool ReadByte(const TZanXMLTag& tag, std::string_view name, uint8_t& field);  // low 8 bits
bool ReadBoolean(const TZanXMLTag& tag, std::string_view name, uint8_t& field);  // 1 or 0
// Points, outlines and rectangles are places on the screen, and so are the integers
// ReadCoordinate reads (places and sizes): one out of reach (CoordinateInReach) throws, and
// the field keeps what it held.
bool ReadPoint(const TZanXMLTag& tag, std::string_view name, TPoint& field);
bool ReadPoints(const TZanXMLTag& tag, std::string_view name, TPoints& field);
bool ReadRect(const TZanXMLTag& tag, std::string_view name, TRect& field);
bool ReadCoordinate(const TZanXMLTag& tag, std::string_view name, int32_t& field);
bool ReadIntegers(const TZanXMLTag& tag, std::string_view name, TIntegers& field);

}  // namespace scene_file

// Where a text reference is read; each use has its own error lines.
enum class TResStringUse { EntryCaption, EntryHint, ActionCaption, SceneCaption };

// Fills Scenes[index] of a game from the document of fileName. The game's engines and shell
// must be set; failures throw to LoadSceneLevel's guard, leaving what was filled.
class TSceneFileReader {
public:
  TSceneFileReader(TGame& game, int32_t index, const std::string& fileName);
  TSceneFileReader(const TSceneFileReader&) = delete;
  TSceneFileReader& operator=(const TSceneFileReader&) = delete;

  // The steps from the scene tag on: ID and background, effect lists, scene effects, entries
  // and the after-win attributes.
  void ReadScene(const TZanXMLTag& root);

private:
  void ReadSceneEffects(const TZanXMLTag& root);
  void ReadEntries(const TZanXMLTag& root);
  void ReadAfterWin(const TZanXMLTag& root);
  void ReadShowAfterHOItems(const std::string& text);

  // SceneFileEntries.cpp
  void ReadEntry(const TZanXMLTag& tag, TLevelItem& e);
  void ReadEntryPicturesAndHint(const TZanXMLTag& tag, TLevelItem& e);
  void ReadEntryTexts(const TZanXMLTag& tag, TLevelItem& e);
  void ReadAction(const TZanXMLTag& tag, const TLevelItem& e, TScriptAction& a);
  void MakeSparkles(TLevelItem& e);
  void MakeAreaSparkles(TLevelItem& e);
  int32_t SparkleCount(int32_t wanted, const TLevelItem& e) const;
  void ReadTextReference(const std::string& value, TResStringRef& ref, std::u16string& text,
                         TResStringUse use, const std::string& picture) const;

  void LoadPicture(const std::string& name);
  TPoint LoadPictureSize(const std::string& name);  // 0, 0 for no name or a missing picture
  void LoadEffectTemplate(const std::string& name);
  std::string ListName(uint8_t number) const;

  TGame& FGame;
  TScene& FScene;
  int32_t FIndex = 0;
  const std::string& FFileName;
  TZanSurfaceEngine& FSurfaces;
  TZanEffectLists& FEffects;
  TFileFolder& FPacked;
  plat::Tick FNow;  // the frame tick the scene's effects start from
};
