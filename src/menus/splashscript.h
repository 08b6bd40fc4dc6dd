#pragma once
#include <string>

#include "platform/Engine.h"

namespace wc {

// The splash screen: it gives way to the menu after `timer` seconds.
class splashscript : public ComponentOf<splashscript> {
 public:
  float timer = 3.0f;
  std::string level = "Menu";
  void start() override;
  Sequence splash();
};

}  // namespace wc
