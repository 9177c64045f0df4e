// What the headers of an Ogg Vorbis stream declare, weighed before libvorbisfile reads them:
// libvorbis sizes a codebook's tables by the entries the setup header declares, before it reads
// their lengths, so a few bytes can make it fill gigabytes. Used only inside src/platform.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace plat {

// Entries of every codebook in the data, all links together (libvorbisfile keeps each link's
// books): real streams declare about 11,000.
constexpr uint64_t MaxVorbisCodebookEntries = uint64_t{1} << 18;
// Entries times dimensions, the values libvorbis unpacks a float each: real streams, about 63,000.
constexpr uint64_t MaxVorbisCodebookValues = uint64_t{1} << 20;
// Marks "OggS" that begin no page read from the start: libvorbisfile's seeking takes up a page
// wherever one checks out, so each such mark is tried as a page (real data holds hardly any).
constexpr int MaxStrayOggMarks = 256;

// Why the data's headers may not be handed to libvorbisfile, or empty when they may (damage
// the library refuses itself is left to it).
std::string RefusalOfVorbisHeaders(const uint8_t* data, size_t size);

}  // namespace plat
