#pragma once
#include <cmath>
#include <cstdint>

namespace wc {

// A colour as the settings keep it: four 8-bit channels.
struct Color32 {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  friend bool operator==(const Color32&, const Color32&) = default;
};

// A colour as sprites and images carry it: four float channels, 1.0 meaning full.
// Values above 1 are allowed (they draw as 1), which is how the challenge panel
// keeps a colour that no player colour can ever equal.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(const Color&, const Color&) = default;

  static Color from32(Color32 c) { return Color{c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}; }
  static Color white() { return Color{1, 1, 1, 1}; }
  // One channel as an 8-bit value: clamped to 0..1, scaled and rounded.
  static int channel8(float v) {
    if (!(v > 0.0f)) return 0;
    if (v > 1.0f) v = 1.0f;
    return static_cast<int>(std::lround(v * 255.0f));
  }
};

}  // namespace wc
