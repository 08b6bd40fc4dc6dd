#pragma once
#include "core/HintLine.h"

namespace wc {

// On the board (a collider over its cells): a touch on it while input is locked is
// explained by the hint line; any other touch there does nothing, as always.
class BoardTouch : public ComponentOf<BoardTouch> {
 public:
  explicit BoardTouch(const Match& m) : match_(m) {}
  HintLine* hint = nullptr;
  void onPointerDown() override {
    if (match_.boardLocked && hint) hint->lockedTouch(std::nullopt);
  }

 private:
  const Match& match_;
};

}  // namespace wc
