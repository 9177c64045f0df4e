// A frame of a scripted scene and the task list, drawn on the real surface engine, effects,
// widgets and the test font, compared with golden images byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/MainGame.h"
#include "game/story/ZanHistory.h"
#include "interface/ZanForm.h"
#include "support/FrameGolden.h"
#include "support/SceneFrameFixture.h"
#include "support/TempDir.h"

namespace {

class StoryGolden : public SceneFrameFixture, public ::testing::Test {
protected:
  void ExpectGolden(const std::string& name) { ExpectSurfaceGolden(Surfaces, scene_frame::Frame, name, Out); }

  // Moves the widget into the form and shows that form alone.
  void ShowIn(const std::string& form, const std::string& widget) {
    if (Interface.GetObjectByName(form) == nullptr) Interface.AddObject(form, "", "TZanForm");
    Interface.GetObjectByName(widget)->ParentName = form;
    Interface.SetParents();
    for (const auto& obj : Interface.Objects)
      if (auto* f = dynamic_cast<TZanForm*>(obj.get())) f->CollectChildren();
    for (const auto& [prop, value] : std::vector<std::pair<const char*, const char*>>{
             {"Width", "800"}, {"Height", "600"}, {"Visible", "True"}})
      Interface.SetObjectProperty(form, prop, value);
    Interface.HideModalList();
    Interface.ShowModal(form);
  }

  TempDir Out;
};

// A sky under a moon fading out, a boat half way along an eased move, a spark effect of one
// particle and the text box with a line of the script's strings.
TEST_F(StoryGolden, HistoryFrame) {
  Paint("Sky.png", 800, 600, [](int32_t x, int32_t y) {
    return TPixel{uint8_t(20 + y / 8), uint8_t(30 + y / 6), uint8_t(90 + y / 5 + x / 40), 255};
  });
  Blob("Moon.png", 110, 110, {235, 230, 190, 255});
  Paint("Boat.png", 140, 60, [](int32_t x, int32_t y) {
    const bool hull = y >= 35 && x >= (y - 35) && x < 140 - (y - 35);
    const bool sail = x >= 60 && x < 66 + (y * 50) / 35 && y < 35 && x < 120;
    const bool mast = x >= 60 && x < 64;
    if (hull) return TPixel{110, 60, 30, 255};
    if (mast) return TPixel{70, 40, 20, 255};
    if (sail) return TPixel{240, 240, 230, 230};
    return TPixel{0, 0, 0, 0};
  });
  Blob("Spark.png", 30, 30, {255, 220, 90, 255});
  Paint("Box.png", 600, 80, [](int32_t x, int32_t y) {
    const bool edge = x < 3 || y < 3 || x >= 597 || y >= 77;
    return edge ? TPixel{200, 170, 90, 255} : TPixel{30, 25, 20, 200};
  });
  RegisterEffect("efSpark.xml", "Spark.png");
  Effects.AddEffectList("Dialog");
  AddStrings("RSStory", "Night: The boat left the harbour at night.");
  ShowIn("WDialog", "WDialog_LDialog1");
  Interface.SetObjectProperty("WDialog_LDialog1", "Color", "14745599");  // a pale yellow
  Dir.WriteFile("Game/History/Night/Night.txt",
                "TextPlace(Box, 100, 470, 600, 0, Box.png)\n"
                "Show(Sky.png, 0, 0)\n"
                "Show(Moon.png, 600, 60)\n"
                "Alpha(Moon.png, 1.0, 0.0, 1000)\n"
                "Move(Boat.png, 40, 330, 560, 290, 4000, 1)\n"
                "Show(efSpark.xml, 300, 150)\n"
                "Text(RSStory:Night, Box, *, *, *, 120)\n"
                "Wait(5000)\n");
  TZanHistory player;
  player.Attach(Game.Services, Shell);
  player.LoadFromFile(ExeDir + "History\\Night\\Night.txt", false);
  const plat::Tick start = Shell.Frame;
  player.Start(plat::Tick(start));
  player.Tick(plat::Tick(start));
  Shell.Frame = start + 500;
  player.Tick(plat::Tick(Shell.Frame));
  Interface.UpDateObjects(plat::Tick(Shell.Frame));
  Surfaces.FillSurfaceByValue(scene_frame::Frame, 0);
  player.Draw(scene_frame::Frame);
  Interface.Draw();
  ExpectGolden("history_frame.png");
}

// Two quests over the scene's background: a bullet before each, the box grown to the list and
// its last line ending where a one-line list would.
TEST_F(StoryGolden, TaskLabelWithTwoQuests) {
  Paint("TaskBox.png", 240, 60, [](int32_t x, int32_t y) {
    const bool edge = x < 2 || y < 2 || x >= 238 || y >= 58;
    return edge ? TPixel{220, 200, 140, 255} : TPixel{20, 30, 40, 190};
  });
  AddStrings("RSQuests", "Key: Find the cellar key\r\nLamp: Light the old lamp on the tower");
  ShowIn("WGame", "WGame_ELTasks");
  Game.TaskListLabel = Interface.GetObjectIndexByName("WGame_ELTasks");
  for (const auto& [prop, value] : std::vector<std::pair<const char*, const char*>>{
           {"Left", "540"}, {"Width", "240"}, {"Picture", "TaskBox.png"}, {"PictureAutoSize", "True"},
           {"AutoSizeMinWidth", "240"}, {"TextShiftLeft", "12"}, {"TextShiftTop", "10"}, {"TextShiftRight", "12"},
           {"TextShiftBottom", "10"}, {"Alpha", "255"}, {"PictureAlpha", "255"}, {"Visible", "True"},
           {"Color", "15790320"}})
    ASSERT_TRUE(Interface.SetObjectProperty("WGame_ELTasks", prop, value)) << prop;
  std::vector<TLevelItem> quests(2);
  const char* keys[] = {"Key", "Lamp"};
  for (size_t i = 0; i < quests.size(); ++i) {
    quests[i].GroupHead = 1;
    quests[i].Kind = 1;
    quests[i].QuestCaption1 = "RSQuests";
    quests[i].QuestCaption2 = keys[i];
    Game.Player.Items.push_back(&quests[i]);
  }
  ASSERT_TRUE(Game.FillTaskLabel());
  Interface.UpDateObjects(plat::Tick(Shell.Frame + 5000));  // every character shown
  Surfaces.MoveBits("BackGround", scene_frame::Frame);
  Interface.Draw();
  ExpectGolden("task_label_two_quests.png");
}

}  // namespace
