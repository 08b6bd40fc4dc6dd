#include "challenge/PanelLook.h"

namespace wc {

void PanelLook::update() {
  if (!panel) return;
  const ChallengeState& ch = match_.challenge;
  const bool picked = ch.picked != 0;
  if (GameObject* confirm = panel->confirmButton; confirm && confirm->activeInHierarchy())
    light(confirm, confirmCaption, picked);
  // A computer's challenge shows its pick alone; nothing there is for a person to pick.
  const bool byComputer = panel->confirmButton && !panel->confirmButton->activeSelf();
  for (int k = 0; k < 3; ++k)
    if (unavailable[k]) unavailable[k]->setActive(!byComputer && !ch.openToPerson[k]);
}

void PanelLook::light(GameObject* button, Text* caption, bool lit) {
  if (auto* img = button ? button->get<Image>() : nullptr) img->setColor(lit ? kLit : kDimmed);
  if (caption) caption->setColor(lit ? kInkLit : kInkDimmed);
}

}  // namespace wc
