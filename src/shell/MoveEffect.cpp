// A picture flown along a straight line by an effect template: the template's first particle
// system shows the picture, and the instance's path (and, for "efMoveItem.xml", its size) is
// written as a morph script from the end points and the time.
#include <exception>
#include <stdexcept>
#include <string>

#include "core/Numbers.h"
#include "core/ZanLogEngine.h"
#include "effects/ZanEffectLists.h"
#include "effects/ZanFXParticles.h"
#include "effects/ZanFXPath.h"
#include "shell/ZanGameEngine.h"

namespace {

constexpr const char* SizedTemplate = "efMoveItem.xml";
constexpr size_t ResourceLength = 32;

std::string Seconds(int32_t ms, int decimals) { return FormatFixed(ms / 1000.0, decimals); }

TZanPiecewiseFunc* PathFunction(TZanParticleEffect& effect, const char* function) {
  const int32_t index = effect.IndexOfFunction(function);
  return index >= 0 ? dynamic_cast<TZanPiecewiseFunc*>(effect.GetFunction(index)) : nullptr;
}

void Rescript(TZanPiecewiseFunc& path, const std::string& script) {
  path.Reset();
  path.SetScript(script);
}

}  // namespace

std::string TZanGameEngine::MovePathScript(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t time) {
  const std::string end = "(" + IntToStr(x2) + "," + IntToStr(y2) + ")";
  return "Set Linear; Set Timing " + Seconds(time, 1) + "; Path  (" + IntToStr(x1) + "," + IntToStr(y1) + ") -- " +
         end + "; Ending Stop " + end + ";";
}

std::string TZanGameEngine::MoveSizeScript(double from, double to, int32_t time) {
  const std::string target = "(" + FormatFixed(to, 1) + ")";
  return "Path (" + FormatFixed(from, 1) + ") -- \"" + Seconds(time, 2) + "\" " + target + " ; Ending Stop " + target +
         ";";
}

// A template that cannot fly the picture leaves nothing behind: no instance and no list that
// this call made, and a line naming the call.
void TZanGameEngine::CreateMoveEffect(const std::string& name, const std::string& listName,
                                      const std::string& effectFile, const std::string& picture, int32_t x1, int32_t y1,
                                      int32_t x2, int32_t y2, int32_t time, plat::DueTick startTime, double sizeFrom,
                                      double sizeTo) {
  try {
    // A negative time became a lifetime of weeks, or none at all, and the flight never ended.
    if (time < 0) {
      LogEngine().AddWarning("TZanGameEngine.CreateMoveEffect (" + name + ") time " + IntToStr(time) + " read as 0");
      time = 0;
    }
    if (EffectLists == nullptr) throw std::logic_error("no effect lists");
    TZanEffectLists& lists = *EffectLists;
    const bool listExisted = lists.GetEffectListIndexByName(listName) >= 0;
    if (!listExisted) lists.AddEffectList(listName);
    const bool effectExisted = listExisted && lists.GetEffectFromList(name, listName) != nullptr;
    const plat::Tick start = startTime.IsSet() ? startTime.At() : FFrameTime;
    lists.AddEffectToList(name, listName, effectFile, start, 0, 0);
    TZanParticleEffect* effect = lists.GetEffectFromList(name, listName);
    if (effect == nullptr) return;
    const bool sized = effectFile == SizedTemplate;
    TZanPiecewiseFunc* path = PathFunction(*effect, "FPath");
    TZanPiecewiseFunc* size = sized ? PathFunction(*effect, "FSize") : nullptr;
    if (path == nullptr || (sized && size == nullptr)) {
      if (!effectExisted) lists.DeleteEffectFromList(name, listName);
      if (!listExisted) lists.DeleteEffectList(listName);
      throw std::runtime_error("the template has no path or size function");
    }
    effect->SetStartTime(start);
    if (TZanParticleSystem* carrier = effect->GetParticleSystemCount() > 0 ? effect->GetParticleSystem(0) : nullptr) {
      carrier->ClearParticles();
      carrier->Resource = picture.substr(0, ResourceLength);
    }
    Rescript(*path, MovePathScript(x1, y1, x2, y2, time));
    if (sized) Rescript(*size, MoveSizeScript(sizeFrom, sizeTo, time));
    effect->SetLifetime(static_cast<uint32_t>(time));
    effect->Init();
  } catch (const std::exception&) {
    LogEngine().AddError("TZanGameEngine.CreateMoveEffect (" + name + ", " + listName + ", " + picture + ", " +
                         IntToStr(x1) + ", " + IntToStr(y1) + ", " + IntToStr(x2) + ", " + IntToStr(y2) + ", " +
                         IntToStr(time) + ")");
  }
}
