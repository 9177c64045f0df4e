// Libraries opened when first needed instead of linked: the program's rarely used parts (the
// debug text's font renderer, the HTTPS client) bring some thirty libraries of their own, which
// the dynamic loader would otherwise map and relocate before the first line of main runs.
#pragma once

namespace plat {

// The library of that file name (a soname such as "libcurl.so.4"), open for the rest of the
// process; nullptr when it cannot be opened.
void* OpenSharedLibrary(const char* soname);
// The address library exports under name; nullptr when it has none (or library is null).
void* FindSymbol(void* library, const char* name);

// The function library exports under name, as function's own type; false leaves it null.
template <typename Function>
bool FindFunction(void* library, const char* name, Function*& function) {
  function = reinterpret_cast<Function*>(FindSymbol(library, name));
  return function != nullptr;
}

}  // namespace plat
