#include "platform/AudioDecoder.h"

#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ogg/OggWriter.h"
#include "platform/VorbisHeaders.h"
#include "support/SoundFixtures.h"

namespace {

// Bits packed as Vorbis packs them, least significant first.
class BitPacker {
public:
  void Put(uint64_t value, int bits) {
    for (int i = 0; i < bits; ++i, ++FUsed) {
      if (FUsed % 8 == 0) FBytes += '\0';
      FBytes.back() = char(uint8_t(FBytes.back()) | (((value >> i) & 1) << (FUsed % 8)));
    }
  }
  void PutText(const std::string& text) {
    for (const char c : text) Put(uint8_t(c), 8);
  }
  const std::string& Bytes() const { return FBytes; }

private:
  std::string FBytes;
  size_t FUsed = 0;
};

std::string Identification() {
  BitPacker p;
  p.PutText("\x01vorbis");
  p.Put(0, 32), p.Put(1, 8), p.Put(22050, 32);
  p.Put(0, 32), p.Put(0, 32), p.Put(0, 32);
  p.Put(8, 4), p.Put(11, 4), p.Put(1, 1);  // blocks of 256 and 2048 samples
  return p.Bytes();
}

std::string Comment(uint32_t vendorLength, const std::string& vendor, uint32_t comments = 0) {
  BitPacker p;
  p.PutText("\x03vorbis");
  p.Put(vendorLength, 32), p.PutText(vendor), p.Put(comments, 32), p.Put(1, 1);
  return p.Bytes();
}

// A codebook as a setup header holds it: code lengths ordered in runs, or one a entry (sparse:
// every other entry unused), then a lookup of type 0, 1 or 2 with 3-bit values.
struct Book {
  uint32_t Dimensions;
  uint32_t Entries;
  bool Ordered;
  bool Sparse;
  int Lookup;
};

uint64_t Power(uint64_t base, uint32_t exponent) {
  uint64_t result = 1;
  for (uint32_t i = 0; i < exponent; ++i) result *= base;
  return result;
}

void PutBook(BitPacker& p, const Book& book) {
  p.Put(0x564342, 24), p.Put(book.Dimensions, 16), p.Put(book.Entries, 24), p.Put(book.Ordered, 1);
  if (book.Ordered) {
    // Every entry in one run of the length that fills the tree: 2^k entries of length k.
    int length = 0;
    while ((uint64_t{1} << length) < book.Entries) ++length;
    int runBits = 0;
    while ((uint64_t{1} << runBits) <= book.Entries) ++runBits;
    p.Put(uint64_t(length - 1), 5), p.Put(book.Entries, runBits);
  } else {
    p.Put(book.Sparse, 1);
    for (uint32_t entry = 0; entry < book.Entries; ++entry) {
      if (book.Sparse) p.Put(entry % 2, 1);
      if (!book.Sparse || entry % 2 == 1) p.Put(4, 5);
    }
  }
  p.Put(uint64_t(book.Lookup), 4);
  if (book.Lookup == 0) return;
  p.Put(0x60000000, 32), p.Put(0x60100000, 32), p.Put(2, 4), p.Put(0, 1);
  uint64_t values = uint64_t(book.Entries) * book.Dimensions;
  if (book.Lookup == 1)
    for (values = 1; Power(values + 1, book.Dimensions) <= book.Entries;) ++values;
  for (uint64_t i = 0; i < values; ++i) p.Put(i % 8, 3);
}

// The books, then a floor of a type that does not exist: libvorbis reads every book first.
std::string Setup(const std::vector<Book>& books) {
  BitPacker p;
  p.PutText("\x05vorbis");
  p.Put(books.size() - 1, 8);
  for (const Book& book : books) PutBook(p, book);
  p.Put(0, 6), p.Put(0, 16), p.Put(0, 6), p.Put(7, 16);
  return p.Bytes();
}

std::string Stream(const std::string& comment, const std::vector<Book>& books, uint32_t serial = 1) {
  return BuildOggPages({Identification(), comment, Setup(books)}, serial);
}

// While it lives, SDL's allocations pass through it and the largest block asked for is noted.
class SdlBlockWatch {
public:
  SdlBlockWatch() {
    SDL_GetMemoryFunctions(&FMalloc, &FCalloc, &FRealloc, &FFree);
    Largest = 0;
    SDL_SetMemoryFunctions(Malloc, Calloc, Realloc, FFree);
  }
  ~SdlBlockWatch() { SDL_SetMemoryFunctions(FMalloc, FCalloc, FRealloc, FFree); }
  SdlBlockWatch(const SdlBlockWatch&) = delete;
  SdlBlockWatch& operator=(const SdlBlockWatch&) = delete;

  static inline size_t Largest = 0;

private:
  static void* Malloc(size_t size) { return FMalloc(Note(size)); }
  static void* Calloc(size_t count, size_t size) {
    Note(count * size);
    return FCalloc(count, size);
  }
  static void* Realloc(void* block, size_t size) { return FRealloc(block, Note(size)); }
  static size_t Note(size_t size) { return Largest = std::max(Largest, size), size; }

  static inline SDL_malloc_func FMalloc = nullptr;
  static inline SDL_calloc_func FCalloc = nullptr;
  static inline SDL_realloc_func FRealloc = nullptr;
  static inline SDL_free_func FFree = nullptr;
};

std::string Repeat(const std::string& text, size_t times) {
  std::string out;
  for (size_t i = 0; i < times; ++i) out += text;
  return out;
}

}  // namespace

// A setup header of a few bytes declared codebooks of millions of entries, and libvorbis filled
// their tables before it found the header damaged: 256 such books took 2 GB.
TEST(OpenAudioDecoder, RefusesVorbisHeadersThatDeclareMoreThanTheLimits) {
  const std::string encoded = EncodeOggVorbis(SineSamples(1, 22050, 4096, 440, 0.5), 1, 22050);
  const std::string plain = Comment(4, "test");
  const std::vector<Book> everyForm = {{2, 16, false, false, 1}, {3, 8, false, true, 2}, {1, 4, true, false, 0}};
  const Book lastOfAll{1, uint32_t(plat::MaxVorbisCodebookEntries) - 27, true, false, 0};
  const std::string pageInside = BuildOggPages({"x"}, 9);
  const std::string hidingAPage = Stream(Comment(uint32_t(pageInside.size()), pageInside), everyForm);
  const struct {
    const char* Name;
    std::string Bytes;
    bool Opens;
    std::string Refusal;  // held in the refusal; empty: none (a library may still refuse the data)
  } cases[] = {
      {"an encoded stream", encoded, true, ""},
      {"a codebook of 4,194,304 entries", Stream(plain, {{1, 1 << 22, true, false, 0}}), false,
       "Vorbis codebooks declare 4194304 entries, more than 262144"},
      {"books of 2,097,152 values", Stream(plain, {{64, 1 << 15, true, false, 0}}), false,
       "Vorbis codebooks declare 2097152 values, more than 1048576"},
      // Shows each form of book walked to its end: otherwise the last would not be reached.
      {"a book after books of every form", Stream(plain, {everyForm[0], everyForm[1], everyForm[2], lastOfAll}), false,
       "Vorbis codebooks declare 262145 entries, more than 262144"},
      // The count takes in the first link's books too, as libvorbisfile keeps them.
      {"a second link's books", encoded + Stream(plain, {{1, 1 << 22, true, false, 0}}, 77), false,
       " entries, more than 262144"},
      {"a page inside a header", hidingAPage, false,
       "an Ogg page at byte " + std::to_string(hidingAPage.find(pageInside)) + " lies inside other data"},
      {"page marks inside a header", Stream(Comment(257 * 4, Repeat("OggS", 257)), everyForm), false,
       "Ogg data holds more than 256 page marks that begin no page"},
      // What libvorbis itself refuses before allocating.
      {"a vendor text of 4 GB", Stream(Comment(0xFFFFFFF0, "test"), everyForm), false, ""},
      {"a billion comments", Stream(Comment(4, "test", 1000000000), everyForm), false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    std::string refusal = "not set";
    const auto decoder =
        plat::OpenAudioDecoder(reinterpret_cast<const uint8_t*>(c.Bytes.data()), c.Bytes.size(), refusal);
    EXPECT_EQ(decoder != nullptr, c.Opens);
    if (c.Refusal.empty())
      EXPECT_EQ(refusal, "");
    else
      EXPECT_THAT(refusal, ::testing::HasSubstr(c.Refusal));
  }
}

// SDL allocates what a WAV chunk claims before reading it; the claim is cut to the bytes there.
TEST(OpenAudioDecoder, AWavChunkClaimingMoreThanTheFileHoldsGivesTheFramesItHolds) {
  const std::string wav = BuildWav(ConstantSamples(100, 2, 1000), 2, 22050);
  const struct {
    const char* Name;
    size_t SizeField;  // where the claim is written
  } cases[] = {{"data", wav.size() - 4000 - 4}, {"RIFF", 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    std::string bytes = wav;
    for (size_t i = 0; i < 4; ++i) bytes[c.SizeField + i] = char(i < 3 ? 0xF0 : 0x7F);
    SdlBlockWatch watch;
    const auto decoder = plat::OpenAudioDecoder(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    ASSERT_NE(decoder, nullptr);
    EXPECT_EQ(decoder->Frames(), 1000u);
    EXPECT_LE(SdlBlockWatch::Largest, bytes.size());
  }
}
