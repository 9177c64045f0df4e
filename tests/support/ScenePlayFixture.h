// A scene-play game for tests: EpisodeFixture with the inventory panel's values as an episode
// start sets them, a pointer the test moves, the panel widgets the game writes to, pictures of
// 4 x 4, 7 x 5 and 16 x 16 pixels and the effect templates scene play starts. Header-only.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/ZanVariant.h"
#include "game/GameStates.h"
#include "interface/ZanInterfaceObject.h"
#include "support/EpisodeFixture.h"

class ScenePlayFixture : public EpisodeFixture {
public:
  ScenePlayFixture() {
    Repack({{"p4.png", SolidPng(4, 4, 200, 40, 40)},
            {"p7x5.png", SolidPng(7, 5, 40, 200, 40)},
            {"p16.png", SolidPng(16, 16, 40, 40, 200)}});
    for (const char* effect : {"efStarOnQuest.xml", "efStarOnObjectQuest.xml", "efClickOnItem.xml"}) RegisterEffect(effect);
    for (const char* form : {"WGame_TFTools_TFItems", "WGame_TFTools_TFHOItems", "WGame_TFTools_TFHO2"})
      Interface.AddObject(form, "", "TZanForm");
    for (const char* button :
         {"WGame_TFTools_TFItems_BLeft", "WGame_TFTools_TFItems_BRight", "WGame_TFGlassesSmall_BTakeOnGlasses"})
      Interface.AddObject(button, "", "TZanLabel");
    TGame& g = Game;
    g.Services.MousePos = &Pointer;
    g.PanelX = 130, g.PanelOpenTop = 530, g.PanelClosedTop = 597, g.PanelY = 597;
    g.SlotOriginX = 144, g.SlotOriginY = 567, g.SlotStep = 64;
    g.HOPanelOpenTop = 530, g.HOPanelClosedTop = 600, g.HOPanelTop = 583;
    g.HO2PanelOpenTop = 530, g.HO2PanelClosedTop = 600, g.HO2PanelTop = 583;
    g.State = game_state::GamePlay;
  }

  // The widget's property as its text ("True", "597").
  std::string Widget(const std::string& name, const std::string& property) const {
    return VarToStr(Interface.GetObjectValue(name, property));
  }

  // The entry of scene scene whose ItemsID is id; fails the test when there is none.
  TLevelItem& Entry(int32_t scene, const std::string& id) {
    TLevelItem* item = nullptr;
    Game.GetItemInScene(scene, id, item, 0);
    if (item == nullptr) throw std::runtime_error("no entry " + id);
    return *item;
  }

  // The sound events queued, in order.
  std::vector<std::string> SoundEvents() const {
    std::vector<std::string> events;
    for (const TSoundEffect& effect : Sound.Effects) events.push_back(effect.Event);
    return events;
  }

  TPoint Pointer{400, 300};
};
