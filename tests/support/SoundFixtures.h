// Sound fixtures built by the tests: WAV files in the usual encodings, simple signals, damaged
// files and Sounds.xml tables.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum class WavEncoding { U8, S16, F32 };

// A RIFF/WAVE file of the interleaved 16-bit samples, stored in encoding.
std::string BuildWav(const std::vector<int16_t>& samples, int channels, int rate, WavEncoding encoding = WavEncoding::S16);

// frames x channels copies of value: a level that survives resampling unchanged.
std::vector<int16_t> ConstantSamples(int16_t value, int channels, size_t frames);
// A ramp per channel that never repeats within 32768 frames: shows where a stream plays.
std::vector<int16_t> CountingSamples(int channels, size_t frames);
// A sine of the given frequency and amplitude (0..1).
std::vector<int16_t> SineSamples(int channels, int rate, size_t frames, double hz, double amplitude);

// Ogg pages (checksums right) carrying the packets of one stream, each packet from a page of
// its own, the first page beginning the stream: for headers no encoder would write.
std::string BuildOggPages(const std::vector<std::string>& packets, uint32_t serial);

struct SoundEventRow {
  std::string Tag;
  std::string File;
  std::string Attributes;  // as written inside the tag, such as: VerCount="3" Volume="80"
};

// A Sounds.xml document: the rows as children of one container tag.
std::string BuildSoundsXml(const std::vector<SoundEventRow>& rows, const std::string& container = "Sounds");
