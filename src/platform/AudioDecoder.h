// Decoders of the audio stand-in: Ogg Vorbis and WAV bytes to 16-bit stereo frames at the
// data's own rate. Used only inside src/platform; a decoder reads the bytes it was given in place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace plat {

class AudioDecoder {
public:
  AudioDecoder() = default;
  AudioDecoder(const AudioDecoder&) = delete;
  AudioDecoder& operator=(const AudioDecoder&) = delete;
  virtual ~AudioDecoder() = default;

  uint32_t Rate() const { return FRate; }
  // From the headers; damaged data may decode fewer (never more is delivered).
  uint64_t Frames() const { return FFrames; }

  // Up to frames interleaved stereo frames into out; fewer only at the end or on damage.
  virtual size_t Read(int16_t* out, size_t frames) = 0;
  virtual bool Seek(uint64_t frame) = 0;

protected:
  uint32_t FRate = 0;
  uint64_t FFrames = 0;
};

// nullptr for bytes that are neither Ogg Vorbis nor WAV (told by their first bytes alone),
// too damaged to start, or declaring more than the limits beside the readers allow; refusal
// then says why (beginning "not an Ogg Vorbis or WAV sound" for the first), else it is empty.
std::unique_ptr<AudioDecoder> OpenAudioDecoder(const uint8_t* data, size_t size, std::string& refusal);
std::unique_ptr<AudioDecoder> OpenAudioDecoder(const uint8_t* data, size_t size);

}  // namespace plat
