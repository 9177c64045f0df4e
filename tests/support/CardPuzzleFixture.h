// The card puzzle ready to start, for tests and benchmarks: masks of 20 x 30 whose first half
// is opaque on the left and second half on the right, card pictures of one colour, the label and
// the placeholder, the rotation effect with its path function "FPosition" and the widgets the
// puzzle shows and hides; the puzzle file goes beside the program as the start reads it.
// Header-only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/MemoryStream.h"
#include "effects/ZanFXParticles.h"
#include "game/MainGame.h"
#include "platform/Input.h"
#include "support/SceneDrawFixture.h"

inline constexpr const char* PuzzleFolder = "GameFolder/Data/XMLS_Levels/";
inline constexpr int32_t PieceWidth = 20, PieceHeight = 30;
inline constexpr TRgb CardColour{200, 100, 50};

struct CardPuzzleFixture : SceneDrawFixture {
  CardPuzzleFixture() {
    MaskPicture("Mask3_1.png", true);
    MaskPicture("Mask3_2.png", false);
    for (int32_t k = 0; k < 11; ++k) Picture("c" + std::to_string(k) + ".png", PieceWidth, PieceHeight, CardColour);
    Picture("IndiaLabel.png", 40, 20, {0, 0, 255});
    Picture("Card_J_chervi.png", PieceWidth, PieceHeight, {255, 255, 255});
    Picture("ScreenWindow.jpg", 8, 8, {1, 2, 3});
    Picture("BackGround", 800, 600, {0, 0, 0});
    RegisterRotation();
    Interface.AddObject("WGame", "", "TZanForm");
    for (const char* widget : {"WGame_TFPuzzle", "WGame_TFPuzzle_LEnigma", "WGame_TFTools", "WGame_BClose",
                               "WGame_ELHint", "WGame_BSkip", "WGame_BHint"})
      Interface.AddObject(widget, "WGame", "TZanLabel");
    Game.PanelClosedTop = 597;
    now = Shell.Frame;
  }

  void MaskPicture(const std::string& name, bool left) {
    Picture(name, PieceWidth, PieceHeight, {0, 0, 0});
    TZanSurface& s = *Surfaces.FindSurface(name);
    for (int32_t y = 0; y < PieceHeight; ++y)
      for (int32_t x = 0; x < PieceWidth; ++x)
        for (size_t k = 0; k < 3; ++k) s.Alpha[static_cast<size_t>(y * PieceWidth + x) * 3 + k] = (x < 10) == left ? 255 : 0;
  }

  void RegisterRotation() {
    TMemoryStream stream(
        "<ParticleEffect Name=\"Cards\"><Functions><Function Name=\"FPosition\" Dim=\"2\" Type=\"piecewise\">"
        "<Script>Path (0,0) -- (1,1);</Script></Function></Functions><Morphs/><Particles><Particle Name=\"P\"/>"
        "</Particles><ParticleSystems><ParticleSystem Name=\"S\" Template=\"P\"><InitParticles>1</InitParticles>"
        "<Resource>tSpark.png</Resource></ParticleSystem></ParticleSystems></ParticleEffect>");
    auto effect = std::make_unique<TZanParticleEffect>();
    effect->LoadFromStream(&stream);
    effect->KeyName = effect->SourceName = "efCardsRotate2.xml";
    Effects.RegisterEffect(std::move(effect), "efCardsRotate2.xml");
  }

  static std::string PuzzleFile(const std::string& cards) {
    return "<Puzzle FieldPicture=\"ScreenWindow.jpg\" FieldPos=\"5,6\"><Pies Cards=\"" + cards + "\"/></Puzzle>";
  }
  // Ten cards c0 .. c9.
  static std::string TenCards() {
    std::string cards;
    for (int32_t k = 0; k < 10; ++k) cards += "c" + std::to_string(k) + ".png;";
    return cards;
  }

  void Start(const std::string& file = PuzzleFile(TenCards())) {
    Dir.WriteFile(std::string(PuzzleFolder) + "MiniGamePuzzle1.xml", file);
    Game.StartPuzzle();
  }

  std::string Shown(const std::string& widget) const { return Widget(widget, "Visible"); }

  TMiniGameCard& Piece(int32_t n) { return Game.CardPuzzle.Cards[static_cast<size_t>(n)]; }
  TPoint Cell(int32_t n) const { return {20 + ((n % 10) / 2) * 85, 320 + (n / 10) * 123}; }
  // A point of the piece where its mask is opaque.
  TPoint Grip(int32_t n) { return {Piece(n).X + (n % 2 == 0 ? 2 : 15), Piece(n).Y + 2}; }

  void Press(TPoint p, plat::TMouseButton button = plat::TMouseButton::mbLeft) {
    Pointer = p;
    Button = button;
    Game.Services.MouseButton = &Button;
    Game.MouseDownInPuzzle();
  }
  void DrawFrame() { Game.DrawPuzzle(Frame); }

  // Picks piece n up and drops it so that its top-left corner lands on to.
  void Move(int32_t n, TPoint to) {
    const TPoint grip = Grip(n);
    Press(grip);
    Pointer = {to.X + grip.X - Piece(n).X, to.Y + grip.Y - Piece(n).Y};
    DrawFrame();
    Press(Pointer);
  }

  void PutHome(int32_t n) { Piece(n).X = Cell(n).X, Piece(n).Y = Cell(n).Y; }

  plat::TMouseButton Button = plat::TMouseButton::mbLeft;
  plat::Tick now;
};
