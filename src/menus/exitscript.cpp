/*
 * Passes the button press on to the platform's quit call and keeps no state.
 */
#include "menus/exitscript.h"

namespace wc {

void exitscript::Exit() { engine().system().quit(); }

}  // namespace wc
