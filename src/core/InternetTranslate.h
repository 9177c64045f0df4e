// A placeholder for fetching translations that does nothing; the game shell owns the one
// instance for the life of its main window.
#pragma once

#include <cstdint>

class TInternetTranslate {
public:
  TInternetTranslate();
  TInternetTranslate(const TInternetTranslate&) = delete;
  TInternetTranslate& operator=(const TInternetTranslate&) = delete;
  virtual ~TInternetTranslate();

  // Hooks for a translation fetch that was never built; both do nothing.
  virtual void Start();
  virtual void Stop();

  uint8_t Active = 0;  // read by nothing
};
