// TZanInterfaceEffect, a widget that runs a named effect template of the graphics engine at its
// place, once on request or over and over; and TZanInterfaceEffectScript, a widget that starts
// and stops a form's effect widgets on a timed script. Owned like every widget; a script's steps
// refer to effect widgets they do not own.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "interface/ZanInterfaceObject.h"
#include "platform/Tick.h"

class TZanInterfaceEffect : public TZanInterfaceObject {
public:
  static const TZanClassInfo& StaticClass();
  const TZanClassInfo& ClassType() const override { return StaticClass(); }

  void Assign(const TZanObject* source) override;
  // Only while started: the picture, then the effect on the drawing interface's own target.
  void Draw(const std::string& target) override;

  // Restarts the effect at now (the frame clock).
  void Start(plat::Tick now);
  // Runs the effect while visible with AutoRun or Run; a finished run clears Run, so that an
  // AutoRun effect starts again at the next tick.
  void Tick(plat::Tick now);

  bool Run() const { return FRun; }
  // False also stops the drawing at once.
  void SetRun(bool value);
  // Without what the writer does, as a script gives its effects back their settings.
  void StoreRun(bool value) { FRun = value; }

  std::string ZanEffectName;
  bool AutoRun = true;
  bool Started = false;   // restarted, and updated and drawn since
  bool Finished = false;  // what the last update answered

private:
  bool FRun = false;
};

// One step of a script: at Delay ms from the script's start, "RunEff" or "StopEff" the effect.
struct TZanInterfaceEffectsAction {
  TZanInterfaceEffect* Effect = nullptr;  // not owned
  std::string Action;
  int32_t Delay = 0;  // ms
  bool Done = false;
  bool SavedRun = false;  // the effect's settings when the script was set
  bool SavedAutoRun = false;
};
using TZanInterfaceEffectsActionList = std::vector<TZanInterfaceEffectsAction>;

class TZanInterfaceEffectScript : public TZanInterfaceObject {
public:
  static const TZanClassInfo& StaticClass();
  const TZanClassInfo& ClassType() const override { return StaticClass(); }

  // Only while started.
  void Draw(const std::string& target) override;
  void ForgetObject(const TZanObject* obj) override;

  // Steps written 'Delay:Action="EffectName"', one separator character between them. The
  // effects must exist already; a step naming none is dropped with an error, and a step that
  // cannot be read ends the script there.
  void SetScript(const std::string& value);
  const std::string& Script() const { return FScript; }
  bool Run() const { return FRun; }
  // False also lets the script start afresh at its next run.
  void SetRun(bool value);
  // The frame step, now on the frame clock.
  void Tick(plat::Tick now);
  // The form was hidden: the script starts afresh later and its effects get their settings back.
  void Reset();

  const TZanInterfaceEffectsActionList& Steps() const { return FSteps; }
  bool Started() const { return FStarted; }

  bool AutoRun = true;
  bool Replay = false;  // start again once every effect has finished

private:
  void GiveBackSettings(bool throughWriter);

  std::string FScript;
  TZanInterfaceEffectsActionList FSteps;
  plat::Tick FStartTime;
  bool FRun = false;
  bool FStarted = false;
};
