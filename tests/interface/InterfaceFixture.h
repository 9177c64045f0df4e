// A form manager with a recording drawing interface, a fake sound service and a handler table,
// and helpers that make widgets in code.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/ZanClassInfo.h"
#include "core/ZanInterfaces.h"
#include "core/ZanParser.h"
#include "interface/ZanForm.h"
#include "interface/ZanInterfaceEngine.h"
#include "support/FakeMusic.h"
#include "support/LogCapture.h"
#include "support/RecordingGraphic.h"

// The class's own properties, published after its ancestors', are names in that order.
inline void ExpectOwnPropertiesInOrder(const TZanClassInfo& cls, const std::vector<std::string>& names) {
  SCOPED_TRACE(cls.ClassName());
  const std::vector<TZanPropInfo>& props = cls.Properties();
  ASSERT_GE(props.size(), names.size());
  std::vector<std::string> own;
  for (size_t i = props.size() - names.size(); i < props.size(); ++i) own.push_back(props[i].Name);
  EXPECT_EQ(own, names);
}

// The queued scripts' commands in order, each as its name and its attributes (" Name=Value").
inline std::vector<std::string> QueuedCommands(const TZanXMLTag& queue) {
  std::vector<std::string> commands;
  for (const auto& script : queue.Tags()) {
    for (const auto& command : script->Tags()) {
      std::string text = command->Name();
      for (const auto& attribute : command->Attributes()) text += " " + attribute->Name() + "=" + attribute->Value();
      commands.push_back(text);
    }
  }
  return commands;
}

class InterfaceTest : public ::testing::Test {
protected:
  InterfaceTest() {
    engine.Graphic = graphic;
    engine.Music = &music;
    engine.MainForm = &handlers;
  }

  // Appends a widget of class T; parents are resolved by Resolve.
  template <class T>
  T& Add(const std::string& name, const std::string& parentName = {}) {
    auto created = std::make_unique<T>();
    T& widget = *created;
    engine.AddObject(std::move(created));
    widget.SetEngine(&engine);
    widget.ParentName = parentName;
    widget.SetName(name);
    return widget;
  }

  TZanForm& AddForm(const std::string& name, int32_t left, int32_t top, int32_t width, int32_t height,
                    const std::string& parentName = {}) {
    TZanForm& form = Add<TZanForm>(name, parentName);
    form.SetWidth(width);
    form.SetHeight(height);
    form.SetLeft(left);
    form.SetTop(top);
    return form;
  }

  template <class T = TZanInterfaceObject>
  T& AddWidget(const std::string& name, const std::string& parentName, TRect placeAndSize) {
    T& widget = Add<T>(name, parentName);
    widget.SetWidth(placeAndSize.Right);
    widget.SetHeight(placeAndSize.Bottom);
    widget.SetLeft(placeAndSize.Left);
    widget.SetTop(placeAndSize.Top);
    widget.SetVisible(true);
    return widget;
  }

  // What loading does once the objects exist: parents, children, positions, tab lists.
  void Resolve() {
    engine.SetParents();
    for (const auto& obj : engine.Objects) {
      if (auto* form = dynamic_cast<TZanForm*>(obj.get())) form->CollectChildren();
    }
    for (const auto& obj : engine.Objects) {
      if (auto* form = dynamic_cast<TZanForm*>(obj.get()); form != nullptr && form->Parent == nullptr) form->Refresh();
    }
    for (const auto& obj : engine.Objects) {
      if (auto* form = dynamic_cast<TZanForm*>(obj.get())) form->BuildTabOrder();
    }
  }

  LogCapture log;
  std::shared_ptr<RecordingGraphic> graphic = std::make_shared<RecordingGraphic>();
  FakeMusic music;
  TZanHandlerTable handlers;
  TZanInterfaceEngine engine;
};
