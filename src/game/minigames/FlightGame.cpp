// The flight game: its start, its stage file, the movement, the stage rules and the distance
// interlude after stages 6 and 18.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <stdexcept>
#include <string>

#include "core/Numbers.h"
#include "core/SFunctions.h"
#include "core/TextUtils.h"
#include "core/ZanLogEngine.h"
#include "core/ZanParser.h"
#include "core/ZanVariant.h"
#include "game/DueTime.h"
#include "game/GameStates.h"
#include "game/MainGame.h"
#include "game/MainGameInternal.h"
#include "game/minigames/MiniGameHelpers.h"
#include "graphics/ZanFont.h"
#include "graphics/ZanSurfaceEngine.h"
#include "interface/ZanInterfaceEngine.h"
#include "sound/ZanSound.h"

using namespace minigame;

namespace {

// World positions are kept as integers in 1/100000 of a world unit; CheckFlyStage divides by
// PlaneUnits to compare them with goals and object positions.
constexpr int32_t StartPlaneY = -10000000;  // (0, -100) in 1/100000 units
constexpr double PlaneUnits = 100000.0;
// SkyOffset is in hundredths of a panorama pixel (the view divides by 100), so 156000 wraps it at
// pixel 1560 and SkyStart begins 100 pixels in.
constexpr int32_t SkyWrap = 156000;
constexpr int32_t SkyStart = 10000;
// Stages run 0..24, so only those 25 have a goal caption; ShowHintsFly hides the goal widgets for
// any higher stage.
constexpr uint32_t GoalTexts = 25;
constexpr const char* KmSurface = "km_surf";
constexpr const char* FlightMusic = "Airplan.ogg";

// The start (0, -100) is also the course start "a" in CheckFlyStage, so the off-course test
// measures from where the plane really starts.
void PutPlaneAtStart(TGame& g) {
  g.PlaneX = 0;
  g.PlaneY = StartPlaneY;
}

// Heading is in tenths of a degree and 0 flies towards +Y (sin 0 = 0, cos 0 = 1); HeadingRest is
// TickFly's rounding carry and must be cleared with it.
void HeadNorth(TGame& g) {
  g.Heading = 0;
  g.HeadingRest = 0;
}

void ResetSky(TGame& g) {
  g.SkyOffset = SkyStart;
  g.SkyOffsetRest = 0;
}

// The hint a restarted stage shows ("WResources_Hint1" .. "WResources_Hint1_6").
uint32_t RestartHint(int32_t stage) {
  // For example stage 14 gives 4, stage 9 gives 6, stage 21 gives 7, and any stage outside 0..24
  // falls through to 1.
  switch (stage) {
    case 0: case 2: case 12: case 16: return 2;
    case 1: case 3: case 5: case 13: case 15: case 17: return 3;
    case 4: case 14: case 18: return 4;
    case 6: return 5;
    default: break;
  }
  if (stage >= 7 && stage <= 11) return 6;
  if (stage >= 19 && stage <= 24) return 7;
  return 1;
}

// These goals lie among objects and count as reached from further away.
bool WideGoal(int32_t stage) { return stage == 4 || stage == 14 || stage == 18; }

// A buffer of that size with an alpha plane, cleared; made only when missing.
void MakeBuffer(TZanSurfaceEngine& surfaces, const std::string& name, int32_t width, int32_t height) {
  if (surfaces.GetSurfaceIndexByName(name) < 0) surfaces.CreateSurface(name, width, height, "", 0, true, 0);
  // Cleared even when the buffer already existed, so a restart does not draw over the previous
  // flight's contents.
  ClearSurface(surfaces, name);
}

void LoadCockpit(TGame& g) {
  IGameShell& shell = RequireShell(g);
  TZanSurfaceEngine& surfaces = RequireSurfaces(g);
  shell.LoadSurfFromFileOrFileFolder("Sky.png", "");
  g.CloudPicture = "Oblaka";
  shell.LoadSurfFromFileOrFileFolder(g.CloudPicture + ".png", "");
  // Ten tilted panoramas each way, matching the clamp of the bank to -10..10 when the view picks a
  // cloud picture.
  for (int32_t i = 1; i <= 10; ++i) {
    shell.LoadSurfFromFileOrFileFolder(g.CloudPicture + "+" + IntToStr(i) + ".png", "");
    shell.LoadSurfFromFileOrFileFolder(g.CloudPicture + "-" + IntToStr(i) + ".png", "");
  }
  // The wheel in a square frame, so that it turns about its hub.
  shell.LoadSurfFromFileOrFileFolder("Shturval.png", "");
  MakeBuffer(surfaces, "Shturval1.png", 520, 480);
  DrawAt(surfaces, "Shturval.png", "Shturval1.png", 0, 170);
  // The wheel's own alpha goes to the same place, so only the wheel is opaque in the otherwise
  // cleared frame.
  surfaces.CopyAlphaChannel("Shturval.png", "Shturval1.png", 0, 170, nullptr);
  // Target of the per-frame rotation of Shturval1.png, as StrelkaOtPribora2.png is for the needle.
  MakeBuffer(surfaces, "Shturval2.png", 520, 480);
  for (const char* name : {"Kabina.png", "samolet.png", "StrelkaOtPribora.png"})
    shell.LoadSurfFromFileOrFileFolder(name, "");
  MakeBuffer(surfaces, "StrelkaOtPribora2.png", 44, 45);
  shell.LoadSurfFromFileOrFileFolder("FlightMap.png", "");
  shell.LoadSurfFromFileOrFileFolder("FlightMapPlane.png", "");
}

void PlayFlightMusic(TGame& g) {
  TZanSound* sound = g.Services.SoundEngine;
  if (sound == nullptr) return;
  // Loaded from the file folder only while not yet known; later starts find it and just play it
  // again.
  if (sound->FindMusicByName(FlightMusic) == -1 && g.Services.FileFolder != nullptr)
    sound->LoadSoundsOrMusicFromFolder(FlightMusic, *g.Services.FileFolder);
  sound->PlayMusic(FlightMusic, sound->MusicVolume(), sound->SoundVolume(), 1, true, 0, -1);
}

TFlyBall ReadBall(const TZanXMLTag& tag) {
  TFlyBall ball;
  if (const TZanParserAttribute* name = tag.GetAttributeByName("Name")) ball.Name = name->Value();
  if (const TZanParserAttribute* pos = tag.GetAttributeByName("Pos")) {
    const TPoint p = PointInReach(StrToPoint(pos->Value()));
    ball.X = p.X;
    ball.Y = p.Y;
  }
  if (const TZanParserAttribute* z = tag.GetAttributeByName("Z")) {
    const std::optional<int32_t> value = ParseInt32(Trim(z->Value()));
    // The throw reaches StartFlyStage's handler before FlyBalls is replaced, so a bad Z leaves the
    // previous stage's objects, goal and stage number in place.
    if (!value) throw std::invalid_argument("Z is not a number");
    ball.Z = *value;
  }
  ball.HalfPicture = ball.Name + "_small";
  ball.QuarterPicture = ball.Name + "_small_4";
  return ball;
}

// The object's picture and its half and quarter copies, so that far objects rotate small ones.
void MakeBallPictures(TGame& g, TFlyBall& ball) {
  TZanSurfaceEngine& surfaces = RequireSurfaces(g);
  RequireShell(g).LoadSurfFromFileOrFileFolder(ball.Name, "");
  TPoint size;
  surfaces.GetSurfaceSize(ball.Name, size);
  ball.Width = size.X, ball.Height = size.Y;
  // Integer halves and quarters: a 101 x 50 picture gets 50 x 25 and 25 x 12 copies.
  ball.HalfWidth = size.X / 2, ball.HalfHeight = size.Y / 2;
  ball.QuarterWidth = size.X / 4, ball.QuarterHeight = size.Y / 4;
  surfaces.CreateSurface(ball.HalfPicture, ball.HalfWidth, ball.HalfHeight, "", 0, true, 0);
  surfaces.RotoZoomSurface(ball.Name, ball.HalfPicture, 0, 0.5, true, true);
  surfaces.CreateSurface(ball.QuarterPicture, ball.QuarterWidth, ball.QuarterHeight, "", 0, true, 0);
  surfaces.RotoZoomSurface(ball.Name, ball.QuarterPicture, 0, 0.25, true, true);
}

// The stages are the children of the first child of the first child of the document element.
const TZanXMLTag* StageList(const TZanParser& parser) {
  const TZanXMLTag* tag = parser.GetTag(0);
  // A missing level stops the walk with null, which StartFlyStage treats as no stage listed.
  for (int32_t depth = 0; depth < 2 && tag != nullptr; ++depth) tag = tag->GetTag(0);
  return tag;
}

void DrawKmCount(TGame& g, TZanSurfaceEngine& surfaces, const std::string& surface) {
  HeadNorth(g);
  ClearSurface(surfaces, KmSurface);
  if (TZanFont* font = FirstFont(g)) {
    const std::u16string text = Utf8ToUtf16(IntToStr(g.DistanceShown)) + u" \u043A\u043C";
    // Centred on x 50, the middle of the 100-wide km_surf that ShowKM creates.
    const int32_t x = 50 - font->GetTextWidth(text) / 2;
    // Drawn once into the colours and once into the alpha plane: the picture is the text.
    font->DrawText(x, 0, 0xFFFFFF, 255, text, KmSurface, 0, 255, 0);
    surfaces.SwapAlphaChannel(KmSurface);
    font->DrawText(x, 0, 0xFFFFFF, 255, text, KmSurface, 0, 255, 0);
    surfaces.SwapAlphaChannel(KmSurface);
  }
  surfaces.RotoZoomSurfacePos(KmSurface, surface, 120, 70, 0, 5, nullptr, true, false, false);
}

}  // namespace

void TGame::StartFly() {
  try {
    // Each flight start clears the game's done state before the first stage is built.
    MiniGameDone = {};
    ShowHints(0);
    SetWidgetVisible(*this, "WGame_TFFly", true);
    LoadCockpit(*this);
    ShowGameWindow("");
    FlightTurn = 0, Bank = 0, BankChangeStart.Clear();
    ResetSky(*this);
    SkyTop = 100;
    // Stamped before the stage loads, so the first TickFly step covers the load time; FlightStart
    // is stamped last and is what the flight clock counts from.
    FlightLastTick = GetGameTick();
    HeadNorth(*this);
    PutPlaneAtStart(*this);
    FlightSpeed = 4.0;
    TurnGain = 2.0;
    // Objects at 50 world units or farther are not drawn; those within 5 of that range fade out.
    ViewRange = 50;
    DistanceShownAt.Clear();
    StartFlyStage(0);
    PlayFlightMusic(*this);
    FlightStart = GetGameTick();
    EnterMiniGame(game_state::Fly);
    SetWidgetVisible(*this, "WGame_BClose", false);
    SetWidgetVisible(*this, "WGame_TFFly", true);
    SetWidgetVisible(*this, "WGame_TFTools", false);
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.StartFly");
  }
}

void TGame::StartFlyStage(int32_t stage) {
  try {
    // Resetting the closest approach lets the "came within 10 and drifted past" restart rule start
    // fresh for the new or repeated stage.
    ClosestApproach = 1000.0;
    TZanParser parser;
    if (!ParseDiskOrPacked(parser, XmlFolder(*this) + "FlyStages.xml", "FlyStages.xml", Services.FileFolder)) {
      LogEngine().AddError("TGame.StartFlyStage() File FlyStages.xml not found in FileFolder");
      return;
    }
    const TZanXMLTag* list = StageList(parser);
    // An index outside the list still empties FlyBalls, but keeps FlyStage and the old goal, so
    // the hint at the end is the old stage's.
    const bool listed = list != nullptr && stage >= 0 && stage < list->TagCount();
    TPoint goal{StageGoalX, StageGoalY};
    TFlyBalls balls;
    if (listed) {
      const TZanXMLTag& tag = *list->GetTag(stage);
      if (const TZanParserAttribute* pos = tag.GetAttributeByName("CompletePos")) goal = PointInReach(StrToPoint(pos->Value()));
      if (const TZanXMLTag* objects = tag.GetTag(0))
        for (int32_t i = 0; i < objects->TagCount(); ++i) balls.push_back(ReadBall(*objects->GetTag(i)));
    }
    FlyBalls = std::move(balls);
    if (listed) {
      FlyStage = stage;
      StageGoalX = goal.X;
      StageGoalY = goal.Y;
    }
    // Pictures and their small copies are made again on every stage start, restarts included.
    for (TFlyBall& ball : FlyBalls) MakeBallPictures(*this, ball);
    ShowHintsFly(static_cast<uint32_t>(FlyStage));
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.StartFlyStage(" + IntToStr(stage) + ")");
  }
}

void TGame::StartNextStage() {
  try {
    const int32_t stage = FlyStage;
    if (stage < 0) return;
    // Stages 6 and 18 lead into the distance interlude instead; DrawKM starts stage 7 or 19 at
    // 2500 ms.
    if (stage == 6 || stage == 18) {
      ClosestApproach = 1000.0;
      PutPlaneAtStart(*this);
      ShowKM(stage == 6 ? 27 : 320);
      return;
    }
    // After the last stage (24) the flight wraps round to stage 0.
    StartFlyStage(stage >= 24 ? 0 : stage + 1);
    PutPlaneAtStart(*this);
    HeadNorth(*this);
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.StartNextStage");
  }
}

void TGame::ShowHintsFly(uint32_t stage) {
  try {
    const bool shown = stage < GoalTexts;
    SetWidgetVisible(*this, "WGame_TFFly_FGoal", shown);
    SetWidgetVisible(*this, "WGame_TFFly_RLGoal", shown);
    if (!shown || Services.InterfaceEngine == nullptr) return;
    // Stage 0 reads WResources_Hint2_1, stage 24 reads WResources_Hint2_25.
    const std::string text =
        VarToStr(Services.InterfaceEngine->GetObjectValue("WResources_Hint2_" + UIntToStr(stage + 1), "Caption"));
    SetWidgetProperty(*this, "WGame_TFFly_RLGoal", "Caption", "{Center}" + text + "{/Center}");
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.ShowHintsFly(" + UIntToStr(stage) + ")");
  }
}

// Every step keeps what rounding left over, so that the clouds drift and the plane turns at the
// same rate whatever the length of the frames.
void TGame::TickFly(plat::Tick now) {
  try {
    // The flight's start is stamped from the clock, which may read a little later than the frame
    // it starts in: such a step is empty rather than backwards.
    const double dt = std::max(0, plat::TimeSince(now, FlightLastTick));
    // The clouds drift a quarter unit per tick per turn step, plus a fifth per tick while flying
    // straight; e.g. dt 20, FlightTurn 0 gives 4.
    const double drift = dt * FlightTurn / 4.0 + (FlightTurn == 0 ? dt / 5.0 : 0.0) + SkyOffsetRest;
    const double driftStep = static_cast<double>(RoundHalfEven(drift));
    // The rounding carry: a drift of 2.5 steps 2 and keeps 0.5 for the next frame.
    SkyOffsetRest = drift - driftStep;
    SkyOffset = RoundToInt32(SkyOffset + driftStep);
    // Past either end the offset jumps to the other end of the panorama.
    if (SkyOffset >= SkyWrap) {
      SkyOffset = 0;
    } else if (SkyOffset < 0) {
      SkyOffset = SkyWrap;
    }
    // For example FlightTurn 5, gain 2, dt 20 gives 0.2 tenths of a degree: no step yet, the 0.2
    // waits in HeadingRest until the carry rounds to one.
    const double turn = dt * FlightTurn / 1000.0 * TurnGain + HeadingRest;
    const double turnStep = static_cast<double>(RoundHalfEven(turn));
    HeadingRest = turn - turnStep;
    Heading = RoundToInt32(Heading + turnStep);
    const double h = Heading / 10.0 * std::numbers::pi / 180.0;
    // Each tick moves 100 * FlightSpeed plane units, e.g. 400 (0.004 world units) at the start
    // speed of 4.
    const double way = dt * 100.0 * FlightSpeed;
    // Saturated: an unbounded speed must not wrap the position round.
    PlaneX = RoundToInt32(std::sin(h) * way + PlaneX);
    PlaneY = RoundToInt32(std::cos(h) * way + PlaneY);
    FlightLastTick = now;
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.TickFly");
  }
}

void TGame::CheckFlyStage() {
  const double x = PlaneX / PlaneUnits, y = PlaneY / PlaneUnits;
  const double d = DistanceF(x, y, StageGoalX, StageGoalY);
  ClosestApproach = std::min(ClosestApproach, d);
  // Within 1 world unit of the goal, or within 3 for the wide goals, the stage counts as reached.
  if (d <= 1 || (d <= 3 && WideGoal(FlyStage))) {
    StartNextStage();
    return;
  }
  // The sideways distance from the course start -> goal. A goal on the start has no course.
  const TPoint a{0, -100}, b{StageGoalX, StageGoalY}, q{RoundToInt32(x), RoundToInt32(y)};
  const int64_t c = Distance(a, b);
  bool offCourse = false;
  if (c != 0) {
    // The cross product divided by the course length gives the signed sideways distance; for a
    // goal at (0, 100), c = 200 and e = -q.X, so q.X = 25 gives e = -25, which is off course.
    const int64_t e = ((int64_t{a.Y} - b.Y) * q.X + (int64_t{b.X} - a.X) * q.Y + int64_t{a.X} * b.Y -
                       int64_t{a.Y} * b.X) / c;
    offCourse = e > 20 || e < -20;
  }
  // Besides straying more than 20 sideways, the stage restarts once the plane has come within 10
  // of the goal and is now more than 10 away, e.g. closest 8 and now 11.
  if (!offCourse && !(d > 10 && ClosestApproach < 10)) return;
  StartFlyStage(FlyStage);
  PutPlaneAtStart(*this);
  HeadNorth(*this);
  FlightTurn = 0;
  ShowHints(RestartHint(FlyStage));
}

void TGame::ShowKM(int32_t km) {
  try {
    DistanceShownAt = FrameNow(*this);
    DistanceShown = 0;
    // Speed 0 holds the plane still during the interlude; DistanceStageStarted lets DrawKM start
    // the next stage only once.
    FlightSpeed = 0.0;
    DistanceTotal = km;
    DistanceStageStarted = 0;
    TZanSurfaceEngine& surfaces = RequireSurfaces(*this);
    if (surfaces.GetSurfaceIndexByName(KmSurface) < 0) surfaces.CreateSurface(KmSurface, 100, 40, "", 0, true, 0);
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.ShowKM(i");
  }
}

// Fades in over 500 ms, counts the kilometres up, starts the next stage at 2500 ms and fades
// out by 3000 ms.
void TGame::DrawKM(const std::string& surface) {
  try {
    TZanSurfaceEngine& surfaces = RequireSurfaces(*this);
    const int32_t t = MsSince(DistanceShownAt, FrameNow(*this));
    // After 3000 ms the interlude's time stamp is cleared and nothing more is drawn.
    if (t > 3000) {
      DistanceShownAt.Clear();
      return;
    }
    int32_t alpha = 255;
    // For example t = 100 gives alpha 51 while fading in, and t = 2900 gives 51 while fading out.
    if (t < 500) alpha = RoundToInt32(t * 255.0 / 500.0);
    if (t > 2500) {
      alpha = RoundToInt32(255.0 * (3000 - t) / 500.0);
      FlightTurn = 0;
      if (DistanceStageStarted == 0) {
        DistanceStageStarted = 1;
        StartFlyStage(FlyStage + 1);
        PutPlaneAtStart(*this);
        ResetSky(*this);
        FlightTurn = 0;
        FlightSpeed = 4.0;
      }
    }
    const TRect screen{0, 0, 800, 600};
    // A black veil over the whole 800 x 600 screen, as opaque as the fade asks.
    surfaces.DrawRectangle(surface, &screen, 0, static_cast<uint8_t>(std::clamp(alpha, 0, 255)));
    // The count runs from t = 500 to t = 2400: for 27 km, t = 1450 gives 27 * 950 / 1900 = 13.5,
    // rounded to an integer; past 2400 it exceeds the total and is no longer drawn.
    DistanceShown = RoundToInt32(DistanceTotal * (t - 500.0) / 1900.0);
    if (DistanceShown > 0 && DistanceShown <= DistanceTotal) DrawKmCount(*this, surfaces, surface);
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.DrawKM(" + surface + ")");
  }
}
