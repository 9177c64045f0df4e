// The once-a-frame tick of the sound engine: ended music and sounds, volume ramps, second
// streams' expiry, ducking, the scheduled music change and the queue of sound events.
#include <algorithm>

#include "core/Numbers.h"
#include "core/ZanLogEngine.h"
#include "platform/Audio.h"
#include "sound/ZanSound.h"
#include "sound/ZanSoundInternal.h"

namespace {

constexpr int32_t GlideMs = 1000;
constexpr int32_t ChangeFadeOutMs = 1000;

double Fraction(double part, double whole) { return whole > 0 ? std::clamp(part / whole, 0.0, 1.0) : 1.0; }

}  // namespace

void TZanSound::ChangeMusic(const std::string& name, bool loop, int32_t delay, int32_t fadeTime, int32_t,
                            int32_t delay2) {
  try {
    NextMusic = name;
    NextMusicLoop = loop;
    MusicChangeAt = Now() + int64_t{delay} + int64_t{delay2};
    MusicChangeFade = fadeTime;
    MusicChangeStarted = false;
  } catch (...) {
    LogEngine().AddError("TZanSound.ChangeMusic (" + name + "...");
  }
}

void TZanSound::TickMusicTimer(plat::Tick now) {
  // Paused, nothing sounds and nothing is due: Resume moves every pending time on by the pause.
  if (Paused) return;
  if (CurrentMusicEnd.HasPassed(now)) {
    CurrentMusicEnd.Clear();
    CurrentMusic.clear();
    if (FRestartMusicPlaylistTimer) FRestartMusicPlaylistTimer();
  }
  try {
    EndSounds();
    RampsAndExpiry(now);
    TickDucking(now);
    TickMusicChange(now);
    RunQueue(now);
  } catch (...) {
    LogEngine().AddError("TZanSound.TickMusicTimer (" + UIntToStr(now.Ms()) + ")");
  }
}

// A sound that played to its end is rewound, so its next play uses it again.
void TZanSound::EndSounds() {
  if (!FAudio) return;
  for (TOneMusic& entry : MusicList) {
    if (entry.Kind != 0 || !entry.Started) continue;
    if (FAudio->Position(entry.Handle) >= FAudio->Length(entry.Handle)) StopAndRewind(entry);
  }
}

void TZanSound::RampsAndExpiry(plat::Tick now) {
  for (size_t i = 0; i < MusicList.size();) {
    TOneMusic& entry = MusicList[i];
    if (entry.Fading && plat::EarlierThan(entry.FadeStart, now)) {
      if (plat::EarlierThan(now, entry.FadeEnd)) {
        const double level = (entry.FadeFrom + (entry.FadeTo - entry.FadeFrom) *
                                                   Fraction(plat::TimeSince(now, entry.FadeStart),
                                                            plat::TimeSince(entry.FadeEnd, entry.FadeStart))) /
                             100.0;
        if (level >= 0.0 && level <= 1.0) {
          SetStreamVolume(int32_t(i), level);
          LogEngine().AddMessage(entry.Name + " " + FormatFixed(level, 2));
        }
      } else {
        entry.Fading = false;
        // A long frame may skip the ramp's last steps: it still ends at its target.
        SetStreamVolume(int32_t(i), std::clamp(entry.FadeTo / 100.0, 0.0, 1.0));
        if (entry.StopAtFadeEnd && FAudio) StopAndRewind(entry);
      }
    }
    if (entry.Expiry.HasPassed(now)) {
      FreeEntry(int32_t(i));
      continue;
    }
    ++i;
  }
}

void TZanSound::TickDucking(plat::Tick now) {
  if (!DuckStart.IsSet()) return;
  const int32_t index = FindMusicByName(CurrentMusic);
  const int32_t since = plat::TimeSince(now, DuckStart.At());
  const double user = FMusicVolume;
  // The lowered level is held after the glide down, so a coarse frame rate still reaches it.
  if (index >= 0 && since > 0 && (since < GlideMs || since <= DuckDuration - GlideMs)) {
    SetStreamVolume(index, (user - DuckAmount * Fraction(since, GlideMs)) / 100.0);
  }
  if (index >= 0 && since > DuckDuration - GlideMs) {
    SetStreamVolume(index, (user - DuckAmount + DuckAmount * Fraction(since - (DuckDuration - GlideMs), GlideMs)) / 100.0);
  }
  if (since > DuckDuration) DuckStart.Clear();
}

void TZanSound::TickMusicChange(plat::Tick now) {
  if (!MusicChangeAt.IsSet()) return;
  const int32_t untilChange = plat::TimeSince(MusicChangeAt.At(), now);
  if (untilChange > 0 && untilChange < ChangeFadeOutMs) {
    SetMusicVolume(CurrentMusic, MusicLevel(FMusicVolume) * double(untilChange) / ChangeFadeOutMs / 100.0);
  }
  if (untilChange >= 0) return;
  if (!MusicChangeStarted) {
    StopMusic(false, {});
    PlayMusic(NextMusic, FMusicVolume, FSoundVolume, 1, NextMusicLoop, 0, -1);
  }
  SetMusicVolume(NextMusic, MusicLevel(FMusicVolume) * Fraction(-untilChange, MusicChangeFade) / 100.0);
  MusicChangeStarted = true;
  if (-untilChange > MusicChangeFade) MusicChangeAt.Clear();
}

void TZanSound::RunQueue(plat::Tick now) {
  // Due effects leave the queue before they play: a repeat queues itself again at the end.
  const auto firstLater = std::stable_partition(Effects.begin(), Effects.end(),
                                                [now](const TSoundEffect& effect) { return plat::EarlierThan(effect.Due, now); });
  TSoundEffects due(std::make_move_iterator(Effects.begin()), std::make_move_iterator(firstLater));
  Effects.erase(Effects.begin(), firstLater);
  for (const TSoundEffect& effect : due) {
    Play(effect.File, effect.Volume, effect.Volume, 0, effect.Loop, effect.FadeFrom, effect.EventVolume);
    if (effect.ChangeMusicPercent != 0) Duck(effect, now);
    if (effect.RepeatPeriod > 0) {
      AddSoundEffect(effect.Event, effect.Volume, now + effect.RepeatPeriod, effect.Loop, effect.RepeatPeriod,
                     0, 0, 0, 0, -1);
    }
  }
}

// The music option itself is never lowered: the music plays DuckAmount below it while the
// ducking runs, so a change of the option meanwhile is kept.
void TZanSound::Duck(const TSoundEffect& effect, plat::Tick now) {
  DuckAmount = RoundToInt32(effect.ChangeMusicPercent * double(std::min(FSoundVolume, FMusicVolume)) / 100.0);
  SetMusicVolume(CurrentMusic, (FMusicVolume - DuckAmount) / 100.0);
  DuckStart = now;
  DuckDuration = effect.ChangeMusicDuration;
}
