// "Setting 1": cups per player and the layout of the match. The chosen option of each
// group shows a white frame: the button's own image, opaque when chosen and at alpha 0
// otherwise; its plate and caption sit inside it as children.
#include "menus/MatchOptionsScreen.h"
#include "scenes/LandscapeKit.h"
#include "scenes/SceneDesigns.h"
#include "scenes/ScreenKit.h"

namespace wc::scenes {

namespace {

GameObject* option(Scene& s, const char* name, const char* caption, const char* note, float x, float y, float w,
                   float h, std::function<void()> onClick, bool chosen) {
  using namespace kit;
  GameObject* b = image(nullptr, s, name, x, y, w, h, chosen ? kChosen : kNotChosen, "", 36);
  b->add<Button>()->onClick = std::move(onClick);
  image(b, s, "Plate", x, y, w - 24, h - 24, kButton, "", 28);
  text(b, s, "Text", caption, x, y - 30, w - 50, 70, 56, kButtonInk, true);
  text(b, s, "Text note", note, x, y + 42, w - 50, 56, 36, kButtonInk);
  return b;
}
}  // namespace

void designSetting1(Scene& s, MatchOptions& o) {
  using namespace kit;
  page(s, "Match options");
  Navigation* go = navigation(s);
  backKey(s, std::bind_front(&Navigation::toMenu, go));
  auto* opt = s.add("Settings script")->add<MatchOptionsScreen>(o);

  text(nullptr, s, "Text cups", "Cups for each player", 540, 380, 1000, 80, 56, kDim, true);
  option(s, "Button 3 player", "3 cups", "quick match", 290, 530, 440, 200,
         std::bind_front(&MatchOptionsScreen::chooseCups, opt, CupCount::Three), true);
  option(s, "Button 6 player", "6 cups", "long match", 790, 530, 440, 200,
         std::bind_front(&MatchOptionsScreen::chooseCups, opt, CupCount::Six), false);

  text(nullptr, s, "Text layout", "Who plays", 540, 780, 1000, 80, 56, kDim, true);
  option(s, "Button 2player", "2 players", "face to face", 540, 940, 760, 190,
         std::bind_front(&MatchOptionsScreen::chooseLayout, opt, MatchLayout::TwoPlayers), true);
  option(s, "Button 22player", "2 teams of 2", "partners on neighbouring sides", 540, 1160, 760, 190,
         std::bind_front(&MatchOptionsScreen::chooseLayout, opt, MatchLayout::TwoTeams), false);
  option(s, "Button 4player", "4 players", "everyone for themselves", 540, 1380, 760, 190,
         std::bind_front(&MatchOptionsScreen::chooseLayout, opt, MatchLayout::FourPlayers), false);

  navButton(s, go, "Menu", "Menu", 290, 1700, 440, 150, kGrey);
  navButton(s, go, "Setting2", "Next", 790, 1700, 440, 150);

  // Landscape: cups on the left, who plays on the right, Menu and Next at the bottom corners.
  landscape(s);
  place(named(s, "Text title"), 960, 90, 1800, 150);
  place(named(s, "Text cups"), 480, 250, 900, 80);
  place(named(s, "Button 3 player"), 245, 420);
  place(named(s, "Button 6 player"), 715, 420);
  place(named(s, "Text layout"), 1440, 250, 900, 80);
  place(named(s, "Button 2player"), 1440, 385, 760, 170);
  place(named(s, "Button 22player"), 1440, 585, 760, 170);
  place(named(s, "Button 4player"), 1440, 785, 760, 170);
  place(named(s, "Button Menu"), 250, 985);
  place(named(s, "Button Setting2"), 1670, 985);
}

}  // namespace wc::scenes
