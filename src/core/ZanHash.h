// TZanHash: a string-to-integer map of 128 buckets. Users Find a key and then read or write
// the record in Buckets directly, so the bucket layout is part of the interface.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct THashRecord {
  int32_t Hash = 0;  // StrHash of Key, 16 bits
  int32_t Value = 0;
  std::string Key;
};
using THashBucket = std::vector<THashRecord>;

// The byte permutation StrHash works through (the same table in every run).
const std::array<uint8_t, 256>& HashPermutation();
// The 16-bit hash of a key's bytes; never 0.
uint16_t StrHash(std::string_view key);

class TZanHash {
public:
  TZanHash();
  TZanHash(const TZanHash&) = default;
  TZanHash& operator=(const TZanHash&) = default;
  TZanHash(TZanHash&&) = default;
  TZanHash& operator=(TZanHash&&) = default;

  void Clear();
  // Bucket is set even when the key is absent; index only when it is found. Keys are
  // compared exactly (letter case counts).
  bool Find(std::string_view key, int32_t& bucket, int32_t& index) const;
  void SetValue(std::string_view key, int32_t value);
  // Moves the bucket's last record into the deleted one's place.
  void Delete(std::string_view key);

  int32_t Mask = 127;
  int32_t BucketCount = 128;
  std::vector<THashBucket> Buckets = std::vector<THashBucket>(128);
};
