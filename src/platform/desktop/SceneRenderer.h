#pragma once
#include <vector>

#include "Painter.h"

namespace wc::desktop {

// Draws the engine's current scene: the world (sprites and texts, far depth first, then
// creation order) mapped through the scene camera, then the UI in hierarchy order. A world
// sprite that lies wholly under an opaque UI rectangle (an open panel) is not drawn at all:
// the rectangle would paint over every one of its pixels.
// An animated object and its children are drawn where their animation has them (Motion.h).
class SceneRenderer {
 public:
  explicit SceneRenderer(Painter& p) : painter_(p) {}
  void draw();

 private:
  struct Box {
    float x0, y0, x1, y1;
    bool holds(const Box& b) const { return b.x0 >= x0 && b.y0 >= y0 && b.x1 <= x1 && b.y1 <= y1; }
  };
  void collectCovers();
  bool covered(const Box& b) const;
  void drawWorld(const Scene& s);
  void drawUi();
  std::vector<Box> covers_;
  Painter& painter_;
};

}  // namespace wc::desktop
