// While one lives, the calling thread meets a file's rights as any user does, the superuser too:
// the powers to read, write and search past them (CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH) leave
// the thread's effective set and come back at its end. A test of a file the program may not read
// then runs the same as root (as CI runs it) and as any other user, who holds neither power.
#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

class UnprivilegedFileAccess {
public:
  UnprivilegedFileAccess() {
    if (!Read(FSaved)) return;
    __user_cap_data_struct lowered[2] = {FSaved[0], FSaved[1]};
    lowered[0].effective &= ~Powers;
    FLowered = (FSaved[0].effective & Powers) == 0 || Write(lowered);
    FRestore = FLowered && (FSaved[0].effective & Powers) != 0;
  }
  ~UnprivilegedFileAccess() {
    if (FRestore) Write(FSaved);
  }
  UnprivilegedFileAccess(const UnprivilegedFileAccess&) = delete;
  UnprivilegedFileAccess& operator=(const UnprivilegedFileAccess&) = delete;

  // The thread holds neither power now (as read back from the system).
  bool InForce() const {
    __user_cap_data_struct now[2] = {};
    return FLowered && Read(now) && (now[0].effective & Powers) == 0;
  }

private:
  // Both lie in the first of the two words of the set.
  static constexpr unsigned Powers = CAP_TO_MASK(CAP_DAC_OVERRIDE) | CAP_TO_MASK(CAP_DAC_READ_SEARCH);

  static bool Read(__user_cap_data_struct (&data)[2]) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(SYS_capget, &header, data) == 0;
  }
  static bool Write(__user_cap_data_struct (&data)[2]) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(SYS_capset, &header, data) == 0;
  }

  __user_cap_data_struct FSaved[2] = {};
  bool FLowered = false;
  bool FRestore = false;
};
