/*
 * Offers the tutorial once, and stores the pref only when the offer is really made.
 */
#include "menus/TutorialOffer.h"

namespace wc {

void TutorialOffer::start() {
  const bool offer = !engine().prefs().get("tutorial") && !(continueButton && continueButton->activeSelf());
  if (button) button->setActive(offer);
  if (!offer) return;
  if (tagline) tagline->setActive(false);
  engine().prefs().set("tutorial", 1);
}

}  // namespace wc
