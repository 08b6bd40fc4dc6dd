/*
 * Reads the saved match once at start; resume adopts that copy before it loads the Game scene.
 */
#include "menus/ContinueOffer.h"

#include "core/SavedMatch.h"

namespace wc {

void ContinueOffer::start() {
  saved_ = savedmatch::recall();
  if (button) button->setActive(saved_.has_value());
  if (tagline) tagline->setActive(!saved_);
}

void ContinueOffer::resume() {
  if (!saved_) return;
  savedmatch::adopt(*saved_, options_, match_);
  engine().loadScene("Game");
}

}  // namespace wc
