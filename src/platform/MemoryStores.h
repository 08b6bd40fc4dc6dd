#pragma once
// Stores that live as long as their owner: the headless backend's (a test reads and
// changes them directly) and the desktop's when no file can hold its values.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Services.h"

namespace wc {

class MemoryPrefs : public PrefStore {
 public:
  std::optional<int> get(const std::string& key) override {
    auto it = values.find(key);
    if (it == values.end()) return std::nullopt;
    return it->second;
  }
  void set(const std::string& key, int value) override {
    lists.erase(key);
    values[key] = value;
  }
  std::vector<int> getList(const std::string& key) override {
    auto it = lists.find(key);
    return it == lists.end() ? std::vector<int>{} : it->second;
  }
  void setList(const std::string& key, const std::vector<int>& v) override {
    if (v.size() < 2 || v.size() > 8) return;
    values.erase(key);
    lists[key] = v;
  }
  std::map<std::string, int> values;
  std::map<std::string, std::vector<int>> lists;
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
