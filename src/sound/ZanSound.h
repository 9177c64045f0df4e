// The game's one audio object: loaded streams by name, the queue of sound events resolved
// through Sounds.xml, the current music, scheduled music changes and ducking. The game shell
// owns it, lends it the two volume options and the clock, and ticks it once a frame.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/ZanInterfaces.h"
#include "platform/Tick.h"

class TFileFolder;
class TMemoryStream;
class TZanParser;
class TZanXMLTag;

namespace plat {
class Audio;
class Clock;
}  // namespace plat

struct TOneMusic {
  std::string Name;  // the file name it was loaded under; several entries may share it
  uint8_t Kind = 0;  // 0 sound, 1 music (as the last PlayMusic said)
  uint32_t Handle = 0;
  int32_t Size = 0;    // bytes of encoded data
  int32_t Length = 0;  // ms
  plat::DueTick Expiry;  // when a second stream is freed; unset never
  int32_t Volume = 0;   // % of the last PlayMusic, the sound option already applied
  int32_t EventVolume = 100;  // % the sound event asks for, before the sound option
  std::unique_ptr<TMemoryStream> Stream;  // the encoded bytes a memory stream plays from
  bool Started = false;  // played and not rewound since; only such streams can reach their end
  bool Looping = false;  // as the last play asked
  bool Fading = false;
  int32_t FadeFrom = 0;  // %
  int32_t FadeTo = 0;    // %
  plat::Tick FadeStart;  // while Fading
  plat::Tick FadeEnd;
  bool StopAtFadeEnd = false;
};
using TMusicList = std::vector<TOneMusic>;

struct TSoundEffect {
  std::string File;   // resolved file; empty when the event was not found
  std::string Event;  // the event it was queued as, what its repeats are queued as again
  plat::Tick Due;   // plays at the first frame after this tick
  bool Loop = false;
  int32_t RepeatPeriod = 0;  // ms; 0 once
  int32_t Spare1 = 0;
  int32_t Spare2 = 0;
  plat::Tick DueCopy;
  int32_t EventVolume = 100;  // % from Sounds.xml
  int32_t Volume = 0;         // EventVolume scaled by the sound option when queued
  int32_t ChangeMusicPercent = 0;
  int32_t ChangeMusicDuration = 0;  // ms
  int32_t FadeFrom = -1;            // %; -1 no fade-in
  const void* Owner = nullptr;      // not owned; who may take it back before it plays
};
using TSoundEffects = std::vector<TSoundEffect>;

class TZanSound;

// What widgets play sounds through: a sound event by name, once, now.
class TZanSoundInterfaceMethods final : public IZanMusic {
public:
  explicit TZanSoundInterfaceMethods(TZanSound& sound) : FSound(sound) {}

protected:
  void DoPlayMusic(const std::string& name) override;

private:
  TZanSound& FSound;
};

// Opens the output; nullptr (with the reason in error) leaves the engine silent.
using TAudioOpener = std::function<std::unique_ptr<plat::Audio>(std::string& error)>;
// The system's default output device.
std::unique_ptr<plat::Audio> OpenDefaultAudio(std::string& error);

class TZanSound {
public:
  static constexpr uint32_t SecondStreamLifeMs = 5000;

  // musicVolume and soundVolume are the options (percent) the owner keeps and may change at any
  // time; restartMusicPlaylistTimer is called when a music that does not loop has ended.
  TZanSound(const plat::Clock& clock, int32_t& musicVolume, int32_t& soundVolume,
            std::function<void()> restartMusicPlaylistTimer, TAudioOpener openAudio = OpenDefaultAudio);
  ~TZanSound();
  TZanSound(const TZanSound&) = delete;
  TZanSound& operator=(const TZanSound&) = delete;

  bool Init(int32_t window, const std::string& folder);
  // Kept for its callers; volumes reach a stream the next time it plays.
  void SetVolumes(int32_t musicVolume, int32_t soundVolume, int32_t spare) const;
  void Pause();
  void Resume();

  // An unset startTime plays at the next frame.
  void AddSoundEffect(const std::string& name, int32_t volume, plat::DueTick startTime, bool loop, int32_t repeatPeriod,
                      int32_t spare1, int32_t spare2, int32_t spare3, int32_t spare4, int32_t fadeFrom,
                      const void* owner = nullptr);
  // Takes back what owner queued to start after the tick; what is due by then still plays.
  void DropSoundEffectsOf(const void* owner, plat::Tick after);
  // What owner queued is no longer its to take back: it plays as queued, whatever becomes of owner.
  void ReleaseSoundEffectsOf(const void* owner);
  void PlayMusic(const std::string& name, int32_t musicVolume, int32_t soundVolume, uint8_t kind, bool loop,
                 int32_t spare, int32_t fadeFrom);
  void StopSound(const std::string& name, bool fade, int32_t fadeTime);
  // The sound comes back by itself: a repeat or a loop of it is queued, or a loop of one of its
  // files sounds and is not fading out to its stop.
  bool HasChain(const std::string& name) const;
  void StopMusic(bool all, const std::string& name);
  void ChangeMusic(const std::string& name, bool loop, int32_t delay, int32_t fadeTime, int32_t spare, int32_t delay2);
  void TickMusicTimer(plat::Tick now);

  int32_t FindMusicByName(const std::string& name) const;
  uint32_t GetMusicByName(const std::string& name) const;
  void AddEmptyMusic(const std::string& name);

  void LoadMusicFromStream(std::unique_ptr<TMemoryStream> stream, const std::string& name, bool noStream);
  void LoadSoundsOrMusicFromFolder(const std::string& name, TFileFolder& folder);
  void LoadSoundsOrMusicFromDir(const std::string& name, const std::string& dir);
  void LoadAllSoundsAndMusicFromDir(const std::string& dir, bool load, bool spare = false);
  void LoadAllSoundsAndMusicFromFileFilder(TFileFolder& folder, bool load, bool spare = false);
  void LoadSoundsEventsFromFile(const std::string& fileName, const std::string& dir, bool loadNow);
  void LoadSoundsEventsFromFileFolder(const std::string& fileName, TFileFolder& folder, bool loadNow);
  void LoadSoundsFormSoundsEvents(bool fromFolder, TFileFolder* folder, const std::string& dir, bool respectLoad,
                                  const std::string& onlyEvent);

  std::string GetEventSoundName(const std::string& event) const;
  int32_t GetEventSoundVolume(const std::string& event, const std::string& attribute) const;

  // For the shell: a stream's play position in bytes (0 for none), the music option applied to
  // the current music, and the sound option applied to every sound that has started.
  uint64_t StreamPosition(int32_t index) const;
  void ApplyMusicVolume();
  void ApplySoundVolume();

  IZanMusic& MusicInterface() { return FInterface; }
  // The music and sound options, percent.
  int32_t MusicVolume() const { return FMusicVolume; }
  int32_t SoundVolume() const { return FSoundVolume; }
  // The output, for the owner's diagnostics and the tests; nullptr until Init succeeds.
  plat::Audio* Audio() const { return FAudio.get(); }

  TSoundEffects Effects;
  TMusicList MusicList;
  TFileFolder* FileFolder = nullptr;  // not owned; where second streams are read when FromPackedFile
  bool FromPackedFile = false;
  bool Paused = false;
  std::string SoundsDir;
  bool Enabled = false;

  std::string CurrentMusic;
  plat::DueTick CurrentMusicEnd;
  std::string NextMusic;
  bool NextMusicLoop = false;
  plat::DueTick MusicChangeAt;
  int32_t MusicChangeFade = 0;
  bool MusicChangeStarted = false;
  plat::DueTick DuckStart;  // unset while no ducking runs
  int32_t DuckDuration = 0;
  int32_t DuckAmount = 0;  // percent points the music plays below the music option

private:
  plat::Tick Now() const;
  // The music option less a running ducking: what music plays at.
  int32_t MusicLevel(int32_t musicVolume) const;
  void SetStreamVolume(int32_t index, double level);
  void SetMusicVolume(const std::string& name, double level);
  void StopAndRewind(TOneMusic& entry);
  void FreeEntry(int32_t index);
  void Play(const std::string& name, int32_t musicVolume, int32_t soundVolume, uint8_t kind, bool loop,
            int32_t fadeFrom, int32_t eventVolume);
  int32_t MakeSecondStream(int32_t index);
  void ShiftTimes(int32_t spanMs);
  TZanXMLTag* FindEvent(const std::string& event) const;
  // The name itself and, when it is an event, every file it may play.
  std::vector<std::string> FilesNamed(const std::string& name) const;
  int32_t VariantCount(const TZanXMLTag& tag, const std::string& event) const;
  std::vector<std::string> EventFiles(const TZanXMLTag& tag) const;
  int32_t IntAttribute(const TZanXMLTag& tag, const std::string& event, const std::string& attribute,
                       int32_t fallback) const;

  void EndSounds();
  void RampsAndExpiry(plat::Tick now);
  void TickDucking(plat::Tick now);
  void TickMusicChange(plat::Tick now);
  void RunQueue(plat::Tick now);
  void Duck(const TSoundEffect& effect, plat::Tick now);

  const plat::Clock& FClock;
  int32_t& FMusicVolume;
  int32_t& FSoundVolume;
  std::function<void()> FRestartMusicPlaylistTimer;
  TAudioOpener FOpenAudio;
  std::unique_ptr<plat::Audio> FAudio;
  std::unique_ptr<TZanParser> FEvents;  // Sounds.xml
  TZanSoundInterfaceMethods FInterface{*this};
  plat::Tick FPausedAt;
};

// Event names may carry the file's ".ogg": a name holding ".OGG" in any case loses its last
// four characters.
std::string SoundEventName(const std::string& name);
