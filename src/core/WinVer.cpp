/*
 * Builds the display name of a Windows version record by dispatching on PlatformId. The 95 line is
 * named from the version and a letter code. The NT line joins a base name, an edition chosen from
 * the suite mask and product type, the service pack, and the build. The overload without arguments
 * asks the platform layer instead.
 */
#include "core/WinVer.h"

#include "core/Numbers.h"
#include "core/TextUtils.h"
#include "platform/SystemInfo.h"

namespace {

constexpr uint32_t kWorkstation = 1;
constexpr uint32_t kServer = 3;
constexpr uint16_t kSuiteEnterprise = 0x0002;
constexpr uint16_t kSuiteDataCenter = 0x0080;
constexpr uint16_t kSuitePersonal = 0x0200;
constexpr uint16_t kSuiteBlade = 0x0400;

bool Is(const TWinVersionRecord& v, uint32_t major, uint32_t minor) {
  return v.MajorVersion == major && v.MinorVersion == minor;
}

// Reads the second character, e.g. 'B' from " B". Shorter strings give '\0', which matches none of
// the codes tested below.
char ServicePackCode(const TWinVersionRecord& v) { return v.ServicePack.size() > 1 ? v.ServicePack[1] : '\0'; }

std::string Windows95LineName(const TWinVersionRecord& v) {
  const char code = ServicePackCode(v);
  // Version 4.0 with code B or C is OSR2; 4.10 with code A is SE.
  if (Is(v, 4, 0)) return std::string("Microsoft Windows 95") + (code == 'B' || code == 'C' ? " OSR2" : "");
  if (Is(v, 4, 10)) return std::string("Microsoft Windows 98") + (code == 'A' ? " SE" : "");
  if (Is(v, 4, 90)) return "Microsoft Windows Millennium Edition";
  return {};
}

std::string NTBaseName(const TWinVersionRecord& v) {
  if (Is(v, 5, 2)) return "Microsoft Windows Server 2003";
  if (Is(v, 5, 1)) return "Microsoft Windows XP";
  if (Is(v, 5, 0)) return "Microsoft Windows 2000";
  // The line's naming stops at Server 2003; 6.0 is named as it was sold.
  if (Is(v, 6, 0)) return "Microsoft Windows Vista";
  return "Microsoft Windows NT";
}

std::string ServerEdition(const TWinVersionRecord& v) {
  const uint16_t suite = v.SuiteMask;
  if (Is(v, 5, 2)) {
    if (suite & kSuiteDataCenter) return " Datacenter Edition";
    if (suite & kSuiteEnterprise) return " Enterprise Edition";
    // Web Edition requires the blade bit to be the only suite bit, so this is an equality test,
    // not a mask test.
    if (suite == kSuiteBlade) return " Web Edition";
    return " Standard Edition";
  }
  if (Is(v, 5, 0)) {
    if (suite & kSuiteDataCenter) return " Datacenter Server";
    if (suite & kSuiteEnterprise) return " Advanced Server";
    return " Server";
  }
  // Other server versions spell out the version, e.g. major 6, minor 0 with the enterprise bit
  // gives " Server 6.0, Enterprise Edition".
  return " Server " + UIntToStr(v.MajorVersion) + "." + UIntToStr(v.MinorVersion) +
         ((suite & kSuiteEnterprise) ? ", Enterprise Edition" : "");
}

std::string NTEdition(const TWinVersionRecord& v) {
  // Without Extended, the suite mask and product type are unknown, so no edition is named. Product
  // type 2 also falls through to no edition.
  if (!v.Extended) return {};
  if (v.ProductType == kWorkstation) {
    if (v.MajorVersion == 4) return " Workstation 4.0";
    return (v.SuiteMask & kSuitePersonal) ? " Home Edition" : " Professional";
  }
  if (v.ProductType == kServer) return ServerEdition(v);
  return {};
}

std::string NTLineName(const TWinVersionRecord& v) {
  std::string name = NTBaseName(v) + NTEdition(v);
  // Service Pack 6 counts as 6a only when the hot-fix flag is set; otherwise the reported pack
  // text is appended after a blank.
  if (v.MajorVersion == 4 && SameText(v.ServicePack, "Service Pack 6") && v.HotfixQ246009)
    name += " Service Pack 6a";
  else
    name += " " + v.ServicePack;
  // Only the low 16 bits of the build are shown, e.g. 0x05000893 gives 2195.
  return name + " (Build " + UIntToStr(v.BuildNumber & 0xFFFFu) + ")";
}

}  // namespace

std::string GetWindowsVersionName(const TWinVersionRecord& version) {
  switch (static_cast<TWinPlatform>(version.PlatformId)) {
    case TWinPlatform::Win32s: return "Microsoft Win32s";
    case TWinPlatform::Windows: return Windows95LineName(version);
    case TWinPlatform::NT: return NTLineName(version);
  }
  // A PlatformId outside the three enum values gives an empty name.
  return {};
}

std::string GetWindowsVersionName() { return plat::OperatingSystemName(); }
