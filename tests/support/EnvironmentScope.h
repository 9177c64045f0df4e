// Environment variables set or cleared for one test and restored after it.
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

class EnvironmentScope {
public:
  EnvironmentScope() = default;
  EnvironmentScope(const EnvironmentScope&) = delete;
  EnvironmentScope& operator=(const EnvironmentScope&) = delete;
  ~EnvironmentScope() {
    // Restores newest first, so a variable set several times ends with the value it had before its
    // first Set.
    for (auto it = FSaved.rbegin(); it != FSaved.rend(); ++it) {
      if (it->Set) setenv(it->Name.c_str(), it->Value.c_str(), 1);
      else unsetenv(it->Name.c_str());
    }
  }
  // nullptr clears the variable.
  void Set(const std::string& name, const char* value) {
    const char* old = std::getenv(name.c_str());
    // Keeps an existing variable with an empty value apart from one that did not exist, which the
    // destructor unsets.
    FSaved.push_back({name, old != nullptr, old != nullptr ? old : ""});
    if (value != nullptr) setenv(name.c_str(), value, 1);
    else unsetenv(name.c_str());
  }

private:
  struct Saved {
    std::string Name;
    bool Set = false;
    std::string Value;
  };
  std::vector<Saved> FSaved;
};

