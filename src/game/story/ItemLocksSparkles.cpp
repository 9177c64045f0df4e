// The sparkles that point at an item lock's hot spot once its close-up has settled, and the
// offer flags they come with. The flags are set in every difficulty; the sparkles show only in
// Casual, in the close-up effects' list of the current scene.
#include <exception>
#include <string>

#include "core/Numbers.h"
#include "core/Random.h"
#include "core/SFunctions.h"
#include "core/ZanLogEngine.h"
#include "effects/ZanEffectLists.h"
#include "game/MainGame.h"
#include "game/ScenePlayInternal.h"
#include "game/play/CloseUpInternal.h"
#include "game/story/QuestInternal.h"

using namespace quest_internal;

namespace {

constexpr const char* SparkleTemplate = "efStarOnQuest.xml";
constexpr int32_t SparkleCount = 30;
constexpr int32_t SparkleSpreadMs = 7000;
constexpr TRect Screen{0, 0, 800, 600};

bool Casual(const TGame& game) { return game.Player.Difficulty == 0; }

// The lock has its quest item to hand out, or a part of it waits to be completed.
bool LacksQuestOrHoldsPart(const TGame& game, const char* quest, const char* part) {
  return Listed(game, quest) == nullptr || Listed(game, part) != nullptr;
}

// Where the lock's sparkles go; "" when there is no current scene or they are not shown.
std::string SparkleList(const TGame& game, bool offers, const char* call) {
  if (!offers || !Casual(game)) return "";
  return closeup::EffectList(game, call);
}

// Sparkle first, first + 1, ...: each one's start is drawn before its position.
void AddSparklesInBox(TGame& game, const std::string& list, const char* prefix, int32_t first, TPoint origin,
                      TPoint size) {
  TZanEffectLists& effects = play_internal::RequireEffects(game);
  const plat::Tick now = FrameNow(game);
  for (int32_t i = first; i < first + SparkleCount; ++i) {
    const plat::Tick start = now + static_cast<uint32_t>(Random(SparkleSpreadMs));
    const int32_t x = origin.X + Random(size.X);
    const int32_t y = origin.Y + Random(size.Y);
    effects.AddEffectToList(prefix + IntToStr(i), list, SparkleTemplate, start, x, y);
  }
}

// Sparkle 0, 1, ... at the given points, shifted by offset.
void AddSparklesAt(TGame& game, const std::string& list, const char* prefix, const TPoints& points, TPoint offset) {
  TZanEffectLists& effects = play_internal::RequireEffects(game);
  const plat::Tick now = FrameNow(game);
  for (size_t i = 0; i < points.size(); ++i) {
    const plat::Tick start = now + static_cast<uint32_t>(Random(SparkleSpreadMs));
    effects.AddEffectToList(prefix + IntToStr(static_cast<int32_t>(i)), list, SparkleTemplate, start,
                            points[i].X + offset.X, points[i].Y + offset.Y);
  }
}

// The inner frame of the close-up, 25 pixels in from each side.
void AddSparklesInFrame(TGame& game, const std::string& list, const char* prefix) {
  const TRect& r = game.CloseUpRect;
  AddSparklesInBox(game, list, prefix, 0, {r.Left + 25, r.Top + 25}, {r.Right - r.Left - 50, r.Bottom - r.Top - 50});
}

TPoint CloseUpCorner(const TGame& game) { return {game.CloseUpRect.Left, game.CloseUpRect.Top}; }

// The delete-sparkles operation of the lock: removes its running sparkles first, first + 1, ...;
// a failure ends the loop there and writes the operation's error line.
void DeleteLockSparkles(TGame& game, int32_t lock, int32_t first, int32_t count = SparkleCount) {
  const std::string call = "TGame.DeleteEffectInLock" + IntToStr(lock);
  try {
    const std::string list = closeup::EffectList(game, call);
    if (list.empty()) return;
    TZanEffectLists& effects = play_internal::RequireEffects(game);
    const std::string prefix = "EffectInLock" + IntToStr(lock) + "_";
    for (int32_t i = first; i < first + count; ++i) {
      const std::string name = prefix + IntToStr(i);
      if (effects.GetEffectFromList(name, list) != nullptr) effects.DeleteEffectFromList(name, list);
    }
  } catch (const std::exception&) {
    LogEngine().AddError(call);
  }
}

}  // namespace

void TGame::CreateEffectInLock8() {
  try {
    const bool offers = LacksQuestOrHoldsPart(*this, "Item_S0_KeyQuest", "Item_S0_Key");
    const std::string list = SparkleList(*this, offers, "TGame.CreateEffectInLock8");
    if (!list.empty()) AddSparklesInBox(*this, list, "EffectInLock8_", 1, {450, 230}, {70, 60});
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.CreateEffectInLock8");
  }
}

void TGame::CreateEffectInLock9() {
  try {
    if (Item_S3_Key13_1InBagVisible != 0) {
      const std::string list = SparkleList(*this, true, "TGame.CreateEffectInLock9");
      if (list.empty()) return;
      const TLevelItem& card = RequireEntry(*this, "s3_4", "Item_S3_Key13_1");
      const TPoint centre{card.PicturePos.X + card.PictureSize.X / 2, card.PicturePos.Y + card.PictureSize.Y / 2};
      AddSparklesAt(*this, list, "EffectInLock9_", {centre}, {0, 0});
      return;
    }
    const bool offers = LacksQuestOrHoldsPart(*this, "Item_S3_4_NumbersQuest", "Item_S3_4_Numbers");
    const std::string list = SparkleList(*this, offers, "TGame.CreateEffectInLock9");
    if (list.empty()) return;
    TPoints points;
    RandomPointsInPolygon(RequireEntry(*this, "s3_4", "Item_S3_4_NumbersQuest").Poligon1, SparkleCount, points, Screen);
    AddSparklesAt(*this, list, "EffectInLock9_", points, {0, 0});
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.CreateEffectInLock9");
  }
}

void TGame::CreateEffectInLock10() {
  try {
    const TLevelItem* code = Listed(*this, "Item_S3_8_CodeQuest");
    const bool offers = Item_S3_8_Books_Pages_Complete == 0 && code != nullptr && code->Kind != UsedKind &&
                        code->GroupCount == code->GroupSize;
    const std::string list = SparkleList(*this, offers, "TGame.CreateEffectInLock10");
    if (!list.empty()) AddSparklesInFrame(*this, list, "EffectInLock10_");
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.CreateEffectInLock10");
  }
}

void TGame::CreateEffectInLock11() {
  try {
    CloseUpPultSparkles = LacksQuestOrHoldsPart(*this, "Item_S3_10_CodeQuest", "Item_S3_10_Code") ? 1 : 0;
    const std::string list = SparkleList(*this, CloseUpPultSparkles != 0, "TGame.CreateEffectInLock11");
    if (!list.empty()) AddSparklesInFrame(*this, list, "EffectInLock11_");
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.CreateEffectInLock11");
  }
}

void TGame::CreateEffectInLock12() {
  try {
    CloseUpSparkles = Listed(*this, "Item_S3_6_SkirtQuest") == nullptr ? 1 : 0;
    const std::string list = SparkleList(*this, CloseUpSparkles != 0, "TGame.CreateEffectInLock12");
    if (list.empty()) return;
    const TPoints points = GeneatePointsInPicture("s3_6_Maneken_Empty.png", SparkleCount, {99, 31}, Screen);
    AddSparklesAt(*this, list, "EffectInLock12_", points, CloseUpCorner(*this));
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.CreateEffectInLock12");
  }
}

void TGame::CreateEffectInLock13() {
  try {
    const TLevelItem* photo = Listed(*this, "Item_S3_8_FotoQuest");
    const bool offers = photo == nullptr || (Listed(*this, "Item_S3_8_Foto") != nullptr && photo->Kind != UsedKind);
    CloseUpSparkles = offers ? 1 : 0;
    const std::string list = SparkleList(*this, offers, "TGame.CreateEffectInLock13");
    if (list.empty()) return;
    const TPoints points = GeneatePointsInPicture("s3_8_FotoSafe.png", 20, {58, 192}, Screen);
    AddSparklesAt(*this, list, "EffectInLock13_", points, CloseUpCorner(*this));
  } catch (const std::exception&) {
    LogEngine().AddError("TGame.CreateEffectInLock13");
  }
}

void TGame::DeleteEffectInLock8() { DeleteLockSparkles(*this, 8, 1); }

// With the bag open only the card's one sparkle runs.
void TGame::DeleteEffectInLock9() { DeleteLockSparkles(*this, 9, 0, Item_S3_Key13_1InBagVisible != 0 ? 1 : SparkleCount); }

void TGame::DeleteEffectInLock10() { DeleteLockSparkles(*this, 10, 0); }

void TGame::DeleteEffectInLock11() { DeleteLockSparkles(*this, 11, 0); }

void TGame::DeleteEffectInLock12() { DeleteLockSparkles(*this, 12, 0); }

void TGame::DeleteEffectInLock13() { DeleteLockSparkles(*this, 13, 0); }
