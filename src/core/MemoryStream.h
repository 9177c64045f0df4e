// A growable block of bytes with a read/write position: what loaders read from and
// writers write to, whether the bytes came from disk or from the packed data file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TMemoryStream {
public:
  TMemoryStream() = default;
  explicit TMemoryStream(std::string_view bytes) { WriteText(bytes), FPosition = 0; }
  TMemoryStream(const TMemoryStream&) = default;
  TMemoryStream& operator=(const TMemoryStream&) = default;
  TMemoryStream(TMemoryStream&&) = default;
  TMemoryStream& operator=(TMemoryStream&&) = default;

  size_t Size() const { return FData.size(); }
  size_t Position() const { return FPosition; }
  // A position beyond the end is allowed; the next write fills the gap with zeros.
  void SetPosition(size_t position) { FPosition = position; }
  // Shrinking moves the position back inside the data.
  void SetSize(size_t size);
  void Clear();

  // Copies up to count bytes from the position; returns how many were copied.
  size_t Read(void* buffer, size_t count);
  void Write(const void* buffer, size_t count);
  void WriteText(std::string_view text) { Write(text.data(), text.size()); }
  // The bytes from the position to the end, advancing the position.
  std::string ReadRest();

  // Replaces the content by the file's bytes, position 0; false when it cannot be read.
  bool LoadFromFile(const std::string& fileName);
  // Writes all bytes (whatever the position); false on any failure.
  bool SaveToFile(const std::string& fileName) const;

  const uint8_t* Memory() const { return FData.data(); }
  uint8_t* Memory() { return FData.data(); }
  std::string_view View() const { return {reinterpret_cast<const char*>(FData.data()), FData.size()}; }

private:
  std::vector<uint8_t> FData;
  size_t FPosition = 0;
};
