// options.cfg: the player-independent settings, one state "Options" of the options holder
// built from the template that ships with the game data.
#include <cstdint>
#include <exception>
#include <filesystem>
#include <system_error>

#include "core/MemoryStream.h"
#include "core/Numbers.h"
#include "core/SavedValues.h"
#include "core/SettingsCheck.h"
#include "core/ZanLogEngine.h"
#include "core/ZanParser.h"
#include "core/ZanPropertyHolder.h"
#include "platform/AtomicFile.h"
#include "platform/Paths.h"
#include "shell/MainUnit.h"
#include "shell/SavedFiles.h"
#include "shell/ZanGameEngine.h"

namespace {

constexpr const char* OptionsState = "Options";
// Checked, read, set aside and written under the one name it is found by: where the folder
// holds the file under two spellings, the one checked is the one read and the one written.
constexpr const char* OptionsFile = saved_files::Options;
constexpr int32_t MaxVolume = 100;
// Far beyond any real options file (a few hundred bytes), and small enough that reading one
// never holds the start for long.
constexpr uintmax_t MaxOptionsFileBytes = 256 * 1024;

constexpr const char* LoadOptionsWhere = "TZanGameEngine.LoadOptions";
constexpr TSavedRange SwitchRange{0, 1, 0};
// The development tree lies only beside a game being made: a shipped copy read from it would show
// a title with nothing on it, and write that choice back for every later start.
constexpr TSavedRange DataSourceRange{0, 1, 1};

// A key the template lacks reads as -1, which the holder reports itself.
int32_t OptionValue(TZanPropertyHolder& options, const char* key, const TSavedRange& range) {
  return SavedInteger(LoadOptionsWhere, "\"" + std::string(key) + "\"", options.GetInteger(key, -1), range,
                      options.FindProperty(key) != nullptr);
}

// Values a hand or a damaged disk put outside what the game can use are brought back in.
int32_t ClampOption(const std::string& name, int32_t value, int32_t low, int32_t high) {
  if (value >= low && value <= high) return value;
  const int32_t clamped = value < low ? low : high;
  LogEngine().AddWarning("TZanGameEngine.LoadOptions - " + name + " " + IntToStr(value) + " lies outside " +
                         IntToStr(low) + ".." + IntToStr(high) + "; read as " + IntToStr(clamped));
  return clamped;
}

// A file the options can live in: within its size, read whole by the strict reading (every
// value one the options read), and with a current state for every save to go into. A bare root
// (as a damaged start once wrote over options.cfg) or a CurrentState that names no state reads
// without a word but keeps nothing.
bool OptionsFileUsable(const TZanPropertyHolder& options, const std::string& path) {
  std::error_code error;
  const uintmax_t size = std::filesystem::file_size(path, error);
  if (error || size > MaxOptionsFileBytes) return false;
  TMemoryStream bytes;
  if (!bytes.LoadFromFile(path)) return false;
  const TSettingsCheck check = options.CheckText(bytes.View());
  return check.Whole() && check.CurrentState && *check.CurrentState >= 0 && *check.CurrentState < check.RecordCount;
}

std::string FolderOf(const std::string& path) { return path.substr(0, path.find_last_of('/') + 1); }

// The options file of dir: the one this run already reads and writes there, else the spelling it
// is found by, or options.cfg itself when there is none of any spelling. Once known it stays
// the run's file, so a spelling beside it is never taken up when it goes missing.
const std::string& FindOptionsFile(std::string& known, const std::string& dir) {
  const std::string own = plat::ResolveFolders(dir + OptionsFile);
  if (!known.empty() && FolderOf(known) == FolderOf(own)) return known;
  const std::string found = plat::ResolvePath(dir + OptionsFile);
  known = plat::FileExists(found) ? found : own;
  return known;
}

}  // namespace

void TZanGameEngine::SaveOptionsFile(const std::string& file) {
  // A damaged file that could not be set aside is never written over in this run.
  if (OptionsFileKept) return;
  std::string reason;
  OptionsSaveFailed = !OptionsHolder->SaveToFile(file, &reason);
  if (OptionsSaveFailed) ReportSaveFailure(TSavedFile::Options, file, reason);
}

void TZanGameEngine::MakeDefaultOptions() {
  OptionsHolder->SetDefault();
  OptionsHolder->StartDocument();
  OptionsHolder->AddState(OptionsState);
  OptionsHolder->SelectStateByName(OptionsState);
}

void TZanGameEngine::CreateOptionsFile(const std::string& file) {
  MakeDefaultOptions();
  SaveOptionsFile(file);
}

// A settings file that does not read whole is kept beside under a name of its own (never
// deleted) and made anew from the template; the player hears which file at the title. It moves
// aside in one step, before the new file is made: a missing options.cfg reads as the template's
// defaults the new one holds, so a kill in between loses nothing. One that cannot be moved is
// never written over: the run keeps the defaults in memory only.
void TZanGameEngine::SetOptionsFileAside(const std::string& dir) {
  const std::string path = OptionsPath;
  const std::string aside = plat::SetFileAside(path, ".bad");
  if (aside.empty()) {
    LogEngine().AddError("TZanGameEngine.LoadOptions - " + path + " does not load and cannot be set aside");
    OptionsFileKept = true;
    OptionsHolder->States().ClearTags();
    MakeDefaultOptions();
    TellPlayer(
        "Your options could not be read, so they are back to their defaults. The damaged file could not be "
        "set aside, so it is left as it is in " +
        dir + " and nothing is saved over it in this run.");
    return;
  }
  LogEngine().AddWarning("TZanGameEngine.LoadOptions - " + path + " does not load; kept as " + aside +
                         ", a new " + OptionsFile + " is made from the template");
  // The file found is gone: the new one takes the program's own name, whatever other spelling
  // still lies beside it.
  OptionsPath = plat::ResolveFolders(dir + OptionsFile);
  CreateOptionsFile(OptionsPath);
  TellPlayer("Your options could not be read, so they are back to their defaults. The damaged file is kept as " +
             aside.substr(aside.find_last_of('/') + 1) + " in " + dir + ".");
}

void TZanGameEngine::ReadOptionsFile(const std::string& dir) {
  TZanPropertyHolder& options = *OptionsHolder;
  FindOptionsFile(OptionsPath, dir);
  if (!plat::FileExists(OptionsPath)) {
    CreateOptionsFile(OptionsPath);
    LogEngine().AddWarning("LoadOptions - create options.cfg");
  } else if (!OptionsFileUsable(options, OptionsPath)) {
    SetOptionsFileAside(dir);
  }
  // A file that could not be made leaves the defaults in memory: another spelling beside it is
  // no options file of this run.
  if (OptionsFileKept || !plat::FileExists(OptionsPath)) return;
  options.LoadFromFile(OptionsPath);
  const int32_t saved = options.GetInteger("Version", -1);
  options.SetDefault();
  if (saved != options.GetInteger("Version", -1)) {
    // Another layout: the template's defaults replace the file, or stand in memory where the
    // file cannot take them.
    options.SetDefault();
    SaveOptionsFile(OptionsPath);
    if (OptionsSaveFailed) return;
  }
  options.LoadFromFile(OptionsPath);
}

// Once options.cfg is known to be kept as it was found, or behind a save that failed, the values
// in memory are the options: read back from the file, the display would be taken for what the
// file last said while the screen shows another.
void TZanGameEngine::LoadOptions(const std::string& folder) {
  const std::string label = "TZanGameEngine.LoadOptions (" + folder + ")";
  try {
    const std::string dir = folder.empty() ? CurrentPrefDir : folder;
    TZanPropertyHolder& options = *OptionsHolder;
    if (!OptionsFileKept && !OptionsSaveFailed) ReadOptionsFile(dir);

    // 0 reads the development tree; a value the game never writes is named and taken as 1.
    FromFileFolder = OptionValue(options, "FromFileFolder", DataSourceRange) == 1;
    DebugMode = options.GetInteger("DebugMode", -1);
    TestingMode = options.GetInteger("TestingMode", -1);
    MusicVolume = ClampOption("MusicVolume", options.GetInteger("MusicVolume", -1), 0, MaxVolume);
    SoundVolume = ClampOption("SoundVolume", options.GetInteger("SoundVolume", -1), 0, MaxVolume);
    FullScreenMode = OptionValue(options, "FullScreenMode", SwitchRange) == 1;
    // The display opens at 16 or 32 bits only; another depth would fail and fall back to 16. The
    // depth is full screen's, kept while a window runs at 32: the player's choice outlasts a
    // sitting in a window.
    BitsPerPixel = SavedChoice(LoadOptionsWhere, "\"BitsPerPixel\"", options.GetInteger("BitsPerPixel", -1), {16, 32},
                               32, options.FindProperty("BitsPerPixel") != nullptr);
    if (TestingModeOn()) LogEngine().AddMessage("Testing Mode");
    if (DebugModeOn()) LogEngine().AddMessage("Debug Mode");
    LogEngine().AddHint(label + " - Done");
  } catch (const std::exception&) {
    LogEngine().AddError(label);
  }
}

void TZanGameEngine::SaveOptions() {
  try {
    const std::string file = FindOptionsFile(OptionsPath, CurrentPrefDir);
    if (!OptionsFileKept && !plat::FileExists(file)) CreateOptionsFile(file);
    TZanPropertyHolder& options = *OptionsHolder;
    options.SetInteger("DebugMode", DebugMode, -1);
    options.SetInteger("TestingMode", TestingMode, -1);
    options.SetInteger("FromFileFolder", FromFileFolder ? 1 : 0, -1);
    options.SetInteger("MusicVolume", VolumesOnTrial ? SavedMusicVolume : MusicVolume, -1);
    options.SetInteger("SoundVolume", VolumesOnTrial ? SavedSoundVolume : SoundVolume, -1);
    options.SetInteger("FullScreenMode", FullScreenMode ? 1 : 0, -1);
    options.SetInteger("BitsPerPixel", BitsPerPixel, -1);
    SaveOptionsFile(file);
    LogEngine().AddHint("TZanGameEngine.SaveOptions - Done");
  } catch (const std::exception&) {
    LogEngine().AddError("TZanGameEngine.SaveOptions )");
  }
}
