#pragma once
// Stores that live as long as their owner: the headless backend's (a test reads and
// changes them directly) and the desktop's when no file can hold its values.
#include <map>
#include <optional>
#include <string>

#include "Services.h"

namespace wc {

class MemoryPrefs : public PrefStore {
 public:
  std::optional<int> get(const std::string& key) override {
    auto it = values.find(key);
    if (it == values.end()) return std::nullopt;
    return it->second;
  }
  void set(const std::string& key, int value) override { values[key] = value; }
  std::map<std::string, int> values;
};

class MemorySaveStore : public SaveStore {
 public:
  std::optional<std::string> load() override { return bytes; }
  bool save(const std::string& b) override {
    bytes = b;
    ++saves;
    return true;
  }
  void clear() override { bytes.reset(); }
  std::optional<std::string> bytes;
  int saves = 0;  // how many times the game saved
};

}  // namespace wc
