/*
 * Plays the game through a ShellHarness as a player would: it clicks widgets, scene entries and
 * inventory slots, types and presses keys, and runs frames until a condition holds, reporting each
 * miss with Describe and the log's tail. The preferences live under FPreferenceRootPath, which
 * outlives each shell, so Restart can build a new shell that reads what the old one left, with its
 * clock started a minute later. TakeTheLantern, PassTheGate, HangTheLantern and EnterTheBoat click
 * entries of s0_1 and s0_2, so each expects the scene and inventory the step before leaves. The
 * game is read through Game, which the lookups allow to be null.
 */
#include "game/GameStates.h"
#include "support/EpisodePlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "core/ZanLogEngine.h"
#include "game/MainGame.h"
#include "game/minigames/Puzzle2Internal.h"
#include "graphics/ZanSurfaceEngine.h"
#include "interface/ZanForm.h"
#include "interface/ZanInterfaceEngine.h"
#include "interface/ZanInterfaceObject.h"
#include "shell/ZanGameEngine.h"

namespace {

// Every shell gets loopback audio; startTick lets a restarted shell go on from a later clock than
// the one it replaces.
ShellHarnessOptions GameFolderOptions(const std::string& programFolder, const std::string& preferenceRoot,
                                      uint32_t startTick) {
  ShellHarnessOptions options;
  options.ProgramFolder = programFolder;
  options.PreferenceRoot = preferenceRoot;
  options.LoopbackAudio = true;
  options.StartTick = startTick;
  return options;
}

// How far past the old shell's clock a restarted shell starts, in milliseconds.
constexpr uint32_t RestartAfterMs = 60000;

// Binary read of the whole file; a file that cannot be opened reads as an empty string.
std::string ReadWhole(const std::string& fileName) {
  std::ifstream file(fileName, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The middle of the bounding box, not the mean of the points: (500,300)(600,300)(600,380)(500,380)
// gives (550,340). The points must not be empty, as the found elements are dereferenced.
TPoint Centre(const TPoints& points) {
  const auto [left, right] = std::minmax_element(points.begin(), points.end(),
                                                 [](TPoint a, TPoint b) { return a.X < b.X; });
  const auto [top, bottom] = std::minmax_element(points.begin(), points.end(),
                                                 [](TPoint a, TPoint b) { return a.Y < b.Y; });
  return {(left->X + right->X) / 2, (top->Y + bottom->Y) / 2};
}

}  // namespace

// The shell is built only after FPreferenceRootPath is set, because it takes that path as its
// preference root.
EpisodePlayer::EpisodePlayer(const std::string& programFolder, bool plainKernels, uint32_t startTick,
                             const std::string& preferenceBelow)
    : FProgramFolder(programFolder),
      FPreferenceRootPath(FPreferenceRoot.Path() + preferenceBelow),
      FShell(std::make_unique<ShellHarness>(GameFolderOptions(programFolder, FPreferenceRootPath, startTick))),
      FPlainKernels(plainKernels) {
  PinPlainKernels();
}

// Turning off MMX and SSE2 makes frames come from the plain kernels, so saved frames do not depend
// on the processor. With no surface engine yet it does nothing, which is why Start and Restart
// call it again.
void EpisodePlayer::PinPlainKernels() {
  if (!FPlainKernels) return;
  if (FShell->Engine().SurfaceEngine == nullptr) return;
  FShell->Engine().SurfaceEngine->UseMMX = false;
  FShell->Engine().SurfaceEngine->UseSSE2 = false;
}

void EpisodePlayer::Start() {
  FShell->Focus();
  PinPlainKernels();
}

// The new start tick is read from the old clock before that shell is destroyed; with killed the
// old shell is abandoned first.
void EpisodePlayer::Restart(bool killed) {
  const uint32_t startTick = FShell->Clock().TickMs() + RestartAfterMs;
  if (killed) FShell->Abandon();
  FShell.reset();
  FShell = std::make_unique<ShellHarness>(GameFolderOptions(FProgramFolder, FPreferenceRootPath, startTick));
  PinPlainKernels();
  Start();
}

// Players.dat goes into the current shell's preference folder, and the restarted shell reads it
// from there.
void EpisodePlayer::StartFrom(const std::string& players) {
  std::ofstream(FShell->PrefDir() + "Players.dat", std::ios::binary) << players;
  Restart();
}

// A missing saved point records a non-fatal failure and yields an empty string.
std::string EpisodePlayer::SavedPoint(const std::string& name) {
  std::ifstream file(GLOAM_FIXTURES_DIR "/saved/" + name + ".dat", std::ios::binary);
  EXPECT_TRUE(file.good()) << "no saved point " << name;
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// done is checked before each frame and once after the last, so it costs at most limit frames, and
// none when it already holds. A miss is non-fatal and returns false, so callers wrap the call in
// ASSERT_TRUE.
bool EpisodePlayer::RunUntil(const std::function<bool()>& done, int32_t limit, const std::string& what) {
  for (int32_t i = 0; i < limit; ++i) {
    if (done()) return true;
    FShell->Frames(1);
  }
  if (done()) return true;
  ADD_FAILURE() << what << ": not reached in " << limit << " frames\n  " << Describe() << "\n  log's tail:\n    "
                << ::testing::PrintToString(LogTail());
  return false;
}

bool EpisodePlayer::ReachWindow(const std::string& name, int32_t limit) {
  return RunUntil([&] { return TopWindow() == name; }, limit, "window " + name);
}

void EpisodePlayer::MoveTo(TPoint at) {
  // Injected motion leaves the system's pointer where it was; the game reads that one too.
  FShell->Engine().WarpCursor(at);
  FShell->Move(at.X, at.Y);
}

void EpisodePlayer::ClickAt(TPoint at) {
  MoveTo(at);
  FShell->Click(at.X, at.Y);
  FShell->Frames(2);
}

// The condition itself clicks the middle of the screen while the story file is still showing, so
// each round costs ClickAt's two frames plus RunUntil's one, and limit counts rounds, not frames.
bool EpisodePlayer::ClickThroughStory(const std::string& file, int32_t limit, const std::string& what) {
  return RunUntil(
      [&] {
        if (Game->History == nullptr || Game->History->FileName != file) return true;
        ClickAt({400, 300});
        return false;
      },
      limit, what);
}

// Clicks the middle of the widget in screen coordinates; a missing widget fails the test and
// returns from this call only.
void EpisodePlayer::ClickWidget(const std::string& name) {
  const auto* widget = dynamic_cast<const TZanInterfaceObject*>(FShell->Engine().InterfaceEngine->GetObjectByName(name));
  ASSERT_NE(widget, nullptr) << name << "\n  " << Describe();
  ClickAt({widget->AbsLeft() + widget->Width() / 2, widget->AbsTop() + widget->Height() / 2});
}

// Entries with an outline are clicked at its centre, the rest at the middle of their picture.
TPoint EpisodePlayer::ClickPoint(const TLevelItem& entry) {
  if (!entry.Poligon1.empty()) return Centre(entry.Poligon1);
  return {entry.PicturePos.X + entry.PictureSize.X / 2, entry.PicturePos.Y + entry.PictureSize.Y / 2};
}

void EpisodePlayer::ClickEntry(const std::string& scene, const std::string& id) {
  const TLevelItem* entry = Entry(scene, id);
  ASSERT_NE(entry, nullptr) << scene << "/" << id << "\n  " << Describe();
  ClickAt(ClickPoint(*entry));
}

// Holding the pointer near the bottom edge for 60 frames lets the panel open; the slot is clicked
// by its panel picture size, not its scene size, and something must be in hand afterwards.
void EpisodePlayer::TakeFromInventory(const std::string& id) {
  FShell->Move(400, 596);
  FShell->Frames(60);
  ASSERT_EQ(Game->PanelY, Game->PanelOpenTop) << "the inventory panel is not open\n  " << Describe();
  const auto held = std::find_if(Game->Player.Items.begin(), Game->Player.Items.end(),
                                 [&](const TLevelItem* item) { return item->ItemsID == id; });
  ASSERT_NE(held, Game->Player.Items.end()) << id << "\n  " << Describe();
  const TLevelItem& inSlot = **held;
  ClickAt({inSlot.PicturePos.X + inSlot.PanelPictureSize.X / 2, inSlot.PicturePos.Y + inSlot.PanelPictureSize.Y / 2});
  ASSERT_NE(Game->ItemInHand, nullptr) << id << "\n  " << Describe();
}

void EpisodePlayer::NewPlayer(const std::string& name) {
  Start();
  ASSERT_TRUE(ReachWindow("WYourName"));
  if (::testing::Test::HasFatalFailure()) return;
  Type(name);
  Key(ScancodeReturn);
  ASSERT_TRUE(ReachWindow("WTitle"));
}

void EpisodePlayer::PlayCasual() {
  ClickWidget("WTitle_BPlay");
  ASSERT_TRUE(ReachWindow("WDifficultyLevel"));
  ClickWidget("WDifficultyLevel_BCasual");
  ASSERT_TRUE(RunUntil([] { return Game != nullptr && Game->State == game_state::History; }, 200, "the opening script"));
  // Its frames are the dearest of the prologue to draw, and only the end-to-end episode watches them.
  FShell->Frames(30);
  ClickWidget("WDialog_BSkip");
  ASSERT_TRUE(RunUntil([] { return Game != nullptr && Game->State == game_state::GamePlay && Game->CurrentScene >= 0; }, 2000,
                       "the first scene in play"));
}

void EpisodePlayer::TakeTheLantern() {
  ClickEntry("s0_1", "Item_S0_Lantern");
  FShell->Frames(150);  // its flight into the inventory
  // Exactly one item is expected, so the inventory must be empty before the lantern is taken.
  ASSERT_EQ(Game->Player.Items.size(), 1u) << Describe();
}

void EpisodePlayer::PassTheGate() {
  ClickEntry("s0_1", "s0_1-s0_2");
  ASSERT_TRUE(RunUntil([] { return CurrentSceneID() == "s0_2"; }, 300, "the jetty"));
  FShell->Frames(120);
}

void EpisodePlayer::HangTheLantern() {
  TakeFromInventory("Item_S0_Lantern");
  // An ASSERT inside TakeFromInventory returns only from that call, so this check stops the step
  // from clicking on after a fatal failure.
  if (::testing::Test::HasFatalFailure()) return;
  ClickEntry("s0_2", "Zone_S0_2_Hook");
  ASSERT_TRUE(RunUntil([] {
    const TLevelItem* lit = Entry("s0_2", "Pict_S0_2_LanternLit");
    return lit != nullptr && lit->Visible == 1;
  }, 120, "the lantern hung"));
  FShell->Frames(60);
}

void EpisodePlayer::EnterTheBoat() {
  ClickEntry("s0_2", "s0_2-s0_2_1");
  ASSERT_TRUE(RunUntil([] { return CurrentSceneID() == "s0_2_1"; }, 300, "the boat's search"));
  ASSERT_TRUE(ReachWindow("WMessageWindow"));
  ClickWidget("WMessageWindow_BOK");
  ClickWidget("WMessageWindow_BOK");
  ASSERT_EQ(TopWindow(), "WGame") << Describe();
}

// A point where the picture lying at origin is clearly opaque, the nearest to its middle.
TPoint EpisodePlayer::OpaquePoint(const std::string& picture, TPoint origin, int32_t width, int32_t height) {
  // Scans every pixel with alpha of at least 200 and keeps the nearest to the middle by squared
  // distance; ties keep the first in row order. For a 6 x 6 picture opaque only where x < 3, the
  // middle (3,3) is skipped and (2,3), at distance 1, wins. With no such pixel the middle is
  // returned and a failure recorded.
  TPoint best{origin.X + width / 2, origin.Y + height / 2};
  int32_t bestDistance = -1;
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x) {
      if (Game->GetAlphaFromSurf(picture, x, y) < 200) continue;
      const int32_t distance = (x - width / 2) * (x - width / 2) + (y - height / 2) * (y - height / 2);
      if (bestDistance >= 0 && distance >= bestDistance) continue;
      bestDistance = distance;
      best = {origin.X + x, origin.Y + y};
    }
  EXPECT_GE(bestDistance, 0) << picture << " has no opaque pixel";
  return best;
}

void EpisodePlayer::Find(const TMiniGamePict& layer) {
  // A layer counts as found once its flight has a start time.
  ClickAt(OpaquePoint(layer.FileName, {layer.Left, layer.Top}, layer.PictureWidth, layer.PictureHeight));
  EXPECT_TRUE(layer.FlightStart.IsSet()) << "not found: " << layer.FileName << "\n  " << Describe();
  FShell->Frames(4);
}

void EpisodePlayer::PlacePieces() {
  // At most four rounds; each takes the first piece of the current scene on show and not yet
  // placed, picks it up by an opaque point, then drops it at its home shifted by its CentreX and
  // CentreY.
  for (int32_t round = 0; round < 4 && Game->HOPlaced < Game->HONeeded; ++round) {
    const auto shown = std::find_if(Game->HOFindList.begin(), Game->HOFindList.end(), [](const TMiniGameKontur& piece) {
      return piece.SceneIndex == Game->CurrentScene && piece.Shown && !piece.Placed;
    });
    ASSERT_NE(shown, Game->HOFindList.end()) << "no piece on show\n  " << Describe();
    const TMiniGameKontur& piece = *shown;
    ClickAt(OpaquePoint(piece.FileName, {piece.X, piece.Y}, piece.Width, piece.Height));
    ASSERT_GE(Game->HOSelected, 0) << piece.FileName << " not picked up";
    const TPoint home{piece.HomeX + piece.CentreX, piece.HomeY + piece.CentreY};
    MoveTo(home);
    FShell->Frames(10);
    ClickAt(home);
    EXPECT_TRUE(piece.Placed) << piece.FileName;
    FShell->Frames(30);
  }
  EXPECT_EQ(Game->HOPlaced, Game->HONeeded);
}

// Ten finds put the glasses on with their two messages; the pieces placed take them off; the
// last two finds end the search.
void EpisodePlayer::FinishTheSearch() {
  FindEverything();
  // FindEverything's own ASSERTs return only from it, so a fatal failure there must end this step
  // too.
  if (::testing::Test::HasFatalFailure()) return;
  ASSERT_TRUE(ReachWindow("WHOComplete", 300));
}

// Exactly twelve unfound layers must be on the current scene: ten before the glasses, then the
// pieces, then the last two. The pointers stay valid only while HOPictures is not changed.
void EpisodePlayer::FindEverything() {
  std::vector<const TMiniGamePict*> layers;
  for (const TMiniGamePict& layer : Game->Level.HOPictures)
    if (layer.SceneIndex == Game->CurrentScene && !layer.FlightStart.IsSet()) layers.push_back(&layer);
  ASSERT_EQ(layers.size(), 12u) << Describe();
  for (size_t k = 0; k < 10; ++k) Find(*layers[k]);
  ASSERT_TRUE(ReachWindow("WMessageWindow", 200));
  ClickWidget("WMessageWindow_BOK");
  ClickWidget("WMessageWindow_BOK");
  ASSERT_TRUE(RunUntil([] { return Game->HOMode == 1 && !Game->GlassesSwitchEnd.IsSet(); }, 200, "the glasses on"));
  PlacePieces();
  if (::testing::Test::HasFatalFailure()) return;
  ASSERT_TRUE(RunUntil([] { return Game->HOMode == 0 && !Game->GlassesSwitchEnd.IsSet(); }, 300, "the glasses off"));
  FShell->Frames(10);
  Find(*layers[10]);
  Find(*layers[11]);
}

// Centred at (400, 295), drawn 2 pixels up and left.
TPoint EpisodePlayer::PanelCell(int32_t c, int32_t r) {
  // With OriginX 0, PictureWidth 200 and CellWidth 50, column 1 gives 0 + 50 - 100 + 398 + 25 =
  // 373.
  const TPuzzle2& p = Game->Puzzle2;
  return {p.OriginX + c * p.CellWidth - p.PictureWidth / 2 + 398 + p.CellWidth / 2,
          p.OriginY + r * p.CellHeight - p.PictureHeight / 2 + 293 + p.CellHeight / 2};
}

void EpisodePlayer::SolveThePanel() {
  const TPuzzle2& p = Game->Puzzle2;
  // Grid is indexed by column, then row; cell k is column k / rows, row k % rows.
  const int32_t cols = int32_t(p.Grid.size()), rows = cols > 0 ? int32_t(p.Grid[0].size()) : 0;
  const int32_t n = cols * rows;
  ASSERT_GT(n, 0);
  const auto piece = [&](int32_t k) { return p.Grid[size_t(k / rows)][size_t(k % rows)].Piece; };
  const auto kind = [&](int32_t k) { return p.Pieces[size_t(piece(k))].Kind; };
  const auto group = [&](int32_t k) { return p.Pieces[size_t(piece(k))].Group; };
  const auto pair = [&](int32_t a, int32_t b) {
    ClickAt(PanelCell(a / rows, a % rows));
    ClickAt(PanelCell(b / rows, b % rows));
    // Rounds 600 ms up to whole frames: with 16 ms frames, (600 + 15) / 16 gives 38.
    FShell->Frames(int32_t((600 + ShellHarness::FrameMs - 1) / ShellHarness::FrameMs));  // the slide and the fade
  };
  // Each move first clicks two cells whose pieces have a nonzero kind and share a group; failing
  // that, the first cell not at home and a kind-0 cell whose group equals that cell's index. It
  // stops when neither is found or after 4n moves.
  for (int32_t moves = 0; moves < 4 * n; ++moves) {
    int32_t a = -1, b = -1;
    for (int32_t i = 0; i < n && b < 0; ++i)
      for (int32_t j = i + 1; j < n && b < 0; ++j)
        if (kind(i) != 0 && kind(j) != 0 && group(i) == group(j)) a = i, b = j;
    if (b < 0) {
      const auto home = [&](int32_t k) { return puzzle2::PieceIsHome(piece(k), k, n); };
      for (int32_t k = 0; k < n && b < 0; ++k) {
        if (home(k)) continue;
        a = k;
        for (int32_t j = 0; j < n && b < 0; ++j)
          if (j != k && kind(j) == 0 && group(j) == k) b = j;
      }
    }
    if (b < 0) break;
    pair(a, b);
  }
  EXPECT_TRUE(Game->Puzzle2DoneAt.IsSet()) << "the grid is not solved\n  " << Describe();
}

void EpisodePlayer::Key(int32_t scancode) { FShell->Key(scancode); }

void EpisodePlayer::Type(const std::string& utf8) { FShell->Type(utf8); }

// The output folder lies under the working directory and ends in '/'.
std::string EpisodePlayer::FrameOutputFolder() {
  return (std::filesystem::current_path() / "e2e-frames").string() + "/";
}

// Does nothing unless FCompareFrames is set. The PNG files are compared byte for byte, so equal
// pixels written with other encoder settings still differ.
void EpisodePlayer::Frame(const std::string& name) {
  if (!FCompareFrames) return;
  const std::string folder = FrameOutputFolder();
  std::filesystem::create_directories(folder);
  const std::string drawn = folder + name + ".png";
  ASSERT_TRUE(FShell->SavePresentedFrame(drawn)) << "no frame presented for " << name;
  const std::string goldenName = GLOAM_FIXTURES_DIR "/golden/e2e/" + name + ".png";
  // A missing golden is a failure that names the frame just drawn.
  if (!std::filesystem::exists(goldenName)) {
    ADD_FAILURE() << "no golden " << goldenName << "; the frame drawn is " << drawn;
    return;
  }
  EXPECT_TRUE(ReadWhole(drawn) == ReadWhole(goldenName))
      << "frame " << name << " differs from " << goldenName << "; see " << drawn << "\n  " << Describe();
}

std::string EpisodePlayer::TopWindow() {
  const TZanForm* top = FShell->Engine().InterfaceEngine->GetTopModal();
  return top != nullptr ? top->Name() : std::string();
}

// Only string values come back; a value of any other type gives an empty string.
std::string EpisodePlayer::Property(const std::string& widget, const std::string& property) {
  const TZanVariant value = FShell->Engine().InterfaceEngine->GetObjectValue(widget, property);
  const std::string* text = std::get_if<std::string>(&value);
  return text != nullptr ? *text : std::string();
}

// An empty string when there is no game or the index is out of range, as for -1.
std::string EpisodePlayer::CurrentSceneID() {
  const bool known = Game != nullptr && Game->CurrentScene >= 0 && size_t(Game->CurrentScene) < Game->Scenes.size();
  return known ? Game->Scenes[size_t(Game->CurrentScene)].ID : std::string();
}

// Searches each scene with that ID in order, matching an entry by ItemsID or by ZonesID, and
// returns the first match.
TLevelItem* EpisodePlayer::Entry(const std::string& scene, const std::string& id) {
  if (Game == nullptr) return nullptr;
  for (TScene& candidate : Game->Scenes) {
    if (candidate.ID != scene) continue;
    for (TLevelItem& entry : candidate.Items)
      if (entry.ItemsID == id || entry.ZonesID == id) return &entry;
  }
  return nullptr;
}

std::string EpisodePlayer::Describe() {
  std::ostringstream text;
  text << "tick " << FShell->Clock().TickMs() << ", top window \"" << TopWindow() << "\"";
  if (Game == nullptr) return text.str() + ", no game";
  text << ", state " << int(Game->State) << ", scene \"" << CurrentSceneID() << "\", in hand "
       << (Game->ItemInHand != nullptr ? Game->ItemInHand->ItemsID : std::string("nothing")) << ", items [";
  for (const TLevelItem* item : Game->Player.Items) text << item->ItemsID << " ";
  text << "]";
  return text.str();
}

// Keeps only the last count messages: with five messages and a count of 3, the first two are
// dropped.
std::vector<std::string> EpisodePlayer::LogTail(size_t count) const {
  std::vector<std::string> messages = FShell->Log();
  if (messages.size() > count) messages.erase(messages.begin(), messages.end() - std::ptrdiff_t(count));
  return messages;
}

// Collects error and warning lines of the current log, leaving out the three messages the variable
// firstStart lists. With no log it returns a single "no log" line, so a test expecting no problems
// fails.
std::vector<std::string> EpisodePlayer::Problems() {
  const TLogFile* log = LogEngine().CurrentLog;
  if (log == nullptr) return {"no log"};
  std::ifstream file(log->Folder + log->FileName, std::ios::binary);
  std::vector<std::string> problems;
  for (std::string line; std::getline(file, line);) {
    const bool problem = line.find(log->ErrorLabel) != std::string::npos || line.find(log->WarningLabel) != std::string::npos;
    const bool firstStart = line.find("Tag is nil") != std::string::npos ||
                            line.find("create options.cfg") != std::string::npos ||
                            line.find("Players.dat) File not found") != std::string::npos;
    if (problem && !firstStart) problems.push_back(line);
  }
  return problems;
}
