#pragma once
// The two layouts a screen can have: portrait on the 1080×1920 design canvas, and
// landscape on 1920×1080 for a window wider than tall (a tablet lying on the table). The
// objects, names and behaviour are the same in both; only positions and sizes differ.
#include "Vec.h"

namespace wc {

class GameObject;

enum class Layout { Portrait, Landscape };

// Where an object goes in one layout: its position, its UI rectangle, and for a text its
// font size and wrap box (a font size of 0 leaves the text as it is).
struct Placement {
  Vec3 position{};
  Vec2 size{};
  float fontSize = 0;
  Vec2 textBox{};
};

// Swaps an object's placement with the one it keeps for the other layout, if it has one.
void swapPlacement(GameObject& o);

}  // namespace wc
