// "Credits": who made the game, its licence, and the software and fonts this build is made
// with (the list comes from the build: the desktop and browser builds differ).
#include <iterator>

#include "BuiltWith.h"
#include "scenes/LandscapeKit.h"
#include "scenes/SceneDesigns.h"
#include "scenes/ScreenKit.h"

namespace wc::scenes {

void designCredits(Scene& s) {
  using namespace kit;
  page(s, "Credits");
  Navigation* go = navigation(s);
  backKey(s, std::bind_front(&Navigation::toMenu, go));
  text(nullptr, s, "Text made", "Whose Cup? design, code and art by its makers.", 540, 330, 980, 110, 44, kInk);
  text(nullptr, s, "Text built", "Built with", 540, 450, 980, 70, 48, kDim, true);
  static_assert(std::size(credits::kBuiltWith) <= 6, "the credits page has room for six libraries");
  float y = 560;
  for (const credits::Library& l : credits::kBuiltWith) {
    text(nullptr, s, (std::string("Text ") + l.name).c_str(), l.name, 540, y, 980, 60, 46, kInk, true);
    text(nullptr, s, (std::string("Text licence ") + l.name).c_str(), l.licence, 540, y + 55, 980, 50, 36, kDim);
    y += 140;
  }
  // Below the longest list and above the thanks.
  text(nullptr, s, "Text licence game", "Whose Cup? and its art: MIT licence", 540, 1470, 980, 50, 36, kDim);
  text(nullptr, s, "Text thanks", "Thank you for playing!", 540, 1580, 980, 80, 48, kInk);
  navButton(s, go, "Menu", "Menu", 540, 1740, 480, 140);

  // Landscape: the list in two columns, the game's licence under the left one, the thanks and
  // the button under the right one.
  landscape(s);
  place(named(s, "Text title"), 960, 90, 1800, 150);
  place(named(s, "Text made"), 960, 210, 1800, 80);
  place(named(s, "Text built"), 960, 300, 1800, 70);
  const int half = static_cast<int>(std::size(credits::kBuiltWith) + 1) / 2;
  int i = 0;
  for (const credits::Library& l : credits::kBuiltWith) {
    const float x = i < half ? 560 : 1360, ly = 400 + 140 * (i < half ? i : i - half);
    place(named(s, (std::string("Text ") + l.name).c_str()), x, ly, 780, 60);
    place(named(s, (std::string("Text licence ") + l.name).c_str()), x, ly + 55, 780, 50);
    ++i;
  }
  place(named(s, "Text licence game"), 560, 440 + 140 * half, 780, 50);
  place(named(s, "Text thanks"), 1360, 840, 780, 80);
  place(named(s, "Button Menu"), 1360, 980);
}

}  // namespace wc::scenes
