/*
 * Exchanges an object's two placements in place, so a second call restores the first; a text's
 * font size and box follow only when the stored font size is above 0.
 */
#include "Layout.h"

#include <utility>

#include "GameObject.h"

namespace wc {

void swapPlacement(GameObject& o) {
  if (!o.otherLayout) return;
  Placement& other = *o.otherLayout;
  const Vec3 was = o.position();
  o.setPosition(other.position);
  other.position = was;
  std::swap(o.size, other.size);
  if (auto* t = o.get<Text>(); t && other.fontSize > 0) {
    std::swap(t->fontSize, other.fontSize);
    std::swap(t->box, other.textBox);
  }
}

}  // namespace wc
