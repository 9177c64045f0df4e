/*
 * Wraps a graphics effect template and a timed script that drives such widgets. A
 * TZanInterfaceEffect restarts its named template on the first tick it runs, updates it on each
 * tick through the drawing interface, and draws it only while Started. When an update reports it
 * finished, Run is cleared. A TZanInterfaceEffectScript turns its Script text into steps that
 * point at effect widgets. On each tick it sets Run on every effect whose delay from the script's
 * start has passed. Reset, Replay and ForgetObject hand the effects back the settings saved when
 * the script was set, or drop steps whose effect is gone.
 */
#include "interface/ZanInterfaceEffect.h"

#include <algorithm>

#include "core/SFunctions.h"
#include "core/ZanLogEngine.h"
#include "graphics/ZanGraphicInterface.h"

namespace {

using IE = TZanInterfaceEffect;
using S = TZanInterfaceEffectScript;

// Run is written through SetRun, so a loaded false also clears Started; AutoRun is a plain field.
std::vector<TZanPropInfo> EffectProperties() {
  using K = TZanPropKind;
  return {
      Prop<IE>("ZanEffectName", K::String, &IE::ZanEffectName),
      Prop<IE>("AutoRun", K::Boolean, &IE::AutoRun),
      Prop<IE>("Run", K::Boolean, &IE::Run, &IE::SetRun),
  };
}

std::vector<TZanPropInfo> ScriptProperties() {
  using K = TZanPropKind;
  return {
      Prop<S>("Script", K::String, &S::Script, &S::SetScript),
      Prop<S>("AutoRun", K::Boolean, &S::AutoRun),
      Prop<S>("Run", K::Boolean, &S::Run, &S::SetRun),
      Prop<S>("Replay", K::Boolean, &S::Replay),
  };
}

}  // namespace

const TZanClassInfo& TZanInterfaceEffect::StaticClass() {
  static const TZanClassInfo info("TZanInterfaceEffect", &TZanInterfaceObject::StaticClass(),
                                  &CreateZanObject<TZanInterfaceEffect>, EffectProperties());
  return info;
}

// FRun is copied directly, so this widget's Started and Finished keep their values.
void TZanInterfaceEffect::Assign(const TZanObject* source) {
  TZanInterfaceObject::Assign(source);
  const auto* from = dynamic_cast<const TZanInterfaceEffect*>(source);
  if (from == nullptr || from == this) return;
  ZanEffectName = from->ZanEffectName;
  AutoRun = from->AutoRun;
  FRun = from->FRun;
}

// Clearing Started stops Draw at once and makes the next running Tick call Start again.
void TZanInterfaceEffect::SetRun(bool value) {
  FRun = value;
  if (!value) Started = false;
}

void TZanInterfaceEffect::Start(plat::Tick now) {
  if (IZanGraphic* graphic = Graphic()) graphic->ReStartEffect(ZanEffectName, now);
  Started = true;
}

// With AutoRun set, a finished run clears Started through SetRun, so the template restarts on the
// next tick and loops.
void TZanInterfaceEffect::Tick(plat::Tick now) {
  IZanGraphic* graphic = Graphic();
  if (!Visible() || !(AutoRun || FRun) || graphic == nullptr) return;
  if (!Started) Start(now);
  Finished = graphic->UpdateEffect(ZanEffectName, now);
  if (Finished) SetRun(false);
}

void TZanInterfaceEffect::Draw(const std::string& target) {
  if (!Started) return;
  TZanInterfaceObject::Draw(target);
  if (IZanGraphic* graphic = Graphic()) graphic->DrawEffect(ZanEffectName, AbsLeft(), AbsTop());
}

const TZanClassInfo& TZanInterfaceEffectScript::StaticClass() {
  static const TZanClassInfo info("TZanInterfaceEffectScript", &TZanInterfaceObject::StaticClass(),
                                  &CreateZanObject<TZanInterfaceEffectScript>, ScriptProperties());
  return info;
}

// Trace for '500:RunEff="Glow";': colon 3 gives delay 500, equals 10, the quote at 16, name
// "Glow", action "RunEff", and at 18 for the next step.
void TZanInterfaceEffectScript::SetScript(const std::string& value) {
  FScript = value;
  FSteps.clear();
  const std::string_view text(FScript);
  // Where the next step's delay starts: one character past the previous step's closing quote.
  for (size_t at = 0; at < text.size();) {
    const size_t colon = text.find(':', at);
    if (colon == std::string_view::npos) break;
    const TValResult delay = ValToIntChecked(text.substr(at, colon - at));
    const size_t equals = text.find('=', colon + 1);
    if (delay.Code != 0 || equals == std::string_view::npos) {
      LogEngine().AddError("[TZanInterfaceEffectScript.SetScript] - " + Name() + ": the step \"" +
                           std::string(text.substr(at)) + "\" cannot be read; the script ends before it");
      break;
    }
    // The search starts past the '=' and the opening quote, so the name is what lies between the
    // two quotes.
    const size_t close = text.find('"', std::min(equals + 2, text.size()));
    if (close == std::string_view::npos) break;
    const std::string name(text.substr(equals + 2, close - equals - 2));
    at = close + 2;
    const TZanEngine* engine = TZanObject::GetEngine();
    auto* effect = dynamic_cast<TZanInterfaceEffect*>(engine != nullptr ? engine->GetObjectByName(name) : nullptr);
    if (effect == nullptr) {
      LogEngine().AddError("[TZanInterfaceEffectScript.SetScript] - Effect: \"" + name + "\" not found!");
      continue;
    }
    // Run and AutoRun are saved as they are now, when the script is set, not when it starts.
    FSteps.push_back({effect, std::string(text.substr(colon + 1, equals - colon - 1)), delay.Value, false,
                      effect->Run(), effect->AutoRun});
  }
}

void TZanInterfaceEffectScript::SetRun(bool value) {
  FRun = value;
  if (!value) FStarted = false;
}

// Like an effect, the script runs while visible with AutoRun or Run.
void TZanInterfaceEffectScript::Tick(plat::Tick now) {
  if (!Visible() || !(AutoRun || FRun)) return;
  // A fresh start clears every step's Done and its effect's Finished, so a replay begins with none
  // counted as done.
  if (!FStarted) {
    for (TZanInterfaceEffectsAction& step : FSteps) {
      step.Done = false;
      step.Effect->Finished = false;
    }
    FStartTime = now;
    FStarted = true;
  }
  bool allDone = true;
  for (TZanInterfaceEffectsAction& step : FSteps) {
    step.Done = step.Effect->Finished;
    allDone = allDone && step.Done;
    // Measured from the start, so that the tick's wrap-around does not fire a step early.
    if (step.Done || int64_t{plat::ElapsedMs(now, FStartTime)} < step.Delay) continue;
    // Any other action text leaves the effect untouched, though the step still waits on Finished.
    if (step.Action == "RunEff") step.Effect->SetRun(true);
    if (step.Action == "StopEff") step.Effect->SetRun(false);
  }
  // With no steps allDone stays true, so a Replay script starts afresh on every tick.
  if (!Replay || !allDone) return;
  FStarted = false;
  GiveBackSettings(true);
}

// StoreRun skips the writer, so the effects' Started flags keep their values.
void TZanInterfaceEffectScript::Reset() {
  FStarted = false;
  GiveBackSettings(false);
}

void TZanInterfaceEffectScript::GiveBackSettings(bool throughWriter) {
  for (const TZanInterfaceEffectsAction& step : FSteps) {
    if (throughWriter) {
      step.Effect->SetRun(step.SavedRun);
    } else {
      step.Effect->StoreRun(step.SavedRun);
    }
    step.Effect->AutoRun = step.SavedAutoRun;
  }
}

void TZanInterfaceEffectScript::Draw(const std::string& target) {
  if (FStarted) TZanInterfaceObject::Draw(target);
}

// Every step on obj is removed, so no step keeps a pointer to a freed effect.
void TZanInterfaceEffectScript::ForgetObject(const TZanObject* obj) {
  std::erase_if(FSteps, [obj](const TZanInterfaceEffectsAction& step) { return step.Effect == obj; });
  TZanInterfaceObject::ForgetObject(obj);
}
