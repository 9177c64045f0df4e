// Entering a hidden-object scene through its transition: the grey shadow picture of the
// silhouette mode, the framed pictures of its pieces on the first visit, and up to two pieces
// shown at random places.
#include <string>

#include "core/Numbers.h"
#include "game/MainGameInternal.h"
#include "game/ScenePlayInternal.h"
#include "game/play/TransitionsInternal.h"
#include "graphics/ZanSurfaceEngine.h"

using namespace play_internal;

namespace transitions {

namespace {

constexpr TColor GridColour = 145 | (104 << 8);  // RGB(145, 104, 0), red in the low byte
constexpr uint8_t GridAlpha = 85;
constexpr int32_t GridStep = 32;
constexpr int32_t FrameMargin = 32;
constexpr TColor Green = 0x00FF00;
constexpr TColor White = 0xFFFFFF;
constexpr int32_t PiecesShown = 2;

void DeleteIfPresent(TZanSurfaceEngine& surfaces, const std::string& name) {
  if (surfaces.GetSurfaceIndexByName(name) >= 0) surfaces.DeleteSurface(name);
}

// "HOShadow": the scene as the silhouette mode shows it, grey under a grid.
void MakeShadow(TGame& g) {
  TZanSurfaceEngine& surfaces = RequireSurfaces(g);
  DeleteIfPresent(surfaces, "HOShadow_");
  surfaces.CreateSurfaceAsCopy("HOShadow_", "BackGround");
  g.DrawMiniGamePictures("HOShadow_", 0);
  g.DrawGamePlay("HOShadow_");
  // The mask's alpha says where the glasses tint: everywhere to begin with, whatever alpha the
  // background has (it usually has none).
  DeleteIfPresent(surfaces, "HOShadow");
  TPoint size{};
  surfaces.GetSurfaceSize("HOShadow_", size);
  surfaces.CreateSurface("HOShadow", size.X, size.Y, "", 0, true, 255);
  surfaces.BlackAndWhite("HOShadow_", "HOShadow");
  for (int32_t k = 1; k <= 25; ++k) surfaces.DrawLine("HOShadow", GridAlpha, GridStep * k, 0, GridStep * k, 600, GridColour);
  for (int32_t k = 1; k <= 18; ++k) surfaces.DrawLine("HOShadow", GridAlpha, 0, GridStep * k, 800, GridStep * k, GridColour);
}

// "F0" + name: the scene under the piece's place, cut to the piece's shape.
void DrawSceneUnderPiece(TGame& g, const TMiniGameKontur& piece, int32_t sceneIndex) {
  TZanSurfaceEngine& surfaces = RequireSurfaces(g);
  surfaces.DrawFlat("BackGround", piece.BackPicture, -piece.HomeX, -piece.HomeY, nullptr, true, 1);
  for (const TLevelItem& entry : g.Scenes[static_cast<size_t>(sceneIndex)].Items)
    if (entry.DrawAsBack != 0)
      surfaces.Draw(entry.Picture, piece.BackPicture, entry.PicturePos.X - piece.HomeX, entry.PicturePos.Y - piece.HomeY,
                    255, 0, 0, nullptr, true, 1);
  surfaces.CopyAlphaChannel(piece.FileName, piece.BackPicture, 0, 0, nullptr);
}

// "F" + name: the piece's glowing frame, green inside a white rim.
void DrawPieceFrame(TZanSurfaceEngine& surfaces, const TMiniGameKontur& piece) {
  const std::string& frame = piece.FramePicture;
  surfaces.CreateSurfaceAsCopy("FF", frame);
  surfaces.CreateSurfaceAsCopy("FF2", frame);
  surfaces.DrawFrame(piece.FileName, frame, Green, 0, 0, 64, 128, 255, false);
  surfaces.DrawFrame(piece.FileName, "FF", 0, 0, 100, 150, 200, 255, false);
  surfaces.Draw("FF", frame, 0, 0, 255, 0, 0, nullptr, true, 1);
  surfaces.SwapAlphaChannel(frame);
  surfaces.Draw("FF", frame, 0, 0, 255, White, 250, nullptr, true, 1);
  surfaces.SwapAlphaChannel(frame);
  surfaces.DeleteSurface("FF");
  surfaces.DeleteSurface("FF2");
}

void PreparePiece(TGame& g, TMiniGameKontur& piece, int32_t sceneIndex) {
  TZanSurfaceEngine& surfaces = RequireSurfaces(g);
  piece.Placed = false;
  piece.Shown = false;
  piece.X = 1000, piece.Y = 1000;
  RequireShell(g).LoadSurfFromFileOrFileFolder(piece.FileName, "");
  TPoint centre{};
  surfaces.GetCenterMass(piece.FileName, centre);
  piece.CentreX = centre.X, piece.CentreY = centre.Y;
  TPoint size{};
  surfaces.GetSurfaceSize(piece.FileName, size);
  piece.Width = size.X, piece.Height = size.Y;
  piece.FrameWidth = size.X + FrameMargin, piece.FrameHeight = size.Y + FrameMargin;
  piece.FramePicture = "F" + piece.FileName;
  piece.BackPicture = "F0" + piece.FileName;
  DeleteIfPresent(surfaces, piece.FramePicture);
  DeleteIfPresent(surfaces, piece.BackPicture);
  surfaces.CreateSurface(piece.FramePicture, piece.FrameWidth, piece.FrameHeight, "", 0, true, 0);
  surfaces.CreateSurface(piece.BackPicture, piece.FrameWidth, piece.FrameHeight, "", 0, true, 0);
  DrawSceneUnderPiece(g, piece, sceneIndex);
  DrawPieceFrame(surfaces, piece);
  piece.EffectName = "E" + piece.FileName;
  piece.BackEffectName = "E0" + piece.FileName;
}

// Two pieces of the scene are out at a time; the mini-game picks which.
void ShowPieces(TGame& g, int32_t sceneIndex) {
  int32_t shown = 0;
  for (const TMiniGameKontur& piece : g.HOFindList)
    if (piece.SceneIndex == sceneIndex && piece.Shown) ++shown;
  for (int32_t n = 0; n < PiecesShown - shown; ++n) {
    const int32_t pick = g.GetRandomBlurUnderMouse();
    if (pick < 0 || static_cast<size_t>(pick) >= g.HOFindList.size()) continue;
    TMiniGameKontur& piece = g.HOFindList[static_cast<size_t>(pick)];
    piece.Shown = true;
    g.PlacePieceAtRandom(piece);
  }
}

}  // namespace

void EnterHiddenObjectScene(TGame& g, const TLevelItem& transition, int32_t target, plat::Tick now) {
  g.ReturnItemToPanel();
  g.ReturnScene = g.CurrentScene;
  g.SceneChangeTarget = CurrentSceneID(g);
  g.PanelKeepOpenUntil.Clear();
  if (g.PanelOpen != 0) g.CloseItems(now, false);
  g.StartMiniGame(transition.ZonesID, target, 0);
  const bool firstVisit = !IntegersContain(target, g.ScenesEntered);
  g.ShowScene(target, false);
  RequireShell(g).LoadSurfFromFileOrFileFolder("GlassesFrame.png", "");
  MakeShadow(g);
  if (firstVisit)
    for (TMiniGameKontur& piece : g.HOFindList)
      if (piece.SceneIndex == target) PreparePiece(g, piece, target);
  g.HOSelected = -1;
  g.TransitionHook();
  ShowPieces(g, target);
}

}  // namespace transitions
