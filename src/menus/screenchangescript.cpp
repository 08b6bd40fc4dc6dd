/*
 * Switches screens by handing the engine a fixed scene name, which must match the scene exactly.
 * Method names can differ from scene names, as with Mgame, which loads "Dezadu". The way to the
 * menu requests its advert before loading.
 */
#include "menus/screenchangescript.h"

namespace wc {

void screenchangescript::Credits() { engine().loadScene("Credits"); }
void screenchangescript::Setting1() { engine().loadScene("Setting 1"); }
void screenchangescript::Setting2() { engine().loadScene("Setting 2"); }
void screenchangescript::Howto1() { engine().loadScene("How to 1"); }
void screenchangescript::Howto2() { engine().loadScene("How to 2"); }
void screenchangescript::Howto3() { engine().loadScene("How to 3"); }
void screenchangescript::Menu() {
  engine().ads().showInterstitial();
  engine().loadScene("Menu");
}
void screenchangescript::Game() { engine().loadScene("Game"); }
void screenchangescript::Mgame() { engine().loadScene("Dezadu"); }

}  // namespace wc
