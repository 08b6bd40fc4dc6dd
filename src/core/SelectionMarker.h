#pragma once
#include "platform/Engine.h"

namespace wc {

class MatchDriver;

// On the selection marker: a touch lets the selected cup go; it lights up under the pointer
// while the board is open.
class SelectionMarker : public ComponentOf<SelectionMarker> {
 public:
  MatchDriver* driver = nullptr;
  static constexpr const char* kIdleSprite = "marker_blue";
  static constexpr const char* kHoverSprite = "marker_red";  // under the pointer

  void start() override;
  void onPointerDown() override;
  void onPointerEnter() override;
  void onPointerExit() override;

 private:
  SpriteRenderer* spriteRenderer_ = nullptr;
};

}  // namespace wc
