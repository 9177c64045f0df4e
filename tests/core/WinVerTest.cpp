/*
 * Checks the text that GetWindowsVersionName builds from a version record. The record's fields, in
 * order, are the platform kind, major and minor version, build, service-pack text, suite mask,
 * product type, an Extended flag and a hotfix flag. NT and Win9x fill the record for the two
 * platform families, and each case gives the full expected name. An empty expected name marks a
 * record the function leaves unnamed.
 */
#include "core/WinVer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Platform 2 with Extended set and the hotfix flag clear; the suite mask defaults to 0.
TWinVersionRecord NT(uint32_t major, uint32_t minor, uint32_t build, const char* sp, uint8_t product,
                     uint16_t suite = 0) {
  return {2, major, minor, build, sp, suite, product, true, false};
}

// Platform 1, major 4, with a fixed build word, so only the minor version and the service-pack
// text choose the name.
TWinVersionRecord Win9x(uint32_t minor, const char* sp) { return {1, 4, minor, 0x04000950, sp, 0, 0, false, false}; }

}  // namespace

TEST(WinVer, NamesVersionRecords) {
  TWinVersionRecord nt4 = NT(4, 0, 1381, "Service Pack 6", 1);
  // With the hotfix flag set, an NT 4.0 "Service Pack 6" is named "Service Pack 6a". nt4NoHotfix
  // shows that otherwise the text passes through exactly as written, case included.
  nt4.HotfixQ246009 = true;
  TWinVersionRecord nt4NoHotfix = NT(4, 0, 1381, "service pack 6", 1);
  TWinVersionRecord basic = NT(5, 1, 2600, "Service Pack 1", 1);
  // With Extended cleared, the XP name drops the edition word that product 1 would otherwise add.
  basic.Extended = false;
  struct Case {
    TWinVersionRecord Version;
    std::string Name;
  };
  // On platform 1, minor 0 with " B" or " C" gives OSR2, minor 10 with " A " gives SE, and minor
  // 20 gets no name. On NT, product 1 picks the workstation editions and product 3 the server
  // ones, and the suite mask picks among the server editions. An empty service pack still leaves
  // its blank before "(Build". Build 0x0A280A28 prints as 2600, its low 16 bits. Version 6.1 as a
  // server falls back to "NT Server 6.1", and platform 7 gets no name.
  const std::vector<Case> cases = {
      {{0, 3, 10, 0, "", 0, 0, false, false}, "Microsoft Win32s"},
      {Win9x(0, " B"), "Microsoft Windows 95 OSR2"},
      {Win9x(0, " C"), "Microsoft Windows 95 OSR2"},
      {Win9x(0, ""), "Microsoft Windows 95"},
      {Win9x(10, " A "), "Microsoft Windows 98 SE"},
      {Win9x(10, ""), "Microsoft Windows 98"},
      {Win9x(90, " "), "Microsoft Windows Millennium Edition"},
      {Win9x(20, ""), ""},
      {nt4, "Microsoft Windows NT Workstation 4.0 Service Pack 6a (Build 1381)"},
      {nt4NoHotfix, "Microsoft Windows NT Workstation 4.0 service pack 6 (Build 1381)"},
      {NT(4, 0, 1381, "Service Pack 6", 3, 2),
       "Microsoft Windows NT Server 4.0, Enterprise Edition Service Pack 6 (Build 1381)"},
      {NT(5, 0, 2195, "Service Pack 4", 1), "Microsoft Windows 2000 Professional Service Pack 4 (Build 2195)"},
      {NT(5, 0, 2195, "", 3, 0x80), "Microsoft Windows 2000 Datacenter Server  (Build 2195)"},
      {NT(5, 0, 2195, "", 3, 2), "Microsoft Windows 2000 Advanced Server  (Build 2195)"},
      {NT(5, 0, 2195, "", 3), "Microsoft Windows 2000 Server  (Build 2195)"},
      {NT(5, 1, 2600, "Service Pack 2", 1), "Microsoft Windows XP Professional Service Pack 2 (Build 2600)"},
      {NT(5, 1, 0x0A280A28, "Service Pack 2", 1, 0x200),
       "Microsoft Windows XP Home Edition Service Pack 2 (Build 2600)"},
      {NT(5, 1, 2600, "Service Pack 2", 2), "Microsoft Windows XP Service Pack 2 (Build 2600)"},
      {basic, "Microsoft Windows XP Service Pack 1 (Build 2600)"},
      {NT(5, 2, 3790, "Service Pack 1", 3),
       "Microsoft Windows Server 2003 Standard Edition Service Pack 1 (Build 3790)"},
      {NT(5, 2, 3790, "", 3, 0x82), "Microsoft Windows Server 2003 Datacenter Edition  (Build 3790)"},
      {NT(5, 2, 3790, "", 3, 0x02), "Microsoft Windows Server 2003 Enterprise Edition  (Build 3790)"},
      {NT(5, 2, 3790, "", 3, 0x400), "Microsoft Windows Server 2003 Web Edition  (Build 3790)"},
      {NT(5, 2, 3790, "", 3, 0x410), "Microsoft Windows Server 2003 Standard Edition  (Build 3790)"},
      {NT(6, 0, 6000, "", 1), "Microsoft Windows Vista Professional  (Build 6000)"},
      {NT(6, 1, 7601, "Service Pack 1", 3), "Microsoft Windows NT Server 6.1 Service Pack 1 (Build 7601)"},
      {{7, 5, 1, 0, "", 0, 0, true, false}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(GetWindowsVersionName(c.Version), c.Name);
  }
}
