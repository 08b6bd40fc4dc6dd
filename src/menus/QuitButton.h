#pragma once
#include "platform/Engine.h"

namespace wc {

// The quit button.
class QuitButton : public ComponentOf<QuitButton> {
 public:
  void quit();
};

}  // namespace wc
