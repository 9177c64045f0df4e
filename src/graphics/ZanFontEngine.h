// The font engine: keeps the bitmap fonts as named objects, loads their XML descriptions from
// loose files or the packed data file, and measures and wraps text. It owns its fonts; the
// drawing interface is shared with the surface engine that implements it.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/ZanBaseClasses.h"
#include "graphics/ZanGraphicInterface.h"

class TFileFolder;
class TMemoryStream;
class TZanXMLTag;

// A font description that cannot be applied: an unknown attribute, a value that does not
// convert, Metrics that do not parse.
class EZanFontError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// One glyph to draw: source rectangle inclusive of Right and Bottom, destination X, Y.
struct TCharRect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;
  int32_t X = 0;
  int32_t Y = 0;
  TColor TintColour = 0;
  uint8_t TintAmount = 0;
  uint8_t Alpha = 0;
};
using TCharsRects = std::vector<TCharRect>;

class TZanFontEngine : public TZanEngine {
public:
  static constexpr size_t InitialCharRects = 3000;

  TZanFontEngine();

  // Adds the font only once every attribute is applied and it has glyphs; otherwise nothing
  // is added. Raises EZanFontError for an unknown attribute or a value that does not convert.
  void AddFontByTag(const TZanXMLTag& tag);
  // Only a first tag named "ZanFont" is taken; any other, or none, raises EZanFontError ("not a
  // font description: ..."). File errors pass to the caller.
  void LoadFromFile(const std::string& fileName);
  // The first tag is taken whatever its name; a document of no tag raises EZanFontError.
  // Errors pass to the caller.
  void LoadFromStream(TMemoryStream& stream);
  // Logs and catches every error.
  void LoadFromFileFolder(const std::string& fileName, TFileFolder& folder);
  // names: a CR/LF list of file names without ".xml".
  void LoadFontsFromFiles(const std::string& names);
  void LoadFontsFromFileFolder(const std::string& names, TFileFolder& folder);
  // The fonts' pictures in list order, empty ones skipped, joined with CR LF.
  void GetPictureList(std::string& list) const;
  // Text broken at blanks (and inside words wider than maxWidth) into CR LF separated lines.
  std::u16string WrapText(const std::string& fontName, int32_t maxWidth, const std::u16string& text) const;

  std::shared_ptr<IZanGraphic> Graphic;
  // Work table of TZanFont::DrawText, shared by every font; grows for longer texts.
  TCharsRects CharRects;
  // The rectangles and points handed to DrawChars, kept to spare a frame's allocations.
  TRects DrawRects;
  TPoints DrawPoints;
};
