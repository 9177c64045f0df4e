// What the interface toolkit needs of its neighbours: IZanMusic (the sound engine's service,
// not owned by its users) and TZanHandlerTable (the main window's handlers called by name).
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class IZanMusic {
public:
  IZanMusic() = default;
  IZanMusic(const IZanMusic&) = delete;
  IZanMusic& operator=(const IZanMusic&) = delete;
  virtual ~IZanMusic() = default;

  // Logs the request; an empty name does nothing more. Otherwise the implementation plays the
  // sound event; whatever fails inside is logged here, so callers only see the call return.
  void PlayMusic(const std::string& name);

protected:
  virtual void DoPlayMusic(const std::string& name) = 0;
};

using TZanHandler = std::function<void()>;

// Parameterless handlers by name, letter case ignored: the only way interface data (the
// ExecMethod script command, the per-state handler names) can call code.
class TZanHandlerTable {
public:
  static constexpr size_t MaxNameLength = 255;

  TZanHandlerTable() = default;
  // The handlers capture the object that registered them; a copy would still call into it.
  TZanHandlerTable(const TZanHandlerTable&) = delete;
  TZanHandlerTable& operator=(const TZanHandlerTable&) = delete;

  // False, with nothing added, for an empty handler or a name longer than MaxNameLength.
  // A name added again replaces the earlier handler.
  bool Add(std::string_view name, TZanHandler handler);
  // nullptr when no handler has that name.
  const TZanHandler* Find(std::string_view name) const;
  size_t Count() const { return FHandlers.size(); }
  // Every name, lower-cased as the table keeps it, in no set order.
  std::vector<std::string> Names() const;

private:
  std::unordered_map<std::string, TZanHandler> FHandlers;  // keyed by the lower-cased name
};
