// Frames of the hidden-object screen "t1_ho" played through the game's own operations and
// composed on the real surface engine as the screen's handler composes them: the goal list with
// a locked goal, a find in flight and one struck out; the completion window over the solved
// screen. Compared with golden images byte for byte. (The glasses' frame is with their tests.)
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "game/MainGame.h"
#include "graphics/ZanSurfaceEngine.h"
#include "support/FrameGolden.h"
#include "support/HiddenObjectFrame.h"
#include "support/HiddenObjectPlayFixture.h"
#include "support/TempDir.h"

namespace {


class HiddenObjectGolden : public HiddenObjectPlayFixture, public ::testing::Test {
protected:
  HiddenObjectGolden() {
    // The completion window: a plate with the caption and three reward places.
    Picture("HOCompletePlate.png", 400, 240, 70, 50, 40);
    Picture("reward.png", 40, 60, 230, 200, 120);
    Interface.AddObject("WHOComplete", "", "TZanForm");
    Place("WHOComplete", 200, 150, 400, 240);
    Interface.SetObjectProperty("WHOComplete", "Picture", "HOCompletePlate.png");
    Interface.AddObject("WHOComplete_LItemsFound", "WHOComplete", "TZanLabel");
    Place("WHOComplete_LItemsFound", 20, 30, 360, 20);
    // The caption in white in the goal font, which the label looks up as it is named.
    Interface.FontEngine = &Fonts;
    for (const auto& [property, value] : {std::pair<const char*, const char*>{"FontName", "ZanArial14"},
                                          {"Alignment", "taCenter"}, {"Color", "16777215"}, {"Alpha", "255"},
                                          {"Visible", "True"}})
      Interface.SetObjectProperty("WHOComplete_LItemsFound", property, value);
    for (int32_t n = 1; n <= 3; ++n) {
      const std::string label = "WHOComplete_LItem" + std::to_string(n);
      Interface.AddObject(label, "WHOComplete", "TZanLabel");
      Place(label, 40 + 110 * (n - 1), 100, 90, 90);
      Interface.SetObjectProperty(label, "Visible", "True");
    }
    hidden_object_frame::ReadyToDraw(*this);
  }

  void Picture(const std::string& name, int32_t width, int32_t height, uint8_t r, uint8_t g, uint8_t b) {
    Surfaces.CreateSurface(name, width, height, "", 0, true, 255);
    TZanSurface& s = *Surfaces.FindSurface(name);
    for (size_t i = 0; i < s.Pixels.size(); i += 3) s.Pixels[i] = r, s.Pixels[i + 1] = g, s.Pixels[i + 2] = b;
  }

  void Compose(plat::Tick now) {
    At(now);
    hidden_object_frame::Compose(*this);
  }

  void ExpectGolden(const std::string& name) { ExpectSurfaceGolden(Surfaces, scene_frame::Frame, name, Out); }

  // The middle of a layer of the screen.
  TPoint Middle(int32_t layer) {
    const TMiniGamePict& l = Layer(layer);
    return {l.Left + l.PictureWidth / 2, l.Top + l.PictureHeight / 2};
  }

  TempDir Out;
};

}  // namespace

// The vase found long ago and struck out at its faded strength, the lamp found 900 ms ago on
// its way to its goal, the key's goal locked with its sign.
TEST_F(HiddenObjectGolden, GoalsWithALockedOneAFindInFlightAndOneStruckOut) {
  ASSERT_FALSE(Layer(Key).Findable);
  ClickAt(Middle(VaseLayer), T);
  ClickAt(Middle(Lamp), T + 4000);
  Compose(T + 4900);
  EXPECT_TRUE(Layer(Lamp).Flying);
  ExpectGolden("ho_goals_flight_locked.png");
}

// Everything found: the completion window with its caption and the screen's one reward over the
// solved screen, every goal struck out.
TEST_F(HiddenObjectGolden, TheCompletionWindowOverTheSolvedScreen) {
  TScene& scene = Game.Scenes[static_cast<size_t>(HO)];
  scene.AfterHOCaption = u"All found";
  TLevelItem reward;
  reward.ItemsID = "Item_Reward";
  reward.PictureOnPanel = "reward.png";
  reward.PictureSize = {40, 60};
  scene.Items.push_back(reward);
  scene.ShowAfterHOItems.push_back(static_cast<int32_t>(scene.Items.size() - 1));
  Layer(Key).Findable = true;
  for (const int32_t layer : {Lamp, Coin1, Coin2, VaseLayer}) ClickAt(Middle(layer), T + 100 * layer);
  ClickAt({Layer(Key).Left + 2, Layer(Key).Top + 5}, T + 300);  // its opaque half
  // The screen's ticks strike the goals out and open the window once the last find has landed.
  for (plat::Tick now = T + 500; plat::TimeSince(now, T + 5000) <= 0; now += 500) {
    At(now);
    Game.TickMiniGame(now);
  }
  Compose(T + 5000);
  EXPECT_EQ(Interface.GetTopModal()->Name(), "WHOComplete");
  ExpectGolden("ho_complete_window.png");
}
