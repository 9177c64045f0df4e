#include <benchmark/benchmark.h>

#include <pugixml.hpp>

#include <algorithm>
#include <string>

#include "AllocationCount.h"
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

// Besides the throughput: the most heap a parse holds at once and what the loaded document
// keeps, both per byte of the document (the document's own bytes not counted).
void RunParse(benchmark::State& state, const std::string& text) {
  TMemoryStream stream(text);
  // One untimed parse first: the first parse of a large document also pays the kernel for the
  // heap's fresh pages, which says nothing about the reader and hides how its time grows with size.
  {
    TZanParser parser;
    parser.LoadFromStream(stream);
  }
  uint64_t peak = 0;
  uint64_t kept = 0;
  for (auto _ : state) {
    const uint64_t before = HeapBytesInUse();
    ResetHeapPeak();
    {
      TZanParser parser;
      stream.SetPosition(0);
      parser.LoadFromStream(stream);
      benchmark::DoNotOptimize(parser.TagCount());
      kept = HeapBytesInUse() - before;
    }
    peak = std::max(peak, HeapPeakBytes() - before);
  }
  const double bytes = static_cast<double>(text.size());
  state.counters["peak/byte"] = static_cast<double>(peak) / bytes;
  state.counters["kept/byte"] = static_cast<double>(kept) / bytes;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

// pugixml on the same text, as the yardstick of throughput: it copies the text and builds its
// own tree, as the project's reader does. It stops at the first error, so on the stray "<"
// document it reads only the start.
void RunPugixml(benchmark::State& state, const std::string& text) {
  for (auto _ : state) {
    pugi::xml_document document;
    benchmark::DoNotOptimize(document.load_buffer(text.data(), text.size()).status);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

void BM_XmlParse(benchmark::State& state) {
  RunParse(state, MakeDocument(static_cast<size_t>(state.range(0)) << 20));
}

void BM_XmlParseStrayLessThan(benchmark::State& state) {
  RunParse(state, MakeStrayDocument(static_cast<size_t>(state.range(0)) << 20));
}

void BM_XmlParsePugixml(benchmark::State& state) {
  RunPugixml(state, MakeDocument(static_cast<size_t>(state.range(0)) << 20));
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

// Sizes in megabytes: equal throughput at 1, 4 and 16 shows the cost grows linearly. The
// 16 MB document runs at least three times, so the first parse's fresh pages do not
// decide its figure.
BENCHMARK(BM_XmlParse)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XmlParse)->Arg(16)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XmlParseStrayLessThan)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XmlParseStrayLessThan)->Arg(16)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XmlParsePugixml)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XmlSave)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);
