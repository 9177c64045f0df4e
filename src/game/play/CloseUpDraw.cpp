// The open close-up in front of the scene: the growing folder of s1_8 and the framed pictures of
// the other kinds, each with the effect that played while it opened removed once it stands, and
// the pointer rules over its parts. Most kinds draw nothing until the close button shows.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "core/Numbers.h"
#include "core/SFunctions.h"
#include "core/TextConv.h"
#include "game/DueTime.h"
#include "game/MainGame.h"
#include "game/MainGameInternal.h"
#include "game/ScenePlayInternal.h"
#include "game/play/SceneDrawInternal.h"
#include "graphics/ZanFont.h"
#include "graphics/ZanFontEngine.h"
#include "graphics/ZanSurfaceEngine.h"
#include "interface/ZanInterfaceEngine.h"
#include "interface/ZanInterfaceObject.h"

namespace scene_draw {

namespace {

constexpr uint32_t FolderGrowMs = 500;
constexpr int32_t FolderRubbedStep = 2170;
constexpr uint32_t BoxOpensMs = 1500;
constexpr int32_t BookPageCount = 13;
const std::string CloseButton = "WGame_BClose";
const std::string FolderBig = "s1_8_papkaBig.png";
const std::string FolderPage = "s1_8_papkaBig_left_clear.png";
const std::string FolderHolePage = "s1_8_papkaBig_leftHole.png";
const std::string BoxClosed = "s0_2_BoxBig.jpg";
const std::string BoxOpen = "s0_2_BoxBigOpen.jpg";
const std::string Book = "s3_8_Book.png";
const std::string Tattoo = "s3_8_Tattoo.png";
const std::string Pult = "s3_10_PultBig.png";

// Gathers what one frame of the close-up needs, so each kind's draw and pointer step below takes
// just this one argument; R is the close-up's rectangle and Pointer the pointer's position for
// this frame.
struct TCloseUpView {
  TGame& Game;
  TZanSurfaceEngine& Surfaces;
  const std::string& Surface;
  plat::Tick Now;
  TRect R;
  TPoint Pointer;

  // Pictures sit 5 px in from the frame's corner: a rectangle whose top left is (100, 50) has its
  // picture drawn at (105, 55).
  TPoint Inside() const { return {R.Left + 5, R.Top + 5}; }
  void Draw(const std::string& picture) const { DrawAt(Surfaces, picture, Surface, Inside()); }
  bool NothingHeld() const { return Game.ItemInHand == nullptr; }
};

// True when any inventory entry carries this ID; the box and bag pointer rules use it to choose
// cursor 0 over 3.
bool Listed(const TGame& game, const std::string& id) {
  return std::any_of(game.Player.Items.begin(), game.Player.Items.end(),
                     [&](const TLevelItem* e) { return e->ItemsID == id; });
}

// The button is found by its index in the interface engine; with no engine, an index out of range
// or an object of another type, it counts as hidden, so most kinds then draw nothing.
bool CloseButtonVisible(const TGame& game) {
  const TZanInterfaceEngine* ui = game.Services.InterfaceEngine;
  const int32_t index = game.CloseUpCloseButton;
  if (ui == nullptr || index < 0 || index >= ui->Count()) return false;
  const auto* button = dynamic_cast<const TZanInterfaceObject*>(ui->Objects[static_cast<size_t>(index)].get());
  return button != nullptr && button->Visible();
}

// The effect that played while the close-up opened; without a current scene there is no list.
void DeleteOpeningEffect(TGame& game, const std::string& effect) {
  if (!SceneValid(game)) return;
  play_internal::DeleteEffectIfPresent(game, effect, "Game2_" + SceneId(game));
}

// The page of the book shown for a page number: pages above 13 cycle through 2..13.
int32_t BookPicturePage(int32_t page) {
  // Pages at or below 13 pass through unchanged, even 0 or negative ones. Above that, page 14
  // gives (13 % 12) + 1 = 2, page 25 gives 24 % 12 = 0 and so 13, and page 26 wraps back to 2.
  if (page <= BookPageCount) return page;
  const int32_t rest = (page - 1) % 12;
  return rest == 0 ? BookPageCount : rest + 1;
}

const std::string& BookPagePicture(int32_t page) {
  // The fourteen names, page0 to page13, are built once on the first call and kept for later
  // frames.
  static const std::array<std::string, BookPageCount + 1> names = [] {
    std::array<std::string, BookPageCount + 1> made;
    for (int32_t n = 0; n <= BookPageCount; ++n) made[static_cast<size_t>(n)] = "s3_8_Book_page" + IntToStr(n) + ".png";
    return made;
  }();
  // A negative page passes through BookPicturePage unchanged and gets this empty name instead of
  // an index outside the array.
  static const std::string none;
  const int32_t n = BookPicturePage(page);
  return n >= 0 && n <= BookPageCount ? names[static_cast<size_t>(n)] : none;
}

void DrawPageNumber(const TGame& game, const std::string& surface, int64_t number, int32_t centreX) {
  const TZanFontEngine* fonts = game.Services.FontEngine;
  const int32_t index = game.PanelFont;
  // Without a font engine, with PanelFont out of range or with an object that is not a font, the
  // number is left undrawn.
  if (fonts == nullptr || index < 0 || static_cast<size_t>(index) >= fonts->Objects.size()) return;
  auto* font = dynamic_cast<TZanFont*>(fonts->Objects[static_cast<size_t>(index)].get());
  if (font == nullptr) return;
  const std::u16string text = u"-" + Utf8ToUtf16(IntToStr(number)) + u"-";
  // The text reads "-N-" and is centred on centreX by taking half its width off, at a fixed y of
  // 402.
  font->DrawText(centreX - font->GetTextWidth(text) / 2, 402, Black, 155, text, surface, 0, 255, 0);
}

// The rubbed page of the folder fades out in the last 500 ms before step 2170 ends; later steps
// clear its alpha for good.
uint8_t FolderPageAlpha(TCloseUpView& v) {
  TGame& g = v.Game;
  // The page stays opaque until a sequence time is set and the rubbed step is reached.
  if (!g.SequenceDue.IsSet() || g.SequenceStep < FolderRubbedStep) return 255;
  if (g.SequenceStep > FolderRubbedStep) {
    // Past the step the page's own alpha channel is zeroed, so it stays clear even where the
    // returned alpha is not used.
    v.Surfaces.FillAlphaChannelByValue(FolderPage, 0, nullptr);
    return 0;
  }
  const int32_t left = plat::TimeSince(g.SequenceDue.At(), v.Now);
  if (left > 500) return 255;
  if (left < 50) return 0;
  // The alpha scales with the time left: 250 gives 250 / 500 * 255 = 127.5 before RoundAlpha, and
  // anything under 50 is fully clear.
  return RoundAlpha(left / 500.0 * 255);
}

void DrawFolder(TCloseUpView& v) {
  TGame& g = v.Game;
  const uint32_t open = plat::ElapsedMs(v.Now, g.CloseUpOpenedAt);
  // For the first 500 ms the folder grows with factor open / 500, so 250 ms draws it at half size.
  if (open < FolderGrowMs) {
    if (g.FolderItem == nullptr) return;
    const double z = static_cast<double>(open) / FolderGrowMs;
    const std::string resized = g.FolderPicture + "_Resize";
    // The resize surface and its alpha are cleared first, so nothing from an earlier, smaller
    // frame shows around the new zoom.
    v.Surfaces.FillSurfaceByValue(resized, 0);
    v.Surfaces.FillAlphaChannelByValue(resized, 0, nullptr);
    v.Surfaces.ZoomSurfaceXY(g.FolderPicture, resized, z, z, true, true);
    // The grown picture is placed at an offset of (-213, -134) from the folder item's position.
    v.Surfaces.DrawReal(resized, v.Surface, g.FolderItem->PicturePos.X - 213, g.FolderItem->PicturePos.Y - 134, 255, 0, 0,
                        nullptr, true, 1);
    return;
  }
  // The frame waits for the close button, unless the rubbed step has already been reached.
  if (CloseButtonVisible(g) || g.SequenceStep >= FolderRubbedStep) DrawCloseUpFrame(v.Surfaces, v.Surface, v.R);
  DrawAt(v.Surfaces, FolderBig, v.Surface, {187, 166});
  const uint8_t a = FolderPageAlpha(v);
  DrawAt(v.Surfaces, FolderPage, v.Surface, {407, 166}, a);
  if (g.FolderHole != 0) DrawAt(v.Surfaces, FolderHolePage, v.Surface, {407, 166}, a);
  // The button is shown only before the rubbed step, but it is moved to CloseUpCloseX and
  // CloseUpCloseY on every frame.
  if (g.SequenceStep < FolderRubbedStep) SetWidgetVisible(g, CloseButton, true);
  SetWidgetProperty(g, CloseButton, "Left", IntToStr(g.CloseUpCloseX));
  SetWidgetProperty(g, CloseButton, "Top", IntToStr(g.CloseUpCloseY));
}

void DrawBox(TCloseUpView& v) {
  const plat::DueTick closeAt = v.Game.CloseUpAutoCloseAt;
  // The open box shows only while an auto-close time is set and TimeSince of it stays under 1500
  // ms; otherwise the closed box shows.
  if (closeAt.IsSet() && plat::TimeSince(closeAt.At(), v.Now) < static_cast<int32_t>(BoxOpensMs)) {
    v.Draw(BoxOpen);
    static const std::string hook = "efs0_2_Hook.xml";
    DeleteOpeningEffect(v.Game, hook);
  } else {
    v.Draw(BoxClosed);
  }
}

void BoxPointer(TCloseUpView& v) {
  // The box is given in plain screen coordinates, not relative to R; cursor 0 when the key is
  // already in the inventory, 3 when it is not.
  if (InBox(v.Pointer, 450, 230, 520, 290)) v.Game.CursorKind = Listed(v.Game, "Item_S0_KeyQuest") ? 0 : 3;
}

void DrawBag(TCloseUpView& v) {
  v.Draw(v.Game.CloseUpPicture);
  // The key and the card are drawn only while this flag is set, each only when its lookup returns
  // 0 or more.
  if (v.Game.Item_S3_Key13_1InBagVisible == 0) return;
  TLevelItem* entry = nullptr;
  if (v.Game.GetItemInSceneByID("s3_4", "Item_S3_Key13_1", entry, 0) >= 0)
    DrawAt(v.Surfaces, entry->Picture, v.Surface, entry->PicturePos);
  if (v.Game.GetItemInSceneByID("s3_4", "s3_4_BagBigForCard", entry, 2) >= 0)
    DrawAt(v.Surfaces, entry->Picture, v.Surface, entry->PicturePos);
}

void BagPointer(TCloseUpView& v) {
  TLevelItem* zone = nullptr;
  if (v.Game.GetItemInSceneByID("s3_4", "Zone_S3_4_ForNumbers", zone, 2) < 0) return;
  // Only the zone's first outline is tested, and a missing zone leaves the cursor as it was.
  if (PointInPolygon(zone->Poligon1, v.Pointer)) v.Game.CursorKind = Listed(v.Game, "Item_S3_4_NumbersQuest") ? 0 : 3;
}

void DrawBook(TCloseUpView& v) {
  const int32_t page = v.Game.Item_S3_8_Books_Page;
  v.Draw(Book);
  v.Draw(BookPagePicture(page));
  // Counted in 64 bits: a page set past the turns' reach numbers its leaves without overflow.
  const int64_t rightLeaf = 2 * int64_t{page};
  DrawPageNumber(v.Game, v.Surface, rightLeaf - 1, 300);
  DrawPageNumber(v.Game, v.Surface, rightLeaf, 500);
  if (v.Game.Item_S3_8_Books_Tattoo_Complete != 0) DrawAt(v.Surfaces, Tattoo, v.Surface, {398, 217});
}

void BookPointer(TCloseUpView& v) {
  // Page-turn cursors show only with nothing held and the pages not yet complete.
  if (!v.NothingHeld() || v.Game.Item_S3_8_Books_Pages_Complete != 0) return;
  const int32_t page = v.Game.Item_S3_8_Books_Page;
  if (page > 1 && InBox(v.Pointer, v.R.Left + 25, v.R.Top + 25, 400, v.R.Bottom - 25)) v.Game.CursorKind = 4;
  // Cursor 4 turns back when page > 1, on the left from R.Left + 25 to x 400; cursor 5 turns
  // forward when page < LastBookPage, on the right from x 400. Where both boxes hold the pointer,
  // this later assignment wins.
  if (page < TGame::LastBookPage && InBox(v.Pointer, 400, v.R.Top + 25, v.R.Right, v.R.Bottom - 25)) v.Game.CursorKind = 5;
}

void DrawPult(TCloseUpView& v) {
  v.Draw(Pult);
  // The pult's numbers are drawn only while an auto-close time is set.
  if (v.Game.CloseUpAutoCloseAt.IsSet()) v.Game.DrawNumbersIn_s2_10Pult(v.Surface);
}

void PultPointer(TCloseUpView& v) {
  const TRect& r = v.R;
  if (v.NothingHeld() && v.Game.CloseUpPultSparkles != 0 && InBox(v.Pointer, r.Left + 10, r.Top + 10, r.Right - 10, r.Bottom - 10))
    v.Game.CursorKind = 3;
}

void DrawPicture(TCloseUpView& v) { v.Draw(v.Game.CloseUpPicture); }

void DrawSafe(TCloseUpView& v) {
  v.Draw(v.Game.CloseUpPicture);
  // The safe is drawn at the origin only while Item_s3_8_DoorOpenVisible is 0.
  if (v.Game.Item_s3_8_DoorOpenVisible == 0) v.Game.DrawSafe_s3_8(v.Surface, {0, 0});
}

// The part of the close-up that offers a look while its sparkles show.
template <int32_t Left, int32_t Top, int32_t Right, int32_t Bottom>
void SparklesPointer(TCloseUpView& v) {
  // The bounds are offsets from R's top left; kind 12 covers R.Left + 99 to R.Left + 283 across
  // and R.Top + 31 to R.Top + 492 down.
  const TRect& r = v.R;
  if (v.NothingHeld() && v.Game.CloseUpSparkles != 0 &&
      InBox(v.Pointer, r.Left + Left, r.Top + Top, r.Left + Right, r.Top + Bottom))
    v.Game.CursorKind = 3;
}

using TViewStep = void (*)(TCloseUpView&);

struct TCloseUpKind {
  int32_t Kind;
  std::string OpeningEffect;  // in "Game2_" + the scene's ID
  // When set, the opening effect is removed before the frame is drawn; when clear, after it.
  bool EffectBeforeFrame;
  TViewStep Draw;  // after the frame
  TViewStep Pointer;  // null: no rule
};

// Kinds missing here, other than 2, draw nothing and have no pointer rule.
const std::array<TCloseUpKind, 9> CloseUpKinds = {{
    {3, "efPictSvitokFrom.xml", false, DrawPicture, nullptr},
    {8, "efs0_2_PanelFrom.xml", true, DrawBox, BoxPointer},
    {9, "efs3_4_BagFrom.xml", false, DrawBag, BagPointer},
    {10, "efs3_8_BookFrom.xml", false, DrawBook, BookPointer},
    {11, "efs3_10_PultFrom.xml", false, DrawPult, PultPointer},
    {12, "efs3_6_ManekenFrom.xml", false, DrawPicture, SparklesPointer<99, 31, 283, 492>},
    {13, "efs3_8_SafeFrom.xml", false, DrawSafe, SparklesPointer<58, 192, 179, 338>},
    {14, "efs4_15_SvitokFrom.xml", false, DrawPicture, nullptr},
    {15, "efs4_14_BookFrom.xml", false, DrawPicture, nullptr},
}};

}  // namespace

void DrawCloseUpFrame(TZanSurfaceEngine& surfaces, const std::string& surface, const TRect& r) {
  constexpr TColor lineColour = 0xFFFFFFFF;
  // Each side gets two lines, giving a two-pixel white border.
  for (const int32_t x : {r.Left, r.Left + 1, r.Right, r.Right - 1})
    surfaces.DrawLine(surface, 255, x, r.Top, x, r.Bottom, lineColour);
  for (const int32_t y : {r.Top, r.Top + 1, r.Bottom, r.Bottom - 1})
    surfaces.DrawLine(surface, 255, r.Left, y, r.Right, y, lineColour);
  // DrawRectangle is then called over the whole rectangle with White at 128.
  surfaces.DrawRectangle(surface, &r, White, 128);
}

void DrawCloseUp(TGame& game, TZanSurfaceEngine& surfaces, const std::string& surface, plat::Tick now) {
  TCloseUpView view{game, surfaces, surface, now, game.CloseUpRect, PointerPos(game)};
  // The folder, kind 2, takes its own path and draws even before the close button shows.
  if (game.CloseUpKind == 2) {
    DrawFolder(view);
    return;
  }
  const auto row = std::find_if(CloseUpKinds.begin(), CloseUpKinds.end(),
                                [&](const TCloseUpKind& k) { return k.Kind == game.CloseUpKind; });
  if (row == CloseUpKinds.end()) return;
  // Frame, effect removal and picture wait for the close button, so the opening effect plays out
  // until then.
  if (CloseButtonVisible(game)) {
    if (row->EffectBeforeFrame) DeleteOpeningEffect(game, row->OpeningEffect);
    DrawCloseUpFrame(surfaces, surface, view.R);
    if (!row->EffectBeforeFrame) DeleteOpeningEffect(game, row->OpeningEffect);
    row->Draw(view);
  }
  // The pointer rule runs on every frame, even while the close button is still hidden.
  if (row->Pointer != nullptr) row->Pointer(view);
}

}  // namespace scene_draw
