#include "challenge/PanelLook.h"

namespace wc {

void PanelLook::update() {
  if (!panel) return;
  const ChallengeState& ch = match_.challenge;
  const bool picked = ch.picked != 0;
  if (GameObject* confirm = panel->confirmButton; confirm && confirm->activeInHierarchy()) {
    if (auto* img = confirm->get<Image>()) img->setColor(picked ? kLit : kDimmed);
    if (confirmCaption) confirmCaption->setColor(picked ? kInkLit : kInkDimmed);
  }
  // A computer's challenge shows its pick alone; nothing there is for a person to pick.
  const bool byComputer = panel->confirmButton && !panel->confirmButton->activeSelf();
  for (int k = 0; k < 3; ++k)
    if (unavailable[k]) unavailable[k]->setActive(!byComputer && !ch.openToPerson[k]);
}

}  // namespace wc
