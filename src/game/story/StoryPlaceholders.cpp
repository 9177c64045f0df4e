// Operations of the story that are not built yet: each writes its hint and changes nothing.
#include "game/MainGame.h"
#include "game/MainGameInternal.h"

void TGame::StartHistory(const std::string& name, bool fromPackedFile) {
  LogNotBuilt("TGame.StartHistory", name, fromPackedFile);
}

void TGame::EventAfterDialog(const std::string& fileName) {
  LogNotBuilt("TGame.EventAfterDialog", fileName);
}

void TGame::AddBookPages(const std::string& pages) {
  LogNotBuilt("TGame.AddBookPages", pages);
}

void TGame::OpenBook() {
  LogNotBuilt("TGame.OpenBook");
}

void TGame::TickBook(uint32_t now) {
  LogNotBuilt("TGame.TickBook", now);
}

void TGame::DrawBook(const std::string& surface) {
  LogNotBuilt("TGame.DrawBook", surface);
}

void TGame::TickBookAndTattosScroll(uint32_t now) {
  LogNotBuilt("TGame.TickBookAndTattosScroll", now);
}

void TGame::CreateHistory(int32_t step) {
  LogNotBuilt("TGame.CreateHistory", step);
}

void TGame::TickCreateHistory(uint32_t now) {
  LogNotBuilt("TGame.TickCreateHistory", now);
}

void TGame::TickDialog(uint32_t now) {
  LogNotBuilt("TGame.TickDialog", now);
}

void TGame::LoadPictForPreHistory(uint8_t part) {
  LogNotBuilt("TGame.LoadPictForPreHistory", part);
}

void TGame::DrawPrehistory(const std::string& surface, int32_t layer) {
  LogNotBuilt("TGame.DrawPrehistory", surface, layer);
}

void TGame::LoadPictForVideo() {
  LogNotBuilt("TGame.LoadPictForVideo");
}

void TGame::ReLoadPictForVideo() {
  LogNotBuilt("TGame.ReLoadPictForVideo");
}

void TGame::ShowVideo() {
  LogNotBuilt("TGame.ShowVideo");
}

void TGame::CreateEffectInLock8() {
  LogNotBuilt("TGame.CreateEffectInLock8");
}

void TGame::CreateEffectInLock9() {
  LogNotBuilt("TGame.CreateEffectInLock9");
}

void TGame::CreateEffectInLock10() {
  LogNotBuilt("TGame.CreateEffectInLock10");
}

void TGame::CreateEffectInLock11() {
  LogNotBuilt("TGame.CreateEffectInLock11");
}

void TGame::CreateEffectInLock12() {
  LogNotBuilt("TGame.CreateEffectInLock12");
}

void TGame::CreateEffectInLock13() {
  LogNotBuilt("TGame.CreateEffectInLock13");
}

void TGame::DeleteEffectInLock8() {
  LogNotBuilt("TGame.DeleteEffectInLock8");
}

void TGame::DeleteEffectInLock9() {
  LogNotBuilt("TGame.DeleteEffectInLock9");
}

void TGame::DeleteEffectInLock10() {
  LogNotBuilt("TGame.DeleteEffectInLock10");
}

void TGame::DeleteEffectInLock11() {
  LogNotBuilt("TGame.DeleteEffectInLock11");
}

void TGame::DeleteEffectInLock12() {
  LogNotBuilt("TGame.DeleteEffectInLock12");
}

void TGame::DeleteEffectInLock13() {
  LogNotBuilt("TGame.DeleteEffectInLock13");
}

void TGame::MouseDownInLock8() {
  LogNotBuilt("TGame.MouseDownInLock8");
}

void TGame::MouseDownInLock9() {
  LogNotBuilt("TGame.MouseDownInLock9");
}

void TGame::MouseDownInLock10() {
  LogNotBuilt("TGame.MouseDownInLock10");
}

void TGame::MouseDownInLock11() {
  LogNotBuilt("TGame.MouseDownInLock11");
}

void TGame::MouseDownInLock12() {
  LogNotBuilt("TGame.MouseDownInLock12");
}

void TGame::MouseDownInLock13() {
  LogNotBuilt("TGame.MouseDownInLock13");
}

void TGame::DrawNumbersIn_s2_10Pult(const std::string& surface) {
  LogNotBuilt("TGame.DrawNumbersIn_s2_10Pult", surface);
}

void TGame::Check_s1_8(TLevelItem* usedItem) {
  LogNotBuilt("TGame.Check_s1_8", usedItem);
}

void TGame::CheckCat_s2_14(TLevelItem* usedItem) {
  LogNotBuilt("TGame.CheckCat_s2_14", usedItem);
}

void TGame::CheckLeo_s2_0_1(TLevelItem* usedItem) {
  LogNotBuilt("TGame.CheckLeo_s2_0_1", usedItem);
}

void TGame::CheckStolb_s0_2() {
  LogNotBuilt("TGame.CheckStolb_s0_2");
}

void TGame::CheckMirror4() {
  LogNotBuilt("TGame.CheckMirror4");
}

void TGame::CheckFinalQwest(const std::string& itemID) {
  LogNotBuilt("TGame.CheckFinalQwest", itemID);
}

void TGame::EventAfterItem_S2_ShivaArt() {
  LogNotBuilt("TGame.EventAfterItem_S2_ShivaArt");
}
