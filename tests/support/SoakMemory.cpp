/*
 * Measures memory at the title screen and judges a soak's run of such samples. SampleAtTitle
 * records the live heap, the bytes of each surface's planes by name and the sizes of the effect,
 * sound and widget stores. HeapGrowth bounds the heap with the pictures taken out. PictureGrowth
 * bounds, for each sample, the picture bytes beyond those of the first sample. Both return an
 * empty string while within their allowance, or else one line describing the fault.
 */
#include "support/SoakMemory.h"

#include <algorithm>
#include <utility>

#include "effects/ZanEffectLists.h"
#include "graphics/ZanSurfaceEngine.h"
#include "interface/ZanInterfaceEngine.h"
#include "shell/MainUnit.h"
#include "shell/ZanGameEngine.h"
#include "sound/ZanSound.h"
#include "support/AddressSanitizer.h"

#if !GLOAM_ADDRESS_SANITIZER
#include <malloc.h>
#elif __has_include(<sanitizer/allocator_interface.h>)
#include <sanitizer/allocator_interface.h>
#else
// GCC's runtime has it, though GCC installs no header declaring it.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

// The pictures beyond the first sample's shown with a fault: the largest.
constexpr size_t PicturesNamed = 8;

// Picture bytes are counted from capacities, so they can exceed the heap figure; the subtraction
// is floored at zero rather than wrapping (heap 10, pictures 12 gives 0).
size_t HeapBesidePictures(const TitleSample& sample) {
  return sample.HeapBytes - std::min(sample.PictureBytes(), sample.HeapBytes);
}

// Sorted by bytes, largest first, with ties by name; at most PicturesNamed are listed, so 10
// pictures print 8 of them and then " and 2 more".
std::string LargestBeyond(const TitleSample& sample, const TitleSample& first) {
  std::vector<std::pair<size_t, std::string>> beyond;
  for (const auto& [name, bytes] : sample.Beyond(first)) beyond.emplace_back(bytes, name);
  std::sort(beyond.begin(), beyond.end(),
            [](const auto& a, const auto& b) { return a.first != b.first ? a.first > b.first : a.second < b.second; });
  std::string text;
  for (size_t i = 0; i < beyond.size() && i < PicturesNamed; ++i)
    text += (i == 0 ? "" : ", ") + beyond[i].second + " (" + std::to_string(beyond[i].first) + ")";
  if (beyond.size() > PicturesNamed) text += " and " + std::to_string(beyond.size() - PicturesNamed) + " more";
  return text;
}

}  // namespace

size_t TitleSample::PictureBytes() const {
  size_t total = 0;
  for (const auto& [name, bytes] : Pictures) total += bytes;
  return total;
}

// Only growth counts: a picture that shrank or vanished adds nothing, and a new name counts whole.
// Example: first A=100; now A=150 and B=40 gives {A:50, B:40}.
std::map<std::string, size_t> TitleSample::Beyond(const TitleSample& first) const {
  std::map<std::string, size_t> beyond;
  for (const auto& [name, bytes] : Pictures) {
    const auto before = first.Pictures.find(name);
    const size_t held = before == first.Pictures.end() ? 0 : before->second;
    if (bytes > held) beyond[name] = bytes - held;
  }
  return beyond;
}

size_t TitleSample::PicturesBeyond(const TitleSample& first) const {
  size_t total = 0;
  for (const auto& [name, bytes] : Beyond(first)) total += bytes;
  return total;
}

namespace soak_memory {

size_t LiveHeapBytes() {
#if GLOAM_ADDRESS_SANITIZER
  return __sanitizer_get_current_allocated_bytes();
#else
  // In glibc, uordblks is the bytes in use in ordinary chunks and hblkhd the bytes in mmapped
  // chunks; together they are the live heap.
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
#endif
}

TitleSample SampleAtTitle(TZanGameEngine& engine, int32_t minute) {
  TitleSample sample;
  sample.Minute = minute;
  sample.HeapBytes = LiveHeapBytes();
  // Capacity rather than size, so reserved but unused storage is counted too; a repeated surface
  // name keeps only the last surface's bytes.
  for (const TZanSurface& surface : engine.SurfaceEngine->Surfaces)
    sample.Pictures[surface.Name] = surface.Pixels.capacity() + surface.Alpha.capacity() +
                                    surface.ShaderWeights.capacity() + surface.ShaderAux.capacity();
  const TZanEffectLists& effects = *engine.EffectLists;
  sample.Templates = effects.EffectTemplates.size();
  sample.Lists = effects.EffectLists.size();
  for (const TEffectList& list : effects.EffectLists) {
    sample.Instances += list.Effects.size();
    sample.ListNames.insert(list.Name);
  }
  // The sound engine may not exist, and then no streams are counted.
  sample.Streams = SoundEngine != nullptr ? SoundEngine->MusicList.size() : 0;
  sample.Widgets = size_t(engine.InterfaceEngine->Count());
  return sample;
}

std::string HeapGrowth(const std::vector<TitleSample>& samples) {
  if (samples.size() < 2) return "fewer than two checkpoints: no sample to compare";
  // With three or more samples, the baseline is the one after the first minute; with exactly two,
  // it is the first.
  const TitleSample& baseline = samples.size() > 2 ? samples[1] : samples.front();
  const size_t first = HeapBesidePictures(baseline), last = HeapBesidePictures(samples.back());
  // For example, a 400 MiB baseline allows 20 MiB of growth, while a 100 MiB baseline gets the 8
  // MiB floor because its 5 % is only 5 MiB.
  const size_t allowed = std::max(HeapGrowthFloor, first / 20);
  if (last <= first + allowed) return {};
  return "the live heap beside the pictures grew from " + std::to_string(first) + " bytes at minute " +
         std::to_string(baseline.Minute) + " to " + std::to_string(last) + " at minute " +
         std::to_string(samples.back().Minute) + ", past the allowance of " + std::to_string(allowed);
}

std::string PictureGrowth(const std::vector<TitleSample>& samples) {
  // Fewer than two: HeapGrowth says so.
  if (samples.size() < 2) return {};
  const TitleSample& first = samples.front();
  // The search skips the first sample, which would be zero beyond itself; of equal samples, the
  // earliest is the one chosen.
  const auto furthest = std::max_element(samples.begin() + 1, samples.end(), [&](const auto& a, const auto& b) {
    return a.PicturesBeyond(first) < b.PicturesBeyond(first);
  });
  const size_t beyond = furthest->PicturesBeyond(first);
  // A total exactly at the allowance passes.
  if (beyond <= PictureAllowance) return {};
  return "the title at minute " + std::to_string(furthest->Minute) + " holds " + std::to_string(beyond) +
         " bytes of pictures beyond those it held at minute " + std::to_string(first.Minute) +
         ", past the allowance of " + std::to_string(PictureAllowance) + ": " + LargestBeyond(*furthest, first);
}

}  // namespace soak_memory
