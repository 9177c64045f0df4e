// Settings files: a template (before the input's first zero byte) declares the properties, a
// settings document (after it) fills the states; then the state operations a player's
// choices run on whatever was loaded. In a document the holder's strict reading calls whole,
// each state's values as the other readers take them (StateValue) are the values selecting
// that state loads; a disagreement aborts, so the fuzzer reports it.
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "core/MemoryStream.h"
#include "core/ZanParser.h"
#include "core/ZanPropertyHolder.h"

namespace {

void ExpectStatesReadAsLoaded(TZanPropertyHolder& holder, std::string_view settingsText) {
  const TZanXMLTag* root = holder.States().GetTag(0);
  if (root == nullptr || !holder.CheckText(settingsText).Whole()) return;
  // Read before any state is selected: selecting writes the state before back into the document.
  std::vector<std::vector<std::optional<std::string>>> read;
  for (const auto& state : root->Tags()) {
    read.emplace_back();
    for (const auto& property : holder.Properties()) read.back().push_back(holder.StateValue(*state, property->Name));
  }
  for (int32_t i = 0; i < static_cast<int32_t>(read.size()); ++i) {
    holder.SelectStateByIndex(i);
    for (size_t k = 0; k < holder.Properties().size(); ++k) {
      const std::optional<std::string>& value = read[static_cast<size_t>(i)][k];
      if (value && *value != holder.Properties()[k]->GetValueAsString()) std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  std::string_view templateText, settingsText;
  fuzz::SplitAtZero(fuzz::AsText(data, size), templateText, settingsText);
  TZanPropertyHolder holder;
  holder.SetByTemplateFromFile(fuzz::WriteScratchFile("template.xml", templateText));
  const std::string settings = fuzz::WriteScratchFile("options.cfg", settingsText);
  holder.LoadFromFile(settings);
  ExpectStatesReadAsLoaded(holder, settingsText);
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
