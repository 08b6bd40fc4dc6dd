/*
 * The panel's own active flag is the open state, and the scene's clock is stopped and started
 * along with it. On the panel the choices and the question take turns, and each opening begins
 * with the choices.
 */
#include "core/PausePanel.h"

#include "core/MatchSetup.h"
#include "core/SavedMatch.h"

namespace wc {

void PausePanel::start() {
  if (panel) panel->setActive(false);
  showQuestion(false);
  engine().setCatchBack(true);
}

void PausePanel::showQuestion(bool asked) {
  if (choices) choices->setActive(!asked);
  if (question) question->setActive(asked);
}

void PausePanel::open() {
  if (isOpen()) return;
  engine().pauseScene();
  showQuestion(false);
  if (panel) panel->setActive(true);
}

void PausePanel::resume() {
  if (!isOpen()) return;
  // isOpen has already made sure that the panel exists.
  panel->setActive(false);
  showQuestion(false);
  engine().resumeScene();
}

void PausePanel::askNewMatch() {
  if (isOpen()) showQuestion(true);
}

void PausePanel::newMatch() {
  savedmatch::forget();
  if (toNewMatch) toNewMatch();
}

void PausePanel::keepPlaying() { resume(); }

void PausePanel::leave() {
  // The match stays in the store as it was last saved: "Continue match" goes on with it.
  if (toMenu) toMenu();
}

// The open panel comes before the scene's buttons, and the result is true even when no case
// applies.
bool PausePanel::onBack() {
  auto shown = [](const GameObject* o) { return o && o->activeSelf(); };
  if (isOpen() && shown(question))
    keepPlaying();
  else if (isOpen())
    resume();
  else if (setup && shown(setup->pauseButton))
    open();
  else if (setup && shown(setup->exitButton) && toMenu)
    toMenu();
  return true;
}

// Unlike Back, P never leaves for the menu: with the panel closed and the pause button hidden it
// does nothing.
bool PausePanel::onKey(Key k) {
  if (k != Key::P) return false;
  if (isOpen())
    resume();
  else if (setup && setup->pauseButton && setup->pauseButton->activeSelf())
    open();
  return true;
}

}  // namespace wc
