// An IZanMusic that records what it was asked to play, and fails on request.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "core/ZanInterfaces.h"

class FakeMusic final : public IZanMusic {
public:
  std::vector<std::string> Played;
  bool Fail = false;

protected:
  void DoPlayMusic(const std::string& name) override {
    if (Fail) throw std::runtime_error("fake failure");
    Played.push_back(name);
  }
};
