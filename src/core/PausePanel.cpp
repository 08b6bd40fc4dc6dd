#include "core/PausePanel.h"

#include "core/MatchSetup.h"
#include "core/SavedMatch.h"

namespace wc {

void PausePanel::start() {
  if (panel) panel->setActive(false);
  engine().setCatchBack(true);
}

void PausePanel::open() {
  if (isOpen()) return;
  engine().pauseScene();
  if (panel) panel->setActive(true);
}

void PausePanel::resume() {
  if (!isOpen()) return;
  panel->setActive(false);
  engine().resumeScene();
}

void PausePanel::newMatch() {
  savedmatch::forget();
  if (toNewMatch) toNewMatch();
}

void PausePanel::leave() {
  savedmatch::forget();
  if (toMenu) toMenu();
}

bool PausePanel::onBack() {
  auto shown = [](const GameObject* o) { return o && o->activeSelf(); };
  if (isOpen())
    resume();
  else if (setup && shown(setup->pauseButton))
    open();
  else if (setup && shown(setup->exitButton) && toMenu)
    toMenu();
  return true;
}

bool PausePanel::onKey(Key k) {
  if (k != Key::P) return false;
  if (isOpen())
    resume();
  else if (setup && setup->pauseButton && setup->pauseButton->activeSelf())
    open();
  return true;
}

}  // namespace wc
