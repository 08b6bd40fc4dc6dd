#pragma once
#include <optional>

#include "../Engine.h"

namespace wc::desktop {

// Where the portrait design canvas lies in the output: scaled uniformly to fit and centred.
struct CanvasFit {
  float scale = 1;
  float left = 0;
  float top = 0;

  static CanvasFit fit(int outW, int outH) {
    CanvasFit f;
    if (outW <= 0 || outH <= 0) return f;
    const float sx = static_cast<float>(outW) / kCanvasW;
    const float sy = static_cast<float>(outH) / kCanvasH;
    f.scale = sx < sy ? sx : sy;
    f.left = (static_cast<float>(outW) - kCanvasW * f.scale) / 2;
    f.top = (static_cast<float>(outH) - kCanvasH * f.scale) / 2;
    return f;
  }
  Vec2 toOutput(Vec2 c) const { return {left + c.x * scale, top + c.y * scale}; }
  // The canvas point under an output pixel; none outside the canvas.
  std::optional<Vec2> toCanvas(float x, float y) const {
    Vec2 c{(x - left) / scale, (y - top) / scale};
    if (!(c.x >= 0 && c.x <= kCanvasW && c.y >= 0 && c.y <= kCanvasH)) return std::nullopt;
    return c;
  }
};

}  // namespace wc::desktop
