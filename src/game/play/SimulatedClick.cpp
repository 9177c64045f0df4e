// Clicks the game makes itself: entering a scene, the scene checks, closing a close-up and story
// steps need the dispatcher's answer at a fixed point.
#include "game/MainGame.h"

namespace {

// Puts the pointer, the shell's pointer slot and the hand back however the click ends.
class TClickScope {
public:
  TClickScope(TGame& game, TPoint point, bool emptyHand)
      : FGame(game), FSlot(game.Services.MousePos), FHand(game.ItemInHand), FEmptyHand(emptyHand) {
    if (FSlot == nullptr) game.Services.MousePos = &FStandIn;
    FSaved = *game.Services.MousePos;
    *game.Services.MousePos = point;
    if (emptyHand) game.ItemInHand = nullptr;
  }
  TClickScope(const TClickScope&) = delete;
  TClickScope& operator=(const TClickScope&) = delete;
  ~TClickScope() {
    *FGame.Services.MousePos = FSaved;
    FGame.Services.MousePos = FSlot;
    if (FEmptyHand) FGame.ItemInHand = FHand;
  }

private:
  TGame& FGame;
  TPoint* FSlot;
  TPoint FStandIn{};
  TPoint FSaved{};
  TLevelItem* FHand;
  bool FEmptyHand;
};

}  // namespace

bool TGame::SimulateClick(TPoint point, bool emptyHand) {
  const TClickScope scope(*this, point, emptyHand);
  return MouseDownInGame();
}
