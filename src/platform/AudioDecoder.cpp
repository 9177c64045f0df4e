#include "platform/AudioDecoder.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/VorbisHeaders.h"

namespace plat {

namespace {

// Rates outside this range are damage; the mixer could not resample them sensibly anyway.
constexpr uint32_t MinRate = 1000;
constexpr uint32_t MaxRate = 384000;

bool RateUsable(long rate) { return rate >= long(MinRate) && rate <= long(MaxRate); }

struct MemorySource {
  const uint8_t* Data = nullptr;
  size_t Size = 0;
  size_t Pos = 0;
};

size_t ReadMemory(void* buffer, size_t size, size_t count, void* source) {
  auto* m = static_cast<MemorySource*>(source);
  if (size == 0) return 0;
  const size_t items = std::min(count, (m->Size - m->Pos) / size);
  std::memcpy(buffer, m->Data + m->Pos, items * size);
  m->Pos += items * size;
  return items;
}

int SeekMemory(void* source, ogg_int64_t offset, int whence) {
  auto* m = static_cast<MemorySource*>(source);
  ogg_int64_t base = 0;
  if (whence == SEEK_CUR) base = ogg_int64_t(m->Pos);
  else if (whence == SEEK_END) base = ogg_int64_t(m->Size);
  const ogg_int64_t target = base + offset;
  if (target < 0 || target > ogg_int64_t(m->Size)) return -1;
  m->Pos = size_t(target);
  return 0;
}

long TellMemory(void* source) { return long(static_cast<MemorySource*>(source)->Pos); }

class VorbisDecoder final : public AudioDecoder {
public:
  VorbisDecoder(const uint8_t* data, size_t size) : FSource{data, size, 0} {}
  ~VorbisDecoder() override {
    if (FOpen) ov_clear(&FFile);
  }

  bool Open() {
    if (FOpen) ov_clear(&FFile);
    FOpen = false;
    FSource.Pos = 0;
    FPos = 0;
    const ov_callbacks callbacks{ReadMemory, SeekMemory, nullptr, TellMemory};
    if (ov_open_callbacks(&FSource, &FFile, nullptr, 0, callbacks) != 0) return false;
    FOpen = true;
    const vorbis_info* info = ov_info(&FFile, -1);
    const ogg_int64_t frames = ov_pcm_total(&FFile, -1);
    if (!info || !RateUsable(info->rate) || info->channels < 1 || info->channels > 2 || frames < 0) return false;
    FRate = uint32_t(info->rate);
    FFrames = uint64_t(frames);
    return true;
  }

  size_t Read(int16_t* out, size_t frames) override {
    size_t done = 0;
    frames = FOpen ? size_t(std::min<uint64_t>(frames, FFrames - std::min(FPos, FFrames))) : 0;
    while (done < frames) {
      int link = 0;
      // Asked in the current link's layout, so a read never yields more frames than wanted.
      const vorbis_info* current = ov_info(&FFile, -1);
      const size_t channels = current ? size_t(std::clamp(current->channels, 1, 2)) : 2;
      const size_t want = std::min(frames - done, ScratchFrames);
      const long got = ov_read(&FFile, reinterpret_cast<char*>(FScratch), int(want * channels * sizeof(int16_t)), 0, 2, 1, &link);
      if (got == OV_HOLE) continue;
      if (got <= 0) break;
      const vorbis_info* info = ov_info(&FFile, link);
      // A chained file may change its layout; a link of more channels than two ends the data.
      if (!info || info->channels < 1 || info->channels > 2) break;
      const size_t n = std::min(size_t(got) / (sizeof(int16_t) * size_t(info->channels)), frames - done);
      if (info->channels == 2) {
        std::memcpy(out + done * 2, FScratch, n * 2 * sizeof(int16_t));
      } else {
        for (size_t i = 0; i < n; ++i) out[(done + i) * 2] = out[(done + i) * 2 + 1] = FScratch[i];
      }
      done += n;
    }
    FPos += done;
    return done;
  }

  // Decodes from the start up to frame instead of asking libvorbisfile to seek: its seek runs
  // the residue decoder on packets a plain read never reaches, and a damaged setup header there
  // divides by zero (SIGFPE in libvorbis 1.3.7). The engine only ever rewinds to the start, so
  // the cost of decoding up to a later frame is hardly ever paid.
  bool Seek(uint64_t frame) override {
    if (frame > FFrames || !Open()) return false;
    while (FPos < frame) {
      int16_t skipped[ScratchFrames * 2];
      if (Read(skipped, size_t(std::min<uint64_t>(frame - FPos, ScratchFrames))) == 0) return false;
    }
    return true;
  }

private:
  static constexpr size_t ScratchFrames = 2048;
  MemorySource FSource;
  OggVorbis_File FFile{};
  bool FOpen = false;
  uint64_t FPos = 0;
  int16_t FScratch[ScratchFrames * 2] = {};
};

// SDL reads the RIFF container and converts any of its encodings to 16-bit stereo at the
// file's own rate; the frames are kept whole, WAV files being short and already uncompressed.
class WavDecoder final : public AudioDecoder {
public:
  bool Open(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> cut = WithChunksCut(data, size);
    if (!cut.empty()) data = cut.data();
    SDL_RWops* rw = SDL_RWFromConstMem(data, int(std::min<size_t>(size, INT32_MAX)));
    if (!rw) return false;
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV_RW(rw, 1, &spec, &buffer, &length)) return false;
    const bool ok = RateUsable(spec.freq) && Convert(spec, buffer, length);
    SDL_FreeWAV(buffer);
    return ok;
  }

  size_t Read(int16_t* out, size_t frames) override {
    const size_t n = size_t(std::min<uint64_t>(frames, FFrames - std::min(FPos, FFrames)));
    // A file of less than one frame keeps no samples, and memcpy may not be given their null.
    if (n > 0) std::memcpy(out, FSamples.data() + FPos * 2, n * 2 * sizeof(int16_t));
    FPos += n;
    return n;
  }

  bool Seek(uint64_t frame) override {
    if (frame > FFrames) return false;
    FPos = frame;
    return true;
  }

private:
  static uint32_t GetU32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

  // SDL allocates what a chunk claims before it reads what is there: a damaged size field asks
  // for gigabytes. A copy with the claim cut to the bytes present, or nothing when all is well.
  static std::vector<uint8_t> WithChunksCut(const uint8_t* data, size_t size) {
    for (size_t at = 12; at + 8 <= size;) {
      const uint64_t length = GetU32(data + at + 4);
      if (length > size - at - 8) {
        std::vector<uint8_t> cut(data, data + size);
        const uint32_t present = uint32_t(size - at - 8);
        for (int i = 0; i < 4; ++i) cut[at + 4 + size_t(i)] = uint8_t(present >> (8 * i));
        return cut;
      }
      at += 8 + length + (length & 1);
    }
    return {};
  }

  bool Convert(const SDL_AudioSpec& spec, const Uint8* buffer, Uint32 length) {
    SDL_AudioCVT cvt{};
    const int built = SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, 2, spec.freq);
    if (built < 0) return false;
    std::vector<Uint8> work(size_t(length) * size_t(std::max(cvt.len_mult, 1)));
    if (length > 0) std::memcpy(work.data(), buffer, length);
    size_t converted = length;
    if (built > 0) {
      cvt.buf = work.data();
      cvt.len = int(length);
      if (SDL_ConvertAudio(&cvt) != 0) return false;
      converted = size_t(cvt.len_cvt);
    }
    FFrames = converted / 4;
    FSamples.resize(FFrames * 2);
    if (FFrames > 0) std::memcpy(FSamples.data(), work.data(), FFrames * 4);
    FRate = uint32_t(spec.freq);
    return true;
  }

  std::vector<int16_t> FSamples;
  uint64_t FPos = 0;
};

bool StartsWith(const uint8_t* data, size_t size, size_t offset, const char* tag) {
  const size_t n = std::strlen(tag);
  return size >= offset + n && std::memcmp(data + offset, tag, n) == 0;
}

}  // namespace

std::unique_ptr<AudioDecoder> OpenAudioDecoder(const uint8_t* data, size_t size, std::string& refusal) {
  refusal.clear();
  if (!data) size = 0;
  if (StartsWith(data, size, 0, "OggS")) {
    refusal = RefusalOfVorbisHeaders(data, size);
    if (!refusal.empty()) return nullptr;
    auto decoder = std::make_unique<VorbisDecoder>(data, size);
    if (decoder->Open()) return decoder;
  } else if (StartsWith(data, size, 0, "RIFF") && StartsWith(data, size, 8, "WAVE")) {
    auto decoder = std::make_unique<WavDecoder>();
    if (decoder->Open(data, size)) return decoder;
  } else {
    refusal = size == 0 ? "not an Ogg Vorbis or WAV sound: it is empty"
                        : "not an Ogg Vorbis or WAV sound: it starts with neither \"OggS\" nor \"RIFF\" and \"WAVE\"";
  }
  return nullptr;
}

std::unique_ptr<AudioDecoder> OpenAudioDecoder(const uint8_t* data, size_t size) {
  std::string refusal;
  return OpenAudioDecoder(data, size, refusal);
}

}  // namespace plat
