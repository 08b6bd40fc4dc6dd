#include "menus/Settingsscript.h"

namespace wc {

namespace {
// The chosen button's image is opaque white, the others' white at alpha 0. The channels
// are written on the 0..255 scale; the renderer clamps them to full.
void mark(const char* buttonName, bool chosen) {
  GameObject* b = engine().find(buttonName);
  b->get<Button>()->image()->setColor(Color{255.0f, 255.0f, 255.0f, chosen ? 255.0f : 0.0f});
}
}  // namespace

void Settingsscript::start() {
  cups = 1;
  board_setup = 1;
  // Only the two defaults are marked; the other three open invisible in the design.
  mark("Button 3 player", true);
  mark("Button 2player", true);
}

void Settingsscript::three_cups() {
  cups = 1;
  mark("Button 3 player", true);
  mark("Button 6 player", false);
}

void Settingsscript::six_cups() {
  cups = 2;
  mark("Button 3 player", false);
  mark("Button 6 player", true);
}

void Settingsscript::setup_1() {
  board_setup = 1;
  mark("Button 2player", true);
  mark("Button 22player", false);
  mark("Button 4player", false);
}

void Settingsscript::setup_2() {
  board_setup = 2;
  mark("Button 2player", false);
  mark("Button 22player", true);
  mark("Button 4player", false);
}

void Settingsscript::setup_3() {
  board_setup = 3;
  mark("Button 2player", false);
  mark("Button 22player", false);
  mark("Button 4player", true);
}

void Settingsscript::resetStatics() {
  cups = 0;
  board_setup = 0;
  for (int& v : difficulty) v = 0;
}

}  // namespace wc
