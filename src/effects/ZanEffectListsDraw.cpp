// Drawing a particle effect onto a surface: every particle becomes a blit of a frame of its
// system's texture (rotated and zoomed through the shared rotation buffer when it asks), a
// line, a bump-lit picture or a change of the next system's alpha plane.
#include <algorithm>
#include <cmath>
#include <exception>

#include "core/Numbers.h"
#include "core/ZanLogEngine.h"
#include "effects/ZanEffectLists.h"
#include "effects/ZanFXParticles.h"
#include "graphics/ZanSurfaceEngine.h"

// One drawing of one effect.
struct TParticleDrawState {
  TZanParticleEffect& Effect;
  std::string TargetName;
  int32_t TargetWidth = 0;
  int32_t TargetHeight = 0;
  int32_t OffsetX = 0;
  int32_t OffsetY = 0;
  bool Canvas = false;  // the systems but the last draw into the rotation buffer
  bool CanvasFilled = false;  // the last system's frame was copied there
  bool AlphaPrepared = false;
};

namespace {

const std::string BufferName = RotationBufferName;
constexpr double Pi = 3.14159265358979323846;
// A sprite sheet's rotation square is refused beyond this side even in a larger buffer.
constexpr int64_t MaxSheetSquare = 1300;

uint8_t ClampToByte(double value) {
  if (!(value > 0)) return 0;  // NaN too
  return static_cast<uint8_t>(std::min(RoundToInt32(value), 255));
}

// What one system needs for every particle.
struct TSystemDraw {
  TZanParticleSystem* System = nullptr;
  int32_t Index = 0;
  int32_t Width = 0;
  int32_t Height = 0;
  int32_t Mode = 0;  // the system's DrawMode()
  bool Last = false;
  const std::string* Dest = nullptr;
  int32_t RotationParam = -1;  // positions of the optional parameters, -1 when absent
  int32_t SmoothOffParam = -1;
  int32_t FramesPerLineParam = -1;
};

// Where and how one particle is drawn.
struct TParticleShot {
  double Dx = 0;
  double Dy = 0;
  int32_t X = 0;
  int32_t Y = 0;
  TRect Src;
  int32_t HalfW = 0;
  int32_t HalfH = 0;
  int32_t CellW = 0;
  int32_t CellH = 0;
  const std::string* Source = nullptr;
  bool Blit = true;  // false when no picture fits: lines and bump still run
  uint8_t Alpha = 0;
  TColor Tint = 0;
  uint8_t TintAmount = 0;
};

bool HasParam(const TZanParticle& particle, int32_t index) {
  return index >= 0 && index < particle.GetParamCount();
}

// Cuts a source rectangle computed in wide integers to the texture; false when nothing is left.
bool CutToTexture(int64_t left, int64_t top, int64_t right, int64_t bottom, int32_t width, int32_t height,
                  TRect& r) {
  left = std::max<int64_t>(left, 0);
  top = std::max<int64_t>(top, 0);
  right = std::min<int64_t>(right, width);
  bottom = std::min<int64_t>(bottom, height);
  if (left >= right || top >= bottom) return false;
  r = TRect{int32_t(left), int32_t(top), int32_t(right), int32_t(bottom)};
  return true;
}

// The frame cell: one row of FrameCount frames, or a grid of n frames a row when the particle
// has FramePerLine n >= 1 (a smaller n would divide by zero and means no grid).
void FrameGeometry(const TSystemDraw& sd, const TZanParticle& particle, TParticleShot& shot) {
  const uint32_t frameCount = sd.System->FrameCount;
  const int32_t w = sd.Width, h = sd.Height;
  shot.HalfW = w >> 1;
  shot.HalfH = h >> 1;
  shot.CellW = w;
  shot.CellH = h;
  if (frameCount < 2) {
    shot.Src = TRect{0, 0, w, h};
    return;
  }
  const int64_t frame = particle.GetFrame();
  const int64_t n = HasParam(particle, sd.FramesPerLineParam)
                        ? TruncToInt32(particle.GetParam(sd.FramesPerLineParam).Value.X)
                        : 0;
  if (n < 1) {
    const int64_t cellW = w / int64_t(frameCount);
    shot.CellW = int32_t(cellW);
    shot.HalfW = int32_t(cellW >> 1);
    shot.Blit = CutToTexture(frame * cellW, 0, (frame + 1) * cellW, h, w, h, shot.Src);
    return;
  }
  const int64_t cellW = w / n;
  const int64_t rows = frameCount / n + (frameCount % n != 0 ? 1 : 0);
  const int64_t cellH = h / rows;
  const int64_t column = frame % n, row = frame / n;
  shot.CellW = int32_t(cellW);
  shot.CellH = int32_t(cellH);
  shot.HalfW = int32_t(cellW / 2);
  shot.HalfH = int32_t(cellH / 2);
  // One column and one row fewer than the cell, as the sheets are laid out.
  shot.Blit = CutToTexture(column * cellW, row * cellH, (column + 1) * cellW - 1, (row + 1) * cellH - 1, w, h,
                           shot.Src);
}

void ParticleColours(TZanParticle& particle, TParticleShot& shot) {
  if (particle.GetAlpha() > 255) particle.SetAlpha(0);
  // Clamped before the byte is taken, so a fade that overshoots below 0 stays invisible.
  shot.Alpha = ClampToByte(double(particle.GetAlpha()) * 255.0);
  const TVector colour = particle.GetColor();
  shot.Tint = TColor(TruncToInt32(colour.X) & 0xFF) | TColor(TruncToInt32(colour.Y) & 0xFF) << 8 |
              TColor(TruncToInt32(colour.Z) & 0xFF) << 16;
  shot.TintAmount = ClampToByte(double(particle.GetColorValue()) * 255.0);
}

}  // namespace

void TZanEffectLists::DrawEffectToSurface(TZanParticleEffect& effect, int32_t targetIndex, int32_t offsetX,
                                          int32_t offsetY) {
  if (targetIndex < 0 || static_cast<size_t>(targetIndex) >= FEngine.Surfaces.size()) return;
  // A failed drawing is tried once more from the start; what it drew stays.
  for (int attempt = 0; attempt < 2; ++attempt) {
    try {
      DrawEffectOnce(effect, targetIndex, offsetX, offsetY);
      return;
    } catch (const std::exception&) {
      LogEngine().AddError("TZanSurfaceEngine.DrawEffectToSurface");
    }
  }
}

void TZanEffectLists::DrawEffect(const std::string& name, const std::string& surfaceName, int32_t offsetX,
                                 int32_t offsetY) {
  // Drawn every frame: the call's text is made only for a warning.
  const auto warn = [&](const std::string& problem) {
    LogEngine().AddWarning("TZanSurfaceEngine.DrawEffect(" + name + "," + surfaceName + ")" + problem);
  };
  TZanParticleEffect* effect = GetEffectTemplate(name);
  if (effect == nullptr) return warn(" - Effect does not exists!");
  const int32_t target = FEngine.GetSurfaceIndexByName(surfaceName);
  if (target < 0) return warn(" - Surface does not exists!");
  DrawEffectToSurface(*effect, target, offsetX, offsetY);
}

void TZanEffectLists::DrawEffectOnce(TZanParticleEffect& effect, int32_t targetIndex, int32_t offsetX,
                                     int32_t offsetY) {
  const TZanSurface& target = FEngine.Surfaces[static_cast<size_t>(targetIndex)];
  TParticleDrawState state{effect, target.Name, target.Width, target.Height, offsetX, offsetY};
  const int32_t count = effect.GetParticleSystemCount();
  if (count < 1) return;
  const TZanParticleSystem& last = *effect.GetParticleSystem(count - 1);
  if (last.IsCanvas()) {
    if (const TZanSurface* canvas = FEngine.FindSurface(last.Resource)) {
      state.Canvas = true;
      TRect r{0, 0, canvas->Width, canvas->Height};
      if (last.FrameCount >= 2) {
        const int64_t frame = last.GetParticleCount() > 0 ? last.GetParticle(0)->GetFrame() : 0;
        const int64_t cellW = canvas->Width / int64_t(last.FrameCount);
        state.CanvasFilled =
            CutToTexture(frame * cellW, 0, (frame + 1) * cellW, canvas->Height, canvas->Width, canvas->Height, r);
      } else {
        state.CanvasFilled = true;
      }
      if (state.CanvasFilled) {
        const std::string canvasName = last.Resource;
        FEngine.DrawFlat(canvasName, BufferName, 0, 0, &r, false, 0);
        FEngine.CopyAlphaChannel(canvasName, BufferName, 0, 0, &r);
      }
    }
  }
  for (int32_t j = 0; j < count; ++j) DrawSystem(state, j);
}

namespace {

// Limits of a particle's zoom: a zoom below MinZoom is taken as MinZoom, so a vanished picture
// still has a square; so is a vertical zoom above MaxZoomY, as the content was made for.
constexpr double MinZoom = 0.001;
constexpr double MaxZoomY = 100;
// A square side from here on fits no buffer, and its whole number would overflow.
constexpr double MaxSquareSide = 1e9;
// Below this vertical zoom a picture is rotated and zoomed evenly rather than zoomed per axis.
constexpr double MinAxisZoomY = 0.01;
// The card-turning effect squeezes a card edge-on down to MinZoom; its look depends on that.
constexpr double CardAxisZoomY = MinZoom;

// A rotated or zoomed particle's picture: zoom, angle and its square in the rotation buffer.
struct TTurn {
  double ZoomX = 1;
  double ZoomY = 1;
  double AngleDeg = 0;
  double Side = 0;     // the picture's real side, by which it is centred
  int64_t Square = 0;  // the whole side of the buffer square it is drawn into
};

// Zoom, angle and square of the particle; false when the side is past any buffer.
bool MeasureTurn(const TSystemDraw& sd, const TZanParticle& particle, const TParticleShot& shot, TTurn& turn) {
  if (particle.GetParamCount() > TZanParticleTemplate::ParamSize &&
      particle.GetParam(TZanParticleTemplate::ParamSize).Morph != nullptr) {
    turn.ZoomX = std::fabs(particle.GetSize().X);
    turn.ZoomY = std::fabs(particle.GetSize().Y);
    if (!(turn.ZoomX >= MinZoom)) turn.ZoomX = MinZoom;
    if (!(turn.ZoomY >= MinZoom) || turn.ZoomY > MaxZoomY) turn.ZoomY = MinZoom;
  }
  if (HasParam(particle, sd.RotationParam)) turn.AngleDeg = particle.GetParam(sd.RotationParam).Value.X * 180.0 / Pi;
  const bool sheet = sd.System->FrameCount >= 2;
  const int64_t w = sheet ? shot.CellW : sd.Width, h = sheet ? shot.CellH : sd.Height;
  turn.Side = std::sqrt(double(w * w + h * h)) * turn.ZoomX;
  if (!(turn.Side < MaxSquareSide)) return false;
  turn.Square = int64_t(turn.Side) + 1;
  // Odd sides for shrunk pictures and even ones for grown, so the centre stays on a pixel.
  if (!sheet && ((turn.ZoomX < 1 && turn.Square % 2 == 0) || (turn.ZoomX >= 1 && turn.Square % 2 != 0)))
    ++turn.Square, turn.Side += 1;
  return true;
}

// Draws the picture into the buffer's top-left square. False when it was not put there: a
// square that does not fit the buffer (or is over MaxSheetSquare for a sheet), or a sheet frame
// left out because it misses the target.
bool DrawTurnIntoBuffer(TZanSurfaceEngine& engine, const TParticleDrawState& state, const TSystemDraw& sd,
                        const TZanParticle& particle, const TParticleShot& shot, const TTurn& turn, TRect& square) {
  const bool sheet = sd.System->FrameCount >= 2;
  const int64_t n = turn.Square;
  const TZanSurface* buffer = engine.FindSurface(BufferName);
  const bool fits = buffer != nullptr && n <= buffer->Width && n <= buffer->Height && (!sheet || n <= MaxSheetSquare);
  square = TRect{0, 0, int32_t(fits ? n : 0), int32_t(fits ? n : 0)};
  if (!fits || shot.Alpha == 0) return false;
  const std::string& texture = sd.System->Resource;
  const bool smooth = !HasParam(particle, sd.SmoothOffParam);
  const double zx = turn.ZoomX, zy = turn.ZoomY;
  if (!sheet) {
    engine.FillAlphaChannelByValue(BufferName, 0, &square);
    const double minAxisZoomY = state.Effect.Name() == "CardRotation" ? CardAxisZoomY : MinAxisZoomY;
    if (zy >= minAxisZoomY && (zy != 1 || zx != 1) && RoundHalfEven(zy * 1000) != RoundHalfEven(zx * 1000))
      engine.ZoomSurfaceXYPos(texture, BufferName, 0, 0, zx, zy, nullptr, true, true);
    else
      engine.RotoZoomSurfacePos(texture, BufferName, 0, 0, turn.AngleDeg, zx, nullptr, smooth, true, false);
    return true;
  }
  const TRect onTarget{shot.X, shot.Y, int32_t(std::min<int64_t>(int64_t(shot.X) + n, INT32_MAX)),
                       int32_t(std::min<int64_t>(int64_t(shot.Y) + n, INT32_MAX))};
  if (!shot.Blit || !TZanSurfaceEngine::RectsOverlap(onTarget, TRect{0, 0, state.TargetWidth, state.TargetHeight}))
    return false;
  engine.FillAlphaChannelByValue(BufferName, 0, &square);
  engine.RotoZoomSurfacePos(texture, BufferName, 0, 0, turn.AngleDeg, zx, &shot.Src, smooth, true, false);
  return true;
}

// Rotation and zoom through the buffer: the particle's place and rectangle become the buffer's
// square. False when the picture was not put there; the buffer then holds another particle's
// picture, which must not be drawn.
bool RotateIntoBuffer(TZanSurfaceEngine& engine, const TParticleDrawState& state, const TSystemDraw& sd,
                      const TZanParticle& particle, TParticleShot& shot) {
  TTurn turn;
  if (!MeasureTurn(sd, particle, shot, turn)) return false;
  TRect square;
  const bool ready = DrawTurnIntoBuffer(engine, state, sd, particle, shot, turn, square);
  shot.Src = square;
  shot.Dx = shot.Dx + shot.HalfW - turn.Side / 2;
  shot.Dy = shot.Dy + shot.HalfH - turn.Side / 2;
  shot.X = RoundToInt32(shot.Dx);
  shot.Y = RoundToInt32(shot.Dy);
  shot.Source = &BufferName;
  return ready;
}

// The particle's picture geometry, colours and source; false when its position is not a
// number, and the particle is then passed over.
bool AimParticle(TZanSurfaceEngine& engine, const TParticleDrawState& state, const TSystemDraw& sd,
                 TZanParticle& particle, TParticleShot& shot) {
  const TZanParticleEffect& effect = state.Effect;
  FrameGeometry(sd, particle, shot);
  const TVector position = particle.GetPosition();
  shot.Dx = double(position.X) + state.OffsetX - shot.HalfW + double(effect.X);
  shot.Dy = double(position.Y) + state.OffsetY - shot.HalfH + double(effect.Y);
  if (!std::isfinite(shot.Dx) || !std::isfinite(shot.Dy)) return false;
  shot.X = RoundToInt32(shot.Dx);
  shot.Y = RoundToInt32(shot.Dy);
  ParticleColours(particle, shot);
  shot.Source = &sd.System->Resource;
  const bool sizeMorph = particle.GetParamCount() > TZanParticleTemplate::ParamSize &&
                         particle.GetParam(TZanParticleTemplate::ParamSize).Morph != nullptr;
  const bool turned = sizeMorph || HasParam(particle, sd.RotationParam);
  if (turned && !RotateIntoBuffer(engine, state, sd, particle, shot)) shot.Blit = false;
  if (!state.Canvas) return true;
  if (sd.System->FrameCount < 2) shot.Src = TRect{0, 0, sd.Width, sd.Height};
  if (sd.Last) {
    // The canvas is drawn, not a frame of the texture, so the particle's own frame is moot.
    if (!turned) shot.Blit = state.CanvasFilled;
    shot.Source = &BufferName;
    if (sd.System->FrameCount >= 2) shot.Src = TRect{0, 0, shot.CellW, shot.CellH};
  } else {
    shot.Dx -= effect.X;
    shot.Dy -= effect.Y;
    shot.X = RoundToInt32(shot.Dx);
    shot.Y = RoundToInt32(shot.Dy);
  }
  return true;
}

// The texture's normal map moves over the previous system's picture, which is lit and drawn
// with its top-left corner at the previous system's first particle.
void DrawBumpParticle(TZanSurfaceEngine& engine, TParticleDrawState& state, const TSystemDraw& sd,
                      const TParticleShot& shot) {
  if (sd.Index < 1) return;
  const TZanParticleSystem& previous = *state.Effect.GetParticleSystem(sd.Index - 1);
  if (previous.GetParticleCount() < 1) return;
  const std::string& texture = sd.System->Resource;
  const TZanParticleEffect& effect = state.Effect;
  engine.DrawFlatTile(texture + "_BumpTMP", texture + "_BumpCopyTMP", RoundToInt32(shot.X - double(effect.X)),
                       RoundToInt32(shot.Y - double(effect.Y)), false, 0);
  int32_t lightX = 0, lightY = 0;
  if (const TZanSurface* light = engine.FindSurface(previous.Resource)) {
    lightX = light->Width / 2;
    lightY = light->Height / 2;
  }
  engine.DrawBump(texture + "_BumpCopyTMP", previous.Resource, texture + "_Buffer", 0, 0, lightX, lightY, nullptr,
                   false, 0);
  const TVector at = previous.GetParticle(0)->GetPosition();
  const double x = double(at.X) + state.OffsetX + double(effect.X);
  const double y = double(at.Y) + state.OffsetY + double(effect.Y);
  if (!std::isfinite(x) || !std::isfinite(y)) return;
  engine.Draw(texture + "_Buffer", state.TargetName, RoundToInt32(x), RoundToInt32(y), 255, shot.Tint, 0, nullptr,
               false, 0);
}

// The particle's picture alpha goes into the next system's texture, which that system draws.
// The mask is reset on the first particle even when that particle has no picture, so a frame
// without drawable particles does not show the previous frame's mask.
void DrawAlphaMaskParticle(TZanSurfaceEngine& engine, TParticleDrawState& state, const TSystemDraw& sd,
                           const TParticleShot& shot) {
  const TZanParticleEffect& effect = state.Effect;
  if (sd.Index + 1 >= effect.GetParticleSystemCount()) return;
  const std::string& mask = effect.GetParticleSystem(sd.Index + 1)->Resource;
  const int32_t outputMode = sd.System->OutputMode;
  if (!state.AlphaPrepared) {
    if (outputMode == TZanParticleSystem::ModeMaskStamp) engine.FillAlphaChannelByValue(mask, 0, nullptr);
    if (outputMode == TZanParticleSystem::ModeMaskPunch) engine.FillAlphaChannelByValue(mask, 255, nullptr);
    state.AlphaPrepared = true;
  }
  if (shot.Blit)
    engine.CopyAlphaChannel(*shot.Source, mask, shot.X, shot.Y, &shot.Src, static_cast<uint8_t>(outputMode));
}

void DrawParticle(TZanSurfaceEngine& engine, TParticleDrawState& state, const TSystemDraw& sd,
                  const TParticleShot& shot, bool hasPrevious, double previousX, double previousY) {
  const std::string& dest = *sd.Dest;
  const std::string& source = *shot.Source;
  const bool blit = shot.Blit;
  using S = TZanParticleSystem;
  switch (sd.Mode) {
    case S::ModeBlend:
      if (blit) engine.Draw(source, dest, shot.X, shot.Y, shot.Alpha, shot.Tint, shot.TintAmount, &shot.Src, false, 0);
      break;
    case S::ModeAdd:
      if (blit)
        engine.DrawAdd(source, dest, shot.X, shot.Y, shot.Alpha, shot.Tint, shot.TintAmount, &shot.Src, false, 0);
      break;
    case S::ModeShader:
      if (blit) engine.DrawShader(source, dest, shot.X, shot.Y, 255, &shot.Src, false, 0);
      break;
    case S::ModeLine:
      if (hasPrevious)
        engine.DrawLine(dest, shot.Alpha, previousX, previousY, shot.Dx + shot.HalfW, shot.Dy + shot.HalfH, shot.Tint);
      break;
    case S::ModeLineAdd:
      if (hasPrevious)
        engine.DrawLineAdd(dest, shot.Alpha, previousX, previousY, shot.Dx + shot.HalfW, shot.Dy + shot.HalfH,
                            shot.Tint);
      break;
    case S::ModeBump: DrawBumpParticle(engine, state, sd, shot); break;
    case S::ModeMaskPunch:
    case S::ModeMaskInvert:
    case S::ModeMaskStamp:
    case S::ModeMaskFill: DrawAlphaMaskParticle(engine, state, sd, shot); break;
    case S::ModeRealBlend:
      if (blit)
        engine.DrawReal(source, dest, shot.Dx, shot.Dy, shot.Alpha, shot.Tint, shot.TintAmount, &shot.Src, false, 0);
      break;
    case S::ModeRealAdd:
      if (blit)
        engine.DrawRealAdd(source, dest, shot.Dx, shot.Dy, shot.Alpha, shot.Tint, shot.TintAmount, &shot.Src, false,
                            0);
      break;
    default: break;
  }
}

}  // namespace

void TZanEffectLists::DrawSystem(TParticleDrawState& state, int32_t systemIndex) {
  TZanParticleEffect& effect = state.Effect;
  TZanParticleSystem& system = *effect.GetParticleSystem(systemIndex);
  const TZanSurface* texture = FEngine.FindSurface(system.Resource);
  if (texture == nullptr) {
    LogEngine().AddWarning("DrawEffectToSurface surface " + system.Resource + " not exist. EffName=" +
                           effect.KeyName);
    return;
  }
  TSystemDraw sd;
  sd.System = &system;
  sd.Index = systemIndex;
  sd.Width = texture->Width;
  sd.Height = texture->Height;
  sd.Mode = system.DrawMode();
  sd.Last = systemIndex == effect.GetParticleSystemCount() - 1;
  sd.Dest = state.Canvas && !sd.Last ? &BufferName : &state.TargetName;
  if (system.Template != nullptr) {
    // A particle's parameters stand in the order of its template's types.
    sd.RotationParam = system.Template->IndexOfParamType("Rotation");
    sd.SmoothOffParam = system.Template->IndexOfParamType("DoNotSmoothTransform");
    sd.FramesPerLineParam = system.Template->IndexOfParamType("FramePerLine");
  }
  bool hasCentre = false;
  double centreX = 0, centreY = 0;
  for (int32_t p = 0; p < system.GetParticleCount(); ++p) {
    TParticleShot shot;
    if (!AimParticle(FEngine, state, sd, *system.GetParticle(p), shot)) continue;
    DrawParticle(FEngine, state, sd, shot, hasCentre, centreX, centreY);
    hasCentre = true;
    centreX = shot.Dx + shot.HalfW;
    centreY = shot.Dy + shot.HalfH;
  }
}

