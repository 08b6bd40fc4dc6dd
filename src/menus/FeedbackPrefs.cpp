/*
 * Turns the stored prefs into the engine's sound and motion switches.
 */
#include "menus/FeedbackPrefs.h"

namespace wc {

namespace feedbackprefs {

bool soundOn() { return engine().prefs().get("sound").value_or(1) != 0; }

bool motionOn() {
  // A stored answer, even 0, wins over the system's wish.
  if (auto v = engine().prefs().get("motion")) return *v != 0;
  return !engine().system().prefersReducedMotion();
}

void apply() {
  engine().sound().setEnabled(soundOn());
  engine().motion().setEnabled(motionOn());
}

}  // namespace feedbackprefs

}  // namespace wc
