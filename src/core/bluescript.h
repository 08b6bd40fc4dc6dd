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

  void start() override;
  void onPointerDown() override;
  void onPointerEnter() override;
  void onPointerExit() override;

  // Ends the selection: the selected cup is tagged "unclicked" again and the selection
  // marker and every target marker are removed. Also used when the challenge panel opens.
  static void cancelSelection();

 private:
  SpriteRenderer* spriteRenderer = nullptr;
};

}  // namespace wc
