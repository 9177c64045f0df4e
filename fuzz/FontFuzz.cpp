// Font descriptions: any bytes either add a font or raise EZanFontError, and a font that was
// added measures, wraps and draws text through a graphic that only checks what it is given.
#include <cstdlib>
#include <memory>

#include "FuzzSupport.h"
#include "core/MemoryStream.h"
#include "graphics/ZanFont.h"
#include "graphics/ZanFontEngine.h"
#include "support/NullGraphic.h"

namespace {

// Draws nothing; a glyph list whose rectangles and points disagree in number is a fault.
class CheckingGraphic : public NullGraphic {
public:
  void DrawChars(const std::string&, const TRects& rects, const TPoints& points, const std::string&, TColor,
                 uint8_t, uint8_t) override {
    if (rects.size() != points.size()) std::abort();
  }
  void GetPictureSize(const std::string&, int32_t& width, int32_t& height) override { width = height = 64; }
  void GetScreenSize(int32_t& width, int32_t& height) override { width = 800, height = 600; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  TZanFontEngine engine;
  engine.Graphic = std::make_shared<CheckingGraphic>();
  TMemoryStream stream(fuzz::AsText(data, size));
  try {
    engine.LoadFromStream(stream);
  } catch (const EZanFontError&) {
    return 0;
  }
  const std::u16string text = u"Ab c\u0416 \uFFFF  wrapped words, A";
  for (const auto& object : engine.Objects) {
    auto* font = dynamic_cast<TZanFont*>(object.get());
    if (font == nullptr) std::abort();
    font->GetTextWidth(text);
    font->DrawText(-5, 7, 0xFFFFFF, 200, text, "", 30, 0, -2);
    engine.WrapText(font->Name(), 12, text);
  }
  return 0;
}
