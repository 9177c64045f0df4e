#include "game/story/ZanHistory.h"

#include "game/MainGameInternal.h"

void TZanHistory::Click() { LogNotBuilt("TZanHistory.Click"); }

void TZanHistory::Draw(const std::string& surface) { LogNotBuilt("TZanHistory.Draw", surface); }

void TZanHistory::SkipToLast() { LogNotBuilt("TZanHistory.SkipToLast"); }

void TZanHistory::Tick(uint32_t now) { LogNotBuilt("TZanHistory.Tick", now); }
