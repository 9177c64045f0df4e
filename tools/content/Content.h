// The game's own content, made by code: each kind adds its files to one ContentSet, which
// then becomes game.zxc and the files beside the program. Everything is deterministic: the
// same generator gives the same bytes on every run.
#pragma once

#include <string>
#include <vector>

#include "content/Canvas.h"
#include "pack/PackedFileWriter.h"

class ContentSet {
public:
  // A file inside game.zxc, named as the game asks for it.
  void Pack(const std::string& name, std::string bytes);
  // A file in the program's folder (a relative path with "/").
  void Beside(const std::string& name, std::string bytes);

  // Sorted by upper-cased name, so that loose and packed content list files in one order.
  std::vector<PackedEntry> PackedInOrder() const;
  const std::vector<PackedEntry>& BesideFiles() const { return FBeside; }

private:
  std::vector<PackedEntry> FPacked;
  std::vector<PackedEntry> FBeside;
};

// The kinds, one source file each. Fonts and pictures with text read the DejaVu faces in
// fontFolder.
void AddPictures(ContentSet& content, const std::string& fontFolder);
void AddCursors(ContentSet& content);
void AddFonts(ContentSet& content, const std::string& fontFolder);
void AddEffects(ContentSet& content, const std::string& fontFolder);
void AddSettings(ContentSet& content);
void AddEpisode(ContentSet& content);
void AddSounds(ContentSet& content);
void AddInterface(ContentSet& content);
void AddScenePictures(ContentSet& content);
void AddGameScreenPictures(ContentSet& content, const std::string& fontFolder);
void AddBoatGame(ContentSet& content);
void AddPlayEffects(ContentSet& content);
void AddStory(ContentSet& content, const std::string& fontFolder);
void AddChapterOne(ContentSet& content);

// A bitmap font: its name (also of its description and picture files) and the face it is
// rendered from.
struct GameFont {
  const char* Name;
  const char* Face;
  int PixelSize;
};
const std::vector<GameFont>& GameFonts();

// The nine effects the title screen runs, in the order it starts them.
std::vector<std::string> TitleEffectFiles();

// The sparkles over items and pictures to find, run in every scene.
std::vector<std::string> SparkleEffectFiles();
// What scene play runs in any scene: an item taken, a scene finished.
std::vector<std::string> ScenePlayEffectFiles();

// Effects of play: a thing set in its place, the hidden-object screen's (glasses, outlines, the
// dizzy pointer) and the hint's.
std::vector<std::string> PlayEffectFiles();
// The effects of the jetty's panel puzzle, its bridge and the far shore's mist; the gate's chain.
std::vector<std::string> JettyEffectFiles();

// The first chapter's own effects, loaded with its group.
std::vector<std::string> ChapterOneEffectFiles();

// The story scripts the generator writes, in the order they are played.
std::vector<std::string> StoryScriptNames();

// The rowboat's layer file, named by the jetty's transition into the boat, and the names of the
// things to find in it, in the file's order.
inline const std::string BoatLayerFile = "s0_2_1_HO.xml";
std::vector<std::string> BoatThingNames();
// The two pieces of the broken charm the boat's glasses game is about, laid in the boat's floor
// where the pieces belong.
void LayBrokenCharmInBoat(Canvas& floor);

// Places of the jetty that its pictures, entries and effects share: the middle of the stone
// panel, and the far end of the jetty where the way on opens.
inline constexpr PointF JettyPanelCentre{190, 470};
inline constexpr PointF JettyWayOn{445, 318};
inline constexpr int32_t JettyPanelWidth = 110;
inline constexpr int32_t JettyPanelHeight = 80;

// The courtyard's well, which its picture and its entry share: the middle of its stone rim; the
// well alone on a clear layer of the screen's size, as the courtyard shows it; and the outline
// a click on it answers inside.
inline constexpr PointF CourtyardWellCentre{600, 478};
Canvas CourtyardWell();
std::vector<PointF> CourtyardWellOutline();
// The courtyard's picture, a JPEG.
std::string Courtyard();

// A rule of the game keyed on an entry's ID that the prologue meets: while the entry Entry of
// scene Scene is visible, the effect Effect runs in the effect list List.
struct SceneRule {
  const char* Scene;
  const char* Entry;
  const char* Effect;
  const char* List;
};
const std::vector<SceneRule>& PrologueRules();
// The prologue's scene files, in the order the packed file lists them.
std::vector<std::string> PrologueSceneFiles();

// The box every story script lays its words out in. The plate behind them, "StoryPlate.png", is
// larger and centred on it, so the words keep a margin inside the plate.
inline constexpr int32_t StoryTextLeft = 124;
inline constexpr int32_t StoryTextTop = 440;
inline constexpr int32_t StoryTextWidth = 552;
inline constexpr int32_t StoryTextHeight = 120;

// The hidden-object goal panels lie on the screen's left edge with their picture shifted right
// by GoalPanelShift. The names to find stand in FindListColumns columns of up to four rows,
// FindListColumnWidth wide, FindListColumnPitch apart, the first FindListFirstColumn from the
// picture's left edge; the rows FindListRowPitch apart from FindListTop, the four of them inside
// the panel's 72 pixels.
inline constexpr int32_t GoalPanelShift = 130;
inline constexpr int32_t FindListTop = 4;
inline constexpr int32_t FindListRowPitch = 16;
inline constexpr int32_t FindListColumns = 4;
inline constexpr int32_t FindListFirstColumn = 20;
inline constexpr int32_t FindListColumnPitch = 128;
inline constexpr int32_t FindListColumnWidth = 124;

// The chapter's letter counters lie on one plate left of the scroll button the letters fly to:
// LettersPlateWidth by LettersPlateHeight from (LettersPlateLeft, LettersPlateTop), the found
// count in the LettersCountWidth at its left side, the needed count in those at its right and a
// slash drawn between them.
inline constexpr int32_t LettersPlateLeft = 652;
inline constexpr int32_t LettersPlateTop = 439;
inline constexpr int32_t LettersPlateWidth = 86;
inline constexpr int32_t LettersPlateHeight = 34;
inline constexpr int32_t LettersCountWidth = 36;

// An ID or a file name the game asks for, and what reads it. A name with a "." is a file.
struct ContentName {
  const char* Name;
  const char* Reader;
};
const std::vector<ContentName>& ContentTable();

// Every kind, in a fixed order.
ContentSet BuildGameContent(const std::string& fontFolder);
// Writes the files beside the program and game.zxc into folder (made when missing), each
// through a temporary file. Raises EPackError.
void WriteGameContent(const ContentSet& content, const std::string& folder);

// The folder of the DejaVu faces the build found.
std::string DefaultFontFolder();
