#pragma once
#include <optional>

#include "../Engine.h"

namespace wc::desktop {

// Where the design canvas (portrait, or landscape for a screen that has it) lies in the
// output: the view (the canvas with the room beside it, Engine::view) scaled uniformly to
// fit the output and centred.
struct CanvasFit {
  float scale = 1;
  float left = 0;  // where the canvas's top left corner lands in the output
  float top = 0;
  View view;

  static CanvasFit fit(int outW, int outH, View view = {}) {
    CanvasFit f;
    f.view = view;
    if (outW <= 0 || outH <= 0) return f;
    const float sx = static_cast<float>(outW) / view.size.x;
    const float sy = static_cast<float>(outH) / view.size.y;
    f.scale = sx < sy ? sx : sy;
    f.left = (static_cast<float>(outW) - view.size.x * f.scale) / 2 - view.origin.x * f.scale;
    f.top = (static_cast<float>(outH) - view.size.y * f.scale) / 2 - view.origin.y * f.scale;
    return f;
  }
  Vec2 toOutput(Vec2 c) const { return {left + c.x * scale, top + c.y * scale}; }
  // The canvas point under an output pixel; none outside the view.
  std::optional<Vec2> toCanvas(float x, float y) const {
    Vec2 c{(x - left) / scale, (y - top) / scale};
    if (!view.contains(c)) return std::nullopt;
    return c;
  }
};

}  // namespace wc::desktop
