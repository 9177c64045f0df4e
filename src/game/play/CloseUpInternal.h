// Helpers shared by the close-up files of scene play: the pictures the close-ups compose and
// the scene effect list they play in. The story's item locks and quest checks use them too;
// nothing outside src/game includes this.
#pragma once

#include <cstdint>
#include <string>

#include "game/MainGame.h"
#include "game/ScenePlayInternal.h"

class TZanSurfaceEngine;

namespace closeup {

// The surface a close-up of kind 7 shows, composed from "s3_3_PanelBig.png".
inline constexpr const char* LiftPanelPicture = "_s3_3_PanelBig.png";

using play_internal::RequireSurfaces;

// The inventory holds an entry of that ItemsID.
bool Holds(const TGame& game, const std::string& id);

// name becomes a fresh copy of source; a missing source is reported by the surface engine.
void RemakeCopy(TZanSurfaceEngine& surfaces, const std::string& name, const std::string& source);

// The close-up effects' list, "Game2_" + the current scene's ID; "" with a warning naming call
// when no scene is current, and the caller then leaves the effects alone.
std::string EffectList(const TGame& game, const std::string& call);

// The folder: FolderPicture loaded again from "s1_8_papkaBig.png" with its left page (and the
// hole when FolderHole is set) drawn on it. freshPage loads the page again as well.
void ComposeFolder(TGame& game, bool freshPage);
// The lift panel's buttons take the state of their scene (which may be enabled).
void EnableLiftButtons(TGame& game);
// LiftPanelPicture made again from the panel with its floor number and enabled buttons, drawn
// at screen positions turned into positions on the picture by the frame in CloseUpRect.
void ComposeLiftPanel(TGame& game);
// The book of kind 10 open at Item_S3_8_Books_Page, as CloseUpPicture.
void ComposeBook(TGame& game);
// The page picture shown for a book page: pages above 13 cycle through 2 .. 13.
int32_t BookPagePicture(int32_t page);

}  // namespace closeup
