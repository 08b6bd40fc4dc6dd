#pragma once
// Callbacks the game hands the engine for moments of the process (starting afresh,
// quitting), each under a key so that registering again replaces it instead of adding a
// second copy. They run in the order their keys were first registered.
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace wc {

class HookList {
 public:
  void set(const std::string& key, std::function<void()> fn);
  void remove(const std::string& key);
  void run() const;
  bool empty() const { return hooks_.empty(); }

 private:
  std::vector<std::pair<std::string, std::function<void()>>> hooks_;
};

}  // namespace wc
