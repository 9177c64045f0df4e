// The XML reader: any bytes load without raising, and the writer and the typed-lines pass run
// on whatever tree came out.
#include <cstdlib>

#include "FuzzSupport.h"
#include "core/MemoryStream.h"
#include "core/ZanParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  TMemoryStream stream(fuzz::AsText(data, size));
  TZanParser parser;
  parser.LoadFromStream(stream);
  const std::string loaded = parser.MakeString(0);
  // Rebuilding the tree from its typed lines must not change it, however it was damaged.
  parser.MakeTags();
  if (parser.MakeString(0) != loaded) std::abort();
  // The same from the lines unpacked, as a caller that reads or edits them gets them.
  parser.Lines();
  parser.MakeTags();
  if (parser.MakeString(0) != loaded) std::abort();
  parser.SelectTag("a[1]\"b\"(c)");
  return 0;
}
