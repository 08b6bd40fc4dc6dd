#include "core/MatchKeys.h"

#include <algorithm>

#include "core/BoardRules.h"
#include "core/MatchDriver.h"
#include "core/MatchTexts.h"

namespace wc {

namespace {
// Where the ring starts: the middle of the start line of the seat to move.
Cell startCell(int seat) {
  switch (seat) {
    case 1: return {4, 7};
    case 2: return {7, 4};
    case 4: return {0, 3};
    default: return {3, 0};
  }
}
}  // namespace

void MatchKeys::start() {
  if (ring) ring->setActive(false);
}

bool MatchKeys::ringWanted() const {
  return placed_ && engine().keyboardInUse() && !engine().focusedButton() && !match_.challenge.shown;
}

// Per frame: the ring follows the keyboard's use (a touch puts it away).
void MatchKeys::update() {
  if (ring && ring->activeSelf() != ringWanted()) ring->setActive(ringWanted());
}

void MatchKeys::showRing() {
  if (!placed_) cell_ = match_.selection ? match_.selection->cup : startCell(match_.seatToMove);
  placed_ = true;
  engine().focusButton(nullptr);  // the board has the focus now
  if (ring) {
    ring->setPosition(rules::cellToPosition(cell_, ring->position().z));
    ring->setActive(true);
  }
  engine().announce(texts::cellText(match_, options_, cell_));
}

bool MatchKeys::onKey(Key k) {
  if (panelAsks()) {
    if (!driver) return false;
    switch (k) {
      case Key::One: driver->pick(1); return true;
      case Key::Two: driver->pick(2); return true;
      case Key::Three: driver->pick(3); return true;
      case Key::Four: return true;  // the panel has three options
      case Key::Enter: driver->confirm(); return true;
      case Key::Backspace: driver->cancel(); return true;
      default: break;
    }
  }
  switch (k) {
    case Key::C:
      if (challengeButton && challengeButton->activeInHierarchy())
        if (auto* b = challengeButton->get<Button>(); b && b->onClick) b->onClick();
      return true;
    case Key::Left:
    case Key::Right:
    case Key::Up:
    case Key::Down: {
      if (match_.challenge.shown) return true;
      // The first arrow shows the ring where it was; the next ones move it.
      if (ring && ring->activeSelf()) {
        const int dx = k == Key::Left ? -1 : k == Key::Right ? 1 : 0;
        const int dy = k == Key::Down ? -1 : k == Key::Up ? 1 : 0;
        cell_ = {std::clamp(cell_.x + dx, 0, 7), std::clamp(cell_.y + dy, 0, 7)};
      }
      showRing();
      return true;
    }
    case Key::Enter:
    case Key::Space: {
      if (!ringWanted()) return false;
      const bool selected = match_.selection.has_value();
      const Vec3 at = rules::cellToPosition(cell_, 0);
      engine().touchWorld({at.x, at.y});
      if (match_.selection && !selected) engine().announce(texts::selectedText(*match_.selection));
      return true;
    }
    default: return false;
  }
}

}  // namespace wc
