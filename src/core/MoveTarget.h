#pragma once
#include "platform/Engine.h"

namespace wc {

class MatchDriver;

// On each target marker: a touch moves the selected cup to its cell; it lights up under the
// pointer while the board is open.
class MoveTarget : public ComponentOf<MoveTarget> {
 public:
  MatchDriver* driver = nullptr;
  static constexpr const char* kIdleSprite = "marker_green";
  static constexpr const char* kHoverSprite = "marker_red";  // under the pointer

  void start() override;
  void onPointerDown() override;
  void onPointerEnter() override;
  void onPointerExit() override;

 private:
  SpriteRenderer* spriteRenderer_ = nullptr;
};

}  // namespace wc
