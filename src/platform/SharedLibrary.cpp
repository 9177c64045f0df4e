#include "platform/SharedLibrary.h"

#include <dlfcn.h>

namespace plat {

void* OpenSharedLibrary(const char* soname) {
  // Never closed: the library keeps its own state (curl's global set-up, the font renderer's)
  // until the process ends.
  return dlopen(soname, RTLD_NOW | RTLD_LOCAL);
}

void* FindSymbol(void* library, const char* name) { return library != nullptr ? dlsym(library, name) : nullptr; }

}  // namespace plat
