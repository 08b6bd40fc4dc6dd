#pragma once
#include <functional>

#include "core/Match.h"
#include "platform/Engine.h"

namespace wc {

// The pause button's panel over the match. While it is open the scene's clock stands still,
// so every wait of the match goes on afterwards with the time it had left, and nothing but
// the panel takes a touch. Back opens and closes it; once the match is over (the pause
// button hidden), Back leaves as the menu button does. "Leave match" keeps the saved match
// for "Continue match" on the menu; "New match" asks first, on the panel, with the clock
// still standing: "New match" there starts one, "Keep playing" (or Back) goes on with this one.
// Its object and the panel's run while the scene is paused.
class MatchSetup;

class PausePanel : public ComponentOf<PausePanel> {
 public:
  GameObject* panel = nullptr;       // "Pause panel"
  GameObject* choices = nullptr;     // its title and three buttons
  GameObject* question = nullptr;    // "Text confirm" and its two buttons, hidden until asked
  MatchSetup* setup = nullptr;       // the pause button, and the menu button at the end
  std::function<void()> toNewMatch;  // the way "Play again" goes
  std::function<void()> toMenu;      // the way "Button exit" goes

  void start() override;
  void open();
  void resume();
  void askNewMatch();  // "New match": the question
  void newMatch();     // "New match" asked and confirmed: the saved match goes, a new one starts
  void keepPlaying();  // "Keep playing": the question goes and the match goes on
  void leave();        // "Leave match": the menu, the saved match kept
  bool onBack() override;
  // P opens and closes the panel as Back does.
  bool onKey(Key k) override;

 private:
  bool isOpen() const { return panel && panel->activeSelf(); }
  void showQuestion(bool asked);
};

}  // namespace wc
