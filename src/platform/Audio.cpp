#include "platform/Audio.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/AudioDecoder.h"
#include "platform/Paths.h"

namespace plat {

namespace {

// Every buffer handed to OpenAL is stereo, so all the sources asked for are stereo ones. A
// stream holds a source only while it plays or stands paused, so this many play at once
// however many are made; OpenAL sets up its mixing for every source a context is given, which
// at a thousand took a tenth of a second of the program's start.
constexpr ALCint RequestedSources = 256;
constexpr size_t QueueBuffers = 4;
constexpr size_t QueueBufferFrames = 8192;
constexpr auto RefillPeriod = std::chrono::milliseconds(20);
// Render feeds the long streams between slices; a slice is well under one queued buffer.
constexpr size_t RenderSliceFrames = 2048;
constexpr size_t BytesPerFrame = 4;

// Decoded sounds shared by every stream of the same bytes.
struct SharedPcm {
  ALuint Buffer = 0;
  SharedPcm() = default;
  SharedPcm(const SharedPcm&) = delete;
  SharedPcm& operator=(const SharedPcm&) = delete;
  ~SharedPcm() {
    if (Buffer) alDeleteBuffers(1, &Buffer);
  }
};

struct PcmKey {
  size_t Hash = 0;
  size_t Size = 0;
  bool operator==(const PcmKey&) const = default;
};
struct PcmKeyHash {
  size_t operator()(const PcmKey& key) const { return key.Hash ^ (key.Size * 0x9E3779B97F4A7C15ull); }
};

enum class PlayState { Idle, Playing, Paused, Ended };

// One queued buffer of a long stream: where in the data it starts and how many frames it holds
// (a looping stream's buffer may run on past the end into the start again).
struct QueuedPart {
  ALuint Buffer = 0;
  uint64_t StartFrame = 0;
  size_t Frames = 0;
};

}  // namespace

struct StreamData {
  StreamData() = default;
  StreamData(const StreamData&) = delete;
  StreamData& operator=(const StreamData&) = delete;
  ~StreamData() {
    if (Source) {
      alSourceStop(Source);
      alSourcei(Source, AL_BUFFER, 0);
      alDeleteSources(1, &Source);
    }
    for (const QueuedPart& part : Queue) alDeleteBuffers(1, &part.Buffer);
    if (!FreeBuffers.empty()) alDeleteBuffers(ALsizei(FreeBuffers.size()), FreeBuffers.data());
  }

  // Guards the decoder and the queue against the refill thread.
  std::mutex M;
  std::vector<uint8_t> OwnBytes;  // the data of a stream made from a file
  const uint8_t* Bytes = nullptr;
  size_t Size = 0;
  std::unique_ptr<AudioDecoder> Decoder;  // long streams only; a short one is decoded at its first play
  uint32_t Rate = 0;
  uint64_t Frames = 0;
  bool Streamed = false;
  ALuint Source = 0;
  std::shared_ptr<SharedPcm> Pcm;
  std::deque<QueuedPart> Queue;
  std::vector<ALuint> FreeBuffers;
  uint64_t DecodeFrame = 0;  // the frame the decoder delivers next
  bool DecoderAtEnd = false;
  PlayState State = PlayState::Idle;
  uint64_t StartFrame = 0;  // where an idle stream starts when played
  bool Loop = false;
  float Volume = 1.0f;
};

using StreamPtr = std::shared_ptr<StreamData>;

struct AudioState {
  ALCdevice* Device = nullptr;
  ALCcontext* Context = nullptr;
  bool Loopback = false;
  uint32_t WholeDecodeLimitMs = Audio::WholeDecodeLimitMs;
  LPALCRENDERSAMPLESSOFT RenderSamples = nullptr;
  LPALCDEVICEPAUSESOFT DevicePause = nullptr;
  LPALCDEVICERESUMESOFT DeviceResume = nullptr;

  mutable std::mutex TableMutex;  // the two tables below
  std::unordered_map<AudioStream, StreamPtr> Streams;
  std::vector<StreamPtr> StreamedList;  // the long streams, fed by the thread or by Render
  AudioStream NextHandle = 1;

  std::unordered_map<PcmKey, std::weak_ptr<SharedPcm>, PcmKeyHash> PcmCache;  // main thread only
  std::vector<ALuint> FreeSources;  // sources given back by streams; main thread only
  std::vector<int16_t> Scratch;      // frames handed to OpenAL by the caller's thread
  std::vector<int16_t> FeedScratch;  // the same for FeedAll
  bool Paused = false;

  std::thread Refill;
  std::mutex RefillMutex;
  std::condition_variable RefillWake;
  bool StopRefill = false;

  ~AudioState();
  void MakeCurrent() const {
    if (alcGetCurrentContext() != Context) alcMakeContextCurrent(Context);
  }
  StreamPtr Find(AudioStream handle) const {
    std::lock_guard lock(TableMutex);
    const auto found = Streams.find(handle);
    return found == Streams.end() ? nullptr : found->second;
  }
  void FeedAll();
};

namespace {

std::string AlcError(ALCdevice* device, const char* what) {
  return std::string(what) + " failed (ALC error " + std::to_string(alcGetError(device)) + ")";
}


// Frames for the next buffer of a long stream; a looping stream wraps to its start.
size_t DecodeForQueue(StreamData& s, int16_t* out, size_t frames) {
  size_t done = 0;
  bool wrappedEmpty = false;
  while (done < frames && !s.DecoderAtEnd) {
    const size_t got = s.Decoder->Read(out + done * 2, frames - done);
    done += got;
    s.DecodeFrame += got;
    if (done == frames) break;
    // The data ended. Data that gives nothing after a wrap would wrap forever: that ends it.
    if (!s.Loop || (got == 0 && wrappedEmpty) || !s.Decoder->Seek(0)) {
      s.DecoderAtEnd = true;
    } else {
      wrappedEmpty = got == 0 || s.DecodeFrame == 0;
      s.DecodeFrame = 0;
    }
  }
  return done;
}

bool QueueOne(StreamData& s, std::vector<int16_t>& scratch) {
  if (s.FreeBuffers.empty() || s.DecoderAtEnd) return false;
  scratch.resize(QueueBufferFrames * 2);
  const uint64_t start = s.DecodeFrame;
  const size_t frames = DecodeForQueue(s, scratch.data(), QueueBufferFrames);
  if (frames == 0) return false;
  const ALuint buffer = s.FreeBuffers.back();
  alBufferData(buffer, AL_FORMAT_STEREO16, scratch.data(), ALsizei(frames * BytesPerFrame), ALsizei(s.Rate));
  alSourceQueueBuffers(s.Source, 1, &buffer);
  s.FreeBuffers.pop_back();
  s.Queue.push_back({buffer, start, frames});
  return true;
}

// Empties a long stream's queue and sets its decoder to frame.
void ResetQueue(StreamData& s, uint64_t frame) {
  if (s.Source) {
    alSourceStop(s.Source);
    alSourcei(s.Source, AL_BUFFER, 0);
  }
  for (const QueuedPart& part : s.Queue) s.FreeBuffers.push_back(part.Buffer);
  s.Queue.clear();
  if (s.FreeBuffers.empty()) {
    s.FreeBuffers.resize(QueueBuffers);
    alGenBuffers(ALsizei(QueueBuffers), s.FreeBuffers.data());
  }
  s.DecoderAtEnd = !s.Decoder->Seek(frame);
  s.DecodeFrame = frame;
}

ALint SourceState(const StreamData& s) {
  ALint state = AL_INITIAL;
  alGetSourcei(s.Source, AL_SOURCE_STATE, &state);
  return state;
}

// Takes back what the source has played, queues fresh frames and restarts a source whose
// queue ran dry before the data ended.
void Feed(StreamData& s, std::vector<int16_t>& scratch) {
  if (s.State != PlayState::Playing) return;
  ALint processed = 0;
  alGetSourcei(s.Source, AL_BUFFERS_PROCESSED, &processed);
  for (; processed > 0 && !s.Queue.empty(); --processed) {
    ALuint buffer = s.Queue.front().Buffer;
    alSourceUnqueueBuffers(s.Source, 1, &buffer);
    s.FreeBuffers.push_back(buffer);
    s.Queue.pop_front();
  }
  while (QueueOne(s, scratch)) {
  }
  if (SourceState(s) == AL_STOPPED) {
    if (s.Queue.empty()) s.State = PlayState::Ended;
    else alSourcePlay(s.Source);
  }
}

void StartFrom(StreamData& s, uint64_t frame, std::vector<int16_t>& scratch) {
  if (s.Streamed) {
    ResetQueue(s, frame);
    while (QueueOne(s, scratch)) {
    }
  } else {
    alSourceRewind(s.Source);
    if (frame > 0) alSourcei(s.Source, AL_SAMPLE_OFFSET, ALint(frame));
  }
  alSourcePlay(s.Source);
  s.State = PlayState::Playing;
}

// A source that played its data out stops by itself; that is the end of the stream.
void NoteEnd(StreamData& s) {
  if (s.State == PlayState::Playing && SourceState(s) == AL_STOPPED && (!s.Streamed || s.DecoderAtEnd)) {
    s.State = PlayState::Ended;
  }
}

uint64_t PlayedFrame(const StreamData& s) {
  switch (s.State) {
    case PlayState::Idle: return s.StartFrame;
    case PlayState::Ended: return s.Frames;
    default: break;
  }
  ALint offset = 0;
  alGetSourcei(s.Source, AL_SAMPLE_OFFSET, &offset);
  uint64_t frame = uint64_t(std::max(offset, 0));
  if (s.Streamed) {
    for (const QueuedPart& part : s.Queue) {
      if (frame < part.Frames) return s.Frames ? (part.StartFrame + frame) % s.Frames : 0;
      frame -= part.Frames;
    }
    return s.DecodeFrame;
  }
  return std::min(frame, s.Frames);
}

// A stream done playing (ended, rewound to stand idle or freed) gives its source back with
// nothing queued on it.
void GiveBackSource(AudioState& state, StreamData& s) {
  if (!s.Source) return;
  alSourceStop(s.Source);
  alSourcei(s.Source, AL_BUFFER, 0);
  for (const QueuedPart& part : s.Queue) s.FreeBuffers.push_back(part.Buffer);
  s.Queue.clear();
  state.FreeSources.push_back(s.Source);
  s.Source = 0;
}

// Streams that played to their end since anything last asked after them give their sources
// back; taker, whose lock the caller holds, is left alone.
void CollectEndedSources(AudioState& state, const StreamData& taker) {
  std::vector<StreamPtr> streams;
  {
    std::lock_guard lock(state.TableMutex);
    for (const auto& entry : state.Streams)
      if (entry.second.get() != &taker) streams.push_back(entry.second);
  }
  for (const StreamPtr& s : streams) {
    std::lock_guard lock(s->M);
    NoteEnd(*s);
    if (s->State == PlayState::Ended) GiveBackSource(state, *s);
  }
}

ALuint NewSource() {
  ALuint source = 0;
  alGetError();
  alGenSources(1, &source);
  if (alGetError() != AL_NO_ERROR) return 0;
  // Stereo frames go to the two outputs as they are, never panned: v at volume g gives v * g.
  alSourcei(source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
  alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
  return source;
}

// The source a stream plays through: one given back by another stream, else a new one, else one
// freed by a stream that has ended; set to this stream's volume, loop and data. False when every
// source of the device is playing.
bool TakeSource(AudioState& state, StreamData& s) {
  if (s.Source) return true;
  if (state.FreeSources.empty()) {
    if (const ALuint source = NewSource()) state.FreeSources.push_back(source);
    else CollectEndedSources(state, s);
  }
  if (state.FreeSources.empty()) return false;
  s.Source = state.FreeSources.back();
  state.FreeSources.pop_back();
  alSourcef(s.Source, AL_GAIN, s.Volume);
  alSourcei(s.Source, AL_LOOPING, !s.Streamed && s.Loop ? AL_TRUE : AL_FALSE);
  alSourcei(s.Source, AL_BUFFER, s.Pcm ? ALint(s.Pcm->Buffer) : 0);
  return true;
}

}  // namespace

AudioState::~AudioState() {
  if (Refill.joinable()) {
    {
      std::lock_guard lock(RefillMutex);
      StopRefill = true;
    }
    RefillWake.notify_all();
    Refill.join();
  }
  if (Context) {
    MakeCurrent();
    StreamedList.clear();
    Streams.clear();
    PcmCache.clear();
    if (!FreeSources.empty()) alDeleteSources(ALsizei(FreeSources.size()), FreeSources.data());
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(Context);
  }
  if (Device) alcCloseDevice(Device);
}

void AudioState::FeedAll() {
  std::vector<StreamPtr> streamed;
  {
    std::lock_guard lock(TableMutex);
    streamed = StreamedList;
  }
  for (const StreamPtr& s : streamed) {
    std::lock_guard lock(s->M);
    Feed(*s, FeedScratch);
  }
}

namespace {

bool StartContext(AudioState& state, const ALCint* attributes, std::string& error) {
  state.Context = alcCreateContext(state.Device, attributes);
  if (!state.Context || !alcMakeContextCurrent(state.Context)) {
    error = AlcError(state.Device, "alcCreateContext");
    return false;
  }
  state.DevicePause = reinterpret_cast<LPALCDEVICEPAUSESOFT>(alcGetProcAddress(state.Device, "alcDevicePauseSOFT"));
  state.DeviceResume = reinterpret_cast<LPALCDEVICERESUMESOFT>(alcGetProcAddress(state.Device, "alcDeviceResumeSOFT"));
  return true;
}

std::shared_ptr<SharedPcm> DecodeWhole(const StreamData& s) {
  const std::unique_ptr<AudioDecoder> decoder = OpenAudioDecoder(s.Bytes, s.Size);
  if (!decoder) return nullptr;
  std::vector<int16_t> frames(size_t(s.Frames) * 2);
  const size_t got = decoder->Read(frames.data(), size_t(s.Frames));
  if (got == 0) return nullptr;
  auto pcm = std::make_shared<SharedPcm>();
  alGetError();
  alGenBuffers(1, &pcm->Buffer);
  alBufferData(pcm->Buffer, AL_FORMAT_STEREO16, frames.data(), ALsizei(got * BytesPerFrame), ALsizei(s.Rate));
  if (alGetError() != AL_NO_ERROR) return nullptr;
  return pcm;
}

}  // namespace

std::unique_ptr<Audio> Audio::OpenDevice(const std::string& deviceName, std::string& error) {
  auto state = std::make_unique<AudioState>();
  state->Device = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
  if (!state->Device) {
    error = "alcOpenDevice (" + (deviceName.empty() ? std::string("default") : deviceName) + ") failed";
    return nullptr;
  }
  const ALCint attributes[] = {ALC_FREQUENCY, OutputRate, ALC_STEREO_SOURCES, RequestedSources, ALC_MONO_SOURCES, 0, 0};
  if (!StartContext(*state, attributes, error)) return nullptr;
  AudioState* raw = state.get();
  state->Refill = std::thread([raw] {
    // The thread's own current context: whichever device the caller's thread made current,
    // this thread always feeds its own.
    const auto setThreadContext =
        reinterpret_cast<PFNALCSETTHREADCONTEXTPROC>(alcGetProcAddress(raw->Device, "alcSetThreadContext"));
    if (setThreadContext) setThreadContext(raw->Context);
    {
      std::unique_lock lock(raw->RefillMutex);
      while (!raw->RefillWake.wait_for(lock, RefillPeriod, [raw] { return raw->StopRefill; })) {
        lock.unlock();
        raw->FeedAll();
        lock.lock();
      }
    }
    // A thread that ends with a context still current makes OpenAL complain of a leak on every
    // quit; the context is let go on the thread that took it.
    if (setThreadContext) setThreadContext(nullptr);
  });
  return std::unique_ptr<Audio>(new Audio(std::move(state)));
}

std::unique_ptr<Audio> Audio::OpenLoopback(std::string& error, uint32_t wholeDecodeLimitMs) {
  auto state = std::make_unique<AudioState>();
  state->Loopback = true;
  state->WholeDecodeLimitMs = wholeDecodeLimitMs;
  const auto openLoopback =
      reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  state->RenderSamples = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  if (!openLoopback || !state->RenderSamples) {
    error = "ALC_SOFT_loopback is missing";
    return nullptr;
  }
  state->Device = openLoopback(nullptr);
  if (!state->Device) {
    error = "alcLoopbackOpenDeviceSOFT failed";
    return nullptr;
  }
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                               ALC_FREQUENCY, OutputRate, ALC_STEREO_SOURCES, RequestedSources, ALC_MONO_SOURCES, 0, 0};
  if (!StartContext(*state, attributes, error)) return nullptr;
  return std::unique_ptr<Audio>(new Audio(std::move(state)));
}

Audio::Audio(std::unique_ptr<AudioState> state) : F(std::move(state)) {}

Audio::~Audio() = default;

namespace {

// Reads the data's headers; the source comes at the first play. False leaves nothing behind.
bool Prepare(AudioState& state, StreamData& s, std::string& refusal) {
  s.Decoder = OpenAudioDecoder(s.Bytes, s.Size, refusal);
  if (!s.Decoder) return false;
  s.Rate = s.Decoder->Rate();
  s.Frames = s.Decoder->Frames();
  s.Streamed = s.Frames > uint64_t(state.WholeDecodeLimitMs) * s.Rate / 1000;
  // A short sound needs its decoder again only for its first play: hundreds of sounds load
  // without each keeping a decoder's buffers.
  if (!s.Streamed) s.Decoder.reset();
  return true;
}

AudioStream AddStream(AudioState& state, std::shared_ptr<StreamData> s, std::string& refusal) {
  if (!Prepare(state, *s, refusal)) return 0;
  std::lock_guard lock(state.TableMutex);
  const AudioStream handle = state.NextHandle++;
  if (state.NextHandle == 0) state.NextHandle = 1;
  if (s->Streamed) state.StreamedList.push_back(s);
  state.Streams.emplace(handle, std::move(s));
  return handle;
}

bool AttachPcm(AudioState& state, StreamData& s) {
  const PcmKey key{std::hash<std::string_view>()({reinterpret_cast<const char*>(s.Bytes), s.Size}), s.Size};
  auto& cached = state.PcmCache[key];
  std::shared_ptr<SharedPcm> pcm = cached.lock();
  if (!pcm) {
    pcm = DecodeWhole(s);
    if (!pcm) return false;
    cached = pcm;
    if (state.PcmCache.size() > 64) std::erase_if(state.PcmCache, [](const auto& entry) { return entry.second.expired(); });
  }
  s.Pcm = std::move(pcm);
  return true;
}

}  // namespace

AudioStream Audio::StreamCreateFile(const std::string& path, std::string& refusal) {
  refusal = "the file cannot be read";
  std::ifstream file(ResolvePath(path), std::ios::binary);
  if (!file) return 0;
  auto s = std::make_shared<StreamData>();
  s->OwnBytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  if (file.bad()) return 0;
  s->Bytes = s->OwnBytes.data();
  s->Size = s->OwnBytes.size();
  return AddStream(*F, std::move(s), refusal);
}

AudioStream Audio::StreamCreateFile(const std::string& path) {
  std::string refusal;
  return StreamCreateFile(path, refusal);
}

AudioStream Audio::StreamCreateMemory(const void* data, size_t size, std::string& refusal) {
  auto s = std::make_shared<StreamData>();
  s->Bytes = static_cast<const uint8_t*>(data);
  s->Size = size;
  return AddStream(*F, std::move(s), refusal);
}

AudioStream Audio::StreamCreateMemory(const void* data, size_t size) {
  std::string refusal;
  return StreamCreateMemory(data, size, refusal);
}

void Audio::StreamFree(AudioStream stream) {
  StreamPtr s;
  {
    std::lock_guard lock(F->TableMutex);
    const auto found = F->Streams.find(stream);
    if (found == F->Streams.end()) return;
    s = std::move(found->second);
    F->Streams.erase(found);
    std::erase(F->StreamedList, s);
  }
  F->MakeCurrent();
  std::lock_guard lock(s->M);
  GiveBackSource(*F, *s);
}

namespace {

// What every operation on one stream starts with: the stream (fallback when the handle is
// unknown), its device's context current, its lock held and a finished play noticed, which
// gives its source back.
template <typename Result, typename Operation>
Result WithStream(AudioState& state, AudioStream handle, Result fallback, Operation&& operation) {
  const StreamPtr s = state.Find(handle);
  if (!s) return fallback;
  state.MakeCurrent();
  std::lock_guard lock(s->M);
  NoteEnd(*s);
  if (s->State == PlayState::Ended) GiveBackSource(state, *s);
  return operation(*s);
}

}  // namespace

bool Audio::Play(AudioStream stream, bool restart) {
  return WithStream(*F, stream, false, [this, restart](StreamData& s) {
    if (!s.Streamed && !s.Pcm && !AttachPcm(*F, s)) return false;
    if (!TakeSource(*F, s)) return false;
    if (s.State == PlayState::Idle) {
      StartFrom(s, restart ? 0 : s.StartFrame, F->Scratch);
    } else if (restart) {
      StartFrom(s, 0, F->Scratch);
    } else if (s.State == PlayState::Paused) {
      alSourcePlay(s.Source);
      s.State = PlayState::Playing;
    }
    return true;
  });
}

bool Audio::Stop(AudioStream stream) {
  return WithStream(*F, stream, false, [](StreamData& s) {
    if (s.State == PlayState::Playing) {
      alSourcePause(s.Source);
      s.State = PlayState::Paused;
    }
    return true;
  });
}

bool Audio::SetLoop(AudioStream stream, bool loop) {
  return WithStream(*F, stream, false, [loop](StreamData& s) {
    s.Loop = loop;
    // A long stream loops by taking its decoder back to the start as it feeds the queue.
    if (!s.Streamed && s.Source) alSourcei(s.Source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    return true;
  });
}

bool Audio::SetVolume(AudioStream stream, float volume) {
  return WithStream(*F, stream, false, [volume](StreamData& s) {
    s.Volume = volume >= 0.0f ? std::min(volume, 1.0f) : 0.0f;  // NaN too becomes 0
    if (s.Source) alSourcef(s.Source, AL_GAIN, s.Volume);
    return true;
  });
}

float Audio::Volume(AudioStream stream) const {
  return WithStream(*F, stream, 0.0f, [](const StreamData& s) { return s.Volume; });
}

bool Audio::IsActive(AudioStream stream) const {
  return WithStream(*F, stream, false, [](const StreamData& s) { return s.State == PlayState::Playing; });
}

uint64_t Audio::Position(AudioStream stream) const {
  return WithStream(*F, stream, uint64_t(0), [](StreamData& s) { return PlayedFrame(s) * BytesPerFrame; });
}

bool Audio::SetPosition(AudioStream stream, uint64_t bytes) {
  return WithStream(*F, stream, false, [this, bytes](StreamData& s) {
    const uint64_t frame = std::min(bytes / BytesPerFrame, s.Frames);
    if (s.State == PlayState::Playing && frame < s.Frames) {
      StartFrom(s, frame, F->Scratch);
    } else if (s.State == PlayState::Paused && !s.Streamed && frame < s.Frames) {
      alSourcei(s.Source, AL_SAMPLE_OFFSET, ALint(frame));
    } else {
      if (s.Streamed) ResetQueue(s, frame);
      GiveBackSource(*F, s);
      s.State = PlayState::Idle;
      s.StartFrame = frame;
    }
    return true;
  });
}

uint64_t Audio::Length(AudioStream stream) const {
  const StreamPtr s = F->Find(stream);
  return s ? s->Frames * BytesPerFrame : 0;
}

double Audio::BytesToSeconds(AudioStream stream, uint64_t bytes) const {
  const StreamPtr s = F->Find(stream);
  return s && s->Rate ? double(bytes / BytesPerFrame) / double(s->Rate) : 0.0;
}

void Audio::Pause() {
  if (F->Paused) return;
  F->Paused = true;
  // A loopback device refuses to pause; Render keeps it still instead.
  if (!F->Loopback && F->DevicePause) F->DevicePause(F->Device);
}

void Audio::Start() {
  if (!F->Paused) return;
  F->Paused = false;
  if (!F->Loopback && F->DeviceResume) F->DeviceResume(F->Device);
}

bool Audio::Paused() const { return F->Paused; }

void Audio::Render(float* out, size_t frames) {
  if (!F->Loopback || F->Paused) {
    std::fill(out, out + frames * 2, 0.0f);
    return;
  }
  F->MakeCurrent();  // feeding the streams talks to this device's context
  while (frames > 0) {
    const size_t slice = std::min(frames, RenderSliceFrames);
    F->FeedAll();
    F->RenderSamples(F->Device, out, ALCsizei(slice));
    out += slice * 2;
    frames -= slice;
  }
}

}  // namespace plat
