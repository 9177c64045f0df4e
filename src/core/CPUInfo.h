// What the processor says about itself: vendor, feature flags, family, model, count and
// brand text. Plain values; the surface engine picks its vector kernels from the flags.
#pragma once

#include <cstdint>
#include <string>

namespace plat {
class CpuidSource;
}

// Bit positions within the 16-bit feature set.
enum class TCPUFeature : uint8_t { CX8, CMOV, MMX, MMX2, SSE, SSE2, ThreeDNow, ThreeDNow2, Preset };

class TCPUFeatures {
public:
  constexpr TCPUFeatures() = default;
  constexpr explicit TCPUFeatures(uint16_t bits) : FBits(bits) {}

  constexpr bool Has(TCPUFeature feature) const { return (FBits >> static_cast<unsigned>(feature)) & 1u; }
  constexpr void Include(TCPUFeature feature) {
    FBits = static_cast<uint16_t>(FBits | (1u << static_cast<unsigned>(feature)));
  }
  constexpr uint16_t Bits() const { return FBits; }
  friend constexpr bool operator==(TCPUFeatures, TCPUFeatures) = default;

private:
  uint16_t FBits = 0;
};

struct TCPUInfo {
  std::string Vendor;  // up to 12 characters; "N/A" when the processor cannot be asked
  TCPUFeatures Features;
  uint8_t ProcessorCount = 0;
  uint8_t Family = 0;
  uint8_t Model = 0;
};

// Fills Info from the given identification source and the system's processor count.
void GetCPUInfo(TCPUInfo& Info, const plat::CpuidSource& cpuid, uint32_t systemProcessorCount);
// The running processor.
void GetCPUInfo(TCPUInfo& Info);

// The brand text (up to its first NUL), empty when the processor does not report one.
std::string GetCPUName(const plat::CpuidSource& cpuid);
std::string GetCPUName();

// The log header's processor line: the trimmed brand and, in parentheses, the names of the
// features MMX, SSE, SSE2, MMX2, 3DNow and 3DNow2 that are present.
std::string DescribeProcessor(const std::string& brand, TCPUFeatures features);
