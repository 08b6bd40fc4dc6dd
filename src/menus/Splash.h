#pragma once
#include <string>

#include "platform/Engine.h"

namespace wc {

// The splash screen: it gives way to the menu after `seconds` seconds.
class Splash : public ComponentOf<Splash> {
 public:
  float seconds = 3.0f;
  std::string nextScene = "Menu";
  void start() override;
  Sequence showThenLeave();
};

}  // namespace wc
