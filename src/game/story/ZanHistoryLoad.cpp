// Reading a history script: one action per command line.
#include <algorithm>
#include <array>
#include <climits>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <unordered_set>

#include "core/FileFolder.h"
#include "core/MemoryStream.h"
#include "core/Numbers.h"
#include "core/ZanLogEngine.h"
#include "effects/ZanEffectLists.h"
#include "game/GameServices.h"
#include "game/MainGameInternal.h"
#include "game/story/ZanHistory.h"
#include "game/story/ZanHistoryInternal.h"
#include "graphics/ZanSurfaceEngine.h"
#include "interface/ZanInterfaceEngine.h"
#include "interface/ZanResourceStrings.h"
#include "platform/Paths.h"

namespace {

// Pairs an upper-case command word, including its opening bracket, with the action code it
// selects; matching runs on an upper-cased copy of the line, so a lower-case Word would never
// match.
struct TCommandWord {
  std::string_view Word;  // upper case
  uint8_t Code;
};

// Searched in this order; the last word found anywhere in the line decides, so "HIDETEXT("
// wins over the "TEXT(" it contains.
constexpr std::array<TCommandWord, 12> CommandWords = {{{"SHOW(", history::CodeShow},
                                                         {"HIDE(", history::CodeHide},
                                                         {"TEXT(", history::CodeText},
                                                         {"TEXTPLACE(", history::CodeTextPlace},
                                                         {"MOVE(", history::CodeMove},
                                                         {"SIZE(", history::CodeSize},
                                                         {"ALPHA(", history::CodeAlpha},
                                                         {"WAIT(", history::CodeWait},
                                                         {"PLAY(", history::CodePlay},
                                                         {"BRINGTOFRONT(", history::CodeBringToFront},
                                                         {"NEWPICTURE(", history::CodeNewPicture},
                                                         {"HIDETEXT(", history::CodeHideText}}};

// A story zooms a picture a few times at most; a damaged factor of hundreds blew a small
// picture up past the screen and rendered a screenful of it in every frame of the zoom.
constexpr double LargestZoom = 16;

// A factor above 16 is read as 16 with a warning, so 40 becomes 16; anything else, zero and
// negatives included, passes unchanged. NaN passes too, because the comparison is false, and
// ZoomedSize later refuses it.
double ZoomInRange(const std::string& name, double zoom) {
  if (!(zoom > LargestZoom)) return zoom;
  LogEngine().AddWarning("TZanHistory Size(" + name + ") zoom " + FloatToStr(zoom) + " read as " +
                         FloatToStr(LargestZoom));
  return LargestZoom;
}

// A Text line's reading time is units * 55 + 1000 ms: a 40-unit text waits 3200 ms.
constexpr int32_t TextMsPerChar = 55;
constexpr int32_t TextMsBase = 1000;

// Only the bytes a to z change, so bytes of a multi-byte UTF-8 character pass through untouched.
std::string AsciiUpper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return upper;
}

// Every word is tried and a later match overwrites an earlier one. "TextPlace(" contains both
// "TEXT(" (3) and "TEXTPLACE(" (4), and ends as 4. A line with no word gives 0, which ParseLine
// skips.
uint8_t CommandCode(const std::string& line) {
  const std::string upper = AsciiUpper(line);
  uint8_t code = 0;
  for (const TCommandWord& word : CommandWords)
    if (upper.find(word.Word) != std::string::npos) code = word.Code;
  return code;
}

// LoadFromFile catches this, adds the file name and line number, logs it and raises it again.
[[noreturn]] void BadNumber(const std::string& token) {
  throw EHistoryScriptError("\"" + token + "\" is not a number");
}

// The arguments of one line, consumed from the left.
class TArguments {
public:
  // Holds its own copy of the argument text, which each read shortens from the left.
  explicit TArguments(std::string text) : FText(std::move(text)) {}

  std::string Next() {
    std::string token;
    TZanHistory::NextArgument(FText, token);
    return token;
  }
  // An empty token leaves the field as it was.
  void Int(int32_t& field) {
    const std::string token = Next();
    if (!token.empty()) field = IntOf(token);
  }
  // A place or size on the screen, the same way.
  void Place(int32_t& field) {
    const std::string token = Next();
    if (!token.empty()) field = PlaceOf(token);
  }
  // Move's coordinates: "*" stands for the picture's current position.
  void Coordinate(int32_t& field) {
    const std::string token = Next();
    if (token == "*")
      field = history::CurrentPosition;
    else if (!token.empty())
      field = PlaceOf(token);
  }
  // An empty token leaves the field as it was; a token that does not parse stops the load.
  void Real(double& field) {
    const std::string token = Next();
    if (token.empty()) return;
    const std::optional<double> value = ParseFloat(token);
    if (!value) BadNumber(token);
    field = *value;
  }
  // Also called directly on a token, as by Wait and ParseTextLine, where no empty check comes
  // first.
  static int32_t IntOf(const std::string& token) {
    const std::optional<int32_t> value = ParseInt32(token);
    if (!value) BadNumber(token);
    return *value;
  }
  // Turns CoordinateInReach's invalid_argument into the script error, so the load's catch reports
  // it with file and line; other exceptions pass through as they are.
  static int32_t PlaceOf(const std::string& token) {
    const int32_t value = IntOf(token);
    try {
      return CoordinateInReach(value);
    } catch (const std::invalid_argument& error) {
      throw EHistoryScriptError(error.what());
    }
  }

private:
  std::string FText;
};

// Lines end at CR LF, LF or a lone CR.
std::vector<std::string> SplitScriptLines(std::string_view bytes) {
  // "a\r\nb\rc" gives "a", "b" and "c". An empty line between terminators gives an empty string,
  // which ParseLine skips.
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != '\r' && bytes[i] != '\n') continue;
    lines.emplace_back(bytes.substr(start, i - start));
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    start = i + 1;
  }
  // Text after the last terminator is kept; a file ending in a terminator adds no empty line.
  if (start < bytes.size()) lines.emplace_back(bytes.substr(start));
  return lines;
}

// Whatever follows the last "\" or "/"; a path with neither is returned whole.
std::string FileNamePart(const std::string& path) {
  const size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// Checks byte by byte. Bytes 0x80 and above are allowed, so UTF-8 names pass, while DEL and every
// byte below 0x20 are refused.
bool IsBareFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\' || c == '/' || c == ':' || byte < 0x20 || byte == 0x7F) return false;
  }
  return true;
}

// A token ends at the first ")", "," or ":". That separator and everything before it leave the
// line. Spaces are skipped only until the first other character, so " Hero ,10)" gives "Hero "
// with its trailing space, then "10".
void TZanHistory::NextArgument(std::string& line, std::string& token) {
  token.clear();
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == ')' || c == ',' || c == ':') {
      line.erase(0, i + 1);
      return;
    }
    if (c != ' ' || !token.empty()) token += c;
  }
  // No separator follows: the line stays, so a further argument reads the same token again.
}

// Path and FileName are set before any read, so they hold even when the file is missing. Actions
// are appended to those already loaded and are not cleared first.
void TZanHistory::LoadFromFile(const std::string& path, bool fromPackedFile) {
  Path = path;
  FileName = FileNamePart(path);
  std::string bytes;
  // The packed folder is searched by the bare file name alone; any folder part of path plays no
  // role there.
  if (fromPackedFile) {
    TFileFolder* folder = FServices != nullptr ? FServices->FileFolder : nullptr;
    TMemoryStream* stream = folder != nullptr && folder->FindFile(FileName) >= 0 ? folder->GetStream(FileName) : nullptr;
    // A missing file is logged and returns without raising, leaving Actions unchanged.
    if (stream == nullptr) {
      LogEngine().AddError("TZanHistory.LoadFromFile (" + FileName + ")  File not found in FileFolder");
      return;
    }
    bytes.assign(reinterpret_cast<const char*>(stream->Memory()), stream->Size());
  } else {
    const std::string resolved = plat::ResolvePath(path);
    TMemoryStream stream;
    if (!plat::FileExists(resolved) || !stream.LoadFromFile(resolved)) {
      LogEngine().AddError("File " + path + " not Exist");
      return;
    }
    bytes.assign(reinterpret_cast<const char*>(stream.Memory()), stream.Size());
  }
  const std::vector<std::string> lines = SplitScriptLines(bytes);
  // The number in the message counts from 1. Actions parsed before the failing line stay in
  // Actions.
  for (size_t i = 0; i < lines.size(); ++i) {
    try {
      ParseLine(lines[i]);
    } catch (const EHistoryScriptError& error) {
      const std::string where = "TZanHistory.LoadFromFile (" + FileName + ") line " + UIntToStr(i + 1) + ": ";
      LogEngine().AddError(where + error.what());
      throw EHistoryScriptError(where + error.what());
    }
  }
}

void TZanHistory::ParseLine(const std::string& line) {
  // A line holding "/" anywhere is skipped whole, so a comment line can begin with "//".
  if (line.empty() || line.find('/') != std::string::npos) return;
  tAction action;
  action.Code = CommandCode(line);
  if (action.Code == 0) return;
  // CommandCode only matched words that end in "(", so the line has one. The arguments start after
  // the first "(" in the line.
  const std::string argText = line.substr(line.find('(') + 1);
  TArguments args(argText);
  switch (action.Code) {
    case history::CodeShow:
    case history::CodeHide:
      action.ShowFlag = action.Code == history::CodeShow;
      action.Name = args.Next();
      args.Place(action.X1);
      args.Place(action.Y1);
      args.Int(action.StartDelay);
      // An effect named in Show or Hide is loaded at parse time, before the script starts.
      if (action.Name.find(".xml") != std::string::npos) LoadEffectTemplate(action.Name);
      break;
    case history::CodeText:
      ParseTextLine(action, argText);
      break;
    case history::CodeTextPlace:
      action.TextPlaceID = args.Next();
      args.Place(action.X1);
      args.Place(action.Y1);
      args.Place(action.Width);
      args.Place(action.Height);
      action.Picture = args.Next();
      break;
    case history::CodeMove:
      action.Name = args.Next();
      args.Coordinate(action.X1);
      args.Coordinate(action.Y1);
      args.Coordinate(action.X2);
      args.Coordinate(action.Y2);
      args.Int(action.Duration);
      args.Int(action.MoveMode);
      break;
    case history::CodeSize:
      action.Name = args.Next();
      args.Real(action.ZoomFrom);
      args.Real(action.ZoomTo);
      args.Int(action.Duration);
      // Clamped after both reads, so a default of 0 from an empty token passes unchanged.
      action.ZoomFrom = ZoomInRange(action.Name, action.ZoomFrom);
      action.ZoomTo = ZoomInRange(action.Name, action.ZoomTo);
      break;
    case history::CodeAlpha:
      action.Name = args.Next();
      args.Real(action.AlphaFrom);
      args.Real(action.AlphaTo);
      args.Int(action.Duration);
      break;
    case history::CodeWait:
      // Read with IntOf directly rather than Int, so the token goes to ParseInt32 even when it is
      // empty.
      action.DelayAfter = TArguments::IntOf(args.Next());
      break;
    case history::CodePlay:
      action.Name = args.Next();
      args.Int(action.Duration);
      break;
    case history::CodeBringToFront:
      action.Name = args.Next();
      break;
    case history::CodeNewPicture:
      action.Name = args.Next();
      action.Picture = args.Next();
      break;
    // HideText, the only code left, keeps all of its fields at their defaults.
    default:  // HideText has no arguments
      break;
  }
  // Each line with a command word becomes one action, even one whose Text place was not found.
  Actions.push_back(std::move(action));
}

// Reads from its own copy of the argument text, so the first three tokens are read afresh from the
// start.
void TZanHistory::ParseTextLine(tAction& action, const std::string& argText) {
  TArguments args(argText);
  action.StringsObject = args.Next();
  action.TextKey = args.Next();
  action.TextPlaceID = args.Next();
  int32_t place = -1;
  // Only actions parsed earlier are searched, and the first with the same ID wins, so a TextPlace
  // has to come before the Text lines that use it.
  for (size_t i = 0; i < Actions.size() && place < 0; ++i)
    if (Actions[i].Code == history::CodeTextPlace && Actions[i].TextPlaceID == action.TextPlaceID)
      place = static_cast<int32_t>(i);
  // ParseLine still appends this action, holding only its three texts, with TextPlaceAction 0.
  if (place < 0) {
    LogEngine().AddError("not found WindowID " + action.TextPlaceID);
    return;
  }
  const tAction& from = Actions[static_cast<size_t>(place)];
  action.TextPlaceAction = place;
  // An empty or "*" token takes the place's value. Given "Dlg,Key,W1,*,400" with W1 at X 100, Y
  // 50, X stays 100 and Y becomes 400.
  for (auto [field, fallback] : {std::pair{&action.X1, from.X1}, std::pair{&action.Y1, from.Y1},
                                 std::pair{&action.Width, from.Width}, std::pair{&action.Height, from.Height}}) {
    const std::string token = args.Next();
    *field = token.empty() || token == "*" ? fallback : TArguments::PlaceOf(token);
  }
  const std::string picture = args.Next();
  action.Picture = picture.empty() ? from.Picture : picture;
  const TZanInterfaceEngine* ui = FServices != nullptr ? FServices->InterfaceEngine : nullptr;
  const auto* strings =
      ui != nullptr ? dynamic_cast<const TZanResourceStrings*>(ui->GetObjectByName(action.StringsObject)) : nullptr;
  // Without the strings object DelayAfter stays 0, so the text gets no reading time.
  if (strings == nullptr) return;
  // The reading time counts the text's UTF-16 units, as the label shows them.
  const int64_t units = static_cast<int64_t>(strings->GetString(action.TextKey).size());
  // A 100-unit text waits 6500 ms; the product is held in 64 bits and capped at INT32_MAX.
  action.DelayAfter = static_cast<int32_t>(std::min<int64_t>(units * TextMsPerChar + TextMsBase, INT32_MAX));
}

// Skipped when the name is not bare or the effect already exists. An effect that already exists is
// never added to FOwnedEffects, so this player leaves it in place.
void TZanHistory::LoadEffectTemplate(const std::string& name) {
  TZanEffectLists* effects = FServices != nullptr ? FServices->EffectLists : nullptr;
  TFileFolder* folder = FServices != nullptr ? FServices->FileFolder : nullptr;
  if (effects == nullptr || folder == nullptr || !IsBareFileName(name) || effects->GetEffectIndexByName(name) >= 0)
    return;
  effects->LoadEffectFromFileFolder(name, name, *folder);
  if (effects->GetEffectIndexByName(name) < 0) return;
  // Recorded only once the load has produced the effect, so a failed load leaves nothing to free.
  FOwnedEffects.push_back(name);
  // Only the textures this load adds become the player's: one the game shows as well stays.
  std::unordered_set<std::string> before;
  if (SurfaceEngine != nullptr)
    for (const TZanSurface& surface : SurfaceEngine->Surfaces) before.insert(surface.Name);
  effects->CreateSurfacesForEffectFromFileFolder(name, *folder);
  if (SurfaceEngine != nullptr)
    for (const TZanSurface& surface : SurfaceEngine->Surfaces)
      if (!before.contains(surface.Name)) FOwnedSurfaces.push_back(surface.Name);
}
