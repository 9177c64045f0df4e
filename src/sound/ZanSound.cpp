/*
 * Plays sound through plat::Audio. Sounds.xml events map a name to its files, volume and music
 * ducking. AddSoundEffect queues TSoundEffect entries due at a tick, while MusicList holds one
 * stream per loaded file, which Play starts, sets and fades. Init must leave Enabled set before
 * Play does anything. Pause and Resume move every stored due tick by the paused span. The stop
 * calls accept a file or an event name, and an event stands for all of its variant files.
 */
#include "sound/ZanSound.h"

#include <algorithm>
#include <stdexcept>

#include "core/FileFolder.h"
#include "core/MemoryStream.h"
#include "core/Numbers.h"
#include "core/Random.h"
#include "core/SFunctions.h"
#include "core/TextUtils.h"
#include "core/ZanLogEngine.h"
#include "core/ZanParser.h"
#include "platform/Audio.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "sound/ZanSoundInternal.h"

namespace {

// A sound played with a fade-in reaches its level in this long.
constexpr uint32_t FadeInMs = 1000;

// A ducking lowers the music by a share of its level, for at most a day: damaged numbers past
// these overflowed the glides' sums and left the music silent.
constexpr int32_t DuckPercentRange[] = {0, 100};
// A day is 86,400,000 ms, which still fits in an int32_t.
constexpr int32_t DuckMsRange[] = {0, 24 * 60 * 60 * 1000};

// A value of Sounds.xml outside what it can mean is read as the nearest that it can, and said.
int32_t EventValueInRange(const std::string& event, const char* attribute, int32_t value, const int32_t (&range)[2]) {
  // For example, a ChangeMusicPercent of 150 is kept as 100, and the log gets "...
  // ChangeMusicPercent 150 read as 100".
  const int32_t kept = std::clamp(value, range[0], range[1]);
  if (kept != value)
    LogEngine().AddWarning("TZanSound.AddSoundEffect (" + event + ") " + attribute + " " + IntToStr(value) +
                           " read as " + IntToStr(kept));
  return kept;
}

// Each value is prefixed with ", " so the text can follow a name: Numbers({5, 7}) gives ", 5, 7".
std::string Numbers(std::initializer_list<int64_t> values) {
  std::string text;
  for (const int64_t value : values) text += ", " + IntToStr(value);
  return text;
}

}  // namespace

std::unique_ptr<plat::Audio> OpenDefaultAudio(std::string& error) { return plat::Audio::OpenDevice({}, error); }

// Finds ".OGG" in any letter case and then drops the last four characters: "Door.ogg" gives
// "Door", and "Door" stays as it is.
std::string SoundEventName(const std::string& name) {
  if (UpperCase(name).find(".OGG") == std::string::npos) return name;
  return name.substr(0, name.size() - 4);
}

// Only the last three letters are checked, in any case: "a.WAV" is true, and a name under three
// characters is false.
bool IsSoundFileName(const std::string& name) {
  if (name.size() < 3) return false;
  const std::string tail = LowerCase(name.substr(name.size() - 3));
  return tail == "ogg" || tail == "wav";
}

// Queues the event at volume 100. The unset start makes it due now, with no loop and, because
// fadeFrom is -1, no fade.
void TZanSoundInterfaceMethods::DoPlayMusic(const std::string& name) {
  FSound.AddSoundEffect(name, 100, {}, false, 0, 0, 0, 0, 0, -1);
}

// The volumes and the clock are held by reference, so later changes by their owner show up in
// AddSoundEffect and ApplySoundVolume. No device is opened here; Init opens it.
TZanSound::TZanSound(const plat::Clock& clock, int32_t& musicVolume, int32_t& soundVolume,
                     std::function<void()> restartMusicPlaylistTimer, TAudioOpener openAudio)
    : FClock(clock),
      FMusicVolume(musicVolume),
      FSoundVolume(soundVolume),
      FRestartMusicPlaylistTimer(std::move(restartMusicPlaylistTimer)),
      FOpenAudio(std::move(openAudio)) {
  LogEngine().AddHint("TZanSound Created!");
}

// Each stream handle is freed before the list is cleared. Anything thrown is logged rather than
// let out of the destructor.
TZanSound::~TZanSound() {
  try {
    if (FAudio) {
      for (const TOneMusic& entry : MusicList) FAudio->StreamFree(entry.Handle);
    }
    MusicList.clear();
    FEvents.reset();
    LogEngine().AddHint("TZanSound Destroyed!");
  } catch (...) {
    LogEngine().AddError("TZanSound.Free");
  }
}

plat::Tick TZanSound::Now() const { return FClock.GetTick(); }

// Enabled is cleared before anything else, so a failed Init leaves Play doing nothing. The window
// number only appears in the log.
bool TZanSound::Init(int32_t window, const std::string& folder) {
  const std::string label = "TZanSound.Init (" + IntToStr(window) + ", " + folder + ")";
  MusicChangeAt.Clear();
  Enabled = false;
  try {
    std::string error;
    // With no opener set, no device is opened and the warning carries an empty error.
    FAudio = FOpenAudio ? FOpenAudio(error) : nullptr;
    if (!FAudio) {
      // The game runs on without sound; this one line says why.
      LogEngine().AddWarning(label + " - No sound: " + error);
      return false;
    }
    LogEngine().AddHint("BASS_Init");
    Enabled = true;
  } catch (...) {
    LogEngine().AddError(label);
  }
  return Enabled;
}

// Does nothing with its arguments.
void TZanSound::SetVolumes(int32_t, int32_t, int32_t) const {}

// The time is taken only on the first Pause. A second Pause keeps the earlier time, so Resume
// shifts by the whole pause.
void TZanSound::Pause() {
  if (!Paused) {
    FPausedAt = Now();
    if (FAudio) FAudio->Pause();
  }
  Paused = true;
}

// A Resume without a Pause neither shifts times nor restarts the device.
void TZanSound::Resume() {
  if (!Paused) return;
  Paused = false;
  // Nothing played while paused: what was due later is due as much later.
  ShiftTimes(plat::TimeSince(Now(), FPausedAt));
  if (FAudio) FAudio->Start();
}

// Unset due ticks stay unset, and a fade window moves only while its entry fades. For example,
// after a 3000 ms pause an effect due at 5000 becomes due at 8000, and so does its DueCopy.
void TZanSound::ShiftTimes(int32_t spanMs) {
  if (spanMs == 0) return;
  const auto shift = [spanMs](plat::DueTick& due) {
    if (due.IsSet()) due = due.At() + spanMs;
  };
  shift(CurrentMusicEnd);
  shift(MusicChangeAt);
  shift(DuckStart);
  for (TOneMusic& entry : MusicList) {
    shift(entry.Expiry);
    if (entry.Fading) entry.FadeStart += spanMs, entry.FadeEnd += spanMs;
  }
  for (TSoundEffect& effect : Effects) effect.Due += spanMs, effect.DueCopy += spanMs;
}

// The volume argument, spare3 and spare4 appear only in the error log. An event Sounds.xml does
// not know still gets queued, with an empty File, a volume of 100 and no ducking.
void TZanSound::AddSoundEffect(const std::string& name, int32_t volume, plat::DueTick startTime, bool loop,
                               int32_t repeatPeriod, int32_t spare1, int32_t spare2, int32_t spare3, int32_t spare4,
                               int32_t fadeFrom, const void* owner) {
  try {
    TSoundEffect effect;
    effect.Event = SoundEventName(name);
    effect.File = GetEventSoundName(effect.Event);
    effect.EventVolume = GetEventSoundVolume(effect.Event, "Volume");
    if (effect.File.empty()) LogEngine().AddWarning("TZanSound.AddSoundEffect(" + effect.Event + ") not found sound");
    // DueCopy starts equal to Due, and ShiftTimes moves both together.
    effect.Due = startTime.IsSet() ? startTime.At() : Now();
    effect.Loop = loop;
    effect.RepeatPeriod = repeatPeriod;
    effect.Spare1 = spare1;
    effect.Spare2 = spare2;
    effect.DueCopy = effect.Due;
    // The event's volume is scaled by the player's sound volume: an event volume of 80 at a sound
    // volume of 50 gives 40.
    effect.Volume = RoundToInt32(double(effect.EventVolume) * FSoundVolume / 100.0);
    effect.ChangeMusicPercent = EventValueInRange(
        effect.Event, "ChangeMusicPercent", GetEventSoundVolume(effect.Event, "ChangeMusicPercent"), DuckPercentRange);
    effect.ChangeMusicDuration = EventValueInRange(
        effect.Event, "ChangeMusicDuration", GetEventSoundVolume(effect.Event, "ChangeMusicDuration"), DuckMsRange);
    effect.FadeFrom = fadeFrom;
    effect.Owner = owner;
    Effects.push_back(std::move(effect));
  } catch (...) {
    LogEngine().AddError("TZanSound.AddSoundEffect (" + name +
                         Numbers({volume, startTime.ToStored(), loop, repeatPeriod, spare1, spare2, spare3, spare4, fadeFrom}) + ")");
  }
}

// Removes the owner's effects that fall due strictly after the given tick. A null owner does
// nothing, so effects without an owner are never dropped here.
void TZanSound::DropSoundEffectsOf(const void* owner, plat::Tick after) {
  if (owner == nullptr) return;
  std::erase_if(Effects, [&](const TSoundEffect& effect) {
    return effect.Owner == owner && plat::EarlierThan(after, effect.Due);
  });
}

// Detaches the owner's effects, so a later DropSoundEffectsOf for that owner leaves them queued.
void TZanSound::ReleaseSoundEffectsOf(const void* owner) {
  if (owner == nullptr) return;
  for (TSoundEffect& effect : Effects)
    if (effect.Owner == owner) effect.Owner = nullptr;
}

// The unnamed argument is ignored, and the event volume passed on is always 100.
void TZanSound::PlayMusic(const std::string& name, int32_t musicVolume, int32_t soundVolume, uint8_t kind, bool loop,
                          int32_t, int32_t fadeFrom) {
  Play(name, musicVolume, soundVolume, kind, loop, fadeFrom, 100);
}

void TZanSound::Play(const std::string& name, int32_t musicVolume, int32_t soundVolume, uint8_t kind, bool loop,
                     int32_t fadeFrom, int32_t eventVolume) {
  if (!Enabled) return;
  const std::string label = "TZanSound.PlayMusic (" + name + Numbers({musicVolume, soundVolume}) + ", )";
  try {
    // Looks up by file name in MusicList, not by event.
    int32_t index = FindMusicByName(name);
    if (index < 0) {
      LogEngine().AddError("Not found sound " + name);
      LogEngine().AddWarning(label + " Music not found");
      return;
    }
    const std::string noHandle = "PlayMusic (" + name + ")" + "MusicList[idx].Handle=0";
    // A handle of 0 is treated as having no stream to play.
    if (MusicList[size_t(index)].Handle == 0) {
      LogEngine().AddError(noHandle);
      return;
    }
    // A sound still sounding plays again on a second stream of the same data, so both are heard.
    if (MusicList[size_t(index)].Kind == 0 && FAudio->Position(MusicList[size_t(index)].Handle) > 0) {
      // MakeSecondStream appends the new entry and returns its index, which from here on replaces
      // the first.
      index = MakeSecondStream(index);
      if (MusicList[size_t(index)].Handle == 0) {
        LogEngine().AddError(noHandle);
        return;
      }
    }
    // The reference is taken only now, because the append in MakeSecondStream may have moved
    // MusicList's elements.
    TOneMusic& entry = MusicList[size_t(index)];
    FAudio->SetLoop(entry.Handle, loop);
    entry.Kind = kind;
    entry.Volume = soundVolume;
    entry.EventVolume = eventVolume;
    // Kind 0 is a sound set at soundVolume. Any other kind is music at the ducked level and
    // becomes CurrentMusic: music at 70 with a duck of 30 is set to 0.4.
    if (kind == 0) {
      FAudio->SetVolume(entry.Handle, float(soundVolume / 100.0));
    } else {
      FAudio->SetVolume(entry.Handle, float(MusicLevel(musicVolume) / 100.0));
      CurrentMusic = name;
      // A looping track has no end: the end of a track it replaced would empty the current
      // music and move the playlist on while it plays.
      CurrentMusicEnd = loop ? plat::DueTick() : plat::DueTick(Now() + entry.Length);
    }
    // A stream that played to its end would stay there, silent for its whole length.
    if (!loop && FAudio->Position(entry.Handle) >= FAudio->Length(entry.Handle)) FAudio->SetPosition(entry.Handle, 0);
    // A stream the device refused does not sound: it neither ends nor loops.
    entry.Started = FAudio->Play(entry.Handle, loop);
    if (!entry.Started) LogEngine().AddWarning(label + " - the stream did not start");
    entry.Looping = loop;
    // A fadeFrom of -1 means no fade. Otherwise the volume glides from fadeFrom to soundVolume
    // over FadeInMs, for music too, and the entry stays playing at the end.
    if (fadeFrom >= 0) {
      entry.Fading = true;
      entry.FadeFrom = fadeFrom;
      entry.FadeTo = soundVolume;
      entry.FadeStart = Now();
      entry.FadeEnd = Now() + FadeInMs;
      entry.StopAtFadeEnd = false;
    }
  } catch (...) {
    LogEngine().AddError(label);
  }
}

// The data comes from the file under SoundsDir or, if that file is missing, from a copy of the
// packed stream. The new entry takes the original's Kind and Size and lives for
// SecondStreamLifeMs.
int32_t TZanSound::MakeSecondStream(int32_t index) {
  // The name is copied because LoadMusicFromStream grows MusicList and may move the original
  // entry.
  const std::string name = MusicList[size_t(index)].Name;
  const std::string path = SoundsDir + name;
  auto data = std::make_unique<TMemoryStream>();
  if (!plat::FileExists(path) && FromPackedFile && FileFolder) {
    if (TMemoryStream* packed = FileFolder->GetStream(name)) *data = *packed;
  } else {
    data->LoadFromFile(path);
  }
  const size_t count = MusicList.size();
  LoadMusicFromStream(std::move(data), name, false);
  if (MusicList.size() == count) throw std::runtime_error("no second stream");  // logged by PlayMusic's guard
  TOneMusic& second = MusicList.back();
  second.Kind = MusicList[size_t(index)].Kind;
  second.Size = MusicList[size_t(index)].Size;
  second.Expiry = Now() + SecondStreamLifeMs;
  return int32_t(MusicList.size()) - 1;
}

// Clearing Started stops HasChain and ApplySoundVolume from counting the stream as sounding.
void TZanSound::StopAndRewind(TOneMusic& entry) {
  FAudio->Stop(entry.Handle);
  FAudio->SetPosition(entry.Handle, 0);
  entry.Started = false;
}

// With fade set, each matching stream glides from its Volume to 0 over fadeTime and then stops.
// Without fade it stops and rewinds at once. Queued effects of the same file or event are dropped
// in both cases, even without a device.
void TZanSound::StopSound(const std::string& name, bool fade, int32_t fadeTime) {
  try {
    // The name may be a file or an event; an event stops whichever of its files sound.
    const std::string event = SoundEventName(name);
    const std::vector<std::string> files = FilesNamed(name);
    const auto named = [&files](const std::string& file) { return std::find(files.begin(), files.end(), file) != files.end(); };
    if (FAudio) {
      for (TOneMusic& entry : MusicList) {
        if (!named(entry.Name)) continue;
        if (fade) {
          entry.Fading = true;
          entry.FadeFrom = entry.Volume;
          entry.FadeTo = 0;
          entry.FadeStart = Now();
          entry.FadeEnd = Now() + fadeTime;
          entry.StopAtFadeEnd = true;
        } else {
          StopAndRewind(entry);
        }
      }
    }
    std::erase_if(Effects, [&](const TSoundEffect& effect) { return effect.File == name || effect.Event == event; });
  } catch (...) {
    LogEngine().AddError("TZanSound.StopSound (" + name + ")");
  }
}

// The name itself comes first, then the event's files. For example, "Step.ogg" with event Step,
// VerCount 2 and text "Step.ogg" gives {"Step.ogg", "Step1.ogg", "Step2.ogg"}.
std::vector<std::string> TZanSound::FilesNamed(const std::string& name) const {
  std::vector<std::string> files{name};
  if (const TZanXMLTag* tag = FindEvent(SoundEventName(name))) {
    const std::vector<std::string> eventFiles = EventFiles(*tag);
    files.insert(files.end(), eventFiles.begin(), eventFiles.end());
  }
  return files;
}

// True when a queued effect for the name or its event will come back by looping or repeating. It
// is also true when a kind-0 stream of one of its files was started, loops, and is not fading out
// to a stop.
bool TZanSound::HasChain(const std::string& name) const {
  const std::string event = SoundEventName(name);
  const auto comesBack = [&](const TSoundEffect& effect) {
    return (effect.Event == event || effect.File == name) && (effect.Loop || effect.RepeatPeriod > 0);
  };
  if (std::any_of(Effects.begin(), Effects.end(), comesBack)) return true;
  const std::vector<std::string> files = FilesNamed(name);
  return std::any_of(MusicList.begin(), MusicList.end(), [&files](const TOneMusic& entry) {
    const bool fadingToStop = entry.Fading && entry.StopAtFadeEnd;
    return entry.Kind == 0 && entry.Started && entry.Looping && !fadingToStop &&
           std::find(files.begin(), files.end(), entry.Name) != files.end();
  });
}

// With an empty name, only music entries (kind 1) are stopped, or every entry when all is set.
// With a name, only entries of that file are stopped. The queue then loses effects whose File
// equals name, which for an empty name means effects whose sound was not found.
void TZanSound::StopMusic(bool all, const std::string& name) {
  try {
    if (FAudio) {
      for (TOneMusic& entry : MusicList) {
        const bool chosen = name.empty() ? all || entry.Kind == 1 : entry.Name == name;
        if (chosen) StopAndRewind(entry);
      }
    }
    std::erase_if(Effects, [&name](const TSoundEffect& effect) { return effect.File == name; });
  } catch (...) {
    LogEngine().AddError("TZanSound.StopMusic (" + BoolToText(all) + ")");
  }
}

// An empty name is never searched for. With duplicate names, the first entry wins.
int32_t TZanSound::FindMusicByName(const std::string& name) const {
  if (name.empty()) return -1;
  for (size_t i = 0; i < MusicList.size(); ++i) {
    if (MusicList[i].Name == name) return int32_t(i);
  }
  return -1;
}

// Returns 0 for a name not in the list.
uint32_t TZanSound::GetMusicByName(const std::string& name) const {
  const int32_t index = FindMusicByName(name);
  return index < 0 ? 0 : MusicList[size_t(index)].Handle;
}

// The entry has only its name, so FindMusicByName finds it with every other field at its default.
void TZanSound::AddEmptyMusic(const std::string& name) {
  TOneMusic entry;
  entry.Name = name;
  MusicList.push_back(std::move(entry));
}

// Every entry after the freed one moves down one index, so indices kept from before no longer
// match.
void TZanSound::FreeEntry(int32_t index) {
  if (FAudio) FAudio->StreamFree(MusicList[size_t(index)].Handle);
  MusicList.erase(MusicList.begin() + index);
}

// Gives 0 without a device or for a bad index. LoadAndPlayTitleMusic reads 0 as "not started".
uint64_t TZanSound::StreamPosition(int32_t index) const {
  if (!FAudio || index < 0 || size_t(index) >= MusicList.size()) return 0;
  return FAudio->Position(MusicList[size_t(index)].Handle);
}

// While a duck is set, the music drops by DuckAmount but never below 0: 20 - 30 gives 0.
int32_t TZanSound::MusicLevel(int32_t musicVolume) const {
  return DuckStart.IsSet() ? std::max(musicVolume - DuckAmount, 0) : musicVolume;
}

// The level is a share from 0 to 1, not a percent. The -1 returned for an unknown name is ignored.
void TZanSound::SetStreamVolume(int32_t index, double level) {
  if (FAudio && index >= 0) FAudio->SetVolume(MusicList[size_t(index)].Handle, float(level));
}

void TZanSound::SetMusicVolume(const std::string& name, double level) {
  SetStreamVolume(FindMusicByName(name), level);
}

void TZanSound::ApplyMusicVolume() { SetMusicVolume(CurrentMusic, MusicLevel(FMusicVolume) / 100.0); }

// Each sound's volume is recomputed from its event volume: 80 at a sound volume of 50 gives 40,
// set on the stream as 0.4.
void TZanSound::ApplySoundVolume() {
  for (TOneMusic& entry : MusicList) {
    if (entry.Kind != 0) continue;
    entry.Volume = RoundToInt32(double(entry.EventVolume) * FSoundVolume / 100.0);
    // Started rather than a position above 0: a sound started this frame has not moved yet.
    if (FAudio && entry.Started) FAudio->SetVolume(entry.Handle, float(entry.Volume / 100.0));
  }
}

// Without a loaded Sounds.xml, no event is ever found.
TZanXMLTag* TZanSound::FindEvent(const std::string& event) const {
  return FEvents ? FEvents->FindTagByName(event) : nullptr;
}

// A missing attribute gives the fallback silently. One that is present but not a whole number
// gives the fallback and an error in the log.
int32_t TZanSound::IntAttribute(const TZanXMLTag& tag, const std::string& event, const std::string& attribute,
                                int32_t fallback) const {
  const TZanParserAttribute* found = tag.GetAttributeByName(attribute);
  if (!found) return fallback;
  if (const auto value = ParseInt32(found->Value())) return *value;
  LogEngine().AddError("TZanSound.GetEventSoundVolume (" + event + ", " + attribute + ")");
  return fallback;
}

namespace {

// Sounds.xml may ask for any number of variants; more than this are never looked for.
constexpr int32_t MaxVariants = 1000;

// Drops the four-character extension, or the whole text if it is shorter: "Hit.ogg" gives "Hit".
std::string VariantStem(const std::string& text) { return text.substr(0, text.size() - std::min<size_t>(4, text.size())); }
// VariantName("Hit", 3) gives "Hit3.ogg".
std::string VariantName(const std::string& stem, int32_t k) { return stem + IntToStr(k) + ".ogg"; }

}  // namespace

// The count is capped at MaxVariants. A zero or negative count is read by callers as no variants.
int32_t TZanSound::VariantCount(const TZanXMLTag& tag, const std::string& event) const {
  return std::min(IntAttribute(tag, event, "VerCount", 0), MaxVariants);
}

// The files of an event: stem + 1 .. stem + N + ".ogg" for VerCount N, else its text.
std::vector<std::string> TZanSound::EventFiles(const TZanXMLTag& tag) const {
  const int32_t count = VariantCount(tag, tag.Name());
  if (count <= 0) return {tag.Text()};
  std::vector<std::string> files;
  for (int32_t k = 1; k <= count; ++k) files.push_back(VariantName(VariantStem(tag.Text()), k));
  return files;
}

// With variants, one file numbered from 1 is picked by Random(count) + 1, matching the numbering
// in EventFiles. An unknown event gives an empty name, which AddSoundEffect warns about.
std::string TZanSound::GetEventSoundName(const std::string& event) const {
  const TZanXMLTag* tag = FindEvent(event);
  if (!tag) return {};
  const int32_t count = VariantCount(*tag, event);
  if (count <= 0) return tag->Text();
  return VariantName(VariantStem(tag->Text()), Random(count) + 1);
}

// Volume defaults to 100 and any other attribute to 0, so an unknown event plays at full event
// volume with no ducking.
int32_t TZanSound::GetEventSoundVolume(const std::string& event, const std::string& attribute) const {
  const int32_t fallback = attribute == "Volume" ? 100 : 0;
  const TZanXMLTag* tag = FindEvent(event);
  return tag ? IntAttribute(*tag, event, attribute, fallback) : fallback;
}
