// The message of the effect error an action raises, so that a test can compare the readers'
// texts in one expression.
#pragma once

#include <functional>
#include <string>

#include "effects/ZanFXErrors.h"

namespace fxtest {

inline std::string ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const EZanFXError& e) {
    return e.what();
  }
  return "no exception";
}

}  // namespace fxtest
