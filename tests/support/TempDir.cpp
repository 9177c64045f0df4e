/*
 * Makes a uniquely named folder under the system temporary folder and removes it whole on
 * destruction. Paths inside it are the folder plus a name. Free helpers read or write whole files
 * by full path.
 */
#include "support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <stdlib.h>

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "gloamXXXXXX").string();
  // mkdtemp replaces the XXXXXX in the buffer itself, so pattern then names the folder it created.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  FPath = pattern + "/";
}

TempDir::~TempDir() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(FPath, ignored);
}

void TempDir::WriteFile(const std::string& name, const std::string& bytes) const { WriteFileBytes(FPath + name, bytes); }

std::string TempDir::ReadFile(const std::string& name) const { return ReadFileBytes(FPath + name); }

std::string ReadFileBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  // A file that cannot be opened gives an empty stream and so "".
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void TakeEverySetAsideName(const std::string& path) {
  // Fills path.bad, path.bad2 up to path.bad1000, each containing "older".
  for (int number = 1; number <= 1000; ++number)
    WriteFileBytes(path + ".bad" + (number == 1 ? std::string() : std::to_string(number)), "older");
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
  const std::filesystem::path file(path);
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
