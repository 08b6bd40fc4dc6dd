#pragma once
// A picture that belongs with another (its parent), such as the light outline under a
// tinted board mark: it stands where the parent stands as it starts, `depth` further from
// the eye, and is drawn from then on. The marks it goes with never move.
#include "platform/Engine.h"

namespace wc {

class FollowsParent : public ComponentOf<FollowsParent> {
 public:
  float depth = 0.01f;

  void start() override {
    GameObject* self = gameObject();
    if (GameObject* p = self->parent()) {
      const Vec3 at = p->position();
      self->setPosition({at.x, at.y, at.z + depth});
    }
    if (auto* r = self->get<SpriteRenderer>()) r->setEnabled(true);
  }
};

}  // namespace wc
