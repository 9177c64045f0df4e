// Operations of the mini-games that are not built yet: each writes its hint and changes nothing.
#include "game/MainGame.h"
#include "game/MainGameInternal.h"

void TGame::BSkipMouseUp() {
  LogNotBuilt("TGame.BSkipMouseUp");
}

void TGame::LoadMiniGamePictFromFile(const std::string& fileName, const std::string& folder, bool clear,
                                     int32_t sceneIndex) {
  LogNotBuilt("TGame.LoadMiniGamePictFromFile", fileName, folder, clear, sceneIndex);
}

void TGame::LoadMiniGamePictPieFromFile(const std::string& fileName, bool clear, int32_t sceneIndex) {
  LogNotBuilt("TGame.LoadMiniGamePictPieFromFile", fileName, clear, sceneIndex);
}

void TGame::StartMiniGame(const std::string& target, int32_t sceneIndex, uint8_t mode) {
  LogNotBuilt("TGame.StartMiniGame", target, sceneIndex, mode);
}

void TGame::MouseDownInMiniGame() {
  LogNotBuilt("TGame.MouseDownInMiniGame");
}

void TGame::ChangeHORezim() {
  LogNotBuilt("TGame.ChangeHORezim");
}

void TGame::DrawPlus(const std::string& surface, TPoint point) {
  LogNotBuilt("TGame.DrawPlus", surface, point);
}

int32_t TGame::GetRandomBlurUnderMouse() {
  LogNotBuilt("TGame.GetRandomBlurUnderMouse");
  return -1;
}

void TGame::TickMiniGame(uint32_t now) {
  LogNotBuilt("TGame.TickMiniGame", now);
}

void TGame::DrawMiniGamePictures(const std::string& surface, uint8_t pass) {
  LogNotBuilt("TGame.DrawMiniGamePictures", surface, pass);
}

void TGame::StartPuzzle() {
  LogNotBuilt("TGame.StartPuzzle");
}

void TGame::MouseDownInPuzzle() {
  LogNotBuilt("TGame.MouseDownInPuzzle");
}

void TGame::CheckCompletePuzzle() {
  LogNotBuilt("TGame.CheckCompletePuzzle");
}

void TGame::CreateRotateCards() {
  LogNotBuilt("TGame.CreateRotateCards");
}

void TGame::DrawPuzzle(const std::string& surface) {
  LogNotBuilt("TGame.DrawPuzzle", surface);
}

void TGame::DrawPuzzleBeoreIntervace(const std::string& surface) {
  LogNotBuilt("TGame.DrawPuzzleBeoreIntervace", surface);
}

void TGame::StartFly() {
  LogNotBuilt("TGame.StartFly");
}

void TGame::StartNextStage() {
  LogNotBuilt("TGame.StartNextStage");
}

void TGame::TickFly(uint32_t now) {
  LogNotBuilt("TGame.TickFly", now);
}

void TGame::DrawKM(const std::string& surface) {
  LogNotBuilt("TGame.DrawKM", surface);
}

void TGame::DrawFly(const std::string& surface) {
  LogNotBuilt("TGame.DrawFly", surface);
}

void TGame::StartFlashlight() {
  LogNotBuilt("TGame.StartFlashlight");
}

void TGame::DrawFlashlight(const std::string& surface) {
  LogNotBuilt("TGame.DrawFlashlight", surface);
}

void TGame::StartNotebook() {
  LogNotBuilt("TGame.StartNotebook");
}

void TGame::TickNoteBook(uint32_t now) {
  LogNotBuilt("TGame.TickNoteBook", now);
}

void TGame::DrawNotebook(const std::string& surface) {
  LogNotBuilt("TGame.DrawNotebook", surface);
}

void TGame::MouseDownNotebook() {
  LogNotBuilt("TGame.MouseDownNotebook");
}

void TGame::MouseUpNotebook() {
  LogNotBuilt("TGame.MouseUpNotebook");
}

void TGame::MouseMoveNotebook() {
  LogNotBuilt("TGame.MouseMoveNotebook");
}

void TGame::StartBabochka() {
  LogNotBuilt("TGame.StartBabochka");
}

void TGame::TickButterfly(uint32_t now) {
  LogNotBuilt("TGame.TickButterfly", now);
}

void TGame::DrawButterfly(const std::string& surface) {
  LogNotBuilt("TGame.DrawButterfly", surface);
}

void TGame::MouseDownInButterfly() {
  LogNotBuilt("TGame.MouseDownInButterfly");
}

void TGame::CreateEventAfterButterfly() {
  LogNotBuilt("TGame.CreateEventAfterButterfly");
}

void TGame::StartPicture(int32_t mode) {
  LogNotBuilt("TGame.StartPicture", mode);
}

void TGame::TickPicture(uint32_t now) {
  LogNotBuilt("TGame.TickPicture", now);
}

void TGame::DrawPicture(const std::string& surface) {
  LogNotBuilt("TGame.DrawPicture", surface);
}

void TGame::MouseDownInPicture() {
  LogNotBuilt("TGame.MouseDownInPicture");
}

void TGame::CreateEventAfterPicture() {
  LogNotBuilt("TGame.CreateEventAfterPicture");
}

void TGame::StartFreska() {
  LogNotBuilt("TGame.StartFreska");
}

void TGame::TickFreska(uint32_t now) {
  LogNotBuilt("TGame.TickFreska", now);
}

void TGame::DrawFreska(const std::string& surface) {
  LogNotBuilt("TGame.DrawFreska", surface);
}

void TGame::MouseDownInFreska() {
  LogNotBuilt("TGame.MouseDownInFreska");
}

void TGame::MouseDownInFreskaN(int32_t index) {
  LogNotBuilt("TGame.MouseDownInFreskaN", index);
}

void TGame::CloseFreska() {
  LogNotBuilt("TGame.CloseFreska");
}

void TGame::StartFreskaSmall() {
  LogNotBuilt("TGame.StartFreskaSmall");
}

void TGame::TickFreskaSmall(uint32_t now) {
  LogNotBuilt("TGame.TickFreskaSmall", now);
}

void TGame::StartLanterns() {
  LogNotBuilt("TGame.StartLanterns");
}

void TGame::DrawLanterns(const std::string& surface) {
  LogNotBuilt("TGame.DrawLanterns", surface);
}

void TGame::MouseDownInLanterns() {
  LogNotBuilt("TGame.MouseDownInLanterns");
}

void TGame::MouseMoveInLanterns() {
  LogNotBuilt("TGame.MouseMoveInLanterns");
}

void TGame::CheckLantersComplete() {
  LogNotBuilt("TGame.CheckLantersComplete");
}

void TGame::StartPuzzle2(uint8_t fromMenu, int32_t variant) {
  LogNotBuilt("TGame.StartPuzzle2", fromMenu, variant);
}

void TGame::CreatePuzzle2Pict(int32_t variant) {
  LogNotBuilt("TGame.CreatePuzzle2Pict", variant);
}

void TGame::DrawPuzzle2(const std::string& surface) {
  LogNotBuilt("TGame.DrawPuzzle2", surface);
}

void TGame::MouseDownInPuzzle2() {
  LogNotBuilt("TGame.MouseDownInPuzzle2");
}

void TGame::KeyDounInPuzzle2() {
  LogNotBuilt("TGame.KeyDounInPuzzle2");
}

void TGame::DrawNodes(const std::string& surface) {
  LogNotBuilt("TGame.DrawNodes", surface);
}

void TGame::CreateAllNodesCompleteEvent() {
  LogNotBuilt("TGame.CreateAllNodesCompleteEvent");
}

void TGame::StartBarabanIn_s2_6() {
  LogNotBuilt("TGame.StartBarabanIn_s2_6");
}

void TGame::DrawBarabanIn_s2_6Proc(const std::string& surface) {
  LogNotBuilt("TGame.DrawBarabanIn_s2_6Proc", surface);
}

void TGame::MouseDownBarabanIn_s2_6() {
  LogNotBuilt("TGame.MouseDownBarabanIn_s2_6");
}

void TGame::StartFire() {
  LogNotBuilt("TGame.StartFire");
}

void TGame::DrawFireInS3_2(const std::string& surface) {
  LogNotBuilt("TGame.DrawFireInS3_2", surface);
}

void TGame::MouseDownInFire() {
  LogNotBuilt("TGame.MouseDownInFire");
}

void TGame::CreatePictureNumbersInLift() {
  LogNotBuilt("TGame.CreatePictureNumbersInLift");
}

void TGame::DrawLiftPanel(const std::string& surface, int32_t dx, int32_t dy) {
  LogNotBuilt("TGame.DrawLiftPanel", surface, dx, dy);
}

void TGame::DrawNumbersInLift(const std::string& surface, int32_t mode, int32_t dx, int32_t dy) {
  LogNotBuilt("TGame.DrawNumbersInLift", surface, mode, dx, dy);
}

void TGame::MouseDownInLift() {
  LogNotBuilt("TGame.MouseDownInLift");
}

void TGame::BreakLiftIN3_3() {
  LogNotBuilt("TGame.BreakLiftIN3_3");
}

void TGame::OpenLiftIN3_3() {
  LogNotBuilt("TGame.OpenLiftIN3_3");
}

void TGame::LoadBrokenLift(const std::string& fileName, const std::string& folder) {
  LogNotBuilt("TGame.LoadBrokenLift", fileName, folder);
}

void TGame::StartBrokenLift() {
  LogNotBuilt("TGame.StartBrokenLift");
}

void TGame::TickBrokenLift(uint32_t now) {
  LogNotBuilt("TGame.TickBrokenLift", now);
}

void TGame::DrawBrokenLift(const std::string& surface) {
  LogNotBuilt("TGame.DrawBrokenLift", surface);
}

void TGame::MouseDownBrokenLift() {
  LogNotBuilt("TGame.MouseDownBrokenLift");
}

void TGame::LoadFrazasPictures(const std::string& fileName, const std::string& folder) {
  LogNotBuilt("TGame.LoadFrazasPictures", fileName, folder);
}

void TGame::Draw_s3_9_1(const std::string& surface) {
  LogNotBuilt("TGame.Draw_s3_9_1", surface);
}

void TGame::MouseDown_s3_9_1() {
  LogNotBuilt("TGame.MouseDown_s3_9_1");
}

void TGame::LoadManeken(const std::string& fileName, const std::string& folder) {
  LogNotBuilt("TGame.LoadManeken", fileName, folder);
}

void TGame::StartManeken() {
  LogNotBuilt("TGame.StartManeken");
}

void TGame::TickManeken(uint32_t now) {
  LogNotBuilt("TGame.TickManeken", now);
}

void TGame::DrawManeken(const std::string& surface) {
  LogNotBuilt("TGame.DrawManeken", surface);
}

void TGame::MouseDownManeken() {
  LogNotBuilt("TGame.MouseDownManeken");
}

void TGame::DeleteManekenSufaces() {
  LogNotBuilt("TGame.DeleteManekenSufaces");
}

void TGame::CreatePicturesForSafe_s3_8() {
  LogNotBuilt("TGame.CreatePicturesForSafe_s3_8");
}

void TGame::ReCreatePicturesForSafe_s3_8() {
  LogNotBuilt("TGame.ReCreatePicturesForSafe_s3_8");
}

void TGame::DrawSafe_s3_8(const std::string& surface, TPoint offset) {
  LogNotBuilt("TGame.DrawSafe_s3_8", surface, offset);
}

void TGame::HintIn_s3_8() {
  LogNotBuilt("TGame.HintIn_s3_8");
}

void TGame::CreatePuzzle3Surfaces() {
  LogNotBuilt("TGame.CreatePuzzle3Surfaces");
}

void TGame::DeletePuzzle3Surfaces() {
  LogNotBuilt("TGame.DeletePuzzle3Surfaces");
}

void TGame::StartPuzzle3() {
  LogNotBuilt("TGame.StartPuzzle3");
}

void TGame::TickPuzzle3(uint32_t now) {
  LogNotBuilt("TGame.TickPuzzle3", now);
}

void TGame::DrawPuzzle3(const std::string& surface, int32_t x, int32_t y) {
  LogNotBuilt("TGame.DrawPuzzle3", surface, x, y);
}

void TGame::MouseDownInPuzzle3() {
  LogNotBuilt("TGame.MouseDownInPuzzle3");
}

void TGame::CreateBellsSurfaces() {
  LogNotBuilt("TGame.CreateBellsSurfaces");
}

void TGame::DeleteBellsSurfaces() {
  LogNotBuilt("TGame.DeleteBellsSurfaces");
}

void TGame::StartBells() {
  LogNotBuilt("TGame.StartBells");
}

void TGame::TickBells(uint32_t now) {
  LogNotBuilt("TGame.TickBells", now);
}

void TGame::DrawBells(const std::string& surface) {
  LogNotBuilt("TGame.DrawBells", surface);
}

void TGame::MouseDownInBells() {
  LogNotBuilt("TGame.MouseDownInBells");
}

void TGame::CreateWordPics() {
  LogNotBuilt("TGame.CreateWordPics");
}

void TGame::CreateWordPicsOnScroll() {
  LogNotBuilt("TGame.CreateWordPicsOnScroll");
}

void TGame::DrawLetter(const std::u16string& letter, const std::string& target, const std::string& pad, int32_t x,
                       int32_t y, uint8_t alpha) {
  LogNotBuilt("TGame.DrawLetter", letter, target, pad, x, y, alpha);
}

void TGame::ShowLettersCount() {
  LogNotBuilt("TGame.ShowLettersCount");
}

void TGame::OpenScroll() {
  LogNotBuilt("TGame.OpenScroll");
}

void TGame::TickTattoos(uint32_t now) {
  LogNotBuilt("TGame.TickTattoos", now);
}

void TGame::DrawScrollLetters(const std::string& surface) {
  LogNotBuilt("TGame.DrawScrollLetters", surface);
}

void TGame::MouseDownInTattoos() {
  LogNotBuilt("TGame.MouseDownInTattoos");
}

void TGame::CreateCompleteScroll(uint32_t word) {
  LogNotBuilt("TGame.CreateCompleteScroll", word);
}
