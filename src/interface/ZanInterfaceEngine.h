// TZanInterfaceEngine, the form manager: it owns every widget and string table of the interface
// (its object list), shows forms as a modal stack, routes input to the top form, runs the event
// scripts widgets queue and ticks and draws the stack each frame. The game shell creates one and
// sets its services, which it keeps owning.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Geometry.h"
#include "core/ZanBaseClasses.h"
#include "platform/Input.h"
#include "platform/Tick.h"

class IZanGraphic;
class IZanMusic;
class TFileFolder;
class TMemoryStream;
class TZanFontEngine;
class TZanForm;
class TZanHandlerTable;
class TZanParser;
class TZanXMLTag;
namespace plat {
class Clock;
}

// The forms tree rebuilt after each interface load: a node per form, the tab forms under their
// parent form's node.
struct TListForm {
  TZanForm* Form = nullptr;  // not owned
  std::vector<std::unique_ptr<TListForm>> Children;
};
using TFormsList = std::vector<std::unique_ptr<TListForm>>;

class TZanInterfaceEngine : public TZanEngine {
public:
  static constexpr const char* ReadingStateLoading = "osReadingState";

  TZanInterfaceEngine();
  ~TZanInterfaceEngine() override;

  // Frees every object, then empties the script queue, the modification record, the modal
  // stack and the forms tree and forgets the transition form and the last script sender.
  void Clear() override;
  // Queues one widget event's script: commands each ended by ";" outside double quotes.
  void AddScript(const std::string& senderName, const std::string& script);

  // Modal stack, bottom first. Only forms are shown.
  void ShowModal(const std::string& name);
  // Reports a name that is not on the stack.
  bool IsModal(const std::string& name);
  void HideModal(const std::string& name);
  void HideTopModal();
  void HideModalList();
  void ChangeModal(const std::string& hideForm, const std::string& showForm);
  void ChangeTopModal(const std::string& showForm);
  TZanForm* GetTopModal() const;
  // The name of the form on top of the modal stack; empty when none is shown.
  std::string TopModalName() const;
  const std::vector<TZanForm*>& ModalList() const { return FModalList; }
  // Whether the form of that name is anywhere on the stack; asked quietly, where IsModal logs a
  // name it does not find.
  bool OnStack(const std::string& name) const { return ModalIndex(name) >= 0; }
  // Counts every push and pop of the modal stack: a caller tells by it whether a window opened
  // or closed meanwhile.
  uint32_t StackChanges() const { return FStackChanges; }
  // The form on top would act on the key (an enabled button's hot key, the focused field's
  // typing, here or in a frame of it; Tab moving the focus).
  bool TopTakesKey(uint16_t key) const;
  // The form whose opening or closing effect plays even off the stack; nullptr clears it, and
  // a form with neither effect armed is not taken.
  void SetTransitionForm(TZanForm* form, bool opening);
  TZanForm* TransitionForm() const { return FTransitionForm; }
  // The form hidden from the stack whose closing effect plays, or starts on the next tick; nullptr
  // when none is leaving the screen that way.
  const TZanForm* ClosingForm() const;
  // Frees the named object, a form after all its children, once every object and the engine
  // have forgotten it.
  void DeleteObjectByName(const std::string& name) override;
  // Drops every reference to obj: the stack, the transition form, the last script sender, the
  // forms tree and whatever each object keeps (ForgetObject).
  void ForgetObject(const TZanObject* obj);

  // Loading an interface file ("ZanInterface" document) adds its objects to those present.
  // Failures are logged; the bool answers whether every step ran.
  bool LoadFromFile(const std::string& fileName);
  // Reads from the stream's position.
  bool LoadFromStream(TMemoryStream& stream);
  // The name is looked up in folder ignoring letter case.
  bool LoadFromFileFolder(const std::string& fileName, TFileFolder* folder);
  // Applies a "ZanModificator" document from disk over the loaded objects, keeping each
  // changed property's value from before the first override.
  void LoadModificatorFromFile(const std::string& fileName);
  // Gives every overridden property back the value it had before the first override.
  void RestoreModifiedProperties();
  // The drawing interface's screen size; a changed size lays the forms out again.
  void SyncScreenSize();
  void ReLayout();
  // Refresh of every object of exactly class TZanForm (tab forms follow their parents).
  void RefreshForms();
  // The surfaces forms play their opening and closing effects in.
  void CreateFormSurfaces();
  // What the forms name, CR LF joined, each name once in first-occurrence order: for the game
  // shell to load after the interface.
  std::string GetPictureNames() const;
  std::string GetFontNames() const;

  // The steps of loading, in their order of use.
  // Splits Class;Prop;Value at the first two ";"; false (logged) when one is missing.
  static bool DefLinePars(std::string_view line, std::string& className, std::string& propName,
                          std::string& value);
  // Appends the default to every object tag of its class in the document that lacks the property.
  void ApplyDefaultLine(std::string_view line);
  void CreateInterfaceObjects();
  // Sets the properties the document's "ZanInterface" section (or "ZanModificator" section,
  // recording old values) gives, in file order.
  void SetPropByTag(bool modificator);
  // False, changing nothing, when the pair is recorded already.
  bool AddModProp(const std::string& objectName, const std::string& propName, const std::string& oldValue);
  void CollectFormChildren();
  void BuildTabOrders();
  // Empties the document down to its XML declaration.
  void ClearDocument();

  // Per frame, UpDateObjects before Draw, with the frame's tick. After a change that may move
  // what lies under the pointer it also lights that again (RefreshHover).
  void UpDateObjects(plat::Tick now);
  // A form or widget was shown or hidden.
  void MarkHoverStale() { FHoverStale = true; }
  void Draw();
  // Draw in two parts, for a frame that lays its own pictures between the top form and the
  // forms below it: those below first, then the top one with a form in its opening or closing.
  void DrawBelowTop();
  void DrawTop();

  // Input of the game shell's window, for the top form while it is shown; each ends by running
  // the queue.
  void KeyDown(uint16_t& key, plat::TShiftState shift);
  // A held key sent again (TZanForm::KeyRepeat).
  void KeyRepeat(uint16_t& key, plat::TShiftState shift);
  void KeyPress(char& key);
  void MouseDown(plat::TMouseButton button, plat::TShiftState shift, int32_t x, int32_t y);
  void MouseMove(plat::TShiftState shift, int32_t x, int32_t y);
  void MouseUp(plat::TMouseButton button, plat::TShiftState shift, int32_t x, int32_t y);
  void MouseWheel(plat::TShiftState shift, int32_t wheelDelta, TPoint mousePos, bool& handled);
  // A press the game shell kept from the widgets: it still begins a gesture, so the press the
  // one before left held ends, and no double click goes on from it.
  void PressTakenElsewhere();
  // The panel of the shown top form a press at (x, y) would land on (TZanForm::PanelAt).
  const TZanForm* PanelAt(int32_t x, int32_t y) const;

  // Runs every queued script's commands, then empties the queue. A failing command ends only
  // its own script.
  void RunScripts();
  // Calls the handler of that name (letter case ignored); a hint when there is none.
  static void CallMethodByName(const TZanHandlerTable* mainForm, const std::string& name);
  void BuildFormsList();
  const TFormsList& FormsList() const { return FFormsList; }
  // The widget whose event queued the latest script; nullptr when its name found none.
  TZanObject* LastScriptSender() const { return FLastScriptSender; }

  int32_t ScreenWidth = 800;  // the logical screen alignment uses
  int32_t ScreenHeight = 600;
  // "ModProp" tags: a property's value before the first language override.
  std::unique_ptr<TZanXMLTag> ModProps;
  // "Script" tags with a Sender attribute, one child tag per command.
  std::unique_ptr<TZanXMLTag> ScriptQueue;
  std::unique_ptr<TZanParser> Document;  // the interface document while it is loaded
  std::string ReadingState;              // ReadingStateLoading while a file's properties are set

  // Services set by the game shell and not owned.
  TZanHandlerTable* MainForm = nullptr;  // the handlers ExecMethod calls
  std::shared_ptr<IZanGraphic> Graphic;
  IZanMusic* Music = nullptr;  // unset: sounds are skipped
  TZanFontEngine* FontEngine = nullptr;
  TFileFolder* FileFolder = nullptr;
  const plat::Clock* Clock = nullptr;  // the system tick of carets, hints and sprites

private:
  // The shown forms of the stack from first up to, not including, end.
  void DrawForms(size_t first, size_t end);
  void DrawTransitionForm();
  void BuildLoadedInterface();
  template <class TToTop>
  void RouteInput(const char* operation, bool mouse, TToTop toTop);
  void RunCommand(TZanXMLTag& command);
  void DeleteTree(TZanObject* obj, std::vector<const TZanObject*>& entered);
  void FreeObject(TZanObject* obj);
  int32_t ModalIndex(const std::string& name) const;
  void PopModalAbove(size_t index);
  void StackChanged();
  // Widgets are lit by the moves they are handed, but what lies under a still pointer changes
  // too: a window opens or closes, a frame is shown. After such a change the top form takes the
  // last pointer again and a form that lost the top is lit nowhere; quietly, since the pointer
  // did not move: no hover sound, no script.
  void RefreshHover();
  void NotePointer(int32_t x, int32_t y, bool buttonHeld);
  void MoveQuietly(TZanForm& form, TPoint at);

  TZanForm* FTransitionForm = nullptr;
  bool FTransitionTickDone = false;
  bool FTransitionDrawDone = false;
  bool FTransitionOpening = false;
  std::vector<TZanForm*> FModalList;
  uint32_t FStackChanges = 0;
  // The form the last press went to; none once a window opened or closed after it.
  TZanForm* FPressForm = nullptr;
  TZanObject* FLastScriptSender = nullptr;
  TPoint FPointer;  // where the last mouse event put the pointer
  bool FPointerKnown = false;
  bool FButtonHeld = false;  // a drag is the moves' own business
  TZanForm* FHoverTop = nullptr;  // the form the last refresh lit
  bool FHoverStale = false;
  bool FScriptsMuted = false;
  TFormsList FFormsList;
};
