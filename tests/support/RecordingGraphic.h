// A drawing interface that records the drawing and effect calls it gets, one text a call, and
// answers picture sizes from a table and UpdateEffect from a script, for widget tests.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "graphics/ZanGraphicInterface.h"

class RecordingGraphic : public IZanGraphic {
public:
  // Texts such as "Draw Back 10 20 '' 255"; size and screen queries are not recorded.
  std::vector<std::string> Calls;
  std::map<std::string, std::pair<int32_t, int32_t>> Sizes;  // picture name -> width, height
  int32_t ScreenWidth = 800;
  int32_t ScreenHeight = 600;
  // Every DrawChars call's glyph positions and colours, beside its text in Calls.
  struct TCharsCall {
    TPoints Points;
    TColor TintColour = 0;
    uint8_t TintAmount = 0;
    uint8_t Alpha = 0;
  };
  std::vector<TCharsCall> CharsCalls;
  // The source rectangle of every Draw call that gave one, in order.
  std::vector<TRect> SourceRects;
  // What UpdateEffect answers for an effect, one entry a call; an empty script answers false.
  std::map<std::string, std::deque<bool>> EffectFinished;

  // The calls whose text starts with prefix.
  std::vector<std::string> CallsStartingWith(const std::string& prefix) const {
    std::vector<std::string> found;
    for (const std::string& call : Calls) {
      if (call.rfind(prefix, 0) == 0) found.push_back(call);
    }
    return found;
  }

  void Draw(const std::string& src, int32_t x, int32_t y, const std::string& target, uint8_t alpha,
            const TRect* srcRect, TColor, uint8_t) override {
    Calls.push_back("Draw " + src + " " + Num(x) + " " + Num(y) + " '" + target + "' " + Num(alpha));
    if (srcRect != nullptr) SourceRects.push_back(*srcRect);
  }
  void DrawRect(const TRect& r, bool filled, const std::string& target, TColor, uint8_t alpha) override {
    Calls.push_back("DrawRect " + Num(r.Left) + " " + Num(r.Top) + " " + Num(r.Right) + " " + Num(r.Bottom) +
                    (filled ? " filled '" : " '") + target + "' " + Num(alpha));
  }
  void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const std::string& target, TColor,
                uint8_t alpha) override {
    Calls.push_back("DrawLine " + Num(x1) + " " + Num(y1) + " " + Num(x2) + " " + Num(y2) + " '" + target + "' " +
                    Num(alpha));
  }
  void DrawChars(const std::string& picture, const TRects& rects, const TPoints& points, const std::string& target,
                 TColor tintColour, uint8_t tintAmount, uint8_t alpha) override {
    CharsCalls.push_back({points, tintColour, tintAmount, alpha});
    Calls.push_back("DrawChars " + picture + " " + Num(static_cast<int64_t>(rects.size())) + " '" + target + "' " +
                    Num(alpha));
  }
  void GetPictureSize(const std::string& name, int32_t& width, int32_t& height) override {
    const auto found = Sizes.find(name);
    width = found == Sizes.end() ? 0 : found->second.first;
    height = found == Sizes.end() ? 0 : found->second.second;
  }
  void GetScreenSize(int32_t& width, int32_t& height) override {
    width = ScreenWidth;
    height = ScreenHeight;
  }
  bool UpdateEffect(const std::string& name, plat::Tick now) override {
    Calls.push_back("UpdateEffect " + name + " " + Num(now.Ms()));
    std::deque<bool>& script = EffectFinished[name];
    if (script.empty()) return false;
    const bool finished = script.front();
    // The last answer repeats, as a finished effect keeps reporting finished.
    if (script.size() > 1) script.pop_front();
    return finished;
  }
  void ReStartEffect(const std::string& name, plat::Tick now) override {
    Calls.push_back("ReStartEffect " + name + " " + Num(now.Ms()));
  }
  void DrawEffect(const std::string& name, int32_t x, int32_t y) override {
    Calls.push_back("DrawEffect " + name + " " + Num(x) + " " + Num(y));
  }
  void DrawCorners(const std::string& src, int32_t x, int32_t y, int32_t width, int32_t height,
                   const std::string& target, uint8_t alpha, TColor, uint8_t) override {
    Calls.push_back("DrawCorners " + src + " " + Num(x) + " " + Num(y) + " " + Num(width) + " " + Num(height) +
                    " '" + target + "' " + Num(alpha));
  }
  void CreateSurface(const std::string& name, int32_t width, int32_t height, const std::string&, int32_t, bool,
                     uint8_t) override {
    Calls.push_back("CreateSurface " + name + " " + Num(width) + " " + Num(height));
  }
  void DrawWithAlpha(const std::string& src, const std::string& dest, int32_t x, int32_t y, uint8_t alpha, TColor,
                     uint8_t) override {
    Calls.push_back("DrawWithAlpha " + src + " " + dest + " " + Num(x) + " " + Num(y) + " " + Num(alpha));
  }
  void SetResourceForEffect(const std::string& effectName, const std::string& key,
                            const std::string& resource) override {
    Calls.push_back("SetResourceForEffect " + effectName + " " + key + " " + resource);
  }

private:
  static std::string Num(int64_t value) { return std::to_string(value); }
};
