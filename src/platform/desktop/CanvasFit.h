#pragma once
#include <optional>

#include "../Engine.h"

namespace wc::desktop {

// Where the design canvas (portrait, or landscape for a screen that has it) lies in the
// output: scaled uniformly to fit and centred.
struct CanvasFit {
  float scale = 1;
  float left = 0;
  float top = 0;
  Vec2 canvas{kCanvasW, kCanvasH};

  static CanvasFit fit(int outW, int outH, Vec2 canvas = {kCanvasW, kCanvasH}) {
    CanvasFit f;
    f.canvas = canvas;
    if (outW <= 0 || outH <= 0) return f;
    const float sx = static_cast<float>(outW) / canvas.x;
    const float sy = static_cast<float>(outH) / canvas.y;
    f.scale = sx < sy ? sx : sy;
    f.left = (static_cast<float>(outW) - canvas.x * f.scale) / 2;
    f.top = (static_cast<float>(outH) - canvas.y * f.scale) / 2;
    return f;
  }
  Vec2 toOutput(Vec2 c) const { return {left + c.x * scale, top + c.y * scale}; }
  // The canvas point under an output pixel; none outside the canvas.
  std::optional<Vec2> toCanvas(float x, float y) const {
    Vec2 c{(x - left) / scale, (y - top) / scale};
    if (!(c.x >= 0 && c.x <= canvas.x && c.y >= 0 && c.y <= canvas.y)) return std::nullopt;
    return c;
  }
};

}  // namespace wc::desktop
