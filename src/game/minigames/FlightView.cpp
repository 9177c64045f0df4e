// The flight seen from the cockpit: the sky and the tilting cloud panorama, the stage's sky
// objects in a simple perspective around the heading, the cockpit with its wheel and bank
// needle, the route map and the flight time; the top-down radar of the debug overlay.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <utility>
#include <stdexcept>
#include <string>

#include "core/Numbers.h"
#include "core/SFunctions.h"
#include "core/ZanLogEngine.h"
#include "game/DueTime.h"
#include "game/MainGame.h"
#include "game/MainGameInternal.h"
#include "game/minigames/MiniGameHelpers.h"
#include "graphics/ZanFont.h"
#include "graphics/ZanSurfaceEngine.h"

using namespace minigame;

namespace {

constexpr double PlaneUnits = 100000.0;
constexpr double Degree = std::numbers::pi / 180.0;
constexpr int32_t PanoramaWidth = 1563;
constexpr int32_t BankEaseMs = 300;
constexpr const char* BallBuffer = "TempBallOnNebo";
// Names too long for a string's own buffer, made once so a frame does not allocate them.
const std::string Needle = "StrelkaOtPribora.png";
const std::string NeedleBuffer = "StrelkaOtPribora2.png";
const std::string MapPlane = "FlightMapPlane.png";

// The plane sign's places on the route map, and the place of each stage (1-based).
constexpr std::array<TPoint, 14> MapPlaces = {{{322, 455}, {357, 407}, {431, 394}, {406, 455}, {520, 453},
                                               {543, 470}, {586, 492}, {620, 460}, {600, 427}, {554, 413},
                                               {506, 395}, {604, 398}, {666, 444}, {400, 532}}};
constexpr std::array<uint8_t, 25> StagePlaces = {1, 1, 2, 2, 3, 3, 4, 5, 6, 7, 8, 9, 10,
                                                 10, 11, 11, 12, 12, 13, 14, 14, 14, 14, 14, 14};

TPoint MapPlace(int32_t stage) {
  const uint8_t place = stage >= 0 && stage < int32_t(StagePlaces.size()) ? StagePlaces[size_t(stage)] : 1;
  return MapPlaces[place - 1u];
}

// The panorama tilted as far as the bank, up to ten steps either way.
std::string CloudName(const TGame& g) {
  if (g.Bank == 0) return g.CloudPicture + ".png";
  const int32_t tilt = std::clamp(g.Bank, -10, 10);
  return g.CloudPicture + (tilt > 0 ? "+" : "-") + IntToStr(std::abs(tilt)) + ".png";
}

// The bank follows the turn rate linearly within 300 ms.
void FollowTurnRate(TGame& g, plat::Tick now) {
  if (g.Bank != g.FlightTurn) {
    if (!g.BankChangeStart.IsSet()) {
      g.BankChangeStart = now;
      g.BankFrom = g.Bank;
    }
    const int32_t elapsed = MsSince(g.BankChangeStart, now);
    g.Bank = elapsed > BankEaseMs ? g.FlightTurn
                                  : RoundToInt32((1.0 - elapsed / double(BankEaseMs)) * (g.BankFrom - g.FlightTurn) +
                                                 g.FlightTurn);
  }
  if (g.Bank == g.FlightTurn) g.BankChangeStart.Clear();
}

void DrawPanorama(TGame& g, TZanSurfaceEngine& surfaces, const std::string& surface, plat::Tick now) {
  const int32_t a = g.SkyOffset / 100, b = g.SkyTop;
  const std::string cloud = CloudName(g);
  const TRect window{a, b, a + 800, b + 600};
  surfaces.Draw(cloud, surface, 0, 0, 255, 0, 0, &window, true, 1);
  FollowTurnRate(g, now);
  if (a <= PanoramaWidth - 800) return;
  const TRect tail{a, b, PanoramaWidth, b + 600};
  surfaces.Draw(cloud, surface, 0, 0, 255, 0, 0, &tail, true, 1);
  const TRect head{0, b, a - (PanoramaWidth - 800), b + 600};
  surfaces.Draw(cloud, surface, PanoramaWidth - a, 0, 255, 0, 0, &head, true, 1);
}

// The source turned about the buffer's centre into the cleared buffer, then drawn.
void DrawTurned(TZanSurfaceEngine& surfaces, const std::string& source, const std::string& buffer,
                const std::string& surface, double angle, TPoint at) {
  ClearSurface(surfaces, buffer);
  surfaces.RotoZoomSurface(source, buffer, angle, 1.0, true, true);
  DrawAt(surfaces, buffer, surface, at.X, at.Y);
}

void DrawFlightTime(const TGame& g, const std::string& surface) {
  TZanFont* font = FirstFont(g);
  if (font == nullptr) return;
  const plat::Tick end = g.Paused != 0 ? g.PauseStart : g.GetGameTick();
  const std::string text = RequireShell(g).FormatMinutesSeconds(plat::TimeSince(end, g.FlightStart));
  font->DrawText(400, 5, 0xFFFFFF, 255, Utf8ToUtf16(text), surface, 0, 255, 0);
}

// Where an object shows and how big: its bearing from the nose in degrees, its distance, the
// centre on screen and the zoom of its picture.
struct TBallView {
  double Distance = 0;
  double Bearing = 0;
  double X = 0;
  double Y = 0;
  double Scale = 1;
};

bool ViewBall(const TGame& g, const TFlyBall& o, TBallView& v) {
  const double px = g.PlaneX / PlaneUnits, py = g.PlaneY / PlaneUnits;
  const double h = g.Heading / 10.0 * Degree;
  const double p = DistanceF(px, py, o.X, o.Y);
  if (!(p < g.ViewRange)) return false;
  // The point straight ahead at the object's distance.
  const double fx = px + p * std::sin(h), fy = py + p * std::cos(h);
  const double gap = DistanceF(fx, fy, o.X, o.Y);
  const double divisor = p * p + gap * gap;
  const double k = divisor != 0 ? p * p * gap / divisor : 0.0;
  double theta = p != 0 ? std::asin(k / p) / Degree : 0.0;
  if (o.X < fx) theta = -theta;
  if (theta < -10 || theta > 10 || !(p > 0)) return false;
  const double across = 40 * theta;
  const double up = (((100 - p) / 30) * ((100 - p) / 30) + 80 / (p * p)) * o.Z;
  const double beta = -g.Bank * Degree;
  v = {p, theta, std::cos(beta) * across + 400 + std::sin(beta) * up,
       150 - (std::cos(beta) * up - std::sin(beta) * across), p > 1 ? 2 / p : 1.0};
  return true;
}

void DrawBall(const TGame& g, TZanSurfaceEngine& surfaces, const TFlyBall& o, const std::string& surface) {
  TBallView v;
  if (!ViewBall(g, o, v)) return;
  // The smallest copy not smaller than the drawn size; near objects grow past their picture.
  const std::string* picture = &o.Name;
  int32_t width = o.Width, height = o.Height;
  if (v.Scale < 0.25) {
    picture = &o.QuarterPicture, width = o.QuarterWidth, height = o.QuarterHeight, v.Scale *= 4;
  } else if (v.Scale < 0.5) {
    picture = &o.HalfPicture, width = o.HalfWidth, height = o.HalfHeight, v.Scale *= 2;
  } else if (v.Scale > 1) {
    width *= 2, height *= 2;
  }
  if (width <= 0 || height <= 0) return;
  // The buffer stays between objects and frames, so the sky allocates nothing once it has been
  // as large as the largest box.
  surfaces.RecreateSurface(BallBuffer, width, height, true, 0);
  surfaces.RotoZoomSurface(*picture, BallBuffer, g.Bank, v.Scale, true, true);
  int32_t alpha = 255;
  if (v.Distance > g.ViewRange - 5) alpha = std::clamp(RoundToInt32((g.ViewRange - v.Distance) / 5 * 255), 0, 255);
  surfaces.DrawReal(BallBuffer, surface, v.X - width / 2.0, v.Y - height / 2.0, static_cast<uint8_t>(alpha), 0, 0,
                    nullptr, true, 1);
}

}  // namespace

void TGame::DrawFly(const std::string& surface) {
  try {
    TZanSurfaceEngine& surfaces = RequireSurfaces(*this);
    const plat::Tick now = FrameNow(*this);
    DrawAt(surfaces, "Sky.png", surface, 0, -3);
    DrawPanorama(*this, surfaces, surface, now);
    DrawBalls(surface);
    DrawAt(surfaces, "Kabina.png", surface, 0, 230);
    DrawTurned(surfaces, "Shturval1.png", "Shturval2.png", surface, -3.0 * Bank, {-119, 220});
    DrawTurned(surfaces, Needle, NeedleBuffer, surface, Bank + 10.0, {237, 295});
    DrawAt(surfaces, "IndiaLabel.png", surface, 320, 362);
    const TPoint place = MapPlace(FlyStage);
    DrawAt(surfaces, MapPlane, surface, place.X + 40, place.Y);
    if (Services.DebugOverlay != nullptr && *Services.DebugOverlay) DrawRadar(surface);
    DrawFlightTime(*this, surface);
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.DrawFly");
  }
}

void TGame::DrawBalls(const std::string& surface) {
  try {
    TZanSurfaceEngine& surfaces = RequireSurfaces(*this);
    for (const TFlyBall& ball : FlyBalls) DrawBall(*this, surfaces, ball, surface);
    CheckFlyStage();
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.DrawBalls(" + surface + ")");
  }
}

// World point (x, y) shows at (x + 600, 500 - y).
void TGame::DrawRadar(const std::string& surface) {
  try {
    TZanSurfaceEngine& surfaces = RequireSurfaces(*this);
    const TRect frame{500, 400, 700, 600};
    surfaces.DrawRectangle(surface, &frame, 0x808080, 255);
    for (const TFlyBall& o : FlyBalls)
      surfaces.RotoZoomSurfacePos(o.Name, surface, o.X + 600 - 9, 500 - o.Y - 9, 0, 0.04, nullptr, true, false, false);
    surfaces.DrawLine(surface, 150, 600, 590, StageGoalX + 600.0, 500.0 - StageGoalY, 32768);
    const TPoint q{PlaneX / 100000 + 600, 500 - PlaneY / 100000};
    const auto edge = [&](double degrees) {
      return TPoint{RoundToInt32(std::sin(degrees * Degree) * ViewRange) + q.X,
                    q.Y - RoundToInt32(std::cos(degrees * Degree) * ViewRange)};
    };
    const TPoint left = edge(Heading / 10.0 - 10), right = edge(Heading / 10.0 + 10);
    for (const auto& [from, to] : {std::pair{left, q}, std::pair{right, q}, std::pair{left, right}})
      surfaces.DrawLine(surface, 120, from.X, from.Y, to.X, to.Y, 255);
    surfaces.RotateSurfacePos("samolet.png", surface, q.X - 16, q.Y - 17, -(Heading / 10), true, false, false);
  } catch (const std::exception&) {
    LogEngine().AddError("DrawRadar");
  }
}
