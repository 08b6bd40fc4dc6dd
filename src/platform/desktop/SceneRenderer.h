#pragma once
#include "Painter.h"

namespace wc::desktop {

// Draws the engine's current scene: the world (sprites and texts, far depth first, then
// creation order) mapped through the scene camera, then the UI in hierarchy order.
class SceneRenderer {
 public:
  explicit SceneRenderer(Painter& p) : painter_(p) {}
  void draw();

 private:
  void drawWorld(const Scene& s);
  void drawUi();
  Painter& painter_;
};

}  // namespace wc::desktop
