// The printer's phrases of "s3_9_1": four lines of word pieces lie scattered over the paper;
// a click picks a piece up, the next drops it, and a piece dropped near its place snaps there.
// When every piece is placed the printer prints in "s3_9".
#include <algorithm>
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/Numbers.h"
#include "core/SFunctions.h"
#include "core/ZanLogEngine.h"
#include "core/ZanParser.h"
#include "effects/ZanEffectLists.h"
#include "game/MainGame.h"
#include "game/MainGameInternal.h"
#include "game/ScenePlayInternal.h"
#include "game/minigames/MiniGameHelpers.h"
#include "game/scene/SceneFileInternal.h"
#include "graphics/ZanSurfaceEngine.h"

using namespace minigame;

namespace {

struct TPhraseLine {
  std::string_view Name;
  int32_t Y;
};
constexpr std::array<TPhraseLine, 4> Lines = {{{"red", 67}, {"blue", 96}, {"green", 125}, {"violet", 153}}};
constexpr int32_t LineStartX = 190;
constexpr int32_t SnapDistance = 20;  // a drop closer than this snaps
constexpr TRect HeldBox{80, 55, 645, 450};  // a held piece stays inside
constexpr uint8_t Opaque = 255;

// The Y of the phrase line of that set name; -1 for a name that is none (letter case counts).
int32_t LineY(const std::string& name) {
  for (const TPhraseLine& line : Lines)
    if (line.Name == name) return line.Y;
  return -1;
}

std::string AttributeText(const TZanXMLTag& tag, std::string_view name) {
  const TZanParserAttribute* a = tag.GetAttributeByName(name);
  return a != nullptr ? a->Value() : std::string();
}

// A whole number within a screen's reach or the reading stops: a piece must not land at a
// made-up place.
void ReadCoordinate(const TZanXMLTag& tag, std::string_view name, int32_t& value) {
  const TZanParserAttribute* a = tag.GetAttributeByName(name);
  if (a == nullptr) return;
  const std::optional<int32_t> parsed = ParseInt32(a->Value());
  if (!parsed) throw std::invalid_argument("not a whole number: " + a->Value());
  value = CoordinateInReach(*parsed);
}

bool ValidPiece(const TGame& g, int32_t index) {
  return index >= 0 && static_cast<size_t>(index) < g.PhrasePieces.size();
}

void DrawPiece(TZanSurfaceEngine& surfaces, const std::string& target, const TPhrasePiece& piece) {
  // A picture that could not be loaded has no size and is left out.
  if (piece.Width > 0 && piece.Height > 0)
    surfaces.Draw(piece.FileName, target, piece.X, piece.Y, Opaque, 0, 0, nullptr, true, 1);
}

}  // namespace

void TGame::LoadFrazasPictures(const std::string& fileName, const std::string& folder) {
  (void)folder;  // the phrases come from the packed data file only
  try {
    TZanParser parser;
    if (!ParsePackedFile(parser, fileName, Services.FileFolder)) {
      LogEngine().AddError("TGame.LoadFrazasPictures (" + fileName + ")  File not found in FileFolder");
      return;
    }
    PhrasePieces.clear();
    HeldPhrase = -1;
    const TZanXMLTag* root = parser.GetTag(0);
    const TZanXMLTag* layers = root != nullptr ? root->GetTagByName("Layers") : nullptr;
    if (layers != nullptr) {
      for (const auto& set : layers->Tags()) {
        if (set->Name() != "LayerSet") continue;
        const int32_t lineY = LineY(AttributeText(*set, "Name"));
        if (lineY < 0) continue;
        int32_t runningX = LineStartX;
        for (const auto& tag : set->Tags()) {
          TPhrasePiece& piece = PhrasePieces.emplace_back();
          if (const TZanParserAttribute* name = tag->GetAttributeByName("FileName")) piece.FileName = name->Value();
          const TPoint size = LoadedPictureSize(*this, piece.FileName);
          piece.Width = size.X;
          piece.Height = size.Y;
          ReadCoordinate(*tag, "Left", piece.X);
          ReadCoordinate(*tag, "Top", piece.Y);
          piece.HomeX = runningX;
          piece.HomeY = lineY;
          runningX += piece.Width;
        }
      }
    }
    if (PhrasePieces.empty()) {
      LogEngine().AddError("TGame.LoadFrazasPictures (" + fileName + ") Incorrect file");
      return;
    }
    TPhrasePiece& first = PhrasePieces.front();
    first.Placed = true;
    first.X = first.HomeX;
    first.Y = first.HomeY;
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.LoadFrazasPictures");
  }
}

void TGame::Draw_s3_9_1(const std::string& surface) {
  try {
    TZanSurfaceEngine* surfaces = Services.SurfaceEngine;
    if (surfaces == nullptr) return;
    const bool holding = ValidPiece(*this, HeldPhrase);
    for (size_t i = 0; i < PhrasePieces.size(); ++i)
      if (!holding || static_cast<int32_t>(i) != HeldPhrase) DrawPiece(*surfaces, surface, PhrasePieces[i]);
    if (!holding) return;
    TPhrasePiece& held = PhrasePieces[static_cast<size_t>(HeldPhrase)];
    const TPoint pointer = PointerPos(*this);
    held.X = std::max(pointer.X - PhraseGrabX, HeldBox.Left);
    if (held.X + held.Width > HeldBox.Right) held.X = HeldBox.Right - held.Width;
    held.Y = std::max(pointer.Y - PhraseGrabY, HeldBox.Top);
    if (held.Y + held.Height > HeldBox.Bottom) held.Y = HeldBox.Bottom - held.Height;
    DrawPiece(*surfaces, surface, held);
  } catch (const std::exception&) {
    LogEngine().AddError("Draw_s3_9_1");
  }
}

void TGame::MouseDown_s3_9_1() {
  try {
    if (ValidPiece(*this, HeldPhrase)) {
      const auto held = PhrasePieces.begin() + HeldPhrase;
      if (Distance({held->X, held->Y}, {held->HomeX, held->HomeY}) < SnapDistance) {
        held->X = held->HomeX;
        held->Y = held->HomeY;
        held->Placed = true;
      }
      PlaySoundEvent(*this, "TakePlaceLetter");
      // The piece dropped last is drawn on top.
      std::rotate(held, held + 1, PhrasePieces.end());
      HeldPhrase = -1;
      if (std::all_of(PhrasePieces.begin(), PhrasePieces.end(), [](const TPhrasePiece& p) { return p.Placed; }))
        CreateCompleteIn_S3_9_1();
      return;
    }
    const TPoint pointer = PointerPos(*this);
    for (int32_t i = static_cast<int32_t>(PhrasePieces.size()) - 1; i >= 0; --i) {
      const TPhrasePiece& piece = PhrasePieces[static_cast<size_t>(i)];
      if (piece.Placed || !PointInRect({piece.X, piece.Y, piece.X + piece.Width, piece.Y + piece.Height}, pointer))
        continue;
      PlaySoundEvent(*this, "TakePlaceLetter");
      HeldPhrase = i;
      PhraseGrabX = pointer.X - piece.X;
      PhraseGrabY = pointer.Y - piece.Y;
      return;
    }
  } catch (const std::exception&) {
    LogEngine().AddError("MouseDown_s3_9_1");
  }
}

void TGame::CreateCompleteIn_S3_9_1() {
  try {
    SetWidgetVisible(*this, "WGame_BSkip", false);
    TScene* scene = SceneShown(*this);
    // Only this completes the phrases' scene: a second Skip changes nothing.
    if (scene == nullptr || scene->Complete != 0) return;
    const plat::Tick now = FrameNow(*this);
    for (TPhrasePiece& piece : PhrasePieces) {
      piece.X = piece.HomeX;
      piece.Y = piece.HomeY;
      piece.Placed = true;
    }
    HeldPhrase = -1;  // a piece on the pointer would leave its place again
    // The printer's parts and its numbers appear again when the scene tick reaches their times.
    struct TPrinterEntry {
      const char* ID;
      uint8_t Mode;
      uint32_t ShowAfter;
      bool Enables;
    };
    for (const TPrinterEntry& e : {TPrinterEntry{"Zone_S3_4_Printer0", 0, 2500, false},
                                   TPrinterEntry{"Zone_S3_4_Printer1", 2, 2500, false},
                                   TPrinterEntry{"Item_S3_4_Numbers", 0, 4500, true}}) {
      TLevelItem* entry = nullptr;
      GetItemInSceneByID("s3_9", e.ID, entry, e.Mode);
      if (entry == nullptr) continue;
      entry->Visible = 0;
      entry->VisibleToggleAt = (now + e.ShowAfter);
      if (e.Enables) entry->Enable = 1;
    }
    play_internal::RequireEffects(*this).AddEffectToList("efs3_9_Printer.xml", "Game2_s3_9", "efs3_9_Printer.xml",
                                                         now + 2000, 0, 0);
    SetZoneStarsEffect("s3_9", "s3_9-s3_9_1", false, 0);
    PlaySoundAt(*this, "Quest1_OSStarted", 100, now);
    PlaySoundAt(*this, "Quest3_Print", 100, now);
    SceneChangeTarget = "s3_9";
    SceneChangeAt = now + 2000;
    MarkSceneComplete(*this, CurrentScene);
    AddBookPages("22");
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.CreateCompleteIn_S3_9_1");
  }
}
