// A scripted player of the generated episode, on ShellHarness: the program folder the build
// makes, a temporary preference folder, the fake clock and the plain blend kernels, so a frame
// is the same on every machine. Its verbs act as a player does and run the frames the action
// needs; a step that does not reach its goal fails the test with the game's state and the
// log's tail.
//
//   EpisodePlayer player(GLOAM_GAME_FOLDER "/");
//   player.Start();
//   player.RunUntil([&] { return player.TopWindow() == "WYourName"; }, 2000, "the name window");
//   player.Type("Ada");
//   player.Frame("title");          // against tests/fixtures/golden/e2e/title.png
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Geometry.h"
#include "support/ShellHarness.h"
#include "support/TempDir.h"

struct TLevelItem;
struct TMiniGamePict;

class EpisodePlayer {
public:
  static constexpr int32_t ScancodeReturn = 40;

  // programFolder ends in '/'. The vector blend kernels round some blends apart from the plain
  // ones, so frames compared across machines need plainKernels; without it the engine takes
  // what the processor offers, as the program does. startTick is the clock's first tick.
  // preferenceBelow, a relative path ending in '/', puts the preference folder that much deeper
  // (a long user name, a deep desktop folder).
  explicit EpisodePlayer(const std::string& programFolder, bool plainKernels = true,
                         uint32_t startTick = ShellHarnessOptions().StartTick, const std::string& preferenceBelow = {});

  ShellHarness& Shell() { return *FShell; }

  // The first activation: the display, the loading screen, the first window.
  void Start();
  // The program started again on the same preference folder, as a player starts it after the
  // last run ended, a minute of the machine's uptime later; then Start. killed: the run before
  // ended as a killed process does, without its own shutdown.
  void Restart(bool killed = false);
  // A players file as the game wrote it (a saved point), put in the preference folder and the
  // program started again on it.
  void StartFrom(const std::string& players);
  // The players file of a saved point of tests/fixtures/saved ("boat", "panel", "shore", "courtyard").
  static std::string SavedPoint(const std::string& name);
  // Off, Frame does nothing: another run's frames in the output folder stay as they were.
  void CompareFrames(bool on) { FCompareFrames = on; }

  // Frames until done holds. After limit frames the step fails (what names it) and false
  // comes back.
  bool RunUntil(const std::function<bool()>& done, int32_t limit, const std::string& what);
  bool ReachWindow(const std::string& name, int32_t limit = 2000);

  // The pointer (the system's too) moved there.
  void MoveTo(TPoint at);
  // The pointer moved there, a press and release, then two frames for the click's effects.
  void ClickAt(TPoint at);
  void ClickWidget(const std::string& name);
  // The screen's middle clicked frame by frame while the story file plays, as a player clicks
  // through its words. After limit frames the step fails (what names it) and false comes back.
  bool ClickThroughStory(const std::string& file, int32_t limit, const std::string& what);
  // The entry of that ID (or zone ID) in the scene; its click area: the centre of its polygon, or of its picture when it has none.
  void ClickEntry(const std::string& scene, const std::string& id);
  // The held item's slot clicked with the panel opened at the bottom edge.
  void TakeFromInventory(const std::string& id);
  void Key(int32_t scancode);
  void Type(const std::string& utf8);

  // The prologue's way as the generated episode lays it out, a step each; every step ends once
  // its goal is reached (or fails).
  void NewPlayer(const std::string& name);  // the first start: the name given, the title shown
  void PlayCasual();                        // Play, Casual, the opening skipped: the first scene in play
  void TakeTheLantern();                    // from the grass at the gate into the inventory
  void PassTheGate();                       // on to the jetty
  void HangTheLantern();                    // from the inventory on the jetty's hook
  void EnterTheBoat();                      // the boat's search, past the tutorial's two messages
  // The boat's search played on from its messages to "Well found!": every thing found, the
  // glasses' messages closed, the silhouette pieces placed.
  void FinishTheSearch();
  // The same up to the last thing found, before "Well found!" opens.
  void FindEverything();
  // The panel puzzle's grid, once Victor's words are over, solved as a player reads it: the
  // halves of one piece joined, then whole pieces swapped home.
  void SolveThePanel();
  // The middle of the panel puzzle's cell (c, r) as the grid is drawn.
  static TPoint PanelCell(int32_t c, int32_t r);

  // A point where the picture lying at origin is clearly opaque, the nearest to its middle.
  TPoint OpaquePoint(const std::string& picture, TPoint origin, int32_t width, int32_t height);
  // The search's thing clicked where it is opaque: found.
  void Find(const TMiniGamePict& layer);
  // Each silhouette piece on show picked up and put down where it belongs.
  void PlacePieces();

  // The frame last presented, as PNG, byte for byte against its golden picture; a missing or
  // different golden fails and leaves the frame drawn in FrameOutputFolder().
  void Frame(const std::string& name);
  static std::string FrameOutputFolder();

  std::string TopWindow();
  std::string Caption(const std::string& widget) { return Property(widget, "Caption"); }
  std::string Property(const std::string& widget, const std::string& property);
  static std::string CurrentSceneID();
  static TLevelItem* Entry(const std::string& scene, const std::string& id);
  static TPoint ClickPoint(const TLevelItem& entry);
  // State, scene, top window, hand and inventory in one line, for failure messages.
  std::string Describe();
  std::vector<std::string> LogTail(size_t count = 15) const;
  // The log's errors and warnings but those of a first start (no options, no players yet).
  static std::vector<std::string> Problems();

private:
  void PinPlainKernels();

  std::string FProgramFolder;
  TempDir FPreferenceRoot;  // outlives every run of the program
  std::string FPreferenceRootPath;  // FPreferenceRoot's, or a folder below it
  std::unique_ptr<ShellHarness> FShell;
  bool FPlainKernels;
  bool FCompareFrames = true;
};
