#pragma once
// How the keyboard's focus ring is drawn round the focused button: a light band with a dark
// one inside it, just outside the button's edge, so that it shows on the dark page, on a
// panel and beside the yellow buttons alike. Both renderers draw its eight bars on top of
// everything else, in canvas pixels.
#include <array>

#include "Color.h"
#include "GameObject.h"

namespace wc {

struct FocusBar {
  Vec2 centre;
  Vec2 size;
  Color colour;
};

inline std::array<FocusBar, 8> focusBars(const GameObject& button) {
  struct Band {
    float from, to;  // canvas pixels beyond the button's edge
    Color colour;
  };
  static constexpr float kLight[3] = {0.98f, 0.97f, 0.94f}, kDark[3] = {0.04f, 0.04f, 0.06f};
  const Band bands[2] = {{9, 17, {kLight[0], kLight[1], kLight[2], 1}}, {2, 9, {kDark[0], kDark[1], kDark[2], 1}}};
  const Vec2 c{button.position().x, button.position().y};
  const float hw = button.size.x / 2, hh = button.size.y / 2;
  std::array<FocusBar, 8> bars{};
  int i = 0;
  for (const Band& b : bands) {
    const float t = b.to - b.from, mid = (b.from + b.to) / 2;
    const float outerW = 2 * (hw + b.to);
    bars[i++] = {{c.x, c.y - hh - mid}, {outerW, t}, b.colour};             // top
    bars[i++] = {{c.x, c.y + hh + mid}, {outerW, t}, b.colour};             // bottom
    bars[i++] = {{c.x - hw - mid, c.y}, {t, 2 * (hh + b.from)}, b.colour};  // left
    bars[i++] = {{c.x + hw + mid, c.y}, {t, 2 * (hh + b.from)}, b.colour};  // right
  }
  return bars;
}

}  // namespace wc
