#include "menus/FeedbackSwitches.h"

namespace wc {

namespace feedbackprefs {

bool soundOn() { return engine().prefs().get("sound").value_or(1) != 0; }

bool motionOn() {
  if (auto v = engine().prefs().get("motion")) return *v != 0;
  return !engine().system().prefersReducedMotion();
}

void apply() {
  engine().sound().setEnabled(soundOn());
  engine().motion().setEnabled(motionOn());
}

}  // namespace feedbackprefs

void FeedbackSwitches::start() {
  feedbackprefs::apply();
  showCaptions();
}

void FeedbackSwitches::toggleSound() {
  engine().prefs().set("sound", feedbackprefs::soundOn() ? 0 : 1);
  feedbackprefs::apply();
  showCaptions();
}

void FeedbackSwitches::toggleMotion() {
  engine().prefs().set("motion", feedbackprefs::motionOn() ? 0 : 1);
  feedbackprefs::apply();
  showCaptions();
}

void FeedbackSwitches::showCaptions() {
  if (soundCaption) soundCaption->setText(feedbackprefs::soundOn() ? "Sound: on" : "Sound: off");
  if (motionCaption) motionCaption->setText(feedbackprefs::motionOn() ? "Motion: on" : "Motion: off");
}

}  // namespace wc
