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
  // An empty `fn` removes the key's callback.
  void set(const std::string& key, std::function<void()> fn);
  void run() const;

 private:
  std::vector<std::pair<std::string, std::function<void()>>> hooks_;
};

}  // namespace wc
