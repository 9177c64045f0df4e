// One frame of the form manager: a modal stack of three forms (800 x 600, 500 x 400, 300 x 200)
// holding 60 picture widgets, 30 labels (two justified paragraphs, slanted and shadowed
// captions), 6 check boxes and radio buttons and 2 progress bars, ticked and drawn into
// "MemorySurface" on the real surface engine, and through a drawing interface that draws nothing
// (the toolkit's own cost); the options window also holds the high-score grid with its slider
// and a tree; a message form holds a 12-line rich label, an effect label typing 200 characters,
// a hint, 4 sprites and 2 particle effects; the options window also holds a focused edit with
// its caret and a grid plus with its slider plus. Later widget kinds join the stack in AddWidgets.
// Beside the frame: drawing a grid, filling one, rebuilding a large tree, laying out the stops
// of a very long slider plus, setting a long rich caption and typing into a long memo.
#include <benchmark/benchmark.h>

#include "AllocationCount.h"

#include <memory>
#include <string>

#include "graphics/ZanFontEngine.h"
#include "graphics/ZanInterfaceMethods.h"
#include "graphics/ZanSurfaceEngine.h"
#include "interface/ZanForm.h"
#include "interface/ZanGrid.h"
#include "interface/ZanInterfaceEngine.h"
#include "interface/ZanLabel.h"
#include "interface/ZanMemo.h"
#include "interface/ZanTree.h"
#include "core/MemoryStream.h"
#include "effects/ZanEffectLists.h"
#include "effects/ZanFXParticles.h"
#include "interface/ZanRichLabel.h"
#include "interface/ZanSliderPlus.h"
#include "support/NullGraphic.h"
#include "support/TestFont.h"

namespace {

constexpr int32_t WidgetsPerForm = 20;

void MakePicture(TZanSurfaceEngine& surfaces, const std::string& name, int32_t width, int32_t height) {
  surfaces.CreateSurface(name, width, height, "", 0, true, 255);
  TZanSurface& s = *surfaces.FindSurface(name);
  for (size_t i = 0; i < s.Pixels.size(); ++i) s.Pixels[i] = static_cast<uint8_t>(i * 7);
  // Mostly opaque with a soft edge, as interface pictures are.
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      const bool edge = x < 3 || y < 3 || x >= width - 3 || y >= height - 3;
      const size_t at = static_cast<size_t>(y * width + x) * 3;
      s.Alpha[at] = s.Alpha[at + 1] = s.Alpha[at + 2] = edge ? 96 : 255;
    }
  }
}

TZanInterfaceObject& AddWidget(TZanInterfaceEngine& engine, const std::string& name, const std::string& parent) {
  auto created = std::make_unique<TZanInterfaceObject>();
  TZanInterfaceObject& widget = *created;
  engine.AddObject(std::move(created));
  widget.SetEngine(&engine);
  widget.ParentName = parent;
  widget.SetName(name);
  return widget;
}

// Captions of 20 to 60 characters.
constexpr const char* Captions[] = {
    "New game",
    "Options and sound volume",
    "The lantern flickers by the old mill",
    "Collected: 1234567 coins",
    "Find every hidden object before the candle burns down",
    "Continue the story",
};
constexpr const char* Paragraph = "Ink seeps through the marsh at dusk, and every lantern you light keeps it back "
                                  "a little longer.";

void SetAll(TZanInterfaceEngine& engine, const std::string& name,
            std::initializer_list<std::pair<const char*, std::string>> properties) {
  for (const auto& [prop, value] : properties) engine.SetObjectProperty(name, prop, value);
}

// Labels in the form (a justified paragraph first in the first two forms, every third caption
// slanted, every fourth shadowed), then its check boxes, radio buttons and progress bars.
void AddTextWidgets(TZanInterfaceEngine& engine, const std::string& form, int32_t labels, int32_t boxes,
                    int32_t progressBars) {
  for (int32_t i = 0; i < labels; ++i) {
    const std::string name = form + "_L" + std::to_string(i);
    engine.AddObject(name, form, "TZanLabel");
    const bool paragraph = i == 0 && form != "Ask";
    SetAll(engine, name,
           {{"Left", std::to_string(10 + (i % 2) * 240)}, {"Top", std::to_string(120 + (i / 2) * 22)},
            {"Width", paragraph ? "220" : "230"}, {"Height", paragraph ? "80" : "20"}, {"Visible", "True"},
            {"Alignment", paragraph ? "taJustify" : (i % 2 == 0 ? "taLeft" : "taCenter")},
            {"CharShiftAngle", i % 3 == 2 ? "-8" : "0"}, {"Shadow", i % 4 == 3 ? "True" : "False"},
            {"Color", "$E0E0FF"}, {"Caption", paragraph ? Paragraph : Captions[i % std::size(Captions)]}});
  }
  for (int32_t i = 0; i < boxes; ++i) {
    const std::string name = form + "_B" + std::to_string(i);
    engine.AddObject(name, form, i < boxes / 2 ? "TZanCheckBox" : "TZanRadioButton");
    SetAll(engine, name,
           {{"Left", "260"}, {"Top", std::to_string(40 + i * 24)}, {"Width", "200"}, {"Height", "20"},
            {"Visible", "True"}, {"Picture", "Icon"}, {"MouseDownPicture", "Button"}, {"RadioGroup", "1"},
            {"Checked", i % 2 == 0 ? "True" : "False"}, {"Caption", Captions[i % std::size(Captions)]}});
  }
  for (int32_t i = 0; i < progressBars; ++i) {
    const std::string name = form + "_P" + std::to_string(i);
    engine.AddObject(name, form, i == 0 ? "TZanLiteProgress" : "TZanProgressBar");
    SetAll(engine, name,
           {{"Left", "10"}, {"Top", std::to_string(560 - i * 20)}, {"Width", "300"}, {"Height", "12"},
            {"Visible", "True"}, {"Picture", "Button"}, {"BarPicture", "Icon"}, {"Position", "60"}, {"Max", "100"},
            {"StepWidth", "34"}});
  }
}

// Entries of rows of place, name and score (grouped), columns each.
std::string ScoreCells(int32_t rows, int32_t columns) {
  std::string cells;
  for (int32_t r = 0; r < rows; ++r) {
    cells += "Text=\"" + std::to_string(r + 1) + "\";Text=\"Player " + std::to_string(r) + "\";";
    for (int32_t c = 2; c < columns; ++c) cells += "Text=\"" + std::to_string(9876543 - r * 1111 + c) + "\";";
  }
  return cells;
}

std::string ScoreColumns(int32_t columns) {
  std::string list = "Width=\"40\" FontName=\"ZanUnicode\";Width=\"120\" FontName=\"ZanUnicode\";";
  for (int32_t c = 2; c < columns; ++c) {
    list += "Width=\"100\" FontName=\"ZanUnicode\" Delimiter=\"True\" Alignment=\"taRight\";";
  }
  return list;
}

// Items: parents of four children each, every other parent expanded.
std::string TreeItems(int32_t parents) {
  std::string items = "<Items>";
  for (int32_t p = 0; p < parents; ++p) {
    items += "<i t=\"Chapter " + std::to_string(p) + "\" p=\"Icon\" c=\"" + (p % 2 == 0 ? "False" : "True") + "\">";
    for (int32_t c = 0; c < 4; ++c) items += "<i t=\"Scene " + std::to_string(c) + "\"/>";
    items += "</i>";
  }
  return items + "</Items>";
}

// The high-score grid (a header and 12 rows) with its slider, and a tree of 40 items.
void AddListWidgets(TZanInterfaceEngine& engine, const std::string& form) {
  const std::string grid = form + "_Grid";
  engine.AddObject(grid, form, "TZanGrid");
  SetAll(engine, grid,
         {{"Left", "10"}, {"Top", "40"}, {"Width", "240"}, {"Height", "288"}, {"Visible", "True"},
          {"RowsHeight", "20"}, {"BorderWidth", "4"}, {"FixedRow", "True"}, {"FixedFontName", "ZanUnicode"},
          {"CursorPicture", "Button"}, {"Delimiter", "\",\""}, {"AddColumns", ScoreColumns(3)},
          {"AddCells", ScoreCells(13, 3)}});
  const std::string slider = form + "_Slider";
  engine.AddObject(slider, form, "TZanSlider");
  SetAll(engine, slider,
         {{"Left", "252"}, {"Top", "40"}, {"Width", "32"}, {"Height", "288"}, {"Visible", "True"},
          {"Orientation", "trVertical"}, {"BarPicture", "Icon"}, {"MouseOverBarPicture", "Icon"},
          {"UpPicture", "Icon"}, {"DownPicture", "Icon"}, {"Step", "1"}, {"LinkedObjectName", grid}});
  const std::string tree = form + "_Tree";
  engine.AddObject(tree, form, "TZanTree");
  SetAll(engine, tree,
         {{"Left", "300"}, {"Top", "200"}, {"Width", "190"}, {"Height", "190"}, {"Visible", "True"},
          {"ExpandedImage", "Icon"}, {"CollapsedImage", "Icon"}, {"FontName", "ZanUnicode"},
          {"Text", TreeItems(8)}});
  const std::string edit = form + "_Edit";
  engine.AddObject(edit, form, "TZanEdit");
  SetAll(engine, edit,
         {{"Left", "300"}, {"Top", "10"}, {"Width", "190"}, {"Height", "24"}, {"Visible", "True"},
          {"Picture", "Button"}, {"FontName", "ZanUnicode"}, {"Alpha", "255"}, {"Color", "$FFFFFF"},
          {"SelectBackColor", "$40C0FF"}, {"TextShiftLeft", "4"}, {"TextShiftTop", "6"}, {"CursorPicture", "Icon"},
          {"MaxLength", "20"}, {"MaxWidth", "186"}, {"Caption", "Player One"}, {"Focused", "True"}});
  const std::string plusGrid = form + "_GridPlus";
  const std::string plusSlider = form + "_SliderPlus";
  engine.AddObject(plusSlider, form, "TZanSliderPlus");
  SetAll(engine, plusSlider,
         {{"Left", "252"}, {"Top", "330"}, {"Width", "16"}, {"Height", "64"}, {"Visible", "True"},
          {"Picture", "Icon"}, {"Orientation", "trVertical"}, {"BarPicture", "Icon"}, {"UpPicture", "Icon"},
          {"DownPicture", "Icon"}, {"BarMinHeight", "8"}, {"Step", "1"}, {"LinkedObjectName", plusGrid}});
  engine.AddObject(plusGrid, form, "TZanGridPlus");
  SetAll(engine, plusGrid,
         {{"Left", "10"}, {"Top", "330"}, {"Width", "240"}, {"Height", "64"}, {"Visible", "True"},
          {"RowsHeight", "14"}, {"BorderWidth", "4"}, {"FixedRow", "True"}, {"FixedFontName", "ZanUnicode"},
          {"Cursor", "True"}, {"CursorHeight", "12"}, {"CursorAlpha", "160"}, {"Delimiter", "\",\""},
          {"AddColumns", ScoreColumns(3)}, {"AddCells", ScoreCells(13, 3)}});
}

// A grid of picture widgets in each form; the stack's later widget kinds are added here.
void AddWidgets(TZanInterfaceEngine& engine, const std::string& form, int32_t columns) {
  for (int32_t i = 0; i < WidgetsPerForm; ++i) {
    TZanInterfaceObject& widget = AddWidget(engine, form + "_W" + std::to_string(i), form);
    widget.SetAutoSize(TAutoSizeType::asPicture);
    widget.SetPicture(i % 2 == 0 ? "Button" : "Icon");
    widget.SetLeft(10 + (i % columns) * 70);
    widget.SetTop(40 + (i / columns) * 36);
    widget.SetVisible(true);
  }
}

// Thirty sparks circling a point, for the message form's two interface effects.
std::unique_ptr<TZanParticleEffect> SparkEffect(const std::string& name) {
  TMemoryStream stream(R"(<ParticleEffect Name="Sparks" Lifetime="2">
  <Functions><Function Name="FRound" Dim="2" Type="periodic"><XParam>40*sin(3*t)</XParam><YParam>40*cos(3*t)</YParam>
  </Function></Functions>
  <Morphs><Morph Name="MRound" Dim="2"><Functions><Function Name="FRound"/></Functions></Morph></Morphs>
  <Particles><Particle Name="Spark"><Parameter Name="Position" Dim="2" Morph="MRound" ClonedMorph="true"/></Particle>
  </Particles>
  <ParticleSystems><ParticleSystem Name="S" Template="Spark"><InitParticles>30</InitParticles>
    <InitInterval>/30</InitInterval><Resource>Icon</Resource><OutputMode>0</OutputMode></ParticleSystem>
  </ParticleSystems>
</ParticleEffect>)");
  auto effect = std::make_unique<TZanParticleEffect>();
  effect->LoadFromStream(&stream);
  effect->KeyName = name;
  return effect;
}

// A story text of about 1,000 characters with colours, links and a table, as captions of the
// game's messages carry them; lines stands for how many paragraph sentences it repeats.
std::string RichCaption(int32_t sentences) {
  std::string caption = "{Center}{$40FFFF}The Inkmire{/$}{/Center}{Justify}";
  for (int32_t i = 0; i < sentences; ++i) {
    caption += i % 3 == 1 ? "{Link Action ExecMethod Name=\"Map\";}The old map{/Link} shows "
                          : "Ink seeps through the {$6060FF}marsh{/$} at dusk, and ";
    caption += "every lantern you light keeps it back a little longer. ";
  }
  return caption + "{/Justify}{Table}{TLeft 0/}Name{TRight 300/}Score{BR/}{TLeft 0/}Ada{TRight 300/}1234{BR/}"
                   "{TLeft 0/}Boris{TRight 300/}987{/Table}";
}

// The message form: a rich label, an effect label typing 200 characters, a hint, four sprites
// and two particle effects.
void AddMessageWidgets(TZanInterfaceEngine& engine, const std::string& form) {
  const auto add = [&](const std::string& name, const char* className,
                       std::initializer_list<std::pair<const char*, std::string>> properties) {
    engine.AddObject(form + name, form, className);
    SetAll(engine, form + name, {{"Visible", "True"}, {"FontName", "ZanUnicode"}});
    SetAll(engine, form + name, properties);
  };
  add("_Rich", "TZanRichLabel",
      {{"Left", "10"}, {"Top", "10"}, {"Width", "380"}, {"Height", "160"}, {"Color", "$FFFFFF"},
       {"Caption", RichCaption(4)}});
  std::string typed;
  while (typed.size() < 200) typed += "The lantern flickers by the old mill. ";
  add("_Typing", "TZanEffectLabel",
      {{"Left", "10"}, {"Top", "180"}, {"Width", "380"}, {"Height", "80"}, {"Picture", "Button"},
       {"PictureAutoSize", "True"}, {"PictureOutputMode", "omEffect"}, {"PictureOutputTime", "300"},
       {"OutputDelayTime", "10"}, {"CharTransTime", "200"}, {"Caption", typed.substr(0, 200)}});
  add("_Hint", "TZanHint",
      {{"Left", "420"}, {"Top", "20"}, {"Width", "150"}, {"ShowTime", "4000000000"}, {"BackGroundAlpha", "160"},
       {"Caption", "Click the lantern"}});
  for (int32_t i = 0; i < 4; ++i) {
    add("_Sprite" + std::to_string(i), "TZanMoving",
        {{"Left", std::to_string(420 + i * 40)}, {"Top", "100"}, {"Picture", "Icon:2:2:4:0:100:200;Button:1:2:2:0:50:0;"}});
  }
  for (int32_t i = 0; i < 2; ++i) {
    add("_Fx" + std::to_string(i), "TZanInterfaceEffect",
        {{"Left", std::to_string(450 + i * 80)}, {"Top", "200"}, {"ZanEffectName", "Sparks" + std::to_string(i)}});
  }
}

struct InterfaceStack {
  // The whole stack, or its first three forms with their 20 picture widgets each and nothing
  // else (the stack a form manager's frame was first measured on).
  explicit InterfaceStack(bool drawForReal, bool sixtyWidgetsOnly = false) {
    surfaces.GraphicInterface->DefaultTarget = "MemorySurface";
    surfaces.CreateSurface("MemorySurface", 800, 600, "", 0, false, 0);
    MakePicture(surfaces, "Back", 800, 600);
    MakePicture(surfaces, "Window", 500, 400);
    MakePicture(surfaces, "Dialog", 300, 200);
    MakePicture(surfaces, "Button", 64, 32);
    MakePicture(surfaces, "Icon", 32, 32);
    TestFont::PaintPicture(surfaces);
    if (drawForReal) {
      engine.Graphic = surfaces.GraphicInterface;
    } else {
      engine.Graphic = std::make_shared<NullGraphic>();
    }
    fonts.Graphic = engine.Graphic;
    TestFont::AddTo(fonts, "ZanUnicode");
    engine.FontEngine = &fonts;
    const struct {
      const char* name;
      const char* picture;
      int32_t width, height, columns, labels, boxes, progressBars;
    } forms[] = {{"Main", "Back", 800, 600, 10, 12, 0, 2},
                 {"Options", "Window", 500, 400, 7, 12, 6, 0},
                 {"Message", "Window", 600, 300, 0, 0, 0, 0},
                 {"Ask", "Dialog", 300, 200, 4, 6, 0, 0}};
    for (int32_t i = 0; i < 2; ++i) effects.RegisterEffect(SparkEffect("Sparks" + std::to_string(i)), "Sparks" + std::to_string(i));
    for (const auto& f : forms) {
      if (sixtyWidgetsOnly && f.columns == 0) continue;
      engine.AddObject(f.name, "", "TZanForm");
      auto& form = static_cast<TZanForm&>(*engine.GetObjectByName(f.name));
      form.SetWidth(f.width);
      form.SetHeight(f.height);
      form.SetHAlign(THAlignType::haCenter);
      form.SetVAlign(TVAlignType::vaCenter);
      form.SetPicture(f.picture);
      if (f.columns > 0) AddWidgets(engine, f.name, f.columns);
      if (sixtyWidgetsOnly) continue;
      AddTextWidgets(engine, f.name, f.labels, f.boxes, f.progressBars);
      if (std::string(f.name) == "Options") AddListWidgets(engine, f.name);
      if (std::string(f.name) == "Message") AddMessageWidgets(engine, f.name);
    }
    engine.SetParents();
    for (const auto& f : forms) {
      if (sixtyWidgetsOnly && f.columns == 0) continue;
      auto& form = static_cast<TZanForm&>(*engine.GetObjectByName(f.name));
      form.CollectChildren();
      form.BuildTabOrder();
      form.Refresh();
      engine.ShowModal(f.name);
    }
    engine.UpDateObjects(plat::Tick(Tick));
  }

  void Frame() {
    Tick += 16;
    engine.UpDateObjects(plat::Tick(Tick));
    engine.Draw();
  }

  // Layouts so far of every label of the stack: a frame must add none.
  uint64_t Layouts() const {
    uint64_t count = 0;
    for (const auto& obj : engine.Objects) {
      if (const auto* label = dynamic_cast<const TZanLabel*>(obj.get())) count += label->LayoutCount();
    }
    return count;
  }

  // Reports the layouts done and the allocations made per frame as counters.
  void Run(benchmark::State& state) {
    // The first frame makes the text tables; the first 2.5 s also take each particle effect
    // through its first restart, after which it keeps its particles for the next.
    for (uint32_t end = Tick + 2500; Tick < end;) Frame();
    const uint64_t before = Layouts();
    const uint64_t allocationsBefore = AllocationsSoFar();
    for (auto _ : state) Frame();
    ReportAllocationsPerFrame(state, allocationsBefore);
    state.counters["layouts_per_frame"] =
        benchmark::Counter(static_cast<double>(Layouts() - before), benchmark::Counter::kAvgIterations);
  }

  TZanSurfaceEngine surfaces;
  TZanEffectLists effects{surfaces};
  TZanFontEngine fonts;
  TZanInterfaceEngine engine;
  uint32_t Tick = 1000;
};

void BM_InterfaceFrame(benchmark::State& state) {
  InterfaceStack stack(true);
  stack.Run(state);
  benchmark::DoNotOptimize(stack.surfaces.FindSurface("MemorySurface")->Pixels.data());
}
BENCHMARK(BM_InterfaceFrame)->Unit(benchmark::kMicrosecond);

void BM_InterfaceFrameSixtyWidgets(benchmark::State& state) {
  InterfaceStack stack(true, true);
  stack.Run(state);
  state.counters["widgets"] = static_cast<double>(stack.engine.Objects.size() - 3);
  benchmark::DoNotOptimize(stack.surfaces.FindSurface("MemorySurface")->Pixels.data());
}
BENCHMARK(BM_InterfaceFrameSixtyWidgets)->Unit(benchmark::kMicrosecond);

void BM_InterfaceFrameNullGraphic(benchmark::State& state) {
  InterfaceStack stack(false);
  stack.Run(state);
}
BENCHMARK(BM_InterfaceFrameNullGraphic)->Unit(benchmark::kMicrosecond);

// A 12 x 5 grid of grouped numbers drawn into "MemorySurface" on the real surface engine.
void BM_GridDraw(benchmark::State& state) {
  InterfaceStack stack(true);
  TZanInterfaceEngine& engine = stack.engine;
  engine.AddObject("Scores", "", "TZanGrid");
  auto& grid = static_cast<TZanGrid&>(*engine.GetObjectByName("Scores"));
  grid.SetWidth(600);
  grid.SetHeight(248);
  grid.RowsHeight = 20;
  grid.BorderWidth = 4;
  grid.CursorPicture = "Button";
  grid.Delimiter = "\",\"";
  grid.SetAddColumns(ScoreColumns(5));
  grid.SetAddCells(ScoreCells(12, 5));
  grid.SetPosition(3);
  grid.Draw("");  // the first frame makes the text tables
  const uint64_t before = AllocationsSoFar();
  for (auto _ : state) grid.Draw("");
  ReportAllocationsPerFrame(state, before);
  benchmark::DoNotOptimize(stack.surfaces.FindSurface("MemorySurface")->Pixels.data());
}
BENCHMARK(BM_GridDraw)->Unit(benchmark::kMicrosecond);

// One AddCells list of state.range(0) entries into a cleared one-column grid.
void BM_GridAddCells(benchmark::State& state) {
  TZanGrid grid;
  grid.SetAddColumns("Width=\"100\" Delimiter=\"True\";");
  grid.Delimiter = "\",\"";
  const std::string list = ScoreCells(static_cast<int32_t>(state.range(0)) / 2, 2);
  for (auto _ : state) {
    grid.ClearRows();
    grid.SetAddCells(list);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_GridAddCells)->Arg(2500)->Arg(10000)->Complexity()->Unit(benchmark::kMillisecond);

// Rebuild of a tree of 5,000 items (1,000 parents, half expanded), at the top and scrolled to
// the end.
void BM_TreeRebuild(benchmark::State& state) {
  InterfaceStack stack(false);
  TZanInterfaceEngine& engine = stack.engine;
  engine.AddObject("Chapters", "", "TZanTree");
  auto& tree = static_cast<TZanTree&>(*engine.GetObjectByName("Chapters"));
  tree.SetWidth(300);
  tree.SetHeight(480);
  tree.SetExpandedImage("Icon");
  tree.SetFontName("ZanUnicode");
  tree.SetText(TreeItems(1000));
  if (state.range(0) == 1) {
    while (true) {
      const int32_t before = tree.FirstVisible();
      tree.ScrollDown();
      if (tree.FirstVisible() == before) break;
    }
  }
  for (auto _ : state) tree.Rebuild();
  state.counters["first_visible"] = tree.FirstVisible();
}
BENCHMARK(BM_TreeRebuild)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The stops of a slider plus two billion pixels tall over a row each, the most stops it keeps:
// the pixels left below the last stop are spread over the gaps in one pass. Spread a pixel a
// gap at a time, they took over half a second.
void BM_SliderPlusLongTravel(benchmark::State& state) {
  InterfaceStack stack(false);
  TZanInterfaceEngine& engine = stack.engine;
  engine.AddObject("LongSlider", "Ask", "TZanSliderPlus");
  SetAll(engine, "LongSlider",
         {{"Width", "32"}, {"Visible", "True"}, {"Orientation", "trVertical"}, {"BarPicture", "Icon"},
          {"UpPicture", "Icon"}, {"DownPicture", "Icon"}, {"BarMinHeight", "8"}, {"Step", "1"}});
  auto& slider = static_cast<TZanSliderPlus&>(*engine.GetObjectByName("LongSlider"));
  slider.SetHeight(2000000100);
  slider.PlaceButtons();
  slider.SetMax(2000000000);
  for (auto _ : state) {
    slider.StorePageSize(0);
    slider.SetPageSize(1);
  }
  state.counters["stops"] = static_cast<double>(slider.Stops().size());
}
BENCHMARK(BM_SliderPlusLongTravel)->Unit(benchmark::kMillisecond);

// Setting a caption of about 1,000 characters (colours, links, a justified paragraph and a table)
// on a rich label: the whole layout with its links.
void BM_RichCaption(benchmark::State& state) {
  InterfaceStack stack(false);
  TZanInterfaceEngine& engine = stack.engine;
  engine.AddObject("Story", "", "TZanRichLabel");
  auto& label = static_cast<TZanRichLabel&>(*engine.GetObjectByName("Story"));
  label.SetWidth(380);
  label.SetHeight(400);
  label.SetFontName("ZanUnicode");
  const std::string caption = RichCaption(8);
  for (auto _ : state) label.SetCaption(caption);
  state.counters["characters"] = static_cast<double>(caption.size());
  state.counters["links"] = static_cast<double>(label.Links().size());
}
BENCHMARK(BM_RichCaption)->Unit(benchmark::kMicrosecond);


// One character typed into a 2,000-character memo of wrapped lines and hard breaks, then taken
// back with Backspace: each edit lays the whole text out again.
void BM_MemoTypeAndBackspace(benchmark::State& state) {
  InterfaceStack stack(false);
  stack.engine.AddObject("Notes", "Options", "TZanMemo");
  auto& memo = static_cast<TZanMemo&>(*stack.engine.GetObjectByName("Notes"));
  SetAll(stack.engine, "Notes", {{"Width", "380"}, {"Height", "300"}, {"FontName", "ZanUnicode"}});
  std::u16string text;
  for (int32_t i = 0; text.size() < 2000; ++i) text += i % 10 == 9 ? u"by the mill.%." : u"The lantern flickers ";
  text.resize(2000);
  memo.SetCaptionText(text);
  memo.SetFocused(true);
  memo.SetCursorPosition(1000);
  memo.SyncCaret();
  uint16_t left = plat::VkLeft;  // collapses the selection the focus made
  memo.KeyDown(left, {});
  for (auto _ : state) {
    char typed = 'a';
    memo.KeyPress(typed);
    uint16_t back = plat::VkBack;
    memo.KeyDown(back, {});
  }
  benchmark::DoNotOptimize(memo.Lines().data());
}
BENCHMARK(BM_MemoTypeAndBackspace)->Unit(benchmark::kMicrosecond);

}  // namespace
