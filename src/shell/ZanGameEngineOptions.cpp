// options.cfg: the player-independent settings, one state "Options" of the options holder
// built from the template that ships with the game data.
#include <exception>

#include "core/MemoryStream.h"
#include "core/Numbers.h"
#include "core/SettingsCheck.h"
#include "core/ZanLogEngine.h"
#include "core/ZanProperties.h"
#include "core/ZanPropertyHolder.h"
#include "platform/AtomicFile.h"
#include "platform/Paths.h"
#include "shell/MainUnit.h"
#include "shell/ZanGameEngine.h"

namespace {

constexpr const char* OptionsState = "Options";
constexpr const char* OptionsFile = "options.cfg";
// The reading step's spelling; the path resolver finds the same file.
constexpr const char* OptionsFileAsRead = "Options.cfg";
constexpr int32_t MaxVolume = 100;

// Values a hand or a damaged disk put outside what the game can use are brought back in.
void ClampOption(const std::string& name, int32_t& value, int32_t low, int32_t high) {
  if (value >= low && value <= high) return;
  const int32_t clamped = value < low ? low : high;
  LogEngine().AddWarning("TZanGameEngine.LoadOptions - " + name + " " + IntToStr(value) + " lies outside " +
                         IntToStr(low) + ".." + IntToStr(high) + "; read as " + IntToStr(clamped));
  value = clamped;
}

}  // namespace

void TZanGameEngine::SaveOptionsFile(const std::string& file) {
  std::string reason;
  if (!OptionsHolder->SaveToFile(file, &reason)) ReportSaveFailure(file, reason);
}

void TZanGameEngine::CreateOptionsFile(const std::string& file) {
  OptionsHolder->SetDefault();
  OptionsHolder->StartDocument();
  OptionsHolder->AddState(OptionsState);
  OptionsHolder->SelectStateByName(OptionsState);
  SaveOptionsFile(file);
}

// A settings file that does not read whole is kept beside under a name of its own (never
// deleted) and made anew from the template; the player hears which file at the title.
void TZanGameEngine::SetOptionsFileAside(const std::string& dir) {
  const std::string path = plat::ResolvePath(dir + OptionsFile);
  const std::string aside = plat::SetFileAside(path, ".bad");
  if (aside.empty()) {
    LogEngine().AddError("TZanGameEngine.LoadOptions - " + path + " does not load and cannot be set aside");
    return;
  }
  LogEngine().AddWarning("TZanGameEngine.LoadOptions - " + path + " does not load; kept as " + aside +
                         ", a new " + OptionsFile + " is made from the template");
  CreateOptionsFile(dir + OptionsFile);
  TellPlayer("Your options could not be read, so they are back to their defaults. The damaged file is kept as " +
             aside.substr(aside.find_last_of('/') + 1) + " in " + dir + ".");
}

void TZanGameEngine::LoadOptions(const std::string& folder) {
  const std::string label = "TZanGameEngine.LoadOptions (" + folder + ")";
  try {
    const std::string dir = folder.empty() ? CurrentPrefDir : folder;
    TZanPropertyHolder& options = *OptionsHolder;
    const std::string path = plat::ResolvePath(dir + OptionsFile);
    if (!plat::FileExists(path)) {
      CreateOptionsFile(dir + OptionsFile);
      LogEngine().AddWarning("LoadOptions - create options.cfg");
    } else {
      TMemoryStream bytes;
      if (!bytes.LoadFromFile(path) || !CheckSettingsText(bytes.View()).Whole()) SetOptionsFileAside(dir);
    }
    const std::string file = dir + OptionsFileAsRead;
    options.LoadFromFile(file);
    const int32_t saved = options.GetInteger("Version", -1);
    options.SetDefault();
    if (saved != options.GetInteger("Version", -1)) {
      // Another layout: the template's defaults replace the file.
      options.SetDefault();
      SaveOptionsFile(dir + OptionsFile);
    }
    options.LoadFromFile(file);

    FromFileFolder = options.GetInteger("FromFileFolder", -1) == 1;
    DebugMode = options.GetInteger("DebugMode", -1);
    TestingMode = options.GetInteger("TestingMode", -1);
    MusicVolume = options.GetInteger("MusicVolume", -1);
    SoundVolume = options.GetInteger("SoundVolume", -1);
    ClampOption("MusicVolume", MusicVolume, 0, MaxVolume);
    ClampOption("SoundVolume", SoundVolume, 0, MaxVolume);
    FullScreenMode = options.GetInteger("FullScreenMode", -1) == 1;
    BitsPerPixel = options.GetInteger("BitsPerPixel", -1);
    if (!FullScreenMode) BitsPerPixel = 32;
    if (TestingModeOn()) LogEngine().AddMessage("Testing Mode");
    if (DebugModeOn()) LogEngine().AddMessage("Debug Mode");
    LogEngine().AddHint(label + " - Done");
  } catch (const std::exception&) {
    LogEngine().AddError(label);
  }
}

void TZanGameEngine::SaveOptions() {
  try {
    const std::string file = CurrentPrefDir + OptionsFile;
    if (!plat::FileExists(plat::ResolvePath(file))) CreateOptionsFile(file);
    TZanPropertyHolder& options = *OptionsHolder;
    options.SetInteger("DebugMode", DebugMode, -1);
    options.SetInteger("TestingMode", TestingMode, -1);
    options.SetInteger("FromFileFolder", FromFileFolder ? 1 : 0, -1);
    options.SetInteger("MusicVolume", MusicVolume, -1);
    options.SetInteger("SoundVolume", SoundVolume, -1);
    options.SetInteger("FullScreenMode", FullScreenMode ? 1 : 0, -1);
    options.SetInteger("BitsPerPixel", BitsPerPixel, -1);
    SaveOptionsFile(file);
    LogEngine().AddHint("TZanGameEngine.SaveOptions - Done");
  } catch (const std::exception&) {
    LogEngine().AddError("TZanGameEngine.SaveOptions )");
  }
}
