/*
 * Reads the processor's identification through a CpuidSource. Leaf 0 gives the vendor text and the
 * highest standard leaf. Leaf 1 gives family, model and the standard feature bits, and the
 * extended leaves give further feature bits and the brand text. The overloads without a source ask
 * the running processor. DescribeProcessor turns a brand and a feature set into a single log line.
 */
#include "core/CPUInfo.h"

#include <array>
#include <utility>

#include "core/TextUtils.h"
#include "platform/SystemInfo.h"

namespace {

// Extended leaves are numbered from here; querying this leaf returns the highest extended leaf in
// Eax.
constexpr uint32_t kExtendedBase = 0x80000000u;

struct FeatureBit {
  TCPUFeature Feature;
  unsigned Bit;
};

// Bit positions in leaf 1's Edx, mapped to feature flags.
constexpr std::array<FeatureBit, 5> kStandardBits = {{
    {TCPUFeature::CX8, 8},
    {TCPUFeature::CMOV, 15},
    {TCPUFeature::MMX, 23},
    {TCPUFeature::SSE, 25},
    {TCPUFeature::SSE2, 26},
}};
// Bit positions in extended leaf 1's Edx.
constexpr std::array<FeatureBit, 3> kExtendedBits = {{
    {TCPUFeature::MMX2, 22},
    {TCPUFeature::ThreeDNow, 31},
    {TCPUFeature::ThreeDNow2, 30},
}};

constexpr std::array<std::pair<TCPUFeature, const char*>, 6> kDescribedFeatures = {{
    {TCPUFeature::MMX, "MMX"},
    {TCPUFeature::SSE, "SSE"},
    {TCPUFeature::SSE2, "SSE2"},
    {TCPUFeature::MMX2, "MMX2"},
    {TCPUFeature::ThreeDNow, "3DNow"},
    {TCPUFeature::ThreeDNow2, "3DNow2"},
}};

template <size_t N>
void IncludeBits(TCPUFeatures& features, uint32_t reg, const std::array<FeatureBit, N>& table) {
  for (const FeatureBit& entry : table)
    if ((reg >> entry.Bit) & 1u) features.Include(entry.Feature);
}

// Appends four characters, lowest byte first; the vendor text is built from Ebx, Edx, Ecx in that
// order, 12 bytes in all.
void AppendRegister(std::string& text, uint32_t reg) {
  for (int shift = 0; shift < 32; shift += 8) text += static_cast<char>((reg >> shift) & 0xFFu);
}

}  // namespace

void GetCPUInfo(TCPUInfo& Info, const plat::CpuidSource& cpuid, uint32_t systemProcessorCount) {
  Info.Vendor = "N/A";
  Info.Features = TCPUFeatures();
  // Preset is set even when cpuid is unavailable, so Features is never all zero after this call.
  Info.Features.Include(TCPUFeature::Preset);
  Info.ProcessorCount = 0;
  Info.Family = 0;
  Info.Model = 0;
  if (cpuid.Available()) {
    const plat::CpuidRegisters id = cpuid.Query(0);
    std::string vendor;
    AppendRegister(vendor, id.Ebx);
    AppendRegister(vendor, id.Edx);
    AppendRegister(vendor, id.Ecx);
    Info.Vendor = vendor.substr(0, vendor.find('\0'));
    if (id.Eax > 0) {
      const plat::CpuidRegisters signature = cpuid.Query(1);
      // Family is bits 8 to 11 and model bits 4 to 7, without the extended fields: Eax 0x00000F12
      // gives family 15, model 1.
      Info.Family = static_cast<uint8_t>((signature.Eax >> 8) & 0xFu);
      Info.Model = static_cast<uint8_t>((signature.Eax >> 4) & 0xFu);
      IncludeBits(Info.Features, signature.Edx, kStandardBits);
      // Extended leaf 1 is read only when the highest extended leaf lies past the base.
      if (cpuid.Query(kExtendedBase).Eax > kExtendedBase)
        IncludeBits(Info.Features, cpuid.Query(kExtendedBase + 1).Edx, kExtendedBits);
    }
  }
  // Only the low 8 bits are kept: 300 processors are stored as 44.
  Info.ProcessorCount = static_cast<uint8_t>(systemProcessorCount & 0xFFu);
}

void GetCPUInfo(TCPUInfo& Info) { GetCPUInfo(Info, plat::ProcessorCpuid(), plat::ProcessorCount()); }

std::string GetCPUName(const plat::CpuidSource& cpuid) {
  // The brand needs leaves base+2 to base+4, 16 bytes each, 48 in all; an older processor gives an
  // empty string.
  if (!cpuid.Available() || cpuid.Query(kExtendedBase).Eax < kExtendedBase + 4) return {};
  std::string brand;
  for (uint32_t function = kExtendedBase + 2; function <= kExtendedBase + 4; ++function) {
    const plat::CpuidRegisters r = cpuid.Query(function);
    AppendRegister(brand, r.Eax);
    AppendRegister(brand, r.Ebx);
    AppendRegister(brand, r.Ecx);
    AppendRegister(brand, r.Edx);
  }
  return brand.substr(0, brand.find('\0'));
}

std::string GetCPUName() { return GetCPUName(plat::ProcessorCpuid()); }

// Example: brand " X " with MMX and SSE gives "X (MMX SSE)"; with no listed feature it gives "X
// ()", the trailing space having been trimmed.
std::string DescribeProcessor(const std::string& brand, TCPUFeatures features) {
  std::string text = std::string(Trim(brand)) + " (";
  for (const auto& [feature, name] : kDescribedFeatures)
    if (features.Has(feature)) text += std::string(name) + " ";
  return std::string(Trim(text)) + ")";
}
