#include "core/ZanCrypt.h"

#include <array>
#include <cstdint>
#include <vector>

#include "core/MemoryStream.h"

namespace {

constexpr std::string_view DefaultKey = "Z";
constexpr size_t BlockSize = 8;
using TBlock = std::array<uint8_t, BlockSize>;

// Output byte j bit b is input byte b bit j: the block as an 8 x 8 bit matrix, transposed.
TBlock Transpose(const TBlock& in) {
  TBlock out{};
  for (size_t j = 0; j < BlockSize; ++j) {
    for (size_t b = 0; b < BlockSize; ++b) {
      out[j] |= static_cast<uint8_t>(((in[b] >> j) & 1u) << b);
    }
  }
  return out;
}

}  // namespace

void CryptStream(TMemoryStream& source, TMemoryStream& dest, std::string_view key) {
  if (key.empty()) key = DefaultKey;
  TBlock k{};
  for (size_t i = 0; i < BlockSize; ++i) k[i] = static_cast<uint8_t>(key[i % key.size()]);

  const std::string_view input = source.View();
  std::vector<uint8_t> output(input.size());
  const size_t whole = input.size() - input.size() % BlockSize;
  for (size_t start = 0; start < whole; start += BlockSize) {
    TBlock block{};
    for (size_t i = 0; i < BlockSize; ++i) block[i] = static_cast<uint8_t>(input[start + i]) ^ k[i];
    block = Transpose(block);
    for (size_t i = 0; i < BlockSize; ++i) output[start + i] = block[i] ^ k[i];
  }
  // The short last block is only combined with the key.
  for (size_t i = whole; i < input.size(); ++i) output[i] = static_cast<uint8_t>(input[i]) ^ k[i - whole];

  source.Clear();
  dest.Clear();
  dest.Write(output.data(), output.size());
  dest.SetPosition(0);
}

bool IsTextStream(const TMemoryStream& stream) {
  // A lone LF counts as text too: files with Unix line ends are plain, not scrambled.
  for (const char c : stream.View()) {
    const auto byte = static_cast<uint8_t>(c);
    if (byte < 32 && byte != 9 && byte != 10 && byte != 13) return false;
  }
  return true;
}
