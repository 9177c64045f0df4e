// Files of another kind put where a reader expects its own: each reader must say the file is
// not of its kind before it reads or trusts any length the bytes seem to declare.
#pragma once

#include <string>
#include <vector>

struct ForeignFile {
  const char* What;
  std::string Bytes;
};

// A short text, a text long enough to reach the length fields of every header read here (its
// letters at bytes 8 to 15 read as a PNG chunk of 1,629,516,901 bytes), and an empty file.
// signatureCut, the reader's own signature cut short, is added when not empty.
inline std::vector<ForeignFile> ForeignFiles(const std::string& signatureCut = {}) {
  std::vector<ForeignFile> files = {
      {"a short text", "not a picture\n"},
      {"a text reaching the length fields", "This is a Text file, put where a picture, a sound or a font should be.\n"},
      {"an empty file", ""},
  };
  if (!signatureCut.empty()) files.push_back({"its signature cut short", signatureCut});
  return files;
}
