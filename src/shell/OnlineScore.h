// The online classes whose requests never reach a network: TInternetCore and the high-score
// holder TOnlineScoreEx. The main window owns the one OnlineScore.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TZanXMLTag;

class TInternetCore {
public:
  TInternetCore();
  TInternetCore(const TInternetCore&) = delete;
  TInternetCore& operator=(const TInternetCore&) = delete;
  virtual ~TInternetCore();

  virtual void FormXMLTabl() {}
  virtual void AfterFormXMLTabl() {}

  // There is no online service: every request fails and sets no flag.
  bool SendRequest(const std::vector<int32_t>& tables = {}, const std::string& period = {}, bool flag = true,
                   bool submitAfter = false);
  void AfterRequest() {}
  void FreeTables();
  // The cached reply of a table and period (0 Day .. 3 All), nullptr when none or out of range.
  std::unique_ptr<TZanXMLTag>* Reply(int32_t table, int32_t period);
  // The reply CurrentTable and CurrentPeriod name, nullptr when none.
  const TZanXMLTag* CurrentReply();

  // A request that reached the service and one that got its tables: a request succeeded only
  // when both are set.
  static constexpr uint8_t FlagConnected = 1;
  static constexpr uint8_t FlagAnswered = 2;
  uint8_t Flags = 0;
  bool NewsRequest = false;
  // Replies of eight score tables in four periods each; only a working service fills them.
  std::array<std::array<std::unique_ptr<TZanXMLTag>, 4>, 8> Tables;
  int32_t CurrentTable = -1;
  int32_t CurrentPeriod = -1;
};

class TOnlineScoreEx final : public TInternetCore {
public:
  void FormXMLTabl() override;
  void AfterFormXMLTabl() override {}

  int32_t Value1 = 0;
  int32_t Value2 = 0;
  int32_t Value3 = 1;
  int32_t Place = 0;  // the player's online place, 0 unknown
};
