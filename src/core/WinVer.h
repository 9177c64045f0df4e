// The name of the operating system for the log header: the Windows naming rules as a pure
// function of a version record, and the live name of the system the program runs on.
#pragma once

#include <cstdint>
#include <string>

enum class TWinPlatform : uint32_t { Win32s = 0, Windows = 1, NT = 2 };

// What the Windows version query reports.
struct TWinVersionRecord {
  uint32_t PlatformId = 0;  // a TWinPlatform value; other values name no known platform
  uint32_t MajorVersion = 0;
  uint32_t MinorVersion = 0;
  uint32_t BuildNumber = 0;
  std::string ServicePack;  // "Service Pack 2"; on the 95 line a short letter code such as " B"
  uint16_t SuiteMask = 0;
  uint8_t ProductType = 0;   // 1 workstation, 2 domain controller, 3 server
  bool Extended = false;     // suite mask and product type are known
  bool HotfixQ246009 = false;  // the NT 4 hot-fix key that marks Service Pack 6a
};

std::string GetWindowsVersionName(const TWinVersionRecord& version);

// The running system: there is no Windows version query on Linux, so this names the Linux
// system in the same place.
std::string GetWindowsVersionName();
