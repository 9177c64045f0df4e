/*
 * Points the log engine at a fresh log file for each capture and reads its messages back. The
 * constructor adds a file named from a process-wide counter, sets detail mode 3 and makes it
 * CurrentLog, keeping the previous log for the destructor to restore. Reading splits the file at
 * CR LF and keeps only lines that open with a timestamp. From each of those it strips the
 * timestamp, the repeat marker and any error or warning label.
 */
#include "support/LogCapture.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string_view>

#include "core/ZanLogEngine.h"

namespace {

// "(hh:nn:ss:zzz) " opens every line written with the default line prefix.
bool IsMessageLine(std::string_view line) {
  // Each '0' in the shape stands for any digit, and every other character must match exactly.
  constexpr std::string_view shape = "(00:00:00:000) ";
  if (line.size() < shape.size()) return false;
  for (size_t i = 0; i < shape.size(); ++i) {
    const bool digit = shape[i] == '0';
    if (digit ? (line[i] < '0' || line[i] > '9') : line[i] != shape[i]) return false;
  }
  return true;
}

std::string_view MessageText(std::string_view rest, const TLogFile& log) {
  // A leading '*' opens a repeat count, which is dropped up to the next blank. If there is no
  // blank, the whole rest is dropped.
  if (rest.starts_with('*')) {
    const size_t blank = rest.find(' ');
    rest.remove_prefix(blank == std::string_view::npos ? rest.size() : blank);
  }
  // The label may follow a '.' or a blank. For example, ".LABEL msg" and " LABEL msg" both give
  // "msg".
  for (const std::string& label : {log.ErrorLabel, log.WarningLabel}) {
    for (const std::string_view lead : {".", " "}) {
      const std::string prefix = std::string(lead) + label + " ";
      if (rest.starts_with(prefix)) return rest.substr(prefix.size());
    }
  }
  // A line without a label loses only one leading blank.
  if (rest.starts_with(' ')) rest.remove_prefix(1);
  return rest;
}

}  // namespace

LogCapture::LogCapture() {
  // The counter is shared by every capture in the process, so each AddLogFile call gets a distinct
  // file name.
  static int captures = 0;
  TZanLogEngine& engine = LogEngine();
  FLog = engine.AddLogFile(FDir.Path() + "capture" + std::to_string(++captures) + ".log");
  FLog->DetalizationMode = 3;
  FPrevious = engine.CurrentLog;
  engine.CurrentLog = FLog;
}

// Nested captures must end in reverse order of creation. Otherwise the log left current is not the
// one that was current before them.
LogCapture::~LogCapture() { LogEngine().CurrentLog = FPrevious; }

std::vector<std::string> SplitLogLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  // For example, "a\r\nb" gives "a" and "b". "a\r\n" gives only "a", because the loop stops at the
  // end of the text without adding an empty line.
  while (start < text.size()) {
    const size_t end = text.find("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

std::vector<std::string> LogCapture::Lines() const { return SplitLogLines(FDir.ReadFile(FLog->FileName)); }

std::vector<std::string> LogFileMessages(const TLogFile& log) {
  // The prefix is cut only after IsMessageLine has shown the line is at least that long.
  constexpr size_t prefixLength = std::string_view("(00:00:00:000) ").size();
  // The file is read as raw bytes. A file that cannot be opened gives empty text and so no
  // messages.
  std::ifstream file(log.Folder + log.FileName, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::vector<std::string> messages;
  for (const std::string& line : SplitLogLines(text))
    if (IsMessageLine(line)) messages.emplace_back(MessageText(std::string_view(line).substr(prefixLength), log));
  return messages;
}

std::vector<std::string> LogCapture::Messages() const { return LogFileMessages(*FLog); }

bool LogCapture::Contains(const std::string& text) const {
  const std::vector<std::string> messages = Messages();
  return std::find(messages.begin(), messages.end(), text) != messages.end();
}
