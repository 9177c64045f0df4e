// A strict reading of a settings document (Players.dat, options.cfg) beside the forgiving
// reader: the forgiving one takes a cut or damaged file without a word, this one says what it
// did not understand and which records of the root read whole. Plain functions, no state.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A tag inside a record as the game's reader gives it: Depth 1 for a value of the record, 2 for
// a tag inside that value, and so on; Text trimmed, with blanks for TABs and line breaks and
// entities decoded.
struct TSettingsValue {
  int32_t Depth = 0;
  std::string Name;
  std::string Text;
  bool operator==(const TSettingsValue&) const = default;
};

struct TSettingsRecord {
  size_t Begin = 0;  // byte range of the record's text, from its '<' to past its closing '>'
  size_t End = 0;
  int32_t Index = 0;  // among all the records the root begins, whole or not
  std::string Name;   // the record's Name as the game's reader gives it
  std::vector<TSettingsValue> Values;  // in the order written
};

struct TSettingsCheck {
  bool HasRoot = false;
  std::string RootName;
  // The root's CurrentState when it reads as a number, as the settings holder reads it.
  std::optional<int32_t> CurrentState;
  // The first thing not understood, in words with its byte offset; empty when the document
  // is whole.
  std::string Problem;
  int32_t RecordCount = 0;  // records begun
  // The root's children that read whole: closed in order, a non-empty Name, text of valid
  // UTF-8 without control characters.
  std::vector<TSettingsRecord> WholeRecords;

  bool Whole() const { return HasRoot && Problem.empty(); }
};

// A record is damaged when any tag in it is not closed in order, a tag or attribute is
// malformed (a '>' inside a value and an attribute given twice included: the game's reader
// takes both otherwise than written), its Name is missing or empty, its text or a comment in it
// holds bytes a saved file never holds, or a value in it holds text beside a comment or a tag
// (the reader keeps only the last piece of such a text, and the game never writes one). The document is damaged as well when it holds
// text outside the root or outside the records, more than one root, a head anywhere but
// before the root (the reader starts the document anew at one), or ends before the root is
// closed. What this calls whole, the game's reader reads with the same records.
//
// reads, when given, tells whether the settings holder reads a value of a record: the value's
// name and its text as the holder takes it (the value's own text, or each of its tags' texts
// followed by CR LF). A record holding a value it does not read is damaged too: the holder
// would keep whatever it held before in its place, and the next save would write that over it.
using TSettingsValueReads = std::function<bool(const std::string& name, const std::string& text)>;
TSettingsCheck CheckSettingsText(std::string_view text, const TSettingsValueReads& reads = {});
