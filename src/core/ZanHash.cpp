/*
 * Maps strings to integers in a fixed set of bucket vectors picked by the low bits of StrHash.
 * StrHash runs each key byte through a 256-entry permutation, built once on first use from the
 * shared random generator, and folds it into 16 bits. Find reports the bucket even on a miss,
 * which SetValue uses to append, and Delete fills a gap with the bucket's last record.
 */
#include "core/ZanHash.h"

#include <array>
#include <utility>

#include "core/Random.h"

namespace {

// The byte permutation behind StrHash. It is drawn from the shared generator under seed 255,
// so it is the same in every run; the caller's seed is restored afterwards.
std::array<uint8_t, 256> BuildPermutation() {
  std::array<uint8_t, 256> p{};
  for (int i = 0; i < 256; ++i) p[i] = static_cast<uint8_t>(i);
  TRandSeedScope seed(255);
  for (int j = 1; j <= 255; ++j) {
    int32_t a = 0;
    do {
      a = Random(255);
    } while (a == 0);
    std::swap(p[j], p[a]);
  }
  return p;
}

}  // namespace

const std::array<uint8_t, 256>& HashPermutation() {
  static const std::array<uint8_t, 256> table = BuildPermutation();
  return table;
}

uint16_t StrHash(std::string_view key) {
  const std::array<uint8_t, 256>& perm = HashPermutation();
  uint16_t h = 0;
  for (const char c : key) {
    const uint16_t p = perm[static_cast<uint8_t>(c)];
    // Each byte mixes in its low nibble and then its high nibble, shifting four bits out of h per
    // step.
    h = static_cast<uint16_t>((h >> 4) ^ (((h ^ p) & 15) << 12));
    h = static_cast<uint16_t>((h >> 4) ^ ((((p >> 4) ^ h) & 15) << 12));
  }
  // Keeps the hash nonzero: a key that hashes to 0 gets its length mod 8 plus 1, so a 10-byte key
  // gets 3.
  if (h == 0) h = static_cast<uint16_t>(key.size() % 8 + 1);
  return h;
}

// Builds the shared table when a map is made rather than at the first hash.
TZanHash::TZanHash() { HashPermutation(); }

void TZanHash::Clear() {
  for (THashBucket& bucket : Buckets) bucket.clear();
}

bool TZanHash::Find(std::string_view key, int32_t& bucket, int32_t& index) const {
  const int32_t hash = StrHash(key);
  // With Mask 127 the bucket is the hash's low seven bits, 0 to 127.
  bucket = hash & Mask;
  const THashBucket& records = Buckets[bucket];
  for (size_t i = 0; i < records.size(); ++i) {
    if (records[i].Hash == hash && records[i].Key == key) {
      index = static_cast<int32_t>(i);
      return true;
    }
  }
  return false;
}

void TZanHash::SetValue(std::string_view key, int32_t value) {
  int32_t bucket = 0;
  int32_t index = 0;
  if (Find(key, bucket, index)) {
    Buckets[bucket][index].Value = value;
  } else {
    Buckets[bucket].push_back({StrHash(key), value, std::string(key)});
  }
}

void TZanHash::Delete(std::string_view key) {
  int32_t bucket = 0;
  int32_t index = 0;
  if (!Find(key, bucket, index)) return;
  THashBucket& records = Buckets[bucket];
  // Order within the bucket is not kept, and the moved record's index changes.
  if (static_cast<size_t>(index) + 1 != records.size()) records[index] = std::move(records.back());
  records.pop_back();
}
