/*
 * Collects every generated file in two lists, kept in the order the kinds add them, and writes
 * them out. BuildGameContent calls each kind's adder in a fixed order on one ContentSet.
 * WriteGameContent writes each beside file through plat::ReplaceFileContent, making its folders
 * first, then writes the packed entries, sorted by ASCII upper-case name, into game.zxc.
 */
#include "content/Content.h"

#include <algorithm>
#include <filesystem>

#include "platform/AtomicFile.h"

namespace {

// Only ASCII a to z change; other bytes pass through.
std::string UpperCase(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

}  // namespace

// Names are not checked, so a repeated name adds a second entry.
void ContentSet::Pack(const std::string& name, std::string bytes) { FPacked.push_back({name, std::move(bytes)}); }

void ContentSet::Beside(const std::string& name, std::string bytes) { FBeside.push_back({name, std::move(bytes)}); }

std::vector<PackedEntry> ContentSet::PackedInOrder() const {
  std::vector<PackedEntry> sorted = FPacked;
  // A stable sort, so names equal once upper-cased, such as "a.png" and "A.png", keep the order
  // they were added in.
  std::stable_sort(sorted.begin(), sorted.end(), [](const PackedEntry& a, const PackedEntry& b) {
    return UpperCase(a.Name) < UpperCase(b.Name);
  });
  return sorted;
}

ContentSet BuildGameContent(const std::string& fontFolder) {
  ContentSet content;
  AddSettings(content);
  AddEpisode(content);
  AddInterface(content);
  AddPictures(content, fontFolder);
  AddScenePictures(content);
  AddGameScreenPictures(content, fontFolder);
  AddCursors(content);
  AddFonts(content, fontFolder);
  AddEffects(content, fontFolder);
  AddPlayEffects(content);
  AddBoatGame(content);
  AddStory(content, fontFolder);
  AddChapterOne(content);
  AddSounds(content);
  return content;
}

void WriteGameContent(const ContentSet& content, const std::string& folder) {
  std::error_code error;
  // The error is not checked here; a folder that cannot be made shows up as a failed write, which
  // throws.
  std::filesystem::create_directories(folder, error);
  for (const PackedEntry& file : content.BesideFiles()) {
    const std::filesystem::path path = std::filesystem::path(folder) / file.Name;
    std::filesystem::create_directories(path.parent_path(), error);
    if (!plat::ReplaceFileContent(path.string(), file.Bytes)) throw EPackError("cannot write " + path.string());
  }
  // game.zxc is written last, after all the beside files.
  WritePackedFile((std::filesystem::path(folder) / "game.zxc").string(), content.PackedInOrder());
}

std::string DefaultFontFolder() { return GLOAM_FONT_FOLDER; }
