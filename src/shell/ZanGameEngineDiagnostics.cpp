// Listings of what is loaded at the moment (F9 in debug mode): every picture surface with its
// memory size and source, and every sound stream with its data size.
#include <exception>

#include "core/Numbers.h"
#include "core/ZanLogEngine.h"
#include "graphics/ZanSurfaceEngine.h"
#include "platform/AtomicFile.h"
#include "shell/MainUnit.h"
#include "shell/SavedFiles.h"
#include "shell/ZanGameEngine.h"
#include "sound/ZanSound.h"

namespace {

// Every listing line ends in a carriage return and line feed, on any platform.
constexpr const char* LineEnd = "\r\n";

// Right-aligns: PadLeft("7", 3) gives "  7". Text already at or over the width comes back whole,
// never cut, so a long entry pushes its later columns to the right.
std::string PadLeft(const std::string& text, size_t width) {
  return text.size() < width ? std::string(width - text.size(), ' ') + text : text;
}

std::string PadRight(const std::string& text, size_t width) {
  return text.size() < width ? text + std::string(width - text.size(), ' ') : text;
}

std::string RuleLine() { return std::string(98, '-') + " " + LineEnd; }

}  // namespace

// Puts a space before each digit whose place from the right is a multiple of three. So 1234567
// gives "1 234 567", and 123456 gives " 123 456", with a leading space.
std::string GroupDigits(uint64_t value) {
  const std::string digits = std::to_string(value);
  std::string grouped;
  for (size_t i = 0; i < digits.size(); ++i) {
    const size_t fromRight = digits.size() - i;
    if (fromRight % 3 == 0) grouped += ' ';
    grouped += digits[i];
  }
  return grouped;
}

// Both files go to the preference folder: the program's own folder may be read-only.
void TZanGameEngine::WriteInfoCurrentSurfacesInLog() {
  try {
    std::string surfaces = std::string(" Name                     Size(Height*Width*6)        SourceName") + LineEnd + LineEnd;
    uint64_t total = 0;
    if (SurfaceEngine != nullptr) {
      for (size_t i = 0; i < SurfaceEngine->Surfaces.size(); ++i) {
        const TZanSurface& surface = SurfaceEngine->Surfaces[i];
        // Widened to 64 bits before multiplying, so a large surface does not overflow: 800 x 600
        // gives 2 880 000.
        const uint64_t size = uint64_t(surface.Height) * uint64_t(surface.Width) * 6;
        total += size;
        // Each row holds the 1-based position, then the index the engine finds for that name, then
        // the name, size and source.
        surfaces += PadLeft(std::to_string(i + 1), 3) + " " +
                    PadLeft(IntToStr(SurfaceEngine->GetSurfaceIndexByName(surface.Name)), 3) + "  " +
                    PadRight(surface.Name, 40) + PadLeft(GroupDigits(size), 10) + "        " + surface.SourceName +
                    LineEnd;
      }
    }
    surfaces += RuleLine() + " Total" + std::string(37, ' ') + PadRight(GroupDigits(total), 10) + LineEnd;
    // A failed write throws and skips the sounds listing; the catch below turns it into one logged
    // error.
    if (!plat::ReplaceFileContent(CurrentPrefDir + saved_files::SurfacesListing, surfaces))
      throw std::runtime_error(saved_files::SurfacesListing);

    std::string sounds = std::string(" Name                     Size") + LineEnd + LineEnd;
    // The surface total is already written, so the sounds count from zero.
    total = 0;
    if (SoundEngine != nullptr) {
      for (size_t i = 0; i < SoundEngine->MusicList.size(); ++i) {
        const TOneMusic& entry = SoundEngine->MusicList[i];
        // A size of zero or below counts as nothing.
        const uint64_t size = entry.Size > 0 ? uint64_t(entry.Size) : 0;
        total += size;
        sounds += PadLeft(std::to_string(i + 1), 3) + "  " + PadRight(entry.Name, 40) + PadLeft(GroupDigits(size), 10) +
                  LineEnd;
      }
    }
    sounds += RuleLine() + " Total" + std::string(40, ' ') + PadRight(GroupDigits(total), 10) + LineEnd;
    if (!plat::ReplaceFileContent(CurrentPrefDir + saved_files::SoundsListing, sounds))
      throw std::runtime_error(saved_files::SoundsListing);
  } catch (const std::exception&) {
    LogEngine().AddError("TZanGameEngine.WriteInfoCurrentSurfacesInLog");
  }
}
