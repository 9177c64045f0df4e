/*
 * Times three lookups by name: a file in a packed archive of 65,535 generated entries, 1,000
 * string keys in a TZanHash, and two published properties of a widget set through the engine's
 * object lookup. Each benchmark builds its data before its timed loop, so the set-up stays out of
 * the figures.
 */
#include <benchmark/benchmark.h>

#include "core/FileFolder.h"
#include "core/ZanBaseClasses.h"
#include "core/ZanHash.h"
#include "pack/PackedFileWriter.h"
#include "support/TempDir.h"

namespace {

// Zero-pads i to five digits, so 42 gives Data\Scenes\Episode\File00042.xml; every name shares the
// same long prefix and differs only near its end.
std::string PackedName(int i) {
  std::string digits = std::to_string(i);
  return "Data\\Scenes\\Episode\\File" + std::string(5 - digits.size(), '0') + digits + ".xml";
}

// The last of 65,535 names, asked for in another letter case: the whole directory is scanned.
void BM_FileFolderFindFile(benchmark::State& state) {
  TempDir dir;
  std::vector<PackedEntry> entries;
  for (int i = 0; i < 65535; ++i) entries.push_back({PackedName(i), ""});
  WritePackedFile(dir / "game.zxc", entries);
  const TFileFolder folder(dir / "game.zxc");
  // The upper-case form of PackedName(65534), the last entry written.
  const std::string wanted = "DATA\\SCENES\\EPISODE\\FILE65534.XML";
  for (auto _ : state) benchmark::DoNotOptimize(folder.FindFile(wanted));
}
BENCHMARK(BM_FileFolderFindFile);

void BM_ZanHashFind(benchmark::State& state) {
  TZanHash hash;
  std::vector<std::string> keys;
  for (int i = 0; i < 1000; ++i) keys.push_back("Surface_" + std::to_string(i) + ".png");
  for (int i = 0; i < 1000; ++i) hash.SetValue(keys[i], i);
  // Passed to every Find call and shared across all the keys.
  int32_t bucket = 0;
  int32_t index = 0;
  for (auto _ : state) {
    for (const std::string& key : keys) benchmark::DoNotOptimize(hash.Find(key, bucket, index));
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_ZanHashFind);

// About as many published properties as a widget has.
class TBenchWidget : public TZanObject {
public:
  // Built once, on the first call, as a function-local static; its parent is TZanObject's class
  // info and its factory is CreateZanObject<TBenchWidget>.
  static const TZanClassInfo& StaticClass() {
    static const TZanClassInfo info("TBenchWidget", &TZanObject::StaticClass(), &CreateZanObject<TBenchWidget>,
                                    MakeProperties());
    return info;
  }
  const TZanClassInfo& ClassType() const override { return StaticClass(); }

  int32_t Values[40] = {};
  bool Visible = true;

private:
  // Forty integer properties, Property0 to Property39, each with a getter and setter that capture
  // their index, then the boolean Visible: 41 in all.
  static std::vector<TZanPropInfo> MakeProperties() {
    std::vector<TZanPropInfo> props;
    for (int i = 0; i < 40; ++i) {
      props.push_back(Prop<TBenchWidget, int32_t>(
          "Property" + std::to_string(i), TZanPropKind::Integer, [i](const TBenchWidget& w) { return w.Values[i]; },
          [i](TBenchWidget& w, int32_t v) { w.Values[i] = v; }));
    }
    props.push_back(Prop<TBenchWidget>("Visible", TZanPropKind::Boolean, &TBenchWidget::Visible));
    return props;
  }
};

void BM_SetObjectPropertyByName(benchmark::State& state) {
  TZanEngine engine;
  engine.AddObject(std::make_unique<TBenchWidget>());
  engine.Objects[0]->SetName("WGame_BHint");
  for (auto _ : state) {
    // Two lookups per iteration: the last property, named in a different case, and one in the
    // middle of the list, each with its value given as text.
    benchmark::DoNotOptimize(engine.SetObjectProperty("WGame_BHint", "visible", "False"));
    benchmark::DoNotOptimize(engine.SetObjectProperty("WGame_BHint", "Property27", "123"));
  }
  // Two SetObjectProperty calls per iteration.
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_SetObjectPropertyByName);

}  // namespace
