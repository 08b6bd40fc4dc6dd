/*
 * Fills the two texts and shows the panel when the match's end-button flag turns on, and hides the
 * panel when it turns off.
 */
#include "core/MatchSummary.h"

#include "core/MatchTexts.h"

namespace wc {

void MatchSummary::start() {
  if (panel && !shown_) panel->setActive(false);
}

void MatchSummary::show(const Match& m) {
  const bool now = m.endButtonsShown;
  if (now == shown_) return;
  shown_ = now;
  if (now) {
    if (title) title->setText(texts::summaryTitle(options_, m));
    if (lines) lines->setText(texts::summaryLines(options_, m));
  }
  if (panel) panel->setActive(now);
}

}  // namespace wc
