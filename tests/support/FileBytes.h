// A whole file's bytes, "" when it cannot be read: what golden and saved-file checks compare.
#pragma once

#include <fstream>
#include <iterator>
#include <string>

inline std::string ReadBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}
