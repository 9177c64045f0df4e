// The log: one process-wide TZanLogEngine (reached through LogEngine()) owns every log file
// and receives every report of the system through AddError, AddWarning, AddHint, AddMessage.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace plat {
class Clock;
}

class TZanLogEngine;

struct TLastMessage {
  std::string Text;
  uint8_t MessageType = 0;
  int32_t Count = 0;  // identical messages folded since Text was written
};

struct TConstant {
  std::string Name;
  std::string Value;
};
using TConstants = std::vector<TConstant>;

class TLogFile {
public:
  explicit TLogFile(const std::string& fileName);
  TLogFile(const TLogFile&) = delete;
  TLogFile& operator=(const TLogFile&) = delete;
  ~TLogFile();

  void Add(const std::string& text, uint8_t level);
  void AddConstant(const std::string& name, const std::string& value);
  TConstant GetConstant(const std::string& name) const;
  std::string ParseTemplate(const std::string& templateText) const;
  void Open();
  void WriteLine(const std::string& line);
  void Close();

  std::string FileName;  // without folder: the key the engine finds the log by
  std::string Folder;    // ends in '/'
  std::string Header;
  std::string Footer;
  std::string LinePrefix;
  std::string DateTimeFormat = "dddd  d-mmm-yyyy  hh:nn:ss";
  std::string TimeFromStartFormat = "hh:nn:ss:zzz";
  uint8_t DetalizationMode = 3;
  std::string ErrorLabel = "ERROR !!!";
  std::string WarningLabel = "Warning!";
  std::string HintLabel;
  int32_t MaxMessageLength = 1000;
  int32_t ErrorsCount = 0;
  int32_t WarningsCount = 0;
  int32_t HintsCount = 0;
  TLastMessage LastMessage;
  TConstants Constants;
  bool Opened = false;
  bool Writing = false;
  TZanLogEngine* Engine = nullptr;  // not owned
};

using TLogFilesList = std::vector<std::unique_ptr<TLogFile>>;

class TZanLogEngine {
public:
  // Makes exeFolder + "Log.txt" the current log. collectSysInfo false leaves the four
  // system strings empty (tests set them).
  TZanLogEngine(const plat::Clock& clock, const std::string& exeFolder, bool collectSysInfo = true);
  TZanLogEngine(const TZanLogEngine&) = delete;
  TZanLogEngine& operator=(const TZanLogEngine&) = delete;
  ~TZanLogEngine();

  TLogFile* AddLogFile(const std::string& fileName);
  TLogFile* FindLogFile(const std::string& fileName) const;
  void AddToLog(const std::string& text, uint8_t level, const std::string& logName);
  void AddMessage(const std::string& text);
  void AddError(const std::string& text);
  void AddWarning(const std::string& text);
  void AddHint(const std::string& text);
  void CloseLogs();
  void GetSysInfo();

  const plat::Clock& Clock() const { return FClock; }

  TLogFile* CurrentLog = nullptr;  // owned by Logs
  TLogFilesList Logs;
  uint32_t StartTick = 0;
  std::string Processor;
  std::string TotalMemory;
  std::string OS;
  std::string FreeHDSpace;

private:
  const plat::Clock& FClock;
  std::string FExeFolder;
};

// The process-wide engine, made on first use with the system clock beside the executable;
// it writes the footers of its logs when the program ends.
TZanLogEngine& LogEngine();
