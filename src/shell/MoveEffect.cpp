// A picture flown along a straight line by an effect template: the template's first particle
// system shows the picture, and the instance's path (and, for "efMoveItem.xml", its size) is
// written as a morph script from the end points and the time.
#include "core/Numbers.h"
#include "effects/ZanEffectLists.h"
#include "effects/ZanFXParticles.h"
#include "effects/ZanFXPath.h"
#include "shell/ZanGameEngine.h"

namespace {

constexpr const char* SizedTemplate = "efMoveItem.xml";
constexpr size_t ResourceLength = 32;

std::string Seconds(int32_t ms, int decimals) { return FormatFixed(ms / 1000.0, decimals); }

// The named function of the instance starts over with script; a template without it keeps none.
void Rescript(TZanParticleEffect& effect, const char* function, const std::string& script) {
  const int32_t index = effect.IndexOfFunction(function);
  auto* path = index >= 0 ? dynamic_cast<TZanPiecewiseFunc*>(effect.GetFunction(index)) : nullptr;
  if (path == nullptr) return;
  path->Reset();
  path->SetScript(script);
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

void TZanGameEngine::CreateMoveEffect(const std::string& name, const std::string& listName,
                                      const std::string& effectFile, const std::string& picture, int32_t x1,
                                      int32_t y1, int32_t x2, int32_t y2, int32_t time, uint32_t startTime,
                                      double sizeFrom, double sizeTo) {
  TZanEffectLists& lists = *EffectLists;
  if (lists.GetEffectListIndexByName(listName) < 0) lists.AddEffectList(listName);
  const uint32_t start = startTime != 0 ? startTime : FrameTime();
  lists.AddEffectToList(name, listName, effectFile, start, 0, 0);
  TZanParticleEffect* effect = lists.GetEffectFromList(name, listName);
  if (effect == nullptr) return;
  effect->SetStartTime(start);
  if (TZanParticleSystem* carrier = effect->GetParticleSystemCount() > 0 ? effect->GetParticleSystem(0) : nullptr) {
    carrier->ClearParticles();
    carrier->Resource = picture.substr(0, ResourceLength);
  }
  Rescript(*effect, "FPath", MovePathScript(x1, y1, x2, y2, time));
  if (effectFile == SizedTemplate) Rescript(*effect, "FSize", MoveSizeScript(sizeFrom, sizeTo, time));
  effect->SetLifetime(static_cast<uint32_t>(time));
  effect->Init();
}
