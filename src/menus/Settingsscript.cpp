#include "menus/Settingsscript.h"

namespace wc {

void Settingsscript::Start() {}
void Settingsscript::three_cups() {}
void Settingsscript::six_cups() {}
void Settingsscript::setup_1() {}
void Settingsscript::setup_2() {}
void Settingsscript::setup_3() {}

void Settingsscript::resetStatics() {
  cups = 0;
  board_setup = 0;
  for (int& v : difficulty) v = 0;
}

}  // namespace wc
