/*
 * Passes the button press on to the platform's quit call and keeps no state.
 */
#include "menus/QuitButton.h"

namespace wc {

void QuitButton::quit() { engine().system().quit(); }

}  // namespace wc
