// The debug-mode games for tests: CaptionFixture with the windows "WGame" and "WNotebook",
// the flight's goal and hint texts, the notebook's list labels, an 800 x 600 frame and
// backdrop, the development data folder for FlyStages.xml and Notebook.xml, and the frame time
// kept equal to the fake clock. Header-only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/Geometry.h"
#include "graphics/ZanInterfaceMethods.h"
#include "graphics/ZanSurfaceEngine.h"
#include "interface/ZanForm.h"
#include "support/CaptionFixture.h"

class DebugGamesFixture : public CaptionFixture {
public:
  struct TSkyObject {
    std::string Name;
    int32_t X = 0;
    int32_t Y = 0;
    int32_t Z = 0;
  };
  struct TStage {
    TPoint Goal;
    std::vector<TSkyObject> Objects;
  };

  DebugGamesFixture() {
    for (const char* form : {"WGame", "WNotebook"}) Interface.AddObject(form, "", "TZanForm");
    for (const char* widget : {"WGame_TFFly", "WGame_TFFly_FGoal", "WGame_TFFly_RLGoal", "WGame_TFTools",
                               "WGame_TFFlashlight", "WNotebook_LNotesCount", "WNotebook_LVictor", "WNotebook_LMasha"})
      Interface.AddObject(widget, "", "TZanLabel");
    for (int32_t i = 1; i <= 25; ++i) AddText("WResources_Hint2_" + std::to_string(i), "Goal " + std::to_string(i));
    AddText("WResources_Hint1", "Off course");
    for (int32_t i = 1; i <= 6; ++i) AddText("WResources_Hint1_" + std::to_string(i), "Hint " + std::to_string(i));
    for (int32_t i = 0; i <= 16; ++i) {
      const std::string label = "WNotebook_ELNote" + (i == 0 ? std::string() : std::to_string(i));
      Interface.AddObject(label, "", "TZanEffectLabel");
      Interface.SetObjectProperty(label, "Height", "100");
      Interface.SetObjectProperty(label, "FontName", "TimesNewRoman");
      Interface.SetObjectProperty(label, "PictureAutoSize", "True");
    }
    for (const char* surface : {"MemorySurface", "BackGround"}) {
      Surfaces.CreateSurface(surface, 800, 600, "", 0, true, 255);
      Surfaces.FillSurfaceByValue(surface, 0);
    }
    Fonts.Graphic = Surfaces.GraphicInterface;  // the flight time and the kilometres are drawn
    TestFont::PaintPicture(Surfaces);
    plat::ForceDirectories(Dir / "GameFolder/Data/XMLS");
    StartTick = Clock.TickMs();
  }

  // A file of the development data folder.
  void WriteXml(const std::string& name, const std::string& text) const {
    Dir.WriteFile("GameFolder/Data/XMLS/" + name, text);
  }

  // FlyStages.xml: tag names are not read, only positions.
  void WriteStages(const std::vector<TStage>& stages) const {
    std::string text = "<Fly><Stages><List>";
    for (const TStage& stage : stages) {
      text += "<Stage CompletePos=\"" + Pair(stage.Goal.X, stage.Goal.Y) + "\"><Objects>";
      for (const TSkyObject& o : stage.Objects)
        text += "<O Name=\"" + o.Name + "\" Pos=\"" + Pair(o.X, o.Y) + "\" Z=\"" + std::to_string(o.Z) + "\"/>";
      text += "</Objects></Stage>";
    }
    WriteXml("FlyStages.xml", text + "</List></Stages></Fly>");
  }

  // The frame and the clock at the start tick + ms.
  void At(uint32_t ms) {
    Clock.SetTick(StartTick + ms);
    Shell.Frame = Clock.GetTick();
  }

  // A picture made in code: one colour, opaque, replacing one of that name.
  void Solid(const std::string& name, int32_t width, int32_t height, uint8_t grey) {
    Surfaces.DeleteSurface(name);
    Surfaces.CreateSurface(name, width, height, "", 0, true, 255);
    Surfaces.FillSurfaceByValue(name, grey);
  }

  // The red byte of a surface's pixel.
  uint8_t Red(const std::string& surface, int32_t x, int32_t y) const {
    const TZanSurface* s = Surfaces.FindSurface(surface);
    return s->Pixels[(static_cast<size_t>(y) * s->Width + x) * 3];
  }

  // The name of the window on top, "" for none.
  std::string TopWindow() const {
    const TZanForm* top = Interface.GetTopModal();
    return top != nullptr ? top->Name() : std::string();
  }

  static std::string Pair(int32_t x, int32_t y) { return std::to_string(x) + "," + std::to_string(y); }

  uint32_t StartTick = 0;

private:
  void AddText(const std::string& name, const std::string& caption) {
    Interface.AddObject(name, "", "TZanLabel");
    Interface.SetObjectProperty(name, "Caption", caption);
  }
};
