#include "menus/MatchOptionsScreen.h"

#include "core/Colours.h"

namespace wc {

namespace {
// The chosen button's image is opaque white, the others' white at alpha 0.
void mark(const char* buttonName, bool chosen) {
  GameObject* b = engine().find(buttonName);
  b->get<Button>()->image()->setColor(chosen ? colours::kChosen : colours::kNotChosen);
}
}  // namespace

void MatchOptionsScreen::start() {
  options_.cups = CupCount::Three;
  options_.layout = MatchLayout::TwoPlayers;
  // Only the two defaults are marked; the other three open invisible in the design.
  mark("Button 3 player", true);
  mark("Button 2player", true);
}

void MatchOptionsScreen::chooseCups(CupCount cups) {
  options_.cups = cups;
  mark("Button 3 player", cups == CupCount::Three);
  mark("Button 6 player", cups == CupCount::Six);
}

void MatchOptionsScreen::chooseLayout(MatchLayout layout) {
  options_.layout = layout;
  mark("Button 2player", layout == MatchLayout::TwoPlayers);
  mark("Button 22player", layout == MatchLayout::TwoTeams);
  mark("Button 4player", layout == MatchLayout::FourPlayers);
}

}  // namespace wc
