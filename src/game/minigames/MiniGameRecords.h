// The mini-games' records: hidden-object layers, piece sets and silhouettes, the card puzzle,
// the tattoo tiles and glyphs, lanterns, ropes, drum reels, fire monitors, word pieces and
// fresco strips, and TLevel, which holds the episode's tables. Plain values owned by TGame.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Geometry.h"
#include "core/SFunctions.h"
#include "platform/Tick.h"

// One piece of the card puzzle; index n in TMiniGame.Cards, even pieces are first halves.
struct TMiniGameCard {
  std::string Surface;  // "p" + n
  std::string Picture;
  int32_t Width = 0;
  int32_t Height = 0;
  int32_t HomeX = 0;  // relative to the field
  int32_t HomeY = 0;
  int32_t X = 0;
  int32_t Y = 0;
  int32_t FromX = 0;
  int32_t FromY = 0;
  int32_t ToX = 0;
  int32_t ToY = 0;
  plat::Tick FlightStart;  // while Flying
  plat::Tick FlightEnd;
  bool Flying = false;
  TIntegers Partners;
  TIntegers Joined;
  bool Movable = false;
  plat::DueTick HideAt;  // the card goes once it has passed
};

// The card puzzle.
struct TMiniGame {
  std::string FieldPicture;
  int32_t FieldWidth = 0;
  int32_t FieldHeight = 0;
  int32_t FieldX = 0;
  int32_t FieldY = 0;
  int32_t CellWidth = 0;
  int32_t CellHeight = 0;
  TIntegers Order;  // drawing order, bottom first
  std::vector<TMiniGameCard> Cards;
};

// One of the two masks that cut the cards into halves.
struct TCardMask {
  std::string Name;  // "Mask3_1.png" cuts first halves, "Mask3_2.png" second halves
  int32_t Width = 0;
  int32_t Height = 0;
};

// One digit picture of the picture code lock; index = the digit.
struct TPictureDigit {
  std::string Name;  // "Pict" + digit + ".png"
  int32_t Width = 0;
  int32_t Height = 0;
};

// A star effect put on a hidden-object layer.
struct THOSparkle {
  std::string Name;
  int32_t X = 0;
  int32_t Y = 0;
};

// One searchable layer of a layered-picture screen.
struct TMiniGamePict {
  std::string FileName;  // also its surface's name
  std::string FlyPicture;
  int32_t PictureWidth = 0;
  int32_t PictureHeight = 0;
  int32_t FlyWidth = 0;
  int32_t FlyHeight = 0;
  int32_t Width = 0;
  int32_t Height = 0;
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t TargetX = 0;
  int32_t TargetY = 0;
  int32_t ExtraX = 0;
  int32_t ExtraY = 0;
  bool Visible = false;  // drawn and still to find
  bool Findable = false;  // its goal is open
  int32_t GoalSlot = 0;
  int32_t SetKind = 0;
  int32_t Group = 0;
  std::u16string Caption;
  std::u16string OriginalName;
  bool ClickOnAlpha = false;
  int32_t SceneIndex = 0;
  TIntegers WireValues;
  plat::DueTick CrossOutStart;  // the strike-through grows from it (a wire: its pull ends at it)
  int32_t GoalTextWidth = 0;
  std::vector<THOSparkle> Sparkles;
  bool Flying = false;
  int32_t FromX = 0;
  int32_t FromY = 0;
  int32_t ToX = 0;
  int32_t ToY = 0;
  plat::DueTick FlightStart;  // set once the layer is found
  plat::Tick FlightEnd;
  plat::DueTick ShowFrom;  // drawn from this tick on
};

// A grouped layer's goal label waiting to be recounted: a due tick and the layer's index in
// TLevel.HOPictures.
struct THOGoalUpdate {
  plat::Tick Due;
  int32_t Layer = 0;
};

// One piece of a hidden-object piece set.
struct THOPiece {
  std::string FileName;
  int32_t Width = 0;
  int32_t Height = 0;
  std::string PanelPicture;
  int32_t PanelWidth = 0;
  int32_t PanelHeight = 0;
  int32_t X = 0;
  int32_t Y = 0;
  int32_t PanelX = 0;
  int32_t PanelY = 0;
  bool ToFind = false;
  bool ClickOnAlpha = false;
  plat::DueTick StampAt;  // the found piece is stamped onto its panel once it has passed
};

// One piece set of a hidden-object pieces screen.
struct TMiniGamePictPie {
  std::string PanelPicture;  // the set's private copy: PicturePanel + "_"
  int32_t PanelWidth = 0;
  int32_t PanelHeight = 0;
  int32_t PanelOriginX = 0;
  int32_t PanelOriginY = 0;
  int32_t PanelPosX = 0;
  int32_t PanelPosY = 0;
  int32_t SceneIndex = 0;
  bool Done = false;
  std::vector<THOPiece> Pieces;
};

// One silhouette piece of a hidden-object scene.
struct TMiniGameKontur {
  std::string FileName;
  std::string FramePicture;  // "F" + FileName
  std::string BackPicture;  // "F0" + FileName
  std::string EffectName;  // "E" + FileName
  std::string BackEffectName;  // "E0" + FileName
  int32_t Width = 0;
  int32_t Height = 0;
  int32_t FrameWidth = 0;
  int32_t FrameHeight = 0;
  bool Placed = false;
  bool Shown = false;
  int32_t SceneIndex = 0;
  int32_t X = 0;
  int32_t Y = 0;
  int32_t HomeX = 0;
  int32_t HomeY = 0;
  int32_t CentreX = 0;  // relative to the piece's top-left corner
  int32_t CentreY = 0;
};

// One letter tile of the tattoo scroll.
struct TWordPic {
  int32_t PosX = 0;
  int32_t PosY = 0;
  int32_t SlotX = 0;
  int32_t SlotY = 0;
  int32_t ReturnX = 0;
  int32_t ReturnY = 0;
  int32_t HomeX = 0;
  int32_t HomeY = 0;
  std::u16string Letter;  // a blank for the gap between two words of one tattoo
  int32_t Word = 0;
  bool Found = false;
  bool Placed = false;
  bool Hint = false;
};

// One lantern of the lanterns puzzle; X, Y are its centre.
struct TLantern {
  int32_t X = 0;
  int32_t Y = 0;
  int32_t SavedX = 0;
  int32_t SavedY = 0;
  std::string Picture;
  std::string Light;
  int32_t Width = 0;
  int32_t Height = 0;
  int32_t LightWidth = 0;
  int32_t LightHeight = 0;
  int32_t LightOffsetX = 0;
  int32_t LightOffsetY = 0;
};

// One rope of the rope puzzle: a cubic Bezier curve between two cannons.
struct tNode {
  TPoints Points;  // end A, handle A, handle B, end B
  TIntegers AnglesA;  // degrees
  TIntegers AnglesB;
  int32_t IndexA = 0;
  int32_t IndexB = 0;
  int32_t DirA = 0;
  int32_t DirB = 0;
  plat::Tick MoveStartA;  // of the running turns
  plat::Tick MoveEndA;
  plat::Tick MoveStartB;
  plat::Tick MoveEndB;
  int32_t AngleA = 0;
  int32_t AngleB = 0;
  int32_t PrevAngleA = 0;
  int32_t PrevAngleB = 0;
  uint8_t MovingA = 0;
  uint8_t MovingB = 0;
  int32_t Samples = 0;
};

using tNodes = std::vector<tNode>;

// One word piece of the printer puzzle; X, Y and HomeX, HomeY are top-left corners on the screen.
struct TPhrasePiece {
  std::string FileName;  // also its surface's name
  int32_t Width = 0;
  int32_t Height = 0;
  int32_t X = 0;
  int32_t Y = 0;
  int32_t HomeX = 0;
  int32_t HomeY = 0;
  bool Placed = false;  // in its place for good
};

// One symbol of a reel of the code drum; the picture is also its surface's name.
struct TDrumSymbol {
  std::string Picture;
  int32_t Width = 0;
  int32_t Height = 0;
};

// One reel of the code drum: its seven symbols in turning order and the one shown.
struct TDrumReel {
  std::array<TDrumSymbol, 7> Symbols;
  uint8_t Index = 0;
};

// One monitor of the fire puzzle. Cells are grid cells, column and row 1..5; Bounds is the
// monitor's picture on the screen, SourceRect its part of "SurfFire".
struct TFireCell {
  TPoint Cell;  // where it stands now
  TPoint HomeCell;  // whose part of the fire it shows
  TPoint SourcePos;
  TRect Bounds;
  TRect SourceRect;
  TRect VacatedRect;  // the frame area left when its last slide started
  bool Placed = false;  // stood home once; stays until the next deal
  plat::Tick MoveStart;
  plat::Tick MoveEnd;
  TPoint MoveFrom;  // top-left corners at the start and the end of the slide
  TPoint MoveTo;
  bool Moving = false;
};

// One vertical strip of a fresco picture.
struct TFreskaStrip {
  std::string Name;  // the strip's own surface
  double X = 0;
  double Offset = 0;  // pixels
  double LastTime = 0;  // tick
  double Speed = 0;
  double Direction = 0;  // -1 up, +1 down
  int32_t Width = 0;
  int32_t Height = 0;
};

// One piece of the grid picture puzzle: a whole cell's picture, or its frame or centre half.
struct TPuzzle2Piece {
  std::string Name;  // its surface; "" for the unused last entry
  int32_t Width = 0;  // set for whole pieces
  int32_t Height = 0;
  int32_t Group = 0;  // index of the whole piece it belongs to
  uint8_t Kind = 0;  // 0 whole, 1 frame, 2 centre
};

// One cell of the grid picture puzzle.
struct TGridPie {
  int32_t Piece = 0;  // index in TPuzzle2.Pieces
  uint8_t Sliding = 0;
  int32_t FromCol = 0;
  int32_t FromRow = 0;
  plat::Tick SlideStart;  // while Sliding
  plat::Tick SlideEnd;
  std::string SlidePicture;  // drawn at the sliding or nudging position
  uint8_t Joining = 0;  // the slide brings the other half of the cell's piece
  plat::Tick FadeStart;
  plat::DueTick FadeEnd;  // the cell fades in until then; unset once it never faded
  uint8_t Bumping = 0;
  int32_t BumpCol = 0;
  int32_t BumpRow = 0;
  plat::Tick BumpStart;  // while Bumping
  plat::Tick BumpEnd;
};

// The grid picture puzzle; Variant 0 is the puzzle of s2_7, 1 that of s0_2_3, 2 that of s4_7_3_1.
// With n = Cols x Rows, Pieces holds the n whole pieces, then frame and centre of the first
// n - 1, then a second entry of the last whole piece and an empty one (3n in all).
struct TPuzzle2 {
  int32_t Variant = 0;
  std::string Picture;  // surface of the whole picture
  int32_t PictureWidth = 0;
  int32_t PictureHeight = 0;
  int32_t OriginX = 0;  // the cut grid's corner inside the picture
  int32_t OriginY = 0;
  int32_t CellWidth = 0;
  int32_t CellHeight = 0;
  int32_t Cols = 0;
  int32_t Rows = 0;
  int32_t SelCol = -1;  // the selected cell, -1 none
  int32_t SelRow = -1;
  std::vector<TPuzzle2Piece> Pieces;
  std::vector<std::vector<TGridPie>> Grid;  // [column][row]
  int32_t NextReserve = 0;  // the next half that fills a cell a join emptied
};

// The episode's hidden-object tables and the tattoo scroll.
struct TLevel {
  std::vector<TMiniGamePict> HOPictures;
  std::vector<TMiniGamePictPie> HOPieSets;
  std::vector<TWordPic> WordPics;  // earlier episodes' words first, then the current word
  std::u16string ScrollWord;
  std::vector<std::u16string> SlotLetters;  // one per tile
};

// One plate of the rotating-plates puzzle.
struct TPuzzle3Plate {
  std::string Picture;  // file and surface name
  std::string PiecePicture;  // overlay drawn over the plate, not turned
  std::string RotatedName;  // "R" + Picture: the plate turned by Step
  int32_t Width = 0;
  int32_t Height = 0;
  int32_t RotatedWidth = 0;  // the plate's diagonal, so every turn fits
  int32_t RotatedHeight = 0;
  int32_t X = 0;
  int32_t Y = 0;
  int32_t PieceX = 0;
  int32_t PieceY = 0;
  int32_t RotatedX = 0;
  int32_t RotatedY = 0;
  int32_t Step = 0;  // turn in steps of 15 degrees, 0 .. 23
};

// One bell of the bells puzzle; X, Y its top-left corner.
struct TBell {
  std::string Picture;
  int32_t Width = 0;
  int32_t Height = 0;
  int32_t X = 0;
  int32_t Y = 0;
  int32_t HomeX = 0;
  int32_t HomeY = 0;
  int32_t HangDX = 0;  // hanging point from the middle of the top edge
  int32_t HangDY = 0;
  bool Fixed = false;
  int32_t Hook = -1;  // hook index, -1 none
};

// A tattoo word and the effect that flies its tattoo off the scroll.
struct TTattooWord {
  std::u16string Text;
  std::string Effect;
};

// Where a letter is drawn inside its tile so that it sits centred.
struct TLetterGlyph {
  std::u16string Letter;
  int32_t OffsetX = 0;
  int32_t OffsetY = 0;
};

// One cut-out of the mannequin magazine; X, Y, HomeX, HomeY, FromX .. ToY are top-left corners on
// the screen.
struct TMagazinePiece {
  std::string FileName;  // also its surface's name
  int32_t Width = 0;
  int32_t Height = 0;
  int32_t X = 0;
  int32_t Y = 0;
  int32_t HomeX = 0;
  int32_t HomeY = 0;
  int32_t FromX = 0;
  int32_t FromY = 0;
  int32_t ToX = 0;
  int32_t ToY = 0;
  bool Moving = false;
  plat::Tick MoveStart;
  plat::Tick MoveEnd;
  uint8_t Slot = 0;  // the slot it fits, 0 .. 2; any other value fits none
};

// One letter cell of the safe's door.
struct TSafeCell {
  std::string Name;  // the cell's own copy of the cell picture: picture + "_" + column + "_" + row
  bool Lit = false;
  int32_t TextX = 0;  // the letter's offset from the cell's corner
  int32_t TextY = 0;
  std::u16string Letter;
};

// One sky object of a flight stage. Sizes are of the full picture and of its half and quarter
// copies (div 2 and div 4).
struct TFlyBall {
  std::string Name;
  std::string HalfPicture;     // Name + "_small"
  std::string QuarterPicture;  // Name + "_small_4"
  int32_t X = 0;  // world units
  int32_t Y = 0;
  int32_t Z = 0;  // height factor in the view
  int32_t Width = 0;
  int32_t Height = 0;
  int32_t HalfWidth = 0;
  int32_t HalfHeight = 0;
  int32_t QuarterWidth = 0;
  int32_t QuarterHeight = 0;
};
using TFlyBalls = std::vector<TFlyBall>;

// One note of the notebook. X, Y the top-left of its picture on the page; Line, Point its query
// sign, both from 1 (0 when the file names no point: no sign is drawn).
struct TNote {
  std::u16string Caption;
  std::string Picture;
  int32_t Width = 0;
  int32_t Height = 0;
  int32_t X = 0;
  int32_t Y = 0;
  int32_t Line = 0;
  int32_t Point = 0;
  bool Placed = false;
  int32_t LabelWidth = 0;
  int32_t LabelHeight = 0;
  int32_t LabelX = 0;  // the label's top-left, following the pointer while dragged
  int32_t LabelY = 0;
  int32_t HomeX = 0;
  int32_t HomeY = 0;
  int32_t ListLabel = -1;  // widget indices
  int32_t DragLabel = -1;
  plat::Tick GrabbedAt;
  plat::DueTick ReturnedAt;  // unset while no fade runs
};
using TNotes = std::vector<TNote>;
