/*
 * Tests the surface registry of TZanSurfaceEngine and the free function GetFileListByMask.
 * Surfaces live in engine.Surfaces and are found by case-sensitive name through
 * GetSurfaceIndexByName, which returns -1 when a name is absent. The tests create, copy, resize,
 * recreate and delete them, then read back sizes, planes, kinds and the data pointers that show
 * whether memory was kept. Failures are checked through LogCapture's message texts and its error
 * and warning counts. The file-list tests fill a TempDir folder and compare the CRLF-separated
 * lists that masks produce.
 */
#include "graphics/ZanSurfaceEngine.h"

#include <gtest/gtest.h>

#include "core/ZanLogEngine.h"
#include "support/LogCapture.h"
#include "support/PlainProcessor.h"
#include "support/TempDir.h"

namespace {

// Fails the current test when the name is missing but still returns the first record so the test
// can go on; at() throws if Surfaces is empty.
const TZanSurface& At(const TZanSurfaceEngine& engine, const std::string& name) {
  const int32_t index = engine.GetSurfaceIndexByName(name);
  EXPECT_GE(index, 0) << name;
  return engine.Surfaces.at(size_t(index < 0 ? 0 : index));
}

// A 40 x 30 surface with every plane set (colour 77, alpha 9, a shader), so that a test can see
// which of them a remake keeps.
void CreateShadedSurface(TZanSurfaceEngine& engine, const char* name) {
  // Arguments are name, width, height, source name, kind, whether to make an alpha plane, and its
  // value.
  engine.CreateSurface(name, 40, 30, "", 0, true, 0);
  engine.FillSurfaceByValue(name, 77);
  engine.FillAlphaChannelByValue(name, 9, nullptr);
  engine.CreateShaderOfSurface(name);
}

}  // namespace

// The text lists features in a fixed order, each followed by a space, whatever order they were
// added in; CMOV gets no word.
TEST(TZanSurfaceEngine, FeatureTextAndFlagsFollowTheProcessor) {
  TCPUInfo cpu = PlainProcessor();
  for (TCPUFeature f : {TCPUFeature::ThreeDNow2, TCPUFeature::SSE2, TCPUFeature::MMX, TCPUFeature::CMOV})
    cpu.Features.Include(f);
  TZanSurfaceEngine engine(cpu);
  EXPECT_EQ(engine.CPUFeatureText, "MMX SSE2 3DNow2 ");
  EXPECT_TRUE(engine.UseMMX);
  EXPECT_TRUE(engine.UseSSE2);
  // A new engine starts with an 800 x 600 screen.
  EXPECT_EQ(engine.ScreenWidth, 800);
  EXPECT_EQ(engine.ScreenHeight, 600);

  TZanSurfaceEngine plain(PlainProcessor());
  EXPECT_EQ(plain.CPUFeatureText, "");
  EXPECT_FALSE(plain.UseMMX);
  EXPECT_FALSE(plain.UseSSE2);
}

// The inner block ends the engine's life, so its destruction message is logged before the checks.
TEST(TZanSurfaceEngine, LogsCreationAndDestruction) {
  LogCapture log;
  { TZanSurfaceEngine engine(PlainProcessor()); }
  EXPECT_TRUE(log.Contains("TZanSurfaceEngine Created!"));
  EXPECT_TRUE(log.Contains("TZanSurfaceEngine Destroyed!"));
}

TEST(TZanSurfaceEngine, CreateSurfaceMakesPlanesOfTheStatedSize) {
  TZanSurfaceEngine engine(PlainProcessor());
  EXPECT_EQ(engine.GetSurfaceIndexByName("A"), -1);
  engine.CreateSurface("A", 5, 3, "src.png", 0, true, 77);
  engine.CreateSurface("B", 4, 2, "", 7, false, 0);
  const TZanSurface& a = At(engine, "A");
  EXPECT_EQ(a.Name, "A");
  EXPECT_EQ(a.SourceName, "src.png");
  // Colour and alpha planes both hold 3 bytes per pixel, and the alpha plane takes the value asked
  // for.
  EXPECT_EQ(a.Pixels.size(), 5u * 3 * 3);
  EXPECT_EQ(a.Alpha, TSurfacePlane(5 * 3 * 3, 77));
  EXPECT_TRUE(a.ShaderWeights.empty());
  const TZanSurface& b = At(engine, "B");
  EXPECT_EQ(b.Kind, 7);
  EXPECT_FALSE(b.HasAlpha());
  EXPECT_EQ(engine.GetSurfaceIndexByName("a"), -1) << "names are case-sensitive";
}

// A second create under the same name only logs, leaving the first surface's size, bytes and alpha
// plane as they were.
TEST(TZanSurfaceEngine, CreateSurfaceOfAnExistingNameChangesNothing) {
  LogCapture log;
  TZanSurfaceEngine engine(PlainProcessor());
  engine.CreateSurface("A", 2, 2, "", 0, true, 9);
  engine.Surfaces[0].Pixels[0] = 42;
  engine.CreateSurface("A", 8, 8, "", 0, false, 0);
  ASSERT_EQ(engine.Surfaces.size(), 1u);
  EXPECT_EQ(engine.Surfaces[0].Width, 2);
  EXPECT_EQ(engine.Surfaces[0].Pixels[0], 42);
  EXPECT_TRUE(engine.Surfaces[0].HasAlpha());
  EXPECT_TRUE(log.Contains("TZanSurfaceEngine.CreateSurface(A,...) - Surface already exists!"));
}

// A size from a damaged header must never become a short or a huge allocation.
TEST(TZanSurfaceEngine, CreateSurfaceRefusesSizesOutOfRange) {
  // Zero and negative sides are refused, as are 16385 x 1 and 16384 x 16384; each refusal logs
  // exactly one error and adds no surface.
  const struct {
    int32_t Width, Height;
  } cases[] = {{0, 10}, {10, 0}, {-4, 10}, {10, -4}, {65536, 65536}, {16385, 1}, {16384, 16384}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.Width) + " x " + std::to_string(c.Height));
    LogCapture log;
    TZanSurfaceEngine engine(PlainProcessor());
    engine.CreateSurface("Big", c.Width, c.Height, "", 0, true, 0);
    EXPECT_EQ(engine.GetSurfaceIndexByName("Big"), -1);
    EXPECT_EQ(log.Log().ErrorsCount, 1);
  }
}

// A surface resized every frame must keep its planes' memory; the planes follow the size and
// keep only the planes the surface had, and a refused size changes nothing.
TEST(TZanSurfaceEngine, ResizeSurfaceFollowsTheSizeInTheSameMemory) {
  LogCapture log;
  TZanSurfaceEngine engine(PlainProcessor());
  engine.CreateSurface("A", 40, 30, "", 0, true, 0);
  engine.CreateSurface("Plain", 2, 2, "", 0, false, 0);
  engine.CreateShaderOfSurface("A");
  ASSERT_FALSE(At(engine, "A").ShaderWeights.empty());
  // Kept to show that the later resizes reuse this buffer; 30 x 40 needs the same 3600 bytes as 40
  // x 30.
  const uint8_t* pixels = At(engine, "A").Pixels.data();
  engine.ResizeSurface("A", 20, 10);
  engine.ResizeSurface("A", 30, 40);
  const TZanSurface& a = At(engine, "A");
  EXPECT_EQ(a.Width, 30);
  EXPECT_EQ(a.Height, 40);
  EXPECT_EQ(a.Pixels.size(), 30u * 40 * 3);
  EXPECT_EQ(a.Alpha.size(), 30u * 40 * 3);
  EXPECT_EQ(a.Pixels.data(), pixels);
  // Resizing drops the shader planes.
  EXPECT_TRUE(a.ShaderWeights.empty());
  engine.ResizeSurface("Plain", 3, 1);
  // A surface without alpha gains none by resizing.
  EXPECT_FALSE(At(engine, "Plain").HasAlpha());
  EXPECT_EQ(At(engine, "Plain").Pixels.size(), 9u);
  EXPECT_EQ(log.Log().ErrorsCount + log.Log().WarningsCount, 0);

  // Two refused sizes and a missing name change nothing; across the three calls ErrorsCount
  // reaches 2.
  engine.ResizeSurface("A", 0, 5);
  engine.ResizeSurface("A", 16385, 1);
  engine.ResizeSurface("Missing", 5, 5);
  EXPECT_EQ(At(engine, "A").Width, 30);
  EXPECT_EQ(At(engine, "A").Pixels.size(), 30u * 40 * 3);
  EXPECT_EQ(engine.GetSurfaceIndexByName("Missing"), -1);
  EXPECT_EQ(log.Log().ErrorsCount, 2);
  EXPECT_TRUE(log.Contains("TZanSurfaceEngine.ResizeSurface(Missing,...) - Surface does not exists!"));
}

// A buffer a frame makes and drops is recreated in the memory it had, and reads exactly as a
// deleted and newly created one: cleared colour, the alpha asked for, no stale shader.
TEST(TZanSurfaceEngine, RecreateSurfaceLeavesWhatDeleteAndCreateLeaveInTheSameMemory) {
  LogCapture log;
  TZanSurfaceEngine engine(PlainProcessor());
  CreateShadedSurface(engine, "A");
  const uint8_t* pixels = At(engine, "A").Pixels.data();
  // Shrinks a 40 x 30 surface that has a colour, alpha 9 and a shader.
  engine.RecreateSurface("A", 20, 10, true, 255);
  {
    const TZanSurface& a = At(engine, "A");
    EXPECT_EQ(a.Pixels.data(), pixels);
    EXPECT_EQ(a.Width, 20);
    EXPECT_EQ(a.Height, 10);
    // Colour is cleared to 0 whatever it held before, and the alpha takes the new value.
    EXPECT_EQ(a.Pixels, TSurfacePlane(20 * 10 * 3, 0));
    EXPECT_EQ(a.Alpha, TSurfacePlane(20 * 10 * 3, 255));
    EXPECT_TRUE(a.ShaderWeights.empty());
    EXPECT_TRUE(a.ShaderAux.empty());
  }
  // Growing back to the first size still fits the kept memory, and false drops the alpha plane.
  engine.RecreateSurface("A", 40, 30, false, 0);
  EXPECT_EQ(At(engine, "A").Pixels.data(), pixels);
  EXPECT_FALSE(At(engine, "A").HasAlpha());
  // An unknown name is simply created.
  engine.RecreateSurface("New", 3, 2, true, 0);
  EXPECT_EQ(At(engine, "New").Alpha, TSurfacePlane(3 * 2 * 3, 0));
  EXPECT_EQ(log.Log().ErrorsCount + log.Log().WarningsCount, 0);

  // A size CreateSurface refuses leaves no surface, as the deletion before it would.
  engine.RecreateSurface("A", 0, 5, true, 0);
  EXPECT_EQ(engine.GetSurfaceIndexByName("A"), -1);
  EXPECT_EQ(log.Log().ErrorsCount, 1);
}

TEST(TZanSurfaceEngine, RecreateSurfaceAsCopyLeavesWhatDeleteAndCopyLeaveInTheSameMemory) {
  LogCapture log;
  TZanSurfaceEngine engine(PlainProcessor());
  CreateShadedSurface(engine, "Source");
  engine.CreateSurface("Copy", 40, 30, "", 0, false, 0);
  const uint8_t* pixels = At(engine, "Copy").Pixels.data();
  // The target is already 40 x 30, so its pixel buffer is kept while every plane becomes an exact
  // copy of the source's.
  engine.RecreateSurfaceAsCopy("Copy", "Source");
  engine.RecreateSurfaceAsCopy("New", "Source");
  for (const char* name : {"Copy", "New"}) {
    SCOPED_TRACE(name);
    const TZanSurface& copy = At(engine, name);
    const TZanSurface& source = At(engine, "Source");
    EXPECT_EQ(copy.Name, name);
    // Copies get kind -2 and no source name, whatever the source had.
    EXPECT_EQ(copy.Kind, -2);
    EXPECT_TRUE(copy.SourceName.empty());
    EXPECT_EQ(copy.Width, 40);
    EXPECT_EQ(copy.Height, 30);
    EXPECT_EQ(copy.Pixels, source.Pixels);
    EXPECT_EQ(copy.Alpha, source.Alpha);
    EXPECT_EQ(copy.ShaderWeights, source.ShaderWeights);
    EXPECT_EQ(copy.ShaderAux, source.ShaderAux);
  }
  EXPECT_EQ(At(engine, "Copy").Pixels.data(), pixels);
  EXPECT_EQ(log.Log().ErrorsCount + log.Log().WarningsCount, 0);

  // Without its source the copy is gone, as the deletion before the copy would leave it.
  engine.RecreateSurfaceAsCopy("Copy", "Missing");
  EXPECT_EQ(engine.GetSurfaceIndexByName("Copy"), -1);
  EXPECT_EQ(log.Log().WarningsCount, 1);
}

// The rotation buffer is found under its fixed name, has kind -2 and starts fully transparent.
TEST(TZanSurfaceEngine, RotationBufferIsATransparentCopyKindSurface) {
  TZanSurfaceEngine engine(PlainProcessor());
  engine.CreateRotationBuffer(16, 12);
  const TZanSurface& buffer = At(engine, "__Rotation_Buffer@#__");
  EXPECT_EQ(buffer.Kind, -2);
  EXPECT_EQ(buffer.Width, 16);
  EXPECT_EQ(buffer.Alpha, TSurfacePlane(16 * 12 * 3, 0));
}

TEST(TZanSurfaceEngine, CopyIsDeepAndKeepsOnlyThePlanesTheSourceHas) {
  TZanSurfaceEngine engine(PlainProcessor());
  engine.CreateSurface("Plain", 2, 2, "p.png", -1, false, 0);
  engine.CreateSurface("Shaded", 2, 2, "", 0, true, 5);
  TZanSurface& shaded = engine.Surfaces[1];
  // 27 weight bytes and 3 aux bytes per pixel, set directly so the test can see the copy carries
  // them.
  shaded.ShaderWeights.assign(2 * 2 * 27, 3);
  shaded.ShaderAux.assign(2 * 2 * 3, 4);
  engine.CreateSurfaceAsCopy("PlainCopy", "Plain");
  engine.CreateSurfaceAsCopy("ShadedCopy", "Shaded");

  const TZanSurface& plainCopy = At(engine, "PlainCopy");
  EXPECT_FALSE(plainCopy.HasAlpha());
  EXPECT_EQ(plainCopy.SourceName, "");
  EXPECT_EQ(plainCopy.Kind, -2);
  // Non-const so the test can write into the copy.
  TZanSurface& shadedCopy = engine.Surfaces[size_t(engine.GetSurfaceIndexByName("ShadedCopy"))];
  EXPECT_EQ(shadedCopy.ShaderWeights, TSurfacePlane(2 * 2 * 27, 3));
  EXPECT_EQ(shadedCopy.ShaderAux, TSurfacePlane(2 * 2 * 3, 4));
  shadedCopy.Alpha[0] = 200;
  EXPECT_EQ(At(engine, "Shaded").Alpha[0], 5) << "the copy must own its planes";
}

// Neither a missing source nor an existing target name adds a surface, not even when a surface is
// copied onto itself.
TEST(TZanSurfaceEngine, CopyRefusesMissingSourceAndExistingName) {
  LogCapture log;
  TZanSurfaceEngine engine(PlainProcessor());
  engine.CreateSurface("A", 1, 1, "", 0, false, 0);
  engine.CreateSurfaceAsCopy("B", "Missing");
  engine.CreateSurfaceAsCopy("A", "A");
  EXPECT_EQ(engine.Surfaces.size(), 1u);
  EXPECT_TRUE(log.Contains("TZanSurfaceEngine.CreateSurfaceAsCopy(B,Missing) - Surface does not exists!"));
  EXPECT_TRUE(log.Contains("TZanSurfaceEngine.CreateSurfaceAsCopy(A,A) - Surface already exists!"));
}

// Deleting moves the last record into the freed slot, so other surfaces' indexes can change and
// must be looked up again after a delete.
TEST(TZanSurfaceEngine, DeleteMovesTheLastRecordIntoTheHole) {
  TZanSurfaceEngine engine(PlainProcessor());
  for (const char* name : {"A", "B", "C", "D"}) engine.CreateSurface(name, 1, 1, "", 0, false, 0);
  engine.DeleteSurface("D");  // the last record: nothing moves
  EXPECT_EQ(engine.GetSurfaceIndexByName("C"), 2);
  // C moves from 2 to 0, while B stays at 1.
  engine.DeleteSurface("A");
  EXPECT_EQ(engine.GetSurfaceIndexByName("A"), -1);
  EXPECT_EQ(engine.GetSurfaceIndexByName("C"), 0);
  EXPECT_EQ(engine.Surfaces[0].Name, "C");
  EXPECT_EQ(engine.GetSurfaceIndexByName("B"), 1);
  engine.DeleteSurface("Missing");
  EXPECT_EQ(engine.Surfaces.size(), 2u);
  engine.DeleteSurface("B");
  engine.DeleteSurface("C");
  EXPECT_TRUE(engine.Surfaces.empty());
  EXPECT_EQ(engine.GetSurfaceIndexByName("C"), -1);
}

// Adding a record under a name already in use keeps both records, and the name then finds the
// newer one at index 1.
TEST(TZanSurfaceEngine, AddSurfaceRecordRepointsAnExistingName) {
  TZanSurfaceEngine engine(PlainProcessor());
  engine.CreateSurface("A", 1, 1, "", 0, false, 0);
  TZanSurface second;
  second.Name = "A";
  second.Width = second.Height = 2;
  second.Pixels.resize(12);
  engine.AddSurfaceRecord(second);
  EXPECT_EQ(engine.Surfaces.size(), 2u);
  EXPECT_EQ(engine.GetSurfaceIndexByName("A"), 1);
}

namespace {

struct ListFixture {
  TempDir Dir;
  ListFixture() {
    // Mixed-case extensions, a file without an extension, and a folder named like an image; the
    // folder appears in no list.
    for (const char* name : {"b.PNG", "a.png", "C.jpg", "README", "notes.txt", "Zeta.Png"}) Dir.WriteFile(name, "x");
    Dir.WriteFile("sub.png/inner.txt", "x");  // a folder whose name matches the masks
  }
};

}  // namespace

// Matching ignores case; each mask's matches are listed in case-insensitive name order, each ended
// by CRLF, and a name matched twice is listed once. "*.*" also matches README, which has no dot,
// an empty mask list matches everything, and blanks around a mask are dropped except at the start
// of the last one.
TEST(GetFileListByMask, AppliesWindowsMaskRules) {
  ListFixture fixture;
  const std::string folder = fixture.Dir.Path();
  const struct {
    std::string Masks, Expected;
  } cases[] = {
      {"*.png", "a.png\r\nb.PNG\r\nZeta.Png\r\n"},
      {"*.png;*.PNG", "a.png\r\nb.PNG\r\nZeta.Png\r\n"},
      {" *.jpg ;*.png", "C.jpg\r\na.png\r\nb.PNG\r\nZeta.Png\r\n"},
      {"*.jpg; *.png", "C.jpg\r\n"},  // the last mask keeps its blank
      {"*.*", "a.png\r\nb.PNG\r\nC.jpg\r\nnotes.txt\r\nREADME\r\nZeta.Png\r\n"},
      {"", "a.png\r\nb.PNG\r\nC.jpg\r\nnotes.txt\r\nREADME\r\nZeta.Png\r\n"},
      {"?.png", "a.png\r\nb.PNG\r\n"},
      {"readme.*", "README\r\n"},
      {"*.gif", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("masks '" + c.Masks + "'");
    // Starting with text shows the list is replaced, not appended to.
    std::string list = "stale";
    GetFileListByMask(folder, c.Masks, list);
    EXPECT_EQ(list, c.Expected);
  }
}

TEST(GetFileListByMask, FolderWithoutTrailingSeparatorFindsTheSameFiles) {
  ListFixture fixture;
  std::string with, without;
  GetFileListByMask(fixture.Dir.Path(), "*.txt", with);
  std::string bare = fixture.Dir.Path();
  // Path() ends with a separator; removing it must not change the result.
  bare.pop_back();
  GetFileListByMask(bare, "*.txt", without);
  EXPECT_EQ(with, "notes.txt\r\n");
  EXPECT_EQ(without, with);
}

TEST(GetFileListByMask, MissingFolderGivesAnEmptyList) {
  TempDir dir;
  std::string list = "stale";
  // A folder that does not exist gives an empty list, clearing what was there before.
  GetFileListByMask(dir / "nothing", "*.*", list);
  EXPECT_EQ(list, "");
}
