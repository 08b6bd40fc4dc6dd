#include "core/MoveScene.h"

#include "core/Seats.h"

namespace wc::movescene {

bool removeDiscsAt(Engine& e, Vec3 at) {
  bool any = false;
  for (GameObject* disc : e.findWithTag("color"))
    if (disc->position().x == at.x && disc->position().y == at.y) {
      e.destroy(disc);
      any = true;
    }
  return any;
}

GameObject* cupAt(Engine& e, Vec3 at) {
  for (GameObject* cup : e.findWithTag("unclicked"))
    if (cup->position().x == at.x && cup->position().y == at.y) return cup;
  return nullptr;
}

GameObject* showOutcome(Engine& e, const MatchOptions& o, const rules::MoveOutcome& done, Vec3 discAt, GameObject* discTemplate,
                 GameObject* challengeButton) {
  if (auto colour = seats::seatColor(o, done.cup); colour && discTemplate)
    if (auto* r = discTemplate->get<SpriteRenderer>()) r->setColor(Color::from32(*colour));
  if (!done.goal) return nullptr;
  if (challengeButton) challengeButton->setActive(false);
  if (done.revealed) {
    e.sound().play("reveal");
    e.sound().vibrate();
  }
  return e.instantiate(discTemplate, discAt);
}

}  // namespace wc::movescene
