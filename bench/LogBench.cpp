// Log lines per second: every written line opens, appends and closes its file.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <stdlib.h>

#include "core/ZanLogEngine.h"
#include "platform/Clock.h"

namespace {

class ScratchFolder {
public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "gloamlogXXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) FPath = pattern + "/";
  }
  ~ScratchFolder() {
    std::error_code ignored;
    if (!FPath.empty()) std::filesystem::remove_all(FPath, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::string& Path() const { return FPath; }

private:
  std::string FPath;
};

void BM_LogWrittenLines(benchmark::State& state) {
  ScratchFolder folder;
  TZanLogEngine engine(plat::SystemClock(), folder.Path(), false);
  const std::string texts[2] = {"TZanSurfaceEngine.Draw(Missing) - surface not found",
                                "TZanInterfaceEngine.SetProperty(Form1.Label2.Caption) - done"};
  size_t i = 0;
  for (auto _ : state) engine.AddError(texts[i++ & 1]);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LogWrittenLines);

// Identical reports fold into one counted line and touch no file.
void BM_LogFoldedRepeats(benchmark::State& state) {
  ScratchFolder folder;
  TZanLogEngine engine(plat::SystemClock(), folder.Path(), false);
  for (auto _ : state) engine.AddError("TZanSurfaceEngine.Draw(Missing) - surface not found");
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LogFoldedRepeats);

}  // namespace
