// zxcpack: packs files into a packed data file, in the order given.
//   zxcpack [-C FOLDER] OUTPUT NAME...
// Each NAME is stored as given with "/" turned into "\" (the form the game asks for) and read
// from FOLDER/NAME; "@LIST" takes the names from the file LIST, one a line.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "pack/PackedFileWriter.h"

namespace {

constexpr const char* Usage = "usage: zxcpack [-C FOLDER] OUTPUT NAME... (or @LIST, one name a line)";

std::string ReadWholeFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw EPackError("cannot read " + path);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  if (file.bad()) throw EPackError("cannot read " + path);
  return bytes.str();
}

std::string Replaced(std::string text, char from, char to) {
  for (char& c : text) {
    if (c == from) c = to;
  }
  return text;
}

void AddName(const std::string& name, std::vector<std::string>& names) {
  if (name.empty() || name[0] != '@') {
    names.push_back(name);
    return;
  }
  std::istringstream list(ReadWholeFile(name.substr(1)));
  for (std::string line; std::getline(list, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) names.push_back(line);
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string folder = ".";
  if (args.size() >= 2 && args[0] == "-C") {
    folder = args[1];
    args.erase(args.begin(), args.begin() + 2);
  }
  if (args.empty()) {
    std::cerr << Usage << '\n';
    return 2;
  }
  try {
    std::vector<std::string> names;
    for (size_t i = 1; i < args.size(); ++i) AddName(args[i], names);
    std::vector<PackedEntry> entries;
    entries.reserve(names.size());
    for (const std::string& name : names) {
      entries.push_back({Replaced(name, '/', '\\'), ReadWholeFile(folder + '/' + Replaced(name, '\\', '/'))});
    }
    WritePackedFile(args[0], entries);
  } catch (const EPackError& e) {
    std::cerr << "zxcpack: " << e.what() << '\n';
    return 1;
  }
  return 0;
}
