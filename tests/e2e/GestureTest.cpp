// Presses held across a key or dragged between controls, as a player makes them in the
// generated game's windows, through SDL events: a control acts only on the release of the press
// it took, its window on top throughout.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/ZanParser.h"
#include "core/ZanPropertyHolder.h"
#include "interface/ZanInterfaceEngine.h"
#include "interface/ZanInterfaceObject.h"
#include "shell/MainUnit.h"
#include "shell/ZanGameEngine.h"
#include "support/EpisodePlayer.h"
#include "support/Walker.h"

namespace {

constexpr int32_t ScancodeEscape = 41;
// Frames for a window to open or close and for input to reach it.
constexpr int32_t SettleFrames = 40;

class Gesture : public ::testing::Test {
protected:
  // Ada and Bea in the players list, the list open.
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(player.NewPlayer("Ada"));
    player.Shell().Frames(60);
    for (const char* button : {"WTitle_BChangePlayer", "WChangePlayer_BNew"}) Click(button);
    player.Type("Bea");
    player.Key(EpisodePlayer::ScancodeReturn);
    player.Shell().Frames(SettleFrames);
    ASSERT_EQ(player.TopWindow(), "WChangePlayer");
    ASSERT_EQ(Players(), 2);
  }
  TPoint At(const std::string& name) {
    const auto* widget =
        dynamic_cast<const TZanInterfaceObject*>(player.Shell().Engine().InterfaceEngine->GetObjectByName(name));
    const std::optional<TPoint> at = widget != nullptr ? Walker::PressPoint(*widget) : std::nullopt;
    EXPECT_TRUE(at.has_value()) << name;
    return at.value_or(TPoint{});
  }
  void Click(const std::string& name) {
    player.ClickWidget(name);
    player.Shell().Frames(SettleFrames);
  }
  void Press(TPoint at) {
    player.MoveTo(at);
    player.Shell().Press(at.X, at.Y);
    player.Shell().Frames(SettleFrames);
  }
  // Dragged from one point to another with the button down, and let go there.
  void DragAndRelease(TPoint from, TPoint to) {
    for (int32_t k = 1; k <= 4; ++k) {
      player.MoveTo({from.X + (to.X - from.X) * k / 4, from.Y + (to.Y - from.Y) * k / 4});
      player.Shell().Frames(1);
    }
    player.Shell().Release(to.X, to.Y);
    player.Shell().Frames(SettleFrames);
  }
  static int32_t Players() { return PlayersHolder->States().GetTag(0)->TagCount(); }

  EpisodePlayer player{GLOAM_GAME_FOLDER "/", false};
};

// Delete held at "Delete this player…" while Escape closed the question kept its press: later,
// at the question again, a press on its text dragged onto Delete and let go there deleted the
// player and all their progress.
TEST_F(Gesture, APressHeldWhileEscapeClosesTheQuestionDeletesNoPlayerThenOrLater) {
  Click("WChangePlayer_BDelete");
  ASSERT_EQ(player.TopWindow(), "WDelete");
  const TPoint deleteAt = At("WDelete_BOk");
  Press(deleteAt);
  player.Key(ScancodeEscape);
  player.Shell().Frames(SettleFrames);
  ASSERT_EQ(player.TopWindow(), "WChangePlayer");
  DragAndRelease(deleteAt, deleteAt);
  EXPECT_EQ(Players(), 2);

  Click("WChangePlayer_BDelete");
  ASSERT_EQ(player.TopWindow(), "WDelete");
  Press(At("WDelete_LText"));
  DragAndRelease(At("WDelete_LText"), deleteAt);
  EXPECT_EQ(Players(), 2);
  EXPECT_EQ(player.TopWindow(), "WDelete");

  // Pressed and let go on Delete itself, the question deletes.
  Press(deleteAt);
  DragAndRelease(deleteAt, deleteAt);
  EXPECT_EQ(Players(), 1);
}

}  // namespace
