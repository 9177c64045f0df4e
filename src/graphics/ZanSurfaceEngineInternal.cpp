/*
 * Finds a file name's extension after its last '.', '\', '/' or ':', then returns it or replaces
 * it.
 */
#include "graphics/ZanSurfaceEngineInternal.h"

namespace {

// Position of the extension's '.', or npos.
size_t ExtensionStart(std::string_view fileName) {
  // If the last such character is not a dot, there is no extension: "a.b\c" gives npos.
  const size_t dot = fileName.find_last_of(".\\/:");
  return dot != std::string_view::npos && fileName[dot] == '.' ? dot : std::string_view::npos;
}

}  // namespace

std::string ExtractFileExt(std::string_view fileName) {
  const size_t dot = ExtensionStart(fileName);
  return dot == std::string_view::npos ? std::string() : std::string(fileName.substr(dot));
}

std::string ChangeFileExt(std::string_view fileName, std::string_view extension) {
  const size_t dot = ExtensionStart(fileName);
  // When dot is npos, the whole name is kept, so the extension is appended: "file" gives
  // "file.txt".
  return std::string(fileName.substr(0, dot)) + std::string(extension);
}
