// A scene-play game for click tests: ScenePlayFixture with a picture whose alpha steps from
// 50 to 51, the refusal texts of "RSGameConstants", the top caption's label, a log that
// catches what the operations say, and clicks at a point. Header-only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "interface/ZanResourceStrings.h"
#include "support/LogCapture.h"
#include "support/ScenePlayFixture.h"

class SceneClickFixture : public ScenePlayFixture {
public:
  SceneClickFixture() {
    Repack({{"p4.png", SolidPng(4, 4, 200, 40, 40)},
            {"p7x5.png", SolidPng(7, 5, 40, 200, 40)},
            {"p16.png", SolidPng(16, 16, 40, 40, 200)},
            {"a50.png", WriteRgbPng(2, 1, std::vector<uint8_t>(6, 90), {50, 51})}});
    auto strings = std::make_unique<TZanResourceStrings>();
    strings->SetOrAddString("WrongPlace: Not here\r\nWrongPlaceAltar: Not on the altar\r\nDoorClose: Locked");
    Interface.AddObject(std::move(strings));
    Interface.Objects.back()->SetEngine(&Interface);
    Interface.Objects.back()->SetName("RSGameConstants");
    Interface.AddObject("WGame_Dialog1Top", "", "TZanEffectLabel");
    RegisterEffect("efPokaz_QuestQuery.xml");
    Game.PanelY = Game.PanelClosedTop;
  }

  // Writes the scene and makes it the current one.
  int32_t Enter(const std::string& id, const std::string& body) {
    const int32_t index = AddScene(id, body);
    Game.CurrentScene = index;
    return index;
  }

  // A press of its own, as the shell hands one to play.
  bool Click(int32_t x, int32_t y) {
    Pointer = {x, y};
    Game.PressActed = false;
    return Game.MouseDownInGame();
  }

  // Takes the entry into the hand as the panel would, its picture centred on the pointer.
  void Hold(TLevelItem& item) {
    Game.Player.Items.push_back(&item);
    Game.ItemInHand = &item;
    item.HomePos = {200, 560};
    item.PanelPictureSize = {4, 4};
    Game.ItemInHandOffsetX = 2;
    Game.ItemInHandOffsetY = 2;
  }

  // Whether the top caption shows text for that long.
  bool ShowsTopCaption(const std::string& text, int32_t durationMs) const {
    return Widget("WGame_Dialog1Top", "Caption") == "{Center}" + text + "{/Center}" && Game.TopHintDuration == durationMs;
  }
  bool ShowsNoTopCaption() const { return Widget("WGame_Dialog1Top", "Caption").empty(); }

  plat::Tick Now() const { return Shell.Frame; }

  LogCapture Log;
};
