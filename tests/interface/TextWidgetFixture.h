// A form manager whose text widgets use the fixed-width test font, with a form "F" at (100, 50)
// for them to stand in.
#pragma once

#include <string>
#include <vector>

#include "graphics/ZanFontEngine.h"
#include "interface/InterfaceFixture.h"
#include "support/TestFont.h"

// The test font's advance and line height, short, as the positions in the tests are sums of them.
inline constexpr int32_t A = TestFont::Advance;
inline constexpr int32_t H = TestFont::Height;

class TextWidgetTest : public InterfaceTest {
protected:
  TextWidgetTest() {
    fonts.Graphic = graphic;
    TestFont::AddTo(fonts);
    engine.FontEngine = &fonts;
    form = &AddForm("F", 100, 50, 600, 400);
  }

  // The commands queued since the last call.
  std::vector<std::string> Queued() {
    std::vector<std::string> commands = QueuedCommands(*engine.ScriptQueue);
    engine.ScriptQueue->ClearTags();
    return commands;
  }

  TZanFontEngine fonts;
  TZanForm* form = nullptr;
};
