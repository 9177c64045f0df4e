// Helpers the shell's topic files share to publish their handlers and to guard their bodies;
// no other folder includes this.
#pragma once

#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "core/TextUtils.h"
#include "core/ZanLogEngine.h"
#include "shell/ZanGameEngine.h"

namespace shell_handlers {

using THandlerBody = void (*)(TZanGameEngine&);

// The handler is found by its name, as the interface scripts and the state table call it.
inline void Publish(TZanGameEngine& window, std::string_view name, THandlerBody body) {
  window.Handlers.Add(name, [&window, body] { body(window); });
}

// A handler with the name its function is declared under, so what the table calls it by cannot
// drift from what it runs: a misspelt registration does not compile.
struct TNamedHandler {
  const char* Name;
  THandlerBody Body;
};
// A qualified name ("shell_handlers::F") would publish or look up the qualifier too: it does not compile.
consteval const char* UnqualifiedName(const char* name) {
  for (const char* c = name; *c != '\0'; ++c)
    if (*c == ':') throw "a handler is named without its namespace";
  return name;
}
#define SHELL_HANDLER(function) \
  ::shell_handlers::TNamedHandler { ::shell_handlers::UnqualifiedName(#function), function }

// A handler the interface file calls by its function's name ("WTitle_BPlay_MouseUp").
inline void Publish(TZanGameEngine& window, TNamedHandler handler) { Publish(window, handler.Name, handler.Body); }
// A state's handler of one kind: its function is named kind_state ("MouseDown_GamePlay"), and the
// state table looks it up as "_MouseDown_GamePlay".
inline void PublishStateHandler(TZanGameEngine& window, TNamedHandler handler) {
  Publish(window, "_" + std::string(handler.Name), handler.Body);
}
// The program's own call of a published handler goes through the table, as a widget's script
// does, so both run the same entry; naming it by its function makes a misspelt call a
// compile error where a misspelt name would find nothing. A name the table lacks is reported
// as a script's call reports it.
inline void CallByName(TZanGameEngine& window, const std::string& name) {
  if (!window.CallHandler(name)) LogEngine().AddHint(name + " - not found!");
}
inline void CallPublished(TZanGameEngine& window, TNamedHandler handler) { CallByName(window, handler.Name); }
inline void CallStateHandler(TZanGameEngine& window, TNamedHandler handler) {
  CallByName(window, "_" + std::string(handler.Name));
}

// Runs body; an exception ends it with one error line "TZanGameEngine." + operation.
template <class TBody>
void Guarded(const char* operation, TBody&& body) {
  try {
    body();
  } catch (const std::exception&) {
    LogEngine().AddError(std::string("TZanGameEngine.") + operation);
  }
}

// Visible or Enabled of a widget as the interface engine takes it; a missing widget is ignored.
void SetFlag(TZanGameEngine& window, const std::string& widget, const char* property, bool value);
// A Boolean property ("True"/"False"), false for a missing widget; an integer property,
// fallback for a missing widget.
bool WidgetFlag(const TZanGameEngine& window, const std::string& widget, const char* property);
int32_t WidgetInt(const TZanGameEngine& window, const std::string& widget, const char* property, int32_t fallback);

// "WGame_BMenu" is both shown and enabled.
bool MenuButtonReady(const TZanGameEngine& window);
// Pauses the game clock and opens the in-game menu over the current state; the cards field's
// button shows only when asked.
void OpenGameMenu(TZanGameEngine& window, bool withCardsField);

// The options window's display boxes show the mode in force and the depth chosen for full
// screen (greyed in a window, which always runs at 32 bits); what its OK compares is taken from
// the same mode.
void ShowDisplayModeInOptions(TZanGameEngine& window);

// A script or an episode whose start time has passed starts, the script first.
void StartDueScriptAndEpisode(plat::Tick now);

// "WYourName" on top with its name field emptied.
void ShowYourNamePrompt(TZanGameEngine& window);
// The name in a name box, tidied to the rule of PlayerNames.h; nullopt, with "WNameEmpty" shown
// when the content has it, when nothing of a name is left.
std::optional<std::string> TypedName(const TZanGameEngine& window, const std::string& edit);
// The name boxes of the loaded interface take only what a name may hold, typed, pasted or set.
void KeepNameBoxesToTheRule(TZanInterfaceEngine& widgets);

// CurrentPrefDir + "HighScores.dat".
std::string HighScoresPath(const TZanGameEngine& window);
// CurrentPrefDir + "Players.dat".
std::string PlayersPath(const TZanGameEngine& window);
// The folder the news items are kept in, under CurrentPrefDir, ending in '/'.
std::string NewsPath(const TZanGameEngine& window);
// A name a news element's picture may be cached under in that folder: a bare name of a PNG or
// JPEG picture, so no element reads or writes outside it.
bool IsNewsPictureName(std::string_view name);
// The folder name with a '/' at its end; an empty name stays empty, the current folder.
inline std::string WithSlash(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}
// The text ends in tail, ASCII letter case ignored.
inline bool EndsWithNoCase(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() && SameText(text.substr(text.size() - tail.size()), tail);
}
// Names typed into the game are kept one UTF-8 byte in each unit of a wide string.
std::string BytesOf(const std::u16string& units);
std::u16string UnitsOf(const std::string& bytes);

// Between the steps of a long load: a request to end that came meanwhile ends the program at
// once, before anything more is loaded or saved. True when it did; where names the load.
bool EndLoadOnQuitRequest(TZanGameEngine& window, const char* where);

// Handlers one topic file calls in another, and those the game asks for through its shell.
void WTitle_BQuit_MouseUp(TZanGameEngine& window);
void WTitle_BOptions_MouseUp(TZanGameEngine& window);
void WContinue_BPlaySaved_MouseUp(TZanGameEngine& window);
void WPlayNewGame_BPlay_MouseUp(TZanGameEngine& window);
void WGame_BMenu_MouseUp(TZanGameEngine& window);
void WGame_BClose_MouseUp(TZanGameEngine& window);
void WGame_BLeft_MouseUp(TZanGameEngine& window);
void WGame_BRight_MouseUp(TZanGameEngine& window);
void WGame_TFTools_TFItems_BDown_MouseUp(TZanGameEngine& window);
void WMiniGame_BMenu_MouseUp(TZanGameEngine& window);
void WSelectMiniGame_BCards_MouseUp(TZanGameEngine& window);
void WSelectMiniGame_BGame_MouseUp(TZanGameEngine& window);
void WSelectMiniGame_BEpisode2_MouseUp(TZanGameEngine& window);
void WSelectMiniGame_BEpisode3_MouseUp(TZanGameEngine& window);
void WSelectMiniGame_BEpisode4_MouseUp(TZanGameEngine& window);
void WTattoos_BClose_MouseUp(TZanGameEngine& window);
// State handlers, published as "_" + their name.
void KeyDown_GamePlay(TZanGameEngine& window);
void DrawMemorySurface_Lanterns(TZanGameEngine& window);

}  // namespace shell_handlers
