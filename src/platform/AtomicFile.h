// Replacing a file's content so that a crash or a failed write never leaves it half
// written: the bytes go to a temporary file beside it, which then takes its place.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// What a save's temporary file adds to the name of the file it replaces. A plain file standing
// under that name already may hold the only copy of a save that did not end, or be another
// copy's save under way: it is left as it is, and the save goes through the first free name of
// TemporarySuffix + "2", "3"... instead, which SettleLeftoverTemporaries takes for the file's own
// temporary file as well.
constexpr std::string_view TemporarySuffix = ".tmp";

// The steps of a save, in the order they happen. A test may watch them and end a save right
// after one, as a kill at that moment would, by throwing from its watcher; the game watches none.
enum class SaveStep : uint8_t {
  WrittenBeside,  // the new content stands whole in the temporary file
  KeptAside,      // the old content stands under a name of its own as well (ReplaceKeepingAside)
  MovedIn,        // the temporary file took the file's place
};
using SaveStepWatcher = void (*)(SaveStep step, const std::string& path);
// nullptr: no watcher.
void WatchSaveSteps(SaveStepWatcher watcher);

// Where a save tells that it left a plain file standing under its temporary name and went through
// another name, once for each file saved while the handler is set (setting one starts anew);
// without a handler, to standard error.
using SaveReportHandler = std::function<void(const std::string& text)>;
void SetSaveReportHandler(SaveReportHandler handler);

// Writes bytes to a temporary file made anew beside path (path + TemporarySuffix, or the first
// free numbered name after it where a plain file stands there: never removed nor written
// through; a link or a pipe under that name is replaced, a folder makes the save fail), flushes
// it to the disk and renames it over path. On any failure the temporary file it made is removed,
// path keeps its old content and false is returned, with the system's words for the cause in
// reason when it is given.
bool ReplaceFileContent(const std::string& path, std::string_view bytes, std::string* reason = nullptr);

// The two halves of ReplaceFileContent, for a caller that must do something between them.
// WriteBeside writes bytes whole to a temporary file made as ReplaceFileContent makes it and
// flushes them to the disk: the path written, or "" (the file it made removed, the cause in
// reason) when it could not be.
// MoveInPlace renames that file over path; false, with the temporary file left, when it cannot.
std::string WriteBeside(const std::string& path, std::string_view bytes, std::string* reason = nullptr);
bool MoveInPlace(const std::string& beside, const std::string& path, std::string* reason = nullptr);

// What ReplaceKeepingAside did.
struct AsideReplacement {
  std::string Aside;                            // where the old content is kept; "" when path was left as it was
  SaveStep FailedAt = SaveStep::WrittenBeside;  // with Aside "": the step that could not be done
  std::string Reason;                           // with Aside "": the system's words for it
};

// Replaces path's content as ReplaceFileContent does, keeping its old content first under
// path + suffix (KeepCopyAside): at every moment path holds a whole file, the old or the new, and
// the old one is never lost. On any failure path is left as it was and nothing is left beside it.
AsideReplacement ReplaceKeepingAside(const std::string& path, std::string_view bytes, const std::string& suffix);

// An empty plain file of its own under path, for a file started anew (a log): whatever stood under
// the name (a file, a second name of another file, a link, a pipe) is replaced, never cut,
// written through or waited on. False, with a folder there left as it is, when it cannot be made.
bool MakeEmptyFile(const std::string& path);

// How a start treats the temporary file a save of one of its files left, by the name of the file
// it was to become.
enum class LeftoverRule : uint8_t {
  NotOurs,        // not a file the program writes: left alone
  Remove,         // a file the program makes again from what it holds: the temporary file goes
  TakeWhenAlone,  // a file only the saves keep: where it is missing, its temporary file takes its
                  // place, since that may be the only copy of its content
};
enum class LeftoverFate : uint8_t {
  Removed,       // its file stands (or is made again): the content the save was to replace is whole
  RemovedEmpty,  // alone, holding nothing to read: a save cut before it wrote anything
  Taken,         // alone: moved to its file's missing name
  Linked,        // alone, without the lock: its file's missing name given to it as a second name
  Left,          // something else stands under its file's name (a folder, a link to nothing)
  LeftUnlocked,  // without the lock, what a locked start removes: another copy's save may be under way
  LeftEmpty,     // without the lock, alone and holding nothing to read yet
};
struct SettledLeftover {
  std::string Path;  // the temporary file
  std::string Own;   // the file it was to become
  LeftoverFate Fate = LeftoverFate::Left;
};

// A save the process did not live to finish leaves its temporary file, which no later save of
// another file would remove. For every plain file of folder named name + TemporarySuffix (or a
// numbered name after it, as a save takes) whose rule is not NotOurs: where a plain file (or a
// link to one) stands under name, which then holds the content the save was to replace, or where
// the rule is Remove, it is removed. Otherwise it takes name's place when nothing stands there,
// unless it holds nothing to read (empty, or blanks and NUL bytes only), and is left (Left) when
// something else does (a folder, a link to nothing). Of several for one missing file, the newest
// with anything to read is taken; the rest then stand beside it. folderLocked says that no other
// process saves into the folder: without it nothing is removed, since another copy's save may be
// under way, and a temporary file taken keeps its own name too (a second name of one file) where
// the disk allows. folder itself is never followed when it is a link.
std::vector<SettledLeftover> SettleLeftoverTemporaries(const std::string& folder,
                                                       const std::function<LeftoverRule(std::string_view name)>& ruleOf,
                                                       bool folderLocked);

// Moves a file the program cannot use out of its way without losing it: to path + suffix, or
// when that name is taken to path + suffix + "2", "3"... ; an existing file is never replaced.
// The new path, or "" when the file could not be moved.
std::string SetFileAside(const std::string& path, const std::string& suffix);
// Keeps what path holds under the first free name SetFileAside would take, path itself staying as
// it is: a second name of the file where the disk allows one, else a copy written whole and
// flushed. The new path, or "" when nothing could be kept.
std::string KeepCopyAside(const std::string& path, const std::string& suffix);

}  // namespace plat
