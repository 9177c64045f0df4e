// Loading of the sound engine: the Sounds.xml event table and the streams, from loose files
// or from the packed data file.
#include <algorithm>
#include <filesystem>

#include "core/FileFolder.h"
#include "core/MemoryStream.h"
#include "core/Numbers.h"
#include "core/TextUtils.h"
#include "core/ZanLogEngine.h"
#include "core/ZanParser.h"
#include "platform/Audio.h"
#include "platform/Paths.h"
#include "sound/ZanSound.h"
#include "sound/ZanSoundInternal.h"

namespace {

// The stream's length in bytes is turned into seconds by the output, then into whole milliseconds,
// rounded: 2.5 s becomes 2500.
int32_t LengthMs(const plat::Audio& audio, uint32_t handle) {
  return RoundToInt32(audio.BytesToSeconds(handle, audio.Length(handle)) * 1000.0);
}

// Sizes above INT32_MAX are clamped instead of wrapping to a negative number: 3,000,000,000 bytes
// is stored as 2147483647.
int32_t SizeOf(size_t bytes) { return int32_t(std::min<size_t>(bytes, INT32_MAX)); }

}  // namespace

void TZanSound::LoadMusicFromStream(std::unique_ptr<TMemoryStream> stream, const std::string& name, bool noStream) {
  // While disabled nothing is added, not even an empty entry.
  if (!Enabled) return;
  try {
    // The entry is appended first and then reached as MusicList.back(), so with noStream or a null
    // stream the name is still listed, with a zero handle.
    AddEmptyMusic(name);
    if (noStream || !stream) return;
    TOneMusic& entry = MusicList.back();
    std::string refusal;
    entry.Handle = FAudio->StreamCreateMemory(stream->Memory(), stream->Size(), refusal);
    // A stream that does not decode is only logged: the entry keeps handle 0 and is still filled
    // in below.
    if (entry.Handle == 0)
      LogEngine().AddError("TZanSound.LoadMusicFromStream (" + name + ") - the sound does not decode" +
                           (refusal.empty() ? "" : ": " + refusal));
    // Every entry loads as a sound; PlayMusic sets the kind later.
    entry.Kind = 0;
    entry.Size = SizeOf(stream->Size());
    entry.Length = LengthMs(*FAudio, entry.Handle);
    // The handle plays from the stream's bytes. Moving the unique_ptr hands them to the entry
    // without moving the buffer, so they last as long as the entry.
    entry.Stream = std::move(stream);
  } catch (...) {
    LogEngine().AddError("TZanSound.LoadMusicFromStream (..., " + name + ", ...)");
  }
}

void TZanSound::LoadSoundsOrMusicFromFolder(const std::string& name, TFileFolder& folder) {
  // A name already in MusicList is not loaded a second time.
  if (!Enabled || FindMusicByName(name) >= 0) return;
  try {
    if (folder.FindFile(name) < 0) {
      LogEngine().AddWarning("TZanSound.LoadSoundsOrMusicFromFolder (" + name + ", ...) File not found");
      return;
    }
    // A file that is found but is not an ogg or wav is skipped without a warning.
    if (!IsSoundFileName(name)) return;
    // A copy: the folder reuses its own stream for the next file it reads.
    auto data = std::make_unique<TMemoryStream>(*folder.GetStream(name));
    // The copy is read from its first byte.
    data->SetPosition(0);
    LoadMusicFromStream(std::move(data), name, false);
  } catch (...) {
    LogEngine().AddError("TZanSound.LoadSoundsOrMusicFromFolder (" + name + ", ...)");
  }
}

void TZanSound::LoadSoundsOrMusicFromDir(const std::string& name, const std::string& dir) {
  // Without an output there is nothing to open; the one line of Init said so.
  if (!Enabled) return;
  const std::string label = "TZanSound.LoadSoundsOrMusicFromDir (" + name + ", " + dir + ")";
  try {
    // This is plain concatenation, so dir must end in a separator, as in "Sounds/" + "hit.ogg".
    const std::string path = dir + name;
    if (!plat::FileExists(path)) {
      LogEngine().AddWarning(label + " File not found");
      return;
    }
    if (!IsSoundFileName(name)) return;
    // The entry is added before the handle is known, and it stays, with handle 0, when the file
    // does not open.
    AddEmptyMusic(name);
    TOneMusic& entry = MusicList.back();
    std::string refusal;
    entry.Handle = FAudio->StreamCreateFile(path, refusal);
    std::error_code error;
    entry.Size = SizeOf(size_t(std::filesystem::file_size(plat::ResolvePath(path), error)));
    // On failure file_size returns the largest unsigned value, which SizeOf would clamp to
    // INT32_MAX; the size is set to 0 instead.
    if (error) entry.Size = 0;
    entry.Length = LengthMs(*FAudio, entry.Handle);
    if (entry.Handle == 0) {
      // The fixed line below does not say why.
      if (!refusal.empty()) LogEngine().AddError(label + " - the sound does not decode: " + refusal);
      LogEngine().AddError("LoadSoundsOrMusicFromDir (" + name + ", " + dir + ")" + "MusicList[idx].Handle=0");
      return;
    }
    LogEngine().AddHint(label + " - Done");
  } catch (...) {
    LogEngine().AddError(label);
  }
}

void TZanSound::LoadAllSoundsAndMusicFromDir(const std::string& dir, bool load, bool) {
  try {
    // This check comes before the one on load, so a missing directory is reported even when
    // nothing is to be loaded.
    if (!plat::DirectoryExists(plat::ResolvePath(dir))) {
      LogEngine().AddWarning("TZanSound.LoadAllSoundsFromDir (" + dir + ") Directory not Exist");
      return;
    }
    if (!load) return;
    std::vector<std::filesystem::path> files;
    for (const auto& item : std::filesystem::directory_iterator(plat::ResolvePath(dir))) {
      // Only regular files with a sound file name are taken. Entries are named by the file name
      // alone, without the directory.
      if (item.is_regular_file() && IsSoundFileName(item.path().filename().string())) files.push_back(item.path());
    }
    // The listing's order is the file system's; sorted, every machine loads alike.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
      auto data = std::make_unique<TMemoryStream>();
      // A file that fails to load is skipped without a message.
      if (data->LoadFromFile(file.string())) LoadMusicFromStream(std::move(data), file.filename().string(), false);
    }
  } catch (...) {
    LogEngine().AddError("TZanSound.LoadAllSoundsFromDir (" + dir + ")");
  }
}

void TZanSound::LoadAllSoundsAndMusicFromFileFilder(TFileFolder& folder, bool load, bool) {
  if (!load) return;
  try {
    for (const TDirRecord& record : folder.Dir) {
      // Files that are not sounds, and names already loaded, are passed over.
      if (!IsSoundFileName(record.Name) || FindMusicByName(record.Name) >= 0) continue;
      const TMemoryStream* packed = folder.GetStream(record.Name);
      if (!packed) continue;
      // A copy, never the folder's own stream: that one is refilled by the next file it reads.
      auto data = std::make_unique<TMemoryStream>(*packed);
      LoadMusicFromStream(std::move(data), record.Name, false);
    }
  } catch (...) {
    LogEngine().AddError("TZanSound.LoadAllSoundsAndMusicFromFileFilder");
  }
}

void TZanSound::LoadSoundsEventsFromFile(const std::string& fileName, const std::string& dir, bool loadNow) {
  const std::string label = "TZanSound.LoadSoundsEventsFromFile (" + fileName + ", " + dir + ")";
  try {
    // Found as the reader finds it, letter case ignored: a check of the name as written
    // refused the file the caller had just found.
    const std::string path = plat::ResolvePath(dir + fileName);
    if (!plat::FileExists(path)) {
      LogEngine().AddWarning(label + " File not found");
      return;
    }
    // The table is parsed into a new parser and replaces FEvents only once loading returns, so a
    // load that throws keeps the previous table.
    auto events = std::make_unique<TZanParser>();
    events->LoadFromFile(path);
    FEvents = std::move(events);
    // Sound files are then opened from dir, not from the resolved path, and each event's Load
    // attribute is respected.
    if (loadNow) LoadSoundsFormSoundsEvents(false, nullptr, dir, true, {});
  } catch (...) {
    LogEngine().AddError(label);
  }
}

void TZanSound::LoadSoundsEventsFromFileFolder(const std::string& fileName, TFileFolder& folder, bool loadNow) {
  try {
    TMemoryStream* packed = folder.GetStream(fileName);
    if (!packed) {
      LogEngine().AddWarning("TZanSound.LoadSoundsEventsFromFileFolder (" + fileName + ", ...) File not found");
      return;
    }
    // The table is parsed from a rewound copy, not from the folder's own stream.
    TMemoryStream copy(*packed);
    copy.SetPosition(0);
    auto events = std::make_unique<TZanParser>();
    events->LoadFromStream(copy);
    FEvents = std::move(events);
    if (loadNow) LoadSoundsFormSoundsEvents(true, &folder, {}, true, {});
  } catch (...) {
    LogEngine().AddError("TZanSound.LoadSoundsEventsFromFileFolder (" + fileName + ", ...)");
  }
}

void TZanSound::LoadSoundsFormSoundsEvents(bool fromFolder, TFileFolder* folder, const std::string& dir,
                                           bool respectLoad, const std::string& onlyEvent) {
  try {
    // The first tag holds one child per event. With no table loaded, nothing happens.
    const TZanXMLTag* container = FEvents ? FEvents->GetTag(0) : nullptr;
    if (!container) return;
    for (const auto& event : container->Tags()) {
      // An empty onlyEvent takes every event.
      if (!onlyEvent.empty() && event->Name() != onlyEvent) continue;
      const TZanParserAttribute* loadAttribute = event->GetAttributeByName("Load");
      // An event whose Load attribute reads FALSE is skipped only when respectLoad is set; events
      // without the attribute always load.
      if (respectLoad && loadAttribute && SameText(loadAttribute->Value(), "FALSE")) continue;
      for (const std::string& file : EventFiles(*event)) {
        // With fromFolder set but a null folder, no file is loaded.
        if (fromFolder && folder) LoadSoundsOrMusicFromFolder(file, *folder);
        else if (!fromFolder) LoadSoundsOrMusicFromDir(file, dir);
      }
    }
  } catch (...) {
    LogEngine().AddError("TZanSound.LoadSoundsFormSoundsEvents");
  }
}
