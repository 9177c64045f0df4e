/*
 * Holds the bytes in one vector with a single position that reads and writes share. Reads stop at
 * the end, writes grow the vector, and a file load replaces the content only after the whole file
 * has been read.
 */
#include "core/MemoryStream.h"

#include <algorithm>
#include <cstring>
#include <fstream>

void TMemoryStream::SetSize(size_t size) {
  FData.resize(size);
  // Keeps the position within the data: shrinking to 4 bytes with the position at 8 leaves the
  // position at 4.
  FPosition = std::min(FPosition, size);
}

void TMemoryStream::Clear() {
  FData.clear();
  FPosition = 0;
}

size_t TMemoryStream::Read(void* buffer, size_t count) {
  // A position past the end, which SetPosition allows, reads nothing instead of forming a wrapped
  // size_t difference.
  if (FPosition >= FData.size()) return 0;
  const size_t n = std::min(count, FData.size() - FPosition);
  std::memcpy(buffer, FData.data() + FPosition, n);
  FPosition += n;
  return n;
}

void TMemoryStream::Write(const void* buffer, size_t count) {
  if (count == 0) return;
  // Growing up to the position zero-fills any gap: size 2, position 5 and 3 bytes written give
  // size 8.
  if (FPosition + count > FData.size()) FData.resize(FPosition + count);
  std::memcpy(FData.data() + FPosition, buffer, count);
  FPosition += count;
}

std::string TMemoryStream::ReadRest() {
  if (FPosition >= FData.size()) return {};
  std::string rest(reinterpret_cast<const char*>(FData.data() + FPosition), FData.size() - FPosition);
  FPosition = FData.size();
  return rest;
}

bool TMemoryStream::LoadFromFile(const std::string& fileName) {
  std::ifstream file(fileName, std::ios::binary);
  if (!file) return false;
  std::vector<uint8_t> data;
  try {
    // The file buffer throws on a read error (a folder opens but cannot be read), past any
    // stream state, so the error is turned into the answer here.
    data.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  } catch (const std::ios_base::failure&) {
    return false;
  }
  if (file.bad()) return false;
  // Content and position change only here, after a full read, so a failed load leaves the stream
  // as it was.
  FData = std::move(data);
  FPosition = 0;
  return true;
}

bool TMemoryStream::SaveToFile(const std::string& fileName) const {
  std::ofstream file(fileName, std::ios::binary | std::ios::trunc);
  if (!file) return false;
  file.write(reinterpret_cast<const char*>(FData.data()), static_cast<std::streamsize>(FData.size()));
  file.flush();
  return static_cast<bool>(file);
}
