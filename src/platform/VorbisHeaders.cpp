#include "platform/VorbisHeaders.h"

#include <ogg/ogg.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>
#include <vector>

namespace plat {

namespace {

// A page's header, its 255 lacing values and the 255 segments they can announce.
constexpr size_t MaxOggPageBytes = 27 + 255 + 255 * 255;
constexpr size_t FeedBytes = 65536;
constexpr uint64_t CodebookSync = 0x564342;

struct Totals {
  uint64_t Entries = 0;
  uint64_t Values = 0;
};

int ILog(uint64_t value) {
  int bits = 0;
  for (; value != 0; value >>= 1) ++bits;
  return bits;
}

// base^exponent, held just above limit so it cannot wrap.
uint64_t PowerUpTo(uint64_t base, uint64_t exponent, uint64_t limit) {
  uint64_t result = 1;
  for (uint64_t i = 0; i < exponent && result <= limit; ++i) result *= base;
  return result;
}

// The largest r with r^dimensions <= entries: the values of a lookup of type 1.
uint64_t Lookup1Values(uint64_t entries, uint64_t dimensions) {
  auto r = uint64_t(std::floor(std::pow(double(entries), 1.0 / double(dimensions))));
  while (r > 0 && PowerUpTo(r, dimensions, entries) > entries) --r;
  while (PowerUpTo(r + 1, dimensions, entries) <= entries) ++r;
  return r;
}

bool Skip(oggpack_buffer& bits, uint64_t count) {
  // A read past the end leaves the position past the end too.
  const uint64_t total = uint64_t(bits.storage) * 8;
  const uint64_t used = std::min(total, uint64_t(oggpack_bits(&bits)));
  if (count > total - used) return false;
  for (; count > 0; count -= std::min<uint64_t>(count, 1u << 30))
    oggpack_adv(&bits, int(std::min<uint64_t>(count, 1u << 30)));
  return true;
}

// The code lengths and the lookup table after a codebook's header, as libvorbis reads them;
// false where the packet does not hold them.
bool SkipCodebookBody(oggpack_buffer& bits, long entries, long dimensions) {
  const long ordered = oggpack_read(&bits, 1);
  if (ordered == 1) {
    long length = oggpack_read(&bits, 5) + 1;
    for (long entry = 0; entry < entries; ++length) {
      const long run = oggpack_read(&bits, ILog(uint64_t(entries - entry)));
      if (length > 32 || run < 0 || run > entries - entry) return false;
      entry += run;
    }
  } else if (ordered == 0) {
    const long sparse = oggpack_read(&bits, 1);
    for (long entry = 0; entry < entries; ++entry) {
      if (sparse == 1 && oggpack_read(&bits, 1) == 0) continue;
      if (oggpack_read(&bits, 5) < 0) return false;
    }
  } else {
    return false;
  }
  const long lookup = oggpack_read(&bits, 4);
  if (lookup == 0) return true;
  if ((lookup != 1 && lookup != 2) || dimensions == 0 || !Skip(bits, 64)) return false;
  const long valueBits = oggpack_read(&bits, 4) + 1;
  if (oggpack_read(&bits, 1) < 0) return false;
  const uint64_t values =
      lookup == 1 ? Lookup1Values(uint64_t(entries), uint64_t(dimensions)) : uint64_t(entries) * uint64_t(dimensions);
  return Skip(bits, values * uint64_t(valueBits));
}

// Counts each codebook's declared size before walking it, as libvorbis allocates before it reads.
std::string RefusalOfSetup(const ogg_packet& packet, Totals& totals) {
  oggpack_buffer bits;
  oggpack_readinit(&bits, packet.packet, int(packet.bytes));
  oggpack_adv(&bits, 7 * 8);
  const long books = oggpack_read(&bits, 8) + 1;
  for (long book = 0; book < books; ++book) {
    if (uint64_t(oggpack_read(&bits, 24)) != CodebookSync) return {};
    const long dimensions = oggpack_read(&bits, 16);
    const long entries = oggpack_read(&bits, 24);
    if (dimensions < 0 || entries < 0) return {};
    totals.Entries += uint64_t(entries);
    totals.Values += uint64_t(entries) * uint64_t(dimensions);
    if (totals.Entries > MaxVorbisCodebookEntries)
      return "Vorbis codebooks declare " + std::to_string(totals.Entries) + " entries, more than " +
             std::to_string(MaxVorbisCodebookEntries);
    if (totals.Values > MaxVorbisCodebookValues)
      return "Vorbis codebooks declare " + std::to_string(totals.Values) + " values, more than " +
             std::to_string(MaxVorbisCodebookValues);
    if (!SkipCodebookBody(bits, entries, dimensions)) return {};
  }
  return {};
}

bool StartsWith(const unsigned char* data, long size, const char* tag, size_t length) {
  return size >= long(length) && std::memcmp(data, tag, length) == 0;
}

// Follows, page by page as libvorbisfile reads them, the first Vorbis stream of each link
// through its three header packets.
class HeaderWalk {
public:
  HeaderWalk() { ogg_stream_init(&FStream, 0); }
  ~HeaderWalk() { ogg_stream_clear(&FStream); }
  HeaderWalk(const HeaderWalk&) = delete;
  HeaderWalk& operator=(const HeaderWalk&) = delete;

  std::string Take(ogg_page& page) {
    const bool bos = ogg_page_bos(&page) != 0;
    // A page that begins a stream after one that did not begins a link.
    if (bos && !FLastBos) FTracking = false;
    FLastBos = bos;
    if (bos && !FTracking && StartsWith(page.body, page.body_len, "\x01vorbis", 7)) {
      ogg_stream_reset_serialno(&FStream, ogg_page_serialno(&page));
      FTracking = true;
      FPackets = 0;
    }
    if (!FTracking || ogg_page_serialno(&page) != FStream.serialno) return {};
    ogg_stream_pagein(&FStream, &page);
    ogg_packet packet;
    for (int got = 0; FTracking && (got = ogg_stream_packetout(&FStream, &packet)) != 0;) {
      if (got < 0) continue;
      if (StartsWith(packet.packet, packet.bytes, "\x05vorbis", 7))
        if (std::string refusal = RefusalOfSetup(packet, FTotals); !refusal.empty()) return refusal;
      FTracking = ++FPackets < 3;
    }
    return {};
  }

private:
  ogg_stream_state FStream{};
  Totals FTotals;
  bool FTracking = false;
  bool FLastBos = false;
  int FPackets = 0;
};

// Reads the pages from the start as libvorbisfile does, bytes between them skipped, noting
// where each begins; the refusal of a link's headers, if any.
std::string WalkPages(const uint8_t* data, size_t size, std::vector<size_t>& starts) {
  ogg_sync_state sync;
  ogg_sync_init(&sync);
  HeaderWalk walk;
  std::string refusal;
  size_t fed = 0;
  size_t at = 0;
  for (;;) {
    ogg_page page;
    const long step = ogg_sync_pageseek(&sync, &page);
    if (step > 0) {
      starts.push_back(at);
      at += size_t(step);
      if (refusal = walk.Take(page); !refusal.empty()) break;
    } else if (step < 0) {
      at += size_t(-step);
    } else if (fed < size) {
      const size_t bytes = std::min(FeedBytes, size - fed);
      char* buffer = ogg_sync_buffer(&sync, long(bytes));
      if (buffer == nullptr) break;
      std::memcpy(buffer, data + fed, bytes);
      ogg_sync_wrote(&sync, long(bytes));
      fed += bytes;
    } else {
      break;
    }
  }
  ogg_sync_clear(&sync);
  return refusal;
}

bool PageBeginsAt(const uint8_t* data, size_t size) {
  ogg_sync_state sync;
  ogg_sync_init(&sync);
  const size_t bytes = std::min(size, MaxOggPageBytes);
  char* buffer = ogg_sync_buffer(&sync, long(bytes));
  bool found = false;
  if (buffer != nullptr) {
    std::memcpy(buffer, data, bytes);
    ogg_sync_wrote(&sync, long(bytes));
    ogg_page page;
    found = ogg_sync_pageseek(&sync, &page) > 0;
  }
  ogg_sync_clear(&sync);
  return found;
}

// A page hidden inside another page's data (or inside bytes skipped) is never read from the
// start, but seeking may land on it and take its headers.
std::string RefusalOfStrayPages(const uint8_t* data, size_t size, const std::vector<size_t>& starts) {
  constexpr std::string_view mark = "OggS";
  int strays = 0;
  for (size_t at = 0; at + mark.size() <= size; ++at) {
    at = size_t(std::search(data + at, data + size, mark.begin(), mark.end()) - data);
    if (at + mark.size() > size) break;
    if (std::binary_search(starts.begin(), starts.end(), at)) continue;
    if (++strays > MaxStrayOggMarks)
      return "Ogg data holds more than " + std::to_string(MaxStrayOggMarks) + " page marks that begin no page";
    if (PageBeginsAt(data + at, size - at))
      return "an Ogg page at byte " + std::to_string(at) + " lies inside other data";
  }
  return {};
}

}  // namespace

std::string RefusalOfVorbisHeaders(const uint8_t* data, size_t size) {
  std::vector<size_t> starts;
  if (std::string refusal = WalkPages(data, size, starts); !refusal.empty()) return refusal;
  return RefusalOfStrayPages(data, size, starts);
}

}  // namespace plat
