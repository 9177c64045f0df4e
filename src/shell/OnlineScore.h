// The online classes whose requests never reach a network: TInternetCore and the high-score
// holder TOnlineScoreEx. The main window owns the one OnlineScore.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

class TZanXMLTag;

class TInternetCore {
public:
  TInternetCore();
  TInternetCore(const TInternetCore&) = delete;
  TInternetCore& operator=(const TInternetCore&) = delete;
  virtual ~TInternetCore();

  virtual void FormXMLTabl() {}
  virtual void AfterFormXMLTabl() {}

  // There is no online service: every request fails.
  bool SendRequest() { return false; }
  void AfterRequest() {}
  void FreeTables();

  uint8_t Flags = 0;
  // Reply documents of up to eight requests with four tables each; nothing fills them.
  std::array<std::array<std::unique_ptr<TZanXMLTag>, 4>, 8> Tables;
};

class TOnlineScoreEx final : public TInternetCore {
public:
  void FormXMLTabl() override;
  void AfterFormXMLTabl() override {}

  int32_t Value1 = 0;
  int32_t Value2 = 0;
  int32_t Value3 = 1;
};
