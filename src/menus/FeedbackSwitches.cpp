/*
 * Flips the two prefs and refreshes the menu's captions; a toggle stores first, because apply and
 * showCaptions read the prefs back.
 */
#include "menus/FeedbackSwitches.h"

namespace wc {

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
  // With nothing stored and a system that asks for less motion, motionOn() is false, so the first
  // press stores 1.
  engine().prefs().set("motion", feedbackprefs::motionOn() ? 0 : 1);
  feedbackprefs::apply();
  showCaptions();
}

void FeedbackSwitches::showCaptions() {
  if (soundCaption) soundCaption->setText(feedbackprefs::soundOn() ? "Sound: on" : "Sound: off");
  if (motionCaption) motionCaption->setText(feedbackprefs::motionOn() ? "Motion: on" : "Motion: off");
}

}  // namespace wc
