#pragma once
#include "platform/Engine.h"

namespace wc {

// On every cup: a touch selects the cup and shows where it can go.
class Movescript : public ComponentOf<Movescript> {
 public:
  GameObject* blue = nullptr;   // template: the selection marker, copies "blue(Clone)"
  GameObject* green = nullptr;  // template: the target marker, tag "green"
  GameObject* test = nullptr;   // the lookup of "blue(Clone)"
  // The input lock: while set, touches on cups and markers are ignored.
  static inline bool pause = true;

  void OnMouseDown() override;

  static void resetStatics();
};

}  // namespace wc
