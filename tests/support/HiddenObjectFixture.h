// A hidden-object episode for tests: on top of SceneEntryFixture, the scene "t1" with an "HO"
// transition to "t1_ho" (a zone there locks the key with ChangeVisibleHO) and an "HOPie"
// transition to "t1_pie", the count screen "s2_9", and their picture sets packed: five layers
// (a lamp with a larger fly picture, two coins of group 1 named "coin;two coins", a key hit on
// its alpha, a vase) with two 48 x 48 silhouette discs, and two piece sets on panels of
// 100 x 50 and 130 x 50. The words table translates the vase into Russian and the lamp into
// nothing. "WGame" holds both panels' labels L1 to L13, the glasses frames and the inventory's
// list widgets; the goal font "ZanArial14" is the fixed-width test font. The frame tick starts at
// 10,000,000. Header-only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/MemoryStream.h"
#include "graphics/ZanFontEngine.h"
#include "interface/ZanResourceStrings.h"
#include "support/LayerFileWriter.h"
#include "support/SceneEntryFixture.h"
#include "support/TestFont.h"

class HiddenObjectFixture : public SceneEntryFixture {
public:
  static constexpr plat::Tick Start{10000000};
  static constexpr const char* HOFile = "t1_ho_HO.xml";
  static constexpr const char* PieFile = "t1_pie.xml";
  static constexpr const char* Vase = "\xD0\xB2\xD0\xB0\xD0\xB7\xD0\xB0";  // "ваза" in UTF-8

  // Goal label n: a grid of four columns 130 wide from x = 150, rows 20 apart from y = 12.
  static constexpr int32_t GoalLeft(int32_t n) { return 150 + (n - 1) % 4 * 130; }
  static constexpr int32_t GoalTop(int32_t n) { return 12 + (n - 1) / 4 * 20; }
  static constexpr int32_t GoalWidth = 120;
  static constexpr int32_t GoalHeight = 16;

  HiddenObjectFixture() {
    Clock.SetTick(Start);
    Shell.Frame = Start;
    std::vector<PackedEntry> packed = Pictures();
    PlaceLayerFile(LayerFileFor(Layers(), Discs()), HOFile, LayerFilePlace::Packed, "", packed);
    PlaceLayerFile(PieceFile(), PieFile, LayerFilePlace::Packed, "", packed);
    Repack(packed);
    for (const char* effect : {"efKontur.xml", "efKontur0.xml", "efBritva.xml"}) RegisterEffect(effect);

    for (const char* panel : {"WGame_TFTools_TFHOItems_L", "WGame_TFTools_TFHO2_L"}) {
      for (int32_t n = 1; n <= 13; ++n) {
        const std::string name = panel + std::to_string(n);
        Interface.AddObject(name, "", "TZanLabel");
        Place(name, GoalLeft(n), GoalTop(n), GoalWidth, GoalHeight);
      }
    }
    for (const char* widget : {"WGame_TFGlasses", "WGame_TFTools_TFItems_LItems", "WGame_TFTools_TFItems_BUp",
                               "WGame_TFTools_TFItems_BDown"})
      Interface.AddObject(widget, "", "TZanLabel");
    Place("WGame_TFGlassesSmall", 700, 480, 60, 40);
    auto strings = std::make_unique<TZanResourceStrings>();
    strings->SetOrAddString("s2_9_FindAllW: Find them all");
    Interface.AddObject(std::move(strings));
    Interface.Objects.back()->SetEngine(&Interface);
    Interface.Objects.back()->SetName("RSGameConstants");

    TestFont::AddTo(Fonts, "ZanArial14");
    Game.Services.FontEngine = &Fonts;

    Game.WordsDisk = std::make_unique<TZanParser>();
    Game.WordsDisk->AddTag("Localisation", "");
    Game.WordsPacked = Parse(std::string("<Localisation><Words Name=\"t1_ho_HO\"><Hidden>") +
                             "<W Origin=\"vase\" Translation=\"" + Vase + "\"/><W Origin=\"lamp\" Translation=\"\"/>" +
                             "</Hidden></Words></Localisation>");

    T1 = AddScene("t1", "<Perehods>"
                        "<Perehod ItemsID=\"t1-t1_ho\" ZonesID=\"t1_ho_HO.xml\" SceneID=\"t1_ho\" StartMiniGame=\"HO\" "
                        "Poligon1=\"" + Square(100, 100, 100) + "\"/>"
                        "<Perehod ItemsID=\"t1-t1_pie\" ZonesID=\"t1_pie.xml\" SceneID=\"t1_pie\" "
                        "StartMiniGame=\"HOPie\" Poligon1=\"" + Square(300, 100, 100) + "\"/></Perehods>");
    HO = AddScene("t1_ho", "<Zones><Zone ItemsID=\"Zone_t1_ho_Box\" ZonesID=\"Zone_t1_ho_Box\" Poligon1=\"" +
                               Square(600, 300, 50) + "\"><Scripts><Action Action=\"ChangeVisibleHO\" ItemID=\"key\"/>"
                               "</Scripts></Zone></Zones>");
    Pie = AddScene("t1_pie", "");
    Count = AddScene("s2_9", "");
  }

  // The layers of t1_ho in table order.
  enum : int32_t { Lamp, Coin1, Coin2, Key, VaseLayer };

  static std::vector<LayerChild> Layers() {
    return {{{{"FileName", "hoLamp.png"}, {"Left", "40"}, {"Top", "60"}, {"FlyPicture", "hoLampFly.png"}, {"Name", "lamp"}}},
            {{{"FileName", "hoCoin1.png"}, {"Left", "200"}, {"Top", "210"}, {"Group", "1"}, {"Name", "coin;two coins"}}},
            {{{"FileName", "hoCoin2.png"}, {"Left", "260"}, {"Top", "220"}, {"Group", "1"}, {"Name", "coin;two coins"}}},
            {{{"FileName", "hoKey.png"}, {"Left", "400"}, {"Top", "300"}, {"ClickOnAlpha", "true"}, {"Name", "key"}}},
            {{{"FileName", "hoVase.png"}, {"Left", "500"}, {"Top", "100"}, {"Alpha", "200"}, {"Name", "vase"}},
             "Layer",
             "<Effects/><Text>ignored</Text>"}};
  }

  static std::vector<LayerChild> Discs() {
    return {{{{"FileName", "hoDisc1.png"}, {"Left", "100"}, {"Top", "380"}}},
            {{{"FileName", "hoDisc2.png"}, {"Left", "420"}, {"Top", "60"}}}};
  }

  static LayerFile LayerFileFor(std::vector<LayerChild> layers, std::vector<LayerChild> discs) {
    LayerFile file;
    file.Sets.push_back(NamedLayerSet("Hidden", std::move(layers)));
    file.Sets.push_back(NamedLayerSet("Frames", std::move(discs)));
    return file;
  }

  // Two sets: a 100 x 50 panel at PosPanel (5, 7) with two pieces, a 130 x 50 one with one.
  static LayerFile PieceFile() {
    LayerFile file;
    file.Sets.push_back(NamedLayerSet(
        "one",
        {{{{"FileName", "pieA.png"}, {"PicturePanel", "pieAPanel.png"}, {"Pos", "100,120"}, {"PosPanel", "15,17"}}},
         {{{"FileName", "pieB.png"}, {"PicturePanel", "pieBPanel.png"}, {"Pos", "300,320"}, {"PosPanel", "45,27"},
           {"ClickOnAlpha", "1"}}}},
        {{"PicturePanel", "pie1Panel.png"}, {"PosPanel", "5,7"}}));
    file.Sets.push_back(NamedLayerSet("two", {{{{"FileName", "pieC.png"}, {"PicturePanel", "pieCPanel.png"}}}},
                                      {{"PicturePanel", "pie2Panel.png"}}));
    return file;
  }

  // A disc of that diameter: opaque inside, transparent outside.
  static std::string DiscPng(int32_t size) {
    std::vector<uint8_t> rgb(static_cast<size_t>(size * size) * 3, 150);
    std::vector<uint8_t> alpha(static_cast<size_t>(size * size));
    const double r = size / 2.0;
    for (int32_t y = 0; y < size; ++y)
      for (int32_t x = 0; x < size; ++x)
        alpha[static_cast<size_t>(y * size + x)] = (x + 0.5 - r) * (x + 0.5 - r) + (y + 0.5 - r) * (y + 0.5 - r) < r * r ? 255 : 0;
    return WriteRgbPng(size, size, rgb, alpha);
  }

  static std::vector<PackedEntry> Pictures() {
    return {{"hoLamp.png", SolidPng(20, 10, 200, 200, 0)},    {"hoLampFly.png", SolidPng(30, 24, 220, 220, 0)},
            {"hoCoin1.png", SolidPng(8, 8, 250, 180, 0)},     {"hoCoin2.png", SolidPng(8, 8, 250, 180, 0)},
            {"hoKey.png", HalfOpaquePng(10, 10)},             {"hoVase.png", SolidPng(12, 12, 20, 90, 200)},
            {"hoDisc1.png", DiscPng(48)},                     {"hoDisc2.png", DiscPng(48)},
            {"pie1Panel.png", SolidPng(100, 50, 60, 40, 20)}, {"pie2Panel.png", SolidPng(130, 50, 60, 40, 20)},
            {"pieA.png", SolidPng(10, 10, 200, 0, 0)},        {"pieAPanel.png", SolidPng(6, 6, 0, 200, 0)},
            {"pieB.png", HalfOpaquePng(12, 8)},               {"pieBPanel.png", SolidPng(4, 4, 0, 0, 200)},
            {"pieC.png", SolidPng(9, 9, 200, 200, 200)},      {"pieCPanel.png", SolidPng(5, 5, 250, 250, 250)},
            {"HOQuestItemIcon.png", SolidPng(10, 10, 255, 0, 0)},
            {"Line_crossout.png", SolidPng(120, 6, 0, 0, 0)}};
  }

  static std::unique_ptr<TZanParser> Parse(const std::string& text) {
    auto parser = std::make_unique<TZanParser>();
    TMemoryStream stream(text);
    parser->LoadFromStream(stream);
    return parser;
  }

  void Place(const std::string& widget, int32_t left, int32_t top, int32_t width, int32_t height) {
    Interface.SetObjectProperty(widget, "Left", std::to_string(left));
    Interface.SetObjectProperty(widget, "Top", std::to_string(top));
    Interface.SetObjectProperty(widget, "Width", std::to_string(width));
    Interface.SetObjectProperty(widget, "Height", std::to_string(height));
  }

  // The sets of t1_ho and t1_pie, as the episode loader reads them.
  void LoadSets() {
    Game.LoadMiniGamePictFromFile(HOFile, "", true, HO);
    Game.LoadMiniGamePictPieFromFile(PieFile, true, Pie);
  }

  TMiniGamePict& Layer(int32_t index) { return Game.Level.HOPictures.at(static_cast<size_t>(index)); }

  TZanFontEngine Fonts;
  int32_t T1 = -1;
  int32_t HO = -1;
  int32_t Pie = -1;
  int32_t Count = -1;
};

// The fixture's first tick, short, as the tests' times are written from it.
inline constexpr plat::Tick T = HiddenObjectFixture::Start;
