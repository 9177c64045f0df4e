/*
 * Keeps the replies of eight score tables in four periods each, found by index with range checks;
 * every request clears Flags and reports failure.
 */
#include "shell/OnlineScore.h"

#include <exception>

#include "core/ZanLogEngine.h"
#include "core/ZanParser.h"

TInternetCore::TInternetCore() = default;

TInternetCore::~TInternetCore() = default;

void TInternetCore::FreeTables() {
  for (auto& row : Tables)
    for (auto& table : row) table.reset();
  // With both indices at -1, CurrentReply finds no reply until a table and period are chosen
  // again.
  CurrentTable = -1;
  CurrentPeriod = -1;
}

bool TInternetCore::SendRequest(const std::vector<int32_t>&, const std::string&, bool, bool) {
  Flags = 0;
  return false;
}

std::unique_ptr<TZanXMLTag>* TInternetCore::Reply(int32_t table, int32_t period) {
  // Every row holds four periods, so the first row's size bounds them all: Reply(7, 3) is the last
  // slot, and Reply(8, 0) gives nullptr.
  if (table < 0 || size_t(table) >= Tables.size() || period < 0 || size_t(period) >= Tables[0].size()) return nullptr;
  return &Tables[size_t(table)][size_t(period)];
}

const TZanXMLTag* TInternetCore::CurrentReply() {
  std::unique_ptr<TZanXMLTag>* reply = Reply(CurrentTable, CurrentPeriod);
  return reply != nullptr ? reply->get() : nullptr;
}

void TOnlineScoreEx::FormXMLTabl() {
  try {
    TInternetCore::FormXMLTabl();
  } catch (const std::exception&) {
    LogEngine().AddError("TOnlineScoreEx.FormXMLTabl");
  }
}
