// Loading an interface file from memory: forms of 29 labels each with their placement,
// picture and caption, a defaults object and a string table, 750 to 3,000 objects in all. The
// cost should grow linearly with the number of objects.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/MemoryStream.h"
#include "interface/ZanInterfaceEngine.h"
#include "support/NullGraphic.h"

namespace {

// Each form takes 30 objects: the form itself and its 29 labels.
constexpr int WidgetsPerForm = 29;
constexpr const char* WidgetClass = "TZanLabel";

// Wraps one property as a tab-indented p element ending in CRLF; the value is inserted as given.
std::string Property(const std::string& name, const std::string& value) {
  return "\t\t<p n=\"" + name + "\">" + value + "</p>\r\n";
}

std::string InterfaceFile(int objects) {
  std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<ZanInterface Version=\"1\">\r\n";
  text += "\t<o c=\"TZanDefaults\">\r\n" + Property("DefLine", std::string(WidgetClass) + ";PictureHAlign;phaCenter") +
          Property("DefLine", "TZanForm;HeadLine;0;0;400;24;") + "\t</o>\r\n";
  text += "\t<o c=\"TZanResourceStrings\">\r\n" + Property("Name", "Strings") + Property("ParentName", "None");
  for (int i = 0; i < 20; ++i) text += Property("AddString", "Key" + std::to_string(i) + ": Text number " + std::to_string(i));
  text += "\t</o>\r\n";
  // made starts at 1 and the loop stops as soon as it reaches objects, even partway through a
  // form. With 750: 24 full forms bring made to 721, then Form24 adds 1 and 28 labels, ending at
  // exactly 750.
  for (int made = 1, form = 0; made < objects; ++form) {
    const std::string formName = "Form" + std::to_string(form);
    text += "\t<o c=\"TZanForm\">\r\n" + Property("Name", formName) + Property("ParentName", "None") +
            Property("Width", "500") + Property("Height", "400") + Property("HAlign", "haCenter") +
            Property("VAlign", "vaCenter") + Property("Picture", formName + ".png") + "\t</o>\r\n";
    ++made;
    // Checking made here cuts the last form short, so the requested count is met exactly rather
    // than rounded up to a whole form.
    for (int w = 0; w < WidgetsPerForm && made < objects; ++w, ++made) {
      text += "\t<o c=\"" + std::string(WidgetClass) + "\">\r\n" + Property("Name", formName + "_W" + std::to_string(w)) +
              Property("ParentName", formName) + Property("Left", std::to_string(10 + w % 6 * 80)) +
              Property("Top", std::to_string(40 + w / 6 * 60)) + Property("Width", "72") + Property("Height", "48") +
              Property("Picture", "Button" + std::to_string(w % 4) + ".png") +
              Property("Caption", "Caption of widget " + std::to_string(w)) + Property("Visible", "True") + "\t</o>\r\n";
    }
  }
  return text + "</ZanInterface>\r\n";
}

void BM_LoadInterfaceFile(benchmark::State& state) {
  const int objects = static_cast<int>(state.range(0));
  const std::string text = InterfaceFile(objects);
  TZanInterfaceEngine engine;
  // A drawing interface that draws nothing, so the timings cover parsing and object creation.
  engine.Graphic = std::make_shared<NullGraphic>();
  // A well-formed file logs nothing, so the log's disk writes take no part in the figures.
  for (auto _ : state) {
    // A fresh stream for each load, so every iteration reads the text from its start.
    TMemoryStream stream(text);
    engine.LoadFromStream(stream);
    // The count check and the clearing stay out of the timings; clearing lets the next load, and
    // its count check, start from an empty engine.
    state.PauseTiming();
    if (engine.Count() != objects) state.SkipWithError("objects missing");
    engine.Clear();
    state.ResumeTiming();
  }
  // Gives the object count as N for the linear fit requested with oN.
  state.SetComplexityN(objects);
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_LoadInterfaceFile)->Arg(750)->Arg(1500)->Arg(3000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

}  // namespace
