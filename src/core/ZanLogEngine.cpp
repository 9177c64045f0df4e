/*
 * Writes plain-text log files whose lines come from templates. Each TLogFile expands placeholders
 * of the form %Name|Width|Third|Fourth; against its registered constants and its own counters. It
 * writes the header when it first opens its file, folds runs of identical messages into one
 * repeated line, and writes the footer on Close. TZanLogEngine owns the files by name, registers
 * the constants each one can expand, and routes errors (level 1), warnings (2), hints (3) and
 * plain messages (0) to the current log. Every line is appended by opening, writing and closing
 * the file, so nothing is buffered between lines.
 */
#include "core/ZanLogEngine.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "core/CPUInfo.h"
#include "core/DateTimeText.h"
#include "core/Numbers.h"
#include "core/WinVer.h"
#include "platform/AtomicFile.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "platform/SystemInfo.h"

namespace {

constexpr const char* kCrLf = "\r\n";
// A width in a template (which may come from a message) never allocates more than this.
constexpr int32_t kMaxFieldWidth = 1000;

// Lines are joined with CR LF; nothing follows the last one.
std::string JoinLines(std::initializer_list<std::string> lines) {
  std::string text;
  bool first = true;
  for (const std::string& line : lines) {
    if (!first) text += kCrLf;
    text += line;
    first = false;
  }
  return text;
}

const std::string& DefaultHeader() {
  static const std::string header = JoinLines({
      std::string(80, '='),
      "Log: %LogVersion|5;%DetalizationMode|25|[|];%DateTime|45;",
      "",
      "System Information:",
      "  Processor     : %Processor;",
      "  Total Memory  : %TotalMemory;",
      "  Free HD Space : %FreeHDSpace;",
      "  OS            : %OS;",
      std::string(80, '-'),
  });
  return header;
}

const std::string& DefaultFooter() {
  static const std::string footer = JoinLines({
      std::string(80, '-'),
      "[ Errors : %ErrorsCount; ,  Warnings : %WarningsCount; ,  Hints : %HintsCount; ]",
      std::string(80, ' '),
      std::string(80, ' '),
      std::string(80, ' '),
  });
  return footer;
}

// A placeholder split at "|": Name, Width, and the two parts whose meaning depends on Name.
struct Placeholder {
  std::string_view Name;
  std::string_view Width;
  std::string_view Third;
  std::string_view Fourth;
};

// Splits at the first three bars, and a fourth bar and what follows it are dropped:
// "DetalizationMode|25|[|]" gives Name "DetalizationMode", Width "25", Third "[" and Fourth "]". A
// body with no bar leaves the other parts empty.
Placeholder SplitPlaceholder(std::string_view body) {
  std::array<std::string_view, 4> parts;
  for (std::string_view& part : parts) {
    const size_t bar = body.find('|');
    part = body.substr(0, bar);
    if (bar == std::string_view::npos) break;
    body.remove_prefix(bar + 1);
  }
  return {parts[0], parts[1], parts[2], parts[3]};
}

// 0 when no usable width is given.
int32_t FieldWidth(std::string_view width) {
  const int32_t value = ParseInt32Or(width, 0);
  // A negative width becomes 0 and a larger one 1000, so "-5" gives 0 and "5000" gives 1000.
  return std::clamp(value, 0, kMaxFieldWidth);
}

std::string LeftAligned(std::string value, int32_t width) {
  // Pads with blanks or cuts to exactly width characters; width 0 keeps the value as it is.
  if (width > 0) value.resize(static_cast<size_t>(width), ' ');
  return value;
}

std::string RightAligned(std::string value, int32_t width) {
  if (width <= 0) return value;
  const auto w = static_cast<size_t>(width);
  // A value that is too long keeps its rightmost characters: "12345" at width 3 gives "345", and
  // "7" at width 3 gives "  7".
  if (value.size() > w) return value.substr(value.size() - w);
  return std::string(w - value.size(), ' ') + value;
}

std::string ModeText(uint8_t mode) {
  switch (mode) {
    case 1: return "Errors";
    case 2: return "Errors, Warnings";
    case 3: return "Errors, Warnings, Hints";
    default: return {};
  }
}

// Appends one line and CR LF; false when the file cannot be opened or written.
bool AppendToFile(const std::string& path, const std::string& line, const char* mode) {
  std::FILE* file = std::fopen(path.c_str(), mode);
  if (file == nullptr) return false;
  bool ok = std::fwrite(line.data(), 1, line.size(), file) == line.size();
  // Both writes are tried and fclose always runs; any failure makes the result false.
  ok = std::fwrite(kCrLf, 1, 2, file) == 2 && ok;
  return std::fclose(file) == 0 && ok;
}

}  // namespace

TLogFile::TLogFile(const std::string& fileName) : Header(DefaultHeader()), Footer(DefaultFooter()) {
  const size_t slash = fileName.find_last_of('/');
  // The name is what follows the last '/', and the folder keeps that slash; a name without one
  // gets an empty folder.
  FileName = slash == std::string::npos ? fileName : fileName.substr(slash + 1);
  Folder = slash == std::string::npos ? std::string() : fileName.substr(0, slash + 1);
  // The '*' and '.' are the Third parts of the count and type placeholders; the prefix is parsed
  // with each message, so it sees that moment's LastMessage.
  LinePrefix = "(%TimeFromStart||hh:nn:ss:zzz;) %MessagesCount||*;%MessageType||.; ";
}

TLogFile::~TLogFile() = default;

void TLogFile::Add(const std::string& text, uint8_t level) {
  // Counters rise before the level filter, so the footer also counts messages that were never
  // written.
  if (level == 1) ++ErrorsCount;
  if (level == 2) ++WarningsCount;
  if (level == 3) ++HintsCount;
  const auto maxLength = static_cast<size_t>(std::max(MaxMessageLength, 0));
  // Cutting happens before the comparison below, so two long messages that share their first
  // MaxMessageLength characters fold as one.
  const std::string message = text.size() > maxLength ? text.substr(0, maxLength) + " - Message was cut!" : text;
  if (level > DetalizationMode) return;
  // A repeat of the last written message, with the same text and level, is only counted.
  if (message == LastMessage.Text && level == LastMessage.MessageType) {
    ++LastMessage.Count;
    return;
  }
  Open();
  // A folded run is closed by writing its text once more while Count still holds the repeats.
  // Three identical errors and then another message give the first line, a second one with "*2"
  // and a blank in place of ".", and then the new line.
  if (LastMessage.Count > 0) WriteLine(ParseTemplate(LinePrefix + LastMessage.Text));
  LastMessage.Count = 0;
  // LastMessage is set before the new line is parsed, so its type label is this message's and no
  // count is shown.
  LastMessage.Text = message;
  LastMessage.MessageType = level;
  // The message itself goes through ParseTemplate, so a '%' in it starts a placeholder; an unknown
  // name is written back.
  WriteLine(ParseTemplate(LinePrefix + message));
}

void TLogFile::AddConstant(const std::string& name, const std::string& value) { Constants.push_back({name, value}); }

// Returns the first constant of that name, or an empty one when none matches.
TConstant TLogFile::GetConstant(const std::string& name) const {
  for (const TConstant& constant : Constants)
    if (constant.Name == name) return constant;
  return {};
}

namespace {

std::string CountText(const TLogFile& log, const Placeholder& p, int32_t width) {
  // The count is shown only for two or more folded repeats; otherwise a width leaves a blank field
  // as wide as the whole would be.
  if (log.LastMessage.Count > 1)
    return std::string(p.Third) + RightAligned(IntToStr(log.LastMessage.Count), width) + std::string(p.Fourth);
  if (width <= 0) return {};
  return std::string(static_cast<size_t>(width) + p.Third.size() + p.Fourth.size(), ' ');
}

std::string TypeText(const TLogFile& log, const Placeholder& p) {
  // On a repeated line the Third part becomes blanks of the same length, which keeps the labels
  // aligned.
  const std::string prefix =
      log.LastMessage.Count > 0 ? std::string(p.Third.size(), ' ') : std::string(p.Third);
  switch (log.LastMessage.MessageType) {
    case 1: return prefix + log.ErrorLabel;
    case 2: return prefix + log.WarningLabel;
    case 3: return log.HintLabel;
    default: return {};
  }
}

plat::LocalDateTime NowOf(const TLogFile& log) {
  // A log that is not attached to an engine reads the system clock, and its elapsed time below is
  // 0.
  return log.Engine != nullptr ? log.Engine->Clock().Now() : plat::SystemClock().Now();
}

uint32_t MsFromStart(const TLogFile& log) {
  // Unsigned subtraction keeps the span right across the tick's wrap.
  return log.Engine != nullptr ? log.Engine->Clock().TickMs() - log.Engine->StartTick : 0;
}

std::string FormatOr(std::string_view format, const std::string& fallback, const plat::LocalDateTime& value) {
  return FormatDateTime(format.empty() ? std::string_view(fallback) : format, value);
}

std::string Unknown(const Placeholder& p) {
  // The placeholder is written back without its closing ';' and without its empty parts.
  std::string text = "%" + std::string(p.Name);
  for (std::string_view part : {p.Width, p.Third, p.Fourth})
    if (!part.empty()) text += "|" + std::string(part);
  return text;
}

std::string Expand(const TLogFile& log, const Placeholder& p) {
  // An empty name, as in "%;", expands to nothing.
  if (p.Name.empty()) return {};
  bool known = false;
  std::string value;
  for (const TConstant& constant : log.Constants)
    if (constant.Name == p.Name) {
      known = true;
      value = constant.Value;
      break;
    }
  // Only names registered with AddConstant expand. For most of them the constant's value is
  // ignored and the text comes from the log's state.
  if (!known) return Unknown(p);
  const int32_t width = FieldWidth(p.Width);
  const std::string_view name = p.Name;
  if (name == "LogVersion") return LeftAligned(value, width);
  if (name == "DetalizationMode")
    return LeftAligned(std::string(p.Third) + ModeText(log.DetalizationMode) + std::string(p.Fourth), width);
  if (name == "DateTime") return RightAligned(FormatOr(p.Third, log.DateTimeFormat, NowOf(log)), width);
  if (name == "TimeFromStart")
    return RightAligned(FormatOr(p.Third, log.TimeFromStartFormat, SpanAsDateTime(MsFromStart(log))), width);
  if (name == "MessagesCount") return CountText(log, p, width);
  if (name == "MessageType") return TypeText(log, p);
  if (name == "ErrorsCount") return RightAligned(IntToStr(log.ErrorsCount), width);
  if (name == "WarningsCount") return RightAligned(IntToStr(log.WarningsCount), width);
  if (name == "HintsCount") return RightAligned(IntToStr(log.HintsCount), width);
  // The system strings ignore the width.
  if (name == "Processor" || name == "TotalMemory" || name == "OS" || name == "FreeHDSpace") return value;
  return {};
}

}  // namespace

std::string TLogFile::ParseTemplate(const std::string& templateText) const {
  const std::string_view text = templateText;
  std::string out;
  out.reserve(text.size() + 64);
  size_t i = 0;
  // "Errors: %ErrorsCount|4;!" with 7 errors gives "Errors:    7!".
  while (i < text.size()) {
    const size_t percent = text.find('%', i);
    // A '%' that ends the text is copied as it is.
    if (percent == std::string_view::npos || percent + 1 == text.size()) {
      out.append(text.substr(i));
      break;
    }
    out.append(text.substr(i, percent - i));
    const size_t semicolon = text.find(';', percent + 1);
    // A placeholder without ';' runs to the end of the text.
    const size_t end = semicolon == std::string_view::npos ? text.size() : semicolon;
    out += Expand(*this, SplitPlaceholder(text.substr(percent + 1, end - percent - 1)));
    i = semicolon == std::string_view::npos ? text.size() : semicolon + 1;
  }
  return out;
}

void TLogFile::Open() {
  // The header is written again only when the file is first opened or has gone missing since.
  if (Opened && plat::FileExists(Folder + FileName)) return;
  Opened = true;
  // A file of that name left by an earlier run is replaced: made anew, so that a second name of
  // another file is not cut and a pipe under the name does not hold the game at its first line.
  plat::MakeEmptyFile(Folder + FileName);
  WriteLine(ParseTemplate(Header));
}

void TLogFile::WriteLine(const std::string& line) {
  // A line requested while another is being written is dropped.
  if (Writing) return;
  Writing = true;
  // A log that cannot be written (no permission, full disk) loses its own line and nothing
  // else; the guard is cleared either way so the next line is tried again.
  AppendToFile(Folder + FileName, line, "ab");
  Writing = false;
}

void TLogFile::Close() {
  // A log that never wrote a line has no file and gets no footer.
  if (!Opened) return;
  // Open recreates the file with its header if it has vanished, before the pending repeat and the
  // footer are written.
  Open();
  if (LastMessage.Count > 0) WriteLine(ParseTemplate(LinePrefix + LastMessage.Text));
  LastMessage.Count = 0;
  WriteLine(ParseTemplate(Footer));
}

// StartTick, read from the clock here, is the zero point of TimeFromStart.
TZanLogEngine::TZanLogEngine(const plat::Clock& clock, const std::string& exeFolder, bool collectSysInfo)
    : StartTick(clock.TickMs()), FClock(clock), FExeFolder(exeFolder) {
  if (collectSysInfo) GetSysInfo();
  CurrentLog = AddLogFile(FExeFolder + "Log.txt");
}

TZanLogEngine::~TZanLogEngine() = default;

TLogFile* TZanLogEngine::AddLogFile(const std::string& fileName) {
  auto log = std::make_unique<TLogFile>(fileName);
  // Logs are keyed by file name alone, so the same name in another folder counts as a duplicate.
  // The warning goes to the current log and the existing file is returned.
  if (TLogFile* existing = FindLogFile(log->FileName)) {
    AddWarning("TZanLogEngine.AddLogFile(" + log->FileName + ")" + " - Log file already exists!");
    return existing;
  }
  log->Engine = this;
  // The four system strings are copied now, so a later GetSysInfo does not change this log.
  log->AddConstant("LogVersion", "1.50");
  log->AddConstant("Processor", Processor);
  log->AddConstant("TotalMemory", TotalMemory);
  log->AddConstant("OS", OS);
  log->AddConstant("FreeHDSpace", FreeHDSpace);
  // These names get empty values; they only need to be known to Expand, which computes their text.
  for (const char* name : {"DetalizationMode", "DateTime", "TimeFromStart", "MessagesCount", "MessageType",
                           "ErrorsCount", "WarningsCount", "HintsCount"})
    log->AddConstant(name, "");
  Logs.push_back(std::move(log));
  return Logs.back().get();
}

TLogFile* TZanLogEngine::FindLogFile(const std::string& fileName) const {
  for (const auto& log : Logs)
    if (log->FileName == fileName) return log.get();
  return nullptr;
}

void TZanLogEngine::AddToLog(const std::string& text, uint8_t level, const std::string& logName) {
  // A name with no log is ignored.
  if (TLogFile* log = FindLogFile(logName)) log->Add(text, level);
}

void TZanLogEngine::AddMessage(const std::string& text) {
  // Level 0 is never filtered out, since no DetalizationMode is below 0.
  if (CurrentLog != nullptr) AddToLog(text, 0, CurrentLog->FileName);
}
void TZanLogEngine::AddError(const std::string& text) {
  if (CurrentLog != nullptr) AddToLog(text, 1, CurrentLog->FileName);
}
void TZanLogEngine::AddWarning(const std::string& text) {
  if (CurrentLog != nullptr) AddToLog(text, 2, CurrentLog->FileName);
}
void TZanLogEngine::AddHint(const std::string& text) {
  if (CurrentLog != nullptr) AddToLog(text, 3, CurrentLog->FileName);
}

void TZanLogEngine::CloseLogs() {
  for (const auto& log : Logs) log->Close();
}

void TZanLogEngine::GetSysInfo() {
  TCPUInfo cpu;
  GetCPUInfo(cpu);
  Processor = DescribeProcessor(GetCPUName(), cpu.Features);
  const std::optional<uint64_t> memory = plat::TotalPhysicalMemoryBytes();
  // An unknown memory size leaves OS and free space empty as well.
  if (!memory) return;
  // Shifting by 20 gives mebibytes: 8589934592 bytes give "8192 Mb".
  TotalMemory = UIntToStr(*memory >> 20) + " Mb";
  OS = GetWindowsVersionName();
  const std::optional<uint64_t> freeBytes = plat::FreeDiskBytes(FExeFolder);
  if (!freeBytes) return;
  FreeHDSpace = UIntToStr(*freeBytes / 1048576) + " Mb";
}

TZanLogEngine& LogEngine() {
  // Never freed: a report from another object's destructor at exit still finds the engine;
  // the holder only writes the footers when static objects are torn down.
  static TZanLogEngine* const engine = new TZanLogEngine(plat::SystemClock(), plat::ExecutableFolder());
  // It is built after the engine exists, and its destructor runs at static teardown, writing each
  // log's pending repeat and footer.
  static const struct FooterWriter {
    FooterWriter() = default;
    FooterWriter(const FooterWriter&) = delete;
    FooterWriter& operator=(const FooterWriter&) = delete;
    ~FooterWriter() { engine->CloseLogs(); }
  } footerWriter{};
  return *engine;
}
