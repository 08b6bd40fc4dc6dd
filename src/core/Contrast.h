#pragma once
// How far two colours stand apart for the eye: the relative luminance and contrast ratio of
// the usual accessibility measure (1:1 the same, 21:1 black on white), and of the game's dark
// ink and light edge the one that stands out more from a colour. A seat's colour is a
// player's choice; what is drawn around it is picked by these.
#include <cmath>

#include "core/Colours.h"

namespace wc::contrast {

inline float channel(float c) {
  c = c < 0 ? 0 : c > 1 ? 1 : c;
  return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}
inline float luminance(const Color& c) {
  return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
}
inline float ratio(const Color& a, const Color& b) {
  const float la = luminance(a), lb = luminance(b);
  return (la > lb ? la + 0.05f : lb + 0.05f) / (la > lb ? lb + 0.05f : la + 0.05f);
}
// The dark ink or the light edge, whichever stands further from `c`: at least 3.8:1 for any
// colour.
inline const Color& inkOn(const Color& c) {
  return ratio(c, colours::kButtonInk) >= ratio(c, colours::kLightEdge) ? colours::kButtonInk : colours::kLightEdge;
}

}  // namespace wc::contrast
