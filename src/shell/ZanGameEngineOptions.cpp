// options.cfg: the player-independent settings, one state "Options" of the options holder
// built from the template that ships with the game data.
#include <exception>

#include "core/Numbers.h"
#include "core/ZanLogEngine.h"
#include "core/ZanProperties.h"
#include "core/ZanPropertyHolder.h"
#include "platform/Paths.h"
#include "shell/MainUnit.h"
#include "shell/ZanGameEngine.h"

namespace {

constexpr const char* OptionsState = "Options";
constexpr const char* OptionsFile = "options.cfg";
// The reading step's spelling; the path resolver finds the same file.
constexpr const char* OptionsFileAsRead = "Options.cfg";

}  // namespace

void TZanGameEngine::CreateOptionsFile(const std::string& file) {
  OptionsHolder->SetDefault();
  OptionsHolder->AddState(OptionsState);
  OptionsHolder->SelectStateByName(OptionsState);
  OptionsHolder->SaveToFile(file);
}

void TZanGameEngine::LoadOptions(const std::string& folder) {
  const std::string label = "TZanGameEngine.LoadOptions (" + folder + ")";
  try {
    const std::string dir = folder.empty() ? CurrentPrefDir : folder;
    TZanPropertyHolder& options = *OptionsHolder;
    if (!plat::FileExists(plat::ResolvePath(dir + OptionsFile))) {
      CreateOptionsFile(dir + OptionsFile);
      LogEngine().AddWarning("LoadOptions - create options.cfg");
    }
    const std::string file = dir + OptionsFileAsRead;
    options.LoadFromFile(file);
    const int32_t saved = options.GetInteger("Version", -1);
    options.SetDefault();
    if (saved != options.GetInteger("Version", -1)) {
      // Another layout: the template's defaults replace the file.
      options.SetDefault();
      options.SaveToFile(dir + OptionsFile);
    }
    options.LoadFromFile(file);

    FromFileFolder = options.GetInteger("FromFileFolder", -1) == 1;
    DebugMode = options.GetInteger("DebugMode", -1);
    TestingMode = options.GetInteger("TestingMode", -1);
    MusicVolume = options.GetInteger("MusicVolume", -1);
    SoundVolume = options.GetInteger("SoundVolume", -1);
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
    options.SaveToFile(file);
    LogEngine().AddHint("TZanGameEngine.SaveOptions - Done");
  } catch (const std::exception&) {
    LogEngine().AddError("TZanGameEngine.SaveOptions )");
  }
}
