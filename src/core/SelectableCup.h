#pragma once
#include "platform/Engine.h"

namespace wc {

class MatchDriver;

// On every cup: a touch on it goes to the match, which selects the cup and shows where it
// can go, or says why it does not.
class SelectableCup : public ComponentOf<SelectableCup> {
 public:
  MatchDriver* driver = nullptr;

  void onPointerDown() override;
};

}  // namespace wc
