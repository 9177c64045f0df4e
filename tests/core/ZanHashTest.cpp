/*
 * Checks the hash helpers: the byte permutation that `HashPermutation` builds from the random
 * seed, the string hash `StrHash`, and `TZanHash`. `TZanHash` files each key in bucket
 * `StrHash(key) & 127` and keeps each bucket as a vector of key/value records. The tests cover
 * lookup, overwriting, clearing and the order of records after a delete.
 */
#include "core/ZanHash.h"

#include <gtest/gtest.h>

#include "core/Random.h"

TEST(TZanHash, PermutationIsTheSeededShuffle) {
  // The seed is set first and read back afterwards, so building the permutation must leave the
  // global seed unchanged.
  SetRandSeed(4711);
  const std::array<uint8_t, 256>& p = HashPermutation();
  EXPECT_EQ(GetRandSeed(), 4711u);
  // Two 16-entry windows of the table pin down the shuffle for seed 4711.
  const uint8_t first[16] = {0, 152, 248, 35, 199, 75, 73, 86, 254, 201, 32, 101, 38, 247, 53, 31};
  const uint8_t from96[16] = {116, 224, 188, 216, 126, 232, 44, 252, 28, 67, 19, 165, 225, 129, 198, 3};
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(p[i], first[i]) << i;
    EXPECT_EQ(p[96 + i], from96[i]) << 96 + i;
  }
}

TEST(TZanHash, StrHashKnownValues) {
  EXPECT_EQ(StrHash("abc"), 14524);
  // The empty key hashes to 1, so it lands in bucket 1, as the next test relies on.
  EXPECT_EQ(StrHash(""), 1);
  EXPECT_NE(StrHash("Abc"), StrHash("abc"));
}

TEST(TZanHash, FindReportsTheBucketEvenWhenMissing) {
  TZanHash hash;
  int32_t bucket = -1;
  int32_t index = -7;
  EXPECT_FALSE(hash.Find("abc", bucket, index));
  // On a miss, `Find` still sets bucket to 14524 & 127 = 60 but leaves index as it was.
  EXPECT_EQ(bucket, 14524 & 127);
  EXPECT_EQ(index, -7);
  hash.SetValue("", 5);
  ASSERT_TRUE(hash.Find("", bucket, index));
  EXPECT_EQ(bucket, 1);
  EXPECT_EQ(hash.Buckets[bucket][index].Value, 5);
}

TEST(TZanHash, SetValueKeepsPlaceAndCaseMatters) {
  TZanHash hash;
  hash.SetValue("Name", 1);
  hash.SetValue("name", 2);
  // Setting an existing key overwrites its record in place; "name" differs only in case and keeps
  // its own record.
  hash.SetValue("Name", 3);
  int32_t bucket = 0;
  int32_t index = 0;
  ASSERT_TRUE(hash.Find("Name", bucket, index));
  EXPECT_EQ(hash.Buckets[bucket][index].Value, 3);
  ASSERT_TRUE(hash.Find("name", bucket, index));
  EXPECT_EQ(hash.Buckets[bucket][index].Value, 2);
  hash.Clear();
  EXPECT_FALSE(hash.Find("Name", bucket, index));
}

TEST(TZanHash, DeleteMovesTheBucketsLastRecordIntoPlace) {
  TZanHash hash;
  // Three keys of one bucket: the bucket's records are in insertion order.
  std::vector<std::string> keys;
  const int32_t target = StrHash("k0") & 127;
  // Tries k0, k1, … until three keys share k0's bucket; k0 always qualifies, so the loop ends once
  // two more are found.
  for (int i = 0; keys.size() < 3; ++i) {
    const std::string key = "k" + std::to_string(i);
    if ((StrHash(key) & 127) == target) keys.push_back(key);
  }
  for (int i = 0; i < 3; ++i) hash.SetValue(keys[i], i);
  // Deleting the first record moves the bucket's last record (keys[2]) into its slot, so insertion
  // order is not kept.
  hash.Delete(keys[0]);
  const THashBucket& bucket = hash.Buckets[target];
  ASSERT_EQ(bucket.size(), 2u);
  EXPECT_EQ(bucket[0].Key, keys[2]);
  EXPECT_EQ(bucket[1].Key, keys[1]);
  // Deleting the last record only shrinks the bucket, and a key that is absent changes nothing.
  hash.Delete(keys[1]);  // the last record itself
  hash.Delete("absent");
  ASSERT_EQ(bucket.size(), 1u);
  EXPECT_EQ(bucket[0].Value, 2);
}
