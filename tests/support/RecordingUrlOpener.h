// An opener of links that starts nothing and writes down what it was asked to open, so no test
// ever starts the desktop's browser.
#pragma once

#include <string>
#include <vector>

#include "platform/UrlOpener.h"

class RecordingUrlOpener final : public plat::UrlOpener {
public:
  bool Open(const std::string& url, std::string&) override {
    Opened.push_back(url);
    return true;
  }
  std::vector<std::string> Opened;
};
