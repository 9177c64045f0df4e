// An interface file, a language override and a strings file, split at zero bytes: the
// interface is loaded with the strings file in the packed data file as "Lang\English.txt",
// the override applied and undone, and the forms are laid out, shown, ticked, drawn and given
// a few input events through a drawing interface that draws nothing. Nothing may crash or hang.
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "core/FileFolder.h"
#include "core/MemoryStream.h"
#include "interface/ZanForm.h"
#include "interface/ZanInterfaceEngine.h"
#include "pack/PackedFileWriter.h"
#include "support/FakeClock.h"
#include "support/NullGraphic.h"

namespace {

void PlayFrames(TZanInterfaceEngine& engine, FakeClock& clock) {
  for (const auto& node : engine.FormsList()) engine.ShowModal(node->Form->Name());
  for (int frame = 0; frame < 3; ++frame) {
    clock.Advance(16);
    engine.UpDateObjects(plat::Tick(clock.TickMs()));
    engine.Draw();
  }
  const plat::TShiftState none;
  for (const TPoint at : {TPoint{400, 300}, TPoint{20, 20}, TPoint{-5, 900}}) {
    engine.MouseMove(none, at.X, at.Y);
    engine.MouseDown(plat::TMouseButton::mbLeft, none, at.X, at.Y);
    engine.MouseUp(plat::TMouseButton::mbLeft, none, at.X, at.Y);
  }
  for (uint16_t key : {uint16_t{13}, uint16_t{9}, uint16_t{27}}) engine.KeyDown(key, none);
  char typed = 'a';
  engine.KeyPress(typed);
  engine.UpDateObjects(plat::Tick(clock.TickMs() + 16));
  engine.Draw();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  std::string_view document;
  std::string_view rest;
  std::string_view override;
  std::string_view strings;
  fuzz::SplitAtZero(fuzz::AsText(data, size), document, rest);
  fuzz::SplitAtZero(rest, override, strings);

  TFileFolder folder(fuzz::WriteScratchFile("game.zxc", BuildPackedFile({{"Lang\\English.txt", std::string(strings)}})));
  const std::string overridePath = fuzz::WriteScratchFile("Override.xml", override);
  FakeClock clock;
  TZanInterfaceEngine engine;
  engine.Graphic = std::make_shared<NullGraphic>();
  engine.FileFolder = &folder;
  engine.Clock = &clock;
  TMemoryStream stream(document);
  engine.LoadFromStream(stream);
  engine.LoadModificatorFromFile(overridePath);
  engine.RefreshForms();
  engine.GetPictureNames();
  engine.GetFontNames();
  PlayFrames(engine, clock);
  engine.RestoreModifiedProperties();
  engine.ReLayout();
  PlayFrames(engine, clock);
  if (engine.Count() > 0) engine.DeleteObjectByName(engine.Objects.front()->Name());
  engine.Draw();
  return 0;
}
