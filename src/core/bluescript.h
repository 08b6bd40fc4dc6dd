#pragma once
#include <string>
#include <vector>

#include "platform/Engine.h"

namespace wc {

// On the selection marker: a touch cancels the selection.
class bluescript : public ComponentOf<bluescript> {
 public:
  GameObject* blue = nullptr;
  std::vector<GameObject*> green;
  std::vector<GameObject*> clicked;
  std::string sprite_blue = "marker_blue";
  std::string sprite_red = "marker_red";

  void Start() override;
  void OnMouseDown() override;
  void OnMouseEnter() override;
  void OnMouseExit() override;

 private:
  SpriteRenderer* spriteRenderer = nullptr;
};

}  // namespace wc
