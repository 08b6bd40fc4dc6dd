#pragma once
#include "core/MatchDriver.h"

namespace wc {

// On the board (a collider over its cells): a touch between the cups goes to the match,
// which explains it while the board is locked and otherwise does nothing.
class BoardTouch : public ComponentOf<BoardTouch> {
 public:
  MatchDriver* driver = nullptr;
  void onPointerDown() override {
    if (driver) driver->touchBoard();
  }
};

}  // namespace wc
