#pragma once
#include "platform/Engine.h"

namespace wc {

// The quit button.
class exitscript : public ComponentOf<exitscript> {
 public:
  void Exit();
};

}  // namespace wc
