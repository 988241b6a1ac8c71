/*
 * Records the previous state of a variable on every Set() or Unset(), and the destructor replays
 * those records backwards through setenv and unsetenv.
 */
#pragma once

#include <stdlib.h>

#include <string>
#include <vector>

// Sets or removes environment variables for one test and puts the old values
// back afterwards.
class ScopedEnvironment {
 public:
  ScopedEnvironment() = default;
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
  ~ScopedEnvironment() {
    // Going backwards lets the earliest record win when one name changed twice. After Set("A","1")
    // and Set("A","2"), "1" is restored first and then A's original state.
    for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
      if (it->existed) {
        ::setenv(it->name.c_str(), it->value.c_str(), 1);
      } else {
        ::unsetenv(it->name.c_str());
      }
    }
  }

  void Set(const std::string& name, const std::string& value) {
    Save(name);
    ::setenv(name.c_str(), value.c_str(), 1);
  }
  void Unset(const std::string& name) {
    Save(name);
    ::unsetenv(name.c_str());
  }

 private:
  void Save(const std::string& name) {
    const char* old = ::getenv(name.c_str());
    // existed separates an absent variable, which is unset again, from one that held an empty
    // value.
    m_saved.push_back({name, old != nullptr, old != nullptr ? old : ""});
  }

  struct Saved {
    std::string name;
    bool existed;
    std::string value;
  };
  std::vector<Saved> m_saved;
};
