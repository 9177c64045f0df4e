// What every shell test sets up: its own environment for the preference folder, message boxes
// caught instead of shown, a silent sound output, and the current log put back afterwards.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/ZanLogEngine.h"
#include "platform/Audio.h"
#include "platform/EndSignals.h"
#include "platform/MessageBox.h"
#include "shell/ZanGameEngine.h"
#include "support/EnvironmentScope.h"
#include "support/FakeClock.h"
#include "support/LogCapture.h"
#include "support/RecordingUrlOpener.h"
#include "support/ShellContent.h"

struct MessageBoxCall {
  std::string Caption;
  std::string Text;
};

class ShellTest : public ::testing::Test {
protected:
  void SetUp() override {
    FPreviousLog = LogEngine().CurrentLog;
    plat::SetMessageBoxHandler([this](const std::string& caption, const std::string& text) {
      Boxes.push_back({caption, text});
    });
  }
  void TearDown() override {
    Window.reset();
    plat::SetMessageBoxHandler(nullptr);
    // A test that raised SIGTERM leaves the next none.
    plat::ForgetEndSignal();
    LogEngine().CurrentLog = FPreviousLog;
  }

  // A window over content's folder whose preferences go to Root() + "Prefs".
  TZanGameEngine& MakeWindow(const ShellContent& content) {
    Environment.Set("APPDATA", (content.Root() + "Prefs").c_str());
    Window = std::make_unique<TZanGameEngine>(content.ExeDir(), Clock);
    Window->UrlOpener = std::make_unique<RecordingUrlOpener>();
    Window->AudioOpener = [](std::string& error) {
      error = "no output in tests";
      return std::unique_ptr<plat::Audio>();
    };
    return *Window;
  }
  static std::string PrefDir(const ShellContent& content) {
    return content.Root() + "Prefs/My Games/Corvidane/Gloamcrest/";
  }
  // The messages of the preference log the window opened.
  static std::vector<std::string> PreferenceLog() {
    const TLogFile* log = LogEngine().FindLogFile("Gloamcrest.log");
    return log != nullptr ? LogFileMessages(*log) : std::vector<std::string>();
  }

  EnvironmentScope Environment;
  FakeClock Clock;
  std::vector<MessageBoxCall> Boxes;
  std::unique_ptr<TZanGameEngine> Window;

private:
  TLogFile* FPreviousLog = nullptr;
};
