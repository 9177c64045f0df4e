// The stand-in for the audio library: one output device, and streams of Ogg Vorbis or WAV data
// played, stopped, positioned, looped and set in volume by handle. The device owns its streams;
// a stream made from memory reads the caller's bytes in place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace plat {

// A stream's handle; 0 is none, and what every failed creation returns.
using AudioStream = uint32_t;

struct AudioState;

class Audio {
public:
  static constexpr int32_t OutputRate = 44100;
  // Sounds up to this long are decoded whole at their first play, into one buffer shared by
  // every stream of the same bytes; longer ones (music) are decoded while they play.
  static constexpr uint32_t WholeDecodeLimitMs = 10000;

  // The output device named (empty: the system's default), with a thread that keeps the long
  // streams fed. nullptr when it cannot be opened; error then says why.
  static std::unique_ptr<Audio> OpenDevice(const std::string& deviceName, std::string& error);
  // A device without a sound card: nothing is heard, and Render hands out what would be.
  // Long streams are fed by Render itself, on the caller's thread.
  static std::unique_ptr<Audio> OpenLoopback(std::string& error, uint32_t wholeDecodeLimitMs = WholeDecodeLimitMs);

  ~Audio();
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  // The format comes from the content ("OggS", "RIFF"..."WAVE"), never from the name. Where
  // no stream is made, refusal says why when it can (empty: the decoder gave no reason).
  AudioStream StreamCreateFile(const std::string& path, std::string& refusal);
  AudioStream StreamCreateFile(const std::string& path);
  // The bytes must stay in place and unchanged until the stream is freed.
  AudioStream StreamCreateMemory(const void* data, size_t size, std::string& refusal);
  AudioStream StreamCreateMemory(const void* data, size_t size);
  void StreamFree(AudioStream stream);

  // Starts or resumes; restart starts from the beginning. A stream that played to its end
  // stays there unless restarted or set to another position.
  bool Play(AudioStream stream, bool restart);
  // Pauses where it is; the position stays.
  bool Stop(AudioStream stream);
  bool SetLoop(AudioStream stream, bool loop);
  // 0 (silent) to 1 (as recorded).
  bool SetVolume(AudioStream stream, float volume);
  float Volume(AudioStream stream) const;
  // Playing now (not paused, not ended).
  bool IsActive(AudioStream stream) const;

  // Positions and lengths count bytes of 16-bit stereo at the data's own rate (frames x 4).
  // A stream that played to its end reports its length until rewound or played again.
  uint64_t Position(AudioStream stream) const;
  bool SetPosition(AudioStream stream, uint64_t bytes);
  uint64_t Length(AudioStream stream) const;
  double BytesToSeconds(AudioStream stream, uint64_t bytes) const;

  // The whole output; each acts only on a change.
  void Pause();
  void Start();
  bool Paused() const;

  // A loopback device's next frames as interleaved float stereo at OutputRate, long streams
  // fed first. A paused device renders silence and advances nothing; on a real device this
  // only writes silence.
  void Render(float* out, size_t frames);

private:
  explicit Audio(std::unique_ptr<AudioState> state);
  std::unique_ptr<AudioState> F;
};

}  // namespace plat
