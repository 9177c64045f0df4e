// A whole scene screen to compose: a painted 800 x 600 background, a scene of entries with alpha
// edges and three transitions, sparkles in "Game1_", the inventory panel open with items and
// brackets, and the caption widgets drawn through the surface engine inside the form "WGame"
// on the modal stack. Golden frames and the frame benchmark build on it. Header-only.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <string>
#include <vector>

#include "core/Numbers.h"
#include "core/Random.h"
#include "graphics/ZanInterfaceMethods.h"
#include "interface/ZanForm.h"
#include "interface/ZanInterfaceObject.h"
#include "support/CaptionFixture.h"
#include "support/SceneFrame.h"
#include "support/TestFont.h"

class SceneFrameFixture : public CaptionFixture {
public:
  static constexpr int32_t PanelLeft = 125;
  static constexpr int32_t PanelTop = 500;

  SceneFrameFixture() {
    Surfaces.GraphicInterface->DefaultTarget = scene_frame::Frame;
    Interface.Graphic = Surfaces.GraphicInterface;
    Fonts.Graphic = Surfaces.GraphicInterface;
    TestFont::PaintPicture(Surfaces);
    Surfaces.CreateRotationBuffer(1600, 1200);
    for (const char* name : {"MemorySurface", "MemorySurfaceTemp"}) Surfaces.CreateSurface(name, 800, 600, "", 0, false, 0);
    Paint("BackGround", 800, 600, [](int32_t x, int32_t y) {
      return TPixel{uint8_t(40 + y / 6), uint8_t(50 + x / 10), uint8_t((x / 50 + y / 50) % 2 ? 90 : 70), 255};
    });
    Game.Services.MousePos = &Pointer;
    Game.CurrentScene = -1;
    Game.PanelHoverSlot = -1;
    Game.TransitionFadeEnd = {};
    MakeWidgets();
  }

  struct TPixel {
    uint8_t R = 0, G = 0, B = 0, A = 255;
  };

  template <typename TPaint>
  void Paint(const std::string& name, int32_t width, int32_t height, TPaint paint) {
    if (Surfaces.GetSurfaceIndexByName(name) >= 0) Surfaces.DeleteSurface(name);
    Surfaces.CreateSurface(name, width, height, "", 0, true, 255);
    TZanSurface& s = *Surfaces.FindSurface(name);
    for (int32_t y = 0; y < height; ++y) {
      for (int32_t x = 0; x < width; ++x) {
        const TPixel c = paint(x, y);
        const size_t at = static_cast<size_t>(y * width + x) * 3;
        s.Pixels[at] = c.R, s.Pixels[at + 1] = c.G, s.Pixels[at + 2] = c.B;
        s.Alpha[at] = s.Alpha[at + 1] = s.Alpha[at + 2] = c.A;
      }
    }
  }

  // A rounded blob of one colour whose edge fades out over its outer 6 pixels.
  void Blob(const std::string& name, int32_t width, int32_t height, TPixel colour) {
    Paint(name, width, height, [&](int32_t x, int32_t y) {
      const double dx = (x + 0.5 - width / 2.0) / (width / 2.0);
      const double dy = (y + 0.5 - height / 2.0) / (height / 2.0);
      const double edge = (1.0 - std::sqrt(dx * dx + dy * dy)) * std::min(width, height) / 2.0;
      TPixel c = colour;
      c.R = uint8_t(std::min(255, c.R + y / 3));
      c.A = uint8_t(std::clamp(edge / 6.0, 0.0, 1.0) * 255);
      return c;
    });
  }

  // The scene "f1": entries of sizes 64..200 with alpha edges, spread over the screen, each
  // outlined by its picture's square and hit through its alpha; then three transitions.
  void BuildScene(int32_t entries) {
    TRandSeedScope seed(7);
    TScene scene;
    scene.ID = "f1";
    for (int32_t i = 0; i < entries; ++i) {
      const std::string picture = "entry" + IntToStr(i) + ".png";
      const int32_t w = 64 + Random(137), h = 64 + Random(137);
      Blob(picture, w, h, {uint8_t(60 + Random(150)), uint8_t(60 + Random(150)), uint8_t(60 + Random(150)), 255});
      TLevelItem e;
      e.Kind = static_cast<uint8_t>(i % 3);
      e.ItemsID = (e.Kind == 1 ? "Item_F" : "Pict_F") + IntToStr(i);
      e.ZonesID = "Zone_F" + IntToStr(i);
      e.Picture = picture;
      e.PicturePos = {Random(800 - w), Random(480 - h)};
      e.PictureSize = {w, h};
      e.Visible = e.Enable = 1;
      e.ClickOnAlpha = 1;
      const TPoint p = e.PicturePos;
      e.PictureCorners = {p, {p.X + w, p.Y}, {p.X + w, p.Y + h}, {p.X, p.Y + h}};
      if (e.Kind == 2) e.Poligon1 = e.PictureCorners;
      scene.Items.push_back(e);
    }
    const char* ways[3][2] = {{"Up", "way0.png"}, {"Left", "way1.png"}, {"Right", "way2.png"}};
    for (int32_t i = 0; i < 3; ++i) {
      Blob(ways[i][1], 90, 60, {200, 200, 120, 255});
      TLevelItem t;
      t.Kind = 3;
      t.ItemsID = "Way" + IntToStr(i);
      t.EffType = ways[i][0];
      t.Picture = ways[i][1];
      t.PicturePos = {100 + 250 * i, 400};
      t.Visible = t.Enable = 1;
      t.Poligon1 = {{t.PicturePos.X, 400}, {t.PicturePos.X + 90, 400}, {t.PicturePos.X + 90, 460}, {t.PicturePos.X, 460}};
      scene.Items.push_back(t);
    }
    Game.Scenes.push_back(std::move(scene));
    Game.CurrentScene = static_cast<int32_t>(Game.Scenes.size() - 1);
    for (const char* list : {"Game0_f1", "Game1_f1", "Game2_f1", "Perehod"}) Effects.AddEffectList(list);
  }

  // The well "s1_5": 20 boards (pictures) stacked across its shaft, the first still enabled one
  // on top, the way down shut, the lantern in hand and the lantern view's pictures: the
  // background "s1_5.jpg", its lit twin, normal map, light and 252 x 252 light mask.
  void BuildWell(int32_t removedBoards) {
    TScene scene;
    scene.ID = "s1_5";
    for (int32_t i = 0; i < 20; ++i) {
      const std::string picture = "board" + IntToStr(i % 4) + ".png";
      if (i < 4) Paint(picture, 300, 24, [i](int32_t x, int32_t y) {
        return TPixel{uint8_t(120 + 20 * i + x / 20), uint8_t(80 + y * 3), 40, uint8_t(x < 4 || x > 295 ? 120 : 255)};
      });
      TLevelItem e;
      e.Kind = i < removedBoards ? 4 : 0;
      e.ItemsID = "Pict_S1_5_Board" + IntToStr(i);
      e.Picture = picture;
      e.PicturePos = {250, 260};
      e.Visible = 1;
      e.Enable = i >= removedBoards ? 1 : 0;
      scene.Items.push_back(e);
    }
    TLevelItem way;
    way.Kind = 3;
    way.ItemsID = "s1_5-s1_6";
    scene.Items.push_back(way);
    Game.Scenes.push_back(std::move(scene));
    Game.CurrentScene = static_cast<int32_t>(Game.Scenes.size() - 1);
    for (const char* rope : {"kolodec_rope_d.png", "kolodec_rope_u.png"})
      Paint(rope, 12, 300, [](int32_t x, int32_t y) { return TPixel{150, uint8_t(110 + (y % 8) * 5), 60, uint8_t(x < 2 || x > 9 ? 0 : 255)}; });
    Paint("s1_5.jpg", 800, 600, [](int32_t x, int32_t y) { return TPixel{uint8_t(30 + x / 20), uint8_t(25 + y / 24), 30, 255}; });
    Paint("s1_5_l.jpg", 800, 600, [](int32_t x, int32_t y) { return TPixel{uint8_t(120 + x / 8), uint8_t(110 + y / 6), 80, 255}; });
    Paint("B_s1_5.jpg", 800, 600, [](int32_t, int32_t) { return TPixel{}; });
    Paint("N_s1_5.jpg", 800, 600, [](int32_t x, int32_t y) {  // a height map of gentle bumps
      const uint8_t h = uint8_t(128 + 60 * std::sin(x / 25.0) * std::sin(y / 25.0));
      return TPixel{h, h, h, 255};
    });
    Surfaces.ConvertSurfaceToNormalMap("N_s1_5.jpg");
    const auto disc = [](int32_t size, int32_t x, int32_t y) {
      const double d = std::hypot(x + 0.5 - size / 2.0, y + 0.5 - size / 2.0) / (size / 2.0);
      return uint8_t(std::clamp(1.0 - d, 0.0, 1.0) * 255);
    };
    Paint("L_s1_5.jpg", 252, 252, [&](int32_t x, int32_t y) { const uint8_t v = disc(252, x, y); return TPixel{v, v, v, 255}; });
    Paint("L2_s1_5.jpg", 252, 252, [&](int32_t x, int32_t y) { return TPixel{255, 255, 255, disc(252, x, y)}; });
    Paint("Boards", 800, 600, [](int32_t, int32_t) { return TPixel{0, 0, 0, 0}; });
    Game.FlashlightBackground = "s1_5.jpg";
    Lantern.ItemsID = "Item_S1_FonarQuest";
    Lantern.Visible = 1;
    Game.ItemInHand = &Lantern;
  }

  // count sparkles of one particle each in "Game1_f1".
  void AddSparkles(int32_t count, plat::Tick now) {
    Blob("tSpark.png", 4, 4, {255, 255, 200, 255});
    RegisterEffect("efSparkle.xml");
    for (int32_t i = 0; i < count; ++i)
      Effects.AddEffectToList("Sparkle" + IntToStr(i), "Game1_f1", "efSparkle.xml", now, 40 + 37 * i, 60 + 13 * i);
  }

  // The panel open at (PanelLeft, PanelTop) with count items in the visible slots, brackets over
  // slots 2..4; the arrows are the panel form's widgets.
  void OpenPanel(int32_t count, plat::Tick shownAt) {
    Paint("InventoryPanel.png", 550, 100, [](int32_t x, int32_t y) {
      const bool rim = x < 4 || y < 4 || x >= 546 || y >= 96;
      return TPixel{uint8_t(rim ? 180 : 70), uint8_t(rim ? 150 : 50), uint8_t(rim ? 90 : 40), uint8_t(rim ? 255 : 230)};
    });
    for (const char* bracket : {"InventoryGroupLeft.png", "InventoryGroupCenter.png", "InventoryGroupRight.png"})
      Paint(bracket, 60, 70, [](int32_t x, int32_t y) {
        return TPixel{230, 210, 120, uint8_t(x < 3 || y < 3 || x >= 57 || y >= 67 ? 255 : 0)};
      });
    Game.SlotGroupFrames = {"", "InventoryGroupLeft.png", "InventoryGroupCenter.png", "InventoryGroupRight.png", "", "",
                            "", ""};
    Interface.SetObjectProperty("WGame_TFTools_TFItems", "Left", IntToStr(PanelLeft));
    Interface.SetObjectProperty("WGame_TFTools_TFItems", "Top", IntToStr(PanelTop));
    for (int32_t i = 0; i < count; ++i) {
      const std::string picture = "panel" + IntToStr(i) + ".png";
      Blob(picture, 50, 50, {uint8_t(90 + 20 * i), 120, uint8_t(220 - 20 * i), 255});
      TLevelItem e;
      e.Kind = 1;
      e.ItemsID = "Item_P" + IntToStr(i);
      e.PictureOnPanel = picture;
      e.PicturePos = {PanelLeft + 64 * (i + 1) + 8, PanelTop + 25};
      e.PanelPictureSize = {50, 50};
      e.OnPanel = e.Visible = e.Enable = 1;
      e.Slot = i;
      e.PanelShowAt = shownAt;
      PanelItems.push_back(e);
    }
    Game.Player.Items.clear();
    for (TLevelItem& e : PanelItems) Game.Player.Items.push_back(&e);
  }

  // A talk bubble and the top caption, both shown at full strength.
  void ShowCaptions(const std::string& bubble, const std::string& top) {
    Paint("TalkBubbleLeft.png", 320, 85, [](int32_t x, int32_t y) {
      return TPixel{240, 235, 220, uint8_t(x < 2 || y < 2 || x >= 318 || y >= 83 ? 255 : 215)};
    });
    Game.ShowCaption(bubble, 250, 330, 5000, 0, 300, false, "");
    Game.ShowCaption(top, 0, 0, 5000, 1, 600, false, "");
    for (const char* label : {"WGame_Dialog1", "WGame_Dialog1Top"}) {
      Interface.SetObjectProperty(label, "Alpha", "255");
      Interface.SetObjectProperty(label, "PictureAlpha", "255");
    }
  }

  std::vector<TLevelItem> PanelItems;
  TLevelItem Lantern;

private:
  void MakeWidgets() {
    Interface.AddObject("WGame", "", "TZanForm");
    Interface.SetObjectProperty("WGame", "Width", "800");
    Interface.SetObjectProperty("WGame", "Height", "600");
    Paint("ArrowLeft.png", 24, 40, [](int32_t x, int32_t) { return TPixel{250, 240, 200, uint8_t(x * 10)}; });
    Interface.AddObject("WGame_TFTools_TFItems_BLeftArrow", "WGame_TFTools_TFItems", "TZanLabel");
    for (const auto& [prop, value] : std::vector<std::pair<const char*, const char*>>{
             {"Picture", "ArrowLeft.png"}, {"AutoSize", "asPicture"}, {"Left", "8"}, {"Top", "30"}, {"Visible", "True"}})
      Interface.SetObjectProperty("WGame_TFTools_TFItems_BLeftArrow", prop, value);
    for (TZanObject* child : {Interface.GetObjectByName("WGame_Dialog1"), Interface.GetObjectByName("WGame_Dialog1Top"),
                              Interface.GetObjectByName("WGame_TFTools_TFItems")})
      child->ParentName = "WGame";
    Interface.SetObjectProperty("WGame_TFTools_TFItems", "Width", "550");
    Interface.SetObjectProperty("WGame_TFTools_TFItems", "Height", "100");
    Interface.SetParents();
    for (const auto& obj : Interface.Objects)
      if (auto* form = dynamic_cast<TZanForm*>(obj.get())) form->CollectChildren();
    Interface.SetObjectProperty("WGame", "Visible", "True");
    Interface.ShowModal("WGame");
    Interface.UpDateObjects(plat::Tick(Shell.Frame));
  }
};
