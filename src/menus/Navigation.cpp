/*
 * Turns button presses into scene loads, each by a fixed scene name given to the engine. Two
 * handlers do more: leaving for the menu requests an advert first, and going online may hand over
 * to the platform, in which case no scene is loaded here.
 */
#include "menus/Navigation.h"

#include "platform/OnlinePlayHere.h"

namespace wc {

void Navigation::toCredits() { engine().loadScene("Credits"); }
void Navigation::toMatchOptions() { engine().loadScene("Setting 1"); }
void Navigation::toPlayers() { engine().loadScene("Setting 2"); }
void Navigation::toHowTo1() { engine().loadScene("How to 1"); }
void Navigation::toHowTo2() { engine().loadScene("How to 2"); }
void Navigation::toHowTo3() { engine().loadScene("How to 3"); }
void Navigation::toMenu() {
  engine().ads().showInterstitial();
  engine().loadScene("Menu");
}
void Navigation::toGame() { engine().loadScene("Game"); }
void Navigation::toLinks() { engine().loadScene("Dezadu"); }
void Navigation::toTutorial() { engine().loadScene("Tutorial"); }
void Navigation::toStatistics() { engine().loadScene("Statistics"); }
void Navigation::toOnline() {
  // Where online play is another program's, the platform starts that one at this screen.
  if (!onlinePlayHere() && engine().system().openOnlinePlay()) return;
  // Reached when online play is here, or when the platform reported that it opened nothing.
  engine().loadScene("Online");
}

}  // namespace wc
