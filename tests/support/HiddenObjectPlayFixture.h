// The screen "t1_ho" of HiddenObjectFixture being played: started as its transition starts it
// (no piece selected), the pointer and the system's cursor where a test puts them, the
// click penalty's thrown place kept, and every effect the play starts known as a one-particle
// template. Header-only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "interface/ZanResourceStrings.h"
#include "support/HiddenObjectFixture.h"
#include "support/HintStarsEffect.h"

class HiddenObjectPlayFixture : public HiddenObjectFixture {
public:
  using HiddenObjectFixture::Layer;

  HiddenObjectPlayFixture() {
    for (const char* effect : {"efMoveItem.xml", "efCrazyMouse_LT.xml", "efCrazyMouse_LB.xml", "efCrazyMouse_RT.xml",
                               "efCrazyMouse_RB.xml", "efS2_9_Loshka.xml"})
      RegisterEffect(effect);
    // The glasses' effects show the picture the game gives them; the new piece's flies on a path.
    for (const char* effect : {"efTakeOnGlasses.xml", "efTakeOffGlasses.xml", "efKonturProzig.xml"})
      RegisterEffect(effect, "%Picture;tSpark.png");
    RegisterHintStars(Effects, "efKonturPoyav.xml", "%Picture;tSpark.png");
    auto* constants = dynamic_cast<TZanResourceStrings*>(Interface.GetObjectByName("RSGameConstants"));
    constants->SetOrAddString("Hint2: Put the glasses on");
    Game.Services.PenaltyCursorPos = &PenaltyPos;
    LoadSets();
    Game.StartMiniGame(HOFile, HO, 0);
    Game.CurrentScene = HO;
    Game.HOSelected = -1;
  }

  void At(plat::Tick tick) {
    Shell.Frame = tick;
    Clock.SetTick(tick);
  }

  // A press of its own, as the shell hands one to play.
  void ClickAt(TPoint point, plat::Tick tick = Start) {
    At(tick);
    Pointer = point;
    Game.PressActed = false;
    Game.MouseDownInMiniGame();
  }

  // The layers of the current scene that a click has found, in table order.
  std::vector<int32_t> Found() const {
    std::vector<int32_t> found;
    for (size_t i = 0; i < Game.Level.HOPictures.size(); ++i) {
      const TMiniGamePict& layer = Game.Level.HOPictures[i];
      if (layer.SceneIndex == Game.CurrentScene && (layer.FlightStart.IsSet() || !layer.Visible))
        found.push_back(static_cast<int32_t>(i));
    }
    return found;
  }

  int32_t Sounds(const std::string& event) const {
    int32_t n = 0;
    for (const std::string& e : SoundEvents()) n += e == event ? 1 : 0;
    return n;
  }

  // Every layer of the scene but the one at index found already, their flights over.
  void FindAllBut(int32_t index) {
    for (size_t i = 0; i < Game.Level.HOPictures.size(); ++i) {
      TMiniGamePict& layer = Game.Level.HOPictures[i];
      if (static_cast<int32_t>(i) == index || layer.SceneIndex != Game.CurrentScene) continue;
      layer.FlightStart = Start + -5000;
      layer.Visible = false;
    }
  }

  // A scene of its own with one 12 x 12 layer of that name at (100, 100) and the zone body.
  int32_t SceneWithLayer(const std::string& id, const char16_t* name, const std::string& zones) {
    const int32_t scene = AddScene(id, zones);
    LayerIn(scene, name);
    return scene;
  }

  // A 12 x 12 layer of that name at (100, 100) in the scene, which becomes the current one;
  // its index.
  int32_t LayerIn(int32_t scene, const char16_t* name) {
    TMiniGamePict layer;
    layer.FileName = layer.FlyPicture = "hoVase.png";
    layer.Left = 100, layer.Top = 100;
    layer.PictureWidth = layer.PictureHeight = layer.FlyWidth = layer.FlyHeight = 12;
    layer.Visible = layer.Findable = true;
    layer.OriginalName = name;
    layer.SceneIndex = scene;
    Game.Level.HOPictures.push_back(layer);
    Game.CurrentScene = scene;
    return static_cast<int32_t>(Game.Level.HOPictures.size() - 1);
  }

  TPoint PenaltyPos;
};

