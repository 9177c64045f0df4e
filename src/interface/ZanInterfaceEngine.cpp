/*
 * Holds the form manager's teardown and forms tree. Every freed object passes through FreeObject,
 * which first has the engine and each object drop their references to it. Only then is the owned
 * pointer deleted from Objects. DeleteObjectByName walks a form's children first, and its entered
 * list stops cycles. BuildFormsList makes one node per plain form from the object list, then puts
 * each tab form under its parent's node.
 */
#include "interface/ZanInterfaceEngine.h"

#include <algorithm>

#include "core/ZanLogEngine.h"
#include "core/ZanParser.h"
#include "interface/InterfaceInternal.h"
#include "interface/ZanForm.h"
#include "interface/ZanInterfaceClasses.h"
#include "interface/ZanResourceStrings.h"
#include "platform/Clock.h"

namespace {

// Removing a node also frees its whole subtree of nodes; the recursion then clears obj from the
// nodes that remain.
void DropNodesOf(TFormsList& nodes, const TZanObject* obj) {
  std::erase_if(nodes, [obj](const std::unique_ptr<TListForm>& node) { return node->Form == obj; });
  for (const std::unique_ptr<TListForm>& node : nodes) DropNodesOf(node->Children, obj);
}

// Only the given level is searched, so a tab form whose parent is itself a tab form finds no node.
TListForm* FindNode(const TFormsList& nodes, const TZanObject* form) {
  for (const std::unique_ptr<TListForm>& node : nodes) {
    if (node->Form == form) return node.get();
  }
  return nullptr;
}

}  // namespace

// Each engine calls RegisterInterfaceClasses, but the classes and hooks are set up only once.
TZanInterfaceEngine::TZanInterfaceEngine()
    : ModProps(std::make_unique<TZanXMLTag>("ModProps")),
      ScriptQueue(std::make_unique<TZanXMLTag>("Scripts")),
      Document(std::make_unique<TZanParser>()),
      Clock(&plat::SystemClock()) {
  RegisterInterfaceClasses();
}

// The objects go first, while every field they might reach still exists.
TZanInterfaceEngine::~TZanInterfaceEngine() { TZanInterfaceEngine::Clear(); }

// The stack and the cached pointers are cleared before the objects are freed. The change counter
// still moves, so callers see the stack emptied.
void TZanInterfaceEngine::Clear() {
  FModalList.clear();
  ++FStackChanges;
  FTransitionForm = nullptr;
  FLastScriptSender = nullptr;
  FHoverTop = nullptr;
  FFormsList.clear();
  TZanEngine::Clear();
  ScriptQueue->ClearTags();
  ModProps->ClearTags();
}

// An unknown sender name still queues the script but leaves FLastScriptSender null.
void TZanInterfaceEngine::AddScript(const std::string& senderName, const std::string& script) {
  if (script.empty() || FScriptsMuted) return;
  TZanXMLTag* entry = ScriptQueue->AddTag("Script", {});
  entry->AddAttribute("Sender", senderName);
  FLastScriptSender = GetObjectByName(senderName);
  for (std::string_view command : ZanInterfaceDetail::SplitEntries(script)) entry->AddTagByString(command);
}

void TZanInterfaceEngine::ForgetObject(const TZanObject* obj) {
  if (obj == nullptr) return;
  // Every entry of obj on the stack goes, and the counter moves once for the lot.
  if (std::erase(FModalList, obj) > 0) ++FStackChanges;
  if (FTransitionForm == obj) FTransitionForm = nullptr;
  if (FLastScriptSender == obj) FLastScriptSender = nullptr;
  if (FHoverTop == obj) FHoverTop = nullptr;
  DropNodesOf(FFormsList, obj);
  for (const std::unique_ptr<TZanObject>& other : Objects) {
    if (auto* widget = dynamic_cast<TZanInterfaceObject*>(other.get())) {
      widget->ForgetObject(obj);
    } else if (auto* table = dynamic_cast<TZanResourceStrings*>(other.get())) {
      table->ForgetOwner(obj);
    }
  }
}

// If obj is not owned, nothing is deleted, but every reference to it is still dropped.
void TZanInterfaceEngine::FreeObject(TZanObject* obj) {
  ForgetObject(obj);
  const auto at = std::find_if(Objects.begin(), Objects.end(), [obj](const auto& owned) { return owned.get() == obj; });
  if (at != Objects.end()) DeleteObject(static_cast<int32_t>(at - Objects.begin()));
}

// Post-order over the children lists: a form's children (nested forms with theirs) before it.
// An object already on the way (lists that point back up) is not entered twice.
void TZanInterfaceEngine::DeleteTree(TZanObject* obj, std::vector<const TZanObject*>& entered) {
  // If a child list points back to an ancestor, that ancestor is skipped rather than freed twice.
  if (std::find(entered.begin(), entered.end(), obj) != entered.end()) return;
  entered.push_back(obj);
  if (auto* form = dynamic_cast<TZanForm*>(obj)) {
    // Each child leaves the list before it is freed, so the form never lists a freed child.
    while (!form->Children.empty()) {
      TZanObject* child = form->Children.front();
      form->Children.erase(form->Children.begin());
      DeleteTree(child, entered);
    }
  }
  FreeObject(obj);
}

void TZanInterfaceEngine::DeleteObjectByName(const std::string& name) {
  try {
    TZanObject* obj = GetObjectByName(name);
    if (obj == nullptr) return;
    std::vector<const TZanObject*> entered;
    auto* widget = dynamic_cast<TZanInterfaceObject*>(obj);
    TZanForm* parent = widget != nullptr ? widget->ParentForm() : nullptr;
    // The check comes before the delete, since afterward the widget no longer exists to be looked
    // for.
    if (parent != nullptr) {
      const bool listed = std::find(parent->Children.begin(), parent->Children.end(), widget) != parent->Children.end();
      DeleteTree(obj, entered);
      // A parent inside the deleted tree (a form named as its own parent) is gone with it.
      if (!listed && std::find(entered.begin(), entered.end(), parent) == entered.end()) parent->CollectChildren();
      return;
    }
    // A top-level object on top of the stack is hidden first, so the stack is popped through
    // HideModal.
    if (!FModalList.empty() && FModalList.back() == obj) HideModal(name);
    DeleteTree(obj, entered);
    FTransitionForm = nullptr;
  } catch (const std::exception&) {
    LogEngine().AddError("Exception error in [TZanInterfaceEngine.DeleteObjectByName] [Name:" + name + "]");
  }
}

// Nodes follow the order of the object list.
void TZanInterfaceEngine::BuildFormsList() {
  FFormsList.clear();
  for (const std::unique_ptr<TZanObject>& obj : Objects) {
    auto* form = dynamic_cast<TZanForm*>(obj.get());
    if (form == nullptr || dynamic_cast<TZanTabForm*>(form) != nullptr) continue;
    FFormsList.push_back(std::make_unique<TListForm>());
    FFormsList.back()->Form = form;
  }
  // A tab form whose parent has no node of its own (another tab form, no form) is left out.
  for (const std::unique_ptr<TZanObject>& obj : Objects) {
    auto* tab = dynamic_cast<TZanTabForm*>(obj.get());
    TListForm* parent = tab != nullptr ? FindNode(FFormsList, tab->Parent) : nullptr;
    if (parent == nullptr) continue;
    parent->Children.push_back(std::make_unique<TListForm>());
    parent->Children.back()->Form = tab;
  }
}
