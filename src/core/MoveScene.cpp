/*
 * Turns the state left by the rules into scene objects and never changes the match. Pieces are
 * looked up by tag and by exact x and y, with depth ignored, so a caller must pass the very
 * coordinates the piece stands at. showOutcome handles one finished move, while setOutPieces
 * builds a whole board from its codes.
 */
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

GameObject* showOutcome(Engine& e, const MatchOptions& o, const rules::MoveOutcome& done, Vec3 discAt,
                        GameObject* discTemplate, GameObject* challengeButton) {
  // The template is coloured before the disc is made from it, and a move that misses the goal line
  // colours it as well.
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

namespace {
// The seat a locked or revealed cup belongs to: for a locked one, the seat whose goal line
// holds it.
int discOwner(int code, Cell c) {
  // A revealed code still carries its seat, so kRevealed + 3 gives 3. The locked code is the same
  // for every seat, so only the cell can tell the owner.
  if (code != cellcode::kLocked) return code - cellcode::kRevealed;
  for (int s = 1; s <= kSeats; ++s)
    if (rules::inGoalLine(s, c.x, c.y)) return s;
  return 0;
}
}  // namespace

void setOutPieces(Engine& e, const Match& m, const MatchOptions& o, GameObject* cupTemplate, GameObject* discTemplate) {
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      const int code = m.board[x][y];
      const bool hidden = isSeat(code);
      const bool shown = code == cellcode::kLocked || isSeat(code - cellcode::kRevealed);
      if (!hidden && !shown) continue;
      if (cupTemplate) e.instantiate(cupTemplate, rules::cellToPosition({x, y}, 5));
      if (!shown || !discTemplate) continue;
      GameObject* disc = e.instantiate(discTemplate, rules::cellToPosition({x, y}, 0));
      auto colour = seats::seatColor(o, discOwner(code, {x, y}));
      // Here the new disc is coloured, not the template, which keeps its own colour.
      if (colour && disc)
        if (auto* r = disc->get<SpriteRenderer>()) r->setColor(Color::from32(*colour));
    }
}

}  // namespace wc::movescene
