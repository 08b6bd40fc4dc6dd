// "Dezadu": the maker's other games and pages; each button opens one address.
#include "menus/LinksPage.h"
#include "scenes/LandscapeKit.h"
#include "scenes/SceneDesigns.h"
#include "scenes/ScreenKit.h"

namespace wc::scenes {

void designDezadu(Scene& s) {
  using namespace kit;
  page(s, "More from us");
  Navigation* go = navigation(s);
  backKey(s, std::bind_front(&Navigation::toMenu, go));
  auto* links = s.add("Dezadu script")->add<LinksPage>();
  using Op = void (LinksPage::*)();
  struct Link {
    const char* name;
    const char* caption;
    Op op;
  };
  const Link all[] = {
      {"Button tolvane", "Tolvane", &LinksPage::tolvane},    {"Button merrowind", "Merrowind", &LinksPage::merrowind},
      {"Button facebook", "Facebook", &LinksPage::facebook}, {"Button instagram", "Instagram", &LinksPage::instagram},
      {"Button twitter", "Twitter", &LinksPage::twitter},    {"Button youtube", "YouTube", &LinksPage::youtube},
      {"Button site", "Our web site", &LinksPage::site},
  };
  text(nullptr, s, "Text games", "Our other games", 540, 320, 980, 70, 48, kDim, true);
  text(nullptr, s, "Text follow", "Follow us", 540, 790, 980, 70, 48, kDim, true);
  for (int i = 0; i < 7; ++i) {
    // The two games under the first heading, the five pages under the second, 30 design
    // pixels (9 CSS pixels on the smallest phone) apart.
    const float y = i < 2 ? 440 + 180 * i : 910 + 180 * (i - 2);
    Op op = all[i].op;
    button(nullptr, s, all[i].name, all[i].caption, 540, y, 700, 130, std::bind_front(op, links));
  }
  navButton(s, go, "Menu", "Menu", 540, 1810, 480, 150, kGrey);

  // Landscape: the games on the left with the way back under them, the pages on the right.
  landscape(s);
  place(named(s, "Text title"), 960, 90, 1800, 150);
  place(named(s, "Text games"), 480, 230, 900, 70);
  place(named(s, "Text follow"), 1440, 230, 900, 70);
  // The pages two by two.
  for (int i = 0; i < 2; ++i) place(named(s, all[i].name), 480, 350 + 180 * i);
  for (int i = 2; i < 7; ++i)
    place(named(s, all[i].name), i == 6 ? 1430 : (i % 2 ? 1665 : 1195), 350 + 180 * ((i - 2) / 2), 440, 150);
  place(named(s, "Button Menu"), 480, 960);
}

}  // namespace wc::scenes
