// The scrambler and the plain-text test: the first byte gives the key's length, the key
// follows, the rest is the stream. Scrambling twice under one key must give the stream back.
#include <algorithm>
#include <cstdlib>

#include "FuzzSupport.h"
#include "core/MemoryStream.h"
#include "core/ZanCrypt.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  std::string_view input = fuzz::AsText(data, size);
  const size_t keyLength = input.empty() ? 0 : std::min<size_t>(static_cast<uint8_t>(input[0]) % 40, input.size() - 1);
  const std::string_view key = input.substr(input.empty() ? 0 : 1, keyLength);
  const std::string_view body = input.substr(std::min(input.size(), keyLength + 1));
  TMemoryStream source(body), scrambled, restored;
  IsTextStream(source);
  CryptStream(source, scrambled, key);
  IsTextStream(scrambled);
  CryptStream(scrambled, restored, key);
  if (restored.View() != body) std::abort();
  return 0;
}
