// Settings files: a template (before the input's first zero byte) declares the properties, a
// settings document (after it) fills the states; then the state operations a player's
// choices run on whatever was loaded.
#include "FuzzSupport.h"
#include "core/MemoryStream.h"
#include "core/ZanParser.h"
#include "core/ZanPropertyHolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  std::string_view templateText, settingsText;
  fuzz::SplitAtZero(fuzz::AsText(data, size), templateText, settingsText);
  TZanPropertyHolder holder;
  holder.SetByTemplateFromFile(fuzz::WriteScratchFile("template.xml", templateText));
  const std::string settings = fuzz::WriteScratchFile("options.cfg", settingsText);
  holder.LoadFromFile(settings);
  for (const auto& property : holder.Properties()) {
    holder.GetString(property->Name, -1);
    holder.GetInteger(property->Name, 0);
  }
  holder.SelectStateByIndex(holder.StatesCount - 1);
  holder.AddState("Fuzz");
  holder.RenameStateByName(u"Fuzz", u"Fuzz2");
  holder.DeleteState(holder.FindStateByIndex(0));
  // The document goes through the writer in memory: a file save would spend the run on fsync.
  holder.SaveCurrentState();
  TMemoryStream saved;
  holder.States().SaveToStream(saved);
  return 0;
}
