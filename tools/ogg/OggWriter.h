// Encodes 16-bit frames as an Ogg Vorbis file with libvorbisenc: the game's own sounds made by
// the content generator, and sound fixtures for tests, benchmarks and fuzz seeds. Self-contained:
// standard types in, the file's bytes out, the same bytes on every run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// samples holds channels interleaved values a frame; quality is libvorbisenc's -0.1 .. 1.
std::string EncodeOggVorbis(const std::vector<int16_t>& samples, int channels, int rate, float quality = 0.4f);
