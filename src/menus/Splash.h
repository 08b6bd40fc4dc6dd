#pragma once

#include "platform/Engine.h"

namespace wc {

// The splash screen: it gives way to the menu after `seconds` seconds.
class Splash : public ComponentOf<Splash> {
 public:
  float seconds = 3.0f;
  const char* nextScene = "Menu";
  void start() override;
  Sequence showThenLeave();
};

}  // namespace wc
