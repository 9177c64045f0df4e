// The story player: loads one history script and plays it on the whole screen. TGame owns the
// running player; the surfaces, effect templates and instances it makes belong to the engines.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Tick.h"

class IGameShell;
class TZanSurfaceEngine;
struct TGameServices;

// One command line of a script. A new action is all zeros, empty texts and ShowFlag false.
struct tAction {
  uint8_t Code = 0;  // 1 to 12
  int32_t X1 = 0;
  int32_t Y1 = 0;
  int32_t X2 = 0;
  int32_t Y2 = 0;
  int32_t Duration = 0;  // ms; the start tick of Play
  int32_t StartDelay = 0;  // ms
  int32_t MoveMode = 0;  // 1 square-root easing
  double ZoomFrom = 0;
  double ZoomTo = 0;
  int32_t Width = 0;
  int32_t Height = 0;
  std::string Name;
  std::string Picture;
  std::string TextKey;
  std::string StringsObject;
  std::string TextPlaceID;
  int32_t TextPlaceAction = 0;
  int32_t DelayAfter = 0;  // ms
  bool ShowFlag = false;
  double AlphaFrom = 0;
  double AlphaTo = 0;
};

// One picture or particle effect a script has named.
struct tPict {
  uint8_t Kind = 0;  // 1 picture, 2 particle effect
  std::string Name;
  double X = 0;
  double Y = 0;
  bool Visible = false;
  bool Moving = false;
  bool Zooming = false;
  bool Fading = false;
  int32_t MoveFromX = 0;
  int32_t MoveFromY = 0;
  int32_t MoveToX = 0;
  int32_t MoveToY = 0;
  int32_t MoveMode = 0;
  plat::Tick MoveStart;
  plat::Tick MoveEnd;
  double ZoomFrom = 0;
  double ZoomTo = 0;
  plat::Tick ZoomStart;
  plat::Tick ZoomEnd;
  int32_t Width = 0;
  int32_t Height = 0;
  double Alpha = 1.0;
  double AlphaFrom = 0;
  double AlphaTo = 0;
  plat::Tick FadeStart;
  plat::Tick FadeEnd;
  bool SubPixel = false;
  // Not read from the script: the zoom's surface name, built once rather than every frame; whether
  // this zoom's refusal was logged, so that a refused zoom logs once, not every frame.
  std::string ZoomSurface;
  bool ZoomRefusalLogged = false;
};

// A script line whose number does not convert; the load stops at that line.
class EHistoryScriptError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// A name a script may use for a picture, an effect or a script: no folder part ("\", "/" or
// ":"), not "." or "..", no control characters. Script names come from outside data and must
// never reach beyond their folder.
bool IsBareFileName(std::string_view name);

class TZanHistory {
public:
  TZanHistory() = default;
  TZanHistory(const TZanHistory&) = delete;
  TZanHistory& operator=(const TZanHistory&) = delete;
  // A sound the script queued to start later goes with it: it would play over what follows.
  virtual ~TZanHistory();

  // The engines it plays with and the shell it reads the frame tick from; not owned.
  void Attach(const TGameServices& services, IGameShell& shell);

  // Raises EHistoryScriptError at a number that does not convert; the earlier actions stay.
  void LoadFromFile(const std::string& path, bool fromPackedFile);
  static void NextArgument(std::string& line, std::string& token);

  void Start(plat::Tick time);
  void Tick(plat::Tick now);
  void CreateAction();
  // -1 for a name that is not a bare file name.
  int32_t AddPicture(const std::string& name);
  void Draw(const std::string& target);
  void Click();
  void SkipToLast();
  void FreeEffects();

  std::vector<tPict> Pictures;  // in drawing order
  std::vector<tAction> Actions;  // in file order
  TZanSurfaceEngine* SurfaceEngine = nullptr;  // not owned
  int32_t CurrentAction = 0;  // the next action to run; -1 once the script has ended
  plat::Tick DueTime;  // frame tick of the next action
  bool Finished = false;
  std::string FileName;  // such as "Prolog1.txt"
  std::string Path;
  // Set by the story once it has handed the finished script on, so it does so only once.
  bool AfterDialogDone = false;

private:
  void ParseLine(const std::string& line);
  void ParseTextLine(tAction& action, const std::string& argText);
  void LoadEffectTemplate(const std::string& name);
  void ShowText(const tAction& action);
  void NewPicture(const tAction& action, plat::Tick now);
  bool Owns(const std::vector<std::string>& names, const std::string& name) const;
  void DrawPicture(tPict& pict, const std::string& target, int32_t targetIndex, plat::Tick now);
  bool PrepareZoom(tPict& pict, plat::Tick now, double& z, int32_t& width, int32_t& height);
  void RenderZoom(const tPict& pict, double z, int32_t width, int32_t height, const std::string& target, bool real);
  plat::Tick Now() const;
  // Takes back the sounds this script queued that are not yet due; those due still play.
  void DropDelayedSounds();

  const TGameServices* FServices = nullptr;
  IGameShell* FShell = nullptr;
  plat::Tick FLastTick;  // of the last Start or Tick
  // What this player loaded or created itself; only these are ever replaced or freed.
  std::vector<std::string> FOwnedSurfaces;
  std::vector<std::string> FOwnedEffects;
};
