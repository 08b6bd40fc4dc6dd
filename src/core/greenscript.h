#pragma once
#include <string>
#include <vector>

#include "platform/Engine.h"

namespace wc {

// On each target marker: a touch carries out the move to its cell.
class greenscript : public ComponentOf<greenscript> {
 public:
  GameObject* color_center = nullptr;  // template: the coloured disc, tag "color"
  GameObject* blue = nullptr;
  std::vector<GameObject*> green;
  std::vector<GameObject*> clicked;
  std::vector<GameObject*> color_c;
  GameObject* Move_wait = nullptr;  // template: the wait object
  std::string sprite_green = "marker_green";
  std::string sprite_red = "marker_red";
  // The last move: [1], [2] source; [3], [4] target; [5] the cup's owner; [6] the mover.
  static inline int lost_turn[7] = {};

  void start() override;
  void onPointerDown() override;
  void onPointerEnter() override;
  void onPointerExit() override;

  static void resetStatics();

 private:
  SpriteRenderer* spriteRenderer = nullptr;
};

}  // namespace wc
