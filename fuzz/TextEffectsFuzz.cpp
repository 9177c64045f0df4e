// One text fed to a rich label's caption, an effect label's caption, a sprite list and an effect
// script; then a few ticks, a press and a draw of each. Nothing may crash, hang or read out of
// bounds.
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "core/ZanInterfaces.h"
#include "graphics/ZanFontEngine.h"
#include "interface/ZanEffectLabel.h"
#include "interface/ZanForm.h"
#include "interface/ZanInterfaceEffect.h"
#include "interface/ZanInterfaceEngine.h"
#include "interface/ZanMoving.h"
#include "interface/ZanRichLabel.h"
#include "support/FakeClock.h"
#include "support/NullGraphic.h"
#include "support/TestFont.h"

namespace {

// Reports 64 by 32 for every named picture and 0 by 0 for an empty name, so autosizing and sprite
// layout get real sizes from any input text.
class SizedGraphic : public NullGraphic {
public:
  void GetPictureSize(const std::string& name, int32_t& width, int32_t& height) override {
    width = name.empty() ? 0 : 64;
    height = name.empty() ? 0 : 32;
  }
};

// The reference is taken before the unique_ptr moves into the engine, since created is empty
// afterwards; every widget gets parent "F", height 60 and is shown.
template <class T>
T& Add(TZanInterfaceEngine& engine, const std::string& name, int32_t width) {
  auto created = std::make_unique<T>();
  T& widget = *created;
  engine.AddObject(std::move(created));
  widget.SetEngine(&engine);
  widget.SetName(name);
  widget.ParentName = "F";
  widget.SetWidth(width);
  widget.SetHeight(60);
  widget.SetVisible(true);
  return widget;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  auto graphic = std::make_shared<SizedGraphic>();
  TZanFontEngine fonts;
  fonts.Graphic = graphic;
  TestFont::AddTo(fonts);
  FakeClock clock(1000);
  TZanHandlerTable handlers;
  TZanInterfaceEngine engine;
  engine.Graphic = graphic;
  engine.FontEngine = &fonts;
  engine.MainForm = &handlers;
  engine.Clock = &clock;
  const std::string text(fuzz::AsText(data, size));

  auto& form = Add<TZanForm>(engine, "F", 400);
  // The form is the root, so the parent name Add gave it is removed and it does not name itself.
  form.ParentName.clear();
  auto& effect = Add<TZanInterfaceEffect>(engine, "Fx", 10);
  (void)effect;
  auto& rich = Add<TZanRichLabel>(engine, "R", 100);
  rich.SetFontName(TestFont::Name);
  auto& typing = Add<TZanEffectLabel>(engine, "E", 60);
  typing.SetFontName(TestFont::Name);
  typing.OutputDelayTime = 10;
  typing.PictureOutputTime = 20;
  typing.PictureAutoSize = true;
  typing.SetPicture("Box");
  typing.SetPictureOutputMode(TZanEffectLabelOutputMode::omEffect);
  auto& sprite = Add<TZanMoving>(engine, "M", 50);
  auto& script = Add<TZanInterfaceEffectScript>(engine, "S", 10);
  // Parents are linked by name first; the form then collects its children, so TickObjects and
  // DrawChildren reach every widget.
  engine.SetParents();
  form.CollectChildren();

  rich.SetCaption(text);
  typing.SetCaption(text);
  sprite.SetPicture(text);
  script.SetScript(text);
  // Five passes, t = 1000, 1025, ..., 1100; the clock reads t*7 (7000 to 7700) while TickObjects
  // gets t, so the two times differ on purpose.
  for (uint32_t t = 1000; t <= 1100; t += 25) {
    clock.SetTick(t * 7);
    form.TickObjects(plat::Tick(t));
    rich.MouseMove({}, 20, 10);
    typing.MouseDown(plat::TMouseButton::mbLeft, {plat::ssLeft}, 5, 5);
    rich.MouseDown(plat::TMouseButton::mbLeft, {plat::ssLeft}, 5, 5);
  }
  form.DrawChildren("");
  // Hidden part-way through its effect, the typing label is ticked and drawn once more.
  typing.SetVisible(false);
  form.TickObjects(plat::Tick(1200));
  form.DrawChildren("");
  (void)sprite.GetPictureNames();
  return 0;
}
