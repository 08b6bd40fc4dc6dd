#include "scenes/BoardArt.h"

#include "scenes/SceneKit.h"

namespace wc::art {

SpriteRenderer* look(GameObject* o, Piece piece) {
  struct Art {
    const char* sprite;
    float size;
    Vec2 offset;
  };
  static constexpr Art kArt[] = {
      {"cup", 0.58f, {}},
      {"marker_blue", 0.66f, {}},
      {"marker_green", 0.5f, {}},
      {"disc", 0.40f, {}},
      // The middle cross's ticks and centre stand on cell corners.
      {"tick", 0.675f, {-kHalfCell, -kHalfCell}},
      {"centre", 0.9f, {-kHalfCell, -kHalfCell}},
      {"corner_ring", 0.62f, {-2 * kHalfCell, -2 * kHalfCell}},
  };
  const Art& a = kArt[static_cast<int>(piece)];
  auto* r = o->add<SpriteRenderer>();
  r->setSprite(a.sprite);
  r->size = {a.size, a.size};
  r->offset = a.offset;
  return r;
}

GameObject* addBoard(Scene& s, GameObject* parent, Vec2 shift) {
  return kit::sprite(parent, s, "Board", "board", {-kHalfCell + shift.x, -kHalfCell + shift.y, 20}, {5.70f, 5.70f});
}

Text* addCornerLabel(Scene& s, GameObject* parent, const char* name, Cell corner, Vec2 shift) {
  Vec3 at = rules::cellToPosition(corner, 1);
  at.x += shift.x;
  at.y += shift.y;
  // Upright, and as large as the hint line under the board (36 canvas pixels, 0.2 world
  // units); the longest label, "Finish", still inside its cell.
  return kit::worldText(parent, s, name, "", at, 0.21f, kit::kInk)->get<Text>();
}

}  // namespace wc::art
