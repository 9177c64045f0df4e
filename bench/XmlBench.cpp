#include <benchmark/benchmark.h>

#include <string>

#include "core/MemoryStream.h"
#include "core/ZanParser.h"

namespace {

// A document shaped like the content's: nested elements, attributes, entities, texts,
// comments, and lines indented with TABs, grown to at least the given size.
std::string MakeDocument(size_t bytes) {
  std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Interface>\r\n";
  for (int i = 0; text.size() < bytes; ++i) {
    const std::string n = std::to_string(i);
    text += "\t<Form Name=\"WForm" + n + "\" Left=\"" + n + "\" Top=\"12\" Visible=\"True\">\r\n";
    text += "\t\t<!-- widgets of form " + n + " -->\r\n";
    text += "\t\t<Label Name=\"L" + n + "\" Caption=\"Tom &amp; Jerry &quot;" + n + "&quot;\"/>\r\n";
    text += "\t\t<Text>A caption long enough to be written on its own line when saved, number " + n +
            ", &lt;still going&gt;</Text>\r\n";
    text += "\t\t<Button Name=\"B" + n + "\" OnMouseUp=\"ExecMethod(WTitle_BPlay_MouseUp)\"/>\r\n";
    text += "\t</Form>\r\n";
  }
  return text + "</Interface>\r\n";
}

// The reader's worst case: "<" everywhere and no ">" to end any of them.
std::string MakeStrayDocument(size_t bytes) {
  std::string text;
  while (text.size() < bytes) text += "a < b << c\r\n";
  return text;
}

void RunParse(benchmark::State& state, const std::string& text) {
  TMemoryStream stream(text);
  for (auto _ : state) {
    TZanParser parser;
    stream.SetPosition(0);
    parser.LoadFromStream(stream);
    benchmark::DoNotOptimize(parser.TagCount());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

void BM_XmlParse(benchmark::State& state) {
  RunParse(state, MakeDocument(static_cast<size_t>(state.range(0)) << 20));
}

void BM_XmlParseStrayLessThan(benchmark::State& state) {
  RunParse(state, MakeStrayDocument(static_cast<size_t>(state.range(0)) << 20));
}

void BM_XmlSave(benchmark::State& state) {
  TMemoryStream source(MakeDocument(static_cast<size_t>(state.range(0)) << 20));
  TZanParser parser;
  parser.LoadFromStream(source);
  for (auto _ : state) {
    TMemoryStream out;
    parser.SaveToStream(out);
    benchmark::DoNotOptimize(out.Size());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(source.Size()));
}

}  // namespace

// Sizes in megabytes: equal throughput at 1 and 4 shows the cost grows linearly.
BENCHMARK(BM_XmlParse)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XmlParseStrayLessThan)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XmlSave)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);
