#include "shell/OnlineScore.h"

#include <exception>

#include "core/ZanLogEngine.h"
#include "core/ZanParser.h"

TInternetCore::TInternetCore() = default;

TInternetCore::~TInternetCore() = default;

void TInternetCore::FreeTables() {
  for (auto& row : Tables)
    for (auto& table : row) table.reset();
}

void TOnlineScoreEx::FormXMLTabl() {
  try {
    TInternetCore::FormXMLTabl();
  } catch (const std::exception&) {
    LogEngine().AddError("TOnlineScoreEx.FormXMLTabl");
  }
}
