// Catches what the code under test reports: while it lives, a fresh log file in its own
// temporary folder is LogEngine()'s current log (detail mode 3); the previous one returns after.
#pragma once

#include <string>
#include <vector>

#include "support/TempDir.h"

class TLogFile;

// A log file's text cut at CR LF; a last line without CR LF is kept.
std::vector<std::string> SplitLogLines(const std::string& text);
// The texts of the message lines of a log's file, without the time, the repeat count and the
// label; for logs the code under test opens itself.
std::vector<std::string> LogFileMessages(const TLogFile& log);

class LogCapture {
public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // Every line of the file as written (header and footer included), without CR LF.
  std::vector<std::string> Lines() const;
  // The texts of the message lines, without the time, the repeat count and the label.
  std::vector<std::string> Messages() const;
  // Whether a message line's text equals text.
  bool Contains(const std::string& text) const;
  // The log itself, for its counters (ErrorsCount, WarningsCount, HintsCount).
  TLogFile& Log() const { return *FLog; }

private:
  TempDir FDir;
  TLogFile* FLog = nullptr;
  TLogFile* FPrevious = nullptr;
};
