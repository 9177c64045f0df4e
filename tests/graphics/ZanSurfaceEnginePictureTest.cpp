/*
 * Checks that TZanSurfaceEngine builds surfaces from PNG and JPEG pictures, read either from loose
 * files or from entries of a packed file, and writes surfaces back to streams. Each test writes
 * its pictures into a temporary folder with the support writers and calls a loader with a surface
 * name. On success it compares the stored Pixels and Alpha planes. On failure it compares the
 * exact log line, the warning and error counts, and the surface list, which must be unchanged. The
 * dispatchers CreateSurfaceFromFile and CreateSurfaceFromFileFolder pick a format loader by
 * extension and refuse a name already in use, while the format loaders add a record for any name.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/FileFolder.h"
#include "core/MemoryStream.h"
#include "core/ZanLogEngine.h"
#include "graphics/ZanSurfaceEngine.h"
#include "platform/PngCodec.h"
#include "support/ForeignFiles.h"
#include "support/LogCapture.h"
#include "support/PackedFileDamage.h"
#include "support/PictureWriter.h"
#include "support/PlainProcessor.h"
#include "support/TempDir.h"

namespace {

// Fills width * height * 3 RGB bytes with a value that changes from byte to byte, so a swapped
// channel or row shows as a mismatch. The product is taken in int32_t before the size_t
// conversion, and each value keeps only its low byte: byte 3 gives 3 * 29 + 1 = 88.
std::vector<uint8_t> Gradient(int32_t width, int32_t height) {
  std::vector<uint8_t> rgb(size_t(width * height * 3));
  for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = uint8_t(i * 29 + i / 3);
  return rgb;
}

// Repeats one colour for every pixel. The JPEG tests use it because a single colour survives lossy
// coding closely enough for Near.
std::vector<uint8_t> Flat(int32_t width, int32_t height, uint8_t r, uint8_t g, uint8_t b) {
  std::vector<uint8_t> rgb;
  for (int32_t i = 0; i < width * height; ++i) rgb.insert(rgb.end(), {r, g, b});
  return rgb;
}

// Expands one alpha value per pixel into the three bytes per pixel that a surface's Alpha plane
// holds, so {7, 9} becomes {7, 7, 7, 9, 9, 9}.
TSurfacePlane Triples(const std::vector<uint8_t>& alpha) {
  TSurfacePlane plane;
  for (const uint8_t a : alpha) plane.insert(plane.end(), {a, a, a});
  return plane;
}

// Flips one bit inside the IDAT chunk and leaves the signature and chunk layout in place. The file
// still starts like a PNG, but the tests below expect its decoding to raise plat::PngError.
std::string BadCrc(std::string png) {
  png[PngChunkOffset(png, "IDAT") + 9] ^= 0x40;
  return png;
}

// Compares byte by byte, allowing each byte to differ by up to the tolerance, for pictures that
// went through lossy JPEG coding. A difference in size fails at once.
bool Near(const TSurfacePlane& a, const std::vector<uint8_t>& b, int tolerance) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::abs(int(a[i]) - int(b[i])) > tolerance) return false;
  return true;
}

// Writes the shared loose files: two 5 x 4 PNGs that differ only in an alpha channel, one PNG with
// an upper-case extension, the same JPEG under both ".jpg" and ".jpeg", a damaged PNG, and a text
// file and an empty file posing as JPEGs. "Missing.png" and "Missing.jpg" are never written.
struct Pictures {
  TempDir Dir;
  TZanSurfaceEngine Engine{PlainProcessor()};
  const std::vector<uint8_t> Rgb = Gradient(5, 4);
  // The 20 alpha values include 0, 1, 254 and 255, so both ends of the byte range must come
  // through the loader unchanged.
  const std::vector<uint8_t> Alpha =
      std::vector<uint8_t>{0, 1, 2, 3, 50, 60, 70, 80, 90, 100, 110, 120, 130, 140, 150, 160, 170, 180, 254, 255};
  Pictures() {
    Dir.WriteFile("Opaque.png", WriteRgbPng(5, 4, Rgb));
    Dir.WriteFile("Alpha.png", WriteRgbPng(5, 4, Rgb, Alpha));
    Dir.WriteFile("Caps.PNG", WriteRgbPng(5, 4, Rgb));
    Dir.WriteFile("Flat.jpg", WriteJpeg(8, 8, Flat(8, 8, 30, 160, 90)));
    Dir.WriteFile("Flat.jpeg", WriteJpeg(8, 8, Flat(8, 8, 30, 160, 90)));
    Dir.WriteFile("Damaged.png", BadCrc(WriteRgbPng(5, 4, Rgb)));
    Dir.WriteFile("Text.jpg", "not a picture");
    Dir.WriteFile("Empty.jpg", "");
  }
  std::string Path(const std::string& name) const { return Dir / name; }
  const TZanSurface* Find(const std::string& name) const { return Engine.FindSurface(name); }
};

}  // namespace

TEST(TZanSurfaceEngine, LoadsPngWithAndWithoutAlpha) {
  Pictures p;
  LogCapture log;
  ASSERT_TRUE(p.Engine.CreateSurfaceByPNGFromFile("O", p.Path("Opaque.png")));
  ASSERT_TRUE(p.Engine.CreateSurfaceByPNGFromFile("A", p.Path("Alpha.png")));
  const TZanSurface& opaque = *p.Find("O");
  EXPECT_EQ(opaque.Width, 5);
  EXPECT_EQ(opaque.Height, 4);
  EXPECT_EQ(opaque.Kind, -1);
  EXPECT_EQ(opaque.SourceName, p.Path("Opaque.png"));
  EXPECT_EQ(opaque.Pixels, p.Rgb);
  // An opaque picture still gets a full Alpha plane with 255 in each of its 5 * 4 * 3 = 60 bytes.
  EXPECT_EQ(opaque.Alpha, TSurfacePlane(5 * 4 * 3, 255));
  EXPECT_TRUE(opaque.ShaderWeights.empty());
  const TZanSurface& withAlpha = *p.Find("A");
  EXPECT_EQ(withAlpha.Pixels, p.Rgb);
  EXPECT_EQ(withAlpha.Alpha, Triples(p.Alpha));
  // On success the loader logs its own line, naming the surface and the path and ending in " -
  // Done".
  EXPECT_TRUE(log.Contains("TZanSurfaceEngine.CreateSurfaceByPNGFromFile(O," + p.Path("Opaque.png") + ") - Done"));
}

TEST(TZanSurfaceEngine, LoadsJpegOpaque) {
  Pictures p;
  ASSERT_TRUE(p.Engine.CreateSurfaceByJPGFromFile("J", p.Path("Flat.jpg")));
  const TZanSurface& jpeg = *p.Find("J");
  EXPECT_EQ(jpeg.Kind, -1);
  EXPECT_TRUE(Near(jpeg.Pixels, Flat(8, 8, 30, 160, 90), 3));
  EXPECT_EQ(jpeg.Alpha, TSurfacePlane(8 * 8 * 3, 255));
}

TEST(TZanSurfaceEngine, LooseLoadersReportFailuresAndChangeNothing) {
  Pictures p;
  // Each case gives the loader, the file, the expected line with % standing for the full path, and
  // the expected counts: a missing file is one warning, while a file that fails to decode counts
  // two errors.
  const struct {
    bool Png;
    std::string File, Message;
    int32_t Warnings, Errors;
  } cases[] = {
      {true, "Missing.png", "TZanSurfaceEngine.CreateSurfaceByPNGFromFile(S,%) - File does not exists!", 1, 0},
      {false, "Missing.jpg", "TZanSurfaceEngine.CreateSurfaceByJPGFromFile(S,%) - File does not exists!", 1, 0},
      // A decoding failure logs its reason as well.
      {false, "Text.jpg", "TZanSurfaceEngine.CreateSurfaceByJPGFromFile(S,%) - Error loading file!", 0, 2},
      {false, "Empty.jpg", "TZanSurfaceEngine.CreateSurfaceByJPGFromFile(S,%) - Error loading file!", 0, 2},
      {false, "Opaque.png", "TZanSurfaceEngine.CreateSurfaceByJPGFromFile(S,%) - Error loading file!", 0, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.File);
    LogCapture log;
    const std::string path = p.Path(c.File);
    const bool made =
        c.Png ? p.Engine.CreateSurfaceByPNGFromFile("S", path) : p.Engine.CreateSurfaceByJPGFromFile("S", path);
    EXPECT_FALSE(made);
    // After a failure no record is left under "S".
    EXPECT_TRUE(p.Engine.Surfaces.empty());
    std::string message = c.Message;
    // The '%' is replaced by the full path because the log line names the path exactly as the
    // loader was given it.
    message.replace(message.find('%'), 1, path);
    EXPECT_TRUE(log.Contains(message)) << message;
    EXPECT_EQ(log.Log().WarningsCount, c.Warnings);
    EXPECT_EQ(log.Log().ErrorsCount, c.Errors);
  }
}

TEST(TZanSurfaceEngine, PngDecodingErrorsPassToTheCaller) {
  Pictures p;
  // Unlike a JPEG failure, a damaged loose PNG is not logged and swallowed but raised as
  // plat::PngError. This holds both through the PNG loader and through the dispatcher, and no
  // record is left behind.
  EXPECT_THROW(p.Engine.CreateSurfaceByPNGFromFile("S", p.Path("Damaged.png")), plat::PngError);
  EXPECT_THROW(p.Engine.CreateSurfaceFromFile("S", p.Path("Damaged.png")), plat::PngError);
  EXPECT_TRUE(p.Engine.Surfaces.empty());
}

namespace {

// Matches prefixes, so the test can fix the start of a loader's line while leaving open the text
// after "not a PNG: ".
bool AnyMessageStartsWith(const LogCapture& log, const std::string& prefix) {
  for (const std::string& message : log.Messages())
    if (message.starts_with(prefix)) return true;
  return false;
}

// Searches every captured message for a substring. It is used to show that no message speaks of a
// chunk length being declared.
bool AnyMessageHolds(const LogCapture& log, const std::string& text) {
  for (const std::string& message : log.Messages())
    if (message.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace

// A text file in a PNG's place was logged only as "PNG chunk xt f declares 1629516901 bytes":
// the chunk walk read lengths before the signature, and no line named the file.
TEST(TZanSurfaceEngine, AFileOfAnotherKindIsLoggedByNameAsNotThePictureItsNameSays) {
  // A good JPEG, packed as "Pair._JPG", so the pair loader gets past the JPEG and reaches the
  // foreign mask file.
  const std::string jpeg = WriteJpeg(6, 4, Flat(6, 4, 200, 100, 50));
  // Each name goes through the dispatcher, loose or packed; "Pair.png" is packed only as a good
  // "Pair._JPG" and the other file as "Pair._PNG".
  const struct {
    const char* File;
    bool Packed;
    std::string Line;  // the loader's own line up to " - "; % stands for the loose folder
  } loaders[] = {
      {"Other.png", false, "CreateSurfaceByPNGFromFile(S,%Other.png)"},
      {"Other.png", true, "CreateSurfaceByPNGFromFileFolder(S,Other.png,..)"},
      {"Pair.png", true, "CreateSurfaceByJPGPNGFromFileFolder(S,Pair._JPG,Pair._PNG,..)"},
      {"Other.jpg", false, "CreateSurfaceByJPGFromFile(S,%Other.jpg)"},
      {"Other.jpg", true, "CreateSurfaceByJPGFromFileFolder(S,Other.jpg,..)"},
  };
  for (const bool png : {true, false}) {
    // Runs once with the PNG leading bytes and once with the JPEG ones. Each file ForeignFiles
    // returns carries its bytes and a description, which is used in the trace.
    for (const ForeignFile& file : ForeignFiles(png ? "\x89PNG\r\n" : "\xFF")) {
      TempDir dir;
      dir.WriteFile("Other.png", file.Bytes);
      dir.WriteFile("Other.jpg", file.Bytes);
      dir.WriteFile(
          "game.zxc",
          BuildPackedFile(
              {{"Other.png", file.Bytes}, {"Other.jpg", file.Bytes}, {"Pair._JPG", jpeg}, {"Pair._PNG", file.Bytes}}));
      TFileFolder folder(dir / "game.zxc");
      for (const auto& loader : loaders) {
        // Only the loaders of the format under test run, chosen by whether the file each one is
        // handed ends in ".png" or ".jpg".
        if (std::string_view(loader.File).ends_with(".png") != png) continue;
        SCOPED_TRACE(std::string(file.What) + ", " + loader.Line);
        // The expected start of the line is the loader's name and arguments, then "not a PNG: " or
        // "not a JPEG: "; the rest is left open.
        std::string line = "TZanSurfaceEngine." + loader.Line + " - not a " + (png ? "PNG: " : "JPEG: ");
        if (const size_t at = line.find('%'); at != std::string::npos) line.replace(at, 1, dir.Path());
        LogCapture log;
        // A fresh engine for each case keeps the name "S" free, so the dispatcher always reaches
        // the loader.
        TZanSurfaceEngine engine{PlainProcessor()};
        const auto load = [&] {
          if (loader.Packed)
            engine.CreateSurfaceFromFileFolder("S", loader.File, folder, "");
          else
            engine.CreateSurfaceFromFile("S", dir / loader.File);
        };
        // A foreign file in a PNG's place both logs its line and raises plat::PngError, while a
        // JPEG loader only logs.
        if (png)
          EXPECT_THROW(load(), plat::PngError);
        else
          EXPECT_NO_THROW(load());
        EXPECT_TRUE(AnyMessageStartsWith(log, line)) << line;
        EXPECT_FALSE(AnyMessageHolds(log, "declare"));
      }
    }
  }
}

TEST(TZanSurfaceEngine, CreateSurfaceFromFileDispatchesOnTheExtension) {
  Pictures p;
  LogCapture log;
  // The extension is matched regardless of case, so "Caps.PNG" loads as a PNG. ".jpeg" is not an
  // accepted extension, so that call returns false with no warning or error.
  EXPECT_TRUE(p.Engine.CreateSurfaceFromFile("Caps", p.Path("Caps.PNG")));
  EXPECT_TRUE(p.Engine.CreateSurfaceFromFile("Jpeg", p.Path("Flat.jpg")));
  EXPECT_FALSE(p.Engine.CreateSurfaceFromFile("Long", p.Path("Flat.jpeg")));
  EXPECT_EQ(p.Engine.Surfaces.size(), 2u);
  const int32_t messages = log.Log().WarningsCount + log.Log().ErrorsCount;
  EXPECT_EQ(messages, 0) << "another extension fails without a message";

  // An existing name: false at once, neither file nor surface touched.
  EXPECT_FALSE(p.Engine.CreateSurfaceFromFile("Caps", p.Path("Damaged.png")));
  EXPECT_EQ(p.Find("Caps")->Pixels, p.Rgb);
  // A missing file is reported under the dispatcher's own name, not the PNG loader's.
  EXPECT_FALSE(p.Engine.CreateSurfaceFromFile("New", p.Path("Missing.png")));
  EXPECT_TRUE(log.Contains("TZanSurfaceEngine.CreateSurfaceFromFile(New," + p.Path("Missing.png") +
                           ") - File does not exists!"));
}

// The format loaders skip the name check, so loading "S" twice leaves two records. Both the index
// lookup and FindSurface reach the later record, the 5 x 4 PNG, rather than the 8 x 8 JPEG.
TEST(TZanSurfaceEngine, FormatLoaderOfAnExistingNameAddsASecondRecord) {
  Pictures p;
  ASSERT_TRUE(p.Engine.CreateSurfaceByJPGFromFile("S", p.Path("Flat.jpg")));
  ASSERT_TRUE(p.Engine.CreateSurfaceByPNGFromFile("S", p.Path("Opaque.png")));
  EXPECT_EQ(p.Engine.Surfaces.size(), 2u);
  EXPECT_EQ(p.Engine.GetSurfaceIndexByName("S"), 1);
  EXPECT_EQ(p.Find("S")->Width, 5);
}

namespace {

// Builds one packed file holding a plain PNG and a JPEG under "Data\\", plus JPEG and mask pairs
// named "._JPG" and "._PNG". All pairs but "Data\\c" are broken in one way each: a mask one column
// wider, an RGB mask, a 16-bit mask, a damaged mask, or a JPEG with no mask. Three further entries
// have a recorded length that exceeds the file.
struct Packed {
  TempDir Dir;
  TZanSurfaceEngine Engine{PlainProcessor()};
  std::unique_ptr<TFileFolder> Folder;
  const std::vector<uint8_t> Rgb = Gradient(6, 4);
  std::vector<uint8_t> Grey;

  Packed() {
    // The grey mask values are 0, 10, ..., 230 for the 24 pixels, so each pixel's alpha is
    // distinct.
    for (int i = 0; i < 6 * 4; ++i) Grey.push_back(uint8_t(i * 10));
    const std::string jpeg = WriteJpeg(6, 4, Flat(6, 4, 200, 100, 50));
    std::vector<PackedEntry> entries = {
        {"Data\\p.png", WriteRgbPng(6, 4, Rgb)},
        {"Data\\q.jpg", jpeg},
        {"Data\\c._JPG", jpeg},
        {"Data\\c._PNG", WriteGreyPng(6, 4, Grey, 8, true)},
        {"wide._JPG", jpeg},
        {"wide._PNG", WriteGreyPng(7, 4, std::vector<uint8_t>(28, 1))},
        {"colour._JPG", jpeg},
        {"colour._PNG", WriteRgbPng(6, 4, Rgb)},
        {"deep._JPG", jpeg},
        {"deep._PNG", WriteGreyPng(6, 4, Grey, 16)},
        {"bad._JPG", jpeg},
        {"bad._PNG", BadCrc(WriteGreyPng(6, 4, Grey))},
        {"alone._JPG", jpeg},
        {"lost.png", WriteRgbPng(6, 4, Rgb)},
        {"lost._JPG", jpeg},
        {"lost._PNG", WriteRgbPng(6, 4, Rgb)},
    };
    std::string file = BuildPackedFile(entries);
    // "lost.png", "lost._JPG" and "lost._PNG" claim more bytes than the file holds.
    for (size_t i = 13; i < 16; ++i) PutU32(file, PackedRecordOffset(i) + 40, 1u << 30);
    Dir.WriteFile("game.zxc", file);
    // The folder is opened only after the packed file is on disk.
    Folder = std::make_unique<TFileFolder>(Dir / "game.zxc");
  }
};

}  // namespace

TEST(TZanSurfaceEngine, LoadsFromThePackedFile) {
  Packed p;
  LogCapture log;
  // Entry names are matched regardless of case, so "data\\P.PNG" finds "Data\\p.png", while
  // SourceName keeps the spelling that was asked for.
  ASSERT_TRUE(p.Engine.CreateSurfaceFromFileFolder("P", "data\\P.PNG", *p.Folder, ""));
  ASSERT_TRUE(p.Engine.CreateSurfaceFromFileFolder("Q", "Data\\q.jpg", *p.Folder, ""));
  // "Data\\c.png" is not itself an entry. As the logged lines show, the dispatcher falls through
  // to the convolve loader, which joins "Data\\c._JPG" for the colour with "Data\\c._PNG" for the
  // mask.
  ASSERT_TRUE(p.Engine.CreateSurfaceFromFileFolder("C", "Data\\c.png", *p.Folder, ""));
  EXPECT_EQ(p.Engine.FindSurface("P")->Pixels, p.Rgb);
  EXPECT_EQ(p.Engine.FindSurface("P")->SourceName, "data\\P.PNG");
  EXPECT_EQ(p.Engine.FindSurface("Q")->Alpha, TSurfacePlane(6 * 4 * 3, 255));
  const TZanSurface& pair = *p.Engine.FindSurface("C");
  EXPECT_TRUE(Near(pair.Pixels, Flat(6, 4, 200, 100, 50), 3));
  EXPECT_EQ(pair.Alpha, Triples(p.Grey)) << "grey gives the alpha; the PNG's own alpha is ignored";
  for (const char* text :
       {"TZanSurfaceEngine.CreateSurfaceByPNGFromFileFolder(P,data\\P.PNG,..) - Done",
        "TZanSurfaceEngine.CreateSurfaceByJPGPNGFromFileFolder(C,Data\\c._JPG,Data\\c._PNG,..) - Done",
        "TZanSurfaceEngine.CreateSurfaceByConvolveFromFileFolder(C,Data\\c.png,..) - Done"})
    EXPECT_TRUE(log.Contains(text)) << text;
}

TEST(TZanSurfaceEngine, PairLoaderKeepsTheOpaqueJpegWhenTheMaskIsWrong) {
  Packed p;
  const struct {
    std::string Name, Tail;
  } cases[] = {{"wide", "Sizes of PNG and JPG should be equal!"},
               {"colour", "PNG should be Greyscale!"},
               {"deep", "Bitdepth of PNG should be 8 bit!"},
               {"alone", "PNG does not exists in Folder!"}};
  // For each broken pair the loader returns false and logs why. The surface built from the JPEG
  // still stays under the name, with every alpha byte at 255.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    LogCapture log;
    const std::string jpg = c.Name + "._JPG", png = c.Name + "._PNG";
    EXPECT_FALSE(p.Engine.CreateSurfaceByJPGPNGFromFileFolder(c.Name, jpg, png, *p.Folder));
    EXPECT_TRUE(log.Contains("TZanSurfaceEngine.CreateSurfaceByJPGPNGFromFileFolder(" + c.Name + "," + jpg + "," + png +
                             ",..) - " + c.Tail));
    const TZanSurface* left = p.Engine.FindSurface(c.Name);
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->Alpha, TSurfacePlane(6 * 4 * 3, 255));
    // The name now exists: the dispatcher refuses at once, loading and logging nothing.
    const size_t records = p.Engine.Surfaces.size();
    const size_t lines = log.Lines().size();
    EXPECT_FALSE(p.Engine.CreateSurfaceFromFileFolder(c.Name, c.Name + ".png", *p.Folder, ""));
    EXPECT_EQ(p.Engine.Surfaces.size(), records);
    EXPECT_EQ(log.Lines().size(), lines);
  }
  // Unlike the mismatches above, a damaged mask is raised as plat::PngError from the convolve
  // loader rather than logged.
  EXPECT_THROW(p.Engine.CreateSurfaceByConvolveFromFileFolder("bad", "bad.png", *p.Folder), plat::PngError);
}

TEST(TZanSurfaceEngine, PackedLoadersReportMissingAndDamagedEntries) {
  Packed p;
  // The dispatcher's "not in folder" line ends with a space, followed by "EffName=" and the effect
  // name when one is given. With an empty name only the space remains.
  const struct {
    std::string FileName, EffName, Message;
    bool Warning;
  } cases[] = {
      {"none.png", "",
       "TZanSurfaceEngine.CreateSurfaceFromFileFolder(S,none.png,..) - File does not exists in folder! ", true},
      {"none.jpg", "",
       "TZanSurfaceEngine.CreateSurfaceByJPGFromFileFolder(S,none.jpg,..) - File does not exists in folder!", true},
      {"Data\\q.gif", "Spark",
       "TZanSurfaceEngine.CreateSurfaceFromFileFolder(S,Data\\q.gif,..) - File does not exists in folder! "
       "EffName=Spark",
       true},
      {"alone.png", "",
       "TZanSurfaceEngine.CreateSurfaceFromFileFolder(S,alone.png,..) - File does not exists in folder! ", true},
      // A damaged entry of the packed file is logged, never raised.
      {"lost.png", "", "TZanSurfaceEngine.CreateSurfaceByPNGFromFileFolder(S,lost.png,..) - Error loading file!",
       false},
      {"lost._JPG", "", "TZanSurfaceEngine.CreateSurfaceByJPGFromFileFolder(S,lost._JPG,..) - Error loading file!",
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.FileName);
    LogCapture log;
    // Names ending in "_JPG" go straight to the JPEG loader, and the rest go through the
    // dispatcher. The dispatcher reports "alone.png" itself as missing even though "alone._JPG"
    // exists, because the matching mask entry does not.
    const bool made = c.FileName.ends_with("_JPG")
                          ? p.Engine.CreateSurfaceByJPGFromFileFolder("S", c.FileName, *p.Folder)
                          : p.Engine.CreateSurfaceFromFileFolder("S", c.FileName, *p.Folder, c.EffName);
    EXPECT_FALSE(made);
    EXPECT_TRUE(p.Engine.Surfaces.empty());
    EXPECT_TRUE(log.Contains(c.Message)) << c.Message;
    // A missing entry counts as one warning, while a damaged entry counts as no warning.
    EXPECT_EQ(log.Log().WarningsCount, c.Warning ? 1 : 0);
  }
  // The mask entry damaged after the JPEG loaded: reported, and the opaque picture stays.
  LogCapture log;
  // "Data\\q.jpg" loads as the colour, then reading "lost._PNG" fails. The call returns false, but
  // the JPEG surface "M" is kept.
  EXPECT_FALSE(p.Engine.CreateSurfaceByJPGPNGFromFileFolder("M", "Data\\q.jpg", "lost._PNG", *p.Folder));
  EXPECT_TRUE(
      log.Contains("TZanSurfaceEngine.CreateSurfaceByJPGPNGFromFileFolder(M,Data\\q.jpg,lost._PNG,..) - "
                   "Error loading PNG!"));
  EXPECT_NE(p.Engine.FindSurface("M"), nullptr);
}

TEST(TZanSurfaceEngine, SavedPicturesLoadBackTheSame) {
  TempDir dir;
  TZanSurfaceEngine engine(PlainProcessor());
  const std::vector<uint8_t> rgb = Gradient(7, 3);
  engine.CreateSurface("Plain", 7, 3, "", 0, false, 0);
  engine.CreateSurface("Alpha", 7, 3, "", 0, true, 0);
  engine.FindSurface("Plain")->Pixels = rgb;
  engine.FindSurface("Alpha")->Pixels = rgb;
  std::vector<uint8_t> alpha(21);
  for (size_t i = 0; i < alpha.size(); ++i) alpha[i] = uint8_t(i * 12);
  engine.FindSurface("Alpha")->Alpha = Triples(alpha);

  // Only a surface with an alpha plane is saved with an alpha channel (colour type 6).
  const struct {
    const char* Name;
    uint8_t ColorType;
  } saves[] = {{"Plain", 2}, {"Alpha", 6}};
  for (const auto& [name, colorType] : saves) {
    // The stream starts with four bytes and its position is set to their end, so the check below
    // shows the PNG written from that point with the lead bytes kept.
    TMemoryStream stream("lead");
    stream.SetPosition(4);
    engine.SaveSurfaceAsPNGToStream(name, stream);
    EXPECT_EQ(stream.View().substr(0, 8), "lead\x89PNG") << "written at the position, not rewound";
    const std::string file = dir / (std::string(name) + ".png");
    TMemoryStream png(stream.View().substr(4));
    // Per the PNG standard, colour type 2 is RGB and colour type 6 is RGB with alpha.
    EXPECT_EQ(plat::DecodePng(png.Memory(), png.Size()).ColorType, colorType) << name;
    ASSERT_TRUE(png.SaveToFile(file));
    // Loading the saved file back must restore both planes. A surface saved without alpha comes
    // back with a full alpha plane of 255.
    ASSERT_TRUE(engine.CreateSurfaceByPNGFromFile(std::string(name) + "Back", file));
  }
  EXPECT_EQ(engine.FindSurface("PlainBack")->Pixels, rgb);
  EXPECT_EQ(engine.FindSurface("PlainBack")->Alpha, TSurfacePlane(7 * 3 * 3, 255));
  EXPECT_EQ(engine.FindSurface("AlphaBack")->Alpha, Triples(alpha));

  engine.CreateSurface("Flat", 8, 8, "", 0, true, 0);
  engine.FindSurface("Flat")->Pixels = Flat(8, 8, 60, 70, 80);
  TMemoryStream jpeg;
  // Only the colour is compared after the JPEG round trip, allowing 3 per byte.
  engine.SaveSurfaceAsJPGToStream("Flat", jpeg);
  ASSERT_TRUE(jpeg.SaveToFile(dir / "flat.jpg"));
  ASSERT_TRUE(engine.CreateSurfaceByJPGFromFile("FlatBack", dir / "flat.jpg"));
  EXPECT_TRUE(Near(engine.FindSurface("FlatBack")->Pixels, Flat(8, 8, 60, 70, 80), 3));
}

TEST(TZanSurfaceEngine, SavingAMissingSurfaceWarns) {
  LogCapture log;
  TZanSurfaceEngine engine(PlainProcessor());
  TMemoryStream stream;
  engine.SaveSurfaceAsPNGToStream("X", stream);
  engine.SaveSurfaceAsJPGToStream("X", stream);
  // Neither save writes a byte for a missing name, and each logs its own warning line.
  EXPECT_EQ(stream.Size(), 0u);
  EXPECT_TRUE(log.Contains("TZanSurfaceEngine.SaveSurfaceAsPNGToStream(X,..) - Surface does not exists!"));
  EXPECT_TRUE(log.Contains("TZanSurfaceEngine.SaveSurfaceAsJPGToStream(X,..) - Surface does not exists!"));
}
