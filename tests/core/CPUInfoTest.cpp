/*
 * Checks processor identification against FakeCpuid, a table of register answers, so each case
 * decides exactly which identification functions exist. GetCPUInfo fills a TCPUInfo from that
 * source and a processor count, GetCPUName reads the brand text, and DescribeProcessor joins a
 * brand with feature names. Expected feature sets are compared as raw 16-bit masks.
 */
#include "core/CPUInfo.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "platform/SystemInfo.h"

namespace {

// A processor given as a table of identification answers; unknown functions answer zeros.
class FakeCpuid final : public plat::CpuidSource {
public:
  FakeCpuid(bool available, std::map<uint32_t, plat::CpuidRegisters> table)
      : FAvailable(available), FTable(std::move(table)) {}
  bool Available() const override { return FAvailable; }
  plat::CpuidRegisters Query(uint32_t function) const override {
    const auto it = FTable.find(function);
    return it == FTable.end() ? plat::CpuidRegisters() : it->second;
  }

private:
  bool FAvailable;
  std::map<uint32_t, plat::CpuidRegisters> FTable;
};

// Packs four characters into one register value, first character in the lowest byte. The vendor
// cases show the vendor is read from the second, fourth and third registers in that order: "Auth",
// "enti", "cAMD".
uint32_t Chars(const char (&text)[5]) {
  return static_cast<uint32_t>(static_cast<uint8_t>(text[0])) |
         static_cast<uint32_t>(static_cast<uint8_t>(text[1])) << 8 |
         static_cast<uint32_t>(static_cast<uint8_t>(text[2])) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(text[3])) << 24;
}

// Builds the expected mask through TCPUFeatures itself, so no case depends on which bit a feature
// occupies.
uint16_t Bits(std::initializer_list<TCPUFeature> features) {
  TCPUFeatures set;
  for (TCPUFeature f : features) set.Include(f);
  return set.Bits();
}

// "AuthenticAMD", family 6 model 8, CX8 CMOV MMX SSE, extended MMX2 and both 3DNow.
std::map<uint32_t, plat::CpuidRegisters> AmdTable(uint32_t highestExtended) {
  // Function 0 reports 1 as the highest standard function, and 0x80000000 reports highestExtended,
  // so each case can cut the extended range short while the rest of the table stays the same.
  return {
      {0, {1, Chars("Auth"), Chars("cAMD"), Chars("enti")}},
      {1, {0x00000681, 0, 0, (1u << 8) | (1u << 15) | (1u << 23) | (1u << 25)}},
      {0x80000000, {highestExtended, 0, 0, 0}},
      {0x80000001, {0, 0, 0, (1u << 22) | (1u << 30) | (1u << 31)}},
      {0x80000002, {Chars("  AM"), Chars("D At"), Chars("hlon"), Chars("(tm)")}},
      {0x80000003, {Chars(" XP "), Chars("2000"), Chars("+   "), 0}},
      {0x80000004, {0, 0, 0, 0}},
  };
}

}  // namespace

TEST(TCPUInfo, ReadsProcessorTables) {
  using F = TCPUFeature;
  struct Case {
    const char* Name;
    bool Available;
    std::map<uint32_t, plat::CpuidRegisters> Table;
    std::string Vendor;
    uint16_t Features;
    uint8_t Family, Model;
    std::string Brand;
  };
  const std::vector<Case> cases = {
      {"no identification", false, AmdTable(0x80000004), "N/A", Bits({F::Preset}), 0, 0, ""},
      {"full extended range", true, AmdTable(0x80000004), "AuthenticAMD",
       Bits({F::CX8, F::CMOV, F::MMX, F::SSE, F::MMX2, F::ThreeDNow, F::ThreeDNow2, F::Preset}), 6, 8,
       "  AMD Athlon(tm) XP 2000+   "},
      {"extended range ends at 80000000", true, AmdTable(0x80000000), "AuthenticAMD",
       Bits({F::CX8, F::CMOV, F::MMX, F::SSE, F::Preset}), 6, 8, ""},
      {"extended range too short for a brand", true, AmdTable(0x80000003), "AuthenticAMD",
       Bits({F::CX8, F::CMOV, F::MMX, F::SSE, F::MMX2, F::ThreeDNow, F::ThreeDNow2, F::Preset}), 6, 8, ""},
      {"no standard functions", true, {{0, {0, Chars("Genu"), Chars("ntel"), Chars("ineI")}}},
       "GenuineIntel", Bits({F::Preset}), 0, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const FakeCpuid cpuid(c.Available, c.Table);
    TCPUInfo info;
    // Family starts at 99 so that the expected 0 in the unavailable and no-standard-function cases
    // shows GetCPUInfo overwrites fields it cannot read.
    info.Family = 99;
    // The count 0x104 is 260; only its low byte, 4, reaches ProcessorCount.
    GetCPUInfo(info, cpuid, 0x104);
    EXPECT_EQ(info.Vendor, c.Vendor);
    EXPECT_EQ(info.Features.Bits(), c.Features);
    EXPECT_EQ(info.Family, c.Family);
    EXPECT_EQ(info.Model, c.Model);
    EXPECT_EQ(info.ProcessorCount, 4);  // the low byte of the system's count
    // The brand joins functions 0x80000002 to 0x80000004, blanks kept and ending at the zero
    // bytes: "  AM"+"D At"+"hlon"+"(tm)"+" XP "+"2000"+"+   ". With the range ending at 0x80000003
    // the brand is empty, while the extended features still come from 0x80000001.
    EXPECT_EQ(GetCPUName(cpuid), c.Brand);
  }
}

TEST(TCPUInfo, DescribesBrandAndFeatures) {
  using F = TCPUFeature;
  struct Case {
    std::string Brand;
    uint16_t Features;
    std::string Text;
  };
  // The brand is trimmed, CX8 and Preset are not listed, names follow a fixed order, and an empty
  // brand drops the separating blank.
  const std::vector<Case> cases = {
      {"  AMD Athlon  ", Bits({F::CX8, F::MMX, F::SSE, F::SSE2, F::MMX2, F::ThreeDNow, F::ThreeDNow2, F::Preset}),
       "AMD Athlon (MMX SSE SSE2 MMX2 3DNow 3DNow2)"},
      {"Intel", Bits({F::Preset}), "Intel ()"},
      {"", Bits({F::MMX, F::Preset}), "(MMX)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    EXPECT_EQ(DescribeProcessor(c.Brand, TCPUFeatures(c.Features)), c.Text);
  }
}
