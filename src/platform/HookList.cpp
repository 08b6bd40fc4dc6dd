#include "HookList.h"

#include <algorithm>

namespace wc {

void HookList::set(const std::string& key, std::function<void()> fn) {
  if (!fn) {
    hooks_.erase(std::remove_if(hooks_.begin(), hooks_.end(), [&](const auto& h) { return h.first == key; }),
                 hooks_.end());
    return;
  }
  for (auto& h : hooks_)
    if (h.first == key) {
      h.second = std::move(fn);
      return;
    }
  hooks_.emplace_back(key, std::move(fn));
}

void HookList::run() const {
  // A copy: a hook may register or remove hooks while the list runs.
  auto hooks = hooks_;
  for (auto& h : hooks) h.second();
}

}  // namespace wc
